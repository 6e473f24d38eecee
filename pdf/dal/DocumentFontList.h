#pragma once
// The recursive step of Document::GetDocumentFonts over one resource
// dictionary.
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Appends to fonts the indirect fonts of resources (in name order) not yet
// in it, then walks the form XObjects of resources (in name order) not yet in
// forms, depth first. Each form is walked once, so forms that draw each other
// end the walk. Empty resources add nothing.
void CollectFonts(const ADP::Dictionary_ResourcePtr& resources, std::vector<ADP::Dictionary_FontPtr>& fonts,
                  std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>>& forms);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
