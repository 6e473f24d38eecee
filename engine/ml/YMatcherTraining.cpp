// Training of a vertical-position matcher: a perceptron over the sensors
// harvested at the marked heights. Which sensors fire at a judged position
// does not change between passes, so it is found once per position and the
// passes only add weights.
//
// A pass without errors is not yet the end: a marked height that scores
// just above the threshold is lost on any page lacking one of the features
// it was learnt from. Training also steps where a marked height scores less
// than kMarkedFactor times the threshold or another judged position more
// than kOtherFactor times it, until a pass finds every position beyond its
// margin. Where the margins cannot be reached within the pass limit, the
// weights of the last pass that judged every position right are kept; when
// no pass did, training starts again without margins, to the first pass
// without errors, so whatever trained without margins still trains.
#include "engine/ml/YMatcher.h"

#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"
#include "engine/ml/YMatcherSensorIndex.h"
#include "engine/properties/ProgressReporter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

constexpr double kScanStep = 1.25;
// Positions this close to a marked height are neither right nor wrong.
constexpr double kMarkedNeighbourhood = 5;
// The margins training aims for, as factors of the threshold: a page
// showing more than half of what the samples share at a marked height is
// matched, and a position showing up to twice what a sample shows away
// from its marked heights is not.
constexpr double kMarkedFactor = 2;
constexpr double kOtherFactor = 0.5;

typedef std::vector<size_t> TrainHits;

struct JudgedSample {
  std::vector<TrainHits> marked;
  std::vector<TrainHits> others;
};

} // namespace

bool YMatcher::Train(Datas negatives, ProgressMonitor* monitor) {
  if (TrainState == Finalized)
    WRT_THROW(operationNotAvailable);
  if (SensorTypes == 0)
    WRT_THROW(wrongFormat);
  if (Samples.empty()) {
    TrainState = Trained;
    return true;
  }
  Sensors.clear();
  TrainState = Untrained;
  CreateSensors(monitor);

  // The firing sensors of every judged position, found once.
  const SensorIndex index(Sensors);
  auto hitsAt = [&](const ContentData& content, double y, TrainHits& out) {
    CroppedData band;
    band.Crop(content, y, SelDist);
    index.Hits(band, out);
  };
  std::vector<JudgedSample> own(Samples.size());
  // Samples of equal content share their scan of unmarked positions.
  std::vector<std::pair<double, TrainHits>> gridCache;
  const Data* gridOf = nullptr;
  for (size_t k = 0; k < Samples.size(); ++k) {
    const Data& sample = Samples[k];
    for (double y : sample.Ys) {
      own[k].marked.emplace_back();
      hitsAt(sample, y, own[k].marked.back());
    }
    if (!gridOf || !(static_cast<const ContentData&>(*gridOf) == sample)) {
      gridCache.clear();
      double from = 0, to = 0;
      if (ScanRange(sample, from, to))
        for (double u = from; u <= to; u += kScanStep) {
          gridCache.emplace_back(u, TrainHits());
          hitsAt(sample, u, gridCache.back().second);
        }
      gridOf = &sample;
    }
    for (const auto& position : gridCache) {
      bool nearMarked = false;
      for (double y : sample.Ys)
        if (std::fabs(position.first - y) < kMarkedNeighbourhood)
          nearMarked = true;
      if (!nearMarked)
        own[k].others.push_back(position.second);
    }
  }
  std::vector<std::vector<TrainHits>> against(negatives.size());
  for (size_t k = 0; k < negatives.size(); ++k)
    for (double y : negatives[k].Ys) {
      against[k].emplace_back();
      hitsAt(negatives[k], y, against[k].back());
    }
  negatives.clear();

  std::vector<double> weights(Sensors.size(), 0.0);
  auto score = [&](const TrainHits& hits) {
    double s = 0;
    for (size_t i : hits)
      s += weights[i];
    return s;
  };
  auto shift = [&](const TrainHits& hits, double step) {
    for (size_t i : hits)
      weights[i] += step;
  };
  auto keep = [&]() {
    for (size_t i = 0; i < Sensors.size(); ++i)
      Sensors[i]->SetWeight(weights[i]);
  };

  const uint64_t limit = static_cast<uint64_t>(std::floor(1 / TrainStep));
  ProgressReporter outer(monitor, 0, static_cast<int64_t>(limit), ProgressMonitor::TrainingTemplate);
  const size_t n = Samples.size();
  bool converged = false;
  // However the passes end, a stop request included, the sensors keep the weights of every step taken.
  struct KeepWeights {
    const std::function<void()>& keep;
    ~KeepWeights() { keep(); }
  };
  const std::function<void()> keepAll = keep;
  const KeepWeights kept{keepAll};
  const double marked = kMarkedFactor * Threshold, other = kOtherFactor * Threshold;
  // A judged position is an error on the wrong side of the threshold, short
  // inside its margin; both take a step when margins are sought.
  size_t errors = 0, short_ = 0;
  bool margins = true;
  auto mustMatch = [&](const TrainHits& hits) {
    const double s = score(hits);
    if (!(s > Threshold))
      ++errors;
    else if (margins && s < marked)
      ++short_;
    else
      return;
    shift(hits, TrainStep);
  };
  auto mustNotMatch = [&](const TrainHits& hits) {
    const double s = score(hits);
    if (s > Threshold)
      ++errors;
    else if (margins && s > other)
      ++short_;
    else
      return;
    shift(hits, -TrainStep);
  };
  auto rightEverywhere = [&]() {
    for (const JudgedSample& sample : own) {
      for (const TrainHits& hits : sample.marked)
        if (!(score(hits) > Threshold))
          return false;
      for (const TrainHits& hits : sample.others)
        if (score(hits) > Threshold)
          return false;
    }
    for (const auto& negative : against)
      for (const TrainHits& hits : negative)
        if (score(hits) > Threshold)
          return false;
    return true;
  };
  uint64_t reported = 0;
  auto passes = [&]() {
    std::vector<double> lastRight;
    bool anyRight = false;
    for (uint64_t pass = 0;;) {
      errors = short_ = 0;
      {
        ProgressReporter inner(monitor, 0, static_cast<int64_t>(against.size() + 2 * n),
                               ProgressMonitor::TrainingTemplate);
        for (size_t k = 0; k < n; ++k) {
          for (const TrainHits& hits : own[k].marked)
            mustMatch(hits);
          inner.SetProgress(static_cast<int64_t>(k + 1));
        }
        for (size_t k = 0; k < n; ++k) {
          for (const TrainHits& hits : own[k].others)
            mustNotMatch(hits);
          inner.SetProgress(static_cast<int64_t>(n + k + 1));
        }
        for (size_t k = 0; k < against.size(); ++k) {
          for (const TrainHits& hits : against[k])
            mustNotMatch(hits);
          inner.SetProgress(static_cast<int64_t>(2 * n + k + 1));
        }
        keep();
      }
      ++pass;
      // The short steps of a pass may have moved a position judged before
      // them across the threshold, so a pass without errors is judged again.
      if (margins && errors == 0 && rightEverywhere()) {
        lastRight = weights;
        anyRight = true;
      }
      if (pass >= limit) {
        // Margins out of reach: the weights of the last pass that judged
        // every position right stay.
        if (anyRight) {
          weights = lastRight;
          keep();
        }
        return anyRight;
      }
      if (pass > reported)
        outer.SetProgress(static_cast<int64_t>(reported = pass));
      if (errors == 0 && short_ == 0)
        return true;
    }
  };
  converged = passes();
  if (!converged) {
    // Never a pass judging every position right with margins: trained anew
    // without them, to the first pass without errors.
    margins = false;
    std::fill(weights.begin(), weights.end(), 0.0);
    converged = passes();
  }
  outer.SetProgress(static_cast<int64_t>(limit));
  TrainState = Trained;
  return converged;
}

