#pragma once
// Small helpers shared by the kind models: point conversions between PDF user
// space and the page space of the application, the reads and writes several
// kinds share on their typed library objects, and the frame that logs a
// failure at the model boundary.
#include "app/Annotations/Annotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"

#include <QColor>
#include <QPointF>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {
namespace KindHelpers {

typedef KOB::Point<MUZ::UserSpace> PointUS;

inline PointAUS ToAUS(const std::shared_ptr<const PdfPage>& page, const PointUS& p) {
  return page->GetUserSpaceMatrix().Transform(p);
}
inline PointUS ToUS(const std::shared_ptr<const PdfPage>& page, const PointAUS& p) {
  return page->GetUserSpaceMatrix().GetInverted().Transform(p);
}

// The page matrix is taken once for the whole list.
inline QVector<PointAUS> ToAUS(const std::shared_ptr<const PdfPage>& page, const std::vector<PointUS>& points) {
  const PdfPage::UserSpaceMatrix m = page->GetUserSpaceMatrix();
  QVector<PointAUS> out;
  for (const PointUS& p : points)
    out.append(m.Transform(p));
  return out;
}

// The inverse is formed before any point is mapped, so a page matrix that has
// none fails also for an empty list.
inline std::vector<PointUS> ToUS(const std::shared_ptr<const PdfPage>& page, const QVector<PointAUS>& points) {
  const auto inverse = page->GetUserSpaceMatrix().GetInverted();
  std::vector<PointUS> out;
  for (const PointAUS& p : points)
    out.push_back(inverse.Transform(p));
  return out;
}

inline QVector<PointAUS> Shifted(QVector<PointAUS> points, const OffsetAUS& offset) {
  for (PointAUS& p : points) {
    p.x += offset.dx;
    p.y += offset.dy;
  }
  return points;
}

// The interior colour (/IC) of a kind that has one: no colour reads as
// Qt::transparent, any other as its opaque 8-bit components.
template <class Kind> QColor ReadInteriorColor(const Annotation& model, const std::shared_ptr<Kind>& kind) {
  typename Kind::ColorRGB stored;
  {
    PdfDocument::NativeAccess lock(model.GetDocument());
    stored = kind->GetInteriorColor();
  }
  return stored.unset ? QColor(Qt::transparent) : QColor(stored.red, stored.green, stored.blue);
}

// Writes only a colour the library does not hold already, so an unchanged
// colour leaves the document (and its modification date) as it was.
template <class Kind>
void WriteInteriorColor(const Annotation& model, const std::shared_ptr<Kind>& kind, const QColor& color) {
  if (ReadInteriorColor(model, kind) == color)
    return;
  typename Kind::ColorRGB wanted;
  if (color != QColor(Qt::transparent))
    wanted = typename Kind::ColorRGB(uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()));
  PdfDocument::NativeAccess lock(model.GetDocument());
  if (kind->GetInteriorColor() == wanted)
    return;
  kind->SetInteriorColor(wanted);
}

