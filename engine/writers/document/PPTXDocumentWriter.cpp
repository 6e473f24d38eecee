/*
 * Turns laid-out pages into a PresentationML package with one slide for each page. WritePage
 * builds a slide's XML in memory, pictures and shapes first and text boxes after them, and appends
 * it to m_slides and the picture data to m_pictures; the archive is opened only in Finish, which
 * writes the stored slides and pictures and the parts around them. The parts find each other by
 * number alone: slide file names, image names and relationship ids are all counted from positions
 * in those two vectors, so a change to one numbering has to be made in each method that repeats
 * it. WritePage also sets m_width and m_height, which bound every box on the slide, and the values
 * left by the last page become the size of the presentation.
 */
#include "engine/writers/document/PPTXDocumentWriter.h"
#include "engine/writers/document/RTFDocumentWriter.h"

#include "engine/Raise.h"
#include "engine/writers/archive/ArchiveZip.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace PPTXDocumentWriterDetail {

// Has to open a part: XML allows nothing before the declaration, not even a blank.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Binds the prefixes a, r and p. The markup pieces below use them without declaring them, so a
// root element that takes in such pieces has to carry this text.
const char kNs[] = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                   "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
// Leaves the element open; whoever uses it adds the closing tag after the last relationship. The
// default namespace declared here is what lets Rel write its elements without a prefix.
const char kRelsHead[] = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
// Ends in a dot, so that a suffix such as "slide+xml" completes the content type.
const char kType[] = "application/vnd.openxmlformats-officedocument.presentationml.";

// An inch is 914400 EMU and 72 points, and 914400 / 72 = 12700.
constexpr double kEMUPerPoint = 12700;

// Converts points to whole EMU within 0 to four times the largest slide side: 72 points give
// 914400, and -5 points give 0. NaN and infinity become 0 before the rounding, which has no usable
// result for them. Callers rely on negative values becoming 0, for positions as well as for
// differences.
long long EMU(double points) {
  const double v = std::isfinite(points) ? points * kEMUPerPoint : 0;
  return static_cast<long long>(std::llround(std::min(51206400.0 * 4, std::max(0.0, v))));
}

// The strings go into the attributes unescaped, so they must not hold quotes, ampersands or angle
// brackets. The callers here pass fixed text joined with numbers.
std::string Rel(const std::string& id, const std::string& type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\" />";
}

// A relationship on a line of its own, as the relationship parts hold them.
std::string Line(const std::string& relationship) { return " " + relationship + "\n"; }

// The slide tree's group head: every slide and the master start with it.
const char kTreeHead[] = "<p:cSld>\n  <p:spTree>\n    <p:nvGrpSpPr>\n      <p:cNvPr id=\"1\" name=\"\"/>\n"
                         "      <p:cNvGrpSpPr/>\n      <p:nvPr/>\n    </p:nvGrpSpPr>\n    <p:grpSpPr>\n"
                         "      <a:xfrm>\n        <a:off x=\"0\" y=\"0\"/>\n        <a:ext cx=\"0\" cy=\"0\"/>\n"
                         "        <a:chOff x=\"0\" y=\"0\"/>\n        <a:chExt cx=\"0\" cy=\"0\"/>\n      </a:xfrm>\n"
                         "    </p:grpSpPr>\n";
// Closes the shape tree and the slide data but not the root, because a layout still adds its
// colour mapping and its own closing tag.
const char kTreeTailSld[] = "  </p:spTree>\n</p:cSld>\n";
// Closes a slide through to its root element, so nothing may be written to the slide after it.
const char kTreeTail[] = "  </p:spTree>\n</p:cSld>\n<p:clrMapOvr>\n  <a:masterClrMapping/>\n</p:clrMapOvr>\n</p:sld>\n";

// A row's break, at the size of the row it starts: an edited box keeps
// the row's height where its line is broken again.
std::string LineBreak(double size) {
  // Font sizes are in hundredths of a point: 10.5 gives 1050. The size is held within 1 to 4000
  // points before the cast, and one that is not finite counts as 12 points.
  const long sz = std::isfinite(size) ? static_cast<long>(std::min(4000.0, std::max(1.0, size)) * 100) : 1200;
  return "          <a:br>\n            <a:rPr lang=\"en-CA\" sz=\"" + std::to_string(sz) +
         "\" smtClean=\"0\">\n              <a:solidFill>\n                <a:srgbClr val=\"000000\"/>\n"
         "              </a:solidFill>\n              <a:latin typeface=\"Times New Roman\"/>\n            </a:rPr>\n"
         "          </a:br>\n";
}

} // namespace PPTXDocumentWriterDetail

// No file is touched here: Finish opens the path, and the company name goes into the application
// properties.
PPTXDocumentWriter::PPTXDocumentWriter(DocumentFonts& fonts, const std::wstring& path, const std::wstring& company)
    : m_fonts(fonts), m_path(path), m_company(company) {}

// Holds a slide side within 914400 to 51206400 EMU, the 1 to 56 inches the format allows. A side
// of 612 points gives 7772400, while one of 10 points is raised to 914400. As the result is never
// 0, the limits of m_width - 1 and m_height - 1 used for box positions stay on the slide.
long long PPTXDocumentWriter::SlideEMU(double points) {
  return std::min(51206400LL, std::max(914400LL, PPTXDocumentWriterDetail::EMU(points)));
}

