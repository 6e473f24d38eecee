#pragma once
// The hooks for recognising text in page pictures (OCR) and turning raster
// pictures into vectors (R2V). This program has neither module: both answer
// that they are not available, and reaching their work is an inconsistency.
#include "engine/page/Spaces.h"

#include "engine/ProgressMonitor.h"

namespace Brevanteclor {
namespace WRT {

class Token;
class Tokenizer;

namespace OCR {

inline bool IsAvailable() { return false; }
// "WRT::inconsistency".
bool Initialize();
// "WRT::inconsistency", whatever the arguments.
Token* Do(Tokenizer* tokenizer, const Selections& selections, bool& done, ProgressMonitor* monitor);
inline void UnInitialize() {}

} // namespace OCR

namespace R2V {

inline bool IsAvailable() { return false; }
// "WRT::inconsistency".
bool Initialize();
// "WRT::inconsistency", whatever the arguments.
Token* Do(Tokenizer* tokenizer, const Selections& selections, ProgressMonitor* monitor);
inline void UnInitialize() {}

} // namespace R2V
} // namespace WRT
} // namespace Brevanteclor
