#pragma once
// The unit of page content the engine works on after a page is drawn: a run
// of text, a bitmap, a form-field marker or a vector picture. The tokenizer
// owns its tokens in chains linked by `next`; the layout passes give them
// rows, columns and paragraphs; search and the converters read them through
// the kind-checking casts.
#include "engine/page/Spaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class TextToken;
class BitmapToken;
class ControlToken;
class VGPictureToken;

// One glyph as three corners of its parallelogram; the fourth is P1 + P2 - P0.
struct GlyphQuad {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The smallest axis-parallel rectangle holding the four corners.
  RectAlt GetBox() const;
  static GlyphQuad FromBox(const RectAlt& box);
};

// A value of a token that only the token's own setters write: read it as the
// plain value, write it through Token::SetTop and its siblings, which tell a
// watching tokenizer that an earlier run moved (see Token::Watch).
template <class T> class TokenField {
public:
  TokenField(const TokenField&) = default;
  operator T() const { return m_value; }
  T operator->() const { return m_value; }
  T Get() const { return m_value; }

private:
  friend class Token;
  explicit TokenField(T value) : m_value(value) {}
  TokenField& operator=(const TokenField&) = default;
  T m_value;
};

class Token {
public:
  enum Kind : int { Text = 0, Bitmap = 1, Control = 2, VGPicture = 3 };

  // A token over rect with the four float edges; empty until it gets content.
  Token(int kind, const RectAlt& rect, float left, float bottom, float right, float top);
  // A token of the kind over an empty rectangle.
  explicit Token(Kind kind) : Token(kind, RectAlt(), 0, 0, 0, 0) {}
  virtual ~Token() {}
  Token& operator=(const Token&) = delete;

  // Every value of other but the kind, the four links and `overprints`.
  virtual void Assign(const Token& other);
  virtual RectAlt GetRect() const { return rect; }
  // The rectangle of the float edges, normalised.
  RectAlt GetEdgeRect() const;
  int GetTextLength() const;

  Kind GetKind() const { return static_cast<Kind>(kind); }
  // "WRT::operationNotAvailable" (with the actual kind) for another kind.
  // The text casts are inline (TextToken.h): the token passes ask them for
  // every token they walk past.
  inline TextToken& AsText();
  inline const TextToken& AsText() const;
  BitmapToken& AsBitmap();
  const BitmapToken& AsBitmap() const;
  ControlToken& AsControl();
  const ControlToken& AsControl() const;
  VGPictureToken& AsVGPicture();
  const VGPictureToken& AsVGPicture() const;
  // A copy of the concrete kind, links included; the caller owns it.
  // "WRT::inconsistency" for a kind outside 0..3.
  Token* Clone() const;
  // 360 - rotation, reduced while above 359, is 0.
  bool IsUpright() const {
    const int64_t n = 360 - static_cast<int64_t>(rotation);
    return n > 359 ? n % 360 == 0 : n == 0;
  }
  // Exchanges the token with its prev in a doubly linked list.
  void MoveBeforePrevious();

  void SetTop(float value) {
    top.m_value = value;
    Touch();
  }
  void SetBottom(float value) {
    bottom.m_value = value;
    Touch();
  }
  void SetLink(Token* value) {
    link.m_value = value;
    Touch();
  }

  int kind;
  // A text token caches its glyph union here (GetRect is const).
  mutable RectAlt rect;
  Token* next = nullptr;
  Token* prev = nullptr;
  // The next-link before a writer reordered the list, while it is reordered.
  Token* SavedNext = nullptr;
  TokenField<Token*> link{nullptr};
  Token* overprinted = nullptr;
  bool empty = true;
  bool outOfFlow = false;
  bool selected = false;
  int repeatedCharKind = 0;
  float left;
  float right;
  float textEnd = 0;
  float finalTextEnd = 0;
  TokenField<float> bottom;
  TokenField<float> top;
  int order = 0;
  int rotation = 0;
  bool inParagraph = false;
  // The token's text section is prose (the layout clears it).
  bool proseSection = false;
  int colParIndex = 0;
  int colParPosition = 0;
  int paragraph = -1;
  int row = -1;
  int lineY = -1;
  int column = -1;
  int colParColumn = 1;
  bool endedAtGap = false;
  // A vertical ruling was found right after the token's text (its end was pulled back to it).
  bool endsAtVLine = false;
  // The last line of a paragraph inside a column of a column paragraph.
  bool paragraphEnd = false;
  bool followsLeader = false;
  float leaderEnd = -1;
  bool overprints = false;
  int headerFooter = 0;
  int table = -1;
  // The ruled table of the page the token lies in (word-processor tables), -1 for none.
  int32_t wordTable = -1;
  bool cutAtVLine = false;
  // The caller's row-join step looked at this token: only then may numeric
  // repair join digit groups of one number across it (nothing sets it yet).
  bool rowJoinVisited = false;
  // The template forecast found the token stretching over several columns
  // (a title, a merged cell): its column passes leave it out.
  bool spanning = false;
  // Where the whole-range forecast placed the token: the group of the
  // repeated band holding it (-1 none), whether a separator band (a
  // repeated rule line's band) holds it, and the table cell it fills: the
  // index of its page's segment and the column of the segment's set that
  // holds its middle (-1 each outside a table or between columns).
  int32_t bandGroup = -1;
  bool inSeparatorBand = false;
  int32_t cellSegment = -1;
  int32_t cellColumn = -1;

protected:
  Token(const Token& other) = default;
  void Touch() {
    if (m_walk.edits)
      ++*m_walk.edits;
  }
  // The casts' refusal: "WRT::operationNotAvailable" with the actual kind.
  [[noreturn]] static void RaiseWrongKind(int kind);

private:
  friend class Tokenizer;
  // While a tokenizer adds glyphs it watches the runs drawn before the one
  // being built: every change of their vertical edges, their link or their
  // text counts one in *edits, so what it keeps here about the runs older
  // than this one in its chain is known to be stale. Stamped when kept: a
  // fresh token (or a copy, which starts over) has stamp 0.
  struct WalkBounds {
    uint32_t* edits = nullptr;
    uint32_t stamp = 0;
    // Over the older runs: the largest baseline reading (see
    // Tokenizer::ReadRaised) and line centre, and whether one is a lone '*'.
    bool olderStar = false;
    float olderCentre = 0;
    double olderReach = 0;
    WalkBounds() = default;
    WalkBounds(const WalkBounds&) {}
    WalkBounds& operator=(const WalkBounds&) { return *this; }
  };
  WalkBounds m_walk;
};

} // namespace WRT
} // namespace Brevanteclor

// Every user of tokens reads text tokens too.
#include "engine/tokens/TextToken.h"
