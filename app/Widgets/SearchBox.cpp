#include "app/Widgets/SearchBox.h"

#include "app/Common/UIHelpers.h"
#include "app/Main/SearchTextController.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/DocumentTabView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Brevanteclor {
namespace Vyk {

SearchBox::SearchBox(QWidget* parent) : ComboBox(parent) {
  setObjectName("SearchBox");
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxCount(kMaxRecentSearches);
  setFixedWidth(UIScaled(180));
  setToolTip(tr("Search Text"));
  lineEdit()->setPlaceholderText(tr("Search"));
  setEnabled(false);
  UpdateRecentSearches();
}

void SearchBox::SetMainDocView(DocumentTabView* view) {
  m_view = view;
  setEnabled(view != nullptr);
}

void SearchBox::UpdateRecentSearches() {
  const QString text = currentText();
  const QSignalBlocker block(this);
  clear();
  addItems(MainUIOptions::Instance()->GetRecentSearches().mid(0, kMaxRecentSearches));
  setEditText(text);
}

void SearchBox::FocusForTyping() {
  if (!isEnabled())
    return;
  setFocus(Qt::ShortcutFocusReason);
  lineEdit()->selectAll();
}

void SearchBox::SearchNext() {
  const QString text = currentText();
  if (!m_view || text.isEmpty() || !m_view->GetSearchController())
    return;
  m_view->GetSearchController()->SearchNext(text);
  // The list the search stored, cut to what the box keeps.
  QStringList recent = MainUIOptions::Instance()->GetRecentSearches();
  if (recent.size() > kMaxRecentSearches) {
    recent = recent.mid(0, kMaxRecentSearches);
    MainUIOptions::Instance()->SetRecentSearches(recent);
  }
  UpdateRecentSearches();
  setEditText(text);
}

void SearchBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    SearchNext();
    return;
  }
  // Escape ends the search: the mark goes and the view takes the keys.
  if (event->key() == Qt::Key_Escape && m_view) {
    if (m_view->GetSearchController())
      m_view->GetSearchController()->ClearHighlight();
    m_view->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  ComboBox::keyPressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
