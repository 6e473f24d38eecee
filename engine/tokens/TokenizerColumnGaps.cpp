// Column gaps found from evidence over many rows: a double space that
// recurs at one x in a column of runs, the gaps of a rule row under a
// header, a blank between a right-aligned number column and a left-aligned
// text column, and the gaps of the forecast's column sets and columns split
// every run they cross.
#include "engine/tokens/Tokenizer.h"

#include "engine/NumberRecognition.h"
#include "engine/tokens/TokenizerPassHelpers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerColumnGapsDetail {

using namespace TokenizerPassHelpers;

// "Not known yet" for the row counters of the gap survey.
constexpr int kNoRow = -1000000000;

// The first run of blanks of the token whose place fits the gap [x1, x2]:
// runs shorter than minRun must have their middle in the gap, longer ones
// must hold the gap's middle. Its length, or 0 when no run fits.
size_t FittingBlankRun(const TextToken& t, size_t minRun, double x1, double x2) {
  const std::u16string& text = t.GetText();
  const XPoses& xs = t.GetXPoses();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u' ')
      continue;
    size_t j = 0;
    while (i + j < text.size() && text[i + j] == u' ')
      ++j;
    const double xs0 = xs[i], xe = i + j < text.size() ? xs[i + j] : t.right;
    const bool fits = j < minRun ? InRange((xs0 + xe) / 2.0, x1, x2) : InRange((x1 + x2) / 2.0, xs0, xe);
    if (fits)
      return j;
  }
  return 0;
}

// Calls f(token, text, blank, wordStart) for every blank of a selected text
// run with a character on each side, wordStart being where the word before
// it starts; f returning false ends the walk.
template <typename F>
void ForEachSingleBlank(Token* first, F&& f) {
  for (Token* p = first; p; p = p->next) {
    if (!IsSelectedNonEmptyText(p))
      continue;
    const TextToken& t = p->AsText();
    const std::u16string& text = t.GetText();
    if (t.GetXPoses().size() < text.size())
      continue;
    size_t wordStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u' ')
        continue;
      if (i > 0 && i + 1 < text.size() && text[i - 1] != u' ' && text[i + 1] != u' ' && !f(p, t, i, wordStart))
        return;
      wordStart = i + 1;
    }
  }
}

} // namespace TokenizerColumnGapsDetail

void Tokenizer::SplitAtAlignedDoubleSpaces(Token* first) {
  namespace D = TokenizerColumnGapsDetail;
  const int needed = static_cast<int>(std::max(1u, Options.GetNumOfRowsForGlyphGap()));
  size_t visits = 0;
  for (Token* q = first; q; q = q->next) {
    if (!D::IsSelectedNonEmptyText(q))
      continue;
    TextToken& tq = q->AsText();
    while (!tq.GetText().empty() && tq.GetText().back() == u' ')
      tq.RemoveCharBack();
    if (tq.GetText().empty())
      continue;
    const double fs = tq.fontSize;
    const Token* n = q->next;
    if (!D::IsSelectedNonEmptyText(n) || n->row != q->row || !(n->left - q->right < 1.5 * fs))
      continue;
    // A run starting in q's column within two rows: one of the two has a
    // double space where the other ends.
    const Token* r = nullptr;
    for (const Token* t = n->next; t && t->row <= static_cast<int64_t>(q->row) + 2; t = t->next)
      if (D::IsSelectedNonEmptyText(t) && t->row > q->row && std::fabs(t->left - q->left) <= 0.5 * fs) {
        r = t;
        break;
      }
    if (!r)
      continue;
    const size_t lq = tq.GetText().size(), lr = r->AsText().GetText().size();
    const Token* longer = nullptr;
    size_t l = 0;
    if (lr + 2 < lq && D::DoubleSpaceAt(q, lr)) {
      longer = q;
      l = lr;
    } else if (lq + 2 < lr && D::DoubleSpaceAt(r, lq)) {
      longer = r;
      l = lq;
    } else {
      continue;
    }
    const double m = longer->AsText().GetXPoses()[l + 2];
    if (!(m > 0))
      continue;
    // Rows in a run that confirm the gap: an end there, or the same double space.
    int k = 0, pr = -1;
    bool afterReset = false;
    for (const Token* t = first; t && k < needed; t = t->next) {
      if (++visits > D::kMaxPassVisits)
        return;
      if (!D::IsSelectedNonEmptyText(t))
        continue;
      if (pr >= 0 && t->row > static_cast<int64_t>(pr) + 1) {
        k = 0;
        afterReset = true;
      }
      const bool confirms =
          std::fabs(t->right - m) <= 1.5 * fs ||
          (D::InRange(m, t->left, t->right) && t->AsText().GetText().size() > l + 2 && D::DoubleSpaceAt(t, l));
      if (confirms) {
        ++k;
        pr = t->row;
        afterReset = false;
      } else if (afterReset) {
        pr = t->row;
        afterReset = false;
      }
    }
    if (k < needed)
      continue;
    const int64_t firstRow = static_cast<int64_t>(pr) + 1 - k;
    for (Token* p4 = first; p4; p4 = p4->next) {
      if (++visits > D::kMaxPassVisits)
        return;
      if (!D::IsSelectedNonEmptyText(p4) || p4->row < firstRow)
        continue;
      const TextToken& t4 = p4->AsText();
      if (!(t4.GetText().size() > l + 2) || !D::InRange(m, p4->left, p4->right) || !D::DoubleSpaceAt(p4, l))
        continue;
      if (IsXInsideToken(p4, false, t4.GetXPoses()[l + 2]))
        D::TrimTrailingBlanks(p4->AsText());
    }
  }
}

void Tokenizer::SplitAtOppositeAlignedEdges(Token* first, bool europeanNumbers) {
  namespace D = TokenizerColumnGapsDetail;
  // One blank of a run with a number before it and a letter after it.
  struct Candidate {
    Token* token;
    int64_t row;
    float numberLeft, numberRight, textLeft, fontSize;
  };
  std::vector<Candidate> found;
  D::ForEachSingleBlank(first, [&](Token* p, const TextToken& t, size_t i, size_t wordStart) {
    const std::u16string& text = t.GetText();
    const XPoses& xs = t.GetXPoses();
    const char16_t after = text[i + 1];
    const bool letter = (after >= u'A' && after <= u'Z') || (after >= u'a' && after <= u'z') || after >= 0xC0;
    if (letter && IsNumber(text.substr(wordStart, i - wordStart), false, 0, europeanNumbers))
      found.push_back({p, static_cast<int64_t>(p->row), wordStart == 0 ? p->left : xs[wordStart], xs[i], xs[i + 1],
                       static_cast<float>(t.fontSize)});
    return true;
  });
  if (found.size() < 3)
    return;
  // Blanks whose number ends and word starts line up (within a tenth of the
  // font size) on three rows or more; the numbers must start apart, or the
  // two words are one left-aligned phrase ("Row 1").
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.numberRight < b.numberRight || (a.numberRight == b.numberRight && a.textLeft < b.textLeft);
  });
  std::vector<std::pair<Token*, float>> cuts;
  // The edges the rows settle: where the numbers end, where the words start,
  // and over which rows.
  struct Edge {
    float numberRight, textLeft, fontSize;
    int64_t firstRow, lastRow;
  };
  std::vector<Edge> edges;
  std::vector<bool> used(found.size(), false);
  size_t visits = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    if (used[i])
      continue;
    const Candidate& c = found[i];
    const float tolerance = 0.1f * c.fontSize;
    if (!(c.textLeft - c.numberRight < 1.5f * c.fontSize))
      continue;
    std::vector<size_t> group;
    std::vector<int64_t> rows;
    float leftMost = c.numberLeft, leftLeast = c.numberLeft;
    for (size_t j = i; j < found.size() && found[j].numberRight <= c.numberRight + tolerance; ++j) {
      if (++visits > D::kMaxPassVisits)
        return;
      const Candidate& d = found[j];
      if (used[j] || std::fabs(d.textLeft - c.textLeft) > tolerance || std::fabs(d.fontSize - c.fontSize) > tolerance)
        continue;
      group.push_back(j);
      rows.push_back(d.row);
      leftMost = std::min(leftMost, d.numberLeft);
      leftLeast = std::max(leftLeast, d.numberLeft);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const bool apart = rows.size() >= 3 && leftLeast - leftMost >= 2 * tolerance;
    // A group is judged once, taken or not.
    for (size_t j : group) {
      used[j] = true;
      if (apart)
        cuts.push_back({found[j].token, found[j].textLeft});
    }
    if (apart)
      edges.push_back({c.numberRight, c.textLeft, c.fontSize, rows.front(), rows.back()});
  }
  // A heading over the two columns ("Count Code") has words, not a number,
  // before its blank: one blank whose word ends at the numbers' edge and
  // whose next word starts at the words' edge, on a row of the columns or
  // just above or below them, is split there too, so the heading stands
  // over its two columns.
  bool tooLong = false;
  if (!edges.empty())
    D::ForEachSingleBlank(first, [&](Token* p, const TextToken& t, size_t i, size_t) {
      const XPoses& xs = t.GetXPoses();
      const int64_t row = static_cast<int64_t>(p->row);
      for (const Edge& e : edges) {
        if (++visits > D::kMaxPassVisits) {
          tooLong = true;
          return false;
        }
        const float tolerance = 0.1f * e.fontSize;
        if (row >= e.firstRow - 2 && row <= e.lastRow + 2 && std::fabs(t.fontSize - e.fontSize) <= tolerance &&
            std::fabs(xs[i] - e.numberRight) <= tolerance && std::fabs(xs[i + 1] - e.textLeft) <= tolerance) {
          cuts.push_back({p, xs[i + 1]});
          break;
        }
      }
      return true;
    });
  if (tooLong)
    return;
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Right to left within a token, so that each cut leaves the token's left
  // part in place for the next.
  std::sort(cuts.begin(), cuts.end(), [](const std::pair<Token*, float>& a, const std::pair<Token*, float>& b) {
    return a.first < b.first || (a.first == b.first && a.second > b.second);
  });
  for (const auto& cut : cuts)
    if (IsXInsideToken(cut.first, false, cut.second))
      D::TrimTrailingBlanks(cut.first->AsText());
}

