// The stream filters that opening a file needs: Flate, ASCIIHex, ASCII85,
// RunLength, LZW and the predictors. Byte-exact cases from the formats, round
// trips, the caps on decoded size, and LZW checked both ways against libtiff's
// own LZW codec (a peer implementation of the same code stream).
#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/cos/filter/RunLength.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <tiffio.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FilterTestDetail {

using COS::Object;
using COS::ObjectPtr;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;

typedef DocumentTestSupport::LibraryTest FilterTest;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values)
    out.push_back(static_cast<char>(v));
  return out;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[4];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

// Data with long repeats and some noise, as real page content has.
std::string Sample(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out;
  const std::string words[] = {"BT /F1 12 Tf ", "72 712 Td ", "(Hello) Tj ", "ET\n", "q 1 0 0 1 0 0 cm "};
  while (out.size() < size) {
    if (random() % 5 == 0)
      out.push_back(static_cast<char>(random() & 0xFF));
    else
      out += words[random() % 5];
  }
  out.resize(size);
  return out;
}

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out)
    c = static_cast<char>(random() & 0xFF);
  return out;
}

std::string ZlibCompress(const std::string& data, int level = Z_DEFAULT_COMPRESSION) {
  uLongf length = compressBound(data.size());
  std::string out(length, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(data.data()),
                      data.size(), level),
            Z_OK);
  out.resize(length);
  return out;
}

// The zlib stream of chunk repeated times over, made without holding the
// whole uncompressed data.
std::string DeflateRepeated(const std::string& chunk, size_t times) {
  z_stream zs = z_stream();
  EXPECT_EQ(deflateInit(&zs, 1), Z_OK);
  std::string out;
  char buffer[1 << 16];
  for (size_t i = 0; i <= times; ++i) {
    const bool last = i == times;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    zs.avail_in = last ? 0 : static_cast<uInt>(chunk.size());
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
  }
  deflateEnd(&zs);
  return out;
}

// Codes written most significant bit first at the given widths.
std::string Codes(const std::vector<std::pair<int, int>>& list) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const auto& c : list) {
    bits = (bits << c.second) | static_cast<uint32_t>(c.first);
    count += c.second;
    while (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>(bits >> count));
    }
    bits &= (1u << count) - 1;
  }
  if (count > 0)
    out.push_back(static_cast<char>(bits << (8 - count)));
  return out;
}

// LZW codes that grow a run of zeros by one byte per code until the table is
// full, then repeat the longest run (3,839 bytes per 12-bit code): at least
// size bytes of zeros from a few ten thousand bytes.
std::string LZWZeroBomb(size_t size) {
  // Each table: a zero byte, then every code as the one being defined, so
  // that each adds one zero to the last; a clear code starts the next table.
  auto widthBefore = [](int code) { return code + 1 >= 2048 ? 12 : code + 1 >= 1024 ? 11 : code + 1 >= 512 ? 10 : 9; };
  std::vector<std::pair<int, int>> codes;
  size_t produced = 0;
  int width = 9;
  while (produced <= size) {
    codes.emplace_back(256, width);
    codes.emplace_back(0, 9);
    produced += 1;
    for (int code = 258; code < 4096; ++code) {
      codes.emplace_back(code, widthBefore(code));
      produced += static_cast<size_t>(code - 256);
    }
    width = 12;
  }
  return Codes(codes);
}

// The scratch buffer grows and never shrinks; tests that must go past it
// stay cheap only while it is of a moderate size.
const size_t kModerateBuffer = size_t(160) << 20;

// Decode parameters from a compact table: {"Predictor", 12}, ...
ObjectPtr Parms(const std::vector<std::pair<std::string, int64_t>>& entries) {
  auto parms = std::make_shared<Object>();
  parms->MakeDictionary();
  for (const auto& e : entries)
    parms->dictionary.Set(e.first, std::make_shared<Object>(e.second));
  return parms;
}

// Sets the scratch buffer's growth limit for a test and puts it back.
class BufferLimit {
public:
  explicit BufferLimit(size_t limit) : m_old(COS::GetBufferLimit()) { COS::SetBufferLimit(limit); }
  ~BufferLimit() { COS::SetBufferLimit(m_old); }

private:
  size_t m_old;
};

size_t CurrentBufferSize() {
  uint8_t* buffer = COS::GetBuffer(0);
  const size_t size = COS::GetBufferSize(buffer);
  COS::ReleaseBuffer(buffer);
  return size;
}

const std::string kCorrupted = "MUZ::ERR_PDF_STREAM_CORRUPTED";

// ---- empty data and the simple filters' exact bytes ----

