#include "tests/engine/EngineTestSupport.h"

#include "engine/options/G8Options.h"
#include "engine/options/G9Options.h"
#include "engine/options/Options.h"
#include "engine/properties/Property.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace OptionsOlderTest {

using namespace EngineTest;

template <class Body> std::vector<std::string> Codes(Body body) {
  std::vector<std::string> codes;
  try {
    body();
  } catch (const KOB::Errors& errors) {
    for (const auto& e : errors)
      codes.push_back(e.GetCode());
  }
  return codes;
}

Property Leaf(const std::wstring& name, const std::wstring& value) {
  Property p;
  p.name = name;
  p.value = value;
  return p;
}

Property Tree(const std::vector<Property>& children) {
  Property p;
  p.name = L"Settings";
  p.subs.assign(children.begin(), children.end());
  return p;
}

const std::vector<std::string> twoWrongFormats = {"WRT::wrongFormat", "WRT::wrongFormat"};

Options Preset70() {
  Options o;
  o.SetDefaults_7_0();
  return o;
}

// --- 7.0 ---

TEST(EngineOptionsOlder, Preset70) {
  Options o;
  o.Load_7_0_CL(Tree({}));
  EXPECT_EQ(o.GetPageMargins(), Options::useDefault);
  EXPECT_EQ(o.GetImageSPI(), 92u);
  Options expected;
  expected.SetPageMargins(Options::useDefault);
  expected.SetImageSPI(92);
  EXPECT_TRUE(o == expected);
  o.Load_7_0_Server(Tree({}));
  EXPECT_TRUE(o == expected);
}

TEST(EngineOptionsOlder, Client70Names) {
  Options o;
  o.Load_7_0_CL(Tree({Leaf(L"UseOCR", L"2"), Leaf(L"Margins", L"0.5"), Leaf(L"bDefaultMargins", L"false"),
                      Leaf(L"Column_Paragraph_Min_Width", L"1944"), Leaf(L"iResolution", L"2"),
                      Leaf(L"DEFAULT_CONVERSION_FACTOR_DX", L"30"), Leaf(L"bForceSpaces", L"true"),
                      Leaf(L"bForceSpaces", L"false"), Leaf(L"bOCR_Zoning", L"1"), Leaf(L"iHeader", L"50"),
                      Leaf(L"iMaxHeadFootFontSz", L"9"), Leaf(L"bKeepPDFfonts", L"TRUE"), Leaf(L"useocr", L"3"),
                      Leaf(L"Unknown", L"whatever")}));
  EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::enabled);
  EXPECT_EQ(o.GetLeftMargin(), 36.0);
  EXPECT_EQ(o.GetBottomMargin(), 36.0);
  EXPECT_EQ(o.GetPageMargins(), Options::useCustom);
  EXPECT_EQ(o.GetColParMinWidth(), 97.2);
  EXPECT_EQ(o.GetImageSPI(), 184u);
  EXPECT_EQ(o.GetDefaultConversionFactorDX(), 30.0);
  EXPECT_FALSE(o.GetForceSpaces());
  EXPECT_TRUE(o.GetOCR().GetExtractBitmaps());
  EXPECT_EQ(o.GetHeaderSize(), 50.0);
  EXPECT_EQ(o.GetMaxHeadFootFontSize(), 9.0);
  EXPECT_TRUE(o.GetKeepOrigFontNames());
  o.Load_7_0_CL(Tree({Leaf(L"bDefaultMargins", L"TRUE")}));
  EXPECT_EQ(o.GetPageMargins(), Options::useDefault);
}

TEST(EngineOptionsOlder, Server70KnowsFewerNames) {
  Options o;
  o.Load_7_0_Server(Tree({Leaf(L"SmartVectGr", L"false"), Leaf(L"bOCR_Zoning", L"true"), Leaf(L"iResolution", L"x"),
                          Leaf(L"DEFAULT_CONVERSION_FACTOR_DX", L"125"), Leaf(L"Excel_Fonts", L"0")}));
  EXPECT_TRUE(o.GetSmartVectGr());
  EXPECT_FALSE(o.GetOCR().GetExtractBitmaps());
  EXPECT_EQ(o.GetImageSPI(), 92u);
  EXPECT_EQ(o.GetDefaultConversionFactorDX(), 125.0);
  EXPECT_FALSE(o.GetExcelFonts());
}

