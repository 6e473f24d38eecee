#include "app/Dialogs/GeneralProgressDialog.h"

#include "app/Common/UIHelpers.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

GeneralProgressDialog::GeneralProgressDialog(const QString& text, QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  m_label = new QLabel(text, this);
  m_bar = new QProgressBar(this);
  m_bar->setRange(0, UIScaled(300));
  m_bar->setValue(0);
  m_cancel = new QPushButton(tr("&Cancel"), this);
  layout->addWidget(m_label);
  layout->addWidget(m_bar);
  layout->addWidget(m_cancel, 0, Qt::AlignRight);
  connect(m_cancel, &QPushButton::clicked, this, &GeneralProgressDialog::Aborted);
}

QString GeneralProgressDialog::GetMessage() const { return m_label->text(); }
int GeneralProgressDialog::GetValue() const { return m_bar->value(); }

void GeneralProgressDialog::OnProgressShow() {
  m_shown = true;
  m_bar->setValue(0);
}

void GeneralProgressDialog::OnProgressSetProgress(int value) { m_bar->setValue(value); }
void GeneralProgressDialog::OnProgressSetMessage(QString message) { m_label->setText(message); }
void GeneralProgressDialog::OnProgressHide() { m_shown = false; }
void GeneralProgressDialog::OnProcessFinished() { accept(); }

} // namespace Vyk
} // namespace Brevanteclor
