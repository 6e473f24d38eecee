/*
 * Builds annotation models for one page and converts rectangles between the application's page
 * space and PDF user space. Each add operation follows the same path: ToPdf maps the rectangle,
 * the library page creates the annotation under the document's edit lock, and Annotation::Create
 * wraps the result together with a page wrapper fetched by number. The lock is held only around
 * library calls in an inner block; GetPageNo and GetUserSpaceMatrix take it themselves, so the add
 * methods call them before that block or after it. A parameter that is out of range throws
 * KOB::Errors before anything is added to the page.
 */
#include "app/Wrappers/PdfPageStub.h"

#include "app/Annotations/Annotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocumentEditStub.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/URIAction.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"

namespace Brevanteclor {
namespace Vyk {

namespace {

// Names of the stamp types, in the order of the add-stamp dialog.
const char* const kStampNames[] = {
    "Approved", "Experimental", "NotApproved", "AsIs",      "Expired", "NotForPublicRelease", "Confidential", "Final",
    "Sold",     "Departmental", "ForComment",  "TopSecret", "Draft",   "ForPublicRelease"};

} // namespace

// The library page is shared, but the document is held as a plain pointer, so it has to outlive
// this wrapper: almost every method locks or queries it.
PdfPageEdit::PdfPageEdit(std::shared_ptr<MUZ::DAL::Page> page, PdfDocumentEdit* document)
    : m_page(std::move(page)), m_document(document) {}

quint32 PdfPageEdit::GetPageNo() const {
  EditLock lock(m_document);
  return m_page->GetPageNo();
}

// Maps the visible top left corner to (0, 0). With an unrotated crop box of 0 0 612 842, the PDF
// point (0, 842) becomes (0, 0) and (10, 822) becomes (10, 20).
PdfPageEdit::UserSpaceMatrix PdfPageEdit::GetUserSpaceMatrix() const {
  MUZ::RectAltUS box;
  KOB::RightAnglesDegs rotation;
  {
    // Box and rotation are read under one lock so that they belong to the same state of the page;
    // the arithmetic after the block works on copies.
    EditLock lock(m_document);
    box = m_page->GetCropBox();
    rotation = m_page->GetRotation();
  }
  typedef KOB::SimpleMatrix<MUZ::UserSpace, MUZ::UndefinedSpace> Shift;
  typedef KOB::SimpleMatrix<MUZ::UndefinedSpace, MUZ::UndefinedSpace> Turn;
  typedef KOB::SimpleMatrix<MUZ::UndefinedSpace, VykUserSpace> Flip;
  const double width = box.GetWidth(), height = box.GetHeight();
  // A quarter turn swaps the sides: a 612 by 842 box turned by 90 degrees is shown 612 high, and
  // the flip below has to use that height.
  const bool sideways = rotation.degrees == 90 || rotation.degrees == 270;
  const double shownHeight = sideways ? width : height;
  // The crop box need not start at the origin, so its lower left corner is moved there first; the
  // turn is given only the width and height and knows nothing of the offset.
  const Shift shift(1, 0, 0, 1, -box.x1, -box.y1);
  const Turn turn = Turn::Rotation(rotation, width, height);
  const Flip flip(1, 0, 0, -1, 0, shownHeight);
  // The leftmost matrix applies first, as the space types show: user space, two undefined steps,
  // then page space. Another order would flip about the wrong height or turn about the wrong
  // corner.
  return shift * turn * flip;
}

// Uses the inverse of the FromPdf map. The result changes from position and size to two corners,
// so width and height are added to x and y.
MUZ::RectAltUS PdfPageEdit::ToPdf(const RectAUS& rect) const {
  const KOB::Rect<MUZ::UserSpace> mapped = GetUserSpaceMatrix().GetInverted().Transform(rect);
  return MUZ::RectAltUS(mapped.x, mapped.y, mapped.x + mapped.width, mapped.y + mapped.height);
}

// The reverse of ToPdf: the transform yields two corners, which ToRect turns into the position and
// size form the application uses.
RectAUS PdfPageEdit::FromPdf(const MUZ::RectAltUS& rect) const {
  const RectAltAUS mapped = GetUserSpaceMatrix().Transform(rect);
  return mapped.ToRect();
}

std::vector<AnnotationPtr> PdfPageEdit::GetAnnotations() const {
  std::vector<std::shared_ptr<MUZ::DAL::Annotation>> roots;
  {
    EditLock lock(m_document);
    // Only the list is fetched under the lock; the shared pointers keep the annotations alive
    // while the models are made after it is released.
    roots = m_page->GetRootAnnotations();
  }
  std::vector<AnnotationPtr> models;
  // The models need a shared page wrapper, which cannot be made from this, so the document is
  // asked for one by page number. All models of one call share it.
  const PdfPageEditConstPtr self = m_document->GetPdfPage(GetPageNo());
  // A root for which Create returns null is left out, so the result can be shorter than roots and
  // its indexes need not match.
  for (const auto& root : roots)
    if (AnnotationPtr model = Annotation::Create(root, m_document, self))
      models.push_back(model);
  return models;
}

// The kind numbers belong to this method alone: 8 is a caret here but a highlight in
// AddTextMarkupAnnotation.
AnnotationPtr PdfPageEdit::AddAnnotation(const RectAUS& rect, int kind) const {
  const MUZ::RectAltUS pdf = ToPdf(rect);
  std::shared_ptr<MUZ::DAL::Annotation> made;
  {
    EditLock lock(m_document);
    switch (kind) {
    case 0: made = m_page->AddRootStickyNote(pdf, std::wstring()); break;
    case 1: made = m_page->AddRootFreeText(pdf, std::wstring()); break;
    case 8: made = m_page->AddRootCaret(pdf, false, std::wstring()); break;
    // Throwing here also releases the lock, as the stack unwinds through its block.
    default: throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, kind);
    }
  }
  return Annotation::Create(made, m_document, m_document->GetPdfPage(GetPageNo()));
}

AnnotationPtr PdfPageEdit::AddStampAnnotation(const RectAUS& rect, int stampType) const {
  const int count = static_cast<int>(sizeof(kStampNames) / sizeof(kStampNames[0]));
  // The type is an index into kStampNames: with 14 names, 0 gives "Approved" and 13 gives
  // "ForPublicRelease". It is checked before the array is read, so the table and the dialog must
  // keep the same order.
  if (stampType < 0 || stampType >= count)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, stampType);
  const MUZ::RectAltUS pdf = ToPdf(rect);
  std::shared_ptr<MUZ::DAL::Annotation> made;
  {
    EditLock lock(m_document);
    made = m_page->AddRootStamp(pdf, kStampNames[stampType], std::wstring());
  }
  return Annotation::Create(made, m_document, m_document->GetPdfPage(GetPageNo()));
}

