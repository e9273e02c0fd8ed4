// A canvas that records every drawing call with the state in force, for tests: the
// geometry of a diagram is checked through the recorded calls, not through pixels.
// Text sizes are simple and predictable: a character is 0.6 x the font height wide
// (rounded), a text is one font height high.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/diagrams/Canvas.h"

namespace ionaras {

struct DrawCall {
  enum Kind { Fill, Polyline, Polygon, Ellipse, Rectangle, Text } kind = Fill;
  std::vector<Pt> points;  // polyline/polygon points; ellipse and rectangle: the two box corners; text: its position
  Pen pen;
  Brush brush;
  MixMode mix = MixMode::Copy;
  Font font;
  std::string text;
  int angle = 0;
  Rgb textColour;
  bool textOpaque = false;
  Rgb colour;  // Fill: the colour
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(int width, int height) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void fill(Rgb colour) override;
  void polyline(std::span<const Pt> points) override;
  void polygon(std::span<const Pt> points) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void text(int x, int y, std::string_view utf8, int angle) override;
  int textWidth(std::string_view utf8) override;
  int textHeight(std::string_view utf8) override;

  std::vector<DrawCall> calls;

  /// The calls of one kind.
  std::vector<const DrawCall*> of(DrawCall::Kind kind) const;
  /// The text calls whose text is `t`.
  std::vector<const DrawCall*> texts(std::string_view t) const;
  /// The calls that satisfy a predicate.
  std::vector<const DrawCall*> where(const std::function<bool(const DrawCall&)>& keep) const;

 private:
  DrawCall record(DrawCall::Kind kind) const;
  int width_, height_;
};

}  // namespace ionaras
