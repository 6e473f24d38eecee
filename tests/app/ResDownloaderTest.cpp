// The web content downloader: without a content server the cached or shipped
// copy is given at once and nothing is asked; against a loopback https server
// (python3, with a test authority given to the downloader alone) a complete
// copy is offered and committed into the cache, while a 404, a content.xml
// that does not parse, a too deep reference chain and a name leading out of
// the copy's folder fail and leave the cache as it was; cycles end; the
// cached copy is offered before the download.
#include "app/Common/ApplicationFolders.h"
#include "app/Main/ResDownloader.h"
#include "app/Main/ResDownloaderResource.h"
#include "tests/app/DocumentTestSupport.h"

#include "common/net/PocoHttpClient.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SSLException.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <tuple>
#include <typeinfo>
#include <unistd.h>

namespace Vyk = Brevanteclor::Vyk;

namespace ResDownloaderTesting {

const char kContentServerScript[] = R"PY(
import functools, ssl, sys, threading, time
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

root, log_path = sys.argv[1], sys.argv[2]
lock = threading.Lock()

class Handler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        with lock, open(log_path, 'a') as log:
            log.write(self.path + '\n')
        if 'silent' in self.path:
            print('silent', flush=True)
            time.sleep(3600)
            return
        super().do_GET()

server = ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[3], sys.argv[4])
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
)PY";

struct Recorder {
  std::mutex mutex;
  std::vector<std::tuple<int, QString, QString>> updates;
  int errors = 0;
  std::vector<std::string> codes;
  void Attach(Vyk::ResDownloader& downloader) {
    QObject::connect(
        &downloader, &Vyk::ResDownloader::ResourcesUpdated, &downloader,
        [this](int theme, const QString& name, const QString& path) {
          std::lock_guard<std::mutex> lock(mutex);
          updates.emplace_back(theme, name, path);
        },
        Qt::DirectConnection);
    QObject::connect(
        &downloader, &Vyk::ResDownloader::Errors, &downloader,
        [this](const Brevanteclor::KOB::Errors& e) {
          std::lock_guard<std::mutex> lock(mutex);
          ++errors;
          codes.push_back(e.empty() ? std::string() : e.front().GetCode());
        },
        Qt::DirectConnection);
  }
  QStringList Paths() {
    std::lock_guard<std::mutex> lock(mutex);
    QStringList paths;
    for (const auto& update : updates)
      paths << QString("%1 %2").arg(std::get<0>(update)).arg(std::get<2>(update));
    return paths;
  }
};

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(absent)");
}

class ResDownloaderTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    AppTest::StartLibraries();
    s_dir.reset(new QTemporaryDir);
    const QString d = s_dir->path();
    ASSERT_TRUE(AppTest::MakeLoopbackCertificates(d, "Tovi Content Test Authority"));
    QDir().mkpath(d + "/www");
    QFile script(d + "/server.py");
    script.open(QIODevice::WriteOnly);
    script.write(kContentServerScript);
    script.close();
    s_server = new QProcess;
    s_server->start("python3", {d + "/server.py", d + "/www", d + "/requests.log", d + "/server.pem", d + "/server.key"});
    ASSERT_TRUE(s_server->waitForStarted(10000));
    while (!s_server->canReadLine() && s_server->waitForReadyRead(20000)) {
    }
    ASSERT_TRUE(s_server->canReadLine());
    s_port = QString::fromLatin1(s_server->readLine()).trimmed().toInt();
  }
  static void TearDownTestSuite() {
    if (s_server) {
      s_server->kill();
      s_server->waitForFinished(5000);
      delete s_server;
      s_server = nullptr;
    }
    s_dir.reset();
  }
  void SetUp() override {
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    QDir(Cache()).removeRecursively();
    QFile::remove(s_dir->path() + "/requests.log");
    Vyk::ResDownloader::SetTimeoutForTests(15000);
  }
  void TearDown() override {
    QDir(Cache()).removeRecursively();
    Vyk::UnInitFileSystem();
  }

  static QString Cache() { return Vyk::GetUserDirPath(true) + "WebContent/"; }
  static QUrl Server() { return QUrl(QString("https://127.0.0.1:%1").arg(s_port)); }
  static QString Authority() { return s_dir->path() + "/ca.pem"; }
  // Puts a file of a resource on the server, for both themes.
  static void Serve(const QString& name, const QString& file, const QByteArray& bytes) {
    for (const char* letter : {"d", "l"})
      WriteFile(s_dir->path() + "/www/content/HUX/2.0/" + letter + "/" + name + "/" + file, bytes);
  }
  static QStringList Requests() {
    return QString::fromLatin1(ReadFile(s_dir->path() + "/requests.log")).split('\n', Qt::SkipEmptyParts);
  }

  static std::unique_ptr<QTemporaryDir> s_dir;
  static QProcess* s_server;
  static int s_port;
};

