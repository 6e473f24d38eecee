/*
 * Builds one HTML file for a whole document and a folder beside it for pictures and a drawing
 * script. The constructor claims both places on disk. WritePage then adds each page's markup to a
 * body held in memory, and Finish wraps that body in a head and writes the file. Writing runs also
 * gathers the fonts in use, so the style rules can only be composed after the last page.
 * SaveBackground may store background pictures ahead of WritePage, which finds them again by page
 * order. The list of produced paths belongs to the caller, and the destructor uses it to undo
 * everything unless Finish got to its end.
 */
#include "engine/writers/html/HTMLDocumentWriter.h"

#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "engine/Initialization.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/writers/html/PDF2HTML.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <locale>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace HTMLDocumentWriterDetail {

// Page geometry in the style sheet stays within what browsers lay out.
std::string Pt(double v) { return MarkupText::Num(std::min(100000.0, std::max(0.0, std::isfinite(v) ? v : 0))) + "pt"; }

// Rejects both kinds of slash on every platform, and two dots anywhere in the part, so "a..b" is
// refused as well as "..".
bool LeavesFolder(const std::wstring& part) {
  return part.find_first_of(L"/\\") != std::wstring::npos || part.find(L"..") != std::wstring::npos;
}

// A file name as a relative address: unreserved bytes kept, the rest
// percent-encoded (the page's own stem may hold anything).
std::string AddressPart(const std::wstring& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The byte is unsigned, so the shift by 4 gives 0 to 15 and stays inside kHex. A space, byte
  // 0x20, becomes "%20".
  for (unsigned char c : KOB::WStrToU8Sys(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~')
      out += static_cast<char>(c);
    else
      out += std::string("%") + kHex[c >> 4] + kHex[c & 15];
  }
  return out;
}

} // namespace HTMLDocumentWriterDetail

// The names are checked before anything is created, so a refused argument leaves the disk as it
// was. The produced list is held by reference: the caller sees each path as it is added, and the
// vector must outlive the writer.
HTMLDocumentWriter::HTMLDocumentWriter(DocumentFonts& fonts, const std::wstring& path, const Options& options,
                                       size_t pages, std::vector<std::wstring>& produced)
    : m_fonts(fonts), m_path(path), m_produced(produced) {
  namespace D = HTMLDocumentWriterDetail;
  // Page numbers and spans go straight into this stream. A locale with digit grouping could turn
  // 1000 into "1,000" and break the attributes.
  m_body.imbue(std::locale::classic());
  m_produced.clear();
  if (path.empty())
    WRT_THROW(wrongParam);
  const std::wstring postfix = options.GetResDirNamePostfix();
  m_delimiter = options.GetMultOutputFileNameDelim();
  // Both strings become parts of names, the postfix in the folder's and the delimiter in the
  // pictures', so neither may lead to another folder.
  if (D::LeavesFolder(postfix) || D::LeavesFolder(m_delimiter))
    WRT_THROW(wrongParam);
  m_extension = GetFileExt(options);
  m_format = options.GetResImageFormat();
  m_quality = options.GetImageJPEGQuality();
  m_imagesToBackground = options.GetImagesToBkgrnd();
  m_pages = std::max<size_t>(1, pages);
  // With "report.html" and a postfix "_files" the folder is "report_files". With an empty postfix
  // and a page name without an extension, the two names would be equal, which the next check
  // refuses.
  m_resName = KOB::GetFileDirStemName(path) + postfix;
  // The folder is never the page itself, nor a name that walks away.
  if (m_resName.empty() || m_resName == L"." || m_resName == L".." || m_resName == KOB::GetFileDirName(path))
    WRT_THROW(wrongParam, m_resName);
  const std::wstring parent = KOB::GetParentDirPath(path);
  m_resDir = KOB::AppendPathSeparator(KOB::AppendPathSeparator(parent) + m_resName);
  if (KOB::FileDirExists(path))
    WRT_THROW(fileSave, path);
  // A folder there already may hold another page's pictures: mixing them
  // would lose one or the other.
  if (KOB::FileDirExists(m_resDir))
    WRT_THROW(fileCreate, m_resDir);
  // Writing an empty page now makes an unwritable path fail here, before any page is converted.
  // Finish later replaces the content.
  try {
    KOB::FileWriteContent(path, std::string());
  } catch (const KOB::Errors&) {
    WRT_THROW(fileCreate, path);
  }
  m_produced.push_back(path);
  // A constructor that throws gets no destructor call, so the handler below has to remove the page
  // file and empty the list itself.
  try {
    // A bare file name has no parent path, and the current folder is tested in its place.
    if (!KOB::IsDir(parent.empty() ? std::wstring(L".") : parent))
      WRT_THROW(fileCreate, m_resDir);
    KOB::DirCreate(m_resDir);
    m_produced.push_back(m_resDir);
  } catch (...) {
    KOB::FileRemove(path);
    m_produced.clear();
    throw;
  }
}

