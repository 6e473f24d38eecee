#pragma once
// One of the 14 standard fonts, named by its PostScript name; it is in a
// document only once added there (PdfDocument::AddStandardFont).
#include "app/Wrappers/PdfFont.h"

#include <QMap>

namespace Brevanteclor {
namespace Vyk {

class PdfStdFont : public PdfFont {
public:
  typedef std::shared_ptr<const PdfStdFont> ConstPtr;

  explicit PdfStdFont(MUZ::DAL::StandardFont font) : PdfFont(StandardFont), m_font(font) {}
  MUZ::DAL::StandardFont GetStandardFont() const { return m_font; }
  // Empty for a number outside the table.
  QString GetName() const override;
  MUZ::DAL::Font::ConstPtr GetFont() const override { return nullptr; }

private:
  MUZ::DAL::StandardFont m_font;
};

// The 14 standard fonts under their names, for the font choosers.
QMap<QString, PdfStdFont::ConstPtr> GetStandardFontsMap();

} // namespace Vyk
} // namespace Brevanteclor
