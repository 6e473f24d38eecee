#pragma once
#include <ios>

namespace Brevanteclor {
namespace KOB {

// Numbers and text convert through streams carrying the "C" locale so that no
// output or parse depends on the user's locale.
void ImbueStdLocale(std::ios& stream);
void ImbueStdLocaleW(std::wios& stream);

} // namespace KOB
} // namespace Brevanteclor
