#include "app/Dialogs/Dialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Options/CommonUIOptions.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {


Dialog::SettingsButton::SettingsButton(QWidget* parent) : ImageButton(":/Images/Dialog/SettingsButton.svg", parent) {
  setFixedSize(UIScaled(26), UIScaled(26));
  setFocusPolicy(Qt::NoFocus);
  setObjectName("SettingsButton");
}

Dialog::Dialog(bool settingsButton, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_settingsButton(settingsButton), m_mainLayout(new QVBoxLayout) {
  if (std::unique_ptr<QIcon> icon = LoadIcon(":/Images/AppIcon"))
    setWindowIcon(*icon);
  m_mainLayout->setContentsMargins(UIScaled(10), UIScaled(10), UIScaled(10), UIScaled(10));
  m_mainLayout->setSpacing(UIScaled(10));
  update();
}

void Dialog::RemoveHelpButton() { setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint); }

void Dialog::SetUITheme(UITheme) { update(); }

void Dialog::AddButtonRow(QWidget* left, QWidget* b1, QWidget* b2, QWidget* b3, QWidget* b4) {
  m_mainLayout->addSpacing(UIScaled(10));
  auto* row = new QHBoxLayout;
  row->setSpacing(UIScaled(10));
  if (m_settingsButton) {
    auto* settings = new SettingsButton(this);
    connect(settings, &QPushButton::clicked, this, &Dialog::SettingsButtonClicked);
    row->addWidget(settings);
  }
  if (left)
    row->addWidget(left);
  row->addStretch();
  for (QWidget* button : {b1, b2, b3, b4})
    if (button)
      row->addWidget(button);
  m_mainLayout->addLayout(row);
  m_mainLayout->setSizeConstraint(QLayout::SetFixedSize);
  setLayout(m_mainLayout);
}

void Dialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_initialFocus)
    m_initialFocus->setFocus(Qt::OtherFocusReason);
}

void Dialog::SetInitialFocus(QWidget* widget) {
  m_initialFocus = widget;
  if (widget)
    widget->setFocus(Qt::OtherFocusReason);
}

void Dialog::paintEvent(QPaintEvent*) {
  const UITheme theme = CommonUIOptions::Instance().GetUITheme();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  const int band = UIScaled(46);
  painter.fillRect(QRect(0, 0, width(), height() - band), GetThemeColor(theme, 7));
  painter.fillRect(QRect(0, height() - band, width(), band), GetThemeColor(theme, 9));
}

} // namespace Vyk
} // namespace Brevanteclor
