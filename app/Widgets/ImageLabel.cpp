#include "app/Widgets/ImageLabel.h"

#include "app/Widgets/SvgPicture.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace Brevanteclor {
namespace Vyk {

ImageLabel::ImageLabel(const QString& path, int width, int height, QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setStyleSheet("QLabel{background: transparent;}");
  SetImage(GetCurrentUITheme(), path, width, height);
}

void ImageLabel::SetImage(const QString& path, int width, int height) {
  SetImage(GetCurrentUITheme(), path, width, height);
}

void ImageLabel::SetImage(UITheme theme, const QString& path, int width, int height) {
  m_path = path;
  // The artwork ships as drawings: a bitmap asked for at scale 1 that is not
  // there is drawn from the drawing of the same name.
  const QFileInfo info(path);
  if (GetThemedImagePath(theme, ImageState::Enabled, path).isEmpty() && !info.suffix().isEmpty() &&
      info.suffix().compare("svg", Qt::CaseInsensitive) != 0) {
    const QString drawing = info.path() + '/' + info.completeBaseName() + ".svg";
    if (!GetThemedImagePath(theme, ImageState::Enabled, drawing).isEmpty())
      m_path = drawing;
  }
  m_enabledPath = GetThemedImagePath(theme, ImageState::Enabled, m_path);
  m_disabledPath = GetThemedImagePath(theme, ImageState::Disabled, m_path);
  m_svg = QFileInfo(m_path).suffix().compare("svg", Qt::CaseInsensitive) == 0;
  setFixedSize(std::max(0, width), std::max(0, height));
  update();
}

bool ImageLabel::event(QEvent* event) {
  // The first paint of a window shows dozens of these at once: as one is
  // shown its drawing (for the state it is in) is drawn ahead on a worker
  // while the window is still being laid out.
  if (event->type() == QEvent::Show && m_svg) {
    SvgPicture::PrepareScaled(isEnabled() ? m_enabledPath : m_disabledPath, size(), devicePixelRatioF());
  }
  return QLabel::event(event);
}

void ImageLabel::SetUITheme(UITheme theme) {
  m_enabledPath = GetThemedImagePath(theme, ImageState::Enabled, m_path);
  m_disabledPath = GetThemedImagePath(theme, ImageState::Disabled, m_path);
  update();
}

void ImageLabel::paintEvent(QPaintEvent*) {
  const QString path = isEnabled() ? m_enabledPath : m_disabledPath;
  if (path.isEmpty())
    return;
  QPainter painter(this);
  const QRect target(0, 0, width(), height());
  if (m_svg) {
    SvgPicture::Draw(painter, path, target);
  } else {
    const QPixmap pixmap(path);
    if (!pixmap.isNull())
      painter.drawPixmap(target, pixmap, pixmap.rect());
  }
}

} // namespace Vyk
} // namespace Brevanteclor
