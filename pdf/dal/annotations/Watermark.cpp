/*
 * Draws watermark annotations as form streams, from text or from an image, and keeps those streams
 * in step with later changes. A constructor checks its arguments, then stores what CreateAppStm
 * returns as the normal appearance; the form's BBox holds the unturned content and its Matrix the
 * turn. Angle and opacity are not kept as keys of the annotation: the getters read them back from
 * the normal stream, and the setters rewrite the streams that AppearanceSlots finds. The
 * FixedPrint values are separate state, created on the first write and rescaled when SetRect
 * changes the size.
 */
#include "pdf/dal/annotations/Watermark.h"

#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_FixedPrint.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/annotations/ArtworkForms.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace WatermarkDetail {

// Brings an angle into 0 up to but not including 360: fmod keeps the sign, so -90 stays -90 and
// becomes 270. The last test is needed because a tiny negative angle plus 360 can round to exactly
// 360, which must come out as 0.
double Normalise(double angle) {
  angle = std::fmod(angle, 360.0);
  if (angle < 0)
    angle += 360;
  return angle >= 360 ? 0 : angle;
}

// The turn of a stream clockwise by angle: phi = 360 - angle, brought
// below 360.
void Turn(double angle, double out[6]) {
  // Angle 0 gives phi 360, which is reduced to 0 and so yields the exact identity. Angle 90 gives
  // phi 270 and roughly the matrix (0, -1, 1, 0), which takes the point (1,0) to (0,-1), a
  // clockwise quarter turn.
  double phi = 360 - angle;
  if (phi >= 360)
    phi = std::fmod(phi, 360.0);
  const double r = phi * 3.14159265358979 / 180;
  const double m[6] = {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
  std::copy(m, m + 6, out);
}


// One appearance stream and where AP holds it.
struct Slot {
  FormPtrADP form;
  ADP::Dictionary_Appearance::StatesPtr states; // empty for N, D or R as a stream
  std::string state;
  // Together with states and state this tells SetOpacity what to remove: the named item when
  // states is set, otherwise the member of AP this points to.
  FormPtrADP ADP::Dictionary_Appearance::*entry; // the stream member of AP
};

// N "On" and "Off" (or N), D "On" and "Off" (or D), R "On" and "Off" (or R),
// those present.
std::vector<Slot> AppearanceSlots(const AnnotationPtrADP& annotation) {
  // N comes first, which SetOpacity relies on when it spares slot 0. The slots are copies of the
  // handles, so entries may be removed from AP while a caller walks the list.
  std::vector<Slot> slots;
  if (annotation->AP.IsEmpty())
    return slots;
  const ADP::Dictionary_Appearance& ap = *annotation->AP;
  typedef ADP::Dictionary_Appearance A;
  const struct {
    FormPtrADP A::*form;
    A::StatesPtr A::*states;
  } kinds[] = {{&A::N_Form, &A::N_Dictionary}, {&A::D_Form, &A::D_Dictionary}, {&A::R_Form, &A::R_Dictionary}};
  for (const auto& kind : kinds) {
    // A state dictionary takes precedence over a single stream of the same kind, and states other
    // than On and Off are not visited.
    if (!(ap.*kind.states).IsEmpty()) {
      const A::StatesPtr& states = ap.*kind.states;
      for (const char* name : {"On", "Off"}) {
        const auto it = states->items.find(name);
        if (it != states->items.end() && !it->second.IsEmpty())
          slots.push_back(Slot{it->second, states, name, kind.form});
      }
    } else if (!(ap.*kind.form).IsEmpty()) {
      slots.push_back(Slot{ap.*kind.form, A::StatesPtr(), std::string(), kind.form});
    }
  }
  return slots;
}

// Maps all four corners, since a turn can make any of them the outermost. The box (0,0,1,1) under
// (0, -1, 1, 0, 0, 0) gives (0,-1,1,0). The first corner seeds both minimum and maximum, so the
// initial values of r play no part.
RectAltUS TransformedBox(const double box[4], const double m[6]) {
  const double xs[4] = {box[0], box[2], box[2], box[0]};
  const double ys[4] = {box[1], box[1], box[3], box[3]};
  RectAltUS r;
  for (int i = 0; i < 4; ++i) {
    const double x = m[0] * xs[i] + m[2] * ys[i] + m[4];
    const double y = m[1] * xs[i] + m[3] * ys[i] + m[5];
    r.x1 = i == 0 ? x : std::min(r.x1, x);
    r.x2 = i == 0 ? x : std::max(r.x2, x);
    r.y1 = i == 0 ? y : std::min(r.y1, y);
    r.y2 = i == 0 ? y : std::max(r.y2, y);
  }
  return r;
}

ADP::Dictionary_FontPtr FontDictionary(Core& core, const Font& font) {
  // A font that already has a dictionary is used as it is. Otherwise the name must be that of a
  // standard font, and its dictionary is added to the document, unlike in MeasureWatermarkText.
  if (!font.GetFontADP().IsEmpty())
    return font.GetFontADP();
  const StandardFontInfo info = GetStandardFontInfo(font.GetName());
  if (info.postScriptName.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return core.AddStdFontResADP(info.font);
}

// The lines of a watermark text: every line feed ends a line and is
// dropped; what follows the last one is a line too, even when empty.
std::vector<std::wstring> Lines(const std::wstring& text) {
  // Starts with one line, so the result is never empty and LayOut can count n - 1 without
  // wrapping. "a\n" gives "a" and an empty line.
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text)
    if (c == L'\n')
      lines.emplace_back();
    else
      lines.back() += c;
  return lines;
}

// The arguments every text appearance refuses, in their order; numbers that
// are not finite could only be written as such.
bool BadTextArguments(const std::wstring& text, const Font::ConstPtr& font, double size, double spacing) {
  // The size test is written as a negation so that NaN is refused along with zero and negative
  // sizes.
  return text.empty() || !font || !(size > 0) || !std::isfinite(size) || !std::isfinite(spacing);
}

// How the lines of a text watermark stand: each line's codes and offset,
// the advance between baselines and the union of the glyph boxes.
struct TextLayout {
  std::vector<std::string> codes;
  std::vector<double> offsets;
  double advance = 0;
  double firstBaseline = 0;
  double box[4] = {0, 0, 0, 0};
};

// Also true when a side is NaN, because each comparison is negated. LayOut uses it both to skip
// glyphs without area and to tell that its union box has not been started yet.
bool EmptyBox(const double box[4]) { return !(box[0] < box[2]) || !(box[1] < box[3]); }

// Places the lines so that the bottom of the last one lies at y 0. The first pass encodes and
// measures every line, because the offsets need the widest width; the second derives the offsets,
// the third unites the glyph boxes. With a font box from -0.2 to 0.8, size 10, spacing 1 and two
// lines, the advance is 10 and the first baseline 12; the lines fill 10 to 20 and 0 to 10.
TextLayout LayOut(const Helpers::BasicFont& program, const Font& font, const std::wstring& text, double size,
                  int alignment, double spacing) {
  const std::vector<std::wstring> lines = Lines(text);
  RectAltTS fontBox;
  font.GetBoundingBox(fontBox);
  const double b = fontBox.y1, t = fontBox.y2;
  TextLayout layout;
  std::vector<std::vector<double>> advances(lines.size());
  std::vector<double> widths(lines.size(), 0);
  double widest = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string codes = program.GetCharCodes(KOB::WStrToU16(lines[k]));
    for (size_t i = 0; i < codes.size();) {
      // Codes may be several bytes long, so the string is walked by the code size reported for its
      // rest. At least one byte is taken each time, otherwise a size of 0 would loop forever.
      const size_t length = std::max<size_t>(1, program.GetCharCodeSize(codes.substr(i)));
      advances[k].push_back(program.GetWidth(codes.substr(i, length)) * size);
      widths[k] += advances[k].back();
      i += length;
    }
    layout.codes.push_back(codes);
    widest = std::max(widest, widths[k]);
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    // With a widest line of 50, a line of 30 starts at 0, 10 or 20 for left, centre and right.
    // There is at least one line, so an unknown alignment is refused for every text.
    switch (alignment) {
    case Watermark::Left: layout.offsets.push_back(0); break;
    case Watermark::Centre: layout.offsets.push_back((widest - widths[k]) * 0.5); break;
    case Watermark::Right: layout.offsets.push_back(widest - widths[k]); break;
    default: MUZ_THROW(ERR_WRONG_PARAM, alignment);
    }
  }
  const size_t n = lines.size();
  layout.advance = (t - b) * spacing * size;
  // The last baseline sits size * b below zero's opposite side, that is at -size * b, since b is
  // normally negative; the first one is n - 1 advances higher.
  layout.firstBaseline = (n - 1) * layout.advance - size * b;
  for (size_t k = 0; k < n; ++k) {
    double x = layout.offsets[k];
    // Line k counts from the top, so its bottom edge is n - 1 - k advances up. The height is that
    // of the font box and does not depend on spacing, which moves only the baselines.
    const double y1 = (n - 1 - k) * layout.advance, y2 = y1 + size * (t - b);
    for (double width : advances[k]) {
      const double glyph[4] = {x, y1, x + width, y2};
      x += width;
      if (EmptyBox(glyph))
        continue;
      if (EmptyBox(layout.box)) {
        std::copy(glyph, glyph + 4, layout.box);
      } else {
        layout.box[0] = std::min(layout.box[0], glyph[0]);
        layout.box[1] = std::min(layout.box[1], glyph[1]);
        layout.box[2] = std::max(layout.box[2], glyph[2]);
        layout.box[3] = std::max(layout.box[3], glyph[3]);
      }
    }
  }
  // Finite arguments can still overflow when multiplied, so the results are checked before they
  // can reach a stream.
  for (double v : layout.box)
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  if (!std::isfinite(layout.advance) || !std::isfinite(layout.firstBaseline))
    MUZ_THROW(ERR_WRONG_PARAM);
  return layout;
}

bool DeviceKind(ADP::ColorSpace::Type type) {
  return type == ADP::ColorSpace::DeviceGray || type == ADP::ColorSpace::DeviceRGB ||
         type == ADP::ColorSpace::DeviceCMYK;
}

ADP::ColorSpacePtr DeviceSpace(ADP::ColorSpace::Type type) {
  ADP::ColorSpacePtr space;
  space.New();
  space->type = type;
  return space;
}

// A new colour space of the kind an inline image can carry: a device space,
// or an indexed one over a direct device base with its table in a string.
ADP::ColorSpacePtr InlineColorSpace(const ADP::ColorSpace& space) {
  // The result is built anew rather than sharing the given space, so nothing in it refers to an
  // indirect object. An indexed space whose base is indirect or no device space, or whose table is
  // a stream, is refused with ERR_INCONSISTENCY.
  if (DeviceKind(space.type))
    return DeviceSpace(space.type);
  if (space.type != ADP::ColorSpace::Indexed)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(space.type));
  if (space.indexedBase.IsEmpty() || space.indexedBase.IsIndirect())
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!DeviceKind(space.indexedBase->type))
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(space.indexedBase->type));
  if (!space.lookupStream.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  ADP::ColorSpacePtr indexed = DeviceSpace(ADP::ColorSpace::Indexed);
  indexed->indexedBase = DeviceSpace(space.indexedBase->type);
  indexed->hiVal = space.hiVal;
  indexed->lookupString = space.lookupString;
  return indexed;
}

} // namespace WatermarkDetail

