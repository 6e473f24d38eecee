#include "engine/tokens/Token.h"

#include "engine/Raise.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/VGPictureToken.h"

#include <algorithm>
#include <string>

namespace Brevanteclor {
namespace WRT {

RectAlt GlyphQuad::GetBox() const {
  const double x3 = x1 + x2 - x0, y3 = y1 + y2 - y0;
  RectAlt r;
  r.x1 = std::min(std::min(x0, x1), std::min(x2, x3));
  r.x2 = std::max(std::max(x0, x1), std::max(x2, x3));
  r.y1 = std::min(std::min(y0, y1), std::min(y2, y3));
  r.y2 = std::max(std::max(y0, y1), std::max(y2, y3));
  return r;
}

GlyphQuad GlyphQuad::FromBox(const RectAlt& box) {
  GlyphQuad q;
  q.x0 = box.x1;
  q.y0 = box.y2;
  q.x1 = box.x2;
  q.y1 = box.y2;
  q.x2 = box.x1;
  q.y2 = box.y1;
  return q;
}

Token::Token(int kind_, const RectAlt& rect_, float left_, float bottom_, float right_, float top_)
    : kind(kind_), rect(rect_), left(left_), right(right_), bottom(bottom_), top(top_) {}

void Token::Assign(const Token& other) {
  if (&other == this)
    return;
  // The links and the overprint mark describe this token's place in its chains.
  Token* const keepNext = next;
  Token* const keepPrev = prev;
  Token* const keepLink = link;
  Token* const keepOverprinted = overprinted;
  const bool keepOverprints = overprints;
  const int keepKind = kind;
  rect = other.rect;
  empty = other.empty;
  outOfFlow = other.outOfFlow;
  selected = other.selected;
  repeatedCharKind = other.repeatedCharKind;
  left = other.left;
  right = other.right;
  textEnd = other.textEnd;
  finalTextEnd = other.finalTextEnd;
  SetBottom(other.bottom);
  SetTop(other.top);
  order = other.order;
  rotation = other.rotation;
  inParagraph = other.inParagraph;
  proseSection = other.proseSection;
  colParIndex = other.colParIndex;
  colParPosition = other.colParPosition;
  paragraph = other.paragraph;
  row = other.row;
  lineY = other.lineY;
  column = other.column;
  colParColumn = other.colParColumn;
  endedAtGap = other.endedAtGap;
  paragraphEnd = other.paragraphEnd;
  followsLeader = other.followsLeader;
  leaderEnd = other.leaderEnd;
  headerFooter = other.headerFooter;
  table = other.table;
  wordTable = other.wordTable;
  cutAtVLine = other.cutAtVLine;
  rowJoinVisited = other.rowJoinVisited;
  spanning = other.spanning;
  next = keepNext;
  prev = keepPrev;
  SetLink(keepLink);
  overprinted = keepOverprinted;
  overprints = keepOverprints;
  kind = keepKind;
}

RectAlt Token::GetEdgeRect() const {
  return RectAlt(std::min(left, right), std::min(bottom, top), std::max(left, right), std::max(bottom, top));
}

int Token::GetTextLength() const {
  return kind == Text ? static_cast<int>(static_cast<const TextToken&>(*this).GetText().size()) : 0;
}

namespace TokenDetail {
template <class T> T& Cast(Token& token, int required) {
  if (token.kind != required)
    WRT_THROW(operationNotAvailable, std::to_string(token.kind));
  return static_cast<T&>(token);
}
} // namespace TokenDetail

void Token::RaiseWrongKind(int kind) { WRT_THROW(operationNotAvailable, std::to_string(kind)); }

BitmapToken& Token::AsBitmap() { return TokenDetail::Cast<BitmapToken>(*this, Bitmap); }
const BitmapToken& Token::AsBitmap() const { return TokenDetail::Cast<BitmapToken>(const_cast<Token&>(*this), Bitmap); }
ControlToken& Token::AsControl() { return TokenDetail::Cast<ControlToken>(*this, Control); }
const ControlToken& Token::AsControl() const {
  return TokenDetail::Cast<ControlToken>(const_cast<Token&>(*this), Control);
}
VGPictureToken& Token::AsVGPicture() { return TokenDetail::Cast<VGPictureToken>(*this, VGPicture); }
const VGPictureToken& Token::AsVGPicture() const {
  return TokenDetail::Cast<VGPictureToken>(const_cast<Token&>(*this), VGPicture);
}

Token* Token::Clone() const {
  switch (kind) {
  case Text: return new TextToken(AsText());
  case Bitmap: return new BitmapToken(AsBitmap());
  case Control: return new ControlToken(AsControl());
  case VGPicture: return new VGPictureToken(AsVGPicture());
  default: WRT_THROW(inconsistency, std::to_string(kind));
  }
}

void Token::MoveBeforePrevious() {
  Token* p = prev;
  if (!p)
    return;
  Token* before = p->prev;
  Token* after = next;
  if (before)
    before->next = this;
  prev = before;
  next = p;
  p->prev = this;
  p->next = after;
  if (after)
    after->prev = p;
}

} // namespace WRT
} // namespace Brevanteclor
