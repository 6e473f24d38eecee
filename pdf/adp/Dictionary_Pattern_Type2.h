#pragma once
// A shading pattern: paints an area with a smooth shading.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_GraphicsStateParameter;
class Shading;

class Dictionary_Pattern_Type2 : public TypedDictionary {
public:
  Dictionary_Pattern_Type2();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /Pattern, with /PatternType 2; /Matrix, when present, must be six numbers.
  Dictionary_Pattern_Type2(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Pattern_Type2() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Shading> Shading; // a dictionary or a stream
  double Matrix[6] = {1, 0, 0, 1, 0, 0};
  Memory::SwapablePtr<Dictionary_GraphicsStateParameter> ExtGState;
};

typedef Memory::SwapablePtr<Dictionary_Pattern_Type2> Dictionary_Pattern_Type2Ptr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
