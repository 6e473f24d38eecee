/*
 * Places one annotation on its page as a graphics item, paints its frame, handles and cached
 * picture, and turns pointer events into signals and requests. Geometry is held in page-item
 * pixels, converted from points with PixelsPerPoint, while the zoom comes from the page item's
 * scale. RenderBackgroundImages fills three pictures on request, and PaintAppearance copies the
 * one that m_state selects. An attached preview shows drags: a
 * GeometricalShapeAnnotationPrediction is handed press, move and release and works them out
 * itself, while another preview is shifted here and the release asks for the move.
 */
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Common/DebugMessages.h"

#include <QDebug>

#include "app/Annotations/AnnotationPictureBatch.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/RotatableShapeAnnotationPrediction.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/DetachedAnnotationLook.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {

// The placing tools of the annotation mode: a press over an existing
// annotation places a new one instead.
bool IsPlacingTool(int tool) { return tool >= 2 && tool <= 10; }
// Lies just past the range of IsPlacingTool, so with this tool PressesGoToPage is false and a
// press still reaches the annotation.
const int kDeleteTool = 11;
const int kAnnotationMode = 3;
const int kSelectionMode = 1;
const int kAreaSelection = 1;

// Page-item pixels per page point at zoom 1 (the screen's and the content
// scale, read afresh).
double PixelsPerPoint() { return BasicPageItem::GetPixelsPerPoint(); }

} // namespace

// The annotation must not be null, since the initializers already read it. The page item may be
// null: the signal connections are then left out and the mapping methods fall back to pos(). No
// picture is rendered here; the first one comes with UpdateBackgroundImages.
AnnotationViewItem::AnnotationViewItem(const AnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_annotation(annotation), m_pageItem(pageItem), m_pageNo(annotation->GetPageNo()) {
  setFlag(QGraphicsItem::ItemIsFocusable);
  setFlag(QGraphicsItem::ItemIsSelectable);
  setAcceptHoverEvents(true);
  setCursor(Qt::ArrowCursor);
  m_annotationColor = annotation->GetColor(m_colorIsTransparent);
  const RectAUS box = annotation->GetBoundingRect();
  const QRectF r = BasicPageItem::PointsToPixelsRect(QRectF(box.x, box.y, box.width, box.height));
  prepareGeometryChange();
  // The rectangle starts at the item's own origin and pos() carries its place on the page.
  // GetPageRect relies on this split: it takes the corner from pos() and just the size from the
  // rectangle.
  rect = QRectF(0, 0, r.width(), r.height());
  setPos(r.x(), r.y());
  // The page's picture arrived or went: the cached pictures follow it.
  if (auto* page = qobject_cast<MainDocViewPageItem*>(pageItem ? pageItem->toGraphicsObject() : nullptr)) {
    connect(page, &MainDocViewPageItem::ClearCachedImages, this, &AnnotationViewItem::ClearCachedImages);
    connect(page, &MainDocViewPageItem::RenderAndCacheImages, this, &AnnotationViewItem::UpdateBackgroundImages);
  }
  // One empty picture per look: normal, rollover, down. PaintAppearance indexes this vector with
  // m_state and skips null pictures, so the three entries must stay even while nothing is
  // rendered.
  backgroundImages = QVector<QImage>(3);
  setZValue(1);
  if (QGraphicsObject* page = pageItem ? pageItem->toGraphicsObject() : nullptr) {
    const bool connected =
        connect(page, &QGraphicsObject::scaleChanged, this, &AnnotationViewItem::PageScaled) &&
        connect(page, &QGraphicsObject::rotationChanged, this, &AnnotationViewItem::UpdateTotalRotation);
    Q_ASSERT(connected);
    Q_UNUSED(connected);
  }
}

AnnotationViewItem::~AnnotationViewItem() {}

// Passes the view to a preview that is already attached. AttachPrediction does not do this itself,
// so the order of the two calls matters for the preview.
void AnnotationViewItem::SetView(MainDocView* view) {
  m_view = view;
  if (prediction)
    prediction->SetView(view);
}

MainDocView* AnnotationViewItem::GetView() const { return m_view.data(); }

InteractionMode AnnotationViewItem::GetInteractionMode() const {
  return m_view ? m_view->GetInteractionMode() : InteractionMode();
}

bool AnnotationViewItem::IsDeleteToolChosen() const {
  const InteractionMode mode = GetInteractionMode();
  return mode.mode == kAnnotationMode && mode.tool == kDeleteTool;
}

// Asked on press, double click and release. Moves need no check, because an ignored press leaves
// the item without the mouse grab. In mode 3, tool 4 gives true and tool 11 gives false; in mode
// 1, selection kind 1 gives true.
bool AnnotationViewItem::PressesGoToPage() const {
  const InteractionMode mode = GetInteractionMode();
  return (mode.mode == kAnnotationMode && IsPlacingTool(mode.tool)) ||
         (mode.mode == kSelectionMode && mode.selectionKind == kAreaSelection);
}

QPointF AnnotationViewItem::GetRotationHandleCenter() const {
  const QGraphicsItem* handle = prediction ? prediction->GetRotationHandle() : nullptr;
  if (!handle)
    return QPointF(rect.center().x(), rect.top());
  // The knob is the square at the top of the handle.
  const QRectF r = handle->boundingRect();
  // The width is used for both directions because the knob is as high as it is wide and the rest
  // of the height is stem: a handle 8 wide and 24 high has its knob's centre at (4, 4).
  return handle->mapToItem(this, QPointF(r.x() + r.width() / 2, r.y() + r.width() / 2));
}

// The turn counts from the last SetRotationMark, not from the annotation's angle, and is zero
// without a preview or for a kind that does not turn.
qreal AnnotationViewItem::GetKnobTurn() const {
  return prediction && IsRotatable() ? prediction->rotation() - m_rotationMark : 0;
}

void AnnotationViewItem::SetRotationMark() {
  if (prediction)
    m_rotationMark = prediction->rotation();
}

// Takes the four corners in page points and returns their outline in item coordinates. pos() must
// already be the new one, because it is subtracted from each corner: at 2 pixels per point and a
// position of (100, 50), the corner (60, 40) becomes (20, 30). If reading the angle fails, the
// error is logged, m_angle keeps its former value and the layout goes on.
QPainterPath AnnotationViewItem::LayOnTurnedCorners(const PointAUS& p1, const PointAUS& p2, const PointAUS& p3,
                                                    const PointAUS& p4, const std::function<qreal()>& readAngle,
                                                    RotatableShapeAnnotationPrediction* preview) {
  try {
    m_angle = readAngle();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  const double k = BasicPageItem::GetPixelsPerPoint();
  const auto local = [this, k](const PointAUS& p) { return QPointF(p.x * k, p.y * k) - pos(); };
  prepareGeometryChange();
  QPainterPath outline = RotatableShapeAnnotationPrediction::CornersOutline(local(p1), local(p2), local(p3), local(p4));
  update();
  if (preview) {
    preview->LayOnCorners(local(p1), local(p2), local(p3), rect.center(), rect);
    // A sibling in the annotation layer is placed in the item's parent.
    if (preview->parentItem() != this)
      preview->MoveTo(mapToParent(preview->pos()));
  }
  // Laid out again (placed, undone, redone): a turn counts from here.
  SetRotationMark();
  return outline;
}

// Asks for the difference to the mark, not for the absolute angle: with the mark at 30, a preview
// turned to 45 requests 15, passed through RotationRequestValue first.
void AnnotationViewItem::OnChangeRotationRequest(qreal degrees) {
  // Turned away and back asks nothing.
  if (degrees == m_rotationMark)
    return;
  EmitRotationOperation(RotationRequestValue(degrees - m_rotationMark));
}

// Divided by the zoom so that handles keep their size on screen: with an interface scale of 1 and
// a page scale of 2 they are 3 item units wide, which shows as 6 pixels.
qreal AnnotationViewItem::GetHandleSize() const { return UIScaledF(6.0) / GetPageScale(); }

// Decides who owns the selection marks. When true, GetHandlesPath and HandleAt use the preview's
// handles, PaintHandles draws none, and GetFrameColor shows the item's own frame just while the
// preview is dragged, so these methods have to keep asking the same question.
bool AnnotationViewItem::PreviewDrawsHandles() const { return IsResizable() && GetShapeDragPrediction(); }

QPainterPath AnnotationViewItem::GetHandlesPath() const {
  QPainterPath path;
  if (!IsResizable() || !selected)
    return path;
  if (PreviewDrawsHandles()) {
    const GeometricalShapeAnnotationPrediction* preview = GetShapeDragPrediction();
    for (const QRectF& handle : preview->GetHandleRects())
      path.addPolygon(preview->mapToItem(this, handle));
    path.closeSubpath();
    return path;
  }
  const qreal h = GetHandleSize();
  for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()})
    path.addRect(QRectF(corner - QPointF(h / 2, h / 2), QSizeF(h, h)));
  return path;
}

