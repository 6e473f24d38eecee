#pragma once
// One entry of a document's cross-reference table: where an object lives (a
// file offset, or a slot in an object stream) and whether it exists.
#include "pdf/cos/ObjID.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// Index shares the low half of Pos's slot, which needs the low-order byte first.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "CRTEntry::Index is the low half of the Pos slot");

struct CRTEntry {
  enum : uint8_t { InUse = 2, Changed = 4 };

  uint8_t Flags = 0;
  ObjID ID;
  // Number of the object stream holding the object; 0 for an object stored
  // directly in the file.
  ObjNo Container = 0;
  // One 64-bit slot, read as Pos when Container is 0 (the file offset of the
  // object's header, or for a free entry the next free object number) and as
  // Index otherwise (the object's position in its object stream, in the low
  // half; the upper half is 0 then).
  union {
    int64_t Pos = 0;
    uint32_t Index;
  };

  CRTEntry() {}
  // posOrIndex goes to Pos when container is 0, else to Index.
  CRTEntry(const ObjID& id, ObjNo container, int64_t posOrIndex, bool inUse, bool changed)
      : Flags(static_cast<uint8_t>((inUse ? InUse : 0) | (changed ? Changed : 0))), ID(id), Container(container),
        Pos(0) {
    if (container == 0)
      Pos = posOrIndex;
    else
      Index = static_cast<uint32_t>(posOrIndex);
  }

  bool IsInUse() const { return (Flags & InUse) != 0; }
  void SetInUse() { Flags |= InUse; }
  void ClearInUse() { Flags &= static_cast<uint8_t>(~InUse); }
  bool IsChanged() const { return (Flags & Changed) != 0; }
  void SetChanged() { Flags |= Changed; }
  void ClearChanged() { Flags &= static_cast<uint8_t>(~Changed); }

  // The flags take no part in equality.
  bool operator==(const CRTEntry& other) const {
    return ID == other.ID && Container == other.Container && (Container == 0 ? Pos == other.Pos : Index == other.Index);
  }
  bool operator!=(const CRTEntry& other) const { return !(*this == other); }
  // Table order: by object number.
  bool operator<(const CRTEntry& other) const { return ID.number < other.ID.number; }
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
