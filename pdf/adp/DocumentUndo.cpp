// Undo and redo of the typed document: object contents here, cross-reference
// entries in the COS document, one step at each level per undoable change.
//
// Undo and redo are transactional: every step that can fail (looking records
// up, serialising objects, copying states between temporary stores, the COS
// document's own step) runs before anything that the document shows changes,
// and the states they replace in the swap store are kept aside until the COS
// step has gone through. After a failure both levels hold what they held
// before and still agree on their step counts.
#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/DocumentSnapshot.h"
#include "pdf/adp/SnapshotSynchronizer.h"
#include "pdf/adp/memory/Swapable.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TempStore.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document::UndoSteps {
public:
  // What recording one change in the newest undo step will do; worked out
  // (and the object's state saved) before anything is recorded.
  struct BackupPlan {
    enum Action { Nothing, Append, Remove, BecomeDeleted };
    Snapshot* Step = nullptr;
    Action What = Nothing;
    size_t Position = 0;
    SnapshotEntry Entry;
    bool StateWritten = false;
  };

  // One entry of the step being undone or redone, with its record.
  struct Move {
    Memory::ObjRepPtr Record;
    ObjectOperation Operation = Modified;
    // The step's saved state goes into the swap store.
    bool Restore = false;
  };

  static COS::TempStore* SwapStore(Document& d) { return d.m_swapStore.get(); }

  static bool InSwapStore(Document& d, const COS::ObjID& id) {
    return d.m_swapStore && d.m_swapStore->FindEntry(id) != nullptr;
  }

  // Writes the present state of a record into store: the typed object's COS
  // form when it is in memory, a byte copy of its swap-store entry when it is
  // dirty and swapped out. False when there is no state to keep (a clean
  // object the file still holds, or a new number without content).
  static bool SaveState(Document& d, const Memory::SwapableRef& record, COS::TempStore& store) {
    if (record.Object) {
      COS::ObjectPtr form = record.Object->SaveSerialize();
      if (!form)
        MUZ_THROW(ERR_INCONSISTENCY);
      store.WriteIndirectObject(record.ID, *form);
      return true;
    }
    if (record.Dirty && InSwapStore(d, record.ID)) {
      store.TransferObject(*d.m_swapStore, record.ID, false);
      return true;
    }
    return false;
  }

  // Forgets the present state: the object leaves memory and its swap-store
  // entry goes. Never fails (the entry is looked up before it is dropped).
  static void DropState(Document& d, Memory::SwapableRef& record, bool keepSwapEntry) noexcept {
    if (record.Object) {
      delete record.Object;
      record.Object = nullptr;
    }
    if (!keepSwapEntry && InSwapStore(d, record.ID)) {
      try {
        d.m_swapStore->DeleteIndirectObject(record.ID);
      } catch (...) {
        // Cannot happen for an entry just found; a left-over state of a
        // clean record is never read (clean records load from the file).
      }
    }
  }

  static BackupPlan PrepareBackup(Document& d, const Memory::SwapableRef* record, ObjectOperation operation) {
    if (!record || !record->ID.IsValid())
      MUZ_THROW(ERR_WRONG_PARAM);
    if (operation != Added && operation != Modified && operation != Deleted)
      MUZ_THROW(ERR_WRONG_PARAM);
    BackupPlan plan;
    if (d.m_undo.empty())
      return plan;
    Snapshot& step = *d.m_undo.back();
    plan.Step = &step;
    plan.Entry.ID = record->ID;
    plan.Entry.Operation = operation;
    plan.Position = step.Find(record->ID);
    if (plan.Position == step.Entries.size()) {
      plan.What = BackupPlan::Append;
    } else {
      const ObjectOperation found = step.Entries[plan.Position].Operation;
      if (found == Deleted || operation == Added)
        MUZ_THROW(ERR_MM_INCONSISTENCY);
      if (operation == Deleted)
        plan.What = found == Added ? BackupPlan::Remove : BackupPlan::BecomeDeleted;
    }
    if (plan.What == BackupPlan::Append) {
      step.Reserve();
      if (operation != Added && record->Dirty) {
        // Only a dirty object's state needs keeping: the file holds a clean one.
        d.DropLoadedFromSwapStore();
        plan.StateWritten = SaveState(d, *record, step.GetStore());
      }
    }
    return plan;
  }

  static void DiscardBackup(const BackupPlan& plan) noexcept {
    if (!plan.StateWritten)
      return;
    try {
      plan.Step->Store->DeleteIndirectObject(plan.Entry.ID);
    } catch (...) {
      // The stray state is never read: no entry names it.
    }
  }

  static void ApplyBackup(const BackupPlan& plan) noexcept {
    switch (plan.What) {
    case BackupPlan::Append: plan.Step->Append(plan.Entry); break;
    case BackupPlan::Remove: plan.Step->Remove(plan.Position); break;
    case BackupPlan::BecomeDeleted: plan.Step->Entries[plan.Position].Operation = Deleted; break;
    case BackupPlan::Nothing: break;
    }
  }

  // Any change voids the redo history, at both levels and in the owner.
  static void VoidRedo(Document& d) {
    if (d.m_synchronizer)
      d.m_synchronizer->ClearRedo();
    else
      d.ClearRedo();
  }

  // Copies the step's saved states into the swap store for the moves that
  // restore one, then runs the COS step. A failure puts back what the swap
  // store held for every identifier written so far (from backups when it
  // held a state, by deleting the copy otherwise) and is raised.
  template <class CosStep>
  static void WriteRestoredStates(Document& d, Snapshot& from, const std::vector<Move>& moves, Snapshot* currentStates,
                                  CosStep cosStep) {
    // The present swap-store states that a restore overwrites, kept aside
    // unless the step being made already holds a byte copy of them.
    std::unique_ptr<COS::TempStore> aside;
    std::vector<COS::TempStore*> backups(moves.size(), nullptr);
    for (size_t i = 0; i < moves.size(); ++i) {
      const COS::ObjID& id = moves[i].Record.GetRef()->ID;
      if (!moves[i].Restore || !InSwapStore(d, id))
        continue;
      if (currentStates && currentStates->HasState(id) && !moves[i].Record.GetRef()->Object) {
        backups[i] = currentStates->Store.get();
        continue;
      }
      if (!aside)
        aside.reset(new COS::TempStore());
      aside->TransferObject(*d.m_swapStore, id, false);
      backups[i] = aside.get();
    }
    if (!d.m_swapStore) {
      for (const Move& move : moves)
        if (move.Restore)
          MUZ_THROW(ERR_MM_INCONSISTENCY);
    }
    size_t written = 0;
    try {
      for (; written < moves.size(); ++written)
        if (moves[written].Restore)
          d.m_swapStore->TransferObject(*from.Store, moves[written].Record.GetRef()->ID, false);
      cosStep();
    } catch (KOB::Errors& errors) {
      if (!PutBack(d, moves, backups, written))
        errors.Add(KOB::ErrorCode(GetErrorName(ERR_MM_INCONSISTENCY)), __PRETTY_FUNCTION__, __LINE__,
                   L"swap store not restored");
      throw;
    } catch (...) {
      PutBack(d, moves, backups, written);
      throw;
    }
  }

  static bool PutBack(Document& d, const std::vector<Move>& moves, const std::vector<COS::TempStore*>& backups,
                      size_t count) noexcept {
    bool whole = true;
    for (size_t i = 0; i < count && i < moves.size(); ++i) {
      if (!moves[i].Restore)
        continue;
      const COS::ObjID& id = moves[i].Record.GetRef()->ID;
      try {
        if (backups[i])
          d.m_swapStore->TransferObject(*backups[i], id, false);
        else if (InSwapStore(d, id))
          d.m_swapStore->DeleteIndirectObject(id);
      } catch (...) {
        whole = false;
      }
    }
    return whole;
  }
};

