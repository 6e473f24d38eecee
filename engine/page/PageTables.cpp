// The template side of the engine page: range membership, the range's
// tables and their column lines, and throwing away row lines that no longer
// fit them.
#include "engine/page/Page.h"

#include "engine/Document.h"
#include "engine/Raise.h"
#include "engine/templates/CSData.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace PageTablesDetail {

// Keeps a range's tables as horizontal bands, ordered from top to bottom, and each table's columns
// as a sorted list of lines. A line opens a column that reaches to the next line, or to the page's
// width after the last one; a column of type skipped lies in the list but is not the table's own.
// Calls that set or edit tables and columns test their arguments against the neighbouring bands
// and lines to keep that order. Where an edit can change the automatic row lines, they are dropped
// on the pages of the range, and a column edit on a named structure drops them on the pages of its
// other users too.
unsigned long long Num(size_t v) { return static_cast<unsigned long long>(v); }

// Index of the first column that is not skipped, and one past the last;
// "WRT::inconsistency" when every column is skipped.
void OwnColumns(const std::vector<VertLine>& lines, size_t& left, size_t& right) {
  // These start values already mean "none found": if no column is the table's own, left stays at
  // the size and right at 0, so the test after the loop throws. Skipped columns between two own
  // ones stay inside the span. For the types skipped, automatic, skipped the result is left 1 and
  // right 2.
  left = lines.size();
  right = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].type != VertLine::skipped) {
      left = std::min(left, i);
      right = i + 1;
    }
  if (left >= right)
    WRT_THROW(inconsistency);
}

// Counts the own columns one by one, so unlike the span from OwnColumns it leaves out skipped
// columns in the middle. Callers compare it with 1 to keep a table from losing its last own
// column.
size_t OwnColumnCount(const std::vector<VertLine>& lines) {
  size_t n = 0;
  for (const VertLine& l : lines)
    n += l.type != VertLine::skipped ? 1 : 0;
  return n;
}

} // namespace PageTablesDetail

// --- range membership ---

PageRange Page::GetPageRange() const {
  CheckTemplateMode();
  return document->GetPageRange(no);
}

Page& Page::PageAt(PageNo n) const { return *document->GetPage(n); }

bool Page::ExtendRange(const PageRange& range) {
  CheckTemplateMode();
  return document->ExtendRange(no, range);
}

bool Page::ExcludeFromTheRange(bool keepData) {
  CheckTemplateMode();
  return document->ExcludePageFromTheRange(no, keepData);
}

bool Page::IsFirstInRange() const { return GetPageRange().first == no; }

bool Page::IsLastInRange() const { return GetPageRange().last == no; }

bool Page::IsElastic() const {
  CheckTemplateMode();
  return GetData().IsElastic();
}

// Keeps at most one set of table data elastic in the document: switching it on first switches it
// off for every page that has such data, this page's included. Switching it off touches only this
// page's data.
void Page::SetElastic(bool elastic) {
  CheckTemplateMode();
  CSData& data = GetData();
  if (elastic)
    for (PageNo n = 1; n <= document->GetPagesNum(); ++n) {
      const std::shared_ptr<CSData>& other = document->GetPage(n)->GetCSData();
      if (other)
        other->SetIsElastic(false);
    }
  // Has to come after the loop, which also clears the flag in this page's own data.
  data.SetIsElastic(elastic);
}

RectAlt Page::GetFirstPageRect() const {
  return PageAt(GetPageRange().first).GetRect();
}

// --- tables ---

void Page::CheckTable(size_t t) const {
  CheckTemplateMode();
  if (t >= GetData().GetTables().size())
    WRT_THROW(wrongParam, PageTablesDetail::Num(t));
}

void Page::CheckColumn(size_t t, size_t c) const {
  // The table index is tested first because the next line uses it to reach the columns.
  CheckTable(t);
  if (c >= GetData().GetTables()[t]->GetTS()->GetCols().size())
    WRT_THROW(wrongParam, PageTablesDetail::Num(c));
}

