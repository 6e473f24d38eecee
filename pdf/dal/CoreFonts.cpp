// Core's font operations: the standard fonts kept once per document in the
// catalog's /KembrStdFonts, and the system fonts built from installed font
// files and registered in the catalog's /KembrSysFonts.
#include "pdf/dal/Core.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array_KembrSysFonts.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/freetype/Face.h"
#include "pdf/freetype/Library.h"
#include "pdf/io/File.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H

#include <cctype>
#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace CoreFontsDetail {

ADP::Dictionary_FontPtr BuildStandardFont(Core& core, const StandardFontInfo& info, bool transient) {
  ADP::Dictionary_FontPtr font;
  font.New();
  font->SubtypeValue = ADP::Dictionary_Font::Type1;
  font->BaseFont = info.postScriptName;
  font->Encoding_Name = info.encoding;
  if (!transient)
    core.GetDocument().AddNewObject(font);
  return font;
}

// Unicode of the WinAnsi codes 128 to 159 (0 where the encoding leaves the
// code undefined); the other codes are Latin-1 and mean themselves.
const uint16_t WinAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t WinAnsiToUnicode(uint32_t code) {
  if (code >= 128 && code < 160)
    return WinAnsiHigh[code - 128];
  return code;
}

// round(v * 1000 / unitsPerEm), halves away from zero, cut to 32 bits.
int32_t Scale(FT_Pos value, FT_UShort unitsPerEm) {
  // The value is cut to its low 32 bits and read back as signed, whatever the width of FT_Pos.
  // With 2048 units per em, 1434 gives 700.195 and so 700, and -50 gives -24.4 and so -24.
  // unitsPerEm is the divisor and must not be 0; AddSysFontResADP checks that before its first
  // call.
  const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu));
  const double scaled = std::round(static_cast<double>(v) * 1000.0 / unitsPerEm);
  // The product can reach about 2.1e12, which fits 64 bits but not 32. Going through int64_t keeps
  // the conversion from double defined before the cut.
  return static_cast<int32_t>(static_cast<int64_t>(scaled));
}

ADP::Memory::SwapablePtr<ADP::Number> MakeNumber(int32_t value) {
  ADP::Memory::SwapablePtr<ADP::Number> number;
  number.Reset(new ADP::Number(value));
  return number;
}

// The glyph of code through the face's selected map, loaded unscaled; the
// glyph index, 0 when none answers. A load failure is "MUZ::ERR_UNKNOWN".
FT_UInt LoadUnscaled(FT_Face face, uint32_t code) {
  // The glyph goes into the face's single glyph slot, so a caller must read its metrics before
  // loading the next one. FT_LOAD_NO_SCALE leaves them in font units, which is what Scale expects.
  const FT_UInt glyph = FT_Get_Char_Index(face, code);
  // Nothing is loaded in this case and the slot still holds the previous glyph, so callers test
  // for 0 before they read metrics.
  if (glyph == 0)
    return 0;
  const FT_Error error = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE);
  if (error)
    MUZ_THROW(ERR_UNKNOWN, static_cast<int>(error));
  return glyph;
}

enum class Program { TrueType, OpenTypeCFF, BareCFF, Type1, Other };

// The real format of the font program, whatever the file is called.
Program GetProgram(FT_Face face) {
  // FreeType may answer null, and a std::string must not be built from null; an empty name ends up
  // as Other.
  const char* format = FT_Get_Font_Format(face);
  const std::string name = format ? format : "";
  if (name == "TrueType")
    return Program::TrueType;
  // FreeType reports "CFF" both for a bare CFF program and for one wrapped in an OpenType file.
  // The sfnt test separates them, because the embedded stream needs a different Subtype for each.
  if (name == "CFF")
    return FT_IS_SFNT(face) ? Program::OpenTypeCFF : Program::BareCFF;
  if (name == "Type 1")
    return Program::Type1;
  return Program::Other;
}

