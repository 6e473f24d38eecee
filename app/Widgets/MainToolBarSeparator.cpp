/*
 * Passes the separator picture and its scaled sizes, 3 and 60, to the shared ToolBarSeparator,
 * which does the rest.
 */
#include "app/Widgets/MainToolBarSeparator.h"

namespace Brevanteclor {
namespace Vyk {

MainToolBar::Separator::Separator(QWidget* parent)
    : ToolBarSeparator(QString(":/Images/MainToolBar/Separator.%1").arg(GetImageFileSuffix()), UIScaled(3),
                       UIScaled(60), parent) {}

} // namespace Vyk
} // namespace Brevanteclor