size_t Page::GetTablesNum() const {
  CheckTemplateMode();
  return GetData().GetTables().size();
}

double Page::GetTableY1(size_t t) const {
  CheckTable(t);
  return GetData().GetTables()[t]->GetRect().Y1;
}

double Page::GetTableY2(size_t t) const {
  CheckTable(t);
  return GetData().GetTables()[t]->GetRect().Y2;
}

// Moves a table's top between the bottom of the table above, which it may touch, and its own
// bottom, which it may not. With the table above ending at 100 and this one at 300, any y from 100
// up to but not including 300 is accepted. Setting the present value keeps the row lines.
void Page::SetTableY1(size_t t, double y) {
  CheckTable(t);
  auto& tables = GetData().GetTables();
  // A top that is not a number is no position at all.
  if (std::isnan(y) || (t > 0 && tables[t - 1]->GetRect().Y2 > y) || y >= tables[t]->GetRect().Y2)
    WRT_THROW(wrongParam, y);
  if (y == tables[t]->GetRect().Y1)
    return;
  tables[t]->GetRect().Y1 = y;
  ClearHorLinesAutoRange();
}

// Mirror of SetTableY1: the bottom may touch the top of the table below but must stay under the
// table's own top.
void Page::SetTableY2(size_t t, double y) {
  CheckTable(t);
  auto& tables = GetData().GetTables();
  // y == y is false only for NaN, which would otherwise slip through the two comparisons after it.
  if (!(y == y) || (t + 1 < tables.size() && y > tables[t + 1]->GetRect().Y1) || tables[t]->GetRect().Y1 >= y)
    WRT_THROW(wrongParam, y);
  if (y == tables[t]->GetRect().Y2)
    return;
  tables[t]->GetRect().Y2 = y;
  ClearHorLinesAutoRange();
}

void Page::SetTableY1Alt(size_t t, const Position& p) {
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  SetTableY1(t, p.value);
}

void Page::SetTableY2Alt(size_t t, const Position& p) {
  if (p.isX)
    WRT_THROW(wrongParam, p.value);
  SetTableY2(t, p.value);
}

// Takes the vertical extent from the band and the horizontal one from the own columns. With lines
// at 0 (skipped), 50 (automatic) and 400 (skipped), the rectangle runs from x 50 to 400. Throws
// when there are no lines or when all columns are skipped.
RectAlt Page::GetTableRect(size_t t) const {
  CheckTable(t);
  const Section& s = *GetData().GetTables()[t];
  const std::vector<VertLine>& lines = s.GetTS()->GetCols();
  if (lines.empty())
    WRT_THROW(inconsistency);
  size_t left = 0, right = 0;
  PageTablesDetail::OwnColumns(lines, left, right);
  const double xL = lines[left].x;
  // The line after the last own column is its right edge; if there is none, the column runs to the
  // page's width.
  const double xR = right == lines.size() ? GetWidth() : lines[right].x;
  const Section::Band& b = s.GetRect();
  return RectAlt(std::min(xL, xR), std::min(b.Y1, b.Y2), std::max(xL, xR), std::max(b.Y1, b.Y2));
}

// Ignores the column lines and spans the whole page width, so it also works for a table that has
// none.
RectAlt Page::GetTableRectRaw(size_t t) const {
  CheckTable(t);
  const Section::Band& b = GetData().GetTables()[t]->GetRect();
  const RectAlt page = GetRect();
  return RectAlt(std::min(page.x1, page.x2), std::min(b.Y1, b.Y2), std::max(page.x1, page.x2), std::max(b.Y1, b.Y2));
}

