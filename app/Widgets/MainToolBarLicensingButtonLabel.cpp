#include "app/Widgets/MainToolBarLicensingButtonLabel.h"

namespace Brevanteclor {
namespace Vyk {

MainToolBar::LicensingButton::Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The notice's own words, never markup.
  setTextFormat(Qt::PlainText);
}

} // namespace Vyk
} // namespace Brevanteclor
