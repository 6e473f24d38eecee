#include "pdf/dal/annotations/TextMarkupAnnotation.h"

#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Compression.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextMarkupDetail {

typedef ADP::Dictionary_Annotation A;

// Nested forms deeper than this are not rewritten.
const int MaxFormDepth = 32;

bool IsTextMarkupSubtype(int32_t s) { return s >= 8 && s <= 11; }

std::string Num(double v) {
  if (std::fabs(v) < 1e-9)
    v = 0;
  char text[40];
  snprintf(text, sizeof text, "%.4f", v);
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s == "-0" ? "0" : s;
}


void AddForm(std::vector<FormPtrADP>& forms, const FormPtrADP& form) {
  if (!form.IsEmpty() && std::find(forms.begin(), forms.end(), form) == forms.end())
    forms.push_back(form);
}

} // namespace TextMarkupDetail

using namespace TextMarkupDetail;

TextMarkupAnnotation::TextMarkupAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  if (!IsTextMarkupSubtype(static_cast<int32_t>(m_annotation->Subtype)))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(m_annotation->Subtype));
}

TextMarkupAnnotation::TextMarkupAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                                           int32_t subtype, const std::vector<PointUS>& quadPoints, double opacity,
                                           const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       static_cast<enum ADP::Dictionary_Annotation::Subtype>(subtype),
                       (CheckQuadPoints(quadPoints), BoundingBox(quadPoints)), opacity, name) {
  A& a = *m_annotation;
  a.textMarkup.QuadPoints.clear();
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4)
    for (size_t k : {3, 2, 0, 1}) {
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].x);
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].y);
    }
}

void TextMarkupAnnotation::CheckQuadPoints(const std::vector<PointUS>& quadPoints) {
  if (quadPoints.empty() || quadPoints.size() % 4 != 0)
    MUZ_THROW(ERR_WRONG_PARAM, quadPoints.size());
  for (const PointUS& p : quadPoints)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9)
      MUZ_THROW(ERR_WRONG_PARAM, quadPoints.size());
}

RectAltUS TextMarkupAnnotation::BoundingBox(const std::vector<PointUS>& quadPoints) {
  RectAltUS box(quadPoints.at(0).x, quadPoints.at(0).y, quadPoints.at(0).x, quadPoints.at(0).y);
  for (const PointUS& p : quadPoints) {
    box.x1 = std::min(box.x1, p.x);
    box.y1 = std::min(box.y1, p.y);
    box.x2 = std::max(box.x2, p.x);
    box.y2 = std::max(box.y2, p.y);
  }
  // A quadrilateral of no width or height still gets a box to draw in.
  if (box.x2 == box.x1)
    box.x2 += 1;
  if (box.y2 == box.y1)
    box.y2 += 1;
  return box;
}

std::vector<TextMarkupAnnotation::PointUS> TextMarkupAnnotation::GetQuadPoints() const {
  CheckMarkup();
  const std::vector<double>& q = m_annotation->textMarkup.QuadPoints;
  std::vector<PointUS> points;
  for (size_t i = 0; i + 7 < q.size(); i += 8) {
    // Stored upper-left, upper-right, lower-left, lower-right.
    points.emplace_back(q[i + 4], q[i + 5]);
    points.emplace_back(q[i + 6], q[i + 7]);
    points.emplace_back(q[i + 2], q[i + 3]);
    points.emplace_back(q[i + 0], q[i + 1]);
  }
  if (points.empty()) {
    const RectAltUS r = GetRect();
    points = {PointUS(r.x1, r.y1), PointUS(r.x2, r.y1), PointUS(r.x2, r.y2), PointUS(r.x1, r.y2)};
  }
  return points;
}

void TextMarkupAnnotation::SetQuadPoints(const std::vector<PointUS>& quadPoints) {
  CheckMarkup();
  CheckQuadPoints(quadPoints);
  const RectAltUS box = BoundingBox(quadPoints);
  Modify();
  A& a = *m_annotation;
  a.Rect[0] = box.x1;
  a.Rect[1] = box.y1;
  a.Rect[2] = box.x2;
  a.Rect[3] = box.y2;
  a.textMarkup.QuadPoints.clear();
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4)
    for (size_t k : {3, 2, 0, 1}) {
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].x);
      a.textMarkup.QuadPoints.push_back(quadPoints[i + k].y);
    }
  Regenerate();
  SetModificationDate();
}

std::string TextMarkupAnnotation::AppearanceContent(const std::vector<PointUS>& relative,
                                                    const ColorRGB& color) const {
  const std::vector<double> c = color.GetComponents();
  std::string out = "/GS0 gs\n";
  out += c.size() == 1 ? Num(c[0]) + " g\n" : Num(c[0]) + " " + Num(c[1]) + " " + Num(c[2]) + " rg\n";
  for (size_t i = 0; i + 3 < relative.size(); i += 4) {
    out += Num(relative[i].x) + " " + Num(relative[i].y) + " m\n";
    for (size_t k = 1; k < 4; ++k)
      out += Num(relative[i + k].x) + " " + Num(relative[i + k].y) + " l\n";
    out += "h\n";
  }
  return out + "f\n";
}

