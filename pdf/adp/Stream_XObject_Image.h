#pragma once
// An image external object: a stream whose data are the image samples.
//
// Width, height and bits per component are read without narrowing: a size
// outside 0..2^32-1 fails the image, a bit depth other than 1, 2, 4, 8 or 16
// is refused (kept as read). The kind test reads the dictionary only. The
// samples keep their stored encoding while nobody sets new data; new samples
// are written decoded and the document's writer encodes them losslessly.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class ByteString;
class ColorSpace;
class Dictionary_AlternateImage;
class Dictionary_OC_Group;
class Dictionary_OC_Membership;
class Dictionary_OPI_Version;
class Integer;
class Name;
class Number;
class Stream;
class Stream_Metadata;

class Stream_XObject_Image : public TypedStream {
public:
  typedef Array<Memory::SwapablePtr<Dictionary_AlternateImage>> AlternateList;
  typedef Array<Memory::SwapablePtr<Number>> NumberList;

  // A new image: no size (saving it raises until Width and Height are set),
  // 1 bit per component, empty data.
  Stream_XObject_Image();
  // "MUZ::ERR_PDF_SYNTAX" unless a Stream whose /Type is absent, /XObject or
  // /Xobject and whose /Subtype is /Image ("MUZ::ERR_PDF_OBJECT_DAMAGED"
  // when /Subtype is missing); "MUZ::ERR_PDF_RESOURCE_DAMAGED" without /Width or
  // /Height; "MUZ::ERR_PDF_SYNTAX" for a size that is no integer in
  // 0..4294967295, and for /ImageMask or /Interpolate that is no boolean.
  Stream_XObject_Image(Document& document, const COS::ConstObjectPtr& object);
  ~Stream_XObject_Image() override;

  // A Stream with /Subtype /Image (present) and an acceptable /Type.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // "MUZ::ERR_INCONSISTENCY" when Width or Height is 0.
  COS::ObjectPtr SaveSerialize() const override;

  // The stored encoding of the samples: "DCTDecode", "JPXDecode" or empty.
  const std::string& GetImageCodec() const { return m_codec; }
  // The depth of the decoded samples: once the data is decoded, a JPEG 2000
  // codestream's own (whatever /BitsPerComponent says), else BitsPerComponent.
  uint8_t GetSampleBits() const;

  uint32_t Width = 0;
  uint32_t Height = 0;
  Memory::SwapablePtr<ADP::ColorSpace> ColorSpace;
  uint8_t BitsPerComponent = 1;
  Memory::SwapablePtr<ADP::Name> Intent;
  bool ImageMask = false;
  Memory::SwapablePtr<Stream_XObject_Image> Mask; // the stream form (a colour-key array is kept as read)
  std::vector<double> Decode;
  bool Interpolate = false;
  Memory::SwapablePtr<AlternateList> Alternates;
  Memory::SwapablePtr<Stream_XObject_Image> SMask;
  Memory::SwapablePtr<Integer> SMaskInData;
  Memory::SwapablePtr<ADP::Name> Name;
  Memory::SwapablePtr<Integer> StructParent;
  Memory::SwapablePtr<ByteString> ID;
  Memory::SwapablePtr<Dictionary_OPI_Version> OPI;
  Memory::SwapablePtr<Stream_Metadata> Metadata;
  Memory::SwapablePtr<Dictionary_OC_Group> OC_Group;
  Memory::SwapablePtr<Dictionary_OC_Membership> OC_Membership;
  Memory::SwapablePtr<NumberList> Matte;

private:
  bool m_noType = false;
  bool m_noBitsPerComponent = false;
  bool m_noSubtype = false;  // never set: /Subtype is required and always written
  bool m_sizeAbsent = false; // never set: the size is required and always written
  std::string m_codec;
};

typedef Memory::SwapablePtr<Stream_XObject_Image> Stream_XObject_ImagePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
