#pragma once
// The text base of the progress dialogs' widgets: the theme's text colour.
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

class Label : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  Label(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor
