#include "app/Widgets/FooterToolBarSeparator.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::Separator::Separator(QWidget* parent)
    : ToolBarSeparator(QString(":/Images/FooterToolBar/Separator.%1").arg(GetImageFileSuffix()), UIScaled(9),
                       UIScaled(24), parent) {}

} // namespace Vyk
} // namespace Brevanteclor
