// Appearance dictionaries (/AP) and appearance characteristics (/MK): which
// member of a key's pair a value binds to, that appearance streams are bound
// and never loaded, the rotation held clockwise, the colour and caption
// position checks, and that whatever was read comes back unless the program
// changed it.
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace AppearanceDictionariesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Appearance;
using ADP::Dictionary_AppearanceCharacteristics;
using ADP::Document;
// The member TP hides its enumeration's name inside the class.
typedef enum Dictionary_AppearanceCharacteristics::TP CaptionPosition;

struct AppearanceWarnings {
  AppearanceWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~AppearanceWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

// Records the class of every pointer a walk shows.
struct ClassRecorder : ADP::TypedWalker {
  void Reach(const ADP::Memory::SwapablePtrBase&, const ADP::TypedOps& ops) override {
    reached.push_back(ADP::TypedClassName(ops.type));
  }
  std::vector<std::string> reached;
};

class AppearanceDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string form = "/BBox [0 0 10 10]";
    doc = DocumentWith({{10, PdfBuilder::Stream("/Type /XObject /Subtype /Form " + form, "0 0 m")},
                        {11, PdfBuilder::Stream(form, "1 1 m")}, // neither /Type nor /Subtype: a form
                        {12, PdfBuilder::Stream("/Type /Xobject /Subtype /Form " + form, "2 2 m")},
                        {13, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1", "x")},
                        {14, "<< /On 10 0 R /Off 11 0 R >>"},
                        {15, "5"},
                        {16, PdfBuilder::Stream("/Type /Metadata", "<x/>")},
                        {17, "(caption)"}});
  }
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }

  std::unique_ptr<Document> doc;
  AppearanceWarnings warnings;
};

// ---- appearance dictionary ----

TEST_F(AppearanceDictionariesTest, EachValueBindsToOneMemberOfItsPair) {
  struct Case {
    const char* value; // the value of /N
    bool form;         // N_Form bound
    bool states;       // N_Dictionary bound
    bool refused;      // neither: kept as read with a warning
  };
  const Case cases[] = {
      {"10 0 R", true, false, false}, // form XObject
      {"11 0 R", true, false, false}, // a stream without /Type and /Subtype
      {"12 0 R", true, false, false}, // the /Xobject spelling
      {"14 0 R", false, true, false}, // an indirect states dictionary
      {"<< /On 10 0 R >>", false, true, false},
      {"13 0 R", false, false, true}, // an image is no appearance
      {"16 0 R", false, false, true}, // nor is another kind of stream
      {"15 0 R", false, false, true}, // a number behind a reference
      {"99 0 R", false, false, true}, // a missing object
      {"/Foo", false, false, true},
      {"5", false, false, true},
      {"[10 0 R]", false, false, true},
  };
  for (const Case& c : cases) {
    warnings.texts.clear();
    const std::string text = std::string("<< /N ") + c.value + " >>";
    std::unique_ptr<Dictionary_Appearance> ap;
    ASSERT_EQ("", CodeOf([&] { ap = Read<Dictionary_Appearance>(text); })) << text;
    EXPECT_EQ(c.form, !ap->N_Form.IsEmpty()) << text;
    EXPECT_EQ(c.states, !ap->N_Dictionary.IsEmpty()) << text;
    EXPECT_EQ(c.refused, !warnings.texts.empty()) << text;
    EXPECT_TRUE(ap->R_Form.IsEmpty() && ap->R_Dictionary.IsEmpty() && ap->D_Form.IsEmpty() &&
                ap->D_Dictionary.IsEmpty())
        << text;
    // Whatever was read comes back, bound or refused.
    EXPECT_EQ(Text(Parse(text)), Text(ap->SaveSerialize())) << text;
  }
}

TEST_F(AppearanceDictionariesTest, AppearanceStreamsAreBoundNotLoaded) {
  auto ap = Read<Dictionary_Appearance>("<< /D 12 0 R /N 10 0 R /R 14 0 R >>");
  ASSERT_TRUE(ap->N_Form.IsIndirect());
  EXPECT_EQ(10u, ap->N_Form.GetObjID().number);
  EXPECT_FALSE(ap->N_Form.IsLoaded());
  EXPECT_FALSE(ap->R_Dictionary.IsLoaded());
  EXPECT_EQ(12u, ap->D_Form.GetObjID().number);
  // Keys in the order N, R, D whatever their order in the file; nothing loaded by writing.
  EXPECT_EQ("<< /N 10 0 R /R 14 0 R /D 12 0 R >>", Text(ap->SaveSerialize()));
  EXPECT_FALSE(ap->N_Form.IsLoaded());
  // The states behind the reference, on first use.
  ASSERT_EQ(2u, ap->R_Dictionary->items.size());
  EXPECT_EQ(10u, ap->R_Dictionary->items.at("On").GetObjID().number);
  EXPECT_EQ(11u, ap->R_Dictionary->items.at("Off").GetObjID().number);
  EXPECT_EQ("0 0 m", ap->N_Form->GetData());
}

