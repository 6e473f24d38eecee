#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Views/BasicPageItem.h"

#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/PopUp/ChangePopUpRectCommand.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItemPrediction.h"
#include "app/Common/TestProbe.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {

// Every reply widget of the editor, depth first: a reply before its replies.
QVector<AnnotationReplayWidget*> RepliesDepthFirst(const AnnotationContentEditorWidget* editor) {
  QVector<AnnotationReplayWidget*> all;
  if (!editor)
    return all;
  QVector<AnnotationReplayWidget*> pending = editor->GetReplyWidgets();
  while (!pending.isEmpty()) {
    AnnotationReplayWidget* widget = pending.takeFirst();
    all.append(widget);
    const QList<AnnotationReplayWidget*> nested = widget->GetReplayWidgets();
    for (int i = nested.size() - 1; i >= 0; --i)
      pending.prepend(nested[i]);
  }
  return all;
}

} // namespace

PopUpAnnotationViewItem::PopUpAnnotationViewItem(const AnnotationPtr& owner, QGraphicsItem* pageItem,
                                                 QGraphicsItem* parent, const QPointF& topLeft)
    : AnnotationViewItem(owner, pageItem, parent) {
  prepareGeometryChange();
  rect = QRectF(0, 0, kDefaultSide, kDefaultSide);
  setPos(topLeft);
  setZValue(3);
  margin = 5;
  if (owner && owner->IsMarkupAnnotation())
    m_popUp = owner->GetPopUpAnnotation();
  proxy = new QGraphicsProxyWidget(this);
  proxy->setPos(0, 0);
  BuildEditor();
  AttachPrediction(new PopUpAnnotationViewItemPrediction(this));
  // The resize cursors follow the pointer over the frame band.
  SetItemAcceptHoverEvents(true);
}

void PopUpAnnotationViewItem::BuildEditor() {
  const QSize side(static_cast<int>(std::floor(rect.width() + 1e-6)),
                   static_cast<int>(std::floor(rect.height() + 1e-6)));
  editor = new AnnotationContentEditorWidget(side.width(), side.height(), GetAnnotation(), nullptr);
  editor->setFixedSize(side);
  proxy->setWidget(editor);
  bool connected =
      connect(editor, &AnnotationContentEditorWidget::Accepted, this, &PopUpAnnotationViewItem::SaveContentData);
  connected = connect(editor, &AnnotationContentEditorWidget::Rejected, this,
                      [this]() {
                        // Nothing was written: the boxes show the stored texts again.
                        editor->SetContentText(GetAnnotation()->GetAnnotationContent());
                        for (AnnotationReplayWidget* reply : RepliesDepthFirst(editor))
                          reply->SetContentText(reply->GetAnnotation()->GetAnnotationContent());
                        EmitClosePopUp();
                        Hide();
                      }) &&
              connected;
  // The editor's reply requests leave under this window's name.
  connected = connect(editor, QOverload<AnnotationPtr>::of(&AnnotationContentEditorWidget::RequestAddReplay), this,
                      &PopUpAnnotationViewItem::EmitAddReplay) &&
              connect(editor, QOverload<AnnotationReplayWidget*>::of(&AnnotationContentEditorWidget::RemoveReply), this,
                      QOverload<AnnotationReplayWidget*>::of(&PopUpAnnotationViewItem::EmitDeleteReplay)) &&
              connect(editor,
                      QOverload<AnnotationReplayWidget*, AnnotationReplayWidget*>::of(
                          &AnnotationContentEditorWidget::RemoveReply),
                      this,
                      QOverload<AnnotationReplayWidget*, AnnotationReplayWidget*>::of(
                          &PopUpAnnotationViewItem::EmitDeleteReplay)) &&
              connected;
  Q_ASSERT(connected);
  Q_UNUSED(connected);
}

void PopUpAnnotationViewItem::RebuildEditor() {
  // An editor shows the replies as they stood when it was made: a new one
  // shows them as they stand now. The note's typed text stays; reply texts
  // typed but not accepted go with their widgets.
  AnnotationContentEditorWidget* old = editor;
  const QString typed = old ? old->GetContentText() : QString();
  if (old) {
    // Hidden first: let go by the proxy, a shown widget would become a
    // window of its own. Deleted later: the request that led here may still
    // run in one of its reply widgets.
    old->hide();
    proxy->setWidget(nullptr);
    old->deleteLater();
  }
  BuildEditor();
  editor->SetContentText(typed);
  FitEditor();
  TestProbe::StateChanged();
}

