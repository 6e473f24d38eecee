#pragma once
// The editor of a comment card's text. It never scrolls itself: its height
// follows its text, so the comment list scrolls instead, and a line typed at
// the bottom asks the list to keep the card's lower edge in view.
#include "app/SidePanels/CommentWidget.h"

#include <QPlainTextEdit>

namespace Brevanteclor {
namespace Vyk {

class CommentWidget::CommentWidgetText : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit CommentWidgetText(QWidget* parent);
  QSize sizeHint() const override;
  // The text's height in pixels, margins included.
  int GetDocumentHeight() const;

public slots:
  void SizeChanged(const QSizeF& size);

signals:
  void Clicked();
  void NewContentRequested(QString text);
  void BottomEdgePositionChanged();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The wheel scrolls the comment list, not the card's text.
  void wheelEvent(QWheelEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
