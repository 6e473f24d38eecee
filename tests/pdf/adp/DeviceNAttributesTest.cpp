// The attributes of a DeviceN colour space and the process and mixing-hints
// dictionaries inside them: carried from reading to writing unchanged, with
// their maps and lists typed, references bound unread (except the process
// colour space, whose kind is tested), and values of other kinds kept as read.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_CS_DeviceN_Attributes.h"
#include "pdf/adp/Dictionary_CS_DeviceN_MixingHints.h"
#include "pdf/adp/Dictionary_CS_DeviceN_Process.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace DeviceNAttributesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_CS_DeviceN_Attributes;
using ADP::Dictionary_CS_DeviceN_MixingHints;
using ADP::Dictionary_CS_DeviceN_Process;
using ADP::Document;

class DeviceNAttributesTest : public ::testing::Test {
protected:
  void SetUp() override {
    previous = ADP::SetWarningSink([](const std::string&) {});
    // 3: a tint function, 4: a number, 5: a colorants dictionary, 6: a colour space array.
    doc = DocumentWith({{3, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"},
                        {4, "5"},
                        {5, "<< /Spot [/Separation /Spot /DeviceCMYK 3 0 R] >>"},
                        {6, "[/CalRGB << /WhitePoint [0.95 1 1.09] >>]"}});
  }
  void TearDown() override { ADP::SetWarningSink(previous); }
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }

  std::unique_ptr<Document> doc;
  ADP::WarningSink previous;
};

TEST_F(DeviceNAttributesTest, WrittenBackAsRead) {
  // Each of these comes back exactly, whatever its members took.
  for (const char* text : {
           "<< >>",
           "<< /Subtype /NChannel >>",
           "<< /Subtype /SomethingNew >>",
           "<< /Subtype (DeviceN) >>",
           "<< /Subtype /DeviceN /Type /Attrs /My:Key 1 >>",
           "<< /Colorants [/Cyan] >>",
           "<< /Colorants << /Zed /DeviceCMYK /Abc [/Separation /Abc /DeviceGray 3 0 R] /Bad 5 >> >>",
           "<< /Colorants 5 0 R >>",
           "<< /Process << /ColorSpace /DeviceCMYK /Components [/Cyan /Magenta 5 /Yellow] >> >>",
           "<< /Process << /ColorSpace 4 0 R /Components [4 0 R] >> >>",
           "<< /Process << /ColorSpace 99 0 R >> >>",
           "<< /MixingHints << /Solidities << /Spot 0.5 /Default 1 /Odd (x) >> /PrintingOrder /Cyan "
           "/DotGain << /Spot 3 0 R /Other /Name >> >> >>",
           "<< /Process << /Type /P >> /MixingHints << /PrintingOrder [/Spot /Black] /Type /Hints >> >>",
       }) {
    std::unique_ptr<Dictionary_CS_DeviceN_Attributes> attributes;
    ASSERT_EQ("", CodeOf([&] { attributes = Read<Dictionary_CS_DeviceN_Attributes>(text); })) << text;
    EXPECT_EQ(text, Text(attributes->SaveSerialize())) << text;
  }
  // Keys the class models come first, in its order; the others follow as read
  // (an unedited nested dictionary is its value as read).
  EXPECT_EQ("<< /Subtype /DeviceN /Process << /Type /P /Components [/C] >> /Type /Attrs /My:Key 1 >>",
            Text(Read<Dictionary_CS_DeviceN_Attributes>(
                     "<< /Type /Attrs /Process << /Type /P /Components [/C] >> /My:Key 1 /Subtype /DeviceN >>")
                     ->SaveSerialize()));
  EXPECT_EQ("<< >>", Text(Dictionary_CS_DeviceN_Attributes().SaveSerialize()));
  EXPECT_EQ("<< >>", Text(Dictionary_CS_DeviceN_Process().SaveSerialize()));
  EXPECT_EQ("<< >>", Text(Dictionary_CS_DeviceN_MixingHints().SaveSerialize()));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_CS_DeviceN_Attributes>("[1]"); }));
}