TEST(EngineOptionsOlder, Values70AreStoredAsTheyComeOutsideTheCurrentLimits) {
  // Only the OCR mode goes through a setter; the other values are written as
  // they come, where the current keys' limits would refuse them.
  Options o;
  o.Load_7_0_CL(Tree({Leaf(L"iResolution", L"14"), Leaf(L"iHeader", L"-5"), Leaf(L"Column_Paragraph_Min_Width", L"0"),
                      Leaf(L"iMaxHeadFootFontSz", L"-1")}));
  EXPECT_EQ(o.GetImageSPI(), 1288u);
  EXPECT_EQ(o.GetHeaderSize(), -5.0);
  EXPECT_EQ(o.GetColParMinWidth(), 0.0);
  EXPECT_EQ(o.GetMaxHeadFootFontSize(), -1.0);
  o.Load_7_0_Server(Tree({Leaf(L"DEFAULT_CONVERSION_FACTOR_DX", L"200")}));
  EXPECT_EQ(o.GetDefaultConversionFactorDX(), 200.0);
  // The preset came first: the earlier load's values are gone.
  EXPECT_EQ(o.GetImageSPI(), 92u);
  EXPECT_EQ(o.GetHeaderSize(), Options::HeaderSizeDefault());
}

TEST(EngineOptionsOlder, Failures70KeepTheChildrenBeforeTheFailingOne) {
  struct Case {
    bool client;
    std::vector<Property> children;
    std::vector<std::string> codes;
  };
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
    SCOPED_TRACE(std::string(c.children.back().name.begin(), c.children.back().name.end()));
    // In place: the preset, the two children before the failing one, the
    // failing key as the preset left it, the later child unread.
    std::vector<Property> children = {Leaf(L"bForceSpaces", L"false"), Leaf(L"bEuropNumbers", L"true")};
    children.insert(children.end(), c.children.begin(), c.children.end());
    children.push_back(Leaf(L"Excel_Fonts", L"false"));
    Options o;
    o.SetName(L"Before");
    EXPECT_EQ(Codes([&] { c.client ? o.Load_7_0_CL(Tree(children)) : o.Load_7_0_Server(Tree(children)); }), c.codes);
    Options expected = Preset70();
    expected.SetForceSpaces(false);
    expected.SetEuropNumbers(true);
    EXPECT_TRUE(o == expected);
  }
}

TEST(EngineOptionsOlder, The70FailureNamesItsLoader) {
  for (bool client : {true, false}) {
    Options o;
    try {
      client ? o.Load_7_0_CL(Tree({Leaf(L"UseOCR", L"9")})) : o.Load_7_0_Server(Tree({Leaf(L"UseOCR", L"9")}));
      ADD_FAILURE() << "no error";
    } catch (const KOB::Errors& errors) {
      ASSERT_EQ(errors.size(), 2u);
      EXPECT_EQ(errors.front().GetData1(), L"9");
      const std::string function = errors.back().GetFunction() ? errors.back().GetFunction() : "";
      EXPECT_NE(function.find(client ? "Load_7_0_CL(" : "Load_7_0_Server("), std::string::npos) << function;
    }
  }
}

// --- 8.0 ---

TEST(EngineOptionsOlder, Default80RecordGivesTheDefaults) {
  const G8::Options g;
  const Options o(g);
  Options expected;
  expected.SetMinVertShift(2.0);
  // The document-level page-range record of 8.0 starts with heads and feet on.
  expected.SetDefPageRangePropForRange(PageRangePropsBase(G8::PageRangePropsBase(true)));
  EXPECT_TRUE(o == expected);
  EXPECT_TRUE(o.GetDefPageRangePropForRange().GetUseHeader());
}

TEST(EngineOptionsOlder, Rules80) {
  G8::Options g;
  g.SetUseAutoRotation(false);
  g.SetUnicodeExpandLigatures(0.5);
  g.SetConv2TextFileEncoding(5);
  g.SetOCRMode(2);
  g.SetOCRInputSPI(600);
  g.SetForceSpacesForOCR(false);
  g.SetProcessHyperLinks(false);
  g.SetUseFilledRect(true);
  g.SetBackgroundImageSPI(300);
  g.SetImageQuality(75);
  g.SetMinVertShift(9);
  g.SetFormConversionMethod2(2);
  g.SetCalcVertLinesForOCR(false);
  g.SetMinFontSizeForOCR(4);
  g.SetNumOfPagesToUseDiskBuf(7);
  g.SetACADScale(3);
  Options o;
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
  for (double zero : {0.0, -0.0}) {
    g.SetUnicodeExpandLigatures(zero);
    o = g;
    EXPECT_FALSE(o.GetUnicodeExpandLigatures());
  }
  EXPECT_EQ(o.GetPageAutoRotationThreshold(), 10.0);
}

