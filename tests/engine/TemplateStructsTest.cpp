// Entering template mode with its first tables, the forecast around a marked
// table, and the column and row lines of template tables.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "common/StringConversions.h"
#include "engine/FullForecast.h"
#include "engine/HLsCalcParams.h"
#include "engine/page/InsertHorLinePos.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace TemplateStructsTest {

using namespace EngineTest;

// The code and first two data of what body throws.
template <class Body> std::vector<std::wstring> Thrown(Body body) {
  try {
    body();
  } catch (const KOB::Errors& errors) {
    const std::string code = CodeOf(errors);
    return {std::wstring(code.begin(), code.end()), errors.back().GetData1(), errors.back().GetData2()};
  }
  return {};
}

// A document of equal pages drawn from their given tokens.
struct Fixture {
  TestDocument doc;
  explicit Fixture(int pages, double width = 600, double height = 800, int rotation = 0) {
    for (int i = 0; i < pages; ++i)
      doc.AddPage(width, height, rotation);
  }
  GivenTokensPage& Page(PageNo p) { return static_cast<GivenTokensPage&>(*doc.GetPage(p)); }
  unsigned Draws(PageNo p) { return Page(p).GetDrawCount(); }
  // Rows of a two-column table (a label at x 72, an amount at x 300) from
  // y top down, 14 points apart; the amounts differ from page to page.
  void AddTable(PageNo p, double top, int rows) {
    for (int row = 0; row < rows; ++row) {
      const double y = top + 14 * row;
      const std::u16string n = KOB::WStrToU16(std::to_wstring(10 * p + row) + L".50");
      Page(p).AddText(row % 2 ? u"Fees" : u"Item", UnrotatedRect(72, y, 100, y + 10), 1 + row, 1);
      Page(p).AddText(n, UnrotatedRect(300, y, 330, y + 10), 1 + row, 2);
    }
  }
};

// For each page, the first page that shares its template data.
std::string Sharing(const Document& doc) {
  std::string out;
  for (PageNo p = 1; p <= doc.GetPagesNum(); ++p)
    for (PageNo q = 1; q <= p; ++q)
      if (doc.GetPage(q)->GetCSData() == doc.GetPage(p)->GetCSData()) {
        out += std::to_string(q) + " ";
        break;
      }
  return out;
}

// Each page's sections with their column lines, one page a line.
std::string Sections(const Document& doc) {
  std::ostringstream out;
  for (PageNo p = 1; p <= doc.GetPagesNum(); ++p) {
    const auto& data = doc.GetPage(p)->GetCSData();
    out << (data ? "" : "none");
    if (data)
      for (const auto& section : data->GetTables()) {
        out << "[" << section->GetRect().Y1 << "," << section->GetRect().Y2;
        for (const VertLine& line : section->GetTS()->GetCols())
          out << " " << line.GetX1();
        out << "]";
      }
    out << "\n";
  }
  return out.str();
}

std::vector<std::pair<uint32_t, uint32_t>> Ranges(const Document& doc) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (PageNo p = 1; p <= doc.GetPagesNum();) {
    const PageRange r = doc.GetPageRange(p);
    out.push_back({r.first, r.last});
    p = r.last + 1;
  }
  return out;
}

bool NoTemplateData(const Document& doc) {
  for (PageNo p = 1; p <= doc.GetPagesNum(); ++p)
    if (doc.GetPage(p)->GetCSData())
      return false;
  return !doc.IsCSModeEnabled();
}

TEST(EngineTemplateStructs, InsertHorLinePosKeepsLinesAscendingAndApart) {
  struct Case {
    std::vector<double> before;
    double y;
    size_t index;
    std::vector<double> after;
  };
  const Case cases[] = {
      {{}, 10, 0, {10}},
      {{10}, 11, 1, {10, 11}},               // a full point above the last: appended
      {{10}, 10.5, 0, {10}},                 // close to the last: it stands for y
      {{10, 20}, 19.2, 1, {10, 20}},         // close to a later line
      {{10, 20}, 15, 1, {10, 15, 20}},       // inserted in order
      {{10, 20}, 5, 0, {5, 10, 20}},         // before the first
      {{10, 20}, 9.5, 0, {10, 20}},          // close to the first from below
      {{10, 11, 20}, 10.6, 0, {10, 11, 20}}, // close to two: the first
  };
  for (const Case& c : cases) {
    std::vector<double> lines = c.before;
    EXPECT_EQ(InsertHorLinePos(lines, c.y), c.index) << c.y;
    EXPECT_EQ(lines, c.after) << c.y;
  }
}

TEST(EngineTemplateStructs, EnableWithoutGroupingSelectsEverythingQuietly) {
  Fixture f(3);
  RecordingMonitor monitor;
  f.doc.EnableCSMode(Document::forecastNone, false, false, false, &monitor);
  EXPECT_TRUE(f.doc.IsCSModeEnabled());
  EXPECT_EQ(Ranges(f.doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 2}, {3, 3}}));
  for (PageNo p = 1; p <= 3; ++p) {
    EXPECT_EQ(f.doc.GetPage(p)->GetTablesNum(), 0u);
    EXPECT_TRUE(f.doc.GetPage(p)->IsSelected());
    // No table, so no column pass and no drawing.
    EXPECT_EQ(f.Draws(p), 0u);
  }
  EXPECT_TRUE(monitor.positions.empty());
  // In template mode the call does nothing, even with a refused flag pair.
  f.doc.EnableCSMode(Document::forecastSinglePages, false, true, false, nullptr);
  EXPECT_EQ(Ranges(f.doc).size(), 3u);
  f.doc.ClearCSStructs();
  // The first forecast flag without the forecast: refused, nothing changes.
  f.doc.ClearSelections();
  EXPECT_EQ(ThrownCode([&] { f.doc.EnableCSMode(Document::forecastSinglePages, false, true, false, nullptr); }),
            "WRT::wrongParam");
  EXPECT_FALSE(f.doc.IsAnythingSelected());
  EXPECT_TRUE(NoTemplateData(f.doc));
}

TEST(EngineTemplateStructs, SelectionRouteMakesOneTablePerRange) {
  // Pages 2 and 3 selected in a band, page 5 in two bands; consecutive pages share a range.
  Fixture f(6);
  f.AddTable(2, 110, 6);
  f.Page(2).SetSelections({UnrotatedRect(50, 100, 500, 300)});
  f.Page(3).SetSelections({UnrotatedRect(60, 120, 400, 280)});
  f.Page(5).SetSelections({UnrotatedRect(0, 0, 300, 800), UnrotatedRect(300, 100, 600, 200)});
  RecordingMonitor monitor;
  f.doc.EnableCSMode(Document::forecastConsecutivePages, false, false, false, &monitor);
  EXPECT_TRUE(f.doc.IsCSModeEnabled());
  EXPECT_EQ(Ranges(f.doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 3}, {4, 4}, {5, 5}, {6, 6}}));
  ASSERT_EQ(f.doc.GetPage(2)->GetTablesNum(), 1u);
  EXPECT_EQ(f.doc.GetPage(2)->GetTableRectRaw(0), RectAlt(0, 100, 600, 300));
  ASSERT_EQ(f.doc.GetPage(5)->GetTablesNum(), 1u);
  // The first area runs the page's whole height: the union of both, the page
  // drawn for the detection of its orientation and once more for the
  // columns of its table.
  EXPECT_EQ(f.doc.GetPage(5)->GetTableRectRaw(0), RectAlt(0, 0, 600, 800));
  EXPECT_EQ(f.Draws(5), 2u);
  EXPECT_EQ(f.doc.GetPage(1)->GetTablesNum(), 0u);
  EXPECT_FALSE(f.doc.GetPage(2)->IsRotationEnabled());
  EXPECT_TRUE(f.doc.GetPage(1)->IsRotationEnabled());
  // One column pass per new table, over its range: the range's first page
  // drawn for it (after the detection), its text's columns written into the
  // new table; the range's second page is not drawn.
  EXPECT_EQ(f.Draws(2), 2u);
  EXPECT_EQ(f.Draws(3), 0u);
  EXPECT_EQ(Sections(f.doc), "\n[100,300 0 70 200 332]\n[100,300 0 70 200 332]\n\n[0,800 0]\n\n");
  // Progress over the pages, range by range, as document analysis.
  // (The monitor's scale is 0..1000.)
  EXPECT_EQ(monitor.positions, (std::vector<int64_t>{167, 500, 667, 833, 1000}));
  EXPECT_NE(std::find(monitor.messages.begin(), monitor.messages.end(), 8), monitor.messages.end());
  // With the forecast asked for, the column pass forecasts the table's
  // extent from the text instead of keeping the selected band.
  for (bool forecast : {false, true}) {
    Fixture g(1);
    g.AddTable(1, 100, 8);
    g.doc.EnableCSMode(Document::forecastConsecutivePages, forecast, false, false, nullptr);
    EXPECT_EQ(Sections(g.doc), forecast ? "[1,210 0 70 200 332]\n" : "[0,800 0 70 200 332]\n");
  }
}

TEST(EngineTemplateStructs, SelectionRouteWidensByTextAndMapsTurnedPages) {
  // Two bands below the top: the text they cut through widens the table.
  Fixture f(1);
  f.Page(1).AddText(u"cut", UnrotatedRect(10, 90, 100, 110), 1, 1);
  f.Page(1).AddText(u"out", UnrotatedRect(10, 600, 100, 620), 2, 1);
  f.Page(1).SetSelections({UnrotatedRect(0, 100, 600, 200), UnrotatedRect(0, 300, 600, 400)});
  f.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr);
  // Drawn for the detection of the orientation, then for the text, then for
  // the columns.
  EXPECT_EQ(f.Page(1).GetDrawCount(), 3u);
  EXPECT_EQ(f.doc.GetPage(1)->GetTableRectRaw(0), RectAlt(0, 90, 600, 400));

  // A page shown turned a quarter: the band is taken in display space.
  Fixture turned(1, 600, 800, 90);
  turned.Page(1).SetSelections({UnrotatedRect(100, 0, 300, 800)});
  turned.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr);
  const Section::Band band = turned.doc.GetPage(1)->GetCSData()->GetTables()[0]->GetRect();
  EXPECT_EQ(band.Y1, 100);
  EXPECT_EQ(band.Y2, 300);
}

TEST(EngineTemplateStructs, OrientationDetectedBeforeTheRangeFreezesIt) {
  StartedEngine engine;
  // A page that gets a table is drawn once for the detection (and once for
  // its table's columns), and only it.
  Fixture f(2);
  f.Page(1).SetSelections({UnrotatedRect(0, 0, 600, 800)});
  f.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr);
  EXPECT_EQ(f.Draws(1), 2u);
  EXPECT_FALSE(f.doc.GetPage(1)->IsRotationEnabled());
  EXPECT_EQ(f.Draws(2), 0u);
  // From the forecast, whose own drawings settled the orientation, the
  // pages given tables are frozen with no drawing of the document's own:
  // each page is drawn by the forecast only (its first page once more as
  // the run's own tokenizer).
  Fixture range(3);
  for (PageNo n = 1; n <= 3; ++n)
    range.AddTable(n, 100, 6);
  range.doc.EnableCSMode(Document::forecastSinglePages, true, true, false, nullptr);
  for (PageNo n = 1; n <= 3; ++n) {
    EXPECT_EQ(range.Draws(n), n == 1 ? 2u : 1u) << n;
    EXPECT_GT(range.doc.GetPage(n)->GetTablesNum(), 0u) << n;
    EXPECT_FALSE(range.doc.GetPage(n)->IsRotationEnabled()) << n;
  }
  // A page whose orientation is known already is not drawn again for it
  // (only for the columns).
  Fixture known(1);
  known.doc.GetPage(1)->SetRotationDetermined(true);
  known.Page(1).SetSelections({UnrotatedRect(0, 0, 600, 800)});
  known.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr);
  EXPECT_EQ(known.Draws(1), 1u);
  // With automatic rotation off nothing is drawn for it (only for the columns).
  Options options;
  options.SetPageAutoRotationThreshold(0);
  Fixture off(1);
  off.doc.SetOptions(options);
  off.Page(1).SetSelections({UnrotatedRect(0, 0, 600, 800)});
  off.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr);
  EXPECT_EQ(off.Draws(1), 1u);
  EXPECT_FALSE(off.doc.GetPage(1)->IsRotationEnabled());
  // A drawing that fails leaves no template data behind.
  Fixture broken(1);
  broken.Page(1).SetFailDrawing(true);
  broken.Page(1).SetSelections({UnrotatedRect(0, 0, 600, 800)});
  EXPECT_EQ(ThrownCode([&] { broken.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr); }),
            "WRT::pdfSyntax");
  EXPECT_TRUE(NoTemplateData(broken.doc));
}

