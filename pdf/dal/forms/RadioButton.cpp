/*
 * Creates radio buttons and keeps the value, widget state and appearance streams of a group in
 * step. The buttons of a group share one field, and GetOnStateName gives each widget the name its
 * value, AS entry and state dictionaries are matched by. State changes pass through ApplyState,
 * which sets AS and adds missing streams; property setters patch or rebuild the streams of the
 * whole group. New drawings come from CreateAppStm, which collects a Look, measures it and writes
 * the content. The joining constructor reads and checks the group before it changes anything in
 * it.
 */
#include "pdf/dal/forms/RadioButton.h"

#include "pdf/dal/forms/ButtonStates.h"
#include "pdf/dal/forms/FieldAppearance.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/UnmodelledEntries.h"
#include "pdf/cos/Object.h"
#include "pdf/dal/FormFields.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/forms/WidgetDrawing.h"
#include "pdf/dal/rendering/AppearanceFit.h"
#include "pdf/dal/rendering/FieldRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace RadioButtonDetail {

typedef ADP::Dictionary_InteractiveForm_Field Field;
typedef FormField::FieldPtrADP FieldPtr;
typedef ADP::Dictionary_Appearance AP;

using ButtonStates::Chain;
using ButtonStates::FirstStateKey;
using ButtonStates::NameOfText;
using ButtonStates::TextOfName;
using ButtonStates::ValueHolder;

// Marks each object that holds part of the appearance. A directly nested dictionary is written
// with its holder, so marking the widget covers it, while an indirect one is an object of its own
// and its change would be lost without a mark of its own.
void TouchAP(const FieldPtr& widget) {
  widget.MarkModified();
  if (!widget->AP.IsEmpty()) {
    if (widget->AP.IsIndirect())
      widget->AP.MarkModified();
    for (auto* states : {&widget->AP->N_Dictionary, &widget->AP->R_Dictionary, &widget->AP->D_Dictionary})
      if (!states->IsEmpty() && states->IsIndirect())
        states->MarkModified();
  }
}

// Non-finite coordinates are never written; a box beyond 1e7 would size
// its appearance past every page.
void CheckRect(const RectAltUS& rect) {
  // NaN fails no ordinary comparison with 1e7, so isfinite has to be asked as well as the limit.
  for (double v : {rect.x1, rect.y1, rect.x2, rect.y2})
    if (!std::isfinite(v) || std::fabs(v) > 1e7)
      MUZ_THROW(ERR_WRONG_PARAM, v);
}

// Searches the form's top-level list only. A field under a parent is not found here, which is why
// the joining constructor also checks that Parent is empty before it lists the field.
bool IsListedInForm(const Core::Ptr& core, const FieldPtr& field) {
  const auto& catalog = core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    return false;
  for (const auto& root : catalog->AcroForm->Fields)
    if (root == field)
      return true;
  return false;
}

// Everything a joining button needs, read and checked before anything is written.
struct Join {
  FieldPtr field;
  FieldPtr otherWidget;
  std::vector<FieldPtr> widgets;
  // Runs parallel to widgets: names[i] belongs to widgets[i].
  std::vector<RadioButton::OnStateName> names;
  // The new button's own names, in the same one- or two-element form GetOnStateName returns.
  RadioButton::OnStateName added;
  std::string daFont;
  double daSize = 0;
  std::vector<double> daColor;
  enum ADP::Dictionary_BorderStyle::S style = ADP::Dictionary_BorderStyle::S::S;
  std::vector<double> bc, bg, dashes;
  double width = 1;
  Field::APTemplate look = Field::APTemplate_None;
};

