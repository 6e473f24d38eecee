// Decoding a stream's data through its filter chain (Document::DecodeIndirectObject):
// how /Filter and /DecodeParms (or /DecodeParams) are read, resolved and
// matched, strict and lenient names, the errors, that a failing chain leaves
// the object as it was, and every stream of the corpus files with LZW,
// ASCII85 and Flate data decoded as qpdf decodes it.
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/RunLength.h"
#include "pdf/io/ConstStringBuffer.h"
#include "tests/pdf/cos/ParserTestSupport.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DecodeTestDetail {

using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;
using COS::ParserTests::Describe;
using DocumentTestSupport::ClassicBuilder;
using DocumentTestSupport::CodeOf;
using DocumentTestSupport::Open;
using DocumentTestSupport::Opened;
namespace Filter = COS::Filter;
namespace FF = FileFixtures;
namespace DP = DocumentProbe;

// The base fixture starts the library session before the first test of the suite and ends it after
// the last, so the documents opened here rely on that session being up.
class DecodeTest : public DocumentTestSupport::LibraryTest {
protected:
  // A small valid file whose objects 5 to 8 serve as indirect filter names
  // and parameters; the version line is given.
  static Opened Document(bool strict, const std::string& version = "1.4") {
    // Number 4 is not used, so the builder writes a free entry for it in the table. The catalog,
    // page tree and information dictionary are there to make the file open in strict mode as well.
    ClassicBuilder b;
    // Replaces the builder's default header, including its binary comment line. The version in
    // this line is what the strict version checks vary.
    b.header = "%PDF-" + version + "\n";
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
    b.Add(3, "<< /Producer (test) >>");
    b.Add(5, "/FlateDecode");
    b.Add(6, "<< /Predictor 12 /Columns 5 >>");
    b.Add(7, "[/ASCIIHexDecode /FlateDecode]");
    // An indirect null, so that a parameter entry such as "8 0 R" has something to resolve to that
    // means no parameters.
    b.Add(8, "null");
    b.trailer = "/Root 1 0 R /Info 3 0 R";
    return Open(b.Build(), strict);
  }
};

// A stream object from its dictionary text and its data.
Object Stream(const std::string& dictionary, const std::string& data) {
  // The dictionary text is parsed on its own, without a file around it, so a test can state a
  // /Filter entry without /Length or stream keywords.
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(dictionary), nullptr, PDF_1_7, false);
  Object object = *reader.Read(false, true);
  // The parsed dictionary becomes a stream in place: its entries stay in object.dictionary and the
  // encoded bytes go into text, where the decoder replaces them.
  object.type = Object::Type::Stream;
  object.text = data;
  return object;
}

// Encoders run in the order given, each over the output of the one before, so the list is the
// reverse of /Filter. {FlateEncode, ASCII85Encode} produces data for [/ASCII85Decode
// /FlateDecode], because the outermost encoding must be removed first.
std::string Encoded(std::string data, const std::vector<void (*)(std::string&)>& encoders) {
  for (auto encode : encoders)
    encode(data);
  return data;
}

// Rows of 5 bytes with the PNG Up tag: each row adds 1 to the one above.
const std::string kPngRows = std::string("\x02\x01\x02\x03\x04\x05\x02\x01\x01\x01\x01\x01", 12);
// The tag byte 2 at the start of each row is dropped, so 12 bytes become 10. The second row is
// 1+1, 2+1, 3+1, 4+1, 5+1, that is 2 3 4 5 6. The explicit length matches that count.
const std::string kPngDecoded = std::string("\x01\x02\x03\x04\x05\x02\x03\x04\x05\x06", 10);

// One row of the table below. The meaning of result depends on error, and strict chooses which of
// the two shared documents decodes the row.
struct Case {
  const char* name;
  std::string dictionary;
  std::string data;
  std::string result; // the decoded data, or the error code when error is set
  bool error;
  bool strict;
};

