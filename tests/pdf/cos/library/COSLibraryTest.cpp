/*
 * Drives the COS layer through its free functions, whose state is shared by the whole process: a
 * counted start and stop, resource lookup, document IDs, one scratch buffer and the libtiff
 * handlers. The fixture builds a folder tree but leaves the layer down, so each test calls Start()
 * before it uses a service, and TearDown stops whatever is still up. Errors come back either as a
 * returned list or as a throw; Raised turns a throw into a value and LastCode reduces both to one
 * code. The threaded tests use promises and TestTools to prove that a call is really waiting.
 */
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/Library.h"
#include "common/MissingResourceHandler.h"
#include "pdf/Base.h"
#include "pdf/ErrorNames.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/ScratchBuffer.h"
#include "tests/tools/ThreadBlocked.h"

#include <tiffio.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Brevanteclor {
namespace COSLibraryTestDetail {

using KOB::Errors;
namespace fs = std::filesystem;

// Catches KOB::Errors only; another exception type passes on to gtest. When nothing is thrown it
// records a failure without stopping the test and hands back an empty list.
Errors Raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const Errors& errors) {
    return errors;
  }
  ADD_FAILURE() << "no KOB::Errors raised";
  return Errors();
}

// The list is checked first because back() on an empty one is undefined. Only the last entry is
// compared, so a test does not fix how many entries come before it.
std::string LastCode(const Errors& errors) { return errors.empty() ? std::string() : errors.back().GetCode(); }

// Widens char by char, which is right for ASCII alone; the fixture's paths under /tmp meet that.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Counts requests and, when told to, puts the file in place before answering.
class RecordingHandler : public KOB::MissingResourceHandler {
public:
  explicit RecordingHandler(std::function<bool(const std::wstring&)> action) : m_action(std::move(action)) {}
  // The count goes up before the action runs, so refused requests are counted as well.
  bool GetMissingResource(const std::wstring& name) override {
    ++calls;
    return m_action(name);
  }
  // A request through this overload is answered with false and never reaches the action.
  bool GetMissingResource(const KOB::U8String&) override {
    ++u8Calls;
    return false;
  }
  // Atomic because a lookup, and the handler with it, may run on a thread other than the one that
  // reads the count.
  std::atomic<int> calls{0};
  std::atomic<int> u8Calls{0};

private:
  std::function<bool(const std::wstring&)> m_action;
};

// Does nothing; its address serves as a marker that differs from null, so a test can tell whether
// a handler was replaced.
void NoTiffMessage(const char*, const char*, va_list) {}
void NoTiffMessageExt(thandle_t, const char*, const char*, va_list) {}

