#pragma once
// The /Process entry of DeviceN attributes: the process colour space and the
// names of its components as the DeviceN space calls them.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ColorSpace;
class Name;

class Dictionary_CS_DeviceN_Process : public TypedDictionary {
public:
  Dictionary_CS_DeviceN_Process();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_CS_DeviceN_Process(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // A reference is resolved while reading and bound only when it leads to a
  // name or an array; otherwise the value is kept as read.
  Memory::SwapablePtr<class ColorSpace> ColorSpace;
  // Component names in order; an element that is not a name keeps its place empty.
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Name>>> Components;
};

typedef Memory::SwapablePtr<Dictionary_CS_DeviceN_Process> Dictionary_CS_DeviceN_ProcessPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
