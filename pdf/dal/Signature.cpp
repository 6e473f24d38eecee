#include "pdf/dal/Signature.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Dictionary_SignatureReference.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_J.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/Document.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include "pdf/dal/FormFields.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/forms/FieldAppearance.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SignatureDetail {

// The interactive form's SigFlags gets bit; the form (or the catalog that
// holds it directly) is marked first.
void SetSigFlag(Core& core, uint32_t bit) {
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = core.GetCatalog();
  if (!catalog || !catalog->AcroForm)
    MUZ_THROW(ERR_INCONSISTENCY);
  if ((catalog->AcroForm->SigFlags & bit) != 0)
    return;
  if (catalog->AcroForm.IsIndirect())
    catalog->AcroForm.MarkModified();
  else
    catalog.MarkModified();
  catalog->AcroForm->SigFlags |= bit;
}

// The arguments a new field needs, checked before anything is written. A
// rectangle without area is a field that is not seen (the usual invisible
// signature) and is stored as given; a negative size would only be refused
// by the appearance after the field had joined the form and the page, so it
// is refused here with the appearance's own error. Non-finite numbers are
// never written.
void CheckNew(const Core::Ptr& core, const ADP::Dictionary_PagePtr& page, const RectAltUS& rect) {
  if (!core || !page)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (double v : {rect.x1, rect.y1, rect.x2, rect.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  if (rect.x2 - rect.x1 < 0 || rect.y2 - rect.y1 < 0)
    KOB_THROW(KOB::wrongParam, rect.x2 - rect.x1, rect.y2 - rect.y1);
}

// A value of any kind the file gave it.
bool HasAnyValue(const ADP::Dictionary_InteractiveForm_Field& node) {
  return !node.V_Signature.IsEmpty() || !node.V_Name.IsEmpty() || !node.V_TextString.IsEmpty() ||
         !node.V_Array.IsEmpty();
}

// A new direct signature value with every entry of value; its reference
// dictionaries are new ones too.
ADP::Dictionary_SignaturePtr CopyValue(ADP::Document& document, const ADP::Dictionary_SignaturePtr& value) {
  ADP::Dictionary_SignaturePtr copy;
  copy.Reset(new ADP::Dictionary_Signature(document, value->SaveSerialize()));
  if (!value->Reference.IsEmpty()) {
    copy->Reference.New();
    for (const ADP::Dictionary_SignatureReferencePtr& item : *value->Reference) {
      ADP::Dictionary_SignatureReferencePtr made;
      if (!item.IsEmpty())
        made.Reset(new ADP::Dictionary_SignatureReference(document, item->SaveSerialize()));
      copy->Reference->push_back(made);
    }
  }
  return copy;
}

// Hands node's value to each of its kids but from (the one the walk came
// up through) that has none of its own. A kid that is, or has a sibling that is, a bare widget cannot
// hold a value: "MUZ::ERR_PDF_SYNTAX", the kids before it keeping theirs.
void PushDown(ADP::Document& document, const FormField::FieldPtrADP& node, const FormField::FieldPtrADP& from) {
  for (FormField::FieldPtrADP kid : node->Kids) {
    if (kid.IsEmpty() || kid == from)
      continue;
    if (GetFieldDictKind(kid) == FormWidgetOnly)
      MUZ_THROW(ERR_PDF_SYNTAX);
    // A kid's own value is its own signature, never written over.
    if (HasAnyValue(*kid))
      continue;
    kid.MarkModified();
    if (!node->V_Signature.IsEmpty())
      kid->V_Signature = CopyValue(document, node->V_Signature);
    kid->V_Name = node->V_Name;
    kid->V_TextString = node->V_TextString;
    kid->V_Array = node->V_Array;
  }
}

} // namespace SignatureDetail

Signature::Signature(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::Signature, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

Signature::Signature(Core::Ptr core, ADP::Dictionary_PagePtr page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::Signature, std::move(core), std::move(page)) {
  // The form was made ready for fields above; now the field.
  // A partial name never holds a full stop.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  SignatureDetail::CheckNew(m_core, m_page, rect);
  SignatureDetail::SetSigFlag(*m_core, 1);
  m_field = NewFieldDictionary(m_core, m_page, ADP::Dictionary_InteractiveForm_Field::FT_Sig, 0, 132, name, rect, false);
  AddWidgetToPage(m_field);
  m_widget = m_field;
  SetDA(GetStandardFontInfo(StandardFontHelvetica).shortName, {0, 0, 0}, 10);
  UpdateAppStms(Image::ConstPtr());
}

bool Signature::HasValue() const {
  Validate();
  // Any value counts, of whatever kind the file gave it: a field that holds
  // one is never signed over it.
  for (const FieldPtrADP& node : FieldChain(m_field))
    if (!node->V_Signature.IsEmpty() || !node->V_Name.IsEmpty() || !node->V_TextString.IsEmpty() ||
        !node->V_Array.IsEmpty())
      return true;
  return false;
}

void Signature::Sign(Image::ConstPtr image, const COS::SigCertSel& selection) {
  Validate();
  if (HasValue())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // What would fail later is refused before the field changes: a picture
  // without image data, and a second signature while one waits for the save.
  if (image && image->GetImageADP().IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Document& document = m_core->GetDocument();
  if (document.GetCOSDocument().IsSignaturePending())
    MUZ_THROW(ERR_OBJECT_ALREADY_EXISTS);
  m_field.MarkModified();
  // Left empty: the save fills in the handler, the byte ranges and the
  // signature itself.
  ADP::Dictionary_SignaturePtr value;
  value.New();
  document.AddNewObject(value);
  m_field->V_Signature = value;
  UpdateAppStms(image);
  SignatureDetail::SetSigFlag(*m_core, 2);
  document.SetSignParams(value.GetObjID(), selection);
}

COS::SigStatus Signature::GetStatus(KOB::ProgressMonitor* monitor) const {
  Validate();
  if (!HasValue())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ADP::Dictionary_SignaturePtr value;
  // The nearest value on the chain is the field's value; one of another kind
  // there is not a signature to validate.
  for (const FieldPtrADP& node : FieldChain(m_field))
    if (SignatureDetail::HasAnyValue(*node)) {
      value = node->V_Signature;
      break;
    }
  if (value.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  COS::SigStatus status = m_core->GetDocument().SigValidate(value, monitor);
  status.FieldName = GetFullName();
  if (m_core->IsModified())
    status.CoversDocument = false;
  return status;
}

void Signature::Reset(bool all) {
  Validate();
  ADP::Document& document = m_core->GetDocument();
  bool removed = false;
  FieldPtrADP previous;
  // Every value on the way to the root goes; one inherited from an ancestor
  // is first handed to the ancestor's other kids unless all of them are reset.
  for (FieldPtrADP node : FieldChain(m_field)) {
    if (SignatureDetail::HasAnyValue(*node)) {
      if (!all && !(node == m_field))
        SignatureDetail::PushDown(document, node, previous);
      // A value that waits for the save takes its signing with it: the save
      // would otherwise sign a value no field shows.
      if (!node->V_Signature.IsEmpty() && node->V_Signature.IsIndirect())
        document.GetCOSDocument().CancelSignParams(node->V_Signature.GetObjID());
      node.MarkModified();
      node->V_Signature = ADP::Dictionary_SignaturePtr();
      node->V_Name = ADP::Memory::SwapablePtr<ADP::Name>();
      node->V_TextString = ADP::Memory::SwapablePtr<ADP::TextString>();
      node->V_Array = ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field::TextList>();
      removed = true;
    }
    previous = node;
  }
  if (removed)
    UpdateAppStms(Image::ConstPtr());
}

void Signature::FillStream(const ADP::Stream_XObject_ImagePtr& image, const FormPtrADP& stream) const {
  using namespace ADP::Content;
  // No text is laid out here: the box keeps the widget's own size.
  const FieldFrame frame = ReadFieldFrame(*this, false);
  const double x1 = frame.L, y1 = frame.B, x2 = frame.R, y2 = frame.T;
  const double W = frame.Width(), H = frame.Height(), lw = frame.bw;
  Operators ops;
  // The half-inset rectangle the border is stroked along.
  auto halfInset = [&]() {
    const double w = W - lw, h = H - lw;
    return new Operator_re(std::min(x1 + lw / 2, x1 + lw / 2 + w), std::min(y1 + lw / 2, y1 + lw / 2 + h),
                           std::fabs(w), std::fabs(h));
  };
  auto color = [&](const std::vector<double>& c, bool stroke, double factor) {
    ops.push_back(CreateColorOp(stroke, c, factor));
  };
  ops.push_back(new Operator_re(x1, y1, W, H));
  ops.push_back(new Operator_n());
  if (!frame.bg.empty()) {
    color(frame.bg, false, 1);
    ops.push_back(new Operator_re(x1, y1, W, H));
    ops.push_back(new Operator_f());
  }
  if (!frame.bc.empty()) {
    ops.push_back(new Operator_w(lw));
    switch (frame.style) {
    case 0:
      color(frame.bc, true, 1);
      ops.push_back(halfInset());
      ops.push_back(new Operator_S());
      break;
    case 1: {
      color(frame.bc, true, 1);
      const LineDashPattern pattern = GetBorderDashPattern();
      // Never a non-finite or negative length in the file.
      std::vector<double> dashes;
      for (double d : pattern.dashes)
        dashes.push_back(std::isfinite(d) ? std::max(0.0, d) : 0.0);
      ops.push_back(new Operator_d(dashes, std::isfinite(pattern.phase) ? pattern.phase : 0.0));
      ops.push_back(halfInset());
      ops.push_back(new Operator_S());
      break;
    }
    case 2:
    case 3: {
      const double outer = frame.style == 2 ? 1.25 : 0.8, inner = frame.style == 2 ? 0.8 : 1.25;
      color(frame.bc, true, outer);
      ops.push_back(halfInset());
      ops.push_back(new Operator_S());
      ops.push_back(new Operator_q());
      color(frame.bc, true, inner);
      // The bottom and right bands of the frame.
      ops.push_back(new Operator_m(x1, y1));
      ops.push_back(new Operator_l(x1 + lw, y1 + lw));
      ops.push_back(new Operator_l(x2 - lw, y1 + lw));
      ops.push_back(new Operator_l(x2 - lw, y2 - lw));
      ops.push_back(new Operator_l(x2, y2));
      ops.push_back(new Operator_l(x2, y1));
      ops.push_back(new Operator_h());
      ops.push_back(new Operator_W());
      ops.push_back(new Operator_n());
      ops.push_back(halfInset());
      ops.push_back(new Operator_S());
      ops.push_back(new Operator_Q());
      break;
    }
    case 4:
      color(frame.bc, true, 1);
      ops.push_back(new Operator_J(Operator_J::ButtCap));
      ops.push_back(new Operator_m(x1, y1 + lw / 2));
      ops.push_back(new Operator_l(x2, y1 + lw / 2));
      ops.push_back(new Operator_S());
      break;
    default: break;
    }
    if (x1 + lw > x2 - lw || y1 + lw > y2 - lw)
      ops.push_back(new Operator_re(0, 0, 0, 0));
    else
      ops.push_back(new Operator_re(x1 + lw, y1 + lw, W - 2 * lw, H - 2 * lw));
    ops.push_back(new Operator_W());
    ops.push_back(new Operator_n());
  }
  if (!image.IsEmpty()) {
    // Stretched over the whole box, clipped to the box inside the border.
    ops.push_back(new Operator_m(x1 + lw, y1 + lw));
    ops.push_back(new Operator_l(x2 - lw, y1 + lw));
    ops.push_back(new Operator_l(x2 - lw, y2 - lw));
    ops.push_back(new Operator_l(x1 + lw, y2 - lw));
    ops.push_back(new Operator_h());
    ops.push_back(new Operator_W());
    ops.push_back(new Operator_n());
    ops.push_back(new Operator_q());
    ops.push_back(new Operator_cm(W, 0, 0, H, 0, 0));
    ops.push_back(new Operator_Do("Im0"));
    ops.push_back(new Operator_Q());
  }
  std::string content;
  WriteOperators(ops, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                 std::make_shared<IO::StringBuffer>(content));
  FillFieldStream(m_core, stream, frame, content, nullptr);
  if (!image.IsEmpty()) {
    FormPtrADP target = stream;
    if (target->Resources.IsEmpty())
      target->Resources.New();
    target->Resources->XObject.items1["Im0"] = image;
  }
}

void Signature::CreateAppStm(Appearance, Image::ConstPtr image, ADP::Stream_XObject_FormPtr stream) const {
  if (stream.IsEmpty() || (image && image->GetImageADP().IsEmpty()))
    MUZ_THROW(ERR_WRONG_PARAM);
  FillStream(image ? image->GetImageADP() : ADP::Stream_XObject_ImagePtr(), stream);
}

FormField::FormPtrADP Signature::CreateNewAppStm(Appearance appearance, Image::ConstPtr image) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, std::move(image), stream);
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

void Signature::UpdateAppStms(Image::ConstPtr image) {
  Validate();
  if (image && image->GetImageADP().IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  UpdateN(image ? image->GetImageADP() : ADP::Stream_XObject_ImagePtr());
}

void Signature::UpdateN(const ADP::Stream_XObject_ImagePtr& image) {
  FieldPtrADP widget = m_widget;
  auto made = [&]() {
    FormPtrADP stream;
    stream.New();
    FillStream(image, stream);
    m_core->GetDocument().AddNewObject(stream);
    return stream;
  };
  if (widget->AP.IsEmpty()) {
    const FormPtrADP stream = made();
    widget.MarkModified();
    widget->AP.New();
    widget->AP->N_Form = stream;
    return;
  }
  auto touchHolder = [&]() {
    if (widget->AP.IsIndirect())
      widget->AP.MarkModified();
    else
      widget.MarkModified();
  };
  if (!widget->AP->N_Dictionary.IsEmpty()) {
    touchHolder();
    widget->AP->N_Dictionary = ADP::Dictionary_Appearance::StatesPtr();
  }
  if (!widget->AP->N_Form.IsEmpty()) {
    FillStream(image, widget->AP->N_Form);
    return;
  }
  const FormPtrADP stream = made();
  touchHolder();
  widget->AP->N_Form = stream;
}

bool Signature::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  const bool changed = FormField::SetBorderStyle(style);
  if (changed)
    UpdateAppStms(Image::ConstPtr());
  return changed;
}

bool Signature::SetBorderLineWidth(double width) {
  const bool changed = FormField::SetBorderLineWidth(width);
  if (changed)
    UpdateAppStms(Image::ConstPtr());
  return changed;
}

bool Signature::SetBorderDashPattern(const LineDashPattern& pattern) {
  const bool changed = FormField::SetBorderDashPattern(pattern);
  if (changed)
    UpdateAppStms(Image::ConstPtr());
  return changed;
}

bool Signature::SetBorderColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBorderColor(color);
  if (changed)
    UpdateAppStms(Image::ConstPtr());
  return changed;
}

bool Signature::SetBGColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBGColor(color);
  if (changed)
    UpdateAppStms(Image::ConstPtr());
  return changed;
}

bool Signature::RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                            const KOB::RightAnglesDegs& rotation) const {
  Validate();
  // A stream of the call's own, never registered in the document.
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, Image::ConstPtr(), stream);
  const RectAltUS turned = Rendering::TransformedBBox(stream->BBox, stream->Matrix);
  ADP::Content::Operators operators;
  const std::string data = stream->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data),
                              m_core->GetDocument().GetFormat().Version, false, operators);
  const double wt = turned.x2 - turned.x1, ht = turned.y2 - turned.y1;
  if (wt == 0 || ht == 0)
    KOB_THROW(KOB::operationNotAvailable);
  // The turned box stretched onto rect, after the stream's own Matrix.
  const MatrixC2C fit = CreateFitMtx(turned, rect);
  const double* m = stream->Matrix;
  const double a = m[0] * fit.a, b = m[1] * fit.d, c = m[2] * fit.a, d = m[3] * fit.d;
  const double e = m[4] * fit.a + fit.e, f = m[5] * fit.d + fit.f;
  // Never a matrix of infinities or NaNs to the renderer.
  for (double v : {a, b, c, d, e, f})
    if (!std::isfinite(v))
      KOB_THROW(KOB::operationNotAvailable);
  operators.push_front(new ADP::Content::Operator_cm(a, b, c, d, e, f));
  renderer.Render(m_core, rect, rotation, Rendering::Renderer::NoAdjustment, operators, stream->Resources,
                  Rendering::Renderer::Options(), nullptr, nullptr);
  return true;
}

bool Signature::RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                   const KOB::RightAnglesDegs& rotation) const {
  return RenderValue(renderer, appearance, rect, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
