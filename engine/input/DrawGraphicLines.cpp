// Horizontal and vertical graphic lines of painted paths: near-straight
// pieces of each run of points, merged with collinear pieces into rules, and
// erased again where a later fill paints over them.
#include "engine/Raise.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brevanteclor {
namespace WRT {

namespace DrawGraphicLinesDetail {

// Working values are single precision: ends and positions compare as floats.
double F(double v) { return static_cast<double>(static_cast<float>(v)); }

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double Width() const { return maxX - minX; }
  double Height() const { return maxY - minY; }
};

// One run of consecutive points: [first, last], with its closing piece when due.
struct Run {
  int first = 0;
  int last = 0;
  bool closing = false;
  Box box;
};

// The runs of a path. Both directions end a run where the path comes back to
// its start; horizontal analysis also at a closing point, vertical analysis
// before the next sub-path.
std::vector<Run> Runs(const std::vector<PointD>& p, const std::vector<Draw::PathPointType>& t, int count,
                      bool horizontal) {
  std::vector<Run> runs;
  bool closeSeen = false;
  int start = 0;
  while (start < count) {
    Run run;
    run.first = start;
    run.last = count - 1;
    run.box = {p[start].x, p[start].y, p[start].x, p[start].y};
    bool moved = false;
    if (t[start] == Draw::ClosePoint)
      closeSeen = true;
    for (int i = start + 1; i < count; ++i) {
      run.box.minX = std::min(run.box.minX, p[i].x);
      run.box.maxX = std::max(run.box.maxX, p[i].x);
      run.box.minY = std::min(run.box.minY, p[i].y);
      run.box.maxY = std::max(run.box.maxY, p[i].y);
      const double dx = std::fabs(p[i].x - p[start].x), dy = std::fabs(p[i].y - p[start].y);
      if (dx > 3 || dy > 3)
        moved = true;
      if (t[i] == Draw::ClosePoint)
        closeSeen = true;
      if (i > count - 3)
        continue;
      if (i >= start + 2 && moved && dx <= 0.1 && dy <= 0.1) {
        run.last = i;
        break;
      }
      if (horizontal && i >= start + 2 && moved && t[i] == Draw::ClosePoint) {
        run.last = i;
        break;
      }
      if (!horizontal && t[i + 1] == Draw::MoveTo) {
        run.last = i;
        break;
      }
    }
    run.closing = closeSeen;
    runs.push_back(run);
    start = run.last + 1;
  }
  return runs;
}

// The pieces of a run: each point to the next, the closing piece when due;
// a piece ending at the start of a sub-path is none.
template <class Visit> void ForEachPiece(const std::vector<PointD>& p, const std::vector<Draw::PathPointType>& t,
                                         const Run& run, Visit visit) {
  for (int k = run.first; k < run.last; ++k)
    if (t[k + 1] != Draw::MoveTo)
      visit(p[k], p[k + 1]);
  if (run.closing && run.last > run.first)
    visit(p[run.last], p[run.first]);
}

double MergeTolerance(const GraphicLine& line) {
  const double length = line.to - line.from;
  return length < 7 ? 1.5 : (length < 20 ? 2.25 : 3.0);
}

// Lines a page holds at most in each list: hostile content draws more, and
// every piece is compared with every line of its direction.
constexpr size_t kMaxLines = 20000;

// A piece (from, to, pos) into the per-operator list and the merged list.
void AddPiece(std::vector<GraphicLine>& extra, std::vector<GraphicLine>& main, bool horizontal, double from,
              double to, double pos, int zOrder, int32_t extraZ, int32_t mainZ, int32_t color) {
  from = F(from);
  to = F(to);
  pos = F(pos);
  bool allowMain = false;
  if (to - from > 5) {
    allowMain = true;
    bool extended = false;
    for (GraphicLine& r : extra)
      if (r.zOrder == zOrder && std::fabs(r.pos - pos) < 3 && r.from - 2 < to && from < r.to + 2) {
        r.from = std::min(r.from, from);
        r.to = std::max(r.to, to);
        from = r.from;
        to = r.to;
        extended = true;
      }
    if (!extended && extra.size() < kMaxLines) {
      GraphicLine line;
      line.from = from;
      line.to = to;
      line.pos = pos;
      line.zOrder = extraZ;
      line.color = color;
      extra.push_back(line);
    }
  }
  bool takenIn = false;
  for (GraphicLine& r : main) {
    const double t = MergeTolerance(r);
    if (!(std::fabs(r.pos - pos) < t && r.from - t < to && from < r.to + t))
      continue;
    takenIn = true;
    if (horizontal) {
      if (from < r.from - t && to > r.to + t) {
        r.pos = pos;
        r.color = color;
      }
    } else if (r.to - r.from < to - from) {
      r.pos = pos;
    }
    r.from = std::min(r.from, from);
    r.to = std::max(r.to, to);
  }
  if (allowMain && !takenIn && main.size() < kMaxLines) {
    GraphicLine line;
    line.from = from;
    line.to = to;
    line.pos = pos;
    line.zOrder = mainZ;
    line.color = color;
    main.push_back(line);
  }
}

// A fill with box (a1..a2 across the lines, b1..b2 along them) removes the
// lines that run through its inside and cuts longer ones at its edges.
void EraseCovered(std::vector<GraphicLine>& extra, std::vector<GraphicLine>& main, double a1, double a2, double b1,
                  double b2, int32_t color) {
  auto through = [&](const GraphicLine& r) {
    return r.pos > a1 + 2 && r.pos < a2 - 2 && r.from < b2 - 2 && r.to > b1 + 2;
  };
  auto within = [&](const GraphicLine& r) { return r.from >= b1 - 5 && r.to <= b2 + 5; };
  extra.erase(std::remove_if(extra.begin(), extra.end(),
                             [&](const GraphicLine& r) { return through(r) && within(r); }),
              extra.end());
  std::vector<GraphicLine> kept, added;
  kept.reserve(main.size());
  for (GraphicLine r : main) {
    if (!through(r)) {
      kept.push_back(r);
      continue;
    }
    if (within(r))
      continue;
    if (r.from < b1 - 5) {
      const double oldTo = r.to;
      r.to = F(b1);
      if (oldTo > b2 + 5) {
        GraphicLine rest;
        rest.from = F(b2);
        rest.to = oldTo;
        rest.pos = r.pos;
        rest.zOrder = -1;
        rest.color = color;
        added.push_back(rest);
      }
    } else {
      r.from = F(b2);
    }
    kept.push_back(r);
  }
  kept.insert(kept.end(), added.begin(), added.end());
  main.swap(kept);
}

void CheckArguments(const std::vector<PointD>& points, const std::vector<Draw::PathPointType>& types, int count,
                    int lineTooLarge, int lineSizes) {
  if (count > static_cast<int64_t>(points.size()))
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, lineTooLarge,
                      std::to_string(points.size()));
  if (points.size() != types.size())
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, lineSizes,
                      std::to_string(points.size()));
}

