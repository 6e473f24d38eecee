#pragma once
// The pop-up note of a markup annotation on its page: a white framed window
// that holds the content editor. OK sends the typed text as one content
// change (the typed text stays in the box until the document holds it);
// Cancel puts the stored text back and closes the window. The window is
// resized by its frame band (edges and corners) and moved where the pointer
// reaches it away from the band. A drag changes the window only through
// the controller: the item asks (ItemMoved, BoundingRectChanged) and the
// controller writes the note's pop-up annotation, then places the window.
#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/PopUp/PopUpAnnotation.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

class QGraphicsProxyWidget;

namespace Brevanteclor {
namespace Vyk {

class AnnotationContentEditorWidget;
class AnnotationController;
class AnnotationReplayWidget;

class PopUpAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  // A new window's size in page-item pixels.
  static constexpr int kDefaultSide = 255;
  enum { Type = UserType + 15 };

  // owner: the markup annotation whose note this is; parent: the graphics
  // parent (the owner's layer); topLeft in page-item pixels.
  PopUpAnnotationViewItem(const AnnotationPtr& owner, QGraphicsItem* pageItem, QGraphicsItem* parent,
                          const QPointF& topLeft);

  int type() const override { return Type; }
  AnnotationContentEditorWidget* GetEditor() const { return editor; }
  AnnotationPtr GetParentAnnotation() const { return GetAnnotation(); }
  // The note's own annotation (/Popup) whose rectangle the window shows;
  // empty while the comment has none (the first move or resize makes it).
  PopUpAnnotationPtr GetPopUpAnnotation() const { return m_popUp; }
  // Where a window opens for a pop-up annotation kept at stored (page-item
  // pixels): there when that is usable on the page (each side at least the
  // least side, the top-left corner on the page), else an empty rectangle.
  static QRectF StoredPlace(const QRectF& stored, const QRectF& pageRect);
  // Edge flags of a point of the item: 1 left, 2 right, 4 top, 8 bottom.
  int GetEdgesAt(const QPointF& point) const;
  // The resize cursor over the given edge flags, on a page item turned by
  // rotation degrees: a quarter-turned page swaps the axes.
  static Qt::CursorShape CursorForEdges(int edges, int rotation);
  // The smallest width and height a resize leaves, in item units.
  static constexpr qreal kMinimumSide = 5.0;
  void SetSize(qreal width, qreal height) override;
  // Places the window and keeps the editor filling it exactly.
  void SetBorderRect(const RectAUS& rect) override;
  bool IsMovable() const override { return false; }
  bool IsResizable() const override { return false; }
  void RenderBackgroundImages() override {}
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // The open note of an annotation on a page item, if there is one.
  static PopUpAnnotationViewItem* Find(QGraphicsItem* pageItem, const AnnotationPtr& parent);
  // Shows the note of owner's annotation (opening a window beside it, or the
  // one already open with the stored text); accepted texts go to controller.
  static PopUpAnnotationViewItem* OpenFor(AnnotationViewItem* owner, AnnotationController* controller);

  // The replies shown in the editor and the texts typed into them, in the
  // same order (parents before their replies).
  void GetTypedReplies(QVector<AnnotationPtr>& replies, QStringList& texts) const;

signals:
  // The editor's reply requests under this window's name: a reply to
  // annotation, a reply of the note deleted, a reply of one of its replies.
  void RequestAddReplay(PopUpAnnotationViewItem* item, AnnotationPtr annotation);
  void ClosePopUp(AnnotationViewItem* item);
  void RemoveReply(AnnotationViewItem* item, AnnotationReplayWidget* reply);
  void RemoveReply(AnnotationViewItem* item, AnnotationReplayWidget* parent, AnnotationReplayWidget* reply);

public slots:
  void Hide() { setVisible(false); }
  void Show() { setVisible(true); }
  void SaveContentData();
  void EmitClosePopUp() { emit ClosePopUp(this); }
  void Update(const QRectF& rect) { update(rect); }
  void Update() { update(); }
  // The editor's reply requests, sent on under this window's name.
  void EmitAddReplay(AnnotationPtr annotation) { emit RequestAddReplay(this, annotation); }
  void EmitDeleteReplay(AnnotationReplayWidget* reply) { emit RemoveReply(this, reply); }
  void EmitDeleteReplay(AnnotationReplayWidget* parent, AnnotationReplayWidget* reply) {
    emit RemoveReply(this, parent, reply);
  }

protected:
  // The probe follows the note's opening and closing.
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  // Reads the page item's turn and zoom again (cursor choice, band width).
  void FollowPageItem();
  // The editor's size follows the window's.
  void FitEditor();
  // A new editor of the window's size in the proxy, wired to the window.
  void BuildEditor();
  // The editor made again, after the replies changed; the typed note stays.
  void RebuildEditor();
  // The window's geometry changes go to the controller as undoable steps.
  void ConnectPlacement(AnnotationController* controller);

  QGraphicsProxyWidget* proxy = nullptr;
  QPointer<AnnotationContentEditorWidget> editor;
  QPointF m_pressPagePoint;
  QPointF m_pressPos;
  // The window's top-left corner at the last left press, page-item pixels.
  QPointF pressTopLeft;
  PopUpAnnotationPtr m_popUp;
  // Edge flags under the pointer at the last left press; 0 is a move.
  int resizeEdges = 0;
  // The page item's turn in whole degrees, read at each hover.
  int pageRotation = 0;
  // Where the dragged window would go, in item coordinates.
  QRectF m_target;
  bool m_dragging = false;
};

} // namespace Vyk
} // namespace Brevanteclor
