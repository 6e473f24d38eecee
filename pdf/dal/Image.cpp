/*
 * Answers questions about one image and converts it to pixels, from either of two sources: an
 * image XObject, or values held in the members for an inline image. The constructor used decides
 * the form for good. The inline one refuses a zero width or height, so the getters take a non-zero
 * member as the sign of the inline form. GetPixels collects the values of either form into the
 * same locals, checks the sizes and hands everything to the core's colour conversion.
 */
#include "pdf/dal/Image.h"

#include "pdf/Raise.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/ResourceNames.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ImageDetail {

// An indirect colour space passes without a look at its family; the limits below apply to direct
// ones.
bool AcceptableInline(const ADP::ColorSpacePtr& space) {
  if (!space.IsDirect())
    return true;
  if (IsDeviceColorSpace(space))
    return true;
  if (space->type != ADP::ColorSpace::Indexed)
    return false;
  // The base must itself be a direct device space, so an Indexed space over another Indexed one is
  // refused, as is a lookup table kept in a stream.
  const ADP::ColorSpacePtr base = space->indexedBase;
  return base && base.IsDirect() && IsDeviceColorSpace(base) && !space->lookupStream;
}

} // namespace ImageDetail

Image::Image(Core::Ptr core, ADP::Stream_XObject_ImagePtr image) : m_core(std::move(core)), m_image(std::move(image)) {
  if (!m_core || !m_image)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Image::Image(Core::Ptr core, uint32_t width, uint32_t height, uint8_t bitsPerComponent, ADP::ColorSpacePtr colorSpace,
             const std::vector<double>& decode, const std::string& data)
    : m_core(std::move(core)), m_width(width), m_height(height), m_bitsPerComponent(bitsPerComponent),
      m_colorSpace(std::move(colorSpace)), m_decode(decode), m_data(data) {
  if (!m_core || width == 0 || height == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!IsBitsPerComponent(bitsPerComponent))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(bitsPerComponent));
  // The null test has to come first, since AcceptableInline looks inside the colour space.
  if (!m_colorSpace || !ImageDetail::AcceptableInline(m_colorSpace) || m_data.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

uint32_t Image::GetWidth() const {
  if (m_width != 0)
    return m_width;
  if (!m_image)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return m_image->Width;
}

uint32_t Image::GetHeight() const {
  if (m_height != 0)
    return m_height;
  if (!m_image)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return m_image->Height;
}

BitsPerComponent Image::GetBPC() const {
  // The inline form answers from its own values, by the same rules.
  const bool inlineForm = m_height != 0;
  if (!inlineForm && !m_image)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::ColorSpacePtr space = inlineForm ? m_colorSpace : m_image->ColorSpace;
  if (!space)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  // Answered before the stored depth is read, so that depth is not checked here. An inline Indexed
  // image of 4 bits gives 8, while GetStoredBPC still gives 4.
  if (space->type == ADP::ColorSpace::Indexed)
    return BPC_8;
  const uint8_t bits = inlineForm ? m_bitsPerComponent : m_image->BitsPerComponent;
  if (!IsBitsPerComponent(bits))
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(bits));
  return static_cast<BitsPerComponent>(bits);
}

ColorSpace Image::GetColorSpace() const {
  ADP::ColorSpacePtr space = m_colorSpace;
  if (!space) {
    if (!m_image)
      MUZ_THROW(ERR_MM_GENERAL_FAILURE);
    space = m_image->ColorSpace;
  }
  // sRGB is the answer if GetBestCSMatch leaves out unchanged.
  ColorSpace out = ColorSpaceSRGB;
  GetBestCSMatch(space, out);
  return out;
}

void Image::GetPixels(ColorSpace colorSpace, BitsPerComponent bitsPerComponent, std::string& pixels) const {
  // Cleared first, so that a size refused below leaves the caller with an empty buffer and not
  // with old pixels.
  pixels.clear();
  // Has to live until the function ends: for an XObject, data points at bytes owned by the image
  // object, and the conversion at the end still reads them.
  ADP::Memory::AutoLockPtr pin(m_image);
  uint32_t width, height;
  ADP::ColorSpacePtr space;
  std::vector<double> decode;
  uint8_t bits;
  const std::string* data;
  if (m_image) {
    width = m_image->Width;
    height = m_image->Height;
    space = m_image->ColorSpace;
    decode = m_image->Decode;
    bits = m_image->BitsPerComponent;
    data = &m_image->GetData();
  } else {
    width = m_width;
    height = m_height;
    space = m_colorSpace;
    decode = m_decode;
    bits = m_bitsPerComponent;
    data = &m_data;
  }
  const uint64_t sourceRow = GetRowBytes(width, Colors::GetCompNum(space), bits);
  const uint64_t targetRow = GetRowBytes(width, Colors::GetCompNum(colorSpace), bitsPerComponent);
  // Both row lengths are cast to int32_t for the conversion, so larger ones must be stopped here.
  // A row of 10 RGB pixels at 8 bits takes 30 bytes, one of 10 single-bit samples takes 2.
  if (sourceRow > INT32_MAX || targetRow > INT32_MAX)
    MUZ_THROW(ERR_WRONG_PARAM, width);
  // The whole image is one buffer, sized by numbers the file gives: capped.
  const unsigned __int128 total = static_cast<unsigned __int128>(targetRow) * height;
  // 20,000 x 20,000 RGB pixels at 8 bits need 1,200,000,000 bytes, more than the 1,073,741,824
  // allowed, and are refused before any allocation.
  if (total > MaxPixelBytes)
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, static_cast<uint64_t>(std::min<unsigned __int128>(total, UINT64_MAX)));
  pixels.assign(static_cast<size_t>(total), '\0');
  ColorTableHolder table;
  // Gets the real size of the data besides the row length, as the data may be shorter than height
  // rows. If an XObject has a zero width or height, pixels is empty, yet &pixels[0] remains valid
  // for a std::string.
  m_core->GetColors().ConvertWholeImage(
      width, height, space, false, decode, bits, static_cast<int32_t>(sourceRow),
      reinterpret_cast<const uint8_t*>(data->data()), data->size(), colorSpace, false, bitsPerComponent,
      static_cast<int32_t>(targetRow), reinterpret_cast<uint8_t*>(&pixels[0]), pixels.size(), ADP::FunctionPtr(),
      ADP::FunctionPtr(), table);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
