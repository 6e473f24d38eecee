#pragma once
// The screen measurement behind InitScreenMetrics, given the first screen's
// values: tests stand in for screens they do not have.

namespace Brevanteclor {
namespace Vyk {
namespace UIHelpersDetail {

void ComputeScreenMetrics(bool haveScreen, double dpi, double ratio, int availWidth, int availHeight);
// The maximum is measured once per process (while it is 0); tests set it back
// to measure again and to leave it as they found it.
void SetMaxUIScaleFactor(double factor);

} // namespace UIHelpersDetail
} // namespace Vyk
} // namespace Brevanteclor
