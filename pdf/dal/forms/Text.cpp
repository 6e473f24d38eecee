#include "pdf/dal/forms/Text.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/dal/forms/FieldAppearance.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TextDetail {

typedef ADP::Dictionary_InteractiveForm_Field Field;
constexpr uint32_t RichText = 1u << 25;

// Password values live only here, per open document and field object, so
// that submission can send them while the file never holds them.
class PasswordStore {
public:
  static PasswordStore& Get() {
    static PasswordStore store;
    return store;
  }
  bool Find(const Core::Ptr& core, const COS::ObjID& id, std::u16string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Purge();
    const auto document = m_values.find(core.get());
    if (document == m_values.end())
      return false;
    const auto it = document->second.second.find(Key(id));
    if (it == document->second.second.end())
      return false;
    text = it->second;
    return true;
  }
  void Set(const Core::Ptr& core, const COS::ObjID& id, const std::u16string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Purge();
    auto& document = m_values[core.get()];
    document.first = core;
    document.second[Key(id)] = text;
  }
  void Erase(const Core::Ptr& core, const COS::ObjID& id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto document = m_values.find(core.get());
    if (document != m_values.end())
      document->second.second.erase(Key(id));
  }

private:
  static std::pair<uint64_t, uint32_t> Key(const COS::ObjID& id) {
    return {static_cast<uint64_t>(id.number), static_cast<uint32_t>(id.generation)};
  }
  // Values of closed documents go with them.
  void Purge() {
    for (auto it = m_values.begin(); it != m_values.end();)
      it = it->second.first.expired() ? m_values.erase(it) : std::next(it);
  }
  std::mutex m_mutex;
  std::map<const Core*, std::pair<std::weak_ptr<Core>, std::map<std::pair<uint64_t, uint32_t>, std::u16string>>>
      m_values;
};

// Only text strings are a text field's values: a name, an array or a
// signature under /V or /DV is none.
bool HasText(const Field& f, bool defaultValue) {
  return defaultValue ? !f.DV_TextString.IsEmpty() : !f.V_TextString.IsEmpty();
}

std::u16string TextOf(const Field& f, bool defaultValue) {
  const auto& text = defaultValue ? f.DV_TextString : f.V_TextString;
  return text.IsEmpty() ? std::u16string() : text->text;
}

uint32_t BitOf(int32_t flag) {
  switch (flag) {
  case FormField::Multiline: return Field::Ff_Multiline;
  case FormField::Password: return Field::Ff_Password;
  case FormField::FileSelect: return Field::Ff_FileSelect;
  case FormField::DoNotSpellCheck: return Field::Ff_DoNotSpellCheck;
  case FormField::DoNotScroll: return Field::Ff_DoNotScroll;
  case FormField::Comb: return Field::Ff_Comb;
  case FormField::RichText: return RichText;
  default: return 0;
  }
}

} // namespace TextDetail

Text::Text(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget)
    : FormField(FormField::Text, std::move(core), std::move(page), std::move(field), std::move(widget)) {}

// The form is made ready for fields first, then the field.
Text::Text(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect)
    : FormField(FormField::Text, std::move(core), std::move(page)) {
  // A partial name never holds a full stop.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  m_field = NewFieldDictionary(m_core, m_page, ADP::Dictionary_InteractiveForm_Field::FT_Tx, 0, 4, name, rect, true);
  AddWidgetToPage(m_field);
  m_widget = m_field;
  BuildAppStms(std::u16string());
}

bool Text::IsPassword() const { return (GetFieldFlags() & TextDetail::Field::Ff_Password) != 0; }

bool Text::GetFlag(Flag flag) const {
  const uint32_t bit = TextDetail::BitOf(static_cast<int32_t>(flag));
  if (bit != 0) {
    Validate();
    return GetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit));
  }
  return FormField::GetFlag(flag);
}

