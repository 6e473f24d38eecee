#pragma once
// The kit's check box; its indicator artwork per state where the images exist.
#include "app/Widgets/UIThemedWidget.h"

#include <QCheckBox>

namespace Brevanteclor {
namespace Vyk {

class CheckBox : public QCheckBox, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  CheckBox(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor
