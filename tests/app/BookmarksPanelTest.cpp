// The bookmarks panel bound to a real view over real outlines: the tree has
// qpdf's titles, a click shows the page qpdf names, expanding and collapsing
// writes the open states that qpdf reads back from the saved file, and an
// action leaves the program only through the view's executer.
#include "app/SidePanels/BookmarksPanel.h"
#include "app/Common/ErrorTexts.h"
#include "app/PreviewPanel/BookmarkItemModel.h"
#include "app/PreviewPanel/PdfBookmarkItemView.h"
#include "app/Views/DocumentTabView.h"
#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/LaunchAction.h"
#include "pdf/dal/Outline.h"
#include "pdf/dal/URIAction.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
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

// A shown view over a copy of a corpus file, and the panel bound to it.
struct BoundPanel {
  explicit BoundPanel(const QString& path) {
    AppTest::StartLibraries();
    document = new Vyk::PdfDocument(path, QString(), nullptr);
    view.reset(new Vyk::DocumentTabView(document, nullptr));
    // Shorter than a page: the page a jump puts at the top is the current one.
    view->resize(400, 300);
    view->show();
    view->InitView();
    EXPECT_TRUE(AppTest::PollEvents([this]() { return view->IsIdle(); }));
    panel.SetMainDocView(view.get());
  }
  ~BoundPanel() { panel.SetMainDocView(nullptr); }
  QTreeWidgetItem* Find(const QString& title) const {
    const QList<QTreeWidgetItem*> found = panel.GetTree()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  QString Save(const QString& name) {
    const QString path = AppTest::TempPath(name);
    Brevanteclor::KOB::Errors errors;
    EXPECT_TRUE(document->SaveTo(path, &errors)) << Vyk::ErrorsToQString(errors).toStdString();
    return path;
  }

  Vyk::PdfDocument* document = nullptr;
  std::unique_ptr<Vyk::DocumentTabView> view;
  Vyk::BookmarksPanel panel;
};

// The /Count of an outline item as qpdf shows the object.
int QpdfCount(const QString& path, int object) {
  QProcess qpdf;
  qpdf.start("qpdf", {QString("--show-object=%1").arg(object), path});
  qpdf.waitForFinished(60000);
  const QRegularExpressionMatch m =
      QRegularExpression("/Count (-?\\d+)").match(QString::fromLatin1(qpdf.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void Compare(BoundPanel& bound, QTreeWidgetItem* item, const Expected& expected) {
  EXPECT_EQ(item->text(0), expected.title);
  if (expected.page > 0) {
    bound.panel.GoToPage(item);
    // The page changes once the click has been handled: not before.
    const quint32 page = static_cast<quint32>(expected.page);
    EXPECT_TRUE(AppTest::PollEvents([&]() { return bound.view->IsIdle() && bound.view->GetCurrentPageNo() == page; }))
        << expected.title.toStdString() << " shows page " << bound.view->GetCurrentPageNo();
  }
  ASSERT_EQ(item->childCount(), expected.kids.size());
  for (int i = 0; i < item->childCount(); ++i)
    Compare(bound, item->child(i), expected.kids[i]);
}

class BookmarksPanelFile : public ::testing::TestWithParam<const char*> {};

TEST_P(BookmarksPanelFile, TreeAndClicksMatchQpdf) {
  const QString path = AppTest::CorpusCopy(GetParam());
  const QByteArray before = AppTest::ReadBytes(path);
  const QVector<Expected> expected = QpdfOutline(path);
  ASSERT_FALSE(expected.isEmpty());
  BoundPanel bound(path);
  QTreeWidget* tree = bound.panel.GetTree();
  ASSERT_EQ(tree->topLevelItemCount(), expected.size());
  // Shown as the file says, which writes nothing.
  EXPECT_FALSE(bound.document->GetDALDocument()->IsModified());
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    Compare(bound, tree->topLevelItem(i), expected[i]);
  EXPECT_FALSE(bound.document->GetDALDocument()->IsModified());
  bound.panel.SetMainDocView(nullptr);
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_EQ(AppTest::ReadBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BookmarksPanelFile,
                         ::testing::Values("006-pdflatex-outline/pdflatex-outline.pdf",
                                           "014-outlines/mistitled_outlines_example.pdf"));

// 014's outline as qpdf reads it: "First" (object 12) open (the file counts
// 5 under it), its kid "Fourth" (67) open and "Seventh" (41) closed,
// "Fifteenth" (63) closed at the top.
TEST(BookmarksPanel, ExpandingAndCollapsingWritesTheOpenStates) {
  const QString path = AppTest::CorpusCopy("014-outlines/mistitled_outlines_example.pdf");
  const struct {
    const char* title;
    int object;
    int count;
  } shown[] = {{"First", 12, 5}, {"Fourth", 67, 2}, {"Seventh", 41, -2}, {"Fifteenth", 63, -2}};
  for (const auto& s : shown)
    ASSERT_EQ(QpdfCount(path, s.object), s.count) << s.title;
  BoundPanel bound(path);
  QTreeWidget* tree = bound.panel.GetTree();
  for (const auto& s : shown) {
    ASSERT_TRUE(bound.Find(s.title)) << s.title;
    EXPECT_EQ(bound.Find(s.title)->isExpanded(), s.count > 0) << s.title;
  }

  // A kid expanded in the tree, another collapsed through the action, and a
  // top-level bookmark expanded in the tree (which writes nothing).
  tree->expandItem(bound.Find("Seventh"));
  tree->setCurrentItem(bound.Find("Fourth"));
  bound.panel.ExpandCurrentBookmark();
  EXPECT_EQ(bound.panel.GetExpandCurrentAction()->text(), "Expand Current Bookmark");
  tree->expandItem(bound.Find("Fifteenth"));
  EXPECT_EQ(bound.panel.GetExpandTopLevelAction()->text(), "Collapse Top Level Bookmark");
  EXPECT_TRUE(bound.document->GetDALDocument()->IsModified());
  const QString edited = bound.Save("edited.pdf");
  EXPECT_EQ(QpdfCount(edited, 41), 2);
  EXPECT_EQ(QpdfCount(edited, 67), -2);
  EXPECT_EQ(QpdfCount(edited, 63), -2);
  EXPECT_EQ(QpdfCount(edited, 12), 5) << "Seventh's two show, Fourth's two no longer";

  // Collapsing all writes each top-level bookmark closed; expanding all
  // writes each open.
  bound.panel.ExpandCollapseTopLevelBookmarks();
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  const QString collapsed = bound.Save("collapsed.pdf");
  EXPECT_EQ(QpdfCount(collapsed, 12), -5);
  EXPECT_EQ(QpdfCount(collapsed, 63), -2);
  bound.panel.ExpandCollapseTopLevelBookmarks();
  EXPECT_EQ(bound.panel.GetExpandTopLevelAction()->text(), "Collapse Top Level Bookmark");
  const QString expanded = bound.Save("expanded.pdf");
  EXPECT_EQ(QpdfCount(expanded, 12), 5);
  EXPECT_EQ(QpdfCount(expanded, 63), 2);
  EXPECT_TRUE(AppTest::QpdfCheck(expanded));
}

TEST(BookmarksPanel, DocumentWithoutOutlineDisablesTheActions) {
  BoundPanel bound(AppTest::CorpusCopy("021-pdfa/crazyones-pdfa.pdf"));
  Vyk::BookmarksPanel& panel = bound.panel;
  EXPECT_EQ(panel.GetTitle(), "Bookmarks");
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

// Bookmarks made here: one to a page, one to a web address, one to a file
// address, one that would launch a program. The view's executer carries the
// actions out: it asks before the web address, refuses the file address
// without asking and never launches.
TEST(BookmarksPanel, ActionsGoThroughTheViewsExecuter) {
  BoundPanel bound(AppTest::CorpusCopy("004-pdflatex-4-pages/pdflatex-4-pages.pdf"));
  try {
    Vyk::PdfDocument::NativeAccess lock(bound.document);
    auto doc = bound.document->GetDALDocument();
    auto first = std::make_shared<Brevanteclor::MUZ::DAL::Destination>(doc->GetPage(1), 0.0, 0.0, 1.0);
    doc->InsertOutline(0, L"launch", first)
        ->SetAction(std::make_shared<Brevanteclor::MUZ::DAL::LaunchAction>(
            L"/usr/bin/xterm", Brevanteclor::MUZ::DAL::LaunchAction::NewWindow, L"",
            Brevanteclor::MUZ::DAL::LaunchAction::Open, L""));
    for (const auto& made :
         {std::make_pair(L"web", "file:///etc/passwd"), std::make_pair(L"site", "https://example.org/")}) {
      auto item = doc->InsertOutline(0, made.first, first);
      item->SetAction(std::make_shared<Brevanteclor::MUZ::DAL::URIAction>(made.second, false));
    }
    doc->InsertOutline(0, L"three",
                       std::make_shared<Brevanteclor::MUZ::DAL::Destination>(doc->GetPage(3), 0.0, 0.0, 1.0));
  } catch (const Brevanteclor::KOB::Errors& e) {
    FAIL() << Vyk::ErrorsToQString(e).toStdString();
  }
  // Read afresh: a rebinding to the view of a document that is not busy.
  bound.panel.SetMainDocView(bound.view.get());
  QStringList asked;
  QVector<quint32> pages;
  Vyk::PDFAction::Host host;
  host.ask = [&asked](const QString& q) {
    asked << q;
    return false;
  };
  host.tell = [](const QString&) {};
  host.goToPage = [&pages](quint32 p) { pages << p; };
  bound.view->GetActionExecuter()->SetHost(host);
  QTreeWidget* tree = bound.panel.GetTree();
  ASSERT_EQ(tree->topLevelItemCount(), 4);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "three");
  bound.panel.GoToPage(tree->topLevelItem(0));
  EXPECT_TRUE(AppTest::PollEvents([&]() { return bound.view->GetCurrentPageNo() == 3u; }));
  EXPECT_TRUE(asked.isEmpty());
  // An action replaces a bookmark's destination: these run through the
  // executer.
  bound.panel.GoToPage(tree->topLevelItem(1));
  EXPECT_EQ(asked.size(), 1);
  bound.panel.GoToPage(tree->topLevelItem(2));
  EXPECT_EQ(asked.size(), 1) << "a file address is refused without asking";
  bound.panel.GoToPage(tree->topLevelItem(3));
  EXPECT_EQ(asked.size(), 1) << "a launch never runs, and asks nothing";
  EXPECT_TRUE(pages.isEmpty());
  EXPECT_TRUE(AppTest::PollEvents([&]() { return bound.view->IsIdle(); }));
  EXPECT_EQ(bound.view->GetCurrentPageNo(), 3u);
}

} // namespace
