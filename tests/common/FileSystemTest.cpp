/*
 * Checks the path and file functions against a real temporary folder. Tests prepare and verify
 * entries through plain streams and POSIX calls, so that the functions under test are not their
 * own witness. Failures are compared as codes: parameter errors under the library's own names,
 * system errors with number and name. Much of the checking is about what must not happen:
 * overwriting, writing through links, deleting outside a tree or leaving partial files. Tests that
 * need process-wide limits run their body in a child process.
 */
#include "common/FileSystem.h"
#include "common/Errors.h"
#include "common/Platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FileSystemTestDetail {

using namespace Brevanteclor;

// Widens each char separately and decodes nothing, so it fits ASCII names; tests with other
// characters spell out both forms.
std::wstring W(const std::string &s) { return std::wstring(s.begin(), s.end()); }

// The code of the newest record raised by f, or "" when f raised nothing.
std::string CodeOf(const std::function<void()> &f, KOB::Errors *caught = nullptr) {
  // A thrown but empty list gets a text of its own, so it cannot pass for the case where nothing
  // was raised.
  try {
    f();
  } catch (const KOB::Errors &e) {
    if (caught)
      *caught = e;
    return e.empty() ? std::string("<empty list>") : e.back().GetCode();
  }
  return std::string();
}

