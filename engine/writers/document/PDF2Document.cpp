#include "engine/writers/document/PDF2Document.h"

#include "common/FileSystem.h"
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/input/ImageConverter.h"
#include "engine/input/OCR.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/pdf/Draw.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ShapeBlock.h"
#include "engine/tokens/TableGrid.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/DOCXDocumentWriter.h"
#include "engine/writers/document/DXFDocumentWriter.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/FrameParagraph.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/document/ODTDocumentWriter.h"
#include "engine/writers/document/PPTXDocumentWriter.h"
#include "engine/writers/document/PageBackground.h"
#include "engine/writers/document/RTFDocumentWriter.h"
#include "engine/writers/document/RightToLeftOrder.h"
#include "engine/writers/document/ShapeOrder.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace PDF2DocumentDetail {

double Finite(double v) { return std::isfinite(v) ? v : 0; }

// A drawing colour (0x00BBGGRR) as the writers take it (0xRRGGBB).
int32_t RgbOfBgr(int32_t bgr) {
  const uint32_t v = static_cast<uint32_t>(bgr);
  return static_cast<int32_t>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

// The link a character of the token belongs to ("" for none or a refused one).
std::string LinkAt(const TextToken& t, size_t i) {
  for (const Hyperlink& h : t.hyperlinks)
    if (h.first >= 1 && static_cast<size_t>(h.first) <= i + 1 && i + 1 <= static_cast<size_t>(h.last))
      return MarkupText::SafeLink(h.url);
  return std::string();
}

// How far character i of the token is raised (half-points, negative when
// lowered): the tokenizer marks raised and lowered runs but keeps no
// baselines, so a raised run goes up a third of the token's size and a
// lowered one down a fifth, at most 10 half-points either way.
int ScriptShift(const TextToken& t, size_t i) {
  for (const ScriptRun& run : t.scriptRuns)
    if (run.first <= i && i <= run.last) {
      const double halfPoints = std::isfinite(t.fontSize) ? std::min(3276.0, std::max(0.0, 2 * t.fontSize)) : 0;
      return run.superscript ? std::min(10, static_cast<int>(halfPoints / 3))
                             : -std::min(10, static_cast<int>(halfPoints / 5));
    }
  return 0;
}

// Appends the token's text to the line's runs; with ownRun the token starts
// a run of its own (a word fitted on its own) unless the line's last run
// is still empty.
void AppendToken(const TextToken& t, DocLine& line, bool ownRun = false) {
  const std::u16string& text = t.GetText();
  const FontIDs& fonts = t.GetFontIDs();
  for (size_t i = 0; i < text.size(); ++i) {
    const FontID font = i < fonts.size() ? fonts[i] : t.uniformFontID;
    const std::string link = t.hyperlinks.empty() ? std::string() : LinkAt(t, i);
    const int shift = t.scriptRuns.empty() ? 0 : ScriptShift(t, i);
    if (i == 0 && ownRun && !line.runs.empty() && line.runs.back().text.empty()) {
      line.runs.back().font = font;
      line.runs.back().link = link;
      line.runs.back().shift = shift;
    } else if (line.runs.empty() || line.runs.back().font != font || line.runs.back().link != link ||
               line.runs.back().shift != shift || (i == 0 && ownRun)) {
      line.runs.emplace_back();
      line.runs.back().font = font;
      line.runs.back().link = link;
      line.runs.back().shift = shift;
    }
    line.runs.back().text += text[i];
    line.runs.back().Bottom = std::max(line.runs.back().Bottom, Finite(t.bottom));
  }
}

} // namespace PDF2DocumentDetail

namespace PDF2DocumentDetail {

// What sets a word apart from the word before on its line (sepLeader: the
// dot leader the tokenizer cut from the word before).
enum Separator { sepBlank, sepWide, sepTab, sepTouching, sepLeader };

// The token is followed by a dot leader its text no longer holds.
bool Leads(const Token& t) { return std::isfinite(t.leaderEnd) && t.leaderEnd > t.right; }

// The leader after p where no tab draws it: with tabs (the flowing and
// framed lines), a tab to where the dots end closes the line; otherwise the
// dots stay text, about as many as the page draws.
void CloseLeader(const Token* p, std::vector<DocLine>& lines, bool tabs) {
  if (!p || !Leads(*p) || lines.empty() || lines.back().table >= 0 || lines.back().runs.empty())
    return;
  DocLine& line = lines.back();
  if (tabs) {
    const FontID font = line.runs.back().font;
    line.runs.emplace_back();
    line.runs.back().font = font;
    line.runs.back().link = std::string();
    line.runs.back().tabAt = line.runs.back().tabEnd = Finite(p->leaderEnd);
    line.runs.back().dotted = true;
    line.right = std::max(line.right, Finite(p->leaderEnd));
    return;
  }
  const double size =
      p->GetKind() == Token::Text && std::isfinite(p->AsText().fontSize) && p->AsText().fontSize > 0 ? p->AsText().fontSize : 10;
  const double width = Finite(static_cast<double>(p->leaderEnd) - std::max(p->right, p->textEnd));
  const size_t dots = static_cast<size_t>(std::max(3.0, std::min(400.0, std::round(width / (0.25 * size)))));
  std::u16string& text = line.runs.back().text;
  if (!text.empty() && text.back() != u' ')
    text += u' ';
  text.append(dots, u'.');
}

// Words of a paragraph in side-by-side columns: on its first line a gap
// wider than half the paragraph's size (at least 7 points) is a tab, and so
// is a quarter size (at least 4 points) between two amounts; on a later line
// a gap wider than the size in points is a tab whose stop stands half a
// size (lead, twips) left of the word (-1 on the first line: the writers
// place it); words that touch (a twentieth of the size apart) are one word.
// Outside columns one blank.
Separator SeparatorBefore(const Token& q, const Token& p, const std::vector<DocLine>& lines, bool europNumbers,
                          int& lead) {
  const DocLine& line = lines.back();
  lead = -1;
  if (line.tokens <= 0 || line.runs.empty())
    return sepBlank;
  // S: the line's mean size in half-points, as the paragraph's.
  const int s = line.halfPoints / line.tokens;
  const double gap = Finite(q.left) - Finite(std::max(p.right, p.textEnd));
  bool later = false;
  if (line.paragraph >= 0 && lines.size() >= 2) {
    const DocLine& before = lines[lines.size() - 2];
    later = before.paragraph == line.paragraph && before.table < 0 && before.columnSet == line.columnSet &&
            before.column == line.column;
  }
  if (q.colParIndex <= 0) {
    // A framed paragraph (outside columns) sets a gap of its first row
    // wider than two blanks at a stop at the word's left (the tokens of a
    // row also part at single blanks, where a font or a drawing changes).
    if (!later && gap > std::max(static_cast<int>(s * 1.5) * 0.05, std::max(4.0, s / 4.0))) {
      lead = -2;
      return sepTab;
    }
    return sepBlank;
  }
  if (later) {
    if (gap > s * 0.5) {
      lead = s / 2;
      return sepTab;
    }
  } else {
    if (gap > std::max(7, s / 2))
      return sepTab;
    const auto amount = [europNumbers](const Token& t) {
      if (t.GetKind() != Token::Text)
        return false;
      const std::u16string& text = t.AsText().GetText();
      return !text.empty() && (text.front() == u'$' || IsNumber(text, false, 0, europNumbers));
    };
    if (gap > std::max(4, s / 4))
      return amount(q) && amount(p) ? sepTab : sepWide;
  }
  return gap <= s * 0.05 ? sepTouching : sepBlank;
}

// Adds a text token to lines: on the last line when it continues it (same
// row and paragraph as previous), else on a new line. With trackers, the
// line's natural width grows by the token's.
void AddToLines(Token* token, const Token* previous, std::vector<DocLine>& lines, FontTrackers* trackers = nullptr,
                double roundUp = 0.15, bool europNumbers = false, PDF2Document* measure = nullptr,
                bool leaderTabs = false) {
  TextToken& t = token->AsText();
  const bool sameLine = previous && previous->row == token->row && token->row >= 0 &&
                        previous->paragraph == token->paragraph && previous->colParIndex == token->colParIndex &&
                        previous->colParColumn == token->colParColumn && !lines.empty() && lines.back().table < 0;
  if (!sameLine) {
    if (leaderTabs)
      CloseLeader(previous, lines, trackers != nullptr);
    lines.emplace_back();
    DocLine& line = lines.back();
    // A bullet standing alone starts an item only at its row's start: after
    // other text of the row (a label before it) it continues that row.
    const bool rowStart = !previous || previous->row != token->row;
    line.listItem = PDF2Document::IsListItemStart(*token) &&
                    (rowStart || !(t.GetText().size() == 1 && t.GetText()[0] == u'\u2022'));
    line.left = Finite(token->left);
    line.top = Finite(token->top);
    line.right = Finite(std::max(token->right, token->textEnd));
    line.RowBaseline = Finite(token->bottom);
    line.paragraph = token->paragraph;
    line.headSize = std::isfinite(t.fontSize) && t.fontSize > 0 ? std::min(1638.0, static_cast<double>(t.fontSize)) : 0;
    line.headRight = line.right;
    line.columnSet = std::max(0, token->colParIndex);
    line.column = std::max(1, token->colParColumn);
  } else {
    DocLine& line = lines.back();
    const bool leader = leaderTabs && Leads(*previous);
    // A leader fills the gap it stands in.
    const double gap = Finite(static_cast<double>(token->left) - (leader ? previous->leaderEnd : previous->right));
    const double size = std::isfinite(t.fontSize) ? std::max(0.0, std::min(1638.0, static_cast<double>(t.fontSize))) : 0;
    const double before = previous->GetKind() == Token::Text && std::isfinite(previous->AsText().fontSize)
                              ? std::max(0.0, std::min(1638.0, static_cast<double>(previous->AsText().fontSize)))
                              : 0;
    // The tokenizer parts a row at single blanks too (where a font or a
    // drawing changes): a gap counts from two blanks on.
    line.gapped = line.gapped || gap > std::max(static_cast<int>(3 * size) * 0.05, std::max(4.0, size / 2));
    line.split = line.split || gap > 3 * std::max(size, before);
    int lead = -1;
    const Separator apart = leader && trackers ? sepLeader
                            : trackers         ? SeparatorBefore(*token, *previous, lines, europNumbers, lead)
                                               : sepBlank;
    if (leader && !trackers)
      CloseLeader(previous, lines, false);
    std::u16string& last = line.runs.back().text;
    if (apart == sepTab || apart == sepLeader) {
      // The word starts at a tab stop of its own; the blank after the word
      // before would push it past the stop.
      if (!last.empty() && last.back() == u' ')
        last.pop_back();
      const FontIDs& fonts = t.GetFontIDs();
      line.runs.emplace_back();
      line.runs.back().font = fonts.empty() ? t.uniformFontID : fonts.front();
      line.runs.back().link = t.hyperlinks.empty() ? std::string() : LinkAt(t, 0);
      line.runs.back().tabAt = Finite(apart == sepLeader ? previous->leaderEnd : token->left);
      line.runs.back().tabEnd = Finite(token->right);
      line.runs.back().tabLead = lead;
      line.runs.back().dotted = apart == sepLeader;
    } else if (apart == sepTouching) {
      if (!last.empty() && last.back() == u' ')
        last.pop_back();
    } else {
      // One blank between the pieces of a line, unless one is there.
      if (!last.empty() && last.back() != u' ' && t.GetText().front() != u' ')
        last += u' ';
      if (apart == sepWide) {
        line.runs.emplace_back();
        line.runs.back().wide = true;
      }
    }
    line.left = std::min(line.left, Finite(token->left));
    line.top = std::min(line.top, Finite(token->top));
    line.right = std::max(line.right, Finite(std::max(token->right, token->textEnd)));
    const double lowest = line.RowBaseline;
    line.RowBaseline = std::max(line.RowBaseline, Finite(token->bottom));
    line.headRaise += line.RowBaseline - lowest;
  }
  DocLine& line = lines.back();
  {
    DocLine::TokenEnds& ends = line.ends;
    const double fontSize =
        std::isfinite(t.fontSize) ? std::max(0.0, std::min(1638.0, static_cast<double>(t.fontSize))) : 0;
    if (line.tokens == 0) {
      ends.row = token->row;
      ends.headLeft = Finite(token->left);
      ends.headBottom = Finite(token->bottom);
      ends.headSize = fontSize;
      ends.headFont = t.uniformFontID;
    } else {
      ends.widestGap = std::max(ends.widestGap, Finite(static_cast<double>(token->left) - previous->right));
    }
    ends.tailRight = Finite(token->right);
    ends.tailSize = fontSize;
    ends.tailFont = t.uniformFontID;
    ends.leader = ends.leader || Leads(*token);
  }
  const double size = std::isfinite(t.fontSize) && t.fontSize > 0 ? t.fontSize : line.RowBaseline - line.top;
  line.size = std::min(1638.0, std::max({line.size, size, 1.0}));
  // Words of side-by-side columns are fitted one by one, each a run.
  const bool byWord = trackers && token->colParIndex > 0 && !t.GetText().empty();
  AppendToken(t, line, byWord);
  line.inked += std::max(0.0, Finite(static_cast<double>(token->right) - token->left));
  if (trackers) {
    const double natural = measure ? measure->NaturalWidth(t) : 0;
    line.natural += natural;
    const double width = Finite(static_cast<double>(token->right) - token->left);
    if (width > 5 && width < 1e6) {
      line.wideInked += width;
      line.wideNatural += std::isfinite(natural) ? natural : 0;
      const double fill = width - natural;
      line.fill += fill > 0 ? fill * 100 / width : fill;
      line.fillMin = std::min(line.fillMin, line.fill);
      if (natural > 5 && std::isfinite(natural))
        line.condensed = std::min(line.condensed, width / natural);
    }
    int chars = 0;
    for (char16_t c : t.GetText())
      chars += c != u' ';
    line.chars += chars;
    if (byWord) {
      DocWord word;
      const std::u16string& text = t.GetText();
      size_t run = line.runs.size() - 1;
      // The word's first run: the last ones hold its text.
      for (size_t held = line.runs[run].text.size(); held < text.size() && run > 0; held += line.runs[run].text.size())
        --run;
      word.run = run;
      word.left = Finite(token->left);
      word.right = Finite(token->right);
      word.natural = natural;
      word.chars = static_cast<int>(std::min<size_t>(text.size(), 100000));
      word.halfPoints =
          static_cast<int>(std::isfinite(t.fontSize) ? std::min(3276.0, std::max(0.0, 2.0 * (t.fontSize + roundUp))) : 0);
      word.number = IsNumber(text, false, 0, europNumbers);
      word.closed = text.back() == u' ' || text.back() == u'-';
      const FontIDs& fonts = t.GetFontIDs();
      const std::shared_ptr<FontTracker> font = trackers->Get(fonts.empty() ? t.uniformFontID : fonts.front());
      word.times = font && font->GetName().find(L"Times") != std::wstring::npos;
      line.words.push_back(word);
    }
  }
  if (std::isfinite(t.fontSize) && t.fontSize > 0) {
    if (line.headFontSize <= 0)
      line.headFontSize = t.fontSize;
    line.minFontSize = line.minFontSize > 0 ? std::min(line.minFontSize, t.fontSize) : t.fontSize;
    line.maxFontSize = std::max(line.maxFontSize, t.fontSize);
  }
  ++line.tokens;
  line.number = line.tokens == 1 && IsNumber(t.GetText(), false, 0, europNumbers);
  const double halfPoints = std::isfinite(t.fontSize) ? std::min(3276.0, std::max(0.0, 2.0 * t.fontSize + 0.4)) : 0;
  line.halfPoints += static_cast<int>(halfPoints);
  line.tokenEdges.emplace_back(Finite(std::max(token->right, token->textEnd)), static_cast<int>(halfPoints));
  if (!line.linked) {
    // A web address in the text counts as a link (the paragraph keeps its
    // lines up to it).
    std::string lower;
    for (char16_t c : t.GetText())
      lower += c < 128 ? static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c) : '?';
    line.linked = !t.hyperlinks.empty() || lower.find("www.") != std::string::npos ||
                  lower.find("http") != std::string::npos;
  }
}

