// The row lines of a template page and the header, footer and split settings
// of its range.
#include "engine/page/Page.h"

#include "engine/Document.h"
#include "engine/HLsCalcParams.h"
#include "engine/Raise.h"
#include "engine/page/InsertHorLinePos.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace PageRowLinesDetail {

// Gives the throw arguments one integer type, whatever type size_t is on the platform.
unsigned long long Num(size_t v) { return static_cast<unsigned long long>(v); }

} // namespace PageRowLinesDetail

// Only picks the list and calculates nothing: automatic lines that were not worked out yet may
// simply be an empty list. The reference points into the page, so an insertion or deletion can
// invalidate what was read through it.
const std::vector<double>& Page::ActiveHorLines() const {
  return GetData().custHorLinesEnabled ? custHorLines : autoHorLines;
}

// Turns a table's own line number into an index of the whole list. The table number is used
// unchecked, so callers run CheckTable first.
size_t Page::TableLineEntry(const std::vector<double>& lines, size_t table, size_t index) const {
  const Section::Band& b = GetData().GetTables()[table]->GetRect();
  size_t k = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (b.Y1 <= lines[i] && lines[i] < b.Y2 && k++ == index)
      return i;
  WRT_THROW(wrongParam, PageRowLinesDetail::Num(index));
}

void Page::CheckCustomOn() const {
  if (!GetData().custHorLinesEnabled)
    WRT_THROW(operationNotAvailable);
}

bool Page::IsCustHorLinesEnabled() const {
  CheckTemplateMode();
  return GetData().custHorLinesEnabled;
}

void Page::EnableCustHorLines(std::vector<HLsCalcParams> params, ProgressMonitor* monitor) {
  CheckTemplateMode();
  CSData& data = GetData();
  // Custom lines that are already on are left alone, and the params are then ignored without a
  // check.
  if (data.custHorLinesEnabled)
    return;
  const auto& tables = data.GetTables();
  if (!params.empty() && params.size() != tables.size())
    WRT_THROW(wrongParam, PageRowLinesDetail::Num(params.size()), PageRowLinesDetail::Num(tables.size()));
  data.custHorLinesEnabled = true;
  // Lines worked out earlier come back as they were left, including edits made by hand; params of
  // the right count have no effect here.
  if (data.custHorLinesComputed)
    return;
  // A failed calculation leaves the custom lines on but not calculated:
  // RecalculateCustHorLines can complete them.
  const PageRange r = GetPageRange();
  std::vector<PageNo> pages;
  for (uint64_t n = r.first; n <= r.last; ++n) {
    Page& p = PageAt(static_cast<PageNo>(n));
    // Without explicit params, a page whose automatic lines are ready just copies them. If pages 3
    // to 5 are the range and only 5 lacks them, only 5 is calculated; with params given, all three
    // are.
    if (params.empty() && p.autoHorLinesValid)
      p.custHorLines = p.autoHorLines;
    else
      pages.push_back(static_cast<PageNo>(n));
  }
  if (!pages.empty()) {
    // CalcHLs gets one entry per table, so the defaults are read from the tables' structures in
    // table order.
    if (params.empty())
      for (const auto& s : tables)
        params.push_back(s->GetTS()->GetHLsCalcParams());
    document->CalcHLs(pages, {}, {}, params, false, monitor);
  }
  // Reached only when the calculation did not throw, so this flag separates finished custom lines
  // from merely enabled ones.
  data.custHorLinesComputed = true;
}

// Clears only the enabled flag. The custom lines and their computed mark stay, which lets
// EnableCustHorLines restore them without calculating.
void Page::DisableCustHorLines() {
  CheckTemplateMode();
  GetData().custHorLinesEnabled = false;
}

void Page::RecalculateCustHorLines(bool wholeRange, const std::vector<size_t>& tables,
                                   const std::vector<HLsCalcParams>& params, ProgressMonitor* monitor) {
  CheckTemplateMode();
  // The same state that makes the editing calls throw operationNotAvailable is reported as an
  // inconsistency here.
  if (!GetData().custHorLinesEnabled)
    WRT_THROW(inconsistency);
  std::vector<PageNo> pages;
  if (wholeRange) {
    const PageRange r = GetPageRange();
    for (uint64_t n = r.first; n <= r.last; ++n)
      pages.push_back(static_cast<PageNo>(n));
  } else {
    pages.push_back(no);
  }
  document->CalcHLs(pages, {}, tables, params, false, monitor);
}