// The three lengths add up to data.size() and become Length1, Length2 and Length3 of the embedded
// stream.
struct Type1Parts {
  std::string data;
  int64_t length1 = 0, length2 = 0, length3 = 0;
};

// A Type 1 program as embedded: clear text, binary encrypted part, trailer.
// PFB segments are unwrapped; PFA hex after eexec is turned into binary (the
// trailer starts at the 512 zeros before cleartomark).
bool SplitType1(const std::string& file, Type1Parts& parts) {
  // A PFB segment starts with six bytes: 0x80, a type (1 text, 2 binary, 3 end of file) and a
  // four-byte length.
  if (file.size() >= 6 && static_cast<unsigned char>(file[0]) == 0x80) {
    std::string segments[3];
    size_t pos = 0;
    int part = 0;
    // Only two bytes are asked for here because the end segment has no length field. A file that
    // simply stops after its last segment is accepted too.
    while (pos + 2 <= file.size() && static_cast<unsigned char>(file[pos]) == 0x80) {
      const unsigned type = static_cast<unsigned char>(file[pos + 1]);
      if (type == 3)
        break;
      if (pos + 6 > file.size())
        return false;
      // The length is little-endian: bytes 00 10 00 00 mean 4096. Each byte is widened before its
      // shift, so the top one cannot run into the sign bit of an int.
      const uint64_t length = uint64_t(static_cast<unsigned char>(file[pos + 2])) |
                              uint64_t(static_cast<unsigned char>(file[pos + 3])) << 8 |
                              uint64_t(static_cast<unsigned char>(file[pos + 4])) << 16 |
                              uint64_t(static_cast<unsigned char>(file[pos + 5])) << 24;
      pos += 6;
      // pos is at most file.size() after the check above, so the subtraction cannot wrap, whereas
      // adding a length read from the file to pos would need a check of its own.
      if (length > file.size() - pos || (type != 1 && type != 2))
        return false;
      // The part moves on only when the kind of segment changes: types 1, 1, 2, 2, 1 fill parts 0,
      // 0, 1, 1, 2. A file that starts with a binary segment leaves part 0 empty and is refused
      // below.
      if (type == 2 && part == 0)
        part = 1;
      else if (type == 1 && part == 1)
        part = 2;
      segments[part].append(file, pos, static_cast<size_t>(length));
      pos += static_cast<size_t>(length);
    }
    // Clear text and encrypted part are both required; the trailer may be empty, and length3 is
    // then 0.
    if (segments[0].empty() || segments[1].empty())
      return false;
    parts.data = segments[0] + segments[1] + segments[2];
    parts.length1 = static_cast<int64_t>(segments[0].size());
    parts.length2 = static_cast<int64_t>(segments[1].size());
    parts.length3 = static_cast<int64_t>(segments[2].size());
    return true;
  }
  // Without a PFB header the parts are found by their keywords: the first eexec ends the clear
  // text and the last cleartomark closes the trailer.
  const size_t eexec = file.find("eexec");
  const size_t mark = file.rfind("cleartomark");
  if (eexec == std::string::npos || mark == std::string::npos || mark < eexec)
    return false;
  // One end of line closes the clear text.
  size_t clearEnd = eexec + 5;
  // CR, LF and CR LF each count as one end of line. It stays with the clear text, so length1
  // includes it and the encrypted part starts right after it.
  if (clearEnd < file.size() && file[clearEnd] == '\r')
    ++clearEnd;
  if (clearEnd < file.size() && file[clearEnd] == '\n')
    ++clearEnd;
  size_t trailer = mark;
  int zeros = 0;
  // This walks backwards from cleartomark and counts zeros across line breaks and blanks. Stopping
  // at exactly 512 matters: a zero just before them may be the last hex digit of the encrypted
  // part. The loop leaves trailer on the first of the 512.
  while (trailer > clearEnd && zeros < 512) {
    const char c = file[trailer - 1];
    if (c == '0')
      ++zeros;
    else if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
      break;
    --trailer;
  }
  if (zeros < 512)
    return false;
  // The encrypted part is hex in a classic PFA, binary in some files that
  // keep the PFA layout without PFB segments: taken as it is then.
  bool hex = trailer - clearEnd >= 4;
  // Four hex digits at the start of the encrypted part decide for hex; one other character among
  // them, or fewer than four bytes, decides for binary.
  for (size_t i = clearEnd; hex && i < clearEnd + 4; ++i)
    hex = std::isxdigit(static_cast<unsigned char>(file[i])) != 0;
  std::string binary;
  if (!hex)
    binary = file.substr(clearEnd, trailer - clearEnd);
  // high keeps the first digit of a pair, or -1 when none is waiting, so a pair may be split by a
  // line break. "4F" becomes 4 * 16 + 15 = 79.
  int high = -1;
  for (size_t i = clearEnd; hex && i < trailer; ++i) {
    const char c = file[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
      continue;
    else
      return false;
    if (high < 0) {
      high = digit;
    } else {
      binary.push_back(static_cast<char>(high * 16 + digit));
      high = -1;
    }
  }
  if (binary.empty())
    return false;
  // Only the middle part can change its size, so length2 comes from binary while length1 and
  // length3 are still measured on the file.
  parts.data = file.substr(0, clearEnd) + binary + file.substr(trailer);
  parts.length1 = static_cast<int64_t>(clearEnd);
  parts.length2 = static_cast<int64_t>(binary.size());
  parts.length3 = static_cast<int64_t>(file.size() - trailer);
  return true;
}

ADP::Memory::SwapablePtr<ADP::Integer> MakeInteger(int64_t value) {
  ADP::Memory::SwapablePtr<ADP::Integer> integer;
  integer.Reset(new ADP::Integer(value));
  return integer;
}

ADP::Memory::SwapablePtr<ADP::Name> MakeName(const std::string& text) {
  ADP::Memory::SwapablePtr<ADP::Name> name;
  name.Reset(new ADP::Name(text));
  return name;
}

} // namespace CoreFontsDetail