Selections Page::CSToSelections() const {
  CheckTemplateMode();
  std::vector<RectAlt> rects;
  for (size_t t = 0; t < GetData().GetTables().size(); ++t) {
    // A table without column lines (a stored template may hold one) spans
    // the page rather than making every template conversion fail.
    const RectAlt r = GetData().GetTables()[t]->GetTS()->GetCols().empty() ? GetTableRectRaw(t) : GetTableRect(t);
    // Tables that touch exactly and share both side edges are joined into one selection: bands 0
    // to 100 and 100 to 200 with equal x become 0 to 200. This relies on the tables being ordered
    // from top to bottom.
    if (!rects.empty() && rects.back().x1 == r.x1 && rects.back().x2 == r.x2 && rects.back().y2 == r.y1) {
      rects.back().y2 = r.y2;
      continue;
    }
    rects.push_back(r);
  }
  // The rectangles are in the page's rotated coordinates, while selections are held unrotated, so
  // each is taken back through the inverted matrix.
  const auto toUnrotated = GetInvertedMatrix();
  Selections out;
  for (const RectAlt& r : rects)
    out.push_back(toUnrotated.Transform(r));
  return out;
}

void Page::ResetRangeProps() {
  // A range of a single page gets the page defaults, a longer one the range defaults; both are
  // laid out on the range's first page, whichever page the call is made on.
  const PageRange range = GetPageRange();
  const Options options = document->GetOptions();
  InitPageRangeProps(GetData().GetPageRangeProps(),
                     range.first == range.last ? options.GetDefPageRangePropForPage()
                                               : options.GetDefPageRangePropForRange(),
                     GetFirstPageRect());
}

// Adds a table that starts at y1 and makes room by shrinking a neighbour where needed; y2 == 0
// stands for an open bottom. Returns the index of the new table, or of the existing one when it
// already has this top and the bottom is equal or open.
size_t Page::AddTableRaw(double y1, double y2) {
  // Written as a negated comparison so that NaN is refused along with negative values.
  if (!(y1 >= 0))
    WRT_THROW(wrongParam, static_cast<unsigned long long>(no), y1);
  if (!(y2 == y2) || (y2 != 0 && y1 >= y2))
    WRT_THROW(wrongParam, static_cast<unsigned long long>(no), y2);
  CSData& data = GetData();
  auto& tables = data.GetTables();
  // Outside template mode the table is still added, but rotation and row lines are left alone.
  const bool templateMode = InTemplateMode();
  // The first table of a range freezes its rotation, even when the table
  // is then refused.
  if (templateMode && tables.empty())
    SetRotationEnabled(false);
  // The plan first: where the table goes and which neighbour gives way.
  size_t pos = tables.size();
  // The largest size_t means that no neighbour has to move. The neighbour's new edges are only
  // noted here and applied after the last check.
  size_t moved = std::numeric_limits<size_t>::max();
  double movedTop = 0, movedBottom = 0;
  bool found = false;
  for (size_t i = 0; i < tables.size() && !found; ++i) {
    const Section::Band& b = tables[i]->GetRect();
    if (b.Y1 == y1) {
      if (y2 == 0 || y2 == b.Y2)
        return i;
      // With equal tops the new table takes the upper part and the old one keeps the rest, so
      // something must remain. Adding 100 to 200 over a table of 100 to 500 leaves the old one at
      // 200 to 500, right after the new one.
      if (!(b.Y2 > y2))
        WRT_THROW(wrongParam, static_cast<unsigned long long>(no), y2);
      pos = i;
      moved = i;
      movedTop = y2;
      movedBottom = b.Y2;
      found = true;
    } else if (b.Y1 > y1) {
      pos = i;
      // The table above reaches past the new top, so it is to be cut off there. Its own top lies
      // above y1, since the loop would have stopped at it otherwise, so it keeps some height.
      if (i > 0 && tables[i - 1]->GetRect().Y2 > y1) {
        moved = i - 1;
        movedTop = tables[i - 1]->GetRect().Y1;
        movedBottom = y1;
      }
      // An open bottom ends at the next table's top, and one that reaches into the next table is
      // cut back to it. Before a table of 300 to 500, a y2 of 400 becomes 300, while 500 is
      // refused because it would cover the whole table.
      if (y2 == 0)
        y2 = b.Y1;
      else if (y2 > b.Y1) {
        if (!(b.Y2 > y2))
          WRT_THROW(wrongParam, static_cast<unsigned long long>(no), y2);
        y2 = b.Y1;
      }
      found = true;
    }
  }
  if (!found) {
    // The new table goes below all others. If the last one reaches y1 or beyond, it is to end one
    // unit above: a table of 100 to 500 with y1 = 300 becomes 100 to 299.
    if (!tables.empty() && tables.back()->GetRect().Y2 >= y1) {
      moved = tables.size() - 1;
      movedTop = tables.back()->GetRect().Y1;
      movedBottom = y1 - 1;
      // The last table would end above its own top.
      if (!(movedBottom > movedTop))
        WRT_THROW(wrongParam, static_cast<unsigned long long>(no), y1);
    }
    // An open bottom reaches to the foot of the range's first page, which
    // only template mode knows; outside it the call is refused before the
    // neighbour gives way, so a refused table changes no other.
    if (y2 == 0) {
      const RectAlt first = GetFirstPageRect();
      y2 = first.y2 - first.y1;
    }
  }
  // Catches a bottom that was filled in above, such as a y1 at or below the foot of the page.
  if (!(y1 < y2))
    WRT_THROW(wrongParam, y2);
  auto section = std::make_shared<Section>(y1, y2);
  // A single automatic line at 0 gives the table one column over the whole page width.
  section->GetTS()->GetCols().emplace_back(0, VertLine::automatic, std::wstring(), std::wstring());
  // The room is taken before the neighbour changes, so the insertion below needs no new memory and
  // cannot fail halfway.
  if (tables.size() == tables.capacity())
    tables.reserve(tables.size() * 2 + 1);
  // Nothing fails from here on.
  if (moved != std::numeric_limits<size_t>::max()) {
    // The index counts positions before the insertion, so the neighbour has to be changed first.
    tables[moved]->GetRect().Y1 = movedTop;
    tables[moved]->GetRect().Y2 = movedBottom;
  }
  tables.insert(tables.begin() + static_cast<std::ptrdiff_t>(pos), section);
  if (templateMode)
    ClearHorLinesAutoRange();
  return pos;
}

