#pragma once
// A font of an open document, as the application and the text model hold
// it: a font dictionary of the document, or one of the 14 standard fonts
// named without a dictionary. Questions about the font program go through
// the document's font-program cache; building one changes nothing in the
// document.
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/StandardFonts.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Font {
public:
  typedef std::shared_ptr<Font> Ptr;
  typedef std::shared_ptr<const Font> ConstPtr;

  // "MUZ::ERR_WRONG_PARAM" for an empty core or font, or a direct font
  // dictionary (only an indirect one can be shared by name and resource).
  Font(Core::Ptr core, ADP::Dictionary_FontPtr font);
  // A standard font without a dictionary. "MUZ::ERR_WRONG_PARAM" for an
  // empty core or a value outside 0 to 13.
  Font(Core::Ptr core, StandardFont font);
  virtual ~Font() {}

  const Core::Ptr& GetCore() const { return m_core; }
  // Empty for a standard font given by value.
  const ADP::Dictionary_FontPtr& GetFontADP() const { return m_font; }
  // The program's font name; the PostScript name of a standard font given
  // by value.
  std::string GetName() const;
  // The program's box (true) or the descriptor's (false).
  bool GetBoundingBox(RectAltTS& box) const;
  // The Subtype (Type1 for a standard font given by value).
  int GetSubtype() const;
  // The installed font that substitutes for the font.
  void GetSystemFontMapping(std::string& name, std::wstring& path) const;
  bool IsEmbedded() const;
  // The use count of a system font added to the document, -1 for any other
  // (0 for a standard font given by value).
  int64_t GetSysFontRefCount() const;
  // One of the document's standard-font dictionaries, or given by value.
  bool IsStandardFont() const;
  // The standard font a font given by value stands for.
  StandardFont GetStandardFont() const { return m_standard; }

  // Fonts of two documents cannot be compared: "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
  bool operator==(const Font& other) const;
  bool operator!=(const Font& other) const { return !(*this == other); }

private:
  Core::Ptr m_core;
  ADP::Dictionary_FontPtr m_font;
  StandardFont m_standard = StandardFontTimesRoman;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
