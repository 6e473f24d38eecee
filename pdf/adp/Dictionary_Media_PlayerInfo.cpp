#include "pdf/adp/Dictionary_Media_PlayerInfo.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_SoftwareIdentifier.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Media_PlayerInfo::Dictionary_Media_PlayerInfo() { SetDefaults(Table()); }

Dictionary_Media_PlayerInfo::Dictionary_Media_PlayerInfo(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
  if (!object->dictionary.Get("PID"))
    MUZ_THROW(ERR_PDF_SYNTAX, "Dictionary_Media_PlayerInfo", "PID");
}

Dictionary_Media_PlayerInfo::~Dictionary_Media_PlayerInfo() {}

bool Dictionary_Media_PlayerInfo::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

COS::ObjectPtr Dictionary_Media_PlayerInfo::SaveSerialize() const {
  // A /PID refused when read is written back as read; none at all would not
  // read back.
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  if (!result->dictionary.Contains("PID"))
    MUZ_THROW(ERR_INCONSISTENCY, "Dictionary_Media_PlayerInfo", "PID");
  return result;
}

const KeyTable& Dictionary_Media_PlayerInfo::Table() {
  typedef Dictionary_Media_PlayerInfo C;
  static const KeyTable table{"Dictionary_Media_PlayerInfo",
                              "MediaPlayerInfo",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  // Its absence is checked by the constructor; a value of the
                                  // wrong kind is kept as read.
                                  Keys::Pointer<&C::PID>("PID", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::MH>("MH", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::BE>("BE", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
