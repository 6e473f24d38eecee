// Tables over the lossless filters: every encoder undone by its decoder for
// inputs of every awkward shape, the predictors checked against rows predicted
// here by the PNG and TIFF rules at every sample width, and a Flate bomb of
// ten gigabytes of zeros that must end in an error quickly and within the
// buffer's cap.
#include "pdf/cos/Object.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/cos/filter/RunLength.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <sys/resource.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FilterTableTestDetail {

using COS::Object;
using COS::ObjectPtr;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;

typedef DocumentTestSupport::LibraryTest FilterTables;

std::string RandomData(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out)
    c = static_cast<char>(random() & 0xFF);
  return out;
}

// Runs of random lengths (1 to 300) of random bytes: long runs, short runs and
// literal stretches mixed.
std::string Runs(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out;
  while (out.size() < size) {
    const size_t length = std::min<size_t>(size - out.size(), 1 + random() % 300);
    out.append(length, static_cast<char>(random() & 0xFF));
  }
  return out;
}

ObjectPtr Parms(int64_t predictor, int64_t colors, int64_t bits, int64_t columns) {
  auto parms = std::make_shared<Object>();
  parms->MakeDictionary();
  parms->dictionary.Set("Predictor", std::make_shared<Object>(predictor));
  parms->dictionary.Set("Colors", std::make_shared<Object>(colors));
  parms->dictionary.Set("BitsPerComponent", std::make_shared<Object>(bits));
  parms->dictionary.Set("Columns", std::make_shared<Object>(columns));
  return parms;
}

int PaethOf(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc)
    return a;
  return pb <= pc ? b : c;
}

// PNG rows: each row gets a tag (type, or cycling through 0-4 when type is
// -1) and its bytes minus the prediction from the raw rows.
std::string PngPredict(const std::string& raw, size_t rowBytes, size_t pixelBytes, int type) {
  std::string out;
  const size_t rows = raw.size() / rowBytes;
  for (size_t r = 0; r < rows; ++r) {
    const int tag = type >= 0 ? type : static_cast<int>(r % 5);
    out.push_back(static_cast<char>(tag));
    for (size_t i = 0; i < rowBytes; ++i) {
      auto at = [&](size_t row, size_t col) { return static_cast<int>(static_cast<uint8_t>(raw[row * rowBytes + col])); };
      const int x = at(r, i);
      const int a = i >= pixelBytes ? at(r, i - pixelBytes) : 0;
      const int b = r > 0 ? at(r - 1, i) : 0;
      const int c = r > 0 && i >= pixelBytes ? at(r - 1, i - pixelBytes) : 0;
      int prediction = 0;
      switch (tag) {
      case 1: prediction = a; break;
      case 2: prediction = b; break;
      case 3: prediction = (a + b) / 2; break;
      case 4: prediction = PaethOf(a, b, c); break;
      default: break;
      }
      out.push_back(static_cast<char>((x - prediction) & 0xFF));
    }
  }
  return out;
}

