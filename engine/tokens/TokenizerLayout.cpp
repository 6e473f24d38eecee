// The layout driver: the selected text of a page is grouped into rows (one
// line per baseline, clustered), every row is classified as running text or
// as a table row, the rows are numbered into text and table sections, and
// each table section gets its column alignment and column lines.
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/page/Page.h"
#include "engine/tokens/ColumnCandidates.h"
#include "engine/tokens/LineSorter.h"
#include "engine/tokens/TokSection.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_set>

namespace Brevanteclor {
namespace WRT {

namespace TokenizerLayoutDetail {

constexpr double kPi = 3.14159265358979;

bool IsSelectedText(const Token* t) { return t->GetKind() == Token::Text && t->selected; }

bool IsTableToken(const Token* t) { return IsSelectedText(t) && !t->inParagraph; }

// 360 - rotation, less 360 as long as it exceeds 359 (a remainder does that
// in one step); 0 is upright.
int32_t ReducedAngle(int rotation) {
  int64_t n = 360 - static_cast<int64_t>(rotation);
  if (n > 359)
    n %= 360;
  return static_cast<int32_t>(n);
}

// The left and right edges of a table token as the column passes see them:
// along its own direction when rotated text is laid out that way.
struct Edges {
  int32_t left = 0;
  int32_t right = 0;
  int32_t centre = 0;
};

Edges EdgesOf(const Token* t, bool rotatedText) {
  // In double: a float of a hostile size shifted by its height stays finite.
  double left = t->left, right = t->textEnd;
  const int32_t n = ReducedAngle(t->rotation);
  if (rotatedText && n != 0) {
    const double h = static_cast<double>(t->bottom) - t->top;
    left = t->left - h * std::sin(n * kPi / 180);
    right = left + h;
  }
  Edges e;
  e.left = TruncToInt32(left);
  e.right = TruncToInt32(right);
  e.centre = TruncToInt32((left + right) / 2);
  return e;
}

} // namespace TokenizerLayoutDetail

void Tokenizer::CalcLayout(bool tableMode, WRT::Options::_OCR::Mode ocrMode, int layoutMode) {
  if (TokSections.empty())
    TokSections.resize(initialTokSections);
  ClearRows();
  RunLayoutPasses(tableMode, ocrMode, layoutMode);
  ClusterTablesToMaximumWithoutConflicts(tableMode);
}

void Tokenizer::ClearRows() {
  TokSections.ResetAll();
  Rows.reset();
}

void Tokenizer::ClearRowTable() {
  TokSections.ResetAll();
  TokSections.clear();
}

void Tokenizer::RunLayoutPasses(bool tableMode, WRT::Options::_OCR::Mode ocrMode, int layoutMode) {
  Token* const absorbList = layoutMode == 1 ? tokens : nullptr;
  PopulateAndClusterHorizontalLines(tableMode, ocrMode);
  InitialParagraphAndTokenLineAssignment();
  Rows->AbsorbTextRunsIntoTables(0, absorbList);
  Rows->AssignSections();
  Rows->PromoteIsolatedFullWidthLines();
  Rows->AssignSections();
  Rows->AbsorbTextRunsIntoTables(1, absorbList);
  Rows->AssignSections();
  Rows->PromoteIsolatedFullWidthLines();
  Rows->PromoteTextLikeTableLines(tokens);
  Rows->AssignSections();
  AssignParagraphTableAndSection(layoutMode);
  AssignTableColumnAlignment(tableMode);
  PopulateVerticalLines(tableMode);
}

uint8_t Tokenizer::GetPageContentInfoForRows() const {
  // A page that cannot say, for whatever reason (a page without drawn
  // content, an analysis that failed), gives "no information": rows keep the
  // usual tolerance rather than failing the layout.
  if (!Page)
    return 0;
  try {
    return Page->GetContentInfo(nullptr).flags;
  } catch (...) {
    return 0;
  }
}

void Tokenizer::PopulateAndClusterHorizontalLines(bool tableMode, WRT::Options::_OCR::Mode ocrMode) {
  namespace D = TokenizerLayoutDetail;
  Rows.reset(new LineSorter(true, tableMode));
  Rows->SetSizeDependentTolerance(DrawParams.FineRows);
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    const TextToken& text = t->AsText();
    const int32_t value = TruncToInt32(t->bottom);
    const int32_t fontID = static_cast<int32_t>(text.uniformFontID);
    const int32_t n = D::ReducedAngle(t->rotation);
    if (RotatedText && n != 0) {
      const float h = t->bottom - t->top;
      const float x = static_cast<float>(t->left - h * std::sin(n * D::kPi / 180));
      Rows->AddLine(value, 1, TruncToInt32(h), TruncToInt32(x), TruncToInt32(x + h), text.fontSize, false, fontID);
    } else {
      Rows->AddLine(value, 1, TruncToInt32(t->right - t->left), TruncToInt32(t->left), TruncToInt32(t->right),
                    text.fontSize, false, fontID);
    }
    if (Rows->GetLineWithValue(value).IsEnd())
      WRT_THROW(inconsistency);
  }
  // Flags without the valid bit fail in the content information's own test.
  ContentInfo info;
  info.flags = GetPageContentInfoForRows();
  int32_t tolerance = 3;
  if (info.IsValid() && !info.HasText() && !info.HasForm() &&
      (info.HasBitmap() || (info.HasVG() && !info.HasVGPattern())))
    tolerance = 5;
  else if (ocrMode == WRT::Options::_OCR::enabled || DrawParams.FineRows)
    tolerance = 5;
  Rows->Cluster(tolerance);
}

void Tokenizer::InitialParagraphAndTokenLineAssignment() {
  namespace D = TokenizerLayoutDetail;
  const bool noTables = Options.GetNoTables();
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    LineSorter::LineIterator row = Rows->GetLineWithValue(TruncToInt32(t->bottom));
    if (row.IsEnd())
      WRT_THROW(inconsistency);
    if (row->Count == 1 || row->Fill > 0.97 || noTables)
      row->IsText = true;
  }
}