std::unique_ptr<QTemporaryDir> ResDownloaderTest::s_dir;
QProcess* ResDownloaderTest::s_server = nullptr;
int ResDownloaderTest::s_port = 0;

TEST_F(ResDownloaderTest, WithoutAServerTheCacheOrTheShippedCopyIsGivenAtOnceAndNothingIsAsked) {
  WriteFile(Cache() + "d/sidePanel/content.xml", "<content><banner><img>p.png</img></banner></content>");
  WriteFile(Cache() + "d/sidePanel/p.png", "png");
  // A cached copy that misses a picture it names is not offered.
  WriteFile(Cache() + "l/sidePanel/content.xml", "<content><banner><img>gone.png</img></banner></content>");
  Recorder recorder;
  {
    Vyk::ResDownloader downloader{QUrl()};
    recorder.Attach(downloader);
    downloader.RegisterResource("toolbar", "content.xml");
    downloader.RegisterResource("sidePanel", "content.xml");
    const QString shipped = Vyk::GetDataDirPath(true) + "WebContent/";
    EXPECT_EQ(recorder.Paths(), QStringList({"0 " + QDir::toNativeSeparators(shipped + "d/toolbar/content.xml"),
                                             "1 " + QDir::toNativeSeparators(shipped + "l/toolbar/content.xml"),
                                             "0 " + QDir::toNativeSeparators(Cache() + "d/sidePanel/content.xml"),
                                             "1 " + QDir::toNativeSeparators(shipped + "l/sidePanel/content.xml")}));
    EXPECT_EQ(downloader.GetRequestCount(), 0);
    // The shipped copies are ours and show nothing.
    EXPECT_TRUE(ReadFile(shipped + "l/startPage/content.xml").contains("<content/>"));
    // A second registration adds nothing; an enquiry repeats what was given.
    downloader.RegisterResource("toolbar", "other.xml");
    EXPECT_EQ(recorder.Paths().size(), 4);
    downloader.Enquire("toolbar");
    EXPECT_EQ(recorder.Paths().size(), 6);
    EXPECT_FALSE(QFileInfo::exists(downloader.GetTempFolder()));
  }
  EXPECT_EQ(recorder.errors, 0);
  EXPECT_EQ(ReadFile(Cache() + "d/sidePanel/p.png"), QByteArray("png")) << "the cache is left as it was";
}

TEST_F(ResDownloaderTest, NamesAndArgumentsAreChecked) {
  Vyk::ResDownloader downloader{QUrl()};
  for (const QString& bad : {QString(), QString("../x"), QString("a/b"), QString(".."), QString("a b")}) {
    EXPECT_THROW(downloader.RegisterResource(bad, "content.xml"), Brevanteclor::KOB::Errors) << bad.toStdString();
    EXPECT_THROW(downloader.RegisterResource("toolbar", bad), Brevanteclor::KOB::Errors) << bad.toStdString();
  }
  EXPECT_THROW(downloader.SetReplaceResources(QString(), true), Brevanteclor::KOB::Errors);
  EXPECT_THROW(downloader.Enquire(QString()), Brevanteclor::KOB::Errors);
  // Only https servers are used: anything else means no server.
  Vyk::ResDownloader plain{QUrl("http://127.0.0.1:1")};
  EXPECT_TRUE(plain.GetBaseUrl(0, "toolbar").isEmpty());
}

