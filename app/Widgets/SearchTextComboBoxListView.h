#pragma once
// The pop-up list of the search box's completion, in the theme's colours.
#include "app/Widgets/SearchTextComboBox.h"

#include <QListView>

namespace Brevanteclor {
namespace Vyk {

class SearchTextWidget::SearchTextComboBox::ListView : public QListView, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  explicit ListView(QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor
