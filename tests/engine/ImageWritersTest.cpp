// The PNG, TIFF and GIF writers and the colour quantiser: argument checks,
// the bytes each format starts with, what libtiff reads back, and that no
// failure or abandoned handle costs an earlier file or leaves a stray one.
#include "engine/File.h"
#include "engine/writers/image/GIF.h"
#include "engine/writers/image/PNG.h"
#include "engine/writers/image/QuantizeColors.h"
#include "engine/writers/image/TIFF.h"
#include "tests/engine/EngineTestSupport.h"

#include "pdf/cos/filter/TiffLibrary.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <csignal>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <thread>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::CodeOf;
using EngineTest::Exists;
using EngineTest::MakeScratchDir;
using EngineTest::ReadBytes;
using EngineTest::ThrownCode;
using EngineTest::WidePath;

void ImgWriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Every entry of a folder: a writer must leave nothing but its target.
std::set<std::string> ImgEntries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

std::vector<uint8_t> ImgNoise(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(n);
  for (auto& b : bytes)
    b = static_cast<uint8_t>(random());
  return bytes;
}

// The value of a PNG chunk, "" when absent.
// The memory entries hand over a new[] buffer the caller owns.
std::vector<uint8_t> PNGOf(bool rgb, const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width,
                           uint32_t stride) {
  uint8_t* raw = nullptr;
  size_t size = 0;
  (rgb ? ToPNGRGB : ToPNGGray)(pixels, alpha, height, width, stride, &raw, size);
  const std::unique_ptr<uint8_t[]> owned(raw);
  return std::vector<uint8_t>(raw, raw + size);
}

std::string PNGChunk(const std::vector<uint8_t>& png, const std::string& type) {
  size_t at = 8;
  while (at + 12 <= png.size()) {
    const uint32_t length =
        (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) == type)
      return std::string(png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  return std::string();
}

TEST(ImageWriters, PNGArgumentsAreCheckedBeforeLibpng) {
  const uint8_t pixels[12] = {};
  uint8_t* out = nullptr;
  size_t size = 5;
  const std::string dir = MakeScratchDir("png_args");
  const auto file = std::make_shared<File>(WidePath(dir + "/x"), true, false, true, true);
  struct Case {
    const char* name;
    uint8_t type;
    const uint8_t* pixels;
    uint32_t height, width, stride;
    bool memory, stream;
  } cases[] = {
      {"null pixels", 0, nullptr, 1, 1, 1, true, false},
      {"no height", 0, pixels, 0, 1, 1, true, false},
      {"no width", 0, pixels, 1, 0, 1, true, false},
      {"stride below the grey row", 0, pixels, 1, 4, 3, true, false},
      {"stride below the RGB row", 2, pixels, 1, 2, 5, true, false},
      {"both targets", 0, pixels, 1, 1, 1, true, true},
      {"no target", 0, pixels, 1, 1, 1, false, false},
      {"grey with alpha", 4, pixels, 1, 1, 1, true, false},
      {"RGB with alpha", 6, pixels, 1, 1, 1, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThrownCode([&] {
                ToPNG(c.type, c.pixels, nullptr, c.height, c.width, c.stride, c.memory ? &out : nullptr, size,
                      c.stream ? file : std::shared_ptr<File>());
              }),
              "WRT::wrongParam")
        << c.name;
  }
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(size, 0u);
  // A palette image without a palette, or a type PNG does not know, is
  // refused by libpng itself.
  for (uint8_t type : {uint8_t(3), uint8_t(5)})
    EXPECT_EQ(ThrownCode([&] { ToPNG(type, pixels, nullptr, 1, 1, 1, &out, size, nullptr); }), "WRT::unknown")
        << int(type);
  EXPECT_EQ(out, nullptr);
  // Sides whose interleaved copy the engine will not allocate: its size is
  // said, before libpng is touched.
  try {
    ToPNG(2, pixels, pixels, 100000, 100000, 300000, &out, size, nullptr);
    ADD_FAILURE() << "no error for 100,000-pixel sides";
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::notEnoughMemory");
    EXPECT_EQ(e.back().GetData(0), L"100000");
    EXPECT_EQ(e.back().GetData(2), L"300000");
  }
  // Past libpng's row limit: its message, before any size cap and before a
  // row is read.
  try {
    ToPNG(0, pixels, nullptr, 536870912u, 1, 1, &out, size, nullptr);
    ADD_FAILURE() << "no error for 2^29 rows";
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::unknown");
    EXPECT_EQ(e.back().GetData(0), L"PNG - Too big image");
  }
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(size, 0u);
}

TEST(ImageWriters, PNGHeaderAndSignificantBits) {
  const uint8_t grey = 77;
  std::vector<uint8_t> png = PNGOf(false, &grey, nullptr, 1, 1, 1);
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const std::string header = PNGChunk(png, "IHDR");
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(header[8], 8);  // bit depth
  EXPECT_EQ(header[9], 0);  // grey
  EXPECT_EQ(header[12], 0); // not interlaced
  EXPECT_EQ(PNGChunk(png, "sBIT"), std::string(1, '\x08'));
  EXPECT_EQ(PNGChunk(png, "gAMA"), "");
  EXPECT_EQ(PNGChunk(png, "pHYs"), "");

  const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6}, alpha[2] = {9, 10};
  png = PNGOf(true, rgb, alpha, 1, 2, 6);
  EXPECT_EQ(PNGChunk(png, "IHDR")[9], 6);
  EXPECT_EQ(PNGChunk(png, "sBIT"), std::string("\x08\x08\x08\x08", 4));
  png = PNGOf(false, rgb, alpha, 1, 2, 2);
  EXPECT_EQ(PNGChunk(png, "IHDR")[9], 4);
}

