// What the diagram windows ask of the system: the colour and font dialogs, the
// printers, the beep of a refused zoom and the clipboard. Behind an interface so that
// tests answer the dialogs, count the beeps, print into a PDF file and read back what
// would have gone to the clipboard.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class QMimeData;
class QPrinter;
class QWidget;

namespace ionaras::ui {

class DiagramServices {
 public:
  virtual ~DiagramServices() = default;

  /// The colour dialog preset with `initiale`; nullopt when cancelled.
  virtual std::optional<QColor> couleur(QWidget* parent, const QColor& initiale);
  /// The font dialog preset with `initiale` (existing fonts only); the chosen face, or
  /// nullopt when cancelled.
  virtual std::optional<QString> fonte(QWidget* parent, const QFont& initiale);

  /// Names of the installed printers (empty: no printer).
  virtual QStringList imprimantes();
  /// A printer object for a printer name (the default one for an empty name).
  virtual std::unique_ptr<QPrinter> imprimante(const QString& nom);
  /// The printer set-up dialog; false when cancelled.
  virtual bool reglerImprimante(QWidget* parent, QPrinter& printer);

  /// The refusal sound of a zoom step beyond its limits.
  virtual void bip();

  /// Puts a picture on the clipboard: `data` (SVG and bitmap forms, taken over) and,
  /// where the system has enhanced metafiles, the EMF bytes as its native picture.
  virtual void pressePapier(QMimeData* data, const std::string& emf, QWidget* fenetre);
};

DiagramServices& diagramServices();
/// Installs `s` (not owned); nullptr restores the system's services.
void setDiagramServices(DiagramServices* s);

/// Services for tests: scripted answers, counted beeps, the clipboard kept in memory,
/// and printers that write PDF files into a folder.
class ScriptedDiagramServices : public DiagramServices {
 public:
  std::optional<QColor> couleur(QWidget*, const QColor& initiale) override;
  std::optional<QString> fonte(QWidget*, const QFont& initiale) override;
  QStringList imprimantes() override { return printers; }
  std::unique_ptr<QPrinter> imprimante(const QString& nom) override;
  bool reglerImprimante(QWidget*, QPrinter&) override {
    ++setups;
    return setupAccepted;
  }
  void bip() override { ++beeps; }
  void pressePapier(QMimeData* data, const std::string& emf, QWidget*) override;

  std::optional<QColor> nextColour;  // answer of the colour dialog (nullopt: cancelled)
  std::optional<QString> nextFont;   // answer of the font dialog
  QStringList printers;              // installed printers
  QString pdfFolder;                 // where the printers write (one PDF per print job)
  bool setupAccepted = true;
  int setups = 0;
  int beeps = 0;
  int colourDialogs = 0;
  QColor lastInitialColour;
  // The last clipboard content.
  QByteArray clipboardSvg;
  QImage clipboardImage;
  std::string clipboardEmf;
  int clipboardWrites = 0;
  int printJobs = 0;
  QString lastPdf;
};

}  // namespace ionaras::ui
