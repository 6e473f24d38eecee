#include "pdf/adp/Dictionary_Movie.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Movie::Dictionary_Movie() { SetDefaults(Table()); }

Dictionary_Movie::Dictionary_Movie(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Movie::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Movie::Table() {
  typedef Dictionary_Movie C;
  static const KeyTable table{"Dictionary_Movie",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Rotate>("Rotate", KeyNeed::Optional, "1.2"),
                                  // One value offered to both members; each takes only its own kind.
                                  Keys::Pointer<&C::Poster_Boolean>("Poster", KeyNeed::Optional, "1.2", true),
                                  Keys::Pointer<&C::Poster_Stream>("Poster", KeyNeed::Optional, "1.2", true),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
