// The zoom a newly opened document is shown at: its open destination's kind
// and zoom when the documents' preferences are read, then the preference for
// all documents when it is set.
#include "app/Options/MainUIOptions.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/PdfDocument.h"
#include "tests/app/DocumentTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Brevanteclor::Vyk;

class DocViewOpenZoom : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override {
    MainUIOptions* options = MainUIOptions::Instance();
    m_read = options->GetReadApplyDocViewerPreferences();
    m_all = options->GetUseViewerPreferencesForAllDocs();
    m_zoom = options->GetViewerPreferencesZoom();
    m_layout = options->GetViewerPreferencesPageLayout();
  }
  void TearDown() override {
    MainUIOptions* options = MainUIOptions::Instance();
    options->SetReadApplyDocViewerPreferences(m_read);
    options->SetUseViewerPreferencesForAllDocs(m_all);
    options->SetViewerPreferencesZoom(m_zoom);
    options->SetViewerPreferencesPageLayout(m_layout);
  }

  // What a newly opened view shows.
  struct Shown {
    Zoom zoom;
    int viewMode;
    int page;
    // The current page as the document knows it (what its dialogs read).
    int documentPage;
  };

  // Three Letter pages with the catalog entries given, shown in a view.
  Zoom OpenAndShow(const QByteArray& catalogEntries) { return OpenAndLook(catalogEntries).zoom; }
  Shown OpenAndLook(const QByteArray& catalogEntries) {
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R " + catalogEntries +
                     " >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >> endobj\n";
    for (int i = 3; i <= 5; ++i)
      pdf += QByteArray::number(i) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >> endobj\n";
    pdf += "trailer << /Root 1 0 R >>\n%%EOF\n";
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("doc%1.pdf").arg(++m_count));
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    DocumentTabView view(new PdfDocument(fixed, QString(), nullptr), nullptr);
    view.resize(1000, 800);
    view.show();
    view.InitView();
    EXPECT_TRUE(AppTest::PollEvents([&view]() { return view.IsIdle(); }));
    return {view.GetZoom(), view.GetPagesView()->GetViewMode(), view.GetCurrentPageNo(),
            view.GetPdfDocument()->GetCurrentPageNo()};
  }

  void ExpectShown(const Shown& shown, int viewMode, int zoomMode, double factor, int page) {
    EXPECT_EQ(shown.viewMode, viewMode);
    EXPECT_EQ(shown.zoom.fitting, zoomMode);
    if (zoomMode == Factor) {
      EXPECT_DOUBLE_EQ(shown.zoom.factor, factor);
    }
    EXPECT_EQ(shown.page, page);
    EXPECT_EQ(shown.documentPage, page);
  }

  QTemporaryDir m_dir;
  int m_count = 0;
  bool m_read = true, m_all = false;
  QString m_zoom, m_layout;
};

// Whatever the document asks for, a first start (no options file) shows it
// as one continuous column at actual size on its first page.
TEST_F(DocViewOpenZoom, AFirstStartShowsEveryDocumentAsOneColumnAtActualSize) {
  MainUIOptions::DeleteInstance();
  QFile::remove(MainUIOptions::Instance()->GetFilePath());
  MainUIOptions::Instance()->Load();
  ASSERT_TRUE(MainUIOptions::Instance()->IsFirstRun());
  const QByteArray asked[] = {
      "",
      "/PageLayout /TwoPageLeft /OpenAction [5 0 R /XYZ 0 0 2]",
      "/PageLayout /SinglePage /OpenAction [4 0 R /Fit]",
      "/PageLayout /TwoColumnRight /OpenAction << /S /GoTo /D [5 0 R /FitH 80] >>",
  };
  for (const QByteArray& entries : asked) {
    SCOPED_TRACE(entries.constData());
    ExpectShown(OpenAndLook(entries), MainPagesView::SinglePageContinuous, ActualSize, 0, 1);
  }
}

