// Form-data (FDF) files: writing a submission body, opening it again and
// reading its fields back, appending a second save, loading damaged and
// hostile tables, and the filter chain of FDF stream objects.
#include "common/Errors.h"
#include "pdf/ErrorNames.h"
#include "pdf/cos/Forms.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/ReplacementFile.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace FdfTest {

using COS::Forms;
using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;
using DocumentTestSupport::Code;
using DocumentTestSupport::CodeOf;

// Adds nothing to LibraryTest; whatever set-up the tests below rely on comes from that base class.
class Fdf : public DocumentTestSupport::LibraryTest {};

// The length is given by hand: 8 characters of version, a line end, a comment of % and four high
// bytes, and a line end make 17. The first object of a new file therefore starts at offset 17, the
// number that turns up in the cross-reference entries below.
const std::string kHeader = std::string("%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n", 17);

// Sets only whether Finalize writes a cross-reference table; the other members keep their
// defaults.
Forms::Format FormatWith(bool crossReference) {
  Forms::Format format;
  format.crossReference = crossReference;
  return format;
}

// The second argument of this Object constructor separates the two kinds of text: true makes a
// name such as /FlateDecode, false a string such as (form.pdf).
ObjectPtr Name(const std::string& text) { return std::make_shared<Object>(text, true); }
ObjectPtr Text(const std::string& text) { return std::make_shared<Object>(text, false); }

// The body of a form submission: a catalog whose /FDF /Fields is an
// indirect array of two fields.
void WriteSubmission(Forms& forms, const std::string& nameValue) {
  // The number is reserved first so that the catalog can refer to the array before the array is
  // written. On a new file whose root is object 1, this is object 2.
  const ObjID fieldsId = forms.CreateIndirectObject();
  Object catalog;
  catalog.MakeDictionary();
  auto fdf = std::make_shared<Object>();
  fdf->MakeDictionary();
  fdf->dictionary.Set("F", Text("form.pdf"));
  fdf->dictionary.Set("Fields", std::make_shared<Object>(fieldsId));
  catalog.dictionary.Set("FDF", fdf);
  forms.WriteIndirectObject(forms.GetRootObjID(), catalog);
  // The written bytes do gain a /Version (see the rebuilding test), so it has to be added without
  // touching the object passed in.
  EXPECT_FALSE(catalog.dictionary.Contains("Version")) << "the caller's catalog is never changed";

  Object fields;
  fields.MakeArray();
  // Both pairs must have one type, const char* with std::string, or the braced list does not
  // compile; hence the explicit std::string around the city. Its parentheses are string delimiters
  // in the file syntax, so the value also tests that they survive writing and reading.
  for (const auto& pair : {std::make_pair("name", nameValue), std::make_pair("city", std::string("Graz (AT)"))}) {
    auto field = std::make_shared<Object>();
    field->MakeDictionary();
    field->dictionary.Set("T", Text(pair.first));
    field->dictionary.Set("V", Text(pair.second));
    fields.array.PushBack(field);
  }
  forms.WriteIndirectObject(fieldsId, fields);
}

// Field name -> value as a reader of the opened file finds them.
std::vector<std::pair<std::string, std::string>> ReadFields(const std::string& bytes, bool strict) {
  // The buffer works directly on the string it is given and needs a mutable one, so the caller's
  // bytes are copied first.
  std::string copy = bytes;
  Forms forms(std::make_shared<IO::StringBuffer>(copy), strict, nullptr);
  ObjectPtr root = forms.ReadIndirectObject(forms.GetRootObjID());
  ObjectPtr fdf = root->dictionary.Get("FDF");
  // EXPECT is used because the ASSERT macros only work in functions that return void.
  EXPECT_TRUE(fdf && fdf->type == Object::Type::Dictionary);
  ObjectPtr fieldsRef = fdf->dictionary.Get("Fields");
  // Get hands back the reference itself and does not follow it, so the array takes a second
  // ReadIndirectObject.
  EXPECT_TRUE(fieldsRef && fieldsRef->type == Object::Type::Reference);
  ObjectPtr fields = forms.ReadIndirectObject(fieldsRef->id);
  std::vector<std::pair<std::string, std::string>> out;
  for (const ObjectPtr& field : fields->array)
    out.emplace_back(field->dictionary.Get("T")->text, field->dictionary.Get("V")->text);
  return out;
}

TEST_F(Fdf, NewFileWritesHeaderAndAllocatesNumbers) {
  std::string bytes;
  // The last argument asks for 7 as the root's number. The constructor writes the header at once,
  // before any object exists.
  Forms forms(std::make_shared<IO::StringBuffer>(bytes), false, FormatWith(false), COS::Compression(), ObjID(7, 0));
  EXPECT_EQ(kHeader, bytes);
  EXPECT_EQ(ObjID(7, 0), forms.GetRootObjID());
  std::vector<COS::ObjNo> handed;
  for (int i = 0; i < 7; ++i)
    handed.push_back(forms.CreateIndirectObject().number);
  // Seven numbers are handed out in ascending order and 7 is skipped, since the root already holds
  // it; the seventh call therefore returns 8.
  EXPECT_EQ((std::vector<COS::ObjNo>{1, 2, 3, 4, 5, 6, 8}), handed);

  std::string other;
  // A default ObjID leaves the choice to the constructor, which takes the first number, 1.
  Forms automatic(std::make_shared<IO::StringBuffer>(other), false, FormatWith(false), COS::Compression(), ObjID());
  EXPECT_EQ(ObjID(1, 0), automatic.GetRootObjID());

  std::string used = "x";
  // This constructor starts a new file, so a stream that already holds data is refused, and the
  // one byte in it stays.
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] {
              Forms f(std::make_shared<IO::StringBuffer>(used), false, FormatWith(false), COS::Compression(), ObjID());
            }));
  EXPECT_EQ("x", used);
  std::string fresh;
  // The root must have generation 0; number 7 is fine, generation 3 is not.
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] {
              Forms f(std::make_shared<IO::StringBuffer>(fresh), false, FormatWith(false), COS::Compression(),
                      ObjID(7, 3));
            }));
  // Refused before anything is written: the caller's stream stays empty.
  EXPECT_EQ("", fresh);
}

TEST_F(Fdf, ObjectOperationsCheckTheirIdentifiers) {
  std::string bytes;
  Forms forms(std::make_shared<IO::StringBuffer>(bytes), false, FormatWith(false), COS::Compression(), ObjID());
  Object value(int64_t(5));
  // Number 9 was not handed out by CreateIndirectObject. The next line uses number 1, which exists
  // as the reserved root, but with the wrong generation, and that gives a different error.
  EXPECT_EQ(Code(ERR_OBJECT_NOT_FOUND), CodeOf([&] { forms.WriteIndirectObject(ObjID(9, 0), value); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { forms.WriteIndirectObject(ObjID(1, 1), value); }));
  const ObjID id = forms.CreateIndirectObject();
  // The body of an indirect object may not itself be a bare reference, even to an object that
  // exists.
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { forms.WriteIndirectObject(id, Object(ObjID(1, 0))); }));
  EXPECT_EQ(kHeader, bytes) << "refused writes append nothing";
  // The root is still unwritten here, and a save without it is refused. Other unwritten objects do
  // not block a save, as the test of two saves shows.
  EXPECT_EQ(Code(ERR_OBJ_NOT_SUPPORTED_OPERATION), CodeOf([&] { forms.Finalize(nullptr); }));
  EXPECT_EQ(kHeader, bytes);
  // The root reserved but not written reads as an empty catalog; any other
  // unwritten object does not read.
  ObjectPtr root = forms.ReadIndirectObject(forms.GetRootObjID());
  EXPECT_EQ(Object::Type::Dictionary, root->type);
  EXPECT_TRUE(root->dictionary.IsEmpty());
  // CodeOf gives an empty string when nothing is thrown, so this accepts whichever error comes.
  EXPECT_NE("", CodeOf([&] { forms.ReadIndirectObject(id); }));

  // The writer gives up part-way through an object nested too deeply: the
  // bytes already appended are cut off again.
  Object nested;
  // The loop wraps the innermost array 600 times, giving 601 levels. Each round moves the finished
  // part into a new outer array and then makes that array the current one, so nothing is copied.
  nested.MakeArray();
  for (int i = 0; i < 600; ++i) {
    Object outer;
    outer.MakeArray();
    outer.array.PushBack(std::make_shared<Object>(std::move(nested)));
    nested = std::move(outer);
  }
  // The object number and the opening brackets may already be in the stream when the depth check
  // fails. The following comparison with the bare header proves that they were removed.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { forms.WriteIndirectObject(id, nested); }));
  EXPECT_EQ(kHeader, bytes);

  // Written twice: two copies, the newest is read.
  forms.WriteIndirectObject(id, value);
  forms.WriteIndirectObject(id, Object(int64_t(6)));
  // Numbers are compared through text, the form in which Object keeps them.
  EXPECT_EQ("6", forms.ReadIndirectObject(id)->text);
  // Writing only appends: the first copy, with the value 5, is still in the bytes although reading
  // now finds the second one.
  EXPECT_NE(std::string::npos, bytes.find("2 0 obj\r\n5 \r\nendobj\r\n"));
}

TEST_F(Fdf, SubmissionWithoutTableOpensByRebuildingAndReadsFields) {
  std::string bytes;
  {
    Forms forms(std::make_shared<IO::StringBuffer>(bytes), false, FormatWith(false), COS::Compression(), ObjID());
    WriteSubmission(forms, "Ada");
    EXPECT_TRUE(forms.Finalize(nullptr));
  }
  // 26 is the 17 bytes of header plus the 9 bytes of the object's first line, so the root follows
  // the header directly.
  EXPECT_EQ(kHeader + "1 0 obj\r\n", bytes.substr(0, 26));
  EXPECT_NE(std::string::npos, bytes.find("/Version /1.2"));
  EXPECT_EQ(std::string::npos, bytes.find("startxref"));
  // This also covers the line before it, because "startxref" contains "xref".
  EXPECT_EQ(std::string::npos, bytes.find("xref"));
  // Nine bytes: a line end, the five characters of the marker and another line end.
  EXPECT_EQ("\r\n%%EOF\r\n", bytes.substr(bytes.size() - 9));

  const auto fields = ReadFields(bytes, false);
  ASSERT_EQ(2u, fields.size());
  EXPECT_EQ(std::make_pair(std::string("name"), std::string("Ada")), fields[0]);
  EXPECT_EQ(std::make_pair(std::string("city"), std::string("Graz (AT)")), fields[1]);

  std::string copy = bytes;
  Forms opened(std::make_shared<IO::StringBuffer>(copy), false, nullptr);
  // The format is taken from the file: with no table found on opening, a later save would not
  // write one either.
  EXPECT_FALSE(opened.GetFormat().crossReference);
  // Strict opening demands "startxref".
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE), CodeOf([&] { ReadFields(bytes, true); }));
}

