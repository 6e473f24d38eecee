#pragma once
// A rendition that names one media clip.
#include "app/Wrappers/MUZWrappers.h"
#include "app/Wrappers/Rendition.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class MediaRendition;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class MediaClip;

class MediaRendition : public Rendition {
  Q_OBJECT
public:
  MediaRendition(std::shared_ptr<MUZ::DAL::MediaRendition> rendition, PdfDocument* document, QObject* parent);
  int GetType() const override { return Media; }
  // A new MediaClipData or MediaClipSection (a child of this rendition); null
  // without a clip, for another kind and after a failure.
  MediaClip* GetMediaClip() const;
  // The library's window kind (0 floating .. 4 none); 2 (hidden) after a failure.
  MUZWrappers::WindowType GetBestEffortWindowType() const;

private:
  std::shared_ptr<MUZ::DAL::MediaRendition> m_media;
};

} // namespace Vyk
} // namespace Brevanteclor
