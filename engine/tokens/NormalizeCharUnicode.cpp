/*
 * Works in two passes: the first replaces or rejects units in place, the second builds a new
 * string, since a ligature grows into two or three letters. A NUL unit empties the text whatever
 * the options say.
 */
#include "engine/tokens/NormalizeCharUnicode.h"

#include "engine/options/Options.h"

namespace Brevanteclor {
namespace WRT {

namespace NormalizeCharUnicodeDetail {
bool IsInvalid(char16_t u) {
  return (u >= 0x01 && u <= 0x1F) || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D ||
         u == 0xFFFD;
}
} // namespace NormalizeCharUnicodeDetail

void NormalizeCharUnicode(std::u16string& text, const Options& options) {
  using namespace NormalizeCharUnicodeDetail;
  const bool show = options.GetShowInvalidUnicodeChars();
  for (char16_t& u : text) {
    if (IsInvalid(u)) {
      if (!show) {
        // One invalid unit drops the whole text, earlier replacements included. The return must
        // follow at once, because clear invalidates the iterators of the running loop.
        text.clear();
        return;
      }
      u = 0x00A4;
    } else if (u == 0x00A0 || (u >= 0x2002 && u <= 0x200D) || u == 0x2029) {
      u = 0x0020;
    } else if (u == 0x2010 || u == 0x2011) {
      u = 0x002D;
    } else if (u == 0xF8E8 || u == 0xF6DA) {
      u = 0x00AE;
    }
  }
  if (text.find(char16_t(0)) != std::u16string::npos) {
    text.clear();
    return;
  }
  if (!options.GetUnicodeExpandLigatures())
    return;
  std::u16string out;
  // Four spare units hold two three-letter ligatures without growing.
  out.reserve(text.size() + 4);
  for (char16_t u : text) {
    switch (u) {
    case 0xFB00: out += u"ff"; break;
    case 0xFB01: out += u"fi"; break;
    case 0xFB02: out += u"fl"; break;
    case 0xFB03: out += u"ffi"; break;
    case 0xFB04: out += u"ffl"; break;
    case 0xFB06: out += u"st"; break;
    default: out += u;
    }
  }
  text.swap(out);
}

} // namespace WRT
} // namespace Brevanteclor
