/*
 * Provides the drawing primitives that every skin image is built from: a canvas helper that scales
 * an image while keeping layout coordinates, a colour helper, gradient plates, glows, accent
 * fills, inset shadows and a set of vector glyphs. Every primitive draws through the caller's
 * QPainter and sets its own pen and brush. plate, glow, accentFill and insetShadow leave those
 * settings changed for the caller. drawGlyph wraps its work in save and restore, so its
 * antialiasing and pen do not leak out. Each glyph is sized from half the shorter side of its
 * rectangle, so it stays square inside a non-square rectangle.
 */
#include "look.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace skingen {

QImage canvas(QSize layoutSize, int scale, QImage::Format format) {
  // QSize times int scales both sides, so an 800x600 layout at scale 2 gives a 1600x1200 image.
  // The pixels start uninitialised, so callers fill or paint the whole image.
  QImage image(layoutSize * scale, format);
  image.setDevicePixelRatio(scale);
  return image;
}

QColor withAlpha(QColor c, int alpha) {
  // The colour is taken by value, so the caller's QColor keeps its alpha.
  c.setAlpha(alpha);
  return c;
}

void plate(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom, const QColor& border) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  // A border with zero alpha draws no outline at all. Any other alpha gives a one-pixel stroke.
  p.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
  p.setBrush(g);
  // The half-pixel inset centres the one-pixel stroke on pixel centres and keeps it inside r.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // A faint highlight along the top edge gives the plate some depth.
  p.setPen(QPen(QColor(255, 255, 255, 22), 1));
  // The highlight runs from radius in on each side so it stops short of the rounded corners.
  // Placing it 1.5 below the top puts it on the row just inside the border.
  p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
}

void glow(QPainter& p, const QRectF& r, qreal radius, const QColor& colour, int spread) {
  p.setBrush(Qt::NoBrush);
  // Rings are painted from the outermost inward, so each brighter inner ring is drawn over the
  // fainter ones.
  for (int i = spread; i >= 1; --i) {
    // Outer rings are fainter. With alpha 255 and spread 3, integer division gives 21 for i=3, 42
    // for i=2 and 63 for i=1.
    const int alpha = colour.alpha() * (spread - i + 1) / (spread + 1) / 3;
    p.setPen(QPen(withAlpha(colour, alpha), 2));
    // Each ring grows by i on every side and its radius grows by i too, so the corners stay
    // concentric with r.
    p.drawRoundedRect(r.adjusted(-i + 0.5, -i + 0.5, i - 0.5, i - 0.5), radius + i, radius + i);
  }
}

void accentFill(QPainter& p, const QRectF& r, qreal radius, int strength) {
  QLinearGradient g(r.topLeft(), r.topRight());
  // strength is the alpha of both stops, so it sets the opacity of the whole fill.
  g.setColorAt(0, QColor(12, 52, 160, strength));
  g.setColorAt(1, QColor(0, 168, 200, strength));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void insetShadow(QPainter& p, const QRectF& r, qreal radius) {
  // The fade ends 10 units down, or at the bottom if r is shorter, so short rows still reach full
  // transparency.
  QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + std::min<qreal>(r.height(), 10)));
  g.setColorAt(0, QColor(0, 0, 0, 120));
  g.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // The one-unit inset keeps the shadow inside any border already drawn on r.
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

namespace {

void arrow(QPainter& p, QPointF from, QPointF to, qreal head) {
  p.drawLine(from, to);
  const QPointF d = to - from;
  // The length is clamped to at least 1 so a zero-length arrow never divides by zero. In that case
  // u becomes the zero vector and both head strokes collapse onto the point to.
  const qreal len = std::max<qreal>(1.0, std::hypot(d.x(), d.y()));
  const QPointF u(d.x() / len, d.y() / len);
  // n is u turned a quarter turn, giving the sideways direction for the head.
  const QPointF n(-u.y(), u.x());
  // Each head stroke goes back head units along the shaft and 0.7 times head units to the side.
  p.drawLine(to, to - u * head + n * head * 0.7);
  p.drawLine(to, to - u * head - n * head * 0.7);
}

}  // namespace