void Text::SetFlag(Flag flag, bool on) {
  Validate();
  const uint32_t bit = TextDetail::BitOf(static_cast<int32_t>(flag));
  if (bit == 0) {
    FormField::SetFlag(flag, on);
    return;
  }
  if (GetFlag(flag) == on)
    return;
  using TextDetail::Field;
  const std::u16string text = GetText();
  if (bit == Field::Ff_Password) {
    auto& store = TextDetail::PasswordStore::Get();
    if (on) {
      // The value moves into memory: no dictionary up the tree keeps it.
      store.Set(m_core, m_field.GetObjID(), text);
      for (FieldPtrADP holder : FieldChain(m_field))
        if (TextDetail::HasText(*holder, false)) {
          holder.MarkModified();
          holder->V_TextString = decltype(holder->V_TextString)();
          holder->V_Name = decltype(holder->V_Name)();
        }
      SetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit), on);
    } else {
      SetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit), on);
      store.Erase(m_core, m_field.GetObjID());
      if (!text.empty() && text != GetText()) {
        m_field.MarkModified();
        m_field->V_TextString.Reset(new ADP::TextString(text));
      }
    }
    if (!text.empty())
      BuildAppStms(GetText());
    return;
  }
  SetFieldFlag(static_cast<ADP::Dictionary_InteractiveForm_Field::Ff>(bit), on);
  if (bit == Field::Ff_Multiline) {
    if (text.find(u'\n') != std::u16string::npos || text.find(u'\r') != std::u16string::npos)
      BuildAppStms(text);
  } else if ((bit == Field::Ff_Comb || bit == TextDetail::RichText) && !m_widget->AP.IsEmpty()) {
    // The look no longer fits these flags: it goes until the next build.
    FieldPtrADP widget = m_widget;
    widget.MarkModified();
    widget->AP = decltype(widget->AP)();
  }
}

bool Text::HasValue() const {
  Validate();
  std::u16string memory;
  if (IsPassword() && TextDetail::PasswordStore::Get().Find(m_core, m_field.GetObjID(), memory))
    return true;
  const std::vector<FieldPtrADP> chain = FieldChain(m_field);
  for (bool defaultValue : {false, true})
    for (const FieldPtrADP& node : chain)
      if (TextDetail::HasText(*node, defaultValue))
        return true;
  return false;
}

std::u16string Text::GetText() const {
  Validate();
  std::u16string text;
  if (IsPassword() && TextDetail::PasswordStore::Get().Find(m_core, m_field.GetObjID(), text))
    return text;
  for (const FieldPtrADP& node : FieldChain(m_field))
    if (TextDetail::HasText(*node, false))
      return TextDetail::TextOf(*node, false);
  return GetDefaultText();
}

std::u16string Text::GetDefaultText() const {
  Validate();
  for (const FieldPtrADP& node : FieldChain(m_field))
    if (TextDetail::HasText(*node, true))
      return TextDetail::TextOf(*node, true);
  return std::u16string();
}

int64_t Text::GetMaxLen() const {
  Validate();
  for (const FieldPtrADP& node : FieldChain(m_field))
    if (!node->MaxLen.IsEmpty())
      return std::max<int64_t>(0, node->MaxLen->value);
  return 0;
}

void Text::SetMaxLen(int64_t maxLen) {
  Validate();
  if (maxLen < 0)
    MUZ_THROW(ERR_WRONG_PARAM, maxLen);
  if (maxLen == GetMaxLen())
    return;
  m_field.MarkModified();
  m_field->MaxLen.Reset(new ADP::Integer(maxLen));
}

void Text::SetText(const std::u16string& value) {
  Validate();
  if (GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff_ReadOnly))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (GetText() == value)
    return;
  const int64_t maxLen = GetMaxLen();
  std::u16string text = value;
  if (maxLen > 0 && static_cast<uint64_t>(maxLen) < text.size())
    text.resize(static_cast<size_t>(maxLen));
  if (IsPassword()) {
    TextDetail::PasswordStore::Get().Set(m_core, m_field.GetObjID(), text);
    if (TextDetail::HasText(*m_field, false)) {
      m_field.MarkModified();
      m_field->V_TextString = decltype(m_field->V_TextString)();
      m_field->V_Name = decltype(m_field->V_Name)();
    }
  } else {
    m_field.MarkModified();
    m_field->V_Name = decltype(m_field->V_Name)();
    m_field->V_Array = decltype(m_field->V_Array)();
    m_field->V_TextString.Reset(new ADP::TextString(text));
  }
  BuildAppStms(GetText());
}

void Text::SetDefaultText(const std::u16string& text) {
  Validate();
  if (GetDefaultText() == text)
    return;
  m_field.MarkModified();
  m_field->DV_Name = decltype(m_field->DV_Name)();
  if (text.empty())
    m_field->DV_TextString = decltype(m_field->DV_TextString)();
  else
    m_field->DV_TextString.Reset(new ADP::TextString(text));
  Reset(false);
}

