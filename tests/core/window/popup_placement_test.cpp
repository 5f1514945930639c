#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "window/popup_placement.h"

namespace tarvosk {
namespace {

using S = PopupSide;

// The sizes of the shipped levels: the function menu (181 x 11 rows of 24), a second level
// (200 wide) and a third level.
constexpr int kMenuW = 181;
constexpr int kMenuH = 264;
constexpr int kSubW = 200;
constexpr int kSubH = 241;

// A 1280 x 800 screen with a 30-pixel panel at the bottom.
constexpr ScreenRect kScreen{0, 0, 1280, 770};

struct Case {
  const char* name;
  ScreenRect wanted;
  ScreenRect available;
  std::optional<ScreenRect> opener;
  PopupSide preferred;
  PopupPlacement expected;
};

// A lower level asked for beside `opener`, `offsetY` below its top, as the window asks today.
ScreenRect beside(const ScreenRect& opener, int offsetY, int width = kSubW, int height = kSubH) {
  return {opener.x + opener.width, opener.y + offsetY, width, height};
}

void checkCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PopupPlacement got = placePopupLevel(c.wanted, c.available, c.opener, c.preferred);
    EXPECT_EQ(got.topLeft.x, c.expected.topLeft.x);
    EXPECT_EQ(got.topLeft.y, c.expected.topLeft.y);
    EXPECT_EQ(got.side, c.expected.side);
    // Whatever the case, a level that fits on the screen ends up wholly on it.
    if (c.wanted.width <= c.available.width && c.wanted.height <= c.available.height && c.available.width > 0) {
      EXPECT_GE(got.topLeft.x, c.available.x);
      EXPECT_GE(got.topLeft.y, c.available.y);
      EXPECT_LE(int64_t{got.topLeft.x} + c.wanted.width, int64_t{c.available.x} + c.available.width);
      EXPECT_LE(int64_t{got.topLeft.y} + c.wanted.height, int64_t{c.available.y} + c.available.height);
    }
  }
}

TEST(PopupPlacement, RoomEverywhereKeepsTheWantedPlace) {
  const ScreenRect menu{300, 200, kMenuW, kMenuH};
  const ScreenRect sub{481, 296, kSubW, kSubH};
  checkCases({
      {"first level", menu, kScreen, std::nullopt, S::Right, {{300, 200}, S::Right}},
      {"second level beside row 5", beside(menu, 96), kScreen, menu, S::Right, {{481, 296}, S::Right}},
      {"third level beside the second", beside(sub, 24), kScreen, sub, S::Right, {{681, 320}, S::Right}},
      {"touching the right and bottom edges exactly",
       {1099, 506, kMenuW, kMenuH},
       kScreen,
       std::nullopt,
       S::Right,
       {{1099, 506}, S::Right}},
      {"second level ending on the right edge",
       {1080, 0, kSubW, kSubH},
       kScreen,
       ScreenRect{899, 0, kMenuW, kMenuH},
       S::Right,
       {{1080, 0}, S::Right}},
      {"no screen known", {5000, 5000, kMenuW, kMenuH}, ScreenRect{}, std::nullopt, S::Right, {{5000, 5000}, S::Right}},
  });
}

TEST(PopupPlacement, RightEdgeOpensLowerLevelsToTheLeft) {
  const ScreenRect menu{1000, 200, kMenuW, kMenuH};       // its right edge at 1181: no room for 200 more
  const ScreenRect flipped{800, 296, kSubW, kSubH};       // the second level, left of it
  const ScreenRect narrowRoom{150, 100, kMenuW, kMenuH};  // 150 pixels on its left only
  checkCases({
      {"second level flips, same height", beside(menu, 96), kScreen, menu, S::Right, {{800, 296}, S::Left}},
      // The third level follows its second level to the left, instead of covering the first.
      {"third level keeps going left", beside(flipped, 24), kScreen, flipped, S::Left, {{600, 320}, S::Left}},
      // On the left there is no room any more: back to the right, which has room.
      {"third level without room on the left",
       beside(ScreenRect{100, 296, kSubW, kSubH}, 24),
       kScreen,
       ScreenRect{100, 296, kSubW, kSubH},
       S::Left,
       {{300, 320}, S::Right}},
      // A first level is only moved, never flipped: it keeps the right edge.
      {"first level past the right edge",
       {1200, 200, kMenuW, kMenuH},
       kScreen,
       std::nullopt,
       S::Right,
       {{1099, 200}, S::Right}},
      // No room on either side: the second level keeps to the right edge, over its opener.
      {"no room on either side",
       beside(narrowRoom, 0),
       ScreenRect{0, 0, 500, 770},
       narrowRoom,
       S::Right,
       {{300, 100}, S::Right}},
  });
}

