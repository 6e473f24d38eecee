/*
 * Reads, writes and draws the single value of a combo box. A Selection is the common currency:
 * GetSelection derives one from /V, /DV and the options, SetSelection turns one into /V, and
 * CreateAppStm turns one into drawing operators. Setters check their arguments, change the
 * dictionary, and then bring the widget's streams up to date, either by patching them or through
 * BuildAppStms. Reset drops the value and draws the default one instead. The streams follow the
 * dictionary only through these calls, so a new setter that affects the look has to end in a
 * rebuild too.
 */
#include "pdf/dal/forms/ComboBox.h"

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
#include "pdf/dal/FormFields.h"
#include "pdf/dal/forms/ChoiceValues.h"
#include "pdf/dal/forms/FieldAppearance.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ComboBoxDetail {

typedef ADP::Dictionary_InteractiveForm_Field Field;

// Maps a flag of the public interface to its bit in the field's flags. 0 means that the flag is
// not handled here, and GetFlag and SetFlag then pass it on to FormField.
uint32_t BitOf(int32_t flag) {
  switch (flag) {
  case FormField::DoNotSpellCheck: return Field::Ff_DoNotSpellCheck;
  case FormField::Edit: return Field::Ff_Edit;
  case FormField::Sort: return Field::Ff_Sort;
  case FormField::CommitOnSelChange: return Field::Ff_CommitOnSelChange;
  default: return 0;
  }
}

// A combo box reads one value: an array of several is none.
bool OneValue(const ChoiceValues& values, std::wstring& text) {
  if (!values.found || values.texts.size() > 1)
    return false;
  // An empty array counts as one empty text, which can match an option whose export value is
  // empty.
  text = values.texts.empty() ? std::wstring() : values.texts.front();
  return true;
}

} // namespace ComboBoxDetail

bool ComboBox::Selection::operator==(const Selection& other) const {
  if (kind != other.kind)
    return false;
  switch (kind) {
  case 0: return true;
  case 1: return index == other.index;
  case 2: return text == other.text;
  default: MUZ_THROW(ERR_INCONSISTENCY, kind);
  }
}

ComboBox::ComboBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::ComboBox, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

// The form is made ready for fields first, then the field.
ComboBox::ComboBox(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::ComboBox, std::move(core), std::move(page)) {
  // A partial name never holds a full stop.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  m_field = NewFieldDictionary(m_core, m_page, ComboBoxDetail::Field::FT_Ch,
                               ComboBoxDetail::Field::Ff_Combo | ComboBoxDetail::Field::Ff_CommitOnSelChange, 4, name,
                               rect, true);
  // The field is merged with its widget, so one dictionary serves as both. m_widget must be set
  // before BuildAppStms, which fills the streams of m_widget.
  AddWidgetToPage(m_field);
  m_widget = m_field;
  BuildAppStms(Selection());
}

// Matches the stored text against export values, not display texts. With options 1/"One" and
// 2/"Two", a /V of "2" gives kind 1, index 1, while a /V of "Two" gives kind 2 in an editable box
// and none in any other. When options share an export value the first one is returned, so an index
// set with SetSelection can read back as a lower one.
ComboBox::Selection ComboBox::GetSelection() const {
  Validate();
  Selection selection;
  const Options options = ReadOptions();
  // Without options there is nothing to choose, typed or not.
  if (options.empty())
    return selection;
  const bool edit = (GetFieldFlags() & ComboBoxDetail::Field::Ff_Edit) != 0;
  const ChoiceValues values = ReadChoiceValues(m_field, false);
  // No /V on the field or above it: the box shows its default value.
  if (!values.found)
    return DefaultAsSelection();
  std::wstring text;
  if (!ComboBoxDetail::OneValue(values, text))
    return selection;
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i].value == text) {
      selection.kind = 1;
      selection.index = i;
      return selection;
    }
  if (edit) {
    selection.kind = 2;
    selection.text = text;
  }
  return selection;
}