// Goes over the vertices twice, first for the bounding box and then for the path, whose
// coordinates count from the box's corner. m_width and m_height must already be those of the
// current page. id moves on only when a shape is written.
void PPTXDocumentWriter::WriteShapes(std::ostream& xml, const DocShape& shape, int& id) const {
  namespace D = PPTXDocumentWriterDetail;
  // An outline needs two points and a filled area three. Returning here also guarantees that
  // points[0] exists for the box below.
  if (shape.points.size() < 2 || (shape.filled && shape.points.size() < 3))
    return;
  // Vertices stay on the slide, as its text boxes do.
  auto at = [this](double v, long long side) { return std::min(D::EMU(v), side); };
  // The box starts as the first vertex and grows over the others. A line from (72, 72) to (144,
  // 72) gives left 914400, right 1828800 and top and bottom both 914400, so cx is 914400 and cy is
  // raised from 0 to 1.
  long long left = at(shape.points[0].first, m_width), right = left;
  long long top = at(shape.points[0].second, m_height), bottom = top;
  for (const auto& p : shape.points) {
    left = std::min(left, at(p.first, m_width));
    right = std::max(right, at(p.first, m_width));
    top = std::min(top, at(p.second, m_height));
    bottom = std::max(bottom, at(p.second, m_height));
  }
  // Tested on the limited coordinates, so a filled shape lying wholly beyond one edge of the slide
  // is dropped too: its vertices all land on that edge and leave no area.
  if (shape.filled && (right == left || bottom == top))
    return;
  // A line along one axis still gets a box of one unit across.
  const long long cx = std::max(1LL, right - left), cy = std::max(1LL, bottom - top);
  const std::string colour = MarkupText::HexColor(shape.color);
  // The path's w and h repeat the extents of the box, so one path unit is one EMU and the vertices
  // need no scaling.
  xml << "<p:sp><p:nvSpPr><p:cNvPr id=\"" << id << "\" name=\"Shape " << id
      << "\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"" << left << "\" y=\"" << top
      << "\"/><a:ext cx=\"" << cx << "\" cy=\"" << cy
      << "\"/></a:xfrm><a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" r=\"r\" "
      << "b=\"b\"/><a:pathLst><a:path w=\"" << cx << "\" h=\"" << cy << "\">";
  // Moves on only after the id has been used twice above, as the id and within the name. Ids must
  // differ within a slide.
  ++id;
  for (size_t i = 0; i < shape.points.size(); ++i) {
    const char* step = i == 0 ? "moveTo" : "lnTo";
    // The vertices are limited in the same way as in the first pass, so the differences are never
    // negative and never exceed cx or cy.
    xml << "<a:" << step << "><a:pt x=\"" << at(shape.points[i].first, m_width) - left << "\" y=\""
        << at(shape.points[i].second, m_height) - top << "\"/></a:" << step << ">";
  }
  // A filled shape is closed and has no outline. Any other stays an open path with no fill,
  // stroked at least a quarter point wide, which is 3175 EMU, so that a hairline of width 0 still
  // shows.
  if (shape.filled)
    xml << "<a:close/></a:path></a:pathLst></a:custGeom><a:solidFill><a:srgbClr val=\"" << colour
        << "\"/></a:solidFill><a:ln><a:noFill/></a:ln>";
  else
    xml << "</a:path></a:pathLst></a:custGeom><a:noFill/><a:ln w=\""
        << std::llround(std::max(0.25, shape.width) * D::kEMUPerPoint) << "\"><a:solidFill><a:srgbClr val=\""
        << colour << "\"/></a:solidFill></a:ln>";
  xml << "</p:spPr></p:sp>";
}

// Writes one a:r for each run of the line. stops runs parallel to line.runs: a positive value at i
// means that run i has a tab stop. A null pointer, a missing entry or a value of 0 or less means
// it has none.
void PPTXDocumentWriter::WritePPTXRuns(std::ostream& xml, const DocLine& line, Slide&, const std::vector<int>* stops) {
  for (size_t i = 0; i < line.runs.size(); ++i) {
    const DocRun& run = line.runs[i];
    // A word apart, or an indented row, starts at its stop; a word apart
    // without one keeps a blank.
    const bool stop = stops && i < stops->size() && (*stops)[i] > 0;
    // A later run with tabAt of 0 or more gets a tab if it has a stop and a blank if not. The
    // first run gets a tab only when the line is indented and has a stop; without one it gets
    // nothing, since a blank would shift the start of the row. Other runs follow on directly.
    const char* before = (run.tabAt >= 0 && i > 0) || (i == 0 && line.indented) ? (stop ? "\t" : i > 0 ? " " : "")
                                                                                : "";
    // Use comes first because the index it returns is what selects the entry read on the next
    // line.
    const size_t CurFontID = m_fonts.Use(run.font);
    const DocumentFonts::Entry& e = m_fonts.GetEntries()[CurFontID];
    // Condensed text is set smaller, and closer by what the smaller size
    // still leaves too wide.
    const double factor = std::isfinite(line.sizeFactor) && line.sizeFactor > 0 ? std::min(1.0, line.sizeFactor) : 1;
    // Bold text is set a tenth of a point larger. The size is cut to whole
    // hundredths, within the 1 to 4000 points DrawingML allows.
    const double CurFontSize = e.size * factor + (e.bold ? 0.1 : 0);
    // Cut, not rounded, so the text is never set larger than calculated: size 11 with a factor of
    // 0.75 is 8.25 points and gives 825.
    const double hundredths = std::trunc(CurFontSize * 100);
    // The limits are tested on the double, so a value too large for a long never reaches the cast.
    // A NaN fails both tests and ends as 100.
    const long sz = hundredths >= 400000 ? 400000L : hundredths >= 100 ? static_cast<long>(hundredths) : 100L;
    xml << "<a:r><a:rPr lang=\"en-CA\" sz=\"" << sz << "\"";
    if (e.bold)
      xml << " b=\"1\"";
    if (e.italic)
      xml << " i=\"1\"";
    // The width the line is condensed to, in percent, to be compared with the percentage its size
    // was reduced to.
    const double stretch = line.condensed * 100;
    // d is how many percent too wide the smaller size still is. With a factor of 0.95 and
    // condensed at 0.85, d is 95 - 85 = 10 and spc is -30; condensed at 0.90, d is 5 and spc is
    // -20; 4 or less gives -10. spc counts hundredths of a point, so these take 0.3, 0.2 or 0.1
    // points off each character's advance.
    if (factor < 1 && stretch < 100) {
      const double d = 100 * factor - stretch;
      xml << " spc=\"" << (d > 8 ? -30 : d > 4 ? -20 : -10) << "\"";
    }
    const std::string family = MarkupText::XML(e.family);
    // The family is named for Latin and for complex scripts alike, so that characters of either
    // kind take the run's font and not the theme's.
    xml << " smtClean=\"0\"><a:solidFill><a:srgbClr val=\"" << MarkupText::HexColor(e.color)
        << "\"/></a:solidFill><a:latin typeface=\"" << family << "\"/><a:cs typeface=\"" << family << "\"/>";
    // The tab or blank stands inside the run's own text and so takes its font and size.
    xml << "</a:rPr><a:t>" << before << MarkupText::XML(run.text) << "</a:t>\n</a:r>";
  }
}

