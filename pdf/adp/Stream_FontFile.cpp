#include "pdf/adp/Stream_FontFile.h"

#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_Metadata.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Stream_FontFile::Stream_FontFile() { SetDefaults(Table()); }

Stream_FontFile::Stream_FontFile(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  ReadStreamKeys(document, object, Table());
}

bool Stream_FontFile::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table());
}

const KeyTable& Stream_FontFile::Table() {
  typedef Stream_FontFile C;
  static const KeyTable table{"Stream_FontFile",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Length1>("Length1"),
                                  Keys::Pointer<&C::Length2>("Length2"),
                                  Keys::Pointer<&C::Length3>("Length3"),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Metadata>("Metadata", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
