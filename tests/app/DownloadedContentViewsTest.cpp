// The views of downloaded content: the SVG picture and HTML page per theme,
// and the toolbar banner's rotating entries. Index files are given directly
// through the downloader's report, and, in the loopback test, fetched over
// https from a local server that only the downloader's test authority trusts.
#include "app/Common/ApplicationFolders.h"
#include "app/Main/DownloadedContent.h"
#include "app/Main/ResDownloader.h"
#include "app/Options/CommonUIOptions.h"
#include "app/Options/MainUIOptions.h"
#include "app/Widgets/HtmlWebViewWidget.h"
#include "app/Widgets/HtmlWebViewWidgetTextBrowser.h"
#include "app/Widgets/StartPageAdvertisingBanner.h"
#include "app/Widgets/StartPageWidget.h"
#include "app/Widgets/SvgWebViewWidget.h"
#include "app/Widgets/ToolBarAdvertisingBanner.h"
#include "tests/app/AnnotationTestSupport.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/LoopbackHttpsServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace DownloadedContentViewsTesting {

// Puts a file below the webviews folder of the test's temporary path and returns its full path.
// Folders inside the name, as in html/content.xml, are made as needed. An existing file of that
// name is replaced, which the tests use to change content under an unchanged path; the file is
// closed on return, so the views can read it.
QString Write(const QString& name, const QByteArray& bytes) {
  const QString path = AppTest::TempPath("webviews/" + name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// One colour fills the whole 10 by 20 picture, so a single pixel tells which picture is drawn, and
// the 1:2 shape shows whether it was stretched.
QByteArray Svg(const char* colour) {
  return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\" viewBox=\"0 0 10 20\">"
                    "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" fill=\"") +
         colour + "\"/></svg>";
}

// A downloader without a server: it offers only the shipped empty copies.
// A downloader built while no content server is set: its requests fail at once.
std::shared_ptr<Vyk::ResDownloader> Offline() {
  // The server is cleared just while the downloader is built and then put back, because the views
  // still compare links with the configured server when they are clicked.
  const QUrl configured = Vyk::MainUIOptions::Instance()->GetContentServer();
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl());
  auto downloader = std::make_shared<Vyk::ResDownloader>();
  Vyk::MainUIOptions::Instance()->SetContentServer(configured);
  return downloader;
}

// Switches theme and scale for one test and puts both back at its end. The member initializers
// read the old values before the constructor's body changes them, so that order has to stay.
struct ThemeScope {
  Vyk::UITheme saved = Vyk::CommonUIOptions::Instance().GetUITheme();
  double scale = Vyk::GetUIScaleFactor();
  explicit ThemeScope(Vyk::UITheme theme) {
    Vyk::CommonUIOptions::Instance().SetUITheme(theme);
    // At scale 1 the sizes and pixel positions in the tests do not depend on the screen.
    Vyk::SetUIScaleFactor(1);
  }
  ~ThemeScope() {
    Vyk::CommonUIOptions::Instance().SetUITheme(saved);
    Vyk::SetUIScaleFactor(scale);
  }
};

// Records addresses that would be opened, in the order of the clicks. The callback holds this
// object's address, so the object must stay where it is until the destructor takes the callback
// out again.
struct OpenerScope {
  QStringList opened;
  OpenerScope() {
    Vyk::DownloadedContent::SetOpener([this](const QUrl& url) {
      opened << url.toString();
      return true;
    });
  }
  ~OpenerScope() { Vyk::DownloadedContent::SetOpener(nullptr); }
};

