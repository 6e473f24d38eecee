/*
 * Shows one page of a document view and stacks its annotations, selection, form fields and
 * snapshot on layers that are made on first need. The interaction mode set from outside decides
 * which layers show and what a mouse press means. A finished render arrives in OnPageRendered,
 * which fits the layers to the new size before it signals that the page can be filled or its
 * fields drawn again. The committed and the interactive selection are kept apart and painted as
 * one path. Requests from field items are sent on as signals of the page.
 */
#include "app/Views/MainDocViewPageItem.h"

#include "app/Wrappers/ConversionPage.h"
#include "app/Common/DebugMessages.h"
#include "app/Views/MainPagesView.h"

#include "app/AcroForms/AcroFormsMainViewRenderJobInfo.h"
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/SignatureFormFieldMainViewItem.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Views/BasicDocView.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainDocView.h"
#include "app/Views/PageRenderSource.h"
#include "app/Wrappers/ConversionDocument.h"
#include "app/Wrappers/CustomGraphicsPathItem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

namespace {
// kPlacingMode is compared with InteractionMode::mode, kDeletingTool with its tool number, which
// counts only in that mode.
const int kPlacingMode = 3;
const int kDeletingTool = 11;
} // namespace

MainDocViewPageItem::MainDocViewPageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view,
                                         QGraphicsItem* parent)
    : BasicPageItem(source, pageNo, view, parent) {
  // Starts in the ordinary selection mode, so a press before the first SetInteractionMode places
  // nothing.
  m_mode.mode = 1;
  // The field looks depend on the page image's size and the zoom.
  SetFormFieldsRenderRecord(new AcroFormsMainViewRenderJobInfo);
  setFlag(QGraphicsItem::ItemIsFocusable, true);
  setAcceptHoverEvents(true);
  // What the page's field items ask of the view itself.
  if (view) {
    // InsertParticularFormFieldOnPage ties a field item's requests to the page's signals, and
    // these connections carry them on to the view. A page made without a view keeps them to
    // itself.
    connect(this, &MainDocViewPageItem::RequestForFocus, view, &BasicDocView::FocusRequested);
    connect(this, &MainDocViewPageItem::SetScrollingEnabledRequest, view, &BasicDocView::SetScrollingEnabled);
    connect(this, &MainDocViewPageItem::SetWheelEnabledRequest, view, &BasicDocView::SetWheelEnabled);
  }
}

// The value changes of the field items are repeated as signals of the page with the page number
// added, so the receiver learns the page without knowing the item.
void MainDocViewPageItem::OnTextBoxFormFieldTextChangeRequested(TextAcroFormPtr field, QString text) {
  emit TextBoxFormFieldTextChangeRequested(GetPageNo(), std::move(field), std::move(text));
}

void MainDocViewPageItem::OnListBoxFormFieldSelectionChangeRequested(ListBoxAcroFormPtr field, QVector<int> selection) {
  emit ListBoxFormFieldSelectionChangeRequested(GetPageNo(), std::move(field), std::move(selection));
}

void MainDocViewPageItem::OnComboBoxFormFieldSelectionChangeRequested(ComboBoxAcroFormPtr field,
                                                                      ComboBoxSelection selection) {
  emit ComboBoxFormFieldSelectionChangeRequested(GetPageNo(), std::move(field), std::move(selection));
}

void MainDocViewPageItem::OnCheckBoxFormFieldStateChangeRequested(CheckBoxAcroFormPtr field) {
  emit CheckBoxFormFieldStateChangeRequested(GetPageNo(), std::move(field));
}

void MainDocViewPageItem::OnRadioButtonFormFieldStateChangeRequested(RadioButtonAcroFormPtr field) {
  VYK_DEBUG << "OnRadioButtonFormFieldStateChangeRequested";
  emit RadioButtonFormFieldStateChangeRequested(GetPageNo(), std::move(field));
}

// Unlike the value changes above, this signal carries no page number.
void MainDocViewPageItem::OnPushButtonClicked(PushButtonAcroFormPtr button) {
  emit PushButtonClickRequested(std::move(button));
}

// Passes on the click only for a field that is known to be unsigned; a null, signed or unreadable
// one ends here without a message to the user.
void MainDocViewPageItem::OnSignatureClicked(SignatureAcroFormPtr field) {
  if (!field)
    return;
  try {
    if (field->IsSigned())
      return;
  } catch (const KOB::Errors& errors) {
    // A signature that cannot be read is not offered for signing again.
    VYK_LOG << "Signature state not read:" << ErrorsToQString(errors);
    return;
  }
  emit OnEmptySignatureClicked(std::move(field));
}

