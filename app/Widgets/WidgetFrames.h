#pragma once
// Frames painted inside a widget with a pen of a scaled width, kept wholly
// inside the widget.
#include <QColor>
#include <QRect>

class QWidget;

namespace Brevanteclor {
namespace Vyk {

// outline true: for a rectangle outline; false: for single lines.
QRect InsetRectForPen(const QRect& rect, int width, bool outline);
void DrawWidgetFrame(QWidget* widget, const QColor& color, int width);
void FillAndFrameWidget(QWidget* widget, const QColor& fill, const QColor& frame, int width);
void DrawWidgetSides(QWidget* widget, const QColor& fill, const QColor& line, bool left, bool top, bool right,
                     bool bottom, int width);

} // namespace Vyk
} // namespace Brevanteclor