TEST(ImageWriters, PNGStrideSkipsTheRowTailAndMemoryGrows) {
  const uint32_t width = 5, height = 4;
  std::vector<uint8_t> packed = ImgNoise(3 * width * height, 1), padded(height * 20, 0xEE);
  for (uint32_t y = 0; y < height; ++y)
    std::copy(packed.begin() + 3 * width * y, packed.begin() + 3 * width * (y + 1), padded.begin() + 20 * y);
  EXPECT_EQ(PNGOf(true, packed.data(), nullptr, height, width, 3 * width),
            PNGOf(true, padded.data(), nullptr, height, width, 20));
  // Noise does not compress: the encoding is larger than the pixels, and the
  // memory target still takes all of it.
  const std::vector<uint8_t> noise = ImgNoise(64 * 64, 2);
  EXPECT_GT(PNGOf(false, noise.data(), nullptr, 64, 64, 64).size(), noise.size());
}

TEST(ImageWriters, PNGFileNeverReplacesNorLeavesStrays) {
  const std::string dir = MakeScratchDir("png_file");
  const std::string target = dir + "/page.png";
  ImgWriteText(target, "the user's file");
  const uint8_t grey[4] = {1, 2, 3, 4};
  try {
    ToPNGFileGray(grey, nullptr, 2, 2, 2, WidePath(target));
    ADD_FAILURE() << "an existing file replaced";
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::fileCreate");
    EXPECT_EQ(e.back().GetData(0), L"") << "no data";
  }
  EXPECT_EQ(ReadBytes(target), "the user's file");
  EXPECT_EQ(ImgEntries(dir), std::set<std::string>{"page.png"});

  const std::string fresh = dir + "/new.png";
  EXPECT_EQ(ThrownCode([&] { ToPNGFileGray(grey, nullptr, 2, 2, 1, WidePath(fresh)); }), "WRT::wrongParam");
  EXPECT_FALSE(Exists(fresh));
  ToPNGFileGray(grey, nullptr, 2, 2, 2, WidePath(fresh));
  const std::vector<uint8_t> memory = PNGOf(false, grey, nullptr, 2, 2, 2);
  EXPECT_EQ(ReadBytes(fresh), std::string(memory.begin(), memory.end()));
  EXPECT_EQ(ImgEntries(dir), (std::set<std::string>{"page.png", "new.png"}));
}

struct ImgTIFFPage {
  uint32_t width = 0, height = 0, rowsPerStrip = 0, strips = 0;
  uint16_t bits = 0, samples = 0, photometric = 0, compression = 0, extra = 0;
  std::vector<uint16_t> red, green, blue;
};

std::vector<ImgTIFFPage> ImgReadTIFF(const std::string& path) {
  std::vector<ImgTIFFPage> pages;
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  if (!tiff)
    return pages;
  do {
    ImgTIFFPage p;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &p.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &p.height);
    TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &p.rowsPerStrip);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &p.bits);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &p.samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &p.photometric);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &p.compression);
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count == 1)
      p.extra = kinds[0];
    p.strips = TIFFNumberOfStrips(tiff);
    uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (p.photometric == PHOTOMETRIC_PALETTE && TIFFGetField(tiff, TIFFTAG_COLORMAP, &r, &g, &b)) {
      const size_t n = size_t(1) << p.bits;
      p.red.assign(r, r + n);
      p.green.assign(g, g + n);
      p.blue.assign(b, b + n);
    }
    pages.push_back(p);
  } while (TIFFReadDirectory(tiff));
  TIFFClose(tiff);
  return pages;
}

TEST(ImageWriters, TIFFPagesAsLibtiffReadsThem) {
  const std::string dir = MakeScratchDir("tiff_pages");
  const std::string target = dir + "/pages.tif";
  const std::vector<uint8_t> rgb = ImgNoise(3 * 3 * 2, 3);
  const uint8_t bits[2] = {0x80, 0x40};
  const uint32_t blackWhite[2] = {0x000000, 0xFFFFFF};
  std::vector<uint32_t> sixteen(16);
  for (uint32_t i = 0; i < 16; ++i)
    sixteen[i] = i * 0x111111;
  const std::vector<uint8_t> indices(4 * 3, 15);
  const std::vector<uint8_t> alpha(6, 128);
  TIFFHandle tiff = TIFFStart(WidePath(target));
  TIFFAdd(tiff, rgb.data(), nullptr, 2, 3, 24, nullptr, 0);
  TIFFAdd(tiff, bits, nullptr, 2, 2, 1, blackWhite, 2);
  TIFFAdd(tiff, indices.data(), nullptr, 3, 4, 8, sixteen.data(), 16);
  TIFFAdd(tiff, rgb.data(), alpha.data(), 2, 3, 24, nullptr, 0);
  // A grey ramp is a palette like any other; no palette at all is a black map.
  std::vector<uint32_t> ramp(256);
  for (uint32_t i = 0; i < 256; ++i)
    ramp[i] = i * 0x010101u;
  TIFFAdd(tiff, indices.data(), nullptr, 3, 4, 8, ramp.data(), 256);
  TIFFAdd(tiff, bits, nullptr, 2, 2, 1, nullptr, 0);
  TIFFEnd(tiff);
  const std::vector<ImgTIFFPage> pages = ImgReadTIFF(target);
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[4].photometric, PHOTOMETRIC_PALETTE);
  EXPECT_EQ(pages[4].samples, 1);
  EXPECT_EQ(pages[4].bits, 8);
  ASSERT_EQ(pages[4].red.size(), 256u);
  EXPECT_EQ(pages[4].green[200], 200 * 257);
  EXPECT_EQ(pages[5].photometric, PHOTOMETRIC_PALETTE);
  EXPECT_EQ(pages[5].red, (std::vector<uint16_t>{0, 0}));
  EXPECT_EQ(pages[0].width, 3u);
  EXPECT_EQ(pages[0].height, 2u);
  EXPECT_EQ(pages[0].bits, 8);
  EXPECT_EQ(pages[0].samples, 3);
  EXPECT_EQ(pages[0].photometric, PHOTOMETRIC_RGB);
  EXPECT_EQ(pages[0].compression, COMPRESSION_LZW);
  EXPECT_EQ(pages[0].rowsPerStrip, 8192u);
  EXPECT_EQ(pages[0].strips, 1u);
  EXPECT_EQ(pages[1].photometric, PHOTOMETRIC_PALETTE);
  EXPECT_EQ(pages[1].bits, 1);
  EXPECT_EQ(pages[1].red, (std::vector<uint16_t>{0, 65535}));
  EXPECT_EQ(pages[1].blue, (std::vector<uint16_t>{0, 65535}));
  ASSERT_EQ(pages[2].red.size(), 256u);
  EXPECT_EQ(pages[2].red[15], 65535);
  EXPECT_EQ(pages[2].green[1], 0x11 * 257);
  for (size_t i = 16; i < 256; ++i)
    EXPECT_EQ(pages[2].red[i] | pages[2].green[i] | pages[2].blue[i], 0) << i;
  EXPECT_EQ(pages[3].samples, 4);
  EXPECT_EQ(pages[3].extra, EXTRASAMPLE_UNASSALPHA);
}

