#include "app/Widgets/Tab.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

Tab::Tab(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setStyleSheet(QString("QWidget{font-size: %1px}").arg(UIScaled(11)));
}

} // namespace Vyk
} // namespace Brevanteclor
