#include "pdf/adp/Dictionary_LegalAttestation.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_LegalAttestation::Dictionary_LegalAttestation() { SetDefaults(Table()); }

Dictionary_LegalAttestation::Dictionary_LegalAttestation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_LegalAttestation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_LegalAttestation::Table() {
  typedef Dictionary_LegalAttestation C;
  static const KeyTable table{
      "Dictionary_LegalAttestation",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::JavaScriptActions>("JavaScriptActions", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::LaunchActions>("LaunchActions", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::URIActions>("URIActions", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::MovieActions>("MovieActions", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::SoundActions>("SoundActions", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::HideAnnotationActions>("HideAnnotationActions", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::GoToRemoteActions>("GoToRemoteActions", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::AlternateImages>("AlternateImages", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::ExternalStreams>("ExternalStreams", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::TrueTypeFonts>("TrueTypeFonts", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::ExternalRefXobjects>("ExternalRefXobjects", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::ExternalOPIdicts>("ExternalOPIdicts", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::NonEmbeddedFonts>("NonEmbeddedFonts", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::DevDepGS_OP>("DevDepGS_OP", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::DevDepGS_HT>("DevDepGS_HT", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::DevDepGS_TR>("DevDepGS_TR", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::DevDepGS_UCR>("DevDepGS_UCR", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::DevDepGS_BG>("DevDepGS_BG", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::DevDepGS_FL>("DevDepGS_FL", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Annotations>("Annotations", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::OptionalContent>("OptionalContent", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Attestation>("Attestation", KeyNeed::Optional, "1.5"),

      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
