/*
 * Reads and writes a choice field's value as ascending option indices and redraws the widget to
 * match. ReadSelection turns the stored texts into indices by comparing them with the options'
 * export values. Setters validate first, write the field dictionary next and end in BuildAppStms,
 * where CreateAppStm draws frame, highlights and text. No selection is cached, so a property has
 * to be written before the rebuild that is to show it. Font name and colour changes try to patch
 * the existing streams and rebuild when the patch answers false.
 */
#include "pdf/dal/forms/ListBox.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/helpers/TypeSetter.h"
#include "pdf/io/StringBuffer.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/forms/ChoiceValues.h"
#include "pdf/dal/forms/FieldAppearance.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ListBoxDetail {

typedef ADP::Dictionary_InteractiveForm_Field Field;
typedef ADP::Dictionary_InteractiveForm_Field::TextList TextList;

// Zero says that the flag has no bit here; GetFlag and SetFlag then hand the call to the base
// class.
uint32_t BitOf(int32_t flag) {
  switch (flag) {
  case FormField::DoNotSpellCheck: return Field::Ff_DoNotSpellCheck;
  case FormField::Sort: return Field::Ff_Sort;
  case FormField::MultiSelect: return Field::Ff_MultiSelect;
  case FormField::CommitOnSelChange: return Field::Ff_CommitOnSelChange;
  default: return 0;
  }
}

// The list exists even when no texts are given, so the result is an empty array and not an empty
// handle.
ADP::Memory::SwapablePtr<TextList> Texts(const std::vector<std::wstring>& texts) {
  ADP::Memory::SwapablePtr<TextList> list;
  list.New();
  for (const std::wstring& text : texts)
    list->push_back(ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(KOB::WStrToU16(text))));
  return list;
}

// The option texts laid out top left in the box 0 0 W H shrunk by b on every
// side, word wrap off: their operators and the boxes of their lines. A box
// the layout refuses (no width or height, a border as wide as the box: a
// hidden field's Rect [0 0 0 0]) shows no text instead of failing the build.
void LayOut(const FieldFont& font, double size, const std::wstring& text, double W, double H, double b,
            ADP::Content::Operators& operators, std::vector<KOB::RectAlt<UndefinedSpace>>& lines) {
  // The comparisons are negated so that a NaN is refused too. A width of 10 with a border of 5 is
  // refused because 10 is not below 10. On refusal lines stays empty, so CreateAppStm draws no
  // highlight either.
  if (!(W > 0) || !(H > 0) || !(2 * b < W) || !(size > 0) || !font.program)
    return;
  Helpers::TypeSetter::Options options;
  options.left = 0;
  options.bottom = 0;
  options.right = W;
  options.top = H;
  options.leftOffset = b;
  options.bottomOffset = b;
  // Right and top offsets count from the right and top edges, hence the minus: with W 100 and b 2
  // the text area runs from 2 to 98.
  options.rightOffset = -b;
  options.topOffset = -b;
  options.font = font.program;
  options.fontResName = font.name;
  options.fontSize = size;
  // Gray, RGB or CMYK; another length is the layout's "MUZ::ERR_WRONG_PARAM".
  options.color = font.color;
  options.text = text;
  // CreateAppStm pairs line i with option i. A wrapped option would take two lines and shift the
  // highlights of the options after it.
  options.SetWordWrap(false);
  const Helpers::TypeSetter setter(options);
  setter.GenerateOps(operators);
  lines = setter.GetLineBoxes();
}

} // namespace ListBoxDetail

ListBox::ListBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::ListBox, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

// The form is made ready for fields first, then the field.
ListBox::ListBox(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::ListBox, std::move(core), std::move(page)) {
  // A partial name never holds a full stop.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  m_field = NewFieldDictionary(m_core, m_page, ListBoxDetail::Field::FT_Ch,
                               ListBoxDetail::Field::Ff_MultiSelect | ListBoxDetail::Field::Ff_CommitOnSelChange, 4,
                               name, rect, true);
  AddWidgetToPage(m_field);
  // One dictionary serves as field and widget. This has to be set before the build, which works on
  // the streams of m_widget.
  m_widget = m_field;
  BuildAppStms(Selection());
}

