/*
 * Reads, changes and draws a text box on a page, with an optional callout line. Most setters check
 * their input, call Modify, store a key and renew the modification date. The line and text colours
 * are different: ReadColour and WriteColour parse the normal appearance stream and find the colour
 * in its operators, and WriteColour falls back to the keys when there is no stream. BuildLook
 * draws the box, callout and words from the keys alone, while LoadLineEnding and SaveLineEnding
 * translate between drawing operators and a path for the callout's ending.
 */
#include "pdf/dal/annotations/FreeText.h"

#include "pdf/Raise.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_B.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/helpers/TypeSetter.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include "pdf/adp/TextString.h"
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

FreeText::FreeText(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(2);
}

FreeText::FreeText(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                   const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::FreeText, rect, 1.0, name) {
  // ParseDefaultAppearance reads this as red text of size 7.92. The constructor builds no
  // appearance stream itself, so the look comes from the keys until one is made.
  m_annotation->freeText.DA = ADP::Memory::SwapablePtr<ADP::String>(new ADP::String("1 0 0 rg /Helv 7.92 Tf"));
}

std::string FreeText::GetDefaultAppearance() const {
  AnnotationGeometry::CheckKind(*this, 2);
  const auto& da = m_annotation->freeText.DA;
  // An absent string comes back empty, which ParseDefaultAppearance turns into black text of size
  // 9.
  return da.IsEmpty() ? std::string() : da->bytes;
}

void FreeText::SetDefaultAppearance(const std::string& da) {
  AnnotationGeometry::CheckKind(*this, 2);
  Modify();
  // A new string object replaces the old one instead of being edited in place. Only the key
  // changes here: this method does not redraw an appearance stream that already exists.
  m_annotation->freeText.DA = ADP::Memory::SwapablePtr<ADP::String>(new ADP::String(da));
  SetModificationDate();
}

FreeText::Justification FreeText::GetTextJustification() const {
  AnnotationGeometry::CheckKind(*this, 2);
  return m_annotation->freeText.Q;
}

void FreeText::SetTextJustification(Justification q) {
  AnnotationGeometry::CheckKind(*this, 2);
  // Setting the same value again leaves the dictionary unmodified and its modification date as it
  // was.
  if (m_annotation->freeText.Q == q)
    return;
  Modify();
  m_annotation->freeText.Q = q;
  SetModificationDate();
}

std::u16string FreeText::GetDefaultStyle() const {
  AnnotationGeometry::CheckKind(*this, 2);
  const auto& ds = m_annotation->freeText.DS;
  return ds.IsEmpty() ? std::u16string() : ds->text;
}

void FreeText::SetDefaultStyle(const std::u16string& style) {
  AnnotationGeometry::CheckKind(*this, 2);
  Modify();
  ADP::Memory::SwapablePtr<ADP::TextString> ds;
  ds.New();
  ds->text = style;
  m_annotation->freeText.DS = ds;
  SetModificationDate();
}

CalloutCoordinates FreeText::GetCalloutCoordinates() const {
  AnnotationGeometry::CheckKind(*this, 2);
  const std::vector<double>& cl = m_annotation->freeText.CL;
  CalloutCoordinates c;
  // Four numbers are two points and six are three; a list of another length is treated as no
  // callout. For example 10 10 50 50 80 50 gives count 3, starting at (10, 10), the end that
  // carries the line ending.
  if (cl.size() != 4 && cl.size() != 6)
    return c;
  c.x1 = cl[0];
  c.y1 = cl[1];
  c.x2 = cl[2];
  c.y2 = cl[3];
  c.count = 2;
  if (cl.size() == 6) {
    c.x3 = cl[4];
    c.y3 = cl[5];
    c.count = 3;
  }
  return c;
}

void FreeText::SetCalloutCoordinates(const CalloutCoordinates& c) {
  AnnotationGeometry::CheckKind(*this, 2);
  // A single point makes no line, so 1 is refused. A count of 0 is allowed: it stores an empty
  // list and so removes the callout.
  if (c.count != 0 && c.count != 2 && c.count != 3)
    MUZ_THROW(ERR_WRONG_PARAM, c.count);
  std::vector<double> cl;
  if (c.count >= 2)
    cl = {c.x1, c.y1, c.x2, c.y2};
  if (c.count == 3) {
    cl.push_back(c.x3);
    cl.push_back(c.y3);
  }
  // Checked before Modify, so bad coordinates leave the annotation untouched. Only the points that
  // count are looked at; x3 and y3 may hold anything when count is 2.
  for (double v : cl)
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  m_annotation->freeText.CL = cl;
  SetModificationDate();
}

