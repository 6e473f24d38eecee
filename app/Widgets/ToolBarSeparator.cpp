#include "app/Widgets/ToolBarSeparator.h"

#include "app/Widgets/SvgPicture.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

// A plain widget that draws its line itself: a picture label per line cost a
// style sheet of its own and a label's polish for a drawing that only fills
// the widget.
ToolBarSeparator::ToolBarSeparator(const QString& path, int width, int height, QWidget* parent)
    : QWidget(parent), m_path(path) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedSize(std::max(0, width), std::max(0, height));
  SetUITheme(GetCurrentUITheme());
}

void ToolBarSeparator::SetUITheme(UITheme theme) {
  m_enabledPath = GetThemedImagePath(theme, ImageState::Enabled, m_path);
  m_disabledPath = GetThemedImagePath(theme, ImageState::Disabled, m_path);
  update();
}

QString ToolBarSeparator::ShownPath() const { return isEnabled() ? m_enabledPath : m_disabledPath; }

bool ToolBarSeparator::event(QEvent* event) {
  // Drawn ahead on the worker as the window first shows it.
  if (event->type() == QEvent::Show)
    SvgPicture::PrepareScaled(ShownPath(), size(), devicePixelRatioF());
  return QWidget::event(event);
}

void ToolBarSeparator::paintEvent(QPaintEvent*) {
  const QString path = ShownPath();
  if (path.isEmpty())
    return;
  QPainter painter(this);
  SvgPicture::Draw(painter, path, QRect(0, 0, width(), height()));
}

} // namespace Vyk
} // namespace Brevanteclor
