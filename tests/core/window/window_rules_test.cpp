/*
 * Table tests for the window rules: the base font size chosen from a screen density, the large
 * size derived from it, the minimised-start check on the command line, and how a hidden window is
 * brought back.
 */
#include <gtest/gtest.h>

#include "window/window_rules.h"

namespace tarvosk {
namespace {

TEST(BaseFontSize, MatchesOnlyTheCommonScalings) {
  struct Case {
    const char* name;
    double dpi;
    int tenths;
  };
  // Only the five listed densities get their own sizes; any other value falls back to 30,
  // including zero and a value just off 96.
  const Case cases[] = {
      {"96 ppi", 96, 85},   {"120 ppi", 120, 63},
      {"144 ppi", 144, 53}, {"168 ppi", 168, 43},
      {"192 ppi", 192, 43}, {"110 ppi matches nothing", 110, 30},
      {"72 ppi", 72, 30},   {"288 ppi", 288, 30},
      {"zero", 0, 30},      {"fractional 96.5", 96.5, 30},
  };
  for (const Case& c : cases) EXPECT_EQ(baseFontSizeTenths(c.dpi), c.tenths) << c.name;
}

TEST(BaseFontSize, TheLargeFontIsOnePointBigger) {
  // The large size is ten tenths above the base: 63 gives 73, and 85 gives 95.
  EXPECT_EQ(largeFontSizeTenths(baseFontSizeTenths(120)), 73);
  EXPECT_EQ(largeFontSizeTenths(baseFontSizeTenths(96)), 95);
}

TEST(StartsMinimised, LooksAtTheTextAfterTheLastDashOnly) {
  struct Case {
    const char* name;
    const char* commandLine;
    bool minimised;
  };
  // The check is case sensitive and compares only the four characters after the last dash. So
  // "HIDEME" matches, but any later dash hides an earlier -HIDE, even one inside a file name or a
  // lone trailing one. With no dash at all, the text is compared from its start.
  const Case cases[] = {
      {"ends with -HIDE", "/usr/bin/tarvosk -HIDE", true},
      {"lower case", "/usr/bin/tarvosk -hide", false},
      {"only four characters compared", "tarvosk -HIDEME", true},
      {"a later argument with a dash", "tarvosk -HIDE --verbose", false},
      {"a later dash inside an argument", "tarvosk -HIDE my-file", false},
      {"double dash", "tarvosk --HIDE", true},
      {"dash in the program path before it", "/opt/my-apps/tarvosk -HIDE", true},
      {"no dash, starts with HIDE", "HIDE", true},
      {"no dash at all", "tarvosk HIDE", false},
      {"dash in the path only", "/opt/my-apps/tarvosk", false},
      {"space after the dash", "tarvosk - HIDE", false},
      {"empty", "", false},
      {"a trailing dash", "tarvosk -HIDE -", false},
  };
  for (const Case& c : cases) EXPECT_EQ(startsMinimised(c.commandLine), c.minimised) << c.name;
}

TEST(RestoreWay, OnlyAWindowMinimisedByTheProgramUnderWaylandIsMappedAnew) {
  struct Case {
    bool wayland;
    bool minimisedWithoutTray;
    RestoreWay way;
  };
  // MapAgain is chosen only when both flags are true.
  const Case cases[] = {
      {false, false, RestoreWay::ShowAndActivate},
      {false, true, RestoreWay::ShowAndActivate},  // the X11 window manager restores it
      {true, false, RestoreWay::ShowAndActivate},  // shown, or hidden to the tray
      {true, true, RestoreWay::MapAgain},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restoreWay(c.wayland, c.minimisedWithoutTray), c.way)
        << "wayland " << c.wayland << ", minimised without tray " << c.minimisedWithoutTray;
  }
}

}  // namespace
}  // namespace tarvosk