TEST_F(Fdf, TableSectionsAndSecondSaveLinkWithPrev) {
  std::string bytes;
  Forms forms(std::make_shared<IO::StringBuffer>(bytes), false, FormatWith(true), COS::Compression(), ObjID());
  Object catalog;
  catalog.MakeDictionary();
  forms.WriteIndirectObject(forms.GetRootObjID(), catalog);
  forms.Finalize(nullptr);
  // The line end in the pattern matters: "startxref" is followed by a space and a number, so it
  // cannot match here or in the later rfind.
  const size_t xref1 = bytes.find("xref\r\n");
  ASSERT_NE(std::string::npos, xref1);
  // The 60 bytes are 6 for the keyword line, 5 for "0 2", two entries of 20 and 9 for the trailer
  // line. Object 0 heads the list of free objects, and object 1 lies right behind the header at
  // 17.
  EXPECT_EQ("xref\r\n0 2\r\n0000000000 65535 f\r\n0000000017 00000 n\r\ntrailer\r\n", bytes.substr(xref1, 60));
  // /Size is the highest object number plus one, so a single object gives 2.
  EXPECT_NE(std::string::npos, bytes.find("/Size 2 /Root 1 0 R"));
  EXPECT_EQ(std::string::npos, bytes.find("/Prev"));
  EXPECT_EQ("startxref " + std::to_string(xref1) + "\r\n%%EOF\r\n", bytes.substr(bytes.find("startxref")));

  // Second save of the same object: objects 2 and 4 written, 3 created and
  // left unwritten, so it is saved free with generation 1.
  WriteSubmission(forms, "Bea");
  // The fields array has just taken number 2, so this call returns 3 and the next one 4.
  const ObjID unwritten = forms.CreateIndirectObject();
  const ObjID extra = forms.CreateIndirectObject();
  forms.WriteIndirectObject(extra, Object(true));
  forms.Finalize(nullptr);
  EXPECT_EQ(ObjID(3, 0), unwritten);
  const size_t xref2 = bytes.rfind("xref\r\n");
  ASSERT_GT(xref2, xref1);
  const std::string second = bytes.substr(xref2);
  EXPECT_NE(std::string::npos, second.find("/Prev " + std::to_string(xref1))) << second;
  // In a free entry the first number names the next free object. Object 0 points to 3, and the
  // entry of object 3, checked on the next line, holds 0 because the list ends there.
  EXPECT_NE(std::string::npos, second.find("0000000003 65535 f\r\n")) << second;
  EXPECT_NE(std::string::npos, second.find("0000000000 00001 f\r\n")) << second;
  EXPECT_NE(std::string::npos, second.find("startxref " + std::to_string(xref2) + "\r\n%%EOF\r\n"));

  // Opening follows the chain: the newest root (in the second section) and
  // its fields read back, strictly too; object 3 is free.
  for (bool strict : {false, true}) {
    // Strict opening does not fall back to rebuilding, so success there proves that the offsets,
    // the entries and the /Prev link are right.
    const auto fields = ReadFields(bytes, strict);
    ASSERT_EQ(2u, fields.size()) << strict;
    EXPECT_EQ("Bea", fields[0].second);
  }
  std::string copy = bytes;
  Forms opened(std::make_shared<IO::StringBuffer>(copy), true, nullptr);
  EXPECT_TRUE(opened.GetFormat().crossReference);
  // A free entry counts as no object, although the number was handed out before the save.
  EXPECT_FALSE(opened.CheckIfIndirectObjectExists(ObjID(3, 0)));
  EXPECT_TRUE(opened.CheckIfIndirectObjectExists(ObjID(4, 0)));

  // A third save on the opened file links to the second section.
  const ObjID added = opened.CreateIndirectObject();
  // New numbers continue after the highest one in the table; the free number 3 is not used again.
  EXPECT_EQ(ObjID(5, 0), added);
  opened.WriteIndirectObject(added, Object(std::string("late"), false));
  opened.Finalize(nullptr);
  // The opened file writes into copy, while bytes keeps the two-section state. Only the last
  // trailer is searched, since the one before it has a /Prev of its own.
  EXPECT_NE(std::string::npos, copy.substr(copy.rfind("trailer")).find("/Prev " + std::to_string(xref2)));
  std::string again = copy;
  Forms reopened(std::make_shared<IO::StringBuffer>(again), true, nullptr);
  EXPECT_EQ("late", reopened.ReadIndirectObject(added)->text);
  // The catalog and the fields were not rewritten in the third save, so they are found by
  // following /Prev back to the second section.
  EXPECT_EQ("Bea", ReadFields(copy, true)[0].second);
}

