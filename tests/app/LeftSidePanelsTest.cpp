// The left dock: bound to a view, it starts as the document's page mode asks
// (outlines: the bookmarks panel) and each view keeps its own panel, collapsed
// state and width; the tabs show their panels' images.
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/AttachmentsPanel.h"
#include "app/SidePanels/BookmarksPanel.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Widgets/UIThemedWidget.h"
#include "pdf/dal/Document.h"
#include "tests/app/AnnotationTestSupport.h"
#include "app/Options/MainUIOptions.h"
#include "tests/app/FakeDocView.h"
#include "app/Common/UIHelpers.h"
#include "app/Widgets/ButtonStateImages.h"

#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

class PdfView : public AppTest::FakeDocView {
public:
  explicit PdfView(Vyk::PdfDocument* pdf) : m_pdf(pdf) {}
  Vyk::ConversionDocument* GetDocument() const override { return m_pdf; }

private:
  Vyk::PdfDocument* m_pdf;
};

// The start state and a restored width come queued, after the rebinding.
void Bind(Vyk::LeftSidePanels& dock, Vyk::MainDocView* view) {
  dock.SetMainDocView(view);
  // The start state, then the width it asks for.
  for (int i = 0; i < 2; ++i) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

QImage IconImage(const QIcon& icon) { return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32); }

// Sets the option for one test and puts it back.
struct ReadApplyPreferences {
  explicit ReadApplyPreferences(bool on)
      : previous(Vyk::MainUIOptions::Instance()->GetReadApplyDocViewerPreferences()) {
    Vyk::MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(on);
  }
  ~ReadApplyPreferences() { Vyk::MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(previous); }
  bool previous;
};

