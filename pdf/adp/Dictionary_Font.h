#pragma once
// A font dictionary. Only what the system font list needs for now: a dictionary whose /Type is Font, every entry kept
// as read and written back unchanged.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Font : public DictionaryBase {
public:
  Dictionary_Font() {}
  // "MUZ::ERR_PDF_SYNTAX" unless object is a font dictionary.
  Dictionary_Font(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);

  COS::ObjectPtr SaveSerialize() const override;
};

typedef Memory::SwapablePtr<Dictionary_Font> Dictionary_FontPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
