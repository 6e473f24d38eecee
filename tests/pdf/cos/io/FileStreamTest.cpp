// File and TempFile: opening, the read cache, growth, truncation, checked
// writes and the private temporary files.
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/File.h"
#include "pdf/io/TempFile.h"
#include "tests/pdf/cos/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace FileStreamTestNs {

using IoTestSupport::Code;
using IoTestSupport::CodeOf;
using IoTestSupport::ScratchFolder;

const int64_t Window = 262144;

// Bytes whose value depends on the position, so a byte from the wrong window
// or offset shows.
std::string PatternBytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i)
    bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return bytes;
}

TEST(FileStreamTest, CreateTogetherWithReadOnlyIsRefusedAndCreatesNothing) {
  ScratchFolder folder;
  EXPECT_EQ(CodeOf([&] { IO::File(folder.WPath("new.pdf"), true, true); }), Code(ERR_WRONG_PARAM));
  EXPECT_NE(access(folder.Path("new.pdf").c_str(), F_OK), 0);
}

TEST(FileStreamTest, OpeningAMissingFileNamesTheSystemErrorAndThePath) {
  ScratchFolder folder;
  try {
    IO::File file(folder.WPath("missing.pdf"), false, true);
    FAIL() << "opened a missing file";
  } catch (const KOB::Errors &errors) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.back().GetCode(), "STD::2:ENOENT");
    EXPECT_FALSE(errors.back().GetData1().empty()); // the system's message
    EXPECT_EQ(errors.back().GetData2(), folder.WPath("missing.pdf"));
  }
}

TEST(FileStreamTest, CreateEmptiesAnExistingFileAndOpenKeepsIt) {
  ScratchFolder folder;
  folder.Write("a.bin", "hello");
  {
    IO::File kept(folder.WPath("a.bin"), false, false);
    EXPECT_EQ(kept.GetSize(), 5);
    EXPECT_FALSE(kept.IsReadOnly());
    EXPECT_EQ(kept.GetPath(), folder.WPath("a.bin"));
  }
  {
    IO::File created(folder.WPath("a.bin"), true, false);
    EXPECT_EQ(created.GetSize(), 0);
    created.PutChars(0, std::string("new"));
    created.Close();
  }
  EXPECT_EQ(ScratchFolder::Read(folder.Path("a.bin")), "new");
}

TEST(FileStreamTest, ReadOnlyFilesRefuseEveryWrite) {
  ScratchFolder folder;
  folder.Write("ro.bin", "abc");
  IO::File file(folder.WPath("ro.bin"), false, true);
  EXPECT_TRUE(file.IsReadOnly());
  const std::string readOnly = Code(ERR_FILE_READ_ONLY);
  EXPECT_EQ(CodeOf([&] { file.PutChar(0, 'x'); }), readOnly);
  EXPECT_EQ(CodeOf([&] { file.PutChars(0, "xy", 2); }), readOnly);
  EXPECT_EQ(CodeOf([&] { file.PutChars(0, "", 0); }), readOnly); // even nothing
  EXPECT_EQ(CodeOf([&] { file.PutChars(-1, std::string()); }), readOnly);
  EXPECT_EQ(CodeOf([&] { file.Resize(1, 0); }), readOnly);
  EXPECT_EQ(file.GetSize(), 3);
  EXPECT_EQ(ScratchFolder::Read(folder.Path("ro.bin")), "abc");
}

TEST(FileStreamTest, WritingPastTheEndLeavesZerosInTheGap) {
  ScratchFolder folder;
  folder.Write("g.bin", "abc");
  IO::File file(folder.WPath("g.bin"), false, false);
  file.PutChar(3 + 10, 'z');
  EXPECT_EQ(file.GetSize(), 14);
  for (int64_t i = 3; i < 13; ++i)
    EXPECT_EQ(file.GetChar(i), '\0') << i;
  EXPECT_EQ(file.GetChar(13), 'z');
  file.PutChars(20, "end", 3);
  EXPECT_EQ(file.GetSize(), 23);
  file.Close();
  EXPECT_EQ(ScratchFolder::Read(folder.Path("g.bin")), std::string("abc\0\0\0\0\0\0\0\0\0\0z\0\0\0\0\0\0end", 23));
}

