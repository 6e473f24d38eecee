// CCITT fax data: our own Group 3/4 decoder on hand-made bit strings for each
// coding mode and parameter, the filter (libtiff first, our decoder when
// libtiff refuses) on the corpus image, on libtiff's own Group 4 output and on
// garbage, and the Group 4 encoder.
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/filter/CCITTFax.h"
#include "pdf/cos/filter/CCITTFaxDecoder.h"
#include "pdf/cos/filter/RunLength.h"
#include "pdf/cos/filter/TiffLibrary.h"
#include "pdf/io/ConstStringBuffer.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <cstdarg>
#include <cstdio>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace CcittTestDetail {

using COS::Object;
using COS::ObjectPtr;
using DocumentTestSupport::CodeOf;
namespace Filter = COS::Filter;
namespace FF = FileFixtures;
namespace DP = DocumentProbe;

// Bytes from a bit string such as "1011 011"; spaces are for the reader, the
// last byte is padded with 0 bits.
std::string Bits(const std::string& text) {
  std::string bytes;
  int count = 0;
  unsigned current = 0;
  for (char c : text) {
    if (c != '0' && c != '1')
      continue;
    current = (current << 1) | (c == '1' ? 1u : 0u);
    if (++count == 8) {
      bytes.push_back(static_cast<char>(current));
      count = 0;
      current = 0;
    }
  }
  if (count > 0)
    bytes.push_back(static_cast<char>(current << (8 - count)));
  return bytes;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    text.push_back(digits[c >> 4]);
    text.push_back(digits[c & 15]);
  }
  return text;
}

struct DecoderParms {
  int32_t k = 0;
  bool align = false;
  int32_t columns = 8;
  int32_t rows = 0;
  bool endOfBlock = true;
  bool blackIs1 = false;
};

// Everything the decoder gives, up to a bound that only a runaway would reach.
std::string DecodeAll(const std::string& coded, const DecoderParms& p) {
  Filter::CCITTFaxDecoder decoder(p.k, p.align, p.columns, p.rows, p.endOfBlock, p.blackIs1, coded.data(),
                                  coded.size());
  std::string out;
  for (int c; out.size() < 100000000 && (c = decoder.GetChar()) >= 0;)
    out.push_back(static_cast<char>(c));
  return out;
}

DecoderParms Parms(int32_t k, int32_t columns, bool blackIs1 = false) {
  DecoderParms p;
  p.k = k;
  p.columns = columns;
  p.blackIs1 = blackIs1;
  return p;
}

struct DecoderCase {
  const char* name;
  DecoderParms parms;
  const char* bits;
  const char* expected; // hex of every byte the decoder gives
};

// Codes used: white 2 0111, 3 1000, 4 1011, 5 1100, 8 10011, 10 00111,
// 11 01000, 0 00110101; black 2 11, 3 10, 4 011, 6 0010, 7 00011, 8 000101;
// modes pass 0001, horizontal 001, V0 1, VR1 011, VL1 010, VR2 000011,
// VL2 000010, VR3 0000011, VL3 0000010; end-of-line 000000000001.
const char* const kEol = "000000000001";