// Reads the group without changing it, so a refused button leaves the group as it was. The checks
// run from cheap to deep: a null handle first, then the other button's own validity, then its
// document, then the rectangle.
Join ReadJoin(const Core::Ptr& core, const RadioButton::Ptr& other, const RectAltUS& rect) {
  if (!other)
    MUZ_THROW(ERR_WRONG_PARAM);
  other->Validate();
  // A button of another document cannot lend this one its group.
  if (other->GetCore() != core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  CheckRect(rect);
  Join j;
  j.field = other->GetFieldDictionary();
  j.otherWidget = other->GetWidgetDictionary();
  j.daFont = other->GetDAFontName();
  // GetFontSize gives the measured size when the stored one is 0, so the joining button receives a
  // fixed size. A 20 by 20 button with a border of 1 hands over 21.6, not 0.
  j.daSize = other->GetFontSize();
  j.daColor = other->GetDAColor();
  j.style = other->GetBorderStyle();
  j.bc = other->GetBorderColorRaw();
  j.width = other->GetBorderLineWidth();
  j.dashes = other->GetBorderDashPattern().dashes;
  j.bg = other->GetBGColorRaw();
  j.look = j.otherWidget->APTemplateValue;
  RadioButton::GetAllWidgets(j.field, j.widgets);
  for (const FieldPtr& w : j.widgets)
    j.names.push_back(RadioButton::GetOnStateName(j.field, w));
  // Only export names are collected, since the new button has to differ from the others in what it
  // exports.
  std::unordered_set<std::string> taken;
  for (const auto& n : j.names)
    taken.insert(n.front());
  // Two names per widget mean that the group uses options, where the state name is a position and
  // only the first name is free text.
  const bool withOpt = !j.names.empty() && j.names.front().size() == 2;
  // Takes the first free number; the set is finite, so the loop ends. With names 0 and 1 taken the
  // new button becomes 2. With two widgets and options a0 and x it becomes a1 with state 2, the
  // position it will have once appended.
  for (uint64_t k = 0;; ++k) {
    const std::string candidate = (withOpt ? "a" : "") + std::to_string(k);
    if (taken.count(candidate) == 0) {
      j.added = withOpt ? RadioButton::OnStateName{candidate, std::to_string(j.widgets.size())}
                        : RadioButton::OnStateName{candidate};
      break;
    }
  }
  return j;
}

// The inputs of one drawing, detached from the dictionaries. An empty bc or bg means no border or
// no background, and fs is the text size that sets the scale of the inner marks.
struct Look {
  double w = 0, h = 0;
  int32_t rot = 0;
  double fs = 0;
  std::vector<double> tc{0};
  int32_t style = 0;
  std::vector<double> bc;
  double bw = 1;
  std::vector<double> dash{3};
  std::vector<double> bg;
  bool circle = false;
};

// Derived measures in the drawing frame. The s coordinates bound the centred square with side 2r,
// b is the border width after clamping, rho the radius of the border circle, and u and p are the
// units the inner marks are scaled by.
struct Geometry {
  double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0; // the drawing frame
  double cx = 0, cy = 0, r = 0, b = 0, u = 0, rho = 0, p = 0;
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
};

// Example: a 20 by 20 button with a border colour and width 1 has r = 10, b = 1, u = (10 - 1) / 5
// = 1.8 and rho = 9 + 0.5 = 9.5.
Geometry Measure(const Look& look) {
  Geometry g;
  // The frame is the one before rotation, so a quarter turn swaps the sides: a 30 by 20 rectangle
  // turned by 90 is drawn in a 20 by 30 frame.
  const bool quarter = look.rot == 90 || look.rot == 270;
  g.fx2 = quarter ? look.h : look.w;
  g.fy2 = quarter ? look.w : look.h;
  g.cx = 0.5 * (g.fx1 + g.fx2);
  g.cy = 0.5 * (g.fy1 + g.fy2);
  g.r = 0.5 * std::min(g.fx2 - g.fx1, g.fy2 - g.fy1);
  g.sx1 = g.cx - g.r;
  g.sy1 = g.cy - g.r;
  g.sx2 = g.cx + g.r;
  g.sy2 = g.cy + g.r;
  // A border wider than the radius is cut to it; u then becomes 0 rather than negative, and the
  // inner marks shrink to nothing.
  g.b = std::min(g.r, look.bw);
  // With a border the space inside it is split into five units; without one the whole radius is
  // split into six, which leaves a margin in its place.
  g.u = look.bc.empty() ? g.r / 6 : (g.r - g.b) / 5;
  g.rho = g.u * 5 + 0.5 * g.b;
  // The size GetFontSize measures is 12u, and 12u * 0.5 / 6 is u again, so an automatic size gives
  // p = u. A larger stored size is held at u, which keeps the widest inner circle, 4p, clear of
  // the border.
  g.p = std::min(look.fs * 0.5 / 6, g.u);
  return g;
}

// Emits background, border and marks in that order, so later parts lie on top of earlier ones.
// Style numbers are the values of the border style enum, cast in CreateAppStm.
void RadioContent(const Look& look, const Geometry& g, FormField::Appearance app, bool on, WidgetDrawing::Ops& ops) {
  const double side = g.sx2 - g.sx1;
  ops.Re(g.sx1, g.sy1, side, g.sy2 - g.sy1).n();
  if (!look.bg.empty()) {
    // Only the square look changes its background factor when down; the circular look shows that
    // state through its inner circles instead.
    ops.Color(look.bg, false, app == FormField::Down && !look.circle ? 0.8 : 1);
    ops.Circle(g.cx, g.cy, g.r).h().f();
  }
  if (!look.bc.empty()) {
    const double b = g.b;
    const double inset = b / 2;
    ops.LineWidth(b);
    // The path runs half a line width inside the edge, so the stroke ends on the edge rather than
    // crossing it: with r = 10 and b = 1 the circle has radius 9.5 and its stroke covers 9 to 10.
    auto border = [&]() {
      if (look.circle)
        ops.Circle(g.cx, g.cy, g.rho).h().S();
      else
        ops.Re(g.sx1 + inset, g.sy1 + inset, side - b, side - b).S();
    };
    switch (look.style) {
    case 0: ops.Color(look.bc, true, 1); border(); break;
    case 1:
      ops.Color(look.bc, true, 1);
      ops.Dash(look.dash);
      border();
      break;
    case 2:
    case 3: {
      const bool down = app == FormField::Down;
      // These styles draw the border twice with different colour factors. Style 2 swaps the pair
      // when down, from 1.25 then 0.8 to 0.8 then 1.25; style 3 goes from 0.8 and 1.25 to 4/7 and
      // 1.75.
      const double c1 = look.style == 2 ? (down ? 0.8 : 1.25) : (down ? 4.0 / 7.0 : 0.8);
      const double c2 = look.style == 2 ? (down ? 1.25 : 0.8) : (down ? 1.75 : 1.25);
      ops.Color(look.bc, true, c1);
      border();
      ops.q();
      ops.Color(look.bc, true, c2);
      if (look.circle)
        ops.M(g.sx1, g.sy1).L(g.sx2, g.sy1).L(g.sx2, g.sy2).h().W().n();
      else
        ops.M(g.sx1, g.sy1)
            .L(g.sx1 + b, g.sy1 + b)
            .L(g.sx2 - b, g.sy1 + b)
            .L(g.sx2 - b, g.sy2 - b)
            .L(g.sx2, g.sy2)
            .L(g.sx2, g.sy1)
            .h()
            .W()
            .n();
      border();
      ops.Q();
      break;
    }
    case 4:
      ops.Color(look.bc, true, 1);
      if (look.circle) {
        ops.q().Re(g.sx1, g.sy1, side, ((g.sy2 - g.sy1) * 0.5 + g.sy1) - g.sy1).W().n();
        border();
        ops.Q();
      } else {
        // The line lies b / 2 above the lower edge of the square, so its full width stays inside.
        ops.ButtCap();
        ops.M(g.sx1, g.sy1 + b / 2).L(g.sx2, g.sy1 + b / 2).S();
      }
      break;
    default: break;
    }
    ops.Re(g.sx1 + b, g.sy1 + b, g.sx2 - b - (g.sx1 + b), g.sy2 - b - (g.sy1 + b)).W().n();
  }
  // The circular look by state: Normal draws a mark only when on; Rollover draws the large circle
  // and adds the small one when on; Down draws both either way, with factor 1 for the small one
  // when on and 2.5 when off.
  if (look.circle) {
    if (app != FormField::Normal) {
      ops.Color(look.tc, false, 10);
      ops.Circle(g.cx, g.cy, 4 * g.p).f();
    }
    if (app == FormField::Normal && on) {
      ops.Gray(0.4);
      ops.Circle(g.cx, g.cy, 2 * g.p).f();
    } else if (app != FormField::Normal && (on || app == FormField::Down)) {
      ops.Color(look.tc, false, on ? 1 : 2.5);
      ops.Circle(g.cx, g.cy, 2 * g.p).f();
    }
  } else if (on) {
    // The cross spans the whole frame, not the centred square, so on an oblong button it reaches
    // the corners of the rectangle.
    ops.M(g.fx1, g.fy1).L(g.fx2, g.fy2).M(g.fx1, g.fy2).L(g.fx2, g.fy1).S();
  }
}

} // namespace RadioButtonDetail

