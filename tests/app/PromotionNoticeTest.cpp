// The promotion notice: the checks of its document, the one request over
// plain http to a loopback server (answered, not found, never answered,
// not configured), and the toolbar taking in what arrives.
#include "app/Actions/ActionManager.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"
#include "app/Widgets/MainToolBar.h"
#include "app/Widgets/MainToolBarPNButton.h"
#include "app/Widgets/MainToolBarPNReadingThread.h"
#include "app/Widgets/PromotionNotice.h"
#include "app/Widgets/ToolBarAdvertisingBanner.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/LoopbackHttpsServer.h"

#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/SocketAddress.h>

#include <QBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace PromotionNoticeTesting {

// The server that the checked documents are measured against. It is passed to Read as a value, and
// the tests that do connect use the loopback server's address instead.
const QUrl kServer("https://notices.example.com");

// Builds a document around the given elements. The first arg() fills both root tags and the second
// the body, so Notice("<ID>a</ID>", "Other") gives <Other><PN><ID>a</ID></PN></Other>, a
// well-formed document under the wrong root.
QString Notice(const QString& inside, const char* root = "Vyk") {
  return QString("<%1><PN>%2</PN></%1>").arg(root).arg(inside);
}

TEST(PromotionNotice, DocumentsAreCheckedByTheirRules) {
  // The two texts stand on either side of the length limit. A line of 20 characters is kept, and
  // one of 21 becomes empty instead of being cut to 20.
  const QString twenty(20, QChar('x'));
  const QString twentyOne(21, QChar('y'));
  const struct {
    QString text;
    bool accepted;
  } cases[] = {
      {Notice("<ID>n1</ID><URL>https://notices.example.com/offer</URL>"), true},
      {Notice(""), true},
      {Notice("<URL>HTTPS://NOTICES.EXAMPLE.COM/x</URL>"), true},
      {Notice("<URL>http://notices.example.com/x</URL>"), true},
      {Notice("<URL></URL>"), true},
      {Notice("<ID></ID>"), false},
      {Notice("<ID>dismissed</ID>"), false},
      {Notice("<URL>https://elsewhere.example.org/</URL>"), false},
      {Notice("<URL>https://notices.example.com.evil.org/</URL>"), false},
      {Notice("<URL>https://notices.example.com@evil.org/</URL>"), false},
      {Notice("<URL>ftp://notices.example.com/</URL>"), false},
      {Notice("<URL>javascript:alert(1)</URL>"), false},
      {Notice("<ID>n2</ID>", "Other"), false},
      {Notice("<ID>n2</ID>", "vyk"), false},
      {"<Vyk><Other/></Vyk>", false},
      {"<Vyk><PN>", false},
      {"", false},
      {"<!DOCTYPE Vyk [<!ENTITY a \"aaaaaaaa\">]><Vyk><PN><ID>&a;</ID></PN></Vyk>", false},
  };
  for (const auto& c : cases) {
    // A fresh notice for every row, so that nothing read from an earlier document can influence a
    // later one.
    Vyk::PromotionNotice notice;
    EXPECT_EQ(Vyk::PromotionNotice::Read(c.text, kServer, "dismissed", notice), c.accepted) << c.text.toStdString();
  }
  Vyk::PromotionNotice notice;
  ASSERT_TRUE(Vyk::PromotionNotice::Read(
      Notice("<ID>n3</ID><Line1><Style>StyleFocusedBig</Style><Text>" + twenty + "</Text></Line1><Line2><Text>" +
             twentyOne + "</Text></Line2><Line3><Style>StyleNormalSmall</Style></Line3><Hide>false</Hide>"
                         "<ID>second</ID>"),
      kServer, "dismissed", notice));
  EXPECT_EQ(notice.id, "n3") << "the first ID counts";
  EXPECT_EQ(notice.styles[0], "StyleFocusedBig");
  EXPECT_EQ(notice.texts[0], twenty);
  EXPECT_EQ(notice.texts[1], "") << "21 characters are dropped";
  EXPECT_EQ(notice.styles[2], "StyleNormalSmall");
  // The element is kept as its text, not turned into a bool, so the comparison is with a string.
  EXPECT_EQ(notice.hide, "false");
  // Without a notice server no address is one of its own.
  EXPECT_FALSE(Vyk::PromotionNotice::Read(Notice("<URL>https://notices.example.com/</URL>"), QUrl(), "", notice));
}

