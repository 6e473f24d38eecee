#include "pdf/adp/Dictionary_OPI_1_3.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_OPI_1_3::Dictionary_OPI_1_3() { SetDefaults(Table()); }

Dictionary_OPI_1_3::Dictionary_OPI_1_3(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_OPI_1_3::~Dictionary_OPI_1_3() {}

bool Dictionary_OPI_1_3::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OPI_1_3::Table() {
  typedef Dictionary_OPI_1_3 C;
  // /Type and /Version are ordinary members: read and written as found.
  static const KeyTable table{"Dictionary_OPI_1_3",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Version>("Version", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::ID>("ID", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Comments>("Comments", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::CropRect>("CropRect", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::ColorType>("ColorType", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Tint>("Tint", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Overprint>("Overprint", KeyNeed::Optional, "1.2"),
                                  Keys::Pointer<&C::Transparency>("Transparency", KeyNeed::Optional, "1.2"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
