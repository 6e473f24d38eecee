// Media criteria and the dictionaries they hold: minimum bit depth, minimum
// screen size and software identifiers. Tables of dictionaries read and
// written back; refused values kept as read; required keys.
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Media_Criteria.h"
#include "pdf/adp/Dictionary_MinimumBitDepth.h"
#include "pdf/adp/Dictionary_MinimumScreenSize.h"
#include "pdf/adp/Dictionary_SoftwareIdentifier.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace MediaCriteriaTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Media_Criteria;
using ADP::Dictionary_MinimumBitDepth;
using ADP::Dictionary_MinimumScreenSize;
using ADP::Dictionary_SoftwareIdentifier;
using ADP::Document;

struct CriteriaWarnings {
  CriteriaWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~CriteriaWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

// A dictionary text read by class T and what it writes back unedited.
struct WriteCase {
  const char* text;
  const char* written;
};

class MediaCriteriaTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: a software identifier; 4: a list of languages; 5: a bit depth of
    // another /Type.
    doc = DocumentWith({{3, "<< /U (urn:player) >>"}, {4, "[(en) (fr)]"}, {5, "<< /Type /MinScreenSize /V 8 >>"}});
  }
  template <class T> std::string Written(const std::string& text) {
    T object(*doc, Parse(text));
    return Text(object.SaveSerialize());
  }
  template <class T> void CheckWrites(const std::vector<WriteCase>& cases) {
    for (const WriteCase& c : cases)
      EXPECT_EQ(c.written, Written<T>(c.text)) << c.text;
  }
  template <class T> void CheckFails(const std::vector<const char*>& texts, const std::string& code) {
    for (const char* text : texts)
      EXPECT_EQ(code, CodeOf([&] { T object(*doc, Parse(text)); })) << text;
  }
  std::unique_ptr<Document> doc;
  CriteriaWarnings warnings;
};

TEST_F(MediaCriteriaTest, CriteriaReadTheirKeysAndWriteThemBack) {
  Dictionary_Media_Criteria fresh;
  EXPECT_EQ("<< /Type /MediaCriteria >>", Text(fresh.SaveSerialize()));

  Dictionary_Media_Criteria criteria(*doc, Parse("<< /P [/1.3 /1.7] /R 64000 /A true /Type /MediaCriteria "
                                                 "/L 4 0 R /V [3 0 R << /U (x) >> 5] /Private 1 >>"));
  ASSERT_FALSE(criteria.A.IsEmpty() || criteria.R.IsEmpty() || criteria.P.IsEmpty());
  EXPECT_TRUE(criteria.A->value);
  EXPECT_EQ(64000, criteria.R->value);
  ASSERT_EQ(2u, criteria.P->size());
  EXPECT_EQ("1.7", (*criteria.P)[1]->text);
  EXPECT_TRUE(criteria.L.IsIndirect());
  ASSERT_EQ(3u, criteria.V->size());
  EXPECT_TRUE((*criteria.V)[0].IsIndirect());
  EXPECT_FALSE((*criteria.V)[1].IsEmpty());
  EXPECT_TRUE((*criteria.V)[2].IsEmpty()); // keeps its place
  EXPECT_TRUE(criteria.C.IsEmpty() && criteria.O.IsEmpty() && criteria.S.IsEmpty());
  EXPECT_TRUE(criteria.D.IsEmpty() && criteria.Z.IsEmpty());
  // Table order, unknown keys after the modelled ones.
  EXPECT_EQ("<< /Type /MediaCriteria /A true /R 64000 /V [3 0 R << /U (x) >> 5] /P [/1.3 /1.7] /L 4 0 R "
            "/Private 1 >>",
            Text(criteria.SaveSerialize()));
  EXPECT_EQ("(fr)", Text((*criteria.L)[1]->SaveSerialize()));

  // Editing one key changes that key only.
  criteria.A->value = false;
  EXPECT_EQ("<< /Type /MediaCriteria /A false /R 64000 /V [3 0 R << /U (x) >> 5] /P [/1.3 /1.7] /L 4 0 R "
            "/Private 1 >>",
            Text(criteria.SaveSerialize()));
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(MediaCriteriaTest, CriteriaKeepRefusedValuesAsRead) {
  CheckWrites<Dictionary_Media_Criteria>({
      {"<< >>", "<< >>"}, // read without /Type, written without it
      {"<< /C /true >>", "<< /C /true >>"},
      {"<< /R (fast) /S false >>", "<< /S false /R (fast) >>"},
      // A bit depth dictionary of another /Type is no bit depth.
      {"<< /D << /Type /MinScreenSize /V [1 2] >> >>", "<< /D << /Type /MinScreenSize /V [1 2] >> >>"},
      // A direct bit depth that fails (no /V) is dropped; the criteria
      // still build and the value stays.
      {"<< /D << /M 1 >> /A true >>", "<< /A true /D << /M 1 >> >>"},
      {"<< /Z << /Type /MinScreenSize /V [640 480] >> >>", "<< /Z << /Type /MinScreenSize /V [640 480] >> >>"},
  });
  warnings.texts.clear();
  Dictionary_Media_Criteria refused(*doc, Parse("<< /C /true /Z << /M 1 >> /D 5 0 R >>"));
  EXPECT_TRUE(refused.C.IsEmpty());
  EXPECT_TRUE(refused.Z.IsEmpty());
  // /C refused, /Z failed: each names its key.
  ASSERT_GE(warnings.texts.size(), 2u);
  for (const std::string& text : warnings.texts)
    EXPECT_TRUE(text.find("/C") != std::string::npos || text.find("/Z") != std::string::npos) << text;
  EXPECT_TRUE(refused.D.IsIndirect()); // bound unread: its /Type fails only when it is used
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { (void)refused.D->M; }));

  // Setting a refused key writes the new value in its place.
  refused.C.New();
  refused.C->value = true;
  EXPECT_EQ("<< /C true /D 5 0 R /Z << /M 1 >> >>", Text(refused.SaveSerialize()));
}

