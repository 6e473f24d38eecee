#include "pdf/adp/Dictionary_WebCapture_Command.h"

#include "pdf/adp/Dictionary_WebCapture_CommandSettings.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_WebCapture_Command::Dictionary_WebCapture_Command() { SetDefaults(Table()); }

Dictionary_WebCapture_Command::Dictionary_WebCapture_Command(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_WebCapture_Command::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_WebCapture_Command::Table() {
  typedef Dictionary_WebCapture_Command C;
  static const KeyTable table{"Dictionary_WebCapture_Command",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::URL>("URL", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::L>("L", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::P_String>("P", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::P_Stream>("P", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::CT>("CT", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::H>("H", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
