// PDF functions of the four types: what reading refuses, the defaults and
// silent repairs, the sample table checked against its declared shape, and
// writing back (unchanged exactly as read, filters included; changed from the
// members, with the entries the class does not model after them).
#include "pdf/adp/Function.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace FunctionTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Function;
using ADP::FunctionPtr;

// A stream object body with /Length set.
std::string StreamBody(const std::string& entries, const std::string& data) {
  return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// One function read from object 7 of a small document.
struct OneFunction {
  explicit OneFunction(const std::string& body) : doc(DocumentWith({{7, body}})), pointer(*doc, RefTo(7), false) {}
  std::unique_ptr<ADP::Document> doc;
  FunctionPtr pointer;
  std::string Code() {
    return CodeOf([&] { (void)pointer->FunctionType; });
  }
};

TEST(FunctionRead, RefusesWhatAnEvaluatorCannotUse) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    std::string body;
    std::string code; // "" loads
  };
  const std::string samples(6, '\x10');
  const Case cases[] = {
      {"<< /FunctionType 2 /Domain [0 1] /N 1 >>", ""},
      {"<< /FunctionType 2 /Domain [0 1 0] /N 1 >>", syntax},
      {"<< /FunctionType 2 /Domain [] /N 1 >>", syntax},
      {"<< /FunctionType 2 /N 1 >>", syntax},
      {"<< /Domain [0 1] /N 1 >>", syntax},
      {"<< /FunctionType 1 /Domain [0 1] /N 1 >>", syntax},
      // A type that is no integer is refused by the strict integer reading
      // (FunctionTypeIsReadAsAStrictInteger).
      {"<< /FunctionType 2.5 /Domain [0 1] /N 1 >>", KOB::GetErrorName(KOB::wrongFormat)},
      {"<< /FunctionType 2 /Domain [0 1] >>", syntax},
      {"<< /FunctionType 2 /Domain [0 1] /N /One >>", syntax},
      {"<< /FunctionType 2 /Domain [0 1] /Range [0] /N 1 >>", syntax},
      // Types 0 and 4 are streams, 2 and 3 dictionaries.
      {"<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>", syntax},
      {StreamBody("/FunctionType 2 /Domain [0 1] /N 1", ""), syntax},
      {StreamBody("/FunctionType 4 /Domain [0 1] /Range [0 1]", "{ }"), ""},
      {StreamBody("/FunctionType 4 /Domain [0 1]", "{ }"), syntax},
      // Sampled: /Size one per input, allowed depths, a table as long as declared.
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [3] /BitsPerSample 8", samples), ""},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [3] /BitsPerSample 8", samples.substr(1)),
       syntax},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [3] /BitsPerSample 3", samples), syntax},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [3] /BitsPerSample 12", samples + "xxx"), ""},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [3 1] /BitsPerSample 8", samples), syntax},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [0] /BitsPerSample 8", samples), syntax},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /BitsPerSample 8", samples), syntax},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [3]", samples), syntax},
      // A shape no file can hold is refused without sizing anything by it.
      {StreamBody("/FunctionType 0 /Domain [0 1 0 1 0 1] /Range [0 1] /Size [4000000000 4000000000 4000000000] "
                  "/BitsPerSample 32",
                  samples),
       syntax},
      // Stitching: /Bounds one less than the sub-functions, /Encode two per sub-function.
      {"<< /FunctionType 3 /Domain [0 1] /Functions [8 0 R 8 0 R] /Bounds [0.5] /Encode [0 1 0 1] >>", ""},
      {"<< /FunctionType 3 /Domain [0 1] /Functions [8 0 R 8 0 R] /Bounds [] /Encode [0 1 0 1] >>", syntax},
      {"<< /FunctionType 3 /Domain [0 1] /Functions [8 0 R 8 0 R] /Bounds [0.5] /Encode [0 1] >>", syntax},
      {"<< /FunctionType 3 /Domain [0 1] /Functions [] /Bounds [] /Encode [] >>", syntax},
      {"<< /FunctionType 3 /Domain [0 1] /Functions 8 0 R /Bounds [] /Encode [0 1] >>", syntax},
      {"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] >>", syntax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::unique_ptr<ADP::Document> doc =
        DocumentWith({{7, c.body}, {8, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"}});
    FunctionPtr pointer(*doc, RefTo(7), false);
    EXPECT_EQ(c.code, CodeOf([&] { (void)pointer->FunctionType; }));
    // The function's own refusals carry the code alone.
    COS::ObjectPtr object;
    ASSERT_TRUE(doc->GetCOSObject(*RefTo(7), object).empty());
    EXPECT_EQ(c.code, CodeAndDataOf([&] { Function(*doc, object); }));
  }
  // The creator takes dictionaries and streams only; the constructor raises.
  std::unique_ptr<ADP::Document> doc = DocumentWith({});
  EXPECT_TRUE(FunctionPtr(*doc, Parse("/Identity"), false).IsEmpty());
  EXPECT_TRUE(FunctionPtr(*doc, Parse("[1 2]"), false).IsEmpty());
  EXPECT_EQ(syntax, CodeOf([&] { Function(*doc, Parse("[1 2]")); }));
}

// /FunctionType goes through the strict integer getter: a value of another
// kind (also behind a reference) or a real is refused there, and the record
// names the getter; a reference to no object, or an integer outside the four
// types, is refused by the constructor itself.
TEST(FunctionRead, FunctionTypeIsReadAsAStrictInteger) {
  struct Case {
    const char* type;
    std::string code;
    const char* raiser; // part of the raising function's name
  };
  const Case cases[] = {
      {"/Two", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"(2)", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"9 0 R", Code(ERR_PDF_SYNTAX), "GetInteger"},
      {"2.5", KOB::GetErrorName(KOB::wrongFormat), "ToInt"},
      {"5", Code(ERR_PDF_SYNTAX), "Function::Function"},
      {"99 0 R", Code(ERR_PDF_SYNTAX),
       "Function::Function"}, // no such object: no value {"-1", Code(ERR_PDF_SYNTAX), "Function::Function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<ADP::Document> doc =
        DocumentWith({{7, std::string("<< /FunctionType ") + c.type + " /Domain [0 1] /N 1 >>"}, {9, "/Name"}});
    COS::ObjectPtr object;
    ASSERT_TRUE(doc->GetCOSObject(*RefTo(7), object).empty());
    try {
      Function(*doc, object);
      ADD_FAILURE() << "built";
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(c.code, errors.back().GetCode());
      const std::string raiser = errors.back().GetFunction();
      EXPECT_NE(std::string::npos, raiser.find(c.raiser)) << raiser;
    }
  }
  // A sampled function whose type refers to no object is no sampled function.
  OneFunction missing(
      StreamBody("/FunctionType 99 0 R /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8", std::string("ab")));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), missing.Code());
}

