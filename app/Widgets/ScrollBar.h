#pragma once
// The kit's scroll bar: a flat track with a handle of the theme's colours.
#include "app/Widgets/UIThemedWidget.h"

#include <QScrollBar>

class QComboBox;

namespace Brevanteclor {
namespace Vyk {

class ScrollBar : public QScrollBar, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ScrollBar(Qt::Orientation orientation, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  // Gives a combo box's pop-up list this scroll bar, once: called as the list
  // first opens, so that boxes nobody opens never build their pop-up.
  static void PutInPopupOf(QComboBox* box);
};

} // namespace Vyk
} // namespace Brevanteclor
