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

MarkupAnnotation::MarkupAnnotation(const std::shared_ptr<MUZ::DAL::MarkupAnnotation>& annotation, PdfDocument* document,
                                   const PdfPagePtr& page, QObject* parent)
    : Annotation(annotation, document, page, parent), m_markup(annotation) {}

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
    return std::min(1.0, m_markup->GetOpacity());
  }
  VYK_MARKUP_CATCH(return 1.0)
}

void MarkupAnnotation::SetOpacity(double opacity) {
  try {
    if (!(opacity >= 0 && opacity <= 1) || GetOpacity() == opacity)
      return;
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    m_markup->SetOpacity(opacity);
  }
  VYK_MARKUP_CATCH((void)0)
}

QString MarkupAnnotation::GetTitle() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    return WStringToQString(m_markup->GetTitle());
  }
  VYK_MARKUP_CATCH(return QString())
}

void MarkupAnnotation::Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width,
                              quint32 height, MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background,
                              bool alpha, qint32 stride, const RectAltAUS& rect,
                              const KOB::RightAnglesDegs& rotation) const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    if (!GetPdfPage())
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
    // Page matrices turn by right angles, so the mapped corners order into
    // the library rectangle.
    const MUZ::RectAltUS pdf = GetPdfPage()->GetUserSpaceMatrix().GetInverted().Transform(rect);
    m_markup->Render(appearance, buffer, width, height, colorSpace, background, alpha, stride, pdf, rotation);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

QString MarkupAnnotation::GetText() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    // The rich text (RC), not the plain Contents.
    return WStringToQString(m_markup->GetText());
  }
  VYK_MARKUP_CATCH(return QString())
}

QString MarkupAnnotation::GetSubject() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(GetDocument());
    return WStringToQString(m_markup->GetSubject());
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
      parent = m_markup->GetRepliedTo();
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
      primary = m_markup->GetGroupPrimary();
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
    m_markup->SetTitle(QStringToWString(title));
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
    m_markup->SetSubject(QStringToWString(subject));
  }
  VYK_MARKUP_CATCH((void)0)
}

PopUpAnnotationPtr MarkupAnnotation::AddPopup() {
  try {
    Check();
    {
      PdfDocument::NativeAccess lock(GetDocument());
      m_markup->AddMarkupPopup();
    }
    return GetPopUpAnnotation();
  }
  VYK_MARKUP_CATCH(return nullptr)
}

} // namespace Vyk
} // namespace Brevanteclor