// Adds a table from a rectangle. Unlike AddTableRaw it never shrinks a neighbour: the rectangle
// must fit a free gap, or the call throws.
size_t Page::AddTable(RectAlt r, ProgressMonitor* monitor) {
  CheckTemplateMode();
  CSData& data = GetData();
  // Requires a width and height of at least 1 with the corners in ascending order; the negated
  // form refuses NaN too.
  if (!(r.x2 - r.x1 >= 1) || !(r.y2 - r.y1 >= 1))
    WRT_THROW(wrongParam);
  if (!(r.x1 >= 0))
    WRT_THROW(wrongParam, r.x1);
  if (!(r.y1 >= 0))
    WRT_THROW(wrongParam, r.y1);
  const bool freeze = IsRotationEnabled();
  if (freeze) {
    // The rectangle keeps its place on the page while the rotation may change.
    const UnrotatedRect unrotated = GetInvertedMatrix().Transform(r);
    DetermineRotation(monitor);
    r = GetMatrix().Transform(unrotated);
    SetRotationEnabled(false);
  }
  auto& tables = data.GetTables();
  const size_t n = tables.size();
  // The rotation and the range's properties stay as set even when no place
  // is found for the table.
  if (n == 0)
    ResetRangeProps();
  // n + 1 means that no place was found, since n itself is a valid place after the last table. A
  // distance of at least 1 to both neighbours is needed: between tables 0 to 100 and 300 to 400,
  // the rows 101 to 299 fit at index 1, while 100 to 200 fits nowhere.
  size_t pos = n + 1;
  for (size_t i = 0; i <= n && pos > n; ++i)
    if ((i == 0 || r.y1 >= tables[i - 1]->GetRect().Y2 + 1) && (i == n || r.y2 <= tables[i]->GetRect().Y1 - 1))
      pos = i;
  if (pos > n)
    WRT_THROW(wrongParam);
  auto section = std::make_shared<Section>(r.y1, r.y2);
  auto& lines = section->GetTS()->GetCols();
  // At the page's left edge the table's own column starts at line 0; a
  // skipped line there would leave the table without a column.
  lines.emplace_back(0, r.x1 == 0 ? VertLine::automatic : VertLine::skipped, std::wstring(), std::wstring());
  if (r.x1 != 0)
    lines.emplace_back(r.x1, VertLine::automatic, std::wstring(), std::wstring());
  // The closing skipped line ends the table's column at x2. For x1 = 50 and x2 = 400 the lines are
  // 0 skipped, 50 automatic and 400 skipped, from which GetTableRect gets 50 to 400 back.
  lines.emplace_back(r.x2, VertLine::skipped, std::wstring(), std::wstring());
  if (n == tables.capacity())
    tables.reserve(n * 2 + 1);
  tables.insert(tables.begin() + static_cast<std::ptrdiff_t>(pos), section);
  ClearHorLinesAutoRange();
  return pos;
}

