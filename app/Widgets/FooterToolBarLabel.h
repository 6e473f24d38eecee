#pragma once
// The footer's text labels (the "/" after the page field, the page count):
// the kit's themed label, so its text keeps its contrast on the bar.
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/Label.h"

namespace Brevanteclor {
namespace Vyk {

class FooterToolBar::Label : public Vyk::Label {
  Q_OBJECT
public:
  Label(const QString& text, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
