/*
 * Reads a clip's name from the library under the document's lock and turns a failure into a logged
 * empty string, so no exception reaches the caller.
 */
#include "app/Wrappers/MediaClip.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/MediaClip.h"

namespace Brevanteclor {
namespace Vyk {

MediaClip::MediaClip(std::shared_ptr<MUZ::DAL::MediaClip> clip, PdfDocument* document, QObject* parent)
    : QObject(parent), m_document(document), m_clip(std::move(clip)) {}

QString MediaClip::GetName() const {
  try {
    if (!m_document || !m_clip)
      return QString();
    // Held until the returned string is built, so the conversion from the library's text happens
    // under the lock too.
    ConversionDocument::NativeAccess access(m_document);
    return QString::fromStdU16String(m_clip->GetName());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "Vyk/Wrappers/mediaclip" << __PRETTY_FUNCTION__ << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Vyk/Wrappers/mediaclip" << __PRETTY_FUNCTION__ << "Unknown error is caught";
  }
  return QString();
}

} // namespace Vyk
} // namespace Brevanteclor
