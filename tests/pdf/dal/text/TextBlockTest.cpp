// Text blocks: the lines of a text object, edited by lines and characters and
// aligned; saved pages read back with pdftotext, where untouched lines keep
// their places.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/dal/text/TextBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace TextBlockTestDetail {

using namespace DocumentTestSupport;

std::string BlockPage(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
           "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
           ">> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  return b.Build();
}

// Four lines: T*, a Td down, and one line of two tokens; then a second
// block placed by a scaled Tm per line.
const char* const kBlocks =
    "BT /F1 12 Tf 14 TL 20 250 Td (First line here) Tj T* (Second ) Tj (line) Tj T* (Third and longest line) Tj "
    "0 -14 Td (Fourth) Tj ET "
    "BT /F1 1 Tf 10 0 0 10 30 120 Tm (Fifth) Tj 10 0 0 10 60 105 Tm (Sixth line) Tj ET";

struct Block {
  std::string path;
  DAL::Document::Ptr document;
  DAL::Core::Ptr core;
  std::vector<DAL::TextBlock::Ptr> blocks;
};

Block OpenBlocks(const std::string& content) {
  Block b;
  b.document = OpenDocument(BlockPage(content), b.path);
  b.core = b.document->GetCore();
  b.blocks = DAL::TextBlock::List(b.core, b.core->GetContent(b.core->GetPages()[0]));
  return b;
}