void MeasureWatermarkText(const std::wstring& text, const Font::ConstPtr& font, double size, double spacing,
                          double& width, double& height) {
  using namespace WatermarkDetail;
  // The core is reached through the font, as there is no annotation here to supply one; a font
  // without a core is refused like any other bad argument.
  if (BadTextArguments(text, font, size, spacing) || !font->GetCore())
    MUZ_THROW(ERR_WRONG_PARAM);
  Core& core = *font->GetCore();
  // A standard font given by value is measured through a transient
  // dictionary: measuring adds nothing to the document.
  const ADP::Dictionary_FontPtr dictionary =
      font->GetFontADP().IsEmpty() ? core.CreateStdFontADP(font->GetStandardFont(), true) : font->GetFontADP();
  // Left is enough for measuring: the other alignments only shift shorter lines within the width
  // of the widest. Text without any glyph area, such as a lone line feed, measures 0 by 0.
  const TextLayout layout = LayOut(*core.GetFonts().CacheFont(dictionary), *font, text, size, Watermark::Left, spacing);
  width = layout.box[2] - layout.box[0];
  height = layout.box[3] - layout.box[1];
}

Watermark::Watermark(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(22);
}

Watermark::Watermark(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                     const std::wstring& text, Font::Ptr font, ContentSpace::Unit size, ColorRGB color,
                     Alignment alignment, double spacing, const AngleDegs& angle, const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page),
                 ADP::Dictionary_Annotation::Subtype::Watermark, rect, name) {
  // Refused before AP is created; CreateAppStm tests these again because it can also be called on
  // its own, and adds the checks on spacing, angle and opacity.
  if (text.empty() || !font || !(size > 0) || color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_annotation->AP.New();
  m_annotation->AP->N_Form = CreateAppStm(text, std::move(font), size, color, alignment, spacing, angle, 1.0, N);
}

FormPtrADP Watermark::CreateAppStm(std::wstring text, Font::Ptr font, ContentSpace::Unit size, ColorRGB color,
                                   Alignment alignment, double lineSpacing, const AngleDegs& angle, double opacity,
                                   Appearance appearance) const {
  using namespace WatermarkDetail;
  (void)appearance; // every kind draws the same
  if (text.empty() || !font || !(size > 0) || color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Written as a negated range so that NaN fails too; the error carries the refused value.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  if (!std::isfinite(size) || !std::isfinite(lineSpacing) || !std::isfinite(angle))
    MUZ_THROW(ERR_WRONG_PARAM);
  FormPtrADP form;
  form.New();
  // The text is laid out upright and only the Matrix turns it, so a later change of angle need not
  // touch the content.
  Turn(angle, form->Matrix);
  ADP::Content::Operators operators;
  // Full opacity needs no graphics state: for a stream that lists none, GetOpacity answers 1.
  // Otherwise gs has to be the first operator, so that it applies to everything drawn after it.
  if (opacity != 1) {
    form->Resources.New();
    form->Resources->ExtGState.items["GS0"] = OpacityGraphicsState(opacity);
    operators.push_back(new ADP::Content::Operator_gs("GS0"));
  }
  const ADP::Dictionary_FontPtr dictionary = FontDictionary(*m_core, *font);
  const Helpers::BasicFont::Ptr program = m_core->GetFonts().CacheFont(dictionary);
  const std::vector<double> c = color.GetComponents();
  if (c.size() == 1)
    operators.push_back(new ADP::Content::Operator_g(c[0]));
  else
    operators.push_back(new ADP::Content::Operator_rg(c[0], c[1], c[2]));
  operators.push_back(new ADP::Content::Operator_BT());
  // Resources exists already when an opacity was written; creating it again would lose GS0.
  if (form->Resources.IsEmpty())
    form->Resources.New();
  form->Resources->Font.items["F0"] = dictionary;
  operators.push_back(new ADP::Content::Operator_Tf("F0", size));
  const TextLayout layout = LayOut(*program, *font, text, size, alignment, lineSpacing);
  // Td moves from the start of the current line. The first one goes to the top baseline, the later
  // ones step down by the advance: 12 and then -10 put the second baseline at 2.
  operators.push_back(new ADP::Content::Operator_Td(0, layout.firstBaseline));
  for (size_t k = 0; k < layout.codes.size(); ++k) {
    auto* show = new ADP::Content::Operator_TJ();
    operators.push_back(show);
    if (layout.offsets[k] != 0)
      show->items.emplace_back(layout.offsets[k] / size);
    show->items.emplace_back(layout.codes[k]);
    if (k + 1 < layout.codes.size())
      operators.push_back(new ADP::Content::Operator_Td(0, -layout.advance));
  }
  operators.push_back(new ADP::Content::Operator_ET());
  // The box is that of the glyphs before the turn; readers apply Matrix to it themselves. GetRectC
  // returns this same box.
  std::copy(layout.box, layout.box + 4, form->BBox);
  std::string content;
  ADP::Content::WriteOperators(operators, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(content));
  form->SetData(content);
  // Registered last, when content and box are complete, so a layout that throws leaves no
  // half-made form among the document's objects.
  m_core->GetDocument().AddNewObject(form);
  return form;
}

Watermark::Watermark(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                     Image::Ptr image, const SizeUS& size, const AngleDegs& angle, const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page),
                 ADP::Dictionary_Annotation::Subtype::Watermark, rect, name) {
  if (!image)
    MUZ_THROW(ERR_WRONG_PARAM);
  // An image needs either a stream of its own or pixel data with a width; with neither there is
  // nothing to show.
  if (image->GetImageADP().IsEmpty() && image->GetWidth() == 0)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (!(size.width > 0) || !(size.height > 0))
    MUZ_THROW(ERR_WRONG_PARAM);
  m_annotation->AP.New();
  m_annotation->AP->N_Form = CreateAppStm(std::move(image), size, angle, 1.0, N);
}

FormPtrADP Watermark::CreateAppStm(Image::Ptr image, const SizeUS& size, const AngleDegs& angle, double opacity,
                                   Appearance appearance) const {
  using namespace WatermarkDetail;
  const double width = size.width, height = size.height;
  (void)appearance; // every kind draws the same
  if (!image)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Stream_XObject_ImagePtr& xobject = image->GetImageADP();
  if (xobject.IsEmpty() && image->GetWidth() == 0)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (!(width > 0) || !(height > 0))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(angle))
    MUZ_THROW(ERR_WRONG_PARAM);
  FormPtrADP form;
  form.New();
  double turn[6];
  Turn(angle, turn);
  // An image is painted into the unit square, so Matrix first scales that square to the wanted
  // size and then turns it. A size of 200 by 100 gives (200, 0, 0, 100, 0, 0) at angle 0 and about
  // (0, -200, 100, 0, 0, 0) at 90.
  const double matrix[6] = {width * turn[0], width * turn[1], height * turn[2], height * turn[3], 0, 0};
  std::copy(matrix, matrix + 6, form->Matrix);
  ADP::Content::Operators operators;
  if (opacity != 1) {
    form->Resources.New();
    form->Resources->ExtGState.items["GS0"] = OpacityGraphicsState(opacity);
    operators.push_back(new ADP::Content::Operator_gs("GS0"));
  }
  // An image stream is shared through the resources and drawn by name; without one the pixel data
  // are written into the content itself.
  if (!xobject.IsEmpty()) {
    if (form->Resources.IsEmpty())
      form->Resources.New();
    form->Resources->XObject.items1["Im0"] = xobject;
    operators.push_back(new ADP::Content::Operator_Do("Im0"));
  } else {
    auto* inlineImage = new ADP::Content::Operator_BI_ID_EI();
    operators.push_back(inlineImage);
    inlineImage->width = image->GetWidth();
    inlineImage->height = image->GetHeight();
    inlineImage->bitsPerComponent = image->GetStoredBPC();
    inlineImage->decode = image->GetDecode();
    inlineImage->data = image->GetData();
    const ADP::ColorSpacePtr& space = image->GetColorSpaceADP();
    // Content cannot refer to an indirect object, so an indirect colour space goes into the
    // resources and the inline image names it. A direct one is rebuilt in the form an inline image
    // can hold, or refused.
    if (!space.IsEmpty() && space.IsIndirect()) {
      if (form->Resources.IsEmpty())
        form->Resources.New();
      form->Resources->ColorSpace.items["CS0"] = space;
      inlineImage->colorSpaceName = "CS0";
    } else if (!space.IsEmpty()) {
      inlineImage->colorSpace = InlineColorSpace(*space);
    }
  }
  // The unit square the image fills; its size on the page comes from Matrix alone.
  std::fill(form->BBox, form->BBox + 4, 0.0);
  form->BBox[2] = form->BBox[3] = 1;
  std::string content;
  ADP::Content::WriteOperators(operators, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(content));
  form->SetData(content);
  // A stream is only ever an indirect object: an image stream that no file
  // holds yet joins the document with the form that shows it.
  if (!xobject.IsEmpty() && !xobject.IsIndirect())
    m_core->GetDocument().AddNewObject(xobject);
  m_core->GetDocument().AddNewObject(form);
  return form;
}

