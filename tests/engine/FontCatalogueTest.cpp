#include "tests/engine/EngineTestSupport.h"

#include "common/StringConversions.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/fonts/FontChoice.h"
#include "engine/input/Font.h"

#include <atomic>
#include <functional>
#include <map>
#include <stdexcept>
#include <thread>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

TEST(EngineFontRecord, SplitName) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"TimesNewRomanPS-BoldMT", L"Times New Roman Bold"},
      {L"ArialMT", L"Arial"},
      {L"MSMincho", L"MS Mincho"},
      {L"Wingdings3", L"Wingdings 3"},
      {L"DejaVuSans-Bold", L"Deja Vu Sans Bold"},
      {L"LiberationSans-BoldItalic", L"Liberation Sans Bold Italic"},
      {L"ABCdef", L"AB Cdef"},
      {L"LiSu", L"LiSu"},
      {L"SimLi", L"Sim Li"},
      {L"Li-Su", L"LiSu"},
      {L"12-34", L"12 34"},
      {L"\u00e9\u00e8", L""},
      {L"JCfg", L"PilGi"},
      {L"SegoeUI-Bold", L"Segoe UI Bold"},
  };
  for (const auto& c : cases) {
    FontRecord r;
    r.rawName = c.first;
    r.SplitName();
    EXPECT_EQ(r.name, c.second) << KOB::WStrToU8Sys(c.first);
  }
  FontRecord special;
  special.rawName = L"JCfg";
  special.SplitName();
  EXPECT_TRUE(special.faceName.empty());
}

TEST(EngineFontRecord, IsMatch) {
  struct Case {
    const wchar_t* raw;
    const wchar_t* common;
    const wchar_t* ignorable1;
    const wchar_t* ignorable2;
    bool match;
  };
  const Case cases[] = {
      {L"TimesNewRomanPS", L"Times New Roman", L"MS", L"Regular", true},
      {L"TimesNewRomanPS-BoldMT", L"Times New Roman", L"MS", L"Regular", false},
      {L"Arial", L"Arial Bold", L"MS", nullptr, false},
      {L"ArialNarrow-Regular", L"Arial Narrow", L"MS", nullptr, false},
      {L"ArialNarrow-Regular", L"Arial Narrow Bold", L"MS", L"Regular", false},
      {L"ArialNarrow-Bold", L"Arial Narrow Bold", L"MS", L"Regular", true},
      {L"Arial-Regular", L"Arial", L"MS", L"Regular", true},
      // A word must be the whole word of the common name, not its start.
      {L"Arial", L"Arial Narrow", L"MS", nullptr, false},
      {L"Ari", L"Arial", L"MS", nullptr, false},
      {L"ArialNarrow", L"Arial", L"MS", nullptr, false},
      {L"CourierNewPS-ItalicMT", L"Courier New Italic", L"MS", nullptr, true},
      {L"CourierNewPS-Italic", L"Courier New Bold Italic", L"MS", nullptr, false},
      // Ignorable words may come between the common name's words.
      {L"TimesMSNewRoman", L"Times New Roman", L"MS", L"Regular", true},
      {L"LiberationSerif-Regular", L"Liberation Serif", L"MS", L"Regular", true},
      {L"DejaVuSansMono-Bold", L"Deja Vu Sans Mono Bold", L"MS", L"Regular", true},
      {L"DejaVuSansMono-Bold", L"Deja Vu Sans Mono", L"MS", L"Regular", false},
      // Blanks around and between the common name's words do not count.
      {L"ArialNarrow-Bold", L" Arial  Narrow Bold ", L"MS", nullptr, true},
      {L"ArialNarrow-Bold", L"Arial  Narrow", L"MS", nullptr, false},
      {L"MSGothic", L"Gothic", L"MS", nullptr, true},
      {L"MSGothic", L"", L"MS", nullptr, false},
      {L"MS", L"  ", L"MS", nullptr, true},
  };
  for (const Case& c : cases) {
    FontRecord r;
    r.rawName = c.raw;
    r.SplitName();
    EXPECT_EQ(r.IsMatch(c.common, c.ignorable1, c.ignorable2), c.match) << KOB::WStrToU8Sys(c.raw);
  }
}