AnnotationPtr PdfPageEdit::AddTextMarkupAnnotation(const RectAUS& rect, int kind) const {
  const MUZ::RectAltUS pdf = ToPdf(rect);
  std::shared_ptr<MUZ::DAL::Annotation> made;
  {
    EditLock lock(m_document);
    switch (kind) {
    case 8: made = m_page->AddRootHighlight(pdf, true, std::wstring()); break;
    case 9: made = m_page->AddRootUnderline(pdf, true, std::wstring()); break;
    case 10: made = m_page->AddRootSquiggly(pdf, true, std::wstring()); break;
    case 11: made = m_page->AddRootStrikeOut(pdf, true, std::wstring()); break;
    default: throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, kind);
    }
  }
  return Annotation::Create(made, m_document, m_document->GetPdfPage(GetPageNo()));
}

AnnotationPtr PdfPageEdit::AddGoToPageLinkAnnotation(const RectAUS& rect, quint32 destinationPage, int fitting,
                                                 const RectAUS&, double zoom) const {
  const MUZ::RectAltUS pdf = ToPdf(rect);
  std::shared_ptr<MUZ::DAL::Annotation> made;
  {
    EditLock lock(m_document);
    const std::shared_ptr<MUZ::DAL::Page> target = m_document->GetDALDocument()->GetPage(destinationPage);
    std::shared_ptr<MUZ::DAL::Destination> destination;
    // Fitting 1 passes the target page alone, 2 adds the top of its crop box, and any other value
    // gives the top left corner and the zoom. In PDF space y grows upwards, so the top is y2.
    if (fitting == 1)
      destination = std::make_shared<MUZ::DAL::Destination>(target, false);
    else if (fitting == 2)
      destination = std::make_shared<MUZ::DAL::Destination>(target, target->GetCropBox().y2, true, false);
    else
      destination =
          std::make_shared<MUZ::DAL::Destination>(target, target->GetCropBox().x1, target->GetCropBox().y2, zoom);
    // A link gets either an action or a destination; here the action is null, while
    // AddGoToUriLinkAnnotation passes the action and leaves the destination null.
    made = m_page->AddRootLink(pdf, false, nullptr, destination, std::wstring());
  }
  return Annotation::Create(made, m_document, m_document->GetPdfPage(GetPageNo()));
}

AnnotationPtr PdfPageEdit::AddGoToUriLinkAnnotation(const RectAUS& rect, const QString& uri, bool isMap) const {
  const MUZ::RectAltUS pdf = ToPdf(rect);
  std::shared_ptr<MUZ::DAL::Annotation> made;
  {
    EditLock lock(m_document);
    // toStdString encodes the address as UTF-8.
    const auto action = std::make_shared<MUZ::DAL::URIAction>(uri.toStdString(), isMap);
    made = m_page->AddRootLink(pdf, false, action, nullptr, std::wstring());
  }
  return Annotation::Create(made, m_document, m_document->GetPdfPage(GetPageNo()));
}

AnnotationPtr PdfPageEdit::AddFileAttachmentAnnotation(const RectAUS& rect, const QString& path, const QString& description,
                                                   const QString& icon) const {
  const MUZ::RectAltUS pdf = ToPdf(rect);
  // Kept as the concrete type because SetIcon is called on it below, within the same lock as the
  // adding. An empty icon name leaves the annotation's icon as the library made it.
  std::shared_ptr<MUZ::DAL::FileAttachment> made;
  {
    EditLock lock(m_document);
    made = m_page->AddRootFileAttachment(pdf, QStringToWString(path), QStringToWString(description), std::wstring());
    if (!icon.isEmpty())
      made->SetIcon(icon.toStdString());
  }
  return Annotation::Create(made, m_document, m_document->GetPdfPage(GetPageNo()));
}

} // namespace Vyk
} // namespace Brevanteclor
