#pragma once
// The file specifications of remote go-to and launch actions: read from
// /UF, /F or /Unix, written as the file-name part of a path only, so that the
// user's folders never go into a document.
#include "pdf/adp/memory/SwapablePtr.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_FileSpecification;
} // namespace ADP

namespace DAL {

// The first non-empty of /UF, /F and /Unix (bytes in the system encoding:
// "KOB::wrongFormat" when they do not decode); empty when all three are.
std::wstring ReadActionFile(const ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>& specification);
// A new direct file specification with /F (the file-name part in the
// system encoding, "_" for what it cannot hold) and /UF (the same as UTF-16).
ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> MakeActionFile(const std::wstring& path);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
