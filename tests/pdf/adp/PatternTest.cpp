// Tiling patterns (streams) and shading patterns (dictionaries): the keys
// each requires, the /Type tests of constructor and creator, steps of zero
// (kept as read), what unchanged and new patterns write, and the
// resource dictionary's choice between the two kinds.
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Pattern_Type2.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Shading.h"
#include "pdf/adp/Stream_Pattern_Type1.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace PatternTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Pattern_Type2;
using ADP::Stream_Pattern_Type1;

// Collects warnings in texts while it lives and puts the former sink back when it goes. Tests hold
// it as a local, declared before the code that may warn, so a failed ASSERT that leaves the test
// early still restores the sink.
struct PatternWarnings {
  PatternWarnings() {
    // The lambda holds this, so the object must stay where it was built. The destructor body runs
    // before the members are destroyed, so the sink is replaced while texts still exists.
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~PatternWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

// A complete, valid set of tiling keys without /Type. Cases put a /Type before it or a /Matrix
// after it, so that one entry alone decides the result.
const char* const Cell = "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
                         "/Resources << >>";

// 3: the pattern stream; 4: a shading stream-less dictionary; 5: an integer;
// 6: a graphics state.
std::unique_ptr<ADP::Document> PatternDocument(const std::string& entries, const std::string& data = "0 0 5 5 re f") {
  // The caller's entries and data shape object 3 only; the other objects are fixed targets for
  // references and for wrong-kind tests.
  return DocumentWith({{3, PdfBuilder::Stream(entries, data)},
                       {4, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] /Function << /FunctionType 2 "
                           "/Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>"},
                       {5, "7"},
                       {6, "<< /Type /ExtGState /CA 0.5 >>"}});
}

// Fetches the object as stored, with its data undecoded, so that a test can call a pattern's
// constructor directly rather than go through the creator. A failed read is recorded by
// EXPECT_TRUE, which does not stop the test.
COS::ObjectPtr Stored(ADP::Document& doc, COS::ObjNo number) {
  COS::ObjectPtr stored;
  EXPECT_TRUE(doc.GetCOSObjectUndecoded(*RefTo(number), stored).empty());
  return stored;
}

TEST(TilingPattern, RequiredKeysAndTheirValues) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    std::string entries;
    std::string code;
  };
  // An empty code means that the constructor accepts the stream. The cases probe the edges:
  // /TilingType takes 1 to 3, so 0 and 4 are refused and 3 passes; /PaintType 3 is refused.
  // /Matrix may be absent, but when present it needs six numbers: five are refused.
  const Case cases[] = {
      {Cell, ""},
      {std::string("/Type /Pattern ") + Cell, ""},
      {std::string("/Type /XObject ") + Cell, syntax},
      {"/PatternType 2 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 3 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 2 /TilingType 0 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 2 /TilingType 4 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 2 /TilingType 3 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >>", ""},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1] /XStep 1 /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 /One] /XStep 1 /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep /Ten /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /YStep 1 /Resources << >>", syntax},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1", syntax},
      {"/PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >>", syntax},
      {std::string(Cell) + " /Matrix [2 0 0 2 0]", syntax},
      {std::string(Cell) + " /Matrix [2 0 0 2 0 0]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = PatternDocument(c.entries);
    // The constructor is called directly, so a wrong /Type shows as an error here, where the
    // creator would just give an empty pointer.
    EXPECT_EQ(c.code, CodeOf([&] { Stream_Pattern_Type1 pattern(*doc, Stored(*doc, 3)); }));
  }
  auto doc = PatternDocument(Cell);
  // The right /PatternType does not help a plain dictionary: a tiling pattern must be a stream,
  // and the refusal has the same code as a bad key.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Stream_Pattern_Type1 pattern(*doc, Parse("<< /PatternType 1 >>")); }));
}

