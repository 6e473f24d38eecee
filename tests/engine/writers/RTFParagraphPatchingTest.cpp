// The rich-text writer goes back into a paragraph it has begun: room after
// it for a lowered figure goes into its head, and a later row with a word
// at a stop gets a line break before it, never a second one.
#include "tests/engine/EngineTestSupport.h"

#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/RTFDocumentWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

// Plain Arial at 12 points.
struct PatchFonts {
  PatchFonts() : trackers(std::make_shared<FontTrackers>()) {
    auto font = std::make_shared<Font>();
    font->isOutlineFont = true;
    Font::Substitute arial;
    arial.matchText1[0] = arial.matchText2[0] = L"Arial";
    font->SetSubstitute(arial);
    plain = trackers->GetFontID(font, 0x000000, false, 12.0);
  }
  std::shared_ptr<FontTrackers> trackers;
  FontID plain = 0;
};

DocLine PatchLine(double top, int paragraph) {
  DocLine line;
  line.left = 72;
  line.right = 400;
  line.top = top;
  line.RowBaseline = top + 12;
  line.size = 12;
  line.tokens = 1;
  line.halfPoints = 24;
  line.paragraph = paragraph;
  return line;
}

DocRun PatchRun(const std::u16string& text, FontID font, double bottom, int shift = 0) {
  DocRun run;
  run.text = text;
  run.font = font;
  run.Bottom = bottom;
  run.shift = shift;
  return run;
}

// The flowing RTF of the page, from the first paragraph's head to the end.
std::string PatchedBody(const PatchFonts& fonts, const DocPage& page) {
  DocumentFonts documentFonts(fonts.trackers);
  KOB::U8String memory;
  {
    RTFDocumentWriter rtf(documentFonts, false, L"", &memory);
    rtf.WritePage(page);
    rtf.Finish();
  }
  const std::string all(memory.begin(), memory.end());
  const size_t from = all.find("\\pard\\plain\\li");
  return from == std::string::npos ? "missing in " + all : all.substr(from);
}

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
    ++n;
  return n;
}

TEST(RTFParagraphPatching, ALoweredFigureAsksRoomAfterItsParagraph) {
  PatchFonts fonts;
  struct Case {
    const char* what;
    int shift;
    bool first;
    bool room;
  };
  const std::vector<Case> cases = {
      {"lowered two points after text on the baseline", -4, false, true},
      {"lowered less", -3, false, false},
      {"lowered more", -5, false, false},
      {"raised", 4, false, false},
      {"lowered at the line's start: nothing before it", -4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    DocLine line = PatchLine(88, 0);
    line.RowBaseline = 102;
    if (!c.first)
      line.runs.push_back(PatchRun(u"water H", fonts.plain, 100));
    line.runs.push_back(PatchRun(u"2", fonts.plain, 102, c.shift));
    line.runs.push_back(PatchRun(u"O and more", fonts.plain, 100));
    page.lines.push_back(line);
    // A second paragraph with a lowered figure of its own asks its own room.
    DocLine next = PatchLine(130, 1);
    next.runs.push_back(PatchRun(u"plain text", fonts.plain, 142));
    page.lines.push_back(next);
    const std::string body = PatchedBody(fonts, page);
    const size_t second = body.find("\\pard", 1);
    ASSERT_NE(second, std::string::npos) << body;
    const std::string head = body.substr(0, body.find(' '));
    // The word stands in the head, before the blank that closes it, once.
    EXPECT_EQ(Count(head, "\\sa40"), c.room ? 1u : 0u) << body;
    EXPECT_EQ(Count(body, "\\sa40"), c.room ? 1u : 0u) << body;
    // The line's text is whole after the insertion.
    EXPECT_NE(body.find("O and more\\par"), std::string::npos) << body;
  }
}

TEST(RTFParagraphPatching, ALaterRowWithAWordAtAStopBreaksOnce) {
  PatchFonts fonts;
  struct Case {
    const char* what;
    DocLine::LineEnd end;
    bool apart;
    size_t breaks;
  };
  const std::vector<Case> cases = {
      {"run on, a word at a stop: the row breaks", DocLine::wraps, true, 1},
      {"broken already: no second break", DocLine::breaks, true, 1},
      {"run on, no word apart: no break", DocLine::wraps, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocPage page;
    DocLine first = PatchLine(88, 0);
    first.runs.push_back(PatchRun(u"Items of the month", fonts.plain, 100));
    first.rtfEnd = c.end;
    page.lines.push_back(first);
    DocLine later = PatchLine(102, 0);
    later.runs.push_back(PatchRun(u"Wages", fonts.plain, 114));
    if (c.apart) {
      DocRun amount = PatchRun(u"$40", fonts.plain, 114);
      amount.tabAt = 300;
      amount.tabEnd = 320;
      amount.tabLead = 100;
      later.runs.push_back(amount);
    }
    page.lines.push_back(later);
    const std::string body = PatchedBody(fonts, page);
    EXPECT_EQ(Count(body, "\\line"), c.breaks) << body;
    // The break stands between the rows, and the later row's word keeps
    // its stop.
    const size_t month = body.find("month"), wages = body.find("Wages");
    ASSERT_NE(month, std::string::npos) << body;
    ASSERT_NE(wages, std::string::npos) << body;
    if (c.breaks) {
      EXPECT_NE(body.substr(month, wages - month).find("\\line"), std::string::npos) << body;
    }
    if (c.apart) {
      EXPECT_NE(body.find("\\tab $40"), std::string::npos) << body;
    }
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
