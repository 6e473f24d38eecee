/*
 * Shows one document's thumbnail strip at a time and ties it to the document's view.
 * SetMainDocView and SetDocument both start with Unbind, which cuts the old strip's connections
 * and keeps or deletes that strip; ShowStrip then swaps the new one for the stub and ConnectStrip
 * wires it. Connections made for a strip, or while waiting for one, are recorded in
 * m_stripConnections so that the next Unbind can cut them. Whenever m_strip is null the stub holds
 * the place, and the getters answer null, 0 or an empty list.
 */
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Common/DebugMessages.h"

#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/MainDocView.h"
#include "app/Widgets/Menu.h"
#include "app/Wrappers/PdfDocument.h"

#include <QAction>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>
#include <QtDebug>

namespace Brevanteclor {
namespace Vyk {

ThumbnailsPanel::ThumbnailViewStub::ThumbnailViewStub(QWidget* parent) : QWidget(parent) {
  // It holds the strip's place (while the first page is drawn, the strip is
  // not made yet): the whole column under the header, as the strip takes it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The argument is not needed: paintEvent asks for the current theme each time it runs.
void ThumbnailsPanel::ThumbnailViewStub::SetUITheme(UITheme) { update(); }

void ThumbnailsPanel::ThumbnailViewStub::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const UITheme theme = GetCurrentUITheme();
  const int d = UIScaled(1);
  // drawRect puts the right edge at left plus width, so the box stops short by the pen's width.
  // With d = 1 and a widget 100 wide it spans 0 to 98, and the edge lands on pixel 99, the last
  // one.
  const QRect box(QPoint(d - 1, d - 1), QPoint(width() - 1 - d, height() - 1 - d));
  painter.fillRect(box, GetThemeColor(theme, 32));
  painter.setPen(QPen(GetThemeColor(theme, 12), d, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.drawRect(box);
}

ThumbnailsPanel::ThumbnailsPanel(QWidget* parent)
    : LeftSidePanel(tr("Thumbnails"),
                    QString(":/Images/SidePanels/TabBar-LeftSidePanels-Thumbnails.%1").arg(GetImageFileSuffix()),
                    parent),
      m_column(new QVBoxLayout), m_menu(new Menu(this)), m_reduce(new QAction(tr("Reduce Pa&ge Thumbnails"), this)),
      m_enlarge(new QAction(tr("En&large Page Thumbnails"), this)), m_stub(new ThumbnailViewStub(this)) {
  m_menu->addAction(m_reduce);
  m_menu->addAction(m_enlarge);
  CreateHeaderBar(m_menu);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(UIScaled(10));
  m_column->addWidget(m_stub);
  GetLayout()->addLayout(m_column);
  ApplyLayout();
}

const QVector<ThumbnailPageItem*>& ThumbnailsPanel::GetCells() const {
  // Static, because the caller gets a reference that must outlive this call.
  static const QVector<ThumbnailPageItem*> none;
  return m_strip ? m_strip->GetCells() : none;
}

ThumbnailFormFieldsController* ThumbnailsPanel::GetFormFieldsController() const {
  return m_strip ? m_strip->GetFormFieldsController() : nullptr;
}

QGraphicsView* ThumbnailsPanel::GetView() const { return m_strip ? m_strip->GetGraphicsView() : nullptr; }

quint32 ThumbnailsPanel::GetSelectedPage() const { return m_strip ? m_strip->GetSelectedPage() : 0; }

void ThumbnailsPanel::OnContextMenuRequested(const QPoint& pos) {
  if (m_strip)
    m_menu->exec(m_strip->mapToGlobal(pos));
}

// Must run before m_document and m_mainView are changed: the old view's lock decides whether the
// strip is kept, and the old document is the key it is kept under. A strip that is already the
// kept one for its document stays in m_cache and is only hidden.
void ThumbnailsPanel::Unbind() {
  for (const QMetaObject::Connection& connection : m_stripConnections)
    disconnect(connection);
  m_stripConnections.clear();
  if (!m_strip)
    return;
  m_strip->hide();
  const bool busy = m_mainView && m_mainView->GetInteractionMode().locked;
  if (busy && !m_cache.contains(m_document)) {
    VYK_DEBUG << "TAB CHANGED AND THUMBNAILS DATA ARE ABOUT TO BE CACHED";
    m_cache.insert(m_document, m_strip);
  } else if (!m_cache.contains(m_document) || m_cache.value(m_document) != m_strip) {
    // At once, not later: the tab that is leaving may take its document
    // with it in this same event.
    DropStrip(m_strip);
  }
  m_strip = nullptr;
}

// Clears m_strip and every cache entry that points to the strip before deleting it, so no pointer
// to it stays behind in either. The stub comes up only if no strip is current; dropping another
// document's kept strip leaves the one on screen alone.
void ThumbnailsPanel::DropStrip(ThumbnailViewArea* strip) {
  if (!strip)
    return;
  if (strip == m_strip)
    m_strip = nullptr;
  for (auto it = m_cache.begin(); it != m_cache.end();)
    it = it.value() == strip ? m_cache.erase(it) : std::next(it);
  delete strip;
  if (!m_strip)
    m_stub->show();
}

// A locked view can only get back its kept strip, and without one the stub stays. A free view has
// its kept strip deleted and a fresh one made, at once or after its first page has been shown.
void ThumbnailsPanel::SetMainDocView(MainDocView* view) {
  Unbind();
  m_mainView = view;
  m_document = nullptr;
  if (!view || !view->GetDocument()) {
    m_mainView = view;
    m_stub->show();
    return;
  }
  m_document = view->GetDocument();
  if (view->GetInteractionMode().locked) {
    ThumbnailViewArea* cached = m_cache.value(m_document);
    if (!cached) {
      VYK_DEBUG << "SOME ERROR HAS OCCURRED";
      m_stub->show();
      return;
    }
    ShowStrip(cached, false);
  } else {
    if (ThumbnailViewArea* cached = m_cache.value(m_document)) {
      VYK_DEBUG << "CACHED THUMBNAILS ARE ABOUT TO BE DELETED";
      DropStrip(cached);
    }
    // The strip's pictures are drawn by the thread that draws the pages: it
    // is made once the view's first page is on screen.
    if (!view->IsFirstPageShown()) {
      m_stub->show();
      m_stripConnections << connect(
          view, &MainDocView::FirstPageShown, this,
          [this, view]() {
            // A queued call already posted still arrives after its connection is cut, so by now
            // the panel may serve another view or have a strip.
            if (m_mainView != view || m_strip)
              return;
            SetMainDocView(view);
            TestProbe::Mark("thumbnailsShown", QJsonObject{{"strip", m_strip != nullptr}});
            TestProbe::StateChanged();
          },
          Qt::QueuedConnection);
      return;
    }
    ShowStrip(ThumbnailViewArea::CreateThumbnailViewArea(view, this), true);
  }
  if (m_strip) {
    m_stripConnections << connect(view, &MainDocView::CurrentPageNoChanged, m_strip, &ThumbnailViewArea::JumpToPage,
                                  Qt::QueuedConnection);
    // Queued: the view moves after the click's event, and its page coming
    // back to the strip selects without emitting again.
    m_stripConnections << connect(this, "2CurrentPageChanged( quint32 )", view, "1GoToPage( quint32 )",
                                  Qt::QueuedConnection);
  }
  // Comes after ShowStrip, since a request sent before the strip is connected would reach nobody.
  // Page numbers start at 1, so a view that reports 0 asks for page 1.
  RequestJumpToPage(quint32(std::max(1, view->GetCurrentPageNo())));
}

// With no view, nothing answers the strip's page choices and no first page is waited for; the menu
// and zoom actions still work.
void ThumbnailsPanel::SetDocument(PdfDocument* document) {
  Unbind();
  m_mainView = nullptr;
  m_document = document;
  if (!document) {
    m_stub->show();
    return;
  }
  ShowStrip(ThumbnailViewArea::CreateThumbnailViewArea(document, this), true);
}

// A fresh strip joins the column here, once. A kept one was only hidden and is still in the
// column, so it just has its zoom set back to 1.
void ThumbnailsPanel::ShowStrip(ThumbnailViewArea* strip, bool fresh) {
  m_strip = strip;
  if (!strip) {
    m_stub->show();
    return;
  }
  if (fresh) {
    // Without this policy the strip would not emit customContextMenuRequested, and the right-click
    // menu would not open.
    strip->setContextMenuPolicy(Qt::CustomContextMenu);
    m_column->addWidget(strip);
  } else {
    strip->SetZoomFactor(1.0);
  }
  m_stub->hide();
  strip->show();
  strip->InitView();
  ConnectStrip();
}

void ThumbnailsPanel::ConnectStrip() {
  ThumbnailViewArea* strip = m_strip;
  // In these string connects a leading 2 marks a signal and 1 a slot. The names are matched at run
  // time, so renaming either side still compiles but breaks the link.
  m_stripConnections << connect(strip, "2customContextMenuRequested( const QPoint& )", this,
                                "1OnContextMenuRequested( const QPoint& )");
  // Signal to signal: the strip's choice goes out as the panel's own CurrentPageChanged, which
  // SetMainDocView links to the view.
  m_stripConnections << connect(strip, "2SinglePageSelected( quint32 )", this, "2CurrentPageChanged( quint32 )");
  m_stripConnections << connect(m_enlarge, &QAction::triggered, strip, &ThumbnailViewArea::OnRequestZoomIn);
  m_stripConnections << connect(m_reduce, &QAction::triggered, strip, &ThumbnailViewArea::OnRequestZoomOut);
  m_stripConnections << connect(this, &ThumbnailsPanel::JumpToPageRequest, strip, &ThumbnailViewArea::JumpToPage,
                                Qt::QueuedConnection);
}

// The pointer serves only as a key; a document with no kept strip is ignored. If the kept strip is
// on screen, DropStrip puts the stub in its place.
void ThumbnailsPanel::OnDocumentClose(ConversionDocument* document) {
  ThumbnailViewArea* cached = m_cache.value(document);
  if (!cached)
    return;
  VYK_DEBUG << "THUMBNAILS CACHED DATA IS ABOUT TO BE DELETED";
  DropStrip(cached);
}

void ThumbnailsPanel::showEvent(QShowEvent* event) {
  LeftSidePanel::showEvent(event);
  // Shown again (or the dock expanded): the strip catches up with the view.
  if (m_mainView)
    RequestJumpToPage(quint32(std::max(1, m_mainView->GetCurrentPageNo())));
}

void ThumbnailsPanel::RequestJumpToPage(quint32 pageNo) { emit JumpToPageRequest(pageNo); }

void ThumbnailsPanel::OnInteractionModeChanged(const InteractionMode& mode) {
  setEnabled(!mode.locked);
  if (m_strip)
    m_strip->SetInteractionMode(mode);
}

// Moves the strip within this call, unlike RequestJumpToPage, whose signal reaches the strip
// through a queued connection.
void ThumbnailsPanel::SelectPage(quint32 pageNo) {
  if (m_strip)
    m_strip->JumpToPage(pageNo);
}

void ThumbnailsPanel::OnCurrentPageChanged(quint32 pageNo) { SelectPage(pageNo); }

} // namespace Vyk
} // namespace Brevanteclor