// The shape's own boundary inside the rectangle of a kind with /RD, as the
// page shows it; the empty rectangle when the insets leave nothing.
template <class Kind> RectAUS ReadInnerRect(const Annotation& model, const std::shared_ptr<Kind>& kind) {
  MUZ::RectAltUS rect;
  MUZ::DAL::InnerIndent indent;
  {
    PdfDocument::NativeAccess lock(model.GetDocument());
    rect = kind->GetRect();
    indent = kind->GetInnerIndent();
  }
  if (indent.IsAbsent())
    indent.bottom = indent.top = indent.left = indent.right = 0;
  const double x1 = rect.x1 + indent.left, x2 = rect.x2 - indent.right;
  const double y1 = rect.y1 + indent.bottom, y2 = rect.y2 - indent.top;
  if (x2 < x1 || y2 < y1)
    return RectAUS(0, 0, 0, 0);
  if (!model.GetPdfPage())
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
  const PointAUS a = ToAUS(model.GetPdfPage(), PointUS(x1, y1));
  const PointAUS b = ToAUS(model.GetPdfPage(), PointUS(x2, y2));
  return RectAUS(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Stores /RD so that the shape's boundary becomes rect; the insets are
// worked out in full before the library is called, and the library checks
// them against the rectangle, so a refused rect changes nothing.
template <class Kind>
void WriteInnerRect(const Annotation& model, const std::shared_ptr<Kind>& kind, const RectAUS& rect) {
  const RectAUS current = ReadInnerRect(model, kind);
  if (current.x == rect.x && current.y == rect.y && current.width == rect.width && current.height == rect.height)
    return;
  if (!model.GetPdfPage())
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
  const PdfPage::UserSpaceMatrix m = model.GetPdfPage()->GetUserSpaceMatrix();
  // A freely turned page would make the boundary a rhombus, which /RD cannot hold.
  if (!((m.a == 0 && m.d == 0) || (m.b == 0 && m.c == 0)))
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
  const PointUS a = ToUS(model.GetPdfPage(), PointAUS(rect.x, rect.y));
  const PointUS b = ToUS(model.GetPdfPage(), PointAUS(rect.x + rect.width, rect.y + rect.height));
  PdfDocument::NativeAccess lock(model.GetDocument());
  const MUZ::RectAltUS box = kind->GetRect();
  MUZ::DAL::InnerIndent indent;
  indent.left = std::min(a.x, b.x) - box.x1;
  indent.right = box.x2 - std::max(a.x, b.x);
  indent.bottom = std::min(a.y, b.y) - box.y1;
  indent.top = box.y2 - std::max(a.y, b.y);
  kind->SetInnerIndent(indent);
}

// Both line endings (/LE) of a kind that has them; None at both ends when
// they cannot be read.
template <class Kind>
void ReadLineEndings(const Annotation& model, const std::shared_ptr<Kind>& kind, int& start, int& end) {
  typename Kind::LineEndingStyle s, e;
  {
    PdfDocument::NativeAccess lock(model.GetDocument());
    kind->GetLineEnding(s, e);
  }
  start = int(s);
  end = int(e);
}

// Writes both endings unless both are unchanged; styles outside 0..9 are
// refused before the library is called.
template <class Kind>
void WriteLineEndings(const Annotation& model, const std::shared_ptr<Kind>& kind, int start, int end) {
  if (start < 0 || start > 9 || end < 0 || end > 9)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  int currentStart = -1, currentEnd = -1;
  ReadLineEndings(model, kind, currentStart, currentEnd);
  if (currentStart == start && currentEnd == end)
    return;
  PdfDocument::NativeAccess lock(model.GetDocument());
  kind->SetLineEnding(typename Kind::LineEndingStyle(start), typename Kind::LineEndingStyle(end));
}

// A map in general form: (x, y) goes to (a x + c y + e, b x + d y + f).
struct GeneralMap {
  double a, b, c, d, e, f;
  QPointF Map(double x, double y) const { return QPointF(a * x + c * y + e, b * x + d * y + f); }
};

// The inverse through the common library's own: a determinant of exactly 0
// or an entry that is not finite has none ("KOB::operationNotAvailable").
template <class Matrix> GeneralMap Inverted(const Matrix& m) {
  const auto r = m.GetInverted();
  return GeneralMap{r.a, r.b, r.c, r.d, r.e, r.f};
}

// The rectangle of two page corners in PDF user space: both go through the
// page matrix's inverse, taken once, and the smaller x and y make the first
// corner.
inline MUZ::RectAltUS ToUS(const std::shared_ptr<const PdfPage>& page, const RectAltAUS& rect) {
  const GeneralMap inverse = Inverted(page->GetUserSpaceMatrix());
  const QPointF a = inverse.Map(rect.x1, rect.y1), b = inverse.Map(rect.x2, rect.y2);
  return MUZ::RectAltUS(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                        std::max(a.y(), b.y()));
}

// The own rectangle of a kind that turns freely (stamps, watermarks): its
// corners in the appearance's content space, the map from there to PDF user
// space and the page's map from there to application user space.
struct OrigRect {
  MUZ::RectAltC content;
  MUZ::MatrixC2US toPdf;
  PdfPage::UserSpaceMatrix toApp;
};

// The rectangle and its map are read under the lock, the page's map after it.
template <class Kind> OrigRect ReadOrigRect(const Annotation& model, const std::shared_ptr<Kind>& kind) {
  OrigRect r;
  {
    PdfDocument::NativeAccess lock(model.GetDocument());
    r.content = kind->GetRectC();
    r.toPdf = kind->GetTransMtxF();
  }
  r.toApp = model.GetPdfPage()->GetUserSpaceMatrix();
  return r;
}

// p1-p2 and p3-p4 along the rectangle's own x axis, p1-p3 and p2-p4 along
// its y axis.
inline void OrigRectPoints(const OrigRect& r, PointAUS& p1, PointAUS& p2, PointAUS& p3, PointAUS& p4) {
  const auto put = [&r](PointAUS& p, double x, double y) {
    const MUZ::MatrixC2US& t = r.toPdf;
    const PdfPage::UserSpaceMatrix& m = r.toApp;
    const double ux = t.a * x + t.c * y + t.e, uy = t.b * x + t.d * y + t.f;
    p = PointAUS(m.a * ux + m.c * uy + m.e, m.b * ux + m.d * uy + m.f);
  };
  put(p1, r.content.x1, r.content.y1);
  put(p2, r.content.x2, r.content.y1);
  put(p3, r.content.x1, r.content.y2);
  put(p4, r.content.x2, r.content.y2);
}

// The point back through the page's map into PDF user space, then through
// the rectangle's map into its content space; edges inside.
inline bool InOrigRect(const OrigRect& r, const PointAUS& point) {
  const QPointF q1 = Inverted(r.toApp).Map(point.x, point.y);
  const QPointF q2 = Inverted(r.toPdf).Map(q1.x(), q1.y());
  return r.content.x1 <= q2.x() && q2.x() <= r.content.x2 && r.content.y1 <= q2.y() && q2.y() <= r.content.y2;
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
