// The smaller dictionaries of the document: separation, URI, target,
// transition, slideshow, viewport, thread, Windows launch parameters, web
// capture, structure tree root and user property. Each is read, written back
// unchanged as read, and written from its members after an edit, with the
// entries it does not model kept.
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Separation.h"
#include "pdf/adp/Dictionary_Slideshow.h"
#include "pdf/adp/Dictionary_SourceInformation.h"
#include "pdf/adp/Dictionary_StructureElement.h"
#include "pdf/adp/Dictionary_StructureTreeRoot.h"
#include "pdf/adp/Dictionary_Target.h"
#include "pdf/adp/Dictionary_Thread.h"
#include "pdf/adp/Dictionary_Transition.h"
#include "pdf/adp/Dictionary_URI.h"
#include "pdf/adp/Dictionary_UserProperty.h"
#include "pdf/adp/Dictionary_Viewport.h"
#include "pdf/adp/Dictionary_WebCapture_Command.h"
#include "pdf/adp/Dictionary_WebCapture_ContentSet.h"
#include "pdf/adp/Dictionary_WebCapture_Information.h"
#include "pdf/adp/Dictionary_WindowsLaunchParameter.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace DocumentPartDictionariesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;

// Runs typed dictionary classes on text: parse, build the object, write it, edit its members,
// write it again. The fixture supplies one document, whose numbered objects the texts refer to. In
// the first test a table holds a text, an edit and the expected result per row; Check wraps each
// edit so that rows for different classes fit one table. Errors thrown on the way become the row's
// result text, so the loop carries on with the next row. The second test covers refused input,
// through throwing constructors and through pointers that come back empty, and objects made from
// nothing.
class DocumentPartDictionariesTest : public ::testing::Test {
protected:
  // Rows and type checks name these objects by number, such as 7 0 R for a colorant name behind a
  // reference, so renumbering here means changing those texts too.
  void SetUp() override {
    // 5, 6: pages; 7: a name; 8: an array; 9: an image.
    doc = DocumentWith({{5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] >>"},
                        {6, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 1 1] >>"},
                        {7, "/Cyan"},
                        {8, "[1 2]"},
                        {9, "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /Length 0 >>\nstream\n\nendstream"}});
  }
  // Constructs T directly, so refused input surfaces as a thrown error, not as an empty pointer.
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }
  std::unique_ptr<ADP::Document> doc;
};

// Read, written back unchanged (the same entries; modelled keys come in
// table order); then edited through check(), written as edited.
struct Case {
  const char* text;
  std::function<std::string(ADP::Document&, const std::string&)> run;
};

// T must be named at each call, since it cannot be deduced from a lambda passed as std::function.
// The returned function no longer mentions T.
template <class T> std::function<std::string(ADP::Document&, const std::string&)> Check(std::function<void(T&)> check) {
  // The edit is captured by value because the runner is called after Check has returned.
  return [check](ADP::Document& document, const std::string& text) {
    try {
      T object(document, Parse(text));
      // Taken before the edit runs, so a loss in plain reading and writing is told apart from a
      // fault in the edit.
      const COS::ObjectPtr asRead = object.SaveSerialize();
      // Compared as objects because keys may be written in another order than they were read. The
      // text returned on a mismatch cannot equal an expected dictionary, so the row fails and
      // shows what was written.
      if (!asRead->IsEqual(*Parse(text)))
        return "not as read: " + Text(asRead);
      // A failed EXPECT in the edit is recorded without stopping it, so the edited text is still
      // compared.
      check(object);
      return Text(object.SaveSerialize());
    } catch (const KOB::Errors& errors) {
      return "error " + CodeOf(errors);
    }
  };
}