TEST(PopupPlacement, BottomEdgeMovesLevelsUp) {
  const ScreenRect menu{300, 500, kMenuW, kMenuH};  // ends at 764, just above the panel
  checkCases({
      {"first level below the bottom",
       {300, 600, kMenuW, kMenuH},
       kScreen,
       std::nullopt,
       S::Right,
       {{300, 506}, S::Right}},
      {"second level of a low row", beside(menu, 192), kScreen, menu, S::Right, {{481, 529}, S::Right}},
      {"third level of a low row keeps its side",
       beside(ScreenRect{481, 529, kSubW, kSubH}, 216),
       kScreen,
       ScreenRect{481, 529, kSubW, kSubH},
       S::Right,
       {{681, 529}, S::Right}},
      {"above the top edge moves down",
       {300, -40, kMenuW, kMenuH},
       kScreen,
       std::nullopt,
       S::Right,
       {{300, 0}, S::Right}},
  });
}

TEST(PopupPlacement, BottomRightCornerDoesBoth) {
  // The main window pushed into the bottom-right corner: the first level moves up and left, the
  // second opens to its left and moves up, the third follows to the left.
  const ScreenRect wantedMenu{1150, 700, kMenuW, kMenuH};
  const ScreenPoint menuAt = placePopupLevel(wantedMenu, kScreen).topLeft;
  EXPECT_EQ(menuAt, (ScreenPoint{1099, 506}));
  const ScreenRect menu{menuAt.x, menuAt.y, kMenuW, kMenuH};
  const PopupPlacement sub = placePopupLevel(beside(menu, 192), kScreen, menu);
  EXPECT_EQ(sub, (PopupPlacement{{899, 529}, S::Left}));
  const ScreenRect subRect{sub.topLeft.x, sub.topLeft.y, kSubW, kSubH};
  const PopupPlacement third = placePopupLevel(beside(subRect, 24), kScreen, subRect, sub.side);
  EXPECT_EQ(third, (PopupPlacement{{699, 529}, S::Left}));
}

TEST(PopupPlacement, LargerThanTheScreenStartsAtItsTopLeft) {
  const ScreenRect small{0, 0, 160, 120};
  checkCases({
      {"taller and wider", {50, 60, kMenuW, kMenuH}, small, std::nullopt, S::Right, {{0, 0}, S::Right}},
      {"taller only", {-30, 60, 100, kMenuH}, small, std::nullopt, S::Right, {{0, 0}, S::Right}},
      {"taller only, from the right", {100, 60, 100, kMenuH}, small, std::nullopt, S::Right, {{60, 0}, S::Right}},
      {"wider second level", {160, 10, 300, 50}, small, ScreenRect{0, 0, 160, 120}, S::Right, {{0, 10}, S::Right}},
      {"on a screen placed elsewhere",
       {2000, 900, 2000, 2000},
       ScreenRect{1920, 24, 1600, 876},
       std::nullopt,
       S::Right,
       {{1920, 24}, S::Right}},
  });
}

