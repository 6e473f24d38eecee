#include "pdf/adp/Dictionary_Media_Players.h"

#include "pdf/adp/Dictionary_Media_PlayerInfo.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Media_Players::Dictionary_Media_Players() { SetDefaults(Table()); }

Dictionary_Media_Players::Dictionary_Media_Players(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Media_Players::~Dictionary_Media_Players() {}

bool Dictionary_Media_Players::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Media_Players::Table() {
  typedef Dictionary_Media_Players C;
  static const KeyTable table{"Dictionary_Media_Players",
                              "MediaPlayers",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::MU>("MU", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::A>("A", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::NU>("NU", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
