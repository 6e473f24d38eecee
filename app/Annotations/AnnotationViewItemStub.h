#pragma once
// The on-page item of one annotation. Stand-in until the annotation views
// bring theirs: it is placed on its page item at the annotation's rectangle
// (page points times the page item's scale), draws its outline and selection
// mark, counts its repaints from the model, and reports clicks, drags and the
// Delete key.
#include "app/Annotations/Annotation.h"

#include <QGraphicsObject>

namespace Brevanteclor {
namespace Vyk {

class AnnotationViewItem : public QGraphicsObject {
  Q_OBJECT
public:
  AnnotationViewItem(const AnnotationPtr& annotation, QGraphicsItem* pageItem, double scale);

  const AnnotationPtr& GetAnnotation() const { return m_annotation; }
  QGraphicsItem* GetPageItem() const { return parentItem(); }
  quint32 GetPageNo() const { return m_pageNo; }
  virtual void SetSelected(bool selected);
  bool IsSelected() const { return m_selected; }
  void SetItemVisible(bool visible) { setVisible(visible); }
  QRectF GetRect() const { return m_rect; }
  // The item's rectangle in page points.
  RectAUS GetPageRect() const;
  void SetBoundingRect(const RectAUS& rect);
  int GetRepaintCount() const { return m_repaints; }

  QRectF boundingRect() const override { return m_rect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
  void UpdateBackgroundImages();

signals:
  void Clicked(AnnotationViewItem* item, QGraphicsSceneMouseEvent* event);
  void ItemMoved(quint32 page, AnnotationViewItem* item, Brevanteclor::Vyk::OffsetAUS offset);
  void DeleteRequested(AnnotationViewItem* item);

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  AnnotationPtr m_annotation;
  quint32 m_pageNo;
  double m_scale;
  QRectF m_rect;
  bool m_selected = false;
  int m_repaints = 0;
  QPointF m_pressPos;
  QPointF m_pressItemPos;
  bool m_dragging = false;
};

} // namespace Vyk
} // namespace Brevanteclor
