// The diagram canvas over a QPainter: the screen image (QImage), bitmaps for PNG, BMP
// and JPEG files, the printer and PDF (QPdfWriter). SVG, EMF and WMF have writers of
// their own (SvgCanvas.h, Metafiles.h).
//
// The canvas has a logical size in pixels (what the diagram divides into 1000 page
// units); the painter's transform maps it onto the device, so a printer or a PDF page
// can have any resolution.
//
// Mix modes: on raster targets the mask mode is a true bitwise AND of the pixels
// (RasterOp_SourceAndDestination) and XOR a true XOR. Vector engines ignore raster
// operations, so there a see-through marker is drawn with a translucent fill (its
// outline stays opaque): overlapping markers still show each other and never hide a
// point.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/diagrams/Canvas.h"

namespace ionaras {

class QtCanvas : public Canvas {
 public:
  /// `image`: the raster target when the painter paints a QImage (pixel read-back
  /// and raster operations), nullptr for a vector or printer target.
  QtCanvas(QPainter& painter, int largeur, int hauteur, QImage* image = nullptr);

  int width() const override { return largeur_; }
  int height() const override { return hauteur_; }
  void fill(Rgb colour) override;
  void polyline(std::span<const Pt> points) override;
  void polygon(std::span<const Pt> points) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void text(int x, int y, std::string_view utf8, int angle) override;
  int textWidth(std::string_view utf8) override;
  int textHeight(std::string_view utf8) override;
  std::optional<Rgb> pixel(int x, int y) const override;

  /// Alpha of the fill of see-through markers on vector targets (0..255).
  static constexpr int kAlphaTransparent = 150;

 private:
  void appliquer(bool remplir);
  const QFont& qfont();
  const QFontMetrics& metriques();
  /// Small filled shapes on a raster target (markers: thousands of copies of a few
  /// shapes) are drawn once into a sprite and then copied: the same pixels, several
  /// times faster. False when the shape is not cached (drawn directly).
  bool dessinerSprite(char forme, std::span<const Pt> points, int left, int top, int right, int bottom);

  QPainter& p_;
  int largeur_, hauteur_;
  QImage* image_;

  // What the painter holds, so that unchanged state is not set again (the SVG and PDF
  // engines write every state change into the file).
  struct EtatPeintre {
    bool valide = false;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    bool aa = false;
    Pen pen;
    bool brosse = false;
    Rgb couleurBrosse;
    int alpha = 255;
  } etat_;
  Font fonteCache_;
  bool fonteValide_ = false;
  QFont qfont_;
  std::unique_ptr<QFontMetrics> metriques_;
  std::unordered_map<std::string, QImage> sprites_;
};

/// The Qt font of a diagram font: its face at the pixel height (em), bold or not.
QFont police_qt(const Font& f);

}  // namespace ionaras