TEST_F(Fdf, GetExistingIndirectObjectsStopsPastTheMaximum) {
  std::string bytes;
  Forms forms(std::make_shared<IO::StringBuffer>(bytes), false, FormatWith(false), COS::Compression(), ObjID());
  // With the root this makes three objects, 1 to 3. None of them is written, and they are listed
  // all the same.
  forms.CreateIndirectObject();
  forms.CreateIndirectObject();
  std::vector<ObjID> out;
  // The walk stops once the list holds more than the maximum.
  forms.GetExistingIndirectObjects(out, 0, 1);
  EXPECT_EQ((std::vector<ObjID>{ObjID(1, 0), ObjID(2, 0)}), out);
  // A maximum of 0 means no limit. The list is replaced and not extended: it holds 3 entries, not
  // the 2 from before plus 3.
  forms.GetExistingIndirectObjects(out, 0, 0);
  EXPECT_EQ(3u, out.size());
  // The second argument is the first number to look at, itself included. Here the objects run out
  // before the maximum of 5 is reached.
  forms.GetExistingIndirectObjects(out, 2, 5);
  EXPECT_EQ((std::vector<ObjID>{ObjID(2, 0), ObjID(3, 0)}), out);
  // Starting past the highest number is no error; it just empties the list.
  forms.GetExistingIndirectObjects(out, 9, 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(Fdf, FailedFinalizeLeavesTheStreamAsItWas) {
  std::string bytes;
  // The buffer may grow just past the header and the root object.
  auto stream = std::make_shared<IO::StringBuffer>(bytes, 60);
  Forms forms(stream, false, FormatWith(true), COS::Compression(), ObjID());
  Object catalog;
  catalog.MakeDictionary();
  forms.WriteIndirectObject(forms.GetRootObjID(), catalog);
  const std::string before = bytes;
  // The table up to and including the trailer line takes 60 bytes for one object, as the test of
  // two saves counts, so it cannot fit behind what is already in a buffer of 60.
  EXPECT_EQ(Code(ERR_SMALL_BUFFER), CodeOf([&] { forms.Finalize(nullptr); }));
  EXPECT_EQ(before, bytes);
  // An object too big for the stream is cut off again, and its entry stays
  // unwritten.
  const ObjID id = forms.CreateIndirectObject();
  // A string of 100 characters alone exceeds the limit of 60, so the failure comes from the stream
  // and not from the object.
  EXPECT_EQ(Code(ERR_SMALL_BUFFER),
            CodeOf([&] { forms.WriteIndirectObject(id, Object(std::string(100, 'x'), false)); }));
  EXPECT_EQ(before, bytes);
  EXPECT_NE("", CodeOf([&] { forms.ReadIndirectObject(id); }));

  // A hand-written trailer naming the root is enough for lenient opening, which needs neither a
  // table nor an end marker.
  const std::string readOnlyBytes = before + "trailer\r\n<< /Root 1 0 R >>\r\n";
  Forms readOnly(std::make_shared<IO::ConstStringBuffer>(readOnlyBytes), false, nullptr);
  // Opening a read-only stream works; the error comes only from the attempt to save.
  EXPECT_EQ(Code(ERR_FILE_READ_ONLY), CodeOf([&] { readOnly.Finalize(nullptr); }));
}

// Hand-made FDF files (pdftk is not available to make them). Entries are 20
// bytes; offsets are counted from the header of 17 bytes: object 1 at 17.
const std::string kObj1 = "1 0 obj\r\n<< /FDF << /Fields 2 0 R    >> >>\r\nendobj\r\n"; // 52 bytes, at 17
// The lengths of both objects are built into the numbers used below: 17 + 52 = 69 and 69 + 42 =
// 111. Changing either text means changing the table entries, the default startxref, the /Prev of
// the self-reference case and the position where the keyword is damaged.
const std::string kObj2 = "2 0 obj\r\n[ << /T (a) /V (b) >> ]\r\nendobj\r\n";           // 42 bytes, at 69
// xref at 111
std::string TableFile(const std::string& table, const std::string& trailer = "<< /Size 3 /Root 1 0 R >>",
                      const std::string& startxref = "111") {
  // The offset is passed as text so that a case can put something there that is no number.
  return kHeader + kObj1 + kObj2 + "xref\r\n" + table + "trailer\r\n" + trailer + "\r\nstartxref " + startxref +
         "\r\n%%EOF\r\n";
}
// The first line, "0 3" with its line end, is 5 bytes long. The cases cut it off with substr(5) to
// put another subsection line before the same entries.
const std::string kGoodTable = "0 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n0000000069 00000 n\r\n";

struct OpenCase {
  const char* Label;
  std::string Bytes;
  std::string LenientCode; // "" opens and its field reads back
  // Same convention as the lenient code. Every case that fails leniently fails strictly too, while
  // many that a rebuild can rescue are errors only here.
  std::string StrictCode;
};

TEST_F(Fdf, DamagedAndHostileFilesEndInErrorsOrRebuild) {
  // Checks the hand-counted offsets first; if they were off, the cases below would fail for
  // reasons that have nothing to do with their labels.
  ASSERT_EQ(111u, (kHeader + kObj1 + kObj2).size());
  const std::string good = TableFile(kGoodTable);
  // Apart from the empty one, the cases start from the same two objects and break one thing each.
  // The 1.4 header replaces 8 bytes by 8, so the offsets still hold. A root offset of 20 points
  // three bytes into object 1, behind its number. Cutting at 140 ends the file within the first
  // table entry, 122 being where that entry starts, so there is no trailer left to name a root.
  const std::vector<OpenCase> cases = {
      {"good table", good, "", ""},
      {"table from 1 with the free head",
       TableFile("1 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n"
                 "0000000069 00000 n\r\n"),
       "", Code(ERR_PDF_STRUCTURE)},
      {"header names 1.4", "%FDF-1.4" + good.substr(8), Code(ERR_PDF_STRUCTURE), Code(ERR_PDF_STRUCTURE)},
      {"empty", "", Code(ERR_WRONG_PARAM), Code(ERR_WRONG_PARAM)},
      {"trailer without Root", TableFile(kGoodTable, "<< /Size 3 >>"), Code(ERR_PDF_STRUCTURE),
       Code(ERR_PDF_STRUCTURE)},
      {"Root not a reference", TableFile(kGoodTable, "<< /Size 3 /Root 1 >>"), Code(ERR_PDF_STRUCTURE),
       Code(ERR_PDF_STRUCTURE)},
      {"absurd subsection count", TableFile("0 99999999999\r\n" + kGoodTable.substr(5)), "", Code(ERR_PDF_STRUCTURE)},
      {"negative subsection count", TableFile("0 -5\r\n" + kGoodTable.substr(5)), "", Code(ERR_PDF_STRUCTURE)},
      {"Prev pointing at itself", TableFile(kGoodTable, "<< /Size 3 /Root 1 0 R /Prev 111 >>"), "",
       Code(ERR_PDF_STRUCTURE)},
      {"startxref past the end", TableFile(kGoodTable, "<< /Size 3 /Root 1 0 R >>", "99999999"), "",
       Code(ERR_PDF_STRUCTURE)},
      {"startxref without number", TableFile(kGoodTable, "<< /Size 3 /Root 1 0 R >>", "x"), Code(ERR_PDF_SYNTAX),
       Code(ERR_PDF_SYNTAX)},
      {"damaged xref keyword",
       [&] {
         // Four bytes replace four, so startxref still leads to 111 and finds a wrong word there.
         std::string s = good;
         s.replace(111, 4, "xraf");
         return s;
       }(),
       "", Code(ERR_PDF_STRUCTURE)},
      {"in-use entry of generation 1",
       TableFile("0 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n0000000069 00001 n\r\n"), Code(ERR_PDF_STRUCTURE),
       Code(ERR_PDF_STRUCTURE)},
      {"two entries at one offset",
       TableFile("0 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n0000000017 00000 n\r\n"), "",
       Code(ERR_PDF_SYNTAX)},
      {"unknown entry keyword", TableFile("0 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n0000000069 00000 q\r\n"),
       "", Code(ERR_PDF_STRUCTURE)},
      {"root entry points into garbage",
       TableFile("0 3\r\n0000000000 65535 f\r\n0000000020 00000 n\r\n0000000069 00000 n\r\n"), Code(ERR_PDF_STRUCTURE),
       Code(ERR_PDF_STRUCTURE)},
      {"truncated in the table", good.substr(0, 140), Code(ERR_PDF_STRUCTURE), Code(ERR_PDF_STRUCTURE)},
  };
  for (const OpenCase& c : cases) {
    for (bool strict : {false, true}) {
      const std::string expected = strict ? c.StrictCode : c.LenientCode;
      // The ASSERT inside leaves only this lambda, so a wrong field count in one case does not
      // keep the others from running.
      std::string code = CodeOf([&] {
        const auto fields = ReadFields(c.Bytes, strict);
        ASSERT_EQ(1u, fields.size());
        EXPECT_EQ("a", fields[0].first);
        EXPECT_EQ("b", fields[0].second);
      });
      EXPECT_EQ(expected, code) << c.Label << (strict ? " (strict)" : "");
    }
  }
}

TEST_F(Fdf, RootVersionAndRebuildScan) {
  // Version /1.4 in the root: refused; the string (1.2) counts as absent
  // leniently.
  const std::string root14 = "1 0 obj\r\n<< /Version /1.4 >>\r\nendobj\r\ntrailer\r\n<< /Root 1 0 R >>\r\n%%EOF\r\n";
  // None of the files in this test has a table, so each is opened by scanning for objects and the
  // trailer.
  std::string a = kHeader + root14;
  // The error differs from the one for a header that names 1.4, which is ERR_PDF_STRUCTURE.
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { Forms f(std::make_shared<IO::StringBuffer>(a), false, nullptr); }));
  std::string b = kHeader + "1 0 obj\r\n<< /Version (1.2) >>\r\nendobj\r\ntrailer\r\n<< /Root 1 0 R >>\r\n%%EOF\r\n";
  EXPECT_EQ("", CodeOf([&] { Forms f(std::make_shared<IO::StringBuffer>(b), false, nullptr); }));
  // A root that is no dictionary carries no /Version and still opens.
  std::string array = kHeader + "1 0 obj\r\n[1 2]\r\nendobj\r\ntrailer\r\n<< /Root 1 0 R >>\r\n%%EOF\r\n";
  EXPECT_EQ("", CodeOf([&] {
    Forms f(std::make_shared<IO::StringBuffer>(array), false, nullptr);
    EXPECT_EQ(ObjID(1, 0), f.GetRootObjID());
    EXPECT_EQ(Forms::FDF_1_2, f.GetFormat().version);
  }));

  // The scan finds "obj<<" and "obj [", not "obj(", and a later definition
  // of a number wins.
  std::string c = kHeader + "1 0 obj<</A 2 0 R /B 3 0 R /C 4 0 R>>endobj\r\n2 0 obj [1]endobj\r\n3 0 obj(x)endobj\r\n" +
                  "4 0 obj\r\n1\r\nendobj\r\n4 0 obj\r\n2\r\nendobj\r\ntrailer\r\n<< /Root 1 0 R >>\r\n%%EOF\r\n";
  Forms forms(std::make_shared<IO::StringBuffer>(c), false, nullptr);
  ObjectPtr root = forms.ReadIndirectObject(ObjID(1, 0));
  // Object 2 is written as "2 0 obj [1]" and is found, so the reference to it stays in the
  // dictionary.
  EXPECT_TRUE(root->dictionary.Contains("A"));
  EXPECT_FALSE(root->dictionary.Contains("B")) << "object 3 is not found, so the reference to it is dropped";
  EXPECT_EQ("2", forms.ReadIndirectObject(ObjID(4, 0))->text);

  // Writing after an end marker without a line end starts a new line.
  std::string d = kHeader + "1 0 obj\r\n<<>>\r\nendobj\r\ntrailer\r\n<< /Root 1 0 R >>\r\n%%EOF";
  // The end marker is the last thing in this file. Without the inserted line end the new object
  // would continue the marker's line, which is a comment in this syntax.
  Forms open(std::make_shared<IO::StringBuffer>(d), false, nullptr);
  const ObjID id = open.CreateIndirectObject();
  open.WriteIndirectObject(id, Object(int64_t(1)));
  EXPECT_NE(std::string::npos, d.find("%%EOF\r\n2 0 obj\r\n"));
}