TEST_F(DeviceNAttributesTest, MembersTakeTheirKindsOnly) {
  auto attributes = Read<Dictionary_CS_DeviceN_Attributes>(
      "<< /Subtype /NChannel /Colorants << /Zed /DeviceCMYK /Abc [/Separation /Abc /DeviceGray 3 0 R] /Bad 5 >> "
      "/Process << /ColorSpace 6 0 R /Components [/Cyan /Magenta 5 /Yellow] >> "
      "/MixingHints << /Solidities << /Spot 0.5 /Default 1 /Ref 4 0 R /Odd (x) >> /PrintingOrder [/Spot /Black] "
      "/DotGain << /Spot 3 0 R /Other /Name >> >> >>");
  ASSERT_FALSE(attributes->Subtype.IsEmpty());
  EXPECT_EQ("NChannel", attributes->Subtype->text);
  ASSERT_FALSE(attributes->Colorants.IsEmpty());
  EXPECT_EQ(2u, attributes->Colorants->items.size()); // the number is no colour space
  EXPECT_EQ("Abc", attributes->Colorants->items.begin()->first);

  ASSERT_FALSE(attributes->Process.IsEmpty());
  const Dictionary_CS_DeviceN_Process& process = *attributes->Process;
  EXPECT_TRUE(process.ColorSpace.IsIndirect()); // a reference to an array: bound
  ASSERT_FALSE(process.Components.IsEmpty());
  ASSERT_EQ(4u, process.Components->size());
  EXPECT_TRUE((*process.Components)[2].IsEmpty()); // the number keeps its place empty
  EXPECT_EQ("Yellow", (*process.Components)[3]->text);

  ASSERT_FALSE(attributes->MixingHints.IsEmpty());
  const Dictionary_CS_DeviceN_MixingHints& hints = *attributes->MixingHints;
  ASSERT_FALSE(hints.Solidities.IsEmpty());
  EXPECT_EQ(3u, hints.Solidities->items.size()); // /Default is an entry like any other; the string is not
  EXPECT_TRUE(hints.Solidities->items.at("Ref").IsIndirect());
  EXPECT_FALSE(hints.Solidities->items.at("Ref").IsLoaded()); // bound unread
  ASSERT_FALSE(hints.PrintingOrder.IsEmpty());
  EXPECT_EQ(2u, hints.PrintingOrder->size());
  ASSERT_FALSE(hints.DotGain.IsEmpty());
  ASSERT_EQ(1u, hints.DotGain->items.size());
  EXPECT_FALSE(hints.DotGain->items.at("Spot").IsLoaded());

  // The process colour space's reference is tested: a number or nothing is no space.
  for (const char* value : {"4 0 R", "99 0 R", "(x)"})
    EXPECT_TRUE(
        Read<Dictionary_CS_DeviceN_Process>(std::string("<< /ColorSpace ") + value + " >>")->ColorSpace.IsEmpty())
        << value;
  EXPECT_FALSE(Read<Dictionary_CS_DeviceN_Process>("<< /ColorSpace /DeviceCMYK >>")->ColorSpace.IsEmpty());
  // Other entries bind references unread.
  EXPECT_TRUE(Read<Dictionary_CS_DeviceN_Attributes>("<< /Colorants 5 0 R >>")->Colorants.IsIndirect());
  EXPECT_TRUE(Read<Dictionary_CS_DeviceN_Attributes>("<< /Subtype (DeviceN) >>")->Subtype.IsEmpty());
  EXPECT_TRUE(Read<Dictionary_CS_DeviceN_MixingHints>("<< /PrintingOrder /Cyan >>")->PrintingOrder.IsEmpty());
}

TEST_F(DeviceNAttributesTest, WrittenFromMembers) {
  // Members moved into new objects are written from the members: maps in
  // byte order of their keys, refused entries after them as read.
  auto read = Read<Dictionary_CS_DeviceN_Attributes>(
      "<< /Subtype /DeviceN /Colorants << /Zed /DeviceCMYK /Abc /DeviceGray /Bad 5 >> "
      "/Process << /ColorSpace /DeviceCMYK /Components [/C /M 5 /Y] >> >>");
  Dictionary_CS_DeviceN_Attributes fresh;
  fresh.Colorants = read->Colorants;
  fresh.Process = read->Process;
  fresh.Subtype = read->Subtype;
  EXPECT_EQ("<< /Subtype /DeviceN /Colorants << /Abc /DeviceGray /Zed /DeviceCMYK /Bad 5 >> "
            "/Process << /ColorSpace /DeviceCMYK /Components [/C /M 5 /Y] >> >>",
            Text(fresh.SaveSerialize()));

  // An edit of one key keeps the others and the private entries as read.
  auto edited = Read<Dictionary_CS_DeviceN_Attributes>("<< /Subtype /DeviceN /X:Private [1 2] /MixingHints 4 0 R >>");
  edited->Subtype.Reset();
  edited->Subtype = ADP::Memory::SwapablePtr<ADP::Name>(*doc, Parse("/NChannel"), false);
  EXPECT_EQ("<< /Subtype /NChannel /MixingHints 4 0 R /X:Private [1 2] >>", Text(edited->SaveSerialize()));
}

TEST_F(DeviceNAttributesTest, ThroughTheColourSpace) {
  const std::string text = "[/DeviceN [/Spot /Black] /DeviceCMYK 3 0 R << /Subtype /NChannel /Colorants 5 0 R "
                           "/Process << /ColorSpace /DeviceCMYK /Components [/Cyan /Magenta /Yellow /Black] >> >>]";
  ADP::ColorSpace space(*doc, Parse(text));
  ASSERT_FALSE(space.deviceNAttributes.IsEmpty());
  EXPECT_EQ("NChannel", space.deviceNAttributes->Subtype->text);
  EXPECT_EQ(4u, space.deviceNAttributes->Process->Components->size());
  EXPECT_EQ(text, Text(space.SaveSerialize()));
}

} // namespace DeviceNAttributesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
