// File specifications: the three /Type spellings, the plain string form,
// the lenient member keys (refused values kept as read), UTF-16 texts and
// the two-string identifier; and the fixed print placement of watermarks
// with its required /Type.
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_FixedPrint.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace FileSpecificationTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_FileSpecification;
using ADP::Dictionary_FileSpecificationPtr;
using ADP::Dictionary_FixedPrint;
using ADP::Dictionary_FixedPrintPtr;
using ADP::Document;

// Collects warnings for as long as it lives. The installed lambda holds this object's address, so
// an instance must stay where it was built. Where two overlap, the later one must go first,
// because each puts back the sink it found.
struct FileSpecWarnings {
  FileSpecWarnings() {
    // SetWarningSink hands back the sink it replaces, which the destructor needs. The list is
    // already constructed when the body runs, so a warning can arrive as soon as the lambda is
    // installed.
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~FileSpecWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

// Gives each test a new small document whose numbered objects serve as reference targets, and a
// warning list that starts empty.
class FileSpecificationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Objects 10 to 13 are candidates for the creator's kind test: an old /Type spelling, an
    // array, a foreign /Type and a plain string. Object 20 is an /EF dictionary leading to the
    // stream in 21. Number 99 is left out on purpose, as the missing target.
    doc = DocumentWith({{10, "<< /Type /F /F (old.pdf) >>"},
                        {11, "[1 2]"},
                        {12, "<< /Type /Foo >>"},
                        {13, "(plain.pdf)"},
                        {20, "<< /F 21 0 R >>"},
                        {21, PdfBuilder::Stream("/Type /EmbeddedFile", "data")}});
  }
  // Calls the class's constructor directly on a parsed object, so the kind test of the pointer's
  // creator is not involved. Constructor errors pass through to the caller, which is why the tests
  // wrap this in CodeOf.
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }

  std::unique_ptr<Document> doc;
  // Built before SetUp runs, so warnings raised while the document is opened are collected as
  // well. Being declared after doc, it is destroyed first, and the previous sink is back before
  // the document goes.
  FileSpecWarnings warnings;
};

// ---- file specification ----

TEST_F(FileSpecificationTest, TypeSpellings) {
  // Each spelling carries its own trailing blank, so the empty one still gives a well-formed "<<
  // /F (a.pdf) >>". The same text then goes through the constructor and through the pointer's
  // creator, which accept different sets of spellings.
  for (const char* type : {"", "/Type /Filespec ", "/Type /F ", "/Type /FileSpec "}) {
    const std::string text = std::string("<< ") + type + "/F (a.pdf) >>";
    std::unique_ptr<Dictionary_FileSpecification> spec;
    ASSERT_EQ("", CodeOf([&] { spec = Read<Dictionary_FileSpecification>(text); })) << text;
    EXPECT_EQ("a.pdf", spec->F);
    // Unchanged, the /Type stays as read; an absent one is written as /Filespec.
    const std::string written = *type ? text : "<< /Type /Filespec /F (a.pdf) >>";
    EXPECT_EQ(Text(Parse(written)), Text(spec->SaveSerialize())) << text;
    // The creator takes a direct dictionary only without /Type or with /Filespec.
    const bool taken = std::string(type).empty() || std::string(type) == "/Type /Filespec ";
    EXPECT_EQ(taken, !Dictionary_FileSpecificationPtr(*doc, Parse(text), false).IsEmpty()) << text;
  }
  // A foreign name, a string and a number in /Type all fail alike. The constructor raises a syntax
  // error, while the creator raises nothing and leaves the pointer empty.
  for (const char* text : {"<< /Type /Foo >>", "<< /Type (Filespec) >>", "<< /Type 5 >>"}) {
    EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_FileSpecification>(text); })) << text;
    EXPECT_TRUE(Dictionary_FileSpecificationPtr(*doc, Parse(text), false).IsEmpty()) << text;
  }
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_FileSpecification>("[1]"); }));
  // The loop above has covered the error code of this input; here the error's data field is
  // examined.
  try {
    Read<Dictionary_FileSpecification>("<< /Type /Foo >>");
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(L"", errors.back().GetData1()); // no data
  }
  // A null object is reported as a wrong parameter, not as bad syntax.
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { Dictionary_FileSpecification(*doc, nullptr); }));
  EXPECT_EQ("<< /Type /Filespec >>", Text(Dictionary_FileSpecification().SaveSerialize()));
}