// Paths are listed in the order they were made: page, folder, then the folder's content. Going
// backwards empties the folder before its own turn comes. Each removal has its own try, because
// one failure must not stop the others and an exception leaving a destructor would end the
// program.
HTMLDocumentWriter::~HTMLDocumentWriter() {
  if (m_finished)
    return;
  // Unfinished (a failure or a cancel): everything made goes, newest first.
  for (auto it = m_produced.rbegin(); it != m_produced.rend(); ++it)
    try {
      KOB::FileRemove(*it);
    } catch (...) {
      // What cannot be removed stays; the error that ended the page is the one raised.
    }
  m_produced.clear();
}

// Stores a picture under a bare file name in the resource folder and returns its address relative
// to the page, escaped for use in src. An existing file is refused, not overwritten. Formats other
// than GIF and PNG are saved as JPEG, the only one that uses the quality.
std::string HTMLDocumentWriter::SavePicture(const ImageConverter& image, const std::wstring& name) {
  namespace D = HTMLDocumentWriterDetail;
  const std::wstring file = m_resDir + name;
  if (KOB::FileDirExists(file))
    WRT_THROW(fileCreate, file);
  if (m_format == Options::gif)
    image.SaveGIF(file);
  else if (m_format == Options::png)
    image.SavePNG(file);
  else
    image.SaveJPEG(file, m_quality);
  m_produced.push_back(file);
  return D::AddressPart(m_resName) + "/" + D::AddressPart(name);
}

// One character outside the accepted set drops the whole name in favour of serif. What passes is
// plain ASCII, so narrowing it to char loses nothing: "Noto Sans" gives "'Noto Sans',serif".
std::string HTMLDocumentWriter::CSSFamily(const std::wstring& family) {
  if (family.empty())
    return "serif";
  for (wchar_t c : family)
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L' ' || c == L'_' ||
          c == L'.' || c == L'-'))
      return "serif";
  // Raw quotes: the rules live in the style element, where entities are not
  // decoded (and the kept characters cannot end it).
  return "'" + std::string(family.begin(), family.end()) + "',serif";
}

// WriteRuns and FontRules both take the name from here, which keeps the spans and their rules
// matched. Index 0 gives "cls_001"; the padding is a minimum, so index 999 gives "cls_1000".
std::string HTMLDocumentWriter::ClassName(size_t font) {
  char name[32];
  std::snprintf(name, sizeof name, "cls_%03zu", font + 1);
  return name;
}

std::string HTMLDocumentWriter::FontRules() const {
  // One class per font used, its rule written once however many runs use it.
  std::string rules;
  // WriteRuns fills this set with indexes into the font entries, so a font that no written run
  // uses gets no rule.
  for (size_t f : m_classes) {
    const std::string style = FontStyle(m_fonts.GetEntries()[f]);
    rules += "span." + ClassName(f) + "{" + style + "}\n";
  }
  return rules;
}