void drawGlyph(QPainter& p, Glyph glyph, const QRectF& r, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QPointF c = r.center();
  // For example, a 14x12 rectangle gives s = 6, so every offset below is a fraction of 6.
  const qreal s = std::min(r.width(), r.height()) / 2;
  switch (glyph) {
    case Glyph::None: break;
    case Glyph::Minimise:
      p.drawLine(QPointF(c.x() - s * 0.5, c.y() + s * 0.3), QPointF(c.x() + s * 0.5, c.y() + s * 0.3));
      break;
    case Glyph::Close:
      p.drawLine(QPointF(c.x() - s * 0.4, c.y() - s * 0.4), QPointF(c.x() + s * 0.4, c.y() + s * 0.4));
      p.drawLine(QPointF(c.x() + s * 0.4, c.y() - s * 0.4), QPointF(c.x() - s * 0.4, c.y() + s * 0.4));
      break;
    case Glyph::Import:
      // The shaft points down into an open tray whose top is left undrawn. Export uses the same
      // tray with the arrow reversed.
      arrow(p, QPointF(c.x(), c.y() - s * 0.8), QPointF(c.x(), c.y() + s * 0.25), s * 0.4);
      p.drawPolyline(
          QPolygonF({QPointF(c.x() - s * 0.75, c.y() + s * 0.2), QPointF(c.x() - s * 0.75, c.y() + s * 0.75),
                     QPointF(c.x() + s * 0.75, c.y() + s * 0.75), QPointF(c.x() + s * 0.75, c.y() + s * 0.2)}));
      break;
    case Glyph::Export:
      arrow(p, QPointF(c.x(), c.y() + s * 0.25), QPointF(c.x(), c.y() - s * 0.8), s * 0.4);
      p.drawPolyline(
          QPolygonF({QPointF(c.x() - s * 0.75, c.y() + s * 0.2), QPointF(c.x() - s * 0.75, c.y() + s * 0.75),
                     QPointF(c.x() + s * 0.75, c.y() + s * 0.75), QPointF(c.x() + s * 0.75, c.y() + s * 0.2)}));
      break;
    case Glyph::Reset: {
      const QRectF arc(c.x() - s * 0.7, c.y() - s * 0.7, s * 1.4, s * 1.4);
      // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
      // The arc starts at 60° and spans 290°, which leaves a 70° gap.
      p.drawArc(arc, 60 * 16, 290 * 16);
      // The arrowhead sits at the arc's start: at 60° on radius 0.7 s, the point lies 0.35 s right
      // of and 0.61 s above the centre.
      const QPointF tip(c.x() + s * 0.35, c.y() - s * 0.61);
      p.drawLine(tip, tip + QPointF(-s * 0.45, -s * 0.1));
      p.drawLine(tip, tip + QPointF(-s * 0.05, s * 0.45));
      break;
    }
    case Glyph::Link: {
      p.drawEllipse(c, s * 0.75, s * 0.75);
      p.drawEllipse(c, s * 0.32, s * 0.75);
      p.drawLine(QPointF(c.x() - s * 0.75, c.y()), QPointF(c.x() + s * 0.75, c.y()));
      break;
    }
    case Glyph::Sun: {
      p.drawEllipse(c, s * 0.32, s * 0.32);
      for (int i = 0; i < 8; ++i) {
        // Eight rays are placed at 45° steps, running from 0.55 s to 0.8 s, clear of the 0.32 s
        // disc.
        const qreal a = i * M_PI / 4;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * s * 0.55, c + QPointF(std::cos(a), std::sin(a)) * s * 0.8);
      }
      break;
    }
    case Glyph::Speed:
      for (int i = 0; i < 2; ++i) {
        const qreal x = c.x() - s * 0.45 + i * s * 0.45;
        p.drawPolyline(
            QPolygonF({QPointF(x, c.y() - s * 0.5), QPointF(x + s * 0.4, c.y()), QPointF(x, c.y() + s * 0.5)}));
      }
      break;
    case Glyph::ArrowRight: arrow(p, QPointF(c.x() - s * 0.8, c.y()), QPointF(c.x() + s * 0.8, c.y()), s * 0.4); break;
    case Glyph::ArrowLeft: arrow(p, QPointF(c.x() + s * 0.8, c.y()), QPointF(c.x() - s * 0.8, c.y()), s * 0.4); break;
    case Glyph::Bounce:
      arrow(p, QPointF(c.x() - s * 0.1, c.y() - s * 0.3), QPointF(c.x() + s * 0.85, c.y() - s * 0.3), s * 0.3);
      arrow(p, QPointF(c.x() + s * 0.1, c.y() + s * 0.3), QPointF(c.x() - s * 0.85, c.y() + s * 0.3), s * 0.3);
      break;
    case Glyph::Outward:
      arrow(p, QPointF(c.x() - s * 0.15, c.y()), QPointF(c.x() - s * 0.9, c.y()), s * 0.35);
      arrow(p, QPointF(c.x() + s * 0.15, c.y()), QPointF(c.x() + s * 0.9, c.y()), s * 0.35);
      p.drawPoint(c);
      break;
    case Glyph::Plus:
      p.drawLine(QPointF(c.x() - s * 0.5, c.y()), QPointF(c.x() + s * 0.5, c.y()));
      p.drawLine(QPointF(c.x(), c.y() - s * 0.5), QPointF(c.x(), c.y() + s * 0.5));
      break;
    case Glyph::Minus: p.drawLine(QPointF(c.x() - s * 0.5, c.y()), QPointF(c.x() + s * 0.5, c.y())); break;
    case Glyph::Chevron:
      p.drawPolyline(QPolygonF({QPointF(c.x() - s * 0.45, c.y() - s * 0.2), QPointF(c.x(), c.y() + s * 0.25),
                                QPointF(c.x() + s * 0.45, c.y() - s * 0.2)}));
      break;
    case Glyph::Active:
      for (int i = 1; i <= 3; ++i) {
        // The rings are 0.3 s, 0.6 s and 0.9 s in radius, with alphas of 195, 135 and 75, so they
        // fade outward.
        p.setPen(QPen(withAlpha(colour, 255 - i * 60), 1.6));
        p.drawEllipse(c, s * 0.3 * i, s * 0.3 * i);
      }
      p.setBrush(colour);
      p.drawEllipse(c, s * 0.18, s * 0.18);
      break;
  }
  // This drops the antialiasing, pen and brush changes made above, including the fill brush set
  // for Active.
  p.restore();
}

}  // namespace skingen
