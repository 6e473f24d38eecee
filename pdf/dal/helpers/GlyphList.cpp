#include "pdf/dal/helpers/GlyphList.h"

#include "pdf/cos/Library.h"
#include "pdf/freetype/Face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace GlyphListData {
extern const GlyphList::Entry kStandardList[];
extern const GlyphList::Entry kMacRomanList[];
extern const GlyphList::Entry kWinAnsiList[];
extern const GlyphList::Entry kMacExpertList[];
extern const GlyphList::Entry kSymbolList[];
extern const GlyphList::Entry kZapfDingbatsList[];
extern const GlyphList::Entry kPDFDocList[];
extern const GlyphList::Entry kMacOSRomanList[];
extern const GlyphList::Entry kSymbolPUAList[];
extern const GlyphList::Entry kGlyphToUnicodeList[];

// Names outside the Adobe Glyph List that fonts in the wild use: script,
// blackboard and fraktur letters, ligatures and joiners.
const GlyphList::Entry kExtraGlyphToUnicodeList[] = {{".notdef", 0},
                                                     {"0script", 0x2134},
                                                     {"Cfractur", 0x212D},
                                                     {"Ifractur", 0x2111},
                                                     {"Rfractur", 0x211C},
                                                     {"Zfractur", 0x2128},
                                                     {"Bscript", 0x212C},
                                                     {"Escript", 0x2130},
                                                     {"Fscript", 0x2131},
                                                     {"Hscript", 0x210B},
                                                     {"Iscript", 0x2110},
                                                     {"Lscript", 0x2112},
                                                     {"Mscript", 0x2133},
                                                     {"Rscript", 0x211B},
                                                     {"escript", 0x212F},
                                                     {"gscript", 0x210A},
                                                     {"ff", 0xFB00},
                                                     {"ffi", 0xFB03},
                                                     {"ffl", 0xFB04},
                                                     {"st", 0xFB06},
                                                     {"zerojoin", 0x200D},
                                                     {"zeronojoin", 0x200C},
                                                     {"longs", 0x017F},
                                                     {"dotlessj", 0x0237},
                                                     {"Eng", 0x014A},
                                                     {"eng", 0x014B},
                                                     {"visiblespace", 0x2423},
                                                     {"emptyset", 0x2205},
                                                     {"negationslash", 0x0338},
                                                     {"mapsto", 0x21A6},
                                                     {"lscript", 0x2113},
                                                     {"hbar", 0x210F},
                                                     {nullptr, 0}};

// Symbol and math-extension pieces: private-use values for pieces without a
// character of their own.
const GlyphList::Entry kSymbolExtrasList[] = {
    {".notdef", 0},           {"arrowvertexdbl", 0xE000}, {"arrowvertx", 0xE001},
    {"bullet", 0x2022},       {"fraction", 0x2044},       {"uni0028", 0x0028},
    {"uni0028.alt1", 0xE004}, {"uni0029", 0x0029},        {"uni0029.alt1", 0xE005},
    {"uni005B", 0x005B},      {"uni005D", 0x005D},        {"uni007B", 0x007B},
    {"uni007D", 0x007D},      {"uni221A", 0x221A},        {"uni222B", 0x222B},
    {"uni2211", 0x2211},      {"uni220F", 0x220F},        {nullptr, 0}};
} // namespace GlyphListData

GlyphList::GlyphList(const Entry* entries) {
  size_t count = 0;
  for (const Entry* e = entries; e && e->name; ++e)
    ++count;
  m_names.reserve(count);
  for (const Entry* e = entries; e && e->name; ++e)
    m_names.emplace_back(e->name, e->value);
  Index();
}

GlyphList::GlyphList(std::vector<std::pair<std::string, uint16_t>> entries) : m_owned(std::move(entries)) {
  // m_owned is not touched again: the names' characters stay where they are.
  for (const auto& e : m_owned)
    m_names.emplace_back(e.first.c_str(), e.second);
  Index();
}

