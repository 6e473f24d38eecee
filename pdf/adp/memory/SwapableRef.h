#pragma once
// The record that every pointer to one typed object shares. The record of an
// indirect object is also held by its document's object table for the life of
// the document, while the object itself may leave memory and come back.
#include "pdf/cos/ObjID.h"

#include <atomic>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Document;
namespace Memory {

class Swapable;

struct SwapableRef {
  // Atomic so that handles may be copied and dropped from any thread; all
  // other fields are used under the owning document's lock only.
  std::atomic<uint32_t> RefCount{1};
  Swapable* Object = nullptr; // owned; null while not in memory
  uint64_t TimeStamp = 0;     // the document's use clock at the last access; 0 for direct records
  COS::ObjID ID;              // {0, 0} for direct records
  Document* Doc = nullptr;    // not owned; null for direct records
  uint16_t PinCount = 0;      // live AutoLockPtr guards
  bool Dirty = false;         // differs from the file: in memory or in the swap store

  // The one test of "indirect" used everywhere.
  bool IsIndirect() const { return ID.IsValid(); }
};

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
