// SVG pictures written element by element. Qt's QSvgGenerator wraps every change of
// pen or brush in a new group with its whole style, which for a Piper diagram of
// 10,500 analyses (31,500 markers whose colours change from one sample to the next)
// gives a 15 MB file in half a second; writing the elements directly gives a file five
// times smaller, ten times faster, and keeps integer coordinates as they are.
//
// The picture is sized as a 300 dpi device (a 1502-pixel picture is 127.17 mm wide)
// with a viewBox in pixels. See-through markers (mask mix mode) are filled at
// 150/255 opacity; texts are <text> elements in the diagram's font face, turned about
// their top-left corner.
#pragma once

#include <string>

#include "core/diagrams/Canvas.h"

namespace ionaras {

class SvgCanvas : public Canvas {
 public:
  SvgCanvas(int largeur, int hauteur, const std::string& titre);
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

  /// The finished document.
  std::string finir();

 private:
  void style(bool remplir);
  void nombre(int v);
  void points(std::span<const Pt> p);

  int largeur_, hauteur_;
  std::string out_;
};

}  // namespace ionaras