std::vector<DecoderCase> DecoderCases() {
  const std::string eol = kEol;
  DecoderParms rows2 = Parms(0, 8);
  rows2.endOfBlock = false;
  rows2.rows = 2;
  DecoderParms aligned = Parms(0, 8);
  aligned.align = true;
  static std::vector<std::string> keep; // the bit strings outlive the table
  auto s = [](const std::string& text) {
    keep.push_back(text);
    return keep.back().c_str();
  };
  return {
      {"1D one white run fills the row without a black code", Parms(0, 8), "10011", "FF"},
      {"1D BlackIs1 inverts", Parms(0, 8, true), "10011", "00"},
      {"1D 10 columns pad the second byte with 0 bits", Parms(0, 10), "00111", "FFC0"},
      {"1D 10 columns BlackIs1 inverts the padding too", Parms(0, 10, true), "00111", "003F"},
      {"1D runs across a byte boundary", Parms(0, 16), "1000 11 01000", "E7FF"},
      {"1D runs past Columns are cut", Parms(0, 8), "1100 00011", "F8"},
      {"1D white run 0 starts with black", Parms(0, 8), "00110101 000101", "00"},
      {"1D rows separated by end-of-line codes", Parms(0, 8), s("10011" + eol + "0111 0010"), "FFC0"},
      {"1D return to control ends the data", Parms(0, 8),
       s("10011" + eol + eol + eol + eol + eol + eol + "10011"), "FF"},
      {"1D end-of-line where a white run belongs moves back 2", Parms(0, 8), s("1011 11" + eol + "011"), "F0"},
      {"EncodedByteAlign skips to the next byte after each row", aligned, "10011 000 0111 0010", "FFC0"},
      {"EndOfBlock false stops after Rows rows", rows2, "10011 10011 10011 10011", "FFFF"},
      {"2D vertical 0 on a white reference", Parms(-1, 8), "1 1", "FFFF"},
      {"2D horizontal then vertical 0", Parms(-1, 8), "001 0111 11 1", "CF"},
      {"2D pass mode", Parms(-1, 8), "001 0111 11 1  0001 1", "CFFF"},
      {"2D vertical right and left", Parms(-1, 8),
       s("001 0111 11 1  011 000011 010 1  000010 0000010 1 1  0000011 1"), "CFE29EF0"},
      {"2D end of facsimile block ends the data", Parms(-1, 8), s("1" + eol + eol + "1 1 1"), "FF"},
      {"2D data ending inside a row drops that row", Parms(-1, 8), "1 001 0111", "FF"},
      {"mixed: the bit after end-of-line picks the coding", Parms(2, 8),
       s("1011 011" + eol + "0 011 1" + eol + "1 0111 0010"), "F0F8C0"},
      {"empty data gives nothing", Parms(-1, 8), "", ""},
  };
}

TEST(CcittDecoderTest, HandMadeBitStrings) {
  for (const DecoderCase& c : DecoderCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Hex(DecodeAll(Bits(c.bits), c.parms)), c.expected);
  }
}

TEST(CcittDecoderTest, ByteAlignmentChangesTheReading) {
  // The same bits read without alignment take the padding as code bits.
  EXPECT_NE(Hex(DecodeAll(Bits("10011 000 0111 0010"), Parms(0, 8))), "FFC0");
}

TEST(CcittDecoderTest, ExtendedMakeUpCodes) {
  // 2560 + 1664 + 0 white (extended make-up, make-up, terminating), then
  // black 4 in a row of 4228 pixels.
  const std::string coded = Bits("000000011111 011000 00110101 011");
  const std::string out = DecodeAll(coded, Parms(0, 4228));
  ASSERT_EQ(out.size(), (4228u + 7) / 8);
  EXPECT_EQ(out.substr(0, 528), std::string(528, '\xFF'));
  EXPECT_EQ(Hex(out.substr(528)), "00");
}

TEST(CcittDecoderTest, DamagedDataStaysInsideItsArraysAndEnds) {
  // Left moves at the start of every row, long runs of zero-length runs,
  // random bytes: the decoder ends, within a bounded output, and gives whole
  // rows.
  std::mt19937 random(7);
  std::vector<std::string> inputs = {Bits(std::string(4000, '0') + "1"), std::string(5000, '\x02'),
                                     std::string(5000, '\x04'), std::string(3000, '\xFF')};
  for (int i = 0; i < 20; ++i) {
    std::string bytes(4096, '\0');
    for (char& c : bytes)
      c = static_cast<char>(random());
    inputs.push_back(bytes);
  }
  for (int32_t k : {-1, 0, 3}) {
    for (const std::string& input : inputs) {
      DecoderParms p = Parms(k, 37);
      const std::string out = DecodeAll(input, p);
      EXPECT_EQ(out.size() % 5, 0u);
      EXPECT_LE(out.size(), (input.size() * 8 + 2) * 5);
    }
  }
}

