#include <gtest/gtest.h>

#include <set>

#include "core/editing/Commandes.h"
#include "core/messages/MessageTable.h"
#include "support/TestSupport.h"

namespace ionaras {
namespace {

TEST(Commandes, EveryIdHasOneEntryWithAUniqueKey) {
  std::set<std::string> cles;
  std::set<int> ids;
  for (const Commande& c : commandes_principales()) {
    EXPECT_TRUE(cles.insert(c.cle).second) << c.cle;
    EXPECT_TRUE(ids.insert(static_cast<int>(c.id)).second) << c.cle;
    EXPECT_EQ(commande_par_cle(c.cle), &c);
    EXPECT_EQ(&commande(c.id), &c);
    EXPECT_EQ(c.menu != nullptr, c.controle == Controle::EntreeMenu) << c.cle;
  }
  EXPECT_EQ(static_cast<int>(ids.size()), static_cast<int>(CommandeId::ManuelOLE) + 1);
  EXPECT_EQ(commande_par_cle("inconnue"), nullptr);
}

TEST(Commandes, CaptionsComeFromBothLanguageFiles) {
  test::TempProgramDir home;
  auto sansBlancs = [](std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  };
  for (const char* langue : {"Ionara_lng.fr.txt", "Ionara_lng.en.txt"}) {
    charger_langue(langue, false);
    auto verifier = [&](int numero, const char* francais, const char* cle) {
      if (numero == 0) return;
      SCOPED_TRACE(std::string(langue) + " " + cle);
      std::string texte = message(numero);
      EXPECT_NE(texte, "-");
      EXPECT_NE(texte.rfind("ww(", 0), 0u);
      // Our own block holds the French captions as given (the language file drops the
      // blanks around them).
      if (numero >= 1700 && std::string(langue) == "Ionara_lng.fr.txt") {
        EXPECT_EQ(texte, sansBlancs(francais));
      }
    };
    for (const Commande& c : commandes_principales()) {
      verifier(c.legende, c.francais, c.cle);
      if (c.infobulle > 0) {
        EXPECT_NE(message(c.infobulle).rfind("ww(", 0), 0u) << c.cle;
      }
    }
    for (const LibellePanneau& l : libelles_panneaux()) verifier(l.legende, l.francais, l.cle);
  }
  charger_langue("Ionara_lng.fr.txt", false);
}

TEST(Commandes, CaptionsAndAvailabilityFollowTheState) {
  EtatCommandes e;
  EXPECT_EQ(legende_commande(commande(CommandeId::TraiterExcel), e), message(17));
  EXPECT_EQ(legende_commande(commande(CommandeId::GroupesCycliques), e), "=> 1..30");
  EXPECT_EQ(legende_commande(commande(CommandeId::Piper), e), "Piper");
  e.tableur = Tableur::OpenLibreOffice;
  EXPECT_EQ(legende_commande(commande(CommandeId::ExcelNorme), e), message(778));
  EXPECT_EQ(legende_commande(commande(CommandeId::FacteursCorrectifs), e), message(775));

  EXPECT_EQ(disponibilite(commande(CommandeId::TraiterExcel), e), (Disponibilite{true, true}));
  EXPECT_FALSE(disponibilite(commande(CommandeId::VoirExcel), e).active);
  e.tableur = Tableur::Texte;
  EXPECT_FALSE(disponibilite(commande(CommandeId::TraiterExcel), e).visible);
  EXPECT_FALSE(disponibilite(commande(CommandeId::AnnulerAffectation), e).active);
  e.annulationGroupes = true;
  EXPECT_TRUE(disponibilite(commande(CommandeId::AnnulerAffectation), e).active);
  e.dispositionMinimum = true;
  for (CommandeId id : {CommandeId::Recalculer, CommandeId::NavDebut, CommandeId::TriNombreCroissant,
                        CommandeId::InsererAnalyse, CommandeId::ChampRecherche, CommandeId::SaisieGlobale,
                        CommandeId::Dionex, CommandeId::LireDonnees, CommandeId::Interpolation})
    EXPECT_FALSE(disponibilite(commande(id), e).visible) << commande(id).cle;
  EXPECT_TRUE(disponibilite(commande(CommandeId::Piper), e).visible);
}

TEST(Commandes, HelpLinesAndColours) {
  EXPECT_EQ(aide_commande(commande(CommandeId::RechercheSuivant)),
            (std::array<std::string, 3>{message(774), "", message(774)}));
  EXPECT_EQ(aide_commande(commande(CommandeId::Schoeller))[0], message(266) + " 25" + message(268));
  EXPECT_EQ(aide_commande(commande(CommandeId::NomsVersLegendes))[0],
            message(272) + " 30" + message(273) + " 30" + message(171));
  EXPECT_EQ(aide_commande(commande(CommandeId::Approximation))[2], std::string(32, ' ') + message(241));
  EXPECT_EQ(couleur_bouton(commande(CommandeId::LireFichier).teinte), (Rgb{253, 213, 208}));
  EXPECT_EQ(couleur_bouton(commande(CommandeId::Piper).teinte), (Rgb{243, 227, 195}));
  EXPECT_EQ(couleur_bouton(commande(CommandeId::NavFin).teinte), (Rgb{184, 252, 240}));
  EXPECT_EQ(couleur_bouton(Teinte::Defaut), std::nullopt);
}

}  // namespace
}  // namespace ionaras