QImage Grab(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  // Pixels that nothing paints keep alpha 0, which is how the tests recognize a view with no
  // picture.
  image.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, which would otherwise cover the
  // transparent fill.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

void Release(QWidget& widget, const QPoint& press, const QPoint& release) {
  // Both events are sent, not posted, so the widget has handled the click when this function
  // returns. The release lists no held buttons, since the left one is up by then.
  QMouseEvent down(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &up);
}

TEST(SvgWebView, APictureIsShownStretchedForItsThemeAndAClickOpensOnlyAContentServerLink) {
  ThemeScope dark(Vyk::Dark);
  OpenerScope opener;
  // Clicks are checked against this server, so it has to be set for the links below to open.
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl("https://content.example.com"));
  Write("red.svg", Svg("#ff0000"));
  Write("blue.svg", Svg("#0000ff"));
  // The img text is a name relative to the index file, so the pictures lie in the same folder. The
  // root element is called "anything" here and "c" in the next file, and both are read.
  const QString red = Write("red.xml", "<anything><img>red.svg</img><url>https://content.example.com/r</url></anything>");
  const QString blue = Write("blue.xml", "<c><img>blue.svg</img><url>https://content.example.com/b</url></c>");
  Vyk::SvgWebViewWidget view("startPage", Offline(), nullptr);
  // Wider than high, unlike the picture. Kept at 1:2 it would be 15 pixels wide in the middle, and
  // the corners checked below would stay transparent.
  view.resize(60, 30);

  // Nothing known: see-through, and a click opens nothing.
  EXPECT_EQ(Grab(view).pixelColor(30, 15).alpha(), 0);
  Release(view, QPoint(5, 5), QPoint(5, 5));
  EXPECT_TRUE(opener.opened.isEmpty());

  // A report for another content name is ignored, though theme and file are good.
  view.OnResDownloaderResourcesUpdated(Vyk::Dark, "otherGroup", red);
  EXPECT_TRUE(view.GetPicturePath(Vyk::Dark).isEmpty());
  view.OnResDownloaderResourcesUpdated(Vyk::Dark, "startPage", red);
  // The light content is stored while the dark theme is shown; it must not replace the picture on
  // screen.
  view.OnResDownloaderResourcesUpdated(Vyk::Light, "startPage", blue);
  // Stretched over the whole widget, not kept at 1:2.
  const QImage shown = Grab(view);
  for (const QPoint& at : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 29), QPoint(59, 29), QPoint(30, 15)})
    EXPECT_EQ(shown.pixelColor(at), QColor(255, 0, 0)) << at.x() << "," << at.y();

  // Press inside, release outside: no click.
  Release(view, QPoint(5, 5), QPoint(70, 5));
  // The widget is 60 wide, so the release at x = 70 fell outside it.
  EXPECT_TRUE(opener.opened.isEmpty());
  // Press and release may differ by a pixel or so, as long as both are inside.
  Release(view, QPoint(5, 5), QPoint(6, 6));
  EXPECT_EQ(opener.opened, QStringList({"https://content.example.com/r"}));

  // The other theme at once.
  Vyk::CommonUIOptions::Instance().SetUITheme(Vyk::Light);
  // The picture follows the theme with no new report in between, because both themes' entries are
  // already held.
  EXPECT_EQ(Grab(view).pixelColor(30, 15), QColor(0, 0, 255));

  // "img" without "url" keeps what the theme had; a broken file empties it.
  view.OnResDownloaderResourcesUpdated(Vyk::Light, "startPage", Write("half.xml", "<c><img>red.svg</img></c>"));
  // The incomplete file names red.svg, so blue here shows that its img was not taken over by
  // itself.
  EXPECT_EQ(Grab(view).pixelColor(30, 15), QColor(0, 0, 255));
  view.OnResDownloaderResourcesUpdated(Vyk::Light, "startPage", Write("broken.xml", "<c><img>red.svg"));
  // Picture and link go together: a file that does not parse leaves neither behind for its theme.
  EXPECT_TRUE(view.GetPicturePath(Vyk::Light).isEmpty());
  EXPECT_TRUE(view.GetLink(Vyk::Light).isEmpty());
  EXPECT_EQ(Grab(view).pixelColor(30, 15).alpha(), 0);
  EXPECT_FALSE(view.GetPicturePath(Vyk::Dark).isEmpty()) << "the other theme keeps its entry";

  // The link is the text of "url" as it stands, blanks and all.
  view.OnResDownloaderResourcesUpdated(
      Vyk::Light, "startPage", Write("padded.xml", "<c><img>blue.svg</img><url> https://content.example.com/b\n</url></c>"));
  // GetLink returns the stored text unchanged, with the leading blank and the line break.
  EXPECT_EQ(view.GetLink(Vyk::Light), " https://content.example.com/b\n");
}

