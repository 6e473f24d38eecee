#pragma once
// The on-page item of a markup annotation (notes, carets, attachments, free
// text, the text markups): the typed markup model, the opacity the item
// shows, the request for a reply and the opening of the pop-up note; its
// own menu opens or closes every note of the view at once.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/MarkupAnnotation.h"

class QMenu;
class QWidget;

namespace Brevanteclor {
namespace Vyk {

class MarkupAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  MarkupAnnotationViewItem(const MarkupAnnotationPtr& annotation, QGraphicsItem* pageItem, double pixelsPerPoint);

  // The opacity shown: the model's at construction, then the last one set.
  qreal GetShownOpacity() const { return m_opacity; }
  // The item's right-click menu, owned by parent: "Open All Pop-up Notes"
  // and "Minimize All Pop-up Notes".
  QMenu* CreateContextMenu(QWidget* parent);

signals:
  void AddReplayRequested(MarkupAnnotationViewItem* item);

public slots:
  void Replay() override { emit AddReplayRequested(this); }
  void OpenPopNote() override { emit ShowPopUp(this); }
  // Shows another opacity; the model changes only through its command.
  virtual void SetOpacity(double opacity);

protected:
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  MarkupAnnotationPtr m_markupAnnotation;
  qreal m_opacity;
};

} // namespace Vyk
} // namespace Brevanteclor
