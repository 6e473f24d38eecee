#pragma once
// The JPX (JPEG 2000) filter, both directions, in place. Samples use PDF's
// image layout: rows of width pixels, each pixel its components in order,
// each sample BitsPerComponent bits, most significant bit first, every row
// starting on a byte boundary.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Object;
class Document;
namespace Filter {

// What decoding found out about the image, for the stream's dictionary.
struct JpxDecodeResult {
  bool Decoded = false;
  bool SetColorSpace = false; // no /ColorSpace entry and not an image mask
  std::string ColorSpace;     // a device colour-space name
  bool SetBitsPerComponent = false;
  uint32_t BitsPerComponent = 0;
};

// stream gives /Width (/W), /Height (/H), /ImageMask (/IM), /SMask and
// /SMaskInData, references resolved through document. With /SMaskInData 0
// (or absent) opacity channels of the file are left out: the result has the
// colour components only; 1 or 2 keep them after the colours. Depths 1, 2, 4,
// 8 and 16 are kept; others widen to 8 or 16 bits. Sub-sampled components:
// "MUZ::ERR_PDF_UNSUPPORTED_FEATURE". A size other than the dictionary's:
// "MUZ::ERR_PDF_OBJECT_DAMAGED". No /ColorSpace entry and a file whose colour
// space has no device name (YCC, say): "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"
// with the code. On any failure data is unchanged. The dictionary is not
// changed here: the caller applies result once the whole chain succeeded.
void JPXDecode(std::string& data, const Object& stream, const Document* document, JpxDecodeResult& result);

// colorSpace: a grey, RGB or CMYK family name (inline abbreviations allowed),
// else "MUZ::ERR_INCONSISTENCY". Data shorter than the image:
// "MUZ::ERR_PDF_OBJECT_DAMAGED". bitsPerComponent 1, 2, 4, 8 or 16. quality
// 100 codes losslessly; 1 to 99 lossily.
void JPXEncode(std::string& data, uint32_t width, uint32_t height, uint8_t bitsPerComponent,
               const std::string& colorSpace, uint32_t quality);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
