// Drawing a widget into a caller's pixel buffer, the placement of
// appearance streams on turned widgets, and the patching of existing
// appearance streams after a property change.
#include "pdf/dal/forms/FormField.h"

#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// ---- Builders' frame ----

RectAltUS FormField::PrepareAppStm(const FormPtrADP& target, double w, double h, int32_t rotation) const {
  FormPtrADP stream = target;
  // Marked before the size is checked: a refused size leaves the stream
  // marked and otherwise as it was. An empty handle is refused here by the
  // typed pointer ("MUZ::ERR_MM_GENERAL_FAILURE").
  if (stream.IsIndirect())
    stream.MarkModified();
  if (!(w >= 0) || !(h >= 0))
    KOB_THROW(KOB::wrongParam, w, h);
  const RectAltUS box(0, 0, w, h);
  RectAltUS drawing = box;
  bool setMatrix = false;
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  if (rotation != 0) {
    const auto mtx = CreateScaleRotateFitMtx<ContentSpace, ContentSpace>(
        box, 1, 1, KOB::RightAnglesDegs(static_cast<uint16_t>(rotation), true));
    const KOB::RectAlt<ContentSpace> turned = mtx.GetInverted().Transform(KOB::RectAlt<ContentSpace>(0, 0, w, h));
    drawing = RectAltUS(turned.x1, turned.y1, turned.x2, turned.y2);
    const double values[6] = {mtx.a, mtx.b, mtx.c, mtx.d, mtx.e, mtx.f};
    std::copy(values, values + 6, matrix);
    setMatrix = true;
  } else {
    // An unturned widget keeps the stream's matrix: a positive scale and a
    // shift are undone when the transformed box is fitted onto the widget.
    // A turn, mirror or skew left by an earlier look (or not a number) would
    // draw the new, upright content turned, so only that is reset.
    setMatrix = UprightLookResetsMatrix(stream->Matrix);
  }
  // The box is in the form's own space, where the content is drawn.
  stream->BBox[0] = std::min(drawing.x1, drawing.x2);
  stream->BBox[1] = std::min(drawing.y1, drawing.y2);
  stream->BBox[2] = std::max(drawing.x1, drawing.x2);
  stream->BBox[3] = std::max(drawing.y1, drawing.y2);
  if (setMatrix)
    std::copy(matrix, matrix + 6, stream->Matrix);
  const auto& catalog = m_core->GetCatalog();
  // Without /DR the stream's resources stay as they are.
  if (!catalog.IsEmpty() && !catalog->AcroForm.IsEmpty() && !catalog->AcroForm->DR.IsEmpty())
    stream->Resources = CopyResources(catalog->AcroForm->DR);
  return drawing;
}

bool FormField::UprightLookResetsMatrix(const double* m) {
  return m[1] != 0 || m[2] != 0 || !(m[0] > 0) || !(m[3] > 0) || !std::isfinite(m[0]) || !std::isfinite(m[3]) ||
         !std::isfinite(m[4]) || !std::isfinite(m[5]);
}

COS::Compression FormField::LookCompression() {
  COS::Compression compression;
  compression.ImageMethod = 1;
  compression.ImageQuality = COS::Compression::QualityHighest;
  compression.MonoImageMethod = 0;
  compression.StreamMethod = 0;
  compression.ASCII85Wrap = false;
  return compression;
}

void FormField::WriteAppStm(const FormPtrADP& target, const std::string& content) const {
  FormPtrADP stream = target;
  if (stream.IsIndirect())
    stream.MarkModified();
  stream->SetData(content);
}

// ---- Patches ----

namespace FormFieldRenderDetail {

// Reads a stream's operators, lets change edit them, writes them back when
// it answers true.
template <class Change>
bool PatchStream(const Core::Ptr& core, const FormField::FormPtrADP& target, const COS::Compression& compression,
                 Change change) {
  if (target.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  FormField::FormPtrADP stream = target;
  const ADP::Memory::AutoLockPtr pin(stream);
  const auto version = core->GetDocument().GetFormat().Version;
  ADP::Content::Operators operators;
  const std::string data = stream->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), version, false, operators);
  if (!change(operators) || operators.empty())
    return false;
  std::string bytes;
  ADP::Content::WriteOperators(operators, version, compression, std::make_shared<IO::StringBuffer>(bytes));
  stream.MarkModified();
  stream->SetData(bytes);
  return true;
}

