#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MessagesLogger.h"
#include "common/Library.h"
#include "engine/EngineInfo.h"
#include "tests/app/AppTestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Brevanteclor::Vyk::LogStream;
using Brevanteclor::Vyk::MessagesLogger;

namespace {

QString LogPath() { return Brevanteclor::Vyk::GetUserDirPath(true) + "Main.log"; }

QByteArray LogBytes() {
  QFile file(LogPath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The time text, a tab and the location that begin every entry's line.
QString EntryStart(const QString& location) {
  return "^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\\t" + QRegularExpression::escape(location);
}

TEST(LogFormat, AnEntryIsTheTimeTheFileTheLineTheFunctionPartAndEachValueAfterABlank) {
  const QString marker = "format-" + QString::number(QDateTime::currentMSecsSinceEpoch());
  struct Case {
    const char* signature;
    const char* part;
  } cases[] = {
      {"virtual bool Brevanteclor::Vyk::ProgressMonitorKOB::Show(int64_t&, int64_t&)",
       "Vyk::ProgressMonitorKOB::Show:"},
      {"int main(int, char**)", "int main:"},
      {"QString Brevanteclor::Vyk::GetTempFilePath(const QString&, const QString&)",
       "QString Brevanteclor::Vyk::GetTempFilePath:"},
      {"Brevanteclor::Vyk::PdfDocument::PdfDocument(QString, const QString&, Brevanteclor::Vyk::ProgressMonitorWRT*)",
       "PdfDocument:"},
      {"void f()", "void f:"},
  };
  int line = 10;
  for (const Case& c : cases) {
    const QString location = MessagesLogger::BeginEntry("/a/b/File.cpp", ++line, c.signature);
    EXPECT_EQ(location, QString("File.cpp %1 %2").arg(line).arg(c.part)) << c.signature;
    LogStream(location) << marker << "first"
                        << "second";
  }
  // A statement with no value ends with the function part's colon.
  LogStream(MessagesLogger::BeginEntry("Bare.cpp", 3, "int main(int, char**)"));
  LogStream(MessagesLogger::BeginEntry("Bare.cpp", 4, "void f()")) << marker;

  const QStringList lines = QString::fromUtf8(LogBytes()).split('\n');
  line = 10;
  for (const Case& c : cases) {
    const QRegularExpression expected(EntryStart(QString("File.cpp %1 %2").arg(++line).arg(c.part)) + " " +
                                      marker + " first second$");
    EXPECT_EQ(lines.filter(expected).size(), 1) << c.signature;
  }
  const int bare = lines.indexOf(QRegularExpression(EntryStart("Bare.cpp 3 int main:") + "$"));
  ASSERT_GE(bare, 0);
  ASSERT_LT(bare + 1, lines.size());
  EXPECT_TRUE(QRegularExpression(EntryStart("Bare.cpp 4 void f: " + marker) + "$").match(lines[bare + 1]).hasMatch());
}

// Each entry and each value is a write of its own under the logger's lock:
// from many threads every one of them reaches the file, each entry at the
// start of a line of its own.
TEST(LogFile, EveryEntryAndValueOfManyThreadsReachesTheFile) {
  const QString marker = "thread-entry-" + QString::number(QDateTime::currentMSecsSinceEpoch());
  std::vector<std::thread> threads;
  const int statementLine = __LINE__ + 4;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, marker]() {
      for (int i = 0; i < 200; ++i)
        VYK_LOG << marker << Brevanteclor::Vyk::IntToQString(t) << Brevanteclor::Vyk::IntToQString(i) << "end-" + marker;
    });
  for (std::thread& t : threads)
    t.join();
  const QString log = QString::fromUtf8(LogBytes());
  const QRegularExpression entry(EntryStart("LogTest.cpp " + QString::number(statementLine) + " "),
                                 QRegularExpression::MultilineOption);
  EXPECT_EQ(log.count(entry), 800);
  EXPECT_EQ(log.count(" " + marker), 800);
  EXPECT_EQ(log.count(" end-" + marker), 800);
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(LogPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(LogFile, TextIsWrittenInTheLocalesEncoding) {
  const QString text = QString::fromUtf8("Grüße \xF0\x9F\x98\x80 ") + QString::number(QDateTime::currentMSecsSinceEpoch());
  VYK_LOG << text;
  EXPECT_TRUE(LogBytes().contains(QTextCodec::codecForLocale()->fromUnicode(" " + text)));
}

TEST(LogFile, WhatIsPrintedToTheStandardOutputLandsInTheLogBetweenEntries) {
  const QByteArray marker = "printed-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
  VYK_LOG << "before " + QString::fromLatin1(marker);
  ASSERT_EQ(::write(STDOUT_FILENO, marker.constData(), size_t(marker.size())), marker.size());
  VYK_LOG << "after " + QString::fromLatin1(marker);
  const QByteArray log = LogBytes();
  const int before = log.indexOf("before " + marker);
  const int printed = log.indexOf(marker, before + 7 + marker.size());
  const int after = log.indexOf("after " + marker);
  ASSERT_GE(before, 0);
  EXPECT_GT(printed, before);
  EXPECT_GT(after, printed);
}

// The end of a run is noted in HUX.log beside the run's Main.log, with "---"
// for the date and the time of closing; the run's log gets no closing line.
TEST(LogFile, ClosingLineGoesToAFileOfItsOwn) {
  const QString closingPath = Brevanteclor::Vyk::GetUserDirPath(true) + "HUX.log";
  QFile::remove(closingPath);
  MessagesLogger::DeleteInstance();
  // The log's standard output is not left closed: a descriptor 1 left free
  // would be the next file opened, and what is printed would land in it.
  const int next = ::open(QFile::encodeName(closingPath).constData(), O_RDONLY | O_CLOEXEC);
  EXPECT_NE(next, STDOUT_FILENO);
  if (next >= 0)
    ::close(next);
  const QByteArray unseen = "after-the-close-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
  EXPECT_EQ(::write(STDOUT_FILENO, unseen.constData(), size_t(unseen.size())), unseen.size());
  MessagesLogger::Instance()->Start();
  QFile closing(closingPath);
  ASSERT_TRUE(closing.open(QIODevice::ReadOnly));
  const QByteArray closingBytes = closing.readAll();
  const QString text = QString::fromUtf8(closingBytes);
  EXPECT_TRUE(QRegularExpression("^\n={40} Logging finished on --- at \\d\\d:\\d\\d:\\d\\d$").match(text).hasMatch())
      << text.toStdString();
  EXPECT_FALSE(closingBytes.contains(unseen));
  EXPECT_FALSE(LogBytes().contains(unseen));
  EXPECT_FALSE(AppTest::ReadMainLog().contains("Logging finished"));
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(closingPath).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The restarted log goes on in Main.log; its header, written at once, has
  // no common library line after the product line.
  VYK_LOG << "after the restart";
  const QString log = AppTest::ReadMainLog();
  EXPECT_TRUE(log.contains("after the restart"));
  const QStringList header = log.mid(log.lastIndexOf("Logging started on")).split('\n');
  ASSERT_GE(header.size(), 3);
  EXPECT_TRUE(header[1].endsWith("Tovi PDF Reader 2.0.9")) << header[1].toStdString();
  EXPECT_EQ(header[2].toStdString(), Brevanteclor::WRT::GetLibraryInfo());
}

// A first start: the user folder does not exist yet, so the header (with the
// common library's line) and the entries wait, and reach the file with the
// first entry once the folder is there.
TEST(LogFile, WhatIsLoggedBeforeTheFolderExistsReachesTheFileOnceItDoes) {
  // The folder's parent goes away too: the folder itself is made when asked for.
  const QString folder = QFileInfo(Brevanteclor::Vyk::GetUserDirPath(false)).path();
  const QString away = folder + ".away";
  const QString marker = QString::number(QDateTime::currentMSecsSinceEpoch());
  MessagesLogger::DeleteInstance();
  ASSERT_TRUE(QDir().rename(folder, away));
  MessagesLogger::Instance()->Start();
  VYK_LOG << "kept-" + marker;
  VYK_LOG << "kept-too-" + marker;
  EXPECT_FALSE(QFileInfo::exists(LogPath()));
  ASSERT_TRUE(QDir().rename(away, folder));
  VYK_LOG << "written-" + marker;
  const QString log = QString::fromUtf8(LogBytes());
  const QStringList header = log.mid(log.lastIndexOf("Logging started on")).split('\n');
  ASSERT_GE(header.size(), 11);
  EXPECT_TRUE(header[1].endsWith("Tovi PDF Reader 2.0.9")) << header[1].toStdString();
  EXPECT_EQ(header[2].toStdString(), Brevanteclor::KOB::GetLibraryInfo());
  EXPECT_EQ(header[3].toStdString(), Brevanteclor::WRT::GetLibraryInfo());
  EXPECT_EQ(header[8], "Word size: 64");
  EXPECT_TRUE(header[9].endsWith(" kept-" + marker)) << header[9].toStdString();
  EXPECT_TRUE(header[10].endsWith(" kept-too-" + marker)) << header[10].toStdString();
  EXPECT_TRUE(header.last().endsWith(" written-" + marker)) << header.last().toStdString();
}

// A log over 9,999,999 bytes is deleted at the start; one of exactly that size
// is kept.
TEST(LogFile, ALogLargerThanTheLimitStartsAgain) {
  const struct {
    qint64 size;
    bool kept;
  } cases[] = {{10000000, false}, {9999999, true}};
  for (const auto& c : cases) {
    MessagesLogger::DeleteInstance();
    {
      QFile file(LogPath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_TRUE(file.resize(c.size));
    }
    MessagesLogger::Instance()->Start();
    const QByteArray log = LogBytes();
    EXPECT_EQ(log.size() > c.size, c.kept) << c.size;
    if (!c.kept) {
      EXPECT_TRUE(log.startsWith("\n======================================== Logging started on ")) << c.size;
    }
  }
  // The next tests start from a log of ordinary size.
  MessagesLogger::DeleteInstance();
  QFile::remove(LogPath());
  MessagesLogger::Instance()->Start();
}

} // namespace
