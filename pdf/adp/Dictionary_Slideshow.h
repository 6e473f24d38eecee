#pragma once
// A slideshow dictionary of a screen annotation's rendition (PDF 1.4
// slideshows): its subtype and the start resource; /Resources stays as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class Name;

class Dictionary_Slideshow : public TypedDictionary {
public:
  Dictionary_Slideshow();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_Slideshow(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> Type;                // normally /SlideShow; not checked
  Memory::SwapablePtr<ADP::Name> Subtype;             // normally /Embedded
  Memory::SwapablePtr<ADP::ByteString> StartResource; // name of the first resource shown
};

typedef Memory::SwapablePtr<Dictionary_Slideshow> Dictionary_SlideshowPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
