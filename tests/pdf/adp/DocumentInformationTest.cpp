// The document information dictionary: its texts, dates and trapping state
// read leniently, values it does not take and private keys written back as
// read, and an edit of one key changing that key only.
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace DocumentInformationTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_DocumentInformation;
using ADP::Document;
typedef enum Dictionary_DocumentInformation::Trapped Trapped;

class DocumentInformationTest : public ::testing::Test {
protected:
  void SetUp() override {
    previous = ADP::SetWarningSink([](const std::string&) {});
    // 5: a date string; 6: a title string; 7: an information dictionary.
    doc = DocumentWith({{5, "(D:20240102030405+01'00')"},
                        {6, "(Referenced)"},
                        {7, "<< /Title (Seven) /Producer (Maker) /Custom:Tag /Yes >>"},
                        {12, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}});
  }
  void TearDown() override { ADP::SetWarningSink(previous); }
  std::unique_ptr<Dictionary_DocumentInformation> Read(const std::string& text) {
    return std::make_unique<Dictionary_DocumentInformation>(*doc, Parse(text));
  }
  std::string RoundTrip(const std::string& text) { return Text(Read(text)->SaveSerialize()); }

  std::unique_ptr<Document> doc;
  ADP::WarningSink previous;
};

TEST_F(DocumentInformationTest, TextsAreDecodedAndWrittenAsReadUntilChanged) {
  // FE FF then UTF-16BE "Aé€".
  const std::string utf16("(\xFE\xFF\x00\x41\x00\xE9\x20\xAC)", 10);
  auto info = Read("<< /Title " + utf16 +
                   " /Author (Ann) /Subject 6 0 R /Keywords (k) /Creator (c) "
                   "/Producer (p) >>");
  EXPECT_EQ(u"A\u00E9\u20AC", info->Title.text);
  EXPECT_EQ(u"Ann", info->Author.text);
  EXPECT_EQ(u"Referenced", info->Subject.text);
  EXPECT_EQ(u"k", info->Keywords.text);
  EXPECT_EQ(u"c", info->Creator.text);
  EXPECT_EQ(u"p", info->Producer.text);
  // Unchanged: as read, the reference included.
  EXPECT_EQ("<< /Title " + utf16.substr(0) +
                " /Author (Ann) /Subject 6 0 R /Keywords (k) /Creator (c) "
                "/Producer (p) >>",
            Text(info->SaveSerialize()));
  // A title of PDFDocEncoding characters only is written in PDFDocEncoding,
  // any other in UTF-16BE with its byte order mark.
  info->Title.text = u"Plain";
  info->Author.text = u"\u20AC";
  EXPECT_EQ("<< /Title (Plain) /Author (\xA0) /Subject 6 0 R /Keywords (k) "
            "/Creator (c) /Producer (p) >>",
            Text(info->SaveSerialize()));
  info->Author.text = u"\u4E2D";
  EXPECT_EQ(std::string("(\xFE\xFF\x4E\x2D)", 6), Text(info->SaveSerialize()->dictionary.Get("Author")));
  // Cleared, a text is left out.
  info->Keywords.text.clear();
  EXPECT_FALSE(info->SaveSerialize()->dictionary.Contains("Keywords"));
}

TEST_F(DocumentInformationTest, ValuesNotTakenAreKeptAsRead) {
  struct Case {
    const char* dictionary;
    const char* key;
  };
  const Case cases[] = {
      {"<< /Author () >>", "Author"},                     // empty: no text, but kept
      {"<< /Author /Ann >>", "Author"},                   // a name is not a text
      {"<< /Subject 99 0 R >>", "Subject"},               // missing object: no error
      {"<< /CreationDate (20240101) >>", "CreationDate"}, // no "D:": not a date
      {"<< /Trapped /Unknown >>", "Trapped"},
      {"<< /Trapped /Partly >>", "Trapped"},
      {"<< /Trapped true >>", "Trapped"},
  };
  for (const Case& c : cases) {
    auto info = Read(c.dictionary);
    EXPECT_TRUE(info->Title.text.empty() && info->Author.text.empty() && info->Subject.text.empty()) << c.dictionary;
    EXPECT_TRUE(info->CreationDate.IsEmpty()) << c.dictionary;
    EXPECT_EQ(Trapped::Unknown, info->Trapped) << c.dictionary;
    EXPECT_EQ(c.dictionary, Text(info->SaveSerialize())) << c.dictionary;
    // Once the program sets the member, its value replaces the one kept.
    info->Title.text = u"T";
    info->Author.text = u"A";
    info->Subject.text = u"S";
    info->CreationDate.New();
    info->Trapped = Trapped::False;
    const COS::ObjectPtr written = info->SaveSerialize();
    EXPECT_NE(Text(Parse(c.dictionary)->dictionary.Get(c.key)), Text(written->dictionary.Get(c.key))) << c.dictionary;
  }
}

