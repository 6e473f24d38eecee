// The default appearance of a form field (font, size, text colour), the
// widget's colours in RGB, dashes, and the preparation of a document for new
// fields.
#include "pdf/dal/forms/FormField.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/forms/DAParser.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FormFieldDADetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> FormPtr;

FormPtr InteractiveForm(const Core::Ptr& core) {
  const auto& catalog = core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  return catalog->AcroForm;
}

// A colour of 1, 3 or 4 device components in the RGB output space, each
// clamped to 0..1.
std::vector<double> ToRGB(const Core::Ptr& core, const std::vector<double>& components) {
  const ADP::ColorSpace::Type family = components.size() == 1   ? ADP::ColorSpace::DeviceGray
                                         : components.size() == 3 ? ADP::ColorSpace::DeviceRGB
                                                                  : ADP::ColorSpace::DeviceCMYK;
  const ADP::ColorSpacePtr space(new ADP::ColorSpace(family));
  std::vector<double> rgb;
  core->GetColors().ConvertColor(space, components, ColorSpaceSRGB, rgb, ADP::FunctionPtr(), ADP::FunctionPtr());
  rgb.resize(3, 0);
  for (double& c : rgb)
    c = std::isfinite(c) ? std::min(1.0, std::max(0.0, c)) : 0.0;
  return rgb;
}

std::vector<double> FromRGB(const Core::Ptr& core, double r, double g, double b) {
  const ADP::ColorSpacePtr deviceRGB(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  std::vector<double> out;
  core->GetColors().ConvertColor(ColorSpaceSRGB, {r, g, b}, deviceRGB, out, ADP::FunctionPtr(), ADP::FunctionPtr());
  out.resize(3, 0);
  for (double& c : out)
    c = std::isfinite(c) ? std::min(1.0, std::max(0.0, c)) : 0.0;
  return out;
}

// Marks the holder of the form's /DR (made when missing) and answers it.
ADP::Dictionary_ResourcePtr TouchFormResources(const Core::Ptr& core) {
  FormPtr form = InteractiveForm(core);
  if (!form->DR.IsEmpty()) {
    if (form->DR.IsIndirect())
      form->DR.MarkModified();
    else if (form.IsIndirect())
      form.MarkModified();
    else
      core->GetCatalog().MarkModified();
    return form->DR;
  }
  if (form.IsIndirect())
    form.MarkModified();
  else
    core->GetCatalog().MarkModified();
  form->DR.New();
  return form->DR;
}

} // namespace FormFieldDADetail

std::string FormField::GetDAFontName() const {
  DAParser parser(m_core, GetDA());
  parser.Evaluate();
  return parser.GetFontName();
}

double FormField::GetDAFontSize() const {
  DAParser parser(m_core, GetDA());
  parser.Evaluate();
  return parser.GetFontSize();
}

std::vector<double> FormField::GetDAColor() const {
  DAParser parser(m_core, GetDA());
  parser.Evaluate();
  return parser.GetColor();
}

double FormField::GetFontSize() const {
  const double size = GetDAFontSize();
  return size == 0 ? 10 : size;
}

FormField::Color FormField::GetFontColor() const {
  const std::vector<double> rgb = FormFieldDADetail::ToRGB(m_core, GetDAColor());
  Color color;
  color.red = rgb[0];
  color.green = rgb[1];
  color.blue = rgb[2];
  return color;
}

std::pair<ADP::Dictionary_FontPtr, StandardFont> FormField::GetFontADPStd(const std::string& name) const {
  const auto form = FormFieldDADetail::InteractiveForm(m_core);
  if (!form->DR.IsEmpty()) {
    const auto& map = form->DR->Font.items;
    const auto it = map.find(name);
    if (it != map.end() && !it->second.IsEmpty())
      return {it->second, StandardFontTimesRoman};
  }
  const StandardFontInfo info = GetStandardFontInfoByShortName(name);
  if (info.shortName.empty() || info.shortName != name)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, name);
  return {ADP::Dictionary_FontPtr(), info.font};
}

