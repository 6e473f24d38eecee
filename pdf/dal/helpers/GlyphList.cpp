/*
 * Translates between glyph names and 16-bit values by scanning flat arrays of entries. Both
 * constructors end in Index, which notes where each first character's group begins; GetValue jumps
 * to that group, while GetName and GetEntries walk the whole array. The shared lists are built on
 * first use and then stay for the life of the process. Two of them are computed from
 * ZapfDingbatsList: one by arithmetic on the codes, the other by reading a font file.
 * UnicodeFromName stands apart and decodes a name without consulting a list.
 */
#include "pdf/dal/helpers/GlyphList.h"

#include "pdf/cos/Library.h"
#include "pdf/freetype/Face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace GlyphListData {
// Each array has to follow the layout of the two tables below: names with the same first character
// stand together, {nullptr, 1} parts the groups and {nullptr, 0} ends the list. Without that last
// entry the scans would run off the array.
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
                                                     {nullptr, 1},
                                                     {"0script", 0x2134},
                                                     {nullptr, 1},
                                                     {"Bscript", 0x212C},
                                                     {nullptr, 1},
                                                     {"Cfractur", 0x212D},
                                                     {nullptr, 1},
                                                     {"Escript", 0x2130},
                                                     {"Eng", 0x014A},
                                                     {nullptr, 1},
                                                     {"Fscript", 0x2131},
                                                     {nullptr, 1},
                                                     {"Hscript", 0x210B},
                                                     {nullptr, 1},
                                                     {"Ifractur", 0x2111},
                                                     {"Iscript", 0x2110},
                                                     {nullptr, 1},
                                                     {"Lscript", 0x2112},
                                                     {nullptr, 1},
                                                     {"Mscript", 0x2133},
                                                     {nullptr, 1},
                                                     {"Rfractur", 0x211C},
                                                     {"Rscript", 0x211B},
                                                     {nullptr, 1},
                                                     {"Zfractur", 0x2128},
                                                     {nullptr, 1},
                                                     {"dotlessj", 0x0237},
                                                     {nullptr, 1},
                                                     {"escript", 0x212F},
                                                     {"eng", 0x014B},
                                                     {"emptyset", 0x2205},
                                                     {nullptr, 1},
                                                     {"ff", 0xFB00},
                                                     {"ffi", 0xFB03},
                                                     {"ffl", 0xFB04},
                                                     {nullptr, 1},
                                                     {"gscript", 0x210A},
                                                     {nullptr, 1},
                                                     {"hbar", 0x210F},
                                                     {nullptr, 1},
                                                     {"longs", 0x017F},
                                                     {"lscript", 0x2113},
                                                     {nullptr, 1},
                                                     {"mapsto", 0x21A6},
                                                     {nullptr, 1},
                                                     {"negationslash", 0x0338},
                                                     {nullptr, 1},
                                                     {"st", 0xFB06},
                                                     {nullptr, 1},
                                                     {"visiblespace", 0x2423},
                                                     {nullptr, 1},
                                                     {"zerojoin", 0x200D},
                                                     {"zeronojoin", 0x200C},
                                                     {nullptr, 0}};

// Symbol and math-extension pieces: private-use values for pieces without a
// character of their own.
const GlyphList::Entry kSymbolExtrasList[] = {{".notdef", 0},
                                              {nullptr, 1},
                                              {"arrowvertexdbl", 0xE000},
                                              {"arrowvertx", 0xE001},
                                              {nullptr, 1},
                                              {"bullet", 0x2022},
                                              {nullptr, 1},
                                              {"fraction", 0x2044},
                                              {nullptr, 1},
                                              {"uni0028", 0x0028},
                                              {"uni0028.alt1", 0xE004},
                                              {"uni0029", 0x0029},
                                              {"uni0029.alt1", 0xE005},
                                              {"uni005B", 0x005B},
                                              {"uni005D", 0x005D},
                                              {"uni007B", 0x007B},
                                              {"uni007D", 0x007D},
                                              {"uni221A", 0x221A},
                                              {"uni222B", 0x222B},
                                              {"uni2211", 0x2211},
                                              {"uni220F", 0x220F},
                                              {nullptr, 0}};
} // namespace GlyphListData

// Only the pointer is kept and nothing is copied, so the entries must not be regrouped afterwards:
// the index would point to the wrong places.
GlyphList::GlyphList(const Entry* entries) : m_list(entries) { Index(); }

