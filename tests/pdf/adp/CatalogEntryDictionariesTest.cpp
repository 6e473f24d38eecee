// Dictionaries the catalog and file specifications carry without looking
// inside: permissions, output intents, related files and requirements. Each
// is read leniently and written back with its keys in the class's order.
#include "pdf/adp/Dictionary_PDF_X_OutputIntent.h"
#include "pdf/adp/Dictionary_Permissions.h"
#include "pdf/adp/Dictionary_RelatedFiles.h"
#include "pdf/adp/Dictionary_Requirement.h"
#include "pdf/adp/Dictionary_RequirementHandler.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace CatalogEntryDictionariesTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Document;

// Collects warnings for as long as it lives and then puts the earlier sink back. The sink points
// at this object, so it must stay where it was built: a copy would not receive the warnings and
// would restore the sink a second time.
struct EntryWarnings {
  EntryWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~EntryWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class CatalogEntryDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: a signature; 4: an ICC profile; 5: an embedded file; 6: a number;
    // 7: a file name; 8: a related-files array.
    doc = DocumentWith({{3, "<< /Type /Sig /Filter /Adobe.PPKLite >>"},
                        {4, PdfBuilder::Stream("/N 3", "icc")},
                        {5, PdfBuilder::Stream("/Type /EmbeddedFile", "data")},
                        {6, "6"},
                        {7, "(b.txt)"},
                        {8, "[(a.txt) 5 0 R]"}});
    // Tests below count warnings exactly, so anything reported while the document was built is
    // dropped first.
    warnings.texts.clear();
  }
  // Reads the text into a T and writes it back unedited. A text the class refuses makes the
  // constructor throw out of here.
  template <class T> std::string RoundTrip(const std::string& text) {
    return Text(T(*doc, Parse(text)).SaveSerialize());
  }
  std::unique_ptr<Document> doc;
  // Declared after the document and therefore destroyed before it, so the earlier sink is back in
  // place when the document goes away.
  EntryWarnings warnings;
};

// A permission may be a reference, bound without reading it, or a direct dictionary, built on the
// spot. Any other kind leaves the member empty.
TEST_F(CatalogEntryDictionariesTest, PermissionsNameTheirSignatures) {
  ADP::Dictionary_Permissions only(*doc, Parse("<< /UR3 3 0 R >>"));
  EXPECT_TRUE(only.DocMDP.IsEmpty() && only.UR.IsEmpty());
  EXPECT_FALSE(only.UR3.IsLoaded());
  EXPECT_EQ("<< /UR3 3 0 R >>", Text(only.SaveSerialize()));

  ADP::Dictionary_Permissions mixed(*doc, Parse("<< /DocMDP /Sig /UR << /Type /Sig /M (D:2020) >> /UR3 12 >>"));
  EXPECT_TRUE(mixed.DocMDP.IsEmpty());
  EXPECT_TRUE(mixed.UR.IsDirect() && mixed.UR.IsLoaded()); // built at once
  EXPECT_TRUE(mixed.UR3.IsEmpty());
  // One warning for the name under /DocMDP and one for the number under /UR3; the direct signature
  // causes none.
  EXPECT_EQ(2u, warnings.texts.size());
  // Refused values come back as read, the direct signature inline.
  EXPECT_EQ("<< /DocMDP /Sig /UR << /Type /Sig /M (D:2020) >> /UR3 12 >>", Text(mixed.SaveSerialize()));
  // Setting the member replaces the refused name under its key, while the refused 12 under /UR3,
  // which nobody touched, is still written as read.
  mixed.DocMDP = ADP::Dictionary_SignaturePtr(*doc, RefTo(3), false);
  EXPECT_EQ("<< /DocMDP 3 0 R /UR << /Type /Sig /M (D:2020) >> /UR3 12 >>", Text(mixed.SaveSerialize()));

  ADP::Dictionary_Permissions fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
}

