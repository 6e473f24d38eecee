// The left dock: bound to a view, it starts as the document's page mode asks
// (outlines: the bookmarks panel) and keeps each view's panel and collapsed
// state.
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/AttachmentsPanel.h"
#include "app/SidePanels/BookmarksPanel.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "pdf/dal/Document.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/FakeDocView.h"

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

TEST(LeftSidePanels, PageModeChoosesTheStartPanelOncePerView) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession outline(AppTest::CorpusCopy("006-pdflatex-outline/pdflatex-outline.pdf"));
  AppTest::EditingSession plain(AppTest::CorpusCopy("025-attachment/with-attachment.pdf"));
  AppTest::EditingSession attachments(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  {
    Vyk::PdfDocument::NativeAccess lock(attachments.document.get());
    attachments.document->GetNativeDocument()->SetPageMode(
        Brevanteclor::MUZ::ADP::Dictionary_Catalog::PageMode::UseAttachments);
  }
  PdfView outlineView(outline.document.get()), plainView(plain.document.get()),
      attachmentsView(attachments.document.get());
  Vyk::LeftSidePanels dock;

  dock.SetMainDocView(&outlineView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::BookmarksIndex);
  EXPECT_FALSE(dock.IsCollapsed());
  EXPECT_GT(dock.GetBookmarksPanel()->GetTree()->topLevelItemCount(), 0);
  EXPECT_EQ(dock.GetThumbnailsPanel()->GetCells().size(), static_cast<int>(outline.document->GetPageCount()));

  dock.SetMainDocView(&plainView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::ThumbnailsIndex);
  EXPECT_TRUE(dock.IsCollapsed());
  EXPECT_EQ(dock.GetAttachmentsPanel()->GetTable()->rowCount(), 1);
  dock.SetCurrentStackIndex(Vyk::LeftSidePanels::AttachmentsIndex);

  dock.SetMainDocView(&attachmentsView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_FALSE(dock.IsCollapsed());

  // Back to the first views: their own panels, not the page mode again.
  dock.SetMainDocView(&outlineView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::BookmarksIndex);
  dock.OnCollapseClicked();
  dock.SetMainDocView(&plainView);
  EXPECT_EQ(dock.GetCurrentIndex(), Vyk::LeftSidePanels::AttachmentsIndex);
  EXPECT_FALSE(dock.IsCollapsed());
  dock.SetMainDocView(&outlineView);
  EXPECT_TRUE(dock.IsCollapsed());
  dock.SetMainDocView(nullptr);
  EXPECT_EQ(dock.GetBookmarksPanel()->GetTree()->topLevelItemCount(), 0);

  // Page modes outside the list change nothing.
  const int index = dock.GetCurrentIndex();
  dock.ApplyPageMode(17);
  EXPECT_EQ(dock.GetCurrentIndex(), index);
  EXPECT_FALSE(outline.document->GetNativeDocument()->IsModified());
}

} // namespace