TEST_F(MediaCriteriaTest, CriteriaOfAnotherTypeAreRefused) {
  CheckFails<Dictionary_Media_Criteria>({"<< /Type /Rendition >>", "<< /Type (MediaCriteria) >>", "[1 2]"},
                                        "MUZ::ERR_PDF_SYNTAX");
  EXPECT_TRUE(ADP::Dictionary_Media_CriteriaPtr(*doc, Parse("<< /Type /Rendition >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_Media_CriteriaPtr(*doc, Parse("<< /A true >>"), false).IsEmpty());
}

TEST_F(MediaCriteriaTest, BitDepthNeedsAnUnsignedDepth) {
  Dictionary_MinimumBitDepth fresh;
  EXPECT_EQ("<< /Type /MinBitDepth /V 0 >>", Text(fresh.SaveSerialize()));
  fresh.V = 8;
  fresh.M = 2;
  EXPECT_EQ("<< /Type /MinBitDepth /V 8 /M 2 >>", Text(fresh.SaveSerialize()));

  const struct {
    const char* text;
    uint32_t depth;
    int32_t monitor;
    const char* written;
  } cases[] = {
      {"<< /V 8 >>", 8, 0, "<< /V 8 >>"},
      {"<< /M 0 /V 8 >>", 8, 0, "<< /V 8 /M 0 >>"}, // as read while unchanged
      {"<< /Type /MinBitDepth /V 24 /M 2 >>", 24, 2, "<< /Type /MinBitDepth /V 24 /M 2 >>"},
      {"<< /V 4294967295 >>", 4294967295u, 0, "<< /V 4294967295 >>"},
      {"<< /V 8 /M (x) >>", 8, 0, "<< /V 8 /M (x) >>"}, // a monitor of the wrong kind is kept as read
  };
  for (const auto& c : cases) {
    Dictionary_MinimumBitDepth depth(*doc, Parse(c.text));
    EXPECT_EQ(c.depth, depth.V) << c.text;
    EXPECT_EQ(c.monitor, depth.M) << c.text;
    EXPECT_EQ(c.written, Text(depth.SaveSerialize())) << c.text;
  }

  // No depth, a depth that is no number, or one outside 0 to 4294967295
  // (never wrapped into another depth).
  CheckFails<Dictionary_MinimumBitDepth>({"<< >>", "<< /M 1 >>", "<< /V /Eight >>", "<< /V -1 >>",
                                          "<< /V 4294967296 >>", "<< /Type /MinScreenSize /V 8 >>"},
                                         "MUZ::ERR_PDF_SYNTAX");

  Dictionary_MinimumBitDepth edited(*doc, Parse("<< /V 8 /M 0 /Private (p) >>"));
  edited.V = 16;
  EXPECT_EQ("<< /V 16 /M 0 /Private (p) >>", Text(edited.SaveSerialize()));
}

TEST_F(MediaCriteriaTest, ScreenSizeNeedsItsSize) {
  CheckWrites<Dictionary_MinimumScreenSize>({
      {"<< /V [640 480] >>", "<< /V [640 480] >>"},
      {"<< /V [640 (x)] /M 1 >>", "<< /V [640 (x)] /M 1 >>"},
      {"<< /V 640 >>", "<< /V 640 >>"}, // not an array: refused, kept as read
      {"<< /M (x) /V [1] /Type /MinScreenSize >>", "<< /Type /MinScreenSize /V [1] /M (x) >>"},
  });
  Dictionary_MinimumScreenSize size(*doc, Parse("<< /V [640 (x)] >>"));
  ASSERT_EQ(2u, size.V->size());
  EXPECT_EQ(640, (*size.V)[0]->value);
  EXPECT_TRUE((*size.V)[1].IsEmpty());
  Dictionary_MinimumScreenSize notArray(*doc, Parse("<< /V 640 >>"));
  EXPECT_TRUE(notArray.V.IsEmpty());

  CheckFails<Dictionary_MinimumScreenSize>({"<< >>", "<< /M 2 >>", "<< /Type /MinBitDepth /V [1 2] >>"},
                                           "MUZ::ERR_PDF_SYNTAX");

  // A new one has no size: it cannot be written in a form reading accepts
  // until its creator gives it one.
  Dictionary_MinimumScreenSize fresh;
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeOf([&] { fresh.SaveSerialize(); }));
  fresh.V.New();
  fresh.V->push_back(ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(1024)));
  fresh.V->push_back(ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(768)));
  fresh.M = 1;
  const std::string written = Text(fresh.SaveSerialize());
  EXPECT_EQ("<< /Type /MinScreenSize /V [1024 768] /M 1 >>", written);
  // What was written reads back.
  Dictionary_MinimumScreenSize again(*doc, Parse("<< /Type /MinScreenSize /V [1024 768] /M 1 >>"));
  EXPECT_EQ(written, Text(again.SaveSerialize()));
}

