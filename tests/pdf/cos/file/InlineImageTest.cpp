// Inline images in content streams: the decoder that undoes their filters when
// a content stream is read (Content::Decoder), the encoder that compresses
// them when one is written (Content::Encoder), round trips through both and
// through the content-stream writer and reader, the corpus image against what
// pdfimages extracts, and hostile sizes.
#include "pdf/cos/ContentDecoder.h"
#include "pdf/cos/ContentEncoder.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/ScratchBuffer.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/RunLength.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/ParserTestSupport.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace InlineImageTestDetail {

using COS::Object;
using COS::ObjectPtr;
using COS::Content::Decoder;
using COS::Content::Encoder;
using COS::Content::Operator;
using COS::ParserTests::Describe;
using COS::ParserTests::ErrorOf;
using COS::ParserTests::Printable;
namespace Filter = COS::Filter;
namespace FF = FileFixtures;

// Adds nothing to the shared fixture it derives from; it gives the tests here a suite name of
// their own.
class InlineImageTest : public DocumentTestSupport::LibraryTest {};

// An object from its PDF syntax.
ObjectPtr Parse(const std::string& text) {
  auto stream = std::make_shared<IO::ConstStringBuffer>(text);
  COS::Reader reader(stream, nullptr, PDF_1_7, false);
  return reader.Read(false, false);
}

// An inline-image operator with the dictionary given in PDF syntax.
Operator Image(const std::string& dictionary, const std::string& data) {
  // One operator stands for the whole BI, ID, EI sequence. Operand 0 is the dictionary and operand
  // 1 the data between ID and EI; DictOf and DataOf rely on that order.
  Operator op;
  op.name = "BI ID EI";
  op.operands.push_back(Parse(dictionary));
  // The false flag makes the object a string. The same text with true is an object that decoder
  // and encoder refuse, as DecoderAndEncoderRefuseMalformedOperands shows.
  op.operands.push_back(std::make_shared<Object>(data, false));
  return op;
}

// The expected texts in the tables use this notation: N:3 is a number, B:true a boolean, /Fl a
// name, and <<K=V>> a dictionary. The order of the entries counts, so a key that is removed and
// set again shows up at the end.
std::string DictOf(const Operator& op) { return Describe(op.operands[0]); }
// Returns a reference into the operand, so the operator must outlive any use of the result.
const std::string& DataOf(const Operator& op) { return op.operands[1]->text; }

// Remembers every operator it receives, and the address it came at.
struct Sink : COS::Content::Consumer {
  bool Consume(const Operator& op) override {
    received.push_back(op);
    // The address is kept for comparison and not dereferenced, as the operator may be gone once
    // the call returns. If it equals the address of the caller's operator, that very object was
    // passed on and not a copy.
    addresses.push_back(&op);
    return answer;
  }
  std::vector<Operator> received;
  std::vector<const Operator*> addresses;
  // Tests set this to false to see whether the consumer in front of the sink returns the sink's
  // answer as its own.
  bool answer = true;
};

// The argument is taken by value because FlateEncode works in place; the caller's string stays as
// it was.
std::string Flated(std::string data) {
  Filter::FlateEncode(data);
  return data;
}
std::string Hexed(std::string data) {
  Filter::ASCIIHexEncode(data);
  // The > is the end-of-data mark of ASCIIHex, added here by hand behind the digits.
  return data + ">";
}

// ---------------------------------------------------------------- decoder

struct DecodeCase {
  const char* label;
  std::string dictionary;
  std::string data;
  // A text that starts with MUZ:: turns the case into a failure case, and expectData is then
  // ignored. A described dictionary starts with <<, so the two kinds cannot be confused.
  std::string expectDictionary; // or the error code
  std::string expectData;
  bool strict = false;
  PDFVersion version = PDF_1_7;
};

