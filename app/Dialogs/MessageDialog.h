#pragma once
// The common frame of the error, information and question boxes: an icon
// column, the message as plain text, and the OK button that closes the box.
#include "app/Dialogs/Dialog.h"
#include "app/Widgets/StandardButton.h"

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace Brevanteclor {
namespace Vyk {

class MessageDialog : public Dialog {
  Q_OBJECT
public:
  MessageDialog(const QString& iconPath, QWidget* parent);

protected:
  // Texts with fewer than two line breaks get one more at their end, so a
  // short message does not sit on the button band.
  static QString PadText(const QString& text);
  // The message, never read as markup, to the right of the icon.
  QLabel* AddMessage(const QString& text, int minWidth, int maxWidth);

  StandardButton* m_ok;
  QHBoxLayout* m_content;
};

} // namespace Vyk
} // namespace Brevanteclor
