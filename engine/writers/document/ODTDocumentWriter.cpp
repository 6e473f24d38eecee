#include "engine/writers/document/ODTDocumentWriter.h"

#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/writers/archive/ArchiveZip.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/document/RTFDocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <locale>
#include <set>

namespace Brevanteclor {
namespace WRT {

namespace ODTDocumentWriterDetail {

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The first line of the styles and content parts.
const char kPartHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n";
#define TOVI_ODF_NS(name) "urn:oasis:names:tc:opendocument:xmlns:" name ":1.0"
const char* const kOffice = "xmlns:office=\"" TOVI_ODF_NS("office") "\"\n";
const char* const kStyle = "xmlns:style=\"" TOVI_ODF_NS("style") "\"\n";
const char* const kText = "xmlns:text=\"" TOVI_ODF_NS("text") "\"\n";
const char* const kTable = "xmlns:table=\"" TOVI_ODF_NS("table") "\"\n";
const char* const kDraw = "xmlns:draw=\"" TOVI_ODF_NS("drawing") "\"\n";
const char* const kFo = "xmlns:fo=\"" TOVI_ODF_NS("xsl-fo-compatible") "\"\n";
const char* const kXlink = "xmlns:xlink=\"http://www.w3.org/1999/xlink\"\n";
const char* const kDc = "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n";
const char* const kMeta = "xmlns:meta=\"" TOVI_ODF_NS("meta") "\"\n";
const char* const kNumber = "xmlns:number=\"" TOVI_ODF_NS("datastyle") "\"\n";
const char* const kPresentation = "xmlns:presentation=\"" TOVI_ODF_NS("presentation") "\"\n";
const char* const kSvg = "xmlns:svg=\"" TOVI_ODF_NS("svg-compatible") "\"\n";
const char* const kChart = "xmlns:chart=\"" TOVI_ODF_NS("chart") "\"\n";
const char* const kDr3d = "xmlns:dr3d=\"" TOVI_ODF_NS("dr3d") "\"\n";
const char* const kMath = "xmlns:math=\"http://www.w3.org/1998/Math/MathML\"\n";
const char* const kForm = "xmlns:form=\"" TOVI_ODF_NS("form") "\"\n";
const char* const kScript = "xmlns:script=\"" TOVI_ODF_NS("script") "\"\n";
const char* const kOoo = "xmlns:ooo=\"http://openoffice.org/2004/office\"\n";
const char* const kOoow = "xmlns:ooow=\"http://openoffice.org/2004/writer\"\n";
const char* const kOooc = "xmlns:oooc=\"http://openoffice.org/2004/calc\"\n";
const char* const kDom = "xmlns:dom=\"http://www.w3.org/2001/xml-events\"\n";
const char* const kSmil = "xmlns:smil=\"" TOVI_ODF_NS("smil-compatible") "\"\n";
const char* const kAnim = "xmlns:anim=\"" TOVI_ODF_NS("animation") "\"\n";
const char* const kXforms = "xmlns:xforms=\"http://www.w3.org/2002/xforms\"\n";
const char* const kXsd = "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"\n";
const char* const kXsi = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n";
#undef TOVI_ODF_NS
const char kVersion[] = "office:version=\"1.1\"> \n";

// The declarations of the styles part, then of the content part, one a line.
// Each line after the first starts with a blank: odfpy looks for
// " xmlns:<prefix>" and, not finding it, declares the prefix a second time,
// which fails its parse of the part.
std::string Declarations(std::initializer_list<const char*> declarations) {
  std::string out;
  for (const char* d : declarations)
    out += (out.empty() ? "" : " ") + std::string(d);
  return out + kVersion;
}

std::string StylesNamespaces() {
  return Declarations({kOffice, kStyle,  kText,         kTable, kDraw,  kFo,   kXlink, kDc,
                       kMeta,   kNumber, kPresentation, kSvg,   kChart, kDr3d, kMath,  kForm,
                       kScript, kOoo,    kOoow,         kOooc,  kDom,   kSmil, kAnim});
}

std::string ContentNamespaces() {
  return Declarations({kOffice, kStyle, kText, kTable,  kDraw, kFo,   kXlink, kDc,  kMeta,   kNumber, kSvg, kChart,
                       kDr3d,   kMath,  kForm, kScript, kOoo,  kOoow, kOooc,  kDom, kXforms, kXsd,    kXsi});
}

std::string Pt(int twips) { return MarkupText::Num(twips / 20.0) + "pt"; }

// Family names inside a quoted CSS-like value: only letters, digits, blanks
// and "_.-" survive, so that no quote ends the value early.
std::string Family(const std::wstring& family) {
  std::wstring kept;
  for (wchar_t c : family)
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L' ' || c == L'_' ||
        c == L'.' || c == L'-')
      kept += c;
  return MarkupText::XML(kept.empty() ? std::wstring(L"serif") : kept);
}

// The face a family is declared as: the style word "Bold" taken out (bold is
// the text style's), then kept to the characters Family keeps.
std::string FaceName(const std::wstring& family) {
  std::wstring name = family;
  for (size_t at; (at = name.find(L"Bold")) != std::wstring::npos;)
    name.erase(at, 4);
  while (!name.empty() && (name.back() == L' ' || name.back() == L'-'))
    name.pop_back();
  while (!name.empty() && name.front() == L' ')
    name.erase(0, 1);
  return Family(name);
}

} // namespace ODTDocumentWriterDetail

ODTDocumentWriter::ODTDocumentWriter(DocumentFonts& fonts, const std::wstring& path) : m_fonts(fonts), m_path(path) {
  ODTBodyStream.imbue(std::locale::classic());
  ODTAnchoredStream.imbue(std::locale::classic());
  ODTPageLayoutStream.imbue(std::locale::classic());
  ODTAutoStyleStream.imbue(std::locale::classic());
  ODTTextStyleStream.imbue(std::locale::classic());
  ODTSectionStyleStream.imbue(std::locale::classic());
}

std::string ODTDocumentWriter::Text(const std::u16string& text) {
  std::string out;
  std::u16string piece;
  size_t blanks = 0;
  auto flush = [&] {
    out += MarkupText::XML(piece);
    piece.clear();
  };
  for (char16_t c : text) {
    if (c == u' ') {
      if (++blanks == 1) {
        piece += c;
        continue;
      }
      flush();
      out += "<text:s/>";
      continue;
    }
    blanks = 0;
    if (c == u'\t') {
      flush();
      out += "<text:tab />";
      continue;
    }
    piece += c;
  }
  flush();
  return out;
}

std::string ODTDocumentWriter::WriteODTParagraphStyle(int leftTwips, int beforeTwips, int master, bool columnBreak,
                                                      int halfPoints, const ParagraphShape& form, bool own) {
  const auto key = std::make_tuple(leftTwips, beforeTwips, master, columnBreak, halfPoints, form.rightTwips,
                                   form.indentTwips, form.alignment, form.lineHeightTwips, form.tabsTwips,
                                   form.afterTwips, form.tabsRight, form.tabsDotted);
  if (own) {
    const std::string name = "P" + std::to_string(PageNo) + "_" + std::to_string(++ODTParStyleCount);
    WriteODTParagraphStyleText(name, key, true);
    return name;
  }
  auto found = m_paragraphStyles.find(key);
  // A style is named after the page that first needs it; later pages
  // that look the same share it.
  if (found == m_paragraphStyles.end())
    found = m_paragraphStyles
                .emplace(key, "P" + std::to_string(PageNo) + "_" + std::to_string(++ODTParStyleCount))
                .first;
  return found->second;
}

namespace ODTDocumentWriterDetail {

const char kParagraphEnd[] = "</text:p>\n";
const char kSpanEnd[] = "</text:span></text:p>\n";
const char kLineBreakEnd[] = "<text:line-break /></text:p>\n";
// How the paragraph style written last ends while attributes may still be
// added, and once it has tab stops.
const char kStyleEnd[] = ">\n  </style:paragraph-properties>\n </style:style>\n";
const char kPropertiesEnd[] = "  </style:paragraph-properties>\n </style:style>\n";
const char kTabStopsEnd[] = "   </style:tab-stops>\n  </style:paragraph-properties>\n </style:style>\n";

// A byte of element text as XML carries it.
std::string Escaped(char b) {
  switch (b) {
  case '&':
    return "&amp;";
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  case '"':
    return "&quot;";
  default:
    return std::string(1, b);
  }
}

} // namespace ODTDocumentWriterDetail

void ODTDocumentWriter::InsertOOStyleProperties(const std::string& attributes, bool remember) {
  namespace D = ODTDocumentWriterDetail;
  std::iostream& styles = ODTAutoStyles();
  if (!StreamEndsWith(styles, D::kStyleEnd))
    WRT_THROW(wrongFormat, attributes);
  SeekBack(styles, sizeof(D::kStyleEnd) - 1);
  if (remember)
    ODTMarginTopPos = static_cast<int32_t>(styles.tellp());
  styles << attributes << " " << D::kStyleEnd;
}

bool ODTDocumentWriter::PatchODTMarginTop(int topTwips, int bottomTwips) {
  static const std::string kMark = " fo:margin-top=\"";
  static const std::string kBottom = "fo:margin-bottom=\"";
  std::stringstream& styles = ODTAutoStyles();
  const std::string text = styles.str();
  const size_t at = static_cast<size_t>(std::max(0, ODTMarginTopPos));
  if (ODTMarginTopPos < 0 || text.compare(at, kMark.size(), kMark) != 0)
    return false;
  const size_t bottom = text.find(kBottom, at);
  const size_t end = bottom == std::string::npos ? bottom : text.find('"', bottom + kBottom.size());
  if (end == std::string::npos)
    return false;
  char margins[96];
  std::snprintf(margins, sizeof(margins), " fo:margin-top=\"%.2fpt\" fo:margin-bottom=\"%.2fpt\"", topTwips * 0.05,
                bottomTwips * 0.05);
  std::string patch = margins;
  // The old text's room, its blank after it kept: a shorter new one is
  // padded with blanks, a longer one would run into the next attribute.
  const size_t room = end + 1 - at;
  size_t blanks = 0;
  while (at + room + blanks < text.size() && text[at + room + blanks] == ' ')
    ++blanks;
  if (blanks == 0 || patch.size() > room + blanks - 1)
    return false;
  if (patch.size() < room)
    patch.append(room - patch.size(), ' ');
  styles.seekp(static_cast<std::streamoff>(at));
  styles << patch;
  styles.seekp(0, std::ios::end);
  return true;
}

void ODTDocumentWriter::InsertOOStyleProperties_Tab(double position, bool dotted, bool right) {
  namespace D = ODTDocumentWriterDetail;
  std::iostream& styles = ODTAutoStyles();
  if (static_cast<int64_t>(styles.tellp()) < static_cast<int64_t>(sizeof(D::kTabStopsEnd) - 1))
    WRT_THROW(wrongFormat, std::to_string(position));
  char at[64];
  std::snprintf(at, sizeof(at), "%.2f", std::isfinite(position) ? position : 0.0);
  // A column of amounts stands flush right against its stop.
  const std::string type = right ? " style:type=\"right\"" : "";
  if (StreamEndsWith(styles, D::kTabStopsEnd)) {
    // A further stop never gets a leader.
    SeekBack(styles, sizeof(D::kTabStopsEnd) - 1);
    styles << "      <style:tab-stop style:position=\"" << at << "pt\"" << type << " />\n" << D::kTabStopsEnd;
    return;
  }
  SeekBack(styles, sizeof(D::kPropertiesEnd) - 1);
  styles << "   <style:tab-stops>\n      <style:tab-stop style:position=\"" << at << "pt\"" << type
         << (dotted ? " style:leader-style=\"dotted\" style:leader-text=\".\" />\n" : " />\n") << D::kTabStopsEnd;
}

bool ODTDocumentWriter::ReplaceODTBodyTail(const std::string& tail, const std::string& text) {
  std::iostream& body = ODTBody();
  if (!StreamEndsWith(body, tail))
    return false;
  if (text.size() >= tail.size() || ODTBodyFile.is_open())
    return ReplaceStreamTail(body, tail, text);
  // Shorter: a memory stream keeps what lay beyond its put position, so it
  // is cut to its new end.
  std::string all = ODTBodyStream.str();
  all.resize(static_cast<size_t>(ODTBodyStream.tellp()) - tail.size());
  all += text;
  ODTBodyStream.str(all);
  ODTBodyStream.seekp(0, std::ios::end);
  return true;
}

void ODTDocumentWriter::InsertODTParagraphText(const std::string& text) {
  namespace D = ODTDocumentWriterDetail;
  SeekBack(ODTBody(), sizeof(D::kParagraphEnd) - 1);
  ODTBody() << text << D::kParagraphEnd;
}

bool ODTDocumentWriter::InsertOOCharText(char b) {
  namespace D = ODTDocumentWriterDetail;
  if (!StreamEndsWith(ODTBody(), D::kParagraphEnd))
    WRT_THROW(wrongFormat, std::string(1, b));
  InsertODTParagraphText(D::Escaped(b));
  return true;
}

bool ODTDocumentWriter::InsertOOCharTextSpan(char b) {
  namespace D = ODTDocumentWriterDetail;
  std::iostream& body = ODTBody();
  if (!StreamEndsWith(body, D::kSpanEnd))
    WRT_THROW(unknown, std::string(1, b));
  SeekBack(body, sizeof(D::kSpanEnd) - 1);
  if (b == ' ' && (StreamEndsWith(body, " ") || StreamEndsWith(body, "<text:s/>")))
    body << "<text:s/></text:span></text:p>\n";
  else
    body << D::Escaped(b) << D::kSpanEnd;
  return true;
}

void ODTDocumentWriter::InsertOOSpanText(const std::string& text) {
  namespace D = ODTDocumentWriterDetail;
  std::iostream& body = ODTBody();
  if (!StreamEndsWith(body, D::kSpanEnd))
    WRT_THROW(unknown, text);
  SeekBack(body, sizeof(D::kSpanEnd) - 1);
  body << text << D::kSpanEnd;
}

void ODTDocumentWriter::InsertOOSpan(const std::string& style) {
  InsertODTParagraphText("<text:span text:style-name=\"" + style + "\"></text:span>");
}

void ODTDocumentWriter::InsertODTLineBreak() {
  namespace D = ODTDocumentWriterDetail;
  if (!StreamEndsWith(ODTBody(), D::kLineBreakEnd))
    ReplaceODTBodyTail(D::kParagraphEnd, D::kLineBreakEnd);
}

void ODTDocumentWriter::EndODTParagraph() {
  namespace D = ODTDocumentWriterDetail;
  ReplaceODTBodyTail(D::kLineBreakEnd, D::kParagraphEnd);
  ReplaceODTBodyTail(std::string(" ") + D::kParagraphEnd, D::kParagraphEnd);
}

void ODTDocumentWriter::WriteTab(bool inParagraph) {
  namespace D = ODTDocumentWriterDetail;
  if (!inParagraph) {
    ODTBody() << "<text:tab />";
    return;
  }
  // The stop takes the place of a blank before it.
  ReplaceODTBodyTail(std::string(" ") + D::kParagraphEnd, D::kParagraphEnd);
  InsertODTParagraphText("<text:tab />");
}

void ODTDocumentWriter::WriteODTParagraph(const std::string& style, const std::string& text) {
  ODTBody() << "<text:p text:style-name=\"" << style << "\">" << ODTPendingText << text << "</text:p>\n";
  ODTPendingText.clear();
}

bool ODTDocumentWriter::SwitchRTFFont(size_t font) {
  const DocumentFonts::Entry& e = m_fonts.GetEntries()[font];
  const uint32_t color = static_cast<uint32_t>(e.color) & 0xFFFFFFu;
  // Bold and italic count as well: a span's style is that of its first run,
  // so a bold or italic word of a face whose regular runs share its family
  // name, size and colour would otherwise go on in a regular span.
  if (std::fabs(e.size - CurFontSize) <= 0.2 && e.family == CurFontFace && color == (CurColor & 0xFFFFFFu) &&
      e.bold == CurBold && e.italic == CurItalic && e.name == CurFontName && e.underline == CurUnderline &&
      e.strikeOut == CurStrikeOut)
    return false;
  CurFontSize = e.size;
  CurFontFace = e.family;
  CurItalic = e.italic;
  CurBold = e.bold;
  CurFontName = e.name;
  CurColor = color;
  CurUnderline = e.underline;
  CurStrikeOut = e.strikeOut;
  ODTTextStyleDirty = true;
  return true;
}

void ODTDocumentWriter::WriteTextRun(const DocLine& line, const std::vector<int>* stops, bool inParagraph) {
  namespace D = ODTDocumentWriterDetail;
  std::string link;
  // What goes into the paragraph: on its end, or before it when the
  // paragraph is already closed.
  const auto put = [&](const std::string& text) {
    if (inParagraph)
      InsertODTParagraphText(text);
    else
      ODTBody() << text;
  };
  // The raise or fall of the open span's text (half-points).
  int shift = 0;
  for (size_t i = 0; i < line.runs.size(); ++i) {
    const DocRun& run = line.runs[i];
    const size_t CurFontID = m_fonts.Use(run.font);
    SwitchRTFFont(CurFontID);
    if (run.link != link) {
      if (!link.empty())
        put("</text:a>");
      link = run.link;
      if (!link.empty())
        put("<text:a xlink:type=\"simple\" xlink:href=\"" + MarkupText::XML(std::wstring(link.begin(), link.end())) +
            "\">");
      // A span cannot reach over a link's start or end.
      ODTTextStyleDirty = true;
    }
    // A line (or a word) fitted to its page width has text styles of its own.
    const DocRun::Fit fit = RunFit(line, run, &DocRun::odtFit);
    if (fit.scale != CurCharScale || fit.spacing != CurCharSpacing || run.shift != shift)
      ODTTextStyleDirty = true;
    CurCharScale = fit.scale;
    CurCharSpacing = fit.spacing;
    shift = run.shift;
    // A line opens a span of its own; later runs of the same look go on
    // in it.
    const bool open = i == 0 || ODTTextStyleDirty;
    // A word set apart goes to its tab stop, or after a blank without one.
    // An indented line starts at its stop.
    const bool stop = stops && i < stops->size() && (*stops)[i] > 0;
    if (run.tabAt >= 0 && i > 0) {
      if (open && stop)
        WriteTab(inParagraph);
      else if (open && inParagraph)
        InsertOOCharText(' ');
      else if (open)
        ODTBody() << " ";
      else if (inParagraph && stop) {
        // The stop takes the place of a blank before it.
        ReplaceODTBodyTail(std::string(" ") + D::kSpanEnd, D::kSpanEnd);
        InsertOOSpanText("<text:tab />");
      } else if (inParagraph)
        InsertOOCharTextSpan(' ');
      else
        ReplaceODTBodyTail("</text:span>", std::string(stop ? "<text:tab />" : " ") + "</text:span>");
    } else if (i == 0 && (line.indented || line.beside) && stop) {
      WriteTab(inParagraph);
    }
    if (!open) {
      WriteODTSpanText(run.text, inParagraph);
      continue;
    }
    ODTTextStyleDirty = false;
    if (CurCharScale != 100 || CurCharSpacing != 0 || run.shift != 0) {
      const auto key = std::make_tuple(CurFontID, CurCharScale, CurCharSpacing, run.shift);
      auto found = m_fittedStyles.find(key);
      if (found == m_fittedStyles.end())
        found = m_fittedStyles
                    .emplace(key, "T" + std::to_string(PageNo) + "_" + std::to_string(++ODTTextStyleCount))
                    .first;
      WriteODTSpan(found->second, run.text, inParagraph);
    } else {
      WriteODTSpan("T" + std::to_string(CurFontID + 1), run.text, inParagraph);
    }
  }
  if (!link.empty())
    put("</text:a>");
}

void ODTDocumentWriter::WriteODTSpanText(const std::u16string& text, bool inParagraph) {
  if (!inParagraph) {
    if (!ReplaceODTBodyTail("</text:span>", Text(text) + "</text:span>"))
      WRT_THROW(unknown, "no span open");
    return;
  }
  // Byte by byte into the span: what XML cannot carry is left out first.
  for (char b : MarkupText::XMLCharacters(text)) {
    if (b == '\t')
      InsertOOSpanText("<text:tab />");
    else
      InsertOOCharTextSpan(b);
  }
}

void ODTDocumentWriter::WriteODTSpan(const std::string& style, const std::u16string& text, bool inParagraph) {
  if (!inParagraph) {
    ODTBody() << "<text:span text:style-name=\"" << style << "\">" << Text(text) << "</text:span>";
    return;
  }
  InsertOOSpan(style);
  WriteODTSpanText(text, true);
}

void ODTDocumentWriter::WriteTable(const DocTable& table, int left) {
  const size_t columns = table.ColumnCount();
  std::vector<int> widths(columns);
  int edge = RTFDocumentWriter::Twips(table.columns[0]);
  for (size_t c = 0; c < columns; ++c) {
    const int next = std::max(edge + 1, RTFDocumentWriter::Twips(table.columns[c + 1]));
    widths[c] = next - edge;
    edge = next;
  }
  const auto key = std::make_pair(edge - RTFDocumentWriter::Twips(table.columns[0]),
                                  std::max(0, RTFDocumentWriter::Twips(table.columns[0]) - left));
  auto style = m_tableStyles.find(key);
  if (style == m_tableStyles.end())
    style = m_tableStyles.emplace(key, static_cast<int>(m_tableStyles.size()) + 1).first;
  ODTBody() << "<table:table table:name=\"Table" << ++m_tables << "\" table:style-name=\"Ta" << style->second << "\">";
  for (int w : widths) {
    auto column = m_columnStyles.find(w);
    if (column == m_columnStyles.end())
      column = m_columnStyles.emplace(w, static_cast<int>(m_columnStyles.size()) + 1).first;
    ODTBody() << "<table:table-column table:style-name=\"Co" << column->second << "\"/>";
  }
  ODTBody() << "\n";
  for (size_t r = 0; r < table.RowCount(); ++r) {
    const int height =
        std::max(20, RTFDocumentWriter::Twips(table.rows[r + 1]) - RTFDocumentWriter::Twips(table.rows[r]));
    // A row takes its page height from its cells' lines, each of an exact
    // height, and the space after them: LibreOffice breaks a long table
    // whose rows have a least height far above the page's bottom. A row
    // with cells merged down keeps its least height.
    const bool merged = table.RowMergedDown(r);
    ODTBody() << "<table:table-row";
    if (merged) {
      auto row = m_rowStyles.find(height);
      if (row == m_rowStyles.end())
        row = m_rowStyles.emplace(height, static_cast<int>(m_rowStyles.size()) + 1).first;
      ODTBody() << " table:style-name=\"Ro" << row->second << "\"";
    }
    ODTBody() << ">";
    for (size_t c = 0; c < columns; ++c) {
      // A merged area is its top left cell spanning it; the cells it covers
      // stay in the grid as covered cells.
      const size_t k = r * columns + c;
      if (table.Owner(k) != k) {
        ODTBody() << "<table:covered-table-cell/>";
        continue;
      }
      size_t across = 0, down = 0;
      table.Span(k, across, down);
      // One cell style per look the page gives its cells (rules, fill).
      const DocTable::Look look = table.LookOf(k);
      const auto key = std::make_tuple(look.top, look.left, look.bottom, look.right, look.fill);
      auto cellStyle = m_cellStyles.find(key);
      if (cellStyle == m_cellStyles.end())
        cellStyle = m_cellStyles.emplace(key, static_cast<int>(m_cellStyles.size()) + 1).first;
      ODTBody() << "<table:table-cell table:style-name=\"Ce" << cellStyle->second << "\" office:value-type=\"string\"";
      if (across > 1)
        ODTBody() << " table:number-columns-spanned=\"" << across << "\"";
      if (down > 1)
        ODTBody() << " table:number-rows-spanned=\"" << down << "\"";
      ODTBody() << ">";
      const std::vector<DocLine>& lines = table.cells[k];
      const CellFlow flow = CellParagraphs(lines, merged ? 0 : height);
      double cellLeft = 0, cellTop = 0, cellRight = 0, cellBottom = 0;
      const bool placed = table.Area(k, cellLeft, cellTop, cellRight, cellBottom);
      for (size_t p = 0; p < flow.paragraphs.size(); ++p) {
        const CellFlow::Paragraph& par = flow.paragraphs[p];
        if (merged) {
          ODTBody() << "<text:p>";
        } else {
          ParagraphShape form;
          form.lineHeightTwips = par.line;
          form.afterTwips = p + 1 == flow.paragraphs.size() ? flow.after : 0;
          const int flushRight = placed ? CellFlushRight(lines, par, cellLeft, cellRight) : -1;
          if (flushRight >= 0) {
            form.alignment = DocLine::alignRight;
            form.rightTwips = flushRight;
          }
          ODTBody() << "<text:p text:style-name=\"" << WriteODTParagraphStyle(0, 0, 0, false, 0, form) << "\">";
        }
        for (size_t i = par.first; i < par.end; ++i) {
          if (i > par.first)
            ODTBody() << " ";
          WriteTextRun(lines[i]);
        }
        ODTBody() << "</text:p>";
      }
      ODTBody() << "</table:table-cell>";
    }
    ODTBody() << "</table:table-row>\n";
  }
  ODTBody() << "</table:table>\n";
}

void ODTDocumentWriter::WriteShapes(const DocShape& shape) {
  namespace D = ODTDocumentWriterDetail;
  using T = RTFDocumentWriter;
  if (shape.points.size() < 2 || (shape.filled && shape.points.size() < 3))
    return;
  const int lineWidth = shape.filled ? 0 : std::max(5, T::Twips(shape.width));
  const auto key = std::make_tuple(shape.filled, shape.color & 0xFFFFFF, lineWidth);
  auto style = m_shapeStyles.find(key);
  if (style == m_shapeStyles.end())
    style = m_shapeStyles.emplace(key, static_cast<int>(m_shapeStyles.size()) + 1).first;
  // Objects stack in the order they are written (the page's drawing order).
  const int z = m_objects++;
  ODTBody() << (shape.filled ? "<draw:polygon" : "<draw:line") << " draw:style-name=\"Gs" << style->second
            << "\" text:anchor-type=\"page\" text:anchor-page-number=\"" << PageNo << "\" draw:z-index=\"" << z << "\"";
  if (!shape.filled) {
    ODTBody() << " svg:x1=\"" << D::Pt(T::Twips(shape.points[0].first)) << "\" svg:y1=\""
              << D::Pt(T::Twips(shape.points[0].second)) << "\" svg:x2=\"" << D::Pt(T::Twips(shape.points[1].first))
              << "\" svg:y2=\"" << D::Pt(T::Twips(shape.points[1].second)) << "\"/>\n";
    return;
  }
  int left = T::Twips(shape.points[0].first), right = left, top = T::Twips(shape.points[0].second), bottom = top;
  for (const auto& p : shape.points) {
    left = std::min(left, T::Twips(p.first));
    right = std::max(right, T::Twips(p.first));
    top = std::min(top, T::Twips(p.second));
    bottom = std::max(bottom, T::Twips(p.second));
  }
  // The vertices count in twips from the box's corner.
  ODTBody() << " svg:x=\"" << D::Pt(left) << "\" svg:y=\"" << D::Pt(top) << "\" svg:width=\""
            << D::Pt(std::max(1, right - left)) << "\" svg:height=\"" << D::Pt(std::max(1, bottom - top))
            << "\" svg:viewBox=\"0 0 " << std::max(1, right - left) << " " << std::max(1, bottom - top)
            << "\" draw:points=\"";
  for (size_t i = 0; i < shape.points.size(); ++i)
    ODTBody() << (i ? " " : "") << T::Twips(shape.points[i].first) - left << ","
              << T::Twips(shape.points[i].second) - top;
  ODTBody() << "\"/>\n";
}

void ODTDocumentWriter::WriteTextArt(const DocTextArt& art) {
  namespace D = ODTDocumentWriterDetail;
  if (art.text.empty())
    return;
  double l = 0, t = 0, r = 0, b = 0;
  art.Unturned(l, t, r, b);
  const double w = std::max(1.0, r - l), h = std::max(1.0, b - t);
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  // The shape turns about its corner, counter-clockwise as shown for a
  // positive angle; the art's turn counts clockwise. The corner then goes
  // where the turned centre lands on the art's centre.
  const double a = -art.angle * 3.14159265358979323846 / 180;
  const double c = std::cos(a), s = std::sin(a);
  const double x = cx - (w / 2 * c + h / 2 * s), y = cy - (-w / 2 * s + h / 2 * c);
  if (!std::isfinite(x) || !std::isfinite(y))
    return;
  const auto pt = [](double points) { return MarkupText::Num(std::round(points * 100) / 100) + "pt"; };
  ++m_textArtCount;
  ODTBody() << "<draw:custom-shape draw:style-name=\"Ta\" draw:name=\"Art" << m_textArtCount
            << "\" text:anchor-type=\"page\" text:anchor-page-number=\"" << PageNo << "\" draw:z-index=\""
            << m_objects++ << "\" svg:width=\"" << pt(w) << "\" svg:height=\"" << pt(h) << "\" draw:transform=\"rotate("
            << MarkupText::Num(std::round(a * 1e6) / 1e6) << ") translate(" << pt(x) << " " << pt(y)
            << ")\"><text:p text:style-name=\"" << WriteODTParagraphStyle(0, 0, 0) << "\">";
  DocLine line;
  DocRun run;
  run.text = art.text;
  run.font = art.font;
  line.runs.push_back(run);
  WriteTextRun(line);
  ODTBody() << "</text:p><draw:enhanced-geometry svg:viewBox=\"0 0 21600 21600\" draw:type=\"rectangle\" "
               "draw:enhanced-path=\"M 0 0 L 21600 0 21600 21600 0 21600 0 0 Z N\"/></draw:custom-shape>\n";
}

// A positioned line: a frame of its own on its page, as wide as its line.
void ODTDocumentWriter::WriteLineBlock(const DocPage& page, int rightMargin) {
  namespace D = ODTDocumentWriterDetail;
  const size_t i = static_cast<size_t>(CurLineBlockIndex);
  const DocLine& line = page.lines[i];
  double left = 0, right = 0;
  ParagraphBlockEdges(page, i, i + 1, left, right);
  // Words apart go to the reader's default stops, unless a dot leader needs
  // its own stop: the line's stops are then the paragraph's.
  ParagraphShape form;
  const std::vector<int> dotted = ParagraphDottedStops(page, i, RTFDocumentWriter::Twips(left), rightMargin);
  if (!dotted.empty()) {
    form.tabsTwips = ParagraphTabStops(page, i, RTFDocumentWriter::Twips(left), rightMargin);
    for (int stop : form.tabsTwips)
      form.tabsDotted.push_back(IsDottedStop(dotted, stop));
  }
  ++ODTFrameCount;
  ODTBody() << "<draw:frame draw:style-name=\"fr1\" draw:name=\"Frame" << ODTFrameCount
            << "\" text:anchor-type=\"page\" text:anchor-page-number=\"" << PageNo << "\" svg:x=\""
            << D::Pt(std::min(31680, std::max(0, RTFDocumentWriter::Twips(left)))) << "\" svg:y=\""
            << D::Pt(std::min(31680, std::max(0, RTFDocumentWriter::Twips(line.top)))) << "\" svg:width=\""
            << D::Pt(std::min(31680, std::max(20, RTFDocumentWriter::Twips(right - left)))) << "\" draw:z-index=\"0\">"
            << "<draw:text-box fo:min-height=\""
            << D::Pt(std::max(20, RTFDocumentWriter::Twips(line.RowBaseline - line.top)))
            << "\"><text:p text:style-name=\"" << WriteODTParagraphStyle(0, 0, 0, false, 0, form) << "\">";
  const std::vector<int> stops = FlowTabStops(page, line, RTFDocumentWriter::Twips(left), rightMargin);
  WriteTextRun(line, &stops);
  ODTBody() << "</text:p></draw:text-box></draw:frame>\n";
}

void ODTDocumentWriter::WritePage(const DocPage& page) {
  CurLineBlockIndex = -1;
  namespace D = ODTDocumentWriterDetail;
  const int width = std::max(240, RTFDocumentWriter::Twips(page.width));
  const int height = std::max(240, RTFDocumentWriter::Twips(page.height));
  // The page's margins: the ones chosen for it, else half an inch (less on
  // a small page) all round. Indents count from the left one, tab stops
  // stop at the right one.
  const int fallback = std::min(720, std::min(width, height) / 8);
  const DocMargins margins =
      page.marginLeft >= 0 ? FlowMargins(page) : DocMargins{fallback, fallback, fallback, fallback};
  const int margin = margins.left, rightMargin = margins.right;
  const Master key{width, height, margins.left, margins.right, margins.top, margins.bottom};
  // Each page has a page layout and a master page of its own, named by
  // its number.
  m_masters.push_back(key);
  ++PageNo;
  const int masterNo = PageNo;
  ODTParStyleCount = 0;
  ODTTextStyleCount = 0;
  CurCharScale = 100;
  CurCharSpacing = 0;
  // What is anchored to the page goes before the document's first
  // paragraph: LibreOffice drops objects anchored to a later page that
  // stand after text. The writers below write into ODTBody(), which
  // holds them until the flow of the page begins.
  std::stringstream flow;
  flow.imbue(std::locale::classic());
  std::swap(flow, ODTBodyStream);
  // The page's pictures lie behind its text, placed on its page from the
  // paper's corner, with its shapes in the page's drawing order.
  // A picture on its page, or (paragraphTop twips below the paper's top,
  // not -1) in the paragraph being written, placed down from its top.
  // What goes in a paragraph waits in ODTPendingText for the paragraph's
  // start.
  const auto writePicture = [&](const DocPicture& picture, int paragraphTop) {
    m_pictures.push_back(picture.png);
    std::ostringstream frame;
    frame.imbue(std::locale::classic());
    frame << "<draw:frame draw:style-name=\"" << (paragraphTop >= 0 ? "Fr3" : "gr1") << "\" draw:name=\"Picture"
          << m_pictures.size() << "\" text:anchor-type=\"";
    if (paragraphTop >= 0)
      frame << "paragraph";
    else
      frame << "page\" text:anchor-page-number=\"" << PageNo;
    std::ostringstream box;
    box.imbue(std::locale::classic());
    box << "\" svg:x=\"" << D::Pt(RTFDocumentWriter::Twips(picture.left)) << "\" svg:y=\""
        << D::Pt(RTFDocumentWriter::Twips(picture.top) - std::max(0, paragraphTop)) << "\" svg:width=\""
        << D::Pt(std::max(1, RTFDocumentWriter::Twips(picture.right - picture.left))) << "\" svg:height=\""
        << D::Pt(std::max(1, RTFDocumentWriter::Twips(picture.bottom - picture.top))) << "\" draw:z-index=\"";
    frame << box.str() << m_objects++ << "\"><draw:image xlink:href=\"Pictures/image" << m_pictures.size()
          << ".png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
          << "</draw:frame>";
    if (!picture.clip.empty()) {
      // Cut by a clip outline: a polygon over the picture's box for each of
      // its paths, filled with the picture stretched over the box (each
      // path reaches the box's corners), in place of the frame.
      const size_t n = m_pictures.size();
      m_clippedPictures.push_back(n);
      frame.str(std::string());
      for (const auto& polygon : picture.clip) {
        if (polygon.size() < 3)
          continue;
        frame << "<draw:polygon draw:style-name=\"" << (paragraphTop >= 0 ? "Fc" : "Gc") << n << "\" text:anchor-type=\"";
        if (paragraphTop >= 0)
          frame << "paragraph";
        else
          frame << "page\" text:anchor-page-number=\"" << PageNo;
        frame << box.str() << m_objects++ << "\" svg:viewBox=\"0 0 100000 100000\" draw:points=\"";
        for (size_t k = 0; k < polygon.size(); ++k)
          frame << (k ? " " : "") << std::llround(polygon[k].first * 100000) << ","
                << std::llround(polygon[k].second * 100000);
        frame << "\"/>";
      }
    }
    // Inside a paragraph a line feed would be the text's blank.
    if (paragraphTop < 0)
      frame << "\n";
    if (paragraphTop >= 0)
      ODTPendingText += frame.str();
    else
      ODTBody() << frame.str();
    m_paragraphPictures = m_paragraphPictures || paragraphTop >= 0;
  };
  // Pictures that go with a paragraph of the flow are written in it (shapes
  // stay on the page); what no paragraph took comes after the page's text.
  std::vector<std::vector<std::pair<bool, size_t>>> held = AnchoredObjects(page);
  for (auto& at : held)
    at.erase(std::remove_if(at.begin(), at.end(), [](const std::pair<bool, size_t>& e) { return !e.first; }),
             at.end());
  const auto writeHeld = [&](size_t at, int paragraphTop) {
    for (const auto& item : held[at])
      writePicture(page.pictures[item.second], paragraphTop);
    held[at].clear();
  };
  for (const auto& item : StackOrder(page.pictures, page.Shapes)) {
    if (!item.first) {
      WriteShapes(page.Shapes[item.second]);
      continue;
    }
    if (PagePlaced(page, item))
      writePicture(page.pictures[item.second], -1);
  }
  // Positioned lines are frames of their own on their page, where the page
  // has them.
  for (size_t i = 0; i < page.lines.size(); ++i)
    if (page.lines[i].positioned) {
      CurLineBlockIndex = static_cast<int32_t>(i);
      WriteLineBlock(page, rightMargin);
    }
  // Turned words lie behind the text where the page has them, out of the
  // flow (a watermark's size would push the page's text onto a page of
  // its own).
  for (const DocTextArt& art : page.textArt)
    WriteTextArt(art);
  ODTAnchoredStream << ODTBodyStream.str();
  std::swap(flow, ODTBodyStream);
  bool first = true, open = false;
  // Points: the top margin, where the page's flow starts, and how far down
  // the flow has come (the baseline of the line above).
  TopOffset = margins.top / 20.0;
  FlowY = TopOffset;
  // The page's paragraphs start afresh.
  StartPageLoop(static_cast<int64_t>(ODTBody().tellp()));
  // SpaceBefore: twips the line above reaches below FlowY (its baseline);
  // a little room under the top margin at the page's top, none under an
  // edge.
  SpaceBefore = kPageTopSpaceBefore;
  // Readers start the page's first paragraph at the top margin itself, not
  // that room below it: the flow comes out higher by it, and what is placed
  // from a paragraph's top goes up with it unless counted.
  const int topRoom = kPageTopSpaceBefore;
  // The set of side-by-side columns the lines are in (0: none), a section
  // of its own; the column and where its lines count from.
  int set = 0, column = 1, columnLeft = margin;
  ColumnSection placed;
  // Where the open paragraph's tab stops count from.
  int stopsOrigin = margin;
  // The column stops of the open paragraph, when its rows are pieces in
  // columns.
  std::vector<ColumnStop> columnStops;
  // Points: where the open column set starts (each column restarts the
  // flow there) and the deepest its columns have reached.
  ColumnFlowY = ColumnBottomY = 0;
  // Points the open paragraph lies below its page place (too close under
  // the one above, it went down).
  double moved = 0;
  bool columnBreak = false;
  // The next paragraph is the first of its column in a column set.
  bool columnHead = false;
  for (const DocLine& line : page.lines) {
    const int lineSet = FlowingColumnSet(page, line);
    if (lineSet != set) {
      if (open)
        EndODTParagraph();
      open = false;
      CurColParIndex = -1;
      // The page's first paragraph carries its page style, also before a
      // section.
      if (first)
        WriteODTParagraph(WriteODTParagraphStyle(0, 0, masterNo));
      first = false;
      if (ODTSectionOpen) {
        ODTBody() << "</text:section>\n";
        ODTSectionOpen = false;
        // The text after a set comes below its lowest column, and keeps the
        // room that column's line reaches below it.
        FlowY = std::max(FlowY, ColumnBottomY);
        SpaceBefore = std::max(SpaceBefore, ColumnLineSpacing);
      }
      set = lineSet;
      column = 1;
      columnBreak = false;
      if (set) {
        placed = GetColumnWidthAndSpace(page, set, width, margin, rightMargin);
        const auto& columns = placed.columns;
        std::ostringstream props;
        props.imbue(std::locale::classic());
        // Relative widths in the readers' own scale (they add up to 65535),
        // each column's box holding half of the gap on either side of it.
        // Its text starts where the page's column does and may reach a
        // quarter of the gap past the column's right edge: a reader's font
        // a little wider than the page's would otherwise break a word that
        // ends there. No section-wide gap: with one, LibreOffice sets every
        // column equally wide and drops the widths and indents.
        long long total = 0;
        for (const auto& c : columns)
          total += c.first + c.second;
        props << "<style:columns fo:column-count=\"" << columns.size() << "\">";
        long long given = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
          const int before = i > 0 ? columns[i - 1].second - columns[i - 1].second / 2 : 0;
          const int after = i + 1 < columns.size() ? columns[i].second / 2 : 0;
          const long long share = i + 1 < columns.size()
                                      ? 65535LL * (before + columns[i].first + after) / std::max(1LL, total)
                                      : 65535LL - given;
          given += share;
          props << "<style:column style:rel-width=\"" << share << "*\" fo:start-indent=\"" << D::Pt(before)
                << "\" fo:end-indent=\"" << D::Pt(after / 2) << "\"/>";
        }
        props << "</style:columns>";
        m_sectionStyles.push_back(props.str());
        ++ODTSectionCount;
        ODTSectionOpen = true;
        ODTBody() << "<text:section text:style-name=\"Sect" << ODTSectionCount << "\" text:name=\"Section"
                  << ODTSectionCount << "\">\n";
        // Each column starts where the flow stood above the set, below the
        // descent of the line written last.
        ColumnFlowY = ColumnBottomY = FlowY;
        SavedSpaceBefore = SpaceBefore;
        ColumnLineSpacing = 0;
        columnHead = true;
        ODTMarginTopPos = -1;
        ODTFirstColSpaceBefore = 0;
      }
    }
    if (set && line.column != column) {
      // The next column's first paragraph starts with a column break.
      if (open)
        EndODTParagraph();
      open = false;
      CurColParIndex = -1;
      column = line.column;
      FlowY = ColumnFlowY;
      SpaceBefore = SavedSpaceBefore;
      columnBreak = true;
      columnHead = true;
    }
    columnLeft = set ? placed.ColumnLeft(static_cast<size_t>(column - 1)) : margin;
    if (line.table >= 0) {
      if (open)
        EndODTParagraph();
      // The page's first paragraph carries its page style, also before a table.
      if (first)
        WriteODTParagraph(WriteODTParagraphStyle(0, 0, masterNo));
      // A table has no space above it of its own: one lower on the page
      // than the descent of the text above keeps its place by an empty line
      // of that height, else its rows rise into the text's box.
      const int gap = open ? RTFDocumentWriter::Twips(line.top) - RTFDocumentWriter::Twips(FlowY) -
                                 static_cast<int>(SpaceBefore)
                           : 0;
      if (gap >= 40) {
        ParagraphShape filler;
        filler.lineHeightTwips = std::min(gap, 31680);
        WriteODTParagraph(WriteODTParagraphStyle(0, 0, 0, false, 2, filler));
      }
      open = first = false;
      CurColParIndex = -1;
      columnHead = false;
      WriteTable(page.tables[static_cast<size_t>(line.table)], margin);
      FlowY = line.RowBaseline;
      SpaceBefore = 0;
      continue;
    }
    if (line.positioned) {
      if (!FirstColumnBlock)
        FirstColumnBlock = &line;
      continue;
    }
    const size_t at = static_cast<size_t>(&line - page.lines.data());
    const bool continues = line.paragraph >= 0 && line.paragraph == CurColParIndex && open && at > 0;
    if (continues) {
      // A line that ended for real keeps its break.
      if (line.beside) {
        // It follows at its stop.
      } else if (page.lines[at - 1].odtEnd == DocLine::breaks)
        InsertODTLineBreak();
      else if (RowGapTakesMarks(page, page.lines[at - 1], line))
        InsertODTParagraphText("\xE2\x80\x8E \xE2\x80\x8E");
      else
        InsertOOCharText(' ');
    } else {
      if (open)
        EndODTParagraph();
      // A gap of more than two lines is filled with empty lines; the page's
      // first of them carries its page style.
      // The first line's baseline goes where the page has it.
      int lineHeight = 0, fillerHeight = 0;
      int movedTw = 0;
      // The paragraph starts where the line above ends (its descent below
      // its baseline), below the empty lines that fill the gap.
      PrevSpaceBefore = SpaceBefore;
      const int descent = static_cast<int>(PrevSpaceBefore);
      int paragraphTop = RTFDocumentWriter::Twips(FlowY) + descent - topRoom;
      int SBw = BaselineSpace(line, FlowY, descent, lineHeight, &movedTw);
      moved = movedTw / 20.0;
      TargetY = FlowTwips(line.RowBaseline - TopOffset) + movedTw;
      SpaceBefore = lineHeight * 4 / 23;
      KeepAboveBottom(SBw, line, height, margins.bottom);
      const int fillers = FillerLines(SBw, line, fillerHeight);
      for (int k = fillers; k > 0; --k) {
        ParagraphShape filler;
        filler.lineHeightTwips = fillerHeight;
        WriteODTParagraph(WriteODTParagraphStyle(0, 0, first ? masterNo : 0, columnBreak, 2, filler));
        first = columnBreak = false;
        paragraphTop += fillerHeight;
      }
      // The paragraph's lines start at its left indent (twips from its column);
      // its first may be indented.
      const double paragraphLeft = line.paragraphLeft >= 0 ? line.paragraphLeft : line.left;
      const int ODTParLeftIndent = std::max(0, RTFDocumentWriter::Twips(paragraphLeft) - columnLeft);
      ParagraphShape form;
      form.rightTwips = line.rightIndent;
      // A column's line that is a paragraph of its own may run into the
      // gap after its column (the margin after the last): set in a
      // reader's wider font, a word ending at the column's edge would
      // otherwise go to a line of its own.
      const bool alone = at + 1 >= page.lines.size() || page.lines[at + 1].paragraph != line.paragraph ||
                         line.paragraph < 0;
      if (set && alone && static_cast<size_t>(column) <= placed.columns.size())
        form.rightTwips = -(static_cast<size_t>(column) < placed.columns.size()
                                ? placed.columns[static_cast<size_t>(column - 1)].second
                                : rightMargin / 2);
      form.indentTwips = RTFDocumentWriter::Twips(line.left - paragraphLeft);
      form.alignment = line.alignment;
      // A paragraph whose lines all end in breaks has none to justify: a
      // reader spreads the words of each broken line over the width.
      if (form.alignment == DocLine::alignJustified) {
        bool wraps = false;
        for (size_t i = at; i + 1 < page.lines.size() && page.lines[i + 1].paragraph == line.paragraph &&
                            page.lines[i + 1].columnSet == line.columnSet && page.lines[i + 1].column == line.column;
             ++i)
          wraps = wraps || (page.lines[i].odtEnd != DocLine::breaks && !page.lines[i + 1].beside);
        if (!wraps)
          form.alignment = DocLine::alignLeft;
      }
      form.lineHeightTwips = lineHeight;
      // Tab stops count from the paragraph's indent; words apart on later
      // lines are set apart by a blank.
      stopsOrigin = columnLeft + ODTParLeftIndent;
      form.tabsTwips = ParagraphTabStops(page, at, stopsOrigin, rightMargin, false);
      const std::vector<int> dotted = ParagraphDottedStops(page, at, stopsOrigin, rightMargin, false);
      if (!dotted.empty())
        for (int stop : form.tabsTwips)
          form.tabsDotted.push_back(IsDottedStop(dotted, stop));
      // Rows of pieces in columns share one stop a column.
      columnStops = RowColumnStops(page, at, stopsOrigin);
      if (!columnStops.empty()) {
        form.tabsTwips.clear();
        form.tabsDotted.clear();
        for (const ColumnStop& stop : columnStops) {
          form.tabsTwips.push_back(stop.right ? stop.pos : stop.left);
          form.tabsRight.push_back(stop.right);
        }
      }
      // The blanks between runs and the paragraph mark take the line's
      // size: the default size would set a wider pitch than the page's.
      const int halfPoints = std::isfinite(line.size) && line.size >= 1 && line.size <= 1638
                                 ? static_cast<int>(std::lround(line.size * 2))
                                 : 0;
      writeHeld(at, paragraphTop);
      // The first columns of a set start level: a later column's first
      // paragraph keeps only what its space before exceeds the first
      // column's; one with less takes none and sets the first column's
      // margins to its own, the rest below.
      bool own = false;
      int before = SBw;
      if (set && columnHead) {
        if (column == 1) {
          own = true;
          ODTFirstColSpaceBefore = fillers > 0 ? 0 : SBw;
        } else {
          const int d = SBw - ODTFirstColSpaceBefore;
          before = std::max(0, d);
          if (d < 0 && column == 2 && ODTMarginTopPos > 0 && PatchODTMarginTop(SBw, -d))
            ODTFirstColSpaceBefore = SBw;
        }
      }
      columnHead = false;
      // Written closed; its text goes in before its end.
      WriteODTParagraph(WriteODTParagraphStyle(ODTParLeftIndent, before, first ? masterNo : 0, columnBreak,
                                               halfPoints, form, own));
      LastParTargetY = TargetY;
      LastParKind = 1;
      open = true;
      first = false;
      columnBreak = false;
    }
    if (!columnStops.empty()) {
      // A tab for each column from the piece before on its row (or the
      // row's start) to this piece's.
      const int from = line.beside && at > 0 ? page.lines[at - 1].column : 1;
      for (const ColumnStop& stop : columnStops)
        if (stop.column > from && stop.column <= line.column)
          WriteTab(true);
      const std::vector<int> none(line.runs.size(), 0);
      WriteTextRun(line, &none, true);
    } else {
      const std::vector<int> stops = FlowTabStops(page, line, stopsOrigin, rightMargin, false);
      WriteTextRun(line, &stops, true);
    }
    CurColParIndex = line.paragraph;
    FlowY = line.RowBaseline + moved;
    // A column's lowest line is the one whose descent reaches deepest.
    const double reached = line.RowBaseline + moved;
    if ((reached - ColumnBottomY) * 20 > ColumnLineSpacing - SpaceBefore) {
      ColumnLineSpacing = SpaceBefore;
      ColumnBottomY = reached;
    }
  }
  if (open)
    EndODTParagraph();
  // Pictures whose paragraph did not come (its line went into a frame) go
  // with a paragraph a point high after the text.
  bool left = false;
  for (const auto& at : held)
    left = left || !at.empty();
  if (left) {
    ParagraphShape form;
    form.lineHeightTwips = 20;
    const int paragraphTop = RTFDocumentWriter::Twips(FlowY) + static_cast<int>(SpaceBefore) - topRoom;
    for (size_t at = 0; at < held.size(); ++at)
      writeHeld(at, paragraphTop);
    WriteODTParagraph(WriteODTParagraphStyle(0, 0, first ? masterNo : 0, false, 2, form));
    first = false;
  }
  if (ODTSectionOpen) {
    ODTBody() << "</text:section>\n";
    ODTSectionOpen = false;
  }
  if (first)
    WriteODTParagraph(WriteODTParagraphStyle(0, 0, masterNo));
  else if (!page.lines.empty() && page.lines.back().table >= 0) {
    // A page ending in a table ends in a paragraph a point high: a reader
    // gives a document ending in a table a paragraph of its own height, on
    // a page of its own when the table fills the page.
    ParagraphShape form;
    form.lineHeightTwips = 20;
    WriteODTParagraph(WriteODTParagraphStyle(0, 0, 0, false, 2, form));
  }
}

