/*
 * Stores what a derived Draw works with, sharing ownership of the page but only borrowing document
 * and sink, which must therefore outlive the drawer's use of them.
 */
#include "engine/input/TrivialDrawer.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

TrivialDrawer::TrivialDrawer(Document* document_, std::shared_ptr<Page> page_, bool textEnabled_, bool vgEnabled_,
                             Sink* sink_)
    : document(document_), page(std::move(page_)), sink(sink_), textEnabled(textEnabled_), vgEnabled(vgEnabled_) {
  if (!document)
    WRT_THROW(wrongParam);
  if (!sink)
    WRT_THROW(wrongParam);
  if (!textEnabled && !vgEnabled)
    WRT_THROW(wrongParam);
}

TrivialDrawer::~TrivialDrawer() {}

} // namespace WRT
} // namespace Brevanteclor
