#include "engine/writers/document/DXFDocumentWriter.h"

#include "common/FileSystem.h"
#include "engine/Initialization.h"
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/TextUtilities.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace DXFDocumentWriterDetail {

// Drawing units per point.
constexpr double kMillimetres = 0.352777777777778, kInches = 0.0138888888888889;
// A polyline holds at most this many points; a longer chain goes on in the
// next one.
constexpr size_t kMaxPolylinePoints = 1000;
// A group 1 or 3 text holds at most this many characters.
constexpr size_t kMaxTextChunk = 250;
constexpr double kPi = 3.14159265358979323846;

bool LeavesFolder(const std::wstring& text) {
  return text.find(L'/') != std::wstring::npos || text.find(L'\\') != std::wstring::npos ||
         text.find(L"..") != std::wstring::npos;
}

std::string Fixed(double v, int decimals = 3) {
  char buffer[48];
  snprintf(buffer, sizeof buffer, "%.*f", decimals, std::isfinite(v) ? std::min(1e15, std::max(-1e15, v)) : 0.0);
  std::string s = buffer;
  std::replace(s.begin(), s.end(), ',', '.');
  // No "-0.000": the same place as 0.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-')
    s.erase(0, 1);
  return s;
}

// The standard drawing colours 1 to 255: nine plain ones, 24 hues in 15
// degree steps, each at five brightnesses full and pale, and six greys.
struct Palette {
  double rgb[256][3];
  Palette() {
    static const double kPlain[10][3] = {{0, 0, 0},       {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                         {0, 255, 255},   {0, 0, 255},   {255, 0, 255},   {255, 255, 255},
                                         {128, 128, 128}, {192, 192, 192}};
    for (int n = 0; n < 10; ++n)
      for (int c = 0; c < 3; ++c)
        rgb[n][c] = kPlain[n][c];
    static const double kBright[5] = {1, 0.65, 0.5, 0.3, 0.15};
    for (int n = 10; n < 250; ++n) {
      const double angle = (n - 10) / 10 * 15.0, ramp = std::fmod(angle, 60.0) / 60.0 * 255;
      double h[6][3] = {{255, ramp, 0},       {255 - ramp, 255, 0}, {0, 255, ramp},
                        {0, 255 - ramp, 255}, {ramp, 0, 255},       {255, 0, 255 - ramp}};
      const double* hue = h[static_cast<int>(angle / 60)];
      const bool pale = n % 2 == 1;
      const double bright = kBright[(n - 10) % 10 / 2];
      for (int c = 0; c < 3; ++c)
        rgb[n][c] = (pale ? 255 - (255 - hue[c]) * 0.5 : hue[c]) * bright;
    }
    static const double kGreys[6] = {51, 91, 132, 173, 214, 255};
    for (int n = 250; n < 256; ++n)
      for (int c = 0; c < 3; ++c)
        rgb[n][c] = kGreys[n - 250];
  }
};

// Each piece of a shape as a shape of its own.
std::vector<DocShape> Pieces(const DocShape& shape) {
  if (shape.starts.empty())
    return {shape};
  std::vector<DocShape> out;
  std::vector<size_t> bounds = shape.starts;
  bounds.push_back(shape.points.size());
  size_t from = 0;
  for (size_t to : bounds) {
    to = std::min(to, shape.points.size());
    if (to > from) {
      DocShape piece = shape;
      piece.starts.clear();
      piece.points.assign(shape.points.begin() + static_cast<std::ptrdiff_t>(from),
                          shape.points.begin() + static_cast<std::ptrdiff_t>(to));
      out.push_back(std::move(piece));
    }
    from = std::max(from, to);
  }
  return out;
}

// The font's name as a group's text: 8-bit, without the characters that
// end the name in a font code.
std::string FontName(const std::wstring& name) {
  std::string out;
  for (wchar_t c : name)
    out += c >= 0x20 && c <= 0xFF && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != L'|' && c != L';' &&
                   c != L'\\' && c != L'{' && c != L'}'
               ? static_cast<char>(c)
               : '?';
  return out;
}

} // namespace DXFDocumentWriterDetail

DXFDocumentWriter::DXFDocumentWriter(DocumentFonts& fonts, const std::wstring& folder, const std::wstring& name,
                                     size_t pageCount, const std::wstring& delimiter, std::vector<std::wstring>& files,
                                     const Settings& settings)
    : m_fonts(fonts), m_folder(folder), m_name(name), m_delimiter(delimiter), m_pageCount(pageCount), m_files(files),
      m_settings(settings) {
  namespace D = DXFDocumentWriterDetail;
  if (name.empty() || name == L"." || D::LeavesFolder(name) || D::LeavesFolder(delimiter))
    WRT_THROW(wrongParam, name, delimiter);
  if (!std::isfinite(m_settings.shiftX))
    m_settings.shiftX = 0;
  if (!std::isfinite(m_settings.shiftY))
    m_settings.shiftY = 0;
  KOB::FileReadContent(GetResourceFullPath(settings.IsColouredDXF ? L"DXF/Header18" : L"DXF/Header", false), m_header);
  KOB::FileReadContent(GetResourceFullPath(L"DXF/Footer", false), m_footer);
}

DXFDocumentWriter::Settings DXFDocumentWriter::SettingsOf(const Options& options) {
  Settings s;
  s.DXFKind = options.GetAutoCADColored() ? 2 : 1;
  s.IsColouredDXF = s.DXFKind == 2 || s.DXFKind == 4;
  s.millimetres = options.GetACADUnitsMM();
  s.shiftX = options.GetTransitionX();
  s.shiftY = options.GetTransitionY();
  s.mergeAcrossOrder = options.GetMergeConsecLinesToPolyLine();
  s.zeroWidth = options.GetZeroWidthForACADLines();
  return s;
}

std::string DXFDocumentWriter::Text(const std::u16string& text) {
  std::string out;
  for (char32_t c : MarkupText::CodePoints(text)) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '^') {
      // A caret starts a control character; "^ " is the caret itself.
      out += "^ ";
    } else if (c == '%') {
      // "%%" starts a special character; "%%%" is the percent sign.
      out += "%%%";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += ' ';
    } else if (c >= 0xA0 && c <= 0xFF) {
      out += static_cast<char>(c);
    } else if (c > 0xFF && c <= 0xFFFD) {
      char buffer[12];
      snprintf(buffer, sizeof buffer, "\\U+%04X", static_cast<unsigned>(c));
      out += buffer;
    } else if (c > 0xFFFF) {
      out += '?'; // beyond what the escape spells
    }
  }
  return out;
}

