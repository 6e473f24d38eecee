/*
 * Checks how a temporary-folder handle names, creates and removes files, working on real folders
 * under /tmp. The fixture gives a test its own private folder and cleared temp variables, so the
 * arguments and variables a test sets decide between a given folder and the default one. Handles
 * sit in a smart pointer whose deleter calls Release, and resetting that pointer is what starts
 * the clean-up under test. Failures are compared as code strings, with an empty string for a call
 * that raised nothing. Expected file names are rebuilt from the running process id.
 */
#include "common/TempDirHandle.h"
#include "common/Errors.h"
#include "common/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TempDirHandleTestDetail {

using namespace Brevanteclor;

// Widens byte by byte, which is right for ASCII only: where char is signed, a byte above 127 turns
// into a negative value.
std::wstring W(const std::string &s) { return std::wstring(s.begin(), s.end()); }
std::string N(const std::wstring &s) {
  std::string out;
  for (wchar_t c : s)
    out.push_back(static_cast<char>(c));
  return out;
}

// Answers the code of the last error f raised, or an empty string when it raised nothing, so
// comparing with "" asserts success. Other exception types pass through and fail the test. When
// nothing is raised, *caught keeps its old content.
std::string CodeOf(const std::function<void()> &f, KOB::Errors *caught = nullptr) {
  try {
    f();
  } catch (const KOB::Errors &e) {
    if (caught)
      *caught = e;
    return e.empty() ? std::string("<empty list>") : e.back().GetCode();
  }
  return std::string();
}

struct HandleDeleter {
  void operator()(KOB::TempDirHandle *h) const {
    if (h)
      h->Release();
  }
};
typedef std::unique_ptr<KOB::TempDirHandle, HandleDeleter> HandlePtr;

// The process id as eight lower-case hex digits with leading zeros, as the file names carry it:
// 4660 becomes 00001234.
std::wstring Pid8() {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(::getpid()));
  return W(text);
}