void Text::Reset(bool shared) {
  Validate();
  bool removed = false;
  std::u16string memory;
  auto& store = TextDetail::PasswordStore::Get();
  if (store.Find(m_core, m_field.GetObjID(), memory)) {
    store.Erase(m_core, m_field.GetObjID());
    removed = true;
  }
  // Only text values count. The chain is read before anything changes.
  typedef ADP::Dictionary_InteractiveForm_Field Field;
  const std::vector<FieldPtrADP> chain = FieldChain(m_field);
  for (size_t i = 0; i < chain.size(); ++i) {
    FieldPtrADP node = chain[i];
    Field& f = *node;
    if (f.V_TextString.IsEmpty())
      continue;
    if (!shared && i > 0) {
      // The other fields under an inherited value keep it as their own.
      for (FieldPtrADP kid : f.Kids) {
        if (kid.IsEmpty() || kid == chain[i - 1])
          continue;
        if (GetFieldDictKind(kid) == FormWidgetOnly)
          MUZ_THROW(ERR_PDF_SYNTAX);
        kid.MarkModified();
        // The key holds one value: its other forms go.
        kid->V_Name = decltype(kid->V_Name)();
        kid->V_Array = decltype(kid->V_Array)();
        kid->V_Signature = decltype(kid->V_Signature)();
        kid->V_TextString.Reset(new ADP::TextString(f.V_TextString->text));
      }
    }
    node.MarkModified();
    f.V_TextString = decltype(f.V_TextString)();
    removed = true;
  }
  if (removed)
    BuildAppStms(GetDefaultText());
}

FormField::FormPtrADP Text::GetDefaultAppStm(Appearance appearance) const {
  Validate();
  if (GetText() != GetDefaultText())
    return FormPtrADP();
  return GetAppStm(appearance);
}

std::u16string Text::DrawnText(const std::u16string& text) const {
  if (!(GetFieldFlags() & TextDetail::Field::Ff_Multiline))
    return text;
  // Several lines are broken with a carriage return (alone or before a line
  // feed) in most files; the typesetter breaks at line feeds alone and would
  // run those lines together.
  std::u16string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') {
      lines += text[i];
      continue;
    }
    lines += u'\n';
    if (i + 1 < text.size() && text[i + 1] == u'\n')
      ++i;
  }
  return lines;
}

void Text::CreateAppStm(Appearance, const std::u16string& value, ADP::Stream_XObject_FormPtr& stream) const {
  using TextDetail::Field;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // Marked before anything is read: the backup holds the stream as it was.
  stream.MarkModified();
  const FieldFrame frame = ReadFieldFrame(*this);
  const FieldFont font = ReadFieldFontAnew(*this);
  const uint32_t flags = GetFieldFlags();
  const bool multiline = (flags & Field::Ff_Multiline) != 0;
  const int64_t maxLen = GetMaxLen();
  const bool comb = (flags & Field::Ff_Comb) != 0 && !multiline && maxLen > 0 &&
                    !(flags & (Field::Ff_Password | Field::Ff_FileSelect));
  std::u16string text = DrawnText(value);
  // Every character but the line feed shows as the bullet (code 0x95 of the
  // standard encoding; the character U+0095 itself no font shows).
  if (flags & Field::Ff_Password)
    for (char16_t& c : text)
      if (c != u'\n')
        c = u'\u2022';
  int quadding = 0;
  try {
    quadding = static_cast<int>(GetTextQuadding());
  } catch (const KOB::Errors&) {
    quadding = 0; // an unknown /Q places the text left
  }
  const double size = font.size > 0 ? font.size : 10;
  const double W = frame.Width(), H = frame.Height(), b = frame.bw;
  std::string content = FieldFrameContent(frame);
  std::string textPart;
  if (comb && !text.empty() && W - 2 * b > 0.01 && H - 2 * b > 0.01 && font.program) {
    // One character a cell, centred in it; MaxLen cells across the box.
    const size_t cells = static_cast<size_t>(std::min<int64_t>(maxLen, 10000));
    const double cell = W / static_cast<double>(cells);
    RectAltTS box;
    double low = -0.2, high = 0.8;
    try {
      if (font.program->GetBoundingBox(box) && box.y2 > box.y1) {
        low = box.y1;
        high = box.y2;
      }
    } catch (const KOB::Errors&) {
    }
    const double baseline = (H - (high - low) * size) / 2 - low * size;
    textPart = "/Tx BMC\nq\nBT\n/" + font.name + " " + AppearanceNumber(size) + " Tf\n";
    const std::string color = AppearanceColorOp(font.color, false, 1);
    textPart += (color.empty() ? std::string("0 g") : color) + "\n";
    for (size_t i = 0; i < text.size() && i < cells; ++i) {
      // A comb is one row of cells: a line break takes its cell blank, as
      // the font has no glyph for it.
      const std::u16string one(1, text[i] == u'\n' || text[i] == u'\r' ? u' ' : text[i]);
      const double x = cell * static_cast<double>(i) + (cell - font.Width(one, size)) / 2;
      textPart += "1 0 0 1 " + AppearanceNumber(x) + " " + AppearanceNumber(baseline) + " Tm " +
                  FieldTextOperand(font, one) + " Tj\n";
    }
    textPart += "ET\nQ\nEMC\n";
  } else {
    // A single line sits in the box shrunk by half of what the font's
    // bounding box leaves free; several start at the top less the border.
    const double v = multiline ? 0 : FieldLineOffset(font, size, H, b);
    textPart = FieldTypeSet(m_core, font, size, KOB::U16ToWStr(text), W, H, b, v + b, quadding, 0, multiline);
  }
  content += textPart.empty() ? "/Tx BMC\nEMC\n" : textPart;
  FillFieldStream(m_core, stream, frame, content, &font);
}