TEST_F(AppearanceDictionariesTest, DirectStatesKeepWhatTheyDoNotTake) {
  auto ap = Read<Dictionary_Appearance>("<< /N << /On 10 0 R /Off 3 /Mixed 13 0 R >> >>");
  ASSERT_FALSE(ap->N_Dictionary.IsEmpty());
  EXPECT_TRUE(ap->N_Dictionary.IsDirect());
  // A direct value that is no stream has no entry; references are bound untested.
  EXPECT_EQ(2u, ap->N_Dictionary->items.size());
  EXPECT_EQ(1u, ap->N_Dictionary->items.count("On"));
  EXPECT_EQ(1u, ap->N_Dictionary->items.count("Mixed"));
  EXPECT_EQ("<< /N << /On 10 0 R /Off 3 /Mixed 13 0 R >> >>", Text(ap->SaveSerialize()));
  // A state that leads to something other than a stream (here the states
  // dictionary itself) is bound untested and fails with an error at first use.
  auto loop = Read<Dictionary_Appearance>("<< /N 14 0 R >>");
  loop->N_Dictionary->items["Off"] = Dictionary_Appearance::FormPtr(*doc, RefTo(14), false);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { loop->N_Dictionary->items.at("Off")->GetData(); }));
  // An edited state map is written in byte order, the refused entry after it.
  ap->N_Dictionary->items["Alt"] = Dictionary_Appearance::FormPtr(*doc, RefTo(12), false);
  EXPECT_EQ("<< /N << /Alt 12 0 R /Mixed 13 0 R /On 10 0 R /Off 3 >> >>", Text(ap->SaveSerialize()));
}

TEST_F(AppearanceDictionariesTest, StatesMemberWinsWhenBothAreSet) {
  Dictionary_Appearance ap;
  EXPECT_EQ("<< >>", Text(ap.SaveSerialize()));
  ap.N_Form = Dictionary_Appearance::FormPtr(*doc, RefTo(10), false);
  EXPECT_EQ("<< /N 10 0 R >>", Text(ap.SaveSerialize()));
  ap.N_Dictionary.New();
  ap.N_Dictionary->items["Off"] = Dictionary_Appearance::FormPtr(*doc, RefTo(11), false);
  ap.N_Dictionary->items["On"] = Dictionary_Appearance::FormPtr(*doc, RefTo(10), false);
  ap.D_Form = Dictionary_Appearance::FormPtr(*doc, RefTo(12), false);
  EXPECT_EQ("<< /N << /Off 11 0 R /On 10 0 R >> /D 12 0 R >>", Text(ap.SaveSerialize()));

  // The same for a dictionary read with a form: the program's states win.
  auto read = Read<Dictionary_Appearance>("<< /N 10 0 R >>");
  read->N_Dictionary = Dictionary_Appearance::StatesPtr(*doc, RefTo(14), true);
  EXPECT_EQ("<< /N 14 0 R >>", Text(read->SaveSerialize()));
}

TEST_F(AppearanceDictionariesTest, PrivateKeysSurviveAnEditOfAnotherKey) {
  auto ap = Read<Dictionary_Appearance>("<< /N 10 0 R /Type /Foo /XPriv [1 2] /R /Bad >>");
  ap->D_Form = Dictionary_Appearance::FormPtr(*doc, RefTo(12), false);
  EXPECT_EQ("<< /N 10 0 R /R /Bad /D 12 0 R /Type /Foo /XPriv [1 2] >>", Text(ap->SaveSerialize()));
  // A refused value replaced by the program is gone.
  ap->R_Form = Dictionary_Appearance::FormPtr(*doc, RefTo(11), false);
  EXPECT_EQ("<< /N 10 0 R /R 11 0 R /D 12 0 R /Type /Foo /XPriv [1 2] >>", Text(ap->SaveSerialize()));
}

