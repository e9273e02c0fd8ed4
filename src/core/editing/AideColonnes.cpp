#include "core/editing/AideColonnes.h"

#include <string>

#include "core/messages/MessageTable.h"
#include "core/table/Casse.h"
#include "core/table/NumberText.h"

namespace ionaras {

namespace {

std::string m(int n) { return message(n); }

std::string logK(const ContexteAide& c, std::string_view libelle, std::string_view nom) {
  std::optional<double> v = c.logK25 ? c.logK25(nom) : std::nullopt;
  return std::string(libelle) + (v ? format_fixe(7, -5, *v) : std::string("non trouvée "));
}

// Help of a column found by its header; `trouve` false when the header has none.
AideLignes aideParEntete(std::string_view h, const ContexteAide& c, bool& trouve) {
  trouve = true;
  const std::string t = c.temperature;
  // Rows that give one or two lines take message 184 as their third line.
  auto deux = [](std::string a, std::string b = {}) { return AideLignes{std::move(a), std::move(b), message(184)}; };
  if (h == "Groupe")
    return deux(m(189) + " = " + std::to_string(c.groupeCourant) + " (" + c.legendeCourante + ")", m(190));
  if (h == "Phreeq") return deux(m(191), m(192));
  if (h == "Piper") return {m(193), m(194), m(195)};
  if (h == "XY") return {m(196), m(197), m(198)};
  if (h == "Korjinski") return deux(m(199), m(200));
  if (h == "Stat") return deux(m(201), m(200));
  if (h == "Libellé") return deux(m(202));
  if (h == "Schoeller") return deux(m(203) + " " + std::to_string(kSchoellerSlots) + " " + m(204), m(192));
  if (h == "Stiff") return deux(m(205), m(206));
  if (h == "cC±%") return deux(m(207));
  if (h == "n") return {m(6), "", m(208)};
  if (h == "TDS") {
    std::string troisieme =
        c.tdsSansSiO2 ? "     Menu/Options =>     " + m(1034) : "         " + std::string(debut_utf8(m(209), 58));
    return {m(209), m(210), troisieme};
  }
  if (h == "dureté[°THf]") return deux(m(211), m(212));
  if (h == "IEB") return deux(m(848), m(849));
  if (h == kEnteteRyznar) return {m(874), m(875), m(876)};
  if (h == "Fer") return {"", "", m(877)};
  if (h == "Balance") return deux(m(213));
  if (h == "cCALC") return deux(m(214), m(215) + t + ") ");
  if (h == "refaire") return deux(m(216), m(217));
  if (h == "T°C") return deux(m(218) + t + ")", m(219) + t + m(220));
  if (h == "Br/Cl") return deux(m(221), m(222));
  if (h == "Act.Rés.Ca") return deux(m(759));
  if (h == "Act.Rés.Ca+Mg") return deux(m(760));
  if (h == "Ca+Mg-Na-K") return {m(879), "", m(882)};
  if (h == "HCO3+CO3-Cl-SO4") return {m(880), "", m(882)};
  if (h == "Durov_X_SO4_HCO3") return {m(883), m(884), m(885)};
  if (h == "Durov_Y_NaK_Ca") return {m(886), m(887), m(888)};
  if (h == "C14calc") return {m(737), m(738), m(739)};
  if (h == "Bal=0% si HCO3=") return deux(m(223), m(224));
  if (h == "Bal=0% si Ca=") return deux(m(834));
  if (h == "Cations[meq]") return deux(m(225));
  if (h == "Anions[meq]") return deux(m(226));
  // Carbonate system and saturation: what the column is, then the constants it uses.
  if (h == "H2CO3 éq.[mmol/L]")
    return deux(m(227), m(237) + logK(c, "  logK0(25)=", "K0") + logK(c, "  logK1(25)=", "K1"));
  if (h == "pCO2 éq.[atm]") return deux(m(228), m(237) + logK(c, "  logK0(25)=", "K0"));
  if (h == "CO3calc") return deux(m(229), m(237) + logK(c, "  logK2(25)=", "K2"));
  if (h == "FI") return deux(m(230), m(851));
  if (h == "TAC") return deux(m(231));
  if (h == "IsCalcite" || h == "pHs calcite")
    return deux(m(232), m(238) + logK(c, "  logK2(25)=", "K2") + "    pHs=pH-log(ISca)  ");
  if (h == "IsAragonite" || h == "pHs aragonite")
    return deux(m(233), m(238) + logK(c, " log Kr(25)=", "Kr") + "    pHs=pH-log(ISar)  ");
  if (h == "IsDolomite" || h == "pHs dolomite")
    return deux(m(234), m(238) + logK(c, " log Kd(25)=", "Kd") + "   CaMg(CO3)2   pHs=pH-0.5 log(ISdo) ");
  if (h == "IsGypse") return deux(m(235), m(238) + logK(c, " log Kg(25)=", "Kg"));
  if (h == "IsAnhydrite") return deux(m(236), m(238) + logK(c, " log Ka(25)=", "Ka"));
  if (h == "c25°C") return deux(m(784), m(785));
  if (h == "c25Lab") return deux(m(946));
  if (h == "CMTD") return {m(762), m(763), m(764)};
  if (h == "_TAC") return deux(m(772));
  if (h == "_H2CO3") return deux(m(765), m(770) + "0");
  if (h == "_HCO3") return deux(m(766), m(770) + "1");
  if (h == "_CO3") return deux(m(767), m(770) + "2");
  if (h == "_pCO2") return deux(m(768), m(797));
  if (h == "pH") return deux(m(794));
  if (h == "SiO2") return {m(809), m(810), m(806)};
  if (h == "C13calc") return deux(m(804));
  if (h == "C13Ouvert") return {m(798), m(799), m(800)};
  if (h == "C13Fermé") return {m(801), m(802), m(803)};
  if (h == "C13gazOuvert") return {m(820), m(824), m(822)};
  if (h == "C13gazFermé") return {m(821), m(824), m(823)};
  if (h == "eH")
    return {"eH en mV par rapport à l'électrode à hydrogène   pe = Eh(V) . F /( R.T.ln(10)     pe(25°C) = Eh / 0.059",
            "R=8.3145107 J/K/mol   F=96485.30929 C/mol  T°=-273.15 °C", "en étirant la colonne =>  Eh(mV) |  pe"};
  if (h == "densité") return deux(m(1060));
  if (h == "age3H")
    return {"  age estimé ", "                 PISTON : T=T1/2/ln(2)xln(C0/Ct)  |  EXP : T=T1/2/ln(2)*(Co-Ct)/Ct",
            " C0 = " + c.co + " valeur modifiable du fichier ~ionaras.~prm"};
  trouve = false;
  return {};
}

}  // namespace

AideLignes aide_colonne(const AnalysisTable& table, int col, const ContexteAide& contexte) {
  if (col < 0 || col >= table.columnCount()) return {};
  if (col == 1) return {m(185), "", m(186)};
  const std::string_view h = trimBlanks(table.cell(col, 0));
  const int ca = table.find("Ca"), h4 = table.find("H4SiO4");
  if (ca >= 0 && h4 >= ca && col >= ca && col <= h4 && h != "SiO2" && h != "Fer") {
    int premiere = h == "H2SiO4" ? 805 : h == "H3SiO4" ? 807 : h == "H4SiO4" ? 808 : 187;
    return {m(premiere), m(188), m(740)};
  }
  bool trouve = false;
  AideLignes a = aideParEntete(h, contexte, trouve);
  if (trouve) return a;
  const int fi = table.find("FI");
  if (fi >= 0 && col > fi) return {m(722), "", m(184)};
  return {};
}

AideLignes aide_table_groupes(const GroupTable& groupes, int col, int groupeCourant) {
  if (col == 0) return {m(239), "", ""};
  if (col == 1)
    return {m(240),
            "Groupe courant = " + std::to_string(groupeCourant) + "     (" + groupes.legend(groupeCourant) + ")", ""};
  return {};
}

}  // namespace ionaras
