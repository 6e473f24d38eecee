#pragma once
// The on-page item of one annotation, a child of its page item (whose
// coordinates are page pixels at zoom 1; its scale is the zoom). It keeps
// three images of the annotation's appearance (normal, rollover, down) at the
// current zoom, rendered by the PDF library only when the page asks or after
// a change (never while painting), and draws the one of its state with the
// selection or delete frame over it. It reports clicks, keys, moves and
// delete requests by signals and never changes its model itself; the
// annotation controller turns the requests into undoable commands.
#include "app/Annotations/Annotation.h"
#include "app/Annotations/AnnotationToolTipData.h"
#include "app/Views/InteractionMode.h"

#include <QGraphicsObject>
// Complete for the signals that carry it (connections check their types).
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLineF>
#include <QMap>
#include <QPainterPath>
#include <QPair>
#include <QPointer>
#include <QPolygonF>
#include <QVector>
#include <functional>

class QKeyEvent;

namespace Brevanteclor {
namespace Vyk {

class AnnotationViewPrediciton;
class GeometricalShapeAnnotationPrediction;
class RotatableShapeAnnotationPrediction;
class MainDocView;

class AnnotationViewItem : public QGraphicsObject {
  Q_OBJECT
public:
  enum State { Normal = 0, Hovered = 1, Pressed = 2 };
  // No cached image holds more pixels than this; beyond it the appearance
  // is rendered with fewer pixels and drawn scaled up.
  static constexpr qint64 kMaxImagePixels = qint64(4) * 1024 * 1024;
  // The renderer's limit of either side.
  static constexpr qint64 kMaxImageSide = 65536;

  // parent: the page item's annotation layer (the page item itself where it
  // has none).
  AnnotationViewItem(const AnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);
  ~AnnotationViewItem() override;

  const AnnotationPtr& GetAnnotation() const { return m_annotation; }
  QGraphicsItem* GetPageItem() const { return m_pageItem; }
  quint32 GetPageNo() const { return m_pageNo; }
  bool IsSelected() const { return selected; }
  QRectF GetRect() const { return rect; }
  int GetState() const { return m_state; }
  bool IsDeleteHovered() const { return deleteHovered; }
  qreal GetMargin() const { return margin; }
  const QVector<QImage>& GetBackgroundImages() const { return backgroundImages; }
  QRectF GetImageRect() const { return m_imageRect.isEmpty() ? rect : m_imageRect; }
  // The item's rectangle in page points.
  RectAUS GetPageRect() const;
  // How often the images were renewed.
  int GetRepaintCount() const { return m_repaints; }
  // Device pixels of each cached image: the rectangle at the page item's
  // zoom and the screen's pixel ratio, sized in 64-bit and kept within the
  // caps (each side at least 1).
  QSize GetImageSize() const;
  static QSize CappedImageSize(double width, double height);
  qreal GetPenWidth() const;
  QColor GetFrameColor() const;

  // The view whose interaction mode decides whether presses reach the item.
  void SetView(MainDocView* view);
  MainDocView* GetView() const;
  InteractionMode GetInteractionMode() const;
  // Presses that belong to the page (placing a new annotation, drawing an
  // area) under the current mode.
  bool PressesGoToPage() const;
  // Whether the annotation mode's delete tool is chosen.
  bool IsDeleteToolChosen() const;

  // Shown again, a selected item shows its preview's frame and handles too.
  void SetItemVisible(bool visible);
  void SetItemAcceptHoverEvents(bool accept);
  void SetItemAcceptedMouseButtons(Qt::MouseButtons buttons);
  void ShowToolTip(bool show);
  void AdjustRect(qreal dx1, qreal dy1, qreal dx2, qreal dy2);
  QPainterPath GetFramePath() const;

