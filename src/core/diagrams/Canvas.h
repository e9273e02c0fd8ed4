// The surface every diagram draws on. A diagram describes itself in page units
// (1000 = the width of the target, see Page.h) and converts them to the target's
// pixels with `dim` before calling the canvas, so that one drawing routine serves the
// screen image, the printer page, the clipboard and every picture file: each of those
// is a Canvas implementation (src/render), and tests use the RecordingCanvas.
//
// Coordinates are integer pixels of the target, x to the right, y downward.
// The canvas keeps the current pen, brush, font, text colours and mix mode; the
// drawing calls use them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/groups/GroupTable.h"

namespace ionaras {

struct Pt {
  int x = 0, y = 0;
  friend bool operator==(const Pt&, const Pt&) = default;
};

/// How a shape combines with what is already drawn.
enum class MixMode {
  Copy,  // the shape replaces the pixels
  Mask,  // each pixel becomes the bitwise AND of the old pixel and the shape colour: a
         // see-through marker darkens what lies under it and never hides a point.
         // Raster targets only; vector targets draw a translucent fill instead.
  Xor,   // pixel XOR colour: drawn twice, the image is back as it was (screen outlines)
};

enum class PenStyle { Solid, Dot, Dash, None };

struct Pen {
  Rgb colour{0, 0, 0};
  int width = 1;  // pixels; 0 draws as 1
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Rgb colour{255, 255, 255};
  bool solid = true;  // false: shapes are not filled
  friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
  std::string face = "ARIAL";
  int height = 12;  // character (em) height in pixels
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  /// Size of the target in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  void setPen(const Pen& p) { pen_ = p; }
  void setBrush(const Brush& b) { brush_ = b; }
  void setFont(const Font& f) { font_ = f; }
  void setMixMode(MixMode m) { mix_ = m; }
  /// Text colour, and the background behind texts (opaque = filled with `colour`).
  void setTextColour(Rgb c) { textColour_ = c; }
  void setTextBackground(bool opaque, Rgb colour) {
    textOpaque_ = opaque;
    textBackground_ = colour;
  }
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  const Font& font() const { return font_; }
  MixMode mixMode() const { return mix_; }
  Rgb textColour() const { return textColour_; }
  bool textOpaque() const { return textOpaque_; }
  Rgb textBackground() const { return textBackground_; }

  /// Fills the whole target with a colour (copy mode, no outline).
  virtual void fill(Rgb colour) = 0;
  /// Open line through the points, with the pen.
  virtual void polyline(std::span<const Pt> points) = 0;
  /// Closed shape: filled with the brush, outlined with the pen.
  virtual void polygon(std::span<const Pt> points) = 0;
  /// Ellipse inscribed in the box from (left, top) to (right, bottom), brush and pen.
  virtual void ellipse(int left, int top, int right, int bottom) = 0;
  /// Rectangle from (left, top) to (right, bottom), brush and pen.
  virtual void rectangle(int left, int top, int right, int bottom) = 0;
  /// One line of text whose unrotated box has its top-left corner at (x, y), turned
  /// about that corner by `angle` tenths of a degree counter-clockwise. Texts are
  /// always drawn in copy mode, in the text colour, on the text background.
  virtual void text(int x, int y, std::string_view utf8, int angle) = 0;
  /// Size of a text in the current font, in pixels.
  virtual int textWidth(std::string_view utf8) = 0;
  virtual int textHeight(std::string_view utf8) = 0;

  /// The colour of a pixel, on targets that keep pixels (screen image, bitmaps);
  /// nullopt elsewhere and outside the target.
  virtual std::optional<Rgb> pixel(int x, int y) const { return std::nullopt; }

  /// A segment (a polyline of two points).
  void line(Pt a, Pt b) {
    const Pt p[2] = {a, b};
    polyline(p);
  }

 private:
  Pen pen_;
  Brush brush_;
  Font font_;
  MixMode mix_ = MixMode::Copy;
  Rgb textColour_{0, 0, 0};
  bool textOpaque_ = false;
  Rgb textBackground_{255, 255, 255};
};

/// Number of characters (code points) of a UTF-8 text.
inline int nombre_caracteres(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace ionaras
