// The PDF page drawer's form fields: each widget of the page becomes a
// control token (the field's kind, flags, group and texts) or a bitmap token
// of its normal appearance, as the drawing parameters ask.
#include "common/StringConversions.h"
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/pdf/BackgroundRendererOptions.h"
#include "engine/pdf/Draw.h"
#include "engine/pdf/Image.h"
#include "engine/pdf/Page.h"
#include "engine/pdf/TextLeftOut.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/Text.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace PdfDrawFormFieldsDetail {

typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_InteractiveForm_Field> FieldPtr;

// Parent chains longer than this are damaged or hostile.
constexpr int kMaxParentDepth = 64;

// The field type and flags of the field or its nearest ancestor that has them.
void Inherited(const FieldPtr& field, int& type, int64_t& flags) {
  type = 0;
  flags = 0;
  bool haveType = false, haveFlags = false;
  std::set<const void*> seen;
  FieldPtr at = field;
  for (int depth = 0; at && depth < kMaxParentDepth && (!haveType || !haveFlags); ++depth) {
    if (!seen.insert(at.GetRef()).second)
      break;
    if (!haveType && at->FTValue != MUZ::ADP::Dictionary_InteractiveForm_Field::FT_None) {
      type = at->FTValue;
      haveType = true;
    }
    if (!haveFlags && at->FfValue) {
      flags = at->FfValue->value;
      haveFlags = true;
    }
    at = at->Parent;
  }
}

std::wstring Wide(const std::u16string& text) {
  try {
    return KOB::U16ToWStr(text);
  } catch (const KOB::Errors&) {
    std::wstring out;
    for (char16_t u : text)
      out += (u >= 0xD800 && u <= 0xDFFF) ? L'\xFFFD' : static_cast<wchar_t>(u);
    return out;
  }
}

// The look a reader builds from a text or choice field's value (a form
// that asks for new looks, or a widget without one); none when the field
// is of another kind or cannot be read.
MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> BuiltLook(const MUZ::DAL::FormField* field) {
  using MUZ::DAL::FormField;
  MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> stream;
  if (!field)
    return stream;
  stream.New();
  if (const auto* text = dynamic_cast<const MUZ::DAL::Text*>(field))
    text->CreateAppStm(FormField::Normal, text->GetText(), stream);
  else if (const auto* combo = dynamic_cast<const MUZ::DAL::ComboBox*>(field))
    combo->CreateAppStm(FormField::Normal, combo->GetSelection(), stream);
  else if (const auto* list = dynamic_cast<const MUZ::DAL::ListBox*>(field))
    list->CreateAppStm(FormField::Normal, list->GetSelection(), stream);
  else
    stream = MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form>();
  return stream;
}

long RoundAway(double v) { return static_cast<long>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

} // namespace PdfDrawFormFieldsDetail

