#pragma once
// A new file specification that embeds a file's whole content: /F the file
// name in the narrow encoding ("_" for what it cannot hold), /UF the name as
// text, /EF /F and /UF one new indirect embedded-file stream. The
// specification itself is direct; the caller registers it where it is kept.
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Document.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// "MUZ::ERR_WRONG_PARAM" for an empty path or one that is no regular file;
// the system's error when it cannot be read.
ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> MakeEmbeddedFileSpecification(
    ADP::Document& document, const std::wstring& path);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
