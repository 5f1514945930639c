/*
 * Paints the popup menu sets and the warning window on scaled canvases from look.cpp. A menu image
 * is a black fill with set.rows identical rows stacked on it, each rowHeight tall and styled by
 * paintRow for one look. The warning image is an amber-bordered plate with a striped hazard band,
 * a warning sign and the warning items. Both masks are solid shapes: a menu mask is all black at
 * the menu size, and the warning mask is a black rounded rectangle with a 16-unit corner radius on
 * white.
 */
#include "popup_painter.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "item_painter.h"

namespace skingen {

namespace {

using namespace palette;

// For example, a set of 3 rows at 24 units gives a height of 72.
QSize menuSize(const MenuSet& set) { return {set.width, set.rowHeight * set.rows}; }

void paintRow(QPainter& p, const MenuSet& set, const QRectF& r, Look look) {
  switch (look) {
    case Look::Normal: {
      QLinearGradient g(r.topLeft(), r.bottomLeft());
      // The normal row is a slight vertical gradient derived from the set's own rowFill, so each
      // set keeps its base colour.
      g.setColorAt(0, set.rowFill.lighter(108));
      g.setColorAt(1, set.rowFill.darker(112));
      p.fillRect(r, g);
      break;
    }
    case Look::Over: {
      QLinearGradient g(r.topLeft(), r.topRight());
      g.setColorAt(0, QColor(14, 52, 176));
      g.setColorAt(1, QColor(0, 196, 226));
      p.fillRect(r, g);
      // A three-unit cyan bar on the left marks the hovered row. The pressed row uses a white bar
      // instead.
      p.fillRect(QRectF(r.left(), r.top(), 3, r.height()), kCyan);
      break;
    }
    case Look::Down: {
      QLinearGradient g(r.topLeft(), r.topRight());
      g.setColorAt(0, QColor(6, 30, 110));
      g.setColorAt(1, QColor(0, 124, 168));
      p.fillRect(r, g);
      // The radius is 0 because rows have square corners.
      insetShadow(p, r, 0);
      p.fillRect(QRectF(r.left(), r.top(), 3, r.height()), Qt::white);
      break;
    }
  }
  // These edge lines are drawn after the look's fill, so every look gets them. The top line is
  // brighter in the lit looks, at alpha 60 against 34.
  p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(255, 255, 255, look == Look::Normal ? 34 : 60));
  // Rows tile with no gap, so this dark bottom line is what separates one row from the next.
  p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), QColor(0, 30, 48, 200));
  // Side rims give the frameless menu a clear edge.
  p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), withAlpha(kCyan, 120));
  p.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), QColor(0, 40, 60));
  if (set.groupRows) {
    // Group rows lead to a list of macros: a small arrow on the right says so.
    drawGlyph(p, Glyph::ArrowRight, QRectF(r.right() - 22, r.center().y() - 6, 14, 12),
              look == Look::Normal ? QColor(190, 230, 240) : Qt::white);
  }
}

}  // namespace

QImage paintMenuMask(const MenuSet& set, int scale) {
  QImage mask = canvas(menuSize(set), scale);
  mask.fill(Qt::black);
  return mask;
}

QImage paintMenu(const MenuSet& set, Look look, int scale) {
  QImage image = canvas(menuSize(set), scale);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Row r starts at r × rowHeight; with a rowHeight of 24, row 2 starts at y = 48.
  for (int row = 0; row < set.rows; ++row) {
    paintRow(p, set, QRectF(0, row * set.rowHeight, set.width, set.rowHeight), look);
  }
  return image;
}

QImage paintWarningMask(const Skin& skin, int scale) {
  QImage mask = canvas(skin.warningSize, scale);
  mask.fill(Qt::white);
  QPainter p(&mask);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(skin.warningSize)), 16, 16);
  return mask;
}

QImage paintWarning(const Skin& skin, Look look, int scale) {
  QImage image = canvas(skin.warningSize, scale);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(QPointF(0, 0), QSizeF(skin.warningSize));
  plate(p, all.adjusted(1, 1, -1, -1), 15, QColor(26, 36, 62), QColor(8, 12, 26), QColor(255, 170, 40));
  // Hazard band along the top edge.
  p.save();
  QPainterPath top;
  top.addRoundedRect(all.adjusted(2, 2, -2, 0), 14, 14);
  p.setClipPath(top);
  // Intersecting the rounded clip with a 10-unit strip makes the band follow the plate's top
  // corners.
  p.setClipRect(QRectF(0, 0, all.width(), 10), Qt::IntersectClip);
  p.fillRect(all, QColor(255, 170, 40));
  p.setPen(QPen(QColor(20, 20, 30), 5));
  // Stripes start at −20 and run past width + 20 so the slanted lines also cover both ends.
  for (int x = -20; x < all.width() + 20; x += 18) p.drawLine(QPointF(x, 12), QPointF(x + 12, 0));
  p.restore();
  // Warning sign above the message.
  const QPointF c(all.center().x(), 28);
  QPolygonF tri({c + QPointF(0, -11), c + QPointF(12, 10), c + QPointF(-12, 10)});
  p.setPen(QPen(QColor(255, 190, 60), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(60, 40, 10));
  p.drawPolygon(tri);
  p.drawLine(c + QPointF(0, -4), c + QPointF(0, 3));
  p.drawPoint(c + QPointF(0, 7));
  // Message items are always painted in the normal look, so only the other items change with look.
  for (const Item& it : skin.warning) paintItem(p, it, it.role == Role::Message ? Look::Normal : look);
  return image;
}

}  // namespace skingen
