#pragma once
// One entry of an image's /Alternates: another version of the image (for
// printing, for instance).
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Dictionary_OC_Group;
class Dictionary_OC_Membership;
class Stream_XObject_Image;

class Dictionary_AlternateImage : public TypedDictionary {
public:
  Dictionary_AlternateImage();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_AlternateImage(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_AlternateImage() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Stream_XObject_Image> Image;
  Memory::SwapablePtr<Boolean> DefaultForPrinting;
  Memory::SwapablePtr<Dictionary_OC_Group> OC_Group;
  Memory::SwapablePtr<Dictionary_OC_Membership> OC_Membership;
};

typedef Memory::SwapablePtr<Dictionary_AlternateImage> Dictionary_AlternateImagePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
