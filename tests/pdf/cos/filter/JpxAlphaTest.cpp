// JPEG 2000 images with an opacity channel, made by OpenJPEG's own
// opj_compress from an RGBA (or grey + alpha) picture: /SMaskInData 0 (or no
// entry) gives the colour components only, 1 and 2 keep the opacity after the
// colours of every pixel; the samples are those opj_decompress gives back.
// From a PNG the tool marks the opacity in the file (a channel definition
// box); from a PAM it writes the extra component unmarked, which is read as
// opacity too, as opj_decompress reads it.
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/JPX.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace Brevanteclor {
namespace MUZ {
namespace JpxAlphaTestDetail {

using COS::Object;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;
namespace FF = FileFixtures;

typedef DocumentTestSupport::LibraryTest JpxAlphaTest;

const unsigned kAlphaWidth = 40;
const unsigned kAlphaHeight = 24;

// Interleaved samples, opacity last: every value differs from its
// neighbours, so a component dropped or moved shows.
std::string JpxAlphaPixels(unsigned colours) {
  std::string pixels;
  for (unsigned y = 0; y < kAlphaHeight; ++y)
    for (unsigned x = 0; x < kAlphaWidth; ++x) {
      for (unsigned c = 0; c < colours; ++c)
        pixels.push_back(static_cast<char>((x * 5 + y * 11 + c * 70) & 0xFF));
      pixels.push_back(static_cast<char>((255 - x * 6 + y) & 0xFF)); // opacity
    }
  return pixels;
}

std::string JpxAlphaPam(unsigned colours, const std::string& pixels) {
  return "P7\nWIDTH " + std::to_string(kAlphaWidth) + "\nHEIGHT " + std::to_string(kAlphaHeight) + "\nDEPTH " +
         std::to_string(colours + 1) + "\nMAXVAL 255\nTUPLTYPE " + (colours == 3 ? "RGB_ALPHA" : "GRAYSCALE_ALPHA") +
         "\nENDHDR\n" + pixels;
}

// A PNG of 8-bit samples, colour type 6 (RGBA) or 4 (grey + alpha).
std::string JpxAlphaPng(unsigned colours, const std::string& pixels) {
  auto chunk = [](const char* type, const std::string& body) {
    std::string out;
    const uint32_t length = static_cast<uint32_t>(body.size());
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<char>((length >> shift) & 0xFF));
    const std::string typed = std::string(type, 4) + body;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    out += typed;
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<char>((crc >> shift) & 0xFF));
    return out;
  };
  std::string header;
  for (const uint32_t value : {uint32_t(kAlphaWidth), uint32_t(kAlphaHeight)})
    for (int shift = 24; shift >= 0; shift -= 8)
      header.push_back(static_cast<char>((value >> shift) & 0xFF));
  header += std::string{8, static_cast<char>(colours == 3 ? 6 : 4), 0, 0, 0};
  std::string raw;
  const size_t rowBytes = size_t(kAlphaWidth) * (colours + 1);
  for (unsigned y = 0; y < kAlphaHeight; ++y)
    raw += std::string(1, '\0') + pixels.substr(y * rowBytes, rowBytes);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
         chunk("IEND", std::string());
}

// The samples of a PAM as opj_decompress writes it (for a .pnm name and a
// picture with opacity).
std::string JpxAlphaPamSamples(const std::string& pam) {
  const size_t end = pam.find("ENDHDR\n");
  return end == std::string::npos ? std::string() : pam.substr(end + 7);
}

// Every pixel's first colours components, without the opacity.
std::string JpxAlphaColoursOnly(const std::string& pixels, unsigned colours) {
  std::string out;
  for (size_t at = 0; at < pixels.size(); at += colours + 1)
    out.append(pixels, at, colours);
  return out;
}

TEST_F(JpxAlphaTest, SMaskInDataDecidesWhetherOpacityStays) {
  if (!FF::HaveTool("opj_compress") || !FF::HaveTool("opj_decompress")) {
    GTEST_SKIP() << "opj_compress/opj_decompress not installed (libopenjp2-tools)";
  }
  FF::PrivateFolder folder("tovi-jpxalpha");
  struct Source {
    unsigned colours;
    const char* suffix; // ".png": opacity marked in the file; ".pam": not marked
  };
  for (const Source& source : {Source{3, ".png"}, Source{1, ".png"}, Source{3, ".pam"}, Source{1, ".pam"}}) {
    const unsigned colours = source.colours;
    const std::string name = std::string(colours == 3 ? "rgba" : "ga") + (source.suffix + 1);
    SCOPED_TRACE(name);
    const std::string pixels = JpxAlphaPixels(colours);
    FF::WriteFile(folder.Path(name + source.suffix),
                  std::string(source.suffix) == ".png" ? JpxAlphaPng(colours, pixels) : JpxAlphaPam(colours, pixels));
    // Lossless (the tool's default), three resolution levels for the small size.
    ASSERT_EQ(FF::Status("opj_compress -n 3 -i " + FF::Quote(folder.Path(name + source.suffix)) + " -o " +
                         FF::Quote(folder.Path(name + ".jp2")) + " >/dev/null 2>&1"),
              0);
    ASSERT_EQ(FF::Status("opj_decompress -i " + FF::Quote(folder.Path(name + ".jp2")) + " -o " +
                         FF::Quote(folder.Path(name + "-back.pnm")) + " >/dev/null 2>&1"),
              0);
    const std::string theirs = JpxAlphaPamSamples(FF::ReadFile(folder.Path(name + "-back.pnm")));
    ASSERT_EQ(theirs, pixels); // lossless: the tool gives back what went in
    const std::string jp2 = FF::ReadFile(folder.Path(name + ".jp2"));

    struct Case {
      const char* what;
      int64_t smaskInData; // -1: no entry
      bool keepsOpacity;
    };
    const Case cases[] = {{"no SMaskInData", -1, false},
                          {"SMaskInData 0", 0, false},
                          {"SMaskInData 1", 1, true},
                          {"SMaskInData 2", 2, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Object stream;
      stream.MakeDictionary();
      stream.type = Object::Type::Stream;
      stream.dictionary.Set("Width", std::make_shared<Object>(int64_t(kAlphaWidth)));
      stream.dictionary.Set("Height", std::make_shared<Object>(int64_t(kAlphaHeight)));
      if (c.smaskInData >= 0)
        stream.dictionary.Set("SMaskInData", std::make_shared<Object>(c.smaskInData));
      std::string data = jp2;
      Filter::JpxDecodeResult result;
      ASSERT_EQ(CodeOf([&] { Filter::JPXDecode(data, stream, nullptr, result); }), "");
      EXPECT_EQ(data, c.keepsOpacity ? theirs : JpxAlphaColoursOnly(theirs, colours));
      // The colour space names the colours only, whether opacity stays or not.
      EXPECT_TRUE(result.SetColorSpace);
      EXPECT_EQ(result.ColorSpace, colours == 3 ? "DeviceRGB" : "DeviceGray");
      EXPECT_TRUE(result.SetBitsPerComponent);
      EXPECT_EQ(result.BitsPerComponent, 8u);
    }
  }
}

} // namespace JpxAlphaTestDetail
} // namespace MUZ
} // namespace Brevanteclor