// The code of what body throws and the data of all its records, joined
// after a colon ("" when body returns).
std::wstring ThrownCodeAndData(const std::function<void()>& body) {
  try {
    body();
  } catch (const KOB::Errors& errors) {
    const std::string code = CodeOf(errors);
    std::wstring text(code.begin(), code.end());
    text += L":";
    for (const KOB::Error& e : errors)
      for (int i = 0; i < 4; ++i)
        text += e.GetData(i);
    return text;
  }
  return std::wstring();
}

// A page libtiff cannot write (the file may not grow past 4 KiB) fails the
// page and the end alike with the bare code; the earlier file stays.
TEST(ImageWriters, TIFFWriteFailuresCarryNoData) {
  const std::string dir = MakeScratchDir("tiff_short");
  const std::string target = dir + "/old.tif";
  ImgWriteText(target, "old bytes");
  const uint32_t side = 512;
  std::vector<uint8_t> noise(size_t(side) * side * 3);
  std::mt19937 random(7);
  for (uint8_t& b : noise)
    b = static_cast<uint8_t>(random());
  TIFFHandle tiff = TIFFStart(WidePath(target));
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::wstring added, ended;
  try {
    added = ThrownCodeAndData([&] { TIFFAdd(tiff, noise.data(), nullptr, side, side, 24, nullptr, 0); });
    ended = ThrownCodeAndData([&] { TIFFEnd(tiff); });
  } catch (...) {
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(added, L"WRT::unknown:");
  EXPECT_EQ(ended, L"WRT::unknown:");
  // A second end finds the handle closed.
  EXPECT_EQ(ThrownCode([&] { TIFFEnd(tiff); }), "WRT::wrongParam");
  EXPECT_EQ(ReadBytes(target), "old bytes");
  EXPECT_EQ(ImgEntries(dir), std::set<std::string>{"old.tif"});
}

void* NoMemory(tmsize_t) { return nullptr; }

// The directories chained in a classic TIFF file, counted from its bytes
// (libtiff's reader stops quietly at one it cannot read).
size_t ImgDirectoryCount(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  if (bytes.size() < 8)
    return 0;
  const bool little = bytes[0] == 'I';
  auto value = [&](uint64_t at, int size) -> uint64_t {
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
      const uint64_t b = static_cast<unsigned char>(bytes[at + i]);
      v |= little ? b << (8 * i) : b << (8 * (size - 1 - i));
    }
    return v;
  };
  size_t count = 0;
  for (uint64_t at = value(4, 4); at && at + 2 <= bytes.size() && count < 100; ++count) {
    const uint64_t next = at + 2 + 12 * value(at, 2);
    if (next + 4 > bytes.size())
      return count + 1;
    at = value(next, 4);
  }
  return count;
}

// A colour map that cannot be had refuses the page before any of its fields
// is set: ending afterwards writes the earlier pages and nothing of the
// refused one.
TEST(ImageWriters, TIFFMapsComeBeforeThePageFields) {
  const std::string dir = MakeScratchDir("tiff_maps");
  const std::string target = dir + "/maps.tif";
  const uint8_t pixels[16] = {};
  const uint32_t palette[2] = {0x000000, 0xFFFFFF};
  // The library's entry points live in a heap object; the writer calls the
  // allocator through it.
  auto& library = const_cast<MUZ::COS::Filter::TiffLibrary&>(MUZ::COS::Filter::TiffLibrary::Get());
  TIFFHandle tiff = TIFFStart(WidePath(target));
  TIFFAdd(tiff, pixels, nullptr, 1, 3, 24, nullptr, 0);
  const auto allocator = library.Malloc;
  library.Malloc = NoMemory;
  std::wstring refused;
  try {
    refused = ThrownCodeAndData([&] { TIFFAdd(tiff, pixels, nullptr, 2, 2, 8, palette, 2); });
  } catch (...) {
  }
  library.Malloc = allocator;
  EXPECT_EQ(refused, L"WRT::notEnoughMemory:8");
  TIFFEnd(tiff);
  const std::vector<ImgTIFFPage> pages = ImgReadTIFF(target);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(ImgDirectoryCount(target), 1u);
  EXPECT_EQ(pages[0].width, 3u);
  EXPECT_EQ(pages[0].photometric, PHOTOMETRIC_RGB);
}

