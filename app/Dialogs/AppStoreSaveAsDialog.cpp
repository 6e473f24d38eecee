/*
 * Collects a name and a folder and ties the Save button to both. Typing, setSave and the folder
 * choice all change a line edit, whose textChanged leads to UpdateSave, so the button follows
 * however the texts change. No file is written here; accepting only ends the dialog.
 */
#include "app/Dialogs/AppStoreSaveAsDialog.h"

#include "app/Dialogs/AppStoreSaveAsDialogForm.h"
#include "app/Dialogs/FileDialogHelper.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace Brevanteclor {
namespace Vyk {

AppStoreSaveAsDialog::AppStoreSaveAsDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()), m_form(new AppStoreSaveAsDialogForm) {
  // Must come first: the form's pointers are null until it has run. Save starts disabled because
  // both fields are still empty and no textChanged has arrived.
  m_form->SetupUi(this);
  m_form->savePushButton->setEnabled(false);
  connect(m_form->cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_form->savePushButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_form->lineEdit, &QLineEdit::textChanged, this, &AppStoreSaveAsDialog::OnSaveChanged);
  connect(m_form->lineEdit_2, &QLineEdit::textChanged, this, &AppStoreSaveAsDialog::OnWhereChanged);
  connect(m_form->openFolderToolButton, &QToolButton::clicked, this, &AppStoreSaveAsDialog::OnOpenFolder);
}

// The form is no QObject, so no parent deletes it. Its widgets are the dialog's children and go
// with the dialog.
AppStoreSaveAsDialog::~AppStoreSaveAsDialog() { delete m_form; }

QString AppStoreSaveAsDialog::GetSaveName() const { return m_form->lineEdit->text(); }
QString AppStoreSaveAsDialog::GetWhere() const { return m_form->lineEdit_2->text(); }

void AppStoreSaveAsDialog::setSave(QString name) { m_form->lineEdit->setText(name); }

void AppStoreSaveAsDialog::UpdateSave() {
  m_form->savePushButton->setEnabled(!m_form->lineEdit->text().isEmpty() && !m_form->lineEdit_2->text().isEmpty());
}

void AppStoreSaveAsDialog::OnWhereChanged(QString) { UpdateSave(); }
void AppStoreSaveAsDialog::OnSaveChanged(QString) { UpdateSave(); }

void AppStoreSaveAsDialog::OnOpenFolder() {
  const QString folder = FileDialogHelper::GetExistingDirectory(this);
  // An empty result keeps the folder chosen before.
  if (!folder.isEmpty())
    m_form->lineEdit_2->setText(folder);
}

} // namespace Vyk
} // namespace Brevanteclor
