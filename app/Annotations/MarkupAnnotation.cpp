/*
 * Reads and writes a library markup annotation for the program's model. Calls on the library
 * object run under a PdfDocument::NativeAccess lock, and each setter reads the current value
 * through its own getter first, to write only a difference. The reply and group lookups fetch a
 * library object under the lock, release it, and let RelatedModel wrap the object in the matching
 * model. Failures are logged; getters then answer a fallback, while Render throws again.
 */
#include "app/Annotations/MarkupAnnotation.h"

#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "pdf/dal/annotations/Movie.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"

#include <algorithm>
#include <cassert>

namespace Brevanteclor {
namespace Vyk {

MarkupAnnotation::MarkupAnnotation(const std::shared_ptr<MUZ::DAL::MarkupAnnotation>& annotation, PdfDocument* document,
                                   const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : Annotation(annotation, document, page, parent), m_markup(annotation) {}

namespace MarkupAnnotationDetail {

// The model of kind Model when the library object is a Library.
template <class Model, class Library>
bool TryKindOf(const MUZ::DAL::Annotation::Ptr& related, PdfDocument* document,
               const std::shared_ptr<const PdfPage>& page, AnnotationPtr& model) {
  // The cast also succeeds for a class derived from Library, and the result shares ownership with
  // related. model is written only on a match, so a chain of attempts can pass the same variable.
  const std::shared_ptr<Library> typed = std::dynamic_pointer_cast<Library>(related);
  if (!typed)
    return false;
  // No Qt parent is given because the shared pointer owns the model; a parent would delete it a
  // second time.
  model = std::make_shared<Model>(typed, document, page, nullptr);
  return true;
}

} // namespace MarkupAnnotationDetail

// Takes the place of the catch clauses after a try block. onFailure is pasted in as a statement,
// so a return in it leaves the method that uses the macro, which a helper function could not do;
// (void)0 fills the place where there is nothing to return.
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
    PdfDocument::NativeAccess lock(GetDocument());
    // A stored value above 1 shows as fully opaque.
    return std::min(1.0, m_markup->GetOpacity());
  }
  VYK_MARKUP_CATCH(return 1.0)
}

// The range test is written as a negation so that NaN, which fails both comparisons, is turned
// away too; opacity < 0 || opacity > 1 would let it through. With 0.8 stored, 0.5 is written and
// 1.2 is not.
void MarkupAnnotation::SetOpacity(double opacity) {
  try {
    // The current value is read first, as every setter here does; only then
    // is a value outside 0..1 turned away.
    if (GetOpacity() == opacity || !(opacity >= 0 && opacity <= 1))
      return;
    // GetOpacity has already released its own lock, so this one covers the write alone and the two
    // do not nest.
    PdfDocument::NativeAccess lock(GetDocument());
    m_markup->SetOpacity(opacity);
  }
  VYK_MARKUP_CATCH((void)0)
}

QString MarkupAnnotation::GetTitle() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    // The return value is built before the lock is destroyed, so the conversion to QString still
    // happens under it.
    return QString::fromStdWString(m_markup->GetTitle());
  }
  VYK_MARKUP_CATCH(return QString())
}

void MarkupAnnotation::Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width,
                              quint32 height, MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background,
                              bool alpha, qint32 stride, const RectAltAUS& rect,
                              const KOB::RightAnglesDegs& rotation) const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    // Models are made with their page only.
    assert(GetPdfPage());
    // Page matrices turn by right angles, so the mapped corners order into
    // the library rectangle.
    const MUZ::RectAltUS pdf = GetPdfPage()->GetUserSpaceMatrix().GetInverted().Transform(rect);
    // Only the rectangle is converted, by the inverse of the page's matrix, from the caller's
    // space to the library's user space; the other arguments go on unchanged.
    m_markup->Render(appearance, buffer, width, height, colorSpace, background, alpha, stride, pdf, rotation);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    // There is no fallback picture to return, so the caller has to learn that the buffer may be
    // incomplete. The bare throw keeps the exception's own type.
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

QString MarkupAnnotation::GetText() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    // The rich text (RC), not the plain Contents.
    return QString::fromStdWString(m_markup->GetText());
  }
  VYK_MARKUP_CATCH(return QString())
}

QString MarkupAnnotation::GetSubject() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return QString::fromStdWString(m_markup->GetSubject());
  }
  VYK_MARKUP_CATCH(return QString())
}

AnnotationPtr MarkupAnnotation::GetRepliedTo() const {
  try {
    // Declared outside the inner block to carry the result past the lock, which ends before
    // RelatedModel builds a model.
    MUZ::DAL::Annotation::Ptr parent;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      // The library refuses an annotation that is no reply (logged below).
      parent = m_markup->GetRepliedTo();
    }
    return RelatedModel(parent);
  }
  // The library's refusal of an annotation that is no reply ends here as null, so callers cannot
  // tell it from a real failure; only the log shows the difference.
  VYK_MARKUP_CATCH(return nullptr)
}

