#pragma once
// Stand-in glyph source for the renderer until the document model's font
// programs are wired in. It reads what text drawing needs from a font
// dictionary: code lengths (one byte for simple fonts, two for composite
// ones), widths (/Widths, /W and /DW, else the font program's advance), and
// glyph outlines through FreeType from the embedded program or, for fonts
// without one, from the URW substitutes of the standard fonts. Type 3 fonts
// hand out their glyph procedures.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/freetype/Face.h"
#include "pdf/freetype/Library.h"

#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Document;
}
namespace DAL {
namespace Rendering {

class FontStandIn {
public:
  // Never fails: a font that cannot be read draws nothing but still
  // advances by its widths.
  FontStandIn(ADP::Document& document, const ADP::Dictionary_FontPtr& font, const FreeType::Library::Ptr& library);
  ~FontStandIn();

  bool IsType3() const { return m_type3; }
  bool IsComposite() const { return m_composite; }
  // Bytes of the character code that starts at offset (at least 1).
  size_t CodeLength(const std::string& bytes, size_t offset) const;
  // Horizontal displacement of the code in text space units per unit of
  // font size (Type 3: through the font matrix).
  double Width(const std::string& code) const;
  // Appends the glyph outline of code, in text space units of one unit of
  // font size, transformed by matrix. False when there is no outline.
  bool AppendOutline(const std::string& code, agg::path_storage& out, const agg::trans_affine& matrix);
  // Type 3: the glyph procedure of code, parsed once; null when none.
  std::shared_ptr<const ADP::Content::Operators> GetCharProc(const std::string& code);
  const agg::trans_affine& FontMatrix() const { return m_fontMatrix; }
  ADP::Dictionary_ResourcePtr GetResources() const { return m_resources; }

private:
  void LoadProgram(const ADP::Dictionary_Font& font);
  uint32_t GlyphIndex(const std::string& code);
  uint32_t CodeValue(const std::string& code) const;

  ADP::Document& m_document;
  ADP::Dictionary_FontPtr m_font;
  FreeType::Library::Ptr m_library;
  std::shared_ptr<std::string> m_program;
  FreeType::Face::Ptr m_face;
  bool m_type3 = false;
  bool m_composite = false;
  bool m_symbolic = false;
  bool m_embedded = false;
  bool m_hasBaseEncoding = false;
  agg::trans_affine m_fontMatrix;
  ADP::Dictionary_ResourcePtr m_resources;
  // Simple fonts: widths by code; composite: ranges by CID.
  std::map<uint32_t, double> m_widths;
  double m_defaultWidth = 0;
  bool m_haveWidths = false;
  std::vector<std::string> m_glyphNames; // 256 names for simple fonts
  std::vector<uint16_t> m_cidToGid;
  bool m_identityCidToGid = true;
  struct Outline {
    bool present = false;
    agg::path_storage path; // in ems
  };
  std::map<uint32_t, Outline> m_outlines;
  std::map<std::string, std::shared_ptr<const ADP::Content::Operators>> m_charProcs;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
