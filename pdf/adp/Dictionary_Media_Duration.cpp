#include "pdf/adp/Dictionary_Media_Duration.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Timespan.h"
#include "pdf/adp/KindKeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_Media_DurationDetail {
const char* const DurationNames[] = {"I", "F", "T"};
} // namespace Dictionary_Media_DurationDetail

Dictionary_Media_Duration::Dictionary_Media_Duration() { SetDefaults(Table()); }

Dictionary_Media_Duration::Dictionary_Media_Duration(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
  if (!object->dictionary.Get("S"))
    MUZ_THROW(ERR_PDF_SYNTAX, "Dictionary_Media_Duration", "S");
  if (durationType == MediaDurationType::Time && !object->dictionary.Get("T"))
    MUZ_THROW(ERR_PDF_SYNTAX, "Dictionary_Media_Duration", "T");
}

Dictionary_Media_Duration::~Dictionary_Media_Duration() {}

bool Dictionary_Media_Duration::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

COS::ObjectPtr Dictionary_Media_Duration::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  // A /T refused when read is written back as read; a /T duration with
  // nothing at all under /T would not read back.
  if (durationType == MediaDurationType::Time && !result->dictionary.Contains("T"))
    MUZ_THROW(ERR_INCONSISTENCY, "Dictionary_Media_Duration", "T");
  return result;
}

const KeyTable& Dictionary_Media_Duration::Table() {
  typedef Dictionary_Media_Duration C;
  using Dictionary_Media_DurationDetail::DurationNames;
  static const KeyTable table{
      "Dictionary_Media_Duration",
      "MediaDuration",
      CreatorCheck::Type,
      TypeWrite::AsRead,
      {
          // Strict: a value that is not one of the three names fails the
          // duration; its absence is checked by the constructor.
          Keys::Choice<&C::durationType>("S", DurationNames, 0, KeyWrite::Always, KeyNeed::Strict, "1.5"),
          Keys::KindPointer<&C::durationType, MediaDurationType::Time, &C::T>("T", "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
