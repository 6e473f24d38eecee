#pragma once
// A page source over a list of page sizes with a renderer that runs only when
// told: it records every job handed over and every removal, keeps the waiting
// queue as the real renderer does (one class-0/1 job per page, source and
// class; newer replaces older), and finishes or fails jobs on request. A
// failed job still sends a white page, so a view waiting for it goes on.
// Pictures come from an optional drawing function, else white.
#include "app/Views/PageRenderSource.h"

#include <QList>
#include <QMutex>
#include <QVector>
#include <atomic>
#include <functional>

namespace Brevanteclor {
namespace Vyk {

class FakeRenderSource : public PageRenderSource {
public:
  explicit FakeRenderSource(const QVector<QSizeF>& pageSizes, QObject* parent = nullptr);

  quint32 GetPageCount() const override { return quint32(m_pageSizes.size()); }
  QSizeF GetPageSize(quint32 pageNo) const override;
  quint32 GetCurrentPageNo() const override { return m_currentPage; }
  void SetCurrentPageNo(quint32 pageNo) override { m_currentPage = pageNo; }
  void AddJob(const RenderingJobPtr& job) override;
  void RemoveJob(int kind, int source, quint32 pageNo) override;
  void RenderPageNow(quint32 pageNo, QImage& image) override;
  // Pages drawn at once so far (any thread).
  int GetPagesDrawnNow() const { return m_drawnNow.load(); }
  // The drawing function blocks on this many milliseconds per page drawn at once.
  void SetDrawDelay(int milliseconds) { m_drawDelay = milliseconds; }

  struct Removal {
    int kind;
    int source;
    quint32 pageNo;
  };
  // Everything handed over, in order.
  const QList<RenderingJobPtr>& GetAddedJobs() const { return m_added; }
  const QList<Removal>& GetRemovals() const { return m_removals; }
  void ClearRecords();
  // Waiting jobs in the order the renderer would take them.
  QList<RenderingJobPtr> GetWaitingJobs() const;
  QList<quint32> GetWaitingPages() const;
  // Draws the first waiting job of the page; false when none waits.
  bool FinishPage(quint32 pageNo);
  // The same, but the page fails: an error and a white page.
  bool FailPage(quint32 pageNo);
  // Draws every waiting job (also those queued while drawing); the number drawn.
  int FinishAll();
  // pageNo, image of the job's size (white) to draw into.
  void SetDrawFunction(std::function<void(quint32, QImage&)> draw) { m_draw = std::move(draw); }

private:
  bool Finish(quint32 pageNo, bool fail);
  void Deliver(const RenderingJobPtr& job, bool fail);

  QVector<QSizeF> m_pageSizes;
  quint32 m_currentPage = 1;
  QList<RenderingJobPtr> m_queues[3];
  QList<RenderingJobPtr> m_added;
  QList<Removal> m_removals;
  std::function<void(quint32, QImage&)> m_draw;
  QMutex m_lock;
  std::atomic<int> m_drawnNow{0};
  std::atomic<int> m_drawDelay{0};
};

} // namespace Vyk
} // namespace Brevanteclor
