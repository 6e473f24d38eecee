// The encoders of ImageConverter and the JPEG driver: BMP bytes, JPEG
// arguments and growth, what libjpeg's peers read back, and that the file
// forms never replace a file nor leave a partial one.
#include "engine/input/ImageConverter.h"
#include "engine/input/ImageTransforms.h"
#include "engine/writers/image/JPEG.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::Exists;
using EngineTest::MakeScratchDir;
using EngineTest::ReadBytes;
using EngineTest::RunCommand;
using EngineTest::ThrownCode;
using EngineTest::WidePath;
using TokenTestSupport::ErrorOf;

uint32_t EncLe32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint32_t EncLe16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

// An image of packed or padded rows, top first, as given.
ImageConverter Rows(uint32_t width, uint32_t height, uint8_t bits, uint32_t stride, const std::vector<uint8_t>& rows) {
  return ImageConverter(rows.data(), width, height, bits, stride, false, KOB::RightAnglesDegs(), false);
}

std::string EncBMP(ImageConverter image) {
  uint8_t* out = nullptr;
  size_t size = 0;
  image.EncodeBMP(&out, size);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  delete[] out;
  return bytes;
}

std::set<std::string> EncEntries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

TEST(ImageEncoders, BMPHeadersAndRows) {
  // Grey 3 x 2: the palette is the grey ramp, rows bottom up padded to 4.
  ImageConverter grey = Rows(3, 2, 8, 3, std::vector<uint8_t>{1, 2, 3, 4, 5, 6});
  const std::string g = EncBMP(grey);
  ASSERT_EQ(g.size(), 1086u);
  EXPECT_EQ(g.substr(0, 2), "BM");
  EXPECT_EQ(EncLe32(g, 2), 1086u);
  EXPECT_EQ(EncLe32(g, 10), 1078u);
  EXPECT_EQ(EncLe32(g, 14), 40u);
  EXPECT_EQ(EncLe32(g, 18), 3u);
  EXPECT_EQ(EncLe32(g, 22), 2u);
  EXPECT_EQ(EncLe16(g, 26), 1u);
  EXPECT_EQ(EncLe16(g, 28), 8u);
  EXPECT_EQ(EncLe32(g, 30), 0u);
  EXPECT_EQ(EncLe32(g, 34), 8u);
  EXPECT_EQ(EncLe32(g, 46), 256u);
  EXPECT_EQ(EncLe32(g, 54 + 4 * 200), 0x00C8C8C8u);
  EXPECT_EQ(g.substr(1078, 3), std::string("\x04\x05\x06", 3));
  EXPECT_EQ(g.substr(1082, 3), std::string("\x01\x02\x03", 3));

  // Colour 3 x 2 as 32 bits: blue, green, red, 0.
  std::vector<uint8_t> rgb(18);
  for (size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = static_cast<uint8_t>(10 + i);
  const std::string c = EncBMP(Rows(3, 2, 24, 9, rgb));
  ASSERT_EQ(c.size(), 78u);
  EXPECT_EQ(EncLe32(c, 10), 54u);
  EXPECT_EQ(EncLe16(c, 28), 32u);
  EXPECT_EQ(EncLe32(c, 46), 0u);
  // The bottom row (pixels 19 20 21 ...) comes first.
  EXPECT_EQ(c.substr(54, 4), std::string("\x15\x14\x13\x00", 4));
  EXPECT_EQ(c.substr(66, 4), std::string("\x0C\x0B\x0A\x00", 4));
  EXPECT_EQ(EncBMP(Rows(1, 1, 24, 3, std::vector<uint8_t>{1, 2, 3})).size(), 58u);

  // Padded source rows: only the width's bytes are taken.
  ImageConverter padded = Rows(1, 2, 8, 4, std::vector<uint8_t>{7, 99, 99, 99, 8, 99, 99, 99});
  const std::string p = EncBMP(padded);
  EXPECT_EQ(p[1078], '\x08');
  EXPECT_EQ(p[1082], '\x07');
}

TEST(ImageEncoders, ArgumentsAndDepths) {
  ImageConverter grey = Rows(2, 2, 8, 2, std::vector<uint8_t>(4, 9));
  ImageConverter deep = Rows(1, 1, 32, 4, std::vector<uint8_t>(4, 9));
  const std::string dir = MakeScratchDir("encoder_arguments");
  size_t size = 0;
  uint8_t* out = nullptr;
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* code;
  } cases[] = {
      {"BMP no output", [&] { grey.EncodeBMP(nullptr, size); }, "WRT::wrongParam"},
      {"PNG no output", [&] { grey.EncodePNG(nullptr, size); }, "WRT::wrongParam"},
      {"JPEG no output", [&] { grey.EncodeJPEG(nullptr, size, 90); }, "WRT::wrongParam"},
      {"BMP empty path", [&] { grey.SaveBMP(L""); }, "WRT::wrongParam"},
      {"PNG empty path", [&] { grey.SavePNG(L""); }, "WRT::wrongParam"},
      {"JPEG empty path", [&] { grey.SaveJPEG(L"", 90); }, "WRT::wrongParam"},
      {"TIFF empty path", [&] { grey.SaveTIFF(L""); }, "WRT::wrongParam"},
      {"GIF empty path", [&] { grey.SaveGIF(L""); }, "WRT::wrongParam"},
      {"TIFF empty list", [&] { ImageConverter::SaveTIFF(WidePath(dir + "/x.tif"), {}); }, "WRT::wrongParam"},
      {"GIF empty list", [&] { ImageConverter::SaveGIF(WidePath(dir + "/x.gif"), {}, 0); }, "WRT::wrongParam"},
      // A missing image in a list is refused before the file is made.
      {"TIFF null image", [&] { ImageConverter::SaveTIFF(WidePath(dir + "/n.tif"), {nullptr}); }, "WRT::wrongParam"},
      {"GIF null image", [&] { ImageConverter::SaveGIF(WidePath(dir + "/n.gif"), {nullptr}, 9); }, "WRT::wrongParam"},
      {"JPEG quality 0", [&] { grey.EncodeJPEG(&out, size, 0); }, "WRT::wrongParam"},
      {"JPEG quality 101", [&] { grey.EncodeJPEG(&out, size, 101); }, "WRT::wrongParam"},
      {"JPEG stride short",
       [&] {
         uint8_t p[4] = {};
         ToJPEG(p, 2, ColorModel::RGB, 5, 1, 90, &out, size);
       },
       "WRT::wrongParam"},
      {"JPEG no pixels", [&] { ToJPEG(nullptr, 1, ColorModel::Gray, 1, 1, 90, &out, size); }, "WRT::wrongParam"},
      {"JPEG height 0",
       [&] {
         uint8_t p[1] = {};
         ToJPEG(p, 1, ColorModel::Gray, 1, 0, 90, &out, size);
       },
       "WRT::wrongParam"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThrownCode(c.run), c.code) << c.name;
    EXPECT_EQ(out, nullptr) << c.name;
  }
  EXPECT_TRUE(EncEntries(dir).empty());
  // A 32-bit source is held as colour and opacity: every encoder takes it.
  EXPECT_EQ(deep.GetBitsPerPixel(), 24u);
  for (const auto& encode :
       std::vector<std::function<void()>>{[&] { deep.EncodeBMP(&out, size); }, [&] { deep.EncodePNG(&out, size); },
                                          [&] { deep.EncodeJPEG(&out, size, 90); }}) {
    encode();
    EXPECT_NE(out, nullptr);
    delete[] out;
    out = nullptr;
  }
  for (uint8_t quality : {1, 100}) {
    grey.EncodeJPEG(&out, size, quality);
    ASSERT_NE(out, nullptr);
    EXPECT_GT(size, 100u);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0xD8);
    EXPECT_EQ(out[size - 2], 0xFF);
    EXPECT_EQ(out[size - 1], 0xD9);
    delete[] out;
    out = nullptr;
  }
}

