// The image export dialog of the diagram windows: the picture of a diagram for the
// clipboard ('C') or a file ('F'). A size percentage (10 to 200, step 30; 100 % gives
// a 1502 x 1502 picture of a square diagram), for files the extension (EMF, WMF, JPEG,
// BMP, and PNG, SVG, PDF), a preview, "OK" and "Retour" (Esc).
//
// The clipboard receives an SVG and a bitmap of the picture, and on Windows the
// enhanced metafile as well. Files are rendered in their own format through the one
// drawing routine of the window and written atomically: a failure leaves any
// previous file as it was and is told to the user.
#pragma once

#include <QDialog>
#include <QString>

#include "core/diagrams/Page.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace ionaras::ui {

class Diagrammes;
class DiagramWindow;

class ImageExportDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ImageExportDialog(Diagrammes& contexte, QWidget* parent = nullptr);

  /// Shows the dialog for a window and a letter; true when a picture was copied or
  /// written.
  bool executer(DiagramWindow& fenetre, char lettre);

  // The steps of `executer`, for tests and scripts.
  /// Caption, controls and preview for the window and the letter.
  void preparer(DiagramWindow& fenetre, char lettre);
  /// "OK": renders the picture with the letter; 'F' asks for the file name first.
  /// False when cancelled or failed (the user was told why).
  bool valider();

  void setPourcentage(int p);
  int pourcentage() const;
  /// The extension items in order: ".emf", ".wmf", ".jpg", ".bmp", ".png", ".svg", ".pdf".
  static const QStringList& extensions();
  void setExtension(int index);
  QString extension() const;
  /// The picture size for the current percentage.
  TailleImage tailleImage() const;
  /// The last file written and the last message shown.
  QString dernierFichier() const { return dernierFichier_; }
  QString dernierMessage() const { return dernierMessage_; }

  void appliquerLegendes();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void apercu();
  bool copier();
  bool enregistrer();

  Diagrammes& ctx_;
  DiagramWindow* fenetre_ = nullptr;
  char lettre_ = 'F';
  QSpinBox* taille_ = nullptr;
  QLabel* etiquetteTaille_ = nullptr;
  QGroupBox* boiteExtensions_ = nullptr;
  QButtonGroup* extensions_ = nullptr;
  QLabel* apercu_ = nullptr;
  QLabel* etat_ = nullptr;
  QString dernierFichier_, dernierMessage_;
};

}  // namespace ionaras::ui
