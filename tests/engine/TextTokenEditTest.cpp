/*
 * Edits and finishes text tokens built by hand, with no tokenizer involved, and checks what each
 * step leaves behind. A token holds its text beside parallel lists of font ids, x positions and,
 * if it keeps them, glyph geometries, with one entry per UTF-16 unit; many of the tests check that
 * edits hold these lists in step or refuse. Refusals are compared as one string made of the error
 * code and two optional values. The fixture tests call Finish, which derives sizes, number and
 * leader flags from the finished text and passes a leader state from one token to the next. The
 * last tests cover address detection, including across linked tokens, and copying.
 */
#include "engine/options/Options.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

// Reduces the script runs to index pairs so that a whole list can be compared at once. Both ends
// are inclusive: a run over the single character 2 reads as {2, 2}. The third member of a run is
// not compared.
std::vector<std::pair<size_t, size_t>> Runs(const TextToken& t) {
  std::vector<std::pair<size_t, size_t>> r;
  for (const ScriptRun& s : t.scriptRuns)
    r.emplace_back(s.first, s.last);
  return r;
}

// The x edges are passed in reverse, 20 before 10, and the rectangle still comes out ordered from
// 10 to 20. Asking for geometries the token does not keep is an error, not an empty list.
TEST(TextTokenEdit, NewTokenWithoutGeometries) {
  TextToken t(false, 20, 5, 10, 15);
  EXPECT_TRUE(t.GetText().empty());
  EXPECT_EQ(ErrorOf([&] { t.GetGlyphGeometries(); }), "WRT::operationNotAvailable||");
  const RectAlt r = t.GetRect();
  EXPECT_EQ(r, RectAlt(10, 5, 20, 15));
  EXPECT_EQ(t.rect, r);
  EXPECT_EQ(t.dateSerial, -1);
  EXPECT_TRUE(t.empty);
  // Room for 50 characters in every list it keeps, none for geometries it does not.
  EXPECT_GE(t.GetText().capacity(), 50u);
  EXPECT_GE(t.GetFontIDs().capacity(), 50u);
  EXPECT_GE(t.GetXPoses().capacity(), 50u);
  EXPECT_EQ(t.glyphGeometries.capacity(), 0u);
  const TextToken kept(true, 0, 0, 0, 0);
  EXPECT_GE(kept.GetGlyphGeometries().capacity(), 50u);
}

// Calling GetRect before the edit matters: it gives the token a chance to cache the box, so a
// stale cache would show up as a top of 90 instead of 80 after the taller glyph is added.
TEST(TextTokenEdit, RectCachesAreResetByGeometryEdits) {
  std::unique_ptr<TextToken> t(MakeText(u"ab", 0, 10));
  EXPECT_EQ(t->GetRect(), RectAlt(0, 90, 20, 100));
  t->AddCharBack(u'c', 0, 20, GlyphQuad::FromBox(RectAlt(20, 80, 30, 100)), false);
  EXPECT_EQ(t->GetRect(), RectAlt(0, 80, 30, 100));
  // A slanted glyph: the mid-edge box is tighter than the glyph box.
  GlyphQuad slanted;
  // Three corners are given; the fourth follows as (10 + 4 - 0, 10 + 0 - 10) = (14, 0), so the
  // full box spans 0 to 14. The middles of the slanted sides lie at x = 2 and x = 12, which gives
  // the core box.
  slanted.x0 = 0, slanted.y0 = 10, slanted.x1 = 10, slanted.y1 = 10, slanted.x2 = 4, slanted.y2 = 0;
  TextToken s(true, 0, 0, 0, 0);
  s.AddCharBack(u'x', 0, 0, slanted, false);
  EXPECT_EQ(s.GetRect(), RectAlt(0, 0, 14, 10));
  EXPECT_EQ(s.GetCoreRect(), RectAlt(2, 0, 12, 10));
}

// The right edge falls back to the x position of the removed character, here 7, and both text ends
// follow it. A second removal finds an empty text and must raise an error.
TEST(TextTokenEdit, RemoveCharBackMovesTheRightEdge) {
  std::unique_ptr<TextToken> t(MakeText(u"a", 7, 10));
  t->RemoveCharBack();
  EXPECT_TRUE(t->GetText().empty());
  EXPECT_EQ(t->right, 7);
  EXPECT_EQ(t->textEnd, 7);
  EXPECT_EQ(t->finalTextEnd, 7);
  EXPECT_EQ(ErrorOf([&] { t->RemoveCharBack(); }), "WRT::operationNotAvailable||");
}

// Where the error carries two values, they are the text length and then the index: SetXPos(5) on
// "abc" gives 3 and 5. Setters report a wrong parameter, while inserting and removing report an
// unavailable operation with one value.
TEST(TextTokenEdit, IndexErrorsCarryLengthsAndIndices) {
  std::unique_ptr<TextToken> t(MakeText(u"abc", 0, 10));
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string error;
  } cases[] = {
      {"RemoveChar(length)", [&] { t->RemoveChar(3); }, "WRT::operationNotAvailable|3|"},
      {"SetXPos(5)", [&] { t->SetXPos(5, 1); }, "WRT::wrongParam|3|5"},
      {"SetFontID(5)", [&] { t->SetFontID(5, 1); }, "WRT::wrongParam|3|5"},
      {"SetCharCode(5)", [&] { t->SetCharCode(5, u'x'); }, "WRT::wrongParam|3|5"},
      {"SetChar(3)", [&] { t->SetChar(3, u'x', 0, 0, GlyphQuad()); }, "WRT::wrongParam|3|3"},
      {"AddChar(4)", [&] { t->AddChar(4, u'x', 0, 0, GlyphQuad()); }, "WRT::operationNotAvailable|4|"},
      {"SetChars mismatch", [&] { t->SetChars(u"ab", {0}, {0, 1}, {GlyphQuad(), GlyphQuad()}); },
       "WRT::wrongParam||"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf(c.call), c.error) << c.name;
  // None of the refused calls may have changed the text. An insertion at index 3, equal to the
  // length, is valid and appends, so 4 is the first index AddChar refuses.
  EXPECT_EQ(t->GetText(), u"abc");
  t->AddChar(3, u'd', 0, 30, GlyphQuad());
  EXPECT_EQ(t->GetText(), u"abcd");
  TextToken empty(true, 0, 0, 0, 0);
  // With no characters there is neither a front nor a back to edit, so these calls fail without
  // values, unlike the indexed setters above.
  for (auto call : std::vector<std::function<void()>>{[&] { empty.SetCharCodeFront(u'x'); },
                                                      [&] { empty.SetXPosBack(1); },
                                                      [&] { empty.SetFontIDFront(1); },
                                                      [&] { empty.SetCharBack(u'x', 0, 0, GlyphQuad()); },
                                                      [&] { empty.RemoveCharFront(); }})
    EXPECT_EQ(ErrorOf(call), "WRT::operationNotAvailable||");
}

// Dropping one geometry leaves three characters with two geometries. Even reading the text must
// then fail, since an index no longer means the same character in each list.
TEST(TextTokenEdit, BrokenListsAreAnInconsistency) {
  std::unique_ptr<TextToken> t(MakeText(u"abc", 0, 10));
  t->glyphGeometries.pop_back();
  EXPECT_EQ(ErrorOf([&] { t->GetText(); }), "WRT::inconsistency||");
  EXPECT_EQ(ErrorOf([&] { t->AddCharBack(u'x', 0, 0, GlyphQuad(), false); }), "WRT::inconsistency||");
  // The record names the operation asked, and that operation removed nothing.
  try {
    t->RemoveCharBack();
    ADD_FAILURE() << "lists out of step were edited";
  } catch (const KOB::Errors& errors) {
    // Exactly one record is expected, and its function is the one called here. A check made in a
    // nested helper under that helper's name would fail the comparison below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.back().GetCode(), "WRT::inconsistency");
    EXPECT_STREQ(errors.back().GetFunction(), "void Brevanteclor::WRT::TextToken::RemoveCharBack()");
  }
  // Consistency is judged by counts, so a duplicate of the last geometry is enough to repair the
  // token. Reading back all three letters then proves that the refused edits touched nothing.
  t->glyphGeometries.push_back(t->glyphGeometries.back());
  EXPECT_EQ(t->GetText(), u"abc");
}

// Lists handed to SetChars must match the text unit for unit (counts alone decide).
TEST(TextTokenEdit, ConsistencyOfTextAndLists) {
  struct Case {
    const char* name;
    bool keep;
    std::u16string text;
    size_t ids, xs, geoms;
    bool inconsistent;
  };
  // A character outside the basic plane takes two UTF-16 units, so it needs two entries in each
  // list; one entry per visible character is refused.
  const std::u16string astral = u"\U0001F600";
  for (const Case& c : std::vector<Case>{{"empty, clear", false, u"", 0, 0, 0, false},
                                         {"empty, kept", true, u"", 0, 0, 0, false},
                                         {"abc without geometries, clear", false, u"abc", 3, 3, 0, false},
                                         {"abc without geometries, kept", true, u"abc", 3, 3, 0, true},
                                         {"abc with geometries, kept", true, u"abc", 3, 3, 3, false},
                                         {"abc with geometries, clear", false, u"abc", 3, 3, 3, true},
                                         {"one geometry on an empty text, clear", false, u"", 0, 0, 1, true},
                                         {"font ids short", false, u"abc", 2, 3, 0, true},
                                         {"font ids long", true, u"abc", 4, 3, 3, true},
                                         {"x positions short", true, u"abc", 3, 2, 3, true},
                                         {"x positions long", false, u"abc", 3, 4, 0, true},
                                         {"astral, two units", true, astral, 2, 2, 2, false},
                                         {"astral, one entry each", true, astral, 1, 1, 1, true},
                                         {"astral, one entry, clear", false, astral, 1, 1, 0, true}}) {
    TextToken token(c.keep, 0, 0, 0, 0);
    // The lists are built by count, with default entries, because their values play no part in the
    // check. An empty error string means that the call was accepted.
    EXPECT_EQ(ErrorOf([&] { token.SetChars(c.text, FontIDs(c.ids), XPoses(c.xs), GlyphGeometries(c.geoms)); }),
              c.inconsistent ? "WRT::wrongParam||" : "")
        << c.name;
  }
  // SetChars hands its own values over: geometries for a token that keeps
  // none are refused, and the token stays as it was.
  TextToken t(false, 10, 20, 10, 10);
  t.SetChars(u"ab", {0, 0}, {10, 15}, {});
  EXPECT_EQ(ErrorOf([&] { t.SetChars(u"x", {0}, {10}, {GlyphQuad()}); }), "WRT::wrongParam||");
  EXPECT_EQ(t.GetText(), u"ab");
  TextToken g(true, 10, 20, 10, 10);
  EXPECT_EQ(ErrorOf([&] { g.SetChars(u"x", {0}, {10}, {}); }), "WRT::wrongParam||");
  EXPECT_TRUE(g.GetText().empty());
}

TEST(TextTokenEdit, ScriptRunsFollowTheirCharacters) {
  std::unique_ptr<TextToken> t(MakeText(u"abcdef", 0, 10));
  // Replaces the runs before each edit, so each expectation starts from a known run. The text
  // itself is not restored and keeps the changes of the earlier steps.
  auto with = [&](size_t a, size_t b) {
    t->scriptRuns = {{a, b, true}};
    return t.get();
  };
  with(2, 3)->AddChar(0, u'x', 0, 0, GlyphQuad());
  EXPECT_EQ(Runs(*t), (std::vector<std::pair<size_t, size_t>>{{3, 4}}));
  // Inserting inside the run 2 to 3 splits it: character 2 stays, the old character 3 moves to 4,
  // and the new one at 3 belongs to no run.
  with(2, 3)->AddChar(3, u'x', 0, 0, GlyphQuad());
  EXPECT_EQ(Runs(*t), (std::vector<std::pair<size_t, size_t>>{{2, 2}, {4, 4}}));
  // Removing the sole character of a run removes the run as well, so no run with its last index
  // before its first is left.
  with(2, 2)->RemoveChar(2);
  EXPECT_TRUE(t->scriptRuns.empty());
  with(2, 3)->RemoveCharFront();
  EXPECT_EQ(Runs(*t), (std::vector<std::pair<size_t, size_t>>{{1, 2}}));
  with(0, 1);
  EXPECT_FALSE(t->DropFirstChar());
  // The new text has one character, so a run kept at index 2 would point past its end; replacing
  // the characters therefore drops the runs.
  with(2, 2)->SetChars(u"a", {0}, {0}, {GlyphQuad()});
  EXPECT_TRUE(t->scriptRuns.empty());
}

// Three characters of width 10 put the right edge at 30. An upright reset takes the new left edge
// but not the new right one; a reset at 90 degrees takes the 3 passed as right.
TEST(TextTokenEdit, ResetRestartsButKeepsSelectionAndEnds) {
  std::unique_ptr<TextToken> t(MakeText(u"abc", 0, 10));
  t->row = 4;
  t->textEnd = 33;
  t->scriptRuns = {{0, 1, false}};
  t->Reset(7, 0, 1, 2, 3, 4);
  EXPECT_TRUE(t->GetText().empty());
  EXPECT_TRUE(t->empty);
  EXPECT_TRUE(t->selected);
  EXPECT_EQ(t->textEnd, 33);
  EXPECT_EQ(t->row, -1);
  EXPECT_EQ(t->order, 7);
  EXPECT_EQ(t->left, 1);
  EXPECT_EQ(t->right, 30);  // upright: the right edge stays
  t->Reset(7, 90, 1, 2, 3, 4);
  EXPECT_EQ(t->right, 3);
  EXPECT_TRUE(t->scriptRuns.empty());
}

// The street word test is sensitive to case and to a trailing blank: "St" at the very end counts,
// "st" and "St " do not.
TEST(TextTokenEdit, SmallQueries) {
  std::unique_ptr<TextToken> t(MakeText(u"12 Main St", 0, 10));
  EXPECT_TRUE(t->EndsWithStreetWord());
  t->SetCharCode(8, u's');
  EXPECT_FALSE(t->EndsWithStreetWord());
  std::unique_ptr<TextToken> blankEnd(MakeText(u"Main St ", 0, 10));
  EXPECT_FALSE(blankEnd->EndsWithStreetWord());
  std::unique_ptr<TextToken> dollars(MakeText(u"12$", 0, 10, 100, 10, 5));
  // Only a text in one font moves (the font Finish found shared).
  EXPECT_FALSE(dollars->MoveLastCharToFront());
  EXPECT_EQ(dollars->GetText(), u"12$");
  dollars->uniformFontID = 5;
  EXPECT_TRUE(dollars->MoveLastCharToFront());
  EXPECT_EQ(dollars->GetText(), u"$12");
  // The characters change places but the positions do not: they stay the slots from left to right,
  // so "$" now sits at 0 although it was drawn at 20.
  EXPECT_EQ(dollars->GetXPoses(), (XPoses{0, 10, 20}));
  EXPECT_EQ(dollars->FindCurrencyChar(), 0);
  EXPECT_TRUE(std::unique_ptr<TextToken>(MakeText(u"123", 0, 1))->IsDigits());
  std::unique_ptr<TextToken> dashes(MakeText(u"---", 0, 10));
  EXPECT_TRUE(dashes->ConsistsOf(u'-'));
  // With a width of 10 the letters of "ab" start at 0 and 10, the blank at 20, and "cd" at 30 and
  // 40. The text ends at 50, so a search to the right from 60 finds nothing and returns -1.
  std::unique_ptr<TextToken> words(MakeText(u"ab cd", 0, 10));
  EXPECT_EQ(words->GetDistanceToBlank(1, 5), 15);   // to the blank at 20
  EXPECT_EQ(words->GetDistanceToBlank(-1, 45), 15); // back to the word after it at 30
  EXPECT_EQ(words->GetDistanceToBlank(1, 25), 0);   // on the blank
  EXPECT_EQ(words->GetDistanceToBlank(1, 60), -1);
}

// GoogleTest builds a fresh fixture for each test, but within one test the leader state carries
// over from one Finish call to the next. A case that depends on it has to reset it first.
struct FinishFixture : ::testing::Test {
  Fonts fonts;
  Options options;
  LeaderState state;
  void Finish(TextToken& t, bool dropOtherRuns = false) {
    t.Finish(&state, options, fonts.trackers, dropOtherRuns, false, false);
  }
};

// Dots are emptied in either mode, while tildes are emptied only when other runs are to be
// dropped. A kept run is marked by its kind, 1 for dashes and 2 for tildes; equal signs stay
// ordinary text with kind 0.
TEST_F(FinishFixture, RunsOfRepeatedCharacters) {
  struct Case {
    std::u16string text;
    bool drop;
    bool empty;
    int kind;
  } cases[] = {
      {u"........", false, true, 0}, {u"------", false, false, 1}, {u"~~~~~~", false, false, 2},
      {u"~~~~~~", true, true, 0},   {u"1.5", false, false, 0},    {u"=====", false, false, 0},
  };
  const FontID f = fonts.Id(10);
  for (const Case& c : cases) {
    std::unique_ptr<TextToken> t(MakeText(c.text, 10, 5, 100, 10, f));
    Finish(*t, c.drop);
    std::string name(c.text.begin(), c.text.end());
    EXPECT_EQ(t->empty, c.empty) << name;
    EXPECT_EQ(t->repeatedCharKind, c.kind) << name;
    // An emptied leader is also moved far outside the page, so later code cannot rely on its old
    // position.
    if (c.empty) {
      EXPECT_EQ(t->left, -100000) << name;
      EXPECT_EQ(t->bottom, -100000) << name;
      EXPECT_EQ(t->top, -100000) << name;
    }
  }
  std::unique_ptr<TextToken> over(MakeText(u"........", 10, 5, 100, 10, f));
  // For a token that overprints, the text is still emptied but the box must survive, so its edges
  // are noted before Finish runs.
  over->overprints = true;
  const float overTop = over->top, overBottom = over->bottom;
  Finish(*over);
  EXPECT_TRUE(over->empty);
  EXPECT_EQ(over->left, 10);
  // A leader drawn over other text keeps its whole box, not only its left.
  EXPECT_EQ(over->top, overTop);
  EXPECT_EQ(over->bottom, overBottom);
}

// The star flag that lets a short star run after "***" count as a leader:
// only a token of exactly three stars sets it; a longer star run leaves it as
// it was, and any other text clears it.
TEST_F(FinishFixture, OnlyThreeStarsSetTheStarFlag) {
  struct Case {
    std::u16string text;
    bool before;
    bool after;
  } cases[] = {
      {u"***", false, true},   {u"*****", false, false}, {u"*****", true, true},
      {u"ab", true, false},    {u"**", false, false},    {u"**", true, false},
  };
  const FontID f = fonts.Id(10);
  for (const Case& c : cases) {
    std::unique_ptr<TextToken> t(MakeText(c.text, 10, 5, 100, 10, f));
    // Starting from a new state keeps the flag left by the previous case out of this one. The
    // five-star text appears with both starting values because it is the one that must preserve
    // them.
    state = LeaderState();
    state.starRun = c.before;
    Finish(*t);
    EXPECT_EQ(state.starRun, c.after) << std::string(c.text.begin(), c.text.end()) << " " << c.before;
  }
}

TEST_F(FinishFixture, FontStatisticsAndNumbers) {
  const FontID a = fonts.Id(10), b = fonts.Id(20);
  std::unique_ptr<TextToken> t(MakeText(u"ab c", 0, 5, 100, 10, a));
  t->SetFontID(2, b);  // the blank
  Finish(*t);
  EXPECT_EQ(t->uniformFontID, a);
  // The blank's font counts for the size but not for the shared font: (10 + 10 + 20 + 10) / 4 =
  // 12.5, while the uniform font is still the one of the letters.
  EXPECT_DOUBLE_EQ(t->fontSize, 12.5);
  EXPECT_EQ(t->fontSizeScale, 1);
  t->AddCharBack(u'd', b, 20, GlyphQuad(), false);
  // The shared font is a result of Finish and is not updated by later edits, so it can be out of
  // date once a character in another font is added.
  EXPECT_EQ(t->uniformFontID, a);
  std::unique_ptr<TextToken> mixed(MakeText(u"abc", 0, 5, 100, 10, a));
  mixed->SetFontID(1, b);
  Finish(*mixed);
  // Zero means that no single font is shared by the letters.
  EXPECT_EQ(mixed->uniformFontID, 0u);
  // Each character's font counts, also where the fonts take turns.
  EXPECT_DOUBLE_EQ(mixed->fontSize, 40.0 / 3);
  std::unique_ptr<TextToken> number(MakeText(u"1.50", 0, 5, 100, 10, a));
  Finish(*number);
  EXPECT_TRUE(number->isNumber);
  // No tracker: the size is 0, never NaN.
  std::unique_ptr<TextToken> unknown(MakeText(u"ab", 0, 5, 100, 10, 99));
  Finish(*unknown);
  EXPECT_EQ(unknown->fontSize, 0);
  // A character without a tracker counts for nothing beside one with it.
  std::unique_ptr<TextToken> partly(MakeText(u"abc", 0, 5, 100, 10, 99));
  partly->SetFontID(1, b);
  Finish(*partly);
  // The two characters without a tracker are left out of the divisor too: 20 / 1, not 20 / 3.
  EXPECT_DOUBLE_EQ(partly->fontSize, 20);
}

// Two trailing blanks of width 5 are cut, which brings the right edge from 20 back to 10. A
// rotated token keeps its blanks.
TEST_F(FinishFixture, TrailingBlanksAndMinimumWidth) {
  const FontID f = fonts.Id(10);
  std::unique_ptr<TextToken> t(MakeText(u"ab  ", 0, 5, 100, 10, f));
  Finish(*t);
  EXPECT_EQ(t->GetText(), u"ab");
  EXPECT_EQ(t->right, 10);
  std::unique_ptr<TextToken> rotated(MakeText(u"ab  ", 0, 5, 100, 10, f));
  rotated->rotation = 90;
  Finish(*rotated);
  EXPECT_EQ(rotated->GetText(), u"ab  ");
  std::unique_ptr<TextToken> narrow(MakeText(u"i", 0, 0.5f, 100, 10, f));
  Finish(*narrow);
  EXPECT_TRUE(narrow->empty);
  EXPECT_FALSE(narrow->selected);
  // A token too narrow to keep is emptied and deselected but, unlike a leader, stays at its place.
  EXPECT_EQ(narrow->left, 0);
}

TEST_F(FinishFixture, RotatedTokensSetAside) {
  const FontID f = fonts.Id(10);
  std::unique_ptr<TextToken> t(MakeText(u"ab", 0, 5, 100, 10, f));
  t->rotation = 90;
  // Called directly because the fixture's helper passes false for the argument that sets rotated
  // tokens aside.
  t->Finish(&state, options, fonts.trackers, false, true, false);
  EXPECT_TRUE(t->outOfFlow);
  EXPECT_TRUE(t->empty);
}

// First and last count characters from 1 and are inclusive: "See " takes 1 to 4, so the 15
// characters of the address cover 5 to 19. The comma and angle brackets stay outside. An address
// without a scheme gains one, and its host is put in lower case.
TEST(TextTokenHyperlink, FindsAddresses) {
  struct Case {
    std::u16string text;
    std::vector<std::wstring> urls;
    int first;
    int last;
  } cases[] = {
      {u"See WWW.Example.com, now", {L"http://www.example.com/"}, 5, 19},
      {u"<http://a.org/x.html> more", {L"http://a.org/x.html"}, 2, 20},
      {u"www.a.com, www.b.com, www.c.com", {L"http://www.a.com/", L"http://www.b.com/"}, 1, 9},
      {u"no address here", {}, 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TextToken> t(MakeText(c.text, 0, 5));
    t->DetectHyperlink();
    std::string name(c.text.begin(), c.text.end());
    // A wrong count must end the test here, as the checks below index the list of links.
    ASSERT_EQ(t->hyperlinks.size(), c.urls.size()) << name;
    for (size_t i = 0; i < c.urls.size(); ++i)
      EXPECT_EQ(t->hyperlinks[i].url, c.urls[i]) << name;
    if (!c.urls.empty()) {
      EXPECT_EQ(t->hyperlinks[0].first, c.first) << name;
      EXPECT_EQ(t->hyperlinks[0].last, c.last) << name;
    }
  }
}

TEST(TextTokenHyperlink, ContinuesIntoTheNextRow) {
  std::unique_ptr<TextToken> a(MakeText(u"http://a.org/some", 0, 5, 100, 10, 3));
  std::unique_ptr<TextToken> b(MakeText(u"page.html next", 0, 5, 112, 10, 3));
  a->row = 1;
  b->row = 2;
  // Detection follows this link to the next token: the address runs to the end of the first row
  // and goes on with "page.html", stopping at the blank before "next".
  a->next = b.get();
  a->DetectHyperlink();
  ASSERT_EQ(a->hyperlinks.size(), 1u);
  EXPECT_EQ(a->hyperlinks[0].url, L"http://a.org/somepage.html");
  // The second token is destroyed before the first, which would otherwise hold a dangling link
  // during its own destruction.
  a->next = nullptr;
}

TEST(TextTokenCopy, CloneAndAssign) {
  std::unique_ptr<TextToken> t(MakeText(u"abc", 0, 10, 100, 10, 4));
  t->fontSize = 11;
  t->scriptRuns = {{1, 1, true}};
  // The clone belongs to the caller, hence the smart pointer.
  std::unique_ptr<Token> c(t->Clone());
  EXPECT_EQ(TextOf(c.get()), u"abc");
  EXPECT_EQ(c->AsText().GetFontIDs(), t->GetFontIDs());
  EXPECT_EQ(c->AsText().fontSize, 11);
  EXPECT_EQ(c->AsText().scriptRuns.size(), 1u);
  TextToken noGeometry(false, 0, 0, 0, 0);
  // Assigning also takes over whether geometries are kept, so a token created without them ends up
  // with the source's three.
  noGeometry.Assign(*t);
  EXPECT_TRUE(noGeometry.HasGlyphGeometries());
  EXPECT_EQ(noGeometry.GetGlyphGeometries().size(), 3u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
