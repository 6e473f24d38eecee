#include "engine/input/AsyncPageDrawer.h"

#include "engine/Raise.h"
#include "engine/input/Draw.h"
#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

AsyncPageDrawer::AsyncPageDrawer(const Options& options, const DrawParams& params,
                                 std::shared_ptr<FontTrackers> fontTrackers, const ConversionPages& pages,
                                 ProgressMonitor* monitor)
    : m_options(options), m_params(params), m_fontTrackers(std::move(fontTrackers)), m_monitor(monitor),
      m_threaded(options.GetMultithreadedConversion()) {
  if (!m_fontTrackers)
    WRT_THROW(wrongParam);
  m_jobs.resize(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!pages[i].page)
      WRT_THROW(wrongParam, static_cast<unsigned long long>(i));
    m_jobs[i].page = pages[i].page;
  }
  if (m_threaded && !m_jobs.empty())
    m_worker = std::thread([this] { Work(); });
}

AsyncPageDrawer::~AsyncPageDrawer() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_worker.joinable())
    m_worker.join();
}

void AsyncPageDrawer::DrawJob(Job& job) {
  try {
    auto draw = job.page->CreateDraw();
    auto tokenizer = WRT::Draw::DrawAndTokenize(draw, m_options, m_fontTrackers, m_params, m_monitor);
    job.draw = std::move(draw);
    job.tokenizer = std::move(tokenizer);
  } catch (const KOB::Errors& errors) {
    job.errors = errors;
    job.failed = true;
  } catch (const std::exception& e) {
    job.errors = WRT_ERRORS(unknown, e.what());
    job.failed = true;
  } catch (...) {
    job.errors = WRT_ERRORS(unknown);
    job.failed = true;
  }
}

void AsyncPageDrawer::Work() {
  for (Job& job : m_jobs) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_changed.wait(lock, [this, &job] { return m_stop || job.skip || m_freeSlots > 0; });
      if (m_stop)
        return;
      if (job.skip) {
        job.ready = true;
        continue;
      }
      --m_freeSlots;
    }
    // The job belongs to the worker until it is marked ready.
    Job drawn;
    drawn.page = job.page;
    DrawJob(drawn);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      job.tokenizer = std::move(drawn.tokenizer);
      job.draw = std::move(drawn.draw);
      job.errors = drawn.errors;
      job.failed = drawn.failed;
      job.ready = true;
      // A failed page holds nothing, and a page passed over while it was
      // drawn is dropped: either slot is free again at once.
      if (job.failed || job.skip) {
        job.tokenizer.reset();
        job.draw.reset();
        ++m_freeSlots;
      }
    }
    m_changed.notify_all();
  }
}

void AsyncPageDrawer::Draw(const std::shared_ptr<const Page>& page, std::shared_ptr<Tokenizer>& tokenizer,
                           std::shared_ptr<WRT::Draw>& draw) {
  Job* job = nullptr;
  for (Job& j : m_jobs)
    if (j.page == page && !j.taken) {
      job = &j;
      break;
    }
  if (!job || !page)
    WRT_THROW(inconsistency);
  if (!m_threaded) {
    job->taken = true;
    DrawJob(*job);
    if (job->failed)
      throw job->errors;
    tokenizer = std::move(job->tokenizer);
    draw = std::move(job->draw);
    return;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  for (Job& earlier : m_jobs) {
    if (&earlier == job)
      break;
    if (earlier.taken)
      continue;
    earlier.taken = true;
    earlier.skip = true;
    if (earlier.ready && !earlier.failed) {
      earlier.tokenizer.reset();
      earlier.draw.reset();
      ++m_freeSlots;
    }
  }
  m_changed.notify_all();
  m_changed.wait(lock, [job] { return job->ready; });
  job->taken = true;
  if (job->failed)
    throw job->errors;
  tokenizer = std::move(job->tokenizer);
  draw = std::move(job->draw);
  ++m_freeSlots;
  lock.unlock();
  m_changed.notify_all();
}

} // namespace WRT
} // namespace Brevanteclor
