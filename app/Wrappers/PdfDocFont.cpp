/*
 * Reads a document font's name and bounding box from the library; without a font both come back
 * empty, and a failed box read is logged rather than raised.
 */
#include "app/Wrappers/PdfDocFont.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kFontSource[] = "Vyk/Wrappers/PdfFont";
}

QString PdfDocFont::GetName() const { return m_font ? QString::fromStdString(m_font->GetName()) : QString(); }

MUZ::RectAltTS PdfDocFont::GetBoundingRectF(PdfDocument* document) const {
  MUZ::RectAltTS box;
  if (!document || !m_font)
    return box;
  try {
    // Lives only inside the try block, so unwinding destroys it before a handler writes to the
    // log.
    ConversionDocument::NativeAccess access(document);
    // A separate local keeps box untouched until the read has succeeded.
    MUZ::RectAltTS read;
    m_font->GetBoundingBox(read);
    box = read;
  } catch (const KOB::Errors& errors) {
    LogStream(MessagesLogger::BeginEntry(kFontSource, __LINE__, __PRETTY_FUNCTION__)) << ErrorsToQString(errors);
    box = MUZ::RectAltTS();
  } catch (...) {
    LogStream(MessagesLogger::BeginEntry(kFontSource, __LINE__, __PRETTY_FUNCTION__)) << "Some unknown exception is caught";
    box = MUZ::RectAltTS();
  }
  return box;
}

} // namespace Vyk
} // namespace Brevanteclor