TEST(SvgWebView, HostilePicturesAndLinksAreRefused) {
  ThemeScope dark(Vyk::Dark);
  OpenerScope opener;
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl("https://content.example.com"));
  Write("pic.svg", Svg("#00ff00"));
  Vyk::SvgWebViewWidget view("startPage", Offline(), nullptr);
  view.resize(20, 20);
  // The first three rows have a picture name that must be refused, the last three a good picture
  // with a link that must not open. The first name leads to an existing file, but by way of the
  // parent folder. The fifth link begins with the server's address as text, so comparing
  // beginnings would not be enough.
  const struct {
    const char* img;
    const char* url;
  } cases[] = {
      {"../webviews/pic.svg", "file:///etc/passwd"},
      {"/etc/passwd", "https://evil.example.org/x"},
      {"file:///tmp/pic.svg", "https://user@content.example.com/"},
      {"pic.svg", "http://content.example.com/plain"},
      {"pic.svg", "https://content.example.com.evil.org/"},
      {"pic.svg", "javascript:alert(1)"},
  };
  for (const auto& c : cases) {
    view.OnResDownloaderResourcesUpdated(
        Vyk::Dark, "startPage",
        Write("hostile.xml", QByteArray("<c><img>") + c.img + "</img><url>" + c.url + "</url></c>"));
    // A click follows every report; the opened addresses gather in opener and are checked once
    // after the loop.
    Release(view, QPoint(2, 2), QPoint(2, 2));
    // The rows with pic.svg are about the link, so nothing is claimed there about the picture.
    if (QByteArray(c.img) != "pic.svg") {
      EXPECT_TRUE(view.GetPicturePath(Vyk::Dark).isEmpty()) << c.img;
    }
  }
  EXPECT_TRUE(opener.opened.isEmpty()) << opener.opened.join(" ").toStdString();
  // An entity-laden index is refused whole.
  view.OnResDownloaderResourcesUpdated(
      Vyk::Dark, "startPage",
      Write("entity.xml", "<!DOCTYPE c [<!ENTITY x \"pic.svg\">]><c><img>&x;</img><url>u</url></c>"));
  // The entity stands for pic.svg, a picture that does exist, so the empty path comes from
  // refusing the index and not from a missing file.
  EXPECT_TRUE(view.GetPicturePath(Vyk::Dark).isEmpty());
}

// A content name the downloader refuses is logged at the view's own
// constructor, and the view is made all the same.
TEST(DownloadedContentViews, ARefusedRegistrationIsLoggedAtTheViewsConstructor) {
  // The same name is given to both views, and the log is read after both exist, so one reading
  // holds both entries.
  Vyk::SvgWebViewWidget picture("../refused", Offline(), nullptr);
  Vyk::HtmlWebViewWidget page("../refused", Offline(), nullptr);
  const QString log = AppTest::ReadMainLog();
  for (const char* view : {"SvgWebViewWidget", "HtmlWebViewWidget"}) {
    // Matches one log line: a tab, the view's source file, a line number and then the error code.
    // The file name tells which constructor reported it, and [^\n]* keeps the code of another line
    // from counting.
    const QRegularExpression entry(QString("\\t%1\\.cpp \\d+ [^\\n]*Vyk::ERR_WRONG_PARAM").arg(view));
    EXPECT_TRUE(entry.match(log).hasMatch()) << view;
  }
}

TEST(HtmlWebView, HiddenUntilItsThemesPageIsKnownAndReloadedOnEveryReport) {
  ThemeScope dark(Vyk::Dark);
  // The page has a folder of its own, which sets the limit for what it may load further down.
  const QString page = Write("html/content.xml", "<html><body><p>Hello there</p></body></html>");
  Vyk::HtmlWebViewWidget view("sidePanel", Offline(), nullptr);
  view.show();
  // The explicit hide gives a known start: from here on, a visible view can only come from a
  // report.
  view.hide();
  EXPECT_TRUE(view.isHidden());
  view.OnResDownloaderResourcesUpdated(Vyk::Light, "sidePanel", page);
  EXPECT_TRUE(view.isHidden()) << "only the light page is known";
  view.OnResDownloaderResourcesUpdated(Vyk::Dark, "other", page);
  EXPECT_TRUE(view.isHidden());
  // Theme and name both match now, so the view shows itself without a call to show().
  view.OnResDownloaderResourcesUpdated(Vyk::Dark, "sidePanel", page);
  EXPECT_FALSE(view.isHidden());
  EXPECT_TRUE(view.GetTextBrowser()->toPlainText().contains("Hello there"));
  // Taken before the second report. The path stays the same and only the content changes, so the
  // count reveals whether the page was loaded again.
  const int loads = view.GetTextBrowser()->GetLoadCount();
  Write("html/content.xml", "<html><body><p>Changed</p></body></html>");
  view.OnResDownloaderResourcesUpdated(Vyk::Dark, "sidePanel", page);
  EXPECT_GT(view.GetTextBrowser()->GetLoadCount(), loads);
  EXPECT_TRUE(view.GetTextBrowser()->toPlainText().contains("Changed")) << "the same name is read anew";
  EXPECT_TRUE(view.GetTextBrowser()->isReadOnly());
  // Files outside the copy's folder are not read by the page.
  EXPECT_FALSE(view.GetTextBrowser()->loadResource(QTextDocument::HtmlResource, QUrl("/etc/passwd")).isValid());
  // This leads back to the very page on display, yet is refused, since the address goes through
  // the parent folder.
  EXPECT_FALSE(
      view.GetTextBrowser()->loadResource(QTextDocument::HtmlResource, QUrl("../html/content.xml")).isValid());
}