// Two pages whose rotation the detection settled compare as shown, a page the
// drawing left upright included; pages not settled compare as stored.
TEST(EngineTemplateStructs, SettledPagesCompareAsShownTurnedOrNot) {
  struct Case {
    bool settled;
    int secondTurn;
    size_t ranges;
  } cases[] = {{false, 180, 1}, {true, 180, 2}, {true, 0, 1}};
  for (const Case& c : cases) {
    Fixture g(0);
    auto a = g.doc.AddPage(600, 800, 0);
    auto b = g.doc.AddPage(600, 800, 0);
    b->Rotate(KOB::RightAnglesDegs(static_cast<uint16_t>(c.secondTurn), true));
    a->SetRotationDetermined(c.settled);
    b->SetRotationDetermined(c.settled);
    g.doc.Select();
    g.doc.CreateCSStructs(Document::forecastSimilarPages, false);
    EXPECT_EQ(Ranges(g.doc).size(), c.ranges) << c.settled << " " << c.secondTurn;
  }
}

TEST(EngineTemplateStructs, SimilarPagesTurnedByTheDrawingCompareAsShown) {
  // Base rotations 0 and 90, both turned to 180 by the drawing: alike as shown.
  for (bool settled : {false, true}) {
    Fixture g(0);
    auto a = g.doc.AddPage(600, 800, 0);
    auto b = g.doc.AddPage(600, 800, 90);
    a->Rotate(KOB::RightAnglesDegs(180, true));
    b->Rotate(KOB::RightAnglesDegs(90, true));
    a->SetRotationDetermined(settled);
    b->SetRotationDetermined(settled);
    g.doc.Select();
    g.doc.CreateCSStructs(Document::forecastSimilarPages, false);
    EXPECT_EQ(Ranges(g.doc).size(), settled ? 1u : 2u) << settled;
  }
  // Sizes within 5 %: 612 x 792 and 620 x 792 share a range; turned sizes do not.
  Fixture h(0);
  h.doc.AddPage(612, 792, 0);
  h.doc.AddPage(620, 792, 0);
  h.doc.AddPage(792, 612, 0);
  h.doc.Select();
  h.doc.CreateCSStructs(Document::forecastSimilarPages, false);
  EXPECT_EQ(Ranges(h.doc), (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {3, 3}}));
}

TEST(EngineTemplateStructs, FailuresDropEveryPagesTemplateData) {
  StartedEngine engine;
  // A selection wholly off the page gives a band without height, which a
  // table refuses: nothing of the half-built state stays.
  Fixture f(3);
  f.Page(1).SetSelections({UnrotatedRect(0, 100, 600, 200)});
  f.Page(3).SetSelections({UnrotatedRect(700, 900, 800, 1000)});
  EXPECT_EQ(ThrownCode([&] { f.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr); }),
            "WRT::wrongParam");
  EXPECT_TRUE(NoTemplateData(f.doc));
  EXPECT_TRUE(f.doc.GetXT().GetTSs().empty());
  // A cancelled run likewise.
  RecordingMonitor monitor;
  monitor.abortAtPoll = 1;
  f.Page(3).SetSelections({UnrotatedRect(0, 100, 600, 200)});
  EXPECT_FALSE(
      ThrownCode([&] { f.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, &monitor); }).empty());
  EXPECT_TRUE(NoTemplateData(f.doc));
  // A forecast cancelled at its last poll, after it wrote every page's
  // data: a forecast of its own on a twin document shows it.
  Options single;
  single.SetMultithreadedConversion(false);
  auto tables = [&](int pages) {
    auto g = std::make_unique<Fixture>(pages);
    g->doc.SetOptions(single);
    for (PageNo n = 1; n <= static_cast<PageNo>(pages); ++n)
      g->AddTable(n, 100, 6);
    return g;
  };
  const int pages = 40;
  RecordingMonitor counting;
  counting.abortAtPoll = std::numeric_limits<int>::max();
  tables(pages)->doc.EnableCSMode(Document::forecastSinglePages, true, false, false, &counting);
  ASSERT_GT(counting.polls, 0);
  {
    auto twin = tables(pages);
    twin->doc.Select();
    DocSelections ds;
    twin->doc.GetSelections(ds);
    ConversionPages list;
    DocSelectionsToConversionPages(&twin->doc, ds, list);
    RecordingMonitor last;
    last.abortAtPoll = counting.polls;
    FullForecast forecast(single);
    EXPECT_EQ(ThrownCode([&] { forecast.Forecast(list, true, &last, false, false, nullptr); }), "KOB::aborted");
    EXPECT_NE(twin->doc.GetPage(1)->GetCSData(), nullptr);
  }
  auto g = tables(pages);
  RecordingMonitor last;
  last.abortAtPoll = counting.polls;
  EXPECT_EQ(ThrownCode([&] { g->doc.EnableCSMode(Document::forecastSinglePages, true, false, false, &last); }),
            "KOB::aborted");
  EXPECT_TRUE(NoTemplateData(g->doc));
  // Kept, the failed run's tables would come back with the next entry,
  // which keeps the data a page holds already.
  g->doc.EnableCSMode(Document::forecastNone, false, false, false, nullptr);
  for (PageNo n = 1; n <= static_cast<PageNo>(pages); ++n)
    EXPECT_EQ(g->doc.GetPage(n)->GetTablesNum(), 0u) << n;
  // A forecast whose drawing fails.
  auto h = tables(3);
  h->Page(3).SetFailDrawing(true);
  EXPECT_EQ(ThrownCode([&] { h->doc.EnableCSMode(Document::forecastSinglePages, true, false, false, nullptr); }),
            "WRT::pdfSyntax");
  EXPECT_TRUE(NoTemplateData(h->doc));
  // The engine's own forecast: a page without tables still gets a range
  // and the default structure.
  TestDocument plain;
  plain.AddPage();
  EXPECT_EQ(ThrownCode([&] { plain.EnableCSMode(Document::forecastSimilarPages, true, false, false, nullptr); }), "");
  EXPECT_FALSE(NoTemplateData(plain));
}

