/*
 * Shows a document as one vertical column of pages in a scroll area and has them drawn as they
 * come into view. The constructor lays out m_items once, and index i stands for page i + 1 from
 * then on. Scrolling, resizing and showing lead to RequestVisiblePages, which notes a job in
 * m_pending and gives it to the renderer. OnPageRendered moves the result to m_images, from which
 * PaintColumn draws. Tool changes and the lock during copying go through SetMode, and StateChanged
 * informs the test probe.
 */
#include "app/Main/ColumnViewStub.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Main/Renderer.h"
#include "app/Main/SearchTextController.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/ConversionController.h"
#include "app/Wrappers/ConversionSelectionController.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/rendering/PageImage.h"

#include <QApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
const int kMargin = 10;
// Rendered pages kept beyond those in view.
const int kKeptImages = 24;
// The column is sized in 64 bits and capped: a file full of huge pages gives
// a long column, never an overflow.
const qint64 kMaxColumn = 1 << 30;

// Fields not set here keep InteractionMode's own defaults.
InteractionMode Mode(int mode, int kind) {
  InteractionMode m;
  m.mode = mode;
  m.selectionKind = kind;
  return m;
}
} // namespace

ColumnViewStub::ColumnViewStub(PdfDocument* document, QWidget* parent)
    : MainDocView(parent), m_document(document), m_undo(new UndoStack(100, this)),
      m_overlay(new MainDocViewOverlay(this)), m_scroll(new QScrollArea(this)), m_column(new QWidget),
      m_search(new SearchTextController(this)), m_conversion(new ConversionController(this, this)),
      m_selection(new ConversionSelectionController(this, this)) {
  // The mode is locked from the start of a copy to its end, which also keeps Escape from changing
  // the tool meanwhile.
  connect(m_conversion, &ConversionController::CopyStarted, this, [this]() {
    m_search->ClearHighlight();
    SetBusy(true);
  });
  connect(m_conversion, &ConversionController::CopyFinished, this, [this]() { SetBusy(false); });
  setObjectName("ColumnViewStub");
  // The view takes the document over: without a parent, its end comes in the destructor, after the
  // search and conversion controllers.
  m_document->setParent(nullptr);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scroll);
  m_scroll->setBackgroundRole(QPalette::Dark);
  m_scroll->setAlignment(Qt::AlignHCenter);
  // The column is a plain widget without a class of its own; its painting and the viewport's mouse
  // events are handled in eventFilter.
  m_column->installEventFilter(this);
  m_scroll->viewport()->installEventFilter(this);

  // 100%: a point is a logical inch / 72 on this screen.
  const QScreen* screen = QApplication::primaryScreen();
  // Kept in m_dpi because ShowSearchHit must scale by the same resolution that sized the pages.
  const double dpi = m_dpi = std::round(std::max(24.0, std::min(600.0, screen ? screen->logicalDotsPerInchX() : 96.0)));
  const quint32 count = m_document->GetPageCount();
  qint64 y = kMargin;
  int width = 0;
  // Reserves for at most 1048576 pages, so a huge page count alone does not claim memory.
  m_items.reserve(static_cast<int>(std::min<quint32>(count, 1u << 20)));
  // Stops when the column is full, so m_items can be shorter than the document; later code checks
  // page numbers against m_items and not the page count.
  for (quint32 n = 1; n <= count && y < kMaxColumn; ++n) {
    // Stands in when the page is null or reading it throws, so that each page still gets its place
    // and the numbering holds.
    QSizeF size(612, 792);
    try {
      if (ConversionPagePtr page = m_document->GetPage(n))
        size = page->GetSize();
      // The negated test also catches NaN, which fails every comparison. A width of NaN or 0.5
      // becomes 612, and 2000000 becomes 1000000.
      if (!(size.width() >= 1 && size.width() <= 1e6))
        size.setWidth(size.width() >= 1 ? 1e6 : 612);
      if (!(size.height() >= 1 && size.height() <= 1e6))
        size.setHeight(size.height() >= 1 ? 1e6 : 792);
    } catch (const KOB::Errors& errors) {
      VYK_LOG << ErrorsToQString(errors);
    }
    // Clamped before anything is sized by it; sized as a resolution sizes a page, so that it is drawn at exactly that
    // resolution.
    const int w =
        static_cast<int>(std::min<uint32_t>(16384, MUZ::DAL::Rendering::PageImage::PixelsFor(size.width(), dpi)));
    const int h =
        static_cast<int>(std::min<uint32_t>(16384, MUZ::DAL::Rendering::PageImage::PixelsFor(size.height(), dpi)));
    m_items.push_back(QRect(kMargin, static_cast<int>(y), w, h));
    width = std::max(width, w);
    y += h + kMargin;
  }
  // Centring waits until the widest page is known: with a width of 800, a page of 600 moves to 10
  // + 100 = 110.
  for (QRect& item : m_items)
    item.moveLeft(kMargin + (width - item.width()) / 2);
  m_column->resize(width + 2 * kMargin, static_cast<int>(std::min<qint64>(y, kMaxColumn)));
  // The scroll area becomes the column's owner here; until now it had no parent.
  m_scroll->setWidget(m_column);

  Renderer* renderer = m_document->GetRenderer();
  connect(renderer, &Renderer::PageRendered, this, &ColumnViewStub::OnPageRendered);
  connect(renderer, &Renderer::Exception, this, &ColumnViewStub::OnRendererException);
  connect(renderer, &Renderer::Idle, this, &ColumnViewStub::OnRendererIdle);
  connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ColumnViewStub::RequestVisiblePages);
  connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnViewStub::RequestVisiblePages);
  connect(this, &ColumnViewStub::StateChanged, this, []() { TestProbe::StateChanged(); });
  m_mode = Mode(2, 0);
  setFocusPolicy(Qt::StrongFocus);
}