// A run's style: its font entry, fitted by a horizontal scale (percent),
// letter spacing (twips) and a raise or drop (half-points).
void ODTDocumentWriter::WriteODTTextStyle(std::ostream& content, const std::string& name, size_t i, int scale,
                                          int spacing, int shift) const {
  const DocumentFonts::Entry& e = m_fonts.GetEntries()[i];
  content << "<style:style style:name=\"" << name << "\" style:family=\"text\"><style:text-properties "
          << "style:font-name=\"" << ODTDocumentWriterDetail::FaceName(m_fonts.GetFamilies()[m_fonts.FamilyOf(i)])
          << "\" fo:font-size=\"" << MarkupText::Num(e.size) << "pt\" fo:color=\"#" << MarkupText::HexColor(e.color)
          << "\"";
  if (scale != 100)
    content << " style:text-scale=\"" << scale << "%\"";
  if (spacing != 0)
    content << " fo:letter-spacing=\"" << MarkupText::Num(spacing / 20.0) << "pt\"";
  // Raised or lowered text: its shift as a share of its own size.
  if (shift != 0 && e.size > 0)
    content << " style:text-position=\""
            << std::max(-100L, std::min(100L, std::lround(shift * 50.0 / e.size))) << "% 100%\"";
  if (e.bold)
    content << " fo:font-weight=\"bold\"";
  if (e.italic)
    content << " fo:font-style=\"italic\"";
  if (e.underline)
    content << " style:text-underline-style=\"solid\"";
  if (e.strikeOut)
    content << " style:text-line-through-style=\"solid\"";
  content << "/></style:style>";
}

