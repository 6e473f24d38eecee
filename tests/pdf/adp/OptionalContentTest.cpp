// Optional content: groups and membership dictionaries told apart by their
// /Type, the group's name and intents, the membership's groups and policy,
// the properties' lists and the usage's sub-dictionaries, each read
// leniently and written in key order with the other entries kept.
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/Dictionary_OC_Configuration.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_OC_Properties.h"
#include "pdf/adp/Dictionary_OC_Usage.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace OptionalContentTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_OC_Group;
using ADP::Dictionary_OC_GroupPtr;
using ADP::Dictionary_OC_Membership;
using ADP::Dictionary_OC_MembershipPtr;
using ADP::Dictionary_OC_Properties;
using ADP::Dictionary_OC_Usage;
using ADP::Document;

struct WarningCapture {
  WarningCapture() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~WarningCapture() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class OptionalContentTest : public ::testing::Test {
protected:
  // 3, 4: groups; 5: a membership dictionary; 6: an array of groups; 7: a
  // usage dictionary; 8: a name.
  void SetUp() override {
    doc = DocumentWith({{3, "<< /Type /OCG /Name (Layer 1) >>"},
                        {4, "<< /Type /OCG /Name (Layer 2) /Intent /Design >>"},
                        {5, "<< /Type /OCMD /OCGs 3 0 R >>"},
                        {6, "[3 0 R 4 0 R]"},
                        {7, "<< /Print << /PrintState /ON >> >>"},
                        {8, "/Design"}});
  }
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }
  template <class T> std::string RoundTrip(const std::string& text) { return Text(Read<T>(text)->SaveSerialize()); }

  std::unique_ptr<Document> doc;
  WarningCapture warnings;
};

TEST_F(OptionalContentTest, GroupAndMembershipAreToldByType) {
  const struct {
    const char* dictionary;
    const char* groupError;      // constructing a group
    const char* membershipError; // constructing a membership dictionary
  } cases[] = {
      {"<< /Type /OCG /Name (a) >>", "", "MUZ::ERR_PDF_SYNTAX"},
      {"<< /Type /OCMD >>", "MUZ::ERR_PDF_SYNTAX", ""},
      {"<< /Name (a) >>", "MUZ::ERR_PDF_OBJECT_DAMAGED", "MUZ::ERR_PDF_OBJECT_DAMAGED"},
      {"<< /Type /Annot >>", "MUZ::ERR_PDF_SYNTAX", "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.groupError, CodeOf([&] { Read<Dictionary_OC_Group>(c.dictionary); })) << c.dictionary;
    EXPECT_EQ(c.membershipError, CodeOf([&] { Read<Dictionary_OC_Membership>(c.dictionary); })) << c.dictionary;
    // The creators never raise for another /Type: they leave the pointer empty.
    for (bool check : {false, true}) {
      EXPECT_EQ(*c.groupError == 0, !Dictionary_OC_GroupPtr(*doc, Parse(c.dictionary), check).IsEmpty());
      EXPECT_EQ(*c.membershipError == 0, !Dictionary_OC_MembershipPtr(*doc, Parse(c.dictionary), check).IsEmpty());
    }
  }
  // A reference: tested with the check, bound blindly without it.
  EXPECT_FALSE(Dictionary_OC_GroupPtr(*doc, RefTo(3), true).IsEmpty());
  EXPECT_TRUE(Dictionary_OC_GroupPtr(*doc, RefTo(5), true).IsEmpty());
  EXPECT_FALSE(Dictionary_OC_MembershipPtr(*doc, RefTo(5), true).IsEmpty());
  Dictionary_OC_GroupPtr blind(*doc, RefTo(5), false);
  ASSERT_FALSE(blind.IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { blind->Name; }));
}

