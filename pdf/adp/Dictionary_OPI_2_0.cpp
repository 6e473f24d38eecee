#include "pdf/adp/Dictionary_OPI_2_0.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Rectangle.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_OPI_2_0::Dictionary_OPI_2_0() { SetDefaults(Table()); }

Dictionary_OPI_2_0::Dictionary_OPI_2_0(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_OPI_2_0::~Dictionary_OPI_2_0() {}

bool Dictionary_OPI_2_0::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_OPI_2_0::Table() {
  typedef Dictionary_OPI_2_0 C;
  // /Inks is the one key whose reference is followed: only its name form is
  // modelled, the array form stays as read.
  static const KeyTable table{
      "Dictionary_OPI_2_0",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Version>("Version", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::MainImage>("MainImage", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::CropRect>("CropRect", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Overprint>("Overprint", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Inks>("Inks", KeyNeed::Optional, "1.2", true),
          Keys::Pointer<&C::IncludedImageQuality>("IncludedImageQuality", KeyNeed::Optional, "1.2"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
