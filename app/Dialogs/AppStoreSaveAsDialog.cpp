#include "app/Dialogs/AppStoreSaveAsDialog.h"

#include "app/Dialogs/FileDialogHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

namespace Brevanteclor {
namespace Vyk {

AppStoreSaveAsDialog::AppStoreSaveAsDialog(QWidget* parent) : QDialog(parent) {
  if (objectName().isEmpty())
    setObjectName("AppStoreSaveAsDialog");
  setWindowModality(Qt::NonModal);
  resize(406, 121);
  setWindowTitle(tr("Dialog"));
  auto* grid = new QGridLayout(this);
  grid->setObjectName("gridLayout");
  auto* nameLabel = new QLabel(tr("Save As :"), this);
  nameLabel->setObjectName("saveAsLabel");
  m_name = new QLineEdit(this);
  m_name->setObjectName("lineEdit");
  auto* whereLabel = new QLabel(tr("Where :"), this);
  whereLabel->setObjectName("label_2");
  m_where = new QLineEdit(this);
  m_where->setObjectName("lineEdit_2");
  m_where->setReadOnly(true);
  m_openFolder = new QToolButton(this);
  m_openFolder->setObjectName("openFolderToolButton");
  m_openFolder->setText(tr("..."));
  m_cancel = new QPushButton(tr("Cancel"), this);
  m_cancel->setObjectName("cancelPushButton");
  m_save = new QPushButton(tr("Save"), this);
  m_save->setObjectName("savePushButton");
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName("horizontalLayout_3");
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_save);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(whereLabel, 1, 0);
  grid->addWidget(m_where, 1, 1);
  grid->addWidget(m_openFolder, 1, 2);
  grid->addLayout(buttons, 2, 0, 1, 2);

  m_save->setEnabled(false);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_name, &QLineEdit::textChanged, this, &AppStoreSaveAsDialog::OnSaveChanged);
  connect(m_where, &QLineEdit::textChanged, this, &AppStoreSaveAsDialog::OnWhereChanged);
  connect(m_openFolder, &QToolButton::clicked, this, &AppStoreSaveAsDialog::OnOpenFolder);
}

QString AppStoreSaveAsDialog::GetSaveName() const { return m_name->text(); }
QString AppStoreSaveAsDialog::GetWhere() const { return m_where->text(); }

void AppStoreSaveAsDialog::setSave(QString name) { m_name->setText(name); }

void AppStoreSaveAsDialog::UpdateSave() { m_save->setEnabled(!m_name->text().isEmpty() && !m_where->text().isEmpty()); }

void AppStoreSaveAsDialog::OnWhereChanged(QString) { UpdateSave(); }
void AppStoreSaveAsDialog::OnSaveChanged(QString) { UpdateSave(); }

void AppStoreSaveAsDialog::OnOpenFolder() {
  const QString folder = FileDialogHelper::GetExistingDirectory(this);
  if (!folder.isEmpty())
    m_where->setText(folder);
}

} // namespace Vyk
} // namespace Brevanteclor
