// Checks of the skin the build generates: every item the window draws or hit-tests is there in
// both languages, inside the window, clear of its neighbours, consistent with the slider
// arithmetic; the images agree with each other and with the layout files.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "macro/factory_macros.h"
#include "platform/paths.h"
#include "settings/language.h"
#include "skin/image_scale.h"
#include "skin/skin_image_cache.h"
#include "skin/skin_images.h"
#include "skin/skin_layout.h"
#include "test_support.h"

namespace tarvosk {
namespace {

// Directory of the generated runtime skin, fixed at build time; every image and layout file below
// is read from here, and its parent serves as the portable root in SetUpTestSuite.
const std::filesystem::path kSkins = TARVOSK_RUNTIME_SKINS_DIR;

// Joins a bare file name onto the skins directory and hands it to Qt as a QString for the image
// and mask loaders.
QString skinFile(const std::string& name) { return QString::fromStdString((kSkins / name).string()); }

// Inclusive at both ends, so range(0, 16) yields 17 indices; it yields nothing when first is
// greater than last.
std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// Concatenates the parts in the given order and keeps duplicates, so index lists can mix ranges
// with single indices.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// One layout table, the accessor that views it inside a SkinLayout, and the indices the window
// relies on, so the same loops can walk every table in either language.
struct Table {
  const char* name;
  std::function<std::span<const LayoutItem>(const SkinLayout&)> items;
  std::vector<int> required;
};

// Built once on first call and shared by several tests; the indices are read without a bounds
// check, so each must lie inside its table.
const std::vector<Table>& tables() {
  static const std::vector<Table> kTables = {
      {"main", [](const SkinLayout& l) { return std::span<const LayoutItem>(l.main); },
       join({range(0, 16), range(19, 25)})},
      {"advanced", [](const SkinLayout& l) { return std::span<const LayoutItem>(l.advanced); },
       join({{0, 1, 2, 17, 18, 19, 30, 31, 32, 33}, range(34, 41), range(47, 50), range(60, 63), range(66, 121)})},
      {"LED", [](const SkinLayout& l) { return std::span<const LayoutItem>(l.led); },
       join({range(0, 3),
             range(7, 15),
             range(30, 35),
             {38, 39, 40, 41, 45},
             range(47, 57),
             range(61, 66),
             range(71, 75),
             {98}})},
      {"macro", [](const SkinLayout& l) { return std::span<const LayoutItem>(l.macro); },
       join({range(1, 7), range(10, 12), range(14, 16)})},
      {"warning", [](const SkinLayout& l) { return std::span<const LayoutItem>(l.warning); }, range(0, 2)},
  };
  return kTables;
}

class ShippedSkin : public ::testing::Test {
 protected:
  // Loads both languages once for the whole suite, each with its own prompter so messages are kept
  // apart; slot 1 holds English and slot 0 the second language.
  static void SetUpTestSuite() {
    paths = portablePaths(kSkins.parent_path(), kSkins);
    for (int32_t language : {kLanguageEnglish, kLanguageSecond}) {
      test::RecordingPrompter prompter;
      SkinLayout& layout = isEnglish(language) ? english : second;
      loadResult[isEnglish(language) ? 1 : 0] = loadAllLayouts(paths, language, prompter, layout);
      messages[isEnglish(language) ? 1 : 0] = prompter.messages;
    }
    // The mask is kept both as an image, for size checks, and as the window shape it produces, for
    // the containment checks.
    mask = loadSkinImage(skinFile("main_mask.jpg"));
    shape = shapeFromMaskFile(skinFile("main_mask.jpg"), QSize());
  }

  // Maps a language constant to its loaded layout by the same English test used in SetUpTestSuite.
  static const SkinLayout& layoutOf(int32_t language) { return isEnglish(language) ? english : second; }