bool TextMarkupAnnotation::GetMissingAppearance(std::string& content,
                                                ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const {
  Annotation::GetMissingAppearance(content, resources);
  const int32_t kind = GetType();
  // Squiggly and strike-out lines are drawn by their own kinds.
  if (kind != static_cast<int32_t>(A::Subtype::Highlight) && kind != static_cast<int32_t>(A::Subtype::Underline))
    return false;
  const ColorRGB color = GetColor();
  if (color.unset)
    return false;
  double opacity = StoredOpacity();
  if (!(opacity >= 0 && opacity <= 1))
    opacity = 1;
  std::vector<PointUS> points = GetQuadPoints();
  for (const PointUS& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
  if (kind == static_cast<int32_t>(A::Subtype::Highlight)) {
    // Drawn on the page, not clipped to a box: each quadrilateral's ends
    // bulge out by a quarter of its height, as viewers draw highlights.
    const std::vector<double> c = color.GetComponents();
    content = "/GS0 gs\n";
    content += c.size() == 1 ? Num(c[0]) + " g\n" : Num(c[0]) + " " + Num(c[1]) + " " + Num(c[2]) + " rg\n";
    for (size_t i = 0; i + 3 < points.size(); i += 4) {
      const PointUS &p0 = points[i], &p1 = points[i + 1], &p2 = points[i + 2], &p3 = points[i + 3];
      const double run = std::hypot(p1.x - p0.x, p1.y - p0.y), h = std::hypot(p3.x - p0.x, p3.y - p0.y);
      const double ux = run > 0 ? (p1.x - p0.x) / run : 0, uy = run > 0 ? (p1.y - p0.y) / run : 0;
      double dx = ux * h / 4, dy = uy * h / 4;
      if (!std::isfinite(dx) || !std::isfinite(dy))
        dx = dy = 0; // points too far apart to measure: plain ends
      auto pt = [](double x, double y) { return Num(x) + " " + Num(y) + " "; };
      content += pt(p0.x, p0.y) + "m\n" + pt(p1.x, p1.y) + "l\n";
      content += pt(p1.x + dx, p1.y + dy) + pt(p2.x + dx, p2.y + dy) + pt(p2.x, p2.y) + "c\n";
      content += pt(p3.x, p3.y) + "l\n";
      content += pt(p3.x - dx, p3.y - dy) + pt(p0.x - dx, p0.y - dy) + pt(p0.x, p0.y) + "c\nh\n";
    }
    content += "f\n";
  } else {
    content = AppearanceContent(points, color);
  }
  resources.New();
  auto gs = OpacityGraphicsState(opacity);
  if (kind == static_cast<int32_t>(A::Subtype::Highlight))
    gs->BM = {"Multiply"};
  resources->ExtGState.items["GS0"] = gs;
  return true;
}

FormPtrADP TextMarkupAnnotation::CreateAppStm(const std::vector<PointUS>& quadPoints, const ColorRGB& color,
                                              double opacity) const {
  CheckQuadPoints(quadPoints);
  if (color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  const double* rect = m_annotation->Rect;
  const double w = rect[2] - rect[0], h = rect[3] - rect[1];
  if (!(w >= 0) || !(h >= 0))
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<PointUS> relative;
  for (const PointUS& p : quadPoints)
    relative.emplace_back(p.x - rect[0], p.y - rect[1]);
  FormPtrADP form;
  form.New();
  form->BBox[0] = 0;
  form->BBox[1] = 0;
  form->BBox[2] = w;
  form->BBox[3] = h;
  const std::string content = AppearanceContent(relative, color);
  if (content.find("/GS0 gs") != std::string::npos) {
    form->Resources.New();
    auto gs = OpacityGraphicsState(opacity);
    // A highlight multiplies: drawn normally it hides its words in other viewers.
    if (GetType() == static_cast<int32_t>(A::Subtype::Highlight))
      gs->BM = {"Multiply"};
    form->Resources->ExtGState.items["GS0"] = gs;
  }
  form->SetData(content);
  m_core->GetDocument().AddNewObject(form);
  return form;
}

std::vector<FormPtrADP> TextMarkupAnnotation::AppearanceForms() const {
  std::vector<FormPtrADP> forms;
  const A& a = *m_annotation;
  if (a.AP.IsEmpty())
    return forms;
  const ADP::Dictionary_Appearance& ap = *a.AP;
  AddForm(forms, ap.N_Form);
  AddForm(forms, ap.R_Form);
  AddForm(forms, ap.D_Form);
  for (const auto* states : {&ap.N_Dictionary, &ap.R_Dictionary, &ap.D_Dictionary})
    if (!states->IsEmpty())
      for (const auto& entry : (*states)->items)
        AddForm(forms, entry.second);
  return forms;
}

namespace TextMarkupDetail {

// Rewrites the colour operators of one form and of the forms it uses, each
// form once (a form reached again is passed over), at most MaxFormDepth deep.
bool Recolour(ADP::Document& document, const FormPtrADP& form, const ADP::Content::Operator& replacement,
              bool stroke, std::vector<FormPtrADP>& visited, int depth) {
  if (form.IsEmpty() || depth > MaxFormDepth || std::find(visited.begin(), visited.end(), form) != visited.end())
    return false;
  visited.push_back(form);
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators operators;
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), document.GetFormat().Version, false,
                              operators);
  bool changed = false;
  for (ADP::Content::Operator*& op : operators) {
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    const ADP::Content::OperatorType type = op->GetType();
    if (type == ADP::Content::OP_Do && !form->Resources.IsEmpty()) {
      const std::string& name = static_cast<const ADP::Content::Operator_Do*>(op)->xObjectName;
      const auto& forms = form->Resources->XObject.items3;
      const auto it = forms.find(name);
      if (it != forms.end() && Recolour(document, it->second, replacement, stroke, visited, depth + 1))
        changed = true;
      continue;
    }
    const bool fill = type == ADP::Content::OP_cs || type == ADP::Content::OP_sc || type == ADP::Content::OP_scn ||
                      type == ADP::Content::OP_g || type == ADP::Content::OP_rg || type == ADP::Content::OP_k;
    const bool strokeOp = type == ADP::Content::OP_CS || type == ADP::Content::OP_SC ||
                          type == ADP::Content::OP_SCN || type == ADP::Content::OP_G ||
                          type == ADP::Content::OP_RG || type == ADP::Content::OP_K;
    if (stroke ? strokeOp : fill) {
      delete op;
      op = replacement.Clone();
      changed = true;
    }
  }
  if (changed) {
    std::string bytes;
    ADP::Content::WriteOperators(operators, document.GetFormat().Version, COS::Compression(),
                                 std::make_shared<IO::StringBuffer>(bytes));
    form.MarkModified();
    FormPtrADP(form)->SetData(bytes);
  }
  return changed;
}

} // namespace TextMarkupDetail

bool TextMarkupAnnotation::UpdateAppStm(FormPtrADP form, const ColorRGB& color) const {
  if (form.IsEmpty() || color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  const std::vector<double> c = color.GetComponents();
  std::unique_ptr<ADP::Content::Operator> replacement;
  const bool stroke = Strokes();
  if (c.size() == 1)
    replacement.reset(stroke ? static_cast<ADP::Content::Operator*>(new ADP::Content::Operator_G(c[0]))
                             : new ADP::Content::Operator_g(c[0]));
  else
    replacement.reset(stroke ? static_cast<ADP::Content::Operator*>(new ADP::Content::Operator_RG(c[0], c[1], c[2]))
                             : new ADP::Content::Operator_rg(c[0], c[1], c[2]));
  std::vector<FormPtrADP> visited;
  return Recolour(m_core->GetDocument(), form, *replacement, stroke, visited, 0);
}

bool TextMarkupAnnotation::UpdateAppStm(FormPtrADP form, double opacity) const {
  if (form.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  const ADP::Memory::AutoLockPtr pin(form);
  if (form->Resources.IsEmpty() || form->Resources->ExtGState.items.empty()) {
    if (opacity == 1)
      return true; // nothing makes it translucent
    form.MarkModified();
    if (form->Resources.IsEmpty())
      form->Resources.New();
    else if (form->Resources.IsIndirect())
      form->Resources.MarkModified();
    auto gs = OpacityGraphicsState(opacity);
    if (GetType() == static_cast<int32_t>(A::Subtype::Highlight))
      gs->BM = {"Multiply"};
    form->Resources->ExtGState.items["GS0"] = gs;
    form->SetData("/GS0 gs\n" + form->GetData());
    return true;
  }
  if (form->Resources.IsIndirect())
    form->Resources.MarkModified();
  else
    form.MarkModified();
  // Graphics states are replaced by direct copies carrying the opacity, so
  // that a state shared with other forms stays as it was.
  for (auto& entry : form->Resources->ExtGState.items) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs = OpacityGraphicsState(opacity);
    if (!entry.second.IsEmpty())
      gs->BM = entry.second->BM.empty() ? gs->BM : entry.second->BM;
    if (opacity == 1) {
      gs->CA = ADP::Memory::SwapablePtr<ADP::Number>();
      gs->ca = ADP::Memory::SwapablePtr<ADP::Number>();
    }
    entry.second = gs;
  }
  return true;
}

void TextMarkupAnnotation::Regenerate() {
  Modify();
  A& a = *m_annotation;
  ColorRGB color = GetColor();
  if (color.unset)
    color = ColorRGB(255, 255, 0);
  const FormPtrADP form = CreateAppStm(GetQuadPoints(), color, a.markup.CA);
  if (a.AP.IsEmpty() || a.AP.IsIndirect())
    a.AP.New();
  a.AP->N_Form = form;
  a.AP->N_Dictionary = ADP::Dictionary_Appearance::StatesPtr();
  a.AS = ADP::Memory::SwapablePtr<ADP::Name>();
}

void TextMarkupAnnotation::SetColor(const ColorRGB& color) {
  CheckMarkup();
  if (color == GetColor() && !m_annotation->C.empty())
    return;
  Annotation::SetColor(color);
  if (color.unset)
    return; // no colour: nothing is drawn, the appearance stays for undo
  bool updated = false;
  for (const FormPtrADP& form : AppearanceForms())
    updated = UpdateAppStm(form, color) || updated;
  if (!updated)
    Regenerate();
}

void TextMarkupAnnotation::SetOpacity(double opacity) {
  CheckMarkup();
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  if (opacity == GetOpacity())
    return;
  for (const FormPtrADP& form : AppearanceForms())
    UpdateAppStm(form, opacity);
  MarkupAnnotation::SetOpacity(opacity);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