// Wraps the entries in the order given, which is also the order in which the banner steps through
// them.
QByteArray Banners(const QStringList& entries) {
  QByteArray xml = "<toolbar>";
  for (const QString& e : entries)
    xml += e.toUtf8();
  return xml + "</toolbar>";
}

// The first arg fills each %1 and the second fills %2: Entry(2) gives "First 2", "Second 2" and an
// address ending in /2. The address goes into the XML unescaped, so an ampersand in it would make
// the file unreadable.
QString Entry(int n, const QString& url = QString()) {
  return QString("<banner><line1>First %1</line1><line2>Second %1</line2><url>%2</url></banner>")
      .arg(n)
      .arg(url.isEmpty() ? QString("https://content.example.com/%1").arg(n) : url);
}

TEST(ToolBarBanner, EntriesRotateFromTheNextOneAndAClickOpensTheShownOne) {
  ThemeScope dark(Vyk::Dark);
  OpenerScope opener;
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl("https://content.example.com"));
  Vyk::ToolBarAdvertisingBanner banner(Offline(), nullptr);
  // Before any content arrives the banner has built-in labels and already rotates; with no
  // entries, a click or a step has no effect.
  EXPECT_EQ(banner.GetLine1(), "");
  EXPECT_EQ(banner.GetLine2(), "Try It Free");
  EXPECT_EQ(banner.width(), Vyk::UIScaled(220));
  EXPECT_TRUE(banner.IsRotating());
  banner.click();
  banner.ChangeAdvText();
  EXPECT_TRUE(opener.opened.isEmpty());
  EXPECT_EQ(banner.GetLine2(), "Try It Free");

  // Incomplete entries are skipped: nothing to show, the labels stay.
  banner.OnResDownloaderResourcesUpdated(
      Vyk::Dark, "toolbar",
      Write("incomplete.xml", Banners({"<banner><line1>a</line1><line2>b</line2></banner>",
                                       "<banner><line2>b</line2><url>https://content.example.com/</url></banner>"})));
  // One entry lacks its url, the other its line1, and an entry needs all three.
  EXPECT_TRUE(banner.GetEntries(Vyk::Dark).isEmpty());
  banner.ChangeAdvText();
  EXPECT_EQ(banner.GetLine2(), "Try It Free");

  banner.OnResDownloaderResourcesUpdated(Vyk::Dark, "toolbar", Write("three.xml", Banners({Entry(0), Entry(1), Entry(2)})));
  ASSERT_EQ(banner.GetEntries(Vyk::Dark).size(), 3);
  QStringList shown;
  // A step moves the index on and then shows that entry, wrapping at the end. From index 0 with
  // three entries, four steps give 1, 2, 0, 1, so the first entry comes up third.
  for (int i = 0; i < 4; ++i) {
    banner.ChangeAdvText();
    shown << banner.GetLine1() + "|" + banner.GetLine2();
  }
  EXPECT_EQ(shown, QStringList({"First 1|Second 1", "First 2|Second 2", "First 0|Second 0", "First 1|Second 1"}));
  // The index is 1 after the fourth step, so the link of Entry(1) opens.
  banner.click();
  EXPECT_EQ(opener.opened, QStringList({"https://content.example.com/1"}));

  // Hidden and shown again: the index starts over and the next entry shows at once.
  banner.ChangeAdvText();
  // The step just before moved to index 2. Becoming active again sets the index to 0 and takes one
  // step, which gives 1 and not the 0 that going on from 2 would give.
  banner.SetActive(false);
  EXPECT_FALSE(banner.IsRotating());
  banner.SetActive(true);
  EXPECT_TRUE(banner.IsRotating());
  EXPECT_EQ(banner.GetIndex(), 1);
  EXPECT_EQ(banner.GetLine1(), "First 1");

  // Content of the other theme changes nothing shown; after a switch the
  // labels stay until the next step and a click opens the new theme's entry.
  banner.OnResDownloaderResourcesUpdated(Vyk::Light, "toolbar",
                                         Write("light.xml", Banners({Entry(7), Entry(8)})));
  EXPECT_EQ(banner.GetLine1(), "First 1");
  // The index stays 1 through the switch. In the light list that is Entry(8), whose link the click
  // opens while the label still reads "First 1"; the next step wraps from 1 to 0 and shows
  // Entry(7).
  Vyk::CommonUIOptions::Instance().SetUITheme(Vyk::Light);
  banner.SetUITheme(Vyk::Light);
  EXPECT_EQ(banner.GetLine1(), "First 1");
  opener.opened.clear();
  banner.click();
  EXPECT_EQ(opener.opened, QStringList({"https://content.example.com/8"}));
  banner.ChangeAdvText();
  EXPECT_EQ(banner.GetLine1(), "First 7");

  // A damaged file empties the theme's list.
  banner.OnResDownloaderResourcesUpdated(Vyk::Light, "toolbar", Write("damaged.xml", "<toolbar><banner>"));
  EXPECT_TRUE(banner.GetEntries(Vyk::Light).isEmpty());
  // Emptied first, so that the check below sees only what this click opens.
  opener.opened.clear();
  banner.click();
  EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(ToolBarBanner, ForeignAndHostileAddressesAreNotOpened) {
  ThemeScope dark(Vyk::Dark);
  OpenerScope opener;
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl("https://content.example.com"));
  Vyk::ToolBarAdvertisingBanner banner(Offline(), nullptr);
  for (const char* url : {"file:///etc/passwd", "https://evil.example.org/", "http://content.example.com/",
                          "https://user:pw@content.example.com/", "not a url"}) {
    banner.OnResDownloaderResourcesUpdated(Vyk::Dark, "toolbar", Write("foreign.xml", Banners({Entry(0, url)})));
    // With a single entry the step comes back to index 0, so the click is for the address just
    // reported.
    banner.ChangeAdvText();
    banner.click();
  }
  // One check covers all five addresses, and the joined list names any that were opened.
  EXPECT_TRUE(opener.opened.isEmpty()) << opener.opened.join(" ").toStdString();
  // An entry's address is the text of its "url" as it stands.
  banner.OnResDownloaderResourcesUpdated(
      Vyk::Dark, "toolbar", Write("padded.xml", Banners({Entry(0, " https://content.example.com/0\n")})));
  // ASSERT, because the next line reads the first entry.
  ASSERT_EQ(banner.GetEntries(Vyk::Dark).size(), 1);
  EXPECT_EQ(banner.GetEntries(Vyk::Dark)[0].url, " https://content.example.com/0\n");
  // Markup in a line is shown as text.
  banner.OnResDownloaderResourcesUpdated(
      Vyk::Dark, "toolbar",
      Write("markup.xml", "<t><banner><line1>&lt;b&gt;x</line1><line2>y</line2><url>u</url></banner></t>"));
  banner.ChangeAdvText();
  // The parser turns the escaped brackets into real ones, and the label has to hold them as plain
  // characters.
  EXPECT_EQ(banner.GetLine1(), "<b>x");
  // Without a content server no address is opened at all.
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl());
  banner.OnResDownloaderResourcesUpdated(Vyk::Dark, "toolbar", Write("plain.xml", Banners({Entry(0)})));
  // Entry(0) points to the server that was set above; with no server set there is nothing for it
  // to match.
  banner.click();
  EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(StartPageBanner, HoldsThePictureViewOfTheStartPageContent) {
  ThemeScope dark(Vyk::Dark);
  Vyk::StartPageWidget page(nullptr);
  // Found by type among all descendants, so the test does not depend on object names or on the
  // layout in between.
  auto* banner = page.findChild<Vyk::StartPageWidget::ContentContainerWidget::AdvertisingBanner*>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->size(), QSize(Vyk::UIScaled(440), Vyk::UIScaled(400)));
  // The picture view has to be inside the banner itself, not just somewhere on the page.
  ASSERT_NE(banner->findChild<Vyk::SvgWebViewWidget*>(), nullptr);
}

