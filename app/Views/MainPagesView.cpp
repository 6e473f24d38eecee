#include "app/Views/MainPagesView.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/ContinuousViewMode.h"
#include "app/Views/DiscreteViewMode.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/MainDocViewPageItemFactory.h"
#include "app/Views/ZoomTable.h"
#include "app/Widgets/BasicScrollArea.h"

#include <QGraphicsRectItem>
#include <QJsonArray>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

MainPagesView::MainPagesView(PageRenderSource* source, QWidget* parent)
    : BasicDocView(source, std::make_shared<MainDocViewPageItemFactory>(), MainDocViewKind, parent,
                   KOB::RightAnglesDegs()) {
  m_mode.mode = 2;
  SetContinuousViewMode(new ContinuousViewMode(this));
  // The layout shown is the one the view mode names from the start.
  SetCurrentViewMode(GetContinuousViewMode());
  GetScrollArea()->setStyleSheet("QScrollArea{background-color: transparent;border: solid 1px transparent;}");
}

MainPagesView::~MainPagesView() {
  // On a page or in the scene it goes with them.
  if (m_placement && !m_placement->scene())
    delete m_placement;
}

void MainPagesView::ShowPlacementRect(MainDocViewPageItem* item) {
  if (!m_placement) {
    if (!item)
      return;
    m_placement = new QGraphicsRectItem;
    QPen pen(Qt::blue, UIScaled(1), Qt::DashLine);
    pen.setCosmetic(true);
    m_placement->setPen(pen);
    m_placement->setBrush(Qt::NoBrush);
    m_placement->setZValue(2);
    m_placement->setAcceptedMouseButtons(Qt::NoButton);
  }
  m_placement->setParentItem(item);
  if (item) {
    m_placement->show();
  } else {
    m_placement->setRect(QRectF());
    m_placement->hide();
  }
}

void MainPagesView::TakePlacementRectFrom(const MainDocViewPageItem* item) {
  if (m_placement && item && m_placement->parentItem() == item)
    ShowPlacementRect(nullptr);
}

void MainPagesView::SetPlacementRect(const QRectF& rect) {
  if (m_placement)
    m_placement->setRect(rect);
}

QRectF MainPagesView::GetPlacementRect(const MainDocViewPageItem* item) const {
  // Shown on the page, also while the page itself is out of view.
  return m_placement && item && m_placement->parentItem() == item && m_placement->isVisibleTo(item)
             ? m_placement->rect()
             : QRectF();
}

void MainPagesView::showEvent(QShowEvent* event) {
  BasicDocView::showEvent(event);
  // Laid out while hidden (a tab behind another, a window not shown yet):
  // the pages in view are placed and queued now. Before the first layout
  // there is nothing to place: the pages wait for their zoom and layout.
  if (IsInitialised())
    UpdateVisiblePages(GetCurrentPageNo(), true);
}

QVector<qreal> MainPagesView::GetZoomFactors() const {
  const QVector<double>& factors = ZoomTable::GetFactors();
  return QVector<qreal>(factors.begin(), factors.end());
}

void MainPagesView::ApplyRotationToPageItem(BasicPageItem* item) {
  // A busy view leaves its pages as they are.
  if (m_mode.locked)
    return;
  BasicDocView::ApplyRotationToPageItem(item);
}

int MainPagesView::ViewModeOfPageLayout(int pageLayout) {
  switch (pageLayout) {
  // SinglePage is also what a document without the key reads as: it keeps
  // the continuous column a view starts with.
  case 1: return SinglePageContinuous;
  case 2:
  case 3: return TwoPageContinuous;
  case 4:
  case 5: return TwoPage;
  default: return -1;
  }
}

void MainPagesView::SetViewMode(int viewMode) {
  if (viewMode == m_viewMode)
    return;
  if (viewMode < SinglePage || viewMode > TwoPageContinuous) {
    VYK_LOG << "Unknown view mode:" << QString::number(viewMode);
    return;
  }
  m_viewMode = viewMode;
  // Laid out in full: the pages per row changed with the mode.
  SetCurrentViewMode(IsDiscreteViewMode() ? static_cast<AbstractViewMode*>(GetDiscreteViewMode())
                                          : static_cast<AbstractViewMode*>(GetContinuousViewMode()));
  emit ViewModeChanged(m_viewMode);
}

int MainPagesView::ViewModeOfLayoutText(const QString& text) {
  if (text == QLatin1String("Single Page"))
    return SinglePage;
  if (text == QLatin1String("Two Page"))
    return TwoPage;
  if (text == QLatin1String("Two Page Continuous"))
    return TwoPageContinuous;
  // "Single Page Continuous", "Automatic" and whatever else was typed.
  return SinglePageContinuous;
}

