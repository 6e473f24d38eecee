#include "pdf/adp/Dictionary_Timespan.h"

#include "pdf/Raise.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_TimespanDetail {
// /S has no member: the constructor tested it, and seconds are written.
bool ReadUnit(const KeyRule&, Document&, TypedDictionary&, const COS::ConstObjectPtr&, bool) { return true; }
COS::ObjectPtr WriteUnit(const KeyRule&, const TypedDictionary&) { return MakeCOSName("S"); }

// A timespan without /V is refused with no data, under the constructor's name
// and a fixed line, so that a report names the same check whatever the layout
// of this file.
const int NoValueLine = 32;

[[noreturn]] void RefuseNoValue() {
  throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_PDF_SYNTAX)),
                    "Brevanteclor::MUZ::ADP::Dictionary_Timespan::Dictionary_Timespan("
                    "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)",
                    NoValueLine);
}
} // namespace Dictionary_TimespanDetail

Dictionary_Timespan::Dictionary_Timespan() { SetDefaults(Table()); }

Dictionary_Timespan::Dictionary_Timespan(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Both names are tested before any key is read: /Type (absent passes),
  // then /S ("MUZ::ERR_PDF_OBJECT_DAMAGED" when absent).
  CheckDictionaryType(document, *object, "Timespan", true, true);
  CheckDictionaryNameValue(document, *object, "S", "S", true, false);
  if (!object->dictionary.Get("V"))
    Dictionary_TimespanDetail::RefuseNoValue();
  ReadKeys(document, object, Table());
}

Dictionary_Timespan::~Dictionary_Timespan() {}

bool Dictionary_Timespan::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table()) && CheckDictionaryNameValue(document, object, "S", "S", false, false);
}

COS::ObjectPtr Dictionary_Timespan::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  if (!result->dictionary.Contains("V"))
    MUZ_THROW(ERR_INCONSISTENCY);
  return result;
}

const KeyTable& Dictionary_Timespan::Table() {
  typedef Dictionary_Timespan C;
  using namespace Dictionary_TimespanDetail;
  static const KeyTable table{"Dictionary_Timespan",
                              "Timespan",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Custom("S", &ReadUnit, &WriteUnit, nullptr, KeyNeed::Optional, "1.5"),
                                  // Its absence is checked by the constructor.
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
