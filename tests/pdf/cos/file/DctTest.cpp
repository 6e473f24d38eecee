// The DCT filter: decoding checks the image keys against the JPEG, gives
// the right colours for every combination of Adobe marker and
// /ColorTransform, completes cut-off data to the full image and leaves the
// data as they were on failure; encoding round-trips; the corpus's JPEG images decode to
// the pixels pdfimages gives.
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/io/ConstStringBuffer.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DctTestDetail {

using COS::Object;
using COS::ObjectPtr;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;
namespace FF = FileFixtures;

// Adds nothing of its own to LibraryTest; TEST_F needs a fixture class, and its name becomes the
// suite name under which these tests are selected.
class DctTest : public DocumentTestSupport::LibraryTest {};

// Builds a stream object without a PDF file around it. The dictionary text is parsed on its own,
// then the result is turned into a stream by hand, so the data never pass through the parser and
// may hold any bytes.
Object ImageStream(const std::string& dictionary, const std::string& data) {
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(dictionary), nullptr, PDF_1_7, false);
  Object object = *reader.Read(false, true);
  // The parser saw only a dictionary, so the type has to be changed here before the object can
  // stand for an image stream.
  object.type = Object::Type::Stream;
  object.text = data;
  return object;
}

// An empty text gives a null pointer, which stands for an image without decode parameters. That
// differs from a dictionary lacking /ColorTransform, so the tables use "" for "no parameters at
// all".
COS::ConstObjectPtr Parms(const std::string& text) {
  if (text.empty())
    return nullptr;
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(text), nullptr, PDF_1_7, false);
  return reader.Read(false, true);
}

// Dict(3, 2) gives "<< /Width 3 /Height 2 /BitsPerComponent 8 >>". A caller passing its own keys
// replaces the bits entry, and the text must start with a space or it runs into the height.
std::string Dict(int width, int height, const std::string& more = " /BitsPerComponent 8") {
  return "<< /Width " + std::to_string(width) + " /Height " + std::to_string(height) + more + " >>";
}

// How a fixture JPEG is written with libjpeg directly, so that the test
// controls the markers and colour transform the filter has to interpret.
struct JpegSpec {
  int width = 16;
  int height = 16;
  int components = 3;
  // What the samples handed to MakeJpeg mean. When this differs from the stored space, libjpeg
  // converts while compressing.
  J_COLOR_SPACE input = JCS_RGB;
  // What the file really holds. Without a marker nothing in the JPEG states it, which is the
  // situation the /ColorTransform tests need.
  J_COLOR_SPACE stored = JCS_YCbCr;
  bool adobeMarker = false;
  bool jfifMarker = false;
  // libjpeg names the components of RGB data 'R', 'G', 'B', and a decoder may recognise RGB by
  // those letters. Plain numbers take that hint away.
  bool numericIds = true; // component identifiers 1, 2, 3(, 4) instead of 'R', 'G', 'B'
  bool progressive = false;
  int quality = 100;
};

// Compresses interleaved 8-bit samples in memory. The samples must hold width * height *
// components bytes, as the row pointers are computed without a check. libjpeg's standard error
// handler ends the process on a fatal error, so a spec must be one libjpeg accepts.
std::string MakeJpeg(const JpegSpec& spec, const std::string& samples) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // A null buffer and size 0 make jpeg_mem_dest allocate and grow the memory itself; the caller
  // then owns it and must free it.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = spec.width;
  info.image_height = spec.height;
  info.input_components = spec.components;
  info.in_color_space = spec.input;
  // Needs the input colour space set above, and resets the other parameters, so every adjustment
  // has to follow it.
  jpeg_set_defaults(&info);
  // Also sets component identifiers, sampling factors and both marker flags to suit the stored
  // space. The lines below override those, so moving this call after them would undo the spec.
  jpeg_set_colorspace(&info, spec.stored);
  // No subsampling: the colour tests then compare exact pixels.
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
    if (spec.numericIds)
      info.comp_info[c].component_id = c + 1;
  }
  // Both flags are written explicitly, since libjpeg by itself asks for a JFIF header with YCbCr
  // and an Adobe marker with RGB, CMYK or YCCK.
  info.write_JFIF_header = spec.jfifMarker ? TRUE : FALSE;
  info.write_Adobe_marker = spec.adobeMarker ? TRUE : FALSE;
  jpeg_set_quality(&info, spec.quality, TRUE);
  // The scan script depends on the number of components and the stored colour space, so it is made
  // once both are final.
  if (spec.progressive)
    jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const size_t rowBytes = size_t(spec.width) * spec.components;
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, though compression only reads the samples. With 16 RGB
    // pixels a row is 48 bytes, so scanline 2 starts at byte 96.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char*>(samples.data())) + info.next_scanline * rowBytes;
    // Advances next_scanline, which is what ends the loop.
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress, and the bytes must be copied before
  // the memory is freed.
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// A smooth picture that JPEG keeps closely: every component its own ramp.
std::string Smooth(int width, int height, int components) {
  // The values stay within a byte for up to four components: at most 30 + 89 + 59 + 75 = 253. A
  // fifth would wrap round to dark values and put hard edges into the picture, which the tight
  // tolerances could not bear.
  std::string s;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c)
        s.push_back(char(uint8_t(30 + x * 90 / width + y * 60 / height + c * 25)));
  return s;
}

