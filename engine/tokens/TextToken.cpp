/*
 * Keeps a run of text as parallel lists of characters, font ids, x positions and, if the token was
 * built for them, glyph geometries. Edits change these lists together, so that one index names the
 * same character in each, and script runs, which hold such indexes, shift with inserts and
 * removals. Boxes made from geometries are cached and dropped when the geometries change. Finish
 * then settles a collected token: it trims it, sorts out leaders and repeated characters, and
 * derives date, font and size, looking back at other tokens through link. DetectHyperlink works on
 * the text alone, with a look at the next token.
 */
#include "engine/tokens/TextToken.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace TextTokenDetail {

// Discard and Finish give this value to all four edges of a dropped token, so its width and height
// become 0.
const float discardedEdge = -100000;

// Letters and digits of the repeated-character scan: nothing above U+00FF counts.
bool IsScanLetterOrDigit(char16_t c) {
  if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == 0x80)
    return true;
  // The Latin-1 letters, without the multiplication sign (D7) and the division sign (F7) that lie
  // among them.
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

// Rotation 0 gives 360, which the loop brings to 0; 360 gives 0 at once; 90 gives 270 and is not
// upright. The 64-bit type keeps the subtraction from overflowing for a large negative rotation.
bool IsUpright(int rotation) {
  int64_t n = 360 - static_cast<int64_t>(rotation);
  while (n > 359)
    n -= 360;
  return n == 0;
}

// The glyph is a parallelogram given by three corners; the fourth is x1 + x2 - x0, and y likewise.
// The box encloses the middles of the four sides. For an upright glyph from 0,0 to 10,20 that is
// the full box, while for a square turned by 45 degrees it is half as wide and half as high as the
// outer box.
RectAlt MidEdgeBox(const GlyphGeometry& g) {
  const double x3 = g.x1 + g.x2 - g.x0, y3 = g.y1 + g.y2 - g.y0;
  const double mx[4] = {(g.x0 + g.x1) / 2, (g.x0 + g.x2) / 2, (g.x1 + x3) / 2, (g.x2 + x3) / 2};
  const double my[4] = {(g.y0 + g.y1) / 2, (g.y0 + g.y2) / 2, (g.y1 + y3) / 2, (g.y2 + y3) / 2};
  RectAlt r;
  r.x1 = *std::min_element(mx, mx + 4);
  r.x2 = *std::max_element(mx, mx + 4);
  r.y1 = *std::min_element(my, my + 4);
  r.y2 = *std::max_element(my, my + 4);
  return r;
}

template <class BoxOf> RectAlt Unite(GlyphGeometries::const_iterator first, GlyphGeometries::const_iterator end,
                                     BoxOf boxOf) {
  RectAlt result;
  bool any = false;
  for (; first != end; ++first) {
    const RectAlt box = boxOf(*first);
    if (box.IsEmpty())
      continue;
    // The first non-empty box is copied instead of united, so the default rectangle's coordinates
    // do not enter the result. If there is no such box, the default rectangle is returned.
    if (!any) {
      result = box;
      any = true;
    } else {
      result.Union(box);
    }
  }
  return result;
}

