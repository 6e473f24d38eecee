#pragma once
// The rendering thread of one document. Views queue jobs; pages in view go
// before the unreplaced jobs, which go before the background jobs. A newer job
// for the same page, view and kind replaces the older one and aborts it if it
// is being drawn. Visible jobs render back to back under one hold of the
// library lock; each background job has a hold of its own and gives way (it is
// aborted and drawn again later) when another thread asks for the document.
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/ImageVector.h"
#include "common/Errors.h"

#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QVector>
#include <atomic>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;

class Renderer : public QThread {
  Q_OBJECT
public:
  // Starts the thread at once; the document is the Qt parent.
  explicit Renderer(ConversionDocument* document);
  ~Renderer() override;

  void AddJob(const RenderingJobPtr& job);
  void RemoveJob(int kind, int view, quint32 pageNumber);
  // Drops every queued job, aborts the one in progress and ends the thread at
  // its next wake-up; the owner then waits for it.
  void Stop();
  // Called before another thread takes the library lock: a background job in
  // progress is aborted and kept for later. Nothing on the renderer's thread.
  // Another thread waiting for the lock also keeps the renderer from taking
  // it again first (the lock is not fair), until OnAccessReleased.
  void AbortJobForAccess();
  void OnAccessReleased();
  // Nothing queued and nothing in progress.
  bool IsIdle();
  // Jobs rendered, for tests and the test probe.
  int GetRenderedCount() const { return m_rendered.load(); }
  // Time spent drawing jobs (finished, failed or aborted), for benchmarks.
  qint64 GetBusyNanoseconds() const { return m_busyNs.load(); }

signals:
  void PageRendered(Brevanteclor::Vyk::ConversionPagePtr page, Brevanteclor::Vyk::RenderingJobPtr job);
  void FormFieldsRendered4MainDocView(uint pageNumber, Brevanteclor::Vyk::ImageVector images);
  void FormFieldsRendered4Thumbnails(uint pageNumber, Brevanteclor::Vyk::ImageVector images);
  void Exception(Brevanteclor::KOB::Errors errors);
  // A job failed (after Exception): its image, when there is one, is white.
  // Views count the page as drawn so that a jump waiting for it goes on.
  void JobFailed(Brevanteclor::Vyk::RenderingJobPtr job);
  // The queues ran empty (for the idle state a view or a test shows).
  void Idle();

protected:
  void run() override;

private:
  enum Outcome { Finished, Failed, Aborted };
  QList<RenderingJobPtr>& Queue(int kind);
  void FinishJob(const RenderingJobPtr& job, Outcome outcome);
  Outcome RenderJob(const RenderingJobPtr& job);

  std::atomic<QThread*> m_ownThread{nullptr};
  RenderingJobPtr m_currentJob;
  ConversionDocument* m_document;
  QList<RenderingJobPtr> m_queue0;
  QList<RenderingJobPtr> m_queue2;
  QList<RenderingJobPtr> m_queue1;
  QSemaphore m_wakeUp;
  QMutex m_lock;
  std::atomic<int> m_rendered{0};
  std::atomic<qint64> m_busyNs{0};
  // Other threads inside or waiting for an access bracket.
  std::atomic<int> m_accessors{0};
};

} // namespace Vyk
} // namespace Brevanteclor
