// The annotation dictionary: which dictionaries are annotations, the common
// and markup entries, the record of each subtype, values as read surviving
// an edit of another key, keys read into alternative members, subtypes this
// class does not know, and the typed pointers a walk reaches.
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedWalker.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace Dictionary_AnnotationTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Annotation;
using ADP::Document;
typedef enum Dictionary_Annotation::Subtype Kind;
typedef Dictionary_Annotation::LineEndingStyle Ending;

// Replaces the process-wide warning sink for the lifetime of the object and collects what is
// reported. The lambda holds this, so the object must stay where it was built; a copy would leave
// the sink writing into the first one. Create it before the read under test, since warnings raised
// earlier go to the sink then in place.
struct AnnotationWarnings {
  AnnotationWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~AnnotationWarnings() { ADP::SetWarningSink(previous); }
  // Plain substring search over the collected texts, so a short key also matches a longer one that
  // begins with it: "/F" is found in a text that mentions "/FT".
  bool Mention(const std::string& part) const {
    for (const std::string& text : texts)
      if (text.find(part) != std::string::npos)
        return true;
    return false;
  }
  std::vector<std::string> texts;
  // The sink found on construction, put back by the destructor. Nested objects must therefore end
  // in reverse order, or an ended object's lambda would be installed again.
  ADP::WarningSink previous;
};

// Counts the typed pointers a walk of one object is shown, by class.
struct PointerCounter : ADP::TypedWalker {
  // Takes the class name from the operations table and leaves the pointer itself alone, so
  // counting does not load a reference that is still unread. Names are stored in walk order with
  // repeats kept, which is why the tests sort them before comparing.
  void Reach(const ADP::Memory::SwapablePtrBase&, const ADP::TypedOps& ops) override {
    classes.push_back(ADP::TypedClassName(ops.type));
  }
  std::vector<std::string> classes;
};

// The test framework builds a new fixture for each test, so an object loaded or edited through doc
// in one test cannot affect another. Annotations given as text are parsed on their own, and doc
// serves to resolve the references inside them, such as /Rect 9 0 R.
class AnnotationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 5: a widget; 6: a text annotation; 7: a dictionary without /Subtype;
    // 8: the name /Square; 9: a rectangle; 10: a GoTo action; 11: an array
    // that is no ink path.
    doc = DocumentWith({{5, "<< /Type /Annot /Subtype /Widget /Rect [0 0 1 1] /FT /Btn >>"},
                        {6, "<< /Type /Annot /Subtype /Text /Rect [0 0 1 1] >>"},
                        {7, "<< /Rect [0 0 1 1] >>"},
                        {8, "/Square"},
                        {9, "[0 0 10 10]"},
                        {10, "<< /Type /Action /S /GoTo /D [2 0 R /Fit] >>"},
                        {11, "[1 (x)]"}});
  }
  // Builds a new annotation at each call and lets the constructor's error pass through. Two reads
  // of the same text give separate objects, so an edit to one does not show in the other.
  std::unique_ptr<Dictionary_Annotation> Read(const std::string& text) {
    return std::make_unique<Dictionary_Annotation>(*doc, Parse(text));
  }
  std::string RoundTrip(const std::string& text) { return Text(Read(text)->SaveSerialize()); }
  // Gives the error code as text for comparison with Code(). A dictionary that loads without error
  // yields the empty string, so a case that should be refused but is accepted shows up as a
  // mismatch and not as a crash.
  std::string ReadError(const std::string& text) {
    return CodeOf([&] { Read(text); });
  }

  std::unique_ptr<Document> doc;
};

// An object that was not read has no earlier text to fall back on, so this pins down which members
// produce a key at their default value. /Type, /Subtype and /Rect are written even so, and the
// exact comparison fixes their order as well.
TEST_F(AnnotationTest, DefaultObjectHoldsThePdfDefaultsAndWritesOnlyTheRequiredKeys) {
  Dictionary_Annotation annotation;
  EXPECT_EQ(Kind::Text, annotation.Subtype);
  EXPECT_EQ(0u, static_cast<uint32_t>(annotation.F));
  // A border left out of a file means a solid line of width 1 with square corners, so the width
  // starts at 1 and not at 0. With this value in place the writer sees nothing to state and leaves
  // /Border out.
  EXPECT_EQ(1.0, annotation.Border.LineWidth);
  EXPECT_TRUE(annotation.Border.DashPattern.empty());
  EXPECT_EQ(1.0, annotation.markup.CA);
  EXPECT_EQ(Dictionary_Annotation::Markup::RT::R, annotation.markup.RT);
  EXPECT_EQ("Note", annotation.text.Name);
  EXPECT_EQ("Draft", annotation.stamp.Name);
  EXPECT_EQ("None", annotation.caret.Sy);
  EXPECT_EQ("PushPin", annotation.fileAttachment.Name);
  EXPECT_EQ("Speaker", annotation.sound.Name);
  EXPECT_EQ(Dictionary_Annotation::Link::H::I, annotation.link.H);
  EXPECT_EQ(Dictionary_Annotation::FreeText::Q::LeftJustified, annotation.freeText.Q);
  EXPECT_EQ(Ending::None, annotation.freeText.LE);
  EXPECT_EQ(Ending::None, annotation.line.LE[0]);
  EXPECT_EQ(Ending::None, annotation.polyLine.LE[1]);
  EXPECT_EQ(Dictionary_Annotation::Line::CP::Inline, annotation.line.CP);
  EXPECT_FALSE(annotation.text.Open);
  EXPECT_FALSE(annotation.popup.Open);
  // A new markup annotation states its opacity; every other default is left out.
  EXPECT_EQ("<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /CA 1 >>", Text(annotation.SaveSerialize()));
  // Read without /CA, it stays without it.
  EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /F 4 >>", Text(Read("<< /Subtype /Text /Rect [0 0 1 1] /F 4 >>")->SaveSerialize()));
}

// Separates what makes the whole dictionary unreadable from what is merely ignored. A missing
// /Rect, a missing /InkList and a wrong kind each give their own code. Absent and malformed are
// different cases: a line without /L is read with zeros, but /L with three numbers is refused. A
// malformed /Rect is tolerated with a warning, although a missing one is not.
TEST_F(AnnotationTest, OnlyAnnotationsAreRead) {
  struct Case {
    const char* dictionary;
    ErrorCode code;
  } cases[] = {
      {"<< /Type /Annot /Rect [0 0 1 1] >>", ERR_PDF_SYNTAX},                          // no /Subtype
      {"<< /Subtype /Widget /Rect [0 0 1 1] >>", ERR_PDF_SYNTAX},                      // a form field's widget
      {"<< /Subtype (Text) /Rect [0 0 1 1] >>", ERR_PDF_SYNTAX},                       // not a name
      {"<< /Type /Page /Subtype /Text /Rect [0 0 1 1] >>", ERR_PDF_SYNTAX},            // another /Type
      {"<< /Subtype /Text >>", ERR_PDF_OBJECT_DAMAGED},                                // no /Rect
      {"<< /Subtype /Line /Rect [0 0 1 1] /L [1 2 3] >>", ERR_PDF_SYNTAX},             // /L of three numbers
      {"<< /Subtype /Polygon /Rect [0 0 1 1] /Vertices [1 2 (x)] >>", ERR_PDF_SYNTAX}, // a string in the vertices
      {"<< /Subtype /PolyLine /Rect [0 0 1 1] /Vertices 5 >>", ERR_PDF_SYNTAX},        // vertices not an array
      {"<< /Subtype /Ink /Rect [0 0 1 1] >>", ERR_PDF_STRUCTURE},                      // no /InkList
      {"<< /Subtype /Ink /Rect [0 0 1 1] /InkList 5 >>", ERR_PDF_SYNTAX},              // not an array
      {"<< /Subtype /Ink /Rect [0 0 1 1] /InkList [[1 2] 5] >>", ERR_PDF_SYNTAX},      // a path that is a number
      {"<< /Subtype /Ink /Rect [0 0 1 1] /InkList [[1 2] 11 0 R] >>", ERR_PDF_SYNTAX}, // a path with a string
      {"<< /Subtype /Ink /Rect [0 0 1 1] /InkList [[1 2] null] >>", ERR_PDF_SYNTAX},   // a null path
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Code(c.code), ReadError(c.dictionary)) << c.dictionary;
  }
  // The errors of the reading itself carry no data.
  for (const char* dictionary : {"<< /Type /Annot /Rect [0 0 1 1] >>", "<< /Subtype /Text >>"}) {
    // Caught by hand because CodeOf gives just the code and the data fields are wanted here.
    // ADD_FAILURE is reached when the read returns normally; it records the failure and lets the
    // loop go on to the next dictionary.
    try {
      (void)Read(dictionary);
      ADD_FAILURE() << "no error for " << dictionary;
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(L"", errors.back().GetData1()) << dictionary;
      EXPECT_EQ(L"", errors.back().GetData2()) << dictionary;
    }
  }

  // Accepted: no /Type, a /Subtype given by reference, a /Rect by reference.
  EXPECT_EQ(Kind::Square, Read("<< /Subtype 8 0 R /Rect 9 0 R >>")->Subtype);
  // Object 9 is [0 0 10 10] and index 2 is the right edge, so 10 shows that the reference was
  // followed. The members run left, bottom, right, top.
  EXPECT_EQ(10.0, Read("<< /Subtype /Text /Rect 9 0 R >>")->Rect[2]);
}