TEST_F(DocumentPartDictionariesTest, ReadWriteAndEdit) {
  struct Row {
    const char* text;
    std::function<std::string(ADP::Document&, const std::string&)> run;
    // Key order matters here, as the last comparison is on text: the slideshow row reads
    // /Resources before /StartResource and expects them the other way round.
    const char* edited;
  };
  const Row rows[] = {
      {"<< /Pages [5 0 R 3 6 0 R] /DeviceColorant /Cyan /ColorSpace [/Separation /Cyan /DeviceCMYK 7 0 R] >>",
       Check<ADP::Dictionary_Separation>([](ADP::Dictionary_Separation& s) {
         EXPECT_EQ(3u, s.Pages->size());
         // The 3 is not a page, so its slot is empty but still counted, which keeps 6 0 R at index
         // 2. It is written back as 3.
         EXPECT_TRUE((*s.Pages)[1].IsEmpty());
         EXPECT_EQ("Cyan", s.DeviceColorantName->text);
         EXPECT_TRUE(s.DeviceColorantString.IsEmpty());
         // The name and the string member stand for the same key, /DeviceColorant, so one is
         // cleared before the other is filled.
         s.DeviceColorantName.Reset();
         s.DeviceColorantString.New();
         s.DeviceColorantString->bytes = "Cyan";
       }),
       "<< /Pages [5 0 R 3 6 0 R] /DeviceColorant (Cyan) /ColorSpace [/Separation /Cyan /DeviceCMYK 7 0 R] >>"},
      {"<< /DeviceColorant 7 0 R /Private 1 >>", Check<ADP::Dictionary_Separation>([](ADP::Dictionary_Separation& s) {
         // The member is chosen by what the reference leads to, here the name in object 7, yet the
         // entry is written back as 7 0 R.
         EXPECT_FALSE(s.DeviceColorantName.IsEmpty());
         EXPECT_TRUE(s.DeviceColorantString.IsEmpty());
         // An array created but left empty is written as /Pages [], unlike an absent one, which
         // writes no key.
         s.Pages.New();
       }),
       "<< /Pages [] /DeviceColorant 7 0 R /Private 1 >>"},
      {"<< /DeviceColorant 5 >>", Check<ADP::Dictionary_Separation>([](ADP::Dictionary_Separation& s) {
         // A value of neither type leaves both members empty, and the entry still survives the
         // write as 5.
         EXPECT_TRUE(s.DeviceColorantName.IsEmpty() && s.DeviceColorantString.IsEmpty());
       }),
       "<< /DeviceColorant 5 >>"},
      {"<< /Base (http://example.org/) >>", Check<ADP::Dictionary_URI>([](ADP::Dictionary_URI& u) { u.Base.Reset(); }),
       "<< >>"},
      {"<< /R /C /N (doc.pdf) /P 3 /A (note) /T << /R /P >> >>",
       Check<ADP::Dictionary_Target>([](ADP::Dictionary_Target& t) {
         // /P and /A each have an integer and a string member; the type of the value read decides
         // which one is filled.
         EXPECT_EQ(3, t.PInteger->value);
         EXPECT_TRUE(t.PString.IsEmpty());
         EXPECT_TRUE(t.AInteger.IsEmpty());
         EXPECT_FALSE(t.AString.IsEmpty());
         EXPECT_EQ("P", t.T->R->text);
         t.PInteger->SetValue(4);
       }),
       "<< /R /C /N (doc.pdf) /P 4 /A (note) /T << /R /P >> >>"},
      {"<< /Type /Trans /S /Fly /D 2 /Di /None /SS 0.5 /B true >>",
       Check<ADP::Dictionary_Transition>([](ADP::Dictionary_Transition& t) {
         EXPECT_TRUE(t.DiNumber.IsEmpty());
         EXPECT_EQ("None", t.DiName->text);
         // /Di changes from a name to a number, so the same clear-then-fill order applies as for
         // the colorant.
         t.DiName.Reset();
         t.DiNumber.New();
         t.DiNumber->SetInteger(int32_t(90));
       }),
       "<< /Type /Trans /S /Fly /D 2 /Di 90 /SS 0.5 /B true >>"},
      {"<< /Type /SlideShow /Subtype /Embedded /Resources << /Names [] >> /StartResource (s1) >>",
       Check<ADP::Dictionary_Slideshow>([](ADP::Dictionary_Slideshow& s) { s.Type.Reset(); }),
       "<< /Subtype /Embedded /StartResource (s1) /Resources << /Names [] >> >>"},
      {"<< /Type /Viewport /BBox [0 0 10 10] /Name (map) /Measure << /Subtype /RL >> >>",
       Check<ADP::Dictionary_Viewport>([](ADP::Dictionary_Viewport& v) { v.Name.Reset(); }),
       "<< /Type /Viewport /BBox [0 0 10 10] /Measure << /Subtype /RL >> >>"},
      {"<< /F (app.exe) /D (C:/temp) /O (print) /P (-x) >>",
       Check<ADP::Dictionary_WindowsLaunchParameter>([](ADP::Dictionary_WindowsLaunchParameter& w) {
         EXPECT_EQ("print", w.O->bytes);
         w.P.Reset();
       }),
       "<< /F (app.exe) /D (C:/temp) /O (print) >>"},
      {"<< /Type /SpiderContentSet /S /SPS /ID (abc) /O [5 0 R 9 0 R] /SI << /AU (http://a/) >> /TS "
       "(D:20200101) /R [1 2] >>",
       Check<ADP::Dictionary_WebCapture_ContentSet>([](ADP::Dictionary_WebCapture_ContentSet& c) {
         EXPECT_EQ(2u, c.O->size());
         // A lone dictionary under /SI fills the single member, while the array under /R fills the
         // array member and leaves its single one empty.
         EXPECT_FALSE(c.SISingle.IsEmpty());
         EXPECT_TRUE(c.RSingle.IsEmpty());
         EXPECT_EQ(2u, c.RArray->size());
         c.ID.Reset();
       }),
       "<< /Type /SpiderContentSet /S /SPS /O [5 0 R 9 0 R] /SI << /AU (http://a/) >> /TS (D:20200101) /R [1 2] >>"},
      {"<< /V 1.0 /C [<< /URL (http://a/) >>] >>",
       Check<ADP::Dictionary_WebCapture_Information>([](ADP::Dictionary_WebCapture_Information& i) {
         EXPECT_EQ(1u, i.C->size());
         i.V.Reset();
       }),
       "<< /C [<< /URL (http://a/) >>] >>"},
      {"<< /Type /StructTreeRoot /K 8 0 R /ParentTree << /Nums [] >> /ParentTreeNextKey 4 /RoleMap << /P /Span >> "
       ">>",
       Check<ADP::Dictionary_StructureTreeRoot>([](ADP::Dictionary_StructureTreeRoot& r) {
         EXPECT_EQ(4, r.ParentTreeNextKey->value);
         r.ParentTreeNextKey->SetValue(5);
       }),
       "<< /Type /StructTreeRoot /K 8 0 R /ParentTreeNextKey 5 /ParentTree << /Nums [] >> /RoleMap << /P /Span >> "
       ">>"},
      // The class map is read as a user property dictionary; its classes
      // are kept as read.
      {"<< /Type /StructTreeRoot /ClassMap << /Bold << /O /Layout /FontWeight 700 >> /N /Width >> >>",
       Check<ADP::Dictionary_StructureTreeRoot>([](ADP::Dictionary_StructureTreeRoot& r) {
         // ASSERT leaves just this lambda, which is enough to keep the lines below from using an
         // empty pointer.
         ASSERT_FALSE(r.ClassMap.IsEmpty());
         EXPECT_EQ("Width", r.ClassMap->N->text);
         // /H was not in the text. It is written after /N and ahead of /Bold, which has no member
         // and follows the modelled keys.
         r.ClassMap->H = ADP::Memory::SwapablePtr<ADP::Boolean>(new ADP::Boolean(true));
       }),
       "<< /Type /StructTreeRoot /ClassMap << /N /Width /H true /Bold << /O /Layout /FontWeight 700 >> >> >>"},
      {"<< /N /Width /V 10 /F (10 mm) /H false >>",
       Check<ADP::Dictionary_UserProperty>([](ADP::Dictionary_UserProperty& u) { u.H.Reset(); }),
       "<< /N /Width /F (10 mm) /V 10 >>"},
  };
  for (const Row& row : rows) {
    // Adds the row's text to failures reported inside the edit as well, which would not otherwise
    // tell which row they came from.
    SCOPED_TRACE(row.text);
    // The expected text is parsed and printed like the result, so its spacing does not count, but
    // its key order does.
    EXPECT_EQ(Text(Parse(row.edited)), row.run(*doc, row.text));
  }
}