// The forecast route writes what the forecast, run on its own over every
// selected page with the route's mode and the caller's two flags, writes
// on a twin document.
TEST(EngineTemplateStructs, ForecastRoute) {
  StartedEngine engine;
  struct Case {
    Document::CSForecastType type;
    bool separatePages;
    bool flagA, flagB;
    bool report;
  };
  std::vector<Case> cases;
  for (auto type : {Document::forecastSinglePages, Document::forecastSimilarPages})
    for (bool report : {false, true})
      for (int flags = 0; flags < 4; ++flags)
        cases.push_back({type, type == Document::forecastSinglePages, (flags & 1) != 0, (flags & 2) != 0, report});
  auto make = [](bool report) {
    auto f = std::make_unique<Fixture>(3);
    if (report)
      for (PageNo p = 1; p <= 3; ++p) {
        f->Page(p).AddText(u"ACME Holdings quarterly report", UnrotatedRect(72, 42, 300, 52), 1, 1);
        f->AddTable(p, 112, 6);
        f->Page(p).AddText(KOB::WStrToU16(L"Page " + std::to_wstring(p)), UnrotatedRect(280, 742, 330, 752), 9, 1);
      }
    return f;
  };
  std::set<std::string> written;
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.type) + " " + std::to_string(c.flagA) + std::to_string(c.flagB) +
                             (c.report ? " report" : " empty");
    auto f = make(c.report);
    // Result lists of an earlier forecast: only the run that groups
    // similar pages replaces them.
    f->doc.SetFFResults({TableSegment{1, 2, 3, 4, 5, 6}}, {}, {}, {});
    f->doc.EnableCSMode(c.type, true, c.flagA, c.flagB, nullptr);
    EXPECT_TRUE(f->doc.IsCSModeEnabled()) << name;
    EXPECT_NO_THROW(f->doc.VerifyCSDatas()) << name;

    auto twin = make(c.report);
    twin->doc.Select();
    DocSelections ds;
    twin->doc.GetSelections(ds);
    ConversionPages list;
    DocSelectionsToConversionPages(&twin->doc, ds, list);
    FullForecast forecast(twin->doc.GetOptions());
    forecast.Forecast(list, c.separatePages, nullptr, c.flagA, c.flagB, nullptr);
    twin->doc.InitCSDatas();
    EXPECT_EQ(Sections(f->doc), Sections(twin->doc)) << name;
    EXPECT_EQ(Sharing(f->doc), Sharing(twin->doc)) << name;
    written.insert(Sections(f->doc) + "|" + Sharing(f->doc));
    // Pages given tables keep their orientation; the document drew nothing
    // of its own (the forecast's drawings on both documents alike).
    for (PageNo p = 1; p <= 3; ++p) {
      EXPECT_EQ(f->doc.GetPage(p)->IsRotationEnabled(), f->doc.GetPage(p)->GetTablesNum() == 0) << name << p;
      EXPECT_EQ(f->Draws(p), twin->Draws(p)) << name << p;
    }
    std::vector<TableSegment> first, third;
    std::vector<ColumnData> second, fourth;
    f->doc.GetFFResults(first, second, third, fourth);
    FullForecast::Results results;
    forecast.GetResults(results);
    if (c.type == Document::forecastSimilarPages) {
      EXPECT_EQ(first, results.first) << name;
      EXPECT_EQ(fourth.size(), results.fourth.size()) << name;
    } else {
      EXPECT_EQ(first, (std::vector<TableSegment>{TableSegment{1, 2, 3, 4, 5, 6}})) << name;
    }
  }
  // The mode and both flags tell: the runs wrote five different structures.
  EXPECT_EQ(written.size(), 5u);
}

