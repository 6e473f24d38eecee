/*
 * Both modules' entry points raise an inconsistency at once and use none of their arguments, so
 * callers must first ask IsAvailable, which answers false.
 */
#include "engine/input/OCR.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {
namespace OCR {

bool Initialize() { WRT_THROW(inconsistency); }

Token* Do(Tokenizer*, const Selections&, bool&, ProgressMonitor*) { WRT_THROW(inconsistency); }

} // namespace OCR

namespace R2V {

bool Initialize() { WRT_THROW(inconsistency); }

Token* Do(Tokenizer*, const Selections&, ProgressMonitor*) { WRT_THROW(inconsistency); }

} // namespace R2V
} // namespace WRT
} // namespace Brevanteclor
