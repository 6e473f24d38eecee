#pragma once
// How a run of text is condensed or expanded so that it fills the width it
// has on the page in the reader's font: a character spacing and a
// horizontal scale, from the run's stretch percent (its page width against
// the width its fonts set it in).
namespace Brevanteclor {
namespace WRT {

// The stretch percent at which spacing alone condenses a run of count
// characters and width points by condense points a character.
double MaxCondensePercent(int count, double condense, double width);
// Character spacing in twips (callers truncate it) of a run of count
// characters at halfPoints, stretch percent stretch, page width width
// (points), with the scale limit limit (percent, 100 to 200).
double CalcCharSpacing(int halfPoints, int count, int limit, double stretch, double width, double condense);
// Horizontal scale, percent.
int CalcCharScale(int halfPoints, int count, bool isNumber, int limit, double stretch, double width,
                  double condense);

} // namespace WRT
} // namespace Brevanteclor
