#include "app/Annotations/Screen/ScreenAnnotationViewItem.h"

#include "app/Annotations/Screen/ScreenAnnotationPrediction.h"

#include "app/Wrappers/Actions/PDFRenditionAction.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ScreenAnnotationViewItem::ScreenAnnotationViewItem(const ScreenAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                   QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_screen(annotation) {
  const double width = annotation->GetBorderLineWidth();
  m_borderWidth = std::isfinite(width) && std::fabs(width) < 1e6 ? static_cast<int>(width) : 0;
  m_pen.setWidthF(std::isfinite(width) ? width : 0);
  m_dashes = annotation->GetBorderDashPattern();
  m_style = annotation->GetBorderStyle();
  // The screen's border colour stands for the annotation's colour.
  m_annotationColor = annotation->GetLineColor();
  m_colorIsTransparent = m_annotationColor == QColor(Qt::transparent);
  UpdatePen();
  UpdateShape();
  // Kept hidden: a screen is never moved.
  auto* preview = new ScreenAnnotationPrediction(annotation, this);
  preview->SetVisible(false);
  AttachPrediction(preview);
  // The wrapper belongs to the document; a view that plays media in the
  // screen's rectangle would be told through it.
  m_action = annotation->GetAction();
  if (auto* rendition = qobject_cast<PDFRenditionAction*>(m_action))
    connect(rendition, &PDFRenditionAction::PlayMediaInBoundingRect, this, &ScreenAnnotationViewItem::PlayMedia);
  // Entering or leaving an edit rebuilds the hit area from the current
  // border width.
  connect(this, &AnnotationViewItem::EditStateChanged, this, &ScreenAnnotationViewItem::UpdateShape);
}

void ScreenAnnotationViewItem::UpdatePen() {
  m_pen.setCosmetic(true);
  m_pen.setCapStyle(Qt::SquareCap);
  m_pen.setColor(m_annotationColor);
  // An empty dash array draws a solid line, and the pen would keep an
  // earlier pattern if handed none.
  if (m_style != BORDER_SOLID && !m_dashes.dashes.isEmpty()) {
    m_pen.setDashPattern(QVector<qreal>(m_dashes.dashes.begin(), m_dashes.dashes.end()));
    m_pen.setDashOffset(m_dashes.phase);
  } else {
    m_pen.setStyle(Qt::SolidLine);
  }
}

QPainterPath ScreenAnnotationViewItem::shape() const { return m_shape; }

void ScreenAnnotationViewItem::UpdateShape() {
  prepareGeometryChange();
  const qreal grow = (m_borderWidth + GetMargin()) / 2;
  m_shape = QPainterPath();
  m_shape.setFillRule(Qt::WindingFill);
  m_shape.addRect(rect.adjusted(-grow, -grow, grow, grow));
}

void ScreenAnnotationViewItem::SetPenThickness(double width) {
  m_borderWidth = std::isfinite(width) && std::fabs(width) < 1e6 ? static_cast<int>(width) : 0;
  m_pen.setWidthF(std::isfinite(width) ? width : 0);
  update();
}

void ScreenAnnotationViewItem::SetBorderDashPattern(const DashPattern& pattern) {
  m_dashes = pattern;
  m_style = m_screen->GetBorderStyle();
  UpdatePen();
  update();
}

// A release reports nothing: no click, so the press's state lasts until the
// pointer leaves.
void ScreenAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {}

void ScreenAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  AnnotationViewItem::SetBorderRect(rect);
  if (AnnotationViewPrediciton* preview = GetPrediction())
    preview->SetBoundingRect(mapRectToItem(preview, GetRect()));
  UpdateShape();
}

} // namespace Vyk
} // namespace Brevanteclor
