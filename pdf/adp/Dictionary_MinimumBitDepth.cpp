#include "pdf/adp/Dictionary_MinimumBitDepth.h"

#include "pdf/Raise.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_MinimumBitDepthDetail {
// /V as an unsigned 32-bit depth. A negative or larger number is refused, not
// wrapped: a depth of -1 means nothing a player could honour.
bool ReadDepth(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  uint32_t depth = 0;
  if (!GetInteger(document, value, depth, strict))
    return false;
  static_cast<Dictionary_MinimumBitDepth&>(object).V = depth;
  return true;
}

COS::ObjectPtr WriteDepth(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSObject(static_cast<const Dictionary_MinimumBitDepth&>(object).V);
}

void ResetDepth(const KeyRule&, TypedDictionary& object) { static_cast<Dictionary_MinimumBitDepth&>(object).V = 0; }
} // namespace Dictionary_MinimumBitDepthDetail

Dictionary_MinimumBitDepth::Dictionary_MinimumBitDepth() { SetDefaults(Table()); }

Dictionary_MinimumBitDepth::Dictionary_MinimumBitDepth(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // A dictionary of another /Type, or one without its one required key, is
  // refused before any of its values is read (and warned about).
  CheckDictionaryType(document, object, "MinBitDepth", true, true);
  if (!object->dictionary.Get("V"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

Dictionary_MinimumBitDepth::~Dictionary_MinimumBitDepth() {}

bool Dictionary_MinimumBitDepth::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_MinimumBitDepth::Table() {
  typedef Dictionary_MinimumBitDepth C;
  using namespace Dictionary_MinimumBitDepthDetail;
  static const KeyTable table{"Dictionary_MinimumBitDepth",
                              "MinBitDepth",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  // Strict: a value that is no depth fails the dictionary; its
                                  // absence is checked by the constructor. Always written.
                                  Keys::Custom("V", &ReadDepth, &WriteDepth, &ResetDepth, KeyNeed::Strict, "1.5"),
                                  Keys::Int<&C::M>("M", 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