// The last constructor argument decides when a reference is judged. With true its target is looked
// at while binding, and a wrong kind leaves the pointer empty. With false the judgement waits for
// the first use. Code that binds with false must therefore expect an error from the arrow operator
// even after IsEmpty() returned false.
TEST_F(AnnotationTest, CreatorBindsAnnotationsOnly) {
  typedef ADP::Dictionary_AnnotationPtr Ptr;
  // References with the kind check: only the annotation binds.
  EXPECT_TRUE(Ptr(*doc, RefTo(5), true).IsEmpty());
  EXPECT_TRUE(Ptr(*doc, RefTo(7), true).IsEmpty());
  EXPECT_FALSE(Ptr(*doc, RefTo(6), true).IsEmpty());
  // Without it, a reference is bound unread and fails when used.
  Ptr widget(*doc, RefTo(5), false);
  ASSERT_FALSE(widget.IsEmpty());
  // The arrow operator is what loads object 5. The failure is the same ERR_PDF_SYNTAX that a
  // widget gives when it is read directly.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)widget->Subtype; }));
  // Direct dictionaries are classified at once.
  EXPECT_TRUE(Ptr(*doc, Parse("<< /Subtype /Widget /Rect [0 0 1 1] >>"), false).IsEmpty());
  EXPECT_TRUE(Ptr(*doc, Parse("[1 2]"), false).IsEmpty());
  // A /Subtype that is no name, or cannot be loaded, makes no annotation.
  EXPECT_TRUE(Ptr(*doc, Parse("<< /Subtype 99 0 R /Rect [0 0 1 1] >>"), false).IsEmpty());
  EXPECT_TRUE(Ptr(*doc, Parse("<< /Subtype (Text) /Rect [0 0 1 1] >>"), false).IsEmpty());
  // Object 8 is the name /Square. The kind test follows a reference inside /Subtype although the
  // reference check is off, since that flag concerns a reference to the annotation itself and not
  // the entries of a direct dictionary.
  EXPECT_FALSE(Ptr(*doc, Parse("<< /Subtype 8 0 R /Rect [0 0 1 1] >>"), false).IsEmpty());
  Ptr direct(*doc, Parse("<< /Subtype /Circle /Rect [0 0 1 1] >>"), false);
  ASSERT_FALSE(direct.IsEmpty());
  EXPECT_EQ(Kind::Circle, direct->Subtype);
}

TEST_F(AnnotationTest, CommonAndMarkupEntriesAreReadLeniently) {
  {
    // The corners are sorted axis by axis: 100 and 50 become left 50 and right 100, 200 and 20
    // become bottom 20 and top 200. The flags are 2^32 + 4, which does not fit 32 bits and leaves
    // 4, the value of Print.
    auto a = Read("<< /Subtype /Square /Rect [100 200 50 20] /F 4294967300 /CA 1.5 /RT /Group /IT /Square >>");
    EXPECT_EQ(50, a->Rect[0]);
    EXPECT_EQ(20, a->Rect[1]);
    EXPECT_EQ(100, a->Rect[2]);
    EXPECT_EQ(200, a->Rect[3]);
    EXPECT_EQ(4u, static_cast<uint32_t>(a->F)); // the low 32 bits
    EXPECT_EQ(1.5, a->markup.CA);               // not clamped
    EXPECT_EQ(Dictionary_Annotation::Markup::RT::Group, a->markup.RT);
    EXPECT_EQ("", a->markup.IT); // the subtype's own name: no particular intent
  }
  {
    // A value of the wrong kind leaves its member at the default and does not stop the read. The
    // rectangle is taken whole or not at all: three numbers give four zeros, not 1, 2, 3 and a
    // zero.
    auto a = Read("<< /Subtype /Square /Rect [1 2 3] /F (x) /CA /Half /RT /Foo /IT /Foo >>");
    for (double corner : a->Rect) {
      EXPECT_EQ(0, corner);
    }
    EXPECT_EQ(0u, static_cast<uint32_t>(a->F));
    EXPECT_EQ(1.0, a->markup.CA);
    EXPECT_EQ(Dictionary_Annotation::Markup::RT::R, a->markup.RT);
    EXPECT_EQ("Foo", a->markup.IT); // other subtypes take any intent
  }
  // /Border is taken when it is a direct array of at least three elements. [1 1] is too short, so
  // even its radii are dropped and the default 0 0 1 stays. Inside a long enough array an element
  // that is no number counts as 0, so [0 0 (x)] has width 0 and not the default 1.
  struct BorderCase {
    const char* border;
    double h, v, w;
    // Expected dash lengths. The list ends at the first element that is no number: [3 (x) 1] gives
    // {3}, and the 1 after the string is lost. A fourth element that is not an array, such as the
    // 5 in [0 0 2 5], gives no dashes but leaves the width 2 in force.
    std::vector<double> dash;
  } borders[] = {
      {"[0 0 2]", 0, 0, 2, {}},   {"[0 0 2 [3 2]]", 0, 0, 2, {3, 2}},  {"[1 1]", 0, 0, 1, {}},
      {"9 0 R", 0, 0, 1, {}},     {"[0 0 (x)]", 0, 0, 0, {}},          {"[1 (x) 3]", 1, 0, 0, {}},
      {"[0 0 2 5]", 0, 0, 2, {}}, {"[0 0 2 [3 (x) 1]]", 0, 0, 2, {3}},
  };
  // For the case 9 0 R, object 9 is [0 0 10 10], which would give width 10 if it were followed.
  // The expected width 1 shows that a border given by reference is left at its default.
  for (const BorderCase& c : borders) {
    auto a = Read(std::string("<< /Subtype /Link /Rect [0 0 1 1] /Border ") + c.border + " >>");
    EXPECT_EQ(c.h, a->Border.HorizontalCornerRadius) << c.border;
    EXPECT_EQ(c.v, a->Border.VerticalCornerRadius) << c.border;
    EXPECT_EQ(c.w, a->Border.LineWidth) << c.border;
    EXPECT_EQ(c.dash, a->Border.DashPattern) << c.border;
  }
  // /M: a date string fills both members, another string the text only.
  auto dated = Read("<< /Subtype /Text /Rect [0 0 1 1] /M (D:20230102030405Z) >>");
  EXPECT_FALSE(dated->M_Date.IsEmpty());
  EXPECT_FALSE(dated->M_TextString.IsEmpty());
  auto texted = Read("<< /Subtype /Text /Rect [0 0 1 1] /M (last Tuesday) >>");
  EXPECT_TRUE(texted->M_Date.IsEmpty());
  EXPECT_FALSE(texted->M_TextString.IsEmpty());
  auto numbered = Read("<< /Subtype /Text /Rect [0 0 1 1] /M 5 >>");
  EXPECT_TRUE(numbered->M_Date.IsEmpty());
  EXPECT_TRUE(numbered->M_TextString.IsEmpty());
}

