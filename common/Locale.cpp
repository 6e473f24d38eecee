#include "common/Locale.h"

#include <locale>

namespace Brevanteclor {
namespace KOB {

void ImbueStdLocale(std::ios& stream) { stream.imbue(std::locale::classic()); }

void ImbueStdLocaleW(std::wios& stream) { stream.imbue(std::locale::classic()); }

} // namespace KOB
} // namespace Brevanteclor
