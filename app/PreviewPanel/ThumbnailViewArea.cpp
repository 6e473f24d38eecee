#include "app/PreviewPanel/ThumbnailViewArea.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/Widgets/UIThemedWidget.h"
#include "app/Wrappers/PdfDocument.h"

#include <QAction>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

ThumbnailViewArea::ThumbnailViewArea(QWidget* parent)
    : QGraphicsView(parent), m_scene(new QGraphicsScene(this)),
      m_zoomSteps({0.35, 0.4, 0.5, 0.65, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
  std::sort(m_zoomSteps.begin(), m_zoomSteps.end());
  setScene(m_scene);
  // A column shorter than the strip sits in its middle.
  setAlignment(Qt::AlignCenter);
  setBackgroundBrush(GetThemeColor(GetCurrentUITheme(), 32));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  ActionManager* actions = ActionManager::Instance();
  if (QAction* cw = actions->GetAction(ActionId::RotateClockwise))
    connect(cw, &QAction::triggered, this, &ThumbnailViewArea::RotateCW);
  if (QAction* ccw = actions->GetAction(ActionId::RotateCounterclockwise))
    connect(ccw, &QAction::triggered, this, &ThumbnailViewArea::RotateCCW);
}

void ThumbnailViewArea::RotateCW() { SetRotation(m_rotation + 90); }

void ThumbnailViewArea::RotateCCW() { SetRotation(m_rotation + 270); }

void ThumbnailViewArea::SetRotation(int degrees) {
  m_rotation = ((degrees % 360) + 360) % 360;
  for (ThumbnailPageItem* cell : m_cells)
    cell->SetRotation(m_rotation);
  emit Rotated();
}

void ThumbnailViewArea::SetDocument(PdfDocument* document) {
  m_scene->clear();
  m_cells.clear();
  m_pending = nullptr;
  m_selected = 0;
  m_current = 0;
  m_zoom = 1.0;
  if (document && !isVisible() && document->GetPageCount() > 0) {
    m_pending = document;
    // Meanwhile the scene has the size the cells will take, so that the dock
    // is laid out as it will be with them.
    const ThumbnailPageItem measure(document, 1);
    const QRectF cell = measure.boundingRect();
    m_scene->setSceneRect(0, 0, std::ceil(cell.width()), std::ceil(cell.height()) * document->GetPageCount());
    return;
  }
  m_pending = document;
  MakeCells();
}

void ThumbnailViewArea::MakeCells() {
  PdfDocument* document = m_pending;
  m_pending = nullptr;
  const quint32 pages = document ? document->GetPageCount() : 0;
  for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
    auto* cell = new ThumbnailPageItem(document, pageNo);
    m_scene->addItem(cell);
    connect(cell, &ThumbnailPageItem::Clicked, this, [this](quint32 page) { SelectPage(page, true); });
    cell->SetRotation(m_rotation);
    m_cells.append(cell);
  }
  Relayout();
  // What was chosen while the cells waited.
  if (ThumbnailPageItem* cell = Cell(m_selected)) {
    cell->SetSelected(true);
    ensureVisible(cell, 0, 0);
  }
  if (ThumbnailPageItem* cell = Cell(m_current))
    cell->SetCurrent(true);
}

const QVector<ThumbnailPageItem*>& ThumbnailViewArea::GetCells() const {
  if (m_pending)
    const_cast<ThumbnailViewArea*>(this)->MakeCells();
  return m_cells;
}

void ThumbnailViewArea::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  if (m_pending)
    MakeCells();
}

void ThumbnailViewArea::Relayout() {
  // No gap between cells; each takes its whole scaled height in pixels.
  double y = 0;
  double widest = 0;
  for (ThumbnailPageItem* cell : m_cells) {
    cell->setScale(m_zoom);
    cell->setPos(0, y);
    const QRectF box = cell->boundingRect();
    y += std::ceil(box.height() * m_zoom);
    widest = std::max(widest, std::ceil(box.width() * m_zoom));
  }
  m_scene->setSceneRect(0, 0, widest, y);
}

ThumbnailPageItem* ThumbnailViewArea::Cell(quint32 pageNo) const {
  return pageNo >= 1 && pageNo <= static_cast<quint32>(m_cells.size()) ? m_cells[int(pageNo) - 1] : nullptr;
}

