#include "app/Annotations/ShownReplies.h"

#include "app/Annotations/MarkupAnnotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace Vyk {

QVector<MarkupAnnotationPtr> ShownReplies(const AnnotationPtr& annotation) {
  QVector<MarkupAnnotationPtr> shown;
  if (!annotation)
    return shown;
  try {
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
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    shown.clear();
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    shown.clear();
  }
  return shown;
}

} // namespace Vyk
} // namespace Brevanteclor
