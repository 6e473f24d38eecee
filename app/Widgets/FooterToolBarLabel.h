#pragma once
// The footer's text labels (the "/" after the page field, the page count),
// themed so that their text keeps its contrast on the bar.
#include "app/Widgets/FooterToolBar.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class FooterToolBar::Label : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  Label(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor
