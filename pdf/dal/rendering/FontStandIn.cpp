#include "pdf/dal/rendering/FontStandIn.h"

#include "common/Errors.h"
#include "pdf/adp/Array_Font_Encoding_Differences.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_Encoding.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/io/ConstStringBuffer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <agg_conv_transform.h>

#include <cstdlib>
#include <cstring>
#include <typeinfo>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace FontStandInDetail {

// Windows code page 1252 above 0x7F where it differs from Latin-1.
const uint16_t kWinAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t WinAnsiToUnicode(uint32_t code) {
  if (code >= 0x80 && code < 0xA0)
    return kWinAnsiHigh[code - 0x80];
  return code;
}

// A few glyph names that text fonts use beyond single letters.
struct NamedGlyph {
  const char* name;
  uint16_t unicode;
};
const NamedGlyph kNames[] = {
    {"space", 0x20},       {"exclam", 0x21},      {"quotedbl", 0x22},     {"numbersign", 0x23}, {"dollar", 0x24},
    {"percent", 0x25},     {"ampersand", 0x26},   {"quotesingle", 0x27},  {"quoteright", 0x2019},
    {"parenleft", 0x28},   {"parenright", 0x29},  {"asterisk", 0x2A},     {"plus", 0x2B},       {"comma", 0x2C},
    {"hyphen", 0x2D},      {"period", 0x2E},      {"slash", 0x2F},        {"zero", 0x30},       {"one", 0x31},
    {"two", 0x32},         {"three", 0x33},       {"four", 0x34},         {"five", 0x35},       {"six", 0x36},
    {"seven", 0x37},       {"eight", 0x38},       {"nine", 0x39},         {"colon", 0x3A},      {"semicolon", 0x3B},
    {"less", 0x3C},        {"equal", 0x3D},       {"greater", 0x3E},      {"question", 0x3F},   {"at", 0x40},
    {"bracketleft", 0x5B}, {"backslash", 0x5C},   {"bracketright", 0x5D}, {"underscore", 0x5F}, {"quoteleft", 0x2018},
    {"braceleft", 0x7B},   {"bar", 0x7C},         {"braceright", 0x7D},   {"asciitilde", 0x7E}, {"bullet", 0x2022},
    {"endash", 0x2013},    {"emdash", 0x2014},    {"quotedblleft", 0x201C}, {"quotedblright", 0x201D},
    {"fi", 0xFB01},        {"fl", 0xFB02},        {"ff", 0xFB00},         {"ffi", 0xFB03},      {"ffl", 0xFB04},
    {"dotlessi", 0x131},   {"germandbls", 0xDF},  {"adieresis", 0xE4},    {"odieresis", 0xF6},  {"udieresis", 0xFC},
    {"Adieresis", 0xC4},   {"Odieresis", 0xD6},   {"Udieresis", 0xDC},    {"eacute", 0xE9},     {"egrave", 0xE8},
    {"degree", 0xB0},      {"copyright", 0xA9},   {"registered", 0xAE},   {"section", 0xA7},    {"periodcentered", 0xB7},
    {"minus", 0x2212},     {"multiply", 0xD7},    {"divide", 0xF7},       {"ellipsis", 0x2026}};

uint32_t UnicodeOfName(const std::string& name) {
  if (name.size() == 1)
    return static_cast<uint8_t>(name[0]);
  if (name.size() == 7 && name.compare(0, 3, "uni") == 0)
    return static_cast<uint32_t>(std::strtoul(name.c_str() + 3, nullptr, 16));
  for (const NamedGlyph& g : kNames)
    if (name == g.name)
      return g.unicode;
  return 0;
}

// The URW font that stands in for a font the document does not embed.
std::string SubstitutePath(const std::string& baseFont, uint32_t flags) {
  std::string name = baseFont;
  const size_t plus = name.find('+');
  if (plus == 6)
    name = name.substr(7);
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  const bool bold = has("Bold") || has("bold") || has("Black") || has("Heavy") || has("Semibold");
  const bool italic = has("Italic") || has("Oblique") || has("italic") || (flags & 64u);
  const char* folder = "/usr/share/fonts/opentype/urw-base35/";
  std::string file;
  if (has("Symbol"))
    file = "StandardSymbolsPS";
  else if (has("Dingbats"))
    file = "D050000L";
  else if (has("Courier") || has("Mono") || (flags & 1u))
    file = std::string("NimbusMonoPS-") + (bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular"));
  else if (has("Times") || has("Roman") || has("Serif") || has("Georgia") || has("Garamond") ||
           ((flags & 2u) && !has("Arial") && !has("Helvetica") && !has("Sans")))
    file = std::string("NimbusRoman-") + (bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular"));
  else
    file = std::string("NimbusSans-") + (bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular"));
  return folder + file + ".otf";
}

struct OutlineSink {
  agg::path_storage* path;
  double scale;
  bool open = false;
};

int MoveTo(const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  if (s->open)
    s->path->close_polygon();
  s->path->move_to(to->x * s->scale, to->y * s->scale);
  s->open = true;
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  s->path->line_to(to->x * s->scale, to->y * s->scale);
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  s->path->curve3(control->x * s->scale, control->y * s->scale, to->x * s->scale, to->y * s->scale);
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  OutlineSink* s = static_cast<OutlineSink*>(user);
  s->path->curve4(c1->x * s->scale, c1->y * s->scale, c2->x * s->scale, c2->y * s->scale, to->x * s->scale,
                  to->y * s->scale);
  return 0;
}

} // namespace FontStandInDetail

FontStandIn::FontStandIn(ADP::Document& document, const ADP::Dictionary_FontPtr& pointer,
                         const FreeType::Library::Ptr& library)
    : m_document(document), m_font(pointer), m_library(library) {
  try {
    const ADP::Dictionary_Font& font = *pointer;
    m_type3 = font.SubtypeValue == ADP::Dictionary_Font::Type3;
    m_composite = font.SubtypeValue == ADP::Dictionary_Font::Type0;
    if (m_type3) {
      const double* m = font.FontMatrix;
      m_fontMatrix = agg::trans_affine(m[0], m[1], m[2], m[3], m[4], m[5]);
      m_resources = font.Resources;
    } else {
      m_fontMatrix = agg::trans_affine(0.001, 0, 0, 0.001, 0, 0);
    }
    if (m_composite) {
      m_defaultWidth = 1.0;
      if (!font.DescendantFonts.empty() && font.DescendantFonts[0]) {
        const ADP::Dictionary_CID_Font& cid = *font.DescendantFonts[0];
        m_defaultWidth = cid.DW / 1000.0;
        for (const auto& range : cid.W)
          for (uint64_t c = range.First; c <= range.Last && c - range.First < 65536; ++c)
            m_widths[static_cast<uint32_t>(c)] = range.Width / 1000.0;
        m_haveWidths = true;
        if (cid.CIDToGIDMap_Stream) {
          const std::string& map = cid.CIDToGIDMap_Stream->GetData();
          m_cidToGid.resize(map.size() / 2);
          for (size_t i = 0; i < m_cidToGid.size(); ++i)
            m_cidToGid[i] = static_cast<uint16_t>((static_cast<uint8_t>(map[2 * i]) << 8) |
                                                  static_cast<uint8_t>(map[2 * i + 1]));
          m_identityCidToGid = false;
        }
      }
    } else if (!m_type3 || true) {
      for (size_t i = 0; i < font.Widths.size() && i < 256; ++i)
        m_widths[static_cast<uint32_t>(font.FirstChar + i)] = font.Widths[i] * (m_type3 ? 1.0 : 0.001);
      m_haveWidths = !font.Widths.empty();
      if (font.FontDescriptor && font.FontDescriptor->MissingWidth)
        m_defaultWidth = font.FontDescriptor->MissingWidth->GetDouble() * (m_type3 ? 1.0 : 0.001);
      // Glyph names by code: the Differences of the encoding dictionary.
      m_glyphNames.assign(256, std::string());
      if (font.Encoding_Dictionary && font.Encoding_Dictionary->Differences)
        for (const auto& entry : font.Encoding_Dictionary->Differences->differences)
          m_glyphNames[entry.first] = entry.second;
    }
    if (font.FontDescriptor)
      m_symbolic = (font.FontDescriptor->FlagsValue & 4u) != 0;
    m_hasBaseEncoding = !font.Encoding_Name.empty() ||
                        (font.Encoding_Dictionary && font.Encoding_Dictionary->BaseEncoding);
    if (!m_type3)
      LoadProgram(font);
  } catch (const KOB::Errors&) {
    m_face.reset();
  } catch (const std::bad_cast&) {
    m_face.reset();
  }
}

FontStandIn::~FontStandIn() {}

void FontStandIn::LoadProgram(const ADP::Dictionary_Font& font) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_FontDescriptor> descriptor = font.FontDescriptor;
  std::string baseFont = font.BaseFont;
  if (m_composite && !font.DescendantFonts.empty() && font.DescendantFonts[0]) {
    descriptor = font.DescendantFonts[0]->FontDescriptor;
    baseFont = font.DescendantFonts[0]->BaseFont;
  }
  uint32_t flags = 0;
  if (descriptor) {
    flags = descriptor->FlagsValue;
    const ADP::Memory::SwapablePtr<ADP::Stream_FontFile>* files[] = {&descriptor->FontFile, &descriptor->FontFile2,
                                                                    &descriptor->FontFile3};
    for (const auto* file : files) {
      if (!*file)
        continue;
      try {
        m_program = std::make_shared<std::string>((*file)->GetData());
        if (m_program->empty())
          continue;
        m_face = std::make_shared<FreeType::Face>(m_library, m_program->data(), m_program->size());
        m_embedded = true;
        return;
      } catch (const KOB::Errors&) {
        m_face.reset();
      }
    }
  }
  try {
    const std::string path = FontStandInDetail::SubstitutePath(baseFont, flags);
    m_face = std::make_shared<FreeType::Face>(m_library, std::wstring(path.begin(), path.end()));
  } catch (const KOB::Errors&) {
    m_face.reset();
  }
}

size_t FontStandIn::CodeLength(const std::string& bytes, size_t offset) const {
  if (m_composite && offset + 1 < bytes.size())
    return 2;
  return 1;
}

uint32_t FontStandIn::CodeValue(const std::string& code) const {
  uint32_t v = 0;
  for (char c : code)
    v = (v << 8) | static_cast<uint8_t>(c);
  return v;
}

double FontStandIn::Width(const std::string& code) const {
  const uint32_t value = CodeValue(code);
  auto it = m_widths.find(value);
  double width;
  if (it != m_widths.end()) {
    width = it->second;
  } else if (m_composite || m_haveWidths || m_type3 || !m_face) {
    width = m_defaultWidth;
  } else {
    // No widths: the font program's own advance (the standard fonts).
    const uint32_t gid = const_cast<FontStandIn*>(this)->GlyphIndex(code);
    width = gid ? m_face->GetGlyphHorAdvance(gid, FT_LOAD_NO_SCALE) : m_defaultWidth;
  }
  if (m_type3) {
    double x = width, y = 0;
    m_fontMatrix.transform_2x2(&x, &y);
    return x;
  }
  return width;
}

uint32_t FontStandIn::GlyphIndex(const std::string& code) {
  if (!m_face)
    return 0;
  FT_Face face = m_face->GetFTFace();
  const uint32_t value = CodeValue(code);
  if (m_composite) {
    if (!m_identityCidToGid)
      return value < m_cidToGid.size() ? m_cidToGid[value] : 0;
    return value;
  }
  const std::string& name = value < m_glyphNames.size() ? m_glyphNames[value] : std::string();
  if (!name.empty() && FT_HAS_GLYPH_NAMES(face)) {
    const FT_UInt index = FT_Get_Name_Index(face, const_cast<char*>(name.c_str()));
    if (index)
      return index;
  }
  auto tryCharmap = [&](FT_Encoding encoding, uint32_t code) -> FT_UInt {
    if (FT_Select_Charmap(face, encoding) != 0)
      return 0;
    return FT_Get_Char_Index(face, code);
  };
  const uint32_t unicode =
      name.empty() ? FontStandInDetail::WinAnsiToUnicode(value) : FontStandInDetail::UnicodeOfName(name);
  if (m_embedded && name.empty()) {
    FT_UInt index = 0;
    if (FT_IS_SFNT(face)) {
      // TrueType: the symbolic (3,0) table, then the Macintosh one, by code.
      for (int i = 0; i < face->num_charmaps && !index; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 0) {
          FT_Set_Charmap(face, map);
          index = FT_Get_Char_Index(face, value);
          if (!index)
            index = FT_Get_Char_Index(face, 0xF000 + value);
        }
      }
      if (!index && (m_symbolic || !m_hasBaseEncoding)) {
        for (int i = 0; i < face->num_charmaps && !index; ++i) {
          FT_CharMap map = face->charmaps[i];
          if (map->platform_id == 1 && map->encoding_id == 0) {
            FT_Set_Charmap(face, map);
            index = FT_Get_Char_Index(face, value);
          }
        }
      }
    } else if (!m_hasBaseEncoding) {
      // Type 1 and CFF programs: their own built-in encoding.
      index = tryCharmap(FT_ENCODING_ADOBE_CUSTOM, value);
      if (!index)
        index = tryCharmap(FT_ENCODING_ADOBE_STANDARD, value);
      if (!index)
        index = tryCharmap(FT_ENCODING_ADOBE_EXPERT, value);
    }
    if (index)
      return index;
  }
  if (unicode) {
    const FT_UInt index = tryCharmap(FT_ENCODING_UNICODE, unicode);
    if (index)
      return index;
  }
  // Substitutes for symbol fonts and anything else: the program's first table.
  if (face->num_charmaps > 0) {
    FT_UInt index = tryCharmap(FT_ENCODING_ADOBE_CUSTOM, value);
    if (!index)
      index = tryCharmap(FT_ENCODING_ADOBE_STANDARD, value);
    if (index)
      return index;
    FT_Set_Charmap(face, face->charmaps[0]);
    return FT_Get_Char_Index(face, value);
  }
  return 0;
}