TEST_F(DecodeTest, FilterChains) {
  const std::string text = "Stream data, long enough to be worth compressing: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  const std::string flate = Encoded(text, {Filter::FlateEncode});
  const std::string syntax = "MUZ::ERR_PDF_SYNTAX";
  // Rows with several filters list their encoders back to front. In the TIFF predictor row each
  // byte is a difference from its left neighbour, restarting every 3 columns: 1 1 1 gives 1 2 3,
  // and 5 1 1 gives 5 6 7. The references 5 0 R to 8 0 R point at the objects built by Document().
  const Case cases[] = {
      {"Flate with PNG predictor", "<< /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 5 >> >>",
       Encoded(kPngRows, {Filter::FlateEncode}), kPngDecoded, false, false},
      {"ASCII85 then Flate", "<< /Filter [/ASCII85Decode /FlateDecode] >>",
       Encoded(text, {Filter::FlateEncode, Filter::ASCII85Encode}), text, false, false},
      {"abbreviations, lenient", "<< /Filter [/A85 /Fl] >>",
       Encoded(text, {Filter::FlateEncode, Filter::ASCII85Encode}), text, false, false},
      {"abbreviations, strict", "<< /Filter [/A85 /Fl] >>", Encoded(text, {Filter::FlateEncode, Filter::ASCII85Encode}),
       syntax, true, true},
      {"every abbreviation", "<< /Filter [/AHx /LZW /RL] >>",
       Encoded(text, {Filter::RunLengthEncode, Filter::LZWEncode, Filter::ASCIIHexEncode}), text, false, false},
      {"one dictionary for two filters", "<< /Filter [/ASCIIHexDecode /FlateDecode] /DecodeParms << /Predictor 2 >> >>",
       Encoded(text, {Filter::FlateEncode, Filter::ASCIIHexEncode}), syntax, true, false},
      {"parameter array of another length", "<< /Filter /FlateDecode /DecodeParms [null null] >>", flate, syntax, true,
       false},
      {"/DecodeParams when /DecodeParms is absent",
       "<< /Filter /FlateDecode /DecodeParams << /Predictor 12 /Columns 5 >> >>",
       Encoded(kPngRows, {Filter::FlateEncode}), kPngDecoded, false, false},
      {"a Crypt filter left over", "<< /Filter /Crypt >>", text, "MUZ::ERR_INCONSISTENCY", true, false},
      {"an unknown filter", "<< /Filter /Foo >>", text, syntax, true, false},
      {"a filter that is not a name", "<< /Filter [/FlateDecode 5] >>", flate, syntax, true, false},
      {"/Filter that is a number: no filters", "<< /Filter 7 >>", text, text, false, false},
      {"LZW with TIFF predictor", "<< /Filter /LZWDecode /DecodeParms << /Predictor 2 /Colors 1 /Columns 3 >> >>",
       Encoded(std::string("\x01\x01\x01\x05\x01\x01", 6), {Filter::LZWEncode}),
       std::string("\x01\x02\x03\x05\x06\x07", 6), false, false},
      {"indirect /Filter, /DecodeParms and parameter", "<< /Filter 5 0 R /DecodeParms [6 0 R] >>",
       Encoded(kPngRows, {Filter::FlateEncode}), kPngDecoded, false, false},
      {"indirect filter array, parameter resolving to null", "<< /Filter 7 0 R /DecodeParms [8 0 R null] >>",
       Encoded(text, {Filter::FlateEncode, Filter::ASCIIHexEncode}), text, false, false},
      {"an image filter without image keys", "<< /Filter /DCTDecode >>", text, "MUZ::ERR_PDF_OBJECT_DAMAGED", true,
       false},
  };
  // The streams under test belong to neither document. The documents supply the strictness and
  // resolve indirect references, so both can be shared by the whole table.
  const Opened lenient = Document(false), strict = Document(true);
  for (const Case& c : cases) {
    Object object = Stream(c.dictionary, c.data);
    // Taken before decoding, since the object is changed in place and a failing row must be
    // compared with its earlier state.
    const Object before = object;
    bool applied = false;
    // CodeOf gives an empty string when nothing is thrown. applied stays false if the call throws,
    // because the assignment is then not reached.
    const std::string code = CodeOf([&] { applied = (c.strict ? strict : lenient)->DecodeIndirectObject(object); });
    if (c.error) {
      EXPECT_EQ(code, c.result) << c.name;
      // Nothing changed: not the data, not the dictionary.
      EXPECT_EQ(Describe(object), Describe(before)) << c.name;
      continue;
    }
    // A fatal check: after an unexpected error the comparisons below would say nothing useful
    // about the decoded data.
    ASSERT_EQ(code, "") << c.name;
    // True is expected even for the row whose /Filter is a number. Its bytes stay the same, but
    // the call still counts as applied and the key is removed.
    EXPECT_TRUE(applied) << c.name;
    // Compared as a boolean and printed through Printable, because the decoded bytes can be
    // unprintable.
    EXPECT_TRUE(object.text == c.result) << c.name << ": " << COS::ParserTests::Printable(object.text);
    // Once the data is plain, a leftover /Filter would describe an encoding that is gone, and a
    // later decode would try to undo it again.
    for (const char* key : {"Filter", "DecodeParms", "DecodeParams"}) {
      EXPECT_FALSE(object.dictionary.Contains(key)) << c.name << " keeps /" << key;
    }
  }
}

