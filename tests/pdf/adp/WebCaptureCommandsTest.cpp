// Web capture: source information, URL aliases, commands and their settings,
// held by content sets and the web capture information dictionary.
#include "pdf/adp/Array.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_SourceInformation.h"
#include "pdf/adp/Dictionary_URL_Alias.h"
#include "pdf/adp/Dictionary_WebCapture_Command.h"
#include "pdf/adp/Dictionary_WebCapture_CommandSettings.h"
#include "pdf/adp/Dictionary_WebCapture_ContentSet.h"
#include "pdf/adp/Dictionary_WebCapture_Information.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "tests/pdf/adp/KeyTableCaseSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace WebCaptureCommandsTestDetail {

using namespace AdpTestSupport;
using namespace KeyTableCaseSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;

// Runs the web capture dictionary classes through reading, editing and writing, and compares the
// result as PDF text. The fixture builds a new document for each test, so the references to
// objects 3 to 6 in the dictionary texts resolve to a URL string, a stream, a command and a source
// information dictionary. A text and a callback go to ReadEditWrite; the callback first checks
// which typed members were bound and may then change a value, and the returned text shows what was
// written. The last checks build the owning dictionaries directly and reach commands and source
// information through their members.
class WebCaptureCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // No entry is numbered 99, so the row with /AU 99 0 R tests a reference that has no target.
    doc = DocumentWith({{3, "(http://example.org/)"},
                        {4, PdfBuilder::Stream("", "q=1")},
                        {5, "<< /URL (http://a/) /L 2 >>"},
                        {6, "<< /AU (http://b/) >>"}});
  }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(WebCaptureCommandsTest, SourceInformation) {
  typedef ADP::Dictionary_SourceInformation S;
  struct Row {
    const char* text;
    std::function<void(S&)> edit;
    const char* written;
  };
  const Row rows[] = {
      {"<< /AU (http://a/) /TS (D:20200101000000Z) /S 1 /C 5 0 R >>",
       [](S& s) {
         EXPECT_EQ("http://a/", s.AU_String->bytes);
         // The value of /AU goes to one of two members by its kind: a string fills AU_String, a
         // dictionary fills AU_URL_Alias, and the other one stays empty.
         EXPECT_TRUE(s.AU_URL_Alias.IsEmpty());
         EXPECT_FALSE(s.TS.IsEmpty());
         EXPECT_TRUE(s.C.IsIndirect());
         // L is read as 2 through the reference to object 5, while the written text must still say
         // 5 0 R and not a copy of the dictionary.
         EXPECT_EQ(2, s.C->L->value);
         s.S->value = 2;
       },
       "<< /AU (http://a/) /TS (D:20200101000000Z) /S 2 /C 5 0 R >>"},
      {"<< /AU 3 0 R >>", [](S& s) { EXPECT_TRUE(s.AU_String.IsIndirect()); }, "<< /AU 3 0 R >>"},
      // A URL alias: the address, and the chain kept as read.
      {"<< /AU << /U (http://x/) /C [(http://y/)] >> >>",
       [](S& s) {
         EXPECT_TRUE(s.AU_String.IsEmpty());
         EXPECT_EQ("http://x/", s.AU_URL_Alias->U->bytes);
         // The edit is made two levels down and must still reach the written text; /C beside it
         // has to come back as it was read.
         s.AU_URL_Alias->U->bytes = "http://z/";
       },
       "<< /AU << /U (http://z/) /C [(http://y/)] >> >>"},
      // Dates must start with D:; a wrong one is refused and kept.
      {"<< /TS (2020) /E (D:2021) >>",
       [](S& s) {
         EXPECT_TRUE(s.TS.IsEmpty());
         EXPECT_FALSE(s.E.IsEmpty());
       },
       "<< /TS (2020) /E (D:2021) >>"},
      {"<< /AU 99 0 R >>", [](S& s) { EXPECT_TRUE(s.AU_String.IsEmpty() && s.AU_URL_Alias.IsEmpty()); },
       "<< /AU 99 0 R >>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The expected text also passes through Parse and Text, so both sides use the same spelling
    // and a row fails only on content or entry order.
    EXPECT_EQ(Text(Parse(row.written)), ReadEditWrite<S>(*doc, row.text, row.edit));
  }
  EXPECT_EQ("<< >>", NewWritten<S>());
}

TEST_F(WebCaptureCommandsTest, CommandsAndSettings) {
  typedef ADP::Dictionary_WebCapture_Command C;
  EXPECT_EQ("<< /URL (http://a/) /L 1 /F 2 /P 4 0 R /CT (text/plain) /H (X: 1) /S << /G << /X 1 >> /C << >> >> >>",
            ReadEditWrite<C>(*doc,
                             "<< /URL (http://a/) /L 1 /F 2 /P 4 0 R /CT (text/plain) /H (X: 1) /S << /G << /X 1 >> "
                             "/C << >> >> >>",
                             [](C& c) {
                               // /P is split by kind as well: object 4 is a stream and fills
                               // P_Stream, while the string in the next check fills P_String.
                               EXPECT_TRUE(c.P_Stream.IsIndirect());
                               EXPECT_TRUE(c.P_String.IsEmpty());
                               EXPECT_FALSE(c.S.IsEmpty());
                             }));
  EXPECT_EQ("<< /P (q=2) >>", ReadEditWrite<C>(*doc, "<< /P (q=1) >>", [](C& c) {
              EXPECT_TRUE(c.P_Stream.IsEmpty());
              c.P_String->bytes = "q=2";
            }));
  // A name is neither a stream nor a string, so both members stay empty and the entry is written
  // back as read.
  EXPECT_EQ("<< /P /Form >>", ReadEditWrite<C>(*doc, "<< /P /Form >>", [](C& c) {
              EXPECT_TRUE(c.P_Stream.IsEmpty() && c.P_String.IsEmpty());
            }));
  EXPECT_EQ("<< >>", NewWritten<C>());
  EXPECT_EQ("<< >>", NewWritten<ADP::Dictionary_WebCapture_CommandSettings>());
  // ReadEditWrite returns a failure as text, so a string given in place of a command dictionary
  // can be checked like a written result.
  EXPECT_EQ("error " + Code(ERR_PDF_SYNTAX), ReadEditWrite<C>(*doc, "(http://a/)"));

  // The owners: commands of the information dictionary, source information
  // of a content set in single and array forms.
  ADP::Dictionary_WebCapture_Information information(*doc, Parse("<< /V 1.0 /C [5 0 R << /URL (http://c/) >>] >>"));
  ASSERT_EQ(2u, information.C->size());
  EXPECT_EQ("http://c/", (*information.C)[1]->URL->bytes);
  EXPECT_EQ(2, (*information.C)[0]->L->value);
  ADP::Dictionary_WebCapture_ContentSet single(*doc, Parse("<< /Type /SpiderContentSet /S /SPS /SI 6 0 R >>"));
  // One dictionary under /SI fills SISingle and an array fills SIArray; the member for the other
  // form must stay empty.
  EXPECT_EQ("http://b/", single.SISingle->AU_String->bytes);
  EXPECT_TRUE(single.SIArray.IsEmpty());
  ADP::Dictionary_WebCapture_ContentSet several(*doc, Parse("<< /S /SIS /SI [6 0 R << /AU (http://d/) >>] >>"));
  EXPECT_TRUE(several.SISingle.IsEmpty());
  EXPECT_EQ("http://d/", (*several.SIArray)[1]->AU_String->bytes);
}

} // namespace WebCaptureCommandsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