TEST_F(Fdf, HostileSizesStayBounded) {
  // 100,000 objects with scattered numbers, each referred to by the root,
  // rebuilt by scanning: every lookup is a search, not a walk of the table.
  std::string file = kHeader + "1 0 obj\r\n<< /Kids [";
  // The numbers are 3, 5, 7 and so on up to 200001, so every second number is a gap and a number
  // cannot serve as a position in the table.
  const int count = 100000;
  for (int i = 0; i < count; ++i)
    file += std::to_string(3 + 2 * i) + " 0 R ";
  file += "] >>\r\nendobj\r\n";
  for (int i = 0; i < count; ++i)
    file += std::to_string(3 + 2 * i) + " 0 obj\r\nnull\r\nendobj\r\n";
  file += "trailer\r\n<< /Root 1 0 R >>\r\n%%EOF\r\n";
  const auto start = std::chrono::steady_clock::now();
  // The measured span covers the scan and the reading of the root, where each of the 100,000
  // references has to be looked up to decide whether it is kept.
  Forms forms(std::make_shared<IO::StringBuffer>(file), false, nullptr);
  ObjectPtr root = forms.ReadIndirectObject(ObjID(1, 0))->dictionary.Get("Kids");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(uint64_t(count), root->array.Size());
  // The objects hold only null, yet they exist, so the references to them are kept; a dropped one
  // would not have this type.
  EXPECT_EQ(Object::Type::Reference, root->array[count - 1]->type);
  std::printf("[ seconds  ] %.3f\n", seconds); // a hang is caught by the suite's time limit

  // An opened file naming object 9,999,999,999: a save would have to list
  // ten billion entries; it is refused and the data stay as they were.
  std::string huge = kHeader + "1 0 obj\r\n<<>>\r\nendobj\r\n9999999999 0 obj\r\n1\r\nendobj\r\n" +
                     "trailer\r\n<< /Root 1 0 R >>\r\n%%EOF\r\n";
  const std::string before = huge;
  Forms big(std::make_shared<IO::StringBuffer>(huge), false, nullptr);
  // The number does not fit into 32 bits. Opening and reading cope with it because only the
  // objects found are kept; the gap below it costs nothing until a save.
  EXPECT_EQ("1", big.ReadIndirectObject(ObjID(9999999999ULL, 0))->text);
  EXPECT_EQ(Code(ERR_PDF_CRT_TABLE_FULL), CodeOf([&] { big.Finalize(nullptr); }));
  EXPECT_EQ(before, huge);
}