// ---- Construction ----

RadioButton::RadioButton(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::RadioButton, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

// Makes the field and its single kid widget as two objects, so that later buttons can join as
// further kids. The name, the rectangle and the font are checked before either object is created.
RadioButton::RadioButton(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::RadioButton, std::move(core), std::move(page)) {
  using namespace RadioButtonDetail;
  // The form is ready for fields now, whether this button is refused or not.
  // A partial name: a full stop would split it.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM);
  RadioButtonDetail::CheckRect(rect);
  const StandardFontInfo font = GetStandardFontInfo(StandardFontZapfDingbats);
  if (font.postScriptName.empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  // The core parameter has been moved into the base by now; m_core is the handle to use from here
  // on.
  ADP::Document& document = m_core->GetDocument();
  FieldPtr field, widget;
  field.New();
  document.AddNewObject(field);
  widget.New();
  document.AddNewObject(widget);
  Field& f = *field;
  f.FTValue = Field::FT_Btn;
  f.Kids.push_back(widget);
  f.T.Reset(new ADP::TextString(name));
  f.FfValue.Reset(new ADP::Integer(static_cast<int64_t>(Field::Ff_Radio | Field::Ff_NoToggleToOff)));
  // SetDA is given no dictionary, so the button has to know its field and widget before the call.
  m_field = field;
  m_widget = widget;
  // Size 0 leaves the size open: GetFontSize then measures it from the rectangle and border
  // whenever it is asked.
  SetDA(font.shortName, {0.00392, 0.70588, 0.96078}, 0);
  Field& w = *widget;
  w.IsWidget = 1;
  w.Parent = field;
  w.Rect[0] = rect.x1;
  w.Rect[1] = rect.y1;
  w.Rect[2] = rect.x2;
  w.Rect[3] = rect.y2;
  w.P = m_page;
  w.FValue = Field::F_Print;
  w.AS.Reset(new ADP::Name("Off"));
  w.HValue = Field::H_P;
  w.MK.New();
  w.MK->BC.present = true;
  w.MK->BC.components = {0.6, 0.6, 0.6};
  w.MK->BG.present = true;
  w.MK->BG.components = {1, 1, 1};
  w.BS.New();
  w.BS->W = 1;
  w.BS->S = ADP::Dictionary_BorderStyle::S::S;
  w.BS->D.clear();
  // Any template other than None selects the circular look in CreateAppStm.
  w.APTemplateValue = Field::APTemplate_Gray;
  m_core->AddFieldToInteractiveForm(field);
  AddWidgetToPage(widget);
  // Drawing comes last because it validates the button and reads the rectangle, colours, border
  // and template set above. The state name 0 equals the index GetOnStateName would give the first
  // kid if no stream or AS named it.
  BuildWidgetAppStms(true, widget, false, "Off");
  BuildWidgetAppStms(true, widget, true, "0");
}

// Adds a further widget to the group of other, copying its look. A field that is also its own
// widget is split first, because a group needs a separate widget for each button.
RadioButton::RadioButton(Core::Ptr core, PagePtrADP page, Ptr other, const RectAltUS& rect)
    : FormField(FormField::RadioButton, std::move(core), std::move(page)) {
  using namespace RadioButtonDetail;
  // With the form ready for fields, the group is read and checked before
  // the button joins it.
  const Join j = ReadJoin(m_core, other, rect);
  ADP::Document& document = m_core->GetDocument();
  FieldPtr field = j.field;
  std::vector<FieldPtr> widgets = j.widgets;
  // One dictionary serves as field and widget here. Once the new button becomes a kid, the field
  // can no longer stand for a widget itself.
  if (field == j.otherWidget) {
    // The merged button's widget entries move into a kid of their own,
    // which takes the field's place in its page's list.
    FieldPtr moved;
    moved.New();
    document.AddNewObject(moved);
    PagePtrADP holder = other->GetPageDictionary();
    MoveWidgetEntries(field, moved);
    moved->Parent = field;
    field.MarkModified();
    field->Kids.push_back(moved);
    if (!holder.IsEmpty() && !holder->Annots.IsEmpty()) {
      // The entry is replaced where it stands, so the number and order of the page's annotations
      // do not change. If the field is not in the list, at reaches count and nothing is replaced.
      const size_t count = holder->Annots->size();
      size_t at = 0;
      while (at < count && !((*holder->Annots)[at].first == field))
        ++at;
      if (at < count) {
        // An indirect array is an object of its own and has to be marked itself; a direct one is
        // written as part of the page.
        if (holder->Annots.IsIndirect())
          holder->Annots.MarkModified();
        else
          holder.MarkModified();
        (*holder->Annots)[at].first = moved;
      }
    }
    // The group stays listed once.
    if (!IsListedInForm(m_core, field) && field->Parent.IsEmpty())
      m_core->AddFieldToInteractiveForm(field);
    widgets.assign(1, moved);
  }
  m_field = field;
  FieldPtr widget;
  widget.New();
  document.AddNewObject(widget);
  field.MarkModified();
  widget->Parent = field;
  // Appended as the last kid, because j.added and the option list below both count on the new
  // widget coming last.
  field->Kids.push_back(widget);
  m_widget = widget;
  SetDA(j.daFont, j.daColor, j.daSize);
  // The option list is rewritten with one entry for each widget, the new one last. GetOnStateName
  // refuses a list whose length differs from the widget count, so this has to be done before a
  // name is asked for again: two old widgets and one new need three options.
  if (j.added.size() == 2) {
    field->Opt.New();
    auto append = [&field](const std::string& value) {
      OptArray::value_type item;
      item.first.Reset(new ADP::TextString(TextOfName(value)));
      field->Opt->push_back(item);
    };
    for (const auto& n : j.names)
      append(n.front());
    append(j.added.front());
  }
  Field& w = *widget;
  w.IsWidget = 1;
  w.Rect[0] = rect.x1;
  w.Rect[1] = rect.y1;
  w.Rect[2] = rect.x2;
  w.Rect[3] = rect.y2;
  w.P = m_page;
  w.FValue = Field::F_Print;
  // The new button starts unchecked, so joining leaves the group's current choice alone.
  w.AS.Reset(new ADP::Name("Off"));
  w.HValue = Field::H_P;
  w.MK.New();
  w.MK->BC.present = !j.bc.empty();
  w.MK->BC.components = j.bc;
  w.MK->BG.present = !j.bg.empty();
  w.MK->BG.components = j.bg;
  w.BS.New();
  w.BS->W = j.width;
  w.BS->S = j.style;
  w.BS->D = j.dashes;
  w.APTemplateValue = j.look;
  AddWidgetToPage(widget);
  BuildWidgetAppStms(true, widget, false, "Off");
  // back() is the state name: the position when the group has options, otherwise the only name
  // there is.
  BuildWidgetAppStms(true, widget, true, j.added.back());
}

// ---- States ----

void RadioButton::GetAllWidgets(const FieldPtrADP& field, std::vector<FieldPtrADP>& out) {
  ButtonStates::GetAllWidgets(field, out);
}

// Returns one name, or two when options exist: front() is the export name and back() the state
// name, so callers can use both without asking which case they have. The third widget with the
// option Yes gives Yes and 2; a widget without options whose AS is Yes gives just Yes.
RadioButton::OnStateName RadioButton::GetOnStateName(const FieldPtrADP& field, const FieldPtrADP& widget) {
  using namespace RadioButtonDetail;
  if (field.IsEmpty() || widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<FieldPtrADP> widgets;
  bool listed = false;
  // The first holder on the chain whose options cover this widget decides. The widget list is the
  // same for all holders and is built once, and only if some holder has options.
  for (const FieldPtrADP& holder : Chain(field)) {
    if (holder->Opt.IsEmpty())
      continue;
    if (!listed) {
      GetAllWidgets(field, widgets);
      listed = true;
    }
    const auto& opt = *holder->Opt;
    // Options and widgets are paired by position, so lists of different length cannot be matched
    // and are refused instead of guessed at.
    if (opt.size() != widgets.size())
      MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(opt.size()), static_cast<uint64_t>(widgets.size()));
    for (size_t i = 0; i < widgets.size(); ++i) {
      if (!(widgets[i] == widget))
        continue;
      if (opt[i].first.IsEmpty())
        MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(i));
      return {NameOfText(opt[i].first->text), std::to_string(i)};
    }
  }
  const Field& w = *widget;
  // Without options, a widget that is on shows its name in AS. One that is off says nothing there,
  // and the name comes from the keys of its state dictionaries.
  if (!w.AS.IsEmpty() && w.AS->text != "Off")
    return {w.AS->text};
  if (!w.AP.IsEmpty())
    for (const auto* states : {&w.AP->N_Dictionary, &w.AP->R_Dictionary, &w.AP->D_Dictionary}) {
      std::string key;
      if (FirstStateKey(*states, key))
        return {key};
    }
  // Last resorts for a widget with no streams to name it: 1 for a field that is its own widget,
  // else the index among the field's kids. A widget that is neither is an error.
  if (widget == field)
    return {"1"};
  for (size_t i = 0; i < field->Kids.size(); ++i)
    if (field->Kids[i] == widget)
      return {std::to_string(i)};
  MUZ_THROW(ERR_PDF_STRUCTURE);
}

// Asks the value first, then the default, then AS; the first one present decides alone. A stored
// value Off therefore means unchecked even if the default names this button. The value is compared
// with the state name, the default with the export name, matching what SetChecked and
// SetCheckedByDefault write.
bool RadioButton::IsChecked() const {
  using namespace RadioButtonDetail;
  Validate();
  const OnStateName names = GetOnStateName(m_field, m_widget);
  const FieldPtr v = ValueHolder(m_field, false);
  if (!v.IsEmpty())
    return v->V_Name->text == names.back();
  const FieldPtr dv = ValueHolder(m_field, true);
  if (!dv.IsEmpty())
    return dv->DV_Name->text == names.front();
  return !m_widget->AS.IsEmpty() && m_widget->AS->text == names.back();
}

bool RadioButton::IsCheckedByDefault() const {
  Validate();
  const FieldPtrADP dv = RadioButtonDetail::ValueHolder(m_field, true);
  return !dv.IsEmpty() && dv->DV_Name->text == GetOnStateName(m_field, m_widget).front();
}

// A default alone counts as a value too.
bool RadioButton::HasValue() const {
  Validate();
  return !RadioButtonDetail::ValueHolder(m_field, false).IsEmpty() ||
         !RadioButtonDetail::ValueHolder(m_field, true).IsEmpty();
}

// Brings the AS of the group's widgets in line with this button's new state; the field's value is
// the caller's business. With states 0, 1 and 2, turning on 1 gives Off, 1, Off. Turning it off
// leaves the others as they are, except those that share its export name in unison mode.
void RadioButton::ApplyState(bool on) {
  const OnStateName own = GetOnStateName(m_field, m_widget);
  const bool unison = GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_RadiosInUnison);
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  for (FieldPtrADP w : widgets) {
    // Each widget's names are asked when its turn comes.
    const OnStateName name = w == m_widget ? own : GetOnStateName(m_field, w);
    std::string target;
    if (w == m_widget) {
      target = on ? own.back() : "Off";
    } else if (unison && name.front() == own.front()) {
      // A partner in unison goes on under its own state name, which differs from this button's
      // when options make the states positions.
      target = on ? name.back() : "Off";
      if (!w->AS.IsEmpty() && w->AS->text == target)
        continue;
    } else if (on) {
      target = "Off";
      if (!w->AS.IsEmpty() && w->AS->text == target)
        continue;
    } else {
      continue;
    }
    w.MarkModified();
    w->AS.Reset(new ADP::Name(target));
    // With false only missing streams are made, and existing drawings stay untouched: a change of
    // state selects another stream and needs no redrawing.
    BuildWidgetAppStms(false, w, false, "Off");
    BuildWidgetAppStms(false, w, true, name.back());
  }
}

