#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "popup_fixture.h"
#include "widgets/mac_sel_menu_dlg.h"
#include "widgets/menu_dlg.h"
#include "widgets/sub_menu_dlg.h"
#include "window/popup_menu.h"

namespace tarvosk {
namespace {

using test::PopupHarness;

constexpr int kMenuWidth = 181;
constexpr int kSubWidth = 200;

// The area the levels must stay in: the offscreen platform's only screen.
QRect availableArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Clicks `row` of `level` where a user sees it: the row's centre taken to the screen and back,
// after checking the level is the window found at that screen point. A level left where the
// screen cannot show it, or two levels stacked, would fail here.
void clickRowOnScreen(SkinnedMenuWindow* level, int row) {
  ASSERT_NE(level, nullptr);
  const QPoint onScreen = level->frameGeometry().topLeft() + level->rowCentre(row);
  ASSERT_TRUE(availableArea().contains(onScreen)) << onScreen.x() << "," << onScreen.y();
  EXPECT_EQ(QApplication::widgetAt(onScreen), level);
  const QPoint local = level->mapFromGlobal(onScreen);
  EXPECT_EQ(local, level->rowCentre(row));
  test::movePointer(level, local);
  EXPECT_EQ(level->hoveredRow(), row);
  QTest::mouseClick(level, Qt::LeftButton, Qt::NoModifier, local);
}

void expectOnScreen(const QWidget* level, const char* name) {
  ASSERT_NE(level, nullptr) << name;
  const QRect frame = level->frameGeometry();
  const QRect area = availableArea();
  EXPECT_TRUE(area.contains(frame)) << name << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                    << frame.height() << " outside " << area.x() << "," << area.y() << " "
                                    << area.width() << "x" << area.height();
}

// The main window pushed into the bottom-right corner: its top-left corner `inset` pixels from
// the corner of the available area, with the function menu asked for at the window's corner.
struct CornerHarness : PopupHarness {
  explicit CornerHarness(QPoint inset) : PopupHarness(kLanguageEnglish) {
    const QRect area = availableArea();
    windowTopLeft = QPoint(area.x() + area.width(), area.y() + area.height()) - inset;
    // Out of the way of the levels, so the level found at a screen point is the level itself.
    mainWindow.setGeometry(area.x(), area.y(), 40, 40);
  }
  bool openFunctions(int button) {
    return controller->open({PopupKind::ButtonFunctions, 0, 0, kMenuWidth}, windowTopLeft, button);
  }
  QPoint windowTopLeft;
};

TEST(PopupScreenEdge, TheTestScreenIsKnown) {
  ASSERT_EQ(QGuiApplication::screens().size(), 1);
  const QRect area = availableArea();
  ASSERT_FALSE(area.isEmpty());
  EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(area));
  EXPECT_EQ(QGuiApplication::screenAt(area.center()), QGuiApplication::primaryScreen());
  // The chain below needs room for the first level and one lower level side by side.
  ASSERT_GE(area.width(), kMenuWidth + kSubWidth);
  ASSERT_GE(area.height(), 11 * 24);
}

TEST(PopupScreenEdge, EveryLevelStaysOnTheScreenNearTheBottomRightCorner) {
  CornerHarness h(QPoint(60, 40));
  ASSERT_TRUE(h.openFunctions(2));
  CMenuDlg* menu = h.controller->menu();
  expectOnScreen(menu, "first level");
  // Moved up and left only as far as the screen's edges demand.
  const QRect area = availableArea();
  EXPECT_EQ(menu->frameGeometry().right(), area.right());
  EXPECT_EQ(menu->frameGeometry().bottom(), area.bottom());

  test::movePointer(menu, menu->rowCentre(9));
  CSubMenuDlg* groups = h.controller->subMenu();
  expectOnScreen(groups, "groups");
  // No room on the right: the groups open on the first level's left, level with it or higher.
  EXPECT_EQ(groups->frameGeometry().right() + 1, menu->frameGeometry().left());
  EXPECT_LE(groups->y(), menu->y() + 7 * 24);

  test::movePointer(groups, groups->rowCentre(2));
  MacSelMenuDlg* macros = h.controller->macroMenu();
  expectOnScreen(macros, "macros of group 2");
  ASSERT_EQ(macros->groupIndex(), 1);
  if (area.width() >= kMenuWidth + 2 * kSubWidth) {
    // The third level follows the second to the left instead of covering the first.
    EXPECT_EQ(macros->frameGeometry().right() + 1, groups->frameGeometry().left());
  }

  // The moved levels still act on the row under the pointer: macro 1 of group 2.
  clickRowOnScreen(macros, 1);
  EXPECT_FALSE(h.controller->isOpen());
  EXPECT_EQ(h.record.buttonFunction[0][2], 2 * 256 + 0);
}

TEST(PopupScreenEdge, MovedLevelsActOnTheirOwnRows) {
  struct Case {
    const char* name;
    QPoint inset;  // of the window's corner from the screen's bottom-right corner
    int firstRow;  // the first-level row whose second level is clicked, 0 for the first level
    int row;       // the row clicked
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"first level, bottom-right", {30, 30}, 0, 3},
      {"first level, bottom edge only", {400, 10}, 0, 6},
      // Asked for off every screen: the main window's screen takes it.
      {"window dragged past the corner", {-60, -30}, 0, 4},
      {"second level flipped left", {100, 300}, 8, 3},
      {"second level flipped and moved up", {120, 20}, 7, 5},
      {"second level in the corner", {1, 1}, 10, 1},
      {"profiles in the corner", {1, 1}, 11, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CornerHarness h(c.inset);
    h.record.buttonFunction[0] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(h.openFunctions(1));
    CMenuDlg* menu = h.controller->menu();
    expectOnScreen(menu, "first level");
    SkinnedMenuWindow* level = menu;
    const int groups = static_cast<int>(h.library.groupNames.size());
    PopupAction expected = firstLevelRelease(PopupKind::ButtonFunctions, c.row, groups);
    if (c.firstRow != 0) {
      test::movePointer(menu, menu->rowCentre(c.firstRow));
      level = h.controller->subMenu();
      expectOnScreen(level, "second level");
      ASSERT_NE(level, nullptr);
      EXPECT_LT(level->x(), menu->x());  // every inset above leaves no room on the right
      expected = subMenuRelease(c.firstRow, c.row, groups);
    }
    ASSERT_EQ(expected.type, PopupAction::Type::AssignFunction);
    ASSERT_NE(expected.value, 2);  // so the assignment below is seen
    clickRowOnScreen(level, c.row);
    EXPECT_FALSE(h.controller->isOpen());
    EXPECT_EQ(h.record.buttonFunction[0][1], expected.value);
  }
}

}  // namespace
}  // namespace tarvosk