AnnotationPtr MarkupAnnotation::GetGroupPrimary() const {
  try {
    MUZ::DAL::Annotation::Ptr primary;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      // The library refuses an annotation outside any group (logged below).
      primary = m_markup->GetGroupPrimary();
    }
    return RelatedModel(primary);
  }
  VYK_MARKUP_CATCH(return nullptr)
}

AnnotationPtr MarkupAnnotation::RelatedModel(const MUZ::DAL::Annotation::Ptr& related) const {
  if (!related)
    return nullptr;
  // Only the kinds a note can be about get a model, the first kind the
  // library object is: pop-ups, screens, watermarks and the rest answer none.
  namespace DAL = MUZ::DAL;
  using MarkupAnnotationDetail::TryKindOf;
  // The new model gets this annotation's document and page. That fits a reply or a group, as PDF
  // requires both annotations of an /IRT link to be on the same page.
  PdfDocument* const d = GetDocument();
  const std::shared_ptr<const PdfPage>& p = GetPdfPage();
  AnnotationPtr m;
  // The chain stops at the first match, so one model at most is built. If one library class
  // derived from another, the derived one would have to be tried first. Each call builds a new
  // model, so two lookups of the same annotation give different pointers.
  if (TryKindOf<CaretAnnotation, DAL::Caret>(related, d, p, m) ||
      TryKindOf<CircleAnnotation, DAL::Circle>(related, d, p, m) ||
      TryKindOf<FileAttachmentAnnotation, DAL::FileAttachment>(related, d, p, m) ||
      TryKindOf<FreeTextAnnotation, DAL::FreeText>(related, d, p, m) ||
      TryKindOf<HighlightAnnotation, DAL::Highlight>(related, d, p, m) ||
      TryKindOf<InkAnnotation, DAL::Ink>(related, d, p, m) || TryKindOf<LineAnnotation, DAL::Line>(related, d, p, m) ||
      TryKindOf<LinkAnnotation, DAL::Link>(related, d, p, m) ||
      TryKindOf<MovieAnnotation, DAL::Movie>(related, d, p, m) ||
      TryKindOf<PolygonAnnotation, DAL::Polygon>(related, d, p, m) ||
      TryKindOf<PolyLineAnnotation, DAL::PolyLine>(related, d, p, m) ||
      TryKindOf<SoundAnnotation, DAL::Sound>(related, d, p, m) ||
      TryKindOf<SquareAnnotation, DAL::Square>(related, d, p, m) ||
      TryKindOf<SquigglyAnnotation, DAL::Squiggly>(related, d, p, m) ||
      TryKindOf<StampAnnotation, DAL::Stamp>(related, d, p, m) ||
      TryKindOf<StrikeOutAnnotation, DAL::StrikeOut>(related, d, p, m) ||
      TryKindOf<StickyNoteAnnotation, DAL::StickyNote>(related, d, p, m) ||
      TryKindOf<UnderlineAnnotation, DAL::Underline>(related, d, p, m))
    return m;
  return nullptr;
}

// An empty title is a value like any other: it is written whenever the current one is not empty.
void MarkupAnnotation::SetTitle(const QString& title) {
  try {
    if (GetTitle() == title)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_markup->SetTitle(title.toStdWString());
  }
  VYK_MARKUP_CATCH((void)0)
}

void MarkupAnnotation::SetText(const QString& text) {
  try {
    // The rich text is compared as a string, so the same words in different markup count as a
    // change and are written.
    if (GetText() == text)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_markup->SetText(text.toStdWString());
  }
  VYK_MARKUP_CATCH((void)0)
}

void MarkupAnnotation::SetSubject(const QString& subject) {
  try {
    if (GetSubject() == subject)
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_markup->SetSubject(subject.toStdWString());
  }
  // This class's GetSubject handles its own exceptions, so what arrives here comes from the steps
  // after the comparison. It is logged and the caller is not told.
  VYK_MARKUP_CATCH((void)0)
}

PopUpAnnotationPtr MarkupAnnotation::AddPopup() {
  try {
    std::shared_ptr<MUZ::DAL::Popup> popup;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      popup = m_markup->AddMarkupPopup();
    }
    // No pop-up without an exception gives null and no log line, unlike the failures caught below.
    if (!popup)
      return nullptr;
    return std::make_shared<PopUpAnnotation>(popup, GetDocument(), GetPdfPage(), nullptr);
  }
  VYK_MARKUP_CATCH(return nullptr)
}

} // namespace Vyk
} // namespace Brevanteclor
