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

// The image of a resource base path (without suffix) when it exists, in the
// form that suits the scale (GetImageFileSuffix).
inline QString ExistingImage(const QString& basePath) {
  return GetExistingImagePath(basePath + "." + GetImageFileSuffix());
}

// The image of a resource path whose suffix is left open, either ending in a
// full stop or holding %1 for the suffix.
inline QString ExistingSuffixedImage(const QString& path) {
  const QString full = path.contains("%1") ? path.arg(GetImageFileSuffix()) : path + GetImageFileSuffix();
  return GetExistingImagePath(full);
}

// The sheet of the kit's sliders (the pictures per state, the same in both
// themes), also the start page's scale slider's.
QString SliderStyleSheet();

// The shared look of text fields, combo boxes and spin boxes: a white field
// with a one-unit border, and a half-transparent one when disabled.
inline QString FieldRules(UITheme theme, const QString& selector, const QString& disabledSelector) {
  const QString border = QString::number(UIScaled(1));
  const QString common = ";\tborder: " + border + "px solid " + RoleColor(theme, 12) + ";\tborder-radius: " + border +
                         "px;\tfont-size: " + QString::number(UIScaled(11)) + "px;\tcolor: ";
  return selector + "{\tbackground-color: " + RoleColor(theme, 10) + common + RoleColor(theme, 13) + ";}" +
         disabledSelector + "{\tbackground-color: " + RoleColor(theme, 11) + common + RoleColor(theme, 14) + ";}";
}

// The arrow buttons of a spin box: they sit in the field's padding, a
// transparent line from its right and outer edges; a bitmap arrow the build
// does not ship is answered by its drawing. The state rules follow in the
// order given; `innerEdgeRules` adds the zero-width inner
// edges the double spin box's sheet carries.
inline QString SpinArrowRules(const QString& downButton, const QString& upButton, const char* const (&states)[3],
                              bool innerEdgeRules) {
  auto arrow = [](const QString& base) { return ExistingSuffixedImage(base); };
  auto normalImage = [&](const QString& base) { return ";\timage: url(" + arrow(base) + ") 1"; };
  auto stateRule = [&](const QString& selector, const QString& base) {
    return selector + "{\timage: url(" + arrow(base) + ");}";
  };
  const QString line = "px solid #00000000";
  const QString one = QString::number(UIScaled(1));
  const QString size =
      ";\twidth: " + QString::number(UIScaled(12)) + "px;\theight: " + QString::number(UIScaled(8)) + "px;}";
  QString sheet = downButton + "{\tsubcontrol-origin: padding;\tsubcontrol-position: bottom right" +
                  normalImage(":/Images/OptionsDialog/spin-down-normal.") + ";\tborder-bottom: " + one + line +
                  ";\tborder-right: " + one + line + (innerEdgeRules ? ";\tborder-top: 0px solid red" : "") + size;
  for (const char* state : states)
    sheet += stateRule(downButton + ":" + state, (QString(":/Images/OptionsDialog/spin-down-") + state + "."));
  sheet += upButton + "{\tsubcontrol-origin: padding;\tsubcontrol-position: top right" +
           normalImage(":/Images/OptionsDialog/spin-up-normal.") + ";\tborder-top: " + one + line +
           ";\tborder-right: " + one + line + (innerEdgeRules ? ";\tborder-bottom: 0px solid red" : "") + size;
  for (const char* state : states)
    sheet += stateRule(upButton + ":" + state, (QString(":/Images/OptionsDialog/spin-up-") + state + "."));
  return sheet;
}

} // namespace Vyk
} // namespace Brevanteclor