TEST_F(InlineImageTest, DecoderUndoesFilterChains) {
  // Two rows of three bytes, "abc" then "abd", under the PNG Up predictor.
  const std::string predicted = std::string("\x02"
                                            "abc",
                                            4) +
                                std::string("\x02\0\0\x01", 4);
  // A RunLength length byte of 2 means that the next 2 + 1 = 3 bytes are copied as they are, and
  // 0x80 ends the data, so this decodes to ABC. The literal is split after \x02 because A, B and C
  // are hex digits and would otherwise become part of the escape.
  std::string runLength = std::string("\x02"
                                      "ABC",
                                      4) +
                          "\x80";
  // On success the expected dictionary has lost its filter and parameter keys in whatever
  // spelling, and the other keys keep their order. For the predictor cases the second row is a tag
  // byte and the differences 0, 0, 1; added to abc they give abd, hence abcabd. With no usable
  // filter the data passes unchanged, but parameters next to an empty array or a number are a
  // syntax error.
  const std::vector<DecodeCase> cases = {
      {"ASCIIHex abbreviated", "<< /W 3 /H 1 /F /AHx >>", "41 42 43>", "<<W=N:3,H=N:1>>", "ABC"},
      {"ASCIIHex full name", "<< /Filter /ASCIIHexDecode /I true >>", "414243>", "<<I=B:true>>", "ABC"},
      {"ASCIIHex then RunLength", "<< /F [/AHx /RL] >>", Hexed(runLength), "<<>>", "ABC"},
      {"Flate with DecodeParams as DP",
       "<< /Filter /Fl /DecodeParams << /Predictor 12 /Colors 1 /BitsPerComponent 8 /Columns 3 >> /D [1 0] >>",
       Flated(predicted), "<<D=[N:1,N:0]>>", "abcabd"},
      {"null parameters go to no filter", "<< /F [/AHx /Fl] /DP [null << /Predictor 12 /Columns 3 >>] >>",
       Hexed(Flated(predicted)), "<<>>", "abcabd"},
      {"ASCII85 then Flate", "<< /F [/A85 /Fl] /DP [null null] >>",
       [] {
         // The filter list is in decoding order, so the data is built the other way round: Flate
         // first, then ASCII85 around it.
         std::string d = Flated("samples");
         Filter::ASCII85Encode(d);
         return d;
       }(),
       "<<>>", "samples"},
      {"LZW full and abbreviated", "<< /F [/LZWDecode /LZW] >>",
       [] {
         // Encoded twice because the list names LZW twice, once in each spelling.
         std::string d = "lzw";
         Filter::LZWEncode(d);
         Filter::LZWEncode(d);
         return d;
       }(),
       "<<>>", "lzw"},
      {"two filters, one parameter entry", "<< /F [/A85 /Fl] /DP << /Predictor 12 >> >>", "z", "MUZ::ERR_PDF_SYNTAX",
       ""},
      {"JBIG2 has no place in an inline image", "<< /F /JBIG2Decode >>", "x", "MUZ::ERR_PDF_SYNTAX", ""},
      {"JPX neither", "<< /F /JPXDecode >>", "x", "MUZ::ERR_PDF_SYNTAX", ""},
      {"a number in the list", "<< /F [/AHx 5] >>", "41>", "MUZ::ERR_PDF_SYNTAX", ""},
      {"Flate strict below 1.2", "<< /F /Fl >>", Flated("x"), "MUZ::ERR_PDF_OBJECT_DAMAGED", "", true, PDF_1_1},
      {"Flate lenient below 1.2", "<< /F /Fl >>", Flated("x"), "<<>>", "x", false, PDF_1_1},
      {"LZW strict below 1.2", "<< /F /LZW >>",
       [] {
         // Strict reading accepts LZW in a PDF 1.1 file, while the strict Flate case above fails
         // for the same version.
         std::string d = "y";
         Filter::LZWEncode(d);
         return d;
       }(),
       "<<>>", "y", true, PDF_1_1},
      {"empty array is no filter", "<< /F [] /W 1 >>", "raw", "<<W=N:1>>", "raw"},
      {"number is no filter", "<< /F 5 >>", "raw", "<<>>", "raw"},
      {"empty array with parameters", "<< /F [] /DP << /K 1 >> >>", "raw", "MUZ::ERR_PDF_SYNTAX", ""},
      {"number with parameters", "<< /F 5 /DP << /K 1 >> >>", "raw", "MUZ::ERR_PDF_SYNTAX", ""},
      {"first stored of F and Filter wins", "<< /Filter /AHx /F /A85 >>", "4142>", "<<>>", "AB"},
      {"first stored of DP, DecodeParms, DecodeParams wins",
       "<< /F /Fl /DecodeParms << /Predictor 12 /Columns 3 >> /DP << /Predictor 99 >> /DecodeParams 7 >>",
       Flated(predicted), "<<>>", "abcabd"},
      {"bad hex data", "<< /F /AHx >>", "4x>", "MUZ::ERR_PDF_STREAM_CORRUPTED", ""},
      {"corrupt Flate", "<< /F /Fl >>", "\x78\x9c\xff\xff\xff\xff", "MUZ::ERR_PDF_STREAM_CORRUPTED", ""},
      {"DCT data that is no JPEG", "<< /F /DCTDecode /W 1 /H 1 /BPC 8 /CS /G >>", "x",
       "MUZ::ERR_PDF_STREAM_CORRUPTED", ""},
      {"no filter keeps DP", "<< /W 1 /DP << /K 1 >> >>", "raw", "<<W=N:1,DP=<<K=N:1>>>>", "raw"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.label);
    const Operator image = Image(c.dictionary, c.data);
    // Dictionary and data are captured together before decoding, so the comparison at the end of
    // the loop covers both operands.
    const std::string before = DictOf(image) + "|" + DataOf(image);
    // A new sink for each case, so the number of received operators belongs to this case alone.
    Sink sink;
    Decoder decoder(c.version, c.strict, sink);
    // Starts as false, so the later check passes only if Consume really returned true.
    bool answer = false;
    const std::string error = ErrorOf([&] { answer = decoder.Consume(image); });
    // With start position 0, rfind can match nowhere but at the front, which makes this a prefix
    // test.
    if (c.expectDictionary.rfind("MUZ::", 0) == 0) {
      EXPECT_EQ(error, c.expectDictionary);
      // A failed decode must not pass on a half-decoded image.
      EXPECT_TRUE(sink.received.empty());
    } else {
      ASSERT_EQ(error, "no error");
      EXPECT_TRUE(answer);
      // An ASSERT and not an EXPECT, because the lines below index received[0] and would read past
      // the end of an empty vector.
      ASSERT_EQ(sink.received.size(), 1u);
      EXPECT_EQ(sink.received[0].name, "BI ID EI");
      EXPECT_EQ(DictOf(sink.received[0]), c.expectDictionary);
      EXPECT_EQ(Printable(DataOf(sink.received[0])), Printable(c.expectData));
    }
    // The operator handed in never changes, also when decoding fails half way.
    EXPECT_EQ(DictOf(image) + "|" + DataOf(image), before);
  }
}