// One plain server serves the whole suite, started once and shared through a static pointer. The
// scale, the notice server, the dismissed ID and the action manager are process-wide, so TearDown
// resets them after a test. Otherwise a toolbar built later would still read from the loopback
// server or ignore the "spring" notice.
class PromotionNoticeLoopback : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    AppTest::StartLibraries();
    s_server = new AppTest::LoopbackHttpsServer;
    ASSERT_TRUE(s_server->StartPlain());
    // The notice's URL is built from the server's own address, so that it passes Read's rule that
    // a URL must lie on the notice server. The server therefore has to be started first.
    s_server->Serve("notices/pentavorlask", Notice("<ID>spring</ID><Line1><Text>Spring offer</Text></Line1>"
                                                    "<URL>" + s_server->Url().toString() + "/spring</URL>")
                                                 .toUtf8());
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  void SetUp() override {
    m_scale = Vyk::GetUIScaleFactor();
    Vyk::SetUIScaleFactor(1);
  }
  void TearDown() override {
    Vyk::SetUIScaleFactor(m_scale);
    Vyk::MainUIOptions::Instance()->SetNoticeServer(QUrl());
    Vyk::MainUIOptions::Instance()->SetPNIDToIgnore(QString());
    Vyk::ActionManager::DestroyInstance();
  }
  static AppTest::LoopbackHttpsServer* s_server;
  double m_scale = 1;
};

AppTest::LoopbackHttpsServer* PromotionNoticeLoopback::s_server = nullptr;

TEST_F(PromotionNoticeLoopback, TheNoticeArrivesOnceOverPlainHttp) {
  ASSERT_EQ(s_server->Url().scheme(), "http");
  Vyk::MainToolBar::PNReadingThread thread(s_server->Url(), nullptr);
  // The spy is attached before start(), or a quick answer could be missed. QSignalSpy connects
  // directly, so a signal sent from the reading thread is recorded without an event loop, and
  // after wait() the record can be read without a race.
  QSignalSpy arrived(&thread, &Vyk::MainToolBar::PNReadingThread::PNArrived);
  thread.start();
  ASSERT_TRUE(thread.wait(30000));
  ASSERT_EQ(arrived.size(), 1);
  EXPECT_TRUE(arrived[0][0].toString().contains("Spring offer"));
  EXPECT_TRUE(s_server->RequestLog().contains("/notices/pentavorlask"));
}

TEST_F(PromotionNoticeLoopback, AMissingNoticeAndNoServerGiveNothing) {
  {
    QUrl missing = s_server->Url();
    Vyk::MainToolBar::PNReadingThread thread(missing, nullptr);
    // The server has no notice under another root: a 404.
    s_server->Serve("notices/other", "x");
    // The address stays the same and the file behind it is moved away, which is what makes the
    // server answer not found. It is moved back below because the later toolbar test needs the
    // same notice.
    QFile::rename(s_server->Root() + "/notices/pentavorlask", s_server->Root() + "/notices/kept");
    QSignalSpy arrived(&thread, &Vyk::MainToolBar::PNReadingThread::PNArrived);
    thread.start();
    ASSERT_TRUE(thread.wait(30000));
    QFile::rename(s_server->Root() + "/notices/kept", s_server->Root() + "/notices/pentavorlask");
    EXPECT_EQ(arrived.size(), 0);
  }
  // The log's line count is taken here and compared after the loop, so that a request from one of
  // the refused addresses would show up as growth.
  const int before = s_server->RequestLog().count('\n');
  // Not a plain http server with a host: nothing is asked.
  QUrl secure = s_server->Url();
  secure.setScheme("https");
  QUrl withUser = s_server->Url();
  withUser.setUserName("user");
  // The empty URL and the one at port 1 do not lead to the loopback server, so for them the
  // missing signal is the evidence. The other two keep its host and port, so a plain request made
  // in spite of the https scheme or the user name would reach its log.
  for (const QUrl& none : {QUrl(), QUrl("http://127.0.0.1:1"), secure, withUser}) {
    Vyk::MainToolBar::PNReadingThread thread(none, nullptr);
    QSignalSpy arrived(&thread, &Vyk::MainToolBar::PNReadingThread::PNArrived);
    thread.start();
    ASSERT_TRUE(thread.wait(30000));
    EXPECT_EQ(arrived.size(), 0);
  }
  EXPECT_EQ(s_server->RequestLog().count('\n'), before);
}

