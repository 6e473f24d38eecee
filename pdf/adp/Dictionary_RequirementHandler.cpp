#include "pdf/adp/Dictionary_RequirementHandler.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_RequirementHandler::Dictionary_RequirementHandler() { SetDefaults(Table()); }

Dictionary_RequirementHandler::Dictionary_RequirementHandler(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_RequirementHandler::~Dictionary_RequirementHandler() {}

bool Dictionary_RequirementHandler::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_RequirementHandler::Table() {
  typedef Dictionary_RequirementHandler C;
  static const KeyTable table{"Dictionary_RequirementHandler",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::Script>("Script", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