// Numbers the corners clockwise, 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, which is
// the numbering ResizedRect expects. Where the handles of a tiny shape overlap, the lowest number
// wins. An unselected item has no handles and gives -1.
int AnnotationViewItem::HandleAt(const QPointF& p) const {
  if (!IsResizable() || !selected)
    return -1;
  const qreal h = GetHandleSize();
  const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
  if (PreviewDrawsHandles()) {
    // Taken where they are drawn, on the turned shape's own corners (0
    // top-left ... of its own upright frame).
    const GeometricalShapeAnnotationPrediction* preview = GetShapeDragPrediction();
    const QPointF at = preview->mapFromItem(this, p);
    const QVector<QRectF> handles = preview->GetHandleRects();
    // The preview lists them top-left, top-right, bottom-left, bottom-right.
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
      if (handles[order[i]].contains(at))
        return i;
    return -1;
  }
  for (int i = 0; i < 4; ++i)
    if (QRectF(corners[i] - QPointF(h / 2, h / 2), QSizeF(h, h)).contains(p))
      return i;
  return -1;
}

// Resizes in proportion, with the corner opposite the dragged one fixed. For a start of 100 by 50
// at the origin, corner 2, the pointer at (150, 60) and no grab offset, the wanted size is 150 by
// 60; the factors are 1.5 and 1.2, the smaller one wins and the result is 120 by 60.
QRectF AnnotationViewItem::ResizedRect(const QRectF& start, int corner, const QPointF& p, const QPointF& grab,
                                       qreal minimum) {
  // Both sides are divided by below, so an empty start, or one that is not a number, is returned
  // as it is.
  if (corner < 0 || corner > 3 || !(start.width() > 0) || !(start.height() > 0))
    return start;
  const QPointF fixed[4] = {start.bottomRight(), start.bottomLeft(), start.topLeft(), start.topRight()};
  const QPointF f = fixed[corner];
  // The grab offset keeps the corner where it was under the pointer.
  const qreal cw = (corner == 0 || corner == 3) ? f.x() + grab.x() - p.x() : p.x() + grab.x() - f.x();
  const qreal ch = (corner == 0 || corner == 1) ? f.y() + grab.y() - p.y() : p.y() + grab.y() - f.y();
  const qreal scale = std::min(cw / start.width(), ch / start.height());
  qreal w = start.width() * scale, h = start.height() * scale;
  // The shorter side is held at the minimum and the other follows the ratio: 100 by 50 shrunk to
  // 10 by 5 with a minimum of 10 becomes 20 by 10. A pointer dragged past the fixed corner gives a
  // negative factor and ends here too, so with a positive minimum the shape cannot flip over.
  if (start.width() / start.height() < 1) {
    if (w < minimum) {
      w = minimum;
      h = minimum * start.height() / start.width();
    }
  } else if (h < minimum) {
    h = minimum;
    w = minimum * start.width() / start.height();
  }
  switch (corner) {
  case 0: return QRectF(f.x() - w, f.y() - h, w, h);
  case 1: return QRectF(f.x(), f.y() - h, w, h);
  case 2: return QRectF(f.x(), f.y(), w, h);
  default: return QRectF(f.x() - w, f.y(), w, h);
  }
}