TEST(EngineTemplateStructs, SearchTable) {
  StartedEngine engine;
  Fixture f(3);
  for (PageNo p = 1; p <= 3; ++p)
    f.AddTable(p, 110, 6);
  EXPECT_EQ(ThrownCode([&] { f.doc.SearchTable(1, 0, nullptr); }), "WRT::operationNotAvailable");
  f.Page(2).SetSelections({UnrotatedRect(0, 100.9, 600, 250.2)});
  f.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr);
  EXPECT_EQ(Thrown([&] { f.doc.SearchTable(0, 0, nullptr); }),
            (std::vector<std::wstring>{L"WRT::wrongParam", L"0", L"3"}));
  EXPECT_EQ(Thrown([&] { f.doc.SearchTable(4, 0, nullptr); }),
            (std::vector<std::wstring>{L"WRT::wrongParam", L"4", L"3"}));
  EXPECT_EQ(Thrown([&] { f.doc.SearchTable(2, 1, nullptr); }),
            (std::vector<std::wstring>{L"WRT::wrongParam", L"1", L"1"}));
  // A failing forecast gives back the template state as it was: the
  // search selected every page whole, which the user's selections survive.
  const std::shared_ptr<CSData> before = f.doc.GetPage(2)->GetCSData();
  const std::shared_ptr<CSData> before1 = f.doc.GetPage(1)->GetCSData();
  f.Page(3).SetFailDrawing(true);
  EXPECT_EQ(ThrownCode([&] { f.doc.SearchTable(2, 0, nullptr); }), "WRT::pdfSyntax");
  EXPECT_TRUE(f.doc.IsCSModeEnabled());
  EXPECT_EQ(f.doc.GetPage(2)->GetCSData(), before);
  EXPECT_EQ(f.doc.GetPage(1)->GetCSData(), before1);
  EXPECT_EQ(f.doc.GetPage(1)->GetTablesNum(), 0u);
  EXPECT_NO_THROW(f.doc.VerifyCSDatas());
  f.doc.ClearCSStructs();
  EXPECT_EQ(f.doc.GetPage(2)->GetSelections(), (Selections{UnrotatedRect(0, 100.9, 600, 250.2)}));
  EXPECT_FALSE(f.doc.GetPage(1)->IsSelected());
  // The forecast runs over every page whole, around the marked table: it
  // draws every page (the first once more for the run), and the pages keep
  // the data the forecast leaves them.
  f.Page(3).SetFailDrawing(false);
  f.doc.EnableCSMode(Document::forecastSinglePages, false, false, false, nullptr);
  const std::string sections = Sections(f.doc);
  const unsigned draws[] = {f.Draws(1), f.Draws(2), f.Draws(3)};
  f.doc.SearchTable(2, 0, nullptr);
  EXPECT_TRUE(f.doc.IsCSModeEnabled());
  EXPECT_EQ(f.Draws(1), draws[0] + 2);
  EXPECT_EQ(f.Draws(2), draws[1] + 1);
  EXPECT_EQ(f.Draws(3), draws[2] + 1);
  EXPECT_EQ(Sections(f.doc), sections);
  EXPECT_TRUE(f.doc.GetPage(1)->IsSelected());
  EXPECT_FALSE(f.doc.GetPage(2)->IsRotationEnabled());
  EXPECT_NO_THROW(f.doc.VerifyCSDatas());
}

