#pragma once
// Reading one entry of a filter's decode parameters. Filters read every
// parameter before they take the scratch buffer: resolving an indirect value
// may itself decode an object stream, which needs the buffer.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <string_view>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Document;

namespace Filter {

// The value under key, an indirect one read through document (null document:
// "MUZ::ERR_PDF_SYNTAX"). Empty when parms is empty, has no such key (a value
// that is not a dictionary has none), or the value is Null.
ConstObjectPtr GetDecodeParm(const ConstObjectPtr& parms, std::string_view key, const Document* document);

// The integer under key, or defaultValue when GetDecodeParm finds nothing. A
// value that is not an integer Number raises the error of Object::ToInt.
int64_t GetIntDecodeParm(const ConstObjectPtr& parms, std::string_view key, int64_t defaultValue,
                         const Document* document);

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
