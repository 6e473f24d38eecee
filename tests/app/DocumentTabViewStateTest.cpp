// The view's own reports: which pages are laid out on screen, and a failed
// operation's error box followed by the plain selection.
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainPagesView.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/ModalScript.h"

#include <QDialog>
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Brevanteclor;
using namespace Brevanteclor::Vyk;

class DocumentTabViewState : public ::testing::Test {
protected:
  static void SetUpTestSuite() { AppTest::StartLibraries(); }
  void SetUp() override {
    auto* document =
        new PdfDocument(AppTest::Corpus("004-pdflatex-4-pages/pdflatex-4-pages.pdf"), QString(), nullptr);
    m_view.reset(new DocumentTabView(document, nullptr));
    m_view->resize(700, 900);
    m_view->show();
    m_view->InitView();
    ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle(); }));
  }
  std::unique_ptr<DocumentTabView> m_view;
};

TEST_F(DocumentTabViewState, OnlyThePagesOnScreenAreShown) {
  const struct {
    int page;
    bool shown;
  } cases[] = {{1, true}, {2, false}, {4, false}, {0, false}, {5, false}};
  for (const auto& c : cases)
    EXPECT_EQ(m_view->IsPageShown(quint32(c.page)), c.shown) << c.page;
  m_view->GoToLastPage();
  ASSERT_TRUE(AppTest::PollEvents([this]() { return m_view->IsIdle() && m_view->GetCurrentPageNo() == 4; }));
  EXPECT_TRUE(m_view->IsPageShown(4));
  EXPECT_FALSE(m_view->IsPageShown(1));
}

TEST_F(DocumentTabViewState, AFailureShowsItsBoxAndGivesThePlainSelectionBack) {
  AppTest::DrainModalWatchers();
  m_view->OnHandToolSelected();
  ASSERT_EQ(m_view->GetInteractionMode().mode, 2);
  QStringList texts;
  AppTest::ModalScript script({[&texts](QWidget* box) {
    texts << AppTest::BoxText(box);
    qobject_cast<QDialog*>(box)->accept();
  }});
  m_view->SignalError(KOB::Errors("MUZ::ERR_PDF_SYNTAX", "Submit", 7));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0], "#0:\nCode:     MUZ::ERR_PDF_SYNTAX\nFunction: Submit\nLine:     7\n");
  InteractionMode selection;
  selection.mode = 1;
  EXPECT_EQ(m_view->GetInteractionMode(), selection);
}

TEST_F(DocumentTabViewState, OnlyTheFirstRendererFailureIsConsideredAndAnAbortShowsNoBox) {
  const KOB::Errors aborted(KOB::GetErrorName(KOB::aborted), "Render", 1);
  const KOB::Errors broken("MUZ::ERR_PDF_SYNTAX", "Render", 2);
  const struct {
    std::vector<KOB::Errors> arriving;
    int boxes;
  } cases[] = {
      {{aborted}, 0},
      {{broken}, 1},
      {{broken, broken}, 1},
      // The aborted job was the first failure: the later one shows nothing.
      {{aborted, broken}, 0},
      {{aborted, aborted}, 0},
      {{broken, aborted, broken}, 1},
  };
  for (std::size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    SetUp();
    // The boxes are counted by the announcements they are shown for.
    QObject::disconnect(m_view.get(), &DocumentTabView::ErrorOccured, m_view.get(), nullptr);
    std::vector<KOB::Errors> boxes;
    QObject::connect(m_view.get(), &DocumentTabView::ErrorOccured,
                     [&boxes](KOB::Errors errors) { boxes.push_back(errors); });
    for (const KOB::Errors& errors : cases[i].arriving)
      emit m_view->GetPagesView()->RendererException(errors);
    ASSERT_EQ(boxes.size(), cases[i].boxes) << i;
    if (cases[i].boxes) {
      EXPECT_TRUE(boxes[0].IsLastErrorText("MUZ::ERR_PDF_SYNTAX")) << i;
    }
  }
}

} // namespace
