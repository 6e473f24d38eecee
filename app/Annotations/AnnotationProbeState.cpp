#include "app/Annotations/AnnotationProbeState.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Points to two decimals: enough for a test, stable in the JSON text.
double ProbeRound(double value) { return std::isfinite(value) ? std::round(value * 100) / 100 : 0; }

QJsonArray ProbeRect(const RectAUS& rect) {
  return QJsonArray{ProbeRound(rect.x), ProbeRound(rect.y), ProbeRound(rect.width), ProbeRound(rect.height)};
}
} // namespace

void AnnotationProbeState::Describe(const AnnotationController* controller, QJsonObject& state) {
  QJsonArray items, popups;
  if (controller) {
    QSet<QGraphicsItem*> pages;
    for (AnnotationViewItem* item : controller->GetViewItems()) {
      // The item's own place, read from the item (no library call here).
      QJsonObject entry;
      entry.insert("kind", item->GetAnnotation()->GetType());
      entry.insert("page", static_cast<int>(item->GetPageNo()));
      entry.insert("rect", ProbeRect(item->GetPageRect()));
      entry.insert("selected", item->IsSelected());
      items.append(entry);
      if (item->GetPageItem())
        pages.insert(item->GetPageItem());
    }
    for (QGraphicsItem* page : pages)
      for (QGraphicsItem* child : page->childItems())
        if (auto* popup = dynamic_cast<PopUpAnnotationViewItem*>(child)) {
          if (!popup->isVisible())
            continue;
          QJsonObject entry;
          entry.insert("kind", popup->GetAnnotation()->GetType());
          entry.insert("page", static_cast<int>(popup->GetPageNo()));
          entry.insert("rect", ProbeRect(popup->GetPageRect()));
          popups.append(entry);
        }
  }
  state.insert("items", items);
  state.insert("popups", popups);
}

} // namespace Vyk
} // namespace Brevanteclor
