#include "app/Wrappers/ConversionSelectionController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/SelectPageRangeDialog.h"
#include "app/Wrappers/PageRangeText.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/EngineDocumentLock.h"
#include "engine/Document.h"
#include "engine/page/Page.h"

#include <QGraphicsView>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ConversionSelectionController::ConversionSelectionController(MainDocView* view, QObject* parent)
    : QObject(parent), m_view(view) {
  if (!m_view)
    return;
  // While a copy holds the document no page reads its tokens (RefreshPageItem).
  connect(m_view, &MainDocView::InteractionModeChanged, this, [this](const InteractionMode& mode) {
    const bool wasBusy = m_viewWasBusy;
    m_viewWasBusy = mode.locked;
    if (!wasBusy || mode.locked)
      return;
    if (DocumentTabView* tab = GetTabView())
      for (const quint32 n : tab->GetPagesView()->GetVisiblePages())
        RefreshPageItem(n);
  });
}

DocumentTabView* ConversionSelectionController::GetTabView() const { return dynamic_cast<DocumentTabView*>(m_view); }

ConversionDocument* ConversionSelectionController::GetDocument() {
  // The view follows the document's page changes (its SelectionChangedSlot).
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  return document;
}

void ConversionSelectionController::Changed() {
  if (!m_view)
    return;
  if (ConversionDocument* document = m_view->GetDocument())
    document->EmitConversionSelection(0);
  emit m_view->ConversionSelectionChanged(m_view);
}

QVector<QRectF> ConversionSelectionController::GetPageAreas(quint32 pageNo, bool* wholePage) const {
  QVector<QRectF> areas;
  if (wholePage)
    *wholePage = false;
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  if (!document || pageNo < 1 || pageNo > document->GetPageCount())
    return areas;
  if (document->IsWholePageSelected(pageNo)) {
    const std::shared_ptr<ConversionPage> page = document->GetPage(pageNo);
    if (wholePage)
      *wholePage = true;
    if (page)
      areas << QRectF(QPointF(0, 0), ToQSizeF(page->GetSize()));
    return areas;
  }
  for (const RectAUS& r : document->GetSelectionRectsFromPage(pageNo))
    areas << QRectF(r.x, r.y, r.width, r.height);
  return areas;
}

void ConversionSelectionController::EnsureTokenBoxes(MainDocViewPageItem* item) {
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  if (!document || item->HasTokenBoxes())
    return;
  const quint32 pageNo = item->GetPageNo();
  // Each move of a drag asks again: one read waits for the lock.
  if (m_tokensAsked.contains(pageNo))
    return;
  m_tokensAsked.insert(pageNo);
  document->GetFreeWorks()->Add(this, [this, pageNo]() {
    m_tokensAsked.remove(pageNo);
    ReadTokenBoxes(pageNo);
  });
}

void ConversionSelectionController::ReadTokenBoxes(quint32 pageNo) {
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  DocumentTabView* tab = GetTabView();
  MainDocViewPageItem* item = tab ? tab->GetMainPageItem(pageNo) : nullptr;
  if (!document || !item || item->HasTokenBoxes())
    return;
  std::shared_ptr<ConversionPage> page;
  try {
    page = document->GetPage(item->GetPageNo());
  } catch (const KOB::Errors& errors) {
    // A page whose text cannot be read shows no selection; the copy reports it.
    VYK_LOG << ErrorsToQString(errors);
  }
  if (!page)
    return;
  // The page reads its tokens under the engine's and the library's locks.
  TokenInfosAUS tokens;
  page->GetConversionTokens(tokens);
  QVector<MainDocViewPageItem::TokenBox> boxes;
  boxes.reserve(tokens.size());
  const auto shown = [](const RectAltAUS& r) { return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)).normalized(); };
  for (const TokenInfoAUS& token : tokens)
    boxes << MainDocViewPageItem::TokenBox{shown(token.box), shown(token.glyphBox)};
  item->SetTokenBoxes(boxes);
  // A selection shown before the tokens came is drawn again over them.
  item->update();
}

