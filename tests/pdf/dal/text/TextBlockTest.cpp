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
  for (DAL::TextBlock::AlignmentMethod alignment : {DAL::TextBlock::Left, DAL::TextBlock::Center, DAL::TextBlock::Right}) {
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
    const std::vector<DAL::TextBlock::Ptr> left = DAL::TextBlock::List(b.core, b.core->GetContent(b.core->GetPages()[0]));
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

} // namespace TextBlockTestDetail
} // namespace MUZ
} // namespace Brevanteclor