  static inline Paths paths;
  static inline SkinLayout english;
  static inline SkinLayout second;
  // Indexed 1 for English and 0 for the second language, matching SetUpTestSuite.
  static inline std::array<LayoutLoadResult, 2> loadResult{};
  static inline std::array<std::vector<std::string>, 2> messages;
  static inline QImage mask;
  static inline SkinShape shape;
};

// Layout items store their size directly, while LayoutRect gives only its edges and computes width
// and height; both become the same QRect so rectangles can be compared and tested for overlap.
QRect rectOf(const LayoutItem& item) { return {item.x, item.y, item.width, item.height}; }
QRect rectOf(const LayoutRect& r) { return {r.left, r.top, r.width(), r.height()}; }

// A clean load needs both the Loaded result and no prompter message, in both languages.
TEST_F(ShippedSkin, BothLanguagesLoadWithoutAMessage) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(loadResult[static_cast<std::size_t>(i)], LayoutLoadResult::Loaded);
    EXPECT_TRUE(messages[static_cast<std::size_t>(i)].empty());
  }
}

TEST_F(ShippedSkin, EveryItemTheWindowUsesExistsInBothLanguages) {
  for (int32_t language : {kLanguageEnglish, kLanguageSecond}) {
    for (const Table& table : tables()) {
      const auto items = table.items(layoutOf(language));
      // Only the listed indices must have area; other items may be empty.
      for (int index : table.required) {
        EXPECT_TRUE(items[static_cast<std::size_t>(index)].hasArea())
            << table.name << " item " << index << " in language " << language;
      }
    }
    const SkinLayout& l = layoutOf(language);
    // A zero area in any edit rectangle fails, since the product of width and height is checked
    // rather than each side.
    for (const LayoutRect& r : l.mainEdit) EXPECT_GT(r.width() * r.height(), 0);
    for (const LayoutRect& r : l.macroEdit) EXPECT_GT(r.width() * r.height(), 0);
    // Slot 0 of macroDisplay is skipped, and only slots from 1 upward must have area.
    for (std::size_t k = 1; k < l.macroDisplay.size(); ++k)
      EXPECT_GT(l.macroDisplay[k].width() * l.macroDisplay[k].height(), 0);
  }
}

TEST_F(ShippedSkin, CaptionsTheWindowDrawsAreNotEmpty) {
  struct Need {
    const char* table;
    std::vector<int> items;
  };
  // Each need names a table by string, and two entries may name the same table; a name that
  // matches no table in tables() would check nothing.
  const std::vector<Need> needs = {{"main", range(2, 9)},
                                   {"main", range(14, 16)},
                                   {"advanced", {0, 17, 30, 33, 60, 61, 62, 63, 47, 48, 49, 50}},
                                   {"LED", join({{15, 30, 31, 32, 33, 34, 38, 39, 98}, range(51, 57), range(61, 66)})},
                                   {"macro", {2, 3, 4, 6, 7, 10, 11, 12, 14, 15, 16}},
                                   {"warning", {0, 1, 2}}};
  for (int32_t language : {kLanguageEnglish, kLanguageSecond}) {
    for (const Need& need : needs) {
      for (const Table& table : tables()) {
        // Finds the table this need names; the inner loop runs only for that table.
        if (std::string(table.name) != need.table) continue;
        for (int index : need.items) {
          EXPECT_FALSE(table.items(layoutOf(language))[static_cast<std::size_t>(index)].caption.empty())
              << need.table << " item " << index << " in language " << language;
        }
      }
    }
  }
}

TEST_F(ShippedSkin, LanguagesShareGeometryAndDifferOnlyInCaptions) {
  for (const Table& table : tables()) {
    const auto en = table.items(english);
    const auto pt = table.items(second);
    // Walks the English table and reads the second language at the same index, so the two tables
    // are expected to hold the same number of items.
    for (std::size_t i = 0; i < en.size(); ++i) {
      EXPECT_EQ(rectOf(en[i]), rectOf(pt[i])) << table.name << " item " << i;
      // Captions may differ in text, but an item captioned in one language must be captioned in
      // the other.
      EXPECT_EQ(en[i].caption.empty(), pt[i].caption.empty()) << table.name << " item " << i;
    }
  }
  EXPECT_EQ(english.mainEdit, second.mainEdit);
  EXPECT_EQ(english.macroEdit, second.macroEdit);
  EXPECT_EQ(english.macroDisplay, second.macroDisplay);
  // Makes sure the two layouts differ at all: if both languages had loaded the same file, every
  // check above would still pass.
  EXPECT_NE(english.main[6].caption, second.main[6].caption);
}