// Makes an item for signature fields only. The result is null for a null field and for the other
// types, so the caller has to check it.
AcroFormFieldItem* MainDocViewPageItem::InsertParticularFormFieldOnPage(AcroFormPtr field) {
  if (!field)
    return nullptr;
  // This test has to come before the static_pointer_cast below, which does not check the type
  // itself.
  if (field->GetType() != AcroFormField::Signature) {
    VYK_LOG << "Unsupported form field type" << QString::number(field->GetType());
    return nullptr;
  }
  // The item draws its looks when first shown; it goes with the page.
  QVector<QImage> none;
  auto* item = new SignatureFormFieldMainViewItem(none, std::static_pointer_cast<SignatureAcroForm>(field), this, this);
  AddChildItem(item);
  connect(item, &AcroFormFieldItem::RequestForFocus, this, &MainDocViewPageItem::RequestForFocus);
  connect(item, &AcroFormFieldItem::SetScrollingEnabledRequest, this, &MainDocViewPageItem::SetScrollingEnabledRequest);
  connect(item, &AcroFormFieldItem::SetWheelEnabledRequest, this, &MainDocViewPageItem::SetWheelEnabledRequest);
  return item;
}

MainDocViewPageItem::~MainDocViewPageItem() {
  // The view's placement rectangle does not go with the page.
  if (auto* pages = qobject_cast<MainPagesView*>(m_view))
    pages->TakePlacementRectFrom(this);
}

// Null when the page sits in a view of another kind; callers then do without a placement
// rectangle.
MainPagesView* MainDocViewPageItem::GetPagesView() const { return qobject_cast<MainPagesView*>(m_view); }

// A long document has thousands of pages, few of them ever shown: a page's
// layers are made when something is first put on them or shown with them.
void MainDocViewPageItem::MakeLayers() const {
  // The four layers are made together, so the first pointer speaks for all of them. The early
  // return lets callers run this before each use of a layer.
  if (m_annotationsLayer)
    return;
  // Layers are also made from const getters, but as children they need a non-const parent.
  auto* self = const_cast<MainDocViewPageItem*>(this);
  // Each new layer is a child added to this page and so runs itemChange. While m_annotationsLayer
  // is still null, only this flag keeps that call from entering MakeLayers again.
  m_makingLayers = true;
  m_annotationsLayer = new LayerItem(self);
  m_selectionLayer = new LayerItem(self);
  m_formLayer = new LayerItem(self);
  m_snapshotLayer = new LayerItem(self);
  // A translucent blue over the page, for the selection and the snapshot alike.
  const QColor selectionColour(0, 100, 162, 102);
  m_selectionPath = new CustomGraphicsPathItem(selectionColour, QPainter::CompositionMode_SourceOver, m_selectionLayer);
  // SetConversionSelectionVisible may have run before there was a path; the remembered choice is
  // applied here.
  m_selectionPath->SetFillEnabled(m_selectionPainted);
  m_snapshotPath = new CustomGraphicsPathItem(selectionColour, QPainter::CompositionMode_SourceOver, m_snapshotLayer);
  m_snapshotPath->hide();
  // The selection lies lowest. Among layers of equal height the order of creation decides, so form
  // fields are drawn over the annotations layer and the snapshot over both.
  m_annotationsLayer->setZValue(1);
  m_selectionLayer->setZValue(0);
  m_formLayer->setZValue(1);
  m_snapshotLayer->setZValue(1);
  // The layers only group; presses go to their children or to the page.
  for (LayerItem* layer : {m_annotationsLayer, m_selectionLayer, m_formLayer, m_snapshotLayer})
    layer->setAcceptedMouseButtons(Qt::NoButton);
  m_makingLayers = false;
  // Catches up on a mode or page size set earlier: both methods return at once while there are no
  // layers.
  self->ApplyLayerMode();
  self->UpdateLayerGeometry();
}

// rect is in the page's pixels, since the snapshot layer is not scaled. An empty one clears and
// hides the mark, and on a page without layers it does not cause them to be made.
void MainDocViewPageItem::SetSnapshotSelection(const QRectF& rect) {
  if (rect.isEmpty() && !m_snapshotPath)
    return;
  MakeLayers();
  QPainterPath path;
  if (!rect.isEmpty())
    path.addRect(rect);
  SetCustomGraphicsPath(m_snapshotPath, path);
  m_snapshotPath->setVisible(!rect.isEmpty());
}