void Watermark::CheckWatermark() const {
  // Run at the start of the public getters and setters: the subtype is a plain field of the
  // dictionary, so it is tested on each call and not just at construction.
  Check();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Watermark)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
}

// The stream that speaks for the whole annotation: N itself, else its state "On". The result is an
// empty handle when there is neither, also when only "Off" exists, and callers must test for that.
FormPtrADP Watermark::NormalForm() const {
  FormPtrADP form;
  if (m_annotation->AP.IsEmpty())
    return form;
  const ADP::Dictionary_Appearance& ap = *m_annotation->AP;
  if (!ap.N_Form.IsEmpty())
    return ap.N_Form;
  if (!ap.N_Dictionary.IsEmpty()) {
    const auto it = ap.N_Dictionary->items.find("On");
    if (it != ap.N_Dictionary->items.end())
      form = it->second;
  }
  return form;
}

RectAltC Watermark::GetRectC() const {
  CheckWatermark();
  const FormPtrADP form = NormalForm();
  if (form.IsEmpty()) {
    // Without a stream the Rect stands for its own content box.
    const RectAltUS rect = GetRect();
    return RectAltC(rect.x1, rect.y1, rect.x2, rect.y2);
  }
  // The box as stored, in the form's own space: neither Matrix nor the fit to Rect is applied,
  // which is what TransMtxF adds.
  return RectAltC(form->BBox[0], form->BBox[1], form->BBox[2], form->BBox[3]);
}

