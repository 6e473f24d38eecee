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

class MainDocView;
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
  void SetMainDocView(MainDocView* view);
  // The toggles take the theme's pictures. The box itself is not themed, and
  // its buttons pick their pictures only when given them: kept from the
  // theme the program started in, the light theme's dark strokes vanish on
  // the dark bar.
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

  QPointer<MainDocView> m_view;
  QMetaObject::Connection m_sessionDone;
  SearchTextComboWidget* m_combo;
  ImageCaptionButton* m_wholeWords;
  ImageCaptionButton* m_caseSensitive;
};

} // namespace Vyk
} // namespace Brevanteclor