TEST(ImageWriters, TIFFRefusalsKeepTheEarlierFile) {
  const std::string dir = MakeScratchDir("tiff_fail");
  const std::string target = dir + "/old.tif";
  ImgWriteText(target, "old bytes");
  const uint8_t pixels[16] = {};
  const uint32_t palette[1] = {0};
  struct Case {
    const char* name;
    uint32_t height, width;
    uint8_t depth;
    const uint32_t* palette;
    uint32_t paletteCount;
    const char* code;
  } cases[] = {
      {"depth 2", 1, 1, 2, palette, 1, "WRT::notImplemented"},
      {"depth 16", 1, 1, 16, palette, 1, "WRT::notImplemented"},
      {"depth 32", 1, 1, 32, palette, 1, "WRT::notImplemented"},
      {"width 65,536", 1, 65536, 8, palette, 1, "WRT::wrongParam"},
      // libtiff writes a page of no rows without complaint and then cannot
      // read it back ("zero number of strips").
      {"height 0", 0, 1, 8, palette, 1, "WRT::wrongParam"},
      {"a count without a palette", 1, 1, 8, nullptr, 1, "WRT::wrongParam"},
  };
  for (const Case& c : cases) {
    TIFFHandle tiff = TIFFStart(WidePath(target));
    EXPECT_EQ(ThrownCode([&] { TIFFAdd(tiff, pixels, nullptr, c.height, c.width, c.depth, c.palette, c.paletteCount); }),
              c.code)
        << c.name;
    // Nothing was added: a file of no page (a header pointing at no
    // directory) is one libtiff cannot open, so ending refuses it and writes
    // nothing.
    EXPECT_EQ(ThrownCode([&] { TIFFEnd(tiff); }), "WRT::wrongParam") << c.name;
    EXPECT_EQ(ReadBytes(target), "old bytes") << c.name;
  }
  {
    // Abandoned after a good page: the earlier file stays.
    TIFFHandle tiff = TIFFStart(WidePath(target));
    TIFFAdd(tiff, pixels, nullptr, 1, 1, 8, palette, 1);
  }
  EXPECT_EQ(ReadBytes(target), "old bytes");
  EXPECT_EQ(ImgEntries(dir), std::set<std::string>{"old.tif"});
  TIFFHandle tiff = TIFFStart(WidePath(target));
  TIFFAdd(tiff, pixels, nullptr, 1, 1, 8, palette, 1);
  TIFFEnd(tiff);
  EXPECT_EQ(ImgReadTIFF(target).size(), 1u);
  EXPECT_EQ(ImgEntries(dir), std::set<std::string>{"old.tif"});
}

std::string ImgGIFBytes(const std::string& path) { return ReadBytes(path); }

TEST(ImageWriters, GIFBlocksAndLooping) {
  const std::string dir = MakeScratchDir("gif_blocks");
  const uint8_t pixel = 1;
  const uint32_t palette[2] = {0xFF0000, 0x00FF00};
  GIFHandle still = GIFStart(WidePath(dir + "/still.gif"), 1, 1, false);
  GIFAdd(still, &pixel, 1, 1, 8, palette, 2, 0);
  GIFEnd(still);
  const std::string s = ImgGIFBytes(dir + "/still.gif");
  ASSERT_GT(s.size(), 30u);
  EXPECT_EQ(s.substr(0, 6), "GIF89a");
  EXPECT_EQ(static_cast<uint8_t>(s[10]) & 0x80, 0); // no global table
  EXPECT_EQ(s.find("NETSCAPE2.0"), std::string::npos);
  EXPECT_EQ(s.substr(13, 3), "\x21\xF9\x04");
  // Image descriptor: a local table of two entries (red, green).
  EXPECT_EQ(static_cast<uint8_t>(s[21]), 0x2C);
  EXPECT_EQ(static_cast<uint8_t>(s[30]), 0x80);
  EXPECT_EQ(s.substr(31, 6), std::string("\xFF\x00\x00\x00\xFF\x00", 6));
  // Code size 2; clear (4), the pixel (1), end (5) in three bits each; the terminator; the trailer.
  EXPECT_EQ(s.substr(37), std::string("\x02\x02\x4C\x01\x00;", 6));

  GIFHandle anim = GIFStart(WidePath(dir + "/anim.gif"), 1, 1, true);
  GIFAdd(anim, &pixel, 1, 1, 8, palette, 2, 7);
  GIFAdd(anim, &pixel, 1, 1, 8, palette, 2, 7);
  GIFEnd(anim);
  const std::string a = ImgGIFBytes(dir + "/anim.gif");
  EXPECT_EQ(a.substr(13, 14), std::string("\x21\xFF\x0BNETSCAPE2.0", 14));
  EXPECT_EQ(a.substr(27, 5), std::string("\x03\x01\x00\x00\x00", 5));
}

