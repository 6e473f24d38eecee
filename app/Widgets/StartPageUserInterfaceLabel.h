#pragma once
// A label of the start page's interface cell.
#include "app/Widgets/ImageCaptionButton.h"
#include "app/Widgets/StartPageUserInterfaceWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class StartPageWidget::ContentContainerWidget::UserInterfaceWidget::Label : public QLabel,
                                                                             public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  Label(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
};

} // namespace Vyk
} // namespace Brevanteclor
