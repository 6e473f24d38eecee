#pragma once
// The base of every undoable change to a PDF document: the first redo opens a
// library undo step and makes the change (rolled back when it fails); undo
// and later redos move the library's snapshot and let the command bring its
// view items along.
#include <QUndoCommand>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
class PdfDocument;

class UndoCommand : public QUndoCommand {
public:
  UndoCommand(PdfDocument* document, QUndoCommand* parent, MainDocView* view);
  UndoCommand(MainDocView* view, QUndoCommand* parent);

  // Called by the stack before the command is kept: false when it did not
  // go ahead (refused on a signed document, or the change failed).
  bool Execute();
  void undo() override;
  void redo() override;
  PdfDocument* GetDocument() const { return document; }
  MainDocView* GetView() const { return view; }

protected:
  virtual void UndoAction() = 0;
  virtual void FirstTimeRedoAction() = 0;
  virtual void RedoAction() = 0;
  virtual bool CheckSignedDocEditingAllowance() { return true; }

private:
  bool firstRedo = true;
  bool succeeded = true;
  MainDocView* view;
  PdfDocument* document;
};

// A change that breaks the digital signatures of a signed document asks first.
class SignedDocChangeStateUndoCommand : public UndoCommand {
public:
  using UndoCommand::UndoCommand;

protected:
  bool CheckSignedDocEditingAllowance() override;
};

} // namespace Vyk
} // namespace Brevanteclor
