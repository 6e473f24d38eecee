/*
 * Converts an inline image between its generic form, a dictionary operand followed by a data
 * string, and typed fields. The constructor checks the operand shape, reads the dictionary key by
 * key and throws at the first value it cannot accept; an absent key leaves the field's default.
 * SaveSerialize goes the other way and builds a new dictionary under the abbreviated keys,
 * whichever spelling was read. Filter entries bypass the typed fields: they travel in
 * otherEntries, so that undecoded data keeps the description it needs.
 */
#include "pdf/adp/content/Operator_BI_ID_EI.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/OperandValues.h"
#include "pdf/cos/ContentInlineImage.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/NumberText.h"
#include "pdf/cos/Object.h"

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

namespace Operator_BI_ID_EIDetail {

using Kind = COS::Object::Type;

// Serves as error data only; -1 stands for a missing object, so a null array element can be
// reported without being dereferenced.
int32_t KindNumber(const COS::ConstObjectPtr& object) { return object ? static_cast<int32_t>(object->type) : -1; }

// A whole Number within 0 to limit. The integer conversion takes "8.0" as 8;
// a value out of range is refused rather than cut to the field's width, so
// that a damaged size never turns into another plausible one.
int64_t WholeInRange(const COS::ConstObjectPtr& value, int64_t limit) {
  if (!value || value->type != Kind::Number)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const int64_t number = value->ToInt();
  // With the limit 255, a value of 264 throws here; a bare cast to uint8_t would have turned it
  // into 8.
  if (number < 0 || number > limit)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<long long>(number));
  return number;
}

// The device family a name stands for (abbreviations too), or -1.
int32_t DeviceFamily(const std::string& name) {
  if (COS::IsDeviceGrayName(name, true))
    return ColorSpace::DeviceGray;
  if (COS::IsDeviceRGBName(name, true))
    return ColorSpace::DeviceRGB;
  if (COS::IsDeviceCMYKName(name, true))
    return ColorSpace::DeviceCMYK;
  return -1;
}

// The cast is valid only for a family that DeviceFamily recognised, so callers rule out -1 first.
ColorSpacePtr NewDevice(int32_t family) { return ColorSpacePtr(new ColorSpace(static_cast<ColorSpace::Type>(family))); }

// Used for the base of an Indexed space. Null means the family is not a device one, which
// SaveSerialize takes as a base it cannot write.
const char* FullDeviceName(ColorSpace::Type family) {
  switch (family) {
  case ColorSpace::DeviceGray: return "DeviceGray";
  case ColorSpace::DeviceRGB: return "DeviceRGB";
  case ColorSpace::DeviceCMYK: return "DeviceCMYK";
  default: return nullptr;
  }
}

// Used for a space that stands alone. Null is no error yet: SaveSerialize then goes on to try the
// Indexed form.
const char* ShortDeviceName(ColorSpace::Type family) {
  switch (family) {
  case ColorSpace::DeviceGray: return "G";
  case ColorSpace::DeviceRGB: return "RGB";
  case ColorSpace::DeviceCMYK: return "CMYK";
  default: return nullptr;
  }
}

} // namespace Operator_BI_ID_EIDetail

