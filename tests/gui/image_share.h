#pragma once
// Comparing what a widget painted with the artwork it was painted from.

#include <QImage>
#include <QRect>
#include <cstdlib>

namespace tarvosk::test {

// The share (0..1) of the pixels of `rect` in which `shown` and `expected` agree within 2 levels
// per channel; texts drawn on top and the alpha pass keep it below 1 where they fall.
inline double sameShare(const QImage& shown, const QImage& expected, const QRect& rect) {
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  int same = 0, all = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = expected.pixel(x, y);
      ++all;
      same += std::abs(qRed(p) - qRed(q)) <= 2 && std::abs(qGreen(p) - qGreen(q)) <= 2 &&
              std::abs(qBlue(p) - qBlue(q)) <= 2;
    }
  }
  return all ? double(same) / all : 0.0;
}

}  // namespace tarvosk::test