MatrixC2US Watermark::GetTransMtxF() const {
  double m[6];
  TransMtxF(m);
  return MatrixC2US(m[0], m[1], m[2], m[3], m[4], m[5]);
}

void Watermark::TransMtxF(double matrix[6]) const {
  CheckWatermark();
  const FormPtrADP form = NormalForm();
  if (form.IsEmpty()) {
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    std::copy(identity, identity + 6, matrix);
    return;
  }
  const double box[4] = {form->BBox[0], form->BBox[1], form->BBox[2], form->BBox[3]};
  // The fit is taken from the box after Matrix, not from BBox itself, since a turned form covers a
  // different upright box. The product then applies Matrix first and the fit second; swapped, the
  // turn would act on the already fitted result.
  const RectAltUS turned = WatermarkDetail::TransformedBox(box, form->Matrix);
  const MatrixC2C m = CreateFitMtx(turned, GetRect());
  const double fit[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  MultiplyMatrix(form->Matrix, fit, matrix);
}

AngleDegs Watermark::GetRotation() const {
  CheckWatermark();
  const FormPtrADP form = NormalForm();
  if (form.IsEmpty())
    return 0;
  const double width = form->BBox[2] - form->BBox[0];
  // This is the bottom edge of BBox as Matrix leaves it; its direction gives the angle. The fit to
  // Rect is not considered.
  const double dx = width * form->Matrix[0], dy = width * form->Matrix[1];
  const double length = std::sqrt(dx * dx + dy * dy);
  // A box without width, or a Matrix that collapses the edge, has no direction and counts as
  // unturned.
  if (!(length > 0) || !std::isfinite(length))
    return 0;
  // The ratios are clamped because rounding can push them just past 1, where acos and asin give
  // NaN.
  const double a = std::acos(std::max(-1.0, std::min(1.0, dx / length))) * 180 / 3.14159265358979;
  const double s = std::asin(std::max(-1.0, std::min(1.0, dy / length))) * 180 / 3.14159265358979;
  // acos alone cannot tell the two directions apart, so the sign of asin decides. A clockwise
  // quarter turn has dy/length -1, giving a 90 and s -90, hence 90; the opposite one gives s 90
  // and 360 - 90 = 270. An unturned edge gives 360, which Normalise makes 0.
  return WatermarkDetail::Normalise(s >= 0 ? 360 - a : a);
}

void Watermark::SetRotation(const AngleDegs& angle) {
  using namespace WatermarkDetail;
  CheckWatermark();
  if (!std::isfinite(angle))
    MUZ_THROW(ERR_WRONG_PARAM);
  const double current = GetRotation();
  if (angle == current)
    return;
  const RectAltUS rect = GetRect();
  const FormPtrADP normal = NormalForm();
  // Without a normal stream there is nothing to turn; the call ends quietly and changes nothing.
  if (normal.IsEmpty())
    return;
  const double box[4] = {normal->BBox[0], normal->BBox[1], normal->BBox[2], normal->BBox[3]};
  const MatrixC2C m = CreateFitMtx(TransformedBox(box, normal->Matrix), rect);
  const double fit[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  if (!(box[0] < box[2]) || !(box[1] < box[3]))
    return;
  // The streams are turned by the difference, not to the target: from 30 to 10 the delta is -20,
  // normalised to 340 clockwise.
  const double delta = Normalise(angle - current);
  double turn[6], mt[6], all[6];
  Turn(delta, turn);
  MultiplyMatrix(normal->Matrix, turn, mt);
  MultiplyMatrix(mt, fit, all);
  const RectAltUS turned = TransformedBox(box, all);
  // The new Rect is the upright box of the turned content, moved back onto the old centre. Where
  // the fit changes nothing, a 200 by 100 content in (0,0,200,100) turned by 90 has the box
  // (0,-200,100,0); dx 50 and dy 150 place it at (50,-50,150,150).
  const double dx = (rect.x1 + rect.x2) / 2 - (turned.x1 + turned.x2) / 2;
  const double dy = (rect.y1 + rect.y2) / 2 - (turned.y1 + turned.y2) / 2;
  const RectAltUS placed(turned.x1 + dx, turned.y1 + dy, turned.x2 + dx, turned.y2 + dy);
  // Tested before the first change, so a refused angle leaves both Rect and streams as they were.
  for (double v : {placed.x1, placed.y1, placed.x2, placed.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  SetModificationDate();
  SetRect(placed);
  // A stream that serves two slots is turned once: turned again it would
  // stand at twice the angle.
  bool (Watermark::*update)(FormPtrADP, const AngleDegs&) = &Watermark::UpdateAppStm;
  std::vector<FormPtrADP> done;
  for (const Slot& slot : AppearanceSlots(m_annotation)) {
    if (std::find(done.begin(), done.end(), slot.form) != done.end())
      continue;
    done.push_back(slot.form);
    (this->*update)(slot.form, delta);
  }
}

double Watermark::GetOpacity() const {
  CheckWatermark();
  const FormPtrADP form = NormalForm();
  if (form.IsEmpty()) {
    // Two errors tell the cases apart: an "On" entry that leads to no stream is
    // ERR_OBJECT_NOT_FOUND, no usable normal appearance at all is ERR_PDF_STRUCTURE. SetOpacity
    // passes both on, as it asks for the current value first.
    const auto& ap = m_annotation->AP;
    if (!ap.IsEmpty() && ap->N_Form.IsEmpty() && !ap->N_Dictionary.IsEmpty() &&
        ap->N_Dictionary->items.count("On"))
      MUZ_THROW(ERR_OBJECT_NOT_FOUND);
    MUZ_THROW(ERR_PDF_STRUCTURE);
  }
  // The first graphics state in key order speaks for the stream, and only
  // when it sets both alphas.
  if (!form->Resources.IsEmpty() && !form->Resources->ExtGState.items.empty()) {
    const auto& first = form->Resources->ExtGState.items.begin()->second;
    // Stroking and filling alpha may differ, and their mean is reported: 0.4 and 0.6 give 0.5.
    if (!first.IsEmpty() && !first->CA.IsEmpty() && !first->ca.IsEmpty())
      return (first->CA->GetDouble() + first->ca->GetDouble()) * 0.5;
  }
  return 1;
}

void Watermark::SetOpacity(double opacity) {
  using namespace WatermarkDetail;
  CheckWatermark();
  // Refuses negative values and NaN; the upper limit of 1 is tested in UpdateAppStm.
  if (!(opacity >= 0))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  if (opacity == GetOpacity())
    return;
  // Picks the overload that takes an opacity; the other UpdateAppStm takes an angle and turns the
  // stream.
  bool (Watermark::*update)(FormPtrADP, double) = &Watermark::UpdateAppStm;
  const std::vector<Slot> slots = AppearanceSlots(m_annotation);
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    // The update reports false only at opacity 1, when a stream has graphics states but none with
    // both alphas. Such a stream is taken out of AP below unless it is the first slot.
    const bool updated = (this->*update)(slot.form, opacity);
    // The normal appearance stays whatever its update says.
    if (updated || i == 0)
      continue;
    ADP::Dictionary_Appearance& ap = *m_annotation->AP;
    if (slot.states.IsEmpty()) {
      if (m_annotation->AP.IsIndirect())
        m_annotation->AP.MarkModified();
      else
        Modify();
      ap.*slot.entry = FormPtrADP();
    } else {
      // The change is recorded on the nearest indirect holder of the entry: the state dictionary,
      // else AP, else the annotation.
      if (slot.states.IsIndirect())
        slot.states.MarkModified();
      else if (m_annotation->AP.IsIndirect())
        m_annotation->AP.MarkModified();
      else
        Modify();
      ADP::Dictionary_Appearance::StatesPtr states = slot.states;
      states->items.erase(slot.state);
    }
  }
  SetModificationDate();
}

// Gives a stream the opacity by rewriting the graphics states that set both CA and ca. When there
// are none, a new state GS0 is added and a gs operator put in front of the content. At opacity 1
// the two keys are removed instead and the content is left alone; a stream without any graphics
// state is then refused with ERR_INCONSISTENCY.
bool Watermark::UpdateAppStm(FormPtrADP stream, double opacity) {
  using namespace WatermarkDetail;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  const ADP::Memory::AutoLockPtr pin(stream);
  auto& resources = stream->Resources;
  const bool states = !resources.IsEmpty() && !resources->ExtGState.items.empty();
  bool any = false;
  if (states) {
    const ADP::Memory::AutoLockPtr pinResources(resources);
    for (auto& entry : resources->ExtGState.items) {
      ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs = entry.second;
      // A state with only one of the two alphas is left as it is, matching GetOpacity, which
      // ignores such a state as well.
      if (gs.IsEmpty() || gs->CA.IsEmpty() || gs->ca.IsEmpty())
        continue;
      // A direct object is written as part of its holder, so the mark goes to the state, else the
      // resources, else the stream.
      if (gs.IsIndirect())
        gs.MarkModified();
      else if (resources.IsIndirect())
        resources.MarkModified();
      else
        stream.MarkModified();
      if (opacity == 1) {
        gs->CA.Reset();
        gs->ca.Reset();
      } else {
        gs->CA = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(opacity));
        gs->ca = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(opacity));
      }
      any = true;
    }
  }
  if (opacity == 1) {
    if (!states)
      MUZ_THROW(ERR_INCONSISTENCY);
    return any;
  }
  // The content already refers to the rewritten states by name, so it need not be parsed or
  // written again.
  if (any)
    return true;
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(stream->GetData()), PDF_1_7, false, operators);
  // The stream is recorded whatever holds the resources: its content changes.
  stream.MarkModified();
  if (resources.IsEmpty())
    resources.New();
  else if (resources.IsIndirect())
    resources.MarkModified();
  resources->ExtGState.items["GS0"] = OpacityGraphicsState(opacity);
  // It has to come first: a gs placed later would leave the marks before it at their old opacity.
  operators.push_front(new ADP::Content::Operator_gs("GS0"));
  std::string content;
  ADP::Content::WriteOperators(operators, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(content));
  stream->SetData(content);
  return true;
}

