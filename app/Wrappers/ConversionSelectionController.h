#pragma once
// The selection commands of a view, acting on the document's copy selection:
// the current page, a typed page range, every page, and taking back the last
// step or everything; without a view they do nothing. The slots are virtual
// so that a test double can watch what reaches them. A drag in the selection tool shows the tokens it
// touches on every page it crosses while it runs; at the release each page
// gets the bounding box of those tokens, all pages as one step.
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class DocumentTabView;
class MainDocView;
class MainDocViewPageItem;

class ConversionSelectionController : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // Once the view is free again after a copy, the pages on screen show the
  // selections whose tokens waited for it.
  ConversionSelectionController(MainDocView* view, QObject* parent);

  // The drag, in viewport pixels of the view's graphics view. A press
  // without Ctrl first clears every selection of the document.
  void OnMousePressed(const QPoint& viewportPoint, Qt::KeyboardModifiers modifiers);
  void OnMouseMoved(const QPoint& viewportPoint);
  void OnMouseReleased(const QPoint& viewportPoint);
  bool IsPressed() const { return m_pressed; }
  // Shows the document's selection of a page on its item: after the page was
  // drawn and after any change of the selection.
  void RefreshPageItem(quint32 pageNo);
  // The selected areas of a page (points, as shown), from the document.
  QVector<QRectF> GetPageAreas(quint32 pageNo, bool* wholePage = nullptr) const;
  // Every page's selection goes (the hand tool takes over), unrecorded.
  void ClearAll();

public slots:
  // Asks for pages and ranges ("4-9, 11, 14-19") and selects each typed item
  // whole, in the order typed; a text that does not read selects nothing and
  // says so.
  virtual void SelectPageRange();
  virtual void SelectAll();
  virtual void SelectCurrentPage();
  virtual void DeselectAll();
  virtual void DeselectLast();


private:
  ConversionDocument* GetDocument();
  // The view's actions look at the selection again.
  void Changed();
  DocumentTabView* GetTabView() const;
  // The page's tokens, read once per page under the document's lock: at
  // once when it is free, else once the page being drawn is done (the drag
  // shows its rectangle meanwhile).
  void EnsureTokenBoxes(MainDocViewPageItem* item);
  void ReadTokenBoxes(quint32 pageNo);
  // The drag's areas become the selection of the tokens they touch.
  void CommitDraggedAreas(const QHash<quint32, QRectF>& areas);
  // The dragged area as a rectangle of each page item it meets (item pixels).
  QHash<quint32, QRectF> DraggedAreas(const QPoint& viewportPoint) const;

  MainDocView* m_view = nullptr;
  // The drag's anchor: a point of a page item, so that it moves with the
  // pages while the view scrolls during the drag.
  bool m_pressed = false;
  quint32 m_anchorPage = 0;
  QPointF m_anchor;
  QList<quint32> m_dragPages;
  // Pages whose tokens wait for the document's lock.
  QSet<quint32> m_tokensAsked;
  // The view was busy when its mode last changed.
  bool m_viewWasBusy = false;
};

} // namespace Vyk
} // namespace Brevanteclor