void RadioButton::SetChecked(bool on) {
  typedef ADP::Dictionary_InteractiveForm_Field Field;
  Validate();
  if (GetFieldFlag(Field::Ff_ReadOnly))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // Asking for the state already held ends here, so unchecking an unchecked button is no error
  // even with NoToggleToOff set. A read-only field is refused before that in either case.
  if (IsChecked() == on)
    return;
  if (!on && GetFieldFlag(Field::Ff_NoToggleToOff))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const OnStateName own = GetOnStateName(m_field, m_widget);
  // A button dictionary without a name of its own (a kid that repeats /FT)
  // is one widget of its named parent: the value is the parent's, as every
  // other reader takes it, and the kids' own values would hide it.
  FieldPtrADP holder = m_field;
  std::vector<FieldPtrADP> unnamed;
  for (const FieldPtrADP& link : ButtonStates::Chain(m_field)) {
    holder = link;
    if (!link->T.IsEmpty())
      break;
    unnamed.push_back(link);
  }
  // No link on the chain has a name, so the button's own field keeps the value and nothing is
  // cleared.
  if (holder->T.IsEmpty()) {
    holder = m_field;
    unnamed.clear();
  }
  for (FieldPtrADP link : unnamed) {
    // Links without a value are skipped so that they are not marked as modified for nothing.
    if (link->V_Name.IsEmpty() && link->V_TextString.IsEmpty() && link->V_Array.IsEmpty())
      continue;
    link.MarkModified();
    link->V_Name = decltype(link->V_Name)();
    link->V_TextString = decltype(link->V_TextString)();
    link->V_Array = decltype(link->V_Array)();
  }
  holder.MarkModified();
  // Unchecking stores Off instead of removing the value; without a value IsChecked would go on to
  // the default and might report the button as checked again.
  holder->V_Name.Reset(new ADP::Name(on ? own.back() : "Off"));
  holder->V_TextString = decltype(holder->V_TextString)();
  holder->V_Array = decltype(holder->V_Array)();
  ApplyState(on);
}

