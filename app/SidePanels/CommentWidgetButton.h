#pragma once
// The small picture buttons of a comment card: the picture fills the button,
// its words are only its tool tip (the caption is drawn transparent).
#include "app/SidePanels/CommentWidget.h"
#include "app/Widgets/PushButton.h"

namespace Brevanteclor {
namespace Vyk {

class CommentWidget::Button : public PushButton {
public:
  Button(const QString& imagePath, const QString& toolTip, QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