void Tokenizer::AssignParagraphTableAndSection(int layoutMode) {
  namespace D = TokenizerLayoutDetail;
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    LineSorter::LineIterator row = Rows->GetLineWithValue(TruncToInt32(t->bottom));
    if (row.IsEnd())
      WRT_THROW(inconsistency);
    if (layoutMode != 2)
      t->inParagraph = row->IsText;
    t->proseSection = false;
    t->paragraph = row->SectionNo;
  }
}

TokSection& Tokenizer::GetTokSection(int32_t section, bool tableMode) {
  ClaimTokSection(section);
  const size_t p = static_cast<size_t>(section);
  if (!TokSections[p])
    TokSections[p].reset(new TokSection(tableMode));
  return *TokSections[p];
}

void Tokenizer::ClaimTokSection(int32_t section) {
  if (section < 0)
    WRT_THROW(inconsistency, std::to_wstring(section));
  const size_t p = static_cast<size_t>(section);
  if (p >= TokSections.size()) {
    if (p >= maxTokSections)
      WRT_THROW(notEnoughResources, std::to_wstring(section));
    TokSections.resize(p + 1);
  }
}

void Tokenizer::AssignTableColumnAlignment(bool tableMode) {
  namespace D = TokenizerLayoutDetail;
  // The edges of each section's table tokens, the numeric ones marked.
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsSelectedText(t))
      continue;
    LineSorter::LineIterator row = Rows->GetLineWithValue(TruncToInt32(t->bottom));
    if (row.IsEnd())
      WRT_THROW(inconsistency);
    t->paragraph = row->SectionNo;
    if (t->inParagraph)
      continue;
    TokSection& s = GetTokSection(t->paragraph, tableMode);
    const D::Edges e = D::EdgesOf(t, RotatedText);
    const bool numeric = t->AsText().isNumber;
    const int32_t top = TruncToInt32(t->top), bottom = TruncToInt32(t->bottom);
    s.Left->AddLine(e.left, 1, 0, top, bottom, 0, numeric, 0);
    s.Right->AddLine(e.right, 1, 0, top, bottom, 0, numeric, 0);
    s.Center->AddLine(e.centre, 1, 0, top, bottom, 0, numeric, 0);
  }
  // Sections are clustered from the first on up to the first without a
  // table token.
  for (size_t p = 0; p < TokSections.size() && TokSections[p]; ++p) {
    TokSections[p]->Left->Cluster(10);
    TokSections[p]->Center->Cluster(3);
    TokSections[p]->Right->Cluster(10);
  }
  // A numeric token takes the edge that most tokens of its section share.
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsTableToken(t))
      continue;
    TextToken& text = t->AsText();
    LineSorter::LineIterator row = Rows->GetLineWithValue(TruncToInt32(t->bottom));
    if (row.IsEnd())
      WRT_THROW(inconsistency);
    t->paragraph = row->SectionNo;
    if (!text.isNumber) {
      text.columnAlignment = 0;
      continue;
    }
    const size_t p = static_cast<size_t>(std::max(0, t->paragraph));
    if (t->paragraph < 0 || p >= TokSections.size() || !TokSections[p])
      WRT_THROW(inconsistency, std::to_wstring(t->paragraph));
    const TokSection& s = *TokSections[p];
    const D::Edges e = D::EdgesOf(t, RotatedText);
    const LineSorter::LineIterator l = s.Left->GetLineWithValue(e.left);
    const LineSorter::LineIterator r = s.Right->GetLineWithValue(e.right);
    const LineSorter::LineIterator c = s.Center->GetLineWithValue(e.centre);
    if (l.IsEnd() || r.IsEnd() || c.IsEnd())
      WRT_THROW(inconsistency);
    const int32_t lc = l->Count, rc = r->Count, cc = c->Count;
    if (lc > 3 && cc < lc && rc < lc)
      text.columnAlignment = 1;
    else if (cc > 3 && lc < cc && rc < cc)
      text.columnAlignment = 2;
    else if (rc > 3 && lc < rc)
      text.columnAlignment = cc < rc ? 3 : 2;
    else
      text.columnAlignment = 2;
  }
  TokSections.ResetAll();
}