TEST_F(OptionalContentTest, GroupNameAndIntents) {
  Dictionary_OC_Group fresh;
  EXPECT_EQ("<< /Type /OCG /Name () >>", Text(fresh.SaveSerialize()));
  fresh.Name = u"Caf\u00e9";
  fresh.Intent = {"View", "Design"};
  EXPECT_EQ("<< /Type /OCG /Name (Caf\xe9) /Intent [/View /Design] >>", Text(fresh.SaveSerialize()));
  fresh.Intent = {"View"};
  EXPECT_EQ("<< /Type /OCG /Name (Caf\xe9) >>", Text(fresh.SaveSerialize()));

  const struct {
    const char* intent;
    std::vector<std::string> read;
  } cases[] = {
      {"/View", {"View"}}, {"/Design", {"Design"}},           {"[/View /Design]", {"View", "Design"}},
      {"[]", {}},          {"[/Design 5 /View]", {"Design"}}, {"8 0 R", {"Design"}},
      {"5", {}},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Type /OCG /Name (n) /Intent ") + c.intent + " >>";
    auto group = Read<Dictionary_OC_Group>(text);
    EXPECT_EQ(c.read, group->Intent) << text;
    EXPECT_EQ(u"n", group->Name);
    EXPECT_EQ(text, Text(group->SaveSerialize())); // unchanged: as read
  }
  // An edited intent list is written by its own rule.
  auto group = Read<Dictionary_OC_Group>("<< /Type /OCG /Name (n) /Intent [/Design 5 /View] /Private 1 >>");
  group->Intent = {"Print"};
  EXPECT_EQ("<< /Type /OCG /Name (n) /Intent /Print /Private 1 >>", Text(group->SaveSerialize()));
  // A name of another kind is refused but kept; the group is still built.
  warnings.texts.clear();
  auto odd = Read<Dictionary_OC_Group>("<< /Type /OCG /Name /Layer >>");
  EXPECT_TRUE(odd->Name.empty());
  EXPECT_FALSE(warnings.texts.empty());
  EXPECT_EQ("<< /Type /OCG /Name /Layer >>", Text(odd->SaveSerialize()));
  // A usage dictionary is bound or built.
  EXPECT_TRUE(Read<Dictionary_OC_Group>("<< /Type /OCG /Usage 7 0 R >>")->Usage.IsIndirect());
}

TEST_F(OptionalContentTest, MembershipGroupsAndPolicy) {
  const struct {
    const char* ocgs;
    bool group, array;
    size_t entries;
  } cases[] = {
      {"3 0 R", true, false, 0},
      {"6 0 R", false, true, 2},
      {"[3 0 R 4 0 R]", false, true, 2},
      {"[3 0 R << /Name (x) >> 5]", false, true, 3},
      {"[]", false, true, 0},
      {"<< /Name (x) >>", false, false, 0},
      {"<< /Type /OCG /Name (x) >>", true, false, 0},
      {"12", false, false, 0},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Type /OCMD /OCGs ") + c.ocgs + " >>";
    auto membership = Read<Dictionary_OC_Membership>(text);
    EXPECT_EQ(c.group, !membership->OCGs_Group.IsEmpty()) << text;
    EXPECT_EQ(c.array, !membership->OCGs_Array.IsEmpty()) << text;
    if (c.array) {
      EXPECT_EQ(c.entries, membership->OCGs_Array->size()) << text;
    }
    EXPECT_EQ(text, Text(membership->SaveSerialize()));
  }
  auto membership = Read<Dictionary_OC_Membership>("<< /Type /OCMD /OCGs [3 0 R << /Name (x) >> 5] >>");
  EXPECT_FALSE((*membership->OCGs_Array)[0].IsLoaded());
  EXPECT_TRUE((*membership->OCGs_Array)[1].IsEmpty());

  const struct {
    const char* p;
    Dictionary_OC_Membership::VisibilityPolicy policy;
  } policies[] = {{"/AllOn", Dictionary_OC_Membership::AllOn},   {"/AnyOn", Dictionary_OC_Membership::AnyOn},
                  {"/AnyOff", Dictionary_OC_Membership::AnyOff}, {"/AllOff", Dictionary_OC_Membership::AllOff},
                  {"/Anyon", Dictionary_OC_Membership::AnyOn},   {"1", Dictionary_OC_Membership::AnyOn}};
  for (const auto& c : policies) {
    const std::string text = std::string("<< /Type /OCMD /P ") + c.p + " >>";
    auto read = Read<Dictionary_OC_Membership>(text);
    EXPECT_EQ(c.policy, read->P) << text;
    EXPECT_EQ(text, Text(read->SaveSerialize()));
  }
  Dictionary_OC_Membership fresh;
  EXPECT_EQ("<< /Type /OCMD >>", Text(fresh.SaveSerialize()));
  fresh.P = Dictionary_OC_Membership::AllOff;
  fresh.OCGs_Group = Dictionary_OC_GroupPtr(*doc, RefTo(3), false);
  fresh.VE = ADP::Memory::SwapablePtr<ADP::Stub>(*doc, Parse("[/And 3 0 R 4 0 R]"), false);
  EXPECT_EQ("<< /Type /OCMD /OCGs 3 0 R /P /AllOff /VE [/And 3 0 R 4 0 R] >>", Text(fresh.SaveSerialize()));
  // Both members set: the array is written, where the group stood.
  fresh.OCGs_Array = ADP::Memory::SwapablePtr<Dictionary_OC_Membership::GroupList>(*doc, RefTo(6), false);
  EXPECT_EQ("<< /Type /OCMD /OCGs 6 0 R /P /AllOff /VE [/And 3 0 R 4 0 R] >>", Text(fresh.SaveSerialize()));
}

