#pragma once
// An optional content group (/Type /OCG): a named group of content whose
// visibility can be switched, the intents it serves and its usage. /Type and
// /Name are written on every save. A creator takes only a dictionary whose
// /Type is /OCG, so that a caller may offer the same value to the membership
// class next.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_OC_Usage;

class Dictionary_OC_Group : public TypedDictionary {
public:
  Dictionary_OC_Group();
  // "MUZ::ERR_PDF_OBJECT_DAMAGED" without /Type, "MUZ::ERR_PDF_SYNTAX" for
  // another /Type or an object that is not a Dictionary.
  Dictionary_OC_Group(Document& document, const COS::ConstObjectPtr& object);

  // A Dictionary whose /Type is /OCG.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  std::u16string Name;             // always written, also empty
  std::vector<std::string> Intent; // empty: the default intent View
  Memory::SwapablePtr<Dictionary_OC_Usage> Usage;
};

typedef Memory::SwapablePtr<Dictionary_OC_Group> Dictionary_OC_GroupPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