// Removes the value from each link of the chain that holds one, then shows the default state. With
// shared false, the other kids of such a holder first get the value as their own: if a parent
// holds 1 for this field and a sibling, the sibling ends up with 1 and the parent with none.
void RadioButton::Reset(bool shared) {
  Validate();
  bool removed = false;
  FieldPtrADP from;
  for (FieldPtrADP f : ButtonStates::Chain(m_field)) {
    if (!f->V_Name.IsEmpty() || !f->V_TextString.IsEmpty() || !f->V_Array.IsEmpty() || !f->V_Signature.IsEmpty()) {
      if (!shared && !(f == m_field)) {
        // The other fields under the holder keep its value as their own; a
        // bare widget there cannot hold one. What was copied before such a
        // widget stays copied.
        for (FieldPtrADP kid : f->Kids) {
          // from is the link visited just before, the branch this button belongs to; it must not
          // receive the value that is being taken away.
          if (kid.IsEmpty() || kid == from)
            continue;
          if (GetFieldDictKind(kid) == FormWidgetOnly)
            MUZ_THROW(ERR_PDF_SYNTAX);
          kid.MarkModified();
          kid->V_Name = decltype(kid->V_Name)();
          if (!f->V_Name.IsEmpty())
            kid->V_Name.Reset(new ADP::Name(f->V_Name->text));
          kid->V_TextString = f->V_TextString;
          kid->V_Array = f->V_Array;
          kid->V_Signature = f->V_Signature;
        }
      }
      f.MarkModified();
      f->V_Name = decltype(f->V_Name)();
      f->V_TextString = decltype(f->V_TextString)();
      f->V_Array = decltype(f->V_Array)();
      f->V_Signature = decltype(f->V_Signature)();
      removed = true;
    }
    from = f;
  }
  // Where no value was held there is nothing to undo, and the widgets keep their state.
  if (!removed)
    return;
  ApplyState(IsCheckedByDefault());
}

void RadioButton::SetCheckedByDefault(bool on) {
  Validate();
  if (on == IsCheckedByDefault())
    return;
  // The export name is what IsCheckedByDefault compares with, so front() is stored here and not
  // the state name.
  const std::string first = GetOnStateName(m_field, m_widget).front();
  m_field.MarkModified();
  // Off is written explicitly, so the field itself says that this button is not the default.
  m_field->DV_Name.Reset(new ADP::Name(on ? first : "Off"));
  m_field->DV_TextString = decltype(m_field->DV_TextString)();
  m_field->DV_Array = decltype(m_field->DV_Array)();
  // A value still held would hide the new default; dropping it lets the button show that default,
  // while other fields under a shared holder keep their value.
  Reset(false);
}

std::u16string RadioButton::GetExportedValue() const {
  Validate();
  return RadioButtonDetail::TextOfName(GetOnStateName(m_field, m_widget).front());
}