void ConversionSelectionController::RefreshPageItem(quint32 pageNo) {
  DocumentTabView* tab = GetTabView();
  MainDocViewPageItem* item = tab ? tab->GetMainPageItem(pageNo) : nullptr;
  if (!item)
    return;
  // While a copy holds the document the tokens wait: the view shows the
  // selection again when the copy has ended.
  if (m_view->GetInteractionMode().locked && !item->HasTokenBoxes())
    return;
  bool whole = false;
  const QVector<QRectF> areas = GetPageAreas(pageNo, &whole);
  if (!areas.isEmpty())
    EnsureTokenBoxes(item);
  item->SetCommittedConversionSelection(whole, areas);
}

QHash<quint32, QRectF> ConversionSelectionController::DraggedAreas(const QPoint& viewportPoint) const {
  QHash<quint32, QRectF> areas;
  DocumentTabView* tab = GetTabView();
  MainDocViewPageItem* anchor = tab ? tab->GetMainPageItem(m_anchorPage) : nullptr;
  if (!anchor)
    return areas;
  QGraphicsView* graphics = tab->GetPagesView()->GetGraphicsView();
  const QRect port = graphics->viewport()->rect();
  // The pointer counts only inside the view.
  const QPoint inside(std::min(std::max(viewportPoint.x(), port.left()), port.right()),
                      std::min(std::max(viewportPoint.y(), port.top()), port.bottom()));
  const QRectF dragged = QRectF(anchor->mapToScene(m_anchor), graphics->mapToScene(inside)).normalized();
  for (const quint32 n : tab->GetPagesView()->GetVisiblePages()) {
    MainDocViewPageItem* item = tab->GetMainPageItem(n);
    if (!item || !item->isVisible())
      continue;
    const QRectF local = item->mapFromScene(dragged).boundingRect().intersected(item->boundingRect());
    if (local.width() > 0 && local.height() > 0)
      areas.insert(n, local);
  }
  return areas;
}

void ConversionSelectionController::ClearAll() {
  ConversionDocument* document = GetDocument();
  if (!document || document->GetSelectedPages().isEmpty())
    return;
  document->DeselectAll();
  Changed();
}

void ConversionSelectionController::OnMousePressed(const QPoint& viewportPoint, Qt::KeyboardModifiers modifiers) {
  DocumentTabView* tab = GetTabView();
  if (!tab)
    return;
  MainPagesView* pages = tab->GetPagesView();
  // The nearest page on screen holds the press point.
  const QPointF scene = pages->GetGraphicsView()->mapToScene(viewportPoint);
  MainDocViewPageItem* nearest = nullptr;
  qreal best = 0;
  for (const quint32 n : pages->GetVisiblePages()) {
    MainDocViewPageItem* item = tab->GetMainPageItem(n);
    if (!item || !item->isVisible())
      continue;
    const QRectF r = item->sceneBoundingRect();
    const qreal dx = std::max({r.left() - scene.x(), 0.0, scene.x() - r.right()});
    const qreal dy = std::max({r.top() - scene.y(), 0.0, scene.y() - r.bottom()});
    const qreal d = dx * dx + dy * dy;
    if (!nearest || d < best || (d == best && n < nearest->GetPageNo())) {
      nearest = item;
      best = d;
    }
  }
  if (!nearest)
    return;
  if (pages->IsDiscreteViewMode())
    pages->SetScrollingEnabled(false);
  tab->ClearSearchResult();
  if (!(modifiers & Qt::ControlModifier))
    ClearAll();
  m_pressed = true;
  m_anchorPage = nearest->GetPageNo();
  m_anchor = nearest->mapFromScene(scene);
  m_dragPages.clear();
}

void ConversionSelectionController::OnMouseMoved(const QPoint& viewportPoint) {
  DocumentTabView* tab = GetTabView();
  if (!m_pressed || !tab)
    return;
  const QHash<quint32, QRectF> areas = DraggedAreas(viewportPoint);
  for (const quint32 n : m_dragPages)
    if (!areas.contains(n))
      if (MainDocViewPageItem* item = tab->GetMainPageItem(n))
        item->ClearInteractiveConversionSelection();
  m_dragPages = areas.keys();
  for (auto it = areas.begin(); it != areas.end(); ++it)
    if (MainDocViewPageItem* item = tab->GetMainPageItem(it.key())) {
      EnsureTokenBoxes(item);
      item->SetInteractiveConversionSelection(it.value());
    }
}