GlyphList::GlyphList(std::vector<std::pair<std::string, uint16_t>> entries) {
  // Grouped by first character, each group in the order given.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    // Compared as unsigned bytes, and through c_str() so that an empty name yields NUL and sorts
    // first.
    return static_cast<unsigned char>(a.first.c_str()[0]) < static_cast<unsigned char>(b.first.c_str()[0]);
  });
  m_ownedNames.reserve(entries.size());
  // Only the names are moved out. The values stay in entries at the same positions, so
  // entries[i].second still belongs to m_ownedNames[i] in the loop below.
  for (auto& e : entries)
    m_ownedNames.push_back(std::move(e.first));
  // m_ownedNames is not touched again: the names' characters stay where they are.
  m_ownedEntries.reserve(2 * entries.size() + 1);
  for (size_t i = 0; i < m_ownedNames.size(); ++i) {
    // The separator goes in where the first character changes. The input b=2, a=1, b=3 is sorted
    // to a, b, b and becomes a=1, separator, b=2, b=3, end.
    if (i > 0 && m_ownedNames[i].c_str()[0] != m_ownedNames[i - 1].c_str()[0])
      m_ownedEntries.push_back({nullptr, 1});
    m_ownedEntries.push_back({m_ownedNames[i].c_str(), entries[i].second});
  }
  m_ownedEntries.push_back({nullptr, 0});
  // Taken only when the vector is complete, since a push_back that reallocates would leave m_list
  // pointing to freed entries.
  m_list = m_ownedEntries.data();
  Index();
}

void GlyphList::Index() {
  m_first.fill(-1);
  if (!m_list)
    return;
  bool groupStart = true;
  // A null name does not end the walk by itself: with value 1 it is a separator and the walk goes
  // on, with another value it is the end.
  for (int32_t i = 0; m_list[i].name || m_list[i].value == 1; ++i) {
    if (!m_list[i].name) {
      groupStart = true;
      continue;
    }
    const unsigned char first = static_cast<unsigned char>(m_list[i].name[0]);
    // Only the first entry of a group is recorded, and the first group wins if a character has
    // two; names in a later one are then out of GetValue's reach, though GetName still sees them.
    // In kSymbolExtrasList ".notdef" gives '.' position 0, "arrowvertexdbl" gives 'a' position 2
    // and "bullet" gives 'b' position 5.
    if (groupStart && first >= 32 && first <= 127 && m_first[first] < 0)
      m_first[first] = i;
    groupStart = false;
  }
}

bool GlyphList::GetValue(const std::string& name, uint16_t& value) const {
  value = 0;
  // A null list, an empty name and a first byte without a group all come out as -1. The cast keeps
  // bytes above 127 from becoming negative indices.
  const int32_t first = m_list && !name.empty() ? m_first[static_cast<unsigned char>(name[0])] : -1;
  if (first < 0)
    return false;
  // A name with a NUL inside matches no entry (the listed names are C strings).
  for (const Entry* e = m_list + first; e->name; ++e) {
    // The scan ends at the next null name, be it separator or end. "emptyset" in the extra list
    // starts at "escript", passes "eng" and yields 0x2205. ".notdef" is found with value 0, so
    // callers must go by the returned bool and not by a nonzero value.
    if (name == e->name) {
      value = e->value;
      return true;
    }
  }
  return false;
}

bool GlyphList::GetName(uint16_t value, std::string& name) const {
  if (!m_list)
    return false;
  // The index is ordered by name and is no help here, so the whole list is scanned. The test of
  // e->name matters for value 1: separators carry it too, and assigning their null name to a
  // string would be undefined.
  for (const Entry* e = m_list; e->name || e->value == 1; ++e) {
    if (e->name && e->value == value) {
      name = e->name;
      return true;
    }
  }
  return false;
}

// The returned pointers refer to the list's own characters, so they are valid only as long as
// those are.
std::vector<std::pair<const char*, uint16_t>> GlyphList::GetEntries() const {
  std::vector<std::pair<const char*, uint16_t>> entries;
  for (const Entry* e = m_list; e && (e->name || e->value == 1); ++e)
    if (e->name)
      entries.emplace_back(e->name, e->value);
  return entries;
}

