// What sets the four memory streams apart: fixed buffers refuse to grow,
// string streams grow and zero-fill, and none of them copies its bytes.
#include "pdf/io/ConstMemBuffer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/MemBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace MemoryStreamTestNs {

using IoTestSupport::Code;
using IoTestSupport::CodeOf;

TEST(MemoryStreamTest, BufferStreamsRefuseNullOrEmptyBuffers) {
  char bytes[5] = {};
  const std::string wrong = Code(ERR_WRONG_PARAM);
  EXPECT_EQ(CodeOf([&] { IO::MemBuffer(bytes, 0); }), wrong);
  EXPECT_EQ(CodeOf([&] { IO::MemBuffer(nullptr, 5); }), wrong);
  EXPECT_EQ(CodeOf([&] { IO::ConstMemBuffer(bytes, 0); }), wrong);
  EXPECT_EQ(CodeOf([&] { IO::ConstMemBuffer(nullptr, 5); }), wrong);
}

TEST(MemoryStreamTest, EmptyStringStreamsHaveNoBytes) {
  const std::string empty;
  IO::ConstStringBuffer s(empty);
  EXPECT_EQ(s.GetSize(), 0);
  EXPECT_EQ(CodeOf([&] { s.GetChar(0); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(s.FindString("a", -1, -1, IO::InputStream::Forward), -1);
  EXPECT_EQ(s.FindString("a", -1, -1, IO::InputStream::Backward), -1);
  std::string out = "old";
  EXPECT_EQ(CodeOf([&] { s.GetChars(0, 1, out); }), Code(ERR_WRONG_PARAM));
  EXPECT_TRUE(out.empty()); // a refused read leaves the target empty
}

TEST(MemoryStreamTest, MemBufferWritesInPlaceAndNeverPastItsEnd) {
  char bytes[10];
  std::fill(bytes, bytes + 10, '.');
  IO::MemBuffer s(bytes, 10);
  s.PutChar(9, 'x');
  EXPECT_EQ(bytes[9], 'x'); // in the caller's buffer, not a copy
  const std::string small = Code(ERR_SMALL_BUFFER);
  EXPECT_EQ(CodeOf([&] { s.PutChar(10, 'y'); }), small);
  EXPECT_EQ(CodeOf([&] { s.PutChars(8, std::string("abc")); }), small);
  EXPECT_EQ(bytes[8], '.');
  EXPECT_EQ(bytes[9], 'x');
  EXPECT_EQ(CodeOf([&] { s.PutChars(11, "", 0); }), small); // even nothing, past the end
  EXPECT_EQ(CodeOf([&] { s.PutChars(2, nullptr, std::numeric_limits<size_t>::max()); }), small);
  EXPECT_EQ(CodeOf([&] { s.PutChars(std::numeric_limits<int64_t>::max(), "a", 1); }), small);
  EXPECT_EQ(CodeOf([&] { s.PutChars(-1, "a", 1); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { s.PutChars(0, nullptr, 1); }), Code(ERR_WRONG_PARAM));
  s.PutChars(10, "", 0); // nothing, at the end: accepted
  s.PutChars(0, std::string("ab\0d", 4));
  EXPECT_EQ(std::string(bytes, 10), std::string("ab\0d.....x", 10));
  EXPECT_EQ(s.GetSize(), 10);
  // The size is fixed: Resize is refused whatever its arguments.
  const std::string unsupported = Code(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  EXPECT_EQ(CodeOf([&] { s.Resize(10, 0); }), unsupported);
  EXPECT_EQ(CodeOf([&] { s.Resize(-1, 0); }), unsupported);
  EXPECT_EQ(CodeOf([&] { s.Resize(20, 0); }), unsupported);
}

struct GrowCase {
  std::string before;
  int64_t pos;
  std::string bytes;
  std::string after;
};

TEST(MemoryStreamTest, StringBufferGrowsAndZeroFillsGaps) {
  const GrowCase cases[] = {
      {"", 3, "x", std::string("\0\0\0x", 4)},
      {"abc", 2, "xy", "abxy"},                                    // partly inside, partly past the end
      {"abc", 5, "xy", std::string("abc\0\0xy", 7)},               // a gap
      {"abc", 3, "xy", "abcxy"},                                   // exactly at the end
      {"abcdef", 1, "xy", "axydef"},                               // inside
      {"", 0, std::string("a\0b\0", 4), std::string("a\0b\0", 4)}, // embedded zero bytes are kept
      {"abc", 9, "", "abc"},                                       // an empty write changes nothing
  };
  for (const GrowCase &c : cases) {
    std::string text = c.before;
    IO::StringBuffer s(text);
    s.PutChars(c.pos, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(text, c.after) << c.before << " @" << c.pos;
    EXPECT_EQ(s.GetSize(), static_cast<int64_t>(c.after.size()));
  }
  std::string text;
  IO::StringBuffer s(text);
  s.PutChar(3, 'x');
  EXPECT_EQ(text, std::string("\0\0\0x", 4));
}

TEST(MemoryStreamTest, StringBufferCopesWithBytesFromItsOwnString) {
  std::string text = "abcdef";
  IO::StringBuffer s(text);
  s.PutChars(4, text); // the source is the string that grows
  EXPECT_EQ(text, "abcdabcdef");
  s.PutChars(8, text.data(), 4); // a pointer into the string that may move
  EXPECT_EQ(text, "abcdabcdabcd");
  IO::ConstStringBuffer reader(text);
  reader.GetChars(2, 3, text); // reading a string into itself
  EXPECT_EQ(text, "cda");
}

TEST(MemoryStreamTest, StringBufferStopsAtItsCap) {
  std::string text = "abcdefgh";
  IO::StringBuffer s(text, 10);
  EXPECT_EQ(s.GetMaxSize(), 10);
  s.PutChars(8, "ij", 2);
  EXPECT_EQ(text, "abcdefghij");
  const std::string small = Code(ERR_SMALL_BUFFER);
  EXPECT_EQ(CodeOf([&] { s.PutChar(10, 'k'); }), small);
  EXPECT_EQ(CodeOf([&] { s.PutChars(9, "kl", 2); }), small);
  EXPECT_EQ(CodeOf([&] { s.Resize(11, ' '); }), small);
  EXPECT_EQ(text, "abcdefghij"); // a refused write changes nothing
  s.PutChars(0, "AB", 2);        // overwriting inside is still fine
  EXPECT_EQ(text, "ABcdefghij");
  // A wild offset on the default cap is refused, never allocated.
  std::string other;
  IO::StringBuffer wild(other);
  EXPECT_EQ(CodeOf([&] { wild.PutChar(std::numeric_limits<int64_t>::max(), 'x'); }), small);
  EXPECT_EQ(CodeOf([&] { wild.PutChar(int64_t(1) << 40, 'x'); }), small);
  EXPECT_EQ(CodeOf([&] { wild.PutChars(5, "x", std::numeric_limits<size_t>::max()); }), small);
  EXPECT_EQ(CodeOf([&] { wild.Resize(int64_t(1) << 40, 0); }), small);
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(CodeOf([&] { IO::StringBuffer(other, -1); }), Code(ERR_WRONG_PARAM));
}

TEST(MemoryStreamTest, StringBufferResizeFillsAndCuts) {
  std::string text = "abc";
  IO::StringBuffer s(text);
  EXPECT_TRUE(s.Resize(5, '#'));
  EXPECT_EQ(text, "abc##");
  EXPECT_FALSE(s.Resize(5, '#'));
  EXPECT_TRUE(s.Resize(1, '#'));
  EXPECT_EQ(text, "a");
  EXPECT_EQ(CodeOf([&] { s.Resize(-1, 0); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(text, "a");
}

TEST(MemoryStreamTest, StringStreamsSeeTheOwnersChanges) {
  std::string text = "ab";
  IO::ConstStringBuffer s(text);
  text += "cd";
  EXPECT_EQ(s.GetSize(), 4);
  EXPECT_EQ(s.GetChar(3), 'd');
  EXPECT_EQ(s.FindString("cd", -1, -1, IO::InputStream::Backward), 2);
}

TEST(MemoryStreamTest, ReadOnlyStreamsNeverChangeTheirBytes) {
  const char bytes[3] = {'a', 'b', 'c'};
  IO::ConstMemBuffer mem(bytes, 3);
  const std::string text = "abc";
  IO::ConstStringBuffer str(text);
  for (IO::Stream *s : {static_cast<IO::Stream *>(&mem), static_cast<IO::Stream *>(&str)}) {
    EXPECT_TRUE(s->IsReadOnly());
    EXPECT_EQ(CodeOf([&] { s->PutChar(0, 'x'); }), Code(ERR_OBJ_NOT_SUPPORTED_OPERATION));
    EXPECT_EQ(CodeOf([&] { s->PutChars(0, "xyz", 3); }), Code(ERR_OBJ_NOT_SUPPORTED_OPERATION));
  }
  EXPECT_EQ(std::string(bytes, 3), "abc");
  EXPECT_EQ(text, "abc");
}

} // namespace MemoryStreamTestNs
} // namespace MUZ
} // namespace Brevanteclor