// The version and strict parameters are unnamed because neither changes the outcome: the same
// checks apply to every document.
Operator_BI_ID_EI::Operator_BI_ID_EI(const COS::Content::Operator& op, PDFVersion, bool) : Operator(OP_BI_ID_EI) {
  using namespace Operator_BI_ID_EIDetail;
  if (op.name != "BI ID EI")
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands.size() != 2 || !op.operands[0] || op.operands[0]->type != Kind::Dictionary)
    MUZ_THROW(ERR_PDF_SYNTAX);
  const COS::Dictionary& image = op.operands[0]->dictionary;

  if (COS::ConstObjectPtr value = COS::Content::InlineImageEntry(image, "BitsPerComponent", "BPC"))
    bitsPerComponent = static_cast<uint8_t>(WholeInRange(value, UINT8_MAX));

  if (COS::ConstObjectPtr space = COS::Content::InlineImageEntry(image, "ColorSpace", "CS")) {
    if (space->type == Kind::Name) {
      const int32_t family = DeviceFamily(space->text);
      // A bare name that is no device family is taken as a resource key, not as an error, so one
      // of colorSpaceName and colorSpace is set, never both.
      if (family >= 0)
        colorSpace = NewDevice(family);
      else
        colorSpaceName = space->text;
    } else if (space->type == Kind::Array) {
      const COS::Array& array = space->array;
      // An array of one name means the same as the bare device name: [/RGB] gives DeviceRGB. Here
      // an unknown name is refused, not kept as a resource key.
      if (array.Size() == 1) {
        if (!array[0] || array[0]->type != Kind::Name)
          MUZ_THROW(ERR_PDF_SYNTAX, KindNumber(array[0]));
        const int32_t family = DeviceFamily(array[0]->text);
        if (family < 0)
          MUZ_THROW(ERR_PDF_SYNTAX, array[0]->text);
        colorSpace = NewDevice(family);
      } else if (array.Size() == 4) {
        // The four elements are the family, base, highest index and table. For example, [/I /RGB 3
        // table] gives an Indexed space over DeviceRGB with hiVal 3, and the string becomes
        // lookupString.
        if (!array[0] || array[0]->type != Kind::Name)
          MUZ_THROW(ERR_PDF_SYNTAX, KindNumber(array[0]));
        if (array[0]->text != "Indexed" && array[0]->text != "I")
          MUZ_THROW(ERR_PDF_SYNTAX, array[0]->text);
        if (!array[1] || array[1]->type != Kind::Name)
          MUZ_THROW(ERR_PDF_SYNTAX, KindNumber(array[1]));
        const int32_t baseFamily = DeviceFamily(array[1]->text);
        if (baseFamily < 0)
          MUZ_THROW(ERR_PDF_SYNTAX, array[1]->text);
        // WholeInRange tests the kind as well, but throws without data; testing here first lets
        // the error carry the kind number.
        if (!array[2] || array[2]->type != Kind::Number)
          MUZ_THROW(ERR_PDF_SYNTAX, KindNumber(array[2]));
        const int64_t hival = WholeInRange(array[2], UINT8_MAX);
        if (!array[3] || array[3]->type != Kind::String)
          MUZ_THROW(ERR_PDF_SYNTAX, KindNumber(array[3]));
        ColorSpacePtr indexed(new ColorSpace(ColorSpace::Indexed));
        indexed->indexedBase = NewDevice(baseFamily);
        indexed->hiVal = static_cast<uint8_t>(hival);
        indexed->lookupString = array[3]->text;
        colorSpace = indexed;
      } else {
        MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint64_t>(array.Size()));
      }
    } else {
      MUZ_THROW(ERR_PDF_SYNTAX, KindNumber(space));
    }
  }

  // The limit matters for the cast: 4294967296 would wrap to a height of 0, and is refused
  // instead.
  if (COS::ConstObjectPtr value = COS::Content::InlineImageEntry(image, "Height", "H"))
    height = static_cast<uint32_t>(WholeInRange(value, UINT32_MAX));
  if (COS::ConstObjectPtr value = COS::Content::InlineImageEntry(image, "Width", "W"))
    width = static_cast<uint32_t>(WholeInRange(value, UINT32_MAX));

  if (COS::ConstObjectPtr value = COS::Content::InlineImageEntry(image, "Decode", "D")) {
    if (value->type != Kind::Array)
      MUZ_THROW(ERR_PDF_SYNTAX);
    decode.reserve(value->array.Size());
    // [1 0] becomes the values 1.0 and 0.0. An empty array leaves decode empty, the same as no
    // entry, so it is not written back.
    for (uint64_t i = 0; i < value->array.Size(); ++i) {
      if (!value->array[i])
        MUZ_THROW(ERR_PDF_SYNTAX);
      // An element of another kind fails in the conversion itself.
      decode.push_back(value->array[i]->ToDouble());
    }
  }

  if (COS::ConstObjectPtr value = COS::Content::InlineImageEntry(image, "ImageMask", "IM")) {
    if (value->type != Kind::Boolean)
      MUZ_THROW(ERR_PDF_SYNTAX);
    imageMask = value->ToBoolean();
  }
  // Looked up by its full key alone, since this entry has no abbreviation; SaveSerialize writes it
  // under the same key.
  if (COS::ConstObjectPtr value = image.Get("Intent")) {
    if (value->type != Kind::Name)
      MUZ_THROW(ERR_PDF_SYNTAX);
    intent = value->text;
  }
  if (COS::ConstObjectPtr value = COS::Content::InlineImageEntry(image, "Interpolate", "I")) {
    if (value->type != Kind::Boolean)
      MUZ_THROW(ERR_PDF_SYNTAX);
    interpolate = value->ToBoolean();
  }

  // The data operand is checked after the dictionary, so when both are bad the dictionary's error
  // is the one reported.
  if (!op.operands[1] || op.operands[1]->type != Kind::String)
    MUZ_THROW(ERR_PDF_SYNTAX);
  data = op.operands[1]->text;

  // Every other entry goes. Filter entries are here only when the filters
  // could not be undone, and then belong to the data as stored: they stay,
  // with the stated length of that data.
  if (COS::Content::InlineImageEntry(image, "Filter", "F") != nullptr)
    for (const COS::DicItem& item : image)
      if (item.key == "Filter" || item.key == "F" || item.key == "DecodeParms" || item.key == "DP" ||
          item.key == "Length" || item.key == "L")
        otherEntries.Keep(item.key, item.value);
}