TEST(EngineOptionsOlder, Failures80) {
  // The ranged setters refuse a value outside the 8.0 bounds and keep the old
  // one; both bounds are accepted.
  struct Case {
    std::function<void(G8::Options&)> change;
    bool refused;
  };
  const double inf = std::numeric_limits<double>::infinity();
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
      {[](G8::Options& g) { g.SetOCRMode(0); }, true},
      {[](G8::Options& g) { g.SetOCRMode(4); }, true},
      {[](G8::Options& g) { g.SetConv2TextFileEncoding(5); }, false},
      {[](G8::Options& g) { g.SetConv2TextFileEncoding(6); }, true},
      {[](G8::Options& g) { g.SetPageMargins(-1); }, true},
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
    g.SetScalingForFontExpandUpLimit(120);
    const G8::Options before = g;
    if (cases[i].refused) {
      EXPECT_EQ(Codes([&] { cases[i].change(g); }), std::vector<std::string>{"WRT::outOfRange"});
      EXPECT_TRUE(g == before);
    } else {
      EXPECT_TRUE(Codes([&] { cases[i].change(g); }).empty());
    }
  }
  EXPECT_EQ(G8::Options::GetOCRInputSPIMin(), 75u);
  EXPECT_EQ(G8::Options::GetOCRInputSPIMax(), 1200u);
  EXPECT_EQ(G8::Options::GetTransitionYMax(), std::numeric_limits<double>::max());
  // A NaN passes both tests and is stored.
  G8::Options g;
  g.SetTransitionX(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(g.GetTransitionX()));

  EXPECT_FALSE(g == g);
  EXPECT_TRUE(g != g);
}

// The records of a failure: code, function and first datum of each.
struct Record {
  std::string code;
  std::string function;
  std::wstring data1;
  bool operator==(const Record& o) const { return code == o.code && function == o.function && data1 == o.data1; }
};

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
  const std::string reader = "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::";
  // A number of the enumeration is stored; another number is refused with
  // the text; a text that is no number is the 32-bit reader's own refusal.
  G8::Options::LineFeeds feeds = G8::Options::lineFeedsMin;
  StrToProp(L"2", feeds);
  EXPECT_EQ(feeds, G8::Options::lineFeedsWeak);
  StrToProp(L" +1", feeds);
  EXPECT_EQ(feeds, G8::Options::lineFeedsDefault);
  for (const wchar_t* text : {L"0", L"4", L"-1"}) {
    feeds = G8::Options::lineFeedsMin;
    EXPECT_EQ(Records([&] { StrToProp(text, feeds); }),
              (std::vector<Record>{{"WRT::inconsistency", reader + "LineFeeds&)", text}}));
    EXPECT_EQ(feeds, G8::Options::lineFeedsMin);
  }
  const std::vector<Record> weak = Records([&] { StrToProp(L"weak", feeds); });
  ASSERT_EQ(weak.size(), 1u);
  EXPECT_EQ(weak[0].code, "WRT::wrongFormat");
  EXPECT_EQ(weak[0].data1, L"weak");
  G8::Options::Conv2TextFileEncoding encoding = G8::Options::encodingAscii;
  StrToProp(L"5", encoding);
  EXPECT_EQ(encoding, G8::Options::encodingUtf16BE);
  EXPECT_EQ(Records([&] { StrToProp(L"6", encoding); }),
            (std::vector<Record>{{"WRT::inconsistency", reader + "Conv2TextFileEncoding&)", L"6"}}));
  G8::Options::OCRMode mode = G8::Options::ocrAuto;
  G8::Options::PageMargins margins = G8::Options::marginsCalculate;
  G8::Options::Conv2TextNewLineFormat newLine = G8::Options::newLinePlatformDefault;
  G8::Options::FormConversionMethod form = G8::Options::formIgnore;
  EXPECT_EQ(Records([&] { StrToProp(L"4", mode); }).at(0).function, reader + "OCRMode&)");
  EXPECT_EQ(Records([&] { StrToProp(L"4", margins); }).at(0).function, reader + "PageMargins&)");
  EXPECT_EQ(Records([&] { StrToProp(L"4", newLine); }).at(0).function, reader + "Conv2TextNewLineFormat&)");
  EXPECT_EQ(Records([&] { StrToProp(L"4", form); }).at(0).function, reader + "FormConversionMethod&)");
  static_assert(std::is_same<G8::Options::FormConversionMethod1, G8::Options::FormConversionMethod>::value,
                "both form keys hold one enumeration");

  // Load reads each enumeration key through its reader and stores it with
  // the key's setter; a refusal is followed by the loader's own record.
  const std::string load = "void Brevanteclor::WRT::G8::Options::Load(const Brevanteclor::WRT::Property&)";
  const Record loaded{"WRT::wrongFormat", load, L""};
  G8::Options g;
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
    const std::wstring text = std::wstring(k.key) == L"Conv2TextFileEncoding" ? L"6" : L"4";
    EXPECT_EQ(Records([&] { G8::Options().Load(Tree({Leaf(k.key, text)})); }),
              (std::vector<Record>{{"WRT::inconsistency", reader + k.reader, text}, loaded}))
        << k.reader;
  }
  // A plain key's child with a child of its own is refused by the loader
  // with the key, even when its text is valid.
  Property nested = Leaf(L"Landscape", L"true");
  nested.subs = {Leaf(L"x", L"1")};
  EXPECT_EQ(Records([&] { G8::Options().Load(Tree({nested})); }),
            (std::vector<Record>{{"WRT::wrongFormat", load, L"Landscape"}, loaded}));
  // An empty text is refused by every reader.
  const std::vector<Record> empty = Records([&] { G8::Options().Load(Tree({Leaf(L"OCRMode", L"")})); });
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1], loaded);
}

