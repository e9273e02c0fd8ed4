// The recalculation controls of the main window: "Recalculer" (left button: with H+,
// right button: without), the reference temperature, the activity model, the four
// correction check boxes (at most one on) with what each shows (the correction-factor
// row, the HCO3 and Al option groups, the BCa fields), and the summary labels.
#pragma once

#include <QObject>
#include <functional>

#include "core/engine/Recalcul.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace ionaras::ui {

class MainWindow;

class EngineControls : public QObject {
  Q_OBJECT
 public:
  /// Builds the controls into `area` (the lower part of the main window) and the
  /// correction-factor row into `factorArea` (under the analysis table).
  EngineControls(MainWindow& main, QWidget* area, QWidget* factorArea);

  /// The settings the controls choose, copied into the main window's options.
  void appliquerOptions();
  /// "Recalculer": copies Tc to the constants, sets the H+ mode and recalculates.
  void recalculer(ModeHplus mode);
  /// Rebuilds the correction-factor row after the columns changed.
  void reconstruireFacteurs();
  /// After the table was reset: the BCa box is unchecked.
  void tableauReinitialise();
  /// The labels after a recalculation.
  void afficherResultat(const ResultatRecalcul& r);
  /// Re-captions the controls after a language change.
  void legendes();
  /// Shows or hides the controls that the minimum layout hides.
  void setMinimum(bool minimum);

  /// The constants window's temperature (set before "Recalculer" recalculates).
  std::function<void(const std::string& tc)> copierTemperature;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void corrections(QCheckBox* changed);
  void afficherPanneaux();

  MainWindow& main_;
  QPushButton* recalculer_;
  QLineEdit* temperature_;
  QComboBox* modele_;
  QCheckBox* bca_;
  QCheckBox* facteurs_;
  QCheckBox* hco3_;
  QCheckBox* al_;
  QGroupBox* hco3Group_;
  QButtonGroup* hco3Choice_;
  QGroupBox* alGroup_;
  QButtonGroup* alChoice_;
  QGroupBox* bcaGroup_;
  QLineEdit* bcaFields_[5];
  QButtonGroup* bcaChoice_;
  QCheckBox* bcaReaffecter_;
  QTableWidget* facteurRow_;
  QWidget* resume_;
  QLabel* bal_;
  QLabel* ecart_;
  QLabel* etendueBal_;
  QLabel* etendueEcart_;
  QLabel* observations_;
  QLabel* progres_;
  std::vector<QWidget*> cachesEnMinimum_;
};

}  // namespace ionaras::ui