int FindFrom(const std::wstring& s, const wchar_t* what, size_t from) {
  if (from > s.size())
    return -1;
  const size_t p = s.find(what, from);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

// The end of an address starting at b: the first of , ) ] > (or a blank
// before them), else a blank, else -1 (it runs on to the end).
int FindUrlEnd(const std::wstring& s, size_t b, bool bracketed) {
  const int comma = FindFrom(s, L",", b), paren = FindFrom(s, L")", b), bracket = FindFrom(s, L"]", b),
            angle = FindFrom(s, L">", b), blank = FindFrom(s, L" ", b);
  // Between angle brackets commas and parentheses belong to the address; the closing > ends it, or
  // a blank before that. Without a closing > the general rule below applies.
  if (angle >= 0 && bracketed)
    return blank >= 0 && blank < angle ? blank : angle;
  int e = -1;
  for (int p : {comma, paren, bracket, angle})
    if (p >= 0 && (e < 0 || p < e))
      e = p;
  // With a blank at 10 and a comma at 12 the address ends at 10, while with the comma at 10 and
  // the blank at 11 it ends at the comma.
  if (e >= 0) {
    if (blank >= 0 && blank < e)
      e = blank;
    return e;
  }
  return blank;
}

bool EndsWith(const std::wstring& s, const wchar_t* tail) {
  const std::wstring t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// One wide character for each UTF-16 unit, surrogates included, so an index found in the wide copy
// is valid in the token's text as well.
std::wstring ToWide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

} // namespace TextTokenDetail

TextToken::TextToken(bool keepGlyphGeometries, float left_, float bottom_, float right_, float top_)
    : Token(Text, RectAlt(), left_, bottom_, right_, top_), hasGlyphGeometries(keepGlyphGeometries) {
  // Room for a word or two up front: most tokens never grow past it.
  text.reserve(50);
  fontIDs.reserve(50);
  xPoses.reserve(50);
  if (hasGlyphGeometries)
    glyphGeometries.reserve(50);
}

// A field added to the class must be added here and in Assign, or copies lose it without notice.
// coreRect is left at its default, and GetCoreRect computes it on demand.
TextToken::TextToken(const TextToken& other)
    : Token(other), dateSerial(other.dateSerial), uniformFontID(other.uniformFontID), fontSize(other.fontSize),
      measuredLength(other.measuredLength), fontSizeScale(other.fontSizeScale), isNumber(other.isNumber),
      avgCharWidth(other.avgCharWidth), charHeight(other.charHeight), inLinkArea(other.inLinkArea),
      hyperlinks(other.hyperlinks), scriptRuns(other.scriptRuns), columnAlignment(other.columnAlignment),
      paragraphAlignment(other.paragraphAlignment), hasGlyphGeometries(other.hasGlyphGeometries),
      text(other.text), fontIDs(other.fontIDs), xPoses(other.xPoses), glyphGeometries(other.glyphGeometries) {}

void TextToken::Assign(const Token& other) {
  Token::Assign(other);
  const TextToken& source = other.AsText();
  dateSerial = source.dateSerial;
  uniformFontID = source.uniformFontID;
  fontSize = source.fontSize;
  measuredLength = source.measuredLength;
  fontSizeScale = source.fontSizeScale;
  isNumber = source.isNumber;
  avgCharWidth = source.avgCharWidth;
  charHeight = source.charHeight;
  inLinkArea = source.inLinkArea;
  hyperlinks = source.hyperlinks;
  scriptRuns = source.scriptRuns;
  columnAlignment = source.columnAlignment;
  paragraphAlignment = source.paragraphAlignment;
  hasGlyphGeometries = source.hasGlyphGeometries;
  glyphGeometries = source.glyphGeometries;
  text = source.text;
  Touch();
  fontIDs = source.fontIDs;
  xPoses = source.xPoses;
  // The cached core box belongs to the glyphs just replaced.
  coreRect = RectAlt();
}

// Without geometries the box follows the edges, which change without a cache reset, so it is taken
// anew on each call. With geometries the first non-empty result is kept until the caches are
// reset. Although const, this writes rect, so two threads must not call it on one token at once.
RectAlt TextToken::GetRect() const {
  if (!hasGlyphGeometries) {
    rect = GetEdgeRect();
    return rect;
  }
  if (!rect.IsEmpty())
    return rect;
  rect = UniteGlyphBoxes(glyphGeometries.begin(), glyphGeometries.end());
  return rect;
}

RectAlt TextToken::GetCoreRect() const {
  if (!hasGlyphGeometries) {
    coreRect = GetEdgeRect();
    return coreRect;
  }
  if (!coreRect.IsEmpty())
    return coreRect;
  coreRect = UniteGlyphCoreBoxes(glyphGeometries.begin(), glyphGeometries.end());
  return coreRect;
}

// The function and line come from the caller, so the error names the place of the check and not
// this helper.
void TextToken::RaiseInconsistency(const char* function, int line) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(inconsistency)), function, line);
}

const GlyphGeometries& TextToken::GetGlyphGeometries() const {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (!hasGlyphGeometries)
    WRT_THROW(operationNotAvailable);
  return glyphGeometries;
}

