// Actions: /S selecting the type record, keys read into one of several
// members by kind, the one-or-array /Next, the flag masks and clamped volume,
// the set-OCG-state runs (groups given by reference stay references), hide
// targets that are widgets, unknown types and unknown keys kept as read, and
// writing after the program changed members or the type itself.
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Array_HideTargets.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace ActionTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Action;
using ADP::Document;
typedef enum Dictionary_Action::S ActionType;

struct ActionWarnings {
  ActionWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~ActionWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class ActionTest : public ::testing::Test {
protected:
  // 3: a page; 4: a name; 5: an array; 6: a number; 7, 8: optional content
  // groups; 9: a widget merged with its field; 10: a text annotation; 11: a
  // 3D view; 12: an action; 13: a /State array.
  void SetUp() override {
    previous = ADP::SetWarningSink([](const std::string&) {});
    doc = DocumentWith({{3, "<< /Type /Page /MediaBox [0 0 10 10] >>"},
                        {4, "/chapter"},
                        {5, "[<< /S /Named /N /NextPage >>]"},
                        {6, "6"},
                        {7, "<< /Type /OCG /Name (one) >>"},
                        {8, "<< /Type /OCG /Name (two) >>"},
                        {9, "<< /Type /Annot /Subtype /Widget /FT /Btn /T (b) /Rect [0 0 1 1] >>"},
                        {10, "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>"},
                        {11, "<< /Type /3DView /XN (front) >>"},
                        {12, "<< /S /Named /N /FirstPage >>"},
                        {13, "[/OFF 8 0 R]"}});
  }
  void TearDown() override { ADP::SetWarningSink(previous); }
  Dictionary_Action Read(const std::string& text) { return Dictionary_Action(*doc, Parse(text)); }
  std::string RoundTrip(const std::string& text) { return Text(Read(text).SaveSerialize()); }

  std::unique_ptr<Document> doc;
  ADP::WarningSink previous;
};

// Which of the members of one key a value binds, and that it comes back as read.
TEST_F(ActionTest, AKeyOfSeveralKindsBindsOneMember) {
  struct Case {
    const char* text;
    const char* bound; // the member expected set, the others empty
  };
  const Case cases[] = {
      {"<< /S /GoTo /D [3 0 R /Fit] >>", "D_Destination"}, {"<< /S /GoTo /D /chapter >>", "D_Name"},
      {"<< /S /GoTo /D (chapter) >>", "D_ByteString"},     {"<< /S /GoTo /D 4 0 R >>", "D_Name"},
      {"<< /S /GoTo /D 5 0 R >>", "D_Destination"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Dictionary_Action action = Read(c.text);
    EXPECT_EQ(ActionType::GoTo, action.S);
    const std::string bound = c.bound;
    EXPECT_EQ(bound == "D_Destination", !action.goTo.D_Destination.IsEmpty());
    EXPECT_EQ(bound == "D_Name", !action.goTo.D_Name.IsEmpty());
    EXPECT_EQ(bound == "D_ByteString", !action.goTo.D_ByteString.IsEmpty());
    // Written with /Type first, the rest as read.
    const std::string text = c.text;
    EXPECT_EQ(c.text, Text(action.SaveSerialize()));
  }

  const Dictionary_Action byIndex = Read("<< /S /Thread /D 2 /B 6 0 R >>");
  EXPECT_FALSE(byIndex.thread.D_Integer.IsEmpty());
  EXPECT_TRUE(byIndex.thread.D_TextString.IsEmpty());
  EXPECT_TRUE(byIndex.thread.D_Thread.IsEmpty());
  EXPECT_FALSE(byIndex.thread.B_Integer.IsEmpty());
  EXPECT_TRUE(byIndex.thread.B_Bead.IsEmpty());

  const Dictionary_Action view = Read("<< /S /GoTo3DView /TA 10 0 R /V 11 0 R >>");
  EXPECT_FALSE(view.goTo3DView.V_View.IsEmpty());
  EXPECT_TRUE(view.goTo3DView.V_Name.IsEmpty());
  EXPECT_TRUE(view.goTo3DView.V_Integer.IsEmpty());
  EXPECT_TRUE(view.goTo3DView.V_TextString.IsEmpty());
  const Dictionary_Action named = Read("<< /S /GoTo3DView /TA 10 0 R /V /F >>");
  EXPECT_TRUE(named.goTo3DView.V_View.IsEmpty());
  EXPECT_FALSE(named.goTo3DView.V_Name.IsEmpty());
  EXPECT_EQ("<< /S /GoTo3DView /TA 10 0 R /V /F >>", Text(named.SaveSerialize()));

  const Dictionary_Action script = Read("<< /S /JavaScript /JS (app.alert\\(1\\)) >>");
  EXPECT_FALSE(script.javaScript.JS_TextString.IsEmpty());
  EXPECT_TRUE(script.javaScript.JS_TextStream.IsEmpty());
}

TEST_F(ActionTest, BadTypesFailTheAction) {
  const struct {
    const char* text;
    ErrorCode code;
  } cases[] = {
      {"<< /D [3 0 R /Fit] >>", ERR_PDF_SYNTAX},
      {"<< /S (GoTo) >>", ERR_PDF_SYNTAX},
      {"<< /Type /Annot /S /GoTo >>", ERR_PDF_SYNTAX},
      {"<< /S /URI /URI /notAString >>", ERR_PDF_SYNTAX},
      {"<< /S /Named /N (NextPage) >>", ERR_PDF_SYNTAX},
      {"<< /S /SetOCGState >>", ERR_PDF_STRUCTURE},
      {"<< /S /SetOCGState /State 6 >>", ERR_PDF_STRUCTURE},
      {"<< /S /SetOCGState /State [/ON] >>", ERR_PDF_STRUCTURE},
      {"<< /S /SetOCGState /State [/ON 7 0 R /OFF] >>", ERR_PDF_STRUCTURE},
      {"<< /S /SetOCGState /State [/Hide 7 0 R] >>", ERR_PDF_SYNTAX},
      {"<< /S /SetOCGState /State [7 0 R /ON 8 0 R] >>", ERR_PDF_SYNTAX},
  };
  for (const auto& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(Code(c.code), errors.back().GetCode()) << c.text;
      EXPECT_EQ(L"", errors.back().GetData1()) << c.text;
      EXPECT_EQ(L"", errors.back().GetData2()) << c.text;
    }
  }
  EXPECT_EQ("<< /Type /Action /S /GoTo >>", RoundTrip("<< /Type /Action /S /GoTo >>"));
}

TEST_F(ActionTest, AnUnknownTypeIsKeptAsRead) {
  ActionWarnings warnings;
  const Dictionary_Action action = Read("<< /S /GoToDp /Dp 3 0 R /Next 12 0 R /Zz [1 2] >>");
  EXPECT_EQ(ActionType::Unknown, action.S);
  EXPECT_EQ(COS::ObjID(12, 0), action.Next_Action.GetObjID());
  EXPECT_FALSE(warnings.texts.empty());
  EXPECT_EQ("<< /S /GoToDp /Next 12 0 R /Dp 3 0 R /Zz [1 2] >>", Text(action.SaveSerialize()));
  // The creator builds it too, so an annotation or catalog holding it keeps it typed.
  const ADP::Dictionary_ActionPtr pointer(*doc, Parse("<< /S /Future /X 1 >>"), false);
  ASSERT_FALSE(pointer.IsEmpty());
  EXPECT_EQ("<< /S /Future /X 1 >>", Text(pointer->SaveSerialize()));
}

TEST_F(ActionTest, NextIsOneActionOrAnArray) {
  const Dictionary_Action one = Read("<< /S /Named /N /A /Next << /S /Named /N /B >> >>");
  EXPECT_FALSE(one.Next_Action.IsEmpty());
  EXPECT_TRUE(one.Next_Array.IsEmpty());
  EXPECT_EQ("B", one.Next_Action->named.N);

  const Dictionary_Action two = Read("<< /S /Named /N /A /Next [<< /S /Named /N /B >> 12 0 R] >>");
  EXPECT_TRUE(two.Next_Action.IsEmpty());
  ASSERT_FALSE(two.Next_Array.IsEmpty());
  ASSERT_EQ(2u, two.Next_Array->size());
  EXPECT_EQ("FirstPage", (*two.Next_Array)[1]->named.N);

  const Dictionary_Action byReference = Read("<< /S /Named /N /A /Next 5 0 R >>");
  EXPECT_TRUE(byReference.Next_Action.IsEmpty());
  EXPECT_TRUE(byReference.Next_Array.IsIndirect());
  EXPECT_FALSE(byReference.Next_Array.IsLoaded());
  EXPECT_EQ("<< /S /Named /Next 5 0 R /N /A >>", Text(byReference.SaveSerialize()));

  ActionWarnings warnings;
  const Dictionary_Action toNumber = Read("<< /S /Named /N /A /Next 6 0 R >>");
  EXPECT_TRUE(toNumber.Next_Action.IsEmpty());
  EXPECT_TRUE(toNumber.Next_Array.IsEmpty());
  EXPECT_EQ("<< /S /Named /Next 6 0 R /N /A >>", Text(toNumber.SaveSerialize()));

  // A direct next action that cannot be built does not cost this one.
  const Dictionary_Action badNext = Read("<< /S /Named /N /A /Next << /S /SetOCGState >> >>");
  EXPECT_TRUE(badNext.Next_Action.IsEmpty());
  EXPECT_EQ("<< /S /Named /Next << /S /SetOCGState >> /N /A >>", Text(badNext.SaveSerialize()));
  EXPECT_FALSE(warnings.texts.empty());
}

TEST_F(ActionTest, InlineValuesReadAndWrite) {
  struct Case {
    const char* text;
    const char* written; // the members written into a new object
  };
  // Each action is written twice: untouched (as read), and from its members
  // alone, which shows the values the class holds.
  const Case cases[] = {
      {"<< /S /URI /URI (http://a.example) /IsMap false >>", "<< /Type /Action /S /URI /URI (http://a.example) >>"},
      {"<< /S /URI /URI (http://a.example) /IsMap true >>",
       "<< /Type /Action /S /URI /URI (http://a.example) /IsMap true >>"},
      {"<< /S /Sound /Volume 2.5 >>", "<< /Type /Action /S /Sound >>"},
      {"<< /S /Sound /Volume -0.5 /Repeat true >>", "<< /Type /Action /S /Sound /Volume -0.5 /Repeat true >>"},
      {"<< /S /Movie /Operation /Rewind >>", "<< /Type /Action /S /Movie >>"},
      {"<< /S /Movie /Operation /Pause >>", "<< /Type /Action /S /Movie /Operation /Pause >>"},
      {"<< /S /Movie /Operation /Play >>", "<< /Type /Action /S /Movie >>"},
      {"<< /S /SubmitForm /Flags 65535 >>", "<< /Type /Action /S /SubmitForm /Flags 12287 >>"},
      {"<< /S /ResetForm /Flags 7 >>", "<< /Type /Action /S /ResetForm /Flags 1 >>"},
      {"<< /S /ResetForm /Flags 6 >>", "<< /Type /Action /S /ResetForm >>"},
      {"<< /S /Hide /H false >>", "<< /Type /Action /S /Hide /H false >>"},
      {"<< /S /Hide /H true >>", "<< /Type /Action /S /Hide >>"},
      {"<< /S /Named /N /NextPage >>", "<< /Type /Action /S /Named /N /NextPage >>"},
      {"<< /S /SetOCGState /State [/ON 7 0 R] /PreserveRB false >>",
       "<< /Type /Action /S /SetOCGState /State [/ON 7 0 R] /PreserveRB false >>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Dictionary_Action action = Read(c.text);
    const std::string text = c.text;
    EXPECT_EQ(text, Text(action.SaveSerialize()));
    // The same members in a new object, which has no values as read to keep.
    Dictionary_Action fresh;
    fresh.S = action.S;
    fresh.uri = action.uri;
    fresh.sound = action.sound;
    fresh.movie = action.movie;
    fresh.hide = action.hide;
    fresh.named = action.named;
    fresh.submitForm = action.submitForm;
    fresh.resetForm = action.resetForm;
    fresh.setOCGState = action.setOCGState;
    EXPECT_EQ(c.written, Text(fresh.SaveSerialize()));
  }

  // A URI action without /URI is written with an empty one.
  EXPECT_EQ("<< /S /URI /URI () >>", RoundTrip("<< /S /URI >>"));

  const Dictionary_Action loud = Read("<< /S /Sound /Volume 2.5 >>");
  EXPECT_EQ(1.0, loud.sound.Volume);
  EXPECT_EQ(-0.5, Read("<< /S /Sound /Volume -0.5 >>").sound.Volume);
  EXPECT_EQ(0x2FFF, Read("<< /S /SubmitForm /Flags 65535 >>").submitForm.Flags);
  EXPECT_EQ(Dictionary_Action::Movie::Operation::Play, Read("<< /S /Movie /Operation /Rewind >>").movie.Operation);
}

TEST_F(ActionTest, ValuesSetByTheProgramAreWritten) {
  Dictionary_Action fresh;
  EXPECT_EQ("<< /Type /Action /S /GoTo >>", Text(fresh.SaveSerialize()));
  fresh.S = ActionType::Named;
  EXPECT_EQ("<< /Type /Action /S /Named /N / >>", Text(fresh.SaveSerialize()));

  // A member of a record that /S does not select is not written.
  Dictionary_Action goTo = Read("<< /S /GoTo /D /chapter >>");
  goTo.uri.URI = "http://a.example";
  goTo.sound.Volume = 0.5;
  goTo.submitForm.Flags = 4;
  EXPECT_EQ("<< /S /GoTo /D /chapter >>", Text(goTo.SaveSerialize()));

  Dictionary_Action sound = Read("<< /S /Sound /Volume 2.5 /Mix true >>");
  sound.sound.Volume = 0.5;
  EXPECT_EQ("<< /S /Sound /Volume 0.5 /Mix true >>", Text(sound.SaveSerialize()));
  // Back at the value it held after reading: the key as read.
  sound.sound.Volume = 1.0;
  EXPECT_EQ("<< /S /Sound /Volume 2.5 /Mix true >>", Text(sound.SaveSerialize()));

  Dictionary_Action submit = Read("<< /S /SubmitForm /Flags 65535 >>");
  submit.submitForm.Flags = 0x4004; // bit 15 is not defined: dropped
  EXPECT_EQ("<< /S /SubmitForm /Flags 4 >>", Text(submit.SaveSerialize()));
}

TEST_F(ActionTest, UnknownKeysSurviveAnEditOfAnother) {
  Dictionary_Action action = Read("<< /S /GoToR /F (other.pdf) /D [0 /Fit] /NewWindow false /Priv << /K 1 >> >>");
  ASSERT_FALSE(action.goToR.F.IsEmpty()); // a file specification given as a string is taken
  action.goToR.NewWindow.Reset(new ADP::Boolean(true));
  EXPECT_EQ("<< /S /GoToR /F (other.pdf) /D [0 /Fit] /NewWindow true /Priv << /K 1 >> >>",
            Text(action.SaveSerialize()));

  const Dictionary_Action launch = Read("<< /S /Launch /F (notepad.exe) >>");
  EXPECT_FALSE(launch.launch.F.IsEmpty());
  EXPECT_EQ("<< /S /Launch /F (notepad.exe) >>", Text(launch.SaveSerialize()));
}

TEST_F(ActionTest, ChangingTheTypeWritesTheNewRecord) {
  Dictionary_Action action = Read("<< /S /GoTo /D /chapter /Zz 1 /Next 12 0 R >>");
  action.S = ActionType::URI;
  action.uri.URI = "http://a.example";
  EXPECT_EQ("<< /S /URI /Next 12 0 R /URI (http://a.example) /Zz 1 >>", Text(action.SaveSerialize()));

  // An unknown type made known by the program.
  Dictionary_Action future = Read("<< /S /Future /N /x >>");
  future.S = ActionType::Named;
  future.named.N = "LastPage";
  EXPECT_EQ("<< /S /Named /N /LastPage >>", Text(future.SaveSerialize()));
}

TEST_F(ActionTest, SetOCGStateRuns) {
  const Dictionary_Action direct = Read("<< /S /SetOCGState /State [/ON << /Type /OCG /Name (a) >> /OFF << /Type "
                                        "/OCG /Name (b) >> << /Type /OCG /Name (c) >>] >>");
  const auto& runs = direct.setOCGState.State;
  ASSERT_EQ(2u, runs.size());
  EXPECT_EQ(Dictionary_Action::SetOCGState::State::ON, runs[0].state);
  EXPECT_EQ(1u, runs[0].OCGs.size());
  EXPECT_EQ(Dictionary_Action::SetOCGState::State::OFF, runs[1].state);
  EXPECT_EQ(2u, runs[1].OCGs.size());

  // References, as real files give the groups, stay references.
  Dictionary_Action byReference = Read("<< /S /SetOCGState /State [/Toggle 7 0 R 8 0 R /ON 7 0 R] >>");
  ASSERT_EQ(2u, byReference.setOCGState.State.size());
  EXPECT_FALSE(byReference.setOCGState.State[0].OCGs[1].IsLoaded());
  byReference.setOCGState.PreserveRB = false;
  EXPECT_EQ("<< /S /SetOCGState /State [/Toggle 7 0 R 8 0 R /ON 7 0 R] /PreserveRB false >>",
            Text(byReference.SaveSerialize()));
  // Rewritten from the runs (a run removed) they are still references.
  byReference.setOCGState.State.pop_back();
  EXPECT_EQ("<< /S /SetOCGState /State [/Toggle 7 0 R 8 0 R] /PreserveRB false >>", Text(byReference.SaveSerialize()));

  // A /State array held as an object of its own is read like a direct one.
  const Dictionary_Action held = Read("<< /S /SetOCGState /State 13 0 R >>");
  ASSERT_EQ(1u, held.setOCGState.State.size());
  EXPECT_EQ(Dictionary_Action::SetOCGState::State::OFF, held.setOCGState.State[0].state);
  EXPECT_EQ(COS::ObjID(8, 0), held.setOCGState.State[0].OCGs[0].GetObjID());

  // A group the group class refuses keeps its place as read.
  Dictionary_Action untyped = Read("<< /S /SetOCGState /State [/ON << /Name (x) >> 7 0 R] >>");
  EXPECT_TRUE(untyped.setOCGState.State[0].OCGs[0].IsEmpty());
  untyped.setOCGState.PreserveRB = false;
  EXPECT_EQ("<< /S /SetOCGState /State [/ON << /Name (x) >> 7 0 R] /PreserveRB false >>",
            Text(untyped.SaveSerialize()));
  // A group the program emptied has nothing to write.
  untyped.setOCGState.State[0].OCGs[1].Reset();
  EXPECT_EQ(Code(ERR_MM_GENERAL_FAILURE), CodeOf([&] { untyped.SaveSerialize(); }));
}

TEST_F(ActionTest, HideTargetsAndFieldLists) {
  const Dictionary_Action annotation = Read("<< /S /Hide /T 10 0 R >>");
  EXPECT_FALSE(annotation.hide.T_Annotation.IsEmpty());
  EXPECT_TRUE(annotation.hide.T_InteractiveForm_Field.IsEmpty());

  // The annotation class leaves widgets to the field class: still a target.
  const Dictionary_Action widget = Read("<< /S /Hide /T 9 0 R /H false >>");
  EXPECT_TRUE(widget.hide.T_Annotation.IsEmpty());
  EXPECT_EQ(COS::ObjID(9, 0), widget.hide.T_InteractiveForm_Field.GetObjID());
  EXPECT_EQ("<< /S /Hide /T 9 0 R /H false >>", Text(widget.SaveSerialize()));

  const Dictionary_Action named = Read("<< /S /Hide /T (name.first) >>");
  EXPECT_FALSE(named.hide.T_TextString.IsEmpty());
  EXPECT_TRUE(named.hide.T_Array.IsEmpty());

  Dictionary_Action list = Read("<< /S /Hide /T [10 0 R (name.first) 9 0 R] >>");
  ASSERT_FALSE(list.hide.T_Array.IsEmpty());
  ASSERT_EQ(3u, list.hide.T_Array->size());
  const ADP::Array_HideTargets& targets = *list.hide.T_Array;
  EXPECT_FALSE(targets[0].Annotation.IsEmpty());
  EXPECT_FALSE(targets[1].TextString.IsEmpty());
  EXPECT_TRUE(targets[2].Annotation.IsEmpty()); // a widget, taken by the field class
  EXPECT_EQ(COS::ObjID(9, 0), targets[2].InteractiveForm_Field.GetObjID());
  list.hide.H = false;
  EXPECT_EQ("<< /S /Hide /T [10 0 R (name.first) 9 0 R] /H false >>", Text(list.SaveSerialize()));
  // Written from the items: an element of no target kind keeps its place
  // while the array keeps its length.
  Dictionary_Action odd = Read("<< /S /Hide /T [9 0 R 6 (n) << /Subtype /Link /Rect [0 0 1 1] >>] >>");
  ASSERT_EQ(4u, odd.hide.T_Array->size());
  EXPECT_EQ("[9 0 R 6 (n) << /Subtype /Link /Rect [0 0 1 1] >>]", Text(odd.hide.T_Array->SaveSerialize()));
  odd.hide.T_Array->erase(odd.hide.T_Array->begin() + 2);
  EXPECT_EQ("[9 0 R null << /Subtype /Link /Rect [0 0 1 1] >>]", Text(odd.hide.T_Array->SaveSerialize()));

  // /Fields by reference is bound without being read, whatever it leads to.
  const Dictionary_Action fields = Read("<< /S /ResetForm /Fields 6 0 R >>");
  EXPECT_EQ(COS::ObjID(6, 0), fields.resetForm.Fields.GetObjID());
  EXPECT_FALSE(fields.resetForm.Fields.IsLoaded());
  const Dictionary_Action direct = Read("<< /S /SubmitForm /F (http://a.example) /Fields [9 0 R (a.b)] /Flags 4 >>");
  ASSERT_FALSE(direct.submitForm.Fields.IsEmpty());
  EXPECT_FALSE((*direct.submitForm.Fields)[0].first.IsEmpty());
  EXPECT_FALSE((*direct.submitForm.Fields)[1].second.IsEmpty());
}

// Counts the typed pointers a walk is shown.
struct CountingWalker : ADP::TypedWalker {
  void Reach(const ADP::Memory::SwapablePtrBase&, const ADP::TypedOps& ops) override {
    reached.push_back(ADP::TypedClassName(ops.type));
  }
  std::vector<std::string> reached;
};

TEST_F(ActionTest, TheWalkReachesTheMembersOfTheSelectedRecord) {
  Dictionary_Action action =
      Read("<< /S /SetOCGState /State [/ON 7 0 R /OFF 8 0 R] /Next [12 0 R << /S /Hide /T 9 0 R >>] >>");
  action.goTo.D_Name.New(); // a record /S does not select is not walked
  CountingWalker walker;
  ADP::WalkTypedMembers(action, walker);
  std::sort(walker.reached.begin(), walker.reached.end());
  ASSERT_EQ(3u, walker.reached.size());
  EXPECT_EQ("Array<SwapablePtr<Dictionary_Action> >", walker.reached[0]);
  EXPECT_EQ("Dictionary_OC_Group", walker.reached[1]);
  EXPECT_EQ("Dictionary_OC_Group", walker.reached[2]);
}

// Through the document: actions changed by the program and saved in full
// come back from the file with their other keys as they were.
TEST(ActionFileTest, EditedActionsSaveWithTheirOtherKeys) {
  if (AdpTestSupport::Run("qpdf --version") != 0) {
    GTEST_SKIP() << "qpdf not installed";
  }
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(3, "<< /S /Launch /F (notepad.exe) /Win << /F (cmd.exe) /P (x) >> /Zz (private) >>");
  builder.Add(4, "<< /S /SetOCGState /State [/OFF 5 0 R /ON 6 0 R] /Next 3 0 R >>");
  builder.Add(5, "<< /Type /OCG /Name (one) >>");
  builder.Add(6, "<< /Type /OCG /Name (two) >>");
  const std::string path = WorkDir("action") + "/actions.pdf";
  WriteFile(path, builder.Build());
  {
    auto doc = OpenTypedFile(path);
    doc->TakeSnapshot();
    ADP::Dictionary_ActionPtr launch(doc->GetObjectPtr(COS::ObjID(3, 0)));
    launch.MarkModified();
    launch->launch.NewWindow.Reset(new ADP::Boolean(true));
    ADP::Dictionary_ActionPtr state(doc->GetObjectPtr(COS::ObjID(4, 0)));
    state.MarkModified();
    state->setOCGState.PreserveRB = false;
    state->setOCGState.State.pop_back();
    doc->SetFullSave();
    doc->Save(nullptr);
  }
  EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check '" + path + "' >/dev/null"));
  std::string launchText, stateText;
  AdpTestSupport::Run("qpdf --show-object=3 '" + path + "'", &launchText);
  AdpTestSupport::Run("qpdf --show-object=4 '" + path + "'", &stateText);
  EXPECT_NE(std::string::npos, launchText.find("/NewWindow true")) << launchText;
  EXPECT_NE(std::string::npos, launchText.find("/F (notepad.exe)")) << launchText;
  EXPECT_NE(std::string::npos, launchText.find("/Zz (private)")) << launchText;
  EXPECT_NE(std::string::npos, launchText.find("/P (x)")) << launchText;
  EXPECT_NE(std::string::npos, stateText.find("/State [ /OFF 5 0 R ]")) << stateText;
  EXPECT_NE(std::string::npos, stateText.find("/PreserveRB false")) << stateText;
  EXPECT_NE(std::string::npos, stateText.find("/Next 3 0 R")) << stateText;
}

} // namespace ActionTestDetail
} // namespace MUZ
} // namespace Brevanteclor
