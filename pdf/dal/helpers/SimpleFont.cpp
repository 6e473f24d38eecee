#include "pdf/dal/helpers/SimpleFont.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array_Font_Encoding_Differences.h"
#include "pdf/adp/Dictionary_Encoding.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/GlyphList.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace SimpleFontDetail {

// Names a simple font may carry in /Encoding without naming an encoding:
// producers write a Type 0 CMap's name there too (a simple TrueType font with
// /Identity-H), which the font's own codes then override.
bool IsIgnoredEncodingName(const std::string& name) {
  return name.empty() || name == "NULL" || name == "null" || name == "FontSpecific" || name == "Identity-H" ||
         name == "Identity-V";
}

} // namespace SimpleFontDetail

SimpleFont::SimpleFont(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
                       const std::string& mappedName, const std::wstring& mappedFile)
    : BasicFont(std::move(counter), cmaps, font, std::move(library), mappedName, mappedFile) {
  ADP::Memory::AutoLockPtr pin(GetFontADP());
  const ADP::Dictionary_FontPtr& dictionary = GetFontADP();
  const std::string& name = dictionary->Encoding_Name;
  if (!SimpleFontDetail::IsIgnoredEncodingName(name)) {
    if (name == "MacRomanEncoding")
      m_baseEncoding = MacRoman;
    else if (name == "WinAnsiEncoding")
      m_baseEncoding = WinAnsi;
    else if (name == "MacExpertEncoding")
      m_baseEncoding = MacExpert;
    else if (name == "PDFDocEncoding")
      m_baseEncoding = PDFDoc;
    else if (name == "StandardEncoding" || name == "SymbolSetEncoding")
      m_baseEncoding = Standard;
    else if (name == "ZapfDingbatsEncoding")
      m_baseEncoding = ZapfDingbats;
    else
      MUZ_THROW(ERR_PDF_SYNTAX, std::wstring(name.begin(), name.end()));
    return;
  }
  if (dictionary->Encoding_Dictionary && dictionary->Encoding_Dictionary->BaseEncoding) {
    const std::string base = dictionary->Encoding_Dictionary->BaseEncoding->text;
    if (!base.empty() && base != "StandardEncoding") {
      if (base == "MacRomanEncoding")
        m_baseEncoding = MacRoman;
      else if (base == "WinAnsiEncoding")
        m_baseEncoding = WinAnsi;
      else if (base == "MacExpertEncoding")
        m_baseEncoding = MacExpert;
      else
        MUZ_THROW(ERR_PDF_SYNTAX, std::wstring(base.begin(), base.end()));
      return;
    }
  }
  const std::string baseName = GetName();
  if (baseName.find("ZapfDingbats") != std::string::npos)
    m_baseEncoding = ZapfDingbats;
  else if (!IsFaceFromEmbedded() && !IsFlagSet(ADP::Dictionary_FontDescriptor::Symbolic))
    m_baseEncoding = Standard;
  else
    m_baseEncoding = BuiltIn;
}

bool SimpleFont::NamesNoEncoding(const std::string& name) { return SimpleFontDetail::IsIgnoredEncodingName(name); }

const GlyphList* SimpleFont::BaseList(bool pdfDoc) const {
  switch (m_baseEncoding) {
  case Standard: return &GlyphList::StandardList();
  case MacRoman: return &GlyphList::MacRomanList();
  case WinAnsi: return &GlyphList::WinAnsiList();
  case MacExpert: return &GlyphList::MacExpertList();
  case ZapfDingbats: return &GlyphList::ZapfDingbatsList();
  case PDFDoc: return pdfDoc ? &GlyphList::PDFDocList() : nullptr;
  default: return nullptr;
  }
}

std::string SimpleFont::GlyphNameOf(int code, const GlyphList* baseList) const {
  const ADP::Dictionary_FontPtr& dictionary = GetFontADP();
  if (dictionary->Encoding_Dictionary && dictionary->Encoding_Dictionary->Differences) {
    const auto& differences = dictionary->Encoding_Dictionary->Differences->differences;
    const auto found = differences.find(static_cast<uint8_t>(code));
    if (found != differences.end())
      return found->second;
  }
  std::string name;
  if (baseList && baseList->GetName(static_cast<uint16_t>(code), name))
    return name;
  if (code > 32 && m_baseEncoding == WinAnsi)
    return "bullet";
  return std::string();
}

bool SimpleFont::KeyWidthOf(int code, double& width) const {
  const ADP::Dictionary_FontPtr& dictionary = GetFontADP();
  const std::vector<double>& widths = dictionary->Widths;
  // FirstChar and LastChar are read as bytes.
  const uint32_t first = static_cast<uint32_t>(dictionary->FirstChar) & 0xFF;
  const uint32_t last = static_cast<uint32_t>(dictionary->LastChar) & 0xFF;
  const uint32_t c = static_cast<uint32_t>(code);
  if (!widths.empty() && first <= c && first <= last && last >= c && c - first < widths.size()) {
    width = widths[c - first];
    return true;
  }
  const auto& descriptor = GetDescriptor();
  if (descriptor && descriptor->MissingWidth) {
    width = descriptor->MissingWidth->GetDouble();
    return true;
  }
  // A font that lists its widths gives every code it leaves out the missing
  // width, 0 when the descriptor names none, not the glyph's own advance: a
  // space outside the list (FirstChar 33) takes no room beyond the word
  // spacing, as other readers place it.
  if (!widths.empty()) {
    width = 0;
    return true;
  }
  return false;
}

