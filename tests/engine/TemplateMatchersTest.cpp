// The trainable table matchers: page capture, sensors, training, matching,
// stored forms and the template operations that use them.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/PropertyTreeSupport.h"

#include "engine/ml/ContentData.h"
#include "engine/ml/ContentFields.h"
#include "engine/ml/Sensor.h"
#include "engine/ml/TableMatcher.h"
#include "engine/ml/YMatcherSensorIndex.h"
#include "engine/properties/ExProperty.h"
#include "engine/templates/Spreadsheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using ML::Matcher;
using ML::TableMatcher;
using ML::YMatcher;
using PropertyTreeSupport::ToProperty;
typedef Matcher::ContentData Content;
typedef KOB::Segment<OriginalSpace> Seg;
typedef std::vector<std::shared_ptr<TableMatcher>> Matchers;

const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";
const std::string kTools = TOVI_SOURCE_DIR "/tests/tools";

std::vector<std::string> Codes(const KOB::Errors& errors) {
  std::vector<std::string> out;
  for (const auto& e : errors)
    out.push_back(e.GetCode());
  return out;
}

template <class Body> std::vector<std::string> ThrownCodes(Body body) {
  try {
    body();
  } catch (const KOB::Errors& errors) {
    return Codes(errors);
  }
  return {};
}

template <class Body> std::string Code(Body body) { return EngineTest::ThrownCode(body); }

Property Leaf(const std::wstring& name, const std::wstring& value) {
  Property p;
  p.name = name;
  p.value = value;
  return p;
}

// A level text line from x1 to x2 with its baseline at y, 10 units high.
void Text(Content& c, const std::wstring& text, double x1, double x2, double y) {
  c.OnText(text, PointO(x1, y - 8), PointO(x2, y - 8), PointO(x1, y + 2), PointO(x2, y + 2), PointO(x1, y),
           PointO(x2, y));
}

// A page of 600 x 800: a heading, rows of figures, a ruled band around them,
// everything shifted down by dy.
Content Ledger(double dy, int rows, int salt) {
  Content c;
  c.Rect = {0, 0, 600, 800};
  Text(c, L"Quarterly figures", 72, 200, 60 + dy);
  Text(c, L"Item Amount", 72, 300, 100 + dy);
  for (int r = 0; r < rows; ++r)
    Text(c, L"row " + std::to_wstring(r * 7 + salt), 72, 300, 115 + dy + 14 * r);
  const double bottom = 115 + dy + 14 * rows;
  Text(c, L"Total", 72, 110, bottom);
  c.OnVectorGraphics({Seg(PointO(66, 90 + dy), PointO(530, 90 + dy))}, 0xFF000000u, 1);
  c.OnVectorGraphics({Seg(PointO(66, bottom + 4), PointO(530, bottom + 4))}, 0xFF000000u, 1);
  Text(c, L"End of statement", 72, 200, bottom + 40);
  return c;
}

TEST(TemplateMatchers, TextCaptureQuantisesDigestsAndFlagsNumbers) {
  Content c;
  // Blank texts and texts without extent are not captured; a bold double strike is one item.
  c.OnText(L" \t\r\n\u00A0", PointO(1, 1), PointO(9, 1), PointO(1, 9), PointO(9, 9), PointO(1, 8), PointO(9, 8));
  c.OnText(L"x", PointO(1, 1), PointO(9, 1), PointO(1, 9), PointO(9, 9), PointO(5, 8), PointO(5, 8));
  for (int i = 0; i < 2; ++i)
    c.OnText(L"Total", PointO(100.5, 700), PointO(161.4, 700), PointO(100.5, 715), PointO(161.4, 715),
             PointO(100.5, 712), PointO(161.4, 712));
  ASSERT_EQ(c.Texts.size(), 1u);
  const Content::TrivialText& t = c.Texts[0];
  EXPECT_EQ(t.BaselineStart.x, 101);
  EXPECT_EQ(t.BaselineEnd.x, 162); // step 3 in x
  EXPECT_EQ(t.BaselineEnd.y, 712);
  // The digest is the MD5 of the UTF-8 bytes, as md5sum gives it.
  const std::string md5 = EngineTest::RunCommand("printf 'Total' | md5sum | cut -c1-32");
  EXPECT_EQ(std::string(t.Text.begin(), t.Text.end()) + "\n", md5);
  const std::string euro = EngineTest::RunCommand("printf '\\342\\202\\254 5' | md5sum | cut -c1-32");
  EXPECT_EQ(Content::TrivialText(L"\u20AC 5", PointO(0, 0), PointO(9, 0), PointO(0, 9), PointO(9, 9), PointO(0, 8),
                                 PointO(9, 8))
                .Text,
            std::wstring(euro.begin(), euro.begin() + 32));

  // The number patterns against Python's re.fullmatch of the same texts.
  const std::vector<std::wstring> texts = {L"12",   L"-1.5",  L"+ 40", L"(3.75)", L"7",    L"1,234",  L"$12",
                                           L"12kg", L"  99 ", L"1.",   L"-.5",    L"(12)", L"((12))", L"12.34.5"};
  std::string script = "import re\nfor t in [";
  std::string ours;
  for (const auto& text : texts) {
    script += "'" + std::string(text.begin(), text.end()) + "',";
    const Content::TrivialText made(text, PointO(0, 0), PointO(9, 0), PointO(0, 9), PointO(9, 9), PointO(0, 8),
                                    PointO(9, 8));
    ours += made.IsNumber ? "1" : "0";
  }
  script += "]:\n s=t.strip()\n print(0 if re.search('[A-Za-z]',t) else 1 if re.fullmatch(r'[-+]?\\s*\\d+\\.?\\d+',s) "
            "or re.fullmatch(r'\\(\\d+\\.?\\d+\\)',s) else 0, end='')\n";
  EXPECT_EQ(ours, EngineTest::RunCommand("python3 -c \"" + script + "\""));
  EXPECT_EQ(ours.substr(0, 8), "11110000");
}

TEST(TemplateMatchers, CaptureKeepsEachDistinctItemOnceAndGrowsByAHundred) {
  Content c;
  // Same text at two places, two texts at one place: distinct items; a repeat
  // of any earlier item, however far back, is dropped.
  Text(c, L"a", 10, 20, 100);
  Text(c, L"a", 10, 20, 200);
  Text(c, L"b", 10, 20, 100);
  Text(c, L" b", 10, 20, 100); // one other character than blanks is enough
  ASSERT_EQ(c.Texts.size(), 4u);
  EXPECT_EQ(c.Texts.capacity(), 100u);
  for (int i = 0; i < 97; ++i)
    Text(c, L"row " + std::to_wstring(i), 10, 60, 300);
  ASSERT_EQ(c.Texts.size(), 101u);
  EXPECT_EQ(c.Texts.capacity(), 200u); // 100 more at 100 items, not doubled
  Text(c, L"a", 10, 20, 100);
  Text(c, L"row 96", 10, 60, 300);
  EXPECT_EQ(c.Texts.size(), 101u);
  for (int i = 0; i < 100; ++i)
    c.OnVectorGraphics({Seg(PointO(0, i), PointO(50, i))}, 0xFF000000u, 1);
  c.OnVectorGraphics({Seg(PointO(0, 0), PointO(50, 0))}, 0xFF000000u, 1);
  c.OnVectorGraphics({Seg(PointO(0, 0), PointO(50, 0))}, 0xFF000000u, 2); // another width
  ASSERT_EQ(c.VGs.size(), 101u);
  EXPECT_EQ(c.VGs.capacity(), 200u);
  EXPECT_EQ(c.VGs.back().Width, 2);
}

TEST(TemplateMatchers, PathCaptureRoundsSortsAndDropsRepeats) {
  Content c;
  c.OnVectorGraphics({Seg(PointO(10.4, 20.5), PointO(30.6, 20.5)), Seg(PointO(10.3, 20.6), PointO(30.5, 20.7))},
                     0xFF000000u, 0.5);
  c.OnVectorGraphics(
      {Seg(PointO(0, 5), PointO(9, 5)), Seg(PointO(3, 1), PointO(3, 9)), Seg(PointO(1, 1), PointO(1, 9))}, 0xFF102030u,
      1);
  c.OnVectorGraphics({Seg(PointO(0, 0), PointO(1, 1))}, 0x00FFFFFFu, 1); // transparent
  c.OnVectorGraphics({}, 0xFF000000u, 1);
  ASSERT_EQ(c.VGs.size(), 2u);
  EXPECT_EQ(c.VGs[0].Segments, (std::vector<Seg>{Seg(PointO(10, 21), PointO(31, 21))}));
  EXPECT_EQ(c.VGs[1].Segments, (std::vector<Seg>{Seg(PointO(1, 1), PointO(1, 9)), Seg(PointO(3, 1), PointO(3, 9)),
                                                 Seg(PointO(0, 5), PointO(9, 5))}));
}