  // Conversions between application user space (points) and item coordinates.
  QPointF MapFromUserSpace(const PointAUS& point) const;
  QPointF MapOffsetFromUserSpace(const OffsetAUS& offset) const;
  QRectF MapRectFromUserSpace(const RectAUS& rect) const;
  PointAUS MapToUserSpace(const QPointF& point) const;
  OffsetAUS MapOffsetToUserSpace(const QPointF& offset) const;
  RectAUS MapRectToUserSpace(const QRectF& rect) const;
  QLineF MapSegmentFromUserSpace(const SegmentAUS& segment) const;
  QPolygonF MapPolygonFromUserSpace(const QVector<PointAUS>& points) const;
  QVector<PointAUS> MapPointsToUserSpace(const QVector<QPointF>& points) const;
  void MakeRelativeToPos(QVector<QPointF>& points) const;
  void MakeRelativeToPos(QVector<QVector<QPointF>>& strokes) const;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  virtual void SetSize(qreal width, qreal height);
  virtual void UpdateGeometry();
  virtual AnnotationViewPrediciton* GetPrediction() const { return prediction; }
  // The shape preview, if the kind has one.
  GeometricalShapeAnnotationPrediction* GetShapeDragPrediction() const;
  // The controller removes the preview before the item: it is deleted later
  // and forgotten at once (the item then takes no more drags).
  virtual void DeletePrediction();
  // Whether the preview lies beside the item in its layer (a shape's)
  // rather than in it.
  virtual bool IsPredictionSibling() const { return false; }
  // Whether the preview is travelling with a drag (from its first step to
  // the release).
  bool IsPredictionDragged() const { return m_predictionDragged; }
  virtual void RenderBackgroundImages();
  // The normal picture drawn for the item away from the window's thread
  // (AnnotationPictureBatch), for every state: the item was queued only
  // when it has no rollover or down look of its own.
  void TakePicture(const QImage& picture);
  virtual void SetSelected(bool on);
  // The shape preview's frame and handles shown for a selected item, or
  // hidden (the kinds that turn also take the rotation mark when shown).
  virtual void ShowSelectionPreview(bool shown);
  virtual void SetBorderRect(const RectAUS& border);
  // The same as SetBorderRect, under the name the controller uses.
  void SetBoundingRect(const RectAUS& rect) { SetBorderRect(rect); }
  virtual void Translate(qreal dx, qreal dy);
  virtual void TranslateInParent(qreal dx, qreal dy);
  // Whether the common drag (this class's mouse move, or a shape preview's)
  // moves the annotation: the kinds that hand their drag to it say so; the
  // icons that carry their preview themselves, and the plain item, do not.
  virtual bool IsMovable() const { return false; }
  // Whether a selected item shows corner handles that resize it (the shapes,
  // ink, stamps and watermarks).
  virtual bool IsResizable() const { return false; }
  // Whether a selected item shows the rotation knob above its frame
  // (stamps and watermarks turn freely; the knob is their preview's).
  virtual bool IsRotatable() const { return false; }
  // The centre of the rotation knob in item coordinates (the middle of the
  // top edge for items without one).
  QPointF GetRotationHandleCenter() const;
  // What the rotation request carries for a turn by delta degrees: stamps
  // answer their new angle, watermarks the turn itself.
  virtual qreal RotationRequestValue(qreal delta) const { return delta; }
  // The preview's angle when the item was last selected or placed: a knob
  // let go at another angle asks for the difference.
  qreal GetRotationMark() const { return m_rotationMark; }
  // The annotation's own clockwise angle as last laid out (turning kinds).
  qreal GetAngle() const { return m_angle; }
  // How far the knob has turned the frame since the mark (0 at rest).
  qreal GetKnobTurn() const;