FormField::FormPtrADP Text::CreateNewAppStm(Appearance appearance, const std::u16string& text) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(appearance, text, stream);
  m_core->GetDocument().AddNewObject(stream);
  return stream;
}

void Text::BuildAppStms(const std::u16string& text) {
  Validate();
  RebuildFieldStreams(m_core, m_widget,
                      [&](Appearance kind, const FormPtrADP& stream) {
                        FormPtrADP target = stream;
                        CreateAppStm(kind, text, target);
                      });
}

void Text::Rebuild() { BuildAppStms(GetText()); }

void Text::SetRect(const RectAltUS& rect) {
  Validate();
  // A widget that only moves keeps its streams.
  const bool resized = WidgetSizeChanges(*this, rect);
  FormField::SetRect(rect);
  if (resized)
    Rebuild();
}

bool Text::SetFont(std::shared_ptr<const Font> font) {
  if (!FormField::SetFont(font))
    return false;
  if (!UpdateAppStms(GetDAFontName()))
    Rebuild();
  return true;
}

bool Text::SetFontSize(double size) {
  if (!FormField::SetFontSize(size))
    return false;
  // A new size moves every line: the size step never patches, a rebuild
  // follows.
  UpdateAppStms(size);
  Rebuild();
  return true;
}

bool Text::SetFontColor(const Color& color) {
  if (!FormField::SetFontColor(color))
    return false;
  if (!UpdateAppStms(RawColor{color.red, color.green, color.blue}))
    Rebuild();
  return true;
}

bool Text::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  const bool changed = FormField::SetBorderStyle(style);
  if (changed)
    Rebuild();
  return changed;
}

bool Text::SetBorderLineWidth(double width) {
  const bool changed = FormField::SetBorderLineWidth(width);
  if (changed)
    Rebuild();
  return changed;
}

bool Text::SetBorderDashPattern(const LineDashPattern& pattern) {
  const bool changed = FormField::SetBorderDashPattern(pattern);
  if (changed)
    Rebuild();
  return changed;
}

bool Text::SetBorderColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBorderColor(color);
  if (changed)
    Rebuild();
  return changed;
}

bool Text::SetBGColor(const ColorRGBT& color) {
  const bool changed = FormField::SetBGColor(color);
  if (changed)
    Rebuild();
  return changed;
}

bool Text::RenderText(Rendering::Renderer& renderer, Appearance kind, const std::u16string& value,
                      const RectAltUS& rect, const KOB::RightAnglesDegs& rotation) const {
  FormPtrADP stream;
  stream.New();
  CreateAppStm(kind, value, stream);
  RenderExisting(renderer, stream, rect, rotation);
  return true;
}

bool Text::RenderValue(Rendering::Renderer& renderer, Appearance kind, const RectAltUS& rect,
                            const KOB::RightAnglesDegs& rotation) const {
  Validate();
  return RenderText(renderer, kind, GetText(), rect, rotation);
}

bool Text::RenderDefaultValue(Rendering::Renderer& renderer, Appearance kind, const RectAltUS& rect,
                                   const KOB::RightAnglesDegs& rotation) const {
  Validate();
  return RenderText(renderer, kind, GetDefaultText(), rect, rotation);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
