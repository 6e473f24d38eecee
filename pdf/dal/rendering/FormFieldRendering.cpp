// The drawing side of form fields: a widget drawn into a caller's pixel
// buffer through the page renderer. It lives with the renderer; the field
// classes reach it through FormField::RenderExisting.
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/forms/FieldAppearance.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/dal/forms/ChoiceValues.h"
#include "pdf/dal/forms/FormField.h"

#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/FieldRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FormFieldRenderingDetail {

uint32_t BytesPerPixel(ColorSpace colorSpace, bool alpha) {
  uint32_t n = 0;
  switch (colorSpace) {
  case ColorSpaceGray18:
  case ColorSpaceGray22: n = 1; break;
  case ColorSpaceSRGB:
  case ColorSpaceAdobeRGB:
  case ColorSpaceAppleRGB: n = 3; break;
  case ColorSpaceCMYK: n = 4; break;
  default: MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(colorSpace));
  }
  return n + (alpha ? 1 : 0);
}

// White, and transparent where there is alpha, over every pixel. A stride
// of 0 steps by the row length, as the renderer reads it.
void Blank(uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace, bool alpha, int32_t stride) {
  const uint32_t bpp = BytesPerPixel(colorSpace, alpha);
  const uint64_t row = stride == 0 ? uint64_t(width) * bpp : static_cast<uint64_t>(std::llabs(int64_t(stride)));
  const bool cmyk = colorSpace == ColorSpaceCMYK;
  const uint32_t colour = bpp - (alpha ? 1 : 0);
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* p = buffer + row * y;
    for (uint32_t x = 0; x < width; ++x, p += bpp) {
      std::memset(p, cmyk ? 0 : 255, colour);
      if (alpha)
        p[colour] = 0;
    }
  }
}

bool NeedsAppearances(const Core& core) {
  const auto& catalog = core.GetCatalog();
  return !catalog.IsEmpty() && !catalog->AcroForm.IsEmpty() && catalog->AcroForm->NeedAppearances;
}

// The stream of a kind for drawing: down shows normal when /H is N.
FormField::Appearance DrawnKind(const FormField::FieldPtrADP& widget, FormField::Appearance appearance) {
  if (appearance == FormField::Down && widget->HValue == ADP::Dictionary_InteractiveForm_Field::H_N)
    return FormField::Normal;
  return appearance;
}

} // namespace FormFieldRenderingDetail

// The stream's box turned by its Matrix, stretched onto rect.
void FormField::RenderExisting(Rendering::Renderer& renderer, const FormPtrADP& stream, const RectAltUS& rect,
                               const KOB::RightAnglesDegs& rotation) const {
  if (m_widget.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (stream.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::AutoLockPtr pin(stream);
  const double* b = stream->BBox;
  const double* m = stream->Matrix;
  const RectAltUS turned = Rendering::TransformedBBox(b, m);
  const Core::Ptr& core = m_core;
  ADP::Content::Operators operators;
  const std::string data = stream->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), core->GetDocument().GetFormat().Version,
                              false, operators);
  const double wt = turned.x2 - turned.x1, ht = turned.y2 - turned.y1;
  if (!(wt > 0) || !(ht > 0) || !std::isfinite(wt) || !std::isfinite(ht))
    KOB_THROW(KOB::operationNotAvailable);
  const MatrixC2C fit = CreateFitMtx(turned, rect);
  const double sx = fit.a, sy = fit.d;
  // Matrix first, then the fit.
  const double a = m[0] * sx, bb = m[1] * sy, c = m[2] * sx, d = m[3] * sy;
  const double e = m[4] * sx + fit.e, f = m[5] * sy + fit.f;
  for (double v : {a, bb, c, d, e, f})
    if (!std::isfinite(v))
      KOB_THROW(KOB::operationNotAvailable);
  operators.push_front(new ADP::Content::Operator_cm(a, bb, c, d, e, f));
  renderer.Render(core, rect, rotation, Rendering::Renderer::NoAdjustment, operators, stream->Resources,
                  Rendering::FieldRenderOptions(), nullptr, nullptr);
}

