#pragma once
// A typed text written into a text field. The old value lives in the
// document's undo step; undo and redo only bring the views in line.
#include "app/AcroForms/SignedDocChangeStateUndoCommand.h"
#include "app/AcroForms/TextAcroForm.h"

namespace Brevanteclor {
namespace Vyk {

class TextBoxTextChangeCommand : public FormSignedDocChangeStateUndoCommand {
public:
  TextBoxTextChangeCommand(std::shared_ptr<MUZ::DAL::Document> document, QWidget* view, int pageNo,
                           TextAcroFormPtr field, const QString& text, const FormViewUpdater& updater);
  void UndoAction() override;
  void FirstTimeRedoAction() override;
  void RedoAction() override;

private:
  int m_pageNo;
  TextAcroFormPtr m_field;
  QString m_value;
};

} // namespace Vyk
} // namespace Brevanteclor