// Lines come from T* and Td moving down; a Tm ends a block, so a text
// object placed by a Tm per line holds one block per line.
TEST(TextBlock, LinesOfATextObject) {
  Block b = OpenBlocks(kBlocks);
  DAL::Core::AutoLock lock(b.core);
  ASSERT_EQ(b.blocks.size(), 3u);
  DAL::TextBlock& block = *b.blocks[0];
  DAL::TextBlock::OldLines lines;
  block.GetLines(lines);
  ASSERT_EQ(lines.size(), 4u);
  std::vector<std::vector<DAL::TextObject::OpIt>> lineOps;
  std::vector<DAL::TextObject::OpIt> breakOps;
  block.GetOpIts(lineOps, breakOps);
  EXPECT_EQ(lineOps[1].size(), 2u);
  EXPECT_EQ(breakOps.size(), 3u);
  const wchar_t* texts[] = {L"First line here", L"Second line", L"Third and longest line", L"Fourth"};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(block.GetText(i), texts[i]) << i;
  // Boxes in the first line's space: the lines stand 14 apart, the third
  // is the widest.
  EXPECT_NEAR(lines[1].rect.y1, lines[0].rect.y1 - 14, 1e-6);
  EXPECT_NEAR(lines[3].rect.y1, lines[0].rect.y1 - 42, 1e-6);
  EXPECT_NEAR(lines[0].rect.x1, 0, 1e-6);
  EXPECT_GT(lines[2].rect.x2, lines[0].rect.x2);
  EXPECT_EQ(b.blocks[1]->GetText(0), L"Fifth");
  EXPECT_EQ(b.blocks[2]->GetText(0), L"Sixth line");
  // Lines that are not all there: nothing is removed.
  EXPECT_EQ(CodeOf([&]() { block.RemoveLines(3, 2); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { block.RemoveLines(5, 1); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { block.RemoveChars(0, 10, 6); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { block.AddChars(0, 0, std::wstring(L"\u4E2D")); }), "MUZ::ERR_CANNOT_MAP_CHARACTER");
  EXPECT_EQ(CodeOf([&]() { block.SetText(L"Other"); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_EQ(CodeOf([&]() { block.SetText(1, L"Other"); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_EQ(CodeOf([&]() { block.SetLineSpacing(1, 20); }), "MUZ::ERR_NOT_IMPLEMENTED");
  block.RemoveLines(1, 0);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(block.GetText(i), texts[i]) << i;
}

struct PeerLine {
  double y = 0, x0 = 0, x1 = 0;
  std::string text;
};

// pdftotext -bbox words grouped into lines by their top.
std::vector<PeerLine> PeerLines(const std::string& path) {
  std::string html;
  Run("pdftotext -bbox '" + path + "' -", &html);
  std::vector<PeerLine> lines;
  static const std::regex word(
      "<word xMin=\"([-0-9.e]+)\" yMin=\"([-0-9.e]+)\" xMax=\"([-0-9.e]+)\" yMax=\"([-0-9.e]+)\">(.*)</word>");
  std::istringstream in(html);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, word))
      continue;
    const double x0 = std::stod(m[1]), y = std::stod(m[2]), x1 = std::stod(m[3]);
    if (!lines.empty() && std::fabs(lines.back().y - y) < 0.5) {
      lines.back().x0 = std::min(lines.back().x0, x0);
      lines.back().x1 = std::max(lines.back().x1, x1);
      lines.back().text += " " + std::string(m[5]);
    } else {
      lines.push_back({y, x0, x1, m[5]});
    }
  }
  return lines;
}

// Removed lines close up: the lines after them move up by the removed
// breaks and keep their horizontal places; every other line stays.
TEST(TextBlock, SavedLineEditsReadBackAndOtherLinesStay) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  struct Case {
    const char* name;
    size_t block;
    std::function<void(DAL::TextBlock&)> edit;
    std::vector<std::string> lines;   // pdftotext's lines after
    size_t changed;                   // the line that may move along (its index before)
    std::map<std::string, double> up; // lines that move up, and by how much
  };
  const auto replace = [](size_t line, size_t count, const wchar_t* text) {
    return [=](DAL::TextBlock& b) {
      b.RemoveChars(line, 0, count);
      b.AddChars(line, 0, std::wstring(text));
    };
  };
  const Case cases[] = {
      {"remove a line",
       0,
       [](DAL::TextBlock& b) { b.RemoveLines(1, 1); },
       {"First line here", "Third and longest line", "Fourth", "Fifth", "Sixth line"},
       1,
       {{"Third and longest line", 14}, {"Fourth", 14}}},
      {"remove two lines, one of two tokens",
       0,
       [](DAL::TextBlock& b) { b.RemoveLines(1, 2); },
       {"First line here", "Fourth", "Fifth", "Sixth line"},
       1,
       {{"Fourth", 28}}},
      {"remove the last lines",
       0,
       [](DAL::TextBlock& b) { b.RemoveLines(2, 2); },
       {"First line here", "Second line", "Fifth", "Sixth line"},
       2,
       {}},
      {"replace a line of two tokens",
       0,
       replace(1, 11, L"Replaced"),
       {"First line here", "Replaced", "Third and longest line", "Fourth", "Fifth", "Sixth line"},
       1,
       {}},
      {"insert characters",
       0,
       [](DAL::TextBlock& b) { b.AddChars(1, 7, std::wstring(L"X")); },
       {"First line here", "Second Xline", "Third and longest line", "Fourth", "Fifth", "Sixth line"},
       1,
       {}},
      {"remove characters",
       0,
       [](DAL::TextBlock& b) { b.RemoveChars(2, 0, 10); },
       {"First line here", "Second line", "longest line", "Fourth", "Fifth", "Sixth line"},
       2,
       {}},
      {"remove across tokens",
       0,
       [](DAL::TextBlock& b) { b.RemoveChars(1, 3, 6); },
       {"First line here", "Secne", "Third and longest line", "Fourth", "Fifth", "Sixth line"},
       1,
       {}},
      {"scaled: replace a line",
       1,
       replace(0, 5, L"Five"),
       {"First line here", "Second line", "Third and longest line", "Fourth", "Five", "Sixth line"},
       4,
       {}},
  };
  const std::string dir = WorkDir("text-blocks");
  WriteFile(dir + "/original.pdf", BlockPage(kBlocks));
  const std::vector<PeerLine> before = PeerLines(dir + "/original.pdf");
  ASSERT_EQ(before.size(), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block b = OpenBlocks(kBlocks);
    {
      DAL::Core::AutoLock lock(b.core);
      b.document->TakeSnapshot();
      c.edit(*b.blocks[c.block]);
      b.document->Save(nullptr);
    }
    ASSERT_TRUE(QpdfCheck(b.path));
    const std::vector<PeerLine> after = PeerLines(b.path);
    std::vector<std::string> texts;
    for (const PeerLine& l : after)
      texts.push_back(l.text);
    EXPECT_EQ(texts, c.lines);
    for (size_t i = 0; i < before.size(); ++i) {
      if (i == c.changed)
        continue;
      const auto up = c.up.find(before[i].text);
      for (const PeerLine& l : after)
        if (l.text == before[i].text) {
          EXPECT_NEAR(l.y, before[i].y - (up == c.up.end() ? 0 : up->second), 0.5) << l.text;
          EXPECT_NEAR(l.x0, before[i].x0, 0.5) << l.text;
        }
    }
  }
}

TEST(TextBlock, SavedAlignmentLinesUpEdgesOrCentres) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  // Lines starting at different places, one of two tokens, one placed by a
  // scaled Tm.
  const std::string content = "BT /F1 12 Tf 20 250 Td (Short) Tj 40 -14 Td (A longer line of text) Tj "
                              "-30 -14 Td (Two ) Tj (tokens) Tj /F1 1 Tf 12 0 0 12 50 208 Tm (Scaled) Tj ET";
  for (DAL::TextBlock::AlignmentMethod alignment :
       {DAL::TextBlock::Left, DAL::TextBlock::Center, DAL::TextBlock::Right}) {
    SCOPED_TRACE(static_cast<int>(alignment));
    Block b = OpenBlocks(content);
    {
      DAL::Core::AutoLock lock(b.core);
      // The Tf ends the first block; the scaled line is a block of its own.
      ASSERT_EQ(b.blocks.size(), 2u);
      ASSERT_EQ(b.blocks[0]->GetLinesNum(), 3u);
      b.document->TakeSnapshot();
      b.blocks[0]->AlignHor(alignment);
      b.document->Save(nullptr);
    }
    const std::vector<PeerLine> lines = PeerLines(b.path);
    ASSERT_EQ(lines.size(), 4u);
    // The other block stays where it was.
    EXPECT_NEAR(lines[3].x0, 50, 0.5);
    for (size_t i = 0; i < 3; ++i) {
      const PeerLine& l = lines[i];
      if (alignment == DAL::TextBlock::Left)
        EXPECT_NEAR(l.x0, 20, 0.5) << l.text;
      else if (alignment == DAL::TextBlock::Right)
        EXPECT_NEAR(l.x1, lines[1].x1, 0.5) << l.text;
      else
        EXPECT_NEAR((l.x0 + l.x1) / 2, (lines[0].x0 + lines[0].x1) / 2, 0.5) << l.text;
    }
    // The block keeps its extent: its left edge at 20 (the first line's)
    // and its right edge where the long line ends; no line moves up or down.
    if (alignment == DAL::TextBlock::Right) {
      EXPECT_NEAR(lines[1].x0, 60, 0.5);
    }
    if (alignment == DAL::TextBlock::Center) {
      EXPECT_NEAR((lines[1].x0 + lines[1].x1) / 2, (20 + 60 + (lines[1].x1 - lines[1].x0)) / 2, 0.5);
    }
    EXPECT_NEAR(lines[0].y + 14, lines[1].y, 0.5);
    EXPECT_NEAR(lines[1].y + 14, lines[2].y, 0.5);
  }
}

// Text operators given more operands than they take are kept as they were
// written and belong to no block: a block ends before one, and deleting a
// block takes away its own text only.
TEST(TextBlock, OperatorsWithExtraOperandsEndBlocksAndStay) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  const std::string content = "BT /F1 12 Tf 20 250 Td (Hidden ) (Shown) Tj 5 0 -14 Td (Next) Tj "
                              "9 2 1 (Quoted) \" ET BT /F1 12 Tf 20 150 Td (Kept) Tj ET";
  Block b = OpenBlocks(content);
  {
    DAL::Core::AutoLock lock(b.core);
    ASSERT_EQ(b.blocks.size(), 2u);
    ASSERT_EQ(b.blocks[0]->GetLinesNum(), 1u);
    EXPECT_EQ(b.blocks[0]->GetText(0), L"Next");
    b.document->TakeSnapshot();
    b.blocks[0]->Delete();
    EXPECT_TRUE(b.blocks[0]->IsNull());
    EXPECT_EQ(CodeOf([&] { b.blocks[0]->GetText(0); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    const std::vector<DAL::TextBlock::Ptr> left =
        DAL::TextBlock::List(b.core, b.core->GetContent(b.core->GetPages()[0]));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->GetText(0), L"Kept");
    b.document->Save(nullptr);
  }
  ASSERT_TRUE(QpdfCheck(b.path));
  std::vector<std::string> texts;
  for (const PeerLine& l : PeerLines(b.path))
    texts.push_back(l.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Kept"), 1) << ::testing::PrintToString(texts);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Next"), 0) << ::testing::PrintToString(texts);
  std::string qdf;
  AdpTestSupport::Run("qpdf --qdf --object-streams=disable '" + b.path + "' -", &qdf);
  EXPECT_EQ(qdf.find("Next"), std::string::npos);
  EXPECT_NE(qdf.find("(Hidden ) (Shown) Tj"), std::string::npos) << qdf;
  EXPECT_NE(qdf.find("9 2 1 (Quoted)"), std::string::npos) << qdf;
}

// The corners of every character of a block, in user space.
std::vector<std::pair<double, double>> CornersUS(const DAL::TextBlock& block) {
  const MatrixOC2US f = block.GetTransMtxF();
  DAL::TextBlock::OldLines lines;
  block.GetLines(lines);
  std::vector<std::pair<double, double>> corners;
  for (const DAL::TextBlock::OldLine& line : lines)
    for (const DAL::TextObject::OldChar& c : line.chars)
      for (const auto& p : {std::make_pair(c.rect.x1, c.rect.y1), std::make_pair(c.rect.x2, c.rect.y2)})
        corners.emplace_back(f.a * p.first + f.c * p.second + f.e, f.b * p.first + f.d * p.second + f.f);
  return corners;
}

// A block back at its defaults has no spacing, scaling 1, filled glyphs and
// no rise over all its lines; the text after it keeps its own state.
TEST(TextBlock, DefaultsResetTheTextStateOfTheWholeBlock) {
  typedef ADP::Content::Operator_Tr M;
  Block b = OpenBlocks("BT /F1 12 Tf 2 Tc 3 Tw 50 Tz 1 Tr 4 Ts 20 250 Td (Alpha) Tj T* (Beta) Tj ET "
                       "BT /F1 12 Tf 20 100 Td (Later) Tj ET");
  DAL::Core::AutoLock lock(b.core);
  ASSERT_EQ(b.blocks.size(), 2u);
  ASSERT_EQ(b.blocks[0]->GetLinesNum(), 2u);
  b.blocks[0]->ResetPropertiesToDefaults();
  const std::vector<DAL::TextBlock::Ptr> again =
      DAL::TextBlock::List(b.core, b.core->GetContent(b.core->GetPages()[0]));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0]->GetText(0), L"Alpha");
  EXPECT_EQ(again[0]->GetText(1), L"Beta");
  EXPECT_EQ(again[0]->GetTc(), 0);
  EXPECT_EQ(again[0]->GetTw(), 0);
  EXPECT_EQ(again[0]->GetHorScaling(), 1.0);
  EXPECT_EQ(again[0]->GetTmode(), M::FillText);
  EXPECT_EQ(again[0]->GetTextRise(), 0);
  // The text state outlives ET: the later text object still draws with it.
  EXPECT_EQ(again[1]->GetTc(), 2);
  EXPECT_EQ(again[1]->GetTw(), 3);
  EXPECT_EQ(again[1]->GetHorScaling(), 0.5);
  EXPECT_EQ(again[1]->GetTmode(), M::StrokeText);
  EXPECT_EQ(again[1]->GetTextRise(), 4);
}

// A block of several lines and text operators is placed as one: its lines
// move, turn, scale and skew together about the point given, and the text
// after it, on its last line and below, keeps its place on the page.
TEST(TextBlock, PlacementMovesAllLinesAndKeepsLaterText) {
  const std::string content = "BT /F1 12 Tf 20 250 Td (Alpha) Tj 14 TL ( Beta) Tj T* (Gamma) Tj 0 -20 Td (Delta) Tj "
                              "/F1 10 Tf ( Tail) Tj T* (After) Tj ET";
  typedef std::function<std::pair<double, double>(double, double)> Map; // offset from the point
  const double px = 30, py = 240, t = std::tan(0.2);
  const struct Case {
    const char* name;
    std::function<void(DAL::TextBlock&)> edit;
    Map map;   // what the edit does to a character's corner, about (px, py)
    bool ocIs; // the corners after are the block's own coordinates under the new matrix
  } cases[] = {
      {"translate", [](DAL::TextBlock& b) { b.Translate(OffsetUS(15, -30)); },
       [](double x, double y) { return std::make_pair(x + 15, y - 30); }, false},
      {"rotate", [&](DAL::TextBlock& b) { b.Rotate(PointUS(px, py), 90); },
       [](double x, double y) { return std::make_pair(y, -x); }, false},
      {"scale", [&](DAL::TextBlock& b) { b.Scale(PointUS(px, py), 2, 0.5); },
       [](double x, double y) { return std::make_pair(2 * x, 0.5 * y); }, false},
      {"skew", [&](DAL::TextBlock& b) { b.Skew(PointUS(px, py), 0, 0.2); },
       [t](double x, double y) { return std::make_pair(x + t * y, y); }, false},
      {"shear", [&](DAL::TextBlock& b) { b.Shear(PointUS(px, py), 0, 0.5); },
       [](double x, double y) { return std::make_pair(x, y + 0.5 * x); }, false},
      {"flatten", [](DAL::TextBlock& b) { b.FlattenTransMtx(); },
       [](double x, double y) { return std::make_pair(x, y); }, false},
      {"font size doubled",
       [](DAL::TextBlock& b) {
         DAL::TextObject::Tffs size;
         size.size = 24;
         b.SetTffs(size);
       },
       [](double x, double y) { return std::make_pair(x, y); }, true},
      {"new matrix", [](DAL::TextBlock& b) { b.SetTransMtxF(MatrixOC2US(0, 1, -1, 0, 200, 50)); },
       [](double x, double y) { return std::make_pair(x, y); }, true},
      {"defaults", [](DAL::TextBlock& b) { b.ResetPropertiesToDefaults(); },
       [](double x, double y) { return std::make_pair(x, y); }, true},
  };
  const std::string dir = WorkDir("text-block-placement");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block b = OpenBlocks(content);
    DAL::Core::AutoLock lock(b.core);
    ASSERT_EQ(b.blocks.size(), 2u);
    DAL::TextBlock& block = *b.blocks[0];
    ASSERT_EQ(block.GetLinesNum(), 3u);
    DAL::TextBlock::OldLines oc;
    block.GetLines(oc);
    const auto before = CornersUS(block), laterBefore = CornersUS(*b.blocks[1]);
    b.document->TakeSnapshot();
    c.edit(block);
    // Still one block of the same three lines, the text after it unchanged.
    const std::vector<DAL::TextBlock::Ptr> again =
        DAL::TextBlock::List(b.core, b.core->GetContent(b.core->GetPages()[0]));
    ASSERT_EQ(again.size(), 2u);
    ASSERT_EQ(again[0]->GetLinesNum(), 3u);
    EXPECT_EQ(again[0]->GetText(0), L"Alpha Beta");
    EXPECT_EQ(again[0]->GetText(2), L"Delta");
    const auto after = CornersUS(*again[0]), laterAfter = CornersUS(*again[1]);
    ASSERT_EQ(after.size(), before.size());
    const MatrixOC2US f = again[0]->GetTransMtxF();
    const double scale = std::string(c.name) == "font size doubled" ? 2 : 1;
    size_t i = 0;
    for (const DAL::TextBlock::OldLine& line : oc)
      for (const DAL::TextObject::OldChar& ch : line.chars)
        for (const auto& p : {std::make_pair(ch.rect.x1, ch.rect.y1), std::make_pair(ch.rect.x2, ch.rect.y2)}) {
          std::pair<double, double> want;
          if (c.ocIs) {
            const double x = p.first * scale, y = p.second * scale;
            want = {f.a * x + f.c * y + f.e, f.b * x + f.d * y + f.f};
          } else {
            const auto moved = c.map(before[i].first - px, before[i].second - py);
            want = {moved.first + px, moved.second + py};
          }
          EXPECT_NEAR(after[i].first, want.first, 1e-6) << i;
          EXPECT_NEAR(after[i].second, want.second, 1e-6) << i;
          ++i;
        }
    ASSERT_EQ(laterAfter.size(), laterBefore.size());
    for (size_t j = 0; j < laterBefore.size(); ++j) {
      EXPECT_NEAR(laterAfter[j].first, laterBefore[j].first, 1e-6) << j;
      EXPECT_NEAR(laterAfter[j].second, laterBefore[j].second, 1e-6) << j;
    }
    b.document->Save(nullptr);
    ASSERT_TRUE(QpdfCheck(b.path));
    // Kept to be looked at: pdftoppm draws each edit's page from here.
    std::string name = c.name;
    std::replace(name.begin(), name.end(), ' ', '-');
    WriteFile(dir + "/" + name + ".pdf", ReadFile(b.path));
  }
  // A block that starts after other text on its line: its later line goes
  // with it, the text before it stays.
  Block b = OpenBlocks(content);
  DAL::Core::AutoLock lock(b.core);
  ASSERT_EQ(b.blocks.size(), 2u);
  const auto tail = CornersUS(*b.blocks[1]), head = CornersUS(*b.blocks[0]);
  b.blocks[1]->Rotate(PointUS(px, py), 90);
  const std::vector<DAL::TextBlock::Ptr> again =
      DAL::TextBlock::List(b.core, b.core->GetContent(b.core->GetPages()[0]));
  ASSERT_EQ(again.size(), 2u);
  ASSERT_EQ(again[1]->GetLinesNum(), 2u);
  EXPECT_EQ(again[1]->GetText(1), L"After");
  const auto tailAfter = CornersUS(*again[1]), headAfter = CornersUS(*again[0]);
  ASSERT_EQ(tailAfter.size(), tail.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    EXPECT_NEAR(tailAfter[i].first, px + (tail[i].second - py), 1e-6) << i;
    EXPECT_NEAR(tailAfter[i].second, py - (tail[i].first - px), 1e-6) << i;
  }
  ASSERT_EQ(headAfter.size(), head.size());
  for (size_t i = 0; i < head.size(); ++i) {
    EXPECT_NEAR(headAfter[i].first, head[i].first, 1e-6) << i;
    EXPECT_NEAR(headAfter[i].second, head[i].second, 1e-6) << i;
  }
  b.document->Save(nullptr);
  ASSERT_TRUE(QpdfCheck(b.path));
  WriteFile(dir + "/tail-rotated.pdf", ReadFile(b.path));
}

} // namespace TextBlockTestDetail
} // namespace MUZ
} // namespace Brevanteclor