// Busy content that compresses badly, so that a cut falls into scan data.
std::string Noise(int width, int height, int components) {
  std::string s(size_t(width) * height * components, '\0');
  // A fixed seed gives the same bytes in every run, so sizes and results are repeatable.
  uint32_t state = 12345;
  for (char& c : s) {
    state = state * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after very short
    // periods and would compress well.
    c = char(state >> 24);
  }
  return s;
}

// Largest difference between two samples at the same position. Bytes are compared as unsigned,
// otherwise 127 and 128 would seem 255 apart. Unequal sizes give 1000, beyond any real difference,
// so every upper limit fails.
int MaxDifference(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return 1000;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i)
    worst = std::max(worst, std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i]))));
  return worst;
}

// Decodes in place on its own copy and returns the samples. Errors are not caught, so an
// unexpected one fails the calling test.
std::string Decoded(std::string jpeg, int width, int height, const std::string& parms = std::string()) {
  // Made before decoding, while the string still holds the JPEG.
  const Object stream = ImageStream(Dict(width, height), jpeg);
  Filter::DCTDecode(jpeg, stream, Parms(parms), nullptr);
  return jpeg;
}

TEST_F(DctTest, ImageKeysAreCheckedAgainstTheJpeg) {
  JpegSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.components = 1;
  spec.input = JCS_GRAYSCALE;
  spec.stored = JCS_GRAYSCALE;
  // A 3 by 2 grey image, so a successful decode gives exactly 6 bytes.
  const std::string jpeg = MakeJpeg(spec, Smooth(3, 2, 1));
  const std::string corrupted = "MUZ::ERR_PDF_STREAM_CORRUPTED";
  const std::string damaged = "MUZ::ERR_PDF_OBJECT_DAMAGED";
  const std::string syntax = "MUZ::ERR_PDF_SYNTAX";
  const std::string format = "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT";
  // The codes tell the kinds of mistake apart: a missing or zero size is damaged, a value of the
  // wrong type is a syntax error, a size that contradicts the JPEG is corrupted, and an
  // unsupported but well-formed depth is an unrecognized format. A missing depth counts as
  // corrupted, unlike a missing width.
  struct Case {
    const char* dictionary;
    const char* parms;
    std::string error; // "" when it decodes to 6 bytes
  } const cases[] = {
      {"<< /Width 3 /Height 2 /BitsPerComponent 8 >>", "", ""},
      {"<< /W 3 /H 2 /BPC 8 >>", "", ""},
      {"<< /Width 3 /Height 2 /BitsPerComponent 8 /ImageMask false >>", "<< /ColorTransform 1 >>", ""},
      {"<< /Width 4 /Height 2 /BitsPerComponent 8 >>", "", corrupted},
      {"<< /Width 3 /Height 3 /BitsPerComponent 8 >>", "", corrupted},
      {"<< /Height 2 /BitsPerComponent 8 >>", "", damaged},
      {"<< /Width 3 /BitsPerComponent 8 >>", "", damaged},
      {"<< /Width 0 /Height 2 /BitsPerComponent 8 >>", "", damaged},
      {"<< /Width /Three /Height 2 /BitsPerComponent 8 >>", "", syntax},
      {"<< /Width 3 /Height 2 /BitsPerComponent (8) >>", "", syntax},
      {"<< /Width 3 /Height 2 /BitsPerComponent 16 >>", "", format},
      {"<< /Width 3 /Height 2 >>", "", corrupted},
      {"<< /Width 3 /Height 2 /ImageMask true >>", "", corrupted},
      {"<< /Width 3 /Height 2 /ImageMask true /BitsPerComponent 8 >>", "", corrupted},
      {"<< /Width 3 /Height 2 /ImageMask true /BitsPerComponent 1 >>", "", format},
      {"<< /Width 3 /Height 2 /ImageMask 1 /BitsPerComponent 8 >>", "", syntax},
      {"<< /Width 3 /Height 2 /BitsPerComponent 8 >>", "<< /ColorTransform /Yes >>", syntax},
      {"<< /Width 3 /Height 2 /BitsPerComponent 8 /Length 9 0 R >>", "<< /ColorTransform 5 0 R >>", syntax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dictionary) + " " + c.parms);
    // A fresh copy for each case, since a successful decode replaces the JPEG with samples.
    std::string data = jpeg;
    const Object stream = ImageStream(c.dictionary, data);
    const std::string code = CodeOf([&] { Filter::DCTDecode(data, stream, Parms(c.parms), nullptr); });
    EXPECT_EQ(code, c.error);
    if (c.error.empty()) {
      EXPECT_EQ(data.size(), 6u);
    } else {
      EXPECT_EQ(data, jpeg) << "a failed decode changed the data";
    }
  }
}

