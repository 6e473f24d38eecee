#include "app/Dialogs/MessageDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/Label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

MessageDialog::MessageDialog(const QString& iconPath, QWidget* parent)
    : Dialog(false, parent, Qt::WindowFlags()), m_ok(new StandardButton(tr("&OK"), this)), m_content(new QHBoxLayout) {
  RemoveHelpButton();
  m_content->setSpacing(UIScaled(10));
  if (!iconPath.isEmpty()) {
    auto* column = new QVBoxLayout;
    column->setSpacing(UIScaled(10));
    auto* icon = new ImageLabel(iconPath, UIScaled(46), UIScaled(45), this);
    icon->setObjectName("MessageIcon");
    column->addWidget(icon);
    column->addStretch();
    m_content->addLayout(column);
  }
  m_mainLayout->addLayout(m_content);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
}

QString MessageDialog::PadText(const QString& text) { return text.count('\n') < 2 ? text + "\n" : text; }

QLabel* MessageDialog::AddMessage(const QString& text, int minWidth, int maxWidth) {
  auto* message = new Label(QString(), this);
  message->setObjectName("MessageText");
  // The text as it is: markup in a file name or a message is never applied.
  message->setTextFormat(Qt::PlainText);
  message->setText(text);
  message->setWordWrap(true);
  if (minWidth > 0)
    message->setMinimumWidth(minWidth);
  message->setMaximumWidth(maxWidth);
  m_content->addWidget(message, 1);
  return message;
}

} // namespace Vyk
} // namespace Brevanteclor