void Operator_BI_ID_EI::SaveSerialize(COS::Content::Operator& out) const {
  using namespace Operator_BI_ID_EIDetail;
  Operands::Begin(out, "BI ID EI", 2);
  COS::ObjectPtr dictionary = std::make_shared<COS::Object>();
  dictionary->MakeDictionary();
  // The dictionary is shared with out before it is filled, so the entries set below appear in the
  // operand directly, and a later throw leaves them there.
  out.operands.push_back(dictionary);
  COS::Dictionary& image = dictionary->dictionary;
  image.Set("BPC", Operands::Integer(bitsPerComponent));

  if (!colorSpaceName.empty()) {
    image.Set("CS", Operands::Name(colorSpaceName));
  } else if (colorSpace) {
    // An inline image dictionary cannot hold an indirect reference, so this is tested before the
    // space is looked into.
    if (colorSpace.IsIndirect())
      MUZ_THROW(ERR_INCONSISTENCY);
    const ColorSpace& space = *colorSpace;
    if (const char* device = ShortDeviceName(space.type)) {
      image.Set("CS", Operands::Name(device));
    } else if (space.type == ColorSpace::Indexed) {
      COS::ObjectPtr base;
      if (space.indexedBase) {
        if (space.indexedBase.IsIndirect())
          MUZ_THROW(ERR_INCONSISTENCY);
        // The base must itself be a device space. An Indexed base yields null here and is refused,
        // so Indexed spaces never nest.
        const char* full = FullDeviceName(space.indexedBase->type);
        if (!full)
          MUZ_THROW(ERR_INCONSISTENCY);
        base = Operands::Name(full);
      } else {
        MUZ_THROW(ERR_INCONSISTENCY);
      }
      // A stream cannot stand inside an inline image, so only a table held in lookupString can be
      // written.
      if (space.lookupStream)
        MUZ_THROW(ERR_INCONSISTENCY);
      COS::ObjectPtr array = std::make_shared<COS::Object>();
      array->MakeArray();
      array->array.PushBack(Operands::Name("Indexed"));
      array->array.PushBack(base);
      array->array.PushBack(Operands::Integer(space.hiVal));
      array->array.PushBack(std::make_shared<COS::Object>(space.lookupString, false));
      image.Set("CS", array);
    } else {
      MUZ_THROW(ERR_INCONSISTENCY);
    }
  }

  // Height and width are written even when 0, as is BPC at its default, unlike the optional
  // entries below.
  image.Set("H", Operands::Integer(height));
  image.Set("W", Operands::Integer(width));
  if (!decode.empty()) {
    COS::ObjectPtr array = std::make_shared<COS::Object>();
    array->MakeArray();
    for (double value : decode)
      array->array.PushBack(Operands::Real(value));
    image.Set("D", array);
  }
  // An explicit false that was read is not written back; leaving the key out means the same.
  if (imageMask)
    image.Set("IM", std::make_shared<COS::Object>(true));
  if (!intent.empty())
    image.Set("Intent", Operands::Name(intent));
  if (interpolate)
    image.Set("I", std::make_shared<COS::Object>(true));
  // The filter keys the constructor keeps differ from all the keys set above, so appending them
  // replaces no modelled entry.
  otherEntries.AppendTo(image);

  out.operands.push_back(std::make_shared<COS::Object>(data, false));
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