// A stream object from its dictionary text and its data.
Object Stream(const std::string& dictionary, const std::string& data) {
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(dictionary), nullptr, PDF_1_7, false);
  Object object = *reader.Read(false, true);
  object.type = Object::Type::Stream;
  object.text = data;
  return object;
}

ObjectPtr Dict(const std::string& text) {
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(text), nullptr, PDF_1_7, false);
  return reader.Read(false, true);
}

class CcittFilterTest : public DocumentTestSupport::LibraryTest {};

const char* const kCorpusFile = "/007-imagemagick-images/imagemagick-CCITTFaxDecode.pdf";

// poppler's rows of the corpus image (PBM: a set bit is black).
std::string PopplerRows(const std::string& path, int width, int height) {
  FF::PrivateFolder folder("tovi-ccitt");
  int status = 0;
  FF::Run("pdfimages -f 1 -l 1 " + FF::Quote(path) + " " + FF::Quote(folder.Path("img")), status);
  if (status != 0)
    return std::string();
  const std::string pbm = FF::ReadFile(folder.Path("img-000.pbm"));
  const size_t size = size_t((width + 7) / 8) * height;
  return pbm.size() < size ? std::string() : pbm.substr(pbm.size() - size);
}

std::string Inverted(std::string bytes) {
  for (char& c : bytes)
    c = static_cast<char>(~c);
  return bytes;
}

TEST_F(CcittFilterTest, CorpusImageDecodesAsPopplerAndOurDecoderAgrees) {
  const std::string path = FF::CorpusFolder() + kCorpusFile;
  const std::string reference = PopplerRows(path, 16, 16);
  ASSERT_EQ(reference.size(), 32u) << "pdfimages did not give the image";

  const DP::Opened opened = DP::Open(path, "", false);
  ObjectPtr object = opened.document->GetObject(COS::ObjID(8, 0));
  ASSERT_EQ(object->type, Object::Type::Stream);
  const std::string coded = object->text;
  ASSERT_EQ(CodeOf([&] { opened.document->DecodeIndirectObject(*object); }), "");
  // BlackIs1 false: a set bit is white, the opposite of PBM.
  EXPECT_EQ(Hex(object->text), Hex(Inverted(reference)));
  EXPECT_FALSE(object->dictionary.Contains("Filter"));

  // Our own decoder, on the same coded bytes, gives the same rows.
  DecoderParms p = Parms(-1, 16);
  p.rows = 16;
  EXPECT_EQ(Hex(DecodeAll(coded, p)), Hex(Inverted(reference)));
}

std::string RandomImage(uint32_t width, uint32_t height, unsigned seed, bool runs) {
  std::mt19937 random(seed);
  const size_t rowBytes = (width + 7) / 8;
  std::string image(rowBytes * height, '\0');
  if (!runs) {
    for (char& c : image)
      c = static_cast<char>(random());
  } else {
    // Fax-like content: runs of random length, rows similar to the one above.
    for (uint32_t y = 0; y < height; ++y) {
      bool black = false;
      uint32_t x = 0;
      while (x < width) {
        const uint32_t run = 1 + random() % 40;
        for (uint32_t i = x; i < std::min(width, x + run); ++i)
          if (black)
            image[y * rowBytes + i / 8] |= static_cast<char>(0x80 >> (i % 8));
        x += run;
        black = !black;
      }
    }
  }
  // The padding bits of each row stay 0, as the decoders give them.
  if (width % 8)
    for (uint32_t y = 0; y < height; ++y)
      image[y * rowBytes + rowBytes - 1] &= static_cast<char>(0xFF << (8 - width % 8));
  return image;
}

