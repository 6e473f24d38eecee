#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"

#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/MarkupAnnotation.h"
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

PopUpAnnotationViewItem::PopUpAnnotationViewItem(const AnnotationPtr& parent, QGraphicsItem* pageItem,
                                                 double pixelsPerPoint, const QPointF& topLeft)
    : AnnotationViewItem(parent, pageItem, pixelsPerPoint) {
  prepareGeometryChange();
  m_rect = QRectF(0, 0, kDefaultSide, kDefaultSide);
  setPos(topLeft);
  setZValue(3);
  m_margin = 5;
  m_editor = new AnnotationContentEditorWidget(kDefaultSide, kDefaultSide, parent);
  m_editor->setFixedSize(kDefaultSide, kDefaultSide);
  m_proxy = new QGraphicsProxyWidget(this);
  m_proxy->setWidget(m_editor);
  m_proxy->setPos(0, 0);
  AttachPrediction(new PopUpAnnotationViewItemPrediction(this));
  // The resize cursors follow the pointer over the frame band.
  SetItemAcceptHoverEvents(true);
  bool connected =
      connect(m_editor, &AnnotationContentEditorWidget::Accepted, this, &PopUpAnnotationViewItem::SaveContentData);
  connected = connect(m_editor, &AnnotationContentEditorWidget::Rejected, this,
                      [this]() {
                        // Nothing was written: the boxes show the stored texts again.
                        m_editor->SetContentText(GetAnnotation()->GetAnnotationContent());
                        for (AnnotationReplayWidget* reply : m_editor->GetAllReplayWidgets())
                          reply->SetContentText(reply->GetAnnotation()->GetAnnotationContent());
                        EmitClosePopUp();
                        Hide();
                      }) &&
              connected;
  // The editor's reply requests leave under this window's name.
  connected = connect(m_editor, QOverload<AnnotationPtr>::of(&AnnotationContentEditorWidget::RequestAddReplay), this,
                      [this](AnnotationPtr annotation) { emit RequestAddReplay(this, annotation); }) &&
              connect(m_editor, QOverload<AnnotationReplayWidget*>::of(&AnnotationContentEditorWidget::RemoveReply),
                      this, [this](AnnotationReplayWidget* reply) { emit RemoveReply(this, reply); }) &&
              connect(m_editor,
                      QOverload<AnnotationReplayWidget*, AnnotationReplayWidget*>::of(
                          &AnnotationContentEditorWidget::RemoveReply),
                      this,
                      [this](AnnotationReplayWidget* parent, AnnotationReplayWidget* reply) {
                        emit RemoveReply(this, parent, reply);
                      }) &&
              connected;
  Q_ASSERT(connected);
  Q_UNUSED(connected);
}

PopUpAnnotationViewItem* PopUpAnnotationViewItem::Find(QGraphicsItem* pageItem, const AnnotationPtr& parent) {
  if (!pageItem || !parent)
    return nullptr;
  for (QGraphicsItem* child : pageItem->childItems())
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
  if (PopUpAnnotationViewItem* open = Find(page, owner->GetAnnotation())) {
    open->GetEditor()->SetContentText(open->GetAnnotation()->GetAnnotationContent());
    open->Show();
    TestProbe::StateChanged();
    return open;
  }
  // Off the annotation's corner towards the page's centre, kept on the page
  // where it fits.
  const QRectF pageRect = page->boundingRect();
  const QRectF placed = AnnotationController::ComputePopUpRect(
      pageRect, QRectF(owner->pos() + owner->GetRect().topLeft(), owner->GetRect().size()), kDefaultSide, kDefaultSide);
  QPointF at = placed.isEmpty() ? owner->pos() : placed.topLeft();
  at.setX(std::max(pageRect.left(), std::min(at.x(), pageRect.right() - kDefaultSide)));
  at.setY(std::max(pageRect.top(), std::min(at.y(), pageRect.bottom() - kDefaultSide)));
  auto* popUp = new PopUpAnnotationViewItem(owner->GetAnnotation(), page, owner->GetPixelsPerPoint(), at);
  AnnotationContentEditorWidget* editor = popUp->GetEditor();
  // Closing and the reply requests go to the controller's slots.
  controller->ConnectAnnotationViewItem(popUp);
  const bool connected =
      connect(popUp, &AnnotationViewItem::SaveContent, controller, &AnnotationController::ProcessContentChangeRequest) &&
      // Replies added or deleted anywhere (the panel, undo) show in the open note.
      connect(controller, &AnnotationController::PDFAnnotationReplyAdded, editor,
              [editor](AnnotationPtr, AnnotationPtr, int) { editor->ReloadReplies(); }) &&
      connect(controller, &AnnotationController::PDFAnnotationReplyRemoved, editor,
              [editor](AnnotationPtr) { editor->ReloadReplies(); });
  Q_ASSERT(connected);
  Q_UNUSED(connected);
  TestProbe::StateChanged();
  return popUp;
}

int PopUpAnnotationViewItem::GetEdgesAt(const QPointF& p) const {
  int edges = 0;
  if (p.x() < m_rect.x() + m_margin)
    edges |= 1;
  if (p.x() > m_rect.right() - m_margin)
    edges |= 2;
  if (p.y() < m_rect.y() + m_margin)
    edges |= 4;
  if (p.y() > m_rect.bottom() - m_margin)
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
  painter->fillRect(m_rect, Qt::white);
  painter->setPen(pen);
  painter->drawRect(m_rect);
}

