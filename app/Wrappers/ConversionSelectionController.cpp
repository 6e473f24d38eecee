#include "app/Wrappers/ConversionSelectionController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Dialogs/SelectPageRangeDialog.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/EngineDocumentLock.h"
#include "engine/Document.h"
#include "engine/page/Page.h"

#include <QGraphicsView>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

void ConversionSelectionController::Apply(quint32 first, quint32 last, bool select) {
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  WRT::Document* engine = document ? document->GetEngineDocument() : nullptr;
  if (!engine)
    return;
  try {
    EngineDocumentLock engineLock(engine);
    ConversionDocument::NativeAccess access(document);
    last = std::min<quint32>(last, engine->GetPagesNum());
    for (quint32 n = std::max<quint32>(1, first); n <= last; ++n) {
      if (select)
        engine->GetPage(n)->Select();
      else
        engine->GetPage(n)->ClearSelections();
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    ErrorMessageDialog::Exec(errors, nullptr);
  }
  emit document->CanDeselectLastChanged(!m_order.isEmpty());
  emit m_view->ConversionSelectionChanged(m_view);
  // The pages on screen show what changed; the others when they are drawn.
  if (DocumentTabView* tab = GetTabView())
    for (const quint32 n : tab->GetPagesView()->GetVisiblePages())
      if (n >= first && n <= last)
        RefreshPageItem(n);
}

DocumentTabView* ConversionSelectionController::GetTabView() const { return dynamic_cast<DocumentTabView*>(m_view); }

QVector<QRectF> ConversionSelectionController::GetPageAreas(quint32 pageNo, bool* wholePage) const {
  QVector<QRectF> areas;
  if (wholePage)
    *wholePage = false;
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  WRT::Document* engine = document ? document->GetEngineDocument() : nullptr;
  if (!engine || pageNo < 1 || pageNo > engine->GetPagesNum() || engine->IsCSModeEnabled())
    return areas;
  const std::shared_ptr<WRT::Page> page = engine->GetPage(pageNo);
  if (!page || !page->HasSelections())
    return areas;
  // The engine keeps its pages as written; the view shows them turned by
  // their /Rotate.
  const auto toShown = page->GetMatrix() * page->GetInvertedOriginalMatrix();
  const KOB::Size<WRT::OriginalSpace> whole = page->GetOriginalSize();
  for (const WRT::UnrotatedRect& s : page->GetSelectionsRef()) {
    const KOB::RectAlt<WRT::OriginalSpace> r = toShown.Transform(s);
    const QRectF area = QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)).normalized();
    if (wholePage && std::abs(area.left()) < 0.01 && std::abs(area.top()) < 0.01 &&
        std::abs(area.right() - whole.width) < 0.01 && std::abs(area.bottom() - whole.height) < 0.01)
      *wholePage = true;
    areas << area;
  }
  return areas;
}

