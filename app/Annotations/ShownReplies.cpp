#include "app/Annotations/ShownReplies.h"

#include "app/Annotations/MarkupAnnotation.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

QVector<MarkupAnnotationPtr> ShownReplies(const AnnotationPtr& annotation) {
  QVector<MarkupAnnotationPtr> shown;
  // A reply list the library cannot read is not caught here: the failure
  // reaches the caller, as the list's own reading lets it through.
  const MarkupAnnotationsPtr replies = annotation->GetMarkupReplies();
  for (const MarkupAnnotationPtr& reply : *replies) {
    bool stateReply = false;
    {
      PdfDocument::NativeAccess lock(reply->GetDocument());
      stateReply = reply->GetDALAnnotation()->IsStateReply();
    }
    if (!stateReply)
      shown.append(reply);
  }
  return shown;
}

} // namespace Vyk
} // namespace Brevanteclor
