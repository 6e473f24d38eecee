#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/MessagesLogger.h"
#include "engine/EngineInfo.h"
#include "tests/app/AppTestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

using Brevanteclor::Vyk::MessagesLogger;

namespace {

TEST(LogFormat, FunctionPartTable) {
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
  for (const Case& c : cases)
    EXPECT_EQ(MessagesLogger::FunctionPart(c.signature), QString(c.part)) << c.signature;
  EXPECT_EQ(MessagesLogger::TimeText(QTime(0, 0, 0, 7)), "00:00:00:007");
  EXPECT_EQ(MessagesLogger::TimeText(QTime(9, 5, 3, 7)), "09:05:03:007");
  EXPECT_EQ(MessagesLogger::BeginEntry("/a/b/File.cpp", 12, "int main(int, char**)"), "File.cpp 12 int main:");
}

TEST(LogFile, EntriesAreWholeLinesWithTheirValuesEvenFromManyThreads) {
  const QString marker = "thread-entry-" + QString::number(QDateTime::currentMSecsSinceEpoch());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, marker]() {
      for (int i = 0; i < 200; ++i)
        VYK_LOG << marker << Brevanteclor::Vyk::IntToQString(t) << Brevanteclor::Vyk::IntToQString(i) << "end";
    });
  for (std::thread& t : threads)
    t.join();
  const QString log = AppTest::ReadMainLog();
  const QRegularExpression line("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d\\tLogTest\\.cpp \\d+ [^\\n]*: " + marker +
                                " \\d \\d+ end$");
  int count = 0;
  for (const QString& l : log.split('\n'))
    if (l.contains(marker)) {
      EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
      ++count;
    }
  EXPECT_EQ(count, 800);
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(MessagesLogger::Instance()->GetPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(LogFile, UTF8TextStaysUTF8) {
  VYK_LOG << QString::fromUtf8("Grüße \xF0\x9F\x98\x80");
  EXPECT_TRUE(AppTest::ReadMainLog().contains(QString::fromUtf8("Grüße \xF0\x9F\x98\x80")));
}

// The end of a run is noted in HUX.log beside the run's Main.log, with "---"
// for the date and the time of closing; the run's log gets no closing line.
TEST(LogFile, ClosingLineGoesToAFileOfItsOwn) {
  const QString closingPath = Brevanteclor::Vyk::GetUserDirPath(true) + "HUX.log";
  QFile::remove(closingPath);
  MessagesLogger::DeleteInstance();
  MessagesLogger::Instance()->Start(false);
  QFile closing(closingPath);
  ASSERT_TRUE(closing.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(closing.readAll());
  EXPECT_TRUE(QRegularExpression("^\n={40} Logging finished on --- at \\d\\d:\\d\\d:\\d\\d$").match(text).hasMatch())
      << text.toStdString();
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

} // namespace