class EngineFontCatalogue : public ::testing::Test {
protected:
  void Inject(const std::vector<std::pair<std::string, std::wstring>>& fonts) {
    SystemFontSource source;
    source.scan = [fonts](std::vector<std::pair<std::string, std::wstring>>& out) { out = fonts; };
    source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
    SetSystemFontSource(source);
    InitializeCommonFontsWithLinuxSubstitues(true);
  }
  void TearDown() override {
    UnInitializeCommonFonts();
    SetSystemFontSource(SystemFontSource());
  }
  static std::wstring Family(int type) {
    std::lock_guard<std::mutex> guard(GetFontLock());
    std::wstring family, face, file;
    GetCommonFontData(static_cast<CommonFontType>(type), family, face, file);
    return family;
  }
};

TEST_F(EngineFontCatalogue, TableFromNamesSubstitutesAndFallbacks) {
  Inject({{"TimesNewRomanPSMT", L"/f/times.ttf"},
          {"LiberationSerif-Bold", L"/f/lsb.ttf"},
          {"DejaVuSerif-Italic", L"/f/dvi.ttf"},
          {"ArialMT", L"/f/arial.ttf"},
          {"Arial", L"/f/arial2.ttf"},
          {"Arial-Regular", L"/f/arial3.ttf"},
          {"LiberationMono", L"/f/lm.ttf"},
          {"Symbol", L"/f/symbol.ttf"},
          {"Wingdings", L"/f/wd.ttf"},
          {"Wingdings-Regular", L"/f/wdr.ttf"},
          {"ArialMT", L"/f/duplicate.ttf"}});
  const std::vector<CommonFontEntry> table = GetCommonFontTable();
  ASSERT_EQ(table.size(), 21u);
  auto file = [&](int t) { return table[t].record ? table[t].record->filePath : std::wstring(); };
  EXPECT_EQ(file(0), L"/f/times.ttf");
  EXPECT_EQ(table[0].source, CommonFontSource::installed);
  EXPECT_EQ(file(1), L"/f/lsb.ttf");
  EXPECT_EQ(table[1].source, CommonFontSource::liberation);
  EXPECT_EQ(file(2), L"/f/dvi.ttf");
  EXPECT_EQ(table[2].source, CommonFontSource::dejaVu);
  // "ArialMT" is named exactly "Arial" and so never replaced by a later match.
  EXPECT_EQ(file(4), L"/f/arial.ttf");
  EXPECT_EQ(file(13), L"/f/lm.ttf");
  EXPECT_EQ(file(17), L"/f/symbol.ttf");
  // "Wingdings Regular" matches too; the exact name stays.
  EXPECT_EQ(file(18), L"/f/wd.ttf");
  EXPECT_EQ(file(12), L"");
  // 12 falls back to 4 first; 3 to 7, 11, 0 ...: the first with a font.
  EXPECT_EQ(Family(12), L"Arial");
  EXPECT_EQ(Family(3), L"Times New Roman");
  EXPECT_EQ(Family(20), L"Times New Roman");
  EXPECT_EQ(ThrownCode([] { Family(21); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([] { Family(-1); }), "WRT::inconsistency");
  // The symbol fonts leave the installed list (only exact names); the table keeps them.
  const std::vector<FontRecord> installed = GetInstalledFonts();
  for (const FontRecord& r : installed) {
    EXPECT_NE(r.name, L"Symbol");
    EXPECT_NE(r.name, L"Wingdings");
  }
  EXPECT_EQ(installed.size(), 8u);
  // A second initialisation only counts.
  InitializeCommonFontsWithLinuxSubstitues(true);
  EXPECT_EQ(GetInstalledFonts().size(), 8u);
  UnInitializeCommonFonts();
}

TEST_F(EngineFontCatalogue, NamesThatStartWithWordsAMatchSkipsStillTakeTheirStyle) {
  // The table passes over the styles whose first word a font's name cannot
  // start with; "MS", "PS", "MT" and "Regular" before the family must not
  // hide a font from its style, and a word only some styles skip keeps it
  // from the others.
  Inject({{"MSTimesNewRoman", L"/f/mstnr.ttf"},
          {"Regular-Arial-Bold", L"/f/rab.ttf"},
          {"MS-Arial-Bold", L"/f/msab.ttf"},
          {"PSMTCourierNew", L"/f/c.ttf"},
          {"Regular-CourierNew-Bold", L"/f/rcb.ttf"},
          {"MSLiberationSans-Italic", L"/f/lsi.ttf"},
          {"RegularDejaVuSansMono-BoldOblique", L"/f/dvo.ttf"},
          {"Regular", L"/f/regular.ttf"}});
  const std::vector<CommonFontEntry> table = GetCommonFontTable();
  ASSERT_EQ(table.size(), 21u);
  auto file = [&](int t) { return table[t].record ? table[t].record->filePath : std::wstring(); };
  EXPECT_EQ(file(timesNewRoman), L"/f/mstnr.ttf");
  EXPECT_EQ(table[timesNewRoman].source, CommonFontSource::installed);
  // "Arial Bold" skips "MS" only: the "Regular" one is no match for it.
  EXPECT_EQ(file(arialBold), L"/f/msab.ttf");
  EXPECT_EQ(file(courierNew), L"/f/c.ttf");
  // "Courier New Bold" skips "MS" and "Regular".
  EXPECT_EQ(file(courierNewBold), L"/f/rcb.ttf");
  EXPECT_EQ(file(arialItalic), L"/f/lsi.ttf");
  EXPECT_EQ(table[arialItalic].source, CommonFontSource::liberation);
  EXPECT_EQ(file(arial), L"");
  EXPECT_EQ(file(courierNewBoldItalic), L"");
}

TEST_F(EngineFontCatalogue, NoFontsAtAll) {
  Inject({});
  EXPECT_EQ(ThrownCode([] { Family(0); }), "WRT::notInitialized");
  std::wstring family, face, file;
  EXPECT_EQ(ThrownCode([&] { FontEnum_GetBestMatchByName(L"Times-Roman", false, family, face, file); }),
            "WRT::notInitialized");
}

TEST_F(EngineFontCatalogue, ChoiceByName) {
  Inject({{"TimesNewRomanPSMT", L"/f/tnr.ttf"},
          {"TimesNewRomanPS-BoldMT", L"/f/tnrb.ttf"},
          {"Arial-BoldMT", L"/f/ab.ttf"},
          {"ArialMT", L"/f/a.ttf"},
          {"ArialUnicodeMS", L"/f/au.ttf"},
          {"CourierNewPSMT", L"/f/c.ttf"},
          {"MSGothic", L"/f/g.ttf"},
          {"BookmanOldStyle", L"/f/bos.ttf"},
          {"Garamond", L"/f/gar.ttf"},
          {"Garamond-Light", L"/f/garl.ttf"}});
  struct Case {
    const wchar_t* pdfName;
    bool keep;
    bool result;
    const wchar_t* family;
  };
  const Case cases[] = {
      {L"Times-Roman", false, true, L"Times New Roman"},
      {L"Times-Bold", false, true, L"Times New Roman Bold"},
      {L"ABCDEF+TimesNewRomanPS-BoldMT", false, true, L"Times New Roman Bold"},
      {L"ABCDEF+TimesNewRomanPSMT", false, true, L"Times New Roman"},
      // Arial Bold Italic is not installed: its fallbacks 11 and 3 neither, then Arial.
      {L"Helvetica-BlackOblique", false, true, L"Arial"},
      {L"Helvetica-Black", false, true, L"Arial Bold"},
      {L"Helvetica", false, true, L"Arial"},
      {L"Helvetica-Condensed-Black", false, true, L"Arial"},
      {L"Courier", false, true, L"Courier New"},
      {L"Symbol", false, true, L"Arial Unicode MS"},
      {L"ABCDEF+Symbol", false, true, L"Arial Unicode MS"},
      {L"ZapfDingbats", false, true, L"Arial Unicode MS"},
      {L"MSGothic", false, false, L""},
      {L"Garamond", false, true, L"Garamond"},
      {L"Garamond-Light", false, true, L"Garamond Light"},
      {L"SabonBold", false, true, L"Times New Roman Bold"},
      {L"Frutiger-Bold", false, true, L"Arial Bold"},
      {L"Unknown", false, false, L""},
      {L"Unknown", true, true, L"Unknown"},
      // The best record has one matched and two unmatched words, one of them
      // "Old": no match, though it is the only candidate.
      {L"Bookman-Demi", false, false, L""},
      // With the keep flag the text stays, the old style is not taken.
      {L"Bookman-Demi", true, true, L"Bookman-Demi"},
      {L"SomeExtraFont", true, true, L"Some     Font"},
  };
  for (const Case& c : cases) {
    std::wstring family = L"", face, file;
    const bool result = FontEnum_GetBestMatchByName(c.pdfName, c.keep, family, face, file);
    EXPECT_EQ(result, c.result) << KOB::WStrToU8Sys(c.pdfName);
    EXPECT_EQ(family, c.family) << KOB::WStrToU8Sys(c.pdfName);
  }
}

TEST_F(EngineFontCatalogue, ChoiceByNameAmongEqualScores) {
  // The list in scan order: two records of one score, and a Stout face with
  // fewer unmatched words than the record before it.
  Inject({{"ArialMT", L"/f/a.ttf"},
          {"FooSans", L"/f/foosans.ttf"},
          {"FooSerif", L"/f/fooserif.ttf"},
          {"GoudyHeavyFace", L"/f/goudyhf.ttf"},
          {"GoudyStout", L"/f/goudystout.ttf"}});
  const struct {
    const wchar_t* pdfName;
    const wchar_t* file;
  } cases[] = {
      // Both Foo records score 1 matched, 1 unmatched: the earlier one wins.
      {L"ABCDEF+Foo-Regular", L"/f/foosans.ttf"},
      // The Stout face would win on fewer unmatched words, but a Goudy name
      // without "Stout" does not take it.
      {L"Goudy-Bold", L"/f/goudyhf.ttf"},
      {L"Goudy-Stout", L"/f/goudystout.ttf"},
  };
  for (const auto& c : cases) {
    std::wstring family, face, file;
    EXPECT_TRUE(FontEnum_GetBestMatchByName(c.pdfName, false, family, face, file)) << KOB::WStrToU8Sys(c.pdfName);
    EXPECT_EQ(file, c.file) << KOB::WStrToU8Sys(c.pdfName);
  }
}

TEST_F(EngineFontCatalogue, ChoiceByFlags) {
  Inject({{"TimesNewRomanPSMT", L"/f/tnr.ttf"},
          {"TimesNewRomanPS-ItalicMT", L"/f/tnri.ttf"},
          {"TimesNewRomanPS-BoldItalicMT", L"/f/tnrbi.ttf"},
          {"ArialMT", L"/f/a.ttf"},
          {"Arial-BoldMT", L"/f/ab.ttf"},
          {"CourierNewPS-BoldItalicMT", L"/f/cbi.ttf"},
          {"CourierNewPSMT", L"/f/c.ttf"}});
  struct Case {
    const wchar_t* name;
    bool fixed, serif, script, italic, unicode;
    const wchar_t* family;
  };
  const Case cases[] = {
      {L"Foo-Bold", true, false, false, true, false, L"Courier New Bold Italic"},
      {L"Foo", true, false, false, false, false, L"Courier New"},
      {L"Foo", false, true, false, false, false, L"Times New Roman"},
      {L"Foo-Bold", false, false, false, false, false, L"Arial Bold"},
      {L"Foo", false, false, true, false, false, L"Times New Roman Italic"},
      {L"Foo-Bold", false, false, true, false, false, L"Times New Roman Bold Italic"},
      // No Arial Unicode MS installed: as without the request.
      {L"Foo", false, false, false, false, true, L"Arial"},
  };
  for (const Case& c : cases) {
    Font font;
    font.name = c.name;
    font.fixedPitch = c.fixed;
    font.serif = c.serif;
    font.script = c.script;
    font.italic = c.italic;
    std::wstring family, face, file;
    FontEnum_GetBestMatch(&font, c.unicode, family, face, file);
    EXPECT_EQ(family, c.family) << KOB::WStrToU8Sys(c.name) << c.fixed << c.serif << c.script << c.italic;
  }
  std::wstring family, face, file;
  EXPECT_EQ(ThrownCode([&] { FontEnum_GetBestMatch(nullptr, false, family, face, file); }), "WRT::wrongParam");
}

TEST_F(EngineFontCatalogue, ScriptFontsAreChosenByName) {
  Inject({{"ArialMT", L"/f/a.ttf"}, {"FreestyleScript", L"/f/fs1.ttf"}, {"FreestyleScript-Regular", L"/f/fs2.ttf"}});
  Font font;
  font.script = true;
  std::wstring family, face, file;
  FontEnum_GetBestMatch(&font, false, family, face, file);
  EXPECT_EQ(file, L"/f/fs1.ttf");
}

// Starting up scans nothing; the first read scans once, however many threads
// ask at the same moment, and every reader sees the whole catalogue.
TEST(EngineFontCatalogueOnFirstUse, ScannedOnceOnFirstRead) {
  struct Reader {
    const char* what;
    std::function<size_t()> read;
  };
  const Reader readers[] = {
      {"GetInstalledFonts", [] { return GetInstalledFonts().size(); }},
      {"GetCommonFontTable", [] { return GetCommonFontTable()[4].record ? size_t(1) : size_t(0); }},
      {"GetInstalledFontRecords",
       [] {
         std::lock_guard<std::mutex> guard(GetFontLock());
         return GetInstalledFontRecords().size();
       }},
      {"HasCommonFontRecord",
       [] {
         std::lock_guard<std::mutex> guard(GetFontLock());
         return HasCommonFontRecord(arial) ? size_t(1) : size_t(0);
       }},
      {"GetCommonFontData",
       [] {
         std::lock_guard<std::mutex> guard(GetFontLock());
         std::wstring family, face, file;
         GetCommonFontData(arialUnicodeMS, family, face, file);
         return file == L"/f/arial.ttf" ? size_t(1) : size_t(0);
       }},
      {"FontEnum_GetBestMatchByName",
       [] {
         std::wstring family, face, file;
         return FontEnum_GetBestMatchByName(L"ArialMT", false, family, face, file) && file == L"/f/arial.ttf"
                    ? size_t(1)
                    : size_t(0);
       }},
  };
  for (const Reader& reader : readers) {
    std::atomic<int> scans{0};
    SystemFontSource source;
    source.scan = [&scans](std::vector<std::pair<std::string, std::wstring>>& out) {
      ++scans;
      out = {{"ArialMT", L"/f/arial.ttf"}, {"TimesNewRomanPSMT", L"/f/times.ttf"}};
    };
    source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
    SetSystemFontSource(source);
    InitializeCommonFontsWithLinuxSubstitues(true);
    InitializeCommonFontsWithLinuxSubstitues(true);
    EXPECT_EQ(scans.load(), 0) << reader.what;
    std::atomic<bool> go{false};
    size_t results[2] = {0, 0};
    std::thread first([&] {
      while (!go.load()) {
      }
      results[0] = reader.read();
    });
    std::thread second([&] {
      while (!go.load()) {
      }
      results[1] = reader.read();
    });
    go = true;
    first.join();
    second.join();
    EXPECT_EQ(scans.load(), 1) << reader.what;
    EXPECT_GT(results[0], 0u) << reader.what;
    EXPECT_EQ(results[0], results[1]) << reader.what;
    EXPECT_EQ(GetInstalledFonts().size(), 2u) << reader.what;
    EXPECT_EQ(scans.load(), 1) << reader.what;
    UnInitializeCommonFonts();
    UnInitializeCommonFonts();
    SetSystemFontSource(SystemFontSource());
  }
}

// The build owed done ahead scans once and leaves the catalogue a first read
// would have built: the same table, read later without a scan; with no build
// owed (none asked for, or done already) it scans nothing.
TEST(EngineFontCatalogueOnFirstUse, BuiltAheadAsOnFirstRead) {
  int scans = 0;
  SystemFontSource source;
  source.scan = [&scans](std::vector<std::pair<std::string, std::wstring>>& out) {
    ++scans;
    out = {{"ArialMT", L"/f/arial.ttf"}, {"TimesNewRomanPSMT", L"/f/times.ttf"}, {"CourierNewPSMT", L"/f/cour.ttf"}};
  };
  source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
  const auto files = [] {
    std::vector<std::wstring> table;
    for (const CommonFontEntry& entry : GetCommonFontTable())
      table.push_back(entry.record ? entry.record->filePath : L"-");
    return table;
  };
  SetSystemFontSource(source);
  BuildOwedCommonFonts();
  EXPECT_EQ(scans, 0) << "nothing owed before an initialisation";
  InitializeCommonFontsWithLinuxSubstitues(true);
  const std::vector<std::wstring> lazily = files();
  EXPECT_EQ(scans, 1);
  UnInitializeCommonFonts();
  SetSystemFontSource(source);
  InitializeCommonFontsWithLinuxSubstitues(true);
  BuildOwedCommonFonts();
  EXPECT_EQ(scans, 2);
  BuildOwedCommonFonts();
  std::wstring family, face, file;
  EXPECT_TRUE(FontEnum_GetBestMatchByName(L"ArialMT", false, family, face, file));
  EXPECT_EQ(file, L"/f/arial.ttf");
  EXPECT_EQ(files(), lazily);
  EXPECT_EQ(GetInstalledFonts().size(), 3u);
  EXPECT_EQ(scans, 2);
  UnInitializeCommonFonts();
  SetSystemFontSource(SystemFontSource());
}

// A build ahead that fails leaves the build owed: the first read scans again
// and raises the failure itself, and a later read finds what that left.
TEST(EngineFontCatalogueOnFirstUse, AFailedBuildAheadStaysOwed) {
  int scans = 0;
  SystemFontSource source;
  source.scan = [&scans](std::vector<std::pair<std::string, std::wstring>>& out) {
    if (++scans <= 2)
      throw std::runtime_error("fonts cannot be listed");
    out = {{"ArialMT", L"/f/arial.ttf"}};
  };
  source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
  SetSystemFontSource(source);
  InitializeCommonFontsWithLinuxSubstitues(true);
  EXPECT_THROW(BuildOwedCommonFonts(), std::runtime_error);
  EXPECT_EQ(scans, 1);
  EXPECT_THROW(GetInstalledFonts(), std::runtime_error) << "the first read builds again and fails itself";
  EXPECT_EQ(scans, 2);
  EXPECT_NO_THROW(GetInstalledFonts());
  EXPECT_EQ(scans, 2) << "a build that failed on a read is not asked again, as before";
  UnInitializeCommonFonts();
  SetSystemFontSource(SystemFontSource());
}

// A source set while the catalogue is in use waits for the next build; a
// build owed from before it keeps the source it was asked with.
TEST(EngineFontCatalogueOnFirstUse, SourceOfTheInitialisationBuilds) {
  auto sourceOf = [](std::vector<std::pair<std::string, std::wstring>> fonts, int& scans) {
    SystemFontSource source;
    source.scan = [fonts, &scans](std::vector<std::pair<std::string, std::wstring>>& out) {
      ++scans;
      out = fonts;
    };
    source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
    return source;
  };
  int scansA = 0, scansB = 0;
  SetSystemFontSource(sourceOf({{"ArialMT", L"/f/a.ttf"}}, scansA));
  InitializeCommonFontsWithLinuxSubstitues(true);
  SetSystemFontSource(sourceOf({{"CourierNewPSMT", L"/f/b.ttf"}}, scansB));
  UnInitializeCommonFonts();
  InitializeCommonFontsWithLinuxSubstitues(true);
  // Both builds happened, one from each source, and their records stay together.
  const std::vector<CommonFontEntry> table = GetCommonFontTable();
  EXPECT_EQ(scansA, 1);
  EXPECT_EQ(scansB, 1);
  ASSERT_TRUE(table[arial].record);
  EXPECT_EQ(table[arial].record->filePath, L"/f/a.ttf");
  ASSERT_TRUE(table[courierNew].record);
  EXPECT_EQ(table[courierNew].record->filePath, L"/f/b.ttf");
  UnInitializeCommonFonts();
  // Set at count 0, the new source replaces an owed build that never ran.
  int scansC = 0;
  SetSystemFontSource(sourceOf({{"ArialMT", L"/f/c.ttf"}}, scansC));
  InitializeCommonFontsWithLinuxSubstitues(true);
  UnInitializeCommonFonts();
  SetSystemFontSource(SystemFontSource());
  EXPECT_EQ(scansC, 0);
  EXPECT_TRUE(GetInstalledFonts().empty());
}

// The system's own fonts: the Liberation files stand for the common fonts.
TEST(EngineSystemFonts, LiberationFilesInTheTable) {
  SetSystemFontSource(SystemFontSource());
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::map<int, std::string> expected = {
      {0, "LiberationSerif-Regular.ttf"},      {1, "LiberationSerif-Bold.ttf"},
      {2, "LiberationSerif-Italic.ttf"},       {3, "LiberationSerif-BoldItalic.ttf"},
      {4, "LiberationSans-Regular.ttf"},       {5, "LiberationSans-Bold.ttf"},
      {6, "LiberationSans-Italic.ttf"},        {7, "LiberationSans-BoldItalic.ttf"},
      {8, "LiberationSansNarrow-Regular.ttf"}, {9, "LiberationSansNarrow-Bold.ttf"},
      {10, "LiberationSansNarrow-Italic.ttf"}, {11, "LiberationSansNarrow-BoldItalic.ttf"},
      {13, "LiberationMono-Regular.ttf"},      {14, "LiberationMono-Bold.ttf"},
      {15, "LiberationMono-Italic.ttf"},       {16, "LiberationMono-BoldItalic.ttf"}};
  const std::vector<CommonFontEntry> table = GetCommonFontTable();
  for (const auto& e : expected) {
    ASSERT_TRUE(table[e.first].record) << e.first;
    const std::string path = KOB::WStrToU8Sys(table[e.first].record->filePath);
    EXPECT_EQ(path.substr(path.rfind('/') + 1), e.second) << e.first;
  }
}

std::string FcMatch(const std::string& family, int weight, int slant, int width, bool mono) {
  std::string pattern = family + ":weight=" + std::to_string(weight) + ":slant=" + std::to_string(slant) +
                        ":width=" + std::to_string(width) + (mono ? ":spacing=100" : "");
  return RunCommand("fc-match -f '%{file}' '" + pattern + "'");
}

TEST(EngineSystemFonts, FindSystemFontFileAsFcMatch) {
  const char* families[] = {"Times New Roman", "Arial", "Arial Narrow", "Courier New", "DejaVu Sans", "Nimbus Roman"};
  for (const char* family : families)
    for (int style = 0; style < 4; ++style) {
      const int weight = (style & 1) ? 200 : 80, slant = (style & 2) ? 100 : 0;
      const int width = std::string(family) == "Arial Narrow" ? 75 : 100;
      const bool mono = std::string(family) == "Courier New";
      std::wstring file;
      ASSERT_TRUE(FindSystemFontFile(family, file, weight, slant, width, mono));
      EXPECT_EQ(KOB::WStrToU8Sys(file), FcMatch(family, weight, slant, width, mono)) << family << style;
    }
}

// Installed fonts under names the catalogue does not know: every type comes
// from fontconfig, and each is the file fc-match names for the same pattern.
TEST(EngineSystemFonts, TypesFilledByFontconfig) {
  const std::string list = RunCommand("fc-list -f '%{file}\\n' :scalable=true");
  std::vector<std::pair<std::string, std::wstring>> fonts;
  size_t start = 0;
  for (size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string path = list.substr(start, end - start);
    fonts.push_back({"Unnamed" + std::to_string(fonts.size()), KOB::U8ToWStr(KOB::U8String(path.begin(), path.end()))});
  }
  ASSERT_FALSE(fonts.empty());
  SystemFontSource source;
  source.scan = [&](std::vector<std::pair<std::string, std::wstring>>& out) { out = fonts; };
  SetSystemFontSource(source);
  InitializeCommonFontsWithLinuxSubstitues(true);
  const std::vector<CommonFontEntry> table = GetCommonFontTable();
  int filled = 0;
  for (int t = 0; t <= 16; ++t) {
    if (t == 12)
      continue;
    const char* families[] = {"Times New Roman", "Arial", "Arial Narrow", "Courier New"};
    const int family = t < 4 ? 0 : t < 8 ? 1 : t < 12 ? 2 : 3;
    const int style = t < 12 ? t % 4 : t - 13;
    ASSERT_TRUE(table[t].record) << t;
    EXPECT_EQ(table[t].source, CommonFontSource::fontconfig);
    EXPECT_EQ(KOB::WStrToU8Sys(table[t].record->filePath),
              FcMatch(families[family], (style & 1) ? 200 : 80, (style & 2) ? 100 : 0, family == 2 ? 75 : 100,
                      family == 3))
        << t;
    ++filled;
  }
  EXPECT_EQ(filled, 16);
  UnInitializeCommonFonts();
  SetSystemFontSource(SystemFontSource());
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
