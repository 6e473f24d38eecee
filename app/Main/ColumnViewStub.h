#pragma once
// Stand-in document view until the real views come: the pages of one document
// in a column at 100% (one point is one logical inch / 72), drawn by the
// document's rendering thread, with the interaction mode kept by the views'
// rules (hand at first, the snapshot action, Escape back to selection). The
// view owns its document and its undo stack.
#include "app/Views/MainDocView.h"
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/ConversionPage.h"
#include "common/Errors.h"

#include <QImage>
#include <QMap>
#include <QRect>
#include <QVector>

class QJsonArray;
class QScrollArea;

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class SearchTextController;

class ColumnViewStub : public MainDocView {
  Q_OBJECT
public:
  // Takes ownership of document.
  ColumnViewStub(PdfDocument* document, QWidget* parent);
  ~ColumnViewStub() override;

  InteractionMode GetInteractionMode() const override { return m_mode; }
  bool IsDocumentModified() const override;
  UndoStack* GetUndoStack() const override { return m_undo; }
  ConversionDocument* GetDocument() const override;
  PdfDocument* GetPdfDocument() const { return m_document; }
  int GetCurrentPageNo() const override { return m_currentPage; }
  int GetPageItemsCount() const override { return m_items.size(); }
  Zoom GetZoom() const override { return Zoom(); }
  QVector<double> GetZoomSteps() const override { return {1.0}; }
  bool IsBaseToolHand() const override { return m_baseHand; }
  ConversionController* GetConversionController() const override { return m_conversion; }
  ConversionSelectionController* GetConversionSelectionController() const override { return m_selection; }
  MainDocViewOverlay* GetOverlay() const override { return m_overlay; }

  // Page items (in the column's own coordinates) and whether each is drawn.
  QRect GetItemRect(int index) const { return m_items.value(index); }
  bool IsPageDrawn(quint32 pageNo) const { return m_images.contains(pageNo); }
  // The renderer has nothing queued or running for this view.
  bool IsIdle() const;
  // [[page, x, y, w, h, drawn], ...] of the page items on screen, in root
  // window pixels, and the visible area as [x, y, w, h].
  void DescribeScreen(QJsonArray& onScreen, QJsonArray& viewport) const;
  // The snapshot tool: a selection of the snapshot kind.
  void StartSnapshot();
  void SetCurrentPage(int pageNo);
  // While a search or a copy runs: Escape and the tools wait.
  void SetBusy(bool busy);
  SearchTextController* GetSearchController() const { return m_search; }
  // Marks the hit (points of the page as shown) and scrolls it into view.
  void ShowSearchHit(quint32 pageNo, const RectAUS& hit);
  void ClearSearchHit();
  // [page, x, y, w, h] of the marked hit in root window pixels; empty when none.
  QJsonArray DescribeHit() const;

public slots:
  void OnHandToolSelected() override;
  void OnInteractionToolSelected() override;
  void GoToFirstPage() override { SetCurrentPage(1); }
  void GoToLastPage() override { SetCurrentPage(m_items.size()); }
  void OnRequestZoomIn() override {}
  void OnRequestZoomOut() override {}
  void OnActualSizeActionTriggered() override {}
  void OnFitPageActionTriggered() override {}
  void OnFitPageWidthActionTriggered() override {}
  void RotateCW() override {}
  void RotateCCW() override {}

signals:
  void StateChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private slots:
  void OnPageRendered(Brevanteclor::Vyk::ConversionPagePtr page, Brevanteclor::Vyk::RenderingJobPtr job);
  void OnRendererException(Brevanteclor::KOB::Errors errors);
  void RequestVisiblePages();
  void OnRendererIdle();

private:
  void SetMode(const InteractionMode& mode);
  void PaintColumn(QWidget* column);
  QRect VisibleColumnRect() const;

  PdfDocument* m_document;
  UndoStack* m_undo;
  MainDocViewOverlay* m_overlay;
  QScrollArea* m_scroll;
  QWidget* m_column;
  QVector<QRect> m_items;
  QMap<quint32, QImage> m_images;
  QMap<quint32, RenderingJobPtr> m_pending;
  InteractionMode m_mode;
  bool m_baseHand = true;
  int m_currentPage = 1;
  bool m_failed = false;
  double m_dpi = 96;
  SearchTextController* m_search;
  ConversionController* m_conversion;
  ConversionSelectionController* m_selection;
  quint32 m_hitPage = 0;
  QRect m_hitRect; // in the column's coordinates
};

} // namespace Vyk
} // namespace Brevanteclor