double SimpleFont::WidthOf(int code, FreeType::GID gid) const {
  double width = 0;
  if (KeyWidthOf(code, width))
    return width;
  const std::shared_ptr<FreeType::Face>& face = GetFaceMember();
  if (gid != 0 && face)
    return 1000 * face->GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE);
  return 0;
}

void SimpleFont::SetWidth(int code, FreeType::GID gid) { At(code).width = WidthOf(code, gid) / 1000; }

std::u16string SimpleFont::UnicodeOf(int code, const std::string& name, bool decimalCNames) const {
  if (const ToUnicodeCMap::Ptr& toUnicode = GetToUnicode()) {
    // The code is one byte, yet producers write the map's codes two bytes
    // wide too (<0041> for 41, in a <0000> <FFFF> codespace): the code's
    // value is what the map gives text for, at whatever width it is written.
    std::u16string text;
    for (size_t width = 1; width <= 4; ++width) {
      std::string key(width - 1, '\0');
      key += static_cast<char>(code);
      size_t length = width;
      try {
        toUnicode->CharCode2Unicode(key, length, text);
      } catch (const KOB::Errors& errors) {
        if (!errors.IsLastError(ERR_CANNOT_MAP_CHARACTER))
          throw;
        continue;
      }
      if (length == width && !text.empty() && text.find(u'\0') == std::u16string::npos)
        return text;
    }
  }
  if (name == ".notdef")
    return std::u16string();
  if (!name.empty()) {
    uint16_t value = 0;
    const bool dingbats = GetName().find("ZapfDingbats") != std::string::npos;
    if ((dingbats && GlyphList::ZapfDingbatsToUnicodeList().GetValue(name, value)) ||
        GlyphList::GlyphToUnicodeList().GetValue(name, value) || GlyphList::SymbolExtrasList().GetValue(name, value) ||
        GlyphList::ExtraGlyphToUnicodeList().GetValue(name, value))
      return std::u16string(1, static_cast<char16_t>(value));
    char32_t spelled = 0;
    if (GlyphList::UnicodeFromName(name, spelled)) {
      if (spelled < 0x10000)
        return std::u16string(1, static_cast<char16_t>(spelled));
      const char32_t v = spelled - 0x10000;
      return std::u16string{static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
    }
    if (decimalCNames && name.size() == 5 && name[0] == 'C') {
      // Unusual names never fail a font: only four digits make a value.
      bool digits = true;
      for (size_t i = 1; i < 5; ++i)
        digits = digits && name[i] >= '0' && name[i] <= '9';
      if (digits)
        return std::u16string(1, static_cast<char16_t>(std::stoi(name.substr(1))));
    }
  }
  return std::u16string(1, static_cast<char16_t>(code));
}

size_t SimpleFont::GetCharCodeSize(const std::string&) const {
  Touch();
  return 1;
}

size_t SimpleFont::GetU16Code(const std::string& codes, std::u16string& unicode) const {
  unicode.clear();
  if (codes.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  unicode = EntryAt(static_cast<unsigned char>(codes[0])).unicode;
  return 1;
}

size_t SimpleFont::GetCharCode(const std::u16string& text, std::string& code) const {
  code.clear();
  if (text.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  // The code that is the character itself wins when it shows it: a glyph
  // found for a control code must not make a blank a tab, which word
  // spacing never widens and text extraction does not read as a space.
  if (text[0] < m_codes.size() && EntryAt(text[0]).unicode == std::u16string(1, text[0]) &&
      EntryAt(text[0]).width != 0) {
    code.assign(1, static_cast<char>(text[0]));
    return 1;
  }
  for (size_t c = 0; c < m_codes.size(); ++c) {
    const std::u16string& unicode = EntryAt(c).unicode;
    if (unicode.empty() || unicode.size() > text.size() || text.compare(0, unicode.size(), unicode) != 0)
      continue;
    code.assign(1, static_cast<char>(c));
    if (GetWidth(code) == 0) {
      code.clear();
      MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
    }
    return unicode.size();
  }
  MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
}

double SimpleFont::GetWidth(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  return EntryAt(static_cast<unsigned char>(code[0])).width;
}

bool SimpleFont::IsHorizontal() const {
  Touch();
  return true;
}

FreeType::Face::Ptr SimpleFont::GetFace() const {
  Touch();
  return GetFaceMember();
}

FreeType::GID SimpleFont::GetGID(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  return EntryAt(static_cast<unsigned char>(code[0])).gid;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
