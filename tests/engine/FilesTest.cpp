/*
 * Checks the engine's file classes against real files on disk: which fopen mode a set of flags
 * gives, who deletes a file and when, and which error code a refused call throws. Most tests make
 * a scratch folder, then work in inner blocks, because deletion hangs on destructors and can be
 * checked only after the block closes. ThrownCode turns a thrown error into its code, and Exists
 * looks at the path itself without following links.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/File.h"
#include "engine/FileAutoRemove.h"
#include "common/StringConversions.h"
#include "engine/TempFile.h"

#include <filesystem>
#include <fstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;


// The stream closes on return, so the text is on disk before a test opens the file; an existing
// file is overwritten.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(EngineFiles, Modes) {
  struct Case {
    bool create, read, write, binary;
    const wchar_t* mode;
  };
  // Writing without create gives "r+" whether or not reading is asked for: C has no write-only
  // mode that keeps the content, as "w" truncates.
  const Case cases[] = {{true, false, true, true, L"wb"},   {true, true, true, true, L"w+b"},
                        {false, true, false, false, L"r"},  {false, false, true, false, L"r+"},
                        {false, true, true, false, L"r+"},  {false, true, true, true, L"r+b"}};
  for (const Case& c : cases)
    EXPECT_EQ(File::GetMode(c.create, c.read, c.write, c.binary), c.mode);
}

TEST(EngineFiles, CreatedFileGoesUnlessClosed) {
  const std::string dir = MakeScratchDir("files-created");
  const std::string a = dir + "/a.txt", b = dir + "/b.txt";
  {
    File f(WidePath(a), true, false, true, true);
    f.Write("partial", 7);
    EXPECT_TRUE(Exists(a));
  }
  // The destructor ran without a Close, so the half-written file is gone.
  EXPECT_FALSE(Exists(a));
  {
    File f(WidePath(b), true, true, true, true);
    f.Write("hello", 5);
    EXPECT_EQ(f.GetSize(), 5u);
    f.Close();
    EXPECT_EQ(ThrownCode([&] { f.GetSize(); }), "WRT::operationNotAvailable");
    EXPECT_EQ(ThrownCode([&] { f.Write("x", 1); }), "WRT::operationNotAvailable");
    EXPECT_EQ(ThrownCode([&] { f.GetHandle(); }), "WRT::operationNotAvailable");
    // A second Close must be harmless; a throw here would fail the test.
    f.Close();
  }
  EXPECT_EQ(ReadBytes(b), "hello");
  // Opened without create: never deleted.
  {
    File f(WidePath(b), false, true, false, true);
    char buffer[3];
    f.Read(buffer, 3);
    EXPECT_EQ(std::string(buffer, 3), "hel");
    // GetSize leaves the position where it was.
    EXPECT_EQ(f.GetSize(), 5u);
    // The first read took 3 of the 5 bytes, so these 2 are the rest; had GetSize left the position
    // at the end, this read would fail.
    f.Read(buffer, 2);
    EXPECT_EQ(std::string(buffer, 2), "lo");
    // Past the end, even with some bytes there.
    EXPECT_TRUE(ThrownCode([&] { f.Read(buffer, 1); }).rfind("STD::", 0) == 0);
    EXPECT_EQ(ThrownCode([&] { f.Write("x", 1); }), "WRT::operationNotAvailable");
  }
  EXPECT_EQ(ReadBytes(b), "hello");
}

TEST(EngineFiles, RefusedArguments) {
  const std::string dir = MakeScratchDir("files-refused");
  const std::string existing = dir + "/existing.txt";
  WriteText(existing, "keep me");
  // The file exists, yet the code is wrongParam, not fileCreate: creating without write access is
  // refused for its flags first.
  EXPECT_EQ(ThrownCode([&] { File(WidePath(existing), true, true, false, true); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { File(WidePath(existing), false, false, false, true); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { File(WidePath(existing), true, false, true, true); }), "WRT::fileCreate");
  EXPECT_EQ(ThrownCode([&] { File(WidePath(dir), true, false, true, true); }), "WRT::fileCreate");
  EXPECT_EQ(ThrownCode([&] { File(WidePath(dir + "/none.txt"), false, true, false, true); }), "WRT::fileOpen");
  EXPECT_EQ(ThrownCode([&] { File(L"", true, false, true, true); }), "KOB::wrongParam");
  // Neither refused create may truncate the file, nor delete it as if it were its own.
  EXPECT_EQ(ReadBytes(existing), "keep me");
}

TEST(EngineFiles, CreationNeverFollowsALink) {
  const std::string dir = MakeScratchDir("files-link");
  const std::string target = dir + "/target.txt", link = dir + "/link.txt";
  // A dangling link: an existence test says nothing is there, the open must still refuse.
  std::filesystem::create_symlink(target, link);
  EXPECT_EQ(ThrownCode([&] { CreateFileExclusive(WidePath(link), false, true, false); }), "WRT::fileCreate");
  // Like every refusal to create, it carries no data.
  try {
    // ThrownCode keeps only the code, so the call is repeated to reach the error object.
    CreateFileExclusive(WidePath(link), false, true, false);
  } catch (const KOB::Errors& errors) {
    EXPECT_TRUE(errors.back().GetData1().empty());
  }
  EXPECT_FALSE(Exists(target));
}

TEST(EngineFiles, TempFileAlwaysGoes) {
  // Must come before StartedEngine, as it needs the engine not yet running.
  EXPECT_EQ(ThrownCode([] { TempFile(L"p", L"tmp", true, true); }), "WRT::notInitialized");
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  std::wstring path;
  {
    TempFile t(L"p", L"tmp", true, true);
    path = t.GetPath();
    t.Write("abcdef", 6);
    EXPECT_EQ(t.GetSize(), 6u);
    t.Close();
    EXPECT_EQ(t.GetPath(), path);
    // Unlike File, closing does not make the file permanent; it stays only until the object goes.
    EXPECT_TRUE(Exists(KOB::WStrToU8Sys(path)));
  }
  EXPECT_FALSE(Exists(KOB::WStrToU8Sys(path)));
  {
    TempFile t(L"", L"", false, false);
    char c;
    EXPECT_EQ(ThrownCode([&] { t.Read(&c, 1); }), "WRT::operationNotAvailable");
  }
}

TEST(EngineFiles, AutoRemove) {
  const std::string dir = MakeScratchDir("files-autoremove");
  const std::string a = dir + "/a", b = dir + "/b", c = dir + "/c";
  WriteText(a, "1");
  WriteText(b, "2");
  WriteText(c, "3");
  {
    FileAutoRemove guard;
    guard.Attach(WidePath(a));
    guard.Attach(WidePath(b));
    // One guard holds one file: attaching b deletes a at once, while b waits for the guard's end.
    EXPECT_FALSE(Exists(a));
    EXPECT_TRUE(Exists(b));
  }
  EXPECT_FALSE(Exists(b));
  {
    FileAutoRemove guard;
    guard.Attach(WidePath(c));
    // Detach gives the file up, so c outlives the guard.
    guard.Detach();
  }
  EXPECT_TRUE(Exists(c));
  {
    FileAutoRemove guard;
    guard.Attach(WidePath(c));
    // A refused path stays attached, the earlier file gone first.
    EXPECT_EQ(ThrownCode([&] { guard.Attach(WidePath(dir + "/none")); }), "WRT::wrongParam");
    EXPECT_FALSE(Exists(c));
    // A file made there afterwards is the guard's.
    WriteText(dir + "/none", "late");
  }
  EXPECT_FALSE(Exists(dir + "/none"));
  {
    FileAutoRemove guard;
    EXPECT_EQ(ThrownCode([&] { guard.Attach(L""); }), "WRT::wrongParam");
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
