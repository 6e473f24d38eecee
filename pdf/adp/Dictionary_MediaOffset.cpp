#include "pdf/adp/Dictionary_MediaOffset.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Timespan.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KindKeyRules.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_MediaOffsetDetail {
const char* const OffsetNames[] = {"T", "F", "M"};

const char* KeyOf(Dictionary_MediaOffset::MediaOffsetType type) {
  const int32_t index = static_cast<int32_t>(type);
  return index >= 0 && index < 3 ? OffsetNames[index] : nullptr;
}

// The constructor's own refusals carry no data; they are reported under the
// constructor's name and a fixed line for each check (an unknown /S, no /S,
// and no value under the key of each kind), so that a report names the same
// check whatever the layout of this file.
const int UnknownKindLine = 45;
const int NoKindLine = 51;
const int NoValueLines[3] = {65, 79, 93};

[[noreturn]] void Refuse(int line) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_PDF_SYNTAX)),
                    "Brevanteclor::MUZ::ADP::Dictionary_MediaOffset::Dictionary_MediaOffset("
                    "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)",
                    line);
}
} // namespace Dictionary_MediaOffsetDetail

Dictionary_MediaOffset::Dictionary_MediaOffset() { SetDefaults(Table()); }

Dictionary_MediaOffset::Dictionary_MediaOffset(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  using namespace Dictionary_MediaOffsetDetail;
  // The type, then /S, which must be one of the three names (a value that is
  // no name fails in GetName, a reference to nothing names nothing), then the
  // key it names; only then are the keys read. A value of the wrong kind
  // under that key is refused and kept as read.
  CheckDictionaryType(document, *object, "MediaOffset", true, true);
  const COS::ConstObjectPtr kind = object->dictionary.Get("S");
  if (!kind)
    Refuse(NoKindLine);
  const std::string name = GetKindName(document, kind);
  const auto known = std::find(std::begin(OffsetNames), std::end(OffsetNames), name);
  if (known == std::end(OffsetNames))
    Refuse(UnknownKindLine);
  const auto index = known - std::begin(OffsetNames);
  if (!object->dictionary.Get(OffsetNames[index]))
    Refuse(NoValueLines[index]);
  ReadKeys(document, object, Table());
}

Dictionary_MediaOffset::~Dictionary_MediaOffset() {}

bool Dictionary_MediaOffset::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

COS::ObjectPtr Dictionary_MediaOffset::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize(); // raises for an offsetType outside the list
  const char* key = Dictionary_MediaOffsetDetail::KeyOf(offsetType);
  if (!key || !result->dictionary.Contains(key))
    MUZ_THROW(ERR_INCONSISTENCY);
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
          // The constructor tested the name before the keys are read.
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
