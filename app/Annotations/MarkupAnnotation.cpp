#include "app/Annotations/MarkupAnnotation.h"

#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {

std::shared_ptr<MUZ::DAL::MarkupAnnotation> Markup(const Annotation::DALPtr& annotation) {
  auto markup = std::dynamic_pointer_cast<MUZ::DAL::MarkupAnnotation>(annotation);
  if (!markup)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  return markup;
}

} // namespace

#define VYK_MARKUP_CATCH(onFailure)                                                                                    \
  catch (const KOB::Errors& errors) {                                                                                  \
    VYK_LOG << ErrorsToQString(errors);                                                                                \
    onFailure;                                                                                                         \
  }                                                                                                                    \
  catch (...) {                                                                                                        \
    VYK_LOG << "Some unknown exception is caught";                                                                     \
    onFailure;                                                                                                         \
  }

qreal MarkupAnnotation::GetOpacity() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    // A stored value above 1 shows as fully opaque.
    return std::min(1.0, Markup(GetDALAnnotation())->GetOpacity());
  }
  VYK_MARKUP_CATCH(return 1.0)
}

void MarkupAnnotation::SetOpacity(double opacity) {
  try {
    if (!(opacity >= 0 && opacity <= 1) || GetOpacity() == opacity)
      return;
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    Markup(GetDALAnnotation())->SetOpacity(opacity);
  }
  VYK_MARKUP_CATCH((void)0)
}

QString MarkupAnnotation::GetTitle() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdWString(Markup(GetDALAnnotation())->GetTitle());
  }
  VYK_MARKUP_CATCH(return QString())
}

QString MarkupAnnotation::GetText() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    // The rich text (RC), not the plain Contents.
    return QString::fromStdWString(Markup(GetDALAnnotation())->GetText());
  }
  VYK_MARKUP_CATCH(return QString())
}

QString MarkupAnnotation::GetSubject() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdWString(Markup(GetDALAnnotation())->GetSubject());
  }
  VYK_MARKUP_CATCH(return QString())
}

AnnotationPtr MarkupAnnotation::GetRepliedTo() const {
  try {
    Check();
    DALPtr parent;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      // The library refuses an annotation that is no reply (logged below).
      parent = Markup(GetDALAnnotation())->GetRepliedTo();
    }
    return RelatedModel(parent);
  }
  VYK_MARKUP_CATCH(return nullptr)
}

AnnotationPtr MarkupAnnotation::GetGroupPrimary() const {
  try {
    Check();
    DALPtr primary;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      // The library refuses an annotation outside any group (logged below).
      primary = Markup(GetDALAnnotation())->GetGroupPrimary();
    }
    return RelatedModel(primary);
  }
  VYK_MARKUP_CATCH(return nullptr)
}

AnnotationPtr MarkupAnnotation::RelatedModel(const DALPtr& related) const {
  if (!related)
    return nullptr;
  int32_t subtype = -1;
  {
    PdfDocument::NativeAccess lock(GetDocument());
    subtype = related->GetType();
  }
  // Only the kinds a note can be about get a model: pop-ups, screens,
  // watermarks and the rest answer none.
  switch (subtype) {
  case ANNOTATION_CARET:
  case ANNOTATION_CIRCLE:
  case ANNOTATION_FILE_ATTACHMENT:
  case ANNOTATION_FREE_TEXT:
  case ANNOTATION_HIGHLIGHT:
  case ANNOTATION_INK:
  case ANNOTATION_LINE:
  case ANNOTATION_LINK:
  case ANNOTATION_MOVIE:
  case ANNOTATION_POLYGON:
  case ANNOTATION_POLYLINE:
  case ANNOTATION_SOUND:
  case ANNOTATION_SQUARE:
  case ANNOTATION_SQUIGGLY:
  case ANNOTATION_STAMP:
  case ANNOTATION_STRIKEOUT:
  case ANNOTATION_STICKY_NOTE:
  case ANNOTATION_UNDERLINE: return CreateKindModel(subtype, related, GetDocument(), GetPdfPage());
  default: return nullptr;
  }
}

void MarkupAnnotation::SetTitle(const QString& title) {
  try {
    if (GetTitle() == title)
      return;
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    Markup(GetDALAnnotation())->SetTitle(title.toStdWString());
  }
  VYK_MARKUP_CATCH((void)0)
}

void MarkupAnnotation::SetText(const QString& text) { SetAnnotationContent(text); }

void MarkupAnnotation::SetSubject(const QString& subject) {
  try {
    if (GetSubject() == subject)
      return;
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    Markup(GetDALAnnotation())->SetSubject(subject.toStdWString());
  }
  VYK_MARKUP_CATCH((void)0)
}

PopUpAnnotationPtr MarkupAnnotation::AddPopup() {
  try {
    Check();
    {
      PdfDocument::NativeAccess lock(GetDocument());
      Markup(GetDALAnnotation())->AddMarkupPopup();
    }
    return GetPopUpAnnotation();
  }
  VYK_MARKUP_CATCH(return nullptr)
}

} // namespace Vyk
} // namespace Brevanteclor
