// The page painter against the generated skin: copied looks, bars, fills and captions land on
// the composition pixel for pixel, on a 2x screen from the @2x artwork (or, for a skin without
// it, from the plain artwork enlarged), and the image cache follows files that change on disk.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <chrono>
#include <filesystem>
#include <type_traits>
#include <variant>

#include "platform/paths.h"
#include "settings/language.h"
#include "skin/page_painter.h"
#include "skin/skin_images.h"
#include "test_support.h"

namespace tarvosk {
namespace {

const QString kSkins = QStringLiteral(TARVOSK_RUNTIME_SKINS_DIR);

SkinLayout shippedLayout(bool withCaptions) {
  const Paths paths = portablePaths(TARVOSK_RUNTIME_DIR, TARVOSK_RUNTIME_SKINS_DIR);
  test::RecordingPrompter prompter;
  SkinLayout layout;
  EXPECT_EQ(loadAllLayouts(paths, kLanguageEnglish, prompter, layout), LayoutLoadResult::Loaded);
  if (!withCaptions) {
    for (LayoutItem& it : layout.main) it.caption.clear();
    for (LayoutItem& it : layout.advanced) it.caption.clear();
    for (LayoutItem& it : layout.macro) it.caption.clear();
    for (LayoutItem& it : layout.led) it.caption.clear();
    layout.functionNames.fill({});
  }
  return layout;
}

QImage skinImage(const std::string& name) { return loadSkinImage(kSkins + "/" + QString::fromStdString(name)); }

// The page as the window composes it on a screen of `ratio` device pixels per layout pixel.
QImage compose(const PaintPlan& plan, SkinImageCache& cache, int ratio = 1, const QString& skins = kSkins) {
  QImage composition(QSize(860, 600) * ratio, QImage::Format_RGB32);
  composition.setDevicePixelRatio(ratio);
  composition.fill(Qt::black);
  QPainter painter(&composition);
  paintPage(painter, plan, cache, skins, InterfaceFonts(85));
  painter.end();
  return composition;
}

QRect rectOf(const LayoutItem& item) { return QRect(item.x, item.y, item.width, item.height); }

// Number of pixels of `rect` where the two images differ.
int differingPixels(const QImage& a, const QImage& b, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

TEST(PagePainter, HoveredAndHeldItemsShowTheirOverAndDownArtwork) {
  const SkinLayout layout = shippedLayout(false);
  SkinImageCache cache;

  SettingsRecord main;
  main.currentPage = 0;
  PaintInput hovered(main, layout);
  hovered.hover = {14, kNoItem, kNoItem, kNoItem};
  const QImage mainPage = compose(buildPaintPlan(hovered), cache);
  const QRect importItem = rectOf(layout.main[14]);
  ASSERT_FALSE(importItem.isEmpty());
  EXPECT_EQ(differingPixels(mainPage, skinImage("main_over.jpg"), importItem), 0);
  EXPECT_GT(differingPixels(mainPage, skinImage("main_normal.jpg"), importItem), 0);

  SettingsRecord advanced;
  advanced.currentPage = 1;
  advanced.dpiEnabled = {1, 1, 1, 1};
  advanced.dpiLevel = 2;
  PaintInput held(advanced, layout);
  held.hover = {kNoItem, kNoItem, 60, kNoItem};
  held.buttonHeld = true;
  const QImage advancedPage = compose(buildPaintPlan(held), cache);
  const QRect levelItem = rectOf(layout.advanced[60]);
  ASSERT_FALSE(levelItem.isEmpty());
  EXPECT_EQ(differingPixels(advancedPage, skinImage("advanced_down.jpg"), levelItem), 0);
  EXPECT_GT(differingPixels(advancedPage, skinImage("advanced_over.jpg"), levelItem), 0);
}

TEST(PagePainter, ABarShowsTheDownLookUpToItsFraction) {
  const SkinLayout layout = shippedLayout(false);
  SkinImageCache cache;
  SettingsRecord s;
  s.currentPage = 1;
  s.pointerSpeed = 5;
  PaintInput input(s, layout);
  input.hover = {kNoItem, kNoItem, kNoItem, kNoItem};
  const QImage page = compose(buildPaintPlan(input), cache);
  const QRect bar = rectOf(layout.advanced[1]);
  ASSERT_GT(bar.width(), 1);
  const int filled = bar.width() * 5 / 10;
  const QRect left(bar.left(), bar.top(), filled, bar.height());
  const QRect right(bar.left() + filled, bar.top(), bar.width() - filled, bar.height());
  EXPECT_EQ(differingPixels(page, skinImage("advanced_down.jpg"), left), 0);
  EXPECT_EQ(differingPixels(page, skinImage("advanced_normal.jpg"), right), 0);
  EXPECT_GT(differingPixels(page, skinImage("advanced_normal.jpg"), left), 0);
}

TEST(PagePainter, UserColoursFillTheirSwatches) {
  const SkinLayout layout = shippedLayout(false);
  SkinImageCache cache;
  SettingsRecord s;
  s.currentPage = 3;
  s.ledType = 3;
  s.ledUserColorEnable = 1;
  s.cycleColorEnable = {0, 1, 0, 0, 0, 0, 0};
  s.ledUserColorRgb = {0, 0x2040F0, 0, 0};
  PaintInput input(s, layout);
  input.hover = {kNoItem, kNoItem, kNoItem, kNoItem};
  const QImage page = compose(buildPaintPlan(input), cache);
  const QRect swatch = rectOf(layout.led[1]);
  ASSERT_FALSE(swatch.isEmpty());
  QImage solid(page.size(), QImage::Format_RGB32);
  solid.fill(QColor(0xF0, 0x40, 0x20));
  EXPECT_EQ(differingPixels(page, solid, swatch), 0);
}

TEST(PagePainter, AReplacedCaptionIsDrawnOnItsItem) {
  const SkinLayout layout = shippedLayout(true);
  SkinImageCache cache;
  SettingsRecord s;
  s.currentPage = 1;
  s.fireTime = 50;
  PaintInput input(s, layout);
  input.hover = {kNoItem, kNoItem, kNoItem, kNoItem};
  const PaintPlan plan = buildPaintPlan(input);
  const QImage page = compose(plan, cache);
  const QRect value = rectOf(layout.advanced[32]);
  ASSERT_FALSE(value.isEmpty());
  const int inked = differingPixels(page, skinImage("advanced_normal.jpg"), value);
  EXPECT_GT(inked, 10);
  // Without its caption the item keeps the bare artwork.
  SkinLayout silent = shippedLayout(false);
  silent.advanced[32] = LayoutItem{};
  const QImage bare = compose(buildPaintPlan(PaintInput(s, silent)), cache);
  EXPECT_EQ(differingPixels(bare, skinImage("advanced_normal.jpg"), value), 0);
}

TEST(PagePainter, MissingImagesCopyNothing) {
  const SkinLayout layout = shippedLayout(true);
  SettingsRecord s;
  s.currentPage = 3;
  SkinImageCache cache;
  QImage composition(200, 100, QImage::Format_RGB32);
  composition.fill(Qt::black);
  QPainter painter(&composition);
  test::ScratchDir empty;
  paintPage(painter, buildPaintPlan(PaintInput(s, layout)), cache, QString::fromStdString(empty.path().string()),
            InterfaceFonts(85));
  painter.end();
  EXPECT_EQ(composition.pixel(5, 5), qRgb(0, 0, 0));
}

// A layout rectangle in the device pixels of a 2x composition.
QRect devicePixels(const QRect& layout) { return QRect(layout.topLeft() * 2, layout.size() * 2); }

// Device pixels of `rect` that differ from their neighbour in the same 2x2 block (the right one,
// the lower one). An image enlarged from layout pixels has none: every block is one colour.
int detailInsideBlocks(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top() & ~1; y + 1 <= rect.bottom(); y += 2) {
    for (int x = rect.left() & ~1; x + 1 <= rect.right(); x += 2) {
      const QRgb corner = image.pixel(x, y);
      count += (image.pixel(x + 1, y) != corner ? 1 : 0) + (image.pixel(x, y + 1) != corner ? 1 : 0);
    }
  }
  return count;
}

TEST(PagePainterDense, A2xPageIsCopiedFromThe2xArtworkPixelForPixel) {
  const SkinLayout layout = shippedLayout(false);
  SkinImageCache cache;
  SettingsRecord s;
  s.currentPage = 1;
  s.pointerSpeed = 5;
  s.dpiEnabled = {1, 1, 1, 1};
  s.dpiLevel = 2;
  PaintInput input(s, layout);
  input.hover = {kNoItem, kNoItem, 60, kNoItem};
  const QImage page = compose(buildPaintPlan(input), cache, 2);
  ASSERT_EQ(page.size(), QSize(1720, 1200));

  const QImage over2x = skinImage("advanced_over@2x.jpg");
  const QImage normal2x = skinImage("advanced_normal@2x.jpg");
  const QImage down2x = skinImage("advanced_down@2x.jpg");
  ASSERT_EQ(over2x.size(), QSize(1720, 1200));
  // The hovered level selector: the 2x over look, not the plain one enlarged.
  const QRect hovered = devicePixels(rectOf(layout.advanced[60]));
  EXPECT_EQ(differingPixels(page, over2x, hovered), 0);
  EXPECT_GT(detailInsideBlocks(page, hovered), hovered.width());
  // The pointer speed bar, half full: the boundary falls on the same layout pixel as at 1x.
  const QRect bar = rectOf(layout.advanced[1]);
  const int filled = bar.width() * 5 / 10;
  EXPECT_EQ(differingPixels(page, down2x, devicePixels(QRect(bar.left(), bar.top(), filled, bar.height()))), 0);
  EXPECT_EQ(differingPixels(page, normal2x,
                            devicePixels(QRect(bar.left() + filled, bar.top(), bar.width() - filled, bar.height()))),
            0);
  // Everything the plan leaves alone is the 2x normal look, logo and edge light included.
  const PaintPlan plan = buildPaintPlan(input);
  QRegion untouched(0, 0, 860, 600);
  for (const PaintOp& op : plan.ops) {
    std::visit(
        [&](const auto& o) {
          if constexpr (std::is_same_v<std::decay_t<decltype(o)>, CaptionOp>) {
            untouched -= QRect(o.anchor.x, o.anchor.y, o.anchor.width, o.anchor.height);
          } else {
            untouched -= QRect(o.rect.x, o.rect.y, o.rect.width, o.rect.height);
          }
        },
        op);
  }
  int wrong = 0, detail = 0, area = 0;
  for (const QRect& r : untouched) {
    area += r.width() * r.height();
    wrong += differingPixels(page, normal2x, devicePixels(r));
    detail += detailInsideBlocks(page, devicePixels(r));
  }
  ASSERT_GT(area, 860 * 600 / 2);
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(detail, 10000);
}

TEST(PagePainterDense, EdgesAreSharpAt2xWhereTheEnlarged1xRepeatsPixels) {
  // The window's rounded top-left corner carries an antialiased edge light. Drawn at 2x, its
  // transitions fall between device pixels of one layout pixel; the plain image enlarged
  // repeats every layout pixel as a 2x2 block.
  const SkinLayout layout = shippedLayout(false);
  SkinImageCache cache;
  SettingsRecord s;
  s.currentPage = 0;
  PaintInput input(s, layout);
  input.hover = {kNoItem, kNoItem, kNoItem, kNoItem};
  const QImage sharp = compose(buildPaintPlan(input), cache, 2);
  // The same page enlarged from the plain images.
  test::ScratchDir plainOnly;
  for (const auto& entry : std::filesystem::directory_iterator(TARVOSK_RUNTIME_SKINS_DIR)) {
    if (entry.is_regular_file() && entry.path().filename().string().find("@2x") == std::string::npos) {
      std::filesystem::copy_file(entry.path(), plainOnly / entry.path().filename().string());
    }
  }
  SkinImageCache plainCache;
  const QImage enlarged =
      compose(buildPaintPlan(input), plainCache, 2, QString::fromStdString(plainOnly.path().string()));
  const QRect corner = devicePixels(QRect(0, 0, 30, 30));
  EXPECT_GT(detailInsideBlocks(sharp, corner), 40);
  EXPECT_EQ(detailInsideBlocks(enlarged, corner), 0);
  // Down one device column through the top edge light and the header: the 2x artwork changes
  // between the two device rows of a layout row (the light's 1.5-pixel pen covers half of the
  // first device row and all of the next), the enlarged 1x never does.
  int sharpSteps = 0, enlargedSteps = 0;
  for (int y = 0; y < 2 * 60; y += 2) {
    sharpSteps += sharp.pixel(2 * 430, y) != sharp.pixel(2 * 430, y + 1) ? 1 : 0;
    enlargedSteps += enlarged.pixel(2 * 430, y) != enlarged.pixel(2 * 430, y + 1) ? 1 : 0;
  }
  EXPECT_NE(sharp.pixel(860, 0), sharp.pixel(860, 1));
  EXPECT_GT(sharpSteps, 1);
  EXPECT_EQ(enlargedSteps, 0);
}

TEST(PagePainterDense, ASkinWithout2xImagesPaintsItsPlainImagesEnlarged) {
  // A hand-made skin: the plain images only. At 2x the page is the 1x page with every layout
  // pixel a 2x2 block; nothing is missing and nothing is shifted.
  test::ScratchDir plainOnly;
  for (const char* name : {"main_normal.jpg", "main_over.jpg", "main_down.jpg"}) {
    std::filesystem::copy_file(std::filesystem::path(TARVOSK_RUNTIME_SKINS_DIR) / name, plainOnly / name);
  }
  const QString folder = QString::fromStdString(plainOnly.path().string());
  const SkinLayout layout = shippedLayout(false);
  SettingsRecord s;
  s.currentPage = 0;
  PaintInput input(s, layout);
  input.hover = {14, kNoItem, kNoItem, kNoItem};
  SkinImageCache cache;
  const QImage page = compose(buildPaintPlan(input), cache, 2, folder);
  const QImage reference = compose(buildPaintPlan(input), cache, 1, folder);
  ASSERT_GT(differingPixels(reference, skinImage("main_normal.jpg"), rectOf(layout.main[14])), 0)
      << "the hovered item shows its over look";
  int wrong = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 860; ++x) {
      for (int d = 0; d < 4; ++d) wrong += page.pixel(2 * x + d % 2, 2 * y + d / 2) != reference.pixel(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

QImage solidImage(int w, int h, QColor color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

TEST(SkinImageCache, DecodesOnceAndAgainWhenTheFileChanges) {
  test::ScratchDir dir;
  const std::filesystem::path file = dir / "look.png";
  const QString path = QString::fromStdString(file.string());
  SkinImageCache cache;

  EXPECT_TRUE(cache.image(path).isNull());  // not there yet
  ASSERT_TRUE(solidImage(10, 10, Qt::red).save(path, "PNG"));
  const QImage first = cache.image(path);
  ASSERT_EQ(first.size(), QSize(10, 10));
  EXPECT_EQ(first.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(cache.image(path).cacheKey(), first.cacheKey());  // unchanged file: not decoded again

  // Same size, other pixels: only the modification time tells.
  const auto stamp = std::filesystem::last_write_time(file);
  ASSERT_TRUE(solidImage(10, 10, Qt::green).save(path, "PNG"));
  std::filesystem::last_write_time(file, stamp + std::chrono::seconds(2));
  EXPECT_EQ(cache.image(path).pixel(0, 0), qRgb(0, 255, 0));

  ASSERT_TRUE(solidImage(20, 10, Qt::blue).save(path, "PNG"));
  EXPECT_EQ(cache.image(path).size(), QSize(20, 10));

  std::filesystem::remove(file);
  EXPECT_TRUE(cache.image(path).isNull());
  EXPECT_EQ(cache.size(), 1);
}

TEST(SkinImageCache, DenseScreensTakeThe2xFileWhileItFitsThePlainOne) {
  test::ScratchDir dir;
  const std::filesystem::path plainFile = dir / "look.png";
  const std::filesystem::path doubleFile = dir / "look@2x.png";
  const QString plain = QString::fromStdString(plainFile.string());
  const QString doubled = QString::fromStdString(doubleFile.string());
  SkinImageCache cache;
  // Each change below gets a later modification time, as a save by hand would.
  auto clock = std::filesystem::file_time_type::clock::now();
  const auto save = [&](const QImage& image, const std::filesystem::path& file) {
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
    clock += std::chrono::seconds(2);
    std::filesystem::last_write_time(file, clock);
  };
  struct Expect {
    QRgb colour;
    qreal ratio;
    QSize layoutSize;
  };
  const auto check = [&](const char* step, qreal screen, Expect e) {
    SCOPED_TRACE(step);
    const QImage image = cache.image(plain, screen);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), e.colour);
    EXPECT_EQ(image.devicePixelRatio(), e.ratio);
    EXPECT_EQ(layoutRectOf(image), QRect(QPoint(0, 0), e.layoutSize));
  };

  save(solidImage(10, 10, Qt::red), plainFile);
  check("no 2x file", 2.0, {qRgb(255, 0, 0), 1.0, {10, 10}});
  save(solidImage(20, 20, Qt::green), doubleFile);
  check("2x file appears", 2.0, {qRgb(0, 255, 0), 2.0, {10, 10}});
  check("a 1.5 screen takes it too", 1.5, {qRgb(0, 255, 0), 2.0, {10, 10}});
  check("a 1x screen keeps the plain file", 1.0, {qRgb(255, 0, 0), 1.0, {10, 10}});
  const qint64 key = cache.image(plain, 2.0).cacheKey();
  EXPECT_EQ(cache.image(plain, 2.0).cacheKey(), key);  // unchanged: not decoded again
  save(solidImage(20, 20, Qt::yellow), doubleFile);
  check("2x file edited", 2.0, {qRgb(255, 255, 0), 2.0, {10, 10}});
  save(solidImage(10, 10, Qt::blue), doubleFile);
  check("2x file not twice the size", 2.0, {qRgb(255, 0, 0), 1.0, {10, 10}});
  save(solidImage(30, 30, Qt::cyan), doubleFile);
  save(solidImage(15, 15, Qt::magenta), plainFile);
  check("plain file resized to fit it", 2.0, {qRgb(0, 255, 255), 2.0, {15, 15}});
  save(solidImage(12, 12, Qt::white), plainFile);
  check("plain file resized away from it", 2.0, {qRgb(255, 255, 255), 1.0, {12, 12}});
  std::filesystem::remove(plainFile);
  check("plain file gone", 2.0, {qRgb(0, 255, 255), 2.0, {15, 15}});
  std::filesystem::remove(doubleFile);
  EXPECT_TRUE(cache.image(plain, 2.0).isNull());
  EXPECT_TRUE(cache.image(plain, 1.0).isNull());
}

TEST(InterfaceFontsTest, LargeIsOnePointBigger) {
  const InterfaceFonts fonts(63);
  EXPECT_EQ(fonts.normal().family(), QStringLiteral("Arial"));
  EXPECT_DOUBLE_EQ(fonts.normal().pointSizeF(), 6.3);
  EXPECT_DOUBLE_EQ(fonts.large().pointSizeF(), 7.3);
  EXPECT_EQ(&fonts.font(CaptionFont::Large), &fonts.large());
}

}  // namespace
}  // namespace tarvosk
