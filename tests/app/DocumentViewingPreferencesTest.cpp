// How a document asks to be shown, read through the application's document:
// information entries, viewer-preference flags, page mode and layout, the
// open destination as the view applies it, and page sizes by run.
#include "app/Common/ApplicationFolders.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;

namespace {

// Fixture that writes small PDFs into a temporary folder of its own and opens them through the
// application's document class. A test states just the catalog or information entries it is about;
// Open supplies the rest.
class ViewingPreferences : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    // The application's file system may already be set up by the time a test starts, and then it
    // is not initialized a second time.
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  void TearDown() override { Vyk::UnInitFileSystem(); }

  // Five pages (page 3 wider), catalog entries as given; the cross-reference
  // table is made by qpdf.
  std::unique_ptr<Vyk::PdfDocument> Open(const QByteArray& catalogEntries, const QByteArray& info = QByteArray()) {
    // Object numbers are fixed: 1 is the catalog, 2 the page tree, 3 to 7 the pages. Page n is
    // therefore object n + 2, and a destination of [4 0 R ...] in a test means page 2.
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R " + catalogEntries + " >> endobj\n" +
                     "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 >> endobj\n";
    // Object 5, which is page 3, gets 700 by 300; the other four pages get 200 by 100.
    for (int i = 3; i <= 7; ++i)
      pdf += QByteArray::number(i) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
             (i == 5 ? "700 300" : "200 100") + "] >> endobj\n";
    // Written into every fixture, but reachable only when the catalog entries refer to object 8.
    pdf += "8 0 obj << /Dests << /Here [4 0 R /Fit] >> >> endobj\n";
    // Without info neither object 9 nor the trailer's /Info is written, which gives a document
    // with no information dictionary at all.
    if (!info.isEmpty())
      pdf += "9 0 obj " + info + " endobj\n";
    pdf += "trailer << /Root 1 0 R " + QByteArray(info.isEmpty() ? "" : "/Info 9 0 R ") + ">>\n%%EOF\n";
    // The counter gives each document a new name, so a test can hold two of them open without one
    // overwriting the other's file.
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("doc%1.pdf").arg(++m_count));
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function that returns a pointer.
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    return std::unique_ptr<Vyk::PdfDocument>(new Vyk::PdfDocument(fixed, QString(), nullptr));
  }

  QTemporaryDir m_dir;
  int m_count = 0;
};

// Each row puts one open action in the catalog and states what GetOpenDestination reports. Pages
// count from 1, so 6 0 R is page 4. For XYZ a null zoom becomes 1.0, 0.5 stays as it is and 12
// comes back as 4.0. FitR and FitBH are reported as DestinationFitV.
TEST_F(ViewingPreferences, TheOpenDestinationIsReportedAsTheViewAppliesIt) {
  struct Case {
    QByteArray openAction;
    // When false, the three fields below are fillers and are not compared.
    bool found;
    qint32 fit;
    quint32 page;
    double zoom;
  } cases[] = {
      {"/OpenAction [4 0 R /XYZ 0 0 null]", true, Vyk::DestinationXYZ, 2, 1.0},
      {"/OpenAction [4 0 R /XYZ 0 0 12]", true, Vyk::DestinationXYZ, 2, 4.0},
      {"/OpenAction [5 0 R /XYZ null null 0.5]", true, Vyk::DestinationXYZ, 3, 0.5},
      {"/OpenAction [6 0 R /Fit]", true, Vyk::DestinationFit, 4, 1.0},
      {"/OpenAction << /S /GoTo /D [7 0 R /FitH 80] >>", true, Vyk::DestinationFitH, 5, 1.0},
      // The other fits: page 1 at its natural size, whatever page they name.
      {"/OpenAction [7 0 R /FitV 0]", true, Vyk::DestinationFitV, 1, 1.0},
      {"/OpenAction [6 0 R /FitR 0 0 100 50]", true, Vyk::DestinationFitV, 1, 1.0},
      {"/OpenAction << /S /GoTo /D [5 0 R /FitBH 20] >>", true, Vyk::DestinationFitV, 1, 1.0},
      // Another file's page is no place in this one.
      {"/OpenAction << /S /GoToR /F (other.pdf) /D [0 /Fit] >>", false, 0, 0, 0},
      {"/OpenAction << /S /GoTo /D /Here >> /Dests 8 0 R", false, 0, 0, 0},
      {"/OpenAction << /S /URI /URI (https://example.com/) >>", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.openAction.toStdString());
    const auto document = Open(c.openAction);
    Vyk::PdfDestination out;
    // A value no five-page document can report, so a failed call that still wrote to the result
    // would be noticed.
    out.pageNo = 99;
    EXPECT_EQ(document->GetOpenDestination(out), c.found);
    if (c.found) {
      EXPECT_EQ(out.fitType, c.fit);
      EXPECT_EQ(out.pageNo, c.page);
      EXPECT_DOUBLE_EQ(out.zoom, c.zoom);
    } else {
      EXPECT_EQ(out.pageNo, 99u) << "left unchanged";
    }
  }
}