void Page::CalcHLsAuto(bool wholeRange, const std::vector<std::shared_ptr<const Tokenizer>>& tokenizers,
                       bool onlyNonDefault, ProgressMonitor* monitor) const {
  CheckTemplateMode();
  if (GetData().custHorLinesEnabled)
    WRT_THROW(inconsistency);
  std::vector<PageNo> pages;
  if (wholeRange) {
    // Pages that already have valid automatic lines are skipped, so repeated calls cost nothing
    // once the range is complete.
    const PageRange r = GetPageRange();
    for (uint64_t n = r.first; n <= r.last; ++n)
      if (!PageAt(static_cast<PageNo>(n)).autoHorLinesValid)
        pages.push_back(static_cast<PageNo>(n));
  } else if (!autoHorLinesValid) {
    pages.push_back(no);
  }
  if (pages.empty())
    return;
  document->CalcHLs(pages, tokenizers, {}, {}, onlyNonDefault, monitor);
  // The marks are set only after CalcHLs returns: if it throws, the pages stay unmarked and the
  // next query tries again. PageAt yields a non-const page, which is how this const method can set
  // them.
  for (PageNo n : pages)
    PageAt(n).autoHorLinesValid = true;
}

size_t Page::GetHLsNum(ProgressMonitor* monitor) const {
  CheckTemplateMode();
  // Counting may calculate, and so draw on the monitor, the first time; the active list must be
  // read after that, not before.
  if (!GetData().custHorLinesEnabled && !autoHorLinesValid)
    CalcHLsAuto(false, {}, false, monitor);
  return ActiveHorLines().size();
}

size_t Page::GetHLsNum(size_t table, ProgressMonitor* monitor) const {
  CheckTable(table);
  if (!GetData().custHorLinesEnabled && !autoHorLinesValid)
    CalcHLsAuto(false, {}, false, monitor);
  // The band is half open, so tables that touch never count a line twice: with bands [100, 200)
  // and [200, 300), a line at 200 belongs to the second only.
  const Section::Band& b = GetData().GetTables()[table]->GetRect();
  size_t n = 0;
  for (double y : ActiveHorLines())
    n += b.Y1 <= y && y < b.Y2 ? 1 : 0;
  return n;
}

std::vector<size_t> Page::GetHLsNums(ProgressMonitor* monitor) const {
  CheckTemplateMode();
  // The enabled flag is shared by the range, so the loop below reads the same kind of list on each
  // page, and automatic lines must be ready on all of them first.
  if (!GetData().custHorLinesEnabled)
    CalcHLsAuto(true, {}, false, monitor);
  const PageRange r = GetPageRange();
  std::vector<size_t> counts;
  for (uint64_t n = r.first; n <= r.last; ++n)
    counts.push_back(PageAt(static_cast<PageNo>(n)).ActiveHorLines().size());
  return counts;
}

// Does not calculate missing automatic lines; a count query such as GetHLsNum does that and should
// come first.
double Page::GetHorLinePos(size_t index) const {
  CheckTemplateMode();
  const std::vector<double>& lines = ActiveHorLines();
  if (index >= lines.size())
    WRT_THROW(wrongParam, PageRowLinesDetail::Num(index));
  return lines[index];
}

double Page::GetHorLinePos(size_t table, size_t index) const {
  CheckTable(table);
  const std::vector<double>& lines = ActiveHorLines();
  return lines[TableLineEntry(lines, table, index)];
}

void Page::SetHorLinePos(size_t index, double y) {
  CheckTemplateMode();
  CheckCustomOn();
  if (index >= custHorLines.size())
    WRT_THROW(wrongParam, PageRowLinesDetail::Num(index));
  // The negated comparison also refuses NaN, and isfinite refuses infinity.
  if (!(y >= 0) || !std::isfinite(y))
    WRT_THROW(wrongParam, y);
  // The line changes in place and keeps its index, without sorting: moving entry 0 of 10, 20, 30
  // to 25 leaves 25, 20, 30.
  custHorLines[index] = y;
}

void Page::SetHorLinePos(size_t table, size_t index, double y) {
  CheckTable(table);
  CheckCustomOn();
  if (!(y >= 0) || !std::isfinite(y))
    WRT_THROW(wrongParam, y);
  // The new y is not tied to the table's band. A line moved out of it stays in the page's list but
  // no longer counts in this table's numbering.
  custHorLines[TableLineEntry(custHorLines, table, index)] = y;
}

void Page::SetHorLinePos2(size_t index, const Position& p) {
  // A position along x is refused before the mode is looked at, so this error wins over the
  // others.
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  SetHorLinePos(index, p.value);
}