// Rule positions of one axis: rules closer than 2 points make one border
// (as the tokenizer's cell assignment counts them).
std::vector<double> Borders(const std::vector<GraphicLine>& rules) {
  std::vector<double> at;
  for (const GraphicLine& r : rules)
    if (std::isfinite(r.pos))
      at.push_back(r.pos);
  std::sort(at.begin(), at.end());
  std::vector<double> out;
  for (double v : at)
    if (out.empty() || v - out.back() > 2.0)
      out.push_back(v);
  return out;
}

// Tables wider than a word processor's column limit or with more cells than
// this stay positioned lines.
constexpr size_t kMaxTableColumns = 63;
constexpr size_t kMaxTableCells = 100000;

// The band of borders that holds v (-1 outside).
int64_t BandOf(const std::vector<double>& borders, double v) {
  const auto it = std::upper_bound(borders.begin(), borders.end(), v);
  const int64_t band = static_cast<int64_t>(it - borders.begin()) - 1;
  return band >= 0 && band + 1 < static_cast<int64_t>(borders.size()) ? band : -1;
}

// A page keeps at most this many pictures, and one conversion at most this
// many bytes of them (their sampling is DocPictureSampling's).
constexpr size_t kMaxPagePictures = 2000;
constexpr size_t kMaxPictureBytes = size_t(1) << 30;
// Word processors slow to a crawl on pages of more shapes than this
// (LibreOffice takes about 10 s for 1,000 anchored shapes of DOCX or RTF and
// does not finish 5,000 in minutes).
constexpr size_t kMaxPageShapes = 2000;
// A joined stroke holds at most this many points, and a shape of several
// pieces at most this many.
constexpr size_t kMaxStrokePoints = 100000;
constexpr size_t kMaxGroupPoints = 10000;

// Strokes drawn one after the other, of one colour and width (to a hundredth
// of a point: a width comes through the transforms), each starting
// where the one before ends, become one polyline: a page drawn as thousands
// of segments is then a few hundred shapes, in the same drawing order.
void JoinStrokes(std::vector<DocShape>& shapes) {
  std::vector<DocShape> joined;
  joined.reserve(shapes.size());
  for (DocShape& s : shapes) {
    if (!joined.empty() && !s.filled && s.points.size() == 2) {
      DocShape& last = joined.back();
      if (!last.filled && last.color == s.color && std::fabs(last.width - s.width) < 0.01 &&
          last.points.size() < kMaxStrokePoints) {
        if (last.points.size() == 2 && last.points.front() == s.points.front() &&
            last.points.back() != s.points.back())
          std::swap(last.points.front(), last.points.back());
        if (last.points.back() == s.points.front()) {
          last.points.push_back(s.points.back());
          continue;
        }
        if (last.points.back() == s.points.back()) {
          last.points.push_back(s.points.front());
          continue;
        }
      }
    }
    joined.push_back(std::move(s));
  }
  shapes.swap(joined);
}

// Shapes alike in fill, colour and width become the pieces of one shape: a
// reader lays out each anchored shape on its own, and a drawing of thousands
// slows it to minutes. A shape joins an earlier group of its kind (among the
// last few) only when nothing drawn since that group overlaps it, so that
// the page looks the same. A group stacks where its first piece is drawn: a
// picture drawn after that and under the shape keeps the shape out of it.
void GroupShapes(std::vector<DocShape>& shapes, const std::vector<DocPicture>& pictures) {
  struct Box {
    double left, top, right, bottom;
    bool Overlaps(const Box& o) const {
      return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
  };
  auto boxOf = [](const DocShape& s) {
    Box b{s.points[0].first, s.points[0].second, s.points[0].first, s.points[0].second};
    for (const auto& p : s.points) {
      b.left = std::min(b.left, p.first);
      b.right = std::max(b.right, p.first);
      b.top = std::min(b.top, p.second);
      b.bottom = std::max(b.bottom, p.second);
    }
    // A stroke reaches half its width beyond its points.
    const double half = s.filled ? 0 : s.width / 2 + 0.5;
    return Box{b.left - half, b.top - half, b.right + half, b.bottom + half};
  };
  constexpr size_t kLookBack = 64;
  std::vector<DocShape> grouped;
  std::vector<Box> boxes;
  grouped.reserve(shapes.size());
  auto pictureBetween = [&](int32_t after, int32_t before, const Box& box) {
    for (const DocPicture& p : pictures)
      if (p.ZOrder > after && p.ZOrder < before && box.Overlaps(Box{p.left, p.top, p.right, p.bottom}))
        return true;
    return false;
  };
  for (DocShape& s : shapes) {
    if (s.points.size() < 2 || (s.filled && s.points.size() < 3))
      continue;
    const Box box = boxOf(s);
    size_t into = grouped.size();
    for (size_t back = 0; back < std::min(kLookBack, grouped.size()); ++back) {
      const size_t k = grouped.size() - 1 - back;
      const DocShape& g = grouped[k];
      if (g.filled == s.filled && g.color == s.color && std::fabs(g.width - s.width) < 0.01 && g.anchor == s.anchor) {
        if (g.points.size() + s.points.size() <= kMaxGroupPoints && !pictureBetween(g.z, s.z, box))
          into = k;
        break;
      }
      // Something else drawn over this place since: the shape stays above it.
      if (boxes[k].Overlaps(box))
        break;
    }
    if (into == grouped.size()) {
      grouped.push_back(std::move(s));
      boxes.push_back(box);
      continue;
    }
    DocShape& g = grouped[into];
    const size_t at = g.points.size();
    g.starts.push_back(at);
    for (size_t start : s.starts)
      g.starts.push_back(at + start);
    g.points.insert(g.points.end(), s.points.begin(), s.points.end());
    Box& b = boxes[into];
    b = Box{std::min(b.left, box.left), std::min(b.top, box.top), std::max(b.right, box.right),
            std::max(b.bottom, box.bottom)};
  }
  shapes.swap(grouped);
}

} // namespace PDF2DocumentDetail

void PDF2Document::CollectShapes(const std::list<Shape>& records, DocPage& page) {
  namespace D = PDF2DocumentDetail;
  // Records are newest first: walked backwards they come in drawing order,
  // a polygon header followed by its vertices.
  const auto colour = D::RgbOfBgr;
  for (auto it = records.rbegin(); it != records.rend();) {
    const Shape& record = *it++;
    DocShape shape;
    shape.z = record.Z;
    shape.width = std::isfinite(record.Width) ? std::max(0.0, std::min(100.0, record.Width)) : 0;
    if (record.Kind == Shape::Line) {
      shape.points = {{record.X1 / 20.0, record.Y1 / 20.0}, {record.X2 / 20.0, record.Y2 / 20.0}};
      shape.color = colour(record.Color);
    } else if (record.Kind == Shape::Polygon) {
      shape.filled = true;
      // Its vertices follow; a list cut short or out of step ends the walk
      // of this polygon at the first record that is not a vertex.
      const uint32_t count = record.Color;
      for (uint32_t i = 0; i < count && it != records.rend(); ++i) {
        if (it->Kind != Shape::Vertex && it->Kind != Shape::LastVertex)
          break;
        shape.points.emplace_back(it->X1 / 20.0, it->Y1 / 20.0);
        shape.color = colour(it->Color);
        const bool last = it->Kind == Shape::LastVertex;
        ++it;
        if (last)
          break;
      }
      if (shape.points.size() < 3)
        continue;
    } else {
      continue;
    }
    for (auto& p : shape.points)
      p = {D::Finite(p.first), D::Finite(p.second)};
    page.Shapes.push_back(std::move(shape));
  }
}

void PDF2Document::MergeUnruledCells(DocTable& table, const std::vector<GraphicLine>& vertical,
                                     const std::vector<GraphicLine>& horizontal) {
  const size_t rows = table.RowCount(), columns = table.ColumnCount();
  table.owner.clear();
  if (rows * columns < 2)
    return;
  // Whether a rule lies at border position at and crosses the point along.
  auto ruled = [](const std::vector<GraphicLine>& rules, double at, double along) {
    for (const GraphicLine& g : rules)
      if (std::fabs(g.pos - at) <= 2.0 && std::min(g.from, g.to) <= along && along <= std::max(g.from, g.to))
        return true;
    return false;
  };
  // joinRight[k]: cell k and the one right of it are not divided; joinDown
  // likewise with the one below.
  std::vector<char> joinRight(rows * columns, 0), joinDown(rows * columns, 0);
  bool any = false;
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < columns; ++c) {
      const size_t k = r * columns + c;
      if (c + 1 < columns)
        joinRight[k] = !ruled(vertical, table.columns[c + 1], (table.rows[r] + table.rows[r + 1]) / 2);
      if (r + 1 < rows)
        joinDown[k] = !ruled(horizontal, table.rows[r + 1], (table.columns[c] + table.columns[c + 1]) / 2);
      any = any || joinRight[k] || joinDown[k];
    }
  if (!any)
    return;
  constexpr size_t kFree = SIZE_MAX;
  table.owner.assign(rows * columns, kFree);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < columns; ++c) {
      const size_t k = r * columns + c;
      if (table.owner[k] != kFree)
        continue;
      size_t across = 1;
      while (c + across < columns && joinRight[k + across - 1] && table.owner[k + across] == kFree)
        ++across;
      // Rows below join while every cell of the span opens downwards and the
      // new row is undivided (and free) over the span.
      size_t down = 1;
      for (; r + down < rows; ++down) {
        const size_t above = (r + down - 1) * columns + c, here = (r + down) * columns + c;
        bool joins = true;
        for (size_t i = 0; i < across && joins; ++i)
          joins = joinDown[above + i] && table.owner[here + i] == kFree && (i + 1 == across || joinRight[here + i]);
        if (!joins)
          break;
      }
      for (size_t d = 0; d < down; ++d)
        for (size_t i = 0; i < across; ++i)
          table.owner[k + d * columns + i] = k;
    }
}

