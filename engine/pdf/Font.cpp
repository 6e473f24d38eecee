#include "engine/pdf/Font.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/fonts/FontChoice.h"
#include "engine/options/Options.h"
#include "engine/pdf/FontCodeFacts.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/helpers/GlyphList.h"

#include <array>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace FontDetail {

// The Unicode character of each code of the Symbol font's encoding from
// 0x20 to 0xFF (0 where the encoding has none, or only a private-use one).
const std::array<char16_t, 0xE0>& SymbolCharacters() {
  static const std::array<char16_t, 0xE0> table = [] {
    using MUZ::DAL::Helpers::GlyphList;
    std::array<char16_t, 0xE0> t{};
    for (size_t k = 0; k < t.size(); ++k) {
      std::string glyph;
      uint16_t u = 0;
      if (GlyphList::SymbolList().GetName(static_cast<uint16_t>(k + 0x20), glyph) &&
          GlyphList::GlyphToUnicodeList().GetValue(glyph, u) && u >= 0x20 && !(u >= 0xE000 && u <= 0xF8FF))
        t[k] = static_cast<char16_t>(u);
    }
    return t;
  }();
  return table;
}

char16_t SymbolCharacter(char16_t u) {
  if (u < 0xF020 || u > 0xF0FF)
    return u;
  const char16_t mapped = SymbolCharacters()[u - 0xF020];
  return mapped ? mapped : u;
}

bool IsSymbolNamed(const std::wstring& name) {
  return name.find(L"+Symbol") != std::wstring::npos || name.compare(0, 6, L"Symbol") == 0;
}

} // namespace FontDetail

Font::Font(MUZ::DAL::Core::Ptr core, MUZ::ADP::Dictionary_FontPtr font, MUZ::DAL::Helpers::BasicFont::ConstPtr program,
           const Options& options)
    : m_core(std::move(core)), m_font(std::move(font)), m_program(std::move(program)) {
  if (!m_font || !m_program)
    WRT_THROW(wrongParam);
  using MUZ::DAL::Helpers::BasicFont;
  m_type = m_program->GetSubtype();
  isOutlineFont = m_type != MUZ::ADP::Dictionary_Font::Type3;
  name = KOB::StrToWStr(m_program->GetName(), L'?');
  if (name.empty())
    name = L"Times New Roman";
  // Read from the descriptor's own bits: the font layer's answers also go
  // by the font's name, which sets no flag here.
  try {
    MUZ::ADP::Memory::AutoLockPtr pin(m_font);
    const bool composite = m_type == MUZ::ADP::Dictionary_Font::Type0;
    auto descriptor = m_font->FontDescriptor;
    if (composite)
      descriptor = !m_font->DescendantFonts.empty() && m_font->DescendantFonts[0]
                       ? m_font->DescendantFonts[0]->FontDescriptor
                       : decltype(descriptor)();
    if (descriptor) {
      MUZ::ADP::Memory::AutoLockPtr descriptorPin(descriptor);
      const uint32_t flags = descriptor->FlagsValue;
      fixedPitch = (flags & MUZ::ADP::Dictionary_FontDescriptor::FixedPitch) != 0;
      serif = (flags & MUZ::ADP::Dictionary_FontDescriptor::Serif) != 0;
      script = (flags & MUZ::ADP::Dictionary_FontDescriptor::Script) != 0;
      italic = (flags & MUZ::ADP::Dictionary_FontDescriptor::Italic) != 0;
      symbolic = (flags & MUZ::ADP::Dictionary_FontDescriptor::Nonsymbolic) == 0;
    }
  } catch (const KOB::Errors&) {
    // A descriptor that cannot be read describes nothing.
  }
  if (name.find(L"ZapfDingbats") != std::wstring::npos)
    symbolic = true;
  m_keepOrigNames = options.GetKeepOrigFontNames();
  // A Symbol font's text may come as the private-use codes of its symbol
  // charmap (U+F020 to U+F0FF, as its ToUnicode map or its charmap gives
  // them): no other font draws those, so they become the characters the
  // Symbol encoding names ("+" for U+F02B).
  m_symbolNamed = FontDetail::IsSymbolNamed(name);
}

Font::~Font() {}

FontCodeFacts* Font::GetCodeFacts() const {
  if (!HasOneByteCodes())
    return nullptr;
  if (!m_codeFacts)
    m_codeFacts = std::make_unique<FontCodeFacts>(*this);
  return m_codeFacts.get();
}

WRT::Font::Substitute Font::ChooseSubstitute() const {
  Substitute chosen;
  std::wstring family, face, file;
  if (FontEnum_GetBestMatchByName(name, m_keepOrigNames, family, face, file)) {
    chosen.matchText1[0] = family;
    chosen.matchText2[0] = face;
    chosen.matchText3[0] = file;
  } else {
    FontEnum_GetBestMatch(this, false, chosen.matchText1[0], chosen.matchText2[0], chosen.matchText3[0]);
  }
  // Characters past what the document font's substitute covers are written
  // with the Unicode font when the machine has one, else with the choice by
  // the descriptor's flags (a tracker takes face and file from the first
  // choice).
  FontEnum_GetBestMatch(this, true, chosen.matchText1[1], chosen.matchText2[1], chosen.matchText3[1]);
  const bool boldFamily = chosen.matchText1[0].find(L"Bold") != std::wstring::npos;
  chosen.bold =
      ((name.find(L"Bold") != std::wstring::npos || name.find(L"Semibold") != std::wstring::npos) && !boldFamily) ||
      (name.find(L"Black") != std::wstring::npos && chosen.matchText1[0].find(L"Black") == std::wstring::npos);
  return chosen;
}