TEST(FileStreamTest, ReadsAcrossCacheWindowsMatchTheFile) {
  ScratchFolder folder;
  const std::string bytes = PatternBytes(static_cast<size_t>(2 * Window + 1000)); // not a multiple of the window
  folder.Write("w.bin", bytes);
  IO::File file(folder.WPath("w.bin"), false, true);
  const int64_t n = static_cast<int64_t>(bytes.size());
  const int64_t probes[] = {0, Window - 1, Window, Window + 1, 2 * Window - 1, 2 * Window, n - 1, 5, Window - 1};
  for (int64_t pos : probes)
    EXPECT_EQ(file.GetChar(pos), bytes[static_cast<size_t>(pos)]) << pos;
  // Every byte, backwards, so that each window is entered from its end.
  for (int64_t pos = n - 1; pos >= 0; pos -= 997)
    ASSERT_EQ(file.GetChar(pos), bytes[static_cast<size_t>(pos)]) << pos;
  std::string out;
  file.GetChars(Window - 3, 6, out); // a bulk read across the seam
  EXPECT_EQ(out, bytes.substr(static_cast<size_t>(Window - 3), 6));
  // A search whose match straddles two windows, compared with a memory stream.
  const std::string pattern = bytes.substr(static_cast<size_t>(Window - 2), 5);
  IO::ConstStringBuffer memory(bytes);
  for (int dir = 0; dir < 2; ++dir) {
    const auto d = static_cast<IO::InputStream::Direction>(dir);
    EXPECT_EQ(file.FindString(pattern, -1, -1, d), memory.FindString(pattern, -1, -1, d));
    EXPECT_EQ(file.FindString(pattern, Window - 100, Window + 100, d),
              memory.FindString(pattern, Window - 100, Window + 100, d));
  }
}

// Files are searched a block at a time: matches just before, across and just
// after a block's end, searched forwards and backwards and with bounds that
// stop short of or on a match, agree with the search of the same bytes in
// memory (which tests every position).
TEST(FileStreamTest, SearchesAgreeWithMemoryAcrossSearchBlocks) {
  ScratchFolder folder;
  const int64_t block = 64 * 1024;
  std::string bytes(static_cast<size_t>(3 * block + 77), '.');
  const std::string pattern = "endobj";
  const int64_t places[] = {0, block - 6, block - 3, block, 2 * block - 1, 3 * block + 71};
  for (int64_t at : places)
    bytes.replace(static_cast<size_t>(at), pattern.size(), pattern);
  folder.Write("s.bin", bytes);
  IO::File file(folder.WPath("s.bin"), false, true);
  IO::ConstStringBuffer memory(bytes);
  const int64_t bounds[][2] = {{-1, -1},           {0, 0},           {1, block - 7},     {1, block - 6},
                               {block - 5, -1},    {block - 2, block + 1}, {block + 1, 2 * block - 2},
                               {2 * block, -1},    {3 * block + 72, -1}, {5, 2}};
  for (const auto& b : bounds)
    for (int dir = 0; dir < 2; ++dir) {
      const auto d = static_cast<IO::InputStream::Direction>(dir);
      EXPECT_EQ(file.FindString(pattern, b[0], b[1], d), memory.FindString(pattern, b[0], b[1], d))
          << b[0] << ".." << b[1] << " direction " << dir;
    }
  EXPECT_EQ(file.FindString("absent", -1, -1, IO::InputStream::Forward), -1);
  EXPECT_EQ(file.FindString("absent", -1, -1, IO::InputStream::Backward), -1);
}

