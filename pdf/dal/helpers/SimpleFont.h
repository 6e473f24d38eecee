#pragma once
// The font program of a simple (one-byte) font: the standard encoding under
// its codes and a table of 256 entries (glyph index, Unicode text, width)
// that the subclasses fill in their constructors. Every per-code question
// is a table read afterwards: the font file is not touched again.
#include "pdf/dal/helpers/BasicFont.h"

#include <array>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class GlyphList;

class SimpleFont : public BasicFont {
public:
  enum BaseEncoding : int32_t {
    BuiltIn = 0,
    Standard = 1,
    MacRoman = 2,
    WinAnsi = 3,
    MacExpert = 4,
    PDFDoc = 5,
    ZapfDingbats = 6
  };

  // "MUZ::ERR_PDF_SYNTAX" for an Encoding or BaseEncoding name that names no
  // standard encoding.
  SimpleFont(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
             const std::string& mappedName, const std::wstring& mappedFile);

  size_t GetCharCodeSize(const std::string& codes) const override;
  size_t GetU16Code(const std::string& codes, std::u16string& unicode) const override;
  size_t GetCharCode(const std::u16string& text, std::string& code) const override;
  double GetWidth(const std::string& code) const override;
  bool IsHorizontal() const override;
  FreeType::Face::Ptr GetFace() const override;
  FreeType::GID GetGID(const std::string& code) const override;

  BaseEncoding GetBaseEncoding() const { return m_baseEncoding; }

protected:
  // True for an /Encoding name that names no encoding (an empty name, a
  // CMap's name and the like): the font is read as if it had no /Encoding.
  static bool NamesNoEncoding(const std::string& name);

  struct Code {
    FreeType::GID gid = 0;
    std::u16string unicode;
    double width = 0; // text space per unit of font size
  };
  // The entry, for the subclass constructors to fill.
  Code& At(int code) { return m_codes[static_cast<size_t>(code)]; }
  const Code& EntryAt(size_t code) const { return m_codes[code]; }

  // Shared filling rules of the subclasses.
  // The list whose names give the codes of the base encoding (null for none);
  // pdfDoc: whether PDFDocEncoding has one (TrueType) or not (Type 1).
  const GlyphList* BaseList(bool pdfDoc) const;
  // Differences, else the base list, else "bullet" above 32 in WinAnsi.
  // Empty when the code has no name.
  std::string GlyphNameOf(int code, const GlyphList* baseList) const;
  // Widths, else MissingWidth, else (a font without Widths) the glyph's
  // advance; glyph space units.
  double WidthOf(int code, FreeType::GID gid) const;
  // The code's width as WidthOf gives it (per unit of font size).
  void SetWidth(int code, FreeType::GID gid);
  // ToUnicode, else the glyph-name lists, else (Type 1 only) a name "C" and
  // four digits as a decimal value, else the code itself; empty for a code
  // named ".notdef".
  std::u16string UnicodeOf(int code, const std::string& name, bool decimalCNames) const;

private:
  // Widths or MissingWidth (0 for a code a font with Widths leaves out), in
  // glyph space units; false when neither says. Like every filling rule it
  // reads the font's dictionaries, which the subclass constructors pin.
  bool KeyWidthOf(int code, double& width) const;

  BaseEncoding m_baseEncoding = BuiltIn;
  std::array<Code, 256> m_codes;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