// An empty postScriptName is how the lookup answers for a font it does not know. A transient font
// is returned without being added to the document.
ADP::Dictionary_FontPtr Core::CreateStdFontADP(StandardFont font, bool transient) {
  const StandardFontInfo info = GetStandardFontInfo(font);
  if (info.postScriptName.empty())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int64_t>(font));
  return CoreFontsDetail::BuildStandardFont(*this, info, transient);
}

// An unknown short name is reported as an error in the PDF's structure and carries that name,
// while the overload above reports a wrong parameter.
ADP::Dictionary_FontPtr Core::CreateStdFontADP(const std::string& shortName, bool transient) {
  const StandardFontInfo info = GetStandardFontInfoByShortName(shortName);
  if (info.postScriptName.empty()) {
    std::wstring wide;
    KOB::StrToWStr(shortName, wide, L'?');
    MUZ_THROW(ERR_PDF_STRUCTURE, wide);
  }
  return CoreFontsDetail::BuildStandardFont(*this, info, transient);
}

// Returns the font already kept for this number, or creates and stores it, so repeated calls share
// one font object per document.
ADP::Dictionary_FontPtr Core::AddStdFontResADP(StandardFont font) {
  if (!m_catalog->KembrStdFonts) {
    m_catalog.MarkModified();
    m_catalog->KembrStdFonts.New();
  }
  // The number is also the slot index, so the range is checked before the cast to size_t, where a
  // negative value would turn into a huge index.
  if (font < 0 || font >= static_cast<int32_t>(ADP::Dictionary_KembrStdFonts::FontCount))
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Dictionary_KembrStdFontsPtr& fonts = m_catalog->KembrStdFonts;
  if (fonts->GetFont(static_cast<size_t>(font)))
    return fonts->GetFont(static_cast<size_t>(font));
  // Not transient: the font is shared through the catalog and so has to be an object of the
  // document.
  ADP::Dictionary_FontPtr created = CreateStdFontADP(font, false);
  // The new entry is a change like any other: it is saved and undone with
  // the step (the container held directly is saved with the catalog).
  if (fonts.IsIndirect())
    fonts.MarkModified();
  else
    m_catalog.MarkModified();
  m_catalog->KembrStdFonts->GetFont(static_cast<size_t>(font)) = created;
  return created;
}

