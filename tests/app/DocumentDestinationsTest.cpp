// Destinations a document makes for its links and bookmarks (every fit kind,
// the crop box's edges, a FitR rectangle through a turned page), remote
// destinations by number, and the outline's top-level bookmark models.
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/PreviewPanel/BookmarkItemModel.h"
#include "app/PreviewPanel/PdfBookmarkItemView.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/ConversionPage.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Destination.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace Vyk = Brevanteclor::Vyk;
namespace KOB = Brevanteclor::KOB;
namespace DAL = Brevanteclor::MUZ::DAL;

namespace {

// Builds small PDFs from text and checks the destinations and bookmark models that a document
// makes from them. Open wraps a test's catalog entries and extra objects around three fixed pages,
// has the file repaired and returns a document owned by the test. The destination tests compare
// the values read back with numbers worked out from the page boxes. The outline tests follow
// models to their pages, actions, kids and parents and check which object owns each result,
// because that decides how long a pointer may be used.
class DocumentDestinations : public ::testing::Test {
protected:
  void SetUp() override {
    AppTest::StartLibraries();
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    ASSERT_TRUE(m_dir.isValid());
  }
  // Runs after the test body has ended, so the documents held in its local variables are already
  // destroyed when the file system is taken down.
  void TearDown() override { Vyk::UnInitFileSystem(); }

  // Page 1: 612 x 792; page 2: crop box (50 60 250 160) in a larger media
  // box; page 3: 612 x 792 turned by 90 degrees. Catalog entries as given.
  std::unique_ptr<Vyk::PdfDocument> Open(const QByteArray& catalogEntries, const QByteArray& extra = QByteArray()) {
    // The catalog entries land inside the catalog dictionary, while the extra text must be whole
    // objects ending in a newline, since the trailer follows directly. Numbers 1 to 5 are taken,
    // so extra objects start at 6.
    QByteArray pdf = "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R " + catalogEntries + " >> endobj\n" +
                     "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >> endobj\n"
                     "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >> endobj\n"
                     "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /CropBox [50 60 250 160] >> "
                     "endobj\n"
                     "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 >> endobj\n" +
                     extra + "trailer << /Root 1 0 R >>\n%%EOF\n";
    // The counter gives each file its own name, because one test may open several documents in the
    // same folder.
    const QString fixed = AppTest::RepairedPdf(m_dir.path(), pdf, QString("doc%1.pdf").arg(++m_count));
    // ASSERT cannot be used in a function that returns a value, so a failed repair is only
    // recorded and the empty path still goes to the document.
    EXPECT_FALSE(fixed.isEmpty()) << "qpdf could not repair the fixture";
    return std::unique_ptr<Vyk::PdfDocument>(new Vyk::PdfDocument(fixed, QString(), nullptr));
  }

  QTemporaryDir m_dir;
  // Raised before use, so the first file is doc1.pdf.
  int m_count = 0;
};

// A coordinate the kind holds, NaN for one it does not.
double Read(const std::shared_ptr<DAL::Destination>& d, double (DAL::Destination::*get)() const) {
  try {
    // The getter comes in as a pointer to member, so one helper serves left, top and zoom. Only
    // the library's own error type is turned into NaN; any other exception still fails the test.
    return ((*d).*get)();
  } catch (const KOB::Errors&) {
    return NAN;
  }
}

TEST_F(DocumentDestinations, EachFitKindTakesTheCropBoxEdgeItNeeds) {
  auto document = Open("");
  // NaN in the table means that the fit kind has no such coordinate and that asking for it must
  // raise.
  const double n = NAN;
  struct Case {
    Vyk::DestinationFitType fit;
    quint32 page;
    DAL::Destination::FitType kind;
    double left, top, zoom;
  } cases[] = {
      {Vyk::DestinationXYZ, 1, DAL::Destination::XYZ, 0, 792, 1.5},
      {Vyk::DestinationXYZ, 2, DAL::Destination::XYZ, 50, 160, 1.5},
      {Vyk::DestinationFit, 2, DAL::Destination::Fit, n, n, n},
      {Vyk::DestinationFitH, 3, DAL::Destination::FitH, n, 792, n},
      {Vyk::DestinationFitH, 2, DAL::Destination::FitH, n, 160, n},
      {Vyk::DestinationFitV, 2, DAL::Destination::FitV, 50, n, n},
      {Vyk::DestinationFitB, 1, DAL::Destination::FitB, n, n, n},
      {Vyk::DestinationFitBH, 2, DAL::Destination::FitBH, n, 160, n},
      {Vyk::DestinationFitBV, 2, DAL::Destination::FitBV, 50, n, n},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.fit));
    SCOPED_TRACE(c.page);
    KOB::Errors errors;
    // The rectangle is a dummy: none of these kinds takes a value from it, so a 1, 2, 3 or 4 in a
    // result would show up as a mismatch.
    const auto d = document->CreateDestination(c.page, c.fit, Vyk::RectAUS(1, 2, 3, 4), 1.5, &errors);
    ASSERT_TRUE(d) << Vyk::ErrorsToQString(errors).toStdString();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(d->IsRemote());
    EXPECT_EQ(d->GetExplicitType(), c.kind);
    EXPECT_EQ(d->GetPageNo(), c.page);
    // NaN is not equal to itself, so a plain comparison would fail exactly where no coordinate is
    // expected.
    auto same = [](double expected, double got) { return std::isnan(expected) ? std::isnan(got) : expected == got; };
    EXPECT_TRUE(same(c.left, Read(d, &DAL::Destination::GetLeft))) << Read(d, &DAL::Destination::GetLeft);
    EXPECT_TRUE(same(c.top, Read(d, &DAL::Destination::GetTop))) << Read(d, &DAL::Destination::GetTop);
    EXPECT_TRUE(same(c.zoom, Read(d, &DAL::Destination::GetZoom))) << Read(d, &DAL::Destination::GetZoom);
  }
}

