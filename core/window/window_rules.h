#pragma once
// Small rules of the main window: the size of its fonts, whether it starts minimised, and how
// a show request brings it back.

#include <string_view>

namespace tarvosk {

// The base font size in tenths of a point for a screen of `logicalDpiX` logical pixels per
// inch: the ratio to 96, in single precision, of exactly 1.0, 1.25, 1.5, 1.75 or 2.0 gives
// 85, 63, 53, 43, 43; every other ratio gives 30.
int baseFontSizeTenths(double logicalDpiX);

// The large font is one point bigger than the base font.
int largeFontSizeTenths(int baseTenths);

// True when the text after the last '-' of the whole command line (its start when there is
// none) begins with exactly "HIDE"; case counts, and "-HIDEME" qualifies.
bool startsMinimised(std::string_view commandLine);

// How a show request (the tray, a second start) brings the window back.
enum class RestoreWay {
  ShowAndActivate,  // show, clear the minimised state, raise and activate
  MapAgain,         // unmap the window first, then as above: it maps anew, not minimised
};
// An X11 window manager un-minimises a window when asked. A Wayland client cannot (xdg-shell
// has a request to minimise and none to restore, and the client is not even told when the
// user restores it), so there a window the program minimised itself (hiding without a tray
// host) is mapped anew. A window that was merely hidden, or never minimised, needs no new map.
RestoreWay restoreWay(bool wayland, bool minimisedWithoutTray);

}  // namespace tarvosk