// A stored copy is the tree of its files on disk: each markup file's
// references in order, each file once (a cycle ends), no name leaving the
// copy's folder, a bounded depth; the copy is there only when all of it is.
// A copy being downloaded awaits each file until it has arrived.
TEST_F(ResDownloaderTest, ACopyIsTheTreeOfItsFiles) {
  using Resource = Vyk::ResDownloader::Resource;
  QTemporaryDir dir;
  const QString root = dir.path() + "/";
  const QString folder = root + "l/sidePanel/";
  auto stored = [&]() { return Resource(1, "sidePanel", root, "content.xml"); };
  WriteFile(folder + "content.xml", "<c><img>a.png</img><img>b.xml</img></c>");
  WriteFile(folder + "a.png", "png");
  WriteFile(folder + "b.xml", "<c><IMG SRC=\"content.xml\"/></c>");
  const Resource copy = stored();
  EXPECT_EQ(copy.GetThemeFolderPath(), QDir::toNativeSeparators(root + "l/"));
  EXPECT_EQ(copy.GetFolderPath(), QDir::toNativeSeparators(folder));
  EXPECT_EQ(copy.GetMainFilePath(), QDir::toNativeSeparators(folder + "content.xml"));
  ASSERT_EQ(copy.GetRoot().GetDeps().size(), 2u);
  EXPECT_EQ(copy.GetRoot().GetDeps()[0].GetPath(), "a.png");
  EXPECT_EQ(copy.GetRoot().GetDeps()[1].GetPath(), "b.xml");
  EXPECT_TRUE(copy.GetRoot().GetDeps()[1].GetDeps().empty()) << "the main file is not read again";
  EXPECT_TRUE(copy.IsDownloaded());
  EXPECT_TRUE(copy.Exists());

  // A reference that starts with the copy's folder, in any letter case, names the file in it.
  WriteFile(folder + "content.xml", ("<c><img>" + folder.toUpper() + "a.png</img></c>").toUtf8());
  {
    const Resource prefixed = stored();
    ASSERT_EQ(prefixed.GetRoot().GetDeps().size(), 1u);
    EXPECT_EQ(prefixed.GetRoot().GetDeps()[0].GetPath(), "a.png");
    EXPECT_TRUE(prefixed.Exists());
  }
  WriteFile(folder + "content.xml", "<c><img>a.png</img><img>b.xml</img></c>");

  QFile::remove(folder + "a.png");
  EXPECT_FALSE(stored().Exists()) << "a picture is missing";
  WriteFile(folder + "a.png", "png");
  WriteFile(root + "l/x.png", "outside");
  WriteFile(folder + "b.xml", "<c><img>../x.png</img></c>");
  EXPECT_FALSE(stored().Exists()) << "a name leaving the folder";
  // content.xml -> b.xml -> d1.xml -> ... : four levels below the main file
  // are read, a fifth is refused.
  WriteFile(folder + "b.xml", "<c><img>d1.xml</img></c>");
  for (int i = 1; i <= 3; ++i)
    WriteFile(folder + QString("d%1.xml").arg(i), QString("<c><img>d%1.xml</img></c>").arg(i + 1).toUtf8());
  WriteFile(folder + "d4.xml", "<c/>");
  EXPECT_FALSE(stored().Exists());
  WriteFile(folder + "d3.xml", "<c/>");
  EXPECT_TRUE(stored().Exists());

  Resource download(0, "toolbar", root, "content.xml", "https://127.0.0.1/content/HUX/2.0/d/toolbar/");
  EXPECT_FALSE(download.IsDownloaded());
  download.GetRoot().SetDownloaded();
  Resource::File& picture = download.GetRoot().AddDep("p.png");
  EXPECT_FALSE(download.IsDownloaded()) << "its picture is still awaited";
  picture.SetDownloaded();
  EXPECT_TRUE(download.IsDownloaded());
  EXPECT_FALSE(download.Exists()) << "nothing is stored yet";
  download.SetReplace(true);
  EXPECT_FALSE(download.IsDiscard());
  download.SetReplace(false);
  EXPECT_TRUE(download.IsDiscard()) << "kept out of the cache";
  download.SetReplace(true);
  download.SetFailed(true);
  EXPECT_FALSE(download.IsReplace());

  // Each missing argument is named by its flag.
  try {
    Resource(0, QString(), root, "content.xml");
    ADD_FAILURE() << "an empty name is refused";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().GetData1(), L"true");
    EXPECT_EQ(errors.back().GetData2(), L"false");
    EXPECT_EQ(errors.back().GetData3(), L"false");
  }
  EXPECT_THROW(Resource::File{QString()}, Brevanteclor::KOB::Errors);
  EXPECT_THROW(Resource(2, "toolbar", root, "content.xml"), std::out_of_range);
}

