#pragma once
// The page item of the main document view: the plain page item with the
// layers that carry the page's live items (annotation items, the form-field
// widgets, in a layer whose coordinates are page points), the interaction
// mode the view gives it, and the presses of the annotation placing tools,
// which it turns into one add request in page points. It tells the view when
// it is drawn the first time (the page's annotation and field items are made
// then), after every draw (cached pictures follow the zoom) and when its
// image is dropped.
#include "app/AcroForms/ComboBoxSelection.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/InteractionMode.h"

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QVector>

class QGraphicsRectItem;

namespace Brevanteclor {
namespace Vyk {

class AcroFormFieldItem;
class CheckBoxAcroForm;
class ComboBoxAcroForm;
class ConversionPage;
class CustomGraphicsPathItem;
class ListBoxAcroForm;
class MainPagesView;
class LayerItem;
class PushButtonAcroForm;
class RadioButtonAcroForm;
class SignatureAcroForm;
class TextAcroForm;
typedef std::shared_ptr<AcroFormField> AcroFormPtr;
typedef std::shared_ptr<CheckBoxAcroForm> CheckBoxAcroFormPtr;
typedef std::shared_ptr<ComboBoxAcroForm> ComboBoxAcroFormPtr;
typedef std::shared_ptr<ListBoxAcroForm> ListBoxAcroFormPtr;
typedef std::shared_ptr<PushButtonAcroForm> PushButtonAcroFormPtr;
typedef std::shared_ptr<RadioButtonAcroForm> RadioButtonAcroFormPtr;
typedef std::shared_ptr<SignatureAcroForm> SignatureAcroFormPtr;
typedef std::shared_ptr<TextAcroForm> TextAcroFormPtr;

class MainDocViewPageItem : public BasicPageItem {
  Q_OBJECT
public:
  // Codes of GetLayer.
  enum LayerCode : int { AnnotationsLayer = 0, SelectionLayer = 2, SnapshotLayer = 4 };

  MainDocViewPageItem(PageRenderSource* source, quint32 pageNo, BasicDocView* view, QGraphicsItem* parent = nullptr);
  ~MainDocViewPageItem() override;

  void SetInteractionMode(const InteractionMode& mode);
  // The pointer over the page (the hand closes while it drags).
  void SetCursorShape(Qt::CursorShape shape);
  InteractionMode GetInteractionMode() const { return m_mode; }
  // Null for a code that names no layer.
  LayerItem* GetLayer(int code) const;
  // The parent of the form-field widgets; its coordinates are page points.
  LayerItem* GetLayerItem() const override;
  // The page's item of field (by the field's equality); null when none.
  AcroFormFieldItem* FindFormFieldItem(const AcroFormPtr& field) const { return FindChildItem(field); }
  // The page's annotation and field items were made.
  bool IsPopulated() const { return m_populated; }
  // Its picture has been painted on screen at least once.
  bool IsPaintedWithImage() const { return m_paintedWithImage; }
  // While FirstRendered or FormFieldsRenderDue is handled: the job that
  // brought the fields' looks (null when it brought none).
  const RenderingJobPtr& GetFormFieldsJob() const { return m_formFieldsJob; }
  void SetPopulated() { m_populated = true; }
  // The dashed rectangle of a drag with a placing tool (item pixels); empty
  // while no drag runs.
  QRectF GetPlacementRect() const;

  void OnPageRendered(std::shared_ptr<ConversionPage> page, RenderingJobPtr job) override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  void ReleaseImage() override;
  // An image drawn at once: the annotation items refresh their pictures.
  void SetImage(const QImage& image) override;

  // Mode 3 tool codes that place an annotation by a click, and those that
  // need a dragged rectangle.
  static bool IsClickPlacingTool(int tool);
  static bool IsDragPlacingTool(int tool);

