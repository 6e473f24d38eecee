// The installed-font collection: names split into words, exact-name tests,
// the standard family slots and the mapping of document fonts to installed
// ones, over collections made in the test; and the packed bit reader.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/Warnings.h"
#include "pdf/cos/Library.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/GetBitsValue.h"
#include "pdf/dal/helpers/FontCollector.h"
#include "pdf/freetype/Face.h"
#include "pdf/freetype/Library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

// The name half of the mapping, which a font dictionary's name and flags
// reach through GetFontMapping.
struct FontCollectorNameProbe {
  // A collection of the installed fonts named (PostScript name, path) and
  // the resource font files given, built as the folder walks build it.
  static Fonts::FontCollector Make(const std::vector<std::pair<std::string, std::wstring>>& named,
                                   const std::vector<std::wstring>& resourceFonts) {
    return Fonts::FontCollector(named, resourceFonts);
  }
  static void MapName(const Fonts::FontCollector& collector, const std::string& requested, uint32_t flags,
                      std::string& name, std::wstring& path, bool cjk = false) {
    collector.MapName(requested, flags, name, path, cjk, Place);
  }
  // The entry the probe stands for, as the mapping's failures name it.
  static constexpr const char* Place =
      "void Brevanteclor::MUZ::DAL::Helpers::Fonts::FontCollector::GetFontMapping(...) const";
};

} // namespace Helpers
} // namespace DAL
namespace FontCollectorTestDetail {

using namespace FontTestSupport;
using Collector = DAL::Helpers::Fonts::FontCollector;
using FontRecord = DAL::Helpers::Fonts::FontRecord;
namespace AT = AdpTestSupport;

std::vector<std::string> Words(const std::string& postScriptName) {
  FontRecord record;
  Collector::SplitName(record, postScriptName);
  return record.words;
}

TEST(FontCollector, PostScriptNamesSplitIntoWords) {
  typedef std::vector<std::string> W;
  EXPECT_EQ(Words("TimesNewRomanPS-BoldItalicMT"), (W{"Times", "New", "Roman", "PS", "Bold", "Italic", "MT"}));
  EXPECT_EQ(Words("ArialMT"), (W{"Arial", "MT"}));
  EXPECT_EQ(Words("DejaVuSans-Bold"), (W{"Deja", "Vu", "Sans", "Bold"}));
  EXPECT_EQ(Words("Wingdings3"), (W{"Wingdings", "3"}));
  EXPECT_EQ(Words("MSMincho"), (W{"MS", "Mincho"}));
  EXPECT_EQ(Words("ABCdef"), (W{"AB", "Cdef"}));
  EXPECT_EQ(Words("LiberationSans"), (W{"Liberation", "Sans"}));
  EXPECT_EQ(Words("JCsmPC"), (W{"PCMyungjo"}));
  EXPECT_TRUE(Words("---").empty());
}

TEST(FontCollector, ExactNamesAllowIgnorableWords) {
  FontRecord record;
  Collector::SplitName(record, "TimesNewRomanPSMT");
  EXPECT_TRUE(Collector::IsExactMatch(record, "Times New Roman", "PS", "MT", "MS", nullptr));
  EXPECT_FALSE(Collector::IsExactMatch(record, "Times New Roman Bold", "PS", "MT", "MS", nullptr));
  EXPECT_EQ(AT::CodeOf([&] { Collector::IsExactMatch(record, "", nullptr, nullptr, nullptr, nullptr); }),
            "MUZ::ERR_WRONG_PARAM");
}

Collector Make(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::wstring>> installed;
  for (const std::string& name : names)
    installed.emplace_back(name, L"/fonts/" + std::wstring(name.begin(), name.end()));
  return DAL::Helpers::FontCollectorNameProbe::Make(installed, {});
}

std::string Mapped(const Collector& collector, const std::string& name, uint32_t flags = 0) {
  std::string record;
  std::wstring path;
  DAL::Helpers::FontCollectorNameProbe::MapName(collector, name, flags, record, path);
  return record;
}

TEST(FontCollector, LiberationFillsTheSlotsWithoutTheMicrosoftFonts) {
  const Collector collector =
      Make({"LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic", "LiberationSans-BoldItalic",
            "LiberationSansNarrow", "LiberationSansNarrow-Bold", "LiberationSerif", "LiberationSerif-Bold",
            "LiberationSerif-Italic", "LiberationSerif-BoldItalic", "LiberationMono", "LiberationMono-Bold",
            "LiberationMono-Italic", "LiberationMono-BoldItalic", "URWGothic-Book"});
  EXPECT_EQ(collector.GetSlots().size(), 15u);
  EXPECT_EQ(collector.GetSlots().at(6).name, "Liberation Sans Narrow");
  EXPECT_EQ(collector.GetRecords().size(), 14u) << "Gothic fonts are neither listed nor mapped";
  // Style fallback: no record matches the name, flags and words choose the slot.
  EXPECT_EQ(Mapped(collector, "Unknown-Font"), "Liberation Sans");
  EXPECT_EQ(Mapped(collector, "Unknown-Font", 2), "Liberation Serif");
  EXPECT_EQ(Mapped(collector, "Unknown-BoldItalic", 2), "Liberation Serif Bold Italic");
  EXPECT_EQ(Mapped(collector, "Unknown", 1 | 0x40000), "Liberation Mono Bold");
  EXPECT_EQ(Mapped(collector, "Helvetica-BoldOblique"), "Liberation Sans Bold Italic");
}

// A narrow or condensed sans font that no installed record names (Helvetica
// Condensed, Arial Narrow on a system without Arial) takes the narrow slot:
// the file's widths are those of narrow letters, and the regular face's
// letters drawn at those widths run into each other. Judged by the advance
// of "m" in the face each name is given: Helvetica Narrow's own is 0.683 em
// (0.729 bold), the regular Liberation Sans' 0.833 (0.889 bold).
TEST(FontCollector, NarrowFontsWithoutTheirRecordKeepNarrowLetters) {
  const std::string folder = "/usr/share/fonts/truetype/liberation/";
  if (!std::filesystem::exists(folder + "LiberationSansNarrow-Regular.ttf") ||
      !std::filesystem::exists(folder + "LiberationSans-Regular.ttf"))
    GTEST_SKIP() << "fonts-liberation not installed";
  std::vector<std::pair<std::string, std::wstring>> installed;
  const std::pair<const char*, const char*> files[] = {{"LiberationSans", "LiberationSans-Regular"},
                                                       {"LiberationSans-Bold", "LiberationSans-Bold"},
                                                       {"LiberationSansNarrow", "LiberationSansNarrow-Regular"},
                                                       {"LiberationSansNarrow-Bold", "LiberationSansNarrow-Bold"}};
  for (const auto& file : files) {
    const std::string path = folder + file.second + ".ttf";
    if (std::filesystem::exists(path))
      installed.emplace_back(file.first, std::wstring(path.begin(), path.end()));
  }
  const Collector collector = DAL::Helpers::FontCollectorNameProbe::Make(installed, {});
  const auto library = std::make_shared<FreeType::Library>();
  for (const char* name :
       {"Helvetica-Condensed", "Helvetica-Narrow", "ArialNarrow", "Helvetica-Condensed-Bold", "Univers-Condensed"}) {
    SCOPED_TRACE(name);
    std::string record;
    std::wstring path;
    DAL::Helpers::FontCollectorNameProbe::MapName(collector, name, 0, record, path);
    ASSERT_FALSE(path.empty());
    FreeType::Face face(library, path);
    ASSERT_TRUE(face.SetCharmap(FreeType::Face::Unicode));
    const double advance = face.GetGlyphHorAdvance(face.GetGlyphIndex('m'), FT_LOAD_NO_SCALE);
    EXPECT_LT(advance, 0.75) << record;
  }
}

// The collection has no narrow italic slot: a condensed oblique sans with
// no record of its own keeps the narrow letters its widths were made for and
// is drawn upright, the italic face's wide letters would overrun them.
TEST(FontCollector, CondensedObliqueFontsTakeTheUprightNarrowFace) {
  const Collector collector =
      Make({"LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic", "LiberationSans-BoldItalic",
            "LiberationSansNarrow", "LiberationSansNarrow-Bold"});
  const struct {
    const char* name;
    uint32_t flags;
    const char* expected;
  } cases[] = {
      {"Univers-CondensedOblique", 0, "Liberation Sans Narrow"},
      {"Univers-CondensedOblique", 0x40, "Liberation Sans Narrow"},
      {"Univers-CondensedBoldOblique", 0x40, "Liberation Sans Narrow Bold"},
      {"Univers-Oblique", 0x40, "Liberation Sans Italic"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Mapped(collector, c.name, c.flags), c.expected) << c.name << " flags " << c.flags;
}

TEST(FontCollector, NamesAreScoredByTheirWords) {
  const Collector collector =
      Make({"ArialMT", "Arial-BoldMT", "ITCGaramond-Bold", "Garamond-Bold", "TimesNewRomanPSMT"});
  EXPECT_EQ(collector.GetSlots().at(0).name, "Arial MT");
  EXPECT_EQ(collector.GetSlots().at(1).name, "Arial Bold MT");
  EXPECT_EQ(Mapped(collector, "Times-Roman"), "Times New Roman PS MT");
  EXPECT_EQ(Mapped(collector, "ITCGaramond-Bold"), "ITC Garamond Bold");
  EXPECT_EQ(Mapped(collector, "Garamond-Bold"), "Garamond Bold");
  EXPECT_EQ(Mapped(collector, "Arial,Bold"), "Arial Bold MT");
}

// The renames, the flags' style words, the scoring's ties and exceptions,
// the special families and the fallbacks, each over a small collection of
// installed PostScript names in collection order.
TEST(FontCollector, NamesFlagsAndFallbacksChooseTheRecord) {
  const uint32_t forceBold = 0x40000;
  struct Case {
    const char* what;
    std::vector<std::string> installed;
    const char* requested;
    uint32_t flags;
    const char* expected;
  };
  const Case cases[] = {
      {"UltraCompressed takes slot 6", {"ArialMT", "ArialNarrow", "GillSans-Condensed"}, "Helvetica-UltraCompressed", 0,
       "Gill Sans Condensed"},
      {"UltraCompressed takes slot 4 when 6 is empty", {"ArialMT", "ArialNarrow"}, "Helvetica-UltraCompressed", 0,
       "Arial Narrow"},
      {"Wingdings3 is Wingdings 3", {"Wingdings3-Bold", "Wingdings3", "ArialMT"}, "Wingdings3,Bold", 0, "Wingdings 3"},
      {"Wingdings.3 is Wingdings 3", {"Wingdings3-Bold", "Wingdings3", "ArialMT"}, "ABC+Wingdings.3-Bold", 0,
       "Wingdings 3"},
      {"Wingdings.2 is Wingdings 2", {"Wingdings3", "Wingdings2-Bold", "Wingdings2"}, "Wingdings.2-Bold", 0,
       "Wingdings 2"},
      {"Wingdings-Regular is Wingdings", {"Wingdings-Regular", "Wingdings", "ArialMT"}, "Wingdings-Regular", 0,
       "Wingdings"},
      {"ForceBold appends Bold", {"ArialMT", "Arial-BoldMT"}, "Arial", forceBold, "Arial Bold MT"},
      {"ForceBold leaves a lower-case bold", {"ArialMT", "Arial-BoldMT"}, "Arial,bold", forceBold, "Arial MT"},
      {"Black drops the Bold", {"Arial-Black-Bold", "Arial-Black", "ArialMT"}, "Arial-Black-Bold", 0, "Arial Black"},
      {"ForceBold on a Black name drops it again", {"Arial-Black-Bold", "Arial-Black", "ArialMT"}, "Arial-Black",
       forceBold, "Arial Black"},
      {"Italic flag appends Italic", {"ArialMT", "Arial-ItalicMT"}, "Arial", 64, "Arial Italic MT"},
      {"a record named MS alone is no candidate", {"MS", "ArialMT"}, "MS", 0, "Arial MT"},
      {"equal matches: fewer missed wins", {"Foo-Long", "FooMT"}, "Foo", 0, "Foo MT"},
      {"full tie: the earlier record stays", {"Foo-Beta", "Foo-Alpha"}, "Foo", 0, "Foo Beta"},
      {"full tie, other order", {"Foo-Alpha", "Foo-Beta"}, "Foo", 0, "Foo Alpha"},
      {"Goudy never ties over to Stout", {"Goudy-Heavy-Face", "Goudy-Stout"}, "Goudy", 0, "Goudy Heavy Face"},
      {"fewer missed wins for other names", {"Gaudy-Heavy-Face", "Gaudy-Stout"}, "Gaudy", 0, "Gaudy Stout"},
      {"Goudy Stout when asked for", {"Goudy-Heavy", "Goudy-Stout"}, "Goudy-Stout", 0, "Goudy Stout"},
      {"a weak Old match is rejected", {"ArialMT", "ITC-Old-Style-Face"}, "ITC-Bold", 0, "Arial MT"},
      {"Futura Condensed Bold: slot 1", {"ArialMT", "Arial-BoldMT", "ArialNarrow"}, "Futura-CondensedBold", 0,
       "Arial Bold MT"},
      {"Futura Condensed: slot 4", {"ArialMT", "Arial-BoldMT", "ArialNarrow"}, "Futura-Condensed", 0, "Arial Narrow"},
      {"Futura: slot 1", {"ArialMT", "Arial-BoldMT"}, "Futura-Book", 0, "Arial Bold MT"},
      {"MyriadMM: slot 5", {"ArialMT", "ArialNarrow-Bold"}, "MyriadMM", 0, "Arial Narrow Bold"},
      {"Frutiger Light: slot 4", {"ArialMT", "ArialNarrow"}, "Frutiger-Light", 0, "Arial Narrow"},
      {"Frutiger Black Italic: slot 3", {"ArialMT", "Arial-ItalicMT", "Arial-BoldItalicMT"},
       "Frutiger-BlackItalic", 0, "Arial Bold Italic MT"},
      {"Frutiger Italic: slot 2", {"ArialMT", "Arial-ItalicMT", "Arial-BoldItalicMT"}, "Frutiger-Italic", 0,
       "Arial Italic MT"},
      {"Frutiger Bold: slot 1", {"ArialMT", "Arial-BoldMT"}, "Frutiger-Bold", 0, "Arial Bold MT"},
      {"Frutiger: slot 0", {"Arial-BoldMT", "ArialMT"}, "Frutiger-Roman", 0, "Arial MT"},
      {"no match, slot 0 empty: the first record", {"Zeta-Font", "Alpha-Font"}, "Unknown", 0, "Zeta Font"},
      {"Helvetica with ForceBold is Arial Bold", {"ArialMT", "Arial-BoldMT"}, "Helvetica", forceBold,
       "Arial Bold MT"},
      {"Helvetica-Condensed is Arial Narrow", {"ArialMT", "ArialNarrow"}, "Helvetica-Condensed", 0, "Arial Narrow"},
      {"Helvetica-Black is Arial Bold", {"ArialMT", "Arial-BoldMT"}, "Helvetica-Black", 0, "Arial Bold MT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Collector collector = Make(c.installed);
    EXPECT_EQ(Mapped(collector, c.requested, c.flags), c.expected);
  }
}

// Without the resource folders (the object layer stopped) the shipped
// ZapfDingbats file cannot be found: the mapping says which file is missing
// instead of answering with another font. Run in a forked child, which gives
// back the counts it inherited.
void ZapfDingbatsWithoutResources() {
  for (int i = 0; i < 1000 && COS::IsInitialized(); ++i)
    COS::UnInitialize();
  if (COS::IsInitialized()) {
    fprintf(stderr, "could not stop the object layer\n");
    _exit(2);
  }
  const Collector collector = Make({"ArialMT", "Dingbats"});
  std::string name = "stale";
  std::wstring path = L"stale";
  try {
    DAL::Helpers::FontCollectorNameProbe::MapName(collector, "ABCDEF+ZapfDingbats", 0, name, path);
    fprintf(stderr, "no error: %s\n", name.c_str());
    _exit(3);
  } catch (const KOB::Errors& errors) {
    if (errors.empty() || errors.back().GetCode() != "MUZ::ERR_MISSING_RESOURCE" ||
        errors.back().GetData(0) != L"ZAPFDING.TTF" ||
        std::string(errors.back().GetFunction()) != DAL::Helpers::FontCollectorNameProbe::Place) {
      fprintf(stderr, "wrong error\n");
      _exit(4);
    }
  }
  _exit(name.empty() && path.empty() ? 0 : 5);
}

TEST(FontCollector, ZapfDingbatsWithoutItsResourceFileIsAnError) {
  EXPECT_EXIT(ZapfDingbatsWithoutResources(), ::testing::ExitedWithCode(0), "");
}

// Every mapping answers with a record: a collection without any (nothing
// found, or only Gothic fonts, which are neither listed nor mapped) is no
// collection.
TEST(FontCollector, EmptyCollectionsAreRefused) {
  EXPECT_EQ(AT::CodeOf([] { Make({}); }), "MUZ::ERR_NOT_INITIALIZED");
  EXPECT_EQ(AT::CodeOf([] { Make({"URWGothic-Book", "MSGothic"}); }), "MUZ::ERR_NOT_INITIALIZED");
}

// A resource font file's record: its path, and its PostScript name split
// into words, after the installed fonts. A resource font that FreeType
// cannot read is a damaged installation, not a font to leave out.
TEST(FontCollector, ResourceFontFilesAreReadIntoRecords) {
  const std::filesystem::path font = ResFile("Fonts/LiberationSans-Bold.ttf");
  if (!std::filesystem::exists(font))
    GTEST_SKIP() << "no shipped fonts in this build";
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("tovi-font-records-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path broken = dir / "broken.ttf";
  std::ofstream(broken) << "no font at all";
  const std::vector<std::pair<std::string, std::wstring>> installed = {{"ArialMT", L"/fonts/arial.ttf"}};
  const Collector collector = DAL::Helpers::FontCollectorNameProbe::Make(installed, {font.wstring()});
  std::vector<std::pair<std::string, std::wstring>> fonts = {{"stale", L"stale"}};
  collector.GetSystemFonts(fonts);
  EXPECT_EQ(fonts, (std::vector<std::pair<std::string, std::wstring>>{{"Arial MT", L"/fonts/arial.ttf"},
                                                                       {"Liberation Sans Bold", font.wstring()}}));
  EXPECT_EQ(collector.GetRecords().back().words, (std::vector<std::string>{"Liberation", "Sans", "Bold"}));
  // FreeType is released once the collector is built: a later read finds
  // no library handle and refuses the file instead of reading it.
  DAL::Helpers::Fonts::FontRecord late;
  EXPECT_FALSE(collector.ReadFontRecord(font.wstring(), late));
  EXPECT_TRUE(late.words.empty());
  for (const std::wstring& bad : {broken.wstring(), (dir / "missing.ttf").wstring(), std::wstring()}) {
    SCOPED_TRACE(std::string(bad.begin(), bad.end()));
    EXPECT_EQ(AT::CodeOf([&] { DAL::Helpers::FontCollectorNameProbe::Make(installed, {font.wstring(), bad}); }),
              "MUZ::ERR_RESOURCE_DAMAGED");
  }
  std::filesystem::remove_all(dir);
}

TEST(FontCollector, DocumentFontsMapToTheShippedFonts) {
  if (!std::filesystem::exists(ResFile("Fonts/NimbusRoman-Regular.otf")))
    GTEST_SKIP() << "no shipped substitute fonts in this build";
  const auto collector = Collector::GetInstance();
  std::string name;
  std::wstring path;
  DAL::Helpers::FontCollectorNameProbe::MapName(*collector, "ABCDEF+Times-Bold", 0, name, path);
  EXPECT_NE(path.find(L"NimbusRoman-Bold"), std::wstring::npos);
  DAL::Helpers::FontCollectorNameProbe::MapName(*collector, "ZapfDingbats", 0, name, path);
  EXPECT_EQ(name, "ZapfDingbats");
  EXPECT_NE(path.find(L"ZAPFDING.TTF"), std::wstring::npos);
  EXPECT_EQ(AT::CodeOf([&] { collector->GetFontMapping(ADP::Dictionary_FontPtr(), name, path); }),
            "MUZ::ERR_WRONG_PARAM");
}

// A font descriptor that cannot be read (here it lacks its /Flags) leaves
// the font mapped by its name alone, with a warning that says so.
TEST(FontCollector, AnUnreadableDescriptorMapsByTheNameWithAWarning) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /TrueType /BaseFont /Garamond /FontDescriptor 20 0 R >>"};
  spec.extra = {{20, "<< /Type /FontDescriptor /FontName /Garamond /ItalicAngle 0 >>"}};
  std::string file;
  const DAL::Document::Ptr document = spec.Open(file);
  const Collector collector = Make({"ArialMT", "Garamond", "Garamond-Italic"});
  std::vector<std::string> warnings;
  const ADP::WarningSink before = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  std::string name;
  std::wstring path;
  const std::string code = AT::CodeOf([&] { collector.GetFontMapping(FontOf(document, 1), name, path); });
  ADP::SetWarningSink(before);
  EXPECT_EQ(code, "");
  EXPECT_EQ(name, "Garamond");
  EXPECT_EQ(path, L"/fonts/Garamond");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Garamond"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("descriptor"), std::string::npos) << warnings[0];
}

// The standard fonts keep their own designs and advances through their
// shipped substitutes, whatever else is installed: renamed to the Microsoft
// families that a Linux system lacks, Times would fall to the sans slot and
// its text, measured by that face, would run wide. Judged by "m": Times
// 0.778 em, Times Bold 0.833, Courier 0.6, Helvetica 0.833.
TEST(FontCollector, StandardFontsKeepTheirOwnAdvances) {
  if (!std::filesystem::exists(ResFile("Fonts/NimbusRoman-Regular.otf")))
    GTEST_SKIP() << "no shipped substitute fonts in this build";
  const auto collector = Collector::GetInstance();
  const auto library = std::make_shared<FreeType::Library>();
  const std::pair<const char*, double> cases[] = {{"Times-Roman", 0.778},
                                                  {"Times-Bold", 0.833},
                                                  {"ABCDEF+Times-Italic", 0.722},
                                                  {"Courier", 0.6},
                                                  {"Helvetica", 0.833}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::string name;
    std::wstring path;
    DAL::Helpers::FontCollectorNameProbe::MapName(*collector, c.first, 0, name, path);
    ASSERT_FALSE(path.empty());
    FreeType::Face face(library, path);
    ASSERT_TRUE(face.SetCharmap(FreeType::Face::Unicode));
    EXPECT_NEAR(face.GetGlyphHorAdvance(face.GetGlyphIndex('m'), FT_LOAD_NO_SCALE), c.second, 0.002) << name;
  }
}

// With both the renamed Microsoft families installed and the shipped files
// at hand, a standard font takes the installed family; the shipped file
// serves it only when its family is missing, in the style the flags add
// (ForceBold 0x40000, Italic 64). A style slot's Liberation face, even one
// of the font's own family (Liberation Serif for Times with the Serif flag
// 2, Liberation Mono for Courier with FixedPitch 1), does not take its
// place: its advances are not the published widths readers place it by.
TEST(FontCollector, StandardFontsTakeTheirInstalledFamilyBeforeTheShippedFile) {
  const std::filesystem::path folder = ResFile("Fonts");
  if (!std::filesystem::exists(folder / "NimbusRoman-Regular.otf"))
    GTEST_SKIP() << "no shipped substitute fonts in this build";
  std::vector<std::wstring> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != "ZAPFDING.TTF")
      shipped.push_back(entry.path().wstring());
  std::sort(shipped.begin(), shipped.end());
  const Collector withFamilies = DAL::Helpers::FontCollectorNameProbe::Make({{"TimesNewRomanPSMT", L"/fonts/times.ttf"},
                                {"TimesNewRomanPS-BoldMT", L"/fonts/timesbd.ttf"},
                                {"Arial-BoldItalicMT", L"/fonts/arialbi.ttf"},
                                {"ArialMT", L"/fonts/arial.ttf"}},
                               shipped);
  const Collector withoutFamilies = DAL::Helpers::FontCollectorNameProbe::Make({{"Verdana", L"/fonts/verdana.ttf"}}, shipped);
  // Liberation's faces round the standard families' advances to 1/2048 em;
  // DejaVu's are their own.
  const Collector withLiberation = DAL::Helpers::FontCollectorNameProbe::Make({{"LiberationSans", L"/fonts/LiberationSans.ttf"},
                                  {"LiberationSans-Bold", L"/fonts/LiberationSans-Bold.ttf"},
                                  {"LiberationSerif", L"/fonts/LiberationSerif.ttf"},
                                  {"LiberationSerif-Italic", L"/fonts/LiberationSerif-Italic.ttf"},
                                  {"LiberationMono", L"/fonts/LiberationMono.ttf"},
                                  {"LiberationMono-BoldItalic", L"/fonts/LiberationMono-BoldItalic.ttf"}},
                                 shipped);
  std::vector<std::wstring> withoutLiberationFiles;
  for (const std::wstring& file : shipped)
    if (file.find(L"Liberation") == std::wstring::npos)
      withoutLiberationFiles.push_back(file);
  const Collector withDejaVu = DAL::Helpers::FontCollectorNameProbe::Make({{"DejaVuSans", L"/fonts/DejaVuSans.ttf"},
                              {"DejaVuSerif", L"/fonts/DejaVuSerif.ttf"},
                              {"DejaVuSansMono", L"/fonts/DejaVuSansMono.ttf"}},
                             withoutLiberationFiles);
  struct Case {
    const Collector* collector;
    const char* name;
    uint32_t flags;
    const wchar_t* file;
  };
  const Case cases[] = {{&withFamilies, "Times-Roman", 0, L"/fonts/times.ttf"},
                        {&withFamilies, "ABCDEF+Times-Roman", 0x40000, L"/fonts/timesbd.ttf"},
                        {&withFamilies, "Helvetica-BoldOblique", 0, L"/fonts/arialbi.ttf"},
                        {&withFamilies, "Helvetica", 0, L"/fonts/arial.ttf"},
                        {&withoutFamilies, "Times-Roman", 0, L"NimbusRoman-Regular"},
                        {&withoutFamilies, "Times-Roman", 0x40000, L"NimbusRoman-Bold"},
                        {&withoutFamilies, "Times-Bold", 64, L"NimbusRoman-BoldItalic"},
                        {&withoutFamilies, "Courier-Oblique", 0, L"NimbusMonoPS-Italic"},
                        {&withoutFamilies, "Courier", 64 | 0x40000, L"NimbusMonoPS-BoldItalic"},
                        {&withoutFamilies, "Symbol", 0, L"StandardSymbolsPS"},
                        {&withoutFamilies, "Helvetica", 0x40000, L"NimbusSans-Bold"},
                        {&withoutFamilies, "Helvetica-Oblique", 0, L"NimbusSans-Italic"},
                        {&withLiberation, "Helvetica", 0, L"NimbusSans-Regular"},
                        {&withLiberation, "ABCDEF+Helvetica", 0x40000, L"NimbusSans-Bold"},
                        {&withLiberation, "Times-Roman", 2, L"NimbusRoman-Regular"},
                        {&withLiberation, "Times-Italic", 2, L"NimbusRoman-Italic"},
                        {&withLiberation, "Courier", 1, L"NimbusMonoPS-Regular"},
                        {&withLiberation, "Courier-BoldOblique", 1, L"NimbusMonoPS-BoldItalic"},
                        {&withLiberation, "Symbol", 0, L"StandardSymbolsPS"},
                        {&withDejaVu, "Helvetica", 0, L"NimbusSans-Regular"},
                        {&withDejaVu, "Times-Roman", 2, L"NimbusRoman-Regular"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(c.flags));
    std::string name;
    std::wstring path;
    DAL::Helpers::FontCollectorNameProbe::MapName(*c.collector, c.name, c.flags, name, path);
    EXPECT_NE(path.find(c.file), std::wstring::npos) << name;
  }
}

// A Chinese, Japanese or Korean collection takes an installed font of its
// name; only without one does it draw with the shipped CJK face rather than
// fall to a Latin slot.
TEST(FontCollector, CJKFontsTakeAnInstalledFontOfTheirNameBeforeTheShippedFace) {
  if (!std::filesystem::exists(ResFile("Fonts/DroidSansFallbackFull.ttf")))
    GTEST_SKIP() << "no shipped CJK face in this build";
  const Collector collector = DAL::Helpers::FontCollectorNameProbe::Make(
      {{"MSMincho", L"/fonts/msmincho.ttf"}, {"ArialMT", L"/fonts/arial.ttf"}}, std::vector<std::wstring>());
  const std::pair<const char*, const wchar_t*> cases[] = {{"ABCDEF+MS-Mincho", L"/fonts/msmincho.ttf"},
                                                          {"MSMincho", L"/fonts/msmincho.ttf"},
                                                          {"KozMinPr6N-Regular", L"DroidSansFallbackFull"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::string name;
    std::wstring path;
    DAL::Helpers::FontCollectorNameProbe::MapName(collector, c.first, 0, name, path, true);
    EXPECT_NE(path.find(c.second), std::wstring::npos) << name;
  }
}

TEST(FontHandle, StandardFontsByValueAndEquality) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>",
                "<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>"};
  std::string path;
  const DAL::Document::Ptr document = spec.Open(path);
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Font helvetica(core, DAL::StandardFontHelvetica);
  EXPECT_EQ(helvetica.GetName(), "Helvetica");
  EXPECT_TRUE(helvetica.IsStandardFont());
  EXPECT_FALSE(helvetica.IsEmbedded());
  EXPECT_EQ(helvetica.GetSubtype(), ADP::Dictionary_Font::Type1);
  EXPECT_EQ(helvetica.GetSysFontRefCount(), 0);
  EXPECT_TRUE(helvetica == DAL::Font(core, DAL::StandardFontHelvetica));
  const DAL::Font first(core, FontOf(document, 1));
  EXPECT_TRUE(first == DAL::Font(core, FontOf(document, 1)));
  EXPECT_TRUE(first != DAL::Font(core, FontOf(document, 2)));
  EXPECT_TRUE(first != helvetica);
  EXPECT_FALSE(first.IsStandardFont());
  EXPECT_EQ(first.GetSubtype(), ADP::Dictionary_Font::TrueType);
  std::string other;
  const DAL::Document::Ptr second = spec.Open(other);
  EXPECT_EQ(AT::CodeOf([&] { (void)(first == DAL::Font(second->GetCore(), FontOf(second, 1))); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(AT::CodeOf([&] { DAL::Font(core, static_cast<DAL::StandardFont>(14)); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(PackedBits, FieldsOfAnyWidth) {
  const uint8_t abcd[] = {0xAB, 0xCD};
  EXPECT_EQ(DAL::GetBitsValue(abcd, 4, 12), 0xBCu);
  EXPECT_EQ(DAL::GetBitsValue(abcd, 0, 8), 0xABu);
  const uint8_t ff[] = {0xFF};
  EXPECT_EQ(DAL::GetBitsValue(ff, 3, 5), 3u);
  const uint8_t high[] = {0x80};
  EXPECT_EQ(DAL::GetBitsValue(high, 0, 1), 1u);
  EXPECT_EQ(DAL::GetBitsValue(high, 2, 2), 0u);
  const uint8_t word[] = {0x12, 0x34, 0x56, 0x78};
  EXPECT_EQ(DAL::GetBitsValue(word, 0, 32), 0x12345678u);
  EXPECT_EQ(DAL::GetBitsValue(word, 12, 28), 0x4567u);
  EXPECT_EQ(DAL::GetBitsValue(word, 5, 3), 0u) << "a reversed range reads nothing";
}

} // namespace FontCollectorTestDetail
} // namespace MUZ
} // namespace Brevanteclor