// Page pictures lie behind the text, placed from the paper's corner.
void ODTDocumentWriter::WriteODTGraphicStyle(std::ostream& content) {
  content << "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties "
             "style:wrap=\"run-through\" style:run-through=\"background\" style:vertical-pos=\"from-top\" "
             "style:vertical-rel=\"page\" style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\"/>"
             "</style:style>";
}

void ODTDocumentWriter::WriteODTParagraphStyleText(const std::string& name, const ParagraphKey& key, bool remember) {
  namespace D = ODTDocumentWriterDetail;
  std::stringstream& styles = ODTAutoStyles();
  styles << " <style:style style:name=\"" << name << "\" style:family=\"paragraph\" style:parent-style-name=\"Standard\"";
  if (std::get<2>(key))
    styles << " style:master-page-name=\"master" << std::get<2>(key) << "\"";
  styles << ">\n  <style:paragraph-properties fo:margin-left=\"" << D::Pt(std::get<0>(key)) << "\"" << D::kStyleEnd;
  InsertOOStyleProperties(" fo:margin-top=\"" + D::Pt(std::get<1>(key)) + "\" fo:margin-bottom=\"" +
                              D::Pt(std::get<10>(key)) + "\"" + (remember ? std::string(12, ' ') : std::string()),
                          remember);
  if (std::get<3>(key))
    InsertOOStyleProperties("fo:break-before=\"column\"");
  if (std::get<5>(key) != 0)
    InsertOOStyleProperties("fo:margin-right=\"" + D::Pt(std::get<5>(key)) + "\"");
  if (std::get<6>(key) > 0)
    InsertOOStyleProperties("fo:text-indent=\"" + D::Pt(std::get<6>(key)) + "\"");
  if (std::get<7>(key) == DocLine::alignJustified)
    InsertOOStyleProperties("fo:text-align=\"justify\"");
  else if (std::get<7>(key) == DocLine::alignRight)
    InsertOOStyleProperties("fo:text-align=\"end\"");
  if (std::get<8>(key) > 0)
    InsertOOStyleProperties("fo:line-height=\"" + D::Pt(std::get<8>(key)) + "\"");
  const std::vector<int>& stops = std::get<9>(key);
  const std::vector<bool>& right = std::get<11>(key);
  const std::vector<bool>& dotted = std::get<12>(key);
  for (size_t k = 0; k < stops.size(); ++k)
    InsertOOStyleProperties_Tab(stops[k] / 20.0, k < dotted.size() && dotted[k], k < right.size() && right[k]);
  // The size of the paragraph's blanks and mark.
  if (std::get<4>(key) > 0)
    ReplaceStreamTail(styles, " </style:style>\n",
                      "  <style:text-properties fo:font-size=\"" + MarkupText::Num(std::get<4>(key) / 2.0) +
                          "pt\"/>\n </style:style>\n");
}