QRectF MainDocViewPageItem::GetSnapshotSelection() const {
  return m_snapshotPath ? m_snapshotPath->boundingRect() : QRectF();
}

QVariant MainDocViewPageItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // The layers keep their place below whatever the page is given later
  // (annotations share the form layer's height and are drawn over it).
  if (change == ItemChildAddedChange && !m_annotationsLayer && !m_makingLayers) {
    auto* child = value.value<QGraphicsItem*>();
    MakeLayers();
    // The child is already in the page's list when this runs, so new layers of the same height
    // would be drawn over it. Each stackBefore puts a layer directly below the child, and going in
    // this order leaves the layers in their order of creation.
    if (child)
      for (QGraphicsItem* own :
           std::initializer_list<QGraphicsItem*>{m_annotationsLayer, m_selectionLayer, m_formLayer, m_snapshotLayer})
        own->stackBefore(child);
  }
  return BasicPageItem::itemChange(change, value);
}

void MainDocViewPageItem::ApplyLayerMode() {
  // A negative value stands for no selection mode chosen so far; the layers then stay as they were
  // made.
  if (!m_annotationsLayer || m_snapshotLayerShown < 0)
    return;
  // Selection and snapshot exclude each other, while the form layer stays usable under both.
  const bool snapshot = m_snapshotLayerShown == 1;
  m_selectionLayer->setVisible(!snapshot);
  m_selectionLayer->setEnabled(!snapshot);
  m_snapshotLayer->setVisible(snapshot);
  m_snapshotLayer->setEnabled(snapshot);
  m_formLayer->setVisible(true);
  m_formLayer->setEnabled(true);
}

void MainDocViewPageItem::UpdateLayerGeometry() {
  if (!m_annotationsLayer)
    return;
  const QRectF pixels = boundingRect();
  for (LayerItem* layer : {m_annotationsLayer, m_selectionLayer, m_snapshotLayer})
    layer->SetBoundingRect(pixels);
  // Field widgets are placed in page points: the layer turns them into the
  // page's pixels.
  const qreal k = GetPixelsPerPoint();
  // With k = 2, a page of 1200 by 1600 pixels gives the form layer a rectangle of 600 by 800
  // points, which its scale spreads over the whole page again. k is a divisor here and has to be
  // above zero.
  m_formLayer->setScale(k);
  m_formLayer->SetBoundingRect(QRectF(0, 0, pixels.width() / k, pixels.height() / k));
}

// Children of this layer are placed in page points, whereas the layers from GetLayer use the
// page's pixels.
LayerItem* MainDocViewPageItem::GetLayerItem() const {
  MakeLayers();
  return m_formLayer;
}

LayerItem* MainDocViewPageItem::GetLayer(int code) const {
  MakeLayers();
  switch (code) {
  case AnnotationsLayer: return m_annotationsLayer;
  case SelectionLayer: return m_selectionLayer;
  case SnapshotLayer: return m_snapshotLayer;
  // The form layer is not handed out by code; it comes from GetLayerItem.
  default: return nullptr;
  }
}

QRectF MainDocViewPageItem::GetPlacementRect() const {
  MainPagesView* pages = GetPagesView();
  return pages ? pages->GetPlacementRect(this) : QRectF();
}

// These tools place something with a single click, while tools 3 and 5 to 8 need a dragged
// rectangle. Tool 11, the delete tool, is in neither set, so IsPlacing is false for it and the
// mouse handlers test for it separately.
bool MainDocViewPageItem::IsClickPlacingTool(int tool) { return tool == 2 || tool == 4 || tool == 9 || tool == 10; }

bool MainDocViewPageItem::IsDragPlacingTool(int tool) { return tool == 3 || (tool >= 5 && tool <= 8); }

bool MainDocViewPageItem::IsPlacing() const {
  return m_mode.mode == kPlacingMode && !m_mode.locked &&
         (IsClickPlacingTool(m_mode.tool) || IsDragPlacingTool(m_mode.tool));
}

