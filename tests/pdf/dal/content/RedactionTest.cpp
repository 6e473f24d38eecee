// Redaction over pages made in the test and over corpus pages: the text in
// the area goes in every rendering mode and inside forms, the rest keeps its
// place, boxes cover what was visible, what cannot be taken out is
// reported, shared content streams stay as they were, and after the save
// the removed text is nowhere in the file.
#include "tests/pdf/dal/content/ContentSupport.h"
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/content/VectorToken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace RedactionTestDetail {

using namespace FontTestSupport;
namespace AT = AdpTestSupport;

// No /Widths are given, so the standard metrics of this base font apply, and the worked widths
// below count on them. The forms and pages written out by hand refer to this font as object 10,
// under the name F1.
const char* const kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// Pages count from 1 here, as pdftotext takes them, while PageChars and Page::Redact count from 0.
// With -raw the text comes in content order. The exit status is dropped, so a failed run reads as
// empty text: pair a check that a word is absent with one that another word is present.
std::string PdfText(const std::string& path, int page = 1) {
  std::string text;
  AT::Run("pdftotext -raw -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' - 2>/dev/null",
          &text);
  return text;
}

// Every stream of the file, decoded, as one text (what a reader of the file
// could find).
std::string FileStreams(const std::string& path) {
  // The expanded copy goes next to the tested file, which stays as saved. The path stands between
  // single quotes in the shell command, so it must not hold one itself.
  const std::string out = path + ".qdf";
  // A plain find on the file's bytes would miss text in a compressed stream or an object stream.
  // Undoing both lets the tests search for a word directly, as long as the font's codes are ASCII,
  // as they are with the Helvetica above.
  AT::Run("qpdf --qdf --object-streams=disable --decode-level=all '" + path + "' '" + out + "' 2>/dev/null");
  return AT::ReadFile(out);
}

// One character of the page as the text model places it: its text and its
// box in user space.
struct PageChar {
  // May hold more than one unit, for example when one glyph stands for several letters. Tests that
  // need a simple character therefore check the size first.
  std::u16string text;
  // The upright rectangle around the character after its matrix is applied, so for text at an odd
  // angle it is larger than the character itself.
  RectAltUS box;
  double baseline = 0; // y of its origin, in user space
};

// Reads the content as the model holds it now, not the saved file, so a second call after Redact
// shows the edited state without a save. The characters come in the order of the text tokens, not
// by position, and the tests index into the list by that order.
std::vector<PageChar> PageChars(const DAL::Core::Ptr& core, int page = 0) {
  const std::vector<DAL::TextToken::Ptr> tokens =
      DAL::TextToken::List(core, core->GetContent(core->GetPages()[static_cast<size_t>(page)]));
  std::vector<PageChar> chars;
  for (const DAL::TextToken::Ptr& token : tokens) {
    DAL::TextToken::OldChars oldChars;
    token->GetChars(oldChars);
    // The six numbers are in the PDF order a b c d e f, so x' = a*x + c*y + e and y' = b*x + d*y +
    // f.
    double m[6];
    token->GetLineMatrix(m);
    for (const DAL::TextToken::OldChar& c : oldChars) {
      // A turn changes which corner is lowest or leftmost, so the box is taken over the four
      // corners. With the matrix 0 1 -1 0 100 40, a rectangle from (0, 0) to (10, 20) has corners
      // that map to (100, 40) and (80, 50), and its box runs from 80 to 100 and from 40 to 50.
      double xs[4], ys[4];
      const double px[4] = {c.rect.x1, c.rect.x2, c.rect.x1, c.rect.x2},
                   py[4] = {c.rect.y1, c.rect.y1, c.rect.y2, c.rect.y2};
      for (int i = 0; i < 4; ++i) {
        xs[i] = m[0] * px[i] + m[2] * py[i] + m[4];
        ys[i] = m[1] * px[i] + m[3] * py[i] + m[5];
      }
      // The baseline is the image of the point (x1, 0), not of the rectangle's lower edge, which
      // may lie below it at the descent. For upright text m[1] is 0 and the baseline is simply
      // m[5].
      chars.push_back({KOB::WStrToU16(c.text),
                       RectAltUS(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                                 *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4)),
                       m[1] * c.rect.x1 + m[5]});
    }
  }
  return chars;
}

// A document together with the path it was opened from. Save(nullptr) writes back to that path,
// which is why the tests read path again after saving.
struct Page {
  DAL::Document::Ptr document;
  std::string path;
  DAL::RedactionReport Redact(const RectAltUS& area, int page = 0) {
    const DAL::Core::Ptr core = document->GetCore();
    // The snapshot has to come before the edit: it is the state that Undo returns to in the test
    // of forms drawn twice.
    document->TakeSnapshot();
    return DAL::ContentEditor(core, core->GetContent(core->GetPages()[static_cast<size_t>(page)])).Redact(area);
  }
};

// Builds a one-font document around the given page content. The font becomes F1, and Open fills in
// the path of the file.
Page Make(const std::string& content, const std::vector<std::pair<COS::ObjNo, std::string>>& extra = {}) {
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.content = content;
  spec.extra = extra;
  Page page;
  page.document = spec.Open(page.path);
  return page;
}