// lstat looks at the link itself, so a dangling link counts as existing; stat would report it as
// missing.
bool ExistsNoFollow(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The permission bits, including set-id and sticky. A missing path gives 0, so comparing with 0700
// also fails when the folder was not made.
mode_t ModeOf(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

void Touch(const std::string &path) { std::ofstream(path) << "x"; }

std::string UserName() {
  struct passwd *pw = ::getpwuid(::geteuid());
  return pw ? pw->pw_name : std::to_string(::geteuid());
}

class TempDirHandleTest : public ::testing::Test {
protected:
  // After a failed ASSERT here gtest skips the test body but still runs TearDown, which then finds
  // saved empty and restores nothing.
  void SetUp() override {
    char pattern[] = "/tmp/kob-tmp-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr); // mode 0700: a private folder
    dir = std::string(pattern) + "/";
    wdir = W(dir);
    for (const char *name : kVariables) {
      const char *value = std::getenv(name);
      // The text is copied before unsetenv, which may invalidate the pointer from getenv. The flag
      // tells an unset variable from one set to an empty string.
      saved.push_back(value ? std::make_pair(true, std::string(value)) : std::make_pair(false, std::string()));
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved.size(); ++i) {
      if (saved[i].first)
        ::setenv(kVariables[i], saved[i].second.c_str(), 1);
      else
        ::unsetenv(kVariables[i]);
    }
    std::filesystem::remove_all(dir);
  }

  // The variables std::filesystem::temp_directory_path consults on POSIX; one left over from the
  // caller's environment would change the default folder.
  static constexpr const char *kVariables[4] = {"TMPDIR", "TMP", "TEMP", "TEMPDIR"};
  std::string dir;
  std::wstring wdir;
  std::vector<std::pair<bool, std::string>> saved;
};

TEST_F(TempDirHandleTest, GivenFolderCreatesNothingAndNamesByPidAndCounter) {
  HandlePtr h(KOB::TempDirHandle::Create(wdir, L"MUZ", 3, 0));
  EXPECT_EQ(h->GetDirPath(), wdir);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  // Number 0 is used up here. The counter belongs to the handle and runs on whatever prefix is
  // passed, so the next two names carry 1 and 2.
  EXPECT_EQ(h->GetFilePath(L"", L""), wdir + L"MUZ_" + Pid8() + L"_00000000");
  EXPECT_EQ(h->GetFilePath(L"img", L"png"), wdir + L"MUZ_" + Pid8() + L"_img_00000001.png");
  EXPECT_EQ(h->GetFilePath(L"img", L".png"), wdir + L"MUZ_" + Pid8() + L"_img_00000002.png");
  EXPECT_TRUE(std::filesystem::is_empty(dir)); // names only; the caller creates the files

  HandlePtr noSlash(KOB::TempDirHandle::Create(wdir.substr(0, wdir.size() - 1), L"", 1, 0));
  EXPECT_EQ(noSlash->GetDirPath(), wdir);
  EXPECT_EQ(noSlash->GetFilePath(L"", L""), wdir + Pid8() + L"_00000000");
}

TEST_F(TempDirHandleTest, GivenFolderMustExistAndBePrivate) {
  KOB::Errors errors;
  EXPECT_EQ(CodeOf([&] { KOB::TempDirHandle::Create(wdir + L"missing", L"MUZ", 3, 0); }, &errors), "KOB::wrongParam");
  EXPECT_EQ(errors.back().GetData1(), L"Temporary directoy does not exist");
  EXPECT_EQ(errors.back().GetData2(), L"");

  ASSERT_EQ(::mkdir((dir + "open").c_str(), 0700), 0);
  ASSERT_EQ(::chmod((dir + "open").c_str(), 0755), 0);
  EXPECT_EQ(CodeOf([&] { KOB::TempDirHandle::Create(wdir + L"open", L"MUZ", 3, 0); }), "KOB::fileSystem");

  ASSERT_EQ(::mkdir((dir + "private").c_str(), 0700), 0);
  // The target is itself private, so the link is the one reason to refuse. The slash at the end of
  // the path below matters: lstat on "link/" would resolve to the target.
  ASSERT_EQ(::symlink((dir + "private").c_str(), (dir + "link").c_str()), 0);
  EXPECT_EQ(CodeOf([&] { KOB::TempDirHandle::Create(wdir + L"link/", L"MUZ", 3, 0); }), "KOB::fileSystem");

  Touch(dir + "file");
  EXPECT_EQ(CodeOf([&] { KOB::TempDirHandle::Create(wdir + L"file", L"MUZ", 3, 0); }), "STD::20:ENOTDIR");

  // Only root may give a folder to another owner. The mode stays 0700, so the owner alone causes
  // the refusal.
  if (::geteuid() == 0) {
    ASSERT_EQ(::mkdir((dir + "foreign").c_str(), 0700), 0);
    ASSERT_EQ(::chown((dir + "foreign").c_str(), 65534, 65534), 0);
    EXPECT_EQ(CodeOf([&] { KOB::TempDirHandle::Create(wdir + L"foreign", L"MUZ", 3, 0); }), "KOB::fileSystem");
  }
}

TEST_F(TempDirHandleTest, DefaultFolderIsPerUserAndPrivate) {
  ::setenv("TMP", dir.c_str(), 1); // TMPDIR unset: the next variable counts
  HandlePtr h(KOB::TempDirHandle::Create(L"", L"HUX", 2, 0));
  std::string user = dir + "Brevanteclor (" + UserName() + ")";
  EXPECT_EQ(h->GetDirPath(), W(user) + L"/HUX/2.0/");
  for (const std::string &folder : {user, user + "/HUX", user + "/HUX/2.0"}) {
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  // An empty name prefix: files are named by pid and counter only.
  EXPECT_EQ(h->GetFilePath(L"", L"pdf"), h->GetDirPath() + Pid8() + L"_00000000.pdf");

  // A second handle over the existing folders accepts them.
  HandlePtr again(KOB::TempDirHandle::Create(L"", L"HUX", 2, 0));
  EXPECT_EQ(again->GetDirPath(), h->GetDirPath());
}

// A variable that is set but empty names no folder: the next one counts.
// Taken as the folder "", it would fail every start-up under such a setting.
TEST_F(TempDirHandleTest, AnEmptyVariableIsSkipped) {
  ::setenv("TMPDIR", "", 1);
  ::setenv("TMP", dir.c_str(), 1);
  HandlePtr h(KOB::TempDirHandle::Create(L"", L"HUX", 2, 0));
  EXPECT_EQ(h->GetDirPath(), W(dir + "Brevanteclor (" + UserName() + ")") + L"/HUX/2.0/");
}

// A system temporary folder that is missing or not a folder fails as the
// standard library's file-system error, translated like any caught standard
// exception: its type is not one of the listed ones, its message names the path.
TEST_F(TempDirHandleTest, AnUnusableSystemFolderFailsAsAStandardException) {
  Touch(dir + "file");
  const struct {
    const char *what;
    std::string folder;
  } cases[] = {{"missing", dir + "missing"}, {"a file", dir + "file"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("TMPDIR", c.folder.c_str(), 1);
    KOB::Errors errors;
    EXPECT_EQ(CodeOf([] { KOB::TempDirHandle::Create(L"", L"HUX", 2, 0); }, &errors), "std:: unknown");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.back().GetData2().find(W(c.folder)), std::wstring::npos) << errors.back().GetData2().size();
    EXPECT_NE(std::string(errors.back().GetFunction()).find("TempDirHandle::Create"), std::string::npos)
        << errors.back().GetFunction();
    EXPECT_FALSE(ExistsNoFollow(c.folder + "/Brevanteclor (" + UserName() + ")"));
  }
}

TEST_F(TempDirHandleTest, PlantedPerUserFolderIsRefused) {
  ::setenv("TMPDIR", dir.c_str(), 1);
  std::string user = dir + "Brevanteclor (" + UserName() + ")";

  // Someone else's link in place of the per-user folder.
  ASSERT_EQ(::mkdir((dir + "trap").c_str(), 0700), 0);
  ASSERT_EQ(::symlink((dir + "trap").c_str(), user.c_str()), 0);
  EXPECT_EQ(CodeOf([] { KOB::TempDirHandle::Create(L"", L"HUX", 2, 0); }), "KOB::fileSystem");
  // An empty target shows that the refusal came before HUX was created through the link.
  EXPECT_TRUE(std::filesystem::is_empty(dir + "trap"));
  ASSERT_EQ(::unlink(user.c_str()), 0);

  // A folder that others may read or write.
  ASSERT_EQ(::mkdir(user.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(user.c_str(), 0777), 0);
  EXPECT_EQ(CodeOf([] { KOB::TempDirHandle::Create(L"", L"HUX", 2, 0); }), "KOB::fileSystem");
  EXPECT_TRUE(std::filesystem::is_empty(user));

  // A private folder further down is checked as well.
  ASSERT_EQ(::chmod(user.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((user + "/HUX").c_str(), 0750), 0);
  ASSERT_EQ(::chmod((user + "/HUX").c_str(), 0750), 0);
  EXPECT_EQ(CodeOf([] { KOB::TempDirHandle::Create(L"", L"HUX", 2, 0); }), "KOB::fileSystem");
  ASSERT_EQ(::chmod((user + "/HUX").c_str(), 0700), 0);
  // The counter-check: with 0700 back on HUX the same call succeeds, so the refusal above came
  // from the mode. The temporary pointer releases the handle at once.
  EXPECT_EQ(CodeOf([] { HandlePtr(KOB::TempDirHandle::Create(L"", L"HUX", 2, 0)); }), "");

  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(user.c_str(), 65534, 65534), 0);
    EXPECT_EQ(CodeOf([] { KOB::TempDirHandle::Create(L"", L"HUX", 2, 0); }), "KOB::fileSystem");
  }
}

// A process under an id the user database does not know has no per-user
// folder: the handle is refused with "KOB::system" and the id as Data1. The
// database is asked at every creation, so a process that had its folder under
// its first id and then changes its id is refused as well.
TEST_F(TempDirHandleTest, UserWithoutDatabaseEntryIsRefused) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs to switch to a user id without a database entry";
  }
  struct Case {
    uid_t unknown;
    int minor;
    bool folderBeforeSwitch;
  };
  const Case cases[] = {{54321, 2, false}, {54322, 3, true}};
  // Writable for everyone with the sticky bit, as /tmp usually is: after the switch the child
  // could create a folder here, so the refusal cannot stem from missing write permission.
  ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
  ::setenv("TMPDIR", dir.c_str(), 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.unknown);
    ASSERT_EQ(::getpwuid(c.unknown), nullptr);
    const std::wstring version = L"/HUX/1." + std::to_wstring(c.minor) + L"/";
    const std::wstring first = W(dir) + L"Brevanteclor (" + W(UserName()) + L")" + version;
    // Giving up the real, effective and saved ids cannot be undone, so a child does it and the
    // parent stays root. gtest failures recorded in the child would be lost, hence the exit codes.
    pid_t pid = ::fork();
    if (pid == 0) {
      // 0 is success; 10 means the id switch failed, 11 no refusal or the wrong one, 12 an
      // unexpected exception, 13 or 14 a wrong path at the first or second creation.
      int result = 0;
      try {
        for (int i = 0; c.folderBeforeSwitch && i < 2 && result == 0; ++i) {
          KOB::TempDirHandle *h = KOB::TempDirHandle::Create(L"", L"HUX", 1, c.minor);
          if (h->GetDirPath() != first)
            result = 13 + i;
          h->Release();
        }
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        if (result == 0 && (::setresgid(c.unknown, c.unknown, c.unknown) != 0 ||
                            ::setresuid(c.unknown, c.unknown, c.unknown) != 0))
          result = 10;
        if (result == 0) {
          // Assumes failure: only the expected error clears it, so a Create that succeeds leaves
          // 11.
          result = 11;
          try {
            KOB::TempDirHandle::Create(L"", L"HUX", 1, c.minor)->Release();
          } catch (const KOB::Errors &e) {
            if (e.size() == 1 && e.IsLastError(KOB::system) && e.back().GetData1() == std::to_wstring(c.unknown))
              result = 0;
          }
        }
      } catch (...) {
        // Nothing may escape, or the child would unwind into gtest and go on with the remaining
        // tests. _exit also keeps the fixture's TearDown from deleting the folder under the
        // parent.
        result = 12;
      }
      ::_exit(result);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat st;
    EXPECT_NE(::lstat((dir + "Brevanteclor (" + std::to_string(c.unknown) + ")").c_str(), &st), 0);
  }
}

TEST_F(TempDirHandleTest, SeparatorsInPrefixOrExtensionAreRefused) {
  HandlePtr h(KOB::TempDirHandle::Create(wdir, L"MUZ", 3, 0));
  struct Case {
    const wchar_t *prefix;
    const wchar_t *extension;
    const wchar_t *data;
  };
  const Case cases[] = {
      {L"a/b", L"", L"a/b"}, {L"a\\b", L"", L"a\\b"}, {L"", L"a/b", L"a/b"}, {L"ok", L"..\\x", L"..\\x"}};
  for (const Case &c : cases) {
    KOB::Errors errors;
    EXPECT_EQ(CodeOf([&] { h->GetFilePath(c.prefix, c.extension); }, &errors), "KOB::wrongParam");
    EXPECT_EQ(errors.back().GetData1(), c.data);
  }
  // The length 3 is needed: without it the string would end at the NUL and be a plain "a".
  EXPECT_EQ(CodeOf([&] { h->GetFilePath(std::wstring(L"a\0b", 3), L""); }), "KOB::wrongParam");
  EXPECT_EQ(h->GetFilePath(L"", L""), wdir + L"MUZ_" + Pid8() + L"_00000000"); // refusals used no number
}

TEST_F(TempDirHandleTest, TakenNamesAreSkipped) {
  HandlePtr h(KOB::TempDirHandle::Create(wdir, L"MUZ", 3, 0));
  std::wstring head = wdir + L"MUZ_" + Pid8() + L"_";
  Touch(N(head + L"00000000"));
  // A dangling link is taken too: creating the file there would fail.
  ASSERT_EQ(::symlink((dir + "nowhere").c_str(), N(head + L"00000001").c_str()), 0);
  // Numbers 0 and 1 are occupied, so the first answer is 2. No file is made under it, yet the next
  // answer is 3, because the counter moves on with each request.
  EXPECT_EQ(h->GetFilePath(L"", L""), head + L"00000002");
  EXPECT_EQ(h->GetFilePath(L"", L""), head + L"00000003");
}

TEST_F(TempDirHandleTest, ReleaseRemovesOnlyOwnFiles) {
  HandlePtr a(KOB::TempDirHandle::Create(wdir, L"MUZ", 3, 0));
  // Same folder and same process, and both handles count from 0, so the library name alone keeps
  // their files apart.
  HandlePtr b(KOB::TempDirHandle::Create(wdir, L"WRT", 10, 0));
  std::set<std::wstring> names;
  std::vector<std::wstring> ofA, ofB;
  for (int i = 0; i < 5; ++i) {
    ofA.push_back(a->GetFilePath(L"swap", L"adp"));
    ofB.push_back(b->GetFilePath(L"swap", L"adp"));
  }
  for (const std::wstring &n : ofA)
    names.insert(n);
  for (const std::wstring &n : ofB)
    names.insert(n);
  EXPECT_EQ(names.size(), 10u);
  for (const std::wstring &n : names) {
    FILE *f = KOB::FileCreatePrivate(n);
    std::fclose(f);
    EXPECT_EQ(ModeOf(N(n)), 0600u);
  }
  // Below a handed-out name a caller may build a folder of its own.
  std::wstring folder = a->GetFilePath(L"", L"");
  // The handed-out name does not exist yet, so this asks for two levels at once and leaves Release
  // a tree to delete, not just a file.
  KOB::DirCreate(folder + L"/inner");
  Touch(N(folder) + "/inner/x");
  // Another process's file of the same library, and a link of ours to outside.
  std::string otherProcess = dir + "MUZ_" + (Pid8() == L"00000001" ? "00000002" : "00000001") + "_00000000";
  // Looks like one of our files except for the pid. The 00000001 gives way to 00000002 when this
  // process itself has pid 1, as can happen in a container.
  Touch(otherProcess);
  ASSERT_EQ(::mkdir((dir + "outside").c_str(), 0700), 0);
  Touch(dir + "outside/keep");
  std::wstring link = a->GetFilePath(L"", L"");
  ASSERT_EQ(::symlink((dir + "outside").c_str(), N(link).c_str()), 0);

  a.reset();
  for (const std::wstring &n : ofA) {
    EXPECT_FALSE(ExistsNoFollow(N(n)));
  }
  EXPECT_FALSE(ExistsNoFollow(N(folder)));
  // The link goes and its target stays: the clean-up must delete links without following them.
  EXPECT_FALSE(ExistsNoFollow(N(link)));
  EXPECT_TRUE(ExistsNoFollow(dir + "outside/keep"));
  EXPECT_TRUE(ExistsNoFollow(otherProcess));
  for (const std::wstring &n : ofB) {
    EXPECT_TRUE(ExistsNoFollow(N(n)));
  }
  b.reset();
  for (const std::wstring &n : ofB) {
    EXPECT_FALSE(ExistsNoFollow(N(n)));
  }
}

TEST_F(TempDirHandleTest, RemovedFolderIsMadeAgainPrivately) {
  ASSERT_EQ(::mkdir((dir + "given").c_str(), 0700), 0);
  HandlePtr h(KOB::TempDirHandle::Create(wdir + L"given", L"MUZ", 3, 0));
  std::filesystem::remove_all(dir + "given");
  // Asking for a name also restores the missing folder. The number is 0, as nothing was requested
  // before.
  std::wstring name = h->GetFilePath(L"", L"");
  EXPECT_EQ(ModeOf(dir + "given"), 0700u);
  EXPECT_EQ(name, wdir + L"given/MUZ_" + Pid8() + L"_00000000");

  ::setenv("TMPDIR", dir.c_str(), 1);
  HandlePtr d(KOB::TempDirHandle::Create(L"", L"HUX", 2, 0));
  std::string user = dir + "Brevanteclor (" + UserName() + ")";
  std::filesystem::remove_all(user);
  d->GetFilePath(L"", L"");
  EXPECT_EQ(ModeOf(user), 0700u);
  EXPECT_EQ(ModeOf(user + "/HUX/2.0"), 0700u);

  // Swapped for a link meanwhile: no name is handed out into it.
  std::filesystem::remove_all(dir + "given");
  ASSERT_EQ(::mkdir((dir + "elsewhere").c_str(), 0700), 0);
  ASSERT_EQ(::symlink((dir + "elsewhere").c_str(), (dir + "given").c_str()), 0);
  EXPECT_EQ(CodeOf([&] { h->GetFilePath(L"", L""); }), "KOB::fileSystem");

  // Releasing a handle whose folder has gone raises nothing.
  std::filesystem::remove_all(user);
  // unique_ptr::reset is noexcept, so an exception out of Release would end the whole test
  // program.
  d.reset();
}

TEST_F(TempDirHandleTest, ConcurrentRequestsGetDistinctNames) {
  HandlePtr h(KOB::TempDirHandle::Create(wdir, L"MUZ", 3, 0));
  // Sized up front, with one vector per thread, so the threads share nothing but the handle and
  // the test needs no lock.
  std::vector<std::vector<std::wstring>> results(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i)
        results[t].push_back(h->GetFilePath(L"t", L""));
    });
  for (std::thread &t : threads)
    t.join();
  std::set<std::wstring> all;
  for (const auto &r : results)
    all.insert(r.begin(), r.end());
  EXPECT_EQ(all.size(), 800u);
}

} // namespace TempDirHandleTestDetail