// Runs are inclusive index ranges, and the inserted character joins none of them. With a run 2..5,
// inserting at 2 moves it to 3..6, inserting at 4 splits it into 2..3 and 5..6, and inserting at 6
// leaves it alone. A split adds one run, hence the extra room reserved.
void TextToken::ShiftRunsForInsert(size_t index) {
  std::vector<ScriptRun> result;
  result.reserve(scriptRuns.size() + 1);
  for (const ScriptRun& run : scriptRuns) {
    if (run.first >= index) {
      result.push_back({run.first + 1, run.last + 1, run.superscript});
    } else if (index <= run.last) {
      result.push_back({run.first, index - 1, run.superscript});
      result.push_back({index + 1, run.last + 1, run.superscript});
    } else {
      result.push_back(run);
    }
  }
  scriptRuns.swap(result);
}

// The inverse shift: with a run 2..5, removing 3 gives 2..4 and removing 1 gives 1..4. A run of
// one character vanishes with it, as an inclusive range cannot be empty. Two halves that meet
// after a removal are not joined again.
void TextToken::ShiftRunsForRemove(size_t index) {
  std::vector<ScriptRun> result;
  result.reserve(scriptRuns.size());
  for (ScriptRun run : scriptRuns) {
    if (run.first <= index && index <= run.last) {
      if (run.first == run.last)
        continue;
      --run.last;
    } else if (run.first > index) {
      --run.first;
      --run.last;
    }
    result.push_back(run);
  }
  scriptRuns.swap(result);
}

// The shift does nothing to runs that end before the new character. A run that already covers the
// new index would be split or pushed past it, so a caller that has set such a run passes false.
void TextToken::AddCharBack(char16_t ch, FontID font, float x, const GlyphGeometry& geometry, bool shiftScriptRuns) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  text.push_back(ch);
  Touch();
  fontIDs.push_back(font);
  xPoses.push_back(x);
  if (hasGlyphGeometries) {
    glyphGeometries.push_back(geometry);
    ResetCaches();
  }
  if (shiftScriptRuns)
    ShiftRunsForInsert(text.size() - 1);
}

void TextToken::AddChar(size_t index, char16_t ch, FontID font, float x, const GlyphGeometry& geometry) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  // An index equal to the length is accepted and appends.
  if (index > text.size())
    WRT_THROW(operationNotAvailable, static_cast<unsigned long long>(index));
  const auto at = static_cast<std::ptrdiff_t>(index);
  text.insert(text.begin() + at, ch);
  Touch();
  fontIDs.insert(fontIDs.begin() + at, font);
  xPoses.insert(xPoses.begin() + at, x);
  if (hasGlyphGeometries) {
    glyphGeometries.insert(glyphGeometries.begin() + at, geometry);
    ResetCaches();
  }
  ShiftRunsForInsert(index);
}

void TextToken::AddCharFront(char16_t ch, FontID font, float x, const GlyphGeometry& geometry) {
  AddChar(0, ch, font, x, geometry);
}

// Does no checks: the callers have compared the index with the length and looked at the lists. The
// edges stay put too, so a caller that wants them moved does it itself.
void TextToken::EraseAt(size_t index) {
  const auto at = static_cast<std::ptrdiff_t>(index);
  text.erase(text.begin() + at);
  Touch();
  fontIDs.erase(fontIDs.begin() + at);
  xPoses.erase(xPoses.begin() + at);
  if (hasGlyphGeometries) {
    glyphGeometries.erase(glyphGeometries.begin() + at);
    ResetCaches();
  }
  ShiftRunsForRemove(index);
}

void TextToken::RemoveChar(size_t index) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (index >= text.size())
    WRT_THROW(operationNotAvailable, static_cast<unsigned long long>(index));
  EraseAt(index);
}

void TextToken::RemoveCharFront() {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  EraseAt(0);
}

void TextToken::RemoveCharBack() {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  // The removed character's start becomes the new end: with characters at 10, 16 and 22 the token
  // now ends at 22. This must be read before EraseAt drops that position.
  right = textEnd = finalTextEnd = xPoses.back();
  EraseAt(text.size() - 1);
}

void TextToken::SetChars(const std::u16string& text_, const FontIDs& fontIDs, const XPoses& xPoses,
                         const GlyphGeometries& geometries) {
  if (IsInconsistent(hasGlyphGeometries, text_, fontIDs, xPoses, geometries))
    WRT_THROW(wrongParam);
  text = text_;
  Touch();
  // The parameters hide the members of the same name, so this-> is needed to reach the members.
  this->fontIDs = fontIDs;
  this->xPoses = xPoses;
  if (hasGlyphGeometries) {
    glyphGeometries = geometries;
    ResetCaches();
  }
  // Links and script runs hold indexes into the old text and would mark the wrong characters in
  // the new one.
  inLinkArea = false;
  scriptRuns.clear();
  hyperlinks.clear();
}

