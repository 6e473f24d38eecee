#include "app/SidePanels/CommentWidgetCommentLabel.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

CommentWidget::CommentLabel::CommentLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // Author names and dates are shown as they are, never as markup.
  setTextFormat(Qt::PlainText);
  SetUITheme(GetCurrentUITheme());
}

QString CommentWidget::CommentLabel::StyleSheet() {
  return QString("QLabel{\tfont-size: %1px;\tfont-weight: bold;\tcolor: rgb(100, 100, 100);\tbackground: transparent;}")
      .arg(UIScaled(11));
}

void CommentWidget::CommentLabel::SetUITheme(UITheme) { setStyleSheet(StyleSheet()); }

} // namespace Vyk
} // namespace Brevanteclor
