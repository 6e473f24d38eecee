// Matching: a coarse scan of the page collects runs of matching heights, a
// fine scan reduces each run to one height.
#include "engine/ml/YMatcher.h"

#include "engine/Raise.h"
#include "engine/ml/YMatcherSensorIndex.h"

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

constexpr double kCoarseStep = 1.25;
constexpr double kFineStep = 0.1;

struct Scorer {
  const YMatcher::SensorList& sensors;
  const YMatcher::SensorIndex& index;
  const Matcher::ContentData& content;
  double selDist;
  std::vector<size_t> hits = {};
  YMatcher::CroppedData band = {};
  YMatcher::SensorIndex::PageKeys keys = {};
  bool prepared = false;

  double operator()(double y) {
    // With every sensor in the index the page's items are looked up once and
    // each position only compares heights; otherwise the band is cut out.
    if (index.IndexesAll()) {
      if (!prepared) {
        index.Prepare(content, keys);
        prepared = true;
      }
      index.Hits(content, keys, y, selDist, hits);
    } else {
      band.Crop(content, y, selDist);
      index.Hits(band, hits);
    }
    double s = 0;
    for (size_t i : hits)
      s += sensors[i]->GetWeight();
    return s;
  }
};

// The middle of the outermost matching fine positions; a window without one
// is refused. The number of positions is bounded: a window too tall for the
// fine grid is "WRT::outOfRange".
double Reduce(Scorer& score, double threshold, double from, double to) {
  if (to < from)
    WRT_THROW(inconsistency, from, to);
  if ((to - from) / kFineStep >= static_cast<double>(YMatcher::kMaxScanPositions))
    WRT_THROW(outOfRange, from, to);
  bool any = false;
  double first = 0, last = 0;
  for (double y = from; y <= to; y += kFineStep)
    if (score(y) > threshold) {
      if (!any)
        first = y;
      last = y;
      any = true;
    }
  if (!any)
    WRT_THROW(inconsistency, from, to);
  return (first + last) * 0.5;
}

} // namespace

YMatcher::Results YMatcher::Check(const ContentData& content) const {
  if (TrainState == Untrained)
    WRT_THROW(operationNotAvailable);
  Results results;
  double from = 0, to = 0;
  if (!ScanRange(content, from, to))
    return results;
  const SensorIndex index(Sensors);
  Scorer score{Sensors, index, content, SelDist};
  std::vector<double> run;
  for (double y = from; y <= to; y += kCoarseStep) {
    if (score(y) > Threshold) {
      run.push_back(y);
    } else if (!run.empty()) {
      results.push_back(FilterResults(content, run.front() - kCoarseStep, run.back() + kCoarseStep));
      run.clear();
    }
  }
  if (!run.empty())
    results.push_back(FilterResults(content, run.front() - kCoarseStep, run.back() + kCoarseStep));
  return results;
}

YMatcher::Result YMatcher::FilterResults(const ContentData& content, OriginalSpace::Unit from,
                                         OriginalSpace::Unit to) const {
  const SensorIndex index(Sensors);
  Scorer score{Sensors, index, content, SelDist};
  return Reduce(score, Threshold, from, to);
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
