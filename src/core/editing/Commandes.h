// The commands of the main window: one entry per button, menu entry, check box or
// field that starts something. The user interface builds its buttons and menus from
// this table (caption, help lines, colour, menu) and asks it whether a command is
// shown and enabled in the current state; the effect of each command is a core
// function (see the editing, groups, files and exchange modules).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/files/Settings.h"
#include "core/groups/GroupTable.h"

namespace ionaras {

enum class CommandeId {
  // Files and spreadsheets
  LireFichier,
  OuvrirFichierComplet,
  LireDonnees,
  OuvrirDonneesSeules,
  Enregistrer,
  EnregistrerMenu,
  TraiterExcel,
  OuvrirExcelMenu,
  ExcelNorme,
  CreationExcelMenu,
  VoirExcel,
  ModeleBalance,
  C14,
  Dionex,
  Prn,
  ColonnesSupplementaires,
  ColonnesSupplementairesMenu,
  CheminFichier,
  // Diagrams and tools
  Piper,
  PiperMenu,
  Ternaires,
  TernairesMenu,
  Schoeller,
  SchoellerMenu,
  Stiff,
  StiffMenu,
  GrilleAxonometrique,
  Stabler,
  XY,
  XYMenu,
  Durov,
  Chadah,
  Korjinski,
  KorjinskiMenu,
  Riverside,
  RiversideMenu,
  SimulationPH,
  SimulationPHMenu,
  Statistique,
  StatistiqueMenu,
  Extraire,
  ExtraireMenu,
  PressePapier,
  PressePapierMenu,
  RepertoireR,
  Phreeq,
  PhreeqMenu,
  RepertoireWinPhreeqc,
  ListeIndicesSaturation,
  ListeElementsPhreeqc,
  ExportObservatoire,
  // Recalculation and corrections
  Recalculer,
  Temperature,
  Approximation,
  CalculAl,
  CalculHCO3,
  PrecipitationBCa,
  FacteursCorrectifs,
  LimitesCorrection,
  // Table editing
  CopieConductivite,
  InsererAnalyse,
  InsererAnalyseMenu,
  SupprimerBas,
  SupprimerHaut,
  EffacerCellules,
  EffacerCellulesMenu,
  TriTexteCroissant,
  TriTexteDecroissant,
  TriNombreCroissant,
  TriNombreDecroissant,
  NavDebut,
  NavGauche,
  NavCations,
  NavAnions,
  NavDroite,
  NavFin,
  RechercheSuivant,
  RecherchePrecedent,
  ChampRecherche,
  ModificationParCellule,
  SaisieGlobale,
  ValeurCourante,
  NouvelleValeur,
  Interpolation,
  // Groups and legends
  NomsVersLegendes,
  EchantillonsVersLegendes,
  GroupesCycliques,
  Grouper,
  TraiterGroupes,
  AnnulerAffectation,
  DesaffecterTout,
  CollerLegendes,
  CopierLegendes,
  TrierLegendes,
  EffacerLegendes,
  ClustersVersGroupes,
  TableGroupes,
  // Quit, layout and options
  Quitter,
  QuitterFichierMenu,
  QuitterMenu,
  GrandEcran,
  PleinEcran,
  ZoomMolette,
  GrandPetitTableau,
  BarresDefilement,
  DispositionMinimum,
  DispositionMaximum,
  AideFlottanteMenu,
  AideFlottante,
  QuitterSansConfirmation,
  ChercherNomFeuille1,
  TableurExcel,
  TableurOpenOffice,
  TableurTexte,
  RepertoireOpenOffice,
  TerminerExcel,
  ViderGroupeIonsManquants,
  TdsSansSiO2,
  FacteurConcentration,
  ListeCorrespondance,
  EditionParametres,
  Constantes,
  APropos,
  // Language and documents
  LangueFrancais,
  LangueAnglais,
  LangueAllemand,
  LanguePortugais,
  LangueAutres,
  AvecNumeros,
  EditerLangue,
  ManuelBase,
  ManuelAnglais,
  ManuelACP,
  ManuelOLE,
};

enum class Controle { Bouton, EntreeMenu, CaseACocher, Champ, Etiquette, Table };

/// The colour family of a button: the file buttons, the diagram and tool buttons,
/// the buttons that copy the table colour, and the others (the view's default).
enum class Teinte { Fichier, Outil, Table, Defaut };

struct Commande {
  CommandeId id;
  const char* cle;  // the control's object name ("buttonLireFichier", "actionOuvrirComplet"...)
  Controle controle;
  const char* menu;      // the menu of an entry ("Fichier", "Affichage"...), nullptr otherwise
  int legende;           // caption message; 0: `francais` is the caption in every language
  const char* francais;  // the French caption
  Teinte teinte;
  std::array<int, 3> aide;  // help lines (message numbers, 0 = empty line); see aide_commande
  int infobulle = 0;        // tooltip message (0: none)
  /// Hidden by the minimum layout.
  bool cacheeEnMinimum = false;
};

/// Every command of the main window, in the order of the table above.
std::span<const Commande> commandes_principales();
/// The entry of a command (every id has one).
const Commande& commande(CommandeId id);
/// The entry whose `cle` is `cle`, or nullptr.
const Commande* commande_par_cle(std::string_view cle);

/// Captions of the main window's panels that are no commands (titles, choices).
struct LibellePanneau {
  const char* cle;       // object name
  int legende;           // message
  const char* francais;  // the French caption
};
std::span<const LibellePanneau> libelles_panneaux();

/// The state that decides captions and availability.
struct EtatCommandes {
  Tableur tableur = Tableur::Excel;
  bool dispositionMinimum = false;
  int nombreAnalyses = 0;
  bool annulationGroupes = false;      // an undo list of the group assignment exists
  bool rangeeFacteursVisible = false;  // the correction-factor row shows
  bool classeurImporte = false;        // a workbook was imported ("Voir Excel ")
};

/// The caption in the current language: the command's message; the spreadsheet
/// buttons and the correction-factor box choose between two messages by the state;
/// "=> 1..30" is composed with the number of groups.
std::string legende_commande(const Commande& c, const EtatCommandes& etat);

/// The three help lines of the command (message numbers, and the composed lines of
/// "Schöeller Berkaloff" and "Nom/Libellé => Légende").
std::array<std::string, 3> aide_commande(const Commande& c);

struct Disponibilite {
  bool visible = true;
  bool active = true;
  friend bool operator==(const Disponibilite&, const Disponibilite&) = default;
};
/// Shown and enabled in the state: the spreadsheet buttons hide in text-file mode, the
/// minimum layout hides the editing controls, "Annuler la dernière modification"
/// needs an undo list, "Voir Excel " an imported workbook.
Disponibilite disponibilite(const Commande& c, const EtatCommandes& etat);

/// The colour of a button of the family (none: the view's default).
std::optional<Rgb> couleur_bouton(Teinte t);

}  // namespace ionaras
