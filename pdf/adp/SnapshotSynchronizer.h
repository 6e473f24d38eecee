#pragma once
// Told by the typed document when a change makes the redo history void, so
// that the owner (the document core) drops its own redo data as well.
namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class SnapshotSynchronizer {
public:
  // Drops the owner's redo data and calls Document::ClearRedo.
  virtual void ClearRedo() = 0;

protected:
  ~SnapshotSynchronizer() {}
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