TEST_F(CcittFilterTest, EncodeThenDecodeThroughLibtiffAndOurDecoder) {
  struct Size {
    uint32_t width, height;
    bool runs;
  };
  const Size sizes[] = {{13, 7, false}, {16, 2, false}, {1, 1, false}, {1728, 40, true}, {300, 100, false},
                        {2600, 3, true}};
  unsigned seed = 1;
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const std::string image = RandomImage(size.width, size.height, seed++, size.runs);
    std::string data = image;
    ObjectPtr parms;
    ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxEncode(data, parms, size.width, size.height, 1); }), "");
    ASSERT_TRUE(parms && parms->type == Object::Type::Dictionary);
    ASSERT_EQ(parms->dictionary.Size(), 4u);
    EXPECT_EQ(parms->dictionary[0].key, "K");
    EXPECT_EQ(parms->dictionary.Get("K")->ToInt(), -1);
    EXPECT_EQ(parms->dictionary[1].key, "Columns");
    EXPECT_EQ(parms->dictionary.Get("Columns")->ToInt(), int64_t(size.width));
    EXPECT_EQ(parms->dictionary[2].key, "Rows");
    EXPECT_EQ(parms->dictionary.Get("Rows")->ToInt(), int64_t(size.height));
    EXPECT_EQ(parms->dictionary[3].key, "BlackIs1");
    EXPECT_TRUE(parms->dictionary.Get("BlackIs1")->ToBoolean());

    // Our decoder on libtiff's Group 4 output.
    DecoderParms p = Parms(-1, int32_t(size.width), true);
    p.rows = int32_t(size.height);
    const std::string ours = DecodeAll(data, p);
    // Our decoder inverts a row's padding bits with the pixels.
    std::string unpadded = ours.substr(0, image.size());
    const size_t rowBytes = (size.width + 7) / 8;
    if (size.width % 8)
      for (size_t y = 0; y < size.height && (y + 1) * rowBytes <= unpadded.size(); ++y)
        unpadded[y * rowBytes + rowBytes - 1] &= static_cast<char>(0xFF << (8 - size.width % 8));
    EXPECT_TRUE(unpadded == image) << "our decoder differs";
    // Without EndOfBlock the codes are looked up one bit length at a time
    // instead of through fixed windows; the rows must come out the same.
    DecoderParms bitwise = p;
    bitwise.endOfBlock = false;
    EXPECT_EQ(Hex(DecodeAll(data, bitwise)), Hex(ours)) << "the two code lookups differ";

    // The filter (libtiff) with the parameters the encoder wrote.
    const Object stream = Stream("<< /Width " + std::to_string(size.width) + " /Height " +
                                     std::to_string(size.height) + " /BitsPerComponent 1 >>",
                                 data);
    std::string decoded = data;
    ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxDecode(decoded, stream, parms, nullptr); }), "");
    // libtiff fills a row's padding bits as it likes.
    if (size.width % 8)
      for (size_t y = 0; y < size.height && (y + 1) * rowBytes <= decoded.size(); ++y)
        decoded[y * rowBytes + rowBytes - 1] &= static_cast<char>(0xFF << (8 - size.width % 8));
    EXPECT_EQ(Hex(decoded), Hex(image)) << "filter differs";
  }
}

TEST_F(CcittFilterTest, SoftwareFallbackGivesExactlyTheImageSize) {
  // Bits libtiff refuses for two rows or more (the first row lacks the
  // end-of-line code in front that EndOfLine promises), which our decoder
  // reads: the result is padded to ceil(Width / 8) x Height. The last coded
  // row is there too, although the decoder has taken the last coded byte
  // before it hands out that row's first byte.
  const std::string coded = Bits(std::string("10011") + kEol + "0111 0010");
  for (int height : {2, 5}) {
    SCOPED_TRACE(height);
    const Object stream = Stream("<< /Width 8 /Height " + std::to_string(height) + " /BitsPerComponent 1 >>", coded);
    std::string data = coded;
    const ObjectPtr parms = Dict("<< /K 0 /Columns 8 /EndOfLine true /EndOfBlock false >>");
    const std::string code = CodeOf([&] { Filter::CCITTFaxDecode(data, stream, parms, nullptr); });
    ASSERT_EQ(code, "");
    ASSERT_EQ(data.size(), size_t(height));
    EXPECT_EQ(uint8_t(data[0]), 0xFF);
    if (height > 1) {
      EXPECT_EQ(uint8_t(data[1]), 0xC0);
    }
  }
}

