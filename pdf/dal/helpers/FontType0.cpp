/*
 * Turns the character codes of a composite font into glyph ids, widths and Unicode text, and text
 * back into codes. Construction settles the single descendant font, the encoding CMap, an optional
 * CID-to-Unicode map and the way an embedded program is addressed. After that a query decodes its
 * code to a CID through the encoding and takes the CID on to the descendant's width ranges, its
 * CIDToGIDMap or a Unicode map. Public queries call Touch before they use this state; the private
 * glyph helpers rely on GetGID having done so.
 */
#include "pdf/dal/helpers/FontType0.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/CMaps.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_FONT_FORMATS_H

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

FontType0::FontType0(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
                     const std::string& mappedName, const std::wstring& mappedFile)
    : BasicFont(std::move(counter), cmaps, font, std::move(library), mappedName, mappedFile) {
  const ADP::Dictionary_FontPtr& dictionary = GetFontADP();
  // Exactly one non-null descendant is required, since everything below dereferences m_descendant
  // without a check.
  if (dictionary->DescendantFonts.size() != 1 || !dictionary->DescendantFonts[0])
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  ADP::Memory::AutoLockPtr pin(dictionary);
  m_descendant = dictionary->DescendantFonts[0];
  m_encoding = cmaps.CreateEncodingCMaps(dictionary);
  try {
    m_cidToUnicode = cmaps.CreateCIDToUnicodeCMaps(dictionary, m_encoding);
  } catch (const KOB::Errors& errors) {
    // A collection that neither the descendant (nor its language) nor the
    // encoding names a shipped map for only costs the collection's text: the
    // font still draws from its program. Any other failure refuses the font.
    if (!errors.IsLastError(ERR_WRONG_PARAM))
      throw;
    // Without this map GetU16Code ends at the CID itself, GetCharCode takes a UTF-16 unit as the
    // CID, and GetGID turns to ToUnicode or its fallback.
    m_cidToUnicode.reset();
  }
  {
    // The collection search above has read the system info.
    ADP::Memory::AutoLockPtr descendantPin(m_descendant);
    m_identityCollection =
        m_descendant->CIDSystemInfo->Ordering.empty() || m_descendant->CIDSystemInfo->Ordering == "Identity";
  }
  const std::shared_ptr<FreeType::Face>& face = GetFaceMember();
  if (IsFaceFromEmbedded() && face && m_descendant->Subtype == ADP::Dictionary_CID_Font::Subtype::CIDFontType0) {
    // The peers go by the program they find: a name-keyed CFF takes the
    // CIDToGIDMap when there is one; a CID-keyed CFF reads CIDs itself and
    // any other program (a Type 1 font) shows CIDs as glyph numbers.
    const char* format = FT_Get_Font_Format(face->GetFTFace());
    FT_Bool cidKeyed = 0;
    // A failed query counts as not CID-keyed, so the format test and the presence of a map stream
    // decide alone.
    if (FT_Get_CID_Is_Internally_CID_Keyed(face->GetFTFace(), &cidKeyed) != 0)
      cidKeyed = 0;
    if (format && std::string(format) == "CFF" && !cidKeyed && m_descendant->CIDToGIDMap_Stream)
      m_programGlyphs = ProgramGlyphs::CIDToGIDMap;
  }
}

FontType0::~FontType0() {
  m_cidToUnicode.reset();
  m_encoding.reset();
}

size_t FontType0::GetCharCodeSize(const std::string& codes) const {
  Touch();
  return m_encoding->GetCharCodeSize(codes);
}

