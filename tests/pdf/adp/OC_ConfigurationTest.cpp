// Optional-content configurations (/D and /Configs of the optional content
// properties) and their usage applications.
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_OC_Configuration.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Properties.h"
#include "pdf/adp/Dictionary_UsageApplication.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "tests/pdf/adp/KeyTableCaseSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace OC_ConfigurationTestDetail {

using namespace AdpTestSupport;
using namespace KeyTableCaseSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
typedef ADP::Dictionary_OC_Configuration C;

class OC_ConfigurationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3, 4, 5: groups; 6: an array of groups; 7: a name; 8: not a group.
    doc = DocumentWith({{3, "<< /Type /OCG /Name (A) >>"},
                        {4, "<< /Type /OCG /Name (B) >>"},
                        {5, "<< /Type /OCG /Name (C) >>"},
                        {6, "[3 0 R 4 0 R]"},
                        {7, "/Design"},
                        {8, "<< /Type /Font >>"}});
  }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(OC_ConfigurationTest, Intent) {
  struct Row {
    const char* text;
    std::vector<std::string> intent;
    const char* edited; // after adding "Extra" to the list
  };
  const Row rows[] = {
      {"<< /Intent /View >>", {"View"}, "<< /Intent [/View /Extra] >>"},
      {"<< /Intent /Design >>", {"Design"}, "<< /Intent [/Design /Extra] >>"},
      {"<< /Intent [/View /Design] >>", {"View", "Design"}, "<< /Intent [/View /Design /Extra] >>"},
      {"<< /Intent 7 0 R >>", {"Design"}, "<< /Intent [/Design /Extra] >>"},
      // Reading stops at the first element that is not a name.
      {"<< /Intent [/Design 5 /View] >>", {"Design"}, "<< /Intent [/Design /Extra] >>"},
      // Another kind gives an empty list; the value stays until the list is set.
      {"<< /Intent (View) >>", {}, "<< /Intent /Extra >>"},
      {"<< /Intent 3 >>", {}, "<< /Intent /Extra >>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Text(Parse(row.edited)), ReadEditWrite<C>(*doc, row.text, [&row](C& c) {
                EXPECT_EQ(row.intent, c.Intent);
                c.Intent.push_back("Extra");
              }));
  }
  // A list of View alone is what an absent key means: nothing is written.
  EXPECT_EQ("<< >>", NewWritten<C>([](C& c) { c.Intent = {"View"}; }));
  EXPECT_EQ("<< /Intent /All >>", NewWritten<C>([](C& c) { c.Intent = {"All"}; }));
  EXPECT_EQ("<< >>", ReadEditWrite<C>(*doc, "<< /Intent /Design >>", [](C& c) { c.Intent.clear(); }));
}

