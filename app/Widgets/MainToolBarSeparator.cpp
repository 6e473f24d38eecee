#include "app/Widgets/MainToolBarSeparator.h"

#include "app/Widgets/SvgPicture.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kSeparatorImage[] = ":/Images/MainToolBar/Separator.svg";
}

// A plain widget that draws its line itself: a label per line cost a style
// sheet of its own and a label's polish for a picture that never changes.
MainToolBar::Separator::Separator(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedSize(UIScaled(3), UIScaled(60));
  SetUITheme(GetCurrentUITheme());
}

void MainToolBar::Separator::SetUITheme(UITheme theme) {
  m_path = GetThemedImagePath(theme, ImageState::Enabled, kSeparatorImage);
  m_disabledPath = GetThemedImagePath(theme, ImageState::Disabled, kSeparatorImage);
  update();
}

bool MainToolBar::Separator::event(QEvent* event) {
  // Drawn ahead on the worker as the window first shows it.
  if (event->type() == QEvent::Show && !ShownPath().isEmpty()) {
    const qreal ratio = devicePixelRatioF();
    SvgPicture::Prepare(ShownPath(), QSize(static_cast<int>(std::lround(width() * ratio)),
                                      static_cast<int>(std::lround(height() * ratio))));
  }
  return QWidget::event(event);
}

QString MainToolBar::Separator::ShownPath() const { return isEnabled() ? m_path : m_disabledPath; }

void MainToolBar::Separator::paintEvent(QPaintEvent*) {
  const QString path = ShownPath();
  if (path.isEmpty())
    return;
  QPainter painter(this);
  SvgPicture::Draw(painter, path, QRect(0, 0, width(), height()));
}

} // namespace Vyk
} // namespace Brevanteclor
