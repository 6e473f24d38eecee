#include "app/Annotations/FileAttachment/FileAttachmentAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/FileAttachment.h"

namespace Brevanteclor {
namespace Vyk {

QString FileAttachmentAnnotation::GetIconType() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdString(KindHelpers::As<MUZ::DAL::FileAttachment>(GetDALAnnotation())->GetIcon());
  }
  // An icon that cannot be read is shown as the common push pin.
  VYK_KIND_CATCH(return QStringLiteral("PushPin"))
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QStringLiteral("PushPin");
}

void FileAttachmentAnnotation::SetIconType(const QString& icon) {
  try {
    if (GetIconType() == icon)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    KindHelpers::As<MUZ::DAL::FileAttachment>(GetDALAnnotation())->SetIcon(icon.toStdString());
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

QString FileAttachmentAnnotation::GetSuggestedFileName() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return WStringToQString(KindHelpers::As<MUZ::DAL::FileAttachment>(GetDALAnnotation())->GetSuggestedFileName());
  }
  VYK_KIND_CATCH(return QString())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QString();
}

void FileAttachmentAnnotation::ExportFile(const QString& path) const {
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::FileAttachment>(GetDALAnnotation())->ExportFile(QStringToWString(path));
}

} // namespace Vyk
} // namespace Brevanteclor
