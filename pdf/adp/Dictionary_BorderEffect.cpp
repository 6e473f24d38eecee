#include "pdf/adp/Dictionary_BorderEffect.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_BorderEffectDetail {
const char* const EffectNames[] = {"S", "C"};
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
          Keys::Choice<&C::S>("S", EffectNames, 0, KeyWrite::UnlessDefault, KeyNeed::Strict, "1.5"),
          Keys::Real<&C::I>("I", 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
