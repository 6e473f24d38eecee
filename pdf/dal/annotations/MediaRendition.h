#pragma once
// A media rendition (/S /MR): a media clip and the kind of window it is best
// played in.
#include "pdf/dal/annotations/MediaClip.h"
#include "pdf/dal/annotations/Rendition.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class MediaRendition : public Rendition {
public:
  typedef std::shared_ptr<MediaRendition> Ptr;
  enum WindowType : int32_t { Floating = 0, FullScreen = 1, Hidden = 2, ScreenAnnotation = 3, NoWindow = 4 };

  // /C as the clip dictionary; the window type from /SP /BE /W (0 when any
  // of them is absent or W is outside 0 to 3).
  MediaRendition(ADP::Dictionary_RenditionPtr dictionary, Core::Ptr core);
  // A new rendition of clip: a new direct clip dictionary (/S /MCD) that, for
  // a data clip, holds its content type, permission and file specification
  // (shared). "MUZ::ERR_WRONG_PARAM" for an empty clip and a window type
  // outside 0 to 4 (the type).
  MediaRendition(const std::u16string& name, WindowType windowType, MediaClip::Ptr clip);

  // A new clip object over the clip dictionary at every call.
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /C; "MUZ::ERR_WRONG_PARAM" for a
  // new rendition (it has no document).
  MediaClip::Ptr GetMediaClip() const;
  WindowType GetBestEffortWindowType() const { return m_windowType; }
  const ADP::Dictionary_MediaClipPtr& GetClipDictionary() const { return m_clip; }

private:
  WindowType m_windowType = Floating;
  ADP::Dictionary_MediaClipPtr m_clip;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