  // Corner handles: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left;
  // -1 for none. Each is a square of GetHandleSize() centred on its corner of
  // the item's rectangle.
  qreal GetHandleSize() const;
  int HandleAt(const QPointF& itemPoint) const;
  // The handles of a selected resizable item where they are drawn, in item
  // coordinates (empty otherwise).
  QPainterPath GetHandlesPath() const;
  // Whether the preview draws the selection frame and corner handles instead
  // of the item (the shapes; on their own turned corners for the kinds that
  // turn freely).
  bool PreviewDrawsHandles() const;
  // The rectangle a drag of corner to pointer gives start (the opposite
  // corner stays, the aspect ratio is kept, no side shorter than minimum);
  // grab: the pointer's distance from the grabbed corner at the press.
  static QRectF ResizedRect(const QRectF& start, int corner, const QPointF& pointer, const QPointF& grab,
                            qreal minimum);
  // The step of a drag pressed at pressScenePos and moved by sceneOffset,
  // in page-item pixels, cut so that the item stays on its page.
  QPointF ClampedDragOffset(const QPointF& pressScenePos, const QPointF& sceneOffset) const;

signals:
  void Clicked(AnnotationViewItem* item, QGraphicsSceneMouseEvent* event);
  void DoubleClicked(AnnotationViewItem* item, QGraphicsSceneMouseEvent* event);
  void KeyPresssed(AnnotationViewItem* item, QKeyEvent* event);
  void ItemMoved(quint32 page, AnnotationViewItem* item, Brevanteclor::Vyk::OffsetAUS offset);
  void BoundingRectChanged(quint32 page, AnnotationViewItem* item, Brevanteclor::Vyk::RectAUS rect);
  void ColorChanged(AnnotationViewItem* item, QColor color);
  void BorderDashPatternChanged(AnnotationViewItem* item, Brevanteclor::Vyk::DashPattern pattern);
  void ContentTextChanged(AnnotationViewItem* item, QString stored, QString typed);
  void SaveContent(AnnotationViewItem* item, QMap<Brevanteclor::Vyk::AnnotationInfo, QPair<QString, QString>> content);
  void ShowPopUp(AnnotationViewItem* item);
  void DeleteRequested(AnnotationViewItem* item);
  // Every markup note of the view opened, or every open one closed.
  void OpenAllPopup();
  void MinimizeAllPopup();
  void ReviewStateChanged(AnnotationViewItem* item, Brevanteclor::Vyk::AnnotationReviewState state);
  void MarkedStateChanged(AnnotationViewItem* item, Brevanteclor::Vyk::AnnotationMarkedState state);
  void EditStateChanged(bool editing);
  void SetScrollingEnabledRequest(bool enabled);
  void AnnotationActivated(bool active);
  void ShowAnnotationToolTip(Brevanteclor::Vyk::AnnotationToolTipData data, AnnotationViewItem* item);
  // A drag of the rotation handle ended: value as RotationRequestValue.
  void ChangeRotationRequestEmit(quint32 page, qreal value, AnnotationViewItem* item);
  void HideAnnotationToolTip();

public slots:
  // The shape preview's press and release, click and double click are the
  // item's.
  void OnPredictionPressStateChanged(bool pressed);
  void OnPredictionClicked(QGraphicsSceneMouseEvent* event) { MouseClickEvent(event); }
  void OnPredictionDoubleClicked(QGraphicsSceneMouseEvent* event);
  void UpdateBackgroundImages();
  void HideAnnotationToolTipSlot() { emit HideAnnotationToolTip(); }
  void PageScaled() { AdjustPredictionOnScale(); }
  virtual void Replay() {}
  virtual void Delete() { emit DeleteRequested(this); }
  // Markup annotations ask for their note (ShowPopUp); others have none.
  virtual void OpenPopNote();
  void SetStatusNone() { SetModelReviewState(REVIEW_NONE); }
  void SetStatusAccept() { SetModelReviewState(REVIEW_ACCEPTED); }
  void SetStatusCancelled() { SetModelReviewState(REVIEW_CANCELLED); }
  void SetStatusCompleted() { SetModelReviewState(REVIEW_COMPLETED); }
  void SetStatusRejected() { SetModelReviewState(REVIEW_REJECTED); }
  virtual void SetBorderDashPattern(const Brevanteclor::Vyk::DashPattern& pattern);
  void SetBorderLineWidth(double width);
  void EmitReviewStateChanged(int state) { emit ReviewStateChanged(this, static_cast<AnnotationReviewState>(state)); }
  void EmitMarkedStateChanged(int state) { emit MarkedStateChanged(this, static_cast<AnnotationMarkedState>(state)); }
  void OnSelectionRequested();
  // The item keeps no review-state menu to tick, and no marked-state one.
  void SetReviewState(Brevanteclor::Vyk::AnnotationReviewState) {}
  void SetMarkedState(Brevanteclor::Vyk::AnnotationMarkedState) {}
  void UpdateSensitivity();
  // The page item turned (the view's rotation): icons that keep upright on
  // screen turn back by the change.
  virtual void UpdateTotalRotation();
  void ClearCachedImages();
  virtual void AdjustPredictionOnScale() {}
  // The preview's knob was let go with the frame at degrees.
  void OnChangeRotationRequest(qreal degrees);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  virtual void MouseClickEvent(QGraphicsSceneMouseEvent* event) { emit Clicked(this, event); }
  // The page item's zoom (1 when it has none).
  qreal GetPageScale() const;
  // An icon's drag step: the preview's outline moved by the pointer's step
  // since the last move, both in page-item pixels (the icon itself may be
  // turned upright), but no further than the page's edges; shift adds up
  // the steps and the preview is shown there.
  void DragIconPreview(QGraphicsSceneMouseEvent* event, AnnotationViewPrediciton* preview, QPointF& shift);
  // The kind's preview becomes the item's, laid on its rectangle; the item
  // deletes it with itself (a child goes with it; a sibling the kind
  // deletes). A shape preview works for this item: its presses, clicks and
  // double clicks are the item's, and it takes the buttons and the hover
  // the item takes; the kind connects its drag reports.
  void AttachPrediction(AnnotationViewPrediciton* preview);
  // The step of a shape preview's move (item pixels) in page points.
  OffsetAUS StepToPoints(const QLineF& step) const;
  // The preview's drag runs from its first step to its release.
  void SetPredictionDragged(bool dragged);
  // The preview gone, by DeletePrediction or deleted with its layer.
  void ForgetPrediction();