TEST_F(InlineImageTest, DecoderPassesOtherOperatorsAsTheyCame) {
  Sink sink;
  Decoder decoder(PDF_1_7, false, sink);
  Operator notImage;
  // One letter more than the image operator's name, so a decoder that compared just the beginning
  // of the name would be caught.
  notImage.name = "BI ID EIx";
  notImage.operands.push_back(std::make_shared<Object>(int64_t(1)));
  // Unknown filter and unusable parameters, but no data. It has to pass, which shows that empty
  // data is recognized before the dictionary is looked at.
  Operator emptyData = Image("<< /F /NoSuchFilter /DP 5 >>", "");
  Operator noFilter = Image("<< /W 1 /H 1 /BPC 8 /CS /G >>", "x");
  EXPECT_TRUE(decoder.Consume(notImage));
  EXPECT_TRUE(decoder.Consume(emptyData));
  ASSERT_EQ(sink.addresses.size(), 2u);
  // Same address means the decoder hands on the caller's operator itself, without building a new
  // one.
  EXPECT_EQ(sink.addresses[0], &notImage);
  EXPECT_EQ(sink.addresses[1], &emptyData);
  // An image without a filter goes on equal to what came in.
  EXPECT_TRUE(decoder.Consume(noFilter));
  EXPECT_EQ(DictOf(sink.received[2]), DictOf(noFilter));

  // The next consumer's answer is the decoder's.
  sink.answer = false;
  // The answer is checked on both paths: an operator passed through untouched, and an image that
  // was decoded first.
  EXPECT_FALSE(decoder.Consume(notImage));
  EXPECT_FALSE(decoder.Consume(Image("<< /F /AHx >>", "41>")));
}

// The encoder records a null DP for a filter without parameters; in memory,
// before any writer drops it, that null means no parameters.
TEST_F(InlineImageTest, DecoderTakesTheEncodersNullParameters) {
  Sink sink;
  Decoder decoder(PDF_1_7, false, sink);
  Operator image = Image("<< /W 2 /H 1 /BPC 8 /CS /G /F /AHx >>", "4142>");
  // Set directly in the dictionary, so the test does not depend on what the parser does with a
  // null value in the syntax.
  image.operands[0]->dictionary.Set("DP", std::make_shared<Object>(nullptr));
  EXPECT_TRUE(decoder.Consume(image));
  ASSERT_EQ(sink.received.size(), 1u);
  EXPECT_EQ(sink.received[0].operands[1]->text, "AB");
  // The null entry is removed together with F, so no parameters are left behind without a filter.
  EXPECT_FALSE(sink.received[0].operands[0]->dictionary.Contains("DP"));
}

// Four wrong shapes under the right operator name: an operand missing, operand 0 no dictionary,
// operand 1 no string, and one operand too many. Because the name matches, passing them through is
// not an option.
TEST_F(InlineImageTest, DecoderAndEncoderRefuseMalformedOperands) {
  Operator oneOperand = Image("<< >>", "x");
  oneOperand.operands.pop_back();
  Operator noDictionary = Image("<< >>", "x");
  noDictionary.operands[0] = std::make_shared<Object>(int64_t(3));
  Operator noString = Image("<< >>", "x");
  noString.operands[1] = std::make_shared<Object>(std::string("x"), true);
  Operator three = Image("<< >>", "x");
  three.operands.push_back(std::make_shared<Object>(nullptr));
  Sink sink;
  Decoder decoder(PDF_1_7, false, sink);
  Encoder encoder(PDF_1_7, COS::Compression(), sink);
  for (const Operator* op : {&oneOperand, &noDictionary, &noString, &three}) {
    EXPECT_EQ(ErrorOf([&] { decoder.Consume(*op); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(ErrorOf([&] { encoder.Consume(*op); }), "MUZ::ERR_WRONG_PARAM");
    // Encode changes its operator in place, so it gets a copy; the originals are const here. It is
    // an entry point of its own and has to check the operands without help from Consume.
    Operator copy(*op);
    EXPECT_EQ(ErrorOf([&] { encoder.Encode(copy, Encoder::FilterType::Flate, false, 0, 0, 0, ""); }),
              "MUZ::ERR_WRONG_PARAM");
  }
  // Decoder and encoder share this sink, so a single check after the loop covers both.
  EXPECT_TRUE(sink.received.empty());
}

// The decoder's error names the operation that raised it.
TEST_F(InlineImageTest, ErrorsNameTheRaisingOperation) {
  Sink sink;
  Decoder decoder(PDF_1_7, false, sink);
  // A plain try block instead of ErrorOf, since the test needs the error object and not just its
  // code.
  try {
    decoder.Consume(Image("<< /F /JBIG2Decode >>", "x"));
    FAIL() << "no error";
  } catch (const KOB::Errors& errors) {
    ASSERT_EQ(errors.size(), 1u);
    // Searches for the qualified name within the recorded text, so a return type or parameter list
    // around it does no harm.
    EXPECT_NE(std::string(errors[0].GetFunction()).find("Brevanteclor::MUZ::COS::Content::Decoder::Consume"),
              std::string::npos);
  }
}

// A Flate bomb in an inline image stops at the scratch buffer's limit.
TEST_F(InlineImageTest, DecoderCapsWhatAFilterMayProduce) {
  // The limit cannot shrink the block the buffer already has, so the bomb
  // is made larger than that block, with zlib itself.
  uint8_t* buffer = COS::GetBuffer(0);
  // Acquired just to learn the size of the block the buffer has now, then released before the
  // decoder needs it.
  const size_t current = COS::GetBufferSize(buffer);
  COS::ReleaseBuffer(buffer);
  // At least 64 MiB, or twice the present block if that is more: a block of 40 MiB leads to 80 MiB
  // of zeros. The result therefore cannot fit in memory that is already there.
  const std::string zeros(std::max<size_t>(size_t(64) << 20, 2 * current), '\0');
  std::string bomb(compressBound(zeros.size()), '\0');
  // Used in both directions: compress2 reads the room available, which compressBound made large
  // enough for the worst case, and writes back the bytes used. The string is then cut to that
  // length.
  uLongf bombSize = bomb.size();
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&bomb[0]), &bombSize, reinterpret_cast<const Bytef*>(zeros.data()),
                      zeros.size(), 1),
            Z_OK);
  bomb.resize(bombSize);
  // Keeps the old limit from the moment restore is created and puts it back when the test ends,
  // also when an assertion returns early. It has to be created before SetBufferLimit below, or it
  // would remember the lowered value, and the tests that follow would run with it.
  struct Limit {
    size_t old = COS::GetBufferLimit();
    ~Limit() { COS::SetBufferLimit(old); }
  } restore;
  // 1 MiB, far less than the 65536 x 1024 bytes = 64 MiB that the image dictionary below
  // announces.
  COS::SetBufferLimit(1 << 20);
  Sink sink;
  Decoder decoder(PDF_1_7, false, sink);
  EXPECT_EQ(ErrorOf([&] { decoder.Consume(Image("<< /W 65536 /H 1024 /BPC 8 /CS /G /F /Fl >>", bomb)); }),
            "MUZ::ERR_NOT_ENOUGH_RESOURCES");
  EXPECT_TRUE(sink.received.empty());
}