int DXFDocumentWriter::NearestAutoCADColorIndex(uint32_t rgb) {
  static const DXFDocumentWriterDetail::Palette palette;
  const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // Colour 7 is the drawing's foreground, black on paper and white on a
  // dark screen: black and the greys near it take it (the palette holds no
  // black, and its darkest red would draw black lines and text red).
  int best = 7;
  double bestDistance = std::min(255.0, std::sqrt(r * r + g * g + b * b));
  for (int n = 1; n < 256; ++n) {
    const double* p = palette.rgb[n];
    const double d = std::sqrt((r - p[0]) * (r - p[0]) + (g - p[1]) * (g - p[1]) + (b - p[2]) * (b - p[2]));
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
    }
  }
  return best;
}

std::vector<DocShape> DXFDocumentWriter::JoinStrokes(const std::vector<DocShape>& shapes, bool mergeAcrossOrder) {
  namespace D = DXFDocumentWriterDetail;
  std::vector<DocShape> out;
  out.reserve(shapes.size());
  bool open = false; // the last of out may take more strokes
  for (const DocShape& shape : shapes)
    for (DocShape& piece : D::Pieces(shape)) {
      if (piece.filled || piece.points.size() != 2) {
        out.push_back(std::move(piece));
        open = false;
        continue;
      }
      if (open) {
        DocShape& last = out.back();
        // Equal widths join, hairlines (width 0) too: a page drawn in
        // hairline segments stays a few hundred entities.
        const bool alike = last.color == piece.color && std::fabs(last.width - piece.width) <= 0.01 * last.width &&
                           (mergeAcrossOrder || last.z == piece.z);
        if (alike && piece.points.back() == last.points.back() && piece.points.front() != last.points.back())
          std::swap(piece.points.front(), piece.points.back());
        if (alike && piece.points.front() == last.points.back()) {
          last.points.push_back(piece.points.back());
          if (last.points.size() >= D::kMaxPolylinePoints) {
            // The chain goes on from this point in a new polyline.
            DocShape next = last;
            next.points = {last.points.back()};
            out.push_back(std::move(next));
          }
          continue;
        }
        if (out.back().points.size() < 2)
          out.pop_back();
      }
      out.push_back(std::move(piece));
      open = true;
    }
  if (!out.empty() && out.back().points.size() < 2)
    out.pop_back();
  return out;
}

