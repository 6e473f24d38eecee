#include "tests/engine/EngineTestSupport.h"

#include "common/FileSystem.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/fonts/FreeTypeFace.h"
#include "engine/fonts/FreeTypeLibrary.h"
#include "engine/input/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>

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

std::shared_ptr<Font> MakeFont(const std::wstring& family, const std::wstring& file, bool bold = false) {
  auto font = std::make_shared<Font>();
  Font::Substitute substitute;
  substitute.family = substitute.faceName = family;
  substitute.filePath = file;
  substitute.unicodeFamily = L"Unicode " + family;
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
  type3->hasSize = false;
  const FontID t3 = list.GetFontID(type3, 0, false, 30);
  EXPECT_EQ(list.Get(t3)->GetSize(), 8);
  EXPECT_EQ(list.Get(list.GetFontID(sans, 0, false, 0.5))->GetSize(), 8);
  const FontID table = list.GetMSWordTableFontID(0xff);
  EXPECT_EQ(list.GetMSWordTableFontID(0xff), table);
  EXPECT_NE(list.GetMSWordTableFontID(0xfe), table);
  EXPECT_EQ(list.GetByName(L"MSWordTableFont")->GetSize(), 8);
  auto underlined = MakeFont(L"Liberation Sans", kSans);
  underlined->underline = true;
  const FontID u = list.GetFontID(underlined, 0, false, 10);
  const FontID s = list.GetStrikeOutFontID(u);
  EXPECT_TRUE(list.Get(s)->IsStrikeOut());
  EXPECT_FALSE(list.Get(s)->IsUnderline());
  EXPECT_EQ(list.GetStrikeOutFontID(s), s);
  EXPECT_EQ(list.GetUnderlineFontID(s), u);
  EXPECT_EQ(ThrownCode([&] { list.GetStrikeOutFontID(0); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { list.GetUnderlineFontID(list.GetMaxFontID() + 1); }), "WRT::wrongParam");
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

} // namespace
} // namespace WRT
} // namespace Brevanteclor
