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
  UndoStack(int limit, QObject* parent);
  ~UndoStack() override;

  // Executes the command and keeps it (ownership passes); false when it did
  // not go ahead (it is then deleted), or when there was no command.
  bool Push(UndoCommand* command);
  bool CanUndo() { return canUndo; }
  bool CanRedo() { return canRedo; }
  bool IsClean() { return cleanReachable && index == -1; }
  // Removes the commands after the last executed one.
  void DropRedoCommands();
  // The document changed outside every command (a signature applied but not
  // yet saved): it stays modified until the next save, also after undoing.
  void MarkUnrecordedChange();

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
  bool canRedo = false;
  bool canUndo = false;
  bool cleanReachable = true;
  int index = -1;
  int limit;
  // 0 when the last step taken was an undo, 1 when it was a redo.
  int lastStep = 0;
  QList<UndoCommand*> commands;
};

} // namespace Vyk
} // namespace Brevanteclor