void PDF2Document::TakeBandBackgroundPieces(DocPage& page, size_t count) {
  count = std::min(count, page.pictures.size());
  std::vector<DocPicture> kept;
  for (size_t i = 0; i < page.pictures.size(); ++i) {
    DocPicture& picture = page.pictures[i];
    BackgroundPiece piece;
    piece.Left = picture.left;
    piece.Top = picture.top;
    piece.Right = picture.right;
    piece.Bottom = picture.bottom;
    if (i < count && (page.IsBandPiece(true, piece) || page.IsBandPiece(false, piece))) {
      piece.pixelWidth = picture.pixelWidth;
      piece.pixelHeight = picture.pixelHeight;
      piece.ZOrder = picture.ZOrder;
      piece.Picture = std::move(picture.png);
      page.BackgroundPieces.push_back(std::move(piece));
    } else {
      kept.push_back(std::move(picture));
    }
  }
  page.pictures.swap(kept);
}

void PDF2Document::MoveBandObjects(DocPage& page, double headerEnd, double footerStart) {
  page.headerEnd = headerEnd;
  page.footerStart = footerStart;
  std::vector<DocPicture> body;
  for (DocPicture& picture : page.pictures) {
    if (IsInHeaderArea(picture.top, headerEnd))
      page.headerPictures.push_back(std::move(picture));
    else if (IsInFooterArea(picture.bottom, footerStart))
      page.footerPictures.push_back(std::move(picture));
    else
      body.push_back(std::move(picture));
  }
  page.pictures.swap(body);
  std::vector<DocShape> shapes;
  for (DocShape& shape : page.Shapes) {
    if (IsShapeInZone(1, shape, headerEnd, footerStart))
      page.headerShapes.push_back(std::move(shape));
    else if (IsShapeInZone(2, shape, headerEnd, footerStart))
      page.footerShapes.push_back(std::move(shape));
    else
      shapes.push_back(std::move(shape));
  }
  page.Shapes.swap(shapes);
}

bool PDF2Document::IsShapeInZone(int zone, const DocShape& shape, double headerEnd, double footerStart) {
  if (shape.points.empty())
    return zone == 0;
  // The shape is judged by its first record: a filled area by its extent,
  // a stroke by its first segment (from Y1 to Y2).
  double Y1 = shape.points[0].second, Y2 = shape.points.size() > 1 ? shape.points[1].second : Y1;
  if (shape.filled) {
    for (const auto& p : shape.points) {
      Y1 = std::min(Y1, p.second);
      Y2 = std::max(Y2, p.second);
    }
  }
  const double top = std::min(Y1, Y2), bottom = std::max(Y1, Y2);
  switch (zone) {
  case 0: return !IsInHeaderArea(top, headerEnd) && !IsInFooterArea(bottom, footerStart);
  case 1: return IsInHeaderArea(Y1, headerEnd) && IsInHeaderArea(top, headerEnd);
  case 2: return IsInFooterArea(bottom, footerStart);
  case 3: return IsInFooterArea(bottom, footerStart) && !IsInHeaderArea(Y1, headerEnd);
  default:
    return false;
  }
}

void PDF2Document::DropTableRules(DocPage& page, size_t limit) {
  auto insideTable = [&page](double left, double top, double right, double bottom) {
    for (const DocTable& t : page.tables)
      if (!t.columns.empty() && !t.rows.empty() && left >= t.columns.front() - 2 && right <= t.columns.back() + 2 &&
          top >= t.rows.front() - 2 && bottom <= t.rows.back() + 2)
        return true;
    return false;
  };
  std::vector<DocShape> kept;
  for (DocShape& shape : page.Shapes) {
    if (kept.size() >= limit)
      break;
    if (shape.points.empty())
      continue;
    double left = 0, top = 0, right = 0, bottom = 0;
    shape.Box(left, top, right, bottom);
    // A rule runs along one axis: a line, or a bar thinner than 3 points.
    const double thin = shape.filled ? 3.0 : 0.5;
    const bool rule = right - left < thin || bottom - top < thin;
    if (rule && insideTable(left, top, right, bottom))
      continue;
    kept.push_back(std::move(shape));
  }
  page.Shapes.swap(kept);
}

void PDF2Document::ExcludePathFromBackground(std::vector<ExcludedPath>& excluded, const ExcludedPath& path,
                                             std::set<ExcludedPath>* held) {
  if (held ? held->insert(path).second : std::find(excluded.begin(), excluded.end(), path) == excluded.end())
    excluded.push_back(path);
}

void PDF2Document::ExcludeTableBorders(const TableGrid& grid, const std::vector<GraphicLine>& hLines,
                                       const std::vector<GraphicLine>& vLines, std::vector<ExcludedPath>& excluded) {
  std::set<ExcludedPath> held(excluded.begin(), excluded.end());
  const auto lo = [](const GraphicLine& l) { return std::min(l.from, l.to); };
  const auto hi = [](const GraphicLine& l) { return std::max(l.from, l.to); };
  const auto on = [&](const GraphicLine& rule, const GraphicLine& drawn) {
    return std::fabs(drawn.pos - rule.pos) <= 3 && lo(drawn) > lo(rule) - 1 && hi(drawn) < hi(rule) + 1;
  };
  const auto onAny = [&](const std::vector<GraphicLine>& rules, const GraphicLine& drawn) {
    return std::any_of(rules.begin(), rules.end(), [&](const GraphicLine& r) { return on(r, drawn); });
  };
  // A path that also draws rules off the table keeps them: only the
  // border's own row of it is left out.
  std::set<int32_t> offTable;
  for (const GraphicLine& drawn : hLines)
    if (drawn.zOrder >= 0 && !onAny(grid.HorRules, drawn))
      offTable.insert(drawn.zOrder);
  for (const GraphicLine& rule : grid.HorRules)
    for (const GraphicLine& drawn : hLines) {
      if (drawn.zOrder < 0 || !on(rule, drawn))
        continue;
      const double y = std::isfinite(drawn.pos) ? std::max(-1e9, std::min(1e9, drawn.pos)) : -1;
      ExcludePathFromBackground(excluded,
                                {drawn.zOrder, -1, offTable.count(drawn.zOrder) ? static_cast<int32_t>(y) : -1}, &held);
    }
  for (const GraphicLine& rule : grid.VertRules)
    for (const GraphicLine& drawn : vLines)
      if (drawn.zOrder >= 0 && on(rule, drawn))
        ExcludePathFromBackground(excluded, {drawn.zOrder, -1, -1}, &held);
}

void PDF2Document::ExcludeTableShadings(const std::vector<TableGrid>& grids, const std::vector<int>& written,
                                        std::vector<FilledRect>& fills, std::vector<ExcludedPath>& excluded) {
  std::set<ExcludedPath> held(excluded.begin(), excluded.end());
  const auto near = [](const std::vector<int32_t>& bounds, double v) {
    return std::any_of(bounds.begin(), bounds.end(), [v](int32_t b) { return std::fabs(v - b) <= 2; });
  };
  for (FilledRect& f : fills) {
    if (f.state == -2 || f.rect.width <= 0 || f.rect.height <= 0)
      continue;
    const double l = f.rect.x, t = f.rect.y, r = l + static_cast<double>(f.rect.width),
                 b = t + static_cast<double>(f.rect.height);
    for (int gi : written) {
      if (gi < 0 || static_cast<size_t>(gi) >= grids.size())
        continue;
      const TableGrid& grid = grids[static_cast<size_t>(gi)];
      if (near(grid.ColXs, l) && near(grid.ColXs, r) && near(grid.RowYs, t) &&
          near(grid.RowYs, b)) {
        f.state = gi;
        ExcludePathFromBackground(excluded, {f.zOrder, -1, -1}, &held);
        break;
      }
    }
  }
}

void PDF2Document::WriteBitmapToken(const Token& token, DocPage& page, size_t& bytes,
                                    const DocPictureSampling& sampling) {
  namespace D = PDF2DocumentDetail;
  const BitmapToken* bitmap = dynamic_cast<const BitmapToken*>(&token);
  if (!bitmap || page.pictures.size() >= D::kMaxPagePictures)
    return;
  DocPicture picture;
  picture.left = D::Finite(std::min(token.left, token.right));
  picture.right = D::Finite(std::max(token.left, token.right));
  picture.top = D::Finite(std::min(token.top, token.bottom));
  picture.bottom = D::Finite(std::max(token.top, token.bottom));
  // A picture too small to see, or without data, is not written.
  if (picture.right - picture.left < 0.5 || picture.bottom - picture.top < 0.5)
    return;
  const std::shared_ptr<ImageConverter> image =
      BitmapToken::CreateImage(*bitmap, sampling.limit, KOB::SPP(sampling.spi / 72), sampling.model, sampling.spi);
  if (!image || image->GetWidth() == 0 || image->GetHeight() == 0 ||
      (image->GetBitsPerPixel() != 8 && image->GetBitsPerPixel() != 24))
    return;
  uint8_t* data = nullptr;
  size_t size = 0;
  image->EncodePNG(&data, size);
  std::unique_ptr<uint8_t[]> owned(data);
  if (size == 0)
    return;
  bytes += size;
  if (bytes > D::kMaxPictureBytes)
    WRT_THROW(notEnoughResources, static_cast<long long>(bytes));
  picture.png.assign(reinterpret_cast<const char*>(data), size);
  picture.pixelWidth = image->GetWidth();
  picture.pixelHeight = image->GetHeight();
  picture.ZOrder = token.order;
  picture.ClipIndex = bitmap->hasOutline ? bitmap->outlineId : -1;
  page.pictures.push_back(std::move(picture));
}

void PDF2Document::AddClipPolygons(const std::list<ClipPoint>& records, DocPage& page) {
  bool clipped = false;
  for (const DocPicture& picture : page.pictures)
    clipped = clipped || picture.ClipIndex >= 0;
  if (!clipped)
    return;
  // The records stand newest first: each outline's paths, read from the
  // back, start with their box's far corner, their vertices after it.
  std::map<int32_t, std::map<int32_t, std::vector<const ClipPoint*>>> outlines;
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    outlines[it->outlineId][it->pathIndex].push_back(&*it);
  for (DocPicture& picture : page.pictures) {
    const auto found = picture.ClipIndex >= 0 ? outlines.find(picture.ClipIndex) : outlines.end();
    if (found == outlines.end())
      continue;
    for (const auto& path : found->second) {
      const std::vector<const ClipPoint*>& points = path.second;
      if (points.size() < 4 || points[0]->x <= 0 || points[0]->y <= 0)
        continue;
      const double w = points[0]->x, h = points[0]->y;
      std::vector<std::pair<double, double>> polygon;
      for (size_t k = 1; k < points.size(); ++k)
        polygon.emplace_back(std::max(0.0, std::min(1.0, points[k]->x / w)),
                             std::max(0.0, std::min(1.0, points[k]->y / h)));
      picture.clip.push_back(std::move(polygon));
    }
  }
}

void PDF2Document::AddTextArt(const Token& token, DocPage& page) {
  namespace D = PDF2DocumentDetail;
  const TextToken& t = token.AsText();
  DocTextArt art;
  art.left = D::Finite(std::min(token.left, token.right));
  art.right = D::Finite(std::max(token.left, token.right));
  art.top = D::Finite(std::min(token.top, token.bottom));
  art.bottom = D::Finite(std::max(token.top, token.bottom));
  // The token's turn counts clockwise as the page is shown.
  art.angle = static_cast<int>(((static_cast<int64_t>(token.rotation) % 360) + 360) % 360);
  art.size = std::isfinite(t.fontSize) && t.fontSize > 0 ? std::min(1638.0, static_cast<double>(t.fontSize))
                                                          : std::max(1.0, std::min(art.right - art.left,
                                                                                   art.bottom - art.top));
  // Sizes are kept to a hundredth of a point (a float's 39.99998 is 40).
  art.size = std::max(1.0, std::round(art.size * 100) / 100);
  const FontIDs& fonts = t.GetFontIDs();
  art.font = fonts.empty() ? t.uniformFontID : fonts.front();
  art.text = t.GetText();
  page.textArt.push_back(std::move(art));
}