void TextToken::SetCharCode(size_t index, char16_t ch) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  // Error data name lengths and places, never page text.
  if (index >= text.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(text.size()), static_cast<unsigned long long>(index));
  text[index] = ch;
  Touch();
}

void TextToken::SetCharCodeFront(char16_t ch) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  text.front() = ch;
  Touch();
}

void TextToken::SetCharCodeBack(char16_t ch) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  text.back() = ch;
  Touch();
}

void TextToken::SetFontID(size_t index, FontID font) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (index >= fontIDs.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(fontIDs.size()), static_cast<unsigned long long>(index));
  fontIDs[index] = font;
}

void TextToken::SetFontIDFront(FontID font) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  fontIDs.front() = font;
}

void TextToken::SetFontIDBack(FontID font) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  fontIDs.back() = font;
}

// Changes the stored position alone; the token's edges and the glyph geometries stay as they were.
void TextToken::SetXPos(size_t index, float x) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (index >= xPoses.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(xPoses.size()), static_cast<unsigned long long>(index));
  xPoses[index] = x;
}

void TextToken::SetXPosFront(float x) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  xPoses.front() = x;
}

void TextToken::SetXPosBack(float x) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  xPoses.back() = x;
}

// Replacing a character shifts no index, so script runs and links keep their places.
void TextToken::SetChar(size_t index, char16_t ch, FontID font, float x, const GlyphGeometry& geometry) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (index >= text.size())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(text.size()), static_cast<unsigned long long>(index));
  text[index] = ch;
  Touch();
  fontIDs[index] = font;
  xPoses[index] = x;
  if (hasGlyphGeometries) {
    glyphGeometries[index] = geometry;
    ResetCaches();
  }
}

void TextToken::SetCharFront(char16_t ch, FontID font, float x, const GlyphGeometry& geometry) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  SetChar(0, ch, font, x, geometry);
}

void TextToken::SetCharBack(char16_t ch, FontID font, float x, const GlyphGeometry& geometry) {
  CheckLists(__PRETTY_FUNCTION__, __LINE__);
  if (text.empty())
    WRT_THROW(operationNotAvailable);
  SetChar(text.size() - 1, ch, font, x, geometry);
}

// Makes a used token ready to be filled again. Clearing the vectors keeps their capacity, so the
// refill can do without new allocations.
void TextToken::Reset(int order_, int rotation_, float left_, float bottom_, float right_, float top_) {
  next = prev = overprinted = nullptr;
  SetLink(nullptr);
  empty = true;
  outOfFlow = false;
  repeatedCharKind = 0;
  order = order_;
  rotation = rotation_;
  left = left_;
  SetBottom(bottom_);
  SetTop(top_);
  // An upright token keeps its old right edge here; Finish sets it from textEnd.
  if (!TextTokenDetail::IsUpright(rotation_))
    right = right_;
  colParIndex = colParPosition = 0;
  paragraph = row = lineY = column = table = -1;
  colParColumn = 1;
  leaderEnd = -1;
  overprints = false;
  headerFooter = 0;
  cutAtVLine = false;
  dateSerial = -1;
  uniformFontID = 0;
  fontSize = measuredLength = 0;
  avgCharWidth = charHeight = 0;
  columnAlignment = paragraphAlignment = 0;
  inLinkArea = false;
  text.clear();
  Touch();
  fontIDs.clear();
  xPoses.clear();
  glyphGeometries.clear();
  scriptRuns.clear();
  hyperlinks.clear();
  ResetCaches();
}

// Unlike RemoveCharFront this also moves the left edge to the new first character. It refuses when
// a script run starts at the first character, and after the removal of the last remaining
// character the edge stays where it was.
bool TextToken::DropFirstChar() {
  if (text.empty() || empty)
    return false;
  for (const ScriptRun& run : scriptRuns)
    if (run.first == 0)
      return false;
  RemoveCharFront();
  if (!xPoses.empty())
    left = xPoses.front();
  return true;
}

bool TextToken::ConsistsOf(char16_t ch) const {
  return !text.empty() && std::all_of(text.begin(), text.end(), [ch](char16_t c) { return c == ch; });
}

// True for an empty text, whereas ConsistsOf is false for one.
bool TextToken::IsDigits() const {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

int TextToken::FindCurrencyChar() const {
  for (size_t i = 0; i < text.size(); ++i) {
    const int k = GetCurrencyType(text[i]);
    if (k >= 1 && k <= 4)
      return static_cast<int>(i);
  }
  return -1;
}

// The distance from x to the nearest blank on the chosen side, or to the token's edge if there is
// none; 0 on a blank and -1 outside the token. With "ab c" at 0, 10, 20, 30 and a right edge of
// 40, going left from 35 gives 5, as the blank ends at 30, and going right from 5 gives 15. The
// positions must ascend.
double TextToken::GetDistanceToBlank(int direction, double x) const {
  if (x < left || x > right)
    return -1;
  double result = direction < 0 ? x - left : right - x;
  const size_t n = std::min(text.size(), xPoses.size());
  for (size_t k = 0; k < n; ++k) {
    if (direction < 0 && x < xPoses[k])
      break;
    if (text[k] != u' ')
      continue;
    // A blank reaches to the start of the next character; as the last character it reaches to the
    // right edge, which x was tested against above.
    if (x >= xPoses[k] && (k + 1 == n || x <= xPoses[k + 1]))
      return 0;
    if (direction < 0) {
      // The blank is not the last (that case returned above), so k + 1 exists.
      result = std::min(result, std::max(0.0, x - xPoses[k + 1]));
    } else if (x <= xPoses[k]) {
      return std::min(result, std::max(0.0, xPoses[k] - x));
    }
  }
  return result;
}

// The word must follow a blank and match exactly: "12 Main St" passes, while "St" alone, "Main
// St." and a text with a blank at its end do not.
bool TextToken::EndsWithStreetWord() const {
  const size_t blank = text.rfind(u' ');
  if (blank == std::u16string::npos || blank + 1 == text.size())
    return false;
  static const char16_t* const words[] = {u"St",  u"ST",  u"Dr",   u"DR",   u"Sq",   u"SQ",   u"Rd",    u"RD",
                                          u"Pl",  u"PL",  u"Ave",  u"AVE",  u"Lot",  u"LOT",  u"Blvd",  u"BLVD",
                                          u"East", u"EAST", u"West", u"WEST", u"Plaza", u"PLAZA"};
  const std::u16string last = text.substr(blank + 1);
  for (const char16_t* w : words)
    if (last == w)
      return true;
  return false;
}

// Turns "abc" into "cab". Links and script runs would need new indexes, so a token that has them
// is refused, as is one whose uniformFontID is 0, the value Finish gives to mixed fonts.
bool TextToken::MoveLastCharToFront() {
  if (!hyperlinks.empty() || !scriptRuns.empty() || text.empty() || uniformFontID == 0)
    return false;
  // One font for the whole text: the fonts and the positions stay the slots
  // from left to right.
  std::rotate(text.begin(), text.end() - 1, text.end());
  Touch();
  if (hasGlyphGeometries && !glyphGeometries.empty()) {
    std::rotate(glyphGeometries.begin(), glyphGeometries.end() - 1, glyphGeometries.end());
    ResetCaches();
  }
  return true;
}

void TextToken::Discard() {
  empty = true;
  selected = false;
  left = right = textEnd = TextTokenDetail::discardedEdge;
  SetBottom(TextTokenDetail::discardedEdge);
  SetTop(TextTokenDetail::discardedEdge);
}

int GetDateSerial(const std::u16string& text, int dateFormat) {
  if (text.empty() || text.size() > 64)
    return -1;
  return ParseDate(static_cast<int>(text.size()), text.data(), dateFormat);
}

// The order matters: trimming comes before the tests on the whole text, and dropping before the
// length and leader steps, which look at the empty flag. state carries leader data from one token
// to the next and may be null. link leads back to tokens further left, as the edge comparisons
// below show.
void TextToken::Finish(LeaderState* state, const Options& options, std::shared_ptr<FontTrackers> fontTrackers,
                       bool dropOtherRuns, bool setRotatedAside, bool pullBackTextEnd) {
  namespace D = TextTokenDetail;
  // Finishing edits the text and the edges.
  Touch();
  const bool upright = D::IsUpright(rotation);
  right = textEnd;
  // A leading soft hyphen becomes a plain one if more text follows it.
  if (text.size() >= 2 && text[0] == 0xAD)
    text[0] = u'-';

  // Is the text one character repeated (blanks aside)?
  char16_t c = 0;
  bool haveC = false;
  size_t n = 0;
  // Counts dots as long as nothing but dots and blanks has come up: ". . . ." gives 4. Any other
  // character sets it to -1, which stops the count for good.
  int d = 0;
  bool isRun = true;
  for (char16_t ch : text) {
    if (ch == u'.' && d >= 0)
      ++d;
    else if (ch != u' ')
      d = -1;
    if (ch == u' ')
      continue;
    // Only the first non-blank character needs this test, since a later letter or digit differs
    // from c and ends the scan anyway.
    if (!haveC && D::IsScanLetterOrDigit(ch)) {
      isRun = false;
      break;
    }
    if (!haveC) {
      c = ch;
      haveC = true;
      n = 1;
    } else if (ch == c) {
      ++n;
    } else {
      isRun = false;
      break;
    }
  }

  const bool eliminate = options.GetEliminateRepeatedChars();
  // Six dashes make a long run, five do not. Stars need three, or any number when the flag from an
  // earlier "***" is still set.
  const bool longRun = eliminate && haveC && c != u'*' && n > 5;
  const bool starLeader = eliminate && haveC && c == u'*' && (n > 2 || (state && state->starRun));
  if (state) {
    // After "***" the stars in front of other text are stripped, so "**Total" becomes "Total". At
    // least one character remains, and a refusal by DropFirstChar ends the loop as well.
    if (haveC && c == u'*' && state->starRun && n < text.size())
      while (!text.empty() && text[0] == u'*' && text.size() > 1 && DropFirstChar()) {
      }
    // A long star run leaves the flag as it was; only "***" itself sets it
    // (below), for the star leader that may follow.
    if (!(haveC && c == u'*' && n > 2))
      state->starRun = false;
  }
  // Each removal pulls right and textEnd back, so this has to follow the assignment of right
  // above. One character is kept even if it is a blank.
  if (upright)
    while (text.size() >= 2 && IsWhitespaceChar(text.back()))
      RemoveCharBack();
  // A single run over the whole text sets nothing apart. The test follows the trimming because a
  // blank at the end could keep the run from reaching the last character.
  if (scriptRuns.size() == 1 && scriptRuns[0].first == 0 && !text.empty() && scriptRuns[0].last == text.size() - 1)
    scriptRuns.clear();

  // Dots need neither the option nor a minimum count: a lone "." is treated as a leader too.
  if (isRun && (starLeader || (haveC && c == u'.') || longRun)) {
    if (haveC && c == u'*' && state && n == 3 && text.size() == 3)
      state->starRun = true;
    // In this mode pure runs of =, - or _ stay as kind 1. Other runs, including dashes with blanks
    // between them, are discarded or kept as kind 2.
    if (!(haveC && c == u'.') && options.GetEliminateRepeatedForExcelOnly()) {
      if (ConsistsOf(u'=') || ConsistsOf(u'-') || ConsistsOf(u'_'))
        repeatedCharKind = 1;
      else if (dropOtherRuns)
        Discard();
      else
        repeatedCharKind = 2;
    } else {
      if (options.GetDotsAfterToken()) {
        Token* p = link;
        while (p && p->empty)
          p = p->link;
        if (p && d > 3) {
          // The dots must begin less than three average characters after the token's end or after
          // a leader it already has, so a leader drawn in pieces can extend step by step. For a
          // token that is not text w is 0, and the two tests on left cannot both hold.
          const float w = p->kind == Text ? 3 * static_cast<TextToken*>(p)->avgCharWidth : 0.0f;
          const float e = std::max(p->leaderEnd, p->textEnd);
          if (e < left && left < e + w) {
            // The height at which dots sit: with top 100 and bottom 112 this is 109, and it must
            // fall inside the neighbour.
            const float y = bottom - 0.25f * (bottom - top);
            if (p->top < y && y < p->bottom)
              p->leaderEnd = textEnd;
          }
        }
      }
      empty = true;
      selected = false;
      // A line of underscores may come as several tokens. The walk goes left from piece to piece,
      // each ending within 1 of where the last one began, and empties them all; the first that
      // does not fit stops it.
      if (upright && !text.empty() && text[0] == u'_') {
        float x = left;
        Token* q = link;
        while (q && q->kind == Text) {
          TextToken& t = *static_cast<TextToken*>(q);
          if (!t.ConsistsOf(u'_') || std::fabs(t.top - top) > 1 || std::fabs(t.bottom - bottom) > 1 ||
              std::fabs(t.right - x) > 1)
            break;
          t.empty = true;
          t.selected = false;
          x = t.left;
          q = t.link;
        }
      }
      // An overprinting token keeps its place although it is now empty.
      if (!overprints) {
        left = right = textEnd = D::discardedEdge;
        SetBottom(D::discardedEdge);
        SetTop(D::discardedEdge);
      }
    }
  }

  dateSerial = GetDateSerial(text, options.GetDateFormat());

  measuredLength = 0;
  fontSizeScale = 1;
  if (text.empty()) {
    uniformFontID = 0;
    fontSize = 0;
  } else {
    uniformFontID = fontIDs[0];
    double sum = 0;
    int count = 0;
    for (size_t k = 0; k < text.size(); ++k) {
      // A blank in another font does not spoil uniformity; any other character does, and 0 then
      // stands for mixed fonts.
      if (text[k] != u' ' && fontIDs[k] != fontIDs[0])
        uniformFontID = 0;
      // Characters of the first script run are left out of the average, so a small raised 2 in
      // "x2" does not lower the size. The first character counts even when it lies in that run.
      if (k == 0 || scriptRuns.empty() || k < scriptRuns[0].first || k > scriptRuns[0].last) {
        const std::shared_ptr<FontTracker> tracker = fontTrackers ? fontTrackers->Get(fontIDs[k]) : nullptr;
        if (tracker) {
          sum += tracker->GetSize();
          ++count;
        }
      }
    }
    // A size without a tracker's answer is 0, never NaN.
    fontSize = count > 0 ? sum / count : 0;
  }

  // The flag is raised here but not lowered, so a value set earlier survives.
  if (IsNumber(text, false, 0, options.GetEuropNumbers()))
    isNumber = true;
  // With an average width of 6 and three characters the end moves back by 2. right keeps the full
  // width, which the length test below measures.
  if (pullBackTextEnd && !text.empty())
    textEnd -= avgCharWidth / static_cast<float>(text.size());

  // Small fonts get a lower limit, but not below half the option. With an option of 3, size 20
  // keeps 3, size 10 gives 2 and size 4 gives 1.5.
  double t = options.GetTokenMinLength();
  if (t > 0.2 * fontSize)
    t = std::max(0.2 * fontSize, 0.5 * options.GetTokenMinLength());
  if (text.empty() || right - left < t || empty) {
    empty = true;
    selected = false;
  }

  // The first non-empty text token from this one back that lies on the leader's line, ends beyond
  // its x and starts less than six font sizes after it is marked. The pending leader is then
  // cleared even if no token matched, so it applies once.
  if (upright && state && state->pending) {
    if (!options.GetDotsAfterToken()) {
      for (Token* q = this; q; q = q->link) {
        if (q->empty || q->kind != Text)
          continue;
        const TextToken& tq = *static_cast<TextToken*>(q);
        if (std::fabs(state->y - tq.bottom) < 2 && tq.right - state->x > 0 && tq.left - state->x < 6 * tq.fontSize) {
          q->followsLeader = true;
          break;
        }
      }
    }
    state->pending = false;
    state->x = state->y = 0;
    state->dotCount = 0;
  }
  finalTextEnd = textEnd;

  if (setRotatedAside) {
    if (!upright && !text.empty()) {
      outOfFlow = true;
      empty = true;
    } else if (upright && text.size() == 1 && link && !D::IsUpright(link->rotation) && link->outOfFlow &&
               link->empty) {
      // The shorter way round the circle: rotations 0 and 355 differ by 355, which becomes 5. A
      // single upright character this close in angle and place to a token already set aside goes
      // with it.
      int64_t diff = std::llabs(static_cast<int64_t>(rotation) - link->rotation) % 360;
      if (diff > 180)
        diff = 360 - diff;
      if (diff <= 9 && std::fabs(left - link->right) <= 0.5 * fontSize &&
          std::fabs(bottom - link->bottom) <= 0.5 * fontSize) {
        outOfFlow = true;
        empty = true;
      }
    }
  }
}

// Records at most two links per token, with first and last as inclusive positions counted from 1:
// an address at indexes 4 to 9 is stored as 5 and 10.
void TextToken::DetectHyperlink() {
  namespace D = TextTokenDetail;
  if (hyperlinks.size() >= 2)
    return;
  const std::wstring s = ToLowerAscii(D::ToWide(text));
  int start = FindUrlStart(s, 0);
  if (start < 0)
    return;
  size_t from = 0;
  const size_t length = s.size();
  while (from < length) {
    // "https:" does not contain "http:", so it needs a search of its own. If neither is present,
    // the start from FindUrlStart is used and the scheme is put in front further down.
    int b = D::FindFrom(s, L"http:", from);
    if (b < 0)
      b = D::FindFrom(s, L"https:", from);
    const bool noScheme = b < 0;
    if (noScheme)
      b = start;
    const bool bracketed = D::FindFrom(s, L"<http:", from) >= 0 || D::FindFrom(s, L"<https:", from) >= 0 ||
                           D::FindFrom(s, L"<www.", from) >= 0;
    int e = D::FindUrlEnd(s, static_cast<size_t>(b), bracketed);
    const bool continues = e < 0;
    if (continues)
      e = static_cast<int>(length);
    // A link already recorded over the same characters ends the search, so a second call on the
    // same text adds no duplicate.
    for (const Hyperlink& h : hyperlinks)
      if (b < h.last && e >= h.first)
        return;
    Hyperlink link_;
    link_.first = b + 1;
    link_.last = e;
    link_.url = s.substr(static_cast<size_t>(b), static_cast<size_t>(e - b));
    if (noScheme)
      link_.url = L"http://" + link_.url;
    // An address that runs to the end of the token may go on in the next one, provided that it is
    // text on a later row and its first font equals the last font here.
    if (continues && next && next->row > row && next->kind == Text) {
      const TextToken& q = *static_cast<const TextToken*>(next);
      if (!q.text.empty() && !q.fontIDs.empty() && !fontIDs.empty() && q.fontIDs.front() == fontIDs.back()) {
        const std::wstring t = D::ToWide(q.text);
        const size_t g = t.find(L'>');
        if (bracketed && g != std::wstring::npos && g > 0) {
          link_.url += t.substr(0, g);
        } else {
          int e2 = D::FindUrlEnd(t, 0, false);
          if (e2 < 0)
            e2 = static_cast<int>(t.size());
          // Without brackets the next token's first part joins only if it ends like a web page
          // name: "c.htm next" contributes "c.htm", while an ordinary word adds nothing.
          if (e2 >= 3 && t.size() >= 5) {
            const std::wstring lower = ToLowerAscii(t);
            const std::wstring head = lower.substr(0, static_cast<size_t>(e2));
            if (D::EndsWith(head, L"htm") || D::EndsWith(head, L"html"))
              link_.url += head;
            else if (D::EndsWith(head, L"htm)") || D::EndsWith(head, L"html)"))
              link_.url += head.substr(0, head.size() - 1);
          }
        }
      }
    }
    if (!(D::EndsWith(link_.url, L"/") || D::EndsWith(link_.url, L"htm") || D::EndsWith(link_.url, L"html")))
      link_.url += L"/";
    hyperlinks.push_back(link_);
    // An address that ran to the end of the text leaves nothing to search.
    if (hyperlinks.size() >= 2 || continues)
      return;
    from = static_cast<size_t>(e) + 1;
    start = FindUrlStart(s, static_cast<int>(from));
    if (start < 0)
      return;
  }
}

// Accepts any stretch of a geometry list, not just a whole token's; an empty stretch gives the
// default rectangle.
RectAlt UniteGlyphBoxes(GlyphGeometries::const_iterator first, GlyphGeometries::const_iterator end) {
  return TextTokenDetail::Unite(first, end, [](const GlyphGeometry& g) { return g.GetBox(); });
}

RectAlt UniteGlyphCoreBoxes(GlyphGeometries::const_iterator first, GlyphGeometries::const_iterator end) {
  return TextTokenDetail::Unite(first, end, TextTokenDetail::MidEdgeBox);
}

} // namespace WRT
} // namespace Brevanteclor