TEST(Redaction, TakesOutTheTextInTheAreaAndKeepsTheRestInPlace) {
  Page page = Make("BT /F1 20 Tf 10 100 Td (Hello Secret World) Tj ET");
  // The 18 characters are H to o at 0 to 4, a space at 5, Secret at 6 to 11, a space at 12 and
  // World from 13. The area ends one point inside the S and the final t, so neither space is
  // touched.
  const DAL::Core::Ptr core = page.document->GetCore();
  const std::vector<PageChar> before = PageChars(core);
  ASSERT_EQ(before.size(), 18u);
  // "Secret" runs from character 6 to 11.
  const RectAltUS area(before[6].box.x1 + 1, 95, before[11].box.x2 - 1, 110);
  const DAL::RedactionReport report = page.Redact(area);
  EXPECT_EQ(report.removedChars, 6u);
  EXPECT_EQ(report.boxes, 1u);
  EXPECT_TRUE(report.Complete());
  const std::vector<PageChar> after = PageChars(core);
  ASSERT_EQ(after.size(), 12u);
  // With six characters gone, the W moves from index 13 to 7 in the list, while its place on the
  // page must not change. This fails if the string is shortened without making up for the advance
  // of the removed letters.
  EXPECT_NEAR(after[7].box.x1, before[13].box.x1, 1e-9) << "World keeps its place";
  // The search of the file has to follow this save. Had the change been appended to the old file,
  // the former content stream would still be in it and would still hold the word.
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  const std::string text = PdfText(page.path);
  EXPECT_NE(text.find("Hello"), std::string::npos);
  EXPECT_NE(text.find("World"), std::string::npos) << text;
  EXPECT_EQ(text.find("Secret"), std::string::npos);
  const std::string streams = FileStreams(page.path);
  EXPECT_EQ(streams.find("Secret"), std::string::npos) << "the old stream is gone from the file";
  EXPECT_NE(streams.find("World"), std::string::npos) << streams;
}

TEST(Redaction, InvisibleTextGoesWithoutABox) {
  // Mode 3 neither fills nor strokes, as in the hidden text layer of a scanned page. The letters
  // still count as removed, but there was nothing to see and so nothing to cover.
  Page page = Make("BT /F1 20 Tf 3 Tr 10 100 Td (Hidden) Tj ET");
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  EXPECT_EQ(report.removedChars, 6u);
  EXPECT_EQ(report.boxes, 0u);
  page.document->Save(nullptr);
  EXPECT_EQ(FileStreams(page.path).find("Hidden"), std::string::npos);
}

TEST(Redaction, TextInsideFormsAndBatesBlocksGoesToo) {
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.resources = "/XObject << /Fm1 20 0 R >>";
  // The form is drawn moved by 10 10, so its text at 5 50 lands at 15 60 on the page. The second
  // string sits in a marked content block, which must not shield it from the redaction.
  spec.content = "q 1 0 0 1 10 10 cm /Fm1 Do Q BT /F1 10 Tf 150 5 Td /MUZ::BatesNumber BMC (ABC0001) Tj EMC ET";
  spec.extra = {{20, AT::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] "
                                            "/Resources << /Font << /F1 10 0 R >> >>",
                                            "BT /F1 12 Tf 5 50 Td (Inner) Tj ET")}};
  Page page;
  page.document = spec.Open(page.path);
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  // Five letters of Inner and seven characters of ABC0001.
  EXPECT_EQ(report.removedChars, 12u);
  EXPECT_EQ(report.boxes, 2u);
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  const std::string streams = FileStreams(page.path);
  EXPECT_EQ(streams.find("Inner"), std::string::npos);
  EXPECT_EQ(streams.find("ABC0001"), std::string::npos);
}

// Operators given more operands than they take draw with their last ones:
// the text they show goes like any other, in the page and in a form drawn
// by such a Do, and nothing of the operators as read is left in the file.
TEST(Redaction, TextShownByOperatorsWithExtraOperandsGoes) {
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.resources = "/XObject << /Fm1 20 0 R >>";
  // The last operands decide: Tj shows Secret, cm takes 1 0 0 1 10 10 and leaves the 7 aside, and
  // Do draws Fm1.
  spec.content = "BT /F1 20 Tf 10 100 Td (Decoy ) (Secret) Tj ET q 7 1 0 0 1 10 10 cm /Other /Fm1 Do Q";
  spec.extra = {{20, AT::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] "
                                            "/Resources << /Font << /F1 10 0 R >> >>",
                                            "BT /F1 12 Tf 5 50 Td (Inner) Tj ET")}};
  Page page;
  page.document = spec.Open(page.path);
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  // Secret and Inner make 6 + 5. Decoy is never shown, so it is not counted, yet it is searched
  // for below because an operator kept with its surplus operands would carry it into the saved
  // file.
  EXPECT_EQ(report.removedChars, 11u);
  EXPECT_EQ(report.boxes, 2u);
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  const std::string streams = FileStreams(page.path);
  for (const char* gone : {"Secret", "Decoy", "Inner"})
    EXPECT_EQ(streams.find(gone), std::string::npos) << gone;
}

TEST(Redaction, ReportsWhatItCannotTakeOut) {
  // Three things that stay: a one-pixel inline image scaled to 30 by 30 points, a stroked line,
  // and text turned by about 30 degrees (cosine 0.866, sine 0.5), which is no multiple of a right
  // angle.
  Page page = Make("q 30 0 0 30 20 20 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q "
                   "0 0 m 100 100 l S "
                   "BT /F1 20 Tf 0.866 0.5 -0.5 0.866 40 40 Tm (Turned) Tj ET");
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  EXPECT_EQ(report.keptImages, 1u);
  EXPECT_EQ(report.keptPaths, 1u);
  // Turned characters in the area are left whole and counted one by one, so removedChars stays at
  // 0 and the caller learns from Complete() that text remains.
  EXPECT_EQ(report.keptTurnedChars, 6u);
  EXPECT_EQ(report.removedChars, 0u);
  EXPECT_FALSE(report.Complete());
}

TEST(Redaction, RightAngleTurnsAreRedactedAndEdgesDoNotCount) {
  // The matrix turns the text by 90 degrees, so the line runs upwards from y = 40. The upper edge
  // of the U is then the lower edge of the p, and an area that starts exactly there shares an edge
  // with the U but no surface.
  Page page = Make("BT /F1 20 Tf 0 1 -1 0 100 40 Tm (Up) Tj ET");
  const DAL::Core::Ptr core = page.document->GetCore();
  const std::vector<PageChar> chars = PageChars(core);
  ASSERT_EQ(chars.size(), 2u);
  // An area that only touches the first character's top edge takes nothing.
  EXPECT_EQ(page.Redact(RectAltUS(0, chars[0].box.y2, 200, 200)).removedChars, 1u) << "only the second letter";
  // An area without width is refused with an error rather than answered with an empty report,
  // which could be mistaken for a page with nothing to remove.
  EXPECT_EQ(AT::CodeOf([&] { page.Redact(RectAltUS(10, 10, 10, 20)); }), "MUZ::ERR_WRONG_PARAM");
}

// A character that advances nothing (a zero width in the font) still draws
// its glyph and is still read as text: inside the area it goes with the rest.
TEST(Redaction, ACharacterWithoutWidthInsideTheAreaGoesToo) {
  FontDocument spec;
  // At 20 points the widths 600, 0 and 600 put A from 10 to 22, B at 22 with no extent, and C from
  // 22 to 34.
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /LastChar 67 /Widths [600 0 600] "
                ">>"};
  spec.content = "BT /F1 20 Tf 10 100 Td (ABC) Tj ET";
  Page page;
  page.document = spec.Open(page.path);
  const std::vector<PageChar> chars = PageChars(page.document->GetCore());
  ASSERT_EQ(chars.size(), 3u);
  ASSERT_EQ(chars[1].box.x1, chars[1].box.x2) << "B has no width";
  // The area runs from 17 to 27, so it cuts into A and C and has B strictly inside. An overlap
  // test that asks for a shared width above zero would leave B behind.
  const DAL::RedactionReport report =
      page.Redact(RectAltUS(chars[1].box.x1 - 5, chars[1].box.y1 + 1, chars[1].box.x1 + 5, chars[1].box.y2 - 1));
  EXPECT_EQ(report.removedChars, 3u) << "A and C overlap the area, and B lies inside it";
  EXPECT_TRUE(PageChars(page.document->GetCore()).empty());
}

TEST(Redaction, AContentStreamSharedWithAnotherPageStaysAsItWas) {
  AT::PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
           "/Resources << /Font << /F1 10 0 R >> >> >>");
  b.Add(5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
           "/Resources << /Font << /F1 10 0 R >> >> >>");
  // Both pages name object 4 as their /Contents. Redacting the first page must therefore give it a
  // stream of its own, since a change to object 4 would also empty the second page.
  b.Add(4, AT::PdfBuilder::Stream("", "BT /F1 20 Tf 10 100 Td (Shared) Tj ET"));
  b.Add(10, kHelvetica);
  Page page;
  page.document = OpenDocument(b.Build(), page.path);
  EXPECT_EQ(page.Redact(RectAltUS(0, 0, 200, 200), 0).removedChars, 6u);
  page.document->Save(nullptr);
  // Page 1 here is the page that Redact was given as 0.
  EXPECT_EQ(PdfText(page.path, 1).find("Shared"), std::string::npos);
  EXPECT_NE(PdfText(page.path, 2).find("Shared"), std::string::npos) << "page 2 keeps its text";
}

// The area over characters first to last of chars, a point inside their
// boxes on each side and around the middle of their height.
RectAltUS Over(const std::vector<PageChar>& chars, size_t first, size_t last) {
  // Both characters must lie on one horizontal line, as the height comes from the first alone. The
  // smaller and larger edges are looked for because in upside-down text the first character is the
  // one on the right. The half point taken off at both ends keeps neighbours that share an edge
  // out of the area.
  const RectAltUS& a = chars[first].box;
  const RectAltUS& b = chars[last].box;
  const double middle = (a.y1 + a.y2) / 2;
  return RectAltUS(std::min(a.x1, b.x1) + 0.5, middle - 1, std::max(a.x2, b.x2) - 0.5, middle + 1);
}

// Counts the operators of one kind in the content's text (separated by
// spaces, as ContentSupport writes it).
size_t CountOps(const std::string& text, const std::string& op) {
  size_t n = 0;
  std::string::size_type at = 0;
  // The spaces around the name keep f from matching inside a longer word, and the padding of the
  // text lets an operator at its very start or end count too.
  const std::string word = " " + op + " ";
  const std::string padded = " " + text + " ";
  while ((at = padded.find(word, at)) != std::string::npos) {
    ++n;
    // The closing space of one match is also the opening space of the next, so the search resumes
    // on it. In " f f " the first match is at 0 and the next search starts at 2; a step by the
    // whole word would miss the second f.
    at += word.size() - 1;
  }
  return n;
}

TEST(Redaction, RemovedRunsLeaveEveryOtherCharacterInPlace) {
  // The indices first and last refer to PageChars before the redaction, with both ends included.
  // The text in gone is in content order, which need not be the order on the page.
  struct Case {
    const char* name;
    const char* content;
    const char* gone; // the text of the characters the area covers
    size_t first, last;
    size_t boxes;
  };
  // For the kept text to stay put, the pen must still move by what the removed characters
  // advanced, spacing included. In the case with spacing and scaling, " two " has widths of 42.24
  // points at size 20, plus 5 times 2 for Tc and 2 times 5 for Tw, together 62.24, and 80 Tz makes
  // that 49.79.
  const Case cases[] = {
      // Helvetica: ABC end at 141.1; 3000 puts DEF back over A, so that E
      // and F overlap A alone: two runs in one operator.
      {"two runs in one operator", "BT /F1 20 Tf 100 100 Td [(ABC) 3000 (DEF)] TJ ET", "AEF", 0, 5, 2},
      {"later text on the line", "BT /F1 20 Tf 10 100 Td (Hello Secret) Tj ( World) Tj ET", "Secret", 6, 11, 1},
      {"scaled text matrix", "BT /F1 1 Tf 20 0 0 20 10 100 Tm (Hello Secret) Tj ( World) Tj ET", "Secret", 6, 11, 1},
      {"the last characters", "BT /F1 20 Tf 10 100 Td (Keep Gone) Tj ET", "Gone", 5, 8, 1},
      {"the first characters", "BT /F1 20 Tf 10 100 Td (Gone Kept) Tj ET", "Gone", 0, 3, 1},
      {"spacing and scaling", "BT /F1 20 Tf 2 Tc 5 Tw 80 Tz 10 100 Td (one two three) Tj ET", " two ", 3, 7, 1},
      {"a whole operator", "BT /F1 20 Tf 10 100 Td (Left ) Tj (All) Tj ( Right) Tj ET", "All", 5, 7, 1},
      {"upside down", "BT /F1 20 Tf -1 0 0 -1 150 100 Tm (Hello Secret) Tj ( World) Tj ET", "Secret", 6, 11, 1},
  };
  for (const Case& c : cases) {
    Page page = Make(c.content);
    const DAL::Core::Ptr core = page.document->GetCore();
    const std::vector<PageChar> before = PageChars(core);
    RectAltUS area = Over(before, c.first, c.last);
    // The 3000 moves the pen back by 3000 / 1000 * 20 = 60 points, from 141.12 to 81.12. D then
    // ends at 95.56, E at 108.9 and F at 121.12, while A spans 100 to 113.34. The area from 96 to
    // 110 thus meets A, E and F but neither D nor B. Over() serves here for the height alone.
    if (std::string(c.name) == "two runs in one operator")
      area = RectAltUS(96, area.y1, 110, area.y2);
    const DAL::RedactionReport report = page.Redact(area);
    std::u16string gone, expected;
    // Widening char by char is enough because the texts in the table are plain ASCII.
    for (char ch : std::string(c.gone))
      expected += static_cast<char16_t>(ch);
    // The prediction is made from the boxes alone, without the report, so that the two can be held
    // against each other. Comparing x is enough, as the text of a case stands on one line, and the
    // strict comparisons leave out characters that merely touch the area.
    std::vector<PageChar> kept;
    for (const PageChar& ch : before)
      if (ch.box.x1 < area.x2 && ch.box.x2 > area.x1)
        gone += ch.text;
      else
        kept.push_back(ch);
    EXPECT_EQ(gone, expected) << c.name;
    EXPECT_EQ(report.removedChars, expected.size()) << c.name;
    EXPECT_EQ(report.boxes, c.boxes) << c.name;
    EXPECT_TRUE(report.Complete()) << c.name;
    const std::vector<PageChar> after = PageChars(core);
    ASSERT_EQ(after.size(), kept.size()) << c.name;
    // After the edit the characters must match the kept ones in order, text and position. This
    // catches a lost character as well as a pen movement that is a little off.
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(after[i].text, kept[i].text) << c.name << " " << i;
      EXPECT_NEAR(after[i].box.x1, kept[i].box.x1, 1e-6) << c.name << " " << i;
      EXPECT_NEAR(after[i].box.y1, kept[i].box.y1, 1e-6) << c.name << " " << i;
    }
    page.document->Save(nullptr);
    EXPECT_TRUE(QpdfCheck(page.path)) << c.name;
    const std::string streams = FileStreams(page.path);
    if (expected.size() > 2) {
      EXPECT_EQ(streams.find(c.gone), std::string::npos) << c.name;
    }
  }
}

TEST(Redaction, BoxesShareAPathPerColourAndAreFilledInTheTextsColour) {
  // A box is one closed rectangle and a path is one fill that may paint several of them. The two
  // counts differ where neighbouring texts share a colour: One and Two give two boxes in a single
  // path.
  struct Case {
    const char* content;
    size_t boxes, paths;
    std::vector<double> colour; // the fill set for the last path (none: black, in effect already)
  };
  const Case cases[] = {
      {"BT /F1 20 Tf 1 0 0 rg 10 100 Td (Red) Tj 0 0 1 rg ( Blue) Tj ET", 2, 2, {0, 0, 1}},
      {"BT /F1 20 Tf 0 1 0 rg 10 100 Td (One) Tj ( Two) Tj ET", 2, 1, {0, 1, 0}},
      // Stroked text gives its box the stroke colour; fill and stroke, the fill.
      {"BT /F1 20 Tf 1 Tr 0 0 1 RG 1 0 0 rg 10 100 Td (Outline) Tj ET", 1, 1, {0, 0, 1}},
      {"BT /F1 20 Tf 2 Tr 0 0 1 RG 1 0 0 rg 10 100 Td (Both) Tj ET", 1, 1, {1, 0, 0}},
      // Gray as RGB (through the colour management: about 0.57).
      {"BT /F1 20 Tf 0.5 g 10 100 Td (Gray) Tj ET", 1, 1, {0.57, 0.57, 0.57}},
      // Clipping and invisible text go without a box.
      {"BT /F1 20 Tf 7 Tr 10 100 Td (Clip) Tj ET", 0, 0, {}},
      {"BT /F1 20 Tf 3 Tr 10 100 Td (OCR) Tj 0 Tr ( Seen) Tj ET", 1, 1, {}},
  };
  for (const Case& c : cases) {
    ContentSupport::EditPage page(c.content);
    // Taken before the edit, because the operator counts below are compared as differences and the
    // page may bring operators of its own.
    const std::string before = page.Text();
    const DAL::RedactionReport report =
        DAL::ContentEditor(page.Core(), page.content).Redact(RectAltUS(0, 90, 200, 120));
    EXPECT_GT(report.removedChars, 0u) << c.content;
    EXPECT_EQ(report.boxes, c.boxes) << c.content;
    const std::string after = page.Text();
    // An added f stands for one painted path, and an added h for one rectangle closed within it.
    EXPECT_EQ(CountOps(after, "f") - CountOps(before, "f"), c.paths) << c.content << "\n" << after;
    EXPECT_EQ(CountOps(after, "h") - CountOps(before, "h"), c.boxes) << c.content;
    // The fill set after the page's own content (after its last Q).
    const std::string added = after.substr(after.rfind(" Q ") + 3);
    // rg, or sc where an earlier box's rg already chose the RGB space.
    const std::string::size_type rg = std::max(added.rfind(" rg ") == std::string::npos ? 0 : added.rfind(" rg ") + 1,
                                               added.rfind(" sc ") == std::string::npos ? 0 : added.rfind(" sc ") + 1);
    if (c.colour.empty()) {
      EXPECT_EQ(rg, 0u) << c.content << "\n" << after;
    } else {
      ASSERT_NE(rg, 0u) << c.content << "\n" << after;
      // The three numbers before it.
      std::vector<double> numbers;
      // The cut falls just before the space in front of the operator, so the last three words are
      // its operands. In " 0 0 1 rg " the name starts at 7, the first 6 characters are kept, and
      // the numbers end in 0, 0, 1. Earlier words that are no numbers turn into 0 and do no harm.
      std::istringstream words(added.substr(0, rg - 1));
      for (std::string word; words >> word;)
        numbers.push_back(std::atof(word.c_str()));
      ASSERT_GE(numbers.size(), 3u);
      const double r = numbers[numbers.size() - 3], g = numbers[numbers.size() - 2], b = numbers.back();
      EXPECT_NEAR(r, c.colour[0], 0.01) << c.content << "\n" << after;
      EXPECT_NEAR(g, c.colour[1], 0.01) << c.content << "\n" << after;
      EXPECT_NEAR(b, c.colour[2], 0.01) << c.content << "\n" << after;
    }
    EXPECT_TRUE(page.Core()->GetDocument().IsModified()) << "marked for a full save";
    // Text operators are not dropped: there must be as many tokens as there were TJ operators
    // before, now without visible characters.
    EXPECT_EQ(DAL::TextToken::List(page.Core(), page.content).size(), CountOps(before, "TJ")) << c.content;
    for (const DAL::TextToken::Ptr& token : DAL::TextToken::List(page.Core(), page.content))
      // What is left of a redacted string only moves the pen: no character.
      EXPECT_EQ(token->GetText().find_first_not_of(L' '), std::wstring::npos) << c.content;
  }
}

TEST(Redaction, BoxesAreDrawnFromTheDefaultState) {
  // Content that leaves a q open with a scaling in force, or closes more
  // than it opened: the box still lands where the text was.
  const char* const contents[] = {
      "q 0.5 0 0 0.5 0 0 cm BT /F1 40 Tf 20 200 Td (Open) Tj ET",
      "q Q Q 0.5 0 0 0.5 0 0 cm BT /F1 40 Tf 20 200 Td (Extra) Tj ET",
      "q q 0.5 0 0 0.5 0 0 cm 1 0 0 rg BT /F1 40 Tf 20 200 Td (Twice) Tj ET Q",
  };
  for (const char* content : contents) {
    ContentSupport::EditPage page(content);
    const std::vector<PageChar> chars = PageChars(page.Core());
    ASSERT_FALSE(chars.empty());
    // The single box must cover the whole string, so the expected rectangle is the union of the
    // character boxes, grown from the first one.
    RectAltUS text = chars.front().box;
    for (const PageChar& c : chars)
      text = RectAltUS(std::min(text.x1, c.box.x1), std::min(text.y1, c.box.y1), std::max(text.x2, c.box.x2),
                       std::max(text.y2, c.box.y2));
    const DAL::RedactionReport report = DAL::ContentEditor(page.Core(), page.content).Redact(RectAltUS(0, 0, 200, 200));
    EXPECT_EQ(report.removedChars, chars.size()) << content;
    // An assertion that stops the test, because the search below walks backwards until it meets a
    // fill and relies on there being one.
    ASSERT_EQ(report.boxes, 1u) << content;
    // The contents above hold no fill of their own, so the last f is the one that paints the box.
    auto last = std::prev(page.content->GetOperators().end());
    while ((*last)->GetType() != ADP::Content::OP_f)
      --last;
    const DAL::VectorToken box(page.Core(), page.content, last);
    const RectAltUS painted = box.GetBoundingRectF();
    EXPECT_NEAR(painted.x1, text.x1, 1e-6) << content;
    EXPECT_NEAR(painted.y1, text.y1, 1e-6) << content;
    EXPECT_NEAR(painted.x2, text.x2, 1e-6) << content;
    EXPECT_NEAR(painted.y2, text.y2, 1e-6) << content;
    page.document->Save(nullptr);
    EXPECT_TRUE(QpdfCheck(page.path)) << content;
    // Render the page: the box is black (the text was), where the text was.
    std::string out;
    // With -singlefile pdftoppm adds no page number, so the picture is the given name plus .pgm.
    const std::string pgm = page.path + ".pgm";
    // Renders one pixel in the middle of the text. At 72 dpi a pixel is a point, and pdftoppm
    // counts y from the top, hence the 200 minus y on a page 200 points high: a middle at 107
    // becomes row 93.
    ASSERT_EQ(AT::Run("pdftoppm -gray -r 72 -singlefile -x " + std::to_string(int(text.x1 + text.x2) / 2) + " -y " +
                      std::to_string(200 - int(text.y1 + text.y2) / 2) + " -W 1 -H 1 '" + page.path + "' '" +
                      page.path + "' 2>/dev/null"),
              0);
    const std::string data = AT::ReadFile(pgm);
    ASSERT_FALSE(data.empty());
    // In a one-pixel gray picture the last byte of the file is that pixel. Bare paper would give
    // 255, and the limit of 200 leaves room for the third content, whose red text gets a red box
    // that renders as a dark gray.
    EXPECT_LT(static_cast<unsigned char>(data.back()), 200) << content << ": the box is painted over the text";
  }
}

TEST(Redaction, OnlyImagesAndPathsChangeNothing) {
  ContentSupport::EditPage page("q 30 0 0 30 20 20 cm /Im1 Do Q 0 0 m 100 100 l S 10 10 m 90 90 l W n "
                                "BT /F1 20 Tf 10 150 Td (Outside) Tj ET");
  const std::string before = page.Text();
  // The area ends at y = 120, below the text with its baseline at 150. The image and the stroked
  // line lie inside it, and both are reported and left alone.
  const DAL::RedactionReport report = DAL::ContentEditor(page.Core(), page.content).Redact(RectAltUS(0, 0, 120, 120));
  EXPECT_EQ(report.removedChars, 0u);
  EXPECT_EQ(report.keptImages, 1u);
  EXPECT_EQ(report.keptPaths, 1u) << "a path that only clips paints nothing";
  EXPECT_FALSE(report.Complete());
  EXPECT_EQ(page.Text(), before);
  EXPECT_FALSE(page.content->IsModified());
  EXPECT_FALSE(page.Core()->GetDocument().IsModified()) << "no full save";
}

TEST(Redaction, UnreadableTextAndRefusedAreasAreReported) {
  // A font the resources do not hold: its characters cannot be placed.
  ContentSupport::EditPage page("BT 10 50 Td (NoFont) Tj ET BT /F9 20 Tf 10 100 Td (Ghost) Tj ET");
  DAL::ContentEditor editor(page.Core(), page.content);
  const DAL::RedactionReport report = editor.Redact(RectAltUS(0, 0, 200, 200));
  EXPECT_EQ(report.unreadFonts, 1u) << "text before any Tf shows nothing";
  EXPECT_FALSE(report.Complete());
  // Taken after the first redaction, so the comparison at the end is about the refused areas
  // alone: a refusal must come before the content is touched.
  const std::string before = page.Text();
  // No width, no height, not a number and infinite. A comparison with NAN is false, so a check
  // that merely looks for x1 >= x2 would let the third area through.
  for (const RectAltUS& area :
       {RectAltUS(10, 10, 10, 20), RectAltUS(10, 10, 20, 10), RectAltUS(NAN, 0, 10, 10), RectAltUS(0, 0, INFINITY, 10)})
    EXPECT_EQ(AT::CodeOf([&] { editor.Redact(area); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page.Text(), before);
}

// A form's own content is redacted through its editor, in the form's space:
// its text goes from every place that draws it.
TEST(Redaction, AFormsOwnContentInItsOwnSpace) {
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.resources = "/XObject << /Fm1 20 0 R >>";
  spec.content = "q 1 0 0 1 100 100 cm /Fm1 Do Q";
  spec.extra = {{20, AT::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 100] "
                                            "/Resources << /Font << /F1 10 0 R >> >>",
                                            "BT /F1 12 Tf 5 50 Td (Inner) Tj ET")}};
  Page page;
  page.document = spec.Open(page.path);
  const DAL::Core::Ptr core = page.document->GetCore();
  // The form is reached through the resources of the page's content and then opened as a content
  // in its own right. The name is looked up with at(), which throws if the page has no such form.
  const DAL::Content::Ptr form = core->GetContent(ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>(
      core->GetContent(core->GetPages()[0])->GetResources()->XObject.items3.at("Fm1")));
  // The coordinates are those of the form, where the baseline is at 50. The shift by 100 100 with
  // which the page draws it plays no part; on the page the text stands at 150.
  const DAL::RedactionReport report = DAL::ContentEditor(core, form).Redact(RectAltUS(0, 40, 200, 70));
  EXPECT_EQ(report.removedChars, 5u);
  EXPECT_EQ(report.boxes, 1u);
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  EXPECT_EQ(FileStreams(page.path).find("Inner"), std::string::npos);
}

TEST(Redaction, FormsDrawnTwiceOrDrawingThemselvesAndUndo) {
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.resources = "/XObject << /Fm1 20 0 R >>";
  // The form draws itself: the walk does not enter it a second time. It is
  // drawn twice on the page; only the second place overlaps the area.
  spec.content = "q 1 0 0 1 0 0 cm /Fm1 Do Q q 1 0 0 1 0 100 cm /Fm1 Do Q";
  spec.extra = {{20, AT::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 100] "
                                            "/Resources << /Font << /F1 10 0 R >> /XObject << /Fm1 20 0 R >> >>",
                                            "BT /F1 12 Tf 5 50 Td (Inner) Tj ET /Fm1 Do")}};
  Page page;
  page.document = spec.Open(page.path);
  const DAL::Core::Ptr core = page.document->GetCore();
  const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
  // Read before the edit to show that the word can be found in this file at all; without that, its
  // absence at the end would prove little.
  const std::string before = FileStreams(page.path);
  // The two places put the baseline at 50 and at 150, and the area from 140 to 170 meets the
  // second. The letters belong to one stream, so they count once, 5 and not 10.
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 140, 200, 170));
  EXPECT_EQ(report.removedChars, 5u);
  EXPECT_EQ(report.boxes, 1u);
  // Goes back to the snapshot that Page::Redact took. The content must then count as unmodified,
  // and the same redaction must work a second time on the restored form.
  page.document->Undo(true);
  EXPECT_FALSE(content->IsModified());
  page.Redact(RectAltUS(0, 140, 200, 170));
  page.document->Save(nullptr);
  EXPECT_TRUE(QpdfCheck(page.path));
  EXPECT_EQ(FileStreams(page.path).find("Inner"), std::string::npos) << "the form is shared by both places";
  EXPECT_NE(before.find("Inner"), std::string::npos);
}

TEST(Redaction, TextOfAFormWithoutResourcesOfItsOwn) {
  // An old-style form that uses the page's resources: the text model reads
  // a form's fonts from its own resources, so its text is reported, never
  // passed over in silence.
  FontDocument spec;
  spec.fonts = {kHelvetica};
  spec.resources = "/XObject << /Fm1 20 0 R >>";
  // The page does have an F1, so a viewer that falls back on the page's resources shows the text.
  // That is why leaving it must make the report incomplete.
  spec.content = "/Fm1 Do";
  spec.extra = {{20, AT::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]",
                                            "BT /F1 12 Tf 5 50 Td (Inner) Tj ET")}};
  Page page;
  page.document = spec.Open(page.path);
  const DAL::RedactionReport report = page.Redact(RectAltUS(0, 0, 200, 200));
  EXPECT_EQ(report.removedChars, 0u);
  EXPECT_EQ(report.unreadFonts, 1u);
  EXPECT_FALSE(report.Complete());
}

TEST(Redaction, VerticalWritingKeepsTheCharactersBelowInPlace) {
  // The test needs the real font file to embed it. Where it is not installed the test is skipped,
  // not failed.
  const std::string program = AT::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (program.empty())
    GTEST_SKIP() << "fonts-dejavu not installed";
  // DejaVu Sans as a composite font with the vertical Identity encoding:
  // codes are glyph indices, 0024 to 0027 are A to D, stacked downwards.
  FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-V "
                "/DescendantFonts [20 0 R] >>"};
  spec.extra = {{20, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry "
                     "(Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 21 0 R /CIDToGIDMap /Identity "
                     "/DW 1000 >>"},
                {21, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                     "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 700 /StemV 80 /FontFile2 22 0 R >>"},
                {22, AT::PdfBuilder::Stream("/Length1 " + std::to_string(program.size()), program)}};
  // At size 20 a character steps 20 points down by default. In the second content the 2 Tc and the
  // -300, which is worth 6 points, both count upwards by the PDF rules for vertical writing, so
  // the steps are 18 points and, from B to C, 12. The movement left for the removed pair has to
  // include both.
  for (const char* content : {"BT /F1 20 Tf 100 180 Td <0024002500260027> Tj ET",
                              "BT /F1 20 Tf 2 Tc 100 180 Td [<00240025> -300 <00260027>] TJ ET"}) {
    spec.content = content;
    Page page;
    page.document = spec.Open(page.path);
    const DAL::Core::Ptr core = page.document->GetCore();
    const std::vector<PageChar> before = PageChars(core);
    ASSERT_EQ(before.size(), 4u) << content;
    ASSERT_GT(before[0].box.y1, before[1].box.y1) << "downwards";
    // From the middle of C up to the middle of B: B and C go.
    const RectAltUS area(0, (before[2].box.y1 + before[2].box.y2) / 2, 200, (before[1].box.y1 + before[1].box.y2) / 2);
    const DAL::RedactionReport report = page.Redact(area);
    EXPECT_EQ(report.removedChars, 2u) << content;
    EXPECT_EQ(report.boxes, 1u) << content;
    EXPECT_TRUE(report.Complete()) << content;
    const std::vector<PageChar> after = PageChars(core);
    ASSERT_EQ(after.size(), 2u) << content;
    // A and D are left, at 0 and 1 in the new list. D is also compared in x, since a gap made up
    // for along the line instead of downwards would push it sideways.
    EXPECT_NEAR(after[0].box.y1, before[0].box.y1, 1e-6) << content;
    EXPECT_NEAR(after[1].box.y1, before[3].box.y1, 1e-6) << content << ": D stays where it was";
    EXPECT_NEAR(after[1].box.x1, before[3].box.x1, 1e-6) << content;
    page.document->Save(nullptr);
    EXPECT_TRUE(QpdfCheck(page.path)) << content;
  }
}

TEST(Redaction, FormFieldsAndAnnotationsOverTheAreaAreReported) {
  // The area of the first redaction meets the link and the field, and that of the second meets the
  // free text. Annotations draw apart from the page content, so the editor reports them and leaves
  // them in place.
  AT::PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
           "/Resources << /Font << /F1 10 0 R >> >> /Annots [5 0 R 6 0 R 7 0 R] >>");
  b.Add(4, AT::PdfBuilder::Stream("", "BT /F1 20 Tf 10 100 Td (Text) Tj ET"));
  b.Add(5, "<< /Type /Annot /Subtype /Link /Rect [0 90 100 120] /A << /S /URI /URI (http://example.com) >> >>");
  b.Add(6, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Alice) /Rect [100 90 190 120] /P 3 0 R >>");
  b.Add(7, "<< /Type /Annot /Subtype /FreeText /Rect [10 10 50 30] /Contents (Far) /DA (/Helv 10 Tf) >>");
  b.Add(10, kHelvetica);
  Page page;
  page.document = OpenDocument(b.Build(), page.path);
  DAL::RedactionReport report = page.Redact(RectAltUS(0, 80, 200, 130));
  EXPECT_EQ(report.removedChars, 4u);
  EXPECT_EQ(report.keptAnnotations, 1u) << "the field; a link shows no text of its own";
  EXPECT_FALSE(report.Complete());
  // Runs on the page that has already been redacted. The report is new for this call, so neither
  // the four letters nor the field from before show up in it.
  report = page.Redact(RectAltUS(0, 0, 200, 40));
  EXPECT_EQ(report.keptAnnotations, 1u) << "the free text";
  EXPECT_EQ(report.removedChars, 0u);
}

TEST(Redaction, EveryCorpusPageLosesTheTextOfABandAsPdftotextSeesIt) {
  if (AT::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  size_t tried = 0, seen = 0;
  for (const std::string& source : AT::CorpusFiles()) {
    const std::string file = std::filesystem::path(source).filename().string();
    Page page;
    page.path = AT::WorkDir("redact-band") + "/" + file;
    // Works on a copy, because the save writes back to the path the document was opened from and
    // must not change the corpus.
    AT::WriteFile(page.path, AT::ReadFile(source));
    try {
      page.document = OpenDocumentFile(page.path);
    } catch (const KOB::Errors&) {
      continue; // a password, or no page tree
    }
    const DAL::Core::Ptr core = page.document->GetCore();
    // On a turned page the rows that pdftotext crops by would not run along the page's own y, so
    // the band and the crop could not be compared.
    if (core->GetPages().empty() || page.document->GetPages()[0]->GetRotate() != 0)
      continue;
    const std::vector<PageChar> chars = PageChars(core);
    // A character halfway through the page's text, with a box.
    const PageChar* middle = nullptr;
    // Starts in the middle and goes on to the end until a character is found that has a width and
    // is neither a blank nor a control character. A page without one is left out of the count.
    for (size_t i = chars.size() / 2; i < chars.size() && !middle; ++i)
      if (chars[i].box.x1 < chars[i].box.x2 && chars[i].text.size() == 1 && chars[i].text[0] > 0x20)
        middle = &chars[i];
    if (!middle)
      continue;
    ++tried;
    const RectAltUS crop = page.document->GetPages()[0]->GetCropBox();
    // pdftotext crops by the characters' baselines: the band is 4 points
    // around the baseline of that character's line (whole points, as
    // pdftotext takes them).
    const double top = std::floor(crop.y2 - middle->baseline - 2);
    // The band reaches 1000 points beyond the page on both sides, so that characters hanging over
    // the edge are taken as well.
    const RectAltUS band(crop.x1 - 1000, crop.y2 - top - 4, crop.x2 + 1000, crop.y2 - top);
    const std::string command = "pdftotext -f 1 -l 1 -r 72 -x 0 -y " + std::to_string(int(top)) + " -W " +
                                std::to_string(int(std::ceil(crop.x2 - crop.x1))) + " -H 4 '" + page.path +
                                "' - 2>/dev/null";
    // pdftotext adds blanks, line ends and a form feed after the page even where it finds no text.
    // These are dropped, so that an empty result means no characters.
    const auto visible = [](const std::string& text) {
      std::string out;
      for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '\f')
          out += c;
      return out;
    };
    std::string before, after;
    AT::Run(command, &before);
    // An empty band after the redaction says little if the tool read nothing there before. These
    // pages are counted apart, and the test asks for a minimum at the end.
    seen += !visible(before).empty();
    // The time is printed for information and no limit is checked.
    const auto start = std::chrono::steady_clock::now();
    const DAL::RedactionReport report = page.Redact(band);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(report.removedChars, 0u) << file;
    page.document->Save(nullptr);
    EXPECT_TRUE(QpdfCheck(page.path)) << file;
    AT::Run(command, &after);
    // Form fields and annotations draw apart from the content: reported.
    if (report.keptAnnotations == 0) {
      EXPECT_EQ(visible(after), "") << file << ": pdftotext still reads in the band (before: " << visible(before)
                                    << ")";
    }
    std::printf("band %-45s %zu characters removed, %zu boxes, %s, %.0f ms\n", file.c_str(), report.removedChars,
                report.boxes, report.Complete() ? "complete" : "incomplete", ms);
  }
  // With an empty corpus the loop would check nothing and pass, hence the lower limits on the
  // pages tried and on those with readable text.
  EXPECT_GE(tried, 15u) << "corpus files missing";
  EXPECT_GE(seen, 10u) << "pdftotext found no text in most bands before the redaction";
}

TEST(Redaction, CorpusPagesLoseExactlyTheTextInTheArea) {
  size_t tried = 0;
  for (const std::string& source : AT::CorpusFiles()) {
    const std::string file = std::filesystem::path(source).filename().string();
    if (file != "pdflatex-4-pages.pdf" && file != "pdfkit.pdf" && file != "002-trivial-libre-office-writer.pdf" &&
        file != "multicolumn.pdf")
      continue;
    ++tried;
    const char* name = file.c_str();
    Page page;
    page.path = AT::WorkDir("redact") + "/" + std::filesystem::path(source).filename().string();
    AT::WriteFile(page.path, AT::ReadFile(source));
    page.document = OpenDocumentFile(page.path);
    const DAL::Core::Ptr core = page.document->GetCore();
    const std::vector<PageChar> chars = PageChars(core);
    ASSERT_FALSE(chars.empty()) << name;
    // The area: the first shown character's line, across the whole page.
    const RectAltUS& first = chars.front().box;
    const double middle = (first.y1 + first.y2) / 2;
    // One point high and far wider than the page, so it takes in a whole line, along with anything
    // else whose box crosses that height.
    const RectAltUS area(-10000, middle - 0.5, 10000, middle + 0.5);
    std::u16string gone;
    // Collects what ought to go from the boxes before the edit. Characters without width are left
    // out of this prediction.
    for (const PageChar& c : chars)
      if (c.box.y1 < area.y2 && c.box.y2 > area.y1 && c.box.x1 < c.box.x2)
        gone += c.text;
    // Counts the bytes that begin a character: those below 0x80 and those from 0xC0 up, while 0x80
    // to 0xBF continue one. An e with an acute accent is C3 A9 and counts once.
    const auto count = [](const std::string& text) {
      size_t n = 0;
      for (unsigned char c : text)
        n += !std::isspace(c) && (c < 0x80 || c >= 0xC0); // characters, not UTF-8 bytes
      return n;
    };
    const size_t before = count(PdfText(page.path));
    const DAL::RedactionReport report = page.Redact(area);
    EXPECT_GT(report.removedChars, 0u) << name;
    page.document->Save(nullptr);
    EXPECT_TRUE(QpdfCheck(page.path)) << name;
    // Blanks are left out here as in count above, because pdftotext sets its own spaces and line
    // ends and their number may change with the text around them.
    size_t removedVisible = 0;
    for (char16_t c : gone)
      removedVisible += c > 0x20;
    const size_t after = count(PdfText(page.path));
    // Equality checks both directions: a larger difference means that text outside the area was
    // lost, a smaller one that some of it stayed readable.
    EXPECT_EQ(before - after, removedVisible) << name;
    std::printf("redact %-45s removed %zu characters, %zu boxes\n", name, report.removedChars, report.boxes);
  }
  EXPECT_EQ(tried, 4u) << "corpus files missing";
}

} // namespace RedactionTestDetail
} // namespace MUZ
} // namespace Brevanteclor
