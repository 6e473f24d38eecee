#include "app/SidePanels/ThumbnailsPanel.h"

#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/ThumbnailFormFieldsController.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Renderer.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/RenderingJob.h"
#include "app/Widgets/Menu.h"
#include "app/Wrappers/PdfDocument.h"

#include <QAction>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

ThumbnailsPanel::ThumbnailsPanel(QWidget* parent)
    : LeftSidePanel(tr("Pages"),
                    QString(":/Images/SidePanels/TabBar-LeftSidePanels-Thumbnails.%1").arg(GetImageFileSuffix()),
                    parent),
      m_view(new ThumbnailViewArea(this)), m_menu(new Menu(this)),
      m_reduce(new QAction(tr("Reduce Pa&ge Thumbnails"), this)),
      m_enlarge(new QAction(tr("En&large Page Thumbnails"), this)), m_fields(new ThumbnailFormFieldsController(this)) {
  m_fields->setParent(this);
  m_menu->addAction(m_reduce);
  m_menu->addAction(m_enlarge);
  CreateHeaderBar(m_menu);
  connect(m_reduce, &QAction::triggered, m_view, &ThumbnailViewArea::OnRequestZoomOut);
  connect(m_enlarge, &QAction::triggered, m_view, &ThumbnailViewArea::OnRequestZoomIn);
  m_view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view, &QWidget::customContextMenuRequested, this, &ThumbnailsPanel::OnContextMenuRequested);
  connect(m_view, &ThumbnailViewArea::SinglePageSelected, this, &ThumbnailsPanel::PageClicked);
  // The fields' layers turn with the pictures they lie on.
  connect(m_view, &ThumbnailViewArea::Rotated, this, [this]() {
    if (!m_view->HasCells())
      return;
    for (ThumbnailPageItem* cell : m_view->GetCells())
      if (m_fields->IsInserted(cell->GetPageNo()))
        m_fields->InsertAndRepaintFormFields(cell->GetPageNo(), ImageVector());
  });
  GetLayout()->addWidget(m_view);
}

const QVector<ThumbnailPageItem*>& ThumbnailsPanel::GetCells() const { return m_view->GetCells(); }

bool ThumbnailsPanel::HasCells() const { return m_view->HasCells(); }

QGraphicsView* ThumbnailsPanel::GetView() const { return m_view; }

quint32 ThumbnailsPanel::GetSelectedPage() const { return m_view->GetSelectedPage(); }

void ThumbnailsPanel::OnContextMenuRequested(const QPoint& pos) {
  // The position comes from the strip's viewport, which took the click.
  m_menu->exec(m_view->viewport()->mapToGlobal(pos));
}

void ThumbnailsPanel::SetMainDocView(MainDocView* view) {
  if (m_mainView) {
    disconnect(this, &ThumbnailsPanel::PageClicked, m_mainView, nullptr);
    disconnect(m_mainView, &MainDocView::CurrentPageNoChanged, this, nullptr);
  }
  m_mainView = view;
  SetDocument(view ? qobject_cast<PdfDocument*>(view->GetDocument()) : nullptr);
  // The strip starts turned as the view is.
  auto* tab = dynamic_cast<DocumentTabView*>(view);
  m_view->SetRotation(tab && tab->GetPagesView() ? tab->GetPagesView()->GetRotation() : 0);
  // A value changed in the view: the thumbnails' fields show it too.
  disconnect(m_fieldValues);
  if (tab)
    if (MainViewFormFieldsController* forms = tab->GetFormFieldsController())
      m_fieldValues = connect(forms, &MainViewFormFieldsController::FieldItemsUpdated, m_fields,
                              &ThumbnailFormFieldsController::RerenderFormFields);
  if (view) {
    connect(view, &MainDocView::CurrentPageNoChanged, this, &ThumbnailsPanel::OnCurrentPageChanged);
    m_view->JumpToPage(view->GetCurrentPageNo());
  }
}

void ThumbnailsPanel::showEvent(QShowEvent* event) {
  LeftSidePanel::showEvent(event);
  // Shown again (or the dock expanded): the strip catches up with the view.
  if (m_mainView)
    m_view->JumpToPage(m_mainView->GetCurrentPageNo());
}

void ThumbnailsPanel::SetDocument(PdfDocument* document) {
  disconnect(m_rendered);
  // The field items go before the thumbnails that hold them.
  m_fields->Reset(document);
  m_view->SetDocument(nullptr);
  m_document = document;
  if (!document)
    return;
  // Cells ask the rendering thread; its images come back here.
  if (Renderer* renderer = document->GetRenderer())
    m_rendered = connect(renderer, &Renderer::PageRendered, this, [this](ConversionPagePtr, RenderingJobPtr job) {
      if (!job || job->GetSource() != RenderingJob::ThumbnailsView)
        return;
      const quint32 pageNo = job->GetPageNo();
      const QVector<ThumbnailPageItem*>& cells = m_view->GetCells();
      if (pageNo >= 1 && pageNo <= static_cast<quint32>(cells.size())) {
        cells[int(pageNo) - 1]->SetImage(job->GetImage());
        // The picture leaves the fields out: their items draw them.
        m_fields->InsertAndRepaintFormFields(pageNo, ImageVector());
      }
    });
  m_view->SetDocument(document);
}

void ThumbnailsPanel::OnInteractionModeChanged(const InteractionMode& mode) {
  setEnabled(!mode.locked);
  m_view->SetInteractionMode(mode);
}

void ThumbnailsPanel::SelectPage(quint32 pageNo) { m_view->JumpToPage(pageNo); }

void ThumbnailsPanel::OnCurrentPageChanged(quint32 pageNo) { m_view->JumpToPage(pageNo); }

} // namespace Vyk
} // namespace Brevanteclor
