#pragma once
// The information box.
#include "app/Dialogs/MessageDialog.h"

namespace Brevanteclor {
namespace Vyk {

class InfoMessageDialog : public MessageDialog {
  Q_OBJECT
public:
  // minWidth 0: the default width.
  InfoMessageDialog(const QString& text, QWidget* parent, int minWidth);
  static void Exec(const QString& text, QWidget* parent, int minWidth = 0);
};

} // namespace Vyk
} // namespace Brevanteclor
