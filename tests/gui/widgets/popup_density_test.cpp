// Popup menus and the warning window at the scale the process was started with (QT_SCALE_FACTOR;
// ctest runs these once more at 2): layout size, the artwork of that scale under the pointer,
// rows and choices hit in layout pixels.

#include <gtest/gtest.h>

#include <QTest>

#include "image_share.h"
#include "popup_fixture.h"
#include "skin/skin_images.h"
#include "widgets/menu_dlg.h"
#include "widgets/warning_dlg.h"
#include "window/popup_warning.h"

namespace tarvosk {
namespace {

using test::PopupHarness;
using test::sameShare;

// The scale the process was started with, read as a whole number; without QT_SCALE_FACTOR it is 1.
int startedScale() {
  return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toInt() : 1;
}

QImage artwork(const std::string& stem, int scale) {
  // Any scale above 1 takes the @2x file, the only dense copy the skin ships.
  const std::string name = scale > 1 ? stem + "@2x.jpg" : stem + ".jpg";
  return loadSkinImage(QString::fromStdString((test::kRuntimeSkins / name).string()));
}

// Turns layout pixels into device pixels: QRect(0, 24, 200, 24) at scale 2 becomes (0, 48, 400,
// 48).
QRect scaled(const QRect& r, int scale) { return QRect(r.topLeft() * scale, r.size() * scale); }

TEST(PopupDensity, AMenuShowsTheArtworkOfItsScaleAndHitsRowsInLayoutPixels) {
  const int scale = startedScale();
  PopupHarness h(kLanguageEnglish);
  ASSERT_TRUE(h.controller->open({PopupKind::LedModes, 30, 40, 200}, QPoint(100, 80), 0));
  CMenuDlg* menu = h.controller->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->devicePixelRatio(), scale) << "the process runs at the scale it was started with";
  // Five rows of 24 layout pixels, whatever the scale.
  EXPECT_EQ(menu->size(), QSize(200, 5 * 24));

  test::movePointer(menu, menu->rowCentre(2));
  EXPECT_EQ(menu->hoveredRow(), 2);
  // The last layout row of row 2 still belongs to it.
  test::movePointer(menu, QPoint(100, 2 * 24 - 1));
  EXPECT_EQ(menu->hoveredRow(), 2);
  test::movePointer(menu, QPoint(100, 2 * 24));
  EXPECT_EQ(menu->hoveredRow(), 3);
  // The pointer goes back to row 2 so the grab shows it in the over look.
  test::movePointer(menu, menu->rowCentre(2));

  const QImage shown = menu->grab().toImage();
  ASSERT_EQ(shown.size(), menu->size() * scale);
  // Row 2 (y 24) should show the over artwork; row 4 (y 72) has no pointer over it and should show
  // the normal look.
  const QRect hovered = scaled(QRect(0, 24, 200, 24), scale);
  const QRect resting = scaled(QRect(0, 72, 200, 24), scale);
  EXPECT_GT(sameShare(shown, artwork("menu_over", scale), hovered), 0.75);
  EXPECT_GT(sameShare(shown, artwork("menu_normal", scale), resting), 0.75);
}

TEST(PopupDensity, TheWarningShowsTheArtworkOfItsScale) {
  const int scale = startedScale();
  const SkinLayout layout = test::loadLayout(kLanguageEnglish);
  WarningDlg dlg(QString::fromStdString(test::kRuntimeSkins.string()), layout.warning, test::interfaceFont(),
                 kWarningFirstChoice);
  dlg.show();
  ASSERT_EQ(dlg.devicePixelRatio(), scale);
  // The window keeps its layout size at any scale; only the grabbed image grows.
  EXPECT_EQ(dlg.size(), QSize(360, 150));
  const QImage shown = dlg.grab().toImage();
  ASSERT_EQ(shown.size(), dlg.size() * scale);
  const LayoutItem& first = layout.warning[0];
  const LayoutItem& second = layout.warning[1];
  // With kWarningFirstChoice, item 0 shows the over artwork and item 1 the normal one.
  EXPECT_GT(sameShare(shown, artwork("warning_over", scale),
                      scaled(QRect(first.x, first.y, first.width, first.height), scale)),
            0.75);
  EXPECT_GT(sameShare(shown, artwork("warning_normal", scale),
                      scaled(QRect(second.x, second.y, second.width, second.height), scale)),
            0.75);
  // The item's last pixel inside (width − 1, height − 1) must still pick the second choice.
  test::movePointer(&dlg, QPoint(second.x + second.width - 1, second.y + second.height - 1));
  EXPECT_EQ(dlg.hoveredChoice(), kWarningSecondChoice);
}

}  // namespace
}  // namespace tarvosk
