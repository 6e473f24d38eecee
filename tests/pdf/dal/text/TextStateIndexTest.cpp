// The text state of a piece read off the content's one-pass index must be
// what the walk back over the content gives (which a content being edited
// still uses): for state set inside q ... Q, across text objects, in a form
// XObject, a Tf never set, an unmatched Q, leading moved by T*, and every
// parameter set before BT. Each token is read on the untouched content and
// again once the content is marked modified; an edit is seen at once, and
// after the save the index is read anew.
#include "tests/pdf/dal/DocumentTestSupport.h"
#include "tests/pdf/dal/text/TextTestSupport.h"

#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/text/TextToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

const char* const kFonts = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                           "/Encoding /WinAnsiEncoding >> "
                           "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >> >>";

std::string Page(const std::string& content, const std::string& form) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << ") + kFonts +
               " /XObject << /X1 5 0 R >> /ExtGState << /GF << /Font [6 0 R 9] >> /GN << /LW 2 >> >> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  b.Add(5, PdfBuilder::Stream(
               std::string("/Type /XObject /Subtype /Form /BBox [0 0 400 300] /Resources << ") + kFonts + " >>", form));
  b.Add(6, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  return b.Build();
}

// Everything a token reads of its state, as one text.
std::string Reading(const DAL::Content& content, const DAL::TextToken& token) {
  std::string out;
  auto number = [&](double v) { out += std::to_string(v) + " "; };
  const DAL::TextToken::Tffs tffs = token.GetTffs();
  out += TextTestSupport::FontNameOf(content, token) + (tffs.font ? "+" : "-") + " ";
  number(tffs.size);
  number(token.GetTc()), number(token.GetTw()), number(token.GetHorScaling()), number(token.GetTl());
  number(token.GetTextRise());
  number(token.GetTmode());
  double m[6];
  token.GetLineMatrix(m);
  for (double v : m)
    number(v);
  if (tffs.font) {
    DAL::TextToken::OldChars chars;
    token.GetChars(chars);
    for (const auto& c : chars) {
      out += std::string(c.text.begin(), c.text.end()) + ":";
      number(c.rect.x1), number(c.rect.y1), number(c.rect.x2), number(c.rect.y2);
    }
  }
  return out;
}

struct Case {
  const char* what;
  std::string content;
  std::string form;
  // What the first token of the list of the page (or of the form) reads,
  // in part: its font name and Tc.
  std::vector<std::pair<std::string, double>> fontsAndTc;
};