TEST_F(ShippedSkin, FunctionNamesAreCompleteAndInTheMenusOrder) {
  // Names are numbered from 1 up to kFunctionNameCount inclusive; slot 0 is not checked.
  for (std::size_t k = 1; k <= kFunctionNameCount; ++k) {
    EXPECT_FALSE(english.functionNames[k].empty()) << k;
    EXPECT_FALSE(second.functionNames[k].empty()) << k;
  }
  EXPECT_EQ(english.functionNames[1], "Left click");
  const std::vector<std::string> multimedia = {"Home",     "Media player", "Email", "Volume up",  "Volume down",
                                               "Previous", "Next",         "Mute",  "Play/Pause", "Calculator"};
  // Codes 22 to 31 are the multimedia functions, in menu order.
  for (std::size_t i = 0; i < multimedia.size(); ++i) EXPECT_EQ(english.functionNames[22 + i], multimedia[i]);
  const std::vector<std::string> macrosEn = {"Copy", "Paste",     "Cut",      "Undo",
                                             "Redo", "SelectAll", "Burst x3", "Rapid x5"};
  const std::vector<std::string> macrosPt = {"Copiar",  "Colar",     "Recortar",  "Desfazer",
                                             "Refazer", "Sel. tudo", "Rajada x3", "Rápido x5"};
  // Codes 32 to 39 carry translated names in the second language, so only those are compared in
  // both.
  for (std::size_t i = 0; i < macrosEn.size(); ++i) {
    EXPECT_EQ(english.functionNames[32 + i], macrosEn[i]);
    EXPECT_EQ(second.functionNames[32 + i], macrosPt[i]);
  }
  // Codes 32..47 name the built-in macros the program ships.
  for (std::size_t code = 32; code <= kFunctionNameCount; ++code) {
    // The English names from 32 on must equal the built-in macro table, which starts at index 0
    // for code 32.
    EXPECT_EQ(english.functionNames[code], kBuiltInMacroNames[code - 32]) << code;
  }
}

// Every item with area, and every child control, lies on opaque pixels of the window.
TEST_F(ShippedSkin, ItemsAndControlsLieInsideTheWindowShape) {
  // Without a shape read from the mask the region would not be the window's real outline, so
  // nothing below would be meaningful.
  ASSERT_TRUE(shape.fromMask);
  // Removing the window's region from the rectangle leaves nothing only when every pixel of the
  // rectangle is opaque.
  auto inside = [&](const QRect& r) { return QRegion(r).subtracted(shape.region).isEmpty(); };
  for (const Table& table : tables()) {
    // The warning table belongs to its own window and mask, which WarningDlg's test checks
    // separately.
    if (std::string(table.name) == "warning") continue;
    const auto items = table.items(english);
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Items without area are not drawn or hit, so they are skipped.
      if (!items[i].hasArea()) continue;
      EXPECT_TRUE(inside(rectOf(items[i]))) << table.name << " item " << i;
    }
  }
  for (const LayoutRect& r : english.mainEdit) EXPECT_TRUE(inside(rectOf(r)));
  for (const LayoutRect& r : english.macroEdit) EXPECT_TRUE(inside(rectOf(r)));
  for (std::size_t k = 1; k < english.macroDisplay.size(); ++k) EXPECT_TRUE(inside(rectOf(english.macroDisplay[k])));
}

