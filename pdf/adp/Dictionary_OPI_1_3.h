#pragma once
// The OPI 1.3 dictionary of an image or form (Open Prepress Interface): the
// high-resolution file it stands for and how to place it. No value is
// checked against anything; array-valued keys are kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class ByteString;
class Dictionary_FileSpecification;
class Name;
class Number;
class Rectangle;
class String;

class Dictionary_OPI_1_3 : public TypedDictionary {
public:
  Dictionary_OPI_1_3();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_OPI_1_3(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_OPI_1_3() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;
  Memory::SwapablePtr<Number> Version;
  Memory::SwapablePtr<Dictionary_FileSpecification> F;
  Memory::SwapablePtr<ByteString> ID;
  Memory::SwapablePtr<String> Comments;
  Memory::SwapablePtr<Rectangle> CropRect;
  Memory::SwapablePtr<ADP::Name> ColorType;
  Memory::SwapablePtr<Number> Tint;
  Memory::SwapablePtr<Boolean> Overprint;
  Memory::SwapablePtr<Boolean> Transparency;
};

typedef Memory::SwapablePtr<Dictionary_OPI_1_3> Dictionary_OPI_1_3Ptr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
