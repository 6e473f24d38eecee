#pragma once
// The footer's search box: an editable list of the recent search texts, the
// "Search Next" button and the whole-words and case-sensitive toggles. It
// searches nothing itself: the current view's search controller does, and
// gives the keyboard back to the box when it is done.
#include "app/Common/UIHelpers.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

class DocumentTabView;
class ImageCaptionButton;

class SearchTextWidget : public QWidget {
  Q_OBJECT
public:
  class SearchTextComboWidget;
  class SearchTextComboBox;

  // The recent texts the drop-down takes (and the stored list keeps).
  static constexpr int kMaxRecentSearches = 20;

  explicit SearchTextWidget(QWidget* parent);
  // Null: no document view is current.
  void SetMainDocView(DocumentTabView* view);
  // Ctrl+F: the field takes the keys with its text selected.
  void FocusForTyping();
  // The toggles and the search button take the theme's pictures.
  void SetButtonsTheme(UITheme theme);

  SearchTextComboWidget* GetComboWidget() const { return m_combo; }
  SearchTextComboBox* GetComboBox() const;
  ImageCaptionButton* GetWholeWordsButton() const { return m_wholeWords; }
  ImageCaptionButton* GetCaseSensitiveButton() const { return m_caseSensitive; }
  ImageCaptionButton* GetSearchNextButton() const;

public slots:
  void SetFocus();
  void OnSearchPrev();
  void OnSearchNext();
  void OnWholeWordsCheckClicked(bool checked);
  void OnCaseSensitiveCheckClicked(bool checked);

private:
  void OnEscapeSearch();

  QPointer<DocumentTabView> m_view;
  QMetaObject::Connection m_sessionDone;
  SearchTextComboWidget* m_combo;
  ImageCaptionButton* m_wholeWords;
  ImageCaptionButton* m_caseSensitive;
};

} // namespace Vyk
} // namespace Brevanteclor
