#include "app/Widgets/FooterToolBarSeparator.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::Separator::Separator(QWidget* parent)
    : ImageLabel(QString(":/Images/FooterToolBar/Separator.%1").arg(GetImageFileSuffix()), UIScaled(9), UIScaled(24),
                 parent) {
  setAlignment(Qt::AlignCenter);
}

} // namespace Vyk
} // namespace Brevanteclor
