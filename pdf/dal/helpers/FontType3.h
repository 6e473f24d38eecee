#pragma once
// The font program of a Type 3 font: its glyphs are content streams (the
// font's CharProcs), parsed once at construction into operator lists that
// the renderer runs; there is no FreeType face.
#include "pdf/dal/helpers/SimpleFont.h"

#include <array>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontType3 : public SimpleFont {
public:
  // "MUZ::ERR_PDF_RESOURCE_DAMAGED" for a font without CharProcs.
  FontType3(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
            MappingSource mapping);
  ~FontType3() override;

  // FontBBox through FontMatrix; false (the box is not a font program's).
  bool GetBoundingBox(RectAltTS& box) const override;
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION": no face, no glyph indices.
  FreeType::Face::Ptr GetFace() const override;
  FreeType::GID GetGID(const std::string& code) const override;
  // The glyph procedure of the code's first byte, shared with the font;
  // "MUZ::ERR_OBJECT_NOT_FOUND" (the code) for a code without one.
  std::shared_ptr<const ADP::Content::Operators> GetCharProc(const std::string& code) const override;

private:
  std::array<std::shared_ptr<const ADP::Content::Operators>, 256> m_charProcs;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