TEST(EngineOptionsOlder, NewRecord80) {
  const G8::Options g;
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
  g.SetPageMargins(3);
  g.SetLeftMargin(10);
  g.SetAddHeader(true);
  EXPECT_TRUE(g.IsLeftMarginApplicable());
  EXPECT_TRUE(g.IsHeaderSizeApplicable());
  EXPECT_TRUE(g.IsAutoHeaderApplicable());
  EXPECT_FALSE(g.IsFooterSizeApplicable());
  EXPECT_TRUE(g.IsMaxHeadFootFontSizeApplicable());
  g.SetAutoHeader(true);
  EXPECT_FALSE(g.IsHeaderSizeApplicable());
  g.SetPageMargins(1);
  // Not applicable is only reported: the value stays.
  EXPECT_FALSE(g.IsLeftMarginApplicable());
  EXPECT_EQ(g.GetLeftMargin(), 10.0);
  EXPECT_EQ(g.IsConvertImagePagesApplicable(), g.GetOCRMode() == 1);
  g.SetOCRMode(2);
  EXPECT_FALSE(g.IsConvertImagePagesApplicable());
  EXPECT_EQ(g.IsForceSpacesForNumbersApplicable(), g.GetForceSpaces());
  EXPECT_EQ(g.IsImagesToBkgrndApplicable(), !g.GetSmartVectGr());
  EXPECT_EQ(g.IsMSWordTablesExactApplicable(), g.GetMSWordTables());
  g.SetDefaults();
  EXPECT_TRUE(g == G8::Options());
  EXPECT_TRUE(g.GetDefPageRangePropForDocument() == G8::PageRangePropsBase(true));
}

