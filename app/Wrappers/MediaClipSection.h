#pragma once
// A clip that is a section of another clip.
#include "app/Wrappers/MediaClip.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class MediaClipSection;
} // namespace DAL
} // namespace MUZ
namespace Vyk {

class MediaClipSection : public MediaClip {
  Q_OBJECT
public:
  MediaClipSection(std::shared_ptr<MUZ::DAL::MediaClipSection> clip, PdfDocument* document, QObject* parent);
  int GetType() const override { return Section; }

private:
  std::shared_ptr<MUZ::DAL::MediaClipSection> m_section;
};

} // namespace Vyk
} // namespace Brevanteclor
