/*
 * Maps the player list and the two parameter dictionaries to typed members through one key table,
 * used alike by the constructors, the accept test and GetKeyTable. The three keys are optional, so
 * a dictionary with none of them can still be read.
 */
#include "pdf/adp/Dictionary_Media_PlayParameters.h"

#include "pdf/adp/Dictionary_Media_PlayParameters_MH_BE.h"
#include "pdf/adp/Dictionary_Media_Players.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Media_PlayParameters::Dictionary_Media_PlayParameters() { SetDefaults(Table()); }

Dictionary_Media_PlayParameters::Dictionary_Media_PlayParameters(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Must stay in the body: the three pointers are constructed after the base class and would
  // discard anything read before that.
  ReadKeys(document, object, Table());
}

Dictionary_Media_PlayParameters::~Dictionary_Media_PlayParameters() {}

bool Dictionary_Media_PlayParameters::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Media_PlayParameters::Table() {
  typedef Dictionary_Media_PlayParameters C;
  // MH and BE have the same type, so only the key string in a row tells them apart; swapping the
  // two would still compile.
  static const KeyTable table{"Dictionary_Media_PlayParameters",
                              "MediaPlayParams",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::PL>("PL", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::MH>("MH", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::BE>("BE", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