TEST(EngineOptionsOlder, Tree80) {
  Property range = Leaf(L"DefPageRangePropForDocument", L"");
  Property props = Leaf(L"PageRangeProps", L"");
  props.subs = {Leaf(L"UseHeader", L"true"), Leaf(L"HeaderPos", L"40"), Leaf(L"SplitMode", L"2")};
  range.subs = {props};
  const Property tree =
      Tree({Leaf(L"OCRMode", L"3"), Leaf(L"MinVertShift", L"5"), Leaf(L"UseAutoRotation", L"false"), range,
            Leaf(L"Conv2TextNewLineFormat", L"3"), Leaf(L"ImageQuality", L"80"), Leaf(L"SomethingOf80", L"x")});
  Options o;
  o.Load_8_0(tree);
  EXPECT_EQ(o.GetOCR().GetMode(), Options::_OCR::disabled);
  EXPECT_EQ(o.GetMinVertShift(), 2.5);
  EXPECT_EQ(o.GetPageAutoRotationThreshold(), 0.0);
  EXPECT_TRUE(o.GetDefPageRangePropForRange().GetUseHeader());
  EXPECT_EQ(o.GetDefPageRangePropForRange().GetHeaderPos(), 40.0);
  EXPECT_EQ(o.GetDefPageRangePropForRange().GetSplitMode(), PageRangePropsBase::always);
  EXPECT_EQ(o.GetConv2TextNewLineFormat(), Options::crLF);
  EXPECT_EQ(o.GetImageJPEGQuality(), 80);

  // Malformed trees: the reader's error, the set untouched.
  Property nested = Leaf(L"Landscape", L"true");
  nested.subs = {Leaf(L"x", L"1")};
  const std::vector<Property> bad = {Leaf(L"Landscape", L"maybe"), Leaf(L"ImageQuality", L"300"),
                                     Leaf(L"OCRInputSPI", L"-3"), Leaf(L"OCRMode", L"two"), nested};
  for (const Property& child : bad) {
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
  for (const auto& r : refused) {
    Options kept = o;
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
  bounds.Load_8_0(Tree({Leaf(L"OCRInputSPI", L"1200"), Leaf(L"KPagesToCalcHeadFoot", L"10")}));
  EXPECT_EQ(bounds.GetOCR().GetInputSPI(), 1200u);
  // An unsigned text past the signed range is read whole, as a saved set
  // writes it, and stored within the option's own range.
  G8::Options wide;
  wide.Load(Tree({Leaf(L"NumOfRowsBetweenPagesExcel", L"2147483648")}));
  EXPECT_EQ(wide.GetNumOfRowsBetweenPagesExcel(), 2147483648u);
}

// --- 9.0 ---

TEST(EngineOptionsOlder, Default90RecordGivesTheDefaults) {
  const G9::Options g;
  EXPECT_EQ(g.PageMargins, 1);
  EXPECT_EQ(g.FormConversionMethod1, 3);
  EXPECT_EQ(g.OutputColorModelSpace, 3);
  EXPECT_TRUE(Options(g) == Options());
}

TEST(EngineOptionsOlder, Rules90) {
  G9::Options g;
  g.Name = L"Nine";
  g.OCRMode = 2;
  g.OCRInputSPI = 600;
  g.OCRAllowReducingInputSPI = true;
  g.OCRSourceBitmapMaxSize = 400;
  g.OCRDecompositionMode = 1;
  g.DateFormat = 2;
  g.PageAutoRotationThreshold = 42.5;
  g.MinVertShift = 4.0;
  g.UnicodeExpandLigatures = false;
  g.OutputColorModelSpace = 1;
  g.DSVDelimiter = L";";
  g.DefPageRangePropForPage.SetSplitMode(G9::PageRangePropsBase::ifMoreThan2Spaces);
  g.DefPageRangePropForPage.SetEvenPagesShift(12.5);
  g.MinFontSizeForOCR = 3;
  g.OCRZoning = true;
  const Options o(g);
  EXPECT_EQ(o.GetName(), L"Nine");
  for (auto mode : {static_cast<int>(o.GetOCR().GetMode()), static_cast<int>(o.GetR2V().GetMode())})
    EXPECT_EQ(mode, 1);
  EXPECT_EQ(o.GetOCR().GetInputSPI(), 600u);
  EXPECT_EQ(o.GetR2V().GetInputSPI(), 600u);
  EXPECT_TRUE(o.GetOCR().GetAllowReducingInputSPI());
  EXPECT_TRUE(o.GetR2V().GetAllowReducingInputSPI());
  EXPECT_EQ(o.GetR2V().GetSourceBitmapMaxSize(), 400u);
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
  EXPECT_TRUE(o.GetOCR().GetExtractBitmaps());
}

TEST(EngineOptionsOlder, Values90OutsideTheCurrentLimitsAreCopied) {
  // Only what goes through a sub-record's setter meets the current limits.
  G9::Options g;
  g.ImageSPI = 5000;
  g.Name = L" padded";
  g.DSVDelimiter = L"\"";
  g.Scale = std::numeric_limits<double>::quiet_NaN();
  Options o;
  EXPECT_TRUE(Codes([&] { o = g; }).empty());
  EXPECT_EQ(o.GetImageSPI(), 5000u);
  EXPECT_EQ(o.GetName(), L" padded");
  EXPECT_EQ(o.GetDSVDelimiter(), L"\"");
  EXPECT_TRUE(std::isnan(o.GetScale()));
}

TEST(EngineOptionsOlder, Failures90LeaveTheSetPartlyConverted) {
  // Three marks in the 9.0 order: Landscape before the OCR block, ExcelSpacing
  // after it, Scale near the end. A failure keeps what came before it
  // converted and leaves the rest at the defaults.
  struct Case {
    std::function<void(G9::Options&)> change;
    std::string code;
    bool landscape, excelSpacing, scale;
  };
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
    g.Landscape = !defaults.GetLandscape();
    g.ExcelSpacing = !defaults.GetExcelSpacing();
    g.Scale = 2;
    g.OCRMode = 2;
    cases[i].change(g);
    Options o;
    o.SetName(L"Before");
    o.GetR2V().SetInputSPI(1200);
    EXPECT_EQ(Codes([&] { o = g; }), std::vector<std::string>{cases[i].code});
    EXPECT_EQ(o.GetName(), L"");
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