void Page::SetHorLinePos2(size_t table, size_t index, const Position& p) {
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  SetHorLinePos(table, index, p.value);
}

size_t Page::AddHorLine(double y) {
  CheckTemplateMode();
  CheckCustomOn();
  if (!(y >= 0) || !std::isfinite(y))
    WRT_THROW(wrongParam, y);
  // The list need not grow: a y less than 1 from an existing line returns that line's index.
  return InsertHorLinePos(custHorLines, y);
}

size_t Page::AddHorLine(size_t table, double y) {
  CheckTemplateMode();
  CheckCustomOn();
  CheckTable(table);
  if (!(y >= 0) || !std::isfinite(y))
    WRT_THROW(wrongParam, y);
  // The bottom itself is accepted, though a line there is no longer counted
  // as the table's (its band is [top, bottom)).
  const Section::Band& b = GetData().GetTables()[table]->GetRect();
  if (y < b.Y1 || y > b.Y2)
    WRT_THROW(outOfRange, y);
  return InsertHorLinePos(custHorLines, y);
}

size_t Page::AddHorLine2(const Position& p) {
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  return AddHorLine(p.value);
}

size_t Page::AddHorLine2(size_t table, const Position& p) {
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  return AddHorLine(table, p.value);
}

void Page::DeleteHorLine(size_t index) {
  CheckTemplateMode();
  CheckCustomOn();
  if (index >= custHorLines.size())
    WRT_THROW(wrongParam, PageRowLinesDetail::Num(index));
  // Later lines move down by one, so indices held by a caller beyond this one are stale
  // afterwards.
  custHorLines.erase(custHorLines.begin() + static_cast<std::ptrdiff_t>(index));
}

void Page::DeleteHorLine(size_t table, size_t index) {
  CheckTable(table);
  CheckCustomOn();
  // The lookup throws for a missing line before anything is erased.
  const size_t i = TableLineEntry(custHorLines, table, index);
  custHorLines.erase(custHorLines.begin() + static_cast<std::ptrdiff_t>(i));
}

HLsCalcParams Page::GetHorLinesCalcParams(size_t table) const {
  CheckTemplateMode();
  if (GetData().custHorLinesEnabled)
    WRT_THROW(operationNotAvailable);
  CheckTable(table);
  HLsCalcParams params = GetData().GetTables()[table]->GetTS()->GetHLsCalcParams();
  // Outside key-column mode the column number has no meaning and is reported as 0, the value
  // SetHorLinesCalcParams stores in that case.
  if (params.GetMode() != HLsCalcParams::modeKeyCol)
    params.SetKeyColNo(0);
  return params;
}

void Page::SetHorLinesCalcParams(size_t table, const HLsCalcParams& params) {
  CheckTemplateMode();
  if (GetData().custHorLinesEnabled)
    WRT_THROW(operationNotAvailable);
  CheckTable(table);
  TableStructure& ts = *GetData().GetTables()[table]->GetTS();
  // Equal parameters return early and so keep the automatic lines already worked out.
  if (params == ts.GetHLsCalcParams())
    return;
  HLsCalcParams stored(params.GetMode(), 0, params.GetShift());
  if (params.GetMode() == HLsCalcParams::modeKeyCol) {
    // The key column is checked before anything is stored: a structure with 3 columns takes 0 to
    // 2.
    if (params.GetKeyColNo() >= ts.GetCols().size())
      WRT_THROW(wrongParam, static_cast<unsigned long long>(params.GetKeyColNo()));
    stored = params;
  }
  ts.GetHLsCalcParams() = stored;
  // Lines calculated with the old parameters no longer fit. The structure may be named and shown
  // by other ranges too, so clearing this range alone would leave stale lines there.
  ClearHorLinesAutoRange();
  ClearHLsAutoNamedTSRefs(table);
}

// --- header, footer and split ---

bool Page::GetUseHeader() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().UseHeader;
}

bool Page::GetUseFooter() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().UseFooter;
}

bool Page::GetKeepFirstHeader() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().KeepFirstHeader;
}

bool Page::GetKeepLastFooter() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().KeepLastFooter;
}

void Page::SetUseHeader(bool use) {
  CheckTemplateMode();
  GetData().GetPageRangeProps().UseHeader = use;
}

void Page::SetUseFooter(bool use) {
  CheckTemplateMode();
  GetData().GetPageRangeProps().UseFooter = use;
}

void Page::SetKeepFirstHeader(bool keep) {
  CheckTemplateMode();
  GetData().GetPageRangeProps().KeepFirstHeader = keep;
}

void Page::SetKeepLastFooter(bool keep) {
  CheckTemplateMode();
  GetData().GetPageRangeProps().KeepLastFooter = keep;
}