// The rectangle is given as x, y, width and height, and the result as PDF edges. On page 1, (10,
// 20, 100, 50) gives left 10, right 110, top 792 - 20 = 772 and bottom 772 - 50 = 722. On page 2
// the crop box shifts it: left 50 + 10 = 60, top 160 - 20 = 140. On page 3 the visible page is 792
// wide and 612 high, so the full rectangle must come back as the unturned box, 612 by 792.
TEST_F(DocumentDestinations, AFitRectangleIsMappedThroughThePageAndOrdered) {
  auto document = Open("");
  struct Case {
    quint32 page;
    Vyk::RectAUS rect;
    double left, bottom, right, top;
  } cases[] = {
      // Page space: origin at the crop box's top left, y downwards.
      {1, Vyk::RectAUS(10, 20, 100, 50), 10, 722, 110, 772},
      {2, Vyk::RectAUS(10, 20, 100, 50), 60, 90, 160, 140},
      // A page turned by 90 degrees: page x runs up the PDF page.
      {3, Vyk::RectAUS(0, 0, 792, 612), 0, 0, 612, 792},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    KOB::Errors errors;
    const auto d = document->CreateDestination(c.page, Vyk::DestinationFitR, c.rect, 0, &errors);
    ASSERT_TRUE(d) << Vyk::ErrorsToQString(errors).toStdString();
    EXPECT_EQ(d->GetExplicitType(), DAL::Destination::FitR);
    // These edges have gone through a coordinate mapping, so they are compared with a small
    // tolerance.
    EXPECT_NEAR(d->GetLeft(), c.left, 1e-9);
    EXPECT_NEAR(d->GetBottom(), c.bottom, 1e-9);
    EXPECT_NEAR(d->GetRight(), c.right, 1e-9);
    EXPECT_NEAR(d->GetTop(), c.top, 1e-9);
  }
}