// What the pointer can hit on each page: the strip (0..28 on the main page) and the page's own
// table in the range the window tests. Two of them overlapping would light both at once.
TEST_F(ShippedSkin, HitTestedItemsOfAPageDoNotOverlap) {
  // The label ties each rectangle to its table and index, so a failure names both parties.
  struct Tested {
    std::string name;
    QRect rect;
  };
  // Takes only the first `count` items, the range the window hit-tests, and drops items without
  // area.
  auto collect = [](const char* name, std::span<const LayoutItem> items, std::size_t count) {
    std::vector<Tested> v;
    for (std::size_t i = 0; i < count; ++i) {
      if (items[i].hasArea()) v.push_back({std::string(name) + " " + std::to_string(i), rectOf(items[i])});
    }
    return v;
  };
  // Page 0 is the main page with items 0 to 28; the other three pages start from main items 0 to
  // 10, the strip, and then receive their own table below.
  std::vector<std::vector<Tested>> pages = {
      collect("main", english.main, 29),
      collect("main", english.main, 11),
      collect("main", english.main, 11),
      collect("main", english.main, 11),
  };
  auto add = [](std::vector<Tested>& to, std::vector<Tested> more) { to.insert(to.end(), more.begin(), more.end()); };
  // The counts cover the leading part of each table that the window tests on that page; items
  // beyond it may overlap freely.
  add(pages[1], collect("advanced", english.advanced, 138));
  add(pages[2], collect("macro", english.macro, 20));
  add(pages[3], collect("LED", english.led, 71));
  // The macro page's child controls sit over the skin too.
  for (std::size_t k = 0; k < 3; ++k) pages[2].push_back({"EDIT " + std::to_string(k), rectOf(english.macroEdit[k])});
  for (std::size_t k = 1; k < 4; ++k) {
    pages[2].push_back({"MACRODISPLAY " + std::to_string(k), rectOf(english.macroDisplay[k])});
  }
  // Every pair on a page is compared once (b starts after a); pages are not compared with one
  // another, because only one is shown at a time.
  for (const auto& items : pages) {
    for (std::size_t a = 0; a < items.size(); ++a) {
      for (std::size_t b = a + 1; b < items.size(); ++b) {
        EXPECT_FALSE(items[a].rect.intersects(items[b].rect)) << items[a].name << " overlaps " << items[b].name;
      }
    }
  }
}

TEST_F(ShippedSkin, ProfileNameFieldsSitOnTheirTabs) {
  for (std::size_t k = 0; k < 3; ++k) {
    // Profile tab k is main item 11 + k, and edit field k must lie wholly inside it.
    const QRect tab = rectOf(english.main[11 + k]);
    const QRect field = rectOf(english.mainEdit[k]);
    EXPECT_TRUE(tab.contains(field)) << k;
    // Room is left around the field to click the tab itself.
    EXPECT_LT(field.width() * field.height(), tab.width() * tab.height() / 2) << k;
  }
}