// Returns the number of bytes the first code took. ToUnicode is asked first, then the collection's
// map, and last the CID stands for the character, so CID 65 reads as "A".
size_t FontType0::GetU16Code(const std::string& codes, std::u16string& unicode) const {
  unicode.clear();
  if (codes.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  if (const ToUnicodeCMap::Ptr& toUnicode = GetToUnicode()) {
    size_t used = 0;
    try {
      toUnicode->CharCode2Unicode(codes, used, unicode);
      // A mapping that contains U+0000 counts as no text, yet the code is consumed: the caller
      // gets an empty string and the length, and the later sources are not tried.
      if (unicode.find(u'\0') != std::u16string::npos)
        unicode.clear();
      return used;
    } catch (const KOB::Errors&) {
      // Drops whatever was written before the failure, so that the CID route starts from an empty
      // string.
      unicode.clear();
    }
  }
  size_t used = 0;
  CID cid = 0;
  m_encoding->CharCode2CID(codes, used, cid);
  if (const CIDToUnicodeCMap::Ptr& cidToUnicode = GetCIDToUnicode()) {
    try {
      cidToUnicode->CID2Unicode(cid, unicode);
      if (unicode.find(u'\0') != std::u16string::npos)
        unicode.clear();
      return used;
    } catch (const KOB::Errors&) {
      unicode.clear();
    }
  }
  unicode.assign(1, static_cast<char16_t>(cid & 0xFFFF));
  return used;
}

// Encodes the beginning of text as one code and returns how many UTF-16 units it covers; the
// caller goes on from there. With a ToUnicode map, a failure in it leaves the method and the CID
// route is not tried.
size_t FontType0::GetCharCode(const std::u16string& text, std::string& code) const {
  code.clear();
  if (text.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  size_t used = 0;
  if (const ToUnicodeCMap::Ptr& toUnicode = GetToUnicode()) {
    toUnicode->Unicode2CharCode(text, used, code);
  } else {
    CID cid = 0;
    if (const CIDToUnicodeCMap::Ptr& cidToUnicode = GetCIDToUnicode()) {
      cidToUnicode->Unicode2CID(text, used, cid);
    } else {
      cid = text[0];
      used = 1;
    }
    m_encoding->CID2CharCode(cid, code);
  }
  // A zero advance is taken to mean that the font does not have the character. The code is cleared
  // first, so no unusable code is left behind when the error is raised.
  if (GetWidth(code) == 0) {
    code.clear();
    MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
  }
  return used;
}

// The advance along the writing direction, scaled down from thousandths: a DW of 1000 gives 1.
// Ranges are searched in order and the first that holds the CID wins, so overlapping ranges depend
// on their order.
double FontType0::GetWidth(const std::string& code) const {
  Touch();
  size_t used = 0;
  CID cid = 0;
  m_encoding->CharCode2CID(code, used, cid);
  if (IsHorizontal()) {
    for (const auto& range : m_descendant->W)
      if (range.First <= cid && cid <= range.Last)
        return range.Width / 1000;
    return m_descendant->DW / 1000;
  }
  // Vertical writing uses the y component of the advance, normally negative: a DW2 of [880 -1000]
  // gives -1 for a CID outside the W2 ranges.
  for (const auto& range : m_descendant->W2)
    if (range.First <= cid && cid <= range.Last)
      return range.W1y / 1000;
  return m_descendant->DW2[1] / 1000;
}

bool FontType0::IsHorizontal() const {
  Touch();
  return m_encoding->IsHorizontal();
}

FreeType::Face::Ptr FontType0::GetFace() const {
  Touch();
  if (!GetFaceMember())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return GetFaceMember();
}

// The charmap lookup takes a single 16-bit unit. Longer text is folded into one unit where
// possible, else its first unit stands for it; empty text looks up 0, and without a face the
// result is glyph 0.
FreeType::GID FontType0::GlyphOfText(const std::u16string& text) const {
  uint16_t unit = 0;
  if (text.size() == 1)
    unit = text[0];
  else if (text.empty() || !UnicodeMultipleToSingle(text, unit))
    unit = text.empty() ? 0 : text[0];
  return GetFaceMember() ? GetFaceMember()->GetGlyphIndex(unit) : 0;
}

FreeType::GID FontType0::MappedGlyph(CID cid) const {
  if (const ADP::Memory::SwapablePtr<ADP::Stream>& map = m_descendant->CIDToGIDMap_Stream) {
    ADP::Memory::AutoLockPtr pin(map);
    const std::string& bytes = map->GetData();
    // Each CID has a two-byte, high-byte-first entry: CID 5 reads bytes 10 and 11, and 0x01 0x2C
    // there gives glyph 300. The offset is computed in 64 bits so that doubling a large CID cannot
    // wrap.
    const uint64_t at = 2 * static_cast<uint64_t>(cid);
    // A CID past the end of the map is its own glyph number: 12 bytes cover CIDs 0 to 5, and CID 6
    // returns 6.
    if (bytes.size() < at + 2)
      return cid;
    return 256u * static_cast<unsigned char>(bytes[at]) + static_cast<unsigned char>(bytes[at + 1]);
  }
  return cid;
}

FreeType::GID FontType0::GetGID(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Touch();
  size_t used = 0;
  CID cid = 0;
  m_encoding->CharCode2CID(code, used, cid);
  const bool trueType = m_descendant->Subtype == ADP::Dictionary_CID_Font::Subtype::CIDFontType2;
  // The embedded program's own numbering is used without any detour through Unicode. A
  // CIDFontType2 goes through MappedGlyph, which returns the CID unchanged when there is no map
  // stream.
  if (IsFaceFromEmbedded()) {
    if (!trueType) {
      switch (m_programGlyphs) {
      case ProgramGlyphs::CIDToGIDMap: return MappedGlyph(cid);
      case ProgramGlyphs::AsCIDs: break;
      }
      return cid;
    }
    return MappedGlyph(cid);
  }
  const std::shared_ptr<FreeType::Face>& face = GetFaceMember();
  // The last resort for a substitute face: a CIDFontType2 shows the CID as a glyph number, while
  // other descendants look it up as a character in the selected charmap.
  const FreeType::GID fallback = trueType ? cid : (face ? face->GetGlyphIndex(cid) : 0);
  // In an Identity collection the ToUnicode map names the character whose
  // glyph the substitute shows; the CID is no character.
  if (m_identityCollection) {
    if (const ToUnicodeCMap::Ptr& toUnicode = GetToUnicode()) {
      try {
        std::u16string text;
        size_t length = 0;
        toUnicode->CharCode2Unicode(code, length, text);
        // Empty text, text with U+0000 or a failed lookup does not end the search here; the
        // collection's map and the fallback still get their turn.
        if (!text.empty() && text.find(u'\0') == std::u16string::npos)
          return GlyphOfText(text);
      } catch (const KOB::Errors&) {
      }
    }
  }
  if (const CIDToUnicodeCMap::Ptr& cidToUnicode = GetCIDToUnicode()) {
    std::u16string text;
    cidToUnicode->CID2Unicode(cid, text);
    return GlyphOfText(text);
  }
  // Reached only when there is no CID-to-Unicode map. A code that ToUnicode fails on gets the
  // fallback glyph instead of an error.
  if (const ToUnicodeCMap::Ptr& toUnicode = GetToUnicode()) {
    try {
      std::u16string text;
      size_t length = 0;
      toUnicode->CharCode2Unicode(code, length, text);
      return GlyphOfText(text);
    } catch (const KOB::Errors&) {
      return fallback;
    }
  }
  return fallback;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