// A known face found anywhere in the font's name wins over its family, and the first match in the
// list's order decides. "ABCDEF+TimesNewRoman" contains "Times" and gives "Times,serif".
std::string HTMLDocumentWriter::FontStyle(const DocumentFonts::Entry& font) {
  std::string family;
  for (const wchar_t* face : {L"Times", L"Courier", L"Arial", L"Tahoma", L"Garamond"})
    if (font.name.find(face) != std::wstring::npos) {
      family = std::wstring(face) == L"Courier" ? "'Courier New',serif"
                                                : std::string(face, face + std::wcslen(face)) + ",serif";
      break;
    }
  if (family.empty())
    family = CSSFamily(font.family);
  std::string out = "font-family:" + family + ";font-size:" + MarkupText::Num(font.size) + "pt;color:#" +
                    MarkupText::HexColor(font.color);
  // Either the flag or the name is enough: "Arial-BoldMT" comes out bold even with the flag unset.
  // The search is case-sensitive.
  if (font.bold || font.name.find(L"Bold") != std::wstring::npos)
    out += ";font-weight:bold";
  // Italic is tested first, so at most one font-style is written.
  if (font.italic || font.name.find(L"Italic") != std::wstring::npos)
    out += ";font-style:italic";
  else if (font.name.find(L"Oblique") != std::wstring::npos)
    out += ";font-style:oblique";
  return out;
}

void HTMLDocumentWriter::WriteRuns(const DocLine& line) {
  std::string link;
  for (const DocRun& run : line.runs) {
    const size_t f = m_fonts.Use(run.font);
    m_classes.insert(f);
    // An anchor stays open while neighbouring runs share a link. Runs linked A, A, none, B give
    // one anchor around the first two, plain text, then a second anchor. The close after the loop
    // keeps an anchor from running on into the next line or cell.
    if (run.link != link) {
      if (!link.empty())
        m_body << "</a>";
      link = run.link;
      if (!link.empty())
        m_body << "<a href=\"" << MarkupText::XML(std::wstring(link.begin(), link.end())) << "\">";
    }
    // Raised and lowered runs (a token's script ranges) are super- and
    // subscripts; the span keeps its own size.
    const char* script = run.shift > 0 ? "sup" : run.shift < 0 ? "sub" : nullptr;
    if (script)
      m_body << "<" << script << ">";
    m_body << "<span class=\"" << ClassName(f) << "\">" << MarkupText::XML(run.text) << "</span>";
    if (script)
      m_body << "</" << script << ">";
  }
  if (!link.empty())
    m_body << "</a>";
}

// The table's columns and rows hold edges, one more than there are cells that way, and neither may
// be empty. Column edges 10, 60 and 100 give widths of 50 and 40 and a table 90 wide.
void HTMLDocumentWriter::WriteTable(const DocTable& table) {
  namespace D = HTMLDocumentWriterDetail;
  const size_t columns = table.ColumnCount();
  m_body << "<table style=\"left:" << D::Pt(table.columns.front()) << ";top:" << D::Pt(table.rows.front())
         << ";width:" << D::Pt(table.columns.back() - table.columns.front()) << "\"><colgroup>";
  for (size_t c = 0; c < columns; ++c)
    m_body << "<col style=\"width:" << D::Pt(table.columns[c + 1] - table.columns[c]) << "\">";
  m_body << "</colgroup>\n";
  for (size_t r = 0; r < table.RowCount(); ++r) {
    m_body << "<tr style=\"height:" << D::Pt(table.rows[r + 1] - table.rows[r]) << "\">";
    for (size_t c = 0; c < columns; ++c) {
      // A merged area is its top left cell spanning it.
      const size_t k = r * columns + c;
      // The browser already reserves the covered places through colspan and rowspan, so a cell
      // written here would push the rest of the row aside. In a row of three whose first cell
      // spans two, only cells 0 and 2 are written.
      if (table.Owner(k) != k)
        continue;
      size_t across = 0, down = 0;
      table.Span(k, across, down);
      m_body << "<td";
      if (across > 1)
        m_body << " colspan=\"" << across << "\"";
      if (down > 1)
        m_body << " rowspan=\"" << down << "\"";
      m_body << ">";
      const std::vector<DocLine>& lines = table.cells[k];
      for (size_t i = 0; i < lines.size(); ++i) {
        // Lines of one paragraph are joined by a space, others by a break. A negative paragraph
        // number matches nothing, so two lines that both carry -1 are still parted.
        if (i > 0)
          m_body << (lines[i].paragraph >= 0 && lines[i].paragraph == lines[i - 1].paragraph ? " " : "<br>");
        WriteRuns(lines[i]);
      }
      m_body << "</td>";
    }
    m_body << "</tr>\n";
  }
  m_body << "</table>\n";
}