// The sliders turn a click offset into a value with fixed end rules; every value must be
// reachable on the shipped widths, and each DPI marker must sit where a click gives its step.
TEST_F(ShippedSkin, SliderWidthsFitTheSliderArithmetic) {
  struct Slider {
    const char* name;
    const LayoutItem& item;
    std::function<int(unsigned offset, unsigned width)> value;
    std::set<int> expected;
  };
  // Twelve steps: integer division gives 0 to 11 across the width, and the end rule raises 10 to
  // 11 near the right end; for a width of 290, offset 265 gives 3180 / 290 = 10, which becomes 11.
  auto dpi = [](unsigned o, unsigned w) {
    int v = static_cast<int>(o * 12 / w);
    return (v == 10 && o >= 265) ? 11 : v;
  };
  // Speeds run from 1 to 10; the division gives 1 to 10, and the end rule lifts 9 to 10 from
  // offset 160 on.
  auto speed = [](unsigned o, unsigned w) {
    int v = static_cast<int>(o * 10 / w + 1);
    return (v == 9 && o >= 160) ? 10 : v;
  };
  // Fire rate runs from 0 to 300, and values of 298 or more count as 300 once the offset reaches
  // 173.
  auto fire = [](unsigned o, unsigned w) {
    int v = static_cast<int>(o * 300 / w);
    return (v >= 298 && o >= 173) ? 300 : v;
  };
  const std::vector<Slider> sliders = {
      {"dpi 66", english.advanced[66], dpi, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"dpi 69", english.advanced[69], dpi, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"pointer", english.advanced[1], speed, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"wheel", english.advanced[18], speed, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"brightness",
       english.led[40],
       [](unsigned o, unsigned w) { return 6 - static_cast<int>(o * 7 / w); },
       {0, 1, 2, 3, 4, 5, 6}},
      {"led speed",
       english.led[41],
       [](unsigned o, unsigned w) { return static_cast<int>(o * 6 / w); },
       {0, 1, 2, 3, 4, 5}},
  };
  // Every offset from 0 to width − 1 is tried and the values reached must equal the expected set
  // exactly: a bar too narrow misses a value, and a wrong end rule adds one.
  for (const Slider& s : sliders) {
    std::set<int> reached;
    const auto w = static_cast<unsigned>(s.item.width);
    for (unsigned o = 0; o < w; ++o) reached.insert(s.value(o, w));
    EXPECT_EQ(reached, s.expected) << s.name;
  }
  // The fire slider is checked only at its ends: the first offset gives 0, and the last must reach
  // 300 through the end rule.
  const auto fw = static_cast<unsigned>(english.advanced[31].width);
  EXPECT_EQ(fire(0, fw), 0);
  EXPECT_EQ(fire(fw - 1, fw), 300);
  // The four DPI bars are advanced 66 to 69, and each has twelve markers at 70 + 12 × level +
  // step; level 1, step 3 is item 85.
  for (int level = 0; level < 4; ++level) {
    const LayoutItem& bar = english.advanced[static_cast<std::size_t>(66 + level)];
    for (int step = 0; step < 12; ++step) {
      const LayoutItem& marker = english.advanced[static_cast<std::size_t>(70 + 12 * level + step)];
      // The marker's centre, taken relative to its bar's left edge, is where a click lands; fed
      // through dpi it must give that marker's step.
      const int centre = marker.x + marker.width / 2 - bar.x;
      ASSERT_GE(centre, 0);
      EXPECT_EQ(dpi(static_cast<unsigned>(centre), static_cast<unsigned>(bar.width)), step)
          << "level " << level << " marker " << step;
      // A marker's top must be at or below the bar's bottom edge, so the markers do not cover the
      // bar's clickable area.
      EXPECT_GE(marker.y, bar.y + bar.height) << "markers sit below their bar";
    }
  }
}

// Mean absolute difference per colour channel over r, on a 0 to 255 scale; both images must cover
// r.
double meanDifference(const QImage& a, const QImage& b, const QRect& r) {
  double sum = 0;
  // QRect's bottom and right are inclusive, hence <= in both loops.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  // Each pixel contributes three channel differences, so the sum is divided by three times the
  // area.
  return sum / (3.0 * r.width() * r.height());
}

// The images of one page, named "<prefix>_<look>.jpg", together with the layout table whose items
// are checked on them.
struct PageImages {
  const char* prefix;
  // A plain function pointer is enough, since the lambdas that fill it capture nothing.
  std::span<const LayoutItem> (*items)(const SkinLayout&);
  std::vector<int> interactive;  // items whose three looks must differ
  std::vector<int> labels;       // items that must look the same in every look
};

