/*
 * Maps a software identifier dictionary to typed members through a single key table, which the
 * default constructor, the reading constructor and Accepts all use, so that a key added to the
 * table reaches all three.
 */
#include "pdf/adp/Dictionary_SoftwareIdentifier.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_SoftwareIdentifier::Dictionary_SoftwareIdentifier() { SetDefaults(Table()); }

Dictionary_SoftwareIdentifier::Dictionary_SoftwareIdentifier(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Done in the body because the members it fills are constructed after the base class.
  ReadKeys(document, object, Table());
}

Dictionary_SoftwareIdentifier::~Dictionary_SoftwareIdentifier() {}

bool Dictionary_SoftwareIdentifier::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_SoftwareIdentifier::Table() {
  typedef Dictionary_SoftwareIdentifier C;
  // With no type name and no creator check, /Type is not tested: a dictionary with /Type /Foo is
  // still read, and the name lands in the Type member.
  static const KeyTable table{"Dictionary_SoftwareIdentifier",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::U>("U", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::LI>("LI", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::HI>("HI", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
