// Text blocks: the lines of a text object, edited by lines and characters and
// aligned; saved pages read back with pdftotext, where untouched lines keep
// their places.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/dal/text/TextBlock.h"

#include <gtest/gtest.h>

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

TEST(TextBlock, LinesOfATextObject) {
  Block b = OpenBlocks(kBlocks);
  DAL::Core::AutoLock lock(b.core);
  ASSERT_EQ(b.blocks.size(), 2u);
  const auto lines = b.blocks[0]->GetLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].tokens.size(), 2u);
  EXPECT_EQ(b.blocks[0]->GetText(), u"First line here\nSecond line\nThird and longest line\nFourth");
  // Boxes in the first line's space: the lines stand 14 apart, the third
  // is the widest.
  EXPECT_NEAR(lines[1].y0, lines[0].y0 - 14, 1e-6);
  EXPECT_NEAR(lines[3].y0, lines[0].y0 - 42, 1e-6);
  EXPECT_NEAR(lines[0].x0, 0, 1e-6);
  EXPECT_GT(lines[2].x1, lines[0].x1);
  EXPECT_EQ(b.blocks[1]->GetText(), u"Fifth\nSixth line");
  EXPECT_EQ(CodeOf([&]() { b.blocks[0]->RemoveLine(4); }), "MUZ::ERR_WRONG_PARAM");
  // Lines that are not all there: nothing is removed.
  EXPECT_EQ(CodeOf([&]() { b.blocks[0]->RemoveLines(3, 2); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { b.blocks[0]->RemoveLines(5, 0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { b.blocks[0]->RemoveChars(0, 10, 6); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { b.blocks[0]->SetLineText(0, u"\u4E2D"); }), "MUZ::ERR_CANNOT_MAP_CHARACTER");
  EXPECT_EQ(b.blocks[0]->GetText(), u"First line here\nSecond line\nThird and longest line\nFourth");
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

TEST(TextBlock, SavedLineEditsReadBackAndOtherLinesStay) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  struct Case {
    const char* name;
    size_t block;
    std::function<void(DAL::TextBlock&)> edit;
    std::vector<std::string> lines; // pdftotext's lines after
    size_t changed;                 // the line that may move (its index before)
  };
  const Case cases[] = {
      {"remove a line", 0, [](DAL::TextBlock& b) { b.RemoveLine(1); },
       {"First line here", "Third and longest line", "Fourth", "Fifth", "Sixth line"}, 1},
      {"remove two lines, one of two tokens", 0, [](DAL::TextBlock& b) { b.RemoveLines(1, 2); },
       {"First line here", "Fourth", "Fifth", "Sixth line"}, 1},
      {"remove the last lines", 0, [](DAL::TextBlock& b) { b.RemoveLines(2, 2); },
       {"First line here", "Second line", "Fifth", "Sixth line"}, 2},
      {"replace a line of two tokens", 0, [](DAL::TextBlock& b) { b.SetLineText(1, u"Replaced"); },
       {"First line here", "Replaced", "Third and longest line", "Fourth", "Fifth", "Sixth line"}, 1},
      {"insert characters", 0, [](DAL::TextBlock& b) { b.AddChars(1, 7, u"X"); },
       {"First line here", "Second Xline", "Third and longest line", "Fourth", "Fifth", "Sixth line"}, 1},
      {"remove characters", 0, [](DAL::TextBlock& b) { b.RemoveChars(2, 0, 10); },
       {"First line here", "Second line", "longest line", "Fourth", "Fifth", "Sixth line"}, 2},
      {"remove across tokens", 0, [](DAL::TextBlock& b) { b.RemoveChars(1, 3, 6); },
       {"First line here", "Secne", "Third and longest line", "Fourth", "Fifth", "Sixth line"}, 1},
      {"scaled: replace a line", 1, [](DAL::TextBlock& b) { b.SetLineText(0, u"Five"); },
       {"First line here", "Second line", "Third and longest line", "Fourth", "Five", "Sixth line"}, 4},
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
      for (const PeerLine& l : after)
        if (l.text == before[i].text) {
          EXPECT_NEAR(l.y, before[i].y, 0.5) << l.text;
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
      ASSERT_EQ(b.blocks.size(), 1u);
      ASSERT_EQ(b.blocks[0]->GetLines().size(), 4u);
      b.document->TakeSnapshot();
      b.blocks[0]->AlignHor(alignment);
      b.document->Save(nullptr);
    }
    const std::vector<PeerLine> lines = PeerLines(b.path);
    ASSERT_EQ(lines.size(), 4u);
    for (const PeerLine& l : lines) {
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

// Text operators given more operands than they take are read as drawing
// shows them (with their last operands, a Td down still starting a line);
// deleting the block takes away what they show, while what a " of them sets
// of the text state stays.
TEST(TextBlock, OperatorsWithExtraOperandsAreLinesAsDrawn) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  const std::string content = "BT /F1 12 Tf 20 250 Td (Hidden ) (Shown) Tj 5 0 -14 Td (Next) Tj "
                              "9 2 1 (Quoted) \" ET BT /F1 12 Tf 20 150 Td (Kept) Tj ET";
  Block b = OpenBlocks(content);
  {
    DAL::Core::AutoLock lock(b.core);
    ASSERT_EQ(b.blocks.size(), 2u);
    EXPECT_EQ(b.blocks[0]->GetText(), u"Shown\nNext");
    b.document->TakeSnapshot();
    b.blocks[0]->Delete();
    const std::vector<DAL::TextBlock::Ptr> left = DAL::TextBlock::List(b.core, b.core->GetContent(b.core->GetPages()[0]));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->GetText(), u"Kept");
    b.document->Save(nullptr);
  }
  ASSERT_TRUE(QpdfCheck(b.path));
  std::vector<std::string> texts;
  for (const PeerLine& l : PeerLines(b.path))
    texts.push_back(l.text);
  EXPECT_EQ(texts, std::vector<std::string>{"Kept"});
  // The " of four operands set word and character spacing: they stay.
  std::string qdf;
  AdpTestSupport::Run("qpdf --qdf --object-streams=disable '" + b.path + "' -", &qdf);
  EXPECT_NE(qdf.find("2 Tw"), std::string::npos) << qdf;
  EXPECT_NE(qdf.find("1 Tc"), std::string::npos);
  EXPECT_EQ(qdf.find("Shown"), std::string::npos);
  EXPECT_EQ(qdf.find("Hidden"), std::string::npos);
  EXPECT_EQ(qdf.find("Quoted"), std::string::npos);
}

} // namespace TextBlockTestDetail
} // namespace MUZ
} // namespace Brevanteclor