void ODTDocumentWriter::WriteODTContent(ArchiveZip& Zip) {
  namespace D = ODTDocumentWriterDetail;
  std::ostringstream content;
  content.imbue(std::locale::classic());
  content << D::kPartHead << "<office:document-content " << D::ContentNamespaces()
          << "<office:scripts /> \n<office:font-face-decls> \n";
  content << " <style:font-face style:name=\"Times New Roman\" svg:font-family=\"&apos;Times New Roman&apos;\" "
             "style:font-family-generic=\"roman\" style:font-pitch=\"variable\" /> \n"
             " <style:font-face style:name=\"Arial\" svg:font-family=\"&apos;Arial&apos;\" "
             "style:font-family-generic=\"swiss\" style:font-pitch=\"variable\" /> \n"
             " <style:font-face style:name=\"Tahoma\" svg:font-family=\"&apos;Tahoma&apos;\" "
             "style:font-family-generic=\"system\" style:font-pitch=\"variable\" /> \n";
  std::set<std::string> written = {"Times New Roman", "Arial", "Tahoma"};
  for (const std::wstring& family : m_fonts.GetFamilies()) {
    const std::string name = D::FaceName(family);
    if (written.insert(name).second)
      content << " <style:font-face style:name=\"" << name << "\" svg:font-family=\"&apos;" << name << "&apos;\" /> \n";
  }
  // The frames of lines placed on their own. No padding: the parent "Frame"
  // style of LibreOffice has some, which would set their text lower than the
  // page has it.
  content << "</office:font-face-decls> \n<office:automatic-styles>\n"
             " <style:style style:name=\"fr1\" style:family=\"graphic\" style:parent-style-name=\"Frame\">\n"
             "  <style:graphic-properties style:wrap=\"run-through\" style:number-wrapped-paragraphs=\"no-limit\" "
             "style:vertical-pos=\"from-top\" style:vertical-rel=\"page\" style:horizontal-pos=\"from-left\" "
             "style:horizontal-rel=\"page\" fo:background-color=\"#ffffff\" style:background-transparency=\"100%\" "
             "fo:border=\"none\" fo:padding=\"0pt\" style:writing-mode=\"lr-tb\" "
             "draw:wrap-influence-on-position=\"once-successive\">\n"
             "   <style:background-image />\n"
             "  </style:graphic-properties>\n"
             " </style:style>";
  const auto& entries = m_fonts.GetEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    WriteODTTextStyle(ODTTextStyleStream, "T" + std::to_string(i + 1), i, 100, 0, 0);
  for (const auto& t : m_fittedStyles)
    WriteODTTextStyle(ODTTextStyleStream, t.second, std::get<0>(t.first), std::get<1>(t.first), std::get<2>(t.first),
                      std::get<3>(t.first));
  std::stringstream& styles = ODTAutoStyles();
  for (const auto& p : m_paragraphStyles)
    WriteODTParagraphStyleText(p.second, p.first, false);
  // Neighbouring cells share the rule between them, drawn once as the page
  // draws it (not once for each cell).
  for (const auto& t : m_tableStyles)
    styles << "<style:style style:name=\"Ta" << t.second << "\" style:family=\"table\"><style:table-properties "
            << "table:border-model=\"collapsing\" style:width=\"" << D::Pt(t.first.first)
            << "\" fo:margin-left=\"" << D::Pt(t.first.second)
            << "\" table:align=\"left\"/></style:style>";
  for (const auto& c : m_columnStyles)
    styles << "<style:style style:name=\"Co" << c.second << "\" style:family=\"table-column\">"
            << "<style:table-column-properties style:column-width=\"" << D::Pt(c.first) << "\"/></style:style>";
  for (const auto& r : m_rowStyles)
    styles << "<style:style style:name=\"Ro" << r.second << "\" style:family=\"table-row\">"
           << "<style:table-row-properties style:min-row-height=\"" << D::Pt(r.first) << "\"/></style:style>";
  if (m_textArtCount > 0)
    styles << "<style:style style:name=\"Ta\" style:family=\"graphic\"><style:graphic-properties "
               "draw:stroke=\"none\" draw:fill=\"none\" draw:textarea-horizontal-align=\"center\" "
               "draw:textarea-vertical-align=\"middle\" draw:auto-grow-height=\"false\" "
               "draw:auto-grow-width=\"false\" fo:wrap-option=\"no-wrap\" fo:padding=\"0pt\" "
               "style:wrap=\"run-through\" style:run-through=\"background\" style:vertical-pos=\"from-top\" "
               "style:vertical-rel=\"page\" style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\"/>"
               "</style:style>";
  if (!m_pictures.empty())
    WriteODTGraphicStyle(styles);
  // Clipped pictures fill their outline's polygons (the images in the
  // styles part), on their page or in their paragraph.
  for (size_t n : m_clippedPictures)
    for (const bool inParagraph : {false, true})
      styles << "<style:style style:name=\"" << (inParagraph ? "Fc" : "Gc") << n
             << "\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"none\" draw:fill=\"bitmap\" "
             << "draw:fill-image-name=\"Clip" << n << "\" style:repeat=\"stretch\" style:wrap=\"run-through\" "
             << "style:run-through=\"background\" style:vertical-pos=\"from-top\" style:vertical-rel=\""
             << (inParagraph ? "paragraph" : "page")
             << "\" style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\"/></style:style>";
  if (m_paragraphPictures)
    styles << "<style:style style:name=\"Fr3\" style:family=\"graphic\"><style:graphic-properties "
               "style:wrap=\"run-through\" style:run-through=\"background\" style:vertical-pos=\"from-top\" "
               "style:vertical-rel=\"paragraph\" style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\"/>"
               "</style:style>";
  for (const auto& g : m_shapeStyles) {
    const std::string colour = "#" + MarkupText::HexColor(std::get<1>(g.first));
    styles << "<style:style style:name=\"Gs" << g.second << "\" style:family=\"graphic\"><style:graphic-properties ";
    if (std::get<0>(g.first))
      styles << "draw:stroke=\"none\" draw:fill=\"solid\" draw:fill-color=\"" << colour << "\"";
    else
      styles << "draw:stroke=\"solid\" svg:stroke-color=\"" << colour << "\" svg:stroke-width=\""
              << D::Pt(std::get<2>(g.first)) << "\" draw:fill=\"none\"";
    styles << " style:wrap=\"run-through\" style:run-through=\"background\" style:vertical-pos=\"from-top\" "
               "style:vertical-rel=\"page\" style:horizontal-pos=\"from-left\" style:horizontal-rel=\"page\"/>"
               "</style:style>";
  }
  for (const auto& cell : m_cellStyles) {
    auto border = [](int32_t colour) {
      return colour < 0 ? std::string("none") : "0.5pt solid #" + MarkupText::HexColor(colour);
    };
    styles << "<style:style style:name=\"Ce" << cell.second
            << "\" style:family=\"table-cell\"><style:table-cell-properties fo:border-top=\""
            << border(std::get<0>(cell.first)) << "\" fo:border-left=\"" << border(std::get<1>(cell.first))
            << "\" fo:border-bottom=\"" << border(std::get<2>(cell.first)) << "\" fo:border-right=\""
            << border(std::get<3>(cell.first)) << "\" fo:padding=\"0pt\"";
    if (std::get<4>(cell.first) >= 0)
      styles << " fo:background-color=\"#" << MarkupText::HexColor(std::get<4>(cell.first)) << "\"";
    styles << "/></style:style>";
  }
  for (size_t i = 0; i < m_sectionStyles.size(); ++i)
    ODTSectionStyles() << "<style:style style:name=\"Sect" << i + 1 << "\" style:family=\"section\"><style:section-properties "
            << "text:dont-balance-text-columns=\"false\">" << m_sectionStyles[i]
            << "</style:section-properties></style:style>";
  content << ODTAutoStyleStream.str() << ODTTextStyleStream.str() << ODTSectionStyleStream.str()
          << "</office:automatic-styles>\n<office:body>\n<office:text>\n"
          << ODTAnchoredStream.str() << ODTBodyStream.str()
          << "</office:text>\n</office:body>\n</office:document-content>\n";
  Zip.OpenFile("content.xml");
  Zip.WriteToFile(content.str());
  Zip.CloseFile();
}

