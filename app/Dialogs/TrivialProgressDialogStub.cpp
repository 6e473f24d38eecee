/*
 * Leaves the work and its end to the owner: the slots move the bar and the message, Cancel only
 * emits Aborted without closing the dialog, and OnProcessFinished accepts it.
 */
#include "app/Dialogs/TrivialProgressDialogStub.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

TrivialProgressDialog::TrivialProgressDialog(int minimum, int maximum, const QString& message, QWidget* parent)
    : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  m_label = new QLabel(message, this);
  m_bar = new QProgressBar(this);
  // A maximum below the minimum is raised to it, so 5 and 3 give an empty range at 5 instead of a
  // reversed one.
  m_bar->setRange(minimum, std::max(minimum, maximum));
  m_bar->setValue(minimum);
  m_cancel = new QPushButton(tr("Cancel"), this);
  layout->addWidget(m_label);
  layout->addWidget(m_bar);
  layout->addWidget(m_cancel);
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    m_label->setText(tr("Cancelling..."));
    // Keeps a second press from emitting Aborted again.
    m_cancel->setEnabled(false);
    emit Aborted();
  });
}

QString TrivialProgressDialog::GetMessage() const { return m_label->text(); }
int TrivialProgressDialog::GetValue() const { return m_bar->value(); }

void TrivialProgressDialog::OnProgressSetProgress(int value) { m_bar->setValue(value); }

void TrivialProgressDialog::OnProgressSetMessage(QString message) {
  if (!message.isEmpty())
    m_label->setText(message);
}

void TrivialProgressDialog::OnProcessFinished() { accept(); }

} // namespace Vyk
} // namespace Brevanteclor
