#pragma once
// Lets each kind of document view make its own kind of page item.
#include <QtGlobal>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class BasicDocView;
class BasicPageItem;
class PageRenderSource;

class AbstractPageItemFactory {
public:
  virtual ~AbstractPageItemFactory() = 0;
  virtual BasicPageItem* CreatePageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                        QGraphicsItem* parent) = 0;
};

inline AbstractPageItemFactory::~AbstractPageItemFactory() = default;

} // namespace Vyk
} // namespace Brevanteclor