// The used points, rounded to single precision.
std::vector<PointD> Rounded(const std::vector<PointD>& points, int count) {
  std::vector<PointD> p(points.begin(), points.begin() + count);
  for (PointD& q : p) {
    q.x = F(q.x);
    q.y = F(q.y);
  }
  return p;
}

// The part of a piece inside the clip box; false when none is.
bool CutAtClip(PointD& a, PointD& b, const PointD* corners, double accuracy) {
  const bool inA = IsPointInPolygon(accuracy, a, corners, 4, true) > 0;
  const bool inB = IsPointInPolygon(accuracy, b, corners, 4, true) > 0;
  if (inA && inB)
    return true;
  const double piece[4] = {a.x, a.y, b.x, b.y};
  auto edge = [&](int e, double (&out)[4]) {
    const PointD& p = corners[e];
    const PointD& q = corners[(e + 1) % 4];
    out[0] = p.x;
    out[1] = p.y;
    out[2] = q.x;
    out[3] = q.y;
  };
  for (int e = 0; e < 4; ++e) {
    double side[4], at[2];
    edge(e, side);
    if (!IntersectSegments(at, piece, side, accuracy))
      continue;
    const PointD first{at[0], at[1]};
    if (inA) {
      b = first;
      return true;
    }
    if (inB) {
      a = first;
      return true;
    }
    for (int e2 = 0; e2 < 4; ++e2) {
      double side2[4], at2[2];
      edge(e2, side2);
      if (!IntersectSegments(at2, piece, side2, accuracy))
        continue;
      const PointD second{at2[0], at2[1]};
      if (e2 == e) {
        const double edgeLength = GetDistance(corners[e], corners[(e + 1) % 4]);
        const double pieceLength = GetDistance(a, b);
        if (GetDistance(first, second) < std::min(edgeLength, pieceLength) / 2)
          continue;
      } else if (GetDistance(first, second) == 0) {
        continue; // the same crossing at a corner
      }
      a = first;
      b = second;
      return true;
    }
    return false;
  }
  return false;
}

} // namespace DrawGraphicLinesDetail