// What libtiff's process-wide error handler hears, and whether at each
// report it was still the one the program set.
namespace TiffReports {
std::atomic<int> heard{0};
std::atomic<int> heardWhileSwapped{0};
void Note(thandle_t, const char*, const char*, va_list) {
  ++heard;
  // The handler in force now, put back at once.
  const TIFFErrorHandlerExt now = TIFFSetErrorHandlerExt(Note);
  if (now != Note) {
    ++heardWhileSwapped;
    TIFFSetErrorHandlerExt(now);
  }
}
} // namespace TiffReports

TEST_F(CcittFilterTest, TheDecoderLeavesLibtiffsHandlersAlone) {
  // The process-wide handler stays the program's while a decode runs, so
  // that libtiff's reports on other threads (the engine's TIFF writer, an
  // image reader) meanwhile go where the program sent them; the decode's own
  // reports of bad code words reach it too.
  std::mt19937 random(11);
  std::string coded(64, '\0');
  for (char& c : coded)
    c = static_cast<char>(random());
  const Object stream = Stream("<< /Width 1728 /Height 2200 /BitsPerComponent 1 >>", coded);
  const ObjectPtr parms = Dict("<< /K -1 /Columns 1728 >>");
  TiffReports::heard = 0;
  TiffReports::heardWhileSwapped = 0;
  const TIFFErrorHandlerExt before = TIFFSetErrorHandlerExt(TiffReports::Note);
  std::string data = coded;
  const std::string code = CodeOf([&] { Filter::CCITTFaxDecode(data, stream, parms, nullptr); });
  const TIFFErrorHandlerExt after = TIFFSetErrorHandlerExt(before);
  EXPECT_EQ(code, "");
  EXPECT_EQ(after, &TiffReports::Note);
  EXPECT_GT(TiffReports::heard.load(), 0);
  EXPECT_EQ(TiffReports::heardWhileSwapped.load(), 0);
}

// Every field the filter sets on its libtiff handle, as (tag, value), seen
// through the filter's own entry point for TIFFSetField.
namespace FieldLog {
std::vector<std::pair<uint32_t, int>> fields;
int Record(TIFF* tiff, uint32_t tag, ...) {
  va_list arguments;
  va_start(arguments, tag);
  va_list copy;
  va_copy(copy, arguments);
  fields.emplace_back(tag, va_arg(copy, int));
  va_end(copy);
  const int result = TIFFVSetField(tiff, tag, arguments);
  va_end(arguments);
  return result;
}
// The fax mode in force on the handle when the filter asks for the strip's
// size, right before it reads the strip; -1 when it never asks.
int modeInForce = -1;
decltype(Filter::TiffLibrary::StripSize) stripSize = nullptr;
tmsize_t StripSizeNotingTheMode(TIFF* tiff) {
  modeInForce = 0;
  if (TIFFGetField(tiff, TIFFTAG_FAXMODE, &modeInForce) != 1)
    modeInForce = -2;
  return stripSize(tiff);
}
struct Recording {
  Filter::TiffLibrary& library = const_cast<Filter::TiffLibrary&>(Filter::TiffLibrary::Get());
  decltype(Filter::TiffLibrary::SetField) saved = library.SetField;
  Recording() {
    fields.clear();
    modeInForce = -1;
    stripSize = library.StripSize;
    library.SetField = Record;
    library.StripSize = StripSizeNotingTheMode;
  }
  ~Recording() {
    library.SetField = saved;
    library.StripSize = stripSize;
  }
};
} // namespace FieldLog

