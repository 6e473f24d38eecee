#pragma once
// A save-as dialog that asks for a file name and a folder separately: the
// name is typed, the folder chosen with the folder dialog and shown
// read-only; Save is possible only when both are given. The caller reads the
// two texts after an accepted exec().
#include <QDialog>

namespace Brevanteclor {
namespace Vyk {

class AppStoreSaveAsDialogForm;

class AppStoreSaveAsDialog : public QDialog {
  Q_OBJECT
public:
  explicit AppStoreSaveAsDialog(QWidget* parent);
  ~AppStoreSaveAsDialog() override;
  QString GetSaveName() const;
  QString GetWhere() const;

public slots:
  // Proposes a file name.
  void setSave(QString name);
  void OnWhereChanged(QString text);
  void OnSaveChanged(QString text);
  void OnOpenFolder();

private:
  void UpdateSave();

  AppStoreSaveAsDialogForm* m_form;
};

} // namespace Vyk
} // namespace Brevanteclor