TEST_F(Fdf, StopRequestsEndOpeningButNotSaving) {
  std::string file = kHeader;
  for (int i = 1; i <= 200; ++i)
    file += std::to_string(i) + " 0 obj\r\n<< /N " + std::to_string(i) + " >>\r\nendobj\r\n";
  file += "trailer\r\n<< /Root 1 0 R >>\r\n%%EOF\r\n";
  // The rebuild scan asks the monitor and stops.
  DocumentTestSupport::StopMonitor stop(0);
  EXPECT_EQ(KOB::GetErrorName(KOB::aborted),
            CodeOf([&] { Forms f(std::make_shared<IO::StringBuffer>(file), false, &stop); }));
  // A save never stops half-way.
  DocumentTestSupport::StopMonitor stopAlways(0);
  // Opened without a monitor, because a stop request would already end the scan. The monitor is
  // given to Finalize alone.
  Forms forms(std::make_shared<IO::StringBuffer>(file), false, nullptr);
  EXPECT_TRUE(forms.Finalize(&stopAlways));
  EXPECT_EQ("\r\n%%EOF\r\n", file.substr(file.size() - 9));
  // Reads the last object from the saved bytes, which shows that the save under a stop request
  // left a file that opens.
  EXPECT_EQ("200", Forms(std::make_shared<IO::StringBuffer>(file), false, nullptr)
                       .ReadIndirectObject(ObjID(200, 0))
                       ->dictionary.Get("N")
                       ->text);
}

TEST_F(Fdf, SavedToAFileThroughAReplacement) {
  // The form data go to a new file beside the target, which is replaced only
  // when the file is complete.
  const std::string folder = ::testing::TempDir() + "fdf_replacement_" + std::to_string(::getpid());
  ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));
  const std::string target = folder + "/out.fdf";
  {
    // The inner block closes the file, so its content is on disk before the replacement starts.
    std::ofstream old(target, std::ios::binary);
    old << "old";
  }
  auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  {
    auto file = std::make_shared<IO::ReplacementFile>(std::wstring(target.begin(), target.end()));
    Forms forms(file, false, FormatWith(true), COS::Compression(), ObjID());
    WriteSubmission(forms, "Cy");
    forms.Finalize(nullptr);
    // Even after Finalize the target still has its old content. Only Commit puts the new file in
    // its place, so a writer that forgets it changes nothing.
    EXPECT_EQ("old", slurp(target));
    file->Commit();
  }
  const std::string written = slurp(target);
  EXPECT_EQ("Cy", ReadFields(written, true)[0].second);
  // The file goes first, since rmdir removes only an empty folder.
  std::remove(target.c_str());
  ::rmdir(folder.c_str());
}

// The bytes are reachable as text and the entries as dictionary of the same object; callers add
// /Filter and the image keys afterwards.
ObjectPtr StreamOf(const std::string& data) {
  auto stream = std::make_shared<Object>();
  stream->MakeStream(data);
  return stream;
}

