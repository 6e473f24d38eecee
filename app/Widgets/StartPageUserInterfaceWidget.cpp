#include "app/Widgets/StartPageUserInterfaceWidget.h"

#include "app/Widgets/StartPageThemeDarkButton.h"
#include "app/Widgets/StartPageThemeLightButton.h"
#include "app/Widgets/StartPageUserInterfaceLabel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::UserInterfaceWidget::UserInterfaceWidget(QWidget* parent)
    : Cell(250, tr("Customize User Interface"), parent) {
  setObjectName("UserInterface");
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(UIScaled(10));
  grid->addWidget(new Label(tr("Theme:"), this), 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(UIScaled(10));
  m_light = new ThemeLightButton(this);
  m_dark = new ThemeDarkButton(this);
  buttons->addWidget(m_light);
  buttons->addWidget(m_dark);
  buttons->addStretch();
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  group->addButton(m_light);
  group->addButton(m_dark);
  grid->addLayout(buttons, 0, 1);
  m_contentLayout->addLayout(grid);
  connect(m_light, &QPushButton::toggled, this, [this](bool checked) {
    if (checked)
      emit ChangeUITheme(Light);
  });
  connect(m_dark, &QPushButton::toggled, this, [this](bool checked) {
    if (checked)
      emit ChangeUITheme(Dark);
  });
}

} // namespace Vyk
} // namespace Brevanteclor
