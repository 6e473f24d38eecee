/*
 * Tests names and text against XML 1.0 character ranges, taking each wchar_t as a whole code
 * point, and splits qualified names at the first colon; the functions keep no state.
 */
#include "common/XMLChecks.h"

namespace Brevanteclor {
namespace KOB {
namespace XML {

namespace XMLChecksDetail {

bool IsNameStartChar(wchar_t c) {
  // Where wchar_t is signed, a negative value becomes a huge one here and falls outside every
  // range below.
  const uint32_t v = static_cast<uint32_t>(c);
  return (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') || v == '_' || v == ':' || (v >= 0xC0 && v <= 0xD6) ||
         (v >= 0xD8 && v <= 0xF6) || (v >= 0xF8 && v <= 0x2FF) || (v >= 0x370 && v <= 0x37D) ||
         (v >= 0x37F && v <= 0x1FFF) || (v >= 0x200C && v <= 0x200D) || (v >= 0x2070 && v <= 0x218F) ||
         (v >= 0x2C00 && v <= 0x2FEF) || (v >= 0x3001 && v <= 0xD7FF) || (v >= 0xF900 && v <= 0xFDCF) ||
         (v >= 0xFDF0 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0xEFFFF);
}

bool IsNameChar(wchar_t c) {
  const uint32_t v = static_cast<uint32_t>(c);
  return IsNameStartChar(c) || v == '-' || v == '.' || (v >= '0' && v <= '9') || v == 0xB7 ||
         (v >= 0x300 && v <= 0x36F) || (v >= 0x203F && v <= 0x2040);
}

} // namespace XMLChecksDetail

bool IsXMLName(const std::wstring& name) {
  if (name.empty() || !XMLChecksDetail::IsNameStartChar(name[0]))
    return false;
  for (wchar_t c : name)
    if (!XMLChecksDetail::IsNameChar(c))
      return false;
  // With namespace processing a name has at most one colon, with text on both sides.
  const size_t colon = name.find(L':');
  // For example "a:b" passes, while "a:" and "a:b:c" fail.
  if (colon != std::wstring::npos &&
      (colon == 0 || colon + 1 == name.size() || name.find(L':', colon + 1) != std::wstring::npos))
    return false;
  return true;
}

size_t FindNonXMLChar(const std::wstring& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t v = static_cast<uint32_t>(text[i]);
    // The gap from 0xD800 to 0xDFFF excludes surrogates, so a surrogate pair is reported at its
    // first half.
    const bool ok = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
                    (v >= 0x10000 && v <= 0x10FFFF);
    if (!ok)
      return i;
  }
  return std::wstring::npos;
}

// A leading colon also gives an empty prefix, so ":a" and "a" look alike here; IsXMLName refuses
// the former.
std::wstring GetNamePrefix(const std::wstring& name) {
  const size_t colon = name.find(L':');
  return colon == std::wstring::npos ? std::wstring() : name.substr(0, colon);
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