void ODTDocumentWriter::WriteODTStyles(ArchiveZip& Zip) {
  namespace D = ODTDocumentWriterDetail;
  std::ostringstream styles;
  styles.imbue(std::locale::classic());
  styles << D::kPartHead << "<office:document-styles " << D::StylesNamespaces();
  if (!m_clippedPictures.empty()) {
    styles << "<office:styles>";
    for (size_t n : m_clippedPictures)
      styles << "<draw:fill-image draw:name=\"Clip" << n << "\" xlink:href=\"Pictures/image" << n
             << ".png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>";
    styles << "</office:styles>\n";
  }
  styles << "<office:automatic-styles> \n";
  for (size_t i = 0; i < m_masters.size(); ++i) {
    const Master& m = m_masters[i];
    ODTPageLayoutStream << "<style:page-layout style:name=\"pm" << i + 1 << "\"> \n<style:page-layout-properties fo:margin-top=\""
           << D::Pt(m.top) << "\" fo:margin-bottom=\"" << D::Pt(m.bottom) << "\" fo:margin-left=\"" << D::Pt(m.left)
           << "\" fo:margin-right=\"" << D::Pt(m.right) << "\" fo:page-width=\"" << D::Pt(m.width)
           << "\" fo:page-height=\"" << D::Pt(m.height) << "\""
           << (m.width < m.height ? " style:print-orientation=\"portrait\" /> \n"
                                  : " style:print-orientation=\"landscape\" /> \n")
           << "</style:page-layout> \n";
  }
  styles << ODTPageLayoutStream.str() << "</office:automatic-styles><office:master-styles> \n";
  for (size_t i = 0; i < m_masters.size(); ++i)
    styles << "<style:master-page style:name=\"master" << i + 1 << "\"\nstyle:page-layout-name=\"pm" << i + 1
           << "\" /> \n";
  styles << "</office:master-styles> \n</office:document-styles>";
  Zip.OpenFile("styles.xml");
  Zip.WriteToFile(styles.str());
  Zip.CloseFile();
}

