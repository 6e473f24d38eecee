// The contract every byte stream meets, run over all six kinds holding the
// same bytes: memory and file streams must answer reads and searches alike.
#include "pdf/io/ConstMemBuffer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/File.h"
#include "pdf/io/MemBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "pdf/io/TempFile.h"
#include "tests/pdf/cos/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace StreamContractTestNs {

using IoTestSupport::Code;
using IoTestSupport::CodeOf;

enum Kind { KindConstString, KindString, KindMem, KindConstMem, KindFile, KindTempFile };

const char *KindName(Kind kind) {
  switch (kind) {
  case KindConstString: return "ConstStringBuffer";
  case KindString: return "StringBuffer";
  case KindMem: return "MemBuffer";
  case KindConstMem: return "ConstMemBuffer";
  case KindFile: return "File";
  case KindTempFile: return "TempFile";
  }
  return "?";
}

// A stream of the given kind over bytes, with whatever must outlive it.
struct Made {
  std::string text;
  std::vector<char> buffer;
  IoTestSupport::ScratchFolder folder;
  IO::Stream::Ptr stream;
};

std::unique_ptr<Made> MakeStream(Kind kind, const std::string &bytes) {
  std::unique_ptr<Made> made(new Made);
  made->text = bytes;
  made->buffer.assign(bytes.begin(), bytes.end());
  switch (kind) {
  case KindConstString: made->stream = std::make_shared<IO::ConstStringBuffer>(made->text); break;
  case KindString: made->stream = std::make_shared<IO::StringBuffer>(made->text); break;
  case KindMem: made->stream = std::make_shared<IO::MemBuffer>(made->buffer.data(), made->buffer.size()); break;
  case KindConstMem:
    made->stream = std::make_shared<IO::ConstMemBuffer>(made->buffer.data(), made->buffer.size());
    break;
  case KindFile:
    made->folder.Write("data.bin", bytes);
    made->stream = std::make_shared<IO::File>(made->folder.WPath("data.bin"), false, false);
    break;
  case KindTempFile:
    IoTestSupport::EnsureLibraryTempFolder();
    made->stream = std::make_shared<IO::TempFile>(L"test", L"bin");
    made->stream->PutChars(0, bytes);
    break;
  }
  return made;
}

const std::string Content = "aaab startxref 12 aaab startxref 99 %%EOF"; // 41 bytes

class StreamContractTest : public ::testing::TestWithParam<Kind> {};

TEST_P(StreamContractTest, ReadsReturnExactlyTheBytesAsked) {
  auto made = MakeStream(GetParam(), Content);
  const IO::InputStream &s = *made->stream;
  ASSERT_EQ(s.GetSize(), 41);
  for (int64_t i = 0; i < 41; ++i)
    EXPECT_EQ(s.GetChar(i), Content[static_cast<size_t>(i)]) << i;
  std::string out;
  s.GetChars(0, 41, out);
  EXPECT_EQ(out, Content);
  s.GetChars(36, 5, out);
  EXPECT_EQ(out, "%%EOF");
  char buffer[4] = {0, 0, 0, 0};
  s.GetChars(5, 4, buffer);
  EXPECT_EQ(std::string(buffer, 4), "star");
}

TEST_P(StreamContractTest, ReadsOutsideTheStreamAreRefusedWhole) {
  auto made = MakeStream(GetParam(), Content);
  const IO::InputStream &s = *made->stream;
  const std::string wrong = Code(ERR_WRONG_PARAM);
  std::string out = "untouched";
  char buffer[8];
  const int64_t big = std::numeric_limits<int64_t>::max();
  const size_t huge = std::numeric_limits<size_t>::max();
  EXPECT_EQ(CodeOf([&] { s.GetChar(-1); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChar(41); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChar(big); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChars(40, 2, out); }), wrong); // no short reads
  EXPECT_EQ(CodeOf([&] { s.GetChars(0, 0, out); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChars(-1, 2, out); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChars(41, 1, out); }), wrong);
  // Counts that would overflow pos + count, or that no stream could satisfy,
  // are refused before anything is allocated.
  EXPECT_EQ(CodeOf([&] { s.GetChars(1, huge, out); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChars(big, 1, out); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChars(1, huge, buffer); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChars(0, 1, static_cast<char *>(nullptr)); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.GetChars(40, 2, buffer); }), wrong);
  // The stream is still usable afterwards.
  EXPECT_EQ(s.GetChar(40), 'F');
}

struct FindCase {
  std::string pattern;
  int64_t from;
  int64_t to;
  int direction;
  int64_t expected;
};

