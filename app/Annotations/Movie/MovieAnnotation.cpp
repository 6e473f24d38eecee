#include "app/Annotations/Movie/MovieAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Movie.h"

#include <QDir>

namespace Brevanteclor {
namespace Vyk {

void MovieAnnotation::Export(const QString& path) const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    KindHelpers::As<MUZ::DAL::Movie>(GetDALAnnotation())->ExportMovie(path.toStdWString());
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void MovieAnnotation::SetFile(const QString& path) {
  try {
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    PdfDocument::NativeAccess lock(GetDocument());
    KindHelpers::As<MUZ::DAL::Movie>(GetDALAnnotation())->SetFile(native);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