// A private temporary base and two resource folders:
//   a/CMaps/Identity-H   b/Fonts/x.ttf   b/CMaps/Identity-H
class COSLibrary : public ::testing::Test {
protected:
  void SetUp() override {
    // The skip returns from SetUp and the test body does not run, but gtest still calls TearDown,
    // which then finds m_root and m_borrowedTempDir empty.
    if (MUZ::COS::IsInitialized())
      GTEST_SKIP() << "the object layer was left initialised by another test";
    // Other tests of this program set the PDF library's temporary folder up on
    // their own and leave it; the layer sets it up itself, so lend it the slot
    // and give the folder back afterwards.
    try {
      m_borrowedTempDir = MUZ::GetTempDirPath();
      MUZ::UnInitFileSystem();
    } catch (const Errors&) {
      // An empty path means that nothing was borrowed, and TearDown then leaves the temporary
      // folder setting alone.
      m_borrowedTempDir.clear();
    }

    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/tovi-cos-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Set only once the folder exists: if the assertion above fails, TearDown sees an empty path
    // and removes nothing.
    m_root = dir;
    fs::create_directories(m_root / "temp");
    // replace sets the mode to exactly owner-only, whatever the umask left after the folder was
    // created.
    fs::permissions(m_root / "temp", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(m_root / "a" / "CMaps");
    fs::create_directories(m_root / "b" / "Fonts");
    fs::create_directories(m_root / "b" / "CMaps");
    // The same name exists in both folders, so the path a lookup returns shows which folder was
    // searched first.
    std::ofstream(m_root / "a" / "CMaps" / "Identity-H") << "a";
    std::ofstream(m_root / "b" / "CMaps" / "Identity-H") << "b";
    std::ofstream(m_root / "b" / "Fonts" / "x.ttf") << "font";
    // Another part of the test program may already hold the common library, so tests compare with
    // this value after a stop instead of expecting false.
    m_kobWasUp = KOB::IsInitialized();
  }

  void TearDown() override {
    // A test that ended early may leave a count above one, hence the loop. A stop refused because
    // an ID or the buffer is still held would be refused again each time, so the first error has
    // to end it.
    while (MUZ::COS::IsInitialized()) {
      const Errors errors = MUZ::COS::UnInitialize();
      if (!errors.empty())
        break;
    }
    if (!m_root.empty())
      fs::remove_all(m_root);
    // Comes after the stops, since the layer uses the temporary folder slot until its last one.
    if (!m_borrowedTempDir.empty()) {
      MUZ::UnInitFileSystem();
      MUZ::InitFileSystem(m_borrowedTempDir);
    }
  }

  // The order matters: a is searched before b. The empty entry between them checks that the layer
  // drops such entries.
  std::vector<std::wstring> Dirs() const { return {Wide((m_root / "a").string()), L"", Wide((m_root / "b").string())}; }
  std::wstring TempBase() const { return Wide((m_root / "temp").string()); }
  std::wstring PathOf(const std::string& relative) const { return Wide((m_root / relative).string()); }

  // Returns the list as it is, but Initialize may also throw. A bufferSize of 0 selects the
  // layer's own starting size, which the scratch buffer test finds to be 52428800 bytes.
  Errors Start(KOB::MissingResourceHandler* handler = nullptr, size_t bufferSize = 0) {
    return MUZ::COS::Initialize(Dirs(), TempBase(), handler, bufferSize);
  }

  fs::path m_root;
  bool m_kobWasUp = false;
  std::wstring m_borrowedTempDir;
};

} // namespace COSLibraryTestDetail