TEST(ImageEncoders, AJPEGRefusalLeavesTheCallersOutputAsItWas) {
  // Four bytes: a colour row of two pixels needs six, so a stride of five
  // (enough for two grey pixels) would read past the array.
  uint8_t p[4] = {};
  uint8_t kept = 0;
  uint8_t* out = &kept;
  size_t size = 7;
  const struct {
    const char* name;
    std::function<void()> run;
    const char* error;
  } cases[] = {
      {"colour stride of grey", [&] { ToJPEG(p, 2, ColorModel::RGB, 5, 1, 90, &out, size); }, "WRT::wrongParam||"},
      {"no pixels", [&] { ToJPEG(nullptr, 1, ColorModel::Gray, 1, 1, 90, &out, size); }, "WRT::wrongParam||"},
      {"width 0", [&] { ToJPEG(p, 0, ColorModel::Gray, 1, 1, 90, &out, size); }, "WRT::wrongParam||"},
      {"stride below width", [&] { ToJPEG(p, 2, ColorModel::Gray, 1, 1, 90, &out, size); }, "WRT::wrongParam||"},
      {"height 0", [&] { ToJPEG(p, 1, ColorModel::Gray, 1, 0, 90, &out, size); }, "WRT::wrongParam||"},
      {"quality 0", [&] { ToJPEG(p, 1, ColorModel::Gray, 1, 1, 0, &out, size); }, "WRT::wrongParam||"},
      {"quality 101", [&] { ToJPEG(p, 1, ColorModel::Gray, 1, 1, 101, &out, size); }, "WRT::wrongParam|101|"},
      {"no output", [&] { ToJPEG(p, 1, ColorModel::Gray, 1, 1, 90, nullptr, size); }, "WRT::wrongParam||"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(c.run), c.error) << c.name;
    EXPECT_EQ(out, &kept) << c.name;
    EXPECT_EQ(size, 7u) << c.name;
  }
  // Past the checks the output starts absent, then takes the bytes.
  ToJPEG(p, 1, ColorModel::RGB, 3, 1, 90, &out, size);
  ASSERT_NE(out, &kept);
  ASSERT_NE(out, nullptr);
  EXPECT_GT(size, 0u);
  delete[] out;
}

