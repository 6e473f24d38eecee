#include "pdf/adp/Dictionary_Timespan.h"

#include "pdf/Raise.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Number.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_TimespanDetail {
const char* const UnitNames[] = {"S"};
} // namespace Dictionary_TimespanDetail

Dictionary_Timespan::Dictionary_Timespan() { SetDefaults(Table()); }

Dictionary_Timespan::Dictionary_Timespan(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
  if (!object->dictionary.Get("V"))
    MUZ_THROW(ERR_PDF_SYNTAX, "Dictionary_Timespan", "V");
}

Dictionary_Timespan::~Dictionary_Timespan() {}

bool Dictionary_Timespan::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table()) && CheckDictionaryNameValue(document, object, "S", "S", false, false);
}

COS::ObjectPtr Dictionary_Timespan::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  if (!result->dictionary.Contains("V"))
    MUZ_THROW(ERR_INCONSISTENCY, "Dictionary_Timespan", "V");
  return result;
}

const KeyTable& Dictionary_Timespan::Table() {
  typedef Dictionary_Timespan C;
  using Dictionary_TimespanDetail::UnitNames;
  static const KeyTable table{"Dictionary_Timespan",
                              "Timespan",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  // Absent: "MUZ::ERR_PDF_OBJECT_DAMAGED"; another name: "MUZ::ERR_PDF_SYNTAX".
                                  Keys::Choice<&C::S>("S", UnitNames, 0, KeyWrite::Always, KeyNeed::Required, "1.5"),
                                  // Its absence is checked by the constructor.
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
