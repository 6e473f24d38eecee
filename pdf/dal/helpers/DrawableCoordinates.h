#pragma once
// Numbers beyond this magnitude cannot be drawn (the glyph engine works in
// 16.16 fixed point): layouts and generated appearances refuse or clamp them.

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

constexpr double MaxDrawableCoordinate = 32767.0;

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