void MainDocViewPageItem::SetInteractionMode(const InteractionMode& mode) {
  // The page shows the tool's pointer itself: the graphics view puts the
  // cursor of the item under the pointer over the viewport's own.
  if (mode.mode == 1) {
    const bool snapshot = mode.selectionKind == 1;
    // Other modes leave this value alone: after a change from the snapshot to an annotation tool,
    // the snapshot layer stays the one shown.
    m_snapshotLayerShown = snapshot ? 1 : 0;
    ApplyLayerMode();
    if (snapshot)
      ClearSearchHitRect();
    SetCursorShape(snapshot ? Qt::CrossCursor : Qt::ArrowCursor);
  } else if (mode.mode == 2) {
    SetCursorShape(Qt::OpenHandCursor);
    ClearSelection();
  }
  // Leaving the annotation tools in the middle of a drag hides the rectangle and forgets the
  // press, so the release that follows asks for no annotation. A change of tool within the mode
  // keeps the press.
  if (mode.mode != kPlacingMode) {
    if (m_pressed)
      if (MainPagesView* pages = GetPagesView())
        pages->ShowPlacementRect(nullptr);
    m_pressed = false;
  }
  // Assigned last, so whatever the calls above set off still sees the former mode.
  m_mode = mode;
}

void MainDocViewPageItem::SetCursorShape(Qt::CursorShape shape) {
  if (cursor().shape() != shape)
    setCursor(shape);
}

// The areas are in page points, like the token boxes they are compared with. They are stored so
// that the selection can be worked out again without the caller.
void MainDocViewPageItem::SetCommittedConversionSelection(bool wholePage, const QVector<QRectF>& areas) {
  m_committedWholePage = wholePage;
  m_committedAreas = areas;
  OnPageConversionSelectionChanged();
}

// Rebuilds the committed path from the stored areas and the current token boxes. As the path is in
// pixels, it has to be rebuilt when the boxes or the page's scale change.
void MainDocViewPageItem::OnPageConversionSelectionChanged() {
  const bool wholePage = m_committedWholePage;
  const QVector<QRectF>& areas = m_committedAreas;
  m_committed = QPainterPath();
  m_committedTokens = 0;
  for (const TokenBox& token : m_tokens) {
    bool selected = wholePage;
    // Touching edges do not count, as the copy reads them.
    for (int i = 0; !selected && i < areas.size(); ++i) {
      const QRectF& a = areas[i];
      const QRectF& b = token.box;
      // An area from x 10 to 20 misses a token from 20 to 30, because 20 < 20 is false, but takes
      // one that starts at 19 if they also overlap in height. An area of zero width inside a token
      // still counts, which QRectF::intersects would deny.
      selected = a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
    }
    if (selected) {
      // The box decides whether a token is hit; the highlight is what gets painted.
      m_committed.addRect(PointsToPixelsRect(token.highlight));
      ++m_committedTokens;
    }
  }
  ShowConversionSelection();
  // Sent on each run, even if the same tokens are selected as before.
  emit ConversionSelectionChanged();
}

// Clears the document's selection on this page. The paths kept here are not touched directly; they
// change through their own setters.
void MainDocViewPageItem::ClearSelection() {
  // The page's view is the document view holding the pages view.
  for (QWidget* widget = m_view; widget; widget = widget->parentWidget())
    if (auto* view = qobject_cast<MainDocView*>(widget)) {
      ConversionDocument* document = view->GetDocument();
      if (document && document->GetConversionSelection())
        document->DeselectAllFromPage(GetPageNo());
      return;
    }
}

// Null when no document view is found among the parent widgets or when that view has no document.
std::shared_ptr<ConversionPage> MainDocViewPageItem::GetPage() const {
  for (QWidget* widget = m_view; widget; widget = widget->parentWidget())
    if (auto* view = qobject_cast<MainDocView*>(widget)) {
      ConversionDocument* document = view->GetDocument();
      return document ? document->GetPage(GetPageNo()) : nullptr;
    }
  return nullptr;
}

// Draws the whole page anew before returning; area, in the page's pixels, only limits the update
// requested at the end. If rendering throws, the present picture stays, because SetImage is
// reached only on success.
void MainDocViewPageItem::RepaintAreaOnPage(const QRectF& area) {
  PageRenderSource* source = m_view ? m_view->GetSource() : nullptr;
  const QSize size = GetDevicePixelSize();
  if (!source || size.isEmpty())
    return;
  QImage image(size, QImage::Format_RGB888);
  // QImage leaves new pixels uninitialised, so parts the renderer does not paint need this
  // background.
  image.fill(Qt::white);
  try {
    source->RenderPageNow(GetPageNo(), image);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    ErrorMessageDialog::Exec(errors, nullptr);
    return;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    return;
  }
  SetImage(image);
  // An area without width or height stands for the whole page.
  if (area.width() > 0 && area.height() > 0)
    update(area);
  else
    update();
}