// Which entries become members depends on the subtype, not on which keys are present. The same
// keys are given to both groups: in the first they are carried as unmodelled entries and come back
// in the order read, in the second they fill the markup members.
TEST_F(AnnotationTest, MarkupEntriesBelongToMarkupSubtypesOnly) {
  const std::string markupKeys = " /Rect [0 0 1 1] /T (Ann) /CA 0.5 /Popup 6 0 R /RC (rich) >>";
  for (const char* subtype : {"Link", "Popup", "Movie", "Screen", "PrinterMark", "TrapNet", "Watermark", "3D"}) {
    auto a = Read(std::string("<< /Subtype /") + subtype + markupKeys);
    EXPECT_TRUE(a->markup.T.IsEmpty()) << subtype;
    EXPECT_TRUE(a->markup.Popup.IsEmpty()) << subtype;
    // The file says 0.5 and the member still shows its default 1, so a caller cannot learn from
    // the member that a link, say, carried a /CA.
    EXPECT_EQ(1.0, a->markup.CA) << subtype;
    // Kept as entries of their own and written back.
    EXPECT_EQ(std::string("<< /Subtype /") + subtype + markupKeys, Text(a->SaveSerialize())) << subtype;
  }
  for (const char* subtype : {"Ink", "Sound", "Text", "StrikeOut"}) {
    // /InkList is there for the sake of Ink, which is refused with ERR_PDF_STRUCTURE without it.
    // For the other three subtypes it is just a key outside their record and does not disturb the
    // read.
    auto a = Read(std::string("<< /Subtype /") + subtype + " /InkList []" + markupKeys);
    EXPECT_FALSE(a->markup.T.IsEmpty()) << subtype;
    EXPECT_FALSE(a->markup.Popup.IsEmpty()) << subtype;
    EXPECT_EQ(0.5, a->markup.CA) << subtype;
    EXPECT_FALSE(a->markup.RC_TextString.IsEmpty()) << subtype;
  }
}

// Only the record that matches /Subtype is filled; the other records stay at their defaults,
// whatever keys the dictionary holds. Within the record, an unusable optional value falls back to
// the default. How strict the reader is differs from key to key, so the cases are spelled out per
// subtype.
TEST_F(AnnotationTest, SubtypeRecordsAreRead) {
  auto text = Read("<< /Subtype /Text /Rect [0 0 1 1] /Name /Comment /Open true >>");
  EXPECT_EQ("Comment", text->text.Name);
  EXPECT_TRUE(text->text.Open);
  EXPECT_EQ("Note", Read("<< /Subtype /Text /Rect [0 0 1 1] /Name (Comment) >>")->text.Name);

  // /Dest may be an array, a name or a string, and each kind has a member of its own. The three
  // flags say which one is filled, so code that looks for a destination has to test all three. The
  // /H /X case shows an unknown highlight name falling back to I.
  struct LinkCase {
    const char* entries;
    enum Dictionary_Annotation::Link::H h;
    bool destination, name, bytes;
  } links[] = {
      {"/H /N /Dest [3 0 R /Fit]", Dictionary_Annotation::Link::H::N, true, false, false},
      {"/H /X /Dest /Chapter1", Dictionary_Annotation::Link::H::I, false, true, false},
      {"/H /P /Dest (Chapter1)", Dictionary_Annotation::Link::H::P, false, false, true},
  };
  for (const LinkCase& c : links) {
    auto link = Read(std::string("<< /Subtype /Link /Rect [0 0 1 1] ") + c.entries + " >>");
    EXPECT_EQ(c.h, link->link.H) << c.entries;
    EXPECT_EQ(c.destination, !link->link.Dest_Destination.IsEmpty()) << c.entries;
    EXPECT_EQ(c.name, !link->link.Dest_Name.IsEmpty()) << c.entries;
    EXPECT_EQ(c.bytes, !link->link.Dest_ByteString.IsEmpty()) << c.entries;
  }
  // /IC is no entry of a link, so the square record's colour stays empty although the key is
  // present.
  auto action = Read("<< /Subtype /Link /Rect [0 0 1 1] /A 10 0 R /IC [1 0 0] >>");
  ASSERT_FALSE(action->link.A.IsEmpty());
  EXPECT_TRUE(action->square.IC.empty());

  auto freeText = Read("<< /Subtype /FreeText /Rect [0 0 1 1] /Q 2 /LE /OpenArrow /IT /FreeTextTypewriter >>");
  EXPECT_EQ(Dictionary_Annotation::FreeText::Q::RightJustified, freeText->freeText.Q);
  EXPECT_EQ(Ending::OpenArrow, freeText->freeText.LE);
  // The member's spelling differs from the file's: /FreeTextTypewriter is held as
  // FreeTextTypeWriter with a capital W. A comparison with the member must use the held form.
  EXPECT_EQ("FreeTextTypeWriter", freeText->markup.IT);
  // Out of range and unknown values: 3 is past the last alignment, 2, and /Foo is no ending style,
  // so both fall back to their defaults while the valid intent next to them is still taken.
  auto freeText2 = Read("<< /Subtype /FreeText /Rect [0 0 1 1] /Q 3 /LE /Foo /IT /FreeTextCallout >>");
  EXPECT_EQ(Dictionary_Annotation::FreeText::Q::LeftJustified, freeText2->freeText.Q);
  EXPECT_EQ(Ending::None, freeText2->freeText.LE);
  EXPECT_EQ("FreeTextCallout", freeText2->markup.IT);

  // The array must have exactly two elements. One or three give None at both ends, even where the
  // names are good. In an array of two, an unknown name costs just its own end: [/Circle /Foo]
  // keeps Circle at the start. A single name, as free text takes it, does not count for a line.
  struct EndingCase {
    const char* le;
    Ending start, end;
  } endings[] = {
      {"[/Circle /Foo]", Ending::Circle, Ending::None},
      {"[/Circle]", Ending::None, Ending::None},
      {"[/Circle /Square /Slash]", Ending::None, Ending::None},
      {"[/OpenArrow /ClosedArrow]", Ending::OpenArrow, Ending::ClosedArrow},
      {"/Circle", Ending::None, Ending::None},
  };
  for (const EndingCase& c : endings) {
    auto line = Read(std::string("<< /Subtype /Line /Rect [0 0 1 1] /L [1 2 3 4] /LE ") + c.le + " /CP /Top >>");
    EXPECT_EQ(c.start, line->line.LE[0]) << c.le;
    EXPECT_EQ(c.end, line->line.LE[1]) << c.le;
    EXPECT_EQ(Dictionary_Annotation::Line::CP::Top, line->line.CP);
    EXPECT_EQ(4, line->line.L[3]);
    // The polygon shares the rules for /LE. It is read here without /Vertices, which may be
    // absent, though a malformed list of them is refused.
    auto polygon = Read(std::string("<< /Subtype /Polygon /Rect [0 0 1 1] /LE ") + c.le + " >>");
    EXPECT_EQ(c.start, polygon->polygon.LE[0]) << c.le;
    EXPECT_EQ(c.end, polygon->polygon.LE[1]) << c.le;
  }
  auto noLine = Read("<< /Subtype /Line /Rect [0 0 1 1] >>");
  EXPECT_EQ(0, noLine->line.L[0]);

  // An empty path keeps its place as an empty vector, so the number of paths in the file is the
  // number in the member. A null in the same position would make the whole annotation unreadable.
  auto ink = Read("<< /Subtype /Ink /Rect [0 0 1 1] /InkList [[1 2 3 4] [5 6] []] >>");
  ASSERT_EQ(3u, ink->ink.InkList.size());
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), ink->ink.InkList[0]);
  EXPECT_EQ((std::vector<double>{5, 6}), ink->ink.InkList[1]);
  EXPECT_TRUE(ink->ink.InkList[2].empty());
  EXPECT_TRUE(Read("<< /Subtype /Ink /Rect [0 0 1 1] /InkList [] >>")->ink.InkList.empty());

  auto stamp = Read("<< /Subtype /Stamp /Rect [0 0 1 1] /Name /Approved /Rotate 90 >>");
  EXPECT_EQ("Approved", stamp->stamp.Name);
  EXPECT_EQ(90, stamp->stamp.Rotate);
  // A string is accepted as the icon name for a file attachment but not for a sound, which keeps
  // its default Speaker, nor for a text annotation, which keeps Note.
  EXPECT_EQ("Paperclip", Read("<< /Subtype /FileAttachment /Rect [0 0 1 1] /Name (Paperclip) >>")->fileAttachment.Name);
  EXPECT_EQ("Speaker", Read("<< /Subtype /Sound /Rect [0 0 1 1] /Name (Mic) >>")->sound.Name);
  EXPECT_EQ("Check", Read("<< /Subtype /Caret /Rect [0 0 1 1] /Sy /Check >>")->caret.Sy);

  // /A of a movie is either a flag or an activation dictionary, and the kind of the value decides
  // which member is filled. Test both before concluding that the key is absent.
  auto movieFlag = Read("<< /Subtype /Movie /Rect [0 0 1 1] /A true >>");
  EXPECT_FALSE(movieFlag->movie.A_Boolean.IsEmpty());
  EXPECT_TRUE(movieFlag->movie.A_MovieActivation.IsEmpty());
  auto movieActivation = Read("<< /Subtype /Movie /Rect [0 0 1 1] /A << /Rate 2 >> >>");
  EXPECT_TRUE(movieActivation->movie.A_Boolean.IsEmpty());
  EXPECT_FALSE(movieActivation->movie.A_MovieActivation.IsEmpty());

  // A C++ identifier cannot begin with a digit, hence the underscore here and the record's name
  // threeD for the subtype written as /3D. The number 0 is a value like any other: the pointer is
  // filled, and IsEmpty() does not mean zero.
  EXPECT_FALSE(Read("<< /Subtype /3D /Rect [0 0 1 1] /3DV 0 >>")->threeD._3DV_Integer.IsEmpty());
  auto named = Read("<< /Subtype /3D /Rect [0 0 1 1] /3DV /F >>");
  EXPECT_FALSE(named->threeD._3DV_Name.IsEmpty());
  EXPECT_TRUE(named->threeD._3DV_Integer.IsEmpty());

  auto trapNet = Read("<< /Subtype /TrapNet /Rect [0 0 1 1] /AnnotStates [/N null /D] >>");
  ASSERT_FALSE(trapNet->trapNet.AnnotStates.IsEmpty());
  EXPECT_EQ(3u, trapNet->trapNet.AnnotStates->size());
  // The null between the two names is kept as an empty pointer. Dropping it would move /D from
  // position 2 to position 1, and a list matched by position would no longer line up.
  EXPECT_TRUE((*trapNet->trapNet.AnnotStates)[1].IsEmpty());

  for (const char* subtype : {"Highlight", "StrikeOut"})
    EXPECT_EQ(8u, Read(std::string("<< /Subtype /") + subtype + " /Rect [0 0 1 1] /QuadPoints [1 2 3 4 5 6 7 8] >>")
                      ->textMarkup.QuadPoints.size());
  // Three keys here belong to other records. /L [1 2 3] would make a line unreadable, yet it does
  // no harm in a square, because the checks of a record run only for its own subtype.
  auto square = Read("<< /Subtype /Square /Rect [0 0 1 1] /Vertices [1 2] /L [1 2 3] /QuadPoints [1] /IC [1 0 0] >>");
  EXPECT_TRUE(square->polygon.Vertices.empty());
  EXPECT_TRUE(square->textMarkup.QuadPoints.empty());
  EXPECT_EQ(3u, square->square.IC.size());
}