TEST_F(FileSpecificationTest, CreatorKindTest) {
  // With true as third argument the referenced object is examined at once, and a mismatch gives an
  // empty pointer instead of an error. Object 10 is turned away here although its old spelling
  // loads through an unchecked pointer below.
  EXPECT_TRUE(Dictionary_FileSpecificationPtr(*doc, RefTo(10), true).IsEmpty()); // /Type /F
  EXPECT_TRUE(Dictionary_FileSpecificationPtr(*doc, RefTo(11), true).IsEmpty());  // an array
  EXPECT_TRUE(Dictionary_FileSpecificationPtr(*doc, RefTo(12), true).IsEmpty());  // another /Type
  EXPECT_TRUE(Dictionary_FileSpecificationPtr(*doc, RefTo(99), true).IsEmpty());  // missing
  EXPECT_FALSE(Dictionary_FileSpecificationPtr(*doc, RefTo(13), true).IsEmpty()); // a string
  // Unchecked, a reference is bound and fails at first use.
  Dictionary_FileSpecificationPtr wrong(*doc, RefTo(12), false);
  ASSERT_FALSE(wrong.IsEmpty());
  // The object is loaded by the arrow operator, so the constructor's error appears here and not
  // where the pointer was made.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { wrong->F; }));
  Dictionary_FileSpecificationPtr old(*doc, RefTo(10), false);
  EXPECT_EQ("old.pdf", old->F);
  // A direct value is examined even when unchecked: a number is neither a dictionary nor a string,
  // so the pointer stays empty.
  EXPECT_TRUE(Dictionary_FileSpecificationPtr(*doc, Parse("5"), false).IsEmpty());
}

TEST_F(FileSpecificationTest, PlainStringIsKeptAndWrittenBack) {
  // The hex digits spell "doc.pdf" (64 is d, 6F is o, 63 is c). Text shows the string in
  // parentheses, so the hex notation does not appear in the comparison below.
  Dictionary_FileSpecificationPtr spec(*doc, Parse("<646F632E706466>"), false);
  ASSERT_FALSE(spec.IsEmpty());
  EXPECT_TRUE(spec->IsPlainString());
  EXPECT_EQ("doc.pdf", spec->F);
  COS::ObjectPtr written = spec->SaveSerialize();
  ASSERT_EQ(COS::Object::Type::String, written->type);
  EXPECT_EQ("(doc.pdf)", Text(written));
  // A new file name alone stays a string.
  spec->F = "other.pdf";
  EXPECT_EQ("(other.pdf)", Text(spec->SaveSerialize()));
  // More than a file name needs the dictionary.
  spec->Desc.text = u"Report";
  // The form is chosen again at each save: a filled /Desc has no place in a bare string, so a
  // dictionary with its /Type is written, and the changed /F moves into it.
  EXPECT_EQ("<< /Type /Filespec /F (other.pdf) /Desc (Report) >>", Text(spec->SaveSerialize()));
  // An indirect string is loaded as one too.
  Dictionary_FileSpecificationPtr indirect(*doc, RefTo(13), false);
  EXPECT_EQ("plain.pdf", indirect->F);
  EXPECT_EQ("(plain.pdf)", Text(indirect->SaveSerialize()));
}

