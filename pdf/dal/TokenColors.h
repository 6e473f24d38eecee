#pragma once
// Whether two text tokens paint the same way: a paragraph of tokens keeps
// "one stroke" and "one fill" flags and clears them when a token it takes in
// disagrees with the ones before.
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// How a token fills its shapes; 0 is no fill.
enum class FillMode : int32_t { None = 0, NonZeroWinding = 1, EvenOdd = 2 };

// True when neither strokes, or both stroke with equal colours.
bool SameStrokeColor(bool strokeA, const std::vector<double>& colorA, bool strokeB, const std::vector<double>& colorB);
// True when neither fills, or both fill the same way with equal colours.
bool SameFillColor(FillMode modeA, const std::vector<double>& colorA, FillMode modeB,
                   const std::vector<double>& colorB);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