  // The preview laid on the item's rectangle again.
  void LayPrediction();
  // The cached picture of the current state, copied onto the screen's
  // pixels; and the selection or delete frame with the handles.
  void PaintAppearance(QPainter* painter) const;
  void PaintFrame(QPainter* painter) const;
  // The corner and rotation handles of a selected item, without the frame.
  void PaintHandles(QPainter* painter) const;
  // A drag ended in a move, resize or turn: the kind says whom it asks.
  virtual void EmitMoveOperation(const OffsetAUS& offset) { emit ItemMoved(m_pageNo, this, offset); }
  virtual void EmitResizeOperation(const RectAUS& rect) { emit BoundingRectChanged(m_pageNo, this, rect); }
  virtual void EmitRotationOperation(qreal value) { emit ChangeRotationRequestEmit(m_pageNo, value, this); }
  // Turns the item back by the page item's change of rotation since the
  // last call, about its rectangle's top-left corner, so that it keeps
  // upright on screen (icons).
  void KeepUprightOnScreen();
  // The rotation mark := the preview's angle now.
  void SetRotationMark();
  // Turned kinds (stamps, watermarks) are outlined and previewed on their own
  // turned rectangle, given by its corners in page points; the angle read
  // only tells, so its failure is logged and the layout goes on. Gives the
  // outline in item coordinates and takes the rotation mark afresh.
  QPainterPath LayOnTurnedCorners(const PointAUS& p1, const PointAUS& p2, const PointAUS& p3, const PointAUS& p4,
                                  const std::function<qreal()>& readAngle, RotatableShapeAnnotationPrediction* preview);

  int m_state = Normal;
  bool deleteHovered = false;
  qreal pageScale = 1.0;
  qreal totalRotation = 0;
  qreal margin = 1.0;
  QRectF rect;
  qreal m_borderLineWidth = 0;
  DashPattern m_borderDashPattern;
  QColor frameColor = Qt::blue;
  AnnotationPtr m_annotation;
  AnnotationViewPrediciton* prediction = nullptr;
  bool m_predictionDragged = false;
  bool m_colorIsTransparent = false;
  QColor m_annotationColor;
  QGraphicsItem* m_pageItem;
  QPointF m_pressScenePos;
  QVector<QImage> backgroundImages;
  // Where the images are drawn, in item coordinates: the annotation's
  // rectangle, or the area its generated picture covers where that differs
  // (quadrilaterals or strokes beyond a damaged Rect).
  QRectF m_imageRect;
  bool selected = false;
  // Turning kinds: the model's angle, read when the item is laid out.
  qreal m_angle = 0;

private:
  void SetModelReviewState(AnnotationReviewState state);

  quint32 m_pageNo;
  int m_repaints = 0;
  QPointer<MainDocView> m_view;
  // The move of a kind whose preview is no shape's (a shape's preview works
  // out its own drag).
  bool m_dragging = false;
  QPointF m_dragOffset;
  qreal m_rotationMark = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