// Turns relative to the present position: two calls with 90 leave the stream at 180. SetRotation
// therefore passes the difference and visits each stream once.
bool Watermark::UpdateAppStm(FormPtrADP stream, const AngleDegs& angle) {
  if (stream.IsEmpty() || !std::isfinite(angle))
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::AutoLockPtr pin(stream);
  stream.MarkModified();
  double turn[6], matrix[6];
  WatermarkDetail::Turn(angle, turn);
  // The turn is applied after the existing Matrix, about the origin. Rect is not touched here, so
  // a caller that wants the content to keep its scale has to adapt it, as SetRotation does.
  MultiplyMatrix(stream->Matrix, turn, matrix);
  std::copy(matrix, matrix + 6, stream->Matrix);
  return true;
}

MatrixUS2US Watermark::GetMatrix() const {
  CheckWatermark();
  const auto& fixed = m_annotation->watermark.FixedPrint;
  // Reading never creates the dictionary: without FixedPrint the result is a default matrix, and
  // the two translations read as 0.
  if (fixed.IsEmpty())
    return MatrixUS2US();
  const double* m = fixed->Matrix;
  return MatrixUS2US(m[0], m[1], m[2], m[3], m[4], m[5]);
}

double Watermark::GetTranslationHor() const {
  CheckWatermark();
  return m_annotation->watermark.FixedPrint.IsEmpty() ? 0 : m_annotation->watermark.FixedPrint->H;
}

