/*
 * Keeps jobs in three queues by kind and draws them only when a test asks, in the caller's thread.
 * AddJob and RemoveJob note each request and then update the queues; the finishing calls take a
 * job out and pass it to Deliver, which fills its image and emits PageRendered. RenderPageNow
 * bypasses the queues and may be called from several threads, so it draws under a lock.
 */
#include "tests/app/FakeRenderSource.h"

#include "app/Common/ErrorTexts.h"

#include <QMutexLocker>
#include <QThread>
#include <string>

namespace Brevanteclor {
namespace Vyk {

FakeRenderSource::FakeRenderSource(const QVector<QSizeF>& pageSizes, QObject* parent)
    : PageRenderSource(parent), m_pageSizes(pageSizes) {}

// Page numbers start at 1: page 1 reads index 0. Page 0 or one past the end gives a default
// QSizeF, which is invalid.
QSizeF FakeRenderSource::GetPageSize(quint32 pageNo) const { return m_pageSizes.value(int(pageNo) - 1); }

void FakeRenderSource::AddJob(const RenderingJobPtr& job) {
  if (!job)
    return;
  m_added.append(job);
  // A kind outside 0 to 2 is queued as 1, so 5 and -1 both land there.
  const int kind = job->GetKind() >= 0 && job->GetKind() <= 2 ? job->GetKind() : 1;
  if (kind != 2) {
    QList<RenderingJobPtr>& queue = m_queues[kind];
    // Runs backwards so that removing an entry does not shift those still to be looked at.
    for (int i = queue.size() - 1; i >= 0; --i)
      if (queue[i]->GetPageNo() == job->GetPageNo() && queue[i]->GetSource() == job->GetSource()) {
        queue[i]->Abort();
        queue.removeAt(i);
      }
  }
  m_queues[kind].append(job);
}

void FakeRenderSource::RemoveJob(int kind, int source, quint32 pageNo) {
  m_removals.append(Removal{kind, source, pageNo});
  // Jobs of kind 2 stay queued; the request is only recorded.
  if (kind == 2)
    return;
  QList<RenderingJobPtr>& queue = m_queues[kind == 0 ? 0 : 1];
  for (int i = queue.size() - 1; i >= 0; --i)
    if (queue[i]->GetPageNo() == pageNo && queue[i]->GetSource() == source) {
      queue[i]->Abort();
      queue.removeAt(i);
    }
}

void FakeRenderSource::ClearRecords() {
  m_added.clear();
  m_removals.clear();
}

QList<RenderingJobPtr> FakeRenderSource::GetWaitingJobs() const { return m_queues[0] + m_queues[2] + m_queues[1]; }

QList<quint32> FakeRenderSource::GetWaitingPages() const {
  QList<quint32> pages;
  for (const RenderingJobPtr& job : GetWaitingJobs())
    pages.append(job->GetPageNo());
  return pages;
}

bool FakeRenderSource::FinishPage(quint32 pageNo) { return Finish(pageNo, false); }
bool FakeRenderSource::FailPage(quint32 pageNo) { return Finish(pageNo, true); }

bool FakeRenderSource::Finish(quint32 pageNo, bool fail) {
  // The same order as GetWaitingJobs, so FinishAll, passing the first waiting job's page, gets
  // that very job.
  for (int order : {0, 2, 1}) {
    QList<RenderingJobPtr>& queue = m_queues[order];
    for (int i = 0; i < queue.size(); ++i)
      if (queue[i]->GetPageNo() == pageNo) {
        // Taken out before delivery, since a slot of PageRendered may change the queues.
        RenderingJobPtr job = queue.takeAt(i);
        Deliver(job, fail);
        return true;
      }
  }
  return false;
}

int FakeRenderSource::FinishAll() {
  int drawn = 0;
  // Bounded: a view that queued forever would otherwise keep this going.
  for (int guard = 0; guard < 100000; ++guard) {
    // Read afresh each round to include jobs queued by slots during the last delivery.
    const QList<RenderingJobPtr> waiting = GetWaitingJobs();
    if (waiting.isEmpty())
      break;
    Finish(waiting.first()->GetPageNo(), false);
    ++drawn;
  }
  return drawn;
}

void FakeRenderSource::RenderPageNow(quint32 pageNo, QImage& image) {
  if (pageNo == 0 || int(pageNo) > m_pageSizes.size())
    throw KOB::Errors(GetErrorName(ERR_OUT_OF_RANGE), Q_FUNC_INFO, __LINE__, std::to_wstring(pageNo),
                      std::to_wstring(m_pageSizes.size()));
  // Held through the delay as well, so two threads with a delay of 50 ms need at least 100 ms
  // together.
  QMutexLocker lock(&m_lock);
  image.fill(Qt::white);
  if (m_draw)
    m_draw(pageNo, image);
  if (m_drawDelay > 0)
    QThread::msleep(unsigned(m_drawDelay.load()));
  ++m_drawnNow;
}

void FakeRenderSource::Deliver(const RenderingJobPtr& job, bool fail) {
  QImage& image = job->GetImage();
  if (image.isNull())
    image = QImage(job->GetImageSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  if (fail) {
    emit Exception(KOB::Errors(GetErrorName(ERR_UNKNOWN), Q_FUNC_INFO, __LINE__));
  } else if (m_draw) {
    m_draw(job->GetPageNo(), image);
  }
  // Sent after a failure too, following the Exception signal, and with a null page pointer, so
  // slots must rely on the job.
  emit PageRendered(ConversionPagePtr(), job);
}

} // namespace Vyk
} // namespace Brevanteclor