// Renames what the button exports. With options only the option text changes; without them export
// name and state name are the same, so the stream keys and AS have to follow. A name another
// widget already uses is not refused.
void RadioButton::SetExportedValue(const std::u16string& value) {
  using namespace RadioButtonDetail;
  Validate();
  if (value.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (value == GetExportedValue())
    return;
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  // All names are read before anything is written, because the rewritten option list needs the
  // other widgets' names as well.
  std::vector<OnStateName> names;
  for (const FieldPtrADP& w : widgets)
    names.push_back(GetOnStateName(m_field, w));
  const std::string renamed = NameOfText(value);
  for (size_t i = 0; i < widgets.size(); ++i)
    if (widgets[i] == m_widget)
      names[i].front() = renamed;
  // Example: options a and b with this button second, renamed to c, become a and c. Its state
  // stays 1, so value, AS and stream keys remain valid.
  if (!names.empty() && names.front().size() == 2) {
    // With options the states are positions: only the option changes. The
    // option is written back from the stored narrow form, so it reads as the
    // export value the button reports from now on.
    m_field.MarkModified();
    m_field->Opt.New();
    for (size_t i = 0; i < widgets.size(); ++i) {
      OptArray::value_type item;
      item.first.Reset(new ADP::TextString(TextOfName(names[i].front())));
      m_field->Opt->push_back(item);
    }
    return;
  }
  FieldPtr w = m_widget;
  if (!w->AP.IsEmpty()) {
    for (auto* states : {&w->AP->N_Dictionary, &w->AP->R_Dictionary, &w->AP->D_Dictionary}) {
      std::string key;
      if (!FirstStateKey(*states, key))
        continue;
      TouchAP(w);
      auto& map = (*states)->items;
      const auto drawn = map.find(key);
      if (drawn != map.end()) {
        // The stream handle is copied out first, because erasing the entry makes the iterator
        // unusable.
        const FormPtrADP moved = drawn->second;
        map.erase(drawn);
        map[renamed] = moved;
      } else {
        // A state whose value is no stream moves as it was read.
        ADP::UnmodelledEntries& kept = (*states)->Unmodelled;
        // A copy of the value is taken before the old key is forgotten, as it is read from the
        // entry being dropped.
        const COS::ObjectPtr value = std::make_shared<COS::Object>(*kept.GetEntries().Get(key));
        kept.Forget(key);
        kept.Keep(renamed, value);
      }
    }
  }
  // Without options the name is read from AS before the stream keys, so the two must change
  // together. Off is no name and stays.
  if (!w->AS.IsEmpty() && w->AS->text != "Off") {
    w.MarkModified();
    w->AS.Reset(new ADP::Name(renamed));
  }
  // "V" keeps the old state name: a checked button whose export value changes
  // reads as unchecked until it is checked again.
}

// Wraps every other widget of the group as a button on the same field. The list is cleared first,
// and a widget that no page lists ends the call with an error.
void RadioButton::GetFieldsSameGroup(std::vector<Ptr>& out) const {
  Validate();
  out.clear();
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  // The guard matters: with an empty list, size() - 1 would wrap to a huge unsigned number.
  if (!widgets.empty())
    out.reserve(widgets.size() - 1);
  for (const FieldPtrADP& w : widgets) {
    if (w == m_widget)
      continue;
    const PagePtrADP page = ButtonStates::PageListing(m_core, m_page, w);
    if (page.IsEmpty())
      MUZ_THROW(ERR_INCONSISTENCY, static_cast<uint64_t>(w.GetObjID().number),
                static_cast<uint64_t>(w.GetObjID().generation));
    out.push_back(std::make_shared<RadioButton>(m_core, page, m_field, w));
  }
}

// ---- Flags ----

bool RadioButton::GetFlag(Flag flag) const {
  Validate();
  switch (flag) {
  case NoToggleToOff: return GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_NoToggleToOff);
  case RadiosInUnison: return GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_RadiosInUnison);
  default: return FormField::GetFlag(flag);
  }
}

void RadioButton::SetFlag(Flag flag, bool on) {
  typedef ADP::Dictionary_InteractiveForm_Field Field;
  Validate();
  // Also ends the call for the flags passed on to the base, so a flag that already has the wanted
  // value modifies nothing.
  if (GetFlag(flag) == on)
    return;
  if (flag == NoToggleToOff) {
    SetFieldFlag(Field::Ff_NoToggleToOff, on);
    return;
  }
  if (flag != RadiosInUnison) {
    FormField::SetFlag(flag, on);
    return;
  }
  SetFieldFlag(Field::Ff_RadiosInUnison, on);
  const OnStateName own = GetOnStateName(m_field, m_widget);
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  for (FieldPtrADP w : widgets) {
    const OnStateName name = GetOnStateName(m_field, w);
    std::string target;
    if (on && name.front() == own.front())
      target = name.back();
    else if (!on && !(w == m_widget) && name == own)
      target = "Off";
    else
      continue;
    // Widgets already in the target state are left unmarked.
    if (!w->AS.IsEmpty() && w->AS->text == target)
      continue;
    w.MarkModified();
    w->AS.Reset(new ADP::Name(target));
  }
}

// ---- Appearance ----

double RadioButton::GetFontSize() const {
  // A stored size wins. Zero means automatic, and the size is then 12 units of the measured
  // button: 20 by 20 with a coloured border of 1 gives u = 1.8 and a size of 21.6.
  const double size = GetDAFontSize();
  if (size != 0)
    return size;
  const RectAltUS rect = GetRect();
  RadioButtonDetail::Look look;
  look.w = WidgetDrawing::Finite(rect.x2 - rect.x1);
  look.h = WidgetDrawing::Finite(rect.y2 - rect.y1);
  if (look.w < 0 || look.h < 0)
    KOB_THROW(KOB::wrongParam, look.w, look.h);
  // The turn does not affect the result, since the unit depends on the shorter side only and a
  // quarter turn just swaps the sides.
  look.rot = GetRotation().degrees;
  look.bw = GetBorderLineWidth();
  look.bc = GetBorderColorRaw();
  return 12 * RadioButtonDetail::Measure(look).u;
}