size_t Font::GetCharCodeSize(const std::string& codes) const {
  if (codes.empty())
    WRT_THROW(wrongParam);
  try {
    return m_program->GetCharCodeSize(codes);
  } catch (const KOB::Errors&) {
    return 0;
  }
}

double Font::GetCharWidth_(const std::string& codes) const {
  if (codes.empty())
    WRT_THROW(wrongParam);
  try {
    const double w = m_program->GetWidth(codes);
    return std::isfinite(w) ? w : 1.0;
  } catch (const KOB::Errors&) {
    return 1.0;
  }
}

std::u16string Font::GetUnicodeValue(const std::string& codes) const {
  if (codes.empty())
    WRT_THROW(wrongParam);
  std::u16string text;
  try {
    m_program->GetU16Code(codes, text);
  } catch (const KOB::Errors&) {
    text.clear();
  }
  if (m_symbolNamed)
    for (char16_t& u : text)
      u = FontDetail::SymbolCharacter(u);
  // Two Type 1 fonts seen in the wild map a glyph to the wrong text whatever
  // their ToUnicode says: a hyphen and a division sign, known by name.
  if (m_type == MUZ::ADP::Dictionary_Font::Type1 || m_type == MUZ::ADP::Dictionary_Font::MMType1) {
    const bool calibri = name == L"DENBOP+Calibri";
    const bool mathPi = !calibri && name.find(L"MathematicalPi-One") != std::wstring::npos;
    if (calibri || mathPi) {
      std::string glyph;
      try {
        glyph = m_program->GetCharName(codes);
      } catch (const KOB::Errors&) {
        glyph.clear();
      }
      if (calibri && glyph == "g882")
        text = u"-";
      else if (mathPi && glyph == "H11004")
        text = u"\u00F7";
    }
  }
  return text;
}

MUZ::RectAltTS Font::GetFontBBox() const { return ReadBox(Options::fontAny); }

MUZ::RectAltTS Font::GetBoundingBox(const Options& options) const {
  const int mode = options.GetGlyphMetricsSource4TokenInfo();
  if (mode != Options::fontAccurateOnly && mode != Options::fontAny)
    WRT_THROW(wrongParam, mode);
  return ReadBox(mode);
}

MUZ::RectAltTS Font::ReadBox(int mode) const {
  if (m_boxMode != mode) {
    m_boxMode = mode;
    try {
      MUZ::RectAltTS box;
      if (!m_program->GetBoundingBox(box) && mode == Options::fontAccurateOnly)
        box = MUZ::RectAltTS();
      m_box = box;
    } catch (const KOB::Errors&) {
      m_box = MUZ::RectAltTS();
    }
    if (!std::isfinite(m_box.x1) || !std::isfinite(m_box.x2) || !std::isfinite(m_box.y1) || !std::isfinite(m_box.y2))
      m_box = MUZ::RectAltTS();
  }
  return m_box;
}

bool Font::IsHorizontal() const {
  try {
    return m_program->IsHorizontal();
  } catch (const KOB::Errors&) {
    return true;
  }
}

std::shared_ptr<Font> Font::FindOrLoad(std::vector<std::shared_ptr<Font>>& fonts, LoadedIndex& index,
                                       const MUZ::DAL::Core::Ptr& core, const MUZ::ADP::Dictionary_FontPtr& dict,
                                       const Options& options) {
  if (!dict)
    return nullptr;
  const void* key = dict.GetRef();
  const auto known = index.find(key);
  if (known != index.end() && known->second < fonts.size() && fonts[known->second]->GetDictionary().GetRef() == key)
    return fonts[known->second];
  try {
    auto font = std::make_shared<Font>(core, dict, core->GetFonts().CacheFont(dict), options);
    fonts.push_back(font);
    index[key] = fonts.size() - 1;
    return font;
  } catch (const KOB::Errors&) {
    return nullptr;
  }
}

std::shared_ptr<Font> Font::FindOrLoad(std::vector<std::shared_ptr<Font>>& fonts, LoadedIndex& index,
                                       const MUZ::DAL::Core::Ptr& core,
                                       const MUZ::ADP::Dictionary_ResourcePtr& resources, const std::string& name,
                                       const Options& options) {
  if (name.empty() || !resources)
    return nullptr;
  // Held in memory while its font entries are read.
  const MUZ::ADP::Memory::AutoLockPtr pin(resources);
  const auto found = resources->Font.items.find(name);
  if (found == resources->Font.items.end() || !found->second)
    return nullptr;
  return FindOrLoad(fonts, index, core, found->second, options);
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