void YMatcher::Train(const std::vector<std::shared_ptr<YMatcher>>& matchers, ProgressMonitor* monitor) {
  if (matchers.empty())
    WRT_THROW(wrongParam);
  for (size_t i = 0; i < matchers.size(); ++i) {
    if (!matchers[i])
      WRT_THROW(wrongParam, static_cast<unsigned long long>(i));
    if (matchers[i]->GetState() == Finalized)
      WRT_THROW(operationNotAvailable, static_cast<unsigned long long>(i));
  }
  for (size_t j = 0; j < matchers.size(); ++j) {
    Datas negatives;
    for (size_t k = 0; k < matchers.size(); ++k) {
      if (k == j)
        continue;
      Datas some;
      matchers[k]->GetDatas(some);
      negatives.insert(negatives.end(), some.begin(), some.end());
    }
    if (!matchers[j]->Train(std::move(negatives), monitor))
      WRT_THROW(mlCannotTrain);
  }
}

void YMatcher::CheckAccuracy(std::shared_ptr<YMatcher> probe, const std::vector<std::shared_ptr<YMatcher>>& matchers,
                             ProgressMonitor* monitor) {
  if (!probe)
    WRT_THROW(wrongParam);
  if (probe->GetState() == Finalized)
    WRT_THROW(operationNotAvailable);
  if (matchers.empty())
    WRT_THROW(wrongParam);
  for (size_t i = 0; i < matchers.size(); ++i) {
    if (!matchers[i])
      WRT_THROW(wrongParam, static_cast<unsigned long long>(i));
    if (matchers[i]->GetState() == Finalized)
      WRT_THROW(operationNotAvailable, static_cast<unsigned long long>(i));
  }
  Datas negatives;
  for (const auto& m : matchers)
    if (m != probe) {
      Datas some;
      m->GetDatas(some);
      negatives.insert(negatives.end(), some.begin(), some.end());
    }
  if (!probe->Train(std::move(negatives), monitor))
    WRT_THROW(mlCannotTrain);
  Datas probeSamples;
  probe->GetDatas(probeSamples);
  for (size_t i = 0; i < matchers.size(); ++i) {
    if (matchers[i] == probe)
      continue;
    Datas others;
    for (size_t k = 0; k < matchers.size(); ++k)
      if (k != i) {
        Datas some;
        matchers[k]->GetDatas(some);
        others.insert(others.end(), some.begin(), some.end());
      }
    others.insert(others.end(), probeSamples.begin(), probeSamples.end());
    if (!matchers[i]->Train(std::move(others), monitor))
      WRT_THROW(mlCannotTrain);
  }
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
