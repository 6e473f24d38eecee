#pragma once
// The mix-in of every themed widget: a widget derives from one Qt widget class
// and virtually from this; SetUITheme rebuilds its style sheet (or images) for
// a theme from colour roles and scaled sizes. A theme change reaches every
// themed descendant of the main window through ApplyUIThemeToChildren.
#include "app/Common/UIHelpers.h"

#include <QtPlugin>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

class UIThemedWidget {
public:
  virtual ~UIThemedWidget() = default;
  virtual void SetUITheme(UITheme theme) = 0;
};

// The theme stored in the interface options: what a widget takes when built.
UITheme GetCurrentUITheme();
// Restyles every themed descendant of the window (not the window itself) and
// repaints the window.
void ApplyUIThemeToChildren(QWidget* window, UITheme theme);

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_INTERFACE(Brevanteclor::Vyk::UIThemedWidget, "Vyk::UIThemedWidget")