TEST_F(FilterTest, EmptyDataStaysEmptyExceptWhereAnEndMarkerIsWritten) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> filter;
    std::string expected;
  };
  const Case cases[] = {
      {"FlateEncode", Filter::FlateEncode, Bytes({0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01})},
      {"ASCIIHexEncode", Filter::ASCIIHexEncode, ""},
      {"ASCIIHexDecode", Filter::ASCIIHexDecode, ""},
      {"ASCII85Encode", Filter::ASCII85Encode, ""},
      {"ASCII85Decode", Filter::ASCII85Decode, ""},
      {"RunLengthEncode", Filter::RunLengthEncode, Bytes({0x80})},
      {"RunLengthDecode", Filter::RunLengthDecode, ""},
      {"LZWDecode", [](std::string& d) { Filter::LZWDecode(d, nullptr, nullptr); }, ""},
  };
  for (const Case& c : cases) {
    std::string data;
    c.filter(data);
    EXPECT_EQ(Hex(data), Hex(c.expected)) << c.name;
  }
  // The LZW coder has nothing to code for no data.
  std::string none;
  EXPECT_EQ(CodeOf([&] { Filter::LZWEncode(none); }), "MUZ::ERR_NOT_ENOUGH_MEMORY");
  EXPECT_TRUE(none.empty());
}

struct ByteCase {
  std::string input;
  std::string expected; // the output, or the error code when error is set
  bool error;
  std::string datum; // first datum of the error, when checked
};

void RunByteCases(const char* name, void (*filter)(std::string&), const std::vector<ByteCase>& cases) {
  for (const ByteCase& c : cases) {
    std::string data = c.input;
    try {
      filter(data);
      EXPECT_FALSE(c.error) << name << " of " << Hex(c.input) << " gave " << Hex(data);
      if (!c.error) {
        EXPECT_EQ(Hex(data), Hex(c.expected)) << name << " of " << Hex(c.input);
      }
    } catch (const KOB::Errors& errors) {
      EXPECT_TRUE(c.error) << name << " of " << Hex(c.input) << " raised " << errors.ToString(true);
      if (c.error) {
        EXPECT_EQ(errors.back().GetCode(), c.expected) << name << " of " << Hex(c.input);
        // The filter raises the error itself, with no data but the one named.
        EXPECT_EQ(errors.size(), 1u) << name << " of " << Hex(c.input);
        const std::string function = errors.back().GetFunction();
        EXPECT_NE(function.find(std::string("MUZ::COS::Filter::") + name + "("), std::string::npos)
            << name << " of " << Hex(c.input) << " raised in " << function;
        for (int i = c.datum.empty() ? 0 : 1; i < 4; ++i)
          EXPECT_TRUE(errors.back().GetData(i).empty()) << name << " of " << Hex(c.input) << ", datum " << i + 1;
        if (!c.datum.empty()) {
          const std::wstring datum = errors.back().GetData1();
          EXPECT_EQ(std::string(datum.begin(), datum.end()), c.datum) << name << " of " << Hex(c.input);
        }
      }
      // A failing filter leaves its input.
      EXPECT_EQ(Hex(data), Hex(c.input)) << name;
    }
  }
}

TEST_F(FilterTest, ASCIIHexCases) {
  RunByteCases("ASCIIHexEncode", Filter::ASCIIHexEncode, {{Bytes({0x00, 0xAB}), "00ab", false, ""}});
  RunByteCases("ASCIIHexDecode", Filter::ASCIIHexDecode,
               {
                   {"4865\n6C6C6F>", "Hello", false, ""},
                   {"7>", Bytes({0x70}), false, ""},
                   {"7", "", false, ""},                // a lone digit without the marker is dropped
                   {"41>garbage", "A", false, ""},      // nothing after the marker is read
                   {"4 1\t6\r\n2\f>", "Ab", false, ""}, // white space anywhere, also inside a pair
                   {"4G>", kCorrupted, true, "71"},     // the byte as signed decimal
                   {"4\xE9>", kCorrupted, true, "-23"}, // bytes above 127 come out negative
               });
}

TEST_F(FilterTest, ASCII85Cases) {
  RunByteCases("ASCII85Encode", Filter::ASCII85Encode,
               {
                   {Bytes({0, 0, 0, 0}), "z~>", false, ""},
                   {Bytes({0xFF}), "rr~>", false, ""},
                   {"Man ", "9jqo^~>", false, ""},
                   {Bytes({0, 0, 0, 0, 0}), "z!!~>", false, ""}, // a short last group never becomes "z"
               });
  RunByteCases("ASCII85Decode", Filter::ASCII85Decode,
               {
                   {"9jqo^~>", "Man ", false, ""},
                   {"z~>", Bytes({0, 0, 0, 0}), false, ""},
                   {"rr", Bytes({0xFF}), false, ""},
                   {"9jq\to^~>", "Man ", false, ""}, // every PDF white-space byte is skipped
                   {"9j\fqo^\r\n ~>", "Man ", false, ""},
                   {"~>", "", false, ""}, // the encoding of nothing
                   {"z", Bytes({0, 0, 0, 0}), false, ""},
                   {"9z", kCorrupted, true, ""},
                   {"r~>", kCorrupted, true, ""},   // a last group of one digit
                   {"uuuuu", kCorrupted, true, ""}, // above 32 bits
                   {"s8~>", kCorrupted, true, ""},  // s8uuu is above 32 bits
                   {"9jq{o^~>", kCorrupted, true, ""},
               });
}

