/*
 * Maps one node of the structure tree to typed members, driven by a single key table that both
 * constructors and Accepts share. Elements link to each other through typed pointers of this same
 * class, upwards by /P and downwards by /K. Since several members can be fed by one key, the table
 * also settles which of them a given value may reach.
 */
#include "pdf/adp/Dictionary_StructureElement.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_MarkedContentReference.h"
#include "pdf/adp/Dictionary_ObjectReference.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_StructureTreeRoot.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_StructureElement::Dictionary_StructureElement() { SetDefaults(Table()); }

Dictionary_StructureElement::Dictionary_StructureElement(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // The table is handed over explicitly and from the body: during the base constructor the members
  // do not exist yet, and a virtual GetKeyTable call would not reach this class.
  ReadKeys(document, object, Table());
}

// Static, so a value can be tested before an element is built from it. A missing /Type passes,
// while /Type /Page does not.
bool Dictionary_StructureElement::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_StructureElement::Table() {
  typedef Dictionary_StructureElement C;
  // The /P rules lack the kind check that the /K rules have, so one reference sets both parent
  // members, and a set P_StructureElement does not prove that the parent is an element. With the
  // check, /K 7 fills K_Integer alone. A marked-content reference dictionary reached through /K
  // still sets both reference members, so look at its /Type before choosing one.
  static const KeyTable table{"Dictionary_StructureElement",
                              "StructElem",
                              CreatorCheck::Type,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::P_StructureTreeRoot>("P", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::P_StructureElement>("P", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::ID>("ID", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Pg>("Pg", KeyNeed::Optional, "1.3"),
                                  // A reference is resolved and held by every member its target
                                  // fits: a dictionary by the two reference members whatever its
                                  // /Type, and by the element member when it is an element.
                                  Keys::Pointer<&C::K_StructureElement>("K", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::K_Integer>("K", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::K_MarkedContentReference>("K", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::K_ObjectReference>("K", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::A_Stream>("A", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::C_Name>("C", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::R>("R", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::T>("T", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Lang>("Lang", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::Alt>("Alt", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::E>("E", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::ActualText>("ActualText", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