TEST_F(ViewingPreferences, ModesLayoutsAndFlagsComeFromTheCatalog) {
  // A row gives catalog entries and the getters' answers to them. Names that are not known, such
  // as /Bogus, give the same defaults as missing entries.
  struct Case {
    QByteArray entries;
    Vyk::PdfPageMode mode;
    Vyk::PdfPageLayout layout;
    // Follows the viewer preference only while the page mode is FullScreen: /UseThumbs gives
    // NonFullScreenUseThumbs there, but NonFullScreenUseNone beside /UseAttachments.
    Vyk::PdfNonFullScreenPageMode nonFull;
    bool hideToolbar, fitWindow, displayTitle;
  } cases[] = {
      {"", Vyk::PageModeUseNone, Vyk::PageLayoutSinglePage, Vyk::NonFullScreenUseNone, false, false, false},
      {"/PageMode /UseOC /PageLayout /TwoPageRight", Vyk::PageModeUseOC, Vyk::PageLayoutTwoPageRight,
       Vyk::NonFullScreenUseNone, false, false, false},
      {"/PageMode /Bogus /PageLayout /Nowhere", Vyk::PageModeUseNone, Vyk::PageLayoutSinglePage,
       Vyk::NonFullScreenUseNone, false, false, false},
      {"/PageMode /FullScreen /ViewerPreferences << /HideToolbar true /FitWindow true /DisplayDocTitle true "
       "/NonFullScreenPageMode /UseThumbs >>",
       Vyk::PageModeFullScreen, Vyk::PageLayoutSinglePage, Vyk::NonFullScreenUseThumbs, true, true, true},
      // The mode after full screen means something only with full screen.
      {"/PageMode /UseAttachments /ViewerPreferences << /NonFullScreenPageMode /UseThumbs >>",
       Vyk::PageModeUseAttachments, Vyk::PageLayoutSinglePage, Vyk::NonFullScreenUseNone, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries.toStdString());
    const auto document = Open(c.entries);
    EXPECT_EQ(document->GetPageMode(), c.mode);
    EXPECT_EQ(document->GetPageLayout(), c.layout);
    EXPECT_EQ(document->GetNonFullScreenPageMode(), c.nonFull);
    EXPECT_EQ(document->GetHideToolbar(), c.hideToolbar);
    EXPECT_EQ(document->GetFitWindow(), c.fitWindow);
    EXPECT_EQ(document->GetDisplayDocTitle(), c.displayTitle);
    // No row sets these three flags, so they have to stay false even when the other flags beside
    // them are true.
    EXPECT_FALSE(document->GetHideMenubar());
    EXPECT_FALSE(document->GetHideWindowUI());
    EXPECT_FALSE(document->GetCenterWindow());
  }
}

TEST_F(ViewingPreferences, InformationEntriesKeepEveryCharacter) {
  const auto document =
      Open("", "<< /Title <FEFF00C60072D83DDCC4> /Creator (LaTeX with hyperref) /Author (A. N. Author) >>");
  // The title's last two units, D83D and DCC4, are a surrogate pair and have to become one
  // character, written here as four UTF-8 bytes. The other entries are plain literal strings.
  EXPECT_EQ(document->GetTitle(), QString::fromUtf8("\xc3\x86r\xf0\x9f\x93\x84"));
  EXPECT_EQ(document->GetCreator(), "LaTeX with hyperref");
  EXPECT_EQ(document->GetAuthor(), "A. N. Author");
  EXPECT_EQ(document->GetSubject(), "") << "a missing entry is empty";
  // A second document while the first is still open, this time with no information dictionary.
  const auto bare = Open("");
  EXPECT_EQ(bare->GetTitle(), "") << "no information dictionary: empty, no failure";
}

TEST_F(ViewingPreferences, AnInformationEntryOfBrokenUtf16IsAnErrorNotAReplacedCharacter) {
  // A stray surrogate would otherwise reach the properties dialog as text that
  // is no character; the getter raises and the caller shows the error.
  const struct {
    // A hexadecimal string that begins with the byte order mark FEFF, so what follows is read as
    // big-endian UTF-16.
    const char* title;
    const char* why;
  } broken[] = {
      {"<FEFF0041D800>", "a high surrogate at the end"},
      {"<FEFFD8000041>", "a high surrogate before a plain unit"},
      {"<FEFF0041DC00>", "a low surrogate alone"},
  };
  for (const auto& entry : broken) {
    // Opening such a document succeeds; the error comes only when the damaged entry is asked for.
    const auto document = Open("", QByteArray("<< /Title ") + entry.title + " /Author (kept) >>");
    EXPECT_THROW(document->GetTitle(), KOB::Errors) << entry.why;
    EXPECT_EQ(document->GetAuthor(), "kept") << entry.why << ": the other entries still read";
  }
}

TEST_F(ViewingPreferences, PageSizesByRunKeepTheOtherEntries) {
  const auto document = Open("");
  using Size = KOB::Size<Vyk::VykUserSpace>;
  // Starts with one entry of 1 by 1, so the call below has to lengthen the vector and still leave
  // index 0 alone.
  QVector<Size> sizes{Size(1, 1)};
  // Three runs that must be refused in a document of five pages: one starting at page 0, one whose
  // end lies before its start, and one reaching past the last page.
  for (const auto& run : {std::make_pair(0u, 3u), std::make_pair(3u, 2u), std::make_pair(4u, 6u)}) {
    try {
      document->GetPageSizes(run.first, run.second, sizes);
      ADD_FAILURE() << run.first << ".." << run.second << " accepted";
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(errors.back().GetCode(), "Vyk::ERR_OUT_OF_RANGE");
    }
  }
  // Page n is stored at index n - 1, so the run from 2 to 3 fills indexes 1 and 2.
  document->GetPageSizes(2, 3, sizes);
  // The vector grows to the document's page count, not to the end of the run. ASSERT, because the
  // lines below index into it.
  ASSERT_EQ(sizes.size(), 5);
  EXPECT_EQ(sizes[0].width, 1) << "outside the run: kept";
  EXPECT_EQ(sizes[1].width, 200);
  EXPECT_EQ(sizes[1].height, 100);
  EXPECT_EQ(sizes[2].width, 700);
  EXPECT_EQ(sizes[2].height, 300);
  EXPECT_EQ(sizes[4].width, 0) << "new entries are empty";
}

} // namespace
