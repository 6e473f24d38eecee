/*
 * Checks the paths of the user, data, temporary and last opened folders, and the life of the
 * temporary folder between InitFileSystem and UnInitFileSystem. That life is state of the whole
 * process, shared with other tests, so the tests that change it first note whether it was running
 * and restore it through a local object's destructor. Errors are recognised by their text with
 * ThrowsCode.
 */
#include "app/Common/ApplicationFolders.h"
#include "app/Common/ErrorTexts.h"
#include "tests/app/AppTestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// Returns false when f throws nothing or when the error's last text is a different one. An
// exception of another type is not caught here and passes on to the caller.
bool ThrowsCode(const std::function<void()>& f, const char* code) {
  try {
    f();
  } catch (const Brevanteclor::KOB::Errors& e) {
    return e.IsLastErrorText(code);
  }
  return false;
}

TEST(Folders, UserAndDataFolders) {
  EXPECT_EQ(Vyk::GetUserDirPath(false), AppTest::Home() + "/.Brevanteclor Software/HUX/2.0");
  EXPECT_EQ(Vyk::GetUserDirPath(true), AppTest::Home() + "/.Brevanteclor Software/HUX/2.0/");
  const QString exeDir = QCoreApplication::applicationDirPath();
  EXPECT_EQ(Vyk::GetMainAppDirPath(false), exeDir);
  // The data folder sits beside the program's folder: for a program in /x/bin it is /x/res.
  EXPECT_EQ(Vyk::GetDataDirPath(false), QFileInfo(exeDir).path() + "/res");
  EXPECT_TRUE(Vyk::GetDataDirPath(true).endsWith("/res/"));
}

TEST(Folders, TemporaryFolderLifecycle) {
  // Tests run before may have started the folders and left them for others:
  // the lifecycle starts from none and leaves the state it found.
  const bool found = Vyk::IsFileSystemInitialized();
  if (found)
    Vyk::UnInitFileSystem();
  // The destructor also runs when an ASSERT leaves the test early. It asks for the current state
  // first because a second InitFileSystem throws, and an exception leaving a destructor ends the
  // process.
  struct Restore {
    bool found;
    ~Restore() {
      if (found && !Vyk::IsFileSystemInitialized())
        Vyk::InitFileSystem();
    }
  } restore{found};
  EXPECT_TRUE(ThrowsCode([]() { Vyk::GetTempDirPath(); }, "Vyk::ERR_NOT_INITIALIZED"));
  EXPECT_TRUE(ThrowsCode([]() { Vyk::GetTempFilePath("tmp", "pdf"); }, "Vyk::ERR_NOT_INITIALIZED"));
  Vyk::InitFileSystem();
  EXPECT_TRUE(ThrowsCode([]() { Vyk::InitFileSystem(); }, "Vyk::ERR_INCONSISTENCY"));
  const QString dir = Vyk::GetTempDirPath();
  EXPECT_TRUE(QFileInfo(dir).isDir());
  EXPECT_EQ(QFile::permissions(dir) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
  const QString a = Vyk::GetTempFilePath("tmp", "pdf"), b = Vyk::GetTempFilePath("tmp", "pdf");
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.endsWith(".pdf"));
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(Vyk::GetUserDirPath(false)).constData(), &st), 0);
  // The mask drops the file type bits that stat puts in the same field, leaving the permissions:
  // everything for the owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  Vyk::UnInitFileSystem();
  EXPECT_TRUE(ThrowsCode([]() { Vyk::GetTempDirPath(); }, "Vyk::ERR_NOT_INITIALIZED"));
  Vyk::UnInitFileSystem(); // nothing to do
}

// A home that is a plain file: the user folder cannot be made. The failure is
// raised and the temporary folder stays, still answering, until
// UnInitFileSystem takes it away with its files.
TEST(Folders, AUserFolderThatCannotBeMadeKeepsTheTemporaryFolder) {
  const bool found = Vyk::IsFileSystemInitialized();
  if (found)
    Vyk::UnInitFileSystem();
  // Declared before restore and so destroyed after it: HOME no longer points into this folder when
  // it is deleted.
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString home = scratch.filePath("home");
  {
    QFile file(home);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QByteArray oldHome = qgetenv("HOME");
  struct Restore {
    QByteArray home;
    bool found;
    // HOME goes back first, because the InitFileSystem at the end must build the user folder under
    // the old home.
    ~Restore() {
      qputenv("HOME", home);
      if (Vyk::IsFileSystemInitialized())
        Vyk::UnInitFileSystem();
      if (found)
        Vyk::InitFileSystem();
    }
  } restore{oldHome, found};
  qputenv("HOME", QFile::encodeName(home));
  bool raised = false;
  try {
    Vyk::InitFileSystem();
  } catch (const Brevanteclor::KOB::Errors&) {
    raised = true;
  }
  EXPECT_TRUE(raised);
  // Stops here if the state is wrong, since GetTempDirPath throws while nothing is initialized.
  ASSERT_TRUE(Vyk::IsFileSystemInitialized());
  EXPECT_TRUE(QFileInfo(Vyk::GetTempDirPath()).isDir());
  const QString made = Vyk::GetTempFilePath("tmp", "pdf");
  {
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The failed start still counts as started, so another try is refused until UnInitFileSystem has
  // run.
  EXPECT_TRUE(ThrowsCode([]() { Vyk::InitFileSystem(); }, "Vyk::ERR_INCONSISTENCY"));
  Vyk::UnInitFileSystem();
  EXPECT_FALSE(QFileInfo::exists(made)) << "the shut-down takes the process's files away";
}

TEST(Folders, LastOpenedFolder) {
  const QString dir = AppTest::Home() + "/docs";
  QDir().mkpath(dir);
  QFile f(dir + "/a.pdf");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  Vyk::SetLastOpenedDirPath(dir + "/a.pdf");
  EXPECT_EQ(Vyk::GetLastOpenedDirPath(), dir);
  Vyk::SetLastOpenedDirPath(dir + "/missing.pdf");
  EXPECT_EQ(Vyk::GetLastOpenedDirPath(), dir);
  // The file has to go first, as rmdir removes empty folders only. With the folder gone, the read
  // falls back to the documents folder.
  QFile::remove(dir + "/a.pdf");
  QDir().rmdir(dir);
  EXPECT_EQ(Vyk::GetLastOpenedDirPath(), Vyk::GetFirstDocumentsDirPath());
}

} // namespace