void FormField::Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                       const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& rect,
                       const KOB::RightAnglesDegs& rotation) const {
  using namespace FormFieldRenderingDetail;
  Validate();
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, rect);
  const FormPtrADP stream = GetAppStm(DrawnKind(m_widget, appearance));
  // A form that asks for new appearances has stored text and choice looks
  // that may be stale or empty: their normal look is drawn from the value, as
  // the page drawing does; the stored one serves when the kind draws nothing
  // for it. A button's stored look of its state stays, as on the page.
  const bool variableText = m_type == Text || m_type == ComboBox || m_type == ListBox;
  if (appearance == Normal && variableText && NeedsAppearances(*m_core)) {
    try {
      if (RenderValue(renderer, appearance, rect, rotation))
        return;
    } catch (const KOB::Errors&) {
    }
  }
  if (!stream.IsEmpty()) {
    RenderExisting(renderer, stream, rect, rotation);
    return;
  }
  if (!RenderValue(renderer, appearance, rect, rotation))
    Blank(buffer, width, height, colorSpace, alpha, stride);
}

void FormField::RenderDefault(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height,
                              ColorSpace colorSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                              const RectAltUS& rect, const KOB::RightAnglesDegs& rotation) const {
  using namespace FormFieldRenderingDetail;
  Validate();
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, rect);
  const FormPtrADP stream = GetDefaultAppStm(DrawnKind(m_widget, appearance));
  if (!stream.IsEmpty()) {
    RenderExisting(renderer, stream, rect, rotation);
    return;
  }
  if (!RenderDefaultValue(renderer, appearance, rect, rotation))
    Blank(buffer, width, height, colorSpace, alpha, stride);
}

void FormField::RenderChoiceEntry(size_t index, bool selected, bool (*current)(const FormField&, size_t),
                                  int vertical, uint8_t* buffer, uint32_t width, uint32_t height,
                                  ColorSpace colorSpace, const std::vector<double>& background, bool alpha,
                                  int32_t stride, const RectAltUS& area, const KOB::RightAnglesDegs& rotation) const {
  if (m_widget.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  Validate();
  Rendering::Renderer renderer(buffer, width, height, colorSpace, background, alpha, stride, area);
  const auto& catalog = m_core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  // The form's own resources, shared: nothing is copied for one entry.
  const ADP::Dictionary_ResourcePtr resources = catalog->AcroForm->DR;
  // The widget's size (negative is "KOB::wrongParam") and turn; the box is
  // the content box in the turned space.
  const FieldFrame frame = ReadFieldFrame(*this);
  std::string content;
  if (frame.rotation != 0) {
    for (double v : frame.matrix)
      content += AppearanceNumber(v) + " ";
    content += "cm\n";
  }
  // The background only: an entry has no border.
  if (!frame.bg.empty())
    content += AppearanceColorOp(frame.bg, false, 1) + "\n" + AppearanceNumber(frame.L) + " " +
               AppearanceNumber(frame.B) + " " + AppearanceNumber(frame.Width()) + " " +
               AppearanceNumber(frame.Height()) + " re\nf\n";
  const Options options = ReadOptions();
  if (index >= options.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(index));
  if (selected && current(*this, index))
    content += "0.6 0.85 0.91 rg\n" + AppearanceNumber(frame.L) + " " + AppearanceNumber(frame.B) + " " +
               AppearanceNumber(frame.Width()) + " " + AppearanceNumber(frame.Height()) + " re\nf\n";
  const FieldFont font = ReadFieldFontAnew(*this);
  const double size = font.size > 0 ? font.size : 10;
  content += FieldTypeSet(m_core, font, size, ChoiceText(options[index]), frame.Width(), frame.Height(), 0, 0, 0,
                          vertical, false);
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content),
                              m_core->GetDocument().GetFormat().Version, false, operators);
  renderer.Render(m_core, RectAltUS(0, 0, frame.w, frame.h), rotation, Rendering::Renderer::NoAdjustment, operators,
                  resources, Rendering::FieldRenderOptions(), nullptr, nullptr);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