TEST(TextStateIndex, ReadsWhatTheWalkBackReads) {
  const Case cases[] = {
      {"state inside q ... Q",
       "BT /F1 12 Tf 2 Tc (a) Tj ET q BT /F2 9 Tf 5 Tc 3 Tw (b) Tj ET Q BT (c) Tj ET",
       "",
       {{"F1", 2}, {"F2", 5}, {"F1", 2}}},
      {"across text objects, nested q",
       "q 1 Tc q BT /F1 10 Tf 7 Tc (a) Tj ET Q BT /F2 8 Tf (b) Tj ET Q BT /F1 9 Tf (c) Tj ET",
       "",
       {{"F1", 7}, {"F2", 1}, {"F1", 0}}},
      {"a Tf never set", "BT 3 Tc (x) Tj ET BT /F1 10 Tf (y) Tj ET", "", {{"F1", 3}}},
      {"every parameter before BT",
       "2 Tc 3 Tw 80 Tz 14 TL 1 Tr 2 Ts /F2 11 Tf BT 10 20 Td (a b) Tj T* (c) Tj ET",
       "",
       {{"F2", 2}, {"F2", 2}}},
      {"an unmatched Q ends what is read back",
       "BT /F1 10 Tf 4 Tc (a) Tj ET Q BT /F2 10 Tf (b) Tj ET Q 6 Tw BT /F1 10 Tf (c) Tj ET",
       "",
       {{"F1", 4}, {"F2", 0}, {"F1", 0}}},
      {"cm, Tm and T* with leading set inside q",
       "q 2 0 0 2 10 10 cm q 20 TL Q BT /F1 10 Tf 1 0 0 1 5 50 Tm (a) Tj T* (b) Tj 0.5 0 0 0.5 0 0 Tm (c) Tj ET Q "
       "BT /F1 10 Tf (d) ' ET",
       "",
       {{"F1", 0}, {"F1", 0}, {"F1", 0}}},
      {"a gs with a Font entry sets the font, one without does not",
       "BT /F1 12 Tf /GN gs (a) Tj /GF gs 2 Tc (b) Tj /GN gs (c) Tj ET q /F2 8 Tf Q BT /GN gs (d) Tj ET",
       "",
       {{"F1", 0}, {"", 2}, {"", 2}, {"", 2}}},
      {"in a form XObject", "3 Tc /X1 Do", "q 9 Tc Q BT /F2 10 Tf 2 Tz (f) Tj ET 1 Tc BT /F1 7 Tf (g) Tj ET", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    DAL::Document::Ptr document = OpenDocument(Page(c.content, c.form), path);
    DAL::Core::Ptr core = document->GetCore();
    DAL::Core::AutoLock lock(core);
    const auto page = core->GetPages()[0];
    std::vector<DAL::Content::Ptr> contents = {core->GetContent(page)};
    if (!c.form.empty()) {
      ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form =
          DAL::GetInheritedResources(page)->XObject.items3.at("X1");
      contents.push_back(core->GetContent(form));
    }
    size_t read = 0;
    for (const DAL::Content::Ptr& content : contents) {
      const std::vector<DAL::TextToken::Ptr> tokens = DAL::TextToken::List(core, content);
      std::vector<std::string> indexed;
      for (const auto& token : tokens)
        indexed.push_back(Reading(*content, *token));
      ASSERT_NE(content->GetTextStateIndex(), nullptr);
      // Edited, the content reads by walking back.
      content->ReplaceOperator(content->GetOperators().begin(), content->GetOperators().front()->Clone());
      ASSERT_EQ(content->GetTextStateIndex(), nullptr);
      for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(indexed[i], Reading(*content, *tokens[i])) << "token " << i;
        if (content == contents.front() && i < c.fontsAndTc.size()) {
          EXPECT_EQ(TextTestSupport::FontNameOf(*content, *tokens[i]), c.fontsAndTc[i].first) << "token " << i;
          EXPECT_EQ(tokens[i]->GetTc(), c.fontsAndTc[i].second) << "token " << i;
        }
      }
      read += tokens.size();
    }
    EXPECT_GT(read, 0u);
  }
}

TEST(TextStateIndex, AnEditIsReadAtOnceAndTheSavedContentIndexedAnew) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(Page("BT /F1 10 Tf 1 Tc 10 10 Td (a) Tj ET BT 20 20 Td (b) Tj ET", ""), path);
  DAL::Core::Ptr core = document->GetCore();
  DAL::Core::AutoLock lock(core);
  DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
  std::vector<DAL::TextToken::Ptr> tokens = DAL::TextToken::List(core, content);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0]->GetTc(), 1);
  EXPECT_EQ(tokens[1]->GetTc(), 1);
  ASSERT_NE(content->GetTextStateIndex(), nullptr);
  document->TakeSnapshot();
  tokens[0]->SetTc(4);
  EXPECT_EQ(tokens[0]->GetTc(), 4);
  EXPECT_EQ(tokens[1]->GetTc(), 1);
  document->Undo(false);
  EXPECT_EQ(tokens[0]->GetTc(), 1);
  EXPECT_EQ(tokens[1]->GetTc(), 1);
  // Saved, the content is read off a new index that holds the edit.
  document->TakeSnapshot();
  tokens[1]->SetTc(6);
  content->Save();
  EXPECT_FALSE(content->IsModified());
  EXPECT_NE(content->GetTextStateIndex(), nullptr);
  EXPECT_EQ(tokens[0]->GetTc(), 1);
  EXPECT_EQ(tokens[1]->GetTc(), 6);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
