/*
 * Edits a text block by whole lines: takes lines out, gives the block an even leading, and builds
 * operators for new lines. RemoveLines and AlignVer call ExcludeOpFromLinePar before they change
 * any line move, then edit the content in place through iterators that have to stay valid while
 * operators are replaced, inserted and deleted. NewLinesToOps works only on the operator list its
 * caller hands in.
 */
#include "pdf/dal/text/TextBlock.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_T_star.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextToken.h"

#include <cmath>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextBlockLinesDetail {
namespace C = ADP::Content;
} // namespace TextBlockLinesDetail

using namespace TextBlockLinesDetail;

void TextBlock::RemoveLines(size_t first, size_t count) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (count == 0)
    return;
  // This comes before GetOpIts because it can change the operators, and the iterators collected
  // below have to match the list as it then stands.
  ExcludeOpFromLinePar(true);
  std::vector<std::vector<OpIt>> lineOps;
  std::vector<OpIt> breakOps;
  GetOpIts(lineOps, breakOps);
  const size_t n = lineOps.size();
  // Subtracting keeps first + count from overflowing: with n = 5 and first = 3 a count of 2 passes
  // and 3 is refused.
  if (first > n || count > n - first)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(first), std::to_string(count), std::to_string(n));
  const Content::Ptr& content = GetContent();
  for (size_t i = first; i < first + count; ++i) {
    const std::vector<OpIt>& line = lineOps[i];
    if (!line.empty()) {
      const OpIt lastOfLine = line.back();
      for (OpIt it = line.front();; ++it) {
        if (!*it)
          MUZ_THROW(ERR_INCONSISTENCY);
        if ((*it)->GetType() == C::OP_TJ) {
          // The anchor keeps the block, the block's last TJ its extent.
          if (it == GetOpIt() || (i + 1 == n && it == lastOfLine)) {
            // The backup comes before the change so that it holds the old items.
            content->BackupOperator(it, Content::Modified);
            static_cast<C::Operator_TJ*>(*it)->items.clear();
          } else {
            content->DeleteOperator(it);
          }
        }
        if (it == lastOfLine)
          break;
      }
    }
    if (i >= 1) {
      const OpIt brk = breakOps[i - 1];
      // dx is read before the break goes, because the lines below start from this line's start. It
      // is added to the next break: tx 10 here and 5 there give 15. When several lines go, the
      // next round reads that 15 and carries it on.
      const double dx = (*brk)->GetType() == C::OP_Td ? static_cast<const C::Operator_Td*>(*brk)->tx : 0;
      if ((*brk)->GetType() != C::OP_Null)
        content->DeleteOperator(brk);
      if (i + 1 < n && dx != 0) {
        const OpIt next = breakOps[i];
        if ((*next)->GetType() == C::OP_T_star) {
          // T* has no horizontal operand, so a Td with the same leading takes its place: leading
          // 12 and dx = 10 give Td 10 -12.
          content->ReplaceOperator(next, new C::Operator_Td(dx, -GetTl(next)));
        } else {
          content->BackupOperator(next, Content::Modified);
          static_cast<C::Operator_Td*>(*next)->tx += dx;
        }
      }
    } else if (n > 1 && (*breakOps[0])->GetType() != C::OP_Null) {
      content->DeleteOperator(breakOps[0]);
    }
  }
}

void TextBlock::AlignVer(double factor) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const Helpers::BasicFont::Ptr program = FontProgram();
  if (!program->IsHorizontal())
    return;
  ExcludeOpFromLinePar(true);
  const double leading = factor * GetTfs(GetOpIt());
  // A leading that is no number would be written into the content as it is.
  if (!std::isfinite(leading))
    MUZ_THROW(ERR_WRONG_PARAM);
  const OpIt anchor = GetOpIt();
  C::Operators& ops = GetContent()->GetOperators();
  const OpIt last = GetTokenLastOpIt();
  // What follows the block keeps the leading it had.
  const OpIt after = std::next(last);
  // The old leading is read before the setter below is changed; read later, GetTl(last) could find
  // the new value.
  if (!IsGSParmSafeToChange(Token::Leading, after, ops.end()))
    GetContent()->InsertOperator(after, new C::Operator_TL(GetTl(last)));
  // An earlier setter is reused only when no text between it and the anchor depends on it;
  // otherwise a new TL goes in front of the anchor.
  const OpIt set = GetTlOpIt(anchor);
  if (set == ops.end() || !IsGSParmSafeToChange(Token::Leading, std::next(set), anchor))
    GetContent()->InsertOperator(anchor, new C::Operator_TL(leading));
  else
    GetContent()->ReplaceOperator(set, new C::Operator_TL(leading));
  for (OpIt at = anchor;; ++at) {
    const C::OperatorType t = (*at)->GetType();
    // A TL inside the block would override the one set before the anchor for every T* after it.
    if (t == C::OP_TL) {
      GetContent()->DeleteOperator(at);
    } else if (t == C::OP_Td) {
      const auto* td = static_cast<const C::Operator_Td*>(*at);
      // With factor 1.2 and size 10 the leading is 12: Td 0 -14 becomes T* and Td 5 -14 becomes Td
      // 5 -12. A Td with ty = 0 stays on its line and is left alone.
      if (!(td->ty == 0)) {
        if (td->tx == 0)
          GetContent()->ReplaceOperator(at, new C::Operator_T_star());
        else
          GetContent()->ReplaceOperator(at, new C::Operator_Td(td->tx, -leading));
      }
    } else if (t != C::OP_TJ && t != C::OP_T_star && t != C::OP_Tc && t != C::OP_Tw && t != C::OP_Null) {
      MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(t)));
    }
    if (at == last)
      break;
  }
}

void TextBlock::SetText(const std::wstring&) { MUZ_THROW(ERR_NOT_IMPLEMENTED); }
void TextBlock::SetText(size_t, const std::wstring&) { MUZ_THROW(ERR_NOT_IMPLEMENTED); }
void TextBlock::SetLineSpacing(size_t, ObjectContextSpace::Unit) { MUZ_THROW(ERR_NOT_IMPLEMENTED); }

// Owns what ops holds: the operators in it are deleted first. Each line then gives a break
// followed by a TJ, the first line included. With tl = 12 an offsetY of -12 gives T*; another
// value gives a Td, which places the line whatever the leading is.
void TextBlock::NewLinesToOps(const NewLines& lines, bool horizontal, C::Operators& ops, double size, double tc,
                              double tw, double th, double tl) {
  for (C::Operator* op : ops)
    delete op;
  ops.clear();
  for (const NewLine& line : lines) {
    if (line.offsetY == -tl)
      ops.push_back(new C::Operator_T_star());
    else
      ops.push_back(new C::Operator_Td(0, line.offsetY));
    auto* tj = new C::Operator_TJ();
    ops.push_back(tj);
    NewCharsToTJItems(line.chars, horizontal, tj->items, size, tc, tw, th);
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
