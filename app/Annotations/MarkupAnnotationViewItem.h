#pragma once
// The on-page item of a markup annotation (notes, carets, attachments, free
// text, the text markups): the typed markup model, the opacity the item
// shows, the request for a reply and the opening of the pop-up note.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/MarkupAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class MarkupAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  MarkupAnnotationViewItem(const MarkupAnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);

  // The base's pictures, drawn through the markup model (the same library
  // annotation).
  void RenderBackgroundImages() override;

signals:
  void AddReplayRequested(MarkupAnnotationViewItem* item);

public slots:
  void Replay() override { emit AddReplayRequested(this); }
  void OpenPopNote() override { emit ShowPopUp(this); }
  // Shows another opacity; the model changes only through its command.
  virtual void SetOpacity(double opacity);

protected:
  MarkupAnnotationPtr m_markupAnnotation;
  // The opacity shown: the model's at construction, then the last one set;
  // kinds that paint their own shapes use it.
  qreal m_opacity;
};

} // namespace Vyk
} // namespace Brevanteclor
