/*
 * Gives access to what a link does and where it leads, and words its tooltip. Accessors take a
 * NativeAccess lock around the library call; getters turn a failure into the same answer as an
 * absent value, so callers cannot tell the two apart. Several setters first compare with the
 * current value through the matching getter, before taking their own lock, and leave the document
 * alone when nothing would change. Render is the exception that passes failures on.
 */
#include "app/Annotations/Link/LinkAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/ViewDestination.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/annotations/Link.h"

#include <QCoreApplication>
#include <cassert>

namespace Brevanteclor {
namespace Vyk {

LinkAnnotation::LinkAnnotation(const std::shared_ptr<MUZ::DAL::Link>& annotation, PdfDocument* document,
                               const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : Annotation(annotation, document, page, parent), m_link(annotation) {}

void LinkAnnotation::Move(const OffsetAUS& offset) { MoveRect(offset); }

// No opacity is read from the link: the answer is 1.0 whatever the document holds, though native
// access is still taken and released first.
qreal LinkAnnotation::GetOpacity() const {
  { PdfDocument::NativeAccess lock(GetDocument()); }
  return 1.0;
}

// The value is ignored, which keeps GetOpacity's constant answer true.
void LinkAnnotation::SetOpacity(double) { PdfDocument::NativeAccess lock(GetDocument()); }

std::vector<PDFAction::Step> LinkAnnotation::GetActionSteps() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    MUZ::DAL::Action::Ptr action = m_link->GetAction();
    if (!action)
      return {};
    // The steps are read while the lock is still held, unlike in GetAction, which gives it up
    // before building its object.
    return PDFAction::ReadSteps(action, GetDocument());
  }
  VYK_KIND_CATCH(return {})
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return {};
}

PDFAction* LinkAnnotation::GetAction() const {
  try {
    // Declared outside the inner block so that the action outlives the lock, which is released
    // before the factory runs.
    MUZ::DAL::Action::Ptr action;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      action = m_link->GetAction();
    }
    // Null stands for a link without an action as well as for a failed read.
    return action ? PDFActionFactory::Create(action, GetDocument()) : nullptr;
  }
  VYK_KIND_CATCH(return nullptr)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return nullptr;
}

quint32 LinkAnnotation::GetDestinationPage(bool* remote) const {
  // Set before anything can return or throw, so the flag is defined on each way out. Callers that
  // do not need it may pass null.
  if (remote)
    *remote = false;
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    std::shared_ptr<MUZ::DAL::Destination> destination = m_link->GetDestination();
    if (!destination)
      return 0;
    // A page number in another file would be mistaken for one in this document, so a remote
    // destination answers 0 and is told apart by the flag alone.
    if (destination->IsRemote()) {
      if (remote)
        *remote = true;
      return 0;
    }
    return destination->GetPageNo();
  }
  VYK_KIND_CATCH(return 0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return 0;
}

bool LinkAnnotation::GetViewDestination(ViewDestination& out) const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    const std::shared_ptr<MUZ::DAL::Destination> destination = m_link->GetDestination();
    // False covers both a link without a destination and one that ViewDestination::Read does not
    // accept.
    return destination && ViewDestination::Read(*destination, out);
  }
  VYK_KIND_CATCH(return false)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return false;
}

std::shared_ptr<MUZ::DAL::Destination> LinkAnnotation::GetDestination() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return m_link->GetDestination();
  }
  VYK_KIND_CATCH(return nullptr)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return nullptr;
}

void LinkAnnotation::SetAction(const PDFAction* action) {
  // Null is ignored, so this method cannot be used to remove a link's action.
  if (!action)
    return;
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    m_link->SetAction(action->GetDALAction());
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

void LinkAnnotation::SetDestination(std::shared_ptr<const MUZ::DAL::Destination> destination) {
  try {
    // A null destination is passed on to the library only if the link has one now. GetDestination
    // also answers null when its read fails, and then nothing is written either.
    if (!destination && !GetDestination())
      return;
    PdfDocument::NativeAccess lock(GetDocument());
    m_link->SetDestination(destination);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

LINK_HIGHLIGHT_MODE LinkAnnotation::GetHighlightMode() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    const int32_t mode = static_cast<int32_t>(m_link->GetHighlightMode());
    // The cast relies on both enums sharing the numbers 1 to 3. Any other library value, such as 0
    // or 4, reads as LINK_HIGHLIGHT_NONE.
    return mode >= 1 && mode <= 3 ? static_cast<LINK_HIGHLIGHT_MODE>(mode) : LINK_HIGHLIGHT_NONE;
  }
  VYK_KIND_CATCH(return LINK_HIGHLIGHT_NONE)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return LINK_HIGHLIGHT_NONE;
}

void LinkAnnotation::SetHighlightMode(LINK_HIGHLIGHT_MODE mode) {
  // Modes outside the enum's range are dropped before the cast below. As GetHighlightMode also
  // reports unknown or unreadable modes as LINK_HIGHLIGHT_NONE, asking for that mode then writes
  // nothing.
  if (mode < LINK_HIGHLIGHT_NONE || mode > LINK_HIGHLIGHT_PUSH || GetHighlightMode() == mode)
    return;
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    m_link->SetHighlightMode(static_cast<enum MUZ::ADP::Dictionary_Annotation::Link::H>(mode));
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

QVector<PointAUS> LinkAnnotation::GetQuadPoints() const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    // The library's points are converted with the page to application user space; SetQuadPoints
    // makes the reverse trip.
    return KindHelpers::ToAUS(GetPdfPage(), m_link->GetQuadPoints());
  }
  VYK_KIND_CATCH(return {})
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return {};
}