std::shared_ptr<Helpers::BasicFont> FormField::GetBasicFont(const std::string& name) const {
  const auto found = GetFontADPStd(name);
  if (!found.first.IsEmpty())
    return m_core->GetFonts().CacheFont(found.first);
  return m_core->GetFonts().CacheFont(m_core->CreateStdFontADP(found.second, true));
}

std::shared_ptr<Font> FormField::GetFont() const {
  const auto found = GetFontADPStd(GetDAFontName());
  if (!found.first.IsEmpty())
    return std::make_shared<Font>(m_core, found.first);
  return std::make_shared<Font>(m_core, found.second);
}

void FormField::SetDA(const std::string& name, const std::vector<double>& color, double size) {
  // The content writer spells the name as a PDF name, so a DR key with
  // blanks or delimiters still reads back as the same resource.
  ADP::Content::Operators operators;
  operators.push_back(new ADP::Content::Operator_Tf(name, size));
  operators.push_back(CreateColorOp(false, color, 1));
  std::string text;
  ADP::Content::WriteOperators(operators, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(text));
  SetDA(text);
}

ADP::Content::Operator* FormField::CreateColorOp(bool stroke, std::vector<double> color, double factor) {
  const size_t n = color.size();
  if (n != 1 && n != 3 && n != 4)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(n));
  if (!(factor >= 0))
    MUZ_THROW(ERR_WRONG_PARAM, factor);
  const bool cmyk = n == 4;
  for (double& c : color) {
    if (factor == 0)
      c = cmyk ? 1 : 0;
    else if (factor < 1)
      c = cmyk ? 1 - (1 - c) * factor : c * factor;
    else if (factor > 1)
      c = cmyk ? c / factor : 1 - (1 - c) / factor;
  }
  using namespace ADP::Content;
  switch (n) {
  case 1: return stroke ? static_cast<Operator*>(new Operator_G(color[0])) : new Operator_g(color[0]);
  case 3:
    return stroke ? static_cast<Operator*>(new Operator_RG(color[0], color[1], color[2]))
                  : new Operator_rg(color[0], color[1], color[2]);
  default:
    return stroke ? static_cast<Operator*>(new Operator_K(color[0], color[1], color[2], color[3]))
                  : new Operator_k(color[0], color[1], color[2], color[3]);
  }
}

bool FormField::SetFontSize(double size) {
  if (!(size > 0) || !std::isfinite(size))
    MUZ_THROW(ERR_WRONG_PARAM, size);
  Validate();
  DAParser parser(m_core, GetDA());
  parser.Evaluate();
  if (parser.GetFontSize() == size)
    return false;
  SetDA(parser.GetFontName(), parser.GetColor(), size);
  return true;
}

bool FormField::SetFontColor(const Color& color) {
  Validate();
  // Only a value that is no number is refused; the conversion to the
  // device space brings the others into range.
  for (double c : {color.red, color.green, color.blue})
    if (!std::isfinite(c))
      MUZ_THROW(ERR_WRONG_PARAM, c);
  const Color current = GetFontColor();
  if (current.red == color.red && current.green == color.green && current.blue == color.blue)
    return false;
  const std::vector<double> rgb = FormFieldDADetail::FromRGB(m_core, color.red, color.green, color.blue);
  DAParser parser(m_core, GetDA());
  parser.Evaluate();
  SetDA(parser.GetFontName(), rgb, parser.GetFontSize());
  return true;
}

std::vector<FormField::FormPtrADP> FormField::WidgetAppStms(const FieldPtrADP& widget) {
  std::vector<FormPtrADP> out;
  if (widget.IsEmpty() || widget->AP.IsEmpty())
    return out;
  const ADP::Dictionary_Appearance& ap = *widget->AP;
  const ADP::Dictionary_Appearance::StatesPtr* states[] = {&ap.N_Dictionary, &ap.R_Dictionary, &ap.D_Dictionary};
  const ADP::Dictionary_Appearance::FormPtr* singles[] = {&ap.N_Form, &ap.R_Form, &ap.D_Form};
  for (size_t i = 0; i < 3; ++i) {
    if (!states[i]->IsEmpty()) {
      for (const auto& entry : (*states[i])->items)
        if (!entry.second.IsEmpty())
          out.push_back(entry.second);
    } else if (!singles[i]->IsEmpty()) {
      out.push_back(*singles[i]);
    }
  }
  return out;
}

