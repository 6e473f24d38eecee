// The rich-text writer's run state: a line's runs write their character
// format where it changes, struck-out text stands in a group, a link's
// field holds its own format, raised text moves by its shift and returns
// to the baseline; the groups always close, and readers keep the text.
#include "tests/engine/EngineTestSupport.h"

#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/RTFDocumentWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// Plain Arial at 12 points, its struck-out and underlined forms, and a
// 9-point bold one.
struct RunFonts {
  // The bold substitute replaces the regular one on the same Font only after the three regular IDs
  // are taken. The expected strings rely on that order: \b appears for small alone, while plain,
  // struck and underlined give \b0.
  RunFonts() : trackers(std::make_shared<FontTrackers>()) {
    auto font = std::make_shared<Font>();
    font->isOutlineFont = true;
    Font::Substitute arial;
    arial.matchText1[0] = arial.matchText2[0] = L"Arial";
    font->SetSubstitute(arial);
    plain = trackers->GetFontID(font, 0x000000, false, 12.0);
    // The struck and underlined forms are derived from the ID of plain, so they keep its face and
    // size (\f1\fs24).
    struck = trackers->GetStrikeOutFontID(plain);
    underlined = trackers->GetUnderlineFontID(plain);
    arial.bold = true;
    font->SetSubstitute(arial);
    small = trackers->GetFontID(font, 0xFF0000, false, 9.0);
  }
  // The IDs below belong to these trackers, so LineBody hands the same object to DocumentFonts.
  std::shared_ptr<FontTrackers> trackers;
  FontID plain = 0, struck = 0, underlined = 0, small = 0;
};

struct RunSpec {
  // Link and shift may be left out; a run with a shift but no link passes an empty link first, as
  // in {u"2", fonts.plain, "", 6}.
  RunSpec(std::u16string t, FontID f, std::string l = std::string(), int s = 0)
      : text(std::move(t)), font(f), link(std::move(l)), shift(s) {}
  std::u16string text;
  FontID font = 0;
  std::string link;
  int shift = 0;
};

// The body of a one-line page (its paragraph, from the line's first format
// word to the paragraph's end).
std::string LineBody(const RunFonts& fonts, const std::vector<RunSpec>& runs, std::string* whole = nullptr) {
  DocPage page;
  DocLine line;
  line.left = 72;
  line.right = 300;
  line.top = 88;
  line.RowBaseline = 100;
  line.size = 12;
  line.tokens = 1;
  for (const RunSpec& spec : runs) {
    DocRun run;
    run.text = spec.text;
    run.font = spec.font;
    run.link = spec.link;
    run.shift = spec.shift;
    line.runs.push_back(run);
  }
  page.lines.push_back(line);
  // Made anew for each call, so colour numbers start over with each case: \cf2 belongs to small in
  // one expected string and to struck in another.
  DocumentFonts documentFonts(fonts.trackers);
  KOB::U8String memory;
  {
    // The writer holds a pointer to memory; the block ends its life before the buffer is read.
    RTFDocumentWriter rtf(documentFonts, false, L"", &memory);
    rtf.WritePage(page);
    rtf.Finish();
  }
  const std::string all(memory.begin(), memory.end());
  // Filled before the markers are looked for, so the caller can check the groups even when the
  // body is not found.
  if (whole)
    *whole = all;
  // If the first marker is missing, from is npos and the second search fails as well, so one test
  // below covers both. The message returned then matches no expected body and shows the whole text
  // in the failure.
  const size_t from = all.find("\\expndtw");
  const size_t to = all.find("\\par", from);
  if (from == std::string::npos || to == std::string::npos)
    return "missing in " + all;
  return all.substr(from, to - from);
}

// Open groups left at the end of the text (escaped braces are text).
int OpenGroups(const std::string& rtf) {
  // Above zero, groups were left open; below zero, too many were closed.
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    // Skips the character after a backslash, so \{ does not count. For a control word such as
    // \strike only the s is skipped, and the other letters change nothing.
    if (rtf[i] == '\\')
      ++i;
    else if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}')
      --depth;
  }
  return depth;
}

