/*
 * Builds the cell's grid: the theme buttons in the first row, the scale and its restart notice in
 * the third. The buttons' toggled signals become ChangeUITheme, while the scale widget's
 * RestartRequired only switches the notice on and off.
 */
#include "app/Widgets/StartPageUserInterfaceWidget.h"

#include "app/Widgets/StartPageScaleWidget.h"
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
  // Checking one button unchecks the other, and a click on the checked one leaves it checked.
  group->setExclusive(true);
  group->addButton(m_light);
  group->addButton(m_dark);
  grid->addLayout(buttons, 0, 1);
  // Row 1 stays empty; the scale, and a restart notice while it differs.
  grid->addWidget(new Label(tr("Scale:"), this), 2, 0);
  m_scale = new ScaleWidget(this);
  grid->addWidget(m_scale, 2, 1);
  // Shares a grid cell with the restart notice and has its size, so the column keeps its width
  // whichever of the two is visible.
  m_placeholder = new QWidget(this);
  m_placeholder->setFixedSize(UIScaled(22), UIScaled(22));
  m_placeholder->setStyleSheet("QWidget{\tbackground-color: transparent;}");
  auto* notice = new ImageCaptionButton(
      QString(":/Images/Widgets/StartPage/UserInterface/RestartRequired.%1").arg(GetImageFileSuffix()), UIScaled(22),
      UIScaled(22), this);
  notice->setObjectName("RestartRequired");
  notice->setToolTip(tr("Please restart the application to apply\nthe User Interface scale change."));
  // Hidden explicitly, or it would appear along with its parent. This fits the slider, which
  // starts at the position in use.
  notice->hide();
  m_restart = notice;
  grid->addWidget(m_placeholder, 2, 2);
  grid->addWidget(m_restart, 2, 2);
  connect(m_scale, &ScaleWidget::RestartRequired, this, [this](bool required) {
    m_restart->setVisible(required);
    m_placeholder->setVisible(!required);
  });
  m_contentLayout->addLayout(grid);
  // A switch from light to dark toggles both buttons, but only the one going on emits, so one
  // request goes out. This also happens when SetUITheme does the checking, not just on a click.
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
