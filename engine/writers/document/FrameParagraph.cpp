#include "engine/writers/document/FrameParagraph.h"

#include "engine/writers/document/CharFitting.h"
#include "engine/writers/document/DocPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace Brevanteclor {
namespace WRT {

namespace FrameParagraphDetail {

// Twips of points as a signed 32-bit number (the most negative one when it
// does not fit).
int Tw(double points) {
  const double v = std::round(points * 20);
  return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? static_cast<int>(v) : INT32_MIN;
}

// The absolute twips of points, as a wide number (no overflow).
long long AbsTw(double points) {
  const double v = std::fabs(std::round(points * 20));
  return std::isfinite(v) ? static_cast<long long>(std::min(v, 2147483647.0)) : 2147483647LL;
}

std::u16string TextOf(const DocLine& line) {
  std::u16string text;
  for (const DocRun& run : line.runs)
    text += run.text;
  return text;
}

} // namespace FrameParagraphDetail

std::vector<FrameParagraph::VerticalRule> FrameParagraph::VerticalRules(const DocPage& page) {
  std::vector<VerticalRule> out;
  for (const DocShape& shape : page.Shapes) {
    if (shape.filled || shape.points.size() != 2)
      continue;
    const auto& a = shape.points[0];
    const auto& b = shape.points[1];
    if (!std::isfinite(a.first) || !std::isfinite(b.first) || !std::isfinite(a.second) || !std::isfinite(b.second) ||
        std::fabs(a.first - b.first) > 1 || std::fabs(a.second - b.second) < 1)
      continue;
    out.push_back(VerticalRule{(a.first + b.first) / 2, std::min(a.second, b.second), std::max(a.second, b.second)});
  }
  std::sort(out.begin(), out.end(), [](const VerticalRule& l, const VerticalRule& r) { return l.x < r.x; });
  return out;
}

double FrameParagraph::DistanceToVerticalLine(const std::vector<VerticalRule>& rules, double top, double bottom,
                                              double rightEdge) {
  if (!std::isfinite(rightEdge))
    return -1;
  auto it = std::lower_bound(rules.begin(), rules.end(), rightEdge,
                             [](const VerticalRule& r, double x) { return r.x < x; });
  for (; it != rules.end(); ++it)
    if (it->top <= top && it->bottom >= bottom)
      return it->x - rightEdge;
  return -1;
}

FrameParagraph FrameParagraph::DetectFrameParagraph(const DocPage& page, size_t first, size_t end, int margin,
                                                    const Rules& rules, const std::vector<VerticalRule>* verticals) {
  namespace D = FrameParagraphDetail;
  FrameParagraph p;
  const std::vector<DocLine>& lines = page.lines;
  end = std::min(end, lines.size());
  if (first >= end)
    return p;
  p.LineCount = static_cast<int>(end - first);
  p.InColumns = FlowingColumnSet(page, lines[first]) != 0;
  p.MinLeft = lines[first].left;
  p.RightEdge = lines[first].right;
  p.MaxBaseline = lines[first].RowBaseline;
  long long sizeSum = 0;
  for (size_t i = first; i < end; ++i) {
    const DocLine& line = lines[i];
    p.MinLeft = std::min(p.MinLeft, line.left);
    p.RightEdge = std::max(p.RightEdge, line.right);
    p.MaxBaseline = std::max(p.MaxBaseline, line.RowBaseline);
    p.LineRights.push_back(line.right);
    p.TokenCount += std::max(1, line.tokens);
    if (std::isfinite(line.size))
      p.LargeSize = std::max(p.LargeSize, static_cast<int>(std::min(3276.0, 2 * line.size + 0.4)));
    sizeSum += line.tokens > 0 ? line.halfPoints : static_cast<int>(2 * line.size + 0.4);
    if (std::isfinite(line.fillMin))
      p.FillMin = std::min(p.FillMin, line.fillMin);
    if (line.linked)
      p.HyperlinkRow = static_cast<int>(i - first);
  }
  p.MinLeft = std::max(0.0, p.MinLeft);
  p.TokenCount = std::max(1, p.TokenCount);
  p.AvgSize = static_cast<int>(static_cast<double>(sizeSum) / p.TokenCount + 0.5);
  const DocLine& last = lines[end - 1];
  p.LastLineWidth = std::max({1, last.tokens, D::Tw(std::max(0.0, last.inked))});

  // The lines share their left edge: later lines start at the paragraph's
  // left (the first may be indented).
  for (size_t i = first + 1; i < end; ++i) {
    const double l = lines[i].left;
    if (l > 144 && l - lines[first].left > 5)
      p.LeftAligned = false;
    if (i >= first + 2 && std::fabs(l - p.MinLeft) > 10)
      p.LeftAligned = false;
  }
  // The lines share their right edge: their ends lie close together, and
  // each but the last (every one when the left edges differ) ends within
  // 10 points of the paragraph's right.
  if (p.LineCount < 2) {
    p.RightAligned = false;
  } else {
    const double lowest = *std::min_element(p.LineRights.begin(), p.LineRights.end() - 1);
    const double highest = *std::max_element(p.LineRights.begin(), p.LineRights.end());
    if (highest - lowest > 0.7 * static_cast<double>(sizeSum) / p.TokenCount)
      p.RightAligned = false;
    const size_t checked = p.LeftAligned ? p.LineRights.size() - 1 : p.LineRights.size();
    for (size_t k = 0; k < checked && k < 199; ++k)
      if (p.RightEdge - p.LineRights[k] > 10)
        p.RightAligned = false;
    if (p.LineCount == 2 && p.AvgSize > 39 && p.LeftAligned)
      p.RightAligned = false;
  }

  if (verticals && !verticals->empty()) {
    const DocLine& head = lines[first];
    p.RuleDistance = DistanceToVerticalLine(*verticals, (head.top + head.RowBaseline) / 2,
                                            (last.top + last.RowBaseline) / 2, p.RightEdge);
  }
  p.Width = p.RightEdge - p.MinLeft;
  const int widthTw = static_cast<int>(D::AbsTw(p.Width));
  const double pageTw = page.width * 20;
  // Lines the page sets narrower than their fonts may take a few points
  // more, so that a reader does not wrap them.
  p.Slack = std::max(0.0, widthTw + 20 * p.MinLeft) < 0.9 * pageTw ? 3 : 8;
  const double narrower = std::max(0.0, -p.FillMin);
  p.FrameWidthTw = static_cast<int>(std::min(2147483647LL, D::AbsTw(std::min<double>(p.Slack, narrower)) + widthTw));
  if (p.FillMin < -1 && p.RightEdge - last.right < 100 && (p.RuleDistance > 10 || p.RuleDistance < 0))
    p.FrameWidthTw =
        static_cast<int>(D::AbsTw(3 + std::min<double>(p.Slack, narrower) + p.RightEdge - p.MinLeft));
  // A paragraph's lines get that room only towards a rule beside them (at
  // least 6 points away), 3 points when the rule is close or the option
  // asks to adjust the widths; without a rule they keep their own width.
  if (rules.adjustParWidth || (p.RuleDistance >= 0 && p.RuleDistance <= 10))
    p.Slack = 3;
  if (!(p.RuleDistance >= 6))
    p.Slack = 0;
  p.ParWidthTw = static_cast<int>(D::AbsTw(std::min<double>(p.Slack, narrower) + p.RightEdge - p.MinLeft));
  // A long paragraph ending in the left half of a page runs to the right
  // margin (a narrow text column).
  if (!p.InColumns && !rules.ocr && p.LineCount > 5 && std::max(0.0, p.FrameWidthTw + 20 * p.MinLeft) < pageTw / 2) {
    p.Wide = true;
    p.RightAligned = false;
    p.ParWidthTw = std::max(0, D::Tw(page.width - p.MinLeft - margin / 20.0));
  }
  return p;
}

bool FrameParagraph::Centred(const DocPage& page, size_t first, size_t end) {
  if (end > page.lines.size() || end - first < 2 || first >= end)
    return false;
  double size = 0, low = page.lines[first].left, high = low;
  for (size_t i = first; i < end; ++i)
    size += page.lines[i].size;
  size /= static_cast<double>(end - first);
  if (!std::isfinite(size) || size <= 0)
    return false;
  const double middle = (page.lines[first].left + page.lines[first].right) / 2;
  for (size_t i = first + 1; i < end; ++i) {
    const DocLine& line = page.lines[i];
    if (!(std::fabs((line.left + line.right) / 2 - middle) <= size / 4))
      return false;
    low = std::min(low, line.left);
    high = std::max(high, line.left);
  }
  return high - low > size;
}

int FrameParagraph::Alignment(const Rules& rules) const {
  const bool justified = LeftAligned && RightAligned;
  if (justified && !rules.noJustifyAlign)
    return DocLine::alignJustified;
  // Column text is justified or left; other text is set right only when it
  // is large (smaller right-aligned lines read better from the left).
  if (!InColumns && (justified || RightAligned) && AvgSize > 40)
    return DocLine::alignRight;
  return DocLine::alignLeft;
}

int FrameParagraph::LineHeight(const DocPage& page, size_t first) const {
  namespace D = FrameParagraphDetail;
  if (LineCount < 2 || first + static_cast<size_t>(LineCount) > page.lines.size())
    return 0;
  const double step = (MaxBaseline - page.lines[first].RowBaseline) / (LineCount - 1);
  const int least = std::max(AvgSize, LargeSize) * 9;
  const int height = std::isfinite(step) && step > 0 ? D::Tw(std::min(step, 1584.0)) : 0;
  // A first row of one word just above the next (a raised initial, a
  // number): the pitch counts from the next row when that is above the
  // least.
  const DocLine& head = page.lines[first];
  const DocLine& next = page.lines[first + 1];
  const double raise = next.RowBaseline - head.RowBaseline;
  if (head.tokens <= 1 && raise > 0 && raise <= 5) {
    const double fromNext = (MaxBaseline - next.RowBaseline) / (LineCount - 1);
    const int pitch = std::isfinite(fromNext) && fromNext > 0 ? D::Tw(std::min(fromNext, 1584.0)) : 0;
    if (pitch > least)
      return std::min(31680, pitch);
  }
  return std::min(31680, std::max(least, height));
}

int FrameParagraph::RightIndent(double pageWidth, int margin, const Rules& rules) const {
  namespace D = FrameParagraphDetail;
  if (InColumns || rules.noRightIndent || LineCount < 2)
    return 0;
  const double rightMargin = margin / 20.0;
  if (Alignment(rules) == DocLine::alignRight)
    return std::min(31680, std::max(0, D::Tw(pageWidth - rightMargin - RightEdge)));
  const int w = rules.adjustParWidth || UsesLineFeeds(rules) ? 3 : 8;
  long long right = static_cast<long long>(D::Tw(pageWidth - rightMargin - MinLeft)) - ParWidthTw;
  if (right > static_cast<long long>(w) * AvgSize)
    right -= static_cast<long long>(w) * AvgSize;
  return static_cast<int>(std::min(31680LL, std::max(0LL, right)));
}

void FrameParagraph::LineEnds(const DocPage& page, size_t first, size_t k, const Rules& rules, int& rtf, int& docx,
                              int& odt) const {
  namespace D = FrameParagraphDetail;
  rtf = docx = odt = DocLine::wraps;
  if (first + k + 1 >= page.lines.size() || static_cast<int>(k) + 1 >= LineCount)
    return;
  const DocLine& line = page.lines[first + k];
  const double e = line.right;
  const long long n = std::max(1, LineCount), lastWidth = LastLineWidth, par = ParWidthTw;
  const bool feeds = UsesLineFeeds(rules);
  const double w = (e - MinLeft) * 20;
  // A line ends for real when it stops well short of the paragraph's width
  // (under 80 % of it, or more than a size short of its right). A full line
  // wraps: the reader's font is seldom as wide as the page's, and a break
  // after a full line that the reader must wrap leaves its last word alone
  // on a line (in side-by-side columns it would push the column's last
  // lines into the next one).
  const bool shortLine = rules.lineFeeds != 2 && !rules.ocr && par * 0.8 > std::round(w);
  const bool large = !InColumns && AvgSize > 40;
  // Narrow text columns and lines up to a link keep their breaks.
  const bool kept = (!InColumns && (Wide || HyperlinkRow >= static_cast<int>(k))) ||
                    (RightEdge - e > AvgSize && !feeds);
  const bool broken = ((large || kept) && rules.lineBreaks) || shortLine;
  odt = broken ? DocLine::breaks : DocLine::wraps;
  const std::u16string text = D::TextOf(line);
  const bool hyphen = !text.empty() && text.back() == u'-';
  if (!hyphen) {
    rtf = docx = rules.lineBreaks && broken ? DocLine::breaks : DocLine::wraps;
    return;
  }
  // A hyphenated word at a wrapped line end is joined, unless the hyphen
  // belongs to it (a number, a path, a double hyphen) or the word is short.
  const size_t blank = text.find_last_of(u' ', text.size() - 1);
  const std::u16string word = blank == std::u16string::npos ? text : text.substr(blank + 1);
  const bool removable = !rules.keepHyphens && std::min(lastWidth, par - lastWidth) / n > 99 && word.size() >= 3;
  bool keep = large || !removable;
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    const char16_t ch = word[i];
    if (ch == u'/' || ch == u'\\' || (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'+')
      keep = true;
  }
  // A kept hyphen ends its line as any other word does.
  if (rules.lineBreaks && broken)
    rtf = docx = DocLine::breaks;
  else
    rtf = docx = keep ? DocLine::wraps : DocLine::joins;
}

void FrameParagraph::FitLine(DocLine& line, const Rules& rules) {
  FitLine(line, rules, line.natural > 0 ? line.inked * 100 / line.natural : 0);
}

void FrameParagraph::FitLine(DocLine& line, const Rules& rules, double stretch) {
  line.charScale = 100;
  line.charSpacing = 0;
  // A line too short to measure keeps its fonts as they are.
  if (line.table >= 0 || line.runs.empty() || !(line.natural > 5) || line.chars <= 0 || !(line.inked > 0) ||
      !(line.inked < 1e6) || !(line.natural < 1e6) || !(stretch > 0 && stretch < 1e6))
    return;
  const int halfPoints = line.tokens > 0 ? line.halfPoints / line.tokens : static_cast<int>(2 * line.size + 0.4);
  constexpr double kCondense = 0.39;
  line.charSpacing = static_cast<int>(
      CalcCharSpacing(halfPoints, line.chars, rules.scaleLimit, stretch, line.inked, kCondense));
  line.charScale =
      CalcCharScale(halfPoints, line.chars, false, rules.scaleLimit, stretch, line.inked, kCondense);
}

void FrameParagraph::FitBlock(DocPage& page, size_t first, size_t end, int margin, const Rules& rules,
                              const std::vector<VerticalRule>& verticals) const {
  std::vector<DocLine>& lines = page.lines;
  end = std::min(end, lines.size());
  if (!rules.keepFontScale || end - first < 2)
    return;
  const double head = lines[first].headFontSize;
  double inked = 0, natural = 0;
  for (size_t i = first; i < end; ++i) {
    const DocLine& line = lines[i];
    // A block mixing sizes fits line by line: its larger lines are set in
    // fonts of other widths.
    if (head > 0 && line.minFontSize > 0 && (line.minFontSize < head - 0.9 || line.maxFontSize > head + 0.9))
      return;
    inked += line.wideInked;
    natural += line.wideNatural;
  }
  if (!(natural > 5) || !(inked > 0) || !std::isfinite(inked) || !std::isfinite(natural))
    return;
  const double block = inked * 100 / natural;
  const double limit = page.width - margin / 20.0 - std::max(10.0, RightIndent(page.width, margin, rules) / 20.0);
  for (size_t i = first; i < end; ++i) {
    DocLine& line = lines[i];
    if (line.table >= 0 || line.runs.empty() || !(line.natural > 5) || !(line.inked > 0) || !(line.inked < 1e6) ||
        !(line.natural < 1e6))
      continue;
    const double own = line.inked * 100 / line.natural;
    const double width = line.right - line.left;
    if (!(own > 0) || !(width > 0) || !std::isfinite(width))
      continue;
    // A rule just right of the line holds it to its own measure.
    const double rule = DistanceToVerticalLine(verticals, (line.top + line.RowBaseline) / 2,
                                               (line.top + line.RowBaseline) / 2, line.right);
    if (rule >= 0 && rule <= 6)
      continue;
    if (block > own) {
      // Where the line would end set wider.
      const double predicted = line.left + block * width / own;
      const DocLine* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
      const bool onRow = next && !next->runs.empty() && std::fabs(next->RowBaseline - line.RowBaseline) < 2 &&
                         next->left >= line.right;
      if (onRow ? predicted > next->left - 5 : predicted > limit)
        continue;
    }
    FitLine(line, rules, block);
  }
}

void FrameParagraph::FitWords(DocPage& page, size_t first, const Rules& rules) const {
  namespace D = FrameParagraphDetail;
  std::vector<DocLine>& lines = page.lines;
  const size_t end = std::min(lines.size(), first + static_cast<size_t>(std::max(1, LineCount)));
  const int s = AvgSize;
  const long long edge = D::AbsTw(RightEdge);
  // The paragraph's last word.
  const DocWord* last = nullptr;
  for (size_t i = first; i < end; ++i)
    if (!lines[i].words.empty())
      last = &lines[i].words.back();
  for (size_t i = first; i < end; ++i) {
    DocLine& line = lines[i];
    for (size_t j = 0; j < line.words.size(); ++j) {
      const DocWord& w = line.words[j];
      const DocWord* next = j + 1 < line.words.size() ? &line.words[j + 1] : nullptr;
      const double width = w.right - w.left;
      // A word without width or measure keeps its line's fit.
      if (!(width > 0 && width < 1e6) || !(w.natural >= 0 && w.natural < 1e6))
        continue;
      double stretch = w.halfPoints / 4.0 < w.natural && std::isfinite(width) ? width * 100 / w.natural : 100;
      if (!std::isfinite(stretch) || stretch <= 0 || stretch > 1e6)
        stretch = 100;
      const long long right = D::AbsTw(w.right);
      const long long room = edge + 10 - right;
      const int near = room < 3LL * s ? 1 : room < 5LL * s ? 2 : 0;
      if (near != 0) {
        if (edge - right < s)
          stretch = stretch > 102 ? std::max(100.0, 0.9 * stretch) : stretch * 0.96;
        else
          stretch *= 0.98;
      }
      // RTF and DOCX readers set the blank after a word wider than a
      // narrow gap of the first line: the word gives that back.
      double tight = stretch;
      if (s > 2 && &w != last && i == first && next) {
        const double g = next->left - w.right;
        if (g >= s * 0.05 && g <= s / 6.0) {
          const double k = (1 - g / (s / 6.0)) * 0.75;
          if (!w.closed)
            tight = w.chars * stretch / (w.chars + k);
        }
      }
      // The room after the word on its line.
      const double free = next ? next->left - w.right : page.width - w.right;
      const int n = std::max(1, w.chars);
      const int limit = rules.scaleLimit;
      DocRun::Fit rtf, docx, odt;
      const double odtStretch = stretch * 0.99;
      odt.spacing = static_cast<int>(CalcCharSpacing(s, n, limit, odtStretch, width, 0.39));
      odt.scale = CalcCharScale(s, n, w.number, limit, odtStretch, width, 0.39);
      double factor = n >= 3 && w.times ? 0.44 : 0.39;
      rtf.spacing = static_cast<int>(CalcCharSpacing(s, n, limit, tight, width, factor));
      if (free > 10 && rtf.spacing < -7)
        ++rtf.spacing;
      if (factor > 0.43 && free > 10)
        factor = 0.51;
      rtf.scale = CalcCharScale(s, n, w.number, limit, tight, width, factor);
      // DOCX counts the word's own size and condenses a single character not
      // at all.
      double c = n == 1 ? 0 : n > 2 && w.times ? 0.44 : 0.39;
      docx.spacing = static_cast<int>(CalcCharSpacing(w.halfPoints, n, limit, tight, width, c));
      if (free > 10 && docx.spacing <= -8)
        ++docx.spacing;
      if (c > 0.43 && free > 10)
        c += 3.0 / n;
      docx.scale = CalcCharScale(w.halfPoints, n, false, limit, tight, width, c);
      const size_t stop = next ? next->run : line.runs.size();
      for (size_t r = w.run; r < stop && r < line.runs.size(); ++r) {
        DocRun& run = line.runs[r];
        run.fitted = true;
        run.rtfFit = rtf;
        run.docxFit = docx;
        run.odtFit = odt;
      }
    }
  }
}

void FrameParagraph::MarkIndentedLines(DocPage& page, size_t first, const Rules& rules) const {
  std::vector<DocLine>& lines = page.lines;
  const size_t end = std::min(lines.size(), first + static_cast<size_t>(std::max(1, LineCount)));
  if (!InColumns && Alignment(rules) == DocLine::alignRight)
    return;
  const double least = InColumns ? AvgSize / 10.0 : AvgSize / 2;
  for (size_t i = first + 1; i < end; ++i) {
    if (!(lines[i].left - MinLeft > least))
      continue;
    lines[i].indented = true;
    // The line starts on a line of its own and ends its own.
    lines[i - 1].rtfEnd = lines[i - 1].docxEnd = lines[i - 1].odtEnd = DocLine::breaks;
    if (i + 1 < end && rules.lineBreaks)
      lines[i].rtfEnd = lines[i].docxEnd = lines[i].odtEnd = DocLine::breaks;
  }
}

void FrameParagraph::MarkFrames(DocPage& page, const Rules& rules) {
  std::vector<DocLine>& lines = page.lines;
  for (size_t i = 0; i < lines.size();) {
    const size_t end = lines[i].table < 0 && !lines[i].runs.empty() ? ParagraphBlockEnd(lines, i) : i + 1;
    if (end - i >= 2)
      DetectFrameParagraph(page, i, end, 0, rules).MarkIndentedLines(page, i, rules);
    i = end;
  }
}

void FrameParagraph::MarkPositioned(DocPage& page, double footerDistance) {
  std::vector<DocLine>& lines = page.lines;
  // Where the flow ends (points from the top): a line reaching below it
  // would go onto the next page in a reader, and the page after it with it.
  const double flowEnd = page.height - FlowMarginTwips(page) / 20.0;
  // Once a line of the page is positioned, every later one is, until a
  // set of columns starts.
  bool FramedParOpen = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    DocLine& line = lines[i];
    if (FlowingColumnSet(page, line) != 0) {
      FramedParOpen = false;
      continue;
    }
    if (line.table >= 0 || line.runs.empty())
      continue;
    if (!FramedParOpen && i > 0 && std::isfinite(footerDistance)) {
      const DocLine& before = lines[i - 1];
      const bool own = (line.paragraph < 0 || before.paragraph != line.paragraph) &&
                       ParagraphBlockEnd(lines, i) == i + 1;
      const int size = line.tokens > 0 ? line.halfPoints / line.tokens : static_cast<int>(2 * line.size + 0.4);
      const bool apart = line.RowBaseline - before.RowBaseline > size || before.left > line.right + size / 2 ||
                         line.left > before.right + size / 2;
      FramedParOpen = own && line.RowBaseline > page.height - footerDistance && apart;
    }
    // A reader sets a line's descent a fifth of its size below its baseline.
    line.belowFlow = std::isfinite(line.RowBaseline) && std::isfinite(line.size) &&
                     line.RowBaseline + line.size / 5 > flowEnd;
    FramedParOpen = FramedParOpen || line.belowFlow;
    line.positioned = FramedParOpen;
  }
}

