// The inside of a web page's page block: the vector shapes as calls of the
// drawing script, and a text token's pieces (class attribute, font spans,
// links, sub- and superscripts).
#include "engine/writers/html/PDF2HTML.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/tokens/Iterator.h"
#include "engine/tokens/Shape.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/xml/PDF2XML.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace PDF2HTMLTextDetail {

// Twentieths of a point to whole points, truncated toward zero.
int32_t Points(int32_t twentieths) { return static_cast<int32_t>(twentieths * 0.05); }

// The drawing library takes its colours as #rrggbb; shapes hold 0x00BBGGRR.
std::string Colour(uint32_t color) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%06x", color & 0xFFFFFFu);
  return std::string{hex[4], hex[5], hex[2], hex[3], hex[0], hex[1]};
}

// Whether a link address runs script when followed: its scheme (case
// ignored, leading blanks and controls, and tabs and line ends inside it,
// skipped as browsers do) is javascript, vbscript or data.
bool IsScriptAddress(const std::wstring& url) {
  std::wstring scheme;
  size_t i = 0;
  while (i < url.size() && url[i] <= L' ')
    ++i;
  for (; i < url.size() && url[i] != L':' && scheme.size() < 16; ++i) {
    const wchar_t c = url[i];
    if (c == L'\t' || c == L'\n' || c == L'\r')
      continue;
    scheme += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  }
  if (i >= url.size() || url[i] != L':')
    return false;
  return scheme == L"javascript" || scheme == L"vbscript" || scheme == L"data";
}

// A polygon can announce no more vertices than a page's shape list holds.
constexpr int32_t kMaxVertices = 1 << 20;

} // namespace PDF2HTMLTextDetail

bool PDF2HTML::DrawShapes(const std::shared_ptr<Tokenizer>& tokenizer) {
  namespace D = PDF2HTMLTextDetail;
  if (!tokenizer)
    WRT_THROW(notInitialized);
  // Drawing order runs from the cursor's record, the oldest, toward the
  // list's front.
  Iterator<std::list<Shape>> it = tokenizer->ShapesCursor();
  if (it.IsEnd())
    return false;
  std::ostream& out = Output;
  out << "<script type=\"text/javascript\">\n<!--\nvar jg=new jsGraphics();\n";
  enum Mode { polygon, rectangle, segment };
  std::vector<int32_t> xs, ys;
  int32_t n = 0, i = 0;
  bool inPolygon = false;
  for (; !it.IsEnd(); ++it) {
    it.Validate();
    const Shape& s = *it;
    Mode mode = segment;
    if (s.Kind == Shape::Line) {
      xs = {D::Points(std::max(0, s.X1)), D::Points(std::max(0, s.X2))};
      ys = {D::Points(std::max(0, s.Y1)), D::Points(std::max(0, s.Y2))};
      inPolygon = false;
    } else if (s.Kind == Shape::Polygon) {
      n = static_cast<int32_t>(std::min<uint32_t>(D::kMaxVertices, s.Color));
      xs.assign(static_cast<size_t>(n), 0);
      ys.assign(static_cast<size_t>(n), 0);
      i = 0;
      inPolygon = true;
      continue;
    } else if (s.Kind == Shape::Vertex || s.Kind == Shape::LastVertex) {
      // A vertex outside an announced polygon, or past its count, is not
      // stored anywhere.
      if (!inPolygon)
        continue;
      if (i < n) {
        xs[static_cast<size_t>(i)] = D::Points(s.X1);
        ys[static_cast<size_t>(i)] = D::Points(s.Y1);
      }
      ++i;
      if (s.Kind == Shape::Vertex)
        continue;
      if (i != n)
        WRT_THROW(inconsistency);
      inPolygon = false;
      mode = polygon;
    } else {
      continue;
    }
    if (mode == polygon) {
      const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
      const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
      const int64_t left = *x0, right = *x1, top = *y0, bottom = *y1;
      if ((n > 3 && PDF2XML::IsRectangle(xs.data(), ys.data(), n)) || n == 1 ||
          (n <= 3 && (right - left <= 1 || bottom - top <= 1))) {
        mode = rectangle;
        xs = {static_cast<int32_t>(left), static_cast<int32_t>(right - left + 1)};
        ys = {static_cast<int32_t>(top), static_cast<int32_t>(bottom - top + 1)};
      }
    } else {
      const int64_t dx = std::llabs(static_cast<int64_t>(xs[0]) - xs[1]);
      const int64_t dy = std::llabs(static_cast<int64_t>(ys[0]) - ys[1]);
      if (dx <= 1 || dy <= 1) {
        // A line along an axis is a bar as thick as its stroke.
        const double width = std::isfinite(s.Width) ? std::max(0.0, std::min(1000.0, s.Width)) : 0;
        const int32_t thick = static_cast<int32_t>(std::ceil(width));
        mode = rectangle;
        xs = {std::min(xs[0], xs[1]), static_cast<int32_t>(dx <= 1 ? thick : dx)};
        ys = {std::min(ys[0], ys[1]), static_cast<int32_t>(dy <= 1 ? thick : dy)};
      }
    }
    out << "jg.setColor(\"#" << D::Colour(s.Color) << "\");\n";
    if (mode == polygon) {
      out << "jg.fillPolygon(new Array(";
      for (size_t k = 0; k < xs.size(); ++k)
        out << (k ? "," : "") << xs[k];
      out << "),new Array(";
      for (size_t k = 0; k < ys.size(); ++k)
        out << (k ? "," : "") << ys[k];
      out << "));\n";
    } else if (mode == rectangle) {
      out << "jg.fillRect(" << xs[0] << "," << ys[0] << "," << xs[1] << "," << ys[1] << ");\n";
    } else {
      char stroke[32];
      std::snprintf(stroke, sizeof stroke, "%.2f", std::isfinite(s.Width) ? s.Width : 0.0);
      out << "jg.setStroke(" << stroke << ");\njg.drawLine(" << xs[0] << "," << ys[0] << "," << xs[1] << ","
          << ys[1] << ");\n";
    }
    out << "jg.paint();\n";
    xs.clear();
    ys.clear();
    n = i = 0;
  }
  out << "\n//-->\n</script>\n";
  tokenizer->ClearShapes();
  return true;
}

