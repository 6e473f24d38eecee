// Bates numbers: stamped in a block of their own that starts from the
// default graphics state, read back, removed again; the checks refuse what
// cannot be drawn and leave the page unchanged.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/content/ContentEditor.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace BatesNumbersTestDetail {

using namespace FontTestSupport;
namespace AT = AdpTestSupport;

std::string PdfText(const std::string& path) {
  std::string text;
  AT::Run("pdftotext -raw '" + path + "' - 2>/dev/null", &text);
  return text;
}

struct Stamped {
  DAL::Document::Ptr document;
  std::string path;
  DAL::Core::Ptr Core() const { return document->GetCore(); }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> Page() const { return Core()->GetPages()[0]; }
  DAL::ContentEditor::Ptr Editor() const {
    return std::make_shared<DAL::ContentEditor>(Core(), Core()->GetContent(Page()));
  }
};

// The stamp as the editor makes it: a block, then its text.
void Add(const Stamped& page, const DAL::Font::ConstPtr& font, double size, const double m[6],
         const std::u16string& text) {
  page.Editor()->AddBatesNumberToken(font, size, MatrixOC2US(m[0], m[1], m[2], m[3], m[4], m[5]))
      ->SetText(KOB::U16ToWStr(text));
}

bool Get(const Stamped& page, std::u16string& text) {
  const DAL::TextToken::Ptr token = page.Editor()->GetBatesNumberToken();
  text = token ? KOB::WStrToU16(token->GetText()) : std::u16string();
  return token != nullptr;
}

bool Delete(const Stamped& page) {
  std::u16string text;
  const bool had = Get(page, text);
  page.Editor()->DeleteBatesNumberToken();
  return had;
}

Stamped Make() {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  // The page leaves a scaled matrix and a colour behind: the stamp must not inherit them.
  spec.content = "2 0 0 2 0 0 cm 1 0 0 rg BT /F1 10 Tf 10 10 Td (Body) Tj ET";
  Stamped stamped;
  stamped.document = spec.Open(stamped.path);
  return stamped;
}

const double kAt[6] = {1, 0, 0, 1, 20, 150};

TEST(BatesNumbers, AddReadDelete) {
  Stamped page = Make();
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  std::u16string text;
  EXPECT_FALSE(Get(page, text));
  EXPECT_FALSE(Delete(page));
  page.document->TakeSnapshot();
  Add(page, font, 12, kAt, u"ACME\u00E9000123");
  ASSERT_TRUE(Get(page, text));
  EXPECT_EQ(text, u"ACME\u00E9000123");
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  EXPECT_NE(PdfText(page.path).find("ACMEé000123"), std::string::npos) << "encoded in the font's own encoding";
  // Read back from the file: the block is found again and sits at its place
  // unscaled (the page's 2x matrix ends before it).
  Stamped again;
  again.path = page.path;
  again.document = OpenDocumentFile(page.path);
  ASSERT_TRUE(Get(again, text));
  EXPECT_EQ(text, u"ACME\u00E9000123");
  std::string bbox;
  AT::Run("pdftotext -bbox '" + page.path + "' - 2>/dev/null", &bbox);
  const size_t word = bbox.find(">ACME");
  ASSERT_NE(word, std::string::npos);
  const size_t xMin = bbox.rfind("xMin=\"", word);
  EXPECT_NEAR(std::atof(bbox.c_str() + xMin + 6), 20, 1.0) << bbox.substr(xMin, 80);
  again.document->TakeSnapshot();
  EXPECT_TRUE(Delete(again));
  EXPECT_FALSE(Get(again, text));
  again.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(again.path));
  const std::string after = PdfText(again.path);
  EXPECT_EQ(after.find("ACME"), std::string::npos);
  EXPECT_NE(after.find("Body"), std::string::npos);
}

TEST(BatesNumbers, TwoBlocksTheLastWins) {
  Stamped page = Make();
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontCourier);
  Add(page, font, 10, kAt, u"ONE");
  Add(page, font, 10, kAt, u"TWO");
  std::u16string text;
  ASSERT_TRUE(Get(page, text));
  EXPECT_EQ(text, u"TWO");
  EXPECT_TRUE(Delete(page));
  ASSERT_TRUE(Get(page, text));
  EXPECT_EQ(text, u"ONE");
}

