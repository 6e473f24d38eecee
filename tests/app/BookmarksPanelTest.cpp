// The bookmarks panel over real outlines: the tree has qpdf's titles, a click
// reaches the page qpdf names, expanding and collapsing writes nothing, and a
// web address leaves the program only after the user agreed.
#include "app/SidePanels/BookmarksPanel.h"
#include "app/Common/ErrorTexts.h"
#include "app/PreviewPanel/BookmarkItemModel.h"
#include "app/PreviewPanel/PdfBookmarkItemView.h"
#include "common/Errors.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/LaunchAction.h"
#include "pdf/dal/Outline.h"
#include "pdf/dal/URIAction.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

struct Expected {
  QString title;
  int page = 0;
  QVector<Expected> kids;
};

// qpdf's view of the outline: titles, and the page each destination names.
QVector<Expected> QpdfOutline(const QString& path) {
  QProcess qpdf;
  qpdf.start("qpdf", {"--json", path});
  qpdf.waitForFinished(60000);
  const QJsonObject json = QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
  QMap<QString, int> pageOf;
  for (const QJsonValue& page : json.value("pages").toArray())
    pageOf.insert(page.toObject().value("object").toString(), page.toObject().value("pageposfrom1").toInt());
  std::function<QVector<Expected>(const QJsonArray&)> read = [&](const QJsonArray& items) {
    QVector<Expected> out;
    for (const QJsonValue& v : items) {
      const QJsonObject o = v.toObject();
      Expected e;
      e.title = o.value("title").toString();
      QJsonValue dest = o.value("dest");
      if (dest.isObject())
        dest = dest.toObject().value("/D");
      if (dest.isArray())
        e.page = pageOf.value(dest.toArray().at(0).toString());
      e.kids = read(o.value("kids").toArray());
      out.append(e);
    }
    return out;
  };
  return read(json.value("outlines").toArray());
}

void Compare(Vyk::BookmarksPanel& panel, QTreeWidgetItem* item, const Expected& expected, int* clicks,
             quint32* lastPage) {
  EXPECT_EQ(item->text(0), expected.title);
  const int before = *clicks;
  panel.GoToPage(item);
  if (expected.page > 0) {
    EXPECT_EQ(*clicks, before + 1) << expected.title.toStdString();
    EXPECT_EQ(*lastPage, static_cast<quint32>(expected.page)) << expected.title.toStdString();
  }
  ASSERT_EQ(item->childCount(), expected.kids.size());
  for (int i = 0; i < item->childCount(); ++i)
    Compare(panel, item->child(i), expected.kids[i], clicks, lastPage);
}

class BookmarksPanelFile : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override { AppTest::StartPdfLibrary(); }
};

TEST_P(BookmarksPanelFile, TreeAndClicksMatchQpdf) {
  const QString path = AppTest::CorpusCopy(GetParam());
  const QByteArray before = AppTest::ReadBytes(path);
  const QVector<Expected> expected = QpdfOutline(path);
  ASSERT_FALSE(expected.isEmpty());
  AppTest::EditingSession s(path);
  Vyk::BookmarksPanel panel;
  int clicks = 0;
  quint32 lastPage = 0;
  QObject::connect(&panel, &Vyk::BookmarksPanel::BookmarkItemClicked, [&](quint32 page) {
    ++clicks;
    lastPage = page;
  });
  panel.SetDocument(s.document.get());
  QTreeWidget* tree = panel.GetTree();
  ASSERT_EQ(tree->topLevelItemCount(), expected.size());
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    Compare(panel, tree->topLevelItem(i), expected[i], &clicks, &lastPage);
  EXPECT_GT(clicks, 0);

  // Browsing: expand and collapse all, one by one and through the actions.
  panel.ExpandCollapseTopLevelBookmarks();
  panel.ExpandCollapseTopLevelBookmarks();
  tree->setCurrentItem(tree->topLevelItem(0));
  panel.ExpandCurrentBookmark();
  panel.ExpandCurrentBookmark();
  tree->expandAll();
  tree->collapseAll();
  EXPECT_FALSE(s.document->GetDALDocument()->IsModified());
  panel.SetDocument(nullptr);
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_EQ(AppTest::ReadBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BookmarksPanelFile,
                         ::testing::Values("006-pdflatex-outline/pdflatex-outline.pdf",
                                           "014-outlines/mistitled_outlines_example.pdf"));

TEST(BookmarksPanel, DocumentWithoutOutlineDisablesTheActions) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  Vyk::BookmarksPanel panel;
  EXPECT_EQ(panel.GetTitle(), "Bookmarks");
  panel.SetDocument(s.document.get());
  EXPECT_EQ(panel.GetTree()->topLevelItemCount(), 0);
  for (QAction* action : {panel.GetExpandCurrentAction(), panel.GetExpandTopLevelAction(), panel.GetHighlightAction(),
                          panel.GetGoToAction()})
    EXPECT_FALSE(action->isEnabled());
  Vyk::InteractionMode mode;
  mode.mode = 1;
  panel.OnInteractionModeChanged(mode);
  EXPECT_TRUE(panel.GetGoToAction()->isEnabled());
  mode.locked = true;
  panel.OnInteractionModeChanged(mode);
  EXPECT_FALSE(panel.isEnabled());
}

