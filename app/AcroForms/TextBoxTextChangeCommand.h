#pragma once
// A typed text written into a text field. The old value lives in the
// document's undo step; undo and redo only bring the views in line.
#include "app/AcroForms/TextAcroForm.h"
#include "app/Main/UndoCommand.h"

namespace Brevanteclor {
namespace Vyk {

class TextBoxTextChangeCommand : public SignedDocChangeStateUndoCommand {
public:
  TextBoxTextChangeCommand(MainDocView* view, int pageNo, TextAcroFormPtr field, const QString& text);

protected:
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