TEST_P(StreamContractTest, FindStringBoundsTheStartOfTheMatch) {
  auto made = MakeStream(GetParam(), Content);
  const IO::InputStream &s = *made->stream;
  const int F = IO::InputStream::Forward, B = IO::InputStream::Backward;
  const FindCase cases[] = {
      {"startxref", -1, -1, F, 5},    // first in the whole stream
      {"startxref", -1, -1, B, 23},   // last in the whole stream
      {"aab", -1, -1, F, 1},          // overlapping candidates: "aab" inside "aaab"
      {"aab", 2, -1, F, 19},          // from is inclusive and skips the first hit
      {"aab", -1, 18, B, 1},          // to bounds the start position
      {"aab", -1, 19, B, 19},         // to is inclusive
      {"startxref", 6, 22, F, -1},    // the match may not start past to
      {"startxref", 6, 23, F, 23},    // but may run past it
      {"%%EOF", 0, -1, F, 36},        // the last m bytes, n - m
      {"%%EOF", 36, 36, F, 36},       // from = to = n - m
      {"%%EOF", 37, -1, F, -1},       // from past n - m
      {"F", 40, -1, B, 40},           // a one-byte pattern at the very end
      {"x", 10, 5, F, 10},            // to below from: only from is tested
      {"s", 10, 5, F, -1},            // ... so an earlier hit is not found
      {"startxref", 0, 1000, B, 23},  // to past n - m does not limit
      {"startxref", -5, -7, F, 5},    // negative bounds mean the whole stream
      {"zzz", -1, -1, F, -1},         // no match
      {Content + "!", -1, -1, F, -1}, // longer than the stream, no error
      {Content, 0, -1, B, 0},         // the whole stream
      {std::string("a\0b", 3), -1, -1, F, -1},
  };
  for (const FindCase &c : cases) {
    EXPECT_EQ(s.FindString(c.pattern, c.from, c.to, static_cast<IO::InputStream::Direction>(c.direction)), c.expected)
        << c.pattern << " from " << c.from << " to " << c.to << " dir " << c.direction;
  }
}

TEST_P(StreamContractTest, FindStringRefusesEmptyPatternsAndUnknownDirections) {
  auto made = MakeStream(GetParam(), Content);
  const IO::InputStream &s = *made->stream;
  const std::string wrong = Code(ERR_WRONG_PARAM);
  EXPECT_EQ(CodeOf([&] { s.FindString("", -1, -1, IO::InputStream::Forward); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.FindString("a", -1, -1, static_cast<IO::InputStream::Direction>(2)); }), wrong);
  EXPECT_EQ(CodeOf([&] { s.FindString("a", -1, -1, static_cast<IO::InputStream::Direction>(-1)); }), wrong);
  // Refused even where no match could exist.
  EXPECT_EQ(CodeOf([&] { s.FindString(Content + Content, -1, -1, static_cast<IO::InputStream::Direction>(7)); }),
            wrong);
}

TEST_P(StreamContractTest, WritesOverwriteOrAreRefusedAsTheKindSays) {
  auto made = MakeStream(GetParam(), Content);
  IO::Stream &s = *made->stream;
  const bool readOnly = GetParam() == KindConstString || GetParam() == KindConstMem;
  EXPECT_EQ(s.IsReadOnly(), readOnly);
  if (readOnly) {
    const std::string refused = Code(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    // Refused before any argument is looked at.
    EXPECT_EQ(CodeOf([&] { s.PutChar(-1, 'x'); }), refused);
    EXPECT_EQ(CodeOf([&] { s.PutChars(0, std::string("xy")); }), refused);
    EXPECT_EQ(CodeOf([&] { s.PutChars(-3, nullptr, 0); }), refused);
    EXPECT_EQ(CodeOf([&] { s.Resize(-1, 0); }), refused);
    EXPECT_EQ(CodeOf([&] { s.Resize(41, 0); }), refused);
  } else {
    s.PutChar(0, 'A');
    s.PutChars(5, std::string("START"));
    s.PutChars(40, "!", 1);
    EXPECT_EQ(s.GetChar(0), 'A'); // read back through every path, cached or not
    std::string out;
    s.GetChars(0, 41, out);
    EXPECT_EQ(out, "Aaab STARTxref 12 aaab startxref 99 %%EO!");
    EXPECT_EQ(s.FindString("START", -1, -1, IO::InputStream::Forward), 5);
    EXPECT_EQ(CodeOf([&] { s.PutChar(-1, 'x'); }), Code(ERR_WRONG_PARAM));
    EXPECT_EQ(CodeOf([&] { s.PutChars(-1, std::string("x")); }), Code(ERR_WRONG_PARAM));
    EXPECT_EQ(s.GetSize(), 41);
    s.Flush();
  }
  EXPECT_EQ(s.GetSize(), 41);
}

TEST_P(StreamContractTest, ResizeToTheCurrentSizeChangesNothing) {
  auto made = MakeStream(GetParam(), Content);
  IO::Stream &s = *made->stream;
  if (s.IsReadOnly() || GetParam() == KindMem)
    GTEST_SKIP() << "fixed size";
  EXPECT_FALSE(s.Resize(41, 'z'));
  EXPECT_EQ(s.GetSize(), 41);
  EXPECT_TRUE(s.Resize(43, 'z'));
  EXPECT_FALSE(s.Resize(43, 'q'));
  std::string out;
  s.GetChars(39, 4, out);
  EXPECT_EQ(out, "OFzz");
  EXPECT_TRUE(s.Resize(4, 0));
  s.GetChars(0, 4, out);
  EXPECT_EQ(out, "aaab");
  EXPECT_EQ(CodeOf([&] { s.GetChar(4); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(s.FindString("startxref", -1, -1, IO::InputStream::Backward), -1);
  EXPECT_EQ(CodeOf([&] { s.Resize(-1, 0); }), Code(ERR_WRONG_PARAM));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, StreamContractTest,
                         ::testing::Values(KindConstString, KindString, KindMem, KindConstMem, KindFile, KindTempFile),
                         [](const ::testing::TestParamInfo<Kind> &info) { return std::string(KindName(info.param)); });

} // namespace StreamContractTestNs
} // namespace MUZ
} // namespace Brevanteclor