// The inverse of SetBorderRect. A transform on the item, such as the turn of an upright icon, is
// not included.
RectAUS AnnotationViewItem::GetPageRect() const {
  return RectAUS::Make(pos().x() / PixelsPerPoint(), pos().y() / PixelsPerPoint(), rect.width() / PixelsPerPoint(),
                       rect.height() / PixelsPerPoint());
}

// Lays the preview on the item before wiring it. A preview attached earlier is not removed here;
// DeletePrediction does that. Just the shape previews are connected, since they handle the pointer
// themselves and report back through signals.
void AnnotationViewItem::AttachPrediction(AnnotationViewPrediciton* preview) {
  prediction = preview;
  LayPrediction();
  if (GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction()) {
    shape->SetOwner(this);
    const bool connected = connect(shape, &QObject::destroyed, this,
                                   [this, shape](QObject*) {
                                     // A preview that was replaced may be destroyed later; the
                                     // comparison keeps its end from clearing the one that took
                                     // its place.
                                     if (prediction == shape)
                                       ForgetPrediction();
                                   }) &&
                           connect(shape, &GeometricalShapeAnnotationPrediction::PressStateChanged, this,
                                   &AnnotationViewItem::OnPredictionPressStateChanged) &&
                           connect(shape, &GeometricalShapeAnnotationPrediction::PredictionClicked, this,
                                   &AnnotationViewItem::OnPredictionClicked) &&
                           connect(shape, &GeometricalShapeAnnotationPrediction::DoubleClickDetected, this,
                                   &AnnotationViewItem::OnPredictionDoubleClicked);
    // Shown, it takes what its item takes.
    shape->SetTakenButtons(acceptedMouseButtons());
    shape->SetTakesHover(acceptHoverEvents());
    Q_ASSERT(connected);
    Q_UNUSED(connected);
  }
}

// The cast also gives null when no preview is attached, so callers need one test for both cases.
GeometricalShapeAnnotationPrediction* AnnotationViewItem::GetShapeDragPrediction() const {
  return qobject_cast<GeometricalShapeAnnotationPrediction*>(prediction);
}

void AnnotationViewItem::DeletePrediction() {
  if (!prediction)
    return;
  if (inherits("Brevanteclor::Vyk::WatermarkAnnotationViewItem"))
    VYK_DEBUG << "WatermarkAnnotationViewItem::DeletePrediction";
  // Hidden at once because deleteLater waits for the event loop, which lets a call made from one
  // of the preview's own signals return into a living object. Disconnected so that nothing it
  // still emits, destroyed included, reaches this item.
  prediction->setVisible(false);
  prediction->disconnect(this);
  prediction->deleteLater();
  ForgetPrediction();
}

// Clears the drag flags along with the pointer, so a release that arrives after the preview has
// gone asks for no move.
void AnnotationViewItem::ForgetPrediction() {
  prediction = nullptr;
  m_dragging = false;
  m_predictionDragged = false;
}

OffsetAUS AnnotationViewItem::StepToPoints(const QLineF& step) const {
  const QPointF d = step.p2() - step.p1();
  return OffsetAUS(d.x() / PixelsPerPoint(), d.y() / PixelsPerPoint());
}

void AnnotationViewItem::SetPredictionDragged(bool dragged) {
  m_predictionDragged = dragged;
  update();
}

// Carries the preview's press into m_state, which makes PaintAppearance choose the down picture
// although the item itself did not handle the press.
void AnnotationViewItem::OnPredictionPressStateChanged(bool pressed) {
  m_state = pressed ? Pressed : Normal;
  update();
}

void AnnotationViewItem::OnPredictionDoubleClicked(QGraphicsSceneMouseEvent* event) {
  emit DoubleClicked(this, event);
  OpenPopNote();
}

void AnnotationViewItem::LayPrediction() {
  if (!prediction)
    return;
  // A child preview that keeps the translations of past drags in its
  // transform (the caret's) is laid where it shows on the item's rectangle.
  if (prediction->parentItem() == this && !prediction->transform().isIdentity())
    prediction->SetBoundingRect(prediction->mapRectFromParent(rect));
  else
    prediction->SetBoundingRect(rect);
}

// Works step by step: each event's movement is limited to the page and added to shift, which
// belongs to the caller and carries the total from one event to the next. The page item must
// exist.
void AnnotationViewItem::DragIconPreview(QGraphicsSceneMouseEvent* event, AnnotationViewPrediciton* preview,
                                         QPointF& shift) {
  emit HideAnnotationToolTip();
  const QPointF d = mapToParent(event->pos()) - mapToParent(event->lastPos());
  const QRectF r = mapRectToParent(preview->mapRectToParent(preview->GetOutline().boundingRect()));
  const QRectF page = GetPageItem()->boundingRect();
  // The edge that leads the movement is the one held inside the page. Moving left by 8 with the
  // left edge 5 from the page's edge gives a step of -5.
  const qreal ty = d.y() < 0 ? std::max(std::min(page.bottom(), r.top() + d.y()), page.top()) - r.top()
                             : std::max(std::min(page.bottom(), r.bottom() + d.y()), page.top()) - r.bottom();
  const qreal tx = d.x() < 0 ? std::max(std::min(page.right(), r.left() + d.x()), page.left()) - r.left()
                             : std::max(std::min(page.right(), r.right() + d.x()), page.left()) - r.right();
  shift += QPointF(tx, ty);
  // Subtracting the mapped origin leaves a pure vector, turned into the item's coordinates without
  // its position. The preview is given the whole shift so far, not the last step.
  const QPointF placed = mapFromParent(shift) - mapFromParent(QPointF());
  preview->ShowPlaced(QTransform::fromTranslate(placed.x(), placed.y()));
  event->accept();
}