// The head of a text box for one paragraph, up to its list style; the
// caller writes the paragraphs and closes the box. The box neither wraps
// nor fits itself to its text: a slide reader that refits it moves its rows
// off the places the page has them.
void PPTXDocumentWriter::WritePPTXTextBox(std::ostream& SlideStream, long long x, long long y, long long cx,
                                          long long cy, int& PPTXShapeId) {
  // The insets are written as 0 because the format's default margins would move the text away from
  // x and y. The text body and the shape stay open; WriteFrameBlock closes them.
  SlideStream << "    <p:sp>\n      <p:nvSpPr>\n        <p:cNvPr id=\"" << PPTXShapeId << "\" name=\"TextBox "
              << PPTXShapeId
              << "\"/>\n        <p:cNvSpPr txBox=\"1\" />\n        <p:nvPr />\n      </p:nvSpPr>\n      <p:spPr>\n"
                 "        <a:xfrm>\n          <a:off x=\""
              << x << "\" y=\"" << y << "\"/>\n          <a:ext cx=\"" << cx << "\" cy=\"" << cy
              << "\"/>\n        </a:xfrm>\n        <a:prstGeom prst=\"rect\">\n          <a:avLst/>\n"
                 "        </a:prstGeom>\n        <a:noFill/>\n      </p:spPr>\n      <p:txBody>\n"
                 "        <a:bodyPr vert=\"horz\" wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" "
                 "rtlCol=\"0\">\n          <a:noAutofit/>\n        </a:bodyPr>\n        <a:lstStyle/>\n";
  ++PPTXShapeId;
}

// Stops come in twips from the box's left; DrawingML counts in EMU.
void PPTXDocumentWriter::WritePPTXTabList(std::ostream& SlideStream, const std::vector<int>& tabs) {
  namespace D = PPTXDocumentWriterDetail;
  // Has to stand within an a:pPr, after any line spacing. WriteFrameBlock skips the call when
  // there are no stops, so an empty list is not written.
  SlideStream << "<a:tabLst>\n";
  // A twip is a twentieth of a point: a stop at 720 twips is 36 points, or 457200 EMU.
  for (int stop : tabs)
    SlideStream << "  <a:tab pos=\"" << std::llround(stop * D::kEMUPerPoint / 20) << "\" algn=\"l\" />\n";
  SlideStream << "</a:tabLst>\n";
}

