#include "pdf/adp/Dictionary_Requirement.h"

#include "pdf/adp/Dictionary_RequirementHandler.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Requirement::Dictionary_Requirement() { SetDefaults(Table()); }

Dictionary_Requirement::Dictionary_Requirement(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Requirement::~Dictionary_Requirement() {}

bool Dictionary_Requirement::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Requirement::Table() {
  typedef Dictionary_Requirement C;
  static const KeyTable table{"Dictionary_Requirement",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::RH>("RH", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
