#include "app/PreviewPanel/ThumbnailViewArea.h"

#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/ThumbnailFormFieldsController.h"
#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Renderer.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailPageItemFactory.h"
#include "app/PreviewPanel/ThumbnailViewMode.h"
#include "app/Views/DocumentRenderSource.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/GraphicsScene.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/PageRenderSource.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/UIThemedWidget.h"
#include "app/Wrappers/ConversionDocument.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace Brevanteclor {
namespace Vyk {

ThumbnailViewArea* ThumbnailViewArea::CreateThumbnailViewArea(MainDocView* mainView, QWidget* parent) {
  if (!mainView || !mainView->GetDocument())
    return nullptr;
  return new ThumbnailViewArea(mainView, std::make_shared<ThumbnailPageItemFactory>(), parent);
}

DocumentRenderSource* ThumbnailViewArea::MakeSource(MainDocView* mainView) {
  // The strip has a source of its own, which reads the pages' sizes as they
  // are now, so that it never outlives what it renders through.
  return new DocumentRenderSource(mainView->GetDocument(), nullptr);
}

int ThumbnailViewArea::RotationOf(MainDocView* mainView) {
  auto* tab = qobject_cast<DocumentTabView*>(mainView);
  const MainPagesView* pages = tab ? tab->GetPagesView() : nullptr;
  return pages ? pages->GetRotation() : 0;
}

ThumbnailViewArea::ThumbnailViewArea(MainDocView* mainView, std::shared_ptr<AbstractPageItemFactory> factory,
                                     QWidget* parent)
    : ThumbnailViewArea(MakeSource(mainView), std::move(factory), RotationOf(mainView),
                        quint32(std::max(1, mainView->GetCurrentPageNo())), parent) {
  // The strip acts on the main view's mode as it stands, then as the panel passes it on.
  m_interaction = mainView->GetInteractionMode();
  // A value changed in the view: the strip's fields show it too, also while
  // the strip is kept aside for a busy view.
  auto* tab = qobject_cast<DocumentTabView*>(mainView);
  if (MainViewFormFieldsController* forms = tab ? tab->GetFormFieldsController() : nullptr)
    connect(forms, &MainViewFormFieldsController::FieldItemsUpdated, m_fields,
            &ThumbnailFormFieldsController::RerenderFormFields);
}

ThumbnailViewArea* ThumbnailViewArea::CreateThumbnailViewArea(ConversionDocument* document, QWidget* parent) {
  if (!document)
    return nullptr;
  return new ThumbnailViewArea(new DocumentRenderSource(document, nullptr, nullptr),
                               std::make_shared<ThumbnailPageItemFactory>(), 0, 1, parent);
}

ThumbnailViewArea::ThumbnailViewArea(DocumentRenderSource* source, std::shared_ptr<AbstractPageItemFactory> factory,
                                     int rotation, quint32 currentPage, QWidget* parent)
    : BasicDocView(source, std::move(factory), ThumbnailsViewKind, parent,
                   KOB::RightAnglesDegs(quint16(rotation), true)),
      m_ownSource(source), m_zoomSteps{0.35, 0.4, 0.5, 0.65, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0} {
  // Kept ascending: zooming steps to the neighbours of the current factor.
  std::sort(m_zoomSteps.begin(), m_zoomSteps.end());
  // Goes with the strip, after the base has taken its pages' jobs back.
  source->setParent(this);
  for (int i = 0; i < GetPageItemsCount(); ++i) {
    auto* cell = static_cast<ThumbnailPageItem*>(GetPageItem(quint32(i) + 1));
    m_cells.append(cell);
  }
  m_mode = new ThumbnailViewMode(this);
  SetCurrentViewMode(m_mode);
  ActionManager* actions = ActionManager::Instance();
  if (QAction* cw = actions->GetAction(ActionId::RotateClockwise))
    connect(cw, "2triggered()", this, "1RotateCW()");
  if (QAction* ccw = actions->GetAction(ActionId::RotateCounterclockwise))
    connect(ccw, "2triggered()", this, "1RotateCCW()");
  // The keys are the strip's: a click anywhere in it gives it the keyboard.
  GetGraphicsView()->setFocusPolicy(Qt::NoFocus);
  GetScrollArea()->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);
  GetGraphicsView()->setFocusProxy(this);
  GetScrollArea()->setFocusProxy(this);
  if (ThumbnailPageItem* cell = Cell(std::min<quint32>(currentPage, quint32(m_cells.size())))) {
    m_current = cell->GetPageNo();
    m_ownSource->SetCurrentPageNo(m_current);
    m_selection.append(cell);
    cell->SetSelected(true);
    cell->SetCurrent(true);
  }
  m_fields = new ThumbnailFormFieldsController(this);
  m_fields->setParent(this);
  connect(source, &PageRenderSource::PageRendered, this, [this](ConversionPagePtr, RenderingJobPtr job) {
    if (job)
      OnCellPictureRendered(job->GetPageNo(), job);
  });
  // The fields' looks are drawn by the rendering thread with the picture
  // and come ahead of it.
  qRegisterMetaType<ImageVector>("Brevanteclor::Vyk::ImageVector");
  qRegisterMetaType<ImageVector>("Vyk::ImageVector");
  if (Renderer* renderer = GetDocument() ? GetDocument()->GetRenderer() : nullptr)
    connect(renderer, "2FormFieldsRendered4Thumbnails( uint, Brevanteclor::Vyk::ImageVector )", m_fields,
            "1InsertAndRepaintFormFields( quint32, Vyk::ImageVector )", Qt::QueuedConnection);
}