TEST_F(FilterTest, ASCII85DecodeSkipsNulInsideData) {
  std::string data("9j\0qo^~>", 8);
  Filter::ASCII85Decode(data);
  EXPECT_EQ(data, "Man ");
}

TEST_F(FilterTest, RunLengthCases) {
  RunByteCases("RunLengthEncode", Filter::RunLengthEncode,
               {
                   {"AAAB", Bytes({0xFE, 'A', 0x00, 'B', 0x80}), false, ""},
                   {"ABBB", Bytes({0x01, 'A', 'B', 0xFF, 'B', 0x80}), false, ""},
                   {"A", Bytes({0x00, 'A', 0x80}), false, ""},
               });
  RunByteCases("RunLengthDecode", Filter::RunLengthDecode,
               {
                   {Bytes({0x80}), "", false, ""},
                   {Bytes({0x02, 'a', 'b'}), kCorrupted, true, ""},
                   {Bytes({0xFF}), kCorrupted, true, ""},
                   {Bytes({0x00, 'x', 0x80, 'y'}), "x", false, ""},
                   {Bytes({0x01, 'x', 'y', 0xFE, 'z'}), "xyzzz", false, ""}, // no end byte: no error
               });

  // Long runs and long literals split at 128 bytes.
  std::string run(200, 'Q');
  Filter::RunLengthEncode(run);
  EXPECT_EQ(Hex(run), Hex(Bytes({0x81, 'Q', 0xB9, 'Q', 0x80})));
  std::string literal;
  for (int i = 0; i < 130; ++i)
    literal.push_back(static_cast<char>(i));
  std::string encoded = literal;
  Filter::RunLengthEncode(encoded);
  ASSERT_EQ(encoded.size(), 1 + 128 + 1 + 2 + 1u);
  EXPECT_EQ(static_cast<unsigned char>(encoded[0]), 127);
  EXPECT_EQ(static_cast<unsigned char>(encoded[129]), 1);
}

// ---- round trips ----

TEST_F(FilterTest, EveryEncoderIsUndoneByItsDecoder) {
  struct Pair {
    const char* name;
    void (*encode)(std::string&);
    std::function<void(std::string&)> decode;
  };
  const Pair pairs[] = {
      {"Flate", Filter::FlateEncode, Filter::FlateDecode},
      {"ASCIIHex", Filter::ASCIIHexEncode, Filter::ASCIIHexDecode},
      {"ASCII85", Filter::ASCII85Encode, Filter::ASCII85Decode},
      {"RunLength", Filter::RunLengthEncode, Filter::RunLengthDecode},
      {"LZW", Filter::LZWEncode, [](std::string& d) { Filter::LZWDecode(d, nullptr, nullptr); }},
  };
  const std::vector<std::string> inputs = {
      "x",
      "ab",
      "abc",
      "abcd",
      "abcde",
      std::string(7, '\0'),
      std::string(1000, 'a'),
      Sample(100000, 1),
      RandomBytes(5000, 2),
      // Long enough for LZW to fill its table many times over.
      Sample(3000000, 3) + RandomBytes(200000, 4),
  };
  for (const Pair& pair : pairs) {
    for (const std::string& input : inputs) {
      std::string data = input;
      pair.encode(data);
      pair.decode(data);
      EXPECT_TRUE(data == input) << pair.name << " round trip of " << input.size() << " bytes";
    }
  }
  // The compressing coders do compress page content.
  for (void (*encode)(std::string&) : {Filter::FlateEncode, Filter::LZWEncode}) {
    std::string data = inputs[7];
    encode(data);
    EXPECT_LT(data.size(), inputs[7].size() / 2);
  }
}

// ---- Flate ----

