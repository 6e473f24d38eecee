#include "app/Dialogs/InfoMessageDialog.h"

#include "app/Common/UIHelpers.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

InfoMessageDialog::InfoMessageDialog(const QString& text, QWidget* parent, int minWidth)
    : MessageDialog(":/Images/MessageBox/Information.svg", parent) {
  setWindowTitle(tr("Information"));
  AddMessage(PadText(text), std::min(UIScaled(800), minWidth != 0 ? minWidth : UIScaled(300)), UIScaled(800));
  AddButtonRow(nullptr, m_ok, nullptr, nullptr, nullptr);
}

void InfoMessageDialog::Exec(const QString& text, QWidget* parent, int minWidth) {
  InfoMessageDialog dialog(text, parent, minWidth);
  dialog.exec();
}

} // namespace Vyk
} // namespace Brevanteclor
