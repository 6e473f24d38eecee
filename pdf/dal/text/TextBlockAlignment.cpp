/*
 * Aligns the lines of a block horizontally by moving whole words. A first walk over the layout
 * measures the words and the block's extent, then a target left edge is worked out for the words
 * of each line, and a second walk over the operators inserts the adjustments that bring them
 * there. The two walks meet only through line and word numbers, so they must split words by the
 * same rules, and nothing may change the operators between them. Lines are aligned within the
 * block's own extent, not within a page or a column.
 */
#include "pdf/dal/text/TextBlock.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/text/TextBlockLayout.h"

#include <algorithm>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextBlockAlignmentDetail {
namespace C = ADP::Content;
typedef C::Operator_TJ::Item Item;

// An empty box adds nothing; an empty accumulated box takes the new one.
void Join(RectAltOC& into, const RectAltOC& box) {
  if (box.IsEmpty())
    return;
  if (into.IsEmpty())
    into = box;
  else
    into = RectAltOC(std::min(into.x1, box.x1), std::min(into.y1, box.y1), std::max(into.x2, box.x2),
                     std::max(into.y2, box.y2));
}

// The words of every line of the block with their boxes, and the block's
// extent: a space, a gap of a space's width or more, and a line break end
// a word.
struct WordMeasure : TextBlockLayout::Visitor {
  // A reference, so the string with the space's code has to outlive the visitor.
  const std::string& spaceCode;
  double space;
  // Starts with one line already open, as the layout reports breaks between lines and not the
  // start of the first one.
  std::vector<std::vector<RectAltOC>> words{1};
  RectAltOC extent{0, 0, 0, 0};
  bool inWord = false;
  // Where the pen stands before the first glyph; AlignHor uses it as the limit for a first line
  // that follows other text.
  double anchorX = 0;
  WordMeasure(const std::string& code, double width) : spaceCode(code), space(width) {}
  void Begin(const TextBlockLayout& walk) override { anchorX = walk.PenX(); }
  void LineBreak(const TextBlockLayout&) override {
    words.emplace_back();
    inWord = false;
  }
  void Move(const TextBlockLayout&, double tx) override {
    // A smaller shift, such as kerning, leaves the word whole. The rewriting walk compares with
    // the same width, and the two tests have to stay alike.
    if (tx >= space)
      inWord = false;
  }
  void Adjust(const TextBlockLayout&, double displacement) override {
    if (displacement >= space)
      inWord = false;
  }
  void Glyph(const TextBlockLayout&, const std::string& code, const RectAltOC& box) override {
    // Space glyphs widen the extent too, although they belong to no word, so a trailing space with
    // a box of its own pushes the right edge out.
    Join(extent, box);
    if (code == spaceCode) {
      inWord = false;
    } else if (inWord) {
      Join(words.back().back(), box);
    } else {
      words.back().push_back(box);
      inWord = true;
    }
  }
};

} // namespace TextBlockAlignmentDetail

using namespace TextBlockAlignmentDetail;