TEST_F(FilterTest, FlateDecodeOfACutStreamGivesWhatCameAndCorruptionFails) {
  const std::string text = Sample(20000, 5);
  const std::string zipped = ZlibCompress(text);

  std::string cut = zipped.substr(0, zipped.size() / 2);
  Filter::FlateDecode(cut);
  EXPECT_GT(cut.size(), 0u);
  EXPECT_LT(cut.size(), text.size());
  EXPECT_EQ(cut, text.substr(0, cut.size()));

  std::string trailing = zipped + "garbage after the end";
  Filter::FlateDecode(trailing);
  EXPECT_EQ(trailing, text);

  // A wrong Adler-32 fails the stream as a whole, leaving the encoded bytes;
  // the checked form gives the data and tells of the check value.
  std::string badCheck = zipped;
  badCheck[badCheck.size() - 1] ^= 0x55;
  const std::string badCheckInput = badCheck;
  EXPECT_EQ(CodeOf([&] { Filter::FlateDecode(badCheck); }), kCorrupted);
  EXPECT_EQ(badCheck, badCheckInput);
  std::string checked = zipped;
  checked[checked.size() - 1] ^= 0x55;
  bool wrongCheck = false;
  Filter::FlateDecodeChecked(checked, wrongCheck);
  EXPECT_EQ(checked, text);
  EXPECT_TRUE(wrongCheck);
  std::string good = zipped;
  Filter::FlateDecodeChecked(good, wrongCheck);
  EXPECT_FALSE(wrongCheck);

  // A damaged block still fails, leaving the encoded bytes.
  std::string badBlock = zipped;
  for (size_t i = 2; i < 40 && i < badBlock.size(); ++i)
    badBlock[i] = static_cast<char>(0xFF);
  EXPECT_EQ(CodeOf([&] { Filter::FlateDecode(badBlock); }), kCorrupted);
  EXPECT_EQ(badBlock.size(), zipped.size());

  std::string badHeader = "not a zlib stream at all";
  EXPECT_EQ(CodeOf([&] { Filter::FlateDecode(badHeader); }), kCorrupted);
  EXPECT_EQ(badHeader, "not a zlib stream at all");

  // Each of these failures is raised by FlateDecode itself, with no data.
  for (const std::string& input : {badCheckInput, std::string(badBlock), badHeader}) {
    std::string data = input;
    try {
      Filter::FlateDecode(data);
      ADD_FAILURE() << "no error for " << Hex(input.substr(0, 8));
    } catch (const KOB::Errors& errors) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(std::string(errors.back().GetFunction()), "void Brevanteclor::MUZ::COS::Filter::FlateDecode(std::string&)");
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(errors.back().GetData(i).empty()) << "datum " << i + 1;
    }
  }
}