TEST(FunctionRead, SampledDefaultsAndRepairs) {
  const std::string table(12, 'a');
  OneFunction f(
      StreamBody("/FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [2 3] /BitsPerSample 16 /Order 2", table));
  ASSERT_EQ("", f.Code());
  EXPECT_EQ(COS::Object::Type::Stream, f.pointer->SaveSerialize()->type);
  EXPECT_EQ((std::vector<uint32_t>{2, 3}), f.pointer->Size);
  EXPECT_EQ((std::vector<double>{0, 1, 0, 2}), f.pointer->Encode);
  EXPECT_EQ((std::vector<double>{0, 1}), f.pointer->Decode);
  EXPECT_EQ(1, f.pointer->Order);
  EXPECT_EQ(table, f.pointer->GetData());
  EXPECT_EQ(2u, f.pointer->GetInputCount());
  EXPECT_EQ(1u, f.pointer->GetOutputCount());

  OneFunction cubic(StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 /Order 3 "
                               "/Encode [0 1 2] /Decode [1 0]",
                               "ab"));
  ASSERT_EQ("", cubic.Code());
  EXPECT_EQ(3, cubic.pointer->Order);
  EXPECT_TRUE(cubic.pointer->Encode.empty()); // three numbers for one input
  EXPECT_EQ((std::vector<double>{1, 0}), cubic.pointer->Decode);
}

