#include "pdf/adp/Dictionary_SoftMask.h"

#include "pdf/Raise.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_SoftMaskDetail {
const char* const SubtypeNames[] = {"Alpha", "Luminosity"};
} // namespace Dictionary_SoftMaskDetail

Dictionary_SoftMask::Dictionary_SoftMask() { SetDefaults(Table()); }

Dictionary_SoftMask::Dictionary_SoftMask(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // A mask without its subtype or its group is a syntax error, like a bad
  // subtype; each is refused here, after the /Type test, with the code alone.
  CheckDictionaryType(document, object, "Mask", true, true);
  const COS::ConstObjectPtr subtype = object->dictionary.Get("S");
  if (!subtype)
    MUZ_THROW(ERR_PDF_SYNTAX);
  std::string name;
  GetName(document, subtype, name, true);
  if (name != "Alpha" && name != "Luminosity")
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (!object->dictionary.Get("G"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

bool Dictionary_SoftMask::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_SoftMask::Table() {
  typedef Dictionary_SoftMask C;
  using namespace Dictionary_SoftMaskDetail;
  static const KeyTable table{"Dictionary_SoftMask",
                              "Mask",
                              CreatorCheck::Type,
                              TypeWrite::Always,
                              {
                                  Keys::Choice<&C::S>("S", SubtypeNames, 0, KeyWrite::Always, KeyNeed::Required, "1.4"),
                                  // Its absence fails the mask in the constructor; a value that is
                                  // no form leaves the member empty, and the renderer then draws
                                  // without the mask.
                                  Keys::Pointer<&C::G>("G", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::BC>("BC", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::TRFunction>("TR", KeyNeed::Optional, "1.4", true),
                                  Keys::Pointer<&C::TRName>("TR", KeyNeed::Optional, "1.4", true),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
