/*
 * Loads and saves PostScript XObject streams with the same scheme as the image class: a kind test
 * on the dictionary, then a read driven by the key table. The constructor and Accepts share that
 * test and differ in whether a mismatch raises an error. Beyond the two name keys, the table holds
 * only the optional Level1 stream.
 */
#include "pdf/adp/Stream_XObject_PostScript.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/XObjectKeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_XObject_PostScriptDetail {
const char* const TypeNames[2] = {"XObject", "Xobject"};
const char* const SubtypeNames[2] = {"PS", nullptr};

bool PassesKindTest(Document& document, const COS::Object& object, bool throwOnError) {
  // /Type may have either spelling, so both must fail before the object is refused; the error then
  // carries the text "Type" to tell which key was at fault.
  if (!CheckDictionaryType(document, object, "XObject", false, true) &&
      !CheckDictionaryType(document, object, "Xobject", false, true)) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX, "Type");
    return false;
  }
  return CheckDictionaryNameValue(document, object, "Subtype", "PS", throwOnError, false);
}
} // namespace Stream_XObject_PostScriptDetail

Stream_XObject_PostScript::Stream_XObject_PostScript() { SetDefaults(Table()); }

Stream_XObject_PostScript::Stream_XObject_PostScript(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  Stream_XObject_PostScriptDetail::PassesKindTest(document, *object, true);
  // Must precede ReadStreamKeys, because the table row for /Type is bound to this flag.
  m_noType = true;
  ReadStreamKeys(document, object, Table());
}

Stream_XObject_PostScript::~Stream_XObject_PostScript() {}

bool Stream_XObject_PostScript::Accepts(Document& document, const COS::Object& object) {
  // Objects that are not streams are answered here, before their dictionary is looked at.
  return object.type == COS::Object::Type::Stream &&
         Stream_XObject_PostScriptDetail::PassesKindTest(document, object, false);
}

const KeyTable& Stream_XObject_PostScript::Table() {
  typedef Stream_XObject_PostScript C;
  using namespace Stream_XObject_PostScriptDetail;
  // Created on the first call and shared from then on by both constructors and GetKeyTable.
  static const KeyTable table{"Stream_XObject_PostScript",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  XObjectKeys::FixedName<&C::m_noType>("Type", TypeNames),
                                  XObjectKeys::FixedName<&C::m_noSubtype>("Subtype", SubtypeNames, KeyNeed::Strict),
                                  Keys::Pointer<&C::Level1>("Level1"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
