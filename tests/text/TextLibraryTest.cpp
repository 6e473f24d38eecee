/*
 * Checks the text library against the common library it is built on: error names, counted start
 * and stop, byte classes and whole-file reading. The start-up scenarios change process-wide state,
 * so each runs inside a death-test child that first drains both libraries' counts and then reports
 * through its exit code. The file tests share a fixture that gives each test its own temporary
 * folder, writes the files, converts their paths to wide strings and turns an expected throw into
 * a returned error object.
 */
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/Library.h"
#include "common/StringConversions.h"
#include "text/CharacterClasses.h"
#include "text/ErrorNames.h"
#include "text/FileContent.h"
#include "text/Library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TextLibraryTests {

using namespace Brevanteclor;

// ---- Error names ----

TEST(JyvErrorNames, CodeTextsAreExact) {
  // The position in this table is the numeric error code, so the order matters: index 3 must be
  // the text of code 3. A new code has to be added here and to the loop bound below.
  const char* const expected[] = {"JYV::unknown",        "JYV::notEnoughMemory",       "JYV::inconsistency",
                                  "JYV::wrongParam",     "JYV::operationNotAvailable", "JYV::cannotMapCharacter",
                                  "JYV::notInitialized", "JYV::notEnoughResources",    "JYV::wrongFormat",
                                  "JYV::fileIO"};
  for (unsigned code = 0; code < 10; ++code) {
    EXPECT_STREQ(JYV::GetErrorName(code), expected[code]) << code;
  }
  EXPECT_STREQ(JYV::GetErrorName(JYV::fileIO), "JYV::fileIO");
  EXPECT_STREQ(JYV::GetErrorName(JYV::notInitialized), "JYV::notInitialized");
  // Codes from 10 up, including the largest 32-bit value, must give an empty string and not null,
  // so a caller can print the result without a check.
  for (unsigned code : {10u, 11u, 255u, 0xFFFFFFFFu}) {
    ASSERT_NE(JYV::GetErrorName(code), nullptr);
    EXPECT_STREQ(JYV::GetErrorName(code), "") << code;
  }
}

// ---- Start-up ----

// Every scenario runs in a forked child that starts from the uninitialised state
// of both libraries.
void RunInFreshTextChild(void (*scenario)()) {
  // Each call drops one count, so it takes a loop to reach zero. The bound of 1000 ends the loop
  // if a count does not go down. The text library goes first because its last stop also gives back
  // its count of the common library.
  for (int i = 0; i < 1000 && JYV::IsInitialized(); ++i)
    JYV::UnInitialize();
  for (int i = 0; i < 1000 && KOB::IsInitialized(); ++i)
    KOB::UnInitialize();
  // Code 2 marks a child that could not reach the clean starting state, as distinct from 1 for a
  // failed expectation.
  if (JYV::IsInitialized() || KOB::IsInitialized())
    _exit(2);
  scenario();
  // _exit skips the flushing of stdio buffers, so failure messages still held in stdout would be
  // lost without this call.
  fflush(stdout);
  // The parent process sees nothing but the exit code, so recorded failures have to be turned into
  // a non-zero one here.
  _exit(::testing::Test::HasFailure() ? 1 : 0);
}

void TextCountingScenario() {
  KOB::Errors errors = JYV::UnInitialize();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors.IsLastError(JYV::notInitialized));
  // The text is compared whole, with return type and namespaces, so moving the function or
  // changing its signature alters the expected string.
  EXPECT_STREQ(errors.back().GetFunction(), "Brevanteclor::KOB::Errors Brevanteclor::JYV::UnInitialize()");
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(errors.back().GetData(i).empty());
  }
  EXPECT_FALSE(JYV::IsInitialized());

  EXPECT_TRUE(JYV::Initialize().empty());
  EXPECT_TRUE(JYV::IsInitialized());
  EXPECT_TRUE(KOB::IsInitialized()); // the first start starts the common library
  EXPECT_NO_THROW(KOB::GetStdLocale());
  // The count runs 1, 2 here, then 1 and 0 with the two stops below. Only the step from 1 to 0 may
  // shut anything down.
  EXPECT_TRUE(JYV::Initialize().empty());
  EXPECT_TRUE(JYV::UnInitialize().empty());
  EXPECT_TRUE(JYV::IsInitialized());
  EXPECT_TRUE(KOB::IsInitialized()); // only counted
  EXPECT_TRUE(JYV::UnInitialize().empty());
  EXPECT_FALSE(JYV::IsInitialized());
  EXPECT_FALSE(KOB::IsInitialized()); // the last stop stops it
  EXPECT_TRUE(JYV::UnInitialize().IsLastError(JYV::notInitialized));

  // a start again after the stop works
  EXPECT_TRUE(JYV::Initialize().empty());
  EXPECT_TRUE(KOB::IsInitialized());
  EXPECT_TRUE(JYV::UnInitialize().empty());
  EXPECT_FALSE(KOB::IsInitialized());
}

