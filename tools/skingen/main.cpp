// skingen: paints every image of the skin and writes every layout file of both languages from
// one description, so that geometry and pixels always agree.
//
//   skingen SKINS_DIR          images into SKINS_DIR (each also as NAME@2x.jpg at twice the
//                              size), layouts into SKINS_DIR/INI_EN and INI_CN
//   skingen --preview DIR      review images of every page and popup into DIR

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

#include "layout_writer.h"
#include "page_painter.h"
#include "popup_painter.h"
#include "preview.h"
#include "skin_model.h"

namespace {

using namespace skingen;

bool writeJpeg(const QImage& image, const QDir& folder, const QString& name, int quality, QString& error) {
  QImageWriter writer(folder.filePath(name), "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image)) {
    error = QString("cannot write %1: %2").arg(writer.fileName(), writer.errorString());
    return false;
  }
  return true;
}

// "main_normal" -> "main_normal.jpg" at scale 1, "main_normal@2x.jpg" at scale 2: the name the
// window looks for on a screen with more device pixels than layout pixels.
QString imageName(const QString& stem, int scale) {
  return scale == 1 ? stem + ".jpg" : QString("%1@%2x.jpg").arg(stem).arg(scale);
}

// Every image of the skin at one scale.
bool writeImages(const Skin& skin, const QDir& folder, int scale, QString& error) {
  // Masks are stored at full quality so the outline survives compression untouched.
  constexpr int kMaskQuality = 100;
  constexpr int kImageQuality = 95;
  const auto write = [&](const QImage& image, const QString& stem, int quality) {
    return writeJpeg(image, folder, imageName(stem, scale), quality, error);
  };
  if (!write(paintMainMask(skin, scale), "main_mask", kMaskQuality)) return false;
  const std::array<std::pair<Look, QString>, 3> looks = {std::pair{Look::Normal, QString("normal")},
                                                         std::pair{Look::Over, QString("over")},
                                                         std::pair{Look::Down, QString("down")}};
  for (const Page& page : skin.pages) {
    for (const auto& [look, suffix] : looks) {
      if (!write(paintPage(skin, page, look, scale), page.imagePrefix + "_" + suffix, kImageQuality)) return false;
    }
  }
  if (!write(paintLedNull(skin, scale), "led_null", kImageQuality)) return false;
  for (const MenuSet& set : skin.menus) {
    if (set.writeMask && !write(paintMenuMask(set, scale), set.prefix + "_mask", kMaskQuality)) return false;
    for (const auto& [look, suffix] : looks) {
      if (!write(paintMenu(set, look, scale), set.prefix + "_" + suffix, kImageQuality)) return false;
    }
  }
  return write(paintWarningMask(skin, scale), "warning_mask", kMaskQuality) &&
         write(paintWarning(skin, Look::Normal, scale), "warning_normal", kImageQuality) &&
         write(paintWarning(skin, Look::Over, scale), "warning_over", kImageQuality);
}

// The plain images, then the same images at twice the size for high-density screens. The
// layout files describe the plain size only.
bool writeImages(const Skin& skin, const QDir& folder, QString& error) {
  return writeImages(skin, folder, 1, error) && writeImages(skin, folder, 2, error);
}

int usage() {
  std::fputs("usage: skingen SKINS_DIR | skingen --preview DIR\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Runs at build time without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const bool preview = !args.isEmpty() && args.first() == "--preview";
  if (args.size() != (preview ? 2 : 1) || (!preview && args.first().startsWith('-'))) return usage();

  const Skin skin = shippedSkin();
  const QStringList problems = checkDescription(skin);
  for (const QString& problem : problems) std::fprintf(stderr, "skingen: %s\n", qPrintable(problem));
  if (!problems.isEmpty()) return 1;

  const QDir folder(args.last());
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "skingen: cannot create %s\n", qPrintable(folder.path()));
    return 1;
  }
  QString error;
  const bool ok = preview ? writePreview(skin, folder, error)
                          : (writeImages(skin, folder, error) && writeLayoutFiles(skin, folder, error));
  if (!ok) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
    return 1;
  }
  return 0;
}
