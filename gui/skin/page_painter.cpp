/*
 * Runs a paint plan on a QPainter. The plan's normal, over and down images, plus the null image
 * when the plan asks for it, are fetched from the cache at the painter's device pixel ratio. The
 * whole normal image is drawn first, and then each plan operation is dispatched in order to a
 * copy, fill, frame or caption routine. A copy takes the same rectangle from the over, down or
 * null image, so it reveals a state of the page already drawn in those images.
 */
#include "skin/page_painter.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <type_traits>

#include "skin/skin_images.h"

namespace tarvosk {

namespace {

QRect toRect(const PaintRect& r) { return QRect(r.x, r.y, r.width, r.height); }
QColor toColor(const PaintColor& c) { return QColor(c.red, c.green, c.blue); }

struct PageImages {
  QImage over;
  QImage down;
  QImage null;

  const QImage& of(PaintSource source) const {
    switch (source) {
      case PaintSource::Over: return over;
      case PaintSource::Down: return down;
      case PaintSource::Null: return null;
    }
    // This return gives an answer for a value outside the three enumerators, which the switch
    // alone would leave without a result.
    return over;
  }
};

// Copies `rect` of `source` to the same place, clipped to the source image.
void copyRect(QPainter& painter, const QImage& source, const PaintRect& rect) {
  drawLayoutPart(painter, source, toRect(rect));
}

void drawFrame(QPainter& painter, const FrameRectOp& op) {
  const QRect r = toRect(op.rect);
  // The line width is kept between 1 and half the shorter side. For a 10 x 6 rectangle and a width
  // of 5: min(10, 6) / 2 = 3, so the line becomes 3.
  const int line = std::clamp(op.lineWidth, 1, std::max(1, std::min(r.width(), r.height()) / 2));
  const QColor color = toColor(op.color);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), line), color);
  // QRect::bottom() is top + height - 1, hence the + 1 so the band ends on the rectangle's last
  // row.
  painter.fillRect(QRect(r.left(), r.bottom() - line + 1, r.width(), line), color);
  painter.fillRect(QRect(r.left(), r.top(), line, r.height()), color);
  painter.fillRect(QRect(r.right() - line + 1, r.top(), line, r.height()), color);
}

void drawCaption(QPainter& painter, const CaptionOp& op, const InterfaceFonts& fonts) {
  const QString text = QString::fromStdString(op.text);
  painter.setFont(fonts.font(op.font));
  const QFontMetrics metrics = painter.fontMetrics();
  const CaptionPlacement at = captionPosition(op.anchor, op.align, metrics.horizontalAdvance(text), metrics.height());
  if (!at.draw) return;
  painter.setPen(toColor(op.color));
  // The placement is the text cell's top-left corner; Qt draws from the baseline.
  painter.drawText(QPoint(at.x, at.y + metrics.ascent()), text);
}

}  // namespace

void paintPage(QPainter& painter, const PaintPlan& plan, SkinImageCache& cache, const QString& skinsFolder,
               const InterfaceFonts& fonts) {
  const auto path = [&](std::string_view name) {
    return skinsFolder + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  };
  const qreal ratio = paintRatio(painter);
  const QImage normal = cache.image(path(plan.normalImage), ratio);
  PageImages images{cache.image(path(plan.overImage), ratio), cache.image(path(plan.downImage), ratio),
                    plan.needsNullImage ? cache.image(path(kNullImageName), ratio) : QImage()};

  // Save and restore keep the background mode, fonts and pens set here from carrying into what the
  // caller paints next on the same painter.
  painter.save();
  painter.setBackgroundMode(Qt::TransparentMode);
  drawLayoutPart(painter, normal, layoutRectOf(normal));
  for (const PaintOp& op : plan.ops) {
    std::visit(
        [&](const auto& o) {
          using Op = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<Op, CopyItemOp>) {
            copyRect(painter, images.of(o.source), o.rect);
          } else if constexpr (std::is_same_v<Op, CopyBarOp>) {
            copyRect(painter, images.down, o.rect);
          } else if constexpr (std::is_same_v<Op, FillRectOp>) {
            painter.fillRect(toRect(o.rect), toColor(o.color));
          } else if constexpr (std::is_same_v<Op, FrameRectOp>) {
            drawFrame(painter, o);
          } else {
            drawCaption(painter, o, fonts);
          }
        },
        op);
  }
  painter.restore();
}

}  // namespace tarvosk
