/*
 * Keeps an annotation's rectangle, its strokes in item coordinates and its drag preview in step.
 * Geometry comes in through SetBorderRect and RenderBackgroundImages, which read the strokes from
 * the model, or through PlaceOnVertices and PlaceOnStrokes, which are handed them. Hit tests then
 * use a band built from the strokes on demand, so whatever changes m_strokes must also set
 * m_bandWidth to -1, or presses would be tested against the old band. Drags return as signals of
 * the preview in item coordinates and are converted before they go on to the base class.
 */
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Views/BasicPageItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "common/Errors.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

GeometricalShapeAnnotationViewItem::GeometricalShapeAnnotationViewItem(const MarkupAnnotationPtr& annotation,
                                                                       QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent) {}

GeometricalShapeAnnotationViewItem::~GeometricalShapeAnnotationViewItem() {
  // Deleted before the item (DeletePrediction, or by the layer), it is
  // already forgotten.
  if (m_sibling) {
    // The preview is destroyed while this item is itself being torn down; cutting its connections
    // first keeps a late signal from reaching this object.
    m_sibling->disconnect(this);
    delete m_sibling.data();
  }
}

void GeometricalShapeAnnotationViewItem::WirePrediction(GeometricalShapeAnnotationPrediction* preview) {
  AttachPrediction(preview);
  // A preview that is a child of this item leaves m_sibling null: Qt already moves, hides and
  // deletes it with its parent. Only a sibling needs itemChange and the destructor to do so.
  if (preview->parentItem() != this) {
    m_sibling = preview;
    // The sibling moves with the item, as a child would.
    setFlag(ItemSendsGeometryChanges, true);
  }
  preview->SetBoundingRect(rect);
  // itemChange later applies only relative shifts, so the two positions have to agree from the
  // start.
  preview->setPos(pos());
  preview->SetVisible(false);
  // The connections are made outside Q_ASSERT because its argument is not evaluated in release
  // builds. The && chain stops at the first failure, leaving the later signals unconnected.
  const bool connected = connect(preview, &GeometricalShapeAnnotationPrediction::ItemMoved, this,
                                 qOverload<const QLineF&>(&GeometricalShapeAnnotationViewItem::EmitMoveOperation)) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::PredictionFirstMoveDetected, this,
                                 &GeometricalShapeAnnotationViewItem::OnPredictionFirstMoveDetected) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::PredictionReleaseDetected, this,
                                 &GeometricalShapeAnnotationViewItem::OnPredictionReleaseDetected) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::ItemResized, this,
                                 qOverload<const QRectF&>(&GeometricalShapeAnnotationViewItem::EmitResizeOperation)) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::DeleteAnnotation, this,
                                 &GeometricalShapeAnnotationViewItem::OnDeleteAnnotationDetected) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::AnnotationActivated, this,
                                 &AnnotationViewItem::AnnotationActivated) &&
                         connect(preview, &GeometricalShapeAnnotationPrediction::HoverDetected, this,
                                 &GeometricalShapeAnnotationViewItem::PredictionHoverDetected);
  Q_ASSERT(connected);
  Q_UNUSED(connected);
}

void GeometricalShapeAnnotationViewItem::EmitMoveOperation(const QLineF& line) {
  // The converted argument selects the overload inherited through the using declaration, so this
  // does not call itself.
  EmitMoveOperation(StepToPoints(line));
}

void GeometricalShapeAnnotationViewItem::EmitResizeOperation(const QRectF& rect) {
  EmitResizeOperation(MapRectToUserSpace(rect));
}

void GeometricalShapeAnnotationViewItem::DeletePrediction() {
  if (!GetPrediction())
    return;
  VYK_DEBUG << "GeometricalShapeAnnotationViewItem::DeletePrediction";
  MarkupAnnotationViewItem::DeletePrediction();
  // With the pointer cleared, itemChange has no preview left to move or hide and the destructor
  // none to delete.
  m_sibling = nullptr;
}

QVariant GeometricalShapeAnnotationViewItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // Only hiding is passed on; an item that becomes visible again does not bring its preview back
  // by itself.
  if (change == ItemVisibleHasChanged && m_sibling && !value.toBool())
    m_sibling->SetVisible(false);
  // This notification arrives before the move, so pos() is still the old place. Going from (10,
  // 10) to (15, 12) shifts the preview by (5, 2), and any offset between the two survives.
  if (change == ItemPositionChange && m_sibling)
    m_sibling->setPos(m_sibling->pos() + value.toPointF() - pos());
  return MarkupAnnotationViewItem::itemChange(change, value);
}

// Truncates toward zero: 2.9 gives 2 and 0.5 gives 0. NaN fails the comparison and so gives 1.
int GeometricalShapeAnnotationViewItem::TruncatedThickness(double width) {
  // Outside this range (or no number) the conversion to int is undefined.
  return std::fabs(width) < 1e6 ? static_cast<int>(width) : 1;
}