// Turns the page's shapes into calls on a jsGraphics object and tells whether it wrote any. The
// script is built aside and joins the body only when at least one shape can be drawn.
bool HTMLDocumentWriter::DrawShapes(const DocPage& page) {
  // Whole points, truncated toward zero, within what a page can hold.
  auto whole = [](double v) {
    // The limits come before the cast because converting a double outside the integer's range is
    // undefined. A value that is not finite becomes 0.
    return static_cast<long long>(std::isfinite(v) ? std::max(-100000.0, std::min(100000.0, v)) : 0);
  };
  // This stream needs the classic locale as well: a grouped "1,234" would read as two arguments in
  // the script.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  bool any = false;
  for (const DocShape& shape : page.shapes) {
    const size_t n = shape.points.size();
    if (n < 2 || (shape.filled && n < 3))
      continue;
    if (!any)
      out << "<script type=\"text/javascript\">\n<!--\nvar jg=new jsGraphics();\n";
    any = true;
    std::string colour = MarkupText::HexColor(shape.color);
    for (char& c : colour)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out << "jg.setColor(\"#" << colour << "\");\n";
    if (shape.filled) {
      std::vector<long long> xs, ys;
      for (const auto& p : shape.points) {
        xs.push_back(whole(p.first));
        ys.push_back(whole(p.second));
      }
      const long long x0 = *std::min_element(xs.begin(), xs.end()), x1 = *std::max_element(xs.begin(), xs.end());
      const long long y0 = *std::min_element(ys.begin(), ys.end()), y1 = *std::max_element(ys.begin(), ys.end());
      // An area along one axis, or a rectangle whose every point lies on
      // its edges with one near each corner, is a filled rectangle.
      bool rectangle = x1 - x0 <= 1 || y1 - y0 <= 1;
      if (!rectangle && n > 3) {
        // The points (0,0), (10,0), (10,5), (0,5) set all four flags and give a rectangle; a
        // repeated closing point does no harm. A point partway along a side, such as (5,0), clears
        // edges, and the shape is written as a polygon.
        bool corners[4] = {false, false, false, false}, edges = true;
        for (size_t i = 0; i < n; ++i) {
          const bool left = xs[i] - x0 <= 1, right = x1 - xs[i] <= 1, top = ys[i] - y0 <= 1, bottom = y1 - ys[i] <= 1;
          corners[0] = corners[0] || (left && top);
          corners[1] = corners[1] || (right && top);
          corners[2] = corners[2] || (right && bottom);
          corners[3] = corners[3] || (left && bottom);
          edges = edges && (left || right) && (top || bottom);
        }
        rectangle = edges && corners[0] && corners[1] && corners[2] && corners[3];
      }
      if (rectangle) {
        // Both end points belong to the area, hence the added 1: from 10 to 12 the width is 3, and
        // an area with no extent is still 1 wide.
        out << "jg.fillRect(" << x0 << "," << y0 << "," << x1 - x0 + 1 << "," << y1 - y0 + 1 << ");\n";
      } else {
        out << "jg.fillPolygon(new Array(";
        for (size_t i = 0; i < n; ++i)
          out << (i ? "," : "") << xs[i];
        out << "),new Array(";
        for (size_t i = 0; i < n; ++i)
          out << (i ? "," : "") << ys[i];
        out << "));\n";
      }
    } else {
      // An unfilled shape is drawn from its first two points only. Negative coordinates are moved
      // to 0, so an end beyond the left or top edge lands on that edge.
      const long long x1 = std::max(0LL, whole(shape.points[0].first)), y1 = std::max(0LL, whole(shape.points[0].second));
      const long long x2 = std::max(0LL, whole(shape.points[1].first)), y2 = std::max(0LL, whole(shape.points[1].second));
      const double width = std::isfinite(shape.width) ? std::max(0.0, std::min(100.0, shape.width)) : 0;
      if (std::llabs(x1 - x2) > 1 && std::llabs(y1 - y2) > 1) {
        char stroke[32];
        std::snprintf(stroke, sizeof stroke, "%.2f", width);
        out << "jg.setStroke(" << stroke << ");\njg.drawLine(" << x1 << "," << y1 << "," << x2 << "," << y2
            << ");\n";
      } else {
        // A line along an axis is a bar as thick as its stroke.
        long long w = std::llabs(x1 - x2), h = std::llabs(y1 - y2);
        // At least 1, so a line of zero width stays visible. A line from (10,20) to (110,20) with
        // width 1.2 gets thickness 2 and becomes fillRect(10,20,100,2).
        const long long thick = std::max(1LL, static_cast<long long>(std::ceil(width)));
        if (w <= 1)
          w = thick;
        if (h <= 1)
          h = thick;
        out << "jg.fillRect(" << std::min(x1, x2) << "," << std::min(y1, y2) << "," << w << "," << h << ");\n";
      }
    }
    out << "jg.paint();\n";
  }
  if (!any)
    return false;
  out << "\n//-->\n</script>\n";
  m_body << out.str();
  // Finish reads this to decide whether the head loads the drawing library.
  m_drawing = true;
  return true;
}

