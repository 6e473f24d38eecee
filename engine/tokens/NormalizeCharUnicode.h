#pragma once
// The text of one drawn glyph made fit for tokens: invalid units marked or
// the text dropped, typographic blanks and hyphens made plain, ligatures
// spelt out when the options ask for it.
#include <string>

namespace Brevanteclor {
namespace WRT {

class Options;

void NormalizeCharUnicode(std::u16string& text, const Options& options);

} // namespace WRT
} // namespace Brevanteclor
