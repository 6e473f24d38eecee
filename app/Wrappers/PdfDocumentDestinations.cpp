// The outline and destinations of a PdfDocument: the bookmark models, and
// destinations to its pages (or to pages of another file) for links,
// bookmarks and go-to actions.
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/PreviewPanel/BookmarkItemModel.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Destination.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Outline.h"

#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kDestinationsSource[] = "Vyk/Wrappers/pdfdocument";

// Logs and hands a copy to errors (never cleared first); false on failure.
template <class F> bool LoggedDestination(KOB::Errors* errors, const char* function, int line, F work) {
  try {
    work();
    return true;
  } catch (const KOB::Errors& e) {
    VYK_LOG << kDestinationsSource << QString::number(line) << function << ErrorsToQString(e);
    if (errors)
      *errors = e;
  } catch (...) {
    VYK_LOG << kDestinationsSource << QString::number(line) << function << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), function, line);
  }
  // Nothing is raised again, so the operations below still return after a failure, with whatever
  // their work had stored by then.
  return false;
}
} // namespace

// Without a library document the list is empty and no error is set. If building a model throws,
// the models finished before it are still returned.
QVector<BookmarkItemModel*> PdfDocument::GetBookmarks(KOB::Errors* errors) const {
  QVector<BookmarkItemModel*> models;
  auto* self = const_cast<PdfDocument*>(this);
  LoggedDestination(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    std::vector<std::shared_ptr<MUZ::DAL::Outline>> top;
    {
      // The lock covers only the collecting of the top-level entries and is released before the
      // models are built.
      NativeAccess lock(self);
      const size_t count = m_pdf ? m_pdf->GetOutlinesNum() : 0;
      // Entries past kMaxItems would find the budget used up, so they are not even fetched.
      for (size_t i = 0; i < count && i < static_cast<size_t>(BookmarkItemModel::kMaxItems); ++i)
        top.push_back(m_pdf->GetOutline(i));
    }
    // One item budget for the whole outline, top level included.
    int budget = BookmarkItemModel::kMaxItems;
    for (const auto& outline : top) {
      if (budget <= 0)
        break;
      // The entry pays for itself before its constructor gets the shared counter. With 5 left, the
      // constructor sees 4; if it uses up all 4, the next top-level entry ends the loop.
      --budget;
      models.append(new BookmarkItemModel(outline, self, self, 0, &budget));
    }
  });
  return models;
}

// The rect matters only to DestinationFitR and the zoom only to DestinationXYZ; the other types
// take their position from the crop box or need none. Any failure gives null.
std::shared_ptr<MUZ::DAL::Destination> PdfDocument::CreateDestination(quint32 pageNo, DestinationFitType fit,
                                                                      RectAUS rect, double zoom, KOB::Errors* errors) {
  using MUZ::DAL::Destination;
  // The range test relies on DestinationXYZ and DestinationFitBV being the first and last enum
  // values. A value outside is only logged: errors stays untouched, so callers must test for null.
  if (fit < DestinationXYZ || fit > DestinationFitBV) {
    VYK_LOG << "Unknow destination fitting type:" << QString::number(int(fit));
    return nullptr;
  }
  std::shared_ptr<Destination> made;
  LoggedDestination(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    const std::shared_ptr<MUZ::DAL::Page> page = m_pdf->GetPage(pageNo);
    const MUZ::RectAltUS crop = page->GetCropBox();
    switch (fit) {
    case DestinationXYZ: made = std::make_shared<Destination>(page, crop.x1, crop.y2, zoom); break;
    case DestinationFit: made = std::make_shared<Destination>(page, false); break;
    case DestinationFitB: made = std::make_shared<Destination>(page, true); break;
    // In these four cases the first flag is true for a horizontal fit, which takes the top edge,
    // and false for a vertical one, which takes the left edge. The second is true for the FitB
    // variants.
    case DestinationFitH: made = std::make_shared<Destination>(page, crop.y2, true, false); break;
    case DestinationFitBH: made = std::make_shared<Destination>(page, crop.y2, true, true); break;
    case DestinationFitV: made = std::make_shared<Destination>(page, crop.x1, false, false); break;
    case DestinationFitBV: made = std::make_shared<Destination>(page, crop.x1, false, true); break;
    case DestinationFitR: {
      // Both corners through the page's matrix, then ordered: a rectangle
      // drawn leftwards or upwards is the same rectangle.
      const PdfPage wrapper(this, page, pageNo);
      // The rect arrives in the coordinates the page's matrix produces, while the destination is
      // stored in user space, hence the inverse.
      const auto inverse = wrapper.GetUserSpaceMatrix().GetInverted();
      const KOB::Point<MUZ::UserSpace> a = inverse.Transform(PointAUS(rect.x, rect.y));
      const KOB::Point<MUZ::UserSpace> b = inverse.Transform(PointAUS(rect.x + rect.width, rect.y + rect.height));
      // Corners that come out as (300, 700) and (100, 500) give 100, 500, 300, 700.
      made = std::make_shared<Destination>(page, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                           std::max(a.y, b.y));
      break;
    }
    }
  });
  return made;
}

// The page number is not checked against this document, since the page belongs to another file;
// m_pdf only supplies the library core.
std::shared_ptr<MUZ::DAL::Destination> PdfDocument::CreateRemoteDestination(quint32 pageNo, KOB::Errors* errors) {
  std::shared_ptr<MUZ::DAL::Destination> made;
  LoggedDestination(errors, __PRETTY_FUNCTION__, __LINE__, [&]() {
    NativeAccess access(this);
    made = std::make_shared<MUZ::DAL::Destination>(m_pdf->GetCore(), true, pageNo, false);
  });
  return made;
}

} // namespace Vyk
} // namespace Brevanteclor
