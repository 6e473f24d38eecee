/*
 * Keeps freehand strokes as flat runs of x and y numbers in /InkList and turns them into a drawing
 * in two ways. GetLines and SetLines convert between those runs and lists of points, and SetLines
 * drops a stored look so that the keys decide the picture. LookContent writes the strokes as
 * content text, with resources when an opacity is needed, while RenderMissing builds operators
 * straight from the dictionary and hands them to the renderer. SetColor passes through SetLines
 * when there is a stored look to replace.
 */
#include "pdf/dal/annotations/Ink.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace InkDetail {

// Formats a number for content text with at most four decimals and no trailing zeros: 1.5 is
// printed as 1.5000 and cut to 1.5, and 2 goes from 2.0000 through "2." to 2.
std::string Num(double v) {
  char text[40];
  // Magnitudes below 1e-9 are replaced by a plain 0, so that a negative zero gets no minus sign.
  snprintf(text, sizeof text, "%.4f", std::fabs(v) < 1e-9 ? 0.0 : v);
  std::string s = text;
  // The decimal point stops the search, so zeros of the whole part survive: 100.0000 keeps its
  // 100.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s;
}

} // namespace InkDetail

using InkDetail::Num;

Ink::Ink(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(14);
}

Ink::Ink(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect, const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Ink, rect, 1.0, name) {}

Ink::Lines Ink::GetLines() const {
  CheckMarkup();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Ink)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
  Lines lines;
  for (const std::vector<double>& stroke : m_annotation->ink.InkList) {
    // An empty stroke still gets its own empty line, so a line has the same index here as in
    // /InkList.
    lines.emplace_back();
    // Testing i + 1 keeps the pair inside the stroke: five numbers give two points.
    for (size_t i = 0; i + 1 < stroke.size(); i += 2)
      lines.back().emplace_back(stroke[i], stroke[i + 1]);
  }
  return lines;
}

// One bad coordinate refuses the whole set, and magnitudes above 1e9 count as bad too. Empty lines
// pass as long as another line has a point.
void Ink::CheckLines(const Lines& lines) {
  bool any = false;
  for (const auto& line : lines)
    for (const auto& p : line) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9)
        MUZ_THROW(ERR_WRONG_PARAM);
      any = true;
    }
  if (!any)
    MUZ_THROW(ERR_WRONG_PARAM);
}

// The lines must hold at least one point: without any, the infinite starting values come back as
// an inverted box.
RectAltUS Ink::BoundingBox(const Lines& lines, double width) {
  double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
  for (const auto& line : lines)
    for (const auto& p : line) {
      x1 = std::min(x1, p.x);
      y1 = std::min(y1, p.y);
      x2 = std::max(x2, p.x);
      y2 = std::max(y2, p.y);
    }
  // Widths below 1 count as 1. Points (10, 20) and (30, 50) with width 4 give the box 8, 18, 32,
  // 52.
  const double half = std::max(width, 1.0) / 2;
  return RectAltUS(x1 - half, y1 - half, x2 + half, y2 + half);
}

// Needs a set colour, because its first component is read without a test; LookContent returns
// before this call when the colour is unset.
std::string Ink::StrokesContent(const Lines& lines, const ColorRGB& color, double width, double originX,
                                double originY) const {
  std::string content;
  const std::vector<double> c = color.GetComponents();
  content += c.size() == 1 ? Num(c[0]) + " G\n" : Num(c[0]) + " " + Num(c[1]) + " " + Num(c[2]) + " RG\n";
  content += Num(width) + " w 1 J 1 j\n";
  const LineDashPattern dash = GetBorderDashPattern();
  if (!dash.dashes.empty()) {
    content += "[";
    for (size_t i = 0; i < dash.dashes.size(); ++i)
      content += (i ? " " : "") + Num(dash.dashes[i]);
    content += "] 0 d\n";
  }
  for (const auto& line : lines) {
    if (line.empty())
      continue;
    // With the origin at (5, 5), a stroke starting at (10, 20) begins with "5 15 m".
    content += Num(line[0].x - originX) + " " + Num(line[0].y - originY) + " m\n";
    for (size_t i = 1; i < line.size(); ++i)
      content += Num(line[i].x - originX) + " " + Num(line[i].y - originY) + " l\n";
    // A lone point gets a line to itself, which the round caps chosen above paint as a dot; a
    // moveto alone would paint nothing.
    if (line.size() == 1)
      content += Num(line[0].x - originX) + " " + Num(line[0].y - originY) + " l\n";
  }
  // All strokes are one path painted once, so crossings do not get darker under an opacity below
  // 1.
  content += "S\n";
  return content;
}

