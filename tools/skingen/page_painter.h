#pragma once
// Paints the main window's images: the mask, the three looks of each page and the LED page's
// null image.

#include <QImage>

#include "look.h"
#include "skin_model.h"

namespace skingen {

// Each image is painted in layout coordinates on a canvas `scale` times the layout size (1 for
// the plain images, 2 for the "@2x" ones).

// The window outline: black inside, white outside.
QImage paintMainMask(const Skin& skin, int scale);
// A page in one look: background, panels, decoration, then the strip and the page's items.
QImage paintPage(const Skin& skin, const Page& page, Look look, int scale);
// The LED page's plain background: what shows where a control does not apply.
QImage paintLedNull(const Skin& skin, int scale);

}  // namespace skingen