TEST(TemplateMatchers, CapturedRectangleIsThePageInItsOriginalSpace) {
  // The displayed page carried back through its matrix: whatever the page's
  // own and added turns, the rectangle is the page as its file lays it out.
  for (int own : {0, 90, 180, 270}) {
    for (int added : {0, 90}) {
      EngineTest::TestDocument doc;
      auto page = doc.AddPage(600, 800, own);
      page->AddText(u"Item", UnrotatedRect(72, 92, 300, 102), 0, 0);
      if (added)
        page->Rotate(KOB::RightAnglesDegs(static_cast<uint16_t>(added), true));
      const Content c(*page, true, true, nullptr);
      const KOB::Size<OriginalSpace> size = page->GetOriginalSize();
      EXPECT_EQ(c.Rect.Left, 0) << own << " " << added;
      EXPECT_EQ(c.Rect.Top, 0) << own << " " << added;
      EXPECT_EQ(c.Rect.Right, size.width) << own << " " << added;
      EXPECT_EQ(c.Rect.Bottom, size.height) << own << " " << added;
      EXPECT_EQ(c.Rect.Right, own % 180 ? 800 : 600) << own << " " << added;
    }
  }
}

TEST(TemplateMatchers, ContentTextFormsRoundTripAndRefuseBadFields) {
  Content c = Ledger(0, 3, 1);
  c.Texts[1].IsNumber = true;
  for (bool withDefaults : {false, true}) {
    ExProperty node(L"ContentData", true, false, Attrs());
    c.Save(node, withDefaults, nullptr);
    Content back;
    back.Load(ToProperty(node), nullptr);
    EXPECT_EQ(back, c) << withDefaults;
    EXPECT_TRUE(back.Texts[1].IsNumber);
  }
  ExProperty bare(L"ContentData", true, false, Attrs());
  c.Save(bare, false, nullptr);
  // Zeros, false and opaque black are empty fields.
  EXPECT_EQ(std::next(bare.subs.begin())->value, L"::600:800");
  EXPECT_NE(std::prev(bare.subs.end())->value.find(L"::1"), std::wstring::npos);

  Property vg = Leaf(L"Content.TrivialVG", L"0:5:9:5:4278190080:1");
  EXPECT_EQ(Content::TrivialVG(vg).Color, 0xFF000000u);
  vg.value = L"0:5:9:5:-16777216:";
  EXPECT_EQ(Content::TrivialVG(vg).Color, 0xFF000000u);

  struct Case {
    const wchar_t* name;
    const wchar_t* value;
  };
  const Case refused[] = {
      {L"Content.TrivialText", L"d:1:2:3:4:5:6:7:8:9:10:11:12"},       // 13 fields
      {L"Content.TrivialText", L"d:1:2:3:4:5:6:7:8:9:10:11:12::"},     // 15 fields
      {L"Content.TrivialText", L":1:2:3:4:5:6:7:8:9:10:11:12:"},       // no digest
      {L"Content.TrivialText", L"d:1:2:3:4:5:6:7:8:9:10:11:inf:"},     // not finite
      {L"Content.TrivialText", L"d:1:2:3:4:5:6:7:8:9:10:11:nan:"},     // not a number
      {L"Content.TrivialText", L"d:1:2:3:4:5:6:7:8:9:10:11:12:maybe"}, // no flag
      {L"Content.TrivialVG", L"1:2"},                                  // 2 fields
      {L"Content.TrivialVG", L"1:2:3:4:5"},                            // 5 fields
      {L"Content.TrivialVG", L"1:2:3:4:5:6:7"},                        // 7 fields
      {L"Content.TrivialVG", L"0:5:9:5:99999999999:1"},                // colour beyond 32 bits
      {L"Content.TrivialVG", L"0:5:9:5:12x:1"},                        // colour not a number
      {L"Content.Rect", L"0:0:600"},                                   // 3 fields
      {L"Content.Rect", L"0:0:0:0"},                                   // empty
  };
  for (const Case& k : refused) {
    Property node;
    node.name = L"ContentData";
    node.subs.push_back(Leaf(L"Type", L"Content"));
    if (std::wstring(k.name) != L"Content.Rect")
      node.subs.push_back(Leaf(L"Content.Rect", L"0:0:600:800"));
    node.subs.push_back(Leaf(k.name, k.value));
    Content back;
    const auto codes = ThrownCodes([&] { back.Load(node, nullptr); });
    ASSERT_FALSE(codes.empty()) << std::string(k.value, k.value + wcslen(k.value));
    EXPECT_EQ(codes.back(), "WRT::wrongFormat");
  }
  // Coordinates of any finite size load as stored and are saved back.
  {
    Property node;
    node.name = L"ContentData";
    node.subs = {Leaf(L"Type", L"Content"), Leaf(L"Content.Rect", L"-2e6:0:1e7:800"),
                 Leaf(L"Content.TrivialText", L"d:1e300:2:3:4:5:6:7:8:9:10:11:-1e300:"),
                 Leaf(L"Content.TrivialVG", L"0:5e8:9:5e8::1")};
    Content far;
    far.Load(node, nullptr);
    EXPECT_EQ(far.Rect.Left, -2e6);
    EXPECT_EQ(far.Rect.Right, 1e7);
    ASSERT_EQ(far.Texts.size(), 1u);
    EXPECT_EQ(far.Texts[0].TopStart.x, 1e300);
    EXPECT_EQ(far.Texts[0].BaselineEnd.y, -1e300);
    ASSERT_EQ(far.VGs.size(), 1u);
    EXPECT_EQ(far.VGs[0].Segments[0].start.y, 5e8);
    ExProperty saved(L"ContentData", true, false, Attrs());
    far.Save(saved, false, nullptr);
    Content back;
    back.Load(ToProperty(saved), nullptr);
    EXPECT_EQ(back, far);
  }
  // A coordinate that is no number is the common reader's refusal, which the
  // content loader follows with its own record.
  for (const Case& k : std::vector<Case>{{L"Content.TrivialText", L"d:1,5:2:3:4:5:6:7:8:9:10:11:12:"},
                                         {L"Content.TrivialVG", L"0:5:9pt:5::1"},
                                         {L"Content.Rect", L"0:0:600:800 "}}) {
    Property node;
    node.name = L"ContentData";
    node.subs.push_back(Leaf(L"Type", L"Content"));
    if (std::wstring(k.name) != L"Content.Rect")
      node.subs.push_back(Leaf(L"Content.Rect", L"0:0:600:800"));
    node.subs.push_back(Leaf(k.name, k.value));
    Content back;
    EXPECT_EQ(ThrownCodes([&] { back.Load(node, nullptr); }),
              (std::vector<std::string>{"KOB::wrongFormat", "WRT::wrongFormat"}))
        << std::string(k.value, k.value + wcslen(k.value));
  }
  // Repeated items load once.
  Property twice;
  twice.subs = {Leaf(L"Type", L"Content"), Leaf(L"Content.Rect", L"0:0:600:800"),
                Leaf(L"Content.TrivialVG", L"0:5:9:5::1"), Leaf(L"Content.TrivialVG", L"0:5:9:5::1")};
  Content once;
  once.Load(twice, nullptr);
  EXPECT_EQ(once.VGs.size(), 1u);
}

