#include "engine/writers/document/CharFitting.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

double MaxCondensePercent(int count, double condense, double width) {
  return 100 / (count * condense / width + 1);
}

double CalcCharSpacing(int halfPoints, int count, int limit, double stretch, double width, double condense) {
  // The callers truncate the spacing to whole twips: a stretch, width or
  // condensing that is no number (or one without end) gives none, rather
  // than a value that has no integer.
  const auto twips = [](double v) { return std::isfinite(v) ? v : 0.0; };
  // A stretch that is no number has no greater of it and v (the last
  // step): it counts as one too small to fit.
  if (count <= 0 || width < 0.1 || halfPoints < 2 || halfPoints > 28 || !(stretch > 66.6))
    return 0;
  // Half the stretch above the midpoint is taken by the scale.
  const int middle = 100 + (limit - 100) / 2;
  const auto spread = [&](double target) {
    return std::max(0.0, ((1 - target / stretch) * width / count - 0.1) * 20);
  };
  if (stretch >= 103.5) {
    if (stretch <= middle || count == 1)
      return 0;
    return twips(spread(stretch > limit ? limit : (stretch - middle) * 0.5 + middle));
  }
  if (stretch > limit && count != 1)
    return twips(spread(limit));
  if (stretch <= limit && stretch > middle && count != 1)
    return twips(spread((stretch - middle) * 0.5 + middle));
  const double v = MaxCondensePercent(count, condense, width);
  const double e = width * 20 / count * (1 - 100 / std::max(v, stretch));
  return twips(e > 0 ? e + 0.3 : e - 0.3);
}

int CalcCharScale(int halfPoints, int count, bool isNumber, int limit, double stretch, double width,
                  double condense) {
  if (stretch > limit)
    return limit;
  const int middle = 100 + (limit - 100) / 2;
  double h = stretch > middle ? (stretch - middle) * 0.5 + middle : stretch;
  if (halfPoints >= 2 && halfPoints <= 28 && h > 66.6 && h < 103.5) {
    // A run with no width leaves spacing nothing to take, unless nothing
    // could be condensed either (0 / 0): then the scale alone decides.
    const double v = MaxCondensePercent(count, condense, width);
    if (!std::isnan(v)) {
      if (h >= v)
        return 100;
      h = h * 100 / v;
    }
  }
  // A stretch or condensing that is no number leaves no percent to truncate:
  // the run keeps its scale. Below the integers' range (a stretch without
  // end below) the truncation has no value either: the range's end stands in.
  if (std::isnan(h))
    return 100;
  h = std::max(h, -2e9);
  if (count > 70)
    return std::max(50, static_cast<int>(h - 1.5));
  if (count == 1 && !isNumber)
    return std::min(120, static_cast<int>(h - 2.5));
  if (h > 99 && h < 102.5)
    return 100;
  return std::max(40, static_cast<int>(h - 2.5));
}

} // namespace WRT
} // namespace Brevanteclor
