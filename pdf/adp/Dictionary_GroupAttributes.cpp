#include "pdf/adp/Dictionary_GroupAttributes.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_GroupAttributesDetail {
// Unset is never written: a group nobody gave a subtype has no /S.
const char* const SubtypeNames[] = {nullptr, "Transparency"};
} // namespace Dictionary_GroupAttributesDetail

Dictionary_GroupAttributes::Dictionary_GroupAttributes() { SetDefaults(Table()); }

Dictionary_GroupAttributes::Dictionary_GroupAttributes(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // The only group PDF defines: a missing /S is as wrong as another name.
  // Both are refused here, after the /Type test, with the code alone.
  CheckDictionaryType(document, object, "Group", true, true);
  const COS::ConstObjectPtr subtype = object->dictionary.Get("S");
  if (!subtype)
    MUZ_THROW(ERR_PDF_SYNTAX);
  std::string name;
  GetName(document, subtype, name, true);
  if (name != "Transparency")
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

Dictionary_GroupAttributes::~Dictionary_GroupAttributes() {}

bool Dictionary_GroupAttributes::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_GroupAttributes::Table() {
  typedef Dictionary_GroupAttributes C;
  using namespace Dictionary_GroupAttributesDetail;
  static const KeyTable table{"Dictionary_GroupAttributes",
                              "Group",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Choice<&C::S>("S", SubtypeNames, 0, KeyWrite::Always, KeyNeed::Strict, "1.4"),
                                  Keys::Pointer<&C::CS>("CS", KeyNeed::Optional, "1.4", true),
                                  Keys::Pointer<&C::I>("I", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::K>("K", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
