/*
 * Maps one step of an embedded go-to target to typed members through one key table, the steps
 * forming a chain because T points to another dictionary of this same class.
 */
#include "pdf/adp/Dictionary_Target.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_Target.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Target::Dictionary_Target() { SetDefaults(Table()); }

Dictionary_Target::Dictionary_Target(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

// Applies the same table as the reading constructor, so a rule changed there changes both.
bool Dictionary_Target::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Target::Table() {
  typedef Dictionary_Target C;
  // The kind check on /P and /A picks the member: /P 3 fills PInteger and /P (Intro) fills
  // PString, and /A is split in the same way. The string forms differ in type, as PString is a
  // ByteString and AString a String, so the two are not interchangeable. T ends the chain when the
  // key is absent.
  static const KeyTable table{"Dictionary_Target",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::R>("R", KeyNeed::Optional, "1.6", false),
                                  Keys::Pointer<&C::N>("N", KeyNeed::Optional, "1.6", false),
                                  Keys::Pointer<&C::PInteger>("P", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::PString>("P", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::AInteger>("A", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::AString>("A", KeyNeed::Optional, "1.6", true),
                                  Keys::Pointer<&C::T>("T", KeyNeed::Optional, "1.6", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
