/*
 * Draws the normal, rollover and down looks of a push button and keeps them in step with its
 * caption, icon, colours, border and font. CreateAppStm does the main work: it reads the
 * properties anew, lays down background, border, icon and caption in that order and writes one
 * stream. BuildAppStms runs it for the three kinds, RenderValue for a temporary stream. Setters
 * store a property first and then patch or rebuild, because the drawing reads it back from the
 * widget. The button holds no value, so its default look is its present one.
 */
#include "pdf/dal/forms/PushButton.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/forms/FieldAppearance.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/helpers/TypeSetter.h"
#include "pdf/dal/forms/WidgetDrawing.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/FieldRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PushButtonDetail {

typedef ADP::Dictionary_InteractiveForm_Field Field;
typedef ADP::Dictionary_Appearance AP;

// States and Single treat whatever is neither Normal nor Rollover as Down, so another kind has to
// be refused before it reaches them.
void CheckAppearance(FormField::Appearance appearance) {
  if (appearance != FormField::Normal && appearance != FormField::Rollover && appearance != FormField::Down)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(appearance));
}

// Non-finite coordinates are never written; a box beyond 1e7 would size
// its appearance past every page.
void CheckRect(const RectAltUS& rect) {
  for (double v : {rect.x1, rect.y1, rect.x2, rect.y2})
    if (!std::isfinite(v) || std::fabs(v) > 1e7)
      MUZ_THROW(ERR_WRONG_PARAM, v);
}

// Marks the holder of the widget's /AP for a change of its entries.
void TouchAP(const FormField::FieldPtrADP& widget) {
  // An indirect /AP is an object of its own and is marked itself; a direct one is written as part
  // of the widget, so the widget is marked.
  if (widget->AP.IsIndirect())
    widget->AP.MarkModified();
  else
    widget.MarkModified();
}

// A kind's entries of /AP.
AP::StatesPtr& States(AP& ap, FormField::Appearance kind) {
  // A reference is returned so that callers can reset or assign the entry in place.
  return kind == FormField::Normal ? ap.N_Dictionary : kind == FormField::Rollover ? ap.R_Dictionary : ap.D_Dictionary;
}
// The single stream of a kind, the counterpart of its state dictionary. BuildAppStms and
// SetCaption empty the dictionary when they draw this one.
AP::FormPtr& Single(AP& ap, FormField::Appearance kind) {
  return kind == FormField::Normal ? ap.N_Form : kind == FormField::Rollover ? ap.R_Form : ap.D_Form;
}

// An exact match on three equal components: {0.6, 0.6, 0.6} matches 0.6, while a one-component
// grey of 0.6 does not.
bool Is(const std::vector<double>& c, double v) { return c.size() == 3 && c[0] == v && c[1] == v && c[2] == v; }

} // namespace PushButtonDetail

