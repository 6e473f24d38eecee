#pragma once
// The font program of a composite (Type 0) font: its encoding CMap splits
// strings into codes of one or more bytes and maps them to CIDs; the CIDs
// give glyphs (through CIDToGIDMap or the face's charmap), widths (W, DW or
// W2, DW2) and, without a ToUnicode CMap, Unicode through the collection's
// CID-to-Unicode CMap.
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/CIDToUnicodeCMap.h"
#include "pdf/dal/helpers/CMaps.h"
#include "pdf/dal/helpers/EncodingCMap.h"

#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontType0 : public BasicFont {
public:
  FontType0(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
            const std::string& mappedName, const std::wstring& mappedFile);
  ~FontType0() override;

  size_t GetCharCodeSize(const std::string& codes) const override;
  size_t GetU16Code(const std::string& codes, std::u16string& unicode) const override;
  size_t GetCharCode(const std::u16string& text, std::string& code) const override;
  double GetWidth(const std::string& code) const override;
  bool IsHorizontal() const override;
  FreeType::Face::Ptr GetFace() const override;
  FreeType::GID GetGID(const std::string& code) const override;

  const EncodingCMap::Ptr& GetEncoding() const { return m_encoding; }
  const CIDToUnicodeCMap::Ptr& GetCIDToUnicode() const { return m_cidToUnicode; }

private:
  FreeType::GID GlyphOfText(const std::u16string& text) const;
  FreeType::GID MappedGlyph(CID cid) const;

  // How the CIDs of an embedded CIDFontType0 reach its glyphs: as glyph
  // numbers, or through the CIDToGIDMap for a program that is no CID font.
  enum class ProgramGlyphs { AsCIDs, CIDToGIDMap };

  ADP::Memory::SwapablePtr<ADP::Dictionary_CID_Font> m_descendant;
  EncodingCMap::Ptr m_encoding;
  CIDToUnicodeCMap::Ptr m_cidToUnicode;
  ProgramGlyphs m_programGlyphs = ProgramGlyphs::AsCIDs;
  // The collection is Identity (or not given): CIDs say nothing of the
  // characters, the ToUnicode map does.
  bool m_identityCollection = false;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