ThumbnailViewArea::~ThumbnailViewArea() {
  // The field items go before the cells that hold them can.
  m_fields->Reset(nullptr);
}

void ThumbnailViewArea::OnCellPictureRendered(quint32 pageNo, const RenderingJobPtr& job) {
  // The picture leaves the fields out, so their items are laid over it.
  // Their looks change only when the picture's size changed since they were
  // last drawn: the job then drew them too and they came ahead of this
  // picture; a changed value redraws its field by itself. A job that asked
  // for them but could not draw them leaves the items to draw their own.
  // Looks that came ahead but wait for the library lock insert the items
  // themselves when it is free.
  if (!job || job->GetSource() != ThumbnailsViewKind)
    return;
  const bool delivered = job->GetRenderFormFields() && job->AreFormFieldImagesDrawn();
  if ((!m_fields->IsInserted(pageNo) && !m_fields->AreLooksComing(pageNo)) ||
      (job->GetRenderFormFields() && !delivered))
    m_fields->InsertAndRepaintFormFields(pageNo, ImageVector());
  if (ThumbnailPageItem* cell = Cell(pageNo))
    if (job->GetRenderFormFields())
      cell->StampFormFieldsRenderRecord(job->GetInteractionMode());
}


ThumbnailPageItem* ThumbnailViewArea::Cell(quint32 pageNo) const {
  return pageNo >= 1 && pageNo <= quint32(m_cells.size()) ? m_cells[int(pageNo) - 1] : nullptr;
}

quint32 ThumbnailViewArea::GetSelectedPage() const {
  return m_selection.isEmpty() ? 0 : m_selection.first()->GetPageNo();
}

int ThumbnailViewArea::GetFullyVisiblePageCount() const { return m_mode->GetFullyVisiblePageCount(); }

void ThumbnailViewArea::showEvent(QShowEvent* event) {
  BasicDocView::showEvent(event);
  // Laid out while hidden: the cells in sight are placed and queued now.
  UpdateVisiblePages(0, true);
}

void ThumbnailViewArea::focusInEvent(QFocusEvent* event) {
  BasicDocView::focusInEvent(event);
  TestProbe::StateChanged();
}

void ThumbnailViewArea::focusOutEvent(QFocusEvent* event) {
  BasicDocView::focusOutEvent(event);
  TestProbe::StateChanged();
}

void ThumbnailViewArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), 32));
}

bool ThumbnailViewArea::AreVisibleCellsDrawn() const {
  for (quint32 page : GetVisiblePages()) {
    const ThumbnailPageItem* cell = Cell(page);
    if (!cell || cell->GetImage().isNull() || cell->GetImage().size() != cell->GetRenderSize())
      return false;
  }
  return true;
}

void ThumbnailViewArea::ApplyRotationToPageItem(BasicPageItem* item) {
  BasicDocView::ApplyRotationToPageItem(item);
  // The fields' layers turn with the pictures they lie on.
  if (m_fields && m_fields->IsInserted(item->GetPageNo()))
    m_fields->InsertAndRepaintFormFields(item->GetPageNo(), ImageVector());
}

void ThumbnailViewArea::SetZoomFactor(double factor) { ZoomToScale(false, factor); }

void ThumbnailViewArea::SelectPage(quint32 pageNo, bool clicked) {
  ThumbnailPageItem* target = Cell(pageNo);
  if (!target)
    return;
  GetGraphicsView()->GetScene()->clearSelection();
  for (ThumbnailPageItem* cell : m_selection) {
    cell->SetCurrent(false);
    cell->SetSelected(false);
  }
  m_selection.clear();
  if (ThumbnailPageItem* old = Cell(m_current))
    old->SetCurrent(false);
  m_current = pageNo;
  m_ownSource->SetCurrentPageNo(pageNo);
  m_selection.append(target);
  target->SetCurrent(true);
  target->SetSelected(true);
  if (clicked)
    emit SinglePageSelected(pageNo);
}

void ThumbnailViewArea::JumpToPage(quint32 pageNo) {
  if (!Cell(pageNo))
    return;
  SelectPage(pageNo, false);
  GoToPage(pageNo, false);
}

void ThumbnailViewArea::keyPressEvent(QKeyEvent* event) {
  const quint32 n = quint32(m_cells.size());
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool navigation = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Up || key == Qt::Key_Down ||
                          key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  if (n > 0 && navigation && modifiers != Qt::ShiftModifier && modifiers != Qt::ControlModifier) {
    const qint64 c = m_current >= 1 ? m_current : 1;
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
      m_current = quint32(t);
      GoToPage(m_current, false);
      Cell(m_current)->SetCurrent(true);
      TestProbe::StateChanged();
    }
    event->accept();
    return;
  }
  if (key == Qt::Key_Return) {
    if (Cell(m_current))
      SelectPage(m_current, true);
    event->accept();
    return;
  }
  // Left, Right and the navigation keys with a modifier do nothing; the
  // strip does not scroll by itself on them.
  if (navigation || key == Qt::Key_Left || key == Qt::Key_Right) {
    event->accept();
    return;
  }
  BasicDocView::keyPressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