// FreeText, Line, Polygon and PolyLine accept a limited list of intents, while Stamp takes
// whatever name is given. A refused intent leaves the member empty but is still written back, so
// saving does not lose it.
TEST_F(AnnotationTest, IntentsOutsideTheSubtypesListAreKeptAsRead) {
  struct Case {
    const char* subtype;
    const char* intent;
    // The empty string differs from null here. It marks an intent that repeats the subtype's own
    // name, which is accepted without a warning and held as no particular intent.
    const char* held; // null: refused
  } cases[] = {
      {"FreeText", "FreeText", ""},
      {"FreeText", "LineArrow", nullptr},
      {"Line", "LineDimension", "LineDimension"},
      {"Line", "PolygonCloud", nullptr},
      {"Polygon", "PolygonCloud", "PolygonCloud"},
      {"PolyLine", "PolygonCloud", nullptr},
      {"PolyLine", "PolyLineDimension", "PolyLineDimension"},
      {"Stamp", "Whatever", "Whatever"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so the texts of one case cannot satisfy the check of the next.
    // Both an accepted plain intent and a refused one leave IT empty; the warning is what tells
    // them apart.
    AnnotationWarnings warnings;
    const std::string text =
        std::string("<< /Subtype /") + c.subtype + " /Rect [0 0 1 1] /IT /" + c.intent + " /Kembr:Own 1 >>";
    auto a = Read(text);
    EXPECT_EQ(c.held ? c.held : "", a->markup.IT) << text;
    EXPECT_EQ(c.held == nullptr, warnings.Mention("/IT")) << text;
    EXPECT_EQ(text, Text(a->SaveSerialize())) << text;
    // Edited, the intent is written from the member.
    a->markup.IT = "Mine";
    // This runs for the refused intents too, showing that a member set after a refusal is written
    // and not overruled by the value kept from reading.
    EXPECT_NE(std::string::npos, Text(a->SaveSerialize()).find("/IT /Mine")) << text;
  }
}

// Every subtype, read and written back unchanged, a private key included;
// then one key edited changes that key only.
TEST_F(AnnotationTest, EverySubtypeRoundTrips) {
  struct Case {
    const char* dictionary;
    std::function<void(Dictionary_Annotation&)> edit;
    const char* edited;
  } cases[] = {
      {"<< /Type /Annot /Subtype /Text /Rect [10 10 30.50 30] /Contents (Hi) /NM (n1) /M (D:20230102030405Z) /F 4 "
       "/C [1 0 0] /T (Ann) /CA 0.75 /Open true /Name /Comment /State (Accepted) /StateModel (Review) /Kembr:X 1 >>",
       [](Dictionary_Annotation& a) { a.text.Open = false; },
       "<< /Type /Annot /Subtype /Text /Rect [10 10 30.50 30] /Contents (Hi) /NM (n1) /M (D:20230102030405Z) /F 4 "
       "/C [1 0 0] /T (Ann) /CA 0.75 /Name /Comment /State (Accepted) /StateModel (Review) /Kembr:X 1 >>"},
      {"<< /Subtype /Link /Rect [0 0 1 1] /Border [0 0 0] /A 10 0 R /H /O /QuadPoints [0 0 1 0 1 1 0 1] /Kembr:X 1 >>",
       [](Dictionary_Annotation& a) { a.link.H = Dictionary_Annotation::Link::H::I; },
       "<< /Subtype /Link /Rect [0 0 1 1] /Border [0 0 0] /A 10 0 R /QuadPoints [0 0 1 0 1 1 0 1] /Kembr:X 1 >>"},
      {"<< /Subtype /Link /Rect [0 0 1 1] /Dest [2 0 R /XYZ null null 0] /PA << /S /URI /URI (http://a) >> >>",
       [](Dictionary_Annotation& a) { a.F = Dictionary_Annotation::Print; },
       "<< /Subtype /Link /Rect [0 0 1 1] /F 4 /Dest [2 0 R /XYZ null null 0] /PA << /S /URI /URI (http://a) >> >>"},
      {"<< /Subtype /FreeText /Rect [0 0 1 1] /RC (<p/>) /IT /FreeTextCallout /DA (/Helv 12 Tf) /Q 1 /DS (font: x) "
       "/CL [1 2 3 4] /BE << /S /C /I 1 >> /RD [1 1 1 1] /LE /Square >>",
       [](Dictionary_Annotation& a) { a.freeText.Q = Dictionary_Annotation::FreeText::Q::RightJustified; },
       "<< /Subtype /FreeText /Rect [0 0 1 1] /RC (<p/>) /IT /FreeTextCallout /DA (/Helv 12 Tf) /Q 2 /DS (font: x) "
       "/CL [1 2 3 4] /BE << /S /C /I 1 >> /RD [1 1 1 1] /LE /Square >>"},
      {"<< /Subtype /Line /Rect [0 0 1 1] /IT /LineArrow /L [1 2 3 4] /LE [/None /OpenArrow] /IC [0 0 1] /LL 5 /LLE 2 "
       "/Cap true /LLO 1 /CP /Top /Measure << /Type /Measure /Subtype /RL >> /CO [0 3] >>",
       [](Dictionary_Annotation& a) { a.line.LE[0] = Ending::Butt; },
       "<< /Subtype /Line /Rect [0 0 1 1] /IT /LineArrow /L [1 2 3 4] /LE [/Butt /OpenArrow] /IC [0 0 1] /LL 5 /LLE 2 "
       "/Cap true /LLO 1 /CP /Top /Measure << /Type /Measure /Subtype /RL >> /CO [0 3] >>"},
      {"<< /Subtype /Square /Rect [0 0 1 1] /BS << /W 2 >> /IC [1] /BE << /S /S >> /RD [0 0 0 0] >>",
       [](Dictionary_Annotation& a) { a.square.IC.clear(); },
       "<< /Subtype /Square /Rect [0 0 1 1] /BS << /W 2 >> /BE << /S /S >> /RD [0 0 0 0] >>"},
      {"<< /Subtype /Circle /Rect [0 0 1 1] /IC [0.5] /Kembr:X [1 2] >>",
       [](Dictionary_Annotation& a) { a.circle.IC = {0.25}; },
       "<< /Subtype /Circle /Rect [0 0 1 1] /IC [0.25] /Kembr:X [1 2] >>"},
      {"<< /Subtype /Polygon /Rect [0 0 1 1] /IT /PolygonCloud /Vertices [1 2 3 4 5 6] /LE [/Circle /Circle] /IC [1 1 "
       "1] "
       ">>",
       [](Dictionary_Annotation& a) { a.polygon.LE[1] = Ending::None; },
       "<< /Subtype /Polygon /Rect [0 0 1 1] /IT /PolygonCloud /Vertices [1 2 3 4 5 6] /LE [/Circle /None] /IC [1 1 1] "
       ">>"},
      {"<< /Subtype /PolyLine /Rect [0 0 1 1] /Vertices [1 2 3 4] /Kembr:X 1 >>",
       [](Dictionary_Annotation& a) { a.polyLine.Vertices.push_back(7); },
       "<< /Subtype /PolyLine /Rect [0 0 1 1] /Vertices [1 2 3 4 7] /Kembr:X 1 >>"},
      {"<< /Subtype /Highlight /Rect [0 0 1 1] /CreationDate (D:2020) /Subj (Hl) /QuadPoints [0 1 1 1 0 0 1 0] >>",
       [](Dictionary_Annotation& a) { a.markup.CA = 0.5; },
       "<< /Subtype /Highlight /Rect [0 0 1 1] /CA 0.5 /CreationDate (D:2020) /Subj (Hl) /QuadPoints [0 1 1 1 0 0 1 0] "
       ">>"},
      {"<< /Subtype /Underline /Rect [0 0 1 1] /QuadPoints [0 1 1 1 0 0 1 0] >>", nullptr, nullptr},
      {"<< /Subtype /Squiggly /Rect [0 0 1 1] /IRT 6 0 R /RT /Group /QuadPoints [0 1 1 1 0 0 1 0] >>", nullptr,
       nullptr},
      {"<< /Subtype /StrikeOut /Rect [0 0 1 1] /QuadPoints [0 1 1 1 0 0 1 0] >>", nullptr, nullptr},
      {"<< /Subtype /Stamp /Rect [0 0 1 1] /Name /Approved /Rotate 90 >>",
       [](Dictionary_Annotation& a) { a.stamp.Name = "Draft"; }, "<< /Subtype /Stamp /Rect [0 0 1 1] /Rotate 90 >>"},
      {"<< /Subtype /Caret /Rect [0 0 1 1] /RD [1 1 1 1] /Sy /P >>", nullptr, nullptr},
      {"<< /Subtype /Ink /Rect [0 0 1 1] /InkList [[1 2 3 4] []] /Kembr:X 1 >>",
       [](Dictionary_Annotation& a) { a.ink.InkList.emplace_back(); },
       "<< /Subtype /Ink /Rect [0 0 1 1] /InkList [[1 2 3 4] [] []] /Kembr:X 1 >>"},
      {"<< /Subtype /Popup /Rect [0 0 1 1] /Parent 6 0 R /Open true >>",
       [](Dictionary_Annotation& a) { a.popup.Open = false; }, "<< /Subtype /Popup /Rect [0 0 1 1] /Parent 6 0 R >>"},
      {"<< /Subtype /FileAttachment /Rect [0 0 1 1] /FS << /Type /Filespec /F (a.txt) >> /Name (Paperclip) >>",
       [](Dictionary_Annotation& a) { a.fileAttachment.Name = "Tag"; },
       "<< /Subtype /FileAttachment /Rect [0 0 1 1] /FS << /Type /Filespec /F (a.txt) >> /Name /Tag >>"},
      {"<< /Subtype /FileAttachment /Rect [0 0 1 1] /FS (plain.txt) >>", nullptr, nullptr},
      {"<< /Subtype /Sound /Rect [0 0 1 1] /Sound 9 0 R /Name /Mic >>", nullptr, nullptr},
      {"<< /Subtype /Movie /Rect [0 0 1 1] /T (M) /Movie << /F (m.mov) >> /A << /Rate 2 >> >>", nullptr, nullptr},
      {"<< /Subtype /Screen /Rect [0 0 1 1] /T (S) /MK << /R 90 >> /A 10 0 R /AA << /PO 10 0 R >> >>", nullptr,
       nullptr},
      {"<< /Subtype /PrinterMark /Rect [0 0 1 1] /MN /ColorBar >>", nullptr, nullptr},
      {"<< /Subtype /TrapNet /Rect [0 0 1 1] /LastModified (D:2001) /Version [1 0 R] /AnnotStates [/N null /D] "
       "/FontFauxing [] >>",
       nullptr, nullptr},
      {"<< /Subtype /Watermark /Rect [0 0 1 1] /FixedPrint << /Type /FixedPrint /H 0.5 >> >>", nullptr, nullptr},
      {"<< /Subtype /3D /Rect [0 0 1 1] /3DD 9 0 R /3DV /F /3DA << /A /PO >> /3DI false /3DB [0 0 5 5] >>",
       [](Dictionary_Annotation& a) {
         // Both members that took the name emptied: the key goes.
         a.threeD._3DV_Name.Reset();
         a.threeD._3DV_View.Reset();
       },
       "<< /Subtype /3D /Rect [0 0 1 1] /3DD 9 0 R /3DA << /A /PO >> /3DI false /3DB [0 0 5 5] >>"},
  };
  for (const Case& c : cases) {
    // Keeps warnings raised by these dictionaries from reaching the previous sink. They are not
    // checked here; the comparison of texts is the test.
    AnnotationWarnings warnings;
    auto a = Read(c.dictionary);
    EXPECT_EQ(c.dictionary, Text(a->SaveSerialize()));
    // A std::function made from nullptr is empty and tests false; calling it would throw. The
    // object has already been saved once at this point, so the edited comparison also shows that
    // saving does not stop later edits from being written.
    if (c.edit) {
      c.edit(*a);
      EXPECT_EQ(c.edited, Text(a->SaveSerialize()));
    }
    // What was written reads back to the same dictionary.
    auto again = std::make_unique<Dictionary_Annotation>(*doc, a->SaveSerialize());
    EXPECT_EQ(Text(a->SaveSerialize()), Text(again->SaveSerialize())) << c.dictionary;
  }
}

// Starts from a default object, so there is no text as read and the output depends on the members
// alone. An empty name counts as no name and writes no key, which is why Name = "" gives the same
// text as an untouched object.
TEST_F(AnnotationTest, ValuesAreWrittenFromTheMembers) {
  struct Case {
    std::function<void(Dictionary_Annotation&)> set;
    const char* written;
  } cases[] = {
      {[](Dictionary_Annotation& a) { a.text.Name = "Comment"; },
       "<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /CA 1 /Name /Comment >>"},
      {[](Dictionary_Annotation& a) { a.text.Name = ""; }, "<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /CA 1 >>"},
      {[](Dictionary_Annotation& a) { a.F = Dictionary_Annotation::Print; },
       "<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /F 4 /CA 1 >>"},
      {[](Dictionary_Annotation& a) {
         // Only the dash pattern is set, yet the whole array is written, since the pattern is its
         // fourth element and needs the three before it: radii 0 and 0 and the default width 1.
         // Without dashes the array stops after the width.
         a.Border.DashPattern = {3, 2};
       },
       "<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /Border [0 0 1 [3 2]] /CA 1 >>"},
      {[](Dictionary_Annotation& a) { a.Border.LineWidth = 2; },
       "<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /Border [0 0 2] /CA 1 >>"},
      {[](Dictionary_Annotation& a) {
         a.C = {0.5, 1};
       },
       "<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /C [0.5 1] /CA 1 >>"},
      {[](Dictionary_Annotation& a) {
         a.Subtype = Kind::Link;
         a.link.H = Dictionary_Annotation::Link::H::P;
         a.markup.CA = 0.5; // not a markup subtype: not written
       },
       "<< /Type /Annot /Subtype /Link /Rect [0 0 0 0] /H /P >>"},
      {[](Dictionary_Annotation& a) {
         a.Subtype = Kind::Line;
         // /LE is left out while both ends are None. One styled end brings in the pair, with /None
         // filling the other place, because the reader accepts exactly two names. /L is written
         // even as four zeros.
         a.line.LE[1] = Ending::OpenArrow;
       },
       "<< /Type /Annot /Subtype /Line /Rect [0 0 0 0] /CA 1 /L [0 0 0 0] /LE [/None /OpenArrow] >>"},
      {[](Dictionary_Annotation& a) {
         a.Subtype = Kind::Line;
         a.line.LE[0] = Ending::Square;
         // A style outside the list becomes /None in a pair, since its place has to be filled. The
         // single ending of a free text has no such need, and there a value outside the list drops
         // the key.
         a.line.LE[1] = static_cast<Ending>(12);
       },
       "<< /Type /Annot /Subtype /Line /Rect [0 0 0 0] /CA 1 /L [0 0 0 0] /LE [/Square /None] >>"},
      {[](Dictionary_Annotation& a) {
         a.Subtype = Kind::FreeText;
         a.freeText.LE = Ending::ClosedArrow;
         a.freeText.Q = Dictionary_Annotation::FreeText::Q::Centered;
       },
       "<< /Type /Annot /Subtype /FreeText /Rect [0 0 0 0] /CA 1 /Q 1 /LE /ClosedArrow >>"},
      {[](Dictionary_Annotation& a) {
         a.Subtype = Kind::Stamp;
         a.stamp.Rotate = 90;
       },
       "<< /Type /Annot /Subtype /Stamp /Rect [0 0 0 0] /CA 1 /Rotate 90 >>"},
      {[](Dictionary_Annotation& a) { a.Subtype = Kind::Ink; },
       "<< /Type /Annot /Subtype /Ink /Rect [0 0 0 0] /CA 1 /InkList [] >>"},
      {[](Dictionary_Annotation& a) {
         a.Subtype = Kind::Ink;
         // /InkList is written even when it has no paths, because an ink annotation without it
         // cannot be read back. The empty second path is likewise written as [] and not skipped.
         a.ink.InkList = {{1, 2}, {}};
       },
       "<< /Type /Annot /Subtype /Ink /Rect [0 0 0 0] /CA 1 /InkList [[1 2] []] >>"},
      {[](Dictionary_Annotation& a) {
         // The 3D annotation is no markup annotation, so the opacity that the other new objects
         // state is absent from its text.
         a.Subtype = Kind::ThreeD;
         a.Rect[2] = 5;
       },
       "<< /Type /Annot /Subtype /3D /Rect [0 0 5 0] >>"},
      {[](Dictionary_Annotation& a) {
         a.Subtype = Kind::Popup;
         a.popup.Open = true;
         // The title is a markup entry and a popup is not a markup annotation, so the member is
         // set but produces no /T.
         a.markup.T = ADP::TextStringPtr(new ADP::TextString(u"x"));
       },
       "<< /Type /Annot /Subtype /Popup /Rect [0 0 0 0] /Open true >>"},
  };
  for (const Case& c : cases) {
    Dictionary_Annotation annotation;
    c.set(annotation);
    EXPECT_EQ(c.written, Text(annotation.SaveSerialize()));
  }
  // Enumerations outside their lists write no key and raise nothing; a reply
  // type other than a reply is a group. A new annotation cannot be saved
  // without a subtype name: a dictionary without one is no annotation.
  Dictionary_Annotation linkAnnotation;
  linkAnnotation.Subtype = Kind::Link;
  linkAnnotation.link.H = static_cast<enum Dictionary_Annotation::Link::H>(7);
  EXPECT_EQ("<< /Type /Annot /Subtype /Link /Rect [0 0 0 0] >>", Text(linkAnnotation.SaveSerialize()));
  Dictionary_Annotation outside;
  outside.Subtype = Kind::Line;
  outside.line.CP = static_cast<enum Dictionary_Annotation::Line::CP>(4);
  outside.markup.RT = static_cast<enum Dictionary_Annotation::Markup::RT>(5);
  EXPECT_EQ("<< /Type /Annot /Subtype /Line /Rect [0 0 0 0] /CA 1 /RT /Group /L [0 0 0 0] >>",
            Text(outside.SaveSerialize()));
  // The same object changes its record: the odd CP of the line record is no longer looked at,
  // while the odd RT belongs to the markup members, which both subtypes share, and still comes out
  // as /Group.
  outside.Subtype = Kind::FreeText;
  outside.freeText.Q = static_cast<enum Dictionary_Annotation::FreeText::Q>(3);
  outside.freeText.LE = static_cast<Ending>(11);
  EXPECT_EQ("<< /Type /Annot /Subtype /FreeText /Rect [0 0 0 0] /CA 1 /RT /Group >>", Text(outside.SaveSerialize()));
  // Values without a subtype name. Unlike the enumerations above, the key cannot simply be left
  // out, so saving raises ERR_INCONSISTENCY.
  for (int32_t subtype : {24, 30, -1}) {
    Dictionary_Annotation odd;
    odd.Subtype = static_cast<Kind>(subtype);
    EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { odd.SaveSerialize(); })) << subtype;
  }
}