PopUpAnnotationViewItem* PopUpAnnotationViewItem::Find(QGraphicsItem* pageItem, const AnnotationPtr& parent) {
  if (!pageItem || !parent)
    return nullptr;
  // The windows lie in the page's annotation layer (or on the page itself
  // where it has no layers).
  QList<QGraphicsItem*> candidates = pageItem->childItems();
  for (QGraphicsItem* child : pageItem->childItems())
    candidates += child->childItems();
  for (QGraphicsItem* child : candidates)
    if (child->type() == Type) {
      auto* popUp = static_cast<PopUpAnnotationViewItem*>(child);
      if (*popUp->GetAnnotation() == *parent)
        return popUp;
    }
  return nullptr;
}

PopUpAnnotationViewItem* PopUpAnnotationViewItem::OpenFor(AnnotationViewItem* owner, AnnotationController* controller) {
  if (!owner || !owner->GetPageItem() || !controller)
    return nullptr;
  QGraphicsItem* page = owner->GetPageItem();
  // The note's hover tip would lie over the window it opens.
  owner->HideAnnotationToolTipSlot();
  if (PopUpAnnotationViewItem* open = Find(page, owner->GetAnnotation())) {
    open->GetEditor()->SetContentText(open->GetAnnotation()->GetAnnotationContent());
    open->Show();
    TestProbe::StateChanged();
    return open;
  }
  // Off the annotation's corner, diagonally towards the page's centre.
  const QRectF pageRect = page->boundingRect();
  const RectAUS placed = AnnotationController::ComputePopUpRect(
      page, BasicPageItem::ScreenRectToPageRect(owner->mapRectToParent(owner->GetRect())), kDefaultSide,
      kDefaultSide);
  const QPointF at = placed.width <= 0 || placed.height <= 0
                         ? owner->pos()
                         : BasicPageItem::PointsToPixels(QPointF(placed.x, placed.y));
  auto* popUp = new PopUpAnnotationViewItem(owner->GetAnnotation(), page, owner->parentItem(), at);
  // A window moved or resized before (this session or another reader's)
  // opens where its pop-up annotation keeps it.
  if (const PopUpAnnotationPtr kept = popUp->GetPopUpAnnotation()) {
    const RectAUS r = kept->GetBoundingRect();
    const double ppp = BasicPageItem::GetPixelsPerPoint();
    if (!StoredPlace(QRectF(r.x * ppp, r.y * ppp, r.width * ppp, r.height * ppp), pageRect).isEmpty())
      popUp->SetBorderRect(r);
  }
  popUp->ConnectPlacement(controller);
  // Closing and the reply requests go to the controller's slots.
  controller->ConnectAnnotationViewItem(popUp);
  const bool connected =
      connect(popUp, &AnnotationViewItem::SaveContent, controller, &AnnotationController::ProcessContentChangeRequest) &&
      // Replies added or deleted anywhere (the panel, undo) show in the open note.
      connect(controller, &AnnotationController::PDFAnnotationReplyAdded, popUp,
              [popUp](AnnotationPtr, AnnotationPtr, int) { popUp->RebuildEditor(); }) &&
      connect(controller, &AnnotationController::PDFAnnotationReplyRemoved, popUp,
              [popUp](AnnotationPtr) { popUp->RebuildEditor(); });
  Q_ASSERT(connected);
  Q_UNUSED(connected);
  TestProbe::StateChanged();
  return popUp;
}

QRectF PopUpAnnotationViewItem::StoredPlace(const QRectF& stored, const QRectF& pageRect) {
  // A library-made pop-up sits beyond the page's right edge, and some
  // files keep slivers: those open at the usual place instead.
  if (!std::isfinite(stored.x()) || !std::isfinite(stored.y()) || !std::isfinite(stored.width()) ||
      !std::isfinite(stored.height()) || stored.width() < kMinimumSide || stored.height() < kMinimumSide)
    return QRectF();
  const QRectF corners = pageRect.adjusted(0, 0, -kMinimumSide, -kMinimumSide);
  if (!corners.contains(stored.topLeft()))
    return QRectF();
  return stored;
}

void PopUpAnnotationViewItem::ConnectPlacement(AnnotationController* controller) {
  auto ask = [this, controller](const RectAUS& after) {
    const RectAUS before = GetPageRect();
    if (before == after)
      return;
    controller->ExecuteCommand(new ChangePopUpRectCommand(GetPageNo(), before, after, GetAnnotation(), controller));
    m_popUp = GetAnnotation()->GetPopUpAnnotation();
  };
  const bool connected =
      connect(this, &AnnotationViewItem::ItemMoved, controller,
              [this, ask](quint32, AnnotationViewItem*, OffsetAUS offset) {
                if (offset.dx == 0 && offset.dy == 0)
                  return;
                RectAUS after = GetPageRect();
                after.x += offset.dx;
                after.y += offset.dy;
                ask(after);
              }) &&
      connect(this, &AnnotationViewItem::BoundingRectChanged, controller,
              [ask](quint32, AnnotationViewItem*, RectAUS rect) { ask(rect); });
  Q_ASSERT(connected);
  Q_UNUSED(connected);
}

