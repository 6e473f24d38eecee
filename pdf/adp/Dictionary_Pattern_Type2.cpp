#include "pdf/adp/Dictionary_Pattern_Type2.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Shading.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/XObjectKeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_Pattern_Type2Detail {
const double Identity[6] = {1, 0, 0, 1, 0, 0};
} // namespace Dictionary_Pattern_Type2Detail

Dictionary_Pattern_Type2::Dictionary_Pattern_Type2() { SetDefaults(Table()); }

Dictionary_Pattern_Type2::Dictionary_Pattern_Type2(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // /Type is tested before the pattern type is looked for.
  CheckDictionaryType(document, *object, "Pattern", true, true);
  if (!object->dictionary.Get("PatternType"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

Dictionary_Pattern_Type2::~Dictionary_Pattern_Type2() {}

bool Dictionary_Pattern_Type2::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Pattern_Type2::Table() {
  typedef Dictionary_Pattern_Type2 C;
  using namespace Dictionary_Pattern_Type2Detail;
  static const KeyTable table{
      "Dictionary_Pattern_Type2",
      "Pattern",
      CreatorCheck::Type,
      TypeWrite::AsRead,
      {
          XObjectKeys::FixedInt("PatternType", 2, KeyNeed::Strict, "1.3"),
          Keys::Pointer<&C::Shading>("Shading", KeyNeed::Optional, "1.3", true),
          Keys::RealArray<&C::Matrix>("Matrix", KeyWrite::UnlessDefault, KeyNeed::Strict, "1.3", Identity, 6),
          Keys::Pointer<&C::ExtGState>("ExtGState", KeyNeed::Optional, "1.3"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
