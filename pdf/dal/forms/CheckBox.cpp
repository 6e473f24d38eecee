/*
 * Creates, reads, changes and draws check box form fields, where one field may own several widgets
 * that show one shared value. A state change writes the field's value first, then the /AS of each
 * widget, then fills in any missing streams under the state names. Nothing caches the name of the
 * on state: GetOnStateName works it out on each call from /Opt, the value, /AS or the appearance
 * keys, so the order of reads and writes matters throughout. Drawing runs from EnsureAppStms
 * through CreateAppStm, which reads the look, measures it and emits the operators. The border,
 * background and font setters let the base class store the change and redraw only when it reports
 * one.
 */
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/FieldAppearance.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/forms/ButtonStates.h"
#include "pdf/dal/forms/DAParser.h"
#include "pdf/dal/forms/WidgetDrawing.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace CheckBoxDetail {

typedef ADP::Dictionary_InteractiveForm_Field Field;
typedef FormField::FieldPtrADP FieldPtr;

using ButtonStates::Chain;
using ButtonStates::FirstStateKey;
using ButtonStates::NameOfText;
using ButtonStates::TextOfName;
using ButtonStates::ValueHolder;

// A number fit for appearance geometry.
double Finite(double v, double fallback = 0) { return std::isfinite(v) ? std::max(-1e7, std::min(1e7, v)) : fallback; }

// The appearance dictionary and its state dictionaries can be objects of their own in a PDF, so
// marking the widget alone would not cover a change made inside them. Empty state entries are
// skipped.
void MarkAppearance(FieldPtr widget) {
  widget.MarkModified();
  if (!widget->AP.IsEmpty()) {
    widget->AP.MarkModified();
    for (auto* states : {&widget->AP->N_Dictionary, &widget->AP->R_Dictionary, &widget->AP->D_Dictionary})
      if (!states->IsEmpty())
        states->MarkModified();
  }
}

// The look of one widget, as its appearance is drawn.
struct Look {
  // Sides of the widget's /Rect before any turn is applied; Measure derives the turned box from
  // them.
  double w = 0, h = 0;
  int32_t rot = 0;
  // 0 asks for an automatic size: BoxContent then takes 12 times the geometry's unit.
  double fs = 0;
  std::vector<double> tc{0};
  // The /BS style as a number, matched by the switch in BoxContent: 0 is a plain frame, 1 a dashed
  // one, 2 and 3 are two-tone frames, 4 is a single line along the bottom. Other values draw no
  // frame.
  int32_t style = 0;
  // Empty means no border at all, and then the inner clip that comes with the border is not set
  // either.
  std::vector<double> bc;
  double bw = 1;
  std::vector<double> dash{3};
  std::vector<double> bg;
  // Chooses the drawn check mark with its rollover and pressed looks; when false, a checked box
  // shows a cross or the /MK /CA glyph.
  bool templated = false;
};

} // namespace CheckBoxDetail

// Wraps a field and widget that exist already; nothing is added to the document or drawn.
// GetFieldsSameGroup makes its boxes this way.
CheckBox::CheckBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::CheckBox, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