TEST(TemplateMatchers, SensorTextForms) {
  Content c;
  Text(c, L"Total", 100, 160, 712);
  YMatcher::TrivialTextSensor text(c.Texts[0]);
  text.SetWeight(0.25);
  ExProperty node(text.GetName(), true, false, Attrs());
  text.ToString(false, node);
  // The end of a 60 units long line is kept to multiples of 3.
  EXPECT_EQ(node.value, L"0.25:" + c.Texts[0].Text + L":100:712:159:712");
  text.SetWeight(0);
  text.ToString(false, node);
  EXPECT_EQ(node.value.front(), L':');
  YMatcher::TrivialTextSensor back;
  back.Load(ToProperty(node));
  EXPECT_TRUE(back.IsEqual(text));
  EXPECT_EQ(back.GetWeight(), 0);

  YMatcher::TrivialVGLineHSensor line(0xFF000000u, -3, 1);
  line.SetWeight(0.25);
  line.ToString(false, node);
  EXPECT_EQ(node.value, L"0.25:-3::1");
  YMatcher::TrivialVGLineHSensor fresh;
  fresh.ToString(true, node);
  EXPECT_EQ(node.value, L"0:0:-16777216:0");

  YMatcher::TrivialTextInfoSensor info;
  info.Load(Leaf(L"Content.TrivialTextInfo", L"0.5:10:20::"));
  EXPECT_EQ(info.GetWeight(), 0.5);
  EXPECT_EQ(info.X, 10);
  EXPECT_EQ(info.Y, 20);
  EXPECT_TRUE(info.AtStart);
  EXPECT_FALSE(info.NumberOnly);

  struct Case {
    std::function<std::shared_ptr<Matcher::Sensor>()> make;
    const wchar_t* name;
    const wchar_t* value;
  };
  auto t = [] { return std::make_shared<YMatcher::TrivialTextSensor>(); };
  auto i = [] { return std::make_shared<YMatcher::TrivialTextInfoSensor>(); };
  auto h = [] { return std::make_shared<YMatcher::TrivialVGLineHSensor>(); };
  auto v = [] { return std::make_shared<YMatcher::TrivialVGVectorVSensor>(); };
  const Case refused[] = {
      {t, L"Content.TrivialText", L"0.5:d:1:2:3"},            // one field short
      {t, L"Content.TrivialText", L"0.5::1:2:3:4"},           // no digest
      {t, L"Content.TrivialTextInfo", L"0.5:d:1:2:3:4"},      // another kind's node
      {i, L"Content.TrivialTextInfo", L"0.5:10:20:::"},       // one too many
      {i, L"Content.TrivialTextInfo", L"0.5:10:20:"},         // one too few
      {i, L"Content.TrivialTextInfo", L"0.5:10:20:yes:"},     // no flag
      {h, L"Content.TrivialVGLineH", L"inf:1::1"},            // weight not finite
      {h, L"Content.TrivialVGLineH", L"0.5:nan::1"},          // position not a number
      {v, L"Content.TrivialVGVectorV", L"0.5:1:2:true:"},     // one too few
      {v, L"Content.TrivialVGVectorV", L"0.5:inf:2:true::1"}, // not finite
  };
  for (const Case& k : refused) {
    auto sensor = k.make();
    EXPECT_EQ(Code([&] { sensor->Load(Leaf(k.name, k.value)); }), "WRT::wrongFormat")
        << std::string(k.value, k.value + wcslen(k.value));
  }
  // The common library reads a sensor's own numbers and colour: what is no
  // whole number is its "KOB::wrongFormat", and a colour is a signed 32-bit text.
  const Case unreadable[] = {
      {h, L"Content.TrivialVGLineH", L"0.5:12pt::1"},
      {h, L"Content.TrivialVGLineH", L"0.5:1:red:1"},
      {h, L"Content.TrivialVGLineH", L"0.5:1:4278190080:1"},
      {v, L"Content.TrivialVGVectorV", L"0.5:1:2:true::1 "},
      {i, L"Content.TrivialTextInfo", L"0.5:0x:20::"},
      {t, L"Content.TrivialText", L"0.5x:d:1:2:3:4"}, // the weight is no number
      {h, L"Content.TrivialVGLineH", L"half:1::1"},
  };
  for (const Case& k : unreadable) {
    auto sensor = k.make();
    EXPECT_EQ(Code([&] { sensor->Load(Leaf(k.name, k.value)); }), "KOB::wrongFormat")
        << std::string(k.value, k.value + wcslen(k.value));
  }
  // A position far off the page is taken as stored.
  YMatcher::TrivialVGVectorVSensor far;
  far.Load(Leaf(L"Content.TrivialVGVectorV", L"0.5:1e9:2:false:-16777216:1"));
  EXPECT_EQ(far.X, 1e9);
  EXPECT_FALSE(far.TowardsGreaterY);
  EXPECT_EQ(far.Color, 0xFF000000u);
  YMatcher::TrivialTextSensor farText;
  farText.Load(Leaf(L"Content.TrivialText", L"0.5:d:2e6:-3e7:1e9:4"));
  EXPECT_EQ(farText.X1, 2e6);
  EXPECT_EQ(farText.Y1, -3e7);
  EXPECT_EQ(farText.X2, 1e9);
  EXPECT_EQ(farText.Y2, 4);
  // Only the node's value holds the sensor: children under it are not read.
  Property withChild = Leaf(L"Content.TrivialText", L"0.25:d:100:712:160:712");
  withChild.subs.push_back(Leaf(L"Note", L"x"));
  YMatcher::TrivialTextSensor fromParent;
  fromParent.Load(withChild);
  EXPECT_EQ(fromParent.GetWeight(), 0.25);
  EXPECT_EQ(fromParent.X2, 160);
  for (const wchar_t* notFinite : {L"0.5:d:nan:2:3:4", L"0.5:d:1:2:3:inf"}) {
    YMatcher::TrivialTextSensor refusedText;
    EXPECT_EQ(Code([&] { refusedText.Load(Leaf(L"Content.TrivialText", notFinite)); }), "WRT::wrongFormat");
  }
  // A text sensor keeps fields after its sixth; equality ignores the weight.
  YMatcher::TrivialTextSensor extra;
  extra.Load(Leaf(L"Content.TrivialText", L"0.5:d:1:2:3:4:more"));
  YMatcher::TrivialTextSensor same;
  same.Load(Leaf(L"Content.TrivialText", L"0.7:d:1:2:3:4"));
  EXPECT_TRUE(extra.IsEqual(same));
  struct Whole : Matcher::FullStringSensor {
    Whole() : FullStringSensor(L"S") {}
    double Measure(const Matcher::Data&) const override { return 0; }
    Sensor* Clone() const override { return new Whole(*this); }
  } empty;
  EXPECT_FALSE(empty.IsEqual(empty));
}

TEST(TemplateMatchers, BandsAndWhatSensorsMeasure) {
  Content c;
  c.OnVectorGraphics({Seg(PointO(10, -20), PointO(10, 30))}, 0xFF000000u, 1);
  YMatcher::CroppedData band;
  band.Crop(c, 0, 100);
  const auto ends = YMatcher::CollectTrivialVGVectorVSensors(band);
  ASSERT_EQ(ends.size(), 2u);
  // Of the two ends harvested, only the first matches the rule it came
  // from: the end found is the upper one, here the segment's first point.
  EXPECT_EQ(ends[0]->Measure(band), 1.0);
  EXPECT_EQ(ends[1]->Measure(band), 0.0);
  Content up;
  up.OnVectorGraphics({Seg(PointO(10, 30), PointO(10, -20))}, 0xFF000000u, 1);
  YMatcher::CroppedData upBand;
  upBand.Crop(up, 0, 100);
  // Drawn upwards the upper end is the second point: only a sensor whose
  // flag is clear finds it; the lower end is never found.
  const struct {
    double y;
    bool towardsGreaterY;
    double up, down;
  } upEnds[] = {{-20, true, 0.0, 1.0}, {-20, false, 1.0, 0.0}, {30, false, 0.0, 0.0},
                {30, true, 0.0, 0.0},  {-17.5, true, 0.0, 0.0}, {-22.4, false, 1.0, 0.0}};
  for (const auto& e : upEnds) {
    EXPECT_EQ(YMatcher::TrivialVGVectorVSensor(PointO(10, e.y), e.towardsGreaterY, 0xFF000000u, 1).Measure(upBand),
              e.up)
        << e.y << " " << e.towardsGreaterY;
    EXPECT_EQ(YMatcher::TrivialVGVectorVSensor(PointO(10, e.y), e.towardsGreaterY, 0xFF000000u, 1).Measure(band),
              e.down)
        << "drawn downwards: " << e.y << " " << e.towardsGreaterY;
  }
  // Only the leading run of one pen counts for rules.
  Content pens;
  pens.OnVectorGraphics({Seg(PointO(0, 10), PointO(50, 10))}, 0xFFFF0000u, 1);
  pens.OnVectorGraphics({Seg(PointO(0, 20), PointO(50, 20))}, 0xFF000000u, 1);
  band.Crop(pens, 0, 100);
  EXPECT_EQ(YMatcher::TrivialVGLineHSensor(0xFF000000u, 20, 1).Measure(band), 0.0);
  EXPECT_EQ(YMatcher::TrivialVGLineHSensor(0xFFFF0000u, 10, 1).Measure(band), 1.0);
  EXPECT_EQ(YMatcher::TrivialVGLineHSensor(0xFFFF0000u, 12.5, 1).Measure(band), 0.0); // 2.5 away is not near
  band.Crop(pens, 15, 0);
  EXPECT_TRUE(band.VGs.empty() && band.Texts.empty());
  // Numeric texts give four text-end sensors, others two.
  Content texts;
  Text(texts, L"12.50", 10, 40, 5);
  Text(texts, L"Item", 50, 80, 5);
  band.Crop(texts, 0, 50);
  EXPECT_EQ(YMatcher::CollectTrivialTextInfoSensors(band).size(), 6u);
}

