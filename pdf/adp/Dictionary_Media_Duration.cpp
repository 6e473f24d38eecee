#include "pdf/adp/Dictionary_Media_Duration.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Timespan.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/KindKeyRules.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_Media_DurationDetail {
const char* const DurationNames[] = {"I", "F", "T"};

// The constructor's own refusals carry no data; they are reported under the
// constructor's name and a fixed line for each check (an unknown /S, no /S,
// no /T for a time duration), so that a report names the same check whatever
// the layout of this file.
const int UnknownKindLine = 45;
const int NoKindLine = 51;
const int NoTimespanLine = 73;

[[noreturn]] void Refuse(int line) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_PDF_SYNTAX)),
                    "Brevanteclor::MUZ::ADP::Dictionary_Media_Duration::Dictionary_Media_Duration("
                    "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)",
                    line);
}

// /T of a time duration: a timespan that fails its own reading (no /V) fails
// the duration, whose required key it is; one that fails its name checks is
// refused (kept as read) and /T stays empty.
bool ReadTimespan(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool) {
  typedef Dictionary_Media_Duration C;
  return KindKeyRulesSupport::ReadKindPointer<&C::durationType, C::MediaDurationType::Time, &C::T>(
      rule, document, object, value, false);
}

KeyRule TimespanRow() {
  typedef Dictionary_Media_Duration C;
  KeyRule rule = Keys::KindPointer<&C::durationType, C::MediaDurationType::Time, &C::T>("T", "1.5");
  rule.need = KeyNeed::Strict;
  rule.read = &ReadTimespan;
  return rule;
}

} // namespace Dictionary_Media_DurationDetail

Dictionary_Media_Duration::Dictionary_Media_Duration() { SetDefaults(Table()); }

Dictionary_Media_Duration::Dictionary_Media_Duration(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  using namespace Dictionary_Media_DurationDetail;
  // The type, then /S, which must be one of the three names (a value that is
  // no name fails in GetName, a reference to nothing names nothing), then /T for a time duration; only then are
  // the keys read.
  CheckDictionaryType(document, *object, "MediaDuration", true, true);
  const COS::ConstObjectPtr kind = object->dictionary.Get("S");
  if (!kind)
    Refuse(NoKindLine);
  const std::string name = GetKindName(document, kind);
  const auto known = std::find(std::begin(DurationNames), std::end(DurationNames), name);
  if (known == std::end(DurationNames))
    Refuse(UnknownKindLine);
  if (known - std::begin(DurationNames) == static_cast<int>(MediaDurationType::Time) && !object->dictionary.Get("T"))
    Refuse(NoTimespanLine);
  ReadKeys(document, object, Table());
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
    MUZ_THROW(ERR_INCONSISTENCY);
  return result;
}

const KeyTable& Dictionary_Media_Duration::Table() {
  typedef Dictionary_Media_Duration C;
  using Dictionary_Media_DurationDetail::DurationNames;
  using Dictionary_Media_DurationDetail::TimespanRow;
  static const KeyTable table{
      "Dictionary_Media_Duration",
      "MediaDuration",
      CreatorCheck::Type,
      TypeWrite::AsRead,
      {
          // The constructor tested the name before the keys are read.
          Keys::Choice<&C::durationType>("S", DurationNames, 0, KeyWrite::Always, KeyNeed::Strict, "1.5"),
          TimespanRow(),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
