#pragma once
// Page questions the sequential page runs and the whole-range chunk finish
// both ask of the tokens.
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

} // namespace FullForecastPageRunsDetail
} // namespace WRT
} // namespace Brevanteclor
