#include "pdf/adp/Dictionary_Media_PlayerInfo.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_SoftwareIdentifier.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_Media_PlayerInfoDetail {

// A description without /PID is refused with no data, under the constructor's
// name and a fixed line, so that a report names the same check whatever the
// layout of this file.
const int NoPlayerLine = 31;

[[noreturn]] void RefuseNoPlayer() {
  throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_PDF_SYNTAX)),
                    "Brevanteclor::MUZ::ADP::Dictionary_Media_PlayerInfo::Dictionary_Media_PlayerInfo("
                    "Brevanteclor::MUZ::ADP::Document&, const ConstObjectPtr&)",
                    NoPlayerLine);
}

} // namespace Dictionary_Media_PlayerInfoDetail

Dictionary_Media_PlayerInfo::Dictionary_Media_PlayerInfo() { SetDefaults(Table()); }

Dictionary_Media_PlayerInfo::Dictionary_Media_PlayerInfo(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // The type, then /PID, before any key is read.
  CheckDictionaryType(document, *object, "MediaPlayerInfo", true, true);
  if (!object->dictionary.Get("PID"))
    Dictionary_Media_PlayerInfoDetail::RefuseNoPlayer();
  ReadKeys(document, object, Table());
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
    MUZ_THROW(ERR_INCONSISTENCY);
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
