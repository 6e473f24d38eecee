#include "app/SidePanels/LeftSidePanel.h"

#include "app/Common/UIHelpers.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

LeftSidePanel::LeftSidePanel(const QString& title, const QString& tabIconPath, QWidget* parent)
    : QWidget(parent), m_title(title), m_tabIconPath(tabIconPath), m_layout(new QVBoxLayout(this)) {
  setObjectName(title);
  m_selectedIconPath = GetShippedImagePath(tabIconPath, ImageState::Pressed);
  m_iconPath = GetShippedImagePath(tabIconPath, ImageState::Normal);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
}

void LeftSidePanel::CreateHeaderBar(QMenu* menu) {
  auto* header = new QWidget(this);
  header->setFixedHeight(UIScaled(28));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(UIScaled(8), 0, UIScaled(4), 0);
  auto* label = new QLabel(m_title, header);
  row->addWidget(label, 1);
  if (menu) {
    auto* button = new QToolButton(header);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolTip(m_title);
    row->addWidget(button);
  }
  m_layout->insertWidget(0, header);
}

} // namespace Vyk
} // namespace Brevanteclor
