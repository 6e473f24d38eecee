/*
 * Finds the sensors that fire on a band by lookup instead of measuring each one. Sensors are
 * grouped in maps by the features that must match exactly, such as text, x, colour and width, and
 * only the heights within a group are compared with a tolerance. A cropped band can be queried
 * directly. For a scan over one page, Prepare does the map lookups once and the second Hits then
 * compares heights at each position. Both queries return positions in the sensor list, ascending
 * and without repeats, so the list must keep its order while the index is in use.
 */
#include "engine/ml/YMatcherSensorIndex.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

// Exclusive on both sides: a height 2.4 away matches, one exactly 2.5 away does not.
constexpr double kIndexTolerance = 2.5;

// -0 and 0 compare equal; one key for both.
double K(double v) { return v + 0.0; }

} // namespace

// Sorts each sensor into the map of its kind, together with its list position. A sensor of another
// type goes to m_others and is measured on the band itself.
YMatcher::SensorIndex::SensorIndex(const SensorList& sensors) : m_count(sensors.size()), m_sensors(sensors) {
  for (size_t i = 0; i < sensors.size(); ++i) {
    const Sensor* s = sensors[i].get();
    if (const auto* t = dynamic_cast<const YMatcher::TrivialTextSensor*>(s))
      m_texts[TextKey(t->Text, K(t->X1), K(t->X2))].push_back({t->Y1, t->Y2, i});
    else if (const auto* n = dynamic_cast<const TrivialTextInfoSensor*>(s))
      m_infos[InfoKey(K(n->X), n->AtStart, n->NumberOnly)].push_back({n->Y, 0, i});
    else if (const auto* h = dynamic_cast<const TrivialVGLineHSensor*>(s))
      m_linesH[PenKey(h->Color, K(h->Width))].push_back({h->Y, 0, i});
    else if (const auto* v = dynamic_cast<const TrivialVGVectorVSensor*>(s))
      m_vectorsV[VectorKey(v->Color, K(v->Width), K(v->X), v->TowardsGreaterY)].push_back({v->Y, 0, i});
    else
      m_others.push_back(i);
  }
  // Find needs its entries ascending by y1. The text groups stay unsorted because they are walked
  // in full, comparing two heights per entry.
  auto byY = [](const Entry& a, const Entry& b) { return a.y1 < b.y1; };
  for (auto& e : m_infos)
    std::sort(e.second.begin(), e.second.end(), byY);
  for (auto& e : m_linesH)
    std::sort(e.second.begin(), e.second.end(), byY);
  for (auto& e : m_vectorsV)
    std::sort(e.second.begin(), e.second.end(), byY);
}

void YMatcher::SensorIndex::Find(const std::vector<Entry>& sorted, double y, std::vector<size_t>& out) {
  // Entries whose y1 is within the tolerance of y, by the exact test.
  auto at = std::lower_bound(sorted.begin(), sorted.end(), y - 2 * kIndexTolerance,
                             [](const Entry& e, double v) { return e.y1 < v; });
  // The window is twice the tolerance so that rounding at its edges loses no entry; the inner test
  // decides. For y = 100 it spans 95 to 105: an entry at 97.6 is taken, as 97.6 + 2.5 exceeds 100,
  // and one at 97.5 is not.
  for (; at != sorted.end() && at->y1 <= y + 2 * kIndexTolerance; ++at)
    if (at->y1 - kIndexTolerance < y && y < at->y1 + kIndexTolerance)
      out.push_back(at->index);
}

