#include "pdf/adp/Dictionary_MediaOffset.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Timespan.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KindKeyRules.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_MediaOffsetDetail {
const char* const OffsetNames[] = {"T", "F", "M"};

const char* KeyOf(Dictionary_MediaOffset::MediaOffsetType type) {
  const int32_t index = static_cast<int32_t>(type);
  return index >= 0 && index < 3 ? OffsetNames[index] : nullptr;
}
} // namespace Dictionary_MediaOffsetDetail

Dictionary_MediaOffset::Dictionary_MediaOffset() { SetDefaults(Table()); }

Dictionary_MediaOffset::Dictionary_MediaOffset(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
  if (!object->dictionary.Get("S"))
    MUZ_THROW(ERR_PDF_SYNTAX, "Dictionary_MediaOffset", "S");
  // The key /S names must be there (a value of the wrong kind under it is
  // refused and kept as read).
  const char* key = Dictionary_MediaOffsetDetail::KeyOf(offsetType);
  if (!object->dictionary.Get(key))
    MUZ_THROW(ERR_PDF_SYNTAX, "Dictionary_MediaOffset", key);
}

Dictionary_MediaOffset::~Dictionary_MediaOffset() {}

bool Dictionary_MediaOffset::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

COS::ObjectPtr Dictionary_MediaOffset::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize(); // raises for an offsetType outside the list
  const char* key = Dictionary_MediaOffsetDetail::KeyOf(offsetType);
  if (!key || !result->dictionary.Contains(key))
    MUZ_THROW(ERR_INCONSISTENCY, "Dictionary_MediaOffset", key);
  return result;
}

const KeyTable& Dictionary_MediaOffset::Table() {
  typedef Dictionary_MediaOffset C;
  typedef C::MediaOffsetType Kind;
  using Dictionary_MediaOffsetDetail::OffsetNames;
  static const KeyTable table{
      "Dictionary_MediaOffset",
      "MediaOffset",
      CreatorCheck::Type,
      TypeWrite::AsRead,
      {
          // Strict: another value fails the offset; its absence is checked by
          // the constructor.
          Keys::Choice<&C::offsetType>("S", OffsetNames, 0, KeyWrite::Always, KeyNeed::Strict, "1.5"),
          Keys::KindPointer<&C::offsetType, Kind::Time, &C::T>("T", "1.5"),
          Keys::KindPointer<&C::offsetType, Kind::Frame, &C::F>("F", "1.5"),
          Keys::KindPointer<&C::offsetType, Kind::Marker, &C::M>("M", "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
