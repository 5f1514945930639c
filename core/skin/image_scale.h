#pragma once
// Skin images for screens with more than one device pixel per layout pixel. Beside each image
// the skin may hold a copy drawn at twice the size, named with the "@2x" suffix before the
// extension ("main_normal@2x.jpg"). The layout files always describe layout pixels; a 2x image
// covers the same layout rectangle with four device pixels for each layout pixel.

#include <string>
#include <string_view>

namespace tarvosk {

// How many device pixels per layout pixel the 2x images carry.
inline constexpr int kHighResolutionScale = 2;

// The image scale to look for on a screen with `devicePixelRatio` device pixels per layout
// pixel: the 2x images on any screen above 1, the plain ones otherwise (also for ratios that are
// not a number or not positive).
int skinImageScale(double devicePixelRatio);

// "main_normal.jpg" -> "main_normal@2x.jpg". Only the last path component is changed; a name
// without an extension gets the suffix at its end ("mask" -> "mask@2x"). A name ending in a
// separator is returned unchanged.
std::string highResolutionName(std::string_view path);

// Whether a 2x image of `highWidth` x `highHeight` can stand in for the plain image of
// `lowWidth` x `lowHeight`. It must be exactly twice the size, so that every layout rectangle
// maps onto whole device pixels; when the plain image is missing (a size of 0 x 0) any non-empty
// 2x image is used, since it still tells its own layout size.
bool highResolutionFits(int lowWidth, int lowHeight, int highWidth, int highHeight);

}  // namespace tarvosk
