#pragma once

namespace Brevanteclor {
namespace WRT {
namespace OCR {

// No OCR engine is part of this program.
inline bool IsAvailable() { return false; }

} // namespace OCR
} // namespace WRT
} // namespace Brevanteclor
