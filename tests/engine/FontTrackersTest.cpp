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

// Pages tokenised beside each other, each against a registry of its own:
// once every page has put its asks to the shared registry in page order and
// its ids are renumbered, each ask has the id (and the tracker) it gets when
// the asks go straight to one registry in that order. The variants a page
// asks for (of fonts met on it) come between its fonts, a size-less ask may
// open a page, and a page may ask for a font of no size.
TEST(EngineFontTrackers, PageRegistriesPutInPageOrderGiveTheIdsOfOneRegistry) {
  enum Kind { font, strikeOut, underline, bold };
  // font: family index, colour, size (with `sizeless` a font of no size);
  // the variants: of the ask numbered `of` on the same page.
  struct Ask {
    Kind kind;
    int family;
    int32_t color;
    double size;
    size_t of;
    bool sizeless;
  };
  auto F = [](int family, double size, int32_t color = 0) { return Ask{font, family, color, size, 0, false}; };
  auto S = [](size_t of) { return Ask{strikeOut, 0, 0, 0, of, false}; };
  auto U = [](size_t of) { return Ask{underline, 0, 0, 0, of, false}; };
  auto B = [](size_t of) { return Ask{bold, 0, 0, 0, of, false}; };
  const Ask none = {font, 2, 0, 30, 0, true};
  struct Case {
    const char* name;
    std::vector<std::vector<Ask>> pages;
  };
  const std::vector<Case> cases = {
      {"the same fonts met in other orders", {{F(0, 10), F(1, 12)}, {F(1, 12), F(0, 10), F(1, 9)}, {F(1, 9), F(0, 10)}}},
      {"a page opened by a size-less ask", {{F(0, 10), F(1, 14)}, {F(0, 0.5), F(1, 0.5), F(0, 11)}, {F(1, 0.2)}}},
      {"variants between fonts", {{F(0, 10), U(0), F(1, 10), S(2)}, {F(1, 10), S(0), F(0, 12), U(2), U(0)}}},
      {"bold variants, of plain and of decorated fonts",
       {{F(0, 10), B(0), U(0), B(2)}, {F(1, 10), B(0), F(0, 10), B(2), S(3)}}},
      {"a variant first met on a later page", {{F(0, 10)}, {F(1, 8), F(0, 10), U(1), F(0, 9)}, {F(0, 10), U(0)}}},
      {"a font of no size, then size-less asks", {{F(0, 10), none}, {F(0, 0.5), none, F(1, 0.5)}, {}, {F(1, 0.9)}}},
      {"colours and repeated asks", {{F(0, 10, 1), F(0, 10, 1), F(0, 10, 2)}, {F(0, 10, 2), F(0, 10, 2), F(0, 10, 1)}}},
      // The glyphs of a run ask again and again; a variant, another font or
      // a new size between two equal asks must still be seen by the second.
      {"repeated asks around variants and size-less asks",
       {{F(0, 10), F(0, 10), U(0), F(0, 10), S(0), F(0, 10), F(0, 0.5), F(0, 0.5), F(1, 12), F(0, 0.5), F(0, 0.5)},
        {F(0, 0.5), F(0, 0.5), F(0, 10), F(0, 10), U(2), U(2), F(0, 10), none, none, F(1, 0.5), F(1, 0.5)},
        {none, F(0, 0.5), F(0, 0.5), F(0, 12), F(0, 0.5)}}},
  };
  const std::vector<std::shared_ptr<Font>> families = {MakeFont(L"Liberation Sans", kSans),
                                                       MakeFont(L"Liberation Serif", kSans), MakeFont(L"T3", L"")};
  families[2]->isOutlineFont = false;
  auto ask = [&](FontTrackers& registry, const Ask& a, const std::vector<FontID>& earlier) {
    switch (a.kind) {
    case font: return registry.GetFontID(families[static_cast<size_t>(a.family)], a.color, false, a.size);
    case strikeOut: return registry.GetStrikeOutFontID(earlier.at(a.of));
    case underline: return registry.GetUnderlineFontID(earlier.at(a.of));
    case bold: return registry.GetBoldFontID(earlier.at(a.of));
    }
    return FontID(0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One registry, the asks in page order.
    FontTrackers one;
    std::vector<std::vector<FontID>> expected;
    for (const auto& page : c.pages) {
      expected.emplace_back();
      for (const Ask& a : page)
        expected.back().push_back(ask(one, a, expected.back()));
    }
    // Registries of the pages, asked page after page before any is put:
    // the pages before one are put when it asks for their last size, the
    // rest at the end, in order.
    FontTrackers shared;
    size_t put = 0;
    std::vector<std::shared_ptr<FontTrackers>> registries;
    std::vector<std::vector<FontID>> renumbering(c.pages.size());
    auto putUpTo = [&](size_t end) {
      for (; put < end; ++put)
        renumbering[put] = registries[put]->PutAsksTo(shared);
    };
    std::vector<std::vector<FontID>> local(c.pages.size());
    for (size_t p = 0; p < c.pages.size(); ++p)
      registries.push_back(FontTrackers::MakePageRegistry(shared, [&, p] {
        putUpTo(p);
        return shared.GetLastSize();
      }));
    for (size_t p = 0; p < c.pages.size(); ++p)
      for (const Ask& a : c.pages[p]) {
        local[p].push_back(ask(*registries[p], a, local[p]));
        // The page's trackers answer as the shared ones will.
        const auto mine = registries[p]->Get(local[p].back());
        ASSERT_TRUE(mine);
        const auto theirs = one.Get(expected[p][local[p].size() - 1]);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(mine->GetSize(), theirs->GetSize());
        EXPECT_EQ(mine->GetName(), theirs->GetName());
        EXPECT_EQ(mine->IsUnderline(), theirs->IsUnderline());
        EXPECT_EQ(mine->IsStrikeOut(), theirs->IsStrikeOut());
      }
    putUpTo(c.pages.size());
    for (size_t p = 0; p < c.pages.size(); ++p) {
      std::vector<FontID> got;
      for (FontID id : local[p])
        got.push_back(id < renumbering[p].size() ? renumbering[p][id] : id);
      EXPECT_EQ(got, expected[p]) << "page " << p + 1;
    }
    ASSERT_EQ(shared.GetMaxFontID(), one.GetMaxFontID());
    for (FontID id = 2; id <= one.GetMaxFontID(); ++id) {
      EXPECT_EQ(shared.Get(id)->GetName(), one.Get(id)->GetName()) << id;
      EXPECT_EQ(shared.Get(id)->GetSize(), one.Get(id)->GetSize()) << id;
      EXPECT_EQ(shared.Get(id)->IsUnderline(), one.Get(id)->IsUnderline()) << id;
      EXPECT_EQ(shared.Get(id)->IsStrikeOut(), one.Get(id)->IsStrikeOut()) << id;
    }
    EXPECT_EQ(shared.GetLastSize(), one.GetLastSize());
  }
}

// The same ask twice in a row is answered as the first was only while the
// font is as it was: a substitute set, or a style changed, between the two
// asks is matched again, as a registry meeting the changed font first would.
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

// A registry's call state stays while the same call is repeated and moves at
// every other ask (another font, colour, size, a variant, a table font, a
// page's asks put), and no two registries, nor one made where another stood,
// show the same state: a caller keeping an answer by the state keeps it only
// while the same call would answer it again.
TEST(EngineFontTrackers, TheCallStateMovesAtEveryAskButTheSameAgain) {
  auto sans = MakeFont(L"Liberation Sans", kSans);
  auto serif = MakeFont(L"Liberation Serif", kSans);
  FontTrackers shared;
  auto page = FontTrackers::MakePageRegistry(shared, [] { return 12.0; });
  uint64_t state = 0;
  const FontID id = page->GetFontID(sans, 0, false, 10, &state);
  EXPECT_EQ(state, page->GetCallState());
  uint64_t again = 0;
  EXPECT_EQ(page->GetFontID(sans, 0, false, 10, &again), id);
  EXPECT_EQ(again, state);
  EXPECT_EQ(page->GetCallState(), state);
  EXPECT_NE(shared.GetCallState(), state);
  const std::vector<std::pair<const char*, std::function<void()>>> asks = {
      {"another font", [&] { page->GetFontID(serif, 0, false, 10); }},
      {"another colour", [&] { page->GetFontID(sans, 1, false, 10); }},
      {"another size", [&] { page->GetFontID(sans, 0, false, 11); }},
      {"the Unicode face", [&] { page->GetFontID(sans, 0, true, 10); }},
      {"a variant", [&] { page->GetUnderlineFontID(id); }},
      {"the table font", [&] { page->GetMSWordTableFontID(0); }},
      {"the asks put", [&] { page->PutAsksTo(shared); }},
  };
  for (const auto& ask : asks) {
    SCOPED_TRACE(ask.first);
    page->GetFontID(sans, 0, false, 10, &state);
    ask.second();
    EXPECT_NE(page->GetCallState(), state);
    uint64_t after = 0;
    page->GetFontID(sans, 0, false, 10, &after);
    EXPECT_NE(after, state);
    EXPECT_EQ(after, page->GetCallState());
  }
  std::vector<uint64_t> states;
  for (int i = 0; i < 4; ++i) {
    FontTrackers made;
    states.push_back(made.GetCallState());
    made.GetFontID(sans, 0, false, 10, &state);
    states.push_back(state);
  }
  std::sort(states.begin(), states.end());
  EXPECT_EQ(std::adjacent_find(states.begin(), states.end()), states.end());
}

// A page registry with nothing in it gives a variant the id it was given,
// as an empty shared one does, and puts no ask.
TEST(EngineFontTrackers, AnEmptyPageRegistryPutsNothing) {
  FontTrackers shared;
  shared.GetFontID(MakeFont(L"Liberation Sans", kSans), 0, false, 10);
  auto page = FontTrackers::MakePageRegistry(shared, [] { return 12.0; });
  EXPECT_EQ(page->GetUnderlineFontID(0), 0u);
  EXPECT_EQ(page->GetStrikeOutFontID(5), 5u);
  const std::vector<FontID> ids = page->PutAsksTo(shared);
  EXPECT_EQ(ids, (std::vector<FontID>{0, 1}));
  EXPECT_EQ(shared.GetMaxFontID(), 2u);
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
