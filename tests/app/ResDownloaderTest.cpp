// The web content downloader against a loopback https server (python3, with a
// test authority given to the downloader alone): a complete copy is offered
// from the temporary root and committed into the cache when the downloader
// ends; a 404, a refused connection, an untrusted server, a too deep or
// self-referencing tree and a name leading out of the copy's folder offer the
// cached copy, else the shipped one, and leave the cache as it was.
#include "app/Main/ResDownloader.h"
#include "app/Common/ApplicationFolders.h"
#include "app/Main/ResDownloaderResource.h"
#include "app/Options/MainUIOptions.h"
#include "tests/app/DocumentTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <tuple>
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
        [this](Vyk::UITheme theme, const QString& name, const QString& path) {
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
    // Copies download side by side: their order is not theirs to keep.
    paths.sort();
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
    s_server->start("python3",
                    {d + "/server.py", d + "/www", d + "/requests.log", d + "/server.pem", d + "/server.key"});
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
  // The network objects live and end on the downloader's own thread: Qt
  // reports anything of them touched from another.
  static void RecordCrossThreadUse(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("from another thread") || message.contains("different thread"))
      ++s_crossThreadUse;
    s_previousHandler(type, context, message);
  }
  void SetUp() override {
    s_crossThreadUse = 0;
    s_previousHandler = qInstallMessageHandler(&RecordCrossThreadUse);
    if (!Vyk::IsFileSystemInitialized())
      Vyk::InitFileSystem();
    QDir(Cache()).removeRecursively();
    QFile::remove(s_dir->path() + "/requests.log");
    // The downloader reaches the loopback server as the program reaches its
    // own: through the content server setting and the manager's default
    // configuration, here trusting the test authority.
    m_server = Vyk::MainUIOptions::Instance()->GetContentServer();
    m_ssl = QSslConfiguration::defaultConfiguration();
    Vyk::MainUIOptions::Instance()->SetContentServer(Server());
    Trust(Authority());
  }
  void TearDown() override {
    QSslConfiguration::setDefaultConfiguration(m_ssl);
    Vyk::MainUIOptions::Instance()->SetContentServer(m_server);
    qInstallMessageHandler(s_previousHandler);
    EXPECT_EQ(s_crossThreadUse.load(), 0) << "a network object was used from another thread";
    QDir(Cache()).removeRecursively();
    Vyk::UnInitFileSystem();
  }

  static QString Cache() { return Vyk::GetUserDirPath(true) + "WebContent/"; }
  static QUrl Server() { return QUrl(QString("https://127.0.0.1:%1").arg(s_port)); }
  static QString Authority() { return s_dir->path() + "/ca.pem"; }
  // The only authorities the manager's default configuration trusts from now on.
  static void Trust(const QString& authorities) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(authorities));
    QSslConfiguration::setDefaultConfiguration(configuration);
  }
  QUrl m_server;
  QSslConfiguration m_ssl;
  // Puts a file of a resource on the server, for both themes.
  static void Serve(const QString& name, const QString& file, const QByteArray& bytes) {
    for (const char* letter : {"d", "l"})
      WriteFile(s_dir->path() + "/www/content/HUX/2.0/" + letter + "/" + name + "/" + file, bytes);
  }
  static QStringList Requests() {
    QStringList requests =
        QString::fromLatin1(ReadFile(s_dir->path() + "/requests.log")).split('\n', Qt::SkipEmptyParts);
    requests.sort();
    return requests;
  }

  static std::unique_ptr<QTemporaryDir> s_dir;
  static QProcess* s_server;
  static int s_port;
  static std::atomic<int> s_crossThreadUse;
  static QtMessageHandler s_previousHandler;
};

std::atomic<int> ResDownloaderTest::s_crossThreadUse{0};
QtMessageHandler ResDownloaderTest::s_previousHandler = nullptr;