void GlyphList::Index() {
  m_byName.resize(m_names.size());
  for (size_t i = 0; i < m_names.size(); ++i)
    m_byName[i] = static_cast<uint32_t>(i);
  const auto byName = [this](uint32_t a, uint32_t b) { return std::strcmp(m_names[a].first, m_names[b].first) < 0; };
  // The built-in lists are written in name order: list order is then the
  // index, and sorting it again (some 4,200 names each start-up) would only
  // give it back. Stable: the first of equal names stays first, and a lookup
  // gives the first value listed.
  if (!std::is_sorted(m_byName.begin(), m_byName.end(), byName))
    std::stable_sort(m_byName.begin(), m_byName.end(), byName);
}

bool GlyphList::GetValue(const std::string& name, uint16_t& value) const {
  // A name with a NUL inside matches no entry (the listed names are C strings).
  const auto found =
      std::lower_bound(m_byName.begin(), m_byName.end(), name.c_str(), [this](uint32_t i, const char* wanted) {
        return std::strcmp(m_names[i].first, wanted) < 0;
      });
  if (found == m_byName.end() || name.size() != std::strlen(name.c_str()) ||
      std::strcmp(m_names[*found].first, name.c_str()) != 0) {
    value = 0;
    return false;
  }
  value = m_names[*found].second;
  return true;
}

bool GlyphList::GetName(uint16_t value, std::string& name) const {
  for (const auto& e : m_names) {
    if (e.second == value) {
      name = e.first;
      return true;
    }
  }
  return false;
}

#define TOVI_GLYPH_LIST(Function, Data)                                                                                \
  const GlyphList& GlyphList::Function() {                                                                             \
    static const GlyphList list(GlyphListData::Data);                                                                  \
    return list;                                                                                                       \
  }
TOVI_GLYPH_LIST(StandardList, kStandardList)
TOVI_GLYPH_LIST(MacRomanList, kMacRomanList)
TOVI_GLYPH_LIST(WinAnsiList, kWinAnsiList)
TOVI_GLYPH_LIST(MacExpertList, kMacExpertList)
TOVI_GLYPH_LIST(SymbolList, kSymbolList)
TOVI_GLYPH_LIST(ZapfDingbatsList, kZapfDingbatsList)
TOVI_GLYPH_LIST(PDFDocList, kPDFDocList)
TOVI_GLYPH_LIST(MacOSRomanList, kMacOSRomanList)
TOVI_GLYPH_LIST(SymbolPUAList, kSymbolPUAList)
TOVI_GLYPH_LIST(GlyphToUnicodeList, kGlyphToUnicodeList)
TOVI_GLYPH_LIST(ExtraGlyphToUnicodeList, kExtraGlyphToUnicodeList)
TOVI_GLYPH_LIST(SymbolExtrasList, kSymbolExtrasList)
#undef TOVI_GLYPH_LIST

namespace GlyphListDetail {

// The ZapfDingbats glyph names with the Unicode value through which the
// shipped font's Unicode charmap reaches the same glyph.
std::vector<std::pair<std::string, uint16_t>> ReadShippedZapfDingbats() {
  std::vector<std::pair<std::string, uint16_t>> entries{{".notdef", 0}};
  try {
    const std::wstring path = COS::GetResourceFullPath(L"Fonts/ZAPFDING.TTF", false);
    auto library = std::make_shared<FreeType::Library>();
    FreeType::Face face(library, path);
    if (!face.SetCharmap(FreeType::Face::Unicode))
      return entries;
    FT_Face ft = face.GetFTFace();
    std::map<FT_UInt, uint16_t> byGlyph;
    FT_UInt gid = 0;
    for (FT_ULong code = FT_Get_First_Char(ft, &gid); gid != 0; code = FT_Get_Next_Char(ft, code, &gid))
      if (code <= 0xFFFF)
        byGlyph.emplace(gid, static_cast<uint16_t>(code)); // the lowest code of a glyph
    const GlyphList& names = GlyphList::ZapfDingbatsList();
    uint16_t unused = 0;
    for (int code = 1; code < 256; ++code) {
      std::string name;
      if (!names.GetName(static_cast<uint16_t>(code), name) || !names.GetValue(name, unused))
        continue;
      const FT_UInt glyph = face.GetGlyphIndexByName(name);
      const auto found = byGlyph.find(glyph);
      if (glyph != 0 && found != byGlyph.end())
        entries.emplace_back(name, found->second);
    }
  } catch (const KOB::Errors&) {
    // No shipped font: ZapfDingbats text falls back to its codes.
  }
  return entries;
}

} // namespace GlyphListDetail