// streams is the field's own lister of a widget's streams, handed over by
// the member that patches.
template <class Patch>
bool PatchWidget(const FormField::FieldPtrADP& widget,
                 std::vector<FormField::FormPtrADP> (*streams)(const FormField::FieldPtrADP&), Patch patch) {
  if (widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const auto& stream : streams(widget))
    if (!patch(stream))
      return false;
  return true;
}

} // namespace FormFieldRenderDetail

bool FormField::UpdateAppStm(ADP::Stream_XObject_FormPtr stream, const std::string& fontName) {
  return FormFieldRenderDetail::PatchStream(m_core, stream, LookCompression(), [&fontName](ADP::Content::Operators& ops) {
    bool found = false;
    for (ADP::Content::Operator* op : ops)
      if (op->GetType() == ADP::Content::OP_Tf) {
        static_cast<ADP::Content::Operator_Tf*>(op)->fontName = fontName;
        found = true;
      }
    return found;
  });
}

bool FormField::UpdateAppStm(ADP::Stream_XObject_FormPtr stream, UserSpace::Unit fontSize) {
  return FormFieldRenderDetail::PatchStream(m_core, stream, LookCompression(), [fontSize](ADP::Content::Operators& ops) {
    bool found = false;
    for (ADP::Content::Operator* op : ops)
      if (op->GetType() == ADP::Content::OP_Tf) {
        static_cast<ADP::Content::Operator_Tf*>(op)->fontSize = fontSize;
        found = true;
      }
    return found;
  });
}

bool FormField::UpdateAppStm(ADP::Stream_XObject_FormPtr stream, const RawColor& color) {
  using namespace ADP::Content;
  const size_t n = color.size();
  return FormFieldRenderDetail::PatchStream(m_core, stream, LookCompression(), [&color, n](Operators& ops) {
    if (n != 1 && n != 3 && n != 4)
      MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(n));
    std::unique_ptr<Operator> colour(CreateColorOp(false, color, 1));
    bool found = false;
    for (auto it = ops.begin(); it != ops.end(); ++it) {
      if ((*it)->GetType() != OP_TJ)
        continue;
      if (it == ops.begin()) {
        ops.insert(it, colour->Clone());
        found = true;
        continue;
      }
      auto back = it;
      for (;;) {
        --back;
        const OperatorType type = (*back)->GetType();
        if (type == OP_Q || type == OP_gs || type == OP_re || type == OP_S || type == OP_s || type == OP_f ||
            type == OP_f_star || type == OP_B || type == OP_B_star || type == OP_b || type == OP_b_star ||
            type == OP_BI_ID_EI || type == OP_Do) {
          ops.insert(std::next(back), colour->Clone());
          found = true;
          break;
        }
        if (type == OP_cs || type == OP_sc || type == OP_scn || type == OP_g || type == OP_rg || type == OP_k) {
          delete *back;
          *back = colour->Clone();
          found = true;
          break;
        }
        if (type == OP_TJ || back == ops.begin())
          break;
      }
    }
    return found;
  });
}

bool FormField::UpdateAppStms(const std::string& fontName) { return UpdateWidgetAppStms(m_widget, fontName); }

bool FormField::UpdateAppStms(const RawColor& colour) { return UpdateWidgetAppStms(m_widget, colour); }

bool FormField::UpdateAppStms(UserSpace::Unit) { return false; }

bool FormField::UpdateWidgetAppStms(const FieldPtrADP& widget, const std::string& fontName) {
  return FormFieldRenderDetail::PatchWidget(widget, &FormField::WidgetAppStms,
                                            [this, &fontName](const FormPtrADP& s) { return UpdateAppStm(s, fontName); });
}

bool FormField::UpdateWidgetAppStms(const FieldPtrADP& widget, double fontSize) {
  return FormFieldRenderDetail::PatchWidget(widget, &FormField::WidgetAppStms,
                                            [this, fontSize](const FormPtrADP& s) { return UpdateAppStm(s, fontSize); });
}

bool FormField::UpdateWidgetAppStms(const FieldPtrADP& widget, const std::vector<double>& color) {
  return FormFieldRenderDetail::PatchWidget(widget, &FormField::WidgetAppStms,
                                            [this, &color](const FormPtrADP& s) { return UpdateAppStm(s, color); });
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