std::unique_ptr<QTemporaryDir> ResDownloaderTest::s_dir;
QProcess* ResDownloaderTest::s_server = nullptr;
int ResDownloaderTest::s_port = 0;

TEST_F(ResDownloaderTest, NamesAndArgumentsAreChecked) {
  Vyk::ResDownloader downloader;
  for (const QString& bad : {QString(), QString("../x"), QString("a/b"), QString(".."), QString("a b")}) {
    EXPECT_THROW(downloader.RegisterResource(bad, "content.xml"), Brevanteclor::KOB::Errors) << bad.toStdString();
    EXPECT_THROW(downloader.RegisterResource("toolbar", bad), Brevanteclor::KOB::Errors) << bad.toStdString();
  }
  try {
    downloader.RegisterResource("toolbar", QString());
    ADD_FAILURE() << "an empty relative URL is refused";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.back().GetCode(), "Vyk::ERR_WRONG_PARAM");
    EXPECT_EQ(errors.back().GetData1(), L"0");
    EXPECT_EQ(errors.back().GetData2(), L"1");
  }
  EXPECT_THROW(downloader.SetReplaceResources(QString(), true), Brevanteclor::KOB::Errors);
  EXPECT_THROW(downloader.Enquire(QString()), Brevanteclor::KOB::Errors);
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl("https://content.example:8443"));
  EXPECT_EQ(Vyk::ResDownloader().GetContentBaseURL(), "https://content.example:8443/content/HUX/2.0/");
  EXPECT_EQ(Vyk::ResDownloader::ThemeLetter(Vyk::Dark), "d");
  EXPECT_EQ(Vyk::ResDownloader::ThemeLetter(Vyk::Light), "l");
  EXPECT_THROW(Vyk::ResDownloader::ThemeLetter(static_cast<Vyk::UITheme>(2)), std::out_of_range);
}

// A downloader lives while some consumer holds it; a later one takes the next
// free temporary root.
TEST_F(ResDownloaderTest, TheSharedDownloaderLivesWhileItIsHeld) {
  std::shared_ptr<Vyk::ResDownloader> first = Vyk::ResDownloader::Instance();
  EXPECT_EQ(Vyk::ResDownloader::Instance(), first);
  const QString root = first->GetTempFolder();
  EXPECT_TRUE(root.startsWith(QDir::toNativeSeparators(Vyk::GetUserDirPath(true) + "WebContent.tmp.")));
  EXPECT_FALSE(QFileInfo::exists(root)) << "the first file stored makes it";
  ASSERT_TRUE(QDir().mkpath(root));
  first.reset();
  std::shared_ptr<Vyk::ResDownloader> second = Vyk::ResDownloader::Instance();
  const QString prefix = Vyk::GetUserDirPath(true) + "WebContent.tmp.";
  EXPECT_EQ(second->GetTempFolder().mid(prefix.size()).chopped(1).toInt(),
            root.mid(prefix.size()).chopped(1).toInt() + 1);
  second.reset();
  QDir(root).removeRecursively();
}

// A stored copy is the tree of its files on disk: each markup file's
// references in order, no name leaving the copy's folder, a bounded depth, so
// that a file that references itself ends; the copy is there only when all of
// it is.
// A reply that is never read: enough to build a download copy.
class StubReply : public QNetworkReply {
public:
  explicit StubReply(const QUrl& url) { setUrl(url); }
  void abort() override {}

protected:
  qint64 readData(char*, qint64) override { return -1; }
};

// A reply whose body is given bytes.
class BodyReply : public QNetworkReply {
public:
  BodyReply(const QUrl& url, const QByteArray& body) : m_body(body) {
    setUrl(url);
    open(QIODevice::ReadOnly);
  }
  void abort() override {}

protected:
  qint64 readData(char* data, qint64 size) override {
    const qint64 n = std::min<qint64>(size, m_body.size() - m_read);
    if (n <= 0)
      return -1;
    std::copy(m_body.constData() + m_read, m_body.constData() + m_read + n, data);
    m_read += n;
    return n;
  }

private:
  QByteArray m_body;
  qint64 m_read = 0;
};

