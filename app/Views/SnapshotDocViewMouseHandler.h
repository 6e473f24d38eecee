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

class MainDocView;

class SnapshotDocViewMouseHandler : public NoOpDocViewMouseHandler {
  Q_OBJECT
public:
  explicit SnapshotDocViewMouseHandler(MainDocView* view);
  // Positions are the view's pixels, which are the scene's: the view never
  // scrolls its scene.
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnMouseRelease(QMouseEvent* event) override;

signals:
  void RequestSetInteractionMode(Brevanteclor::Vyk::InteractionMode mode);

private:
  void ShowOnPage(const QRectF& rect);

  MainDocView* m_view;
  bool m_pageChosen = false;
  quint32 m_pageNo = 0;
  QRectF m_selection;
};

} // namespace Vyk
} // namespace Brevanteclor
