/*
 * Loads, checks and saves image streams through one table that binds dictionary keys to members.
 * Loading runs the kind test, then looks for the two size keys, then does the table-driven read,
 * and last records the sample encoding from the filter list. Accepts asks the same kind question
 * without building an object. The recorded encoding later decides in GetSampleBits whose bit depth
 * counts. Saving refuses a zero size before the base class writes anything.
 */
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/StreamBase.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_AlternateImage.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_OPI_Version.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/XObjectKeyRules.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_XObject_ImageDetail {
const char* const TypeNames[2] = {"XObject", "Xobject"};
// The unused second slot gives this array the same type as TypeNames; both are passed to
// XObjectKeys::FixedName.
const char* const SubtypeNames[2] = {"Image", nullptr};

// The dictionary test shared by the constructor and Accepts; the data is
// never looked at. /Subtype /Image is required by both.
bool PassesKindTest(Document& document, const COS::Object& object, bool throwOnError) {
  // Failing the first spelling is not yet an error: the exception is raised only after both
  // spellings have been turned down.
  if (!CheckDictionaryType(document, object, "XObject", false, true) &&
      !CheckDictionaryType(document, object, "Xobject", false, true)) {
    if (throwOnError)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return false;
  }
  return CheckDictionaryNameValue(document, object, "Subtype", "Image", throwOnError, false);
}
} // namespace Stream_XObject_ImageDetail

Stream_XObject_Image::Stream_XObject_Image() { SetDefaults(Table()); }

Stream_XObject_Image::Stream_XObject_Image(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  using namespace Stream_XObject_ImageDetail;
  // Comes before the size check, so a stream of the wrong kind is reported as such and not as an
  // image with a missing size.
  PassesKindTest(document, *object, true);
  // Only presence is tested here, which gives a missing size its own error code. A size of 0
  // passes and is refused on saving.
  for (const char* key : {"Width", "Height"})
    if (!object->dictionary.Get(key))
      MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  // The table binds these flags to /Type and /BitsPerComponent, so they need their starting value
  // before ReadStreamKeys runs; set afterwards, they would wipe out whatever the read had stored.
  m_noType = m_noBitsPerComponent = true;
  ReadStreamKeys(document, object, Table());
  // The last filter gives the encoding of the samples.
  const std::vector<std::string> filters = GetStoredFilters();
  // Filters are listed in decoding order, so only the last one yields samples. FlateDecode
  // followed by DCTDecode gives "DCTDecode"; a list ending in FlateDecode leaves the codec empty.
  if (!filters.empty() && (filters.back() == "DCTDecode" || filters.back() == "JPXDecode"))
    m_codec = filters.back();
}

Stream_XObject_Image::~Stream_XObject_Image() {}

bool Stream_XObject_Image::Accepts(Document& document, const COS::Object& object) {
  // The object type is tested first, so the dictionary checks run for streams only.
  return object.type == COS::Object::Type::Stream &&
         Stream_XObject_ImageDetail::PassesKindTest(document, object, false);
}

const KeyTable& Stream_XObject_Image::Table() {
  typedef Stream_XObject_Image C;
  using namespace Stream_XObject_ImageDetail;
  // Built once, on the first call, and then shared by all images. The key OC has two rows because
  // a group and a membership dictionary go to different members.
  static const KeyTable table{
      "Stream_XObject_Image",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          XObjectKeys::FixedName<&C::m_noType>("Type", TypeNames),
          XObjectKeys::FixedName<&C::m_noSubtype>("Subtype", SubtypeNames, KeyNeed::Strict),
          XObjectKeys::Unsigned<&C::Width, &C::m_sizeAbsent>("Width", UINT32_MAX, 0, KeyNeed::Strict),
          XObjectKeys::Unsigned<&C::Height, &C::m_sizeAbsent>("Height", UINT32_MAX, 0, KeyNeed::Strict),
          Keys::Pointer<&C::ColorSpace>("ColorSpace", KeyNeed::Optional, "1.0", true),
          XObjectKeys::Unsigned<&C::BitsPerComponent, &C::m_noBitsPerComponent>(
              "BitsPerComponent", UINT8_MAX, 1, KeyNeed::Optional),
          Keys::Pointer<&C::Intent>("Intent", KeyNeed::Optional, "1.1"),
          Keys::Flag<&C::ImageMask>("ImageMask", false, KeyWrite::UnlessDefault, KeyNeed::Strict),
          Keys::Pointer<&C::Mask>("Mask", KeyNeed::Optional, "1.3", true),
          Keys::RealList<&C::Decode>("Decode", nullptr, 0, KeyWrite::WhenSet),
          Keys::Flag<&C::Interpolate>("Interpolate", false, KeyWrite::UnlessDefault, KeyNeed::Strict),
          Keys::Pointer<&C::Alternates>("Alternates", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::SMask>("SMask", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::SMaskInData>("SMaskInData", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Name>("Name"),
          Keys::Pointer<&C::StructParent>("StructParent", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::ID>("ID", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::OPI>("OPI", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::Metadata>("Metadata", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::OC_Group>("OC", KeyNeed::Optional, "1.5", true),
          Keys::Pointer<&C::OC_Membership>("OC", KeyNeed::Optional, "1.5", true),
          Keys::Pointer<&C::Matte>("Matte", KeyNeed::Optional, "1.4"),
      }};
  return table;
}

uint8_t Stream_XObject_Image::GetSampleBits() const {
  // A decoded depth of 0 falls back to BitsPerComponent. So does changed data, because m_codec
  // still describes the samples that were read. With JPXDecode, a decoded depth of 8 and
  // BitsPerComponent 1, the answer is 8 until new data is set.
  const uint8_t decoded = GetStreamPart().GetDecodedBitsPerComponent();
  return m_codec == "JPXDecode" && decoded != 0 && !IsDataChanged() ? decoded : BitsPerComponent;
}

// New samples are written decoded, whatever encoding the stored ones had:
// the document's writer encodes them losslessly, so that an edit of the
// samples never costs the picture its quality.
COS::ObjectPtr Stream_XObject_Image::SaveSerialize() const {
  if (Width == 0 || Height == 0)
    MUZ_THROW(ERR_INCONSISTENCY);
  return TypedStream::SaveSerialize();
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
