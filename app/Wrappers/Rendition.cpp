/*
 * Holds a library rendition for Qt code and reads its name under the document's native access,
 * turning failures into a log line and an empty string.
 */
#include "app/Wrappers/Rendition.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/MediaRendition.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/SelectorRendition.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/annotations/MediaRendition.h"
#include "pdf/dal/annotations/SelectorRendition.h"

namespace Brevanteclor {
namespace Vyk {

Rendition::Rendition(std::shared_ptr<MUZ::DAL::Rendition> rendition, PdfDocument* document, QObject* parent)
    : QObject(parent), m_document(document), m_rendition(std::move(rendition)) {}

QString Rendition::GetName() const {
  try {
    // Checked before access is taken, since that needs the document; a missing document or
    // rendition gives an empty name without a log line.
    if (!m_document || !m_rendition)
      return QString();
    // Lives until the name has been converted. If the library throws, it is released before a
    // handler runs, so logging happens outside the access.
    ConversionDocument::NativeAccess access(m_document);
    return QString::fromStdU16String(m_rendition->GetName());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "Vyk/Wrappers/rendition" << __PRETTY_FUNCTION__ << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Vyk/Wrappers/rendition" << __PRETTY_FUNCTION__ << "Some unknown exception is caught";
  }
  return QString();
}

} // namespace Vyk
} // namespace Brevanteclor