TEST_F(OC_ConfigurationTest, GroupListsOrderAndRadioButtons) {
  struct Row {
    const char* text;
    std::function<void(C&)> edit;
    const char* written;
  };
  const Row rows[] = {
      // Names are not checked.
      {"<< /Name (Print) /Creator (App) /BaseState /Off /ListMode /Anything >>",
       [](C& c) {
         EXPECT_EQ("Off", c.BaseState->text);
         EXPECT_EQ("Anything", c.ListMode->text);
         c.BaseState->text = "OFF";
       },
       "<< /Name (Print) /Creator (App) /BaseState /OFF /ListMode /Anything >>"},
      // Group arrays: references bound whatever they lead to; a reference to
      // an array kept as such.
      {"<< /ON 6 0 R /OFF [3 0 R 8 0 R] /Locked [5 0 R] >>",
       [](C& c) {
         EXPECT_TRUE(c.ON.IsIndirect());
         EXPECT_EQ(2u, c.OFF->size());
         EXPECT_EQ(u"C", (*c.Locked)[0]->Name);
         c.Locked->clear();
       },
       "<< /ON 6 0 R /OFF [3 0 R 8 0 R] /Locked [] >>"},
      // A direct dictionary that is no group keeps its place as read.
      {"<< /OFF [<< /Name (x) >> 4 0 R] >>",
       [](C& c) {
         EXPECT_TRUE((*c.OFF)[0].IsEmpty());
         EXPECT_FALSE((*c.OFF)[1].IsEmpty());
       },
       "<< /OFF [<< /Name (x) >> 4 0 R] >>"},
      // Two levels of order: groups and sub-lists, then labels and groups.
      {"<< /Order [3 0 R [(Labels) 4 0 R 5 0 R] 6 0 R] >>",
       [](C& c) {
         ASSERT_EQ(3u, c.Order->size());
         EXPECT_FALSE((*c.Order)[0].first.IsEmpty());
         const auto& sub = (*c.Order)[1].second;
         ASSERT_EQ(3u, sub->size());
         EXPECT_EQ(u"Labels", (*sub)[0].first->text);
         EXPECT_FALSE((*sub)[2].second.IsEmpty());
         EXPECT_TRUE((*c.Order)[2].second.IsIndirect()); // a reference to an array
       },
       "<< /Order [3 0 R [(Labels) 4 0 R 5 0 R] 6 0 R] >>"},
      // A label at the top level and an unresolvable reference fill no slot;
      // they keep their places.
      {"<< /Order [(Label) 3 0 R 99 0 R] >>",
       [](C& c) {
         EXPECT_TRUE((*c.Order)[0].first.IsEmpty() && (*c.Order)[0].second.IsEmpty());
         EXPECT_TRUE((*c.Order)[2].first.IsEmpty() && (*c.Order)[2].second.IsEmpty());
         c.ListMode = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("VisiblePages"));
       },
       "<< /Order [(Label) 3 0 R 99 0 R] /ListMode /VisiblePages >>"},
      {"<< /RBGroups [[3 0 R 4 0 R] [5 0 R]] >>",
       [](C& c) {
         ASSERT_EQ(2u, c.RBGroups->size());
         EXPECT_EQ(2u, (*c.RBGroups)[0]->size());
         (*c.RBGroups)[1]->push_back((*c.RBGroups)[0]->front());
       },
       "<< /RBGroups [[3 0 R 4 0 R] [5 0 R 3 0 R]] >>"},
      {"<< /RBGroups [6 0 R 6 0 R] >>", [](C& c) { EXPECT_TRUE((*c.RBGroups)[0].IsIndirect()); },
       "<< /RBGroups [6 0 R 6 0 R] >>"},
      // Usage applications: any event name; OCGs and Category kept.
      {"<< /AS [<< /Event /View /OCGs [3 0 R] /Category [/Zoom] >> << /Event /Never >>] >>",
       [](C& c) {
         ASSERT_EQ(2u, c.AS->size());
         EXPECT_EQ("Never", (*c.AS)[1]->Event->text);
         (*c.AS)[0]->Event->text = "Print";
       },
       "<< /AS [<< /Event /Print /OCGs [3 0 R] /Category [/Zoom] >> << /Event /Never >>] >>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Text(Parse(row.written)), ReadEditWrite<C>(*doc, row.text, row.edit));
  }
  EXPECT_EQ("<< >>", NewWritten<C>());
  EXPECT_EQ("<< >>", NewWritten<ADP::Dictionary_UsageApplication>());
  EXPECT_EQ("error " + Code(ERR_PDF_SYNTAX), ReadEditWrite<C>(*doc, "/D"));
}

TEST_F(OC_ConfigurationTest, PropertiesHoldConfigurations) {
  ADP::Dictionary_OC_Properties properties(
      *doc, Parse("<< /OCGs [3 0 R 4 0 R] /D << /BaseState /ON /OFF [4 0 R] >> /Configs [<< /Name (alt) >> 7 0 R] >>"));
  EXPECT_EQ("ON", properties.D->BaseState->text);
  ASSERT_EQ(2u, properties.Configs->size());
  EXPECT_EQ(u"alt", (*properties.Configs)[0]->Name->text);
  properties.D->OFF->clear();
  EXPECT_EQ("<< /OCGs [3 0 R 4 0 R] /D << /BaseState /ON /OFF [] >> /Configs [<< /Name (alt) >> 7 0 R] >>",
            Text(properties.SaveSerialize()));
}

} // namespace OC_ConfigurationTestDetail
} // namespace MUZ
} // namespace Brevanteclor