TEST(RTFRunState, FormatsAreWrittenWhereTheyChange) {
  RunFonts fonts;
  const std::string plain = "\\ul0\\nosupersub\\cf1\\f1\\fs24\\b0\\i0 ";
  struct Case {
    const char* what;
    std::vector<RunSpec> runs;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"one font: one switch", {{u"one ", fonts.plain}, {u"two", fonts.plain}},
       "\\expndtw0\\charscalex100" + plain + "one two"},
      {"a change of font switches, whole",
       {{u"big ", fonts.plain}, {u"small", fonts.small}},
       "\\expndtw0\\charscalex100" + plain + "big \\ul0\\nosupersub\\cf2\\f1\\fs18\\b\\i0 small"},
      {"struck-out text is a group of its own, closed at the next format",
       {{u"a ", fonts.plain}, {u"gone", fonts.struck}, {u" b", fonts.plain}},
       "\\expndtw0\\charscalex100" + plain + "a \\ul0\\nosupersub\\cf2\\f1\\fs24\\b0\\i0{\\strike gone}" + plain +
           " b"},
      {"a struck-out group ends with the line", {{u"a ", fonts.plain}, {u"gone", fonts.struck}},
       "\\expndtw0\\charscalex100" + plain + "a \\ul0\\nosupersub\\cf2\\f1\\fs24\\b0\\i0{\\strike gone}"},
      {"an underline left on is switched off after the line", {{u"a ", fonts.plain}, {u"under", fonts.underlined}},
       "\\expndtw0\\charscalex100" + plain + "a \\ul0\\nosupersub\\cf2\\f1\\fs24\\b0\\i0\\ul under\\ul0 "},
      {"a link's field writes its format inside, and the format again after it; its text is underlined only in an "
       "underlined font",
       {{u"see ", fonts.plain}, {u"here", fonts.plain, "https://x.test/"}, {u".", fonts.plain}},
       "\\expndtw0\\charscalex100" + plain + "see {\\field{\\*\\fldinst HYPERLINK \"https://x.test/\"}{\\fldrslt " + plain +
           "here}}" + plain + "."},
      {"a struck-out group closes before a link's field opens and inside it before it ends",
       {{u"a", fonts.struck}, {u"b", fonts.struck, "https://x.test/"}},
       "\\expndtw0\\charscalex100\\ul0\\nosupersub\\cf1\\f1\\fs24\\b0\\i0{\\strike a}"
       "{\\field{\\*\\fldinst HYPERLINK \"https://x.test/\"}{\\fldrslt "
       "\\ul0\\nosupersub\\cf1\\f1\\fs24\\b0\\i0{\\strike b}}}"},
      {"raised text moves by its shift and the text after it comes back",
       {{u"m", fonts.plain}, {u"2", fonts.plain, "", 6}, {u" x", fonts.plain}},
       "\\expndtw0\\charscalex100" + plain + "m" + plain + "\\up6 2" + plain + "\\up0  x"},
      {"lowered text at the line's end comes back after it",
       {{u"H", fonts.plain}, {u"2", fonts.plain, "", -4}},
       "\\expndtw0\\charscalex100" + plain + "H" + plain + "\\dn4 2\\up0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string whole;
    EXPECT_EQ(LineBody(fonts, c.runs, &whole), c.body);
    // Checked on the whole text, because the body is cut out from between the document's outer
    // braces.
    EXPECT_EQ(OpenGroups(whole), 0) << whole;
  }
}

TEST(RTFRunState, ReadersKeepTheTextOfSwitchedRuns) {
  RunFonts fonts;
  std::string whole;
  // Only the whole text is wanted here; the returned body is dropped.
  LineBody(fonts,
           {{u"Plain ", fonts.plain},
            {u"struck ", fonts.struck},
            {u"link", fonts.struck, "https://x.test/"},
            {u" under ", fonts.underlined},
            {u"small", fonts.small},
            {u"2", fonts.small, "", 4},
            {u" end", fonts.plain}},
           &whole);
  const std::string dir = MakeScratchDir("rtf-run-state");
  const std::string path = dir + "/runs.rtf";
  // The temporary stream closes at the end of this statement, so the file is complete before unrtf
  // opens it.
  std::ofstream(path, std::ios::binary) << whole;
  const std::string text = RunCommand("unrtf --text '" + path + "' 2>/dev/null");
  EXPECT_NE(text.find("Plain struck link under small2 end"), std::string::npos) << text << "\n" << whole;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
