#include "app/Views/DocumentTabView.h"
#include "app/Common/DebugMessages.h"

#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/Actions/ActionManager.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Conversion/AsyncDocumentConverter.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "app/Main/Renderer.h"
#include "app/Main/SearchTextController.h"
#include "app/Main/UndoCommand.h"
#include "app/Options/MainUIOptions.h"
#include "app/Options/RecentFiles.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/ConversionDocViewMouseHandler.h"
#include "app/Views/DocumentRenderSource.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainPagesView.h"
#include "app/Views/PageRenderSource.h"
#include "app/Views/SnapshotDocViewMouseHandler.h"
#include "app/Views/UndoStack.h"
#include "app/Views/ZoomTable.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/BasicScrollBar.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "app/Wrappers/ViewDestination.h"
#include "common/ErrorNames.h"
#include "pdf/ErrorNames.h"
#include "pdf/dal/Document.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brevanteclor {
namespace Vyk {

namespace {
InteractionMode Mode(int mode, int kind) {
  InteractionMode m;
  m.mode = mode;
  m.selectionKind = kind;
  return m;
}
// The page of an explicit destination, else of the one its name stands for;
// 0 when neither names a page.
quint32 OpenPageOf(const MUZ::DAL::Destination& destination) {
  try {
    if (const quint32 page = destination.GetPageNo())
      return page;
  } catch (const KOB::Errors&) {
    // A named destination has no page of its own.
  }
  const MUZ::DAL::Destination::Ptr named = destination.GetNamedDestination();
  return named ? named->GetPageNo() : 0;
}
} // namespace

DocumentTabView::DocumentTabView(PdfDocument* document, QWidget* parent)
    : MainDocView(parent), m_document(document), m_source(new DocumentRenderSource(document, this)),
      m_pages(new MainPagesView(m_source, this)), m_undo(new UndoStack(100, this)),
      m_overlay(new MainDocViewOverlay(this)), m_search(nullptr), m_conversion(new ConversionController(this, this)),
      m_selection(new ConversionSelectionController(this)) {
  setObjectName("MainDocView");
  m_document->setParent(nullptr);
  m_search = new SearchTextController(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pages);
  m_pages->SetInteractionMode(m_mode);
  // The converter's last word after every copy, whichever way it went.
  connect(m_document->GetConverter(), &AsyncDocumentConverter::ConversionEnded, this,
          &DocumentTabView::ConversionEnded);
  connect(m_pages, &BasicDocView::CurrentPageNoChanged, this, &MainDocView::CurrentPageNoChanged);
  connect(m_pages, &BasicDocView::CurrentPageNoChanged, m_document, &ConversionDocument::SetCurrentPageNo);
  connect(m_pages, &BasicDocView::ZoomChanged, this, &MainDocView::ZoomChanged);
  connect(m_pages, &BasicDocView::RendererException, this, &DocumentTabView::OnRendererException);
  connect(m_source, &PageRenderSource::PageRendered, this, &DocumentTabView::StateChanged, Qt::QueuedConnection);
  if (Renderer* renderer = m_document->GetRenderer())
    connect(renderer, &Renderer::Idle, this, &DocumentTabView::StateChanged, Qt::QueuedConnection);
  connect(m_pages, &BasicDocView::CurrentPageNoChanged, this, &DocumentTabView::StateChanged);
  connect(m_pages, &BasicDocView::ZoomChanged, this, &DocumentTabView::StateChanged);
  connect(m_pages, &BasicDocView::FirstPageMoved, this, &DocumentTabView::StateChanged);
  connect(m_pages, &MainPagesView::ViewModeChanged, this, &DocumentTabView::StateChanged);
  // Queued: reported after the view has laid the pages out for the new size.
  connect(m_pages->GetScrollArea(), &BasicScrollArea::Resized, this, &DocumentTabView::StateChanged,
          Qt::QueuedConnection);
  connect(this, &DocumentTabView::ErrorOccured, this, &DocumentTabView::ShowErrorMessageBox);
  connect(m_pages, &MainPagesView::ScrollingEnabledSet, this, &DocumentTabView::OnScrollingEnabledSet);
  connect(m_pages, &BasicDocView::FirstPageMoved, this, &DocumentTabView::OnFirstPageMoved);
  connect(m_pages->GetScrollArea(), &BasicScrollArea::VerticalScrollBarsValueChanged, this,
          &DocumentTabView::VerticalScrollBarsValueChanged);
  connect(m_document, &ConversionDocument::SelectionOnPageChangedSignal, this, &DocumentTabView::SelectionChangedSlot);
  // While a copy holds the document no page reads its tokens
  // (RefreshConversionSelection); once the view is free again the pages on
  // screen show the selections that waited.
  connect(this, &MainDocView::InteractionModeChanged, this, [this](const InteractionMode& mode) {
    const bool wasBusy = m_viewWasBusy;
    m_viewWasBusy = mode.locked;
    if (!wasBusy || mode.locked)
      return;
    for (const quint32 n : m_pages->GetVisiblePages())
      RefreshConversionSelection(n);
  });
  connect(m_undo, &UndoStack::CleanChanged, this, [this](bool clean) {
    emit UndoStackCleanChanged(this, clean);
    EmitEditButtonsState();
  });
  connect(m_undo, &UndoStack::CanUndoChanged, this, &DocumentTabView::EmitEditButtonsState);
  connect(m_undo, &UndoStack::CanRedoChanged, this, &DocumentTabView::EmitEditButtonsState);
  connect(this, &DocumentTabView::StateChanged, this, []() { TestProbe::StateChanged(); });
  // The view may be idle only once the works that waited for the lock ran.
  if (m_document)
    connect(m_document->GetFreeWorks(), &DocumentFreeWorks::Ran, this, []() { TestProbe::StateChanged(); });
  QWidget* port = m_pages->GetGraphicsView()->viewport();
  port->installEventFilter(this);
  m_pages->GetGraphicsView()->installEventFilter(this);
  // Form fields hand the focus to the scroll area: the keys are read there too.
  m_pages->GetScrollArea()->installEventFilter(this);
  m_textSelectionHandler = new ConversionDocViewMouseHandler(m_selection, this);
  m_autoScrollTimer = new QTimer(this);
  m_autoScrollTimer->setInterval(100);
  connect(m_autoScrollTimer, &QTimer::timeout, this, &DocumentTabView::ScrollPagesAutomatic);
  m_snapshotHandler = new SnapshotDocViewMouseHandler(this);
  connect(m_snapshotHandler, &SnapshotDocViewMouseHandler::RequestSetInteractionMode, this,
          &DocumentTabView::OnRequestSetInteractionMode);
  setFocusProxy(m_pages->GetGraphicsView());

  // The live items of the pages: annotations and form fields.
  m_annotations = new AnnotationController(m_document, m_undo, this, this);
  // Pages get their annotations' items when first drawn, or earlier when an
  // annotation of theirs is selected from the comments panel.
  m_annotations->SetPageItemSource([this](quint32 pageNo) -> QGraphicsItem* { return GetMainPageItem(pageNo); });
  m_forms = new MainViewFormFieldsController(this, m_document, this);
  connect(m_annotations, &AnnotationController::RenderPageRequested, m_pages, &BasicDocView::QueuePageForRendering);
  const bool tipConnected =
      connect(m_annotations, &AnnotationController::ShowAnnotationToolTip, this,
              [this](AnnotationToolTipData data, AnnotationViewItem* item) {
                emit ShowAnnotationToolTip(data, ToolTipGlobalPoint(m_pages->GetGraphicsView(), item));
              }) &&
      connect(m_annotations, &AnnotationController::HideAnnotationToolTip, this,
              &DocumentTabView::HideAnnotationToolTip);
  Q_ASSERT(tipConnected);
  Q_UNUSED(tipConnected);
  // A tool tip stands beside its item: once the pages move (a scroll, a
  // jump, another page, a zoom) it would stand over something else.
  connect(m_pages, &BasicDocView::FirstPageMoved, this, &DocumentTabView::HideAnnotationToolTip);
  connect(m_pages, &BasicDocView::CurrentPageNoChanged, this, &DocumentTabView::HideAnnotationToolTip);
  connect(m_pages, &BasicDocView::ZoomChanged, this, &DocumentTabView::HideAnnotationToolTip);
  connect(m_annotations, &AnnotationController::ScrollToPagePositionRequested, this,
          [this](quint32 pageNo, int, double x, double y) { RevealPagePoint(pageNo, QPointF(x, y)); });
  // Edits, undo and redo are reported to the probe.
  connect(m_undo, &UndoStack::CanUndoChanged, this, &DocumentTabView::StateChanged);
  connect(m_undo, &UndoStack::CanRedoChanged, this, &DocumentTabView::StateChanged);
  connect(m_undo, &UndoStack::CleanChanged, this, &DocumentTabView::StateChanged);
  connect(m_forms, &MainViewFormFieldsController::CurrentItemChanged, this, &DocumentTabView::StateChanged);
  // The test probe reports the pages selected for copying.
  connect(this, &MainDocView::ConversionSelectionChanged, this, [this]() { emit StateChanged(); });
  // Tab walks the form fields; pages not drawn yet get their
  // fields' items on the way.
  m_forms->SetMainWindow(this);
  m_forms->SetLayerProvider([this](quint32 pageNo) -> QGraphicsItem* {
    MainDocViewPageItem* item = GetMainPageItem(pageNo);
    return item ? item->GetLayerItem() : nullptr;
  });
  auto* tab = new QShortcut(QKeySequence(Qt::Key_Tab), this);
  tab->setContext(Qt::WidgetWithChildrenShortcut);
  connect(tab, &QShortcut::activated, m_forms, qOverload<>(&MainViewFormFieldsController::SelectNextFormFieldItem));
  ConnectPageItems();
}

void DocumentTabView::ConnectPageItems() {
  const int count = m_pages->GetPageItemsCount();
  for (int n = 1; n <= count; ++n) {
    MainDocViewPageItem* item = GetMainPageItem(quint32(n));
    if (!item)
      continue;
    item->SetInteractionMode(m_mode);
    connect(item, &MainDocViewPageItem::FirstRendered, this, &DocumentTabView::OnPageFirstRendered);
    if (!m_firstPageShown)
      connect(item, &MainDocViewPageItem::FirstPainted, this, &DocumentTabView::OnPageFirstPainted,
              Qt::QueuedConnection);
    // The item's signals carry no page: the item, their sender, names it.
    connect(item, &MainDocViewPageItem::RenderAndCacheImages, this,
            [this, item]() { RefreshConversionSelection(item->GetPageNo()); });
    // Looks the rendering thread drew reached the controller ahead of the
    // picture; without them the items draw their own at the new size.
    connect(item, &MainDocViewPageItem::FormFieldsRenderDue, this, [this](quint32 pageNo) {
      MainDocViewPageItem* page = GetMainPageItem(pageNo);
      const RenderingJobPtr job = page ? page->GetFormFieldsJob() : RenderingJobPtr();
      if (!job || !job->AreFormFieldImagesDrawn() || job->GetFormFieldImages().isEmpty())
        m_forms->RerenderFormFields(pageNo, nullptr);
    });
    connect(item, &MainDocViewPageItem::TokenBoxesWanted, this, &DocumentTabView::EnsureTokenBoxes);
    ConnectPageWithAnnotationActions(item);
    ConnectPageWithAcroFormsActions(item);
  }
}

void DocumentTabView::ConnectPageWithAcroFormsActions(MainDocViewPageItem* item) {
  if (!item || !m_forms)
    return;
  // A page item's requests reach the controller once, however often asked.
  const auto unique = Qt::UniqueConnection;
  connect(item, &MainDocViewPageItem::CheckBoxFormFieldStateChangeRequested, m_forms,
          &MainViewFormFieldsController::OnCheckBoxFormFieldStateChangeRequested, unique);
  connect(item, &MainDocViewPageItem::ComboBoxFormFieldSelectionChangeRequested, m_forms,
          &MainViewFormFieldsController::OnComboBoxFormFieldSelectionChangeRequested, unique);
  connect(item, &MainDocViewPageItem::TextBoxFormFieldTextChangeRequested, m_forms,
          &MainViewFormFieldsController::OnTextBoxFormFieldTextChangeRequested, unique);
  connect(item, &MainDocViewPageItem::ListBoxFormFieldSelectionChangeRequested, m_forms,
          &MainViewFormFieldsController::OnListBoxFormFieldTextChangeRequested, unique);
  connect(item, &MainDocViewPageItem::RadioButtonFormFieldStateChangeRequested, m_forms,
          &MainViewFormFieldsController::OnRadioButtonFormFieldChangeRequested, unique);
  connect(item, &MainDocViewPageItem::PushButtonClickRequested, m_forms,
          &MainViewFormFieldsController::OnPushButtonClickRequested, unique);
  connect(item, &MainDocViewPageItem::OnEmptySignatureClicked, this, &DocumentTabView::DeferEmptySignatureClick,
          unique);
}

void DocumentTabView::DeferEmptySignatureClick(SignatureAcroFormPtr field) {
  // The signing road's boxes are shown once the click has ended.
  QPointer<DocumentTabView> self(this);
  QTimer::singleShot(0, this, [self, field]() {
    if (self)
      self->OnEmptySignatureClicked(field);
  });
}

void DocumentTabView::ConnectPageWithAnnotationActions(MainDocViewPageItem* item) {
  if (!item)
    return;
  connect(item, &MainDocViewPageItem::AddAnnotationRequest, m_annotations,
          &AnnotationController::ProcessAddAnnotationRequest, Qt::UniqueConnection);
}

void DocumentTabView::DisconnectPageWithAnnotationActions(MainDocViewPageItem* item) {
  if (!item)
    return;
  disconnect(item, &MainDocViewPageItem::AddAnnotationRequest, m_annotations,
             &AnnotationController::ProcessAddAnnotationRequest);
}

void DocumentTabView::OnFirstPageMoved(QPointF position) {
  const QPointF delta = m_firstPagePlaced ? position - m_firstPagePos : QPointF();
  m_firstPagePos = position;
  m_firstPagePlaced = true;
  // A text-area drag's anchor moves with the pages; the other corner is
  // where the pointer still is.
  if (m_mode.mode == 1 && m_mode.selectionKind == 0)
    m_selection->OnFirstPageMoved(delta.x(), delta.y());
}

void DocumentTabView::OnPageClicked() {
  BasicScrollArea* area = m_pages->GetScrollArea();
  if (!area->hasFocus())
    area->setFocus(Qt::MouseFocusReason);
}

void DocumentTabView::SelectionChangedSlot(int pageNo) {
  if (pageNo > 0)
    RefreshConversionSelection(quint32(pageNo));
  emit ConversionSelectionChanged(this);
}

QVector<QRectF> DocumentTabView::GetPageAreas(quint32 pageNo, bool* wholePage) const {
  QVector<QRectF> areas;
  if (wholePage)
    *wholePage = false;
  if (!m_document || pageNo < 1 || pageNo > m_document->GetPageCount())
    return areas;
  if (m_document->IsWholePageSelected(pageNo)) {
    if (wholePage)
      *wholePage = true;
    if (const std::shared_ptr<ConversionPage> page = m_document->GetPage(pageNo))
      areas << QRectF(QPointF(0, 0), ToQSizeF(page->GetSize()));
    return areas;
  }
  for (const RectAUS& r : m_document->GetSelectionRectsFromPage(pageNo))
    areas << QRectF(r.x, r.y, r.width, r.height);
  return areas;
}

void DocumentTabView::RefreshConversionSelection(quint32 pageNo) {
  MainDocViewPageItem* item = GetMainPageItem(pageNo);
  if (!item)
    return;
  // While a copy holds the document the tokens wait: the view shows the
  // selection again when the copy has ended.
  if (m_mode.locked && !item->HasTokenBoxes())
    return;
  bool whole = false;
  const QVector<QRectF> areas = GetPageAreas(pageNo, &whole);
  if (!areas.isEmpty())
    EnsureTokenBoxes(pageNo);
  item->SetCommittedConversionSelection(whole, areas);
}

void DocumentTabView::EnsureTokenBoxes(quint32 pageNo) {
  MainDocViewPageItem* item = GetMainPageItem(pageNo);
  if (!m_document || !item || item->HasTokenBoxes())
    return;
  // Each move of a drag asks again: one read waits for the lock.
  if (m_tokensAsked.contains(pageNo))
    return;
  m_tokensAsked.insert(pageNo);
  m_document->GetFreeWorks()->Add(this, [this, pageNo]() {
    m_tokensAsked.remove(pageNo);
    ReadTokenBoxes(pageNo);
  });
}

void DocumentTabView::ReadTokenBoxes(quint32 pageNo) {
  MainDocViewPageItem* item = GetMainPageItem(pageNo);
  if (!m_document || !item || item->HasTokenBoxes())
    return;
  std::shared_ptr<ConversionPage> page;
  try {
    page = m_document->GetPage(pageNo);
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

void DocumentTabView::UpdateFormsGeometryOnPages(quint32 first, quint32 last) {
  const quint32 count = quint32(std::max(0, m_pages->GetPageItemsCount()));
  if (first < 1 || first > count || last < 1 || last > count)
    return;
  for (quint32 n = first; n <= last; ++n)
    if (BasicPageItem* item = m_pages->GetPageItem(n))
      item->UpdateFormFieldItemsGeometry();
}

void DocumentTabView::ConversionEnded() { SetMode(Mode(1, 0)); }

void DocumentTabView::EmitEditButtonsState() {
  emit UpdateEditButtonsStateSignal(m_undo->CanUndo(), m_undo->CanRedo(), !m_undo->IsClean());
}

MainDocViewPageItem* DocumentTabView::GetMainPageItem(quint32 pageNo) const {
  return m_pages ? dynamic_cast<MainDocViewPageItem*>(m_pages->GetPageItem(pageNo)) : nullptr;
}

void DocumentTabView::WhenDocumentFree(const std::function<void()>& work) {
  if (!m_document) {
    work();
    return;
  }
  m_document->GetFreeWorks()->Add(this, work);
}

void DocumentTabView::OnPageFirstPainted(quint32 pageNo) {
  if (m_firstPageShown)
    return;
  TestProbe::Mark("pageShown", QJsonObject{{"page", int(pageNo)}});
  AnnounceFirstPageShown();
}

void DocumentTabView::AnnounceFirstPageShown() {
  if (m_firstPageShown)
    return;
  m_firstPageShown = true;
  emit FirstPageShown();
}

void DocumentTabView::OnPageFirstRendered(quint32 pageNo) {
  WhenDocumentFree([this, pageNo]() {
    MainDocViewPageItem* item = GetMainPageItem(pageNo);
    if (!item || item->IsPopulated())
      return;
    item->SetPopulated();
    if (!m_annotations->IsPageLoaded(pageNo))
      m_annotations->LoadPageAnnotations(pageNo);
    m_forms->InsertFormFields(pageNo, item->GetLayerItem(), DeliveredFieldLooks(pageNo));
    emit StateChanged();
  });
}

const QVector<QVector<QImage>>* DocumentTabView::DeliveredFieldLooks(quint32 pageNo) const {
  MainDocViewPageItem* item = GetMainPageItem(pageNo);
  const RenderingJobPtr job = item ? item->GetFormFieldsJob() : RenderingJobPtr();
  if (!job || !job->AreFormFieldImagesDrawn() || !m_document)
    return nullptr;
  // Looks drawn before an edit the GUI made meanwhile would show the old
  // value: the items draw their own then.
  try {
    const auto page = std::dynamic_pointer_cast<PdfPage>(m_document->GetPage(pageNo));
    if (!page || page->GetChangeCount() != job->GetFormFieldImagesChangeCount())
      return nullptr;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    return nullptr;
  }
  return &job->GetFormFieldImages();
}

void DocumentTabView::ConnectAnnotationTools(PDFAnnotationsPanel* panel) {
  if (panel == m_panel)
    return;
  DisconnectAnnotationTools();
  m_panel = panel;
  if (!panel)
    return;
  m_annotations->ConnectToAnnotationsPanel(panel);
  panel->SetMainDocView(this);
  // The controller sets the mode that a tool button asks for; the panel's
  // buttons follow the mode.
  connect(this, &MainDocView::InteractionModeChanged, panel,
          [panel](InteractionMode mode) { panel->OnInteractionModeChanged(mode); });
  panel->OnInteractionModeChanged(m_mode);
}

void DocumentTabView::DisconnectAnnotationTools() {
  if (!m_panel)
    return;
  PDFAnnotationsPanel* panel = m_panel;
  m_panel = nullptr;
  m_annotations->DisconnectFromAnnotationsPanel();
  disconnect(panel, nullptr, this, nullptr);
  disconnect(this, nullptr, panel, nullptr);
}

void DocumentTabView::UpdateFormFieldItem(quint32 pageNo, const std::shared_ptr<AcroFormField>& field) {
  if (!field)
    return;
  m_forms->UpdateFieldItem(pageNo, field);
  // The page's picture shows the field's new look.
  const quint32 page = pageNo > 0 ? pageNo : quint32(std::max(0, field->GetPageNo()));
  if (page > 0)
    m_pages->QueuePageForRendering(page);
}

void DocumentTabView::RefreshFormFieldItems() {
  m_forms->RefreshAll();
  const QSet<quint32> shown = m_pages->GetVisiblePages() + m_pages->GetPredictedPages();
  const int count = m_pages->GetPageItemsCount();
  for (int n = 1; n <= count; ++n) {
    BasicPageItem* item = m_pages->GetPageItem(quint32(n));
    if (shown.contains(quint32(n)))
      m_pages->QueuePageForRendering(quint32(n));
    else if (item->HasImage())
      item->ReleaseImage();
  }
}

void DocumentTabView::ScrollToPagePosition(quint32 pageNo, int placement, double x, double y) {
  if (pageNo < 1 || int(pageNo) > m_pages->GetPageItemsCount())
    return;
  m_pages->ScrollToPagePosition(pageNo, QPoint(placement, placement), BasicPageItem::PointsToPixels(QPointF(x, y)));
}

void DocumentTabView::RevealFormField(quint32 pageNo, const QPointF& pagePoint) {
  ScrollToPagePosition(pageNo, -1, pagePoint.x(), pagePoint.y());
  m_baseHand = false;
  SetMode(Mode(1, 0));
}

QPoint DocumentTabView::ToolTipGlobalPoint(const QGraphicsView* view, const QGraphicsItem* item) {
  if (!view || !item)
    return QPoint();
  const QPointF corner = item->mapToScene(item->boundingRect().bottomLeft());
  return view->viewport()->mapToGlobal(view->mapFromScene(corner)) + QPoint(10, 10);
}

void DocumentTabView::ApplyViewerPreferencesZoom() {
  MainUIOptions* options = MainUIOptions::Instance();
  PdfDestination destination;
  if (options->GetReadApplyDocViewerPreferences() && m_document->GetOpenDestination(destination)) {
    switch (destination.fitType) {
    case DestinationXYZ: m_pages->ZoomToScale(false, destination.zoom); break;
    case DestinationFit: m_pages->SetZoomFitting(FitPage); break;
    case DestinationFitH: m_pages->SetZoomFitting(FitWidth); break;
    default: m_pages->SetZoomFitting(ActualSize); break;
    }
  }
  if (!options->GetUseViewerPreferencesForAllDocs())
    return;
  const QString text = options->GetViewerPreferencesZoom();
  static const struct {
    const char* text;
    double factor;
  } factors[] = {{"400%", 4},   {"300%", 3},  {"200%", 2},   {"150%", 1.5}, {"125%", 1.25}, {"100%", 1},
                 {"75%", 0.75}, {"50%", 0.5}, {"25%", 0.25}, {"10%", 0.1},  {"5%", 0.05}};
  if (text == "Fit Page") {
    m_pages->SetZoomFitting(FitPage);
    return;
  }
  if (text == "Fit Width") {
    m_pages->SetZoomFitting(FitWidth);
    return;
  }
  for (const auto& entry : factors)
    if (text == QLatin1String(entry.text)) {
      m_pages->ZoomToScale(false, entry.factor);
      return;
    }
  // "Actual Size" and any text not in the list.
  m_pages->SetZoomFitting(ActualSize);
}

void DocumentTabView::ClearAnnotationSelectionOffItems(const QPoint& viewportPoint) {
  // A press that no annotation item takes ends the annotation selection. The
  // press goes to the topmost shown item that takes the button: the page's
  // layers over the annotations' own layer take none.
  for (QGraphicsItem* top : m_pages->GetGraphicsView()->items(viewportPoint)) {
    if (!top->isVisible() || !(top->acceptedMouseButtons() & Qt::LeftButton))
      continue;
    // A shape's shown preview lies beside its item, not in it.
    for (QGraphicsItem* item = top; item; item = item->parentItem())
      if (dynamic_cast<AnnotationViewItem*>(item) || dynamic_cast<AnnotationViewPrediciton*>(item))
        return;
    break;
  }
  // Announcing the change lets its listeners run the event loop (the comments
  // panel does), which delivers the drag's first moves at once: a drag must
  // have recorded its press by then, or they pass it by. So the drags clear
  // the selection once they hold their press; a press an item takes (a field
  // widget) has it cleared right after its delivery.
  m_annotationClearPending = true;
  QTimer::singleShot(0, this, [this]() { FlushAnnotationSelectionClear(); });
}

void DocumentTabView::FlushAnnotationSelectionClear() {
  if (!m_annotationClearPending)
    return;
  m_annotationClearPending = false;
  // The mode stays: the press belongs to the tool that took it (a snapshot
  // drag back in the default mode would copy nothing).
  m_annotations->ClearSelection(false);
}

void DocumentTabView::RevealPagePoint(quint32 pageNo, const QPointF& pagePoint) {
  BasicPageItem* page = m_pages->GetPageItem(pageNo);
  if (!page)
    return;
  // A point already in sight stays where it is: clicking an annotation
  // never moves the page under the pointer.
  const QPoint shown =
      m_pages->GetGraphicsView()->mapFromScene(page->mapToScene(BasicPageItem::PointsToPixels(pagePoint)));
  if (m_pages->GetVisiblePages().contains(pageNo) && m_pages->GetGraphicsView()->viewport()->rect().contains(shown))
    return;
  const QSizeF port = m_pages->GetViewportSize();
  m_pages->ScrollToPagePosition(pageNo, QPoint(int(port.width() / 2), int(port.height() / 2)),
                                BasicPageItem::PointsToPixels(pagePoint));
  emit StateChanged();
}

DocumentTabView::~DocumentTabView() {
  VYK_DEBUG << "--------------STAY HERE";
  // The live items go before the pages they live on.
  DisconnectAnnotationTools();
  delete m_forms;
  m_forms = nullptr;
  delete m_annotations;
  m_annotations = nullptr;
  // The search and copy threads, then the pages' jobs, then the document's
  // own threads go, in that order.
  delete m_search;
  m_search = nullptr;
  delete m_conversion;
  m_conversion = nullptr;
  // The pages' widgets still send events while they go; this view must not
  // filter them then (it would read the half-destroyed pages view).
  if (m_pages) {
    m_pages->GetGraphicsView()->viewport()->removeEventFilter(this);
    m_pages->GetGraphicsView()->removeEventFilter(this);
    m_pages->GetScrollArea()->removeEventFilter(this);
  }
  delete m_pages;
  m_pages = nullptr;
  delete m_document;
  m_document = nullptr;
}

void DocumentTabView::ReleasePages() { m_pages->HoldQueueing(false); }

void DocumentTabView::InitView(bool holdPages) {
  // The first time, the pages are queued only once the document's layout,
  // zoom and open page are applied: pages queued before at another size
  // would be drawn first (the library lock below waits for them) and thrown
  // away.
  m_pages->HoldQueueing(!m_initialised);
  m_pages->InitView();
  // The footer's count follows the pages laid out.
  emit PageCountChanged(quint32(std::max(0, m_pages->GetPageItemsCount())));
  if (m_initialised)
    return;
  m_initialised = true;
  // The document's own layout, read under the library lock.
  int layout = -1;
  try {
    ConversionDocument::NativeAccess access(m_document);
    if (const std::shared_ptr<MUZ::DAL::Document> pdf = m_document->GetDALDocument())
      layout = int(pdf->GetPageLayout());
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  m_pages->ApplyPageLayoutPreference(layout);
  ApplyViewerPreferencesZoom();
  ApplyOpenDestinationPage();
  if (!holdPages)
    m_pages->HoldQueueing(false);
  // No page will ever paint: nothing waits for one.
  if (m_pages->GetPageItemsCount() <= 0)
    AnnounceFirstPageShown();
  emit StateChanged();
}

void DocumentTabView::ApplyOpenDestinationPage() {
  // The open page is one of the document's own preferences.
  if (!MainUIOptions::Instance()->GetReadApplyDocViewerPreferences())
    return;
  ViewDestination open;
  bool placed = false;
  quint32 openPage = 0;
  try {
    ConversionDocument::NativeAccess access(m_document);
    if (const std::shared_ptr<MUZ::DAL::Document> pdf = m_document->GetDALDocument())
      // A destination as the open action: its page (a name resolved first).
      if (const MUZ::DAL::Destination::ConstPtr destination = pdf->GetOpenDestination()) {
        openPage = OpenPageOf(*destination);
        placed = ViewDestination::Read(*destination, open);
      }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  }
  // The zoom was the preferences' part; the place on the page is the
  // destination's.
  if (placed && open.pageNo >= 1 && int(open.pageNo) <= m_pages->GetPageItemsCount()) {
    GoToDestination(open, false);
    return;
  }
  if (openPage >= 1 && int(openPage) <= m_pages->GetPageItemsCount() && int(openPage) != GetCurrentPageNo())
    SetCurrentPage(int(openPage));
}

bool DocumentTabView::IsDocumentModified() const {
  // Only a PDF document is edited (and saved); a tab without one never is.
  if (m_document)
    return !m_undo->IsClean();
  VYK_LOG << "Error, cannot check out for modification on a non pdf document";
  return false;
}

ConversionDocument* DocumentTabView::GetDocument() const { return m_document; }

int DocumentTabView::GetCurrentPageNo() const { return int(m_pages->GetCurrentPageNo()); }

int DocumentTabView::GetPageItemsCount() const { return m_pages->GetPageItemsCount(); }
int DocumentTabView::GetViewMode() const { return m_pages->GetViewMode(); }

Zoom DocumentTabView::GetZoom() const { return m_pages->GetZoom(); }

QVector<double> DocumentTabView::GetZoomFactors() const { return ZoomTable::GetFactors(); }

bool DocumentTabView::IsIdle() const {
  Renderer* renderer = m_document ? m_document->GetRenderer() : nullptr;
  // Any work waiting for the document counts: the fields' looks wait there
  // for its lock after their page's picture has come.
  return !(m_document && m_document->GetFreeWorks()->IsWaiting(nullptr)) && (!renderer || renderer->IsIdle()) &&
         m_pages->AreVisiblePagesDrawn() && !m_pages->IsUpdatePending();
}

void DocumentTabView::DescribeScreen(QJsonArray& onScreen, QJsonArray& viewport) const {
  m_pages->DescribeScreen(onScreen, viewport);
}

void DocumentTabView::DescribeView(QJsonObject& state) const {
  const Zoom zoom = m_pages->GetZoom();
  state.insert("zoom", zoom.factor);
  state.insert("fit", zoom.fitting);
  state.insert("layout", m_pages->GetViewMode());
  state.insert("rotation", int(m_pages->GetRotation()));
  state.insert("visible", m_pages->DescribeVisible());
  // The live items made so far: annotation items and form-field widgets.
  state.insert("annotationItems", m_annotations ? m_annotations->GetViewItems().size() : 0);
  state.insert("fieldItems", m_forms ? m_forms->GetItemCount() : 0);
  // What the view keeps of the pages drawn: the pages' pictures, and (when
  // the document is not being drawn just now) the parsed contents the
  // library holds on to.
  QJsonArray pictures;
  for (int n = 1; n <= m_pages->GetPageItemsCount(); ++n)
    if (const BasicPageItem* item = m_pages->GetPageItem(quint32(n)); item && item->HasImage())
      pictures.append(n);
  state.insert("keptPictures", pictures);
  // The pointer the pages show: the viewport's, the distinct shapes of the
  // page items, and whether the view knows the pointer is over it.
  QJsonArray shapes;
  for (int n = 1; n <= m_pages->GetPageItemsCount(); ++n)
    if (const BasicPageItem* item = m_pages->GetPageItem(quint32(n))) {
      const int shape = item->hasCursor() ? int(item->cursor().shape()) : -1;
      if (!shapes.contains(shape))
        shapes.append(shape);
    }
  const QGraphicsView* view = m_pages->GetGraphicsView();
  state.insert("cursors", QJsonObject{{"viewport", int(view->viewport()->cursor().shape())},
                                      {"items", shapes},
                                      {"underMouse", view->underMouse()}});
  if (m_document && m_document->TryLockNativeDocument()) {
    const MUZ::DAL::Page::Ptr first =
        m_document->GetPageCount() > 0 ? m_document->GetPdfPage(1)->GetNativePage() : nullptr;
    if (first) {
      state.insert("keptContents", static_cast<qint64>(first->GetCore()->GetContentCount()));
      // What the document holds of the objects it read for their kind
      // only, and (short documents: each page is asked) the annotations it
      // built.
      state.insert("keptKindTestReads",
                   static_cast<qint64>(first->GetCore()->GetDocument().GetKeptKindTestReadCount()));
      if (m_document->GetPageCount() <= 200) {
        try {
          qint64 built = 0, builtPages = 0;
          for (quint32 n = 1; n <= m_document->GetPageCount(); ++n)
            if (const PdfPagePtr page = m_document->GetPdfPage(n)) {
              builtPages += page->GetNativePage()->IsBuilt() ? 1 : 0;
              built += static_cast<qint64>(page->GetNativePage()->GetBuiltAnnotationCount());
            }
          state.insert("builtAnnotations", built);
          state.insert("builtPages", builtPages);
        } catch (const KOB::Errors&) {
        }
      }
    }
    m_document->UnlockNativeDocument();
  }
  // The pages wholly selected for copying (short documents only: each page
  // is asked).
  QJsonArray selectedPages;
  if (m_selection && m_document && m_document->GetPageCount() <= 200)
    for (quint32 n = 1; n <= m_document->GetPageCount(); ++n) {
      bool whole = false;
      GetPageAreas(n, &whole);
      if (whole)
        selectedPages.append(int(n));
    }
  state.insert("selectedPages", selectedPages);
  // Where they lie: [page, x, y, w, h] in root window pixels (annotations add
  // their kind code), only for pages laid out on screen.
  QJsonArray annotationRects, fieldRects, selectionRects;
  GraphicsView* graphics = m_pages->GetGraphicsView();
  const auto onScreen = [graphics](const QGraphicsItem* item, const QRectF& rect) {
    const QPolygon view = graphics->mapFromScene(item->mapToScene(rect));
    const QRect box = view.boundingRect();
    const QPoint origin = graphics->viewport()->mapToGlobal(box.topLeft());
    return QJsonArray{origin.x(), origin.y(), box.width(), box.height()};
  };
  QList<quint32> shown = m_pages->GetVisiblePages().values();
  std::sort(shown.begin(), shown.end());
  for (const quint32 pageNo : shown) {
    MainDocViewPageItem* page = GetMainPageItem(pageNo);
    if (!page)
      continue;
    for (AnnotationViewItem* item : m_annotations->GetViewItems())
      if (item->GetPageNo() == pageNo && item->isVisible()) {
        QJsonArray entry = onScreen(item, item->GetRect());
        entry.prepend(int(pageNo));
        entry.append(int(item->GetAnnotation()->GetType()));
        annotationRects.append(entry);
      }
    for (const QGraphicsItem* child : page->GetLayerItem()->childItems())
      if (child->isVisible()) {
        QJsonArray entry = onScreen(child, child->boundingRect());
        entry.prepend(int(pageNo));
        fieldRects.append(entry);
      }
    // The painted text-area selection: [page, x, y, w, h, tokens].
    const QRectF painted = page->GetConversionSelectionBounds();
    if (!painted.isEmpty()) {
      QJsonArray entry = onScreen(page, painted);
      entry.prepend(int(pageNo));
      entry.append(page->GetConversionSelectionTokens());
      selectionRects.append(entry);
    }
  }
  state.insert("annotationRects", annotationRects);
  state.insert("fieldRects", fieldRects);
  state.insert("textSelection", selectionRects);
  // A drag still under way paints what it covers so far.
  state.insert("selectionPressed", m_selection && m_selection->IsDragging());
}

void DocumentTabView::SetCurrentPage(int pageNo) {
  const int count = m_pages->GetPageItemsCount();
  if (count <= 0)
    return;
  m_pages->GoToPage(quint32(std::max(1, std::min(pageNo, count))), true);
  emit StateChanged();
}

void DocumentTabView::GoToDestination(const ViewDestination& destination, bool applyZoom) {
  const int count = m_pages->GetPageItemsCount();
  if (destination.pageNo < 1 || int(destination.pageNo) > count)
    return;
  const quint32 pageNo = destination.pageNo;
  const std::shared_ptr<PdfPage> page = std::dynamic_pointer_cast<PdfPage>(m_document->GetPage(pageNo));
  if (!page || destination.fit == DestinationFit || destination.fit == DestinationFitB) {
    if (applyZoom && page)
      m_pages->SetZoomFitting(FitPage);
    SetCurrentPage(int(pageNo));
    return;
  }
  MUZ::RectAltUS crop;
  PdfPage::UserSpaceMatrix matrix;
  try {
    matrix = page->GetUserSpaceMatrix();
    ConversionDocument::NativeAccess access(m_document);
    crop = page->GetVisibleBox();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    SetCurrentPage(int(pageNo));
    return;
  }
  // A point of the page in user space as item pixels at zoom 1.
  auto shown = [&matrix](double x, double y) {
    const PointAUS p = matrix.Transform(KOB::Point<MUZ::UserSpace>(x, y));
    return BasicPageItem::PointsToPixels(QPointF(p.x, p.y));
  };
  auto given = [](double value, double otherwise) { return std::isnan(value) ? otherwise : value; };
  const double cropLeft = std::min(crop.x1, crop.x2), cropTop = std::max(crop.y1, crop.y2);
  switch (destination.fit) {
  case DestinationFitH:
  case DestinationFitBH:
    if (applyZoom)
      m_pages->SetZoomFitting(FitWidth);
    m_pages->ScrollItemPointTo(pageNo, shown(cropLeft, given(destination.top, cropTop)), QPointF(0, 0));
    break;
  case DestinationFitV:
  case DestinationFitBV:
    if (applyZoom)
      m_pages->SetZoomFitting(FitPage);
    m_pages->ScrollItemPointTo(pageNo, shown(given(destination.left, cropLeft), cropTop), QPointF(0, 0));
    break;
  case DestinationFitR: {
    const double left = given(destination.left, cropLeft), top = given(destination.top, cropTop);
    const double right = given(destination.right, left), bottom = given(destination.bottom, top);
    const QRectF rect = QRectF(shown(left, top), shown(right, bottom)).normalized();
    const bool sideways = m_pages->GetRotation() == 90 || m_pages->GetRotation() == 270;
    const double across = sideways ? rect.height() : rect.width();
    const double down = sideways ? rect.width() : rect.height();
    // A rectangle of (almost) nothing keeps the zoom: there is nothing to fit.
    // A rectangle of (almost) nothing keeps the zoom: there is nothing to
    // fit. A second pass when the first brought scroll bars that narrowed
    // the view.
    for (int pass = 0; pass < 2 && applyZoom && across > 1 && down > 1; ++pass) {
      const QSizeF room = m_pages->GetViewportSize();
      if (room.width() <= 0 || room.height() <= 0)
        break;
      const double fit = std::min(room.width() / across, room.height() / down);
      if (pass > 0 && fit >= m_pages->GetZoom().factor)
        break;
      m_pages->ZoomToScale(false, fit);
    }
    const QSizeF room = m_pages->GetViewportSize();
    m_pages->ScrollItemPointTo(pageNo, rect.center(), QPointF(room.width() / 2, room.height() / 2));
    break;
  }
  default: {
    if (applyZoom && destination.zoom > 0)
      m_pages->ZoomToScale(false, destination.zoom);
    // A null left keeps the page's left edge in view, a null top shows the
    // page from its top.
    m_pages->ScrollItemPointTo(pageNo, shown(given(destination.left, cropLeft), given(destination.top, cropTop)),
                               QPointF(0, 0));
    break;
  }
  }
  emit StateChanged();
}

void DocumentTabView::GoToFirstPage() { m_pages->GoToFirstPage(); }
void DocumentTabView::GoToLastPage() { m_pages->GoToLastPage(); }
void DocumentTabView::GoToPage(quint32 pageNo) { m_pages->GoToPage(pageNo, false); }
void DocumentTabView::GoToPreviousPage() { m_pages->GoToPreviousPage(); }
void DocumentTabView::GoToNextPage() { m_pages->GoToNextPage(); }
void DocumentTabView::OnRequestZoomIn() { m_pages->OnRequestZoomIn(); }
void DocumentTabView::OnRequestZoomOut() { m_pages->OnRequestZoomOut(); }
void DocumentTabView::OnZoomToScale(qreal factor) { m_pages->OnZoomToScale(factor); }
void DocumentTabView::OnActualSizeActionTriggered() { m_pages->OnActualSizeActionTriggered(); }
void DocumentTabView::OnFitPageActionTriggered() { m_pages->OnFitPageActionTriggered(); }
void DocumentTabView::OnFitPageWidthActionTriggered() { m_pages->OnFitPageWidthActionTriggered(); }

void DocumentTabView::RotateCW() {
  if (m_mode.locked)
    return;
  m_pages->RotateCW();
  emit StateChanged();
}

void DocumentTabView::RotateCCW() {
  if (m_mode.locked)
    return;
  m_pages->RotateCCW();
  emit StateChanged();
}

void DocumentTabView::SetViewMode(int viewMode) { m_pages->SetViewMode(viewMode); }

void DocumentTabView::OnActionViewViewModeSinglePageTriggered() { SetViewMode(MainPagesView::SinglePage); }

void DocumentTabView::OnActionViewViewModeSinglePageContinuousTriggered() {
  SetViewMode(MainPagesView::SinglePageContinuous);
}

void DocumentTabView::OnActionViewViewModeTwoPageTriggered() { SetViewMode(MainPagesView::TwoPage); }

void DocumentTabView::OnActionViewViewModeTwoPageContinuousTriggered() {
  SetViewMode(MainPagesView::TwoPageContinuous);
}

void DocumentTabView::OnRendererException(KOB::Errors errors) {
  // Only the first failure of a view is considered: a page that fails once
  // fails again at every scroll, and one box says it.
  if (!m_rendererErrorPending)
    return;
  m_rendererErrorPending = false;
  // An aborted job is no failure: it shows nothing, yet it is that first one.
  if (errors.IsLastErrorText(KOB::GetErrorName(KOB::aborted)))
    return;
  emit ErrorOccured(errors);
}

void DocumentTabView::ShowErrorMessageBox(KOB::Errors errors) { ErrorMessageDialog::Exec(errors, this); }

void DocumentTabView::SignalError(KOB::Errors errors) {
  emit ErrorOccured(errors);
  SetMode(Mode(1, 0));
}

bool DocumentTabView::IsPageShown(quint32 pageNo) const { return m_pages->GetVisiblePages().contains(pageNo); }

void DocumentTabView::SetBusy(bool busy) {
  InteractionMode mode = m_mode;
  mode.locked = busy;
  SetMode(mode);
}

void DocumentTabView::ClearSearchResult() {
  m_search->ClearHighlight();
  emit StateChanged();
}

QGraphicsView* DocumentTabView::GetGraphicsView() const { return m_pages->GetGraphicsView(); }

QJsonArray DocumentTabView::DescribeHit() const { return m_pages->DescribeHit(); }

void DocumentTabView::SetMode(const InteractionMode& mode) {
  if (mode == m_mode)
    return;
  // The outgoing tool hears of the change first. A snapshot drag cut short
  // needs nothing more: the next press starts afresh.
  if (m_mode.mode == 1 && m_mode.selectionKind == 1)
    m_snapshotHandler->OnInteractionModeChanged(mode);
  m_modeSet = true;
  // The base tool follows the modes that are one: the hand's (2) and the
  // selection's (1); the annotation tools (3) leave it as it was.
  if (mode.mode == 2)
    m_baseHand = true;
  else if (mode.mode == 1)
    m_baseHand = false;
  m_mode = mode;
  m_pages->SetInteractionMode(mode);
  WithoutPointerLookups([&] {
    for (int n = 1; n <= m_pages->GetPageItemsCount(); ++n)
      if (MainDocViewPageItem* item = GetMainPageItem(quint32(n)))
        item->SetInteractionMode(mode);
  });
  m_pages->GetGraphicsView()->viewport()->setCursor(mode.mode == 2                              ? Qt::OpenHandCursor
                                                    : mode.mode == 1 && mode.selectionKind == 1 ? Qt::CrossCursor
                                                                                                : Qt::ArrowCursor);
  emit InteractionModeChanged(mode);
  emit StateChanged();
}

void DocumentTabView::OnRequestSetInteractionMode(InteractionMode mode) { SetMode(mode); }

void DocumentTabView::OnScrollingEnabledSet(bool enabled) {
  // The plain selection has no hand to stop; elsewhere the hand is active
  // exactly while the pages may scroll.
  if (m_mode.mode == 1 || m_baseHand == enabled)
    return;
  m_baseHand = enabled;
  emit StateChanged();
}

void DocumentTabView::SetDefaultInteractionMode() { SetMode(Mode(m_baseHand ? 2 : 1, 0)); }

void DocumentTabView::OnHandToolSelected() {
  m_baseHand = true;
  SetMode(Mode(2, 0));
}

void DocumentTabView::OnInteractionToolSelected() {
  m_baseHand = false;
  SetMode(Mode(1, 0));
}

void DocumentTabView::StartSnapshot() {
  if (!m_mode.locked)
    SetMode(Mode(1, 1));
}

bool DocumentTabView::HandleKey(int key) {
  if (m_mode.locked)
    return false;
  if (key == Qt::Key_Delete) {
    // The first selected annotation goes, with its replies.
    const QVector<AnnotationViewItem*> selected = m_annotations->GetSelectedItems();
    if (m_mode.mode != 1 || selected.isEmpty())
      return false;
    m_annotations->OnPDFAnnotationDeleteRootRequested(selected.first());
    emit StateChanged();
    return true;
  }
  if (key != Qt::Key_Escape)
    return false;
  // A placing tool and the snapshot tool give way to the base tool: the hand
  // when it was in use before them (the snapshot is a selection tool, so it
  // always ends in the selection). Otherwise Escape only drops the search
  // hit and travels on, so the window sees it too.
  if ((m_mode.mode == 3 && m_mode.tool >= 2 && m_mode.tool <= 11) || (m_mode.mode == 1 && m_mode.selectionKind == 1)) {
    SetDefaultInteractionMode();
    return true;
  }
  ClearSearchResult();
  return false;
}

void DocumentTabView::OnHandToolPressed(QPointF scenePoint) {
  m_lastPoint = m_pages->GetGraphicsView()->mapFromScene(scenePoint);
  m_pages->GetGraphicsView()->viewport()->setCursor(Qt::ClosedHandCursor);
  SetPageItemsCursor(Qt::ClosedHandCursor);
  // Last: the press is held by now (see ClearAnnotationSelectionOffItems).
  m_annotationClearPending = false;
  m_annotations->ClearSelection(false);
}

void DocumentTabView::OnHandToolReleased(QPointF scenePoint) {
  Q_UNUSED(scenePoint);
  m_pages->GetGraphicsView()->viewport()->setCursor(Qt::OpenHandCursor);
  SetPageItemsCursor(Qt::OpenHandCursor);
}

void DocumentTabView::SetPageItemsCursor(Qt::CursorShape shape) {
  WithoutPointerLookups([&] {
    for (int n = 1; n <= m_pages->GetPageItemsCount(); ++n)
      if (MainDocViewPageItem* item = GetMainPageItem(quint32(n)))
        item->SetCursorShape(shape);
  });
}

// While the pointer is over the view, the toolkit asks the X server where it
// is for every item cursor set, to update the viewport's cursor: one round
// trip per page, most of a second on a 5,000-page file and on every press of
// the hand. Every caller sets the viewport's cursor itself afterwards.
void DocumentTabView::WithoutPointerLookups(const std::function<void()>& change) {
  QWidget* view = m_pages->GetGraphicsView();
  const bool under = view->testAttribute(Qt::WA_UnderMouse);
  view->setAttribute(Qt::WA_UnderMouse, false);
  change();
  view->setAttribute(Qt::WA_UnderMouse, under);
}

void DocumentTabView::OnTakeSnapshotPressed(QPoint viewportPoint) { m_pressPoint = viewportPoint; }

void DocumentTabView::OnMouseMoved(QPoint delta) {
  // A move past an end stops at that end rather than not moving at all.
  BasicScrollArea* area = m_pages->GetScrollArea();
  BasicScrollBar* vertical = area->GetScrollBar(Qt::Vertical);
  const qint64 down =
      qBound(qint64(vertical->minimum()), qint64(vertical->value()) + delta.y(), qint64(vertical->maximum())) -
      vertical->value();
  if (down != 0)
    m_pages->MoveVerticalFromCurrentPosition(int(down));
  if (delta.x() != 0) {
    BasicScrollBar* bar = area->GetScrollBar(Qt::Horizontal);
    bar->setValue(int(qBound(qint64(bar->minimum()), qint64(bar->value()) + delta.x(), qint64(bar->maximum()))));
  }
}

bool DocumentTabView::HandleMouse(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const bool hand = m_mode.mode == 2 && m_baseHand && !m_mode.locked;
  const bool snapshot = m_mode.mode == 1 && m_mode.selectionKind == 1 && !m_mode.locked;
  if (!hand && !snapshot)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    if (mouse->button() != Qt::LeftButton)
      return false;
    m_dragging = true;
    m_pressPoint = mouse->pos();
    if (hand)
      OnHandToolPressed(m_pages->GetGraphicsView()->mapToScene(mouse->pos()));
    if (snapshot) {
      OnTakeSnapshotPressed(mouse->pos());
      m_snapshotHandler->OnMousePress(mouse);
      FlushAnnotationSelectionClear();
    }
    return true;
  case QEvent::MouseMove:
    if (!m_dragging)
      return false;
    if (hand) {
      // The pages follow the hand: they move by the way it went back.
      const QPoint delta = m_lastPoint - mouse->pos();
      m_lastPoint = mouse->pos();
      OnMouseMoved(delta);
    } else {
      m_snapshotHandler->OnMouseMove(mouse);
    }
    return true;
  case QEvent::MouseButtonRelease:
    if (!m_dragging || mouse->button() != Qt::LeftButton)
      return false;
    m_dragging = false;
    if (hand)
      OnHandToolReleased(m_pages->GetGraphicsView()->mapToScene(mouse->pos()));
    emit StateChanged();
    // Its boxes are modal: the view's state is reported before them.
    if (snapshot)
      m_snapshotHandler->OnMouseRelease(mouse);
    return true;
  default: return false;
  }
}

bool DocumentTabView::HandleSelectionMouse(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  const bool selecting = m_mode.mode == 1 && m_mode.selectionKind == 0 && !m_mode.locked;
  if (!selecting && !m_selection->IsDragging())
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  GraphicsView* graphics = m_pages->GetGraphicsView();
  // The event came up from the viewport: its position again in the viewport's pixels.
  QMouseEvent local(type, graphics->viewport()->mapFrom(graphics, mouse->pos()), mouse->windowPos(), mouse->screenPos(),
                    mouse->button(), mouse->buttons(), mouse->modifiers());
  if (type == QEvent::MouseButtonPress) {
    if (!selecting)
      return false;
    // The drag's anchor.
    if (local.button() == Qt::LeftButton)
      m_pressPoint = local.pos();
    m_textSelectionHandler->OnMousePress(&local);
    FlushAnnotationSelectionClear();
  } else if (type == QEvent::MouseMove) {
    if (!m_selection->IsDragging())
      return false;
    m_selectionPoint = local.pos();
    m_textSelectionHandler->OnMouseMove(&local);
    UpdateAutoScroll(local.pos());
  } else {
    if (!m_selection->IsDragging())
      return false;
    StopAutoScroll();
    m_textSelectionHandler->OnMouseRelease(&local);
    emit StateChanged();
  }
  return true;
}

bool DocumentTabView::IsAutoScrolling() const { return m_autoScrollTimer->isActive(); }

void DocumentTabView::UpdateAutoScroll(const QPoint& viewportPoint) {
  const int h = m_pages->GetGraphicsView()->viewport()->height();
  // An annotation being pressed or dragged keeps the pages where they are.
  if (m_pages->IsDiscreteViewMode() || m_annotations->IsAnnotationActive() ||
      (viewportPoint.y() >= 0 && viewportPoint.y() <= h)) {
    m_autoScrollTimer->stop();
    return;
  }
  if (m_autoScrollTimer->isActive())
    return;
  m_autoScrollDirection = viewportPoint.y() > h ? 0 : 1;
  ScrollPagesAutomatic();
  m_autoScrollTimer->start();
}

void DocumentTabView::StopAutoScroll() {
  m_autoScrollTimer->stop();
  m_autoScrollDirection = 2;
}

void DocumentTabView::ScrollPagesAutomatic() {
  if (m_autoScrollDirection != 0 && m_autoScrollDirection != 1)
    return;
  m_pages->GetScrollArea()
      ->GetScrollBar(Qt::Vertical)
      ->triggerAction(m_autoScrollDirection == 0 ? QAbstractSlider::SliderSingleStepAdd
                                                 : QAbstractSlider::SliderSingleStepSub);
  // The area grows with the pages that came into view.
  if (m_selection->IsDragging()) {
    QMouseEvent move(QEvent::MouseMove, m_selectionPoint, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    m_textSelectionHandler->OnMouseMove(&move);
  }
}

bool DocumentTabView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_pages->GetGraphicsView()->viewport()) {
    // With the hand too: a press beside every annotation ends the selection.
    if (event->type() == QEvent::MouseButtonPress && (m_mode.mode == 1 || m_mode.mode == 2) && !m_mode.locked)
      ClearAnnotationSelectionOffItems(static_cast<QMouseEvent*>(event)->pos());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      // A hand press is offered to the page's items first (a link followed,
      // a note dragged); one that none takes comes back up to the view below.
      if (!(event->type() == QEvent::MouseButtonPress && m_mode.mode == 2) && HandleMouse(event))
        return true;
      break;
    default: break;
    }
  } else if (watched == m_pages->GetGraphicsView() && event->type() == QEvent::MouseButtonPress && m_mode.mode == 2) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    GraphicsView* graphics = m_pages->GetGraphicsView();
    QMouseEvent local(mouse->type(), graphics->viewport()->mapFrom(graphics, mouse->pos()), mouse->windowPos(),
                      mouse->screenPos(), mouse->button(), mouse->buttons(), mouse->modifiers());
    if (HandleMouse(&local)) {
      event->accept();
      return true;
    }
  } else if (watched == m_pages->GetGraphicsView() && HandleSelectionMouse(event)) {
    return true;
  } else if ((watched == m_pages->GetGraphicsView() || watched == m_pages->GetScrollArea()) &&
             event->type() == QEvent::KeyPress) {
    // The keys the view answers come to HandleKey through the application's
    // key filter; while busy no item deletes anything either.
    if (m_mode.locked && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
      return true;
  }
  return MainDocView::eventFilter(watched, event);
}

void DocumentTabView::RenderPage(quint32 pageNo) {
  MainDocViewPageItem* item = GetMainPageItem(pageNo);
  // An item with an image is kept current by the asynchronous rendering.
  if (!item || item->HasImage())
    return;
  PageRenderSource* source = m_pages ? m_pages->GetSource() : nullptr;
  const QSize size = item->GetDevicePixelSize();
  if (!source || size.isEmpty())
    return;
  QImage image(size, QImage::Format_RGB888);
  // Rendered now, under the document's lock, which the page takes and gives
  // back on every path; a failure leaves the item without an image.
  try {
    source->RenderPageNow(pageNo, image);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    return;
  } catch (...) {
    VYK_LOG << "Some unknown error is caught";
    return;
  }
  item->SetImage(image);
}

void DocumentTabView::RenderFormFields(quint32 pageNo, ImageVector& images) const {
  if (!m_document || pageNo < 1 || pageNo > m_document->GetPageCount())
    return;
  MainDocViewPageItem* item = GetMainPageItem(pageNo);
  LayerItem* layer = item ? item->GetLayerItem() : nullptr;
  const qreal ratio = devicePixelRatioF();
  images.clear();
  for (const AcroFormPtr& field : MainViewFormFieldsController::GetPageFields(m_document, pageNo)) {
    QVector<QImage> looks(3);
    if (field && layer && MainViewFormFieldsController::IsVisible(field)) {
      // The size the field's item asks for when it paints: its page-space
      // rectangle as the scene shows it, in device pixels.
      const QRectF onScreen = layer->sceneTransform().mapRect(field->GetBoundingRect());
      const QSize size(static_cast<int>(std::floor(onScreen.width() * ratio + 0.5)),
                       static_cast<int>(std::floor(onScreen.height() * ratio + 0.5)));
      try {
        field->RenderImages(size, looks);
      } catch (const KOB::Errors& errors) {
        VYK_LOG << ErrorsToQString(errors);
        looks = QVector<QImage>(3);
      } catch (...) {
        VYK_LOG << "Some unknown error is caught";
        looks = QVector<QImage>(3);
      }
    }
    images.append(looks);
  }
}

bool DocumentTabView::ExecuteCommand(UndoCommand* command) {
  // Only a PDF document is edited; the stack runs the command's first redo.
  if (m_document && m_undo)
    return m_undo->Push(command);
  VYK_LOG << "Error, cannot perform editing actions on non pdf document";
  delete command;
  return false;
}

bool DocumentTabView::Save() {
  PdfDocument* document = GetPdfDocument();
  if (!document) {
    ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__), this);
    return false;
  }
  // The file itself cannot be written: the user chooses where to.
  if (document->IsWorkingCopy())
    return SaveAs();
  KOB::Errors errors;
  if (!document->Save(&errors)) {
    // The file became read-only since it was opened: another name is asked.
    if (errors.IsLastErrorText(MUZ::GetErrorName(MUZ::ERR_FILE_READ_ONLY)))
      return SaveAs();
    ErrorMessageDialog::Exec(errors, this);
    return false;
  }
  GetUndoStack()->SetClean();
  // Save and Save As follow the modified state.
  ActionManager::Instance()->OnUndoStackCleanChanged();
  return true;
}