TEST(FunctionRead, ExponentialOutputLengths) {
  struct Case {
    const char* body;
    std::vector<double> c0, c1;
  };
  const Case cases[] = {
      {"<< /FunctionType 2 /Domain [0 1] /N 1 >>", {0}, {1}},
      {"<< /FunctionType 2 /Domain [0 1] /Range [0 1 0 1 0 1] /C0 [0 0 0] /C1 [1 1] /N 1 >>", {0, 0, 0}, {}},
      {"<< /FunctionType 2 /Domain [0 1] /Range [0 1 0 1 0 1] /C0 [0 0] /C1 [1 1] /N 1 >>", {}, {1, 1}},
      {"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1] /N 1 >>", {0, 0, 0}, {}},
      {"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 2.2 >>", {0, 0, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    OneFunction f(c.body);
    ASSERT_EQ("", f.Code());
    EXPECT_EQ(c.c0, f.pointer->C0);
    EXPECT_EQ(c.c1, f.pointer->C1);
  }
}

TEST(FunctionRead, StitchingKeepsEverySubFunctionPlace) {
  OneFunction f("<< /FunctionType 3 /Domain [0 1] /Functions [5 << /FunctionType 2 /Domain [0 1] /N 1 >>] "
                "/Bounds [0.5] /Encode [0 1 0 1] >>");
  ASSERT_EQ("", f.Code());
  ASSERT_EQ(2u, f.pointer->Functions.size());
  EXPECT_TRUE(f.pointer->Functions[0].IsEmpty());
  EXPECT_EQ(2, f.pointer->Functions[1]->FunctionType);
  // Changed: the number stays where it was, as read.
  const_cast<Function&>(*f.pointer).Bounds = {0.25};
  EXPECT_EQ("<< /FunctionType 3 /Domain [0 1] /Functions [5 << /FunctionType 2 /Domain [0 1] /N 1 >>] /Bounds "
            "[0.25] /Encode [0 1 0 1] >>",
            Text(f.pointer->SaveSerialize()));

  OneFunction one("<< /FunctionType 3 /Domain [0 1] /Functions [8 0 R] /Bounds [] /Encode [0 1] >>");
  ASSERT_EQ("", one.Code());
  EXPECT_TRUE(one.pointer->Bounds.empty());
  Function copy(3);
  copy.Domain = {0, 1};
  copy.Functions.push_back(FunctionPtr());
  copy.Encode = {0, 1};
  EXPECT_EQ("<< /FunctionType 3 /Domain [0 1] /Functions [null] /Bounds [] /Encode [0 1] >>",
            Text(copy.SaveSerialize()));
}

TEST(FunctionRead, DirectNestingIsBounded) {
  std::string body = "<< /FunctionType 2 /Domain [0 1] /N 1 >>";
  for (int level = 0; level < 100; ++level)
    body = "<< /FunctionType 3 /Domain [0 1] /Functions [" + body + "] /Bounds [] /Encode [0 1] >>";
  OneFunction f(body);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), f.Code());
}