// A paragraph's lines [first, end) in one text box.
void PPTXDocumentWriter::WriteFrameBlock(std::ostream& SlideStream, const DocPage& page, size_t first, size_t end,
                                         Slide& slide, int& PPTXShapeId) {
  namespace D = PPTXDocumentWriterDetail;
  double left = 0, right = 0;
  // left and right are set by this call. The box, the origin of the tab stops and the first line's
  // indent are all measured from this left.
  ParagraphBlockEdges(page, first, end, left, right);
  const DocLine& top = page.lines[first];
  // Reads the line at end - 1, so the range has to hold at least one line.
  const DocLine& bottom = page.lines[end - 1];
  // Boxes stay on the slide.
  const long long x = std::min(D::EMU(left), m_width - 1), y = std::min(D::EMU(top.top), m_height - 1);
  // x is at most m_width - 1, which leaves room for the width of at least 1 asked for here. On a
  // slide 7772400 wide, a block starting at the right edge gets x 7772399 and cx 1. The height,
  // from the first line's top to the last one's RowBaseline, is limited in the same way.
  const long long cx = std::max(1LL, std::min(D::EMU(right - left), m_width - x));
  const long long cy = std::max(1LL, std::min(D::EMU(bottom.RowBaseline - top.top), m_height - y));
  WritePPTXTextBox(SlideStream, x, y, cx, cy, PPTXShapeId);
  SlideStream << "<a:p>";
  // A paragraph's box (not a line on its own) is spaced at its pitch and
  // ends in an empty paragraph, so that text typed after it keeps its size.
  const bool paragraph = top.paragraph >= 0 && top.table < 0 && !top.runs.empty();
  // DrawingML spaces lines in hundredths of a point.
  const long pitch = std::lround(ParagraphBlockPitch(page.lines, first, end) * 100);
  // Words apart and indented rows stand at stops from the box's left
  // (twips, as the word processors count them).
  const int origin = RTFDocumentWriter::Twips(left);
  // One list serves the whole paragraph, because a paragraph can have only one. The stops of the
  // single rows, found further down, are measured from the same origin and must be, or the tabs in
  // the runs would not match this list.
  const std::vector<int> tabs = ParagraphTabStops(page, first, origin, 0);
  // A line on its own without stops needs no properties at all. Otherwise the line spacing has to
  // come before the tab list, since the schema fixes the order of the children of a:pPr.
  if (paragraph || !tabs.empty()) {
    // A first line set in from the paragraph's left edge is its indent.
    SlideStream << "<a:pPr";
    // EMU turns a negative difference into 0, so a first line at the left edge or beyond it gets
    // no indent. One set in by 18 points gets 228600.
    if (D::EMU(top.left - left) > 0)
      SlideStream << " indent=\"" << D::EMU(top.left - left) << "\"";
    SlideStream << ">";
    if (paragraph)
      SlideStream << "<a:lnSpc><a:spcPts val=\"" << pitch << "\"/></a:lnSpc>";
    if (!tabs.empty()) {
      WritePPTXTabList(SlideStream, tabs);
    }
    SlideStream << "</a:pPr>";
  }
  // The rows share one a:p and are parted by a:br, not by new paragraphs, so the pitch and the tab
  // list above hold for them all.
  for (size_t i = first; i < end; ++i) {
    if (i > first)
      SlideStream << D::LineBreak(page.lines[i].size);
    // Found anew for each row, since the result is indexed by that row's runs. WritePPTXRuns uses
    // it only to choose between a tab and a blank; the positions come from the paragraph's list.
    const std::vector<int> stops = FlowTabStops(page, page.lines[i], origin, 0);
    WritePPTXRuns(SlideStream, page.lines[i], slide, &stops);
  }
  SlideStream << "</a:p>";
  if (paragraph) {
    const DocumentFonts::Entry& e = m_fonts.GetEntries()[m_fonts.Use(bottom.runs.back().font)];
    // The pitch is repeated because line spacing belongs to a single paragraph and does not carry
    // over to the next.
    SlideStream << "<a:p><a:pPr><a:lnSpc><a:spcPts val=\"" << pitch
                << "\"/></a:lnSpc></a:pPr><a:endParaRPr lang=\"en-CA\" sz=\""
                << std::min(400000L, std::max(100L, std::lround(e.size * 100)))
                << "\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:endParaRPr></a:p>";
  }
  // Closes the text body and the shape that WritePPTXTextBox left open. The a:p above gives the
  // body the one paragraph the format requires.
  SlideStream << "      </p:txBody>\n    </p:sp>\n";
}

// A line on its own (or the lines [first, end) that go together without
// being a paragraph): a box of its own, unspaced.
void PPTXDocumentWriter::WriteLineBlock(std::ostream& SlideStream, const DocPage& page, size_t end, Slide& slide,
                                        int& PPTXShapeId) {
  // The first line comes from CurLineBlockIndex and not from an argument, so WritePage has to set
  // it right before the call. The -1 it holds at the start of a page would become a huge index in
  // this cast.
  WriteFrameBlock(SlideStream, page, static_cast<size_t>(CurLineBlockIndex), end, slide, PPTXShapeId);
}

