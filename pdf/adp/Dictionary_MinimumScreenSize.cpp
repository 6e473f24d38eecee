#include "pdf/adp/Dictionary_MinimumScreenSize.h"

#include "pdf/Raise.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_MinimumScreenSize::Dictionary_MinimumScreenSize() { SetDefaults(Table()); }

Dictionary_MinimumScreenSize::Dictionary_MinimumScreenSize(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // A dictionary of another /Type, or one without its one required key, is
  // refused before any of its values is read (and warned about).
  CheckDictionaryType(document, object, "MinScreenSize", true, true);
  if (!object->dictionary.Get("V"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

Dictionary_MinimumScreenSize::~Dictionary_MinimumScreenSize() {}

bool Dictionary_MinimumScreenSize::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

COS::ObjectPtr Dictionary_MinimumScreenSize::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  if (!result->dictionary.Contains("V"))
    MUZ_THROW(ERR_INCONSISTENCY);
  return result;
}

const KeyTable& Dictionary_MinimumScreenSize::Table() {
  typedef Dictionary_MinimumScreenSize C;
  static const KeyTable table{"Dictionary_MinimumScreenSize",
                              "MinScreenSize",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  // Its absence is checked by the constructor; a value that is
                                  // not an array is kept as read.
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.5"),
                                  Keys::Int<&C::M>("M", 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
