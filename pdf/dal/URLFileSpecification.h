#pragma once
// File specification strings of the URL file system (/FS /URL): 7-bit bytes
// with every other byte written as "%" and two hexadecimal digits. The
// library and the application work with the decoded URI as wide text.
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// The URI as UTF-8 with every unsafe byte (controls, the blank, bytes above
// "z", and " # % * < > [ \ ] ^ `) written as "%" and two lower-case digits.
// Never fails.
std::string URI2FileSpecificationStringURL(const std::wstring& uri);

// The text with its escapes decoded once, read as UTF-8 up to a decoded zero
// byte. Escapes inside the authority (between "//" and the path) that would
// decode to a delimiter, a blank, a control or "%" are left as written, so
// that decoding never moves the host. "MUZ::ERR_PDF_SYNTAX" (text, position)
// for a "%" with fewer than two characters after it; "KOB::wrongFormat" then
// "MUZ::ERR_PDF_SYNTAX" (the two characters) for two that are not hexadecimal.
std::wstring FileSpecificationStringURL2URI(const std::string& text);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
