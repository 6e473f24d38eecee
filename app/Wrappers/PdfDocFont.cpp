#include "app/Wrappers/PdfDocFont.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

QString PdfDocFont::GetName() const { return m_font ? QString::fromStdString(m_font->GetName()) : QString(); }

MUZ::RectAltTS PdfDocFont::GetBoundingRectF(PdfDocument* document) const {
  MUZ::RectAltTS box;
  if (!document || !m_font)
    return box;
  try {
    ConversionDocument::NativeAccess access(document);
    MUZ::RectAltTS read;
    m_font->GetBoundingBox(read);
    box = read;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "Vyk/Wrappers/PdfFont" << ErrorsToQString(errors);
    box = MUZ::RectAltTS();
  } catch (...) {
    VYK_LOG << "Vyk/Wrappers/PdfFont"
            << "Some unknown exception is caught";
    box = MUZ::RectAltTS();
  }
  return box;
}

} // namespace Vyk
} // namespace Brevanteclor