// One key can fill several members: a date string in /M fills M_Date and M_TextString. On saving,
// one of them has to supply the value. These blocks fix the choice: the member changed or assigned
// last wins, and the key goes once the members that held it are empty.
TEST_F(AnnotationTest, TheAlternativeSetLastIsWritten) {
  const std::string dated = "<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /M (D:20230102030405Z) /F 4 >>";
  {
    // The date edited: its text twin, unchanged, does not win.
    auto a = Read(dated);
    // The edit goes through the pointer into the date object, and M_Date itself is not assigned.
    // The writer still notices it, so a change inside the value counts as much as a new pointer.
    // The month, day and time come from the date that was read.
    a->M_Date->year = 2024;
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /M (D:20240102030405Z) /F 4 >>", Text(a->SaveSerialize()));
  }
  {
    auto a = Read(dated);
    a->M_TextString->text = u"yesterday";
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /M (yesterday) /F 4 >>", Text(a->SaveSerialize()));
  }
  {
    // Both set: the one set last is written, whatever the table order.
    auto a = Read(dated);
    ADP::DatePtr date(new ADP::Date());
    // Only the year is given. The other parts start at the first of January, midnight, in UTC,
    // which gives D:20020101000000Z below.
    date->year = 2002;
    a->M_Date = date;
    a->M_TextString = ADP::TextStringPtr(new ADP::TextString(u"after"));
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /M (after) /F 4 >>", Text(a->SaveSerialize()));
    // M_Date already holds this very pointer. Assigning it again still makes it the latest, so the
    // order of assignments counts and not whether the pointer differs.
    a->M_Date = date;
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /M (D:20020101000000Z) /F 4 >>", Text(a->SaveSerialize()));
    // The same rule in an object that was not read, with the text set first and the date second.
    Dictionary_Annotation fresh;
    fresh.M_TextString = ADP::TextStringPtr(new ADP::TextString(u"first"));
    fresh.M_Date = date;
    EXPECT_EQ("<< /Type /Annot /Subtype /Text /Rect [0 0 0 0] /M (D:20020101000000Z) /CA 1 >>", Text(fresh.SaveSerialize()));
  }
  {
    // SetM sets one and empties the other, the later call wins.
    auto a = Read(dated);
    // With SetM a caller need not remember which twin was set earlier: each call empties the other
    // member, so the two cannot contradict each other.
    a->SetM(ADP::TextStringPtr(new ADP::TextString(u"soon")));
    ADP::DatePtr date(new ADP::Date());
    date->year = 2001;
    a->SetM(date);
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /M (D:20010101000000Z) /F 4 >>", Text(a->SaveSerialize()));
    a->SetM(ADP::TextStringPtr(new ADP::TextString(u"later")));
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /M (later) /F 4 >>", Text(a->SaveSerialize()));
  }
  {
    // Emptying the member that holds the value removes the key, also when an
    // alternative member that never held it comes first in the table.
    auto a = Read("<< /Subtype /Text /Rect [0 0 1 1] /M (last Tuesday) /F 4 >>");
    a->M_TextString.Reset();
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /F 4 >>", Text(a->SaveSerialize()));
    auto dated2 = Read(dated);
    // The date string had filled both members, so both are emptied. The plain text of the block
    // before had filled one, and emptying that one was enough.
    dated2->M_Date.Reset();
    dated2->M_TextString.Reset();
    EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /NM (a) /F 4 >>", Text(dated2->SaveSerialize()));
  }
  {
    auto a = Read("<< /Subtype /FreeText /Rect [0 0 1 1] /RC (old) >>");
    a->SetRC(ADP::TextStringPtr(new ADP::TextString(u"new")));
    EXPECT_EQ("<< /Subtype /FreeText /Rect [0 0 1 1] /RC (new) >>", Text(a->SaveSerialize()));
  }
}

