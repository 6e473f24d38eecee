#pragma once
// A small search front end: a search text with a history, whole-words and
// case options, and a Search button that reads Next once a search runs. It
// searches nothing itself: a search controller connects to its signals. Each
// dialog records where it stood when it was closed.
#include "app/Dialogs/Dialog.h"

#include <QPoint>
#include <QStringList>

class QCheckBox;
class QComboBox;

namespace Brevanteclor {
namespace Vyk {

class CheckBox;
class ComboBox;

class SearchTextDialog : public Dialog {
  Q_OBJECT
public:
  SearchTextDialog(const QStringList& history, bool wholeWords, bool caseSensitive, QWidget* parent);

  // The entries of the text list, newest first (the history to keep).
  QStringList GetHistory() const;
  QPushButton* GetSearchButton() const { return m_search; }
  QComboBox* GetSearchTextCombo() const;
  QCheckBox* GetWholeWordsCheckBox() const;
  QCheckBox* GetCaseSensitiveCheckBox() const;
  static constexpr int MaxHistory = 20;

signals:
  void SetSearchText(QString text);
  void SetWholeWords(bool on);
  void SetCaseSensitive(bool on);
  void SearchNext();
  void CancelSearch();

public slots:
  void OnSearchRequest();
  void OnCancelRequest();
  void OnSearchTextComboEdited(QString text);
  void OnWholeWordsChecked();
  void OnCaseSensitiveChecked();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  QPoint m_position;
  bool m_positionRecorded = false;
  bool m_textChanged = false;
  ComboBox* m_text;
  CheckBox* m_wholeWords;
  CheckBox* m_caseSensitive;
  StandardButton* m_search;
  StandardButton* m_cancel;
};

} // namespace Vyk
} // namespace Brevanteclor