// The text of the function that raised the newest error ("" when none).
std::string RaiserOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KOB::Errors& errors) {
    return errors.empty() ? std::string("<empty list>") : std::string(errors.back().GetFunction());
  }
  return std::string();
}

// /Type is tested first, then the presence of /V; a dictionary that fails
// either is refused before any value is read, so a bad /M is not even
// warned about.
TEST_F(MediaCriteriaTest, TypeAndSizeAreTestedBeforeAnyValueIsRead) {
  const struct {
    const char* text;
    bool bitDepth;
    const char* raiser; // a part of the raising function's text
  } cases[] = {
      {"<< /M (x) >>", true, "Dictionary_MinimumBitDepth::Dictionary_MinimumBitDepth"},
      {"<< /Type /MinScreenSize /M (x) >>", true, "CheckDictionaryNameValue"},
      {"<< /M (x) >>", false, "Dictionary_MinimumScreenSize::Dictionary_MinimumScreenSize"},
      {"<< /Type /MinBitDepth /M (x) >>", false, "CheckDictionaryNameValue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CriteriaWarnings warnings;
    const auto build = [&] {
      if (c.bitDepth)
        Dictionary_MinimumBitDepth depth(*doc, Parse(c.text));
      else
        Dictionary_MinimumScreenSize size(*doc, Parse(c.text));
    };
    EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeAndDataOf(build));
    const std::string raiser = RaiserOf(build);
    EXPECT_NE(std::string::npos, raiser.find(c.raiser)) << raiser;
    EXPECT_TRUE(warnings.texts.empty()) << warnings.texts.front();
  }
}

// A missing required key is refused with the code alone: the record names
// the constructor that refused, and carries no data.
TEST_F(MediaCriteriaTest, MissingSizesAreRefusedWithoutData) {
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeAndDataOf([&] { Dictionary_MinimumBitDepth depth(*doc, Parse("<< /M 1 >>")); }));
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX",
            CodeAndDataOf([&] { Dictionary_MinimumScreenSize size(*doc, Parse("<< /M 1 >>")); }));
  Dictionary_MinimumScreenSize fresh;
  EXPECT_EQ("MUZ::ERR_INCONSISTENCY", CodeAndDataOf([&] { fresh.SaveSerialize(); }));
}

TEST_F(MediaCriteriaTest, SoftwareIdentifiersKeepAnyType) {
  Dictionary_SoftwareIdentifier fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  CheckWrites<Dictionary_SoftwareIdentifier>({
      {"<< /U (vnd.adobe.swname:ADBE_Acrobat) /Type /SoftwareIdentifier >>",
       "<< /Type /SoftwareIdentifier /U (vnd.adobe.swname:ADBE_Acrobat) >>"},
      {"<< /Type /Foo >>", "<< /Type /Foo >>"},
      // Version bounds and systems are no members: kept as read, after the members.
      {"<< /OS [(Linux)] /LI false /H [9] /L [5 0] >>", "<< /LI false /OS [(Linux)] /H [9] /L [5 0] >>"},
      {"<< /U /name >>", "<< /U /name >>"}, // refused, kept as read
  });
  Dictionary_SoftwareIdentifier versions(*doc, Parse("<< /L [5 0] /H [9 (x)] /HI true /OS [(Linux) (BSD)] >>"));
  EXPECT_TRUE(versions.HI->value);
  EXPECT_TRUE(versions.LI.IsEmpty());
  for (const char* key : {"L", "H", "OS"})
    EXPECT_TRUE(versions.Unmodelled.GetEntries().Contains(key)) << key;
  Dictionary_SoftwareIdentifier wrongU(*doc, Parse("<< /U /name >>"));
  EXPECT_TRUE(wrongU.U.IsEmpty());
  // Any dictionary is one; a stream or a number is not.
  EXPECT_FALSE(ADP::Dictionary_SoftwareIdentifierPtr(*doc, Parse("<< /Type /Foo >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_SoftwareIdentifierPtr(*doc, Parse("5"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_SoftwareIdentifierPtr(*doc, RefTo(4), true).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_SoftwareIdentifierPtr(*doc, RefTo(3), true).IsEmpty());
}

} // namespace MediaCriteriaTestDetail
} // namespace MUZ
} // namespace Brevanteclor
