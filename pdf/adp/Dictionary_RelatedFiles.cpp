#include "pdf/adp/Dictionary_RelatedFiles.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_RelatedFiles::Dictionary_RelatedFiles() { SetDefaults(Table()); }

Dictionary_RelatedFiles::Dictionary_RelatedFiles(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_RelatedFiles::~Dictionary_RelatedFiles() {}

bool Dictionary_RelatedFiles::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_RelatedFiles::Table() {
  typedef Dictionary_RelatedFiles C;
  static const KeyTable table{"Dictionary_RelatedFiles",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::UF>("UF", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::DOS>("DOS", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Mac>("Mac", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Unix>("Unix", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