double ThumbnailViewArea::NextZoomStep(const QVector<double>& steps, double current, bool zoomIn) {
  if (zoomIn) {
    for (double step : steps)
      if (step > current + 1e-9)
        return step;
  } else {
    for (int i = steps.size() - 1; i >= 0; --i)
      if (steps[i] < current - 1e-9)
        return steps[i];
  }
  return current;
}

void ThumbnailViewArea::SetZoomFactor(double factor) {
  if (!(factor > 0) || m_zoomSteps.isEmpty())
    return;
  factor = std::min(std::max(factor, m_zoomSteps.first()), m_zoomSteps.last());
  if (factor == m_zoom)
    return;
  // The strip keeps its scroll values; only the cells change size.
  const int vertical = verticalScrollBar()->value();
  m_zoom = factor;
  GetCells();
  Relayout();
  verticalScrollBar()->setValue(vertical);
}

void ThumbnailViewArea::OnRequestZoomIn() { SetZoomFactor(NextZoomStep(m_zoomSteps, m_zoom, true)); }

void ThumbnailViewArea::OnRequestZoomOut() { SetZoomFactor(NextZoomStep(m_zoomSteps, m_zoom, false)); }

int ThumbnailViewArea::GetFullyVisiblePageCount() const {
  const QRectF shown = mapToScene(viewport()->rect()).boundingRect();
  int count = 0;
  for (const ThumbnailPageItem* cell : m_cells)
    if (shown.contains(cell->sceneBoundingRect()))
      ++count;
  return count;
}

void ThumbnailViewArea::SelectPage(quint32 pageNo, bool clicked) {
  if (m_pending) {
    // Kept for the cells to come.
    if (pageNo >= 1 && pageNo <= m_pending->GetPageCount()) {
      m_selected = m_current = pageNo;
      if (clicked)
        emit SinglePageSelected(pageNo);
    }
    return;
  }
  ThumbnailPageItem* target = Cell(pageNo);
  if (!target)
    return;
  m_scene->clearSelection();
  if (ThumbnailPageItem* old = Cell(m_selected))
    old->SetSelected(false);
  if (ThumbnailPageItem* old = Cell(m_current))
    old->SetCurrent(false);
  m_selected = pageNo;
  m_current = pageNo;
  target->SetSelected(true);
  target->SetCurrent(true);
  if (clicked)
    emit SinglePageSelected(pageNo);
}

void ThumbnailViewArea::JumpToPage(quint32 pageNo) {
  if (m_pending) {
    SelectPage(pageNo, false);
    return;
  }
  ThumbnailPageItem* cell = Cell(pageNo);
  if (!cell)
    return;
  SelectPage(pageNo, false);
  ensureVisible(cell, 0, 0);
}

void ThumbnailViewArea::keyPressEvent(QKeyEvent* event) {
  GetCells();
  const quint32 n = static_cast<quint32>(m_cells.size());
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool navigation = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Up || key == Qt::Key_Down ||
                          key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  if (n > 0 && navigation && modifiers != Qt::ShiftModifier && modifiers != Qt::ControlModifier) {
    const qint64 c = m_current >= 1 ? m_current : (m_selected >= 1 ? m_selected : 1);
    const qint64 p = GetFullyVisiblePageCount();
    qint64 t = c;
    switch (key) {
    case Qt::Key_Home: t = 1; break;
    case Qt::Key_End: t = n; break;
    case Qt::Key_Up: t = c - 1; break;
    case Qt::Key_Down: t = c + 1; break;
    case Qt::Key_PageUp: t = c - p; break;
    case Qt::Key_PageDown: t = c + p; break;
    default: break;
    }
    t = std::min<qint64>(std::max<qint64>(t, 1), n);
    // Only the current frame moves: the selection, and so the main view, stay.
    if (t != qint64(m_current)) {
      if (ThumbnailPageItem* old = Cell(m_current))
        old->SetCurrent(false);
      m_current = static_cast<quint32>(t);
      ThumbnailPageItem* cell = Cell(m_current);
      ensureVisible(cell, 0, 0);
      cell->SetCurrent(true);
    }
    event->accept();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (Cell(m_current))
      SelectPage(m_current, true);
    event->accept();
    return;
  }
  if (navigation || key == Qt::Key_Left || key == Qt::Key_Right) {
    // The strip does not scroll by itself on these keys.
    event->accept();
    return;
  }
  QGraphicsView::keyPressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