void YMatcher::SensorIndex::Hits(const CroppedData& band, std::vector<size_t>& out) const {
  out.clear();
  auto near = [](double v, double c) { return c - kIndexTolerance < v && v < c + kIndexTolerance; };
  for (const auto& t : band.Texts) {
    if (!m_texts.empty()) {
      auto found = m_texts.find(TextKey(t.Text, K(t.BaselineStart.x), K(t.BaselineEnd.x)));
      if (found != m_texts.end())
        for (const Entry& e : found->second)
          if (near(t.BaselineStart.y, e.y1) && near(t.BaselineEnd.y, e.y2))
            out.push_back(e.index);
    }
    if (!m_infos.empty()) {
      // A number is looked up under both keys, as plain text and as number only; other text just
      // under the first.
      for (int number = 0; number < (t.IsNumber ? 2 : 1); ++number) {
        auto s = m_infos.find(InfoKey(K(t.BaselineStart.x), true, number == 1));
        if (s != m_infos.end())
          Find(s->second, t.BaselineStart.y, out);
        auto e = m_infos.find(InfoKey(K(t.BaselineEnd.x), false, number == 1));
        if (e != m_infos.end())
          Find(e->second, t.BaselineEnd.y, out);
      }
    }
  }
  if (!band.VGs.empty() && (!m_linesH.empty() || !m_vectorsV.empty())) {
    const ARGB color = band.VGs.front().Color;
    const double width = band.VGs.front().Width;
    // Only the leading paths that share the first one's colour and width count. After a path that
    // differs, later ones are ignored even if they match the first again.
    size_t run = 0;
    while (run < band.VGs.size() && band.VGs[run].Color == color && band.VGs[run].Width == width)
      ++run;
    auto lines = m_linesH.find(PenKey(color, K(width)));
    for (size_t i = 0; i < run; ++i)
      for (const auto& s : band.VGs[i].Segments) {
        if (lines != m_linesH.end() && s.start.y == s.end.y)
          Find(lines->second, s.start.y, out);
        // Exactly vertical segments longer than 5 units; one of length 5 is left out. The key's
        // last part is the drawing direction, true for growing y.
        if (s.start.x == s.end.x && std::fabs(s.end.y - s.start.y) > 5) {
          auto down = m_vectorsV.find(VectorKey(color, K(width), K(s.start.x), true));
          // The upper end either way: the first point of a segment drawn
          // downwards, the second of one drawn upwards.
          if (down != m_vectorsV.end() && s.end.y > s.start.y)
            Find(down->second, s.start.y, out);
          auto up = m_vectorsV.find(VectorKey(color, K(width), K(s.start.x), false));
          if (up != m_vectorsV.end() && s.start.y > s.end.y)
            Find(up->second, s.end.y, out);
        }
      }
  }
  // Sensors without a map are measured one by one, and any nonzero measure is a hit.
  for (size_t i : m_others)
    if (m_sensors[i]->Measure(band) != 0)
      out.push_back(i);
  // Two items of a band can hit the same sensor, for example lines at 0 and 1 with a sensor at
  // 0.5. Removing repeats makes its weight count once.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Looks up all that does not depend on the height of the band. The keys hold pointers into this
// index's maps and run parallel to the content's texts, paths and segments, so they are valid for
// this index and this unchanged content only.
void YMatcher::SensorIndex::Prepare(const ContentData& content, PageKeys& keys) const {
  keys.texts.assign(content.Texts.size(), PageKeys::Text());
  for (size_t i = 0; i < content.Texts.size(); ++i) {
    const auto& t = content.Texts[i];
    PageKeys::Text& k = keys.texts[i];
    auto found = m_texts.find(TextKey(t.Text, K(t.BaselineStart.x), K(t.BaselineEnd.x)));
    if (found != m_texts.end())
      k.same = &found->second;
    // Slots 0 and 1 hold the start and end of plain text, 2 and 3 those of number only. All are
    // filled here; Hits reads the last two just for numbers.
    for (int number = 0; number < 2; ++number) {
      auto s = m_infos.find(InfoKey(K(t.BaselineStart.x), true, number == 1));
      if (s != m_infos.end())
        k.info[2 * number] = &s->second;
      auto e = m_infos.find(InfoKey(K(t.BaselineEnd.x), false, number == 1));
      if (e != m_infos.end())
        k.info[2 * number + 1] = &e->second;
    }
  }
  keys.vgs.assign(content.VGs.size(), PageKeys::VG());
  for (size_t v = 0; v < content.VGs.size(); ++v) {
    const auto& vg = content.VGs[v];
    PageKeys::VG& k = keys.vgs[v];
    auto lines = m_linesH.find(PenKey(vg.Color, K(vg.Width)));
    if (lines != m_linesH.end())
      k.lines = &lines->second;
    // One pair per segment, the first for drawing towards greater y, the second for the opposite.
    // Segments that are not vertical keep null pointers; length and direction are tested in Hits.
    k.vectors.assign(vg.Segments.size(), {nullptr, nullptr});
    for (size_t j = 0; j < vg.Segments.size(); ++j) {
      const auto& s = vg.Segments[j];
      if (!(s.start.x == s.end.x))
        continue;
      auto down = m_vectorsV.find(VectorKey(vg.Color, K(vg.Width), K(s.start.x), true));
      if (down != m_vectorsV.end())
        k.vectors[j].first = &down->second;
      auto up = m_vectorsV.find(VectorKey(vg.Color, K(vg.Width), K(s.start.x), false));
      if (up != m_vectorsV.end())
        k.vectors[j].second = &up->second;
    }
  }
}

// Gives the hits at height y without cutting out a band. The keys must come from Prepare with the
// same content. Sensors in m_others are not consulted, so the scorer comes here only when
// IndexesAll holds.
void YMatcher::SensorIndex::Hits(const ContentData& content, const PageKeys& keys, double y, double halfHeight,
                                 std::vector<size_t>& out) const {
  out.clear();
  // The band's selection and its shifted heights, computed as the crop
  // computes them so that every comparison sees the same numbers.
  const double lo = std::min(y - halfHeight, y + halfHeight);
  const double hi = std::max(y - halfHeight, y + halfHeight);
  auto inside = [&](double v) { return lo < v && v < hi; };
  auto near = [](double v, double c) { return c - kIndexTolerance < v && v < c + kIndexTolerance; };
  for (size_t i = 0; i < content.Texts.size(); ++i) {
    const auto& t = content.Texts[i];
    // One point inside is enough to bring in the whole text, so a baseline outside the band is
    // still compared.
    if (!(inside(t.TopStart.y) || inside(t.TopEnd.y) || inside(t.BottomStart.y) || inside(t.BottomEnd.y) ||
          inside(t.BaselineStart.y) || inside(t.BaselineEnd.y)))
      continue;
    const double startY = t.BaselineStart.y - y, endY = t.BaselineEnd.y - y;
    const PageKeys::Text& k = keys.texts[i];
    if (k.same)
      for (const Entry& e : *k.same)
        if (near(startY, e.y1) && near(endY, e.y2))
          out.push_back(e.index);
    for (int number = 0; number < (t.IsNumber ? 2 : 1); ++number) {
      if (k.info[2 * number])
        Find(*k.info[2 * number], startY, out);
      if (k.info[2 * number + 1])
        Find(*k.info[2 * number + 1], endY, out);
    }
  }
  if (!m_linesH.empty() || !m_vectorsV.empty()) {
    // The band's leading paths of one colour and width: the first path that
    // reaches the band sets them, the first reaching one that differs ends them.
    bool first = true;
    ARGB color = 0;
    double width = 0;
    for (size_t v = 0; v < content.VGs.size(); ++v) {
      const auto& vg = content.VGs[v];
      bool reaches = false;
      for (const auto& s : vg.Segments)
        if (inside(s.start.y) || inside(s.end.y)) {
          reaches = true;
          break;
        }
      if (!reaches)
        continue;
      if (first) {
        color = vg.Color;
        width = vg.Width;
        first = false;
      }
      // Paths that miss the band were skipped above and do not end the run; only one that reaches
      // it with another pen does.
      if (!(vg.Color == color && vg.Width == width))
        break;
      const PageKeys::VG& k = keys.vgs[v];
      for (size_t j = 0; j < vg.Segments.size(); ++j) {
        const auto& s = vg.Segments[j];
        const double startY = s.start.y - y, endY = s.end.y - y;
        // Compares the shifted heights, not the stored ones: subtracting y can round two nearly
        // equal heights to the same number, and a cropped band would show them as equal.
        if (k.lines && startY == endY)
          Find(*k.lines, startY, out);
        if (s.start.x == s.end.x && std::fabs(endY - startY) > 5) {
          if (k.vectors[j].first && endY > startY)
            Find(*k.vectors[j].first, startY, out);
          if (k.vectors[j].second && startY > endY)
            Find(*k.vectors[j].second, endY, out);
        }
      }
    }
  }
  // Ascending order also means the scorer adds the weights in the same order for both kinds of
  // query, so rounding cannot make their sums differ.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