double PDF2Document::NaturalWidth(TextToken& t) {
  if (t.measuredLength != 0)
    return t.measuredLength;
  const std::u16string& text = t.GetText();
  const FontIDs& fonts = t.GetFontIDs();
  const XPoses& xs = t.GetXPoses();
  size_t count = text.size();
  if (count > 0 && text[count - 1] == u' ')
    --count;
  double total = 0;
  for (size_t i = 0; i < count; ++i) {
    // The getters have checked that the three lists are in step.
    const FontID id = fonts[i];
    // A run of one font asks the trackers once; the widths come from the
    // first tracker of the face, which has measured them for every size.
    if (static_cast<FontID>(MeasuredFontID) != id || id == 0) {
      MeasuredFont = FontTrackers->Get(id);
      // The tracker itself bears its name: the lookup finds one.
      MeasuredFontWidths = MeasuredFont ? FontTrackers->GetByName(MeasuredFont->GetName()) : nullptr;
      MeasuredFontID = static_cast<int32_t>(id);
    }
    // A FontID without a tracker has no size or face to measure by: it
    // adds nothing.
    if (!MeasuredFont)
      continue;
    const double s = std::max(0.1, 0.5 * std::trunc((Options->GetFontRoundUpValueRTF() + MeasuredFont->GetSize()) * 2));
    const double x = xs[i];
    // A trailing blank left out still ends the character before it.
    const double next = i + 1 < xs.size() ? xs[i + 1] : t.right;
    const char16_t u = text[i];
    const double fallback = (next - x) * (u > 255 ? 1.5 : 1.0) / s;
    double w = MeasuredFontWidths->GetCharWidth(static_cast<uint16_t>(u), fallback);
    // That face's star is set wider than its advance says.
    if (u == u'\u2605' && MeasuredFont->GetName() == L"Arial Unicode MS")
      w *= 1.2;
    if (MeasuredFont->IsBold() && MeasuredFont->GetName().find(L"Console") == std::wstring::npos)
      w *= 1.07;
    total += w * s;
  }
  // Positions beyond a float's range give no width: a non-finite one would
  // reach the written scales.
  t.measuredLength = std::isfinite(total) ? std::max(0.0, total) : 0;
  return t.measuredLength;
}

void PDF2Document::BuildPage(Token* first, DocPage& page, const std::vector<TableGrid>* grids, size_t* pictureBytes,
                             bool textArt, PDF2Document* measure, double fontRoundUp, bool europNumbers,
                             const DocPictureSampling& sampling, bool leaderTabs) {
  namespace D = PDF2DocumentDetail;
  // Table number of the tokenizer -> number in page.tables (-1: not a table
  // the writers take, -2: not looked at yet).
  std::vector<int> tableOf(grids ? grids->size() : 0, -2);
  // Per table and cell the token written last there (lines of a cell join by row).
  std::vector<std::vector<const Token*>> cellPrevious;
  WRT::FontTrackers* const trackers = measure ? measure->FontTrackers.get() : nullptr;
  const Token* previous = nullptr;
  const Token* previousHeader = nullptr;
  const Token* previousFooter = nullptr;
  // The chain is the tokenizer's own list; a step budget keeps a damaged
  // chain (a cycle) from running forever.
  size_t budget = 50000000;
  for (Token* token = first; token && budget; token = token->next, --budget) {
    if (token->selected && token->GetKind() == Token::Bitmap && pictureBytes) {
      WriteBitmapToken(*token, page, *pictureBytes, sampling);
      continue;
    }
    // Lines of the header and footer bands are out of the flow.
    if (!token->selected && token->headerFooter && token->GetKind() == Token::Text &&
        !token->AsText().GetText().empty()) {
      const bool header = token->headerFooter == 1;
      const Token*& before = header ? previousHeader : previousFooter;
      D::AddToLines(token, before, header ? page.header : page.footer, nullptr, 0.15, false, nullptr, leaderTabs);
      before = token;
      continue;
    }
    if (!token->selected || token->GetKind() != Token::Text)
      continue;
    const TextToken& t = token->AsText();
    if (t.GetText().empty())
      continue;
    // A turned word stands on its own, behind the flow, when the format
    // writes text art.
    if (textArt && !token->IsUpright() && page.textArt.size() < D::kMaxPageShapes) {
      AddTextArt(*token, page);
      continue;
    }
    const int gi = token->wordTable;
    if (grids && gi >= 0 && static_cast<size_t>(gi) < grids->size()) {
      int& number = tableOf[static_cast<size_t>(gi)];
      if (number == -2) {
        const TableGrid& grid = (*grids)[static_cast<size_t>(gi)];
        DocTable table;
        table.grid = gi;
        table.rows = D::Borders(grid.HorRules);
        table.columns = D::Borders(grid.VertRules);
        const size_t cells = table.RowCount() * table.ColumnCount();
        number = -1;
        if (cells > 0 && table.ColumnCount() <= D::kMaxTableColumns && cells <= D::kMaxTableCells) {
          table.cells.resize(cells);
          MergeUnruledCells(table, grid.VertRules, grid.HorRules);
          RuleCells(table, grid.VertRules, grid.HorRules);
          number = static_cast<int>(page.tables.size());
          page.tables.push_back(std::move(table));
          cellPrevious.emplace_back(cells, nullptr);
          // The table stands where its first text comes in reading order.
          page.lines.emplace_back();
          DocLine& anchor = page.lines.back();
          anchor.table = number;
          const DocTable& placed = page.tables.back();
          anchor.left = placed.columns.front();
          anchor.right = placed.columns.back();
          anchor.top = placed.rows.front();
          anchor.RowBaseline = placed.rows.back();
          previous = nullptr;
        }
      }
      if (number >= 0) {
        DocTable& table = page.tables[static_cast<size_t>(number)];
        const int64_t r = D::BandOf(table.rows, (static_cast<double>(token->top) + token->bottom) / 2);
        const int64_t c = D::BandOf(table.columns, (static_cast<double>(token->left) + token->right) / 2);
        if (r >= 0 && c >= 0) {
          const size_t k = table.Owner(static_cast<size_t>(r) * table.ColumnCount() + static_cast<size_t>(c));
          const Token*& before = cellPrevious[static_cast<size_t>(number)][k];
          D::AddToLines(token, before, table.cells[k], nullptr, 0.15, false, nullptr, leaderTabs);
          before = token;
          continue;
        }
      }
    }
    D::AddToLines(token, previous, page.lines, trackers, fontRoundUp, europNumbers, measure, leaderTabs);
    previous = token;
  }
  // The last lines' leaders.
  if (!leaderTabs)
    return;
  D::CloseLeader(previous, page.lines, trackers != nullptr);
  D::CloseLeader(previousHeader, page.header, false);
  D::CloseLeader(previousFooter, page.footer, false);
  for (size_t k = 0; k < cellPrevious.size() && k < page.tables.size(); ++k)
    for (size_t c = 0; c < cellPrevious[k].size() && c < page.tables[k].cells.size(); ++c)
      D::CloseLeader(cellPrevious[k][c], page.tables[k].cells[c], false);
}

void PDF2Document::SeparateLabelledLines(DocPage& page) {
  if (page.pictures.empty())
    return;
  int next = 0;
  for (const DocLine& line : page.lines)
    next = std::max(next, line.paragraph + 1);
  auto labelled = [&](const DocLine& line) {
    const double size = std::isfinite(line.size) && line.size > 0 ? std::min(line.size, 100.0) : 12;
    const double top = line.RowBaseline - size, bottom = line.RowBaseline;
    for (const DocPicture& p : page.pictures) {
      const double overlap = std::min(bottom, p.bottom) - std::max(top, p.top);
      // A mark about as high as the text (not a figure beside a column).
      if (p.right <= line.left + 1 && p.right >= line.left - 2 * size && overlap > size / 3 &&
          p.bottom - p.top <= 3 * size)
        return true;
    }
    return false;
  };
  for (size_t k = 0; k < page.lines.size(); ++k) {
    DocLine& line = page.lines[k];
    if (line.paragraph < 0 || line.table >= 0 || line.runs.empty() || !labelled(line))
      continue;
    const int old = line.paragraph;
    line.paragraph = next++;
    // The lines after it that were of its paragraph go on as another.
    const int rest = next++;
    for (size_t j = k + 1; j < page.lines.size(); ++j)
      if (page.lines[j].paragraph == old)
        page.lines[j].paragraph = rest;
  }
}

void PDF2Document::RuleCells(DocTable& table, const std::vector<GraphicLine>& vertical,
                             const std::vector<GraphicLine>& horizontal) {
  const size_t rows = table.RowCount(), columns = table.ColumnCount();
  table.looks.assign(rows * columns, DocTable::Look());
  // The colour (0xRRGGBB) of a rule at border position at crossing the
  // point along, -1 for none.
  auto rule = [](const std::vector<GraphicLine>& rules, double at, double along) {
    for (const GraphicLine& g : rules)
      if (std::fabs(g.pos - at) <= 2.0 && std::min(g.from, g.to) <= along && along <= std::max(g.from, g.to))
        return PDF2DocumentDetail::RgbOfBgr(g.color);
    return -1;
  };
  for (size_t k = 0; k < rows * columns; ++k) {
    double l = 0, t = 0, r = 0, b = 0;
    if (!table.Area(k, l, t, r, b))
      continue;
    DocTable::Look& look = table.looks[k];
    look.top = rule(horizontal, t, (l + r) / 2);
    look.bottom = rule(horizontal, b, (l + r) / 2);
    look.left = rule(vertical, l, (t + b) / 2);
    look.right = rule(vertical, r, (t + b) / 2);
  }
}

bool PDF2Document::CoversCell(const FilledRect& fill, double left, double top, double right, double bottom,
                              double minMargin) {
  // Each edge may fall short of the cell's by a fifth of its height, no more
  // than 3 points and no less than the margin given.
  const double g = std::max(minMargin, std::min(3.0, 0.2 * (bottom - top)));
  const double Left = fill.rect.x, Top = fill.rect.y, Width = fill.rect.width, Height = fill.rect.height;
  return Left < left + g && Top < top + g && Left + Width > right - g && Top + Height > bottom - g;
}

void PDF2Document::ShadeCells(DocPage& page, const std::vector<FilledRect>& fills) {
  if (fills.empty() || page.tables.empty())
    return;
  // Fills in drawing order: the last one over a cell is the one it shows.
  std::vector<const FilledRect*> ordered;
  for (const FilledRect& f : fills)
    if ((static_cast<uint32_t>(f.color) & 0xFFFFFF) != 0xFFFFFF && f.rect.width > 0 && f.rect.height > 0)
      ordered.push_back(&f);
  if (ordered.empty())
    return;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const FilledRect* a, const FilledRect* b) { return a->zOrder < b->zOrder; });
  // Each fill is marked once, however many cells it shades: a page of many
  // cells under many fills would otherwise list it again for every cell.
  std::vector<char> shades(ordered.size(), 0);
  std::vector<size_t> inside;
  for (DocTable& table : page.tables) {
    const size_t rows = table.RowCount(), columns = table.ColumnCount();
    if (table.looks.size() != rows * columns)
      table.looks.assign(rows * columns, DocTable::Look());
    if (table.columns.empty() || table.rows.empty())
      continue;
    // Only a fill inside the table is the table's: a coloured page or box
    // behind it stays a shape of its own.
    inside.clear();
    for (size_t i = 0; i < ordered.size(); ++i) {
      const FilledRect* f = ordered[i];
      const double fl = f->rect.x, ft = f->rect.y, fr = fl + f->rect.width, fb = ft + f->rect.height;
      if (!(fl < table.columns.front() - 2 || fr > table.columns.back() + 2 || ft < table.rows.front() - 2 ||
            fb > table.rows.back() + 2))
        inside.push_back(i);
    }
    if (inside.empty())
      continue;
    for (size_t k = 0; k < rows * columns; ++k) {
      double l = 0, t = 0, rt = 0, b = 0;
      if (!table.Area(k, l, t, rt, b))
        continue;
      const double area = (rt - l) * (b - t);
      if (!(area > 0))
        continue;
      for (const size_t i : inside) {
        const FilledRect* f = ordered[i];
        if (CoversCell(*f, l, t, rt, b, 2)) {
          table.looks[k].fill = PDF2DocumentDetail::RgbOfBgr(f->color);
          shades[i] = 1;
        }
      }
    }
  }
  std::vector<const FilledRect*> taken;
  for (size_t i = 0; i < ordered.size(); ++i)
    if (shades[i])
      taken.push_back(ordered[i]);
  if (taken.empty())
    return;
  // A filled shape whose box is a taken fill's (to a point) is the table's.
  auto isTaken = [&](const DocShape& s) {
    if (!s.filled || s.points.empty())
      return false;
    double l = 0, t = 0, r = 0, b = 0;
    s.Box(l, t, r, b);
    for (const FilledRect* f : taken)
      if (std::fabs(l - f->rect.x) <= 1.5 && std::fabs(t - f->rect.y) <= 1.5 && std::fabs(r - (f->rect.x + f->rect.width)) <= 1.5 &&
          std::fabs(b - (f->rect.y + f->rect.height)) <= 1.5)
        return true;
    return false;
  };
  page.Shapes.erase(std::remove_if(page.Shapes.begin(), page.Shapes.end(), isTaken), page.Shapes.end());
}

