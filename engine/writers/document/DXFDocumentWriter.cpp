#include "engine/writers/document/DXFDocumentWriter.h"

#include "common/FileSystem.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace DXFDocumentWriterDetail {

// Inches per point.
constexpr double kScale = 1.0 / 72.0;

bool LeavesFolder(const std::wstring& text) {
  return text.find(L'/') != std::wstring::npos || text.find(L'\\') != std::wstring::npos ||
         text.find(L"..") != std::wstring::npos;
}

std::string Fixed(double v) {
  char buffer[40];
  snprintf(buffer, sizeof buffer, "%.3f", std::isfinite(v) ? std::min(1e9, std::max(-1e9, v)) : 0.0);
  std::string s = buffer;
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

const char kHead[] =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nSolid line\n 72\n65\n"
    " 73\n0\n 40\n0.0\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nSTYLE\n 70\n1\n  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n"
    " 71\n0\n 42\n0.2\n  3\ntxt\n  4\n\n  0\nENDTAB\n"
    "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
const char kTail[] = "  0\nENDSEC\n  0\nEOF\n";

// The drawing colour number nearest to 0xRRGGBB among the seven plain ones
// (7 draws black on paper).
int ColourIndex(int32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  static const int kPlain[7][4] = {{1, 255, 0, 0}, {2, 255, 255, 0}, {3, 0, 255, 0}, {4, 0, 255, 255},
                                   {5, 0, 0, 255}, {6, 255, 0, 255}, {7, 0, 0, 0}};
  int best = 7;
  long bestDistance = -1;
  for (const auto& c : kPlain) {
    const long d = long(r - c[1]) * (r - c[1]) + long(g - c[2]) * (g - c[2]) + long(b - c[3]) * (b - c[3]);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = c[0];
    }
  }
  // White on white paper is drawn as the plain foreground too.
  return r > 200 && g > 200 && b > 200 ? 7 : best;
}

} // namespace DXFDocumentWriterDetail

DXFDocumentWriter::DXFDocumentWriter(DocumentFonts&, const std::wstring& folder, const std::wstring& name,
                                     size_t pageCount, const std::wstring& delimiter, std::vector<std::wstring>& files)
    : m_folder(folder), m_name(name), m_delimiter(delimiter), m_pageCount(pageCount), m_files(files) {
  namespace D = DXFDocumentWriterDetail;
  if (name.empty() || name == L"." || D::LeavesFolder(name) || D::LeavesFolder(delimiter))
    WRT_THROW(wrongParam, name, delimiter);
}

std::string DXFDocumentWriter::Text(const std::u16string& text) {
  std::string out;
  for (char32_t c : MarkupText::CodePoints(text)) {
    if (c == '\\') {
      out += "\\U+005C";
    } else if (c == '%') {
      out += "%%%";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += ' ';
    } else if (c >= 0xA0 && c <= 0xFFFD) {
      char buffer[12];
      snprintf(buffer, sizeof buffer, "\\U+%04X", static_cast<unsigned>(c));
      out += buffer;
    } else if (c > 0xFFFF) {
      out += '?'; // beyond what the escape spells
    }
  }
  return out;
}

void DXFDocumentWriter::WritePage(const DocPage& page) {
  namespace D = DXFDocumentWriterDetail;
  ++m_index;
  if (page.lines.empty() && page.Shapes.empty() && page.textArt.empty())
    return;
  std::ostringstream body;
  body.imbue(std::locale::classic());
  auto point = [&](const char* x, const char* y, const std::pair<double, double>& p) {
    body << x << D::Fixed(p.first * D::kScale) << "\n" << y << D::Fixed((page.height - p.second) * D::kScale) << "\n";
  };
  // Lines as LINE, filled areas as closed outlines (a drawing of this
  // version fills no free polygon), behind the text.
  for (const DocShape& shape : page.Shapes) {
    if (!shape.filled) {
      body << "  0\nLINE\n  8\n0\n 62\n" << D::ColourIndex(shape.color) << "\n";
      point(" 10\n", " 20\n", shape.points[0]);
      body << " 30\n0.0\n";
      point(" 11\n", " 21\n", shape.points[1]);
      body << " 31\n0.0\n";
      continue;
    }
    body << "  0\nPOLYLINE\n  8\n0\n 62\n"
         << D::ColourIndex(shape.color) << "\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n1\n";
    for (const auto& p : shape.points) {
      body << "  0\nVERTEX\n  8\n0\n";
      point(" 10\n", " 20\n", p);
      body << " 30\n0.0\n";
    }
    body << "  0\nSEQEND\n  8\n0\n";
  }
  for (const DocLine& line : page.lines) {
    std::u16string text;
    for (const DocRun& run : line.runs)
      text += run.text;
    const std::string escaped = Text(text);
    if (escaped.empty())
      continue;
    body << "  0\nTEXT\n  8\n0\n 10\n"
         << D::Fixed(line.left * D::kScale) << "\n 20\n"
         << D::Fixed((page.height - line.RowBaseline) * D::kScale) << "\n 30\n0.0\n 40\n"
         << D::Fixed(std::max(0.01, line.size * 0.7 * D::kScale)) << "\n  1\n"
         << escaped << "\n";
  }
  // Turned words are text turned about their baseline's start (counter-
  // clockwise in the drawing, whose y runs up), the start found from the
  // word's box: its unturned box shares the centre, the baseline lying a
  // fifth of the size above the box's foot.
  for (const DocTextArt& art : page.textArt) {
    const std::string escaped = Text(art.text);
    if (escaped.empty())
      continue;
    double l = 0, t = 0, r = 0, b = 0;
    art.Unturned(l, t, r, b);
    const double turn = (360 - art.angle) % 360, a = turn * 3.14159265358979323846 / 180;
    const double half = (r - l) / 2, rise = (b - t) / 2 - (b - t) / 5;
    const double cx = (l + r) / 2, cy = page.height - (t + b) / 2;
    const double x = cx - (std::cos(a) * half - std::sin(a) * rise);
    const double y = cy - (std::sin(a) * half + std::cos(a) * rise);
    body << "  0\nTEXT\n  8\n0\n 10\n" << D::Fixed(x * D::kScale) << "\n 20\n" << D::Fixed(y * D::kScale)
         << "\n 30\n0.0\n 40\n" << D::Fixed(std::max(0.01, art.size * 0.7 * D::kScale)) << "\n  1\n" << escaped
         << "\n 50\n" << D::Fixed(turn) << "\n";
  }
  const std::wstring stem = KOB::GetFileDirStemName(m_name);
  const size_t dot = m_name.rfind(L'.');
  const std::wstring suffix = dot == std::wstring::npos ? std::wstring() : m_name.substr(dot);
  const std::wstring file =
      m_pageCount > 1 ? GenerateNumberedFileName(stem, m_delimiter, m_index, m_pageCount, suffix) : m_name;
  m_drawings.emplace_back(KOB::AppendPathSeparator(m_folder) + file, D::kHead + body.str() + D::kTail);
}

void DXFDocumentWriter::Finish() {
  if (m_drawings.empty())
    WRT_THROW(nothingToConvert);
  for (const auto& drawing : m_drawings) {
    KOB::FileReplaceContent(drawing.first, drawing.second);
    m_files.push_back(drawing.first);
  }
}

} // namespace WRT
} // namespace Brevanteclor