// Built once; the macro page's images use the prefix "mac", not the table name.
const std::vector<PageImages>& pageImages() {
  static const std::vector<PageImages> kPages = {
      {"main",
       [](const SkinLayout& l) { return std::span<const LayoutItem>(l.main); },
       join({range(11, 16), range(19, 25)}),
       {}},
      {"advanced",
       [](const SkinLayout& l) { return std::span<const LayoutItem>(l.advanced); },
       join({{1, 18, 31}, range(34, 41), range(47, 50), range(60, 63), range(66, 121)}),
       {0, 2, 17, 19, 30, 32, 33}},
      {"mac",
       [](const SkinLayout& l) { return std::span<const LayoutItem>(l.macro); },
       join({range(1, 7), range(10, 12)}),
       {14, 15, 16}},
      {"led", [](const SkinLayout& l) { return std::span<const LayoutItem>(l.led); },
       join({range(7, 14), {35, 40, 41, 45}, range(47, 57)}), join({{15, 30, 31, 32, 33, 34, 38, 39}, range(61, 66)})},
  };
  return kPages;
}

TEST_F(ShippedSkin, PageImagesMatchTheMaskInSize) {
  ASSERT_FALSE(mask.isNull());
  // Every page image and led_null must share the mask's size, since the window draws them all at
  // the same coordinates.
  EXPECT_EQ(mask.size(), QSize(860, 600));
  for (const PageImages& page : pageImages()) {
    for (const char* look : {"normal", "over", "down"}) {
      const QImage image = loadSkinImage(skinFile(std::string(page.prefix) + "_" + look + ".jpg"));
      ASSERT_FALSE(image.isNull()) << page.prefix << " " << look;
      EXPECT_EQ(image.size(), mask.size()) << page.prefix << " " << look;
    }
  }
  EXPECT_EQ(loadSkinImage(skinFile("led_null.jpg")).size(), mask.size());
}

// The mean difference per channel between `plain` and `doubled` averaged down to the plain size
// (each 2x2 block), in the worst square of `block` x `block` layout pixels.
double worstBlockDifference(const QImage& plain, const QImage& doubled, int block) {
  double worst = 0;
  for (int top = 0; top + block <= plain.height(); top += block) {
    for (int left = 0; left + block <= plain.width(); left += block) {
      double sum = 0;
      for (int y = top; y < top + block; ++y) {
        for (int x = left; x < left + block; ++x) {
          const QRgb p = plain.pixel(x, y);
          int r = 0, g = 0, b = 0;
          for (int d = 0; d < 4; ++d) {
            // d selects a pixel within the 2×2 block: d % 2 is the x offset and d / 2 the y
            // offset, so d = 3 reads (2x + 1, 2y + 1).
            const QRgb q = doubled.pixel(2 * x + d % 2, 2 * y + d / 2);
            r += qRed(q), g += qGreen(q), b += qBlue(q);
          }
          sum += std::abs(qRed(p) - r / 4.0) + std::abs(qGreen(p) - g / 4.0) + std::abs(qBlue(p) - b / 4.0);
        }
      }
      // The per-channel mean is taken square by square and the worst one is kept, so a local shift
      // is not averaged away over the whole picture.
      worst = std::max(worst, sum / (3.0 * block * block));
    }
  }
  return worst;
}

TEST_F(ShippedSkin, EveryImageHasA2xCopyOfTheSamePicture) {
  int images = 0;
  // Each plain JPEG in the skins directory is checked; files already marked @2x are skipped here
  // and reached through their plain name.
  for (const auto& entry : std::filesystem::directory_iterator(kSkins)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".jpg" || name.find("@2x") != std::string::npos) continue;
    SCOPED_TRACE(name);
    ++images;
    const QImage plain = loadSkinImage(skinFile(name));
    const std::string doubledName = highResolutionName(name);
    ASSERT_TRUE(std::filesystem::exists(kSkins / doubledName)) << doubledName;
    const QImage doubled = loadSkinImage(skinFile(doubledName));
    ASSERT_EQ(doubled.size(), plain.size() * 2);
    // The window takes it on a dense screen, covering the plain image's layout rectangle.
    SkinImageCache cache;
    // The cache is asked for the plain name at ratio 2 and must return the doubled picture tagged
    // with that ratio.
    const QImage taken = cache.image(skinFile(name), 2.0);
    EXPECT_EQ(taken.devicePixelRatio(), 2.0);
    // A layout rectangle equal to the plain image's rectangle means the window places the dense
    // copy exactly where the plain one would go.
    EXPECT_EQ(layoutRectOf(taken), plain.rect());
    // Drawn from the same layout coordinates: averaged down, it is the plain picture up to
    // antialiasing, text hinting and compression (about 13 at worst in the shipped skin), while
    // a page one layout pixel out of place differs by 30 or more.
    EXPECT_LT(worstBlockDifference(plain, doubled, 16), 16.0);
  }
  // A minimum count keeps an empty or wrong directory from passing with nothing checked.
  EXPECT_GE(images, 30);
}

