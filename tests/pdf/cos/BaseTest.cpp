/*
 * Drives the library's file-system state through its public calls and checks the error code, path
 * or file that each step leaves. Each fixture test gets a fresh folder under /tmp, with the state
 * torn down before and after it. Errors are compared as code strings, where an empty string means
 * that nothing was thrown. Temporary paths can be asked for only between InitFileSystem and
 * UnInitFileSystem. The version test stands apart from the fixture.
 */
#include "pdf/Base.h"
#include "common/Errors.h"
#include "common/FileSystem.h"
#include "pdf/ErrorNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace BaseTestDetail {

using namespace Brevanteclor;

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string N(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// Gives the code of the last entry in the thrown list, or an empty string when f returns normally.
// An empty list gets a text of its own so that it can't pass for success; other exception types go
// through to the test.
std::string CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KOB::Errors& e) {
    return e.empty() ? std::string("<empty list>") : e.back().GetCode();
  }
  return std::string();
}

bool ExistsNoFollow(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The library's file-system state is process-wide. Other tests of this program
// may keep it set up from one test to the next: it is put aside for each of
// these tests and set up again on the same folder afterwards.
class PdfBaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array, and it creates the
    // folder with mode 0700.
    char pattern[] = "/tmp/muz-base-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    try {
      // Throws when the library isn't set up; restore then stays empty and TearDown sets nothing
      // up again.
      restore = MUZ::GetTempDirPath();
      MUZ::UnInitFileSystem();
    } catch (const KOB::Errors&) {
    }
  }
  void TearDown() override {
    MUZ::UnInitFileSystem();
    std::filesystem::remove_all(dir);
    if (!restore.empty())
      MUZ::InitFileSystem(restore);
  }
  std::wstring restore;
  std::string dir; // without trailing separator
};

TEST_F(PdfBaseTest, NotInitialisedBeforeAndAfter) {
  EXPECT_EQ(CodeOf([] { MUZ::GetTempFilePath(L"", L""); }), "MUZ::ERR_NOT_INITIALIZED");
  MUZ::InitFileSystem(W(dir));
  EXPECT_EQ(CodeOf([] { MUZ::GetTempFilePath(L"", L""); }), "");
  MUZ::UnInitFileSystem();
  EXPECT_EQ(CodeOf([] { MUZ::GetTempFilePath(L"", L""); }), "MUZ::ERR_NOT_INITIALIZED");
  EXPECT_EQ(CodeOf([] { MUZ::GetTempDirPath(); }), "MUZ::ERR_NOT_INITIALIZED");
  MUZ::UnInitFileSystem(); // twice in a row is harmless
}

TEST_F(PdfBaseTest, FolderGetsSeparatorAndSecondInitIsRefused) {
  MUZ::InitFileSystem(W(dir));
  EXPECT_EQ(MUZ::GetTempDirPath(), W(dir) + L"/");
  char other[] = "/tmp/muz-base2-XXXXXX";
  ASSERT_NE(::mkdtemp(other), nullptr);
  EXPECT_EQ(CodeOf([&] { MUZ::InitFileSystem(W(other)); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(MUZ::GetTempDirPath(), W(dir) + L"/"); // the first folder stays in use
  std::filesystem::remove_all(other);
}

TEST_F(PdfBaseTest, FailedInitLeavesNoState) {
  EXPECT_EQ(CodeOf([&] { MUZ::InitFileSystem(W(dir) + L"/missing"); }), "KOB::wrongParam");
  EXPECT_EQ(CodeOf([] { MUZ::GetTempDirPath(); }), "MUZ::ERR_NOT_INITIALIZED");
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0); // readable by others: not for decrypted data
  EXPECT_EQ(CodeOf([&] { MUZ::InitFileSystem(W(dir)); }), "KOB::fileSystem");
  EXPECT_EQ(CodeOf([] { MUZ::GetTempDirPath(); }), "MUZ::ERR_NOT_INITIALIZED");
}

TEST_F(PdfBaseTest, UniqueNamesAndCleanUp) {
  MUZ::InitFileSystem(W(dir));
  std::wstring a = MUZ::GetTempFilePath(L"adp", L"pdf");
  std::wstring b = MUZ::GetTempFilePath(L"adp", L"pdf");
  EXPECT_NE(a, b);
  EXPECT_FALSE(ExistsNoFollow(N(a)));
  EXPECT_FALSE(ExistsNoFollow(N(b)));
  char pid[16];
  std::snprintf(pid, sizeof pid, "%08x", static_cast<unsigned>(::getpid()));
  // 18 is "/MUZ_" (5) plus the process id as eight hex digits (8) plus "_adp_" (5).
  EXPECT_EQ(a.substr(0, dir.size() + 18), W(dir) + L"/MUZ_" + W(pid) + L"_adp_");
  EXPECT_EQ(a.substr(a.size() - 4), L".pdf");
  EXPECT_EQ(CodeOf([] { MUZ::GetTempFilePath(L"../x", L""); }), "KOB::wrongParam");

  // Asking for a name creates no file, so both are created here to give the clean-up something to
  // delete.
  for (const std::wstring& p : {a, b})
    std::fclose(KOB::FileCreatePrivate(p));
  MUZ::UnInitFileSystem();
  EXPECT_FALSE(ExistsNoFollow(N(a)));
  EXPECT_FALSE(ExistsNoFollow(N(b)));
  EXPECT_TRUE(ExistsNoFollow(dir));
}

TEST_F(PdfBaseTest, DefaultFolderIsPrivatePerUser) {
  const char* old = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer from getenv; afterwards old serves only to
  // tell an unset variable from an empty one.
  std::string saved = old ? old : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  std::string code = CodeOf([] { MUZ::InitFileSystem(L""); });
  std::wstring folder;
  if (code.empty())
    folder = MUZ::GetTempDirPath();
  // Put back before the first ASSERT, which would leave the function and keep TMPDIR on a folder
  // that TearDown removes.
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_EQ(code, "");
  EXPECT_EQ(folder.compare(0, dir.size() + 15, W(dir) + L"/Brevanteclor ("), 0);
  EXPECT_EQ(folder.substr(folder.size() - 9), L"/MUZ/3.0/");
  struct stat st;
  ASSERT_EQ(::lstat(N(folder).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(PdfBase, VersionAndInfo) {
  int32_t major = -1, minor = -1, patch = -1;
  MUZ::GetVersion(major, minor, patch);
  EXPECT_EQ(major, 3);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(patch, 8);
  std::string info = MUZ::GetLibraryInfo();
  // Guards the subtraction below: on a shorter text the unsigned size would wrap and substr would
  // throw.
  ASSERT_GT(info.size(), 6u);
  EXPECT_EQ(info.substr(info.size() - 6), " 3.0.8");
}

} // namespace BaseTestDetail
