/*
 * Turns a base image path into five state paths and draws the one that fits a button. A Resolve
 * call must come first, since it fills the paths and the flag that says whether the set is SVG. At
 * paint time Choose picks a path and Draw renders it by that flag, so a path given to Draw should
 * come from the same object. A missing state picture is not replaced by the normal one.
 */
#include "app/Widgets/ButtonStateImages.h"

#include "app/Widgets/SvgPicture.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace Brevanteclor {
namespace Vyk {

void ButtonStateImages::Resolve(UITheme theme, const QString& basePath) {
  m_normal = GetThemedImagePath(theme, ImageState::Normal, basePath);
  m_pressed = GetThemedImagePath(theme, ImageState::Pressed, basePath);
  m_hover = GetThemedImagePath(theme, ImageState::Hover, basePath);
  m_disabled = GetThemedImagePath(theme, ImageState::Disabled, basePath);
  m_focus = GetThemedImagePath(theme, ImageState::Focus, basePath);
  isSvg = QFileInfo(basePath).suffix().compare("svg", Qt::CaseInsensitive) == 0;
  // A bitmap asked for at the plain scale but shipped only as a drawing: the
  // drawing stands in, as it does for image labels.
  const QFileInfo info(basePath);
  // The retry overwrites all five paths and the flag. It runs at most once, because its path ends
  // in svg: "a/b.png" is tried again as "a/b.svg". A path with no extension is not retried.
  if (m_normal.isEmpty() && !isSvg && !info.suffix().isEmpty())
    Resolve(theme, info.path() + '/' + info.completeBaseName() + ".svg");
}

void ButtonStateImages::ResolveWithSuffixes(const QString& basePath, const char* const (&suffixes)[5]) {
  if (basePath.isEmpty())
    return;
  const QFileInfo info(basePath);
  const QString stem = info.path() + "/" + info.completeBaseName();
  const QString extension = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  // This order must match that of the suffixes. With "-hover" in third place, "dir/save.png" gives
  // the hover path "dir/save-hover.png".
  QString* paths[] = {&m_normal, &m_pressed, &m_hover, &m_disabled, &m_focus};
  for (int i = 0; i < 5; ++i)
    *paths[i] = stem + QString::fromLatin1(suffixes[i]) + extension;
  // Only the normal picture's file is checked, and it decides for the whole set; the other four
  // paths may name files that do not exist.
  isSvg = extension.compare(".svg", Qt::CaseInsensitive) == 0;
  // A bitmap asked for at scale 1 but shipped only as a drawing: the drawing
  // stands in, as it does for the themed pictures.
  if (!isSvg && !QFile::exists(m_normal) && QFile::exists(stem + QString::fromLatin1(suffixes[0]) + ".svg"))
    ResolveWithSuffixes(stem + ".svg", suffixes);
}

// The reference points at a member, so its text changes with the next resolve.
const QString& ButtonStateImages::Choose(const QAbstractButton& button, bool hovered, bool pressed) const {
  if (!button.isEnabled())
    return m_disabled;
  if (hovered && !pressed)
    return m_hover;
  if (button.isChecked() || pressed)
    return m_pressed;
  if (button.hasFocus())
    return m_focus;
  return m_normal;
}

const QString& ButtonStateImages::GetPath(ImageState state) const {
  switch (state) {
  case ImageState::Normal: return m_normal;
  case ImageState::Pressed: return m_pressed;
  case ImageState::Hover: return m_hover;
  case ImageState::Disabled: return m_disabled;
  case ImageState::Focus: return m_focus;
  // An always empty member, needed because a reference must outlive the call.
  default: return m_none;
  }
}

void ButtonStateImages::Draw(QPainter& painter, const QString& path, const QRect& target) const {
  if (path.isEmpty())
    return;
  if (isSvg) {
    SvgPicture::Draw(painter, path, target);
    return;
  }
  // The whole bitmap is stretched to the target, so its proportions are kept only if the target
  // has the same ones.
  const QPixmap pixmap(path);
  if (!pixmap.isNull())
    painter.drawPixmap(target, pixmap, pixmap.rect());
}

} // namespace Vyk
} // namespace Brevanteclor