size_t ComboBox::GetDefaultSelection() const {
  Validate();
  const size_t none = static_cast<size_t>(-1);
  const Options options = ReadOptions();
  if (options.empty())
    return none;
  const ChoiceValues values = ReadChoiceValues(m_field, true);
  std::wstring text;
  // Without a default value the text stays empty and the search still runs, so an option with an
  // empty export value is then taken as the default. An array of several texts gives none at once.
  if (values.found && !ComboBoxDetail::OneValue(values, text))
    return none;
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i].value == text)
      return i;
  return none;
}

// Turns the "all bits set" index into kind 0, so that callers can compare and draw the default
// like any other selection.
ComboBox::Selection ComboBox::DefaultAsSelection() const {
  Selection selection;
  const size_t index = GetDefaultSelection();
  if (index != static_cast<size_t>(-1)) {
    selection.kind = 1;
    selection.index = index;
  }
  return selection;
}

// True for a single text in either /V or /DV. An empty array, as SetSelection writes to hide an
// inherited value, does not count.
bool ComboBox::HasValue() const {
  Validate();
  for (bool defaultValue : {false, true}) {
    const ChoiceValues values = ReadChoiceValues(m_field, defaultValue);
    if (values.found && values.texts.size() == 1)
      return true;
  }
  return false;
}

void ComboBox::SetSelection(const Selection& selection) {
  Validate();
  if (GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_ReadOnly))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (selection.kind < 0 || selection.kind > 2)
    MUZ_THROW(ERR_WRONG_PARAM, selection.kind);
  if (selection.kind == 2 && !GetFieldFlag(ComboBoxDetail::Field::Ff_Edit))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const Options options = ReadOptions();
  if (selection.kind == 1 && selection.index >= options.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(selection.index), static_cast<uint64_t>(options.size()));
  // Compares with what the box shows, default included: choosing the option that the default
  // already supplies writes no /V and leaves the streams alone.
  if (GetSelection() == selection)
    return;
  const bool inherited = AncestorHoldsChoiceValue(m_field);
  m_field.MarkModified();
  ComboBoxDetail::Field& f = *m_field;
  // The other forms of the value go first. ReadChoiceValues prefers an array, so one left here
  // would hide the new text, and /I would still name the option chosen before.
  f.V_Array = decltype(f.V_Array)();
  f.V_Name = decltype(f.V_Name)();
  f.I = decltype(f.I)();
  if (selection.kind == 1) {
    // Stores the export value; the display text is looked up again from the options when the box
    // is drawn.
    f.V_TextString.Reset(new ADP::TextString(KOB::WStrToU16(options[selection.index].value)));
  } else if (selection.kind == 2) {
    f.V_TextString.Reset(new ADP::TextString(KOB::WStrToU16(selection.text)));
  } else {
    f.V_TextString = decltype(f.V_TextString)();
    // No value over one the field inherits: an empty array shadows it.
    if (inherited)
      f.V_Array.New();
  }
  BuildAppStms(selection);
}

void ComboBox::SetDefaultSelection(size_t index) {
  Validate();
  const size_t none = static_cast<size_t>(-1);
  const Options options = ReadOptions();
  if (index != none && index >= options.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(index), static_cast<uint64_t>(options.size()));
  if (index == GetDefaultSelection())
    return;
  m_field.MarkModified();
  ComboBoxDetail::Field& f = *m_field;
  f.DV_Array = decltype(f.DV_Array)();
  f.DV_Name = decltype(f.DV_Name)();
  if (index == none)
    f.DV_TextString = decltype(f.DV_TextString)();
  else
    f.DV_TextString.Reset(new ADP::TextString(KOB::WStrToU16(options[index].value)));
  Reset(false);
}