// A null image is passed over and the present picture kept; ReleaseImage is the call that gives a
// picture up. The signal follows the base call, so receivers find the new picture in place.
void MainDocViewPageItem::SetImage(const QImage& image) {
  if (image.isNull())
    return;
  BasicPageItem::SetImage(image);
  emit RenderAndCacheImages();
}

void MainDocViewPageItem::SetInteractiveConversionSelection(const QRectF& rect) {
  // Token boxes are asked for only when a selection is first drawn over the page. If the receiver
  // does not deliver them during the signal, this call selects nothing and a later one has to find
  // the tokens.
  if (!HasTokenBoxes())
    emit TokenBoxesWanted(GetPageNo());
  m_interactive = QPainterPath();
  m_interactiveTokens = 0;
  // A drag up or to the left gives negative sizes, which normalized() turns round. A rectangle
  // without width or height selects no token.
  const QRectF r = rect.normalized();
  if (r.width() > 0 && r.height() > 0)
    for (const TokenBox& token : m_tokens)
      if (PointsToPixelsRect(token.box).intersects(r)) {
        // Here the test is made in pixels, as rect comes in pixels, while the committed areas are
        // tested in points.
        m_interactive.addRect(PointsToPixelsRect(token.highlight));
        ++m_interactiveTokens;
      }
  ShowConversionSelection();
}

// Only the running selection goes; committed tokens stay painted.
void MainDocViewPageItem::ClearInteractiveConversionSelection() {
  m_interactive = QPainterPath();
  m_interactiveTokens = 0;
  ShowConversionSelection();
}

// Switches the fill alone. The path and the token counts stay, so showing the selection again
// needs no new search.
void MainDocViewPageItem::SetConversionSelectionVisible(bool visible) {
  m_selectionPainted = visible;
  if (m_selectionPath)
    m_selectionPath->SetFillEnabled(visible);
}

void MainDocViewPageItem::ShowConversionSelection() {
  // Nothing to show on a page never given a layer: it stays without one.
  if (!m_annotationsLayer && m_committed.isEmpty() && m_interactive.isEmpty())
    return;
  MakeLayers();
  // Tokens lie on their page; the layer clips what might stick out.
  QPainterPath shown = m_committed;
  shown.addPath(m_interactive);
  SetCustomGraphicsPath(m_selectionPath, shown);
}

// Gives bounds in pixels only for a selection that can be seen: with its path made, its fill on
// and its layer visible. In snapshot mode the selection layer is hidden, so the result is empty
// even if tokens are selected.
QRectF MainDocViewPageItem::GetConversionSelectionBounds() const {
  return m_selectionPath && m_selectionPath->IsFillEnabled() && m_selectionLayer->isVisible()
             ? m_selectionPath->path().boundingRect()
             : QRectF();
}

void MainDocViewPageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  BasicPageItem::paint(painter, option, widget);
  // Paints without a finished picture do not count, and once the flag is set later repaints send
  // no signal.
  if (m_paintedWithImage || !HasImage() || GetRenderState() != Rendered)
    return;
  m_paintedWithImage = true;
  // The state that tells the page drawn is asked for here, ahead of what the
  // signal's queued receivers do.
  TestProbe::StateChanged();
  emit FirstPainted(GetPageNo());
}

void MainDocViewPageItem::OnPageRendered(std::shared_ptr<ConversionPage> page, RenderingJobPtr job) {
  BasicPageItem::OnPageRendered(page, job);
  // The base class has handled the job by now. A job for another page, or one that left no
  // finished picture, ends here, so receivers hear only of a page that is drawn.
  if (!job || job->GetPageNo() != GetPageNo() || !HasImage() || GetRenderState() != Rendered)
    return;
  // Comes before the signals, so that field items added or redrawn by their receivers meet the new
  // scale.
  UpdateLayerGeometry();
  const bool fields = job && job->GetRenderFormFields();
  // Kept only while the signals below run, and only if the field images were really drawn. A
  // receiver that wants the job has to be connected directly, as a queued one would find it reset.
  m_formFieldsJob = fields && job->AreFormFieldImagesDrawn() ? job : RenderingJobPtr();
  // FirstRendered is sent after each render until m_populated is set; only then do renders with
  // form fields ask for the fields alone.
  if (!m_populated)
    emit FirstRendered(GetPageNo());
  else if (fields)
    emit FormFieldsRenderDue(GetPageNo());
  // The looks went to the items; the job's images are not kept.
  m_formFieldsJob.reset();
  // Takes the mode from the job, since m_mode may have changed while the job was running.
  if (fields)
    StampFormFieldsRenderRecord(job->GetInteractionMode());
  emit RenderAndCacheImages();
}

