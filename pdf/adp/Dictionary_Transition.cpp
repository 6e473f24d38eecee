/*
 * Maps a page transition dictionary to typed members through one key table, shared by both
 * constructors and Accepts, and gives the two forms of the direction a member each.
 */
#include "pdf/adp/Dictionary_Transition.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Transition::Dictionary_Transition() { SetDefaults(Table()); }

Dictionary_Transition::Dictionary_Transition(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Has to follow member construction, hence its place in the body and not in the base class.
  ReadKeys(document, object, Table());
}

bool Dictionary_Transition::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Transition::Table() {
  typedef Dictionary_Transition C;
  // /Type is listed as a plain key and the type name is null, so an unexpected /Type is kept in
  // the Type member and does not cause a refusal. The two /Di rules check the kind of the value:
  // /Di 90 fills DiNumber, /Di /None fills DiName, and the other member stays empty, so code that
  // needs the direction must test both.
  static const KeyTable table{"Dictionary_Transition",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.1", false),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.1", false),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.1", false),
                                  Keys::Pointer<&C::Dm>("Dm", KeyNeed::Optional, "1.1", false),
                                  Keys::Pointer<&C::M>("M", KeyNeed::Optional, "1.1", false),
                                  Keys::Pointer<&C::DiNumber>("Di", KeyNeed::Optional, "1.1", true),
                                  Keys::Pointer<&C::DiName>("Di", KeyNeed::Optional, "1.1", true),
                                  Keys::Pointer<&C::SS>("SS", KeyNeed::Optional, "1.5", false),
                                  Keys::Pointer<&C::B>("B", KeyNeed::Optional, "1.5", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
