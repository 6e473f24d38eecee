#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream_File.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_EmbeddedFileStreams::Dictionary_EmbeddedFileStreams() { SetDefaults(Table()); }

Dictionary_EmbeddedFileStreams::Dictionary_EmbeddedFileStreams(Document& document,
                                                               const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_EmbeddedFileStreams::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

Memory::SwapablePtr<Stream_File> Dictionary_EmbeddedFileStreams::GetFile() const {
  for (const Memory::SwapablePtr<Stream_File>* file : {&UF, &F, &Unix, &DOS, &Mac})
    if (!file->IsEmpty())
      return *file;
  return Memory::SwapablePtr<Stream_File>();
}

const KeyTable& Dictionary_EmbeddedFileStreams::Table() {
  typedef Dictionary_EmbeddedFileStreams C;
  static const KeyTable table{"Dictionary_EmbeddedFileStreams",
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
