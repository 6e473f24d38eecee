#pragma once
// The undo framework as annotation editing needs it. Stand-in until the
// document wrappers bring theirs: every edit takes a document snapshot on its
// first redo, undo and redo move the document model between snapshots, and a
// document that a signature still covers asks before the first change.
#include <QString>
#include <QUndoCommand>
#include <functional>

class QUndoStack;
class QWidget;

namespace Brevanteclor {
namespace KOB {
class Errors;
} // namespace KOB

namespace Vyk {

class MainDocView;
class PdfDocumentEdit;

class AnnotUndoCommand : public QUndoCommand {
public:
  AnnotUndoCommand(PdfDocumentEdit* document, MainDocView* view, QUndoCommand* parent = nullptr);

  void undo() override;
  void redo() override;

  virtual void UndoAction() = 0;
  virtual void FirstTimeRedoAction() = 0;
  virtual void RedoAction() = 0;
  virtual bool CheckSignedDocEditingAllowance() { return true; }

  bool IsSucceeded() const { return m_succeeded; }
  PdfDocumentEdit* GetDocument() const { return m_document; }
  MainDocView* GetView() const { return m_view; }

  // How failures are shown; by default an error box over the view. Tests
  // record them instead.
  static void SetErrorReporter(std::function<void(const KOB::Errors&)> reporter);
  static void ReportError(const KOB::Errors& errors, QWidget* parent);

  // Runs the first redo and, when it succeeded, puts the command on the
  // stack (dropping the redo tail); a refused or failed command is deleted.
  static bool Execute(QUndoStack* stack, AnnotUndoCommand* command);

protected:
  bool m_firstTime = true;
  bool m_succeeded = true;
  MainDocView* m_view;
  PdfDocumentEdit* m_document;

private:
  // The stack's push calls redo once more: that call is the one already run.
  bool m_pushing = false;
};

class AnnotSignedDocChangeStateUndoCommand : public AnnotUndoCommand {
public:
  using AnnotUndoCommand::AnnotUndoCommand;
  // Asks whether to go on when a signature still covers the document; true
  // only for Yes.
  bool CheckSignedDocEditingAllowance() override;

  // The question box; tests answer it instead. Answers true for Yes.
  static void SetQuestionAsker(std::function<bool(const QString&)> asker);
  static QString QuestionText();
};

} // namespace Vyk
} // namespace Brevanteclor
