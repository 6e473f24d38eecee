/*
 * Maps a source information dictionary to typed members, with one key table behind construction,
 * reading and the Accepts test, and with /AU spread over two members because its value comes in
 * two forms.
 */
#include "pdf/adp/Dictionary_SourceInformation.h"

#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_URL_Alias.h"
#include "pdf/adp/Dictionary_WebCapture_Command.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_SourceInformation::Dictionary_SourceInformation() { SetDefaults(Table()); }

Dictionary_SourceInformation::Dictionary_SourceInformation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_SourceInformation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_SourceInformation::Table() {
  // This local alias hides the data member C inside the function, so &C::C below means the member
  // C of this class.
  typedef Dictionary_SourceInformation C;
  // The closing true on both /AU rules has the kind of the value checked: a string goes to
  // AU_String and leaves AU_URL_Alias empty, and a URL alias dictionary does the reverse.
  static const KeyTable table{"Dictionary_SourceInformation",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::AU_String>("AU", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::AU_URL_Alias>("AU", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::TS>("TS", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::E>("E", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
