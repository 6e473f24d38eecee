// File-level undo and redo: the cross-reference entries that each step
// touched, put back in lock-step with the typed object model's own history.
#include "pdf/cos/Document.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentUndoDetail {

// Exchanges the table entries named by from with the recorded ones, recording
// their current states into to (when given). Every number is looked up before
// anything changes, so that a step naming a number the table lost fails whole
// ("MUZ::ERR_OBJECT_NOT_FOUND") and leaves table and history as they were.
template <class Lookup> void Exchange(const Document::UndoStep& from, Document::UndoStep* to, Lookup lookup) {
  std::vector<CRTEntry*> targets;
  targets.reserve(from.Entries.size());
  for (const CRTEntry& recorded : from.Entries)
    targets.push_back(&lookup(recorded.ID.number));
  if (to)
    for (const CRTEntry* current : targets)
      to->Entries.push_back(*current);
  for (size_t i = 0; i < targets.size(); ++i)
    *targets[i] = from.Entries[i];
}

} // namespace DocumentUndoDetail

size_t Document::Undo(bool keepRedo) {
  if (m_undoSteps.empty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, L"no undo step");
  const UndoStep& step = m_undoSteps.back();
  UndoStep redo;
  DocumentUndoDetail::Exchange(step, keepRedo ? &redo : nullptr,
                               [this](ObjNo number) -> CRTEntry& { return CRTGetEntry(number); });
  redo.Modified = m_modified;
  m_modified = step.Modified;
  if (keepRedo)
    m_redoSteps.push_back(std::move(redo));
  m_undoSteps.pop_back();
  return m_undoSteps.size();
}

size_t Document::Redo() {
  if (m_redoSteps.empty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, L"no redo step");
  const UndoStep& step = m_redoSteps.back();
  UndoStep undo;
  DocumentUndoDetail::Exchange(step, &undo, [this](ObjNo number) -> CRTEntry& { return CRTGetEntry(number); });
  undo.Modified = m_modified;
  m_modified = step.Modified;
  m_undoSteps.push_back(std::move(undo));
  m_redoSteps.pop_back();
  return m_redoSteps.size();
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
