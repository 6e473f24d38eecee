#pragma once
// One undo or redo step of the typed document (private to the document): the
// objects touched in it, in the order of their first touch, and the states
// they had before that touch. The states live in a temporary store of the
// step's own, made with the step, and go with it.
#include "pdf/adp/Document.h"
#include "pdf/cos/TempStore.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

struct Document::Snapshot {
  std::vector<SnapshotEntry> Entries;
  // Made with the step, so that keeping a state never has to create it.
  std::unique_ptr<COS::TempStore> Store{new COS::TempStore()};
  // The document's save security handler and full-save flag when the step
  // was opened (an undo step) or when it was made by an undo (a redo step).
  COS::SecurityHandler::Ptr Handler;
  bool FullSave = false;

  bool HasState(const COS::ObjID& id) const { return Store && Store->FindEntry(id) != nullptr; }
  COS::TempStore& GetStore() { return *Store; }
  // Position of the entry with exactly this identifier, or Entries.size();
  // answered from an index, so that a step touching many objects (a
  // transfer) does not search itself for each.
  size_t Find(const COS::ObjID& id) const {
    auto it = Positions.find(id);
    return it == Positions.end() ? Entries.size() : it->second;
  }
  // Appends an entry; call Reserve first so that nothing can fail here.
  void Append(const SnapshotEntry& entry) {
    Positions.emplace(entry.ID, Entries.size());
    Entries.push_back(entry);
  }
  void Reserve() {
    Entries.reserve(Entries.size() + 1);
    Positions.reserve(Positions.size() + 1);
  }
  // Removes an entry; the others keep their order.
  void Remove(size_t position) {
    Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(position));
    Positions.clear();
    for (size_t i = 0; i < Entries.size(); ++i)
      Positions.emplace(Entries[i].ID, i);
  }

private:
  std::unordered_map<COS::ObjID, size_t, COS::ObjID::Hasher> Positions;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