FreeText::BorderEffectStyle FreeText::GetBorderEffect() const {
  AnnotationGeometry::CheckKind(*this, 2);
  return static_cast<BorderEffectStyle>(AnnotationGeometry::BorderEffectStyle(m_annotation->freeText.BE));
}

void FreeText::SetBorderEffect(BorderEffectStyle style) {
  AnnotationGeometry::CheckKind(*this, 2);
  Modify();
  AnnotationGeometry::PrepareBorderEffect(m_annotation->freeText.BE);
  m_annotation->freeText.BE->S = style;
}

double FreeText::GetBorderEffectIntensity() const {
  AnnotationGeometry::CheckKind(*this, 2);
  return m_annotation->freeText.BE->I;
}

void FreeText::SetBorderEffectIntensity(double intensity) {
  AnnotationGeometry::CheckKind(*this, 2);
  // The negated comparison refuses NaN as well as negative numbers; infinity passes it and needs
  // the second test.
  if (!(intensity >= 0) || !std::isfinite(intensity))
    MUZ_THROW(ERR_WRONG_PARAM, intensity);
  Modify();
  // Must come before the next line, which reaches through BE.
  AnnotationGeometry::PrepareBorderEffect(m_annotation->freeText.BE);
  m_annotation->freeText.BE->I = intensity;
  SetModificationDate();
}

InnerIndent FreeText::GetInnerIndent() const {
  AnnotationGeometry::CheckKind(*this, 2);
  const InnerIndent indent = AnnotationGeometry::ReadInnerIndent(m_annotation->freeText.RD);
  // The stored distances are checked against the present rectangle, so distances that were
  // accepted once can fail here after the rectangle has shrunk.
  AnnotationGeometry::CheckInnerIndent(indent, m_annotation->Rect);
  return indent;
}

void FreeText::SetInnerIndent(const InnerIndent& indent) {
  AnnotationGeometry::CheckKind(*this, 2);
  AnnotationGeometry::CheckInnerIndent(indent, m_annotation->Rect);
  // /RD holds distances inward: a negative one would read back as 0.
  if (!indent.IsAbsent() && (indent.left < 0 || indent.top < 0 || indent.right < 0 || indent.bottom < 0))
    MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  AnnotationGeometry::WriteInnerIndent(m_annotation->freeText.RD, indent);
  SetModificationDate();
}

FreeText::LineEndingStyle FreeText::GetLineEndingStyle() const {
  AnnotationGeometry::CheckKind(*this, 2);
  return m_annotation->freeText.LE;
}

void FreeText::SetLineEndingStyle(LineEndingStyle style) {
  AnnotationGeometry::CheckKind(*this, 2);
  if (m_annotation->freeText.LE == style)
    return;
  Modify();
  m_annotation->freeText.LE = style;
  SetModificationDate();
}

void FreeText::SetIntent(const std::string& intent) {
  AnnotationGeometry::CheckKind(*this, 2);
  // An empty intent is let through as well as the two names; the base class does the storing.
  if (!intent.empty() && intent != "FreeTextCallout" && intent != "FreeTextTypeWriter")
    MUZ_THROW(ERR_WRONG_PARAM, std::wstring(intent.begin(), intent.end()));
  MarkupAnnotation::SetIntent(intent);
}

// The room that border, line ending and border effect take up outside the stored /Rect. The
// effect's intensity counts only under style 1. GetRect and SetRect both use this value, so a
// change to one of these keys also changes what GetRect returns.
double FreeText::OuterMargin() const {
  const auto& keys = m_annotation->freeText;
  const int32_t style = AnnotationGeometry::BorderEffectStyle(keys.BE);
  return AnnotationGeometry::Margin(GetBorderLineWidth(), keys.LE != LineEndingStyle::None, style,
                                    style == 1 ? keys.BE->I : 0.0);
}

RectAltUS FreeText::GetRect() const {
  AnnotationGeometry::CheckKind(*this, 2);
  // Callers see the rectangle with the margin, while /Rect is stored without it. With a margin of
  // 5, SetRect of 0 0 100 50 stores 5 5 95 45 and GetRect gives 0 0 100 50 again. Code that needs
  // the stored rectangle calls Annotation::GetRect, as BuildLook does.
  return AnnotationGeometry::Grow(Annotation::GetRect(), OuterMargin());
}

void FreeText::SetRect(const RectAltUS& rect) {
  AnnotationGeometry::CheckKind(*this, 2);
  const double margin = OuterMargin();
  Annotation::SetRect(AnnotationGeometry::Shrink(rect, margin));
}

