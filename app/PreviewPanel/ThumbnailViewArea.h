#pragma once
// The thumbnail strip: a second view of a document, one cell per page in a
// single scrolling column, laid out, drawn and queued for rendering by the
// document-view base like the main view's pages. Its own zoom scales every
// cell through a fixed ladder of steps. The selected cell follows the main
// view; the keyboard moves a separate current frame and Return picks that
// page. Scrolling the strip never changes the document's current page.
#include "app/Views/BasicDocView.h"
#include "app/Views/InteractionMode.h"

#include <QPointer>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class DocumentRenderSource;
class MainDocView;
class ThumbnailFormFieldsController;
class ThumbnailPageItem;
class ThumbnailViewMode;

class ThumbnailViewArea : public BasicDocView {
  Q_OBJECT
public:
  // A strip for the view's document, turned as the view is, its current page selected.
  static ThumbnailViewArea* CreateThumbnailViewArea(MainDocView* mainView, QWidget* parent);
  // A strip over a document of its own (no main view): page 1 selected.
  static ThumbnailViewArea* CreateThumbnailViewArea(ConversionDocument* document, QWidget* parent);

  ~ThumbnailViewArea() override;

  const QVector<ThumbnailPageItem*>& GetCells() const { return m_cells; }
  // The strip's own form-field controller: the items of its cells' fields.
  ThumbnailFormFieldsController* GetFormFieldsController() const { return m_fields; }
  QVector<qreal> GetZoomFactors() const override { return m_zoomSteps; }
  double GetZoomFactor() const { return GetZoom().factor; }
  // A factor off the ladder is taken as given, within the ladder's ends.
  void SetZoomFactor(double factor);
  quint32 GetSelectedPage() const;
  quint32 GetCurrentPage() const { return m_current; }
  // Cells wholly in the viewport at the last layout: the Page Up and Page Down step.
  int GetFullyVisiblePageCount() const;
  // 0, a single column.
  int GetColumnLayout() const { return 0; }
  ThumbnailViewMode* GetThumbnailViewMode() const { return m_mode; }
  // The main view's mode, kept for the strip's own use.
  void SetInteractionMode(const InteractionMode& mode) { m_interaction = mode; }
  const InteractionMode& GetInteractionMode() const { return m_interaction; }
  // Every cell in sight holds its picture at its size.
  bool AreVisibleCellsDrawn() const;
  void ApplyRotationToPageItem(BasicPageItem* item) override;

public slots:
  // The page becomes the selected and the current cell; a click reports it.
  void SelectPage(quint32 pageNo, bool clicked);
  void SelectPage(quint32 pageNo) { SelectPage(pageNo, true); }
  // The main view's page: selected without a report, scrolled just into sight.
  void JumpToPage(quint32 pageNo);

signals:
  void SinglePageSelected(quint32 pageNo);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // The probe reports who has the keyboard.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // The view's document, turned as the view is, the view's page selected and
  // its mode copied; the cells come from factory.
  ThumbnailViewArea(MainDocView* mainView, std::shared_ptr<AbstractPageItemFactory> factory, QWidget* parent);
  // A strip over a source of its own (the create functions give each strip
  // its own factory).
  ThumbnailViewArea(DocumentRenderSource* source, std::shared_ptr<AbstractPageItemFactory> factory, int rotation,
                    quint32 currentPage, QWidget* parent);
  static DocumentRenderSource* MakeSource(MainDocView* mainView);
  static int RotationOf(MainDocView* mainView);
  ThumbnailPageItem* Cell(quint32 pageNo) const;
  // A cell's picture arrived, or turned: its fields' items lie over it.
  void OnCellPictureRendered(quint32 pageNo, const RenderingJobPtr& job);

  DocumentRenderSource* m_ownSource;
  QVector<ThumbnailPageItem*> m_cells;
  QVector<ThumbnailPageItem*> m_selection;
  ThumbnailFormFieldsController* m_fields = nullptr;
  quint32 m_current = 0;
  InteractionMode m_interaction;
  QVector<qreal> m_zoomSteps;
  ThumbnailViewMode* m_mode = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
