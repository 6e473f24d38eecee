// Rendition dictionaries: media and selector renditions, the keys of each
// kind, renditions of another kind kept as read, and the must-honour /
// best-effort dictionaries.
#include "pdf/adp/Dictionary_Rendition.h"
#include "pdf/adp/Dictionary_Rendition_MH_BE.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace RenditionTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Rendition;
using ADP::Dictionary_Rendition_MH_BE;
using ADP::Dictionary_RenditionPtr;
using ADP::Document;
typedef Dictionary_Rendition::Subtype Kind;

struct RenditionWarnings {
  RenditionWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~RenditionWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class RenditionTest : public ::testing::Test {
protected:
  void SetUp() override {
    // 3: a media rendition; 4: a dictionary of another /Type; 5: /MR.
    doc = DocumentWith({{3, "<< /S /MR /N (clip) >>"}, {4, "<< /Type /Sound /S /MR >>"}, {5, "/MR"}});
    warnings.texts.clear();
  }
  std::unique_ptr<Dictionary_Rendition> Read(const std::string& text) {
    return std::make_unique<Dictionary_Rendition>(*doc, Parse(text));
  }
  std::unique_ptr<Document> doc;
  RenditionWarnings warnings;
};

TEST_F(RenditionTest, MediaRenditionsReadTheirKeys) {
  auto bare = Read("<< /S /MR >>");
  EXPECT_EQ(Kind::Media, bare->S);
  EXPECT_TRUE(bare->C.IsEmpty() && bare->P.IsEmpty() && bare->SP.IsEmpty() && bare->R.IsEmpty());
  EXPECT_TRUE(bare->N.IsEmpty() && bare->MH.IsEmpty() && bare->BE.IsEmpty());
  EXPECT_EQ("<< /S /MR >>", Text(bare->SaveSerialize())); // read without /Type, written without it
  Dictionary_Rendition fresh;
  EXPECT_EQ("<< /Type /Rendition /S /MR >>", Text(fresh.SaveSerialize()));

  auto full = Read("<< /BE << /C << /A true >> >> /MH << /Type /Whatever >> /N (movie) /SP << /W 1 >> "
                   "/P << /Type /MediaPlayParams >> /C << /Type /MediaClip /S /MCD >> /S 5 0 R /Type /Rendition >>");
  EXPECT_EQ(Kind::Media, full->S);
  EXPECT_FALSE(full->C.IsEmpty() || full->P.IsEmpty() || full->SP.IsEmpty());
  EXPECT_FALSE(full->N.IsEmpty() || full->MH.IsEmpty() || full->BE.IsEmpty());
  EXPECT_FALSE(full->BE->C.IsEmpty());
  EXPECT_TRUE(full->MH->C.IsEmpty());
  // Written in the class's order; /S as read while unchanged.
  EXPECT_EQ("<< /Type /Rendition /S 5 0 R /C << /Type /MediaClip /S /MCD >> /P << /Type /MediaPlayParams >> "
            "/SP << /W 1 >> /N (movie) /MH << /Type /Whatever >> /BE << /C << /A true >> >> >>",
            Text(full->SaveSerialize()));
  EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(RenditionTest, SelectorRenditionsHoldTheirAlternatives) {
  auto selector = Read("<< /S /SR /R [3 0 R 5 << /Type /Sound >> << /S /MR >>] >>");
  EXPECT_EQ(Kind::Selector, selector->S);
  ASSERT_FALSE(selector->R.IsEmpty());
  ASSERT_EQ(4u, selector->R->size());
  EXPECT_TRUE((*selector->R)[0].IsIndirect());
  EXPECT_FALSE((*selector->R)[0].IsLoaded());
  EXPECT_TRUE((*selector->R)[1].IsEmpty());
  EXPECT_TRUE((*selector->R)[2].IsEmpty());
  EXPECT_FALSE((*selector->R)[3].IsEmpty());
  // Elements no rendition takes keep their places, as read.
  EXPECT_EQ("<< /S /SR /R [3 0 R 5 << /Type /Sound >> << /S /MR >>] >>", Text(selector->SaveSerialize()));
  // Once the list changes, the new form is written; the elements no
  // rendition took become null.
  selector->R.MarkModified();
  selector->R->pop_back();
  EXPECT_EQ("<< /S /SR /R [3 0 R null null] >>", Text(selector->SaveSerialize()));

  // An /R of another kind leaves the member empty and is kept as read.
  auto number = Read("<< /S /SR /R 5 >>");
  EXPECT_TRUE(number->R.IsEmpty());
  EXPECT_EQ("<< /S /SR /R 5 >>", Text(number->SaveSerialize()));
  number->R.New();
  EXPECT_EQ("<< /S /SR /R [] >>", Text(number->SaveSerialize()));
}

TEST_F(RenditionTest, ASubtypeOfNeitherKindWritesNoSubtypeKeys) {
  const Kind neither = static_cast<Kind>(7);
  const struct {
    const char* text; // null: a new rendition
    const char* written;
  } cases[] = {
      {nullptr, "<< /Type /Rendition >>"},
      {"<< /Type /Rendition /S /MR /C << /Type /MediaClip /S /MCD >> /SP << /W 1 >> /N (n) >>",
       "<< /Type /Rendition /N (n) >>"},
      {"<< /S /SR /R [3 0 R] /BE << >> >>", "<< /BE << >> >>"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Dictionary_Rendition> rendition = c.text ? Read(c.text) : std::make_unique<Dictionary_Rendition>();
    rendition->S = neither;
    EXPECT_EQ(c.written, Text(rendition->SaveSerialize())) << (c.text ? c.text : "new");
    // The members of both kinds are kept, for a caller that sets the kind again.
    rendition->S = Kind::Media;
    EXPECT_NE(std::string::npos, Text(rendition->SaveSerialize()).find("/S /MR")) << (c.text ? c.text : "new");
  }
}

TEST_F(RenditionTest, KeysOfTheOtherKindAreNotRead) {
  auto media = Read("<< /S /MR /R [3 0 R] /N (n) >>");
  EXPECT_TRUE(media->R.IsEmpty());
  EXPECT_FALSE(media->N.IsEmpty());
  EXPECT_EQ("<< /S /MR /R [3 0 R] /N (n) >>", Text(media->SaveSerialize()));
  auto selector = Read("<< /S /SR /R [] /C << /A 1 >> /P << >> /SP << >> >>");
  EXPECT_TRUE(selector->C.IsEmpty() && selector->P.IsEmpty() && selector->SP.IsEmpty());
  EXPECT_EQ("<< /S /SR /C << /A 1 >> /P << >> /SP << >> /R [] >>", Text(selector->SaveSerialize()));
}

TEST_F(RenditionTest, BrokenRenditionsFail) {
  const char* const texts[] = {
      "<< /S /SR >>",                   // a selector without alternatives
      "<< /S /XR /N (n) >>",            // another kind
      "<< /N (no kind) >>",             // no /S
      "<< /S (MR) >>",                  // /S not a name
      "<< /Type /Sound /S /MR >>",      // another /Type
      "<< /Type (Rendition) /S /MR >>", // /Type not a name
  };
  for (const char* text : texts)
    EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeAndDataOf([&] { Read(text); })) << text;
  // The rendition itself refuses a missing or unknown kind and a selector
  // without alternatives.
  for (const char* text : {texts[0], texts[1], texts[2]}) {
    try {
      Read(text);
      ADD_FAILURE() << text;
    } catch (const KOB::Errors& errors) {
      EXPECT_NE(std::string::npos, std::string(errors.back().GetFunction()).find("Dictionary_Rendition::Dictionary_Rendition("))
          << text << ": " << errors.back().GetFunction();
    }
  }

  // The creator refuses another /Type quietly; a reference to one is bound
  // and fails when it is used.
  EXPECT_TRUE(Dictionary_RenditionPtr(*doc, Parse("<< /Type /Sound /S /MR >>"), false).IsEmpty());
  EXPECT_FALSE(Dictionary_RenditionPtr(*doc, Parse("<< /S /MR >>"), false).IsEmpty());
  Dictionary_RenditionPtr sound(*doc, RefTo(4), false);
  ASSERT_FALSE(sound.IsEmpty());
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { (void)sound->S; }));
  EXPECT_TRUE(Dictionary_RenditionPtr(*doc, RefTo(4), true).IsEmpty());
  Dictionary_RenditionPtr media(*doc, RefTo(3), false);
  EXPECT_EQ(Kind::Media, media->S);
}

TEST_F(RenditionTest, CriteriaDictionariesTakeAnyType) {
  const struct {
    const char* text;
    bool criteria;
    const char* written;
  } cases[] = {
      {"<< >>", false, "<< >>"},
      {"<< /Type /MediaCriteria >>", false, "<< /Type /MediaCriteria >>"},
      {"<< /Type /Foo /C << /V 1 >> >>", true, "<< /C << /V 1 >> /Type /Foo >>"},
  };
  for (const auto& c : cases) {
    Dictionary_Rendition_MH_BE mh(*doc, Parse(c.text));
    EXPECT_EQ(c.criteria, !mh.C.IsEmpty()) << c.text;
    EXPECT_EQ(c.written, Text(mh.SaveSerialize())) << c.text;
  }
  Dictionary_Rendition_MH_BE fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
}

} // namespace RenditionTestDetail
} // namespace MUZ
} // namespace Brevanteclor