// With the document's own preferences read, its /PageLayout lays it out and
// its open destination gives the zoom and the page.
TEST_F(DocViewOpenZoom, TheDocumentsOwnLayoutZoomAndPageApplyWhenItsPreferencesAreRead) {
  MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(true);
  MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(false);
  const struct {
    QByteArray entries;
    int viewMode, zoomMode;
    double factor;
    int page;
  } cases[] = {
      {"/PageLayout /TwoPageLeft /OpenAction [5 0 R /XYZ 0 0 2]", MainPagesView::TwoPage, Factor, 2.0, 3},
      {"/PageLayout /OneColumn /OpenAction [5 0 R /Fit]", MainPagesView::SinglePageContinuous, FitPage, 0, 3},
      {"/PageLayout /TwoColumnLeft /OpenAction << /S /GoTo /D [5 0 R /FitH 80] >>", MainPagesView::TwoPageContinuous,
       FitWidth, 0, 3},
      {"/PageLayout /TwoPageRight", MainPagesView::TwoPage, Factor, 1.0, 1},
      {"/OpenAction [4 0 R /XYZ null null 0.5]", MainPagesView::SinglePageContinuous, Factor, 0.5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.constData());
    ExpectShown(OpenAndLook(c.entries), c.viewMode, c.zoomMode, c.factor, c.page);
  }
  // Read together with the words for all documents: the layout and page are
  // the document's, the zoom the stored one.
  MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(true);
  MainUIOptions::Instance()->SetViewerPreferencesPageLayout("Single Page");
  MainUIOptions::Instance()->SetViewerPreferencesZoom("Fit Page");
  ExpectShown(OpenAndLook("/PageLayout /TwoColumnLeft /OpenAction [5 0 R /XYZ 0 0 2]"),
              MainPagesView::TwoPageContinuous, FitPage, 0, 3);
  // Not read: the stored words, and the first page.
  MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(false);
  ExpectShown(OpenAndLook("/PageLayout /TwoColumnLeft /OpenAction [5 0 R /XYZ 0 0 2]"), MainPagesView::SinglePage,
              FitPage, 0, 1);
  // Neither: the view as it starts.
  MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(false);
  ExpectShown(OpenAndLook("/PageLayout /TwoColumnLeft /OpenAction [5 0 R /XYZ 0 0 2]"),
              MainPagesView::SinglePageContinuous, Factor, 1.0, 1);
}

TEST_F(DocViewOpenZoom, TheOpenDestinationsKindAndZoomChooseTheFirstZoom) {
  MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(true);
  MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(false);
  const struct {
    QByteArray entries;
    int mode;
    double factor; // checked for explicit factors only
  } cases[] = {
      {"", Factor, 1.0},
      {"/OpenAction [4 0 R /XYZ 0 0 2]", Factor, 2.0},
      {"/OpenAction [4 0 R /XYZ null null 0.5]", Factor, 0.5},
      // Beyond the largest step: the view's largest.
      {"/OpenAction [4 0 R /XYZ 0 0 12]", Factor, 4.0},
      {"/OpenAction [4 0 R /Fit]", FitPage, 0},
      {"/OpenAction << /S /GoTo /D [4 0 R /FitH 80] >>", FitWidth, 0},
      {"/OpenAction [4 0 R /FitV 0]", ActualSize, 0},
      // Not a destination of this document: nothing changes.
      {"/OpenAction << /S /URI /URI (https://example.com/) >>", Factor, 1.0},
  };
  for (const auto& c : cases) {
    const Zoom zoom = OpenAndShow(c.entries);
    EXPECT_EQ(zoom.fitting, c.mode) << c.entries.constData();
    if (c.mode == Factor) {
      EXPECT_DOUBLE_EQ(zoom.factor, c.factor) << c.entries.constData();
    }
  }
  // Documents' preferences not read: the destination's zoom is not taken.
  MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(false);
  const Zoom ignored = OpenAndShow("/OpenAction [4 0 R /XYZ 0 0 2]");
  EXPECT_EQ(ignored.fitting, Factor);
  EXPECT_DOUBLE_EQ(ignored.factor, 1.0);
}

TEST_F(DocViewOpenZoom, ThePreferenceForAllDocumentsComesLastAndUnknownTextsAreActualSize) {
  MainUIOptions::Instance()->SetReadApplyDocViewerPreferences(true);
  MainUIOptions::Instance()->SetUseViewerPreferencesForAllDocs(true);
  const struct {
    const char* text;
    int mode;
    double factor;
  } cases[] = {
      {"150%", Factor, 1.5},    {"5%", Factor, 0.05},         {"400%", Factor, 4.0},
      {"Fit Page", FitPage, 0}, {"Fit Width", FitWidth, 0},   {"Actual Size", ActualSize, 0},
      {"45%", ActualSize, 0},   {"fit width", ActualSize, 0}, {"Automatic", ActualSize, 0},
  };
  for (const auto& c : cases) {
    MainUIOptions::Instance()->SetViewerPreferencesZoom(c.text);
    // The document asks for 200 %; the preference for all documents wins.
    const Zoom zoom = OpenAndShow("/OpenAction [4 0 R /XYZ 0 0 2]");
    EXPECT_EQ(zoom.fitting, c.mode) << c.text;
    if (c.mode == Factor) {
      EXPECT_DOUBLE_EQ(zoom.factor, c.factor) << c.text;
    }
  }
}

} // namespace