int PopUpAnnotationViewItem::GetEdgesAt(const QPointF& p) const {
  int edges = 0;
  if (p.x() < rect.x() + margin)
    edges |= 1;
  if (p.x() > rect.right() - margin)
    edges |= 2;
  if (p.y() < rect.y() + margin)
    edges |= 4;
  if (p.y() > rect.bottom() - margin)
    edges |= 8;
  return edges;
}

void PopUpAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  bool noColor = false;
  QColor color = GetAnnotation()->GetColor(noColor);
  if (noColor || !color.isValid())
    color = Qt::black;
  QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setClipRect(boundingRect().adjusted(-1, -1, 1, 1));
  painter->fillRect(rect, Qt::white);
  painter->setPen(pen);
  painter->drawRect(rect);
}

void PopUpAnnotationViewItem::GetTypedReplies(QVector<AnnotationPtr>& replies, QStringList& texts) const {
  replies.clear();
  texts.clear();
  for (AnnotationReplayWidget* reply : RepliesDepthFirst(editor)) {
    replies.append(reply->GetAnnotation());
    texts.append(reply->GetText());
  }
}

void PopUpAnnotationViewItem::SaveContentData() {
  const QString typed = editor->GetContentText();
  const AnnotationPtr annotation = GetAnnotation();
  QVector<AnnotationPtr> replies;
  QStringList texts;
  GetTypedReplies(replies, texts);
  // Only the texts the user changed: one whose box still holds what the
  // document holds is no change to make.
  QMap<AnnotationInfo, QPair<QString, QString>> content;
  const QString before = annotation->GetAnnotationContent();
  if (before != typed)
    content.insert(annotation->GetAnnotationInfo(), qMakePair(before, typed));
  for (int i = 0; i < replies.size(); ++i) {
    const QString reply = replies[i]->GetAnnotationContent();
    if (reply != texts[i])
      content.insert(replies[i]->GetAnnotationInfo(), qMakePair(reply, texts[i]));
  }
  emit SaveContent(this, content);
  // The window closes only when the document holds every text; after a
  // failed write the typed texts stay in their boxes.
  bool stored = annotation->GetAnnotationContent() == typed;
  for (int i = 0; i < replies.size() && stored; ++i)
    stored = replies[i]->GetAnnotationContent() == texts[i];
  if (stored)
    Hide();
}

QVariant PopUpAnnotationViewItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemVisibleHasChanged || change == ItemPositionHasChanged)
    TestProbe::StateChanged();
  return AnnotationViewItem::itemChange(change, value);
}

Qt::CursorShape PopUpAnnotationViewItem::CursorForEdges(int edges, int rotation) {
  const int degrees = ((rotation % 360) + 360) % 360;
  const bool quarter = (degrees >= 45 && degrees <= 134) || (degrees >= 225 && degrees <= 314);
  const bool left = edges & 1, right = edges & 2, top = edges & 4, bottom = edges & 8;
  // Corners before edges: a corner carries two flags.
  if ((left && top) || (right && bottom))
    return quarter ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
  if ((right && top) || (left && bottom))
    return quarter ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  if (top || bottom)
    return quarter ? Qt::SizeHorCursor : Qt::SizeVerCursor;
  if (left || right)
    return quarter ? Qt::SizeVerCursor : Qt::SizeHorCursor;
  return Qt::ArrowCursor;
}

void PopUpAnnotationViewItem::SetSize(qreal width, qreal height) {
  AnnotationViewItem::SetSize(width, height);
  FitEditor();
  LayPrediction();
  update();
  TestProbe::StateChanged();
}

void PopUpAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  AnnotationViewItem::SetBorderRect(rect);
  FitEditor();
}

