#pragma once
// Draws the pages of a conversion in list order and hands out their tokens.
// With the option MultithreadedConversion worker threads draw ahead of the
// converter, at most three pages not yet taken: one readies each page's
// drawing a page ahead (its content parsed off the document lock), one walks
// the pages (under the document lock), then, with no document needed, one
// sorts each walked page's characters and finds its white gaps and one
// completes its tokens; all go in list order, so that the tokens come out as
// from one drawing thread. Otherwise each page is drawn on the caller's
// thread when it is asked for. Each page keeps its own failure: asking for a
// page that failed raises that page's error.
#include "common/Errors.h"
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"
#include "engine/input/DrawParams.h"
#include "engine/options/Options.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Draw;
class FontTrackers;
class Tokenizer;

class AsyncPageDrawer {
public:
  // Pages a worker draws ahead of the caller at most.
  static constexpr size_t kFreeSlots = 3;

  // "WRT::wrongParam" for empty font trackers or an empty page.
  AsyncPageDrawer(const Options& options, const DrawParams& params, std::shared_ptr<FontTrackers> fontTrackers,
                  const ConversionPages& pages, ProgressMonitor* monitor);
  // Stops the worker (after the page it draws) and drops pages not taken.
  ~AsyncPageDrawer();
  AsyncPageDrawer(const AsyncPageDrawer&) = delete;
  AsyncPageDrawer& operator=(const AsyncPageDrawer&) = delete;

  // The page's tokens and drawer, moved out of the drawer. "WRT::inconsistency"
  // for a page that is not in the list (or was taken before); a page whose
  // drawing failed raises its own error. Pages of the list before it that
  // were not asked for are passed over (their drawings dropped), so that
  // asking out of turn never waits for slots that nobody frees.
  void Draw(const std::shared_ptr<const Page>& page, std::shared_ptr<Tokenizer>& tokenizer,
            std::shared_ptr<WRT::Draw>& draw);

private:
  struct Job {
    std::shared_ptr<Page> page;
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<WRT::Draw> draw;
    KOB::Errors errors;
    // What the page's drawing was readied with, until it is walked.
    std::shared_ptr<const void> prepared;
    // Walked, its tokens not yet completed; its characters made ready.
    bool walked = false;
    bool glyphsReady = false;
    bool ready = false;
    bool failed = false;
    bool taken = false;
    // Passed over by the caller: the worker does not draw it.
    bool skip = false;
  };

  void Stop();
  void Prepare();
  void Work();
  void RunStage(bool Job::*input, bool Job::*output, void (WRT::Draw::*step)());
  void DrawJob(Job& job, bool putOffFinish);

  Options m_options;
  DrawParams m_params;
  std::shared_ptr<FontTrackers> m_fontTrackers;
  ProgressMonitor* m_monitor;
  std::vector<Job> m_jobs;
  size_t m_cursor = 0;
  bool m_threaded;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  size_t m_freeSlots = kFreeSlots;
  bool m_stop = false;
  // Jobs the preparer is done with, and the job the walker is at.
  size_t m_prepared = 0;
  size_t m_walking = 0;
  std::thread m_preparer;
  std::thread m_worker;
  std::thread m_sorter;
  std::thread m_finisher;
};

} // namespace WRT
} // namespace Brevanteclor