TEST(EngineTemplateStructs, CalcVLs) {
  {
    // A page that belongs to no page range has no tables to calculate: the
    // call is refused before the pass runs.
    Fixture g(2);
    DocSelections sel;
    sel[1] = Selections();
    EXPECT_EQ(ThrownCode([&] { g.doc.CalcVLs(sel, 1, std::numeric_limits<size_t>::max(), false, false, nullptr); }),
              "WRT::operationNotAvailable");
    EXPECT_EQ(g.Draws(1) + g.Draws(2), 0u);
  }
  Fixture f(8);
  for (PageNo p = 4; p <= 7; ++p) {
    f.Page(p).Select();
    for (double y : {110.0, 310.0, 510.0})
      f.AddTable(p, y, 5);
  }
  f.doc.CreateCSStructs(Document::forecastConsecutivePages, false);
  ASSERT_EQ(f.doc.GetPageRange(4), (PageRange{4, 7}));
  auto& tables = f.doc.GetPage(4)->GetCSData()->GetTables();
  for (double y : {100.0, 300.0, 500.0}) {
    tables.push_back(std::make_shared<Section>(y, y + 100));
    tables.back()->GetTS()->GetHLsCalcParams().SetMode(HLsCalcParams::modeVG);
  }
  f.doc.GetPage(5)->GetAutoRowLines() = {120, 140};
  f.doc.GetPage(1)->GetAutoRowLines() = {20};
  f.doc.CalcVLs(DocSelections(), 5, std::numeric_limits<size_t>::max(), false, false, nullptr);
  for (const auto& t : tables)
    EXPECT_EQ(t->GetTS()->GetHLsCalcParams().GetMode(), HLsCalcParams::modeStd);
  EXPECT_TRUE(f.doc.GetPage(5)->GetAutoRowLines().empty());
  EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), std::vector<double>{20});
  // One pass over the range's pages: its first page drawn, every table's
  // columns from its text.
  const std::string three = "[100,200 0 70 200 332][300,400 0 70 200 332][500,600 0 70 200 332]\n";
  EXPECT_EQ(Sections(f.doc), "\n\n\n" + three + three + three + three + "\n");
  for (PageNo p = 1; p <= 8; ++p)
    EXPECT_EQ(f.Draws(p), p == 4 ? 1u : 0u) << p;
  EXPECT_EQ(Thrown([&] { f.doc.CalcVLs(DocSelections(), 5, 3, false, false, nullptr); }),
            (std::vector<std::wstring>{L"WRT::inconsistency", L"3", L""}));
  // One table: only its mode and its columns change. A line moved by hand
  // in the first and the last table shows which one the pass redrew.
  for (size_t t : {0u, 2u})
    tables[t]->GetTS()->GetCols()[1].SetX1(80);
  tables[2]->GetTS()->GetHLsCalcParams().SetMode(HLsCalcParams::modeVG);
  tables[0]->GetTS()->GetHLsCalcParams().SetMode(HLsCalcParams::modeVG);
  f.doc.CalcVLs(DocSelections(), 4, 2, true, false, nullptr);
  EXPECT_EQ(tables[2]->GetTS()->GetHLsCalcParams().GetMode(), HLsCalcParams::modeStd);
  EXPECT_EQ(tables[0]->GetTS()->GetHLsCalcParams().GetMode(), HLsCalcParams::modeVG);
  EXPECT_EQ(tables[0]->GetTS()->GetCols()[1].GetX1(), 80);
  EXPECT_EQ(tables[2]->GetTS()->GetCols()[1].GetX1(), 70);
  EXPECT_EQ(f.Draws(4), 2u);
  // A named structure: every range that uses it loses its automatic row lines.
  f.doc.AddNamedTS(L"Items", tables[1]->GetTS());
  tables[1]->SetTSName(L"Items");
  auto other = std::make_shared<Section>(100, 200);
  other->SetTS(tables[1]->GetTS());
  other->SetTSName(L"Items");
  f.doc.GetPage(8)->GetCSData()->GetTables().push_back(other);
  f.doc.GetPage(8)->GetAutoRowLines() = {150};
  f.doc.GetPage(2)->GetAutoRowLines() = {150};
  f.doc.CalcVLs(DocSelections(), 4, 1, false, false, nullptr);
  EXPECT_TRUE(f.doc.GetPage(8)->GetAutoRowLines().empty());
  EXPECT_EQ(f.doc.GetPage(2)->GetAutoRowLines(), std::vector<double>{150});

  // The shift form: whole multi-page ranges only.
  EXPECT_EQ(ThrownCode([&] { f.doc.CalcVLsShift(PageRange{5, 5}, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { f.doc.CalcVLsShift(PageRange{4, 6}, nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { f.doc.CalcVLsShift(PageRange{8, 8}, nullptr); }), "WRT::wrongParam");
  // Its pass measures the range's second page against its first, over
  // every table.
  const unsigned drawn4 = f.Draws(4), drawn5 = f.Draws(5);
  f.doc.CalcVLsShift(PageRange{4, 7}, nullptr);
  EXPECT_EQ(f.Draws(4), drawn4 + 1);
  EXPECT_EQ(f.Draws(5), drawn5 + 1);
  EXPECT_EQ(f.Draws(6) + f.Draws(7), 0u);
}

// A document in template mode whose page ranges hold tables with the given bands.
struct RowFixture : Fixture {
  explicit RowFixture(int pages,
                      const std::vector<std::pair<PageRange, std::vector<std::pair<double, double>>>>& ranges)
      : Fixture(pages) {
    for (const auto& r : ranges)
      for (PageNo p = r.first.first; p <= r.first.last; ++p)
        Page(p).Select();
    doc.CreateCSStructs(Document::forecastConsecutivePages, false);
    for (const auto& r : ranges)
      for (const auto& band : r.second)
        doc.GetPage(r.first.first)
            ->GetCSData()
            ->GetTables()
            .push_back(std::make_shared<Section>(band.first, band.second));
  }
  std::shared_ptr<TableStructure> TS(PageNo page, size_t t) {
    return doc.GetPage(page)->GetCSData()->GetTables()[t]->GetTS();
  }
};

TEST(EngineTemplateStructs, CalcHLsChecksEverythingFirst) {
  // Pages 1-2 one range, 3 alone, 4-5 one range with three tables.
  RowFixture f(5, {{{1, 2}, {{100, 300}}}, {{4, 5}, {{100, 200}, {300, 400}, {500, 600}}}});
  const std::vector<std::shared_ptr<const Tokenizer>> none;
  struct Case {
    std::vector<PageNo> pages;
    std::vector<size_t> tables;
    size_t tokenizers;
    std::vector<std::wstring> thrown;
  };
  const Case cases[] = {
      {{}, {}, 0, {L"WRT::wrongParam", L"", L""}},          {{3, 4}, {}, 0, {L"WRT::wrongParam", L"4", L""}},
      {{4, 6}, {}, 0, {L"WRT::wrongParam", L"6", L""}},     {{4, 0}, {}, 0, {L"WRT::wrongParam", L"0", L""}},
      {{4}, {2, 0, 2}, 0, {L"WRT::wrongParam", L"2", L""}}, {{4}, {3}, 0, {L"WRT::wrongParam", L"3", L""}},
      {{4, 5}, {}, 1, {L"WRT::wrongParam", L"1", L""}},
  };
  f.doc.GetPage(4)->GetAutoRowLines() = {150, 350};
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<const Tokenizer>> toks(c.tokenizers);
    EXPECT_EQ(Thrown([&] { f.doc.CalcHLs(c.pages, toks, c.tables, {}, false, nullptr); }), c.thrown) << c.pages.size();
    EXPECT_EQ(f.doc.GetPage(4)->GetAutoRowLines(), (std::vector<double>{150, 350}));
  }
  // Custom row lines on: one parameter set per listed table.
  f.doc.GetPage(4)->GetCSData()->custHorLinesEnabled = true;
  EXPECT_EQ(ThrownCode([&] {
              f.doc.CalcHLs({4}, none, {0, 1}, {HLsCalcParams()}, false, nullptr);
            }),
            "WRT::wrongParam");
  f.doc.GetPage(4)->GetCSData()->custHorLinesEnabled = false;
  // Outside template mode the page range is not available.
  TestDocument plain;
  plain.AddPage();
  EXPECT_EQ(ThrownCode([&] { plain.CalcHLs({1}, none, {}, {}, false, nullptr); }), "WRT::operationNotAvailable");
  // A range without tables: nothing drawn, nothing changed.
  f.doc.GetPage(3)->GetAutoRowLines() = {10};
  f.doc.CalcHLs({3}, none, {}, {}, false, nullptr);
  EXPECT_EQ(f.Page(3).GetDrawCount(), 0u);
  EXPECT_EQ(f.doc.GetPage(3)->GetAutoRowLines(), std::vector<double>{10});
  // Only own parameters, and every structure in the standard mode: nothing happens.
  f.doc.CalcHLs({4, 5}, none, {}, {}, true, nullptr);
  EXPECT_EQ(f.Page(4).GetDrawCount(), 0u);
  EXPECT_EQ(f.doc.GetPage(4)->GetAutoRowLines(), (std::vector<double>{150, 350}));
}

TEST(EngineTemplateStructs, CalcHLsStandardModeFollowsTheRows) {
  RowFixture f(1, {{{1, 1}, {{100, 300}}}});
  f.Page(1).AddText(u"a", UnrotatedRect(10, 100, 50, 110), 1, 1);
  f.Page(1).AddText(u"b", UnrotatedRect(10, 120, 50, 130), 2, 1);
  f.Page(1).AddText(u"c", UnrotatedRect(10, 140, 50, 150), 3, 1);
  f.Page(1).AddText(u"off", UnrotatedRect(10, 700, 50, 710), 4, 1);
  RecordingMonitor monitor;
  f.doc.CalcHLs({1}, {}, {}, {}, false, &monitor);
  EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{119, 139, 150}));
  EXPECT_EQ(f.Page(1).GetDrawCount(), 1u);
  // One page and one table: no progress reaches the monitor.
  EXPECT_TRUE(monitor.positions.empty());
  // Every table again: the old lines go first, the result is the same.
  f.doc.CalcHLs({1}, {}, {}, {}, false, nullptr);
  EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{119, 139, 150}));
  // A shift moves every line up; a line moved towards the next row's text
  // is shifted once more: 106 and 128 meet at 117, less 4.
  f.TS(1, 0)->GetHLsCalcParams().SetShift(4);
  f.doc.CalcHLs({1}, {}, {}, {}, false, nullptr);
  EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{113, 133, 146}));
}

