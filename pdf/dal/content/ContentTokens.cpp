/*
 * Lists the text objects, images and painted paths a page draws itself, and moves, recolours or
 * deletes one by editing the page's operator list. A token holds iterators into that list rather
 * than a copy, so an edit works on the very operators that were listed. The edits share one order:
 * refuse bad input, prove with Check that the token still lies in the list, call BackupOperators,
 * change the list, call SetModified. The list owns its operators through raw pointers, so a
 * replaced one is deleted by hand and its node reused. State the token set is replayed behind it
 * to keep later content unchanged.
 */
#include "pdf/dal/content/ContentTokens.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/dal/content/ShownText.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ContentTokensDetail {

namespace C = ADP::Content;

// Smallest box holding both; (0, 0, 10, 5) and (8, -2, 20, 4) give (0, -2, 20, 5). Both need x1 <=
// x2 and y1 <= y2.
RectAltUS Union(const RectAltUS& a, const RectAltUS& b) {
  return RectAltUS(std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2));
}

// The colour space operators count too: selecting a space resets the current colour, so a cs left
// in a recoloured token would override the new colour.
bool IsColour(C::OperatorType type) {
  return type == C::OP_CS || type == C::OP_cs || type == C::OP_SC || type == C::OP_SCN || type == C::OP_sc ||
         type == C::OP_scn || type == C::OP_G || type == C::OP_g || type == C::OP_RG || type == C::OP_rg ||
         type == C::OP_K || type == C::OP_k;
}

// The token's operators still in the page's list, and the content.
std::shared_ptr<Content> Check(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                               const ContentToken& token) {
  if (!core || !page)
    MUZ_THROW(ERR_WRONG_PARAM);
  const std::shared_ptr<Content> content = core->GetContent(page);
  C::Operators& operators = content->GetOperators();
  // Reaching token.last from token.first proves the pair is in order and free of null operators.
  // The edit loops rely on this, as they have no end test of their own.
  for (auto it = token.first;; ++it) {
    if (it == operators.end() || !*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (it == token.last)
      break;
  }
  return content;
}

// After the Q that ends a wrapped token, the state the token left behind in
// the original (a font or colour set inside a text object stays in force
// after it) is set again, so that what follows draws as before.
void ReplayState(C::Operators& operators, C::Operators::iterator first, C::Operators::iterator last,
                 C::Operators::iterator at) {
  // Clones keep their order, so the last setting of a value wins as it did inside the token. The
  // insertion point must lie outside first to last, or the walk could meet its own clones.
  for (auto it = first;; ++it) {
    const C::Operator* op = *it;
    const C::OperatorType type = op->GetType();
    // The range test depends on the order of OperatorType: what stands between OP_w and OP_gs is
    // taken as graphics state.
    const bool state = op->IsTextState() || op->IsSetColor() || type == C::OP_CS || type == C::OP_cs ||
                       (type >= C::OP_w && type <= C::OP_gs);
    if (state)
      operators.insert(at, op->Clone());
    if (it == last)
      break;
  }
}

} // namespace ContentTokensDetail

std::vector<ContentToken> ContentTokens::List(const Core::Ptr& core,
                                              const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) {
  namespace C = ADP::Content;
  if (!core || !page)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ShownText shown(core, page);
  const std::shared_ptr<Content> content = core->GetContent(page);
  C::Operators& operators = content->GetOperators();
  // Text objects by their BT, in content order.
  std::map<const C::Operator*, ContentToken> texts;
  // A text object becomes a token at its first shown character, which also supplies the matrix;
  // later characters only widen the box. One that shows nothing is not listed.
  for (const ShownChar& c : shown.GetChars()) {
    if (c.inForm || c.textObject == operators.end())
      continue;
    auto found = texts.find(*c.textObject);
    if (found == texts.end()) {
      ContentToken token;
      token.kind = ContentToken::Text;
      token.first = c.textObject;
      token.last = c.textObject;
      while (token.last != operators.end() && (*token.last)->GetType() != C::OP_ET)
        ++token.last;
      if (token.last == operators.end())
        continue; // a text object never closed
      token.box = c.box;
      std::copy(c.ctm, c.ctm + 6, token.ctm);
      texts.emplace(*c.textObject, token);
    } else {
      found->second.box = ContentTokensDetail::Union(found->second.box, c.box);
    }
  }
  std::map<const C::Operator*, ContentToken> graphics;
  for (const ShownGraphic& g : shown.GetGraphics()) {
    if (g.inForm)
      continue;
    ContentToken token;
    token.kind = g.kind == ShownGraphic::Image ? ContentToken::Image : ContentToken::Path;
    token.first = g.first;
    token.last = g.last;
    token.box = g.box;
    std::copy(g.ctm, g.ctm + 6, token.ctm);
    // If two graphics start at the same operator, emplace keeps the one reported first.
    graphics.emplace(*g.first, token);
  }
  std::vector<ContentToken> tokens;
  // The maps are sorted by pointer value, which says nothing about position, so a walk over the
  // operators restores content order. An image inside a text object comes after that text, by its
  // own first operator.
  for (auto it = operators.begin(); it != operators.end(); ++it) {
    const auto text = texts.find(*it);
    if (text != texts.end())
      tokens.push_back(text->second);
    const auto graphic = graphics.find(*it);
    if (graphic != graphics.end())
      tokens.push_back(graphic->second);
  }
  return tokens;
}

