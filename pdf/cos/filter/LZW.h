#pragma once
// The LZW filter, both directions, in place: codes of 9 to 12 bits, most
// significant bit first, 256 clears the table and 257 ends the data.
#include "pdf/cos/ObjectPtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Document;

namespace Filter {

// parms (may be empty) may give /EarlyChange (any integer): 1 (the default)
// widens the codes one code early, as most coders do, 0 one code later. Data ends at the code
// 257, at the end of the input or at an invalid code, without an error. A table
// that fills up without a clear code stays as it is (12-bit codes) until one
// comes. Output beyond the scratch buffer's limit: "MUZ::ERR_NOT_ENOUGH_RESOURCES".
// An indirect /EarlyChange needs document ("MUZ::ERR_PDF_SYNTAX" without).
void LZWDecode(std::string& data, const ConstObjectPtr& parms, const Document* document);
// Codes as LZWDecode reads them with the default /EarlyChange: a clear code
// first, a clear code whenever the table is full, 257 last. Empty data:
// "MUZ::ERR_NOT_ENOUGH_MEMORY".
void LZWEncode(std::string& data);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
