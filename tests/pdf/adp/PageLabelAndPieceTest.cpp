// Page label dictionaries (style, prefix, first number with their defaults)
// and page-piece dictionaries (application data by name).
#include "pdf/adp/Dictionary_PageLabel.h"
#include "pdf/adp/Dictionary_PagePiece.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace PageLabelAndPieceTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_PageLabel;
using ADP::Dictionary_PagePiece;
using ADP::Document;
typedef Dictionary_PageLabel::Style Style;

// Collects warnings for as long as it lives: the constructor swaps in a sink that appends to texts
// and keeps the one it replaced, and the destructor puts that one back. The sink holds this
// object's address, so a copied or moved capture would not receive the later texts.
struct LabelWarnings {
  LabelWarnings() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~LabelWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class PageLabelAndPieceTest : public ::testing::Test {
protected:
  // Object 3 is a data dictionary that a page piece refers to, and object 4 is a bare name for a
  // style given by reference. The clear comes last so that tests comparing an exact number of
  // warnings count only their own reads.
  void SetUp() override {
    doc = DocumentWith({{3, "<< /LastModified (D:2020) /Private << /A 1 >> >>"}, {4, "/D"}});
    warnings.texts.clear();
  }
  std::unique_ptr<Document> doc;
  // Declared after doc and so destroyed before it: the earlier sink is back in place by the time
  // the document goes away.
  LabelWarnings warnings;
};

TEST_F(PageLabelAndPieceTest, PageLabelsReadTheirStyleAndNumbers) {
  const struct {
    const char* text;
    Style style;
    bool prefix;
    int32_t start;
    // Exact number of warnings from one read. A refused value leaves the member at its default, so
    // /St 0 gives start 1 and one warning, while an absent /St gives start 1 and none.
    size_t warned;
  } cases[] = {
      {"<< >>", Style::None, false, 1, 0},
      {"<< /Type /PageLabel /S /D >>", Style::Decimal, false, 1, 0},
      {"<< /S /R /St 4 >>", Style::UpperRoman, false, 4, 0},
      {"<< /S /r /P (A-) >>", Style::LowerRoman, true, 1, 0},
      {"<< /S /A >>", Style::UpperLetters, false, 1, 0},
      {"<< /S 4 0 R >>", Style::Decimal, false, 1, 0},
      {"<< /S /a /St 2147483647 >>", Style::LowerLetters, false, 2147483647, 0},
      // Case matters; a string is no style; a first number must be above 0.
      {"<< /S /d >>", Style::None, false, 1, 1},
      {"<< /S (D) >>", Style::None, false, 1, 1},
      {"<< /St 0 >>", Style::None, false, 1, 1},
      {"<< /St -3 >>", Style::None, false, 1, 1},
      {"<< /St 1.5 >>", Style::None, false, 1, 1},
  };
  for (const auto& c : cases) {
    // The capture lives for the whole test, so without this the row with /S (D) would also count
    // the warning of the /S /d row before it and see 2.
    warnings.texts.clear();
    Dictionary_PageLabel label(*doc, Parse(c.text));
    EXPECT_EQ(c.style, label.S) << c.text;
    EXPECT_EQ(c.prefix, !label.P.IsEmpty()) << c.text;
    EXPECT_EQ(c.start, label.St) << c.text;
    EXPECT_EQ(c.warned, warnings.texts.size()) << c.text;
  }
}

TEST_F(PageLabelAndPieceTest, PageLabelsWriteOnlyWhatDiffersFromTheDefaults) {
  Dictionary_PageLabel fresh;
  EXPECT_EQ(Style::None, fresh.S);
  EXPECT_EQ(1, fresh.St);
  EXPECT_EQ("<< /Type /PageLabel >>", Text(fresh.SaveSerialize()));
  fresh.S = Style::Decimal;
  EXPECT_EQ("<< /Type /PageLabel /S /D >>", Text(fresh.SaveSerialize()));
  fresh.St = 5;
  EXPECT_EQ("<< /Type /PageLabel /S /D /St 5 >>", Text(fresh.SaveSerialize()));
  // The assignment itself is accepted; the value is dropped on writing. Since a missing /St is
  // read as 1, the label then starts at 1 again.
  fresh.St = -2; // never a first number below 1
  EXPECT_EQ("<< /Type /PageLabel /S /D >>", Text(fresh.SaveSerialize()));

  // Read: keys in the class's order; refused values come back as read; a
  // /Type only when it was read.
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"<< >>", "<< >>"},
      {"<< /St 5 /P (x) /S /D >>", "<< /S /D /P (x) /St 5 >>"},
      {"<< /S /d /St 0 >>", "<< /S /d /St 0 >>"},
      {"<< /S /D /Type /PageLabel >>", "<< /Type /PageLabel /S /D >>"},
  };
  // In the third row both values are refused, so the members hold None and 1, which alone would
  // write nothing. The expected text therefore proves that the entries as read are written back.
  for (const auto& c : cases)
    EXPECT_EQ(c.written, Text(Dictionary_PageLabel(*doc, Parse(c.text)).SaveSerialize())) << c.text;

  // Editing one key changes that key only.
  Dictionary_PageLabel label(*doc, Parse("<< /S /d /St 0 /Private 1 >>"));
  // The edited member replaces the refused /d, while St still has the default it got on reading,
  // so the refused /St 0 stays, as does the unknown key.
  label.S = Style::LowerLetters;
  EXPECT_EQ("<< /S /a /St 0 /Private 1 >>", Text(label.SaveSerialize()));
}