void ComboBox::SetOptions(Options options) {
  Validate();
  // ReadOptions returns sorted options under the Sort flag, so the new list is sorted as well
  // before the two are compared by position.
  if (GetFieldFlags() & ComboBoxDetail::Field::Ff_Sort)
    SortChoiceOptions(options);
  if (SameChoiceOptions(options, ReadOptions()))
    return;
  m_field.MarkModified();
  m_field->Opt = CreateOptArray(options);
  // Needed although Reset follows: Reset redraws only if it removed a value, and a box showing its
  // default must pick up the new display texts too.
  BuildAppStms(GetSelection());
  Reset(false);
}

// Removes the value from the field and from every dictionary above it that holds a single one.
// With shared set, the other fields under such a dictionary lose the value as well; otherwise they
// receive copies first.
void ComboBox::Reset(bool shared) {
  Validate();
  typedef ComboBoxDetail::Field Field;
  // The chain is read before anything changes: the walk must not see its
  // own writes.
  const std::vector<FieldPtrADP> chain = FieldChain(m_field);
  bool removed = false;
  for (size_t i = 0; i < chain.size(); ++i) {
    FieldPtrADP holder = chain[i];
    Field& f = *holder;
    if (!(!f.V_TextString.IsEmpty() || (!f.V_Array.IsEmpty() && f.V_Array->size() == 1)))
      continue;
    // chain[i - 1] is the kid the walk came through, the one that must not get a copy. This step
    // reads holder's /V and so has to run before the lines that clear it.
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
  // Drawn once, after the whole chain is done. If nothing was removed, the streams stay as they
  // are.
  if (removed)
    BuildAppStms(DefaultAsSelection());
}

bool ComboBox::GetFlag(Flag flag) const {
  const uint32_t bit = ComboBoxDetail::BitOf(static_cast<int32_t>(flag));
  if (bit == 0)
    return FormField::GetFlag(flag);
  Validate();
  return GetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit));
}

void ComboBox::SetFlag(Flag flag, bool on) {
  Validate();
  const uint32_t bit = ComboBoxDetail::BitOf(static_cast<int32_t>(flag));
  if (bit == 0) {
    FormField::SetFlag(flag, on);
    return;
  }
  if (GetFlag(flag) == on)
    return;
  // Taken while the old flags still hold, so that a typed text reads as kind 2. When Edit goes
  // off, anything but a listed option, none included, leads to Reset. The spell-check and commit
  // flags change nothing in the drawing and need no rebuild.
  const Selection before = GetSelection();
  SetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit), on);
  if (bit == ComboBoxDetail::Field::Ff_Edit && !on && before.kind != 1)
    Reset(false); // a typed value goes with the right to type it
  else if (bit == ComboBoxDetail::Field::Ff_Sort)
    Rebuild();
}

// The stored streams show the current value, so one is returned only while that equals the
// default; otherwise the result is an empty pointer.
FormField::FormPtrADP ComboBox::GetDefaultAppStm(Appearance appearance) const {
  Validate();
  if (!(GetSelection() == DefaultAsSelection()))
    return FormPtrADP();
  return GetAppStm(appearance);
}