TEST_F(DocumentPartDictionariesTest, TypeChecksAndCreators) {
  // A missing /Type and a wrong one give different codes: damaged object for the first, syntax
  // error for the second.
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED), CodeOf([&] { Read<ADP::Dictionary_StructureTreeRoot>("<< /K 8 0 R >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX),
            CodeOf([&] { Read<ADP::Dictionary_StructureTreeRoot>("<< /Type /StructElem /K 8 0 R >>"); }));
  // With false as last argument the pointer stays empty where the constructor throws for the same
  // input.
  EXPECT_TRUE(ADP::Dictionary_StructureTreeRootPtr(*doc, Parse("<< /K 8 0 R >>"), false).IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<ADP::Dictionary_Thread>("<< /Type /Bead >>"); }));
  EXPECT_TRUE(ADP::Dictionary_ThreadPtr(*doc, Parse("<< /Type /Bead >>"), false).IsEmpty());
  // Classes without a /Type test keep any /Type as read.
  EXPECT_EQ("<< /Type /Odd /S /R >>",
            Text(Read<ADP::Dictionary_Transition>("<< /Type /Odd /S /R >>")->SaveSerialize()));
  // An array, a name and a string are each refused, in both the empty and the throwing way.
  for (const char* notDictionary : {"[1]", "/Name", "(s)"}) {
    EXPECT_TRUE(ADP::Dictionary_SeparationPtr(*doc, Parse(notDictionary), false).IsEmpty());
    EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<ADP::Dictionary_Separation>(notDictionary); }));
  }
  // New objects write only what was set.
  ADP::Dictionary_StructureTreeRoot root;
  // /Type appears although nothing was set; a new separation dictionary, having no such entry to
  // write, comes out empty.
  EXPECT_EQ("<< /Type /StructTreeRoot >>", Text(root.SaveSerialize()));
  ADP::Dictionary_Separation separation;
  EXPECT_EQ("<< >>", Text(separation.SaveSerialize()));
}

} // namespace DocumentPartDictionariesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
