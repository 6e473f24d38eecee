#pragma once
// The font program of one font dictionary: binds it to a FreeType face (the
// embedded font file, or the substitute font file the caller chose for it),
// to its ToUnicode CMap and to a settled base font name. Through the virtual
// operations the library decodes shown text (codes to Unicode), encodes new
// text (Unicode to codes), measures it and draws it (glyph indices, Type 3
// glyph procedures). A program never changes after construction except for
// its last-use stamp, taken from a counter shared by the programs of one
// document's cache.
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/dal/helpers/ToUnicodeCMap.h"
#include "pdf/freetype/Face.h"
#include "pdf/freetype/Library.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
class Operators;
}
} // namespace ADP
namespace DAL {
namespace Helpers {

class CMaps;

class BasicFont {
public:
  typedef std::shared_ptr<BasicFont> Ptr;
  typedef std::shared_ptr<const BasicFont> ConstPtr;
  typedef std::shared_ptr<uint64_t> UseCounter;

  // "MUZ::ERR_WRONG_PARAM" for a null counter, font or library;
  // "MUZ::ERR_PDF_RESOURCE_DAMAGED" for a Type 0 font without exactly one
  // descendant. An embedded font file FreeType cannot read gives way to the
  // substitute file (mappedName, mappedFile: the installed font that stands
  // in for font); a font without a usable embedded program whose substitute
  // cannot be read fails.
  BasicFont(UseCounter counter, CMaps& cmaps, ADP::Dictionary_FontPtr font, FreeType::Library::Ptr library,
            const std::string& mappedName, const std::wstring& mappedFile);
  virtual ~BasicFont();
  BasicFont(const BasicFont&) = delete;
  BasicFont& operator=(const BasicFont&) = delete;

  // Bytes of the code at the start of codes.
  virtual size_t GetCharCodeSize(const std::string& codes) const = 0;
  // Decodes the code at the start of codes; the bytes consumed (at least 1).
  virtual size_t GetU16Code(const std::string& codes, std::u16string& unicode) const = 0;
  // Encodes the start of text as one code; the UTF-16 units consumed.
  // "MUZ::ERR_CANNOT_MAP_CHARACTER" when the font cannot show it.
  virtual size_t GetCharCode(const std::u16string& text, std::string& code) const = 0;
  // Advance of the code in text space per unit of font size.
  virtual double GetWidth(const std::string& code) const = 0;
  // The face's box (true), or the descriptor's FontBBox (false);
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" when neither is usable.
  virtual bool GetBoundingBox(RectAltTS& box) const;
  virtual bool IsHorizontal() const = 0;
  // The installed font given at construction (its record name and file).
  virtual void GetMappedFont(std::string& name, std::wstring& file) const;
  // The face the glyphs are drawn from (its outlines serve the renderer).
  virtual FreeType::Face::Ptr GetFace() const = 0;
  virtual FreeType::GID GetGID(const std::string& code) const = 0;
  virtual std::string GetCharName(const std::string& code) const;
  virtual std::shared_ptr<const ADP::Content::Operators> GetCharProc(const std::string& code) const;

  void Touch() const;
  uint64_t GetLastUse() const { return m_lastUse; }
  std::string GetName() const;
  ADP::Dictionary_Font::Subtype GetSubtype() const;
  const ADP::Dictionary_FontPtr& GetFontADP() const { return m_font; }
  bool IsEmbedded() const { return m_embedded; }
  bool IsFaceFromEmbedded() const { return m_faceFromEmbedded; }
  // "MUZ::ERR_WRONG_PARAM" for a value that is no flag.
  bool IsFlagSet(ADP::Dictionary_FontDescriptor::Flags flag) const;

  std::string GetCharCodes(std::u16string text) const;
  std::u16string GetU16Codes(std::string codes) const;

  // The name a font is known by: BaseFont (of the descendant for Type 0),
  // else the descriptor's FontName; may be empty. Subset prefixes stay.
  static std::string GetBaseFontName(const ADP::Dictionary_FontPtr& font);
  static bool UnicodeMultipleToSingle(const std::u16string& text, uint16_t& code);
  static bool UnicodeSingleToMultiple(uint16_t code, std::u16string& text);

protected:
  const ADP::Memory::SwapablePtr<ADP::Dictionary_FontDescriptor>& GetDescriptor() const { return m_descriptor; }
  const FreeType::Face::Ptr& GetFaceMember() const { return m_face; }
  const ToUnicodeCMap::Ptr& GetToUnicode() const { return m_toUnicode; }

private:
  ADP::Dictionary_FontPtr m_font;
  ADP::Memory::SwapablePtr<ADP::Dictionary_FontDescriptor> m_descriptor;
  UseCounter m_counter;
  mutable uint64_t m_lastUse = 0;
  FreeType::Library::Ptr m_library;
  std::string m_mappedName;
  std::wstring m_mappedFile;
  // The bytes the face reads in place; released after the face.
  std::string m_fontData;
  FreeType::Face::Ptr m_face;
  bool m_embedded = false;
  bool m_faceFromEmbedded = false;
  std::string m_baseFontName;
  ToUnicodeCMap::Ptr m_toUnicode;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