bool FormField::SetFont(std::shared_ptr<const Font> font) {
  Validate();
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  const std::string current = GetDAFontName();
  const ADP::Dictionary_FontPtr& dictionary = font->GetFontADP();
  std::string name;
  if (dictionary.IsEmpty()) {
    const StandardFont standard = font->GetStandardFont();
    if (standard < StandardFontTimesRoman || standard > StandardFontZapfDingbats)
      MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(standard));
    name = GetStandardFontInfo(standard).shortName;
  } else {
    const auto& catalog = m_core->GetCatalog();
    ADP::Memory::SwapablePtr<ADP::Dictionary_KembrStdFonts> standard = catalog->KembrStdFonts;
    bool held = false;
    if (!standard.IsEmpty())
      for (size_t i = 0; i < ADP::Dictionary_KembrStdFonts::FontCount && !held; ++i)
        held = standard->GetFont(i) == dictionary;
    if (held) {
      // The font's own BaseFont names its row, whichever entry holds it.
      const StandardFontInfo info = GetStandardFontInfo(dictionary->BaseFont);
      if (!info.shortName.empty() && dictionary->Encoding_Name == info.encoding)
        name = info.shortName;
    }
  }
  if (name.empty()) {
    if (dictionary.IsDirect())
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    const auto form = FormFieldDADetail::InteractiveForm(m_core);
    const std::vector<FormPtrADP> streams = WidgetAppStms(m_widget);
    // A fresh name even when the form already knows this font under another:
    // the widget's own streams may use that name for something else.
    std::set<std::string> used{current};
    if (!form->DR.IsEmpty())
      for (const auto& entry : form->DR->Font.items)
        used.insert(entry.first);
    for (const auto& stream : streams)
      if (!stream->Resources.IsEmpty())
        for (const auto& entry : stream->Resources->Font.items)
          used.insert(entry.first);
    for (uint64_t n = 1; name.empty(); ++n)
      if (used.count("F" + std::to_string(n)) == 0)
        name = "F" + std::to_string(n);
    ADP::Dictionary_ResourcePtr dr = FormFieldDADetail::TouchFormResources(m_core);
    dr->Font.items[name] = dictionary;
    for (const auto& one : streams) {
      FormPtrADP stream = one;
      if (stream->Resources.IsEmpty()) {
        stream.MarkModified();
        stream->Resources.New();
      } else if (stream->Resources.IsIndirect()) {
        stream->Resources.MarkModified();
      } else {
        stream.MarkModified();
      }
      ADP::Dictionary_ResourcePtr resources = stream->Resources;
      resources->Font.items.clear();
      resources->Font.items[name] = dictionary;
    }
  }
  DAParser parser(m_core, GetDA());
  parser.Evaluate();
  SetDA(name, parser.GetColor(), parser.GetFontSize());
  return true;
}

namespace FormFieldDADetail {

// raw holds 0, 1, 3 or 4 components (the getters refuse the others).
ColorRGBT ToColorRGBT(const Core::Ptr& core, const std::vector<double>& raw) {
  ColorRGBT color;
  if (raw.empty())
    return color;
  const std::vector<double> rgb = ToRGB(core, raw);
  color.red = rgb[0];
  color.green = rgb[1];
  color.blue = rgb[2];
  color.none = false;
  return color;
}

bool SameColor(const ColorRGBT& a, const ColorRGBT& b) {
  if (a.none || b.none)
    return a.none && b.none;
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace FormFieldDADetail

RawColorT FormField::GetBorderColorRaw() const {
  Validate();
  const RawColorT raw = m_widget->MK.IsEmpty() ? RawColorT() : m_widget->MK->BC.components;
  if (raw.size() >= 5)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(raw.size()));
  return raw;
}

RawColorT FormField::GetBGColorRaw() const {
  Validate();
  const RawColorT raw = m_widget->MK.IsEmpty() ? RawColorT() : m_widget->MK->BG.components;
  if (raw.size() >= 5)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(raw.size()));
  return raw;
}

