#pragma once
// The OPI 2.0 dictionary of an image or form (Open Prepress Interface). No
// value is checked against anything; array-valued keys (and /Inks as an
// array) are kept as read.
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

class Dictionary_OPI_2_0 : public TypedDictionary {
public:
  Dictionary_OPI_2_0();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_OPI_2_0(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_OPI_2_0() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;
  Memory::SwapablePtr<Number> Version;
  Memory::SwapablePtr<Dictionary_FileSpecification> F;
  Memory::SwapablePtr<ByteString> MainImage;
  Memory::SwapablePtr<Rectangle> CropRect;
  Memory::SwapablePtr<Boolean> Overprint;
  Memory::SwapablePtr<ADP::Name> Inks; // the name form (/full_color, /registration)
  Memory::SwapablePtr<Number> IncludedImageQuality;
};

typedef Memory::SwapablePtr<Dictionary_OPI_2_0> Dictionary_OPI_2_0Ptr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