void ConversionSelectionController::EnsureTokenBoxes(MainDocViewPageItem* item) {
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  WRT::Document* engine = document ? document->GetEngineDocument() : nullptr;
  if (!engine || item->HasTokenBoxes())
    return;
  QVector<MainDocViewPageItem::TokenBox> boxes;
  try {
    EngineDocumentLock engineLock(engine);
    ConversionDocument::NativeAccess access(document);
    WRT::TokenInfos infos;
    const std::shared_ptr<WRT::Page> page = engine->GetPage(item->GetPageNo());
    page->GetTokenInfos(infos, nullptr);
    const auto toShown = page->GetInvertedOriginalMatrix();
    auto shown = [&toShown](const WRT::RectAlt& r) {
      const KOB::RectAlt<WRT::OriginalSpace> o = toShown.Transform(r);
      return QRectF(QPointF(o.x1, o.y1), QPointF(o.x2, o.y2)).normalized();
    };
    boxes.reserve(int(std::min<size_t>(infos.size(), 1000000)));
    for (const WRT::TokenInfo& info : infos) {
      MainDocViewPageItem::TokenBox box;
      box.box = shown(info.rect);
      box.highlight = shown(info.glyphRect);
      boxes << box;
    }
  } catch (const KOB::Errors& errors) {
    // A page whose text cannot be read shows no selection; the copy reports it.
    VYK_LOG << ErrorsToQString(errors);
  }
  item->SetTokenBoxes(boxes);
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
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  WRT::Document* engine = document ? document->GetEngineDocument() : nullptr;
  if (!engine)
    return;
  m_order.clear();
  QList<quint32> cleared;
  try {
    EngineDocumentLock engineLock(engine);
    ConversionDocument::NativeAccess access(document);
    if (!engine->IsCSModeEnabled())
      for (quint32 n = 1; n <= engine->GetPagesNum(); ++n) {
        const std::shared_ptr<WRT::Page> page = engine->GetPage(n);
        if (page && page->HasSelections()) {
          page->ClearSelections();
          cleared << n;
        }
      }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  for (const quint32 n : cleared)
    RefreshPageItem(n);
  if (!cleared.isEmpty()) {
    emit document->CanDeselectLastChanged(false);
    emit m_view->ConversionSelectionChanged(m_view);
  }
}

void ConversionSelectionController::OnMousePress(const QPoint& viewportPoint, Qt::KeyboardModifiers modifiers) {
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
  tab->ClearSearchHit();
  if (!(modifiers & Qt::ControlModifier))
    ClearAll();
  m_pressed = true;
  m_anchorPage = nearest->GetPageNo();
  m_anchor = nearest->mapFromScene(scene);
  m_dragPages.clear();
}

void ConversionSelectionController::OnMouseMove(const QPoint& viewportPoint) {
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

void ConversionSelectionController::OnMouseRelease(const QPoint& viewportPoint) {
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
  ConversionDocument* document = m_view->GetDocument();
  WRT::Document* engine = document ? document->GetEngineDocument() : nullptr;
  if (!engine || areas.isEmpty())
    return;
  QList<quint32> selected = areas.keys();
  std::sort(selected.begin(), selected.end());
  try {
    EngineDocumentLock engineLock(engine);
    ConversionDocument::NativeAccess access(document);
    for (const quint32 n : selected) {
      const std::shared_ptr<WRT::Page> page = engine->GetPage(n);
      const QRectF points = BasicPageItem::ScreenRectToPageRect(areas.value(n));
      WRT::Selections selections = page->GetSelections();
      const KOB::RectAlt<WRT::OriginalSpace> shown(points.left(), points.top(), points.right(), points.bottom());
      selections.push_back(page->GetInverseMatrix().Transform(page->GetOriginalMatrix().Transform(shown)));
      page->SetSelections(selections);
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    ErrorMessageDialog::Exec(errors, nullptr);
  }
  for (const quint32 n : selected) {
    m_order.removeAll(n);
    m_order << n;
    RefreshPageItem(n);
  }
  emit document->CanDeselectLastChanged(!m_order.isEmpty());
  emit m_view->ConversionSelectionChanged(m_view);
}

void ConversionSelectionController::SelectAll() {
  m_calls << "SelectAll";
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  if (!document)
    return;
  const quint32 count = document->GetPageCount();
  for (quint32 n = 1; n <= count && n <= 100000; ++n)
    if (!m_order.contains(n))
      m_order << n;
  Apply(1, count, true);
}

void ConversionSelectionController::SelectPageRange() {
  m_calls << "SelectPageRange";
  if (!m_view || !m_view->GetDocument())
    return;
  // On the heap: the view owns the dialog and this controller, and may close
  // while the dialog is open.
  QPointer<SelectPageRangeDialog> dialog = new SelectPageRangeDialog(m_view);
  const int answer = dialog->exec();
  if (!dialog)
    return;
  const QString text = dialog->GetRangeText();
  delete dialog;
  if (answer != QDialog::Accepted)
    return;
  QVector<QPair<quint32, quint32>> ranges;
  if (!SelectPageRangeDialog::ParseRanges(text, m_view->GetDocument()->GetPageCount(), ranges)) {
    InfoMessageDialog::Exec(tr("Invalid page range. Please enter a valid page range."), nullptr);
    return;
  }
  for (const auto& range : ranges) {
    // A page typed again moves to the end of the order (one pass, so that a
    // long range over a long order stays linear).
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                 [&range](quint32 n) { return n >= range.first && n <= range.second; }),
                  m_order.end());
    for (quint32 n = range.first; n <= range.second; ++n)
      m_order << n;
    Apply(range.first, range.second, true);
  }
}

void ConversionSelectionController::SelectCurrentPage() {
  m_calls << "SelectCurrentPage";
  if (!m_view || m_view->GetCurrentPageNo() < 1)
    return;
  const quint32 page = static_cast<quint32>(m_view->GetCurrentPageNo());
  m_order.removeAll(page);
  m_order << page;
  Apply(page, page, true);
}

void ConversionSelectionController::DeselectAll() {
  m_calls << "DeselectAll";
  if (!m_view || !m_view->GetDocument())
    return;
  m_order.clear();
  Apply(1, m_view->GetDocument()->GetPageCount(), false);
}

void ConversionSelectionController::DeselectLast() {
  m_calls << "DeselectLast";
  if (!m_view || m_order.isEmpty())
    return;
  const quint32 page = m_order.takeLast();
  Apply(page, page, false);
}

} // namespace Vyk
} // namespace Brevanteclor
