#pragma once
// The font program of a TrueType font: each code's glyph comes from the
// charmap the font's encoding and flags choose (symbolic fonts through the
// (3,0) charmap and its private-use pages).
#include "pdf/dal/helpers/SimpleFont.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontTrueType : public SimpleFont {
public:
  FontTrueType(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
               const std::string& mappedName, const std::wstring& mappedFile);
  ~FontTrueType() override;

private:
  // What the constructor settles before it fills the codes.
  struct Choice;
  // Settles the code's glyph name, glyph id, width and text.
  void ResolveCode(int code, const Choice& choice);
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