void FrameParagraph::SplitRowsAtIndents(DocPage& page) {
  std::vector<DocLine>& lines = page.lines;
  int next = 0;
  for (const DocLine& line : lines)
    next = std::max(next, line.paragraph + 1);
  // A paragraph of rows of pieces side by side keeps its stops for all its
  // rows, and a later row can only start at the paragraph's left or at a
  // stop of its own: a row that starts left or right of the one above (a
  // statement's total under its indented items) begins a paragraph of its
  // own, which keeps its place. Rows are compared by their label column.
  std::map<int, bool> holdsRows;
  for (const DocLine& line : lines)
    if (line.beside && line.paragraph >= 0)
      holdsRows[line.paragraph] = true;
  std::map<int, double> rowLeft;
  for (size_t k = 0; k < lines.size(); ++k) {
    DocLine& line = lines[k];
    if (line.paragraph < 0 || line.beside || line.table >= 0 || line.runs.empty() || !holdsRows.count(line.paragraph) ||
        !std::isfinite(line.left) || !std::isfinite(line.size))
      continue;
    if (k > 0 && lines[k - 1].paragraph == line.paragraph && std::fabs(lines[k - 1].RowBaseline - line.RowBaseline) < 2)
      continue;
    // A row that starts in a later column (headings over the amounts) goes
    // there by its tabs from the paragraph's left.
    if (line.column != 1)
      continue;
    auto at = rowLeft.find(line.paragraph);
    if (at == rowLeft.end()) {
      rowLeft[line.paragraph] = line.left;
      continue;
    }
    if (std::fabs(line.left - at->second) <= std::max(1.5, line.size / 2)) {
      at->second = line.left;
      continue;
    }
    const int old = line.paragraph, fresh = next++;
    for (size_t j = k; j < lines.size(); ++j)
      if (lines[j].paragraph == old)
        lines[j].paragraph = fresh;
    holdsRows[fresh] = true;
    rowLeft[fresh] = line.left;
  }
}