TEST_F(CcittFilterTest, DirectoryFieldsAndFaxModeAsSet) {
  const std::string image = RandomImage(16, 2, 4, false);
  std::string coded = image;
  ObjectPtr encoded;
  ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxEncode(coded, encoded, 16, 2, 1); }), "");
  using Fields = std::vector<std::pair<uint32_t, int>>;
  struct Case {
    const char* parms;
    const char* height;
    Fields expected; // up to PhotometricInterpretation, the last field of the directory
    int mode;        // the fax mode in force when the strip is read; -1: none set, libtiff's own
    size_t size;     // bytes of the decoded result
  };
  const Case cases[] = {
      {"<< /K -1 /Columns 16 /BlackIs1 true >>", "2",
       {{256, 16}, {257, 2}, {258, 1}, {277, 1}, {278, 2}, {259, 4}, {266, 1}, {284, 1}, {65536, 2}, {262, 0}}, 2, 4},
      // Each fax-mode call replaces the mode: the last one is in force.
      {"<< /K -1 /EncodedByteAlign true >>", "2",
       {{256, 16}, {257, 2}, {258, 1}, {277, 1}, {278, 2}, {259, 4}, {266, 1}, {284, 1}, {65536, 2}, {65536, 4},
        {262, 1}},
       4, 4},
      {"<< /K -1 /EncodedByteAlign true /EndOfBlock false >>", "2",
       {{256, 16}, {257, 2}, {258, 1}, {277, 1}, {278, 2}, {259, 4}, {266, 1}, {284, 1}, {65536, 2}, {65536, 4},
        {65536, 1}, {262, 1}},
       1, 4},
      {"<< /K 0 /EndOfLine true >>", "2",
       {{256, 16}, {257, 2}, {258, 1}, {277, 1}, {278, 2}, {259, 3}, {266, 1}, {284, 1}, {262, 1}}, -1, 4},
      {"<< /K 2 /EndOfLine true /EndOfBlock false /BlackIs1 true >>", "2",
       {{256, 16}, {257, 2}, {258, 1}, {277, 1}, {278, 2}, {259, 3}, {292, 1}, {266, 1}, {284, 1}, {65536, 1},
        {262, 0}},
       1, 4},
      // Rows, when given, is the image length and the strip's rows.
      {"<< /K -1 /Rows 10 >>", "20",
       {{256, 16}, {257, 10}, {258, 1}, {277, 1}, {278, 10}, {259, 4}, {266, 1}, {284, 1}, {65536, 2}, {262, 1}}, 2, 20},
      // A negative Rows is none: taken as the 32-bit count it wraps to, it
      // would ask for a strip of four billion rows.
      {"<< /K -1 /Rows -1 >>", "2",
       {{256, 16}, {257, 2}, {258, 1}, {277, 1}, {278, 2}, {259, 4}, {266, 1}, {284, 1}, {65536, 2}, {262, 1}}, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parms);
    const Object stream = Stream(std::string("<< /Width 16 /Height ") + c.height + " /BitsPerComponent 1 >>", coded);
    const ObjectPtr parms = Dict(c.parms);
    std::string data = coded;
    Fields seen;
    {
      const FieldLog::Recording recording;
      Filter::CCITTFaxDecode(data, stream, parms, nullptr);
      seen = FieldLog::fields;
    }
    ASSERT_GE(seen.size(), c.expected.size());
    seen.resize(c.expected.size());
    EXPECT_EQ(seen, c.expected);
    if (c.mode >= 0) {
      EXPECT_EQ(FieldLog::modeInForce, c.mode);
    }
    EXPECT_EQ(data.size(), c.size);
  }
}

TEST_F(CcittFilterTest, RowsLibtiffDoesNotReachAreWhite) {
  // Two coded rows and the end-of-block, in an image of Height 6: libtiff
  // writes two rows of its strip. The other four are white, not whatever an
  // earlier stream left in the shared buffer.
  const std::string image = RandomImage(16, 2, 3, false);
  std::string coded = image;
  ObjectPtr parms;
  ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxEncode(coded, parms, 16, 2, 1); }), "");
  const Object stream = Stream("<< /Width 16 /Height 6 /BitsPerComponent 1 >>", coded);
  for (const bool blackIs1 : {true, false}) {
    SCOPED_TRACE(blackIs1);
    std::string earlier;
    for (int i = 0; i < 16; ++i)
      earlier += "\x81\x5A"; // 128 bytes of 0x5A each
    earlier += "\x80";
    Filter::RunLengthDecode(earlier);
    ASSERT_EQ(earlier.size(), 2048u);

    std::string data = coded;
    const ObjectPtr decodeParms =
        Dict(std::string("<< /K -1 /Columns 16 /BlackIs1 ") + (blackIs1 ? "true" : "false") + " >>");
    ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxDecode(data, stream, decodeParms, nullptr); }), "");
    ASSERT_EQ(data.size(), 12u);
    EXPECT_EQ(Hex(data.substr(0, 4)), Hex(blackIs1 ? image : Inverted(image)));
    EXPECT_EQ(Hex(data.substr(4)), Hex(std::string(8, blackIs1 ? '\x00' : '\xFF')));
  }
}

