#pragma once
// A sound annotation: an icon that carries a sound. The program plays no
// sound; the model gives the icon, the sound's format and its bytes.
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Sound;
} // namespace DAL
} // namespace MUZ

namespace Vyk {

namespace Annotations {
// The icon names a sound may carry; 3 is not used.
enum SOUND_ANNOTATION_ICON { SOUND_ICON_SPEAKER = 0, SOUND_ICON_MIC = 1, SOUND_ICON_EAR = 2, SOUND_ICON_OTHER = 4 };
} // namespace Annotations

class SoundAnnotation : public MarkupAnnotation {
public:
  SoundAnnotation(const std::shared_ptr<MUZ::DAL::Sound>& annotation, PdfDocument* document,
                  const std::shared_ptr<const PdfPage>& page, QObject* parent);
  AnnotationType GetType() const override { return ANNOTATION_SOUND; }
  // The rectangle moves by the offset; nothing for a zero offset.
  void Move(const OffsetAUS& offset) override;
  // "Speaker", "Mic" and "Ear" (exactly); any other name, or a failure, is
  // SOUND_ICON_OTHER.
  Annotations::SOUND_ANNOTATION_ICON GetIconType() const;
  // Writes the icon's name, an empty one for any other value; nothing when
  // it is the icon already.
  void SetIconType(Annotations::SOUND_ANNOTATION_ICON icon);
  // The sound's compression format; empty on failure.
  QString GetSoundCompressionFormat() const;
  // Writes the sound to path; library failures pass on to the caller.
  void ExportSound(const QString& path);
  // Embeds the file at path as the sound; its format is what follows the
  // path's last "." (the whole path without one).
  void SetFile(const QString& path);

private:
  std::shared_ptr<MUZ::DAL::Sound> m_sound;
};
typedef std::shared_ptr<SoundAnnotation> SoundAnnotationPtr;

} // namespace Vyk
} // namespace Brevanteclor