// Every kind of block a writer makes decodes to its data, whichever way
// the stream is taken in; a second stream after the first's end is no
// part of the data, and an empty one is empty.
TEST_F(FilterTest, FlateDecodeOfEveryBlockKind) {
  const auto zip = [](const std::string& data, int level, int strategy) {
    z_stream zs = z_stream();
    EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    std::string out(deflateBound(&zs, data.size()) + 16, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
  };
  const std::string text = Sample(70000, 9);
  struct Case {
    const char* name;
    std::string data;
    int level;
    int strategy;
  };
  const std::vector<Case> cases = {
      {"stored", text, 0, Z_DEFAULT_STRATEGY},
      {"fixed codes", text, 6, Z_FIXED},
      {"codes only", text, 6, Z_HUFFMAN_ONLY},
      {"runs", std::string(300000, 'a') + text, 6, Z_RLE},
      {"dynamic codes", text, 9, Z_DEFAULT_STRATEGY},
      {"empty", "", 6, Z_DEFAULT_STRATEGY},
  };
  for (const Case& c : cases) {
    const std::string zipped = zip(c.data, c.level, c.strategy);
    std::string decoded = zipped;
    bool wrongCheck = true;
    Filter::FlateDecodeChecked(decoded, wrongCheck);
    EXPECT_TRUE(decoded == c.data) << c.name;
    EXPECT_FALSE(wrongCheck) << c.name;
    std::string twice = zipped + ZlibCompress("a second stream");
    Filter::FlateDecode(twice);
    EXPECT_TRUE(twice == c.data) << c.name << ", then a second stream";
  }
}

// LZW output beyond the block starts the decoding again in a doubled one and
// comes out whole.
TEST_F(FilterTest, LZWDecodeGrowsTheBufferForLargeOutput) {
  if (CurrentBufferSize() > (size_t(64) << 20)) {
    GTEST_SKIP() << "the scratch buffer is already large";
  }
  const size_t wanted = CurrentBufferSize() + (size_t(1) << 20);
  std::string data = LZWZeroBomb(wanted);
  Filter::LZWDecode(data, nullptr, nullptr);
  ASSERT_GT(data.size(), wanted);
  EXPECT_EQ(data.find_first_not_of('\0'), std::string::npos);
}

TEST_F(FilterTest, FlateDecodeGrowsTheBufferForLargeOutput) {
  // More than the buffer holds now: it is doubled as often as needed.
  if (CurrentBufferSize() > kModerateBuffer) {
    GTEST_SKIP() << "the scratch buffer is already large";
  }
  std::string chunk(1 << 20, '\0');
  for (size_t i = 0; i < chunk.size(); i += 4096)
    chunk[i] = static_cast<char>(i >> 12);
  const size_t times = CurrentBufferSize() / chunk.size() + 3;
  std::string data = DeflateRepeated(chunk, times);
  Filter::FlateDecode(data);
  ASSERT_EQ(data.size(), chunk.size() * times);
  for (size_t i = 0; i < times; ++i) {
    ASSERT_TRUE(data.compare(i * chunk.size(), chunk.size(), chunk) == 0) << "chunk " << i;
  }
}

// Output that would pass the buffer's limit is an error, not an allocation.
TEST_F(FilterTest, DecompressionBombsEndInAnErrorAtTheBufferLimit) {
  if (CurrentBufferSize() > kModerateBuffer) {
    GTEST_SKIP() << "the scratch buffer is already large";
  }
  const size_t limit = CurrentBufferSize(); // the buffer may not grow at all
  BufferLimit capped(limit);
  const size_t bombSize = limit + (size_t(1) << 20);
  const std::string resources = "MUZ::ERR_NOT_ENOUGH_RESOURCES";

  std::string flate = DeflateRepeated(std::string(1 << 20, '\0'), bombSize >> 20);
  const std::string flateInput = flate;
  EXPECT_EQ(CodeOf([&] { Filter::FlateDecode(flate); }), resources);
  EXPECT_TRUE(flate == flateInput);

  std::string lzw = LZWZeroBomb(bombSize);
  const std::string lzwInput = lzw;
  EXPECT_LT(lzw.size(), bombSize / 1000);
  EXPECT_EQ(CodeOf([&] { Filter::LZWDecode(lzw, nullptr, nullptr); }), resources);
  EXPECT_TRUE(lzw == lzwInput);

  // Runs of 128 bytes from 2 input bytes each.
  std::string runs;
  for (size_t n = 0; n < bombSize / 128 + 1; ++n)
    runs += Bytes({0x81, 0});
  EXPECT_EQ(CodeOf([&] { Filter::RunLengthDecode(runs); }), resources);

  std::string zs((bombSize / 4 + 1), 'z');
  EXPECT_EQ(CodeOf([&] { Filter::ASCII85Decode(zs); }), resources);
}

// A stream cut short whose last bytes zlib has already taken in when the
// block fills still holds output (a run of repeated bytes is a few bits of
// input): the block grows and the rest comes out, not only the block's
// worth. The stream is made of a head that ends a few bytes before the
// block's end and, after a full flush (so its bytes do not depend on the
// head), a tail of zeros whose last match crosses the block's end; it is cut
// before its last byte (the end-of-block code) and its check value, and what
// is left still holds every byte of the data. It comes after the other tests
// that grow the block, which it doubles.
TEST_F(FilterTest, FlateDecodeOfACutStreamGoesOnWhenTheBlockFillsWithAllInputTaken) {
  if (CurrentBufferSize() > 2 * kModerateBuffer) {
    GTEST_SKIP() << "the scratch buffer is already large";
  }
  const size_t tail = 6000, beyond = 10;
  const size_t headSize = CurrentBufferSize() - (tail - beyond);
  const std::string chunk = Sample(1 << 20, 3);
  z_stream zs = z_stream();
  ASSERT_EQ(deflateInit(&zs, 1), Z_OK);
  std::string zipped(deflateBound(&zs, headSize + tail) + 64, '\0');
  zs.next_out = reinterpret_cast<Bytef*>(&zipped[0]);
  zs.avail_out = static_cast<uInt>(zipped.size());
  for (size_t fed = 0; fed < headSize; fed += chunk.size()) {
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    zs.avail_in = static_cast<uInt>(std::min(chunk.size(), headSize - fed));
    ASSERT_EQ(deflate(&zs, fed + chunk.size() >= headSize ? Z_FULL_FLUSH : Z_NO_FLUSH), Z_OK);
    ASSERT_EQ(zs.avail_in, 0u);
  }
  const std::string zeros(tail, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  zs.avail_in = static_cast<uInt>(zeros.size());
  ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  zipped.resize(zs.total_out - 5);
  deflateEnd(&zs);

  Filter::FlateDecode(zipped);
  ASSERT_EQ(zipped.size(), headSize + tail);
  for (size_t at = 0; at < headSize; at += chunk.size()) {
    const size_t n = std::min(chunk.size(), headSize - at);
    ASSERT_TRUE(zipped.compare(at, n, chunk, 0, n) == 0) << "at " << at;
  }
  EXPECT_EQ(zipped.find_first_not_of('\0', headSize), std::string::npos);
}

// A bomb below the limit is just large data: the same LZW codes decode.
TEST_F(FilterTest, LZWZeroRunsDecodeTableAfterTable) {
  std::string data = LZWZeroBomb(1 << 20);
  Filter::LZWDecode(data, nullptr, nullptr);
  EXPECT_GE(data.size(), size_t(1) << 20);
  EXPECT_EQ(data.find_first_not_of('\0'), std::string::npos);
}

// ---- LZW ----

TEST_F(FilterTest, LZWDecodeCases) {
  auto codes = Codes;
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"clear A B end", codes({{256, 9}, {65, 9}, {66, 9}, {257, 9}}), "AB"},
      {"no end code", codes({{256, 9}, {65, 9}, {66, 9}}), "AB"},
      {"no clear code first", codes({{65, 9}, {66, 9}, {257, 9}}), "AB"},
      {"code of an entry", codes({{65, 9}, {66, 9}, {258, 9}, {257, 9}}), "ABAB"},
      {"code being defined (KwKwK)", codes({{65, 9}, {258, 9}, {257, 9}}), "AAA"},
      {"code above the next one ends the data", codes({{65, 9}, {66, 9}, {300, 9}, {67, 9}}), "AB"},
      {"first code after a clear above 255", codes({{256, 9}, {258, 9}, {65, 9}}), ""},
      // Taking 258 after a clear as the code being defined from the code
      // before the clear would make entry 258 its own prefix: the walk of its
      // sequence would never reach a byte. The data ends at it instead.
      {"code being defined right after a clear", codes({{65, 9}, {256, 9}, {258, 9}, {258, 9}, {258, 9}}), "A"},
      {"data after the end code", codes({{65, 9}, {257, 9}, {66, 9}}), "A"},
  };
  for (const Case& c : cases) {
    std::string data = c.input;
    Filter::LZWDecode(data, nullptr, nullptr);
    EXPECT_EQ(data, c.expected) << c.name;
  }
}