TEST_F(AppearanceDictionariesTest, CreatorAndKindTest) {
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_Appearance>("[1]"); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { Dictionary_Appearance(*doc, nullptr); }));
  EXPECT_FALSE(ADP::Dictionary_AppearancePtr(*doc, Parse("<< /N 10 0 R >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_AppearancePtr(*doc, Parse("/N"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_AppearancePtr(*doc, RefTo(14), true).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_AppearancePtr(*doc, RefTo(10), true).IsEmpty()); // a stream
  EXPECT_TRUE(ADP::Dictionary_AppearancePtr(*doc, RefTo(99), true).IsEmpty());
}

TEST_F(AppearanceDictionariesTest, WalkShowsEveryBoundAppearance) {
  auto ap = Read<Dictionary_Appearance>("<< /N << /On 10 0 R /Off 11 0 R >> /R 12 0 R /D 14 0 R >>");
  ClassRecorder recorder;
  ADP::WalkTypedMembers(*ap, recorder);
  ASSERT_EQ(3u, recorder.reached.size());
  EXPECT_NE(std::string::npos, recorder.reached[0].find("Dictionary<")); // direct N states
  EXPECT_EQ("Stream_XObject_Form", recorder.reached[1]);
  EXPECT_NE(std::string::npos, recorder.reached[2].find("Dictionary<"));
  // The direct states show their streams in turn.
  ClassRecorder states;
  ADP::WalkTypedMembers(*ap->N_Dictionary, states);
  EXPECT_EQ((std::vector<std::string>{"Stream_XObject_Form", "Stream_XObject_Form"}), states.reached);
}

// ---- appearance characteristics ----

TEST_F(AppearanceDictionariesTest, RotationIsHeldClockwise) {
  struct Case {
    const char* value;
    uint16_t clockwise;
    bool taken;
  };
  const Case cases[] = {
      {"90", 270, true},  {"-90", 90, true},  {"450", 270, true}, {"360", 0, true},
      {"180", 180, true}, {"270", 90, true},  {"0", 0, true},     {"90.0", 270, true},
      {"45", 0, false},   {"/Foo", 0, false}, {"(90)", 0, false},
  };
  for (const Case& c : cases) {
    warnings.texts.clear();
    const std::string text = std::string("<< /R ") + c.value + " >>";
    auto mk = Read<Dictionary_AppearanceCharacteristics>(text);
    EXPECT_EQ(c.clockwise, mk->R.degrees) << text;
    EXPECT_EQ(!c.taken, !warnings.texts.empty()) << text;
    // Unchanged, the rotation comes back as written in the file.
    EXPECT_EQ(Text(Parse(text)), Text(mk->SaveSerialize())) << text;
  }
  // Set by the program, it is written counterclockwise.
  const uint16_t expected[][2] = {{0, 0}, {90, 270}, {180, 180}, {270, 90}};
  for (const auto& pair : expected) {
    Dictionary_AppearanceCharacteristics mk;
    mk.R = KOB::RightAnglesDegs(pair[0], true);
    EXPECT_EQ("<< /R " + std::to_string(pair[1]) + " >>", Text(mk.SaveSerialize())) << pair[0];
  }
  // A refused rotation replaced by the program.
  auto mk = Read<Dictionary_AppearanceCharacteristics>("<< /R 45 >>");
  mk->R = KOB::RightAnglesDegs(90, true);
  EXPECT_EQ("<< /R 270 >>", Text(mk->SaveSerialize()));
}

TEST_F(AppearanceDictionariesTest, NewObjectsAlwaysCarryRotation) {
  Dictionary_AppearanceCharacteristics mk;
  EXPECT_EQ("<< /R 0 >>", Text(mk.SaveSerialize()));
  // A dictionary read without /R gets none added while its rotation stays 0.
  auto read = Read<Dictionary_AppearanceCharacteristics>("<< /TP 1 >>");
  EXPECT_EQ("<< /TP 1 >>", Text(read->SaveSerialize()));
  read->R = KOB::RightAnglesDegs(90, false);
  EXPECT_EQ("<< /R 90 /TP 1 >>", Text(read->SaveSerialize()));
}

TEST_F(AppearanceDictionariesTest, ColoursNeedAKnownCountInRange) {
  struct Case {
    const char* value;
    bool present;
    size_t components;
  };
  const Case cases[] = {
      {"[1 0 0]", true, 3},       {"[0.5]", true, 1},        {"[0 0 0 1]", true, 4}, {"[]", false, 0},
      {"[0.5 0.5]", false, 0},    {"[1.5 0 0]", false, 0},   {"[-0.1]", false, 0},   {"/Foo", false, 0},
      {"[0.2 /x 0.4]", false, 0}, {"[0 0 0 0 0]", false, 0},
  };
  for (const Case& c : cases) {
    for (const char* key : {"BC", "BG"}) {
      const std::string text = std::string("<< /") + key + " " + c.value + " >>";
      auto mk = Read<Dictionary_AppearanceCharacteristics>(text);
      const Dictionary_AppearanceCharacteristics::ColorArray& color = std::string(key) == "BC" ? mk->BC : mk->BG;
      EXPECT_EQ(c.present, color.present) << text;
      EXPECT_EQ(c.components, color.components.size()) << text;
      EXPECT_EQ(Text(Parse(text)), Text(mk->SaveSerialize())) << text;
    }
  }
  auto mk = Read<Dictionary_AppearanceCharacteristics>("<< /BC [1 0 0] >>");
  EXPECT_EQ((std::vector<double>{1, 0, 0}), mk->BC.components);
  // Present without components is no colour: nothing written.
  mk->BC.components.clear();
  EXPECT_EQ("<< >>", Text(mk->SaveSerialize()));
  mk->BG.present = true;
  mk->BG.components = {0.25, 0.5, 0.75};
  EXPECT_EQ("<< /BG [0.25 0.5 0.75] >>", Text(mk->SaveSerialize()));
}

TEST_F(AppearanceDictionariesTest, CaptionPosition) {
  struct Case {
    const char* value;
    CaptionPosition position;
    bool taken;
  };
  using TP = CaptionPosition;
  const Case cases[] = {
      {"0", TP::CaptionOnly, true},     {"1", TP::IconOnly, true},       {"3", TP::CaptionAboveIcon, true},
      {"6", TP::CaptionOverlaid, true}, {"7", TP::CaptionOnly, false},   {"-1", TP::CaptionOnly, false},
      {"/Foo", TP::CaptionOnly, false}, {"4.0", TP::CaptionRight, true},
  };
  for (const Case& c : cases) {
    warnings.texts.clear();
    const std::string text = std::string("<< /R 0 /TP ") + c.value + " >>";
    auto mk = Read<Dictionary_AppearanceCharacteristics>(text);
    EXPECT_EQ(c.position, mk->TP) << text;
    EXPECT_EQ(!c.taken, !warnings.texts.empty()) << text;
    EXPECT_EQ(Text(Parse(text)), Text(mk->SaveSerialize())) << text;
  }
  Dictionary_AppearanceCharacteristics mk;
  mk.TP = TP::CaptionLeft;
  EXPECT_EQ("<< /R 0 /TP 5 >>", Text(mk.SaveSerialize()));
  mk.TP = TP::CaptionOnly;
  EXPECT_EQ("<< /R 0 >>", Text(mk.SaveSerialize()));
}

TEST_F(AppearanceDictionariesTest, CaptionsAndIconsAreBoundUnread) {
  auto mk = Read<Dictionary_AppearanceCharacteristics>(
      "<< /XPriv 1 /TP 1 /IF << /SW /A >> /IX 12 0 R /I 10 0 R /AC 17 0 R /CA (Push) /BG [1] /R 90 >>");
  EXPECT_TRUE(warnings.texts.empty());
  EXPECT_EQ(10u, mk->I.GetObjID().number);
  EXPECT_FALSE(mk->I.IsLoaded());
  EXPECT_FALSE(mk->AC.IsLoaded());
  EXPECT_EQ(u"Push", mk->CA->text);
  EXPECT_EQ(u"caption", mk->AC->text);
  ASSERT_FALSE(mk->IF.IsEmpty());
  EXPECT_EQ(0, mk->IF->SW);
  // An edit of one key: the others as read, in table order, the private key last.
  mk->BC.present = true;
  mk->BC.components = {0};
  EXPECT_EQ("<< /R 90 /BC [0] /BG [1] /CA (Push) /AC 17 0 R /I 10 0 R /IX 12 0 R /IF << /SW /A >> /TP 1 /XPriv 1 >>",
            Text(mk->SaveSerialize()));
  EXPECT_FALSE(mk->I.IsLoaded());

  ClassRecorder recorder;
  ADP::WalkTypedMembers(*mk, recorder);
  EXPECT_EQ((std::vector<std::string>{"TextString", "TextString", "Stream_XObject_Form", "Stream_XObject_Form",
                                      "Dictionary_IconFit"}),
            recorder.reached);
}

TEST_F(AppearanceDictionariesTest, CharacteristicsCreator) {
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_AppearanceCharacteristics>("5"); }));
  EXPECT_FALSE(ADP::Dictionary_AppearanceCharacteristicsPtr(*doc, Parse("<< /R 90 >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_AppearanceCharacteristicsPtr(*doc, Parse("(x)"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_AppearanceCharacteristicsPtr(*doc, RefTo(15), true).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_AppearanceCharacteristicsPtr(*doc, RefTo(14), true).IsEmpty());
}

} // namespace AppearanceDictionariesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