void GeometricalShapeAnnotationViewItem::SetPenThickness(double thickness) {
  m_penThickness = TruncatedThickness(thickness);
  update();
}

void GeometricalShapeAnnotationViewItem::SetFillColor(const QColor& color) {
  m_fillColor = color;
  update();
}

void GeometricalShapeAnnotationViewItem::SetBorderDashPattern(const DashPattern& pattern) {
  m_borderDashPattern = pattern;
  update();
}

QPainterPath GeometricalShapeAnnotationViewItem::HitBand(const QVector<QPolygonF>& strokes, bool closed, qreal width) {
  // Written as a negation so that NaN, for which every comparison is false, is caught too.
  if (!(width >= 1) || !std::isfinite(width))
    width = 1;
  QPainterPath band;
  // Where the bands of two strokes cross, the default odd-even rule would leave a hole that no
  // press could hit.
  band.setFillRule(Qt::WindingFill);
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  for (const QPolygonF& stroke : strokes) {
    if (stroke.isEmpty())
      continue;
    const QRectF extent = stroke.boundingRect();
    // Both sides are compared because QRectF::isEmpty() is also true for a horizontal or vertical
    // line, which must still be stroked along its length.
    if (extent.width() == 0 && extent.height() == 0) {
      // Coincident points draw a dot: the press hits a square around it.
      band.addRect(QRectF(stroke.first() - QPointF(width / 2, width / 2), QSizeF(width, width)));
      continue;
    }
    QPainterPath path;
    path.addPolygon(stroke);
    if (closed)
      path.closeSubpath();
    band.addPath(stroker.createStroke(path));
  }
  return band;
}

qreal GeometricalShapeAnnotationViewItem::GetHitWidth() const {
  // At least 3 screen pixels either side of the stroke, at any zoom.
  return m_lineWidth * BasicPageItem::GetPixelsPerPoint() + 2 * std::max(GetMargin(), 3.0 / GetPageScale());
}