TEST(LeftSidePanels, PageModeChoosesTheStartPanelOncePerView) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession outline(AppTest::CorpusCopy("006-pdflatex-outline/pdflatex-outline.pdf"));
  AppTest::EditingSession plain(AppTest::CorpusCopy("025-attachment/with-attachment.pdf"));
  AppTest::EditingSession attachments(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(attachments.document.get());
    attachments.document->GetDALDocument()->SetPageMode(
        Brevanteclor::MUZ::ADP::Dictionary_Catalog::PageMode::UseAttachments);
  }
  PdfView outlineView(outline.document.get()), plainView(plain.document.get()),
      attachmentsView(attachments.document.get());
  ReadApplyPreferences on(true);
  Vyk::LeftSidePanels dock;

  // An outline asked for starts folded on the thumbnails, like no mode.
  Bind(dock, &outlineView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::ThumbnailsIndex);
  EXPECT_TRUE(dock.IsCollapsed());
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::BookmarksIndex);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::BookmarksIndex);
  EXPECT_FALSE(dock.IsCollapsed());
  EXPECT_GT(dock.GetBookmarksPanel()->GetTree()->topLevelItemCount(), 0);
  EXPECT_EQ(dock.GetThumbnailsPanel()->GetCells().size(), static_cast<int>(outline.document->GetPageCount()));

  Bind(dock, &plainView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::ThumbnailsIndex);
  EXPECT_TRUE(dock.IsCollapsed());
  EXPECT_EQ(dock.GetAttachmentsPanel()->GetTable()->rowCount(), 1);
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::AttachmentsIndex);

  Bind(dock, &attachmentsView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_FALSE(dock.IsCollapsed());

  // Back to the first views: their own panels, not the page mode again.
  Bind(dock, &outlineView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::BookmarksIndex);
  dock.OnCollapseClicked();
  Bind(dock, &plainView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_FALSE(dock.IsCollapsed());
  Bind(dock, &outlineView);
  EXPECT_TRUE(dock.IsCollapsed());
  Bind(dock, nullptr);
  EXPECT_EQ(dock.GetBookmarksPanel()->GetTree()->topLevelItemCount(), 0);

  // Page modes outside the list change nothing.
  const int index = dock.GetCurrentIndex();
  dock.ApplyPageMode(17);
  EXPECT_EQ(dock.GetCurrentIndex(), index);
  EXPECT_FALSE(outline.document->GetDALDocument()->IsModified());

  // The records are the views' own, handed back as stored.
  EXPECT_TRUE(outlineView.GetLeftSidePanelsState().started);
  EXPECT_TRUE(outlineView.GetLeftSidePanelsState().collapsed);
  EXPECT_EQ(plainView.GetLeftSidePanelsState().index, Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_FALSE(plainView.GetLeftSidePanelsState().collapsed);
}

TEST(LeftSidePanels, TabsShowTheCurrentPanelsPressedImageAndTheOthersNormal) {
  AppTest::StartPdfLibrary();
  Vyk::LeftSidePanels dock;
  QTabBar* bar = dock.GetTabBar();
  ASSERT_EQ(bar->count(), 3);
  const Vyk::LeftSidePanel* panels[] = {dock.GetThumbnailsPanel(), dock.GetBookmarksPanel(),
                                        dock.GetAttachmentsPanel()};
  const char* names[] = {"Thumbnails", "Bookmarks", "Attachments"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(panels[i]->GetSelectedIconPath().contains(QString("TabBar-LeftSidePanels-%1-Pressed.").arg(names[i])));
    EXPECT_TRUE(panels[i]->GetIconPath().contains(QString("TabBar-LeftSidePanels-%1-Normal.").arg(names[i])));
    EXPECT_FALSE(QIcon(panels[i]->GetIconPath()).pixmap(24, 24).isNull());
    EXPECT_NE(IconImage(QIcon(panels[i]->GetSelectedIconPath())), IconImage(QIcon(panels[i]->GetIconPath())));
    EXPECT_EQ(bar->tabToolTip(i), panels[i]->GetTitle());
  }
  auto expectIcons = [&](int current) {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(IconImage(bar->tabIcon(i)),
                IconImage(QIcon(i == current ? panels[i]->GetSelectedIconPath() : panels[i]->GetIconPath())))
          << "tab " << i << " with " << current << " current";
  };
  expectIcons(0);
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_EQ(bar->currentIndex(), 2);
  expectIcons(2);
  // A click on the current tab collapses on it; a click on another expands there.
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_TRUE(dock.IsCollapsed());
  expectIcons(2);
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::BookmarksIndex);
  EXPECT_FALSE(dock.IsCollapsed());
  expectIcons(1);
}

TEST(LeftSidePanels, EachViewGetsItsOwnWidthBackAndTheOptionOffAlwaysExpands) {
  AppTest::StartPdfLibrary();
  ReadApplyPreferences on(true);
  AppTest::EditingSession first(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  AppTest::EditingSession second(AppTest::CorpusCopy("025-attachment/with-attachment.pdf"));
  PdfView a(first.document.get()), b(second.document.get());
  a.page = 1;
  b.page = 1;
  QMainWindow window;
  window.resize(1000, 700);
  window.setCentralWidget(new QWidget);
  auto* dock = new Vyk::LeftSidePanels(&window);
  window.addDockWidget(Qt::LeftDockWidgetArea, dock);
  window.show();
  dock->show();

  // Both start collapsed (no page mode); each is opened and given a width.
  Bind(*dock, &a);
  EXPECT_TRUE(dock->IsCollapsed());
  EXPECT_EQ(dock->width(), dock->GetTabBar()->sizeHint().width());
  dock->SetCurrentStackIndex(Vyk::LeftSidePanels::ThumbnailsIndex);
  window.resizeDocks({dock}, {320}, Qt::Horizontal);
  QApplication::processEvents();
  const int widthA = dock->width();
  EXPECT_GT(widthA, 250);

  Bind(*dock, &b);
  EXPECT_TRUE(dock->IsCollapsed());
  dock->SetCurrentStackIndex(Vyk::LeftSidePanels::AttachmentsIndex);
  window.resizeDocks({dock}, {220}, Qt::Horizontal);
  QApplication::processEvents();
  const int widthB = dock->width();
  EXPECT_LT(widthB, widthA);

  Bind(*dock, &a);
  EXPECT_FALSE(dock->IsCollapsed());
  EXPECT_EQ(dock->GetCurrentIndex(), Vyk::LeftSidePanels::ThumbnailsIndex);
  EXPECT_EQ(dock->width(), widthA);
  EXPECT_EQ(a.GetLeftSidePanelsState().width, widthA);
  Bind(*dock, &b);
  EXPECT_EQ(dock->GetCurrentIndex(), Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_EQ(dock->width(), widthB);

  // Collapsed on a: it comes back collapsed with the option on...
  Bind(*dock, &a);
  dock->OnCollapseClicked();
  Bind(*dock, &b);
  Bind(*dock, &a);
  EXPECT_TRUE(dock->IsCollapsed());
  Bind(*dock, &b);
  // ...and expanded on its own panel with the option off.
  {
    ReadApplyPreferences off(false);
    Bind(*dock, &a);
    EXPECT_FALSE(dock->IsCollapsed());
    EXPECT_EQ(dock->GetCurrentIndex(), Vyk::LeftSidePanels::ThumbnailsIndex);
  }

  // A tab without a view: nothing bound, nothing applied, the dock stays.
  dock->OnCollapseClicked();
  Bind(*dock, nullptr);
  EXPECT_TRUE(dock->IsCollapsed());
  EXPECT_TRUE(dock->isVisible());
  dock->OnInteractionModeChanged(Vyk::InteractionMode());
  EXPECT_TRUE(dock->isVisible());
}

// The bookmarks and attachments panels are made when first shown or asked
// for: until then the dock has the same tabs, width and sizes, and a panel
// made later is in its place, bound to the view and in the last mode.
TEST(LeftSidePanels, TheHiddenPanelsAreBuiltWhenFirstNeededAndTheDockKeepsItsSizes) {
  AppTest::StartPdfLibrary();
  struct Scale {
    double was = Vyk::GetUIScaleFactor();
    ~Scale() { Vyk::SetUIScaleFactor(was); }
  } scale;
  for (const double factor : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(factor);
    Vyk::SetUIScaleFactor(factor);
    // One dock with its hidden panels built at once, one without.
    struct Docked {
      QMainWindow window;
      Vyk::LeftSidePanels* dock;
      explicit Docked(bool build) : dock(new Vyk::LeftSidePanels(&window)) {
        if (build) {
          dock->GetBookmarksPanel();
          dock->GetAttachmentsPanel();
        }
        window.resize(900, 600);
        window.setCentralWidget(new QWidget);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.show();
        dock->show();
        dock->SetCurrentStackIndex(Vyk::LeftSidePanels::ThumbnailsIndex);
        QApplication::processEvents();
      }
    };
    Docked built(true), lazy(false);
    ASSERT_EQ(lazy.dock->FindBookmarksPanel(), nullptr);
    ASSERT_EQ(lazy.dock->FindAttachmentsPanel(), nullptr);
    ASSERT_FALSE(lazy.dock->IsCollapsed());
    EXPECT_EQ(lazy.dock->geometry(), built.dock->geometry());
    EXPECT_EQ(lazy.dock->minimumSizeHint(), built.dock->minimumSizeHint());
    EXPECT_EQ(lazy.dock->minimumWidth(), built.dock->minimumWidth());
    EXPECT_EQ(lazy.window.minimumSizeHint(), built.window.minimumSizeHint());
    EXPECT_EQ(lazy.window.centralWidget()->geometry(), built.window.centralWidget()->geometry());
    QTabBar* bar = lazy.dock->GetTabBar();
    ASSERT_EQ(bar->count(), 3);
    for (int i = 0; i < bar->count(); ++i) {
      EXPECT_EQ(bar->tabToolTip(i), built.dock->GetTabBar()->tabToolTip(i)) << i;
      EXPECT_EQ(IconImage(bar->tabIcon(i)), IconImage(built.dock->GetTabBar()->tabIcon(i))) << i;
    }
    EXPECT_EQ(lazy.dock->FindBookmarksPanel(), nullptr) << "looked at, not built";
  }

  // Shown later: in its place, current, bound to the view and in the last mode.
  AppTest::EditingSession outline(AppTest::CorpusCopy("006-pdflatex-outline/pdflatex-outline.pdf"));
  AppTest::EditingSession attached(AppTest::CorpusCopy("025-attachment/with-attachment.pdf"));
  PdfView outlineView(outline.document.get()), attachedView(attached.document.get());
  ReadApplyPreferences off(false);
  Vyk::LeftSidePanels dock;
  Vyk::InteractionMode busy;
  busy.mode = 1;
  busy.locked = true;
  dock.OnInteractionModeChanged(busy);
  Bind(dock, &outlineView);
  ASSERT_EQ(dock.FindBookmarksPanel(), nullptr);
  QWidget* place = dock.findChild<QStackedWidget*>()->widget(Vyk::LeftSidePanels::BookmarksIndex);
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::BookmarksIndex);
  const Vyk::BookmarksPanel* bookmarks = dock.FindBookmarksPanel();
  ASSERT_NE(bookmarks, nullptr);
  auto* stack = dock.findChild<QStackedWidget*>();
  EXPECT_EQ(stack->count(), 3);
  EXPECT_NE(stack->widget(Vyk::LeftSidePanels::BookmarksIndex), place);
  EXPECT_EQ(stack->currentWidget(), bookmarks);
  EXPECT_EQ(bookmarks->parentWidget(), stack);
  EXPECT_FALSE(bookmarks->isEnabled()) << "the busy mode announced before it was built";
  EXPECT_GT(dock.GetBookmarksPanel()->GetTree()->topLevelItemCount(), 0);
  // Out of the busy mode its collapse button collapses the dock.
  Vyk::InteractionMode idle;
  idle.mode = 1;
  dock.OnInteractionModeChanged(idle);
  dock.GetBookmarksPanel()->GetCollapseButton()->click();
  EXPECT_TRUE(dock.IsCollapsed());

  // Bound before it is built: the attachments list reads the view's document.
  Bind(dock, &attachedView);
  EXPECT_TRUE(dock.FindBookmarksPanel()->isEnabled());
  ASSERT_EQ(dock.FindAttachmentsPanel(), nullptr);
  EXPECT_EQ(dock.GetAttachmentsPanel()->GetTable()->rowCount(), 1);
  EXPECT_TRUE(dock.FindAttachmentsPanel()->isEnabled());
  EXPECT_EQ(stack->widget(Vyk::LeftSidePanels::AttachmentsIndex), dock.FindAttachmentsPanel());
  // Closing documents and reloading reach only what is built; nothing fails.
  dock.OnDocumentClose(outline.document.get());
  dock.ReloadAttachments();
  EXPECT_EQ(dock.GetAttachmentsPanel()->GetTable()->rowCount(), 1);
}

TEST(LeftSidePanels, UntilFirstShownTheDockShowsExactlyWhileAViewIsCurrent) {
  QMainWindow window;
  auto* dock = new Vyk::LeftSidePanels(&window);
  window.addDockWidget(Qt::LeftDockWidgetArea, dock);
  window.show();
  EXPECT_FALSE(dock->isVisible());
  EXPECT_FALSE(dock->WasShownOnce());
  Vyk::InteractionMode mode;
  mode.mode = 1;
  dock->OnInteractionModeChanged(mode);
  EXPECT_TRUE(dock->isVisible());
  EXPECT_TRUE(dock->WasShownOnce());
  dock->OnInteractionModeChanged(Vyk::InteractionMode());
  EXPECT_TRUE(dock->isVisible());
}

} // namespace

namespace {

// The header row of every left panel: its menu button, then the extra
// widgets, then the collapse button, whose click collapses the dock and does
// nothing else.
TEST(LeftSidePanelHeader, EachPanelsCollapseButtonCollapsesTheDockAndComesLastInTheRow) {
  Vyk::LeftSidePanels dock;
  dock.resize(400, 600);
  dock.show();
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::ThumbnailsIndex);
  const QList<Vyk::LeftSidePanel*> panels = {dock.GetThumbnailsPanel(), dock.GetBookmarksPanel(),
                                             dock.GetAttachmentsPanel()};
  const int indices[] = {Vyk::LeftSidePanels::ThumbnailsIndex, Vyk::LeftSidePanels::BookmarksIndex,
                         Vyk::LeftSidePanels::AttachmentsIndex};
  for (int i = 0; i < panels.size(); ++i) {
    Vyk::LeftSidePanel* panel = panels[i];
    SCOPED_TRACE(panel->GetTitle().toStdString());
    Vyk::LeftSidePanel::CollapseButton* collapse = panel->GetCollapseButton();
    ASSERT_NE(collapse, nullptr);
    ASSERT_NE(panel->GetMenuButton(), nullptr);
    EXPECT_EQ(collapse->toolTip(), "Hide Side Panels");
    EXPECT_EQ(collapse->focusPolicy(), Qt::NoFocus);
    // The row, first in the main column: menu button first, collapse button last.
    ASSERT_NE(panel->layout(), nullptr);
    QLayout* row = panel->layout()->itemAt(0)->layout();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->itemAt(0)->widget(), panel->GetMenuButton());
    EXPECT_EQ(row->itemAt(row->count() - 1)->widget(), collapse);
    // The row sits on the main column's own margins; the title button shows
    // its idle frame, and the arrows are drawn at the plain scale too.
    EXPECT_EQ(row->contentsMargins(), QMargins());
    EXPECT_EQ(panel->GetMenuButton()->GetFrameColor(), QColor(128, 128, 128));
    EXPECT_TRUE(collapse->GetImage().endsWith("/ShowHideButton/Left." + Vyk::GetImageFileSuffix()));
    EXPECT_FALSE(collapse->GetStateImages().GetPath(Vyk::ImageState::Normal).isEmpty())
        << "the collapse button shows its picture";
    // Shown and expanded on this panel, the button collapses the dock.
    dock.SetCurrentStackIndex(indices[i]);
    if (dock.IsCollapsed())
      dock.SetCurrentStackIndex(indices[i]);
    ASSERT_FALSE(dock.IsCollapsed());
    ASSERT_EQ(dock.GetCurrentIndex(), indices[i]);
    int reported = 0;
    QObject::connect(panel, &Vyk::LeftSidePanel::CollapseClicked, [&reported]() { ++reported; });
    collapse->click();
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(dock.IsCollapsed());
    EXPECT_EQ(dock.GetCurrentIndex(), indices[i]) << "the panel stays the dock's choice";
    EXPECT_EQ(dock.width(), dock.GetTabBar()->sizeHint().width());
    // A click on its tab brings it back.
    dock.SetCurrentStackIndex(indices[i]);
    EXPECT_FALSE(dock.IsCollapsed());
  }
  // The attachments' export button sits between the stretch and the collapse button.
  QLayout* row = dock.GetAttachmentsPanel()->layout()->itemAt(0)->layout();
  ASSERT_NE(row, nullptr);
  ASSERT_GE(row->count(), 4);
  QWidget* beforeLast = row->itemAt(row->count() - 2)->widget();
  ASSERT_NE(beforeLast, nullptr);
  EXPECT_EQ(beforeLast->toolTip(), "Export File");
  EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr) << "the stretch after the menu button";
}

