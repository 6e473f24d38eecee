#pragma once
// The thumbnail strip: one cell per page in a single scrolling column, the
// main view's page marked in it. Its own zoom scales every cell through a
// fixed ladder of steps; a cell asks for its picture again at its new size.
// The selected cell follows the main view; the keyboard moves a separate
// current frame and Return picks that page.
#include "app/Views/InteractionMode.h"

#include <QGraphicsView>
#include <QVector>

class QGraphicsScene;

namespace Brevanteclor {
namespace Vyk {

class PdfDocument;
class ThumbnailPageItem;

class ThumbnailViewArea : public QGraphicsView {
  Q_OBJECT
public:
  explicit ThumbnailViewArea(QWidget* parent = nullptr);

  // A cell per page at zoom 1.0, nothing selected; null empties the strip. A
  // strip out of sight makes its cells when first shown or first asked for,
  // so that a long document's first page is not kept waiting.
  void SetDocument(PdfDocument* document);
  const QVector<ThumbnailPageItem*>& GetCells() const;
  // False while the cells wait to be made.
  bool HasCells() const { return !m_pending; }
  QVector<double> GetZoomFactors() const { return m_zoomSteps; }
  double GetZoomFactor() const { return m_zoom; }
  // A factor off the ladder is taken as given (at least the smallest step).
  void SetZoomFactor(double factor);
  // The step after `current` going in (up) or out (down); `current` itself at either end.
  static double NextZoomStep(const QVector<double>& steps, double current, bool zoomIn);
  quint32 GetSelectedPage() const { return m_selected; }
  quint32 GetCurrentPage() const { return m_current; }
  // Cells wholly in the viewport: the Page Up and Page Down step.
  int GetFullyVisiblePageCount() const;
  int GetRotation() const { return m_rotation; }
  // The main view's mode, kept for the strip's own use.
  void SetInteractionMode(const InteractionMode& mode) { m_mode = mode; }
  const InteractionMode& GetInteractionMode() const { return m_mode; }

public slots:
  void OnRequestZoomIn();
  void OnRequestZoomOut();
  // The strip turns with the main view (the rotate actions).
  void RotateCW();
  void RotateCCW();
  void SetRotation(int degrees);
  // The page becomes the selected and the current cell; a click reports it.
  void SelectPage(quint32 pageNo, bool clicked = true);
  // The main view's page: selected without a report, scrolled just into sight.
  void JumpToPage(quint32 pageNo);

signals:
  void SinglePageSelected(quint32 pageNo);
  void Rotated();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void MakeCells();
  void Relayout();
  ThumbnailPageItem* Cell(quint32 pageNo) const;

  QGraphicsScene* m_scene;
  QVector<ThumbnailPageItem*> m_cells;
  // The document whose cells wait to be made (null: none wait).
  PdfDocument* m_pending = nullptr;
  QVector<double> m_zoomSteps;
  double m_zoom = 1.0;
  quint32 m_selected = 0;
  quint32 m_current = 0;
  InteractionMode m_mode;
  int m_rotation = 0;
};

} // namespace Vyk
} // namespace Brevanteclor
