/*
 * Assembles the frame shared by the right dock's panels: a scroll area on top, a content widget
 * inside it and an optional bottom row. The constructor creates the parts but does not install the
 * layout. A derived panel fills the content widget and then calls FinishLayout, which measures it,
 * fixes the width and installs the layout. The background and the dividing line are painted here,
 * in the theme current at that moment.
 */
#include "app/SidePanels/RightSidePanel.h"

#include "app/SidePanels/RightSidePanelScrollArea.h"
#include "app/SidePanels/RightSidePanelScrollAreaWidget.h"
#include "app/Widgets/ThemeStyle.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

// m_layout has no parent until FinishLayout installs it, so a panel that skips that call leaves
// its scroll area without a layout.
RightSidePanel::RightSidePanel(const QString& title, const QString& iconBasePath, QWidget* parent,
                               Qt::WindowFlags flags)
    : QWidget(parent, flags), m_layout(new QVBoxLayout), m_scrollArea(new ScrollArea(this)),
      m_scrollAreaWidget(new ScrollAreaWidget(this)), m_title(title),
      m_selectedIconPath(GetStateImagePath(iconBasePath, ImageState::Pressed, true)),
      m_iconPath(GetStateImagePath(iconBasePath, ImageState::Normal, true)) {
  setObjectName(title);
  setMinimumSize(UIScaled(10), UIScaled(10));
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  m_scrollArea->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  m_scrollAreaWidget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  QPalette palette = m_scrollAreaWidget->palette();
  palette.setBrush(QPalette::All, QPalette::Window, QColor(223, 223, 223));
  m_scrollAreaWidget->setPalette(palette);
  m_scrollAreaWidget->setAutoFillBackground(true);
  m_scrollAreaWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  // The scroll area takes ownership of the content widget here and becomes responsible for its
  // place.
  m_scrollArea->setWidget(m_scrollAreaWidget);
  m_layout->addWidget(m_scrollArea);
}

void RightSidePanel::ApplyUITheme(UITheme theme) {
  // The QWidget selector also reaches child widgets, so those without a background rule of their
  // own take this colour.
  setStyleSheet("QWidget{\tbackground-color: " + RoleColor(theme, 7) + ";}");
  update();
}

int RightSidePanel::GetScrollAreaWidth() const { return m_scrollArea->width(); }

void RightSidePanel::SetScrollAreaWidth(int width) { m_scrollArea->setFixedWidth(width); }

void RightSidePanel::FinishLayout(bool capHeight, QWidget* left, QWidget* right) {
  // The content is measured at the size its layout asks for: until the panel
  // is first shown nothing has laid it out.
  m_scrollAreaWidget->adjustSize();
  // Measured before setWidgetResizable(true), after which the scroll area resizes the content to
  // fit itself.
  const QSize content = m_scrollAreaWidget->size();
  m_scrollArea->setWidgetResizable(true);
  m_scrollArea->setFrameShape(QFrame::NoFrame);
  m_scrollArea->setFrameShadow(QFrame::Plain);
  // With content 280 wide and UIScaled(20) giving 20, the scroll area is fixed at 300.
  SetScrollAreaWidth(content.width() + UIScaled(20));
  if (capHeight)
    m_scrollArea->setMaximumHeight(content.height());
  m_scrollArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  // Null widgets are skipped; with both null the row is still added, but empty. Each call appends
  // another row, so a panel calls this once.
  for (QWidget* widget : {left, right})
    if (widget)
      row->addWidget(widget);
  m_layout->addLayout(row);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  setLayout(m_layout);
}

void RightSidePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const UITheme theme = GetCurrentUITheme();
  painter.fillRect(rect(), GetThemeColor(theme, 7));
  // The line under the scroll area parts the content from the bottom row.
  painter.setPen(QPen(GetThemeColor(theme, 12), 1));
  // The scroll area starts at the top, as the margins are 0: at height 400 it covers rows 0 to 399
  // and the line falls on row 401.
  const int y = m_scrollArea->height() + 1;
  painter.drawLine(0, y, m_scrollArea->width(), y);
}

} // namespace Vyk
} // namespace Brevanteclor