void ContentTokens::Move(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                         const ContentToken& token, double dx, double dy) {
  namespace C = ADP::Content;
  if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > 1e6 || std::fabs(dy) > 1e6)
    MUZ_THROW(ERR_WRONG_PARAM);
  const double* m = token.ctm;
  const double det = m[0] * m[3] - m[1] * m[2];
  // The inverse divides by the determinant; a matrix that flattens space to a line or point has
  // none.
  if (det == 0 || !std::isfinite(det))
    MUZ_THROW(ERR_WRONG_PARAM);
  // The user-space offset in the token's own content space.
  const double ex = (m[3] * dx - m[2] * dy) / det;
  // Only the linear part of the matrix matters, as an offset is not shifted by e and f. With {0,
  // 2, -2, 0, e, f} and a move of (10, 0), det is 4, ex is 0 and ey is -20 / 4 = -5, which the
  // matrix maps back to (10, 0).
  const double ey = (-m[1] * dx + m[0] * dy) / det;
  const std::shared_ptr<Content> content = ContentTokensDetail::Check(core, page, token);
  // token.first and token.last are used after this call, so it must leave the list's nodes in
  // place.
  content->BackupOperators();
  C::Operators& operators = content->GetOperators();
  // Both insertions go directly before token.first, giving q, cm, token.
  operators.insert(token.first, new C::Operator_q());
  operators.insert(token.first, new C::Operator_cm(1, 0, 0, 1, ex, ey));
  const auto after = std::next(token.last);
  operators.insert(after, new C::Operator_Q());
  ContentTokensDetail::ReplayState(operators, token.first, token.last, after);
  content->SetModified();
}

void ContentTokens::Recolour(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                             const ContentToken& token, double red, double green, double blue) {
  namespace C = ADP::Content;
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  for (double v : {red, green, blue})
    if (!(v >= 0 && v <= 1))
      MUZ_THROW(ERR_WRONG_PARAM, v);
  const std::shared_ptr<Content> content = ContentTokensDetail::Check(core, page, token);
  content->BackupOperators();
  C::Operators& operators = content->GetOperators();
  // The token's own colours are replayed after it, then give way inside it.
  const auto after = std::next(token.last);
  operators.insert(after, new C::Operator_Q());
  // Has to run before the loop below, which deletes the colour operators cloned here.
  ContentTokensDetail::ReplayState(operators, token.first, token.last, after);
  for (auto it = token.first;; ++it) {
    if (ContentTokensDetail::IsColour((*it)->GetType())) {
      delete *it;
      *it = new C::Operator_Null();
    }
    if (it == token.last)
      break;
  }
  operators.insert(token.first, new C::Operator_q());
  // Set after q, so the closing Q drops both colours again. A token without colour operators of
  // its own is recoloured too, as it inherits these.
  operators.insert(token.first, new C::Operator_rg(red, green, blue));
  operators.insert(token.first, new C::Operator_RG(red, green, blue));
  content->SetModified();
}

void ContentTokens::Delete(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                           const ContentToken& token) {
  namespace C = ADP::Content;
  const std::shared_ptr<Content> content = ContentTokensDetail::Check(core, page, token);
  content->BackupOperators();
  C::Operators& operators = content->GetOperators();
  // What the token set for those after it stays set.
  ContentTokensDetail::ReplayState(operators, token.first, token.last, std::next(token.last));
  // BT and ET go as well, leaving the replayed font and colour settings outside any text object,
  // where they still take effect.
  for (auto it = token.first;; ++it) {
    const bool end = it == token.last;
    delete *it;
    *it = new C::Operator_Null();
    if (end)
      break;
  }
  content->SetModified();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