void LinkAnnotation::SetQuadPoints(const QVector<PointAUS>& points) {
  // Compared in application user space, as callers see the points. An unreadable list counts as
  // empty, so an empty request then returns here.
  if (points == GetQuadPoints())
    return;
  try {
    // Converted before the lock is taken, so a failed conversion leaves the stored points as they
    // were.
    const std::vector<KindHelpers::PointUS> pdf = KindHelpers::ToUS(GetPdfPage(), points);
    PdfDocument::NativeAccess lock(GetDocument());
    m_link->SetQuadPoints(pdf);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

// The first source that applies wins: the action, then a remote destination, then a page above 0,
// then "Unknown". A link with both an action and a destination is therefore described by its
// action.
QString LinkAnnotation::ToolTipText(const std::vector<PDFAction::Step>& steps, quint32 destinationPage, bool remote,
                                    const QString& content, bool withHint) {
  // A static method has no object to translate through, so the texts are looked up under the fixed
  // context "LinkAnnotation".
  auto tr = [](const char* text) { return QCoreApplication::translate("LinkAnnotation", text); };
  QString text;
  // Only an action we can carry out is named: one the link cannot follow
  // reads as unknown, as a link going nowhere does.
  if (!steps.empty() && steps.front().action) {
    // Only the first step is named, however many follow it.
    const PDFAction::Step& step = steps.front();
    text = tr("Link action: ");
    switch (step.kind) {
    case PDFAction::GoTo:
      // Page 3 reads "Link action: Go to page 3"; a page of 0 or less means no known target and
      // reads "Unknown".
      text += tr("Go to page ") + (step.page > 0 ? QString::number(step.page) : tr("Unknown"));
      break;
    case PDFAction::GoToR: text += tr("Go to file ") + step.target; break;
    case PDFAction::GoToE: text += tr("Go to embedded file "); break;
    case PDFAction::Launch: text += tr("Open file ") + step.target; break;
    case PDFAction::Thread: text += tr("Begin reading article thread"); break;
    case PDFAction::URI: text += tr("Go to URI ") + step.target; break;
    case PDFAction::Sound: text += tr("Sound"); break;
    case PDFAction::Movie: text += tr("Movie"); break;
    case PDFAction::Hide: text += tr("Hide"); break;
    case PDFAction::SubmitForm: text += tr("Submit Form"); break;
    case PDFAction::ResetForm: text += tr("Reset Form"); break;
    case PDFAction::ImportData: text += tr("Import Data"); break;
    case PDFAction::JavaScript: text += tr("Java Script"); break;
    case PDFAction::SetOCGState: text += tr("Set OCG State"); break;
    case PDFAction::Rendition: text += tr("Rendition"); break;
    case PDFAction::Trans: text += tr("Trans"); break;
    case PDFAction::GoTo3DView: text += tr("3D View"); break;
    default: text += tr("Unknown"); break;
    }
  } else if (remote) {
    text = tr("Link destination, ") + tr("file: ") + tr("Unknown");
  } else if (destinationPage > 0) {
    text = tr("Link destination, ") + tr("page: ") + QString::number(destinationPage);
  } else {
    text = tr("Unknown");
  }
  // Appended without a separator: page 5 with content " (notes)" gives "Link destination, page: 5
  // (notes)".
  text += content;
  if (withHint)
    text += "\n" + tr("(To activate, press \"Alt\" and click the Left Mouse Button.)");
  return text;
}

// Draws into the caller's buffer, with rect given in application user space. Errors are logged and
// rethrown, as there is no return value by which a caller could notice that the drawing failed.
void LinkAnnotation::Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width, quint32 height,
                            MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha,
                            qint32 stride, const RectAltAUS& rect, const KOB::RightAnglesDegs& rotation) const {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    // Models are made with their page only.
    assert(GetPdfPage());
    // Page matrices turn by right angles, so the mapped corners order into
    // the library rectangle.
    const MUZ::RectAltUS pdf = GetPdfPage()->GetUserSpaceMatrix().GetInverted().Transform(rect);
    // Only the rectangle is converted, by the inverse of the page matrix; the rotation and the
    // buffer layout go through as given.
    m_link->Render(appearance, buffer, width, height, colorSpace, background, alpha, stride, pdf, rotation);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
