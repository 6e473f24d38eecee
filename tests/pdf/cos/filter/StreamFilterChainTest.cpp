// The filter chain shared by PDF documents and FDF files: one table of cases
// run under both settings, where the two kinds of file must agree and where
// their settings make them differ (image codecs, 16-bit samples, versions,
// the null /DecodeParms an FDF writer records).
#include "pdf/cos/filter/StreamFilterChain.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/io/ConstStringBuffer.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace StreamFilterChainTestDetail {

using COS::Object;
using COS::ObjectPtr;
using COS::Filter::StreamFilterChain;
using DocumentTestSupport::CodeOf;

// gtest takes the suite name from this alias, so the tests are listed as StreamFilterChainTest
// while LibraryTest supplies the fixture.
typedef DocumentTestSupport::LibraryTest StreamFilterChainTest;

// A document whose object 9 holds 5 (a parameter value given by reference).
DocumentTestSupport::Opened ChainDocument() { return DocumentTestSupport::OpenWithObjects({{9, "5"}}); }

// Turns on the version check and leaves the image codec, 16-bit and null-entry settings at their
// defaults. The pointer and the lambda both refer to source, so the document must outlive these
// settings and whatever chain is built from them.
StreamFilterChain::Settings ChainPdf(PDFVersion version, const COS::Document& source) {
  StreamFilterChain::Settings settings;
  settings.CheckVersions = true;
  settings.Version = version;
  settings.FilterSource = &source;
  settings.Read = [&source](const COS::ObjID& id) -> COS::ConstObjectPtr { return source.ReadIndirectObjectOrDefault(id); };
  return settings;
}

// Sets neither a version nor a FilterSource. Read is given here as well, yet a reference inside a
// parameter dictionary still ends in ERR_PDF_SYNTAX in the table below, so Read alone does not
// make such values resolve.
StreamFilterChain::Settings ChainFdf(const COS::Document& source) {
  StreamFilterChain::Settings settings;
  settings.ImageCodecs = false;
  settings.SixteenBitSamples = false;
  settings.NullParmsEntry = true;
  settings.Read = [&source](const COS::ObjID& id) -> COS::ConstObjectPtr { return source.ReadIndirectObjectOrDefault(id); };
  return settings;
}

// Parses the dictionary text with a reader that has no document behind it, then turns the result
// into a stream by setting its type and text. The data goes in as it stands, so a caller that
// names a filter must encode the data first.
Object ChainStream(const std::string& dictionary, const std::string& data) {
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(dictionary), nullptr, PDF_1_7, false);
  Object object = *reader.Read(false, true);
  object.type = Object::Type::Stream;
  object.text = data;
  return object;
}

// Takes its argument by value because FlateEncode works in place; the caller's text stays plain
// for the later comparison.
std::string ChainFlate(std::string data) {
  COS::Filter::FlateEncode(data);
  return data;
}

TEST_F(StreamFilterChainTest, DecodingAgreesWhereItShouldAndDiffersWhereSettingsSay) {
  const DocumentTestSupport::Opened document = ChainDocument();
  const COS::Document& source = *document.doc;
  const std::string text = "one implementation for both kinds of file";
  // PNG Up predictor rows of 5 bytes: the second row adds 1 to the first.
  const std::string rows = std::string("\x02\x01\x02\x03\x04\x05\x02\x01\x01\x01\x01\x01", 12);
  // The leading 2 of each row is the predictor's tag and is dropped, so 12 bytes become 10. The
  // first row is added to a row of zeros and stays 1 to 5; the second becomes 2 to 6.
  const std::string decodedRows = std::string("\x01\x02\x03\x04\x05\x02\x03\x04\x05\x06", 10);
  // An expectation is read in three ways: text starting with "MUZ::" is an error code, other text
  // is the decoded data, and an empty string asks only that the filter be known.
  struct Case {
    const char* what;
    const char* dictionary;
    std::string data;
    std::string pdf; // the decoded data, or the error code
    std::string fdf;
  };
  // An unknown filter name, an unresolved parameter reference and lists of different lengths share
  // this code, so the code alone does not tell which of them a row hit.
  const std::string syntax = "MUZ::ERR_PDF_SYNTAX";
  const Case cases[] = {
      {"Flate, no parameters", "<< /Filter /FlateDecode >>", ChainFlate(text), text, text},
      {"Flate, null parameters", "<< /Filter /FlateDecode /DecodeParms null >>", ChainFlate(text), text, text},
      {"predictor parameters", "<< /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 5 >> >>",
       ChainFlate(rows), decodedRows, decodedRows},
      // Inside a parameter dictionary only a PDF document resolves references.
      {"a parameter value by reference", "<< /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 9 0 R >> >>",
       ChainFlate(rows), decodedRows, syntax},
      {"JBIG2 is unknown to FDF", "<< /Filter /JBIG2Decode >>", "", "", syntax},
      {"JPX is unknown to FDF", "<< /Filter /JPXDecode >>", "x", "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT", syntax},
      {"a Crypt filter", "<< /Filter /Crypt >>", text, "MUZ::ERR_INCONSISTENCY", "MUZ::ERR_INCONSISTENCY"},
      {"lists of different lengths", "<< /Filter /FlateDecode /DecodeParms [null null] >>", ChainFlate(text), syntax,
       syntax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool fdf : {false, true}) {
      SCOPED_TRACE(fdf ? "FDF" : "PDF");
      const StreamFilterChain chain(fdf ? ChainFdf(source) : ChainPdf(PDF_1_7, source));
      const std::string& expected = fdf ? c.fdf : c.pdf;
      // Only the JBIG2 row has empty data and gets these two zero bytes. The explicit length is
      // needed, since a string built from the bare literal would end at its first zero and be
      // empty.
      Object object = ChainStream(c.dictionary, c.data.empty() ? std::string("\x00\x00", 2) : c.data);
      // Decode changes the object in place, so the copy has to be taken before the call for the
      // failure checks to have something to compare with.
      const Object before = object;
      const std::string code = CodeOf([&] { chain.Decode(object); });
      if (expected.compare(0, 5, "MUZ::") == 0) {
        EXPECT_EQ(code, expected);
        // A failure leaves the object as it was.
        EXPECT_EQ(object.text, before.text);
        EXPECT_TRUE(object.dictionary.Contains("Filter"));
      } else if (!expected.empty()) {
        EXPECT_EQ(code, "");
        EXPECT_EQ(object.text, expected);
        // The entries must go together with the encoding they described. If /Filter stayed, a
        // later Decode would run the filter over data that is already plain.
        EXPECT_FALSE(object.dictionary.Contains("Filter"));
        EXPECT_FALSE(object.dictionary.Contains("DecodeParms"));
      } else {
        // Known to the chain: whatever the decoder says, not "unknown filter".
        EXPECT_NE(code, syntax);
      }
    }
  }
}