// An unknown subtype is no error. The common entries become members and the rest is carried along,
// so the annotation can be edited and saved with its own name /Redact intact.
TEST_F(AnnotationTest, UnknownSubtypesAreKeptWhole) {
  AnnotationWarnings warnings;
  const std::string redact =
      "<< /Type /Annot /Subtype /Redact /Rect [0 0 10 10] /F 4 /QuadPoints [0 0 1 1 2 2 3 3] /OverlayText (X) "
      "/IC [0 0 0] /CA 0.5 >>";
  auto a = Read(redact);
  EXPECT_EQ(Kind::Unknown, a->Subtype);
  EXPECT_TRUE(warnings.Mention("/Subtype"));
  EXPECT_EQ(4u, static_cast<uint32_t>(a->F)); // the common entries are read
  EXPECT_EQ(redact, Text(a->SaveSerialize()));
  // Hidden is 2, so /F changes from 4 to 2 in its place, and the subtype name is still the one
  // read, although the member just says Unknown.
  a->F = Dictionary_Annotation::Hidden;
  EXPECT_EQ("<< /Type /Annot /Subtype /Redact /Rect [0 0 10 10] /F 2 /QuadPoints [0 0 1 1 2 2 3 3] /OverlayText (X) "
            "/IC [0 0 0] /CA 0.5 >>",
            Text(a->SaveSerialize()));
  // A known subtype given to it: its record is written, the rest kept.
  a->Subtype = Kind::Square;
  // Writing the square record puts /IC [1] after the common entries and drops the /IC [0 0 0] that
  // was read, so the key does not occur twice. /CA keeps its 0.5 at the end, among the entries
  // carried along.
  a->square.IC = {1};
  EXPECT_EQ("<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /F 2 /IC [1] /QuadPoints [0 0 1 1 2 2 3 3] "
            "/OverlayText (X) /CA 0.5 >>",
            Text(a->SaveSerialize()));
}