TEST_F(Fdf, FilterChainOfStreamObjects) {
  try {
    std::string bytes;
    Forms forms(std::make_shared<IO::StringBuffer>(bytes), false, FormatWith(true), COS::Compression(), ObjID());
    Object catalog;
    catalog.MakeDictionary();
    forms.WriteIndirectObject(forms.GetRootObjID(), catalog);

    // Encoded, written, read back and decoded: the data given, no filter keys.
    const std::string data(3000, 'z');
    ObjectPtr stream = StreamOf(data);
    EXPECT_TRUE(forms.EncodeIndirectObject(*stream, nullptr));
    // With default settings a plain stream goes to Flate. The filter is recorded as a single name,
    // not as an array of one.
    EXPECT_EQ("FlateDecode", stream->dictionary.Get("Filter")->text);
    EXPECT_EQ(Object::Type::Null, stream->dictionary.Get("DecodeParms")->type);
    EXPECT_LT(stream->text.size(), data.size());
    // A null DecodeParms in memory means no parameters.
    Object inMemory(*stream);
    EXPECT_TRUE(forms.DecodeIndirectObject(inMemory));
    EXPECT_EQ(data, inMemory.text);
    const ObjID id = forms.CreateIndirectObject();
    forms.WriteIndirectObject(id, *stream);
    forms.Finalize(nullptr);
    std::string copy = bytes;
    Forms opened(std::make_shared<IO::StringBuffer>(copy), true, nullptr);
    ObjectPtr read = opened.ReadIndirectObject(id);
    EXPECT_TRUE(opened.DecodeIndirectObject(*read));
    EXPECT_EQ(data, read->text);
    // Both keys must go together with the encoding; if they stayed, the plain data would be taken
    // for encoded data on the next decode.
    EXPECT_FALSE(read->dictionary.Contains("Filter"));
    EXPECT_FALSE(read->dictionary.Contains("DecodeParms"));

    // A stream that already has a filter is left alone.
    EXPECT_FALSE(forms.EncodeIndirectObject(*stream, nullptr));

    // Names the chain refuses; a failing filter leaves the object as it was.
    struct DecodeCase {
      const char* Filter;
      std::string Data;
      bool Strict;
      std::string Expected;
    };
    // FlateEncode works in place: afterwards the string holds the compressed form of "abc".
    std::string flated = "abc";
    COS::Filter::FlateEncode(flated);
    // The chain's own refusals carry no data strings.
    const auto dataOf = [](const std::function<void()>& f) {
      // Joins up to four data strings of the last error record. When nothing is thrown the result
      // is a text that is not empty, so a comparison with the empty string fails in that case too.
      try {
        f();
      } catch (const KOB::Errors& errors) {
        std::wstring data;
        for (int i = 0; i < 4 && !errors.empty(); ++i)
          data += errors.back().GetData(i);
        return data;
      }
      return std::wstring(L"<no error>");
    };
    // The short name Fl is accepted leniently and refused strictly. The two image filters and
    // Crypt are refused by name, whatever the data; the last case has a valid name and fails in
    // the data.
    const std::vector<DecodeCase> cases = {
        {"FlateDecode", flated, true, ""},
        {"Fl", flated, false, ""},
        {"Fl", flated, true, Code(ERR_PDF_SYNTAX)},
        {"JBIG2Decode", "x", false, Code(ERR_PDF_SYNTAX)},
        {"JPXDecode", "x", false, Code(ERR_PDF_SYNTAX)},
        {"Crypt", "x", false, Code(ERR_INCONSISTENCY)},
        {"FlateDecode", "not zlib", false, Code(ERR_PDF_STREAM_CORRUPTED)},
    };
    for (const DecodeCase& c : cases) {
      std::string file;
      // Strictness is fixed when a Forms is constructed, so each case gets its own. Nothing is
      // written to it; it only decodes.
      Forms decoder(std::make_shared<IO::StringBuffer>(file), c.Strict, FormatWith(false), COS::Compression(), ObjID());
      ObjectPtr s = StreamOf(c.Data);
      s->dictionary.Set("Filter", Name(c.Filter));
      const Object before(*s);
      const std::string code = CodeOf([&] { decoder.DecodeIndirectObject(*s); });
      // For corrupted data only the fact that an error occurs is checked, not its code or its data
      // strings.
      if (c.Expected == Code(ERR_PDF_STREAM_CORRUPTED)) {
        EXPECT_NE("", code) << c.Filter;
      }
      else {
        EXPECT_EQ(c.Expected, code) << c.Filter << " " << c.Strict;
        // Decoding runs a second time to collect the data strings. That gives the same refusal
        // only because a failed decode leaves the object unchanged, which is compared below after
        // both runs.
        if (!code.empty()) {
          EXPECT_EQ(L"", dataOf([&] { decoder.DecodeIndirectObject(*s); })) << c.Filter;
        }
      }
      if (code.empty()) {
        EXPECT_EQ("abc", s->text);
      }
      else {
        EXPECT_TRUE(before == *s) << c.Filter;
      }
    }

    // Filter and parameter lists of different lengths; an empty filter array
    // only loses its keys.
    ObjectPtr twoFilters = StreamOf("x");
    auto list = std::make_shared<Object>();
    list->MakeArray();
    list->array.PushBack(Name("ASCIIHexDecode"));
    twoFilters->dictionary.Set("Filter", list);
    auto parms = std::make_shared<Object>();
    parms->MakeArray();
    twoFilters->dictionary.Set("DecodeParms", parms);
    // One filter against an empty parameter list: the two lengths must agree, so nothing is
    // decoded.
    EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { forms.DecodeIndirectObject(*twoFilters); }));
    EXPECT_EQ(L"", dataOf([&] { forms.DecodeIndirectObject(*twoFilters); }));
    // The dictionary holds this same array through the shared pointer, so clearing it here also
    // empties the stream's /Filter. Both lists now have length 0 and agree.
    list->array.Clear();
    // The result is true although no filter ran, because the object did change: it lost its keys.
    EXPECT_TRUE(forms.DecodeIndirectObject(*twoFilters));
    EXPECT_FALSE(twoFilters->dictionary.Contains("Filter"));
    // A plain dictionary has no data to decode and is refused, not skipped with false.
    EXPECT_EQ(Code(ERR_OBJ_NOT_SUPPORTED_OPERATION), CodeOf([&] { forms.DecodeIndirectObject(catalog); }));

    // Recording in front of an existing chain.
    ObjectPtr chained = StreamOf("hello");
    auto old = std::make_shared<Object>();
    old->MakeArray();
    old->array.PushBack(Name("A"));
    old->array.PushBack(Name("B"));
    chained->dictionary.Set("Filter", old);
    // Unlike EncodeIndirectObject, which leaves a filtered stream alone, this call adds another
    // layer. The names A and B are not looked up while encoding.
    EXPECT_TRUE(forms.EncodeIndirectObjectInternal(*chained, Forms::ASCIIHex, false, 0, 0, 0, std::string()));
    EXPECT_EQ(3u, chained->dictionary.Get("Filter")->array.Size());
    // Filters are undone in the order of the array, so the encoding applied last has to stand
    // first.
    EXPECT_EQ("ASCIIHexDecode", chained->dictionary.Get("Filter")->array[0]->text);
    // The old chain had no parameters at all; the list is filled up to three entries, since a
    // length different from that of /Filter would be refused on decoding.
    EXPECT_EQ(3u, chained->dictionary.Get("DecodeParms")->array.Size());

    // Image XObjects: a mask goes to Flate; damaged descriptions are refused.
    ObjectPtr mask = StreamOf(std::string(8, '\x55'));
    // The 8 bytes fit the description: 16 pixels of one bit make 2 bytes a row, times 4 rows.
    mask->dictionary.Set("Type", Name("XObject"));
    mask->dictionary.Set("Subtype", Name("Image"));
    mask->dictionary.Set("Width", std::make_shared<Object>(int64_t(16)));
    mask->dictionary.Set("Height", std::make_shared<Object>(int64_t(4)));
    mask->dictionary.Set("ImageMask", std::make_shared<Object>(true));
    EXPECT_TRUE(forms.EncodeIndirectObject(*mask, nullptr));
    EXPECT_EQ("FlateDecode", mask->dictionary.Get("Filter")->text);
    ObjectPtr damaged = StreamOf("abc");
    damaged->dictionary.Set("Type", Name("XObject"));
    damaged->dictionary.Set("Subtype", Name("Image"));
    // A negative width makes the description unusable. The object is refused before its data are
    // touched, as the last check on "abc" shows.
    damaged->dictionary.Set("Width", std::make_shared<Object>(int64_t(-1)));
    damaged->dictionary.Set("Height", std::make_shared<Object>(int64_t(1)));
    EXPECT_EQ(Code(ERR_PDF_OBJECT_DAMAGED), CodeOf([&] { forms.EncodeIndirectObject(*damaged, nullptr); }));
    EXPECT_EQ(L"", dataOf([&] { forms.EncodeIndirectObject(*damaged, nullptr); }));
    EXPECT_EQ("abc", damaged->text);
  } catch (const KOB::Errors& e) {
    // An unexpected error list is shown with its records.
    ADD_FAILURE() << e.ToString(false);
  }
}

