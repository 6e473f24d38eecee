/*
 * Hands the base view its page items through the factory interface, so that view need not name
 * their class.
 */
#include "app/Views/MainDocViewPageItemFactory.h"

#include "app/Views/MainDocViewPageItem.h"

namespace Brevanteclor {
namespace Vyk {

BasicPageItem* MainDocViewPageItemFactory::CreatePageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                                          QGraphicsItem* parent) {
  // The factory keeps no pointer to the new item, so its lifetime rests with parent or the caller.
  return new MainDocViewPageItem(source, pageNo, view, parent);
}

} // namespace Vyk
} // namespace Brevanteclor
