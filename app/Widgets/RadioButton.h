#pragma once
// The kit's radio button; its indicator artwork per theme and state where it exists.
#include "app/Widgets/UIThemedWidget.h"

#include <QRadioButton>

namespace Brevanteclor {
namespace Vyk {

class RadioButton : public QRadioButton, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  RadioButton(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor
