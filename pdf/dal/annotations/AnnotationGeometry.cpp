#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/ArtworkForms.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/OperatorType.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace AnnotationGeometry {

void CheckKind(const Annotation& annotation, int32_t subtype) {
  const int32_t actual = static_cast<int32_t>(annotation.GetType());
  if (actual != subtype)
    MUZ_THROW(ERR_INCONSISTENCY, actual);
}

Annotation::ColorRGB ReadColour(const std::vector<double>& components) {
  if (components.size() != 1 && components.size() != 3 && components.size() != 4)
    return Annotation::ColorRGB();
  std::vector<double> clamped;
  for (double c : components)
    clamped.push_back(std::isnan(c) ? 0.0 : std::min(1.0, std::max(0.0, c)));
  return Annotation::ColorRGB(clamped);
}

Annotation::ColorRGB ReadInteriorColour(const Annotation& annotation, const std::vector<double>& ic) {
  if (ic.size() != 1 && ic.size() != 3 && ic.size() != 4)
    return Annotation::ColorRGB();
  // A file's interior colour with a number outside 0..1 (or NaN) is an
  // optional entry with a bad value: it reads as no colour, as the base's
  // colour does, so that the annotation is still listed, edited and drawn.
  // The numbers stay as read and are saved back unchanged.
  for (double c : ic)
    if (!(c >= 0 && c <= 1)) {
      const COS::ObjID id = annotation.GetDictionary().GetObjID();
      ADP::Warn(AnnotationHelpers::AnnotSubtypeName(annotation.GetDictionary()) + " annotation " +
                std::to_string(id.number) + " " + std::to_string(id.generation) +
                " /IC: a component outside 0..1, read as no interior colour");
      return Annotation::ColorRGB();
    }
  return Annotation::ColorRGB(ic);
}

bool ColourDiffers(const std::vector<double>& stored, const Annotation::ColorRGB& colour) {
  return stored != colour.GetComponents();
}

int32_t BorderEffectStyle(const BorderEffectPtr& be) {
  return be.IsEmpty() ? 0 : static_cast<int32_t>(be->S);
}

void PrepareBorderEffect(BorderEffectPtr& be) {
  if (be.IsEmpty()) {
    be.New();
    return;
  }
  if (!be.IsIndirect())
    return;
  // The copy is the whole dictionary, entries we do not model and the forms
  // values were read in included, so the edit changes the edited key only.
  be = BorderEffectPtr(new ADP::Dictionary_BorderEffect(*be));
}

void SetInteriorColour(Annotation& annotation, const std::function<std::vector<double>&()>& ic,
                       const Annotation::ColorRGB& colour, const MarkModified& modify) {
  if (!ColourDiffers(ic(), colour))
    return;
  modify();
  ic() = colour.GetComponents();
  annotation.SetModificationDate();
}

void SetBorderEffectStyle(Annotation& annotation, const std::function<BorderEffectPtr&()>& be, int32_t style,
                          const MarkModified& modify) {
  modify();
  PrepareBorderEffect(be());
  be()->S = static_cast<enum ADP::Dictionary_BorderEffect::S>(style);
  annotation.SetModificationDate();
}

void SetBorderEffectIntensity(Annotation& annotation, const std::function<BorderEffectPtr&()>& be, double intensity,
                              const MarkModified& modify) {
  if (!(intensity >= 0) || !std::isfinite(intensity))
    MUZ_THROW(ERR_WRONG_PARAM, intensity);
  modify();
  PrepareBorderEffect(be());
  be()->I = intensity;
  annotation.SetModificationDate();
}

InnerIndent ReadInnerIndent(const RectangleDiffPtr& rd) {
  InnerIndent indent;
  if (rd.IsEmpty())
    return indent;
  indent.left = rd->left.GetDouble();
  indent.top = rd->top.GetDouble();
  indent.right = rd->right.GetDouble();
  indent.bottom = rd->bottom.GetDouble();
  return indent;
}

void CheckInnerIndent(const InnerIndent& indent, const double* rect) {
  if (indent.IsAbsent())
    return;
  for (double v : {indent.left, indent.top, indent.right, indent.bottom})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_INCONSISTENCY);
  if (indent.left + indent.right > rect[2] - rect[0] || indent.top + indent.bottom > rect[3] - rect[1])
    MUZ_THROW(ERR_INCONSISTENCY);
}

void WriteInnerIndent(RectangleDiffPtr& rd, const InnerIndent& indent) {
  if (indent.IsAbsent()) {
    rd = RectangleDiffPtr();
    return;
  }
  rd = RectangleDiffPtr(new ADP::RectangleDiff(indent.left, indent.top, indent.right, indent.bottom));
}

double Margin(double borderWidth, bool endings, int32_t borderEffect, double intensity) {
  const double w = borderWidth == 0 ? 1.0 : borderWidth;
  const double me = endings ? 7 * w : 0.0;
  const double mc = borderEffect == 1 ? 7 * intensity * w : 0.0;
  // A hostile intensity or width grows nothing beyond any page.
  const double m = std::max(me, mc);
  // A file's negative width can make the margin negative: the rectangle
  // reported is then the stored one shrunk, down to none. A hostile value
  // moves it by no more than any page could be.
  return std::isfinite(m) ? std::max(-1e6, std::min(m, 1e6)) : 0.0;
}

RectAltUS Grow(const RectAltUS& rect, double margin) {
  // Side by side, as in Shrink: a negative margin whose sides cross must
  // come out as none, not sorted back into a rectangle.
  RectAltUS grown;
  grown.x1 = rect.x1 - margin;
  grown.y1 = rect.y1 - margin;
  grown.x2 = rect.x2 + margin;
  grown.y2 = rect.y2 + margin;
  if (!(grown.x1 <= grown.x2) || !(grown.y1 <= grown.y2))
    return RectAltUS(0, 0, 0, 0);
  return grown;
}

RectAltUS Shrink(const RectAltUS& rect, double margin) {
  // Set side by side: the corner constructor would sort crossed sides back
  // into a rectangle and lose a NaN.
  RectAltUS shrunk;
  shrunk.x1 = rect.x1 + margin;
  shrunk.y1 = rect.y1 + margin;
  shrunk.x2 = rect.x2 - margin;
  shrunk.y2 = rect.y2 - margin;
  if (shrunk.x1 > shrunk.x2 || shrunk.y1 > shrunk.y2)
    return RectAltUS(0, 0, 0, 0);
  return shrunk;
}

void AppendStrokeColour(ADP::Content::Operators& ops, const Annotation::ColorRGB& colour) {
  const std::vector<double> c = colour.GetComponents();
  if (c.size() == 1)
    ops.push_back(new ADP::Content::Operator_G(c[0]));
  else if (c.size() == 3)
    ops.push_back(new ADP::Content::Operator_RG(c[0], c[1], c[2]));
}

void AppendFillColour(ADP::Content::Operators& ops, const Annotation::ColorRGB& colour) {
  const std::vector<double> c = colour.GetComponents();
  if (c.size() == 1)
    ops.push_back(new ADP::Content::Operator_g(c[0]));
  else if (c.size() == 3)
    ops.push_back(new ADP::Content::Operator_rg(c[0], c[1], c[2]));
}

void AppendStyle(ADP::Content::Operators& ops, const Annotation::ColorRGB& stroke, const Annotation::ColorRGB& fill,
                 double width, const LineDashPattern& dash) {
  AppendStrokeColour(ops, stroke);
  AppendFillColour(ops, fill);
  if (width != 1.0)
    ops.push_back(new ADP::Content::Operator_w(width));
  if (!dash.dashes.empty())
    ops.push_back(new ADP::Content::Operator_d(dash.dashes, dash.phase));
}

bool IsPaintingOperator(int32_t type) {
  using namespace ADP::Content;
  switch (type) {
  case OP_S: case OP_s: case OP_f: case OP_f_star: case OP_B: case OP_B_star: case OP_b:
  case OP_b_star: case OP_n:
    return true;
  default:
    return false;
  }
}

FormPtrADP StoreForm(Core& core, const ADP::Content::Operators& ops, const RectAltUS& box) {
  std::string bytes;
  ADP::Content::WriteOperators(const_cast<ADP::Content::Operators&>(ops), core.GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(bytes));
  FormPtrADP form = NewFormInBox(box);
  form->SetData(bytes);
  core.GetDocument().AddNewObject(form);
  return form;
}

void StoreGeneratedAppearance(const Annotation& annotation, AnnotationPtrADP& dictionary, Core& core) {
  AnnotationLooks::Look look;
  const double* r = dictionary->Rect;
  const RectAltUS rect(r[0], r[1], r[2], r[3]);
  const bool drawn = AnnotationLooks::Build(annotation, Annotation::N, rect, look);
  if (!drawn || !(rect.x2 > rect.x1) || !(rect.y2 > rect.y1)) {
    dictionary->AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
    return;
  }
  // The form maps onto the stored rectangle as in every viewer.
  FormPtrADP form = StoreForm(core, look.operators, rect);
  form->Resources = look.resources;
  dictionary->AP.New();
  // The state name stays: a normal look that is one stream is drawn
  // whatever state it names.
  dictionary->AP->N_Form = form;
}

} // namespace AnnotationGeometry
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
