#pragma once
// Page questions the sequential page runs and the whole-range chunk finish
// both ask of the tokens.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tokens/ColumnData.h"
#include "engine/tokens/ColumnRow.h"
#include "engine/tokens/TableSegment.h"

namespace Brevanteclor {
namespace WRT {

class Page;
class Token;
class Tokenizer;

namespace FullForecastPageRunsDetail {

// A selected text token that holds text.
bool IsSelectedText(const Token* t);
// The page's height in whole points, 0 for no page, clamped to an int.
int HeightOf(const std::shared_ptr<Page>& page);
// Whether a run that keeps its single row has its tokens checked across the
// row's vertical lines: while it has grown over fewer than 100 pages, and
// whenever the page made its row gain columns.
bool ChecksAcrossVertLines(int pagesGrown, size_t columnsBefore, size_t columnsNow);
// Whether a segment reaches into a page body: it ends below the body's top
// and starts above its bottom.
bool ReachesIntoBody(const TableSegment& segment, int bodyTop, int bodyBottom);
// Whether the page's rows may be matched column by column against the run's
// single row: one row; two rows when the first carries the flag, or when
// both the page's and the run's lines in shared column sets sum to 2 or
// more; three rows when the first two carry it.
bool RowsQualifyForMatching(const std::vector<ColumnRow>& rows, int pageLines, int runLines);
// Whether every table segment of the given page and after has been seen
// before: walking back from the earlier pages' last segment before it (from
// the list's first when there is none) to the list's first, a segment of its
// column set; or, when just one segment follows where the walk starts, a
// segment whose set has as many columns (two or more) and for which
// sharesColumns(its set, that segment's index) holds. A list without any
// segment from that page on fails.
bool TablesSeenBefore(const std::vector<ColumnData>& sets, const std::vector<TableSegment>& segments, int pageNo,
                      const std::function<bool(int, int)>& sharesColumns);
// Whether the page's tokens gave it a text area when they were prepared (a
// right text edge other than 0). Tokens deselected since, for instance by an
// earlier page's raising of the table tops, do not take the page out.
bool HasTextArea(const Tokenizer* tz);

} // namespace FullForecastPageRunsDetail
} // namespace WRT
} // namespace Brevanteclor