// A row whose text box reaches far below its row position would move the
// line above past the row's own line; the lines stay ascending.
TEST(EngineTemplateStructs, CalcHLsStandardModeKeepsTheLinesInOrder) {
  RowFixture f(1, {{{1, 1}, {{100, 300}}}});
  auto text = [](float bottom, float height, int32_t row, int32_t lineY) {
    TextToken* t = MakeText(u"a", 10, 5, bottom, height);
    t->row = row;
    t->lineY = lineY;
    return t;
  };
  // Row 2 at 120 with a box from 110 to 160: its lower fifth is 150, and the
  // line at 110 would move to (150 + 110) / 2 = 130, below the line at 120.
  std::shared_ptr<const Tokenizer> tok = SequentialOf({text(110, 10, 1, 110), text(160, 50, 2, 120)});
  f.doc.CalcHLs({1}, {tok}, {}, {}, false, nullptr);
  const std::vector<double> lines = f.doc.GetPage(1)->GetAutoRowLines();
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_EQ(lines, (std::vector<double>{110, 120}));
  // Later text of the same row pulls its line down, but not past a line
  // below it: here one the user placed under the last table.
  RowFixture g(1, {{{1, 1}, {{100, 200}, {300, 400}}}});
  g.doc.GetPage(1)->GetCSData()->custHorLinesEnabled = true;
  g.doc.GetPage(1)->GetCustHorLines() = {150, 450};
  std::shared_ptr<const Tokenizer> same =
      SequentialOf({text(350, 10, 1, 350), text(460, 10, 1, 460), text(500, 10, 1, 500)});
  g.doc.CalcHLs({1}, {same}, {1}, {HLsCalcParams(HLsCalcParams::modeStd, 0, 0)}, false, nullptr);
  const std::vector<double> custom = g.doc.GetPage(1)->GetCustHorLines();
  EXPECT_TRUE(std::is_sorted(custom.begin(), custom.end()));
  EXPECT_EQ(custom, (std::vector<double>{150, 350, 450}));
  // A third row moves the row's line as usual: (148 + 120) / 2.
  tok = SequentialOf({text(110, 10, 1, 110), text(160, 50, 2, 120), text(150, 10, 3, 150)});
  f.doc.CalcHLs({1}, {tok}, {}, {}, false, nullptr);
  EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{110, 134, 150}));
  EXPECT_EQ(f.Page(1).GetDrawCount(), 0u);
}

// Text of the first table at or above its top takes a line of its own; a
// shift moves that line up but does not widen the reach: text just inside the
// top whose shifted position lands above it is left to the rows below.
TEST(EngineTemplateStructs, CalcHLsFirstTableTakesTheTextAtItsTop) {
  struct Row {
    float bottom, height;
    int32_t row, lineY;
  };
  struct Case {
    double shift;
    std::vector<Row> rows;
    std::vector<double> lines;
  };
  const Case cases[] = {
      // At the top: 100, moved to (128 + 100) / 2 by the next row's text.
      {0, {{110, 10, 1, 100}, {130, 10, 2, 120}, {150, 10, 3, 140}}, {114, 134, 140}},
      // The same rows shifted by 2: 98, moved to trunc((128 + 98) / 2 - 2).
      {2, {{110, 10, 1, 100}, {130, 10, 2, 120}, {150, 10, 3, 140}}, {111, 131, 138}},
      // Above the table: the top becomes 96, and 95 takes a line at 93.
      {2, {{105, 10, 1, 95}, {130, 10, 2, 130}}, {108, 128}},
      // Just inside the top, shifted above it: no line, nothing to move.
      {2, {{101, 10, 1, 101}, {130, 10, 2, 130}}, {128}},
      {2, {{102, 10, 1, 102}, {130, 10, 2, 130}}, {128}},
      // Shifted to just inside the top: an ordinary row.
      {2, {{103, 10, 1, 103}, {130, 10, 2, 130}}, {112, 128}},
  };
  for (const Case& c : cases) {
    RowFixture f(1, {{{1, 1}, {{100, 300}}}});
    f.TS(1, 0)->GetHLsCalcParams().SetShift(c.shift);
    std::vector<Token*> chain;
    for (const Row& r : c.rows) {
      TextToken* t = MakeText(u"a", 10, 5, r.bottom, r.height);
      t->row = r.row;
      t->lineY = r.lineY;
      chain.push_back(t);
    }
    std::shared_ptr<const Tokenizer> tok = SequentialOf(chain);
    f.doc.CalcHLs({1}, {tok}, {}, {}, false, nullptr);
    EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), c.lines) << c.shift << " " << c.rows.front().lineY;
  }
}