TEST_F(CatalogEntryDictionariesTest, OutputIntentsAreKeptWithoutChecks) {
  // The keys already stand in the class's order, so the same string serves as input and as
  // expected output.
  const std::string full = "<< /Type /OutputIntent /S /GTS_PDFX /OutputCondition (Coated) "
                           "/OutputConditionIdentifier (FOGRA39) /RegistryName (http://www.color.org) "
                           "/Info (Coated FOGRA39) /DestOutputProfile 4 0 R >>";
  ADP::Dictionary_PDF_X_OutputIntent intent(*doc, Parse(full));
  EXPECT_FALSE(intent.Type.IsEmpty() || intent.S.IsEmpty() || intent.OutputCondition.IsEmpty());
  EXPECT_FALSE(intent.OutputConditionIdentifier.IsEmpty() || intent.RegistryName.IsEmpty() || intent.Info.IsEmpty());
  EXPECT_TRUE(intent.DestOutputProfile.IsIndirect());
  EXPECT_FALSE(intent.DestOutputProfile.IsLoaded());
  EXPECT_EQ(full, Text(intent.SaveSerialize()));
  // Checked again after writing: saving needs only the reference and must not pull the profile
  // into memory.
  EXPECT_FALSE(intent.DestOutputProfile.IsLoaded());

  // The count separates two kinds of leniency: unexpected names such as /Other pass silently,
  // while a value of the wrong kind gives exactly one warning. A plain dictionary under
  // /DestOutputProfile counts as the wrong kind, because a stream is needed.
  const struct {
    const char* text;
    const char* written;
    size_t warned;
  } cases[] = {
      // Other names are no error; keys come back in the class's order.
      {"<< /S /GTS_PDFA1 /Type /Other >>", "<< /Type /Other /S /GTS_PDFA1 >>", 0},
      {"<< /Info (i) >>", "<< /Info (i) >>", 0},
      // Values of the wrong kind leave the member empty and are kept.
      {"<< /OutputConditionIdentifier /FOGRA39 >>", "<< /OutputConditionIdentifier /FOGRA39 >>", 1},
      {"<< /DestOutputProfile << /N 3 >> >>", "<< /DestOutputProfile << /N 3 >> >>", 1},
      {"<< /DestOutputProfile (icc) /Private 1 >>", "<< /DestOutputProfile (icc) /Private 1 >>", 1},
      {"<< >>", "<< >>", 0},
  };
  for (const auto& c : cases) {
    warnings.texts.clear();
    EXPECT_EQ(c.written, RoundTrip<ADP::Dictionary_PDF_X_OutputIntent>(c.text)) << c.text;
    EXPECT_EQ(c.warned, warnings.texts.size()) << c.text;
  }
  ADP::Dictionary_PDF_X_OutputIntent fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  // An array or a name leaves the pointer empty; the constructor called directly with the same
  // array throws.
  EXPECT_TRUE(ADP::Dictionary_PDF_X_OutputIntentPtr(*doc, Parse("[1]"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_PDF_X_OutputIntentPtr(*doc, Parse("/GTS_PDFX"), false).IsEmpty());
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { ADP::Dictionary_PDF_X_OutputIntent(*doc, Parse("[1]")); }));
}

