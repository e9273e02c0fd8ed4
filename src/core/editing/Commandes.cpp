/*
 * Holds the main window's command table and its panel-caption table as constant static arrays, and
 * answers lookups on them. The view walks commandes_principales to build its controls and finds an
 * entry by id or by object name. It then asks legende_commande, aide_commande, disponibilite and
 * couleur_bouton about that entry, passing an EtatCommandes snapshot that is only read. Captions
 * and help lines become text through message(), so they follow the current language; a message
 * number of 0 keeps the French text or leaves an empty line. Nothing here writes to the tables, so
 * their entries live for the whole program and pointers to them stay valid.
 */
#include "core/editing/Commandes.h"

#include <string_view>

#include "core/editing/PeintureCellules.h"
#include "core/messages/MessageTable.h"

namespace ionaras {

namespace {

using C = CommandeId;
using K = Controle;
using T = Teinte;

// Menu names shared by the menu entries of kCommandes. Each entry lists, in order: id, object
// name, control kind, menu (nullptr for anything that is not a menu entry), caption message,
// French caption, tint, three help-line messages, tooltip message and the flag that hides it in
// the minimum layout. The last two fall back to 0 and false when omitted. QuitterMenu, Constantes
// and APropos pass their own caption as a literal menu name instead of one of these constants, so
// each of them is a top-level menu of its own.
constexpr const char* kFichier = "Fichier";
constexpr const char* kAffichage = "Affichage";
constexpr const char* kEdition = "Edition";
constexpr const char* kDiagrammes = "Diagrammes";
constexpr const char* kOptions = "Options";
constexpr const char* kLangue = "Langue";
constexpr const char* kManuels = "Manuels";

// Captions given as French texts have messages (those of the window's own controls in
// 1200-1259, the others in 1712-1799); proper names ("Piper", "Stiff"...), symbols
// ("<", ">") and document titles stay as written (message 0). Object names follow the
// main window's: buttonX, actionX, checkX, editX.
// One command per line reads as a table.
// clang-format off
const Commande kCommandes[] = {
    // Files and spreadsheets
    {C::LireFichier, "buttonLireFichier", K::Bouton, nullptr, 1224, "Lire un fichier de données", T::Fichier, {1247, 0, 0}},
    {C::OuvrirFichierComplet, "actionOuvrirComplet", K::EntreeMenu, kFichier, 1220, "Ouvrir un fichier de données complet", T::Defaut, {}},
    {C::LireDonnees, "buttonLireDonnees", K::Bouton, nullptr, 1225, "Lire uniquement les données  ", T::Outil, {1248, 0, 0}, 0, true},
    {C::OuvrirDonneesSeules, "actionOuvrirDonnees", K::EntreeMenu, kFichier, 1221, "Ouvrir un fichier de données sans couleurs et formes", T::Defaut, {}},
    {C::Enregistrer, "buttonEnregistrer", K::Bouton, nullptr, 1226, "Enregistrer le tableau", T::Fichier, {1249, 0, 0}},
    {C::EnregistrerMenu, "actionEnregistrer", K::EntreeMenu, kFichier, 1222, "Enregistrer les données et tableaux", T::Defaut, {}},
    {C::TraiterExcel, "buttonTraiterExcel", K::Bouton, nullptr, 17, "Traiter des fichiers Excel ", T::Fichier, {}},
    {C::OuvrirExcelMenu, "actionOuvrirExcel", K::EntreeMenu, kFichier, 1712, "&Ouvrir un fichier Excel", T::Defaut, {}},
    {C::ExcelNorme, "buttonExcelNorme", K::Bouton, nullptr, 23, "Fichier Excel normé ", T::Outil, {}},
    {C::CreationExcelMenu, "actionCreationExcel", K::EntreeMenu, kFichier, 1713, "&Création d'un fichier Excel normalisé vide", T::Defaut, {}},
    {C::VoirExcel, "buttonVoirExcel", K::Bouton, nullptr, 1714, "Voir Excel ", T::Outil, {}},
    {C::ModeleBalance, "buttonModeleBalance", K::Bouton, nullptr, 1715, "Modèle Balance.xls ", T::Outil, {}},
    {C::C14, "buttonC14", K::Bouton, nullptr, 0, "C14", T::Outil, {}},
    {C::Dionex, "buttonDionex", K::Bouton, nullptr, 1716, "DIONEX remplacer n.a. et ./,  ", T::Outil, {}, 0, true},
    {C::Prn, "buttonPrn", K::Bouton, nullptr, 1717, " PRN (Cations)   ", T::Outil, {}},
    {C::ColonnesSupplementaires, "buttonColonnesSupplementaires", K::Bouton, nullptr, 1718, "Colonnes supplémentaires", T::Defaut, {}, 1799, true},
    {C::ColonnesSupplementairesMenu, "actionColonnesSupplementaires", K::EntreeMenu, kFichier, 1718, "Colonnes supplémentaires", T::Defaut, {}, 1799},
    {C::CheminFichier, "pathLabel", K::Etiquette, nullptr, 0, "", T::Defaut, {0, 0, 773}, 1250},
    // Diagrams and tools
    {C::Piper, "buttonPiper", K::Bouton, nullptr, 0, "Piper", T::Outil, {}},
    {C::PiperMenu, "actionPiper", K::EntreeMenu, kDiagrammes, 0, "Piper", T::Defaut, {}},
    {C::Ternaires, "buttonTernaires", K::Bouton, nullptr, 1719, "Ternaires", T::Outil, {}},
    {C::TernairesMenu, "actionTernaires", K::EntreeMenu, kDiagrammes, 1719, "Ternaires", T::Defaut, {}},
    {C::Schoeller, "buttonSchoeller", K::Bouton, nullptr, 0, "Schöeller Berkaloff", T::Outil, {}},
    {C::SchoellerMenu, "actionSchoeller", K::EntreeMenu, kDiagrammes, 0, "Schöeller-Berkaloff", T::Defaut, {}},
    {C::Stiff, "buttonStiff", K::Bouton, nullptr, 0, "Stiff", T::Outil, {}},
    {C::StiffMenu, "actionStiff", K::EntreeMenu, kDiagrammes, 0, "Stiff", T::Defaut, {}},
    {C::GrilleAxonometrique, "actionGrilleAxonometrique", K::EntreeMenu, kDiagrammes, 1720, "Grille axonométriques etc...", T::Defaut, {}},
    {C::Stabler, "buttonStabler", K::Bouton, nullptr, 0, "Stabler", T::Outil, {}},
    {C::XY, "buttonXY", K::Bouton, nullptr, 1721, "graphes binaires XY", T::Outil, {}},
    {C::XYMenu, "actionXY", K::EntreeMenu, kDiagrammes, 1721, "graphes binaires XY", T::Defaut, {}},
    {C::Durov, "buttonDurov", K::Bouton, nullptr, 0, "Durov", T::Outil, {}},
    {C::Chadah, "buttonChadah", K::Bouton, nullptr, 0, "Chadah", T::Outil, {}},
    {C::Korjinski, "buttonKorjinski", K::Bouton, nullptr, 0, "Korjinski", T::Outil, {}},
    {C::KorjinskiMenu, "actionKorjinski", K::EntreeMenu, kDiagrammes, 0, "Korjinski", T::Defaut, {}},
    {C::Riverside, "buttonRiverside", K::Bouton, nullptr, 0, "Riverside / Wilcox", T::Outil, {}},
    {C::RiversideMenu, "actionRiverside", K::EntreeMenu, kDiagrammes, 0, "Riverside / Wilcox", T::Defaut, {}},
    {C::SimulationPH, "buttonSimulationPH", K::Bouton, nullptr, 1722, "Simulation pH", T::Outil, {}},
    {C::SimulationPHMenu, "actionSimulationPH", K::EntreeMenu, kDiagrammes, 1722, "Simulation pH", T::Defaut, {}},
    {C::Statistique, "buttonStatistique", K::Bouton, nullptr, 1723, "Statistique", T::Outil, {}},
    {C::StatistiqueMenu, "actionStatistique", K::EntreeMenu, kDiagrammes, 1724, "Statistiques, coef. corrélation linéaire", T::Defaut, {}},
    {C::Extraire, "buttonExtraire", K::Bouton, nullptr, 1725, "Extraire", T::Defaut, {1053, 1049, 1050}, 0, true},
    {C::ExtraireMenu, "actionExtraire", K::EntreeMenu, kEdition, 1726, "E&xtraire des données", T::Defaut, {1053, 1049, 1050}},
    {C::PressePapier, "buttonPressePapier", K::Bouton, nullptr, 1727, "Presse-papier , R, ACP...", T::Defaut, {}},
    {C::PressePapierMenu, "actionPressePapier", K::EntreeMenu, kEdition, 1728, "&Copier vers le presse-papier", T::Defaut, {}},
    {C::RepertoireR, "actionRepertoireR", K::EntreeMenu, kOptions, 1729, "Répertoire de R et scripts", T::Defaut, {}},
    {C::Phreeq, "buttonPhreeq", K::Bouton, nullptr, 0, "Phreeq", T::Outil, {}},
    {C::PhreeqMenu, "actionPhreeq", K::EntreeMenu, kDiagrammes, 1730, "envoi vers Phreeq", T::Defaut, {}},
    {C::RepertoireWinPhreeqc, "actionRepertoireWinPhreeqc", K::EntreeMenu, kOptions, 1731, "Répertoire de WinPreeqc", T::Defaut, {}},
    {C::ListeIndicesSaturation, "actionListeIndicesSaturation", K::EntreeMenu, kOptions, 1732, "Listes des indices de saturation à extraire de Phreeqc", T::Defaut, {}},
    {C::ListeElementsPhreeqc, "actionListeElementsPhreeqc", K::EntreeMenu, kOptions, 1733, "Liste des élements supplémentaires à envoyer  vers Phreeqc", T::Defaut, {}},
    {C::ExportObservatoire, "buttonExportObservatoire", K::Bouton, nullptr, 1734, "Export observatoire", T::Defaut, {}},
    // Recalculation and corrections
    {C::Recalculer, "buttonRecalculer", K::Bouton, nullptr, 1735, "Recalculer", T::Outil, {774, 0, 774}, 0, true},
    {C::Temperature, "editTemperature", K::Champ, nullptr, 0, "cCALC=f(Tc)  Tc =", T::Table, {}, 0, true},
    {C::Approximation, "groupApproximation", K::Champ, nullptr, 0, "Approximation", T::Defaut, {}, 0, true},
    {C::CalculAl, "checkCalculAl", K::CaseACocher, nullptr, 1736, "Calcul de Al 3+", T::Defaut, {}, 0, true},
    {C::CalculHCO3, "checkCalculHCO3", K::CaseACocher, nullptr, 1737, "Calcul de HCO3-", T::Defaut, {}, 0, true},
    {C::PrecipitationBCa, "checkPrecipitationBCa", K::CaseACocher, nullptr, 1738, "Calcul précipitation BCa", T::Defaut, {}, 0, true},
    {C::FacteursCorrectifs, "checkFacteursCorrectifs", K::CaseACocher, nullptr, 735, "Facteurs correctifs ", T::Defaut, {}, 0, true},
    {C::LimitesCorrection, "editLimitesCorrection", K::Champ, nullptr, 0, "", T::Table, {}},
    // Table editing
    {C::CopieConductivite, "buttonCopieConductivite", K::Bouton, nullptr, 1739, "cCALC => c25Lab ou c25°C", T::Defaut, {}, 1798, true},
    {C::InsererAnalyse, "buttonInsererAnalyse", K::Bouton, nullptr, 1740, "Insérer une analyse", T::Defaut, {}, 0, true},
    {C::InsererAnalyseMenu, "actionInsererAnalyse", K::EntreeMenu, kEdition, 1741, "Insérer une analyse      Ins", T::Defaut, {}},
    {C::SupprimerBas, "buttonSupprimerBas", K::Bouton, nullptr, 1742, "Supprimer vers le bas", T::Defaut, {}, 0, true},
    {C::SupprimerHaut, "buttonSupprimerHaut", K::Bouton, nullptr, 1743, "haut", T::Defaut, {}, 0, true},
    {C::EffacerCellules, "buttonEffacerCellules", K::Bouton, nullptr, 1744, "Effacer", T::Outil, {}, 0, true},
    {C::EffacerCellulesMenu, "actionEffacerCellules", K::EntreeMenu, kEdition, 1745, "Effacer le contenu des cellules sélectionnées  Suppr", T::Defaut, {}},
    {C::TriTexteCroissant, "buttonTriTexteCroissant", K::Bouton, nullptr, 1746, "Tri ab croissant", T::Defaut, {}, 0, true},
    {C::TriTexteDecroissant, "buttonTriTexteDecroissant", K::Bouton, nullptr, 1747, "décroissant", T::Defaut, {}, 0, true},
    {C::TriNombreCroissant, "buttonTriNombreCroissant", K::Bouton, nullptr, 1748, "Tri nb croissant", T::Defaut, {}, 0, true},
    {C::TriNombreDecroissant, "buttonTriNombreDecroissant", K::Bouton, nullptr, 1747, "décroissant", T::Defaut, {}, 0, true},
    {C::NavDebut, "buttonNavDebut", K::Bouton, nullptr, 1749, "<< Début", T::Table, {}, 0, true},
    {C::NavGauche, "buttonNavGauche", K::Bouton, nullptr, 0, "<", T::Table, {}, 0, true},
    {C::NavCations, "buttonNavCations", K::Bouton, nullptr, 0, "Cations", T::Table, {}, 0, true},
    {C::NavAnions, "buttonNavAnions", K::Bouton, nullptr, 0, "Anions", T::Table, {}, 0, true},
    {C::NavDroite, "buttonNavDroite", K::Bouton, nullptr, 0, ">", T::Table, {}, 0, true},
    {C::NavFin, "buttonNavFin", K::Bouton, nullptr, 1750, "Fin >>", T::Table, {}, 0, true},
    {C::RechercheSuivant, "buttonRechercheSuivant", K::Bouton, nullptr, 1751, "suivant", T::Defaut, {774, 0, 774}, 0, true},
    {C::RecherchePrecedent, "buttonRecherchePrecedent", K::Bouton, nullptr, 1752, "précédent", T::Defaut, {774, 0, 774}, 0, true},
    {C::ChampRecherche, "editRecherche", K::Champ, nullptr, 1753, "Rechercher dans Nom/Libellé", T::Table, {}, 0, true},
    {C::ModificationParCellule, "checkModificationParCellule", K::CaseACocher, nullptr, 1754, "Modification par cellule", T::Defaut, {}, 0, true},
    {C::SaisieGlobale, "checkSaisieGlobale", K::CaseACocher, nullptr, 1755, "Saisie globale", T::Defaut, {}, 0, true},
    {C::ValeurCourante, "editValeurCourante", K::Champ, nullptr, 1756, "Valeur courante", T::Table, {}, 0, true},
    {C::NouvelleValeur, "editNouvelleValeur", K::Champ, nullptr, 1757, "Nouvelle valeur", T::Table, {}, 0, true},
    {C::Interpolation, "buttonInterpolation", K::Bouton, nullptr, 1758, "InterPolation entre 2 Points  ", T::Outil, {}, 0, true},
    // Groups and legends
    {C::NomsVersLegendes, "buttonNomsVersLegendes", K::Bouton, nullptr, 1759, "Nom/Libellé => Légende", T::Outil, {}},
    {C::EchantillonsVersLegendes, "buttonEchantillonsVersLegendes", K::Bouton, nullptr, 1760, "Echantillons => Légende", T::Outil, {}},
    {C::GroupesCycliques, "buttonGroupesCycliques", K::Bouton, nullptr, 0, "=> 1..30", T::Outil, {}},
    {C::Grouper, "buttonGrouper", K::Bouton, nullptr, 1761, "Grouper", T::Outil, {0, 0, 773}},
    {C::TraiterGroupes, "buttonTraiterGroupes", K::Bouton, nullptr, 1779, "Traiter ", T::Defaut, {}},
    {C::AnnulerAffectation, "buttonAnnulerAffectation", K::Bouton, nullptr, 1780, "Annuler la dernière modification", T::Defaut, {}},
    {C::DesaffecterTout, "buttonDesaffecterTout", K::Bouton, nullptr, 1781, "désaffecter tout (groupe=vide)", T::Defaut, {}},
    {C::CollerLegendes, "buttonCollerLegendes", K::Bouton, nullptr, 1762, "Coller", T::Outil, {}, 1794},
    {C::CopierLegendes, "buttonCopierLegendes", K::Bouton, nullptr, 1763, "Copier", T::Outil, {}, 1795},
    {C::TrierLegendes, "buttonTrierLegendes", K::Bouton, nullptr, 1764, "Trier", T::Outil, {}},
    {C::EffacerLegendes, "buttonEffacerLegendes", K::Bouton, nullptr, 1744, "Effacer", T::Outil, {}, 1796},
    {C::ClustersVersGroupes, "buttonClustersVersGroupes", K::Bouton, nullptr, 1765, "clusters -> Groupes", T::Defaut, {}, 1797},
    {C::TableGroupes, "groupTable", K::Table, nullptr, 0, "", T::Table, {}, 1235},
    // Quit, layout and options
    {C::Quitter, "buttonQuitter", K::Bouton, nullptr, 1227, "Quitter", T::Defaut, {1251, 0, 0}},
    {C::QuitterFichierMenu, "actionQuitterFichier", K::EntreeMenu, kFichier, 1223, "&Quitter", T::Defaut, {}},
    {C::QuitterMenu, "actionQuitter", K::EntreeMenu, "&Quitter", 1223, "&Quitter", T::Defaut, {}},
    {C::GrandEcran, "actionGrandEcran", K::EntreeMenu, kAffichage, 1785, "Grand écran", T::Defaut, {}},
    {C::PleinEcran, "actionPleinEcran", K::EntreeMenu, kAffichage, 1786, "Plein écran", T::Defaut, {}},
    {C::ZoomMolette, "actionZoomMolette", K::EntreeMenu, kAffichage, 1787, "Zoom par molette", T::Defaut, {}},
    {C::GrandPetitTableau, "actionGrandPetitTableau", K::EntreeMenu, kAffichage, 1788, "Grand / petit Tableau", T::Defaut, {}},
    {C::BarresDefilement, "actionBarresDefilement", K::EntreeMenu, kAffichage, 1789, "Barres de défilement", T::Defaut, {}},
    {C::DispositionMinimum, "actionMinimum", K::EntreeMenu, kAffichage, 0, "minimum", T::Defaut, {}},
    {C::DispositionMaximum, "actionMaximum", K::EntreeMenu, kAffichage, 0, "maximum", T::Defaut, {}},
    {C::AideFlottanteMenu, "actionAideFlottante", K::EntreeMenu, kAffichage, 1229, "Aide flottante", T::Defaut, {}},
    {C::AideFlottante, "checkAideFlottante", K::CaseACocher, nullptr, 1230, "aide flottante", T::Defaut, {1252, 0, 0}},
    {C::QuitterSansConfirmation, "actionQuitterSansConfirmation", K::EntreeMenu, kOptions, 1228, "Quitter sans confirmation", T::Defaut, {}},
    {C::ChercherNomFeuille1, "actionFeuille1Only", K::EntreeMenu, kOptions, 1255, "Chercher \"Nom\" automatiquement dans la feuille  n°1", T::Defaut, {}},
    {C::TableurExcel, "actionTableurExcel", K::EntreeMenu, kOptions, 0, "Excel", T::Defaut, {}},
    {C::TableurOpenOffice, "actionTableurOpenOffice", K::EntreeMenu, kOptions, 0, "OpenOffice/LibreOffice", T::Defaut, {}},
    {C::TableurTexte, "actionTableurTexte", K::EntreeMenu, kOptions, 1790, "Fichiers texte ( séparateur : tabulation )", T::Defaut, {}},
    {C::RepertoireOpenOffice, "actionRepertoireOpenOffice", K::EntreeMenu, kOptions, 1791, "Répertoire d'OpenOffice/LibreOffice", T::Defaut, {}},
    {C::TerminerExcel, "actionTerminerExcel", K::EntreeMenu, kOptions, 1792, "Terminer les processus EXCEL", T::Defaut, {}},
    {C::ViderGroupeIonsManquants, "actionNePasViderGroupe", K::EntreeMenu, kOptions, 1256, "laisser vide la colonne Groupe si l'un des ions suivants est vide (HCO3,Cl,SO4,Ca,Mg,Na,K)", T::Defaut, {}},
    {C::TdsSansSiO2, "actionTdsSansSiO2", K::EntreeMenu, kOptions, 1258, "TDS sans SiO2", T::Defaut, {}},
    {C::FacteurConcentration, "actionFacteurConcentration", K::EntreeMenu, kOptions, 1257, "calcul du facteur de concentration", T::Defaut, {}},
    {C::ListeCorrespondance, "actionListeCorrespondance", K::EntreeMenu, kOptions, 1793, "Liste complémentaire de correspondance des colonnes (Ca=Ca++=Calcium etc,,,)", T::Defaut, {}},
    {C::EditionParametres, "actionEditerParametres", K::EntreeMenu, kOptions, 1231, "Edition de certains paramètres (TDS/EC, tritium....)", T::Defaut, {}},
    {C::Constantes, "actionConstantes", K::EntreeMenu, "Constantes", 1259, "Constantes", T::Defaut, {}},
    {C::APropos, "actionAPropos", K::EntreeMenu, "A &propos", 1236, "A &propos", T::Defaut, {}},
    // Language and documents
    {C::LangueFrancais, "actionFrancais", K::EntreeMenu, kLangue, 1213, "Français", T::Defaut, {}},
    {C::LangueAnglais, "actionAnglais", K::EntreeMenu, kLangue, 1214, "Anglais", T::Defaut, {}},
    {C::LangueAllemand, "actionAllemand", K::EntreeMenu, kLangue, 1215, "Allemand", T::Defaut, {}},
    {C::LanguePortugais, "actionPortugais", K::EntreeMenu, kLangue, 1216, "Portugais", T::Defaut, {}},
    {C::LangueAutres, "actionAutres", K::EntreeMenu, kLangue, 1217, "Autres...", T::Defaut, {}},
    {C::AvecNumeros, "actionAvecNumero", K::EntreeMenu, kLangue, 1218, "avec n°", T::Defaut, {}},
    {C::EditerLangue, "actionEditerLangue", K::EntreeMenu, kLangue, 1219, "Editer le fichier texte ", T::Defaut, {}},
    {C::ManuelBase, "actionManuelBase", K::EntreeMenu, kManuels, 0, "Manuel de base", T::Defaut, {}},
    {C::ManuelAnglais, "actionManuelAnglais", K::EntreeMenu, kManuels, 0, "Basi Manual ENG", T::Defaut, {}},
    {C::ManuelACP, "actionManuelACP", K::EntreeMenu, kManuels, 0, "manuel ACP via R", T::Defaut, {}},
    {C::ManuelOLE, "actionManuelOLE", K::EntreeMenu, kManuels, 0, "problèmes OLE..., serveur RPC...", T::Defaut, {}},
};

// Captions of panel widgets that start nothing: group titles, radio buttons and labels. They are
// keyed by object name like the commands. The two temperature labels carry message 0, so by the
// rule stated above the table they keep their text in every language.
const LibellePanneau kLibelles[] = {
    {"panelGrouper", 1766, "Grouper les échantillons"},
    {"groupSourceGrouper", 1767, "en fonction des..."},
    {"radioNoms", 1768, "Noms"},
    {"radioLibelles", 1769, "Libellés"},
    {"checkMajusculeMinuscule", 1770, "majuscule = minuscule"},
    {"groupCibleGrouper", 1771, "cible "},
    {"radioTousEchantillons", 1772, "tous les échantillons"},
    {"radioNonAffectes", 1773, "non affectés à un groupe"},
    {"groupComparaison", 1774, "comparaison"},
    {"radioEgaliteComplete", 1775, "égalité complète"},
    {"radioEgaliteDebut", 1776, "égalité partielle du début"},
    {"radioLegendeIncluse", 1777, "légende du groupe inclu dans le nom/libellé"},
    {"labelLegendesMultiples", 1778, "légendes multiples séparées par la virgule ex: D, B,A"},
    {"groupCopieConductivite", 1782, "Copie"},
    {"radioQueSiVide", 1783, "que si vide"},
    {"radioDansTousLesCas", 1784, "dans tous les cas"},
    {"labelTemperature", 0, "cCALC=f(Tc)  Tc ="},
    {"labelDegres", 0, "°C"},
};
// clang-format on

}  // namespace

// The span covers the whole array in declaration order, so the view creates its controls in the
// order of the table's sections.
std::span<const Commande> commandes_principales() { return kCommandes; }

// Same for the panel captions; the view matches each entry to its widget through `cle`.
std::span<const LibellePanneau> libelles_panneaux() { return kLibelles; }

// Linear scan over the table; the first entry with the id wins. If no entry had the id, the first
// entry (LireFichier) would be returned rather than an error, which is why the tests check that
// every id is covered.
const Commande& commande(CommandeId id) {
  for (const Commande& c : kCommandes)
    if (c.id == id) return c;
  return kCommandes[0];  // unreachable: every id has an entry (checked by the tests)
}

// Exact, case-sensitive comparison of the object name, first match first. The string_view is
// compared against each `cle`, and every entry in the table gives a non-null `cle`. The returned
// pointer points into the static table; nullptr means the name belongs to no command, for example
// a panel label.
const Commande* commande_par_cle(std::string_view cle) {
  for (const Commande& c : kCommandes)
    if (cle == c.cle) return &c;
  return nullptr;
}

// Four commands get a caption that depends on the state or on a constant. Every other command uses
// its caption message when it is above 0, otherwise a copy of its French text. For example, with
// the tableur set to OpenOffice, TraiterExcel reads message 777 instead of its table message 17.
// With the correction-factor row hidden, FacteursCorrectifs reads message 775 instead of 735.
std::string legende_commande(const Commande& c, const EtatCommandes& etat) {
  // Only the Excel choice keeps the Excel captions; OpenOffice and the text-file mode both take
  // the alternative messages.
  const bool excel = etat.tableur == Tableur::Excel;
  switch (c.id) {
    case C::TraiterExcel:
      return message(excel ? 17 : 777);
    case C::ExcelNorme:
      return message(excel ? 23 : 778);
    case C::FacteursCorrectifs:
      return message(etat.rangeeFacteursVisible ? 735 : 775);
    case C::GroupesCycliques:
      // Built from kMaxGroupes rather than from the table's "=> 1..30", so the caption follows the
      // group limit if that constant changes.
      return "=> 1.." + std::to_string(kMaxGroupes);
    default:
      break;
  }
  // A caption number of 0, or a negative one, falls back to the French text. Captions such as
  // "Piper" or "<" therefore stay the same in every language.
  return c.legende > 0 ? message(c.legende) : std::string(c.francais);
}

// Three commands build their help lines from messages and constants. All the others map each
// nonzero number of `aide` to its message and leave 0 as an empty string. For example,
// Recalculer's {774, 0, 774} gives message 774, an empty line, then message 774 again.
std::array<std::string, 3> aide_commande(const Commande& c) {
  switch (c.id) {
    case C::Schoeller:
    case C::SchoellerMenu:
      // The slot count is inserted between messages 266 and 268, so the help follows
      // kSchoellerSlots. The menu entry shares the button's help, and the third line is empty.
      return {message(266) + " " + std::to_string(kSchoellerSlots) + message(268), message(267), ""};
    // The group limit appears twice in the first line, each time after a space and before a
    // different message (273, then 171).
    case C::NomsVersLegendes:
      return {message(272) + " " + std::to_string(kMaxGroupes) + message(273) + " " + std::to_string(kMaxGroupes) +
                  message(171),
              message(274), message(275)};
    // The activity formulas are shown as written in every language. Only the third line is
    // translated, indented by 32 spaces before message 241.
    case C::Approximation:
      return {
          "WATEQ-Debye-Hückek log(act)= -Az² µ^0.5/(1+Ba°µ^0.5) + bµ     Debye-Hückek log(act)= -Az² "
          "µ^0.5/(1+Ba°µ^0.5) ",
          "Debye-Hückek simple = -Az² µ^0.5        Güntelberg  = -Az² µ^0.5/(1+µ^0.5)    Davies = -Az² µ^0.5/(1+µ^0.5) "
          "-0.3µ",
          std::string(32, ' ') + message(241)};
    default:
      break;
  }
  // Default path: each of the three lines is filled only when its number is above 0, so a command
  // with `aide` {} yields three empty strings.
  std::array<std::string, 3> a;
  for (std::size_t i = 0; i < 3; ++i)
    if (c.aide[i] > 0) a[i] = message(c.aide[i]);
  return a;
}

// Starts from shown and enabled and only ever switches a flag off, so the rules combine. A
// spreadsheet button can be hidden both by the minimum layout (when it carries cacheeEnMinimum)
// and by the text-file mode.
Disponibilite disponibilite(const Commande& c, const EtatCommandes& etat) {
  Disponibilite d;
  // Only entries flagged cacheeEnMinimum react to the minimum layout; all menu entries keep the
  // default false and stay visible.
  if (etat.dispositionMinimum && c.cacheeEnMinimum) d.visible = false;
  switch (c.id) {
    case C::TraiterExcel:
    case C::ExcelNorme:
    case C::VoirExcel:
      // Only the three spreadsheet buttons hide in the text-file mode. The menu entries
      // OuvrirExcelMenu and CreationExcelMenu are not in this switch and stay visible.
      if (etat.tableur == Tableur::Texte) d.visible = false;
      // VoirExcel is disabled, not hidden, until a workbook has been imported. In the text-file
      // mode it is also hidden by the line above.
      if (c.id == C::VoirExcel) d.active = etat.classeurImporte;
      break;
    case C::AnnulerAffectation:
      // Enabled exactly while an undo list of the group assignment exists. This rule does not
      // touch visibility.
      d.active = etat.annulationGroupes;
      break;
    default:
      break;
  }
  return d;
}

// Fichier is the only family with a literal colour here. Outil and Table take the shared palette
// values, and Defaut returns no colour so the view keeps its own.
std::optional<Rgb> couleur_bouton(Teinte t) {
  switch (t) {
    case Teinte::Fichier:
      return Rgb{253, 213, 208};
    case Teinte::Outil:
      return couleurs::kBouton;
    case Teinte::Table:
      return couleurs::kTable;
    case Teinte::Defaut:
      return std::nullopt;
  }
  // Reached only for a Teinte value outside the four enumerators, for example one produced by a
  // cast from an integer; it gets no colour, like Defaut.
  return std::nullopt;
}

}  // namespace ionaras
