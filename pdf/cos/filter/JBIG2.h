#pragma once
// The JBIG2 filter, both directions, in place. Samples are PDF's 1-bit rows:
// ceil(width / 8) bytes each, first pixel in the high bit, 0 = black.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Document;
class ObjectSource;
namespace Filter {

// Decodes a stream object's data in place through the stream's own filters.
typedef std::function<void(Object& stream)> Jbig2StreamDecoder;

// parms (may be empty) may name /JBIG2Globals: an indirect reference to a
// stream ("MUZ::ERR_PDF_STRUCTURE" otherwise), read through document
// ("MUZ::ERR_PDF_SYNTAX" without one) and decoded through decodeStream. The
// globals go to the decoder beside the data; data never holds them. The data
// must give exactly one page ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE"); data cut
// inside a segment or refused by the decoder: "MUZ::ERR_PDF_STREAM_CORRUPTED".
// On failure data is unchanged.
void JBIG2Decode(std::string& data, const ConstObjectPtr& parms, const Document* document,
                 const Jbig2StreamDecoder& decodeStream);
// The same with the globals' decoded bytes given directly. A damaged page
// that still decoded is kept, with a warning to warnings when given.
void JBIG2DecodeWithGlobals(std::string& data, const std::string& globals, const ObjectSource* warnings = nullptr);

// One page, one lossless generic region, needing no globals or parameters.
// Samples shorter than width x height x bitsPerComponent bits:
// "MUZ::ERR_PDF_OBJECT_DAMAGED"; width or height 0: "MUZ::ERR_WRONG_PARAM".
// Samples are read as one bit per pixel.
// decodeParms is not touched: the stream made holds everything itself.
void JBIG2Encode(std::string& data, ObjectPtr& decodeParms, uint32_t width, uint32_t height, uint8_t bitsPerComponent);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