// The downloader fetches each theme's index over verified https; the banner
// and the picture view show what arrived, and a click opens the shown link.
// A discount entry keeps the download out of the cache.
TEST(DownloadedContentLoopback, BannerAndPictureShowWhatTheServerSends) {
  // The downloader's temporary root lives in the program's temporary folder.
  const bool initialized = !Vyk::IsFileSystemInitialized();
  if (initialized)
    Vyk::InitFileSystem();
  const QString cache = Vyk::GetUserDirPath(true) + "WebContent/";
  // Copies left by an earlier run would make the checks of the cache at the end meaningless.
  QDir(cache).removeRecursively();
  AppTest::StartLibraries();
  AppTest::LoopbackHttpsServer server;
  ASSERT_TRUE(server.Start());
  ThemeScope dark(Vyk::Dark);
  OpenerScope opener;
  // Set before the downloader is built, the reverse of Offline(), so that this one has a server to
  // ask.
  Vyk::MainUIOptions::Instance()->SetContentServer(server.Url());
  // The server keeps a folder per theme: d is filled for dark and l for light. Everything is in
  // place before the downloader is made.
  for (const char* letter : {"d", "l"}) {
    server.Serve(QString("content/HUX/2.0/%1/toolbar/content.xml").arg(letter),
                 Banners({Entry(0, server.Url().toString() + "/offer/" + letter),
                          Entry(1, server.Url().toString() + "/DISCOUNT/" + letter)}));
    server.Serve(QString("content/HUX/2.0/%1/startPage/content.xml").arg(letter),
                 QByteArray("<c><img>pic.svg</img><url>") + server.Url().toString().toUtf8() + "/start</url></c>");
    // The colours differ by theme, so a picture taken from the wrong folder would show.
    server.Serve(QString("content/HUX/2.0/%1/startPage/pic.svg").arg(letter), Svg(*letter == 'd' ? "#00ff00" : "#ff00ff"));
  }
  {
    // The process-wide TLS settings are kept in ssl and put back at the end of the block. In
    // between, the default accepts the authority that signed the local server's certificate; it
    // has to be in force before the downloader is created.
    const QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = ssl;
    trusting.setCaCertificates(QSslCertificate::fromPath(server.Authority()));
    QSslConfiguration::setDefaultConfiguration(trusting);
    // One downloader serves both views. They live inside this block, so they are gone before the
    // cache is looked at.
    auto downloader = std::make_shared<Vyk::ResDownloader>();
    Vyk::ToolBarAdvertisingBanner banner(downloader, nullptr);
    Vyk::SvgWebViewWidget picture("startPage", downloader, nullptr);
    picture.resize(40, 40);
    // Waits for both themes of both views, since the transfers need the event loop and may end in
    // any order. At the deadline the test stops here.
    ASSERT_TRUE(AppTest::PollEvents([&]() {
      return banner.GetEntries(Vyk::Dark).size() == 2 && banner.GetEntries(Vyk::Light).size() == 2 &&
             !picture.GetPicturePath(Vyk::Dark).isEmpty() && !picture.GetPicturePath(Vyk::Light).isEmpty();
    }));
    EXPECT_TRUE(server.RequestLog().contains("/content/HUX/2.0/d/toolbar/content.xml"));
    EXPECT_TRUE(server.RequestLog().contains("/content/HUX/2.0/l/startPage/pic.svg"));
    // Restarts at index 0 and steps to 1, so the discount entry is on show and its link is the one
    // the click opens.
    banner.SetActive(true);
    EXPECT_EQ(banner.GetLine1(), "First 1");
    banner.click();
    EXPECT_EQ(Grab(picture).pixelColor(20, 20), QColor(0, 255, 0));
    Release(picture, QPoint(3, 3), QPoint(3, 3));
    // In click order: the banner's link first, then the picture's. Both are those of the dark
    // theme.
    EXPECT_EQ(opener.opened, QStringList({server.Url().toString() + "/DISCOUNT/d", server.Url().toString() + "/start"}));
    // Waits for what is still under way before the TLS settings are put back and the downloader
    // goes.
    downloader->WaitForDownloads();
    QSslConfiguration::setDefaultConfiguration(ssl);
  }
  // The discount entry kept the toolbar's download out of the cache; the
  // picture's copy was committed.
  EXPECT_FALSE(QFileInfo::exists(cache + "d/toolbar/content.xml"));
  EXPECT_TRUE(QFileInfo::exists(cache + "d/startPage/pic.svg"));
  // The cache and the server setting outlast this test in the process, so both are cleared for the
  // tests that follow.
  QDir(cache).removeRecursively();
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl());
  if (initialized)
    Vyk::UnInitFileSystem();
}

} // namespace DownloadedContentViewsTesting