ColorRGBT FormField::GetBorderColor() const {
  const RawColorT raw = GetBorderColorRaw();
  if (raw.size() == 2)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(raw.size()));
  return FormFieldDADetail::ToColorRGBT(m_core, raw);
}

ColorRGBT FormField::GetBGColor() const {
  const RawColorT raw = GetBGColorRaw();
  if (raw.size() == 2)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(raw.size()));
  return FormFieldDADetail::ToColorRGBT(m_core, raw);
}

// No colour is kept as a present entry without components, as the typed
// dictionary reads an empty array.
bool FormField::SetBorderColor(const ColorRGBT& color) {
  if (FormFieldDADetail::SameColor(GetBorderColor(), color))
    return false;
  const std::vector<double> components =
      color.none ? std::vector<double>() : FormFieldDADetail::FromRGB(m_core, color.red, color.green, color.blue);
  TouchWidgetMK();
  m_widget->MK->BC.present = true;
  m_widget->MK->BC.components = components;
  return true;
}

bool FormField::SetBGColor(const ColorRGBT& color) {
  if (FormFieldDADetail::SameColor(GetBGColor(), color))
    return false;
  const std::vector<double> components =
      color.none ? std::vector<double>() : FormFieldDADetail::FromRGB(m_core, color.red, color.green, color.blue);
  TouchWidgetMK();
  m_widget->MK->BG.present = true;
  m_widget->MK->BG.components = components;
  return true;
}

bool FormField::SetBorderDashPattern(const LineDashPattern& pattern) {
  Validate();
  if (pattern.phase != 0)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, pattern.phase);
  for (double d : pattern.dashes)
    if (!(d >= 0) || !std::isfinite(d))
      MUZ_THROW(ERR_WRONG_PARAM, d);
  if (GetBorderDashPattern().dashes == pattern.dashes)
    return false;
  TouchWidgetBS();
  m_widget->BS->D = pattern.dashes;
  return true;
}

// ---- New fields ----

FormField::FormField(Type type, Core::Ptr core, PagePtrADP page)
    : m_type(type), m_core(std::move(core)), m_page(std::move(page)) {
  if (!m_core || m_page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
  ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> form = catalog->AcroForm;
  if (!form.IsEmpty()) {
    if (form.IsIndirect())
      form.MarkModified();
    else
      catalog.MarkModified();
  } else {
    catalog.MarkModified();
    form.New();
    catalog->AcroForm = form;
    m_core->GetDocument().AddNewObject(form);
  }
  if (form->DA.IsEmpty()) {
    const StandardFontInfo helvetica = GetStandardFontInfo(StandardFontHelvetica);
    ADP::Content::Operators operators;
    operators.push_back(new ADP::Content::Operator_Tf(helvetica.shortName, 10));
    operators.push_back(CreateColorOp(false, {0}, 1));
    if (form.IsIndirect())
      form.MarkModified();
    else
      catalog.MarkModified();
    form->DA.Reset(new ADP::String());
    ADP::Content::WriteOperators(operators, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                                 std::make_shared<IO::StringBuffer>(form->DA->bytes));
  }
  // The form's resources join the change even when they already hold both fonts.
  if (!form->DR.IsEmpty()) {
    if (form->DR.IsIndirect())
      form->DR.MarkModified();
    else if (form.IsIndirect())
      form.MarkModified();
  } else {
    if (form.IsIndirect())
      form.MarkModified();
    else
      catalog.MarkModified();
    form->DR.New();
  }
  EnsureFormFont(m_core, StandardFontZapfDingbats);
  EnsureFormFont(m_core, StandardFontHelvetica);
}

void FormField::AddWidgetToPage(const FieldPtrADP& widget) const {
  if (widget.IsEmpty() || m_page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  PagePtrADP page = m_page;
  if (page->Annots.IsEmpty()) {
    page.MarkModified();
    page->Annots.New();
  } else if (page->Annots.IsIndirect()) {
    page->Annots.MarkModified();
  } else {
    page.MarkModified();
  }
  ADP::Dictionary_Page::AnnotationList::value_type item;
  item.first = widget;
  page->Annots->push_back(item);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