void Page::DeleteTable(size_t t) {
  CheckTable(t);
  auto& tables = GetData().GetTables();
  tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(t));
  ClearHorLinesAutoRange();
  // Removing the last table undoes what adding the first one set: rotation may change again, the
  // range's properties return to their defaults, and the custom row lines go as well.
  if (tables.empty()) {
    SetRotationEnabled(true);
    ResetRangeProps();
    ClearDisableHLsCustRange();
  }
}

void Page::DeleteAllTables() {
  CheckTemplateMode();
  auto& tables = GetData().GetTables();
  if (tables.empty())
    return;
  tables.clear();
  SetRotationEnabled(true);
  ResetRangeProps();
  ClearHorLinesAutoRange();
  ClearDisableHLsCustRange();
}

// The name is held twice, in the table and in its structure, and the two must agree; a table
// without a structure must have an empty name.
std::wstring Page::GetTSName(size_t t) const {
  CheckTable(t);
  const Section& s = *GetData().GetTables()[t];
  const std::wstring tsName = s.GetTS() ? s.GetTS()->GetName() : std::wstring();
  if (s.GetTSName() != tsName)
    WRT_THROW(inconsistency, s.GetTSName(), tsName);
  return s.GetTSName();
}

// Ends in one of three ways. An empty name gives the table a private copy of its columns, a
// registered name puts it on that shared structure in place of its own columns, and a new name
// registers the table's present columns. Only the second can change the columns, so only there are
// the row lines dropped.
void Page::SetTSName(size_t t, const std::wstring& name) {
  const std::wstring current = GetTSName(t);
  if (current == name)
    return;
  const bool adopt = !name.empty() && document->HasNamedTS(name);
  Section& s = *GetData().GetTables()[t];
  std::shared_ptr<TableStructure> adopted = adopt ? document->GetNamedTS(name) : nullptr;
  std::shared_ptr<TableStructure> own = s.GetTS();
  // The private copy is bound only once the registry has taken the new
  // name: a name it refuses leaves the table on its named structure.
  if (!current.empty()) {
    // Other tables may still use the structure under the old name, so this table goes on with a
    // copy.
    own = std::make_shared<TableStructure>(*s.GetTS());
    own->SetName(std::wstring());
  }
  if (adopt) {
    s.SetTS(adopted);
    s.SetTSName(name);
    ClearHorLinesAutoRange();
    return;
  }
  if (!name.empty())
    document->AddNamedTS(name, own);
  s.SetTS(own);
  s.SetTSName(name);
}

