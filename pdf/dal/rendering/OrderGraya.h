#pragma once
// Where the channels of a gray pixel with an alpha byte sit: the gray
// level first, then its opacity.

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

struct order_graya {
  enum gray_e { Gray = 0, A = 1 };
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