// Reads and measures the font file, builds the font dictionary and its descriptor, and registers
// both at the end. No existing entry is looked up, so each successful call adds another font, even
// for the same name and path. Without embed the file is still read, because the widths and
// descriptor values come from it.
ADP::Dictionary_FontPtr Core::AddSysFontResADP(const std::string& name, const std::wstring& path, bool embed) {
  if (path.empty())
    MUZ_THROW(ERR_WRONG_PARAM);

  // Declared before the face, so the bytes outlive it; the same bytes are embedded further down.
  std::string file;
  {
    IO::File input(path, false, true);
    const int64_t size = input.GetSize();
    // The size is checked before the read, which bounds the memory taken and keeps the cast to
    // size_t exact.
    if (size <= 0 || size > FreeType::Face::kMaxFontFileSize)
      MUZ_THROW(ERR_RESOURCE_DAMAGED, path, static_cast<long long>(size));
    input.GetChars(0, static_cast<size_t>(size), file);
  }
  auto library = std::make_shared<FreeType::Library>();
  FreeType::Face face(library, file.data(), file.size());
  FT_Face ft = face.GetFTFace();
  const std::string postScriptName = face.GetPostScriptName();
  if (postScriptName.empty())
    MUZ_THROW(ERR_RESOURCE_DAMAGED);
  // Bitmap-only faces have no em size. It is the divisor in every Scale call below, so 0 is
  // refused here.
  const FT_UShort upem = ft->units_per_EM;
  if (upem == 0)
    MUZ_THROW(ERR_RESOURCE_DAMAGED);
  const CoreFontsDetail::Program program = CoreFontsDetail::GetProgram(ft);

  ADP::Dictionary_FontPtr font;
  font.New();
  font->SubtypeValue =
      program == CoreFontsDetail::Program::TrueType ? ADP::Dictionary_Font::TrueType : ADP::Dictionary_Font::Type1;
  // The widths and mapCode below follow this encoding, so it cannot be changed without them.
  font->Encoding_Name = "WinAnsiEncoding";
  font->BaseFont = postScriptName;

  ADP::Memory::SwapablePtr<ADP::Dictionary_FontDescriptor> descriptor;
  descriptor.New();
  descriptor->FontFamily.Reset(new ADP::ByteString(ft->family_name ? ft->family_name : postScriptName));
  descriptor->FontBBox.Reset(new ADP::Rectangle(
      int64_t(CoreFontsDetail::Scale(ft->bbox.xMin, upem)), int64_t(CoreFontsDetail::Scale(ft->bbox.yMin, upem)),
      int64_t(CoreFontsDetail::Scale(ft->bbox.xMax, upem)), int64_t(CoreFontsDetail::Scale(ft->bbox.yMax, upem))));

  // A Unicode map (FreeType selects one when the face has it) is asked for
  // the character each WinAnsi code stands for; any other map is asked for
  // the code itself.
  const bool unicodeMap = ft->charmap && ft->charmap->encoding == FT_ENCODING_UNICODE;
  // With a Unicode map, code 128 asks for U+20AC; with another map it asks for 128 itself.
  const auto mapCode = [unicodeMap](uint32_t code) {
    return unicodeMap ? CoreFontsDetail::WinAnsiToUnicode(code) : code;
  };
  // Code 88 is X, whose height serves as CapHeight; code 108 is l, whose width serves as StemV. A
  // font that lacks either is refused. CapHeight has to be taken before l is loaded, since both
  // use the same glyph slot.
  if (CoreFontsDetail::LoadUnscaled(ft, mapCode(88)) == 0)
    MUZ_THROW(ERR_RESOURCE_DAMAGED, L"X");
  descriptor->CapHeight = CoreFontsDetail::MakeNumber(CoreFontsDetail::Scale(ft->glyph->metrics.height, upem));
  if (CoreFontsDetail::LoadUnscaled(ft, mapCode(108)) == 0)
    MUZ_THROW(ERR_RESOURCE_DAMAGED, L"l");
  descriptor->StemV = CoreFontsDetail::MakeNumber(CoreFontsDetail::Scale(ft->glyph->metrics.width, upem));
  // FreeType and PDF agree on the sign: a descender below the baseline is negative in both, so it
  // is passed on unchanged.
  descriptor->Ascent = CoreFontsDetail::MakeNumber(CoreFontsDetail::Scale(ft->ascender, upem));
  descriptor->Descent = CoreFontsDetail::MakeNumber(CoreFontsDetail::Scale(ft->descender, upem));
  // ItalicAngle is required in every font descriptor; the PostScript table
  // has it (16.16 fixed) for sfnt faces, else it is 0.
  int32_t italicAngle = 0;
  // The table pointer is null for faces without a post table. A raw value of -819200 is -12.5
  // degrees and is rounded away from zero to -13.
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST)))
    italicAngle = static_cast<int32_t>(std::lround(static_cast<double>(post->italicAngle) / 65536.0));
  descriptor->ItalicAngle = CoreFontsDetail::MakeNumber(italicAngle);
  if (ft->style_name) {
    const std::string style = ft->style_name;
    // The style name is used only when it is exactly one of these stretch names; with "Bold", for
    // example, FontStretch stays unset.
    if (style == "Condensed" || style == "Normal" || style == "Expanded")
      descriptor->FontStretch = CoreFontsDetail::MakeName(style);
  }
  descriptor->FontName = postScriptName;
  // These are the bits of the PDF descriptor's Flags: 32 nonsymbolic, 64 italic, 0x40000 force
  // bold, 1 fixed pitch. A bold italic font gets 32 + 64 + 262144 = 262240.
  uint32_t flags = 32;
  if (ft->style_flags & FT_STYLE_FLAG_ITALIC)
    flags |= 64;
  if (ft->style_flags & FT_STYLE_FLAG_BOLD)
    flags |= 0x40000;
  if (FT_IS_FIXED_WIDTH(ft))
    flags |= 1;
  descriptor->FlagsValue = flags;

  font->Widths.clear();
  // Every pass pushes exactly one width, so the position in Widths equals the code, as FirstChar 0
  // and LastChar 255 promise.
  for (uint32_t code = 0; code < 256; ++code) {
    const uint32_t character = mapCode(code);
    // A code that WinAnsi leaves undefined, such as 129, maps to 0 and gets width 0 without a
    // lookup. Code 0 maps to 0 by itself and is looked up.
    if (character == 0 && code != 0) {
      font->Widths.push_back(0);
      continue;
    }
    const FT_UInt glyph = CoreFontsDetail::LoadUnscaled(ft, character);
    font->Widths.push_back(glyph == 0 ? 0 : CoreFontsDetail::Scale(ft->glyph->metrics.horiAdvance, upem));
  }
  font->FirstChar = 0;
  font->LastChar = 255;

  ADP::Memory::SwapablePtr<ADP::Stream_FontFile> program_stream;
  ADP::Memory::SwapablePtr<ADP::Stream_FontFile>* slot = nullptr;
  if (embed) {
    program_stream.New();
    // The real format picks the descriptor entry: FontFile2 for TrueType, FontFile3 for CFF,
    // FontFile for Type 1. slot stays null when nothing is embedded.
    switch (program) {
    case CoreFontsDetail::Program::TrueType:
      // A collection holds several faces, while FontFile2 takes a single font program.
      if (file.size() >= 4 && file.compare(0, 4, "ttcf") == 0)
        MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, path, L"font collection");
      program_stream->SetData(file);
      program_stream->Length1 = CoreFontsDetail::MakeInteger(static_cast<int64_t>(file.size()));
      slot = &descriptor->FontFile2;
      break;
    case CoreFontsDetail::Program::OpenTypeCFF:
    case CoreFontsDetail::Program::BareCFF:
      program_stream->SetData(file);
      program_stream->Subtype =
          CoreFontsDetail::MakeName(program == CoreFontsDetail::Program::BareCFF ? "Type1C" : "OpenType");
      slot = &descriptor->FontFile3;
      break;
    case CoreFontsDetail::Program::Type1: {
      CoreFontsDetail::Type1Parts parts;
      if (!CoreFontsDetail::SplitType1(file, parts))
        MUZ_THROW(ERR_RESOURCE_DAMAGED, path, L"Type 1 program");
      // The lengths are fields of their own, so they are still valid after the data has been moved
      // out.
      program_stream->SetData(std::move(parts.data));
      program_stream->Length1 = CoreFontsDetail::MakeInteger(parts.length1);
      program_stream->Length2 = CoreFontsDetail::MakeInteger(parts.length2);
      program_stream->Length3 = CoreFontsDetail::MakeInteger(parts.length3);
      slot = &descriptor->FontFile;
      break;
    }
    // Reached only when embedding; without it, a font of another format is accepted and described
    // as Type1.
    case CoreFontsDetail::Program::Other:
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, path, FT_Get_Font_Format(ft) ? FT_Get_Font_Format(ft) : "");
    }
  }

  // Everything that can fail has been checked: from here on the document
  // changes.
  if (slot) {
    // A stream is always an indirect object in PDF, so it is added to the document before the
    // descriptor points to it.
    m_document.AddNewObject(program_stream);
    *slot = program_stream;
  }
  font->FontDescriptor = descriptor;
  m_document.AddNewObject(descriptor);
  m_document.AddNewObject(font);

  // The change is recorded on whatever holds the list: the list itself when it is indirect,
  // otherwise the catalog.
  if (m_catalog->KembrSysFonts) {
    if (m_catalog->KembrSysFonts.IsIndirect())
      m_catalog->KembrSysFonts.MarkModified();
    else
      m_catalog.MarkModified();
  } else {
    m_catalog.MarkModified();
    m_catalog->KembrSysFonts.New();
  }
  ADP::Array_KembrSysFonts::Item item;
  item.fontName = name;
  item.fontFile = path;
  item.embedded = embed;
  item.font = font;
  item.refCount = 0;
  m_catalog->KembrSysFonts->fonts.push_back(item);
  return font;
}

// Takes the font that AddSysFontResADP returned and finds its entry by comparing fonts, not names,
// as several entries may share a name. A null or direct font is a wrong parameter; a font that is
// not listed raises ERR_OBJECT_NOT_FOUND.
void Core::DelSysFontRes(const ADP::Dictionary_FontPtr& font) {
  if (!font || font.IsDirect())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_catalog || !m_catalog->KembrSysFonts)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  auto& fonts = m_catalog->KembrSysFonts->fonts;
  size_t index = 0;
  for (; index < fonts.size(); ++index)
    if (fonts[index].font == font)
      break;
  if (index == fonts.size())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // Marked before the erase, once the entry is known to exist, so a failed search leaves the
  // document unmarked.
  if (m_catalog->KembrSysFonts.IsIndirect())
    m_catalog->KembrSysFonts.MarkModified();
  else
    m_catalog.MarkModified();
  // The list is fetched again after the marking and only the index is carried over, so the erase
  // does not rely on the earlier reference.
  auto& entries = m_catalog->KembrSysFonts->fonts;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
  // The entry is gone by now, so the list does not refer to a deleted font.
  m_document.DeleteObject(font);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