TEST_F(FileSpecificationTest, MembersReadLeniently) {
  // One row per entry: the text to read, whether its value is refused, and a check on the
  // resulting members. A refused value leaves the member at its default.
  struct Case {
    const char* entries;
    bool refused; // kept as read, with a warning
    std::function<bool(const Dictionary_FileSpecification&)> check;
  };
  // After the byte order mark FEFF come the units 00E9, 0074 and 00E9. The refused row
  // <FEFF00E900> has three bytes after the mark, one and a half units. The string is declared
  // before the table because a lambda there captures it by reference.
  const std::u16string unicode = u"\u00e9t\u00e9";
  // /ID is taken whole or not at all: with three strings, or a string and a number, neither part
  // is filled. /CI has no typed member, so it lands in Unmodelled without a warning, unlike a
  // modelled key with a wrong value.
  const Case cases[] = {
      {"/FS /URL", false, [](const Dictionary_FileSpecification& s) { return s.FS == "URL"; }},
      {"/FS (URL)", true, [](const Dictionary_FileSpecification& s) { return s.FS.empty(); }},
      {"/F (a\\(b)", false, [](const Dictionary_FileSpecification& s) { return s.F == "a(b"; }},
      {"/F /Name", true, [](const Dictionary_FileSpecification& s) { return s.F.empty(); }},
      {"/UF <FEFF00E9007400E9>", false, [&](const Dictionary_FileSpecification& s) { return s.UF.text == unicode; }},
      {"/UF <FEFF00E900>", true, [](const Dictionary_FileSpecification& s) { return s.UF.text.empty(); }},
      {"/Desc (notes)", false, [](const Dictionary_FileSpecification& s) { return s.Desc.text == u"notes"; }},
      {"/DOS (A.PDF) /Mac (a) /Unix (/a)", false,
       [](const Dictionary_FileSpecification& s) { return s.DOS == "A.PDF" && s.Mac == "a" && s.Unix == "/a"; }},
      {"/ID [(p) (c)]", false, [](const Dictionary_FileSpecification& s) { return s.ID[0] == "p" && s.ID[1] == "c"; }},
      {"/ID [(p) (c) (x)]", true,
       [](const Dictionary_FileSpecification& s) { return s.ID[0].empty() && s.ID[1].empty(); }},
      {"/ID [(p) 1]", true, [](const Dictionary_FileSpecification& s) { return s.ID[0].empty() && s.ID[1].empty(); }},
      {"/ID (p)", true, [](const Dictionary_FileSpecification& s) { return s.ID[0].empty(); }},
      {"/V true", false, [](const Dictionary_FileSpecification& s) { return s.V; }},
      {"/V false", false, [](const Dictionary_FileSpecification& s) { return !s.V; }},
      {"/V 1", true, [](const Dictionary_FileSpecification& s) { return !s.V; }},
      {"/EF 20 0 R", false, [](const Dictionary_FileSpecification& s) { return s.EF.GetObjID().number == 20; }},
      {"/EF << /F 21 0 R >> /RF << /F [(a) 21 0 R] >>", false,
       [](const Dictionary_FileSpecification& s) { return s.EF.IsDirect() && !s.RF.IsEmpty(); }},
      {"/CI << /A 1 >>", false,
       [](const Dictionary_FileSpecification& s) { return s.Unmodelled.GetEntries().Contains("CI"); }},
  };
  for (const Case& c : cases) {
    // The list gathers warnings for the whole test, so without this a refused row would make the
    // next row look refused too.
    warnings.texts.clear();
    const std::string text = std::string("<< /Type /Filespec ") + c.entries + " >>";
    std::unique_ptr<Dictionary_FileSpecification> spec;
    ASSERT_EQ("", CodeOf([&] { spec = Read<Dictionary_FileSpecification>(text); })) << text;
    EXPECT_TRUE(c.check(*spec)) << text;
    EXPECT_EQ(c.refused, !warnings.texts.empty()) << text;
    // Holds for refused rows as well: the value that did not fit its member is still written
    // exactly as it was read.
    EXPECT_EQ(Text(Parse(text)), Text(spec->SaveSerialize())) << text;
  }
}

TEST_F(FileSpecificationTest, WritingFromMembers) {
  Dictionary_FileSpecification spec;
  spec.FS = "URL";
  spec.F = "http://example.org/form";
  spec.UF.text = u"\u0416.pdf"; // no PDFDocEncoding code: UTF-16
  // Only the second part is set. The first is still written, as an empty string, so that
  // "changing" keeps its position: [() (changing)].
  spec.ID[1] = "changing";
  spec.V = true;
  spec.Desc.text = u"d";
  spec.EF = ADP::Memory::SwapablePtr<ADP::Stub>(*doc, RefTo(20), false);
  COS::ObjectPtr written = spec.SaveSerialize();
  // The key order is the writer's, not that of the assignments: /Desc was set before /EF but
  // follows it. The /UF text has zero bytes, hence the explicit length: 2 for the mark, 2 for
  // U+0416 and 8 for ".pdf" make 12. The literal is split before d and f because both are hex
  // digits and would be absorbed into the preceding \x00 escape.
  EXPECT_EQ("<< /Type /Filespec /FS /URL /F (http://example.org/form) /UF (" +
                std::string("\xFE\xFF\x04\x16\x00.\x00p\x00"
                            "d\x00"
                            "f",
                            12) +
                ") /ID [() (changing)] /V true /EF 20 0 R /Desc (d) >>",
            Text(written));
  // Read back: the same members.
  auto back = std::make_unique<Dictionary_FileSpecification>(*doc, written);
  EXPECT_EQ(spec.UF.text, back->UF.text);
  EXPECT_EQ("", back->ID[0]);
  EXPECT_EQ("changing", back->ID[1]);
  EXPECT_TRUE(back->V);
  // A false V is not written.
  spec.V = false;
  // This object was built from members, so a false value simply leaves the key out. A /V false
  // that was read and not changed stays, as the table in MembersReadLeniently shows.
  EXPECT_EQ(std::string::npos, Text(spec.SaveSerialize()).find("/V"));
}