// The outline and the strokes are read in separate try blocks, so a failure in one does not cost
// the other. Strokes are gathered in locals and reach the members only at the end.
void GeometricalShapeAnnotationViewItem::ReadGeometry() {
  QVector<QPolygonF> strokes;
  bool closed = false;
  try {
    LayOutShape();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    if (GeometricalShapeAnnotationPrediction* prediction = GetShapePrediction())
      prediction->SetShape(QPainterPath());
  }
  try {
    const QVector<QVector<PointAUS>> points = ReadStrokes(closed);
    for (const QVector<PointAUS>& line : points) {
      QPolygonF stroke;
      for (const PointAUS& p : line)
        stroke.append(MapFromUserSpace(p));
      strokes.append(stroke);
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    // Strokes read before the failure are dropped as well: an empty list is what makes the hit
    // tests fall back to the whole rectangle.
    strokes.clear();
  }
  const qreal width = m_annotation->GetBorderLineWidth();
  // The scene must be told before the members behind shape() change, or its index may go stale.
  prepareGeometryChange();
  m_strokes = strokes;
  m_closed = closed;
  // A width of 0 is kept; negative, infinite and NaN widths become 1.
  m_lineWidth = width >= 0 && std::isfinite(width) ? width : 1;
  m_bandWidth = -1;
}

// Builds the matrix from the images of the origin and the two unit points, which relies on the
// mapping being affine. If they land on (5, 7), (7, 7) and (5, 9), the matrix scales by 2 and
// shifts by (5, 7), taking (3, 1) to (11, 9).
QTransform GeometricalShapeAnnotationViewItem::UserSpaceToItem() const {
  const QPointF origin = MapFromUserSpace(PointAUS(0, 0));
  const QPointF x = MapFromUserSpace(PointAUS(1, 0)) - origin;
  const QPointF y = MapFromUserSpace(PointAUS(0, 1)) - origin;
  return QTransform(x.x(), x.y(), y.x(), y.y(), origin.x(), origin.y());
}

void GeometricalShapeAnnotationViewItem::PlaceOnVertices(const QVector<PointAUS>& vertices, bool closed) {
  // No vertices must become no strokes, not one empty stroke: that would count as having strokes
  // yet give an empty band, and the unselected item could not be hit.
  PlaceOnStrokes(vertices.isEmpty() ? QVector<QVector<PointAUS>>() : QVector<QVector<PointAUS>>{vertices}, closed);
}

void GeometricalShapeAnnotationViewItem::PlaceOnStrokes(const QVector<QVector<PointAUS>>& lines, bool closed) {
  try {
    // The base version is named explicitly because this class's override would read the strokes
    // back from the model.
    MarkupAnnotationViewItem::SetBorderRect(m_annotation->GetBoundingRect());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  QVector<QPolygonF> strokes;
  strokes.reserve(lines.size());
  for (const QVector<PointAUS>& line : lines)
    strokes.append(MapPolygonFromUserSpace(line));
  prepareGeometryChange();
  m_strokes = strokes;
  m_closed = closed;
  m_bandWidth = -1;
  update();
}

// An area of (-4, -3) sized 50 x 40 on an item at (100, 100) gives the rectangle (0, 0, 50, 40) at
// position (96, 97). A stroke point at (10, 10) becomes (14, 13), still (110, 110) in the parent.
// Empty or non-finite areas change nothing.
void GeometricalShapeAnnotationViewItem::SetItemRect(const QRectF& area) {
  if (!area.isValid() || !std::isfinite(area.x()) || !std::isfinite(area.y()) || !std::isfinite(area.width()) ||
      !std::isfinite(area.height()))
    return;
  const QPointF shift = area.topLeft();
  prepareGeometryChange();
  rect = QRectF(QPointF(0, 0), area.size());
  if (!m_imageRect.isEmpty())
    m_imageRect.translate(-shift);
  for (QPolygonF& stroke : m_strokes)
    stroke.translate(-shift);
  if (GeometricalShapeAnnotationPrediction* prediction = GetShapePrediction())
    prediction->TranslateShape(shift);
  m_bandWidth = -1;
  setPos(pos() + shift);
  LayPrediction();
  update();
  TestProbe::StateChanged();
}

GeometricalShapeAnnotationPrediction* GeometricalShapeAnnotationViewItem::GetShapePrediction() const {
  // The cast is unchecked: it holds only as long as the attached preview is of this class. Null
  // stays null.
  return static_cast<GeometricalShapeAnnotationPrediction*>(prediction);
}

QPainterPath GeometricalShapeAnnotationViewItem::GetShapeOutline() const {
  const GeometricalShapeAnnotationPrediction* prediction = GetShapePrediction();
  return prediction ? prediction->GetShape() : QPainterPath();
}

// Comparing widths also catches a zoom change, since GetHitWidth depends on the page scale; nobody
// has to reset the band for it. The marker -1 never equals a real hit width, which is positive.
void GeometricalShapeAnnotationViewItem::UpdateBand() const {
  const qreal width = GetHitWidth();
  if (width == m_bandWidth)
    return;
  m_band = HitBand(m_strokes, m_closed, width);
  m_bandWidth = width;
}

QPainterPath GeometricalShapeAnnotationViewItem::shape() const {
  // A selected shape is grabbed anywhere in its frame (handles included).
  if (m_strokes.isEmpty() || IsSelected())
    return MarkupAnnotationViewItem::shape();
  UpdateBand();
  return m_band;
}

bool GeometricalShapeAnnotationViewItem::contains(const QPointF& point) const {
  if (m_strokes.isEmpty() || IsSelected())
    return MarkupAnnotationViewItem::contains(point);
  UpdateBand();
  return m_band.contains(point);
}

QPainterPath GeometricalShapeAnnotationViewItem::VertexShape(const QPolygonF& vertices) const {
  // Vertices that could not be read leave the whole rectangle to hit.
  if (m_strokes.isEmpty())
    return MarkupAnnotationViewItem::shape();
  UpdateBand();
  QPainterPath path;
  path.addPolygon(vertices);
  return path.united(m_band);
}

// The band catches presses on or near the border, the path those deep inside. An open polyline
// works too, because QPainterPath closes subpaths implicitly when testing a point.
bool GeometricalShapeAnnotationViewItem::VertexContains(const QPolygonF& vertices, const QPointF& point) const {
  if (m_strokes.isEmpty())
    return MarkupAnnotationViewItem::contains(point);
  // Tested apart: uniting paths costs with many vertices.
  UpdateBand();
  if (m_band.contains(point))
    return true;
  QPainterPath path;
  path.addPolygon(vertices);
  return path.contains(point);
}

void GeometricalShapeAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                               QWidget* widget) {
  PaintAppearance(painter);
  MarkupAnnotationViewItem::paint(painter, option, widget);
}

void GeometricalShapeAnnotationViewItem::RenderBackgroundImages() {
  ReadGeometry();
  MarkupAnnotationViewItem::RenderBackgroundImages();
}

// The parameter hides the member of the same name: it is in user space, the member in item
// coordinates. The strokes are read last because their item coordinates depend on where the base
// has placed the item.
void GeometricalShapeAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  MarkupAnnotationViewItem::SetBorderRect(rect);
  // The preview's frame and handles follow a move or a resize.
  LayPrediction();
  ReadGeometry();
}

void GeometricalShapeAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  VYK_DEBUG << "======================MOUSE PRESS";
  MarkupAnnotationViewItem::mousePressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
