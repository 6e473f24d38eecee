/*
 * Gives the layout strategies their common base: pixels per point, read once at construction, and
 * the column count.
 */
#include "app/Views/AbstractViewMode.h"

#include "app/Common/LogStream.h"
#include "app/Views/BasicDocView.h"
#include "app/Views/BasicPageItem.h"

namespace Brevanteclor {
namespace Vyk {

AbstractViewMode::AbstractViewMode(BasicDocView* view)
    : QObject(view), m_view(view), m_pixelsPerPointX(BasicPageItem::GetPixelsPerPoint()),
      m_pixelsPerPointY(BasicPageItem::GetPixelsPerPoint()) {}

quint32 AbstractViewMode::GetColumnsCount() {
  const int twoPages = m_view->IsTwoPageLayout();
  switch (twoPages) {
  case 0: return 1;
  // A second column needs a second page: 1 page gives 1 column, 5 pages give 2.
  case 1: return m_view->GetPageItemsCount() >= 2 ? 2 : 1;
  default:
    VYK_LOG << "Invalid case: " + QString::number(twoPages);
    return 1;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