void Tokenizer::PopulateVerticalLines(bool tableMode) {
  namespace D = TokenizerLayoutDetail;
  for (Token* t = tokens; t; t = t->next) {
    if (!D::IsTableToken(t))
      continue;
    LineSorter::LineIterator row = Rows->GetLineWithValue(TruncToInt32(t->bottom));
    if (row.IsEnd())
      WRT_THROW(inconsistency);
    t->paragraph = row->SectionNo;
    const bool fresh = t->paragraph >= 0 && static_cast<size_t>(t->paragraph) < TokSections.size() &&
                       !TokSections[static_cast<size_t>(t->paragraph)];
    TokSection& s = GetTokSection(t->paragraph, tableMode);
    if (fresh)
      s.IsProse = t->proseSection;
    const TextToken& text = t->AsText();
    const D::Edges e = D::EdgesOf(t, RotatedText);
    const int a = text.columnAlignment;
    const bool numeric = text.isNumber;
    const int32_t top = TruncToInt32(t->top), bottom = TruncToInt32(t->bottom);
    s.Left->AddLine(e.left, 1, 0, top, bottom, 0, numeric && (a == 0 || a == 1), 0);
    s.Center->AddLine(e.centre, 1, 0, top, bottom, 0, numeric && (a == 0 || a == 2), 0);
    s.Right->AddLine(e.right, 1, 0, top, bottom, 0, numeric && (a == 0 || a == 3), 0);
  }
}

