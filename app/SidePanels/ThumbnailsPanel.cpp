#include "app/SidePanels/ThumbnailsPanel.h"

#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/ThumbnailFormFieldsController.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/Renderer.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/PdfDocument.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

ThumbnailsPanel::ThumbnailsPanel(QWidget* parent)
    : LeftSidePanel(tr("Pages"),
                    QString(":/Images/SidePanels/TabBar-LeftSidePanels-Thumbnails.%1").arg(GetImageFileSuffix()),
                    parent),
      m_scene(new QGraphicsScene(this)), m_view(new QGraphicsView(m_scene, this)),
      m_fields(new ThumbnailFormFieldsController(this)) {
  m_fields->setParent(this);
  CreateHeaderBar(nullptr);
  m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_view->installEventFilter(this);
  GetLayout()->addWidget(m_view);
}

void ThumbnailsPanel::SetMainDocView(MainDocView* view) {
  if (m_mainView) {
    disconnect(this, &ThumbnailsPanel::PageClicked, m_mainView, nullptr);
    disconnect(m_mainView, &MainDocView::CurrentPageNoChanged, this, nullptr);
  }
  m_mainView = view;
  SetDocument(view ? qobject_cast<PdfDocument*>(view->GetDocument()) : nullptr);
  // A value changed in the view: the thumbnails' fields show it too.
  disconnect(m_fieldValues);
  if (auto* tab = dynamic_cast<DocumentTabView*>(view))
    if (MainViewFormFieldsController* forms = tab->GetFormFieldsController())
      m_fieldValues = connect(forms, &MainViewFormFieldsController::FieldItemsUpdated, m_fields,
                              &ThumbnailFormFieldsController::RerenderFormFields);
  if (view)
    connect(view, &MainDocView::CurrentPageNoChanged, this, &ThumbnailsPanel::OnCurrentPageChanged);
}

void ThumbnailsPanel::SetDocument(PdfDocument* document) {
  disconnect(m_rendered);
  // The field items go before the thumbnails that hold them.
  m_fields->Reset(document);
  m_scene->clear();
  m_cells.clear();
  m_cellsPending = false;
  m_selected = 0;
  m_currentPage = 0;
  m_document = document;
  if (!document)
    return;
  // Cells ask the rendering thread; its images come back here.
  if (Renderer* renderer = document->GetRenderer())
    m_rendered = connect(renderer, &Renderer::PageRendered, this, [this](ConversionPagePtr, RenderingJobPtr job) {
      if (!job || job->GetSource() != RenderingJob::ThumbnailsView)
        return;
      const quint32 pageNo = job->GetPageNo();
      if (pageNo >= 1 && pageNo <= static_cast<quint32>(m_cells.size())) {
        m_cells[pageNo - 1]->SetImage(job->GetImage());
        // The picture leaves the fields out: their items draw them.
        m_fields->InsertAndRepaintFormFields(pageNo, ImageVector());
      }
    });
  m_cellsPending = true;
  if (isVisible()) {
    MakeCells();
    return;
  }
  // Meanwhile the scene has the size the cells take (each a square), so that
  // the dock is laid out as it will be with them.
  const quint32 pages = document->GetPageCount();
  if (pages > 0) {
    const ThumbnailPageItem measure(document, 1);
    const QRectF cell = measure.boundingRect();
    m_scene->setSceneRect(0, 0, cell.width(), cell.height() * pages);
  }
}

const QVector<ThumbnailPageItem*>& ThumbnailsPanel::GetCells() const {
  if (m_cellsPending)
    const_cast<ThumbnailsPanel*>(this)->MakeCells();
  return m_cells;
}

void ThumbnailsPanel::showEvent(QShowEvent* event) {
  LeftSidePanel::showEvent(event);
  if (m_cellsPending)
    MakeCells();
}

void ThumbnailsPanel::MakeCells() {
  m_cellsPending = false;
  PdfDocument* document = m_document;
  if (!document)
    return;
  const quint32 pages = document->GetPageCount();
  double y = 0;
  for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
    auto* cell = new ThumbnailPageItem(document, pageNo);
    m_scene->addItem(cell);
    cell->setPos(0, y);
    y += cell->boundingRect().height();
    connect(cell, &ThumbnailPageItem::Clicked, this, [this](quint32 page) {
      SelectPage(page);
      emit PageClicked(page);
    });
    m_cells.append(cell);
  }
  m_scene->setSceneRect(m_scene->itemsBoundingRect());
  // What was chosen while the cells waited.
  if (m_currentPage >= 1 && m_currentPage <= pages)
    m_cells[int(m_currentPage) - 1]->SetCurrent(true);
  if (m_selected >= 1 && m_selected <= pages) {
    m_cells[int(m_selected) - 1]->SetSelected(true);
    m_view->ensureVisible(m_cells[int(m_selected) - 1]);
  }
}

void ThumbnailsPanel::SelectPage(quint32 pageNo) {
  if (m_cellsPending) {
    // Kept for the cells to come.
    if (m_document && pageNo >= 1 && pageNo <= m_document->GetPageCount())
      m_selected = pageNo;
    return;
  }
  if (pageNo < 1 || pageNo > static_cast<quint32>(m_cells.size()))
    return;
  if (m_selected >= 1 && m_selected <= static_cast<quint32>(m_cells.size()))
    m_cells[m_selected - 1]->SetSelected(false);
  m_selected = pageNo;
  m_cells[pageNo - 1]->SetSelected(true);
  m_view->ensureVisible(m_cells[pageNo - 1]);
}

void ThumbnailsPanel::OnCurrentPageChanged(quint32 pageNo) {
  m_currentPage = pageNo;
  for (ThumbnailPageItem* cell : m_cells)
    cell->SetCurrent(cell->GetPageNo() == pageNo);
  if (pageNo >= 1 && pageNo <= static_cast<quint32>(m_cells.size()))
    m_view->ensureVisible(m_cells[pageNo - 1]);
}

bool ThumbnailsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && event->type() == QEvent::KeyPress) {
    GetCells();
    const int key = static_cast<QKeyEvent*>(event)->key();
    quint32 target = m_selected;
    if (key == Qt::Key_Down || key == Qt::Key_Right)
      target = m_selected + 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Left)
      target = m_selected > 1 ? m_selected - 1 : 1;
    else if (key == Qt::Key_Home)
      target = 1;
    else if (key == Qt::Key_End)
      target = static_cast<quint32>(m_cells.size());
    else
      return false;
    if (target != m_selected && target >= 1 && target <= static_cast<quint32>(m_cells.size())) {
      SelectPage(target);
      emit PageClicked(target);
    }
    return true;
  }
  return false;
}

} // namespace Vyk
} // namespace Brevanteclor