TEST_F(PromotionNoticeLoopback, ASilentServerIsLeftWhenItsOwnerGoes) {
  // A server that takes the connection and never says a word.
  Poco::Net::ServerSocket silent(Poco::Net::SocketAddress("127.0.0.1", 0));
  // The owner is on the heap because deleting it is the step under test: the thread is its child
  // and goes with it.
  QObject* owner = new QObject;
  // The socket was bound to port 0, which lets the system choose a free port, so the address has
  // to be asked from the socket afterwards.
  auto* thread = new Vyk::MainToolBar::PNReadingThread(
      QUrl(QString("http://127.0.0.1:%1").arg(silent.address().port())), owner);
  QSignalSpy arrived(thread, &Vyk::MainToolBar::PNReadingThread::PNArrived);
  QSignalSpy finished(thread, &QThread::finished);
  thread->start();
  // A listening socket becomes readable when a connection is pending, so this waits until the
  // thread has really reached the server. The connection is not accepted and gets no answer.
  // Timespan takes seconds and microseconds, so one poll lasts at most 20 ms and PollEvents can go
  // on handling events between polls.
  ASSERT_TRUE(AppTest::PollEvents([&]() { return silent.poll(Poco::Timespan(0, 20000), Poco::Net::Socket::SELECT_READ); }));
  // Deleting the owner stops the transfer and joins the thread.
  delete owner;
  // The thread object is gone by now, but the spies keep their own records and can still be read.
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(arrived.size(), 0);
}

TEST_F(PromotionNoticeLoopback, TheToolbarTakesInANoticeUnlessItWasDismissed) {
  // The server has to be set before the toolbar is built, because the toolbar already has its
  // reading thread when the constructor returns.
  Vyk::MainUIOptions::Instance()->SetNoticeServer(s_server->Url());
  {
    Vyk::MainToolBar toolbar(nullptr);
    ASSERT_NE(toolbar.GetPNReadingThread(), nullptr);
    // Waiting for the thread alone would not do: the notice is taken in on this thread while
    // events are processed, so the count can still be 0 when the thread has finished.
    ASSERT_TRUE(AppTest::PollEvents([&]() {
      return toolbar.GetPNReadingThread()->isFinished() && toolbar.GetAcceptedNoticeCount() == 1;
    }));
    // The notice is a button of its lines, just before the banner.
    Vyk::MainToolBar::PNButton* button = toolbar.GetPNButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->GetLines().size(), 1);
    EXPECT_EQ(button->GetLines()[0]->text(), "Spring offer");
    auto* row = qobject_cast<QBoxLayout*>(toolbar.GetBanner()->parentWidget()->layout());
    ASSERT_NE(row, nullptr);
    // The position is checked by layout index: the button's index plus one must be the banner's,
    // so no other item stands between them.
    EXPECT_EQ(row->indexOf(button) + 1, row->indexOf(toolbar.GetBanner()));
    // Later notices are not read while it is there.
    toolbar.OnPNArrived(Notice("<ID>summer</ID><Line1><Text>Summer</Text></Line1>"));
    EXPECT_EQ(toolbar.GetAcceptedNoticeCount(), 1);
    EXPECT_EQ(toolbar.GetPNButton(), button);
  }
  Vyk::MainUIOptions::Instance()->SetPNIDToIgnore("spring");
  {
    Vyk::MainToolBar toolbar(nullptr);
    // The thread is waited for and the pending events are then handled, so that the count of 0
    // means the notice arrived and was ignored, not that it is still on its way.
    ASSERT_TRUE(toolbar.GetPNReadingThread()->wait(30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(toolbar.GetAcceptedNoticeCount(), 0) << "the dismissed notice is ignored";
    EXPECT_EQ(toolbar.GetPNButton(), nullptr);
    // A different ID passes, and the count goes from 0 to 1. The first toolbar refused the same ID
    // because it already had a notice, not because of the ID. A notice without lines still makes a
    // button, with an empty list of lines.
    toolbar.OnPNArrived(Notice("<ID>summer</ID>"));
    EXPECT_EQ(toolbar.GetAcceptedNoticeCount(), 1);
    ASSERT_NE(toolbar.GetPNButton(), nullptr);
    EXPECT_TRUE(toolbar.GetPNButton()->GetLines().isEmpty());
  }
}

} // namespace PromotionNoticeTesting