ColumnViewStub::~ColumnViewStub() {
  // The search thread, then the document's own threads, are stopped and
  // joined before the view goes.
  delete m_search;
  m_search = nullptr;
  delete m_conversion;
  m_conversion = nullptr;
  delete m_document;
  // IsIdle, RequestVisiblePages and OnRendererIdle test this pointer, so a late call finds null.
  m_document = nullptr;
}

bool ColumnViewStub::IsDocumentModified() const { return !m_undo->IsClean(); }

ConversionDocument* ColumnViewStub::GetDocument() const { return m_document; }

bool ColumnViewStub::IsIdle() const {
  Renderer* renderer = m_document ? m_document->GetRenderer() : nullptr;
  // Both are asked, since a finished page stays in m_pending until its result reaches
  // OnPageRendered.
  return m_pending.isEmpty() && (!renderer || renderer->IsIdle());
}

QRect ColumnViewStub::VisibleColumnRect() const {
  const QWidget* viewport = m_scroll->viewport();
  // In the column's coordinates: scrolled down by 500, the rectangle starts at y 500.
  return QRect(m_column->mapFrom(viewport, QPoint(0, 0)), viewport->size());
}

void ColumnViewStub::RequestVisiblePages() {
  // A hidden view asks for nothing; the viewport's Show event brings the request later.
  if (!m_document || !isVisible())
    return;
  const QRect visible = VisibleColumnRect();
  Renderer* renderer = m_document->GetRenderer();
  int first = -1, current = m_currentPage;
  for (int i = 0; i < m_items.size(); ++i) {
    const QRect& item = m_items[i];
    // The items run from top to bottom, so nothing after this one can be in view.
    if (item.top() > visible.bottom())
      break;
    if (!item.intersects(visible))
      continue;
    if (first < 0) {
      first = i;
      // The topmost page in view is the current one, even if only its last row shows. With no page
      // in view the old number stays.
      current = i + 1;
    }
    const quint32 pageNo = static_cast<quint32>(i + 1);
    // Keeps repeated scrolling from queuing a page again that is drawn or on its way.
    if (m_images.contains(pageNo) || m_pending.contains(pageNo))
      continue;
    auto job = std::make_shared<RenderingJob>(pageNo, item.size(), RenderingJob::MainView, false,
                                              RenderingJob::Visible, 1, 1, 1, 1, m_mode);
    // Noted before the renderer gets the job, so that its answer finds the entry.
    m_pending.insert(pageNo, job);
    renderer->AddJob(job);
  }
  // Images far from the view are dropped; they are drawn again when needed.
  while (m_images.size() > kKeptImages) {
    // Drops whichever end lies farther from the current page. With page 30 current and images from
    // 2 to 40, the distances are 28 and 10, so page 2 goes.
    const quint32 low = m_images.firstKey(), high = m_images.lastKey();
    const int around = std::max(0, current - 1);
    m_images.remove(std::abs(int(low) - 1 - around) > std::abs(int(high) - 1 - around) ? low : high);
  }
  if (current != m_currentPage) {
    m_currentPage = current;
    emit CurrentPageNoChanged(static_cast<quint32>(current));
  }
  emit StateChanged();
}

