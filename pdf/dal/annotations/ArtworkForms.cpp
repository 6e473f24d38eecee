/*
 * Builds form XObjects around ready-made content, and changes or collects the forms an annotation
 * already has. NewArtworkForm starts from NewFormInBox, adds matrix, opacity state and content,
 * and registers the form last, after its argument checks. SetFormOpacity works later on such forms
 * or on ones read from a file, recognising an opacity state by its CA and ca entries, not by its
 * name. The two matrix helpers use the PDF order of six numbers, in which a point is a row vector
 * multiplied from the left.
 */
#include "pdf/dal/annotations/ArtworkForms.h"

#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/memory/AutoLockPtr.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void MultiplyMatrix(const double a[6], const double b[6], double out[6]) {
  // The products go into a local array first, so out may be the same array as a or b. With a
  // moving by (10, 0) and b scaling by 2, the fifth number is 10 * 2 + 0 = 20: the move is scaled
  // as well, because a comes first.
  const double r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                       a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                       a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
  std::copy(r, r + 6, out);
}

void RotationMatrix(double degrees, double out[6]) {
  const double r = degrees * 3.14159265358979 / 180;
  double c = std::cos(r), s = std::sin(r);
  // Quarter turns exactly, so that upright artwork stays upright.
  if (std::fabs(c) < 1e-12)
    c = 0;
  // At 90 degrees the cosine comes out near 1e-15 and is set to 0, giving 0 1 -1 0 0 0, which
  // takes (1, 0) to (0, 1). An infinite or NaN angle passes these tests as NaN, and NewArtworkForm
  // refuses such a matrix.
  if (std::fabs(s) < 1e-12)
    s = 0;
  const double m[6] = {c, s, -s, c, 0, 0};
  std::copy(m, m + 6, out);
}

FormPtrADP NewFormInBox(const RectAltUS& box) {
  FormPtrADP form;
  form.New();
  form->BBox[0] = box.x1;
  form->BBox[1] = box.y1;
  form->BBox[2] = box.x2;
  form->BBox[3] = box.y2;
  return form;
}

FormPtrADP NewArtworkForm(Core& core, const std::string& content, const RectAltUS& box, const double matrix[6],
                          double opacity) {
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  for (double v : {box.x1, box.y1, box.x2, box.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(matrix[i]))
      MUZ_THROW(ERR_WRONG_PARAM);
  FormPtrADP form = NewFormInBox(box);
  std::copy(matrix, matrix + 6, form->Matrix);
  std::string data = content;
  if (opacity != 1) {
    form->Resources.New();
    form->Resources->ExtGState.items["GS0"] = OpacityGraphicsState(opacity);
    // The operator must come first: a graphics state affects only what is painted after it.
    data = "/GS0 gs\n" + data;
  }
  form->SetData(data);
  core.GetDocument().AddNewObject(form);
  return form;
}

void SetFormOpacity(Core& core, FormPtrADP form, double opacity) {
  (void)core;
  if (form.IsEmpty() || !(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  const ADP::Memory::AutoLockPtr pin(form);
  bool set = false;
  if (!form->Resources.IsEmpty()) {
    for (auto& entry : form->Resources->ExtGState.items) {
      ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs = entry.second;
      if (gs.IsEmpty() || gs->CA.IsEmpty() || gs->ca.IsEmpty())
        continue;
      // A state that already has the value counts as found but marks nothing modified, so asking
      // for the present opacity again leaves the form untouched.
      if (gs->CA->GetDouble() == opacity && gs->ca->GetDouble() == opacity) {
        set = true;
        continue;
      }
      // A state shared with other forms is copied before it changes.
      form.MarkModified();
      form->Resources.MarkModified();
      ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> copy = OpacityGraphicsState(opacity);
      copy->BM = gs->BM;
      copy->AIS = gs->AIS;
      entry.second = copy;
      set = true;
    }
  }
  if (set || opacity == 1)
    return;
  form.MarkModified();
  if (form->Resources.IsEmpty())
    form->Resources.New();
  else
    form->Resources.MarkModified();
  form->Resources->ExtGState.items["GS0"] = OpacityGraphicsState(opacity);
  // A form with a CA and ca state has returned by now, so the prefix is not added a second time to
  // a form whose state the loop can find.
  form->SetData("/GS0 gs\n" + form->GetData());
}

std::vector<FormPtrADP> AppearanceForms(const AnnotationPtrADP& annotation) {
  std::vector<FormPtrADP> forms;
  if (annotation.IsEmpty() || annotation->AP.IsEmpty())
    return forms;
  const ADP::Dictionary_Appearance& ap = *annotation->AP;
  auto add = [&forms](const FormPtrADP& form) {
    if (form.IsEmpty())
      return;
    // One form may serve several appearances or states, and a caller that changes each result must
    // meet it once. The first place found decides the order: direct N, R and D streams, then the
    // state dictionaries.
    for (const FormPtrADP& known : forms)
      if (known == form)
        return;
    forms.push_back(form);
  };
  add(ap.N_Form);
  add(ap.R_Form);
  add(ap.D_Form);
  for (const auto* states : {&ap.N_Dictionary, &ap.R_Dictionary, &ap.D_Dictionary})
    if (!states->IsEmpty())
      for (const auto& entry : (*states)->items)
        add(entry.second);
  return forms;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