// Saves a page's background early and lets go of the image, so it need not stay in memory until
// the page is written. Calls must follow the order in which WritePage will get the pages, starting
// with the first.
void HTMLDocumentWriter::SaveBackground(DocPage& page) {
  const size_t ordinal = m_savedBackgrounds.size() + 1;
  std::string url;
  if (page.background && page.background->GetWidth() > 0 && page.background->GetHeight() > 0)
    url = SavePicture(*page.background,
                      GenerateNumberedFileName(L"background", m_delimiter, ordinal, m_pages, m_extension));
  // A page without a background adds an empty entry, which keeps the later ones in step: the third
  // page's address is at index 2 even when the second page has none.
  m_savedBackgrounds.push_back(url);
  page.background.reset();
}

void HTMLDocumentWriter::WritePage(const DocPage& page) {
  namespace D = HTMLDocumentWriterDetail;
  // Counts the pages written, from whatever number the document gives them; page.number only goes
  // into the id.
  ++m_ordinal;
  m_body << "<div class=\"page\" id=\"page" << page.number << "\" style=\"width:" << D::Pt(page.width)
         << ";height:" << D::Pt(page.height) << "\">\n";
  // The background first, then the pictures: the text is drawn over them.
  std::string url;
  if (m_ordinal <= m_savedBackgrounds.size())
    url = m_savedBackgrounds[m_ordinal - 1];
  else if (page.background && page.background->GetWidth() > 0 && page.background->GetHeight() > 0)
    url = SavePicture(*page.background,
                      GenerateNumberedFileName(L"background", m_delimiter, m_ordinal, m_pages, m_extension));
  if (!url.empty()) {
    m_body << "<img alt=\"\" style=\"left:0pt;top:0pt;width:" << D::Pt(page.width) << ";height:" << D::Pt(page.height)
           << "\" src=\"" << url << "\">\n";
  }
  if (!m_imagesToBackground)
    for (const DocPicture& picture : page.pictures) {
      if (!picture.image)
        continue;
      constexpr size_t kMaxImages = 99999999;
      // The counter runs on through all pages, so picture names do not repeat from one page to the
      // next. The limit is the same number the file name is generated for.
      if (m_imageCounter > kMaxImages)
        WRT_THROW(notEnoughResources, static_cast<unsigned long long>(m_imageCounter));
      const std::string url =
          SavePicture(*picture.image, GenerateNumberedFileName(L"image", m_delimiter, m_imageCounter, kMaxImages,
                                                               m_extension));
      ++m_imageCounter;
      m_body << "<img alt=\"\" style=\"left:" << D::Pt(picture.left) << ";top:" << D::Pt(picture.top)
             << ";width:" << D::Pt(picture.right - picture.left) << ";height:" << D::Pt(picture.bottom - picture.top)
             << "\" src=\"" << url << "\">\n";
    }
  // DrawShapes must stay on the left: with the flag tested first, every page after the one that
  // copied the library would lose its drawings.
  if (DrawShapes(page) && !m_scriptCopied) {
    // The drawing library goes beside the page once, from our own resources.
    const std::wstring script = m_resDir + L"vectorgraphics.js";
    KOB::FileCopy(GetResourceFullPath(L"HTML/vectorgraphics.js", false), script);
    m_produced.push_back(script);
    m_scriptCopied = true;
  }
  for (const DocLine& line : page.lines) {
    // Such a line only marks where a table comes among the page's lines. The table brings its own
    // position, and the line's own runs are not written.
    if (line.table >= 0) {
      WriteTable(page.tables[static_cast<size_t>(line.table)]);
      continue;
    }
    m_body << "<p style=\"left:" << D::Pt(line.left) << ";top:" << D::Pt(line.top) << "\">";
    WriteRuns(line);
    m_body << "</p>\n";
  }
  m_body << "</div>\n";
}

