#pragma once
// The CCITTFaxDecode filter (Group 3 and Group 4 fax coding of one-bit
// images), both directions, in place.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Object;
class Document;

namespace Filter {

// Replaces the coded bytes by the image rows (ceil(Width / 8) bytes each, a
// set bit white unless BlackIs1). stream's dictionary gives Width/W,
// Height/H, BitsPerComponent/BPC and ImageMask/IM; decodeParms may be empty.
// libtiff decodes first; data it refuses goes through our own decoder, whose
// result is always exactly ceil(Width / 8) x Height bytes (zeros where the
// data gave out). On an error data is unchanged.
void CCITTFaxDecode(std::string& data, const Object& stream, const ConstObjectPtr& decodeParms,
                    const Document* document);

// Replaces height rows of ceil(width / 8) bytes (a set bit black) by Group 4
// data, and decodeParms by << /K -1 /Columns width /Rows height /BlackIs1
// true >>. Data shorter than the rows: "MUZ::ERR_PDF_OBJECT_DAMAGED". On an
// error data and decodeParms are unchanged.
void CCITTFaxEncode(std::string& data, ObjectPtr& decodeParms, uint32_t width, uint32_t height, uint8_t bits);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