TEST_F(DocumentDestinations, BadPagesAndKindsGiveNothing) {
  auto document = Open("");
  // Unknown kind: logged only; the list is left as it was.
  KOB::Errors errors(Vyk::GetErrorName(Vyk::ERR_UNKNOWN), "earlier", 1);
  EXPECT_FALSE(document->CreateDestination(1, static_cast<Vyk::DestinationFitType>(9), {}, 1, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.back().GetFunction(), std::string("earlier"));
  // Pages 0 and 4: the library's reasons.
  for (quint32 page : {0u, 4u}) {
    KOB::Errors e;
    EXPECT_FALSE(document->CreateDestination(page, Vyk::DestinationFit, {}, 1, &e));
    EXPECT_FALSE(e.empty()) << page;
  }
  // The error list is optional: without one, a bad page must still give an empty result and not a
  // crash.
  EXPECT_FALSE(document->CreateDestination(7, Vyk::DestinationXYZ, {}, 1, nullptr));
}

TEST_F(DocumentDestinations, ARemoteDestinationNamesAPageByNumber) {
  auto document = Open("");
  KOB::Errors errors;
  const auto d = document->CreateRemoteDestination(12, &errors);
  ASSERT_TRUE(d) << Vyk::ErrorsToQString(errors).toStdString();
  EXPECT_TRUE(d->IsRemote());
  EXPECT_EQ(d->GetExplicitType(), DAL::Destination::Fit);
  EXPECT_EQ(d->GetPageNo(), 12u) << "another file's page: not checked here";
  // Only the upper bound goes unchecked for a remote page. Zero is refused here too, because no
  // file has a page 0.
  EXPECT_FALSE(document->CreateRemoteDestination(0, &errors));
  EXPECT_FALSE(errors.empty());
}

TEST_F(DocumentDestinations, TheOutlinesTopLevelBecomesModelsOwnedByTheDocument) {
  {
    auto document = Open("");
    KOB::Errors errors;
    // A document without an outline is a normal case: no models and no error.
    EXPECT_TRUE(document->GetBookmarks(&errors).isEmpty());
    EXPECT_TRUE(errors.empty());
  }
  auto document =
      Open("/Outlines 6 0 R", "6 0 obj << /Type /Outlines /First 7 0 R /Last 8 0 R /Count 3 >> endobj\n"
                              "7 0 obj << /Title (One) /Parent 6 0 R /Next 8 0 R /Dest [3 0 R /Fit] /First 9 0 R "
                              "/Last 9 0 R /Count 1 >> endobj\n"
                              "8 0 obj << /Title (Two) /Parent 6 0 R /Prev 7 0 R /Dest [5 0 R /Fit] >> endobj\n"
                              "9 0 obj << /Title (Inner) /Parent 7 0 R /Dest [4 0 R /Fit] >> endobj\n");
  KOB::Errors errors;
  // Only "One" and "Two" come back, although the outline holds three items; "Inner" is reached
  // through the kids of "One". The document owns the models, so the caller must not delete them or
  // use them after it is gone.
  const QVector<Vyk::BookmarkItemModel*> models = document->GetBookmarks(&errors);
  ASSERT_EQ(models.size(), 2);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(models[0]->GetTitle(), "One");
  EXPECT_EQ(models[1]->GetTitle(), "Two");
  EXPECT_EQ(models[0]->parent(), document.get());
  EXPECT_EQ(models[0]->GetKids().size(), 1);
  EXPECT_EQ(models[0]->GetKids()[0]->GetTitle(), "Inner");
  // The destination names object 5, which is the third entry in /Kids; the page number comes from
  // that position.
  EXPECT_EQ(models[1]->GetDestinationPageNo(nullptr), 3u);
  // The search is limited to direct children, which shows that asking for kids has not added
  // further models to the document itself.
  EXPECT_EQ(document->findChildren<Vyk::BookmarkItemModel*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
}

// A model answers the page object its destination names, a new wrapper of
// its action on every ask (children of the document), and a new model of its
// parent item (a child of the asking model); an empty model answers nothing.
TEST_F(DocumentDestinations, AModelsPageActionAndParent) {
  // The two top items complement each other: the first has a destination but no action, the second
  // an action but no destination. Each getter is thus tried on an item that has the value and on
  // one that lacks it.
  auto document =
      Open("/Outlines 6 0 R", "6 0 obj << /Type /Outlines /First 7 0 R /Last 8 0 R /Count 3 >> endobj\n"
                              "7 0 obj << /Title (One) /Parent 6 0 R /Next 8 0 R /Dest [4 0 R /Fit] /First 9 0 R "
                              "/Last 9 0 R /Count 1 >> endobj\n"
                              "8 0 obj << /Title (Web) /Parent 6 0 R /Prev 7 0 R "
                              "/A << /S /URI /URI (https://example.org/) >> >> endobj\n"
                              "9 0 obj << /Title (Inner) /Parent 7 0 R >> endobj\n");
  const QVector<Vyk::BookmarkItemModel*> models = document->GetBookmarks(nullptr);
  ASSERT_EQ(models.size(), 2);
  const std::shared_ptr<Vyk::ConversionPage> page = models[0]->GetDestinationPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetPageNo(), 2u);
  EXPECT_FALSE(models[1]->GetDestinationPage()) << "no destination";
  EXPECT_EQ(models[0]->GetAction(), nullptr) << "no action";

  // Both wrappers stay alive until the document is destroyed, so code that asks often piles them
  // up.
  Vyk::PDFAction* first = models[1]->GetAction();
  Vyk::PDFAction* second = models[1]->GetAction();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->parent(), document.get());
  EXPECT_EQ(second->parent(), document.get());

  // QVector::value gives a null pointer when there are no kids, so the ASSERT reports the failure
  // instead of an index running out of range.
  Vyk::BookmarkItemModel* inner = models[0]->GetKids().value(0);
  ASSERT_NE(inner, nullptr);
  Vyk::BookmarkItemModel* parent = inner->GetParent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->GetTitle(), "One");
  // Ownership runs against the outline here: the model of the parent item is a child of the model
  // that asked, and it is a different object from models[0]. It dies with the inner model, so it
  // must not be kept longer.
  EXPECT_EQ(parent->parent(), inner);
  EXPECT_EQ(parent->GetKids().size(), 1);
  EXPECT_NE(inner->GetParent(), parent) << "every ask makes a new model";

  // Declared after the document, and so destroyed before it.
  Vyk::BookmarkItemModel empty(nullptr, document.get(), nullptr);
  Vyk::BookmarkItemModel* none = empty.GetParent();
  // Even without an item the result is a model and not null, so a null check does not tell callers
  // that they have reached the top. The empty title and kids do.
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->parent(), &empty);
  EXPECT_TRUE(none->GetTitle().isEmpty());
  EXPECT_TRUE(none->GetKids().isEmpty());
  EXPECT_EQ(none->GetAction(), nullptr);
  EXPECT_FALSE(none->GetDestinationPage());
  EXPECT_EQ(none->GetDestinationPageNo(nullptr), 0u);

  // A failure is logged under the model's own source, line and function.
  KOB::Errors errors;
  // Page 9 does not exist in the three-page fixture, so no kid is made and the reason goes to both
  // the list and the log.
  EXPECT_EQ(models[0]->InsertKid(9, "Nowhere", &errors), nullptr);
  EXPECT_FALSE(errors.empty());
  // The pattern excludes newlines, so the source name, the line number and the function must all
  // stand in one log entry.
  const QRegularExpression entry("\\tbookmarkitemmodel \\d+ [^\\n]*InsertKid[^\\n]*: ");
  EXPECT_TRUE(entry.match(AppTest::ReadMainLog()).hasMatch());
}

