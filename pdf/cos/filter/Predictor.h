#pragma once
// Predictors that PDF allows after LZW and Flate: TIFF predictor 2 and the PNG
// predictors 10 to 15, undone in place on decoded data.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Document;

namespace Filter {

// Undoes the /Predictor of parms (empty parms, no /Predictor or 1: nothing),
// with /Colors (1), /BitsPerComponent (8) and /Columns (1). A predictor other
// than 1, 2 or 10 to 15, /Colors or /Columns below 1, /BitsPerComponent not
// 1, 2, 4, 8 or 16, and under /Predictor 15 a row tag above 4:
// "MUZ::ERR_PDF_STREAM_CORRUPTED". Parameter errors come before any change; a
// bad row tag leaves the data undefined. Indirect values need document.
void PredictorDecode(std::string& data, const ConstObjectPtr& parms, const Document* document);
// Data is written without a predictor: this changes neither the data nor parms.
void PredictorEncode(std::string& data, ObjectPtr& parms, uint32_t width, uint32_t height, uint8_t bitsPerComponent);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