// A file whose bytes do not all reach the disk is removed, so that a copy
// with a truncated file never counts as present.
TEST_F(ResDownloaderTest, AShortWriteLeavesNoFile) {
  using Resource = Vyk::ResDownloader::Resource;
  if (!QFileInfo("/dev/full").isWritable())
    GTEST_SKIP() << "no /dev/full to fail a write";
  QTemporaryDir dir;
  const QString folder = dir.path() + "/d/toolbar/";
  ASSERT_TRUE(QDir().mkpath(folder));
  // Every write through this name fails for want of space.
  ASSERT_TRUE(QFile::link("/dev/full", folder + "a.png"));
  const QString base = "https://h.example/content/HUX/2.0/d/toolbar/";
  Resource::File file(Resource::MakeReplyPtr(new BodyReply(QUrl(base + "a.png"), "png bytes")), "a.png");
  EXPECT_EQ(file.ProcessReply(base, folder), QStringList());
  EXPECT_FALSE(QFileInfo(folder + "a.png").exists() || QFileInfo(folder + "a.png").isSymLink());
  EXPECT_TRUE(file.IsDownloaded()) << "the reply is released";
  EXPECT_FALSE(file.Exists(folder));
}

TEST_F(ResDownloaderTest, AStoredCopyIsTheTreeOfItsFiles) {
  using Resource = Vyk::ResDownloader::Resource;
  QTemporaryDir dir;
  const QString root = dir.path() + "/";
  const QString folder = root + "l/sidePanel/";
  auto stored = [&]() { return Resource(Vyk::Light, "sidePanel", root, "content.xml"); };
  WriteFile(folder + "content.xml", "<c><img>a.png</img><img>b.xml</img></c>");
  WriteFile(folder + "a.png", "png");
  WriteFile(folder + "b.xml", "<c><IMG SRC=\"a.png\"/></c>");
  {
    const Resource copy = stored();
    EXPECT_EQ(copy.GetThemeFolderPath(), QDir::toNativeSeparators(root + "l/"));
    EXPECT_EQ(copy.GetFolderPath(), QDir::toNativeSeparators(folder));
    EXPECT_EQ(copy.GetMainFilePath(), QDir::toNativeSeparators(folder + "content.xml"));
    EXPECT_TRUE(copy.GetBaseURL().isEmpty());
    Resource::File rootFile = const_cast<Resource&>(copy).GetRoot();
    ASSERT_EQ(rootFile.GetDeps().size(), 2u);
    EXPECT_EQ(rootFile.GetDeps()[0].GetPath(), "a.png");
    EXPECT_EQ(rootFile.GetDeps()[1].GetPath(), "b.xml");
    ASSERT_EQ(rootFile.GetDeps()[1].GetDeps().size(), 1u) << "a referenced markup file is read in turn";
    EXPECT_TRUE(copy.IsDownloaded());
    EXPECT_TRUE(copy.Exists());
  }
  // A reference that starts with the copy's folder, in any letter case, names the file in it.
  WriteFile(folder + "content.xml", ("<c><img>" + folder.toUpper() + "a.png</img></c>").toUtf8());
  EXPECT_TRUE(stored().Exists());
  WriteFile(folder + "content.xml", "<c><img>a.png</img><img>b.xml</img></c>");

  QFile::remove(folder + "a.png");
  EXPECT_FALSE(stored().Exists()) << "a picture is missing";
  WriteFile(folder + "a.png", "png");
  WriteFile(root + "l/x.png", "outside");
  WriteFile(folder + "b.xml", "<c><img>../x.png</img></c>");
  EXPECT_FALSE(stored().Exists()) << "a name leaving the folder";
  WriteFile(folder + "b.xml", "<c><img src=\"content.xml\"></c>");
  EXPECT_FALSE(stored().Exists()) << "a file that references itself ends, as a copy that is not whole";
  // content.xml -> b.xml -> d1.xml -> ... : four levels below the main file
  // are read, a fifth is refused.
  WriteFile(folder + "b.xml", "<c><img>d1.xml</img></c>");
  for (int i = 1; i <= 3; ++i)
    WriteFile(folder + QString("d%1.xml").arg(i), QString("<c><img>d%1.xml</img></c>").arg(i + 1).toUtf8());
  WriteFile(folder + "d4.xml", "<c/>");
  EXPECT_FALSE(stored().Exists());
  WriteFile(folder + "d3.xml", "<c/>");
  EXPECT_TRUE(stored().Exists());

  // The files a copy may hold are counted: 256 with the main file are read,
  // one more makes the copy not whole.
  WriteFile(folder + "content.xml", ("<c>" + QString("<img>a.png</img>").repeated(255) + "</c>").toUtf8());
  EXPECT_TRUE(stored().Exists());
  WriteFile(folder + "content.xml", ("<c>" + QString("<img>a.png</img>").repeated(256) + "</c>").toUtf8());
  EXPECT_FALSE(stored().Exists()) << "the 257th file is beyond the budget";
  // A large markup file is read to its end: a reference after 9 MB of text
  // is followed like any other.
  WriteFile(folder + "content.xml", "<c><img>b.xml</img></c>");
  WriteFile(folder + "b.xml", QByteArray(9 << 20, ' ') + "<img>late.png</img>");
  EXPECT_FALSE(stored().Exists()) << "late.png is not there yet";
  WriteFile(folder + "late.png", "png");
  EXPECT_TRUE(stored().Exists());
  // An empty element reference names no file and is refused.
  WriteFile(folder + "b.xml", "<c/>");
  WriteFile(folder + "content.xml", "<c><img>a.png</img><img></img></c>");
  EXPECT_THROW(stored(), Brevanteclor::KOB::Errors);
  WriteFile(folder + "content.xml", "<c><img>a.png</img><img>b.xml</img></c>");

  // Each missing argument is named by its flag.
  try {
    Resource(Vyk::Dark, QString(), root, "content.xml");
    ADD_FAILURE() << "an empty name is refused";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().GetData1(), L"1");
    EXPECT_EQ(errors.back().GetData2(), L"0");
    EXPECT_EQ(errors.back().GetData3(), L"0");
  }
  EXPECT_THROW(Resource(Vyk::Dark, "toolbar", root, "content.xml", Resource::ReplyPtr()), Brevanteclor::KOB::Errors);
  EXPECT_THROW(Resource::File(Resource::ReplyPtr(), "a.png"), Brevanteclor::KOB::Errors);
  EXPECT_THROW(Resource::File(QString(), "a.png"), Brevanteclor::KOB::Errors);
  EXPECT_THROW(Resource(static_cast<Vyk::UITheme>(2), "toolbar", root, "content.xml"), std::out_of_range);
  // A download copy refuses such a theme at once, not later in its end.
  EXPECT_THROW(Resource(static_cast<Vyk::UITheme>(2), "toolbar", root, "content.xml",
                        Resource::MakeReplyPtr(new StubReply(QUrl("https://h.example/content/HUX/2.0/x/toolbar/content.xml")))),
               std::out_of_range);
  // A stored file awaits no reply: storing one is refused with the two
  // argument flags untouched, never read through a null reply.
  Resource::File storedFile(folder, "a.png");
  try {
    storedFile.ProcessReply("https://h.example/content/HUX/2.0/l/sidePanel/", folder);
    ADD_FAILURE() << "a file without a reply has nothing to store";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.back().GetCode(), "Vyk::ERR_WRONG_PARAM");
  }
  try {
    storedFile.ProcessReply(QString(), folder);
    ADD_FAILURE() << "an empty base URL is refused";
  } catch (const Brevanteclor::KOB::Errors& errors) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.back().GetData1(), L"1");
    EXPECT_EQ(errors.back().GetData2(), L"0");
    EXPECT_TRUE(errors.back().GetData3().empty());
  }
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
  QTemporaryDir dir;
  Vyk::ResDownloader::Resource::File file(dir.path() + "/", "picture.png");
  for (const auto& c : cases)
    EXPECT_EQ(file.ReadFile(base, c.text), c.references) << c.text.toStdString();
  EXPECT_THROW(file.ReadFile(base, QString()), Brevanteclor::KOB::Errors);
  EXPECT_TRUE(Vyk::ResDownloader::IsMarkupFileSuffix("a.HTM"));
  EXPECT_TRUE(Vyk::ResDownloader::IsMarkupFileSuffix("content.Xml"));
  EXPECT_FALSE(Vyk::ResDownloader::IsMarkupFileSuffix("a.svg"));
}