bool FontStandIn::AppendOutline(const std::string& code, agg::path_storage& out, const agg::trans_affine& matrix) {
  if (!m_face)
    return false;
  const uint32_t gid = GlyphIndex(code);
  auto it = m_outlines.find(gid);
  if (it == m_outlines.end()) {
    Outline outline;
    FT_Face face = m_face->GetFTFace();
    if (m_outlines.size() < 65536 &&
        FT_Load_Glyph(face, gid, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->units_per_EM > 0) {
      FT_Outline_Funcs funcs;
      funcs.move_to = FontStandInDetail::MoveTo;
      funcs.line_to = FontStandInDetail::LineTo;
      funcs.conic_to = FontStandInDetail::ConicTo;
      funcs.cubic_to = FontStandInDetail::CubicTo;
      funcs.shift = 0;
      funcs.delta = 0;
      FontStandInDetail::OutlineSink sink{&outline.path, 1.0 / face->units_per_EM};
      if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink) == 0) {
        if (sink.open)
          outline.path.close_polygon();
        outline.present = true;
      }
    }
    it = m_outlines.emplace(gid, std::move(outline)).first;
  }
  if (!it->second.present)
    return false;
  agg::trans_affine transform = matrix;
  agg::conv_transform<agg::path_storage> transformed(it->second.path, transform);
  out.concat_path(transformed);
  return true;
}

std::shared_ptr<const ADP::Content::Operators> FontStandIn::GetCharProc(const std::string& code) {
  if (!m_type3 || code.empty())
    return nullptr;
  auto cached = m_charProcs.find(code);
  if (cached != m_charProcs.end())
    return cached->second;
  std::shared_ptr<ADP::Content::Operators> operators;
  try {
    const ADP::Dictionary_Font& font = *m_font;
    const uint8_t value = static_cast<uint8_t>(code[0]);
    std::string name = value < m_glyphNames.size() ? m_glyphNames[value] : std::string();
    auto it = font.CharProcs.find(name);
    if (!name.empty() && it != font.CharProcs.end() && it->second) {
      operators = std::make_shared<ADP::Content::Operators>();
      const std::string& data = it->second->GetData();
      auto stream = std::make_shared<IO::ConstStringBuffer>(data);
      ADP::Content::ReadOperators(stream, m_document.GetFormat().Version, false, *operators);
    }
  } catch (const KOB::Errors&) {
    operators.reset();
  }
  if (m_charProcs.size() < 4096)
    m_charProcs[code] = operators;
  return operators;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