// Records exist side by side in the object, so changing Subtype selects another one without
// clearing the first. /Type /Annot appears with the change although the dictionary read had none.
TEST_F(AnnotationTest, ChangingTheSubtypeWritesTheNewRecord) {
  auto a = Read("<< /Subtype /Square /Rect [0 0 1 1] /Contents (c) /IC [1 0 0] /Kembr:X 1 >>");
  a->Subtype = Kind::Circle;
  a->circle.IC = {0, 1, 0};
  // The square's record is no longer written; the common entries and the
  // private key stay.
  EXPECT_EQ("<< /Type /Annot /Subtype /Circle /Rect [0 0 1 1] /Contents (c) /IC [0 1 0] /Kembr:X 1 >>",
            Text(a->SaveSerialize()));
  a->Subtype = Kind::Square;
  // Switching back finds the square's colour still in place. With the subtype as read again, the
  // text is the original one, without /Type.
  EXPECT_EQ("<< /Subtype /Square /Rect [0 0 1 1] /Contents (c) /IC [1 0 0] /Kembr:X 1 >>", Text(a->SaveSerialize()));
}

// These values are refused and yet not lost. The member shows a default, a warning names the key,
// and the writer puts back what was read as long as the member is not changed.
TEST_F(AnnotationTest, RefusedOptionalValuesAreKeptAsRead) {
  struct Case {
    const char* dictionary;
    const char* key;
  } cases[] = {
      {"<< /Subtype /Text /Rect [1 2 3] >>", "/Rect"},
      {"<< /Subtype /Text /Rect [0 0 1 1] /Border [1 1] >>", "/Border"},
      {"<< /Subtype /Text /Rect [0 0 1 1] /Border 9 0 R >>", "/Border"},
      {"<< /Subtype /Text /Rect [0 0 1 1] /F (x) >>", "/F"},
      {"<< /Subtype /Text /Rect [0 0 1 1] /Name (Comment) >>", "/Name"},
      {"<< /Subtype /Text /Rect [0 0 1 1] /RT /Foo >>", "/RT"},
      {"<< /Subtype /Link /Rect [0 0 1 1] /H /X >>", "/H"},
      {"<< /Subtype /FreeText /Rect [0 0 1 1] /Q 3 >>", "/Q"},
      {"<< /Subtype /Line /Rect [0 0 1 1] /LE [/Circle] >>", "/LE"},
      {"<< /Subtype /Sound /Rect [0 0 1 1] /Sound << /R 8 >> /Name (Mic) >>", "/Sound"},
      {"<< /Subtype /Text /Rect [0 0 1 1] /OC << /Type /Foo >> >>", "/OC"},
  };
  for (const Case& c : cases) {
    AnnotationWarnings warnings;
    auto a = Read(c.dictionary);
    EXPECT_TRUE(warnings.Mention(c.key)) << c.dictionary;
    EXPECT_EQ(c.dictionary, Text(a->SaveSerialize()));
  }
  // The normalised /Rect is written back as read until it changes.
  auto a = Read("<< /Subtype /Text /Rect [100 200 50 20] >>");
  EXPECT_EQ("<< /Subtype /Text /Rect [100 200 50 20] >>", Text(a->SaveSerialize()));
  // The members hold the sorted corners 50 20 100 200. Changing one of them writes all four from
  // the member, so the other numbers change places compared with the text read.
  a->Rect[3] = 300;
  EXPECT_EQ("<< /Subtype /Text /Rect [50 20 100 300] >>", Text(a->SaveSerialize()));
}

TEST_F(AnnotationTest, PopupParentAndRepliesStayUnreadUntilUsed) {
  // 7 is no annotation: bound without reading, it fails only when used.
  auto a = Read("<< /Subtype /Text /Rect [0 0 1 1] /Popup 7 0 R /IRT 6 0 R >>");
  ASSERT_FALSE(a->markup.Popup.IsEmpty());
  // The arrow operator loads object 6 at this point. The annotation itself was read without
  // looking at it, which is what lets annotations that refer to each other be read one at a time.
  EXPECT_EQ(Kind::Text, a->markup.IRT->Subtype);
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)a->markup.Popup->Subtype; }));
  // The failed use of /Popup leaves the pointer bound, so its reference is written back unchanged.
  EXPECT_EQ("<< /Subtype /Text /Rect [0 0 1 1] /Popup 7 0 R /IRT 6 0 R >>", Text(a->SaveSerialize()));
  auto popup = Read("<< /Subtype /Popup /Rect [0 0 1 1] /Parent 6 0 R >>");
  EXPECT_EQ(Kind::Text, popup->popup.Parent->Subtype);
}

