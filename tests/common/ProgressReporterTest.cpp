/*
 * Drives a ProgressReporter against a monitor that logs its calls, and compares the log with the
 * expected order. A reporter offers its range through Show, maps each position onto the range the
 * monitor settled on, asks IsAborted before it sends a changed value, and calls End when it is
 * destroyed. The inner blocks in the tests therefore matter: they end the reporter before the log
 * is checked.
 */
#include "common/ProgressReporter.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/ProgressMonitor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ProgressReporterTestDetail {

using namespace Brevanteclor;

// Records every call in order, e.g. "Show", "Set:5", "Aborted?", "End".
class RecordingMonitor : public KOB::ProgressMonitor {
public:
  bool Show(int64_t &min, int64_t &max) override {
    calls.push_back("Show");
    // The offered range is noted before it may be replaced; writing through the references is how
    // a monitor imposes its own range.
    shownMin = min;
    shownMax = max;
    if (replace) {
      min = newMin;
      max = newMax;
    }
    return accept;
  }
  void SetProgress(int64_t value) override {
    calls.push_back("Set:" + std::to_string(value));
    values.push_back(value);
  }
  void End() override { calls.push_back("End"); }
  bool IsAborted() override {
    calls.push_back("Aborted?");
    return aborted;
  }

  int Count(const std::string &call) const {
    int n = 0;
    for (const std::string &c : calls)
      n += c == call;
    return n;
  }

  bool accept = true;
  bool replace = false;
  int64_t newMin = 0, newMax = 0;
  int64_t shownMin = 0, shownMax = 0;
  bool aborted = false;
  std::vector<std::string> calls;
  std::vector<int64_t> values;
};

// With no monitor or an empty range the monitor is never called, not even Show. A monitor that
// declines gets Show and nothing more, End included.
TEST(ProgressReporter, SilentWithoutMonitorEmptyRangeOrDecline) {
  {
    KOB::ProgressReporter r(nullptr, 0, 10);
    r.SetProgress(5);
    ++r;
    EXPECT_FALSE(r.IsAborted());
    EXPECT_EQ(r.GetMonitor(), nullptr);
  }
  RecordingMonitor empty;
  // Set so that a reporter that did ask would raise from SetProgress.
  empty.aborted = true;
  {
    KOB::ProgressReporter r(&empty, 7, 7);
    r.SetProgress(3);
    EXPECT_EQ(r.GetMonitor(), nullptr);
  }
  EXPECT_TRUE(empty.calls.empty());

  RecordingMonitor declining;
  declining.accept = false;
  declining.aborted = true;
  {
    KOB::ProgressReporter r(&declining, 0, 10);
    r.SetProgress(5);
    EXPECT_FALSE(r.IsAborted());
  }
  EXPECT_EQ(declining.calls, (std::vector<std::string>{"Show"}));
}

TEST(ProgressReporter, SendsOnlyChangedValues) {
  RecordingMonitor m;
  {
    KOB::ProgressReporter r(&m, 0, 10);
    EXPECT_EQ(m.shownMin, 0);
    EXPECT_EQ(m.shownMax, 10);
    // The first position is sent although it equals the start of the range; only its repetition is
    // dropped.
    r.SetProgress(0);
    r.SetProgress(0);
    r.SetProgress(-5); // clamped to 0: unchanged
    r.SetProgress(50); // clamped to 10
  }
  EXPECT_EQ(m.calls, (std::vector<std::string>{"Show", "Aborted?", "Set:0", "Aborted?", "Set:10", "End"}));
}

