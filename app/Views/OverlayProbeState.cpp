/*
 * Walks the layer's direct children from the last back and takes the first one not hidden.
 */
#include "app/Views/OverlayProbeState.h"

#include "app/Views/MainDocViewOverlay.h"

namespace Brevanteclor {
namespace Vyk {

QWidget* OverlayProbeState::ShownDialog(const MainDocViewOverlay* overlay) {
  // isHidden() stays false while only a parent is unshown, unlike !isVisible().
  if (!overlay || overlay->isHidden())
    return nullptr;
  const QList<QWidget*> children = overlay->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (auto it = children.crbegin(); it != children.crend(); ++it)
    if (!(*it)->isHidden())
      return *it;
  return nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
