#pragma once
// Decoded skin images kept between repaints. Each file is decoded once and decoded again only
// when it changes on disk (its size or modification time differs), so a repaint costs a few
// file-status reads instead of three or four JPEG decodes, and an edited skin still shows.
//
// On a screen with more device pixels than layout pixels the cache hands out the "@2x" file
// beside the plain one (skin/image_scale.h) with a device pixel ratio of 2, so that drawing it
// into layout rectangles uses every one of its pixels. A skin without such files (or with one
// that is not exactly twice the plain image's size) is drawn from its plain images.

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>

namespace tarvosk {

class SkinImageCache {
 public:
  // The decoded image of `path` (as loadSkinImage decodes it) for a screen of
  // `devicePixelRatio`: a null image while the file is missing or unreadable. Above a ratio of
  // 1 this is the fitting "@2x" image when there is one, with its device pixel ratio set;
  // layoutRectOf() gives the rectangle either covers. QImage shares its pixels, so the copy
  // returned costs nothing.
  QImage image(const QString& path, qreal devicePixelRatio = 1.0);

  // Forgets every decoded image.
  void clear() { m_entries.clear(); }
  // Files known to the cache (plain and "@2x" ones).
  int size() const { return static_cast<int>(m_entries.size()); }

 private:
  struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    int64_t modified = 0;  // nanoseconds of the file clock
    bool operator==(const FileStamp&) const = default;
  };
  struct Entry {
    FileStamp stamp;
    FileStamp plainStamp;  // "@2x" entries: the plain file its size is checked against
    QImage image;
  };

  static FileStamp stampOf(const QString& path);
  // The "@2x" image of `plainPath`, or a null image when there is none that fits.
  QImage doubleImage(const QString& plainPath);

  QHash<QString, Entry> m_entries;
};

}  // namespace tarvosk
