#include "engine/input/AsyncPageDrawer.h"

#include "engine/Raise.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Draw.h"
#include "engine/page/Page.h"
#include "engine/pdf/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <sched.h>

#include <algorithm>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

AsyncPageDrawer::AsyncPageDrawer(const Options& options, const DrawParams& params,
                                 std::shared_ptr<FontTrackers> fontTrackers, const ConversionPages& pages,
                                 ProgressMonitor* monitor, PageStep step)
    : options(options), drawParams(params), fontTrackers(std::move(fontTrackers)), monitor(monitor),
      jobCount(pages.size()), m_workerMonitor(monitor), m_step(std::move(step)),
      m_threaded(options.GetMultithreadedConversion()) {
  if (!this->fontTrackers)
    WRT_THROW(wrongParam);
  jobs.resize(jobCount);
  std::unordered_map<const Page*, size_t> lastOfPage;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i].page)
      WRT_THROW(wrongParam, static_cast<unsigned long long>(i));
    jobs[i].page = pages[i].page;
    const auto known = lastOfPage.emplace(pages[i].page.get(), i);
    if (!known.second) {
      jobs[i].samePageBefore = known.first->second;
      known.first->second = i;
    }
  }
  if (m_threaded && !jobs.empty()) {
    // The walker is a thread of its own on any count: the preparers and
    // the finishers are what the processors are shared out to.
    const size_t processors = UsableProcessors();
    // On two processors or fewer the walker readies each page itself: a
    // preparer there only takes turns with the finishers, and every page's
    // hand-over between it and the walker costs a wake on each side.
    m_preparers = processors >= 4 ? kPreparers : processors >= 3 ? 1 : 0;
    m_finishers = std::max<size_t>(1, std::min(kFinishers, processors));
    m_slots = m_finishers + kSlotsBeyondFinishers;
    freeSlots = m_slots;
    try {
      m_threads.reserve(m_preparers + 1 + m_finishers);
      for (size_t i = 0; i < m_preparers && i < jobs.size(); ++i)
        m_threads.emplace_back([this, i] { Prepare(i); });
      m_threads.emplace_back([this] { Work(); });
      for (size_t i = 0; i < m_finishers && i < jobs.size(); ++i)
        m_threads.emplace_back([this, i] { Finish(i == 0); });
    } catch (...) {
      Stop();
      throw;
    }
  }
}

void AsyncPageDrawer::Stop() {
  {
    std::lock_guard<std::mutex> lock(errorsMutex);
    m_stop = true;
  }
  m_preparersWake.notify_all();
  m_walkerWake.notify_all();
  m_finishersWake.notify_all();
  m_turnWake.notify_all();
  m_callerWake.notify_all();
  for (std::thread& thread : m_threads)
    if (thread.joinable())
      thread.join();
  m_threads.clear();
}

AsyncPageDrawer::~AsyncPageDrawer() { Stop(); }

namespace AsyncPageDrawerDetail {

// Runs a step of a page's drawing, keeping its failure in the job.
template <class Step> void Guarded(KOB::Errors& errors, bool& failed, Step step) {
  try {
    step();
  } catch (const KOB::Errors& e) {
    errors = e;
    failed = true;
  } catch (const std::exception& e) {
    errors = WRT_ERRORS(unknown, e.what());
    failed = true;
  } catch (...) {
    errors = WRT_ERRORS(unknown);
    failed = true;
  }
}

} // namespace AsyncPageDrawerDetail

void AsyncPageDrawer::DrawJob(Job& job, bool putOffFinish, ProgressMonitor* monitor) {
  AsyncPageDrawerDetail::Guarded(job.errors, job.failed, [&] {
    auto draw = job.page->CreateDraw();
    draw->SetFinishPutOff(putOffFinish);
    auto tokenizer = WRT::Draw::DrawAndTokenize(draw, options, fontTrackers, drawParams, monitor);
    job.draw = std::move(draw);
    job.tokenizer = std::move(tokenizer);
  });
}

void AsyncPageDrawer::RunStep(const std::shared_ptr<Tokenizer>& tokenizer, size_t index, KOB::Errors& errors,
                              bool& failed) {
  if (!m_step || failed)
    return;
  AsyncPageDrawerDetail::Guarded(errors, failed, [&] {
    if (!tokenizer)
      WRT_THROW(inconsistency);
    m_step(*tokenizer, index);
  });
}

size_t AsyncPageDrawer::UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0)
      return static_cast<size_t>(count);
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware ? hardware : 1;
}