TEST_F(ShippedSkin, NormalOverAndDownLooksAreClearlyDistinct) {
  for (const PageImages& page : pageImages()) {
    const QImage normal = loadSkinImage(skinFile(std::string(page.prefix) + "_normal.jpg"));
    const QImage over = loadSkinImage(skinFile(std::string(page.prefix) + "_over.jpg"));
    const QImage down = loadSkinImage(skinFile(std::string(page.prefix) + "_down.jpg"));
    const auto items = page.items(english);
    // Copied so the main strip can be added for this page alone.
    std::vector<int> interactive = page.interactive;
    // The page strip is drawn from every page's images.
    for (int i : range(0, 9)) interactive.push_back(1000 + i);
    for (int index : interactive) {
      const LayoutItem& item =
          index >= 1000 ? english.main[static_cast<std::size_t>(index - 1000)] : items[static_cast<std::size_t>(index)];
      const QRect r = rectOf(item);
      const std::string what = std::string(page.prefix) + " item " + std::to_string(index % 1000);
      // Each of the three pairs of looks must differ by more than 4 per channel on average, so
      // hover and press are both visible and distinct.
      EXPECT_GT(meanDifference(normal, over, r), 4.0) << what << " normal/over";
      EXPECT_GT(meanDifference(normal, down, r), 4.0) << what << " normal/down";
      EXPECT_GT(meanDifference(over, down, r), 4.0) << what << " over/down";
    }
    for (int index : page.labels) {
      const QRect r = rectOf(items[static_cast<std::size_t>(index)]);
      // Labels are compared only between the normal and over looks.
      EXPECT_LT(meanDifference(normal, over, r), 2.0) << page.prefix << " label " << index;
    }
  }
}

TEST_F(ShippedSkin, PageStripLooksTheSameOnEveryPage) {
  for (const char* look : {"normal", "over", "down"}) {
    const QImage first = loadSkinImage(skinFile(std::string("main_") + look + ".jpg"));
    for (const char* prefix : {"advanced", "mac", "led"}) {
      const QImage other = loadSkinImage(skinFile(std::string(prefix) + "_" + look + ".jpg"));
      // Strip items 0 to 10 must be drawn alike in each look on every page as on the main page, so
      // switching pages does not shift the strip.
      for (std::size_t i = 0; i <= 10; ++i) {
        EXPECT_LT(meanDifference(first, other, rectOf(english.main[i])), 2.0)
            << prefix << " " << look << " strip " << i;
      }
    }
  }
}

TEST_F(ShippedSkin, NullImageBlanksTheModeDependentControls) {
  const QImage normal = loadSkinImage(skinFile("led_normal.jpg"));
  const QImage null = loadSkinImage(skinFile("led_null.jpg"));
  // Over each of these LED items the null image must visibly differ from the normal look.
  for (std::size_t index : {49u, 50u, 71u, 72u, 73u, 74u, 75u}) {
    EXPECT_GT(meanDifference(normal, null, rectOf(english.led[index])), 2.0) << "LED item " << index;
  }
  // The labels emptied with a blanked group lie inside that group.
  const std::vector<std::pair<std::size_t, std::vector<std::size_t>>> groups = {
      {75, {15, 0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13}},
      {72, {38, 40}},
      {73, {39, 41}},
      {74, {30, 31, 32, 33, 47, 48, 49}}};
  // Each group must contain every listed member rectangle, so blanking the group covers them all.
  for (const auto& [group, members] : groups) {
    for (std::size_t m : members) {
      EXPECT_TRUE(rectOf(english.led[group]).contains(rectOf(english.led[m]))) << m << " in " << group;
    }
  }
}

