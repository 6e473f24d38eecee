#include "app/Widgets/HSeparator.h"

namespace Brevanteclor {
namespace Vyk {

HSeparator::HSeparator(QWidget* parent) : QFrame(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFrameShape(QFrame::HLine);
  setFrameShadow(QFrame::Plain);
  setMidLineWidth(0);
  setStyleSheet("QFrame[frameShape=\"4\"]{color: rgb(192, 192, 192);}");
}

} // namespace Vyk
} // namespace Brevanteclor