// Builds one slide in memory. The order of writing is the stacking order, as later shapes lie over
// earlier ones. The slide's size has to be set first, since the boxes and shapes are limited to
// it.
void PPTXDocumentWriter::WritePage(const DocPage& page) {
  CurLineBlockIndex = -1;
  namespace D = PPTXDocumentWriterDetail;
  // The presentation takes the size of the page written last, in whole
  // points; each slide's boxes stay on it.
  m_width = SlideEMU(std::isfinite(page.width) ? std::trunc(page.width) : 0);
  // A side of 612.9 points counts as 612. One that is not finite counts as 0, which SlideEMU
  // raises to the smallest side allowed.
  m_height = SlideEMU(std::isfinite(page.height) ? std::trunc(page.height) : 0);
  Slide slide;
  std::ostringstream SlideStream;
  // A global locale could group digits and write 914400 as 914,400, which is not a valid number in
  // the markup.
  SlideStream.imbue(std::locale::classic());
  WritePPTXSlideHead(SlideStream);
  // Id 1 belongs to the group that kTreeHead opens.
  int PPTXShapeId = 2;
  // Pictures and shapes in the page's drawing order, under the text boxes.
  for (const auto& item : StackOrder(page.pictures, page.Shapes)) {
    // item.first tells a picture from a shape, and item.second is the index within the list of
    // that kind.
    if (!item.first) {
      WriteShapes(SlideStream, page.Shapes[item.second], PPTXShapeId);
      continue;
    }
    const DocPicture& picture = page.pictures[item.second];
    const long long x = std::min(D::EMU(picture.left), m_width - 1), y = std::min(D::EMU(picture.top), m_height - 1);
    const long long cx = std::max(1LL, std::min(D::EMU(picture.right - picture.left), m_width - x));
    const long long cy = std::max(1LL, std::min(D::EMU(picture.bottom - picture.top), m_height - y));
    m_pictures.push_back(picture.png);
    // Taken after the push, so this is the picture's number counted from 1 over the whole
    // presentation, the one in its file name. If the first slide has two pictures, the second
    // slide's first one is number 3. The data are added for each use, so a picture that appears
    // twice is stored twice.
    slide.pictures.push_back(m_pictures.size());
    if (!picture.clip.empty()) {
      // Cut by a clip outline: a shape over the picture's box for each of
      // its paths, filled with the picture.
      for (const auto& polygon : picture.clip) {
        // Fewer than three points enclose nothing. If this holds for every path, the picture is
        // not drawn, yet it keeps its number and its relationship, so the numbering stays in step.
        if (polygon.size() < 3)
          continue;
        SlideStream << "<p:sp><p:nvSpPr><p:cNvPr id=\"" << PPTXShapeId << "\" name=\"Picture " << PPTXShapeId
                    << "\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"" << x << "\" y=\"" << y
                    << "\"/><a:ext cx=\"" << cx << "\" cy=\"" << cy
                    << "\"/></a:xfrm><a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" "
                    << "r=\"r\" b=\"b\"/><a:pathLst><a:path w=\"" << cx << "\" h=\"" << cy << "\">";
        for (size_t k = 0; k < polygon.size(); ++k) {
          const char* step = k == 0 ? "moveTo" : "lnTo";
          // Clip points are fractions of the picture's box: 0.5 across a box 914400 wide is
          // 457200. They are scaled by the limited cx and cy, so the outline shrinks together with
          // a box cut at the slide's edge.
          SlideStream << "<a:" << step << "><a:pt x=\"" << std::llround(polygon[k].first * static_cast<double>(cx))
                      << "\" y=\"" << std::llround(polygon[k].second * static_cast<double>(cy)) << "\"/></a:" << step
                      << ">";
        }
        // rId1 is the slide's layout, so the slide's first picture is rId2, as WritePPTXSlideRels
        // numbers them. Each path has the whole picture box as its own box, so the stretched
        // picture falls in the same place in all of them and the pieces fit together.
        SlideStream << "<a:close/></a:path></a:pathLst></a:custGeom><a:blipFill><a:blip r:embed=\"rId"
                    << slide.pictures.size() + 1 << "\"/><a:stretch><a:fillRect/></a:stretch></a:blipFill><a:ln>"
                    << "<a:noFill/></a:ln></p:spPr></p:sp>";
        // Each path is a shape of its own and needs its own id.
        ++PPTXShapeId;
      }
      continue;
    }
    SlideStream << "<p:pic><p:nvPicPr><p:cNvPr id=\"" << PPTXShapeId << "\" name=\"Picture " << PPTXShapeId
                << "\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr/></p:nvPicPr><p:blipFill>"
                << "<a:blip r:embed=\"rId" << slide.pictures.size() + 1 << "\"/><a:stretch><a:fillRect/></a:stretch>"
                << "</p:blipFill><p:spPr><a:xfrm><a:off x=\"" << x << "\" y=\"" << y << "\"/><a:ext cx=\"" << cx
                << "\" cy=\"" << cy
                << "\"/></a:xfrm><a:prstGeom prst=\"rect\"> <a:avLst /> </a:prstGeom>\n</p:spPr></p:pic>";
    ++PPTXShapeId;
  }
  // Each paragraph is one text box holding one paragraph whose rows are
  // separated by line breaks at the source's pitch, so the slide keeps them
  // together when edited; a line on its own is a box of its own.
  for (size_t first = 0; first < page.lines.size();) {
    // The loop goes on from end, so ParagraphBlockEnd has to return an index above first or the
    // loop would not finish.
    const size_t end = ParagraphBlockEnd(page.lines, first);
    const DocLine& top = page.lines[first];
    // The same test as in WriteFrameBlock, and the two have to agree. Both branches end in that
    // method, which gives the spacing and the closing empty paragraph only to blocks that pass it.
    if (top.paragraph >= 0 && top.table < 0 && !top.runs.empty())
      WriteFrameBlock(SlideStream, page, first, end, slide, PPTXShapeId);
    else {
      CurLineBlockIndex = static_cast<int32_t>(first);
      WriteLineBlock(SlideStream, page, end, slide, PPTXShapeId);
    }
    first = end;
  }
  WritePPTXSlideTail(SlideStream);
  slide.xml = SlideStream.str();
  // Stored last, when the XML is complete. The position in m_slides becomes the slide's number, so
  // the order of the WritePage calls is the order of the slides.
  m_slides.push_back(std::move(slide));
}

// Gives each part of the package its content type, by name or by file extension. Readers reject a
// package with an untyped part, so a part added elsewhere needs an entry here unless its
// extension's default fits. The pictures and the relationship parts rely on those defaults.
void PPTXDocumentWriter::WritePPTXContentTypes(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  const std::string P = D::kType, O = "application/vnd.openxmlformats-officedocument.";
  // A plain variable name: C++ gives the word override a special meaning only in a member
  // function's declaration. Part names start with a slash, unlike the archive's entry names.
  auto override = [](const std::string& name, const std::string& type) {
    return "<Override PartName=\"" + name + "\" ContentType=\"" + type + "\" />\n";
  };
  auto layout = [&](const char* name) { return override(name, P + "slideLayout+xml"); };
  std::string types =
      std::string(D::kHead) + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n" +
      layout("/ppt/slideLayouts/slideLayout7.xml") + layout("/ppt/slideLayouts/slideLayout8.xml") +
      override("/ppt/slideMasters/slideMaster1.xml", P + "slideMaster+xml") +
      override("/ppt/presProps.xml", P + "presProps+xml") + layout("/ppt/slideLayouts/slideLayout4.xml") +
      layout("/ppt/slideLayouts/slideLayout5.xml") + layout("/ppt/slideLayouts/slideLayout6.xml");
  // Counted from 1, as Finish names the slide files.
  for (size_t i = 1; i <= m_slides.size(); ++i)
    types += override("/ppt/slides/slide" + std::to_string(i) + ".xml", P + "slide+xml");
  types += override("/ppt/theme/theme1.xml", O + "theme+xml") + layout("/ppt/slideLayouts/slideLayout2.xml") +
           layout("/ppt/slideLayouts/slideLayout3.xml") +
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\" />\n"
           // Our pictures keep their transparency, so the media are PNG.
           "<Default Extension=\"png\" ContentType=\"image/png\" />\n"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />\n"
           "<Default Extension=\"xml\" ContentType=\"application/xml\" />\n" +
           override("/ppt/presentation.xml", P + "presentation.main+xml") +
           layout("/ppt/slideLayouts/slideLayout1.xml") + override("/docProps/app.xml", O + "extended-properties+xml") +
           override("/ppt/tableStyles.xml", P + "tableStyles+xml") + layout("/ppt/slideLayouts/slideLayout11.xml") +
           layout("/ppt/slideLayouts/slideLayout10.xml") + override("/ppt/viewProps.xml", P + "viewProps+xml") +
           layout("/ppt/slideLayouts/slideLayout9.xml") +
           override("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml") + "</Types>\n";
  // The packaging standard fixes this name and its place at the root.
  Zip.OpenFile("[Content_Types].xml");
  Zip.WriteToFile(types);
}

