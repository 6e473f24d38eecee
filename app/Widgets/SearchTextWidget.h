#pragma once
// The footer's search box: an editable list of the recent search texts, the
// "Search Next" button and the whole-words and case-sensitive toggles. It
// searches nothing itself: the current view's search controller does, and
// gives the keyboard back to the box when it is done.
#include "app/Common/UIHelpers.h"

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

  explicit SearchTextWidget(QWidget* parent);
  // Null: no document view is current.
  void SetMainDocView(MainDocView* view);
  // The toggles take the theme's pictures. The box itself is not themed, and
  // its buttons pick their pictures only when given them: kept from the
  // theme the program started in, the light theme's dark strokes vanish on
  // the dark bar.
  void SetButtonsTheme(UITheme theme);

public slots:
  void SetFocus();
  void OnSearchPrev();
  void OnSearchNext();
  void OnWholeWordsCheckClicked(bool checked);
  void OnCaseSensitiveCheckClicked(bool checked);

private:
  QPointer<MainDocView> m_view;
  SearchTextComboWidget* m_combo;
  ImageCaptionButton* m_wholeWords;
  ImageCaptionButton* m_caseSensitive;
};

} // namespace Vyk
} // namespace Brevanteclor