// Works in three steps: fetch the stored texts, take the indices of /I if they agree with those
// texts, otherwise search the options for each text. With options a, b, c, a value [c a] and /I [2
// 0], the indices are accepted as they stand and sorted to 0, 2.
ListBox::Selection ListBox::ReadSelection(bool defaultValue) const {
  Selection selection;
  const Options options = ReadOptions();
  if (options.empty())
    return selection;
  const ChoiceValues values = ReadChoiceValues(m_field, defaultValue);
  // A missing value is read once more as the default. The second call has defaultValue set and
  // returns the empty selection here, so the recursion ends.
  if (!values.found)
    return defaultValue ? selection : ReadSelection(true);
  if (values.texts.size() > options.size())
    return selection;
  bool fromI = false;
  // /I matters when options share an export value: with x at 0 and 1, a value [x] and /I [1], only
  // option 1 is selected, whereas the text search would pick both. The default value has no index
  // list, so it goes straight to the search.
  if (!defaultValue && !m_field->I.IsEmpty() && m_field->I->size() == values.texts.size()) {
    fromI = true;
    for (size_t k = 0; k < values.texts.size() && fromI; ++k) {
      const auto& entry = (*m_field->I)[k];
      // An empty entry becomes -1, fails the range test and ends the loop. The range is tested
      // before options is indexed.
      const int64_t index = entry.IsEmpty() ? -1 : entry->value;
      fromI = index >= 0 && static_cast<uint64_t>(index) < options.size() &&
              options[static_cast<size_t>(index)].value == values.texts[k];
      if (fromI)
        selection.push_back(static_cast<size_t>(index));
    }
    // A mismatch at a later entry leaves the indices accepted before it; they must go before the
    // text search adds its own.
    if (!fromI)
      selection.clear();
  }
  if (!fromI) {
    for (const std::wstring& value : values.texts) {
      bool any = false;
      for (size_t i = 0; i < options.size(); ++i)
        if (options[i].value == value) {
          selection.push_back(i);
          any = true;
        }
      // One text without an option discards the whole selection, including matches already found.
      if (!any)
        return Selection();
    }
  }
  // Ascending order lets SetSelection compare two selections with ==. It also decides what the cut
  // below keeps: the lowest index, not the first stored text, so [c a] in a single-selection box
  // reads as option 0.
  std::sort(selection.begin(), selection.end());
  // Several values in a single-selection box read as the first.
  if (selection.size() > 1 && !(GetFieldFlags() & ListBoxDetail::Field::Ff_MultiSelect))
    selection.resize(1);
  return selection;
}

ListBox::Selection ListBox::GetSelection() const {
  Validate();
  return ReadSelection(false);
}

ListBox::Selection ListBox::GetDefaultSelection() const {
  Validate();
  return ReadSelection(true);
}

// A default value alone counts as a value, in line with GetSelection, which falls back to it.
bool ListBox::HasValue() const {
  Validate();
  return ReadChoiceValues(m_field, false).found || ReadChoiceValues(m_field, true).found;
}

// Takes its own copy, so sorting leaves the caller's list alone. An empty selection passes all
// checks.
ListBox::Selection ListBox::Checked(Selection selection, size_t count) const {
  if (selection.size() >= 2 && !(GetFieldFlags() & ListBoxDetail::Field::Ff_MultiSelect))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  for (size_t i = 0; i < selection.size(); ++i) {
    // The error carries the position, the index found there and the option count: [1, 5] against 3
    // options gives 1, 5 and 3.
    if (selection[i] >= count)
      MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(i), static_cast<uint64_t>(selection[i]),
                static_cast<uint64_t>(count));
    for (size_t j = i + 1; j < selection.size(); ++j)
      if (selection[j] == selection[i])
        MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(i), static_cast<uint64_t>(j), static_cast<uint64_t>(selection[i]));
  }
  std::sort(selection.begin(), selection.end());
  return selection;
}

