#pragma once
// The pages of the main document view: the document view base with the main
// view's zoom table, its four page layouts (0 "Single Page", 1 "Single Page
// Continuous", 2 "Two Page", 3 "Two Page Continuous"; continuous at start),
// the search-hit mark, and the description of what is on screen that the
// test probe reports. The interaction record it copies into render jobs is
// the tab view's.
#include "app/Views/BasicDocView.h"
#include "app/Views/InteractionMode.h"
#include "app/Wrappers/VykUserSpace.h"

class QGraphicsRectItem;
class QJsonArray;

namespace Brevanteclor {
namespace Vyk {

class MainDocViewPageItem;

class MainPagesView : public BasicDocView {
  Q_OBJECT
public:
  enum ViewMode : int { SinglePage = 0, SinglePageContinuous = 1, TwoPage = 2, TwoPageContinuous = 3 };

  MainPagesView(PageRenderSource* source, QWidget* parent);
  ~MainPagesView() override;

  QVector<qreal> GetZoomFactors() const override;
  bool IsTwoPageLayout() const override { return m_viewMode == TwoPage || m_viewMode == TwoPageContinuous; }
  void ApplyRotationToPageItem(BasicPageItem* item) override;
  InteractionMode GetJobInteractionMode() const override { return m_mode; }
  // The base's permission, then told on: outside the plain selection the
  // view's hand follows it (a focused form field stops the hand's drag).
  void SetScrollingEnabled(bool enabled) override;

  void SetInteractionMode(const InteractionMode& mode) { m_mode = mode; }
  int GetViewMode() const { return m_viewMode; }
  bool IsDiscreteViewMode() const { return m_viewMode == SinglePage || m_viewMode == TwoPage; }
  // A PDF /PageLayout (1 OneColumn, 2 TwoColumnLeft, 3 TwoColumnRight, 4
  // TwoPageLeft, 5 TwoPageRight) as a view mode; -1 for others and for 0
  // SinglePage, which a document without the key also reads as.
  static int ViewModeOfPageLayout(int pageLayout);
  // A stored page-layout word as a view mode; "Automatic" and any word not
  // naming a layout give single page continuous.
  static int ViewModeOfLayoutText(const QString& text);
  // The first view mode: the layout the document asks for (or -1) when its
  // own preferences are read, else the stored word when that applies to
  // every document; the pages are laid out again in full. A document layout
  // with no mode of its own keeps the current mode and measures it again.
  void ApplyPageLayoutPreference(int documentPageLayout);

  // [page, x, y, w, h] of the search hit a page item shows, in root window
  // pixels; empty without one.
  QJsonArray DescribeHit() const;
  // [[page, x, y, w, h, drawn], ...] of the pages on screen (root window
  // pixels, sorted by page) and the visible area as [x, y, w, h].
  void DescribeScreen(QJsonArray& onScreen, QJsonArray& viewport) const;
  // The dashed rectangle of a drag with a placing tool: one for the view,
  // put on the page dragged on; null takes it away (no parent, empty, hidden).
  void ShowPlacementRect(MainDocViewPageItem* item);
  // In the coordinates of the page it is on.
  void SetPlacementRect(const QRectF& rect);
  // The rectangle while it is shown on item; empty otherwise.
  QRectF GetPlacementRect(const MainDocViewPageItem* item) const;
  // A page that goes gives the rectangle back first.
  void TakePlacementRectFrom(const MainDocViewPageItem* item);

  // [first, last] page numbers laid out on screen.
  QJsonArray DescribeVisible() const;
  // Every page on screen holds the image of its size.
  bool AreVisiblePagesDrawn() const;
  // A rectangle of the graphics view's viewport (pixels) on one page, as the
  // page's points from its top left; page 0 when it lies on none.
  quint32 ViewportRectToPage(const QRect& rect, QRectF& points) const;

signals:
  void ViewModeChanged(int viewMode);
  void ScrollingEnabledSet(bool enabled);

public slots:
  // The one way to change the layout: the footer's layout buttons and the
  // document's own page layout come here with the mode's number.
  void SetViewMode(int viewMode);

protected:
  void showEvent(QShowEvent* event) override;

private:
  int m_viewMode = SinglePageContinuous;
  InteractionMode m_mode;
  QGraphicsRectItem* m_placement = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
