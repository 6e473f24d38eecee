#pragma once
// A font of a document (a font dictionary, or a standard font the document
// uses), as the font lists and the text tools offer it.
#include "app/Wrappers/PdfFont.h"

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;

class PdfDocFont : public PdfFont {
public:
  typedef std::shared_ptr<const PdfDocFont> ConstPtr;

  explicit PdfDocFont(MUZ::DAL::Font::ConstPtr font) : PdfFont(DocumentFont), m_font(std::move(font)) {}
  QString GetName() const override;
  MUZ::DAL::Font::ConstPtr GetFont() const override { return m_font; }
  // The font's box in text space, read under document's library lock; all
  // zero when it cannot be read (the failure is logged).
  MUZ::RectAltTS GetBoundingRectF(PdfDocument* document) const;

private:
  MUZ::DAL::Font::ConstPtr m_font;
};

} // namespace Vyk
} // namespace Brevanteclor
