#include "core/diagrams/RecordingCanvas.h"

#include <cmath>

namespace ionaras {

DrawCall RecordingCanvas::record(DrawCall::Kind kind) const {
  DrawCall c;
  c.kind = kind;
  c.pen = pen();
  c.brush = brush();
  c.mix = mixMode();
  c.font = font();
  c.textColour = textColour();
  c.textOpaque = textOpaque();
  return c;
}

void RecordingCanvas::fill(Rgb colour) {
  DrawCall c = record(DrawCall::Fill);
  c.colour = colour;
  calls.push_back(std::move(c));
}

void RecordingCanvas::polyline(std::span<const Pt> points) {
  DrawCall c = record(DrawCall::Polyline);
  c.points.assign(points.begin(), points.end());
  calls.push_back(std::move(c));
}

void RecordingCanvas::polygon(std::span<const Pt> points) {
  DrawCall c = record(DrawCall::Polygon);
  c.points.assign(points.begin(), points.end());
  calls.push_back(std::move(c));
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom) {
  DrawCall c = record(DrawCall::Ellipse);
  c.points = {{left, top}, {right, bottom}};
  calls.push_back(std::move(c));
}

void RecordingCanvas::rectangle(int left, int top, int right, int bottom) {
  DrawCall c = record(DrawCall::Rectangle);
  c.points = {{left, top}, {right, bottom}};
  calls.push_back(std::move(c));
}

void RecordingCanvas::text(int x, int y, std::string_view utf8, int angle) {
  DrawCall c = record(DrawCall::Text);
  c.points = {{x, y}};
  c.text = std::string(utf8);
  c.angle = angle;
  calls.push_back(std::move(c));
}

int RecordingCanvas::textWidth(std::string_view utf8) {
  return static_cast<int>(std::lround(0.6 * font().height * nombre_caracteres(utf8)));
}

int RecordingCanvas::textHeight(std::string_view) { return font().height; }

std::vector<const DrawCall*> RecordingCanvas::of(DrawCall::Kind kind) const {
  return where([kind](const DrawCall& c) { return c.kind == kind; });
}

std::vector<const DrawCall*> RecordingCanvas::texts(std::string_view t) const {
  return where([t](const DrawCall& c) { return c.kind == DrawCall::Text && c.text == t; });
}

std::vector<const DrawCall*> RecordingCanvas::where(const std::function<bool(const DrawCall&)>& keep) const {
  std::vector<const DrawCall*> out;
  for (const auto& c : calls)
    if (keep(c)) out.push_back(&c);
  return out;
}

}  // namespace ionaras
