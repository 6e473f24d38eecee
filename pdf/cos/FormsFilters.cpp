// FDF files: the filter chain of stream objects, encoding before a write and
// decoding after a read, through the chain shared with PDF documents.
#include "pdf/cos/Forms.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/StreamFilterChain.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace FormsFiltersDetail {

// The chain shared with PDF documents, set up as FDF files have it: no JBIG2
// or JPX, no 16-bit samples, no versions, a null /DecodeParms recorded for a
// filter without parameters, and the filters resolve no reference inside
// their parameters.
Filter::StreamFilterChain::Settings FormsChainSettings(bool strict, Compression::CMImageComprQuality quality) {
  Filter::StreamFilterChain::Settings settings;
  settings.Strict = strict;
  settings.CheckVersions = false;
  settings.ImageCodecs = false;
  settings.SixteenBitSamples = false;
  settings.NullParmsEntry = true;
  settings.CryptAllowed = false;
  settings.Quality = quality;
  settings.FilterSource = nullptr;
  return settings;
}

// Values are matched by name, so the two enums need not share an order. A value without a case
// falls out of the switch and is thrown as a wrong parameter, along with its number.
Filter::StreamFilterChain::FilterType FormsChainFilter(Forms::FilterType filter) {
  switch (filter) {
  case Forms::ASCIIHex: return Filter::StreamFilterChain::ASCIIHex;
  case Forms::ASCII85: return Filter::StreamFilterChain::ASCII85;
  case Forms::LZW: return Filter::StreamFilterChain::LZW;
  case Forms::Flate: return Filter::StreamFilterChain::Flate;
  case Forms::RunLength: return Filter::StreamFilterChain::RunLength;
  case Forms::CCITTFax: return Filter::StreamFilterChain::CCITTFax;
  case Forms::DCT: return Filter::StreamFilterChain::DCT;
  }
  MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(filter));
}

} // namespace FormsFiltersDetail

bool Forms::EncodeIndirectObjectInternal(Object& object, FilterType filter, bool image, uint32_t width, uint32_t height,
                                         uint8_t bitsPerComponent, const std::string& colorSpace) const {
  using namespace FormsFiltersDetail;
  // The type is tested before the data: an object that is no stream throws even with empty text,
  // while an empty stream just returns false and gets no filter.
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (object.text.empty())
    return false;
  const Filter::StreamFilterChain chain(FormsChainSettings(m_strict, m_compression.ImageQuality));
  return chain.Apply(object, FormsChainFilter(filter), image, width, height, bitsPerComponent, colorSpace);
}

bool Forms::EncodeIndirectObject(Object& object, const ObjectSource* source) const {
  using namespace FormsFiltersDetail;
  // References met while the image is recognised and described are resolved through source, or
  // through this file when the caller gives none.
  const ObjectSource& from = source ? *source : *this;
  if (object.text.empty())
    return false;
  // A stream that already names a filter is left alone, by the ASCII85 step below too, so encoded
  // data is not encoded a second time.
  if (object.dictionary.Contains("Filter"))
    return false;

  bool result = false;
  if (!Filter::StreamFilterChain::IsImageXObject(object, from)) {
    // Only method 0 compresses plain data; with another value the bytes stay as they are and
    // result stays false.
    if (m_compression.StreamMethod == 0)
      result = EncodeIndirectObjectInternal(object, Flate, false, 0, 0, 0, std::string());
  } else {
    const Filter::StreamFilterChain chain(FormsChainSettings(m_strict, m_compression.ImageQuality));
    const Filter::StreamFilterChain::ImageDescription description = chain.ReadImage(object, from);
    const uint32_t width = description.Width;
    const uint32_t height = description.Height;
    const uint8_t bits = description.Bits;
    const std::string& family = description.Family;

    // A 1-bit gray image goes by MonoImageMethod alone: if that is not 0, the image is not
    // compressed here even when ImageMethod is 0. A 1-bit image of another family takes the
    // ImageMethod branches.
    if (bits == 1 && IsDeviceGrayName(family, true)) {
      if (m_compression.MonoImageMethod == 0)
        result = EncodeIndirectObjectInternal(object, CCITTFax, true, width, height, 1, family);
    } else if (m_compression.ImageMethod == 0) {
      result = EncodeIndirectObjectInternal(object, Flate, true, width, height, bits, family);
    } else if (m_compression.ImageMethod == 1) {
      // DCT loses detail and is kept to 8-bit gray, RGB and CMYK samples. An 8-bit RGB image gets
      // DCT; a 4-bit one falls back to Flate, which keeps its samples exact.
      const bool lossy = bits == 8 && (IsGrayName(family, true) || IsRGBName(family, true) || IsCMYKName(family, true));
      result = EncodeIndirectObjectInternal(object, lossy ? DCT : Flate, true, width, height, bits, family);
    }
  }
  // The wrap comes last, over whatever bytes the choice above left, and treats them as plain data
  // even for an image. If it fails, an earlier true becomes false.
  if (m_compression.ASCII85Wrap) {
    if (!EncodeIndirectObjectInternal(object, ASCII85, false, 0, 0, 0, std::string()))
      result = false;
  }
  return result;
}

bool Forms::DecodeIndirectObject(Object& object) const {
  Filter::StreamFilterChain::Settings settings =
      FormsFiltersDetail::FormsChainSettings(m_strict, m_compression.ImageQuality);
  // Only decoding sets Read. The callback captures this, so the chain must not outlive the call;
  // here it is a temporary.
  settings.Read = [this](const ObjID& id) -> ConstObjectPtr { return ReadIndirectObject(id); };
  return Filter::StreamFilterChain(settings).Decode(object);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
