/*
 * Places icon artwork on a page, turned and fitted into the annotation's Rect. Where a normal form
 * exists, its BBox and Matrix decide the geometry; otherwise the artwork's box and the stored
 * Rotate do, as in GetRectC, TransMtxF and SetRotation. CreateAppStm makes a form from artwork,
 * TurnStretched changes the Matrix of an existing one, and BuildLook produces operators for
 * drawing without a form. SetRotation ties these together: it works out the new Rect and any new
 * form first, then writes the dictionary and turns the stored forms. In matrix products the left
 * factor acts first.
 */
#include "pdf/dal/annotations/Stamp.h"

#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/Library.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/annotations/ArtworkForms.h"
#include "pdf/dal/annotations/IconArtwork.h"
#include "pdf/dal/annotations/OpacityGraphicsState.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/File.h"
#include "pdf/io/StringBuffer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace StampDetail {

double Normalise(double angle) {
  // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 below.
  angle = std::fmod(angle, 360.0);
  if (angle < 0)
    angle += 360;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must come out as 0 to
  // stay in [0, 360).
  return angle >= 360 ? 0 : angle;
}

// Less 360 while not below 360; a negative angle stays as it is.
double Reduce(double angle) { return angle >= 360 ? std::fmod(angle, 360.0) : angle; }

// The bounding box of box under m.
RectAltUS TransformedBox(const double box[4], const double m[6]) {
  // All four corners are needed, since a turn can make any of them the outermost. The box 0 0 2 1
  // under the quarter turn 0 1 -1 0 0 0 becomes -1 0 0 2.
  const double xs[4] = {box[0], box[2], box[2], box[0]};
  const double ys[4] = {box[1], box[1], box[3], box[3]};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int i = 0; i < 4; ++i) {
    const double x = m[0] * xs[i] + m[2] * ys[i] + m[4];
    const double y = m[1] * xs[i] + m[3] * ys[i] + m[5];
    // The first corner sets all four limits; starting from the zeros above would pull the origin
    // into every box.
    if (i == 0 || x < x1)
      x1 = x;
    if (i == 0 || x > x2)
      x2 = x;
    if (i == 0 || y < y1)
      y1 = y;
    if (i == 0 || y > y2)
      y2 = y;
  }
  RectAltUS r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

// Scales and moves s onto d; "KOB::operationNotAvailable" for an s of no
// area (and for a matrix that is not finite).
void FitMatrix(const RectAltUS& s, const RectAltUS& d, double out[6]) {
  const double w = s.x2 - s.x1, h = s.y2 - s.y1;
  // Only the product is tested, so a box with both sides reversed passes. NaN passes the first
  // test and is caught by the second.
  if (!(w * h != 0) || !std::isfinite(w * h))
    KOB_THROW(KOB::operationNotAvailable);
  const MatrixC2C m = CreateFitMtx(s, d);
  const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  for (double v : values)
    if (!std::isfinite(v))
      KOB_THROW(KOB::operationNotAvailable);
  // Copied only once every value is known to be finite, so out is unchanged when this throws.
  std::copy(values, values + 6, out);
}

// The icon's own artwork. A name from the document reaches a path only when
// it is a plain one; any other is refused as the artwork lookup refuses it.
void LoadArtwork(const std::string& icon, Annotation::Appearance appearance, std::string& content, RectAltUS& box) {
  if (!IsIconResourceName(icon))
    MUZ_THROW(ERR_WRONG_PARAM, icon);
  GetArtworkContent("Stamp", icon, appearance, content, box);
}

} // namespace StampDetail

Stamp::Stamp(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(12);
}

Stamp::Stamp(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
             const std::string& icon, const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Stamp, rect, 1.0, name) {
  m_annotation->stamp.Name = icon;
  m_annotation->AP.New();
  // GetRotation and GetOpacity read back what the base constructor put in the dictionary, so this
  // has to come after it.
  m_annotation->AP->N_Form = CreateAppStm(icon, MatrixC2C(), GetRotation(), GetOpacity(), N);
}

void Stamp::CheckStamp() const {
  Check();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Stamp)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
}