void ListBox::SetSelection(Selection given) {
  Validate();
  if (GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_ReadOnly))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const Options options = ReadOptions();
  const Selection selection = Checked(std::move(given), options.size());
  // Both sides are sorted, so == compares them as sets. GetSelection reads the default when no
  // value is stored, so picking exactly the default's options then writes nothing.
  if (selection == GetSelection())
    return;
  const bool inherited = AncestorHoldsChoiceValue(m_field);
  m_field.MarkModified();
  ListBoxDetail::Field& f = *m_field;
  // The value may sit in the dictionary as text, name or array. All three are emptied so that no
  // earlier value stays beside the new array, and /I goes with them.
  f.V_TextString = decltype(f.V_TextString)();
  f.V_Name = decltype(f.V_Name)();
  f.V_Array = decltype(f.V_Array)();
  f.I = decltype(f.I)();
  if (!selection.empty()) {
    std::vector<std::wstring> values;
    for (size_t index : selection)
      values.push_back(options[index].value);
    // /V and /I are filled from the same sorted list, so entry k of both names the same option, as
    // ReadSelection demands before it uses /I. Options a, b, c with selection 0, 2 give /V [a c]
    // and /I [0 2].
    f.V_Array = ListBoxDetail::Texts(values);
    f.I.New();
    for (size_t index : selection)
      f.I->push_back(ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(static_cast<int64_t>(index))));
  } else if (inherited) {
    // Nothing selected over a value the field inherits: an empty array shadows it.
    f.V_Array.New();
  }
  BuildAppStms(selection);
}

void ListBox::SetDefaultSelection(Selection given) {
  Validate();
  const Options options = ReadOptions();
  const Selection selection = Checked(std::move(given), options.size());
  // An unchanged default returns before Reset, so the current value survives such a call.
  if (selection == GetDefaultSelection())
    return;
  m_field.MarkModified();
  ListBoxDetail::Field& f = *m_field;
  // As with the value, all three storage forms are emptied before the array is written; an empty
  // selection leaves the field without a default of its own.
  f.DV_TextString = decltype(f.DV_TextString)();
  f.DV_Name = decltype(f.DV_Name)();
  f.DV_Array = decltype(f.DV_Array)();
  if (!selection.empty()) {
    std::vector<std::wstring> values;
    for (size_t index : selection)
      values.push_back(options[index].value);
    f.DV_Array = ListBoxDetail::Texts(values);
  }
  // A stored value would hide the new default. Reset removes it and redraws from the default.
  Reset(false);
}

void ListBox::SetOptions(Options options) {
  Validate();
  // Sorted before the comparison, so giving a sorted box its options in another order can count as
  // no change.
  if (GetFieldFlags() & ListBoxDetail::Field::Ff_Sort)
    SortChoiceOptions(options);
  if (SameChoiceOptions(options, ReadOptions()))
    return;
  m_field.MarkModified();
  m_field->Opt = CreateOptArray(options);
  // Has to follow the write of /Opt, because GetSelection matches the value against the field's
  // options. The build is needed beside Reset, which redraws only after it has removed a value.
  BuildAppStms(GetSelection());
  Reset(false);
}

// Walks from the field up through its ancestors and clears the value at each node that holds one.
// With shared set, an inherited value disappears for the other fields below that ancestor as well.
void ListBox::Reset(bool shared) {
  Validate();
  typedef ListBoxDetail::Field Field;
  // The chain is read before anything changes: the walk must not see its
  // own writes.
  const std::vector<FieldPtrADP> chain = FieldChain(m_field);
  bool removed = false;
  for (size_t i = 0; i < chain.size(); ++i) {
    FieldPtrADP holder = chain[i];
    Field& f = *holder;
    if (!(!f.V_TextString.IsEmpty() || !f.V_Array.IsEmpty()))
      continue;
    // At i above 0 the value belongs to an ancestor, and chain[i - 1] is the child on the path to
    // this field. Handing the value to the other children must come before the clearing below,
    // which destroys it.
    if (!shared && i > 0) {
      // The other fields under an inherited value keep it as their own.
      if (!GiveOtherKidsTheValue(holder, chain[i - 1]))
        MUZ_THROW(ERR_PDF_SYNTAX);
    }
    holder.MarkModified();
    f.V_Array = decltype(f.V_Array)();
    f.V_TextString = decltype(f.V_TextString)();
    f.I = decltype(f.I)();
    removed = true;
  }
  // The default selection is drawn because reading now falls back to it. If nothing was removed,
  // the streams are left alone.
  if (removed)
    BuildAppStms(GetDefaultSelection());
}

bool ListBox::GetFlag(Flag flag) const {
  const uint32_t bit = ListBoxDetail::BitOf(static_cast<int32_t>(flag));
  if (bit == 0)
    return FormField::GetFlag(flag);
  Validate();
  return GetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit));
}