TEST_F(FileSpecificationTest, PrivateKeysSurviveAnEditOfAnotherKey) {
  // The keys are deliberately out of order. After the edit the expected text has the modelled keys
  // in the writer's order, with the private /XPriv behind them.
  auto spec = Read<Dictionary_FileSpecification>("<< /XPriv [1] /F (a) /Type /F /UF <FEFF00E900> >>");
  spec->Desc.text = u"d";
  // The damaged /UF is kept as read, /Type keeps its old spelling.
  EXPECT_EQ(Text(Parse("<< /Type /F /F (a) /UF <FEFF00E900> /Desc (d) /XPriv [1] >>")), Text(spec->SaveSerialize()));
}

// ---- fixed print ----

TEST_F(FileSpecificationTest, FixedPrintTypeIsRequired) {
  // An absent /Type counts as damage, whereas a wrong name or a string in its place is a syntax
  // error. A file specification, by contrast, may lack the key.
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED), CodeOf([&] { Read<Dictionary_FixedPrint>("<< /H 0.5 >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_FixedPrint>("<< /Type /Foo >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_FixedPrint>("<< /Type (FixedPrint) >>"); }));
  EXPECT_EQ("", CodeOf([&] { Read<Dictionary_FixedPrint>("<< /Type /FixedPrint >>"); }));
  // The creator has no /Type test of its own: the constructor's error passes.
  EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED),
            CodeOf([&] { Dictionary_FixedPrintPtr(*doc, Parse("<< /H 0.5 >>"), false); }));
  EXPECT_FALSE(Dictionary_FixedPrintPtr(*doc, Parse("<< /Type /FixedPrint >>"), false).IsEmpty());
  EXPECT_EQ("<< /Type /FixedPrint >>", Text(Dictionary_FixedPrint().SaveSerialize()));
}

TEST_F(FileSpecificationTest, FixedPrintMembers) {
  // Refused rows expect the defaults, the identity matrix and 0. A short array is dropped as a
  // whole: [1 2 3 4] must not leave its numbers in the first four places.
  struct Case {
    const char* entries;
    double matrix[6];
    double h;
    bool refused;
  };
  const Case cases[] = {
      {"/Matrix [1 0 0 1 0 0]", {1, 0, 0, 1, 0, 0}, 0, false},
      {"/Matrix [2 0 0 2 10 20]", {2, 0, 0, 2, 10, 20}, 0, false},
      {"/Matrix [1 2 3 4]", {1, 0, 0, 1, 0, 0}, 0, true},
      {"/Matrix 5", {1, 0, 0, 1, 0, 0}, 0, true},
      {"/H 0.5", {1, 0, 0, 1, 0, 0}, 0.5, false},
      {"/H 0", {1, 0, 0, 1, 0, 0}, 0, false},
      {"/H (x)", {1, 0, 0, 1, 0, 0}, 0, true},
  };
  for (const Case& c : cases) {
    warnings.texts.clear();
    const std::string text = std::string("<< /Type /FixedPrint ") + c.entries + " >>";
    auto print = Read<Dictionary_FixedPrint>(text);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(c.matrix[i], print->Matrix[i]) << text << " " << i;
    EXPECT_EQ(c.h, print->H) << text;
    EXPECT_EQ(c.refused, !warnings.texts.empty()) << text;
    // Values equal to the defaults, such as /H 0 or the identity matrix, are kept here because the
    // dictionary is unchanged since it was read.
    EXPECT_EQ(Text(Parse(text)), Text(print->SaveSerialize())) << text;
  }
  Dictionary_FixedPrint print;
  print.Matrix[0] = 0.5;
  print.V = -0.25;
  // One element off the identity is enough to write all six. The untouched H is still 0 and is
  // left out.
  EXPECT_EQ("<< /Type /FixedPrint /Matrix [0.5 0 0 1 0 0] /V -0.25 >>", Text(print.SaveSerialize()));
  print.Matrix[0] = 1;
  // Back at the identity the whole /Matrix key disappears, so the decision depends on the present
  // values and not on whether a member was ever assigned.
  EXPECT_EQ("<< /Type /FixedPrint /V -0.25 >>", Text(print.SaveSerialize()));
}

} // namespace FileSpecificationTestDetail
} // namespace MUZ
} // namespace Brevanteclor
