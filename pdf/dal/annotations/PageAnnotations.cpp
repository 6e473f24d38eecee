// The page's operations that add root annotations. Each checks its
// arguments before anything is written; the new dictionary is registered,
// listed and then filled, and a failure while filling takes it out again, so
// that an annotation is whole or absent.
#include "pdf/dal/Page.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"

#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageAnnotationsDetail {

typedef ADP::Dictionary_Annotation A;

std::shared_ptr<Annotation> AddRoot(const Core::Ptr& core, const PagePtrADP& page,
                                    const std::function<std::shared_ptr<Annotation>(const AnnotationPtrADP&)>& fill) {
  AnnotationPtrADP annotation;
  annotation.New();
  annotation->P = page;
  ADP::Document& document = core->GetDocument();
  document.AddNewObject(annotation);
  PageAddAnnot(page, annotation);
  try {
    return fill(annotation);
  } catch (...) {
    // Leave nothing behind: out of the list, out of the document.
    if (AnnotationHelpers::PageHasAnnot(page, annotation))
      PageRemoveAnnot(page, annotation);
    document.DeleteObject(annotation);
    throw;
  }
}

bool FiniteRect(const RectAltUS& r) {
  return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

void CheckRect(const RectAltUS& rect) {
  if (!FiniteRect(rect) || !(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
}

} // namespace PageAnnotationsDetail

using namespace PageAnnotationsDetail;

std::shared_ptr<Annotation> Page::AddRootMarkup(int32_t subtype, const RectAltUS& rect, const std::wstring& name) {
  Check();
  if (subtype < 0 || subtype > 17 || !A::IsMarkup(static_cast<enum A::Subtype>(subtype)))
    MUZ_THROW(ERR_WRONG_PARAM, subtype);
  if (!FiniteRect(rect) || !(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) -> std::shared_ptr<Annotation> {
    if (subtype == 0)
      return std::make_shared<StickyNote>(core, annotation, page, rect, name);
    MarkupAnnotation(core, annotation, page, static_cast<enum ADP::Dictionary_Annotation::Subtype>(subtype), rect,
                     1.0, name);
    return Annotation::Create(core, page, annotation);
  });
}

std::shared_ptr<Annotation> Page::AddRootTextMarkup(int32_t subtype,
                                                    const std::vector<KOB::Point<UserSpace>>& quadPoints,
                                                    const std::wstring& name) {
  Check();
  if (subtype < 8 || subtype > 11)
    MUZ_THROW(ERR_WRONG_PARAM, subtype);
  // The points are the constructor's to check; a refusal there takes the new
  // dictionary off the page again.
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) -> std::shared_ptr<Annotation> {
    if (subtype == 8)
      return std::make_shared<Highlight>(core, annotation, page, quadPoints,
                                         std::vector<std::pair<double, double>>(), name);
    if (subtype == 10)
      return std::make_shared<Squiggly>(core, annotation, page, quadPoints,
                                        std::vector<std::pair<double, double>>(), name);
    if (subtype == 11)
      return std::make_shared<StrikeOut>(core, annotation, page, quadPoints,
                                         std::vector<std::pair<double, double>>(), name);
    return std::make_shared<Underline>(core, annotation, page, quadPoints,
                                       std::vector<std::pair<double, double>>(), name);
  });
}

std::shared_ptr<Annotation> Page::AddRootInk(const std::vector<std::vector<KOB::Point<UserSpace>>>& lines,
                                             const std::wstring& name) {
  Check();
  Ink::CheckLines(lines);
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) -> std::shared_ptr<Annotation> {
    auto ink = std::make_shared<Ink>(core, annotation, page, Ink::BoundingBox(lines, 1.0), name);
    ink->SetColor(Annotation::ColorRGB(255, 0, 0));
    ink->SetLines(lines);
    return ink;
  });
}

std::shared_ptr<Caret> Page::AddRootCaret(const RectAltUS& rect, bool paragraph, const std::wstring& name) {
  Check();
  if (!FiniteRect(rect) || !(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return std::static_pointer_cast<Caret>(
      AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) -> std::shared_ptr<Annotation> {
        return std::make_shared<Caret>(core, annotation, page, rect, paragraph, name);
      }));
}

std::shared_ptr<StickyNote> Page::AddRootStickyNote(const RectAltUS& rect, const std::wstring& name) {
  Check();
  CheckRect(rect);
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  const Core::Ptr core = m_core;
  const PagePtrADP page = m_page;
  return std::static_pointer_cast<StickyNote>(
      AddRoot(m_core, m_page, [&](const AnnotationPtrADP& annotation) -> std::shared_ptr<Annotation> {
        return std::make_shared<StickyNote>(core, annotation, page, rect, name);
      }));
}

namespace PageAnnotationsDetail {

// Text markup of a kind over the text under rect, made by the kind's own
// creating constructor (with its appearance).
template <class Kind>
std::shared_ptr<Kind> AddTextMarkup(Page& self, const Core::Ptr& core, const PagePtrADP& page, int32_t subtype,
                                    const RectAltUS& rect, bool fit, const std::wstring& name) {
  if (rect.x1 >= rect.x2 || rect.y1 >= rect.y2)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  std::vector<KOB::Point<UserSpace>> points;
  std::vector<std::pair<double, double>> extents;
  self.GetAnnotQuadPoints(rect, fit, points, extents);
  return std::static_pointer_cast<Kind>(
      AddRoot(core, page, [&](const AnnotationPtrADP& annotation) -> std::shared_ptr<Annotation> {
        if (subtype == static_cast<int32_t>(A::Subtype::Highlight))
          return std::make_shared<Highlight>(core, annotation, page, points, extents, name);
        if (subtype == static_cast<int32_t>(A::Subtype::Underline))
          return std::make_shared<Underline>(core, annotation, page, points, extents, name);
        if (subtype == static_cast<int32_t>(A::Subtype::Squiggly))
          return std::make_shared<Squiggly>(core, annotation, page, points, extents, name);
        return std::make_shared<StrikeOut>(core, annotation, page, points, extents, name);
      }));
}

} // namespace PageAnnotationsDetail

std::shared_ptr<Highlight> Page::AddRootHighlight(const RectAltUS& rect, bool fit, const std::wstring& name) {
  Check();
  return AddTextMarkup<Highlight>(*this, m_core, m_page, static_cast<int32_t>(A::Subtype::Highlight), rect, fit, name);
}

std::shared_ptr<Underline> Page::AddRootUnderline(const RectAltUS& rect, bool fit, const std::wstring& name) {
  Check();
  return AddTextMarkup<Underline>(*this, m_core, m_page, static_cast<int32_t>(A::Subtype::Underline), rect, fit, name);
}

std::shared_ptr<Squiggly> Page::AddRootSquiggly(const RectAltUS& rect, bool fit, const std::wstring& name) {
  Check();
  return AddTextMarkup<Squiggly>(*this, m_core, m_page, static_cast<int32_t>(A::Subtype::Squiggly), rect, fit, name);
}

std::shared_ptr<StrikeOut> Page::AddRootStrikeOut(const RectAltUS& rect, bool fit, const std::wstring& name) {
  Check();
  return AddTextMarkup<StrikeOut>(*this, m_core, m_page, static_cast<int32_t>(A::Subtype::StrikeOut), rect, fit, name);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
