#pragma once
// Small helpers shared by the kind models: the typed library annotation of a
// model, point conversions between PDF user space and the page space of the
// application, and the frame that logs a failure at the model boundary.
#include "app/Annotations/Annotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"

#include <QVector>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {
namespace KindHelpers {

// The library annotation as its kind; an inconsistency error when it is not.
template <class Kind> std::shared_ptr<Kind> As(const Annotation::DALPtr& annotation) {
  std::shared_ptr<Kind> kind = std::dynamic_pointer_cast<Kind>(annotation);
  if (!kind)
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  return kind;
}

typedef KOB::Point<MUZ::UserSpace> PointUS;

inline PointAUS ToAUS(const PdfPagePtr& page, const PointUS& p) {
  return page->GetUserSpaceMatrix().Transform(p);
}
inline PointUS ToUS(const PdfPagePtr& page, const PointAUS& p) {
  return page->GetUserSpaceMatrix().GetInverted().Transform(p);
}

inline QVector<PointAUS> ToAUS(const PdfPagePtr& page, const std::vector<PointUS>& points) {
  QVector<PointAUS> out;
  for (const PointUS& p : points)
    out.append(ToAUS(page, p));
  return out;
}

inline std::vector<PointUS> ToUS(const PdfPagePtr& page, const QVector<PointAUS>& points) {
  std::vector<PointUS> out;
  for (const PointAUS& p : points)
    out.push_back(ToUS(page, p));
  return out;
}

inline QVector<PointAUS> Shifted(QVector<PointAUS> points, const OffsetAUS& offset) {
  for (PointAUS& p : points) {
    p.x += offset.dx;
    p.y += offset.dy;
  }
  return points;
}

} // namespace KindHelpers
} // namespace Vyk
} // namespace Brevanteclor

// Logs a library failure at the model boundary and answers onFailure.
#define VYK_KIND_CATCH(onFailure)                                                                                      \
  catch (const KOB::Errors& errors) {                                                                                  \
    VYK_LOG << ErrorsToQString(errors);                                                                                \
    onFailure;                                                                                                         \
  }