  // Text-area selection. A token of the page in points (as shown): the box a
  // dragged rectangle is tested against, and the part that is painted.
  struct TokenBox {
    QRectF box;
    QRectF highlight;
  };
  void SetTokenBoxes(const QVector<TokenBox>& boxes) { m_tokens = boxes; }
  bool HasTokenBoxes() const { return !m_tokens.isEmpty(); }
  // The document's selection of this page: the whole page, or its areas
  // (points); the tokens they touch are painted.
  void SetCommittedConversionSelection(bool wholePage, const QVector<QRectF>& areas);
  // What is painted (item pixels), and how many tokens that is.
  QRectF GetConversionSelectionBounds() const;
  int GetConversionSelectionTokens() const { return m_committedTokens + m_interactiveTokens; }

signals:
  // press and release in this item's pixels from the page's top left (as shown).
  void AddAnnotationRequest(quint32 pageNo, QPointF press, QPointF release);
  // The first image of the page arrived.
  void FirstRendered(quint32 pageNo);
  // The page's picture reached the screen for the first time (emitted from
  // inside the paint: receivers are queued).
  void FirstPainted(quint32 pageNo);
  // An image arrived for another size or zoom than the fields' looks were
  // last drawn for: they are drawn again.
  void FormFieldsRenderDue(quint32 pageNo);
  // An image arrived: pictures cached at another zoom are made again.
  void RenderAndCacheImages();
  // The image was dropped: the cached pictures go too.
  void ClearCachedImages();
  void RequestForFocus();
  // The committed selection as drawn changed.
  void ConversionSelectionChanged();
  // A selection is to be shown and the page's tokens were not read yet.
  void TokenBoxesWanted(quint32 pageNo);
  // Declared for a press on the page, a redaction tool and the token
  // placement of a conversion tool; a press goes on to the view's mouse
  // handler and no tool of the mode table places either, so nothing sends them.
  void PageIsPressed();
  void DrawingTokenPlacementRectStarted(quint32 pageNo);
  void MouseMoved(QPoint viewportPoint);
  void AddNewContentAndRedactRequest(quint32 pageNo, QRectF rect);
  // What the page's field items ask for, with the page's number: the view
  // hands them to its form controller (the push button's carries none).
  void TextBoxFormFieldTextChangeRequested(quint32 pageNo, Brevanteclor::Vyk::TextAcroFormPtr field, QString text);
  void ListBoxFormFieldSelectionChangeRequested(quint32 pageNo, Brevanteclor::Vyk::ListBoxAcroFormPtr field,
                                                QVector<int> selection);
  void ComboBoxFormFieldSelectionChangeRequested(quint32 pageNo, Brevanteclor::Vyk::ComboBoxAcroFormPtr field,
                                                 Brevanteclor::Vyk::ComboBoxSelection selection);
  void CheckBoxFormFieldStateChangeRequested(quint32 pageNo, Brevanteclor::Vyk::CheckBoxAcroFormPtr field);
  void RadioButtonFormFieldStateChangeRequested(quint32 pageNo, Brevanteclor::Vyk::RadioButtonAcroFormPtr field);
  void PushButtonClickRequested(Brevanteclor::Vyk::PushButtonAcroFormPtr button);
  // An unsigned signature field was clicked: the view starts the signing.
  void OnEmptySignatureClicked(Brevanteclor::Vyk::SignatureAcroFormPtr field);
  // While a field item has the keyboard the pages do not scroll by keys or
  // wheel; a multi-line editor or a list takes the wheel itself.
  void SetScrollingEnabledRequest(bool enabled);
  void SetWheelEnabledRequest(bool enabled);

public slots:
  // While a drag runs: the tokens whose box meets rect (item pixels).
  void SetInteractiveConversionSelection(const QRectF& rect);
  void ClearInteractiveConversionSelection();
  void SetConversionSelectionVisible(bool visible);
  // The snapshot tool's rectangle on this page (item pixels); an empty
  // rectangle hides it.
  void SetSnapshotSelection(const QRectF& rect);
  QRectF GetSnapshotSelection() const;
  // The committed selection drawn again over the present token boxes (after
  // they were read again); ConversionSelectionChanged() follows.
  void OnPageConversionSelectionChanged();
  // The page drawn again at once on the GUI thread, into an image of the
  // item's device size (the document lock makes a background job give way);
  // an empty area repaints the whole item. A failure is shown in the error
  // box and the old image stays.
  void RepaintAreaOnPage(const QRectF& area = QRectF());
  // The document's selection of this page is cleared; the change comes back
  // through OnPageConversionSelectionChanged.
  void ClearSelection();
  // The document's page this item shows; null outside a document view.
  std::shared_ptr<ConversionPage> GetPage() const;
  // The field items' requests, passed on with the page's number.
  void OnTextBoxFormFieldTextChangeRequested(Brevanteclor::Vyk::TextAcroFormPtr field, QString text);
  void OnListBoxFormFieldSelectionChangeRequested(Brevanteclor::Vyk::ListBoxAcroFormPtr field, QVector<int> selection);
  void OnComboBoxFormFieldSelectionChangeRequested(Brevanteclor::Vyk::ComboBoxAcroFormPtr field,
                                                   Brevanteclor::Vyk::ComboBoxSelection selection);
  void OnCheckBoxFormFieldStateChangeRequested(Brevanteclor::Vyk::CheckBoxAcroFormPtr field);
  void OnRadioButtonFormFieldStateChangeRequested(Brevanteclor::Vyk::RadioButtonAcroFormPtr field);
  void OnPushButtonClicked(Brevanteclor::Vyk::PushButtonAcroFormPtr button);
  // A signed field asks for nothing; an unsigned one for its signing.
  void OnSignatureClicked(Brevanteclor::Vyk::SignatureAcroFormPtr field);
  // A signature field's item made by the page itself (looks drawn when
  // shown), listed among the page's items and asking through the page;
  // deleted with the page. Null for a null field or another kind (logged).
  Brevanteclor::Vyk::AcroFormFieldItem* InsertParticularFormFieldOnPage(Brevanteclor::Vyk::AcroFormPtr field);

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  bool IsPlacing() const;
  // The view's pages view (null while the view goes).
  MainPagesView* GetPagesView() const;
  void ShowConversionSelection();
  void UpdateLayerGeometry();
  void MakeLayers() const;
  void ApplyLayerMode();

  InteractionMode m_mode;
  // Made on first use (MakeLayers); null until then.
  mutable LayerItem* m_annotationsLayer = nullptr;
  mutable LayerItem* m_selectionLayer = nullptr;
  mutable LayerItem* m_formLayer = nullptr;
  mutable LayerItem* m_snapshotLayer = nullptr;
  mutable CustomGraphicsPathItem* m_selectionPath = nullptr;
  mutable CustomGraphicsPathItem* m_snapshotPath = nullptr;
  // What the layers show once made: the snapshot layer (1) or the
  // selection's (0), -1 before any selection mode; the selection painted.
  int m_snapshotLayerShown = -1;
  bool m_selectionPainted = true;
  mutable bool m_makingLayers = false;
  QVector<TokenBox> m_tokens;
  // The document's selection of the page as last given.
  bool m_committedWholePage = false;
  QVector<QRectF> m_committedAreas;
  QPainterPath m_committed;
  QPainterPath m_interactive;
  int m_committedTokens = 0;
  int m_interactiveTokens = 0;
  QPointF m_pressPos;
  bool m_pressed = false;
  bool m_populated = false;
  bool m_paintedWithImage = false;
  RenderingJobPtr m_formFieldsJob;
};

} // namespace Vyk
} // namespace Brevanteclor
