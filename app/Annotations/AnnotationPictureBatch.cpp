/*
 * Draws annotation pictures on worker threads and hands them to their items on the thread that
 * owns the batch. Submit queues a job and starts workers up to a limit; each takes the next
 * undrawn job under the mutex and draws it unlocked. Finish helps to empty the queue, joins the
 * workers and only then reads the results, so pictures and errors need no lock. Construction,
 * Submit, Finish and destruction belong on one thread, because g_current and the thread list are
 * unguarded.
 */
#include "app/Annotations/AnnotationPictureBatch.h"

#include "app/Annotations/AnnotationViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/Errors.h"
#include "pdf/dal/rendering/DetachedAnnotationLook.h"

#include <QImage>
#include <QPointer>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

namespace {

AnnotationPictureBatch* g_current = nullptr;

bool PooledAtStart() {
  // Only the exact value "1" turns pooling off; unset, empty or "0" leaves it on.
  const char* serial = std::getenv("TOVI_SERIAL_ANNOTATION_PICTURES");
  return !(serial && std::strcmp(serial, "1") == 0);
}

bool g_pooled = PooledAtStart();

struct Job {
  // Becomes null when the item is destroyed, which lets Finish skip it.
  QPointer<AnnotationViewItem> item;
  std::unique_ptr<MUZ::DAL::Rendering::DetachedAnnotationLook> look;
  QSize size;
  KOB::RectAlt<MUZ::UserSpace> drawn;
  KOB::RightAnglesDegs rotation;
  QImage picture;
  bool done = false;
  QString error;
};

} // namespace

struct AnnotationPictureBatch::Shared {
  int threadLimit = 0;
  std::vector<std::thread> threads;
  // Jobs are kept until the batch goes, so that every look (and the
  // document it holds) is let go on the window's thread.
  std::deque<std::unique_ptr<Job>> jobs;
  // While workers run, guards the job queue, next and both flags. A job's own fields are left to
  // the one thread that took it.
  std::mutex mutex;
  std::condition_variable wake;
  size_t next = 0;
  bool closing = false;
  bool cancelled = false;

  void Work() {
    for (;;) {
      Job* job = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested again after every wake, so a notice sent before the wait began
        // is not lost.
        wake.wait(lock, [this] { return cancelled || closing || next < jobs.size(); });
        // Closing alone does not end a worker while jobs remain; cancelling does.
        if (cancelled || next >= jobs.size())
          return;
        // The queue holds pointers, so the job stays in place while Submit adds others.
        job = jobs[next++].get();
      }
      Draw(*job);
    }
  }

  // Turns every failure into error text, since an exception leaving a worker thread would end the
  // program.
  static void Draw(Job& job) {
    QImage work(job.size, QImage::Format_RGBA8888);
    if (work.isNull()) {
      job.error = QStringLiteral("No memory for an annotation's picture.");
      return;
    }
    work.fill(Qt::transparent);
    try {
      job.look->Draw(work.bits(), static_cast<uint32_t>(work.width()), static_cast<uint32_t>(work.height()),
                     MUZ::DAL::ColorSpaceSRGB, true, -static_cast<int32_t>(work.bytesPerLine()), job.drawn,
                     job.rotation);
      job.picture = work;
      job.done = true;
    } catch (const KOB::Errors& errors) {
      job.error = ErrorsToQString(errors);
    } catch (...) {
      job.error = QStringLiteral("Some error during the rendering annotation's background has been occurred.");
    }
  }

  // Joins every worker. With cancel, drawings under way still finish but undrawn jobs are left;
  // without it, the queue is emptied first.
  void Stop(bool cancel) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      closing = true;
      cancelled = cancelled || cancel;
    }
    wake.notify_all();
    for (std::thread& thread : threads)
      thread.join();
    threads.clear();
  }
};

AnnotationPictureBatch::AnnotationPictureBatch(int itemCount) : m_shared(std::make_unique<Shared>()) {
  m_shared->threadLimit = g_pooled ? ThreadCountFor(itemCount) : 0;
  // With a limit of 0, or inside another current batch, this one does not become current.
  if (m_shared->threadLimit > 0 && !g_current) {
    m_previous = g_current;
    g_current = this;
    m_current = true;
  }
}

AnnotationPictureBatch::~AnnotationPictureBatch() {
  m_shared->Stop(true);
  if (m_current)
    g_current = m_previous;
}

AnnotationPictureBatch* AnnotationPictureBatch::Current() { return g_current; }

void AnnotationPictureBatch::SetPooled(bool pooled) { g_pooled = pooled; }

bool AnnotationPictureBatch::IsPooled() { return g_pooled; }

int AnnotationPictureBatch::ThreadCountFor(int itemCount) {
  // The count may be reported as 0, giving -1 here, which max lifts to 0. With 8 cores and 3 items
  // the result is 3; with 2 cores and 50 items it is 1.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(0, std::min({4, cores - 1, itemCount}));
}

int AnnotationPictureBatch::GetThreadCount() const { return static_cast<int>(m_shared->threads.size()); }

// Takes over look. Without workers the job just waits for Finish to draw it.
void AnnotationPictureBatch::Submit(AnnotationViewItem* item,
                                    std::unique_ptr<MUZ::DAL::Rendering::DetachedAnnotationLook> look,
                                    const QSize& size, const KOB::RectAlt<MUZ::UserSpace>& drawn,
                                    const KOB::RightAnglesDegs& rotation) {
  auto job = std::make_unique<Job>();
  job->item = item;
  job->look = std::move(look);
  job->size = size;
  job->drawn = drawn;
  job->rotation = rotation;
  {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->jobs.push_back(std::move(job));
  }
  // A worker more while the queue outgrows those running, up to the limit.
  if (static_cast<int>(m_shared->threads.size()) < m_shared->threadLimit)
    m_shared->threads.emplace_back([shared = m_shared.get()] { shared->Work(); });
  m_shared->wake.notify_one();
}

int AnnotationPictureBatch::Finish() {
  // The window's thread draws with the workers rather than wait idle.
  for (;;) {
    Job* job = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_shared->mutex);
      if (m_shared->next < m_shared->jobs.size())
        job = m_shared->jobs[m_shared->next++].get();
    }
    if (!job)
      break;
    Shared::Draw(*job);
  }
  // Joining comes before the results are read, as a worker may still be drawing the last job.
  m_shared->Stop(false);
  int handed = 0;
  for (const std::unique_ptr<Job>& job : m_shared->jobs) {
    if (!job->error.isEmpty())
      VYK_LOG << job->error;
    if (job->done && job->item) {
      job->item->TakePicture(job->picture);
      ++handed;
    }
  }
  m_shared->jobs.clear();
  // Later pictures (a second Finish) start afresh.
  m_shared->next = 0;
  // Left true, it would make new workers quit as soon as they found the queue empty.
  m_shared->closing = false;
  return handed;
}

} // namespace Vyk
} // namespace Brevanteclor