std::string Stamp::GetIcon() const {
  CheckStamp();
  return m_annotation->stamp.Name;
}

AngleDegs Stamp::GetRotation() const {
  CheckStamp();
  const double rotate = m_annotation->stamp.Rotate;
  // Turns the stored value back into a clockwise angle: a Rotate of 90 gives 270, and 0 gives 360,
  // which folds to 0.
  return std::isfinite(rotate) ? StampDetail::Normalise(360 - rotate) : 0;
}

FormPtrADP Stamp::NormalForm() const {
  FormPtrADP form;
  if (m_annotation->AP.IsEmpty())
    return form;
  const ADP::Dictionary_Appearance& ap = *m_annotation->AP;
  // A single stream wins over the state dictionary. The result may be empty, even with an "On"
  // entry present, so callers test it before use.
  if (!ap.N_Form.IsEmpty())
    return ap.N_Form;
  if (!ap.N_Dictionary.IsEmpty()) {
    const auto it = ap.N_Dictionary->items.find("On");
    if (it != ap.N_Dictionary->items.end())
      form = it->second;
  }
  return form;
}

FormPtrADP Stamp::CreateAppStm(const std::string& icon, const MatrixC2C& m, const AngleDegs& angle,
                               double opacity, Appearance appearance) const {
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  if (!std::isfinite(angle))
    MUZ_THROW(ERR_WRONG_PARAM);
  std::string content;
  RectAltUS box;
  StampDetail::LoadArtwork(icon, appearance, content, box);
  double turn[6], matrix[6];
  // A clockwise angle is the counter-clockwise turn of 360 less that angle: 90 becomes 270.
  RotationMatrix(StampDetail::Normalise(360 - angle), turn);
  const double given[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  // m acts on the artwork first and the turn follows, so a scale passed in m runs along the
  // artwork's own axes.
  MultiplyMatrix(given, turn, matrix);
  for (double v : {box.x1, box.y1, box.x2, box.y2, matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  FormPtrADP form = NewFormInBox(box);
  std::copy(matrix, matrix + 6, form->Matrix);
  const PDFVersion version = m_core->GetDocument().GetFormat().Version;
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content), version, false, operators);
  // Full opacity needs no graphics state, so such a form gets no entry here.
  if (opacity != 1) {
    form->Resources.New();
    form->Resources->ExtGState.items["GS0"] = OpacityGraphicsState(opacity);
    // Has to come before the artwork's operators to affect all of them, and its name must match
    // the resource key above.
    operators.push_front(new ADP::Content::Operator_gs("GS0"));
  }
  std::string data;
  ADP::Content::WriteOperators(operators, version, COS::Compression(), std::make_shared<IO::StringBuffer>(data));
  form->SetData(data);
  // The form joins the document only when its matrix, resources and data are complete.
  m_core->GetDocument().AddNewObject(form);
  return form;
}

bool Stamp::UpdateAppStm(FormPtrADP form, const AngleDegs& angle) {
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  // With an identity stretch TurnStretched is a plain turn. It either succeeds or throws, so the
  // result is never false.
  TurnStretched(std::move(form), identity, angle);
  return true;
}

void Stamp::TurnStretched(FormPtrADP form, const double stretch[6], double angle) {
  if (form.IsEmpty() || !std::isfinite(angle))
    MUZ_THROW(ERR_WRONG_PARAM);
  // Held in memory for the whole change, so the matrix written is the one
  // saved even when the store would let the object go in between.
  const ADP::Memory::AutoLockPtr pin(form);
  // The translation is dropped: a viewer moves the turned box onto the Rect anyway, so only the
  // scaling part matters to the look.
  const double linear[6] = {stretch[0], stretch[1], stretch[2], stretch[3], 0, 0};
  double turn[6], stretched[6], matrix[6];
  RotationMatrix(StampDetail::Normalise(360 - angle), turn);
  MultiplyMatrix(form->Matrix, linear, stretched);
  MultiplyMatrix(stretched, turn, matrix);
  // Tested before the form is marked or written, so a refused angle leaves it as it was.
  for (double v : matrix)
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  form.MarkModified();
  std::copy(matrix, matrix + 6, form->Matrix);
}

void Stamp::SetIcon(const std::string& icon) {
  CheckStamp();
  // Without this return, setting the same icon would throw away a stored appearance for nothing.
  if (icon == GetIcon())
    return;
  // The stored look shows the old icon: the new one is drawn from its
  // artwork until SetRotation builds a look again.
  ADP::Dictionary_Annotation& a = *m_annotation;
  if (!a.AP.IsEmpty()) {
    Modify();
    a.AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
  }
  Modify();
  a.stamp.Name = icon;
  SetModificationDate();
}

void Stamp::SetOpacity(double opacity) {
  CheckMarkup();
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  // With no appearance streams the loop does nothing and only CA changes. The streams come first,
  // so an exception there leaves CA at its old value.
  for (const FormPtrADP& form : AppearanceForms(m_annotation))
    SetFormOpacity(*m_core, form, opacity);
  MarkupAnnotation::SetOpacity(opacity);
}

RectAltC Stamp::GetRectC() const {
  CheckStamp();
  const FormPtrADP form = NormalForm();
  if (!form.IsEmpty())
    return RectAltC(form->BBox[0], form->BBox[1], form->BBox[2], form->BBox[3]);
  // The artwork's box, else the Rect, each standing for the content box.
  RectAltUS box;
  try {
    std::string content;
    StampDetail::LoadArtwork(GetIcon(), N, content, box);
  } catch (const KOB::Errors&) {
    box = GetRect();
  }
  return RectAltC(box.x1, box.y1, box.x2, box.y2);
}

std::shared_ptr<Document> Stamp::GetIconResDoc(const std::string& icon) {
  return GetExtPDFResDoc(ADP::Dictionary_Annotation::Subtype::Stamp, icon, N);
}

MatrixC2US Stamp::GetTransMtxF() const {
  double m[6];
  TransMtxF(m);
  return MatrixC2US(m[0], m[1], m[2], m[3], m[4], m[5]);
}

void Stamp::TransMtxF(double matrix[6]) const {
  using namespace StampDetail;
  CheckStamp();
  const FormPtrADP form = NormalForm();
  if (!form.IsEmpty()) {
    const double box[4] = {form->BBox[0], form->BBox[1], form->BBox[2], form->BBox[3]};
    double fit[6];
    // This road is outside the try block below, so a box of no area is reported to the caller and
    // not replaced by the identity. A BBox of 0 0 10 10 with an identity Matrix and a Rect of 100
    // 100 120 110 gives 2 0 0 1 100 100.
    FitMatrix(TransformedBox(box, form->Matrix), GetRect(), fit);
    MultiplyMatrix(form->Matrix, fit, matrix);
    return;
  }
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  try {
    std::string content;
    RectAltUS art;
    LoadArtwork(GetIcon(), N, content, art);
    const RectAltUS rect = GetRect();
    if (!(rect.x2 >= rect.x1) || !(rect.y2 >= rect.y1))
      KOB_THROW(KOB::wrongParam);
    // The Rect bounds the turned stamp, so the artwork is scaled to the size before the turn. For
    // a rotation of 90, a Rect of 20 x 40 gives 40 x 20, and artwork of that size keeps the scale
    // 1.
    const SizeC inner = GetInnerRectSize(SizeUS(rect.x2 - rect.x1, rect.y2 - rect.y1), GetRotation(),
                                         RectAltC(art.x1, art.y1, art.x2, art.y2));
    const double iw = inner.width, ih = inner.height;
    const double sx = iw / (art.x2 - art.x1), sy = ih / (art.y2 - art.y1);
    const double theta = Normalise(360 - GetRotation()) * 3.14159265358979 / 180;
    // The product of scale and turn written out, with the Rect's first corner as translation.
    const double m[6] = {sx * std::cos(theta), sx * std::sin(theta), -sy * std::sin(theta), sy * std::cos(theta),
                         rect.x1, rect.y1};
    for (double v : m)
      if (!std::isfinite(v))
        KOB_THROW(KOB::operationNotAvailable);
    std::copy(m, m + 6, matrix);
  } catch (const KOB::Errors&) {
    std::copy(identity, identity + 6, matrix);
  }
}

void Stamp::SetRotation(const AngleDegs& given) {
  using namespace StampDetail;
  CheckStamp();
  if (!std::isfinite(given))
    MUZ_THROW(ERR_WRONG_PARAM);
  const double angle = given;
  const double old = GetRotation();
  // Compared exactly with the folded stored angle, so a given 360 does not equal a stored 0; it
  // goes on with a delta of 0.
  if (angle == old)
    return;
  const RectAltUS rect = GetRect();
  const double rectBox[4] = {rect.x1, rect.y1, rect.x2, rect.y2};
  double box[4] = {0, 0, 1, 1};
  double m[6] = {1, 0, 0, 1, 0, 0}, fit[6] = {1, 0, 0, 1, 0, 0}, start[6] = {1, 0, 0, 1, 0, 0};
  const FormPtrADP normal = NormalForm();
  bool fromStream = false;
  if (!normal.IsEmpty()) {
    std::copy(normal->BBox, normal->BBox + 4, box);
    std::copy(normal->Matrix, normal->Matrix + 6, m);
    // A stream's box of no area fails the fit before any other road is tried.
    FitMatrix(TransformedBox(box, m), rect, fit);
    // A BBox with reversed or equal corners is not used as the starting box; the artwork is tried
    // instead.
    fromStream = box[0] < box[2] && box[1] < box[3];
  }
  if (!fromStream) {
    bool art = false;
    try {
      std::string content;
      RectAltUS artBox;
      LoadArtwork(GetIcon(), N, content, artBox);
      const SizeC inner = GetInnerRectSize(SizeUS(rect.x2 - rect.x1, rect.y2 - rect.y1), old,
                                           RectAltC(artBox.x1, artBox.y1, artBox.x2, artBox.y2));
      const double iw = inner.width, ih = inner.height;
      const double sx = iw / (artBox.x2 - artBox.x1), sy = ih / (artBox.y2 - artBox.y1);
      // An empty Rect gives an inner size of 0, hence no positive scale, and ends in the unit box
      // below.
      if (std::isfinite(sx) && std::isfinite(sy) && sx > 0 && sy > 0) {
        const double scale[6] = {sx, 0, 0, sy, 0, 0};
        double turn[6];
        RotationMatrix(Normalise(360 - old), turn);
        // m is the look as it stands now, scaled and turned by the old angle, so the common code
        // below adds only the difference.
        MultiplyMatrix(scale, turn, m);
        box[0] = artBox.x1;
        box[1] = artBox.y1;
        box[2] = artBox.x2;
        box[3] = artBox.y2;
        // m already holds the scale, so the fit only moves and the uneven test below stays false.
        // The scale is kept in start for a new form.
        const double place[6] = {1, 0, 0, 1, rect.x1, rect.y1};
        std::copy(place, place + 6, fit);
        std::copy(scale, scale + 6, start);
        art = true;
      }
    } catch (const KOB::Errors&) {
    }
    if (!art) {
      // Everything is set again because m may still hold the matrix of a stream whose box was not
      // usable. The unit square stretched onto the Rect then stands for the look.
      const double unit[4] = {0, 0, 1, 1};
      std::copy(unit, unit + 4, box);
      const double identity[6] = {1, 0, 0, 1, 0, 0};
      std::copy(identity, identity + 6, m);
      std::copy(identity, identity + 6, start);
      FitMatrix(TransformedBox(box, m), rect, fit);
    }
  }
  // Where the turned appearance lands: its box, centred on the Rect's centre.
  // A look stretched onto the Rect unevenly (but not flat or mirrored) would
  // be sheared by a turn before that stretch: those streams take the stretch
  // before the turn, so the new Rect is their turned box and readers only
  // move them there. Every other look is turned and then fitted.
  const double delta = Normalise(angle - old);
  const double stretch[6] = {fit[0], fit[1], fit[2], fit[3], 0, 0};
  // The tolerance is relative, so rounding in the fit does not make an even scale count as uneven.
  // Scales of 2 and 1 are uneven and, being positive and upright, are applied before the turn.
  const bool uneven =
      fit[1] != 0 || fit[2] != 0 || std::fabs(fit[0] - fit[3]) > 1e-12 * std::max(std::fabs(fit[0]), std::fabs(fit[3]));
  const bool stretchFirst = uneven && fit[1] == 0 && fit[2] == 0 && fit[0] > 0 && fit[3] > 0;
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  const double* streamStretch = stretchFirst ? stretch : identity;
  double turn[6], first[6], all[6];
  // From 30 to 90 degrees the delta is 60, a counter-clockwise turn of 300.
  RotationMatrix(Normalise(360 - delta), turn);
  if (stretchFirst) {
    MultiplyMatrix(m, stretch, first);
    MultiplyMatrix(first, turn, all);
  } else {
    MultiplyMatrix(m, turn, first);
    MultiplyMatrix(first, stretch, all);
  }
  const RectAltUS turned = TransformedBox(box, all);
  // Neither product carries the fit's translation, so the box is brought back by its centre. A
  // look filling the Rect 0 0 40 20, turned by 90, becomes 20 x 40 around (20, 10): the new Rect
  // is 10 -10 30 30.
  const double dx = (rectBox[0] + rectBox[2]) * 0.5 - (turned.x1 + turned.x2) * 0.5;
  const double dy = (rectBox[1] + rectBox[3]) * 0.5 - (turned.y1 + turned.y2) * 0.5;
  RectAltUS placed;
  placed.x1 = turned.x1 + dx;
  placed.y1 = turned.y1 + dy;
  placed.x2 = turned.x2 + dx;
  placed.y2 = turned.y2 + dy;
  for (double v : {placed.x1, placed.y1, placed.x2, placed.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  // A stream the turn needs is made before anything is written.
  FormPtrADP made;
  ADP::Dictionary_Annotation& a = *m_annotation;
  const bool needsNew = a.AP.IsEmpty() || (a.AP->N_Form.IsEmpty() && (a.AP->N_Dictionary.IsEmpty() ||
                                                                       !a.AP->N_Dictionary->items.count("On")));
  // Made with the full angle, not delta, because it starts from unturned artwork. It can throw
  // when the icon has no artwork, and at this point the annotation is still unchanged.
  if (needsNew)
    made = CreateAppStm(GetIcon(), MatrixC2C(start[0], start[1], start[2], start[3], start[4], start[5]), angle,
                        GetOpacity(), N);
  Modify();
  // For 450 this stores 360 - 450 = -90 as it is; GetRotation folds it to 90.
  a.stamp.Rotate = Reduce(360 - angle);
  SetModificationDate();
  SetRect(placed);
  if (a.AP.IsEmpty()) {
    a.AP.New();
    a.AP->N_Form = made;
    return;
  }
  a.AP.MarkModified();
  ADP::Dictionary_Appearance& ap = *a.AP;
  if (!ap.N_Dictionary.IsEmpty()) {
    ap.N_Dictionary.MarkModified();
    auto& map = ap.N_Dictionary->items;
    // Each stored state takes the same stretch and delta, so the states stay aligned within the
    // one new Rect.
    if (map.count("On") && !map["On"].IsEmpty())
      TurnStretched(map["On"], streamStretch, delta);
    else
      map["On"] = made;
    if (map.count("Off") && !map["Off"].IsEmpty())
      TurnStretched(map["Off"], streamStretch, delta);
  } else if (!ap.N_Form.IsEmpty()) {
    TurnStretched(ap.N_Form, streamStretch, delta);
  } else {
    ap.N_Form = made;
  }
  for (int i = 0; i < 2; ++i) {
    const FormPtrADP& single = i == 0 ? ap.R_Form : ap.D_Form;
    const ADP::Dictionary_Appearance::StatesPtr& states = i == 0 ? ap.R_Dictionary : ap.D_Dictionary;
    // A form that also serves as N has been turned above. Without this test a delta of 30 would
    // turn it by 60.
    if (!single.IsEmpty() && !(single == ap.N_Form))
      TurnStretched(single, streamStretch, delta);
    if (!states.IsEmpty())
      for (const char* key : {"On", "Off"}) {
        const auto it = states->items.find(key);
        if (it != states->items.end() && !it->second.IsEmpty())
          TurnStretched(it->second, streamStretch, delta);
      }
  }
}

SizeC GetInnerRectSize(const SizeUS& outer, const AngleDegs& angle, const RectAltC& art) {
  const double outerWidth = outer.width, outerHeight = outer.height;
  double width = 0, height = 0;
  // Comes before the artwork check, so an empty outer size gives 0 x 0 even with an empty art box.
  if (!(outerWidth > 0) || !(outerHeight > 0))
    return SizeC();
  if (!(art.x1 < art.x2) || !(art.y1 < art.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  const double a = StampDetail::Reduce(360 - angle);
  // At these angles sine and cosine are equal in size, so width and height of the outer box give
  // the same equation and the proportions of the artwork have to decide. Artwork of 2:1 in an
  // outer width of 30 gives about 28.28 x 14.14, whose sum divided by the root of 2 is 30 again.
  if (a == 45 || a == 135 || a == 225 || a == 315) {
    const double r = (art.x2 - art.x1) / (art.y2 - art.y1);
    height = outerWidth * std::sqrt(2.0) / (1 + r);
    width = r * height;
  } else if (a == 0 || a == 180) {
    width = outerWidth;
    height = outerHeight;
  } else if (a == 90 || a == 270) {
    width = outerHeight;
    height = outerWidth;
  } else {
    // Solves outer width = w*c + h*s and outer height = w*s + h*c for w and h. At 30 degrees an
    // outer box of 22.32 x 18.66 gives back 20 x 10.
    const double rad = a * 3.14159265358979 / 180;
    const double s = std::fabs(std::sin(rad)), c = std::fabs(std::cos(rad));
    const double k = c - s * s / c;
    width = std::fabs((outerWidth - outerHeight * s / c) / k);
    height = std::fabs((outerHeight - outerWidth * s / c) / k);
    if (!std::isfinite(width) || !std::isfinite(height))
      width = height = 0;
  }
  return SizeC(width, height);
}

bool Stamp::BuildLook(ADP::Content::Operators& operators, RectAltUS& clip, Appearance appearance,
                      const RectAltUS& rect) const {
  using namespace StampDetail;
  Check();
  std::string content;
  RectAltUS art;
  const std::string icon = m_annotation->stamp.Name;
  // A name that is not a plain one can name no artwork of ours.
  if (!IsIconResourceName(icon))
    return false;
  try {
    GetArtworkContent("Stamp", icon, appearance, content, art);
  } catch (const KOB::Errors& errors) {
    // Only missing artwork counts as nothing to draw; any other error goes on to the caller.
    if (errors.IsLastError(KOB::externalResourceNotFound))
      return false;
    throw;
  }
  const double box[4] = {art.x1, art.y1, art.x2, art.y2};
  double turn[6] = {1, 0, 0, 1, 0, 0}, fit[6], matrix[6];
  const double rotate = m_annotation->stamp.Rotate;
  // Rotate is used as stored, since it already holds the counter-clockwise turn that other methods
  // get from 360 less the angle.
  if (std::isfinite(rotate) && rotate != 0)
    RotationMatrix(Normalise(rotate), turn);
  // The turned box is fitted, not the upright one, so the whole turned artwork fills rect.
  FitMatrix(TransformedBox(box, turn), rect, fit);
  MultiplyMatrix(turn, fit, matrix);
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content),
                              m_core->GetDocument().GetFormat().Version, false, operators);
  // Goes in front of the artwork's operators, because a matrix affects only what is drawn after
  // it.
  operators.push_front(new ADP::Content::Operator_cm(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]));
  clip = rect;
  return true;
}

bool Stamp::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                          const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  // False tells the caller that nothing was drawn, as for an icon with no artwork.
  if (!BuildLook(operators, clip, appearance, area))
    return false;
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