// Binds the table to the structure registered under the name, or registers the table's own
// structure if the name is new. Unlike SetTSName it asks for no template mode, makes no copy and
// leaves the row lines as they are.
void Page::SetTSNameRaw(size_t t, const std::wstring& name) {
  if (t >= GetData().GetTables().size())
    WRT_THROW(wrongParam, PageTablesDetail::Num(t));
  if (name.empty())
    WRT_THROW(wrongParam);
  Section& s = *GetData().GetTables()[t];
  if (document->HasNamedTSRaw(name))
    s.SetTS(document->GetNamedTSRaw(name));
  else
    document->AddNamedTSRaw(name, s.GetTS());
  s.SetTSName(name);
}

// --- column lines ---

size_t Page::GetVLsNumRaw(size_t t) const {
  CheckTable(t);
  return GetData().GetTables()[t]->GetTS()->GetCols().size();
}

size_t Page::GetVertLinesMaxNum() const {
  CheckTemplateMode();
  size_t n = 0;
  for (const auto& s : GetData().GetTables())
    if (s && s->GetTS())
      n = std::max(n, s->GetTS()->GetCols().size());
  return n;
}

double Page::GetVLPosRaw(size_t t, size_t c) const {
  CheckColumn(t, c);
  return GetData().GetTables()[t]->GetTS()->GetCols()[c].x;
}

void Page::SetVLPosRaw(size_t t, size_t c, double x) {
  CheckTable(t);
  std::vector<VertLine>& lines = GetData().GetTables()[t]->GetTS()->GetCols();
  if (!(x >= 0))
    WRT_THROW(wrongParam, x);
  if (c == 0 || c >= lines.size())
    WRT_THROW(wrongParam, PageTablesDetail::Num(c));
  if (x <= lines[c - 1].x || (c + 1 < lines.size() && x >= lines[c + 1].x))
    WRT_THROW(wrongParam, x);
  if (x == lines[c].x)
    return;
  lines[c].SetX1(x);
  // Moving line c resizes the columns c - 1 and c, and the call looks at that pair.
  ClearHLsAutoRangeAfterVLEdit(t, c - 1);
}

void Page::SetVLPosRaw2(size_t t, size_t c, const Position& p) {
  if (!p.isX)
    WRT_THROW(wrongParam, p.value);
  SetVLPosRaw(t, c, p.value);
}

// Splits the column that contains x and returns the new line's index. If a line already lies
// exactly at x, its index is returned and its type stays as it was.
size_t Page::AddVLRaw(size_t t, double x, VertLine::Type type) {
  CheckTable(t);
  TableStructure& ts = *GetData().GetTables()[t]->GetTS();
  std::vector<VertLine>& lines = ts.GetCols();
  if (!(x >= 0))
    WRT_THROW(wrongParam, x);
  // The line as it will be, through its setters' limits, before anything changes.
  VertLine line(0, VertLine::automatic, std::wstring(), std::wstring());
  line.SetX1(x);
  line.SetType(type);
  size_t i = 0;
  while (i < lines.size() && lines[i].x < x)
    ++i;
  if (i < lines.size() && lines[i].x == x)
    return i;
  // Left of line 0 there is no column for the new line to split.
  if (i == 0)
    WRT_THROW(wrongParam, x);
  HLsCalcParams& hls = ts.GetHLsCalcParams();
  // Lines from index i on move up by one, so a key column among them must follow: with key column
  // 2, a line inserted at index 1 makes it 3. A key column that is itself split keeps its number
  // and becomes the left half.
  const bool keyMoves = hls.GetMode() == HLsCalcParams::modeKeyCol && hls.GetKeyColNo() >= i;
  // The key column's setter would refuse the move: refused before the line
  // goes in, with the setter's error.
  if (keyMoves && hls.GetKeyColNo() == HLsCalcParams::KeyColNoMax())
    WRT_THROW(outOfRange);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), line);
  if (keyMoves)
    hls.SetKeyColNo(hls.GetKeyColNo() + 1);
  ClearHLsAutoRangeAfterVLEdit(t, i - 1);
  return i;
}