// Operands come before their operator, so they are collected until one turns up. For "1 0 0 rg
// /Helv 7.92 Tf" the rg takes 1, 0 and 0 as the colour, and Tf then takes 7.92 as the size and
// ignores the font name. A later operator overrides an earlier one, and what the string does not
// set keeps the defaults, size 9 and black.
void FreeText::ParseDefaultAppearance(const std::string& da, double& size, std::vector<double>& colour) {
  size = 9;
  colour = {0};
  std::istringstream in(da);
  std::vector<std::string> operands;
  std::string token;
  // Bounded by the string's length: one pass over its tokens.
  while (in >> token) {
    const bool number = !token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' ||
                                           token[0] == '.' || token[0] == '+');
    if (number || token[0] == '/') {
      operands.push_back(token);
      continue;
    }
    std::vector<double> values;
    for (const std::string& o : operands)
      if (o[0] != '/')
        values.push_back(std::strtod(o.c_str(), nullptr));
    // A size of 0 or less, or of 1000 and more, is passed over and the size so far stays. The
    // colour operators need their exact number of operands. CMYK is turned into RGB at once: 0.2 0
    // 0 0.5 k gives 0.8 * 0.5, 1 * 0.5 and 1 * 0.5, that is 0.4 0.5 0.5. The result therefore has
    // one component (grey) or three.
    if (token == "Tf" && !values.empty() && values.back() > 0 && values.back() < 1000)
      size = values.back();
    else if (token == "g" && values.size() == 1)
      colour = values;
    else if (token == "rg" && values.size() == 3)
      colour = values;
    else if (token == "k" && values.size() == 4)
      colour = {(1 - values[0]) * (1 - values[3]), (1 - values[1]) * (1 - values[3]),
                (1 - values[2]) * (1 - values[3])};
    // Cleared after unknown operators too, so that their operands are not counted for the next
    // one.
    operands.clear();
  }
  // strtod can return infinity, for instance for 1e999; such a component becomes 0. Finite ones
  // are limited to the range, so 1.5 becomes 1.
  for (double& c : colour)
    c = std::isfinite(c) ? std::min(1.0, std::max(0.0, c)) : 0.0;
}