bool Ink::LookContent(std::string& content, ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const {
  Check();
  // Both outputs are emptied first, so a false result leaves nothing of an earlier call behind.
  content.clear();
  resources = ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>();
  const ColorRGB color = GetColor();
  if (color.unset)
    return false;
  const Lines lines = GetLines();
  bool any = false;
  for (const auto& line : lines)
    for (const auto& p : line) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
      any = true;
    }
  if (!any)
    return false;
  double width = GetBorderLineWidth();
  if (!std::isfinite(width) || width < 0)
    width = 1;
  content = StrokesContent(lines, color, width, 0, 0);
  double opacity = StoredOpacity();
  // Only an opacity from 0 up to but not including 1 needs a graphics state; otherwise the
  // resources stay empty.
  if (opacity >= 0 && opacity < 1) {
    resources.New();
    ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs;
    gs.New();
    gs->CA.New();
    gs->CA->SetDouble(opacity);
    gs->ca.New();
    gs->ca->SetDouble(opacity);
    resources->ExtGState.items["GS0"] = gs;
    // The gs operator goes in front so that the opacity is in force when the strokes are painted,
    // and its name must match the key in ExtGState.
    content = "/GS0 gs\n" + content;
  }
  return true;
}

void Ink::SetColor(const ColorRGB& color) {
  CheckMarkup();
  // Equality alone is not enough to stop: while /C is empty the colour is still written out.
  if (color == GetColor() && !m_annotation->C.empty())
    return;
  // The strokes of the stored look carry the colour: left alone they would
  // show the old one in every other reader.
  const Lines lines = GetLines();
  bool redraw = !color.unset && !m_annotation->AP.IsEmpty();
  if (redraw) {
    try {
      // Strokes without a usable point would leave nothing to draw in place of the stored look, so
      // a refusal here keeps that look and only the colour changes.
      CheckLines(lines);
    } catch (const KOB::Errors&) {
      redraw = false;
    }
  }
  Annotation::SetColor(color);
  if (redraw)
    SetLines(lines);
}

// Unlike CheckLines, this accepts an empty set and coordinates beyond 1e9.
void Ink::SetLines(const Lines& lines) {
  CheckMarkup();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Ink)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
  // A NaN or an infinity has no form in a PDF number: refused before anything
  // changes.
  for (const auto& line : lines)
    for (const auto& p : line)
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Dictionary_Annotation& a = *m_annotation;
  // A stored look shows the old strokes: it goes, and the strokes are drawn
  // from /InkList from now on.
  if (!a.AP.IsEmpty()) {
    Modify();
    a.AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
  }
  Modify();
  a.ink.InkList.clear();
  SetModificationDate();
  for (const auto& line : lines) {
    // Points are flattened in order, so (1, 2) and (3, 4) are stored as 1 2 3 4.
    a.ink.InkList.emplace_back();
    for (const auto& p : line) {
      a.ink.InkList.back().push_back(p.x);
      a.ink.InkList.back().push_back(p.y);
    }
  }
}

bool Ink::RenderMissing(Rendering::Renderer& renderer, Appearance, const RectAltUS&,
                        const KOB::RightAnglesDegs& rotation) const {
  Check();
  const ColorRGB color = GetColor();
  const size_t components = color.GetComponents().size();
  // Checked before any operator is built, so a colour that is neither grey nor RGB draws nothing
  // at all.
  if (components != 1 && components != 3)
    MUZ_THROW(ERR_INCONSISTENCY, components);
  ADP::Content::Operators operators;
  AnnotationGeometry::AppendStrokeColour(operators, color);
  const double width = GetBorderLineWidth();
  // A width of 1 is the initial line width in PDF, so it needs no operator.
  if (width != 1.0)
    operators.push_back(new ADP::Content::Operator_w(width));
  const LineDashPattern dash = GetBorderDashPattern();
  if (!dash.dashes.empty())
    operators.push_back(new ADP::Content::Operator_d(dash.dashes, dash.phase));
  // Each stroke of at least two points, straight from /InkList: an unpaired
  // last number is left out, the renderer's own caps and joins.
  for (const std::vector<double>& stroke : m_annotation->ink.InkList) {
    if (stroke.size() < 4)
      continue;
    operators.push_back(new ADP::Content::Operator_m(stroke[0], stroke[1]));
    // Starts behind the pair used by the moveto: of five numbers, 0 and 1 move, 2 and 3 draw, and
    // the last is not read.
    for (size_t i = 2; i + 1 < stroke.size(); i += 2)
      operators.push_back(new ADP::Content::Operator_l(stroke[i], stroke[i + 1]));
  }
  operators.push_back(new ADP::Content::Operator_S());
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