TEST(ImageEncoders, JPEGGrowsPastItsChunkAndPeersReadIt) {
  const std::string dir = MakeScratchDir("jpeg_encode");
  // Noise compresses badly: far more than one 16 KiB chunk.
  std::mt19937 random(7);
  std::vector<uint8_t> noise(300 * 200 * 3);
  for (uint8_t& b : noise)
    b = static_cast<uint8_t>(random());
  ImageConverter colour = Rows(300, 200, 24, 900, noise);
  uint8_t* out = nullptr;
  size_t size = 0;
  colour.EncodeJPEG(&out, size, 95);
  ASSERT_GT(size, 3u * 16384u);
  const std::string memory(reinterpret_cast<const char*>(out), size);
  delete[] out;
  EXPECT_EQ(memory.substr(memory.size() - 2), "\xFF\xD9");
  const std::string path = dir + "/noise.jpg";
  colour.SaveJPEG(WidePath(path), 95);
  EXPECT_EQ(ReadBytes(path), memory);
  EXPECT_EQ(RunCommand("identify -format '%w %h %[channels]' " + path + " 2>&1"), "300 200 srgb");

  // A grey image gives a one-component file; a stride skips the row tails.
  std::vector<uint8_t> rows = {0, 0, 0, 255, 255, 255, 255, 1, 1, 1, 1, 0};
  uint8_t* grey = nullptr;
  ToJPEG(rows.data(), 3, ColorModel::Gray, 4, 3, 100, &grey, size);
  ASSERT_LT(size, 16384u);
  const std::string small(reinterpret_cast<const char*>(grey), size);
  delete[] grey;
  const std::string greyPath = dir + "/grey.jpg";
  std::ofstream(greyPath, std::ios::binary) << small;
  EXPECT_EQ(RunCommand("identify -format '%w %h %[colorspace]' " + greyPath + " 2>&1"), "3 3 Gray");
  // Rows 0 and 2 dark, row 1 white at quality 100.
  const std::string pixels = RunCommand("convert " + greyPath + " -depth 8 gray:- 2>&1");
  ASSERT_EQ(pixels.size(), 9u);
  EXPECT_LT(static_cast<uint8_t>(pixels[0]), 40);
  EXPECT_GT(static_cast<uint8_t>(pixels[4]), 215);
  EXPECT_LT(static_cast<uint8_t>(pixels[8]), 40);
}

