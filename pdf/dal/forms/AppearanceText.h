#pragma once
// Numbers and colour operators as generated appearance content and default
// appearance strings write them.
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Fixed point with ten decimals, trailing zeros and a bare point removed;
// not-a-number and infinities are written as 0.
std::string AppearanceNumber(double value);
// A colour operator for one, three or four components (others: none),
// stroking or not, with a factor: 1 keeps the colour, below 1 darkens it and
// above 1 lightens it (towards white by 1 / factor of the distance).
std::string AppearanceColorOp(const std::vector<double>& components, bool stroking, double factor);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