TEST(JyvLibrary, StartsAreCountedAndTheCommonLibraryFollows) {
  EXPECT_EXIT(RunInFreshTextChild(TextCountingScenario), ::testing::ExitedWithCode(0), "");
}

// The common library's count goes 1 by the direct start, 2 by the text library's start, 1 by its
// stop and 0 by the direct stop.
void TextSharedCommonScenario() {
  // the application holds a count of the common library of its own
  ASSERT_TRUE(KOB::Initialize().empty());
  EXPECT_TRUE(JYV::Initialize().empty());
  EXPECT_TRUE(JYV::UnInitialize().empty());
  EXPECT_FALSE(JYV::IsInitialized());
  EXPECT_TRUE(KOB::IsInitialized()); // still held by the other count
  EXPECT_TRUE(KOB::UnInitialize().empty());
  EXPECT_FALSE(KOB::IsInitialized());
}

TEST(JyvLibrary, StoppingTheTextLibraryLeavesOtherCountsOfTheCommonLibrary) {
  EXPECT_EXIT(RunInFreshTextChild(TextSharedCommonScenario), ::testing::ExitedWithCode(0), "");
}

void TextThreadsScenario() {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      // Between its own start and stop a thread holds a count, so the common library must be up
      // whatever the other three threads do. A broken promise ends the whole child at once, with 3
      // for the start and 4 for the stop.
      for (int i = 0; i < 1000; ++i) {
        if (!JYV::Initialize().empty() || !KOB::IsInitialized())
          _exit(3);
        if (!JYV::UnInitialize().empty())
          _exit(4);
      }
    });
  for (std::thread& t : threads)
    t.join();
  EXPECT_FALSE(JYV::IsInitialized());
  EXPECT_FALSE(KOB::IsInitialized());
}

TEST(JyvLibrary, CountsStayBalancedAcrossThreads) {
  EXPECT_EXIT(RunInFreshTextChild(TextThreadsScenario), ::testing::ExitedWithCode(0), "");
}

TEST(JyvLibrary, VersionAndLibraryInformation) {
  // The starting values differ from the expected ones (0 against 3, 1 against 0, 0 against 3), so
  // an output that is left unwritten shows up.
  int major = 0, minor = 1, patch = 0;
  JYV::GetVersion(major, minor, patch);
  EXPECT_EQ(major, 3);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(patch, 3);
  EXPECT_EQ(JYV::GetLibraryInfo(), std::string(KOB::kLibraryVendorText) + " " + JYV::kLibraryName + " 3.0.3");
}

// ---- Character classes ----

TEST(JyvCharacterClasses, ExactlyThePdfByteSets) {
  const std::string delimiters = "()<>[]{}/%";
  const std::string eol = "\n\r";
  // The length 6 is passed because the literal begins with a NUL; without it the string would be
  // built empty.
  const std::string white(std::string("\0\t\n\f\r ", 6));
  for (int b = 0; b < 256; ++b) {
    // Where char is signed, values from 128 up arrive as negative numbers, so the functions are
    // tried with those as well.
    const char c = static_cast<char>(b);
    EXPECT_EQ(JYV::IsDelimiter(c), delimiters.find(c) != std::string::npos) << b;
    EXPECT_EQ(JYV::IsEOL(c), eol.find(c) != std::string::npos) << b;
    EXPECT_EQ(JYV::IsWhiteSpace(c), white.find(c) != std::string::npos) << b;
  }
  EXPECT_TRUE(JYV::IsDelimiter('{'));
  EXPECT_FALSE(JYV::IsDelimiter('#'));
  // The vertical tab counts as white space for C's isspace but not here.
  EXPECT_FALSE(JYV::IsWhiteSpace('\x0B'));
  EXPECT_FALSE(JYV::IsEOL('\f'));
}

// ---- Whole-file reading ----

class FileGetContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/jyv-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  // rmdir removes only an empty folder, so the files go first. A test that creates a file without
  // Make must add its path to m_files itself.
  void TearDown() override {
    for (const std::string& f : m_files)
      unlink(f.c_str());
    rmdir(m_dir.c_str());
  }
  // Writes the file and answers its wide path.
  std::wstring Make(const std::string& name, const std::string& data) {
    std::string path = m_dir + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    // An ASSERT cannot be used here, as it returns without a value and this method returns a
    // string; hence the separate null check.
    EXPECT_NE(f, nullptr);
    if (f) {
      EXPECT_EQ(fwrite(data.data(), 1, data.size(), f), data.size());
      EXPECT_EQ(fclose(f), 0);
    }
    m_files.push_back(path);
    return Wide(path);
  }
  static std::wstring Wide(const std::string& utf8Path) {
    std::wstring wide;
    KOB::U8SysToWStr(utf8Path, wide);
    return wide;
  }
  // Expects exactly one error and returns a copy of it. The buffer is passed by reference so that
  // the caller can check what the failed call did to it.
  KOB::Errors Fails(const std::wstring& path, uint32_t limit, boost::scoped_array<unsigned char>& buffer) {
    try {
      JYV::FileGetContent(path, limit, buffer);
    } catch (const KOB::Errors& e) {
      EXPECT_EQ(e.size(), 1u);
      return e;
    }
    ADD_FAILURE() << "no error";
    return KOB::Errors();
  }
  std::string m_dir;
  std::vector<std::string> m_files;
};