// The checks run in turn: /Type first, even when the stream lacks every key
// a pattern needs, then each required key, its presence and its value,
// before the next. Each failure raises the syntax code with no data.
TEST(TilingPattern, ChecksRunInTurnFromTheType) {
  struct Case {
    std::string entries;
    std::string raiser; // a part of the raising function's text
  };
  // The cases lack several keys at once, so the raiser shows which check came first. With /YStep
  // (one) and no /Resources, GetDouble raises: the value of /YStep is tested before /Resources is
  // missed. With /Resources present but /YStep absent, the error comes from ReadKeys.
  const Case cases[] = {
      {"/Type /XObject", "CheckDictionaryNameValue"},
      {"/Type /XObject /PaintType 1", "CheckDictionaryNameValue"},
      {"/Type /Pattern", "ReadKeys"},
      // A bad value is named before a missing key that comes after it.
      {"/PatternType 2", "RaiseWrongKind"},
      {"/PatternType 1 /PaintType /One", "GetInteger"},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep (one)", "GetDouble"},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1", "ReadKeys"},
      {"/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /Resources << >>", "ReadKeys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = PatternDocument(c.entries);
    try {
      Stream_Pattern_Type1 pattern(*doc, Stored(*doc, 3));
      // Without this line a constructor that accepted the stream would pass the case unnoticed, as
      // the other checks stand in the handler.
      ADD_FAILURE() << "built";
    } catch (const KOB::Errors& errors) {
      // Guards the call of back(), which is undefined on an empty container.
      ASSERT_FALSE(errors.empty());
      const KOB::Error& error = errors.back();
      EXPECT_EQ(Code(ERR_PDF_SYNTAX), error.GetCode());
      // Every case has the same code, so only the function text tells the checks apart. A part of
      // it is searched for, which leaves the rest of the text free to differ.
      EXPECT_NE(nullptr, std::strstr(error.GetFunction(), c.raiser.c_str())) << error.GetFunction();
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(error.GetData(i).empty()) << i;
    }
  }
}

