#include "app/Widgets/SearchTextComboBox.h"

#include "app/Options/MainUIOptions.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/SearchTextComboBoxLineEdit.h"
#include "app/Widgets/SearchTextComboBoxListView.h"
#include "app/Widgets/ThemeStyle.h"

#include <QCompleter>
#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

SearchTextWidget::SearchTextComboBox::SearchTextComboBox(QWidget* parent) : QComboBox(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFixedHeight(UIScaled(22));
  ScrollBar::PutInPopupOf(this);
  setMinimumWidth(UIScaled(200));
  setFixedHeight(UIScaled(18));
  setInsertPolicy(QComboBox::InsertAtTop);
  setMaxCount(20);
  setMaxVisibleItems(5);
  // The field makes the box editable: made editable first, the box would
  // build a field of its own only to drop it.
  m_lineEdit = new LineEdit(this);
  m_lineEdit->setPlaceholderText(tr("Search"));
  setLineEdit(m_lineEdit);
  connect(m_lineEdit, &LineEdit::SearchNext, this, &SearchTextComboBox::OnSearchNext);
  connect(m_lineEdit, &LineEdit::EscapeSearch, this, &SearchTextComboBox::EscapeSearch);
  connect(m_lineEdit, &QLineEdit::textChanged, this, &SearchTextComboBox::TextChanged);
  m_listView = new ListView(this);
  if (QCompleter* completer = this->completer()) {
    completer->setPopup(m_listView);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
  }
  const QStringList recent = MainUIOptions::Instance()->GetRecentSearches();
  if (!recent.isEmpty()) {
    addItems(recent);
    setCurrentIndex(0);
    m_lineEdit->clear();
  }
  SetUITheme(GetCurrentUITheme());
}

void SearchTextWidget::SearchTextComboBox::OnSearchNext() { emit SearchNext(); }

bool SearchTextWidget::SearchTextComboBox::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The field's editing keys reach the field (the box hands its keys on);
    // the field claimed them before the window's shortcuts could.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !LineEdit::IsEditingKey(key)) {
      event->ignore();
      return false;
    }
  }
  return QComboBox::event(event);
}

void SearchTextWidget::SearchTextComboBox::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QComboBox{\tborder: none;\theight: %1px;\tfont-size: %2px;\tcolor: %3;\tbackground-color: %4;}"
                        "QComboBox:disabled{\tborder: none;\theight: %1px;\tfont-size: %2px;\tcolor: %5;\t"
                        "background-color: %6;}"
                        "QComboBox QAbstractItemView{\tborder: %7px solid %8;\tfont-size: %2px;\tcolor: %3;\t"
                        "selection-color: %3;\toutline: 0px;}"
                        "QComboBox::drop-down{\timage: none;}")
                    .arg(UIScaled(22))
                    .arg(UIScaled(11))
                    .arg(RoleColor(theme, 13))
                    .arg(RoleColor(theme, 10))
                    .arg(RoleColor(theme, 14))
                    .arg(RoleColor(theme, 11))
                    .arg(UIScaled(1))
                    .arg(RoleColor(theme, 12)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