TEST(ImageWriters, GIFIndicesAndRefusals) {
  const std::string dir = MakeScratchDir("gif_refuse");
  const uint32_t five[5] = {1, 2, 3, 4, 5};
  for (uint8_t index : {6, 7}) {
    const std::string path = dir + "/ok" + std::to_string(index) + ".gif";
    GIFHandle gif = GIFStart(WidePath(path), 1, 1, false);
    GIFAdd(gif, &index, 1, 1, 8, five, 5, 0);
    GIFEnd(gif);
    EXPECT_TRUE(Exists(path));
  }
  const std::string bad = dir + "/bad.gif";
  {
    GIFHandle gif = GIFStart(WidePath(bad), 1, 1, false);
    const uint8_t index = 8;
    try {
      GIFAdd(gif, &index, 1, 1, 8, five, 5, 0);
      ADD_FAILURE() << "index 8 accepted";
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(errors.back().GetCode(), "WRT::wrongParam");
      EXPECT_EQ(errors.back().GetData1(), L"8");
    }
    const uint8_t pixels[2] = {};
    EXPECT_EQ(ThrownCode([&] { GIFAdd(gif, pixels, 1, 1, 4, five, 5, 0); }), "WRT::notImplemented");
    EXPECT_EQ(ThrownCode([&] { GIFAdd(gif, pixels, 1, 1, 8, five, 0, 0); }), "WRT::wrongParam");
    EXPECT_EQ(ThrownCode([&] { GIFAdd(gif, pixels, 1, 1, 8, nullptr, 5, 0); }), "WRT::wrongParam");
    EXPECT_EQ(ThrownCode([&] { GIFAdd(gif, pixels, 1, 0, 8, five, 5, 0); }), "WRT::wrongParam");
    EXPECT_EQ(ThrownCode([&] { GIFAdd(gif, pixels, 70000, 1, 24, five, 5, 0); }), "WRT::wrongParam");
  }
  EXPECT_FALSE(Exists(bad));
  EXPECT_EQ(ThrownCode([&] { GIFStart(WidePath(bad), 1, 65536, false); }), "WRT::wrongParam");
  {
    // A side of 0 is the image descriptor's refusal; a true-colour image
    // without pixels is an inconsistency.
    GIFHandle gif = GIFStart(WidePath(bad), 0, 1, false);
    const uint8_t pixel = 0;
    EXPECT_EQ(ThrownCode([&] { GIFAdd(gif, &pixel, 0, 1, 8, five, 5, 0); }), "WRT::wrongParam");
    EXPECT_EQ(ThrownCode([&] { GIFAdd(gif, &pixel, 0, 1, 24, five, 5, 0); }), "WRT::inconsistency");
    EXPECT_EQ(ThrownCode([&] { GIFEnd(gif); }), "WRT::wrongParam");
  }
  EXPECT_FALSE(Exists(bad));

  const std::string old = dir + "/ok6.gif";
  const std::string before = ReadBytes(old);
  EXPECT_EQ(ThrownCode([&] { GIFStart(WidePath(old), 1, 1, false); }), "WRT::fileCreate");
  EXPECT_EQ(ReadBytes(old), before);
  EXPECT_EQ(ImgEntries(dir), (std::set<std::string>{"ok6.gif", "ok7.gif"}));
}

