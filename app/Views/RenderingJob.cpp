/*
 * Builds a job with its own abort event, compares jobs field by field and passes aborts on to the
 * event. Readers of the event may hold it by shared pointer, apart from the job.
 */
#include "app/Views/RenderingJob.h"

namespace Brevanteclor {
namespace Vyk {

RenderingJob::RenderingJob(quint32 pageNo, const QSize& imageSize, int source, bool renderFormFields, int kind,
                           qreal scaleX, qreal scaleY, qreal pixelsPerPointX, qreal pixelsPerPointY,
                           const InteractionMode& mode, const QVector<QRectF>& renderBoxes)
    : m_pageNo(pageNo), m_source(source), m_kind(kind), m_scaleX(scaleX), m_scaleY(scaleY),
      m_pixelsPerPointX(pixelsPerPointX), m_pixelsPerPointY(pixelsPerPointY), m_imageSize(imageSize),
      m_renderBoxes(renderBoxes), m_renderFormFields(renderFormFields),
      m_abortEvent(std::make_shared<RenderingAbortEvent>()), m_mode(mode) {}

bool RenderingJob::operator==(const RenderingJob& o) const {
  if (m_renderBoxes.size() != o.m_renderBoxes.size())
    return false;
  // Edges are compared exactly, where QRectF's own == allows a small tolerance. Order counts: the
  // same boxes in another order make a different job.
  for (int i = 0; i < m_renderBoxes.size(); ++i) {
    const QRectF& a = m_renderBoxes[i];
    const QRectF& b = o.m_renderBoxes[i];
    if (a.left() != b.left() || a.top() != b.top() || a.right() != b.right() || a.bottom() != b.bottom())
      return false;
  }
  return m_pageNo == o.m_pageNo && m_source == o.m_source && m_kind == o.m_kind && m_scaleX == o.m_scaleX &&
         m_scaleY == o.m_scaleY && m_pixelsPerPointX == o.m_pixelsPerPointX &&
         m_pixelsPerPointY == o.m_pixelsPerPointY && m_imageSize == o.m_imageSize &&
         m_renderFormFields == o.m_renderFormFields && m_mode == o.m_mode;
}

// Const, since the flag lives in the shared event: a copied job has the same event, so aborting
// one aborts both.
void RenderingJob::Abort() const {
  if (m_abortEvent)
    m_abortEvent->Abort();
}

bool RenderingJob::IsAborted() const { return m_abortEvent && m_abortEvent->IsAborted(); }

void RegisterRenderingJobMetaType() {
  // The static's initializer runs once, however often this is called. Queued connections find a
  // type by its name as text, hence a registration for each spelling.
  static const int id = [] {
    qRegisterMetaType<RenderingJobPtr>("std::shared_ptr< Vyk::RenderingJob >");
    return qRegisterMetaType<RenderingJobPtr>("Brevanteclor::Vyk::RenderingJobPtr");
  }();
  (void)id;
}

} // namespace Vyk
} // namespace Brevanteclor