TEST(FunctionWrite, AllFourTypesRoundTrip) {
  const std::string flate = Deflate(std::string(4, 'z'));
  struct Case {
    std::string body;
    std::string written; // unchanged: as read
  };
  const Case cases[] = {
      {"<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /N 1.0 /Private (kept) >>",
       "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /N 1.0 /Private (kept) >>"},
      {"<< /FunctionType 3 /Domain [0 1] /Functions [8 0 R] /Bounds [] /Encode [0 1] >>",
       "<< /FunctionType 3 /Domain [0 1] /Functions [8 0 R] /Bounds [] /Encode [0 1] >>"},
      {StreamBody("/FunctionType 4 /Domain [0 1] /Range [0 1]", "{ 1 exch sub }"),
       "stream<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>"},
      {StreamBody("/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Filter /FlateDecode", flate),
       "stream<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Filter /FlateDecode >>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::unique_ptr<ADP::Document> doc = DocumentWith({{7, c.body}, {8, "<< /FunctionType 2 /Domain [0 1] /N 1 >>"}});
    FunctionPtr pointer(*doc, RefTo(7), false);
    const COS::ObjectPtr written = pointer->SaveSerialize();
    EXPECT_EQ(c.written, Text(written));
    // Read back from what was written: the same members.
    std::unique_ptr<ADP::Document> again = DocumentWith({{8, "<< /FunctionType 2 /Domain [0 1] /N 1 >>"}});
    if (written->type == COS::Object::Type::Stream) {
      EXPECT_EQ(pointer->FunctionType == 0 ? flate : std::string("{ 1 exch sub }"), written->text);
    } else {
      Function reread(*again, written);
      EXPECT_EQ(pointer->FunctionType, reread.FunctionType);
      EXPECT_EQ(pointer->Domain, reread.Domain);
      EXPECT_EQ(pointer->C0, reread.C0);
      EXPECT_EQ(pointer->Functions.size(), reread.Functions.size());
    }
  }
}

TEST(FunctionWrite, ChangedFunctionsWriteTheirMembers) {
  // Type 2: defaults left out, the private entry after the members.
  OneFunction exponential("<< /Private 1 /N 1 /FunctionType 2 /Domain [0 1] /C1 [1] >>");
  ASSERT_EQ("", exponential.Code());
  Function& e = const_cast<Function&>(*exponential.pointer);
  e.N = 2;
  EXPECT_EQ("<< /FunctionType 2 /Domain [0 1] /N 2 /Private 1 >>", Text(e.SaveSerialize()));

  // A value emptied on reading is not lost: it comes back as read after the members.
  OneFunction repaired("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1] /N 1 >>");
  ASSERT_EQ("", repaired.Code());
  Function& r = const_cast<Function&>(*repaired.pointer);
  EXPECT_TRUE(r.C1.empty());
  r.N = 2;
  EXPECT_EQ("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /N 2 /C1 [1 1] >>", Text(r.SaveSerialize()));

  // Type 0: filtered data written back as stored while only keys change; new
  // data is written decoded, without the filter.
  const std::string flate = Deflate("abcd");
  OneFunction sampled(StreamBody(
      "/FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Order 2 /Filter /FlateDecode", flate));
  ASSERT_EQ("", sampled.Code());
  Function& s = const_cast<Function&>(*sampled.pointer);
  s.Range = {0, 0.5};
  COS::ObjectPtr written = s.SaveSerialize();
  EXPECT_EQ("stream<< /FunctionType 0 /Domain [0 1] /Range [0 0.5] /Size [4] /BitsPerSample 8 /Encode [0 3] "
            "/Decode [0 1] /Filter /FlateDecode /Order 2 >>",
            Text(written));
  EXPECT_EQ(flate, written->text);
  s.SetData("wxyz");
  written = s.SaveSerialize();
  EXPECT_EQ("wxyz", written->text);
  EXPECT_FALSE(written->dictionary.Contains("Filter"));

  // New functions of every type.
  Function calculator(4);
  calculator.Domain = {0, 1};
  calculator.Range = {0, 1};
  calculator.SetData("{ }");
  written = calculator.SaveSerialize();
  EXPECT_EQ("stream<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>", Text(written));
  EXPECT_EQ("{ }", written->text);
  Function bad(7);
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { bad.SaveSerialize(); }));
}

} // namespace FunctionTestDetail
} // namespace MUZ
} // namespace Brevanteclor
