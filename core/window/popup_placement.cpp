#include "window/popup_placement.h"

#include <algorithm>
#include <limits>

namespace tarvosk {

namespace {

// Screen coordinates are summed in 64 bits, so no corner plus size can wrap.
struct Span {
  int64_t lo = 0;
  int64_t hi = 0;  // exclusive
};

int64_t sizeOf(int32_t size) { return std::max<int64_t>(size, 0); }

bool fits(int64_t start, int64_t size, const Span& area) { return start >= area.lo && start + size <= area.hi; }

// Keeps [start, start + size) inside the area: moved back from the far edge first, so a level
// larger than the area starts at its near edge.
int64_t keepInside(int64_t start, int64_t size, const Span& area) {
  if (start + size > area.hi) start = area.hi - size;
  return std::max(start, area.lo);
}

int32_t toCoordinate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

PopupPlacement placePopupLevel(const ScreenRect& wanted, const ScreenRect& available,
                               const std::optional<ScreenRect>& opener, PopupSide preferred) {
  if (available.width <= 0 || available.height <= 0) return {{wanted.x, wanted.y}, PopupSide::Right};
  const Span across{available.x, int64_t{available.x} + available.width};
  const Span down{available.y, int64_t{available.y} + available.height};
  const int64_t width = sizeOf(wanted.width);
  const int64_t height = sizeOf(wanted.height);

  int64_t x = wanted.x;
  PopupSide side = PopupSide::Right;
  if (opener) {
    const int64_t rightX = wanted.x;
    const int64_t leftX = int64_t{opener->x} - width;
    const bool rightFits = fits(rightX, width, across);
    const bool leftFits = fits(leftX, width, across);
    side = preferred;
    if (preferred == PopupSide::Left ? (!leftFits && rightFits) : (!rightFits && leftFits)) {
      side = preferred == PopupSide::Left ? PopupSide::Right : PopupSide::Left;
    }
    x = side == PopupSide::Left ? leftX : rightX;
  }
  x = keepInside(x, width, across);
  const int64_t y = keepInside(wanted.y, height, down);
  return {{toCoordinate(x), toCoordinate(y)}, side};
}

SidePanelPlacement placeSidePanel(const ScreenRect& window, int32_t panelWidth, int32_t panelHeight,
                                  const ScreenRect& available, int32_t gap, bool windowMayMove) {
  ScreenRect at = window;
  if (windowMayMove && available.width > 0 && available.height > 0) {
    const Span across{available.x, int64_t{available.x} + available.width};
    const int64_t width = sizeOf(panelWidth);
    const bool roomRight = fits(int64_t{window.x} + window.width + gap, width, across);
    const bool roomLeft = fits(int64_t{window.x} - gap - width, width, across);
    const int64_t pairWidth = sizeOf(window.width) + gap + width;
    if (!roomRight && !roomLeft && pairWidth <= available.width) {
      at.x = toCoordinate(available.x + (available.width - pairWidth) / 2);
    }
  }
  // The window with the gap on both sides opens the panel, which asks for the place on its right.
  const ScreenRect opener{toCoordinate(int64_t{at.x} - gap), at.y, toCoordinate(int64_t{at.width} + 2 * int64_t{gap}),
                          at.height};
  const ScreenRect wanted{toCoordinate(int64_t{opener.x} + opener.width), at.y, panelWidth, panelHeight};
  return {{at.x, at.y}, placePopupLevel(wanted, available, opener).topLeft};
}

}  // namespace tarvosk
