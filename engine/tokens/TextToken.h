#pragma once
// A run of text the drawer placed together: its UTF-16 units with, for each,
// the font it was drawn in, its start x and (when the conversion keeps them)
// the outline of its glyph. The editing operations keep those lists in step;
// Finish settles the statistics and discards leaders, rules and slivers.
#include "engine/tokens/Token.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class FontTrackers;
class Options;

typedef uint32_t FontID;
typedef std::vector<FontID> FontIDs;
typedef std::vector<float> XPoses;
typedef GlyphQuad GlyphGeometry;
typedef std::vector<GlyphGeometry> GlyphGeometries;

// A web address found in a token's text: first and last are the 1-based
// positions of its first and last unit; url is lower case and completed.
struct Hyperlink {
  int first = 0;
  int last = 0;
  std::wstring url;
};

// A raised (superscript) or lowered run, both indices inclusive.
struct ScriptRun {
  size_t first = 0;
  size_t last = 0;
  bool superscript = false;
};

// What the tokenizer remembers between finished tokens about dot leaders.
struct LeaderState {
  double x = 0;
  double y = 0;
  int dotCount = 0;
  bool pending = false;
  bool starRun = false;
};

class TextToken : public Token {
public:
  TextToken(bool keepGlyphGeometries, float left, float bottom, float right, float top);
  TextToken(const TextToken& other);
  // Base values first; then "WRT::operationNotAvailable" unless other is text.
  void Assign(const Token& other) override;
  // The glyph boxes' union (cached), or the edge rectangle without geometries.
  RectAlt GetRect() const override;
  // The union of the glyphs' mid-edge boxes (cached).
  RectAlt GetCoreRect() const;
  bool HasGlyphGeometries() const { return hasGlyphGeometries; }

  // Each checks the lists are in step first ("WRT::inconsistency"). Kept
  // here: the tokenizer asks them for every glyph it places.
  const std::u16string& GetText() const {
    CheckLists(__PRETTY_FUNCTION__, __LINE__);
    return text;
  }
  const FontIDs& GetFontIDs() const {
    CheckLists(__PRETTY_FUNCTION__, __LINE__);
    return fontIDs;
  }
  const XPoses& GetXPoses() const {
    CheckLists(__PRETTY_FUNCTION__, __LINE__);
    return xPoses;
  }
  // "WRT::operationNotAvailable" when the token keeps no geometries.
  const GlyphGeometries& GetGlyphGeometries() const;

  void AddCharBack(char16_t ch, FontID font, float x, const GlyphGeometry& geometry, bool shiftScriptRuns);
  void AddChar(size_t index, char16_t ch, FontID font, float x, const GlyphGeometry& geometry);
  void AddCharFront(char16_t ch, FontID font, float x, const GlyphGeometry& geometry);
  void RemoveChar(size_t index);
  void RemoveCharFront();
  // The token then ends where the removed character began.
  void RemoveCharBack();

  void SetChars(const std::u16string& text, const FontIDs& fontIDs, const XPoses& xPoses,
                const GlyphGeometries& geometries);
  void SetCharCode(size_t index, char16_t ch);
  void SetCharCodeFront(char16_t ch);
  void SetCharCodeBack(char16_t ch);
  void SetFontID(size_t index, FontID font);
  void SetFontIDFront(FontID font);
  void SetFontIDBack(FontID font);
  void SetXPos(size_t index, float x);
  void SetXPosFront(float x);
  void SetXPosBack(float x);
  void SetChar(size_t index, char16_t ch, FontID font, float x, const GlyphGeometry& geometry);
  void SetCharFront(char16_t ch, FontID font, float x, const GlyphGeometry& geometry);
  void SetCharBack(char16_t ch, FontID font, float x, const GlyphGeometry& geometry);

  // Restarts the token for new content.
  void Reset(int order, int rotation, float left, float bottom, float right, float top);
  bool DropFirstChar();
  bool ConsistsOf(char16_t ch) const;
  bool IsDigits() const;
  int FindCurrencyChar() const;
  // Distance from x to the nearest word gap on the side of direction, bounded
  // by the token's edge; 0 on a blank, -1 outside the token.
  double GetDistanceToBlank(int direction, double x) const;
  bool EndsWithStreetWord() const;
  bool MoveLastCharToFront();
  void Finish(LeaderState* state, const Options& options, std::shared_ptr<FontTrackers> fontTrackers,
              bool dropOtherRuns, bool setRotatedAside, bool pullBackTextEnd);
  // Records up to two web addresses of the text in hyperlinks.
  void DetectHyperlink();

  int dateSerial = -1;
  FontID uniformFontID = 0;
  double fontSize = 0;
  double measuredLength = 0;
  double fontSizeScale = 0;
  bool isNumber = false;
  float avgCharWidth = 0;
  float charHeight = 0;
  bool inLinkArea = false;
  std::vector<Hyperlink> hyperlinks;
  std::vector<ScriptRun> scriptRuns;
  int columnAlignment = 0;
  int paragraphAlignment = 0;

private:
  bool hasGlyphGeometries;
  std::u16string text;
  FontIDs fontIDs;
  XPoses xPoses;

public:
  // The glyph geometries, one per unit when kept (empty otherwise): read in
  // place by the search and the merging passes, which check
  // HasGlyphGeometries first.
  GlyphGeometries glyphGeometries;

private:
  // Whether a text and its per-unit lists do not belong together: one font
  // id and one x position per UTF-16 unit, and one glyph geometry per unit
  // when geometries are kept, none otherwise. Counts only; never throws.
  static bool IsInconsistent(bool keepGlyphGeometries, const std::u16string& text, const FontIDs& fontIDs,
                             const XPoses& xPoses, const GlyphGeometries& geometries) {
    const size_t n = text.size();
    return fontIDs.size() != n || xPoses.size() != n || geometries.size() != (keepGlyphGeometries ? n : 0);
  }
  // The error names the operation that found the lists out of step.
  void CheckLists(const char* function, int line) const {
    if (IsInconsistent(hasGlyphGeometries, text, fontIDs, xPoses, glyphGeometries))
      RaiseInconsistency(function, line);
  }
  [[noreturn]] static void RaiseInconsistency(const char* function, int line);
  void ResetCaches() {
    rect = RectAlt();
    coreRect = RectAlt();
  }
  void ShiftRunsForInsert(size_t index);
  void ShiftRunsForRemove(size_t index);
  void EraseAt(size_t index);
  void Discard();

  mutable RectAlt coreRect;
};

inline TextToken& Token::AsText() {
  if (kind != Text)
    RaiseWrongKind(kind);
  return static_cast<TextToken&>(*this);
}

inline const TextToken& Token::AsText() const {
  if (kind != Text)
    RaiseWrongKind(kind);
  return static_cast<const TextToken&>(*this);
}

// The union of the non-empty glyph boxes of [first, end); all zero when none.
RectAlt UniteGlyphBoxes(GlyphGeometries::const_iterator first, GlyphGeometries::const_iterator end);
// The same with the glyphs' mid-edge boxes.
RectAlt UniteGlyphCoreBoxes(GlyphGeometries::const_iterator first, GlyphGeometries::const_iterator end);
// Day number of the text read as a date in the given order, -1 for none.
int GetDateSerial(const std::u16string& text, int dateFormat);

} // namespace WRT
} // namespace Brevanteclor
