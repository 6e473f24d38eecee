// The words of the option set's enumerations: a settings tree always holds
// the word, never the number.
#include "engine/Raise.h"
#include "engine/options/Options.h"

namespace Brevanteclor {
namespace WRT {

namespace OptionWordsDetail {

// Exact, case-sensitive; false for a text that is no word.
template <class E, size_t N> bool FromWord(const std::wstring& text, E& value, const wchar_t* const (&words)[N]) {
  // The first match wins, and value is written only on a match, so StrToProp can throw on false
  // with the caller's value still as it was.
  for (size_t i = 0; i < N; ++i)
    if (text == words[i]) {
      // The position in the table becomes the enumerator: L"lf" stands at index 1 of newLineWords
      // and yields Options::lf, which is 1. A table must therefore list its words in the
      // enumeration's numeric order, without gaps.
      value = static_cast<E>(i);
      return true;
    }
  return false;
}

// Null for a number without a word.
template <class E, size_t N> const wchar_t* ToWord(E value, const wchar_t* const (&words)[N]) {
  // Read as a signed number, so that a negative value is still recognisable in the test below.
  const int32_t n = static_cast<int32_t>(value);
  // With the two words of dateWords, 1 gives L"british" while 2 and -1 give null, which PropToStr
  // turns into an exception.
  return n < 0 || static_cast<size_t>(n) >= N ? nullptr : words[n];
}

// Shared by the Mode enumerations of _OCR and _R2V, which both number automatic 0, enabled 1 and
// disabled 2; changing either numbering would need a table of its own.
const wchar_t* const modeWords[] = {L"auto", L"enabled", L"disabled"};
const wchar_t* const decompositionWords[] = {L"legacy", L"std"};
const wchar_t* const recognitionWords[] = {L"legacy", L"std", L"accurate"};
const wchar_t* const formWords[] = {L"ignore", L"asControl", L"asBitmap"};
const wchar_t* const marginWords[] = {L"calculate", L"useDefault", L"useCustom"};
const wchar_t* const imageSizeWords[] = {L"spi", L"width", L"height"};
// These words are shorter than their enumerators: L"weak" stands for lineFeedsWeak.
const wchar_t* const lineFeedWords[] = {L"default", L"weak", L"min"};
const wchar_t* const encodingWords[] = {L"ascii", L"asciiExtended", L"utf8", L"utf16LE", L"utf16BE"};
const wchar_t* const newLineWords[] = {L"platformDefault", L"lf", L"crLF"};
const wchar_t* const dateWords[] = {L"american", L"british"};
const wchar_t* const resImageWords[] = {L"jpeg", L"gif", L"png"};
const wchar_t* const glyphMetricsWords[] = {L"textMatrix", L"fontAccurateOnly", L"fontAny"};
// ColorModelSpace is declared outside Options; these five words must follow its numbering from 0.
const wchar_t* const colorModelWords[] = {L"gsGamma_1_8", L"gsGamma_2_2", L"sRGB", L"adobeRGB", L"appleRGB"};

} // namespace OptionWordsDetail

// The table is passed on as an array, so its length is deduced and a new word needs no count
// changed.
#define WRT_OPT_WORDS(E, words)                                                                                        \
  void StrToProp(const std::wstring& text, E& value) {                                                                 \
    if (!OptionWordsDetail::FromWord(text, value, words))                                                              \
      WRT_THROW(inconsistency, text);                                                                                  \
  }                                                                                                                    \
  std::wstring PropToStr(E value) {                                                                                    \
    const wchar_t* word = OptionWordsDetail::ToWord(value, words);                                                     \
    if (!word)                                                                                                         \
      WRT_THROW(inconsistency, std::to_wstring(static_cast<int32_t>(value)));                                          \
    return word;                                                                                                       \
  }

// Each line defines one overload pair chosen by the enumeration's type, which lets the load and
// save macros of the option set call StrToProp and PropToStr without naming a table.
WRT_OPT_WORDS(Options::_OCR::Mode, OptionWordsDetail::modeWords)
WRT_OPT_WORDS(Options::_OCR::DecompositionMode, OptionWordsDetail::decompositionWords)
WRT_OPT_WORDS(Options::_OCR::RecognitionMode, OptionWordsDetail::recognitionWords)
WRT_OPT_WORDS(Options::_R2V::Mode, OptionWordsDetail::modeWords)
WRT_OPT_WORDS(Options::FormConversionMethod, OptionWordsDetail::formWords)
WRT_OPT_WORDS(Options::PageMargins, OptionWordsDetail::marginWords)
WRT_OPT_WORDS(Options::ImageSizeMainParam, OptionWordsDetail::imageSizeWords)
WRT_OPT_WORDS(Options::LineFeeds, OptionWordsDetail::lineFeedWords)
WRT_OPT_WORDS(Options::Conv2TextFileEncoding, OptionWordsDetail::encodingWords)
WRT_OPT_WORDS(Options::Conv2TextNewLineFormat, OptionWordsDetail::newLineWords)
WRT_OPT_WORDS(Options::DateFormat, OptionWordsDetail::dateWords)
WRT_OPT_WORDS(Options::ResImageFormat, OptionWordsDetail::resImageWords)
WRT_OPT_WORDS(Options::GlyphMetricsSource4TokenInfo, OptionWordsDetail::glyphMetricsWords)
WRT_OPT_WORDS(ColorModelSpace, OptionWordsDetail::colorModelWords)

#undef WRT_OPT_WORDS

} // namespace WRT
} // namespace Brevanteclor