double Page::GetHeaderPos() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().HeaderPos;
}

double Page::GetFooterPos() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().FooterPos;
}

void Page::SetHeaderPos(double y) {
  CheckTemplateMode();
  PageRangePropsBase& props = GetData().GetPageRangeProps();
  // The header must stay strictly above the footer, and NaN fails too. To move 50 and 100 down to
  // 150 and 200, set the footer first, as 150 is refused while the footer is at 100.
  if (!(y >= 0) || !(y < props.FooterPos))
    WRT_THROW(wrongParam, y);
  props.SetHeaderPos(y);
}

void Page::SetFooterPos(double y) {
  CheckTemplateMode();
  PageRangePropsBase& props = GetData().GetPageRangeProps();
  // Mirrors the header's rule, so moving both up past the old header needs the header moved first.
  if (!(y >= 0) || !(y > props.HeaderPos))
    WRT_THROW(wrongParam, y);
  props.SetFooterPos(y);
}

void Page::SetHeaderPos2(const Position& p) {
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  SetHeaderPos(p.value);
}

void Page::SetFooterPos2(const Position& p) {
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  SetFooterPos(p.value);
}

double Page::GetEvenPagesShift() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().EvenPagesShift;
}

void Page::SetEvenPagesShift(double shift) {
  CheckTemplateMode();
  GetData().GetPageRangeProps().SetEvenPagesShift(shift);
}

// The enum keyword is needed because the class also has a data member called SplitMode, which
// hides the type of the same name.
enum PageRangePropsBase::SplitMode Page::GetSplitMode() const {
  CheckTemplateMode();
  return GetData().GetPageRangeProps().SplitMode;
}

void Page::SetSplitMode(enum PageRangePropsBase::SplitMode mode) {
  CheckTemplateMode();
  GetData().GetPageRangeProps().SetSplitMode(mode);
  // Runs only once the mode has been set; custom lines are not touched by this call.
  ClearHorLinesAutoRange();
}

// --- header and footer bands of a table ---

Section& Page::BandTable(size_t t) const {
  CheckTemplateMode();
  const auto& tables = GetData().GetTables();
  // Null entries and tables without a structure are refused along with numbers past the end, so
  // the band methods can use GetTS() without checking it.
  if (t >= tables.size() || !tables[t] || !tables[t]->GetTS())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(t), static_cast<unsigned long long>(tables.size()));
  return *tables[t];
}

Position Page::GetHeaderPos(size_t t) const {
  const Section& s = BandTable(t);
  return Position(s.GetRect().Y1 + s.GetTS()->GetHeaderOffset(), false);
}

Position Page::GetFooterPos(size_t t) const {
  const Section& s = BandTable(t);
  // The footer offset counts from the bottom and is 0 or negative when set through SetFooterPos:
  // bottom 400 with offset -30 gives 370.
  return Position(s.GetRect().Y2 + s.GetTS()->GetFooterOffset(), false);
}

void Page::SetHeaderPos(size_t t, const Position& p) {
  Section& s = BandTable(t);
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  const double top = s.GetRect().Y1;
  if (!(p.value >= top))
    WRT_THROW(wrongParam, p.value, top);
  // Only the distance from the top is stored. For a top of 100, position 120 stores 20, and a
  // table at 300 sharing the structure then has its header at 320.
  s.GetTS()->SetHeaderOffset(p.value - top);
}

void Page::SetFooterPos(size_t t, const Position& p) {
  Section& s = BandTable(t);
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  const double bottom = s.GetRect().Y2;
  // The bottom itself is allowed and stores offset 0; NaN fails the negated test.
  if (!(p.value <= bottom))
    WRT_THROW(wrongParam, p.value, bottom);
  s.GetTS()->SetFooterOffset(p.value - bottom);
}

TableStructure::HeaderFooterMode Page::GetHeaderMode(size_t t) const { return BandTable(t).GetTS()->GetHeaderMode(); }

TableStructure::HeaderFooterMode Page::GetFooterMode(size_t t) const { return BandTable(t).GetTS()->GetFooterMode(); }

// The mode is kept in the table's structure, so it changes for the other tables using that
// structure as well.
void Page::SetHeaderMode(size_t t, TableStructure::HeaderFooterMode mode) { BandTable(t).GetTS()->SetHeaderMode(mode); }

void Page::SetFooterMode(size_t t, TableStructure::HeaderFooterMode mode) { BandTable(t).GetTS()->SetFooterMode(mode); }

} // namespace WRT
} // namespace Brevanteclor
