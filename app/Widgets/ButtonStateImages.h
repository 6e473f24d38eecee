#pragma once
// The five pictures of a picture button (normal, pressed, hover, disabled,
// focus) for one theme, the rule that picks one for the button's state, and
// the drawing of it. Paths are resolved when the base image or the theme
// changes; the files are read at every paint, so nothing is cached.
#include "app/Common/UIHelpers.h"

#include <QString>

class QAbstractButton;
class QPainter;
class QRect;

namespace Brevanteclor {
namespace Vyk {

class ButtonStateImages {
public:
  void Resolve(UITheme theme, const QString& basePath);
  // Without theme folders: each state's picture is the base name with a fixed
  // suffix (normal, pressed, hover, disabled, focus) before the extension. An
  // empty path changes nothing.
  void ResolveWithSuffixes(const QString& basePath, const char* const (&suffixes)[5]);
  // Disabled; else under the pointer and not held: hover; else checked or
  // held: pressed; else focused: focus; else normal.
  const QString& Choose(const QAbstractButton& button, bool hovered, bool pressed) const;
  // An empty or unreadable path draws nothing.
  void Draw(QPainter& painter, const QString& path, const QRect& target) const;
  const QString& GetPath(ImageState state) const;
  bool IsSvg() const { return isSvg; }

private:
  QString m_normal;
  QString m_pressed;
  QString m_hover;
  QString m_disabled;
  QString m_focus;
  QString m_none;
  bool isSvg = false;
};

} // namespace Vyk
} // namespace Brevanteclor
