#include "pdf/adp/Dictionary_PDF_X_OutputIntent.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_PDF_X_OutputIntent::Dictionary_PDF_X_OutputIntent() { SetDefaults(Table()); }

Dictionary_PDF_X_OutputIntent::Dictionary_PDF_X_OutputIntent(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_PDF_X_OutputIntent::~Dictionary_PDF_X_OutputIntent() {}

bool Dictionary_PDF_X_OutputIntent::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_PDF_X_OutputIntent::Table() {
  typedef Dictionary_PDF_X_OutputIntent C;
  static const KeyTable table{
      "Dictionary_PDF_X_OutputIntent",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::OutputCondition>("OutputCondition", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::OutputConditionIdentifier>("OutputConditionIdentifier", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::RegistryName>("RegistryName", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::Info>("Info", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::DestOutputProfile>("DestOutputProfile", KeyNeed::Optional, "1.4"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
