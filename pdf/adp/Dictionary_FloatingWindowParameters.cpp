/*
 * Binds the eight optional keys of a floating window dictionary to typed pointer members through
 * one static key table. The default constructor sets its defaults from that table, the reading
 * constructor fills the members by it, and Accepts tests a candidate against it, so all three work
 * from the same rows.
 */
#include "pdf/adp/Dictionary_FloatingWindowParameters.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_FloatingWindowParameters::Dictionary_FloatingWindowParameters() { SetDefaults(Table()); }

Dictionary_FloatingWindowParameters::Dictionary_FloatingWindowParameters(Document& document,
                                                                         const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // Runs in the body, once the base and the pointer members are constructed; the base constructor
  // could not fill them, as they do not exist yet at that point.
  ReadKeys(document, object, Table());
}

// The classes that the header only forward-declares are complete here, through the includes above.
Dictionary_FloatingWindowParameters::~Dictionary_FloatingWindowParameters() {}

bool Dictionary_FloatingWindowParameters::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_FloatingWindowParameters::Table() {
  typedef Dictionary_FloatingWindowParameters C;
  // Built on the first call and shared afterwards; a new member needs its own row here.
  static const KeyTable table{"Dictionary_FloatingWindowParameters",
                              "FWParams",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::RT>("RT", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::P>("P", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::T>("T", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::UC>("UC", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::R>("R", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::TT>("TT", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
