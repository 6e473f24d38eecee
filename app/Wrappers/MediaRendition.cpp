/*
 * Wraps the library's media rendition and makes wrapper objects for its clip. The clip is fetched
 * under the document's lock and then matched by its real type to a wrapper class. Failures are
 * logged and become a null clip or the hidden window kind, so callers see no exceptions.
 */
#include "app/Wrappers/MediaRendition.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/MediaClipData.h"
#include "app/Wrappers/MediaClipSection.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaClipSection.h"
#include "pdf/dal/annotations/MediaRendition.h"

namespace Brevanteclor {
namespace Vyk {

MediaRendition::MediaRendition(std::shared_ptr<MUZ::DAL::MediaRendition> rendition, PdfDocument* document,
                               QObject* parent)
    : Rendition(rendition, document, parent), m_media(std::move(rendition)) {}

MediaClip* MediaRendition::GetMediaClip() const {
  try {
    if (!m_document || !m_media)
      return nullptr;
    MUZ::DAL::MediaClip::Ptr clip;
    {
      // The lock covers only the fetch; the shared pointer keeps the clip alive after it is
      // released.
      ConversionDocument::NativeAccess access(m_document);
      clip = m_media->GetMediaClip();
    }
    // A QObject parent must be non-const, hence the cast in this const method. Each call makes
    // another wrapper, which lives until the caller deletes it or the rendition goes.
    MediaRendition* self = const_cast<MediaRendition*>(this);
    // A null clip fails both casts and falls through to the null return.
    if (auto data = std::dynamic_pointer_cast<MUZ::DAL::MediaClipData>(clip))
      return new MediaClipData(data, m_document, self);
    if (auto section = std::dynamic_pointer_cast<MUZ::DAL::MediaClipSection>(clip))
      return new MediaClipSection(section, m_document, self);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "Vyk/Wrappers/mediarendition" << __PRETTY_FUNCTION__ << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Vyk/Wrappers/mediarendition" << __PRETTY_FUNCTION__ << "Unknown exception is caught";
  }
  return nullptr;
}

MUZWrappers::WindowType MediaRendition::GetBestEffortWindowType() const {
  try {
    if (m_document && m_media) {
      ConversionDocument::NativeAccess access(m_document);
      return MUZWrappers::WindowType(m_media->GetBestEffortWindowType());
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "Vyk/Wrappers/mediarendition" << __PRETTY_FUNCTION__ << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Vyk/Wrappers/mediarendition" << __PRETTY_FUNCTION__ << "Unknown exception is caught";
  }
  // Reached without a document or a rendition as well as after an exception.
  return int(MUZ::DAL::MediaRendition::Hidden);
}

} // namespace Vyk
} // namespace Brevanteclor