double Watermark::GetTranslationVer() const {
  CheckWatermark();
  return m_annotation->watermark.FixedPrint.IsEmpty() ? 0 : m_annotation->watermark.FixedPrint->V;
}

namespace WatermarkDetail {
// Returns the FixedPrint to write to, created when absent, after marking whatever holds it. A new
// or direct one is written with the annotation, an indirect one as an object of its own.
ADP::Memory::SwapablePtr<ADP::Dictionary_FixedPrint> TouchFixedPrint(AnnotationPtrADP annotation) {
  auto& fixed = annotation->watermark.FixedPrint;
  if (fixed.IsEmpty()) {
    annotation.MarkModified();
    fixed.New();
  } else if (fixed.IsIndirect()) {
    fixed.MarkModified();
  } else {
    annotation.MarkModified();
  }
  return fixed;
}
} // namespace WatermarkDetail

// An indirect FixedPrint is a holder of its own: only it is recorded.
void Watermark::ModifyForFixedPrint() const {
  const auto& fixed = m_annotation->watermark.FixedPrint;
  if (fixed.IsEmpty() || !fixed.IsIndirect())
    Modify();
}

void Watermark::SetMatrix(const MatrixUS2US& matrix) {
  CheckWatermark();
  const double values[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
  // All six numbers are tested before anything is created or marked, so a refused matrix leaves no
  // empty FixedPrint behind.
  for (int i = 0; i < 6; ++i)
    if (!std::isfinite(values[i]))
      MUZ_THROW(ERR_WRONG_PARAM);
  ModifyForFixedPrint();
  auto fixed = WatermarkDetail::TouchFixedPrint(m_annotation);
  std::copy(values, values + 6, fixed->Matrix);
}

void Watermark::SetTranslationHor(double h) {
  CheckWatermark();
  if (!std::isfinite(h))
    MUZ_THROW(ERR_WRONG_PARAM);
  ModifyForFixedPrint();
  // On an annotation without FixedPrint this also creates one, whose other entries keep their
  // initial values.
  WatermarkDetail::TouchFixedPrint(m_annotation)->H = h;
}

void Watermark::SetTranslationVer(double v) {
  CheckWatermark();
  if (!std::isfinite(v))
    MUZ_THROW(ERR_WRONG_PARAM);
  ModifyForFixedPrint();
  WatermarkDetail::TouchFixedPrint(m_annotation)->V = v;
}

void Watermark::SetRect(const RectAltUS& rect) {
  CheckWatermark();
  // Has to be read before the base stores the new rectangle, as the ratios below need the old
  // size.
  const RectAltUS old = GetRect();
  Annotation::SetRect(rect);
  const auto& stored = m_annotation->watermark.FixedPrint;
  if (stored.IsEmpty())
    return;
  const double oldWidth = old.x2 - old.x1, oldHeight = old.y2 - old.y1;
  // A Rect without width or height gives no ratio: the translations stay.
  if (oldWidth == 0 || oldHeight == 0)
    return;
  // The offsets follow the size of Rect: when the width goes from 200 to 100, sx is 0.5, so a
  // Matrix[4] of 20 becomes 10 and an H of 0.4 becomes 0.2. The first four numbers of Matrix are
  // not scaled.
  const double sx = (rect.x2 - rect.x1) / oldWidth, sy = (rect.y2 - rect.y1) / oldHeight;
  const double e = stored->Matrix[4] * sx, f = stored->Matrix[5] * sy, h = stored->H * sx, v = stored->V * sy;
  // One result that is not finite keeps all four old values; the new Rect stays stored.
  for (double value : {e, f, h, v})
    if (!std::isfinite(value))
      return;
  // Moving Rect without resizing it gives ratios of 1, and FixedPrint is then not marked as
  // changed.
  if (e == stored->Matrix[4] && f == stored->Matrix[5] && h == stored->H && v == stored->V)
    return;
  auto fixed = WatermarkDetail::TouchFixedPrint(m_annotation);
  fixed->Matrix[4] = e;
  fixed->Matrix[5] = f;
  fixed->H = h;
  fixed->V = v;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