size_t Page::AddVLRaw2(size_t t, const Position& p, VertLine::Type type) {
  if (!p.isX)
    WRT_THROW(wrongParam, p.value);
  return AddVLRaw(t, p.value, type);
}

void Page::DeleteVLRaw(size_t t, size_t c) {
  CheckColumn(t, c);
  TableStructure& ts = *GetData().GetTables()[t]->GetTS();
  std::vector<VertLine>& lines = ts.GetCols();
  // Line 0 is where the table's first column starts.
  if (c == 0)
    WRT_THROW(wrongParam, PageTablesDetail::Num(c));
  // A table must keep at least one own column; OwnColumns throws without one.
  if (lines[c].type != VertLine::skipped && PageTablesDetail::OwnColumnCount(lines) == 1)
    WRT_THROW(operationNotAvailable);
  HLsCalcParams& hls = ts.GetHLsCalcParams();
  // The key column number has to follow the removal. Deleting the key column's line returns the
  // structure to the standard mode, and deleting one before it moves the number down by one.
  if (hls.GetMode() == HLsCalcParams::modeKeyCol) {
    if (hls.GetKeyColNo() == c)
      hls.SetMode(HLsCalcParams::modeStd);
    else if (c < hls.GetKeyColNo())
      hls.SetKeyColNo(hls.GetKeyColNo() - 1);
  }
  // Has to run before the erase, because it reads the types of both columns that are about to
  // merge.
  ClearHLsAutoRangeAfterVLEdit(t, c - 1);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(c));
}

std::wstring Page::GetColNameRaw(size_t t, size_t c) const {
  CheckColumn(t, c);
  return GetData().GetTables()[t]->GetTS()->GetCols()[c].Name;
}

void Page::SetColNameRaw(size_t t, size_t c, const std::wstring& name) {
  CheckColumn(t, c);
  std::vector<VertLine>& lines = GetData().GetTables()[t]->GetTS()->GetCols();
  if (lines[c].Name == name)
    return;
  // Names are unique within a structure, but any number of columns may be unnamed. The column's
  // own name cannot match here, as an equal name has already returned.
  if (!name.empty())
    for (const VertLine& l : lines)
      if (l.Name == name)
        WRT_THROW(wrongParam, name);
  lines[c].Name = name;
}

std::wstring Page::GetColDefValRaw(size_t t, size_t c) const {
  CheckColumn(t, c);
  return GetData().GetTables()[t]->GetTS()->GetCols()[c].DefVal;
}

void Page::SetColDefValRaw(size_t t, size_t c, const std::wstring& value) {
  CheckColumn(t, c);
  VertLine& line = GetData().GetTables()[t]->GetTS()->GetCols()[c];
  if (line.DefVal != value)
    line.DefVal = value;
}

VertLine::Type Page::GetColTypeRaw(size_t t, size_t c) const {
  CheckColumn(t, c);
  return GetData().GetTables()[t]->GetTS()->GetCols()[c].type;
}

void Page::SetColTypeRaw(size_t t, size_t c, VertLine::Type type) {
  CheckColumn(t, c);
  TableStructure& ts = *GetData().GetTables()[t]->GetTS();
  std::vector<VertLine>& lines = ts.GetCols();
  VertLine& line = lines[c];
  if (line.type == type)
    return;
  if (type == VertLine::skipped && PageTablesDetail::OwnColumnCount(lines) == 1)
    WRT_THROW(operationNotAvailable);
  // A change between two types that are not skipped leaves the set of own columns as it was, so
  // the row lines stay.
  if (line.type != VertLine::skipped && type != VertLine::skipped) {
    line.SetType(type);
    return;
  }
  // A type outside the setter's limits is refused before the row lines go.
  VertLine probe = line;
  probe.SetType(type);
  const HLsCalcParams& hls = ts.GetHLsCalcParams();
  // In standard mode the row lines depend on which columns are the table's own; in key column mode
  // a change matters only if it concerns the key column.
  const bool invalidate = hls.GetMode() == HLsCalcParams::modeStd ||
                          (hls.GetMode() == HLsCalcParams::modeKeyCol && c == hls.GetKeyColNo());
  line.SetType(type);
  if (invalidate) {
    ClearHorLinesAutoRange();
    ClearHLsAutoNamedTSRefs(t);
  }
}