TEST(EngineTemplateStructs, CalcHLsVectorLinesAndKeyColumn) {
  RowFixture f(2, {{{1, 2}, {{100, 300}, {400, 600}}}});
  auto tok = std::make_shared<Tokenizer>(f.doc.GetPage(1)->GetMatrix());
  for (double y : {150.0, 150.6, 302.0, 450.0}) {
    GraphicLine line;
    line.pos = y;
    tok->hLines.push_back(line);
  }
  f.TS(1, 0)->GetHLsCalcParams().SetMode(HLsCalcParams::modeVG);
  f.TS(1, 0)->GetHLsCalcParams().SetShift(2);
  f.TS(1, 1)->GetHLsCalcParams().SetMode(HLsCalcParams::modeVG);
  f.doc.GetPage(1)->GetAutoRowLines() = {500, 550};
  // Table 0 only: the lines of table 1 stay.
  f.doc.CalcHLs({1}, {tok}, {0}, {}, false, nullptr);
  EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{148, 500, 550}));
  EXPECT_EQ(f.Page(1).GetDrawCount(), 0u);
  // Tables {1, 0}: both, in order; the custom row lines when switched on,
  // with the caller's parameters in the sorted tables' order.
  f.doc.GetPage(1)->GetCSData()->custHorLinesEnabled = true;
  f.doc.CalcHLs({1}, {tok}, {1, 0},
                {HLsCalcParams(HLsCalcParams::modeVG, 0, 0), HLsCalcParams(HLsCalcParams::modeVG, 0, 10)}, false,
                nullptr);
  EXPECT_EQ(f.doc.GetPage(1)->GetCustHorLines(), (std::vector<double>{150, 440}));
  EXPECT_EQ(f.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{148, 500, 550}));
  f.doc.GetPage(1)->GetCSData()->custHorLinesEnabled = false;

  // Key column 0: only text of column 1 makes lines; a first line without
  // text above it in the table goes again.
  f.TS(1, 0)->GetHLsCalcParams().SetMode(HLsCalcParams::modeKeyCol);
  f.TS(1, 0)->GetHLsCalcParams().SetShift(0);
  // The table's column lines at 0 and 90 make the columns of its text.
  f.TS(1, 0)->GetCols() = {VertLine(0, VertLine::automatic, L"", L""), VertLine(90, VertLine::automatic, L"", L"")};
  f.Page(2).AddText(u"k1", UnrotatedRect(10, 120, 50, 130), 1, 1);
  f.Page(2).AddText(u"v1", UnrotatedRect(100, 115, 150, 125), 1, 2);
  f.Page(2).AddText(u"k2", UnrotatedRect(10, 160, 50, 170), 2, 1);
  f.Page(2).AddText(u"x", UnrotatedRect(100, 200, 150, 240), 3, 2);
  f.doc.CalcHLs({2}, {}, {0}, {}, false, nullptr);
  // Lines at 128 (k1) and 168 (k2); nothing lies above 128 but v1 at 123,
  // so 128 stays; column 2's text at 232 makes none.
  EXPECT_EQ(f.doc.GetPage(2)->GetAutoRowLines(), (std::vector<double>{128, 168}));
  // Without v1 the first line has no text above it and goes.
  RowFixture g(1, {{{1, 1}, {{100, 300}}}});
  g.TS(1, 0)->GetHLsCalcParams().SetMode(HLsCalcParams::modeKeyCol);
  g.Page(1).AddText(u"k1", UnrotatedRect(10, 120, 50, 130), 1, 1);
  g.Page(1).AddText(u"k2", UnrotatedRect(10, 160, 50, 170), 2, 1);
  g.doc.CalcHLs({1}, {}, {}, {}, false, nullptr);
  EXPECT_EQ(g.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{168}));
  // Only own parameters (the key column is one) and no tokenizer given: the
  // page is drawn all the same, once, and gives the same lines.
  g.doc.CalcHLs({1}, {}, {}, {}, true, nullptr);
  EXPECT_EQ(g.Page(1).GetDrawCount(), 2u);
  EXPECT_EQ(g.doc.GetPage(1)->GetAutoRowLines(), (std::vector<double>{168}));
  // A tokenizer list with a gap: only the page without one is drawn.
  RowFixture h(2, {{{1, 2}, {{100, 300}}}});
  h.TS(1, 0)->GetHLsCalcParams().SetMode(HLsCalcParams::modeKeyCol);
  auto given = std::make_shared<Tokenizer>(h.doc.GetPage(1)->GetMatrix());
  h.doc.CalcHLs({1, 2}, {given, nullptr}, {}, {}, false, nullptr);
  EXPECT_EQ(h.Page(1).GetDrawCount(), 0u);
  EXPECT_EQ(h.Page(2).GetDrawCount(), 1u);
}

TEST(EngineTemplateStructs, CalcHLsDrawsEachPageOnceWithProgress) {
  RowFixture f(3, {{{1, 3}, {{100, 300}, {400, 500}}}});
  for (PageNo p = 1; p <= 3; ++p)
    f.Page(p).AddText(u"row", UnrotatedRect(10, 150, 50, 160), 1, 1);
  RecordingMonitor monitor;
  f.doc.CalcHLs({1, 2, 3}, {}, {}, {}, false, &monitor);
  for (PageNo p = 1; p <= 3; ++p)
    EXPECT_EQ(f.Page(p).GetDrawCount(), 1u) << p;
  EXPECT_NE(std::find(monitor.messages.begin(), monitor.messages.end(), 7), monitor.messages.end());
  EXPECT_FALSE(monitor.positions.empty());
  // A failing page's drawing passes through; earlier pages keep their lines.
  f.Page(2).SetFailDrawing(true);
  EXPECT_EQ(ThrownCode([&] { f.doc.CalcHLs({1, 2, 3}, {}, {}, {}, false, nullptr); }), "WRT::pdfSyntax");
  EXPECT_FALSE(f.doc.GetPage(1)->GetAutoRowLines().empty());
}

} // namespace TemplateStructsTest
} // namespace WRT
} // namespace Brevanteclor
