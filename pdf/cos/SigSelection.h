#pragma once
// What a signature digest covers; only the whole document is implemented.
namespace Brevanteclor {
namespace MUZ {
namespace COS {

enum SigSelection : int { SigSelDocument = 0 };

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