TEST(ImageWriters, QuantizerTables) {
  struct Case {
    const char* name;
    std::vector<uint8_t> rgb; // pixels, three bytes each
    int requested;
    int count;                  // table size back
    std::vector<uint8_t> table; // its first entries
  } cases[] = {
      // Each primary cut to its five high bits: white is 248.
      {"white", {255, 255, 255, 255, 255, 255}, 256, 2, {248, 248, 248, 0, 0, 0}},
      {"one colour", {10, 20, 30}, 256, 2, {8, 16, 24, 0, 0, 0}},
      {"low bits apart, one cell", {8, 16, 24, 15, 23, 31}, 256, 2, {8, 16, 24, 0, 0, 0}},
      // No split: the plain mean of the two cells, not of the pixels.
      {"one requested", {0, 0, 0, 255, 255, 255, 255, 255, 255}, 1, 2, {124, 124, 124}},
  };
  for (const Case& c : cases) {
    const size_t n = c.rgb.size() / 3;
    std::vector<uint8_t> r(n), g(n), b(n), indices(n, 99);
    for (size_t i = 0; i < n; ++i) {
      r[i] = c.rgb[3 * i];
      g[i] = c.rgb[3 * i + 1];
      b[i] = c.rgb[3 * i + 2];
    }
    std::vector<GIFColor> table(256, GIFColor{7, 7, 7});
    int count = c.requested;
    QuantizeColors(static_cast<uint32_t>(n), 1, count, r.data(), g.data(), b.data(), indices.data(), table.data());
    EXPECT_EQ(count, c.count) << c.name;
    for (size_t i = 0; i < c.table.size() / 3; ++i) {
      EXPECT_EQ(table[i].red, c.table[3 * i]) << c.name << " entry " << i;
      EXPECT_EQ(table[i].green, c.table[3 * i + 1]) << c.name << " entry " << i;
      EXPECT_EQ(table[i].blue, c.table[3 * i + 2]) << c.name << " entry " << i;
    }
    for (uint8_t index : indices)
      EXPECT_EQ(index, 0) << c.name;
  }
  uint8_t one = 0;
  GIFColor entry[2];
  int count = 0;
  EXPECT_EQ(ThrownCode([&] { QuantizeColors(1, 1, count, &one, &one, &one, &one, entry); }), "WRT::wrongParam");
  count = 257;
  EXPECT_EQ(ThrownCode([&] { QuantizeColors(1, 1, count, &one, &one, &one, &one, entry); }), "WRT::wrongParam");
  count = 2;
  EXPECT_EQ(ThrownCode([&] { QuantizeColors(0, 1, count, &one, &one, &one, &one, entry); }), "WRT::wrongParam");
}

// 100 distinct colours, each well apart: each comes back cut to five bits a
// primary, in a table of 128 whose last 28 entries are black; quantisations
// on four threads at once give the same answer as one alone.
TEST(ImageWriters, QuantizerReproducesFewColoursAndIsThreadSafe) {
  const uint32_t n = 100 * 7;
  std::vector<uint8_t> r(n), g(n), b(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t c = i % 100;
    r[i] = static_cast<uint8_t>((c % 5) * 60);
    g[i] = static_cast<uint8_t>(((c / 5) % 5) * 60);
    b[i] = static_cast<uint8_t>((c / 25) * 80);
  }
  auto run = [&](std::vector<uint8_t>& indices, std::vector<GIFColor>& table) {
    indices.assign(n, 0);
    table.assign(256, GIFColor{1, 1, 1});
    int count = 256;
    QuantizeColors(n, 1, count, r.data(), g.data(), b.data(), indices.data(), table.data());
    return count;
  };
  std::vector<uint8_t> indices;
  std::vector<GIFColor> table;
  EXPECT_EQ(run(indices, table), 128);
  for (uint32_t i = 0; i < n; ++i) {
    const GIFColor& c = table[indices[i]];
    ASSERT_EQ(c.red, r[i] & 0xF8) << i;
    ASSERT_EQ(c.green, g[i] & 0xF8) << i;
    ASSERT_EQ(c.blue, b[i] & 0xF8) << i;
  }
  for (size_t i = 100; i < 128; ++i)
    EXPECT_EQ(table[i].red | table[i].green | table[i].blue, 0) << i;
  std::vector<std::vector<uint8_t>> many(4);
  std::vector<std::vector<GIFColor>> tables(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < 20; ++k)
        run(many[t], tables[t]);
    });
  for (auto& t : threads)
    t.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(many[t], indices) << t;
}

// PIL, pngcheck, tiffinfo and gifsicle on the writers' files.
TEST(ImageWriters, PeersReadEveryImageExactly) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/wrtprobe";
  ASSERT_TRUE(Exists(probe));
  int status = 0;
  const std::string out = EngineTest::RunCommand(
      "/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/images_check.py' '" + probe + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << out;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