void ColumnViewStub::SetCurrentPage(int pageNo) {
  if (m_items.isEmpty())
    return;
  pageNo = std::max(1, std::min(pageNo, m_items.size()));
  // Leaves exactly the gap above the page in view. Any more would show the last row of the page
  // before, which would then count as current. Near the end the scroll bar stops earlier, and an
  // earlier page may become current.
  m_scroll->verticalScrollBar()->setValue(m_items[pageNo - 1].top() - kMargin);
  // Needed when the scroll bar is already at that value and emits nothing.
  RequestVisiblePages();
}

void ColumnViewStub::OnPageRendered(ConversionPagePtr page, RenderingJobPtr job) {
  if (!page || !job)
    return;
  const int index = int(job->GetPageNo()) - 1;
  // An image of another size than the page's place in the column would not fit when drawn, so it
  // is refused.
  if (index < 0 || index >= m_items.size() || job->GetImage().size() != m_items[index].size())
    return;
  auto it = m_pending.find(job->GetPageNo());
  // Only the job still waited for clears the entry; a late answer of an older job must not remove
  // a newer one. Its image is used either way.
  if (it != m_pending.end() && it.value() == job)
    m_pending.erase(it);
  m_images.insert(job->GetPageNo(), job->GetImage());
  m_column->update(m_items.value(int(job->GetPageNo()) - 1));
  emit StateChanged();
}

void ColumnViewStub::OnRendererException(KOB::Errors errors) {
  // The page stays blank; one failure is logged, the others are the same.
  if (!m_failed)
    VYK_LOG << ErrorsToQString(errors);
  m_failed = true;
  emit StateChanged();
}

// Failed pages leave no image, so clearing m_pending lets IsIdle become true and lets a later
// request try them again. The renderer is asked once more because new jobs may have come since the
// signal.
void ColumnViewStub::OnRendererIdle() {
  // Whatever was asked for is drawn or failed (drawn pages arrived first).
  if (m_document && m_document->GetRenderer()->IsIdle())
    m_pending.clear();
  emit StateChanged();
}

void ColumnViewStub::PaintColumn(QWidget* column) {
  QPainter painter(column);
  const QRect visible = VisibleColumnRect();
  for (int i = 0; i < m_items.size(); ++i) {
    const QRect& item = m_items[i];
    if (item.top() > visible.bottom())
      break;
    if (!item.intersects(visible))
      continue;
    auto image = m_images.find(static_cast<quint32>(i + 1));
    if (image != m_images.end())
      painter.drawImage(item.topLeft(), image.value());
    else
      painter.fillRect(item, Qt::white);
  }
  if (m_hitPage != 0 && m_hitRect.intersects(visible)) {
    painter.fillRect(m_hitRect, QColor(255, 200, 0, 90));
    painter.setPen(QColor(230, 120, 0));
    // drawRect draws one pixel beyond the given width and height; the smaller rectangle keeps the
    // outline inside m_hitRect, the area that is repainted when the hit goes.
    painter.drawRect(m_hitRect.adjusted(0, 0, -1, -1));
  }
}

void ColumnViewStub::SetBusy(bool busy) {
  // Works on a copy: SetMode compares with m_mode and would see no change if that were edited
  // directly.
  InteractionMode mode = m_mode;
  mode.locked = busy;
  SetMode(mode);
}

void ColumnViewStub::ShowSearchHit(quint32 pageNo, const RectAUS& hit) {
  const int index = int(pageNo) - 1;
  if (index < 0 || index >= m_items.size())
    return;
  ClearSearchHit();
  const QRect& item = m_items[index];
  // The hit is in points from the page's top left corner; at 96 dpi the scale is 1.333, so 72
  // points are 96 pixels.
  const double scale = m_dpi / 72.0;
  m_hitPage = pageNo;
  // Rounds outwards so that no edge of the hit is lost: 40.27 pixels of width become 42. The
  // result is cut to the page.
  m_hitRect = QRect(item.left() + int(std::floor(hit.x * scale)), item.top() + int(std::floor(hit.y * scale)),
                    int(std::ceil(hit.width * scale)) + 1, int(std::ceil(hit.height * scale)) + 1)
                  .intersected(item);
  // Scrolled only as far as needed to show the whole hit.
  m_scroll->ensureVisible(m_hitRect.center().x(), m_hitRect.center().y(), m_hitRect.width() / 2 + 20,
                          m_hitRect.height() / 2 + 20);
  m_column->update(m_hitRect);
  RequestVisiblePages();
  emit StateChanged();
}