void Tokenizer::SplitTextAtRuleGaps(Token* first) {
  namespace D = TokenizerColumnGapsDetail;
  // Examines one rule row: its first token r and its last rule token q.
  auto examine = [&](Token* r, Token* q) {
    const int ruleRow = r->row;
    const int ruleY = r->lineY;
    auto inRuleRow = [&](const Token* t) { return D::IsSelectedNonEmptyText(t) && t->row == ruleRow; };
    Token* p2 = r->prev;
    for (size_t steps = 0; p2 && q && steps < 100000; ++steps) {
      if (!D::IsSelectedNonEmptyText(p2)) {
        p2 = p2->prev;
        continue;
      }
      const double fs = p2->AsText().fontSize, f = 0.5 * fs;
      if (p2->row < static_cast<int64_t>(ruleRow) - 1 || static_cast<int64_t>(ruleY) - p2->lineY > 2 * fs)
        return;
      if (!D::InRange(p2->right, q->left - f, q->right + f))
        return;
      const bool inside = D::InRange(p2->left, q->left - f, q->right + f);
      double m = q->left;
      q = q->prev;
      if (!inRuleRow(q))
        return;
      if (inside) {
        p2 = p2->prev;
        continue;
      }
      // p2 runs over more than one rule segment: split it at the blanks
      // over each gap between segments.
      for (size_t gaps = 0; gaps < 1000; ++gaps) {
        const TextToken& t = p2->AsText();
        const std::u16string& text = t.GetText();
        const double middle = (q->right + m) / 2.0;
        size_t after = 0;
        for (size_t i = 1; i < text.size() && after == 0; ++i) {
          if (text[i] != u' ')
            continue;
          size_t j = i;
          while (j < text.size() && text[j] == u' ')
            ++j;
          const double a = t.GetXPoses()[i], b = j < text.size() ? t.GetXPoses()[j] : t.right;
          if (a > 0 && a < b && middle >= a && middle <= b && j < text.size())
            after = j;
          i = j;
        }
        if (after == 0 || !IsXInsideToken(p2, false, t.GetXPoses()[after]))
          break;
        D::TrimTrailingBlanks(p2->AsText());
        Token* before = q->prev;
        if (!inRuleRow(before))
          return;
        if (D::InRange(p2->left, q->left - f, q->right + f)) {
          q = before;
          break;
        }
        m = q->left;
        q = before;
      }
      p2 = p2->prev;
    }
  };
  Token* r = nullptr;
  Token* q = nullptr;
  bool allRule = false;
  char16_t ruleChar = 0;
  for (Token* t = first; t; t = t->next) {
    if (!D::IsSelectedNonEmptyText(t))
      continue;
    if (!r || t->row != r->row) {
      if (r && q && allRule && r->row > 0)
        examine(r, q);
      r = t;
      q = nullptr;
      const char16_t c = t->AsText().GetText().front();
      ruleChar = (c == u'-' || c == u'=' || c == u'_') ? c : 0;
      allRule = ruleChar != 0;
    }
    if (allRule && IsTokenFramedByChar(ruleChar, t))
      q = t;
    else
      allRule = false;
  }
}

