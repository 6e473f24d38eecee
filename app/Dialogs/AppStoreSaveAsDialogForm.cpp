/*
 * Builds the save-as widgets in a grid: the name in row 0, the folder with its button in row 1,
 * Cancel and Save in row 2. SetupUi gives the widgets to the dialog, which owns them, while the
 * form keeps plain pointers that are good only as long as the dialog lives. RetranslateUi uses
 * those pointers, so it cannot run before SetupUi has made the widgets.
 */
#include "app/Dialogs/AppStoreSaveAsDialogForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

namespace Brevanteclor {
namespace Vyk {

void AppStoreSaveAsDialogForm::SetupUi(QDialog* dialog) {
  // A name the owner has already given is kept.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName("AppStoreSaveAsDialog");
  dialog->setWindowModality(Qt::NonModal);
  dialog->resize(406, 121);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName("gridLayout");
  saveAsLabel = new QLabel(dialog);
  saveAsLabel->setObjectName("saveAsLabel");
  gridLayout->addWidget(saveAsLabel, 0, 0);
  lineEdit = new QLineEdit(dialog);
  lineEdit->setObjectName("lineEdit");
  gridLayout->addWidget(lineEdit, 0, 1);
  label_2 = new QLabel(dialog);
  label_2->setObjectName("label_2");
  gridLayout->addWidget(label_2, 1, 0);
  lineEdit_2 = new QLineEdit(dialog);
  lineEdit_2->setObjectName("lineEdit_2");
  // Stops typing only: setText still works and still sends textChanged.
  lineEdit_2->setReadOnly(true);
  gridLayout->addWidget(lineEdit_2, 1, 1);
  openFolderToolButton = new QToolButton(dialog);
  openFolderToolButton->setObjectName("openFolderToolButton");
  gridLayout->addWidget(openFolderToolButton, 1, 2);
  horizontalLayout_3 = new QHBoxLayout();
  horizontalLayout_3->setObjectName("horizontalLayout_3");
  // Takes up the spare width, which pushes Cancel and Save to the right.
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_3->addItem(horizontalSpacer);
  cancelPushButton = new QPushButton(dialog);
  cancelPushButton->setObjectName("cancelPushButton");
  horizontalLayout_3->addWidget(cancelPushButton);
  savePushButton = new QPushButton(dialog);
  savePushButton->setObjectName("savePushButton");
  horizontalLayout_3->addWidget(savePushButton);
  // Spans columns 0 and 1, so the buttons end under the text fields and not under the folder
  // button in column 2.
  gridLayout->addLayout(horizontalLayout_3, 2, 0, 1, 2);
  RetranslateUi(dialog);
  // Connects slots named in the on_object_signal pattern, for which the object names must be set
  // by now. The dialog's own slots do not follow it and are connected by hand in its constructor.
  QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only, so it can run again without touching what the fields hold.
void AppStoreSaveAsDialogForm::RetranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(QCoreApplication::translate("AppStoreSaveAsDialog", "Dialog"));
  saveAsLabel->setText(QCoreApplication::translate("AppStoreSaveAsDialog", "Save As :"));
  label_2->setText(QCoreApplication::translate("AppStoreSaveAsDialog", "Where :"));
  openFolderToolButton->setText(QCoreApplication::translate("AppStoreSaveAsDialog", "..."));
  cancelPushButton->setText(QCoreApplication::translate("AppStoreSaveAsDialog", "Cancel"));
  savePushButton->setText(QCoreApplication::translate("AppStoreSaveAsDialog", "Save"));
}

} // namespace Vyk
} // namespace Brevanteclor