namespace COSLibraryTestDetail {
namespace COS = MUZ::COS;

TEST_F(COSLibrary, CountedStartAndStop) {
  EXPECT_EQ(LastCode(COS::UnInitialize()), "MUZ::ERR_NOT_INITIALIZED");
  ASSERT_TRUE(Start().empty());
  EXPECT_TRUE(COS::IsInitialized());
  EXPECT_TRUE(KOB::IsInitialized());
  EXPECT_EQ(MUZ::GetTempDirPath(), TempBase() + L"/");
  // The nested call does not look at its arguments.
  EXPECT_TRUE(COS::Initialize({}, L"/nonexistent", nullptr, 1).empty());

  // Two starts make a count of two, so this stop only lowers it to one and lookups go on working.
  EXPECT_TRUE(COS::UnInitialize().empty());
  EXPECT_TRUE(COS::IsInitialized());
  EXPECT_EQ(COS::GetResourceFullPath(L"Fonts/x.ttf", false), PathOf("b/Fonts/x.ttf"));

  EXPECT_TRUE(COS::UnInitialize().empty());
  EXPECT_FALSE(COS::IsInitialized());
  EXPECT_EQ(KOB::IsInitialized(), m_kobWasUp);
  // With the count at zero the temporary folder, the IDs and the lookup all refuse in the same
  // way, and one more stop is an error, not a count below zero.
  EXPECT_EQ(LastCode(Raised([] { MUZ::GetTempDirPath(); })), "MUZ::ERR_NOT_INITIALIZED");
  EXPECT_EQ(LastCode(Raised([] { COS::GetDocumentID(); })), "MUZ::ERR_NOT_INITIALIZED");
  EXPECT_EQ(LastCode(Raised([] { COS::GetResourceFullPath(L"Fonts/x.ttf", false); })), "MUZ::ERR_NOT_INITIALIZED");
  EXPECT_EQ(LastCode(COS::UnInitialize()), "MUZ::ERR_NOT_INITIALIZED");

  // A second life of the layer starts clean.
  ASSERT_TRUE(Start().empty());
  std::vector<std::wstring> dirs;
  // Three entries went in and two come out, in the same order, each with a slash added.
  COS::GetResourceDirs(dirs);
  EXPECT_EQ(dirs, (std::vector<std::wstring>{PathOf("a") + L"/", PathOf("b") + L"/"}));
  EXPECT_TRUE(COS::UnInitialize().empty());
}

// Failures of the first start come back as a list, or are thrown for an empty
// folder list and an unusable temporary folder; whatever the start had begun is
// stopped again, so the next attempt can succeed.
TEST_F(COSLibrary, FailedStartRollsBackAndCanBeRetried) {
  // thrown records which way the error must arrive, so a change from a returned list to a throw,
  // or back, fails the test even if the code stays the same.
  struct Case {
    const char* what;
    std::function<Errors()> start;
    const char* code;
    bool thrown;
  };
  // PathOf("missing") is a path that SetUp never creates. The last row asks for 2^62 bytes, which
  // no allocation can meet, and is the one row whose error is returned and not thrown.
  const Case cases[] = {
      {"only empty folders", [&] { return COS::Initialize({L"", L""}, TempBase(), nullptr, 0); },
       "MUZ::ERR_WRONG_PARAM", true},
      {"no folders", [&] { return COS::Initialize({}, TempBase(), nullptr, 0); }, "MUZ::ERR_WRONG_PARAM", true},
      {"unusable temporary folder", [&] { return COS::Initialize(Dirs(), PathOf("missing"), nullptr, 0); },
       "KOB::wrongParam", true},
      {"scratch buffer too large", [&] { return COS::Initialize(Dirs(), TempBase(), nullptr, size_t(1) << 62); },
       "MUZ::ERR_NOT_ENOUGH_MEMORY", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Errors errors;
    bool thrown = false;
    // Both ways of failing end up in errors, so the checks below are the same for every row.
    try {
      errors = c.start();
    } catch (const Errors& raised) {
      errors = raised;
      thrown = true;
    }
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(LastCode(errors), c.code);
    EXPECT_FALSE(COS::IsInitialized());
    EXPECT_EQ(KOB::IsInitialized(), m_kobWasUp) << "the common library's count was not given back";
    EXPECT_EQ(LastCode(Raised([] { MUZ::GetTempDirPath(); })), "MUZ::ERR_NOT_INITIALIZED");
    EXPECT_EQ(LastCode(Raised([] { COS::GetBuffer(0); })), "MUZ::ERR_NOT_INITIALIZED");

    ASSERT_TRUE(Start().empty()) << "retry after: " << c.what;
    // ID 1 shows that the failed start left no ID taken. It must be released, or the stop below
    // would be refused as busy.
    EXPECT_EQ(COS::GetDocumentID(), 1u);
    COS::ReleaseDocumentID(1);
    EXPECT_TRUE(COS::UnInitialize().empty());
  }
}

TEST_F(COSLibrary, ResourceLookupWithoutHandler) {
  ASSERT_TRUE(Start().empty());
  // Both folders hold Identity-H and a wins; x.ttf is missing from a, so the search goes on to b.
  EXPECT_EQ(COS::GetResourceFullPath(L"CMaps/Identity-H", false), PathOf("a/CMaps/Identity-H"));
  EXPECT_EQ(COS::GetResourceFullPath(L"Fonts/x.ttf", true), PathOf("b/Fonts/x.ttf"));
  // With no handler registered, useHandler makes no difference to the result.
  for (bool useHandler : {false, true})
    EXPECT_EQ(LastCode(Raised([&] { COS::GetResourceFullPath(L"Fonts/missing.ttf", useHandler); })),
              "KOB::externalResourceNotFound");
}

// Names come from documents: nothing but plain components under a resource folder.
TEST_F(COSLibrary, ResourceNamesAreCheckedBeforeAnyLookup) {
  // This handler would accept any name, so a count of zero at the end proves that the bad names
  // were turned away before it was asked.
  RecordingHandler handler([](const std::wstring&) { return true; });
  ASSERT_TRUE(Start(&handler).empty());
  // Covers an empty name, dot components, absolute paths, empty components from a trailing or
  // doubled slash, and characters outside the accepted set: space, backslash, semicolon, tilde and
  // a non-ASCII letter.
  const wchar_t* const names[] = {L"",
                                  L".",
                                  L"..",
                                  L"../b/Fonts/x.ttf",
                                  L"/etc/passwd",
                                  L"Fonts/",
                                  L"Fonts//x.ttf",
                                  L"Fonts/../x",
                                  L"Fonts/./x.ttf",
                                  L"a b",
                                  L"Fonts\\x",
                                  L"x;y",
                                  L"Fonts/x\u00e9",
                                  L"~/x"};
  for (const wchar_t* name : names)
    EXPECT_EQ(LastCode(Raised([&] { COS::GetResourceFullPath(name, true); })), "MUZ::ERR_WRONG_PARAM")
        << std::string(name, name + wcslen(name));
  EXPECT_EQ(handler.calls.load(), 0);
  EXPECT_EQ(COS::GetResourceFullPath(L"Fonts/x.ttf", true), PathOf("b/Fonts/x.ttf"));
}

TEST_F(COSLibrary, MissingResourceHandlerRunsOnceWithoutTheModuleLock) {
  std::atomic<bool> lockFree{false};
  const fs::path supplied = m_root / "b" / "Fonts" / "fetched.ttf";
  RecordingHandler handler([&](const std::wstring& name) {
    // Another thread must get through the layer while the handler works; were
    // the module lock held, it would wait until the handler returned.
    // (Detached, so that a regression shows as a failure, not as a hang.)
    auto done = std::make_shared<std::promise<void>>();
    // The detached thread may outlive this call if the wait gives up after 20 seconds. It
    // therefore holds its own copy of the shared pointer, and refers to no local of the handler.
    std::future<void> finished = done->get_future();
    std::thread([done] {
      COS::IsInitialized();
      std::vector<std::wstring> dirs;
      COS::GetResourceDirs(dirs);
      done->set_value();
    }).detach();
    lockFree = finished.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // The file is written before the answer, because the layer looks in the folders again once the
    // handler says true.
    if (name == L"Fonts/fetched.ttf") {
      std::ofstream(supplied) << "downloaded";
      return true;
    }
    return name == L"Fonts/lying.ttf"; // claims success without supplying anything
  });
  ASSERT_TRUE(Start(&handler).empty());

  EXPECT_EQ(COS::GetResourceFullPath(L"Fonts/fetched.ttf", true), PathOf("b/Fonts/fetched.ttf"));
  EXPECT_EQ(handler.calls.load(), 1);
  // Read after the first request, as each later request sets lockFree anew.
  EXPECT_TRUE(lockFree.load());

  // Found now: no further request.
  EXPECT_EQ(COS::GetResourceFullPath(L"Fonts/fetched.ttf", true), PathOf("b/Fonts/fetched.ttf"));
  EXPECT_EQ(handler.calls.load(), 1);

  // True alone is not believed: the second search finds nothing and the lookup fails, after one
  // request and not a series of them.
  EXPECT_EQ(LastCode(Raised([] { COS::GetResourceFullPath(L"Fonts/lying.ttf", true); })),
            "KOB::externalResourceNotFound");
  EXPECT_EQ(handler.calls.load(), 2);
  EXPECT_EQ(LastCode(Raised([] { COS::GetResourceFullPath(L"Fonts/refused.ttf", true); })),
            "KOB::externalResourceNotFound");
  EXPECT_EQ(handler.calls.load(), 3);
  // Without useHandler the handler is never asked.
  EXPECT_EQ(LastCode(Raised([] { COS::GetResourceFullPath(L"Fonts/other.ttf", false); })),
            "KOB::externalResourceNotFound");
  EXPECT_EQ(handler.calls.load(), 3);
}

// Shut-down waits for a request under way instead of pulling the folders away under it.
TEST_F(COSLibrary, ShutDownWaitsForARunningHandler) {
  // entered can be set only once; a second handler call would throw from set_value.
  std::promise<void> entered, proceed;
  std::shared_future<void> mayProceed = proceed.get_future().share();
  RecordingHandler handler([&](const std::wstring&) {
    entered.set_value();
    mayProceed.wait();
    std::ofstream(m_root / "b" / "Fonts" / "slow.ttf") << "x";
    return true;
  });
  ASSERT_TRUE(Start(&handler).empty());
  // launch::async is required. A deferred lookup would not run before get(), and the wait on
  // entered below would never end.
  std::future<std::wstring> lookup =
      std::async(std::launch::async, [] { return COS::GetResourceFullPath(L"Fonts/slow.ttf", true); });
  entered.get_future().wait();
  // Zero means that the stopping thread has not yet stored its ID; the loop below spins until it
  // has.
  std::atomic<pid_t> stopper{0};
  std::future<Errors> stop = std::async(std::launch::async, [&stopper] {
    stopper = TestTools::CurrentThreadId();
    return COS::UnInitialize();
  });
  while (stopper == 0)
    std::this_thread::yield();
  // The callback tells whether the stop has already returned, which would mean that it did not
  // wait.
  EXPECT_TRUE(TestTools::WaitUntilBlocked(
      stopper, [&] { return stop.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }))
      << "shut-down did not wait for the handler";
  EXPECT_EQ(stop.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  // Only now may the handler write its file and return. The lookup must still find slow.ttf
  // although a stop is pending, and the stop ends after it.
  proceed.set_value();
  EXPECT_EQ(lookup.get(), PathOf("b/Fonts/slow.ttf"));
  EXPECT_TRUE(stop.get().empty());
  EXPECT_FALSE(COS::IsInitialized());
}

TEST_F(COSLibrary, DocumentIDsAreSmallReusedAndBounded) {
  ASSERT_TRUE(Start().empty());
  EXPECT_EQ(COS::GetDocumentID(), 1u);
  EXPECT_EQ(COS::GetDocumentID(), 2u);
  EXPECT_EQ(COS::GetDocumentID(), 3u);
  // The lowest free ID is handed out next: with 1 to 3 taken and 2 released, the next is 2.
  // Releasing 77 or 0, which nobody holds, is ignored.
  COS::ReleaseDocumentID(2);
  COS::ReleaseDocumentID(77); // nobody holds it
  COS::ReleaseDocumentID(0);
  EXPECT_EQ(COS::GetDocumentID(), 2u);
  // IDs 1 to 3 are held, so this loop takes the remaining 97 of the 100; one more request is an
  // error until some ID is released.
  for (uint32_t expected = 4; expected <= 100; ++expected)
    ASSERT_EQ(COS::GetDocumentID(), expected);
  EXPECT_EQ(LastCode(Raised([] { COS::GetDocumentID(); })), "MUZ::ERR_NOT_ENOUGH_RESOURCES");
  COS::ReleaseDocumentID(50);
  EXPECT_EQ(COS::GetDocumentID(), 50u);

  // The last stop refuses while documents are open, and the layer keeps working.
  const Errors busy = COS::UnInitialize();
  EXPECT_EQ(LastCode(busy), "MUZ::ERR_OBJECT_BUSY");
  EXPECT_TRUE(COS::IsInitialized());
  EXPECT_EQ(COS::GetResourceFullPath(L"Fonts/x.ttf", false), PathOf("b/Fonts/x.ttf"));
  // Frees all but ID 100, since a single open document is enough to refuse the stop.
  for (uint32_t id = 1; id <= 99; ++id)
    COS::ReleaseDocumentID(id);
  EXPECT_EQ(LastCode(COS::UnInitialize()), "MUZ::ERR_OBJECT_BUSY");
  COS::ReleaseDocumentID(100);
  // One stop suffices, so the two refused ones did not lower the count.
  EXPECT_TRUE(COS::UnInitialize().empty());
  EXPECT_FALSE(COS::IsInitialized());
}

TEST_F(COSLibrary, DocumentIDsFromManyThreadsAreDistinct) {
  ASSERT_TRUE(Start().empty());
  // Sized before the threads start and never resized; each thread appends to its own inner vector,
  // so no lock is needed.
  std::vector<std::vector<uint32_t>> taken(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < taken.size(); ++t)
    threads.emplace_back([&, t] {
      // A thread holds two IDs at most in this loop and ten after it, so eight threads never hold
      // more than 80 and stay below the limit of 100.
      for (int round = 0; round < 200; ++round) {
        const uint32_t a = COS::GetDocumentID(), b = COS::GetDocumentID();
        taken[t].push_back(a);
        taken[t].push_back(b);
        COS::ReleaseDocumentID(a);
        COS::ReleaseDocumentID(b);
      }
      for (int i = 0; i < 10; ++i)
        taken[t].push_back(COS::GetDocumentID()); // kept
    });
  for (auto& th : threads)
    th.join();
  std::set<uint32_t> kept;
  // Only the last ten entries of a thread are still held. The 400 before them were released and
  // may rightly occur in several lists.
  for (auto& ids : taken)
    for (size_t i = ids.size() - 10; i < ids.size(); ++i)
      EXPECT_TRUE(kept.insert(ids[i]).second) << "ID " << ids[i] << " handed out twice";
  EXPECT_EQ(kept.size(), 80u);
  // At most 80 IDs are held at once and the lowest free one is taken, so the highest kept ID must
  // be 80.
  EXPECT_EQ(*kept.rbegin(), 80u);
  // Without this the stop in TearDown would be refused and the layer would stay up for the next
  // test.
  for (uint32_t id : kept)
    COS::ReleaseDocumentID(id);
}

TEST_F(COSLibrary, ScratchBufferSizesAndOwnership) {
  ASSERT_TRUE(Start().empty());
  uint8_t* buffer = COS::GetBuffer(0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(COS::GetBufferSize(buffer), 52428800u);
  buffer[0] = 0x5A;
  buffer[52428799] = 0xA5;
  // Growing doubles the size, here from 50 to 100 MiB, and keeps the content. The returned pointer
  // replaces the old one, which must not be used again.
  buffer = COS::ExtendBuffer(buffer);
  EXPECT_EQ(COS::GetBufferSize(buffer), 104857600u);
  EXPECT_EQ(buffer[0], 0x5A);
  EXPECT_EQ(buffer[52428799], 0xA5);

  uint8_t other = 0;
  // Only the exact start of the buffer is accepted: a foreign address, null and a pointer one byte
  // inside are all refused.
  for (uint8_t* wrong : {&other, static_cast<uint8_t*>(nullptr), buffer + 1}) {
    EXPECT_EQ(LastCode(Raised([&] { COS::GetBufferSize(wrong); })), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(LastCode(Raised([&] { COS::ExtendBuffer(wrong); })), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(LastCode(Raised([&] { COS::ReleaseBuffer(wrong); })), "MUZ::ERR_WRONG_PARAM");
  }
  // Only the holder may touch it, even with the right pointer.
  std::async(std::launch::async, [buffer] {
    EXPECT_EQ(LastCode(Raised([&] { COS::GetBufferSize(buffer); })), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(LastCode(Raised([&] { COS::ReleaseBuffer(buffer); })), "MUZ::ERR_WRONG_PARAM");
  }).get();
  // The refused calls changed nothing, so the thread that took the buffer can still release it.
  COS::ReleaseBuffer(buffer);

  // Release does not shrink the buffer: a request for 10 bytes gets the full 100 MiB from before.
  uint8_t* again = COS::GetBuffer(10);
  EXPECT_EQ(COS::GetBufferSize(again), 104857600u);
  COS::ReleaseBuffer(again);
}

// Asking again on the same thread is a programming error reported at once; on
// another thread it waits its turn.
TEST_F(COSLibrary, ScratchBufferNestedUseIsAnErrorAndOtherThreadsWait) {
  ASSERT_TRUE(Start(nullptr, 4096).empty());
  uint8_t* buffer = COS::GetBuffer(0);
  // Waiting here would mean that the thread waits for itself for ever, so the call has to fail.
  EXPECT_EQ(LastCode(Raised([] { COS::GetBuffer(0); })), "MUZ::ERR_OBJECT_BUSY");
  EXPECT_EQ(COS::GetBufferSize(buffer), 4096u); // still ours

  std::atomic<bool> got{false};
  std::atomic<pid_t> asking{0};
  std::future<void> waiter = std::async(std::launch::async, [&got, &asking] {
    asking = TestTools::CurrentThreadId();
    uint8_t* b = COS::GetBuffer(100);
    got = true;
    COS::ReleaseBuffer(b);
  });
  while (asking == 0)
    std::this_thread::yield();
  EXPECT_TRUE(TestTools::WaitUntilBlocked(asking, [&] { return got.load(); })) << "the other thread did not wait";
  EXPECT_EQ(waiter.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  EXPECT_FALSE(got.load());

  // The last stop does not pull the buffer away from its user.
  const Errors busy = COS::UnInitialize();
  ASSERT_EQ(LastCode(busy), "MUZ::ERR_OBJECT_BUSY");
  EXPECT_TRUE(busy.back().GetData1().empty());
  EXPECT_TRUE(COS::IsInitialized());

  // Must come before waiter.get(): the other thread cannot finish until the buffer is free.
  COS::ReleaseBuffer(buffer);
  waiter.get();
  EXPECT_TRUE(got.load());
  EXPECT_TRUE(COS::UnInitialize().empty());
}

// A filter that decodes a few bytes into ever more output, the way a
// decompression bomb does, in the fixed pattern of the buffer's users.
size_t ExpandIntoScratch(size_t outputBytes) {
  uint8_t* buffer = COS::GetBuffer(0);
  // Holds a reference to the pointer variable, not a copy, so it releases the buffer that
  // ExtendBuffer returned last. It also runs when ExtendBuffer throws, which leaves the variable
  // at the buffer still held. If GetBuffer throws, the guard does not exist yet and nothing is
  // released.
  struct Guard {
    uint8_t*& buffer;
    ~Guard() { COS::ReleaseBuffer(buffer); }
  } guard{buffer};
  size_t written = 0;
  while (written < outputBytes) {
    // Checked before the write, so the buffer grows only when another byte is due. From 64 KiB,
    // four doublings reach 1 MiB, and an output of exactly 1 MiB ends without a fifth.
    if (written == COS::GetBufferSize(buffer))
      buffer = COS::ExtendBuffer(buffer);
    buffer[written++] = 0;
  }
  return written;
}

TEST_F(COSLibrary, ScratchBufferGrowthIsCapped) {
  ASSERT_TRUE(Start(nullptr, 64 * 1024).empty());
  // Saved so that the lowered limit does not carry over into other tests.
  const size_t oldLimit = COS::GetBufferLimit();
  COS::SetBufferLimit(1024 * 1024);
  EXPECT_EQ(ExpandIntoScratch(1024 * 1024), 1024u * 1024u); // up to the limit is fine
  // The buffer is already 1 MiB from the call before, so the first growth crosses the limit and
  // throws long before 64 MiB are written.
  const Errors bomb = Raised([] { ExpandIntoScratch(64 * 1024 * 1024); });
  EXPECT_EQ(LastCode(bomb), "MUZ::ERR_NOT_ENOUGH_RESOURCES");
  EXPECT_EQ(LastCode(Raised([] { COS::GetBuffer(1024 * 1024 + 1); })), "MUZ::ERR_NOT_ENOUGH_RESOURCES");

  // Neither failure left the buffer taken.
  uint8_t* buffer = COS::GetBuffer(0);
  EXPECT_EQ(COS::GetBufferSize(buffer), 1024u * 1024u);
  COS::ReleaseBuffer(buffer);
  COS::SetBufferLimit(oldLimit);
  EXPECT_TRUE(COS::UnInitialize().empty());
}

// The start silences libtiff in all four forms; the shut-down gives nothing
// back, and a nested start leaves the handlers as they are.
TEST_F(COSLibrary, TiffMessagesAreSilencedByTheStartInEveryForm) {
  // Non-null handlers are put in all four places first, so that a null found later can only come
  // from the start.
  TIFFSetErrorHandler(NoTiffMessage);
  TIFFSetWarningHandler(NoTiffMessage);
  TIFFSetErrorHandlerExt(NoTiffMessageExt);
  TIFFSetWarningHandlerExt(NoTiffMessageExt);
  ASSERT_TRUE(Start().empty());
  // Each setter returns the handler it replaces, so passing null reads the present one and clears
  // it in the same call.
  EXPECT_EQ(TIFFSetErrorHandler(nullptr), nullptr);
  EXPECT_EQ(TIFFSetWarningHandler(nullptr), nullptr);
  EXPECT_EQ(TIFFSetErrorHandlerExt(nullptr), nullptr);
  EXPECT_EQ(TIFFSetWarningHandlerExt(nullptr), nullptr);

  // Put back while the layer is up: the nested start must leave it there, and reading it below
  // clears it again.
  TIFFSetErrorHandler(NoTiffMessage);
  ASSERT_TRUE(Start().empty());
  EXPECT_EQ(TIFFSetErrorHandler(nullptr), NoTiffMessage);
  EXPECT_TRUE(COS::UnInitialize().empty());
  EXPECT_TRUE(COS::UnInitialize().empty());

  // Still null after the last stop, so the handlers installed before the first start were not put
  // back.
  EXPECT_EQ(TIFFSetErrorHandler(nullptr), nullptr);
  EXPECT_EQ(TIFFSetWarningHandler(nullptr), nullptr);
  EXPECT_EQ(TIFFSetErrorHandlerExt(nullptr), nullptr);
  EXPECT_EQ(TIFFSetWarningHandlerExt(nullptr), nullptr);
}

} // namespace COSLibraryTestDetail
} // namespace Brevanteclor
