/*
 * Maps the ten criteria keys to typed members through one key table and holds no reading logic of
 * its own. The default constructor applies the table's defaults, the reading constructor fills the
 * members from a dictionary, and Accepts tests an object against the same table without building
 * an instance. The rows are all optional pointers, so a criterion that is not stated can stay
 * empty instead of turning into false or 0.
 */
#include "pdf/adp/Dictionary_Media_Criteria.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_MinimumBitDepth.h"
#include "pdf/adp/Dictionary_MinimumScreenSize.h"
#include "pdf/adp/Dictionary_SoftwareIdentifier.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Media_Criteria::Dictionary_Media_Criteria() { SetDefaults(Table()); }

Dictionary_Media_Criteria::Dictionary_Media_Criteria(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Media_Criteria::~Dictionary_Media_Criteria() {}

bool Dictionary_Media_Criteria::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Media_Criteria::Table() {
  // This local alias hides the member that is also called C. In the rows below, &C::C therefore
  // means that member of this class, the one stored under /C.
  typedef Dictionary_Media_Criteria C;
  // Built on the first call and shared by all instances afterwards, so it does not depend on the
  // initialisation order of other source files.
  static const KeyTable table{"Dictionary_Media_Criteria",
                              "MediaCriteria",
                              CreatorCheck::Type,
                              // Read without /Type, written without it: saving an unedited
                              // dictionary changes nothing; new ones carry it.
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::A>("A", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::C>("C", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::R>("R", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Z>("Z", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::P>("P", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::L>("L", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