// Files may not grow past a few bytes while it lives (SIGXFSZ ignored, so the
// write fails with EFBIG instead of ending the test).
class SmallFileLimit {
public:
  SmallFileLimit() {
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = 512;
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~SmallFileLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }
  bool IsActive() const { return m_active; }

private:
  rlimit m_old;
  void (*m_handler)(int);
  bool m_active = false;
};

TEST(ImageEncoders, AShortWriteIsTheSystemsErrorAndLeavesNoFile) {
  const std::string dir = MakeScratchDir("image_encode_short_write");
  std::mt19937 random(11);
  std::vector<uint8_t> noise(120 * 80 * 3);
  for (uint8_t& b : noise)
    b = static_cast<uint8_t>(random());
  ImageConverter colour = Rows(120, 80, 24, 360, noise);
  // A PNG of about a kilobyte stays in the stream's buffer while libpng
  // writes it: the refusal shows when the file is flushed and closed.
  const std::vector<uint8_t> greyNoise(noise.begin(), noise.begin() + 30 * 30);
  ImageConverter grey = Rows(30, 30, 8, 30, greyNoise);
  std::string bmp, jpeg, png;
  {
    SmallFileLimit limit;
    ASSERT_TRUE(limit.IsActive());
    bmp = ThrownCode([&] { colour.SaveBMP(WidePath(dir + "/a.bmp")); });
    jpeg = ThrownCode([&] { colour.SaveJPEG(WidePath(dir + "/a.jpg"), 95); });
    png = ThrownCode([&] { grey.SavePNG(WidePath(dir + "/a.png")); });
  }
  EXPECT_EQ(bmp.substr(0, 5), "STD::") << bmp;
  EXPECT_EQ(jpeg.substr(0, 5), "STD::") << jpeg;
  EXPECT_EQ(png.substr(0, 5), "STD::") << png;
  EXPECT_NE(png.find("EFBIG"), std::string::npos) << png;
  EXPECT_TRUE(EncEntries(dir).empty());
  // Past libjpeg's largest side: the library's own refusal.
  std::vector<uint8_t> row(65501, 128);
  uint8_t* out = nullptr;
  size_t size = 0;
  EXPECT_EQ(ThrownCode([&] { ToJPEG(row.data(), 65501, ColorModel::Gray, 65501, 1, 90, &out, size); }),
            "WRT::unknown");
  EXPECT_EQ(out, nullptr);
}

TEST(ImageEncoders, JPEGBytesInASharedBuffer) {
  // The buffer form holds the bytes the array form gives, and its copies
  // share them.
  std::vector<uint8_t> rows(40 * 30 * 3);
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<uint8_t>(i * 7);
  ImageConverter colour = Rows(40, 30, 24, 120, rows);
  uint8_t* out = nullptr;
  size_t size = 0;
  colour.EncodeJPEG(&out, size, 80);
  const std::string array(reinterpret_cast<const char*>(out), size);
  delete[] out;
  const JPEGData data = colour.EncodeJPEG(80);
  ASSERT_EQ(data.Size, size);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.Data.get()), data.Size), array);
  const JPEGData copy = data;
  EXPECT_EQ(copy.Data.get(), data.Data.get());
  EXPECT_EQ(data.Data.use_count(), 2);
  // An array is given exactly when there are bytes.
  EXPECT_EQ(ErrorOf([] { JPEGData(new uint8_t[4], 0); }).substr(0, 15), "WRT::wrongParam");
  EXPECT_EQ(ErrorOf([] { JPEGData(nullptr, 5); }).substr(0, 15), "WRT::wrongParam");
  EXPECT_EQ(JPEGData(nullptr, 0).Size, 0u);
  EXPECT_EQ(ErrorOf([&] { colour.EncodeJPEG(0); }).substr(0, 15), "WRT::wrongParam");
}