// An outline the library cannot read gives no models and its error reaches
// the caller; a first item that is not there is an empty outline, no error.
TEST_F(DocumentDestinations, AnUnreadableOutlineIsReportedThroughTheErrors) {
  const struct {
    const char* what;
    const char* objects;
    // An empty code stands for a case that must report no error.
    const char* code;
  } cases[] = {
      {"an item that is a number",
       "6 0 obj << /Type /Outlines /First 7 0 R /Last 7 0 R /Count 1 >> endobj\n7 0 obj 5 endobj\n",
       "MUZ::ERR_PDF_SYNTAX"},
      {"a root that is a number", "6 0 obj 12 endobj\n", "MUZ::ERR_PDF_SYNTAX"},
      {"a first item not in the file", "6 0 obj << /Type /Outlines /First 17 0 R >> endobj\n", ""},
  };
  for (const auto& c : cases) {
    auto document = Open("/Outlines 6 0 R", c.objects);
    KOB::Errors errors;
    EXPECT_TRUE(document->GetBookmarks(&errors).isEmpty()) << c.what;
    // The list is tested for being empty first, because calling back() on an empty list is
    // undefined.
    EXPECT_EQ(errors.empty() ? std::string() : errors.back().GetCode(), std::string(c.code)) << c.what;
  }
}


// A bookmark sent to another page shows that whole page, reports the number
// it wrote, and its tree item reads the new number; a page the document does
// not have writes nothing and says why.
TEST_F(DocumentDestinations, ABookmarkSentToAnotherPage) {
  auto document =
      Open("/Outlines 6 0 R", "6 0 obj << /Type /Outlines /First 7 0 R /Last 7 0 R /Count 1 >> endobj\n"
                              "7 0 obj << /Title (One) /Parent 6 0 R /Dest [5 0 R /XYZ 0 0 2] >> endobj\n");
  const QVector<Vyk::BookmarkItemModel*> models = document->GetBookmarks(nullptr);
  ASSERT_EQ(models.size(), 1);
  Vyk::BookmarkItemModel* model = models[0];
  // The item reads and writes through the model, so the spy below watches the model while the
  // change is made on the item.
  Vyk::PdfBookmarkItemView item(model);
  ASSERT_EQ(item.GetDestinationPageNo(), 3u);
  QSignalSpy changed(model, &Vyk::BookmarkItemModel::DestinationPageNoChanged);
  item.SetDestinationPageNo(2);
  ASSERT_EQ(changed.count(), 1);
  // The signal carries the new page number, so a listener need not ask the model for it.
  EXPECT_EQ(changed[0][0].toUInt(), 2u);
  EXPECT_EQ(item.GetDestinationPageNo(), 2u);
  EXPECT_EQ(model->GetDestinationPageNo(nullptr), 2u);

  KOB::Errors errors;
  model->SetDestinationPageNo(9, &errors);
  EXPECT_FALSE(errors.empty());
  // Zero is refused as well, this time without an error list to report to.
  model->SetDestinationPageNo(0, nullptr);
  // Still one signal: the two refused changes neither announce anything nor alter the stored page,
  // which remains 2.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model->GetDestinationPageNo(nullptr), 2u);
}

} // namespace