void TextBlock::AlignHor(AlignmentMethod method) {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const double h = GetTh(GetOpIt());
  const Tffs tffs = GetTffs(GetOpIt());
  const double s = tffs.size;
  const Helpers::BasicFont::Ptr program = GetCore()->GetFonts().CacheFont(tffs.font);
  // Words are measured and moved along x, which has no meaning for vertical writing; such a block
  // is left untouched.
  if (!program->IsHorizontal())
    return;
  std::string spaceCode;
  const double space = TextBlockLayout::SpaceWidth(*GetCore(), *program, s, h, &spaceCode);
  // Both calls may rewrite operators, so they come before the measuring; the word numbers found
  // below must still hold in the second walk.
  ExcludeOpFromLinePar(true);
  OptimizeOps();

  WordMeasure measure(spaceCode, space);
  TextBlockLayout(*this).Run(measure);
  const double left = measure.extent.x1, right = measure.extent.x2;
  const bool before = GetLineFirstOpIt(GetOpIt()) != GetOpIt();
  const std::vector<std::vector<RectAltOC>>& old = measure.words;
  std::vector<std::vector<double>> moved(old.size());
  for (size_t line = 0; line < old.size(); ++line) {
    const std::vector<RectAltOC>& words = old[line];
    const size_t n = words.size();
    if (n == 0)
      continue;
    double total = 0;
    // Widths of the words alone, without the gaps between them, which depend on the method.
    for (const RectAltOC& w : words)
      total += w.x2 - w.x1;
    // The block's first line begins where its anchor does when other text
    // stands before it on that line: moved further back, it would be
    // drawn over that text.
    const double edge = line == 0 && before ? std::max(left, measure.anchorX) : left;
    // With an extent of 0 to 100, words 20 and 30 wide and a space of 5, the line takes 55. Left
    // starts at 0, Right at 45, Center at 22.5, and Justify starts at 0 with a gap of 100 - 50 =
    // 50, which puts the second word at 70.
    double start = edge, gap = space;
    switch (method) {
    case Left: break;
    case Right: start = right - (total + static_cast<double>(n - 1) * space); break;
    case Center: start = left + (right - left - (total + static_cast<double>(n - 1) * space)) * 0.5; break;
    case Justify:
      // A single word has no gap to stretch and the division would be by zero, so under Justify it
      // stays at the left edge.
      if (n > 1)
        gap = (right - edge - total) / static_cast<double>(n - 1);
      break;
    default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int32_t>(method)));
    }
    // Right and Center compute their start from the extent alone, so the limit is applied once
    // more here.
    if (line == 0 && before)
      start = std::max(start, edge);
    std::vector<double>& lefts = moved[line];
    lefts.push_back(start);
    for (size_t k = 1; k < n; ++k)
      lefts.push_back(lefts[k - 1] + (words[k - 1].x2 - words[k - 1].x1) + gap);
  }

  // Every word moves by an adjustment in front of its first glyph; what
  // was inserted earlier on the same stretch of the line moved it already.
  const OpIt last = GetTokenLastOpIt();
  size_t line = 0, word = 0;
  // How far the adjustments inserted so far have already carried the pen. If the first word was
  // moved by 10 and the second has to move by 15, the second gets just 5 more.
  double applied = 0;
  bool inWord = false;
  for (OpIt it = GetOpIt();; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_TL || t == C::OP_Tc || t == C::OP_Tw || t == C::OP_Null) {
    } else if (t == C::OP_T_star || (t == C::OP_Td && !(static_cast<const C::Operator_Td*>(*it)->ty == 0))) {
      // A new line is placed from the start of the line before it and not from the pen, so earlier
      // adjustments have no effect on it.
      ++line;
      word = 0;
      applied = 0;
      inWord = false;
    } else if (t == C::OP_Td) {
      // A Td restarts from the line start as well, even without a vertical move, so the shift
      // gathered so far is lost and the next word needs its full one.
      applied = 0;
      if (static_cast<const C::Operator_Td*>(*it)->tx >= space)
        inWord = false;
    } else if (t == C::OP_TJ) {
      std::vector<Item>& items = static_cast<C::Operator_TJ*>(*it)->items;
      for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].isAdjustment) {
          if (items[i].adjTS * s * h >= space)
            inWord = false;
          continue;
        }
        for (size_t b = 0; b < items[i].str.size();) {
          const size_t n = TextBlockLayout::CodeSize(*program, items[i].str, b);
          if (items[i].str.compare(b, n, spaceCode) == 0 && !spaceCode.empty()) {
            inWord = false;
          } else if (!inWord) {
            // A word the measure did not find has nowhere to go.
            const bool known = line < old.size() && word < old[line].size();
            const double shift = known ? (moved[line][word] - old[line][word].x1) - applied : 0;
            if (shift != 0) {
              GetContent()->BackupOperator(it, Content::Modified);
              // Turns a distance into units of the scaled font size: a shift of 6 at size 12 and
              // scaling 1 becomes 0.5.
              const Item adjustment{TextSpace::Unit(shift / (h * s))};
              // A word that starts inside a string splits it: "a b" with the word at byte 2
              // becomes "a ", the adjustment and "b". The indices then move to the rest of the
              // string, so the inserted item is not read as a gap of the text.
              if (b > 0) {
                const std::string rest = items[i].str.substr(b);
                items[i].str.erase(b);
                items.insert(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, adjustment);
                items.insert(items.begin() + static_cast<std::ptrdiff_t>(i) + 2, Item(rest));
                i += 2;
                b = 0;
              } else {
                items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), adjustment);
                ++i;
              }
              applied += shift;
            }
            // Counted even when no shift was needed, to keep in step with the measured words.
            ++word;
            inWord = true;
          }
          b += n;
        }
      }
    } else {
      MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(t)));
    }
    if (it == last)
      break;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