TEST(ImageEncoders, FilesNeverReplaceAndListsUseTheLargestScreen) {
  const std::string dir = MakeScratchDir("image_encode_files");
  ImageConverter grey = Rows(2, 3, 8, 2, std::vector<uint8_t>(6, 200));
  for (const char* name : {"old.bmp", "old.jpg", "old.png", "old.gif"}) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "old bytes";
    const std::string ext = std::filesystem::path(path).extension().string();
    const std::string code = ThrownCode([&] {
      if (ext == ".bmp")
        grey.SaveBMP(WidePath(path));
      else if (ext == ".jpg")
        grey.SaveJPEG(WidePath(path), 90);
      else if (ext == ".png")
        grey.SavePNG(WidePath(path));
      else
        grey.SaveGIF(WidePath(path));
    });
    EXPECT_EQ(code, "WRT::fileCreate") << name;
    EXPECT_EQ(ReadBytes(path), "old bytes") << name;
  }
  EXPECT_EQ(EncEntries(dir), (std::set<std::string>{"old.bmp", "old.gif", "old.jpg", "old.png"}));

  // Frames of different sizes: the screen takes the widest and the tallest.
  auto wide = std::make_shared<ImageConverter>(Rows(5, 1, 8, 5, std::vector<uint8_t>(5, 0)));
  auto tall = std::make_shared<ImageConverter>(Rows(1, 4, 24, 3, std::vector<uint8_t>(12, 255)));
  const std::string anim = dir + "/anim.gif";
  ImageConverter::SaveGIF(WidePath(anim), {wide, tall}, 25);
  const std::string info = RunCommand("gifsicle --info " + anim + " 2>&1");
  EXPECT_NE(info.find("2 images"), std::string::npos) << info;
  EXPECT_NE(info.find("logical screen 5x4"), std::string::npos) << info;
  EXPECT_NE(info.find("loop forever"), std::string::npos) << info;
  EXPECT_NE(info.find("delay 0.25s"), std::string::npos) << info;
  const std::string still = dir + "/still.gif";
  ImageConverter::SaveGIF(WidePath(still), {wide}, 0);
  EXPECT_EQ(RunCommand("gifsicle --info " + still + " 2>&1").find("loop"), std::string::npos);

  const std::string pages = dir + "/pages.tif";
  ImageConverter::SaveTIFF(WidePath(pages), {wide, tall});
  EXPECT_EQ(RunCommand("identify -format '%w %h;' " + pages + " 2>&1"), "5 1;1 4;");
}