TEST(BatesNumbers, RefusedArgumentsChangeNothing) {
  Stamped page = Make();
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  const size_t operators = page.Core()->GetContent(page.Page())->GetOperators().size();
  const double singular[6] = {1, 1, 1, 1, 0, 0};
  const double nan[6] = {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0};
  const double infinite[6] = {1, 0, 0, 1, std::numeric_limits<double>::infinity(), 0};
  EXPECT_EQ(AT::CodeOf([&] { Add(page, nullptr, 10, kAt, u"X"); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { Add(page, font, -1, kAt, u"X"); }), "MUZ::ERR_WRONG_PARAM");
  // The refused size is the error's data, written as a plain number.
  for (const double size : {-1.0, 0.0, -2.5}) {
    std::wstring data;
    try {
      Add(page, font, size, kAt, u"X");
    } catch (const KOB::Errors& errors) {
      data = errors.back().GetData1();
    }
    EXPECT_EQ(data, size == -1.0 ? L"-1" : size == 0.0 ? L"0" : L"-2.5") << size;
  }
  for (const double* matrix : {singular, nan, infinite})
    EXPECT_EQ(AT::CodeOf([&] { Add(page, font, 10, matrix, u"X"); }), "MUZ::ERR_WRONG_PARAM");
  Stamped other = Make();
  const DAL::Font::Ptr foreign = other.document->AddStandardFont(DAL::StandardFontHelvetica);
  EXPECT_EQ(AT::CodeOf([&] { Add(page, foreign, 10, kAt, u"X"); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(page.Core()->GetContent(page.Page())->GetOperators().size(), operators);
  EXPECT_FALSE(page.Core()->GetContent(page.Page())->IsModified());
  // Text the font cannot show is refused before the token changes.
  const DAL::TextToken::Ptr token =
      page.Editor()->AddBatesNumberToken(font, 10, MatrixOC2US(kAt[0], kAt[1], kAt[2], kAt[3], kAt[4], kAt[5]));
  token->SetText(L"7");
  EXPECT_EQ(AT::CodeOf([&] { token->SetText(L"\u4E00"); }), "MUZ::ERR_CANNOT_MAP_CHARACTER");
  EXPECT_EQ(token->GetText(), L"7");
}

// Only a matrix that is singular or not finite is refused: a large one is
// written as given and the file stays sound.
TEST(BatesNumbers, ALargeMatrixIsWrittenAsGiven) {
  Stamped page = Make();
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  const double large[6] = {40000, 0, 0, 40000, 1e6, -1e6};
  Add(page, font, 50000, large, u"L1");
  const DAL::TextToken::Ptr token = page.Editor()->GetBatesNumberToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->GetFontSize(), 50000);
  const MatrixOC2US placed = token->GetTransMtxF();
  EXPECT_NEAR(placed.a, 40000, 1e-6);
  EXPECT_NEAR(placed.e, 1e6, 1e-3);
  EXPECT_NEAR(placed.f, -1e6, 1e-3);
  // The page still draws: the stamp lies far off it.
  std::vector<uint8_t> rgb(100 * 100 * 3, 0);
  const RectAltUS area(0, 0, 100, 100);
  EXPECT_NO_THROW(page.Editor()->Render(rgb.data(), 100, 100, DAL::ColorSpace(3), {1, 1, 1}, false, 300, area, area,
                                        KOB::RightAnglesDegs(), DAL::Rendering::Renderer::NoAdjustment,
                                        DAL::Rendering::Renderer::Options(), nullptr, nullptr));
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  Stamped again;
  again.path = page.path;
  again.document = OpenDocumentFile(page.path);
  std::u16string text;
  ASSERT_TRUE(Get(again, text));
  EXPECT_EQ(text, u"L1");
  // A glyph far beyond the page's size still draws: the stem of an L of
  // size 40000 covers the corner of the page it stands on.
  Stamped giant = Make();
  const DAL::Font::Ptr helvetica = giant.document->AddStandardFont(DAL::StandardFontHelvetica);
  const double corner[6] = {1, 0, 0, 1, -5000, -1000};
  Add(giant, helvetica, 40000, corner, u"L");
  std::vector<uint8_t> drawn(100 * 100 * 3, 255);
  giant.Editor()->Render(drawn.data(), 100, 100, DAL::ColorSpace(3), {1, 1, 1}, false, 300, area, area,
                         KOB::RightAnglesDegs(), DAL::Rendering::Renderer::NoAdjustment,
                         DAL::Rendering::Renderer::Options(), nullptr, nullptr);
  EXPECT_EQ(drawn[(50 * 100 + 50) * 3], 0) << "the middle of the area lies inside the stem";
}

// A standard font that the document does not hold yet is added when the
// stamp is made, as for any other text: its dictionary is written once and
// the stamp shows in it.
TEST(BatesNumbers, AStandardFontNotYetWrittenIsAddedForTheStamp) {
  Stamped page = Make();
  const DAL::Font::Ptr courier = std::make_shared<DAL::Font>(page.Core(), DAL::StandardFontCourier);
  ASSERT_FALSE(courier->GetFontADP());
  Add(page, courier, 11, kAt, u"B-0042");
  std::u16string text;
  ASSERT_TRUE(Get(page, text));
  EXPECT_EQ(text, u"B-0042");
  const DAL::TextToken::Ptr token = page.Editor()->GetBatesNumberToken();
  ASSERT_TRUE(token->GetTffs().font);
  EXPECT_EQ(token->GetTffs().font->BaseFont, "Courier");
  EXPECT_EQ(token->GetFontSize(), 11);
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  EXPECT_NE(PdfText(page.path).find("B-0042"), std::string::npos);
}

// A block written by another program may hold an operator the content could
// not read (kept as read, with no undo record of its own); deleting the block
// takes it too, and undo brings the whole block back, that operator included.
TEST(BatesNumbers, ABlockWithAnUnreadOperatorIsDeletedAndUndoneWhole) {
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  spec.content = "BT /F1 10 Tf 10 10 Td (Body) Tj ET q /MUZ::BatesNumber BMC BT /F1 12 Tf 1 0 0 1 20 150 Tm "
                 "1 2 3 zz [(N1)] TJ ET EMC Q";
  Stamped page;
  page.document = spec.Open(page.path);
  const auto unread = [&] {
    size_t count = 0;
    for (const ADP::Content::Operator* op : page.Core()->GetContent(page.Page())->GetOperators())
      count += op && op->GetType() == ADP::Content::OP_Undocumented;
    return count;
  };
  std::u16string text;
  ASSERT_TRUE(Get(page, text));
  EXPECT_EQ(text, u"N1");
  ASSERT_EQ(unread(), 1u);
  const size_t operators = page.Core()->GetContent(page.Page())->GetOperators().size();
  page.document->TakeSnapshot();
  EXPECT_TRUE(Delete(page));
  EXPECT_FALSE(Get(page, text));
  EXPECT_EQ(unread(), 0u);
  page.document->Undo(false);
  ASSERT_TRUE(Get(page, text));
  EXPECT_EQ(text, u"N1");
  EXPECT_EQ(unread(), 1u);
  EXPECT_EQ(page.Core()->GetContent(page.Page())->GetOperators().size(), operators);
}

// An operator of the block deleted earlier (its place holds a placeholder,
// which cannot be deleted again) does not stop the block from going whole:
// every other operator of it is deleted, and nothing is left half removed.
TEST(BatesNumbers, ABlockWithADeletedOperatorIsStillDeletedWhole) {
  Stamped page = Make();
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  Add(page, font, 12, kAt, u"N2");
  const DAL::Content::Ptr content = page.Core()->GetContent(page.Page());
  ADP::Content::Operators& ops = content->GetOperators();
  auto block = ops.end();
  for (auto it = ops.begin(); it != ops.end(); ++it)
    if ((*it)->GetType() == ADP::Content::OP_BMC)
      block = it;
  ASSERT_NE(block, ops.end());
  // The operator after BT (the stamp's font, size or matrix setting).
  content->DeleteOperator(std::next(block, 2));
  const size_t operators = ops.size();
  EXPECT_NO_THROW(page.Editor()->DeleteBatesNumberToken());
  std::u16string text;
  EXPECT_FALSE(Get(page, text));
  EXPECT_EQ(ops.size(), operators);
  // From the block's q to its Q, every place holds a placeholder.
  size_t kept = 0;
  for (auto it = std::prev(block); it != ops.end(); ++it)
    kept += (*it)->GetType() != ADP::Content::OP_Null;
  EXPECT_EQ(kept, 0u);
  EXPECT_EQ(ops.front()->GetType(), ADP::Content::OP_q) << "the pair around the earlier content stays";
}

} // namespace BatesNumbersTestDetail
} // namespace MUZ
} // namespace Brevanteclor
