/*
 * Caches decoded skin images by path, each entry tagged with a stamp of the file's size and
 * modification time. Every lookup reads the file's status again and decodes only when the stamp
 * differs. Above scale 1, image() tries the high-resolution sibling first. That entry also records
 * the plain file's stamp, so a change to either file rechecks whether the sizes fit. A missing or
 * unfit sibling falls back to the plain entry.
 */
#include "skin/skin_image_cache.h"

#include <QImageReader>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "skin/image_scale.h"
#include "skin/skin_images.h"

namespace tarvosk {

SkinImageCache::FileStamp SkinImageCache::stampOf(const QString& path) {
  const std::filesystem::path file(path.toStdU16String());
  std::error_code error;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(file, error);
  // A failed status read yields the default stamp with exists false, so a still-missing file
  // compares equal and keeps its null entry without another decode.
  if (error) return {};
  const auto modified = std::filesystem::last_write_time(file, error);
  if (error) return {};
  stamp.exists = true;
  stamp.modified =
      static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count());
  return stamp;
}

QImage SkinImageCache::doubleImage(const QString& plainPath) {
  const QString path = QString::fromStdString(highResolutionName(plainPath.toStdString()));
  const FileStamp stamp = stampOf(path);
  const FileStamp plainStamp = stamp.exists ? stampOf(plainPath) : FileStamp{};
  auto it = m_entries.find(path);
  if (it != m_entries.end() && it->stamp == stamp && it->plainStamp == plainStamp) return it->image;
  QImage image;
  if (stamp.exists) {
    image = loadSkinImage(path);
    // Only the plain image's header is read: its size is all the check needs.
    const QSize plain = plainStamp.exists ? QImageReader(plainPath).size() : QSize();
    if (!highResolutionFits(plain.isValid() ? plain.width() : 0, plain.isValid() ? plain.height() : 0, image.width(),
                            image.height())) {
      // An unfit sibling is stored as a null image as well, so repaints do not decode it again
      // until one of the two stamps changes.
      image = QImage();
    } else {
      image.setDevicePixelRatio(kHighResolutionScale);
    }
  }
  if (it == m_entries.end()) {
    m_entries.insert(path, Entry{stamp, plainStamp, image});
  } else {
    *it = Entry{stamp, plainStamp, image};
  }
  return image;
}

QImage SkinImageCache::image(const QString& path, qreal devicePixelRatio) {
  if (skinImageScale(devicePixelRatio) > 1) {
    const QImage doubled = doubleImage(path);
    if (!doubled.isNull()) return doubled;
  }
  const FileStamp stamp = stampOf(path);
  auto it = m_entries.find(path);
  if (it == m_entries.end()) {
    it = m_entries.insert(path, Entry{stamp, {}, stamp.exists ? loadSkinImage(path) : QImage()});
  } else if (!(it->stamp == stamp)) {
    it->stamp = stamp;
    it->image = stamp.exists ? loadSkinImage(path) : QImage();
  }
  return it->image;
}

}  // namespace tarvosk
