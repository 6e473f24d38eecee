// Choosing and applying the filters of the streams a save writes, through the
// filter chain shared with FDF files.
#include "pdf/cos/Document.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/StreamFilterChain.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentEncodingDetail {

// The chain shared with FDF files, set up for this document's version,
// encryption and image quality.
Filter::StreamFilterChain::Settings EncodingSettings(bool strict, PDFVersion version, bool cryptFilters,
                                                     int32_t cryptVersion, Compression::CMImageComprQuality quality) {
  Filter::StreamFilterChain::Settings settings;
  settings.Strict = strict;
  settings.CheckVersions = true;
  settings.Version = version;
  settings.ImageCodecs = true;
  settings.SixteenBitSamples = true;
  // Crypt filters belong to V 4 encryption, so callers pass true only with a security handler and
  // that version.
  settings.CryptAllowed = cryptFilters;
  settings.CryptVersion = cryptVersion;
  settings.Quality = quality;
  return settings;
}

// Names the colour families that may be compressed lossily. Others stay lossless: the samples of
// an Indexed image, for example, are table positions, and a small change in one would select an
// unrelated colour.
bool IsGrayRGBOrCMYK(const std::string& name) {
  return IsGrayName(name, true) || IsRGBName(name, true) || IsCMYKName(name, true);
}

} // namespace DocumentEncodingDetail

bool Document::EncodeIndirectObjectInternal(Object& object, FilterType filter, bool image, uint32_t width,
                                            uint32_t height, uint8_t bitsPerComponent,
                                            const std::string& colorSpace) const {
  // The cast below passes the enum value through unchanged, so the filter types of Document and of
  // the chain must keep matching numbers.
  const Filter::StreamFilterChain chain(DocumentEncodingDetail::EncodingSettings(
      m_strict, m_format.Version, m_securityHandler && m_cryptV == 4, m_cryptV, m_compression.ImageQuality));
  return chain.Apply(object, static_cast<Filter::StreamFilterChain::FilterType>(filter), image, width, height,
                     bitsPerComponent, colorSpace);
}

// Treats image data as not new, so callers of this form never trigger lossy encoding.
bool Document::EncodeIndirectObject(Object& object, const ObjectSource* source, bool markCrypt) const {
  return EncodeIndirectObject(object, source, markCrypt, false);
}

bool Document::EncodeIndirectObject(Object& object, const ObjectSource* source, bool markCrypt,
                                    bool newImageData) const {
  using namespace DocumentEncodingDetail;
  // References in the image dictionary are resolved through the given source, or through this
  // document if there is none.
  const ObjectSource& from = source ? *source : *this;
  if (object.type != Object::Type::Stream)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, static_cast<int32_t>(object.type));
  // Empty data and streams that already have a filter are left as they are, so they get neither
  // the ASCII85 wrapping nor the Crypt mark below.
  if (object.text.empty() || object.dictionary.Contains("Filter"))
    return false;

  const PDFVersion version = m_format.Version;
  // FlateDecode came with PDF 1.2; older files get LZW.
  const FilterType lossless = version >= PDF_1_2 ? Flate : LZW;
  const bool isImage = Filter::StreamFilterChain::IsImageXObject(object, from);
  bool result = false;
  if (!isImage) {
    if (m_compression.StreamMethod == 0)
      result = EncodeIndirectObjectInternal(object, lossless, false, 0, 0, 0, std::string());
  } else {
    const Filter::StreamFilterChain chain(DocumentEncodingDetail::EncodingSettings(
        m_strict, version, m_securityHandler && m_cryptV == 4, m_cryptV, m_compression.ImageQuality));
    const Filter::StreamFilterChain::ImageDescription description = chain.ReadImage(object, from);
    const uint32_t width = description.Width;
    const uint32_t height = description.Height;
    const uint8_t bits = description.Bits;
    const std::string& colorSpace = description.Family;

    // One bit alone is not enough: a one-bit Indexed image is not bilevel here and follows the
    // general image method instead.
    const bool bilevel = bits == 1 && IsDeviceGrayName(colorSpace, true);
    const int32_t imageCompression = m_compression.ImageMethod;
    if (bilevel) {
      // Bilevel images obey only their own setting. JBIG2 needs PDF 1.4, so a 1.3 file gets CCITT
      // fax.
      if (m_compression.MonoImageMethod == 0)
        result = EncodeIndirectObjectInternal(object, version >= PDF_1_4 ? JBIG2 : CCITTFax, true, width, height, 1,
                                              colorSpace);
    } else if (imageCompression == 0) {
      result = EncodeIndirectObjectInternal(object, lossless, true, width, height, bits, colorSpace);
    } else if (imageCompression == 1) {
      // Lossy encoding only for image data that is new: samples decoded from
      // the file are never put through a lossy encoder a second time.
      const bool lossy = newImageData && IsGrayRGBOrCMYK(colorSpace);
      // JPX needs PDF 1.5 and is not combined with ASCII85. New 8-bit RGB data in a 1.4 file
      // therefore falls to DCT, while 16-bit data there goes lossless, because DCT is chosen for 8
      // bits only.
      if (lossy && (bits == 4 || bits == 8 || bits == 16) && version >= PDF_1_5 && !m_compression.ASCII85Wrap)
        result = EncodeIndirectObjectInternal(object, JPX, true, width, height, bits, colorSpace);
      else if (lossy && bits == 8)
        result = EncodeIndirectObjectInternal(object, DCT, true, width, height, 8, colorSpace);
      else
        result = EncodeIndirectObjectInternal(object, lossless, true, width, height, bits, colorSpace);
    }
  }

  // Runs after compression, since the text form must wrap the compressed bytes. Here and in the
  // next step a failure turns result to false, but success never turns it to true.
  if (m_compression.ASCII85Wrap && !EncodeIndirectObjectInternal(object, ASCII85, false, 0, 0, 0, std::string()))
    result = false;
  // Crypt is applied last because a reader undoes filters in the opposite order and has to decrypt
  // first; CryptTakeStreamFilter accepts it only at the front of the list.
  if (markCrypt && m_securityHandler && m_cryptV == 4 &&
      !EncodeIndirectObjectInternal(object, Crypt, false, 0, 0, 0, std::string()))
    result = false;
  return result;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
