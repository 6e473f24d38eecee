#pragma once
// Makes the thumbnail strip's cells.
#include "app/Views/AbstractPageItemFactory.h"

namespace Brevanteclor {
namespace Vyk {

class ThumbnailPageItemFactory : public AbstractPageItemFactory {
public:
  BasicPageItem* CreatePageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                QGraphicsItem* parent) override;
};

} // namespace Vyk
} // namespace Brevanteclor
