#pragma once
// The footer's search field: an editable box listing the recent searches
// (newest first, at most 20 kept), Return searches the text for its next
// hit in the bound view, Escape takes the hit's mark away and gives the
// focus back to the view.
#include "app/Widgets/ComboBox.h"

#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class DocumentTabView;

class SearchBox : public ComboBox {
  Q_OBJECT
public:
  static constexpr int kMaxRecentSearches = 20;

  explicit SearchBox(QWidget* parent);
  void SetMainDocView(DocumentTabView* view);
  // Ctrl+F: the field takes the focus with its text selected.
  void FocusForTyping();
  // Reads the recent searches again into the list.
  void UpdateRecentSearches();

public slots:
  void SearchNext();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QPointer<DocumentTabView> m_view;
};

} // namespace Vyk
} // namespace Brevanteclor
