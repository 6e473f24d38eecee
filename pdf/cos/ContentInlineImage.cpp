/*
 * Decides how the bytes of an inline image are encoded and, where possible, how many there are.
 * Classification looks only at the first filter, while the length calculation gives up as soon as
 * a filter entry exists, since filtered data has no size that follows from the dimensions.
 * ContentReader.cpp asks for the classification first and for the length only when the answer is
 * Binary; a length of -1 sends it searching for a framed end marker instead. The functions keep no
 * state between calls.
 */
#include "pdf/cos/ContentInlineImage.h"

#include "pdf/Raise.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/NumberText.h"
#include "pdf/cos/Object.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

namespace InlineImageDetail {

InlineImageData ClassifyFilterName(const Object& name) {
  // An array's first element may be of another kind; it then counts as Binary here and raises
  // nothing.
  if (name.type != Object::Type::Name)
    return InlineImageData::Binary;
  if (IsASCIIHexDecodeName(name.text, true))
    return InlineImageData::ASCIIHex;
  if (IsASCII85DecodeName(name.text, true))
    return InlineImageData::ASCII85;
  return InlineImageData::Binary;
}

// A non-negative integer entry (full key or its abbreviation) that fits 32
// bits unsigned, or -1.
int64_t UnsignedEntry(const Dictionary& image, const char* abbreviation, const char* full) {
  // The two spellings are passed on in the opposite order: this helper takes the abbreviation
  // first, InlineImageEntry the full key.
  ConstObjectPtr value = InlineImageEntry(image, full, abbreviation);
  if (!value || value->type != Object::Type::Number)
    return -1;
  int64_t number = 0;
  if (ParseIntegerText(value->text, number) != NumberTextResult::Ok || number < 0 || number > 0xFFFFFFFFLL)
    return -1;
  return number;
}

} // namespace InlineImageDetail

ConstObjectPtr InlineImageEntry(const Dictionary& image, const char* full, const char* abbreviation) {
  // The abbreviation is consulted only when the full key yields a null pointer; a full entry of
  // the wrong type still wins.
  ConstObjectPtr value = image.Get(full);
  return value ? value : image.Get(abbreviation);
}

InlineImageData ClassifyInlineImageData(const Dictionary& image) {
  return ClassifyInlineImageFilter(InlineImageEntry(image, "Filter", "F"));
}

InlineImageData ClassifyInlineImageFilter(const ConstObjectPtr& filter) {
  if (!filter)
    return InlineImageData::Binary;
  if (filter->type == Object::Type::Name)
    return InlineImageDetail::ClassifyFilterName(*filter);
  if (filter->type == Object::Type::Array) {
    // The null test on the first element is needed because the next step dereferences it.
    if (filter->array.IsEmpty() || !filter->array[0])
      return InlineImageData::Binary;
    return InlineImageDetail::ClassifyFilterName(*filter->array[0]);
  }
  MUZ_THROW(ERR_PDF_SYNTAX);
}

int64_t InlineImageDataLength(const Dictionary& image) {
  if (image.GetAny("F", "Filter"))
    return -1;
  const int64_t width = InlineImageDetail::UnsignedEntry(image, "W", "Width");
  const int64_t height = InlineImageDetail::UnsignedEntry(image, "H", "Height");
  if (width < 0 || height < 0)
    return -1;

  uint64_t bitsPerRow = 0;
  ConstObjectPtr mask = InlineImageEntry(image, "ImageMask", "IM");
  if (mask && mask->type != Object::Type::Boolean)
    return -1;
  // A true mask takes one bit per sample and needs neither colour space nor bit depth: width 10
  // gives 10 bits. An explicit false is treated like a missing entry.
  if (mask && mask->ToBoolean()) {
    bitsPerRow = static_cast<uint64_t>(width);
  } else {
    const int64_t bits = InlineImageDetail::UnsignedEntry(image, "BPC", "BitsPerComponent");
    ConstObjectPtr space = InlineImageEntry(image, "ColorSpace", "CS");
    // Real images have at most 16 bits per component; the bound keeps the
    // product below in range.
    if (bits < 0 || bits > 32 || !space)
      return -1;
    uint64_t components = 0;
    if (space->type == Object::Type::Name) {
      if (IsDeviceGrayName(space->text, true))
        components = 1;
      else if (IsDeviceRGBName(space->text, true))
        components = 3;
      else if (IsDeviceCMYKName(space->text, true))
        components = 4;
    } else if (space->type == Object::Type::Array) {
      // An Indexed sample is a single index into a table, hence one component whatever the base
      // colour space.
      if (space->array.Size() >= 2 && space->array[0] && space->array[0]->type == Object::Type::Name &&
          IsIndexedName(space->array[0]->text, true))
        components = 1;
    } else {
      return -1;
    }
    // Reached with 0 by a name or array that none of the tests above recognised.
    if (components == 0)
      return -1;
    // At most 4 x 32 x (2^32 - 1): no overflow in 64 bits.
    bitsPerRow = components * static_cast<uint64_t>(bits) * static_cast<uint64_t>(width);
  }
  // Rows start on byte boundaries, so rounding is done per row and not on the total: 10 gray
  // samples of 1 bit take 2 bytes, and 5 such rows take 10.
  const uint64_t bytesPerRow = (bitsPerRow + 7) / 8;
  // Dividing the limit tests the product without computing it; the zero test avoids a division by
  // zero and lets width 0 give length 0.
  if (bytesPerRow != 0 && static_cast<uint64_t>(height) > static_cast<uint64_t>(INT64_MAX) / bytesPerRow)
    return -1;
  return static_cast<int64_t>(bytesPerRow * static_cast<uint64_t>(height));
}

int64_t InlineImageSampleBytes(uint64_t width, uint64_t height, uint64_t components, uint64_t bitsPerComponent) {
  const uint64_t limit = static_cast<uint64_t>(INT64_MAX);
  uint64_t bitsPerRow = width;
  // A zero factor skips the division and makes the row, and so the result, 0. Width 3 with 3
  // components of 4 bits gives 36 bits, 5 bytes a row, and 10 bytes for height 2.
  for (uint64_t factor : {components, bitsPerComponent}) {
    if (factor != 0 && bitsPerRow > limit / factor)
      return -1;
    bitsPerRow *= factor;
  }
  const uint64_t bytesPerRow = bitsPerRow / 8 + (bitsPerRow % 8 != 0);
  if (bytesPerRow != 0 && height > limit / bytesPerRow)
    return -1;
  return static_cast<int64_t>(bytesPerRow * height);
}

uint32_t InlineImageComponents(const std::string& family) {
  if (IsGrayName(family, true) || IsIndexedName(family, true))
    return 1;
  // "Lab" is compared exactly, in this one spelling.
  if (IsRGBName(family, true) || family == "Lab")
    return 3;
  if (IsCMYKName(family, true))
    return 4;
  return 0;
}

void EraseInlineImageFilterKeys(Dictionary& image) {
  // Full and abbreviated keys can stand side by side, so the loop does not stop at the first one
  // found.
  for (const char* key : {"Filter", "F", "DecodeParms", "DP", "DecodeParams"})
    image.Erase(key);
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