// A file that cannot be opened reads as an empty string, so this cannot tell a missing file from
// an empty one.
std::string ReadNarrow(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Creates the file or replaces its content. The stream closes on return, so the data is there for
// the next call.
void WriteNarrow(const std::string &path, const std::string &data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// Answers the permission bits, including set-id and sticky, of the entry itself and not of a
// link's target. A missing entry gives 0.
mode_t ModeOf(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Looks at the name itself, so a dangling link counts as present. Tests use it to show that a link
// or its target was or was not created.
bool ExistsNoFollow(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Runs body in a child process and answers its exit status; for tests that
// change process-wide limits.
int RunInChild(const std::function<int()> &body) {
  // The child works on a copy of the memory, so a failed expectation there would not reach the
  // parent's test. The body therefore answers by number, with 98 standing for an exception.
  pid_t pid = ::fork();
  if (pid == 0) {
    int result = 99;
    try {
      result = body();
    } catch (...) {
      result = 98;
    }
    ::_exit(result);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which differs from the 0 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test gets an empty folder of its own, removed with all its content afterwards. dir is meant
// for direct checks and wdir for the calls under test; both name the same folder.
class FileSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/kob-fs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // The trailing slash lets tests append a name directly.
    dir = std::string(pattern) + "/";
    wdir = W(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string dir;
  std::wstring wdir;
};

} // namespace FileSystemTestDetail

namespace FileSystemTestDetail {

TEST(FileSystemPaths, SplittingTable) {
  struct Case {
    const char *function;
    std::wstring (*call)(const std::wstring &);
    const wchar_t *input;
    const wchar_t *expected;
  };
  // These lambdas capture nothing, so they convert to the plain function pointers held in the
  // table.
  auto parent = [](const std::wstring &p) { return KOB::GetParentDirPath(p); };
  auto name = [](const std::wstring &p) { return KOB::GetFileDirName(p); };
  auto stem = [](const std::wstring &p) { return KOB::GetFileDirStemName(p); };
  auto ext = [](const std::wstring &p) { return KOB::GetFileDirExt(p); };
  // Trailing separators are ignored, so "/a/b/c//" has the parent "/a/b/". The extension starts at
  // the last dot of the last component: "archive.tar.gz" splits into "archive.tar" and ".gz",
  // ".profile" is all extension, and the dot in "/x.y/z" does not count.
  const Case cases[] = {
      {"parent", parent, L"/a/b/c", L"/a/b/"},
      {"parent", parent, L"/a/b/c/", L"/a/b/"},
      {"parent", parent, L"/a/b/c//", L"/a/b/"},
      {"parent", parent, L"/a", L"/"},
      {"parent", parent, L"/", L""},
      {"parent", parent, L"abc", L""},
      {"parent", parent, L"a\\b", L""}, // a backslash is an ordinary character
      {"name", name, L"/a/b/c.txt", L"c.txt"},
      {"name", name, L"/a/b/", L"b"},
      {"name", name, L"abc", L"abc"},
      {"name", name, L"/", L""},
      {"stem", stem, L"/x/archive.tar.gz", L"archive.tar"},
      {"stem", stem, L"/x/.profile", L""},
      {"stem", stem, L"/x.y/z", L"z"},
      {"ext", ext, L"/x/archive.tar.gz", L".gz"},
      {"ext", ext, L"/x/.profile", L".profile"},
      {"ext", ext, L"/x/name.", L"."},
      {"ext", ext, L"/x.y/z", L""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.call(c.input), c.expected)
        << c.function << " of " << std::string(c.input, c.input + std::wcslen(c.input));
  // The unary plus turns each lambda into a function pointer. Without it the four have different
  // types and could not share one list.
  for (auto f : {+parent, +name, +stem, +ext}) {
    EXPECT_EQ(CodeOf([&] { f(L""); }), "KOB::wrongParam");
  }
}

TEST(FileSystemPaths, TextFunctionsTable) {
  struct Case {
    std::wstring (*call)(const std::wstring &);
    const wchar_t *input;
    const wchar_t *expected;
  };
  // An empty path stays empty and does not turn into the root. All trailing slashes are removed at
  // once, but just one leading dot: "..png" gives ".png".
  const Case cases[] = {
      {KOB::AppendPathSeparator, L"", L""},
      {KOB::AppendPathSeparator, L"/a", L"/a/"},
      {KOB::AppendPathSeparator, L"/a/", L"/a/"},
      {KOB::AppendPathSeparator, L"a\\", L"a\\/"},
      {KOB::RemovePathSeparators, L"/a//", L"/a"},
      {KOB::RemovePathSeparators, L"///", L""},
      {KOB::RemovePathSeparators, L"a/b", L"a/b"},
      {KOB::ToSlashSeparators, L"a\\b\\\\c", L"a/b//c"},
      {KOB::AddExtensionDot, L"", L""},
      {KOB::AddExtensionDot, L"png", L".png"},
      {KOB::AddExtensionDot, L".png", L".png"},
      {KOB::RemoveExtensionDot, L"", L""},
      {KOB::RemoveExtensionDot, L".png", L"png"},
      {KOB::RemoveExtensionDot, L"..png", L".png"},
      {KOB::RemoveExtensionDot, L"png", L"png"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(c.input), c.expected);
  }
  EXPECT_TRUE(KOB::IsPathSeparator(L'/'));
  EXPECT_FALSE(KOB::IsPathSeparator(L'\\'));
}

TEST(FileSystemPlatform, Facts) {
  // These facts describe a 64-bit little-endian process, so the test fails on other machines.
  EXPECT_EQ(KOB::GetProcessId(), static_cast<uint32_t>(::getpid()));
  EXPECT_EQ(KOB::GetWordSize(), 64);
  EXPECT_FALSE(KOB::IsBigEndian());
}

// Runs each call with an empty path and with one holding a NUL. The functions must refuse both
// before they touch the file system.
TEST_F(FileSystemTest, EmptyOrNulPathIsRefusedEverywhere) {
  std::string buffer;
  uint8_t bytes[4];
  // The length 3 keeps the NUL inside the string. Passed on as a C string, the path would end at
  // "a", a file that exists.
  std::wstring withNul = wdir + std::wstring(L"a\0b", 3);
  WriteNarrow(dir + "a", "x"); // what the path would name if the NUL cut it short
  for (const std::wstring &bad : {std::wstring(), withNul}) {
    // The list is rebuilt for each bad path because the lambdas refer to the loop variable. For
    // the copy, each of the two paths is tried in turn.
    const std::function<void()> calls[] = {
        [&] { KOB::IsDir(bad); },
        [&] { KOB::IsFile(bad); },
        [&] { KOB::FileDirExists(bad); },
        [&] { KOB::FileCopy(bad, wdir + L"t"); },
        [&] { KOB::FileCopy(wdir + L"a", bad); },
        [&] { KOB::FileMove(bad, wdir + L"t"); },
        [&] { KOB::FileRemove(bad); },
        [&] { KOB::DirCreate(bad); },
        [&] { KOB::DirRemove(bad, true); },
        [&] { KOB::GetFileSize(bad); },
        [&] { KOB::FileOpen(bad, L"rb"); },
        [&] { KOB::FileCreatePrivate(bad); },
        [&] { KOB::FileReadContent(bad, buffer); },
        [&] { KOB::FileReadContent(bad, bytes, sizeof bytes); },
        [&] { KOB::FileWriteContent(bad, std::string("x")); },
        [&] { KOB::FileReplaceContent(bad, std::string("x")); },
    };
    // The index in the message is the position in the list above, which identifies the failing
    // call.
    for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
      EXPECT_EQ(CodeOf(calls[i]), "KOB::wrongParam") << "call " << i << (bad.empty() ? " empty" : " NUL");
    }
  }
  // The file named by the shortened path is unchanged, and no refused copy or move has produced
  // its target.
  EXPECT_EQ(ReadNarrow(dir + "a"), "x");
  EXPECT_FALSE(ExistsNoFollow(dir + "t"));
}

// Sets up one entry of each kind and asks the three questions about each of them.
TEST_F(FileSystemTest, TestsOnEveryKindOfEntry) {
  WriteNarrow(dir + "file", "data");
  ASSERT_EQ(::mkdir((dir + "sub").c_str(), 0700), 0);
  ASSERT_EQ(::symlink((dir + "file").c_str(), (dir + "linkToFile").c_str()), 0);
  ASSERT_EQ(::symlink((dir + "sub").c_str(), (dir + "linkToDir").c_str()), 0);
  ASSERT_EQ(::symlink((dir + "nowhere").c_str(), (dir + "dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0600), 0);
  struct Case {
    const char *name;
    bool isDir, isFile, exists;
  };
  // Links are followed, so a link answers as its target does and a dangling one does not exist. A
  // fifo exists but is neither file nor folder. A path below a file or a missing folder is simply
  // absent and raises nothing.
  const Case cases[] = {
      {"missing", false, false, false},    {"file", false, true, true},
      {"sub", true, false, true},          {"sub/", true, false, true},
      {"linkToFile", false, true, true},   {"linkToDir", true, false, true},
      {"dangling", false, false, false},   {"fifo", false, false, true},
      {"file/below", false, false, false}, {"missing/below", false, false, false},
  };
  for (const Case &c : cases) {
    std::wstring p = wdir + W(c.name);
    EXPECT_EQ(KOB::IsDir(p), c.isDir) << c.name;
    EXPECT_EQ(KOB::IsFile(p), c.isFile) << c.name;
    EXPECT_EQ(KOB::FileDirExists(p), c.exists) << c.name;
  }
  // A link loop is a failure, not a missing file.
  ASSERT_EQ(::symlink((dir + "loop").c_str(), (dir + "loop").c_str()), 0);
  EXPECT_EQ(CodeOf([&] { KOB::FileDirExists(wdir + L"loop"); }), "STD::40:ELOOP");
}

TEST_F(FileSystemTest, NonAsciiNamesReachTheSystemAsUtf8) {
  // The same name is spelled twice, here as wide characters and below as bytes: U+00E9 must become
  // c3 a9 and U+4E2D e4 b8 ad.
  std::wstring name = wdir + L"\u00e9t\u00e9 \u4e2d.txt";
  KOB::FileWriteContent(name, std::string("abc"));
  EXPECT_EQ(ReadNarrow(dir + "\xc3\xa9t\xc3\xa9 \xe4\xb8\xad.txt"), "abc");
  EXPECT_TRUE(KOB::IsFile(name));
}

TEST_F(FileSystemTest, CopyNeverOverwritesAndKeepsMode) {
  // The NUL in the middle shows that the copy goes by length and does not stop at a terminator.
  WriteNarrow(dir + "src", std::string("a\0b", 3));
  ::chmod((dir + "src").c_str(), 0640);
  KOB::FileCopy(wdir + L"src", wdir + L"copy");
  EXPECT_EQ(ReadNarrow(dir + "copy"), std::string("a\0b", 3));
  EXPECT_EQ(ModeOf(dir + "copy"), 0640u);

  WriteNarrow(dir + "existing", "keep");
  // The target exists, so the copy is refused and the old content stays.
  EXPECT_EQ(CodeOf([&] { KOB::FileCopy(wdir + L"src", wdir + L"existing"); }), "STD::17:EEXIST");
  EXPECT_EQ(ReadNarrow(dir + "existing"), "keep");

  // A dangling link as target is not written through.
  ASSERT_EQ(::symlink((dir + "elsewhere").c_str(), (dir + "link").c_str()), 0);
  EXPECT_EQ(CodeOf([&] { KOB::FileCopy(wdir + L"src", wdir + L"link"); }), "STD::17:EEXIST");
  EXPECT_FALSE(ExistsNoFollow(dir + "elsewhere"));

  ASSERT_EQ(::mkdir((dir + "folder").c_str(), 0700), 0);
  // A folder as source is refused with its own code, and the check after it shows that no empty
  // target was left behind.
  EXPECT_EQ(CodeOf([&] { KOB::FileCopy(wdir + L"folder", wdir + L"folderCopy"); }), "STD::21:EISDIR");
  EXPECT_FALSE(ExistsNoFollow(dir + "folderCopy"));
  EXPECT_EQ(CodeOf([&] { KOB::FileCopy(wdir + L"missing", wdir + L"x"); }), "STD::2:ENOENT");
}

TEST_F(FileSystemTest, MoveRenamesAndReplaces) {
  WriteNarrow(dir + "a", "first");
  WriteNarrow(dir + "b", "second");
  // Unlike a copy, a move replaces an existing target, and the source name disappears.
  KOB::FileMove(wdir + L"a", wdir + L"b");
  EXPECT_FALSE(ExistsNoFollow(dir + "a"));
  EXPECT_EQ(ReadNarrow(dir + "b"), "first");
  ASSERT_EQ(::mkdir((dir + "d").c_str(), 0700), 0);
  KOB::FileMove(wdir + L"d", wdir + L"e");
  EXPECT_TRUE(KOB::IsDir(wdir + L"e"));
  KOB::Errors errors;
  // Data1 is left for the system's message, so the source path stands in Data2.
  EXPECT_EQ(CodeOf([&] { KOB::FileMove(wdir + L"missing", wdir + L"x"); }, &errors), "STD::2:ENOENT");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].GetData2(), wdir + L"missing");
}

TEST_F(FileSystemTest, RemoveAndRemoveDir) {
  // Removing something that is not there counts as success, and so does a path whose parent is
  // missing.
  KOB::FileRemove(wdir + L"missing");
  KOB::FileRemove(wdir + L"missing/below");
  WriteNarrow(dir + "f", "x");
  KOB::FileRemove(wdir + L"f");
  EXPECT_FALSE(ExistsNoFollow(dir + "f"));

  ASSERT_EQ(::mkdir((dir + "empty").c_str(), 0700), 0);
  // FileRemove also takes an empty folder, even with a trailing slash.
  KOB::FileRemove(wdir + L"empty/");
  EXPECT_FALSE(ExistsNoFollow(dir + "empty"));

  ASSERT_EQ(::mkdir((dir + "full").c_str(), 0700), 0);
  WriteNarrow(dir + "full/x", "x");
  // Without the recursive flag a folder with content is refused, and the file in it survives.
  EXPECT_EQ(CodeOf([&] { KOB::DirRemove(wdir + L"full", false); }), "STD::39:ENOTEMPTY");
  EXPECT_TRUE(ExistsNoFollow(dir + "full/x"));

  KOB::DirRemove(wdir + L"missing", true);
  // f was removed above, so this path has no parent either and must still pass quietly.
  KOB::DirRemove(wdir + L"f/below", true);
}

// The tree has nested folders, files at two depths and a link that leads out of it. All of the
// tree must go while the folder behind the link keeps its file.
TEST_F(FileSystemTest, RecursiveRemoveNeverFollowsLinks) {
  ASSERT_EQ(::mkdir((dir + "outside").c_str(), 0700), 0);
  WriteNarrow(dir + "outside/precious", "keep");
  ASSERT_EQ(::mkdir((dir + "tree").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((dir + "tree/a").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((dir + "tree/a/b").c_str(), 0700), 0);
  WriteNarrow(dir + "tree/a/b/leaf", "x");
  WriteNarrow(dir + "tree/top", "x");
  ASSERT_EQ(::symlink((dir + "outside").c_str(), (dir + "tree/a/linkOut").c_str()), 0);

  KOB::DirRemove(wdir + L"tree/", true);
  EXPECT_FALSE(ExistsNoFollow(dir + "tree"));
  EXPECT_EQ(ReadNarrow(dir + "outside/precious"), "keep");

  // The path itself a link to a folder: the link goes, the folder stays whole.
  ASSERT_EQ(::symlink((dir + "outside").c_str(), (dir + "topLink").c_str()), 0);
  // With a trailing slash the system would resolve the link and reach the folder behind it. The
  // slash therefore must not lead the removal into that folder.
  KOB::DirRemove(wdir + L"topLink/", true);
  EXPECT_FALSE(ExistsNoFollow(dir + "topLink"));
  EXPECT_EQ(ReadNarrow(dir + "outside/precious"), "keep");

  // The root is refused in any number of slashes, so the check has to hold after trailing slashes
  // are stripped.
  EXPECT_EQ(CodeOf([] { KOB::DirRemove(L"/", true); }), "KOB::wrongParam");
  EXPECT_EQ(CodeOf([] { KOB::DirRemove(L"///", true); }), "KOB::wrongParam");
}

TEST_F(FileSystemTest, DirCreateMakesEveryMissingParent) {
  ASSERT_EQ(::mkdir((dir + "a").c_str(), 0700), 0);
  // The folder a exists already, while b and c are both created by this one call.
  KOB::DirCreate(wdir + L"a/b/c");
  EXPECT_TRUE(KOB::IsDir(wdir + L"a/b"));
  EXPECT_TRUE(KOB::IsDir(wdir + L"a/b/c"));
  // A folder that is already there is no error, and trailing or doubled slashes don't count as
  // components.
  KOB::DirCreate(wdir + L"a/b/c/");
  KOB::DirCreate(wdir + L"x//y/");
  EXPECT_TRUE(KOB::IsDir(wdir + L"x/y"));
  WriteNarrow(dir + "file", "x");
  // A file blocks the path whether it is the last component or one on the way, and it keeps its
  // content.
  EXPECT_EQ(CodeOf([&] { KOB::DirCreate(wdir + L"file"); }), "STD::20:ENOTDIR");
  EXPECT_EQ(CodeOf([&] { KOB::DirCreate(wdir + L"file/sub"); }), "STD::20:ENOTDIR");
  EXPECT_EQ(ReadNarrow(dir + "file"), "x");
}

TEST_F(FileSystemTest, FileSize) {
  WriteNarrow(dir + "f", std::string(1234, 'x'));
  EXPECT_EQ(KOB::GetFileSize(wdir + L"f"), 1234u);
  ASSERT_EQ(::mkdir((dir + "d").c_str(), 0700), 0);
  // A folder has no size to report and raises an error, so a caller cannot take the system's
  // figure for the folder entry as a length.
  EXPECT_EQ(CodeOf([&] { KOB::GetFileSize(wdir + L"d"); }), "STD::21:EISDIR");
  KOB::Errors errors;
  EXPECT_EQ(CodeOf([&] { KOB::GetFileSize(wdir + L"missing"); }, &errors), "STD::2:ENOENT");
  EXPECT_EQ(errors.back().GetData2(), wdir + L"missing");
}

TEST_F(FileSystemTest, FileOpenReportsFailureByNull) {
  // Cleared first, so the value checked below must come from this call. Failure here is a null
  // result with errno set, and nothing is thrown.
  errno = 0;
  EXPECT_EQ(KOB::FileOpen(wdir + L"missing", L"rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  FILE *f = KOB::FileOpen(wdir + L"new", L"wb");
  ASSERT_NE(f, nullptr);
  // The descriptor must be marked close-on-exec, so programs started later by this process don't
  // inherit it.
  EXPECT_NE(::fcntl(::fileno(f), F_GETFD) & FD_CLOEXEC, 0);
  std::fclose(f);
}

TEST_F(FileSystemTest, CreatePrivateIsExclusiveAndOwnerOnly) {
  // With an empty mask the system takes no permission bits away, so the 0600 found later must have
  // been asked for by the call itself.
  mode_t old = ::umask(0);
  FILE *f = nullptr;
  EXPECT_EQ(CodeOf([&] { f = KOB::FileCreatePrivate(wdir + L"secret"); }), "");
  ::umask(old);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fputs("data", f) >= 0, true);
  // The stream is open for both writing and reading, and C requires a reposition between the two.
  std::rewind(f);
  char back[5] = {};
  EXPECT_EQ(std::fread(back, 1, 4, f), 4u);
  EXPECT_STREQ(back, "data");
  std::fclose(f);
  EXPECT_EQ(ModeOf(dir + "secret"), 0600u);

  // An existing name is refused, even though the same call created it before.
  EXPECT_EQ(CodeOf([&] { KOB::FileCreatePrivate(wdir + L"secret"); }), "STD::17:EEXIST");
  ASSERT_EQ(::symlink((dir + "target").c_str(), (dir + "planted").c_str()), 0);
  // Any error will do for a link as the name; what counts is that its target was not created.
  EXPECT_NE(CodeOf([&] { KOB::FileCreatePrivate(wdir + L"planted"); }), "");
  EXPECT_FALSE(ExistsNoFollow(dir + "target"));
}

TEST_F(FileSystemTest, ReadWholeFileIntoString) {
  // The 8 bytes hold a NUL, a control character and a byte above 7F, so text conversion or a stop
  // at the NUL would show.
  std::string content("\0\x01\xff text", 8);
  WriteNarrow(dir + "f", content);
  std::string out = "old";
  KOB::FileReadContent(wdir + L"f", out);
  EXPECT_EQ(out, content);

  WriteNarrow(dir + "empty", "");
  // out still holds the earlier content, so an empty file has to clear it.
  KOB::FileReadContent(wdir + L"empty", out);
  EXPECT_TRUE(out.empty());

  KOB::Errors errors;
  EXPECT_EQ(CodeOf([&] { KOB::FileReadContent(wdir + L"missing", out); }, &errors), "STD::2:ENOENT");
  EXPECT_FALSE(errors.back().GetData1().empty()); // the system's message
  EXPECT_EQ(errors.back().GetData2(), wdir + L"missing");

  // A folder or a fifo has no content to read whole: an error, not a hang.
  ASSERT_EQ(::mkdir((dir + "d").c_str(), 0700), 0);
  EXPECT_EQ(CodeOf([&] { KOB::FileReadContent(wdir + L"d", out); }), "STD::21:EISDIR");
}

TEST_F(FileSystemTest, ReadWholeFileIntoBuffer) {
  WriteNarrow(dir + "f", "0123456789");
  uint8_t buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  // The capacity equals the file length exactly. The eleventh byte keeps its mark, so no
  // terminator is written.
  EXPECT_EQ(KOB::FileReadContent(wdir + L"f", buffer, 10), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), 11), "0123456789#");

  std::memset(buffer, '#', sizeof buffer);
  KOB::Errors errors;
  // Nine bytes cannot hold the ten in the file. The call refuses before writing, names the given
  // capacity in Data1 and leaves the buffer as it was; a partial read is not offered.
  EXPECT_EQ(CodeOf([&] { KOB::FileReadContent(wdir + L"f", buffer, 9); }, &errors), "KOB::wrongParam");
  EXPECT_EQ(errors.back().GetData1(), L"9");
  EXPECT_EQ(buffer[0], '#');

  WriteNarrow(dir + "empty", "");
  // A capacity of 0 is enough for an empty file.
  EXPECT_EQ(KOB::FileReadContent(wdir + L"empty", buffer, 0), 0u);
  EXPECT_EQ(CodeOf([&] { KOB::FileReadContent(wdir + L"f", nullptr, 100); }), "KOB::wrongParam");
}

TEST_F(FileSystemTest, WriteWholeFileOnlyCreates) {
  KOB::FileWriteContent(wdir + L"new", std::string("a\0b", 3));
  EXPECT_EQ(ReadNarrow(dir + "new"), std::string("a\0b", 3));
  // Empty content still creates the file.
  KOB::FileWriteContent(wdir + L"empty", std::string());
  EXPECT_TRUE(KOB::IsFile(wdir + L"empty"));
  EXPECT_EQ(KOB::GetFileSize(wdir + L"empty"), 0u);
  const uint8_t bytes[] = {1, 2, 3};
  KOB::FileWriteContent(wdir + L"bytes", bytes, 3);
  EXPECT_EQ(ReadNarrow(dir + "bytes"), "\x01\x02\x03");

  // An existing name is a parameter error here, not the EEXIST that FileCopy gives, and the same
  // code covers folders and links.
  EXPECT_EQ(CodeOf([&] { KOB::FileWriteContent(wdir + L"new", std::string("zz")); }), "KOB::wrongParam");
  EXPECT_EQ(ReadNarrow(dir + "new"), std::string("a\0b", 3));
  ASSERT_EQ(::mkdir((dir + "d").c_str(), 0700), 0);
  EXPECT_EQ(CodeOf([&] { KOB::FileWriteContent(wdir + L"d", std::string("zz")); }), "KOB::wrongParam");
  // A dangling link is something that exists: never written through.
  ASSERT_EQ(::symlink((dir + "target").c_str(), (dir + "link").c_str()), 0);
  EXPECT_EQ(CodeOf([&] { KOB::FileWriteContent(wdir + L"link", std::string("zz")); }), "KOB::wrongParam");
  EXPECT_FALSE(ExistsNoFollow(dir + "target"));
  // A null pointer with a nonzero length is refused as a parameter.
  EXPECT_EQ(CodeOf([&] { KOB::FileWriteContent(wdir + L"x", nullptr, 3); }), "KOB::wrongParam");
  // Parents are not created by a write, so a missing one shows up as the system's own error.
  EXPECT_EQ(CodeOf([&] { KOB::FileWriteContent(wdir + L"missing/x", std::string("z")); }), "STD::2:ENOENT");
}

TEST_F(FileSystemTest, FailedWriteLeavesNoFile) {
  // A file-size limit makes the write fail half-way, as a full disk would.
  std::string path = dir + "big";
  std::wstring wpath = wdir + L"big";
  int status = RunInChild([&] {
    // Going over the size limit sends this signal, which by default ends the process. Once it is
    // ignored, the write returns an error that the function can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // With a limit of 100 bytes, the 1000 bytes written below cannot all fit.
    struct rlimit limit = {100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string code = CodeOf([&] { KOB::FileWriteContent(wpath, std::string(1000, 'x')); });
    if (code != "KOB::fileSystem")
      return 1;
    // Exit code 1 means the wrong error was raised, 2 that a partial file was left behind, and 0
    // success.
    return ExistsNoFollow(path) ? 2 : 0;
  });
  EXPECT_EQ(status, 0);
}

TEST_F(FileSystemTest, ReplaceIsAtomic) {
  WriteNarrow(dir + "settings", "old");
  ::chmod((dir + "settings").c_str(), 0640);
  // The new content must arrive with the old file's permissions, here 0640. A name that does not
  // exist yet is simply created.
  KOB::FileReplaceContent(wdir + L"settings", "new content");
  EXPECT_EQ(ReadNarrow(dir + "settings"), "new content");
  EXPECT_EQ(ModeOf(dir + "settings"), 0640u);
  KOB::FileReplaceContent(wdir + L"fresh", "x");
  EXPECT_EQ(ReadNarrow(dir + "fresh"), "x");

  // Through a link: the link stays and its file gets the content.
  WriteNarrow(dir + "real", "old");
  ASSERT_EQ(::symlink((dir + "real").c_str(), (dir + "alias").c_str()), 0);
  KOB::FileReplaceContent(wdir + L"alias", "via link");
  struct stat st;
  // lstat looks at the link itself, so this shows that the link was not replaced by a regular
  // file.
  ASSERT_EQ(::lstat((dir + "alias").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadNarrow(dir + "real"), "via link");

  ASSERT_EQ(::mkdir((dir + "d").c_str(), 0700), 0);
  EXPECT_EQ(CodeOf([&] { KOB::FileReplaceContent(wdir + L"d", "x"); }), "STD::21:EISDIR");

  // A failing write leaves the old file byte for byte and no temporary behind.
  std::string path = dir + "settings";
  std::wstring wpath = wdir + L"settings";
  // The limit applies in the child alone. The parent then reads the file and counts the entries in
  // the same folder, which the child shares.
  int status = RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return CodeOf([&] { KOB::FileReplaceContent(wpath, std::string(1000, 'y')); }) == "KOB::fileSystem" ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadNarrow(path), "new content");
  size_t entries = 0;
  for (auto &e : std::filesystem::directory_iterator(dir)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 5u); // settings, fresh, real, alias, d: no temporary left over
}

// A program started by its bare name through PATH, from another folder: the
// dynamic loader names it by that bare name, which resolves to nothing there;
// the program's own file is still found.
TEST(FileSystemProcess, ModuleFoundWhenStartedThroughPath) {
  // Given a null buffer, realpath allocates the result, so it is copied and freed. The test needs
  // its own program's path because it starts that program again.
  char *real = ::realpath("/proc/self/exe", nullptr);
  ASSERT_NE(real, nullptr);
  const std::string self(real);
  std::free(real);
  // Set by the command below, this variable marks the inner run. That run makes the actual check
  // and returns, which also stops the test from starting itself forever.
  if (std::getenv("TOVI_MODULE_THROUGH_PATH")) {
    EXPECT_EQ(KOB::GetModuleFilePath(), W(self));
    return;
  }
  const size_t slash = self.rfind('/');
  ASSERT_NE(slash, std::string::npos);
  const std::string folder = self.substr(0, slash), name = self.substr(slash + 1);
  // PATH holds just the program's folder, and the working folder is the root, so the bare name is
  // found through PATH alone. The filter limits the inner run to this one test.
  const std::string command = "cd / && TOVI_MODULE_THROUGH_PATH=1 PATH='" + folder + "' '" + name +
                              "' --gtest_filter=FileSystemProcess.ModuleFoundWhenStartedThroughPath >/dev/null 2>&1";
  // The inner run's output is discarded, so its exit status is what carries the result: 0 when its
  // check passed.
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(FileSystemProcess, ModuleAndCurrentFolder) {
  std::wstring module = KOB::GetModuleFilePath();
  char *real = ::realpath("/proc/self/exe", nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(module, W(real));
  std::free(real);
  // A second call must give the same path as the first.
  EXPECT_EQ(KOB::GetModuleFilePath(), module);
  std::wstring moduleDir = KOB::GetModuleDirPath();
  EXPECT_EQ(moduleDir.back(), L'/');
  // The folder must be a prefix of the program's path, closing slash included.
  EXPECT_EQ(module.compare(0, moduleDir.size(), moduleDir), 0);

  std::wstring current = KOB::GetCurrentDirPath();
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.back(), L'/');
  char cwd[PATH_MAX];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The system's answer has no closing slash except at the root, and AppendPathSeparator adds one
  // just where it is missing, so the comparison holds in both cases.
  EXPECT_EQ(KOB::AppendPathSeparator(W(cwd)), current);
}

} // namespace FileSystemTestDetail