TEST(FileStreamTest, BulkReadsIntoAStringHoldExactlyTheFilesBytes) {
  ScratchFolder folder;
  const std::string bytes = PatternBytes(static_cast<size_t>(3 * Window + 12345));
  folder.Write("b.bin", bytes);
  IO::File file(folder.WPath("b.bin"), false, true);
  const size_t n = bytes.size();
  // Reads below, at and above the cached size, each into a string that held
  // more before: nothing of the old content stays.
  const std::pair<size_t, size_t> reads[] = {{7, 10}, {Window - 5, 65536}, {3, 65537}, {1, n - 1}, {0, n}};
  for (const auto& r : reads) {
    std::string out(n + 100, 'Z');
    file.GetChars(static_cast<int64_t>(r.first), r.second, out);
    EXPECT_EQ(out.size(), r.second) << r.first;
    EXPECT_TRUE(out == bytes.substr(r.first, r.second)) << r.first << " " << r.second;
  }
  // The file shrinks behind the reader's back: the read fails after the
  // string was sized for the whole read, its head holding what the file gave.
  ASSERT_EQ(truncate(folder.Path("b.bin").c_str(), static_cast<off_t>(Window + 10)), 0);
  std::string out(10, 'Z');
  EXPECT_FALSE(CodeOf([&] { file.GetChars(0, n, out); }).empty());
  EXPECT_EQ(out.size(), n);
  EXPECT_TRUE(out.compare(0, static_cast<size_t>(Window + 10), bytes, 0, static_cast<size_t>(Window + 10)) == 0);
  // A wild count is refused before anything is allocated for it.
  EXPECT_EQ(CodeOf([&] { file.GetChars(0, std::numeric_limits<size_t>::max() / 2, out); }), Code(ERR_WRONG_PARAM));
}