unsigned Sample(const std::string& row, size_t i, int bits) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(row.data());
  if (bits == 16)
    return (unsigned(bytes[2 * i]) << 8) | bytes[2 * i + 1];
  const size_t bit = i * bits;
  return (bytes[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

void PutSample(std::string& row, size_t i, int bits, unsigned value) {
  if (bits == 16) {
    row[2 * i] = static_cast<char>(value >> 8);
    row[2 * i + 1] = static_cast<char>(value);
    return;
  }
  const size_t bit = i * bits;
  const int shift = static_cast<int>(8 - bits - bit % 8);
  const unsigned mask = ((1u << bits) - 1) << shift;
  uint8_t byte = static_cast<uint8_t>(row[bit / 8]);
  row[bit / 8] = static_cast<char>((byte & ~mask) | ((value << shift) & mask));
}

// TIFF predictor 2: each sample minus the same component of the pixel before,
// at the sample's own width; padding bits stay.
std::string TiffPredict(const std::string& raw, size_t rowBytes, int colors, int bits, size_t columns) {
  std::string out = raw;
  const unsigned mask = bits == 16 ? 0xFFFFu : (1u << bits) - 1;
  for (size_t r = 0; r < raw.size() / rowBytes; ++r) {
    const std::string in = raw.substr(r * rowBytes, rowBytes);
    std::string row = in;
    for (size_t i = colors; i < columns * colors; ++i)
      PutSample(row, i, bits, (Sample(in, i, bits) - Sample(in, i - colors, bits)) & mask);
    out.replace(r * rowBytes, rowBytes, row);
  }
  return out;
}

// Builds a zlib stream of `units` MiB of zeros without compressing them all:
// one MiB is deflated after a full flush (so it refers to nothing before it
// and ends on a byte boundary) and that piece is repeated; a final empty block
// and the Adler-32 of the whole length end the stream.
std::string ZeroBomb(size_t units) {
  const std::string zeros(size_t(1) << 20, '\0');
  z_stream zs = z_stream();
  EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
  auto run = [&](int flush) {
    std::string out;
    char buffer[1 << 16];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(zeros.size());
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, flush);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0 || zs.avail_in > 0);
    return out;
  };
  const std::string head = run(Z_FULL_FLUSH); // zlib header and the first MiB
  const std::string unit = run(Z_FULL_FLUSH); // a MiB from a reset state
  deflateEnd(&zs);
  std::string out;
  out.reserve(head.size() + unit.size() * units + 6);
  out += head;
  for (size_t i = 1; i < units; ++i)
    out += unit;
  out += std::string("\x03\x00", 2); // final fixed-Huffman block holding only its end code
  const uint64_t length = uint64_t(units) << 20;
  const uint32_t adler = static_cast<uint32_t>(((length % 65521) << 16) | 1); // Adler-32 of zeros
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>(adler >> shift));
  return out;
}

