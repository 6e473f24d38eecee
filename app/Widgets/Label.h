#pragma once
// The kit's text label.
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class Label : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  Label(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor
