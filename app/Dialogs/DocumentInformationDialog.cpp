#include "app/Dialogs/DocumentInformationDialog.h"

#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Widgets/Label.h"
#include "app/Widgets/LineEdit.h"
#include "app/Widgets/StandardButton.h"
#include "app/Widgets/TextEdit.h"

#include <QFormLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

DocumentInformationDialog::DocumentInformationDialog(QWidget* parent) : Dialog(false, parent, Qt::WindowFlags()) {
  RemoveHelpButton();
  setWindowTitle(tr("Document Information"));
  auto* form = new QFormLayout;
  form->setSpacing(UIScaled(10));
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
  form->setLabelAlignment(Qt::AlignLeft);
  m_title = new LineEdit(this);
  m_author = new LineEdit(this);
  m_subject = new LineEdit(this);
  for (LineEdit* edit : {m_title, m_author, m_subject})
    edit->setMinimumWidth(UIScaled(300));
  m_keywords = new TextEdit(this);
  m_keywords->setMinimumSize(UIScaled(300), UIScaled(62));
  m_keywords->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
  m_keywords->setAcceptRichText(false);
  form->addRow(new Label(tr("Title:"), this), m_title);
  form->addRow(new Label(tr("Author:"), this), m_author);
  form->addRow(new Label(tr("Subject:"), this), m_subject);
  form->addRow(new Label(tr("Keywords:"), this), m_keywords);
  m_mainLayout->addLayout(form);
  m_button = new StandardButton(QString(), this);
  connect(m_button, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(nullptr, m_button, nullptr, nullptr, nullptr);
}

void DocumentInformationDialog::ShowInformation(bool editable, const QMap<QString, QString>& info) {
  m_information = info;
  m_title->setText(info.value("Title"));
  m_author->setText(info.value("Author"));
  m_subject->setText(info.value("Subject"));
  m_keywords->setPlainText(info.value("Keywords"));
  for (LineEdit* edit : {m_title, m_author, m_subject})
    edit->setReadOnly(!editable);
  m_keywords->setReadOnly(!editable);
  SetInitialFocus(m_button);
  m_button->setDefault(true);
  m_button->setText(editable ? tr("&Cancel") : tr("&Close"));
  // What the test probe, when switched on, reports of the box: each row with what it shows.
  if (TestProbe::IsOn())
    setProperty("probeText", QStringList{"Title: " + m_title->text(), "Author: " + m_author->text(),
                                         "Subject: " + m_subject->text(), "Keywords: " + m_keywords->toPlainText()}
                                 .join('\n'));
  exec();
}

int DocumentInformationDialog::exec() { return QDialog::exec(); }

} // namespace Vyk
} // namespace Brevanteclor
