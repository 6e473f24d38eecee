#pragma once
// A content consumer in front of the content-stream writer that compresses
// inline images held as raw samples: it picks one filter from the image's own
// description, the PDF version and the compression settings, records it in
// the image dictionary in abbreviated form and hands the operator on. Every
// other operator passes untouched.
#include "pdf/PDFVersion.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/ContentConsumer.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

class Encoder : public Consumer {
public:
  // The filter Encode applies, with the name it records.
  enum class FilterType : int32_t {
    ASCIIHex = 0,  // AHx
    ASCII85 = 1,   // A85
    LZW = 2,       // LZW
    Flate = 3,     // Fl
    RunLength = 4, // RL
    CCITTFax = 5,  // CCF, image samples only
    DCT = 6,       // DCT, image samples only
  };

  // Copies the settings; next must outlive the encoder. Samples read from a
  // file are never put through a lossy encoder: only a caller whose images
  // are new data (an edit made them) passes newImageData true, which lets
  // ImageMethod 1 choose DCT for 8-bit gray, RGB and CMYK images.
  Encoder(PDFVersion version, const Compression& compression, Consumer& next, bool newImageData = false)
      : m_version(version), m_compression(compression), m_next(next), m_newImageData(newImageData) {}

  // Hands op, or for an inline image with data and no filter an encoded copy
  // of it, to the next consumer and answers what it answers; op never changes.
  // An image that already names a filter ("Filter" or "F") passes as it is.
  // Malformed operands: "MUZ::ERR_WRONG_PARAM"; a missing, negative or absurd
  // width or height, a bad mask flag, depth or colour space:
  // "MUZ::ERR_PDF_OBJECT_DAMAGED"; 16 bits below PDF 1.5:
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"; a described size beyond the scratch
  // buffer's limit: "MUZ::ERR_NOT_ENOUGH_RESOURCES". A colour space named by
  // resource (or "Pattern") is no family: "MUZ::ERR_PDF_OBJECT_DAMAGED".
  // Nothing reaches the next consumer when an error is raised.
  bool Consume(const Operator& op) override;

  // Compresses op's image data in place with one filter and records it in
  // front of the image's filters ("F" and "DP", longer spellings abbreviated).
  // Empty data: nothing changes. Flate below PDF 1.2:
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"; fax or DCT without image samples:
  // "MUZ::ERR_INCONSISTENCY"; filter entries the new one cannot go in front of
  // (parameters without a filter, lists of different lengths):
  // "MUZ::ERR_PDF_OBJECT_DAMAGED". All of these are found before the data
  // changes.
  void Encode(Operator& op, FilterType filter, bool image, uint32_t width, uint32_t height, uint8_t bitsPerComponent,
              const std::string& colorSpace) const;

private:
  PDFVersion m_version;
  Compression m_compression;
  Consumer& m_next;
  bool m_newImageData;
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
