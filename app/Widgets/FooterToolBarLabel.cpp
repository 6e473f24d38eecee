#include "app/Widgets/FooterToolBarLabel.h"

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::Label::Label(const QString& text, QWidget* parent) : Vyk::Label(text, parent) {}

} // namespace Vyk
} // namespace Brevanteclor