void MainPagesView::ApplyPageLayoutPreference(int documentPageLayout) {
  const MainUIOptions* options = MainUIOptions::Instance();
  int mode = -1;
  if (options->GetReadApplyDocViewerPreferences()) {
    mode = ViewModeOfPageLayout(documentPageLayout);
    // A layout the view has no mode for keeps the mode it has, still
    // measured again: the pages may have changed size since it was laid out.
    if (mode < 0) {
      if (AbstractViewMode* current = BasicDocView::GetViewMode())
        current->UpdateLayout();
      return;
    }
  } else if (options->GetUseViewerPreferencesForAllDocs()) {
    mode = ViewModeOfLayoutText(options->GetViewerPreferencesPageLayout());
  }
  if (mode < 0)
    return;
  // Set as the document asks, the layout redone in full at the current page.
  m_viewMode = -1;
  SetViewMode(mode);
}

QJsonArray MainPagesView::DescribeHit() const {
  BasicPageItem* item = nullptr;
  quint32 hitPage = 0;
  for (int n = 1; n <= GetPageItemsCount() && !item; ++n) {
    BasicPageItem* candidate = GetPageItem(quint32(n));
    if (candidate && !candidate->GetSearchHitRect().isEmpty()) {
      item = candidate;
      hitPage = quint32(n);
    }
  }
  if (!item || !item->isVisible())
    return QJsonArray();
  const QRectF scene = item->mapToScene(item->GetSearchHitRect()).boundingRect();
  const QRect port = GetGraphicsView()->mapFromScene(scene).boundingRect();
  const QPoint at = GetGraphicsView()->viewport()->mapToGlobal(port.topLeft());
  return QJsonArray{int(hitPage), at.x(), at.y(), port.width(), port.height()};
}

void MainPagesView::DescribeScreen(QJsonArray& onScreen, QJsonArray& viewport) const {
  const QWidget* port = GetGraphicsView()->viewport();
  const QPoint origin = port->mapToGlobal(QPoint(0, 0));
  viewport = QJsonArray{origin.x(), origin.y(), port->width(), port->height()};
  const QRectF portScene = GetGraphicsView()->mapToScene(port->rect()).boundingRect();
  QList<quint32> pages = GetVisiblePages().values();
  std::sort(pages.begin(), pages.end());
  for (quint32 n : pages) {
    BasicPageItem* item = GetPageItem(n);
    if (!item || !item->isVisible())
      continue;
    // Whole pixels as the page is placed and drawn: its size rounded.
    const QRectF scene = item->sceneBoundingRect();
    const QPoint at = port->mapToGlobal(GetGraphicsView()->mapFromScene(scene.topLeft()));
    // Drawn once a person can see it: its picture has arrived and, where the
    // page lies within the viewport, been painted there.
    const auto* shown = dynamic_cast<const MainDocViewPageItem*>(item);
    const bool exposed = scene.intersects(portScene);
    const bool drawn = item->HasImage() && item->GetRenderState() == BasicPageItem::Rendered &&
                       (!shown || !exposed || shown->IsPaintedWithImage());
    onScreen.append(QJsonArray{int(n), at.x(), at.y(), qRound(scene.width()), qRound(scene.height()), drawn});
  }
}

QJsonArray MainPagesView::DescribeVisible() const {
  if (GetVisiblePages().isEmpty())
    return QJsonArray();
  const QList<quint32> pages = GetVisiblePages().values();
  return QJsonArray{int(*std::min_element(pages.begin(), pages.end())),
                    int(*std::max_element(pages.begin(), pages.end()))};
}

bool MainPagesView::AreVisiblePagesDrawn() const {
  for (quint32 n : GetVisiblePages()) {
    BasicPageItem* item = GetPageItem(n);
    if (!item || !item->HasImage() || item->GetRenderState() != BasicPageItem::Rendered)
      return false;
  }
  return true;
}

quint32 MainPagesView::ViewportRectToPage(const QRect& rect, QRectF& points) const {
  const QPointF centre = GetGraphicsView()->mapToScene(rect.center());
  for (quint32 n : GetVisiblePages()) {
    BasicPageItem* item = GetPageItem(n);
    if (!item || !item->sceneBoundingRect().contains(centre))
      continue;
    const QRectF scene = GetGraphicsView()->mapToScene(rect).boundingRect();
    const QRectF local = item->mapFromScene(scene).boundingRect().intersected(item->boundingRect());
    const RectAUS page = BasicPageItem::ScreenRectToPageRect(local);
    points = QRectF(page.x, page.y, page.width, page.height);
    return n;
  }
  return 0;
}

void MainPagesView::SetScrollingEnabled(bool enabled) {
  BasicDocView::SetScrollingEnabled(enabled);
  VYK_DEBUG << (enabled ? "HAND TOOL ENABLED" : "HAND TOOL DISABLED");
  emit ScrollingEnabledSet(enabled);
}

} // namespace Vyk
} // namespace Brevanteclor
