// Pages larger than the word processors' largest paper (a poster, a
// drawing sheet) are scaled down as a whole before their text is laid out:
// clamping only the paper and the positions that pass the limit piles the
// far parts of the page up at its edge and lets the flow spill onto pages of
// its own, while one factor for everything keeps the page's look and its
// page count.
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/PDF2Document.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace {

struct Scaler {
  double f;

  void Points(double& v) const {
    if (std::isfinite(v))
      v *= f;
  }
  // A value where negative numbers are marks ("not known", "the line's").
  void PointsOrMark(double& v) const {
    if (std::isfinite(v) && v >= 0)
      v *= f;
  }
  void Whole(int& v) const {
    if (v > 0)
      v = static_cast<int>(std::lround(v * f));
  }
  // Half-point sizes keep at least one half-point.
  void HalfPoints(int& v) const {
    if (v > 0)
      v = std::max(1, static_cast<int>(std::lround(v * f)));
  }

  void Line(DocLine& line) const {
    Points(line.left);
    Points(line.top);
    Points(line.right);
    Points(line.RowBaseline);
    Points(line.size);
    for (DocRun& run : line.runs) {
      PointsOrMark(run.tabAt);
      Points(run.tabEnd);
      Whole(run.tabLead);
      // A shift of a half-point stays a shift.
      if (run.shift != 0) {
        const int shifted = static_cast<int>(std::lround(run.shift * f));
        run.shift = shifted != 0 ? shifted : (run.shift > 0 ? 1 : -1);
      }
      run.rtfFit.spacing = static_cast<int>(std::lround(run.rtfFit.spacing * f));
      run.docxFit.spacing = static_cast<int>(std::lround(run.docxFit.spacing * f));
      run.odtFit.spacing = static_cast<int>(std::lround(run.odtFit.spacing * f));
    }
    for (DocWord& word : line.words) {
      Points(word.left);
      Points(word.right);
      Points(word.natural);
      HalfPoints(word.halfPoints);
    }
    Points(line.headSize);
    PointsOrMark(line.headRight);
    Points(line.headRaise);
    Points(line.inked);
    Points(line.natural);
    // The fill sums shares of widths (percent, not scaled) and narrowings
    // (points, negative): the narrowings scale.
    if (std::isfinite(line.fill) && line.fill < 0)
      line.fill *= f;
    Points(line.fillMin);
    // The sum of the tokens' sizes, each kept at least a half-point.
    if (line.halfPoints > 0)
      line.halfPoints = std::max(line.tokens, static_cast<int>(std::lround(line.halfPoints * f)));
    for (auto& edge : line.tokenEdges) {
      Points(edge.first);
      HalfPoints(edge.second);
    }
    Points(line.ends.headLeft);
    Points(line.ends.headBottom);
    Points(line.ends.headSize);
    Points(line.ends.tailRight);
    Points(line.ends.tailSize);
    Points(line.ends.widestGap);
    PointsOrMark(line.paragraphLeft);
    Whole(line.rightIndent);
    Whole(line.lineHeight);
    line.charSpacing = static_cast<int>(std::lround(line.charSpacing * f));
  }
  void Lines(std::vector<DocLine>& lines) const {
    for (DocLine& line : lines)
      Line(line);
  }
  void Picture(DocPicture& picture) const {
    Points(picture.left);
    Points(picture.top);
    Points(picture.right);
    Points(picture.bottom);
  }
  void Shape(DocShape& shape) const {
    for (auto& p : shape.points) {
      Points(p.first);
      Points(p.second);
    }
    Points(shape.width);
  }
  void Margin(int& twips) const {
    if (twips >= 0)
      twips = static_cast<int>(std::lround(twips * f));
  }
};

} // namespace

double PDF2Document::FitScale(double width, double height, double limit) {
  if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0) || !(limit > 0))
    return 1;
  return std::min(1.0, std::min(limit / width, limit / height));
}

void PDF2Document::ScalePage(DocPage& page, double factor) {
  if (!std::isfinite(factor) || !(factor > 0) || factor >= 1)
    return;
  const Scaler s{factor};
  s.Points(page.width);
  s.Points(page.height);
  s.Lines(page.lines);
  s.Lines(page.header);
  s.Lines(page.footer);
  for (DocTable& table : page.tables) {
    for (double& x : table.columns)
      s.Points(x);
    for (double& y : table.rows)
      s.Points(y);
    for (auto& cell : table.cells)
      s.Lines(cell);
  }
  for (auto* pictures : {&page.pictures, &page.headerPictures, &page.footerPictures})
    for (DocPicture& picture : *pictures)
      s.Picture(picture);
  for (auto* shapes : {&page.Shapes, &page.headerShapes, &page.footerShapes})
    for (DocShape& shape : *shapes)
      s.Shape(shape);
  for (DocTextArt& art : page.textArt) {
    s.Points(art.left);
    s.Points(art.top);
    s.Points(art.right);
    s.Points(art.bottom);
    s.Points(art.size);
  }
  for (auto& set : page.columnSets)
    for (auto& column : set) {
      s.Points(column.first);
      s.Points(column.second);
    }
  s.Margin(page.marginLeft);
  s.Margin(page.marginRight);
  s.Margin(page.marginTop);
  s.Margin(page.marginBottom);
  page.scale *= factor;
}

} // namespace WRT
} // namespace Brevanteclor