int Tokenizer::SplitTokensAtColumnGap(int tableRowY, int minRun, int wideRun, std::vector<TableSegment>* refs,
                                      std::vector<int>* columns, float x1, float x2) {
  namespace D = TokenizerColumnGapsDetail;
  const int needed = static_cast<int>(std::max(1u, Options.GetNumOfRowsForGlyphGap()));
  const size_t thinBelow = static_cast<size_t>(std::max(0, minRun));
  const size_t wideFrom = static_cast<size_t>(std::max(0, wideRun));
  auto holdsGap = [&](const Token* t) {
    return D::InRange(x1, t->left, t->right) && D::InRange(x2, t->left, t->right);
  };
  // Survey: how many rows there are, how many runs cross the gap with text,
  // and how many rows show it as a wide blank run or as a gap between runs.
  int rows = 0, crossing = 0, aligned = 0, splittable = 0, nearTable = 0;
  int previousRow = D::kNoRow, tableRow = D::kNoRow, lastWide = D::kNoRow, lastCrossing = D::kNoRow;
  const Token* before = nullptr;
  auto bookCrossing = [&](int row) {
    ++crossing;
    if (static_cast<int64_t>(lastWide) + 1 == row && splittable != 0 &&
        !(lastCrossing != D::kNoRow && row <= static_cast<int64_t>(lastCrossing) + 2))
      --splittable;
    lastCrossing = row;
  };
  for (const Token* t = sequentialTokens; t; t = t->next) {
    if (!D::IsSelectedNonEmptyText(t))
      continue;
    if (t->row != previousRow)
      ++rows;
    previousRow = t->row;
    const TextToken& tt = t->AsText();
    if (holdsGap(t)) {
      const size_t run = D::FittingBlankRun(tt, thinBelow, x1, x2);
      if (run == 0 || run < wideFrom) {
        bookCrossing(t->row);
      } else {
        if (t->lineY == tableRowY)
          tableRow = t->row;
        if (tableRow != D::kNoRow && t->row >= tableRow && t->row <= static_cast<int64_t>(tableRow) + 2)
          ++nearTable;
        lastWide = t->row;
        if (lastCrossing == D::kNoRow || static_cast<int64_t>(lastCrossing) + 1 < t->row)
          ++splittable;
      }
    } else if (before && before->row == t->row && std::fabs(before->right - x1) <= 0.2 * tt.fontSize &&
               std::fabs(t->left - x2) <= 0.2 * tt.fontSize) {
      lastWide = t->row;
      if (lastCrossing == D::kNoRow || t->row > static_cast<int64_t>(lastCrossing) + 1)
        ++aligned;
    }
    before = t;
  }
  const bool evidence = rows - crossing >= needed && aligned + splittable > needed / 2 && splittable > 0;
  if (!evidence && nearTable == 0)
    return 0;
  const int pageNo = Page ? static_cast<int>(Page->GetNo()) : 0;
  const bool europ = Options.GetEuropNumbers();
  int splits = 0;
  for (Token* t = sequentialTokens; t; t = t->next) {
    if (!D::IsSelectedNonEmptyText(t) || !holdsGap(t))
      continue;
    const TextToken& tt = t->AsText();
    const std::u16string& text = tt.GetText();
    for (size_t i = 0; i + 2 < text.size(); ++i) {
      if (!D::DoubleSpaceAt(t, i) || !D::InRange(tt.GetXPoses()[i + 1], x1, x2))
        continue;
      int lines = 0;
      if (!columns && !SplitFitsColumns(t, static_cast<int>(i), 2, lines))
        break;
      const int column = t->column;
      if (IsXInsideToken(t, true, tt.GetXPoses()[i])) {
        ++splits;
        if (columns) {
          // A number left of the gap: the forecast's columns of its rows end there.
          if (refs && IsNumber(t->AsText().GetText(), false, 0, europ)) {
            for (size_t guard = refs->size() + 1; guard > 0; --guard) {
              auto it = std::find_if(refs->begin(), refs->end(), [&](const TableSegment& r) {
                return r.PageNo == pageNo && r.ColSet >= 0 && D::InRange(t->lineY, r.Bottom, r.FirstLineY);
              });
              if (it == refs->end())
                break;
              int index = it->ColSet;
              ShiftRowIndices(index, *refs, *columns);
            }
          }
        } else if (lines > 0) {
          t->next->column = column + lines;
        } else {
          t->column = column - 1;
        }
      }
      break;
    }
  }
  return splits;
}

