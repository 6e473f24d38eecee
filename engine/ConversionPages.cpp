/*
 * Pairs each selected page of a document with a copy of its selections, in key order: selections
 * for pages 2 and 5 become entries 0 and 1.
 */
#include "engine/ConversionPages.h"

#include "engine/Document.h"

namespace Brevanteclor {
namespace WRT {

void DocSelectionsToConversionPages(const Document* document, const DocSelections& selections,
                                    ConversionPages& pages) {
  pages.clear();
  if (!document || selections.empty())
    return;
  pages.resize(selections.size());
  size_t i = 0;
  for (const auto& entry : selections) {
    pages[i].page = document->GetPage(entry.first);
    pages[i].selections = entry.second;
    ++i;
  }
}

} // namespace WRT
} // namespace Brevanteclor
