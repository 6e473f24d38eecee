#include "app/Annotations/Movie/MovieAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Movie.h"

#include <QDir>

namespace Brevanteclor {
namespace Vyk {

MovieAnnotation::MovieAnnotation(const std::shared_ptr<MUZ::DAL::Movie>& annotation, PdfDocument* document,
                                 const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : Annotation(annotation, document, page, parent), m_movie(annotation) {}

void MovieAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

void MovieAnnotation::Export(const QString& path) {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    m_movie->ExportMovie(path.toStdWString());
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
    m_movie->SetFile(native);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

} // namespace Vyk
} // namespace Brevanteclor
