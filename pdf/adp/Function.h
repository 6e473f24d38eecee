#pragma once
// A PDF function (tint transforms of Separation and DeviceN spaces and the
// like). Until the function subsystem models its kinds, it is kept exactly
// as read, stream data as stored, after checking the keys every function
// needs, and written back unchanged.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Function : public CommonProperties {
public:
  // The COS kind a function is stored as: types 2 and 3 are dictionaries,
  // types 0 (sampled) and 4 (PostScript calculator) streams.
  enum Kind : int32_t { Dictionary = 0, Stream = 1 };

  // A function without content; SaveSerialize raises "MUZ::ERR_INCONSISTENCY"
  // until Value is set.
  Function() : CommonProperties(Bulky) {}
  // A Dictionary or Stream with a /FunctionType of 0, 2, 3 or 4 that suits
  // its kind and a /Domain of pairs of numbers (types 0 and 4 also need a
  // /Range). A missing required key raises "MUZ::ERR_PDF_OBJECT_DAMAGED",
  // any other fault "MUZ::ERR_PDF_SYNTAX".
  Function(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  // A deep copy of Value.
  COS::ObjectPtr SaveSerialize() const override;
  uint64_t GetMemoryFootprint() const override;

  Kind kind = Dictionary;
  int32_t functionType = 0;
  // The function as read (a stream with its data still filtered).
  COS::ConstObjectPtr Value;
};

typedef Memory::SwapablePtr<Function> FunctionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