// A coder of our own making that widens its codes at a chosen point, with an
// independent table (a map of strings) and no clear code when it is full.
std::string ReferenceLZW(const std::string& input, int earlyChange, bool clearWhenFull) {
  std::map<std::string, int> table;
  auto reset = [&] {
    table.clear();
    for (int i = 0; i < 256; ++i)
      table[std::string(1, static_cast<char>(i))] = i;
  };
  reset();
  int next = 258;
  std::string out;
  uint64_t bits = 0;
  int count = 0;
  auto put = [&](int code, int width) {
    bits = (bits << width) | static_cast<uint64_t>(code);
    count += width;
    while (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>(bits >> count));
    }
    bits &= (uint64_t(1) << count) - 1;
  };
  // The reader's table is one entry behind this one.
  auto width = [&](int entries) {
    const int n = entries - 1 + earlyChange;
    return n >= 2048 ? 12 : n >= 1024 ? 11 : n >= 512 ? 10 : 9;
  };
  put(256, 9);
  std::string w;
  for (char c : input) {
    std::string wc = w + c;
    if (table.count(wc)) {
      w = wc;
      continue;
    }
    put(table[w], width(next));
    if (next < 4096) {
      table[wc] = next++;
    }
    if (clearWhenFull && next >= 4094) {
      put(256, width(next));
      reset();
      next = 258;
    }
    w = std::string(1, c);
  }
  if (!w.empty())
    put(table[w], width(next));
  put(257, width(std::min(next + 1, 4096)));
  if (count > 0)
    put(0, 8 - count);
  return out;
}

TEST_F(FilterTest, LZWDecodeHonoursEarlyChangeAndAFullTableWithoutClear) {
  const std::string input = Sample(200000, 7);
  // Any integer is an early change: 2 widens the codes two entries early.
  for (int early : {0, 1, 2}) {
    std::string data = ReferenceLZW(input, early, true);
    Filter::LZWDecode(data, early == 1 ? nullptr : Parms({{"EarlyChange", early}}), nullptr);
    EXPECT_TRUE(data == input) << "EarlyChange " << early;
  }
  // A table that runs full without a clear code starts afresh: a coder that
  // goes on with its full table is read right up to that point only.
  std::string frozen = ReferenceLZW(input, 1, false);
  Filter::LZWDecode(frozen, nullptr, nullptr);
  EXPECT_FALSE(frozen == input);
  ASSERT_GT(frozen.size(), 4000u);
  EXPECT_EQ(frozen.substr(0, 4000), input.substr(0, 4000));
}

TEST_F(FilterTest, LZWEarlyChangeIsReadThroughTheDocumentWhenIndirect) {
  const std::string input = Sample(5000, 8);
  auto parms = std::make_shared<Object>();
  parms->MakeDictionary();
  parms->dictionary.Set("EarlyChange", std::make_shared<Object>(COS::ObjID(9, 0)));
  const DocumentTestSupport::Opened document = DocumentTestSupport::OpenWithObjects({{9, "0"}});
  std::string data = ReferenceLZW(input, 0, true);
  Filter::LZWDecode(data, parms, document.doc.get());
  EXPECT_TRUE(data == input);
  std::string orphan = ReferenceLZW(input, 0, true);
  EXPECT_EQ(CodeOf([&] { Filter::LZWDecode(orphan, parms, nullptr); }), "MUZ::ERR_PDF_SYNTAX");
}

// libtiff writes one strip of LZW data into a TIFF file; the raw strip is
// what the PDF LZW filter holds.
class TiffStrip {
public:
  TiffStrip() {
    char pattern[] = "/tmp/tovi-lzw-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0)
      close(fd);
    m_path = pattern;
  }
  ~TiffStrip() { unlink(m_path.c_str()); }

