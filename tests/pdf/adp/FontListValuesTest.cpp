// Font encoding differences (run form in both directions, codes out of range,
// references) and the private system font list (malformed elements skipped,
// paths kept as names and never trusted for opening unless this run chose
// them).
#include "tests/pdf/adp/ValuesTestSupport.h"

#include "pdf/adp/Array_Font_Encoding_Differences.h"
#include "pdf/adp/Array_KembrSysFonts.h"

namespace Brevanteclor {
namespace MUZ {
namespace FontListValuesTestFile {

using namespace ADP;
using AdpTestSupport::Code;
using AdpTestSupport::CodeOf;
using ValuesTestSupport::Text;

class FontListValuesTest : public ValuesTestSupport::ValuesTest {};

std::string MapText(const std::map<uint8_t, std::string>& map) {
  std::string text;
  for (const auto& entry : map)
    text += (text.empty() ? "" : " ") + std::to_string(entry.first) + "=" + entry.second;
  return text;
}

TEST_F(FontListValuesTest, DifferencesReadRunsAndWriteTheShortestForm) {
  struct Case {
    const char* input;
    const char* map;
    const char* written;
  };
  const Case cases[] = {
      {"[32 /space /exclam 65 /A]", "32=space 33=exclam 65=A", "[32 /space /exclam 65 /A]"},
      {"[/a /b]", "0=a 1=b", "[0 /a /b]"},
      {"[65 /A 65 /B]", "65=B", "[65 /B]"},
      {"[10 /x 5 /y]", "5=y 10=x", "[5 /y 10 /x]"},
      {"[10 /a 11 /b]", "10=a 11=b", "[10 /a /b]"},
      {"[255 /a /b]", "0=b 255=a", "[0 /b 255 /a]"},
      {"[65]", "", "[]"},
      {"[]", "", "[]"},
      {"[5 0 R /A]", "65=A", "[65 /A]"},
      {"[1.0 /one]", "1=one", "[1 /one]"},
      // Codes keep their low 8 bits only.
      {"[256 /a]", "0=a", "[0 /a]"},
      {"[-1 /a]", "255=a", "[255 /a]"},
      {"[511 /a /b]", "0=b 255=a", "[0 /b 255 /a]"},
      // Forms of the corpus.
      {"[27 /ff /fi]", "27=ff 28=fi", "[27 /ff /fi]"},
      {"[25 /pi 58 /period 120 /x /y]", "25=pi 58=period 120=x 121=y", "[25 /pi 58 /period 120 /x /y]"},
      {"[48 /zero /one /two 53 /five 99 /c]", "48=zero 49=one 50=two 53=five 99=c",
       "[48 /zero /one /two 53 /five 99 /c]"},
      {"[0 /minus]", "0=minus", "[0 /minus]"},
  };
  for (const Case& c : cases) {
    const Array_Font_Encoding_Differences differences(Doc(), P(c.input));
    EXPECT_EQ(MapText(differences.differences), c.map) << c.input;
    // Unchanged, the array is written back as read; a copy of the map is
    // written in the shortest run form.
    EXPECT_EQ(Text(differences.SaveSerialize()), c.input) << c.input;
    Array_Font_Encoding_Differences fresh;
    fresh.differences = differences.differences;
    EXPECT_EQ(Text(fresh.SaveSerialize()), c.written) << c.input;
  }
  Array_Font_Encoding_Differences changed(Doc(), P("[65 /A 65 /B 10 /x]"));
  changed.differences[11] = "y";
  EXPECT_EQ(Text(changed.SaveSerialize()), "[10 /x /y 65 /B]");
  changed.differences.erase(11);
  EXPECT_EQ(Text(changed.SaveSerialize()), "[65 /A 65 /B 10 /x]");
  EXPECT_EQ(Text(Array_Font_Encoding_Differences().SaveSerialize()), "[]");
}

TEST_F(FontListValuesTest, DifferencesRefuseWhatNamesNoCode) {
  struct Case {
    const char* input;
    std::string code;
  };
  const Case cases[] = {
      {"[65 (A)]", Code(ERR_PDF_SYNTAX)},
      {"[65 [/A]]", Code(ERR_PDF_SYNTAX)},
      {"[65 null]", Code(ERR_PDF_SYNTAX)},
      {"[11 0 R]", Code(ERR_PDF_SYNTAX)}, // a reference to a string
      {"[65.7 /A]", KOB::GetErrorName(KOB::wrongFormat)},
      {"[40 0 R]", Code(ERR_OBJECT_NOT_FOUND)},
      {"<< >>", Code(ERR_WRONG_PARAM)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeOf([&] { Array_Font_Encoding_Differences(Doc(), P(c.input)); }), c.code) << c.input;
  }
}

TEST_F(FontListValuesTest, DifferencesWithAZeroByteNameFailOnSaving) {
  Array_Font_Encoding_Differences differences;
  differences.differences[3] = std::string("a\0b", 3);
  EXPECT_EQ(CodeOf([&] { differences.SaveSerialize(); }), Code(ERR_WRONG_PARAM));
}

TEST_F(FontListValuesTest, FontListReadsWellFormedElementsOnly) {
  // Object 4 is a font, 7 an XObject, 10 a font dictionary without /Type.
  const char* list = "[[(SomeFont) (/fonts/some.ttf) true 4 0 R 2]"
                     " [(Four) (/f.ttf) true 4 0 R]"
                     " [(Six) (/f.ttf) true 4 0 R 1 2]"
                     " [(Direct) (/f.ttf) true << /Type /Font >> 1]"
                     " [(NotFont) (/f.ttf) true 7 0 R 1]"
                     " [(NoType) (/f.ttf) true 10 0 R 1]"
                     " [(Missing) (/f.ttf) true 40 0 R 1]"
                     " [() (/f.ttf) true 4 0 R 1]"
                     " [(NoPath) () true 4 0 R 1]"
                     " [(Kinds) (/f.ttf) 1 4 0 R 1]"
                     " 5 0 R"
                     " [(Other) (/other.otf) false 4 0 R -3]]";
  const Array_KembrSysFonts fonts(Doc(), P(list));
  ASSERT_EQ(fonts.fonts.size(), 2u);
  EXPECT_EQ(fonts.fonts[0].fontName, "SomeFont");
  EXPECT_EQ(fonts.fonts[0].fontFile, L"/fonts/some.ttf");
  EXPECT_TRUE(fonts.fonts[0].embedded);
  EXPECT_EQ(fonts.fonts[0].font.GetObjID(), COS::ObjID(4, 0));
  EXPECT_EQ(fonts.fonts[0].refCount, 2);
  EXPECT_EQ(fonts.fonts[1].fontName, "Other");
  EXPECT_FALSE(fonts.fonts[1].embedded);
  EXPECT_EQ(fonts.fonts[1].refCount, -3);
  EXPECT_EQ(Text(fonts.SaveSerialize()),
            "[[(SomeFont) (/fonts/some.ttf) true 4 0 R 2] [(Other) (/other.otf) false 4 0 R -3]]");
}

TEST_F(FontListValuesTest, FontListPathsAreUTF8) {
  Array_KembrSysFonts fonts;
  Array_KembrSysFonts::Item item;
  item.fontName = "Schrift";
  item.fontFile = L"/usr/share/fonts/gr\u00FC\u00DFe/\u03B1.ttf";
  item.font = Dictionary_FontPtr(Doc(), P("4 0 R"), true);
  ASSERT_TRUE(item.font);
  fonts.fonts.push_back(item);
  const COS::ObjectPtr written = fonts.SaveSerialize();
  EXPECT_EQ(written->array.Get(0)->array.Get(1)->text, "/usr/share/fonts/gr\xC3\xBC\xC3\x9F"
                                                       "e/\xCE\xB1.ttf");
  const Array_KembrSysFonts back(Doc(), written);
  ASSERT_EQ(back.fonts.size(), 1u);
  EXPECT_EQ(back.fonts[0].fontFile, item.fontFile);
  EXPECT_EQ(back.fonts[0].refCount, 0);

  EXPECT_EQ(CodeOf([&] { Array_KembrSysFonts(Doc(), P("[[(F) <C328> true 4 0 R 1]]")); }),
            KOB::GetErrorName(KOB::wrongFormat));
  EXPECT_EQ(CodeOf([&] { Array_KembrSysFonts(Doc(), P("[[(F) (/f.ttf) true 4 0 R 2.5]]")); }),
            KOB::GetErrorName(KOB::wrongFormat));
  EXPECT_EQ(CodeOf([&] { Array_KembrSysFonts(Doc(), P("<< >>")); }), Code(ERR_WRONG_PARAM));
}

TEST_F(FontListValuesTest, FontListLeavesOutItemsWithoutNameOrFont) {
  Array_KembrSysFonts fonts;
  EXPECT_EQ(Text(fonts.SaveSerialize()), "[]");
  Array_KembrSysFonts::Item noFont;
  noFont.fontName = "A";
  noFont.fontFile = L"/a.ttf";
  Array_KembrSysFonts::Item noName;
  noName.fontFile = L"/b.ttf";
  noName.font = Dictionary_FontPtr(Doc(), P("4 0 R"), false);
  fonts.fonts = {noFont, noName};
  EXPECT_EQ(Text(fonts.SaveSerialize()), "[]");
}

TEST_F(FontListValuesTest, PathsReadFromDocumentsAreNamesOnly) {
  const Array_KembrSysFonts fonts(Doc(), P("[[(Evil) (/etc/passwd) false 4 0 R 1]"
                                           " [(Dots) (/fonts/../../x.ttf) false 4 0 R 1]"
                                           " [(Plain) (C:\\\\Fonts\\\\arial.ttf) false 4 0 R 1]"
                                           " [(Odd) (/fonts/a b.ttf) false 4 0 R 1]"
                                           " [(Up) (/fonts/..) false 4 0 R 1]]"));
  ASSERT_EQ(fonts.fonts.size(), 5u);
  for (const Array_KembrSysFonts::Item& item : fonts.fonts) {
    EXPECT_FALSE(item.MayOpenFontFile()) << item.fontName;
  }

  std::wstring name;
  EXPECT_TRUE(fonts.fonts[0].GetFontFileName(name));
  EXPECT_EQ(name, L"passwd");
  EXPECT_TRUE(fonts.fonts[1].GetFontFileName(name));
  EXPECT_EQ(name, L"x.ttf");
  EXPECT_TRUE(fonts.fonts[2].GetFontFileName(name));
  EXPECT_EQ(name, L"arial.ttf");
  EXPECT_FALSE(fonts.fonts[3].GetFontFileName(name));
  EXPECT_FALSE(fonts.fonts[4].GetFontFileName(name));

  // A path this run chose itself may be opened, also after a round trip.
  const std::wstring own = L"/usr/share/fonts/truetype/own-values-test.ttf";
  EXPECT_FALSE(Array_KembrSysFonts::IsOwnFontFile(own));
  Array_KembrSysFonts::RegisterOwnFontFile(own);
  Array_KembrSysFonts list;
  Array_KembrSysFonts::Item item;
  item.fontName = "Own";
  item.fontFile = own;
  item.font = Dictionary_FontPtr(Doc(), P("4 0 R"), true);
  list.fonts.push_back(item);
  EXPECT_TRUE(list.fonts[0].MayOpenFontFile());
  const Array_KembrSysFonts back(Doc(), list.SaveSerialize());
  ASSERT_EQ(back.fonts.size(), 1u);
  EXPECT_TRUE(back.fonts[0].MayOpenFontFile());
}

} // namespace FontListValuesTestFile
} // namespace MUZ
} // namespace Brevanteclor
