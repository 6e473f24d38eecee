#pragma once
// The page list every converter receives: shared pages with a copy of their
// selections, in conversion order.
#include "engine/page/Spaces.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Document;
class Page;

struct ConversionPage {
  std::shared_ptr<Page> page;
  Selections selections;
};
typedef std::vector<ConversionPage> ConversionPages;

// Empties pages, then one entry per key of selections in ascending page order
// (nothing for a null document). A page the document lacks: "WRT::outOfRange".
void DocSelectionsToConversionPages(const Document* document, const DocSelections& selections,
                                    ConversionPages& pages);

} // namespace WRT
} // namespace Brevanteclor