// Two cases return false and leave the object untouched: a filter over empty data, and data with
// no filter. An object that is not a stream is an error instead.
TEST_F(DecodeTest, NothingToDoAndNotAStream) {
  const Opened o = Document(false);
  for (const std::string& dictionary : {std::string("<< /Filter /FlateDecode >>"), std::string("<< /Length 3 >>")}) {
    // The dictionary with /Filter gets empty data and so keeps its /Filter; the other gets "abc".
    const std::string data = dictionary.find("Filter") != std::string::npos ? "" : "abc";
    Object object = Stream(dictionary, data);
    const Object before = object;
    EXPECT_FALSE(o->DecodeIndirectObject(object)) << dictionary;
    EXPECT_EQ(Describe(object), Describe(before)) << dictionary;
  }
  Object dictionary;
  dictionary.MakeDictionary();
  // With a valid filter name present, the error below comes from the object's type and not from a
  // missing /Filter.
  dictionary.dictionary.Set("Filter", std::make_shared<Object>(std::string("FlateDecode"), true));
  EXPECT_EQ(CodeOf([&] { o->DecodeIndirectObject(dictionary); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

// In strict mode a filter newer than the document's version is damage.
TEST_F(DecodeTest, StrictModeChecksTheVersionOfEachFilter) {
  const std::string flate = Encoded("text", {Filter::FlateEncode});
  struct VersionCase {
    std::string version;
    std::string filter;
    std::string code;
  };
  // FlateDecode arrived with PDF 1.2, JBIG2Decode with 1.4 and JPXDecode with 1.5. The failing
  // rows are one version too early, and the 1.2 row shows that the filter's own version is
  // accepted.
  const VersionCase cases[] = {
      {"1.1", "FlateDecode", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"1.2", "FlateDecode", ""},
      {"1.3", "JBIG2Decode", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"1.4", "JPXDecode", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
  };
  for (const VersionCase& c : cases) {
    // The version belongs to the opened file, so each row needs a document of its own.
    const Opened strict = Document(true, c.version);
    Object object = Stream("<< /Filter /" + c.filter + " >>", flate);
    EXPECT_EQ(CodeOf([&] { strict->DecodeIndirectObject(object); }), c.code) << c.filter << " in " << c.version;
  }
  // The same filter and version as the first row, which failed in strict mode, now decodes.
  const Opened lenient = Document(false, "1.1");
  Object object = Stream("<< /Filter /FlateDecode >>", flate);
  EXPECT_EQ(CodeOf([&] { lenient->DecodeIndirectObject(object); }), "");
  EXPECT_EQ(object.text, "text");
}

// Decoding works on the caller's copy: the file keeps its encoded bytes and
// filters, and the next read of the object gives them again.
TEST_F(DecodeTest, DecodingNeverChangesTheDocumentsStream) {
  ClassicBuilder b;
  // /Length below is taken from this string's size, since the compressed length is not known in
  // advance. The line break before "endstream" is not counted in it.
  const std::string zipped = Encoded("page content", {Filter::FlateEncode});
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  b.Add(3, "<< /Producer (test) >>");
  b.trailer = "/Root 1 0 R /Info 3 0 R";
  b.Add(4,
        "<< /Length " + std::to_string(zipped.size()) + " /Filter /FlateDecode >>\nstream\n" + zipped + "\nendstream");
  const Opened o = Open(b.Build());
  ObjectPtr first = o->GetObject(ObjID(4, 0));
  ASSERT_TRUE(o->DecodeIndirectObject(*first));
  EXPECT_EQ(first->text, "page content");
  // If GetObject handed out the object that was just decoded, this second read would show "page
  // content" and no /Filter.
  const ObjectPtr second = o->GetObject(ObjID(4, 0));
  EXPECT_EQ(second->text, zipped);
  EXPECT_EQ(second->dictionary.Get("Filter")->text, "FlateDecode");
  EXPECT_FALSE(o->IsModified());
}

// Every stream of the files with LZW, ASCII85 and run-length data, and of
// qpdf's object-stream variant of a pdfTeX file (cross-reference and object
// streams with PNG predictors), decodes to what qpdf decodes.
TEST_F(DecodeTest, CorpusStreamsDecodeAsQpdfDecodesThem) {
  if (!FF::HaveTool("qpdf")) {
    GTEST_SKIP() << "qpdf is not installed";
  }
  FF::PrivateFolder folder("tovi-decode");
  std::vector<std::string> paths = {FF::CorpusFolder() + "/007-imagemagick-images/imagemagick-lzw.pdf",
                                    FF::CorpusFolder() + "/007-imagemagick-images/imagemagick-ASCII85Decode.pdf",
                                    FF::CorpusFolder() + "/008-reportlab-inline-image/inline-image.pdf"};
  std::string command;
  const std::string variant = folder.Path("objstm.pdf");
  ASSERT_TRUE(FF::MakeWithQpdf(FF::CorpusFolder() + "/004-pdflatex-4-pages/pdflatex-4-pages.pdf", "",
                               "--object-streams=generate", variant, command));
  paths.push_back(variant);
  // Streams using a filter outside this list, such as an image filter, are skipped below.
  const std::vector<std::string> decodable = {"FlateDecode", "LZWDecode", "ASCII85Decode", "ASCIIHexDecode",
                                              "RunLengthDecode"};
  size_t compared = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const DP::Opened opened = DP::Open(path, "", false);
    std::vector<ObjID> ids;
    opened.document->GetExistingIndirectObjects(ids, 0, 0);
    for (const ObjID& id : ids) {
      ObjectPtr object = opened.document->GetObject(id);
      if (object->type != Object::Type::Stream)
        continue;
      const COS::ConstObjectPtr filter = object->dictionary.Get("Filter");
      // Stays true for a stream without /Filter, so unfiltered streams are compared too. An array
      // counts only if every name in it is in the list.
      bool all = true;
      if (filter && filter->type == Object::Type::Name)
        all = std::find(decodable.begin(), decodable.end(), filter->text) != decodable.end();
      else if (filter)
        for (const ObjectPtr& name : filter->array)
          all = all && std::find(decodable.begin(), decodable.end(), name->text) != decodable.end();
      if (!all)
        continue;
      // The return value is ignored on purpose: false just means there was nothing to decode, and
      // the raw bytes must still match.
      ASSERT_EQ(CodeOf([&] { opened.document->DecodeIndirectObject(*object); }), "") << "stream " << id.number;
      int status = 0;
      const std::string expected = FF::QpdfObject(path, "", id.number, true, status);
      // qpdf exits with 3 when it succeeded with warnings, so its output is still usable for the
      // comparison.
      ASSERT_TRUE(status == 0 || status == 3) << "qpdf cannot decode stream " << id.number;
      // Reports the two sizes on a mismatch instead of dumping whole binary streams.
      EXPECT_TRUE(object->text == expected)
          << "stream " << id.number << ": " << object->text.size() << " bytes, qpdf " << expected.size();
      ++compared;
    }
  }
  // Guards against a pass in which nearly everything was skipped: at least 11 streams must have
  // been compared over the four files.
  EXPECT_GT(compared, 10u);
}

} // namespace DecodeTestDetail
} // namespace MUZ
} // namespace Brevanteclor
