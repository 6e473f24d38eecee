#pragma once
// The DCT (JPEG) filter through libjpeg, in place. Decoding gives 8-bit
// samples, rows top to bottom, components interleaved, no row padding: gray,
// RGB or CMYK. Encoding takes the same layout.
#include "pdf/cos/Compression.h"
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Object;
class Document;

namespace Filter {

// stream gives the image keys (Width/W, Height/H, BitsPerComponent/BPC,
// ImageMask/IM); decodeParms may hold ColorTransform; document resolves
// indirect values (null: an indirect value is "MUZ::ERR_PDF_SYNTAX").
//
// Colours: an Adobe marker's transform flag decides whether the components
// are YCbCr/YCCK or RGB/CMYK; without one, ColorTransform decides (1: YCbCr
// for three components, YCCK for four; 0: none); without both, JPEG's usual
// rules apply (three components are YCbCr unless labelled R, G, B). CMYK is
// passed on as the JPEG holds it; the image's /Decode is what undoes an
// inverted CMYK.
//
// Errors, data left as it was: Width or Height absent or below 1
// "MUZ::ERR_PDF_OBJECT_DAMAGED"; a key of the wrong type "MUZ::ERR_PDF_SYNTAX";
// BitsPerComponent other than 8 "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"; no
// BitsPerComponent and no true ImageMask, a JPEG whose size or precision does
// not match, and data that are not JPEG "MUZ::ERR_PDF_STREAM_CORRUPTED".
// JPEG data that end before the image does, or whose entropy data are
// damaged, decode to the full size with libjpeg's substitutes, silently.
void DCTDecode(std::string& data, const Object& stream, const ConstObjectPtr& decodeParms,
               const Document* document);

// colourSpace: DeviceGray/G/CalGray (1 component), DeviceRGB/RGB/CalRGB (3),
// DeviceCMYK/CMYK/CalCMYK (4); anything else "MUZ::ERR_INCONSISTENCY". Fewer
// than width x height x bitsPerComponent x components bits of data:
// "MUZ::ERR_PDF_OBJECT_DAMAGED". Writes no JFIF marker; RGB goes as YCbCr
// (the PDF default ColorTransform), CMYK as CMYK with an Adobe marker, so no
// DecodeParms are needed and decodeParms is left alone.
void DCTEncode(std::string& data, ObjectPtr& decodeParms, uint32_t width, uint32_t height, uint8_t bitsPerComponent,
               const std::string& colourSpace, Compression::CMImageComprQuality quality);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
