#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "skin/image_scale.h"

namespace tarvosk {
namespace {

TEST(SkinImageScale, OnlyRatiosAboveOneTakeTheDoubleImages) {
  const struct {
    double ratio;
    int scale;
  } cases[] = {{1.0, 1},  {0.5, 1}, {0.0, 1}, {-2.0, 1}, {std::nan(""), 1},
               {1.25, 2}, {1.5, 2}, {2.0, 2}, {3.0, 2},  {std::numeric_limits<double>::infinity(), 2}};
  for (const auto& c : cases) EXPECT_EQ(skinImageScale(c.ratio), c.scale) << c.ratio;
}

TEST(SkinImageScale, TheSuffixGoesBeforeTheExtensionOfTheFileName) {
  const struct {
    const char* plain;
    const char* doubled;
  } cases[] = {
      {"main_normal.jpg", "main_normal@2x.jpg"},
      {"/usr/share/tarvosk/skins/warning_over.jpg", "/usr/share/tarvosk/skins/warning_over@2x.jpg"},
      // A dot in a folder name is not the file's extension.
      {"/home/u/my.skins/mask", "/home/u/my.skins/mask@2x"},
      {"C:\\skins.v2\\menu_mask.jpg", "C:\\skins.v2\\menu_mask@2x.jpg"},
      {"archive.tar.png", "archive.tar@2x.png"},
      {".hidden", ".hidden@2x"},
      {"skins/", "skins/"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(highResolutionName(c.plain), c.doubled) << c.plain;
}

TEST(SkinImageScale, ADoubleImageMustBeExactlyTwiceThePlainOne) {
  const struct {
    int lowW, lowH, highW, highH;
    bool fits;
  } cases[] = {
      {860, 600, 1720, 1200, true},  {860, 600, 860, 600, false},  // a plain copy saved under the double name
      {860, 600, 1720, 1201, false},  // one pixel off: rectangles would not map to whole pixels
      {860, 600, 2580, 1800, false},  // three times
      {0, 0, 1720, 1200, true},       // the plain image is missing
      {860, 600, 0, 0, false},        // unreadable double image
      {0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(highResolutionFits(c.lowW, c.lowH, c.highW, c.highH), c.fits)
        << c.lowW << "x" << c.lowH << " / " << c.highW << "x" << c.highH;
  }
}

}  // namespace
}  // namespace tarvosk