void RadioButton::CreateAppStm(Appearance appearance, bool on, const FormPtrADP& stream) const {
  using namespace RadioButtonDetail;
  // Every widget of the group is drawn from this button's own widget and field.
  // An empty stream handle is refused by the typed pointer once it is reached
  // ("MUZ::ERR_MM_GENERAL_FAILURE").
  const FieldPtrADP& widget = m_widget;
  Look look;
  const RectAltUS rect(widget->Rect[0], widget->Rect[1], widget->Rect[2], widget->Rect[3]);
  look.w = WidgetDrawing::Finite(rect.x2 - rect.x1);
  look.h = WidgetDrawing::Finite(rect.y2 - rect.y1);
  // Full turns are dropped, so 450 becomes 90; Measure only recognises 90 and 270 as quarter
  // turns.
  look.rot = widget->MK.IsEmpty() ? 0 : static_cast<int32_t>(widget->MK->R.degrees % 360);
  look.fs = GetFontSize();
  look.tc = GetDAColor();
  look.style = widget->BS.IsEmpty() ? 0 : static_cast<int32_t>(widget->BS->S);
  look.bc = GetBorderColorRaw();
  look.bw = GetBorderLineWidth();
  look.dash = GetBorderDashPattern().dashes;
  look.bg = GetBGColorRaw();
  look.circle = widget->APTemplateValue != Field::APTemplate_None;
  // A catalog without an interactive form has no /DR to look in: the typed
  // model refuses the empty form ("MUZ::ERR_MM_GENERAL_FAILURE") before the
  // stream is touched.
  const bool withoutDR = m_core->GetCatalog()->AcroForm->DR.IsEmpty();
  PrepareAppStm(stream, look.w, look.h, look.rot);
  // The content names no resource: without /DR to copy the stream keeps
  // none.
  if (withoutDR) {
    FormPtrADP target = stream;
    target->Resources = ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>();
  }
  // The content is collected completely in ops before it is written to the stream in one go.
  WidgetDrawing::Ops ops;
  RadioContent(look, Measure(look), appearance, on, ops);
  WriteAppStm(stream, ops.Write(m_core->GetDocument().GetFormat().Version));
}

// The stream is registered only after it has been filled, so a failed drawing leaves no unused
// object in the document.
FormField::FormPtrADP RadioButton::CreateNewAppStm(Appearance appearance, bool on) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, on, stream);
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

// Sees to it that all three kinds have a drawing for one state of target. Existing drawings are
// redone only with rebuildExisting; missing ones are made in either case. Callers run it twice,
// once for Off and once for the on state.
void RadioButton::BuildWidgetAppStms(bool rebuildExisting, const FieldPtrADP& target, bool on,
                                     const std::string& stateName) const {
  using namespace RadioButtonDetail;
  Validate();
  FieldPtrADP widget = target;
  const Appearance kinds[] = {Normal, Rollover, Down};
  // A widget with no appearance gets three state dictionaries at once, and the second call for the
  // other state then finds them and adds its entry.
  if (widget->AP.IsEmpty()) {
    widget.MarkModified();
    widget->AP.New();
    AP::StatesPtr* entries[] = {&widget->AP->N_Dictionary, &widget->AP->R_Dictionary, &widget->AP->D_Dictionary};
    for (AP::StatesPtr* entry : entries)
      entry->New();
    for (size_t i = 0; i < 3; ++i)
      (*entries[i])->items[stateName] = CreateNewAppStm(kinds[i], on);
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    AP& ap = *widget->AP;
    AP::StatesPtr& states = i == 0 ? ap.N_Dictionary : i == 1 ? ap.R_Dictionary : ap.D_Dictionary;
    const AP::FormPtr& single = i == 0 ? ap.N_Form : i == 1 ? ap.R_Form : ap.D_Form;
    if (!states.IsEmpty()) {
      const auto it = states->items.find(stateName);
      // An entry that exists but holds no stream counts as missing and is filled even when
      // existing drawings are to be kept.
      if (it == states->items.end() || it->second.IsEmpty()) {
        // The stream is made before the widget is touched, so a failed drawing leaves the
        // dictionaries as they were.
        const FormPtrADP stream = CreateNewAppStm(kinds[i], on);
        TouchAP(widget);
        states->items[stateName] = stream;
      } else if (rebuildExisting) {
        CreateAppStm(kinds[i], on, it->second);
      }
    } else if (!single.IsEmpty()) {
      if (rebuildExisting)
        CreateAppStm(kinds[i], on, single);
    } else {
      const FormPtrADP stream = CreateNewAppStm(kinds[i], on);
      TouchAP(widget);
      states.New();
      states->items[stateName] = stream;
    }
  }
}

// Finds the stream for the default state. If that is also the current state, the usual lookup
// answers; otherwise the stream is picked by the default's state name. The result is empty when no
// state dictionary has that name.
FormField::FormPtrADP RadioButton::GetDefaultAppStm(Appearance appearance) const {
  Validate();
  const bool def = IsCheckedByDefault();
  if (def == IsChecked())
    return GetAppStm(appearance);
  const std::string name = def ? GetOnStateName(m_field, m_widget).back() : "Off";
  FormPtrADP result;
  if (m_widget->AP.IsEmpty())
    return result;
  const ADP::Dictionary_Appearance& ap = *m_widget->AP;
  auto lookup = [&name](const ADP::Dictionary_Appearance::StatesPtr& states, FormPtrADP& out) {
    if (states.IsEmpty() || states->items.empty())
      return;
    const auto it = states->items.find(name);
    if (it != states->items.end())
      out = it->second;
  };
  // The normal stream is taken first and replaced only if the asked kind has an entry of its own,
  // since lookup leaves the result alone when it finds none. A missing rollover or down drawing
  // thus falls back to the normal one.
  lookup(ap.N_Dictionary, result);
  if (appearance == Rollover)
    lookup(ap.R_Dictionary, result);
  else if (appearance == Down)
    lookup(ap.D_Dictionary, result);
  return result;
}

