/*
 * Collects a search text and two options and reports them as signals, leaving the search to
 * whoever is connected. Edits only mark the text as changed; the next search request sends the
 * text first and then asks for a match. The option boxes report at once when clicked. The Cancel
 * button, Escape and closing the window all end in closeEvent(), which reports the end of the
 * search.
 */
#include "app/Dialogs/SearchTextDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/CheckBox.h"
#include "app/Widgets/ComboBox.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

SearchTextDialog::SearchTextDialog(const QStringList& history, bool wholeWords, bool caseSensitive, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_text(new ComboBox(this)),
      m_wholeWords(new CheckBox(tr("&Whole Words Only"), this)),
      m_caseSensitive(new CheckBox(tr("C&ase-sensitive"), this)), m_search(new StandardButton(tr("&Search"), this)),
      m_cancel(new StandardButton(tr("&Cancel"), this)) {
  setWindowTitle(tr("Search"));
  RemoveHelpButton();
  m_text->setObjectName("SearchText");
  m_text->setMinimumWidth(UIScaled(200));
  m_text->setEditable(true);
  m_text->setInsertPolicy(QComboBox::InsertAtTop);
  // Qt refuses a new text into a full list; one place more, then the oldest
  // goes, so a confirmed text always stands at the top.
  m_text->setMaxCount(MaxHistory + 1);
  connect(m_text->model(), &QAbstractItemModel::rowsInserted, this, [this]() {
    // With 20 entries and a new one at the top the count is 21, so index 20, the oldest, is
    // removed.
    while (m_text->count() > MaxHistory)
      m_text->removeItem(m_text->count() - 1);
  });
  m_text->setMaxVisibleItems(5);
  // Case-sensitive completion keeps a typed "word" from being completed to an older entry "Word".
  if (QCompleter* completer = m_text->completer())
    completer->setCaseSensitivity(Qt::CaseSensitive);
  connect(m_text, &QComboBox::editTextChanged, this, &SearchTextDialog::OnSearchTextComboEdited);
  m_mainLayout->addWidget(m_text);

  auto* options = new QHBoxLayout;
  options->setSpacing(UIScaled(10));
  m_wholeWords->setObjectName("WholeWords");
  m_caseSensitive->setObjectName("CaseSensitive");
  options->addWidget(m_wholeWords);
  options->addWidget(m_caseSensitive);
  m_mainLayout->addLayout(options);
  // clicked, unlike toggled, is not emitted by setChecked(), so the starting states set below send
  // no signals.
  connect(m_wholeWords, &QCheckBox::clicked, this, &SearchTextDialog::OnWholeWordsChecked);
  connect(m_caseSensitive, &QCheckBox::clicked, this, &SearchTextDialog::OnCaseSensitiveChecked);

  m_search->setObjectName("SearchButton");
  connect(m_search, &QPushButton::clicked, this, &SearchTextDialog::OnSearchRequest);
  connect(m_cancel, &QPushButton::clicked, this, &SearchTextDialog::OnCancelRequest);
  AddButtonRow(nullptr, m_search, m_cancel, nullptr, nullptr);

  m_text->clear();
  // The edit signal is already connected, so filling the list marks the text as changed and the
  // first search sends the preselected entry. An empty history leaves nothing to search for, hence
  // the disabled button.
  if (history.isEmpty()) {
    m_search->setEnabled(false);
  } else {
    // At most the list's own bound, newest first as given.
    m_text->addItems(history.mid(0, MaxHistory));
    m_text->setCurrentIndex(0);
  }
  m_wholeWords->setChecked(wholeWords);
  m_caseSensitive->setChecked(caseSensitive);
  if (m_positionRecorded)
    move(m_position);
  SetInitialFocus(m_text);
  m_text->setFocus(Qt::OtherFocusReason);
  m_search->setDefault(true);
}

QStringList SearchTextDialog::GetHistory() const {
  QStringList entries;
  for (int i = 0; i < m_text->count(); ++i)
    entries << m_text->itemText(i);
  return entries;
}

QComboBox* SearchTextDialog::GetSearchTextCombo() const { return m_text; }
QCheckBox* SearchTextDialog::GetWholeWordsCheckBox() const { return m_wholeWords; }
QCheckBox* SearchTextDialog::GetCaseSensitiveCheckBox() const { return m_caseSensitive; }

// The button is touched only when the text turns from empty to non-empty or back, while the
// changed mark is set on every edit.
void SearchTextDialog::OnSearchTextComboEdited(QString text) {
  const bool enable = !text.isEmpty();
  if (enable != m_search->isEnabled()) {
    m_search->setEnabled(enable);
    m_search->setText(tr("&Search"));
  }
  if (m_text->count() == 1)
    m_text->update();
  m_textChanged = true;
}

void SearchTextDialog::OnWholeWordsChecked() {
  m_search->setText(tr("&Search"));
  emit SetWholeWords(m_wholeWords->isChecked());
}

void SearchTextDialog::OnCaseSensitiveChecked() {
  m_search->setText(tr("&Search"));
  emit SetCaseSensitive(m_caseSensitive->isChecked());
}

// The text must go out before SearchNext(), so that the receiver knows it when asked for a match.
// Typing "abc" and clicking twice sends SetSearchText("abc"), SearchNext(), then SearchNext()
// alone.
void SearchTextDialog::OnSearchRequest() {
  if (m_textChanged) {
    m_textChanged = false;
    emit SetSearchText(m_text->currentText());
  }
  m_search->setText(tr("&Next"));
  emit SearchNext();
}

void SearchTextDialog::OnCancelRequest() { close(); }

// The label goes back to Search because the running search ends here; a later request starts
// afresh.
void SearchTextDialog::closeEvent(QCloseEvent* event) {
  m_search->setText(tr("&Search"));
  emit CancelSearch();
  m_position = pos();
  m_positionRecorded = true;
  event->accept();
}

// Return starts a search here instead of reaching QDialog's default-button handling. Every other
// key that arrives is accepted, so it does not travel on to a parent widget.
void SearchTextDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Escape: close(); break;
  case Qt::Key_Return:
  case Qt::Key_Enter: OnSearchRequest(); break;
  default: break;
  }
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