void ODTDocumentWriter::WriteODTManifest(ArchiveZip& Zip) const {
  namespace D = ODTDocumentWriterDetail;
  // The same list for every document. The package stores each file it names
  // (odfpy reads every named file and gives up on a package that lacks one),
  // but for the key bindings and the thumbnail, which it has none of: those
  // entries are left out. Folders need no entry of their own in the archive.
  static const char* const kEntries[][2] = {
      {"/", "application/vnd.oasis.opendocument.text"},
      {"Configurations2/statusbar/", ""},
      {"Configurations2/accelerator/", ""},
      {"Configurations2/floater/", ""},
      {"Configurations2/popupmenu/", ""},
      {"Configurations2/progressbar/", ""},
      {"Configurations2/menubar/", ""},
      {"Configurations2/toolbar/", ""},
      {"Configurations2/images/Bitmaps/", ""},
      {"Configurations2/images/", ""},
      {"Configurations2/", "application/vnd.sun.xml.ui.configuration"},
      {"content.xml", "text/xml"},
      {"styles.xml", "text/xml"},
      {"meta.xml", "text/xml"},
      {"Thumbnails/", ""},
      {"settings.xml", "text/xml"},
  };
  std::string manifest = std::string(D::kHead) +
                         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">\n";
  auto entry = [&manifest](const std::string& path, const std::string& type) {
    manifest += "\t\t<manifest:file-entry manifest:media-type=\"" + type + "\" manifest:full-path=\"" + path + "\"/>\n";
  };
  for (const auto& e : kEntries)
    entry(e[0], e[1]);
  // LibreOffice refuses a package holding a picture its manifest does not
  // name ("source file could not be loaded"), so the stored pictures follow.
  for (size_t i = 1; i <= m_pictures.size(); ++i)
    entry("Pictures/image" + std::to_string(i) + ".png", "image/png");
  manifest += "</manifest:manifest>\n";
  Zip.OpenFile("META-INF\\manifest.xml");
  Zip.WriteToFile(manifest);
  Zip.CloseFile();
}