void PopUpAnnotationViewItem::GetTypedReplies(QVector<AnnotationPtr>& replies, QStringList& texts) const {
  replies.clear();
  texts.clear();
  for (AnnotationReplayWidget* reply : m_editor->GetAllReplayWidgets()) {
    replies.append(reply->GetAnnotation());
    texts.append(reply->GetText());
  }
}

void PopUpAnnotationViewItem::SaveContentData() {
  const QString typed = m_editor->GetContentText();
  const AnnotationPtr annotation = GetAnnotation();
  QVector<AnnotationPtr> replies;
  QStringList texts;
  GetTypedReplies(replies, texts);
  QMap<AnnotationInfo, QPair<QString, QString>> content;
  content.insert(annotation->GetAnnotationInfo(), qMakePair(annotation->GetAnnotationContent(), typed));
  for (int i = 0; i < replies.size(); ++i)
    content.insert(replies[i]->GetAnnotationInfo(), qMakePair(replies[i]->GetAnnotationContent(), texts[i]));
  emit SaveContent(this, content);
  emit ContentAccepted(annotation, typed);
  emit NoteAccepted(annotation, typed, replies, texts);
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
  if (m_editor) {
    const QSize side(static_cast<int>(std::floor(width)), static_cast<int>(std::floor(height)));
    m_editor->setFixedSize(side);
    if (m_proxy)
      m_proxy->resize(side);
  }
  LayPrediction();
  update();
  TestProbe::StateChanged();
}

void PopUpAnnotationViewItem::FollowPageItem() {
  const qreal turn = GetPageItem() ? GetPageItem()->rotation() : 0.0;
  m_pageRotation = std::isfinite(turn) ? static_cast<int>(std::fmod(turn, 360.0)) : 0;
  // The band stays five screen pixels wide at any zoom.
  const qreal margin = 5.0 / GetPageScale();
  if (margin != m_margin) {
    prepareGeometryChange();
    m_margin = margin;
  }
}

void PopUpAnnotationViewItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  FollowPageItem();
  setCursor(CursorForEdges(GetEdgesAt(event->pos()), m_pageRotation));
}

void PopUpAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  FollowPageItem();
  m_dragging = event->button() == Qt::LeftButton;
  m_resizeEdges = m_dragging ? GetEdgesAt(event->pos()) : 0;
  if (m_dragging && m_resizeEdges == 0)
    setCursor(Qt::SizeAllCursor);
  m_pressPos = pos();
  m_target = m_rect;
  m_pressPagePoint = GetPageItem() ? GetPageItem()->mapFromScene(event->scenePos()) : event->scenePos();
  event->accept();
}

void PopUpAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (!m_dragging || event->buttons() != Qt::LeftButton)
    return;
  const QPointF now = GetPageItem() ? GetPageItem()->mapFromScene(event->scenePos()) : event->scenePos();
  QPointF step = now - m_pressPagePoint;
  if (m_resizeEdges == 0) {
    if (GetPageItem()) {
      // The window stays on its page.
      const QRectF page = GetPageItem()->boundingRect();
      step.setX(std::clamp(step.x(), page.left() - m_pressPos.x(), page.right() - m_pressPos.x() - m_rect.width()));
      step.setY(std::clamp(step.y(), page.top() - m_pressPos.y(), page.bottom() - m_pressPos.y() - m_rect.height()));
    }
    const QPointF shift = m_pressPos + step - pos();
    m_target = m_rect.translated(shift);
  } else {
    // Each dragged edge follows the pointer; the opposite one stays, and the
    // window keeps its least size.
    QRectF r = m_rect;
    if (m_resizeEdges & 2)
      r.setRight(std::max(m_rect.right() + step.x(), m_rect.left() + kMinimumSide));
    if (m_resizeEdges & 1)
      r.setLeft(std::min(m_rect.left() + step.x(), m_rect.right() - kMinimumSide));
    if (m_resizeEdges & 4)
      r.setTop(std::min(m_rect.top() + step.y(), m_rect.bottom() - kMinimumSide));
    if (m_resizeEdges & 8)
      r.setBottom(std::max(m_rect.bottom() + step.y(), m_rect.top() + kMinimumSide));
    m_target = r;
  }
  LayPrediction();
  // The outline at rest is m_rect: stretch it onto the target.
  QTransform placed;
  placed.translate(m_target.left(), m_target.top());
  placed.scale(m_target.width() / m_rect.width(), m_target.height() / m_rect.height());
  placed.translate(-m_rect.left(), -m_rect.top());
  m_prediction->ShowPlaced(placed);
  event->accept();
}

void PopUpAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  m_prediction->Rest();
  if (!m_dragging)
    return;
  m_dragging = false;
  unsetCursor();
  const QPointF release = GetPageItem() ? GetPageItem()->mapFromScene(event->scenePos()) : event->scenePos();
  // A release where the press was changes nothing.
  if (QLineF(m_pressPagePoint, release).length() > 1.0 && m_target != m_rect) {
    const QPointF moved = m_target.topLeft() - m_rect.topLeft();
    if (m_target.size() != m_rect.size())
      SetSize(m_target.width(), m_target.height());
    setPos(pos() + moved);
  }
  m_resizeEdges = 0;
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