void ListBox::SetFlag(Flag flag, bool on) {
  Validate();
  const uint32_t bit = ListBoxDetail::BitOf(static_cast<int32_t>(flag));
  if (bit == 0) {
    FormField::SetFlag(flag, on);
    return;
  }
  // Setting a flag to its present state neither marks the field nor rebuilds.
  if (GetFlag(flag) == on)
    return;
  // The whole chain is visited because the value or default may be inherited, while /I is cut on
  // the field itself. A value [a c] with /I [0 2] becomes [a] and [0], so the two still agree in
  // count and ReadSelection can go on using /I.
  if (bit == ListBoxDetail::Field::Ff_MultiSelect && !on) {
    // A single-selection box keeps the first of each list.
    for (FieldPtrADP node : FieldChain(m_field)) {
      ListBoxDetail::Field& f = *node;
      const bool longV = !f.V_Array.IsEmpty() && f.V_Array->size() > 1;
      const bool longDV = !f.DV_Array.IsEmpty() && f.DV_Array->size() > 1;
      const bool longI = node == m_field && !f.I.IsEmpty() && f.I->size() > 1;
      if (!longV && !longDV && !longI)
        continue;
      node.MarkModified();
      if (longV)
        f.V_Array = ListBoxDetail::Texts({KOB::U16ToWStr((*f.V_Array)[0].IsEmpty() ? u"" : (*f.V_Array)[0]->text)});
      if (longDV)
        f.DV_Array = ListBoxDetail::Texts({KOB::U16ToWStr((*f.DV_Array)[0].IsEmpty() ? u"" : (*f.DV_Array)[0]->text)});
      if (longI) {
        // The first entry is taken out before New() replaces the array that holds it.
        const auto first = (*f.I)[0];
        f.I.New();
        f.I->push_back(first);
      }
    }
  }
  SetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit), on);
  // These two bits bear on selecting and ordering options. The other two are not read by
  // ReadSelection or CreateAppStm, so they need no redraw.
  if (bit == ListBoxDetail::Field::Ff_MultiSelect || bit == ListBoxDetail::Field::Ff_Sort)
    Rebuild();
}

// The widget's stream shows the current value, so it can stand for the default only while both
// select the same options; otherwise the handle returned is empty.
FormField::FormPtrADP ListBox::GetDefaultAppStm(Appearance appearance) const {
  Validate();
  if (GetSelection() != GetDefaultSelection())
    return FormPtrADP();
  return GetAppStm(appearance);
}

