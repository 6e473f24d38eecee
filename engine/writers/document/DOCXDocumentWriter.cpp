#include "engine/writers/document/DOCXDocumentWriter.h"

#include "common/StringConversions.h"
#include "engine/TextUtilities.h"
#include "engine/writers/archive/ArchiveZip.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/document/RTFDocumentWriter.h"
#include "engine/writers/document/RightToLeftOrder.h"

#include <algorithm>
#include <cmath>
#include <locale>

namespace Brevanteclor {
namespace WRT {

namespace DOCXDocumentWriterDetail {

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The properties of a paragraph a point high (its spacing, its mark's size).
const char kPointHigh[] = "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/><w:rPr><w:sz "
                          "w:val=\"2\"/></w:rPr>";

int Twips(double points) { return RTFDocumentWriter::Twips(points); }

// EMU (12700 a point) of a page position, within a page's reach.
long long Emu(double points) {
  return std::isfinite(points) ? std::llround(std::min(31680.0 / 20, std::max(0.0, points)) * 12700) : 0;
}

// The vertical place of an anchored drawing whose top lies top EMU below the
// paper's top: from the page, or from the top of the paragraph that holds
// it (paragraphTop twips below the paper's top; -1: none).
std::string PositionV(long long top, int paragraphTop) {
  if (paragraphTop < 0)
    return "<wp:positionV relativeFrom=\"page\"><wp:posOffset>" + std::to_string(top) + "</wp:posOffset></wp:positionV>";
  return "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>" +
         std::to_string(top - 635LL * paragraphTop) + "</wp:posOffset></wp:positionV>";
}

bool ReadsRightToLeft(const std::u16string& text) { return std::any_of(text.begin(), text.end(), IsRightToLeftUnit); }

// A line of right-to-left text (stored in reading order, as one token) is
// read from the right: its paragraph is set right to left, or a Latin word
// or a trailing full stop beside the text would stand on the wrong side.
// A line of several tokens keeps them from left to right as the page has
// them, and so does a paragraph with tab stops (a reader measures those from
// a right-to-left paragraph's right edge).
bool ParagraphReadsRightToLeft(const DocLine& line, bool tabStops) {
  if (tabStops || line.tokens > 1)
    return false;
  return std::any_of(line.runs.begin(), line.runs.end(), [](const DocRun& run) { return ReadsRightToLeft(run.text); });
}

// A right-to-left paragraph's "left" and "right" (alignment, indents) name
// its start and its end: the page's left is its end.
const char* Justification(DocLine::Alignment alignment, bool rightToLeft) {
  if (alignment == DocLine::alignJustified)
    return "both";
  if (alignment == DocLine::alignRight)
    return rightToLeft ? "left" : "right";
  return rightToLeft ? "right" : nullptr;
}

// Whether the rows' left edges agree better than their right edges.
bool RowsLineUpOnTheLeft(const std::vector<DocLine>& lines, size_t first, size_t end) {
  double minLeft = 1e30, maxLeft = -1e30, minRight = 1e30, maxRight = -1e30;
  for (size_t i = first; i < end && i < lines.size(); ++i) {
    minLeft = std::min(minLeft, lines[i].left);
    maxLeft = std::max(maxLeft, lines[i].left);
    minRight = std::min(minRight, lines[i].right);
    maxRight = std::max(maxRight, lines[i].right);
  }
  return maxLeft - minLeft < maxRight - minRight;
}

// The blank between two lines of a paragraph; marked, it is held by a
// direction mark on either side, the paragraph's own: a bare blank between
// two pieces of a row of the same direction, against the paragraph's,
// joins them into one run that the reader turns around.
std::string RowGap(bool marked, bool rightToLeft) {
  if (!marked)
    return "<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>";
  const std::string mark = rightToLeft ? "\xE2\x80\x8F" : "\xE2\x80\x8E";
  return "<w:r><w:t xml:space=\"preserve\">" + mark + " " + mark + "</w:t></w:r>";
}

} // namespace DOCXDocumentWriterDetail

DOCXDocumentWriter::DOCXDocumentWriter(DocumentFonts& fonts, bool exact, const std::wstring& path)
    : m_fonts(fonts), IsExact(exact), m_path(path) {
  for (std::ostringstream* stream : {&DocBodyStream, &ContentTypesStream, &DocRelsStream, &DocParPropsStream})
    stream->imbue(std::locale::classic());
  StartDOCXPackage();
}

std::string DOCXDocumentWriter::LinkId(const std::string& url) {
  auto found = m_links.find(url);
  if (found == m_links.end())
    found = m_links
                .emplace(url,
                         AddDocumentRel("http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink",
                                        MarkupText::XML(std::wstring(url.begin(), url.end())), true))
                .first;
  return "rId" + std::to_string(found->second);
}

int DOCXDocumentWriter::AddDocumentRel(const std::string& type, const std::string& target, bool external) {
  const int id = ++RelIdCount;
  DocRelsStream << "  <Relationship Id=\"rId" << id << "\" Type=\"" << type << "\" Target=\"" << target << "\""
                << (external ? " TargetMode=\"External\"" : "") << " />\n";
  return id;
}

std::string DOCXDocumentWriter::WriteDOCXSectionProperties(int width, int height, int left, int right) {
  const std::string m = std::to_string(left), r = std::to_string(right);
  const std::string top = std::to_string(m_places.top);
  const std::string bottom = std::to_string(m_places.bottom);
  // The page's own header and footer parts, when the pages have them: a
  // page without its own would show the one before. The page's later
  // sections (its column sets) go on with them.
  std::string bands;
  if (!SectPrWritten) {
    if (HeaderRelId >= 0)
      bands += "<w:headerReference w:type=\"default\" r:id=\"rId" + std::to_string(HeaderRelId) + "\"/>";
    if (FooterRelId >= 0)
      bands += "<w:footerReference w:type=\"default\" r:id=\"rId" + std::to_string(FooterRelId) + "\"/>";
    HeaderRelId = FooterRelId = -1;
  }
  SectPrWritten = true;
  return "<w:sectPr>" + bands + "<w:type w:val=\"" + (m_continuous ? "continuous" : "nextPage") + "\"/><w:pgSz w:w=\"" + std::to_string(width) + "\" w:h=\"" +
         std::to_string(height) + "\"/><w:pgMar w:top=\"" + top + "\" w:right=\"" + r + "\" w:bottom=\"" + bottom +
         "\" w:left=\"" + m + "\" w:header=\"" + std::to_string(m_places.headerAt) + "\" w:footer=\"" +
         std::to_string(m_places.footerAt) + "\" w:gutter=\"0\"/>" + m_cols + "</w:sectPr>";
}

void DOCXDocumentWriter::WriteDOCXRuns(const DocLine& line) { WriteDOCXRuns(line, DocBody(), false); }

void DOCXDocumentWriter::WriteDOCXRuns(const DocLine& line, std::ostream& out, bool skipHyperlinks, bool dropHyphen,
                                       const std::vector<int>* stops) {
  std::string link;
  for (size_t i = 0; i < line.runs.size(); ++i) {
    const DocRun& run = line.runs[i];
    const std::string& runLink = skipHyperlinks ? std::string() : run.link;
    if (runLink != link) {
      if (!link.empty())
        out << "</w:hyperlink>";
      link = runLink;
      if (!link.empty())
        out << "<w:hyperlink r:id=\"" << LinkId(link) << "\">";
    }
    const bool drop = dropHyphen && i + 1 == line.runs.size() && !run.text.empty() && run.text.back() == u'-';
    // A word set apart goes to its tab stop, or after a blank without one.
    // An indented line starts at its stop; a word apart by a wider gap
    // than a blank's keeps a second one.
    const bool stop = stops && i < stops->size() && (*stops)[i] > 0;
    const bool apart = run.tabAt >= 0 && i > 0;
    const bool tab = (apart || (i == 0 && (line.indented || line.beside))) && stop;
    WriteDOCXTextRun(line, i, out, runLink, drop, tab, (apart && !tab) || (run.wide && i > 0 && !apart));
  }
  if (!link.empty())
    out << "</w:hyperlink>";
}

void DOCXDocumentWriter::WriteDOCXTextRun(const DocLine& line, size_t i, std::ostream& out, const std::string& link,
                                          bool drop, bool tab, bool blank) {
  namespace D = DOCXDocumentWriterDetail;
  const DocRun& run = line.runs[i];
  const size_t f = m_fonts.Use(run.font);
  const DocumentFonts::Entry& e = m_fonts.GetEntries()[f];
  const std::string family = MarkupText::XML(e.family);
  const long size = std::lround(e.size * 2);
  // Run properties in the schema's order.
  out << "<w:r><w:rPr><w:rFonts w:ascii=\"" << family << "\" w:hAnsi=\"" << family << "\" w:cs=\"" << family << "\"/>";
  // Right-to-left text is set in the run's complex-script face: its bold
  // and italic are the complex-script ones too.
  const bool rtl = D::ReadsRightToLeft(run.text);
  if (e.bold)
    out << (rtl ? "<w:b/><w:bCs/>" : "<w:b/>");
  if (e.italic)
    out << (rtl ? "<w:i/><w:iCs/>" : "<w:i/>");
  if (e.strikeOut)
    out << "<w:strike/>";
  out << "<w:color w:val=\"" << MarkupText::HexColor(e.color) << "\"/>";
  // The line (or the word) keeps its page width in the named font.
  const DocRun::Fit fit = RunFit(line, run, &DocRun::docxFit);
  if (fit.spacing != 0)
    out << "<w:spacing w:val=\"" << fit.spacing << "\"/>";
  if (fit.scale != 100)
    out << "<w:w w:val=\"" << fit.scale << "\"/>";
  if (run.shift != 0)
    out << "<w:position w:val=\"" << run.shift << "\"/>";
  out << "<w:sz w:val=\"" << size << "\"/><w:szCs w:val=\"" << size << "\"/>";
  if (e.underline || !link.empty())
    out << "<w:u w:val=\"single\"/>";
  // Stored in reading order; the reader lays it out from right to left.
  if (rtl)
    out << "<w:rtl/>";
  out << "</w:rPr>" << (tab ? "<w:tab/>" : "") << "<w:t xml:space=\"preserve\">" << (blank ? " " : "")
      << MarkupText::XML(drop ? run.text.substr(0, run.text.size() - 1) : run.text) << "</w:t></w:r>";
}

void DOCXDocumentWriter::WriteDOCXTabStop(std::ostream& out, int pos, bool right, bool dotted) {
  out << "<w:tab w:val=\"" << (right ? "right" : "left") << (dotted ? "\" w:leader=\"dot" : "") << "\" w:pos=\"" << pos
      << "\"/>";
}

void DOCXDocumentWriter::WriteDOCXTabStops(std::ostream& out, const std::vector<int>& stops,
                                           const std::vector<int>& dotted) {
  if (stops.empty())
    return;
  out << "<w:tabs>";
  for (int stop : stops)
    WriteDOCXTabStop(out, stop, false, IsDottedStop(dotted, stop));
  out << "</w:tabs>";
}

void DOCXDocumentWriter::WriteDOCXFillerParagraph(int pitch) {
  DocBody() << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" << pitch
            << "\" w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr>";
  const std::string held = TakeHeldDOCXText();
  if (!held.empty())
    DocBody() << held;
  LastParPos = static_cast<int64_t>(DocBody().tellp());
  DocBody() << "</w:p>\n";
}

std::string DOCXDocumentWriter::TakeHeldDOCXText() {
  if (!HasStreamOutput(DocParPropsStream))
    return std::string();
  return TakeStreamText(DocParPropsStream);
}

void DOCXDocumentWriter::InsertHeldDOCXText() {
  std::ostream& body = DocBody();
  const int64_t end = static_cast<int64_t>(body.tellp());
  if (end < LastParPos || LastParPos < 0)
    return;
  const std::string held = TakeHeldDOCXText();
  if (held.empty())
    return;
  // The paragraph's content written since its start goes after the held
  // text (mostly there is none: the text is inserted as the paragraph opens).
  std::string tail;
  if (end > LastParPos) {
    if (DocBodyFile.is_open())
      tail = ReadStreamText(DocBodyFile, static_cast<int>(LastParPos), static_cast<size_t>(end - LastParPos));
    else
      tail = DocBodyStream.str().substr(static_cast<size_t>(LastParPos), static_cast<size_t>(end - LastParPos));
    body.seekp(LastParPos);
  }
  body << held << tail;
}

void DOCXDocumentWriter::WriteDOCXSectionEndParagraph(const std::string& properties) {
  DocBody() << "<w:p><w:pPr>" << properties << "</w:pPr>" << TakeHeldDOCXText() << "</w:p>\n";
  LastSectionEndPos = static_cast<int64_t>(DocBody().tellp());
}

void DOCXDocumentWriter::WriteHeldDOCXParagraph() {
  if (!HasStreamOutput(DocParPropsStream))
    return;
  // A point high, not a line: after a page filled to its bottom margin a
  // line-high paragraph went onto a page of its own, its pictures with it.
  DocBody() << "<w:p><w:pPr>" << DOCXDocumentWriterDetail::kPointHigh << "</w:pPr>" << TakeHeldDOCXText();
  LastParPos = static_cast<int64_t>(DocBody().tellp());
  DocBody() << "</w:p>\n";
}

void DOCXDocumentWriter::MSWordTable(const DocTable& table, int left) {
  namespace D = DOCXDocumentWriterDetail;
  const size_t columns = table.ColumnCount();
  std::vector<int> widths(columns);
  int edge = D::Twips(table.columns[0]);
  for (size_t c = 0; c < columns; ++c) {
    const int next = std::max(edge + 1, D::Twips(table.columns[c + 1]));
    widths[c] = next - edge;
    edge = next;
  }
  const int total = edge - D::Twips(table.columns[0]);
  // Table properties in the schema's order.
  DocBody() << "<w:tbl><w:tblPr>";
  DocBody() << "<w:tblW w:w=\"" << total << "\" w:type=\"dxa\"/>";
  DocBody() << "<w:tblInd w:w=\"" << std::max(0, D::Twips(table.columns[0]) - left) << "\" w:type=\"dxa\"/>";
  DocBody() << "<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"0\" "
               "w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>";
  for (int w : widths)
    DocBody() << "<w:gridCol w:w=\"" << w << "\"/>";
  DocBody() << "</w:tblGrid>\n";
  for (size_t r = 0; r < table.RowCount(); ++r) {
    const int height = std::max(20, D::Twips(table.rows[r + 1]) - D::Twips(table.rows[r]));
    // A row takes its page height from its cells' lines, each of an exact
    // height, and the space after them: LibreOffice breaks a long table
    // whose rows declare a height (exact or least) far above the page's
    // bottom (a one-page table of sixty such rows went onto two pages). So
    // exact rows are made by their lines; a row with cells merged down, or
    // every row when exact rows are not asked for, keeps a least height.
    const bool merged = table.RowMergedDown(r);
    const bool least = merged || !Rules.exactRows;
    DocBody() << "<w:tr>";
    if (least)
      DocBody() << "<w:trPr><w:trHeight w:val=\"" << height << "\"/></w:trPr>";
    for (size_t c = 0; c < columns; ++c) {
      // A merged area is one cell spanning its columns, restarted in its top
      // row and continued (empty) in the rows below.
      const size_t k = r * columns + c, owner = table.Owner(k);
      if (owner % columns != c)
        continue;
      size_t across = 0, down = 0;
      table.Span(owner, across, down);
      across = std::max<size_t>(1, std::min(across, columns - c));
      int width = 0;
      for (size_t i = 0; i < across; ++i)
        width += widths[c + i];
      // Cell properties in the schema's order.
      DocBody() << "<w:tc><w:tcPr><w:tcW w:w=\"" << width << "\" w:type=\"dxa\"/>";
      if (across > 1)
        DocBody() << "<w:gridSpan w:val=\"" << across << "\"/>";
      if (owner != k)
        DocBody() << "<w:vMerge/>";
      else if (down > 1)
        DocBody() << "<w:vMerge w:val=\"restart\"/>";
      // The rules the page draws along the cell, in their colours; its fill.
      const DocTable::Look look = table.LookOf(owner);
      DocBody() << "<w:tcBorders>";
      const std::pair<const char*, int32_t> sides[] = {
          {"top", look.top}, {"left", look.left}, {"bottom", look.bottom}, {"right", look.right}};
      for (const auto& side : sides) {
        if (side.second < 0)
          DocBody() << "<w:" << side.first << " w:val=\"nil\"/>";
        else
          DocBody() << "<w:" << side.first << " w:val=\"single\" w:sz=\"5\" w:space=\"0\" w:color=\""
                    << MarkupText::HexColor(side.second) << "\"/>";
      }
      DocBody() << "</w:tcBorders>";
      if (look.fill >= 0)
        DocBody() << "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" << MarkupText::HexColor(look.fill) << "\"/>";
      DocBody() << "</w:tcPr>";
      static const std::vector<DocLine> none;
      const std::vector<DocLine>& lines = owner == k ? table.cells[k] : none;
      // Every cell holds at least one paragraph; lines of one paragraph share it.
      const CellFlow flow = CellParagraphs(lines, least ? 0 : height);
      double cellLeft = 0, cellTop = 0, cellRight = 0, cellBottom = 0;
      const bool placed = table.Area(owner, cellLeft, cellTop, cellRight, cellBottom);
      for (size_t p = 0; p < flow.paragraphs.size(); ++p) {
        const CellFlow::Paragraph& par = flow.paragraphs[p];
        DocBody() << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\""
                  << (p + 1 == flow.paragraphs.size() ? flow.after : 0) << "\"";
        if (!least)
          DocBody() << " w:line=\"" << par.line << "\" w:lineRule=\"exact\"";
        DocBody() << "/>";
        const int flushRight = placed ? CellFlushRight(lines, par, cellLeft, cellRight) : -1;
        if (flushRight >= 0)
          DocBody() << "<w:ind w:right=\"" << flushRight << "\"/><w:jc w:val=\"right\"/>";
        DocBody() << "</w:pPr>";
        for (size_t i = par.first; i < par.end; ++i) {
          if (i > par.first)
            DocBody() << "<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>";
          WriteDOCXRuns(lines[i]);
        }
        DocBody() << "</w:p>";
      }
      DocBody() << "</w:tc>";
    }
    DocBody() << "</w:tr>\n";
  }
  DocBody() << "</w:tbl>\n";
}

void DOCXDocumentWriter::WriteShapes(const DocShape& shape, std::ostream& docxOut, int paragraphTop) {
  namespace D = DOCXDocumentWriterDetail;
  if (shape.points.size() < 2 || (shape.filled && shape.points.size() < 3))
    return;
  long long left = D::Emu(shape.points[0].first), right = left;
  long long top = D::Emu(shape.points[0].second), bottom = top;
  for (const auto& p : shape.points) {
    left = std::min(left, D::Emu(p.first));
    right = std::max(right, D::Emu(p.first));
    top = std::min(top, D::Emu(p.second));
    bottom = std::max(bottom, D::Emu(p.second));
  }
  if (shape.filled && (right == left || bottom == top))
    return;
  const int id = ++m_drawings;
  // A line along one axis still gets a box of one unit across.
  const long long MaxDX = std::max(1LL, right - left), MaxDY = std::max(1LL, bottom - top);
  const std::string colour = MarkupText::HexColor(shape.color);
  docxOut << "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
          << "relativeHeight=\"" << id << "\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
          << "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" << left
          << "</wp:posOffset></wp:positionH>" << D::PositionV(top, paragraphTop) << "<wp:extent cx=\"" << MaxDX
          << "\" cy=\"" << MaxDY
          << "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" << id
          << "\" name=\"Shape " << id << "\"/><wp:cNvGraphicFramePr/>"
          << "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
          << "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp "
             "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:cNvSpPr/>"
          << "<wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" << MaxDX << "\" cy=\"" << MaxDY
          << "\"/></a:xfrm><a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" r=\"r\" "
          << "b=\"b\"/><a:pathLst><a:path w=\"" << MaxDX << "\" h=\"" << MaxDY << "\">";
  size_t piece = 0;
  for (size_t i = 0; i < shape.points.size(); ++i) {
    const bool starts = i == 0 || (piece < shape.starts.size() && shape.starts[piece] == i);
    if (starts && i > 0) {
      ++piece;
      if (shape.filled)
        docxOut << "<a:close/>";
    }
    const char* step = starts ? "moveTo" : "lnTo";
    docxOut << "<a:" << step << "><a:pt x=\"" << D::Emu(shape.points[i].first) - left << "\" y=\""
            << D::Emu(shape.points[i].second) - top << "\"/></a:" << step << ">";
  }
  if (shape.filled)
    docxOut << "<a:close/></a:path></a:pathLst></a:custGeom><a:solidFill><a:srgbClr val=\"" << colour
            << "\"/></a:solidFill><a:ln><a:noFill/></a:ln>";
  else
    docxOut << "</a:path></a:pathLst></a:custGeom><a:noFill/><a:ln w=\""
            << std::llround(std::max(0.25, shape.width) * 12700) << "\"><a:solidFill><a:srgbClr val=\"" << colour
            << "\"/></a:solidFill></a:ln>";
  docxOut << "</wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

size_t DOCXDocumentWriter::WriteMediaImage(const DocPicture& picture) {
  m_pictures.push_back(picture.png);
  return static_cast<size_t>(++ImageCount);
}

void DOCXDocumentWriter::WriteImageRelationship(size_t n) {
  m_pictureRelIds.push_back(AddDocumentRel("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image",
                                           "media/image" + std::to_string(n) + ".png"));
}

void DOCXDocumentWriter::WriteDOCXBodyPicture(const DocPicture& picture, int paragraphTop) {
  // Held back for the paragraph that carries it (InsertHeldDOCXText).
  WriteDOCXPictureRun(picture, DocParPropsStream, paragraphTop);
}

size_t DOCXDocumentWriter::WriteDOCXPictureRun(const DocPicture& picture, std::ostream& out, int paragraphTop) {
  namespace D = DOCXDocumentWriterDetail;
  const size_t n = WriteMediaImage(picture);
  WriteImageRelationship(n);
  const int id = ++m_drawings;
  const long long cx = std::max(1LL, D::Emu(picture.right) - D::Emu(picture.left));
  const long long cy = std::max(1LL, D::Emu(picture.bottom) - D::Emu(picture.top));
  if (!picture.clip.empty()) {
    WriteDOCXClippedPicture(picture, out, paragraphTop, n, id, cx, cy);
    return n;
  }
  out << "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
      << "relativeHeight=\"" << id << "\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
      << "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" << D::Emu(picture.left)
      << "</wp:posOffset></wp:positionH>" << D::PositionV(D::Emu(picture.top), paragraphTop) << "<wp:extent cx=\"" << cx
      << "\" cy=\"" << cy << "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" << id
      << "\" name=\"Picture " << n << "\"/><wp:cNvGraphicFramePr/>"
      << "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
      << "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic "
         "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr><pic:cNvPr id=\""
      << id << "\" name=\"image" << n << ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rId"
      << m_pictureRelIds[n - 1]
      << "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
      << "<a:ext cx=\"" << cx << "\" cy=\"" << cy << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
      << "</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
  return n;
}

void DOCXDocumentWriter::WriteDOCXClippedPicture(const DocPicture& picture, std::ostream& out, int paragraphTop,
                                                 size_t n, int id, long long cx, long long cy) {
  namespace D = DOCXDocumentWriterDetail;
  // One shape a polygon over the picture's whole box, each filled with the
  // one stored picture: the outline cuts away what the page does not show.
  bool first = true;
  for (const auto& polygon : picture.clip) {
    if (polygon.size() < 3)
      continue;
    const int shapeId = first ? id : ++m_drawings;
    first = false;
    out << "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
        << "relativeHeight=\"" << shapeId << "\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
        << "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" << D::Emu(picture.left)
        << "</wp:posOffset></wp:positionH>" << D::PositionV(D::Emu(picture.top), paragraphTop) << "<wp:extent cx=\""
        << cx << "\" cy=\"" << cy
        << "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" << shapeId
        << "\" name=\"Picture " << n << "\"/><wp:cNvGraphicFramePr/>"
        << "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
        << "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp "
           "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:cNvSpPr/>"
        << "<wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" << cx << "\" cy=\"" << cy
        << "\"/></a:xfrm><a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" r=\"r\" "
        << "b=\"b\"/><a:pathLst><a:path w=\"" << cx << "\" h=\"" << cy << "\">";
    for (size_t k = 0; k < polygon.size(); ++k) {
      const char* step = k == 0 ? "moveTo" : "lnTo";
      out << "<a:" << step << "><a:pt x=\"" << std::llround(polygon[k].first * static_cast<double>(cx)) << "\" y=\""
          << std::llround(polygon[k].second * static_cast<double>(cy)) << "\"/></a:" << step << ">";
    }
    out << "<a:close/></a:path></a:pathLst></a:custGeom><a:blipFill><a:blip r:embed=\"rId" << m_pictureRelIds[n - 1]
        << "\"/><a:stretch><a:fillRect/></a:stretch></a:blipFill><a:ln><a:noFill/></a:ln></wps:spPr><wps:bodyPr/>"
        << "</wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
  }
}

void DOCXDocumentWriter::WriteDOCXTextBox(const DocTextArt& art) {
  namespace D = DOCXDocumentWriterDetail;
  if (art.text.empty())
    return;
  const DocumentFonts::Entry& e = m_fonts.GetEntries()[m_fonts.Use(art.font)];
  double l = 0, t = 0, r = 0, b = 0;
  art.Unturned(l, t, r, b);
  // The words stay text: a text box over the unturned box, a little higher
  // than the font so that its line is not cut. A quarter turn either way is
  // the box's text direction (readers turn the text with it); any other
  // turn turns the box about its centre. (Text art keeps no text that
  // LibreOffice shows as text.)
  const double x = (l + r) / 2, y = (t + b) / 2;
  double width = std::max(1.0, r - l), height = std::max(1.0, art.size * 1.2);
  const char* direction = "horz";
  long long turn = static_cast<long long>(art.angle) * 60000;
  if (art.angle == 90 || art.angle == 270) {
    direction = art.angle == 90 ? "vert" : "vert270";
    std::swap(width, height);
    turn = 0;
  }
  const long long cx = std::max(1LL, D::Emu(width)), cy = std::max(1LL, D::Emu(height));
  const long long left = D::Emu(x - width / 2), top = D::Emu(y - height / 2);
  const int id = ++m_drawings;
  const std::string family = MarkupText::XML(e.family);
  const long size = std::max(2L, std::lround(art.size * 2));
  DocParPropsStream << "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
                    << "relativeHeight=\"" << id
                    << "\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
                    << "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" << left
                    << "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" << top
                    << "</wp:posOffset></wp:positionV><wp:extent cx=\"" << cx << "\" cy=\"" << cy
                    << "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" << id
                    << "\" name=\"Text " << id << "\"/><wp:cNvGraphicFramePr/>"
                    << "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
                    << "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp "
                       "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
                    << "<wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm";
  if (turn != 0)
    DocParPropsStream << " rot=\"" << turn << "\"";
  DocParPropsStream << "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" << cx << "\" cy=\"" << cy
            << "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/><a:ln><a:noFill/></a:ln>"
            << "</wps:spPr><wps:txbx><w:txbxContent><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/>"
            << "<w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"" << family << "\" w:hAnsi=\"" << family
            << "\" w:cs=\"" << family << "\"/>";
  if (e.bold)
    DocParPropsStream << "<w:b/>";
  if (e.italic)
    DocParPropsStream << "<w:i/>";
  DocParPropsStream << "<w:color w:val=\"" << MarkupText::HexColor(e.color) << "\"/><w:sz w:val=\"" << size
            << "\"/><w:szCs w:val=\"" << size << "\"/></w:rPr><w:t xml:space=\"preserve\">" << MarkupText::XML(art.text)
            << "</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr rot=\"0\" vert=\"" << direction
            << "\" wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" anchor=\"ctr\" anchorCtr=\"0\">"
            << "<a:noAutofit/></wps:bodyPr></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

std::string DOCXDocumentWriter::WriteHeaderFooterTextBoxes(const std::vector<DocLine>& lines, const std::vector<DocPicture>& pictures,
                                         const std::vector<DocShape>& shapes, bool header, int margin,
                                         std::vector<size_t>& pictureNumbers, const DocPage& page) {
  namespace D = DOCXDocumentWriterDetail;
  std::ostringstream out;
  out.imbue(std::locale::classic());
  WriteDOCXHeaderFooterStart(out, header ? L"hdr" : L"ftr");
  // The band's pictures and shapes lie behind its lines, placed from the
  // paper's corner, anchored in a paragraph of their own a point high.
  bool pieces = false;
  for (const BackgroundPiece& piece : page.BackgroundPieces)
    pieces = pieces || (!piece.Written && !piece.Picture.empty() && page.IsBandPiece(header, piece));
  if (!pictures.empty() || !shapes.empty() || pieces) {
    out << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/></w:pPr>";
    // The pieces of the page's background picture come first (the
    // background lies under everything), then the band's own pictures.
    WriteHeaderFooterBackgroundPieces(header, page.BackgroundPieces, page, out, pictureNumbers);
    for (const DocPicture& picture : pictures)
      pictureNumbers.push_back(WriteDOCXPictureRun(picture, out));
    for (const DocShape& shape : shapes)
      WriteShapes(shape, out);
    out << "</w:p>";
  }
  // A part holds at least one paragraph; an empty band's is a point high.
  if (lines.empty() && pictures.empty() && shapes.empty() && !pieces)
    out << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/><w:rPr><w:sz "
           "w:val=\"2\"/></w:rPr></w:pPr></w:p>";
  // The lines flow from the band's place, each indented to its left edge
  // and spaced from the one before as the page has them; links are left
  // out (the part has no relationships of its own).
  for (size_t i = 0; i < lines.size(); ++i) {
    const DocLine& line = lines[i];
    const int before = i == 0 ? 0 : D::Twips(std::max(0.0, line.top - lines[i - 1].RowBaseline));
    out << "<w:p><w:pPr><w:spacing w:before=\"" << std::min(before, 2000) << "\" w:after=\"0\"/><w:ind w:left=\""
        << std::max(0, D::Twips(line.left) - margin) << "\"/></w:pPr>";
    WriteDOCXRuns(line, out, true);
    out << "</w:p>";
  }
  out << (header ? "</w:hdr>\n" : "</w:ftr>\n");
  return out.str();
}

void DOCXDocumentWriter::WriteHeaderFooterBackgroundPieces(bool header, std::list<BackgroundPiece>& pieces,
                                                           const DocPage& page, std::ostream& out,
                                                           std::vector<size_t>& pictureNumbers) {
  for (BackgroundPiece& piece : pieces) {
    if (piece.Written || piece.Picture.empty() || !page.IsBandPiece(header, piece))
      continue;
    DocPicture picture = piece.Take();
    pictureNumbers.push_back(WriteDOCXPictureRun(picture, out));
  }
}

void DOCXDocumentWriter::WriteDOCXHeaderFooterParts(const DocPage& page, int margin) {
  m_bandPictures.emplace_back();
  std::string header =
      WriteHeaderFooterTextBoxes(page.header, page.headerPictures, page.headerShapes, true, margin, m_bandPictures.back().first, page);
  std::string footer =
      WriteHeaderFooterTextBoxes(page.footer, page.footerPictures, page.footerShapes, false, margin, m_bandPictures.back().second, page);
  m_bands.emplace_back(std::move(header), std::move(footer));
  m_bandPage = static_cast<int>(m_bands.size());
  const std::string n = std::to_string(m_bandPage);
  HeaderRelId = AddDocumentRel("http://schemas.openxmlformats.org/officeDocument/2006/relationships/header",
                               "header" + n + ".xml");
  FooterRelId = AddDocumentRel("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer",
                               "footer" + n + ".xml");
}

size_t DOCXDocumentWriter::WriteFrameBlock(const DocPage& page, size_t first, int rightMargin, ExactFrameFlow& frames) {
  namespace D = DOCXDocumentWriterDetail;
  const DocLine& line = page.lines[first];
  const size_t end = ParagraphBlockEnd(page.lines, first);
  double left = 0, right = 0;
  ParagraphBlockEdges(page, first, end, left, right);
  const int w = std::min(31680, std::max(240, D::Twips(right - left)));
  const int pitch = D::Twips(ParagraphBlockPitch(page.lines, first, end));
  DocBody() << "<w:p><w:pPr><w:framePr w:w=\"" << w << "\" w:wrap=\"around\" w:hAnchor=\"page\" w:vAnchor=\"page\" "
            << "w:x=\"" << D::Twips(left) << "\" w:y=\"" << ParagraphBlockTop(page.lines, first, end, pitch) << "\"/>";
  // Words apart on the first row and indented rows stand at stops
  // counted from the frame's left.
  const std::vector<int> all = ParagraphTabStops(page, first, D::Twips(left), rightMargin);
  WriteDOCXTabStops(DocBody(), all, ParagraphDottedStops(page, first, D::Twips(left), rightMargin));
  const bool rtl = D::ParagraphReadsRightToLeft(line, !all.empty());
  if (rtl)
    DocBody() << "<w:bidi/>";
  // A line of its own is as high as its size makes it, less when the
  // frame above leaves less room (never so little that a reader clips
  // its letters).
  int height = pitch;
  if (end - first == 1)
    height = frames.LineHeight(line);
  DocBody() << "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" << height << "\" w:lineRule=\"exact\"/>";
  if (end - first > 1 && !rtl)
    DocBody() << "<w:ind w:left=\"0\" w:firstLine=\"" << std::max(0, D::Twips(line.left - left)) << "\"/>";
  // Right-to-left rows start at the frame's right; those the page lines
  // up on their left stay there.
  if (rtl && end - first > 1 && D::RowsLineUpOnTheLeft(page.lines, first, end))
    DocBody() << "<w:jc w:val=\"right\"/>";
  DocBody() << "</w:pPr>";
  frames.Passed(page.lines[end - 1].RowBaseline, height);
  TargetY = FlowTwips(page.lines[end - 1].RowBaseline - TopOffset);
  LastParTargetY = TargetY;
  LastParKind = 1;
  for (size_t i = first; i < end; ++i) {
    if (i > first)
      DocBody() << "<w:r><w:br /></w:r>";
    const std::vector<int> stops = FlowTabStops(page, page.lines[i], D::Twips(left), rightMargin);
    WriteDOCXRuns(page.lines[i], DocBody(), false, false, &stops);
  }
  DocBody() << "</w:p>\n";
  return end - 1;
}

void DOCXDocumentWriter::WriteLineBlock(const DocPage& page, int rightMargin) {
  namespace D = DOCXDocumentWriterDetail;
  const size_t at = static_cast<size_t>(CurLineBlockIndex);
  const DocLine& line = page.lines[at];
  double left = 0, right = 0;
  ParagraphBlockEdges(page, at, at + 1, left, right);
  const int w = std::min(31680, std::max(240, D::Twips(right - left)));
  DocBody() << "<w:p><w:pPr><w:framePr w:w=\"" << w << "\" w:wrap=\"auto\" w:vAnchor=\"page\" w:hAnchor=\"page\" "
            << "w:x=\"" << std::min(31680, std::max(0, D::Twips(left))) << "\" w:y=\""
            << std::min(31680, std::max(1, D::Twips(line.top))) << "\"/>";
  const std::vector<int> all = ParagraphTabStops(page, at, D::Twips(left), rightMargin);
  WriteDOCXTabStops(DocBody(), all, ParagraphDottedStops(page, at, D::Twips(left), rightMargin));
  if (D::ParagraphReadsRightToLeft(line, !all.empty()))
    DocBody() << "<w:bidi/>";
  DocBody() << "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\""
            << std::min(31680, std::max(20, static_cast<int>((line.RowBaseline - line.top) * 20)))
            << "\" w:lineRule=\"atLeast\"/></w:pPr>";
  const std::vector<int> stops = FlowTabStops(page, line, D::Twips(left), rightMargin);
  WriteDOCXRuns(line, DocBody(), false, false, &stops);
  DocBody() << "</w:p>\n";
  const int top = std::max(1, FlowTwips(line.top - TopOffset));
  TargetY = std::max(top, FlowTwips(line.RowBaseline - TopOffset));
  LastParKind = 4;
}

void DOCXDocumentWriter::WriteAnchoredShapes(const DocPage& page, std::vector<std::pair<bool, size_t>>& objects,
                                             int paragraphTop) {
  for (const auto& item : objects) {
    if (item.first)
      WriteDOCXBodyPicture(page.pictures[item.second], paragraphTop);
    else
      WriteShapes(page.Shapes[item.second], DocParPropsStream, paragraphTop);
  }
  objects.clear();
}

void DOCXDocumentWriter::WritePage(const DocPage& page) {
  CurLineBlockIndex = -1;
  namespace D = DOCXDocumentWriterDetail;
  const int width = std::max(240, D::Twips(page.width)), height = std::max(240, D::Twips(page.height));
  const DocMargins margins = IsExact ? DocMargins{0, 0, 0, 0} : FlowMargins(page);
  // Indents count from the left margin; tab stops and right indents stop
  // at the right one.
  const int margin = margins.left, rightMargin = margins.right;
  // The section of the page before ends in a paragraph of its own, a point
  // high: a page filled to its bottom margin would push a paragraph of the
  // reader's own height onto a page of its own. A page that ended in
  // columns ends in their section.
  if (!m_firstPage)
    WriteDOCXSectionEndParagraph(std::string(D::kPointHigh) +
                                 WriteDOCXSectionProperties(m_width, m_height, m_margin, m_rightMargin));
  m_firstPage = false;
  ColumnSpace = 10;
  m_continuous = false;
  m_cols.clear();
  m_bandPage = 0;
  HeaderRelId = FooterRelId = -1;
  SectPrWritten = false;
  m_places = BandPlaces{0, 0, margins.top, margins.bottom};
  if (page.bands && !IsExact) {
    m_places = PlaceBands(page, margins.top, margins.bottom, height);
    WriteDOCXHeaderFooterParts(page, margin);
  }
  m_width = width;
  m_height = height;
  m_margin = margin;
  m_rightMargin = rightMargin;
  // Points from the paper's top where the page's flow starts (none in the
  // exact layout, whose margins are zero).
  TopOffset = m_places.top / 20.0;
  // The page's paragraphs start afresh.
  StartPageLoop(static_cast<int64_t>(DocBody().tellp()));
  // Where the line above has its baseline; SpaceBefore holds the twips it
  // reaches below it.
  double previousBottom = TopOffset;
  bool open = false;
  // The open paragraph reads from the right.
  bool openRightToLeft = false;
  // The column stops of the open paragraph, when its rows are pieces in
  // columns.
  std::vector<ColumnStop> openColumnStops;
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
  if (behind) {
    // The page's pictures, shapes and text art lie behind its text, placed from the
    // paper's corner, anchored in a paragraph of their own one point high.
    DocBody() << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/></w:pPr>";
    LastParPos = static_cast<int64_t>(DocBody().tellp());
    // In the page's drawing order: a later anchor lies over an earlier one.
    for (const auto& item : stack) {
      if (!PagePlaced(page, item))
        continue;
      if (item.first)
        WriteDOCXBodyPicture(page.pictures[item.second]);
      else
        WriteShapes(page.Shapes[item.second], DocParPropsStream);
    }
    for (const DocTextArt& art : page.textArt)
      WriteDOCXTextBox(art);
    InsertHeldDOCXText();
    DocBody() << "</w:p>\n";
  }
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
  // Exact layout: lines already written in the frame of their paragraph.
  size_t skip = 0;
  // The head of a paragraph of the flow at line at: its place below the
  // line above, its tab stops, direction, spacing, indents and alignment,
  // and what goes with it placed from its top.
  const auto WriteColumnParagraph = [&](const DocLine& line, size_t at) {
    // A gap of more than two lines is filled with empty lines.
    // The first line's baseline goes where the page has it.
    int lineHeight = 0, filler = 0;
    int movedTw = 0;
    // The flow's place before this paragraph, which it starts from.
    PrevFlowY = previousBottom;
    // The paragraph starts where the line above ends (its descent below
    // its baseline), below the empty lines that fill the gap.
    PrevSpaceBefore = SpaceBefore;
    const int descent = static_cast<int>(PrevSpaceBefore);
    int paragraphTop = D::Twips(PrevFlowY) + descent - topRoom;
    int SBw = BaselineSpace(line, PrevFlowY, descent, lineHeight, &movedTw);
    moved = movedTw / 20.0;
    TargetY = FlowTwips(line.RowBaseline - TopOffset) + movedTw;
    SpaceBefore = lineHeight * 4 / 23;
    KeepAboveBottom(SBw, line, height, m_places.bottom);
    for (int k = FillerLines(SBw, line, filler); k > 0; --k) {
      WriteDOCXFillerParagraph(filler);
      paragraphTop += filler;
    }
    // The paragraph's lines start at its left; its first may be indented.
    const double left = line.paragraphLeft >= 0 ? line.paragraphLeft : line.left;
    DocBody() << "<w:p><w:pPr>";
    const std::vector<int> all = ParagraphTabStops(page, at, columnLeft, rightMargin);
    openColumnStops = RowColumnStops(page, at, columnLeft);
    if (!openColumnStops.empty()) {
      DocBody() << "<w:tabs>";
      for (const ColumnStop& stop : openColumnStops)
        WriteDOCXTabStop(DocBody(), stop.pos, stop.right);
      DocBody() << "</w:tabs>";
    } else {
      WriteDOCXTabStops(DocBody(), all, ParagraphDottedStops(page, at, columnLeft, rightMargin));
    }
    const bool rtl = D::ParagraphReadsRightToLeft(line, !all.empty() || !openColumnStops.empty());
    openRightToLeft = rtl;
    if (rtl)
      DocBody() << "<w:bidi/>";
    DocBody() << "<w:spacing w:before=\"" << SBw << "\" w:after=\"0\"";
    // A paragraph of several lines keeps the page's line pitch, a line of
    // its own its exact height.
    DocBody() << " w:line=\"" << lineHeight << "\" w:lineRule=\"exact\"";
    // The indents on the page's left and right (a right-to-left
    // paragraph's start is on the right; its first line's own indent, on
    // the page's left, is not kept).
    const int leftIndent = std::max(0, D::Twips(left) - columnLeft);
    DocBody() << "/><w:ind w:left=\"" << (rtl ? std::max(0, line.rightIndent) : leftIndent) << "\"";
    if (rtl)
      DocBody() << " w:right=\"" << leftIndent << "\"";
    else if (line.rightIndent > 0)
      DocBody() << " w:right=\"" << line.rightIndent << "\"";
    if (!rtl && D::Twips(line.left - left) > 0)
      DocBody() << " w:firstLine=\"" << D::Twips(line.left - left) << "\"";
    DocBody() << "/>";
    if (const char* jc = D::Justification(line.alignment, rtl))
      DocBody() << "<w:jc w:val=\"" << jc << "\"/>";
    DocBody() << "</w:pPr>";
    LastParPos = static_cast<int64_t>(DocBody().tellp());
    LastParTargetY = TargetY;
    LastParKind = 1;
    WriteAnchoredShapes(page, held[at], paragraphTop);
    InsertHeldDOCXText();
  };
  for (const DocLine& line : page.lines) {
    if (skip) {
      --skip;
      continue;
    }
    if (!FirstPageBlock) {
      // A little room under the top margin at the page's top, none under
      // an edge.
      FirstPageBlock = &line;
      SpaceBefore = kPageTopSpaceBefore;
    }
    if (!IsExact) {
      const int lineSet = FlowingColumnSet(page, line);
      if (lineSet != set) {
        // A column set is a continuous section of its own: the section
        // before it ends here, and so does the set where it ends.
        if (open)
          DocBody() << "</w:p>\n";
        open = false;
        CurColParIndex = -1;
        WriteDOCXSectionEndParagraph("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>" +
                                     WriteDOCXSectionProperties(width, height, margin, rightMargin));
        m_continuous = true;
        // The text after a set comes below its lowest column. It keeps the
        // descent of the line written last, not ColumnLineSpacing: spaced
        // from the lowest line's, LibreOffice set it farther from its place.
        if (set)
          previousBottom = std::max(previousBottom, ColumnBottomY / 20.0);
        set = lineSet;
        placed = set ? GetColumnWidthAndSpace(page, set, width, margin, rightMargin)
                     : ColumnSection{margin, {}};
        m_cols = set ? ColumnsOf(placed) : std::string();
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
        if (open)
          DocBody() << "</w:p>\n";
        open = false;
        CurColParIndex = -1;
        column = line.column;
        previousBottom = ColumnFlowY / 20.0;
        SpaceBefore = SavedSpaceBefore;
        DocBody() << "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>"
                  << "</w:pPr><w:r><w:br w:type=\"column\"/></w:r></w:p>\n";
      }
      columnLeft = set ? placed.ColumnLeft(static_cast<size_t>(column - 1)) : margin;
    }
    if (line.table >= 0) {
      const bool afterText = open;
      if (open)
        DocBody() << "</w:p>\n";
      open = false;
      CurColParIndex = -1;
      if (!IsExact && afterText) {
        // A table has no space above it of its own: one lower on the page
        // than the descent of the text above keeps its place by an empty
        // line of that height, else its rows rise into the text's box.
        const int gap = D::Twips(line.top) - D::Twips(previousBottom) - static_cast<int>(SpaceBefore);
        if (gap >= 40)
          WriteDOCXFillerParagraph(std::min(gap, 31680));
      }
      if (IsExact) {
        // Everything else of the exact layout is framed: the tables alone
        // flow, each moved down to its place by an empty paragraph of
        // exact height before it.
        const int gap = D::Twips(line.top) - FlowY;
        if (gap > 0)
          WriteDOCXFillerParagraph(gap);
        FlowY = std::max(FlowY, D::Twips(line.top)) + D::Twips(line.RowBaseline - line.top);
        frames.Passed(line.RowBaseline, 0);
      }
      MSWordTable(page.tables[static_cast<size_t>(line.table)], margin);
      previousBottom = line.RowBaseline;
      SpaceBefore = 0;
      ParAfterTable = true;
      continue;
    }
    ParAfterTable = false;
    if (IsExact) {
      // A paragraph is one frame at its place, its rows broken where the
      // page breaks them and spaced at its pitch; a line on its own is a
      // frame of its own.
      const size_t first = static_cast<size_t>(&line - page.lines.data());
      CurColParIndex = line.paragraph;
      skip = WriteFrameBlock(page, first, rightMargin, frames) - first;
      continue;
    }
    const size_t at = static_cast<size_t>(&line - page.lines.data());
    if (line.positioned) {
      // A positioned line is a frame of its own where the page has it.
      if (open)
        DocBody() << "</w:p>\n";
      open = false;
      CurColParIndex = -1;
      CurLineBlockIndex = static_cast<int32_t>(at);
      WriteLineBlock(page, rightMargin);
      if (!FirstColumnBlock)
        FirstColumnBlock = &line;
      continue;
    }
    const bool continues = line.paragraph >= 0 && line.paragraph == CurColParIndex && open && at > 0;
    if (continues) {
      // The next line of the same paragraph runs on after a blank, unless
      // the line before ended for real.
      const DocLine::LineEnd end = page.lines[at - 1].docxEnd;
      if (line.beside) {
        // It follows at its stop.
      } else if (end == DocLine::breaks)
        DocBody() << "<w:r><w:br /></w:r>";
      else if (end == DocLine::wraps)
        DocBody() << D::RowGap(!openRightToLeft && RowGapTakesMarks(page, page.lines[at - 1], line), false);
    } else {
      if (open)
        DocBody() << "</w:p>\n";
      WriteColumnParagraph(line, at);
      open = true;
    }
    // A paragraph read from the right lays the pieces of a row out from
    // its right edge in the order they come: the row's pieces go in right
    // to left, or the piece the page has on the right lands on the left.
    size_t rowEnd = at + 1;
    if (openRightToLeft)
      while (rowEnd < page.lines.size() && FollowsOnTheRow(page, page.lines[rowEnd - 1], page.lines[rowEnd]))
        ++rowEnd;
    // Turned around, the pieces have no stops to go to (the paragraph's
    // stops count from the left): a blank parts them.
    const bool turned = rowEnd - at > 1;
    for (size_t k = rowEnd; k-- > at;) {
      const DocLine& piece = page.lines[k];
      if (k + 1 < rowEnd) {
        // What parts this piece from the one right of it on the page.
        if (page.lines[k + 1].beside || piece.docxEnd == DocLine::wraps)
          DocBody() << D::RowGap(true, true);
        else if (piece.docxEnd == DocLine::breaks)
          DocBody() << "<w:r><w:br /></w:r>";
      }
      if (!openColumnStops.empty() && !turned) {
        // A tab for each column from the piece before on its row (or the
        // row's start) to this piece's.
        const int from = piece.beside && k > 0 ? page.lines[k - 1].column : 1;
        for (const ColumnStop& stop : openColumnStops)
          if (stop.column > from && stop.column <= piece.column)
            DocBody() << "<w:r><w:tab/></w:r>";
        const std::vector<int> none(piece.runs.size(), 0);
        WriteDOCXRuns(piece, DocBody(), false, piece.docxEnd == DocLine::joins, &none);
        continue;
      }
      const std::vector<int> stops = FlowTabStops(page, piece, columnLeft, rightMargin);
      WriteDOCXRuns(piece, DocBody(), false, piece.docxEnd == DocLine::joins, turned ? nullptr : &stops);
    }
    skip = rowEnd - at - 1;
    const DocLine& last = page.lines[rowEnd - 1];
    CurColParIndex = last.paragraph;
    previousBottom = last.RowBaseline + moved;
    // The set's lowest line, and the descent under it.
    const int32_t reached = FlowTwips(last.RowBaseline + moved);
    if (reached > ColumnBottomY) {
      ColumnLineSpacing = SpaceBefore;
      ColumnBottomY = reached;
    }
  }
  if (open)
    DocBody() << "</w:p>\n";
  // Anything whose paragraph did not come (its line went into a frame)
  // goes with a paragraph a point high after the text.
  bool left = false;
  for (const auto& at : held)
    left = left || !at.empty();
  if (left) {
    const int paragraphTop = D::Twips(previousBottom) + static_cast<int>(SpaceBefore) - topRoom;
    for (size_t at = 0; at < held.size(); ++at)
      WriteAnchoredShapes(page, held[at], paragraphTop);
  }
  WriteHeldDOCXParagraph();
  // A page ending in columns ends in their section: the section break that
  // ends the page (or the document's last section) keeps them. Closing them
  // in a section of their own left that last section without text, and a
  // reader gave it a paragraph and a page of its own.
  // A page without text, or one ending in a table, ends in a paragraph a
  // point high: the section break that follows sits in one, and a table
  // must not touch it.
  if (page.lines.empty() || ParAfterTable)
    DocBody() << "<w:p><w:pPr>" << D::kPointHigh << "</w:pPr></w:p>\n";
}

std::string DOCXDocumentWriter::ColumnsOf(const ColumnSection& section) {
  // Each column as wide as the page has it, the gaps between them kept;
  // the whole set fits between the margins (shrunk in proportion if not).
  const std::vector<std::pair<int, int>>& columns = section.columns;
  std::vector<int> widths, spaces;
  for (size_t i = 0; i < columns.size(); ++i) {
    widths.push_back(columns[i].first);
    ColumnSpace = 10;
    if (i + 1 < columns.size()) {
      ColumnSpace = section.GetColumnSpace(i);
      spaces.push_back(ColumnSpace);
    }
  }
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << "<w:cols w:num=\"" << widths.size() << "\" w:space=\"" << (spaces.empty() ? 0 : spaces[0])
      << "\" w:equalWidth=\"0\">";
  for (size_t i = 0; i < widths.size(); ++i) {
    out << "<w:col w:w=\"" << widths[i] << "\"";
    if (i < spaces.size())
      out << " w:space=\"" << spaces[i] << "\"";
    out << "/>";
  }
  out << "</w:cols>";
  return out.str();
}

std::string DOCXDocumentWriter::BandTypes() const {
  std::string types;
  for (size_t i = 1; i <= m_bands.size(); ++i)
    for (const char* kind : {"header", "footer"})
      types += "<Override PartName=\"/word/" + std::string(kind) + std::to_string(i) +
               ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." + kind +
               "+xml\" />\n";
  return types;
}

void DOCXDocumentWriter::WriteDOCXHeaderFooterStart(std::ostream& out, const std::wstring& root) {
  // The band's lines follow as paragraphs of their own, each indented and
  // spaced as the page has it: one paragraph would lose their places.
  WriteDOCXPartHead(out, root);
}

void DOCXDocumentWriter::WritePackageFile(ArchiveZip& zip, const std::string& name, const void* data, unsigned size) {
  zip.OpenFile(name);
  zip.WriteToFile(data, size);
  zip.CloseFile();
}

void DOCXDocumentWriter::WritePackageText(ArchiveZip& zip, const std::string& name, const std::string& text) {
  zip.OpenFile(name);
  zip.WriteToFile(text);
  zip.CloseFile();
}

void DOCXDocumentWriter::WriteDOCXPartHead(std::ostream& out, const std::wstring& root) {
  out << DOCXDocumentWriterDetail::kHead << "<w:" << KOB::WStrToU8Sys(root)
      << " xmlns:ve=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
         " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
         " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
         " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
         " xmlns:v=\"urn:schemas-microsoft-com:vml\""
         " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
         " xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
         " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
         " xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\">\n";
}

void DOCXDocumentWriter::StartDOCXPackage() {
  namespace D = DOCXDocumentWriterDetail;
  const std::string W = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
  auto override = [](const std::string& name, const std::string& type, const char* end = " />\n") {
    return "<Override PartName=\"" + name + "\" ContentType=\"" + type + "\"" + end;
  };
  ContentTypesStream << D::kHead << "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
                     << override("/word/footnotes.xml", W + "footnotes+xml")
                     << "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\" />\n"
                        "<Default Extension=\"rels\" "
                        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />\n"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\" />\n"
                     << override("/word/document.xml", W + "document.main+xml")
                     << override("/word/styles.xml", W + "styles+xml", " /> \n")
                     << override("/word/endnotes.xml", W + "endnotes+xml", " /> \n")
                     << override("/docProps/app.xml",
                                 "application/vnd.openxmlformats-officedocument.extended-properties+xml")
                     << override("/word/settings.xml", W + "settings+xml")
                     << override("/word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml")
                     << override("/word/fontTable.xml", W + "fontTable+xml")
                     << override("/word/webSettings.xml", W + "webSettings+xml")
                     << override("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml")
                     // Our pictures keep their transparency, so the media are PNG.
                     << "<Default Extension=\"png\" ContentType=\"image/png\" />\n";
  DocRelsStream << D::kHead << "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n";
  for (const auto& fixed :
       {std::make_pair(
            "rId8",
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" Target=\"theme/theme1.xml"),
        std::make_pair("rId3", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/webSettings\" "
                               "Target=\"webSettings.xml"),
        std::make_pair(
            "rId7",
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable\" Target=\"fontTable.xml"),
        std::make_pair(
            "rId2",
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml"),
        std::make_pair(
            "rId1",
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml")})
    DocRelsStream << "  <Relationship Id=\"" << fixed.first << "\" Type=\"" << fixed.second << "\" />\n";
  WriteDOCXPartHead(DocBody(), L"document");
  DocBody() << "  <w:body>\n";
}

void DOCXDocumentWriter::Finish() {
  if (DocBodyFile.is_open())
    DocBodyFile.close();
  namespace D = DOCXDocumentWriterDetail;
  ArchiveZip Zip;
  Zip.Open(m_path);
  ContentTypesStream << BandTypes() << "</Types>\n";
  for (size_t i = 0; i < m_bands.size(); ++i) {
    WritePackageText(Zip, "word\\header" + std::to_string(i + 1) + ".xml", m_bands[i].first);
    WritePackageText(Zip, "word\\footer" + std::to_string(i + 1) + ".xml", m_bands[i].second);
    // A band part with pictures has relationships of its own to them,
    // under the ids the document gives them.
    for (const bool header : {true, false}) {
      const std::vector<size_t>& numbers = header ? m_bandPictures[i].first : m_bandPictures[i].second;
      if (numbers.empty())
        continue;
      std::string bandRels = std::string(D::kHead) +
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
      for (size_t n : numbers)
        bandRels += "<Relationship Id=\"rId" + std::to_string(m_pictureRelIds[n - 1]) +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                    "Target=\"media/image" +
                    std::to_string(n) + ".png\"/>";
      WritePackageText(Zip,
                       std::string(header ? "word\\_rels\\header" : "word\\_rels\\footer") + std::to_string(i + 1) +
                           ".xml.rels",
                       bandRels + "</Relationships>");
    }
  }
  for (size_t i = 0; i < m_pictures.size(); ++i) {
    WritePackageFile(Zip, "word\\media\\image" + std::to_string(i + 1) + ".png", m_pictures[i].data(),
                     static_cast<unsigned>(m_pictures[i].size()));
  }
  // The body goes into the archive as it stands, its close after it.
  Zip.OpenFile("word\\document.xml");
  Zip.WriteToFile(DocBodyStream.str());
  Zip.WriteToFile(WriteDOCXSectionProperties(m_width, m_height, m_margin, m_rightMargin) +
                   "  </w:body>\n</w:document>");
  Zip.CloseFile();
  WritePackageText(Zip, "word\\theme\\theme1.xml", MarkupText::OfficeTheme());
  WritePackageText(Zip, "word\\_rels\\document.xml.rels", DocRelsStream.str() + "</Relationships>\n");
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  WritePackageText(Zip, "word\\fontTable.xml",
                   std::string(D::kHead) + "<w:fonts " + w +
                   "><w:font w:name=\"Times New Roman\"><w:panose1 w:val=\"02020603050405020304\"/>"
                   "<w:charset w:val=\"00\"/><w:family w:val=\"roman\"/><w:pitch w:val=\"variable\"/></w:font>"
                   "</w:fonts>");
  WritePackageText(Zip, "word\\settings.xml",
                   std::string(D::kHead) + "<w:settings " + w +
                   "><w:defaultTabStop w:val=\"720\"/><w:characterSpacingControl w:val=\"doNotCompress\"/>"
                   "<w:compat><w:doNotExpandShiftReturn/></w:compat></w:settings>");
  WritePackageText(Zip, "word\\styles.xml",
                   std::string(D::kHead) + "<w:styles " + w +
                   "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
                   "Roman\" w:cs=\"Times New Roman\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr>"
                   "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" "
                   "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
                   "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                   "</w:style></w:styles>");
  WritePackageText(Zip, "word\\webSettings.xml",
                   std::string(D::kHead) + "<w:webSettings " + w + "><w:optimizeForBrowser/></w:webSettings>");
  WritePackageText(Zip, "docProps\\app.xml",
                   std::string(D::kHead) +
                   "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                   "<Application>Tovi PDF Reader</Application></Properties>");
  WritePackageText(Zip, "docProps\\core.xml",
                   std::string(D::kHead) +
                   "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                   "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                   "<dc:creator>Tovi PDF Reader</dc:creator></cp:coreProperties>");
  WritePackageText(Zip, "_rels/.rels",
                   std::string(D::kHead) +
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                   "Target=\"word/document.xml\"/>"
                   "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/"
                   "metadata/core-properties\" Target=\"docProps/core.xml\"/>"
                   "<Relationship Id=\"rId3\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
                   "Target=\"docProps/app.xml\"/>"
                   "</Relationships>");
  WritePackageText(Zip, "[Content_Types].xml", ContentTypesStream.str());
  Zip.Close();
}

} // namespace WRT
} // namespace Brevanteclor