PushButton::PushButton(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::PushButton, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

PushButton::PushButton(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::PushButton, std::move(core), std::move(page)) {
  using namespace PushButtonDetail;
  // The form is ready for fields now, whether this button is refused or not.
  // A partial name: a full stop would split it.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Name, rectangle and font are checked before the dictionary is made, so a refused button adds
  // no field object to the document.
  PushButtonDetail::CheckRect(rect);
  const StandardFontInfo helvetica = GetStandardFontInfo(StandardFontHelvetica);
  if (helvetica.postScriptName.empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  FieldPtrADP field;
  field.New();
  m_core->GetDocument().AddNewObject(field);
  m_field = field;
  // Field and widget are the same dictionary here, so what is set through f below serves both.
  m_widget = field;
  Field& f = *field;
  f.FTValue = Field::FT_Btn;
  f.T.Reset(new ADP::TextString(name));
  f.FfValue.Reset(new ADP::Integer(static_cast<int64_t>(Field::Ff_Pushbutton)));
  SetDA(helvetica.shortName, {0, 0, 0}, 10);
  f.IsWidget = 1;
  f.Rect[0] = rect.x1;
  f.Rect[1] = rect.y1;
  f.Rect[2] = rect.x2;
  f.Rect[3] = rect.y2;
  f.P = m_page;
  f.FValue = Field::F_Print;
  f.HValue = Field::H_P;
  f.MK.New();
  f.MK->BC.present = true;
  // CreateAppStm compares against exactly these greys, 0.6 and 0.83, together with the template
  // mark set below. Changing them here alone would lose the blue rollover and down colours.
  f.MK->BC.components = {0.6, 0.6, 0.6};
  f.MK->BG.present = true;
  f.MK->BG.components = {0.83, 0.83, 0.83};
  f.BS.New();
  f.BS->W = 1;
  f.BS->S = ADP::Dictionary_BorderStyle::S::S;
  f.BS->D.clear();
  f.APTemplateValue = Field::APTemplate_Gray;
  m_core->AddFieldToInteractiveForm(field);
  AddWidgetToPage(field);
  // Comes last because the build reads caption, font, colours and border back from the dictionary
  // filled above.
  BuildAppStms();
}

std::wstring PushButton::GetCaption(Appearance appearance) const {
  Validate();
  PushButtonDetail::CheckAppearance(appearance);
  if (m_widget->MK.IsEmpty())
    return std::wstring();
  const ADP::Dictionary_AppearanceCharacteristics& mk = *m_widget->MK;
  const auto& own = appearance == Rollover ? mk.RC : appearance == Down ? mk.AC : mk.CA;
  // Rollover and down fall back to the normal caption only when they have no entry. An entry with
  // empty text counts as their own and gives an empty caption.
  const auto& text = own.IsEmpty() ? mk.CA : own;
  return text.IsEmpty() ? std::wstring() : KOB::U16ToWStr(text->text);
}

void PushButton::SetCaption(Appearance appearance, std::wstring caption) {
  using namespace PushButtonDetail;
  // This call also validates the button and refuses an unknown appearance, so the code below can
  // rely on one of the three kinds.
  const std::wstring current = GetCaption(appearance);
  if (caption == current)
    return;
  // The object that will hold the change is marked before it changes: the widget when /MK is new
  // or direct, /MK itself when it is indirect.
  if (m_widget->MK.IsEmpty()) {
    m_widget.MarkModified();
    m_widget->MK.New();
  } else if (m_widget->MK.IsIndirect()) {
    m_widget->MK.MarkModified();
  } else {
    m_widget.MarkModified();
  }
  ADP::Dictionary_AppearanceCharacteristics& mk = *m_widget->MK;
  const std::u16string text = KOB::WStrToU16(caption);
  // Rollover and down without a caption borrow the normal one, so the old text is stored as their
  // own first. With CA "OK" and no RC or AC, setting "Go" leaves CA "Go" and RC and AC "OK", which
  // keeps the two streams not redrawn here correct.
  if (appearance == Normal) {
    const std::u16string shown = mk.CA.IsEmpty() ? std::u16string() : mk.CA->text;
    if (mk.RC.IsEmpty())
      mk.RC.Reset(new ADP::TextString(shown));
    if (mk.AC.IsEmpty())
      mk.AC.Reset(new ADP::TextString(shown));
    mk.CA.Reset(new ADP::TextString(text));
  } else if (appearance == Rollover) {
    mk.RC.Reset(new ADP::TextString(text));
  } else {
    mk.AC.Reset(new ADP::TextString(text));
  }
  // Captions are never patched, so true means that this kind has no stream to update. Past this
  // point /AP is known to exist, which the dereference below needs.
  if (UpdateAppStms(appearance, caption))
    return;
  AP& ap = *m_widget->AP;
  AP::StatesPtr& states = States(ap, appearance);
  AP::FormPtr& single = Single(ap, appearance);
  // A state dictionary gives way to one stream of the caption.
  if (!states.IsEmpty()) {
    TouchAP(m_widget);
    states.Reset();
  }
  // An existing stream is refilled in place, so /AP does not change. A new one is needed after a
  // state dictionary was dropped, and then the holder of /AP is marked.
  if (!single.IsEmpty()) {
    CreateAppStm(appearance, single);
  } else {
    TouchAP(m_widget);
    single = CreateNewAppStm(appearance);
  }
}

// True says that nothing is left to redraw, also when the widget has no /AP or no stream of this
// kind; false asks the caller to build the look.
bool PushButton::UpdateAppStms(Appearance appearance, std::wstring caption) {
  using namespace PushButtonDetail;
  CheckAppearance(appearance);
  if (m_widget->AP.IsEmpty())
    return true;
  AP& ap = *m_widget->AP;
  const AP::StatesPtr& states = States(ap, appearance);
  if (!states.IsEmpty()) {
    for (const auto& entry : states->items)
      if (!UpdateAppStm(entry.second, caption))
        return false;
    return true;
  }
  const AP::FormPtr& single = Single(ap, appearance);
  return single.IsEmpty() ? true : UpdateAppStm(single, caption);
}

// The layout of a caption depends on its text, so this answers false and SetCaption builds the
// stream again.
bool PushButton::UpdateAppStm(FormPtrADP, std::wstring) { return false; }

Action::Ptr PushButton::GetAction() const {
  Validate();
  if (m_widget->A.IsEmpty())
    return Action::Ptr();
  return Action::Create(m_widget->A, m_core);
}

void PushButton::SetAction(Action::Ptr action) {
  Validate();
  if (action) {
    // The object is made before the widget is marked, so a failure here leaves the widget and its
    // present action untouched.
    const auto made = action->MakeADPObject();
    m_widget.MarkModified();
    m_widget->A = made;
    return;
  }
  // A null action removes /A; if there is none, the widget is not marked.
  if (m_widget->A.IsEmpty())
    return;
  m_widget.MarkModified();
  m_widget->A.Reset();
}

// Reads all properties, lets PrepareAppStm set box, matrix and resources, then collects operators
// in ops and writes them in one step at the end. The order of the operators is the painting order.
void PushButton::CreateAppStm(Appearance appearance, FormPtrADP stream) const {
  using namespace PushButtonDetail;
  using WidgetDrawing::Finite;
  using WidgetDrawing::Ops;
  // The undo step keeps the stream as it was before any of it changes, also
  // when the build then fails. An empty handle is refused by the typed
  // pointer once it is reached ("MUZ::ERR_MM_GENERAL_FAILURE").
  stream.MarkModified();
  const std::wstring caption = GetCaption(appearance);
  const RectAltUS rect = GetRect();
  const double w = Finite(rect.x2 - rect.x1), h = Finite(rect.y2 - rect.y1);
  const int32_t rotation = GetRotation().degrees;
  std::string fontName = GetDAFontName();
  double fs = GetFontSize();
  // A size the default appearance cannot mean is read as automatic.
  if (!(fs > 0)) {
    ADP::Warn("default appearance size is not above 0; the caption is set at 10");
    fs = 10;
  }
  const std::vector<double> textColor = GetDAColor();
  const int32_t style = static_cast<int32_t>(GetBorderStyle());
  const std::vector<double> bc = GetBorderColorRaw();
  const double borderWidth = GetBorderLineWidth();
  const std::vector<double> dashes = GetBorderDashPattern().dashes;
  const std::vector<double> bg = GetBGColorRaw();
  const bool templated = m_widget->APTemplateValue != Field::APTemplate_None;
  // The blue rollover and down colours apply only while the template mark and both default greys
  // are in place. Any other border or background colour turns them off for both.
  const bool templateLook = templated && Is(bc, 0.6) && Is(bg, 0.83);

  const RectAltUS box = PrepareAppStm(stream, w, h, rotation);
  // Measured in the form's own space, where the content is drawn; on a turned widget they come
  // from the turned box and not from w and h.
  const double W = box.x2 - box.x1, H = box.y2 - box.y1;
  // The corner radius is a quarter of the font size, at most half the shorter side: a box of 80 by
  // 20 at size 10 gives min(10, 2.5) = 2.5. The border width has the same cap, so the area inside
  // it does not fall below zero.
  const double R = std::min(std::min(W, H) * 0.5, fs * 0.25);
  const double bw = std::min(std::min(W, H) * 0.5, borderWidth);
  const double hw = bw * 0.5;

  Ops ops;
  ops.Re(0, 0, W, H).n();
  // No components means no fill. Outside the template look, rollover is filled like normal and
  // down gets the colour with the factor 0.8.
  if (!bg.empty()) {
    if (appearance == Rollover && templateLook)
      ops.Color({216 / 255.0, 243 / 255.0, 254 / 255.0}, false, 1);
    else if (appearance == Down && templateLook)
      ops.Color({179 / 255.0, 231 / 255.0, 252 / 255.0}, false, 1);
    else
      ops.Color(bg, false, appearance == Down ? 0.8 : 1);
    ops.RoundRect(0, 0, W, H, R).f();
  }
  if (!bc.empty()) {
    std::vector<double> c = bc;
    if (templateLook && appearance == Rollover)
      c = {161 / 255.0, 225 / 255.0, 251 / 255.0};
    else if (templateLook && appearance == Down)
      c = {82 / 255.0, 195 / 255.0, 247 / 255.0};
    ops.LineWidth(bw);
    auto path = [&]() -> Ops& {
      // A stroke is centred on its path, so the path lies half a line width inside: with bw 1 it
      // runs at 0.5 and the stroke covers 0 to 1. The radius shrinks by the same half.
      if (templated)
        return ops.RoundRect(hw, hw, W - bw, H - bw, R - hw);
      return ops.Re(hw, hw, W - bw, H - bw);
    };
    const bool down = appearance == Down;
    // Two-tone border: the full outline is stroked with the first factor, then the bottom and
    // right edges again with the second. Pressing a style 2 button swaps 1.25 and 0.8, so the
    // lighter and darker sides change places.
    if (style == 2 || style == 3) {
      const double first = style == 2 ? (down ? 0.8 : 1.25) : (down ? 4.0 / 7.0 : 0.8);
      const double second = style == 2 ? (down ? 1.25 : 0.8) : (down ? 1.75 : 1.25);
      const double t = templated ? R : bw;
      ops.Color(c, true, first);
      path().S().q();
      ops.Color(c, true, second);
      // The clip is the band along the bottom and right edges, cut diagonally at the corners (0,0)
      // and (W,H). The q before it and the Q after it keep this clip from the icon and caption.
      ops.M(0, 0).L(t, t).L(W - t, t).L(W - t, H - t).L(W, H).L(W, 0).h().W().n();
      path().S().Q();
    } else if (style == 4) {
      ops.Color(c, true, 1);
      // Only the bottom edge shows. With a template the rounded outline is clipped to a trapezoid
      // R high; without one a single line at height hw covers 0 to bw.
      if (templated) {
        ops.q().M(0, 0).L(R, R).L(W - R, R).L(W, 0).h().W().n();
        path().S().Q();
      } else {
        ops.ButtCap().M(0, hw).L(W, hw).S();
      }
    } else {
      ops.Color(c, true, 1);
      if (style == 1)
        ops.Dash(dashes);
      path().S();
    }
    if (bw > W - bw || bw > H - bw)
      ops.Re(0, 0, 0, 0);
    else
      ops.Re(bw, bw, W - 2 * bw, H - 2 * bw);
    // This clip is not undone, so the icon and caption that follow cannot run over the border.
    ops.W().n();
  }

  // The icon of the kind (falling back to the normal one) keeps its place:
  // rebuilding never drops the artwork the button came with.
  const int32_t tp = m_widget->MK.IsEmpty() ? 0 : static_cast<int32_t>(m_widget->MK->TP);
  FormPtrADP icon;
  if (!m_widget->MK.IsEmpty()) {
    const auto& mk = *m_widget->MK;
    // Rollover and down use their own icon if they have one and otherwise the normal icon, which
    // may be empty too.
    icon = appearance == Rollover && !mk.RI.IsEmpty() ? mk.RI : appearance == Down && !mk.IX.IsEmpty() ? mk.IX : mk.I;
  }
  double ix1 = bw, iy1 = bw, ix2 = W - bw, iy2 = H - bw; // the icon's area
  double cx1 = bw, cy1 = bw, cx2 = W - bw, cy2 = H - bw; // the caption's area
  // With tp 0 the icon is hidden and the caption has the whole inner area.
  const bool showIcon = !icon.IsEmpty() && tp != 0;
  // Icon only: no caption, also when there is no icon to show.
  const bool showCaption = tp != 1;
  // Only 2 to 5 divide the area. For other values that show both, icon and caption share the full
  // inner area and the caption is drawn on top.
  if (showIcon && showCaption && tp >= 2 && tp <= 5) {
    // Room for one caption line, at most half the height: size 10 asks for 14, and an inner height
    // of 40 allows 20, so the band is 14.
    const double band = std::min((iy2 - iy1) * 0.5, fs * 1.2 + 2);
    const double column = (ix2 - ix1) * 0.5;
    // The caption goes below the icon for 2, above it for 3, to its right for 4 and to its left
    // for 5. With an inner area from 1 to 41 and a band of 14, case 2 gives the caption 1 to 15
    // and the icon 15 to 41.
    switch (tp) {
    case 2: iy1 += band, cy2 = cy1 + band; break;
    case 3: iy2 -= band, cy1 = cy2 - band; break;
    case 4: ix2 -= column, cx1 = ix2; break;
    default: ix1 += column, cx2 = ix1; break;
    }
  }
  if (showIcon && ix2 > ix1 && iy2 > iy1) {
    const double* b = icon->BBox;
    const double* m = icon->Matrix;
    double xs[4], ys[4];
    const double px[4] = {b[0], b[2], b[2], b[0]}, py[4] = {b[1], b[1], b[3], b[3]};
    // All four corners go through the icon's matrix, because under a turn or skew two opposite
    // corners no longer give the extent.
    for (int i = 0; i < 4; ++i) {
      xs[i] = m[0] * px[i] + m[2] * py[i] + m[4];
      ys[i] = m[1] * px[i] + m[3] * py[i] + m[5];
    }
    const double tx1 = *std::min_element(xs, xs + 4), tx2 = *std::max_element(xs, xs + 4);
    const double ty1 = *std::min_element(ys, ys + 4), ty2 = *std::max_element(ys, ys + 4);
    // Both extents are divisors below; an icon without width or height is left out.
    if (tx2 > tx1 && ty2 > ty1) {
      // Proportional, centred in its area.
      const double s = std::min((ix2 - ix1) / (tx2 - tx1), (iy2 - iy1) / (ty2 - ty1));
      // Centres the scaled icon and takes off its own origin. An icon of 10 by 10 in an area of 40
      // by 20 at the origin gets s = min(4, 2) = 2, ex = (40 - 20) / 2 = 10 and ey = 0.
      const double ex = ix1 + ((ix2 - ix1) - (tx2 - tx1) * s) * 0.5 - tx1 * s;
      const double ey = iy1 + ((iy2 - iy1) - (ty2 - ty1) * s) * 0.5 - ty1 * s;
      // Extreme boxes can make these values infinite. The icon is then skipped, so no such number
      // reaches the stream, and the caption is still drawn.
      if (std::isfinite(s) && std::isfinite(ex) && std::isfinite(ey)) {
        ops.q().Re(ix1, iy1, ix2 - ix1, iy2 - iy1).W().n();
        ops.Add(new ADP::Content::Operator_cm(s, 0, 0, s, ex, ey));
        ops.Add(new ADP::Content::Operator_Do("Ic0")).Q();
        FormPtrADP target = stream;
        // PrepareAppStm may have replaced the resources with a copy of /DR, so the icon can be
        // entered only after it. The key must equal the name given to the Do operator above.
        if (target->Resources.IsEmpty())
          target->Resources.New();
        ADP::Dictionary_ResourcePtr resources = target->Resources;
        resources->XObject.items3["Ic0"] = icon;
      }
    }
  }
  // The layout refuses an area the border leaves empty and a box it cannot
  // draw: the look is not made.
  if (showCaption) {
    Helpers::BasicFont::Ptr font;
    try {
      font = GetBasicFont(fontName);
    } catch (const KOB::Errors&) {
      // A name the form does not know, or a font that cannot be loaded, is
      // a bad entry of the default appearance: Helvetica serves instead.
      ADP::Warn("default appearance font cannot be used; the caption is set in Helv");
      // The name has to change along with the font, because it is what the text operators refer
      // to.
      fontName = "Helv";
      font = m_core->GetFonts().CacheFont(m_core->CreateStdFontADP(StandardFontHelvetica, true));
    }
    // The layout's positions are relative to its box's lower-left corner:
    // the box is the whole form, and the caption's area lies inside it by
    // the offsets (the border's width on every side without an icon).
    Helpers::TypeSetter::Options options;
    options.left = 0;
    options.bottom = 0;
    options.right = W;
    options.top = H;
    options.leftOffset = cx1;
    options.bottomOffset = cy1;
    // Right and top offsets are measured from the far edges, so they are zero or negative: cx2 99
    // with W 100 gives -1.
    options.rightOffset = cx2 - W;
    options.topOffset = cy2 - H;
    options.font = font;
    options.fontResName = fontName;
    options.fontSize = fs;
    options.color = textColor;
    options.text = caption;
    options.SetWordWrap(false);
    options.SetHorizontalAlignment(1);
    options.SetVerticalAlignment(1);
    // Appends to the same list, so the caption lands after the icon and inside the border's clip.
    Helpers::TypeSetter(options).GenerateOps(ops.list);
  }
  WriteAppStm(stream, ops.Write(m_core->GetDocument().GetFormat().Version, LookCompression()));
}

FormField::FormPtrADP PushButton::CreateNewAppStm(Appearance appearance) const {
  FormPtrADP stream;
  stream.New();
  // Filled before it is added, so a failed build leaves no half-made stream among the document's
  // objects.
  CreateAppStm(appearance, stream);
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

// Leaves the widget with one stream for each kind. Streams already there are refilled and stay the
// same objects, so /AP is marked only where one of its entries changes.
void PushButton::BuildAppStms() {
  using namespace PushButtonDetail;
  Validate();
  const Appearance kinds[] = {Normal, Rollover, Down};
  if (m_widget->AP.IsEmpty()) {
    m_widget.MarkModified();
    m_widget->AP.New();
    for (const Appearance kind : kinds)
      Single(*m_widget->AP, kind) = CreateNewAppStm(kind);
    return;
  }
  for (const Appearance kind : kinds) {
    AP& ap = *m_widget->AP;
    // A state dictionary is dropped because each kind is drawn as a single stream; left in place,
    // it would go on holding the earlier look.
    if (!States(ap, kind).IsEmpty()) {
      TouchAP(m_widget);
      States(ap, kind).Reset();
    }
    if (!Single(ap, kind).IsEmpty()) {
      CreateAppStm(kind, Single(ap, kind));
    } else {
      TouchAP(m_widget);
      Single(ap, kind) = CreateNewAppStm(kind);
    }
  }
}

bool PushButton::HasValue() const {
  Validate();
  return false;
}

FormField::FormPtrADP PushButton::GetDefaultAppStm(Appearance appearance) const { return GetAppStm(appearance); }

void PushButton::Reset(bool) { Validate(); }

bool PushButton::RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                             const KOB::RightAnglesDegs& rotation) const {
  // A look built for this drawing only: the widget's streams stay as they are.
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, stream);
  const double* m = stream->Matrix;
  // The bounds of the stream's box after its matrix, so a turned look is measured as it will
  // appear.
  const RectAltUS box = Rendering::TransformedBBox(stream->BBox, m);
  ADP::Content::Operators operators;
  const std::string data = stream->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), m_core->GetDocument().GetFormat().Version,
                              false, operators);
  const double bw = box.x2 - box.x1, bh = box.y2 - box.y1;
  // A box without area would make the scales below divide by zero.
  if (bw * bh == 0)
    KOB_THROW(KOB::operationNotAvailable);
  // Matrix, then the box onto the unit square, then the square onto rect.
  const double n[6] = {1 / bw, 0, 0, 1 / bh, -box.x1 / bw, -box.y1 / bh};
  // Together with n this maps the box onto rect. A box 0 0 100 20 drawn to 10 10 60 20 takes the
  // corner (100, 20) to (1, 1) and then to (60, 20).
  const double s[6] = {rect.x2 - rect.x1, 0, 0, rect.y2 - rect.y1, rect.x1, rect.y1};
  // The result applies p first and q second, so the order of the arguments matters. The temporary
  // t allows r to be one of the inputs.
  const auto times = [](const double* p, const double* q, double* r) {
    const double t[6] = {p[0] * q[0] + p[1] * q[2],        p[0] * q[1] + p[1] * q[3],
                         p[2] * q[0] + p[3] * q[2],        p[2] * q[1] + p[3] * q[3],
                         p[4] * q[0] + p[5] * q[2] + q[4], p[4] * q[1] + p[5] * q[3] + q[5]};
    std::copy(t, t + 6, r);
  };
  double mn[6], fit[6];
  times(m, n, mn);
  times(mn, s, fit);
  // Put in front so that it acts on all the content. The renderer gets bare operators and not the
  // form, so the form's matrix has to be part of this one.
  operators.push_front(new ADP::Content::Operator_cm(fit[0], fit[1], fit[2], fit[3], fit[4], fit[5]));
  renderer.Render(m_core, rect, rotation, Rendering::Renderer::NoAdjustment, operators, stream->Resources,
                  Rendering::FieldRenderOptions(), nullptr, nullptr);
  return true;
}