int Tokenizer::SplitAtColumnSetGaps(const std::vector<TableRecord>& tables, const std::vector<ColumnData>& sets,
                                    int pageCount) {
  if (tables.empty() || sets.empty() || pageCount <= 0)
    return 0;
  const int64_t pageNo = Page ? static_cast<int64_t>(Page->GetNo()) : 0;
  // The tables of each page, in record order; an offset past the earliest
  // page of any table finds nothing.
  std::map<int64_t, std::vector<size_t>> byPage;
  for (size_t i = 0; i < tables.size(); ++i)
    byPage[tables[i].pageNo].push_back(i);
  // Each gap tried walks the chain twice: the calls share one visit budget.
  size_t chain = 0;
  for (const Token* t = sequentialTokens; t; t = t->next)
    ++chain;
  size_t visits = 0;
  // Offsets without a table of their page find nothing: only the pages
  // with tables are visited, this page first.
  for (auto onPage = byPage.upper_bound(pageNo); onPage != byPage.begin();) {
    --onPage;
    const int64_t i = pageNo - onPage->first;
    if (i >= pageCount)
      break;
    // The first table of the page for each column set.
    std::map<size_t, size_t> firstOfSet;
    for (size_t index : onPage->second) {
      const int set = tables[index].columnSet;
      if (set >= 0 && static_cast<size_t>(set) < sets.size())
        firstOfSet.emplace(static_cast<size_t>(set), index);
    }
    if (firstOfSet.empty())
      continue;
    int result = 0;
    for (const auto& entry : firstOfSet) {
      const ColumnData& set = sets[entry.first];
      const TableRecord& table = tables[entry.second];
      const size_t columns = std::min(set.Lefts.size(), set.Rights.size());
      for (size_t l = 0; l + 1 < columns; ++l) {
        const int64_t gap = static_cast<int64_t>(set.Lefts[l + 1]) - set.Rights[l];
        if (gap < set.LineHeight || gap > 2 * static_cast<int64_t>(set.LineHeight))
          continue;
        const float a = static_cast<float>(set.Rights[l]) / gridUnitsPerPoint;
        const float b = static_cast<float>(set.Lefts[l + 1]) / gridUnitsPerPoint;
        visits += 2 * chain + 1;
        if (visits > TokenizerColumnGapsDetail::kMaxPassVisits)
          return result;
        if (SplitTokensAtColumnGap(i == 0 ? table.y2 : -1, 2, 2, nullptr, nullptr, a, b) > 0)
          result = static_cast<int>(i) + 1;
      }
    }
    return result;
  }
  return 0;
}

