#pragma once
// The mark of a file-select text field: a light blue square with a plus. It
// shows that the field names a file; pressing it opens nothing (the name is
// typed), and it keeps the press from reaching the page.
#include "app/AcroForms/AcroFormFieldMainViewTextBoxBackgroundItem.h"

#include <QGraphicsItem>

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::FileSelectItemIndicator : public QGraphicsItem {
public:
  FileSelectItemIndicator(TextEditFormFieldMainViewItem* owner, QGraphicsItem* parent, qreal x, qreal y, qreal width,
                          qreal height);

  void SetRect(qreal x, qreal y, qreal width, qreal height);
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
  QRectF m_rect;
  TextEditFormFieldMainViewItem* m_owner;
};

} // namespace Vyk
} // namespace Brevanteclor