TEST_F(CcittFilterTest, RowsAboveHeightFitTheBuffer) {
  // Rows 40 with Height 4: libtiff decodes a strip of 40 rows, which must fit.
  const std::string image = RandomImage(64, 40, 5, true);
  std::string data = image;
  ObjectPtr parms;
  ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxEncode(data, parms, 64, 40, 1); }), "");
  const Object stream = Stream("<< /Width 64 /Height 4 /BitsPerComponent 1 >>", data);
  ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxDecode(data, stream, parms, nullptr); }), "");
  ASSERT_GE(data.size(), 8u * 4);
  EXPECT_TRUE(data.substr(0, 32) == image.substr(0, 32));
}

TEST_F(CcittFilterTest, ImageKeyErrorsLeaveDataAlone) {
  struct Case {
    const char* dictionary;
    const char* code;
  };
  const Case cases[] = {
      {"<< /Height 2 /BitsPerComponent 1 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< /Width 16 /BitsPerComponent 1 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< /Width (16) /Height 2 /BitsPerComponent 1 >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Width 0 /Height 2 /BitsPerComponent 1 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< /Width 16 /Height -1 /BitsPerComponent 1 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< /Width 16 /Height 2 /BPC 8 >>", "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"},
      {"<< /Width 16 /Height 2 /BitsPerComponent /One >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Width 16 /Height 2 /IM false >>", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"<< /Width 16 /Height 2 /ImageMask 1 >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Width 16 /Height 2 >>", "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"<< /Width 3 0 R /Height 2 /BitsPerComponent 1 >>", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /W 16 /H 2 /IM true >>", ""},
      {"<< /W 16 /Width 0 /H 2 /BPC 1 >>", ""}, // the first of the two keys counts
  };
  const std::string image = RandomImage(16, 2, 9, false);
  std::string coded = image;
  ObjectPtr parms;
  ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxEncode(coded, parms, 16, 2, 1); }), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dictionary);
    const Object stream = Stream(c.dictionary, coded);
    std::string data = coded;
    EXPECT_EQ(CodeOf([&] { Filter::CCITTFaxDecode(data, stream, parms, nullptr); }), c.code);
    if (*c.code) {
      EXPECT_TRUE(data == coded);
    }
    else {
      EXPECT_TRUE(data == image);
    }
  }
}

// Decode parameters given by reference are read through the document; one
// that refers to null counts as absent and takes its default, as an entry
// whose value is null does in any PDF dictionary.
TEST_F(CcittFilterTest, ParametersByReferenceAndNullOnes) {
  const DocumentTestSupport::Opened document =
      DocumentTestSupport::OpenWithObjects({{9, "-1"}, {10, "null"}, {11, "true"}, {12, "16"}});
  const std::string image = RandomImage(16, 2, 11, false);
  std::string coded = image;
  ObjectPtr encoded;
  ASSERT_EQ(CodeOf([&] { Filter::CCITTFaxEncode(coded, encoded, 16, 2, 1); }), "");
  const Object stream = Stream("<< /Width 16 /Height 2 /BitsPerComponent 1 >>", coded);
  struct Case {
    const char* parms;
    bool withDocument;
    const char* code;
    bool inverted; // BlackIs1 false: the decoded bytes are the encoder's input inverted
  };
  const Case cases[] = {
      {"<< /K 9 0 R /Columns 12 0 R /BlackIs1 11 0 R >>", true, "", false},
      {"<< /K 9 0 R /BlackIs1 10 0 R >>", true, "", true},
      {"<< /K -1 /EndOfBlock 10 0 R /EncodedByteAlign 10 0 R /Rows 10 0 R >>", true, "", true},
      {"<< /K 9 0 R >>", false, "MUZ::ERR_PDF_SYNTAX", false},
      {"<< /K -1 /BlackIs1 12 0 R >>", true, "MUZ::ERR_INCONSISTENCY", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parms);
    std::string data = coded;
    const std::string code = CodeOf(
        [&] { Filter::CCITTFaxDecode(data, stream, Dict(c.parms), c.withDocument ? document.doc.get() : nullptr); });
    if (*c.code) {
      EXPECT_EQ(code, c.code);
      EXPECT_TRUE(data == coded);
      continue;
    }
    ASSERT_EQ(code, "");
    EXPECT_EQ(Hex(data), Hex(c.inverted ? Inverted(image) : image));
  }
}