// Undoes what RenderAndCacheImages asked for after a picture arrived; it is sent once the base
// class has let the picture go.
void MainDocViewPageItem::ReleaseImage() {
  BasicPageItem::ReleaseImage();
  emit ClearCachedImages();
}

void MainDocViewPageItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // The fixed corner of the rectangle that the move and the release work out.
  m_pressPos = event->pos();
  // Under the delete tool a press beside every annotation is the page's, so
  // that its release can say how the tool is used.
  if (m_mode.mode == kPlacingMode && !m_mode.locked && m_mode.tool == kDeletingTool &&
      event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  // Presses in other modes, in a locked view or with another button get the base class's treatment
  // and never set m_pressed.
  if (!IsPlacing() || event->button() != Qt::LeftButton) {
    BasicPageItem::mousePressEvent(event);
    return;
  }
  // The press is the page's: it grabs the mouse until the release. The click
  // itself has given the graphics view the keys.
  m_pressed = true;
  event->accept();
  if (IsDragPlacingTool(m_mode.tool))
    if (MainPagesView* pages = GetPagesView()) {
      MakeLayers();
      pages->ShowPlacementRect(this);
      // An empty rectangle at the press point replaces whatever an earlier drag left.
      pages->SetPlacementRect(QRectF(m_pressPos, QSizeF()));
    }
}

void MainDocViewPageItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  BasicPageItem::mouseMoveEvent(event);
  if (m_pressed && IsDragPlacingTool(m_mode.tool))
    if (MainPagesView* pages = GetPagesView()) {
      // A press at (100, 100) moved to (40, 60) gives a rectangle at (40, 60), 60 wide and 40
      // high. Click tools show no rectangle while moving.
      pages->SetPlacementRect(QRectF(m_pressPos, event->pos()).normalized());
    }
}

void MainDocViewPageItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  VYK_DEBUG << "MainDocViewPageItem::hoverEnterEvent";
  QGraphicsItem::hoverEnterEvent(event);
  event->accept();
}

void MainDocViewPageItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  QGraphicsItem::hoverMoveEvent(event);
  event->accept();
}

void MainDocViewPageItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  QGraphicsItem::hoverLeaveEvent(event);
  event->accept();
}

void MainDocViewPageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  VYK_DEBUG << "MainDocViewPageItem::mouseReleaseEvent";
  // A release goes to the item that accepted the press, so an annotation that takes its own press
  // does not bring up this message.
  if (m_mode.mode == kPlacingMode && !m_mode.locked && m_mode.tool == kDeletingTool &&
      event->button() == Qt::LeftButton) {
    InfoMessageDialog::Exec(
        QCoreApplication::translate(
            "MainDocViewPageItem",
            "The \"Delete Annotation\" tool is currently active. Please click on the annotation you would like to "
            "delete.If you want to deactivate this tool, please click the \"Delete Annotation\" button on the "
            "\"Annotation Panel\" once again."),
        nullptr);
  }
  if (m_pressed && event->button() == Qt::LeftButton) {
    // Cleared first, because the signal and the dialog below may lead back into this item, which
    // then has to count as released.
    m_pressed = false;
    if (MainPagesView* pages = GetPagesView())
      pages->ShowPlacementRect(nullptr);
    // A click tool sends any rectangle, even one of zero size, while a drag tool needs at least
    // one pixel each way. A press at (50, 50) released at (50.5, 80) measures 0.5 by 30, so a drag
    // tool shows the message instead.
    const QRectF r = QRectF(m_pressPos, event->pos()).normalized();
    // The corners go out in this item's pixels; the receiver turns them into
    // page space.
    if (IsClickPlacingTool(m_mode.tool) || (r.width() >= 1 && r.height() >= 1)) {
      emit AddAnnotationRequest(GetPageNo(), r.topLeft(), r.bottomRight());
    } else {
      // clang-format off
      InfoMessageDialog::Exec(QCoreApplication::translate("MainDocViewPageItem", "To complete this operation, please click on the page and drag the selection rectangle."), nullptr);
      // clang-format on
    }
  }
  // Runs for each release, also after an annotation was requested or a message shown.
  BasicPageItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