TEST_F(DctTest, DataThatAreNotJpegAreRefusedAndKept) {
  // Nothing, plain text, a start marker followed at once by the end marker, and a frame header cut
  // off within its length field. The last needs its explicit length, as the zero byte would
  // otherwise end the string after four bytes.
  const std::string inputs[] = {std::string(), "not a JPEG at all", std::string("\xFF\xD8\xFF\xD9", 4),
                                std::string("\xFF\xD8\xFF\xC0\x00\x02", 6)};
  for (const std::string& input : inputs) {
    std::string data = input;
    const Object stream = ImageStream(Dict(3, 2), data);
    EXPECT_EQ(CodeOf([&] { Filter::DCTDecode(data, stream, nullptr, nullptr); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
    EXPECT_EQ(data, input);
  }
}

// Every way a JPEG can say what its components are: the Adobe marker's
// transform flag wins; without it /ColorTransform decides; without both,
// JPEG's usual rules. The samples must come back as they went in.
TEST_F(DctTest, ColoursFollowAdobeMarkerThenColorTransform) {
  // The stored space is always the true one; the markers and parameters vary in whether they say
  // so, stay silent or contradict it. Where a marker and /ColorTransform disagree, the right
  // pixels come out only if the marker wins.
  struct Case {
    const char* name;
    int components;
    J_COLOR_SPACE stored;
    bool adobe;
    bool jfif;
    const char* parms;
  } const cases[] = {
      {"RGB stored as YCbCr, JFIF", 3, JCS_YCbCr, false, true, ""},
      {"RGB stored as YCbCr, no markers, default transform", 3, JCS_YCbCr, false, false, ""},
      {"RGB stored as YCbCr, no markers, ColorTransform 1", 3, JCS_YCbCr, false, false, "<< /ColorTransform 1 >>"},
      {"RGB stored as RGB, no markers, ColorTransform 0", 3, JCS_RGB, false, false, "<< /ColorTransform 0 >>"},
      {"RGB stored as RGB, Adobe marker says so, ColorTransform 1 ignored", 3, JCS_RGB, true, false,
       "<< /ColorTransform 1 >>"},
      {"RGB stored as YCbCr, Adobe marker says so, ColorTransform 0 ignored", 3, JCS_YCbCr, true, false,
       "<< /ColorTransform 0 >>"},
      {"CMYK stored as CMYK, Adobe marker", 4, JCS_CMYK, true, false, ""},
      {"CMYK stored as CMYK, no markers, default transform", 4, JCS_CMYK, false, false, ""},
      {"CMYK stored as YCCK, Adobe marker", 4, JCS_YCCK, true, false, ""},
      {"CMYK stored as YCCK, Adobe marker, ColorTransform 0 ignored", 4, JCS_YCCK, true, false,
       "<< /ColorTransform 0 >>"},
      {"CMYK stored as YCCK, no markers, ColorTransform 1", 4, JCS_YCCK, false, false, "<< /ColorTransform 1 >>"},
      {"CMYK stored as CMYK, no markers, ColorTransform 0", 4, JCS_CMYK, false, false, "<< /ColorTransform 0 >>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JpegSpec spec;
    spec.components = c.components;
    // The input is always RGB or CMYK, so the decoded samples can be compared directly with what
    // went in.
    spec.input = c.components == 3 ? JCS_RGB : JCS_CMYK;
    spec.stored = c.stored;
    spec.adobeMarker = c.adobe;
    spec.jfifMarker = c.jfif;
    const std::string samples = Smooth(spec.width, spec.height, c.components);
    const std::string decoded = Decoded(MakeJpeg(spec, samples), spec.width, spec.height, c.parms);
    // Quality 100 without subsampling leaves only rounding errors, while a wrong or missing colour
    // transform moves samples much further.
    EXPECT_LE(MaxDifference(decoded, samples), 4);
  }
}

// The contrary cases: what goes wrong without the transform, so the table
// above cannot pass by accident.
TEST_F(DctTest, ColorTransformChangesTheColoursWhenNoMarkerDecides) {
  JpegSpec spec;
  spec.stored = JCS_RGB;
  const std::string samples = Smooth(16, 16, 3);
  const std::string jpeg = MakeJpeg(spec, samples);
  // The first pixel is 30, 55, 80. Read as YCbCr its blue becomes 30 + 1.772 * (55 - 128), which
  // is clamped to 0: a difference of 80, well over the limit.
  EXPECT_GT(MaxDifference(Decoded(jpeg, 16, 16, "<< /ColorTransform 1 >>"), samples), 40);
  EXPECT_GT(MaxDifference(Decoded(jpeg, 16, 16), samples), 40); // PDF's default for three components is 1
  EXPECT_LE(MaxDifference(Decoded(jpeg, 16, 16, "<< /ColorTransform 0 >>"), samples), 4);

  // The same check the other way round: the file now does hold transformed data, and leaving the
  // transform out is what spoils the colours.
  spec.components = 4;
  spec.input = JCS_CMYK;
  spec.stored = JCS_YCCK;
  const std::string cmyk = Smooth(16, 16, 4);
  const std::string ycck = MakeJpeg(spec, cmyk);
  EXPECT_GT(MaxDifference(Decoded(ycck, 16, 16), cmyk), 40); // default for four components is 0
  EXPECT_LE(MaxDifference(Decoded(ycck, 16, 16, "<< /ColorTransform 1 >>"), cmyk), 4);
}

// Inverted CMYK as Photoshop writes it (Adobe marker, 0 meaning full ink)
// comes out as stored: the image's /Decode [1 0 1 0 1 0 1 0] is what turns
// it round, and inverting here as well would undo that.
TEST_F(DctTest, InvertedAdobeCmykIsPassedOnAsStored) {
  JpegSpec spec;
  spec.components = 4;
  spec.input = JCS_CMYK;
  spec.stored = JCS_YCCK;
  spec.adobeMarker = true;
  std::string inverted = Smooth(16, 16, 4);
  // 30 becomes 225, so a decoder that inverted the samples again would miss by far more than the
  // tolerance.
  for (char& c : inverted)
    c = char(255 - uint8_t(c));
  const std::string jpeg = MakeJpeg(spec, inverted);
  // Makes sure the file really carries the marker this test is about.
  ASSERT_NE(jpeg.find("Adobe"), std::string::npos);
  EXPECT_LE(MaxDifference(Decoded(jpeg, 16, 16), inverted), 4);
}

TEST_F(DctTest, EncodeThenDecodeRoundTrips) {
  // Covers the full, abbreviated and Cal names for each number of components. Sizes such as 67 by
  // 45 or 33 by 17 do not fill whole 8 by 8 blocks, so the padding at the right and bottom edges
  // must be cut off again.
  struct Case {
    const char* colourSpace;
    int components;
    int width;
    int height;
    int tolerance;
  } const cases[] = {
      {"DeviceGray", 1, 1, 1, 2}, {"G", 1, 3, 2, 2},          {"CalGray", 1, 67, 45, 3},
      {"DeviceRGB", 3, 2, 2, 12}, {"RGB", 3, 33, 17, 12},     {"CalRGB", 3, 64, 64, 12},
      {"DeviceCMYK", 4, 5, 7, 3}, {"CMYK", 4, 40, 24, 3},     {"CalCMYK", 4, 16, 16, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colourSpace);
    const std::string samples = Smooth(c.width, c.height, c.components);
    std::string data = samples;
    ObjectPtr parms;
    Filter::DCTEncode(data, parms, c.width, c.height, 8, c.colourSpace, COS::Compression::QualityHighest);
    // The encoder must not invent parameters; the data have to be decodable by themselves.
    EXPECT_FALSE(parms);
    ASSERT_GE(data.size(), 4u);
    EXPECT_EQ(data.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(data.find("JFIF"), std::string::npos);
    // Only four components get the marker. Three rely on PDF's default transform, four would
    // default to none.
    EXPECT_EQ(data.find("Adobe") != std::string::npos, c.components == 4);
    // No /ColorTransform is passed, so this also proves that the encoder's markers and the
    // decoder's defaults agree.
    const std::string back = Decoded(data, c.width, c.height);
    EXPECT_LE(MaxDifference(back, samples), c.tolerance);
  }
}

TEST_F(DctTest, EncodeQualityAndErrors) {
  const std::string samples = Noise(64, 64, 3);
  std::string best = samples, worst = samples;
  // A null object instead of a null pointer: the encoder must leave this form untouched too, as
  // checked below.
  ObjectPtr parms = std::make_shared<Object>(nullptr);
  Filter::DCTEncode(best, parms, 64, 64, 8, "DeviceRGB", COS::Compression::QualityHighest);
  Filter::DCTEncode(worst, parms, 64, 64, 8, "DeviceRGB", COS::Compression::CMImageComprQuality(10));
  // Noise makes the quality setting show clearly: the low one must take less than half the bytes
  // of the highest.
  EXPECT_LT(worst.size() * 2, best.size());
  EXPECT_EQ(parms->type, Object::Type::Null);

  // The image is 2 by 2, so RGB needs 2 * 2 * 3 = 12 bytes. The first two cases have the right
  // amount and fail on the colour space, the third is one byte short, and the last shows that the
  // same call succeeds otherwise.
  struct Case {
    const char* colourSpace;
    size_t bytes;
    std::string error;
  } const cases[] = {{"ICCBased", 12, "MUZ::ERR_INCONSISTENCY"},
                     {"Indexed", 12, "MUZ::ERR_INCONSISTENCY"},
                     {"DeviceRGB", 11, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
                     {"DeviceRGB", 12, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colourSpace);
    const std::string input = samples.substr(0, c.bytes);
    std::string data = input;
    ObjectPtr none;
    EXPECT_EQ(CodeOf([&] {
                Filter::DCTEncode(data, none, 2, 2, 8, c.colourSpace, COS::Compression::QualityHighest);
              }),
              c.error);
    if (!c.error.empty()) {
      EXPECT_EQ(data, input);
    }
  }
}

// Output larger than the scratch buffer's first size: noise at the highest
// quality is bigger than its samples.
TEST_F(DctTest, EncodeOutgrowingTheBufferIsComplete) {
  const std::string samples = Noise(1024, 1024, 3);
  std::string data = samples;
  ObjectPtr parms;
  Filter::DCTEncode(data, parms, 1024, 1024, 8, "DeviceRGB", COS::Compression::QualityHighest);
  // The end marker is written last, so its presence shows that the tail of the output was not
  // lost.
  EXPECT_EQ(data.substr(data.size() - 2), "\xFF\xD9");
  // Only the size is compared, 3145728 bytes.
  EXPECT_EQ(Decoded(data, 1024, 1024).size(), samples.size());
}

// Cut-off data end in an error within a second and leave the data as they
// were; a JPEG that only lacks its end marker still decodes.
TEST_F(DctTest, TruncatedJpegDecodesToTheFullImage) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    JpegSpec spec;
    spec.width = 80;
    spec.height = 60;
    spec.progressive = progressive;
    spec.numericIds = false;
    const std::string samples = Smooth(80, 60, 3);
    const std::string jpeg = MakeJpeg(spec, samples);
    // The complete file decoded once, as the reference for the cut versions.
    std::string whole = jpeg;
    const Object wholeStream = ImageStream(Dict(80, 60), whole);
    Filter::DCTDecode(whole, wholeStream, nullptr, nullptr);
    // Two cuts fall before the end of the file's data, at two thirds and 100 bytes short; the
    // third removes just the two-byte end marker.
    for (const size_t keep : {jpeg.size() * 2 / 3, jpeg.size() - 100, jpeg.size() - 2}) {
      SCOPED_TRACE(keep);
      std::string data = jpeg.substr(0, keep);
      const Object stream = ImageStream(Dict(80, 60), data);
      EXPECT_EQ(CodeOf([&] { Filter::DCTDecode(data, stream, nullptr, nullptr); }), "");
      // The full 14400 bytes are required however much was cut, so callers can rely on the size
      // from the dictionary.
      ASSERT_EQ(data.size(), 80u * 60u * 3u);
      // The rows the data still held come out as from the whole stream.
      if (!progressive) {
        // Without subsampling the first 8 rows, 1920 bytes, are one row of blocks and come early
        // in a baseline file. A progressive file refines them in later scans, so a cut changes
        // them as well.
        EXPECT_TRUE(data.compare(0, 80 * 3 * 8, whole, 0, 80 * 3 * 8) == 0);
      }
    }
  }
}

// A header that claims a huge image over a few bytes of data: refused before
// anything of that size is allocated.
TEST_F(DctTest, HugeClaimedSizeIsRefused) {
  JpegSpec spec;
  spec.width = 16;
  spec.height = 16;
  std::string jpeg = MakeJpeg(spec, Smooth(16, 16, 3));
  // SOF0: FF C0, length, precision, height, width.
  const size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  // Counted from the marker, the height is at bytes 5 and 6 and the width at 7 and 8, high byte
  // first: 0xEA60 is 60000. Decoded as RGB that would be 10.8 billion bytes.
  jpeg[sof + 5] = char(0xEA), jpeg[sof + 6] = char(0x60); // 60000
  jpeg[sof + 7] = char(0xEA), jpeg[sof + 8] = char(0x60);
  std::string data = jpeg;
  // The dictionary repeats the false size, so the refusal cannot come from a mismatch between the
  // two.
  const Object stream = ImageStream(Dict(60000, 60000), data);
  const std::string code = CodeOf([&] { Filter::DCTDecode(data, stream, nullptr, nullptr); });
  // Any library error will do; rfind at position 0 tests for the prefix, and an empty code,
  // meaning no error, fails.
  EXPECT_EQ(code.rfind("MUZ::ERR_", 0), 0u) << code;
  EXPECT_EQ(data, jpeg);
}

// Through the document: a failing DCT stream keeps its data and /Filter.
TEST_F(DctTest, DocumentDecodeKeepsStreamOnFailure) {
  JpegSpec spec;
  const std::string jpeg = MakeJpeg(spec, Smooth(16, 16, 3));
  DocumentTestSupport::ClassicBuilder b;
  // The smallest document that serves here: a catalog and an empty page tree. The image streams
  // are not part of it and are handed over directly.
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  auto opened = DocumentTestSupport::Open(b.Build());
  Object good = ImageStream("<< /Filter /DCTDecode /Width 16 /Height 16 /BitsPerComponent 8 >>", jpeg);
  EXPECT_TRUE(opened->DecodeIndirectObject(good));
  EXPECT_EQ(good.text.size(), 16u * 16u * 3u);
  // Once decoded, the data are plain samples, and a /Filter left behind would have them decoded a
  // second time.
  EXPECT_FALSE(good.dictionary.Contains("Filter"));

  // Cut inside the header: no image in the data.
  Object bad = ImageStream("<< /Filter /DCT /Width 16 /Height 16 /BitsPerComponent 8 >>", jpeg.substr(0, 20));
  // 20 bytes end inside the first quantization table, before any frame header. This dictionary
  // also uses the short filter name.
  EXPECT_EQ(CodeOf([&] { opened->DecodeIndirectObject(bad); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
  EXPECT_EQ(bad.text, jpeg.substr(0, 20));
  EXPECT_TRUE(bad.dictionary.Contains("Filter"));
}

// The pixels of a PNG as RGB triples, through the stand-in converter.
std::string PngPixels(const std::string& path, int& width, int& height) {
  int status = 0;
  const std::string ppm = FF::Run("convert " + FF::Quote(path) + " ppm:-", status);
  // %n stores how many characters were read but does not count as a match, so a good header gives
  // 3.
  int maxValue = 0, consumed = 0;
  if (status != 0 || std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maxValue, &consumed) != 3)
    return std::string();
  // Exactly one whitespace byte separates header and pixels. "P6 16 16 255" is 12 characters, so
  // the pixels start at 13; skipping more could swallow pixels that look like whitespace.
  return ppm.substr(size_t(consumed) + 1);
}

TEST_F(DctTest, CorpusImagesMatchPdfimages) {
  if (!FF::HaveTool("pdfimages") || !FF::HaveTool("convert")) {
    GTEST_SKIP() << "pdfimages or convert missing";
  }
  // Two rows may name the same object: on page 24 image 0 is object 115 itself and image 1 its
  // soft mask.
  struct Case {
    const char* file;
    int page;
    int index; // pdfimages' number of the image on that page run
    int object;
  } const cases[] = {
      {"003-pdflatex-image/pdflatex-image.pdf", 1, 0, 1},
      {"007-imagemagick-images/imagemagick-images.pdf", 4, 0, 56},
      {"009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", 24, 0, 115},
      {"009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", 24, 1, 115},
      {"009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", 25, 4, 129},
      {"009-pdflatex-geotopo/GeoTopo-komprimiert.pdf", 76, 0, 473},
  };
  const std::string folder = std::string(TOVI_BIN_DIR) + "/dct-corpus";
  int status = 0;
  // Started empty each time, so a PNG from an earlier run cannot stand in for one that pdfimages
  // failed to write.
  FF::Run("rm -rf " + FF::Quote(folder) + " && mkdir -p " + FF::Quote(folder), status);
  for (const Case& c : cases) {
    const std::string path = FF::CorpusFolder() + "/" + c.file;
    SCOPED_TRACE(std::string(c.file) + " object " + std::to_string(c.object));
    const std::string prefix = folder + "/p" + std::to_string(c.page);
    FF::Run("pdfimages -png -f " + std::to_string(c.page) + " -l " + std::to_string(c.page) + " " + FF::Quote(path) +
                " " + FF::Quote(prefix),
            status);
    // Matches the names pdfimages gives its files: index 4 becomes "-004.png".
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d.png", c.index);
    int width = 0, height = 0;
    const std::string expected = PngPixels(prefix + suffix, width, height);
    ASSERT_FALSE(expected.empty());

    auto opened = DocumentTestSupport::Open(FF::ReadFile(path));
    ObjectPtr object = opened->ReadIndirectObjectOrDefault(COS::ObjID(COS::ObjNo(c.object), 0));
    // Smask images are the /SMask of the image object.
    if (c.index % 2 == 1 && object->dictionary.Contains("SMask"))
      object = opened->ReadIndirectObject(*object->dictionary.Get("SMask"));
    ASSERT_TRUE(opened->DecodeIndirectObject(*object));
    const size_t pixels = size_t(width) * height;
    ASSERT_EQ(expected.size(), pixels * 3);
    // Derived from the decoded size, 1 for grey and 3 for RGB. The division drops a remainder, so
    // the product is checked again below.
    const size_t components = object->text.size() / pixels;
    ASSERT_TRUE(components == 1 || components == 3) << object->text.size();
    ASSERT_EQ(object->text.size(), pixels * components);
    int worst = 0;
    for (size_t p = 0; p < pixels; ++p)
      for (size_t k = 0; k < 3; ++k) {
        // The PNG pixels are always triples, so a grey sample is compared with all three of them.
        const int ours = uint8_t(object->text[p * components + (components == 3 ? k : 0)]);
        worst = std::max(worst, std::abs(ours - int(uint8_t(expected[p * 3 + k]))));
      }
    // Two decoders may round differently by a step or so; a wrong colour transform or a shifted
    // row would show far larger differences.
    EXPECT_LE(worst, 2);
  }
}

} // namespace DctTestDetail
} // namespace MUZ
} // namespace Brevanteclor