TEST_F(DocumentInformationTest, DatesAndTrapping) {
  auto info = Read("<< /CreationDate (D:20240102) /ModDate 5 0 R /Trapped /True >>");
  ASSERT_FALSE(info->CreationDate.IsEmpty());
  EXPECT_TRUE(info->CreationDate.IsDirect());
  EXPECT_EQ(2024, info->CreationDate->year);
  EXPECT_TRUE(info->ModDate.IsIndirect());
  EXPECT_FALSE(info->ModDate.IsLoaded());
  EXPECT_EQ(Trapped::True, info->Trapped);
  EXPECT_EQ("<< /CreationDate (D:20240102) /ModDate 5 0 R /Trapped /True >>", Text(info->SaveSerialize()));
  EXPECT_EQ(3, info->ModDate->hour);
  info->Trapped = Trapped::False;
  EXPECT_EQ("/False", Text(info->SaveSerialize()->dictionary.Get("Trapped")));
  info->Trapped = Trapped::Unknown;
  EXPECT_FALSE(info->SaveSerialize()->dictionary.Contains("Trapped"));
  info->Trapped = static_cast<Trapped>(9); // no name: left out, no error
  EXPECT_FALSE(info->SaveSerialize()->dictionary.Contains("Trapped"));
  EXPECT_EQ(Trapped::False, Read("<< /Trapped /False >>")->Trapped);
  // Lower-case prefix is a date too.
  EXPECT_FALSE(Read("<< /ModDate (d:2001) >>")->ModDate.IsEmpty());
}

TEST_F(DocumentInformationTest, PrivateKeysSurviveAnEditOfAnotherKey) {
  auto info = Read("<< /Producer (Old) /Custom:Tag /Yes /Title (T) "
                   "/PTEX.Fullbanner (This is pdfTeX) >>");
  info->Producer.text = u"Tovi";
  EXPECT_EQ("<< /Title (T) /Producer (Tovi) /Custom:Tag /Yes /PTEX.Fullbanner "
            "(This is pdfTeX) >>",
            Text(info->SaveSerialize()));
  Dictionary_DocumentInformation fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  EXPECT_EQ(Trapped::Unknown, fresh.Trapped);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read("[1]"); }));
}

TEST_F(DocumentInformationTest, ThroughTheCreatorAndTheDocument) {
  // A reference is bound unread and built on first use.
  ADP::Dictionary_DocumentInformationPtr info(*doc, RefTo(7), false);
  ASSERT_FALSE(info.IsEmpty());
  EXPECT_FALSE(info.IsLoaded());
  EXPECT_EQ(u"Seven", info->Title.text);
  EXPECT_EQ(u"Maker", info->Producer.text);
  EXPECT_EQ("<< /Title (Seven) /Producer (Maker) /Custom:Tag /Yes >>", Text(info->SaveSerialize()));
  EXPECT_TRUE(ADP::Dictionary_DocumentInformationPtr(*doc, RefTo(5), true).IsEmpty()); // a string
  EXPECT_TRUE(ADP::Dictionary_DocumentInformationPtr(*doc, Parse("(x)"), false).IsEmpty());
}

TEST_F(DocumentInformationTest, EditSavedThroughTheDocumentKeepsTheRest) {
  PdfBuilder b = PdfBuilder::WithCatalog();
  b.Add(3, "<< /Title (Old) /Author <FEFF00410042> /Custom:Tag [1 /Two (three)] /Trapped /Unknown >>");
  b.trailer += " /Info 3 0 R";
  const std::string path = WorkDir("info") + "/in.pdf";
  WriteFile(path, b.Build());
  {
    auto document = OpenTypedFile(path);
    const ADP::Dictionary_DocumentInformationPtr& info = document->GetInfo();
    ASSERT_FALSE(info.IsEmpty());
    info.MarkModified();
    const_cast<Dictionary_DocumentInformation&>(*info).Title.text = u"New";
    document->Save(nullptr);
  }
  auto reopened = OpenTypedFile(path);
  const COS::ObjectPtr written = reopened->GetCOSObject(COS::ObjID(3, 0), false);
  EXPECT_EQ("(New)", Text(written->dictionary.Get("Title")));
  EXPECT_EQ(std::string("(\xFE\xFF\x00"
                        "A\x00"
                        "B)",
                        8),
            Text(written->dictionary.Get("Author")));
  EXPECT_EQ("[1 /Two (three)]", Text(written->dictionary.Get("Custom:Tag")));
  EXPECT_EQ("/Unknown", Text(written->dictionary.Get("Trapped")));
  EXPECT_EQ(u"New", reopened->GetInfo()->Title.text);
  EXPECT_EQ(u"AB", reopened->GetInfo()->Author.text);
}

} // namespace DocumentInformationTestDetail
} // namespace MUZ
} // namespace Brevanteclor
