#pragma once
// The author and date lines of a comment card: small bold grey words on the
// card's own colour, alike in both themes.
#include "app/SidePanels/CommentWidget.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class CommentWidget::CommentLabel : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  CommentLabel(const QString& text, QWidget* parent);
  void SetUITheme(UITheme theme) override;
  static QString StyleSheet();
};

} // namespace Vyk
} // namespace Brevanteclor
