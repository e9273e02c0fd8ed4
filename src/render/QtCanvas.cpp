#include "render/QtCanvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>

namespace ionaras {

namespace {

QColor qc(Rgb c, int alpha = 255) { return QColor(c.r, c.g, c.b, alpha); }

Qt::PenStyle style(PenStyle s) {
  switch (s) {
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::None: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

QPolygon poly(std::span<const Pt> points) {
  QPolygon q(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) q.setPoint(static_cast<int>(i), points[i].x, points[i].y);
  return q;
}

}  // namespace

QFont police_qt(const Font& f) {
  QFont q(QString::fromStdString(f.face));
  q.setPixelSize(std::max(1, f.height));
  q.setBold(f.bold);
  q.setStyleStrategy(QFont::PreferAntialias);
  return q;
}

QtCanvas::QtCanvas(QPainter& painter, int largeur, int hauteur, QImage* image)
    : p_(painter), largeur_(largeur), hauteur_(hauteur), image_(image) {}

QFont QtCanvas::qfont() const { return police_qt(font()); }

void QtCanvas::appliquer(bool remplir) {
  const MixMode m = mixMode();
  const Pen& pn = pen();
  const Brush& b = brush();
  int alpha = 255;
  if (image_) {
    switch (m) {
      case MixMode::Mask: p_.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
      case MixMode::Xor: p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
      default: p_.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    }
    // Raster operations combine whole pixels: no antialiasing there, or the edges of a
    // marker would be ANDed with half-tones.
    p_.setRenderHint(QPainter::Antialiasing, m == MixMode::Copy);
  } else {
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.setRenderHint(QPainter::Antialiasing, true);
    if (m == MixMode::Mask && remplir) alpha = kAlphaTransparent;
  }
  if (pn.style == PenStyle::None) {
    p_.setPen(Qt::NoPen);
  } else {
    QPen qp(qc(pn.colour), std::max(1, pn.width), style(pn.style));
    qp.setCapStyle(pn.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    qp.setJoinStyle(Qt::RoundJoin);
    p_.setPen(qp);
  }
  if (remplir && b.solid)
    p_.setBrush(QBrush(qc(b.colour, alpha)));
  else
    p_.setBrush(Qt::NoBrush);
}

void QtCanvas::fill(Rgb colour) {
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_.fillRect(QRect(0, 0, largeur_, hauteur_), qc(colour));
}

void QtCanvas::polyline(std::span<const Pt> points) {
  if (points.size() < 2) return;
  appliquer(false);
  p_.drawPolyline(poly(points));
}

void QtCanvas::polygon(std::span<const Pt> points) {
  if (points.empty()) return;
  appliquer(true);
  p_.drawPolygon(poly(points));
}

void QtCanvas::ellipse(int left, int top, int right, int bottom) {
  appliquer(true);
  p_.drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void QtCanvas::rectangle(int left, int top, int right, int bottom) {
  appliquer(true);
  p_.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void QtCanvas::text(int x, int y, std::string_view utf8, int angle) {
  if (utf8.empty()) return;
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFont f = qfont();
  const QFontMetrics fm(f, p_.device());
  p_.save();
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setFont(f);
  p_.translate(x, y);
  if (angle != 0) p_.rotate(-angle / 10.0);
  if (textOpaque()) p_.fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), qc(textBackground()));
  p_.setPen(qc(textColour()));
  p_.drawText(QPoint(0, fm.ascent()), s);
  p_.restore();
}

int QtCanvas::textWidth(std::string_view utf8) {
  const QFontMetrics fm(qfont(), p_.device());
  return fm.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

int QtCanvas::textHeight(std::string_view) { return QFontMetrics(qfont(), p_.device()).height(); }

std::optional<Rgb> QtCanvas::pixel(int x, int y) const {
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return std::nullopt;
  const QRgb c = image_->pixel(x, y);
  return Rgb{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
             static_cast<std::uint8_t>(qBlue(c))};
}

}  // namespace ionaras
