// The Piper window: the Piper trilinear diagram of every sample (modes "Global",
// "Cations", "Anions") and, in its mode "Ternaire", the user-defined ternary diagrams
// (TernaryPanel). The drawing itself is the core's `piper_traite_canvas`; the window
// keeps the settings, the three point tables and the ternary diagram, and adds its
// settings panel to the frame shared by every diagram window.
#pragma once

#include <QString>

#include "core/diagrams/Piper.h"
#include "core/diagrams/Ternaire.h"
#include "ui/diagrams/DiagramWindow.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace ionaras::ui {

class SymbolGridView;
class TernaryPanel;

class PiperWindow : public DiagramWindow {
  Q_OBJECT
 public:
  explicit PiperWindow(Diagrammes& contexte, QWidget* parent = nullptr);
  ~PiperWindow() override;

  // --- the diagram ----------------------------------------------------------------
  void traite_canvas(Canvas& canvas, ModeSortie mode) override;
  std::string nomDiagramme() const override { return "Piper"; }
  std::vector<TablePoints*> tablesPoints() override;
  char lettreRepere(char partie) const override { return lettre_affichee(partie); }
  QString reperesZone() const override;

  ReglagesPiper& reglages() { return r_; }
  PointsPiper& points() { return points_; }
  DiagrammeTernaire& ternaire() { return tern_; }
  OptionsTernaire& optionsTernaire() { return optTern_; }
  const RapportPiper& dernierRapport() const { return rapport_; }
  TernaryPanel* panneauTernaire() const { return ternPanel_; }
  SymbolGridView* grilleSymboles() const { return grille_; }

  /// The settings were changed in code: the controls show them again.
  void rafraichirControles();

  // --- commands -------------------------------------------------------------------
  /// Opening from the main window ("Piper" or "Ternaires"): the ternary panel hidden
  /// and "sans échelle" cleared, the mode back to "Global" when it was "Ternaire"; or,
  /// for the ternaries, the mode "Ternaire". Then shown and drawn.
  void ouvrir(bool ternaire);
  void setMode(ModePiper m);
  ModePiper mode() const { return r_.mode; }
  void setAxes(int cations, int anions);
  /// "Tableau +": the diagram and the table side by side.
  void coteACote();
  /// The second label-tool button: every moved label back at its point (asks first).
  void reinitialiserEtiquettes();
  /// Highlights a sample (the main window's current row) on the screen image; the
  /// previous highlight is removed (XOR).
  void surligner(int ligne);
  int echantillonSurligne() const { return surligne_; }

  /// The Piper state of the document (titles, moved labels) into the window, after a
  /// file was read; and back, after every change.
  void chargerEtat();
  void sauverEtat();

  void titreFenetre(const std::string& chemin) override;
  void appliquerLegendes() override;
  void retourTableau() override;

  /// Reads a ternary file (in mode "Ternaire"): a damaged file is reported and
  /// changes nothing. Returns true when read.
  bool lireTernaire(const QString& fichier);
  bool ternaireCharge() const { return ternaireCharge_; }

 protected:
  bool deplacerLegende(int x, int y) override;
  bool peindreAvecCtrl() const override;
  bool avantChoixEchantillon(const PointChoisi& c) override;
  void positionPointeur(int x, int y) override;
  QString texteEtiquette(const PointChoisi& c) const override;
  bool clicSpecifique(QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) override;
  void apresDessinEcran() override;
  void changeEvent(QEvent* e) override;

 private:
  void construirePanneau();
  void reglageModifie(bool redessiner = true);
  void entrerTernaire();
  void sortirTernaire();
  void signalerRapport();
  void dessinerSurlignage(int numero);

  ReglagesPiper r_;
  PointsPiper points_;
  DiagrammeTernaire tern_;
  OptionsTernaire optTern_;
  RapportPiper rapport_;
  bool ternaireCharge_ = false;
  bool titreTape_ = false;
  bool avisTypesDonne_ = false;
  std::string dernierAvis_;
  int surligne_ = 0;
  bool chargement_ = false;  // controls being filled from the settings

  // Controls.
  QButtonGroup* modes_ = nullptr;
  QButtonGroup* axesC_ = nullptr;
  QButtonGroup* axesA_ = nullptr;
  QButtonGroup* sigles_ = nullptr;
  QGroupBox* boiteAxesC_ = nullptr;
  QGroupBox* boiteAxesA_ = nullptr;
  QCheckBox* sansNO3_ = nullptr;
  QCheckBox* titre1_ = nullptr;
  QLineEdit* texteTitre1_ = nullptr;
  QSpinBox* tailleTitre_ = nullptr;
  QCheckBox* gras_ = nullptr;
  QCheckBox* titre2_ = nullptr;
  QLineEdit* texteTitre2_ = nullptr;
  QCheckBox* masquer_ = nullptr;
  QSpinBox* tailleIons_ = nullptr;
  QSpinBox* tailleNombres_ = nullptr;
  QSpinBox* tailleSigle_ = nullptr;
  QSpinBox* angleSigle_ = nullptr;
  QCheckBox* siglesTransparents_ = nullptr;
  QCheckBox* couleurSigleFixe_ = nullptr;
  QPushButton* couleurSigle_ = nullptr;
  QCheckBox* legende_ = nullptr;
  QSpinBox* tailleLegende_ = nullptr;
  QSpinBox* legendeX_ = nullptr;
  QSpinBox* legendeY_ = nullptr;
  QCheckBox* cercles_ = nullptr;
  QDoubleSpinBox* facteurTds_ = nullptr;
  QCheckBox* aire_ = nullptr;
  QSpinBox* epaisseurCercle_ = nullptr;
  QCheckBox* cercleCouleurGroupe_ = nullptr;
  QPushButton* couleurCercle_ = nullptr;
  QCheckBox* typesAvant_ = nullptr;
  QCheckBox* typesApres_ = nullptr;
  QLabel* positionX_ = nullptr;
  QLabel* positionY_ = nullptr;
  QPushButton* options_ = nullptr;
  TernaryPanel* ternPanel_ = nullptr;
  SymbolGridView* grille_ = nullptr;
};

}  // namespace ionaras::ui