TEST(ImageEncoders, TheBMPHeaderDescribesTheSourceAndFollowsTheEdits) {
  auto header = [](const ImageConverter& image) {
    return std::string(reinterpret_cast<const char*>(image.GetHeader()), image.GetHeaderSize());
  };
  // Colour with opacity, rows of 16 bytes for 12: the header keeps the
  // source's depth and stride, the image is colour plus its alpha plane.
  std::vector<uint8_t> argb(32, 0x40);
  ImageConverter colour(argb.data(), 3, 2, 32, 16, false, KOB::RightAnglesDegs(), false);
  std::string h = header(colour);
  ASSERT_EQ(h.size(), 40u);
  const std::vector<std::pair<size_t, uint32_t>> fields = {{0, 40}, {4, 3}, {8, 2}, {20, 32}, {24, 0}, {32, 0}};
  for (const auto& f : fields)
    EXPECT_EQ(EncLe32(h, f.first), f.second) << f.first;
  EXPECT_EQ(EncLe16(h, 12), 1u);
  EXPECT_EQ(EncLe16(h, 14), 32u);
  EXPECT_EQ(EncLe32(h, 16), 0u);
  EXPECT_EQ(colour.GetPaletteCount(), 0u);
  EXPECT_EQ(colour.GetAlpha().size(), 6u);
  // A quarter turn writes the turned sides, as the encoded file has them.
  colour.Rotate(KOB::RightAnglesDegs(90, true));
  h = header(colour);
  EXPECT_EQ(EncLe32(h, 4), 2u);
  EXPECT_EQ(EncLe32(h, 8), 3u);
  const std::string c = EncBMP(colour);
  EXPECT_EQ(EncLe32(c, 18), EncLe32(h, 4));
  EXPECT_EQ(EncLe32(c, 22), EncLe32(h, 8));

  // Grey: 1064 bytes, 256 colours, the ramp behind; the file's palette is
  // the header's, and crops and scales write their sides.
  const std::vector<uint8_t> grey = {1, 2, 3, 9, 4, 5, 6, 9};
  ImageConverter image(grey.data(), 3, 2, 8, 4, false, KOB::RightAnglesDegs(), false);
  h = header(image);
  ASSERT_EQ(h.size(), 1064u);
  EXPECT_EQ(EncLe16(h, 14), 8u);
  EXPECT_EQ(EncLe32(h, 20), 8u);
  EXPECT_EQ(EncLe32(h, 32), 256u);
  EXPECT_EQ(EncLe32(h, 36), 0u);
  EXPECT_EQ(h.substr(40 + 4 * 128, 4), std::string("\x80\x80\x80\x00", 4));
  EXPECT_EQ(image.GetPaletteCount(), 256u);
  EXPECT_EQ(image.GetPaletteQuads()[7], 0x00070707u);
  EXPECT_EQ(image.GetPaletteQuads()[255], 0x00FFFFFFu);
  // Copies hold a header of their own; one moved from has none.
  ImageConverter copy(image);
  EXPECT_NE(copy.GetHeader(), image.GetHeader());
  EXPECT_EQ(header(copy), header(image));
  ImageConverter moved(std::move(copy));
  EXPECT_EQ(moved.GetPaletteQuads()[128], 0x00808080u);
  EXPECT_EQ(ThrownCode([&] { copy.GetPaletteCount(); }), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([&] { copy.GetPaletteQuads(); }), "WRT::notInitialized");
  image.Crop(BitmapRect{1, 0, 2, 2});
  image.Scale(2);
  h = header(image);
  EXPECT_EQ(EncLe32(h, 4), 4u);
  EXPECT_EQ(EncLe32(h, 8), 4u);
  const std::string dir = MakeScratchDir("image_encoders_bmp_header");
  image.SaveBMP(WidePath(dir + "/g.bmp"));
  const std::string file = ReadBytes(dir + "/g.bmp");
  ASSERT_GE(file.size(), 1078u);
  EXPECT_EQ(file.substr(54, 1024), h.substr(40));
  EXPECT_EQ(EncLe32(file, 46), EncLe32(h, 32));
  EXPECT_EQ(RunCommand("identify -format '%w %h %[bit-depth] %[type]' '" + dir + "/g.bmp'"), "4 4 8 Grayscale");

  // Load replaces the image and its header; a refused one changes nothing.
  image.Load(grey.data(), 1, 2, 8, 4, true, KOB::RightAnglesDegs(), false);
  EXPECT_EQ(image.GetWidth(), 1u);
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{4, 1}));
  EXPECT_EQ(EncLe32(header(image), 4), 1u);
  EXPECT_EQ(ThrownCode([&] { image.Load(grey.data(), 5, 2, 8, 4, false, KOB::RightAnglesDegs(), false); }),
            "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { image.Load(nullptr, 1, 1, 8, 1, false, KOB::RightAnglesDegs(), false); }),
            "WRT::wrongParam");
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{4, 1}));
  EXPECT_EQ(header(image).size(), 1064u);
  image.Load(argb.data(), 2, 1, 24, 6, false, KOB::RightAnglesDegs(), false);
  EXPECT_EQ(header(image).size(), 40u);
  EXPECT_EQ(image.GetPaletteCount(), 0u);
  // Grey loaded over colour: the BMP carries the grey palette its pixels
  // index (a header left as the colour one would give a file with none).
  image.Load(grey.data(), 3, 2, 8, 4, false, KOB::RightAnglesDegs(), false);
  const std::string loaded = EncBMP(image);
  EXPECT_EQ(EncLe32(loaded, 10), 54u + 1024u);
  EXPECT_EQ(EncLe32(loaded, 46), 256u);
  const std::string path = dir + "/loaded.bmp";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(loaded.data(), static_cast<std::streamsize>(loaded.size()));
  }
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import sys; from PIL import Image; "
                       "print(list(Image.open(sys.argv[1]).convert('L').getdata()))\" '" +
                       path + "'"),
            "[1, 2, 3, 4, 5, 6]\n");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
