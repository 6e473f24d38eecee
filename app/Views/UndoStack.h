#pragma once
// The undo stack of a document view. Stand-in until the editing commands come:
// it holds the three states and reports their changes.
#include <QObject>

namespace Brevanteclor {
namespace Vyk {

class UndoStack : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  bool CanUndo() const { return m_canUndo; }
  bool CanRedo() const { return m_canRedo; }
  bool IsClean() const { return m_clean; }
  void SetState(bool canUndo, bool canRedo, bool clean);
  int GetUndoCalls() const { return m_undoCalls; }
  int GetRedoCalls() const { return m_redoCalls; }

public slots:
  void Undo() { ++m_undoCalls; }
  void Redo() { ++m_redoCalls; }

signals:
  void CanUndoChanged(bool canUndo);
  void CanRedoChanged(bool canRedo);
  void CleanChanged(bool clean);

private:
  bool m_canUndo = false;
  bool m_canRedo = false;
  bool m_clean = true;
  int m_undoCalls = 0;
  int m_redoCalls = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