void Draw::AddFormFields(int32_t formFieldMode) {
  using namespace PdfDrawFormFieldsDetail;
  const Page::PageADP& dict = pdfPage->GetPageADP();
  if (!dict || !dict->Annots)
    return;
  // Form-field tokens are made once per tokenizer.
  const bool addTokens = (formFieldMode == 1 || formFieldMode == 2) && !tokenizer->HasFormFieldTokens();
  // The values of text and choice fields as text, once per tokenizer, when
  // the fields are drawn as pictures or not as controls at all.
  const bool addText =
      tokenizer->GetDrawParams().FieldValuesAsText && formFieldMode != 1 && !tokenizer->HasFormFieldTokens();
  const KOB::SimpleMatrix<MUZ::UserSpace, Space> toSpace = pdfPage->GetUserToSpaceMatrix();
  const int userRotation = page->GetRotation().degrees;
  std::vector<const void*> parents;
  // The fields' values, drawn as text after every field's picture: text
  // drawn before a picture over it counts as hidden.
  struct Value {
    MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> look;
    double rect[4];
  };
  std::vector<Value> values;
  const auto& catalog = core->GetCatalog();
  const bool needLooks = !catalog.IsEmpty() && !catalog->AcroForm.IsEmpty() && catalog->AcroForm->NeedAppearances;
  // The page's fields by their widget, read when a look is to be built.
  std::map<const void*, std::shared_ptr<MUZ::DAL::FormField>> fields;
  bool fieldsRead = false;
  const auto fieldOf = [&](const FieldPtr& widget) -> const MUZ::DAL::FormField* {
    if (!fieldsRead) {
      fieldsRead = true;
      try {
        std::vector<std::shared_ptr<MUZ::DAL::FormField>> list;
        MUZ::DAL::Page(core, dict).GetFormFields(list);
        for (const auto& f : list)
          if (f && !f->GetWidgetDictionary().IsEmpty())
            fields.emplace(f->GetWidgetDictionary().GetRef(), f);
      } catch (const KOB::Errors&) {
        fields.clear(); // no usable form: stored looks only
      }
    }
    const auto found = fields.find(widget.GetRef());
    return found == fields.end() ? nullptr : found->second.get();
  };
  for (const auto& item : *dict->Annots) {
    const FieldPtr& field = item.first;
    if (!field)
      continue;
    try {
      const double* r = field->Rect;
      if (!(r[0] < r[2]) || !(r[1] < r[3]) || !std::isfinite(r[0]) || !std::isfinite(r[1]) || !std::isfinite(r[2]) ||
          !std::isfinite(r[3]))
        continue;
      const RectAlt area = toSpace.Transform(MUZ::RectAltUS(r[0], r[1], r[2], r[3]));
      MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> appearance;
      if (field->AP) {
        if (field->AP->N_Form) {
          appearance = field->AP->N_Form;
        } else if (field->AP->N_Dictionary && field->AS) {
          auto state = field->AP->N_Dictionary->items.find(field->AS->text);
          if (state != field->AP->N_Dictionary->items.end())
            appearance = state->second;
        }
      }
      // The widget's turn: its appearance matrix, else its MK rotation. A
      // skewed appearance makes no token (it fits no token's box).
      int angle = 0;
      bool square = true;
      if (appearance) {
        const double* m = appearance->Matrix;
        if (!std::isfinite(m[0]) || !std::isfinite(m[1]))
          continue;
        const long degrees = RoundAway(std::atan2(m[1], m[0]) * 180.0 / 3.14159265358979);
        angle = static_cast<int>(((degrees % 360) + 360) % 360);
        square = angle % 90 == 0;
      } else if (field->MK) {
        angle = field->MK->R.degrees;
      }
      tokenizer->SetHasFormFieldTokens(true);
      if (!square)
        continue;
      int type = 0;
      int64_t flags = 0;
      Inherited(field, type, flags);
      using F = MUZ::ADP::Dictionary_InteractiveForm_Field;
      const bool valued = type == F::FT_Tx || type == F::FT_Ch;
      // A reader shows such a field's value in a look of its own making.
      if (valued && (addText || addTokens) && (needLooks || !appearance)) {
        try {
          const auto built = BuiltLook(fieldOf(field));
          if (built)
            appearance = built;
        } catch (const KOB::Errors&) {
          // The stored look, where there is one, serves instead.
        }
      }
      const bool valueAsText = addText && appearance && valued;
      if (valueAsText)
        values.push_back({appearance, {r[0], r[1], r[2], r[3]}});
      if (!addTokens)
        continue;
      if (formFieldMode == 1) {
        if (angle != userRotation)
          continue;
        int kind = -1, group = 0;
        uint8_t bits = 0;
        std::vector<std::wstring> texts;
        if (type == F::FT_Btn && (flags & 0x10000)) {
          kind = 0;
          bits = 1;
          texts.push_back(field->MK && field->MK->CA ? Wide(field->MK->CA->text) : std::wstring());
          texts.push_back(field->MK && field->MK->RC ? Wide(field->MK->RC->text) : std::wstring());
        } else if (type == F::FT_Btn) {
          kind = 0;
          bits = ((flags & 0x8000) && (flags & 0x4000)) ? 4 : 2;
          texts.push_back(field->AS ? KOB::StrToWStr(field->AS->text, L'?') : std::wstring());
          if (field->Parent) {
            const void* key = field->Parent.GetRef();
            auto at = std::find(parents.begin(), parents.end(), key);
            if (at == parents.end())
              at = parents.insert(parents.end(), key);
            group = static_cast<int>(at - parents.begin()) + 1;
          }
        } else if (type == F::FT_Tx) {
          kind = 1;
          bits = (flags & 0x1000) ? 2 : 0;
        } else if (type == F::FT_Ch) {
          kind = 2;
          bits = static_cast<uint8_t>(((flags & 0x20000) ? 1 : 0) + ((flags & 0x40000) ? 2 : 0) +
                                      ((flags & 0x80000) ? 4 : 0));
          // Options of the field or, for a kid widget, of its parent.
          FieldPtr holder = field->Opt ? field : field->Parent;
          if (holder && holder->Opt)
            for (const auto& option : *holder->Opt) {
              // A pair shows its second text; a one-element pair its only one.
              if (option.second && !option.second->empty()) {
                const auto& pair = *option.second;
                const auto& shown = pair.size() >= 2 ? pair[1] : pair[0];
                texts.push_back(shown ? Wide(shown->text) : std::wstring());
              } else {
                texts.push_back(option.first ? Wide(option.first->text) : std::wstring());
              }
            }
        }
        if (kind < 0)
          continue;
        tokenizer->AddControlToken(
            new ControlToken(area.ToRect(), operatorNumber++, kind, bits, group, std::move(texts)));
        continue;
      }
      // formFieldMode 2: the normal appearance as a picture.
      if (!appearance)
        continue;
      const double* bbox = appearance->BBox;
      const double bx1 = std::min(bbox[0], bbox[2]), bx2 = std::max(bbox[0], bbox[2]);
      const double by1 = std::min(bbox[1], bbox[3]), by2 = std::max(bbox[1], bbox[3]);
      if (!(bx2 > bx1) || !(by2 > by1))
        continue;
      const double scale = tokenizer->GetOptions().GetImageSPI() / 72.0;
      const double w = std::floor(area.GetWidth() * scale + 0.5), h = std::floor(area.GetHeight() * scale + 0.5);
      if (!(w >= 1) || !(h >= 1) || w > MUZ::DAL::Rendering::Renderer::MaxDimension ||
          h > MUZ::DAL::Rendering::Renderer::MaxDimension || w * h > static_cast<double>(kMaxBackgroundPixels))
        continue;
      const uint32_t width = static_cast<uint32_t>(w), height = static_cast<uint32_t>(h);
      const uint32_t c = GetNumOfColorComponents(
          static_cast<ColorModelSpace>(tokenizer->GetOptions().GetOutputColorModelSpace()));
      std::string pixels(static_cast<size_t>(width) * height * c, '\0');
      const MUZ::RectAltUS box(bx1, by1, bx2, by2);
      MUZ::DAL::Rendering::Renderer renderer(reinterpret_cast<uint8_t*>(&pixels[0]), width, height,
                                             c == 1 ? MUZ::DAL::GetDeviceGrayCS() : MUZ::DAL::ColorSpaceSRGB, {},
                                             false, -static_cast<int32_t>(width * c), box);
      // As the page's background draws, and field text that names the
      // form's default fonts (Helv, ZaDb) falls back to the standard font
      // of that short name.
      const MUZ::DAL::Rendering::Renderer::Options ro =
          BackgroundRendererOptions(tokenizer->GetOptions().GetUseClippingPath(), true);
      std::shared_ptr<MUZ::DAL::Content> content = core->GetContent(appearance);
      // A value written as text is left out of the picture, or a reader
      // would show it twice.
      TextLeftOut withoutText;
      const int turn = ((userRotation - angle) % 360 + 360) % 360;
      renderer.Render(core, box, KOB::RightAnglesDegs(static_cast<uint16_t>(turn), true),
                      MUZ::DAL::Rendering::Renderer::GrowToPixels, content->GetOperators(),
                      appearance->Resources ? appearance->Resources : resources, ro,
                      valueAsText ? &withoutText : nullptr, nullptr);
      auto image = std::make_shared<Image>(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size(), width,
                                           height, 8);
      image->SetPixelComponents(c);
      if (countImages)
        ++tokenizer->imageCount;
      tokenizer->AddBitmapToken(new BitmapToken(area.ToRect(), false, KOB::RightAnglesDegs(), operatorNumber++, image,
                                                static_cast<int>(0xFF000000u), KOB::Rect<UnknownSpaceD>(0, 0, 1, 1),
                                                false, -1));
    } catch (const KOB::Errors&) {
      // One bad widget never costs the page.
    }
  }
  for (const Value& value : values) {
    try {
      AddFieldText(value.look, value.rect);
    } catch (const KOB::Errors&) {
      // A value that cannot be drawn leaves the others.
    }
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