TEST(ProgressReporter, MappingTable) {
  struct Case {
    int64_t start, end;
    bool replace;
    int64_t low, high;
    std::vector<int64_t> positions;
    // Holds only the changes: on the first row 4 maps to 0.4, rounds to 0 and is not sent again,
    // and 14 maps to 1.4, which repeats 1.
    std::vector<int64_t> sent;
  };
  // A position maps to low + (p - start) * (high - low) / (end - start). With 0..4 onto -2..0,
  // position 1 gives -1.5, rounded to -2 and so not sent again, and position 3 gives -0.5, rounded
  // to -1.
  const Case cases[] = {
      // 1000 objects onto percent: object 5 maps to 0.5, which rounds to 1.
      {0, 1000, true, 0, 100, {0, 4, 5, 14, 15, 1000}, {0, 1, 2, 100}},
      // A job running downwards.
      {10, 0, true, 0, 100, {10, 0}, {0, 100}},
      // A monitor range running downwards.
      {0, 4, true, 100, 0, {0, 1, 2, 4}, {100, 75, 50, 0}},
      // Halves away from zero also below zero.
      {0, 4, true, -2, 0, {0, 1, 2, 3, 4}, {-2, -1, 0}},
      // A monitor that keeps the job's range.
      {0, 3, false, 0, 0, {1, 2, 3, 3}, {1, 2, 3}},
      // Extreme ranges: the differences overflow 64-bit integers.
      {INT64_MIN, INT64_MAX, true, 0, 2, {INT64_MIN, 0, INT64_MAX}, {0, 1, 2}},
      {0, 10, true, INT64_MIN, INT64_MAX, {0, 10}, {INT64_MIN, INT64_MAX}},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case &c = cases[i];
    RecordingMonitor m;
    m.replace = c.replace;
    m.newMin = c.low;
    m.newMax = c.high;
    {
      KOB::ProgressReporter r(&m, c.start, c.end);
      for (int64_t p : c.positions)
        r.SetProgress(p);
    }
    EXPECT_EQ(m.values, c.sent) << "case " << i;
    EXPECT_EQ(m.Count("End"), 1) << "case " << i;
    EXPECT_EQ(m.Count("Aborted?"), static_cast<int>(c.sent.size())) << "case " << i;
  }
}

TEST(ProgressReporter, AbortRaisesOnlyOnChangeAndWhileEnabled) {
  RecordingMonitor m;
  {
    KOB::ProgressReporter r(&m, 0, 10);
    r.SetProgress(1);
    m.aborted = true;
    r.SetProgress(1); // unchanged: no test, no error
    try {
      r.SetProgress(2);
      ADD_FAILURE() << "no error";
    } catch (const KOB::Errors &e) {
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(e[0].GetCode(), "KOB::aborted");
      EXPECT_TRUE(e[0].GetData1().empty());
    }
    // The question comes before the sending, so the 2 that raised never reached the monitor.
    EXPECT_EQ(m.values, (std::vector<int64_t>{1}));
    EXPECT_TRUE(r.IsAborted());
    r.SetEnabled(false);
    // The raise did not record 2 as sent, so it still counts as a change; while disabled, it goes
    // out despite the abort.
    r.SetProgress(2);
    EXPECT_EQ(m.values, (std::vector<int64_t>{1, 2}));
  }
  EXPECT_EQ(m.Count("End"), 1);
}

TEST(ProgressReporter, EndOnceWhenLeftByAbort) {
  RecordingMonitor m;
  m.aborted = true;
  auto job = [&] {
    KOB::ProgressReporter outer(&m, 0, 3);
    KOB::ProgressReporter inner(&m, 0, 100);
    // The first increment already raises; unwinding then destroys inner and outer, and each calls
    // End.
    for (int i = 0; i <= 100; ++i)
      ++inner;
  };
  try {
    job();
    ADD_FAILURE() << "no error";
  } catch (const KOB::Errors &e) {
    EXPECT_TRUE(e.IsLastError(KOB::aborted));
  }
  EXPECT_EQ(m.Count("Show"), 2);
  EXPECT_EQ(m.Count("End"), 2);
  EXPECT_TRUE(m.values.empty());
}

TEST(ProgressReporter, IncrementReportsNextPosition) {
  RecordingMonitor m;
  // Declared after m so that it is destroyed first; its End call needs a living monitor.
  KOB::ProgressReporter r(&m, 0, 4);
  ++r;
  EXPECT_EQ(m.values, (std::vector<int64_t>{1}));
  r++;
  (++r).SetProgress(4);
  EXPECT_EQ(m.values, (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(r.GetMonitor(), &m);
}

} // namespace ProgressReporterTestDetail
