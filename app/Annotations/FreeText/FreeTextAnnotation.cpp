#include "app/Annotations/FreeText/FreeTextAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "app/Annotations/SpannedRect.h"
#include "pdf/dal/annotations/FreeText.h"

namespace Brevanteclor {
namespace Vyk {

FreeTextAnnotation::FreeTextAnnotation(const std::shared_ptr<MUZ::DAL::FreeText>& annotation, PdfDocument* document,
                                       const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : MarkupAnnotation(annotation, document, page, parent), m_freeText(annotation) {}

RectAltAUS FreeTextAnnotation::GetInnerRect() const {
  try {
    MUZ::RectAltUS rect;
    MUZ::DAL::InnerIndent indent;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      MUZ::DAL::FreeText::Ptr freeText = m_freeText;
      rect = freeText->GetRect();
      indent = freeText->GetInnerIndent();
    }
    if (indent.IsAbsent())
      indent.bottom = indent.top = indent.left = indent.right = 0;
    const MUZ::RectAltUS box(rect.x1 + indent.left, rect.y1 + indent.bottom, rect.x2 - indent.right,
                             rect.y2 - indent.top);
    if (!GetPdfPage())
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
    const RectAUS r = SpannedRect(GetPdfPage()->GetUserSpaceMatrix(), box);
    return RectAltAUS(r.x, r.y, r.x + r.width, r.y + r.height);
  }
  VYK_KIND_CATCH(return RectAltAUS())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return RectAltAUS();
}

QVector<PointAUS> FreeTextAnnotation::GetCalloutCoordinates() const {
  try {
    MUZ::DAL::CalloutCoordinates cl;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      cl = m_freeText->GetCalloutCoordinates();
    }
    // The library counts the points: a negative coordinate is a point like
    // any other, not a missing one.
    std::vector<KindHelpers::PointUS> points;
    if (cl.count >= 2) {
      points.push_back(KindHelpers::PointUS(cl.x1, cl.y1));
      points.push_back(KindHelpers::PointUS(cl.x2, cl.y2));
    }
    if (cl.count == 3)
      points.push_back(KindHelpers::PointUS(cl.x3, cl.y3));
    if (points.empty())
      return QVector<PointAUS>();
    if (!GetPdfPage())
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
    return KindHelpers::ToAUS(GetPdfPage(), points);
  }
  VYK_KIND_CATCH(return QVector<PointAUS>())
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return QVector<PointAUS>();
}

void FreeTextAnnotation::SetCalloutCoordinates(const QVector<PointAUS>& points) {
  try {
    const QVector<PointAUS> current = GetCalloutCoordinates();
    bool same = current.size() == points.size();
    for (int i = 0; same && i < points.size(); ++i)
      same = current[i].x == points[i].x && current[i].y == points[i].y;
    if (same)
      return;
    MUZ::DAL::CalloutCoordinates cl;
    if (points.size() >= 2 && points.size() <= 3) {
      if (!GetPdfPage())
        throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
      const std::vector<KindHelpers::PointUS> pdf = KindHelpers::ToUS(GetPdfPage(), points);
      cl.x1 = pdf[0].x, cl.y1 = pdf[0].y, cl.x2 = pdf[1].x, cl.y2 = pdf[1].y;
      if (pdf.size() == 3)
        cl.x3 = pdf[2].x, cl.y3 = pdf[2].y;
      cl.count = int(pdf.size());
    }
    PdfDocument::NativeAccess lock(GetDocument());
    m_freeText->SetCalloutCoordinates(cl);
  }
  VYK_KIND_CATCH((void)0)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
}

LINE_ENDING_STYLE FreeTextAnnotation::GetLineEndingStyle() {
  try {
    PdfDocument::NativeAccess lock(GetDocument());
    return LINE_ENDING_STYLE(static_cast<int32_t>(m_freeText->GetLineEndingStyle()));
  }
  VYK_KIND_CATCH(return LINE_ENDING_NONE)
  catch (...) {
    VYK_LOG << "Some unknown exception is caught";
  }
  return LINE_ENDING_NONE;
}

void FreeTextAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  MoveRect(offset);
  // The library keeps /CL where it was when the rectangle moves.
  const QVector<PointAUS> callout = GetCalloutCoordinates();
  if (!callout.isEmpty())
    SetCalloutCoordinates(KindHelpers::Shifted(callout, offset));
}

} // namespace Vyk
} // namespace Brevanteclor