// An indirect /Filter is read through ReadFilters, which gets the reference
// itself; the parameters by reference still go through Read.
TEST_F(StreamFilterChainTest, AnIndirectFilterIsReadWithItsReference) {
  // Both the filter name and its parameters live in objects of their own, so decoding cannot start
  // without going through the callbacks.
  const DocumentTestSupport::Opened document =
      DocumentTestSupport::OpenWithObjects({{10, "/FlateDecode"}, {11, "<< /Predictor 12 /Columns 5 >>"}});
  const COS::Document& source = *document.doc;
  // Records the callbacks in the order they run. The lambdas hold it by reference, so it must
  // outlive the settings and the chains made from them.
  std::vector<std::string> calls;
  StreamFilterChain::Settings settings = ChainPdf(PDF_1_7, source);
  settings.Read = [&](const COS::ObjID& id) -> COS::ConstObjectPtr {
    calls.push_back("Read " + std::to_string(id.number));
    return source.ReadIndirectObjectOrDefault(id);
  };
  // Receives the whole reference object, where Read gets only the object's number and generation
  // as an ObjID.
  settings.ReadFilters = [&](const Object& reference) -> COS::ConstObjectPtr {
    calls.push_back("ReadFilters " + std::to_string(reference.id.number));
    return source.ReadIndirectObject(reference);
  };
  const std::string rows = std::string("\x02\x01\x02\x03\x04\x05\x02\x01\x01\x01\x01\x01", 12);
  Object object = ChainStream("<< /Filter 10 0 R /DecodeParms 11 0 R >>", ChainFlate(rows));
  // The inner check covers a false return and CodeOf covers a thrown error, so either kind of
  // failure shows up.
  ASSERT_EQ(CodeOf([&] { EXPECT_TRUE(StreamFilterChain(settings).Decode(object)); }), "");
  EXPECT_EQ(object.text, std::string("\x01\x02\x03\x04\x05\x02\x03\x04\x05\x06", 10));
  // The exact list demands one call for each reference, with the filter read before its
  // parameters; a repeated read or the reverse order fails here.
  EXPECT_EQ(calls, (std::vector<std::string>{"ReadFilters 10", "Read 11"}));
  // Without ReadFilters, Read serves the /Filter too.
  calls.clear();
  settings.ReadFilters = nullptr;
  // A fresh stream is needed because the first Decode replaced the data of the other one and took
  // its /Filter away.
  Object again = ChainStream("<< /Filter 10 0 R /DecodeParms 11 0 R >>", ChainFlate(rows));
  ASSERT_EQ(CodeOf([&] { EXPECT_TRUE(StreamFilterChain(settings).Decode(again)); }), "");
  EXPECT_EQ(calls, (std::vector<std::string>{"Read 10", "Read 11"}));
}

