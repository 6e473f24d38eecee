#pragma once
// Draws the pages of a conversion in list order and hands out their tokens.
// With the option MultithreadedConversion worker threads draw ahead of the
// converter, with a bounded number of pages not yet taken: preparers ready
// the drawings of the next pages (their contents parsed off the document
// lock, several pages at once; on two processors or fewer the walker
// readies each page itself), one walker walks the pages in list order
// (under the document lock), and finishers, with no document needed, sort
// each walked page's characters, find its white gaps and turn its glyphs
// into tokens, each finisher a page of its own; the fonts a page asked for
// get their ids one page at a time in list order, then the converter's page
// step runs alongside again. A page is handed out only in its turn, so that
// the tokens come out as from one drawing thread. Otherwise each page is
// drawn on the caller's thread when it is asked for. Each page keeps its own failure: asking for a
// page that failed raises that page's error. The workers only ask the
// caller's monitor whether to stop (WorkerMonitor.h); its other calls come
// on the caller's thread alone.
#include "common/Errors.h"
#include "engine/ConversionPages.h"
#include "engine/ProgressMonitor.h"
#include "engine/input/DrawParams.h"
#include "engine/input/WorkerMonitor.h"
#include "engine/options/Options.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Draw;
class FontTrackers;
class Tokenizer;

class AsyncPageDrawer {
public:
  // Threads that ready drawings and threads that finish walked pages, at
  // most (no preparer on two processors or fewer): fewer where the process may run on fewer processors (its affinity
  // mask, not the machine's count), since threads beyond those only take
  // turns on them, each with its page's working memory.
  static constexpr size_t kPreparers = 2;
  static constexpr size_t kFinishers = 6;
  // Pages a preparer may be ahead of the walk, per preparer: a preparation
  // reads its content under the document lock, which it gets only between
  // two pages' walks, so readying the next two pages alone left the walker
  // waiting.
  static constexpr size_t kPrepareAheadPerPreparer = 2;
  // Pages walked and not yet taken, at most, beyond one per finisher. Pages
  // are handed out in list order, so one slow page holds every slot behind
  // it: with only two spare (one page waiting for the caller, one being
  // walked) the walker stood still behind it while finishers went idle. A
  // small table page's tokens are some 0.2 MB.
  static constexpr size_t kSlotsBeyondFinishers = 8;

  // The processors this process may run on (at least 1).
  static size_t UsableProcessors();

  // Work of a converter's own on a page's completed tokens (index: the
  // page's place in the list), done before the page is handed out: by the
  // finisher that completed it when threaded, else on the caller's thread.
  // It may touch nothing but the tokens and its own page; its failure is
  // the page's.
  using PageStep = std::function<void(Tokenizer& tokenizer, size_t index)>;

  // "WRT::wrongParam" for empty font trackers or an empty page.
  AsyncPageDrawer(const Options& options, const DrawParams& params, std::shared_ptr<FontTrackers> fontTrackers,
                  const ConversionPages& pages, ProgressMonitor* monitor, PageStep step = PageStep());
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
  // A taken page's tokens and drawer given back when the caller is done
  // with them: when threaded, an idle finisher lets go of them, so that the
  // caller does not free a page's tokens between taking one page and the
  // next.
  void GiveBack(std::shared_ptr<Tokenizer> tokenizer, std::shared_ptr<WRT::Draw> draw);
  // Whether the pages come with the converter's step done.
  bool HasPageStep() const { return static_cast<bool>(m_step); }

private:
  struct Job {
    static constexpr size_t none = static_cast<size_t>(-1);
    std::shared_ptr<Page> page;
    // The job of the same page nearest before this one in the list, if any.
    size_t samePageBefore = none;
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<WRT::Draw> draw;
    KOB::Errors errors;
    // What the page's drawing was readied with, until it is walked.
    std::shared_ptr<const void> prepared;
    // Readied for its walk (or passed over by the preparers).
    bool preparedDone = false;
    // Walked, its tokens not yet completed.
    bool walked = false;
    bool ready = false;
    bool failed = false;
    bool taken = false;
    // Passed over by the caller: the worker does not draw it.
    bool skip = false;
  };

  void Stop();
  // Readies the drawings of the pages first, first + m_preparers, ...
  void Prepare(size_t first);
  // A page's preparation, whatever it meets left to its drawing.
  static std::shared_ptr<const void> PrepareGuarded(const Page& page);
  // Lets the document drop what the page's readied drawing left in its caches.
  static void ForgetPrepared(const Page& page) noexcept;
  // Whether every earlier job of job i's page is ready. Under errorsMutex.
  bool EarlierDrawingsDone(size_t i) const;
  void Work();
  // Takes the next walked page in list order and completes its tokens,
  // until no page is left. The first finisher first has the font catalogue
  // built while the first pages are readied and walked: every page's tokens
  // choose substitute fonts, and the first choice would build it with every
  // finisher waiting.
  void Finish(bool buildFonts);
  // monitor: the caller's own on the caller's thread, the proxy on a worker.
  void DrawJob(Job& job, bool putOffFinish, ProgressMonitor* monitor);
  // The converter's step on a drawn page, its failure kept in errors.
  void RunStep(const std::shared_ptr<Tokenizer>& tokenizer, size_t index, KOB::Errors& errors, bool& failed);

  Options options;
  DrawParams drawParams;
  std::shared_ptr<FontTrackers> fontTrackers;
  ProgressMonitor* monitor;
  // The number of pages of the list, one job each.
  size_t jobCount;
  WorkerMonitor m_workerMonitor;
  PageStep m_step;
  std::vector<Job> jobs;
  size_t m_cursor = 0;
  bool m_threaded;
  // Guards the jobs, their errors among them, and the counts below.
  std::mutex errorsMutex;
  // Each role waits on a wake of its own, so that a change wakes only the
  // threads whose waits it can end (the walker is one thread, the caller one).
  std::condition_variable m_preparersWake;
  std::condition_variable m_walkerWake;
  std::condition_variable m_finishersWake;
  std::condition_variable m_turnWake;
  std::condition_variable m_callerWake;
  size_t m_preparers = kPreparers;
  size_t m_finishers = kFinishers;
  size_t m_slots = kFinishers + kSlotsBeyondFinishers;
  size_t freeSlots = m_slots;
  bool m_stop = false;
  // The job the walker is at, the next job for a finisher to take, and the
  // job whose glyphs become tokens next.
  size_t m_walking = 0;
  size_t m_finishing = 0;
  size_t m_tokensTurn = 0;
  // Pages given back, for the finishers to let go of.
  std::vector<std::pair<std::shared_ptr<Tokenizer>, std::shared_ptr<WRT::Draw>>> m_givenBack;
  std::vector<std::thread> m_threads;
};

} // namespace WRT
} // namespace Brevanteclor
