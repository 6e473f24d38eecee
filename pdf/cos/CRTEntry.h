#pragma once
// One entry of a document's cross-reference table: where an object lives (a
// file offset, or a slot in an object stream) and whether it exists.
#include "pdf/cos/ObjID.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct CRTEntry {
  enum : uint8_t { InUse = 2, Changed = 4 };

  uint8_t Flags = 0;
  ObjID ID;
  // Number of the object stream holding the object; 0 for an object stored
  // directly in the file.
  ObjNo Container = 0;
  // One 64-bit slot. Container 0: the file offset of the object's header, or,
  // for a free entry, the next free object number. Container set: the object's
  // index in its object stream (low 32 bits; the upper half is 0) - use
  // GetIndex/SetIndex for that reading.
  int64_t Pos = 0;

  CRTEntry() {}
  // posOrIndex goes to Pos when container is 0, else to the index.
  CRTEntry(const ObjID& id, ObjNo container, int64_t posOrIndex, bool inUse, bool changed)
      : Flags(static_cast<uint8_t>((inUse ? InUse : 0) | (changed ? Changed : 0))), ID(id), Container(container),
        Pos(container == 0 ? posOrIndex : int64_t(uint32_t(posOrIndex))) {}

  uint32_t GetIndex() const { return static_cast<uint32_t>(Pos); }
  void SetIndex(uint32_t index) { Pos = index; }

  bool IsInUse() const { return (Flags & InUse) != 0; }
  void SetInUse() { Flags |= InUse; }
  void ClearInUse() { Flags &= static_cast<uint8_t>(~InUse); }
  bool IsChanged() const { return (Flags & Changed) != 0; }
  void SetChanged() { Flags |= Changed; }
  void ClearChanged() { Flags &= static_cast<uint8_t>(~Changed); }

  // The flags take no part in equality.
  bool operator==(const CRTEntry& other) const {
    return ID == other.ID && Container == other.Container && Pos == other.Pos;
  }
  bool operator!=(const CRTEntry& other) const { return !(*this == other); }
  // Table order: by object number.
  bool operator<(const CRTEntry& other) const { return ID.number < other.ID.number; }
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
