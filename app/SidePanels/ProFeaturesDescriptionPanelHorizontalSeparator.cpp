/*
 * Draws a thin line across the full width by filling its own rectangle with a colour chosen by
 * theme.
 */
#include "app/SidePanels/ProFeaturesDescriptionPanelHorizontalSeparator.h"

#include "app/Common/UIHelpers.h"

#include <QPainter>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

ProFeaturesDescriptionPanel::HorizontalSeparator::HorizontalSeparator(QWidget* parent) : QWidget(parent) {
  // Scaling may round down to 0, which would make the line vanish; the floor is one pixel.
  setFixedHeight(std::max(1, UIScaled(1)));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  SetUITheme(GetCurrentUITheme());
}

QColor ProFeaturesDescriptionPanel::HorizontalSeparator::LineColor(UITheme theme) {
  // Every theme other than Light gets the dark grey.
  return theme == Light ? QColor(192, 192, 192) : QColor(44, 44, 44);
}

void ProFeaturesDescriptionPanel::HorizontalSeparator::SetUITheme(UITheme theme) {
  // Stored first, because the repaint that update() schedules reads m_theme.
  m_theme = theme;
  update();
}

void ProFeaturesDescriptionPanel::HorizontalSeparator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), LineColor(m_theme));
}

} // namespace Vyk
} // namespace Brevanteclor
