/*
 * Reads and writes the border effect through a key table whose /S row has its own writer. The row
 * is made by a helper before the table is built, while /I uses a stock row.
 */
#include "pdf/adp/Dictionary_BorderEffect.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_BorderEffectDetail {
// The index is the enumerator's number, 0 for S and 1 for C, so the order must follow the enum.
const char* const EffectNames[] = {"S", "C"};

// Only a cloudy border is written; no effect, and a number outside the list
// that a caller stored, leave the key out.
COS::ObjectPtr WriteEffect(const KeyRule&, const TypedDictionary& object) {
  return static_cast<const Dictionary_BorderEffect&>(object).S == Dictionary_BorderEffect::S::C ? MakeCOSName("C")
                                                                                                 : nullptr;
}

KeyRule EffectRow() {
  KeyRule rule = Keys::Choice<&Dictionary_BorderEffect::S>("S", EffectNames, 0, KeyWrite::UnlessDefault,
                                                           KeyNeed::Strict, "1.5");
  // The stock choice writer raises "MUZ::ERR_INCONSISTENCY" for a number outside the list, as the
  // S of Dictionary_BorderStyle shows. With this writer a stored 7 just leaves /S out.
  rule.write = &WriteEffect;
  return rule;
}
} // namespace Dictionary_BorderEffectDetail

Dictionary_BorderEffect::Dictionary_BorderEffect() { SetDefaults(Table()); }

Dictionary_BorderEffect::Dictionary_BorderEffect(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_BorderEffect::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_BorderEffect::Table() {
  typedef Dictionary_BorderEffect C;
  using namespace Dictionary_BorderEffectDetail;
  static const KeyTable table{
      "Dictionary_BorderEffect",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          EffectRow(),
          Keys::Real<&C::I>("I", 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
