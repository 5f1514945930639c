#include "skin/image_scale.h"

namespace tarvosk {

int skinImageScale(double devicePixelRatio) {
  // A ratio that is NaN fails the comparison and takes the plain images.
  return devicePixelRatio > 1.0 ? kHighResolutionScale : 1;
}

std::string highResolutionName(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  if (nameStart == path.size()) return std::string(path);
  const std::string_view name = path.substr(nameStart);
  // A leading dot starts a hidden name, not an extension.
  const std::size_t dot = name.find_last_of('.');
  const std::size_t insertAt = dot == std::string_view::npos || dot == 0 ? path.size() : nameStart + dot;
  std::string result(path.substr(0, insertAt));
  result += "@2x";
  result += path.substr(insertAt);
  return result;
}

bool highResolutionFits(int lowWidth, int lowHeight, int highWidth, int highHeight) {
  if (highWidth <= 0 || highHeight <= 0) return false;
  if (lowWidth <= 0 && lowHeight <= 0) return true;
  return highWidth == lowWidth * kHighResolutionScale && highHeight == lowHeight * kHighResolutionScale;
}

}  // namespace tarvosk
