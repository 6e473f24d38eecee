#include "pdf/adp/Stream_Font_ToUnicode.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Stream_Font_ToUnicode::Stream_Font_ToUnicode() { SetDefaults(Table()); }

Stream_Font_ToUnicode::Stream_Font_ToUnicode(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  ReadStreamKeys(document, object, Table());
}

bool Stream_Font_ToUnicode::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table());
}

const KeyTable& Stream_Font_ToUnicode::Table() {
  typedef Stream_Font_ToUnicode C;
  // Most ToUnicode streams carry no /Type: one read without it is written
  // back without it, so that saving an unedited font changes nothing.
  static const KeyTable table{"Stream_Font_ToUnicode",
                              "CMap",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::UseCMap>("UseCMap", KeyNeed::Optional, "1.2", true),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