void HTMLDocumentWriter::Finish() {
  std::wstring title = KOB::GetFileDirStemName(m_path);
  namespace D = HTMLDocumentWriterDetail;
  // The drawing library beside the page, when some page draws.
  std::string library;
  // The library is loaded in the head because the scripts in the body create their jsGraphics
  // object while the page is still being read.
  if (m_drawing)
    library = "<script type=\"text/javascript\" src=\"" + D::AddressPart(m_resName) +
              "/vectorgraphics.js\"></script>\n";
  // The relative position of .page makes it the origin for the absolute left and top values
  // written into paragraphs, pictures and tables. The pre setting keeps runs of spaces as they are
  // in the text.
  const std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"generator\" content=\"Tovi PDF Reader\">\n<title>" +
                           MarkupText::XML(title) +
                           "</title>\n<style>\n"
                           "body{background:#808080;margin:0}\n"
                           ".page{position:relative;overflow:hidden;background:#ffffff;margin:8pt auto}\n"
                           ".page p{position:absolute;margin:0;white-space:pre;line-height:1}\n"
                           ".page img{position:absolute}\n"
                           ".page canvas{position:absolute;left:0;top:0}\n"
                           ".page table{position:absolute;border-collapse:collapse;table-layout:fixed}\n"
                           ".page td{border:0.5pt solid #000000;padding:0;vertical-align:top;white-space:pre;"
                           "line-height:1}\n"
                           + FontRules() + "</style>\n" + library + "</head>\n<body>\n" +
                           m_body.str() + "</body>\n</html>\n";
  KOB::FileReplaceContent(m_path, page);
  // Set only after the content is in place: if the replacement throws, the destructor still
  // removes the page and its folder.
  m_finished = true;
}

} // namespace WRT
} // namespace Brevanteclor
