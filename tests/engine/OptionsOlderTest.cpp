/*
 * Checks how settings in the 7.0, 8.0 and 9.0 formats turn into the current Options set. The 7.0
 * cases load a property tree straight into Options, the 8.0 cases go through a G8::Options record
 * that is either filled by its setters or loaded from a tree, and the 9.0 cases convert a
 * G9::Options record whose fields are mostly written directly. Trees are built by Leaf and Tree,
 * and Codes and Records turn a thrown KOB::Errors into a plain list that can be compared. Those
 * lists keep the order of the thrown records, the cause first and the loader's own record after
 * it, and the expectations depend on that order. The tests share constants and helpers but no
 * changing state.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/options/G8Options.h"
#include "engine/options/G9Options.h"
#include "engine/options/Options.h"
#include "engine/properties/Property.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace OptionsOlderTest {

using namespace EngineTest;

// Runs the body and returns the code of each record it throws, in the order in which the error
// list holds them. An empty result means that nothing was thrown, or that the list itself was
// empty. An exception of another type is not caught here and ends the test.
template <class Body> std::vector<std::string> Codes(Body body) {
  std::vector<std::string> codes;
  try {
    body();
  } catch (const KOB::Errors& errors) {
    // The list is walked from front to back, so the first code is the cause and a loader's record
    // comes last. Expectations such as {"WRT::outOfRange", "WRT::wrongFormat"} would fail if this
    // order were turned round.
    for (const auto& e : errors)
      codes.push_back(e.GetCode());
  }
  return codes;
}

// Builds a property with a name and a text value, and leaves its children and attributes as a new
// Property has them. Tests that need a nested property fill subs on the result afterwards.
Property Leaf(const std::wstring& name, const std::wstring& value) {
  Property p;
  p.name = name;
  p.value = value;
  return p;
}

// Wraps the children in a root named Settings and keeps their order. The order matters: the
// loaders apply children one after another, so a repeated key is decided by the later one and a
// failure cuts off those behind it.
Property Tree(const std::vector<Property>& children) {
  Property p;
  p.name = L"Settings";
  p.subs.assign(children.begin(), children.end());
  return p;
}

// What a load reports when a child's text cannot be read as its key's type: one record for the
// text and one added by the loader, which happen to carry the same code. A setter's refusal inside
// a load gives a different first code, so the two kinds of failure can be told apart.
const std::vector<std::string> twoWrongFormats = {"WRT::wrongFormat", "WRT::wrongFormat"};

// The baseline of a 7.0 load: a new set with the 7.0 preset applied. Failures70 builds its
// expected sets on this rather than on a plain new set, because the preset moves at least the page
// margins and the image resolution away from the current defaults.
Options Preset70() {
  Options o;
  o.SetDefaults_7_0();
  return o;
}

// --- 7.0 ---

TEST(EngineOptionsOlder, Preset70) {
  Options o;
  // A tree without children still applies the preset, so the result shows what the preset itself
  // changes: page margins become useDefault and the image resolution 92, and the rest equals a new
  // set.
  o.Load_7_0_CL(Tree({}));
  EXPECT_EQ(o.GetPageMargins(), Options::useDefault);
  EXPECT_EQ(o.GetImageSPI(), 92u);
  Options expected;
  expected.SetPageMargins(Options::useDefault);
  expected.SetImageSPI(92);
  EXPECT_TRUE(o == expected);
  // The same object is loaded again through the server loader. Both loaders must end at the same
  // preset when the tree names no key.
  o.Load_7_0_Server(Tree({}));
  EXPECT_TRUE(o == expected);
}

TEST(EngineOptionsOlder, Client70Names) {
  Options o;
  // Several values are converted on the way in. Margins is a fraction of 72: 0.5 * 72 = 36 on the
  // sides. Column_Paragraph_Min_Width is divided by 20: 1944 / 20 = 97.2. iResolution multiplies
  // the base of 92: 2 * 92 = 184. The repeated bForceSpaces ends as false because the later child
  // wins. The lower-case useocr and the unknown name are skipped, so the mode stays as UseOCR set
  // it and no error is raised.
  o.Load_7_0_CL(Tree({Leaf(L"UseOCR", L"2"), Leaf(L"Margins", L"0.5"), Leaf(L"bDefaultMargins", L"false"),
                      Leaf(L"Column_Paragraph_Min_Width", L"1944"), Leaf(L"iResolution", L"2"),
                      Leaf(L"DEFAULT_CONVERSION_FACTOR_DX", L"30"), Leaf(L"bForceSpaces", L"true"),
                      Leaf(L"bForceSpaces", L"false"), Leaf(L"bOCR_Zoning", L"1"), Leaf(L"iHeader", L"50"),
                      Leaf(L"iMaxHeadFootFontSz", L"9"), Leaf(L"bKeepPDFfonts", L"TRUE"), Leaf(L"useocr", L"3"),
                      Leaf(L"Unknown", L"whatever")}));
  EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::enabled);
  EXPECT_EQ(o.GetLeftMargin(), 36.0);
  EXPECT_EQ(o.GetBottomMargin(), 36.0);
  // bDefaultMargins set to false is what selects custom margins here, since the preset had put
  // useDefault there. The margin sizes from the Margins key are stored independently of that mode.
  EXPECT_EQ(o.GetPageMargins(), Options::useCustom);
  EXPECT_EQ(o.GetColParMinWidth(), 97.2);
  EXPECT_EQ(o.GetImageSPI(), 184u);
  EXPECT_EQ(o.GetDefaultConversionFactorDX(), 30.0);
  EXPECT_FALSE(o.GetForceSpaces());
  // The text 1 counts as true for a bool key, and TRUE in capitals does as well, as the check of
  // the kept font names shows. The word yes is refused in the failure cases.
  EXPECT_TRUE(o.GetOCR().GetExtractBitmaps());
  EXPECT_EQ(o.GetHeaderSize(), 50.0);
  EXPECT_EQ(o.GetMaxHeadFootFontSize(), 9.0);
  EXPECT_TRUE(o.GetKeepOrigFontNames());
  o.Load_7_0_CL(Tree({Leaf(L"bDefaultMargins", L"TRUE")}));
  EXPECT_EQ(o.GetPageMargins(), Options::useDefault);
}

TEST(EngineOptionsOlder, Server70KnowsFewerNames) {
  Options o;
  // The server loader skips names that it does not know before it looks at their text. That is why
  // iResolution with the unreadable text x causes no error and leaves 92, and why SmartVectGr and
  // bOCR_Zoning keep the preset's values although the tree holds the opposite.
  o.Load_7_0_Server(Tree({Leaf(L"SmartVectGr", L"false"), Leaf(L"bOCR_Zoning", L"true"), Leaf(L"iResolution", L"x"),
                          Leaf(L"DEFAULT_CONVERSION_FACTOR_DX", L"125"), Leaf(L"Excel_Fonts", L"0")}));
  EXPECT_TRUE(o.GetSmartVectGr());
  EXPECT_FALSE(o.GetOCR().GetExtractBitmaps());
  EXPECT_EQ(o.GetImageSPI(), 92u);
  EXPECT_EQ(o.GetDefaultConversionFactorDX(), 125.0);
  // Excel_Fonts is known to this loader, and the text 0 is read as false. It shows that the
  // skipped keys before it did not stop the load.
  EXPECT_FALSE(o.GetExcelFonts());
}

TEST(EngineOptionsOlder, Values70AreStoredAsTheyComeOutsideTheCurrentLimits) {
  // Only the OCR mode goes through a setter; the other values are written as
  // they come, where the current keys' limits would refuse them.
  Options o;
  // Numbers that would look wrong elsewhere pass through unchanged or merely scaled: 14 * 92 =
  // 1288 for the resolution, and the negative header and font sizes are stored with their sign.
  // Code that reads a set loaded from 7.0 cannot assume the ranges that the current setters
  // enforce.
  o.Load_7_0_CL(Tree({Leaf(L"iResolution", L"14"), Leaf(L"iHeader", L"-5"), Leaf(L"Column_Paragraph_Min_Width", L"0"),
                      Leaf(L"iMaxHeadFootFontSz", L"-1")}));
  EXPECT_EQ(o.GetImageSPI(), 1288u);
  EXPECT_EQ(o.GetHeaderSize(), -5.0);
  EXPECT_EQ(o.GetColParMinWidth(), 0.0);
  EXPECT_EQ(o.GetMaxHeadFootFontSize(), -1.0);
  // The two loaders differ on this key: the server loader stores 200, while the client loader
  // refuses the same text, as the failure cases show. Merging the two readers would change one of
  // the results.
  o.Load_7_0_Server(Tree({Leaf(L"DEFAULT_CONVERSION_FACTOR_DX", L"200")}));
  EXPECT_EQ(o.GetDefaultConversionFactorDX(), 200.0);
  // The preset came first: the earlier load's values are gone.
  EXPECT_EQ(o.GetImageSPI(), 92u);
  // The header size was -5 after the first load and is back at its default although this tree does
  // not mention it. Loading into a used set therefore gives the same result as loading into a new
  // one.
  EXPECT_EQ(o.GetHeaderSize(), Options::HeaderSizeDefault());
}

TEST(EngineOptionsOlder, Failures70KeepTheChildrenBeforeTheFailingOne) {
  struct Case {
    // Chooses the loader: true for the client one, false for the server one.
    bool client;
    // The child that must fail, given as a list so that it can be spliced between the children
    // that the test adds before and after it.
    std::vector<Property> children;
    // The expected codes in thrown order, with the loader's own record last.
    std::vector<std::string> codes;
  };
  // Margins is accepted as a fraction only, so 1.5, -0.1 and nan are refused as wrong formats
  // rather than as range errors. The resolution is checked after the multiplication: 2147483647 *
  // 92 = 197568495524 exceeds 4294967295, and -1 * 92 is below zero, so both give outOfRange. An
  // iFooter of 99999999999 fails earlier, while its text is being read. An empty text has a code
  // of its own, KOB::wrongParam.
  const std::vector<Case> cases = {
      {true, {Leaf(L"UseOCR", L"0")}, twoWrongFormats},
      {true, {Leaf(L"UseOCR", L"abc")}, twoWrongFormats},
      {false, {Leaf(L"Margins", L"1.5")}, twoWrongFormats},
      {true, {Leaf(L"Margins", L"-0.1")}, twoWrongFormats},
      {true, {Leaf(L"Margins", L"nan")}, twoWrongFormats},
      {true, {Leaf(L"bDefaultMargins", L"yes")}, twoWrongFormats},
      {true, {Leaf(L"DEFAULT_CONVERSION_FACTOR_DX", L"200")}, twoWrongFormats},
      // A product the image resolution's 32 bits cannot hold.
      {true, {Leaf(L"iResolution", L"2147483647")}, {"WRT::outOfRange", "WRT::wrongFormat"}},
      {true, {Leaf(L"iResolution", L"-1")}, {"WRT::outOfRange", "WRT::wrongFormat"}},
      {true, {Leaf(L"iFooter", L"99999999999")}, twoWrongFormats},
      {true, {Leaf(L"iHeader", L"")}, {"KOB::wrongParam", "WRT::wrongFormat"}},
  };
  for (const Case& c : cases) {
    // The trace shows the key under test. Copying wide characters one by one into a narrow string
    // works here because the key names are plain ASCII.
    SCOPED_TRACE(std::string(c.children.back().name.begin(), c.children.back().name.end()));
    // In place: the preset, the two children before the failing one, the
    // failing key as the preset left it, the later child unread.
    std::vector<Property> children = {Leaf(L"bForceSpaces", L"false"), Leaf(L"bEuropNumbers", L"true")};
    // The finished tree has four children: bForceSpaces, bEuropNumbers, the failing one, then
    // Excel_Fonts. The first two must be applied and the last must not.
    children.insert(children.end(), c.children.begin(), c.children.end());
    children.push_back(Leaf(L"Excel_Fonts", L"false"));
    Options o;
    // Gives the set some content from before the load. The expected set is built without this
    // name, because the preset is applied before the first child is read, even when the load fails
    // later.
    o.SetName(L"Before");
    // The conditional picks one of two calls that return nothing, so both loaders run through the
    // same table. The failure leaves the object partly loaded, and the comparison below looks at
    // exactly that state.
    EXPECT_EQ(Codes([&] { c.client ? o.Load_7_0_CL(Tree(children)) : o.Load_7_0_Server(Tree(children)); }), c.codes);
    // Built from the preset plus the two leading children. Excel_Fonts is deliberately absent,
    // since a change there would mean that the load went on after the failure.
    Options expected = Preset70();
    expected.SetForceSpaces(false);
    expected.SetEuropNumbers(true);
    EXPECT_TRUE(o == expected);
  }
}

TEST(EngineOptionsOlder, The70FailureNamesItsLoader) {
  // Both loaders report the same codes, so only the function name in the last record tells a
  // reader of the error which of them ran.
  for (bool client : {true, false}) {
    Options o;
    try {
      client ? o.Load_7_0_CL(Tree({Leaf(L"UseOCR", L"9")})) : o.Load_7_0_Server(Tree({Leaf(L"UseOCR", L"9")}));
      ADD_FAILURE() << "no error";
    } catch (const KOB::Errors& errors) {
      // Two records are required before front and back are read: the first holds the refused text,
      // here 9, and the second names the loader. With a single record both calls would return the
      // same one.
      ASSERT_EQ(errors.size(), 2u);
      EXPECT_EQ(errors.front().GetData1(), L"9");
      // The function may be a null pointer, and building a std::string from null is undefined, so
      // null becomes an empty string. The search below then fails with a readable message instead
      // of a crash.
      const std::string function = errors.back().GetFunction() ? errors.back().GetFunction() : "";
      // The search includes the opening parenthesis, so the loader's name must end there and a
      // longer name with the same start would not match. The rest of the signature is left open.
      EXPECT_NE(function.find(client ? "Load_7_0_CL(" : "Load_7_0_Server("), std::string::npos) << function;
    }
  }
}

// --- 8.0 ---

TEST(EngineOptionsOlder, Default80RecordGivesTheDefaults) {
  // Converting a new 8.0 record must give the current defaults apart from the differences that are
  // listed here. A new default on either side shows up in this comparison.
  const G8::Options g;
  const Options o(g);
  Options expected;
  // The conversion halves this value: the 8.0 default is 4, so 4 / 2 = 2 arrives in the current
  // set.
  expected.SetMinVertShift(2.0);
  // The document-level page-range record of 8.0 starts with heads and feet on.
  expected.SetDefPageRangePropForRange(PageRangePropsBase(G8::PageRangePropsBase(true)));
  // The document-level record of 8.0 lands in the range-level record of the current set, not in
  // the page-level one, which keeps its default here.
  EXPECT_TRUE(o == expected);
  EXPECT_TRUE(o.GetDefPageRangePropForRange().GetUseHeader());
}

TEST(EngineOptionsOlder, Rules80) {
  G8::Options g;
  // 8.0 has a switch where the current set has a threshold: off becomes 0 and on becomes 10, as
  // the last check of this test shows.
  g.SetUseAutoRotation(false);
  // A floating number in 8.0 and a bool in the current set. Any value other than zero means on, so
  // 0.5 is enough; both zeros are tried further down.
  g.SetUnicodeExpandLigatures(0.5);
  g.SetConv2TextFileEncoding(G8::Options::encodingUtf16BE);
  g.SetOCRMode(G8::Options::ocrEnabled);
  g.SetOCRInputSPI(600);
  g.SetForceSpacesForOCR(false);
  // Names do not match one to one between the two sets. This switch ends in ProcessAnnots,
  // UseFilledRect in UseFilledRectBorders, BackgroundImageSPI in ImageSPI and ImageQuality in
  // ImageJPEGQuality, and several OCR keys move into the OCR sub-record.
  g.SetProcessHyperLinks(false);
  g.SetUseFilledRect(true);
  g.SetBackgroundImageSPI(300);
  g.SetImageQuality(75);
  // An odd number makes the halving visible, including that it is not an integer division: 9 / 2 =
  // 4.5.
  g.SetMinVertShift(9);
  g.SetFormConversionMethod2(G8::Options::formAsControl);
  g.SetCalcVertLinesForOCR(false);
  g.SetMinFontSizeForOCR(4);
  g.SetNumOfPagesToUseDiskBuf(7);
  g.SetACADScale(3);
  Options o;
  // Puts a value into the part of the set that 8.0 has no counterpart for. After the assignment
  // this sub-record must equal a new one, so the conversion replaces the target instead of laying
  // the 8.0 values over it.
  o.GetR2V().SetInputSPI(1200);
  o = g;
  EXPECT_EQ(o.GetPageAutoRotationThreshold(), 0.0);
  EXPECT_TRUE(o.GetUnicodeExpandLigatures());
  EXPECT_EQ(o.GetConv2TextFileEncoding(), Options::utf16BE);
  EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::enabled);
  EXPECT_EQ(o.GetOCR().GetInputSPI(), 600u);
  EXPECT_FALSE(o.GetOCR().GetForceSpaces());
  EXPECT_FALSE(o.GetProcessAnnots());
  EXPECT_TRUE(o.GetUseFilledRectBorders());
  EXPECT_EQ(o.GetImageSPI(), 300u);
  EXPECT_EQ(o.GetImageJPEGQuality(), 75);
  EXPECT_EQ(o.GetMinVertShift(), 4.5);
  EXPECT_EQ(o.GetFormConversionMethod2(), Options::asControl);
  EXPECT_FALSE(o.GetOCR().GetCalcVLs());
  EXPECT_EQ(o.GetOCR().GetMinFontSize(), 4.0);
  EXPECT_TRUE(o.GetR2V() == Options::_R2V());
  g.SetUseAutoRotation(true);
  // Negative zero compares equal to zero, so it must switch ligature expansion off just as plain
  // zero does. A check based on the sign or on the bits would treat the two differently.
  for (double zero : {0.0, -0.0}) {
    g.SetUnicodeExpandLigatures(zero);
    // The same target is assigned again on each pass. This also shows that a true left by the
    // earlier conversion is overwritten.
    o = g;
    EXPECT_FALSE(o.GetUnicodeExpandLigatures());
  }
  EXPECT_EQ(o.GetPageAutoRotationThreshold(), 10.0);
}

TEST(EngineOptionsOlder, Failures80) {
  // The ranged setters refuse a value outside the 8.0 bounds and keep the old
  // one; both bounds are accepted.
  struct Case {
    // One call on a setter, made on a record that already holds a changed value.
    std::function<void(G8::Options&)> change;
    // True when the setter must throw and leave the record as it was.
    bool refused;
  };
  // Several ranges are bounded by the largest finite double, so infinity lies just outside them:
  // inf is above max and -inf is below -max.
  const double inf = std::numeric_limits<double>::infinity();
  // The cases sit in pairs around a bound where possible: 99 is refused and 100 accepted, 200
  // accepted and 201 refused; for the page count 1 is refused, 2 and 10 are accepted and 11 is
  // refused. The enumerations have no zero member, so 0 is refused as well as a number past the
  // last one.
  const std::vector<Case> cases = {
      {[](G8::Options& g) { g.SetScalingForFontExpandUpLimit(99); }, true},
      {[](G8::Options& g) { g.SetScalingForFontExpandUpLimit(100); }, false},
      {[](G8::Options& g) { g.SetScalingForFontExpandUpLimit(200); }, false},
      {[](G8::Options& g) { g.SetScalingForFontExpandUpLimit(201); }, true},
      {[](G8::Options& g) { g.SetNumOfPagesToUseDiskBuf(0); }, true},
      {[](G8::Options& g) { g.SetNumOfPagesToCleanTokVHLines(0); }, false},
      {[](G8::Options& g) { g.SetNumOfRowsBetweenPagesExcel(4294967295u); }, false},
      {[](G8::Options& g) { g.SetKPagesToCalcHeadFoot(1); }, true},
      {[](G8::Options& g) { g.SetKPagesToCalcHeadFoot(2); }, false},
      {[](G8::Options& g) { g.SetKPagesToCalcHeadFoot(10); }, false},
      {[](G8::Options& g) { g.SetKPagesToCalcHeadFoot(11); }, true},
      {[](G8::Options& g) { g.SetFontRoundUpValueRTF(0.5); }, false},
      {[](G8::Options& g) { g.SetFontRoundUpValueRTF(0.500001); }, true},
      {[inf](G8::Options& g) { g.SetTransitionX(inf); }, true},
      {[inf](G8::Options& g) { g.SetDX1Basic(-inf); }, true},
      {[](G8::Options& g) { g.SetOCRMode(static_cast<enum G8::Options::OCRMode>(0)); }, true},
      {[](G8::Options& g) { g.SetOCRMode(static_cast<enum G8::Options::OCRMode>(4)); }, true},
      {[](G8::Options& g) { g.SetConv2TextFileEncoding(G8::Options::encodingUtf16BE); }, false},
      {[](G8::Options& g) {
         // The encodings run from 1 to 5, so 6 is the first number past the end. The cast is
         // needed because the setter takes the enumeration type and not a plain number.
         g.SetConv2TextFileEncoding(static_cast<enum G8::Options::Conv2TextFileEncoding>(6));
       },
       true},
      {[](G8::Options& g) { g.SetPageMargins(static_cast<enum G8::Options::PageMargins>(-1)); }, true},
      {[](G8::Options& g) { g.SetOCRInputSPI(1201); }, true},
      {[](G8::Options& g) { g.SetOCRInputSPI(74); }, true},
      {[](G8::Options& g) { g.SetBackgroundImageSPI(5000); }, true},
      {[](G8::Options& g) { g.SetTokenMinLength(0); }, true},
      {[](G8::Options& g) { g.SetImageQuality(0); }, true},
      {[](G8::Options& g) { g.SetLeftMargin(72.5); }, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    G8::Options g;
    // 120 is neither the default of 150 nor a value tried in the table. A refusing setter that
    // fell back to the default would therefore be caught, not just one that stored the bad value.
    g.SetScalingForFontExpandUpLimit(120);
    const G8::Options before = g;
    if (cases[i].refused) {
      // A setter called directly throws a single record. The additional WRT::wrongFormat record
      // appears only when the call is made from inside a load.
      EXPECT_EQ(Codes([&] { cases[i].change(g); }), std::vector<std::string>{"WRT::outOfRange"});
      EXPECT_TRUE(g == before);
    } else {
      // For accepted values the check is only that nothing is thrown; the stored value is not
      // compared here.
      EXPECT_TRUE(Codes([&] { cases[i].change(g); }).empty());
    }
  }
  EXPECT_EQ(G8::Options::GetOCRInputSPIMin(), 75u);
  EXPECT_EQ(G8::Options::GetOCRInputSPIMax(), 1200u);
  EXPECT_EQ(G8::Options::GetTransitionYMax(), std::numeric_limits<double>::max());
  // A NaN passes both tests and is stored.
  G8::Options g;
  // A comparison with NaN is false in both directions, so neither the test against the minimum nor
  // the one against the maximum refuses it. Code that uses such a value later cannot rely on the
  // range.
  g.SetTransitionX(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(g.GetTransitionX()));

  // Equality compares the stored numbers, and NaN differs from itself, so a record that holds one
  // is not even equal to itself. Change detection by comparison would report such a set as changed
  // each time.
  EXPECT_FALSE(g == g);
  EXPECT_TRUE(g != g);
}

// The records of a failure: code, function and first datum of each.
struct Record {
  // The error code, such as WRT::inconsistency.
  std::string code;
  // The signature text of the function that raised the error, or an empty string when the record
  // has none.
  std::string function;
  // The first datum of the record: the refused text, the key, or an empty string when nothing was
  // attached.
  std::wstring data1;
  // Lets EXPECT_EQ compare whole vectors of records, so that number, order and content are checked
  // in one step.
  bool operator==(const Record& o) const { return code == o.code && function == o.function && data1 == o.data1; }
};

// Does what Codes does but keeps the function and the first datum as well, for tests where the
// place that raised the error matters. An empty result again means that nothing was thrown.
template <class Body> std::vector<Record> Records(Body body) {
  std::vector<Record> records;
  try {
    body();
  } catch (const KOB::Errors& errors) {
    for (const auto& e : errors)
      records.push_back({e.GetCode(), e.GetFunction() ? e.GetFunction() : "", e.GetData1()});
  }
  return records;
}

TEST(EngineOptionsOlder, Enumerations80AreReadByTheirOwnReaders) {
  // The part that the readers' signatures share; a test appends the enumeration's name and the
  // closing "&)". Full signatures are compared, so renaming a namespace, an enumeration or a
  // parameter type changes the expected text.
  const std::string reader = "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::";
  // A number of the enumeration is stored; another number is refused with
  // the text; a text that is no number is the 32-bit reader's own refusal.
  enum G8::Options::LineFeeds feeds = G8::Options::lineFeedsMin;
  // The overload is chosen by the type of the second argument, so the same text can be read under
  // different limits: 4 is refused for line feeds but would be valid for a file encoding.
  StrToProp(L"2", feeds);
  EXPECT_EQ(feeds, G8::Options::lineFeedsWeak);
  // A leading blank and a plus sign are accepted by the number reader, so the text need not be in
  // the form in which a set would write it.
  StrToProp(L" +1", feeds);
  EXPECT_EQ(feeds, G8::Options::lineFeedsDefault);
  // The members are 1 to 3, so these are the neighbours on both sides and a negative number. They
  // are readable numbers, which is why the code is inconsistency and not wrongFormat.
  for (const wchar_t* text : {L"0", L"4", L"-1"}) {
    // Set again on each pass so that the check after the call shows that a refusal leaves the
    // target alone.
    feeds = G8::Options::lineFeedsMin;
    EXPECT_EQ(Records([&] { StrToProp(text, feeds); }),
              (std::vector<Record>{{"WRT::inconsistency", reader + "LineFeeds&)", text}}));
    EXPECT_EQ(feeds, G8::Options::lineFeedsMin);
  }
  // The number reader raises this error before the enumeration is looked at. Its function name is
  // not compared, since it belongs to that shared reader rather than to the one for line feeds.
  const std::vector<Record> weak = Records([&] { StrToProp(L"weak", feeds); });
  ASSERT_EQ(weak.size(), 1u);
  EXPECT_EQ(weak[0].code, "WRT::wrongFormat");
  EXPECT_EQ(weak[0].data1, L"weak");
  enum G8::Options::Conv2TextFileEncoding encoding = G8::Options::encodingAscii;
  StrToProp(L"5", encoding);
  EXPECT_EQ(encoding, G8::Options::encodingUtf16BE);
  EXPECT_EQ(Records([&] { StrToProp(L"6", encoding); }),
            (std::vector<Record>{{"WRT::inconsistency", reader + "Conv2TextFileEncoding&)", L"6"}}));
  // These four variables are there to select an overload. Their starting values do not matter to
  // the checks, which look only at the function name in the error.
  enum G8::Options::OCRMode mode = G8::Options::ocrAuto;
  enum G8::Options::PageMargins margins = G8::Options::marginsCalculate;
  enum G8::Options::Conv2TextNewLineFormat newLine = G8::Options::newLinePlatformDefault;
  G8::Options::FormConversionMethod form = G8::Options::formIgnore;
  // at(0) throws when the list is empty, so a reader that accepted 4 would fail the test visibly;
  // plain indexing into an empty vector would be undefined.
  EXPECT_EQ(Records([&] { StrToProp(L"4", mode); }).at(0).function, reader + "OCRMode&)");
  EXPECT_EQ(Records([&] { StrToProp(L"4", margins); }).at(0).function, reader + "PageMargins&)");
  EXPECT_EQ(Records([&] { StrToProp(L"4", newLine); }).at(0).function, reader + "Conv2TextNewLineFormat&)");
  EXPECT_EQ(Records([&] { StrToProp(L"4", form); }).at(0).function, reader + "FormConversionMethod&)");
  // Because both keys have the same type, one reader serves both, and its signature names
  // FormConversionMethod whichever key was being read. The table of keys below relies on this.
  static_assert(std::is_same<G8::Options::FormConversionMethod1, G8::Options::FormConversionMethod>::value,
                "both form keys hold one enumeration");

  // Load reads each enumeration key through its reader and stores it with
  // the key's setter; a refusal is followed by the loader's own record.
  const std::string load = "void Brevanteclor::WRT::G8::Options::Load(const Brevanteclor::WRT::Property&)";
  // The record that the loader adds at the end of a failure. It has no datum, so the key or the
  // text must be taken from the record before it.
  const Record loaded{"WRT::wrongFormat", load, L""};
  G8::Options g;
  // The numbers differ from the defaults for six of the seven keys; FormConversionMethod1 defaults
  // to 3 and is set to 1, for example. A key that the loader skipped would show up in the checks
  // below.
  g.Load(Tree({Leaf(L"OCRMode", L"2"), Leaf(L"FormConversionMethod1", L"1"), Leaf(L"FormConversionMethod2", L"3"),
               Leaf(L"PageMargins", L"3"), Leaf(L"LineFeeds", L"2"), Leaf(L"Conv2TextFileEncoding", L"5"),
               Leaf(L"Conv2TextNewLineFormat", L"2")}));
  EXPECT_EQ(g.GetOCRMode(), 2);
  EXPECT_EQ(g.GetFormConversionMethod1(), 1);
  EXPECT_EQ(g.GetFormConversionMethod2(), 3);
  EXPECT_EQ(g.GetPageMargins(), 3);
  EXPECT_EQ(g.GetLineFeeds(), 2);
  EXPECT_EQ(g.GetConv2TextFileEncoding(), 5);
  EXPECT_EQ(g.GetConv2TextNewLineFormat(), 2);
  // Pairs each enumeration key with the tail of its reader's signature. The two form keys have the
  // same tail.
  const struct {
    const wchar_t* key;
    const char* reader;
  } keys[] = {{L"OCRMode", "OCRMode&)"},
              {L"FormConversionMethod1", "FormConversionMethod&)"},
              {L"FormConversionMethod2", "FormConversionMethod&)"},
              {L"PageMargins", "PageMargins&)"},
              {L"LineFeeds", "LineFeeds&)"},
              {L"Conv2TextNewLineFormat", "Conv2TextNewLineFormat&)"},
              {L"Conv2TextFileEncoding", "Conv2TextFileEncoding&)"}};
  for (const auto& k : keys) {
    // The text must be the first number past the end of the enumeration. The file encoding has
    // five members, so 4 would load there and 6 is used instead.
    const std::wstring text = std::wstring(k.key) == L"Conv2TextFileEncoding" ? L"6" : L"4";
    // A new record is loaded for each key. Two records are expected: the reader's refusal with the
    // text, then the loader's with no datum.
    EXPECT_EQ(Records([&] { G8::Options().Load(Tree({Leaf(k.key, text)})); }),
              (std::vector<Record>{{"WRT::inconsistency", reader + k.reader, text}, loaded}))
        << k.reader;
  }
  // A plain key's child with a child of its own is refused by the loader
  // with the key, even when its text is valid.
  Property nested = Leaf(L"Landscape", L"true");
  // A bool key holds plain text, so a child below it makes the property malformed. The value true
  // is valid by itself, which shows that the structure is checked and not only the text.
  nested.subs = {Leaf(L"x", L"1")};
  // Here both records carry the loader's signature, but only the first names the key. There is no
  // record from a reader, because the loader refuses the property itself.
  EXPECT_EQ(Records([&] { G8::Options().Load(Tree({nested})); }),
            (std::vector<Record>{{"WRT::wrongFormat", load, L"Landscape"}, loaded}));
  // An empty text is refused by every reader.
  const std::vector<Record> empty = Records([&] { G8::Options().Load(Tree({Leaf(L"OCRMode", L"")})); });
  // Only the count and the closing record are fixed here; the first record, raised while the text
  // is being read, is left open. The count is asserted first because empty[1] is undefined on a
  // shorter vector.
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1], loaded);
}

TEST(EngineOptionsOlder, Descriptors80GiveEveryKeyItsNameDefaultAndRange) {
  using G = G8::Options;
  // The widest finite range that the double keys use. A bound of max still refuses infinity, and a
  // lower bound of -max refuses negative infinity.
  const double max = std::numeric_limits<double>::max();
  (void)max;
  // The keys, in the order of the record.
  const std::vector<std::wstring> names = {
      G::GetNumFormatExcelBracketsName(),
      G::GetRotTokensToExcelName(),
      G::GetWordLineSpacingForFramesName(),
      G::GetKeepOrigFontNamesName(),
      G::GetDefaultConversionFactorDXName(),
      G::GetForceSpacesName(),
      G::GetForceSpacesForNumbersName(),
      G::GetForceSpacesForOCRName(),
      G::GetSmallerSpaceGapName(),
      G::GetShowInvalidUnicodeCharsName(),
      G::GetInvalidUnicodeCharsFromOCRName(),
      G::GetEliminateRepeatedCharsName(),
      G::GetEliminateRepeatedForExcelOnlyName(),
      G::GetSplitBkgrImageName(),
      G::GetDefPageRangePropForDocumentName(),
      G::GetDefPageRangePropForPageName(),
      G::GetRotatedCharsToBkgrndName(),
      G::GetUnrecgnCharsAsImageName(),
      G::GetDX1BasicName(),
      G::GetTokenMinLengthName(),
      G::GetColParMinWidthName(),
      G::GetColParMinWidthShiftedName(),
      G::GetMinVertShiftName(),
      G::GetFooterDistanceName(),
      G::GetNumOfPagesToUseDiskBufName(),
      G::GetNumOfPagesToCleanTokVHLinesName(),
      G::GetSortGlyphsInRowsAfterOCRName(),
      G::GetLandscapeName(),
      G::GetEliminateOverlappedName(),
      G::GetEliminateOverlappedLaterName(),
      G::GetShowOverlappedSameSizeName(),
      G::GetHorLinesToUnderlinedName(),
      G::GetProcessHyperLinksName(),
      G::GetProcessSubSupersName(),
      G::GetKeepFontScaleOnPageName(),
      G::GetUseHorGraphicLinesName(),
      G::GetHorGraphicLineMinLenName(),
      G::GetUseVertGraphicLinesName(),
      G::GetVertGraphicLineMinLenName(),
      G::GetUseFilledRectName(),
      G::GetUseZOrderName(),
      G::GetUseClippingPathName(),
      G::GetVectGrAccuracyName(),
      G::GetUseAutoRotationName(),
      G::GetUseFrenchAccentName(),
      G::GetHeaderLineSpacingName(),
      G::GetShadingTilingOnName(),
      G::GetDotsAfterTokenName(),
      G::GetAdjustParWidthName(),
      G::GetBoldInRTFName(),
      G::GetStrikeInRTFName(),
      G::GetDeleteTokSectionsName(),
      G::GetReverseArabicInRtfPPTName(),
      G::GetReverseArabicInExcelName(),
      G::GetKeepEmptyHLRowsExcelName(),
      G::GetScalingForFontExpandUpLimitName(),
      G::GetNumOfRowsForGlyphGapName(),
      G::GetOCRModeName(),
      G::GetOCRInputSPIName(),
      G::GetFormConversionMethod1Name(),
      G::GetFormConversionMethod2Name(),
      G::GetExcelSpacingName(),
      G::GetExcelFontsName(),
      G::GetExcelSingleWorksheetName(),
      G::GetLeftMarginName(),
      G::GetRightMarginName(),
      G::GetTopMarginName(),
      G::GetBottomMarginName(),
      G::GetPageMarginsName(),
      G::GetUseHorLine1Name(),
      G::GetShow1stHeaderName(),
      G::GetUseHorLine2Name(),
      G::GetShowLastFooterName(),
      G::GetMinFontSizeForOCRName(),
      G::GetTrailMinusesExcelName(),
      G::GetKeepSeparateUSDName(),
      G::GetSmartVectGrName(),
      G::GetImagesToBkgrndName(),
      G::GetImagesToHeaderFooterName(),
      G::GetDownsampleImagesName(),
      G::GetBackgroundImageSPIName(),
      G::GetImageQualityName(),
      G::GetOCRZoningName(),
      G::GetLinesToRTFName(),
      G::GetAnchorVGrToParName(),
      G::GetAnchorGraphicsToParName(),
      G::GetEuropNumbersName(),
      G::GetDataAsTxtName(),
      G::GetKeepHyphensName(),
      G::GetExcelTableUnfoldName(),
      G::GetAddHeaderName(),
      G::GetAddFooterName(),
      G::GetAutoHeaderName(),
      G::GetAutoFooterName(),
      G::GetDrawHeadFootIfNoTokInsideName(),
      G::GetDrawHeadFootOn1stPageName(),
      G::GetDifferentHeadersFootersName(),
      G::GetKPagesToCalcHeadFootName(),
      G::GetHeaderSizeName(),
      G::GetFooterSizeName(),
      G::GetHeaderSizeTopLimitName(),
      G::GetFooterSizeTopLimitName(),
      G::GetMaxHeadFootFontSizeName(),
      G::GetLineFeedsName(),
      G::GetMergeConsecLinesToPolyLineName(),
      G::GetACADUnitsMMName(),
      G::GetACADScaleName(),
      G::GetTransitionXName(),
      G::GetTransitionYName(),
      G::GetConvertImagePagesName(),
      G::GetCalcVertLinesForOCRName(),
      G::GetZeroWidthForACADLinesName(),
      G::GetMSWordTablesName(),
      G::GetMSWordTablesExactName(),
      G::GetMSWordTablesExtendedName(),
      G::GetMSWordTableHLnLenMinName(),
      G::GetFontRoundUpValueRTFName(),
      G::GetUnicodeExpandLigaturesName(),
      G::GetConv2TextFileEncodingName(),
      G::GetConv2TextNewLineFormatName(),
      G::GetImpove1TokRowPosExcelName(),
      G::GetColParToPlainTextName(),
      G::GetNoGraphicsInRTFName(),
      G::GetNoColParsName(),
      G::GetNoRightIndentName(),
      G::GetNoJustifyAlignName(),
      G::GetLFInEachParRowName(),
      G::GetLineBreaksName(),
      G::GetTabsInParNewName(),
      G::GetExtraRowsExcelName(),
      G::GetEliminateEmptyRowsName(),
      G::GetExcelColumnsTextName(),
      G::GetKeepAllSpacesName(),
      G::GetRemoveAllUnderscoresName(),
      G::GetNoTablesName(),
      G::GetNumOfRowsBetweenPagesExcelName(),
      G::GetNoWordAutoName(),
      G::GetMakeMSPowerPointVisibleName(),
      G::GetSeparateEqualSignsName()};
  // The literal names, in the same order as the calls above. A new key has to be added to both
  // lists at the same position. The loader matches names exactly, so these spellings,
  // Impove1TokRowPosExcel among them, are part of the format: correcting one would make existing
  // trees with that key load without it and without an error.
  const std::vector<std::wstring> keys = {
      L"NumFormatExcelBrackets",
      L"RotTokensToExcel",
      L"WordLineSpacingForFrames",
      L"KeepOrigFontNames",
      L"DefaultConversionFactorDX",
      L"ForceSpaces",
      L"ForceSpacesForNumbers",
      L"ForceSpacesForOCR",
      L"SmallerSpaceGap",
      L"ShowInvalidUnicodeChars",
      L"InvalidUnicodeCharsFromOCR",
      L"EliminateRepeatedChars",
      L"EliminateRepeatedForExcelOnly",
      L"SplitBkgrImage",
      L"DefPageRangePropForDocument",
      L"DefPageRangePropForPage",
      L"RotatedCharsToBkgrnd",
      L"UnrecgnCharsAsImage",
      L"DX1Basic",
      L"TokenMinLength",
      L"ColParMinWidth",
      L"ColParMinWidthShifted",
      L"MinVertShift",
      L"FooterDistance",
      L"NumOfPagesToUseDiskBuf",
      L"NumOfPagesToCleanTokVHLines",
      L"SortGlyphsInRowsAfterOCR",
      L"Landscape",
      L"EliminateOverlapped",
      L"EliminateOverlappedLater",
      L"ShowOverlappedSameSize",
      L"HorLinesToUnderlined",
      L"ProcessHyperLinks",
      L"ProcessSubSupers",
      L"KeepFontScaleOnPage",
      L"UseHorGraphicLines",
      L"HorGraphicLineMinLen",
      L"UseVertGraphicLines",
      L"VertGraphicLineMinLen",
      L"UseFilledRect",
      L"UseZOrder",
      L"UseClippingPath",
      L"VectGrAccuracy",
      L"UseAutoRotation",
      L"UseFrenchAccent",
      L"HeaderLineSpacing",
      L"ShadingTilingOn",
      L"DotsAfterToken",
      L"AdjustParWidth",
      L"BoldInRTF",
      L"StrikeInRTF",
      L"DeleteTokSections",
      L"ReverseArabicInRtfPPT",
      L"ReverseArabicInExcel",
      L"KeepEmptyHLRowsExcel",
      L"ScalingForFontExpandUpLimit",
      L"NumOfRowsForGlyphGap",
      L"OCRMode",
      L"OCRInputSPI",
      L"FormConversionMethod1",
      L"FormConversionMethod2",
      L"ExcelSpacing",
      L"ExcelFonts",
      L"ExcelSingleWorksheet",
      L"LeftMargin",
      L"RightMargin",
      L"TopMargin",
      L"BottomMargin",
      L"PageMargins",
      L"UseHorLine1",
      L"Show1stHeader",
      L"UseHorLine2",
      L"ShowLastFooter",
      L"MinFontSizeForOCR",
      L"TrailMinusesExcel",
      L"KeepSeparateUSD",
      L"SmartVectGr",
      L"ImagesToBkgrnd",
      L"ImagesToHeaderFooter",
      L"DownsampleImages",
      L"BackgroundImageSPI",
      L"ImageQuality",
      L"OCRZoning",
      L"LinesToRTF",
      L"AnchorVGrToPar",
      L"AnchorGraphicsToPar",
      L"EuropNumbers",
      L"DataAsTxt",
      L"KeepHyphens",
      L"ExcelTableUnfold",
      L"AddHeader",
      L"AddFooter",
      L"AutoHeader",
      L"AutoFooter",
      L"DrawHeadFootIfNoTokInside",
      L"DrawHeadFootOn1stPage",
      L"DifferentHeadersFooters",
      L"KPagesToCalcHeadFoot",
      L"HeaderSize",
      L"FooterSize",
      L"HeaderSizeTopLimit",
      L"FooterSizeTopLimit",
      L"MaxHeadFootFontSize",
      L"LineFeeds",
      L"MergeConsecLinesToPolyLine",
      L"ACADUnitsMM",
      L"ACADScale",
      L"TransitionX",
      L"TransitionY",
      L"ConvertImagePages",
      L"CalcVertLinesForOCR",
      L"ZeroWidthForACADLines",
      L"MSWordTables",
      L"MSWordTablesExact",
      L"MSWordTablesExtended",
      L"MSWordTableHLnLenMin",
      L"FontRoundUpValueRTF",
      L"UnicodeExpandLigatures",
      L"Conv2TextFileEncoding",
      L"Conv2TextNewLineFormat",
      L"Impove1TokRowPosExcel",
      L"ColParToPlainText",
      L"NoGraphicsInRTF",
      L"NoColPars",
      L"NoRightIndent",
      L"NoJustifyAlign",
      L"LFInEachParRow",
      L"LineBreaks",
      L"TabsInParNew",
      L"ExtraRowsExcel",
      L"EliminateEmptyRows",
      L"ExcelColumnsText",
      L"KeepAllSpaces",
      L"RemoveAllUnderscores",
      L"NoTables",
      L"NumOfRowsBetweenPagesExcel",
      L"NoWordAuto",
      L"MakeMSPowerPointVisible",
      L"SeparateEqualSigns"};
  // The vectors are compared as a whole, so a missing key, an extra key, a swapped pair or a
  // changed spelling fails here.
  EXPECT_EQ(names, keys);
  // The bool defaults.
  EXPECT_TRUE(G::GetNumFormatExcelBracketsDefault()) << "NumFormatExcelBrackets";
  // These defaults are literal expectations and not read from a record. Changing one also changes
  // what a tree without that key loads as, because an 8.0 load starts from the defaults.
  EXPECT_TRUE(G::GetForceSpacesDefault()) << "ForceSpaces";
  EXPECT_TRUE(G::GetForceSpacesForOCRDefault()) << "ForceSpacesForOCR";
  EXPECT_TRUE(G::GetEliminateRepeatedCharsDefault()) << "EliminateRepeatedChars";
  EXPECT_TRUE(G::GetEliminateRepeatedForExcelOnlyDefault()) << "EliminateRepeatedForExcelOnly";
  EXPECT_TRUE(G::GetSplitBkgrImageDefault()) << "SplitBkgrImage";
  EXPECT_TRUE(G::GetUnrecgnCharsAsImageDefault()) << "UnrecgnCharsAsImage";
  EXPECT_TRUE(G::GetSortGlyphsInRowsAfterOCRDefault()) << "SortGlyphsInRowsAfterOCR";
  EXPECT_TRUE(G::GetLandscapeDefault()) << "Landscape";
  EXPECT_TRUE(G::GetEliminateOverlappedDefault()) << "EliminateOverlapped";
  EXPECT_TRUE(G::GetEliminateOverlappedLaterDefault()) << "EliminateOverlappedLater";
  EXPECT_TRUE(G::GetHorLinesToUnderlinedDefault()) << "HorLinesToUnderlined";
  EXPECT_TRUE(G::GetProcessHyperLinksDefault()) << "ProcessHyperLinks";
  EXPECT_TRUE(G::GetProcessSubSupersDefault()) << "ProcessSubSupers";
  EXPECT_TRUE(G::GetKeepFontScaleOnPageDefault()) << "KeepFontScaleOnPage";
  EXPECT_TRUE(G::GetUseHorGraphicLinesDefault()) << "UseHorGraphicLines";
  EXPECT_TRUE(G::GetUseVertGraphicLinesDefault()) << "UseVertGraphicLines";
  EXPECT_TRUE(G::GetUseZOrderDefault()) << "UseZOrder";
  EXPECT_TRUE(G::GetUseClippingPathDefault()) << "UseClippingPath";
  EXPECT_TRUE(G::GetUseAutoRotationDefault()) << "UseAutoRotation";
  EXPECT_TRUE(G::GetUseFrenchAccentDefault()) << "UseFrenchAccent";
  EXPECT_TRUE(G::GetShadingTilingOnDefault()) << "ShadingTilingOn";
  EXPECT_TRUE(G::GetDotsAfterTokenDefault()) << "DotsAfterToken";
  EXPECT_TRUE(G::GetBoldInRTFDefault()) << "BoldInRTF";
  EXPECT_TRUE(G::GetStrikeInRTFDefault()) << "StrikeInRTF";
  EXPECT_TRUE(G::GetDeleteTokSectionsDefault()) << "DeleteTokSections";
  EXPECT_TRUE(G::GetReverseArabicInRtfPPTDefault()) << "ReverseArabicInRtfPPT";
  EXPECT_TRUE(G::GetReverseArabicInExcelDefault()) << "ReverseArabicInExcel";
  EXPECT_TRUE(G::GetKeepEmptyHLRowsExcelDefault()) << "KeepEmptyHLRowsExcel";
  EXPECT_TRUE(G::GetExcelSpacingDefault()) << "ExcelSpacing";
  EXPECT_TRUE(G::GetExcelFontsDefault()) << "ExcelFonts";
  EXPECT_TRUE(G::GetExcelSingleWorksheetDefault()) << "ExcelSingleWorksheet";
  EXPECT_TRUE(G::GetUseHorLine1Default()) << "UseHorLine1";
  EXPECT_TRUE(G::GetShow1stHeaderDefault()) << "Show1stHeader";
  EXPECT_TRUE(G::GetUseHorLine2Default()) << "UseHorLine2";
  EXPECT_TRUE(G::GetSmartVectGrDefault()) << "SmartVectGr";
  EXPECT_TRUE(G::GetImagesToBkgrndDefault()) << "ImagesToBkgrnd";
  EXPECT_TRUE(G::GetImagesToHeaderFooterDefault()) << "ImagesToHeaderFooter";
  EXPECT_TRUE(G::GetDownsampleImagesDefault()) << "DownsampleImages";
  EXPECT_TRUE(G::GetDataAsTxtDefault()) << "DataAsTxt";
  EXPECT_TRUE(G::GetACADUnitsMMDefault()) << "ACADUnitsMM";
  EXPECT_TRUE(G::GetCalcVertLinesForOCRDefault()) << "CalcVertLinesForOCR";
  EXPECT_TRUE(G::GetMSWordTablesDefault()) << "MSWordTables";
  EXPECT_TRUE(G::GetMSWordTablesExactDefault()) << "MSWordTablesExact";
  EXPECT_TRUE(G::GetMSWordTablesExtendedDefault()) << "MSWordTablesExtended";
  EXPECT_TRUE(G::GetLineBreaksDefault()) << "LineBreaks";
  EXPECT_TRUE(G::GetTabsInParNewDefault()) << "TabsInParNew";
  EXPECT_TRUE(G::GetSeparateEqualSignsDefault()) << "SeparateEqualSigns";
  // The keys that are off unless a tree turns them on. Conversions of a new 8.0 record depend on
  // them as well, through the comparison with the current defaults.
  EXPECT_FALSE(G::GetRotTokensToExcelDefault()) << "RotTokensToExcel";
  EXPECT_FALSE(G::GetWordLineSpacingForFramesDefault()) << "WordLineSpacingForFrames";
  EXPECT_FALSE(G::GetKeepOrigFontNamesDefault()) << "KeepOrigFontNames";
  EXPECT_FALSE(G::GetForceSpacesForNumbersDefault()) << "ForceSpacesForNumbers";
  EXPECT_FALSE(G::GetSmallerSpaceGapDefault()) << "SmallerSpaceGap";
  EXPECT_FALSE(G::GetShowInvalidUnicodeCharsDefault()) << "ShowInvalidUnicodeChars";
  EXPECT_FALSE(G::GetInvalidUnicodeCharsFromOCRDefault()) << "InvalidUnicodeCharsFromOCR";
  EXPECT_FALSE(G::GetRotatedCharsToBkgrndDefault()) << "RotatedCharsToBkgrnd";
  EXPECT_FALSE(G::GetShowOverlappedSameSizeDefault()) << "ShowOverlappedSameSize";
  EXPECT_FALSE(G::GetUseFilledRectDefault()) << "UseFilledRect";
  EXPECT_FALSE(G::GetAdjustParWidthDefault()) << "AdjustParWidth";
  EXPECT_FALSE(G::GetShowLastFooterDefault()) << "ShowLastFooter";
  EXPECT_FALSE(G::GetTrailMinusesExcelDefault()) << "TrailMinusesExcel";
  EXPECT_FALSE(G::GetKeepSeparateUSDDefault()) << "KeepSeparateUSD";
  EXPECT_FALSE(G::GetOCRZoningDefault()) << "OCRZoning";
  EXPECT_FALSE(G::GetLinesToRTFDefault()) << "LinesToRTF";
  EXPECT_FALSE(G::GetAnchorVGrToParDefault()) << "AnchorVGrToPar";
  EXPECT_FALSE(G::GetAnchorGraphicsToParDefault()) << "AnchorGraphicsToPar";
  EXPECT_FALSE(G::GetEuropNumbersDefault()) << "EuropNumbers";
  EXPECT_FALSE(G::GetKeepHyphensDefault()) << "KeepHyphens";
  EXPECT_FALSE(G::GetExcelTableUnfoldDefault()) << "ExcelTableUnfold";
  EXPECT_FALSE(G::GetAddHeaderDefault()) << "AddHeader";
  EXPECT_FALSE(G::GetAddFooterDefault()) << "AddFooter";
  EXPECT_FALSE(G::GetAutoHeaderDefault()) << "AutoHeader";
  EXPECT_FALSE(G::GetAutoFooterDefault()) << "AutoFooter";
  EXPECT_FALSE(G::GetDrawHeadFootIfNoTokInsideDefault()) << "DrawHeadFootIfNoTokInside";
  EXPECT_FALSE(G::GetDrawHeadFootOn1stPageDefault()) << "DrawHeadFootOn1stPage";
  EXPECT_FALSE(G::GetDifferentHeadersFootersDefault()) << "DifferentHeadersFooters";
  EXPECT_FALSE(G::GetMergeConsecLinesToPolyLineDefault()) << "MergeConsecLinesToPolyLine";
  EXPECT_FALSE(G::GetConvertImagePagesDefault()) << "ConvertImagePages";
  EXPECT_FALSE(G::GetZeroWidthForACADLinesDefault()) << "ZeroWidthForACADLines";
  EXPECT_FALSE(G::GetImpove1TokRowPosExcelDefault()) << "Impove1TokRowPosExcel";
  EXPECT_FALSE(G::GetColParToPlainTextDefault()) << "ColParToPlainText";
  EXPECT_FALSE(G::GetNoGraphicsInRTFDefault()) << "NoGraphicsInRTF";
  EXPECT_FALSE(G::GetNoColParsDefault()) << "NoColPars";
  EXPECT_FALSE(G::GetNoRightIndentDefault()) << "NoRightIndent";
  EXPECT_FALSE(G::GetNoJustifyAlignDefault()) << "NoJustifyAlign";
  EXPECT_FALSE(G::GetLFInEachParRowDefault()) << "LFInEachParRow";
  EXPECT_FALSE(G::GetExtraRowsExcelDefault()) << "ExtraRowsExcel";
  EXPECT_FALSE(G::GetEliminateEmptyRowsDefault()) << "EliminateEmptyRows";
  EXPECT_FALSE(G::GetExcelColumnsTextDefault()) << "ExcelColumnsText";
  EXPECT_FALSE(G::GetKeepAllSpacesDefault()) << "KeepAllSpaces";
  EXPECT_FALSE(G::GetRemoveAllUnderscoresDefault()) << "RemoveAllUnderscores";
  EXPECT_FALSE(G::GetNoTablesDefault()) << "NoTables";
  EXPECT_FALSE(G::GetNoWordAutoDefault()) << "NoWordAuto";
  EXPECT_FALSE(G::GetMakeMSPowerPointVisibleDefault()) << "MakeMSPowerPointVisible";
  // The numeric and enumeration keys: default, and range where there is one.
  EXPECT_EQ(G::GetDefaultConversionFactorDXDefault(), 125) << "DefaultConversionFactorDX";
  // The default of 125 is also the upper bound, so this key can only be lowered, down to 30.
  EXPECT_EQ(G::GetDefaultConversionFactorDXMin(), 30) << "DefaultConversionFactorDX";
  EXPECT_EQ(G::GetDefaultConversionFactorDXMax(), 125) << "DefaultConversionFactorDX";
  // The two records have no range. They start differently: the document-level one is built with
  // true and the page-level one with false, and that argument decides whether heads and feet begin
  // switched on.
  EXPECT_TRUE(G::GetDefPageRangePropForDocumentDefault() == G8::PageRangePropsBase(true));
  EXPECT_TRUE(G::GetDefPageRangePropForPageDefault() == G8::PageRangePropsBase(false));
  EXPECT_EQ(G::GetDX1BasicDefault(), 3.5) << "DX1Basic";
  // The lower bound is -max and not zero, so negative distances are valid and only the infinities
  // are refused.
  EXPECT_EQ(G::GetDX1BasicMin(), -max) << "DX1Basic";
  EXPECT_EQ(G::GetDX1BasicMax(), max) << "DX1Basic";
  EXPECT_EQ(G::GetTokenMinLengthDefault(), 1) << "TokenMinLength";
  // The minimum is just above zero, so a length of 0 is refused while 0.001 is accepted. The
  // column widths follow the same pattern with 0.01.
  EXPECT_EQ(G::GetTokenMinLengthMin(), 0.001) << "TokenMinLength";
  EXPECT_EQ(G::GetTokenMinLengthMax(), 1000) << "TokenMinLength";
  EXPECT_EQ(G::GetColParMinWidthDefault(), 97.2) << "ColParMinWidth";
  EXPECT_EQ(G::GetColParMinWidthMin(), 0.01) << "ColParMinWidth";
  EXPECT_EQ(G::GetColParMinWidthMax(), max) << "ColParMinWidth";
  EXPECT_EQ(G::GetColParMinWidthShiftedDefault(), 3) << "ColParMinWidthShifted";
  EXPECT_EQ(G::GetColParMinWidthShiftedMin(), 0.01) << "ColParMinWidthShifted";
  EXPECT_EQ(G::GetColParMinWidthShiftedMax(), max) << "ColParMinWidthShifted";
  // The default is stored in 8.0 units. The conversion to the current set halves it, so this 4
  // becomes 2 there.
  EXPECT_EQ(G::GetMinVertShiftDefault(), 4) << "MinVertShift";
  EXPECT_EQ(G::GetMinVertShiftMin(), 0) << "MinVertShift";
  EXPECT_EQ(G::GetMinVertShiftMax(), max) << "MinVertShift";
  EXPECT_EQ(G::GetFooterDistanceDefault(), 20) << "FooterDistance";
  EXPECT_EQ(G::GetFooterDistanceMin(), 0) << "FooterDistance";
  EXPECT_EQ(G::GetFooterDistanceMax(), max) << "FooterDistance";
  EXPECT_EQ(G::GetNumOfPagesToUseDiskBufDefault(), 100) << "NumOfPagesToUseDiskBuf";
  EXPECT_EQ(G::GetNumOfPagesToUseDiskBufMin(), 1) << "NumOfPagesToUseDiskBuf";
  // 4294967295 is the largest 32-bit unsigned number, so the type itself is the upper limit here
  // and the setter can refuse only 0.
  EXPECT_EQ(G::GetNumOfPagesToUseDiskBufMax(), 4294967295u) << "NumOfPagesToUseDiskBuf";
  EXPECT_EQ(G::GetNumOfPagesToCleanTokVHLinesDefault(), 0) << "NumOfPagesToCleanTokVHLines";
  EXPECT_EQ(G::GetNumOfPagesToCleanTokVHLinesMin(), 0) << "NumOfPagesToCleanTokVHLines";
  EXPECT_EQ(G::GetNumOfPagesToCleanTokVHLinesMax(), 4294967295u) << "NumOfPagesToCleanTokVHLines";
  EXPECT_EQ(G::GetHorGraphicLineMinLenDefault(), 200) << "HorGraphicLineMinLen";
  EXPECT_EQ(G::GetHorGraphicLineMinLenMin(), 0) << "HorGraphicLineMinLen";
  EXPECT_EQ(G::GetHorGraphicLineMinLenMax(), max) << "HorGraphicLineMinLen";
  EXPECT_EQ(G::GetVertGraphicLineMinLenDefault(), 200) << "VertGraphicLineMinLen";
  EXPECT_EQ(G::GetVertGraphicLineMinLenMin(), 0) << "VertGraphicLineMinLen";
  EXPECT_EQ(G::GetVertGraphicLineMinLenMax(), max) << "VertGraphicLineMinLen";
  EXPECT_EQ(G::GetVectGrAccuracyDefault(), 0.01) << "VectGrAccuracy";
  // The doubles are compared exactly. That works because the expected value is the same decimal
  // literal, not a computed number.
  EXPECT_EQ(G::GetVectGrAccuracyMin(), 0.000001) << "VectGrAccuracy";
  EXPECT_EQ(G::GetVectGrAccuracyMax(), 1000000) << "VectGrAccuracy";
  EXPECT_EQ(G::GetHeaderLineSpacingDefault(), 12) << "HeaderLineSpacing";
  EXPECT_EQ(G::GetHeaderLineSpacingMin(), -max) << "HeaderLineSpacing";
  EXPECT_EQ(G::GetHeaderLineSpacingMax(), max) << "HeaderLineSpacing";
  EXPECT_EQ(G::GetScalingForFontExpandUpLimitDefault(), 150) << "ScalingForFontExpandUpLimit";
  EXPECT_EQ(G::GetScalingForFontExpandUpLimitMin(), 100) << "ScalingForFontExpandUpLimit";
  EXPECT_EQ(G::GetScalingForFontExpandUpLimitMax(), 200) << "ScalingForFontExpandUpLimit";
  EXPECT_EQ(G::GetNumOfRowsForGlyphGapDefault(), 15) << "NumOfRowsForGlyphGap";
  EXPECT_EQ(G::GetNumOfRowsForGlyphGapMin(), 1) << "NumOfRowsForGlyphGap";
  EXPECT_EQ(G::GetNumOfRowsForGlyphGapMax(), 200) << "NumOfRowsForGlyphGap";
  // The enumeration members convert to plain integers, so the checks fix their numbers. Those
  // numbers are what a tree contains, so reordering an enumeration would change the meaning of
  // existing settings.
  EXPECT_EQ(G::GetOCRModeDefault(), 1) << "OCRMode";
  EXPECT_EQ(G::GetOCRModeMin(), 1) << "OCRMode";
  EXPECT_EQ(G::GetOCRModeMax(), 3) << "OCRMode";
  EXPECT_EQ(G::GetOCRInputSPIDefault(), 300) << "OCRInputSPI";
  EXPECT_EQ(G::GetOCRInputSPIMin(), 75) << "OCRInputSPI";
  EXPECT_EQ(G::GetOCRInputSPIMax(), 1200) << "OCRInputSPI";
  // The two form keys share their type and their range of 1 to 3 but not their default: the first
  // starts at 3 and the second at 1, which are formAsBitmap and formIgnore.
  EXPECT_EQ(G::GetFormConversionMethod1Default(), 3) << "FormConversionMethod1";
  EXPECT_EQ(G::GetFormConversionMethod1Min(), 1) << "FormConversionMethod1";
  EXPECT_EQ(G::GetFormConversionMethod1Max(), 3) << "FormConversionMethod1";
  EXPECT_EQ(G::GetFormConversionMethod2Default(), 1) << "FormConversionMethod2";
  EXPECT_EQ(G::GetFormConversionMethod2Min(), 1) << "FormConversionMethod2";
  EXPECT_EQ(G::GetFormConversionMethod2Max(), 3) << "FormConversionMethod2";
  EXPECT_EQ(G::GetLeftMarginDefault(), 0) << "LeftMargin";
  EXPECT_EQ(G::GetLeftMarginMin(), 0) << "LeftMargin";
  EXPECT_EQ(G::GetLeftMarginMax(), 72) << "LeftMargin";
  EXPECT_EQ(G::GetRightMarginDefault(), 0) << "RightMargin";
  EXPECT_EQ(G::GetRightMarginMin(), 0) << "RightMargin";
  EXPECT_EQ(G::GetRightMarginMax(), 72) << "RightMargin";
  EXPECT_EQ(G::GetTopMarginDefault(), 0) << "TopMargin";
  EXPECT_EQ(G::GetTopMarginMin(), 0) << "TopMargin";
  EXPECT_EQ(G::GetTopMarginMax(), 72) << "TopMargin";
  EXPECT_EQ(G::GetBottomMarginDefault(), 0) << "BottomMargin";
  EXPECT_EQ(G::GetBottomMarginMin(), 0) << "BottomMargin";
  EXPECT_EQ(G::GetBottomMarginMax(), 72) << "BottomMargin";
  EXPECT_EQ(G::GetPageMarginsDefault(), 1) << "PageMargins";
  EXPECT_EQ(G::GetPageMarginsMin(), 1) << "PageMargins";
  EXPECT_EQ(G::GetPageMarginsMax(), 3) << "PageMargins";
  EXPECT_EQ(G::GetMinFontSizeForOCRDefault(), 1) << "MinFontSizeForOCR";
  EXPECT_EQ(G::GetMinFontSizeForOCRMin(), 1) << "MinFontSizeForOCR";
  EXPECT_EQ(G::GetMinFontSizeForOCRMax(), max) << "MinFontSizeForOCR";
  EXPECT_EQ(G::GetBackgroundImageSPIDefault(), 150) << "BackgroundImageSPI";
  // The bounds are wider at the bottom than those for OCR input: 18 is accepted here, while
  // OCRInputSPI starts at 75. Both end at 1200.
  EXPECT_EQ(G::GetBackgroundImageSPIMin(), 18) << "BackgroundImageSPI";
  EXPECT_EQ(G::GetBackgroundImageSPIMax(), 1200) << "BackgroundImageSPI";
  EXPECT_EQ(G::GetImageQualityDefault(), 90) << "ImageQuality";
  EXPECT_EQ(G::GetImageQualityMin(), 1) << "ImageQuality";
  // The maximum of 100 is well below what the 8-bit type can hold, so 101 to 255 are refused by
  // the setter, while larger numbers already fail when the text is read.
  EXPECT_EQ(G::GetImageQualityMax(), 100) << "ImageQuality";
  EXPECT_EQ(G::GetKPagesToCalcHeadFootDefault(), 6) << "KPagesToCalcHeadFoot";
  EXPECT_EQ(G::GetKPagesToCalcHeadFootMin(), 2) << "KPagesToCalcHeadFoot";
  EXPECT_EQ(G::GetKPagesToCalcHeadFootMax(), 10) << "KPagesToCalcHeadFoot";
  EXPECT_EQ(G::GetHeaderSizeDefault(), 36) << "HeaderSize";
  EXPECT_EQ(G::GetHeaderSizeMin(), 0) << "HeaderSize";
  EXPECT_EQ(G::GetHeaderSizeMax(), max) << "HeaderSize";
  EXPECT_EQ(G::GetFooterSizeDefault(), 36) << "FooterSize";
  EXPECT_EQ(G::GetFooterSizeMin(), 0) << "FooterSize";
  EXPECT_EQ(G::GetFooterSizeMax(), max) << "FooterSize";
  EXPECT_EQ(G::GetHeaderSizeTopLimitDefault(), 108) << "HeaderSizeTopLimit";
  EXPECT_EQ(G::GetHeaderSizeTopLimitMin(), 0) << "HeaderSizeTopLimit";
  EXPECT_EQ(G::GetHeaderSizeTopLimitMax(), max) << "HeaderSizeTopLimit";
  EXPECT_EQ(G::GetFooterSizeTopLimitDefault(), 108) << "FooterSizeTopLimit";
  EXPECT_EQ(G::GetFooterSizeTopLimitMin(), 0) << "FooterSizeTopLimit";
  EXPECT_EQ(G::GetFooterSizeTopLimitMax(), max) << "FooterSizeTopLimit";
  EXPECT_EQ(G::GetMaxHeadFootFontSizeDefault(), 20) << "MaxHeadFootFontSize";
  EXPECT_EQ(G::GetMaxHeadFootFontSizeMin(), 1) << "MaxHeadFootFontSize";
  EXPECT_EQ(G::GetMaxHeadFootFontSizeMax(), max) << "MaxHeadFootFontSize";
  EXPECT_EQ(G::GetLineFeedsDefault(), 1) << "LineFeeds";
  EXPECT_EQ(G::GetLineFeedsMin(), 1) << "LineFeeds";
  EXPECT_EQ(G::GetLineFeedsMax(), 3) << "LineFeeds";
  EXPECT_EQ(G::GetACADScaleDefault(), 1) << "ACADScale";
  EXPECT_EQ(G::GetACADScaleMin(), 0.000001) << "ACADScale";
  EXPECT_EQ(G::GetACADScaleMax(), max) << "ACADScale";
  EXPECT_EQ(G::GetTransitionXDefault(), 0) << "TransitionX";
  EXPECT_EQ(G::GetTransitionXMin(), -max) << "TransitionX";
  EXPECT_EQ(G::GetTransitionXMax(), max) << "TransitionX";
  EXPECT_EQ(G::GetTransitionYDefault(), 0) << "TransitionY";
  EXPECT_EQ(G::GetTransitionYMin(), -max) << "TransitionY";
  EXPECT_EQ(G::GetTransitionYMax(), max) << "TransitionY";
  EXPECT_EQ(G::GetMSWordTableHLnLenMinDefault(), 10) << "MSWordTableHLnLenMin";
  EXPECT_EQ(G::GetMSWordTableHLnLenMinMin(), 5) << "MSWordTableHLnLenMin";
  EXPECT_EQ(G::GetMSWordTableHLnLenMinMax(), 100) << "MSWordTableHLnLenMin";
  EXPECT_EQ(G::GetFontRoundUpValueRTFDefault(), 0.15) << "FontRoundUpValueRTF";
  EXPECT_EQ(G::GetFontRoundUpValueRTFMin(), 0) << "FontRoundUpValueRTF";
  EXPECT_EQ(G::GetFontRoundUpValueRTFMax(), 0.5) << "FontRoundUpValueRTF";
  // This key has a default but no bounds in the list. Its setter is not ranged, and the conversion
  // asks only whether the value is zero.
  EXPECT_EQ(G::GetUnicodeExpandLigaturesDefault(), 1) << "UnicodeExpandLigatures";
  EXPECT_EQ(G::GetConv2TextFileEncodingDefault(), 3) << "Conv2TextFileEncoding";
  EXPECT_EQ(G::GetConv2TextFileEncodingMin(), 1) << "Conv2TextFileEncoding";
  EXPECT_EQ(G::GetConv2TextFileEncodingMax(), 5) << "Conv2TextFileEncoding";
  EXPECT_EQ(G::GetConv2TextNewLineFormatDefault(), 1) << "Conv2TextNewLineFormat";
  EXPECT_EQ(G::GetConv2TextNewLineFormatMin(), 1) << "Conv2TextNewLineFormat";
  EXPECT_EQ(G::GetConv2TextNewLineFormatMax(), 3) << "Conv2TextNewLineFormat";
  EXPECT_EQ(G::GetNumOfRowsBetweenPagesExcelDefault(), 1) << "NumOfRowsBetweenPagesExcel";
  EXPECT_EQ(G::GetNumOfRowsBetweenPagesExcelMin(), 0) << "NumOfRowsBetweenPagesExcel";
  EXPECT_EQ(G::GetNumOfRowsBetweenPagesExcelMax(), 4294967295u) << "NumOfRowsBetweenPagesExcel";
  // A new set holds the descriptors' defaults.
  const G g;
  // The descriptors are static, so matching numbers alone do not prove that a constructed record
  // uses them. These checks tie the two together for a few keys and name the enumeration members
  // behind the numbers.
  EXPECT_EQ(g.GetFormConversionMethod1(), G::formAsBitmap);
  EXPECT_EQ(g.GetFormConversionMethod2(), G::formIgnore);
  EXPECT_EQ(g.GetConv2TextFileEncoding(), G::encodingUtf8);
  EXPECT_EQ(g.GetUnicodeExpandLigatures(), 1.0);

  // Each ranged key has a type named after it, which its setter takes and
  // whose name its refusal carries.
  static_assert(std::is_same<G::OCRInputSPI, uint32_t>::value, "");
  // The width of the type decides which error a bad text gives. ImageQuality holds 8 bits, so 300
  // cannot be read at all, whereas 0 is read and then refused by the range.
  static_assert(std::is_same<G::HeaderSize, double>::value, "");
  static_assert(std::is_same<G::ImageQuality, uint8_t>::value, "");
  static_assert(std::is_same<G::FormConversionMethod2, G::FormConversionMethod>::value, "");
  // A getter that returned a plain integer would still pass the numeric checks above, so the exact
  // type is fixed at compile time.
  static_assert(std::is_same<decltype(g.GetOCRMode()), enum G::OCRMode>::value, "");
  // The keys of an enumeration of their own name get, take and bound by it.
  static_assert(std::is_same<decltype(G::GetOCRModeDefault()), enum G::OCRMode>::value, "");
  static_assert(std::is_same<decltype(G::GetOCRModeMax()), enum G::OCRMode>::value, "");
  static_assert(std::is_same<decltype(g.GetPageMargins()), enum G::PageMargins>::value, "");
  static_assert(std::is_same<decltype(G::GetPageMarginsMin()), enum G::PageMargins>::value, "");
  static_assert(std::is_same<decltype(g.GetLineFeeds()), enum G::LineFeeds>::value, "");
  static_assert(std::is_same<decltype(G::GetLineFeedsDefault()), enum G::LineFeeds>::value, "");
  static_assert(std::is_same<decltype(g.GetConv2TextFileEncoding()), enum G::Conv2TextFileEncoding>::value, "");
  static_assert(std::is_same<decltype(G::GetConv2TextFileEncodingMax()), enum G::Conv2TextFileEncoding>::value, "");
  static_assert(std::is_same<decltype(g.GetConv2TextNewLineFormat()), enum G::Conv2TextNewLineFormat>::value, "");
  static_assert(std::is_same<decltype(G::GetConv2TextNewLineFormatMin()), enum G::Conv2TextNewLineFormat>::value,
                "");
  static_assert(std::is_same<decltype(G::GetFormConversionMethod1Max()), G::FormConversionMethod>::value, "");
  // The getter of a constant record returns a reference, not a copy. The reference is tied to the
  // record and must not outlive it.
  static_assert(std::is_same<decltype(g.GetDefPageRangePropForPage()), const G8::PageRangePropsBase&>::value, "");
  // The assignments compile only if the setters take exactly these parameter types. Nothing is
  // called through the pointers.
  void (G::*setSPI)(G::OCRInputSPI) = &G::SetOCRInputSPI;
  void (G::*setMode)(enum G::OCRMode) = &G::SetOCRMode;
  (void)setSPI;
  (void)setMode;
  const struct {
    // A call that goes outside the key's range on a new record.
    std::function<void(G&)> change;
    // The whole signature expected in the error. The parameter is shown under the key's own type
    // name: OCRInputSPI rather than the 32-bit type, and FormConversionMethod1 although it is the
    // same type as FormConversionMethod. Declaring the setter with the underlying type would
    // change this text.
    const char* function;
  } refusals[] = {
      {[](G& o) { o.SetOCRInputSPI(74); },
       "void Brevanteclor::WRT::G8::Options::SetOCRInputSPI(Brevanteclor::WRT::G8::Options::OCRInputSPI)"},
      {[](G& o) { o.SetOCRMode(static_cast<enum G::OCRMode>(4)); },
       "void Brevanteclor::WRT::G8::Options::SetOCRMode(Brevanteclor::WRT::G8::Options::OCRMode)"},
      {[](G& o) { o.SetFormConversionMethod1(static_cast<G::FormConversionMethod>(0)); },
       "void Brevanteclor::WRT::G8::Options::SetFormConversionMethod1(Brevanteclor::WRT::G8::Options::"
       "FormConversionMethod1)"},
      {[](G& o) { o.SetHeaderSize(-1); },
       "void Brevanteclor::WRT::G8::Options::SetHeaderSize(Brevanteclor::WRT::G8::Options::HeaderSize)"},
  };
  for (const auto& r : refusals) {
    // A new record for each refusal, so the comparison at the end of the loop can use a default
    // one to show that nothing was stored.
    G o;
    try {
      r.change(o);
      ADD_FAILURE() << r.function;
    } catch (const KOB::Errors& errors) {
      // Exactly one record is required before the first is read; dereferencing begin() of an empty
      // list would be undefined.
      ASSERT_EQ(errors.size(), 1u);
      const KOB::Error& e = *errors.begin();
      EXPECT_EQ(e.GetCode(), "WRT::outOfRange");
      EXPECT_STREQ(e.GetFunction(), r.function);
      // A setter's refusal carries no data in any of the four slots looked at here, unlike an
      // enumeration reader's, which holds the refused text.
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(e.GetData(i).empty());
    }
    EXPECT_TRUE(o == G());
  }

  // Keys without a rule apply whatever the others hold.
  G none;
  // These three settings put the keys that depend on them into the not-applicable state:
  // ForceSpacesForNumbers needs ForceSpaces, ImagesToBkgrnd needs SmartVectGr off, and
  // ConvertImagePages needs OCR mode 1. Those dependent keys are left out of the list below,
  // together with the margins, the automatic and sized heads and feet, and MSWordTablesExact. A
  // key that gains a rule has to leave this list.
  none.SetForceSpaces(false);
  none.SetSmartVectGr(true);
  none.SetOCRMode(G::ocrDisabled);
  EXPECT_TRUE(none.IsNumFormatExcelBracketsApplicable());
  EXPECT_TRUE(none.IsRotTokensToExcelApplicable());
  EXPECT_TRUE(none.IsWordLineSpacingForFramesApplicable());
  EXPECT_TRUE(none.IsKeepOrigFontNamesApplicable());
  EXPECT_TRUE(none.IsDefaultConversionFactorDXApplicable());
  EXPECT_TRUE(none.IsForceSpacesApplicable());
  EXPECT_TRUE(none.IsForceSpacesForOCRApplicable());
  EXPECT_TRUE(none.IsShowInvalidUnicodeCharsApplicable());
  EXPECT_TRUE(none.IsInvalidUnicodeCharsFromOCRApplicable());
  EXPECT_TRUE(none.IsEliminateRepeatedCharsApplicable());
  EXPECT_TRUE(none.IsEliminateRepeatedForExcelOnlyApplicable());
  EXPECT_TRUE(none.IsSplitBkgrImageApplicable());
  EXPECT_TRUE(none.IsDefPageRangePropForDocumentApplicable());
  EXPECT_TRUE(none.IsDefPageRangePropForPageApplicable());
  EXPECT_TRUE(none.IsRotatedCharsToBkgrndApplicable());
  EXPECT_TRUE(none.IsUnrecgnCharsAsImageApplicable());
  EXPECT_TRUE(none.IsDX1BasicApplicable());
  EXPECT_TRUE(none.IsTokenMinLengthApplicable());
  EXPECT_TRUE(none.IsColParMinWidthApplicable());
  EXPECT_TRUE(none.IsColParMinWidthShiftedApplicable());
  EXPECT_TRUE(none.IsMinVertShiftApplicable());
  EXPECT_TRUE(none.IsFooterDistanceApplicable());
  EXPECT_TRUE(none.IsNumOfPagesToUseDiskBufApplicable());
  EXPECT_TRUE(none.IsNumOfPagesToCleanTokVHLinesApplicable());
  EXPECT_TRUE(none.IsSortGlyphsInRowsAfterOCRApplicable());
  EXPECT_TRUE(none.IsLandscapeApplicable());
  EXPECT_TRUE(none.IsEliminateOverlappedApplicable());
  EXPECT_TRUE(none.IsEliminateOverlappedLaterApplicable());
  EXPECT_TRUE(none.IsShowOverlappedSameSizeApplicable());
  EXPECT_TRUE(none.IsHorLinesToUnderlinedApplicable());
  EXPECT_TRUE(none.IsProcessHyperLinksApplicable());
  EXPECT_TRUE(none.IsProcessSubSupersApplicable());
  EXPECT_TRUE(none.IsKeepFontScaleOnPageApplicable());
  EXPECT_TRUE(none.IsUseHorGraphicLinesApplicable());
  EXPECT_TRUE(none.IsHorGraphicLineMinLenApplicable());
  EXPECT_TRUE(none.IsUseVertGraphicLinesApplicable());
  EXPECT_TRUE(none.IsVertGraphicLineMinLenApplicable());
  EXPECT_TRUE(none.IsUseFilledRectApplicable());
  EXPECT_TRUE(none.IsUseZOrderApplicable());
  EXPECT_TRUE(none.IsUseClippingPathApplicable());
  EXPECT_TRUE(none.IsVectGrAccuracyApplicable());
  EXPECT_TRUE(none.IsUseAutoRotationApplicable());
  EXPECT_TRUE(none.IsUseFrenchAccentApplicable());
  EXPECT_TRUE(none.IsHeaderLineSpacingApplicable());
  EXPECT_TRUE(none.IsShadingTilingOnApplicable());
  EXPECT_TRUE(none.IsDotsAfterTokenApplicable());
  EXPECT_TRUE(none.IsAdjustParWidthApplicable());
  EXPECT_TRUE(none.IsBoldInRTFApplicable());
  EXPECT_TRUE(none.IsStrikeInRTFApplicable());
  EXPECT_TRUE(none.IsDeleteTokSectionsApplicable());
  EXPECT_TRUE(none.IsReverseArabicInRtfPPTApplicable());
  EXPECT_TRUE(none.IsReverseArabicInExcelApplicable());
  EXPECT_TRUE(none.IsKeepEmptyHLRowsExcelApplicable());
  EXPECT_TRUE(none.IsScalingForFontExpandUpLimitApplicable());
  EXPECT_TRUE(none.IsNumOfRowsForGlyphGapApplicable());
  EXPECT_TRUE(none.IsOCRModeApplicable());
  EXPECT_TRUE(none.IsOCRInputSPIApplicable());
  EXPECT_TRUE(none.IsFormConversionMethod1Applicable());
  EXPECT_TRUE(none.IsFormConversionMethod2Applicable());
  EXPECT_TRUE(none.IsExcelSpacingApplicable());
  EXPECT_TRUE(none.IsExcelFontsApplicable());
  EXPECT_TRUE(none.IsExcelSingleWorksheetApplicable());
  // PageMargins itself applies without a condition, while the four margin sizes depend on it and
  // are therefore not checked in this list.
  EXPECT_TRUE(none.IsPageMarginsApplicable());
  EXPECT_TRUE(none.IsUseHorLine1Applicable());
  EXPECT_TRUE(none.IsShow1stHeaderApplicable());
  EXPECT_TRUE(none.IsUseHorLine2Applicable());
  EXPECT_TRUE(none.IsShowLastFooterApplicable());
  EXPECT_TRUE(none.IsMinFontSizeForOCRApplicable());
  EXPECT_TRUE(none.IsTrailMinusesExcelApplicable());
  EXPECT_TRUE(none.IsKeepSeparateUSDApplicable());
  EXPECT_TRUE(none.IsSmartVectGrApplicable());
  EXPECT_TRUE(none.IsImagesToHeaderFooterApplicable());
  EXPECT_TRUE(none.IsDownsampleImagesApplicable());
  EXPECT_TRUE(none.IsBackgroundImageSPIApplicable());
  EXPECT_TRUE(none.IsImageQualityApplicable());
  EXPECT_TRUE(none.IsOCRZoningApplicable());
  EXPECT_TRUE(none.IsAnchorVGrToParApplicable());
  EXPECT_TRUE(none.IsAnchorGraphicsToParApplicable());
  EXPECT_TRUE(none.IsEuropNumbersApplicable());
  EXPECT_TRUE(none.IsDataAsTxtApplicable());
  EXPECT_TRUE(none.IsKeepHyphensApplicable());
  EXPECT_TRUE(none.IsExcelTableUnfoldApplicable());
  EXPECT_TRUE(none.IsAddHeaderApplicable());
  EXPECT_TRUE(none.IsAddFooterApplicable());
  EXPECT_TRUE(none.IsDrawHeadFootIfNoTokInsideApplicable());
  EXPECT_TRUE(none.IsDrawHeadFootOn1stPageApplicable());
  EXPECT_TRUE(none.IsDifferentHeadersFootersApplicable());
  EXPECT_TRUE(none.IsKPagesToCalcHeadFootApplicable());
  // The top limits of heads and feet apply even though AddHeader and AddFooter are off here; the
  // sizes themselves do not, and are checked in the applicability test.
  EXPECT_TRUE(none.IsHeaderSizeTopLimitApplicable());
  EXPECT_TRUE(none.IsFooterSizeTopLimitApplicable());
  EXPECT_TRUE(none.IsLineFeedsApplicable());
  EXPECT_TRUE(none.IsMergeConsecLinesToPolyLineApplicable());
  EXPECT_TRUE(none.IsACADUnitsMMApplicable());
  EXPECT_TRUE(none.IsACADScaleApplicable());
  EXPECT_TRUE(none.IsTransitionXApplicable());
  EXPECT_TRUE(none.IsTransitionYApplicable());
  EXPECT_TRUE(none.IsCalcVertLinesForOCRApplicable());
  EXPECT_TRUE(none.IsZeroWidthForACADLinesApplicable());
  EXPECT_TRUE(none.IsMSWordTablesApplicable());
  EXPECT_TRUE(none.IsMSWordTablesExtendedApplicable());
  EXPECT_TRUE(none.IsMSWordTableHLnLenMinApplicable());
  EXPECT_TRUE(none.IsFontRoundUpValueRTFApplicable());
  EXPECT_TRUE(none.IsUnicodeExpandLigaturesApplicable());
  EXPECT_TRUE(none.IsConv2TextFileEncodingApplicable());
  EXPECT_TRUE(none.IsConv2TextNewLineFormatApplicable());
  EXPECT_TRUE(none.IsImpove1TokRowPosExcelApplicable());
  EXPECT_TRUE(none.IsColParToPlainTextApplicable());
  EXPECT_TRUE(none.IsNoGraphicsInRTFApplicable());
  EXPECT_TRUE(none.IsNoColParsApplicable());
  EXPECT_TRUE(none.IsNoRightIndentApplicable());
  EXPECT_TRUE(none.IsNoJustifyAlignApplicable());
  EXPECT_TRUE(none.IsLFInEachParRowApplicable());
  EXPECT_TRUE(none.IsLineBreaksApplicable());
  EXPECT_TRUE(none.IsTabsInParNewApplicable());
  EXPECT_TRUE(none.IsExtraRowsExcelApplicable());
  EXPECT_TRUE(none.IsEliminateEmptyRowsApplicable());
  EXPECT_TRUE(none.IsExcelColumnsTextApplicable());
  EXPECT_TRUE(none.IsKeepAllSpacesApplicable());
  EXPECT_TRUE(none.IsRemoveAllUnderscoresApplicable());
  EXPECT_TRUE(none.IsNoTablesApplicable());
  EXPECT_TRUE(none.IsNumOfRowsBetweenPagesExcelApplicable());
  EXPECT_TRUE(none.IsNoWordAutoApplicable());
  EXPECT_TRUE(none.IsMakeMSPowerPointVisibleApplicable());
  EXPECT_TRUE(none.IsSeparateEqualSignsApplicable());

  // The page-range records change in place; a set that differs only there
  // is another set, and SetDefaults brings it back.
  G changed;
  // The non-constant getter returns a reference into the record, so this line changes the set
  // without a setter and without a range check. Inverting the value makes the change real whatever
  // the default is.
  changed.GetDefPageRangePropForPage().UseHeader = !changed.GetDefPageRangePropForPage().UseHeader;
  EXPECT_TRUE(changed != G());
  // A plain key is changed as well, so that SetDefaults has to restore both kinds: values and
  // nested records.
  changed.SetOCRInputSPI(600);
  changed.SetDefaults();
  EXPECT_TRUE(changed == G());
}

TEST(EngineOptionsOlder, NewRecord80) {
  const G8::Options g;
  // Two records made independently must be equal. A field left without an initial value could make
  // this comparison fail.
  EXPECT_TRUE(g == G8::Options());
  EXPECT_TRUE(g.GetDefPageRangePropForDocument() == G8::PageRangePropsBase(true));
  EXPECT_TRUE(g.GetDefPageRangePropForPage() == G8::PageRangePropsBase(false));
  EXPECT_EQ(g.GetFormConversionMethod1(), 3);
  EXPECT_EQ(g.GetFormConversionMethod2(), 1);
  EXPECT_EQ(g.GetUnicodeExpandLigatures(), 1.0);
  EXPECT_EQ(g.GetConv2TextFileEncoding(), 3);
}

TEST(EngineOptionsOlder, Defaults80AndApplicability) {
  G8::Options g;
  // Margin sizes apply only with custom margins, so the mode has to be set before the check below
  // can be true.
  g.SetPageMargins(G8::Options::marginsUseCustom);
  g.SetLeftMargin(10);
  // Adding a header makes its size, its automatic sizing and the font limit apply. The footer keys
  // stay off, because AddFooter is false by default.
  g.SetAddHeader(true);
  EXPECT_TRUE(g.IsLeftMarginApplicable());
  EXPECT_TRUE(g.IsHeaderSizeApplicable());
  EXPECT_TRUE(g.IsAutoHeaderApplicable());
  EXPECT_FALSE(g.IsFooterSizeApplicable());
  EXPECT_TRUE(g.IsMaxHeadFootFontSizeApplicable());
  g.SetAutoHeader(true);
  // With the automatic header on, the size is no longer taken from the key, so it stops applying
  // although AddHeader is still true.
  EXPECT_FALSE(g.IsHeaderSizeApplicable());
  g.SetPageMargins(G8::Options::marginsCalculate);
  // Not applicable is only reported: the value stays.
  EXPECT_FALSE(g.IsLeftMarginApplicable());
  EXPECT_EQ(g.GetLeftMargin(), 10.0);
  // Both sides are evaluated, so the check holds for whatever the default mode is. With the
  // present default of 1 it is true, and after the switch to ocrEnabled below it is false.
  EXPECT_EQ(g.IsConvertImagePagesApplicable(), g.GetOCRMode() == 1);
  g.SetOCRMode(G8::Options::ocrEnabled);
  EXPECT_FALSE(g.IsConvertImagePagesApplicable());
  // These three state the rule itself rather than a fixed answer. With the defaults, ForceSpaces
  // and MSWordTables are on, so their dependants apply; SmartVectGr is on too, but its rule is
  // negated, so ImagesToBkgrnd does not.
  EXPECT_EQ(g.IsForceSpacesForNumbersApplicable(), g.GetForceSpaces());
  EXPECT_EQ(g.IsImagesToBkgrndApplicable(), !g.GetSmartVectGr());
  EXPECT_EQ(g.IsMSWordTablesExactApplicable(), g.GetMSWordTables());
  g.SetDefaults();
  // Everything that the test changed, the margins, the header switches and the OCR mode, is back
  // at its default.
  EXPECT_TRUE(g == G8::Options());
  EXPECT_TRUE(g.GetDefPageRangePropForDocument() == G8::PageRangePropsBase(true));
}

TEST(EngineOptionsOlder, Tree80) {
  Property range = Leaf(L"DefPageRangePropForDocument", L"");
  Property props = Leaf(L"PageRangeProps", L"");
  // A record option is nested two levels deep: the key holds a PageRangeProps child, and the
  // fields are children of that. Fields placed directly under the key are ignored, as the load
  // cases further down show.
  props.subs = {Leaf(L"UseHeader", L"true"), Leaf(L"HeaderPos", L"40"), Leaf(L"SplitMode", L"2")};
  range.subs = {props};
  const Property tree =
      Tree({Leaf(L"OCRMode", L"3"), Leaf(L"MinVertShift", L"5"), Leaf(L"UseAutoRotation", L"false"), range,
            Leaf(L"Conv2TextNewLineFormat", L"3"), Leaf(L"ImageQuality", L"80"), Leaf(L"SomethingOf80", L"x")});
  Options o;
  o.Load_8_0(tree);
  // The tree is read with the 8.0 meanings and then converted: mode 3 becomes disabled, a shift of
  // 5 becomes 5 / 2 = 2.5, rotation off becomes a threshold of 0, and new-line format 3 becomes
  // crLF. The unknown SomethingOf80 is passed over.
  EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::disabled);
  EXPECT_EQ(o.GetMinVertShift(), 2.5);
  EXPECT_EQ(o.GetPageAutoRotationThreshold(), 0.0);
  // The document-level fields appear in the range-level record of the current set, so a maintainer
  // should not look for them under the page-level one.
  EXPECT_TRUE(o.GetDefPageRangePropForRange().GetUseHeader());
  EXPECT_EQ(o.GetDefPageRangePropForRange().GetHeaderPos(), 40.0);
  EXPECT_EQ(o.GetDefPageRangePropForRange().GetSplitMode(), PageRangePropsBase::always);
  EXPECT_EQ(o.GetConv2TextNewLineFormat(), Options::crLF);
  EXPECT_EQ(o.GetImageJPEGQuality(), 80);

  // Malformed trees: the reader's error, the set untouched.
  Property nested = Leaf(L"Landscape", L"true");
  nested.subs = {Leaf(L"x", L"1")};
  // These fail while the text is being read: maybe is no bool, 300 does not fit the 8 bits of
  // ImageQuality, -3 is negative for an unsigned key, two is no number, and a plain key has a
  // child. That is why the codes differ from the refused values further down.
  const std::vector<Property> bad = {Leaf(L"Landscape", L"maybe"), Leaf(L"ImageQuality", L"300"),
                                     Leaf(L"OCRInputSPI", L"-3"), Leaf(L"OCRMode", L"two"), nested};
  for (const Property& child : bad) {
    // A copy of the set loaded above, which differs from the defaults. An untouched set can thus
    // be told from one that was reset to the defaults before the failure.
    Options kept = o;
    EXPECT_EQ(Codes([&] { kept.Load_8_0(Tree({child})); }), twoWrongFormats);
    EXPECT_TRUE(kept == o);
  }
  // Well-formed numbers outside the 8.0 enumeration or range fail the load
  // itself, the cause first.
  const std::vector<std::pair<Property, std::string>> refused = {
      {Leaf(L"OCRMode", L"9"), "WRT::inconsistency"},
      {Leaf(L"LineFeeds", L"0"), "WRT::inconsistency"},
      {Leaf(L"OCRInputSPI", L"2000"), "WRT::outOfRange"},
      {Leaf(L"KPagesToCalcHeadFoot", L"1"), "WRT::outOfRange"},
      {Leaf(L"FontRoundUpValueRTF", L"0.75"), "WRT::outOfRange"},
      {Leaf(L"ImageQuality", L"0"), "WRT::outOfRange"},
  };
  // Each value goes through both loaders, because they treat a failure differently: Options takes
  // over nothing, while G8::Options keeps what was read so far.
  for (const auto& r : refused) {
    Options kept = o;
    // A valid Landscape child stands before the refused one and turns the option off. If the
    // current set were changed child by child, that would be visible in the comparison below.
    EXPECT_EQ(Codes([&] { kept.Load_8_0(Tree({Leaf(L"Landscape", L"false"), r.first})); }),
              (std::vector<std::string>{r.second, "WRT::wrongFormat"}));
    EXPECT_TRUE(kept == o);
    // The 8.0 set itself is read in place: the earlier child stays loaded.
    G8::Options g;
    g.SetLandscape(false);
    EXPECT_EQ(Codes([&] { g.Load(Tree({Leaf(L"Landscape", L"true"), r.first})); }),
              (std::vector<std::string>{r.second, "WRT::wrongFormat"}));
    EXPECT_TRUE(g.GetLandscape());
  }
  // The bounds themselves load.
  Options bounds;
  // Both keys stand exactly on their upper bound, which must be accepted. The page count is
  // checked only by the load not throwing.
  bounds.Load_8_0(Tree({Leaf(L"OCRInputSPI", L"1200"), Leaf(L"KPagesToCalcHeadFoot", L"10")}));
  EXPECT_EQ(bounds.GetOCR().GetInputSPI(), 1200u);
  // An unsigned text past the signed range is read whole, as a saved set
  // writes it, and stored within the option's own range.
  G8::Options wide;
  // 2147483648 is one more than the largest signed 32-bit number. Reading the text through a
  // signed type would refuse it or turn it negative.
  wide.Load(Tree({Leaf(L"NumOfRowsBetweenPagesExcel", L"2147483648")}));
  EXPECT_EQ(wide.GetNumOfRowsBetweenPagesExcel(), 2147483648u);
}

TEST(EngineOptionsOlder, Load80StartsFromTheDefaultsAndAppliesEachChildInOrder) {
  using G = G8::Options;
  // The expected codes for a load that succeeds.
  const std::vector<std::string> none;
  // A setter's refusal inside a load: the range error first, then the loader's own record.
  const std::vector<std::string> outOfRange = {"WRT::outOfRange", "WRT::wrongFormat"};
  // Values set before a load, on plain, ranged and record options alike, so
  // that a load which did not start from the defaults shows them.
  const auto changed = [](G& g) {
    // The values differ from the defaults: Landscape and the brackets are on by default, the
    // margins are 0, the OCR mode is 1, ligature expansion is 1, and the page-level record starts
    // with false. Any of them that survived a load would make the comparison fail.
    g.SetLandscape(false);
    g.SetNumFormatExcelBrackets(false);
    g.SetTopMargin(30);
    g.SetLeftMargin(7);
    g.SetOCRMode(G::ocrEnabled);
    g.SetUnicodeExpandLigatures(0);
    g.GetDefPageRangePropForPage() = G8::PageRangePropsBase(true);
    g.GetDefPageRangePropForDocument().HeaderPos = 3;
  };
  // Serves in two places: as the step before a load it leaves the record new, and as the expected
  // change it says that the load must end at the plain defaults.
  const auto nothing = [](G&) {};
  // Builds a leaf with children. The key's own text is a parameter so that the cases can show that
  // it is ignored for a record option.
  const auto record = [](const std::wstring& key, const std::wstring& value, const std::vector<Property>& subs) {
    Property p = Leaf(key, value);
    p.subs.assign(subs.begin(), subs.end());
    return p;
  };
  // Builds the PageRangeProps child that a record option looks for. An empty list still creates
  // the child, which is not the same as leaving it out.
  const auto rangeProps = [](const std::vector<Property>& keys) {
    Property p = Leaf(L"PageRangeProps", L"");
    p.subs.assign(keys.begin(), keys.end());
    return p;
  };
  Property landscapeWithAttrs = Leaf(L"Landscape", L"false");
  // The attributes contradict the text: they say true and the text says false. The expected result
  // is false, so the loader reads the text and ignores the attributes.
  landscapeWithAttrs.attrs = {{L"value", L"true"}, {L"Landscape", L"true"}};
  Property landscapeNested = Leaf(L"Landscape", L"false");
  landscapeNested.subs = {Leaf(L"x", L"1")};
  // Built with true even for the page level, whose default is false: a PageRangeProps child is
  // read onto a record that starts with true, not onto the key's default. The empty PageRangeProps
  // case shows the same rule by itself.
  G8::PageRangePropsBase headerAt40(true);
  headerAt40.HeaderPos = 40;

  const struct {
    // Printed when a check of this case fails.
    const char* what;
    // Applied to the record before the load, to show whether earlier values leak through.
    std::function<void(G&)> before;
    // The children of the root, in the order in which they must be applied.
    std::vector<Property> children;
    // Attributes placed on the root; a load must take no notice of them.
    Attrs rootAttrs;
    // The codes that the load throws, or an empty list when it succeeds.
    std::vector<std::string> codes;
    // Applied to a new set: what the load leaves, everything else default.
    std::function<void(G&)> expected;
  } cases[] = {
      {"an empty root", nothing, {}, {}, none, nothing},
      {"an empty root after changes", changed, {}, {}, none, nothing},
      {"children over the defaults, not over earlier values", changed, {Leaf(L"TopMargin", L"5")}, {}, none,
       [](G& g) { g.SetTopMargin(5); }},
      {"a failing load after changes", changed, {Leaf(L"ImageQuality", L"0")}, {}, outOfRange, nothing},
      {"names that differ from a key in case or length, and no key at all",
       changed,
       {Leaf(L"numformatexcelbrackets", L"false"), Leaf(L"NUMFORMATEXCELBRACKETS", L"false"),
        Leaf(L"NumFormatExcelbrackets", L"false"), Leaf(L"NumFormatExcelBracket", L"false"),
        Leaf(L"NumFormatExcelBrackets ", L"false"), Leaf(L" NumFormatExcelBrackets", L"false"),
        Leaf(L"landscape", L"maybe"), Leaf(L"NoSuchKey", L"x")},
       {},
       none,
       nothing},
      {"a repeated TopMargin: the last wins", nothing, {Leaf(L"TopMargin", L"10"), Leaf(L"TopMargin", L"20")}, {},
       none, [](G& g) { g.SetTopMargin(20); }},
      {"a repeated TopMargin above its maximum", nothing, {Leaf(L"TopMargin", L"10"), Leaf(L"TopMargin", L"100")},
       {}, outOfRange, [](G& g) { g.SetTopMargin(10); }},
      {"children after a refused value keep their defaults",
       changed,
       {Leaf(L"Landscape", L"false"), Leaf(L"ImageQuality", L"0"), Leaf(L"AddHeader", L"true"),
        Leaf(L"TopMargin", L"5"), Leaf(L"Landscape", L"true"),
        record(L"DefPageRangePropForPage", L"", {rangeProps({})})},
       {},
       outOfRange,
       [](G& g) { g.SetLandscape(false); }},
      {"children after an unreadable text keep their defaults",
       nothing,
       {Leaf(L"AddFooter", L"true"), Leaf(L"TopMargin", L"ten"), Leaf(L"AddHeader", L"true")},
       {},
       twoWrongFormats,
       [](G& g) { g.SetAddFooter(true); }},
      {"children after a plain option with children keep their defaults",
       nothing,
       {Leaf(L"AddFooter", L"true"), landscapeNested, Leaf(L"AddHeader", L"true")},
       {},
       twoWrongFormats,
       [](G& g) { g.SetAddFooter(true); }},
      {"the page-level record without PageRangeProps", changed,
       {record(L"DefPageRangePropForPage", L"whatever", {})}, {}, none, nothing},
      {"the page-level record with other children only", changed,
       {record(L"DefPageRangePropForPage", L"true", {Leaf(L"UseHeader", L"true")})}, {}, none, nothing},
      {"the page-level record with an empty PageRangeProps", nothing,
       {record(L"DefPageRangePropForPage", L"false", {rangeProps({})})}, {}, none,
       [](G& g) { g.GetDefPageRangePropForPage() = G8::PageRangePropsBase(true); }},
      {"a repeated record: one without PageRangeProps changes nothing",
       nothing,
       {record(L"DefPageRangePropForPage", L"", {rangeProps({Leaf(L"HeaderPos", L"40")})}),
        record(L"DefPageRangePropForPage", L"", {})},
       {},
       none,
       [&](G& g) { g.GetDefPageRangePropForPage() = headerAt40; }},
      {"a repeated record: one with PageRangeProps replaces it whole",
       nothing,
       {record(L"DefPageRangePropForPage", L"", {rangeProps({Leaf(L"HeaderPos", L"40")})}),
        record(L"DefPageRangePropForPage", L"", {rangeProps({Leaf(L"UseHeader", L"false")})})},
       {},
       none,
       [](G& g) {
         // The second PageRangeProps starts again from a true record, so the HeaderPos of 40 from
         // the first one is lost. Repeated records are not merged field by field.
         g.GetDefPageRangePropForPage() = G8::PageRangePropsBase(true);
         g.GetDefPageRangePropForPage().UseHeader = false;
       }},
      {"LeftMargin without PageMargins", nothing, {Leaf(L"LeftMargin", L"10")}, {}, none,
       [](G& g) { g.SetLeftMargin(10); }},
      {"LeftMargin before calculated PageMargins", nothing, {Leaf(L"LeftMargin", L"10"), Leaf(L"PageMargins", L"1")},
       {}, none, [](G& g) { g.SetLeftMargin(10); }},
      {"LeftMargin after calculated PageMargins", nothing, {Leaf(L"PageMargins", L"1"), Leaf(L"LeftMargin", L"10")},
       {}, none, [](G& g) { g.SetLeftMargin(10); }},
      {"LeftMargin after default PageMargins", nothing, {Leaf(L"PageMargins", L"2"), Leaf(L"LeftMargin", L"10")}, {},
       none,
       [](G& g) {
         // The margin is stored although the mode says that it does not apply. Loading keeps such
         // values, and the applicability test shows that the setters do too, so the order of the
         // two keys makes no difference.
         g.SetPageMargins(G::marginsUseDefault);
         g.SetLeftMargin(10);
       }},
      {"LeftMargin before custom PageMargins", nothing, {Leaf(L"LeftMargin", L"10"), Leaf(L"PageMargins", L"3")}, {},
       none,
       [](G& g) {
         // Mode 3 stands after the margin in the tree, but the result is the same as if it came
         // first: neither key resets the other.
         g.SetPageMargins(G::marginsUseCustom);
         g.SetLeftMargin(10);
       }},
      {"attributes on the root and on a child", nothing, {landscapeWithAttrs}, {{L"Landscape", L"true"}}, none,
       [](G& g) { g.SetLandscape(false); }},
  };
  for (const auto& c : cases) {
    G g;
    // Run before the tree is built, so that the load meets a used record.
    c.before(g);
    Property tree = Tree(c.children);
    tree.attrs = c.rootAttrs;
    // The state is compared after this even when the load failed, so a failing case needs both its
    // codes and the values that were read before the stop.
    EXPECT_EQ(Codes([&] { g.Load(tree); }), c.codes) << c.what;
    G want;
    // The wanted record starts from the defaults and receives only the listed changes. Anything
    // else that the load altered makes the two differ.
    c.expected(want);
    EXPECT_TRUE(g == want) << c.what;
  }
}

// --- 9.0 ---

TEST(EngineOptionsOlder, Default90RecordGivesTheDefaults) {
  const G9::Options g;
  // The 9.0 record holds enumerations as plain numbers in public fields, so a wrong number is not
  // stopped on assignment; it is found only when the record is converted.
  EXPECT_EQ(g.PageMargins, 1);
  EXPECT_EQ(g.FormConversionMethod1, 3);
  EXPECT_EQ(g.OutputColorModelSpace, 3);
  // Unlike 8.0, no difference has to be listed: a new 9.0 record converts to exactly the current
  // defaults.
  EXPECT_TRUE(Options(g) == Options());
}

TEST(EngineOptionsOlder, Rules90) {
  G9::Options g;
  g.Name = L"Nine";
  // One 9.0 field feeds two sub-records, OCR and R2V. The same goes for the input resolution and
  // for the permission to reduce it, which are checked in both below.
  g.OCRMode = 2;
  g.OCRInputSPI = 600;
  g.OCRAllowReducingInputSPI = true;
  g.OCRSourceBitmapMaxSize = 400;
  g.OCRDecompositionMode = 1;
  g.DateFormat = 2;
  g.PageAutoRotationThreshold = 42.5;
  // Copied without scaling, in contrast to 8.0, where the value is halved. Sharing one conversion
  // between the two formats would break one of them.
  g.MinVertShift = 4.0;
  g.UnicodeExpandLigatures = false;
  g.OutputColorModelSpace = 1;
  g.DSVDelimiter = L";";
  // The page-range record of 9.0 is written through setters, whereas the fields around it are
  // assigned directly.
  g.DefPageRangePropForPage.SetSplitMode(G9::PageRangePropsBase::ifMoreThan2Spaces);
  g.DefPageRangePropForPage.SetEvenPagesShift(12.5);
  g.MinFontSizeForOCR = 3;
  g.OCRZoning = true;
  const Options o(g);
  EXPECT_EQ(o.GetName(), L"Nine");
  // The numbers are shifted: the 9.0 field held 2 and both current enumerations must give 1. Both
  // modes are cast to int because they belong to different sub-records and are compared as plain
  // numbers.
  for (auto mode : {static_cast<int>(o.GetOCR().GetMode()), static_cast<int>(o.GetR2V().GetMode())})
    EXPECT_EQ(mode, 1);
  EXPECT_EQ(o.GetOCR().GetInputSPI(), 600u);
  EXPECT_EQ(o.GetR2V().GetInputSPI(), 600u);
  EXPECT_TRUE(o.GetOCR().GetAllowReducingInputSPI());
  EXPECT_TRUE(o.GetR2V().GetAllowReducingInputSPI());
  EXPECT_EQ(o.GetR2V().GetSourceBitmapMaxSize(), 400u);
  // The remaining numbers are translated into named members: decomposition 1 becomes the legacy
  // one, date format 2 british and colour space 1 gsGamma_1_8.
  EXPECT_EQ(o.GetOCR().GetDecompositionMode(), Options::_OCR::decompositionLegacy);
  EXPECT_EQ(o.GetDateFormat(), Options::british);
  EXPECT_EQ(o.GetPageAutoRotationThreshold(), 42.5);
  EXPECT_EQ(o.GetMinVertShift(), 4.0);
  EXPECT_FALSE(o.GetUnicodeExpandLigatures());
  EXPECT_EQ(o.GetOutputColorModelSpace(), gsGamma_1_8);
  EXPECT_EQ(o.GetDSVDelimiter(), L";");
  EXPECT_EQ(o.GetDefPageRangePropForPage().GetSplitMode(), PageRangePropsBase::ifMoreThan2Spaces);
  EXPECT_EQ(o.GetDefPageRangePropForPage().GetEvenPagesShift(), 12.5);
  EXPECT_EQ(o.GetOCR().GetMinFontSize(), 3.0);
  // OCRZoning arrives under a different name, as the bitmap extraction switch of the OCR
  // sub-record. The 7.0 key bOCR_Zoning ends in the same place.
  EXPECT_TRUE(o.GetOCR().GetExtractBitmaps());
}

TEST(EngineOptionsOlder, Values90OutsideTheCurrentLimitsAreCopied) {
  // Only what goes through a sub-record's setter meets the current limits.
  G9::Options g;
  // Far above the 1200 that limits the 8.0 image resolution. Code that takes a resolution from a
  // converted set should not assume a limit.
  g.ImageSPI = 5000;
  g.Name = L" padded";
  g.DSVDelimiter = L"\"";
  g.Scale = std::numeric_limits<double>::quiet_NaN();
  Options o;
  // The conversion must not throw. The checks below then show that the values arrived as they were
  // and were not clipped or trimmed.
  EXPECT_TRUE(Codes([&] { o = g; }).empty());
  EXPECT_EQ(o.GetImageSPI(), 5000u);
  EXPECT_EQ(o.GetName(), L" padded");
  EXPECT_EQ(o.GetDSVDelimiter(), L"\"");
  // NaN is not equal to itself, so an ordinary comparison would fail even when the value was
  // copied correctly.
  EXPECT_TRUE(std::isnan(o.GetScale()));
}

TEST(EngineOptionsOlder, Failures90LeaveTheSetPartlyConverted) {
  // Three marks in the 9.0 order: Landscape before the OCR block, ExcelSpacing
  // after it, Scale near the end. A failure keeps what came before it
  // converted and leaves the rest at the defaults.
  struct Case {
    // Puts one unacceptable value into an otherwise convertible record.
    std::function<void(G9::Options&)> change;
    // The single code that the conversion throws. There is no loader in this path, so no second
    // record follows.
    std::string code;
    // Whether each of the three marks must have arrived when the conversion stopped. They show how
    // far it got.
    bool landscape, excelSpacing, scale;
  };
  // The first three fail inside the OCR block, after Landscape and before ExcelSpacing.
  // MinFontSizeForOCR is an OCR value too but is converted later, after ExcelSpacing, like the
  // text encoding and the date format. Moving a field within the conversion changes these marks.
  const std::vector<Case> cases = {
      {[](G9::Options& g) { g.OCRDecompositionMode = 3; }, "WRT::inconsistency", true, false, false},
      {[](G9::Options& g) { g.OCRInputSPI = 9601; }, "WRT::outOfRange", true, false, false},
      {[](G9::Options& g) { g.OCRInputSPI = 0; }, "WRT::outOfRange", true, false, false},
      {[](G9::Options& g) { g.MinFontSizeForOCR = 0.5; }, "WRT::outOfRange", true, true, false},
      {[](G9::Options& g) { g.Conv2TextFileEncoding = 0; }, "WRT::inconsistency", true, true, false},
      {[](G9::Options& g) { g.DateFormat = 3; }, "WRT::inconsistency", true, true, false},
  };
  const Options defaults;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    G9::Options g;
    // The marks are set to the opposite of the default, so a copied value can be recognised
    // whatever the defaults are.
    g.Landscape = !defaults.GetLandscape();
    g.ExcelSpacing = !defaults.GetExcelSpacing();
    g.Scale = 2;
    g.OCRMode = 2;
    // Applied after the marks and the OCR mode, so that the bad value is the only difference
    // between the cases.
    cases[i].change(g);
    Options o;
    // Together with the R2V resolution below, this is content from before the assignment. Both
    // must be gone afterwards although the assignment fails, so a caller who needs the old set
    // must keep a copy.
    o.SetName(L"Before");
    o.GetR2V().SetInputSPI(1200);
    EXPECT_EQ(Codes([&] { o = g; }), std::vector<std::string>{cases[i].code});
    EXPECT_EQ(o.GetName(), L"");
    // Each side is a bool: whether the mark differs from the default, and whether it should. One
    // line thus covers both the marks that arrived and those that did not.
    EXPECT_EQ(o.GetLandscape() != defaults.GetLandscape(), cases[i].landscape);
    EXPECT_EQ(o.GetExcelSpacing() != defaults.GetExcelSpacing(), cases[i].excelSpacing);
    EXPECT_EQ(o.GetScale() == 2, cases[i].scale);
    // The OCR block's first field came before every failure inside it.
    EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::enabled);
    // What the set held before is gone.
    EXPECT_NE(o.GetR2V().GetInputSPI(), 1200u);
  }
}

} // namespace OptionsOlderTest
} // namespace WRT
} // namespace Brevanteclor