TEST_F(CcittFilterTest, EncoderRefusesShortData) {
  struct Case {
    uint32_t width, height;
    uint8_t bits;
    size_t size;
    const char* code;
  };
  const Case cases[] = {
      {16, 2, 1, 4, ""},
      {16, 2, 8, 4, "MUZ::ERR_PDF_OBJECT_DAMAGED"},  // eight bits a pixel need 32 bytes
      {16, 2, 8, 32, ""},
      {10, 2, 1, 3, "MUZ::ERR_PDF_OBJECT_DAMAGED"},  // 20 bits, but rows of 2 bytes
      {65536, 65536, 1, 4, "MUZ::ERR_PDF_OBJECT_DAMAGED"}, // 2^32 bits wrap to 0, but the rows are missing
      {0, 2, 1, 4, "MUZ::ERR_NOT_INITIALIZED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " bits " + std::to_string(c.bits));
    std::string data(c.size, '\x5A');
    ObjectPtr parms = Dict("<< /Keep true >>");
    const std::string before = data;
    EXPECT_EQ(CodeOf([&] { Filter::CCITTFaxEncode(data, parms, c.width, c.height, c.bits); }), c.code);
    if (*c.code) {
      EXPECT_TRUE(data == before);
      EXPECT_TRUE(parms->dictionary.Contains("Keep"));
    }
  }
}

TEST_F(CcittFilterTest, GarbageEndsQuicklyInAnImageOfItsSize) {
  // Damaged data is no error: what decodes is the image, at its size, and
  // the decode ends (within the suite's time limit).
  std::mt19937 random(11);
  for (int32_t k : {-1, 0, 4}) {
    for (size_t size : {size_t(64), size_t(100000)}) {
      SCOPED_TRACE(std::to_string(k) + " " + std::to_string(size));
      std::string data(size, '\0');
      for (char& c : data)
        c = static_cast<char>(random());
      const Object stream = Stream("<< /Width 1728 /Height 2200 /BitsPerComponent 1 >>", data);
      const ObjectPtr parms = Dict("<< /K " + std::to_string(k) + " /Columns 1728 >>");
      const auto start = std::chrono::steady_clock::now();
      const std::string code = CodeOf([&] { Filter::CCITTFaxDecode(data, stream, parms, nullptr); });
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      EXPECT_EQ(code, "");
      EXPECT_EQ(data.size(), 216u * 2200);
      std::printf("[ seconds  ] %.3f\n", seconds); // a hang is caught by the suite's time limit
    }
  }
  // Absurd image sizes: a clear error, never an allocation of that size.
  std::string data = "\x12\x34";
  const Object huge = Stream("<< /Width 4000000000 /Height 4000000000 /BitsPerComponent 1 >>", data);
  EXPECT_EQ(CodeOf([&] { Filter::CCITTFaxDecode(data, huge, nullptr, nullptr); }).rfind("MUZ::ERR_", 0), 0u);
  const Object wide = Stream("<< /Width 8 /Height 2 /BitsPerComponent 1 >>", data);
  const ObjectPtr parms = Dict("<< /K 0 /Columns 0 >>");
  EXPECT_EQ(CodeOf([&] { Filter::CCITTFaxDecode(data, wide, parms, nullptr); }), "MUZ::ERR_PDF_OBJECT_DAMAGED");
}

} // namespace CcittTestDetail
} // namespace MUZ
} // namespace Brevanteclor