  // One row of width bytes as an 8-bit image: data compressed by libtiff, or
  // data that is the compressed strip already (raw).
  bool Write(const std::string& data, bool raw, size_t width) {
    TIFF* tiff = TIFFOpen(m_path.c_str(), "w");
    if (!tiff)
      return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    const tmsize_t written =
        raw ? TIFFWriteRawStrip(tiff, 0, const_cast<char*>(data.data()), static_cast<tmsize_t>(data.size()))
            : TIFFWriteEncodedStrip(tiff, 0, const_cast<char*>(data.data()), static_cast<tmsize_t>(data.size()));
    TIFFClose(tiff);
    return written > 0;
  }
  std::string Read(bool raw, size_t decodedSize) {
    TIFF* tiff = TIFFOpen(m_path.c_str(), "r");
    if (!tiff)
      return "<no file>";
    std::string out;
    if (raw) {
      out.resize(static_cast<size_t>(TIFFRawStripSize(tiff, 0)));
      out.resize(static_cast<size_t>(std::max<tmsize_t>(0, TIFFReadRawStrip(tiff, 0, &out[0], out.size()))));
    } else {
      out.resize(decodedSize);
      out.resize(static_cast<size_t>(std::max<tmsize_t>(0, TIFFReadEncodedStrip(tiff, 0, &out[0], out.size()))));
    }
    TIFFClose(tiff);
    return out;
  }

private:
  std::string m_path;
};

TEST_F(FilterTest, LZWMatchesLibtiffBothWays) {
  for (const std::string& input : {Sample(300000, 9), RandomBytes(70000, 10), std::string(1, 'x')}) {
    TiffStrip strip;
    ASSERT_TRUE(strip.Write(input, false, input.size()));
    std::string theirs = strip.Read(true, 0);
    Filter::LZWDecode(theirs, nullptr, nullptr);
    EXPECT_TRUE(theirs == input) << "libtiff's coding of " << input.size() << " bytes";

    std::string ours = input;
    Filter::LZWEncode(ours);
    TiffStrip back;
    ASSERT_TRUE(back.Write(ours, true, input.size()));
    EXPECT_TRUE(back.Read(false, input.size()) == input) << "our coding of " << input.size() << " bytes";
  }
}

// ---- predictors ----

struct PredictorCase {
  const char* name;
  std::vector<std::pair<std::string, int64_t>> parms;
  std::string input;
  std::string expected; // output, or the error code when error is set
  bool error;
};

TEST_F(FilterTest, PredictorCases) {
  const std::string corrupted = kCorrupted;
  const PredictorCase cases[] = {
      {"no Predictor key", {{"Columns", 3}}, Bytes({1, 2, 3}), Bytes({1, 2, 3}), false},
      {"Predictor 1", {{"Predictor", 1}}, Bytes({1, 2, 3}), Bytes({1, 2, 3}), false},
      {"Predictor 3", {{"Predictor", 3}}, Bytes({1}), corrupted, true},
      {"Colors 0", {{"Predictor", 12}, {"Colors", 0}}, Bytes({1}), corrupted, true},
      {"BitsPerComponent 3", {{"Predictor", 12}, {"BitsPerComponent", 3}}, Bytes({1}), corrupted, true},
      {"Columns 0", {{"Predictor", 12}, {"Columns", 0}}, Bytes({1}), corrupted, true},
      {"Columns negative", {{"Predictor", 2}, {"Columns", -4}}, Bytes({1}), corrupted, true},
      {"TIFF, 3 colours",
       {{"Predictor", 2}, {"Colors", 3}, {"Columns", 2}},
       Bytes({1, 2, 3, 1, 1, 1, 9}),
       Bytes({1, 2, 3, 2, 3, 4, 9}),
       false},
      {"TIFF, 16 bits",
       {{"Predictor", 2}, {"BitsPerComponent", 16}, {"Columns", 3}},
       Bytes({0x01, 0xFF, 0x00, 0x02, 0xFF, 0xFF}),
       Bytes({0x01, 0xFF, 0x02, 0x01, 0x02, 0x00}),
       false},
      {"TIFF, 4 bits", // samples 1 2 | 3 15 | ... each adds the one before (mod 16)
       {{"Predictor", 2}, {"BitsPerComponent", 4}, {"Columns", 4}},
       Bytes({0x12, 0x3F}),
       Bytes({0x13, 0x65}),
       false},
      {"TIFF, 1 bit with padding",
       {{"Predictor", 2}, {"BitsPerComponent", 1}, {"Columns", 3}},
       Bytes({0xB5}), // 101 then 10101 padding: 1,0+1,1+1 -> 1 1 0, padding kept
       Bytes({0xD5}),
       false},
      {"PNG Up",
       {{"Predictor", 12}, {"Columns", 3}},
       Bytes({2, 1, 2, 3, 2, 1, 1, 1}),
       Bytes({1, 2, 3, 2, 3, 4}),
       false},
      {"PNG Sub, 16-bit pixels",
       {{"Predictor", 11}, {"BitsPerComponent", 16}, {"Columns", 2}},
       Bytes({1, 1, 2, 3, 4}),
       Bytes({1, 2, 4, 6}),
       false},
      {"PNG Average",
       {{"Predictor", 13}, {"Columns", 3}},
       Bytes({0, 10, 20, 30, 3, 1, 1, 1}),
       Bytes({10, 20, 30, 6, 14, 23}),
       false},
      {"PNG Paeth: equal distances go left, then up",
       {{"Predictor", 14}, {"Columns", 2}},
       Bytes({0, 0, 10, 4, 10, 0, 0, 10, 30, 4, 246, 0}),
       Bytes({0, 10, 10, 10, 10, 30, 0, 30}),
       false},
      {"PNG tag above 4 under Predictor 15", {{"Predictor", 15}, {"Columns", 2}}, Bytes({5, 1, 1}), corrupted, true},
      {"PNG tag above 4 under Predictor 11 is Sub",
       {{"Predictor", 11}, {"Columns", 3}},
       Bytes({5, 1, 1, 1}),
       Bytes({1, 2, 3}),
       false},
      {"PNG tags in the rows win over Predictor",
       {{"Predictor", 10}, {"Columns", 2}},
       Bytes({1, 1, 1, 0, 5, 5}),
       Bytes({1, 2, 5, 5}),
       false},
      {"PNG short last row",
       {{"Predictor", 12}, {"Columns", 3}},
       Bytes({0, 1, 2, 3, 2, 1}),
       Bytes({1, 2, 3, 2}),
       false},
      {"PNG last row of a tag only", {{"Predictor", 12}, {"Columns", 2}}, Bytes({0, 1, 2, 2}), Bytes({1, 2}), false},
      {"PNG 1-bit rows of 10 columns",
       {{"Predictor", 12}, {"BitsPerComponent", 1}, {"Columns", 10}},
       Bytes({0, 0xF0, 0xC0, 2, 0x0F, 0x00}),
       Bytes({0xF0, 0xC0, 0xFF, 0xC0}),
       false},
      {"PNG row longer than the data",
       {{"Predictor", 12}, {"Columns", 1000000000}},
       Bytes({2, 7, 8}),
       Bytes({7, 8}),
       false},
  };
  for (const PredictorCase& c : cases) {
    std::string data = c.input;
    const std::string code = CodeOf([&] { Filter::PredictorDecode(data, Parms(c.parms), nullptr); });
    if (c.error) {
      EXPECT_EQ(code, c.expected) << c.name;
    } else {
      EXPECT_EQ(code, "") << c.name;
      EXPECT_EQ(Hex(data), Hex(c.expected)) << c.name;
    }
  }
  std::string data = Bytes({1, 2});
  Filter::PredictorDecode(data, nullptr, nullptr);
  EXPECT_EQ(data, Bytes({1, 2}));
}