namespace GlyphListDetail {

// The Unicode Dingbats block follows the ZapfDingbats encoding: code c at
// U+2700 + (c - 0x20) for 0x21 to 0x7E and U+2761 + (c - 0xA1) for 0xA1 to
// 0xFE. Where Unicode already had the character elsewhere the block has a
// hole and the character's own value stands; the ornamental brackets of
// 0x80 to 0x8D sit at U+2768.
uint16_t ZapfDingbatsUnicode(int code) {
  static const std::map<int, uint16_t> unified = {
      {0x25, 0x260E}, {0x2A, 0x261B}, {0x2B, 0x261E}, {0x48, 0x2605}, {0x6C, 0x25CF}, {0x6E, 0x25A0},
      {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6}, {0x77, 0x25D7}, {0xA8, 0x2663}, {0xA9, 0x2666},
      {0xAA, 0x2665}, {0xAB, 0x2660}, {0xD5, 0x2192}, {0xD6, 0x2194}, {0xD7, 0x2195}};
  const auto found = unified.find(code);
  if (found != unified.end())
    return found->second;
  if (code >= 0xAC && code <= 0xB5)
    return static_cast<uint16_t>(0x2460 + (code - 0xAC));
  if (code >= 0x21 && code <= 0x7E)
    return static_cast<uint16_t>(0x2700 + (code - 0x20));
  if (code >= 0x80 && code <= 0x8D)
    return static_cast<uint16_t>(0x2768 + (code - 0x80));
  if (code >= 0xA1 && code <= 0xFE)
    return static_cast<uint16_t>(0x2761 + (code - 0xA1));
  return 0;
}

std::vector<std::pair<std::string, uint16_t>> ZapfDingbatsToUnicode() {
  std::vector<std::pair<std::string, uint16_t>> entries{{".notdef", 0}};
  const GlyphList& names = GlyphList::ZapfDingbatsList();
  for (int code = 0x21; code < 256; ++code) {
    std::string name;
    const uint16_t value = ZapfDingbatsUnicode(code);
    if (value != 0 && names.GetName(static_cast<uint16_t>(code), name) && name != "space")
      entries.emplace_back(name, value);
  }
  return entries;
}

} // namespace GlyphListDetail

const GlyphList& GlyphList::ZapfDingbatsToUnicodeList() {
  static const GlyphList list(GlyphListDetail::ZapfDingbatsToUnicode());
  return list;
}

const GlyphList& GlyphList::ZapfDingbatsSubstituteList() {
  static const GlyphList list(GlyphListDetail::ReadShippedZapfDingbats());
  return list;
}

bool GlyphList::UnicodeFromName(const std::string& name, char32_t& value) {
  value = 0;
  const std::string base = name.substr(0, name.find('.'));
  size_t digits = 0, from = 0;
  if (base.size() == 7 && base.compare(0, 3, "uni") == 0)
    from = 3, digits = 4;
  else if (base.size() >= 5 && base.size() <= 7 && base[0] == 'u')
    from = 1, digits = base.size() - 1;
  else
    return false;
  uint32_t code = 0;
  for (size_t i = from; i < from + digits; ++i) {
    const char c = base[i];
    // Upper-case digits only, as the convention writes them.
    const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
    if (digit < 0)
      return false;
    code = code * 16 + static_cast<uint32_t>(digit);
  }
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return false;
  value = code;
  return true;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
