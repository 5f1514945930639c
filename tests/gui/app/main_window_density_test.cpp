// The window at the scale of the screen it runs on. The process's scale is the one it was
// started with (QT_SCALE_FACTOR; ctest runs these once more at 2): the window keeps its layout
// size, shows the artwork drawn for that scale (the @2x images above 1, or the plain ones
// enlarged for a skin without them), and the pointer works in layout pixels.

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "image_share.h"
#include "skin/skin_images.h"
#include "window_fixture.h"

namespace tarvosk {
namespace {

using test::sameShare;
using test::WindowFixture;

double startedScale() {
  return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
}

QRect deviceRect(const LayoutItem& item, int scale) {
  return QRect(item.x * scale, item.y * scale, item.width * scale, item.height * scale);
}

// The artwork `stem` as the window should show it on a screen of `scale`, in device pixels:
// the @2x file when `use2x`, otherwise the plain file with each pixel repeated.
QImage expectedArtwork(const WindowFixture& f, const std::string& stem, int scale, bool use2x) {
  if (scale > 1 && use2x) return loadSkinImage(QString::fromStdString((f.skins() / (stem + "@2x.jpg")).string()));
  const QImage plain = loadSkinImage(QString::fromStdString((f.skins() / (stem + ".jpg")).string()));
  return plain.scaled(plain.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void removeDoubleImages(const std::filesystem::path& skins) {
  for (const auto& entry : std::filesystem::directory_iterator(skins)) {
    if (entry.path().filename().string().find("@2x") != std::string::npos) std::filesystem::remove(entry.path());
  }
}

struct DensityCase {
  const char* name;
  bool with2x;  // the skin has its @2x images
};

class MainWindowDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(MainWindowDensity, TheWindowShowsTheArtworkOfItsScale) {
  const bool with2x = GetParam().with2x;
  WindowFixture f([with2x](const std::filesystem::path& skins) {
    if (!with2x) removeDoubleImages(skins);
  });
  ASSERT_TRUE(f.initialised());
  const int scale = static_cast<int>(startedScale());
  ASSERT_EQ(f.window().devicePixelRatio(), scale) << "the process runs at the scale it was started with";
  EXPECT_EQ(f.window().size(), QSize(860, 600));
  EXPECT_EQ(f.window().frame().size(), QSize(860, 600) * scale);

  f.showPage(1);
  ASSERT_EQ(f.window().page(), 1);
  const QPoint at = f.centre(LayoutTable::Advanced, 62);  // level 3's selector, not the active one
  f.hover(at);
  EXPECT_EQ(f.window().hover().advanced, 62);
  const QImage shown = f.window().grab().toImage();
  ASSERT_EQ(shown.size(), QSize(860, 600) * scale);
  const QRect selector = deviceRect(f.item(LayoutTable::Advanced, 62), scale);
  // Captions sit on top of the artwork; most of the item is bare plate.
  EXPECT_GT(sameShare(shown, expectedArtwork(f, "advanced_over", scale, with2x), selector), 0.8);
  if (scale > 1 && with2x) {
    // Not the plain artwork enlarged: the plate's gradients come close, its edges, glow and
    // compression noise do not (about 0.97 of the item matches the 2x artwork, 0.65 the
    // enlarged one).
    EXPECT_LT(sameShare(shown, expectedArtwork(f, "advanced_over", scale, false), selector), 0.75);
  }

  QTest::mousePress(&f.window(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_GT(sameShare(f.window().grab().toImage(), expectedArtwork(f, "advanced_down", scale, with2x), selector), 0.8);
  QTest::mouseRelease(&f.window(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(f.record().dpiLevel, 2) << "the click landed on level 3's selector";
}

TEST_P(MainWindowDensity, ThePointerHitsItemsAtTheirLayoutEdges) {
  const bool with2x = GetParam().with2x;
  WindowFixture f([with2x](const std::filesystem::path& skins) {
    if (!with2x) removeDoubleImages(skins);
  });
  ASSERT_TRUE(f.initialised());
  f.showPage(1);
  // The first and last layout pixel of an item are on it, the next one is not: nothing scales
  // the pointer's position on the way to the hit test.
  const LayoutItem& item = f.item(LayoutTable::Advanced, 62);
  const struct {
    QPoint at;
    int hovered;
  } cases[] = {{{item.x, item.y}, 62},
               {{item.x + item.width - 1, item.y + item.height - 1}, 62},
               {{item.x + item.width, item.y + item.height / 2}, kNoItem},
               {{item.x + item.width / 2, item.y + item.height}, kNoItem}};
  for (const auto& c : cases) {
    f.hover(c.at);
    EXPECT_EQ(f.window().hover().advanced == 62, c.hovered == 62) << c.at.x() << "," << c.at.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, MainWindowDensity,
                         ::testing::Values(DensityCase{"With2x", true}, DensityCase{"PlainOnly", false}),
                         [](const ::testing::TestParamInfo<DensityCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarvosk
