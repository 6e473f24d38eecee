#include "app/Annotations/Sound/SoundAnnotation.h"
#include "app/Annotations/Sound/SoundFileFormat.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "common/StringConversions.h"
#include "pdf/dal/annotations/Sound.h"

#include <QDir>

namespace Brevanteclor {
namespace Vyk {

SoundAnnotation::SoundAnnotation(const std::shared_ptr<MUZ::DAL::Sound>& annotation, PdfDocument* document,
                                 const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_sound(annotation) {}

void SoundAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

namespace SoundAnnotationNames {
const char* const kIcons[] = {"Speaker", "Mic", "Ear"};
} // namespace SoundAnnotationNames

Annotations::SOUND_ANNOTATION_ICON SoundAnnotation::GetIconType() const {
  try {
    std::string name;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      name = m_sound->GetIcon();
    }
    for (int i = 0; i < 3; ++i)
      if (name == SoundAnnotationNames::kIcons[i])
        return static_cast<Annotations::SOUND_ANNOTATION_ICON>(i);
    return Annotations::SOUND_ICON_OTHER;
  }
  VYK_KIND_CATCH(return Annotations::SOUND_ICON_OTHER)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return Annotations::SOUND_ICON_OTHER;
}

void SoundAnnotation::SetIconType(Annotations::SOUND_ANNOTATION_ICON icon) {
  try {
    if (GetIconType() == icon)
      return;
    const std::string name = icon >= 0 && icon < 3 ? SoundAnnotationNames::kIcons[icon] : "";
    PdfDocument::NativeAccess lock(GetDocument());
    m_sound->SetIcon(name);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

QString SoundAnnotation::GetSoundCompressionFormat() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdString(m_sound->GetSoundCompressionFormat());
  }
  VYK_KIND_CATCH(return QString())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QString();
}

void SoundAnnotation::ExportSound(const QString& path) {
  PdfDocument::NativeAccess lock(GetDocument());
  m_sound->ExportSound(path.toStdWString());
}

void SoundAnnotation::SetFile(const QString& path) {
  try {
    const KOB::U8String format = KOB::WStrToU8(SoundFileFormat::OfPath(path).toStdWString());
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    PdfDocument::NativeAccess lock(GetDocument());
    m_sound->SetFile(native, format);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