// Builds the content in painting order: frame, highlights, then text. The content is gathered in a
// string and handed to the stream in one go at the end.
void ListBox::CreateAppStm(Appearance, const Selection& selection, ADP::Stream_XObject_FormPtr given) const {
  if (given.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // Marked before anything is read: the backup holds the stream as it was.
  FormPtrADP stream = given;
  stream.MarkModified();
  // Every input is read anew: a build never draws from an earlier one.
  const FieldFrame frame = ReadFieldFrame(*this);
  const FieldFont font = ReadFieldFontAnew(*this);
  const Options options = ReadOptions();
  // Without an interactive form there is no /DR to look in: the typed model
  // refuses the empty form ("MUZ::ERR_MM_GENERAL_FAILURE") before the stream
  // changes.
  (void)m_core->GetCatalog()->AcroForm->DR;
  // A size of 0 or below, as an automatic size has, is drawn at 10.
  const double size = font.size > 0 ? font.size : 10;
  const double W = frame.Width(), H = frame.Height(), b = frame.bw;
  std::string content = FieldFrameContent(frame);
  std::wstring text;
  // The break goes between options and not after the last, so the text has one line per option
  // text.
  for (size_t i = 0; i < options.size(); ++i)
    text += (i ? L"\n" : L"") + ChoiceText(options[i]);
  ADP::Content::Operators textOperators;
  std::vector<KOB::RectAlt<UndefinedSpace>> lines;
  ListBoxDetail::LayOut(font, size, text, W, H, b, textOperators, lines);
  // Line i marks option i, from a sixth of its height below the line's box
  // to its top.
  const std::vector<double> highlight{0.00392, 0.70588, 0.96078};
  // Both bounds are needed: lines is empty when the layout refuses the box, even though options
  // exist.
  for (size_t i = 0; i < lines.size() && i < options.size(); ++i) {
    if (std::find(selection.begin(), selection.end(), i) == selection.end())
      continue;
    // A line box from 100 to 112 gives p of about 2, so the rectangle starts at 98 and is 14 high,
    // with its top still at 112.
    const KOB::RectAlt<UndefinedSpace>& L = lines[i];
    const double p = 0.16667 * (L.y2 - L.y1);
    content += AppearanceColorOp(highlight, false, 2.5) + "\n" + AppearanceNumber(L.x1) + " " +
               AppearanceNumber(L.y1 - p) + " " + AppearanceNumber(L.x2 - L.x1) + " " +
               AppearanceNumber(L.y2 - L.y1 + p) + " re\nf\n";
  }
  // The text follows the highlights because later operators paint over earlier ones; the other way
  // round the selected texts would be covered.
  if (!textOperators.empty()) {
    std::string textPart;
    ADP::Content::WriteOperators(textOperators, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                                 std::make_shared<IO::StringBuffer>(textPart));
    content += textPart + "\n";
  }
  FillFieldStream(m_core, stream, frame, content, &font);
}

FormField::FormPtrADP ListBox::CreateNewAppStm(Appearance appearance, const Selection& selection) const {
  FormPtrADP stream;
  stream.New();
  // The stream is filled before it joins the document, so a build that throws does not add it.
  CreateAppStm(appearance, selection, stream);
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

void ListBox::BuildAppStms(const Selection& selection) {
  Validate();
  // The first callback fills a stream it is given, the second supplies a new one; both draw the
  // same selection.
  RebuildFieldStreams(
      m_core, m_widget, [&](Appearance kind, const FormPtrADP& stream) { CreateAppStm(kind, selection, stream); },
      [&](Appearance kind) { return CreateNewAppStm(kind, selection); });
}

void ListBox::SetRect(const RectAltUS& rect) {
  Validate();
  // A widget that only moves keeps its streams.
  const bool resized = WidgetSizeChanges(*this, rect);
  // The size comparison above has to come first, since this call overwrites the old rectangle.
  FormField::SetRect(rect);
  if (resized)
    Rebuild();
}

bool ListBox::SetFont(std::shared_ptr<const Font> font) {
  if (!FormField::SetFont(font))
    return false;
  // The base class has stored the new font by now, so GetDAFontName gives the new name. The patch
  // answers false when a stream holds no font operator, and the rebuild then redraws it.
  if (!UpdateAppStms(GetDAFontName()))
    Rebuild();
  return true;
}

bool ListBox::SetFontSize(double size) {
  if (!FormField::SetFontSize(size))
    return false;
  // A new size moves every line: the size step never patches, a rebuild
  // follows.
  UpdateAppStms(size);
  Rebuild();
  return true;
}

bool ListBox::SetFontColor(const Color& color) {
  if (!FormField::SetFontColor(color))
    return false;
  // The patch changes just the fill colour in front of the text operators, so the highlights keep
  // theirs.
  if (!UpdateAppStms(RawColor{color.red, color.green, color.blue}))
    Rebuild();
  return true;
}

// The border is part of the drawn content and no patch covers it, so a change rebuilds. The border
// and background setters below follow the same pattern.
bool ListBox::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  const bool changed = FormField::SetBorderStyle(style);
  if (changed)
    Rebuild();
  return changed;
}

bool ListBox::SetBorderLineWidth(double width) {
  const bool changed = FormField::SetBorderLineWidth(width);
  if (changed)
    Rebuild();
  return changed;
}

bool ListBox::SetBorderDashPattern(const LineDashPattern& pattern) {
  const bool changed = FormField::SetBorderDashPattern(pattern);
  if (changed)
    Rebuild();
  return changed;
}

bool ListBox::SetBorderColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBorderColor(color);
  if (changed)
    Rebuild();
  return changed;
}

bool ListBox::SetBGColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBGColor(color);
  if (changed)
    Rebuild();
  return changed;
}

bool ListBox::RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                          const KOB::RightAnglesDegs& rotation) const {
  Validate();
  // This stream is neither added to the document nor attached to the widget, so drawing leaves the
  // widget's own streams as they are.
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, GetSelection(), stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

bool ListBox::RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                 const KOB::RightAnglesDegs& rotation) const {
  Validate();
  FormPtrADP stream;
  stream.New();
  // Draws the default without touching the value, which stays selected in the field.
  CreateAppStm(appearance, GetDefaultSelection(), stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