// Falls back to 1 for a missing page item or an unusable scale, because callers divide by the
// result.
qreal AnnotationViewItem::GetPageScale() const {
  const qreal scale = m_pageItem ? m_pageItem->scale() : 1.0;
  return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

// Gives an empty size for a side that is zero, negative, infinite or not a number. The 1e-6
// absorbs rounding noise, so 100.0000001 stays 100 pixels instead of becoming 101. A shrunk side
// is rounded down to stay within the limits, but not below one pixel.
QSize AnnotationViewItem::CappedImageSize(double width, double height) {
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return QSize();
  double w = std::max(1.0, std::ceil(width - 1e-6)), h = std::max(1.0, std::ceil(height - 1e-6));
  // One factor for both sides keeps the picture's shape: the renderer's
  // limit of either side (a long thin line) and the pixel cap.
  const double side = static_cast<double>(kMaxImageSide);
  const double shrink = std::min({1.0, side / w, side / h, std::sqrt(static_cast<double>(kMaxImagePixels) / (w * h))});
  if (shrink < 1) {
    w = std::min(side, std::max(1.0, std::floor(w * shrink)));
    h = std::min(side, std::max(1.0, std::floor(h * shrink)));
  }
  return QSize(static_cast<int>(w), static_cast<int>(h));
}

QSize AnnotationViewItem::GetImageSize() const {
  // As the pictures are made: the screen pixels the drawn area touches.
  const double factor = GetPageScale() * GetDevicePixelRatio();
  const QRectF r = (m_imageRect.isEmpty() ? rect : m_imageRect).translated(pos());
  // Counts touched pixels rather than the length: at factor 1 an area from 10.5 to 20.5 touches
  // pixels 10 to 20, which are 11, while its width alone would give 10. If the cap shrinks the
  // aligned size, the pixel grid no longer fits and the plain size is capped instead, as in
  // RenderBackgroundImages.
  const double left = std::floor(r.left() * factor + 1e-6), top = std::floor(r.top() * factor + 1e-6);
  const double right = std::ceil(r.right() * factor - 1e-6), bottom = std::ceil(r.bottom() * factor - 1e-6);
  const QSize aligned = CappedImageSize(right - left, bottom - top);
  if (aligned == QSize(int(right - left), int(bottom - top)))
    return aligned;
  return CappedImageSize(r.width() * factor, r.height() * factor);
}

qreal AnnotationViewItem::GetPenWidth() const { return UIScaled(1); }

QColor AnnotationViewItem::GetFrameColor() const {
  // Red comes first, so the delete tool marks an unselected annotation as well.
  if (deleteHovered)
    return Qt::red;
  // Where the preview draws the selection frame, the item's own marks the
  // old place while the preview travels.
  if (PreviewDrawsHandles())
    return selected && m_predictionDragged ? frameColor : QColor(Qt::transparent);
  return selected ? frameColor : QColor(Qt::transparent);
}

// Hiding takes the preview along. Showing brings back just the preview of a selected item, and
// through ShowSelectionPreview just one that draws the handles; any other preview stays hidden.
void AnnotationViewItem::SetItemVisible(bool visible) {
  setVisible(visible);
  if (!prediction)
    return;
  if (!visible)
    prediction->SetVisible(false);
  else if (selected)
    ShowSelectionPreview(true);
}

void AnnotationViewItem::SetItemAcceptHoverEvents(bool accept) {
  setAcceptHoverEvents(accept);
  if (GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction())
    shape->SetTakesHover(accept);
  else if (prediction)
    prediction->setAcceptHoverEvents(accept);
}

void AnnotationViewItem::SetItemAcceptedMouseButtons(Qt::MouseButtons buttons) {
  setAcceptedMouseButtons(buttons);
  if (GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction())
    shape->SetTakenButtons(buttons);
  else if (prediction)
    prediction->setAcceptedMouseButtons(buttons);
}

void AnnotationViewItem::ShowToolTip(bool show) {
  if (!show) {
    emit HideAnnotationToolTip();
    return;
  }
  const QString content = m_annotation->GetAnnotationContent();
  // An annotation without content shows no tip, whatever its author or states are.
  if (content.isEmpty())
    return;
  AnnotationToolTipData data;
  try {
    // If a state cannot be read, the tip still appears with the defaults, unmarked and no review.
    // The marked state is read first, so it survives a failure of the review state.
    data.markedState = m_annotation->GetMarkedState();
    data.reviewState = m_annotation->GetReviewState();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  data.content = content;
  data.modificationDate = m_annotation->GetModificationDate();
  data.title = m_annotation->GetTitle();
  emit ShowAnnotationToolTip(data, this);
}

void AnnotationViewItem::AdjustRect(qreal dx1, qreal dy1, qreal dx2, qreal dy2) {
  prepareGeometryChange();
  rect.adjust(dx1, dy1, dx2, dy2);
}

QPainterPath AnnotationViewItem::GetFramePath() const {
  QPainterPath path;
  path.addRect(boundingRect());
  return path;
}

// Points are first scaled to page-item pixels. With a page item the mapping follows the item's
// transform; without one just pos() is subtracted: at 2 pixels per point and a position of (5, 5),
// the point (10, 20) becomes (15, 35).
QPointF AnnotationViewItem::MapFromUserSpace(const PointAUS& point) const {
  const QPointF pixels(point.x * PixelsPerPoint(), point.y * PixelsPerPoint());
  return m_pageItem ? mapFromItem(m_pageItem, pixels) : pixels - pos();
}

// Maps the offset and the origin and subtracts, which removes the item's position and keeps its
// turn.
QPointF AnnotationViewItem::MapOffsetFromUserSpace(const OffsetAUS& offset) const {
  return MapFromUserSpace(PointAUS(offset.dx, offset.dy)) - MapFromUserSpace(PointAUS(0, 0));
}

QRectF AnnotationViewItem::MapRectFromUserSpace(const RectAUS& rect) const {
  // On a turned item the two mapped corners can change sides; normalized() makes width and height
  // positive again. MapRectToUserSpace does the same with min and fabs.
  return QRectF(MapFromUserSpace(PointAUS(rect.x, rect.y)),
                MapFromUserSpace(PointAUS(rect.x + rect.width, rect.y + rect.height)))
      .normalized();
}

PointAUS AnnotationViewItem::MapToUserSpace(const QPointF& point) const {
  const QPointF pixels = m_pageItem ? mapToItem(m_pageItem, point) : point + pos();
  return PointAUS(pixels.x() / PixelsPerPoint(), pixels.y() / PixelsPerPoint());
}

OffsetAUS AnnotationViewItem::MapOffsetToUserSpace(const QPointF& offset) const {
  const PointAUS a = MapToUserSpace(QPointF(0, 0)), b = MapToUserSpace(offset);
  return OffsetAUS(b.x - a.x, b.y - a.y);
}

QLineF AnnotationViewItem::MapSegmentFromUserSpace(const SegmentAUS& segment) const {
  return QLineF(MapFromUserSpace(segment.start), MapFromUserSpace(segment.end));
}

QPolygonF AnnotationViewItem::MapPolygonFromUserSpace(const QVector<PointAUS>& points) const {
  QPolygonF polygon;
  polygon.reserve(points.size());
  for (const PointAUS& p : points)
    polygon << MapFromUserSpace(p);
  return polygon;
}

QVector<PointAUS> AnnotationViewItem::MapPointsToUserSpace(const QVector<QPointF>& points) const {
  QVector<PointAUS> mapped;
  mapped.reserve(points.size());
  for (const QPointF& p : points)
    mapped.append(MapToUserSpace(p));
  return mapped;
}

// Changes the points in place, so a list must pass through here once. It subtracts pos() alone and
// ignores a turn of the item.
void AnnotationViewItem::MakeRelativeToPos(QVector<QPointF>& points) const {
  const QPointF origin = pos();
  for (QPointF& p : points)
    p -= origin;
}

void AnnotationViewItem::MakeRelativeToPos(QVector<QVector<QPointF>>& strokes) const {
  for (QVector<QPointF>& stroke : strokes)
    MakeRelativeToPos(stroke);
}

RectAUS AnnotationViewItem::MapRectToUserSpace(const QRectF& rect) const {
  const PointAUS a = MapToUserSpace(rect.topLeft()), b = MapToUserSpace(rect.bottomRight());
  return RectAUS::Make(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Includes m_imageRect because an annotation's look can reach outside its box. The result depends
// on rect, m_imageRect and margin, so code that changes one of them calls prepareGeometryChange
// first.
QRectF AnnotationViewItem::boundingRect() const {
  const QRectF r = m_imageRect.isEmpty() ? rect : rect.united(m_imageRect);
  return QRectF(r.x() - margin, r.y() - margin, r.width() + 2 * margin, r.height() + 2 * margin);
}

void AnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Only the frame: the kinds with a picture draw it before calling this.
  PaintFrame(painter);
}

void AnnotationViewItem::PaintAppearance(QPainter* painter) const {
  // Painting only copies the cached picture: rendering happens on request.
  const QImage* image = &backgroundImages[m_state];
  if (!image->isNull()) {
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A picture made for the screen's pixels is copied onto the nearest of
    // them, not resampled (which moves and blurs its edges by a fraction of a
    // pixel), where the view neither turns nor stretches it.
    const QTransform device = painter->worldTransform();
    const QRectF target = device.mapRect(GetImageRect());
    if (device.type() <= QTransform::TxScale && std::fabs(target.width() - image->width()) < 0.01 &&
        std::fabs(target.height() - image->height()) < 0.01) {
      // The target has already been through the painter's transform, which is therefore taken off,
      // or it would be applied twice. The save and restore around this bring it back for the
      // frame.
      painter->resetTransform();
      painter->drawImage(QPoint(int(std::round(target.x())), int(std::round(target.y()))), *image);
    } else {
      painter->drawImage(GetImageRect(), *image);
    }
    painter->restore();
  }
}

void AnnotationViewItem::PaintFrame(QPainter* painter) const {
  QPen pen(GetFrameColor(), GetPenWidth(), Qt::DashLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->drawRect(boundingRect());
  PaintHandles(painter);
}

void AnnotationViewItem::PaintHandles(QPainter* painter) const {
  // The rotation knob is the preview's own item; so are the corner handles
  // of the kinds whose preview lies on their turned shape.
  if (selected && IsResizable() && !PreviewDrawsHandles()) {
    const qreal h = GetHandleSize();
    for (const QPointF& corner : {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()})
      painter->fillRect(QRectF(corner - QPointF(h / 2, h / 2), QSizeF(h, h)), Qt::blue);
  }
}

void AnnotationViewItem::SetSize(qreal width, qreal height) {
  prepareGeometryChange();
  rect.setSize(QSizeF(width, height));
}

// Reads the box from the annotation again. The position is set before the pictures are made, since
// RenderBackgroundImages stores m_imageRect relative to pos().
void AnnotationViewItem::UpdateGeometry() {
  const RectAUS box = m_annotation->GetBoundingRect();
  const QRectF r = BasicPageItem::PointsToPixelsRect(QRectF(box.x, box.y, box.width, box.height));
  prepareGeometryChange();
  rect = QRectF(0, 0, r.width(), r.height());
  setPos(r.x(), r.y());
  LayPrediction();
  UpdateBackgroundImages();
}

// Fills the three pictures, or leaves the work to a picture batch. Without an annotation or page,
// or with an empty drawn area, the old pictures stay. Errors of the library are not handled here;
// UpdateBackgroundImages catches them.
void AnnotationViewItem::RenderBackgroundImages() {
  const std::shared_ptr<MUZ::DAL::Annotation>& annotation = m_annotation->GetDALAnnotation();
  const std::shared_ptr<const PdfPage>& page = m_annotation->GetPdfPage();
  if (!annotation || !page)
    return;
  KOB::RightAnglesDegs rotation;
  MUZ::RectAltUS drawn;
  // The normal look built for its area is the one drawn.
  std::shared_ptr<MUZ::DAL::AnnotationLooks::Look> look;
  const bool noRotate = m_annotation->GetFlag(ANNOTATION_FLAG_NO_ROTATE);
  {
    PdfDocument::NativeAccess lock(m_annotation->GetDocument());
    // The page picture leaves the annotation to its item: what a viewer
    // hides (flags, a layer that is off) stays undrawn here too.
    if (!MUZ::DAL::Rendering::IsAnnotationShown(*annotation, false)) {
      for (QImage& image : backgroundImages)
        image = QImage();
      return;
    }
    // With the no-rotate flag the rotation keeps its default, so the look is not turned with the
    // page.
    if (!noRotate)
      rotation = page->GetNativePage()->GetRotation();
    drawn = MUZ::DAL::AnnotationLooks::GetDrawnRect(*annotation, MUZ::DAL::Annotation::N, look);
  }
  RectAUS area = page->FromPdf(drawn);
  // Zoom times device pixel ratio gives picture pixels per page-item pixel; multiplied by
  // PixelsPerPoint below it becomes picture pixels per page point.
  const double factor = GetPageScale() * GetDevicePixelRatio();
  QSize size = CappedImageSize(area.width * PixelsPerPoint() * factor, area.height * PixelsPerPoint() * factor);
  if (size.isEmpty())
    return;
  // The picture is drawn on the page's own pixel grid, one picture pixel to
  // one screen pixel: stretched or moved by a fraction of a pixel, a sharp
  // one-pixel stroke would be smoothed over two.
  const double unit = PixelsPerPoint() * factor;
  const double left = std::floor(area.x * unit + 1e-6), top = std::floor(area.y * unit + 1e-6);
  const double right = std::ceil((area.x + area.width) * unit - 1e-6);
  const double bottom = std::ceil((area.y + area.height) * unit - 1e-6);
  const QSize aligned = CappedImageSize(right - left, bottom - top);
  // The pixel grid is used just when the cap left the aligned size alone. Then the area grows to
  // whole pixels, and drawn is computed again from it, so that the renderer covers exactly the
  // area the picture stands for. Otherwise the capped size and the original area stay together.
  if (aligned == QSize(int(right - left), int(bottom - top))) {
    area = RectAUS::Make(left / unit, top / unit, (right - left) / unit, (bottom - top) / unit);
    drawn = page->ToPdf(area);
    size = aligned;
  }
  prepareGeometryChange();
  // In item coordinates. It has to describe the same area as the picture, or PaintAppearance would
  // stretch the picture and lose the copy onto exact pixels.
  m_imageRect = QRectF(area.x * PixelsPerPoint() - pos().x(), area.y * PixelsPerPoint() - pos().y(),
                       area.width * PixelsPerPoint(), area.height * PixelsPerPoint());
  if (AnnotationPictureBatch* batch = AnnotationPictureBatch::Current()) {
    // A look that reads nothing more of the document is drawn on a worker
    // while the page's other items are made.
    std::unique_ptr<MUZ::DAL::Rendering::DetachedAnnotationLook> detached;
    {
      PdfDocument::NativeAccess lock(m_annotation->GetDocument());
      // One detached picture serves all three states, because TakePicture stores it in each of
      // them. An annotation with a rollover or down look of its own is therefore rendered below
      // instead.
      if (!MUZ::DAL::AnnotationLooks::HasOwnLook(*annotation, MUZ::DAL::Annotation::R) &&
          !MUZ::DAL::AnnotationLooks::HasOwnLook(*annotation, MUZ::DAL::Annotation::D))
        detached = MUZ::DAL::Rendering::DetachedAnnotationLook::Take(*annotation, look);
    }
    if (detached) {
      // Pictures of the former size or content are dropped, so nothing is painted for the
      // annotation until the new one arrives.
      for (QImage& image : backgroundImages)
        image = QImage();
      batch->Submit(this, std::move(detached), size, drawn, rotation);
      return;
    }
  }
  // One buffer serves all rounds: it is cleared before each look, and the cache receives a copy
  // because the next round draws into it again. The order matters, since the rollover and down
  // looks fall back to picture 0, which must be finished by then.
  QImage work(size, QImage::Format_RGBA8888);
  for (int appearance = 0; appearance < 3; ++appearance) {
    const MUZ::DAL::Annotation::Appearance which = static_cast<MUZ::DAL::Annotation::Appearance>(appearance);
    if (appearance > 0) {
      // Without a rollover or down look of its own (a stream, or a note's
      // artwork for it) an annotation looks the same in every state: the
      // normal picture is kept, not drawn twice more.
      PdfDocument::NativeAccess lock(m_annotation->GetDocument());
      if (!MUZ::DAL::AnnotationLooks::HasOwnLook(*annotation, which)) {
        // QImage shares its pixels between copies, so this repetition takes no further picture
        // memory.
        backgroundImages[appearance] = backgroundImages[0];
        continue;
      }
    }
    work.fill(Qt::transparent);
    bool painted = false;
    {
      PdfDocument::NativeAccess lock(m_annotation->GetDocument());
      painted = MUZ::DAL::Rendering::RenderAnnotationLook(
          *annotation, which, work.bits(), static_cast<uint32_t>(work.width()), static_cast<uint32_t>(work.height()),
          MUZ::DAL::ColorSpaceSRGB, {}, true, -static_cast<int32_t>(work.bytesPerLine()), drawn, rotation,
          appearance == 0 ? look : nullptr);
    }
    // Without a rollover or down picture of its own the annotation keeps
    // its normal look under the pointer.
    backgroundImages[appearance] = painted || appearance == 0 ? work.copy() : backgroundImages[0];
  }
}

void AnnotationViewItem::TakePicture(const QImage& picture) {
  for (QImage& image : backgroundImages)
    image = picture;
  update();
}

// The count goes up and the probe is told before anything is drawn, so kinds without a picture and
// failed renderings are counted too. Errors end here in the log, because page signals call this as
// a slot.
void AnnotationViewItem::UpdateBackgroundImages() {
  ++m_repaints;
  TestProbe::StateChanged();
  switch (m_annotation->GetType()) {
  case ANNOTATION_SOUND:
  case ANNOTATION_MOVIE:
  case ANNOTATION_SCREEN: return;
  default: break;
  }
  try {
    RenderBackgroundImages();
    update();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << "Some error during the rendering annotation's background has been occurred.";
  }
}

// Empties the pictures but keeps the three entries that PaintAppearance indexes. It asks for no
// repaint by itself.
void AnnotationViewItem::ClearCachedImages() {
  for (QImage& image : backgroundImages)
    image = QImage();
}

// Does nothing for a preview that does not draw the handles, so callers need not check the kind.
void AnnotationViewItem::ShowSelectionPreview(bool shown) {
  if (PreviewDrawsHandles())
    GetShapeDragPrediction()->SetVisible(shown);
}

void AnnotationViewItem::SetSelected(bool on) {
  // The preview shows the selected shape's frame and handles (the turning
  // kinds show theirs with the knob).
  ShowSelectionPreview(on);
  prepareGeometryChange();
  selected = on;
  update();
  TestProbe::StateChanged();
}

// Takes a border in page points and moves the item to it. Unlike UpdateGeometry it leaves the
// preview and the pictures alone, and an unchanged border causes neither a repaint nor a probe
// report.
void AnnotationViewItem::SetBorderRect(const RectAUS& border) {
  const QRectF pixels(border.x * PixelsPerPoint(), border.y * PixelsPerPoint(), border.width * PixelsPerPoint(),
                      border.height * PixelsPerPoint());
  if (QRectF(0, 0, pixels.width(), pixels.height()) == rect && pixels.topLeft() == pos())
    return;
  prepareGeometryChange();
  rect = QRectF(0, 0, pixels.width(), pixels.height());
  update();
  setPos(pixels.topLeft());
  TestProbe::StateChanged();
}

// Combining this way applies the movement before the existing transform, so it runs along the
// item's own axes. On an item turned 90 degrees clockwise, Translate(10, 0) moves it down in the
// parent, while TranslateInParent(10, 0) moves it right.
void AnnotationViewItem::Translate(qreal dx, qreal dy) { setTransform(QTransform::fromTranslate(dx, dy), true); }

void AnnotationViewItem::TranslateInParent(qreal dx, qreal dy) {
  const QTransform t = transform();
  // The translation is set first and the old transform combined onto it, which makes the movement
  // act last, in the parent's axes.
  setTransform(QTransform::fromTranslate(dx, dy));
  setTransform(t, true);
}

void AnnotationViewItem::SetBorderDashPattern(const DashPattern& pattern) {
  if (pattern.dashes == m_borderDashPattern.dashes && pattern.phase == m_borderDashPattern.phase)
    return;
  m_borderDashPattern = pattern;
  update();
}

void AnnotationViewItem::SetBorderLineWidth(double width) {
  if (width == m_borderLineWidth)
    return;
  m_borderLineWidth = width;
  update();
}

// Keeps the margin around the item at 5 pixels on screen: at a page scale of 2 it is 2.5 item
// units. boundingRect contains the margin, so the scene is told before it changes.
void AnnotationViewItem::UpdateSensitivity() {
  pageScale = GetPageScale();
  prepareGeometryChange();
  margin = 5.0 / pageScale;
  update();
}

void AnnotationViewItem::KeepUprightOnScreen() {
  const qreal rotation = m_pageItem ? m_pageItem->rotation() : 0;
  // Just the change since the recorded rotation is undone: a page going from 0 to 90 turns the
  // item by -90 about its top-left corner, and a second call finds no difference.
  // UpdateTotalRotation records the rotation without turning the item, so a call here after it,
  // for the same rotation, does nothing.
  const qreal delta = rotation - totalRotation;
  totalRotation = rotation;
  if (delta == 0)
    return;
  QTransform turn;
  turn.translate(rect.x(), rect.y());
  turn.rotate(-delta);
  turn.translate(-rect.x(), -rect.y());
  setTransform(turn, true);
  update();
}

void AnnotationViewItem::UpdateTotalRotation() {
  totalRotation = m_pageItem ? m_pageItem->rotation() : 0;
  update();
}

void AnnotationViewItem::keyPressEvent(QKeyEvent* event) { emit KeyPresssed(this, event); }

void AnnotationViewItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
  // A shown shape preview takes the hover itself (the scene tells it after
  // its item): the tool tip and its red frame are its to show.
  GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction();
  const bool previewHovered = shape && shape->IsTakingInput();
  if (!previewHovered)
    ShowToolTip(true);
  // Set even when the preview takes the hover, so the item still paints its rollover picture.
  m_state = Hovered;
  const InteractionMode mode = GetInteractionMode();
  if (mode.mode == kAnnotationMode && mode.tool == kDeleteTool)
    deleteHovered = true;
  if (shape && !previewHovered)
    shape->SetDeleteHover(deleteHovered);
  update();
}

void AnnotationViewItem::hoverMoveEvent(QGraphicsSceneHoverEvent*) {}

void AnnotationViewItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
  // A tip shown before the preview took the hover goes too.
  if (GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction())
    shape->SetDeleteHover(false);
  emit HideAnnotationToolTip();
  m_state = Normal;
  // Cleared whatever the tool is now, since it may have changed after the pointer entered.
  deleteHovered = false;
  update();
}

// Limits a drag so that the item stays on the page. On a page 600 wide, an item reaching from 500
// to 580 and dragged by 50 moves just 20. Two points are mapped and subtracted because the offset
// alone would miss the page's zoom and turn.
QPointF AnnotationViewItem::ClampedDragOffset(const QPointF& pressScenePos, const QPointF& sceneOffset) const {
  if (!m_pageItem)
    return sceneOffset;
  // The step measured in page-item pixels, whatever the zoom and turn.
  const QPointF offset =
      m_pageItem->mapFromScene(pressScenePos + sceneOffset) - m_pageItem->mapFromScene(pressScenePos);
  const QRectF page = m_pageItem->boundingRect();
  // Icons turned upright carry a transform of their own.
  const QRectF moved = mapRectToParent(rect);
  qreal dx = offset.x(), dy = offset.y();
  // The right and bottom limits come first, so for an item larger than the page the left and top
  // limits win.
  dx = std::min(dx, page.right() - moved.right());
  dx = std::max(dx, page.left() - moved.left());
  dy = std::min(dy, page.bottom() - moved.bottom());
  dy = std::max(dy, page.top() - moved.top());
  return QPointF(dx, dy);
}

void AnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (PressesGoToPage()) {
    event->ignore();
    return;
  }
  // Kept in scene coordinates, where it stays valid if the item moves; drag and click distances
  // are measured from it.
  m_pressScenePos = mapToScene(event->pos());
  // A shape's preview works out the drag (the press reached the item while
  // the preview was hidden, or was sent to it).
  if (GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction()) {
    shape->PressAt(event);
    return;
  }
  m_state = Pressed;
  m_dragging = false;
  m_dragOffset = QPointF();
  update();
  emit AnnotationActivated(true);
}

// Tells listeners first and opens the note afterwards, as OnPredictionDoubleClicked does for a
// double click on the preview.
void AnnotationViewItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  if (PressesGoToPage()) {
    event->ignore();
    return;
  }
  emit DoubleClicked(this, event);
  OpenPopNote();
}

