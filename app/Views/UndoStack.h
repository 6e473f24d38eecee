#pragma once
// The undo stack of a document view: the executed commands (owned, at most
// the limit), the index of the last one executed, and the clean state, which
// a save restores. A plain QObject with three change signals.
#include <QList>
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class UndoCommand;

class UndoStack : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  UndoStack(int limit, QObject* parent);
  ~UndoStack() override;
  bool CanUndo() const { return canUndo; }
  bool CanRedo() const { return canRedo; }
  bool IsClean() const { return m_clean; }
  // Sets the three states directly (for views without commands).
  void SetState(bool undoable, bool redoable, bool clean);
  int GetUndoCalls() const { return m_undoCalls; }
  int GetRedoCalls() const { return m_redoCalls; }

  // Executes the command and keeps it (ownership passes); false when it did
  // not go ahead (it is then deleted).
  bool Push(UndoCommand* command);
  // Removes the commands after the last executed one.
  void DropRedoCommands();
  // The document changed outside every command (a signature applied but not
  // yet saved): it stays modified until the next save, also after undoing.
  void MarkUnrecordedChange();
  int GetCount() const { return commands.size(); }
  int GetIndex() const { return index; }
  int GetLimit() const { return limit; }
  // 0 when the last step taken was an undo, 1 when it was a redo.
  int GetLastStep() const { return lastStep; }

public slots:
  // After a save: the history ends, the stack is clean.
  void SetClean();
  void Undo();
  void Redo();

signals:
  void CanRedoChanged(bool canRedo);
  void CanUndoChanged(bool canUndo);
  void CleanChanged(bool clean);
  // An undo or a redo ran a command: the document's snapshot moved, so
  // models read before it may no longer be the document's.
  void SnapshotMoved();

private:
  void Update();

  bool canUndo = false;
  bool canRedo = false;
  bool m_clean = true;
  int m_undoCalls = 0;
  int m_redoCalls = 0;
  bool cleanReachable = true;
  int index = -1;
  int lastStep = 0;
  int limit = 100;
  QList<UndoCommand*> commands;
};

} // namespace Vyk
} // namespace Brevanteclor