void Draw::AddVGHL(const std::vector<PointD>& points, const std::vector<PathPointType>& types, int count,
                   const PointD* clipCorners, KOB::Points width, ColorRef color, int zOrder, bool isFill) {
  namespace D = DrawGraphicLinesDetail;
  const double lineWidth = width;
  D::CheckArguments(points, types, count, 1953, 1957);
  if (!clipCorners)
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 1961);
  if (count < 2 || count > 5000 || (count == 2 && lineWidth > 4.5))
    return;
  const Options& options = tokenizer->GetOptions();
  const double accuracy = options.GetVectGrAccuracy();
  const std::vector<PointD> p = D::Rounded(points, count);
  for (const D::Run& run : D::Runs(p, types, count, true)) {
    const double w = run.box.Width(), h = run.box.Height();
    const bool flat = h <= 3;
    const int32_t extraZ = flat || !isFill ? zOrder : -1;
    const int32_t mainZ = flat ? zOrder : -1;
    if (isFill && options.GetUseFilledRects() && w > 5 && h > 5 && run.last <= 4 &&
        tokenizer->rects.size() < D::kMaxLines) {
      bool corners = true;
      for (int i = run.first; i <= run.last && corners; ++i) {
        const PointD& q = p[i];
        const double nearX = std::min(std::fabs(q.x - run.box.minX), std::fabs(q.x - run.box.maxX));
        const double nearY = std::min(std::fabs(q.y - run.box.minY), std::fabs(q.y - run.box.maxY));
        corners = std::sqrt(nearX * nearX + nearY * nearY) <= 1.0;
      }
      if (corners) {
        FilledRect r;
        r.rect.x = TruncToInt32(run.box.minX);
        r.rect.y = TruncToInt32(run.box.minY);
        r.rect.width = TruncToInt32(w);
        r.rect.height = TruncToInt32(h);
        r.zOrder = zOrder;
        r.color = color;
        r.state = -1;
        tokenizer->rects.push_back(r);
      }
    }
    if (isFill) {
      if (w > 3 && h > 3)
        D::EraseCovered(tokenizer->extraHLines, tokenizer->hLines, run.box.minY, run.box.maxY, run.box.minX,
                        run.box.maxX, color);
      if (!(h < 3))
        continue;
    }
    D::ForEachPiece(p, types, run, [&](PointD a, PointD b) {
      if (!D::CutAtClip(a, b, clipCorners, accuracy))
        return;
      if (!(std::fabs(a.y - b.y) < 3))
        return;
      D::AddPiece(tokenizer->extraHLines, tokenizer->hLines, true, std::min(a.x, b.x), std::max(a.x, b.x),
                  (a.y + b.y) / 2, zOrder, extraZ, mainZ, color);
    });
  }
}

void Draw::AddVGVL(const std::vector<PointD>& points, const std::vector<PathPointType>& types, int count,
                   KOB::Points width, ColorRef color, int zOrder, bool isFill) {
  namespace D = DrawGraphicLinesDetail;
  const double lineWidth = width;
  D::CheckArguments(points, types, count, 2407, 2411);
  if (count < 2 || count > 5000)
    return;
  const Options& options = tokenizer->GetOptions();
  std::vector<PointD> p = D::Rounded(points, count);
  std::vector<D::Run> runs = D::Runs(p, types, count, false);
  // A thick two-point stroke is looked at only as a short upright bar (which
  // the narrow-run test below then leaves alone: a bar as high as the stroke
  // is wide counts whatever that width).
  const bool bar = lineWidth > 4 && count == 2;
  if (bar) {
    const D::Box& box = runs.front().box;
    if (box.Height() >= 3 || lineWidth <= box.Width())
      return;
    const double x = D::F((p[0].x + p[1].x) / 2);
    p[0].x = p[1].x = x;
    p[0].y = D::F(p[0].y - lineWidth / 2);
    p[1].y = D::F(p[1].y + lineWidth / 2);
    D::Box& b = runs.front().box;
    b = {x, std::min(p[0].y, p[1].y), x, std::max(p[0].y, p[1].y)};
  }
  for (const D::Run& run : runs) {
    const double w = run.box.Width(), h = run.box.Height();
    if (!bar && w < 3 && h < 8)
      continue;
    if (isFill) {
      if (w > 3 && h > 3)
        D::EraseCovered(tokenizer->extraVLines, tokenizer->vLines, run.box.minX, run.box.maxX, run.box.minY,
                        run.box.maxY, color);
      if (!(w < 3 || (options.GetUseFilledRectBorders() && w > 2 * h)))
        continue;
    }
    const int32_t extraZ = isFill && w > 3 ? -1 : zOrder;
    D::ForEachPiece(p, types, run, [&](const PointD& a, const PointD& b) {
      if (!(std::fabs(a.x - b.x) < 3) || !(b.x > -10))
        return;
      D::AddPiece(tokenizer->extraVLines, tokenizer->vLines, false, std::min(a.y, b.y), std::max(a.y, b.y),
                  (a.x + b.x) / 2, zOrder, extraZ, -1, color);
    });
  }
}

} // namespace WRT
} // namespace Brevanteclor