TEST_F(FileGetContentTest, ReadsEveryByte) {
  std::string data;
  // 37 is odd, so all 100 values differ and a byte out of place is noticed. They also pass 127: i
  // = 4 gives 148.
  for (int i = 0; i < 100; ++i)
    data.push_back(static_cast<char>((i * 37) & 0xFF));
  data[10] = '\0';
  const std::wstring path = Make("data.bin", data);
  // 0 means no limit, and 100 shows that a file of exactly the limit is accepted; the 99 in the
  // next test is refused.
  for (uint32_t limit : {0u, 100u, 1000u}) {
    boost::scoped_array<unsigned char> buffer;
    ASSERT_EQ(JYV::FileGetContent(path, limit, buffer), 100u) << limit;
    EXPECT_EQ(std::memcmp(buffer.get(), data.data(), 100), 0);
  }
  // a non-ASCII name reaches the file system as UTF-8
  const std::wstring named = Make("caf\xC3\xA9.txt", "x");
  // The two bytes C3 A9 must have become the single wide character U+00E9.
  EXPECT_NE(named.find(L"caf\u00E9.txt"), std::wstring::npos);
  boost::scoped_array<unsigned char> buffer;
  EXPECT_EQ(JYV::FileGetContent(named, 0, buffer), 1u);
  EXPECT_EQ(buffer[0], 'x');
}

TEST_F(FileGetContentTest, RefusesWhatItCannotRead) {
  const std::wstring hundred = Make("hundred.bin", std::string(100, 'a'));
  const std::wstring empty = Make("empty.bin", "");

  boost::scoped_array<unsigned char> buffer(new unsigned char[3]{1, 2, 3});
  KOB::Errors e = Fails(L"", 0, buffer);
  EXPECT_TRUE(e.IsLastError(JYV::wrongParam));
  ASSERT_TRUE(buffer); // an empty path leaves the buffer alone
  EXPECT_EQ(buffer[2], 3);

  // The empty regular file is a format error, while /dev/null, which also yields no bytes, is a
  // file error because it is a device.
  struct Case {
    std::wstring path;
    uint32_t limit;
    JYV::ErrorCode code;
  } cases[] = {
      {hundred, 99, JYV::notEnoughResources},
      {empty, 0, JYV::wrongFormat},
      {Wide(m_dir) + L"/missing.bin", 0, JYV::fileIO},
      {Wide(m_dir), 0, JYV::fileIO}, // a folder opens but is no file
      {L"/dev/null", 0, JYV::fileIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    // Each case starts with a filled buffer, so finding it empty afterwards proves that the failed
    // call released it.
    buffer.reset(new unsigned char[1]);
    e = Fails(c.path, c.limit, buffer);
    EXPECT_TRUE(e.IsLastError(c.code)) << e.back().GetCode();
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(e.back().GetData(i).empty());
    EXPECT_FALSE(buffer);
  }
}

TEST_F(FileGetContentTest, RefusesFilesOf4GiBBeforeAllocating) {
  std::string path = m_dir + "/huge.bin";
  int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  m_files.push_back(path);
  // sparse: takes no space
  const bool sized = ftruncate(fd, (off_t(1) << 32) + 10) == 0;
  close(fd);
  // The path is already in m_files, so TearDown removes the file even when the test is skipped.
  if (!sized) {
    GTEST_SKIP() << "file system refuses a sparse 4 GiB file";
  }
  boost::scoped_array<unsigned char> buffer;
  // The size is 4294967306, which cut to 32 bits would be 10 and would pass both limits. The
  // refusal therefore depends on comparing the full size, and limit 0 does not lift it.
  EXPECT_TRUE(Fails(Wide(path), 0, buffer).IsLastError(JYV::notEnoughResources));
  EXPECT_TRUE(Fails(Wide(path), 0xFFFFFFFFu, buffer).IsLastError(JYV::notEnoughResources));
  EXPECT_FALSE(buffer);
}

TEST_F(FileGetContentTest, AnUnreadableFileIsAFileError) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "permissions do not bind the super-user";
  }
  const std::wstring path = Make("locked.bin", "secret");
  // The mode is taken away after Make has written the file. TearDown can still delete it, since
  // unlink needs rights on the folder and not on the file.
  ASSERT_EQ(chmod((m_dir + "/locked.bin").c_str(), 0), 0);
  boost::scoped_array<unsigned char> buffer;
  EXPECT_TRUE(Fails(path, 0, buffer).IsLastError(JYV::fileIO));
}

} // namespace TextLibraryTests