std::string DXFDocumentWriter::PatchHeader(std::string header, bool coloured, const Settings& settings,
                                           int64_t handleSeed, double width, double height) {
  namespace D = DXFDocumentWriterDetail;
  const double unit = settings.millimetres ? D::kMillimetres : D::kInches;
  size_t at = header.find("$HANDSEED");
  if (at != std::string::npos && at >= 2501 && at <= 3499 && at + 24 <= header.size() && header[at + 13] == '5') {
    const std::string seed = std::to_string(handleSeed);
    if (seed.size() > 8)
      WRT_THROW(unknown, seed);
    header.replace(at + 16, 8, std::string(8 - seed.size(), ' ') + seed);
  }
  at = header.find("$INSUNITS");
  if (at != std::string::npos && at >= 4501 && at <= 6499 && at + 21 < header.size() && header[at + 21] == '4' &&
      !settings.millimetres)
    header[at + 21] = '1';
  at = header.find("AcDbViewportTableRecord");
  if (at != std::string::npos && at == (coloured ? 8401u : 8161u)) {
    // Each number over its field of zeros, left-aligned: the zeros after a
    // shorter number keep its value; a longer one would run into the next
    // group, and the view stays as the template has it.
    auto put = [&](size_t offset, double value) {
      const std::string text = D::Fixed(value);
      const size_t field = header.find('\r', at + offset);
      if (field != std::string::npos && text.size() <= field - (at + offset))
        header.replace(at + offset, text.size(), text);
    };
    put(97, settings.shiftX + width * 0.5 * unit);
    put(121, settings.shiftY + height * 0.5 * unit);
    put(268, (height + 100) * unit);
  }
  return header;
}

