// The group choice window "Choix du groupe et affichage": the Piper, XY and other
// graphs windows open it for the sample picked with the right button (single mode)
// or for the zone painted with the batch brush (zone mode), to move samples to
// another group ("Ok", or a double click on a group) or to show or hide their labels
// ("afficher", "Effacer"). Its table is a copy of the caller's symbol grid, with the
// group colours. The work on the table is the core's (core/groups/ChoixGroupe.h).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QTableView;

namespace ionaras::ui {

class Diagrammes;
class DiagramWindow;
class GridModel;
struct EtatChoix;

class GroupChoiceWindow : public QWidget {
  Q_OBJECT
 public:
  explicit GroupChoiceWindow(Diagrammes& contexte, QWidget* parent = nullptr);
  ~GroupChoiceWindow() override;

  /// Single mode: the sample of table row `ligne`, picked on a part whose label letter
  /// is `lettre` ('C', 'A', 'L', or 'R').
  void ouvrirEchantillon(DiagramWindow& appelant, int ligne, char lettre);
  /// Zone mode: every sample whose point lies on the batch colour of the caller's image.
  void ouvrirZone(DiagramWindow& appelant);

  // --- the window's actions (buttons, double click, keys), for tests too --------------
  /// "Ok" or a double click: the group of the current row (`valider_groupe`); closes.
  /// Returns the number of samples moved.
  int valider();
  /// "Annuler" or Esc: closes.
  void annuler();
  /// "afficher" (true) or "Effacer" (false): the label marks (`valider_sigle`); closes.
  int sigle(bool montrer);

  /// The current row of the table (a group row 1..30).
  int ligneCourante() const;
  void setLigneCourante(int ligne);
  /// The marks that "afficher" / "Effacer" add or remove (Piper caller: C, A, L).
  QString reperes() const;
  void setReperes(const QString& r);
  /// The texts shown: sample number (message 549 in zone mode), name, group, marks.
  QString texteNumero() const;
  QString texteNom() const;
  QString texteGroupe() const;
  QString texteReperesCourants() const;
  bool modeZone() const;
  DiagramWindow* appelant() const { return appelant_; }
  /// The samples the zone holds (zone mode).
  int echantillonsZone() const { return zone_; }

  void appliquerLegendes();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void ouvrir(DiagramWindow& appelant);
  void fermer();

  Diagrammes& ctx_;
  std::unique_ptr<EtatChoix> etat_;
  QPointer<DiagramWindow> appelant_;
  GridModel* modele_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* appelantLabel_ = nullptr;
  QLabel* numero_ = nullptr;
  QLabel* nom_ = nullptr;
  QLabel* groupe_ = nullptr;
  QLabel* reperesCourants_ = nullptr;
  QLineEdit* reperes_ = nullptr;
  QWidget* panneauReperes_ = nullptr;
  int zone_ = 0;
  bool redessine_ = false;
};

}  // namespace ionaras::ui
