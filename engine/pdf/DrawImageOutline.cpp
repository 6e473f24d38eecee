// The outline of a clip that is not a plain rectangle, recorded over the
// image it cuts so the writers can shape the picture: holes spliced into the
// path around them, vertices in twips from the image box's corner.
#include "engine/Geometry.h"
#include "engine/options/Options.h"
#include "engine/pdf/Draw.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace DrawImageOutlineDetail {

// Twips, halves away from zero, within the 32-bit range.
int32_t Twips(double v) { return TruncToInt32(std::round(std::max(-1e8, std::min(1e8, v)) * 20)); }

// Outline paths with more vertices than this are not recorded (hostile clips).
constexpr size_t kMaxOutlineVertices = 100000;

} // namespace DrawImageOutlineDetail

int Draw::RecordClipOutline(double X, double Y, double W, double H) {
  namespace D = DrawImageOutlineDetail;
  if (!state->clipPath)
    return -1;
  const double scale = GraphicsState::kClipScale;
  std::vector<std::vector<PointD>> paths;
  size_t total = 0;
  for (const ClipperLib::Path& polygon : *state->clipPath) {
    paths.emplace_back();
    for (const ClipperLib::IntPoint& q : polygon)
      paths.back().push_back({q.X / scale, q.Y / scale});
    total += polygon.size();
  }
  if (paths.empty() || total > D::kMaxOutlineVertices)
    return -1;
  // The rectangle the crop has already applied needs no outline.
  double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  state->GetClipBox(cx1, cy1, cx2, cy2);
  // The box the crop cut with: its smaller edges stop at the page's.
  cx1 = std::max(cx1, 0.0);
  cy1 = std::max(cy1, 0.0);
  if (paths.size() == 1 && paths[0].size() == 4) {
    const PointD corners[4] = {{cx1, cy1}, {cx2, cy1}, {cx2, cy2}, {cx1, cy2}};
    bool rectangle = true;
    for (const PointD& v : paths[0]) {
      bool near = false;
      for (const PointD& c : corners)
        near = near || GetDistance(v, c) <= 1.0;
      rectangle = rectangle && near;
    }
    if (rectangle)
      return -1;
  }
  // Clamped into the image box; a path wholly outside it goes.
  std::vector<std::vector<PointD>> kept;
  for (std::vector<PointD>& path : paths) {
    bool anyInside = false;
    for (PointD& v : path) {
      const PointD c{std::max(X, std::min(X + W, v.x)), std::max(Y, std::min(Y + H, v.y))};
      anyInside = anyInside || (c.x == v.x && c.y == v.y);
      v = c;
    }
    if (anyInside && !path.empty())
      kept.push_back(std::move(path));
  }
  if (kept.empty())
    return -1;
  // Holes spliced into the path around them at their closest vertices.
  const double accuracy = tokenizer->GetOptions().GetVectGrAccuracy();
  bool spliced = true;
  while (spliced) {
    spliced = false;
    for (size_t i = 0; i < kept.size() && !spliced; ++i)
      for (size_t j = 0; j < kept.size() && !spliced; ++j) {
        if (i == j)
          continue;
        std::vector<PointD>& outer = kept[i];
        const std::vector<PointD>& hole = kept[j];
        const int n = static_cast<int>(outer.size());
        if (IsPointInPolygon(accuracy, hole[0], outer.data(), n, true) != 1)
          continue;
        size_t bp = 0, bq = 0;
        double best = GetDistance(outer[0], hole[0]);
        for (size_t p = 1; p < outer.size(); ++p)
          for (size_t q = 1; q < hole.size(); ++q) {
            const double d = GetDistance(outer[p], hole[q]);
            if (d < best) {
              best = d;
              bp = p;
              bq = q;
            }
          }
        if (IsPointInPolygon(accuracy, hole[bq], outer.data(), n, true) == 0)
          continue;
        std::vector<PointD> merged(outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(bp) + 1);
        for (size_t k = 0; k < hole.size(); ++k)
          merged.push_back(hole[(bq + k) % hole.size()]);
        merged.push_back(hole[bq]);
        merged.push_back(outer[bp]);
        merged.insert(merged.end(), outer.begin() + static_cast<std::ptrdiff_t>(bp) + 1, outer.end());
        outer.swap(merged);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(j));
        spliced = true;
      }
  }
  std::list<ClipPoint>& lines = *tokenizer->lines;
  const int32_t outlineId = lines.empty() ? 0 : lines.front().outlineId + 1;
  const int32_t wt = D::Twips(W), ht = D::Twips(H);
  for (size_t index = 0; index < kept.size(); ++index) {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (const PointD& p : kept[index])
      v.emplace_back(std::max(0, D::Twips(p.x - X)), std::max(0, D::Twips(p.y - Y)));
    auto distance = [](const std::pair<int32_t, int32_t>& a, double x, double y) {
      return std::hypot(a.first - x, a.second - y);
    };
    size_t nearOrigin = 0, nearFar = 0;
    for (size_t k = 1; k < v.size(); ++k) {
      if (distance(v[k], 0, 0) < distance(v[nearOrigin], 0, 0))
        nearOrigin = k;
      if (distance(v[k], wt, ht) < distance(v[nearFar], wt, ht))
        nearFar = k;
    }
    const bool toOrigin = distance(v[nearOrigin], 0, 0) > 0, toFar = distance(v[nearFar], wt, ht) > 0;
    const int32_t count = static_cast<int32_t>(v.size()) + (toOrigin ? 2 : 0) + (toFar ? 2 : 0);
    auto push = [&](int32_t x, int32_t y) {
      ClipPoint line;
      line.x = x;
      line.y = y;
      line.outlineId = outlineId;
      line.pathIndex = static_cast<int32_t>(index);
      line.pointCount = count;
      line.zOrder = operatorNumber;
      lines.push_front(line);
    };
    push(wt, ht);
    // A start that is unset, outlived its list or stands at its end marks
    // this record as the page's first.
    if (tokenizer->linesBegin.IsEnd()) {
      tokenizer->linesBegin = Iterator<std::list<ClipPoint>>(tokenizer->lines, lines.begin());
      tokenizer->needsBackgroundImage = true;
    }
    for (size_t k = 0; k < v.size(); ++k) {
      push(v[k].first, v[k].second);
      if (k == nearOrigin && toOrigin) {
        push(0, 0);
        push(v[k].first, v[k].second);
      }
      if (k == nearFar && toFar) {
        push(wt, ht);
        push(v[k].first, v[k].second);
      }
    }
  }
  return outlineId;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
