// One stroked path of a captured page: whole-unit segments, sorted, once each.
#include "engine/ml/ContentData.h"

#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"
#include "engine/properties/ExProperty.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <unordered_set>

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

struct SegmentHash {
  size_t operator()(const KOB::Segment<OriginalSpace>& s) const {
    std::hash<double> h;
    // Adding 0.0 turns -0.0 into +0.0. Rounding -0.3 gives -0.0, which equals 0.0 but may hash
    // differently, and equal segments must share a hash for the set to find duplicates.
    return ((h(s.start.x + 0.0) * 31 + h(s.start.y + 0.0)) * 31 + h(s.end.x + 0.0)) * 31 + h(s.end.y + 0.0);
  }
};

} // namespace

// Rounding can make distinct segments coincide: (0.4, 10.2)-(99.6, 10.2) and (0, 10)-(100, 10)
// both become (0, 10)-(100, 10), so duplicates are removed only afterwards. The width is kept
// unrounded.
Matcher::ContentData::TrivialVG::TrivialVG(const std::vector<KOB::Segment<OriginalSpace>>& segments, ARGB color,
                                           OriginalSpace::Unit width)
    : Color(color), Width(width) {
  if (segments.empty())
    WRT_THROW(wrongParam);
  // Values up to this bound have a zero alpha byte, so a fully transparent stroke is refused.
  if (color <= 0x00FFFFFFu)
    WRT_THROW(wrongParam, static_cast<unsigned long long>(color));
  Segments.reserve(segments.size());
  for (const auto& s : segments)
    Segments.push_back(KOB::Segment<OriginalSpace>(PointO(std::round(s.start.x), std::round(s.start.y)),
                                                   PointO(std::round(s.end.x), std::round(s.end.y))));
  Normalise();
}

Matcher::ContentData::TrivialVG::TrivialVG(const Property& node) {
  const std::vector<std::wstring> f = ContentFields::Split(node.value);
  // Four fields per segment plus colour and width: 6 and 10 fields pass, 7 does not. Refusing 2 or
  // fewer also keeps the subtraction below from wrapping around.
  if (f.size() <= 2 || f.size() % 4 != 2)
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(f.size()));
  const size_t count = (f.size() - 2) / 4;
  Segments.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::wstring* q = &f[4 * i];
    Segments.push_back(
        KOB::Segment<OriginalSpace>(PointO(ContentFields::ReadCoordinate(q[0]), ContentFields::ReadCoordinate(q[1])),
                                    PointO(ContentFields::ReadCoordinate(q[2]), ContentFields::ReadCoordinate(q[3]))));
  }
  Color = ContentFields::ReadColor(f[f.size() - 2]);
  Width = ContentFields::ReadCoordinate(f.back());
  // Stored segments may come in another order or repeat, so they get the same treatment as
  // captured ones before any comparison.
  Normalise();
}

void Matcher::ContentData::TrivialVG::Normalise() {
  std::unordered_set<KOB::Segment<OriginalSpace>, SegmentHash> seen;
  std::vector<KOB::Segment<OriginalSpace>> unique;
  unique.reserve(Segments.size());
  // insert reports true only for a segment not yet seen, so the first of several equal ones is
  // kept.
  for (const auto& s : Segments)
    if (seen.insert(s).second)
      unique.push_back(s);
  std::stable_sort(unique.begin(), unique.end(), [](const auto& a, const auto& b) {
    // The key covers all four coordinates, heights first, so the result does not depend on the
    // drawing order. operator== relies on this, as it compares the lists position by position.
    return std::tie(a.start.y, a.end.y, a.start.x, a.end.x) < std::tie(b.start.y, b.end.y, b.start.x, b.end.x);
  });
  Segments = std::move(unique);
}

void Matcher::ContentData::TrivialVG::ToString(ExProperty& node, bool withDefaults) const {
  std::vector<std::wstring> f;
  // Two segments make 2 * 4 + 2 = 10 fields.
  f.reserve(Segments.size() * 4 + 2);
  for (const auto& s : Segments)
    for (double v : {s.start.x, s.start.y, s.end.x, s.end.y})
      f.push_back(ContentFields::Number6(v, withDefaults));
  f.push_back(ContentFields::ColorText(Color, withDefaults));
  f.push_back(ContentFields::Number6(Width, withDefaults));
  node.value = ContentFields::Join(f);
}

bool Matcher::ContentData::TrivialVG::operator==(const TrivialVG& o) const {
  return Segments == o.Segments && Color == o.Color && Width == o.Width;
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
