#include "pdf/adp/Stream_File.h"

#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Stream_File::Stream_File() { SetDefaults(Table()); }

Stream_File::Stream_File(Document& document, const COS::ConstObjectPtr& object) : TypedStream(document, object) {
  ReadStreamKeys(document, object, Table());
}

bool Stream_File::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table());
}

const KeyTable& Stream_File::Table() {
  typedef Stream_File C;
  static const KeyTable table{"Stream_File",
                              "EmbeddedFile",
                              CreatorCheck::Type,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Params>("Params", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
