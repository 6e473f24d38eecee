#pragma once
namespace Brevanteclor {
namespace KOB {

// A length in points (1/72 inch).
typedef double Points;

} // namespace KOB
} // namespace Brevanteclor