void Tokenizer::ClusterTablesToMaximumWithoutConflicts(bool tableMode) {
  if (TokSections.empty() || !TokSections[0])
    return;
  // The table tokens of each section, in list order: every attempt looks at
  // its own section's tokens only.
  m_sectionTokens.clear();
  for (Token* t = tokens; t; t = t->next)
    if (TokenizerLayoutDetail::IsTableToken(t))
      m_sectionTokens[t->paragraph].push_back(t);
  struct Release {
    std::map<int32_t, std::vector<Token*>>& m;
    ~Release() { m.clear(); }
  } release{m_sectionTokens};
  // The most tokens in one row of each section, in one walk over the rows
  // (what GetMaxCountInSection gives section by section).
  std::map<int32_t, int32_t> maxCounts;
  if (Rows)
    for (const Line& l : *Rows->GetLines()) {
      int32_t& m = maxCounts[l.SectionNo];
      m = std::max(m, l.Count);
    }
  if (!Rows)
    WRT_THROW(inconsistency);
  // Each attempt clusters fresh copies of the section's edges on plain
  // arrays (exactly as sorters would) and asks for conflicts through them;
  // only the attempt kept becomes the section's sorter.
  ColumnCandidates a(tableMode), b(tableMode), c(tableMode);
  ColumnCandidates left(tableMode), centre(tableMode), right(tableMode);
  // Per token of the section: its middle, whether it is a number, and its
  // row, asked of the rows at its first test as every attempt's test would.
  struct Probe {
    Token* token;
    int32_t x;
    bool numeric;
    bool rowKnown;
    int32_t row;
  };
  std::vector<Probe> probes;
  // The (row, line) pairs taken in one test, an open-addressed table of
  // the pairs plus one (0 for a free slot; the one pair that would wrap to
  // 0, row and line -1, is kept aside).
  std::vector<uint64_t> taken;
  for (size_t p = 0; p < TokSections.size() && TokSections[p]; ++p) {
    TokSection& s = *TokSections[p];
    const int32_t section = static_cast<int32_t>(p);
    const auto found = maxCounts.find(section);
    const int32_t d = found == maxCounts.end() ? 0 : found->second;
    probes.clear();
    const auto bucket = m_sectionTokens.find(section);
    if (bucket != m_sectionTokens.end())
      for (Token* t : bucket->second)
        probes.push_back(Probe{t, TruncToInt32((t->left + t->textEnd) * 0.5f),
                               t->AsText().isNumber, false, 0});
    size_t slots = 16;
    while (slots < 2 * probes.size())
      slots *= 2;
    // Two tokens of one row nearest to one candidate line.
    auto conflicts = [&]() {
      taken.assign(slots, 0);
      bool wrapTaken = false;
      for (Probe& probe : probes) {
        const int32_t column = a.GetClosestLineIndex(probe.x, probe.numeric);
        if (!probe.rowKnown) {
          probe.row = Rows->GetClosestLineIndex(TruncToInt32(probe.token->bottom), false);
          probe.rowKnown = true;
        }
        const uint64_t key =
            (static_cast<uint64_t>(static_cast<uint32_t>(probe.row)) << 32) | static_cast<uint32_t>(column);
        if (key + 1 == 0) {
          if (wrapTaken)
            return true;
          wrapTaken = true;
          continue;
        }
        size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
        while (taken[slot] != 0 && taken[slot] != key + 1)
          slot = (slot + 1) & (slots - 1);
        if (taken[slot] == key + 1)
          return true;
        taken[slot] = key + 1;
      }
      return false;
    };
    left.CopyOf(*s.Left);
    centre.CopyOf(*s.Center);
    right.CopyOf(*s.Right);
    double f = 1.0;
    int budget = 96;
    while (true) {
      a.CopyOf(left);
      b.CopyOf(centre);
      c.CopyOf(right);
      if (d > 0) {
        auto tolerance = [&](const ColumnCandidates& x) {
          const double extent = std::fabs(static_cast<double>(x.GetMaxAdded()) - x.GetMinAdded());
          return TruncToInt32(extent / f) / d;
        };
        a.Cluster(tolerance(a));
        b.Cluster(tolerance(b));
        c.Cluster(tolerance(c));
        a.Merge(b);
        a.Merge(c);
        a.Cluster(tolerance(a));
      }
      if (!conflicts() || f > 19.99)
        break;
      f += 0.2;
      if (budget <= 1)
        WRT_THROW(unknown);
      --budget;
    }
    // The attempt kept, once more on sorters: the section's sorter is what
    // their own copying, clustering and merging make of the edges.
    std::unique_ptr<LineSorter> kept(new LineSorter(true, tableMode));
    {
      LineSorter kb(true, tableMode), kc(true, tableMode);
      kept->Merge(s.Left.get());
      kb.Merge(s.Center.get());
      kc.Merge(s.Right.get());
      if (d > 0) {
        auto tolerance = [&](const LineSorter& x) {
          const double extent = std::fabs(static_cast<double>(x.GetMaxAdded()) - x.GetMinAdded());
          return TruncToInt32(extent / f) / d;
        };
        kept->Cluster(tolerance(*kept));
        kb.Cluster(tolerance(kb));
        kc.Cluster(tolerance(kc));
        kept->Merge(&kb);
        kept->Merge(&kc);
        kept->Cluster(tolerance(*kept));
      }
    }
    // The kept attempt's test built its lookup snapshot.
    if (!probes.empty())
      kept->BuildIndex();
    s.Left = std::move(kept);
  }
}

bool Tokenizer::HasColumnConflicts(LineSorter& candidates, int32_t section) {
  namespace D = TokenizerLayoutDetail;
  if (!Rows)
    WRT_THROW(inconsistency);
  // The grid of rows by candidate lines kept as the set of its set bits: a
  // page of many rows and columns costs what its tokens cost.
  std::unordered_set<uint64_t> taken;
  auto test = [&](Token* t) {
    const int32_t x = TruncToInt32((t->left + t->textEnd) * 0.5f);
    const int32_t column = candidates.GetClosestLineIndex(x, t->AsText().isNumber);
    const int32_t row = Rows->GetClosestLineIndex(TruncToInt32(t->bottom), false);
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(column);
    return !taken.insert(key).second;
  };
  const auto bucket = m_sectionTokens.find(section);
  if (bucket != m_sectionTokens.end()) {
    for (Token* t : bucket->second)
      if (test(t))
        return true;
    return false;
  }
  if (!m_sectionTokens.empty())
    return false;
  for (Token* t = tokens; t; t = t->next)
    if (D::IsTableToken(t) && t->paragraph == section && test(t))
      return true;
  return false;
}

} // namespace WRT
} // namespace Brevanteclor
