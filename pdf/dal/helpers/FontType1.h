#pragma once
// The font program of a Type 1 (or multiple-master) font: embedded, or drawn
// with a substitute. Each code's glyph is found by its glyph name (from the
// Differences or the base encoding) in the face, else through a charmap.
#include "pdf/dal/helpers/SimpleFont.h"

#include <array>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontType1 : public SimpleFont {
public:
  FontType1(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
            MappingSource mapping);
  ~FontType1() override;

  // The glyph name of the code's first byte (possibly empty).
  std::string GetCharName(const std::string& code) const override;

private:
  std::array<std::string, 256> m_names;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
