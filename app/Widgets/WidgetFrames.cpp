/*
 * Paints fills, outlines and single edge lines onto a widget. The drawing functions check the
 * widget with CanPaint, take their pen from FramePen and get from InsetRectForPen a rectangle
 * moved inwards, so that a centred pen stroke is not clipped at the widget's edge.
 */
#include "app/Widgets/WidgetFrames.h"

#include "app/Common/UIHelpers.h"

#include <QPainter>
#include <QWidget>

namespace Brevanteclor {
namespace Vyk {

// Qt draws a rectangle outline's right and bottom edges one pixel beyond QRect::right() and
// bottom(), so an outline needs a larger far inset. With a scaled width of 3 the near sides move
// by 1 and the far sides by 2 for an outline, by 1 for lines. With 1 the insets are 0 and 1, or 0
// and 0.
QRect InsetRectForPen(const QRect& rect, int width, bool outline) {
  if (rect.isNull() || width == 0)
    return rect;
  const int c = UIScaled(width);
  const int far = outline ? (c + 1) / 2 : (c - 1) / 2;
  return rect.adjusted(c / 2, c / 2, -far, -far);
}

namespace {
// Width 0 has to be turned away here, since Qt draws a pen of width 0 as a one-pixel line.
bool CanPaint(QWidget* widget, int width) { return widget && !widget->rect().isNull() && width != 0; }

QPen FramePen(const QColor& color, int width) {
  QPen pen(color);
  pen.setWidth(UIScaled(width));
  // Mitred joins give the outline square corners; Qt's default join bevels them.
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}
} // namespace

void DrawWidgetFrame(QWidget* widget, const QColor& color, int width) {
  if (!CanPaint(widget, width))
    return;
  QPainter painter(widget);
  painter.setPen(FramePen(color, width));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(InsetRectForPen(QRect(QPoint(0, 0), widget->size()), width, true));
}

void FillAndFrameWidget(QWidget* widget, const QColor& fill, const QColor& frame, int width) {
  if (!CanPaint(widget, width))
    return;
  QPainter painter(widget);
  // The fill covers the whole widget, so it must come before the frame.
  painter.fillRect(QRect(QPoint(0, 0), widget->size()), QBrush(fill));
  painter.setPen(FramePen(frame, width));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(InsetRectForPen(QRect(QPoint(0, 0), widget->size()), width, true));
}

void DrawWidgetSides(QWidget* widget, const QColor& fill, const QColor& line, bool left, bool top, bool right,
                     bool bottom, int width) {
  if (!CanPaint(widget, width))
    return;
  QPainter painter(widget);
  painter.fillRect(QRect(QPoint(0, 0), widget->size()), QBrush(fill));
  painter.setPen(FramePen(line, width));
  const QRect r = InsetRectForPen(QRect(QPoint(0, 0), widget->size()), width, false);
  if (left)
    painter.drawLine(r.bottomLeft(), r.topLeft());
  if (top)
    painter.drawLine(r.topLeft(), r.topRight());
  if (right)
    painter.drawLine(r.topRight(), r.bottomRight());
  if (bottom)
    painter.drawLine(r.bottomRight(), r.bottomLeft());
}

} // namespace Vyk
} // namespace Brevanteclor