namespace CheckBoxDetail {

// Called before either creating path touches the page or adds an object, so a refused argument
// leaves no half-built field behind.
void CheckNewArguments(const Core::Ptr& core, const PagePtrADP& page, const RectAltUS& rect) {
  if (!core || page.IsEmpty() || core->GetCatalog().IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The finite test has to be separate: comparing NaN with 1e7 gives false, so the range test
  // alone would let it pass.
  for (double v : {rect.x1, rect.y1, rect.x2, rect.y2})
    if (!std::isfinite(v) || std::fabs(v) > 1e7)
      MUZ_THROW(ERR_WRONG_PARAM, v);
}

// Makes the field and its widget as two dictionaries, the widget being the only kid, rather than
// one merged dictionary. JoinBox can then add more kids without a split. The /DA string and the
// streams are left to the constructor.
std::pair<FieldPtr, FieldPtr> MakeNewBox(const Core::Ptr& core, const PagePtrADP& page, const std::u16string& name,
                                         const RectAltUS& rect) {
  CheckNewArguments(core, page, rect);
  // A full field name joins the partial names with dots, so a dot inside /T would read as a
  // further level of the field tree.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  // Looked up here just to fail early: the constructor needs this font for /DA, and by then the
  // field would already be in the document.
  const StandardFontInfo font = GetStandardFontInfo(StandardFontZapfDingbats);
  if (font.postScriptName.empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  FieldPtr field, widget;
  field.New();
  widget.New();
  Field& f = *field;
  f.FTValue = Field::FT_Btn;
  f.T.Reset(new ADP::TextString(name));
  // Among button fields the flags tell push buttons and radio buttons apart from check boxes; with
  // no flag set the field is a check box.
  f.FfValue.Reset(new ADP::Integer(0));
  Field& w = *widget;
  w.IsWidget = 1;
  w.Rect[0] = rect.x1;
  w.Rect[1] = rect.y1;
  w.Rect[2] = rect.x2;
  w.Rect[3] = rect.y2;
  w.P = page;
  w.FValue = Field::F_Print;
  // Agrees with a field that has no value yet, so the box starts unchecked.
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
  // Any template other than None makes ReadLook report a templated look, which gives new boxes the
  // drawn check mark.
  w.APTemplateValue = Field::APTemplate_Gray;
  // Everything is checked: now the document changes.
  ADP::Document& document = core->GetDocument();
  document.AddNewObject(field);
  document.AddNewObject(widget);
  // Both directions must agree: inherited entries are found by climbing /Parent, while the widgets
  // are reached through /Kids.
  widget->Parent = field;
  field->Kids.push_back(widget);
  core->AddFieldToInteractiveForm(field);
  PageAddAnnot(page, widget);
  return {field, widget};
}

// Compares the form's top-level entries alone and does not descend into kids. A nested field is
// therefore reported as not listed, which is why JoinBox also tests for a parent before adding
// one.
bool IsListedInForm(const Core::Ptr& core, const FieldPtr& field) {
  const auto& catalog = core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    return false;
  for (const auto& root : catalog->AcroForm->Fields)
    if (root == field)
      return true;
  return false;
}

// Adds a widget to the field of another box, copying that box's look. The font, on-state names and
// shown state are read before anything changes, because splitting a merged field moves entries
// that those reads depend on. Returns the field with the new widget, and through onName the state
// name under which the constructor must store its on streams.
std::pair<FieldPtr, FieldPtr> JoinBox(const Core::Ptr& core, const PagePtrADP& page, const CheckBox::Ptr& other,
                                      const RectAltUS& rect, std::string& onName) {
  CheckNewArguments(core, page, rect);
  if (!other)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (other->GetCore() != core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  other->Validate();
  FieldPtr field = other->GetFieldDictionary();
  FieldPtr otherWidget = other->GetWidgetDictionary();
  const std::string fontName = other->GetDAFontName();
  // This is the effective size: if /DA holds 0, GetFontSize returns the size derived from the
  // other box, and that number is what SetDA writes further down.
  const double fontSize = other->GetFontSize();
  const RawColor fontColor = other->GetDAColor();
  const CheckBox::OnStateName names = CheckBox::GetOnStateName(field, otherWidget);
  std::vector<FieldPtr> widgets;
  CheckBox::GetAllWidgets(field, widgets);
  const Field& o = *otherWidget;
  // No AS shows Off.
  const std::string state = o.AS.IsEmpty() ? std::string("Off") : o.AS->text;
  ADP::Document& document = core->GetDocument();
  // One dictionary serves as both field and widget here. It cannot take a second widget in that
  // form, so it first becomes a pure field with one kid.
  if (field == otherWidget) {
    // The merged field gets its widget entries moved into a kid of its own,
    // which takes the field's place in the page's list.
    FieldPtr moved;
    moved.New();
    document.AddNewObject(moved);
    PagePtrADP holder = other->GetPageDictionary();
    other->MoveWidgetEntries(field, moved);
    moved->Parent = field;
    field->Kids.push_back(moved);
    if (!holder.IsEmpty() && !holder->Annots.IsEmpty()) {
      // The array may be an object of its own or sit directly in the page; the object that really
      // holds the changed entry is the one to mark.
      if (holder->Annots.IsIndirect())
        holder->Annots.MarkModified();
      else
        holder.MarkModified();
      // Replacing the entry in place keeps the widget's position in the page's annotation order,
      // and with it what is painted over what.
      for (auto& entry : *holder->Annots)
        if (entry.first == field)
          entry.first = moved;
    }
    // A field with a parent is reached through that parent, so only a root missing from the form's
    // list is added.
    if (!IsListedInForm(core, field) && field->Parent.IsEmpty())
      core->AddFieldToInteractiveForm(field);
    // The copying below must read from the kid, since the field has given up its widget entries.
    otherWidget = moved;
    widgets.assign(1, moved);
  }
  FieldPtr widget;
  widget.New();
  Field& w = *widget;
  const Field& from = *otherWidget;
  w.IsWidget = 1;
  w.Rect[0] = rect.x1;
  w.Rect[1] = rect.y1;
  w.Rect[2] = rect.x2;
  w.Rect[3] = rect.y2;
  w.P = page;
  w.FValue = Field::F_Print;
  w.AS.Reset(new ADP::Name(state));
  w.HValue = Field::H_P;
  // Only the border and background colours are taken over. A turn or a caption of the other widget
  // is not, so the new one starts upright.
  w.MK.New();
  if (!from.MK.IsEmpty()) {
    w.MK->BC = from.MK->BC;
    w.MK->BG = from.MK->BG;
  }
  w.BS.New();
  if (!from.BS.IsEmpty()) {
    w.BS->W = from.BS->W;
    w.BS->S = from.BS->S;
    w.BS->D = from.BS->D;
  }
  w.APTemplateValue = from.APTemplateValue;
  document.AddNewObject(widget);
  widget->Parent = field;
  field.MarkModified();
  field->Kids.push_back(widget);
  other->SetDA(fontName, fontColor, fontSize);
  // Two names mean that /Opt is in use. GetOnStateName demands exactly one option per widget, so
  // the added kid calls for a new list. Each kid gets the other box's export value: with two kids
  // before, the list now has three items and the new widget's on name is "2".
  if (names.size() == 2) {
    field->Opt.New();
    for (size_t i = 0; i < field->Kids.size(); ++i) {
      FormField::OptArray::value_type item;
      item.first.Reset(new ADP::TextString(TextOfName(names[0])));
      field->Opt->push_back(item);
    }
  }
  PageAddAnnot(page, widget);
  // The new widget is on where the other is: its export value, and with
  // /Opt its own index as the state name.
  onName = names.size() == 2 ? std::to_string(field->Kids.size() - 1) : names.front();
  return {field, widget};
}

} // namespace CheckBoxDetail

// Both creating constructors first make the document ready to hold fields
// (the form, its appearance and its two standard fonts), then check their
// arguments and make the box; a refused box leaves the form made ready.
CheckBox::CheckBox(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::CheckBox, std::move(core), std::move(page)) {
  const std::pair<FieldPtrADP, FieldPtrADP> made = CheckBoxDetail::MakeNewBox(m_core, m_page, name, rect);
  // SetDA and the drawing below work through these members, so both are set first. /DA must also
  // come before the streams, because ReadLook takes the size and colour of the mark from it.
  m_field = made.first;
  m_widget = made.second;
  // Size 0 lets the box's glyph grow with the widget.
  SetDA(GetStandardFontInfo(StandardFontZapfDingbats).shortName, {0.00392, 0.70588, 0.96078}, 0);
  EnsureAppStms(true, m_widget, false, "Off");
  EnsureAppStms(true, m_widget, true, "Yes");
}

CheckBox::CheckBox(Core::Ptr core, PagePtrADP page, const Ptr& other, const RectAltUS& rect)
    : FormField(FormField::CheckBox, std::move(core), std::move(page)) {
  std::string onName;
  const std::pair<FieldPtrADP, FieldPtrADP> made = CheckBoxDetail::JoinBox(m_core, m_page, other, rect, onName);
  m_field = made.first;
  m_widget = made.second;
  // The new widget has no appearance yet: this call creates the three state dictionaries, and the
  // next one adds the on state to them. The streams of the other widgets are not redrawn.
  EnsureAppStms(true, m_widget, false, "Off");
  EnsureAppStms(true, m_widget, true, onName);
}

void CheckBox::GetAllWidgets(const FieldPtrADP& field, std::vector<FieldPtrADP>& out) {
  ButtonStates::GetAllWidgets(field, out);
}

// Returns one name when export value and state name are the same thing, or two when /Opt separates
// them: the export value first, the widget's index second. Callers take front() for the export
// value and back() for the state. With /Opt holding A and B, the second widget yields B and "1";
// without /Opt a value of Yes yields just "Yes".
CheckBox::OnStateName CheckBox::GetOnStateName(const FieldPtrADP& field, const FieldPtrADP& widget) {
  using namespace CheckBoxDetail;
  if (field.IsEmpty() || widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<FieldPtrADP> widgets;
  bool listed = false;
  for (const FieldPtrADP& holder : Chain(field)) {
    if (holder->Opt.IsEmpty())
      continue;
    if (!listed) {
      GetAllWidgets(field, widgets);
      listed = true;
    }
    const auto& opt = *holder->Opt;
    // Options belong to widgets by position alone, so with differing counts no pairing can be
    // trusted and the lookup throws.
    if (opt.size() != widgets.size())
      MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(opt.size()), static_cast<uint64_t>(widgets.size()));
    // If the widget is not among the field's widgets, no option applies; the search goes on along
    // the chain and may end in the rules used without /Opt.
    for (size_t i = 0; i < widgets.size(); ++i) {
      if (!(widgets[i] == widget))
        continue;
      if (opt[i].first.IsEmpty())
        MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(i));
      return {NameOfText(opt[i].first->text), std::to_string(i)};
    }
  }
  // Without /Opt: the field's value, then the widget's state, then its first
  // on appearance.
  if (!field->V_Name.IsEmpty() && field->V_Name->text != "Off")
    return {field->V_Name->text};
  const Field& w = *widget;
  if (!w.AS.IsEmpty() && w.AS->text != "Off")
    return {w.AS->text};
  if (!w.AP.IsEmpty()) {
    for (const auto* states : {&w.AP->N_Dictionary, &w.AP->R_Dictionary, &w.AP->D_Dictionary}) {
      std::string key;
      if (FirstStateKey(*states, key))
        return {key};
    }
  }
  return {"Yes"};
}

std::string CheckBox::StateNameOf(const FieldPtrADP& widget) const { return GetOnStateName(m_field, widget).back(); }

// The first source present decides: the value, then the default, then the widget's own /AS. The
// value holds a state name and is compared with back(), while the default holds an export name and
// is compared with front(). These differ once /Opt is used, for instance "1" against the option's
// text.
bool CheckBox::IsChecked() const {
  Validate();
  const OnStateName names = GetOnStateName(m_field, m_widget);
  const FieldPtrADP v = CheckBoxDetail::ValueHolder(m_field, false);
  if (!v.IsEmpty())
    return v->V_Name->text == names.back();
  const FieldPtrADP dv = CheckBoxDetail::ValueHolder(m_field, true);
  if (!dv.IsEmpty())
    return dv->DV_Name->text == names.front();
  return !m_widget->AS.IsEmpty() && m_widget->AS->text == names.back();
}

bool CheckBox::IsDefaultChecked() const {
  Validate();
  const FieldPtrADP dv = CheckBoxDetail::ValueHolder(m_field, true);
  return !dv.IsEmpty() && dv->DV_Name->text == GetOnStateName(m_field, m_widget).front();
}

// A default counts as a value here, and so does one found further along the chain. The widget's
// /AS alone does not.
bool CheckBox::HasValue() const {
  Validate();
  for (const FieldPtrADP& holder : CheckBoxDetail::Chain(m_field))
    if (!holder->V_Name.IsEmpty() || !holder->DV_Name.IsEmpty())
      return true;
  return false;
}

// Refuses a read-only field, where the flag may be inherited, and does nothing when the state is
// already as asked, so the document is then not marked as modified.
void CheckBox::SetChecked(bool on) {
  Validate();
  if (GetInheritedFlags(m_field) & CheckBoxDetail::Field::Ff_ReadOnly)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (on == IsChecked())
    return;
  // Must be read before the value is overwritten: without /Opt the value is the first place the
  // name comes from.
  const std::string own = StateNameOf(m_widget);
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  m_field.MarkModified();
  m_field->V_Name.Reset(new ADP::Name(on ? own : "Off"));
  // The value can be held as a name, a text string or an array. The other two forms are cleared so
  // that the name just written is the only one left.
  m_field->V_TextString = decltype(m_field->V_TextString)();
  m_field->V_Array = decltype(m_field->V_Array)();
  // The other widgets are asked for their names once the new value is written.
  std::vector<std::string> states;
  for (const FieldPtrADP& w : widgets)
    states.push_back(w == m_widget ? own : StateNameOf(w));
  // By now each name is known. Without /Opt and with the value at "Off", the lookup falls back on
  // /AS, so asking after /AS is overwritten could give another name. The calls pass false, so
  // existing streams stay as they are and only missing ones are drawn.
  for (size_t i = 0; i < widgets.size(); ++i) {
    widgets[i].MarkModified();
    widgets[i]->AS.Reset(new ADP::Name(on ? states[i] : "Off"));
    EnsureAppStms(false, widgets[i], false, "Off");
    EnsureAppStms(false, widgets[i], true, states[i]);
  }
}

// The default stores the export name, where SetChecked stores the state name; the comparisons in
// IsChecked and IsDefaultChecked rely on this. The closing Reset brings the current state in line
// with the new default, so a differing current value does not survive the call.
void CheckBox::SetDefaultChecked(bool on) {
  Validate();
  if (on == IsDefaultChecked())
    return;
  const std::string first = GetOnStateName(m_field, m_widget).front();
  m_field.MarkModified();
  m_field->DV_Name.Reset(new ADP::Name(on ? first : "Off"));
  m_field->DV_TextString = decltype(m_field->DV_TextString)();
  m_field->DV_Array = decltype(m_field->DV_Array)();
  Reset(false);
}

// ResetValue deals with the field's value, and the rest makes the widgets follow it. When it
// returns false the widgets are left untouched. As in SetChecked, the state names are collected
// before any /AS is rewritten.
void CheckBox::Reset(bool shared) {
  Validate();
  if (!ResetValue(shared))
    return;
  const bool def = IsDefaultChecked();
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  std::vector<std::string> states;
  for (const FieldPtrADP& w : widgets)
    states.push_back(StateNameOf(w));
  for (size_t i = 0; i < widgets.size(); ++i) {
    widgets[i].MarkModified();
    widgets[i]->AS.Reset(new ADP::Name(def ? states[i] : "Off"));
    EnsureAppStms(false, widgets[i], false, "Off");
    EnsureAppStms(false, widgets[i], true, states[i]);
  }
}

// When default and current state agree, the current stream is the answer. Otherwise the stored
// stream is looked up under the default's state name, and the result is empty if there is none;
// nothing is drawn here.
FormField::FormPtrADP CheckBox::GetDefaultAppStm(Appearance appearance) const {
  Validate();
  const bool def = IsDefaultChecked();
  if (def == IsChecked())
    return GetAppStm(appearance);
  FormPtrADP none;
  const std::string name = def ? StateNameOf(m_widget) : "Off";
  if (m_widget->AP.IsEmpty())
    return none;
  const ADP::Dictionary_Appearance& ap = *m_widget->AP;
  auto lookup = [&name](const ADP::Dictionary_Appearance::StatesPtr& states, FormPtrADP& out) {
    if (states.IsEmpty())
      return;
    const auto it = states->items.find(name);
    if (it != states->items.end())
      out = it->second;
  };
  FormPtrADP result;
  // The normal stream is fetched first and stays the result when the rollover or down dictionary
  // has no entry for the name.
  lookup(ap.N_Dictionary, result);
  if (appearance == Rollover)
    lookup(ap.R_Dictionary, result);
  else if (appearance == Down)
    lookup(ap.D_Dictionary, result);
  return result;
}

std::u16string CheckBox::GetExportedValue() const {
  Validate();
  return CheckBoxDetail::TextOfName(GetOnStateName(m_field, m_widget).front());
}

// With /Opt only the option texts change: the states are named by index, so streams, /AS and value
// still fit. Without it the export value is the state name itself, which has to be renamed in the
// stream keys, in /AS and in the value. Going from Yes to Paid turns the keys Off and Yes into Off
// and Paid.
void CheckBox::SetExportedValue(const std::u16string& value) {
  using namespace CheckBoxDetail;
  Validate();
  if (value.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (value == GetExportedValue())
    return;
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  std::vector<OnStateName> names;
  for (const FieldPtrADP& w : widgets)
    names.push_back(GetOnStateName(m_field, w));
  if (!names.empty() && names.front().size() == 2) {
    m_field.MarkModified();
    m_field->Opt.New();
    for (size_t i = 0; i < widgets.size(); ++i) {
      OptArray::value_type item;
      item.first.Reset(new ADP::TextString(value));
      m_field->Opt->push_back(item);
    }
    return;
  }
  const std::string renamed = NameOfText(value);
  // Taken before the renaming, because afterwards the lookup might already give the new name. It
  // is needed at the end to tell whether the value still names the old state.
  const std::string old = StateNameOf(m_widget);
  for (FieldPtrADP w : widgets) {
    if (!w->AP.IsEmpty()) {
      for (auto* states : {&w->AP->N_Dictionary, &w->AP->R_Dictionary, &w->AP->D_Dictionary}) {
        std::string key;
        if (!FirstStateKey(*states, key) || key == renamed)
          continue;
        MarkAppearance(w);
        auto& map = (*states)->items;
        const auto it = map.find(key);
        if (it == map.end()) {
          // Nothing drawn to move: the state is drawn anew below.
          (*states)->Unmodelled.Forget(key);
          continue;
        }
        // The handle is copied out before the erase, which destroys the map entry. The stream
        // moves to its new key undrawn, so a look made by other software is kept.
        const FormPtrADP moved = it->second;
        map.erase(it);
        map[renamed] = moved;
      }
    }
    if (!w->AS.IsEmpty() && w->AS->text != "Off") {
      w.MarkModified();
      w->AS.Reset(new ADP::Name(renamed));
    }
    // A box whose on state only the default named keeps the new name in its
    // own on appearance, the first place the name is read from.
    EnsureAppStms(false, w, false, "Off");
    EnsureAppStms(false, w, true, renamed);
  }
  // The value is where the on state is read first: a value left naming the
  // old state would keep answering the old export value and hide the new one.
  FieldPtrADP v = ValueHolder(m_field, false);
  if (!v.IsEmpty() && v->V_Name->text == old) {
    v.MarkModified();
    v->V_Name.Reset(new ADP::Name(renamed));
  }
}

void CheckBox::GetFieldsSameGroup(std::vector<Ptr>& out) const {
  Validate();
  out.clear();
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  // With an empty list, size() - 1 would wrap around to a huge count.
  if (!widgets.empty())
    out.reserve(widgets.size() - 1);
  for (const FieldPtrADP& w : widgets) {
    if (w == m_widget)
      continue;
    // Each box is built with the page that lists its widget. A widget without such a page makes
    // the whole call throw instead of being left out of the result.
    const PagePtrADP page = ButtonStates::PageListing(m_core, m_page, w);
    if (page.IsEmpty())
      MUZ_THROW(ERR_INCONSISTENCY, static_cast<uint64_t>(w.GetObjID().number),
                static_cast<uint64_t>(w.GetObjID().generation));
    out.push_back(std::make_shared<CheckBox>(m_core, page, m_field, w));
  }
}

namespace CheckBoxDetail {

// Collects everything the drawing depends on, so Measure and BoxContent need no access to the
// document. Size, turn, border and background come from the widget; font size and colour come from
// the box's /DA.
Look ReadLook(const Core::Ptr& core, const FormField& box, const FieldPtr& widget) {
  Look look;
  const Field& w = *widget;
  // The corners of /Rect may come in any order, hence the absolute difference. A side that is not
  // a number becomes 0.
  look.w = Finite(std::fabs(w.Rect[2] - w.Rect[0]));
  look.h = Finite(std::fabs(w.Rect[3] - w.Rect[1]));
  look.rot = w.MK.IsEmpty() ? 0 : static_cast<int32_t>(w.MK->R.degrees % 360);
  if (!w.MK.IsEmpty()) {
    look.bc = w.MK->BC.components;
    look.bg = w.MK->BG.components;
  }
  if (!w.BS.IsEmpty()) {
    look.style = static_cast<int32_t>(w.BS->S);
    // A line width is never negative nor other than a number.
    look.bw = std::isfinite(w.BS->W) && w.BS->W >= 0 ? w.BS->W : 1;
    look.dash = w.BS->D;
  }
  look.templated = w.APTemplateValue != Field::APTemplate_None;
  DAParser parser(core, box.GetDA());
  parser.Evaluate();
  look.fs = parser.GetFontSize();
  look.tc = parser.GetColor();
  return look;
}

struct Geometry {
  double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0; // B
  // Centre of the box, its shorter side, and half of that side.
  double cx = 0, cy = 0, d = 0, half = 0;
  // The largest square centred in the box; background and frame are drawn on it, not on the whole
  // box. A box of 30 by 20 gives x from 5 to 25 and y from 0 to 20.
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  // The border width as drawn, and the step from which the check mark's size is scaled.
  double b = 0, unit = 0;
  double matrix[6] = {1, 0, 0, 1, 0, 0};
};

Geometry Measure(const Look& look) {
  Geometry g;
  // A quarter turn swaps the sides: a widget of 30 by 20 is drawn as a box of 20 by 30, which the
  // matrix then turns into place.
  const bool quarter = look.rot == 90 || look.rot == 270;
  g.bx2 = quarter ? look.h : look.w;
  g.by2 = quarter ? look.w : look.h;
  if (look.rot != 0) {
    // The matrix lays the turned box over the widget from its lower-left
    // corner; the box is the widget's under the inverse.
    const auto mtx = CreateScaleRotateFitMtx<ContentSpace, ContentSpace>(
        RectAltUS(0, 0, look.w, look.h), 1, 1, KOB::RightAnglesDegs(static_cast<uint16_t>(look.rot), true));
    const KOB::RectAlt<ContentSpace> box = mtx.GetInverted().Transform(KOB::RectAlt<ContentSpace>(0, 0, look.w, look.h));
    g.bx1 = std::min(box.x1, box.x2);
    g.by1 = std::min(box.y1, box.y2);
    g.bx2 = std::max(box.x1, box.x2);
    g.by2 = std::max(box.y1, box.y2);
    const double values[6] = {mtx.a, mtx.b, mtx.c, mtx.d, mtx.e, mtx.f};
    std::copy(values, values + 6, g.matrix);
  }
  g.cx = (g.bx1 + g.bx2) / 2;
  g.cy = (g.by1 + g.by2) / 2;
  g.d = std::min(g.bx2 - g.bx1, g.by2 - g.by1);
  g.half = g.d / 2;
  g.sx1 = g.cx - g.half;
  g.sy1 = g.cy - g.half;
  g.sx2 = g.cx + g.half;
  g.sy2 = g.cy + g.half;
  // A border wider than half the square would make its inner edges cross. For a square of side 20
  // with border 1 and a border colour, half is 10 and the unit is (10 - 1) / 5 = 1.8; without a
  // border colour it is 10 / 6, about 1.67.
  g.b = std::min(look.bw, g.half);
  g.unit = look.bc.empty() ? g.half / 6 : (g.half - g.b) / 5;
  return g;
}

// The box's operators, appended in drawing order to one list that is written
// once the drawing is complete.
struct Ops {
  WidgetDrawing::Ops ops;
  // A component that is not a number cannot be written: read as 0.
  Ops& Color(std::vector<double> c, bool stroking, double factor) {
    for (double& v : c)
      v = std::isfinite(v) ? v : 0.0;
    ops.Color(c, stroking, factor);
    return *this;
  }
  // Accepts two corners in any order and passes on the lower-left one with a size that is never
  // negative.
  Ops& Re(double x1, double y1, double x2, double y2) {
    ops.Re(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
    return *this;
  }
  Ops& M(double x, double y) {
    ops.M(x, y);
    return *this;
  }
  Ops& L(double x, double y) {
    ops.L(x, y);
    return *this;
  }
  Ops& Add(ADP::Content::Operator* op) {
    ops.Add(op);
    return *this;
  }
};

// Paints from back to front: background, frame, a clip to the inside of the frame, then the mark.
// The clip is set only together with a border colour and stays in force for the mark.
void BoxContent(Ops& o, const Look& look, const Geometry& g, FormField::Appearance kind, bool checked) {
  WidgetDrawing::Ops& list = o.ops;
  const double b = g.b;
  o.Re(g.sx1, g.sy1, g.sx2, g.sy2);
  list.n();
  if (!look.bg.empty()) {
    // Without a template the pressed look is shown by a background factor of 0.8; a templated box
    // shows it through the mark instead.
    o.Color(look.bg, false, kind == FormField::Down && !look.templated ? 0.8 : 1);
    o.Re(g.sx1, g.sy1, g.sx2, g.sy2);
    list.f();
  }
  if (!look.bc.empty()) {
    list.LineWidth(b);
    // A stroke lies half on each side of its path, so the path is drawn in by half the width. With
    // a square from 0 to 20 and a width of 2 the path runs from 1 to 19, and the ink ends exactly
    // at the square's edge.
    const double ix1 = g.sx1 + b / 2, iy1 = g.sy1 + b / 2, ix2 = g.sx2 - b / 2, iy2 = g.sy2 - b / 2;
    const bool down = kind == FormField::Down;
    switch (look.style) {
    case 0:
      o.Color(look.bc, true, 1).Re(ix1, iy1, ix2, iy2);
      list.S();
      break;
    case 1: {
      o.Color(look.bc, true, 1);
      // A dash length is never negative nor other than a number.
      std::vector<double> dashes;
      for (double v : look.dash)
        dashes.push_back(std::max(0.0, Finite(v)));
      list.Dash(dashes);
      o.Re(ix1, iy1, ix2, iy2);
      list.S();
      break;
    }
    case 2:
    case 3: {
      // The whole frame is stroked with f1, then its lower and right part again with f2. For style
      // 2 pressing swaps the two factors, 1.25 and 0.8, which makes the raised frame look sunk.
      double f1, f2;
      if (look.style == 2) {
        f1 = down ? 0.8 : 1.25;
        f2 = down ? 1.25 : 0.8;
      } else {
        f1 = down ? 4.0 / 7.0 : 0.8;
        f2 = down ? 1.75 : 1.25;
      }
      o.Color(look.bc, true, f1).Re(ix1, iy1, ix2, iy2);
      list.S().q();
      o.Color(look.bc, true, f2);
      // This polygon covers the bottom and right sides, with slanted ends at the lower-left and
      // upper-right corners. It serves as the clip for the second stroke, and the surrounding q
      // and Q keep that clip from reaching the mark.
      list.M(g.sx1, g.sy1).L(g.sx1 + b, g.sy1 + b).L(g.sx2 - b, g.sy1 + b);
      list.L(g.sx2 - b, g.sy2 - b).L(g.sx2, g.sy2).L(g.sx2, g.sy1).h().W().n();
      o.Re(ix1, iy1, ix2, iy2);
      list.S().Q();
      break;
    }
    case 4:
      o.Color(look.bc, true, 1);
      list.ButtCap().M(g.sx1, g.sy1 + b / 2).L(g.sx2, g.sy1 + b / 2).S();
      break;
    default: break;
    }
    // Crossed inner edges need their own case: o.Re sorts its corners and would turn them into a
    // real rectangle. The empty one clips everything away.
    if (g.sx2 - b < g.sx1 + b || g.sy1 + b > g.sy2 - b)
      list.Re(0, 0, 0, 0);
    else
      o.Re(g.sx1 + b, g.sy1 + b, g.sx2 - b, g.sy2 - b);
    list.W().n();
  }
  if (!look.templated) {
    // The cross spans the whole box and not just the square; when there is a border, the clip
    // trims it to the inside of the frame.
    if (checked)
      list.M(g.bx1, g.by1).L(g.bx2, g.by2).M(g.bx1, g.by2).L(g.bx2, g.by1).S();
    return;
  }
  // The font size can shrink the mark but not enlarge it past the frame. With a unit of 1.8, size
  // 12 gives m = 1, while size 36 would give 3 and is held at 1.8.
  const double fs = look.fs != 0 ? look.fs : 12 * g.unit;
  const double m = std::min(fs / 12, g.unit);
  if (kind != FormField::Normal) {
    o.Color(look.tc, false, 10);
    o.Re(g.cx - 4 * m, g.cy - 4 * m, g.cx + 4 * m, g.cy + 4 * m);
    list.f();
  }
  // An unchecked box is finished here in the normal and rollover looks. The pressed look draws the
  // mark in both states, with a different colour factor when unchecked.
  if (kind == FormField::Normal) {
    if (!checked)
      return;
    list.Gray(0.4);
  } else if (kind == FormField::Rollover) {
    if (!checked)
      return;
    o.Color(look.tc, false, 1);
  } else {
    o.Color(look.tc, false, checked ? 1 : 2.5);
  }
  // The unit of a bordered box is a fifth of the room inside the frame, so at full size s equals
  // that room: 5 * 1.8 = 9 for a half side of 10 and border 1. The points below are fractions of s
  // just under 1, so the mark ends at the frame's inner edge.
  const double s = 5 * m;
  list.M(g.cx - 0.996 * s, g.cy + 0.04 * s);
  list.L(g.cx - 0.712 * s, g.cy + 0.32 * s);
  list.L(g.cx - 0.14 * s, g.cy - 0.244 * s);
  list.L(g.cx + 0.7 * s, g.cy + 0.604 * s);
  list.L(g.cx + 0.98 * s, g.cy + 0.32 * s);
  list.L(g.cx - 0.152 * s, g.cy - 0.812 * s);
  list.f();
}

} // namespace CheckBoxDetail

// Overwrites the box, matrix, resources and content of the given stream in place, so whatever
// refers to that stream shows the new drawing.
void CheckBox::CreateAppStm(Appearance appearance, bool checked, const FormPtrADP& stream) const {
  using namespace CheckBoxDetail;
  if (m_widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // An empty handle is refused by the typed pointer itself
  // ("MUZ::ERR_MM_GENERAL_FAILURE").
  FormPtrADP target = stream;
  // A stream that is not yet an object of the document, such as the one from NewAppStm, has
  // nothing to mark.
  if (target.IsIndirect())
    target.MarkModified();
  // Every widget of the field is drawn from this box's own widget and field.
  const Look look = ReadLook(m_core, *this, m_widget);
  const Geometry g = Measure(look);
  ADP::Stream_XObject_Form& form = *target;
  form.BBox[0] = 0;
  form.BBox[1] = 0;
  form.BBox[2] = look.w;
  form.BBox[3] = look.h;
  // A catalog without an interactive form has no /DR to look in: the typed
  // model refuses the empty form ("MUZ::ERR_MM_GENERAL_FAILURE").
  const ADP::Dictionary_ResourcePtr dr = m_core->GetCatalog()->AcroForm->DR;
  // The font name used in the content is resolved through the stream's own resources, so the
  // form's defaults are copied into it.
  if (!dr.IsEmpty())
    form.Resources = CopyResources(dr);
  else
    form.Resources.New();
  // Unturned, the stream's own scale and shift stay (fitting undoes them);
  // a turn left by an earlier look would draw the upright content turned.
  if (look.rot != 0 || UprightLookResetsMatrix(form.Matrix)) {
    std::copy(g.matrix, g.matrix + 6, form.Matrix);
    form.BBox[0] = g.bx1;
    form.BBox[1] = g.by1;
    form.BBox[2] = g.bx2;
    form.BBox[3] = g.by2;
  }
  // A box that names its check glyph (/MK /CA, a code of the /DA font,
  // ZapfDingbats as a rule) shows that glyph when checked, as the window and
  // other viewers draw it, rather than the plain cross: a saved box looks as
  // it was shown.
  std::u16string caption;
  if (!look.templated && checked && !m_widget->MK.IsEmpty() && !m_widget->MK->CA.IsEmpty())
    caption = m_widget->MK->CA->text;
  const bool glyph = !caption.empty() && caption.size() <= 4;
  Ops o;
  // A glyph takes the place of the built-in cross, so the box is drawn as unchecked first. A
  // caption of more than four characters is ignored and the cross is kept.
  BoxContent(o, look, g, appearance, checked && !glyph);
  if (glyph) {
    const FieldFont font = ReadFieldFont(*this);
    const double bw = g.bx2 - g.bx1, bh = g.by2 - g.by1;
    const double border = look.bw;
    const double inner = std::max(0.0, std::min(bw, bh) - 4 * border);
    // If no positive size is given, the glyph fills the shorter side less four border widths, and
    // is at least 1. In a box of 20 by 20 with border 1 that is 16; one character is then taken as
    // 12.8 wide and 11.2 high, which centres it at x = 3.6 and y = 4.4.
    const double size = font.size > 0 ? font.size : std::max(1.0, inner);
    std::string codes;
    // Each caption character becomes one byte, as the font is addressed by single-byte codes; only
    // the low eight bits are kept.
    for (char16_t c : caption)
      codes += static_cast<char>(static_cast<unsigned>(c) & 0xFF);
    const double width = 0.8 * size * static_cast<double>(caption.size());
    const double x = g.bx1 + (bw - width) / 2, y = g.by1 + (bh - 0.7 * size) / 2;
    namespace C = ADP::Content;
    o.ops.q();
    o.Add(new C::Operator_BT());
    o.Add(new C::Operator_Tf(font.name.empty() ? std::string("ZaDb") : font.name, Finite(size)));
    o.Color(font.color, false, 1);
    o.Add(new C::Operator_Td(Finite(x), Finite(y)));
    o.Add(new C::Operator_TJ(C::Operator_TJ::Item(codes)));
    o.Add(new C::Operator_ET());
    o.ops.Q();
  }
  // Written as the default appearance string is written.
  form.SetData(o.ops.Write(m_core->GetDocument().GetFormat().Version));
}

// Draws the current state into a temporary stream that never joins the document, so showing a box
// changes neither its stored streams nor the file.
bool CheckBox::RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                           const KOB::RightAnglesDegs& rotation) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, IsChecked(), stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

bool CheckBox::RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                  const KOB::RightAnglesDegs& rotation) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, IsDefaultChecked(), stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

// Draws first and adds afterwards: if the drawing throws, no empty stream is left in the document.
FormField::FormPtrADP CheckBox::NewAppStm(Appearance appearance, bool checked) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, checked, stream);
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

// Guarantees a stream for the named state in the normal, rollover and down appearances. With
// regenerate set, existing streams are redrawn in place as well; without it they are left alone
// and only gaps are filled.
void CheckBox::EnsureAppStms(bool regenerate, const FieldPtrADP& target, bool checked, const std::string& name) const {
  using namespace CheckBoxDetail;
  FieldPtrADP widget = target;
  if (widget.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  typedef ADP::Dictionary_Appearance AP;
  const Appearance kinds[] = {Normal, Rollover, Down};
  if (widget->AP.IsEmpty()) {
    widget.MarkModified();
    widget->AP.New();
    AP::StatesPtr* entries[] = {&widget->AP->N_Dictionary, &widget->AP->R_Dictionary, &widget->AP->D_Dictionary};
    for (size_t i = 0; i < 3; ++i) {
      entries[i]->New();
      (*entries[i])->items[name] = NewAppStm(kinds[i], checked);
    }
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    AP& ap = *widget->AP;
    // Each of the three entries holds either a dictionary of states or one single stream, and the
    // cases below follow from which of them is present.
    AP::StatesPtr& states = i == 0 ? ap.N_Dictionary : i == 1 ? ap.R_Dictionary : ap.D_Dictionary;
    const AP::FormPtr& single = i == 0 ? ap.N_Form : i == 1 ? ap.R_Form : ap.D_Form;
    if (!states.IsEmpty()) {
      const auto it = states->items.find(name);
      if (it == states->items.end() || it->second.IsEmpty()) {
        // Drawn before the widget is marked or its map touched, so a failure in drawing leaves the
        // widget as it was.
        const FormPtrADP stream = NewAppStm(kinds[i], checked);
        MarkAppearance(widget);
        states->items[name] = stream;
      } else if (regenerate) {
        CreateAppStm(kinds[i], checked, it->second);
      }
    } else if (!single.IsEmpty()) {
      // A single stream serves all states, so it stays single and no entry is made under the name.
      if (regenerate)
        CreateAppStm(kinds[i], checked, single);
    } else {
      const FormPtrADP stream = NewAppStm(kinds[i], checked);
      MarkAppearance(widget);
      states.New();
      states->items[name] = stream;
    }
  }
}

// Redraws both states in place. The on state's name is looked up per widget, since with /Opt each
// has its own index.
void CheckBox::RebuildWidget(const FieldPtrADP& widget) const {
  EnsureAppStms(true, widget, false, "Off");
  EnsureAppStms(true, widget, true, StateNameOf(widget));
}

void CheckBox::Rebuild() const {
  std::vector<FieldPtrADP> widgets;
  GetAllWidgets(m_field, widgets);
  for (const FieldPtrADP& widget : widgets)
    RebuildWidget(widget);
}

bool CheckBox::UpdateAppStm(ADP::Stream_XObject_FormPtr stream, UserSpace::Unit size) {
  return FormField::UpdateAppStm(stream, static_cast<double>(size));
}

bool CheckBox::UpdateAppStm(ADP::Stream_XObject_FormPtr stream, const RawColor& color) {
  return FormField::UpdateAppStm(stream, color);
}

// A false result tells the caller that patching did not do the job, and SetFontSize then redraws
// the widget.
bool CheckBox::UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, UserSpace::Unit size) {
  return UpdateWidgetAppStms(widget, static_cast<double>(size));
}

bool CheckBox::UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, const RawColor& color) {
  return UpdateWidgetAppStms(widget, color);
}

// Never answers 0 merely because /DA does: the automatic size is worked out as in BoxContent. A 20
// by 20 box with a border of 1 has a unit of 1.8 and so reports 21.6.
double CheckBox::GetFontSize() const {
  const double size = GetDAFontSize();
  if (size != 0)
    return size;
  using namespace CheckBoxDetail;
  const Geometry g = Measure(ReadLook(m_core, *this, m_widget));
  return 12 * g.unit;
}

// Streams are drawn from the width and height alone, so a pure move needs no redraw. The old
// rectangle has to be read before the base class replaces it. The comparison is exact; a rounding
// difference just costs an extra redraw.
void CheckBox::SetRect(const RectAltUS& rect) {
  Validate();
  const RectAltUS old = GetRect();
  const bool resized = !((old.x2 - old.x1) == (rect.x2 - rect.x1) && (old.y2 - old.y1) == (rect.y2 - rect.y1));
  FormField::SetRect(rect);
  if (resized)
    Rebuild();
}

// The base class must store the style before Rebuild, which reads it back from the widget. The
// setters for width, colours and dash pattern keep the same order.
bool CheckBox::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  const bool changed = FormField::SetBorderStyle(style);
  if (changed)
    Rebuild();
  return changed;
}

