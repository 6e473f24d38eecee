/*
 * Paints one list row as a full-width fill with the option's text over it; the colours come from
 * the delegate's members, the row's state from the view.
 */
#include "app/AcroForms/ListWidgetItemDelegate.h"

#include <QPainter>
#include <QStyle>

namespace Brevanteclor {
namespace Vyk {

ListWidgetItemDelegate::ListWidgetItemDelegate(int indent, const QColor& backgroundColor, const QColor& textColor,
                                               const QColor& selectionBackgroundColor, const QColor& selectedTextColor,
                                               QObject* parent)
    : QStyledItemDelegate(parent), indent(indent), backgroundColor(backgroundColor),
      selectionBackgroundColor(selectionBackgroundColor), textColor(textColor), selectedTextColor(selectedTextColor),
      hoverBackgroundColor(selectionBackgroundColor) {
  // 100 of 255 is about 39 percent opaque, so a hovered row shows the selection colour faintly.
  hoverBackgroundColor.setAlpha(100);
}

void ListWidgetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given,
                                   const QModelIndex& index) const {
  painter->setRenderHint(QPainter::Antialiasing, true);
  QStyleOptionViewItem option(given);
  // Fills the copy with the index's own text, font and alignment, which the drawing below reads.
  initStyleOption(&option, index);
  QRect textRect = option.rect;
  textRect.setLeft(textRect.left() + indent);
  const bool selected = option.state & QStyle::State_Selected;
  // A selected row under the mouse keeps the selection fill. The fill covers the whole row, while
  // indent moves only the text's left edge: with indent 2, a row that starts at x 0 has its text
  // from x 2.
  QColor fill = backgroundColor;
  if (selected)
    fill = selectionBackgroundColor;
  else if ((option.state & QStyle::State_MouseOver) && hoverBackgroundColor.isValid())
    fill = hoverBackgroundColor;
  if (fill.isValid())
    painter->fillRect(option.rect, fill);
  painter->save();
  QPen pen = painter->pen();
  pen.setColor(selected ? selectedTextColor : textColor);
  painter->setPen(pen);
  painter->setFont(option.font);
  // Option texts are plain text, never markup.
  painter->drawText(textRect, static_cast<int>(option.displayAlignment), option.text);
  painter->restore();
}

} // namespace Vyk
} // namespace Brevanteclor
