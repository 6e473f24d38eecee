#pragma once
// Right-to-left text stored left to right. The page lists its glyphs in the
// order they stand from left to right, so Hebrew and Arabic drawn glyph by
// glyph reach the tokens back to front; text the page hands over in reading
// order (a replacement text, or one glyph for several characters) is right
// as it is. Readers of RTF, ODT and slides lay text out by its own
// direction and want the reading order.
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Token;
class Tokenizer;

// Whether the unit is a Hebrew or Arabic letter or mark (presentation forms
// included).
bool IsRightToLeftUnit(char16_t c);

// The reading order of text stored as drawn from left to right: result[i]
// is the index into text of the i-th unit to store. Units with the same
// span number above 0 stand together and keep their order among
// themselves (spans may be empty: every unit on its own). Runs of Latin
// letters and digits, with what stands between them, keep their order;
// the rest is reversed. Text without right-to-left units keeps its order.
// With alone, alone[k] tells whether unit k moved on its own (outside a
// span or a left-to-right run): a bracket there faces the other way.
std::vector<size_t> ReadingOrderOfDrawnText(const std::u16string& text, const std::vector<int>& spans,
                                            std::vector<bool>* alone = nullptr);

// The bracket that faces the other way ("(" for ")"), else c: a bracket
// drawn on the left of right-to-left text closes it in reading order.
char16_t MirroredBracket(char16_t c);

// Rewrites the text of the upright text tokens of the chain (and their
// fonts) in reading order where the page drew right-to-left text glyph by
// glyph; the glyphs the tokenizer recorded as given in reading order keep
// theirs. Returns the number of tokens rewritten.
size_t ReorderDrawnRightToLeft(Token* first, const Tokenizer& tokenizer);

} // namespace WRT
} // namespace Brevanteclor