// The entry point of the package: a reader finds the presentation and the two property parts
// through these types, not by their file names. The targets count from the package root.
void PPTXDocumentWriter::WritePPTXPackageRels(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  Zip.OpenFile("_rels\\.rels");
  Zip.WriteToFile(
      std::string(D::kHead) + D::kRelsHead + "\n" +
      D::Line(D::Rel("rId3", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                     "docProps/core.xml")) +
      D::Line(D::Rel("rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
                     "ppt/presentation.xml")) +
      D::Line(D::Rel("rId4", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties",
                     "docProps/app.xml")) +
      "</Relationships>\n");
}

void PPTXDocumentWriter::WritePPTXCoreXml(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  // The clock is read once, so the created and modified times are identical.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // time reports failure as -1 and gmtime_r as null. Either one throws before the entry is opened.
  if (now == static_cast<std::time_t>(-1) || !gmtime_r(&now, &utc))
    WRT_THROW(unknown);
  char stamp[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions. The time is UTC, so the
  // "Z" added below is right; with localtime it would not be.
  std::snprintf(stamp, sizeof stamp, "%d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  Zip.OpenFile("docProps\\core.xml");
  Zip.WriteToFile(std::string(D::kHead) +
                  "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                  "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                  "xmlns:dcterms=\"http://purl.org/dc/terms/\" xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                  " <dc:creator>RIV Adirozivo</dc:creator>\n"
                  " <cp:lastModifiedBy>RIV Adirozivo</cp:lastModifiedBy>\n"
                  " <dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
                  stamp + "Z</dcterms:created>\n <dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + stamp +
                  "Z</dcterms:modified>\n</cp:coreProperties>\n");
}

void PPTXDocumentWriter::WritePPTXAppXml(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  std::string app = std::string(D::kHead) +
                    " <Properties "
                    "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\"\n"
                    " xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n"
                    " <Application>Microsoft Office PowerPoint</Application>\n"
                    " <PresentationFormat>On-screen Show (4:3)</PresentationFormat>\n"
                    " <ScaleCrop>false</ScaleCrop>\n"
                    " <HeadingPairs>\n"
                    "   <vt:vector size=\"4\" baseType=\"variant\">\n";
  // The vector is declared with size 4, so this list has to keep four entries, each heading
  // followed by its count. The two counts of 1 add up to the 2 titles declared below.
  for (const char* value : {"<vt:lpstr>Theme</vt:lpstr>", "<vt:i4>1</vt:i4>", "<vt:lpstr>Slide Titles</vt:lpstr>",
                            "<vt:i4>1</vt:i4>"})
    app += std::string("     <vt:variant>\n       ") + value + "\n     </vt:variant>\n";
  app += "   </vt:vector>\n </HeadingPairs>\n <TitlesOfParts>\n   <vt:vector size=\"2\" baseType=\"lpstr\">\n"
         "     <vt:lpstr>Office Theme</vt:lpstr>\n     <vt:lpstr>Vidizo1</vt:lpstr>\n   </vt:vector>\n"
         " </TitlesOfParts>\n <Company>" +
         // Escaped, and without the controls XML cannot carry: a document's
         // information may hold any character, and one of those would leave
         // the package unreadable.
         MarkupText::XML(m_company) +
         "</Company>\n <LinksUpToDate>false</LinksUpToDate>\n <SharedDoc>false</SharedDoc>\n"
         " <HyperlinksChanged>false</HyperlinksChanged>\n <AppVersion>12.0000</AppVersion>\n</Properties>\n";
  Zip.OpenFile("docProps\\app.xml");
  Zip.WriteToFile(app);
}

// One level of the default text style, at 18 points. The level number is part of the element's
// name and so stands in both tags. The "+mn-" typefaces stand for the theme's minor fonts, so a
// change of theme changes them.
std::string PPTXDocumentWriter::WritePPTXTextStyleLevel(int level, long long margin) {
  const std::string n = std::to_string(level);
  return "   <a:lvl" + n + "pPr marL=\"" + std::to_string(margin) +
         "\" algn=\"l\" defTabSz=\"914400\" rtl=\"0\" eaLnBrk=\"1\" latinLnBrk=\"0\" hangingPunct=\"1\">\n"
         "     <a:defRPr sz=\"1800\" kern=\"1200\">       <a:solidFill><a:schemeClr val=\"tx1\" /></a:solidFill>"
         "       <a:latin typeface=\"+mn-lt\" />        <a:ea typeface=\"+mn-ea\" />        <a:cs "
         "typeface=\"+mn-cs\" />      </a:defRPr>   </a:lvl" +
         n + "pPr>\n";
}

void PPTXDocumentWriter::WritePPTXPresentationXml(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  // The master's id is the lowest the format allows for masters and layouts. They share one range,
  // so WritePPTXFixedParts numbers the layouts upwards from the next value.
  std::string presentation = std::string(D::kHead) + "<p:presentation " + D::kNs +
                             " saveSubsetFonts=\"1\">\n   <p:sldMasterIdLst>\n"
                             "     <p:sldMasterId id=\"2147483648\" r:id=\"rId1\" />\n   </p:sldMasterIdLst>\n"
                             "   <p:sldIdLst>\n";
  // Slide ids must be at least 256, and rId1 is the master. The third slide therefore has id 258
  // and rId4, and WritePPTXPresentationRels has to give rId4 to slide3.xml.
  for (size_t i = 1; i <= m_slides.size(); ++i)
    presentation +=
        "     <p:sldId id=\"" + std::to_string(255 + i) + "\" r:id=\"rId" + std::to_string(i + 1) + "\" />\n";
  // The size is the last page's (a presentation has one).
  presentation += "   </p:sldIdLst>\n   <p:sldSz cx=\"" + std::to_string(m_width) + "\" cy=\"" +
                  std::to_string(m_height) +
                  "\" />\n   <p:notesSz cx=\"6858000\" cy=\"9144000\" />\n   <p:defaultTextStyle>\n"
                  "     <a:defPPr><a:defRPr lang=\"en-CA\" /></a:defPPr>\n";
  // The format has nine levels. Each is set in half an inch, 457200 EMU, more than the one before:
  // level 1 at 0, level 3 at 914400.
  for (int level = 1; level <= 9; ++level)
    presentation += WritePPTXTextStyleLevel(level, (level - 1) * 457200LL);
  presentation += "   </p:defaultTextStyle>\n</p:presentation>\n";
  Zip.OpenFile("ppt\\presentation.xml");
  Zip.WriteToFile(presentation);
}

// Has to number the slides as WritePPTXPresentationXml does. With three slides, rId1 is the
// master, rId2 to rId4 are the slides, and rId5 to rId8 are the presentation properties, view
// properties, theme and table styles.
void PPTXDocumentWriter::WritePPTXPresentationRels(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  const size_t C = m_slides.size();
  auto id = [](size_t n) { return "rId" + std::to_string(n); };
  std::string presentationRels =
      std::string(D::kHead) + D::kRelsHead + "\n" +
      D::Line(D::Rel("rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster",
                     "slideMasters/slideMaster1.xml"));
  for (size_t i = 1; i <= C; ++i)
    presentationRels +=
        D::Line(D::Rel(id(i + 1), "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide",
                       "slides/slide" + std::to_string(i) + ".xml"));
  presentationRels +=
      D::Line(D::Rel(id(C + 2), "http://schemas.openxmlformats.org/officeDocument/2006/relationships/presProps",
                     "presProps.xml")) +
      D::Line(D::Rel(id(C + 3), "http://schemas.openxmlformats.org/officeDocument/2006/relationships/viewProps",
                     "viewProps.xml")) +
      D::Line(D::Rel(id(C + 4), "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme",
                     "theme/theme1.xml")) +
      D::Line(D::Rel(id(C + 5), "http://schemas.openxmlformats.org/officeDocument/2006/relationships/tableStyles",
                     "tableStyles.xml")) +
      "</Relationships>\n";
  Zip.OpenFile("ppt\\_rels\\presentation.xml.rels");
  Zip.WriteToFile(presentationRels);
}

// i counts from 0 and must be below the number of slides; the file name uses i + 1. The ids repeat
// the ones WritePage put into the slide: for pictures numbered 3 and 4, rId2 is image3.png and
// rId3 is image4.png.
void PPTXDocumentWriter::WritePPTXSlideRels(ArchiveZip& Zip, size_t i) const {
  namespace D = PPTXDocumentWriterDetail;
  const Slide& slide = m_slides[i];
  std::string rels =
      std::string(D::kHead) + D::kRelsHead + "\n" +
      D::Line(D::Rel("rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout",
                     "../slideLayouts/slideLayout7.xml"));
  // The slide's pictures from rId2.
  for (size_t k = 0; k < slide.pictures.size(); ++k)
    rels += D::Line(D::Rel("rId" + std::to_string(k + 2),
                           "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image",
                           "../media/image" + std::to_string(slide.pictures[k]) + ".png"));
  Zip.OpenFile("ppt\\slides\\_rels\\slide" + std::to_string(i + 1) + ".xml.rels");
  Zip.WriteToFile(rels + "</Relationships>\n");
}

// Leaves the root, the slide data and the shape tree open for the shapes; WritePPTXSlideTail
// closes all three.
void PPTXDocumentWriter::WritePPTXSlideHead(std::ostream& SlideStream) {
  SlideStream << PPTXDocumentWriterDetail::kHead << "<p:sld " << PPTXDocumentWriterDetail::kNs << ">\n"
              << PPTXDocumentWriterDetail::kTreeHead;
}

void PPTXDocumentWriter::WritePPTXSlideTail(std::ostream& SlideStream) {
  SlideStream << PPTXDocumentWriterDetail::kTreeTail;
}

// Writes the parts that do not depend on the pages: the theme, the master, its eleven layouts and
// three settings parts. Their names are repeated in the content types and in the relationships, so
// a rename has to be made there as well.
void PPTXDocumentWriter::WritePPTXFixedParts(ArchiveZip& Zip) const {
  namespace D = PPTXDocumentWriterDetail;
  Zip.OpenFile("ppt/theme/theme1.xml");
  Zip.WriteToFile(MarkupText::OfficeTheme());
  // The master lists the eleven layouts (rId1 to rId11) and its theme.
  std::string layoutIds, masterRels = std::string(D::kHead) + D::kRelsHead + "\n";
  // Builds the master's layout list and its relationships in one loop, so that the ids in both
  // stay the same.
  for (int n = 1; n <= 11; ++n) {
    // Layout ids run from 2147483649 to 2147483659, right after the master's own. The LL keeps the
    // sum in 64 bits, as these values do not fit a 32-bit int.
    layoutIds += "<p:sldLayoutId id=\"" + std::to_string(2147483648LL + n) + "\" r:id=\"rId" + std::to_string(n) +
                 "\"/>";
    masterRels += D::Line(D::Rel("rId" + std::to_string(n),
                                 "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout",
                                 "../slideLayouts/slideLayout" + std::to_string(n) + ".xml"));
  }
  Zip.OpenFile("ppt/slideMasters/slideMaster1.xml");
  // The master closes its tree with text of its own because it defines the colour map, where
  // slides and layouts only refer to it.
  Zip.WriteToFile(std::string(D::kHead) + "<p:sldMaster " + D::kNs + ">\n" + D::kTreeHead +
                  "  </p:spTree>\n</p:cSld>\n<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" "
                  "accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" "
                  "accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
                  "<p:sldLayoutIdLst>" +
                  layoutIds + "</p:sldLayoutIdLst></p:sldMaster>");
  Zip.OpenFile("ppt/slideMasters/_rels/slideMaster1.xml.rels");
  Zip.WriteToFile(masterRels +
                  D::Line(D::Rel("rId12", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme",
                                 "../theme/theme1.xml")) +
                  "</Relationships>");
  // The layouts in the order of the presentation program's usual eleven;
  // every slide uses the seventh, the blank one.
  static const char* const layouts[11][2] = {
      {"title", "Title Slide"},       {"obj", "Title and Content"},      {"secHead", "Section Header"},
      {"twoObj", "Two Content"},      {"twoTxTwoObj", "Comparison"},     {"titleOnly", "Title Only"},
      {"blank", "Blank"},             {"objTx", "Content with Caption"}, {"picTx", "Picture with Caption"},
      {"vertTx", "Title and Vertical Text"}, {"vertTitleAndTx", "Vertical Title and Text"}};
  // n counts from 1 as in the file names, hence the n - 1 into the table. The seventh entry has to
  // stay the blank layout, as WritePPTXSlideRels ties the slides to slideLayout7.xml.
  for (int n = 1; n <= 11; ++n) {
    const std::string name = "slideLayout" + std::to_string(n) + ".xml";
    Zip.OpenFile("ppt/slideLayouts/" + name);
    // kTreeHead starts with a bare p:cSld line. It is cut off here because a layout's own p:cSld
    // carries the name, so a change to that first line has to be matched in this cut.
    Zip.WriteToFile(std::string(D::kHead) + "<p:sldLayout " + D::kNs + " type=\"" + layouts[n - 1][0] +
                    "\" preserve=\"1\">\n<p:cSld name=\"" + layouts[n - 1][1] + "\">\n" +
                    std::string(D::kTreeHead).substr(std::string("<p:cSld>\n").size()) + D::kTreeTailSld +
                    "<p:clrMapOvr>\n  <a:masterClrMapping/>\n</p:clrMapOvr>\n</p:sldLayout>");
    // The link runs both ways: the master lists its layouts, and each layout has to name its
    // master.
    Zip.OpenFile("ppt/slideLayouts/_rels/slideLayout" + std::to_string(n) + ".xml.rels");
    Zip.WriteToFile(
        std::string(D::kHead) + D::kRelsHead + "\n" +
        D::Line(D::Rel("rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster",
                       "../slideMasters/slideMaster1.xml")) +
        "</Relationships>");
  }
  Zip.OpenFile("ppt/presProps.xml");
  Zip.WriteToFile(std::string(D::kHead) + "<p:presentationPr " + D::kNs + "/>");
  Zip.OpenFile("ppt/tableStyles.xml");
  Zip.WriteToFile(std::string(D::kHead) +
                  "<a:tblStyleLst xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                  "def=\"{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}\"/>");
  Zip.OpenFile("ppt/viewProps.xml");
  Zip.WriteToFile(std::string(D::kHead) + "<p:viewPr " + D::kNs +
                  "><p:normalViewPr><p:restoredLeft sz=\"15620\"/><p:restoredTop sz=\"94660\"/></p:normalViewPr>"
                  "<p:gridSpacing cx=\"76200\" cy=\"76200\"/></p:viewPr>");
}

// Writes the whole package from what the WritePage calls stored, so it comes after the last of
// them. Each OpenFile starts an entry and the WriteToFile after it fills that entry, so the two
// have to stay paired.
void PPTXDocumentWriter::Finish() {
  const size_t n = m_slides.size();
  ArchiveZip Zip;
  Zip.Open(m_path);
  WritePPTXAppXml(Zip);
  WritePPTXCoreXml(Zip);
  WritePPTXPackageRels(Zip);
  for (size_t i = 0; i < n; ++i) {
    Zip.OpenFile("ppt\\slides\\slide" + std::to_string(i + 1) + ".xml");
    Zip.WriteToFile(m_slides[i].xml);
  }
  // The index plus 1 is the number WritePage recorded for the picture, so m_pictures must not be
  // sorted or thinned out before this point.
  for (size_t i = 0; i < m_pictures.size(); ++i) {
    Zip.OpenFile("ppt\\media\\image" + std::to_string(i + 1) + ".png");
    Zip.WriteToFile(m_pictures[i]);
  }
  WritePPTXContentTypes(Zip);
  WritePPTXPresentationXml(Zip);
  WritePPTXPresentationRels(Zip);
  // Uses the picture numbers kept with each slide, so the relationships come out the same wherever
  // in the archive they are written.
  for (size_t i = 0; i < n; ++i)
    WritePPTXSlideRels(Zip, i);
  WritePPTXFixedParts(Zip);
  // Called once, after the last entry and before the archive itself is closed.
  Zip.CloseFile();
  Zip.Close();
}

} // namespace WRT
} // namespace Brevanteclor
