#pragma once
// The kit's scroll bar: a flat track with a handle of the theme's colours.
#include "app/Widgets/UIThemedWidget.h"

#include <QScrollBar>

class QAbstractScrollArea;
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
  // Gives the area this scroll bar for the orientation. The bar takes its
  // sheet once it is in place: the area moves a bar put in into a holder of
  // its own, and a bar that already had a sheet would be styled again there.
  static ScrollBar* PutIn(QAbstractScrollArea* area, Qt::Orientation orientation);

private:
  struct Unstyled {};
  ScrollBar(Qt::Orientation orientation, QWidget* parent, Unstyled);
};

} // namespace Vyk
} // namespace Brevanteclor