TEST_F(StreamFilterChainTest, RecordingAndImageRulesFollowTheSettings) {
  const DocumentTestSupport::Opened document = ChainDocument();
  const COS::Document& source = *document.doc;
  // The two PDF chains differ only in their version, so where their results part, the version
  // check is the cause.
  const StreamFilterChain pdf(ChainPdf(PDF_1_7, source)), pdf14(ChainPdf(PDF_1_4, source)), fdf(ChainFdf(source));

  // A filter without parameters: no entry in a PDF document, null in FDF.
  Object a = ChainStream("<< >>", "data");
  ASSERT_TRUE(pdf.Apply(a, StreamFilterChain::Flate, false, 0, 0, 0, std::string()));
  EXPECT_FALSE(a.dictionary.Contains("DecodeParms"));
  Object b = ChainStream("<< >>", "data");
  ASSERT_TRUE(fdf.Apply(b, StreamFilterChain::Flate, false, 0, 0, 0, std::string()));
  ASSERT_TRUE(b.dictionary.Contains("DecodeParms"));
  EXPECT_EQ(b.dictionary.Get("DecodeParms")->type, Object::Type::Null);
  // The settings change what the dictionary records, not the encoded bytes.
  EXPECT_EQ(a.text, b.text);
  // Both decode back, the null entry meaning no parameters.
  ASSERT_TRUE(pdf.Decode(a));
  ASSERT_TRUE(fdf.Decode(b));
  EXPECT_EQ(a.text, "data");
  EXPECT_EQ(b.text, "data");

  struct ApplyCase {
    const char* what;
    const StreamFilterChain* chain;
    StreamFilterChain::FilterType filter;
    const char* code;
  };
  // The two JPX rows fail for different reasons: the FDF settings have no image codecs, which
  // makes the filter a wrong parameter, while the 1.4 chain has the codec but too low a version.
  const ApplyCase applyCases[] = {
      {"JBIG2 in FDF", &fdf, StreamFilterChain::JBIG2, "MUZ::ERR_WRONG_PARAM"},
      {"JPX in FDF", &fdf, StreamFilterChain::JPX, "MUZ::ERR_WRONG_PARAM"},
      {"JPX before PDF 1.5", &pdf14, StreamFilterChain::JPX, "MUZ::ERR_INCONSISTENCY"},
      {"Crypt without crypt filters", &pdf, StreamFilterChain::Crypt, "MUZ::ERR_INCONSISTENCY"},
      // 2 x 2 grey samples need 4 bytes: the encoder fails on 3.
      {"an encoder that fails", &pdf, StreamFilterChain::DCT, "MUZ::ERR_PDF_OBJECT_DAMAGED"},
  };
  for (const ApplyCase& c : applyCases) {
    SCOPED_TRACE(c.what);
    // The stream already carries a filter, so a half-done Apply would be visible: adding the new
    // filter to the old one would make /Filter a list instead of a name.
    Object object = ChainStream("<< /Filter /ASCIIHexDecode >>", "abc");
    EXPECT_EQ(CodeOf([&] { c.chain->Apply(object, c.filter, true, 2, 2, 8, "DeviceGray"); }), c.code);
    EXPECT_EQ(object.text, "abc");
    EXPECT_EQ(object.dictionary.Get("Filter")->type, Object::Type::Name);
    EXPECT_FALSE(object.dictionary.Contains("DecodeParms"));
  }

  struct ImageCase {
    const char* what;
    const char* dictionary;
    const char* pdf; // "" when the description reads
    const char* pdf14;
    const char* fdf;
  };
  const char* damaged = "MUZ::ERR_PDF_OBJECT_DAMAGED";
  // The 16-bit row separates the three chains: accepted for 1.7, an unsupported feature for 1.4,
  // and damaged for FDF. The rows also mix full keys such as /Width with short ones such as /W,
  // and both must read.
  const ImageCase imageCases[] = {
      {"8-bit RGB", "<< /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>", "", "", ""},
      {"16-bit RGB", "<< /W 2 /H 2 /BPC 16 /CS /RGB >>", "", "MUZ::ERR_PDF_UNSUPPORTED_FEATURE", damaged},
      {"3 bits", "<< /W 2 /H 2 /BPC 3 /CS /G >>", damaged, damaged, damaged},
      {"a pattern space", "<< /W 2 /H 2 /BPC 8 /CS /Pattern >>", damaged, damaged, damaged},
      {"a mask without bits", "<< /W 2 /H 2 /ImageMask true >>", "", "", ""},
      {"width by reference", "<< /W 9 0 R /H 2 /BPC 8 /CS /G >>", "", "", ""},
  };
  for (const ImageCase& c : imageCases) {
    SCOPED_TRACE(c.what);
    // Pairs each chain with its own column of the table, so one loop body serves the three.
    const std::pair<const StreamFilterChain*, const char*> runs[] = {{&pdf, c.pdf}, {&pdf14, c.pdf14}, {&fdf, c.fdf}};
    for (const auto& run : runs) {
      Object object = ChainStream(c.dictionary, "x");
      // Made anew for each run, so a height left by an earlier description cannot satisfy the
      // check below.
      StreamFilterChain::ImageDescription image;
      EXPECT_EQ(CodeOf([&] { image = run.first->ReadImage(object, source); }), run.second);
      if (std::string(run.second).empty()) {
        EXPECT_EQ(image.Height, 2u);
      }
    }
  }
}

} // namespace StreamFilterChainTestDetail
} // namespace MUZ
} // namespace Brevanteclor
