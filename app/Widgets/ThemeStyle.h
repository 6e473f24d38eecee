#pragma once
// Pieces of the kit's style sheets: a role's colour as style-sheet text, and
// an image rule that is left out when the artwork is missing.
#include "app/Common/UIHelpers.h"

#include <QString>

namespace Brevanteclor {
namespace Vyk {

inline QString RoleColor(UITheme theme, ThemeColorRole role) { return ColorToStyleSheet(GetThemeColor(theme, role)); }

// "selector{\timage: url(path);}" for an existing image, else nothing.
inline QString ImageRule(const QString& selector, const QString& path) {
  return path.isEmpty() ? QString() : selector + "{\timage: url(" + path + ");}";
}

// The image of a resource base path (without suffix) when it exists; the
// drawing stands in for a bitmap the build does not ship.
inline QString ExistingImage(const QString& basePath) {
  return GetShippedImagePath(basePath + "." + GetImageFileSuffix(), ImageState::None);
}

// The image of a resource path whose suffix is left open, either ending in a
// full stop or holding %1 for the suffix.
inline QString ExistingSuffixedImage(const QString& path) {
  const QString full = path.contains("%1") ? path.arg(GetImageFileSuffix()) : path + GetImageFileSuffix();
  return GetShippedImagePath(full, ImageState::None);
}

// The shared look of text fields, combo boxes and spin boxes: a white field
// with a one-unit border, and a half-transparent one when disabled.
inline QString FieldRules(UITheme theme, const QString& selector, const QString& disabledSelector) {
  const QString border = QString::number(UIScaled(1));
  const QString common = ";\tborder: " + border + "px solid " + RoleColor(theme, 12) + ";\tborder-radius: " + border +
                         "px;\tfont-size: " + QString::number(UIScaled(11)) + "px;\tcolor: ";
  return selector + "{\tbackground-color: " + RoleColor(theme, 10) + common + RoleColor(theme, 13) + ";}" +
         disabledSelector + "{\tbackground-color: " + RoleColor(theme, 11) + common + RoleColor(theme, 14) + ";}";
}

} // namespace Vyk
} // namespace Brevanteclor