// A walk shows the pointers of the common members, of the markup members where they apply, and of
// the active record. The /T of the link is not counted, because a link takes no markup entries.
// /Dest appears as Name since a name was given.
TEST_F(AnnotationTest, WalkReachesThePointersOfTheOwnRecordOnly) {
  auto link = Read("<< /Subtype /Link /Rect [0 0 1 1] /A 10 0 R /Dest /Chapter1 /BS << /W 2 >> /T (x) >>");
  PointerCounter counter;
  ADP::WalkTypedMembers(*link, counter);
  std::sort(counter.classes.begin(), counter.classes.end());
  EXPECT_EQ((std::vector<std::string>{"Dictionary_Action", "Dictionary_BorderStyle", "Name"}), counter.classes);

  // /L is held as plain numbers, not through a pointer, so it is absent from the list. The popup
  // is reached as a Dictionary_Annotation, the class the pointer is declared for.
  auto line = Read("<< /Subtype /Line /Rect [0 0 1 1] /LL 5 /Measure << /Subtype /RL >> /Popup 6 0 R >>");
  PointerCounter lineCounter;
  ADP::WalkTypedMembers(*line, lineCounter);
  std::sort(lineCounter.classes.begin(), lineCounter.classes.end());
  EXPECT_EQ((std::vector<std::string>{"Dictionary_Annotation", "Dictionary_Measure", "Number"}), lineCounter.classes);
}

// Through a saved file: an edited annotation is rewritten through its class,
// its private entries and references intact, and other readers accept it.
TEST(AnnotationFile, EditedAnnotationIsSavedWithItsOtherEntries) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Popup 5 0 R /T (Me) /M (D:20200101) "
           "/Kembr:Thread (t1) /P 3 0 R >>");
  b.Add(5, "<< /Type /Annot /Subtype /Popup /Rect [30 30 90 90] /Parent 4 0 R >>");
  const std::string path = WorkDir("annotation") + "/note.pdf";
  WriteFile(path, b.Build());
  {
    auto doc = OpenTypedFile(path);
    // The inner block closes the document before the file is opened again, so the checks below
    // read what was saved and not objects still in memory.
    ADP::Dictionary_AnnotationPtr note(*doc, RefTo(4), true);
    ASSERT_FALSE(note.IsEmpty());
    // Loads object 5 without marking it as modified. The last check of this test then shows that
    // looking at an object does not alter it.
    EXPECT_EQ(Kind::Popup, note->markup.Popup->Subtype);
    // Announces that object 4 is to be written through its class. Object 5 is loaded as well but
    // not marked, and it comes back as it was.
    note.MarkModified();
    note->markup.CA = 0.5;
    note->text.Name = "Key";
    doc->SetFullSave();
    doc->Save(nullptr);
  }
  std::string check;
  // qpdf is an optional outside reader: command -v returns 0 when it is installed, and otherwise
  // this check is skipped without failing.
  if (AdpTestSupport::Run("command -v qpdf") == 0) {
    EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check '" + path + "'", &check)) << check;
  }
  // The order of keys shows the rewriting: /P moves ahead of the markup entries and the private
  // key goes last. The date keeps its short form D:20200101, because it was not edited; a changed
  // one would be written out with its time.
  auto reopened = OpenTypedFile(path);
  EXPECT_EQ("<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /P 3 0 R /M (D:20200101) /T (Me) /Popup 5 0 R "
            "/CA 0.5 /Name /Key /Kembr:Thread (t1) >>",
            Text(reopened->GetCOSObject(COS::ObjID(4, 0), false)));
  EXPECT_EQ("<< /Type /Annot /Subtype /Popup /Rect [30 30 90 90] /Parent 4 0 R >>",
            Text(reopened->GetCOSObject(COS::ObjID(5, 0), false)));
}

// Number texts, corner order and references of annotations left alone come
// back byte for byte; the edited ones write their new values, also where a
// value was read exactly as the program would write it.
TEST(AnnotationFile, UneditedAnnotationsKeepTheirTextsAndEditedOnesWriteTheirValues) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 5 0 R 6 0 R 7 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Square /Rect [10.000000 10.5 30 30.250] /C [1 0 0.50] /P 3 0 R >>");
  b.Add(5, "<< /Type /Annot /Subtype /Square /Rect [40 40 60 60] /C [0 0 1] /P 3 0 R >>");
  b.Add(6, "<< /Type /Annot /Subtype /Circle /Rect [90 90 70 70] /C [0.25 0.5 1] /P 3 0 R >>");
  b.Add(7, "<< /Type /Annot /Subtype /Circle /Rect [100 100 120 120] /C [1 1 0] /Popup 8 0 R >>");
  b.Add(8, "<< /Type /Annot /Subtype /Popup /Rect [120 100 180 160] /Parent 7 0 R >>");
  const std::string path = WorkDir("annotation-forms") + "/squares.pdf";
  WriteFile(path, b.Build());
  {
    auto doc = OpenTypedFile(path);
    // These two are loaded but not marked. Asking for the size of C forces the read, so the
    // comparison below covers annotations that were really used and not just passed through.
    for (uint32_t id : {4u, 6u}) {
      ADP::Dictionary_AnnotationPtr kept(*doc, RefTo(id), true);
      ASSERT_FALSE(kept.IsEmpty()) << id;
      EXPECT_EQ(3u, kept->C.size()) << id;
    }
    ADP::Dictionary_AnnotationPtr moved(*doc, RefTo(5), true);
    ASSERT_FALSE(moved.IsEmpty());
    moved.MarkModified();
    // Both x coordinates move by 1.5 and the y coordinates are left, giving [41.5 40 61.5 60]. The
    // corners stay in order.
    moved->Rect[0] = 41.5;
    moved->Rect[2] = 61.5;
    moved->C = {0, 0.75, 0};
    // Emptying the pointer removes the entry /P from this annotation; the page it referred to
    // stays.
    moved->P.Reset();
    ADP::Dictionary_AnnotationPtr recoloured(*doc, RefTo(7), true);
    ASSERT_FALSE(recoloured.IsEmpty());
    recoloured.MarkModified();
    recoloured->C = {1, 0, 0};
    recoloured->markup.Popup.Reset();
    doc->SetFullSave();
    doc->Save(nullptr);
  }
  auto reopened = OpenTypedFile(path);
  EXPECT_EQ("<< /Type /Annot /Subtype /Square /Rect [10.000000 10.5 30 30.250] /C [1 0 0.50] /P 3 0 R >>",
            Text(reopened->GetCOSObject(COS::ObjID(4, 0), false)));
  EXPECT_EQ("<< /Type /Annot /Subtype /Square /Rect [41.5 40 61.5 60] /C [0 0.75 0] >>",
            Text(reopened->GetCOSObject(COS::ObjID(5, 0), false)));
  EXPECT_EQ("<< /Type /Annot /Subtype /Circle /Rect [90 90 70 70] /C [0.25 0.5 1] /P 3 0 R >>",
            Text(reopened->GetCOSObject(COS::ObjID(6, 0), false)));
  EXPECT_EQ("<< /Type /Annot /Subtype /Circle /Rect [100 100 120 120] /C [1 0 0] >>",
            Text(reopened->GetCOSObject(COS::ObjID(7, 0), false)));
  // What follows needs qpdf, and the test ends here without it. New checks that do not depend on
  // it belong above this line.
  if (AdpTestSupport::Run("command -v qpdf") != 0)
    return;
  std::string json;
  ASSERT_EQ(0, AdpTestSupport::Run("qpdf --json=2 --json-key=qpdf '" + path + "'", &json)) << json;
  // Spaces and line breaks are removed so that the search does not depend on how the output is
  // laid out. The object label "obj:5 0 R" becomes "obj:50R" for the same reason.
  std::string compact;
  for (char c : json)
    if (c != ' ' && c != '\n')
      compact += c;
  // qpdf lists dictionary keys in sorted order, so /P would stand between /C and /Rect. Finding
  // the two side by side therefore also confirms that the removed entry is gone.
  EXPECT_NE(std::string::npos, compact.find("\"obj:50R\":{\"value\":{\"/C\":[0,0.75,0],\"/Rect\":[41.5,40,61.5,60]"))
      << json;
  // Object 7 is found by its values. /Popup would sort between /C and /Rect, so this match also
  // shows its removal.
  EXPECT_NE(std::string::npos, compact.find("\"/C\":[1,0,0],\"/Rect\":[100,100,120,120],\"/Subtype\":\"/Circle\""))
      << json;
}

} // namespace Dictionary_AnnotationTestDetail
} // namespace MUZ
} // namespace Brevanteclor