void PDF2Document::KeepTokensOnPage(Token* first, double width) {
  if (!std::isfinite(width))
    return;
  // A step budget keeps a damaged chain (a cycle) from running forever.
  size_t budget = 50000000;
  for (Token* token = first; token && budget; token = token->next, --budget) {
    if (token->GetKind() != Token::Text || token->colParIndex > 0 || token->wordTable >= 0 || token->table >= 0 ||
        !(token->right > width))
      continue;
    const float c = static_cast<float>(token->right - width - 0.1);
    if (!std::isfinite(c) || (token->prev && token->prev->right >= token->left - c))
      continue;
    token->left -= c;
    token->right -= c;
    token->textEnd -= c;
    TextToken& t = token->AsText();
    const size_t n = t.GetXPoses().size();
    for (size_t i = 0; i < n; ++i)
      t.SetXPos(i, t.GetXPoses()[i] - c);
  }
}

bool PDF2Document::IsListItemStart(const Token& token) {
  if (token.GetKind() != Token::Text)
    return false;
  const std::u16string& t = token.AsText().GetText();
  const size_t n = t.size();
  if (n == 0)
    return false;
  const auto digit = [](char16_t c) { return std::iswdigit(static_cast<wint_t>(c)) != 0; };
  const auto letter = [](char16_t c) { return std::iswalpha(static_cast<wint_t>(c)) != 0; };
  const char16_t c0 = t[0];
  if (c0 == u'\u2794' || c0 == u'\u25A0' || c0 == u'\u2022' || c0 == u'-' || c0 == u'*')
    return true;
  if (n > 1 && letter(c0) && t[1] == u'.' && (n == 2 || t[2] == u' '))
    return true;
  if (n > 5 && c0 == u'!' && t[1] == u' ')
    return true;
  if (n > 2 && ((digit(c0) && (t[1] == u'.' || (t[2] == u'.' && digit(t[1])))) ||
                (t[1] == u')' && (letter(c0) || digit(c0)))))
    return true;
  if (n == 1 && digit(c0) && c0 != u'0' && token.next && token.next->GetKind() == Token::Text &&
      token.next->lineY == token.lineY && token.next->left - token.left < 2 * token.AsText().fontSize) {
    const std::u16string& next = token.next->AsText().GetText();
    if (next.size() > 5 && next[0] >= u'A' && next[0] <= u'Z')
      return true;
  }
  if (n > 2 && c0 == u'(' && (t[2] == u')' || (n > 3 && t[3] == u')' && digit(t[2]))))
    return true;
  if (n > 5 && digit(c0) && (t[1] == u' ' || (digit(t[1]) && t[2] == u' ')))
    return true;
  if (n > 5 && c0 == u'o' && t[1] == u' ' && t[2] == u' ' && t[3] == u' ')
    return true;
  if (n > 3 && c0 == u'(' && (t[1] == u')' || t[2] == u')' || t[3] == u')'))
    return true;
  return n > 2 && c0 == u'1' && t[1] == u'-' && digit(t[2]);
}

namespace PDF2DocumentDetail {

// One scan over the lines [start, end) of a paragraph block: the first line
// that starts a paragraph of its own (end when none). Pass 2 (indentRef >= 0)
// knows the first pass's left (indentRef) and mean size (average,
// half-points). blockLeft is the leftmost line of the block.
struct ParagraphScan {
  const DocPage& page;
  size_t start = 0, end = 0;
  bool bySize = false;
  double blockLeft = 0;
  double indentRef = -1;
  int average = 0;
  // The paragraph is the page's first and its first row starts above this
  // (points: near the top margin); -1 when neither.
  double pageTop = -1;
  // What the pass measured: the paragraph's left and mean size.
  double minLeft = 0;
  int measured = 0;

  size_t Run() {
    const std::vector<DocLine>& lines = page.lines;
    const DocLine& head = lines[start];
    const bool framed = FlowingColumnSet(page, head) == 0;
    long long sizes = 0, tokens = 0;
    minLeft = head.left;
    int lastIndent = -1;
    bool leftAligned = true, rightAligned = true;
    // The first row set apart by wide gaps: later indented rows are items
    // of their own.
    bool gaps = framed && head.gapped;
    double rightEdge = head.right, rightMax = HeadRight(head), smallest = -1;
    size_t count = 1;
    const auto add = [&](const DocLine& line) {
      sizes += line.tokens > 0 ? line.halfPoints : static_cast<int>(2 * line.size + 0.4);
      tokens += std::max(1, line.tokens);
    };
    add(head);
    // The first row's blocks (a row stands alone as a whole).
    size_t firstRowEnd = start + 1;
    while (firstRowEnd < end && SameRowAfter(lines[firstRowEnd - 1], lines[firstRowEnd]))
      ++firstRowEnd;
    // The paragraph ends before line at: what the pass measured.
    const auto done = [&](size_t at) {
      minLeft = std::max(0.0, minLeft);
      measured = static_cast<int>(static_cast<double>(sizes) / std::max(1LL, tokens) + 0.5);
      return at;
    };
    for (size_t i = start + 1; i < end; ++i) {
      const DocLine& line = lines[i];
      // A later block of the row (a bullet and its text set apart from a
      // label) continues the row: rows are measured from their first line.
      if (SameRowAfter(lines[i - 1], line)) {
        // The row reaches as far right as its last block.
        rightEdge = std::max(rightEdge, line.right);
        continue;
      }
      size_t rowHead = i - 1;
      while (rowHead > start && SameRowAfter(lines[rowHead - 1], lines[rowHead]))
        --rowHead;
      const DocLine& before = lines[i - 1];
      const DocLine& beforeHead = lines[rowHead];
      const double d = line.RowBaseline - before.RowBaseline;
      // The pitch is the step to the row before: lines of one row (blocks
      // side by side) share a baseline.
      double pitch = 0;
      for (size_t k = i - 1; k > start && pitch == 0;) {
        --k;
        if (std::fabs(before.RowBaseline - lines[k].RowBaseline) >= 2)
          pitch = before.RowBaseline - lines[k].RowBaseline;
      }
      const double mean = tokens > 0 ? static_cast<double>(sizes) / tokens : 2 * line.size;
      const long long whole = tokens > 0 ? sizes / tokens : static_cast<long long>(2 * line.size);
      if ((pitch > 0 && d > pitch * 1.15) || (bySize && d > 0.75 * mean) || line.listItem)
        return done(i);
      // A row with a dot leader (an entry of a contents list) ends its
      // paragraph: the next row never runs on after its number.
      for (size_t k = rowHead; k < i; ++k)
        if (std::any_of(lines[k].runs.begin(), lines[k].runs.end(), [](const DocRun& r) { return r.dotted; }))
          return done(i);
      if (framed) {
        // The page's first row near the top margin (a running title) stands
        // alone when the next row is more than half its height below it.
        if (count == 1 && pageTop >= 0 && head.top < pageTop &&
            line.top - head.RowBaseline > 0.5 * (line.RowBaseline - line.top))
          return done(i);
        // A line starting far left of the one before (seven of its sizes).
        if (beforeHead.left - line.left > 7 * beforeHead.size)
          return done(i);
        // The first row's text stands lower than its first token: a raised
        // mark or a small heading before larger text stands alone.
        if (count == 1 && head.headRaise > 0.3 * HeadSize(head))
          return done(i);
        // A justified paragraph ends where an indented row starts the next
        // one, and at a row ending short of the others.
        if (count > 2 && leftAligned && rightAligned && line.left - blockLeft > 2 * whole * 0.05)
          return done(i);
        if (count > 5 && leftAligned && rightAligned &&
            std::max(HeadRight(line), rightMax) - (smallest < 0 ? before.right : std::min(before.right, smallest)) >
                0.7 * mean)
          return done(i);
        // Under a row set apart by gaps, an indented row starts an item.
        if (gaps && line.left - minLeft > 0.5 * mean)
          return done(i);
        if (gaps && indentRef >= 0 && line.left - indentRef > average / 10.0)
          return done(i);
        // Indented differently from the paragraph's last indented line (by
        // more than 3 points, an indent being more than half its size in
        // points).
        const long long least = sizes / std::max(2LL, 2 * tokens);
        const double indent = line.left - minLeft;
        if (std::isfinite(indent) && indent > least && indent < 1e6) {
          if (lastIndent >= 0 && std::abs(static_cast<int>(indent) - lastIndent) > 3)
            return done(i);
          lastIndent = static_cast<int>(indent);
        }
      }
      // The line is counted.
      ++count;
      rightMax = std::max(rightMax, HeadRight(line));
      smallest = smallest < 0 ? before.right : std::min(smallest, before.right);
      if (line.left > 144 && line.left - head.left > 5)
        leftAligned = false;
      if (count >= 3 && std::fabs(line.left - minLeft) > 10)
        leftAligned = false;
      if (framed) {
        // A later row set apart in columns parts the paragraph above it.
        if (line.split)
          return done(i);
        if (indentRef >= 0 && line.left - indentRef > average / 10.0)
          gaps = true;
      }
      minLeft = std::min(minLeft, line.left);
      // A later row reaching well past the rows above: the first row
      // stands alone, all its blocks (the scan restarts and ends at its
      // next row). Token by token, each against the furthest edge before
      // it and the mean size of the tokens up to it (with its own size:
      // without it, a one-token row half a size longer than the first would
      // part most ragged paragraphs after their first row).
      if (line.tokenEdges.empty()) {
        add(line);
        const long long now = sizes / std::max(1LL, tokens);
        if (framed && line.right > now + rightEdge)
          return done(firstRowEnd);
        rightEdge = std::max(rightEdge, line.right);
      } else {
        for (const auto& edge : line.tokenEdges) {
          ++tokens;
          sizes += edge.second;
          if (framed && edge.first > static_cast<double>(sizes / tokens) + rightEdge)
            return done(firstRowEnd);
          rightEdge = std::max(rightEdge, edge.first);
        }
      }
      if (rightMax - smallest > 0.7 * static_cast<double>(sizes) / std::max(1LL, tokens))
        rightAligned = false;
    }
    return done(end);
  }

  // b stands right of a on a's row, both lines of one paragraph outside
  // columns and tables.
  static bool SameRowAfter(const DocLine& a, const DocLine& b) {
    return a.paragraph >= 0 && a.paragraph == b.paragraph && a.table < 0 && b.table < 0 && a.columnSet == 0 &&
           b.columnSet == 0 && !a.runs.empty() && !b.runs.empty() && std::fabs(a.RowBaseline - b.RowBaseline) < 2 &&
           b.left > a.left;
  }
  // b continues the block that holds a: below it in its column, or a block
  // of a's row, or the next row of a row of blocks (its first line in the
  // row's first column).
  static bool Continues(const std::vector<DocLine>& lines, size_t k) {
    const DocLine& a = lines[k - 1];
    const DocLine& b = lines[k];
    if (SameParagraphBlock(a, b) || SameRowAfter(a, b))
      return true;
    size_t head = k - 1;
    while (head > 0 && SameRowAfter(lines[head - 1], lines[head]))
      --head;
    return head < k - 1 && SameParagraphBlock(lines[head], b) && a.columnSet == 0 && b.top > a.top;
  }

  static double HeadSize(const DocLine& line) { return line.headSize > 0 ? line.headSize : line.size; }
  static double HeadRight(const DocLine& line) { return line.headRight >= 0 ? line.headRight : line.right; }
};

} // namespace PDF2DocumentDetail

void PDF2Document::DropDecorationRules(DocPage& page, std::vector<int32_t> ids) {
  if (ids.empty())
    return;
  std::sort(ids.begin(), ids.end());
  // A rule of the drawing the words took (no more than 3 points high: a
  // stroke, or a filled bar) goes; anything else of the same drawing stays.
  const auto taken = [&](const DocShape& shape) {
    if (!std::binary_search(ids.begin(), ids.end(), shape.z))
      return false;
    double left = 0, top = 0, right = 0, bottom = 0;
    shape.Box(left, top, right, bottom);
    return bottom - top <= 3;
  };
  page.Shapes.erase(std::remove_if(page.Shapes.begin(), page.Shapes.end(), taken), page.Shapes.end());
}

