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
  // The artwork ships as drawings only: a bitmap asked for at scale 1 falls
  // back to the drawing of the same name.
  auto statePath = [&tabIconPath](ImageState state) {
    QString path = GetStateImagePath(tabIconPath, state, true);
    const QFileInfo info(tabIconPath);
    if (path.isEmpty() && !info.suffix().isEmpty() && info.suffix() != "svg")
      path = GetStateImagePath(info.path() + '/' + info.completeBaseName() + ".svg", state, true);
    return path;
  };
  m_selectedIconPath = statePath(ImageState::Pressed);
  m_iconPath = statePath(ImageState::Normal);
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