namespace RadioButtonDetail {

// A look built for one drawing (its widget's streams stay as they are),
// its turned box stretched onto rect.
void DrawFitted(const Core::Ptr& core, Rendering::Renderer& renderer, const FormField::FormPtrADP& stream,
                const RectAltUS& rect, const KOB::RightAnglesDegs& rotation) {
  const double* m = stream->Matrix;
  const RectAltUS box = Rendering::TransformedBBox(stream->BBox, m);
  ADP::Content::Operators operators;
  const std::string data = stream->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), core->GetDocument().GetFormat().Version,
                              false, operators);
  // The two matrices are multiplied into one operator put in front of the content. With a Matrix
  // of 0 1 -1 0 20 0 and a fit that doubles and moves by 100, the product is 0 2 -2 0 140 100.
  const MatrixC2C fit = CreateFitMtx(box, rect);
  // Matrix first, then the fit.
  operators.push_front(new ADP::Content::Operator_cm(m[0] * fit.a + m[1] * fit.c, m[0] * fit.b + m[1] * fit.d,
                                                     m[2] * fit.a + m[3] * fit.c, m[2] * fit.b + m[3] * fit.d,
                                                     m[4] * fit.a + m[5] * fit.c + fit.e,
                                                     m[4] * fit.b + m[5] * fit.d + fit.f));
  renderer.Render(core, rect, rotation, Rendering::Renderer::NoAdjustment, operators, stream->Resources,
                  Rendering::FieldRenderOptions(), nullptr, nullptr);
}

} // namespace RadioButtonDetail

// Draws through a temporary stream that is never registered with the document. The result is
// always true; problems surface as exceptions.
bool RadioButton::RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                              const KOB::RightAnglesDegs& rotation) const {
  const bool on = IsChecked();
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, on, stream);
  RadioButtonDetail::DrawFitted(m_core, renderer, stream, rect, rotation);
  return true;
}

bool RadioButton::RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                     const KOB::RightAnglesDegs& rotation) const {
  const bool on = IsCheckedByDefault();
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, on, stream);
  RadioButtonDetail::DrawFitted(m_core, renderer, stream, rect, rotation);
  return true;
}

// A false result means the stream could not be patched; the setters below answer it by rebuilding
// the widget.
bool RadioButton::UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, UserSpace::Unit fontSize) {
  if (widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return UpdateWidgetAppStms(widget, fontSize);
}

bool RadioButton::UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, const RawColor& color) {
  if (widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return UpdateWidgetAppStms(widget, color);
}

// ---- Property changes ----

void RadioButton::RebuildWidget(const FieldPtrADP& widget) const {
  BuildWidgetAppStms(true, widget, false, "Off");
  BuildWidgetAppStms(true, widget, true, GetOnStateName(m_field, widget).back());
}

void RadioButton::RebuildGroup() const {
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  for (const FieldPtrADP& w : widgets)
    RebuildWidget(w);
}

void RadioButton::SetRect(const RectAltUS& rect) {
  // A negative size of the new or the current rectangle is refused before
  // anything changes; a widget that only moves keeps its streams.
  const bool resized = WidgetSizeChanges(*this, rect);
  // The base stores the rectangle before the streams are rebuilt, because the drawing reads its
  // size from the widget.
  FormField::SetRect(rect);
  if (resized)
    RebuildGroup();
}

// When the base reports false, nothing is redrawn. Otherwise each widget of the group is patched
// on its own, and only those that cannot be patched are rebuilt. The size and colour setters
// follow the same pattern.
bool RadioButton::SetFont(std::shared_ptr<const Font> font) {
  if (!FormField::SetFont(font))
    return false;
  // Asked after the base has stored the font, so that the patch uses the name now in force.
  const std::string name = GetDAFontName();
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  for (const FieldPtrADP& w : widgets)
    if (!UpdateWidgetAppStms(w, name))
      RebuildWidget(w);
  return true;
}

bool RadioButton::SetFontSize(double size) {
  if (!FormField::SetFontSize(size))
    return false;
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  for (const FieldPtrADP& w : widgets)
    if (!UpdateAppStms(w, size))
      RebuildWidget(w);
  return true;
}

bool RadioButton::SetFontColor(const Color& color) {
  if (!FormField::SetFontColor(color))
    return false;
  // Passed as a vector so that the colour overload of UpdateAppStms is chosen; the size overload
  // takes a single number.
  const std::vector<double> rgb{color.red, color.green, color.blue};
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  for (const FieldPtrADP& w : widgets)
    if (!UpdateAppStms(w, rgb))
      RebuildWidget(w);
  return true;
}

// Border and background changes are always rebuilt across the group, never patched, since they
// alter the drawn paths and not just the text settings.
bool RadioButton::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  if (!FormField::SetBorderStyle(style))
    return false;
  RebuildGroup();
  return true;
}

// The width also scales the inner marks: with a coloured border on a 20 by 20 button, going from 1
// to 5 takes u from 1.8 to 1, and an automatically sized dot shrinks from radius 3.6 to 2.
bool RadioButton::SetBorderLineWidth(double width) {
  if (!FormField::SetBorderLineWidth(width))
    return false;
  RebuildGroup();
  return true;
}

// More than the stroke can change: going from no border colour to one switches the unit from r / 6
// to (r - b) / 5, so a 20 by 20 button with width 1 goes from about 1.67 to 1.8.
bool RadioButton::SetBorderColor(const ColorRGBT& color) {
  if (!FormField::SetBorderColor(color))
    return false;
  RebuildGroup();
  return true;
}

bool RadioButton::SetBGColor(const ColorRGBT& color) {
  if (!FormField::SetBGColor(color))
    return false;
  RebuildGroup();
  return true;
}

// The dash lengths show only in style 1, but the streams are rebuilt whatever the style is.
bool RadioButton::SetBorderDashPattern(const LineDashPattern& pattern) {
  if (!FormField::SetBorderDashPattern(pattern))
    return false;
  RebuildGroup();
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
