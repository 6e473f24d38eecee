// The resource dictionary: each category read at once into its map, one bad
// entry dropped from the map with a warning and kept as read while the other
// resources still load, a direct font dictionary without /Type taken, the
// procedure sets, and writing back (unchanged categories as read, edited ones
// as direct dictionaries in name order).
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Shading.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace ResourceDictionaryTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Resource;
using ADP::Dictionary_ResourcePtr;
using ADP::Document;

struct ResourceWarnings {
  ResourceWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~ResourceWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class ResourceDictionaryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3, 4: fonts; 5: a font dictionary of references; 6: an image; 7: a
    // form; 8: a number; 9: a colour space array.
    doc = DocumentWith({{3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
                        {4, "<< /Type /Font /Subtype /TrueType /BaseFont /Arial >>"},
                        {5, "<< /F2 3 0 R /F10 4 0 R >>"},
                        {6, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                               "/ColorSpace /DeviceGray",
                                               "A")},
                        {7, PdfBuilder::Stream("/Subtype /Form /BBox [0 0 1 1]", "q Q")},
                        {8, "17"},
                        {9, "[/ICCBased 99 0 R]"}});
    warnings.texts.clear();
  }
  std::unique_ptr<Dictionary_Resource> Read(const std::string& text) {
    return std::make_unique<Dictionary_Resource>(*doc, Parse(text));
  }

  std::unique_ptr<Document> doc;
  ResourceWarnings warnings;
};