// The caller must pass data that fit the numbers. A row is width times bits times colour
// components, rounded up to bytes: 16 x 16 RGB at 8 bits needs 768 bytes, 16 x 2 grey at 1 bit
// needs 4.
ObjectPtr ImageOf(const std::string& data, int64_t width, int64_t height, int64_t bits, const std::string& space) {
  ObjectPtr image = StreamOf(data);
  image->dictionary.Set("Type", Name("XObject"));
  image->dictionary.Set("Subtype", Name("Image"));
  image->dictionary.Set("Width", std::make_shared<Object>(width));
  image->dictionary.Set("Height", std::make_shared<Object>(height));
  image->dictionary.Set("BitsPerComponent", std::make_shared<Object>(bits));
  image->dictionary.Set("ColorSpace", Name(space));
  return image;
}

TEST_F(Fdf, ImagesChooseTheirFilterFromTheSettings) {
  // A smooth run of colours, red rising while green falls and blue stays at 128, which keeps the
  // loss from JPEG coding small.
  std::string rgb;
  for (int i = 0; i < 16 * 16; ++i)
    rgb += std::string{char(i), char(255 - i), char(128)};
  std::string bilevel = "\xF0\x0F\x55\xAA";

  struct ImageCase {
    const char* Label;
    // In the cases below, 0 gives Flate, 1 gives DCT (JPEG) and 2 leaves the colour image
    // uncompressed.
    int32_t ImageMethod;
    // Applies to the bilevel image only: 0 gives CCITT fax coding, 1 leaves it uncompressed,
    // whatever ImageMethod says.
    int32_t MonoImageMethod;
    bool Ascii85;
    bool Rgb; // else the 16 x 2 bilevel image
    // What EncodeIndirectObject returns: false when the settings leave the image as it is.
    bool Result;
    std::vector<std::string> Filters; // empty: left without /Filter
  };
  // Filters are listed in decoding order, so the ASCII85 wrapping, applied after the image coding,
  // comes first.
  const std::vector<ImageCase> cases = {
      {"8-bit RGB, defaults", 1, 0, false, true, true, {"DCTDecode"}},
      {"8-bit RGB, lossless", 0, 0, false, true, true, {"FlateDecode"}},
      {"8-bit RGB, no image compression", 2, 0, false, true, false, {}},
      {"8-bit RGB wrapped in ASCII85", 1, 0, true, true, true, {"ASCII85Decode", "DCTDecode"}},
      {"bilevel, defaults", 1, 0, false, false, true, {"CCITTFaxDecode"}},
      {"bilevel, not compressed", 1, 1, false, false, false, {}},
  };
  for (const ImageCase& c : cases) {
    COS::Compression compression;
    compression.ImageMethod = c.ImageMethod;
    compression.MonoImageMethod = c.MonoImageMethod;
    compression.ASCII85Wrap = c.Ascii85;
    std::string bytes;
    Forms forms(std::make_shared<IO::StringBuffer>(bytes), false, FormatWith(true), compression, ObjID());
    const std::string data = c.Rgb ? rgb : bilevel;
    ObjectPtr image = c.Rgb ? ImageOf(data, 16, 16, 8, "DeviceRGB") : ImageOf(data, 16, 2, 1, "DeviceGray");
    EXPECT_EQ(c.Result, forms.EncodeIndirectObject(*image, nullptr)) << c.Label;
    // /Filter may be missing, a single name or an array of names; the branches below turn all
    // three into one list.
    ObjectPtr filter = image->dictionary.Get("Filter");
    std::vector<std::string> filters;
    if (filter && filter->type == Object::Type::Name)
      filters.push_back(filter->text);
    else if (filter)
      for (const ObjectPtr& name : filter->array)
        filters.push_back(name->text);
    EXPECT_EQ(c.Filters, filters) << c.Label;

    // Written, read back from the opened file and decoded.
    Object catalog;
    catalog.MakeDictionary();
    forms.WriteIndirectObject(forms.GetRootObjID(), catalog);
    const ObjID id = forms.CreateIndirectObject();
    forms.WriteIndirectObject(id, *image);
    forms.Finalize(nullptr);
    Forms opened(std::make_shared<IO::StringBuffer>(bytes), false, nullptr);
    ObjectPtr read = opened.ReadIndirectObject(id);
    // Decoding reports false for a stream without a filter, so the result has to match whether the
    // case expects filters.
    EXPECT_EQ(!c.Filters.empty(), opened.DecodeIndirectObject(*read)) << c.Label;
    // Must be an ASSERT: the loop below indexes both strings with the length of one.
    ASSERT_EQ(data.size(), read->text.size()) << c.Label;
    // The image coding stands last in the list. Unless that is DCT, which loses detail, the bytes
    // must come back exactly; the empty list is tested first because back() needs an element.
    if (c.Filters.empty() || c.Filters.back() != "DCTDecode") {
      EXPECT_EQ(data, read->text) << c.Label;
    } else {
      // The largest difference over all bytes counts. The casts to uint8_t are needed where char
      // is signed: 127 and 128 differ by 1, but as signed values, 127 and -128, they would differ
      // by 255.
      int worst = 0;
      for (size_t i = 0; i < data.size(); ++i)
        worst = std::max(worst, std::abs(int(uint8_t(data[i])) - int(uint8_t(read->text[i]))));
      EXPECT_LT(worst, 48) << c.Label;
    }
  }
}

} // namespace FdfTest
} // namespace MUZ
} // namespace Brevanteclor