// Each case's requests (per theme), whether its download is offered and
// committed, and how many failures it reports (per theme).
TEST_F(ResDownloaderTest, DownloadsAreOfferedAndCommittedOnlyWhenComplete) {
  Serve("good", "content.xml", "<content><banner><img>pic.png</img></banner></content>");
  Serve("good", "pic.png", QByteArray("\x89PNG\0\x01", 6));
  // The downloader does not read content.xml: its consumers do.
  Serve("broken", "content.xml", "<content><banner>");
  Serve("cycle", "content.xml", "<content><img>a.html</img></content>");
  Serve("cycle", "a.html", "<p><img src=\"b.html\"></p>");
  Serve("cycle", "b.html", "<p><img src=\"a.html\"><img src=\"c.png\"></p>");
  Serve("cycle", "c.png", "c");
  Serve("deep", "content.xml", "<content><img>1.html</img></content>");
  for (int i = 1; i <= 5; ++i)
    Serve("deep", QString("%1.html").arg(i), QString("<img src=\"%1.html\">").arg(i + 1).toUtf8());
  Serve("deep", "6.html", "end");
  Serve("missing", "content.xml", "<content><img>gone.png</img></content>");

  const struct {
    QString name;
    bool complete;
    int errors;
    QStringList requested;
  } cases[] = {
      {"good", true, 0, {"content.xml", "pic.png"}},
      {"absent", false, 1, {"content.xml"}},
      {"broken", true, 0, {"content.xml"}},
      {"cycle", false, 1, {"a.html", "a.html", "b.html", "b.html", "c.png", "content.xml"}},
      {"deep", false, 1, {"1.html", "2.html", "3.html", "4.html", "content.xml"}},
      {"missing", false, 1, {"content.xml", "gone.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QFile::remove(s_dir->path() + "/requests.log");
    Recorder recorder;
    QString temp;
    {
      Vyk::ResDownloader downloader;
      recorder.Attach(downloader);
      temp = downloader.GetTempFolder();
      downloader.RegisterResource(c.name, "content.xml");
      downloader.WaitForDownloads();
      QStringList expected;
      for (const char* letter : {"d", "l"})
        for (const QString& file : c.requested)
          expected << QString("/content/HUX/2.0/%1/%2/%3").arg(letter, c.name, file);
      expected.sort();
      EXPECT_EQ(Requests(), expected);
      if (c.complete) {
        EXPECT_EQ(recorder.Paths(),
                  QStringList({"0 " + QDir::toNativeSeparators(temp + "d/" + c.name + "/content.xml"),
                               "1 " + QDir::toNativeSeparators(temp + "l/" + c.name + "/content.xml")}));
      } else {
        EXPECT_EQ(recorder.Paths(), QStringList()) << "no cache and no shipped copy of this name";
      }
      EXPECT_EQ(recorder.errors, 2 * c.errors);
    }
    for (const char* letter : {"d", "l"}) {
      const QString cached = Cache() + letter + "/" + c.name + "/";
      EXPECT_EQ(QFileInfo::exists(cached + "content.xml"), c.complete);
      if (c.complete) {
        for (const QString& file : c.requested)
          EXPECT_EQ(ReadFile(cached + file),
                    ReadFile(s_dir->path() + "/www/content/HUX/2.0/" + letter + "/" + c.name + "/" + file));
      }
      EXPECT_FALSE(QFileInfo::exists(temp + letter + "/" + c.name)) << "the download is committed or removed";
    }
    if (c.complete) {
      EXPECT_FALSE(QFileInfo::exists(temp)) << "a committed download tidies up the temporary root";
    }
    QDir(temp).removeRecursively();
  }
}

// Two references that cannot become files: an empty one fails its file's
// argument test, so the references after it are not asked for while the copy
// still counts as complete; one in a sub-folder is fetched but cannot be
// stored, so the copy is not whole and falls back (here to nothing).
TEST_F(ResDownloaderTest, EmptyAndSubFolderReferencesAreNotStored) {
  Serve("empty", "content.xml", "<content><img></img><img>pic.png</img></content>");
  Serve("empty", "pic.png", "p");
  Serve("sub", "content.xml", "<content><img>img/pic.png</img></content>");
  Serve("sub", "img/pic.png", "p");
  const struct {
    QString name;
    bool complete;
    int errors;
    QStringList requested;  // files, the folder request of an empty reference left out
  } cases[] = {
      {"empty", true, 1, {"content.xml"}},
      {"sub", false, 0, {"content.xml", "img/pic.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QFile::remove(s_dir->path() + "/requests.log");
    Recorder recorder;
    QString temp;
    {
      Vyk::ResDownloader downloader;
      recorder.Attach(downloader);
      temp = downloader.GetTempFolder();
      downloader.RegisterResource(c.name, "content.xml");
      downloader.WaitForDownloads();
      QStringList files;
      for (const QString& request : Requests())
        if (!request.endsWith('/'))
          files << request;
      QStringList expected;
      for (const char* letter : {"d", "l"})
        for (const QString& file : c.requested)
          expected << QString("/content/HUX/2.0/%1/%2/%3").arg(letter, c.name, file);
      expected.sort();
      EXPECT_EQ(files, expected);
      EXPECT_EQ(recorder.errors, 2 * c.errors);
      if (c.complete) {
        EXPECT_EQ(recorder.Paths(),
                  QStringList({"0 " + QDir::toNativeSeparators(temp + "d/" + c.name + "/content.xml"),
                               "1 " + QDir::toNativeSeparators(temp + "l/" + c.name + "/content.xml")}));
      } else {
        EXPECT_EQ(recorder.Paths(), QStringList()) << "no cache and no shipped copy of this name";
      }
    }
    for (const char* letter : {"d", "l"}) {
      EXPECT_EQ(QFileInfo::exists(Cache() + letter + "/" + c.name + "/content.xml"), c.complete);
      EXPECT_FALSE(QFileInfo::exists(Cache() + letter + "/" + c.name + "/pic.png"));
      EXPECT_FALSE(QFileInfo::exists(temp + letter + "/" + c.name)) << "the download is committed or removed";
    }
    QDir(temp).removeRecursively();
  }
}

// A name leading out of the copy's folder is fetched but never written, and
// the copy falls back.
TEST_F(ResDownloaderTest, AReferenceOutsideTheFolderIsNotWritten) {
  Serve("escape", "content.xml", "<content><img>../secret.png</img></content>");
  WriteFile(s_dir->path() + "/www/content/HUX/2.0/d/secret.png", "secret");
  WriteFile(s_dir->path() + "/www/content/HUX/2.0/l/secret.png", "secret");
  Recorder recorder;
  QString temp;
  {
    Vyk::ResDownloader downloader;
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    // A file of that name beside the copy's folder neither is overwritten nor
    // counts as the copy's own.
    WriteFile(temp + "d/secret.png", "ours");
    WriteFile(temp + "l/secret.png", "ours");
    downloader.RegisterResource("escape", "content.xml");
    downloader.WaitForDownloads();
    EXPECT_EQ(ReadFile(temp + "d/secret.png"), QByteArray("ours"));
    EXPECT_FALSE(QFileInfo::exists(temp + "secret.png"));
  }
  EXPECT_EQ(recorder.Paths(), QStringList());
  EXPECT_FALSE(QFileInfo::exists(Cache() + "d/escape"));
  EXPECT_FALSE(QFileInfo::exists(Cache() + "d/secret.png"));
  QDir(temp).removeRecursively();
}

// A failed download offers the cached copy and leaves it as it was; a fresh
// one is offered from the temporary root and replaces it, unless a consumer
// keeps it out.
TEST_F(ResDownloaderTest, AFailedDownloadOffersTheCachedCopyAndLeavesIt) {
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
    Vyk::ResDownloader downloader;
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    downloader.RegisterResource("fresh", "content.xml");
    downloader.RegisterResource("kept", "content.xml");
    downloader.RegisterResource("out", "content.xml");
    downloader.WaitForDownloads();
    downloader.SetReplaceResources("out", false);
    const auto cached = [](const char* theme, const char* letter, const char* name) {
      return QString(theme) + " " + QDir::toNativeSeparators(Cache() + letter + "/" + name + "/content.xml");
    };
    const auto fresh = [&temp](const char* theme, const char* letter, const char* name) {
      return QString(theme) + " " + QDir::toNativeSeparators(temp + letter + "/" + name + "/content.xml");
    };
    QStringList expected = {fresh("0", "d", "fresh"), fresh("1", "l", "fresh"), cached("0", "d", "kept"),
                            cached("1", "l", "kept"), fresh("0", "d", "out"),   fresh("1", "l", "out")};
    expected.sort();
    EXPECT_EQ(recorder.Paths(), expected);
    EXPECT_EQ(recorder.codes, std::vector<std::string>(2, "QNetworkReply::ContentNotFoundError"));
    // An enquiry repeats what was offered.
    downloader.Enquire("kept");
    EXPECT_EQ(recorder.Paths().size(), 8);
  }
  for (const char* letter : {"d", "l"}) {
    EXPECT_EQ(ReadFile(Cache() + letter + "/fresh/content.xml"), QByteArray("<content>new</content>"));
    EXPECT_EQ(ReadFile(Cache() + letter + "/kept/content.xml"), QByteArray("<content>old</content>"));
    EXPECT_EQ(ReadFile(Cache() + letter + "/out/content.xml"), QByteArray("<content>old</content>"));
  }
  QDir(temp).removeRecursively();
}

// Without a cache the shipped copy is offered; a second registration of a
// name adds nothing.
TEST_F(ResDownloaderTest, WithoutACacheTheShippedCopyIsOffered) {
  Recorder recorder;
  QString temp;
  {
    Vyk::ResDownloader downloader;
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    downloader.RegisterResource("toolbar", "content.xml");
    downloader.RegisterResource("toolbar", "other.xml");
    downloader.WaitForDownloads();
    EXPECT_EQ(Requests(),
              QStringList({"/content/HUX/2.0/d/toolbar/content.xml", "/content/HUX/2.0/l/toolbar/content.xml"}));
  }
  const QString shipped = Vyk::GetDataDirPath(true) + "WebContent/";
  EXPECT_EQ(recorder.Paths(), QStringList({"0 " + QDir::toNativeSeparators(shipped + "d/toolbar/content.xml"),
                                           "1 " + QDir::toNativeSeparators(shipped + "l/toolbar/content.xml")}));
  EXPECT_EQ(recorder.errors, 2);
  QDir(temp).removeRecursively();
}

// With no content server set (the default) no request is made, so TLS stays
// unloaded, and the stored copy is offered at once for each theme.
TEST_F(ResDownloaderTest, WithoutAContentServerNothingIsFetchedAndTheStoredCopyIsOffered) {
  Vyk::MainUIOptions::Instance()->SetContentServer(QUrl());
  Recorder recorder;
  QString temp;
  {
    Vyk::ResDownloader downloader;
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    downloader.RegisterResource("toolbar", "content.xml");
    downloader.WaitForDownloads();
  }
  const QString shipped = Vyk::GetDataDirPath(true) + "WebContent/";
  EXPECT_EQ(recorder.Paths(), QStringList({"0 " + QDir::toNativeSeparators(shipped + "d/toolbar/content.xml"),
                                           "1 " + QDir::toNativeSeparators(shipped + "l/toolbar/content.xml")}));
  EXPECT_EQ(recorder.errors, 0) << "no request to fail";
  EXPECT_FALSE(QFileInfo::exists(temp)) << "nothing stored";
}

TEST_F(ResDownloaderTest, AServerOutsideTheAuthorityIsRefused) {
  // Without the test authority the loopback certificate is not trusted.
  const QString other = s_dir->path() + "/other.pem";
  ASSERT_EQ(AppTest::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                     s_dir->path() + "/other.key", "-out", other, "-days", "2", "-subj", "/CN=Other"}),
            0);
  Serve("good", "content.xml", "<content/>");
  Recorder recorder;
  QString temp;
  {
    Trust(other);
    Vyk::ResDownloader downloader;
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    downloader.RegisterResource("good", "content.xml");
    downloader.WaitForDownloads();
  }
  EXPECT_EQ(recorder.Paths(), QStringList());
  EXPECT_EQ(recorder.codes, std::vector<std::string>(2, "QNetworkReply::SslHandshakeFailedError"));
  EXPECT_FALSE(QFileInfo::exists(Cache() + "d/good"));
  QDir(temp).removeRecursively();
}

// Ending the downloader does not wait for a transfer that is still running;
// nothing of it is offered or committed.
TEST_F(ResDownloaderTest, EndingTheDownloaderDoesNotWaitForATransfer) {
  Serve("silent", "content.xml", "<content/>");
  Recorder recorder;
  {
    Vyk::ResDownloader downloader;
    recorder.Attach(downloader);
    downloader.RegisterResource("silent", "content.xml");
    // The server says when a request has reached it.
    while (!s_server->canReadLine() && s_server->waitForReadyRead(30000)) {
    }
    ASSERT_TRUE(s_server->canReadLine());
    EXPECT_EQ(s_server->readLine().trimmed(), QByteArray("silent"));
  }
  EXPECT_EQ(recorder.Paths(), QStringList());
  EXPECT_EQ(recorder.errors, 0);
  EXPECT_FALSE(QFileInfo::exists(Cache() + "d/silent"));
  // The other theme's request may have reached the server too.
  while (s_server->canReadLine() || s_server->waitForReadyRead(200))
    s_server->readLine();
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

// A refused connection fails with its own name, once for each theme's copy.
TEST_F(ResDownloaderTest, ARefusedConnectionNamesItsKind) {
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
  Recorder recorder;
  QString temp;
  {
    Vyk::MainUIOptions::Instance()->SetContentServer(QUrl(QString("https://127.0.0.1:%1").arg(ntohs(address.sin_port))));
    Vyk::ResDownloader downloader;
    recorder.Attach(downloader);
    temp = downloader.GetTempFolder();
    downloader.RegisterResource("silent", "content.xml");
    downloader.WaitForDownloads();
  }
  EXPECT_EQ(recorder.codes, std::vector<std::string>(2, "QNetworkReply::ConnectionRefusedError"));
  EXPECT_EQ(recorder.Paths(), QStringList());
  QDir(temp).removeRecursively();
}

} // namespace ResDownloaderTesting