void PDF2Document::CalcAutoMargins(DocPage& page) {
  namespace D = PDF2DocumentDetail;
  // The extent of the page's text lines (points, none below 0).
  double c = 1e300, b = 0, a = 1e300, d = 0;
  const DocLine* firstText = nullptr;
  for (const DocLine& line : page.lines) {
    if (line.runs.empty() || line.table >= 0)
      continue;
    if (!firstText)
      firstText = &line;
    c = std::min(c, std::max(0.0, D::Finite(line.left)));
    b = std::max(b, std::max(0.0, D::Finite(line.right)));
    a = std::min(a, std::max(0.0, D::Finite(line.top)));
    d = std::max(d, std::max(0.0, D::Finite(line.RowBaseline)));
  }
  // A page without text keeps the writer's margins.
  if (!firstText && page.tables.empty())
    return;
  // Ruled tables widen it by their first rules: the left one, the top one
  // and where these end.
  double f = d;
  for (const DocTable& table : page.tables) {
    if (table.columns.size() < 2 || table.rows.size() < 2)
      continue;
    c = std::min(c, std::max(0.0, D::Finite(table.columns.front())));
    b = std::max(b, std::max(0.0, D::Finite(table.columns.back())));
    a = std::min(a, std::max(0.0, D::Finite(table.rows.front())));
    f = std::max(f, std::max(0.0, D::Finite(table.rows.back())));
  }
  if (c > 1e299 || a > 1e299)
    return;
  // A set of side-by-side columns at the top gets room above it for the
  // section break; text reaching the paper's foot moves the top up by what
  // it lacks there.
  if (firstText && firstText->columnSet > 0)
    a -= 12;
  const double height = D::Finite(page.height), width = D::Finite(page.width);
  const double below = std::trunc(height - f);
  if (below <= 14 && std::trunc(d) == std::trunc(f))
    a -= 15 - below;
  const auto clamp = [](double v) { return std::isfinite(v) ? std::min(72.0, std::max(0.0, v)) : 0.0; };
  const auto twips = [](double points) { return static_cast<int>(std::lround(points * 20)); };
  page.marginLeft = twips(clamp(c - 1));
  page.marginRight = twips(clamp(std::trunc(width) - b - 10));
  const double top = a < 10 ? 1 : a > 72 ? 72 : a;
  page.marginTop = twips(top);
  page.marginBottom = twips(1);
}

bool PDF2Document::FitsFallbackMargins(const DocPage& page) {
  const double margin = FlowMarginTwips(page) / 20.0, width = PDF2DocumentDetail::Finite(page.width);
  double left = 1e300, right = -1e300;
  for (const DocLine& line : page.lines) {
    if (line.runs.empty() || line.table >= 0 || !std::isfinite(line.left) || !std::isfinite(line.right))
      continue;
    left = std::min(left, line.left);
    right = std::max(right, line.right);
  }
  for (const DocTable& table : page.tables)
    if (table.columns.size() >= 2 && std::isfinite(table.columns.front()) && std::isfinite(table.columns.back())) {
      left = std::min(left, table.columns.front());
      right = std::max(right, table.columns.back());
    }
  // The text is as wide as the area between the margins, or a few points
  // wider (a heading that starts a little left of a table): the flow takes
  // that much without squeezing its lines.
  constexpr double kSlack = 6;
  return !(right > left) || right - left <= width - 2 * margin + kSlack;
}

void PDF2Document::ChooseMargins(DocPage& page, const WRT::Options& options) {
  const auto twips = [](double points) {
    return static_cast<int>(std::lround(std::isfinite(points) ? std::min(72.0, std::max(0.0, points)) * 20 : 0));
  };
  switch (options.GetPageMargins()) {
  case Options::calculate: CalcAutoMargins(page); return;
  case Options::useDefault:
    page.marginLeft = page.marginRight = 0;
    page.marginTop = page.marginBottom = 20;
    break;
  default:
    page.marginLeft = twips(options.GetLeftMargin());
    page.marginRight = twips(options.GetRightMargin());
    page.marginTop = twips(options.GetTopMargin());
    page.marginBottom = twips(options.GetBottomMargin());
    break;
  }
  // Without column sets the text keeps an inch at either side.
  if (options.GetNoColPars())
    page.marginLeft = page.marginRight = 1440;
}

void PDF2Document::DropSmallShifts(DocPage& page, double minShift) {
  const double least = 2 * (std::isfinite(minShift) ? std::max(0.0, minShift) : 0.0);
  const auto drop = [least](std::vector<DocLine>& lines) {
    for (DocLine& line : lines)
      for (DocRun& run : line.runs)
        if (std::abs(run.shift) < least)
          run.shift = 0;
  };
  drop(page.lines);
  drop(page.header);
  drop(page.footer);
  for (DocTable& table : page.tables)
    for (std::vector<DocLine>& cell : table.cells)
      drop(cell);
}

void PDF2Document::CondensePPTXFontSizes(DocPage& page) {
  std::vector<DocLine>& lines = page.lines;
  // The open group: its first line, its size and the narrowest set of its
  // members (1: none narrower than its fonts); a group of no member yet has
  // first == npos.
  size_t first = std::string::npos;
  double size = 0, narrowest = 1;
  const auto close = [&](size_t end) {
    if (first != std::string::npos && narrowest < 0.96) {
      const double f = narrowest < 0.71 ? 0.77 : narrowest < 0.81 ? 0.85 : narrowest < 0.91 ? 0.93 : 0.95;
      for (size_t i = first; i < end; ++i)
        if (!lines[i].runs.empty() && lines[i].table < 0)
          lines[i].sizeFactor = f;
    }
    first = std::string::npos;
    narrowest = 1;
  };
  bool open = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const DocLine& line = lines[i];
    if (line.runs.empty() || line.table >= 0)
      continue;
    const double s = std::isfinite(line.size) ? line.size : 0;
    const bool near = open && std::fabs(s - size) < 1;
    if (s <= 6) {
      // Small print neither joins nor sets a group's size; beside other
      // sizes it ends the group.
      if (!near) {
        close(i);
        open = false;
      }
      continue;
    }
    if (!near) {
      close(i);
      open = true;
      size = s;
    }
    if (first == std::string::npos) {
      first = i;
      size = s;
    }
    const double r = std::isfinite(line.condensed) && line.condensed > 0 ? line.condensed : 1;
    narrowest = std::min(narrowest, r);
  }
  close(lines.size());
}

namespace PDF2DocumentDetail {

// The evidence one column of a column set gives of where its paragraphs
// end, read row by row in the column's order (the lines of one row make
// one). column: the indices of the column's lines in page order; the lines
// that begin a paragraph are marked in starts. A row's measures come from
// its first and last tokens, as the page sets them: a ragged start (a wide
// gap inside a row or a row starting right of the paragraph's left) seen
// twice, an indented row after the third, a short row, a wider step than
// the rows around it, a change of font or size, and a contents entry's
// dot leader each part the column.
void MarkColumnParagraphEnds(const std::vector<DocLine>& lines, const std::vector<size_t>& column,
                             std::vector<bool>& starts) {
  struct Row {
    size_t first = 0;
    int tokens = 0;
    double headLeft = 0, headBottom = 0, headSize = 0, tailRight = 0, tailSize = 0;
    double widestGap = 0, minLeft = 0;
    FontID headFont = 0, tailFont = 0;
    bool leader = false;
    double Width() const { return tailRight - headLeft; }
  };
  std::vector<Row> rows;
  for (size_t k : column) {
    const DocLine& line = lines[k];
    const DocLine::TokenEnds& e = line.ends;
    if (!rows.empty() && e.row >= 0 && e.row == lines[rows.back().first].ends.row) {
      Row& row = rows.back();
      row.widestGap = std::max({row.widestGap, e.widestGap, e.headLeft - row.tailRight});
      row.tailRight = e.tailRight;
      row.tailSize = e.tailSize;
      row.tailFont = e.tailFont;
      row.tokens += line.tokens;
      row.minLeft = std::min(row.minLeft, line.left);
      row.leader = row.leader || e.leader;
      continue;
    }
    Row row;
    row.first = k;
    row.tokens = line.tokens;
    row.headLeft = e.headLeft;
    row.headBottom = e.headBottom;
    row.headSize = e.headSize;
    row.headFont = e.headFont;
    row.tailRight = e.tailRight;
    row.tailSize = e.tailSize;
    row.tailFont = e.tailFont;
    row.widestGap = e.widestGap;
    row.minLeft = line.left;
    row.leader = e.leader;
    rows.push_back(row);
  }
  if (rows.size() < 2)
    return;
  // n: rows of the open paragraph; count: its evidence of a ragged start;
  // d: its leftmost token (unset while hasLeft is false).
  int n = 0, count = 0;
  double d = 0;
  bool hasLeft = false, leader = false;
  const auto indented = [&](const Row& r) { return hasLeft && r.headLeft - d > r.headSize / 5; };
  const auto evidence = [&](const Row& r) {
    if (r.tokens > 1 && r.widestGap > r.tailSize)
      ++count;
    else if (indented(r))
      ++count;
  };
  const auto take = [&](const Row& r) {
    d = hasLeft ? std::min(d, r.minLeft) : r.minLeft;
    hasLeft = true;
    leader = leader || r.leader;
  };
  take(rows[0]);
  for (size_t i = 1; i < rows.size(); ++i) {
    const Row& p = rows[i - 1];
    const Row& next = rows[i];
    if (n == 0) {
      n = 1;
      count = 0;
      leader = false;
      hasLeft = false;
    } else {
      evidence(p);
      const Row* before = i >= 2 ? &rows[i - 2] : nullptr;
      const double stepIn = before ? p.headBottom - before->headBottom : 0;
      const double stepOut = next.headBottom - p.headBottom;
      if (count >= 2 || (n >= 3 && indented(p)) ||
          (n >= 2 && before && (before->Width() < 0.75 * p.Width() || stepIn > 1.44 * stepOut))) {
        // The paragraph ends before p; walked again from p, p heads an
        // empty one, which the next row opens afresh.
        starts[p.first] = true;
        n = 1;
        count = 0;
        leader = false;
        hasLeft = false;
      } else {
        if ((n >= 2 && before && (stepOut > 1.44 * stepIn || p.Width() < 0.75 * before->Width())) ||
            std::fabs(p.tailSize - next.headSize) > 1.5 ||
            (p.tailFont != 0 && next.headFont != 0 && p.tailFont != next.headFont)) {
          starts[next.first] = true;
          count = 0;
          n = 0;
          hasLeft = false;
        }
        if (leader) {
          starts[next.first] = true;
          count = 0;
          n = 1;
          hasLeft = false;
        } else {
          ++n;
        }
      }
    }
    take(next);
  }
  if (n > 0) {
    const Row& last = rows.back();
    evidence(last);
    if (count >= 2 || (n >= 3 && indented(last)))
      starts[last.first] = true;
  }
}

} // namespace PDF2DocumentDetail

void PDF2Document::DetectParagraphBreaks(DocPage& page, bool bySize) {
  namespace D = PDF2DocumentDetail;
  std::vector<DocLine>& lines = page.lines;
  int next = 0;
  for (const DocLine& line : lines)
    next = std::max(next, line.paragraph + 1);
  // The numbers the lines were built with: a line built as a later line of
  // its paragraph that heads one after the split gets its stops as a head.
  std::vector<int> built(lines.size());
  for (size_t k = 0; k < lines.size(); ++k)
    built[k] = lines[k].paragraph;
  // The columns of column sets first, each on its own: where a column's
  // evidence begins a paragraph inside one, that paragraph's later lines
  // take a new number.
  {
    std::map<std::pair<int, int>, std::vector<size_t>> columns;
    for (size_t k = 0; k < lines.size(); ++k)
      if (lines[k].columnSet > 0 && lines[k].table < 0 && lines[k].tokens > 0 && !lines[k].runs.empty())
        columns[std::make_pair(lines[k].columnSet, lines[k].column)].push_back(k);
    std::vector<bool> starts(lines.size(), false);
    for (const auto& column : columns)
      D::MarkColumnParagraphEnds(lines, column.second, starts);
    std::map<int, int> current;
    std::set<int> seen;
    for (size_t k = 0; k < lines.size(); ++k) {
      const int number = lines[k].paragraph;
      if (number < 0)
        continue;
      const bool continues = !seen.insert(number).second;
      if (starts[k] && continues)
        current[number] = next++;
      const auto it = current.find(number);
      if (it != current.end())
        lines[k].paragraph = it->second;
    }
  }
  // Each block's leftmost line, by its number before any split.
  std::vector<int> original(lines.size());
  std::map<int, double> blockLeft;
  for (size_t k = 0; k < lines.size(); ++k) {
    const DocLine& line = lines[k];
    original[k] = line.paragraph;
    if (line.paragraph >= 0 && line.table < 0 && !line.runs.empty()) {
      auto it = blockLeft.emplace(line.paragraph, line.left).first;
      it->second = std::min(it->second, line.left);
    }
  }
  // The lines of a split paragraph after the split, and its later lines,
  // take a new number: (old number, new number) of the last split, given
  // to each later line as the scan reaches it.
  std::pair<int, int> renamed(-1, -1);
  const auto reach = [&](size_t k) {
    if (original[k] >= 0 && original[k] == renamed.first)
      lines[k].paragraph = renamed.second;
  };
  // The page's top margin (points) and its first text line: a paragraph
  // starting there near the margin is set apart from the next row sooner.
  const int heightTw = std::isfinite(page.height) ? static_cast<int>(std::min(31680.0, std::max(0.0, page.height * 20))) : 0;
  const DocMargins margins = FlowMargins(page);
  const double topMargin =
      (page.bands ? PlaceBands(page, margins.top, margins.bottom, heightTw).top : margins.top) / 20.0;
  size_t firstText = 0;
  while (firstText < lines.size() && lines[firstText].runs.empty() && lines[firstText].table < 0)
    ++firstText;
  size_t i = 0;
  while (i < lines.size()) {
    reach(i);
    // A block is scanned in pieces of at most kMaxScanned lines: the scans
    // restart after each cut, and no page holds a paragraph that long.
    constexpr size_t kMaxScanned = 2000;
    size_t end = i + 1;
    while (end < lines.size() && end - i < kMaxScanned) {
      reach(end);
      if (!D::ParagraphScan::Continues(lines, end))
        break;
      ++end;
    }
    if (end - i < 2) {
      i = end;
      continue;
    }
    const auto left = blockLeft.find(original[i]);
    D::ParagraphScan scan{page, i, end, bySize, left != blockLeft.end() ? left->second : lines[i].left};
    scan.pageTop = i == firstText ? topMargin + 2 : -1;
    size_t cut = scan.Run();
    // A paragraph of several lines is scanned again knowing its left and
    // size: rows indented past it under an indented row are apart.
    if (cut - i > 1) {
      D::ParagraphScan second{page, i, cut, bySize, scan.blockLeft, scan.minLeft, scan.measured};
      second.pageTop = scan.pageTop;
      cut = second.Run();
    }
    if (cut >= end) {
      i = end;
      continue;
    }
    renamed = std::make_pair(original[i], next++);
    for (size_t j = cut; j < end; ++j)
      reach(j);
    i = cut;
  }
  // A row that heads a paragraph only since the split takes a head's stops
  // (DocLine::splitHead).
  for (size_t k = 1; k < lines.size(); ++k) {
    DocLine& line = lines[k];
    const DocLine& before = lines[k - 1];
    if (built[k] < 0 || built[k] != built[k - 1] || line.paragraph == before.paragraph || line.table >= 0 ||
        before.table >= 0 || line.columnSet != before.columnSet || line.column != before.column)
      continue;
    line.splitHead = true;
  }
}

