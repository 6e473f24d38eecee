#pragma once
// The screen measurement behind InitScreenMetrics, given the first screen's
// values: tests stand in for screens they do not have.

namespace Brevanteclor {
namespace Vyk {
namespace UIHelpersDetail {

void ComputeScreenMetrics(bool haveScreen, double dpi, double ratio, int availWidth, int availHeight);

} // namespace UIHelpersDetail
} // namespace Vyk
} // namespace Brevanteclor
