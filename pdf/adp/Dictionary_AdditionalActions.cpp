#include "pdf/adp/Dictionary_AdditionalActions.h"

#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_AdditionalActions::Dictionary_AdditionalActions() { SetDefaults(Table()); }

Dictionary_AdditionalActions::Dictionary_AdditionalActions(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_AdditionalActions::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_AdditionalActions::Table() {
  typedef Dictionary_AdditionalActions C;
  static const KeyTable table{
      "Dictionary_AdditionalActions",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::E>("E", KeyNeed::Optional, "1.2"),   Keys::Pointer<&C::X>("X", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.2"),   Keys::Pointer<&C::U>("U", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Fo>("Fo", KeyNeed::Optional, "1.2"), Keys::Pointer<&C::Bl>("Bl", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::PO>("PO", KeyNeed::Optional, "1.5"), Keys::Pointer<&C::PC>("PC", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::PV>("PV", KeyNeed::Optional, "1.5"), Keys::Pointer<&C::PI>("PI", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.2"),   Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::K>("K", KeyNeed::Optional, "1.3"),   Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.3"),   Keys::Pointer<&C::WC>("WC", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::WS>("WS", KeyNeed::Optional, "1.4"), Keys::Pointer<&C::DS>("DS", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::WP>("WP", KeyNeed::Optional, "1.4"), Keys::Pointer<&C::DP>("DP", KeyNeed::Optional, "1.4"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