// Each array element becomes one item with a name slot and a stream slot, of which at most one is
// filled. Names and streams are not paired up, so five elements give five items, and an odd or
// mixed sequence keeps its order.
TEST_F(CatalogEntryDictionariesTest, RelatedFilesHoldNamesAndStreamsInOrder) {
  // The kind behind a reference decides the slot: object 5 is a stream and goes to second, object
  // 7 is a string and goes to first, and object 6 is a number and fits neither.
  ADP::Dictionary_RelatedFiles files(*doc, Parse("<< /F [(a.txt) 5 0 R 7 0 R 6 0 R 3] /UF 8 0 R /DOS (x) >>"));
  ASSERT_FALSE(files.F.IsEmpty());
  ASSERT_EQ(5u, files.F->size());
  const auto& items = *files.F;
  EXPECT_TRUE(items[0].first.IsLoaded());                             // a direct name
  EXPECT_TRUE(items[1].second.IsIndirect());                          // the stream, bound
  EXPECT_FALSE(items[1].second.IsLoaded());                           // ... unread
  EXPECT_TRUE(items[2].first.IsIndirect());                           // a name by reference
  EXPECT_TRUE(items[3].first.IsEmpty() && items[3].second.IsEmpty()); // a number by reference
  EXPECT_TRUE(items[4].first.IsEmpty() && items[4].second.IsEmpty()); // a number
  EXPECT_TRUE(files.UF.IsIndirect());
  EXPECT_TRUE(files.DOS.IsEmpty()); // a string is no array
  // The two numbers in /F fill no slot and are still written in their places, the referenced one
  // as a reference.
  EXPECT_EQ("<< /F [(a.txt) 5 0 R 7 0 R 6 0 R 3] /UF 8 0 R /DOS (x) >>", Text(files.SaveSerialize()));
  // Three values were not taken, the two numbers in /F and the string under /DOS, yet only one
  // warning is expected.
  EXPECT_EQ(1u, warnings.texts.size());

  // Names and streams stay in the order read, also two names in a row.
  EXPECT_EQ("<< /Mac [5 0 R (a) (b)] /Unix << >> >>",
            RoundTrip<ADP::Dictionary_RelatedFiles>("<< /Unix << >> /Mac [5 0 R (a) (b)] >>"));
  ADP::Dictionary_RelatedFiles fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  EXPECT_EQ("<< >>", RoundTrip<ADP::Dictionary_RelatedFiles>("<< >>"));
}

// Requirements check neither /Type nor /S, so /Thing comes back untouched; only the order of the
// keys changes.
TEST_F(CatalogEntryDictionariesTest, RequirementsAndHandlersAreKeptAsRead) {
  const struct {
    const char* text;
    const char* written;
  } requirements[] = {
      {"<< >>", "<< >>"},
      {"<< /S /OCInteract /Type /Thing >>", "<< /Type /Thing /S /OCInteract >>"},
      {"<< /S /EnableJavaScripts /RH << /S /JS >> >>", "<< /S /EnableJavaScripts /RH << /S /JS >> >>"},
  };
  for (const auto& c : requirements)
    EXPECT_EQ(c.written, RoundTrip<ADP::Dictionary_Requirement>(c.text)) << c.text;

  // The member holds arrays only. A lone dictionary leaves it empty and, as the last case above
  // shows, is written back as read.
  ADP::Dictionary_Requirement single(*doc, Parse("<< /RH << /S /JS >> >>"));
  EXPECT_TRUE(single.RH.IsEmpty()); // one handler dictionary is no array

  ADP::Dictionary_Requirement listed(*doc,
                                     Parse("<< /S /EnableJavaScripts /RH [<< /S /JS /Script (go) >> 3 6 0 R] >>"));
  ASSERT_FALSE(listed.RH.IsEmpty());
  // Refused elements keep their position: the number 3 becomes an empty pointer in the middle, so
  // the indexes still match the array in the file.
  ASSERT_EQ(3u, listed.RH->size());
  EXPECT_TRUE((*listed.RH)[0].IsLoaded());
  EXPECT_FALSE((*listed.RH)[0]->Script.IsEmpty());
  EXPECT_TRUE((*listed.RH)[1].IsEmpty());
  // Object 6 is a number, but the reference is bound all the same. Here just one kind is possible,
  // so the target need not be known, unlike in the related files above.
  EXPECT_TRUE((*listed.RH)[2].IsIndirect());
  EXPECT_EQ("<< /S /EnableJavaScripts /RH [<< /S /JS /Script (go) >> 3 6 0 R] >>", Text(listed.SaveSerialize()));

  EXPECT_EQ("<< /S /JS /Script (x) >>", RoundTrip<ADP::Dictionary_RequirementHandler>("<< /Script (x) /S /JS >>"));
  ADP::Dictionary_Requirement freshRequirement;
  ADP::Dictionary_RequirementHandler freshHandler;
  // Neither class has a key it must write, so new objects come out empty, without even a /Type.
  EXPECT_EQ("<< >>", Text(freshRequirement.SaveSerialize()));
  EXPECT_EQ("<< >>", Text(freshHandler.SaveSerialize()));
}

} // namespace CatalogEntryDictionariesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