// Only a document page has a drawing to ready ahead: its parsed content.
std::shared_ptr<const void> AsyncPageDrawer::PrepareGuarded(const Page& page) {
  try {
    const auto* pdfPage = dynamic_cast<const PDF::Page*>(&page);
    return pdfPage ? pdfPage->PrepareDrawing() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

bool AsyncPageDrawer::EarlierDrawingsDone(size_t i) const {
  // The earlier job of the page was walked only once the one before it was
  // done, so the nearest one answers for all.
  const size_t before = jobs[i].samePageBefore;
  return before == Job::none || jobs[before].ready;
}

void AsyncPageDrawer::ForgetPrepared(const Page& page) noexcept {
  if (const auto* pdfPage = dynamic_cast<const PDF::Page*>(&page))
    pdfPage->ForgetPreparedDrawing();
}

// Readies the drawings of every m_preparers-th page from first on, at most
// kPrepareAheadPerPreparer pages a preparer ahead of the walk, so that the
// parsed contents held at once stay few.
void AsyncPageDrawer::Prepare(size_t first) {
  const size_t ahead = kPrepareAheadPerPreparer * m_preparers;
  for (size_t i = first; i < jobs.size(); i += m_preparers) {
    std::shared_ptr<const Page> page;
    {
      std::unique_lock<std::mutex> lock(errorsMutex);
      m_preparersWake.wait(lock, [this, i, ahead] { return m_stop || i <= m_walking + ahead; });
      if (m_stop)
        return;
      if (!jobs[i].skip)
        page = jobs[i].page;
    }
    // A preparation is only a head start: whatever it meets is met again by
    // the page's drawing, where it becomes the page's error. Let out of the
    // thread it would end the process.
    std::shared_ptr<const void> prepared = page ? PrepareGuarded(*page) : nullptr;
    {
      std::lock_guard<std::mutex> lock(errorsMutex);
      // A page passed over keeps nothing.
      if (!jobs[i].skip)
        jobs[i].prepared = std::move(prepared);
      jobs[i].preparedDone = true;
    }
    m_walkerWake.notify_one();
  }
}

// Walks the pages under the document lock, readying each first where no
// preparer does.
void AsyncPageDrawer::Work() {
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& job = jobs[i];
    std::shared_ptr<const void> prepared;
    {
      std::unique_lock<std::mutex> lock(errorsMutex);
      m_walking = i;
      m_preparersWake.notify_all();
      // A page that stands earlier in the list too is walked only once its
      // earlier drawing is completed: the page's own state (its settled
      // rotation among it) is then read and written by one thread at a time.
      m_walkerWake.wait(lock, [this, &job, i] {
        return m_stop || job.skip ||
               (freeSlots > 0 && (job.preparedDone || m_preparers == 0) && EarlierDrawingsDone(i));
      });
      if (m_stop)
        return;
      prepared = std::move(job.prepared);
      if (job.skip) {
        job.ready = true;
        m_finishersWake.notify_all();
        m_callerWake.notify_all();
        continue;
      }
      --freeSlots;
    }
    if (m_preparers == 0)
      prepared = PrepareGuarded(*job.page);
    // The job belongs to the workers until it is marked ready.
    Job drawn;
    drawn.page = job.page;
    DrawJob(drawn, true, m_workerMonitor.ForWorkers());
    prepared.reset();
    ForgetPrepared(*drawn.page);
    bool ready = false;
    {
      std::lock_guard<std::mutex> lock(errorsMutex);
      job.tokenizer = std::move(drawn.tokenizer);
      job.draw = std::move(drawn.draw);
      job.errors = drawn.errors;
      job.failed = drawn.failed;
      job.walked = true;
      // A failed page holds nothing, and a page passed over while it was
      // walked is dropped: either slot is free again at once.
      if (job.failed || job.skip) {
        job.tokenizer.reset();
        job.draw.reset();
        job.ready = true;
        ++freeSlots;
        ready = true;
      }
    }
    m_finishersWake.notify_all();
    // The caller waits for its page to be ready, nothing else: a page walked
    // is not, and waking it for every one took a processor from the workers.
    if (ready)
      m_callerWake.notify_all();
  }
}

// The tokens of walked pages completed, each page by the finisher that took
// it; pages are taken in list order, each once. A page's characters are
// sorted and its gaps found alongside the other finishers; its glyphs are
// then made tokens against the conversion's font registry in list order, one
// page at a time (fonts get their ids as they are first met there, so the
// ids are those of one drawing thread). The converter's step then runs
// alongside again. A failed page, or one passed
// over meanwhile, is dropped and its slot freed. Between pages, and once
// every page is taken, a finisher lets go of the pages given back.
void AsyncPageDrawer::Finish(bool buildFonts) {
  // A failed build stays owed: the page whose drawing reads the catalogue
  // first builds again and reports the failure.
  if (buildFonts) {
    try {
      BuildOwedCommonFonts();
    } catch (...) {
    }
  }
  for (;;) {
    Job* job = nullptr;
    size_t index = 0;
    bool done = false;
    std::shared_ptr<WRT::Draw> draw;
    std::shared_ptr<Tokenizer> tokenizer;
    {
      std::unique_lock<std::mutex> lock(errorsMutex);
      const auto pageWaits = [this] {
        return m_finishing < jobs.size() && (jobs[m_finishing].ready || jobs[m_finishing].walked);
      };
      m_finishersWake.wait(lock, [this, &pageWaits] { return m_stop || pageWaits() || !m_givenBack.empty(); });
      // Pages given back are let go of even when stopping: the finishers
      // share them, and the drawer's owner is not left to free them alone.
      if (!m_givenBack.empty() && (m_stop || !pageWaits())) {
        // Let go of outside the lock.
        tokenizer = std::move(m_givenBack.back().first);
        draw = std::move(m_givenBack.back().second);
        m_givenBack.pop_back();
        lock.unlock();
        tokenizer.reset();
        draw.reset();
        continue;
      }
      if (m_stop)
        return;
      index = m_finishing++;
      job = &jobs[index];
      done = job->ready;
      if (!done) {
        draw = job->draw;
        tokenizer = job->tokenizer;
      }
    }
    // The next page is free for another finisher now.
    m_finishersWake.notify_all();
    KOB::Errors errors;
    bool failed = false;
    if (!done)
      AsyncPageDrawerDetail::Guarded(errors, failed, [&] { draw->ReadyPendingGlyphs(); });
    // The glyphs become tokens one page at a time, in list order: fonts get
    // their ids from the conversion's registry as they are first met, so
    // the ids are those of one drawing thread, whichever finisher took the
    // page.
    bool stopping = false;
    {
      std::unique_lock<std::mutex> lock(errorsMutex);
      m_turnWake.wait(lock, [this, index] { return m_stop || m_tokensTurn == index; });
      stopping = m_stop;
    }
    if (stopping)
      return;
    if (!done && !failed)
      AsyncPageDrawerDetail::Guarded(errors, failed, [&] { draw->FinishTokenization(); });
    {
      std::lock_guard<std::mutex> lock(errorsMutex);
      ++m_tokensTurn;
    }
    m_turnWake.notify_all();
    if (done)
      continue;
    RunStep(tokenizer, index, errors, failed);
    draw.reset();
    tokenizer.reset();
    bool slotFreed = false, walkerAwaits = false;
    {
      std::lock_guard<std::mutex> lock(errorsMutex);
      job->ready = true;
      walkerAwaits = m_walking < jobs.size() && jobs[m_walking].samePageBefore == index;
      if (failed) {
        job->errors = errors;
        job->failed = true;
      }
      if (failed || job->skip) {
        job->tokenizer.reset();
        job->draw.reset();
        ++freeSlots;
        slotFreed = true;
      }
    }
    // The walker waits for a free slot (a page made ready holds its slot
    // until the caller takes it), or for this page's drawing to be done.
    if (slotFreed || walkerAwaits)
      m_walkerWake.notify_one();
    m_callerWake.notify_all();
  }
}

void AsyncPageDrawer::Draw(const std::shared_ptr<const Page>& page, std::shared_ptr<Tokenizer>& tokenizer,
                           std::shared_ptr<WRT::Draw>& draw) {
  // Every job before the cursor is taken: a long list is not searched from
  // its start for every page.
  Job* job = nullptr;
  for (size_t i = m_cursor; i < jobs.size(); ++i)
    if (jobs[i].page == page && !jobs[i].taken) {
      job = &jobs[i];
      break;
    }
  struct Advance {
    AsyncPageDrawer& d;
    ~Advance() {
      while (d.m_cursor < d.jobs.size() && d.jobs[d.m_cursor].taken)
        ++d.m_cursor;
    }
  } advance{*this};
  if (!job || !page)
    WRT_THROW(inconsistency);
  if (!m_threaded) {
    job->taken = true;
    DrawJob(*job, false, monitor);
    ForgetPrepared(*job->page);
    RunStep(job->tokenizer, static_cast<size_t>(job - jobs.data()), job->errors, job->failed);
    if (job->failed)
      throw job->errors;
    tokenizer = std::move(job->tokenizer);
    draw = std::move(job->draw);
    return;
  }
  std::unique_lock<std::mutex> lock(errorsMutex);
  for (size_t i = m_cursor; i < jobs.size(); ++i) {
    Job& earlier = jobs[i];
    if (&earlier == job)
      break;
    if (earlier.taken)
      continue;
    earlier.taken = true;
    earlier.skip = true;
    if (earlier.ready && !earlier.failed) {
      earlier.tokenizer.reset();
      earlier.draw.reset();
      ++freeSlots;
    }
  }
  m_walkerWake.notify_one();
  m_callerWake.wait(lock, [job] { return job->ready; });
  job->taken = true;
  if (job->failed)
    throw job->errors;
  tokenizer = std::move(job->tokenizer);
  draw = std::move(job->draw);
  ++freeSlots;
  lock.unlock();
  m_walkerWake.notify_one();
}

void AsyncPageDrawer::GiveBack(std::shared_ptr<Tokenizer> tokenizer, std::shared_ptr<WRT::Draw> draw) {
  if (!m_threaded || m_threads.empty() || (!tokenizer && !draw))
    return;
  {
    std::lock_guard<std::mutex> lock(errorsMutex);
    // The finishers see to pages first: while they are all busy, the pages
    // given back wait, but never more than a page per slot, so that the
    // memory held stays that of a few pages (the caller lets go of more).
    if (m_stop || m_givenBack.size() >= m_slots)
      return;
    m_givenBack.emplace_back(std::move(tokenizer), std::move(draw));
  }
  m_finishersWake.notify_one();
}

} // namespace WRT
} // namespace Brevanteclor
