/*
 * Reads and checks the style dictionary of a font descriptor through a key table with a single
 * row, the optional Panose string, which both constructors and Accepts share.
 */
#include "pdf/adp/Dictionary_FontDescriptor_CIDFonts_Style.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_FontDescriptor_CIDFonts_Style::Dictionary_FontDescriptor_CIDFonts_Style() { SetDefaults(Table()); }

Dictionary_FontDescriptor_CIDFonts_Style::Dictionary_FontDescriptor_CIDFonts_Style(Document& document,
                                                                                   const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_FontDescriptor_CIDFonts_Style::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_FontDescriptor_CIDFonts_Style::Table() {
  typedef Dictionary_FontDescriptor_CIDFonts_Style C;
  // The null second argument stands where a typed dictionary's table gives its /Type name, such as
  // "FontDescriptor". It goes with CreatorCheck::None: this table holds no name that a /Type could
  // be compared with, so a check by type must not be switched on without adding one.
  static const KeyTable table{"Dictionary_FontDescriptor_CIDFonts_Style",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Panose>("Panose", KeyNeed::Optional, "1.2"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