// A panel fills its main column after the header row and installs it: the
// column stays the panel's layout, with the header first and the content after.
class FilledLeftPanel : public Vyk::LeftSidePanel {
public:
  FilledLeftPanel() : LeftSidePanel("Filled", ":/Images/SidePanels/TabBar-LeftSidePanels-Thumbnails.svg", nullptr) {
    CreateHeaderBar(nullptr);
    content = new QWidget(this);
    GetLayout()->addWidget(content);
    ApplyLayout();
    ApplyLayout();
  }
  void SetMainDocView(Vyk::MainDocView*) override {}
  QLayout* Column() const { return GetLayout(); }
  QWidget* content;
};

// Warnings about layouts (a second layout set on a widget is one).
QStringList g_leftPanelWarnings;
void KeepLeftPanelWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.contains("QLayout"))
    g_leftPanelWarnings << text;
}

TEST(LeftSidePanelHeader, ApplyLayoutKeepsTheMainColumnWithTheHeaderFirst) {
  g_leftPanelWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(KeepLeftPanelWarnings);
  FilledLeftPanel panel;
  qInstallMessageHandler(previous);
  EXPECT_TRUE(g_leftPanelWarnings.isEmpty()) << g_leftPanelWarnings.join("; ").toStdString();
  EXPECT_EQ(panel.layout(), panel.Column());
  ASSERT_EQ(panel.Column()->count(), 2);
  // The header row is a row layout appended to the column first.
  QLayout* header = panel.Column()->itemAt(0)->layout();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->itemAt(0)->widget(), panel.GetMenuButton());
  EXPECT_EQ(header->spacing(), Vyk::UIScaled(10));
  EXPECT_EQ(panel.Column()->itemAt(1)->widget(), panel.content);
  // The base itself: its name for its style sheet, its least width, and a
  // themed widget that a theme change reaches.
  EXPECT_EQ(panel.objectName(), "leftSidePanelWidget");
  EXPECT_TRUE(panel.styleSheet().startsWith("#leftSidePanelWidget{border-left: ")) << panel.styleSheet().toStdString();
  EXPECT_EQ(panel.minimumWidth(), Vyk::UIScaled(220));
  EXPECT_EQ(panel.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
  EXPECT_EQ(panel.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  EXPECT_NE(dynamic_cast<Vyk::UIThemedWidget*>(static_cast<QWidget*>(&panel)), nullptr);
  EXPECT_EQ(panel.GetTitle(), "Filled");
}

} // namespace