// One MTEXT: the insertion point (drawing units), the attachment (7:
// bottom left, 1: top left), the turn counter-clockwise (degrees) and the
// text with its font.
void DXFDocumentWriter::WriteDXFMText(std::ostream& body, double x, double y, double height, int attachment,
                                      int turn, FontID font, const std::u16string& text) {
  namespace D = DXFDocumentWriterDetail;
  const bool coloured = m_settings.IsColouredDXF, mm = m_settings.millimetres;
  auto colour = [&](int32_t rgb) {
    if (coloured)
      body << " 62\n" << NearestAutoCADColorIndex(static_cast<uint32_t>(rgb)) << "\n 420\n"
           << (static_cast<uint32_t>(rgb) & 0xFFFFFF) << "\n";
  };
  const std::string escaped = Text(text);
  if (escaped.empty())
    return;
  const DocumentFonts::Entry* entry = nullptr;
  if (font >= 2)
    entry = &m_fonts.GetEntries()[m_fonts.Use(font)];
  if (entry && entry->family.find(L"Courier") != std::wstring::npos)
    height *= 0.8;
  body << "  0\nMTEXT\n  5\n" << DXFHandle++ << "\n 100\nAcDbEntity\n  8\nT\n";
  if (entry)
    colour(entry->color);
  const int decimals = mm ? 1 : 3;
  body << " 100\nAcDbMText\n 10\n" << D::Fixed(x, 3) << "\n 20\n" << D::Fixed(y, 3) << "\n 30\n0.0\n 40\n"
       << D::Fixed(std::max(mm ? 0.1 : 0.001, height), decimals) << "\n 71\n     " << attachment << "\n 72\n     1\n";
  if (turn != 0) {
    // The turn as an angle and as the text's direction: readers take
    // either.
    const double a = turn * D::kPi / 180;
    body << " 50\n" << turn << ".0\n 11\n" << D::Fixed(std::cos(a), 6) << "\n 21\n" << D::Fixed(std::sin(a), 6)
         << "\n 31\n0.0\n";
  }
  std::string content;
  if (entry)
    content = "{\\f" + D::FontName(entry->family) + "|b" + (entry->bold ? "1" : "0") + "|i" +
              (entry->italic ? "1" : "0") + "|c0|p18;" + escaped + "}";
  else
    content = escaped;
  // Chunks of at most 250 characters, never inside an escape: all but
  // the last as group 3, the last as group 1.
  size_t from = 0;
  while (content.size() - from > D::kMaxTextChunk) {
    size_t cut = from + D::kMaxTextChunk;
    const size_t escape = content.rfind('\\', cut - 1);
    if (escape != std::string::npos && escape >= from && escape + 7 > cut)
      cut = escape > from ? escape : cut;
    if (content[cut - 1] == '^' || content[cut - 1] == '%')
      while (cut > from + 1 && (content[cut - 1] == '^' || content[cut - 1] == '%'))
        --cut;
    body << "  3\n" << content.substr(from, cut - from) << "\n";
    from = cut;
  }
  body << "  1\n" << content.substr(from) << "\n";
}

void DXFDocumentWriter::WriteShapes(std::ostream& body, const DocPage& page, bool dxfColoured) {
  namespace D = DXFDocumentWriterDetail;
  const double unit = m_settings.millimetres ? D::kMillimetres : D::kInches;
  // Page points (y down from the top) to drawing units (y up from the
  // bottom).
  auto X = [&](double x) { return D::Fixed(x * unit + m_settings.shiftX); };
  auto Y = [&](double y) { return D::Fixed((page.height - y) * unit + m_settings.shiftY); };
  auto colour = [&](int32_t rgb) {
    if (dxfColoured)
      body << " 62\n" << NearestAutoCADColorIndex(static_cast<uint32_t>(rgb)) << "\n 420\n"
           << (static_cast<uint32_t>(rgb) & 0xFFFFFF) << "\n";
  };
  // The groups after the handle: layer, line type and the entity marker.
  auto hatchHead = [&](const char* groups) { body << "  0\nHATCH\n  5\n" << DXFHandle++ << groups; };
  auto hatchBody = [&](std::vector<std::pair<double, double>> points) {
    // The edge back to the first point closes the boundary: a last point on
    // the first would be an edge of no length.
    if (points.size() > 3 && points.back() == points.front())
      points.pop_back();
    body << " 100\nAcDbHatch\n 10\n0.0\n 20\n0.0\n 30\n0.0\n210\n0.0\n220\n0.0\n230\n1.0\n  2\nSOLID\n"
         << " 70\n1\n 71\n0\n 91\n1\n 92\n1\n 93\n" << points.size() << "\n";
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % points.size()];
      body << " 72\n1\n 10\n" << X(a.first) << "\n 20\n" << Y(a.second) << "\n 11\n" << X(b.first) << "\n 21\n"
           << Y(b.second) << "\n";
    }
    body << " 97\n0\n 75\n0\n 76\n1\n 98\n0\n";
  };
  // A coloured drawing lies on a white page.
  if (dxfColoured) {
    hatchHead("\n  8\nB\n  6\nCONTINUOUS\n 100\nAcDbEntity\n");
    body << " 62\n  255\n 420\n  16777215\n";
    hatchBody({{0, page.height}, {0, 0}, {page.width, 0}, {page.width, page.height}});
  }
  // Shapes behind the text, in drawing order.
  for (const DocShape& shape : JoinStrokes(page.Shapes, m_settings.mergeAcrossOrder)) {
    if (shape.filled) {
      if (shape.points.size() < 3)
        continue;
      hatchHead("\n  8\nH\n  6\nCONTINUOUS\n 100\nAcDbEntity\n");
      colour(shape.color);
      hatchBody(shape.points);
      continue;
    }
    // A coloured polyline names its colour with the entity's other groups,
    // before its own.
    body << "  0\nLWPOLYLINE\n  5\n" << DXFHandle++;
    if (dxfColoured) {
      body << "\n 100\nAcDbEntity\n  8\nP\n";
      colour(shape.color);
      body << " 100\nAcDbPolyline\n";
    } else {
      body << "\n 100\nAcDbEntity\n  8\nP\n 100\nAcDbPolyline\n";
    }
    body << " 90\n     " << shape.points.size() << "\n 43\n" << D::Fixed(m_settings.zeroWidth ? 0.0 : shape.width * unit)
         << "\n";
    for (const auto& p : shape.points)
      body << " 10\n" << X(p.first) << "\n 20\n" << Y(p.second) << "\n";
  }
}

