#include "app/SidePanels/CommentWidgetButton.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

CommentWidget::Button::Button(const QString& imagePath, const QString& toolTip, QWidget* parent)
    : PushButton(imagePath, true, QString(), UIScaled(11), parent) {
  setStyleSheet(styleSheet() + "QPushButton{color: rgba(0, 0, 0, 0);}");
  setFixedSize(UIScaled(15), UIScaled(15));
  setFocusPolicy(Qt::NoFocus);
  setToolTip(toolTip);
}

} // namespace Vyk
} // namespace Brevanteclor