void Tokenizer::SplitAtPageColumnGaps(std::vector<TableSegment>& refs, std::vector<int>& columns,
                                      const std::vector<ColumnData>& sets, const std::vector<TableRecord>& tables,
                                      int* lastPage, std::vector<float>& gapStarts, std::vector<float>& gapEnds) {
  namespace D = TokenizerColumnGapsDetail;
  if (!lastPage)
    return;
  const int pageNo = Page ? static_cast<int>(Page->GetNo()) : 0;
  // The page's table of the widest column set, and its first table.
  int best = -1, firstTable = -1;
  size_t bestColumns = 0;
  for (size_t i = 0; i < tables.size(); ++i) {
    if (tables[i].pageNo != pageNo)
      continue;
    if (firstTable < 0)
      firstTable = static_cast<int>(i);
    const int s = tables[i].columnSet;
    if (s < 0 || static_cast<size_t>(s) >= sets.size())
      continue;
    if (sets[static_cast<size_t>(s)].LinkedSet >= 0)
      break;
    const size_t n = std::min(sets[static_cast<size_t>(s)].Lefts.size(), sets[static_cast<size_t>(s)].Rights.size());
    if (best < 0 || n > bestColumns || (n == bestColumns && static_cast<int>(i) != best + 1)) {
      best = static_cast<int>(i);
      bestColumns = n;
    }
  }
  // Rows of the tables above the widest one are left alone.
  auto inEarlierTable = [&](int y) {
    if (best < 0 || firstTable < 0)
      return false;
    for (int i = firstTable; i < best; ++i)
      if (D::InRange(y, tables[static_cast<size_t>(i)].y1, tables[static_cast<size_t>(i)].y2))
        return true;
    return false;
  };
  auto record = [&](float a, float b) {
    if (*lastPage < pageNo) {
      gapStarts.clear();
      gapEnds.clear();
      *lastPage = pageNo;
    }
    gapStarts.push_back(a);
    gapEnds.push_back(b);
  };
  // Visits of the walks here and of the gap surveys they ask for (each
  // costs a walk over the chain); a hostile page stops at the budget.
  size_t visits = 0, chain = 0;
  auto affordGap = [&]() {
    visits += 2 * chain + 1;
    return visits <= D::kMaxPassVisits;
  };
  for (bool again = true; again;) {
    again = false;
    chain = 0;
    for (const Token* t = sequentialTokens; t; t = t->next)
      ++chain;
    // The references of the page by column index (rebuilt after each split:
    // a split may remove references and renumber the columns).
    std::map<int, std::vector<TableSegment>> byColumn;
    for (const TableSegment& r : refs)
      if (r.PageNo == pageNo && r.ColSet >= 0 && static_cast<size_t>(r.ColSet) < columns.size())
        byColumn[r.ColSet].push_back(r);
    for (auto c = byColumn.begin(); c != byColumn.end() && !again; ++c) {
      for (const TableSegment& ref : c->second) {
        const Token* previous = nullptr;
        for (Token* h = sequentialTokens; h && !again; h = h->next) {
          if (++visits > D::kMaxPassVisits)
            return;
          if (!D::IsSelectedNonEmptyText(h) || !D::InRange(h->lineY, ref.Top, ref.Bottom) || inEarlierTable(h->lineY))
            continue;
          const Token* i = previous;
          previous = h;
          const TextToken& ht = h->AsText();
          const double fs = ht.fontSize;
          if (i && i->row == h->row && h->left - i->right >= fs && h->left - i->right <= 2 * fs) {
            const float a = i->right, b = h->left;
            if (!affordGap())
              return;
            if (SplitTokensAtColumnGap(h->lineY, 2, 2, &refs, &columns, a, b) > 0) {
              record(a, b);
              again = true;
              break;
            }
          }
          // A wide blank run inside the run after text that is not a number.
          const std::u16string& text = ht.GetText();
          for (size_t s = 1; s < text.size(); ++s) {
            if (text[s] != u' ')
              continue;
            size_t e = s;
            while (e < text.size() && text[e] == u' ')
              ++e;
            if (e - s < 2) {
              s = e;
              continue;
            }
            const float a = ht.GetXPoses()[s], b = e < text.size() ? ht.GetXPoses()[e] : ht.right;
            if (!(b - a > h->bottom - h->top)) {
              s = e;
              continue;
            }
            if (!IsNumber(text.substr(0, s), false, 0, Options.GetEuropNumbers()) && affordGap() &&
                SplitTokensAtColumnGap(h->lineY, static_cast<int>(e - s), 2, &refs, &columns, a, b) > 0) {
              record(a, b);
              again = true;
            }
            break;
          }
        }
        if (again)
          break;
      }
    }
    // The previous page's gaps, when this page found none of its own.
    if (static_cast<int64_t>(*lastPage) + 1 == pageNo) {
      const std::vector<float> starts = gapStarts, ends = gapEnds;
      bool any = false;
      for (size_t g = 0; g < starts.size() && g < ends.size(); ++g)
        any = (affordGap() && SplitTokensAtColumnGap(-1, 2, 2, &refs, &columns, starts[g], ends[g]) > 0) || any;
      if (any)
        *lastPage = pageNo;
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
