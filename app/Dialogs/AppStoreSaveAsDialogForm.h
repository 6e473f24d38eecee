#pragma once
// The widgets of the name-and-folder save-as dialog, as its form lays them
// out: made and named by SetupUi, their texts set by RetranslateUi.
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QToolButton;

namespace Brevanteclor {
namespace Vyk {

class AppStoreSaveAsDialogForm {
public:
  void SetupUi(QDialog* dialog);
  void RetranslateUi(QDialog* dialog);

  QGridLayout* gridLayout = nullptr;
  QLabel* saveAsLabel = nullptr;
  QLineEdit* lineEdit = nullptr;
  QLabel* label_2 = nullptr;
  QLineEdit* lineEdit_2 = nullptr;
  QToolButton* openFolderToolButton = nullptr;
  QHBoxLayout* horizontalLayout_3 = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QPushButton* cancelPushButton = nullptr;
  QPushButton* savePushButton = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