// The appearance kind is not used: normal, rollover and down streams get the same content.
void ComboBox::CreateAppStm(Appearance, const Selection& selection, const FormPtrADP& stream) const {
  if (stream.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::wstring text;
  if (selection.kind == 1) {
    const Options options = ReadOptions();
    if (selection.index >= options.size())
      MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(selection.index));
    text = ChoiceText(options[selection.index]);
  } else if (selection.kind == 2) {
    text = selection.text;
  } else if (selection.kind != 0) {
    MUZ_THROW(ERR_WRONG_PARAM, selection.kind);
  }
  // The box draws one line, so each line break becomes a space; "a\r\nb" is drawn with two spaces.
  for (wchar_t& c : text)
    if (c == L'\n' || c == L'\r')
      c = L' ';
  const FieldFrame frame = ReadFieldFrame(*this);
  const FieldFont font = ReadFieldFont(*this);
  // Automatic size (0) is drawn at 10.
  const double size = font.size > 0 ? font.size : 10;
  std::string content = FieldFrameText(m_core, frame);
  // The line is centred in the box less the border, with the font's full
  // height; the multi-line bit of text fields puts it at the border.
  const double v = (GetFieldFlags() & 0x1000) ? 0 : FieldLineOffset(font, size, frame.Height(), frame.bw);
  const std::string textPart =
      FieldTypeSet(m_core, font, size, text, frame.Width(), frame.Height(), frame.bw, v + frame.bw, 0, 1, false);
  // Without text an empty /Tx marked-content section is still written, which marks where the
  // field's variable text belongs.
  content += textPart.empty() ? "/Tx BMC\nEMC\n" : textPart;
  FillFieldStream(m_core, stream, frame, content, &font);
}

FormField::FormPtrADP ComboBox::CreateNewAppStm(Appearance appearance, const Selection& selection) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, selection, stream);
  // Registered only after it has been filled, so a selection that CreateAppStm refuses adds no
  // object to the document.
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

void ComboBox::BuildAppStms(const Selection& selection) {
  Validate();
  RebuildFieldStreams(m_core, m_widget,
                      [&](Appearance kind, const FormPtrADP& stream) { CreateAppStm(kind, selection, stream); });
}

void ComboBox::SetRect(const RectAltUS& rect) {
  Validate();
  // A widget that only moves keeps its streams.
  const bool resized = WidgetSizeChanges(*this, rect);
  FormField::SetRect(rect);
  if (resized)
    Rebuild();
}

bool ComboBox::SetFont(std::shared_ptr<const Font> font) {
  if (!FormField::SetFont(font))
    return false;
  // Patching the font name in the existing streams is tried first; if that reports failure, they
  // are drawn anew.
  if (!UpdateAppStms(GetDAFontName()))
    Rebuild();
  return true;
}

bool ComboBox::SetFontSize(double size) {
  if (!FormField::SetFontSize(size))
    return false;
  // A new size moves every line: the size step never patches, a rebuild
  // follows.
  UpdateAppStms(size);
  Rebuild();
  return true;
}

bool ComboBox::SetFontColor(const Color& color) {
  if (!FormField::SetFontColor(color))
    return false;
  // The colour is passed as three components, which means RGB.
  if (!UpdateAppStms(RawColor{color.red, color.green, color.blue}))
    Rebuild();
  return true;
}

// The frame is part of the stream content, so this and the other border and background setters
// rebuild whenever the base class reports a change.
bool ComboBox::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  const bool changed = FormField::SetBorderStyle(style);
  if (changed)
    Rebuild();
  return changed;
}

// The border width also enters the position of the text line, not just the frame.
bool ComboBox::SetBorderLineWidth(double width) {
  const bool changed = FormField::SetBorderLineWidth(width);
  if (changed)
    Rebuild();
  return changed;
}

bool ComboBox::SetBorderDashPattern(const LineDashPattern& pattern) {
  const bool changed = FormField::SetBorderDashPattern(pattern);
  if (changed)
    Rebuild();
  return changed;
}

bool ComboBox::SetBorderColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBorderColor(color);
  if (changed)
    Rebuild();
  return changed;
}

bool ComboBox::SetBGColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBGColor(color);
  if (changed)
    Rebuild();
  return changed;
}

bool ComboBox::RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                           const KOB::RightAnglesDegs& rotation) const {
  Validate();
  // This stream is never added to the document, and the widget's stored streams are neither read
  // nor changed.
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, GetSelection(), stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

// Unlike GetDefaultAppStm, this works whatever the current value is, because it draws the default
// afresh.
bool ComboBox::RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                  const KOB::RightAnglesDegs& rotation) const {
  Validate();
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, DefaultAsSelection(), stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
