#include "engine/writers/document/RTFDocumentWriter.h"

#include "common/FileSystem.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/TextUtilities.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <locale>

namespace Brevanteclor {
namespace WRT {

namespace {

// Where a shape's box counts from: across always from the paper's left;
// down from the paper's top, or from the top of the paragraph that holds
// it (readers that take the shape's own properties over these keywords
// find the same in posrelv).
const char* const kPagePlace = "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore";
const char* const kParagraphPlace = "\\shpbxpage\\shpbxignore\\shpbypara\\shpbyignore";
const char* const kParagraphProperty = "{\\sp{\\sn posrelv}{\\sv 2}}";

} // namespace

RTFDocumentWriter::RTFDocumentWriter(DocumentFonts& fonts, bool exact, const std::wstring& path, KOB::U8String* out)
    : m_fonts(fonts), IsExact(exact), m_path(path), m_out(out) {
  BodyStream.imbue(std::locale::classic());
}

int RTFDocumentWriter::Twips(double points) {
  if (!std::isfinite(points))
    return 0;
  return static_cast<int>(std::round(std::min(31680.0, std::max(0.0, points * 20))));
}

bool RTFDocumentWriter::SwitchRTFFont(FontID font) {
  if (font == CurFontID && CurFontID != 0)
    return false;
  const size_t f = m_fonts.Use(font);
  const DocumentFonts::Entry& e = m_fonts.GetEntries()[f];
  const double s = std::isfinite(e.size) ? std::min(1000.0, std::max(0.5, e.size)) : 12;
  const bool struck = e.strikeOut && Rules.strikeGroups;
  if (StrikeGroupOpen && !struck)
    CloseStrikeGroup();
  CurFontFace = e.family;
  CurFontName = e.name;
  CurColor = e.color;
  CurBold = e.bold && Rules.boldRuns;
  CurItalic = e.italic;
  RTFBody() << "\\ul0\\nosupersub\\cf" << f + 1 << "\\f" << m_fonts.FamilyOf(f) + 1 << "\\fs"
            << std::max(1, static_cast<int>(2 * s + 2 * Rules.fontRoundUp));
  if (Rules.boldRuns)
    RTFBody() << (CurBold ? "\\b" : "\\b0");
  RTFBody() << (CurItalic ? "\\i" : "\\i0");
  const bool underline = e.underline;
  if (underline)
    RTFBody() << "\\ul";
  if (struck && !StrikeGroupOpen) {
    RTFBody() << "{\\strike";
    StrikeGroupOpen = true;
    m_shiftOutsideStrike = CurShift;
  }
  RTFBody() << " ";
  CurFontID = font;
  return underline;
}

void RTFDocumentWriter::CloseStrikeGroup() {
  RTFBody() << "}";
  StrikeGroupOpen = false;
  // The raise set inside the group ended with it.
  CurShift = m_shiftOutsideStrike;
}

void RTFDocumentWriter::WriteTab(int pos, bool right, bool dotted) {
  RTFBody() << (dotted ? "\\tldot" : "") << (right ? "\\tqr\\tx" : "\\tx") << pos;
}

void RTFDocumentWriter::WriteParagraphTabStops(const DocPage& page, size_t i, int origin, int rightMargin) {
  const std::vector<int> dotted = ParagraphDottedStops(page, i, origin, rightMargin);
  for (int stop : ParagraphTabStops(page, i, origin, rightMargin)) {
    const bool leader = IsDottedStop(dotted, stop);
    if (Rules.plainTabStops || leader)
      WriteTab(stop, false, leader);
  }
}

int RTFDocumentWriter::BodyPos() {
  const std::streamoff pos = RTFBody().tellp();
  return static_cast<int>(std::max<std::streamoff>(0, std::min<std::streamoff>(pos, INT32_MAX)));
}

void RTFDocumentWriter::InsertRTFText(int pos, const std::string& text) {
  const int end = BodyPos();
  if (pos < 0 || pos > end)
    return;
  const std::string after = ReadStreamText(RTFBody(), pos, static_cast<size_t>(end - pos));
  SeekBack(RTFBody(), static_cast<unsigned>(end - pos));
  RTFBody() << text << after;
}

void RTFDocumentWriter::InsertRTFLineBreak(int pos) {
  if (pos <= 0)
    return;
  // The characters about pos tell whether a break stands there already.
  const int from = std::max(0, pos - 7);
  const std::string near = ReadStreamText(RTFBody(), from, static_cast<size_t>(pos + 6 - from));
  const size_t found = near.find("\\line");
  if (found != std::string::npos) {
    const int q = static_cast<int>(found) + from - (pos - 7);
    if (q <= 2 || (q >= 6 && q <= 8))
      return;
  }
  const size_t at = static_cast<size_t>(pos - from);
  InsertRTFText(pos, at < near.size() && near[at] == ' ' ? "\\line" : "\\line ");
}

void RTFDocumentWriter::InsertRTFSpaceAfter(int& pos, int& other, int twips) {
  if (pos <= 0)
    return;
  const std::string word = "\\sa" + std::to_string(twips);
  const int old = pos;
  InsertRTFText(pos, word);
  pos += static_cast<int>(word.size());
  if (old < other)
    other += static_cast<int>(word.size());
}

void RTFDocumentWriter::WriteTextRun(const DocLine& line, bool dropHyphen, const std::vector<int>* stops,
                                     bool laterLine) {
  // The line's runs switch the character format where it changes: the
  // paragraph head before the line set its own size, so its first run
  // writes the whole format.
  StrikeGroupOpen = false;
  CurFontID = 0;
  CurShift = 0;
  m_link.clear();
  LineStartPos = BodyPos();
  bool rowBroken = false;
  bool underline = false;
  DocRun::Fit fit{};
  for (size_t i = 0; i < line.runs.size(); ++i) {
    const DocRun& run = line.runs[i];
    const DocRun::Fit runFit = RunFit(line, run, &DocRun::rtfFit);
    if (run.link != m_link) {
      // A struck-out group of the link's text ends inside its field.
      if (StrikeGroupOpen)
        CloseStrikeGroup();
      if (!m_link.empty()) {
        // The field's group ends, and the format set inside it with it.
        RTFBody() << "}}";
        underline = false;
        CurShift = m_shiftOutsideLink;
      }
      m_link = run.link;
      // The address is percent-encoded: no quote, blank or brace is left in
      // it. The instruction and the result stand bare in their groups: with
      // each in a group of its own LibreOffice lost the link's text.
      if (!m_link.empty()) {
        RTFBody() << "{\\field{\\*\\fldinst HYPERLINK \"" << m_link << "\"}{\\fldrslt ";
        LinkFontReset = true;
        m_shiftOutsideLink = CurShift;
      }
      CurFontID = 0;
    }
    if (LinkFontReset && m_link.empty()) {
      // The format the field's result set ended with it.
      CurFontID = 0;
      LinkFontReset = false;
    }
    // A run of its own width writes its spacing and scale, and the format
    // again after them; they go outside a struck-out group, which the
    // switch may close.
    if (i == 0 || runFit.scale != fit.scale || runFit.spacing != fit.spacing) {
      if (StrikeGroupOpen && !(m_fonts.GetEntries()[m_fonts.Use(run.font)].strikeOut && Rules.strikeGroups))
        CloseStrikeGroup();
      RTFBody() << "\\expndtw" << runFit.spacing << "\\charscalex" << runFit.scale;
      fit = runFit;
      CurFontID = 0;
    }
    // A raised or lowered stretch begins and ends with the whole format.
    if (run.shift != CurShift)
      CurFontID = 0;
    if (run.font != CurFontID || CurFontID == 0) {
      underline = SwitchRTFFont(run.font);
      // Raised and lowered text keeps its size and moves by its shift:
      // LibreOffice sets superscripts apart from the word they stand in.
      if (run.shift > 0)
        RTFBody() << "\\up" << run.shift << " ";
      else if (run.shift < 0)
        RTFBody() << "\\dn" << -run.shift << " ";
      // A figure lowered by two points below text that stands on the row's
      // baseline needs room under the paragraph for its descent.
      if (run.shift == -4 && !subSpace && i > 0) {
        const double rise = (line.RowBaseline - line.runs[i - 1].Bottom) * 2;
        if (std::isfinite(rise) && std::abs(-static_cast<int>(std::max(-1e6, std::min(1e6, rise))) - 4) > 3) {
          InsertRTFSpaceAfter(HeadEnd, LineStartPos, 40);
          subSpace = true;
        }
      }
      else if (CurShift != 0)
        RTFBody() << "\\up0 ";
      CurShift = run.shift;
    }
    // A word set apart goes to its tab stop, or after a blank without one;
    // an indented line starts at its stop.
    const bool stop = (Rules.plainTabStops || run.dotted) && stops && i < stops->size() && (*stops)[i] > 0;
    if (stop && run.dotted && i > 0) {
      if (laterLine && !rowBroken) {
        InsertRTFLineBreak(LineStartPos);
        rowBroken = true;
      }
      // The leader's dots are set unscaled, unspaced and not underlined;
      // the word after the tab takes its own fit and underline again.
      if (underline)
        RTFBody() << "\\ul0";
      RTFBody() << "\\expndtw0\\charscalex100\\tab ";
      if (runFit.scale != 100 || runFit.spacing != 0)
        RTFBody() << "\\expndtw" << runFit.spacing << "\\charscalex" << runFit.scale << " ";
      if (underline)
        RTFBody() << "\\ul ";
    } else if (run.tabAt >= 0 && i > 0) {
      // A later line with a word at a stop is a row of its own: run on
      // after the line before, its stop would count from that line's end.
      if (stop && laterLine && !rowBroken) {
        InsertRTFLineBreak(LineStartPos);
        rowBroken = true;
      }
      RTFBody() << (stop ? "\\tab " : " ");
    }
    else if (i == 0 && (line.indented || line.beside) && stop)
      RTFBody() << "\\tab ";
    else if (run.wide && i > 0)
      RTFBody() << " ";
    // A hyphenated word joined to the next line's first loses its hyphen.
    if (dropHyphen && i + 1 == line.runs.size() && !run.text.empty() && run.text.back() == u'-')
      RTFBody() << MarkupText::RTF(run.text.substr(0, run.text.size() - 1));
    else
      RTFBody() << MarkupText::RTF(run.text);
  }
  if (StrikeGroupOpen) {
    CloseStrikeGroup();
    CurFontID = 0;
  }
  if (!m_link.empty()) {
    RTFBody() << "}}";
    underline = false;
    CurShift = m_shiftOutsideLink;
    m_link.clear();
    CurFontID = 0;
  }
  LinkFontReset = false;
  // What follows the line (a blank, a break, the paragraph's end) stands
  // on the baseline and without the line's underline.
  if (CurShift != 0)
    RTFBody() << "\\up0 ";
  CurShift = 0;
  if (underline)
    RTFBody() << "\\ul0 ";
}

void RTFDocumentWriter::MSWordTable(const DocTable& table, int left) {
  const size_t columns = table.ColumnCount();
  for (size_t r = 0; r < table.RowCount(); ++r) {
    const int height = std::max(20, Twips(table.rows[r + 1]) - Twips(table.rows[r]));
    // A row takes its page height from its cells' lines, each of an exact
    // height, and the space after them: LibreOffice breaks a long table
    // whose rows declare a height (exact or least) far above the page's
    // bottom. So exact rows are made by their lines; a row with cells
    // merged down, or every row when exact rows are not asked for, keeps a
    // least height.
    const bool merged = table.RowMergedDown(r);
    const bool least = merged || !Rules.exactRows;
    if (least)
      RTFBody() << "\n\\trowd\\trgaph0\\trrh" << height;
    else
      RTFBody() << "\n\\trowd\\trgaph0";
    RTFBody() << "\\trleft" << Twips(table.columns[0]) - left << "\n";
    // The row's cells: a merged area is one cell as wide as its columns,
    // marked first of its column's merge, or merged into the one above.
    std::vector<size_t> written;
    // Cell edges rise: a rule closer than a twip to the one before still
    // leaves its cell a twip wide.
    int edge = Twips(table.columns[0]) - left;
    for (size_t c = 0; c < columns; ++c) {
      const size_t k = r * columns + c, owner = table.Owner(k);
      if (owner % columns != c)
        continue;
      size_t across = 0, down = 0;
      table.Span(owner, across, down);
      if (owner == k && down > 1)
        RTFBody() << "\\clvmgf\\clvertalt";
      else if (owner != k)
        RTFBody() << "\\clvmrg\\clvertalt";
      else
        RTFBody() << "\\clvertalt";
      edge = std::max(edge + 1, Twips(table.columns[std::min(columns, c + std::max<size_t>(1, across))]) - left);
      // The rules the page draws along the cell (a side without one has
      // none), in their colours; then the cell's fill.
      const DocTable::Look look = table.LookOf(owner);
      struct Side {
        const char* ruled;
        const char* none;
        int32_t colour;
      };
      const Side sides[] = {{"\\clbrdrt\\brdrs\\brdrcf", "\\clbrdrt\\brdrnone", look.top},
                            {"\\clbrdrl\\brdrs\\brdrcf", "\\clbrdrl\\brdrnone", look.left},
                            {"\\clbrdrr\\brdrs\\brdrcf", "\\clbrdrr\\brdrnone", look.right},
                            {"\\clbrdrb\\brdrs\\brdrcf", "\\clbrdrb\\brdrnone", look.bottom}};
      for (const Side& side : sides) {
        if (side.colour < 0)
          RTFBody() << side.none;
        else
          RTFBody() << side.ruled << ColourMark(side.colour) << "\\brdrw14";
      }
      if (look.fill >= 0)
        RTFBody() << "\\clcbpat" << ColourMark(look.fill);
      RTFBody() << "\\cltxlrtb\\cellx" << edge << "\n";
      written.push_back(owner == k ? k : SIZE_MAX);
    }
    static const std::vector<DocLine> none;
    for (size_t w = 0; w < written.size(); ++w) {
      const size_t k = written[w];
      const std::vector<DocLine>& lines = k != SIZE_MAX ? table.cells[k] : none;
      // A cell without text of a row that has its height is an empty
      // paragraph at the left, the table's very first one in the table's
      // size; a row made by its lines keeps its height in every cell.
      if (lines.empty() && least) {
        RTFBody() << "\\pard\\intbl\\li0\\sb0" << (r == 0 && w == 0 ? "\\fs20" : "") << "\\cell\n";
        continue;
      }
      const CellFlow flow = CellParagraphs(lines, least ? 0 : height);
      double cellLeft = 0, cellTop = 0, cellRight = 0, cellBottom = 0;
      const bool placed = k != SIZE_MAX && table.Area(k, cellLeft, cellTop, cellRight, cellBottom);
      for (size_t p = 0; p < flow.paragraphs.size(); ++p) {
        const CellFlow::Paragraph& par = flow.paragraphs[p];
        if (p > 0)
          RTFBody() << "\\par\n";
        RTFBody() << "\\pard\\plain\\intbl";
        const int flushRight = placed ? CellFlushRight(lines, par, cellLeft, cellRight) : -1;
        if (flushRight >= 0)
          RTFBody() << "\\qr\\ri" << flushRight;
        if (!least)
          RTFBody() << "\\sl-" << par.line << "\\slmult0\\sa" << (p + 1 == flow.paragraphs.size() ? flow.after : 0);
        RTFBody() << " ";
        // A cell's paragraph keeps the space its row is built with.
        HeadEnd = 0;
        for (size_t i = par.first; i < par.end; ++i) {
          if (i > par.first)
            RTFBody() << " ";
          WriteTextRun(lines[i]);
        }
      }
      RTFBody() << "\\cell\n";
    }
    RTFBody() << "\\row\n";
  }
  // The text after the table is a paragraph of its own again.
  RTFBody() << "\\pard\\plain\n";
}

void RTFDocumentWriter::WriteShapes(const DocShape& shape, bool band, int paragraphTop) {
  if (shape.points.size() < 2 || (shape.filled && shape.points.size() < 3))
    return;
  int left = Twips(shape.points[0].first), right = left, top = Twips(shape.points[0].second), bottom = top;
  for (const auto& p : shape.points) {
    left = std::min(left, Twips(p.first));
    right = std::max(right, Twips(p.first));
    top = std::min(top, Twips(p.second));
    bottom = std::max(bottom, Twips(p.second));
  }
  // An area without extent shows nothing.
  if (shape.filled && (right == left || bottom == top))
    return;
  // RTF shape colours count red + 256 green + 65536 blue.
  const uint32_t c = static_cast<uint32_t>(shape.color);
  const uint32_t bgr = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  // Placed from the paragraph it stands with, or from the page.
  const bool CurAnchor = paragraphTop >= 0;
  const int shift = CurAnchor ? paragraphTop : 0;
  RTFBody() << "{\\shp{\\*\\shpinst\\shpleft" << left << "\\shptop" << top - shift << "\\shpright" << right
            << "\\shpbottom" << bottom - shift << (band ? "\\shpfhdr1" : "\\shpfhdr0")
            << (CurAnchor ? kParagraphPlace : kPagePlace) << "\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz"
            << ++m_shapes << (CurAnchor ? kParagraphProperty : "") << "{\\sp{\\sn fBehindDocument}{\\sv 1}}";
  if (!shape.filled && shape.points.size() == 2 && shape.starts.empty()) {
    // A line runs from the box's top left to its bottom right unless flipped.
    const double dx = shape.points[1].first - shape.points[0].first;
    const double dy = shape.points[1].second - shape.points[0].second;
    const long width = std::lround(std::max(0.25, shape.width) * 12700);
    RTFBody() << "{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn fFlipH}{\\sv " << (dx * dy < 0 ? 1 : 0)
              << "}}{\\sp{\\sn lineColor}{\\sv " << bgr << "}}{\\sp{\\sn lineWidth}{\\sv " << width << "}}";
  } else {
    // A free form: its vertices in twips from the box's corner; each piece
    // one move and the lines through its other points (a segment entry
    // counts at most 8191 of them), closed when filled. A polyline is open
    // and unfilled, drawn in the stroke's colour and width.
    const size_t n = shape.points.size();
    RTFBody() << "{\\sp{\\sn shapeType}{\\sv 0}}{\\sp{\\sn geoLeft}{\\sv 0}}{\\sp{\\sn geoTop}{\\sv 0}}"
              << "{\\sp{\\sn geoRight}{\\sv " << std::max(shape.filled ? 0 : 1, right - left)
              << "}}{\\sp{\\sn geoBottom}{\\sv " << std::max(shape.filled ? 0 : 1, bottom - top)
              << "}}{\\sp{\\sn pVerticies}{\\sv 8;" << n;
    for (const auto& p : shape.points)
      RTFBody() << ";(" << Twips(p.first) - left << "," << Twips(p.second) - top << ")";
    std::vector<size_t> segments;
    size_t begin = 0;
    for (size_t piece = 0; piece <= shape.starts.size(); ++piece) {
      const size_t end = piece < shape.starts.size() ? std::min(n, std::max(begin, shape.starts[piece])) : n;
      if (end > begin) {
        segments.push_back(16384);
        for (size_t rest = end - begin - 1; rest > 0; rest -= std::min<size_t>(rest, 8191))
          segments.push_back(std::min<size_t>(rest, 8191));
        if (shape.filled)
          segments.push_back(24577);
      }
      begin = end;
    }
    segments.push_back(32768);
    RTFBody() << "}}{\\sp{\\sn pSegmentInfo}{\\sv 2;" << segments.size();
    for (size_t entry : segments)
      RTFBody() << ";" << entry;
    if (shape.filled)
      RTFBody() << "}}{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv " << bgr << "}}{\\sp{\\sn fLine}{\\sv 0}}";
    else
      RTFBody() << "}}{\\sp{\\sn fFilled}{\\sv 0}}{\\sp{\\sn lineColor}{\\sv " << bgr << "}}{\\sp{\\sn lineWidth}{\\sv "
                << std::lround(std::max(0.25, shape.width) * 12700) << "}}";
  }
  RTFBody() << "}}";
}

void RTFDocumentWriter::WriteRTFPicture(const DocPicture& picture, int paragraphTop) {
  // The page's background (drawn below everything) and a picture of the
  // page's own differ in the order of their words and in whether the text
  // wraps around them.
  const bool background = picture.ZOrder < 0;
  if (picture.png.empty() && !background)
    return;
  const bool paraAnchored = paragraphTop >= 0;
  const int shift = paraAnchored ? paragraphTop : 0;
  RTFBody() << (background ? "{\\shp\n{\\*\\shpinst" : "{\\shp{\\*\\shpinst") << "\\shpleft" << Twips(picture.left)
            << "\\shptop" << Twips(picture.top) - shift << "\\shpright" << Twips(picture.right) << "\\shpbottom"
            << Twips(picture.bottom) - shift;
  if (background)
    RTFBody() << (paraAnchored ? "\\shpwr3\\shpfblwtxt0\\shpbxpage\\shpbypara\\shpz"
                               : "\\shpwr3\\shpfblwtxt0\\shpbxpage\\shpbypage\\shpz");
  else
    RTFBody() << (paraAnchored ? "\\shpbxpage\\shpbypara\\shpwr3\\shpfblwtxt1\\shpz"
                               : "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz");
  RTFBody() << ++m_shapes << "\\shplid" << PictureCount << "\n{\\sp{\\sn shapeType}{\\sv 75}}"
            << "\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\n";
  if (picture.png.empty())
    RTFBody() << "NO PIC IN BASIC RUN (1)!!!";
  else
    MarkupText::HexadecimalEncoding(picture.png, RTFBody());
  RTFBody() << "}}}}}\n";
  ++PictureCount;
}

void RTFDocumentWriter::WriteRTFTextBox(int left, int top, int right, int bottom, int zAndId, double stretch,
                                         int lineSpacing, const DocTextArt& art, bool behindText) {
  if (art.text.empty())
    return;
  const int a = ((360 - art.angle) % 360 + 360) % 360;
  RTFBody() << "\n\n{\\shp {\\*\\shpinst\\shpleft" << left << "\\shptop" << top << "\\shpright" << right
            << "\\shpbottom" << bottom << "\\shpfhdr0\\shpbxpage\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz"
            << zAndId << "\\shplid" << zAndId
            << "\n{\\sp{\\sn shapeType}{\\sv 202}}{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn fFlipV}{\\sv 0}}";
  if (a == 90)
    RTFBody() << "{\\sp{\\sn txflTextFlow}{\\sv 2}}";
  else if (a == 270)
    RTFBody() << "{\\sp{\\sn txflTextFlow}{\\sv 3}}";
  RTFBody() << "{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}"
            << "{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn fFilled}{\\sv 0}}{\\sp{\\sn fLayoutInCell}{\\sv 1}}"
            << (behindText ? "{\\sp{\\sn fBehindDocument}{\\sv 1}}" : "{\\sp{\\sn fBehindDocument}{\\sv 0}}");
  if (a != 0)
    RTFBody() << "{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dxTextRight}{\\sv 0}}{\\sp{\\sn dyTextTop}{\\sv 0}}"
                 "{\\sp{\\sn dyTextBottom}{\\sv 0}}";
  RTFBody() << "{\\shptxt\\pard\\plain \\qj\\sl" << lineSpacing << " \\li0\\ri0 ";
  // The word in its own font, at its natural width.
  DocLine line;
  line.runs.emplace_back();
  line.runs.back().text = art.text;
  line.runs.back().font = art.font;
  line.runs.back().rtfFit.scale = std::isfinite(stretch) ? static_cast<int>(std::max(1.0, std::min(600.0, stretch))) : 100;
  line.runs.back().fitted = true;
  const int outer = HeadEnd;
  HeadEnd = 0;
  WriteTextRun(line);
  HeadEnd = outer;
  RTFBody() << "{\\par}}}}\n";
  CurFontID = 0;
}

void RTFDocumentWriter::WriteTextArt(const DocTextArt& art) {
  if (art.text.empty())
    return;
  const DocumentFonts::Entry& e = m_fonts.GetEntries()[m_fonts.Use(art.font)];
  const uint32_t c = static_cast<uint32_t>(e.color);
  const uint32_t bgr = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  // The box is the art's unturned one; readers turn it about its centre.
  // Turns past half a circle are written as negative ones: LibreOffice
  // turns those between 315 and 360 degrees the wrong way.
  double l = 0, t = 0, r = 0, b = 0;
  art.Unturned(l, t, r, b);
  const int z = ++m_shapes;
  RTFBody() << "{\\shp{\\*\\shpinst\\shpleft" << Twips(l) << "\\shptop" << Twips(t) << "\\shpright" << Twips(r)
            << "\\shpbottom" << Twips(b)
            << "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz" << z
            << "\\shplid" << 10000 + z << "{\\sp{\\sn shapeType}{\\sv 136}}{\\sp{\\sn fFlipH}{\\sv 0}}"
            << "{\\sp{\\sn fFlipV}{\\sv 0}}{\\sp{\\sn fBehindDocument}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv " << bgr
            << "}}{\\sp{\\sn rotation}{\\sv "
            << static_cast<long long>(art.angle > 180 ? art.angle - 360 : art.angle) * 65536
            << "}}{\\sp{\\sn gtextUNICODE}{\\sv " << MarkupText::RTF(art.text) << "}}{\\sp{\\sn gtextSize}{\\sv "
            << std::llround(65536 * art.size) << "}}{\\sp{\\sn gtextFont}{\\sv Arial}}"
            << "{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn fGtext}{\\sv 1}}"
            << "{\\sp{\\sn gtextFKern}{\\sv 1}}{\\sp{\\sn gtextFStretch}{\\sv 1}}{\\sp{\\sn fHitTestFill}{\\sv 1}}}}";
}

size_t RTFDocumentWriter::WriteFrameBlock(const DocPage& page, size_t i, int rightMargin, ExactFrameFlow& frames) {
  const DocLine& line = page.lines[i];
  const size_t end = ParagraphBlockEnd(page.lines, i);
  double left = 0, right = 0;
  ParagraphBlockEdges(page, i, end, left, right);
  const int width = std::max(20, Twips(right - left));
  const int pitch = Twips(ParagraphBlockPitch(page.lines, i, end));
  // The paragraph's alignment, then its place; the frame is as wide as its
  // widest row, so that a justified paragraph's rows reach its right edge.
  const DocLine::Alignment alignment = end - i > 1 ? line.alignment : DocLine::alignLeft;
  RTFBody() << (alignment == DocLine::alignJustified ? "\\pard\\qj"
                : alignment == DocLine::alignRight   ? "\\pard\\qr"
                                                     : "\\pard\\ql")
            << "\\pvpg\\phpg\\posx" << Twips(left) << "\\posy" << ParagraphBlockTop(page.lines, i, end, pitch)
            << "\\absw" << std::min(31680, width) << "\\wrapthrough";
  if (end - i > 1)
    RTFBody() << "\\fi" << std::max(0, Twips(line.left - left));
  // A line of its own is as high as its size makes it, less when the
  // frame above leaves less room (never so little that a reader clips
  // its letters).
  int height = pitch;
  if (end - i == 1)
    height = frames.LineHeight(line);
  RTFBody() << "\\sl-" << height << "\\slmult0";
  frames.Passed(page.lines[end - 1].RowBaseline, height);
  TargetY = FlowTwips(page.lines[end - 1].RowBaseline - TopOffset);
  LastParTargetY = TargetY;
  LastParKind = 1;
  // Words apart on the first row and indented rows stand at stops
  // counted from the frame's left.
  WriteParagraphTabStops(page, i, Twips(left), rightMargin);
  RTFBody() << " ";
  // A frame's height is its lines': no space goes after it.
  HeadEnd = 0;
  WriteFrameParagraphText(page, i, end, Twips(left), rightMargin);
  RTFBody() << "\\par\n";
  return end - 1;
}

void RTFDocumentWriter::WriteFrameParagraphText(const DocPage& page, size_t i, size_t end, int left, int rightMargin) {
  for (size_t k = i; k < end; ++k) {
    if (k > i)
      InsertRTFLineBreak(BodyPos());
    const std::vector<int> stops = FlowTabStops(page, page.lines[k], left, rightMargin);
    WriteTextRun(page.lines[k], false, &stops);
  }
}

void RTFDocumentWriter::WriteLineBlock(const DocPage& page, int rightMargin, bool paragraphOpen) {
  const size_t i = static_cast<size_t>(CurLineBlockIndex);
  const DocLine& line = page.lines[i];
  double left = 0, right = 0;
  ParagraphBlockEdges(page, i, i + 1, left, right);
  // The frame ends the paragraph before it; it is a little wider than its
  // line, which a reader's wider font then does not wrap.
  RTFBody() << (paragraphOpen ? "\\par\\pard\\qj\\pvpg\\phpg\\posx" : "\\pard\\qj\\pvpg\\phpg\\posx")
            << std::min(31680, std::max(0, Twips(left))) << "\\posy" << std::min(31680, std::max(1, Twips(line.top)))
            << "\\absw" << std::min(31680, std::max(20, Twips(right - left))) + 100;
  // A line too low for its size to fit above the paper's bottom gets a
  // frame of the height left, which a reader keeps on the page.
  const double size = std::isfinite(line.size) ? line.size : 0;
  if (std::isfinite(page.height) && std::isfinite(line.top) && page.height < 2 * size * 0.575 + line.top) {
    const int top = std::max(1, static_cast<int>(std::lround(std::min(1e6, (line.top - TopOffset) * 20))));
    const int height = static_cast<int>(std::lround(std::min(1e6, page.height * 20))) - top;
    if (height > 0)
      RTFBody() << "\\absh-" << height;
  }
  WriteParagraphTabStops(page, i, Twips(left), rightMargin);
  RTFBody() << " ";
  HeadEnd = 0;
  const int top = std::max(1, FlowTwips(line.top - TopOffset));
  TargetY = std::max(top, FlowTwips(line.RowBaseline - TopOffset));
  LastParKind = 4;
  const std::vector<int> stops = FlowTabStops(page, line, Twips(left), rightMargin);
  WriteTextRun(line, false, &stops);
}

void RTFDocumentWriter::WriteAnchoredShapes(const DocPage& page, std::vector<std::pair<bool, size_t>>& objects,
                                            int paragraphTop) {
  for (const auto& item : objects) {
    if (item.first)
      WriteRTFPicture(page.pictures[item.second], paragraphTop);
    else
      WriteShapes(page.Shapes[item.second], false, paragraphTop);
  }
  objects.clear();
}

void RTFDocumentWriter::WritePage(const DocPage& page) {
  CurLineBlockIndex = -1;
  HeadEnd = 0;
  const int pageWidth = std::max(20, Twips(page.width)), pageHeight = std::max(20, Twips(page.height));
  if (m_firstPage) {
    // The document's paper is its first page's.
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
  } else {
    RTFBody() << "\\sect";
  }
  m_firstPage = false;
  // Each page is its own section of its own size, without margins of its own
  // in the exact layout (positions count from the paper's corner).
  const DocMargins margins = IsExact ? DocMargins{0, 0, 0, 0} : FlowMargins(page);
  // Indents count from the left margin; tab stops and right indents stop
  // at the right one.
  const int margin = margins.left, rightMargin = margins.right;
  const bool bands = page.bands && !IsExact;
  BandPlaces places = bands ? PlaceBands(page, margins.top, margins.bottom, pageHeight)
                            : BandPlaces{0, 0, margins.top, margins.bottom};
  // Lines below the bottom margin flow there, the page's bottom margin
  // lowered under them (and the room a flowing line keeps above it):
  // LibreOffice's text filter leaves frames out, so that RTF read as text
  // would lose them.
  if (!IsExact)
    for (const DocLine& line : page.lines)
      if (line.belowFlow)
        places.bottom =
            std::max(0, std::min(places.bottom, pageHeight - Twips(line.RowBaseline + line.size / 5) - 320));
  // The page's section; a set of side-by-side columns is a continuous
  // section of its own on the page, with the same paper and margins, its
  // column count (columns, 0: none) first.
  const auto section = [&](bool continuous, size_t columns = 0) {
    RTFBody() << "\\sectd" << (continuous ? "\\sbknone" : "\\sbkpage");
    if (columns > 0)
      RTFBody() << "\\cols" << columns;
    RTFBody() << "\\pgwsxn" << pageWidth << "\\pghsxn"
              << pageHeight << "\\marglsxn" << margin << "\\margrsxn" << rightMargin << "\\margtsxn" << places.top
              << "\\margbsxn" << places.bottom;
    if (bands && continuous)
      RTFBody() << "\\headery" << places.headerAt << "\\footery" << places.footerAt;
  };
  section(false);
  // Points from the paper's top where the page's flow starts (none in the
  // exact layout, whose margins are zero).
  TopOffset = places.top / 20.0;
  // The page's paragraphs start afresh.
  StartPageLoop(BodyPos());
  LastSpaceBeforePos = -1;
  if (Rules.landscape && std::trunc(page.width) > std::trunc(page.height))
    RTFBody() << "\\landscape\n";
  if (bands) {
    // Every page has its own header and footer (a section without one would
    // show the one before): the lines flow from the band's place, each
    // indented to its left edge and spaced from the one before as the page
    // has them; an empty band is a paragraph a point high.
    RTFBody() << "\\headery" << places.headerAt << "\\footery" << places.footerAt << "\n";
    for (const bool header : {true, false}) {
      const std::vector<DocLine>& lines = header ? page.header : page.footer;
      const std::vector<DocPicture>& pictures = header ? page.headerPictures : page.footerPictures;
      const std::vector<DocShape>& shapes = header ? page.headerShapes : page.footerShapes;
      RTFBody() << (header ? "{\\header" : "{\\footer");
      // The band's pictures lie behind its lines, placed from the paper's
      // corner, in a paragraph of their own a point high; the pieces of the
      // page's background picture first.
      std::vector<DocPicture> pieces;
      for (BackgroundPiece& piece : page.BackgroundPieces)
        if (!piece.Written && !piece.Picture.empty() && page.IsBandPiece(header, piece))
          pieces.push_back(piece.Take());
      if (!pictures.empty() || !shapes.empty() || !pieces.empty()) {
        RTFBody() << "\\pard\\plain\\sl-20\\slmult0\\fs2 ";
        for (const DocPicture& picture : pieces)
          WriteRTFPicture(picture);
        for (const DocPicture& picture : pictures)
          WriteRTFPicture(picture);
        for (const DocShape& shape : shapes)
          WriteShapes(shape, true);
        RTFBody() << (lines.empty() ? "\\par" : "\\par\n");
      } else if (lines.empty()) {
        RTFBody() << "\\pard\\plain\\sl-20\\slmult0\\fs2\\par";
      }
      for (size_t i = 0; i < lines.size(); ++i) {
        const int before = i == 0 ? 0 : Twips(std::max(0.0, lines[i].top - lines[i - 1].RowBaseline));
        RTFBody() << "\\pard\\plain\\li" << std::max(0, Twips(lines[i].left) - margin) << "\\sb"
                  << std::min(before, 2000) << "\\sa0 ";
        HeadEnd = 0;
        WriteTextRun(lines[i]);
        RTFBody() << (i + 1 < lines.size() ? "\\par\n" : "\\par");
      }
      // The band's last paragraph ends its group.
      RTFBody() << "}\n";
    }
  } else {
    RTFBody() << "\n";
  }
  // Where the line above has its baseline; SpaceBefore holds the twips it
  // reaches below it.
  double previousBottom = 0;
  const std::vector<std::pair<bool, size_t>> stack = StackOrder(page.pictures, page.Shapes);
  // What goes with a paragraph of the flow is written in it; what no
  // paragraph took is written after the page's text.
  std::vector<std::vector<std::pair<bool, size_t>>> held = AnchoredObjects(page);
  // A page with pictures, shapes or text art starts with a paragraph a
  // point high holding those placed from the paper's corner (the flow
  // below keeps its place whether any are).
  const bool behind = !page.pictures.empty() || !page.Shapes.empty() || !page.textArt.empty();
  // Readers start the page's first paragraph at the top margin itself (below
  // that paragraph), not that room below it: the flow comes out higher by
  // the difference, and what is placed from a paragraph's top goes up with
  // it unless counted.
  const int topRoom = kPageTopSpaceBefore - (behind ? 20 : 0);
  // The page's bookmark ("Pg" and its number) opens its first paragraph, so
  // that a reader can go to the page by name. The bookmark words are
  // destinations ("\*"): a reader that does not know them skips the name
  // instead of showing it.
  const std::string bookmark = "{\\*\\bkmkstart Pg" + std::to_string(page.number) + "}{\\*\\bkmkend Pg" +
                               std::to_string(page.number) + "}";
  if (behind) {
    // The page's pictures, shapes and text art lie behind its text, placed
    // from the paper's corner, in a paragraph of their own one point high.
    RTFBody() << "\\pard\\plain\\sl-20\\slmult0\\fs2 ";
    // In the page's drawing order: a later shape lies over an earlier one.
    for (const auto& item : stack) {
      if (!PagePlaced(page, item))
        continue;
      if (item.first)
        WriteRTFPicture(page.pictures[item.second]);
      else
        WriteShapes(page.Shapes[item.second], false);
    }
    for (const DocTextArt& art : page.textArt) {
      // A word that rises a quarter turn stays text that readers find and
      // select, in a box whose text runs up; others are drawn as art.
      if (art.angle == 270)
        WriteRTFTextBox(Twips(art.left), Twips(art.top), Twips(art.right), Twips(art.bottom), 10001, 100,
                        static_cast<int>(std::lround(20 * art.size)), art, true);
      else
        WriteTextArt(art);
    }
    // After them: with a bookmark before them LibreOffice no longer stacks
    // them in their order.
    RTFBody() << bookmark << "\\par\n";
  } else {
    // A page of nothing gets an empty paragraph to hold its bookmark.
    if (page.lines.empty())
      RTFBody() << "\\pard\\sb0\\sl-240";
    RTFBody() << bookmark;
    if (page.lines.empty())
      RTFBody() << "\\par";
    RTFBody() << "\n";
  }
  // A positioned line's frame is open: the next paragraph, or the page's
  // end, ends it.
  bool frameOpen = false;
  // Exact layout: where the page's flow (its tables) has reached, in twips.
  FlowY = behind ? 20 : 0;
  // Exact layout: where its frames have come down to.
  ExactFrameFlow frames;
  // Flowing: the set of side-by-side columns the lines are in (0: none),
  // the column and where its lines count from.
  int set = 0, column = 1, columnLeft = margin;
  ColumnSection placed;
  // The last thing the flow wrote is a table.
  ParAfterTable = false;
  // The top of the column set (where each of its columns starts) and the
  // lowest its columns have come down to, in points.
  ColumnFlowY = ColumnBottomY = 0;
  // Points the open paragraph lies below its page place (too close under
  // the one above, it went down).
  double moved = 0;
  // The open paragraph's first line, whether its head has a first-line
  // indent, and its indented-row bookkeeping.
  size_t paragraphStart = 0;
  double minLeft = 0, textRight = 0;
  bool paragraphIndent = false, indentSeen = false, blankDue = false;
  // The column stops of the open paragraph, when its rows are pieces in
  // columns.
  std::vector<ColumnStop> columnStops;
  // Ends the column set's section with a continuous section break of the
  // page's paper and margins, of columns columns (0: none); false (nothing
  // written) outside a set.
  const auto CloseColumnSection = [&](size_t columns = 0) {
    if (!set)
      return false;
    RTFBody() << "\\sect";
    section(true, columns);
    return true;
  };
  // The head of a paragraph of the flow at line i: its place below the
  // line above, its indents, alignment, pitch and tab stops, and what goes
  // with it placed from its top.
  const auto WriteColumnParagraph = [&](const DocLine& line, size_t i) {
    // The first line's baseline goes where the page has it.
    int height = 0;
    int movedTw = 0;
    PrevFlowY = &line != FirstPageBlock || set ? previousBottom : TopOffset;
    // The paragraph starts where the line above ends (its descent below
    // its baseline), below the empty lines that fill the gap.
    PrevSpaceBefore = SpaceBefore;
    const int descent = static_cast<int>(PrevSpaceBefore);
    int paragraphTop = Twips(PrevFlowY) + descent - topRoom;
    int SBw = BaselineSpace(line, PrevFlowY, descent, height, &movedTw);
    moved = movedTw / 20.0;
    TargetY = FlowTwips(line.RowBaseline - TopOffset) + movedTw;
    SpaceBefore = height * 4 / 23;
    // The blanks between runs and the paragraph mark take the line's
    // size: the default size would set a wider pitch than the page's.
    // The paragraph's lines start at its left; its first may be indented.
    const double left = line.paragraphLeft >= 0 ? line.paragraphLeft : line.left;
    // A gap of more than two lines is filled with empty lines.
    int filler = 0;
    KeepAboveBottom(SBw, line, pageHeight, places.bottom);
    for (int k = FillerLines(SBw, line, filler); k > 0; --k) {
      RTFBody() << "\\pard\\plain\\sb0\\sa0\\sl-" << filler << "\\slmult0\\fs2\\par\n";
      paragraphTop += filler;
    }
    RTFBody() << "\\pard\\plain\\li" << std::max(0, Twips(left) - columnLeft);
    paragraphIndent = Twips(line.left - left) > 0;
    if (paragraphIndent)
      RTFBody() << "\\fi" << Twips(line.left - left);
    if (line.rightIndent > 0)
      RTFBody() << "\\ri" << line.rightIndent;
    if (line.alignment == DocLine::alignJustified)
      RTFBody() << "\\qj";
    else if (line.alignment == DocLine::alignRight)
      RTFBody() << "\\qr";
    if (SBw > 10)
      LastSpaceBeforePos = BodyPos();
    RTFBody() << "\\sb" << SBw << "\\sa0";
    // A paragraph of several lines keeps the page's line pitch, a line of
    // its own its exact height.
    RTFBody() << "\\sl-" << height << "\\slmult0";
    if (std::isfinite(line.size) && line.size >= 1 && line.size <= 1638)
      RTFBody() << "\\fs" << static_cast<int>(std::lround(line.size * 2));
    // Rows of pieces in columns share one stop a column (an RTF
    // paragraph carries its own stops), flush right under a column of
    // amounts.
    columnStops.clear();
    if (Rules.plainTabStops)
      columnStops = RowColumnStops(page, i, columnLeft);
    if (!columnStops.empty()) {
      for (const ColumnStop& stop : columnStops)
        WriteTab(stop.pos, stop.right);
    } else {
      WriteParagraphTabStops(page, i, columnLeft, rightMargin);
    }
    HeadEnd = BodyPos();
    subSpace = false;
    RTFBody() << " ";
    LastParTargetY = TargetY;
    LastParKind = 1;
    WriteAnchoredShapes(page, held[i], paragraphTop);
  };
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const DocLine& line = page.lines[i];
    if (!FirstPageBlock) {
      // A little room under the top margin at the page's top, none under
      // an edge.
      FirstPageBlock = &line;
      SpaceBefore = kPageTopSpaceBefore;
    }
    if (!IsExact) {
      const int lineSet = FlowingColumnSet(page, line);
      if (lineSet != set) {
        if (CurColParIndex != -1 || frameOpen)
          RTFBody() << "\\par\n";
        CurColParIndex = -1;
        frameOpen = false;
        placed = lineSet ? GetColumnWidthAndSpace(page, lineSet, pageWidth, margin, rightMargin)
                         : ColumnSection{margin, {}};
        const size_t count = lineSet ? placed.columns.size() : 0;
        if (!CloseColumnSection(count)) {
          RTFBody() << "\\sect";
          section(true, count);
        }
        if (lineSet) {
          const auto& columns = placed.columns;
          RTFBody() << "\\colsx" << placed.GetColumnSpace(0);
          for (size_t c = 0; c < columns.size(); ++c) {
            RTFBody() << "\\colno" << c + 1 << "\\colw" << columns[c].first;
            if (c + 1 < columns.size())
              RTFBody() << "\\colsr" << placed.GetColumnSpace(c);
          }
        }
        RTFBody() << "\n";
        // The text after a set comes below its lowest column. It keeps the
        // descent of the line written last, not ColumnLineSpacing: spaced
        // from the lowest line's, LibreOffice set it farther from its place.
        if (set)
          previousBottom = std::max(previousBottom, ColumnBottomY / 20.0);
        set = lineSet;
        column = 1;
        if (set) {
          // Each column starts at the set's top edge, which no descent
          // reaches. Started below the line above the set and its descent,
          // LibreOffice set the columns nearer their places but ran the
          // pages longer.
          ColumnFlowY = ColumnBottomY = FlowTwips(line.top);
          previousBottom = line.top;
          SavedSpaceBefore = ColumnLineSpacing = 0;
          SpaceBefore = SavedSpaceBefore;
        }
      }
      if (set && line.column != column) {
        // The next column starts with a column break.
        if (CurColParIndex != -1 || frameOpen)
          RTFBody() << "\\par\n";
        CurColParIndex = -1;
        frameOpen = false;
        column = line.column;
        previousBottom = ColumnFlowY / 20.0;
        SpaceBefore = SavedSpaceBefore;
        RTFBody() << "\\pard\\plain\\sb0\\sa0\\sl-20\\slmult0\\fs2\\column\\par\n";
      }
      columnLeft = set ? placed.ColumnLeft(static_cast<size_t>(column - 1)) : margin;
    }
    if (line.table >= 0) {
      // An open paragraph ends before the rows.
      if (frameOpen && CurColParIndex == -1)
        RTFBody() << "\\par\n";
      frameOpen = false;
      if (!IsExact && CurColParIndex != -1) {
        RTFBody() << "\\par\n";
        // A table has no space above it of its own: one lower on the page
        // than the descent of the text above keeps its place by an empty
        // line of that height, else its rows rise into the text's box.
        const int gap = Twips(line.top) - Twips(previousBottom) - static_cast<int>(SpaceBefore);
        if (gap >= 40)
          RTFBody() << "\\pard\\plain\\sb0\\sa0\\sl-" << std::min(gap, 31680) << "\\slmult0\\fs2\\par\n";
      }
      if (IsExact) {
        // Everything else of the exact layout is framed: the tables alone
        // flow, each moved down to its place by an empty paragraph of
        // exact height before it.
        const int gap = Twips(line.top) - FlowY;
        if (gap > 0)
          RTFBody() << "\\pard\\plain\\sb0\\sa0\\sl-" << gap << "\\slmult0\\fs2\\par\n";
        FlowY = std::max(FlowY, Twips(line.top)) + Twips(line.RowBaseline - line.top);
        frames.Passed(line.RowBaseline, 0);
      }
      MSWordTable(page.tables[static_cast<size_t>(line.table)], margin);
      CurColParIndex = -1;
      previousBottom = line.RowBaseline;
      SpaceBefore = 0;
      ParAfterTable = true;
      continue;
    }
    ParAfterTable = false;
    // The frames let the page's flow (its tables) run under them: each
    // thing stays where the page has it.
    if (IsExact) {
      // A paragraph is one frame at its place, its rows broken where the
      // page breaks them and spaced at its pitch; a line on its own is a
      // frame of its own.
      CurColParIndex = line.paragraph < 0 ? -2 : line.paragraph;
      i = WriteFrameBlock(page, i, rightMargin, frames);
      continue;
    }
    // A positioned line is a frame of its own where the page has it; what
    // comes next ends it.
    if (line.positioned && !line.belowFlow) {
      CurLineBlockIndex = static_cast<int32_t>(i);
      WriteLineBlock(page, rightMargin, CurColParIndex != -1 || frameOpen);
      CurColParIndex = -1;
      if (!FirstColumnBlock)
        FirstColumnBlock = &line;
      frameOpen = true;
      continue;
    }
    // Flowing: lines of one paragraph run on, joined by a blank.
    const bool continues = line.paragraph >= 0 && line.paragraph == CurColParIndex;
    if (!continues) {
      paragraphStart = i;
      indentSeen = blankDue = false;
      // A row starting right of the paragraph's left by more than a small
      // share of its width is indented.
      minLeft = line.left;
      textRight = line.right;
      for (size_t k = i + 1; line.paragraph >= 0 && k < page.lines.size() &&
                             page.lines[k].paragraph == line.paragraph;
           ++k) {
        minLeft = std::min(minLeft, page.lines[k].left);
        textRight = std::max(textRight, page.lines[k].right);
      }
    }
    const bool rowIndented = line.left > static_cast<int>(textRight - minLeft) * 0.037 + minLeft;
    // Rows of a centred or right-aligned paragraph start wherever their
    // width puts them: no row of theirs is indented.
    const bool aligned =
        page.lines[paragraphStart].alignment != DocLine::alignRight && !page.lines[paragraphStart].centred;
    bool parted = false;
    if (continues) {
      // The line before ended for real, wrapped, or handed its hyphenated
      // word on to this one.
      const DocLine::LineEnd end = page.lines[i - 1].rtfEnd;
      // An indented row after a break starts a paragraph of its own with no
      // space before (and no first-line indent), its words at their stop:
      // a reader's wider font then cannot pull the row's start back.
      if (!line.beside && line.indented && rowIndented && !indentSeen && aligned && end == DocLine::breaks) {
        RTFBody() << "\\par\\sb0" << (paragraphIndent ? "\\fi0 " : " ");
        parted = true;
      } else if (line.beside) {
        // It follows at its stop.
      } else if (end == DocLine::breaks)
        InsertRTFLineBreak(BodyPos());
      else if (end == DocLine::wraps)
        RTFBody() << (RowGapTakesMarks(page, page.lines[i - 1], line) ? "\\u8206? \\u8206?" : " ");
    } else {
      if (CurColParIndex != -1 || frameOpen)
        RTFBody() << "\\par\n";
      frameOpen = false;
      WriteColumnParagraph(line, i);
    }
    // A row of one word indented after another such row stays on its line
    // and owes the next row at the left a blank (rows of pieces in columns
    // start at their tabs instead).
    if (!columnStops.empty()) {
      indentSeen = blankDue = false;
    } else if (rowIndented) {
      if (indentSeen && !parted)
        blankDue = true;
      else
        indentSeen = true, blankDue = false;
    } else if (blankDue) {
      if (aligned)
        RTFBody() << " ";
      indentSeen = blankDue = false;
    }
    if (line.tokens > 1 || line.runs.size() > 1)
      indentSeen = blankDue = false;
    if (!columnStops.empty()) {
      // A tab for each column from the piece before on its row (or the
      // row's start) to this piece's: a row without a note keeps its
      // amounts under their years.
      const int from = line.beside && i > 0 ? page.lines[i - 1].column : 1;
      for (const ColumnStop& stop : columnStops)
        if (stop.column > from && stop.column <= line.column)
          RTFBody() << "\\tab ";
      const std::vector<int> none(line.runs.size(), 0);
      WriteTextRun(line, line.rtfEnd == DocLine::joins, &none);
    } else {
      const std::vector<int> stops = FlowTabStops(page, line, columnLeft, rightMargin);
      WriteTextRun(line, line.rtfEnd == DocLine::joins, &stops, continues);
    }
    // -2 (a line of its own) still marks an open paragraph.
    CurColParIndex = line.paragraph < 0 ? -2 : line.paragraph;
    previousBottom = line.RowBaseline + moved;
    // The set's lowest line, and the descent under it.
    const int32_t reached = FlowTwips(line.RowBaseline + moved);
    if (reached > ColumnBottomY) {
      ColumnLineSpacing = SpaceBefore;
      ColumnBottomY = reached;
    }
  }
  if (!IsExact && (CurColParIndex != -1 || frameOpen))
    RTFBody() << "\\par\n";
  // Anything whose paragraph did not come (its line went into a frame)
  // goes with a paragraph a point high after the text.
  bool left = false;
  for (const auto& at : held)
    left = left || !at.empty();
  if (left) {
    const int paragraphTop = Twips(previousBottom) + static_cast<int>(SpaceBefore) - topRoom;
    RTFBody() << "\\pard\\plain\\sb0\\sa0\\sl-20\\slmult0\\fs2 ";
    for (size_t at = 0; at < held.size(); ++at)
      WriteAnchoredShapes(page, held[at], paragraphTop);
    RTFBody() << "\\par\n";
  }
  // A page ending in a table ends in a paragraph a point high: the section
  // break that follows sits in one, of the reader's own height otherwise.
  if (!IsExact && !set && ParAfterTable)
    RTFBody() << "\\pard\\plain\\sl-20\\slmult0\\fs2\\par\n";
  // A page ending in columns closes their section.
  if (CloseColumnSection())
    RTFBody() << "\n\\pard\\plain\\sl-20\\slmult0\\fs2\\par\n";
  // The frames of an exact page with tables need a paragraph of the page's
  // flow after them to stay on it.
  if (IsExact && FlowY > 0)
    RTFBody() << "\\pard\\plain\\sl-20\\slmult0\\fs2\\par\n";
}

std::string RTFDocumentWriter::ColourMark(int32_t rgb) {
  rgb &= 0xFFFFFF;
  const auto placed = m_colourPlaces.emplace(rgb, m_colours.size());
  if (placed.second)
    m_colours.push_back(rgb);
  const size_t k = placed.first->second;
  // Body text drops every control character: the mark is never text.
  return "\x01" + std::to_string(k) + "\x01";
}

void RTFDocumentWriter::Finish() {
  if (BodyFile.is_open())
    BodyFile.close();
  std::ostringstream head;
  head.imbue(std::locale::classic());
  head << "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl{\\f0\\froman Times New Roman;}";
  const auto& families = m_fonts.GetFamilies();
  for (size_t i = 0; i < families.size(); ++i)
    head << "{\\f" << i + 1 << "\\fnil " << MarkupText::RTFName(families[i]) << ";}";
  head << "{\\f1000000\\fnil Times New Roman;}}\n{\\colortbl;";
  for (const DocumentFonts::Entry& e : m_fonts.GetEntries())
    head << "\\red" << ((e.color >> 16) & 0xFF) << "\\green" << ((e.color >> 8) & 0xFF) << "\\blue" << (e.color & 0xFF)
         << ";";
  for (const int32_t c : m_colours)
    head << "\\red" << ((c >> 16) & 0xFF) << "\\green" << ((c >> 8) & 0xFF) << "\\blue" << (c & 0xFF) << ";";
  head << "}\n{\\*\\generator Tovi PDF Reader;}{\\info{\\author Tovi PDF Reader}}\n\\paperw" << m_pageWidth
       << "\\paperh" << m_pageHeight << "\n\\viewkind1\\viewscale100";
  // The document's margins, which readers take for a section without its
  // own: top and bottom exact (negative), or none beside the bands.
  const auto twips = [](double points) { return std::lround(std::isfinite(points) ? points * 20 : 0.0); };
  if (Rules.bandMargins)
    head << "\\margl0\\margr0\\margt" << (Rules.headerBand ? -20 : 0) << "\\margb" << (Rules.footerBand ? -20 : 0);
  else
    head << "\\margl" << twips(Rules.leftMargin) << "\\margr" << twips(Rules.rightMargin) << "\\margt-"
         << twips(Rules.topMargin) << "\\margb-" << twips(Rules.bottomMargin);
  head << "\\deftab80\\dntblnsbdb\\expshrtn\n";
  std::string body = BodyStream.str();
  if (!m_colours.empty()) {
    // The rules' and fills' marks become their numbers after the fonts'.
    const size_t fonts = m_fonts.GetEntries().size();
    std::string numbered;
    numbered.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i] != '\x01') {
        numbered += body[i];
        continue;
      }
      const size_t end = body.find('\x01', i + 1);
      if (end == std::string::npos)
        break;
      numbered += std::to_string(fonts + 1 + std::stoul(body.substr(i + 1, end - i - 1)));
      i = end;
    }
    body.swap(numbered);
  }
  std::string all = head.str() + body + "}\n";
  if (m_path.empty()) {
    m_out->assign(all.begin(), all.end());
    return;
  }
  KOB::FileReplaceContent(m_path, all);
}

} // namespace WRT
} // namespace Brevanteclor
