#pragma once
// How a viewer draws guidelines for a page's boundary boxes (/BoxColorInfo
// of a page): one box style per box.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_BoxStyle;

class Dictionary_BoxColorInformation : public TypedDictionary {
public:
  Dictionary_BoxColorInformation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_BoxColorInformation(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_BoxStyle> CropBox;  // guideline style of the CropBox
  Memory::SwapablePtr<Dictionary_BoxStyle> BleedBox; // guideline style of the BleedBox
  Memory::SwapablePtr<Dictionary_BoxStyle> TrimBox;  // guideline style of the TrimBox
  Memory::SwapablePtr<Dictionary_BoxStyle> ArtBox;   // guideline style of the ArtBox
};

typedef Memory::SwapablePtr<Dictionary_BoxColorInformation> Dictionary_BoxColorInformationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