void AnnotationViewItem::OpenPopNote() {}

void AnnotationViewItem::OnSelectionRequested() { VYK_DEBUG << "AnnotationViewItem::OnSelectionRequested"; }

void AnnotationViewItem::SetModelReviewState(AnnotationReviewState state) {
  if (!m_annotation)
    return;
  // A slot must not let a library failure into the event loop.
  try {
    m_annotation->SetReviewState(state);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
}

void AnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction()) {
    shape->DragTo(event);
    return;
  }
  if (!prediction || !IsMovable() || !(event->buttons() & Qt::LeftButton))
    return;
  // Measured from the press, not from the last event. When the pointer overshoots the page's edge
  // and comes back, the outline therefore meets it again at the same spot.
  const QPointF step = event->scenePos() - m_pressScenePos;
  // A move event without motion starts nothing.
  if (!m_dragging && step.isNull())
    return;
  // The tool tip would hide what the outline shows.
  if (!m_dragging)
    emit HideAnnotationToolTip();
  m_dragging = true;
  m_dragOffset = ClampedDragOffset(m_pressScenePos, step);
  // The step is in page-item pixels; the outline is drawn in the item's own
  // (perhaps turned) coordinates. The preview lies on the item's rectangle;
  // the drag carries it along.
  const QPointF shift = mapFromParent(m_dragOffset) - mapFromParent(QPointF());
  prediction->ShowPlaced(QTransform::fromTranslate(shift.x(), shift.y()));
}

// Ends in a move, a click or neither. With 2 pixels per point, a left drag of 30 page-item pixels
// asks for a move of 15 points. A drag held back entirely by the page's edge has no offset and
// asks for none, and with the pointer one scene unit or more from the press it is no click either.
void AnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (PressesGoToPage()) {
    event->ignore();
    return;
  }
  if (GeometricalShapeAnnotationPrediction* shape = GetShapeDragPrediction()) {
    shape->ReleaseAt(event);
    return;
  }
  const bool left = event->button() == Qt::LeftButton;
  bool moved = false;
  if (m_dragging && prediction) {
    // The drag is over whichever button was released: the flag is cleared and the preview rests,
    // but just the left button asks for the move.
    m_dragging = false;
    prediction->Rest();
    if (left && QLineF(QPointF(), m_dragOffset).length() >= 1.0) {
      // A drag shorter than a page-item pixel moves nothing.
      moved = true;
      EmitMoveOperation(OffsetAUS(m_dragOffset.x() / PixelsPerPoint(), m_dragOffset.y() / PixelsPerPoint()));
    }
  }
  if (!moved && left && QLineF(mapToScene(event->pos()), m_pressScenePos).length() < 1.0)
    MouseClickEvent(event);
  m_state = Normal;
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
