#pragma once
// Page questions the sequential page runs and the whole-range chunk finish
// both ask of the tokens.
#include <cstddef>
#include <memory>

namespace Brevanteclor {
namespace WRT {

class Page;
class Token;

namespace FullForecastPageRunsDetail {

// A selected text token that holds text.
bool IsSelectedText(const Token* t);
// The page's height in whole points, 0 for no page, clamped to an int.
int HeightOf(const std::shared_ptr<Page>& page);
// Whether a run that keeps its single row has its tokens checked across the
// row's vertical lines: while it has grown over fewer than 100 pages, and
// whenever the page made its row gain columns.
bool ChecksAcrossVertLines(int pagesGrown, size_t columnsBefore, size_t columnsNow);

} // namespace FullForecastPageRunsDetail
} // namespace WRT
} // namespace Brevanteclor
