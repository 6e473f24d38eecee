#include "tests/engine/EngineTestSupport.h"

#include "common/FileSystem.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/fonts/FreeTypeFace.h"
#include "engine/fonts/FreeTypeLibrary.h"
#include "engine/input/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

const wchar_t kSans[] = L"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

TEST(EngineFreeType, FaceOverMemory) {
  auto library = std::make_shared<FreeType::Library>();
  std::string data;
  KOB::FileReadContent(kSans, data);
  EXPECT_EQ(ThrownCode([&] { FreeType::Face(library, data.data(), 0); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { FreeType::Face(library, nullptr, 10); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { FreeType::Face(nullptr, data.data(), data.size()); }), "WRT::wrongParam");
  const std::string junk(100, 'x');
  try {
    FreeType::Face(library, junk.data(), junk.size());
    ADD_FAILURE() << "no font accepted";
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::unknown");
    EXPECT_FALSE(e.back().GetData1().empty());
  }
  FreeType::Face face(library, data.data(), data.size());
  EXPECT_EQ(face.GetPostScriptName(), "LiberationSans");
  const int32_t maps = face.GetCharmapsCount();
  ASSERT_GT(maps, 0);
  EXPECT_TRUE(face.SetCharmapNo(-1));
  EXPECT_EQ(face.GetCharmapNo(), -1);
  EXPECT_FALSE(face.CharmapEncodingIs(FreeType::Face::any));
  EXPECT_FALSE(face.CharmapEncodingIs(static_cast<FreeType::Face::Encoding>(7)));
  EXPECT_EQ(ThrownCode([&] { face.SetCharmapNo(maps); }), "WRT::wrongParam");
  EXPECT_TRUE(face.SetCharmapNo(maps - 1));
  EXPECT_EQ(face.GetCharmapNo(), maps - 1);
  EXPECT_EQ(ThrownCode([&] { face.SetCharmap(static_cast<FreeType::Face::Encoding>(7)); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { face.CharmapEncodingIs(static_cast<FreeType::Face::Encoding>(7)); }), "WRT::wrongParam");
  ASSERT_TRUE(face.SetCharmap(FreeType::Face::unicode));
  EXPECT_TRUE(face.CharmapEncodingIs(FreeType::Face::unicode));
  EXPECT_FALSE(face.CharmapEncodingIs(FreeType::Face::msSymbol));
  const FreeType::GID a = face.GetGIDByCharCode('A');
  ASSERT_NE(a, 0u);
  EXPECT_EQ(face.GetGlyphName(a), "A");
  EXPECT_EQ(face.GetGIDByName("A"), a);
  EXPECT_EQ(ThrownCode([&] { face.GetGlyphName(0); }), "WRT::wrongParam");
  // Liberation Sans keeps Arial's advances: 'A' is 1366 of 2048 units.
  EXPECT_DOUBLE_EQ(face.GetGlyphHorAdvance(a, FT_LOAD_NO_SCALE), 1366.0 / 2048.0);
  EXPECT_FALSE(face.SetCharmap(FreeType::Face::msSymbol));
  EXPECT_TRUE(face.CharmapEncodingIs(FreeType::Face::unicode));
}

// A bitmap font has no em: FreeType gives it 0 units per em. Its advances
// must still be numbers, not the infinity a division by 0 makes of them.
TEST(EngineFreeType, BitmapFacesHaveNoEmAndFiniteAdvances) {
  auto library = std::make_shared<FreeType::Library>();
  std::string bdf =
      "STARTFONT 2.1\nFONT -test-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\n"
      "FONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\n"
      "STARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n";
  for (int row = 0; row < 8; ++row)
    bdf += "FF\n";
  bdf += "ENDCHAR\nENDFONT\n";
  FreeType::Face face(library, bdf.data(), bdf.size());
  ASSERT_TRUE(face.SetCharmap(FreeType::Face::any));
  const FreeType::GID a = face.GetGIDByCharCode('A');
  ASSERT_NE(a, 0u);
  const double widest = face.GetMaxHorAdvance();
  EXPECT_TRUE(std::isfinite(widest)) << widest;
  const double advance = face.GetGlyphHorAdvance(a, FT_LOAD_NO_SCALE);
  EXPECT_TRUE(std::isfinite(advance)) << advance;
}

std::shared_ptr<Font> MakeFont(const std::wstring& family, const std::wstring& file, bool bold = false) {
  auto font = std::make_shared<Font>();
  Font::Substitute substitute;
  substitute.matchText1[0] = substitute.matchText2[0] = family;
  substitute.matchText3[0] = file;
  substitute.matchText1[1] = L"Unicode " + family;
  substitute.bold = bold;
  font->SetSubstitute(substitute);
  return font;
}

// A TrueType font of empty glyphs made here, so that the test controls its
// charmap and advances: one cmap subtable (platform 3, the given encoding:
// 0 Microsoft Symbol, 1 Unicode BMP) maps first..first+advances.size()-1 to
// the glyphs 1.., whose advances in a 1000-unit em are advances[i]. A
// brokenGlyph other than 0 gets an outline cut off after its first contour.
std::string MakeTrueType(uint16_t encoding, uint16_t first, const std::vector<uint16_t>& advances,
                         uint16_t brokenGlyph = 0) {
  auto u16 = [](std::string& out, uint32_t v) {
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>(v & 0xff);
  };
  auto u32 = [&](std::string& out, uint32_t v) {
    u16(out, v >> 16);
    u16(out, v & 0xffff);
  };
  const uint16_t glyphs = static_cast<uint16_t>(advances.size() + 1);
  const uint16_t last = static_cast<uint16_t>(first + advances.size() - 1);
  std::string head;
  u32(head, 0x00010000), u32(head, 0x00010000), u32(head, 0), u32(head, 0x5F0F3CF5);
  u16(head, 0), u16(head, 1000);
  for (int i = 0; i < 4; ++i)
    u32(head, 0); // created, modified
  u16(head, 0), u16(head, 0), u16(head, 1000), u16(head, 1000); // bounding box
  u16(head, 0), u16(head, 8), u16(head, 2), u16(head, 0), u16(head, 0); // short loca
  std::string hhea;
  u32(hhea, 0x00010000), u16(hhea, 800), u16(hhea, 0x10000 - 200), u16(hhea, 0), u16(hhea, 1000);
  for (int i = 0; i < 11; ++i)
    u16(hhea, i == 3 ? 1 : 0); // side bearings, extent, caret rise 1, run, offset, reserved, format
  u16(hhea, glyphs);
  std::string maxp;
  u32(maxp, 0x00010000), u16(maxp, glyphs);
  for (int i = 0; i < 13; ++i)
    u16(maxp, 0);
  std::string hmtx;
  u16(hmtx, 500), u16(hmtx, 0);
  for (uint16_t a : advances)
    u16(hmtx, a), u16(hmtx, 0);
  std::string loca;
  for (int i = 0; i <= glyphs; ++i)
    u16(loca, brokenGlyph && i > brokenGlyph ? 6 : 0); // offsets / 2
  std::string glyf(4, '\0');
  if (brokenGlyph) {
    glyf.clear();
    u16(glyf, 1); // one contour, then the bounding box and its end point
    for (int i = 0; i < 5; ++i)
      u16(glyf, i == 4 ? 0 : 10);
  }
  std::string cmap;
  u16(cmap, 0), u16(cmap, 1), u16(cmap, 3), u16(cmap, encoding), u32(cmap, 12);
  u16(cmap, 4), u16(cmap, 16 + 2 * 8), u16(cmap, 0), u16(cmap, 4), u16(cmap, 4), u16(cmap, 1), u16(cmap, 0);
  u16(cmap, last), u16(cmap, 0xFFFF), u16(cmap, 0), u16(cmap, first), u16(cmap, 0xFFFF);
  u16(cmap, (1u - first) & 0xFFFF), u16(cmap, 1), u16(cmap, 0), u16(cmap, 0);
  const std::vector<std::pair<const char*, const std::string*>> tables = {
      {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
      {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
  std::string font;
  u32(font, 0x00010000), u16(font, static_cast<uint32_t>(tables.size())), u16(font, 64), u16(font, 2),
      u16(font, 48);
  uint32_t offset = static_cast<uint32_t>(12 + 16 * tables.size());
  std::string body;
  for (const auto& t : tables) {
    font.append(t.first, 4);
    u32(font, 0), u32(font, offset + static_cast<uint32_t>(body.size())), u32(font, static_cast<uint32_t>(t.second->size()));
    body += *t.second;
    body.resize((body.size() + 3) & ~size_t(3), '\0');
  }
  return font + body;
}

std::wstring WriteFont(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return std::wstring(path.begin(), path.end());
}

TEST(EngineFontTrackers, IDs) {
  FontTrackers list;
  EXPECT_EQ(list.GetMaxFontID(), 1u);
  EXPECT_FALSE(list.Get(0));
  EXPECT_FALSE(list.Get(1));
  EXPECT_FALSE(list.Get(2));
  EXPECT_EQ(list.GetStrikeOutFontID(7), 7u);
  EXPECT_EQ(list.GetBoldFontID(7), 7u);
  auto sans = MakeFont(L"Liberation Sans", kSans);
  EXPECT_EQ(list.GetFontID(sans, 0, false, 10), 2u);
  EXPECT_EQ(list.GetMaxFontID(), 2u);
  EXPECT_TRUE(list.Get(2));
  EXPECT_FALSE(list.Get(3));
  EXPECT_EQ(list.GetFontID(sans, 0, false, 10), 2u);
  EXPECT_EQ(list.GetFontID(sans, 1, false, 10), 3u);
  EXPECT_EQ(list.GetFontID(sans, 0, false, 10.0001), 4u);
  EXPECT_EQ(list.GetFontID(sans, 0, true, 10), 5u);
  EXPECT_EQ(list.Get(5)->GetName(), L"Unicode Liberation Sans");
  EXPECT_EQ(list.Get(5)->GetFilePath(), kSans);
  // A size below 1 takes the last size.
  EXPECT_EQ(list.GetFontID(sans, 0, false, 0.5), 2u);
  auto type3 = MakeFont(L"T3", L"");
  type3->isOutlineFont = false;
  const FontID t3 = list.GetFontID(type3, 0, false, 30);
  EXPECT_EQ(list.Get(t3)->GetSize(), 8);
  EXPECT_EQ(list.Get(list.GetFontID(sans, 0, false, 0.5))->GetSize(), 8);
  const FontID table = list.GetMSWordTableFontID(0xff);
  EXPECT_EQ(list.GetMSWordTableFontID(0xff), table);
  EXPECT_NE(list.GetMSWordTableFontID(0xfe), table);
  EXPECT_EQ(list.GetByName(L"MSWordTableFont")->GetSize(), 8);
  // The lowest id of a name answers; the name is matched whole and by case.
  EXPECT_EQ(list.GetByName(L"MSWordTableFont"), list.Get(table));
  EXPECT_EQ(list.GetByName(L"Liberation Sans"), list.Get(2));
  EXPECT_FALSE(list.GetByName(L"liberation sans"));
  EXPECT_FALSE(list.GetByName(L"Liberation"));
  auto underlined = MakeFont(L"Liberation Sans", kSans);
  underlined->underline = true;
  const FontID u = list.GetFontID(underlined, 0, false, 10);
  const FontID s = list.GetStrikeOutFontID(u);
  EXPECT_TRUE(list.Get(s)->IsStrikeOut());
  EXPECT_FALSE(list.Get(s)->IsUnderline());
  EXPECT_EQ(list.GetStrikeOutFontID(s), s);
  EXPECT_EQ(list.GetUnderlineFontID(s), u);
  // The bold variant keeps size, colour, name and decoration.
  const FontID b = list.GetBoldFontID(u);
  EXPECT_NE(b, u);
  EXPECT_TRUE(list.Get(b)->IsBold());
  EXPECT_TRUE(list.Get(b)->IsUnderline());
  EXPECT_FALSE(list.Get(b)->IsStrikeOut());
  EXPECT_EQ(list.Get(b)->GetSize(), list.Get(u)->GetSize());
  EXPECT_EQ(list.Get(b)->GetName(), list.Get(u)->GetName());
  EXPECT_EQ(list.GetBoldFontID(b), b);
  EXPECT_EQ(list.GetBoldFontID(u), b);
  EXPECT_TRUE(list.Get(list.GetStrikeOutFontID(b))->IsBold());
  EXPECT_EQ(ThrownCode([&] { list.GetBoldFontID(1); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { list.GetStrikeOutFontID(0); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { list.GetUnderlineFontID(list.GetMaxFontID() + 1); }), "WRT::wrongParam");
  // A missing font is refused before anything is read of it, and the list is
  // left as it was.
  const FontID before = list.GetMaxFontID();
  EXPECT_EQ(ThrownCode([&] { list.GetFontID(std::shared_ptr<Font>(), 0, false, 10); }), "WRT::wrongParam");
  EXPECT_EQ(list.GetMaxFontID(), before);
}

// Before any size was given, an ask below 1 takes the size of 12 a new list
// starts with; a Type 3 font's ask sets it to 8 for the asks after it.
TEST(EngineFontTrackers, AsksWithoutASizeTakeTheLastOne) {
  FontTrackers list;
  auto sans = MakeFont(L"Liberation Sans", kSans);
  EXPECT_EQ(list.Get(list.GetFontID(sans, 0, false, 0.5))->GetSize(), 12);
  EXPECT_EQ(list.GetFontID(sans, 0, false, 12), 2u);
  auto type3 = MakeFont(L"T3", L"");
  type3->isOutlineFont = false;
  EXPECT_EQ(list.Get(list.GetFontID(type3, 0, false, 0.5))->GetSize(), 8);
  EXPECT_EQ(list.Get(list.GetFontID(sans, 0, false, 0))->GetSize(), 8);
}

TEST(EngineFontTrackers, AFontChangedBetweenTwoEqualAsksIsMatchedAgain) {
  auto font = MakeFont(L"Liberation Sans", kSans);
  Font::Substitute serif = font->GetSubstitute();
  serif.matchText1[0] = serif.matchText2[0] = L"Liberation Serif";
  const std::vector<std::pair<const char*, std::function<void(Font&)>>> changes = {
      {"substitute set", [&](Font& f) { f.SetSubstitute(serif); }},
      {"italic", [](Font& f) { f.italic = true; }},
      {"underlined", [](Font& f) { f.underline = true; }},
      {"no size", [](Font& f) { f.isOutlineFont = false; }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.first);
    auto changed = MakeFont(L"Liberation Sans", kSans);
    FontTrackers list;
    EXPECT_EQ(list.GetFontID(changed, 0, false, 10), 2u);
    EXPECT_EQ(list.GetFontID(changed, 0, false, 10), 2u);
    change.second(*changed);
    const FontID after = list.GetFontID(changed, 0, false, 10);
    EXPECT_EQ(after, 3u);
    // A registry that meets the changed font first makes the same tracker.
    FontTrackers fresh;
    const FontID first = fresh.GetFontID(changed, 0, false, 10);
    ASSERT_TRUE(list.Get(after));
    EXPECT_EQ(list.Get(after)->GetName(), fresh.Get(first)->GetName());
    EXPECT_EQ(list.Get(after)->GetSize(), fresh.Get(first)->GetSize());
    EXPECT_EQ(list.Get(after)->IsItalic(), fresh.Get(first)->IsItalic());
    EXPECT_EQ(list.Get(after)->IsUnderline(), fresh.Get(first)->IsUnderline());
    EXPECT_EQ(list.GetFontID(changed, 0, false, 10), after);
  }
}

TEST(EngineFontTrackers, CharWidths) {
  FontTrackers list;
  auto tracker = list.Get(list.GetFontID(MakeFont(L"Liberation Sans", kSans), 0, false, 12));
  EXPECT_DOUBLE_EQ(tracker->GetCharWidth('A', 0.5), 1366.0 / 2048.0);
  EXPECT_DOUBLE_EQ(tracker->GetCharWidth(' ', 0.5), 569.0 / 2048.0);
  // Above 255 (a bullet) measured too; a code without a glyph gives the default.
  EXPECT_GT(tracker->GetCharWidth(0x2022, 0.5), 0.01);
  EXPECT_EQ(tracker->GetCharWidth(0xE000, 0.25), 0.25);
  // The special font has no file.
  auto special = list.Get(list.GetMSWordTableFontID(0));
  EXPECT_EQ(special->GetCharWidth('A', 0.3), 0.3);
  EXPECT_EQ(special->GetCharWidth('A', 0.4), 0.4);
}

TEST(EngineFontTrackers, UnloadableFontsUseSubstituteOrDefault) {
  const std::string dir = MakeScratchDir("trackers");
  const std::string junk = dir + "/junk.ttf";
  std::ofstream(junk) << "not a font at all";
  SetSystemFontSource(SystemFontSource());
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  FontTrackers list;
  // A file that is no font: the substitute of the name is measured.
  auto viaSubstitute = list.Get(list.GetFontID(MakeFont(L"LiberationSans", std::wstring(junk.begin(), junk.end())), 0, false, 9));
  EXPECT_DOUBLE_EQ(viaSubstitute->GetCharWidth('A', 0.5), 1366.0 / 2048.0);
  // A missing file and no substitute: the default, every time.
  auto missing = list.Get(list.GetFontID(MakeFont(L"Nothing Like It", L"/nonexistent.ttf"), 0, false, 9));
  EXPECT_EQ(missing->GetCharWidth('A', 0.7), 0.7);
  EXPECT_EQ(missing->GetCharWidth('B', 0.6), 0.6);
}

// An empty face name is the family's; a given one is kept.
TEST(EngineFontTrackers, AnEmptyFaceNameIsTheFamily) {
  auto library = std::make_shared<FreeType::Library>();
  FontTracker unnamed(library, L"Gizmo Sans", L"", L"", 0, 10, false, false, false, false);
  EXPECT_EQ(unnamed.GetFaceName(), L"Gizmo Sans");
  FontTracker named(library, L"Gizmo Sans", L"Gizmo Sans Regular", L"", 0, 10, false, false, false, false);
  EXPECT_EQ(named.GetFaceName(), L"Gizmo Sans Regular");
}

// A symbol font has no Unicode charmap; its glyphs sit in the private page
// 0xF0xx of its Microsoft Symbol charmap, where a one-byte code is looked for.
TEST(EngineFontTrackers, SymbolFontsAreMeasuredThroughTheirPrivatePage) {
  const std::string dir = MakeScratchDir("trackers-symbol");
  std::vector<uint16_t> advances;
  for (int code = 0xF020; code <= 0xF0FF; ++code)
    advances.push_back(static_cast<uint16_t>(code - 0xF000 + 100));
  const std::wstring path = WriteFont(dir, "symbol.ttf", MakeTrueType(0, 0xF020, advances));
  FontTrackers list;
  auto tracker = list.Get(list.GetFontID(MakeFont(L"Gizmo Symbol", path), 0, false, 10));
  struct Case {
    uint16_t code;
    double width;
  };
  const Case cases[] = {
      {0x41, (0x41 + 100) / 1000.0},   // through 0xF041
      {0x20, (0x20 + 100) / 1000.0},   // the first glyph, 0xF020
      {0xFF, (0xFF + 100) / 1000.0},   // the last, 0xF0FF
      {0xF041, (0x41 + 100) / 1000.0}, // the private code itself
      {0x41, (0x41 + 100) / 1000.0},   // now from the cache
      {0x10, 0.25},                    // 0xF010 has no glyph
      {0x2022, 0.25},                  // nor 0x2022, 0x11022, 0x11122, 0x11222
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_DOUBLE_EQ(tracker->GetCharWidth(c.code, 0.25), c.width);
  }
}

// A glyph narrower than 0.01 em is kept as measured but never answered: the
// caller's width comes back on every call. Codes above 255 are not kept in
// the 256 places of the one-byte codes.
TEST(EngineFontTrackers, TinyWidthsGiveTheDefaultAndWideCodesAreNotCached) {
  const std::string dir = MakeScratchDir("trackers-tiny");
  std::vector<uint16_t> advances;
  for (int code = 0x20; code <= 0x2022; ++code)
    advances.push_back(static_cast<uint16_t>(100 + (code - 0x20) % 800));
  advances['a' - 0x20] = 5;
  const std::wstring path = WriteFont(dir, "tiny.ttf", MakeTrueType(1, 0x20, advances));
  FontTrackers list;
  auto tracker = list.Get(list.GetFontID(MakeFont(L"Gizmo Sans", path), 0, false, 10));
  EXPECT_EQ(tracker->GetCharWidth('a', 0.3), 0.3);
  EXPECT_EQ(tracker->GetCharWidth('a', 0.4), 0.4);
  EXPECT_EQ(tracker->GetCharWidth('a', 0.5), 0.5);
  const double quote = (100 + 2) / 1000.0;
  const double bullet = (100 + (0x2022 - 0x20) % 800) / 1000.0;
  const double wide = (100 + (0x122 - 0x20) % 800) / 1000.0;
  ASSERT_NE(quote, bullet);
  ASSERT_NE(wide, bullet);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_DOUBLE_EQ(tracker->GetCharWidth(0x22, 0.5), quote);
    EXPECT_DOUBLE_EQ(tracker->GetCharWidth(0x2022, 0.5), bullet);
    EXPECT_DOUBLE_EQ(tracker->GetCharWidth(0x122, 0.5), wide);
  }
  EXPECT_DOUBLE_EQ(tracker->GetCharWidth(0x22, 0.5), quote);
}

// A face that was built but cannot load a glyph is a failure of the font the
// caller hears of; the tracker is left usable for the next call.
TEST(EngineFontTrackers, AGlyphThatCannotBeLoadedIsThrown) {
  const std::string dir = MakeScratchDir("trackers-broken");
  const std::vector<uint16_t> advances = {300, 400};
  const std::wstring path = WriteFont(dir, "broken.ttf", MakeTrueType(1, 'A', advances, 2));
  FontTrackers list;
  auto tracker = list.Get(list.GetFontID(MakeFont(L"Gizmo Sans", path), 0, false, 10));
  EXPECT_DOUBLE_EQ(tracker->GetCharWidth('A', 0.5), 0.3);
  EXPECT_EQ(ThrownCode([&] { tracker->GetCharWidth('B', 0.5); }), "WRT::operationNotAvailable");
  EXPECT_DOUBLE_EQ(tracker->GetCharWidth('A', 0.5), 0.3);
  EXPECT_EQ(ThrownCode([&] { tracker->GetCharWidth('B', 0.5); }), "WRT::operationNotAvailable");
}

// A file that is no font has the family's substitute sought again by each
// call while none loads; a missing file has none sought, even when there is
// one to find.
TEST(EngineFontTrackers, SubstitutesAreSoughtOnlyForFilesThatAreNoFont) {
  const std::string dir = MakeScratchDir("trackers-substitute");
  const std::wstring substitute = WriteFont(dir, "substitute.ttf", "not a font yet");
  const std::wstring junk = WriteFont(dir, "junk.ttf", "not a font at all");
  SystemFontSource source;
  const std::string file(substitute.begin(), substitute.end());
  source.scan = [file](std::vector<std::pair<std::string, std::wstring>>& out) {
    out = {{"Gizmo Sans", std::wstring(file.begin(), file.end())}};
  };
  source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
  SetSystemFontSource(source);
  InitializeCommonFontsWithLinuxSubstitues(true);
  {
    FontTrackers list;
    auto viaSubstitute = list.Get(list.GetFontID(MakeFont(L"Gizmo Sans", junk), 0, false, 9));
    // Another size: trackers of one family, size, colour and style are one.
    auto missing = list.Get(list.GetFontID(MakeFont(L"Gizmo Sans", junk + L".gone"), 0, false, 10));
    ASSERT_NE(missing, viaSubstitute);
    EXPECT_EQ(viaSubstitute->GetCharWidth('A', 0.7), 0.7);
    std::vector<uint16_t> advances(0x60, 0);
    advances['A' - 0x20] = 640;
    advances['B' - 0x20] = 660;
    WriteFont(dir, "substitute.ttf", MakeTrueType(1, 0x20, advances));
    EXPECT_DOUBLE_EQ(viaSubstitute->GetCharWidth('B', 0.7), 0.66);
    EXPECT_DOUBLE_EQ(viaSubstitute->GetCharWidth('A', 0.7), 0.64);
    EXPECT_EQ(missing->GetCharWidth('A', 0.7), 0.7);
    EXPECT_EQ(missing->GetCharWidth('B', 0.6), 0.6);
    // The face stays the substitute's though the tracker names its own file.
    EXPECT_EQ(viaSubstitute->GetFilePath(), junk);
  }
  UnInitializeCommonFonts();
  SetSystemFontSource(SystemFontSource());
}

// A font that could not be loaded is tried again by the next uncached call:
// a file put in place later is measured, and the face then stays.
TEST(EngineFontTrackers, AFontNotLoadedIsTriedAgain) {
  const std::string dir = MakeScratchDir("trackers-retry");
  const std::string path = dir + "/late.ttf";
  const std::wstring wpath(path.begin(), path.end());
  FontTrackers list;
  auto tracker = list.Get(list.GetFontID(MakeFont(L"Nothing Like It", wpath), 0, false, 10));
  EXPECT_EQ(tracker->GetCharWidth('A', 0.7), 0.7);
  {
    std::string bytes;
    KOB::FileReadContent(kSans, bytes);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  EXPECT_DOUBLE_EQ(tracker->GetCharWidth('A', 0.7), 1366.0 / 2048.0);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "no longer a font";
  EXPECT_DOUBLE_EQ(tracker->GetCharWidth(' ', 0.5), 569.0 / 2048.0);
  EXPECT_GT(tracker->GetCharWidth(0x2022, 0.5), 0.01);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
