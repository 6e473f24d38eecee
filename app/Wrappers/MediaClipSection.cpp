/*
 * Passes the clip to the base class and keeps it under its section type as well; both pointers
 * share one clip.
 */
#include "app/Wrappers/MediaClipSection.h"

#include "pdf/dal/annotations/MediaClipSection.h"

namespace Brevanteclor {
namespace Vyk {

MediaClipSection::MediaClipSection(std::shared_ptr<MUZ::DAL::MediaClipSection> clip, PdfDocument* document,
                                   QObject* parent)
    : MediaClip(clip, document, parent), m_section(std::move(clip)) {}

} // namespace Vyk
} // namespace Brevanteclor