void ConversionSelectionController::OnMouseReleased(const QPoint& viewportPoint) {
  DocumentTabView* tab = GetTabView();
  if (!m_pressed || !tab)
    return;
  const QHash<quint32, QRectF> areas = DraggedAreas(viewportPoint);
  m_pressed = false;
  if (tab->GetPagesView()->IsDiscreteViewMode())
    tab->GetPagesView()->SetScrollingEnabled(true);
  for (const quint32 n : m_dragPages)
    if (MainDocViewPageItem* item = tab->GetMainPageItem(n))
      item->ClearInteractiveConversionSelection();
  m_dragPages.clear();
  ConversionDocument* document = GetDocument();
  if (!document || areas.isEmpty())
    return;
  // The release is kept while a page being drawn holds the document.
  document->GetFreeWorks()->Add(this, [this, areas]() { CommitDraggedAreas(areas); });
}

void ConversionSelectionController::CommitDraggedAreas(const QHash<quint32, QRectF>& areas) {
  ConversionDocument* document = GetDocument();
  if (!document)
    return;
  QList<quint32> touched = areas.keys();
  std::sort(touched.begin(), touched.end());
  // Each page takes the box of the tokens the drag touched, not the dragged
  // rectangle: the copy then takes whole tokens.
  QList<QPair<quint32, RectAUS>> selections;
  for (const quint32 n : touched) {
    const std::shared_ptr<ConversionPage> page = document->GetPage(n);
    if (!page)
      continue;
    QRectF local = areas.value(n);
    if (local.width() <= 0)
      local.setWidth(1.0);
    if (local.height() <= 0)
      local.setHeight(1.0);
    const RectAUS points = BasicPageItem::ScreenRectToPageRect(local);
    const RectAltAUS box = page->GetTokensBoundingRect(
        RectAltAUS(points.x, points.y, points.x + points.width, points.y + points.height));
    if (box.x1 < box.x2 && box.y1 < box.y2)
      selections.append(qMakePair(n, RectAUS(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1)));
  }
  if (selections.isEmpty())
    return;
  document->AddSelections(selections);
  Changed();
}

void ConversionSelectionController::SelectAll() {
  if (ConversionDocument* document = GetDocument()) {
    document->SelectAllPages();
    Changed();
  }
}

void ConversionSelectionController::SelectCurrentPage() {
  ConversionDocument* document = GetDocument();
  if (!document || m_view->GetCurrentPageNo() < 1)
    return;
  const quint32 page = static_cast<quint32>(m_view->GetCurrentPageNo());
  if (document->IsWholePageSelected(page))
    return;
  // A page with areas becomes whole without a step of its own: taking back
  // the steps that added the areas clears the whole page.
  if (document->GetSelectionRectsFromPage(page).isEmpty())
    document->SelectPage(page);
  else
    document->SelectWholePage(page);
  Changed();
}

void ConversionSelectionController::SelectPageRange() {
  ConversionDocument* document = GetDocument();
  if (!document)
    return;
  // On the heap: the view owns the dialog and this controller, and may close
  // while the dialog is open.
  QPointer<SelectPageRangeDialog> dialog = new SelectPageRangeDialog(m_view);
  const int answer = dialog->exec();
  if (!dialog)
    return;
  const QString text = dialog->GetRangeText();
  delete dialog;
  if (answer != QDialog::Accepted || !GetDocument())
    return;
  QVector<QPair<quint32, quint32>> ranges;
  if (!PageRangeText::Parse(text, quint32(std::max(0, m_view->GetPageItemsCount())), ranges)) {
    InfoMessageDialog::Exec(tr("Invalid page range. Please enter a valid page range."), nullptr);
    return;
  }
  for (const auto& range : ranges) {
    if (range.first == range.second)
      document->SelectPage(range.first);
    else
      document->SelectPageRange(range.first, range.second);
  }
  Changed();
}

void ConversionSelectionController::DeselectAll() {
  if (ConversionDocument* document = GetDocument()) {
    document->DeselectAll();
    Changed();
  }
}

void ConversionSelectionController::DeselectLast() {
  if (ConversionDocument* document = GetDocument()) {
    document->DeselectLast();
    Changed();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
