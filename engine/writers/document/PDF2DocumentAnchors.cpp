// Pictures and shapes that go with the text beside them: anchored to a
// paragraph of the flow, a reader moves them with it when its lines come
// out longer or shorter than the page's.
#include "engine/tokens/ShapeBlock.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/PDF2Document.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace {

// The line that starts the paragraph line i is in.
size_t ParagraphHeadOf(const DocPage& page, size_t i) {
  while (i > 0 && !FlowParagraphHead(page, i))
    --i;
  return i;
}

// Flowing text lines, the only ones a paragraph-anchored object can go with.
bool InFlow(const DocLine& line) { return line.table < 0 && !(line.positioned && !line.belowFlow) && !line.runs.empty(); }

} // namespace

void PDF2Document::AnchorPictures(DocPage& page) {
  const size_t n = page.lines.size();
  // From the first line of text on: a page's leading pictures go before it.
  size_t first = 0;
  while (first < n && !InFlow(page.lines[first]))
    ++first;
  if (first == n)
    return;
  for (DocPicture& picture : page.pictures) {
    picture.anchor = -1;
    for (size_t k = first; k < n; ++k) {
      const DocLine& line = page.lines[k];
      if (!InFlow(line) || FlowingColumnSet(page, line) != 0 || !(line.top > picture.top))
        continue;
      const size_t head = ParagraphHeadOf(page, k);
      if (FlowParagraphHead(page, head))
        picture.anchor = static_cast<int>(head);
      break;
    }
  }
}

void PDF2Document::AnchorShapes(DocPage& page, const std::list<ShapeBlock>& blocks) {
  for (DocShape& shape : page.Shapes)
    shape.anchor = -1;
  if (blocks.empty() || page.Shapes.empty())
    return;
  // Each paragraph's head and how far down it reaches (twips: its last
  // row's baseline), in reading order.
  struct Reach {
    size_t head;
    double bottom;
  };
  std::vector<Reach> paragraphs;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const DocLine& line = page.lines[i];
    if (!InFlow(line))
      continue;
    const double bottom = std::isfinite(line.RowBaseline) ? line.RowBaseline * 20 : 0;
    if (FlowParagraphHead(page, i))
      paragraphs.push_back(Reach{i, bottom});
    else if (!paragraphs.empty())
      paragraphs.back().bottom = std::max(paragraphs.back().bottom, bottom);
  }
  if (paragraphs.empty())
    return;
  // The bands go with the paragraphs in order: after a paragraph is written,
  // every band whose top lies less than 5 points below its bottom follows.
  std::vector<std::pair<ShapeBlock, int>> bands;
  size_t p = 0;
  for (const ShapeBlock& b : blocks) {
    while (p < paragraphs.size() && !(b.Top < paragraphs[p].bottom + 100))
      ++p;
    bands.emplace_back(b, p < paragraphs.size() ? static_cast<int>(paragraphs[p].head) : -1);
  }
  for (DocShape& shape : page.Shapes) {
    if (shape.points.empty())
      continue;
    double left = 0, top = 0, right = 0, bottom = 0;
    shape.Box(left, top, right, bottom);
    const double at = std::round(top * 20);
    // The band that holds the shape's top (a twip either way for the
    // rounding of its points), else the last one starting above it.
    int anchor = -1;
    for (const auto& band : bands) {
      if (band.first.Top - 1 > at)
        break;
      anchor = band.second;
      if (at <= band.first.Bottom + 1)
        break;
    }
    shape.anchor = anchor;
  }
}

} // namespace WRT
} // namespace Brevanteclor
