/*
 * Lets a view that knows only the factory interface fill itself with thumbnail cells; a non-null
 * parent item owns the new cell.
 */
#include "app/PreviewPanel/ThumbnailPageItemFactory.h"

#include "app/PreviewPanel/ThumbnailPageItem.h"

namespace Brevanteclor {
namespace Vyk {

BasicPageItem* ThumbnailPageItemFactory::CreatePageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                                        QGraphicsItem* parent) {
  return new ThumbnailPageItem(source, pageNo, view, parent);
}

} // namespace Vyk
} // namespace Brevanteclor