void ColumnViewStub::ClearSearchHit() {
  if (m_hitPage == 0)
    return;
  // Must come before m_hitRect is emptied, or the old mark would stay on the screen.
  m_column->update(m_hitRect);
  m_hitPage = 0;
  m_hitRect = QRect();
  emit StateChanged();
}

QJsonArray ColumnViewStub::DescribeHit() const {
  if (m_hitPage == 0)
    return QJsonArray();
  const QPoint at = m_column->mapToGlobal(m_hitRect.topLeft());
  // Page number, then position in global screen coordinates and size in pixels.
  return QJsonArray{int(m_hitPage), at.x(), at.y(), m_hitRect.width(), m_hitRect.height()};
}

bool ColumnViewStub::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_column && event->type() == QEvent::Paint) {
    PaintColumn(m_column);
    // The paint event ends here, so the widget does not handle it a second time.
    return true;
  }
  if (watched == m_scroll->viewport()) {
    // Last global position of the pointer, set by the press that begins a drag and moved on with
    // each step.
    static QPoint last;
    switch (event->type()) {
    case QEvent::Resize:
    // Queued, because the filter sees the event before the scroll area has acted on it. The slot
    // is found by its name, which has to follow a renaming.
    case QEvent::Show: QMetaObject::invokeMethod(this, "RequestVisiblePages", Qt::QueuedConnection); break;
    case QEvent::MouseButtonPress: last = static_cast<QMouseEvent*>(event)->globalPos(); break;
    case QEvent::MouseMove:
      // The hand drags the pages.
      if (m_mode.mode == 2 && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPos();
        // Moving the pointer down by 20 lowers the scroll value by 20, so the page stays under the
        // hand.
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->value() - (now.y() - last.y()));
        m_scroll->horizontalScrollBar()->setValue(m_scroll->horizontalScrollBar()->value() - (now.x() - last.x()));
        last = now;
      }
      break;
    default: break;
    }
  }
  return MainDocView::eventFilter(watched, event);
}

void ColumnViewStub::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !m_mode.locked) {
    m_search->ClearHighlight();
    SetMode(Mode(1, 0));
    m_baseHand = false;
    return;
  }
  MainDocView::keyPressEvent(event);
}

void ColumnViewStub::SetMode(const InteractionMode& mode) {
  // An unchanged mode emits nothing; otherwise m_mode is set first, so receivers that ask the view
  // already see the new one.
  if (mode == m_mode)
    return;
  m_mode = mode;
  emit InteractionModeChanged(mode);
  emit StateChanged();
}

void ColumnViewStub::OnHandToolSelected() {
  m_baseHand = true;
  SetMode(Mode(2, 0));
}

void ColumnViewStub::OnInteractionToolSelected() {
  m_baseHand = false;
  SetMode(Mode(1, 0));
}

// Leaves m_baseHand alone, which still tells the tool chosen before the snapshot.
void ColumnViewStub::StartSnapshot() { SetMode(Mode(1, 1)); }

void ColumnViewStub::DescribeScreen(QJsonArray& onScreen, QJsonArray& viewport) const {
  const QWidget* port = m_scroll->viewport();
  const QPoint origin = port->mapToGlobal(QPoint(0, 0));
  viewport = QJsonArray{origin.x(), origin.y(), port->width(), port->height()};
  const QRect visible = VisibleColumnRect();
  for (int i = 0; i < m_items.size(); ++i) {
    const QRect& item = m_items[i];
    if (item.top() > visible.bottom())
      break;
    if (!item.intersects(visible))
      continue;
    const QPoint at = m_column->mapToGlobal(item.topLeft());
    // Entries are appended while viewport is replaced, so the caller passes an empty onScreen. The
    // last value tells whether the page's image is there or it still shows blank.
    onScreen.append(
        QJsonArray{i + 1, at.x(), at.y(), item.width(), item.height(), m_images.contains(static_cast<quint32>(i + 1))});
  }
}

} // namespace Vyk
} // namespace Brevanteclor