void Page::CalcVLs(size_t t, ProgressMonitor* monitor) {
  CheckTemplateMode();
  document->CalcVLs(DocSelections(), no, t, false, false, monitor);
}

// --- row-line invalidation ---

void Page::ClearHorLinesAutoPage() {
  CheckTemplateMode();
  // The list and its flag are reset together; with the flag left set, the emptied list would count
  // as a valid result.
  autoHorLines.clear();
  autoHorLinesValid = false;
}

void Page::ClearHorLinesAutoRange() {
  const PageRange r = GetPageRange();
  for (uint64_t n = r.first; n <= r.last; ++n)
    PageAt(static_cast<PageNo>(n)).ClearHorLinesAutoPage();
}

// The custom lines lie on each page, while the two flags lie in the table data, so the pages are
// cleared in a loop and the flags once.
void Page::ClearDisableHLsCustRange() {
  const PageRange r = GetPageRange();
  for (uint64_t n = r.first; n <= r.last; ++n)
    PageAt(static_cast<PageNo>(n)).custHorLines.clear();
  CSData& data = GetData();
  data.custHorLinesComputed = false;
  data.custHorLinesEnabled = false;
}

// A named structure can serve tables in several page ranges, and an edit to its columns reaches
// them all. Clearing this table's own range is therefore not enough; an unnamed structure needs
// nothing more.
void Page::ClearHLsAutoNamedTSRefs(size_t t) {
  const std::wstring name = GetTSName(t);
  if (name.empty())
    return;
  std::vector<std::pair<std::pair<uint32_t, uint32_t>, std::vector<size_t>>> refs;
  document->GetNamedTSRefs(name, refs);
  // The counter is 64 bits wide, so a range that ends at the largest 32-bit number still ends the
  // loop instead of wrapping to 0.
  for (const auto& ref : refs)
    for (uint64_t n = ref.first.first; n <= ref.first.second; ++n)
      PageAt(static_cast<PageNo>(n)).ClearHorLinesAutoPage();
}

// Decides whether an edit of the line between columns c and c + 1 makes the row lines stale. Both
// columns must exist, so callers insert a line before this call and erase one after it.
void Page::ClearHLsAutoRangeAfterVLEdit(size_t t, size_t c) {
  const auto& tables = GetData().GetTables();
  if (t >= tables.size())
    WRT_THROW(wrongParam, PageTablesDetail::Num(t));
  TableStructure& ts = *tables[t]->GetTS();
  const std::vector<VertLine>& lines = ts.GetCols();
  // The first test also stops the largest size_t, for which c + 1 would wrap to 0 and pass the
  // second.
  if (c >= lines.size() || c + 1 >= lines.size())
    WRT_THROW(wrongParam, PageTablesDetail::Num(c));
  const bool a = lines[c].type == VertLine::skipped, b = lines[c + 1].type == VertLine::skipped;
  const HLsCalcParams& hls = ts.GetHLsCalcParams();
  bool invalidate = false;
  switch (hls.GetMode()) {
  case HLsCalcParams::modeKeyCol:
    invalidate = (!a && c == hls.GetKeyColNo()) || (!b && c + 1 == hls.GetKeyColNo());
    break;
  case HLsCalcParams::modeStd: invalidate = a || b; break;
  default: break;
  }
  if (invalidate) {
    ClearHorLinesAutoRange();
    ClearHLsAutoNamedTSRefs(t);
  }
}

} // namespace WRT
} // namespace Brevanteclor