void ODTDocumentWriter::Finish() {
  if (ODTBodyFile.is_open())
    ODTBodyFile.close();
  namespace D = ODTDocumentWriterDetail;
  ArchiveZip Zip;
  Zip.Open(m_path);
  // Readers sniff the type from the first entry, which must be stored.
  Zip.OpenFile("mimetype", true);
  Zip.WriteToFile(std::string("application/vnd.oasis.opendocument.text"));
  WriteODTManifest(Zip);
  for (size_t i = 0; i < m_pictures.size(); ++i) {
    Zip.OpenFile("Pictures/image" + std::to_string(i + 1) + ".png");
    Zip.WriteToFile(m_pictures[i]);
  }
  WriteODTStyles(Zip);
  WriteODTContent(Zip);
  Zip.OpenFile("meta.xml");
  Zip.WriteToFile(std::string(D::kHead) + "<office:document-meta " + D::ContentNamespaces() +
                  "<office:meta><meta:generator>Tovi PDF Reader</meta:generator><meta:initial-creator>Tovi PDF "
                  "Reader</meta:initial-creator></office:meta></office:document-meta>\n");
  // The settings the manifest names: none of a view, so readers keep their own.
  Zip.OpenFile("settings.xml");
  Zip.WriteToFile(std::string(D::kHead) +
                  "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "office:version=\"1.1\"/>\n");
  Zip.CloseFile();
  Zip.Close();
}

} // namespace WRT
} // namespace Brevanteclor