long MaxResidentKiB() {
  rusage usage = rusage();
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// ---- round trips ----

TEST_F(FilterTables, EveryLosslessEncoderIsUndoneByItsDecoder) {
  struct Coder {
    const char* name;
    std::function<void(std::string&)> encode, decode;
  };
  const Coder coders[] = {
      {"Flate", Filter::FlateEncode, Filter::FlateDecode},
      {"ASCIIHex", Filter::ASCIIHexEncode, Filter::ASCIIHexDecode},
      {"ASCII85", Filter::ASCII85Encode, Filter::ASCII85Decode},
      {"RunLength", Filter::RunLengthEncode, Filter::RunLengthDecode},
      {"LZW", Filter::LZWEncode, [](std::string& d) { Filter::LZWDecode(d, nullptr, nullptr); }},
  };
  struct Input {
    const char* name;
    std::string bytes;
  };
  const Input inputs[] = {
      {"empty", ""},
      {"one byte", "\x7f"},
      {"one zero byte", std::string(1, '\0')},
      {"four zeros", std::string(4, '\0')},
      {"long run of one byte", std::string(100000, 'A')},
      {"long run of zeros", std::string(70001, '\0')},
      {"runs of every length", Runs(200000, 1)},
      {"random", RandomData(65537, 2)},
      {"2 MiB random", RandomData(size_t(2) << 20, 3)},
      {"2 MiB of runs", Runs(size_t(2) << 20, 4)},
  };
  for (const Coder& coder : coders) {
    for (const Input& input : inputs) {
      // The LZW coder refuses empty data (tested with the other empty cases).
      if (input.bytes.empty() && std::string(coder.name) == "LZW")
        continue;
      std::string data = input.bytes;
      const std::string code = CodeOf([&] {
        coder.encode(data);
        coder.decode(data);
      });
      EXPECT_EQ(code, "") << coder.name << ", " << input.name;
      EXPECT_TRUE(data == input.bytes) << coder.name << ", " << input.name << ": " << data.size() << " bytes back of "
                                       << input.bytes.size();
    }
  }
}

// ---- predictors ----

TEST_F(FilterTables, PredictorsAreUndoneAtEveryWidth) {
  const int widths[] = {1, 2, 4, 8, 16};
  const int colorCounts[] = {1, 3};
  const size_t columnCounts[] = {1, 7, 33};
  const size_t rows = 6;
  unsigned seed = 10;
  for (int bits : widths) {
    for (int colors : colorCounts) {
      for (size_t columns : columnCounts) {
        const size_t rowBytes = (columns * colors * bits + 7) / 8;
        const size_t pixelBytes = std::max<size_t>(1, (colors * bits + 7) / 8);
        // Padding bits are part of the raw rows too; every decoder must keep them.
        const std::string raw = RandomData(rowBytes * rows, ++seed);
        const std::string where = "bits " + std::to_string(bits) + ", colors " + std::to_string(colors) +
                                  ", columns " + std::to_string(columns);

        std::string tiff = TiffPredict(raw, rowBytes, colors, bits, columns);
        Filter::PredictorDecode(tiff, Parms(2, colors, bits, columns), nullptr);
        EXPECT_TRUE(tiff == raw) << "TIFF 2, " << where;

        // 10 to 14 name one type for all rows (the tags decide); 15 takes
        // each row's own tag, here all five in turn.
        for (int predictor = 10; predictor <= 15; ++predictor) {
          const int type = predictor == 15 ? -1 : predictor - 10;
          std::string png = PngPredict(raw, rowBytes, pixelBytes, type);
          Filter::PredictorDecode(png, Parms(predictor, colors, bits, columns), nullptr);
          EXPECT_TRUE(png == raw) << "PNG " << predictor << ", " << where;
        }
      }
    }
  }
}

TEST_F(FilterTables, PredictorGeometryIsCheckedIn64Bits) {
  struct Case {
    const char* name;
    int64_t predictor, colors, bits, columns;
    std::string code;
  };
  const std::string corrupted = "MUZ::ERR_PDF_STREAM_CORRUPTED";
  const Case cases[] = {
      {"Columns 0", 12, 1, 8, 0, corrupted},
      {"Columns -1, TIFF", 2, 1, 8, -1, corrupted},
      {"BitsPerComponent 12", 2, 1, 12, 4, corrupted},
      // Rows wider than 32 bits can count: the data is simply one short row.
      {"huge rows, PNG", 12, 256, 16, 0x7FFFFFFF, ""},
      {"huge rows, TIFF", 2, 256, 16, 0x7FFFFFFF, ""},
  };
  for (const Case& c : cases) {
    std::string data = std::string(1, '\x02') + "abcdef";
    const std::string before = data;
    EXPECT_EQ(CodeOf([&] { Filter::PredictorDecode(data, Parms(c.predictor, c.colors, c.bits, c.columns), nullptr); }),
              c.code)
        << c.name;
    if (!c.code.empty()) {
      EXPECT_EQ(data, before) << c.name;
    }
  }
}

// ---- a decompression bomb ----

TEST_F(FilterTables, TenGigabyteFlateBombEndsInAnErrorQuicklyWithinTheCap) {
  const std::string small = ZeroBomb(4);
  std::string check = small;
  Filter::FlateDecode(check); // the fixture is a sound zlib stream
  ASSERT_EQ(check, std::string(size_t(4) << 20, '\0'));

  const std::string bomb = ZeroBomb(10240); // 10 GiB of zeros
  EXPECT_LT(bomb.size(), size_t(16) << 20);
  const size_t cap = size_t(64) << 20;
  const size_t oldLimit = COS::GetBufferLimit();
  COS::SetBufferLimit(cap);
  const long residentBefore = MaxResidentKiB();
  std::string data = bomb;
  const std::string code = CodeOf([&] { Filter::FlateDecode(data); });
  COS::SetBufferLimit(oldLimit);
  EXPECT_EQ(code, "MUZ::ERR_NOT_ENOUGH_RESOURCES");
  EXPECT_TRUE(data == bomb); // the encoded bytes stay
  // The scratch buffer may have been larger already; it grows at most to the cap.
  // AddressSanitizer keeps freed memory in quarantine, so resident size says
  // nothing about the cap there. The peak counts pages as the allocator and
  // the kernel hand them out, which moves from run to run (one run on a busy
  // machine peaked 114 MiB above the start), so it is held to twice the cap:
  // a decoder without the cap would reach the bomb's 10 GiB.
#if defined(__SANITIZE_ADDRESS__)
  (void)residentBefore;
#else
  EXPECT_LT(MaxResidentKiB() - residentBefore, long((2 * cap + (size_t(32) << 20)) >> 10));
#endif
}

} // namespace FilterTableTestDetail
} // namespace MUZ
} // namespace Brevanteclor