TEST(TemplateMatchers, SensorIndexAnswersAsEverySensorWould) {
  // Sensors harvested from several bands, asked about the bands of other heights and pages.
  // One page also ruled down both ways and in a second pen, drawn in between,
  // so that the band's leading run of one pen is cut short at some heights.
  Content ruled = Ledger(5, 3, 4);
  ruled.OnVectorGraphics({Seg(PointO(66, 95), PointO(66, 180)), Seg(PointO(530, 180), PointO(530, 95))},
                         0xFF000000u, 1);
  ruled.OnVectorGraphics({Seg(PointO(300, 120), PointO(300, 170)), Seg(PointO(66, 150), PointO(530, 150))},
                         0xFF808080u, 0.5);
  ruled.OnVectorGraphics({Seg(PointO(200, 100), PointO(200, 190))}, 0xFF000000u, 1);
  const Content pages[] = {Ledger(0, 4, 1), Ledger(13, 6, 2), Ledger(-7, 2, 3), ruled};
  YMatcher::SensorList sensors;
  for (const Content& page : pages)
    for (double y : {95.0, 170.0, 210.0}) {
      YMatcher::CroppedData band;
      band.Crop(page, y, 60);
      for (auto* collect : {&YMatcher::CollectTrivialTextSensors, &YMatcher::CollectTrivialTextInfoSensors,
                            &YMatcher::CollectTrivialVGLineHSensors, &YMatcher::CollectTrivialVGVectorVSensors})
        for (auto& s : collect(band))
          sensors.push_back(s);
    }
  ASSERT_GT(sensors.size(), 50u);
  const YMatcher::SensorIndex index(sensors);
  ASSERT_TRUE(index.IndexesAll());
  size_t fired = 0;
  for (const Content& page : pages) {
    // The page's keys, looked up once, answer every position as its band does.
    YMatcher::SensorIndex::PageKeys keys;
    index.Prepare(page, keys);
    for (double half : {60.0, -12.0})
      for (double y = 0; y < 320; y += 0.75) {
        YMatcher::CroppedData band;
        band.Crop(page, y, half);
        std::vector<size_t> expected, hits, keyed;
        for (size_t i = 0; i < sensors.size(); ++i)
          if (sensors[i]->Measure(band) != 0)
            expected.push_back(i);
        index.Hits(band, hits);
        ASSERT_EQ(hits, expected) << y;
        index.Hits(page, keys, y, half, keyed);
        ASSERT_EQ(keyed, expected) << y << " " << half;
        fired += hits.size();
      }
  }
  EXPECT_GT(fired, 1000u);
}

