#pragma once
// The snapshot tool's drag: a rectangle of one page (the first page the drag
// touches, the current page when it is among them), shown on that page while
// the button is held; on release what the screen shows there goes to the
// clipboard, and the view goes back to the text-area selection.
#include "app/Views/InteractionMode.h"
#include "app/Views/NoOpDocViewMouseHandler.h"

#include <QRectF>

namespace Brevanteclor {
namespace Vyk {

class DocumentTabView;
class MainDocViewPageItem;

class SnapshotDocViewMouseHandler : public NoOpDocViewMouseHandler {
  Q_OBJECT
public:
  explicit SnapshotDocViewMouseHandler(DocumentTabView* view);
  // Positions are the graphics view's viewport pixels.
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;

signals:
  void RequestSetInteractionMode(Brevanteclor::Vyk::InteractionMode mode);

private:
  // A page item's rectangle in viewport pixels.
  QRectF ViewportRectOf(const MainDocViewPageItem* item) const;
  void ShowOnPage(const QRectF& rect);

  DocumentTabView* m_view;
  bool m_pageChosen = false;
  quint32 m_pageNo = 0;
  QRectF m_selection;
};

} // namespace Vyk
} // namespace Brevanteclor