void DXFDocumentWriter::WritePage(const DocPage& page) {
  namespace D = DXFDocumentWriterDetail;
  ++m_index;
  if (page.lines.empty() && page.Shapes.empty() && page.textArt.empty())
    return;
  const bool dxfColoured = m_settings.IsColouredDXF;
  const double unit = m_settings.millimetres ? D::kMillimetres : D::kInches;
  std::ostringstream body;
  body.imbue(std::locale::classic());
  WriteShapes(body, page, dxfColoured);
  for (const DocLine& line : page.lines) {
    std::u16string text;
    for (const DocRun& run : line.runs)
      text += run.text;
    const FontID CurFontID = line.runs.empty() ? 0 : line.runs.front().font;
    const double CurFontSize = std::isfinite(line.size) && line.size > 0 ? line.size : 12;
    // The text's foot lies a fifth of its size below the baseline.
    WriteDXFMText(body, line.left * unit + m_settings.shiftX,
                  (page.height - line.RowBaseline - CurFontSize * 0.2) * unit + m_settings.shiftY,
                  17 * CurFontSize / 23 * unit, 7, 0, CurFontID, text);
  }
  // Turned words from the top left of their unturned box, turned about its
  // centre (counter-clockwise in the drawing, whose y runs up).
  for (const DocTextArt& art : page.textArt) {
    double l = 0, t = 0, r = 0, b = 0;
    art.Unturned(l, t, r, b);
    const int turn = (360 - art.angle % 360) % 360;
    const double a = turn * D::kPi / 180;
    const double cx = (l + r) / 2, cy = page.height - (t + b) / 2, dx = -(r - l) / 2, dy = (b - t) / 2;
    const double x = cx + std::cos(a) * dx - std::sin(a) * dy, y = cy + std::sin(a) * dx + std::cos(a) * dy;
    WriteDXFMText(body, x * unit + m_settings.shiftX, y * unit + m_settings.shiftY, 17 * art.size / 23 * unit, 1, turn,
                  art.font, art.text);
  }
  const std::wstring stem = KOB::GetFileDirStemName(m_name);
  const size_t dot = m_name.rfind(L'.');
  const std::wstring suffix = dot == std::wstring::npos ? std::wstring() : m_name.substr(dot);
  const std::wstring file =
      m_pageCount > 1 ? GenerateNumberedFileName(stem, m_delimiter, m_index, m_pageCount, suffix) : m_name;
  m_drawings.emplace_back(KOB::AppendPathSeparator(m_folder) + file,
                          PatchHeader(m_header, dxfColoured, m_settings, DXFHandle + 200, page.width, page.height) +
                              body.str() + m_footer);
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