TEST_F(FilterTest, PredictorParametersAreReadBeforeAnyChangeAndThroughTheDocument) {
  auto parms = std::make_shared<Object>();
  parms->MakeDictionary();
  parms->dictionary.Set("Predictor", std::make_shared<Object>(12));
  parms->dictionary.Set("Columns", std::make_shared<Object>(COS::ObjID(4, 0)));
  const DocumentTestSupport::Opened document = DocumentTestSupport::OpenWithObjects({{4, "3"}});
  std::string data = Bytes({2, 1, 2, 3, 2, 1, 1, 1});
  Filter::PredictorDecode(data, parms, document.doc.get());
  EXPECT_EQ(Hex(data), Hex(Bytes({1, 2, 3, 2, 3, 4})));

  std::string untouched = Bytes({2, 1, 2, 3});
  EXPECT_EQ(CodeOf([&] { Filter::PredictorDecode(untouched, parms, nullptr); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(untouched, Bytes({2, 1, 2, 3}));

  parms->dictionary.Set("Columns", std::make_shared<Object>("three", true));
  EXPECT_EQ(CodeOf([&] { Filter::PredictorDecode(untouched, parms, nullptr); }), "MUZ::ERR_WRONG_FORMAT");
  EXPECT_EQ(untouched, Bytes({2, 1, 2, 3}));

  // A null value is an absent entry (PDF's rule for dictionaries): the
  // default, not an error. Columns 1: rows of one byte after the tag.
  parms->dictionary.Set("Columns", std::make_shared<Object>(nullptr));
  std::string rows = Bytes({2, 5, 2, 3});
  Filter::PredictorDecode(rows, parms, nullptr);
  EXPECT_EQ(Hex(rows), Hex(Bytes({5, 8})));
  parms->dictionary.Set("Predictor", std::make_shared<Object>(nullptr));
  std::string plain = Bytes({2, 5, 2, 3});
  Filter::PredictorDecode(plain, parms, nullptr);
  EXPECT_EQ(Hex(plain), Hex(Bytes({2, 5, 2, 3})));
}

// PNG rows made by zlib's own user, libpng's filters, are checked in the
// decoding tests through real files; here the encode side: data is written
// without a predictor, so the encoder leaves data and parameters alone.
TEST_F(FilterTest, PredictorEncodeChangesNothing) {
  std::string data = "samples";
  ObjectPtr parms;
  Filter::PredictorEncode(data, parms, 7, 1, 8);
  EXPECT_EQ(data, "samples");
  EXPECT_FALSE(parms);
  ObjectPtr given = Parms({{"Columns", 7}});
  Filter::PredictorEncode(data, given, 7, 1, 8);
  EXPECT_EQ(given->dictionary.Size(), 1u);
}

} // namespace FilterTestDetail
} // namespace MUZ
} // namespace Brevanteclor