namespace FreeTextDetail {

// The colour components of a list of numbers written in a default appearance
// string.
std::string DaNumber(double v) {
  char text[32];
  // At most four significant digits: a third is written as 0.3333, and 1 as plain 1.
  snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// da with its colour operator replaced by (or, without one, given) rgb.
std::string WithColour(const std::string& da, const std::vector<double>& rgb) {
  // With blue as the new colour, "1 0 0 rg /Helv 7.92 Tf" becomes "0 0 1 rg /Helv 7.92 Tf". The
  // colour goes to the front whether or not the string had one, and the other operators keep their
  // order.
  std::istringstream in(da);
  std::vector<std::string> tokens, kept;
  std::string token;
  while (in >> token)
    tokens.push_back(token);
  // Needs exactly the three components that WriteColour has checked for.
  const std::string colour = DaNumber(rgb[0]) + " " + DaNumber(rgb[1]) + " " + DaNumber(rgb[2]) + " rg";
  std::vector<std::string> pending;
  for (const std::string& t : tokens) {
    if (t == "g" || t == "rg" || t == "k") {
      pending.clear(); // the old colour and its operands go
      continue;
    }
    // Operands wait here until their operator shows whether they are kept or belong to a colour
    // that is dropped.
    pending.push_back(t);
    const bool operand = std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' || t[0] == '.' || t[0] == '/';
    if (!operand) {
      kept.insert(kept.end(), pending.begin(), pending.end());
      pending.clear();
    }
  }
  // Operands at the end without an operator are kept as they are.
  kept.insert(kept.end(), pending.begin(), pending.end());
  std::string out = colour;
  for (const std::string& t : kept)
    out += " " + t;
  return out;
}

} // namespace FreeTextDetail

// Takes the colour from the normal appearance: for text the first rg in the last text object, for
// the line the first RG in the whole stream. Without an appearance the text colour raises
// ERR_NOT_INITIALIZED and the line colour ERR_WRONG_PARAM; the keys are not consulted.
std::vector<double> FreeText::ReadColour(bool text, ColorSpace colorSpace) const {
  AnnotationGeometry::CheckKind(*this, 2);
  const auto& ap = m_annotation->AP;
  std::vector<double> rgb;
  if (ap.IsEmpty() || ap->N_Form.IsEmpty()) {
    if (text)
      MUZ_THROW(ERR_NOT_INITIALIZED);
  } else {
    const FormPtrADP form = ap->N_Form;
    const ADP::Memory::AutoLockPtr pin(form);
    ADP::Content::Operators ops;
    const std::string data = form->GetData();
    ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data),
                                m_core->GetDocument().GetFormat().Version, false, ops);
    auto from = ops.begin();
    // The last BT starts the search. Without a text object it starts at the end, finds nothing and
    // ends in the error below.
    if (text) {
      auto last = ops.end();
      for (auto it = ops.begin(); it != ops.end(); ++it)
        if (*it && (*it)->GetType() == ADP::Content::OP_BT)
          last = it;
      from = last;
    }
    for (auto it = from; it != ops.end(); ++it) {
      if (!*it)
        continue;
      const int32_t type = (*it)->GetType();
      // The search stops at the end of that text object, so a fill colour set after it is not
      // mistaken for the text's.
      if (text && type == ADP::Content::OP_ET)
        break;
      // The type is compared first because the casts below are unchecked and rely on it.
      if (type == (text ? ADP::Content::OP_rg : ADP::Content::OP_RG)) {
        if (text) {
          const auto* op = static_cast<const ADP::Content::Operator_rg*>(*it);
          rgb = {op->red, op->green, op->blue};
        } else {
          const auto* op = static_cast<const ADP::Content::Operator_RG*>(*it);
          rgb = {op->red, op->green, op->blue};
        }
        break;
      }
    }
  }
  if (rgb.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<double> result;
  // rg and RG hold DeviceRGB components, so that is the space the conversion starts from.
  const ADP::ColorSpacePtr deviceRGB(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  m_core->GetColors().ConvertColor(deviceRGB, rgb, colorSpace, result, ADP::FunctionPtr(), ADP::FunctionPtr());
  return result;
}

// Converts and checks the colour before it touches anything, then patches the operators of the
// normal appearance and stores them in a new form. The places it writes to are those ReadColour
// looks at, so a colour that was set is found again.
void FreeText::WriteColour(bool text, ColorSpace colorSpace, const std::vector<double>& values) {
  AnnotationGeometry::CheckKind(*this, 2);
  std::vector<double> rgb;
  const ADP::ColorSpacePtr deviceRGB(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  m_core->GetColors().ConvertColor(colorSpace, values, deviceRGB, rgb, ADP::FunctionPtr(), ADP::FunctionPtr());
  // The patched operators take exactly three numbers, and rgb is indexed up to 2 below.
  if (rgb.size() != 3)
    MUZ_THROW(ERR_WRONG_PARAM, rgb.size());
  // A NaN or an infinity has no form in a PDF number.
  for (const double c : rgb)
    if (!std::isfinite(c))
      MUZ_THROW(ERR_WRONG_PARAM);
  auto& ap = m_annotation->AP;
  if (ap.IsEmpty() || ap->N_Form.IsEmpty()) {
    // No appearance to patch: the keys it would be drawn from take the colour.
    if (text)
      SetDefaultAppearance(FreeTextDetail::WithColour(GetDefaultAppearance(), rgb));
    else
      Annotation::SetColor(ColorRGB(rgb));
    return;
  }
  FormPtrADP form = ap->N_Form;
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators ops;
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), m_core->GetDocument().GetFormat().Version,
                              false, ops);
  if (!text) {
    bool found = false;
    // Each RG in the stream gets the colour, not just the first, so strokes that had different
    // colours end up alike.
    for (ADP::Content::Operator* op : ops)
      if (op && op->GetType() == ADP::Content::OP_RG) {
        auto* rg = static_cast<ADP::Content::Operator_RG*>(op);
        rg->red = rgb[0];
        rg->green = rgb[1];
        rg->blue = rgb[2];
        found = true;
      }
    // At the front the new operator comes before the first stroke.
    if (!found)
      ops.push_front(new ADP::Content::Operator_RG(rgb[0], rgb[1], rgb[2]));
  } else {
    // The same choice of text object as in ReadColour.
    auto last = ops.end();
    for (auto it = ops.begin(); it != ops.end(); ++it)
      if (*it && (*it)->GetType() == ADP::Content::OP_BT)
        last = it;
    bool found = false;
    if (last != ops.end()) {
      // Only the first rg after BT is changed; further colours within the same text stay.
      for (auto it = std::next(last); it != ops.end() && !found; ++it) {
        if (!*it)
          continue;
        if ((*it)->GetType() == ADP::Content::OP_ET)
          break;
        if ((*it)->GetType() == ADP::Content::OP_rg) {
          auto* rg = static_cast<ADP::Content::Operator_rg*>(*it);
          rg->red = rgb[0];
          rg->green = rgb[1];
          rg->blue = rgb[2];
          found = true;
        }
      }
      // Right after BT, so that it is in force before the first text is shown: BT /Helv 9 Tf
      // becomes BT 1 0 0 rg /Helv 9 Tf for red.
      if (!found)
        ops.insert(std::next(last), new ADP::Content::Operator_rg(rgb[0], rgb[1], rgb[2]));
    } else {
      // No text object yet: one of its own carries the colour, after
      // everything else.
      ops.push_back(new ADP::Content::Operator_BT());
      ops.push_back(new ADP::Content::Operator_rg(rgb[0], rgb[1], rgb[2]));
      ops.push_back(new ADP::Content::Operator_ET());
    }
  }
  std::string bytes;
  ADP::Content::WriteOperators(ops, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(bytes));
  // A form that is an object of its own may be shared: the annotation gets a copy.
  FormPtrADP copy;
  copy.New();
  // The box and matrix go along so that the copy lands in the same place on the page, and the
  // resources so that the names used in the content still resolve.
  std::copy(form->BBox, form->BBox + 4, copy->BBox);
  std::copy(form->Matrix, form->Matrix + 6, copy->Matrix);
  copy->Resources = form->Resources;
  copy->SetData(bytes);
  m_core->GetDocument().AddNewObject(copy);
  // The appearance dictionary is changed where it lives, so that its other
  // looks (/D, /R) stay.
  if (ap.IsIndirect())
    ap.MarkModified();
  else
    Modify();
  // Only now does the annotation switch to the copy; an error while parsing or writing leaves the
  // old appearance in use.
  ap->N_Form = copy;
}