// Bookmarks made here: one to a page, one to a web address, one to a page
// beyond the document. Only an agreed https address is handed on.
TEST(BookmarksPanel, ActionsLeaveOnlyAfterAsking) {
  AppTest::StartPdfLibrary();
  AppTest::EditingSession s(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  try {
    Vyk::PdfDocument::NativeAccess lock(s.document.get());
    auto doc = s.document->GetDALDocument();
    auto first = std::make_shared<Brevanteclor::MUZ::DAL::Destination>(doc->GetPage(1), 0.0, 0.0, 1.0);
    doc->InsertOutline(0, L"launch", first)
        ->SetAction(std::make_shared<Brevanteclor::MUZ::DAL::LaunchAction>(
            L"/usr/bin/xterm", Brevanteclor::MUZ::DAL::LaunchAction::NewWindow, L"",
            Brevanteclor::MUZ::DAL::LaunchAction::Open, L""));
    for (const auto& made :
         {std::make_pair(L"web", "file:///etc/passwd"), std::make_pair(L"site", "https://example.org/")}) {
      auto item = doc->InsertOutline(0, made.first, first);
      item->SetAction(std::make_shared<Brevanteclor::MUZ::DAL::URIAction>(made.second));
    }
    doc->InsertOutline(0, L"three",
                       std::make_shared<Brevanteclor::MUZ::DAL::Destination>(doc->GetPage(3), 0.0, 0.0, 1.0));
  } catch (const Brevanteclor::KOB::Errors& e) {
    FAIL() << Vyk::ErrorsToQString(e).toStdString();
  }
  Vyk::BookmarksPanel panel;
  QStringList asked;
  bool agree = false;
  Vyk::BookmarksPanel::SetUrlAsker([&](const QString& q) {
    asked << q;
    return agree;
  });
  QStringList opened;
  QObject::connect(&panel, &Vyk::BookmarksPanel::UrlOpened, [&](const QString& url) { opened << url; });
  quint32 page = 0;
  QObject::connect(&panel, &Vyk::BookmarksPanel::BookmarkItemClicked, [&](quint32 p) { page = p; });
  panel.SetDocument(s.document.get());
  QTreeWidget* tree = panel.GetTree();
  ASSERT_EQ(tree->topLevelItemCount(), 4);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "three");
  panel.GoToPage(tree->topLevelItem(0));
  EXPECT_EQ(page, 3u);
  panel.GoToPage(tree->topLevelItem(1));
  EXPECT_EQ(asked.size(), 1);
  EXPECT_TRUE(opened.isEmpty());
  // A file address is refused without asking.
  panel.GoToPage(tree->topLevelItem(2));
  EXPECT_EQ(asked.size(), 1);
  // A launch never runs, and asks nothing.
  page = 0;
  panel.GoToPage(tree->topLevelItem(3));
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(page, 0u);
  EXPECT_TRUE(opened.isEmpty());
  Vyk::BookmarksPanel::SetUrlAsker(nullptr);
}

} // namespace