TEST_F(ShippedSkin, PopupImagesGiveTheRowsTheMenusNeed) {
  // prefix names the three look images; maskPrefix names the mask that sizes them, which
  // Macro_menu shares with menu; rowsInMask and widthOfOpener are what the menu expects.
  struct Set {
    const char* prefix;
    const char* maskPrefix;
    int rowsInMask;
    int widthOfOpener;
  };
  // The menu1 popup is one pixel wider than main item 20.
  const std::vector<Set> sets = {{"menu", "menu", 15, english.led[35].width},
                                 {"menu1", "menu1", 15, english.main[20].width + 1},
                                 {"more", "more", 3, english.macro[4].width},
                                 {"Macro_menu", "menu", 15, english.led[35].width}};
  for (const Set& set : sets) {
    const QImage setMask = loadSkinImage(skinFile(std::string(set.maskPrefix) + "_mask.jpg"));
    ASSERT_FALSE(setMask.isNull()) << set.prefix;
    EXPECT_EQ(setMask.width(), set.widthOfOpener) << set.prefix;
    // Integer division, so any leftover pixels of the mask's height are ignored; every row must
    // still be at least 20 pixels high.
    const int rowHeight = setMask.height() / set.rowsInMask;
    EXPECT_GE(rowHeight, 20) << set.prefix;
    for (const char* look : {"normal", "over", "down"}) {
      EXPECT_EQ(loadSkinImage(skinFile(std::string(set.prefix) + "_" + look + ".jpg")).size(), setMask.size())
          << set.prefix << " " << look;
    }
    // Popup masks only give a size: every pixel is opaque.
    const SkinShape popupShape = shapeFromMaskFile(skinFile(std::string(set.maskPrefix) + "_mask.jpg"), QSize());
    // The shape must equal the full image rectangle; any dark pixel read as transparent would cut
    // a hole in the popup.
    EXPECT_EQ(popupShape.region, QRegion(0, 0, setMask.width(), setMask.height())) << set.prefix;
  }
  // The group menu opens 161 pixels wide over the "menu" images.
  EXPECT_GE(loadSkinImage(skinFile("menu_mask.jpg")).width(), 161);
}

TEST_F(ShippedSkin, WarningWindowFitsItsItems) {
  // The warning window has its own mask, separate from the main one, so its items are checked
  // against this shape.
  const SkinShape warning = shapeFromMaskFile(skinFile("warning_mask.jpg"), QSize());
  ASSERT_TRUE(warning.fromMask);
  for (const char* look : {"normal", "over"}) {
    // Both looks must match the size the mask gives the window.
    EXPECT_EQ(loadSkinImage(skinFile(std::string("warning_") + look + ".jpg")).size(), warning.size);
  }
  for (const SkinLayout* layout : {&english, &second}) {
    for (const LayoutItem& item : layout->warning) {
      EXPECT_TRUE(QRegion(rectOf(item)).subtracted(warning.region).isEmpty());
    }
    // All three warning items are compared pairwise in both languages, so no two choices can be
    // hit at the same time.
    EXPECT_FALSE(rectOf(layout->warning[0]).intersects(rectOf(layout->warning[1])));
    EXPECT_FALSE(rectOf(layout->warning[0]).intersects(rectOf(layout->warning[2])));
    EXPECT_FALSE(rectOf(layout->warning[1]).intersects(rectOf(layout->warning[2])));
  }
}

}  // namespace
}  // namespace tarvosk