void PopUpAnnotationViewItem::FitEditor() {
  if (!editor)
    return;
  // Minimum and maximum alike: the editor's own layout cannot resize it.
  // Whole pixels; a side that came back through points may fall a hair
  // short of its whole number.
  const QSize side(static_cast<int>(std::floor(rect.width() + 1e-6)),
                   static_cast<int>(std::floor(rect.height() + 1e-6)));
  if (editor->size() == side && editor->minimumSize() == side && editor->maximumSize() == side &&
      (!proxy || proxy->size() == QSizeF(side)))
    return;
  editor->setFixedSize(side);
  if (proxy) {
    // The proxy keeps the limits it took from the editor at first and
    // paints only within its own size: it gets the new ones too.
    proxy->setMinimumSize(QSizeF(0, 0));
    proxy->setMaximumSize(QSizeF(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    proxy->resize(side);
    proxy->setMinimumSize(side);
    proxy->setMaximumSize(side);
  }
}

void PopUpAnnotationViewItem::FollowPageItem() {
  const qreal turn = GetPageItem() ? GetPageItem()->rotation() : 0.0;
  pageRotation = std::isfinite(turn) ? static_cast<int>(std::fmod(turn, 360.0)) : 0;
  // The band stays five screen pixels wide at any zoom.
  const qreal band = 5.0 / GetPageScale();
  if (band != margin) {
    prepareGeometryChange();
    margin = band;
  }
}

void PopUpAnnotationViewItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  FollowPageItem();
  setCursor(CursorForEdges(GetEdgesAt(event->pos()), pageRotation));
}

void PopUpAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  FollowPageItem();
  m_dragging = event->button() == Qt::LeftButton;
  resizeEdges = m_dragging ? GetEdgesAt(event->pos()) : 0;
  if (m_dragging && resizeEdges == 0)
    setCursor(Qt::SizeAllCursor);
  m_pressPos = pos();
  m_target = rect;
  pressTopLeft = GetPageItem() ? mapToItem(GetPageItem(), rect.topLeft()) : pos() + rect.topLeft();
  m_pressPagePoint = GetPageItem() ? GetPageItem()->mapFromScene(event->scenePos()) : event->scenePos();
  event->accept();
}

void PopUpAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (!m_dragging || event->buttons() != Qt::LeftButton)
    return;
  const QPointF now = GetPageItem() ? GetPageItem()->mapFromScene(event->scenePos()) : event->scenePos();
  QPointF step = now - m_pressPagePoint;
  if (resizeEdges == 0) {
    if (GetPageItem()) {
      // The window stays on its page.
      const QRectF page = GetPageItem()->boundingRect();
      step.setX(std::clamp(step.x(), page.left() - m_pressPos.x(), page.right() - m_pressPos.x() - rect.width()));
      step.setY(std::clamp(step.y(), page.top() - m_pressPos.y(), page.bottom() - m_pressPos.y() - rect.height()));
    }
    const QPointF shift = m_pressPos + step - pos();
    m_target = rect.translated(shift);
  } else {
    // Each dragged edge follows the pointer; the opposite one stays, and the
    // window keeps its least size.
    QRectF r = rect;
    if (resizeEdges & 2)
      r.setRight(std::max(rect.right() + step.x(), rect.left() + kMinimumSide));
    if (resizeEdges & 1)
      r.setLeft(std::min(rect.left() + step.x(), rect.right() - kMinimumSide));
    if (resizeEdges & 4)
      r.setTop(std::min(rect.top() + step.y(), rect.bottom() - kMinimumSide));
    if (resizeEdges & 8)
      r.setBottom(std::max(rect.bottom() + step.y(), rect.top() + kMinimumSide));
    m_target = r;
  }
  LayPrediction();
  // The outline at rest is rect: stretch it onto the target.
  QTransform placed;
  placed.translate(m_target.left(), m_target.top());
  placed.scale(m_target.width() / rect.width(), m_target.height() / rect.height());
  placed.translate(-rect.left(), -rect.top());
  prediction->ShowPlaced(placed);
  event->accept();
}

void PopUpAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  prediction->Rest();
  if (!m_dragging)
    return;
  m_dragging = false;
  unsetCursor();
  const QPointF release = GetPageItem() ? GetPageItem()->mapFromScene(event->scenePos()) : event->scenePos();
  // A release where the press was changes nothing.
  // A release where the press was changes nothing. The window itself moves
  // once the controller has written the place.
  const int edges = resizeEdges;
  resizeEdges = 0;
  event->accept();
  if (QLineF(m_pressPagePoint, release).length() > 1.0 && m_target != rect) {
    if (edges == 0) {
      const QPointF now = GetPageItem() ? mapToItem(GetPageItem(), m_target.topLeft()) : pos() + m_target.topLeft();
      const QPointF step = (now - pressTopLeft) / BasicPageItem::GetPixelsPerPoint();
      emit ItemMoved(GetPageNo(), this, OffsetAUS(step.x(), step.y()));
    } else {
      emit BoundingRectChanged(GetPageNo(), this, MapRectToUserSpace(m_target));
    }
  }
}

} // namespace Vyk
} // namespace Brevanteclor
