/*
 * Maps a separation dictionary onto typed members through one static key table. The default
 * constructor sets its defaults from the table, the reading constructor fills the members by it
 * and Accepts tests an object against it, so a key is added there.
 */
#include "pdf/adp/Dictionary_Separation.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Separation::Dictionary_Separation() { SetDefaults(Table()); }

Dictionary_Separation::Dictionary_Separation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Separation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Separation::Table() {
  typedef Dictionary_Separation C;
  // Two rules share /DeviceColorant, both with true as last argument: /Cyan goes to
  // DeviceColorantName, (Cyan) to DeviceColorantString.
  static const KeyTable table{
      "Dictionary_Separation",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::Pages>("Pages", KeyNeed::Optional, "1.3", false),
          Keys::Pointer<&C::DeviceColorantName>("DeviceColorant", KeyNeed::Optional, "1.3", true),
          Keys::Pointer<&C::DeviceColorantString>("DeviceColorant", KeyNeed::Optional, "1.3", true),
          Keys::Pointer<&C::ColorSpace>("ColorSpace", KeyNeed::Optional, "1.3", false),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
