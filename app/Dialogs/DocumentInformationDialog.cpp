#include "app/Dialogs/DocumentInformationDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

DocumentInformationDialog::DocumentInformationDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Document Information"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_title = new QLineEdit(this);
  m_author = new QLineEdit(this);
  m_subject = new QLineEdit(this);
  m_keywords = new QPlainTextEdit(this);
  form->addRow(tr("Title:"), m_title);
  form->addRow(tr("Author:"), m_author);
  form->addRow(tr("Subject:"), m_subject);
  form->addRow(tr("Keywords:"), m_keywords);
  layout->addLayout(form);
  m_button = new QPushButton(this);
  layout->addWidget(m_button, 0, Qt::AlignRight);
  connect(m_button, &QPushButton::clicked, this, &QDialog::reject);
}

void DocumentInformationDialog::Fill(bool editable, const QMap<QString, QString>& info) {
  m_title->setText(info.value("Title"));
  m_author->setText(info.value("Author"));
  m_subject->setText(info.value("Subject"));
  m_keywords->setPlainText(info.value("Keywords"));
  for (QLineEdit* edit : {m_title, m_author, m_subject})
    edit->setReadOnly(!editable);
  m_keywords->setReadOnly(!editable);
  m_button->setText(editable ? tr("&Cancel") : tr("&Close"));
  m_button->setDefault(true);
  m_button->setFocus();
}

int DocumentInformationDialog::Exec(bool editable, const QMap<QString, QString>& info) {
  Fill(editable, info);
  return exec();
}

} // namespace Vyk
} // namespace Brevanteclor