bool PushButton::RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                    const KOB::RightAnglesDegs& rotation) const {
  return RenderValue(renderer, appearance, rect, rotation);
}

// ---- Property changes ----

void PushButton::SetRect(const RectAltUS& rect) {
  // A negative size of the new or the current rectangle is refused before
  // anything changes; a button that only moves keeps its streams.
  const bool resized = WidgetSizeChanges(*this, rect);
  FormField::SetRect(rect);
  if (resized)
    BuildAppStms();
}

bool PushButton::SetFont(std::shared_ptr<const Font> font) {
  if (!FormField::SetFont(font))
    return false;
  // The patch stops at the first stream without a font operator. Streams before it may have been
  // changed by then, and the rebuild redraws all three kinds.
  if (!UpdateAppStms(GetDAFontName()))
    BuildAppStms();
  return true;
}

bool PushButton::SetFontSize(double size) {
  if (!FormField::SetFontSize(size))
    return false;
  // The base class answers false for a size, so a new size leads to a rebuild; the corner radius
  // and the caption band depend on it as well.
  if (!UpdateAppStms(size))
    BuildAppStms();
  return true;
}

bool PushButton::SetFontColor(const Color& color) {
  if (!FormField::SetFontColor(color))
    return false;
  // The patch replaces or inserts the fill colour in front of the text operators, which leaves
  // background and border alone.
  if (!UpdateAppStms(RawColor{color.red, color.green, color.blue}))
    BuildAppStms();
  return true;
}

bool PushButton::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  if (!FormField::SetBorderStyle(style))
    return false;
  // The border is mixed into the stream's content and sets the inner area for icon and caption, so
  // it is redrawn as a whole.
  BuildAppStms();
  return true;
}

bool PushButton::SetBorderLineWidth(double width) {
  if (!FormField::SetBorderLineWidth(width))
    return false;
  BuildAppStms();
  return true;
}

bool PushButton::SetBorderColor(const ColorRGBT& color) {
  if (!FormField::SetBorderColor(color))
    return false;
  BuildAppStms();
  return true;
}

bool PushButton::SetBGColor(const ColorRGBT& color) {
  if (!FormField::SetBGColor(color))
    return false;
  // The background also decides whether the template look holds, so rollover and down may change
  // colour scheme with it.
  BuildAppStms();
  return true;
}

bool PushButton::SetBorderDashPattern(const LineDashPattern& pattern) {
  if (!FormField::SetBorderDashPattern(pattern))
    return false;
  // Only style 1 draws with the dashes, but a changed pattern rebuilds under the other styles too.
  BuildAppStms();
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
