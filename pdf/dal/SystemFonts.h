#pragma once
// Use counts of the system fonts a document registered in its catalog's
// /KembrSysFonts. The text model raises the count of the font a text object
// switches to and lowers that of the font it leaves. Each returns -1 and
// changes nothing for a direct font, a document without the list, or a font
// that is not in it; an empty font pointer is "MUZ::ERR_WRONG_PARAM".
#include "pdf/adp/Dictionary_Font.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Core;

// The count, never below 0.
int64_t GetSysFontRefCount(Core& core, const ADP::Dictionary_FontPtr& font);
// The new count: 1 after a negative count, else one more.
int64_t IncSysFontRefCount(Core& core, const ADP::Dictionary_FontPtr& font);
// The new count: 0 after a count of 0 or below, else one less.
int64_t DecSysFontRefCount(Core& core, const ADP::Dictionary_FontPtr& font);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