// Single bytes come from the cached window, bulk reads straight from the file:
// bytes changed on disk by someone else show in a bulk read at once, and in
// single-byte reads only once their window is read again.
TEST(FileStreamTest, BulkReadsGoPastTheCache) {
  ScratchFolder folder;
  const std::string bytes = PatternBytes(static_cast<size_t>(2 * Window + 50));
  folder.Write("p.bin", bytes);
  IO::File file(folder.WPath("p.bin"), false, true);
  EXPECT_EQ(file.GetChar(100), bytes[100]); // caches the first window
  {
    IO::File other(folder.WPath("p.bin"), false, false);
    other.PutChars(100, std::string("NEW"));
    other.Flush();
  }
  std::string out;
  file.GetChars(100, 3, out);
  EXPECT_EQ(out, "NEW");
  char buffer[3];
  file.GetChars(100, 3, buffer);
  EXPECT_EQ(std::string(buffer, 3), "NEW");
  EXPECT_EQ(file.GetChar(101), bytes[101]); // still the window read before
  EXPECT_EQ(file.GetChar(Window + 1), bytes[static_cast<size_t>(Window + 1)]); // the next window
  EXPECT_EQ(file.GetChar(101), 'E');                                           // the first one read anew
  EXPECT_EQ(CodeOf([&] { file.GetChars(0, 0, buffer); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { file.GetChars(0, 1, static_cast<char*>(nullptr)); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { file.GetChars(2 * Window, 51, buffer); }), Code(ERR_WRONG_PARAM));
}

// A file cut short by someone else: a single-byte read of a byte that is no
// longer there fails instead of answering a byte the cache never received
// (here the byte of the window read before), and the next read tries again.
TEST(FileStreamTest, ASingleByteGoneFromTheFileIsAnErrorNotAnUnreadByte) {
  ScratchFolder folder;
  const std::string bytes = PatternBytes(static_cast<size_t>(3 * Window));
  folder.Write("s.bin", bytes);
  IO::File file(folder.WPath("s.bin"), false, true);
  EXPECT_EQ(file.GetChar(100), bytes[100]);
  ASSERT_EQ(truncate(folder.Path("s.bin").c_str(), static_cast<off_t>(2 * Window + 10)), 0);
  EXPECT_EQ(CodeOf([&] { file.GetChar(2 * Window + 100); }), "STD::5:EIO");
  EXPECT_EQ(file.GetChar(2 * Window + 5), bytes[static_cast<size_t>(2 * Window + 5)]);
  EXPECT_EQ(CodeOf([&] { file.GetChar(2 * Window + 100); }), "STD::5:EIO");
  IoTestSupport::EnsureLibraryTempFolder();
  IO::TempFile temp(L"swp", L"cos");
  temp.PutChars(0, bytes);
  temp.Flush();
  EXPECT_EQ(temp.GetChar(100), bytes[100]);
  const std::wstring wpath = temp.GetPath();
  ASSERT_EQ(truncate(std::string(wpath.begin(), wpath.end()).c_str(), static_cast<off_t>(2 * Window + 10)), 0);
  EXPECT_EQ(CodeOf([&] { temp.GetChar(2 * Window + 100); }), Code(ERR_FILE_IO));
  EXPECT_EQ(temp.GetChar(2 * Window + 5), bytes[static_cast<size_t>(2 * Window + 5)]);
}

TEST(FileStreamTest, ReadsSeeBytesJustWrittenWhetherCachedOrNot) {
  ScratchFolder folder;
  const std::string bytes = PatternBytes(static_cast<size_t>(Window + 100));
  folder.Write("c.bin", bytes);
  IO::File file(folder.WPath("c.bin"), false, false);
  EXPECT_EQ(file.GetChar(5), bytes[5]); // fills the first window
  file.PutChar(5, 'X');
  EXPECT_EQ(file.GetChar(5), 'X');
  file.PutChars(3, std::string("YYY"));
  EXPECT_EQ(file.GetChar(4), 'Y');
  EXPECT_EQ(file.GetChar(5), 'Y');
  // A bulk write that starts exactly at the end of the cached window.
  EXPECT_EQ(file.GetChar(Window + 10), bytes[static_cast<size_t>(Window + 10)]);
  file.PutChars(Window + 100, std::string("tail"));
  EXPECT_EQ(file.GetChar(Window + 102), 'i');
  // One that straddles the seam while the second window is cached.
  file.PutChars(Window - 2, std::string("SEAM"));
  EXPECT_EQ(file.GetChar(Window + 1), 'M');
  EXPECT_EQ(file.GetChar(Window - 2), 'S');
  std::string out;
  file.GetChars(Window - 2, 4, out);
  EXPECT_EQ(out, "SEAM");
}

TEST(FileStreamTest, ResizeFillsGrowthAndCutsTheCache) {
  ScratchFolder folder;
  folder.Write("r.bin", "abcdef");
  IO::File file(folder.WPath("r.bin"), false, false);
  EXPECT_EQ(file.GetChar(5), 'f'); // cached
  EXPECT_TRUE(file.Resize(9, 32));
  EXPECT_EQ(file.GetSize(), 9);
  std::string out;
  file.GetChars(5, 4, out);
  EXPECT_EQ(out, "f   ");
  EXPECT_FALSE(file.Resize(9, 'x'));
  EXPECT_TRUE(file.Resize(2, 0));
  EXPECT_EQ(CodeOf([&] { file.GetChar(2); }), Code(ERR_WRONG_PARAM));
  file.PutChar(40, 'q'); // far past the new end: the old bytes must not come back
  for (int64_t i = 2; i < 40; ++i)
    ASSERT_EQ(file.GetChar(i), '\0') << i;
  EXPECT_EQ(CodeOf([&] { file.Resize(-1, 0); }), Code(ERR_WRONG_PARAM));
  // A growth across a cache window, every new byte the fill.
  EXPECT_TRUE(file.Resize(41 + Window, 'F'));
  EXPECT_EQ(file.GetChar(41), 'F');
  EXPECT_EQ(file.GetChar(40 + Window), 'F');
  EXPECT_EQ(file.GetChar(40), 'q');
  file.Close();
  EXPECT_EQ(static_cast<int64_t>(ScratchFolder::Read(folder.Path("r.bin")).size()), 41 + Window);
}

TEST(FileStreamTest, OffsetsBeyondFourGigabytesWork) {
  ScratchFolder folder;
  IO::File file(folder.WPath("big.bin"), true, false);
  const int64_t far = (int64_t(5) << 30) + 7; // sparse: no disk space is used for the hole
  file.PutChar(far, 'B');
  EXPECT_EQ(file.GetSize(), far + 1);
  EXPECT_EQ(file.GetChar(far), 'B');
  EXPECT_EQ(file.GetChar(far - 1), '\0');
  EXPECT_EQ(file.FindString("B", far - 10, -1, IO::InputStream::Forward), far);
  EXPECT_TRUE(file.Resize(10, 0));
  EXPECT_EQ(CodeOf([&] { file.PutChar(std::numeric_limits<int64_t>::max(), 'x'); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { file.PutChars(std::numeric_limits<int64_t>::max() - 1, "xy", 2); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(file.GetSize(), 10);
}

TEST(FileStreamTest, FailedWritesAreRaisedNotReportedAsDone) {
  // /dev/full accepts the open and fails every write with ENOSPC.
  if (access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  const std::string full = "STD::28:ENOSPC";
  {
    IO::File file(L"/dev/full", false, false);
    const std::string big(1 << 20, 'x'); // more than stdio buffers
    EXPECT_EQ(CodeOf([&] { file.PutChars(0, big); }), full);
    EXPECT_EQ(file.GetSize(), 0); // the size follows only complete writes
  }
  {
    IO::File file(L"/dev/full", false, false);
    file.PutChars(0, "abc", 3); // may sit in the stdio buffer for now
    EXPECT_EQ(CodeOf([&] { file.Flush(); }), full);
  }
  {
    IO::File file(L"/dev/full", false, false);
    file.PutChars(0, "abc", 3);
    EXPECT_EQ(CodeOf([&] { file.Close(); }), full);
  }
  {
    IO::File file(L"/dev/full", false, false);
    EXPECT_NE(CodeOf([&] { file.Resize(10, 'x'); }), ""); // a device cannot be truncated
    EXPECT_EQ(file.GetSize(), 0);
  }
}

TEST(FileStreamTest, AClosedFileRefusesEverything) {
  ScratchFolder folder;
  folder.Write("x.bin", "abc");
  IO::File file(folder.WPath("x.bin"), false, false);
  file.Close();
  file.Close(); // a second close is harmless
  EXPECT_EQ(file.GetSize(), -1);
  const std::string notOpen = Code(ERR_FILE_NOT_OPEN);
  std::string out;
  EXPECT_EQ(CodeOf([&] { file.FindString("a", -1, -1, IO::InputStream::Forward); }), notOpen);
  EXPECT_EQ(CodeOf([&] { file.GetChar(0); }), notOpen);
  EXPECT_EQ(CodeOf([&] { file.GetChars(0, 1, out); }), notOpen);
  EXPECT_EQ(CodeOf([&] { file.PutChar(0, 'x'); }), notOpen);
  EXPECT_EQ(CodeOf([&] { file.Resize(0, 0); }), notOpen);
  EXPECT_EQ(CodeOf([&] { file.Flush(); }), notOpen);
}

TEST(FileStreamTest, TempFilesArePrivateAndGoneWithTheStream) {
  IoTestSupport::EnsureLibraryTempFolder();
  std::string path;
  {
    IO::TempFile temp(L"swp", L"cos");
    const std::wstring wpath = temp.GetPath();
    path.assign(wpath.begin(), wpath.end());
    const std::wstring dir = GetTempDirPath();
    EXPECT_EQ(wpath.compare(0, dir.size(), dir), 0) << "outside the library's temporary folder";
    struct stat info;
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)); // a file of its own, not a link
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(temp.GetSize(), 0);
    EXPECT_FALSE(temp.IsReadOnly());
    temp.PutChars(0, std::string("decrypted"));
    temp.PutChars(0, nullptr, 0); // nothing to write: accepted before any other test
    EXPECT_EQ(temp.FindString("crypt", -1, -1, IO::InputStream::Forward), 2);
    EXPECT_TRUE(temp.Resize(3, 0));
    temp.Flush();
    EXPECT_EQ(ScratchFolder::Read(path), "dec");
    IO::TempFile second(L"swp", L"cos");
    EXPECT_NE(second.GetPath(), temp.GetPath());
  }
  EXPECT_NE(access(path.c_str(), F_OK), 0) << "the temporary file outlived its stream";
}

} // namespace FileStreamTestNs
} // namespace MUZ
} // namespace Brevanteclor
