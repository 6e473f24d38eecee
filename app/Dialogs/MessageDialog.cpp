#include "app/Dialogs/MessageDialog.h"

#include "app/Common/UIHelpers.h"
#include "app/Widgets/ImageLabel.h"
#include "app/Widgets/Label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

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
  m_message = new Label(QString(), this);
  m_message->setObjectName("MessageText");
  m_message->setTextFormat(Qt::PlainText);
  m_message->setText(text);
  m_message->setWordWrap(true);
  m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (minWidth > 0)
    m_message->setMinimumWidth(minWidth);
  m_message->setMaximumWidth(maxWidth);
  m_content->addWidget(m_message, 1);
  setProperty("probeText", text);
  return m_message;
}

} // namespace Vyk
} // namespace Brevanteclor