size_t Document::TakeSnapshot() {
  const KindTestReadsForgotten forgotten(*this);
  if (m_maxUndoSteps == 0)
    return 0;
  // Everything that can fail comes first: the new step exists before the
  // COS document opens its own.
  std::list<std::unique_ptr<Snapshot>> made;
  made.emplace_back(new Snapshot());
  made.back()->Handler = m_saveHandler;
  made.back()->FullSave = m_fullSave;
  const size_t cosSteps = m_cos->TakeSnapshot();
  if (cosSteps == 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_redo.clear();
  if (m_undo.size() >= m_maxUndoSteps)
    m_undo.pop_front();
  m_undo.splice(m_undo.end(), made);
  return m_undo.size();
}

void Document::ClearRedo() {
  const KindTestReadsForgotten forgotten(*this);
  m_cos->ClearRedo();
  m_redo.clear();
}

void Document::BackupObject(const Memory::SwapableRef* record, ObjectOperation operation) {
  const KindTestReadsForgotten forgotten(*this);
  const UndoSteps::BackupPlan plan = UndoSteps::PrepareBackup(*this, record, operation);
  try {
    // Also without an open step: a change made after an undo makes the
    // undone steps meaningless, and redoing them over it would restore
    // states that refer to what the change removed.
    UndoSteps::VoidRedo(*this);
  } catch (...) {
    UndoSteps::DiscardBackup(plan);
    throw;
  }
  UndoSteps::ApplyBackup(plan);
}

void Document::AddNewObject(const Memory::SwapablePtrBase& pointer) {
  const KindTestReadsForgotten forgotten(*this);
  if (pointer.GetObjID().number != 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const COS::ObjID id = m_cos->NewObjID();
  const Memory::ObjRepPtr entry(this, id, pointer);
  AppendEntry(entry);
  BackupObject(entry.GetRef(), Added);
}

void Document::DeleteObject(const Memory::SwapablePtrBase& pointer) {
  const KindTestReadsForgotten forgotten(*this);
  if (!pointer.IsIndirect())
    MUZ_THROW(ERR_WRONG_PARAM);
  const COS::ObjID id = pointer.GetObjID();
  // The table entry is found before the COS document frees the number, so
  // that a failed search changes nothing.
  const size_t position = FindEntry(id);
  if (position == static_cast<size_t>(-1) || position >= m_table.size())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, std::to_string(id.number));
  Memory::SwapableRef* record = m_table[position].GetRef();
  if (!record)
    MUZ_THROW(ERR_MM_INCONSISTENCY);
  const UndoSteps::BackupPlan plan = UndoSteps::PrepareBackup(*this, record, Deleted);
  try {
    UndoSteps::VoidRedo(*this);
    m_cos->DeleteIndirectObject(id);
  } catch (...) {
    UndoSteps::DiscardBackup(plan);
    throw;
  }
  UndoSteps::ApplyBackup(plan);
  UndoSteps::DropState(*this, *record, false);
  record->Dirty = false;
}

size_t Document::Undo(bool keepRedo) {
  const KindTestReadsForgotten forgotten(*this);
  if (m_undo.empty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  DropLoadedFromSwapStore();
  Snapshot& step = *m_undo.back();

  // Preparation: look every record up and keep the present states the redo
  // step needs. Nothing the document shows changes here.
  std::list<std::unique_ptr<Snapshot>> made;
  Snapshot* redo = nullptr;
  if (keepRedo) {
    made.emplace_back(new Snapshot());
    redo = made.back().get();
    redo->Handler = m_saveHandler;
    redo->FullSave = m_fullSave;
  }
  std::vector<UndoSteps::Move> moves;
  moves.reserve(step.Entries.size());
  for (const SnapshotEntry& entry : step.Entries) {
    UndoSteps::Move move;
    move.Record = GetObjectPtr(entry.ID);
    if (!move.Record.GetRef())
      MUZ_THROW(ERR_MM_INCONSISTENCY);
    move.Operation = entry.Operation;
    const Memory::SwapableRef& record = *move.Record.GetRef();
    if (redo) {
      redo->Reserve();
      redo->Append(entry);
      if (entry.Operation == Modified || entry.Operation == Added)
        UndoSteps::SaveState(*this, record, redo->GetStore());
    }
    move.Restore = (entry.Operation == Modified || entry.Operation == Deleted) && step.HasState(entry.ID);
    moves.push_back(std::move(move));
  }

  // The fallible part of the change, undone again on failure.
  UndoSteps::WriteRestoredStates(*this, step, moves, redo, [&]() { m_cos->Undo(keepRedo); });

  // From here nothing fails.
  for (UndoSteps::Move& move : moves) {
    Memory::SwapableRef& record = *move.Record.GetRef();
    if (move.Operation != Added && move.Operation != Modified && move.Operation != Deleted)
      continue;
    UndoSteps::DropState(*this, record, move.Restore);
    // A restored state is a change against the file; without one the object
    // was clean and the file holds it (or, for a new object, nothing does).
    record.Dirty = move.Restore;
  }
  if (redo)
    m_redo.splice(m_redo.end(), made);
  m_saveHandler = step.Handler;
  m_fullSave = step.FullSave;
  m_undo.pop_back();
  return m_undo.size();
}

size_t Document::Redo() {
  const KindTestReadsForgotten forgotten(*this);
  if (m_redo.empty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  DropLoadedFromSwapStore();
  Snapshot& step = *m_redo.back();

  std::list<std::unique_ptr<Snapshot>> made;
  made.emplace_back(new Snapshot());
  Snapshot& undo = *made.back();
  undo.Handler = m_saveHandler;
  undo.FullSave = m_fullSave;
  std::vector<UndoSteps::Move> moves;
  moves.reserve(step.Entries.size());
  for (const SnapshotEntry& entry : step.Entries) {
    UndoSteps::Move move;
    move.Record = GetObjectPtr(entry.ID);
    if (!move.Record.GetRef())
      MUZ_THROW(ERR_MM_INCONSISTENCY);
    move.Operation = entry.Operation;
    const Memory::SwapableRef& record = *move.Record.GetRef();
    undo.Reserve();
    undo.Append(entry);
    if ((entry.Operation == Modified || entry.Operation == Deleted) && record.Dirty)
      UndoSteps::SaveState(*this, record, undo.GetStore());
    // The undo that made this step saved a state for every added or
    // modified object that had one.
    move.Restore = (entry.Operation == Modified || entry.Operation == Added) && step.HasState(entry.ID);
    moves.push_back(std::move(move));
  }

  UndoSteps::WriteRestoredStates(*this, step, moves, &undo, [&]() { m_cos->Redo(); });

  for (UndoSteps::Move& move : moves) {
    Memory::SwapableRef& record = *move.Record.GetRef();
    if (move.Operation != Added && move.Operation != Modified && move.Operation != Deleted)
      continue;
    UndoSteps::DropState(*this, record, move.Restore);
    record.Dirty = move.Restore;
  }
  m_undo.splice(m_undo.end(), made);
  m_saveHandler = step.Handler;
  m_fullSave = step.FullSave;
  m_redo.pop_back();
  return m_redo.size();
}

size_t Document::GetUndoSteps() const {
  if (m_undo.size() != m_cos->GetUndoSteps())
    MUZ_THROW(ERR_INCONSISTENCY);
  return m_undo.size();
}

size_t Document::GetRedoSteps() const {
  if (m_redo.size() != m_cos->GetRedoSteps())
    MUZ_THROW(ERR_INCONSISTENCY);
  return m_redo.size();
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