TEST_F(ResDownloaderTest, ReferencesAreFoundAsMarkedInAnyCase) {
  const QString base = "https://h.example/content/HUX/2.0/d/toolbar/";
  const struct {
    QString text;
    QStringList references;
  } cases[] = {
      {"<content><url>x</url></content>", {}},
      {"<IMG SRC=\"a.png\"><img>b.svg</IMG>", {"a.png", "b.svg"}},
      {"<img src='a.png'>", {}},
      {"<img src=\"c.png\"/><img src=\"d.png\">", {"c.png", "d.png"}},
      {"<img>tail", {"tail"}},
      {"<img>HTTPS://H.EXAMPLE/content/HUX/2.0/d/toolbar/e.png</img>", {"e.png"}},
      {"<img>e.png</img><img src=\"f.png\"><img>e.png</img>", {"f.png", "e.png", "e.png"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::ResDownloader::ReadFile(base, c.text), c.references) << c.text.toStdString();
}

TEST_F(ResDownloaderTest, DownloadsAreOfferedAndCommittedOnlyWhenCompleteAndSound) {
  Serve("good", "content.xml", "<content><banner><img>pic.png</img></banner></content>");
  Serve("good", "pic.png", QByteArray("\x89PNG\0\x01", 6));
  Serve("broken", "content.xml", "<content><banner>");
  Serve("cycle", "content.xml", "<content><img>a.html</img></content>");
  Serve("cycle", "a.html", "<p><img src=\"b.html\"></p>");
  Serve("cycle", "b.html", "<p><img src=\"a.html\"><img src=\"c.png\"></p>");
  Serve("cycle", "c.png", "c");
  Serve("deep", "content.xml", "<content><img>1.html</img></content>");
  for (int i = 1; i <= 5; ++i)
    Serve("deep", QString("%1.html").arg(i), QString("<img src=\"%1.html\">").arg(i + 1).toUtf8());
  Serve("deep", "6.html", "end");
  Serve("escape", "content.xml", "<content><img>../secret.png</img></content>");
  WriteFile(s_dir->path() + "/www/content/HUX/2.0/d/secret.png", "secret");

  const struct {
    QString name;
    bool complete;
    QStringList requested; // per theme
  } cases[] = {
      {"good", true, {"content.xml", "pic.png"}},
      {"absent", false, {"content.xml"}},
      {"broken", false, {"content.xml"}},
      {"cycle", true, {"content.xml", "a.html", "b.html", "c.png"}},
      {"deep", false, {"content.xml", "1.html", "2.html", "3.html", "4.html"}},
      {"escape", false, {"content.xml"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QFile::remove(s_dir->path() + "/requests.log");
    Recorder recorder;
    QString temp;
    {
      Vyk::ResDownloader downloader(Server(), Authority());
      recorder.Attach(downloader);
      temp = downloader.GetTempFolder();
      downloader.RegisterResource(c.name, "content.xml");
      downloader.WaitForDownloads();
      QStringList expected;
      for (const char* letter : {"d", "l"})
        for (const QString& file : c.requested)
          expected << QString("/content/HUX/2.0/%1/%2/%3").arg(letter, c.name, file);
      EXPECT_EQ(Requests(), expected);
      if (c.complete) {
        EXPECT_EQ(recorder.Paths(),
                  QStringList({"0 " + QDir::toNativeSeparators(temp + "d/" + c.name + "/content.xml"),
                               "1 " + QDir::toNativeSeparators(temp + "l/" + c.name + "/content.xml")}));
        EXPECT_EQ(recorder.errors, 0);
      } else {
        EXPECT_EQ(recorder.Paths(), QStringList()) << "no cache and no shipped copy of this name";
        EXPECT_EQ(recorder.errors, 2);
      }
    }
    EXPECT_FALSE(QFileInfo::exists(temp)) << "the temporary root is gone when the downloader ends";
    for (const char* letter : {"d", "l"}) {
      const QString cached = Cache() + letter + "/" + c.name + "/";
      EXPECT_EQ(QFileInfo::exists(cached + "content.xml"), c.complete);
      if (c.complete) {
        for (const QString& file : c.requested)
          EXPECT_EQ(ReadFile(cached + file),
                    ReadFile(s_dir->path() + "/www/content/HUX/2.0/" + letter + "/" + c.name + "/" + file));
      }
      EXPECT_FALSE(QFileInfo::exists(Cache() + letter + "/secret.png"));
    }
  }
}

TEST_F(ResDownloaderTest, TheCachedCopyIsOfferedFirstAndSurvivesAFailedDownload) {
  for (const char* letter : {"d", "l"}) {
    WriteFile(Cache() + letter + "/fresh/content.xml", "<content>old</content>");
    WriteFile(Cache() + letter + "/kept/content.xml", "<content>old</content>");
    WriteFile(Cache() + letter + "/out/content.xml", "<content>old</content>");
  }
  Serve("fresh", "content.xml", "<content>new</content>");
  Serve("out", "content.xml", "<content>new</content>");
  Recorder recorder;
  QString temp;
  {
    Vyk::ResDownloader downloader(Server(), Authority());
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    downloader.RegisterResource("fresh", "content.xml");
    downloader.RegisterResource("kept", "content.xml");
    downloader.RegisterResource("out", "content.xml");
    downloader.SetReplaceResources("out", false);
    downloader.WaitForDownloads();
    const auto cached = [](const char* theme, const char* letter, const char* name) {
      return QString(theme) + " " + QDir::toNativeSeparators(Cache() + letter + "/" + name + "/content.xml");
    };
    const auto fresh = [&temp](const char* theme, const char* letter, const char* name) {
      return QString(theme) + " " + QDir::toNativeSeparators(temp + letter + "/" + name + "/content.xml");
    };
    EXPECT_EQ(recorder.Paths(),
              QStringList({cached("0", "d", "fresh"), fresh("0", "d", "fresh"), cached("1", "l", "fresh"),
                           fresh("1", "l", "fresh"), cached("0", "d", "kept"), cached("1", "l", "kept"),
                           cached("0", "d", "out"), fresh("0", "d", "out"), cached("1", "l", "out"),
                           fresh("1", "l", "out")}));
    EXPECT_EQ(recorder.errors, 2) << "the two 404s of kept";
    EXPECT_EQ(recorder.codes, std::vector<std::string>(2, "QNetworkReply::ContentNotFoundError"));
  }
  for (const char* letter : {"d", "l"}) {
    EXPECT_EQ(ReadFile(Cache() + letter + "/fresh/content.xml"), QByteArray("<content>new</content>"));
    EXPECT_EQ(ReadFile(Cache() + letter + "/kept/content.xml"), QByteArray("<content>old</content>"));
    EXPECT_EQ(ReadFile(Cache() + letter + "/out/content.xml"), QByteArray("<content>old</content>"));
  }
  EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST_F(ResDownloaderTest, AServerOutsideTheAuthorityIsRefused) {
  // Without the test authority the loopback certificate is not trusted.
  const QString other = s_dir->path() + "/other.pem";
  ASSERT_EQ(AppTest::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                     s_dir->path() + "/other.key", "-out", other, "-days", "2", "-subj", "/CN=Other"}),
            0);
  Serve("good", "content.xml", "<content/>");
  Recorder recorder;
  {
    Vyk::ResDownloader downloader(Server(), other);
    recorder.Attach(downloader);
    downloader.RegisterResource("good", "content.xml");
    downloader.WaitForDownloads();
  }
  EXPECT_EQ(recorder.Paths(), QStringList());
  EXPECT_EQ(recorder.errors, 2);
  EXPECT_EQ(recorder.codes, std::vector<std::string>(2, "QNetworkReply::SslHandshakeFailedError"));
  EXPECT_FALSE(QFileInfo::exists(Cache() + "d/good"));
}

TEST_F(ResDownloaderTest, EndingTheDownloaderEndsATransferInProgress) {
  // A time-out far beyond the test's own limit: only the cancel can end it.
  Vyk::ResDownloader::SetTimeoutForTests(3600 * 1000);
  Serve("silent", "content.xml", "<content/>");
  Recorder recorder;
  QString temp;
  {
    Vyk::ResDownloader downloader(Server(), Authority());
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    downloader.RegisterResource("silent", "content.xml");
    // The server says when the request has reached it.
    while (!s_server->canReadLine() && s_server->waitForReadyRead(30000)) {
    }
    ASSERT_TRUE(s_server->canReadLine());
    EXPECT_EQ(s_server->readLine().trimmed(), QByteArray("silent"));
  }
  EXPECT_EQ(Requests(), QStringList({"/content/HUX/2.0/d/silent/content.xml"})) << "the light copy is not started";
  for (const std::string& code : recorder.codes)
    EXPECT_EQ(code, "QNetworkReply::OperationCanceledError");
  EXPECT_EQ(recorder.Paths(), QStringList());
  EXPECT_FALSE(QFileInfo::exists(Cache() + "d/silent"));
  EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST(NetworkErrorNames, EachKindHasItsNameAndAnyOtherValueNone) {
  const struct {
    int value;
    const char* name;
  } cases[] = {
      {0, "QNetworkReply::NoError"},
      {1, "QNetworkReply::ConnectionRefusedError"},
      {2, "QNetworkReply::RemoteHostClosedError"},
      {3, "QNetworkReply::HostNotFoundError"},
      {4, "QNetworkReply::TimeoutError"},
      {5, "QNetworkReply::OperationCanceledError"},
      {6, "QNetworkReply::SslHandshakeFailedError"},
      {7, "QNetworkReply::TemporaryNetworkFailureError"},
      {8, "QNetworkReply::NetworkSessionFailedError"},
      {9, "QNetworkReply::BackgroundRequestNotAllowedError"},
      {99, "QNetworkReply::UnknownNetworkError"},
      {101, "QNetworkReply::ProxyConnectionRefusedError"},
      {102, "QNetworkReply::ProxyConnectionClosedError"},
      {103, "QNetworkReply::ProxyNotFoundError"},
      {104, "QNetworkReply::ProxyTimeoutError"},
      {105, "QNetworkReply::ProxyAuthenticationRequiredError"},
      {199, "QNetworkReply::UnknownProxyError"},
      {201, "QNetworkReply::ContentAccessDenied"},
      {202, "QNetworkReply::ContentOperationNotPermittedError"},
      {203, "QNetworkReply::ContentNotFoundError"},
      {204, "QNetworkReply::AuthenticationRequiredError"},
      {205, "QNetworkReply::ContentReSendError"},
      {206, "QNetworkReply::ContentConflictError"},
      {207, "QNetworkReply::ContentGoneError"},
      {299, "QNetworkReply::UnknownContentError"},
      {301, "QNetworkReply::ProtocolUnknownError"},
      {302, "QNetworkReply::ProtocolInvalidOperationError"},
      {399, "QNetworkReply::ProtocolFailure"},
      {401, "QNetworkReply::InternalServerError"},
      {402, "QNetworkReply::OperationNotImplementedError"},
      {403, "QNetworkReply::ServiceUnavailableError"},
      {499, "QNetworkReply::UnknownServerError"},
      {-1, ""},
      {10, ""},
      {100, ""},
      {106, ""},
      {200, ""},
      {208, ""},
      {500, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vyk::GetNetworkErrorName(c.value), c.name) << c.value;
    const Brevanteclor::KOB::ErrorCode code = Vyk::MakeNetworkErrorCode(c.value);
    EXPECT_EQ(code.GetCode(), c.name) << c.value;
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(code.GetData(i).empty()) << c.value;
  }
}

TEST(NetworkErrorNames, AnAnswerThatIsNotContentIsTheKindQtGivesIt) {
  const struct {
    int status;
    int kind;
  } cases[] = {
      {400, Vyk::ProtocolInvalidOperationError},
      {401, Vyk::AuthenticationRequiredError},
      {403, Vyk::ContentAccessDenied},
      {404, Vyk::ContentNotFoundError},
      {405, Vyk::ContentOperationNotPermittedError},
      {407, Vyk::ProxyAuthenticationRequiredError},
      {409, Vyk::ContentConflictError},
      {410, Vyk::ContentGoneError},
      {429, Vyk::UnknownContentError},
      {500, Vyk::InternalServerError},
      {501, Vyk::OperationNotImplementedError},
      {502, Vyk::UnknownServerError},
      {503, Vyk::ServiceUnavailableError},
      {599, Vyk::UnknownServerError},
      {301, Vyk::UnknownNetworkError},
      {600, Vyk::UnknownNetworkError},
      {100, Vyk::UnknownNetworkError},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vyk::GetNetworkErrorOfStatus(c.status), c.kind) << c.status;
}

TEST(NetworkErrorNames, EachFailureOfTheClientIsItsKind) {
  const struct {
    std::function<void()> raise;
    int kind;
  } cases[] = {
      {[] { throw Poco::Net::ConnectionRefusedException("x"); }, Vyk::ConnectionRefusedError},
      {[] { throw Poco::Net::ConnectionResetException("x"); }, Vyk::RemoteHostClosedError},
      {[] { throw Poco::Net::ConnectionAbortedException("x"); }, Vyk::RemoteHostClosedError},
      {[] { throw Poco::Net::NoMessageException("x"); }, Vyk::RemoteHostClosedError},
      {[] { throw Poco::Net::SSLConnectionUnexpectedlyClosedException("x"); }, Vyk::RemoteHostClosedError},
      {[] { throw Poco::Net::HostNotFoundException("x"); }, Vyk::HostNotFoundError},
      {[] { throw Poco::Net::NoAddressFoundException("x"); }, Vyk::HostNotFoundError},
      {[] { throw Poco::TimeoutException("x"); }, Vyk::TimeoutError},
      {[] { throw Poco::Net::CertificateValidationException("x"); }, Vyk::SslHandshakeFailedError},
      {[] { throw Poco::Net::InvalidCertificateException("x"); }, Vyk::SslHandshakeFailedError},
      {[] { throw Poco::Net::SSLContextException("x"); }, Vyk::SslHandshakeFailedError},
      {[] { throw Poco::Net::MessageException("x"); }, Vyk::UnknownNetworkError},
      {[] { throw Poco::IOException("x"); }, Vyk::UnknownNetworkError},
      {[] { throw std::runtime_error("x"); }, Vyk::UnknownNetworkError},
  };
  // The network module names the client's failure; the downloader names its kind.
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    try {
      cases[i].raise();
      ADD_FAILURE() << i;
    } catch (const std::exception& e) {
      const Brevanteclor::KOB::HttpFailure failure(Brevanteclor::KOB::PocoHttpClient::KindOf(e), e.what());
      EXPECT_EQ(Vyk::GetNetworkErrorOf(failure), cases[i].kind) << i << " " << typeid(e).name();
      EXPECT_EQ(Vyk::GetNetworkErrorOf(e), Vyk::UnknownNetworkError) << "not told through the module: " << i;
    }
  }
  EXPECT_EQ(Vyk::GetNetworkErrorOf(Brevanteclor::KOB::HttpFailure(Brevanteclor::KOB::HttpFailure::aborted, "x")),
            Vyk::OperationCanceledError);
}

// A refused connection and a server that never answers fail with their own
// names, once for each theme's copy.
TEST_F(ResDownloaderTest, AFailedTransferNamesItsKind) {
  // A loopback port that was just free and is closed again: nothing listens.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(probe, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(probe);
  const int closedPort = ntohs(address.sin_port);
  Vyk::ResDownloader::SetTimeoutForTests(300);
  Serve("silent", "content.xml", "<content/>");
  const struct {
    QUrl server;
    const char* name;
  } cases[] = {
      {QUrl(QString("https://127.0.0.1:%1").arg(closedPort)), "QNetworkReply::ConnectionRefusedError"},
      {Server(), "QNetworkReply::TimeoutError"},
  };
  for (const auto& c : cases) {
    Recorder recorder;
    {
      Vyk::ResDownloader downloader(c.server, Authority());
      recorder.Attach(downloader);
      downloader.RegisterResource("silent", "content.xml");
      downloader.WaitForDownloads();
    }
    EXPECT_EQ(recorder.codes, std::vector<std::string>(2, c.name));
    EXPECT_EQ(recorder.Paths(), QStringList());
  }
}

} // namespace ResDownloaderTesting
