#include "app/Widgets/SearchTextComboWidget.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/SearchTextComboBox.h"
#include "app/Widgets/ThemeStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace Brevanteclor {
namespace Vyk {

SearchTextWidget::SearchTextComboWidget::SearchTextComboWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(0);
  const int m = UIScaled(1);
  layout->setContentsMargins(m, m, m, m);
  m_comboBox = new SearchTextComboBox(this);
  layout->addWidget(m_comboBox);
  m_separator = new QWidget(this);
  m_separator->setAutoFillBackground(true);
  m_separator->setFixedSize(UIScaled(1), UIScaled(22) - 3 * UIScaled(2));
  layout->addWidget(m_separator);
  // Ctrl+F belongs to the action table's "Search Text" (one action per
  // shortcut); the button searches on a click.
  m_next = new ImageCaptionButton(QString(":/Images/Widgets/SearchTextWidget/Next.%1").arg(GetImageFileSuffix()),
                                  UIScaled(20), UIScaled(20), this);
  m_next->setObjectName("searchNext");
  m_next->setEnabled(false);
  m_next->setFocusPolicy(Qt::NoFocus);
  m_next->setToolTip(tr("Search Next"));
  layout->addWidget(m_next);
  connect(m_next, &QAbstractButton::clicked, this, &SearchTextComboWidget::SearchNext);
  connect(m_comboBox, &SearchTextComboBox::SearchNext, this, &SearchTextComboWidget::SearchNext);
  connect(m_comboBox, &SearchTextComboBox::EscapeSearch, this, &SearchTextComboWidget::EscapeSearch);
  connect(m_comboBox, &SearchTextComboBox::TextChanged, this, &SearchTextComboWidget::OnTextChanged);
  setFixedHeight(UIScaled(22));
  SetUITheme(GetCurrentUITheme());
}

void SearchTextWidget::SearchTextComboWidget::OnTextChanged(const QString& text) {
  m_next->setEnabled(!text.isEmpty());
}

QString SearchTextWidget::SearchTextComboWidget::FrameStyleSheet(UITheme theme) {
  // clang-format off
  const QString sheet("QWidget{\tborder: %1px solid %2;\tbackground-color: %3;}QWidget:disabled{\tborder: %1px solid %2;\tbackground-color: %4;}");
  // clang-format on
  return sheet.arg(UIScaled(1)).arg(RoleColor(theme, 12)).arg(RoleColor(theme, 10)).arg(RoleColor(theme, 11));
}

void SearchTextWidget::SearchTextComboWidget::SetUITheme(UITheme theme) {
  const QString sheet = FrameStyleSheet(theme);
  if (sheet != styleSheet())
    setStyleSheet(sheet);
  QPalette palette = m_separator->palette();
  palette.setColor(QPalette::All, QPalette::Window, GetThemeColor(theme, 12));
  m_separator->setPalette(palette);
}

void SearchTextWidget::SearchTextComboWidget::paintEvent(QPaintEvent*) {
  // Through the style, so that the style sheet's frame and colours show.
  QStyleOption option;
  option.initFrom(this);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace Vyk
} // namespace Brevanteclor
