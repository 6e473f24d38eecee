#pragma once
// The font program of a Type 3 font: its glyphs are content streams (the
// font's CharProcs), all parsed at construction into operator lists that
// the renderer runs; there is no FreeType face.
#include "common/Errors.h"
#include "pdf/dal/helpers/SimpleFont.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontType3 : public SimpleFont {
public:
  // "MUZ::ERR_PDF_RESOURCE_DAMAGED" for a font without CharProcs.
  FontType3(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
            const std::string& mappedName, const std::wstring& mappedFile);
  ~FontType3() override;

  // FontBBox through FontMatrix; false (the box is not a font program's).
  bool GetBoundingBox(RectAltTS& box) const override;
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION": no face, no glyph indices.
  FreeType::Face::Ptr GetFace() const override;
  FreeType::GID GetGID(const std::string& code) const override;
  // The glyph procedure of the code's first byte, shared with the font;
  // "MUZ::ERR_OBJECT_NOT_FOUND" (the code) for a code without one. A
  // procedure that cannot be read gives its error, each time it is asked.
  std::shared_ptr<const ADP::Content::Operators> GetCharProc(const std::string& code) const override;
  // How far the code's glyph moves the text position (per unit of font
  // size), with the font matrix's sign: a mirrored font's text runs
  // backwards. GetWidth keeps the size alone, for the text's layout.
  double GetAdvance(const std::string& code) const;

private:
  // One glyph procedure, shared by the codes whose names name it.
  struct Procedure {
    std::shared_ptr<const ADP::Content::Operators> parsed; // null when it could not be read
    KOB::Errors failure;                                   // why it could not be read
  };
  static void Parse(const ADP::Memory::SwapablePtr<ADP::Stream>& stream, Procedure& procedure);
  // The code's glyph index, width and text, and its advance; a and c are
  // the font matrix's terms the width is measured with.
  void FillCode(int code, double a, double c);

  std::vector<Procedure> m_procedures;
  std::array<int32_t, 256> m_procedureOf; // index into m_procedures, -1 for none
  std::array<double, 256> m_advance{};    // set with each code's width
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