TEST_F(ResourceDictionaryTest, EmptyAndNewResourceDictionariesWriteNothing) {
  auto read = Read("<< >>");
  Dictionary_Resource fresh;
  for (const Dictionary_Resource* resources : {read.get(), &fresh}) {
    EXPECT_TRUE(resources->ExtGState.items.empty());
    EXPECT_TRUE(resources->ColorSpace.items.empty());
    EXPECT_TRUE(resources->Pattern.items1.empty() && resources->Pattern.items2.empty());
    EXPECT_TRUE(resources->Shading.items.empty());
    EXPECT_TRUE(resources->XObject.items1.empty() && resources->XObject.items2.empty() &&
                resources->XObject.items3.empty());
    EXPECT_TRUE(resources->Font.items.empty());
    EXPECT_TRUE(resources->ProcSet.empty());
    EXPECT_TRUE(resources->Properties.items1.empty() && resources->Properties.items2.empty() &&
                resources->Properties.items3.empty());
    EXPECT_EQ("<< >>", Text(resources->SaveSerialize()));
  }
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(ResourceDictionaryTest, CategoriesAreReadIntoTheirMaps) {
  auto resources = Read("<< /Font 5 0 R /XObject << /Im 6 0 R /Fm 7 0 R /Gone 98 0 R >> /ColorSpace << /CS0 9 0 R "
                        "/CS1 /DeviceRGB >> /ExtGState << /GS0 << /CA 0.5 >> >> /Shading << /Sh 8 0 R >> "
                        "/Pattern << /P0 7 0 R >> /Properties << /MC0 << /Type /OCG /Name (a) >> >> >>");
  ASSERT_EQ(2u, resources->Font.items.size());
  EXPECT_FALSE(resources->Font.items.at("F2").IsLoaded()); // bound, read only when used
  EXPECT_EQ(3u, resources->Font.items.at("F2").GetObjID().number);
  // The image is read to test it; the form, and a reference to a missing
  // object, are bound unread as forms.
  EXPECT_EQ(1u, resources->XObject.items1.count("Im"));
  EXPECT_EQ(2u, resources->XObject.items3.size());
  EXPECT_FALSE(resources->XObject.items3.at("Fm").IsLoaded());
  EXPECT_EQ(2u, resources->ColorSpace.items.size());
  EXPECT_TRUE(resources->ColorSpace.items.at("CS1").IsLoaded());
  EXPECT_EQ(1u, resources->ExtGState.items.size());
  EXPECT_EQ(1u, resources->Shading.items.size());
  EXPECT_EQ(1u, resources->Pattern.items1.size());    // a stream: a tiling pattern
  EXPECT_EQ(1u, resources->Properties.items1.size()); // an optional content group
  EXPECT_TRUE(warnings.texts.empty());

  // Unchanged, every category comes back as read (the font dictionary as
  // the same reference), in the class's order.
  EXPECT_EQ("<< /ExtGState << /GS0 << /CA 0.5 >> >> /ColorSpace << /CS0 9 0 R /CS1 /DeviceRGB >> "
            "/Pattern << /P0 7 0 R >> /Shading << /Sh 8 0 R >> /XObject << /Im 6 0 R /Fm 7 0 R /Gone 98 0 R >> "
            "/Font 5 0 R /Properties << /MC0 << /Type /OCG /Name (a) >> >> >>",
            Text(resources->SaveSerialize()));

  // An edited category is written as a direct dictionary, names in byte
  // order (F10 before F2); the shared font dictionary is left alone.
  resources->Font.items["F1"] = ADP::Dictionary_FontPtr(*doc, RefTo(4), false);
  const COS::ConstObjectPtr written = resources->SaveSerialize();
  EXPECT_EQ("<< /F1 4 0 R /F10 4 0 R /F2 3 0 R >>", Text(written->dictionary.Get("Font")));
  EXPECT_FALSE(resources->Font.items.at("F2").IsLoaded());
}

TEST_F(ResourceDictionaryTest, OneBadEntryIsDroppedAndKeptAsRead) {
  // F1 has no /Subtype: its font cannot be built. The other fonts still
  // load; F1 stays out of the map, is warned about and written back.
  auto resources = Read("<< /Font << /F0 3 0 R /F1 << /Type /Font /BaseFont /Broken >> /F2 << /Subtype /Type1 "
                        "/BaseFont /Times-Roman >> /F3 12 >> >>");
  ASSERT_EQ(2u, resources->Font.items.size());
  EXPECT_EQ(1u, resources->Font.items.count("F0"));
  // A direct font dictionary without /Type is taken (its text draws: see
  // ForgivingPages, inline-font-without-type).
  ASSERT_EQ(1u, resources->Font.items.count("F2"));
  EXPECT_EQ("Times-Roman", resources->Font.items.at("F2")->BaseFont);
  EXPECT_EQ(2u, warnings.texts.size());
  for (const std::string& text : warnings.texts)
    EXPECT_NE(std::string::npos, text.find("/Font")) << text;

  resources->Font.items.erase("F0");
  const COS::ConstObjectPtr font = resources->SaveSerialize()->dictionary.Get("Font");
  // The font map first (how a font writes itself is the font's business),
  // then the refused entries as read.
  ASSERT_EQ(3u, font->dictionary.Size());
  EXPECT_EQ("F2", font->dictionary[0].key);
  EXPECT_EQ("Times-Roman", Text(font->dictionary[0].value->dictionary.Get("BaseFont")).substr(1));
  EXPECT_EQ("F1", font->dictionary[1].key);
  EXPECT_EQ("<< /Type /Font /BaseFont /Broken >>", Text(font->dictionary[1].value));
  EXPECT_EQ("F3", font->dictionary[2].key);
  EXPECT_EQ("12", Text(font->dictionary[2].value));
}

TEST_F(ResourceDictionaryTest, CategoriesOfAnotherKindAreKeptAsRead) {
  const char* const texts[] = {
      "<< /Font [3 0 R] >>",
      "<< /Font 97 0 R >>",
      "<< /Font 8 0 R >>",
      "<< /XObject /Im >>",
  };
  for (const char* text : texts) {
    warnings.texts.clear();
    auto resources = Read(text);
    EXPECT_TRUE(resources->Font.items.empty()) << text;
    EXPECT_TRUE(resources->XObject.items1.empty() && resources->XObject.items3.empty()) << text;
    EXPECT_EQ(1u, warnings.texts.size()) << text;
    EXPECT_EQ(text, Text(resources->SaveSerialize()));
  }
}

TEST_F(ResourceDictionaryTest, ProcedureSetsAreTheNamesOfTheArray) {
  const struct {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"<< /ProcSet [/PDF /Text 3 /ImageB] >>", {"PDF", "Text", "ImageB"}},
      {"<< /ProcSet [] >>", {}},
      {"<< /ProcSet /PDF >>", {}},
      {"<< /ProcSet 96 0 R >>", {}},
  };
  for (const auto& c : cases) {
    auto resources = Read(c.text);
    EXPECT_EQ(c.names, resources->ProcSet) << c.text;
    EXPECT_EQ(c.text, Text(resources->SaveSerialize())); // unchanged: as read
  }
  auto resources = Read("<< /ProcSet [/PDF /Text 3 /ImageB] >>");
  resources->ProcSet.push_back("ImageC");
  EXPECT_EQ("<< /ProcSet [/PDF /Text /ImageB /ImageC] >>", Text(resources->SaveSerialize()));
  resources->ProcSet.clear();
  EXPECT_EQ("<< >>", Text(resources->SaveSerialize()));
}

TEST_F(ResourceDictionaryTest, OtherKeysSurviveAnEdit) {
  auto resources = Read("<< /Private (x) /ColorSpace << /CS0 /DeviceGray >> >>");
  resources->ColorSpace.items.erase("CS0");
  EXPECT_EQ("<< /Private (x) >>", Text(resources->SaveSerialize()));
}

TEST_F(ResourceDictionaryTest, TheCreatorTakesDictionariesOnly) {
  EXPECT_TRUE(Dictionary_ResourcePtr(*doc, Parse("[1 2]"), false).IsEmpty());
  EXPECT_TRUE(Dictionary_ResourcePtr(*doc, Parse("/Name"), false).IsEmpty());
  EXPECT_FALSE(Dictionary_ResourcePtr(*doc, Parse("<< /Font << >> >>"), false).IsEmpty());
  EXPECT_FALSE(Dictionary_ResourcePtr(*doc, RefTo(5), false).IsLoaded());
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { Dictionary_Resource(*doc, Parse("[1 2]")); }));
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { Dictionary_Resource(*doc, Parse("/Name")); }));
}

} // namespace ResourceDictionaryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
