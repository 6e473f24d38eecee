#pragma once
// Makes the main document view's page items.
#include "app/Views/AbstractPageItemFactory.h"

namespace Brevanteclor {
namespace Vyk {

class MainDocViewPageItemFactory : public AbstractPageItemFactory {
public:
  BasicPageItem* CreatePageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                QGraphicsItem* parent) override;
};

} // namespace Vyk
} // namespace Brevanteclor