bool CheckBox::SetBorderLineWidth(double width) {
  const bool changed = FormField::SetBorderLineWidth(width);
  if (changed)
    Rebuild();
  return changed;
}

bool CheckBox::SetBorderColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBorderColor(color);
  if (changed)
    Rebuild();
  return changed;
}

bool CheckBox::SetBGColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBGColor(color);
  if (changed)
    Rebuild();
  return changed;
}

// Streams of other software are patched in place; a widget with a stream
// that holds no text (as our own, whose template mark follows the size and
// colour) is drawn anew.
bool CheckBox::SetFontSize(double size) {
  const bool changed = FormField::SetFontSize(size);
  if (changed) {
    std::vector<FieldPtrADP> widgets;
    GetAllWidgets(m_field, widgets);
    // Decided widget by widget, so one field can end up with some streams patched and others
    // redrawn.
    for (const FieldPtrADP& widget : widgets)
      if (!UpdateAppStms(widget, size))
        RebuildWidget(widget);
  }
  return changed;
}

bool CheckBox::SetFontColor(const Color& color) {
  const bool changed = FormField::SetFontColor(color);
  if (changed) {
    const RawColor rgb = {color.red, color.green, color.blue};
    std::vector<FieldPtrADP> widgets;
    GetAllWidgets(m_field, widgets);
    for (const FieldPtrADP& widget : widgets)
      if (!UpdateAppStms(widget, rgb))
        RebuildWidget(widget);
  }
  return changed;
}

bool CheckBox::SetBorderDashPattern(const LineDashPattern& pattern) {
  const bool changed = FormField::SetBorderDashPattern(pattern);
  if (changed)
    Rebuild();
  return changed;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
