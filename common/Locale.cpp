#include "common/Locale.h"

#include <locale>

namespace Brevanteclor {
namespace KOB {

void ImbueStdLocale(std::ios& stream) { stream.imbue(std::locale("C")); }

void ImbueStdLocaleW(std::wios& stream) { stream.imbue(std::locale("C")); }

} // namespace KOB
} // namespace Brevanteclor