TEST_F(OptionalContentTest, PropertiesHoldTheGroupsAndConfigurations) {
  Dictionary_OC_Properties fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  auto properties = Read<Dictionary_OC_Properties>(
      "<< /Configs [<< /Name (alt) >>] /D << /Order [3 0 R] /ON [3 0 R] >> /OCGs [3 0 R 5 << /Name (x) >> 4 0 R] >>");
  ASSERT_EQ(4u, properties->OCGs->size());
  EXPECT_FALSE((*properties->OCGs)[0].IsLoaded());
  EXPECT_TRUE((*properties->OCGs)[1].IsEmpty());
  EXPECT_TRUE((*properties->OCGs)[2].IsEmpty());
  EXPECT_EQ(u"Layer 2", (*properties->OCGs)[3]->Name);
  EXPECT_EQ(1u, properties->Configs->size());
  EXPECT_EQ(
      "<< /OCGs [3 0 R 5 << /Name (x) >> 4 0 R] /D << /Order [3 0 R] /ON [3 0 R] >> /Configs [<< /Name (alt) >>] >>",
      Text(properties->SaveSerialize()));
  auto byReference = Read<Dictionary_OC_Properties>("<< /OCGs 6 0 R >>");
  EXPECT_TRUE(byReference->OCGs.IsIndirect());
  EXPECT_FALSE(byReference->OCGs.IsLoaded());
  EXPECT_EQ("<< /OCGs [] >>", RoundTrip<Dictionary_OC_Properties>("<< /OCGs [] >>"));
  // A dictionary where the list belongs is kept as read.
  auto odd = Read<Dictionary_OC_Properties>("<< /OCGs << /A 1 >> >>");
  EXPECT_TRUE(odd->OCGs.IsEmpty());
  EXPECT_EQ("<< /OCGs << /A 1 >> >>", Text(odd->SaveSerialize()));
}

TEST_F(OptionalContentTest, UsageSubDictionaries) {
  Dictionary_OC_Usage fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  auto usage = Read<Dictionary_OC_Usage>(
      "<< /PageElement << /Subtype /HF >> /User << /Type /Ind /Name (Me) >> /Print << /Subtype /Watermark /PrintState "
      "/ON >> /Zoom << /min 0.5 /max /Big >> /Language << /Preferred /ON /Lang (en-US) >> /CreatorInfo << /Creator "
      "(App) /Subtype /Artwork >> >>");
  ASSERT_FALSE(usage->Print.IsEmpty());
  EXPECT_EQ(2u, usage->Print->items.size());
  ASSERT_FALSE(usage->Zoom.IsEmpty());
  EXPECT_EQ(1u, usage->Zoom->items.size()); // the name under /max is no number
  EXPECT_FALSE(usage->CreatorInfo.IsEmpty());
  EXPECT_FALSE(usage->Language.IsEmpty());
  EXPECT_FALSE(usage->User.IsEmpty());
  EXPECT_FALSE(usage->PageElement.IsEmpty());
  // Unchanged: every sub-dictionary comes back as read, in key order.
  EXPECT_EQ("<< /CreatorInfo << /Creator (App) /Subtype /Artwork >> /Language << /Preferred /ON /Lang (en-US) >> "
            "/Zoom << /min 0.5 /max /Big >> /Print << /Subtype /Watermark /PrintState /ON >> /User << /Type /Ind "
            "/Name (Me) >> /PageElement << /Subtype /HF >> >>",
            Text(usage->SaveSerialize()));
  // A sub-dictionary given by reference is bound unread; another kind is kept as read.
  auto other = Read<Dictionary_OC_Usage>("<< /Print 7 0 R /View /ON >>");
  EXPECT_TRUE(other->Print.IsIndirect());
  EXPECT_FALSE(other->Print.IsLoaded());
  EXPECT_TRUE(other->View.IsEmpty());
  EXPECT_EQ("<< /Print 7 0 R /View /ON >>", Text(other->SaveSerialize()));
}

} // namespace OptionalContentTestDetail
} // namespace MUZ
} // namespace Brevanteclor