PDF2Document::PDF2Document(const WRT::DocInfo& docInfo, const ConversionPages& pages, const WRT::Options& options,
                           ConversionType type, const std::wstring& path, KOB::U8String* inMemoryResult,
                           ProgressMonitor* monitor, std::vector<std::wstring>* producedFiles)
    : FontTrackers(std::make_shared<WRT::FontTrackers>()), m_fonts(std::make_unique<DocumentFonts>(FontTrackers)),
      DocInfo(docInfo), PubData(std::make_shared<MSPubData>()), PPTData(std::make_shared<MSPPTData>()),
      Options(&options), Pages(pages) {
  HeaderHeight = options.GetHeaderSize();
  FooterHeight = options.GetFooterSize();
  const size_t n = pages.size();
  if (n == 0)
    WRT_THROW(operationNotAvailable);
  // The conversion's mode: the format family and its layout (the flowing
  // word-processor files re-flow the text, the exact ones place it).
  const bool IsRTFLike = type == RTF || type == RTFExact;
  const bool IsDOCX = type == DOCX || type == DOCXExact;
  const bool IsODT = type == ODT;
  const bool IsPPTX = type == PPTX;
  const bool IsDXFLike = type == DXF || type == DWG;
  const bool IsExact = type == RTFExact || type == DOCXExact;
  Flowing = type == RTF || type == DOCX;
  // Slides take image pages as they are when no OCR component can read them.
  const bool ConvertImagePagesFlag = options.GetConvertImagePages() || (IsPPTX && !OCR::IsAvailable());
  // The largest paper side (points) the format's readers take: 56 inches
  // for slides and 22 for ODT, whose pages beyond it are scaled down as a
  // whole; drawings have no limit, and RTF and DOCX refuse such a page.
  const double maxPageSide = IsPPTX ? 4032 : IsODT ? 1584 : 1e300;
  // Refusals come before any drawing or writing; a missing path names the
  // type asked for.
  const std::wstring typeText = std::to_wstring(static_cast<uint32_t>(type));
  switch (type) {
  case RTF:
  case RTFExact:
    if (path.empty() && !inMemoryResult)
      WRT_THROW(wrongParam, typeText);
    m_writer = std::make_unique<RTFDocumentWriter>(*m_fonts, IsExact, path, inMemoryResult);
    break;
  case DOCX:
  case DOCXExact:
    if (path.empty())
      WRT_THROW(wrongParam, typeText);
    m_writer = std::make_unique<DOCXDocumentWriter>(*m_fonts, IsExact, path);
    break;
  case ODT:
    if (path.empty())
      WRT_THROW(wrongParam, typeText);
    m_writer = std::make_unique<ODTDocumentWriter>(*m_fonts, path);
    break;
  case DXF:
    if (path.empty() || !producedFiles)
      WRT_THROW(wrongParam, typeText);
    m_writer = std::make_unique<DXFDocumentWriter>(*m_fonts, KOB::GetParentDirPath(path), KOB::GetFileDirName(path), n,
                                                   options.GetMultOutputFileNameDelim(), *producedFiles,
                                                   DXFDocumentWriter::SettingsOf(options));
    break;
  case PPTX:
    if (path.empty())
      WRT_THROW(wrongParam, typeText);
    m_writer = std::make_unique<PPTXDocumentWriter>(*m_fonts, path, DocInfo.Author);
    break;
  default: WRT_THROW(featureNotAvailable);
  }
  DocWriterRules rules;
  rules.boldRuns = options.GetBoldInRTF();
  rules.strikeGroups = options.GetStrikeInRTF();
  rules.fontRoundUp = options.GetFontRoundUpValueRTF();
  rules.plainTabStops = options.GetTabsInParNew();
  rules.exactRows = options.GetMSWordTablesExact();
  rules.landscape = options.GetLandscape();
  const bool minimalMargins = options.GetPageMargins() == Options::useDefault;
  rules.leftMargin = minimalMargins ? 0 : options.GetLeftMargin();
  rules.rightMargin = minimalMargins ? 0 : options.GetRightMargin();
  rules.topMargin = minimalMargins ? 1 : options.GetTopMargin();
  rules.bottomMargin = minimalMargins ? 1 : options.GetBottomMargin();
  if (options.GetNoColPars())
    rules.leftMargin = rules.rightMargin = 72;
  rules.bandMargins = minimalMargins && (options.GetAddHeader() || options.GetAddFooter());
  rules.headerBand = options.GetAddHeader();
  rules.footerBand = options.GetAddFooter();
  m_writer->SetRules(rules);
  // Four steps a page (drawn, laid out, ready to write, written); a single
  // page reports nothing.
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, 4 * static_cast<int64_t>(n), ProgressMonitor::Generic);
  DrawParams params;
  InitDrawParams(params, options);
  // Pictures are drawn for the formats that write them.
  const bool pictures = IsRTFLike || IsDOCX || IsODT || IsPPTX;
  params.images = pictures;
  // Word processors take turned words as text art behind the text, and
  // drawings as turned text: in the flow a watermark's size would push
  // the page's text onto pages of its own.
  const bool textArt = IsRTFLike || IsDOCX || IsODT || IsDXFLike;
  size_t pictureBytes = 0;
  // Graphics switched off leave the text alone: no pictures, shapes or
  // page backgrounds (tables keep their rules and fills).
  const bool graphics = pictures && !options.GetNoGraphicsInRTF() && !options.GetColParToPlainText();
  // Pictures are held at 300 samples an inch.
  const DocPictureSampling sampling;
  // Rules are drawn so that ruled tables are found; the formats that write
  // tables get them, the others keep their text as positioned lines.
  const bool tables = IsRTFLike || IsDOCX || IsODT;
  // Drawings, word-processor files and slides keep the page's lines and
  // filled areas as shapes.
  const bool shapes = IsDXFLike || IsRTFLike || IsDOCX || IsODT || IsPPTX;
  params.vectors = tables || shapes;
  params.linesToRTF = shapes;
  // Form fields as the options ask: pictures of their looks (a method of
  // controls falls back on the second one), never in a drawing.
  const Options::FormConversionMethod method = options.GetFormConversionMethod1();
  const bool asBitmap = method == Options::asBitmap ||
                        (method == Options::asControl && options.GetFormConversionMethod2() == Options::asBitmap);
  const int FormMethod = !IsDXFLike && asBitmap ? 2 : 0;
  params.formFieldMode = FormMethod;
  // The values the fields show are text the reader can select.
  params.FieldValuesAsText = params.formFieldMode == 2;
  // The word processors write a dot leader as a tab the dots lead to (the
  // slides' tabs have no leader: their dots stay text).
  params.LeadersAsTabs = IsRTFLike || IsDOCX || IsODT;
  // Flowing word-processor files carry the lines that repeat at the top and
  // the bottom of the pages as headers and footers; the tokenizer takes the
  // bands' lines out of the flow, the heights measured here sizing them.
  const bool bands = Flowing && (options.GetAddHeader() || options.GetAddFooter());
  WRT::Options drawOptions(options);
  // A drawing has no background picture to take turned words: they stay
  // text (turned MTEXT), whatever the option asks.
  if (IsDXFLike)
    drawOptions.SetRotatedCharsToBkgrnd(false);
  if (bands) {
    MeasureHeadersFooters(monitor, FormMethod, drawOptions.GetRotatedCharsToBkgrnd());
    drawOptions.SetHeaderSize(HeaderHeight);
    drawOptions.SetFooterSize(FooterHeight);
  }
  std::vector<std::wstring> headerTexts, footerTexts;
  for (const std::u16string& t : HeaderTexts)
    headerTexts.emplace_back(t.begin(), t.end());
  for (const std::u16string& t : FooterTexts)
    footerTexts.emplace_back(t.begin(), t.end());
  const bool reverseRightToLeft = (IsRTFLike || IsDOCX || IsODT || IsPPTX) && options.GetReverseArabicInRtfPPT();
  // Word processors keep page positions within 31680 twips: a larger page
  // (a poster, a drawing sheet) is refused, not squeezed. The sides are read
  // before the drawer starts, whose threads may turn a page (automatic
  // rotation) while it is drawn ahead; each page is still refused in its
  // turn, before its drawing is asked for.
  std::vector<bool> beyondWordPaper(n, false);
  if (IsRTFLike || IsDOCX)
    for (size_t k = 0; k < n; ++k) {
      const auto& page = pages[k].page;
      beyondWordPaper[k] = !(page && page->GetWidth() <= kMaxWordPageSide && page->GetHeight() <= kMaxWordPageSide);
    }
  AsyncPageDrawer drawer(drawOptions, params, FontTrackers, pages, monitor);
  // The page's lines, paragraphs, tables, pictures and shapes from its
  // drawn and marked tokens.
  auto lay = [&](size_t k, const std::shared_ptr<Tokenizer>& CurTokenizer, DocPage& page, bool GraphicsToBackground) {
    const auto& CurPage = pages[k].page;
    CurTokenizer->CalcLayout(false, options.GetOCR().GetMode(), 0);
    // The document's first page has no header or footer unless asked.
    const bool HeaderFooterOnPage = bands && (CurPage->GetNo() != 1 || options.GetDrawHeadFootOn1stPage());
    CurTokenizer->SortTokensForDocument(HeaderFooterOnPage, headerTexts, footerTexts);
    // Pictures ahead of the text they stand beside come with it, where the
    // flowing word processors anchor them to its paragraph.
    if (Flowing && options.GetAnchorGraphicsToPar() && !GraphicsToBackground)
      AnchorGraphicsIntoFlow(CurTokenizer->sequentialTokens, TokenOrderSaved);
    // A drawing's writer takes the page's blocks from a copy of its own, the
    // tokenizer's list left as the later steps of the page find it. Its
    // order stays the reading order: the blocks put in drawing order were
    // measured to part the text further from the page's reading order on
    // overlaid and form pages.
    if (IsDXFLike) {
      DeleteTokenChain(PageBlocks);
      PageBlocks = nullptr;
      PageBlocks = CopyPageBlocks(CurTokenizer->sequentialTokens);
    }
    Token* const first = IsDXFLike ? PageBlocks : CurTokenizer->sequentialTokens;
    page.bands = HeaderFooterOnPage;
    // Rules under (or through) words the word processors write as the
    // words' underline (strike-out); the rules then go unwritten.
    const bool decorations = (IsRTFLike || IsDOCX) && options.GetHorLinesToUnderlined() &&
                             !options.GetNoGraphicsInRTF() && !options.GetColParToPlainText();
    if (decorations)
      CurTokenizer->ApplyUnderlines(first);
    page.number = CurPage->GetNo();
    page.width = PDF2DocumentDetail::Finite(CurPage->GetWidth());
    page.height = PDF2DocumentDetail::Finite(CurPage->GetHeight());
    // Flowing lines are measured in the fonts the writers name, to be fitted
    // to their page widths.
    const bool flowing = Flowing || IsODT;
    // The frames of the exact layouts and the slides' text boxes set their
    // words apart at tab stops too.
    const bool exact = IsExact || IsPPTX;
    // Right-to-left text is stored in reading order (DOCX marks its runs
    // and paragraphs right to left); text the page gave in reading order
    // stays.
    if (reverseRightToLeft)
      ReorderDrawnRightToLeft(first, *CurTokenizer);
    // The paragraph writers keep a word running past the paper's right edge
    // on the page: a reader would wrap or cut it there.
    if (flowing || exact)
      KeepTokensOnPage(first, page.width);
    BuildPage(first, page, tables ? &CurTokenizer->gridTables : nullptr, graphics ? &pictureBytes : nullptr, textArt,
              flowing || exact ? this : nullptr, options.GetFontRoundUpValueRTF(),
              options.GetEuropNumbers(), sampling, params.LeadersAsTabs);
    if (CurTokenizer->lines)
      AddClipPolygons(*CurTokenizer->lines, page);
    DropSmallShifts(page, options.GetMinVertShift());
    if (IsPPTX)
      CondensePPTXFontSizes(page);
    for (const auto& set : CurTokenizer->colPars) {
      page.columnSets.emplace_back();
      for (const auto& span : set)
        page.columnSets.back().emplace_back(span.pos / 20.0, span.width / 20.0);
    }
    // The page's shapes are known before its paragraphs are measured: a
    // rule beside a paragraph lets it take a little more width.
    if (shapes && CurTokenizer->shapes) {
      if (graphics || IsDXFLike)
        CollectShapes(*CurTokenizer->shapes, page);
      if (decorations) {
        std::vector<int32_t> used;
        for (const Tokenizer::UsedHLine& r : CurTokenizer->usedHLines)
          if (r.a < 0 && r.b < 0)
            used.push_back(r.id);
        DropDecorationRules(page, used);
      }
      // A drawing keeps every shape; a word processor is given the ones its
      // tables do not draw, as many as it can still lay out.
      // DOCX and RTF join connected strokes into polylines before the count
      // is taken (the other formats write each stroke as a line of its own):
      // LibreOffice reads a page of thousands of RTF lines for minutes.
      const bool joined = IsDOCX || IsRTFLike;
      if (!IsDXFLike) {
        if (tables)
          ShadeCells(page, CurTokenizer->rects);
        DropTableRules(page, joined ? page.Shapes.size() : PDF2DocumentDetail::kMaxPageShapes);
      }
      if (joined) {
        PDF2DocumentDetail::JoinStrokes(page.Shapes);
        if (page.Shapes.size() > PDF2DocumentDetail::kMaxPageShapes)
          page.Shapes.resize(PDF2DocumentDetail::kMaxPageShapes);
      }
    }
    // A page beyond the largest paper the format's readers take is scaled
    // down as a whole before its paragraphs are measured, so that it stays
    // one page of the same look (the page's own measures above, in its
    // tables, rules and fills, are matched unscaled).
    const double pageHeight = page.height;
    ScalePage(page, FitScale(page.width, page.height, maxPageSide));
    // The flowing word-processor page's margins, before its paragraphs are
    // measured against them.
    if (Flowing || (IsODT && options.GetPageMargins() != Options::calculate))
      ChooseMargins(page, options);
    else if (IsODT && options.GetPageMargins() == Options::calculate && !FitsFallbackMargins(page))
      // ODT keeps its own half-inch margins, but not where the page's text
      // is wider than the area between them: a timetable across the paper
      // would be squeezed into it and flow onto further pages.
      CalcAutoMargins(page);
    // Flowing paragraphs keep wide pitches (double-spaced text): only the
    // framed layouts part lines further apart than the size allows.
    // Drawings keep no paragraphs.
    if (!IsDXFLike)
      DetectParagraphBreaks(page, !flowing);
    SeparateLabelledLines(page);
    // Flowing paragraphs get their alignment, indents and line ends.
    if (flowing || exact) {
      FrameParagraph::Rules rules;
      rules.noJustifyAlign = options.GetNoJustifyAlign();
      rules.noRightIndent = options.GetNoRightIndent();
      rules.adjustParWidth = options.GetAdjustParWidth();
      rules.lineBreaks = options.GetLineBreaks();
      // Without column sets the rows stay as the page breaks them.
      rules.breakEveryRow = options.GetLFInEachParRow() || options.GetNoColPars();
      rules.keepHyphens = options.GetKeepHyphens();
      rules.lineFeeds = static_cast<int>(options.GetLineFeeds());
      rules.scaleLimit = static_cast<int>(options.GetScalingForFontExpandUpLimit());
      rules.keepFontScale = options.GetKeepFontScaleOnPage();
      rules.ocr = CurPage->NeedsOCR(options.GetOCR().GetMode(), ConvertImagePagesFlag, monitor);
      if (flowing) {
        FrameParagraph::MarkParagraphs(page, FlowMargins(page).right, rules);
        FrameParagraph::MarkPositioned(page, options.GetFooterDistance());
      }
      else
        FrameParagraph::MarkFrames(page, rules);
    }
    // Pictures and shapes in a band go with the band's lines, when the page has
    // band lines (or bands are drawn without them).
    const bool HeaderFooterHasContent =
        options.GetDrawHeadFootIfNoTokInside() || CurTokenizer->headerFound || CurTokenizer->footerFound;
    if (HeaderFooterOnPage && options.GetImagesToHeaderFooter() && HeaderFooterHasContent) {
      // The band areas reach whole points from the page's edges (0: no band).
      const double spacing = options.GetHeaderLineSpacing();
      const double HeaderAreaHeight =
          options.GetAddHeader() && HeaderHeight > 0 ? std::trunc(spacing + HeaderHeight) : 0;
      const double FooterAreaHeight =
          options.GetAddFooter() && FooterHeight > 0 ? std::trunc(spacing + FooterHeight) : 0;
      MoveBandObjects(page, HeaderAreaHeight > 0 ? HeaderAreaHeight * page.scale : -1.0,
                      FooterAreaHeight > 0 ? (pageHeight - FooterAreaHeight) * page.scale : 1e300);
    }
    // Pictures and shapes that go with the paragraphs beside them, once the
    // paragraphs are known and the bands have taken theirs (the shapes in
    // the bands their ordering left on the tokenizer).
    const bool wordFlow = (Flowing && (IsRTFLike || IsDOCX)) || IsODT;
    if (wordFlow && options.GetAnchorGraphicsToPar())
      AnchorPictures(page);
    // Shapes go with the paragraphs beside them only in a flowing word
    // processor file.
    const bool AnchorPar = wordFlow && !IsODT && options.GetAnchorVGrToPar();
    if (AnchorPar) {
      if (page.scale == 1) {
        AnchorShapes(page, CurTokenizer->Blocks);
      } else {
        std::list<ShapeBlock> blocks = CurTokenizer->Blocks;
        for (ShapeBlock& b : blocks) {
          b.Top *= page.scale;
          b.Bottom *= page.scale;
        }
        AnchorShapes(page, blocks);
      }
    }
    // Once the paragraphs have measured against them and the bands have taken
    // theirs, DOCX and RTF shapes alike are grouped.
    if (IsDOCX || IsRTFLike) {
      PDF2DocumentDetail::GroupShapes(page.Shapes, page.pictures);
      PDF2DocumentDetail::GroupShapes(page.headerShapes, page.headerPictures);
      PDF2DocumentDetail::GroupShapes(page.footerShapes, page.footerPictures);
    }
  };
  // A page that fails leaves no copy behind: the conversion runs in the
  // constructor, whose failure the destructor does not see.
  struct PageBlocksRelease {
    Token*& head;
    ~PageBlocksRelease() {
      DeleteTokenChain(head);
      head = nullptr;
    }
  } pageBlocksRelease{PageBlocks};
  for (size_t k = 0; k < n; ++k) {
    const auto& CurPage = pages[k].page;
    std::shared_ptr<Tokenizer> CurTokenizer;
    std::shared_ptr<Draw> draw;
    if (beyondWordPaper[k])
      WRT_THROW(outDocCannotFitData, std::to_wstring(CurPage ? CurPage->GetNo() : 0));
    drawer.Draw(CurPage, CurTokenizer, draw);
    CurTokenizer->MarkSelectedTokens(pages[k].selections);
    progress.SetProgress(4 * static_cast<int64_t>(k) + 1);
    TokenOrderSaved = false;
    RotatedTokenCount = PrepareTokens(CurTokenizer->tokens, type, CurTokenizer.get());
    // Characters of no known Unicode value are read again from the page by
    // an OCR component, where one is there and the page is not one it
    // recognises as a whole anyway.
    if (!IsDXFLike && OCR::IsAvailable() && options.GetOCR().GetExtractInvalidChars() &&
        !CurPage->NeedsOCR(options.GetOCR().GetMode(), ConvertImagePagesFlag, monitor))
      ReplaceInvalCharsWithOCR(
          CurTokenizer->tokens,
          [&] {
            bool done = false;
            return OCR::Do(CurTokenizer.get(), pages[k].selections, done, monitor);
          },
          options.GetShowInvalidUnicodeChars());
    // A raster-to-vector component, where one is there, turns the picture of
    // a page that needs it into drawing before the layout.
    if (IsDXFLike && R2V::IsAvailable() && CurPage->NeedsR2V(options.GetR2V().GetMode(), monitor))
      CurTokenizer->SaveTokensAndDoR2V(pages[k].selections, monitor);
    const bool GraphicsOn = graphics && draw;
    const PageBackground::Decision decision =
        GraphicsOn ? PageBackground::Decide(PageBackground::FactsOf(*CurTokenizer), options, IsRTFLike || IsDOCX)
                   : PageBackground::Decision();
    // Shapes anchored to the paragraphs beside them go top first, in bands
    // each kept in the page's drawing order; the bands' extents are left on
    // the tokenizer for the paragraphs.
    Shapes = CurTokenizer->ShapesCursor();
    if (shapes && decision.VectorsAsShapes && options.GetAnchorVGrToPar() && !IsODT && !IsDXFLike && !IsPPTX) {
      SortShapesByYMin(Shapes);
      CurTokenizer->ClearBlocks();
      SeparateAndSortShapesByZord(Shapes, CurTokenizer->Blocks);
      if (!Shapes.IsEnd())
        CurTokenizer->shapesBegin = Shapes.GetPosition();
    }
    DocPage page;
    lay(k, CurTokenizer, page, decision.GraphicsToBackground);
    progress.SetProgress(4 * static_cast<int64_t>(k) + 2);
    // What of the page's graphics has no object form goes into a picture
    // behind the text; what the picture holds is not written apart again.
    if (GraphicsOn) {
      // A table written with its rules and shading leaves them out of the
      // picture: drawn there too they would show doubled, a shade off.
      if (tables && options.GetMSWordTables() && !page.tables.empty()) {
        std::vector<ExcludedPath> excluded;
        for (const Tokenizer::UsedHLine& r : CurTokenizer->usedHLines)
          excluded.push_back({r.id, r.a, r.b});
        const size_t had = excluded.size();
        std::vector<int> written;
        for (const DocTable& t : page.tables)
          if (t.grid >= 0 && static_cast<size_t>(t.grid) < CurTokenizer->gridTables.size()) {
            written.push_back(t.grid);
            // The drawn pieces per path: the merged page lines no longer
            // know the paths they came from.
            ExcludeTableBorders(CurTokenizer->gridTables[static_cast<size_t>(t.grid)], CurTokenizer->extraHLines,
                                CurTokenizer->extraVLines, excluded);
          }
        if (options.GetUseFilledRects())
          ExcludeTableShadings(CurTokenizer->gridTables, written, CurTokenizer->rects, excluded);
        for (size_t i = had; i < excluded.size(); ++i)
          CurTokenizer->usedHLines.push_back({excluded[i][0], excluded[i][1], excluded[i][2]});
      }
      const size_t before = page.pictures.size();
      PageBackground::AddTo(*draw, *CurTokenizer, decision, page, pictureBytes, PDF2DocumentDetail::kMaxPictureBytes,
                            monitor);
      const size_t drawn = page.pictures.size() - before;
      if (drawn > 0 && decision.GraphicsToBackground) {
        page.pictures.resize(drawn);
        page.headerPictures.clear();
        page.footerPictures.clear();
      }
      if (drawn > 0 && !decision.VectorsAsShapes) {
        page.Shapes.clear();
        page.headerShapes.clear();
        page.footerShapes.clear();
      }
      // The pieces that lie in a band go with the band's part.
      if (drawn > 0 && (IsDOCX || IsRTFLike))
        TakeBandBackgroundPieces(page, drawn);
    }
    m_fonts->SetScale(page.scale);
    progress.SetProgress(4 * static_cast<int64_t>(k) + 3);
    m_writer->WritePage(page);
    RotatedTokenCount = 0;
    DeleteTokenChain(PageBlocks);
    PageBlocks = nullptr;
    RestoreTokenOrder(CurTokenizer->sequentialTokens, TokenOrderSaved);
    MeasuredFontID = 0;
    progress.SetProgress(4 * static_cast<int64_t>(k) + 4);
  }
  m_writer->Finish();
}

PDF2Document::~PDF2Document() { DeleteTokenChain(PageBlocks); }

} // namespace WRT
} // namespace Brevanteclor
