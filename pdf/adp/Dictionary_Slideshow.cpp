/*
 * Reads and writes a slideshow dictionary by a static key table, from which the default
 * constructor takes its defaults and the reading constructor its keys.
 */
#include "pdf/adp/Dictionary_Slideshow.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Slideshow::Dictionary_Slideshow() { SetDefaults(Table()); }

Dictionary_Slideshow::Dictionary_Slideshow(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Slideshow::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Slideshow::Table() {
  typedef Dictionary_Slideshow C;
  // Built once, on the first call, and then shared by all objects of the class, so it must hold
  // nothing that belongs to one document. No /Type name is given: /Type is an Optional key like
  // the others.
  static const KeyTable table{"Dictionary_Slideshow",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.4", false),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.4", false),
                                  Keys::Pointer<&C::StartResource>("StartResource", KeyNeed::Optional, "1.4", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
