#include "app/Dialogs/StartupEULADialog.h"

#include "app/Common/UIHelpers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

QString StartupEULADialog::AgreementText() {
  return tr("Tovi PDF Reader is provided by Brevanteclor Software as it is, without warranty of any kind. "
            "You may use it to view, convert and print documents that you are entitled to use. "
            "The program keeps its settings and its log in your home folder and sends nothing "
            "over the network unless you set a server address yourself.\n\n"
            "Press Return or choose Accept to agree and start the program; "
            "press Escape or choose Decline to leave it.");
}

StartupEULADialog::StartupEULADialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Tovi PDF Reader License Agreement"));
  setProperty("probeText", AgreementText());
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(tr("Please read the license agreement."), this);
  layout->addWidget(heading);
  auto* text = new QTextBrowser(this);
  text->setPlainText(AgreementText());
  text->setFocusPolicy(Qt::NoFocus);
  text->setMinimumSize(UIScaled(460), UIScaled(220));
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* accept = buttons->addButton(tr("&Accept"), QDialogButtonBox::AcceptRole);
  buttons->addButton(tr("&Decline"), QDialogButtonBox::RejectRole);
  accept->setDefault(true);
  accept->setAutoDefault(true);
  accept->setFocus();
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

} // namespace Vyk
} // namespace Brevanteclor