TEST(TilingPattern, CreatorTestsTheTypeOnly) {
  PatternWarnings warnings;
  struct Case {
    std::string entries;
    bool bound;
  };
  // A missing /Type is accepted like the right one; only a different /Type keeps the pointer
  // empty.
  const Case cases[] = {
      {Cell, true},
      {std::string("/Type /Pattern ") + Cell, true},
      {std::string("/Type /XObject ") + Cell, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = PatternDocument(c.entries);
    EXPECT_EQ(c.bound, !ADP::Stream_Pattern_Type1Ptr(*doc, RefTo(3), true).IsEmpty());
  }
  auto doc = PatternDocument(Cell);
  // Object 4 has no /Type that could rule it out, so what refuses it is that it is no stream. The
  // direct dictionary on the next line is refused likewise, without an error.
  EXPECT_TRUE(ADP::Stream_Pattern_Type1Ptr(*doc, RefTo(4), true).IsEmpty()); // a dictionary
  EXPECT_TRUE(ADP::Stream_Pattern_Type1Ptr(*doc, Parse("<< /PatternType 1 >>"), false).IsEmpty());
}

TEST(TilingPattern, MembersAndWritingBack) {
  PatternWarnings warnings;
  struct Case {
    std::string entries;
    double box[4];
    double xStep, yStep;
  };
  // Each case must survive reading and saving with nothing changed. The last one spells out an
  // identity /Matrix, which stays because it was read; the private key and the unusable /Resources
  // stay too.
  const Case cases[] = {
      {Cell, {0, 0, 10, 10}, 10, 10},
      // The box keeps the order of the array; steps of zero are kept.
      {"/PatternType 1 /PaintType 2 /TilingType 2 /BBox [100 100 0 0] /XStep 0 /YStep 5 /Resources << >>",
       {100, 100, 0, 0},
       0,
       5},
      {"/PatternType 1 /PaintType 1 /TilingType 3 /BBox [0 0 1 1] /XStep -4 /YStep 0.0 /Resources 5 0 R",
       {0, 0, 1, 1},
       -4,
       0},
      // /Resources of the wrong kind: kept as read.
      {"/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources 5 "
       "/Matrix [1 0 0 1 0 0] /Private (p)",
       {0, 0, 1, 1},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = PatternDocument(c.entries);
    Stream_Pattern_Type1 pattern(*doc, Stored(*doc, 3));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(c.box[i], pattern.BBox[i]) << i;
    EXPECT_EQ(c.xStep, pattern.XStep);
    EXPECT_EQ(c.yStep, pattern.YStep);
    COS::Object expected(*Stored(*doc, 3));
    // The stored stream has a /Length that SaveSerialize does not write, so it is taken out of
    // this copy before the two are compared.
    expected.dictionary.Erase("Length");
    EXPECT_TRUE(pattern.SaveSerialize()->IsEqual(expected)) << Text(pattern.SaveSerialize());
    // Read after saving, so this also shows that serializing leaves the pattern's data in place.
    EXPECT_EQ("0 0 5 5 re f", pattern.GetData());
  }

  auto doc = PatternDocument("/PatternType 1 /PaintType 2 /TilingType 2 /BBox [100 100 0 0] /XStep 0 /YStep 5 "
                             "/Resources 5 /Zeta 1");
  Stream_Pattern_Type1 pattern(*doc, Stored(*doc, 3));
  EXPECT_EQ(Stream_Pattern_Type1::PaintType::Uncolored, pattern.PaintType);
  EXPECT_EQ(Stream_Pattern_Type1::TilingType::NoDistortion, pattern.TilingType);
  // The integer 5 cannot be bound as resources, so the member is empty, yet the saved text below
  // still has /Resources 5.
  EXPECT_TRUE(pattern.Resources.IsEmpty());
  // No /Matrix was read, so the member starts as the identity. Element 4 is the horizontal shift,
  // and changing it is enough to make the key appear on saving.
  pattern.Matrix[4] = 3;
  pattern.TilingType = Stream_Pattern_Type1::TilingType::ConstantSpacingFasterTiling;
  // The new /Matrix goes before the unknown /Zeta, and the edited /TilingType keeps its place. No
  // /Type is added, since the pattern that was read had none.
  EXPECT_EQ("stream<< /PatternType 1 /PaintType 2 /TilingType 3 /BBox [100 100 0 0] /XStep 0 /YStep 5 /Resources 5 "
            "/Matrix [1 0 0 1 3 0] /Zeta 1 >>",
            Text(pattern.SaveSerialize()));
  // Back to the identity, which is the default, so the key that was never in the source is dropped
  // again.
  pattern.Matrix[4] = 0;
  EXPECT_FALSE(pattern.SaveSerialize()->dictionary.Contains("Matrix"));
}

TEST(TilingPattern, NewPatterns) {
  Stream_Pattern_Type1 pattern;
  // Unlike a pattern read without it, a new one writes /Type. The box and steps are written even
  // while zero, but /Resources is left out until it is created, so this output lacks a key that
  // reading requires.
  EXPECT_EQ("stream<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 0 0] /XStep 0 /YStep 0 >>",
            Text(pattern.SaveSerialize()));
  pattern.XStep = pattern.YStep = 8;
  pattern.BBox[2] = pattern.BBox[3] = 8;
  // Creates an empty resource dictionary, which is written as << >> and so supplies the required
  // key.
  pattern.Resources.New();
  pattern.SetData("0 0 4 4 re f");
  const COS::ObjectPtr written = pattern.SaveSerialize();
  EXPECT_EQ("stream<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8 "
            "/Resources << >> >>",
            Text(written));
  EXPECT_EQ("0 0 4 4 re f", written->text);
}

TEST(ShadingPattern, RequiredKeysAndTypeTests) {
  PatternWarnings warnings;
  auto doc = PatternDocument(Cell);
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* text;
    std::string code;
  };
  // Only /PatternType 2 is required: the second case has no /Shading and still builds. As with
  // tiling patterns, a /Matrix needs six entries, all numbers.
  const Case cases[] = {
      {"<< /PatternType 2 /Shading 4 0 R >>", ""},
      {"<< /Type /Pattern /PatternType 2 >>", ""},
      {"<< /PatternType 1 /Shading 4 0 R >>", syntax},
      {"<< /Shading 4 0 R >>", syntax},
      {"<< /PatternType /Two >>", syntax},
      {"<< /Type /Shading /PatternType 2 >>", syntax},
      {"<< /PatternType 2 /Matrix [1 0 0 1 0] >>", syntax},
      {"<< /PatternType 2 /Matrix [1 0 0 1 0 /Z] >>", syntax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The refusals carry the code alone, no data.
    EXPECT_EQ(c.code, CodeAndDataOf([&] { Dictionary_Pattern_Type2 pattern(*doc, Parse(c.text)); }));
  }
  // A wrong /Type is the first refusal, before a missing pattern type.
  try {
    // This dictionary fails on two counts, and the table above gives both the same code. The
    // function text decides: the error must not come from the constructor itself.
    Dictionary_Pattern_Type2 pattern(*doc, Parse("<< /Type /Shading >>"));
    ADD_FAILURE() << "built";
  } catch (const KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(std::string::npos, std::string(errors.back().GetFunction()).find("Dictionary_Pattern_Type2::Dictionary_Pattern_Type2"))
        << errors.back().GetFunction();
  }
  // The creator refuses another /Type silently, but builds a direct
  // dictionary of the right /Type at once, so that its errors come out.
  EXPECT_TRUE(ADP::Dictionary_Pattern_Type2Ptr(*doc, Parse("<< /Type /Shading /PatternType 2 >>"), false).IsEmpty());
  // With no /Type the creator has nothing to refuse, so it goes on to build the dictionary, and
  // the constructor's error for /PatternType 1 reaches the caller.
  EXPECT_EQ(syntax,
            CodeOf([&] { (void)ADP::Dictionary_Pattern_Type2Ptr(*doc, Parse("<< /PatternType 1 >>"), false); }));
  EXPECT_TRUE(ADP::Dictionary_Pattern_Type2Ptr(*doc, RefTo(3), true).IsEmpty()); // a stream
}

TEST(ShadingPattern, MembersAndWriting) {
  PatternWarnings warnings;
  auto doc = PatternDocument(Cell);
  // Texts are compared whole, so key order counts as well. A /Shading that is an integer or has
  // the unknown type 9 must not stop the pattern from being built or saved.
  const char* const texts[] = {
      "<< /PatternType 2 /Shading 4 0 R >>",
      "<< /Type /Pattern /PatternType 2 /Shading 4 0 R /Matrix [1 0 0 1 10 20] /ExtGState 6 0 R >>",
      "<< /PatternType 2 /Shading 5 0 R >>", // an integer: kept as read
      "<< /PatternType 2 /Shading << /ShadingType 9 >> /Private [1] >>",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Dictionary_Pattern_Type2 pattern(*doc, Parse(text));
    EXPECT_EQ(text, Text(pattern.SaveSerialize()));
  }
  Dictionary_Pattern_Type2 bound(*doc, Parse(texts[1]));
  ASSERT_FALSE(bound.Shading.IsEmpty());
  // Must come before the next line, whose access through the pointer needs the shading itself.
  // Until then the reference 4 0 R is bound but not loaded.
  EXPECT_FALSE(bound.Shading.IsLoaded());
  EXPECT_EQ(ADP::Shading::ShadingKind::Axial, bound.Shading->ShadingType);
  EXPECT_EQ(20, bound.Matrix[5]);
  EXPECT_FALSE(bound.ExtGState.IsEmpty());
  Dictionary_Pattern_Type2 integer(*doc, Parse(texts[2]));
  // Empty although /Shading 5 0 R was read: the loop above shows that the reference is still
  // written.
  EXPECT_TRUE(integer.Shading.IsEmpty());

  // Takes the shift of 10 and 20 back to zero. The matrix is then the identity, so /Matrix
  // disappears although it was in the source.
  bound.Matrix[4] = bound.Matrix[5] = 0;
  // Resetting a bound member removes its key on saving, whereas a value that could not be bound is
  // kept.
  bound.ExtGState.Reset();
  EXPECT_EQ("<< /Type /Pattern /PatternType 2 /Shading 4 0 R >>", Text(bound.SaveSerialize()));
  EXPECT_EQ("<< /Type /Pattern /PatternType 2 >>", Text(Dictionary_Pattern_Type2().SaveSerialize()));
}

TEST(PatternResources, TilingFirstThenShading) {
  PatternWarnings warnings;
  auto doc = DocumentWith({{3, PdfBuilder::Stream(Cell, "0 0 5 5 re f")},
                           {4, "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 1] "
                               "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> >>"},
                           {5, PdfBuilder::Stream(std::string("/Type /XObject ") + Cell, "")}});
  // items1 holds the tiling patterns and items2 the shading patterns. P3 is a direct dictionary,
  // so its bad /PatternType shows at once and it lands in neither; P4 is a reference, so its fault
  // stays hidden until it is used.
  ADP::Dictionary_Resource resources(*doc, Parse("<< /Pattern << /P0 3 0 R /P1 4 0 R /P2 << /PatternType 2 >> /P3 "
                                                 "<< /PatternType 7 >> /P4 5 0 R >> >>"));
  EXPECT_EQ(1u, resources.Pattern.items1.count("P0"));
  EXPECT_EQ(1u, resources.Pattern.items2.count("P1"));
  EXPECT_EQ(1u, resources.Pattern.items2.count("P2"));
  EXPECT_EQ(0u, resources.Pattern.items1.count("P3") + resources.Pattern.items2.count("P3")); // kept as read
  // A stream with another /Type is no tiling pattern; bound unread as a
  // shading pattern, it fails when used.
  ASSERT_EQ(1u, resources.Pattern.items2.count("P4"));
  // Access through the pointer loads object 5, a stream, as a shading pattern, and the error
  // appears only now. The ASSERT above makes sure that at() finds the entry.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)resources.Pattern.items2.at("P4")->Matrix[0]; }));
  EXPECT_EQ(10, resources.Pattern.items1.at("P0")->XStep);
  // Saved after the failed use of P4: that failure, like the unbound P3, must not change what is
  // written.
  EXPECT_TRUE(resources.SaveSerialize()->IsEqual(*Parse("<< /Pattern << /P0 3 0 R /P1 4 0 R /P2 << /PatternType 2 >> "
                                                        "/P3 << /PatternType 7 >> /P4 5 0 R >> >>")));
}

} // namespace PatternTestDetail
} // namespace MUZ
} // namespace Brevanteclor