TEST_F(PageLabelAndPieceTest, PageLabelTypeIsChecked) {
  // The constructor throws on a wrong /Type, whereas the pointer, given the same dictionary, just
  // stays empty. A missing /Type is accepted, but a value that is no dictionary is not.
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { Dictionary_PageLabel(*doc, Parse("<< /Type /Page /S /D >>")); }));
  EXPECT_TRUE(ADP::Dictionary_PageLabelPtr(*doc, Parse("<< /Type /Page /S /D >>"), false).IsEmpty());
  EXPECT_FALSE(ADP::Dictionary_PageLabelPtr(*doc, Parse("<< /S /D >>"), false).IsEmpty());
  EXPECT_TRUE(ADP::Dictionary_PageLabelPtr(*doc, Parse("/D"), false).IsEmpty());
}

TEST_F(PageLabelAndPieceTest, PagePiecesHoldApplicationDataByName) {
  Dictionary_PagePiece piece(*doc, Parse("<< /Zeta << /LastModified (D:2021) >> /Alpha 3 0 R /Num 5 /Nm /X >>"));
  ASSERT_EQ(2u, piece.items.size());
  EXPECT_FALSE(piece.items.at("Alpha").IsLoaded()); // bound, not read
  // A direct dictionary is built during the read; only a reference can wait.
  EXPECT_TRUE(piece.items.at("Zeta").IsLoaded());
  EXPECT_EQ(2u, warnings.texts.size()); // the number and the name are no data dictionaries
  // Names in byte order, then the entries kept as read.
  EXPECT_EQ("<< /Alpha 3 0 R /Zeta << /LastModified (D:2021) >> /Num 5 /Nm /X >>", Text(piece.SaveSerialize()));
  // Saving writes the reference itself, so it must not load the object behind it.
  EXPECT_FALSE(piece.items.at("Alpha").IsLoaded());

  // Unlike a new page label, a new page piece writes no /Type: its keys are all application names.
  Dictionary_PagePiece fresh;
  EXPECT_EQ("<< >>", Text(fresh.SaveSerialize()));
  EXPECT_EQ("<< >>", Text(Dictionary_PagePiece(*doc, Parse("<< >>")).SaveSerialize()));
  EXPECT_EQ("MUZ::ERR_PDF_SYNTAX", CodeOf([&] { Dictionary_PagePiece(*doc, Parse("[1]")); }));
  EXPECT_TRUE(ADP::Dictionary_PagePiecePtr(*doc, Parse("[1]"), false).IsEmpty());
}

} // namespace PageLabelAndPieceTestDetail
} // namespace MUZ
} // namespace Brevanteclor