std::vector<double> FreeText::GetLineColor(ColorSpace colorSpace) const { return ReadColour(false, colorSpace); }

void FreeText::SetLineColor(ColorSpace colorSpace, const std::vector<double>& values) {
  WriteColour(false, colorSpace, values);
}

std::vector<double> FreeText::GetTextColor(ColorSpace colorSpace) const { return ReadColour(true, colorSpace); }

void FreeText::SetTextColor(ColorSpace colorSpace, const std::vector<double>& values) {
  WriteColour(true, colorSpace, values);
}

// The resources for what BuildLook writes: its text operators name the font Helv, so the key below
// must stay the same. Helvetica is one of the standard PDF fonts, which is why no font file goes
// with it.
ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> FreeText::LookResources() const {
  // A direct Helvetica: written to a file only when a caller stores the drawing.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Font> font;
  font.New();
  font->SubtypeValue = ADP::Dictionary_Font::Type1;
  font->BaseFont = "Helvetica";
  font->Encoding_Name = "WinAnsiEncoding";
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources;
  resources.New();
  resources->Font.items["Helv"] = font;
  return resources;
}

// The requested appearance and rectangle are not used: the drawing is made in page coordinates
// from the annotation's own keys. The order of the steps is the painting order, with the box fill
// at the bottom, then the border, the callout and the words. False means that nothing was drawn.
bool FreeText::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
  AnnotationGeometry::CheckKind(*this, 2);
  const std::wstring text = GetContents();
  const ColorRGB lineColour = GetColor();
  const RectAltUS r = Annotation::GetRect();
  // An empty or inverted rectangle draws nothing; the negated form catches NaN too.
  if (!(r.x2 > r.x1) || !(r.y2 > r.y1))
    return false;
  InnerIndent indent = AnnotationGeometry::ReadInnerIndent(m_annotation->freeText.RD);
  // Indents that would use up the whole width or height are dropped, all four together. In a box
  // 100 wide, 60 on the left and 50 on the right make 110, so the text box becomes the full
  // rectangle instead of an inverted one.
  if (indent.IsAbsent() || indent.left + indent.right >= r.x2 - r.x1 || indent.top + indent.bottom >= r.y2 - r.y1)
    indent.left = indent.right = indent.top = indent.bottom = 0;
  // PDF coordinates grow upwards, so the bottom indent is added to y1 and the top one taken from
  // y2.
  const RectAltUS box(r.x1 + indent.left, r.y1 + indent.bottom, r.x2 - indent.right, r.y2 - indent.top);
  clip = r;
  // What the words are clipped to: the rectangle (grown by the ending's
  // margin when there is a callout).
  RectAltUS words = r;
  double size = 9;
  std::vector<double> colour;
  ParseDefaultAppearance(GetDefaultAppearance(), size, colour);
  // C fills the box; its border takes the text colour.
  const double borderWidth = GetBorderLineWidth();
  bool drawn = false;
  if (!lineColour.unset) {
    AnnotationGeometry::AppendFillColour(ops, lineColour);
    ops.push_back(new ADP::Content::Operator_re(box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1));
    ops.push_back(new ADP::Content::Operator_f());
    drawn = true;
  }
  // A box without a colour stays unframed (a callout alone).
  if (borderWidth > 0 && !lineColour.unset) {
    AnnotationGeometry::AppendStrokeColour(ops, ColorRGB(colour));
    ops.push_back(new ADP::Content::Operator_w(borderWidth));
    // A stroke lies half on each side of its path, so the path is moved inwards by half the width.
    // For a box of 0 0 100 50 and a border of 2 it is 1 1 98 48, and the outer edge of the stroke
    // meets the box.
    const double h = borderWidth / 2;
    if (box.x2 - box.x1 > borderWidth && box.y2 - box.y1 > borderWidth)
      ops.push_back(new ADP::Content::Operator_re(box.x1 + h, box.y1 + h, box.x2 - box.x1 - borderWidth,
                                                  box.y2 - box.y1 - borderWidth));
    ops.push_back(new ADP::Content::Operator_S());
    drawn = true;
  }
  // The callout line in the text colour, its ending at its start.
  const CalloutCoordinates callout = GetCalloutCoordinates();
  if (callout.count >= 2) {
    // The annotation's own colour comes first; the text colour stands in when there is none, so
    // that a callout without a box still shows.
    const ColorRGB ink = lineColour.unset ? ColorRGB(colour) : lineColour;
    std::vector<PointC> points = {PointC(callout.x1, callout.y1), PointC(callout.x2, callout.y2)};
    if (callout.count == 3)
      points.emplace_back(callout.x3, callout.y3);
    AnnotationGeometry::AppendStrokeColour(ops, ink);
    AnnotationGeometry::AppendFillColour(ops, ink);
    // A callout needs a visible line even when the border width is 0, hence 1 in that case.
    const double w = GetBorderLineWidth() > 0 ? GetBorderLineWidth() : 1;
    ops.push_back(new ADP::Content::Operator_w(w));
    ops.push_back(new ADP::Content::Operator_m(points[0].x, points[0].y));
    for (size_t i = 1; i < points.size(); ++i)
      ops.push_back(new ADP::Content::Operator_l(points[i].x, points[i].y));
    ops.push_back(new ADP::Content::Operator_S());
    Line::CreateLEOps(points[1], points[0], GetLineEndingStyle(), ink, ink, w, ops);
    clip = words = GetRect();
    // The callout points at something beside the box: a file whose /Rect
    // holds only the box still shows the whole line and its ending (seven
    // widths across, at the first point), not the part inside the box.
    // Points far off any page (a damaged /CL) widen nothing.
    const bool ending = GetLineEndingStyle() != ADP::Dictionary_Annotation::LineEndingStyle::None;
    const double farOff = 1e5;
    for (size_t i = 0; i < points.size(); ++i) {
      const PointC& p = points[i];
      // Written as negated comparisons so that a NaN coordinate is skipped as well.
      if (!(std::fabs(p.x) < farOff) || !(std::fabs(p.y) < farOff))
        continue;
      // With a width of 2 and an ending, the first point reaches 14 + 1 = 15 in each direction;
      // the other points reach 1, half the line.
      const double reach = (i == 0 && ending ? 7 * w : 0) + w / 2;
      clip.x1 = std::min(clip.x1, p.x - reach);
      clip.y1 = std::min(clip.y1, p.y - reach);
      clip.x2 = std::max(clip.x2, p.x + reach);
      clip.y2 = std::max(clip.y2, p.y + reach);
    }
    drawn = true;
  }
  // The words keep to that rectangle, whatever the callout adds.
  const bool widened = clip.x1 < words.x1 || clip.y1 < words.y1 || clip.x2 > words.x2 || clip.y2 > words.y2;
  // Without words the result depends on whether a box or a callout was painted above.
  if (text.empty())
    return drawn;
  Helpers::TypeSetter::Options options;
  const double pad = 2;
  options.left = box.x1;
  options.bottom = box.y1;
  options.right = box.x2;
  options.top = box.y2;
  // The padding needs more than 4 units each way. In a smaller box the two sides would leave no
  // room, so the words get the box without padding.
  if (box.x2 - box.x1 > 2 * pad && box.y2 - box.y1 > 2 * pad) {
    // Offsets of the right and top edges count inwards as negative.
    options.leftOffset = options.bottomOffset = pad;
    options.rightOffset = options.topOffset = -pad;
  }
  for (double v : {options.left, options.bottom, options.right, options.top})
    if (std::fabs(v) > Helpers::MaxDrawableCoordinate)
      return drawn;
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = LookResources();
  // The words are set in this Helvetica whatever font /DA names, because ParseDefaultAppearance
  // passes on just the size and the colour.
  options.font = m_core->GetFonts().CacheFont(resources->Font.items.at("Helv"));
  options.fontResName = "Helv";
  options.fontSize = size;
  // The type setter is given three components, so grey is repeated: 0.5 becomes 0.5 0.5 0.5.
  options.color = colour.size() == 1 ? std::vector<double>{colour[0], colour[0], colour[0]} : colour;
  options.text = text;
  options.SetHorizontalAlignment(static_cast<int>(GetTextJustification()));
  options.SetVerticalAlignment(0);
  options.SetWordWrap(true);
  // Keeps the clip and the shift below from affecting operators that are added after the words.
  ops.push_back(new ADP::Content::Operator_q());
  // clip alone is enough unless the callout has pushed it beyond the words' rectangle. The extra
  // clip comes before the cm because words is in page coordinates; n ends the path without
  // painting it.
  if (widened) {
    ops.push_back(new ADP::Content::Operator_re(words.x1, words.y1, words.x2 - words.x1, words.y2 - words.y1));
    ops.push_back(new ADP::Content::Operator_W());
    ops.push_back(new ADP::Content::Operator_n());
  }
  // The type setter places its lines from the box's lower-left corner.
  ops.push_back(new ADP::Content::Operator_cm(1, 0, 0, 1, box.x1, box.y1));
  Helpers::TypeSetter(options).GenerateOps(ops);
  ops.push_back(new ADP::Content::Operator_Q());
  return true;
}