bool DocumentTabView::SaveAs() {
  PdfDocument* document = GetPdfDocument();
  if (!document) {
    ErrorMessageDialog::Exec(KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__), this);
    return false;
  }
  QString proposed = document->GetFilePath();
  // The first answer stands. A message box's buttons answer to their letters
  // too, and keys typed ahead on a busy machine reach it together: the second
  // of them would otherwise turn an earlier No into Yes.
  auto replaceAgreed = [this](const QString& path) {
    QMessageBox box(QMessageBox::Question, tr("Tovi PDF Reader"),
                    tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    QAbstractButton* first = nullptr;
    connect(&box, &QMessageBox::buttonClicked, &box, [&first](QAbstractButton* button) {
      if (!first)
        first = button;
    });
    const int answer = box.exec();
    return first ? first == box.button(QMessageBox::Yes) : answer == QMessageBox::Yes;
  };
  // Asked again until a save succeeds or the user cancels. An existing file
  // is replaced only once the new one is complete: never removed first. The
  // view asks about replacing, not the dialog: the dialog never sees the
  // name once ".pdf" is added, and its own question lets a later key win.
  for (;;) {
    QString path = QDir::toNativeSeparators(
        FileDialogHelper::GetSaveFileName(this, proposed, tr("PDF Files (*.pdf)"), nullptr, QString(), true));
    if (path.isEmpty())
      return false;
    if (QFileInfo(path).suffix().isEmpty())
      path += ".pdf";
    proposed = path;
    if (QFileInfo::exists(path) && !replaceAgreed(path))
      continue;
    KOB::Errors errors;
    if (document->SaveTo(path, &errors))
      break;
    VYK_LOG << ErrorsToQString(errors);
    ErrorMessageDialog::Exec(
        tr("Failed to create specified file: \n\n") + path + tr("\n\nTry another file name or path"), this);
  }
  GetUndoStack()->SetClean();
  // Save and Save As follow the modified state.
  ActionManager::Instance()->OnUndoStackCleanChanged();
  RecentFiles::Instance()->Add(document->GetFilePath());
  EmitFilePathChanged(document->GetFilePath());
  return true;
}

void DocumentTabView::OnEmptySignatureClicked(SignatureAcroFormPtr field) {
  if (m_forms && field)
    m_forms->OnSignatureClicked(field);
}

} // namespace Vyk
} // namespace Brevanteclor
