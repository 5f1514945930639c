#pragma once
// Where a popup level goes on the screen. The window asks for a place next to the clicked item
// (first level) or beside the row that opens a lower level (to the right of the level that opens
// it); near the screen's edges that place is moved the way desktop menus move, so every row
// stays reachable:
// - a level that fits where it was asked for stays exactly there;
// - a lower level that would run off the right edge opens to the left of the level that opened
//   it instead, and the levels below it keep opening to the left while there is room (back to
//   the right when there is none); with room on neither side it keeps to the screen's edge on
//   the side it prefers, over the level that opened it;
// - a level that would run off the bottom (or, for a first level, the right edge) moves up
//   (left) until it touches that edge; one off the top or left edge moves down (right);
// - a level taller (wider) than the available area starts at its top (left) edge.

#include <cstdint>
#include <optional>

namespace tarvosk {

// A rectangle in screen pixels: x, y the top-left corner; right and bottom exclusive.
struct ScreenRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The side of its opener a lower level opens on.
enum class PopupSide { Right, Left };

struct PopupPlacement {
  ScreenPoint topLeft;
  // For a lower level, the side it ended up on (its own lower level should prefer it); Right
  // for a first level.
  PopupSide side = PopupSide::Right;
  bool operator==(const PopupPlacement&) const = default;
};

// Places a level that asks for `wanted` (its corner as the window computes it today, and its
// size) on a screen whose usable area (without panels and docks) is `available`.
// For a lower level, `opener` is the rectangle of the level that opens it (`wanted` then lies
// against its right edge) and `preferred` the side that level itself opened on.
// An empty `available` (no screen known) gives the wanted corner unchanged.
PopupPlacement placePopupLevel(const ScreenRect& wanted, const ScreenRect& available,
                               const std::optional<ScreenRect>& opener = std::nullopt,
                               PopupSide preferred = PopupSide::Right);

// A panel of its own beside the main window (the simulated mouse's controls), `gap` pixels
// apart, placed as a lower level beside the level that opens it: right of the window, else left
// of it, else kept on the screen over the window's edge. Where neither side has room but the
// screen holds window and panel side by side, the window moves so the pair is centred (only when
// `windowMayMove`: a window hidden in the tray stays where it is).
struct SidePanelPlacement {
  ScreenPoint window;  // the window's top-left corner (where it was, unless the pair is centred)
  ScreenPoint panel;
  bool operator==(const SidePanelPlacement&) const = default;
};
SidePanelPlacement placeSidePanel(const ScreenRect& window, int32_t panelWidth, int32_t panelHeight,
                                  const ScreenRect& available, int32_t gap, bool windowMayMove = true);

}  // namespace tarvosk