TEST(PopupPlacement, ScreensThatDoNotStartAtTheOrigin) {
  // A second monitor right of a 1920-wide one, with a panel on top; and one left of and above
  // the primary, in negative coordinates.
  const ScreenRect second{1920, 28, 1440, 872};
  const ScreenRect negative{-1280, -1024, 1280, 1024};
  const ScreenRect menuOnSecond{3200, 400, kMenuW, kMenuH};  // right edge of the second: 3360
  checkCases({
      {"second monitor, room", {2400, 300, kMenuW, kMenuH}, second, std::nullopt, S::Right, {{2400, 300}, S::Right}},
      {"second monitor, under its top panel",
       {2400, 10, kMenuW, kMenuH},
       second,
       std::nullopt,
       S::Right,
       {{2400, 28}, S::Right}},
      {"second monitor, past its right edge",
       {3300, 700, kMenuW, kMenuH},
       second,
       std::nullopt,
       S::Right,
       {{3179, 636}, S::Right}},
      {"second monitor, second level flips",
       beside(menuOnSecond, 0),
       second,
       menuOnSecond,
       S::Right,
       {{3000, 400}, S::Left}},
      // Left of the second monitor lies the first, but a level stays on the screen it opens on.
      {"second monitor, left edge",
       {1800, 300, kMenuW, kMenuH},
       second,
       std::nullopt,
       S::Right,
       {{1920, 300}, S::Right}},
      {"negative coordinates, room",
       {-900, -800, kMenuW, kMenuH},
       negative,
       std::nullopt,
       S::Right,
       {{-900, -800}, S::Right}},
      {"negative coordinates, past the right and bottom",
       {-100, -100, kMenuW, kMenuH},
       negative,
       std::nullopt,
       S::Right,
       {{-181, -264}, S::Right}},
      {"negative coordinates, second level flips",
       beside(ScreenRect{-181, -600, kMenuW, kMenuH}, 24),
       negative,
       ScreenRect{-181, -600, kMenuW, kMenuH},
       S::Right,
       {{-381, -576}, S::Left}},
      {"negative coordinates, past the top-left",
       {-1400, -1100, kMenuW, kMenuH},
       negative,
       std::nullopt,
       S::Right,
       {{-1280, -1024}, S::Right}},
  });
}

TEST(PopupPlacement, ExtremeCoordinatesDoNotWrap) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const PopupPlacement got = placePopupLevel({kMax - 10, kMax - 10, kMenuW, kMenuH}, kScreen);
  EXPECT_EQ(got.topLeft, (ScreenPoint{1099, 506}));
  const PopupPlacement negativeSize = placePopupLevel({100, 100, -5, -5}, kScreen);
  EXPECT_EQ(negativeSize.topLeft, (ScreenPoint{100, 100}));
}

// The simulated mouse's panel (364 x 479) beside the window (860 x 600), 16 pixels apart.
TEST(SidePanelPlacement, BesideTheWindowOnTheScreenAndThePairCentredWhereOnlyThatFits) {
  constexpr int kPanelW = 364, kPanelH = 479, kGap = 16;
  const ScreenRect wide{0, 0, 1920, 1050};
  const ScreenRect narrow{0, 0, 1280, 800};
  const struct {
    const char* name;
    ScreenRect window;
    ScreenRect available;
    bool windowMayMove;
    SidePanelPlacement expected;
  } cases[] = {
      {"room on the right", {100, 60, 860, 600}, wide, true, {{100, 60}, {976, 60}}},
      {"room only on the left", {1000, 60, 860, 600}, wide, true, {{1000, 60}, {620, 60}}},
      {"neither side, but the pair fits: centred", {200, 60, 860, 600}, narrow, true, {{20, 60}, {896, 60}}},
      {"neither side, the window hidden: kept on screen", {200, 60, 860, 600}, narrow, false, {{200, 60}, {916, 60}}},
      {"a screen narrower than the pair", {100, 60, 860, 600}, {0, 0, 1024, 768}, true, {{100, 60}, {660, 60}}},
      {"past the bottom: moved up", {100, 700, 860, 600}, wide, true, {{100, 700}, {976, 571}}},
      {"a second monitor", {2020, 60, 860, 600}, {1920, 0, 1920, 1050}, true, {{2020, 60}, {2896, 60}}},
      {"no screen known", {100, 60, 860, 600}, {}, true, {{100, 60}, {976, 60}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placeSidePanel(c.window, kPanelW, kPanelH, c.available, kGap, c.windowMayMove), c.expected);
  }
}

}  // namespace
}  // namespace tarvosk
