/*
 * Draws a flat grey vertical line; the style rule matches frameShape 5, the value of
 * QFrame::VLine, so both must change together.
 */
#include "app/Widgets/VSeparator.h"

namespace Brevanteclor {
namespace Vyk {

VSeparator::VSeparator(QWidget* parent) : QFrame(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFrameShape(QFrame::VLine);
  setFrameShadow(QFrame::Plain);
  setMidLineWidth(0);
  setStyleSheet("QFrame[frameShape=\"5\"]{color: rgb(192, 192, 192);}");
}

} // namespace Vyk
} // namespace Brevanteclor