PathUS FreeText::GetLineEnding() const {
  AnnotationGeometry::CheckKind(*this, 2);
  PathUS path;
  const FormPtrADP form = FindActiveAppearanceStream();
  // Without an active appearance there is nothing to read, and the path stays empty.
  if (form.IsEmpty())
    return path;
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators operators;
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), m_core->GetDocument().GetFormat().Version,
                              false, operators);
  LoadLineEnding(operators, path);
  return path;
}

// Reads the ending's shape back from an appearance. It is expected directly after the first s
// operator, and the style in /LE tells which operators to look for there. An unknown style, style
// 5 or a stream without s gives an empty path.
void FreeText::LoadLineEnding(const ADP::Content::Operators& operators, PathUS& path) const {
  using namespace ADP::Content;
  path.Clear();
  const int32_t style = static_cast<int32_t>(static_cast<LineEndingStyle>(m_annotation->freeText.LE));
  auto it = operators.begin();
  while (it != operators.end() && (!*it || (*it)->GetType() != OP_s))
    ++it;
  if (style < 0 || style > 9 || style == 5 || it == operators.end())
    return;
  ++it;
  // Each step takes the next operator, which must be of the kind the shape
  // draws with.
  auto next = [&](OperatorType type) -> const Operator* {
    // An operator of another kind is a syntax error and not a reason to guess. The check also
    // makes the casts of the callers valid.
    if (it == operators.end() || !*it || (*it)->GetType() != type)
      MUZ_THROW(ERR_PDF_SYNTAX);
    return *it++;
  };
  auto moveTo = [&] {
    const auto* m = static_cast<const Operator_m*>(next(OP_m));
    path.MoveTo(m->x, m->y);
  };
  auto lineTo = [&] {
    const auto* l = static_cast<const Operator_l*>(next(OP_l));
    path.LineTo(l->x, l->y);
  };
  switch (style) {
  case 0: {
    // One operator becomes four corners: 10 20 6 6 re gives (10, 20), (16, 20), (16, 26) and (10,
    // 26).
    const auto* re = static_cast<const Operator_re*>(next(OP_re));
    path.MoveTo(re->x, re->y);
    path.LineTo(re->x + re->width, re->y);
    path.LineTo(re->x + re->width, re->y + re->height);
    path.LineTo(re->x, re->y + re->height);
    path.Close();
    break;
  }
  case 1:
    moveTo();
    // The outline is one start point and four curves.
    for (int i = 0; i < 4; ++i) {
      const auto* c = static_cast<const Operator_c*>(next(OP_c));
      path.CurveTo(c->x1, c->y1, c->x2, c->y2, c->x3, c->y3);
    }
    path.Close();
    break;
  case 2:
    moveTo();
    for (int i = 0; i < 4; ++i)
      lineTo();
    path.Close();
    break;
  case 3:
  case 4:
  case 7:
  case 8:
    moveTo();
    lineTo();
    lineTo();
    break;
  default: // Butt and Slash
    moveTo();
    lineTo();
    break;
  }
}