void PDF2HTML::WriteText(const wchar_t* text, FontID id, bool first, bool openSpan, bool closeSpan, int script) {
  if (!text)
    WRT_THROW(wrongParam);
  std::ostream& out = Output;
  const std::wstring C = GetClassName(id);
  if (openSpan && first)
    Write(L" class=\"" + C + L"\">");
  // A span is never opened inside another (a piece after a link closes
  // what the piece before it opened), nor closed without having been opened.
  if (openSpan && m_openSpans > 0) {
    out << "</span>";
    --m_openSpans;
  }
  const bool close = first ? openSpan : closeSpan;
  if (openSpan || (close && m_openSpans == 0)) {
    Write(L"<span class=\"" + C + L"\">");
    ++m_openSpans;
  }
  if (script == -1)
    out << "<sub>";
  else if (script == 1)
    out << "<sup>";
  Write(text);
  if (script == -1)
    out << "</sub>";
  else if (script == 1)
    out << "</sup>";
  if (close && m_openSpans > 0) {
    out << "</span>";
    --m_openSpans;
  }
}

void PDF2HTML::WriteTextN(const wchar_t* text, int count, FontID id, bool first, bool openSpan, bool closeSpan) {
  if (!text || count < 0)
    WRT_THROW(wrongParam);
  // A character that has no place in the page (a lone surrogate half, a
  // control) is dropped on the way: the conversion of the whole page would
  // otherwise fail on it.
  const std::string escaped = MarkupText::XML(std::wstring(text, text + count));
  WriteText(Wide(escaped).c_str(), id, first, openSpan, closeSpan, 0);
}

void PDF2HTML::WriteMultiFontText(Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  if (token->GetKind() != Token::Text)
    return;
  const TextToken& t = token->AsText();
  const FontIDs& ids = t.GetFontIDs();
  const std::u16string& units = t.GetText();
  if (units.empty() || ids.size() != units.size())
    return;
  // Positions below are of UTF-16 units; a piece's pairs are joined and a
  // lone half becomes U+FFFD.
  auto piece = [&](size_t from, size_t to) {
    const std::u32string points = MarkupText::CodePoints(units.substr(from, to - from));
    return std::wstring(points.begin(), points.end());
  };
  std::ostream& out = Output;
  bool firstLink = true;
  m_openSpans = 0;
  const size_t size = units.size();
  for (size_t g = 0; g < size;) {
    size_t e = g;
    while (e + 1 < size && ids[e + 1] == ids[g])
      ++e;
    const FontID F = ids[g];
    const bool first = g == 0;
    WriteFontStyle(F);
    std::vector<const Hyperlink*> inside;
    for (const Hyperlink& h : t.hyperlinks)
      if (h.first >= 1 && h.last >= h.first && static_cast<size_t>(h.first - 1) >= g &&
          static_cast<size_t>(h.last - 1) <= e)
        inside.push_back(&h);
    if (inside.empty()) {
      int script = 0;
      if (Options->GetProcessSubSupers())
        for (const ScriptRun& r : t.scriptRuns)
          if (r.first == g && r.last == e)
            script = r.superscript ? 1 : -1;
      const std::string escaped = MarkupText::XML(piece(g, e + 1));
      WriteText(Wide(escaped).c_str(), F, first, true, true, script);
    } else {
      size_t p = g;
      for (const Hyperlink* h : inside) {
        const size_t start = static_cast<size_t>(h->first - 1), end = static_cast<size_t>(h->last - 1);
        if (start < p)
          continue;
        if (start > g) {
          const std::wstring before = piece(p, start);
          WriteTextN(before.c_str(), static_cast<int>(before.size()), F, first && firstLink, true, false);
        } else if (first && firstLink) {
          WriteTextN(L" ", 1, F, true, true, false);
        }
        firstLink = false;
        // A script address from the document would run in the reader's
        // browser on a click: its characters stay plain text.
        const bool linkable = !PDF2HTMLTextDetail::IsScriptAddress(h->url);
        const std::wstring linked = piece(start, end + 1);
        if (linkable) {
          out << "<A HREF=\"";
          WriteTextN(h->url.c_str(), static_cast<int>(h->url.size()), F, false, false, false);
          out << "\">";
        }
        WriteTextN(linked.c_str(), static_cast<int>(linked.size()), F, false, false, false);
        if (linkable)
          out << "</A>";
        p = end + 1;
      }
      if (p <= e) {
        const std::wstring after = piece(p, e + 1);
        WriteTextN(after.c_str(), static_cast<int>(after.size()), F, first, false, true);
      } else {
        // A blank after a link that ends its run would stand between the
        // link and the next run's characters ("blog ." for "blog."): only
        // the token's last run takes it, where it ends the text.
        if (e + 1 >= size)
          WriteTextN(L" ", 1, F, first, false, true);
      }
    }
    g = e + 1;
  }
  // Whatever a piece left open ends with the token.
  for (; m_openSpans > 0; --m_openSpans)
    out << "</span>";
}

} // namespace WRT
} // namespace Brevanteclor