// The function-local static builds each list on its first call, and the language makes that
// initialization happen once even with several threads. Callers may keep the reference, as each
// call returns the same object.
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
  // Declared outside the try block so that each return, including the one after a caught error,
  // carries at least ".notdef".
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
    // FreeType yields the codes in ascending order and sets gid to 0 at the end. As emplace
    // ignores a key already present, a glyph reached from both 0x20 and 0xA0 keeps 0x20. Codes
    // above 0xFFFF are passed over because they do not fit the 16-bit value.
    for (FT_ULong code = FT_Get_First_Char(ft, &gid); gid != 0; code = FT_Get_Next_Char(ft, code, &gid))
      if (code <= 0xFFFF)
        byGlyph.emplace(gid, static_cast<uint16_t>(code)); // the lowest code of a glyph
    const GlyphList& names = GlyphList::ZapfDingbatsList();
    uint16_t unused = 0;
    for (int code = 1; code < 256; ++code) {
      std::string name;
      // Codes without a name are skipped, and so are names that GetName finds by its full scan but
      // the index cannot reach.
      if (!names.GetName(static_cast<uint16_t>(code), name) || !names.GetValue(name, unused))
        continue;
      const FT_UInt glyph = face.GetGlyphIndexByName(name);
      const auto found = byGlyph.find(glyph);
      // Index 0 is the missing glyph, which here means that the face does not know the name. A
      // glyph absent from byGlyph has no usable Unicode code. Either way the name is left out.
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
  // Looked up before the ranges because these codes also fall inside them: 0x48 would come out as
  // U+2728 by the formula but has to be U+2605.
  static const std::map<int, uint16_t> unified = {
      {0x25, 0x260E}, {0x2A, 0x261B}, {0x2B, 0x261E}, {0x48, 0x2605}, {0x6C, 0x25CF}, {0x6E, 0x25A0},
      {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6}, {0x77, 0x25D7}, {0xA8, 0x2663}, {0xA9, 0x2666},
      {0xAA, 0x2665}, {0xAB, 0x2660}, {0xD5, 0x2192}, {0xD6, 0x2194}, {0xD7, 0x2195}};
  const auto found = unified.find(code);
  if (found != unified.end())
    return found->second;
  // The ten circled digits, U+2460 to U+2469. This test must precede the 0xA1 to 0xFE range, which
  // would turn 0xAC into U+276C.
  if (code >= 0xAC && code <= 0xB5)
    return static_cast<uint16_t>(0x2460 + (code - 0xAC));
  if (code >= 0x21 && code <= 0x7E)
    return static_cast<uint16_t>(0x2700 + (code - 0x20));
  if (code >= 0x80 && code <= 0x8D)
    return static_cast<uint16_t>(0x2768 + (code - 0x80));
  // 0xA1 gives U+2761 and 0xFE gives U+27BE. The formula does not ask whether the encoding really
  // uses the code; ZapfDingbatsToUnicode drops codes that have no name.
  if (code >= 0xA1 && code <= 0xFE)
    return static_cast<uint16_t>(0x2761 + (code - 0xA1));
  // Zero stands for no character: 0x20, 0x7F, 0x8E to 0xA0 and 0xFF end up here.
  return 0;
}

std::vector<std::pair<std::string, uint16_t>> ZapfDingbatsToUnicode() {
  std::vector<std::pair<std::string, uint16_t>> entries{{".notdef", 0}};
  const GlyphList& names = GlyphList::ZapfDingbatsList();
  for (int code = 0x21; code < 256; ++code) {
    std::string name;
    const uint16_t value = ZapfDingbatsUnicode(code);
    // GetName must run before the comparison because it fills name. A "space" listed at one of
    // these codes would otherwise be given a dingbat's value by the range formulas.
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
  // The font is read once per process. If that fails, the short list stays in force, and a font
  // file that turns up later is not noticed.
  static const GlyphList list(GlyphListDetail::ReadShippedZapfDingbats());
  return list;
}

bool GlyphList::UnicodeFromName(const std::string& name, char32_t& value) {
  value = 0;
  // Without a dot, find returns npos and substr keeps the whole name. "u1F600.alt" is cut to
  // "u1F600", while ".notdef" is cut to nothing and fails the length tests below.
  const std::string base = name.substr(0, name.find('.'));
  size_t digits = 0, from = 0;
  // The "uni" form has to be tried first, as a seven-character name also fits the "u" form, where
  // the 'n' would be refused as a digit. "uni0041" reads the four digits from position 3 and gives
  // U+0041.
  if (base.size() == 7 && base.compare(0, 3, "uni") == 0)
    from = 3, digits = 4;
  else if (base.size() >= 5 && base.size() <= 7 && base[0] == 'u')
    from = 1, digits = base.size() - 1;
  else
    return false;
  uint32_t code = 0;
  // At most six digits are read, so code stays below 2^24 and cannot overflow. "u1F600" grows
  // through 0x1, 0x1F, 0x1F6 and 0x1F60 to 0x1F600.
  for (size_t i = from; i < from + digits; ++i) {
    const char c = base[i];
    // Upper-case digits only, as the convention writes them.
    const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
    // Ordinary words are weeded out here: "union" has a fitting length but fails at its 'n'.
    if (digit < 0)
      return false;
    code = code * 16 + static_cast<uint32_t>(digit);
  }
  // "uD800" and "u110000" are well-formed names that still denote no character. The output keeps
  // the 0 set at the top, as value is written only after this test.
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return false;
  value = code;
  return true;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