// Appends the operators that draw path as the ending of the current style. The shape is compared
// with the style first, so a path that does not fit raises ERR_WRONG_FORMAT before anything is
// added to operators.
void FreeText::SaveLineEnding(ADP::Content::Operators& operators, PathUS& path, bool fill) {
  using namespace ADP::Content;
  const int32_t style = static_cast<int32_t>(static_cast<LineEndingStyle>(m_annotation->freeText.LE));
  const std::vector<PathElementUS>& e = path.GetElements();
  auto shaped = [&](std::initializer_list<int32_t> kinds) {
    // Both the number of elements and the kind of each one must match; the length test also keeps
    // the indexing below in bounds.
    if (e.size() != kinds.size())
      return false;
    size_t i = 0;
    for (int32_t kind : kinds)
      if (e[i++].kind != kind)
        return false;
    return true;
  };
  const int32_t M = PathElementUS::MoveTo, L = PathElementUS::LineTo, C = PathElementUS::CurveTo,
                H = PathElementUS::Close;
  bool fits = true;
  switch (style) {
  case 0: fits = shaped({M, L, L, L, H}); break;
  case 1: fits = shaped({M, C, C, C, C}); break;
  case 2: fits = shaped({M, L, L, L, L, H}); break;
  case 3:
  case 7: fits = shaped({M, L, L}); break;
  case 4:
  case 8: fits = shaped({M, L, L, H}); break;
  case 6:
  case 9: fits = shaped({M, L}); break;
  default: return; // None and unknown styles draw nothing
  }
  if (!fits)
    MUZ_THROW(ERR_WRONG_FORMAT);
  switch (style) {
  case 0:
    // Elements 0 and 2 are opposite corners: (10, 20) and (16, 26) give 10 20 6 6 re, the reverse
    // of the reading above. End points are held in x3 and y3, for lines and moves too.
    operators.push_back(new Operator_re(e[0].x3, e[0].y3, e[2].x3 - e[0].x3, e[2].y3 - e[0].y3));
    // The cast gives both branches of the conditional a common pointer type; the two operator
    // classes alone have none.
    operators.push_back(fill ? static_cast<Operator*>(new Operator_B()) : new Operator_S());
    break;
  case 1:
    operators.push_back(new Operator_m(e[0].x3, e[0].y3));
    for (size_t i = 1; i < 5; ++i)
      operators.push_back(new Operator_c(e[i].x1, e[i].y1, e[i].x2, e[i].y2, e[i].x3, e[i].y3));
    // B and S do not close a path, so h has to do it first.
    operators.push_back(new Operator_h());
    operators.push_back(fill ? static_cast<Operator*>(new Operator_B()) : new Operator_S());
    break;
  case 2:
    operators.push_back(new Operator_m(e[0].x3, e[0].y3));
    for (size_t i = 1; i < 5; ++i)
      operators.push_back(new Operator_l(e[i].x3, e[i].y3));
    // b and s close the path themselves, which is why the Close element needs no operator of its
    // own.
    operators.push_back(fill ? static_cast<Operator*>(new Operator_b()) : new Operator_s());
    break;
  case 4:
  case 8:
    operators.push_back(new Operator_m(e[0].x3, e[0].y3));
    operators.push_back(new Operator_l(e[1].x3, e[1].y3));
    operators.push_back(new Operator_l(e[2].x3, e[2].y3));
    operators.push_back(fill ? static_cast<Operator*>(new Operator_b()) : new Operator_s());
    break;
  default: // open arrows, Butt and Slash are only stroked
    operators.push_back(new Operator_m(e[0].x3, e[0].y3));
    for (size_t i = 1; i < e.size(); ++i)
      operators.push_back(new Operator_l(e[i].x3, e[i].y3));
    operators.push_back(new Operator_S());
    break;
  }
}

bool FreeText::RenderMissing(Rendering::Renderer& renderer, Appearance, const RectAltUS&,
                             const KOB::RightAnglesDegs& rotation) const {
  Check();
  // The page's drawing and the application's items draw the words and the
  // callout (AnnotationLooks); the annotation's own picture paints nothing.
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, ADP::Content::Operators(),
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  // True although the operator list is empty: the caller is to take the picture as made and not as
  // missing.
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