void FrameParagraph::MarkParagraphs(DocPage& page, int margin, const Rules& rules) {
  std::vector<DocLine>& lines = page.lines;
  for (DocLine& line : lines)
    FitLine(line, rules);
  // A paragraph's line on the row of the one before, at least three sizes
  // right of it, follows it at a stop (closer ones keep a blank: a reader's
  // wider font would push them past their stops and break the row).
  for (size_t i = 1; i < lines.size(); ++i) {
    const DocLine& a = lines[i - 1];
    DocLine& b = lines[i];
    b.beside = a.paragraph >= 0 && a.paragraph == b.paragraph && a.table < 0 && b.table < 0 && !a.runs.empty() &&
               !b.runs.empty() && std::fabs(a.RowBaseline - b.RowBaseline) < 2 &&
               b.left - a.right >= 3 * std::max(a.size, b.size) && FlowingColumnSet(page, a) == 0 &&
               FlowingColumnSet(page, b) == 0;
  }
  SplitRowsAtIndents(page);
  const std::vector<VerticalRule> verticals = VerticalRules(page);
  for (size_t i = 0; i < lines.size();) {
    const size_t end = lines[i].table < 0 && !lines[i].runs.empty() ? ParagraphBlockEnd(lines, i) : i + 1;
    const FrameParagraph p = DetectFrameParagraph(page, i, end, margin, rules, &verticals);
    if (lines[i].table < 0 && !lines[i].runs.empty()) {
      p.FitBlock(page, i, end, margin, rules, verticals);
      p.FitWords(page, i, rules);
    }
    if (end - i < 2) {
      i = end;
      continue;
    }
    lines[i].paragraphLeft = p.MinLeft;
    lines[i].alignment = static_cast<DocLine::Alignment>(p.Alignment(rules));
    lines[i].centred = Centred(page, i, end);
    lines[i].rightIndent = p.RightIndent(page.width, margin, rules);
    lines[i].lineHeight = p.LineHeight(page, i);
    for (size_t k = 0; k + 1 < end - i; ++k) {
      int rtf = 0, docx = 0, odt = 0;
      p.LineEnds(page, i, k, rules, rtf, docx, odt);
      lines[i + k].rtfEnd = static_cast<DocLine::LineEnd>(rtf);
      lines[i + k].docxEnd = static_cast<DocLine::LineEnd>(docx);
      lines[i + k].odtEnd = static_cast<DocLine::LineEnd>(odt);
      // Words standing apart at tab stops (an item and its amount) keep
      // their lines: wrapped, the next line's words would run onto the tab's.
      const auto apart = [](const DocLine& line) {
        return std::any_of(line.runs.begin() + (line.runs.empty() ? 0 : 1), line.runs.end(),
                           [](const DocRun& run) { return run.tabAt >= 0; });
      };
      if (rules.breakEveryRow || (rules.lineBreaks && (apart(lines[i + k]) || apart(lines[i + k + 1]))))
        lines[i + k].rtfEnd = lines[i + k].docxEnd = lines[i + k].odtEnd = DocLine::breaks;
    }
    p.MarkIndentedLines(page, i, rules);
    i = end;
  }
  // A row of lines side by side ends for real, and the paragraph that holds
  // it is set from the left without a right indent: its stops lie across
  // the page, past the right edge its first lines measure.
  // Lines closer than a stop on the row stay on it after a blank, so the
  // row ends after its last line, whichever joins it.
  const auto sameRow = [&lines](size_t k) {
    const DocLine& a = lines[k - 1];
    const DocLine& b = lines[k];
    return a.paragraph >= 0 && a.paragraph == b.paragraph && a.table < 0 && b.table < 0 && !a.runs.empty() &&
           !b.runs.empty() && std::fabs(a.RowBaseline - b.RowBaseline) < 2 && b.left > a.left;
  };
  size_t head = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 || lines[i].paragraph < 0 || lines[i].paragraph != lines[i - 1].paragraph)
      head = i;
    if (!lines[i].beside)
      continue;
    lines[head].rightIndent = 0;
    lines[head].alignment = DocLine::alignLeft;
    size_t last = i;
    while (last + 1 < lines.size() && !lines[last + 1].beside && sameRow(last + 1))
      ++last;
    if (last + 1 < lines.size() && rules.lineBreaks && !lines[last + 1].beside)
      lines[last].rtfEnd = lines[last].docxEnd = lines[last].odtEnd = DocLine::breaks;
    // The row starts on a line of its own: its stops count from the left.
    size_t row = i;
    while (row > head && (lines[row].beside || sameRow(row)))
      --row;
    if (row > head)
      lines[row - 1].rtfEnd = lines[row - 1].docxEnd = lines[row - 1].odtEnd = DocLine::breaks;
  }
  // A paragraph of such rows whose head block is one piece has no pitch
  // of its blocks: its rows keep the page's baseline step (a statement's
  // rows are further apart than their size).
  for (size_t first = 0; first < lines.size();) {
    size_t end = first + 1;
    while (end < lines.size() && lines[first].paragraph >= 0 && lines[end].paragraph == lines[first].paragraph)
      ++end;
    int rows = 1;
    bool besides = false;
    for (size_t k = first + 1; k < end; ++k) {
      besides = besides || lines[k].beside;
      rows += lines[k].beside || sameRow(k) ? 0 : 1;
    }
    DocLine& top = lines[first];
    double lastRow = top.RowBaseline;
    for (size_t k = first + 1; k < end; ++k)
      if (!lines[k].beside && !sameRow(k))
        lastRow = lines[k].RowBaseline;
    const double step = rows > 1 ? (lastRow - top.RowBaseline) / (rows - 1) : 0;
    if (besides && top.lineHeight == 0 && std::isfinite(step) && step > 0 && std::isfinite(top.size)) {
      const int least = static_cast<int>(std::min(1638.0, std::max(0.0, top.size)) * 18);
      top.lineHeight = std::min(31680, std::max(least, FrameParagraphDetail::Tw(std::min(step, 1584.0))));
    }
    first = end;
  }
  // Rows of a label, a bullet and its text (the bullet after other text of
  // its row, in one run or a block of its own) are items of a list: each
  // row ends for real. Wrapped, a reader runs the next row's label onto the
  // item's text.
  if (!rules.lineBreaks)
    return;
  const auto innerBullet = [&lines, &sameRow](size_t k) {
    const std::u16string text = FrameParagraphDetail::TextOf(lines[k]);
    const size_t at = text.find(u'\u2022');
    if (at == std::u16string::npos)
      return false;
    return text.find_first_not_of(u' ') < at || (k > 0 && sameRow(k));
  };
  bool rowBullet = false;
  size_t rowStart = 0;
  head = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 || lines[i].paragraph < 0 || lines[i].paragraph != lines[i - 1].paragraph)
      head = i;
    if (i > 0 && !sameRow(i))
      rowStart = i;
    rowBullet = (rowStart < i && rowBullet) || innerBullet(i);
    const size_t next = i + 1;
    if (next >= lines.size() || sameRow(next))
      continue;
    const DocLine& a = lines[i];
    const DocLine& b = lines[next];
    if (a.paragraph < 0 || a.paragraph != b.paragraph || a.table >= 0 || b.table >= 0 || a.runs.empty() ||
        b.runs.empty() || FlowingColumnSet(page, a) != 0 || FlowingColumnSet(page, b) != 0)
      continue;
    // The next row's own bullet counts as well.
    bool nextBullet = false;
    for (size_t k = next; k < lines.size() && !nextBullet && (k == next || sameRow(k)); ++k)
      nextBullet = innerBullet(k);
    if (!rowBullet && !nextBullet)
      continue;
    lines[i].rtfEnd = lines[i].docxEnd = lines[i].odtEnd = DocLine::breaks;
    // Broken rows set justified would be stretched to the paragraph's
    // width by some readers.
    if (lines[head].alignment == DocLine::alignJustified)
      lines[head].alignment = DocLine::alignLeft;
  }
}

} // namespace WRT
} // namespace Brevanteclor
