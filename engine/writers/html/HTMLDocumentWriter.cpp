#include "engine/writers/html/HTMLDocumentWriter.h"

#include "common/FileSystem.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <locale>

namespace Brevanteclor {
namespace WRT {

namespace HTMLDocumentWriterDetail {

// Page geometry in the style sheet stays within what browsers lay out.
std::string Pt(double v) { return MarkupText::Num(std::min(100000.0, std::max(0.0, std::isfinite(v) ? v : 0))) + "pt"; }

} // namespace HTMLDocumentWriterDetail

HTMLDocumentWriter::HTMLDocumentWriter(DocumentFonts& fonts, const std::wstring& path) : m_fonts(fonts), m_path(path) {
  m_body.imbue(std::locale::classic());
}

std::string HTMLDocumentWriter::CSSFamily(const std::wstring& family) {
  if (family.empty())
    return "serif";
  for (wchar_t c : family)
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L' ' || c == L'_' ||
          c == L'.' || c == L'-'))
      return "serif";
  return "&apos;" + MarkupText::XML(family) + "&apos;,serif";
}

void HTMLDocumentWriter::WriteRuns(const DocLine& line) {
  std::string link;
  for (const DocRun& run : line.runs) {
    const size_t f = m_fonts.Use(run.font);
    const DocumentFonts::Entry& e = m_fonts.GetEntries()[f];
    if (run.link != link) {
      if (!link.empty())
        m_body << "</a>";
      link = run.link;
      if (!link.empty())
        m_body << "<a href=\"" << MarkupText::XML(std::wstring(link.begin(), link.end())) << "\">";
    }
    m_body << "<span style=\"font-family:" << CSSFamily(e.family) << ";font-size:" << MarkupText::Num(e.size)
           << "pt;color:#" << MarkupText::HexColor(e.color);
    if (e.bold)
      m_body << ";font-weight:bold";
    if (e.italic)
      m_body << ";font-style:italic";
    m_body << "\">" << MarkupText::XML(run.text) << "</span>";
  }
  if (!link.empty())
    m_body << "</a>";
}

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

void HTMLDocumentWriter::WriteShapes(const DocPage& page) {
  namespace D = HTMLDocumentWriterDetail;
  // Coordinates in points inside the page, as the style sheet places text.
  auto at = [](double v) {
    return MarkupText::Num(std::min(100000.0, std::max(0.0, std::isfinite(v) ? v : 0)));
  };
  bool open = false;
  for (const DocShape& shape : page.shapes) {
    if (shape.points.size() < 2 || (shape.filled && shape.points.size() < 3))
      continue;
    if (!open) {
      // One drawing under the page's text, as large as the page.
      m_body << "<svg class=\"shapes\" style=\"width:" << D::Pt(page.width) << ";height:" << D::Pt(page.height)
             << "\" viewBox=\"0 0 " << at(page.width) << " " << at(page.height) << "\">\n";
      open = true;
    }
    const std::string colour = "#" + MarkupText::HexColor(shape.color);
    if (shape.filled) {
      m_body << "<polygon fill=\"" << colour << "\" points=\"";
      for (size_t i = 0; i < shape.points.size(); ++i)
        m_body << (i ? " " : "") << at(shape.points[i].first) << "," << at(shape.points[i].second);
      m_body << "\"/>\n";
    } else {
      m_body << "<line x1=\"" << at(shape.points[0].first) << "\" y1=\"" << at(shape.points[0].second) << "\" x2=\""
             << at(shape.points[1].first) << "\" y2=\"" << at(shape.points[1].second) << "\" stroke=\"" << colour
             << "\" stroke-width=\"" << at(std::max(0.25, shape.width)) << "\"/>\n";
    }
  }
  if (open)
    m_body << "</svg>\n";
}

void HTMLDocumentWriter::WritePage(const DocPage& page) {
  namespace D = HTMLDocumentWriterDetail;
  m_body << "<div class=\"page\" id=\"page" << page.number << "\" style=\"width:" << D::Pt(page.width)
         << ";height:" << D::Pt(page.height) << "\">\n";
  // Pictures first: the text is drawn over them.
  for (const DocPicture& picture : page.pictures)
    m_body << "<img alt=\"\" style=\"left:" << D::Pt(picture.left) << ";top:" << D::Pt(picture.top)
           << ";width:" << D::Pt(picture.right - picture.left) << ";height:" << D::Pt(picture.bottom - picture.top)
           << "\" src=\"data:image/png;base64," << MarkupText::Base64(picture.png) << "\">\n";
  WriteShapes(page);
  for (const DocLine& line : page.lines) {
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
  const std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"generator\" content=\"Tovi PDF Reader\">\n<title>" +
                           MarkupText::XML(title) +
                           "</title>\n<style>\n"
                           "body{background:#808080;margin:0}\n"
                           ".page{position:relative;overflow:hidden;background:#ffffff;margin:8pt auto}\n"
                           ".page p{position:absolute;margin:0;white-space:pre;line-height:1}\n"
                           ".page img{position:absolute}\n"
                           ".page svg{position:absolute;left:0;top:0}\n"
                           ".page table{position:absolute;border-collapse:collapse;table-layout:fixed}\n"
                           ".page td{border:0.5pt solid #000000;padding:0;vertical-align:top;white-space:pre;"
                           "line-height:1}\n"
                           "</style>\n</head>\n<body>\n" +
                           m_body.str() + "</body>\n</html>\n";
  KOB::FileReplaceContent(m_path, page);
}

} // namespace WRT
} // namespace Brevanteclor