// ---------------------------------------------------------------- encoder

struct EncodeCase {
  const char* label;
  std::string dictionary;
  std::string expectDictionary; // after encoding, or the error code
  // Most cases run as PDF 1.4, which is why 16-bit samples are refused by default and need PDF_1_5
  // to pass.
  PDFVersion version = PDF_1_4;
  // Goes into ImageMethod. In the table 0 gives lossless coding, 1 gives lossless coding for
  // samples from a file but DCT for new 8-bit data, and 2 leaves the samples uncompressed.
  int imageCompression = 1;
  // Goes into MonoImageMethod, which applies to the 1-bit gray images: 0 gives fax coding and 1
  // none.
  int bilevelCompression = 0;
  bool ascii85 = false;
  // Handed to the encoder's constructor. Without it the encoder treats the samples as read from a
  // file and avoids lossy coding.
  bool newImageData = false;
};

TEST_F(InlineImageTest, EncoderChoosesAndRecordsTheFilter) {
  // F and DP are recorded as a pair, with a null DP when the filter has no parameters. The size
  // cases fail at different points: 4294967295 x 4294967295 pixels of 4 x 16 bits is about 2^70
  // bits, which no 64-bit number holds, while 100000 x 100000 x 3 is 30,000,000,000 bytes, a valid
  // number that exceeds the buffer limit. Width 0 is accepted, width -1 is not.
  const std::vector<EncodeCase> cases = {
      // Samples read from a file are never made lossy: lossless by default.
      {"8-bit RGB", "<< /W 2 /H 1 /BPC 8 /CS /RGB >>", "<<W=N:2,H=N:1,BPC=N:8,CS=/RGB,F=/Fl,DP=null>>"},
      {"8-bit CalGray array", "<< /W 2 /H 1 /BPC 8 /CS [/CalGray << >>] >>",
       "<<W=N:2,H=N:1,BPC=N:8,CS=[/CalGray,<<>>],F=/Fl,DP=null>>"},
      {"8-bit RGB below 1.2", "<< /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>",
       "<<Width=N:2,Height=N:1,BitsPerComponent=N:8,ColorSpace=/DeviceRGB,F=/LZW,DP=null>>", PDF_1_1},
      {"lossless setting", "<< /W 2 /H 1 /BPC 8 /CS /CMYK >>", "<<W=N:2,H=N:1,BPC=N:8,CS=/CMYK,F=/Fl,DP=null>>",
       PDF_1_4, 0},
      {"no image compression", "<< /W 2 /H 1 /BPC 8 /CS /G >>", "<<W=N:2,H=N:1,BPC=N:8,CS=/G>>", PDF_1_4, 2},
      {"new data may go lossy", "<< /W 2 /H 1 /BPC 8 /CS /RGB >>", "<<W=N:2,H=N:1,BPC=N:8,CS=/RGB,F=/DCT,DP=null>>",
       PDF_1_4, 1, 0, false, true},
      {"new 4-bit data stays lossless", "<< /W 2 /H 1 /BPC 4 /CS /RGB >>",
       "<<W=N:2,H=N:1,BPC=N:4,CS=/RGB,F=/Fl,DP=null>>", PDF_1_4, 1, 0, false, true},
      {"Indexed", "<< /W 2 /H 1 /BPC 8 /CS [/I /RGB 1 <000000ffffff>] >>",
       "<<W=N:2,H=N:1,BPC=N:8,CS=[/I,/RGB,N:1,S:\\x00\\x00\\x00\\xff\\xff\\xff],F=/Fl,DP=null>>"},
      {"resource colour space", "<< /W 2 /H 1 /BPC 8 /CS /CS0 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED", PDF_1_4, 1, 0,
       false, true},
      {"mask", "<< /W 16 /H 1 /IM true /D [1 0] >>", "<<W=N:16,H=N:1,IM=B:true,D=[N:1,N:0],F=/Fl,DP=null>>"},
      {"1-bit gray is fax-coded", "<< /W 16 /H 3 /BPC 1 /CS /G >>",
       "<<W=N:16,H=N:3,BPC=N:1,CS=/G,F=/CCF,DP=<<K=N:-1,Columns=N:16,Rows=N:3,BlackIs1=B:true>>>>"},
      {"1-bit gray uncompressed", "<< /W 16 /H 1 /BPC 1 /CS /G >>", "<<W=N:16,H=N:1,BPC=N:1,CS=/G>>", PDF_1_4, 1, 1},
      {"1-bit gray uncompressed, wrapped", "<< /W 16 /H 1 /BPC 1 /CS /G >>",
       "<<W=N:16,H=N:1,BPC=N:1,CS=/G,F=/A85,DP=null>>", PDF_1_4, 1, 1, true},
      {"wrapped", "<< /W 2 /H 1 /BPC 8 /CS /RGB >>", "<<W=N:2,H=N:1,BPC=N:8,CS=/RGB,F=[/A85,/Fl],DP=[null,null]>>",
       PDF_1_4, 0, 0, true},
      {"16 bits from 1.5", "<< /W 2 /H 1 /BPC 16 /CS /G >>", "<<W=N:2,H=N:1,BPC=N:16,CS=/G,F=/Fl,DP=null>>", PDF_1_5},
      {"16 bits below 1.5", "<< /W 2 /H 1 /BPC 16 /CS /G >>", "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"},
      {"3 bits", "<< /W 2 /H 1 /BPC 3 /CS /G >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"BPC not a number", "<< /W 2 /H 1 /BPC /8 /CS /G >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"no BPC", "<< /W 2 /H 1 /CS /G >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"width 0", "<< /W 0 /H 1 /BPC 8 /CS /G >>", "<<W=N:0,H=N:1,BPC=N:8,CS=/G,F=/Fl,DP=null>>"},
      {"width -1", "<< /W -1 /H 1 /BPC 8 /CS /G >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"no height", "<< /W 1 /BPC 8 /CS /G >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"IM not a boolean", "<< /W 1 /H 1 /IM 1 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"mask with a colour space", "<< /W 1 /H 1 /IM true /CS /G >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"no colour space", "<< /W 1 /H 1 /BPC 8 >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"Pattern", "<< /W 1 /H 1 /BPC 8 /CS /Pattern >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"empty array", "<< /W 1 /H 1 /BPC 8 /CS [] >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"array of no family", "<< /W 1 /H 1 /BPC 8 /CS [/CS0] >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"parameters without a filter", "<< /W 2 /H 1 /BPC 8 /CS /G /DecodeParms << /K 1 >> >>",
       "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      // Hostile sizes: refused before anything is sized by them.
      {"width beyond 32 bits", "<< /W 4294967296 /H 1 /BPC 8 /CS /G >>", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"size overflows 64 bits", "<< /W 4294967295 /H 4294967295 /BPC 16 /CS /CMYK >>", "MUZ::ERR_PDF_OBJECT_DAMAGED",
       PDF_1_7},
      {"size beyond the buffer limit", "<< /W 100000 /H 100000 /BPC 8 /CS /RGB >>", "MUZ::ERR_NOT_ENOUGH_RESOURCES"},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string samples = "\x01\x02\x03\x04\x05\x06";  // enough for every image of the table
    const Operator image = Image(c.dictionary, samples);
    const std::string before = DictOf(image);
    COS::Compression settings;
    settings.ImageMethod = c.imageCompression;
    settings.MonoImageMethod = c.bilevelCompression;
    settings.ASCII85Wrap = c.ascii85;
    Sink sink;
    Encoder encoder(c.version, settings, sink, c.newImageData);
    const std::string error = ErrorOf([&] { encoder.Consume(image); });
    // Checked before the split into failure and success, so the caller's operator must be
    // unchanged in both.
    EXPECT_EQ(DictOf(image), before);
    EXPECT_EQ(DataOf(image), samples);
    if (c.expectDictionary.rfind("MUZ::", 0) == 0) {
      EXPECT_EQ(error, c.expectDictionary);
      EXPECT_TRUE(sink.received.empty());
      continue;
    }
    ASSERT_EQ(error, "no error");
    ASSERT_EQ(sink.received.size(), 1u);
    EXPECT_EQ(DictOf(sink.received[0]), c.expectDictionary);
    // Whatever lossless filter was chosen, the decoder gives the samples back.
    if (DictOf(sink.received[0]).find("/DCT") != std::string::npos)
      continue;
    Sink decoded;
    Decoder decoder(c.version, false, decoded);
    decoder.Consume(sink.received[0]);
    ASSERT_EQ(decoded.received.size(), 1u);
    // The whole string is compared. For the fax case this works because 16 pixels of 1 bit are 2
    // bytes a row, and 3 rows make exactly the 6 bytes of samples.
    EXPECT_EQ(DataOf(decoded.received[0]), samples);
  }
}

TEST_F(InlineImageTest, EncoderPassesImagesThatNameAFilter) {
  Sink sink;
  Encoder encoder(PDF_1_7, COS::Compression(), sink);
  // The filter is recognized under its long key here and under F in the next image. Passing such
  // images on keeps them from being encoded a second time.
  const Operator withFilter = Image("<< /W 2 /H 1 /BPC 8 /CS /RGB /Filter /AHx >>", "0102>");
  const Operator withF = Image("<< /W 2 /H 1 /BPC 8 /CS /RGB /F /DCT >>", "jpeg bytes");
  // A width of -5 would be refused if it were examined, so this shows that empty data passes
  // before the dictionary is checked.
  const Operator emptyData = Image("<< /W -5 >>", "");
  Operator other;
  other.name = "Do";
  // The vector type is spelled out because the list mixes pointers to const and non-const
  // operators, from which the loop could not deduce one element type.
  for (const Operator* op : std::vector<const Operator*>{&withFilter, &withF, &emptyData, &other}) {
    EXPECT_TRUE(encoder.Consume(*op));
  }
  ASSERT_EQ(sink.addresses.size(), 4u);
  EXPECT_EQ(sink.addresses[0], &withFilter);
  EXPECT_EQ(sink.addresses[1], &withF);
  EXPECT_EQ(sink.addresses[2], &emptyData);
  EXPECT_EQ(sink.addresses[3], &other);
  sink.answer = false;
  // This image has no filter and is therefore really encoded, and here too the sink's answer comes
  // back.
  EXPECT_FALSE(encoder.Consume(Image("<< /W 1 /H 1 /BPC 8 /CS /G >>", "x")));
}

struct RecordCase {
  const char* label;
  std::string dictionary;
  Encoder::FilterType filter;
  std::string expect; // dictionary, or error code
  PDFVersion version = PDF_1_7;
  // Handed to Encode as its third argument. The fax and DCT cases run with false and expect
  // ERR_INCONSISTENCY.
  bool image = false;
};

TEST_F(InlineImageTest, EncodeRecordsInFrontOfExistingFilters) {
  using FT = Encoder::FilterType;
  // A new filter goes to the front of the list, because the decoder has to undo it first, and DP
  // grows with it so that both stay equally long. For example /F /Fl with a parameter dictionary,
  // wrapped in ASCIIHex, becomes F=[/AHx,/Fl] and DP=[null,dictionary]. The long spellings are
  // replaced by F and DP, which are then written behind the other keys. Existing entries whose F
  // and DP do not fit together are refused.
  const std::vector<RecordCase> cases = {
      {"no filter", "<< /W 1 >>", FT::RunLength, "<<W=N:1,F=/RL,DP=null>>"},
      {"after a name", "<< /F /AHx >>", FT::ASCII85, "<<F=[/A85,/AHx],DP=[null,null]>>"},
      {"after a name with parameters", "<< /F /Fl /DP << /Predictor 12 >> >>", FT::ASCIIHex,
       "<<F=[/AHx,/Fl],DP=[null,<<Predictor=N:12>>]>>"},
      {"after an array without DP", "<< /F [/AHx /RL] >>", FT::Flate, "<<F=[/Fl,/AHx,/RL],DP=[null,null,null]>>"},
      {"long keys abbreviated", "<< /Filter /AHx /Interpolate true /DecodeParms null >>", FT::LZW,
       "<<Interpolate=B:true,F=[/LZW,/AHx],DP=[null,null]>>"},
      {"DecodeParams abbreviated", "<< /Filter [/AHx] /DecodeParams [null] >>", FT::RunLength,
       "<<F=[/RL,/AHx],DP=[null,null]>>"},
      {"DP without F", "<< /DP << /K 1 >> >>", FT::Flate, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"name with an array DP", "<< /F /AHx /DP [null] >>", FT::Flate, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"array with DP of another length", "<< /F [/AHx /RL] /DP [null] >>", FT::Flate, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"F of another kind", "<< /F 3 >>", FT::Flate, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"Flate below 1.2", "<< >>", FT::Flate, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE", PDF_1_1},
      {"fax without samples", "<< >>", FT::CCITTFax, "MUZ::ERR_INCONSISTENCY"},
      {"DCT without samples", "<< >>", FT::DCT, "MUZ::ERR_INCONSISTENCY"},
      {"unknown type", "<< >>", static_cast<FT>(9), "MUZ::ERR_WRONG_PARAM"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.label);
    Sink sink;
    Encoder encoder(c.version, COS::Compression(), sink);
    Operator op = Image(c.dictionary, "data");
    const std::string before = DictOf(op);
    // Encode works on op itself and sends nothing to the sink, so the results are read from op
    // below.
    const std::string error = ErrorOf([&] { encoder.Encode(op, c.filter, c.image, 8, 1, 8, "G"); });
    if (c.expect.rfind("MUZ::", 0) == 0) {
      EXPECT_EQ(error, c.expect);
      // Refused before anything changed.
      EXPECT_EQ(DictOf(op), before);
      EXPECT_EQ(DataOf(op), "data");
    } else {
      ASSERT_EQ(error, "no error");
      EXPECT_EQ(DictOf(op), c.expect);
      // Each filter that succeeds in this table changes the four bytes, so unchanged data would
      // mean that a filter was recorded but not applied.
      EXPECT_NE(DataOf(op), "data");
    }
  }
  // Empty data: nothing changes, also for Flate in a PDF 1.0 document.
  Sink sink;
  // The table shows that Flate is refused below PDF 1.2. No error here means that empty data is
  // noticed before the version is checked, and even the long key Filter stays as it was.
  Encoder old(PDF_1_0, COS::Compression(), sink);
  Operator empty = Image("<< /Filter /AHx >>", "");
  old.Encode(empty, Encoder::FilterType::Flate, true, 1, 1, 8, "G");
  EXPECT_EQ(DictOf(empty), "<<Filter=/AHx>>");
  EXPECT_TRUE(sink.received.empty());
}

// ---------------------------------------------------------------- round trips

struct Sample {
  const char* label;
  std::string dictionary;
  // Must be the exact size that the dictionary implies, with rows padded to whole bytes: the mask
  // is 9 pixels wide, so 2 bytes a row and 6 for 3 rows; the indexed image has 6 x 4 bits = 3
  // bytes a row and 6 for 2 rows.
  size_t bytes;
  bool bilevel = false; // 1-bit gray: fax-coded whatever the image setting
};

// Images of every class through the encoder, the content-stream writer, the
// reader and the decoder, under several settings: the samples and the
// image's own keys come back, and the stored image names its filter.
TEST_F(InlineImageTest, RoundTripsThroughTheContentStream) {
  const std::vector<Sample> samples = {
      {"gray 8", "<< /W 7 /H 5 /BPC 8 /CS /G >>", 35},
      {"RGB 8", "<< /W 4 /H 3 /BPC 8 /CS /RGB /I true >>", 36},
      {"CMYK 8", "<< /W 3 /H 3 /BPC 8 /CS /CMYK /D [1 0 1 0 1 0 1 0] >>", 36},
      {"gray 1", "<< /W 16 /H 4 /BPC 1 /CS /G >>", 8, true}, // no pad bits, which fax codes drop
      {"RGB 1", "<< /W 8 /H 2 /BPC 1 /CS /DeviceRGB >>", 6},
      {"mask", "<< /W 9 /H 3 /IM true >>", 6},
      {"indexed", "<< /W 6 /H 2 /BPC 4 /CS [/I /G 15 <00112233445566778899aabbccddeeff>] >>", 6},
      {"large gray", "<< /W 512 /H 512 /BPC 8 /CS /G >>", 512 * 512},
  };
  struct Setting {
    const char* label;
    PDFVersion version;
    int imageCompression;
    bool ascii85;
    // The name to look for in the written stream. With ASCII85 on it is /A85, since the wrapping
    // is the outermost layer and stands first in the list.
    std::string firstFilter;
  };
  const std::vector<Setting> settings = {
      {"default", PDF_1_7, 1, false, "/Fl"},
      {"lossless 1.1", PDF_1_1, 0, false, "/LZW"},
      {"ASCII85", PDF_1_4, 0, true, "/A85"},
      {"uncompressed ASCII85", PDF_1_4, 2, true, "/A85"},
  };
  // A fixed seed gives the same bytes in each run, so a failure can be repeated. The generator
  // runs on from sample to sample; a sample inserted in the middle changes the data of those after
  // it.
  std::mt19937 random(4108);
  for (const Sample& s : samples) {
    std::string data(s.bytes, '\0');
    for (char& c : data)
      c = static_cast<char>(random() % 7 == 0 ? random() : 'E'); // runs, some "EI" look-alikes
    // Set by hand so that each sample starts with EI whatever the generator produced. This needs
    // at least two bytes per sample; the smallest here has 6.
    data[0] = 'E';
    data[1] = 'I';
    for (const Setting& setting : settings) {
      SCOPED_TRACE(std::string(s.label) + " / " + setting.label);
      COS::Compression compression;
      compression.ImageMethod = setting.imageCompression;
      compression.ASCII85Wrap = setting.ascii85;
      const Operator image = Image(s.dictionary, data);

      // The stream writes into this string, so it is declared first and outlives the stream, the
      // writer and the encoder.
      std::string content;
      auto stream = std::make_shared<IO::StringBuffer>(content);
      COS::Content::Writer writer(stream, setting.version);
      // The encoder's next consumer is the writer, so whatever it consumes ends up as text in
      // content.
      Encoder encoder(setting.version, compression, writer);
      // An ordinary operator in front of the image, to show that the chain passes it through and
      // that the reader tells the two apart.
      Operator q;
      q.name = "q";
      ASSERT_TRUE(encoder.Consume(q));
      ASSERT_EQ(ErrorOf([&] { encoder.Consume(image); }), "no error");
      if (s.bilevel) {
        // MonoImageMethod is left at its default, so 1-bit gray is fax-coded under each setting;
        // with ASCII85 on, /CCF stands second in the list and is still found.
        EXPECT_NE(content.find("/CCF"), std::string::npos) << Printable(content.substr(0, 200));
      }
      else {
        EXPECT_NE(content.find(setting.firstFilter), std::string::npos) << Printable(content.substr(0, 200));
      }

      Sink sink;
      // Strict on purpose: what the writer produced must need no leniency. In the 1.1 setting this
      // also rules out Flate, which a strict decoder refuses below 1.2.
      Decoder decoder(setting.version, true, sink);
      COS::Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(content), setting.version, true);
      // The way back: the reader pushes each operator into the decoder, which forwards it to the
      // sink.
      ASSERT_EQ(ErrorOf([&] { reader.Enumerate(decoder); }), "no error");
      ASSERT_EQ(sink.received.size(), 2u);
      EXPECT_EQ(sink.received[0].name, "q");
      EXPECT_EQ(DictOf(sink.received[1]), DictOf(image));
      // Compared inside EXPECT_TRUE so that a mismatch does not print the samples, up to 262144
      // bytes for the large image.
      EXPECT_TRUE(DataOf(sink.received[1]) == data) << "samples differ";
    }
  }
}

// Each filter an encoder can be asked for directly comes back through the
// decoder, for empty-adjacent, short, run-heavy and random data.
TEST_F(InlineImageTest, EveryLosslessFilterRoundTrips) {
  std::mt19937 random(4109);
  std::string noise(70000, '\0');
  for (char& c : noise)
    c = static_cast<char>(random());
  // One byte, a long run of zeros, text that looks like the end of an inline image, and noise that
  // hardly compresses.
  const std::vector<std::string> inputs = {"x", std::string(1000, '\0'), "EI EI\nEI", noise};
  // Fax and DCT are left out: Encode refuses them without image samples, as the table above shows.
  for (Encoder::FilterType filter :
       {Encoder::FilterType::ASCIIHex, Encoder::FilterType::ASCII85, Encoder::FilterType::LZW,
        Encoder::FilterType::Flate, Encoder::FilterType::RunLength}) {
    for (const std::string& input : inputs) {
      SCOPED_TRACE(static_cast<int>(filter));
      Sink sink;
      Encoder encoder(PDF_1_7, COS::Compression(), sink);
      Operator op = Image("<< /W 1 /H 1 /BPC 8 /CS /G >>", input);
      encoder.Encode(op, filter, false, 0, 0, 0, "");
      // A second layer on top of the first, so the operator now has a list of two filters with DP
      // [null null], and the decoder must undo the hex digits before the filter under test. For
      // ASCIIHex itself the same filter is simply listed twice.
      encoder.Encode(op, Encoder::FilterType::ASCIIHex, false, 0, 0, 0, "");
      Decoder decoder(PDF_1_7, false, sink);
      decoder.Consume(op);
      ASSERT_EQ(sink.received.size(), 1u);
      EXPECT_TRUE(DataOf(sink.received[0]) == input);
      EXPECT_EQ(DictOf(sink.received[0]), "<<W=N:1,H=N:1,BPC=N:8,CS=/G>>");
    }
  }
}

// ---------------------------------------------------------------- corpus

// The corpus file's inline image (ASCII85 over Flate) decodes to the very
// samples pdfimages extracts from it.
TEST_F(InlineImageTest, CorpusImageMatchesPdfimages) {
  if (!FF::HaveTool("pdfimages")) {
    GTEST_SKIP() << "pdfimages not installed";
  }
  const std::string path = FF::CorpusFolder() + "/008-reportlab-inline-image/inline-image.pdf";
  FF::PrivateFolder folder("tovi-inline");
  int status = 0;
  const std::string list = FF::Run("pdfimages -list " + FF::Quote(path), status);
  ASSERT_EQ(status, 0);
  // Matches a row of the tool's table including its column spacing: 16 x 16, rgb, 3 components, 8
  // bits.
  EXPECT_NE(list.find("16    16  rgb     3   8  image"), std::string::npos) << list;
  ASSERT_EQ(FF::Status("pdfimages " + FF::Quote(path) + " " + FF::Quote(folder.Path("img"))), 0);
  const std::string ppm = FF::ReadFile(folder.Path("img-000.ppm"));
  // The binary PPM header: width, height and highest value. The raw RGB bytes follow directly, so
  // cutting it off leaves the bare samples.
  const std::string header = "P6\n16 16\n255\n";
  ASSERT_EQ(ppm.compare(0, header.size(), header), 0);
  const std::string expected = ppm.substr(header.size());
  // 16 x 16 pixels of 3 bytes are 768 bytes; anything else would make the comparison further down
  // meaningless.
  ASSERT_EQ(expected.size(), 16u * 16u * 3u);

  // Every content stream of the file, read through our document.
  const DocumentTestSupport::Opened opened = DocumentTestSupport::Open(FF::ReadFile(path));
  std::vector<Operator> images;
  // Tries the numbers 1 to 63 with generation 0. Number 0 is left out because PDF reserves it for
  // the list of free objects. Numbers that cannot be read or are no streams are skipped without
  // failing the test.
  for (COS::ObjNo number = 1; number < 64; ++number) {
    ObjectPtr object;
    if (ErrorOf([&] { object = opened->GetObject(COS::ObjID(number, 0)); }) != "no error" || !object ||
        object->type != Object::Type::Stream)
      continue;
    // Decoding replaces the stream's data, so it is done on a copy and the object obtained from
    // the document stays as it was read.
    Object stream(*object);
    opened->DecodeIndirectObject(stream);

    // A quick filter: without these two letters there can be no inline image, and the stream need
    // not be parsed as page content.
    if (stream.text.find("BI") == std::string::npos)
      continue;
    Sink sink;
    Decoder decoder(PDF_1_4, false, sink);
    COS::Content::Reader reader(std::make_shared<IO::ConstStringBuffer>(stream.text), PDF_1_4, false);
    reader.Enumerate(decoder);
    for (const Operator& op : sink.received)
      if (op.name == "BI ID EI")
        images.push_back(op);
  }
  // Exactly one image across all the streams; an ASSERT, because images[0] is used from here on.
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(DictOf(images[0]), "<<W=N:16,H=N:16,BPC=N:8,CS=/RGB>>");
  EXPECT_TRUE(DataOf(images[0]) == expected) << "samples differ from pdfimages";

  // Stored again by the encoder, then read back: the same samples.
  Sink sink;
  Encoder encoder(PDF_1_4, COS::Compression(), sink);
  encoder.Consume(images[0]);
  ASSERT_EQ(sink.received.size(), 1u);
  EXPECT_EQ(DictOf(sink.received[0]), "<<W=N:16,H=N:16,BPC=N:8,CS=/RGB,F=/Fl,DP=null>>");
  Sink again;
  Decoder decoder(PDF_1_4, false, again);
  decoder.Consume(sink.received[0]);
  // at(0) throws if the decoder passed nothing on, where plain indexing into an empty vector would
  // be undefined; there is no size check in front of it.
  EXPECT_TRUE(DataOf(again.received.at(0)) == expected);
}

} // namespace InlineImageTestDetail
} // namespace MUZ
} // namespace Brevanteclor