TEST(TemplateMatchers, VerticalMatcherStates) {
  ML::Y1Matcher m(YMatcher::Datas{YMatcher::Data(Ledger(0, 3, 1), {100})}, 0xF, nullptr);
  EXPECT_EQ(Code([&] { ML::Y1Matcher(YMatcher::Datas(), 0x10, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { m.SetSensorTypes(0); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { m.SetState(Matcher::Trained); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { m.SetState(Matcher::Finalized); }), "WRT::operationNotAvailable");
  EXPECT_EQ(Code([&] { m.SetState(static_cast<Matcher::State>(7)); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { m.Check(Ledger(0, 3, 1)); }), "WRT::operationNotAvailable");
  // The same content again replaces the marked heights.
  m.AddData(YMatcher::Data(Ledger(0, 3, 1), {101, 102}), nullptr);
  YMatcher::Datas datas;
  m.GetDatas(datas);
  ASSERT_EQ(datas.size(), 1u);
  EXPECT_EQ(datas[0].Ys, (std::vector<double>{101, 102}));
  EXPECT_EQ(Code([&] { m.SetContentSelDist(-1); }), "WRT::outOfRange");
  EXPECT_EQ(Code([&] { m.SetContentSelDist(std::numeric_limits<double>::infinity()); }), "WRT::outOfRange");
  // Not a number is no distance: it would be written into the template as it stands.
  EXPECT_EQ(Code([&] { m.SetContentSelDist(std::numeric_limits<double>::quiet_NaN()); }), "WRT::outOfRange");
  m.SetContentSelDist(0);
  m.SetContentSelDist(std::numeric_limits<double>::max());
  EXPECT_EQ(m.GetContentSelDist(), std::numeric_limits<double>::max());
  m.SetContentSelDist(100);
  ASSERT_TRUE(m.Train(YMatcher::Datas(), nullptr));
  EXPECT_EQ(m.GetState(), Matcher::Trained);
  ML::Y1Matcher copy(m);
  copy.Train(YMatcher::Datas(), nullptr);
  m.SetState(Matcher::Finalized);
  m.SetState(Matcher::Finalized);
  EXPECT_EQ(Code([&] { m.GetDatas(datas); }), "WRT::operationNotAvailable");
  EXPECT_TRUE(datas.empty());
  EXPECT_EQ(Code([&] { m.SetState(Matcher::Untrained); }), "WRT::operationNotAvailable");
  EXPECT_EQ(Code([&] { m.SetSensorTypes(0x10); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { m.SetSensorTypes(1); }), "WRT::operationNotAvailable");
  // A bottom matcher's tree does not load into a top matcher.
  ExProperty saved(L"M", true, false, Attrs());
  ML::Y2Matcher bottom(YMatcher::Datas{YMatcher::Data(Ledger(0, 3, 1), {100})}, 1, nullptr);
  bottom.Save(saved, false, false, nullptr);
  ML::Y1Matcher top;
  EXPECT_EQ(Code([&] { top.Load(ToProperty(saved), nullptr); }), "WRT::wrongFormat");
  // A stored untrained matcher with a kind above the band's is refused after its load.
  Property wide = ToProperty(saved);
  for (auto& sub : wide.subs)
    if (sub.name == L"SensorTypes")
      sub.value = L"17";
  ML::Y2Matcher loaded;
  EXPECT_EQ(Code([&] { loaded.Load(wide, nullptr); }), "WRT::wrongFormat");
  EXPECT_EQ(loaded.GetSensorTypes(), 17);
}

TEST(TemplateMatchers, AStoppedTrainingKeepsEveryStepTaken) {
  // One text, marked at its baseline: each pass raises its sensor by one step
  // when the marked height is judged. The monitor is asked after the harvest,
  // after each of the two halves of a pass and after each pass.
  Content page;
  page.Rect = {0, 0, 600, 800};
  Text(page, L"Opening balance", 72, 200, 100);
  for (int stopAt = 2; stopAt <= 8; ++stopAt) {
    ML::Y1Matcher m(YMatcher::Datas{YMatcher::Data(page, {100})}, 1, nullptr);
    m.SetContentSelDist(15);
    EngineTest::RecordingMonitor monitor;
    monitor.abortAtPoll = stopAt;
    EXPECT_EQ(Code([&] { m.Train(YMatcher::Datas(), &monitor); }), "KOB::aborted") << stopAt;
    EXPECT_EQ(m.GetState(), Matcher::Untrained);
    ASSERT_EQ(m.GetSensors().size(), 1u);
    EXPECT_NEAR(m.GetSensors()[0]->GetWeight(), 0.01 * ((stopAt + 1) / 3), 1e-12) << stopAt;
  }
}

TEST(TemplateMatchers, OnlyRuleEndsInsideTheBandBecomeSensors) {
  // A table's rule from 100 to 300, its bottom marked at 300: with a band of
  // 30 only the rule's lower end is a feature (the upper end tells the
  // table's height); with a band of 250 both ends are.
  Content page;
  page.Rect = {0, 0, 600, 800};
  page.OnVectorGraphics({Seg(PointO(66, 100), PointO(66, 300))}, 0xFF000000u, 1);
  struct Case {
    double selDist;
    std::vector<double> ys;
  };
  const Case cases[] = {{30, {0}}, {250, {-200, 0}}};
  for (const Case& c : cases) {
    ML::Y2Matcher m(YMatcher::Datas{YMatcher::Data(page, {300})}, 8, nullptr);
    m.SetContentSelDist(c.selDist);
    m.Train(YMatcher::Datas(), nullptr);
    std::vector<double> ys;
    for (const auto& s : m.GetSensors())
      ys.push_back(static_cast<const YMatcher::TrivialVGVectorVSensor&>(*s).Y);
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, c.ys) << c.selDist;
  }
}

TEST(TemplateMatchers, TopAndBottomMatchersHarvestTheSameSensors) {
  // The marked heights of every sample are harvested once each, equal
  // sensors kept once, in order of discovery, all of weight 0; tops and
  // bottoms differ only in their kind. No samples, no sensors.
  const YMatcher::Datas samples{YMatcher::Data(Ledger(0, 3, 1), {120}), YMatcher::Data(Ledger(0, 3, 1), {120}),
                                YMatcher::Data(Ledger(20, 4, 2), {80, 300})};
  ML::Y1Matcher top(samples, 0x5, nullptr);
  ML::Y2Matcher bottom(samples, 0x5, nullptr);
  top.CreateSensors(nullptr);
  bottom.CreateSensors(nullptr);
  ASSERT_FALSE(top.GetSensors().empty());
  ASSERT_EQ(top.GetSensors().size(), bottom.GetSensors().size());
  for (size_t i = 0; i < top.GetSensors().size(); ++i) {
    EXPECT_TRUE(top.GetSensors()[i]->IsEqual(*bottom.GetSensors()[i])) << i;
    EXPECT_EQ(top.GetSensors()[i]->GetWeight(), 0.0) << i;
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(top.GetSensors()[i]->IsEqual(*top.GetSensors()[j])) << i << " " << j;
  }
  // The repeated sample adds nothing.
  ML::Y1Matcher once(YMatcher::Datas{samples[0], samples[2]}, 0x5, nullptr);
  once.CreateSensors(nullptr);
  EXPECT_EQ(once.GetSensors().size(), top.GetSensors().size());
  // Text sensors only: fewer.
  ML::Y1Matcher text(samples, 0x1, nullptr);
  text.CreateSensors(nullptr);
  EXPECT_LT(text.GetSensors().size(), top.GetSensors().size());
  ML::Y1Matcher none;
  none.SetSensorTypes(0xF);
  none.CreateSensors(nullptr);
  EXPECT_TRUE(none.GetSensors().empty());
}

// The matcher read back from its stored form with another band half-height in
// both halves; the stored value of a half, as "ContentSelDist" holds it.
void SetSelDist(TableMatcher& matcher, double value) {
  ExProperty saved(L"Matcher", true, false, Attrs());
  matcher.Save(saved, false, true, nullptr);
  for (auto& half : saved.subs)
    for (auto& field : half.subs)
      if (field.name == L"ContentSelDist")
        field.value = PropToStr(value);
  matcher.Load(ToProperty(saved), nullptr);
}
std::wstring StoredSelDist(const TableMatcher& matcher, const wchar_t* half) {
  ExProperty saved(L"Matcher", true, false, Attrs());
  matcher.Save(saved, false, true, nullptr);
  for (const auto& h : saved.subs)
    if (h.name == half)
      for (const auto& field : h.subs)
        if (field.name == L"ContentSelDist")
          return field.value;
  return L"";
}

TEST(TemplateMatchers, TrainingFindsTheMarkedEdgeOnOtherPages) {
  // Tops of the heading on two pages learnt; found on pages with other shifts and row counts.
  const TableMatcher::Datas samples = {TableMatcher::Data(Ledger(0, 4, 1), {{0, 92, 600, 175}}),
                                       TableMatcher::Data(Ledger(20, 6, 2), {{0, 112, 600, 223}})};
  auto matcher = std::make_shared<TableMatcher>(L"Ledger", samples, 0xF, nullptr);
  // Bands just wide enough for the heading and its rule, and the Total line and its rule.
  SetSelDist(*matcher, 15);
  EXPECT_EQ(StoredSelDist(*matcher, L"Y2Matcher"), L"15");
  EXPECT_EQ(matcher->GetState(), Matcher::Untrained);
  EXPECT_EQ(Code([&] { matcher->Check(Ledger(0, 4, 1)); }), "WRT::operationNotAvailable");
  TableMatcher::Train(Matchers{matcher}, nullptr);
  EXPECT_EQ(matcher->GetState(), Matcher::Trained);
  for (int shift : {0, 20, 45, -30}) {
    const int rows = 3 + (shift + 40) % 5;
    const TableMatcher::Results found = matcher->Check(Ledger(shift, rows, 9));
    ASSERT_EQ(found.size(), 1u) << shift;
    EXPECT_EQ(found[0][0], 0);
    EXPECT_EQ(found[0][2], 600);
    EXPECT_NEAR(found[0][1], 92 + shift, 1.5) << shift;
    EXPECT_NEAR(found[0][3], 115 + shift + 14 * rows + 4, 1.5) << shift; // the rule under Total
  }
  // Saved with samples it comes back untrained with the same samples; finalized it checks alike.
  ExProperty withSamples(L"Matcher", true, false, Attrs());
  matcher->Save(withSamples, false, false, nullptr);
  TableMatcher loaded;
  loaded.Load(ToProperty(withSamples), nullptr);
  EXPECT_EQ(loaded.GetState(), Matcher::Untrained);
  TableMatcher::Datas back, original;
  loaded.GetDatas(back);
  matcher->GetDatas(original);
  ASSERT_EQ(back.size(), original.size());
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(static_cast<const Content&>(back[i].y1Data), static_cast<const Content&>(original[i].y1Data));
    EXPECT_EQ(back[i].y2Data.Ys, original[i].y2Data.Ys);
  }
  matcher->SetState(Matcher::Finalized);
  ExProperty finalized(L"Matcher", true, false, Attrs());
  matcher->Save(finalized, true, false, nullptr);
  TableMatcher final;
  final.Load(ToProperty(finalized), nullptr);
  EXPECT_EQ(final.GetState(), Matcher::Finalized);
  const Content page = Ledger(33, 5, 4);
  EXPECT_EQ(final.Check(page), matcher->Check(page));
  EXPECT_EQ(Code([&] { matcher->Save(withSamples, false, false, nullptr); }), "WRT::operationNotAvailable");
}

// A top matcher stored finalized with the given text-start sensors ("weight:x:y").
ML::Y1Matcher FinalizedTops(const std::vector<std::wstring>& sensors) {
  Property node;
  node.name = L"Y1Matcher";
  node.subs = {Leaf(L"Type", L"Y1"), Leaf(L"Name", L"Default"), Leaf(L"IsFinalized", L"true")};
  Property list;
  list.name = L"Sensors";
  for (const auto& s : sensors)
    list.subs.push_back(Leaf(L"Content.TrivialTextInfo", s + L"::"));
  node.subs.push_back(list);
  ML::Y1Matcher m;
  m.Load(node, nullptr);
  return m;
}

TEST(TemplateMatchers, FineScanTakesTheMiddleOfItsMatchesAndRefusesAWindowWithout) {
  // A text starting at (72, 102) and two sensors of 0.3 whose windows overlap
  // only from 99.97 to 100.02: the coarse position 100 matches, every fine
  // position (98.75 + k steps of 0.1) misses.
  Content page;
  page.Rect = {0, 0, 600, 800};
  Text(page, L"Item", 72, 110, 102);
  const ML::Y1Matcher narrow = FinalizedTops({L"0.3:72:4.48", L"0.3:72:-0.47"});
  EXPECT_EQ(Code([&] { narrow.Check(page); }), "WRT::inconsistency") << "the whole check fails";
  EXPECT_EQ(Code([&] { narrow.FilterResults(page, 98.75, 101.25); }), "WRT::inconsistency");
  EXPECT_EQ(Code([&] { narrow.FilterResults(page, 0, 50); }), "WRT::inconsistency");
  EXPECT_EQ(Code([&] { narrow.FilterResults(page, 101, 99); }), "WRT::inconsistency");
  EXPECT_NEAR(narrow.FilterResults(page, 99.9, 100.01), 100.0, 1e-9);
  // One sensor of 0.6 matches from 95.02 to 100.02: the fine scan's outermost hits, halved.
  const ML::Y1Matcher wide = FinalizedTops({L"0.6:72:4.48"});
  EXPECT_NEAR(wide.FilterResults(page, 90, 110), (95.1 + 100.0) * 0.5, 1e-6);
  ASSERT_EQ(wide.Check(page).size(), 1u);
  EXPECT_NEAR(wide.Check(page)[0], (95.1 + 100.0) * 0.5, 1e-6); // coarse run 96.25 to 100, fine from 95
  // Trained without samples: no sensors, every score 0, nothing found.
  ML::Y1Matcher none(YMatcher::Datas{}, 1, nullptr);
  none.Train(YMatcher::Datas(), nullptr);
  EXPECT_TRUE(none.GetSensors().empty());
  EXPECT_TRUE(none.Check(page).empty());
}

// count texts 10 wide, 20 apart from x = 10, all with their baseline at y.
void TextRow(Content& c, int count, double y, int first = 0) {
  for (int i = first; i < first + count; ++i)
    Text(c, L"t" + std::to_wstring(i), 10 + 20 * i, 20 + 20 * i, y);
}

TEST(TemplateMatchers, TrainingLearnsWhatTheSamplesShareWithAMargin) {
  // Two samples share 24 texts 10 below the marked height; the first has 3
  // texts of its own 30 above it, the second 4 of its own 40 below it.
  Content first, second;
  first.Rect = second.Rect = {0, 0, 600, 800};
  TextRow(first, 24, 110);
  TextRow(first, 3, 70);
  TextRow(second, 24, 210);
  TextRow(second, 4, 240);
  ML::Y1Matcher m({YMatcher::Data(first, {100}), YMatcher::Data(second, {200})}, 2, nullptr);
  EXPECT_TRUE(m.Train(YMatcher::Datas(), nullptr));
  // Only the ends of the shared texts are sensors: the others were seen at
  // one marked height. The first pass raises them twice (0.48 after the
  // first sample is not above 0.5), the second once more, short of twice the
  // threshold at the first sample's height (0.96); the third finds both
  // heights beyond it and ends training.
  const auto& sensors = m.GetSensors();
  ASSERT_EQ(sensors.size(), 2u * 24);
  for (size_t i = 0; i < sensors.size(); ++i)
    EXPECT_NEAR(sensors[i]->GetWeight(), 0.03, 1e-12) << i;
  // A page sharing half of the texts still scores 0.72 at the height; a third
  // of them, 0.48, is not matched.
  for (int shared : {12, 8}) {
    Content page;
    page.Rect = {0, 0, 600, 800};
    TextRow(page, shared, 310);
    const YMatcher::Results found = m.Check(page);
    if (shared == 8) {
      EXPECT_TRUE(found.empty());
    } else {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_NEAR(found[0], 300, 0.1);
    }
  }
}

TEST(TemplateMatchers, SensorsOfOneMarkedHeightOnlyAreDropped) {
  // Text-start and text-end sensors (2 per text) of marked heights 10 above
  // rows of texts; pages of 600 x 800.
  auto page = [](std::vector<std::pair<int, double>> rows) {
    Content c;
    c.Rect = {0, 0, 600, 800};
    for (const auto& r : rows)
      TextRow(c, r.first, r.second);
    return c;
  };
  const Content a = page({{5, 110}, {2, 150}});
  const Content b = page({{5, 210}});
  const Content c = page({{3, 310}}); // its texts lie where a's and b's do not
  Content other;
  other.Rect = {0, 0, 600, 800};
  TextRow(other, 4, 130, 20);
  const struct {
    const char* what;
    YMatcher::Datas samples;
    size_t sensors;
  } cases[] = {
      {"one marked height keeps all", {YMatcher::Data(a, {100})}, 2 * 7},
      {"the same height marked twice is one", {YMatcher::Data(a, {100}), YMatcher::Data(a, {100})}, 2 * 7},
      {"two heights keep what both show", {YMatcher::Data(a, {100}), YMatcher::Data(b, {200})}, 2 * 5},
      {"two heights of one page", {YMatcher::Data(page({{5, 110}, {5, 410}}), {100, 400})}, 2 * 5},
      {"a height sharing nothing keeps its own",
       {YMatcher::Data(a, {100}), YMatcher::Data(b, {200}), YMatcher::Data(other, {100})},
       2 * 5 + 2 * 4},
      {"three rows shared by three, two more by two",
       {YMatcher::Data(a, {100}), YMatcher::Data(b, {200}), YMatcher::Data(c, {300})}, 2 * 5},
  };
  for (const auto& t : cases) {
    ML::Y1Matcher m(t.samples, 2, nullptr);
    m.CreateSensors(nullptr);
    EXPECT_EQ(m.GetSensors().size(), t.sensors) << t.what;
    for (const auto& sensor : m.GetSensors())
      EXPECT_EQ(sensor->GetWeight(), 0.0) << t.what;
  }
}

TEST(TemplateMatchers, MarginsOutOfReachKeepAPassThatJudgedEveryPositionRight) {
  // The marked height shows two texts; each negative shows one of them at
  // its own marked height. Twice the threshold at the height and half of it
  // at the negatives cannot both hold, yet the two texts at 0.26 judge every
  // position right: training converges as it would without margins.
  Content own, left, right;
  own.Rect = left.Rect = right.Rect = {0, 0, 600, 800};
  Text(own, L"alpha", 72, 120, 110);
  Text(own, L"beta", 200, 240, 110);
  Text(left, L"alpha", 72, 120, 210);
  Text(right, L"beta", 200, 240, 310);
  ML::Y1Matcher m({YMatcher::Data(own, {100})}, 1, nullptr);
  EXPECT_TRUE(m.Train({YMatcher::Data(left, {200}), YMatcher::Data(right, {300})}, nullptr));
  EXPECT_EQ(m.GetState(), Matcher::Trained);
  ASSERT_EQ(m.GetSensors().size(), 2u);
  EXPECT_GT(m.Score(own, 100), 0.5);
  EXPECT_LE(m.Score(left, 200), 0.5);
  EXPECT_LE(m.Score(right, 300), 0.5);
  const YMatcher::Results found = m.Check(own);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0], 100, 0.1);
  EXPECT_TRUE(m.Check(left).empty());
  // A negative equal to the marked height still cannot be told apart.
  ML::Y1Matcher same({YMatcher::Data(own, {100})}, 1, nullptr);
  EXPECT_FALSE(same.Train({YMatcher::Data(own, {100})}, nullptr));
}

TEST(TemplateMatchers, KindsThatCannotBeToldApart) {
  const TableMatcher::Datas same = {TableMatcher::Data(Ledger(0, 4, 1), {{0, 92, 600, 175}})};
  auto a = std::make_shared<TableMatcher>(L"A", same, 0xF, nullptr);
  auto b = std::make_shared<TableMatcher>(L"B", same, 0xF, nullptr);
  EXPECT_FALSE(a->Train(same, nullptr));
  EXPECT_EQ(a->GetState(), Matcher::Trained);
  EXPECT_EQ(Code([&] { TableMatcher::Train(Matchers{a, b}, nullptr); }), "WRT::mlCannotTrain");
  EXPECT_EQ(Code([&] { TableMatcher::Train(Matchers{}, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { TableMatcher::Train(Matchers{a, b, nullptr}, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { TableMatcher::CheckAccuracy(nullptr, Matchers{a}, nullptr); }), "WRT::wrongParam");
  // One matcher alone trains; with no samples at all, instantly and finding nothing.
  TableMatcher::Train(Matchers{a}, nullptr);
  auto none = std::make_shared<TableMatcher>(L"N", TableMatcher::Datas(), 1, nullptr);
  TableMatcher::Train(Matchers{none}, nullptr);
  EXPECT_TRUE(none->Check(Ledger(0, 4, 1)).empty());
  EXPECT_EQ(Code([&] { TableMatcher::Data(Ledger(0, 1, 1), {{0, 10, 600, 10.5}}); }), "WRT::wrongParam");
  TableMatcher::Data(Ledger(0, 1, 1), {{0, 10, 600, 11}});
  EXPECT_EQ(Code([&] { TableMatcher(L"", {}, 1, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { TableMatcher(L"T", {}, 16, nullptr); }), "WRT::wrongParam");
  ExProperty node(L"M", true, false, Attrs());
  EXPECT_EQ(Code([&] { TableMatcher().Save(node, false, false, nullptr); }), "WRT::inconsistency");
}

TEST(TemplateMatchers, HitsPairIntoTables) {
  struct Case {
    std::vector<std::pair<double, bool>> hits;
    std::vector<std::pair<double, double>> tables;
  };
  const Case cases[] = {
      {{{100, true}, {120, true}, {300, false}}, {{120, 300}}},
      {{{100, true}, {300, false}, {350, false}, {400, true}, {500, false}}, {{100, 300}, {400, 500}}},
      {{{50, false}, {100, true}}, {}},
      {{{300, false}, {100, true}}, {{100, 300}}},
      {{{100, true}, {100, false}}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TableMatcher::PairHits(c.hits), c.tables);
}

// A document whose pages hold ledgers; the test pages hand their texts to the drawer.
struct LedgerDocument : EngineTest::TestDocument {
  explicit LedgerDocument(int pages) {
    for (int p = 0; p < pages; ++p) {
      auto page = AddPage(600, 800, 0);
      const double dy = 10.0 * p;
      page->AddText(u"Item Amount", UnrotatedRect(72, 92 + dy, 300, 102 + dy), 0, 0);
      for (int r = 0; r < 3 + p % 3; ++r)
        page->AddText(u"row " + std::u16string(1, u'a' + r),
                      UnrotatedRect(72, 107 + dy + 14 * r, 300, 117 + dy + 14 * r), r + 1, 0);
      page->AddText(u"Total", UnrotatedRect(72, 107 + dy + 14 * (3 + p % 3), 110, 117 + dy + 14 * (3 + p % 3)), 9, 0);
    }
  }
  const Page* PageAt(PageNo n) { return GetPage(n).get(); }
};

TEST(TemplateMatchers, TemplatesAddAndUpdateMatchersOrKeepWhatTheyHad) {
  LedgerDocument doc(4);
  Spreadsheet ss;
  Spreadsheet::TrainData entry{
      L"Ledger", 0xF, {{doc.PageAt(1), {{0, 92, 600, 159}}}, {doc.PageAt(2), {{0, 102, 600, 183}}}}};
  // Refusals come before any page is drawn.
  EXPECT_EQ(Code([&] { ss.AddMatchers({}, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { ss.AddMatchers({entry, entry}, nullptr); }), "WRT::wrongParam");
  Spreadsheet::TrainData low = entry;
  low.datas[0].tables[0][3] = 92.5;
  const auto lowCodes = ThrownCodes([&] { ss.AddMatchers({low}, nullptr); });
  EXPECT_EQ(lowCodes, std::vector<std::string>{"WRT::wrongParam"});
  // A kind without samples is appended untrained, and nothing is trained.
  Spreadsheet::TrainData empty = entry;
  empty.name = L"Empty";
  empty.datas.clear();
  ss.AddMatchers({empty}, nullptr);
  ASSERT_EQ(ss.GetMatchers().size(), 1u);
  EXPECT_EQ(ss.GetMatchers()[0]->GetState(), Matcher::Untrained);
  ss.DeleteMatcher(L"Empty");
  ss.AddMatchers({entry}, nullptr);
  ASSERT_EQ(ss.GetMatchers().size(), 1u);
  EXPECT_EQ(ss.GetMatchers()[0]->GetState(), Matcher::Trained);
  EXPECT_EQ(Code([&] { ss.AddMatchers({entry}, nullptr); }), "WRT::wrongParam");
  // A kind that cannot be told from the first fails: the new kind goes, the
  // first keeps its samples and loses its training.
  Spreadsheet::TrainData twin = entry;
  twin.name = L"Twin";
  const auto before = ss.GetMatchers()[0];
  EXPECT_EQ(Code([&] { ss.AddMatchers({twin}, nullptr); }), "WRT::mlCannotTrain");
  ASSERT_EQ(ss.GetMatchers().size(), 1u);
  EXPECT_EQ(ss.GetMatchers()[0], before);
  EXPECT_EQ(ss.GetMatchers()[0]->GetState(), Matcher::Untrained);
  // Updating adds the samples to the matcher itself and retrains every matcher.
  ss.UpdateMatcher(L"Ledger", {{doc.PageAt(3), {{0, 112, 600, 207}}}}, nullptr);
  EXPECT_EQ(ss.GetMatchers()[0], before);
  EXPECT_EQ(ss.GetMatchers()[0]->GetState(), Matcher::Trained);
  TableMatcher::Datas datas;
  ss.GetMatchers()[0]->GetDatas(datas);
  EXPECT_EQ(datas.size(), 3u);
  EXPECT_EQ(Code([&] { ss.UpdateMatcher(L"None", {{doc.PageAt(3), {}}}, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { ss.UpdateMatcher(L"Ledger", {}, nullptr); }), "WRT::wrongParam");

  // Matching: every page's ledger; a second kind finding the same table loses it and warns.
  std::set<ErrorCode> errors;
  for (PageNo n = 1; n <= 4; ++n) {
    const Spreadsheet::OutDatas out = ss.Match(*doc.PageAt(n), errors, nullptr);
    ASSERT_EQ(out.size(), 1u) << n;
    ASSERT_EQ(out[0].tables.size(), 1u) << n;
    EXPECT_NEAR(out[0].tables[0][1], 92 + 10.0 * (n - 1), 1.5) << n;
    EXPECT_TRUE(errors.empty());
  }
  Spreadsheet two = ss;
  two.GetMatchers().push_back(std::make_shared<TableMatcher>(*ss.GetMatchers()[0]));
  two.GetMatchers()[1]->SetName(L"Copy");
  const Spreadsheet::OutDatas out = two.Match(*doc.PageAt(4), errors, nullptr);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].name, L"Copy");
  EXPECT_TRUE(out[1].tables.empty());
  EXPECT_EQ(errors, std::set<ErrorCode>{mlUncertainMatch});

  // Stored and loaded: trained again from the samples, the same tables found.
  ExProperty stored(L"Template", true, false, Attrs());
  ss.GetTSs().push_back(std::make_shared<TableStructure>(L"Ledger"));
  ss.GetTSs().back()->GetCols().push_back(VertLine());
  ss.Save(stored, false, false, nullptr);
  Spreadsheet loaded;
  loaded.Load(ToProperty(stored), nullptr);
  ASSERT_EQ(loaded.GetMatchers().size(), 1u);
  EXPECT_EQ(loaded.GetMatchers()[0]->GetState(), Matcher::Trained);
  EXPECT_EQ(loaded.Match(*doc.PageAt(2), errors, nullptr)[0].tables,
            ss.Match(*doc.PageAt(2), errors, nullptr)[0].tables);
  for (auto& m : ss.GetMatchers())
    m->SetState(Matcher::Finalized);
  EXPECT_TRUE(ss.IsFinalized());
  EXPECT_EQ(Code([&] { ss.UpdateMatcher(L"Ledger", {{doc.PageAt(3), {}}}, nullptr); }), "WRT::operationNotAvailable");
  EXPECT_EQ(Code([&] { ss.AddMatchers({twin}, nullptr); }), "WRT::operationNotAvailable");
}

TEST(TemplateMatchers, TemplateLoadChecksItsMatchers) {
  LedgerDocument doc(2);
  Spreadsheet ss;
  ss.AddMatchers({{L"A", 0xF, {{doc.PageAt(1), {{0, 92, 600, 159}}}}}}, nullptr);
  ss.GetTSs().push_back(std::make_shared<TableStructure>(L"A"));
  ss.GetTSs().back()->GetCols().push_back(VertLine());
  ExProperty tree(L"Template", true, false, Attrs());
  ss.Save(tree, false, false, nullptr);
  const Property good = ToProperty(tree);
  Spreadsheet back;
  back.Load(good, nullptr); // no page groups: the structure A has its matcher
  struct Case {
    const char* what;
    std::function<void(Property&)> edit;
    std::vector<std::string> codes;
    // A failed load keeps what it read before the failure.
    size_t matchersLeft;
  };
  auto matcher = [](Property& t) -> Property& { return *std::prev(t.subs.end()); };
  const Case cases[] = {
      {"a matcher of another kind",
       [&](Property& t) { matcher(t).subs.front().value = L"Y1"; },
       {"WRT::wrongFormat", "WRT::wrongFormat"},
       0},
      {"no bottom half", [&](Property& t) { matcher(t).subs.pop_back(); }, {"WRT::wrongFormat", "WRT::wrongFormat"}, 0},
      {"a matcher without type",
       [&](Property& t) { matcher(t).subs.pop_front(); },
       {"WRT::wrongFormat", "WRT::wrongFormat"},
       0},
      {"no structure of the matcher's name", [&](Property& t) { t.subs.pop_front(); }, {"WRT::wrongFormat"}, 1},
      {"the same matcher twice", [&](Property& t) { t.subs.push_back(matcher(t)); }, {"WRT::wrongParam"}, 2},
      {"a band below zero",
       [&](Property& t) {
         auto& y1 = *std::next(matcher(t).subs.begin(), 2);
         y1.subs.insert(std::next(y1.subs.begin(), 2), Leaf(L"ContentSelDist", L"-1"));
       },
       {"WRT::outOfRange", "WRT::wrongFormat"},
       0},
  };
  for (const Case& c : cases) {
    Property edited = good;
    c.edit(edited);
    Spreadsheet target = back;
    EXPECT_EQ(ThrownCodes([&] { target.Load(edited, nullptr); }), c.codes) << c.what;
    EXPECT_EQ(target.GetMatchers().size(), c.matchersLeft) << c.what;
  }
  // Any band that is not negative is taken as stored, however wide (a scan
  // stays within the content's rectangle).
  Property wide = good;
  auto& y1 = *std::next(matcher(wide).subs.begin(), 2);
  y1.subs.insert(std::next(y1.subs.begin(), 2), Leaf(L"ContentSelDist", L"1e300"));
  Spreadsheet target;
  target.Load(wide, nullptr);
  ASSERT_EQ(target.GetMatchers().size(), 1u);
  EXPECT_EQ(StoredSelDist(*target.GetMatchers()[0], L"Y1Matcher"), PropToStr(1e300));
  // A section of a page group bound by name to a table that a matcher finds is
  // refused after the matchers are trained; one bound to another name loads.
  for (const wchar_t* bound : {L"A", L"B"}) {
    Spreadsheet withGroup = back;
    withGroup.GetTSs().push_back(std::make_shared<TableStructure>(L"B"));
    withGroup.GetTSs().back()->GetCols().push_back(VertLine());
    auto group = std::make_shared<PageGroup>();
    group->SetPageRange(PageRange{1, 3});
    group->GetTables().push_back(std::make_shared<Section>(0, 50));
    group->GetTables().back()->SetTSName(bound);
    withGroup.SetPageGroups({group});
    ExProperty stored(L"Template", true, false, Attrs());
    withGroup.Save(stored, false, false, nullptr);
    Spreadsheet read;
    try {
      read.Load(ToProperty(stored), nullptr);
      EXPECT_EQ(std::wstring(bound), L"B");
    } catch (const KOB::Errors& e) {
      EXPECT_EQ(std::wstring(bound), L"A");
      EXPECT_EQ(e.size(), 1u);
      EXPECT_EQ(e.back().GetCode(), std::string("WRT::wrongFormat"));
      EXPECT_EQ(e.back().GetData1(), L"A");
    }
    EXPECT_EQ(read.GetPageGroups().size(), 1u);
  }
}

TEST(TemplateMatchers, KindsOfTableByName) {
  LedgerDocument learnt(1);
  Spreadsheet ss;
  ss.AddMatchers({{L"A", 0xF, {{learnt.PageAt(1), {{0, 92, 600, 159}}}}}}, nullptr);
  ss.GetTSs().push_back(std::make_shared<TableStructure>(L"A"));
  ss.GetTSs().push_back(std::make_shared<TableStructure>(L"B"));
  EXPECT_EQ(ss.GetTSNames(), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(ss.GetMatcherNames(), std::vector<std::wstring>{L"A"});
  EXPECT_TRUE(ss.HasTS(L"B"));
  EXPECT_FALSE(ss.HasTS(L"b"));
  EXPECT_EQ(&ss.GetTS(L"B"), ss.GetTSs()[1].get());
  EXPECT_EQ(Code([&] { ss.GetTS(L"C"); }), "WRT::itemNotFound");
  // A structure set under a taken name replaces it; whoever shares the old one keeps it.
  const std::shared_ptr<TableStructure> old = ss.GetTSs()[1];
  TableStructure given(L"other");
  given.GetCols().push_back(VertLine());
  ss.SetTS(L"B", given);
  EXPECT_EQ(ss.GetTSs().size(), 2u);
  EXPECT_NE(ss.GetTSs()[1], old);
  EXPECT_EQ(ss.GetTSs()[1]->GetName(), L"B");
  EXPECT_EQ(ss.GetTSs()[1]->GetCols().size(), 1u);
  EXPECT_TRUE(old->GetCols().empty());
  ss.SetTS(L"C", given);
  EXPECT_EQ(ss.GetTSNames(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  // Renames: a new name taken by a structure or a matcher, or invalid, changes nothing.
  EXPECT_EQ(Code([&] { ss.Rename(L"A", L"B"); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { ss.Rename(L"A", L"A"); }), "WRT::wrongParam");
  EXPECT_EQ(Code([&] { ss.Rename(L"C", L"A"); }), "WRT::wrongParam");
  EXPECT_EQ(ss.GetMatcherNames(), std::vector<std::wstring>{L"A"});
  ss.Rename(L"A", L"Ledger");
  EXPECT_EQ(ss.GetMatcherNames(), std::vector<std::wstring>{L"Ledger"});
  EXPECT_EQ(ss.GetTSNames(), (std::vector<std::wstring>{L"Ledger", L"B", L"C"}));
  ss.Rename(L"none", L"D");
  EXPECT_EQ(ss.GetTSNames(), (std::vector<std::wstring>{L"Ledger", L"B", L"C"}));
  // Deletions.
  EXPECT_EQ(Code([&] { ss.DeleteMatcher(L"B"); }), "WRT::wrongParam");
  ss.DeleteMatcher(L"Ledger");
  EXPECT_TRUE(ss.GetMatchers().empty());
  EXPECT_EQ(ss.GetTSs().size(), 3u);
  ss.DeleteTS(L"B");
  ss.DeleteTS(L"none");
  EXPECT_EQ(ss.GetTSNames(), (std::vector<std::wstring>{L"Ledger", L"C"}));
  ss.SetName(L"");
  ss.SetName(L"Report");
  EXPECT_EQ(ss.GetName(), L"Report");
}

TEST(TemplateMatchers, ATableFoundGivesWayToOneKeptWhenTheyClash) {
  // Kept: 100..200 across 0..300.
  const TableMatcher::Rect kept{0, 100, 300, 200};
  struct Case {
    const char* what;
    TableMatcher::Rect found;
    bool clash;
  };
  const std::vector<Case> cases{
      {"the same table", kept, true},
      {"overlapping at a corner", {250, 150, 400, 250}, true},
      {"beside it, not overlapping", {300, 100, 500, 200}, false},
      {"top 0.5 below its bottom", {0, 200.5, 300, 260}, true},
      {"top 1.0 below its bottom", {0, 201, 300, 260}, false},
      {"bottom 0.5 above its top", {0, 40, 300, 99.5}, true},
      {"bottom 1.0 above its top", {0, 40, 300, 99}, false},
      {"an empty table inside it", {100, 150, 100, 150}, false},
      {"an empty table ending at its top", {50, 100, 50, 100}, true},
      {"far below", {0, 400, 300, 500}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Spreadsheet::Clashes(kept, c.found), c.clash) << c.what;
}

TEST(TemplateMatchers, AppliedTemplateAddsTheTablesItsMatchersFind) {
  LedgerDocument learnt(2);
  Spreadsheet ss;
  ss.AddMatchers(
      {{L"Ledger", 0xF, {{learnt.PageAt(1), {{0, 92, 600, 159}}}, {learnt.PageAt(2), {{0, 102, 600, 183}}}}}}, nullptr);
  ss.GetTSs().push_back(std::make_shared<TableStructure>(L"Ledger"));
  ss.GetTSs().back()->GetCols().push_back(VertLine());
  // Page 1 keeps a table of its own where the ledger lies: the matched one gives way.
  PageRange first;
  first.first = first.last = 1;
  auto group = std::make_shared<PageGroup>(PageGroupData(), first);
  group->GetTables().push_back(std::make_shared<Section>(90, 200));
  ss.GetPageGroups().push_back(group);
  LedgerDocument doc(4);
  const std::set<ErrorCode> result = doc.LoadSpreadsheet(ss, 3, nullptr);
  EXPECT_EQ(result, std::set<ErrorCode>{mlUncertainMatch});
  ASSERT_EQ(doc.GetPage(1)->GetTablesNum(), 1u);
  EXPECT_EQ(doc.GetPage(1)->GetTSName(0), L"");
  for (PageNo n = 2; n <= 4; ++n) {
    const auto page = doc.GetPage(n);
    ASSERT_EQ(page->GetTablesNum(), 1u) << n;
    EXPECT_EQ(page->GetTSName(0), L"Ledger");
    EXPECT_NEAR(page->GetTableRectRaw(0).y1, 92 + 10.0 * (n - 1), 1.5) << n;
  }
  // Saved again, the matched tables are left to the matcher.
  const std::shared_ptr<Spreadsheet> saved = doc.SaveSpreadsheet(nullptr);
  ASSERT_EQ(saved->GetMatchers().size(), 1u);
  for (const auto& g : saved->GetPageGroups())
    for (const auto& t : g->GetTables())
      EXPECT_NE(t->GetTSName(), L"Ledger");
  EXPECT_TRUE(doc.CheckXTAccuracy(nullptr));
}

TEST(TemplateMatchers, LearntOnTwoPagesOfAReportFoundOnEveryPage) {
  if (!EngineTest::Exists("/usr/bin/ps2pdf") || !EngineTest::Exists("/usr/bin/pdftotext") ||
      !EngineTest::Exists("/usr/bin/xmllint"))
    GTEST_SKIP() << "ghostscript, poppler-utils or xmllint missing";
  const std::string dir = EngineTest::MakeScratchDir("template-report");
  int status = -1;
  const std::string out = EngineTest::RunCommand(
      "python3 '" + kTools + "/templates_check.py' '" + kProbe + "' '" + dir + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << out;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
