#include "app/SidePanels/CommentWidgetText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QWheelEvent>

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

CommentWidget::CommentWidgetText::CommentWidgetText(QWidget* parent) : QPlainTextEdit(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::ClickFocus);
  setFrameShape(QFrame::NoFrame);
  // Dark words on white on the card in either theme, whatever the list
  // around it is styled with.
  setStyleSheet("QPlainTextEdit{\tbackground-color: rgb(255, 255, 255);\tcolor: rgb(0, 0, 0);\tborder: none;}");
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &CommentWidgetText::SizeChanged);
}

int CommentWidget::CommentWidgetText::GetDocumentHeight() const {
  // A plain-text layout measures its document in lines, not pixels: the
  // pixels are the laid-out blocks' own heights.
  double height = 2 * document()->documentMargin();
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    height += blockBoundingRect(block).height();
  const QMargins margins = contentsMargins();
  return static_cast<int>(std::lround(height)) + margins.top() + margins.bottom();
}

QSize CommentWidget::CommentWidgetText::sizeHint() const {
  return QSize(QPlainTextEdit::sizeHint().width(), GetDocumentHeight());
}

void CommentWidget::CommentWidgetText::SizeChanged(const QSizeF&) {
  const int height = GetDocumentHeight();
  if (height == this->height() && height == minimumHeight())
    return;
  setFixedHeight(height);
  if (hasFocus())
    emit BottomEdgePositionChanged();
}

void CommentWidget::CommentWidgetText::mousePressEvent(QMouseEvent* event) {
  QPlainTextEdit::mousePressEvent(event);
  emit Clicked();
}

void CommentWidget::CommentWidgetText::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  emit NewContentRequested(toPlainText());
}

void CommentWidget::CommentWidgetText::wheelEvent(QWheelEvent* event) { event->ignore(); }

} // namespace Vyk
} // namespace Brevanteclor
