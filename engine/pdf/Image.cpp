#include "engine/pdf/Image.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/ImageRows.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

Image::Image(const XObjectADP& xobject) : m_xobject(xobject) {
  if (xobject) {
    m_width = xobject->Width;
    m_height = xobject->Height;
    m_bpc = xobject->BitsPerComponent;
    m_mask = xobject->ImageMask;
  }
}

Image::Image(uint32_t width, uint32_t height, uint32_t bitsPerComponent, bool mask,
             std::shared_ptr<const std::string> data)
    : m_data(std::move(data)), m_width(width), m_height(height), m_bpc(bitsPerComponent), m_mask(mask) {}

void Image::SetInlineColorSpace(MUZ::ADP::ColorSpacePtr colorSpace, std::vector<double> decode) {
  m_colorSpace = std::move(colorSpace);
  m_decode = std::move(decode);
}

std::shared_ptr<ImageConverter> Image::Decode(const MUZ::DAL::Core::Ptr& core) const {
  if (m_components == 1 || m_components == 3) {
    const uint64_t row = static_cast<uint64_t>(m_width) * m_components;
    if (!m_data || row * m_height != m_data->size())
      WRT_THROW(inconsistency);
    return std::make_shared<ImageConverter>(m_width, m_height, 8 * m_components, static_cast<uint32_t>(row),
                                            std::vector<uint8_t>(m_data->begin(), m_data->end()));
  }
  if (!core)
    WRT_THROW(wrongParam);
  MUZ::DAL::Core::AutoLock lock(core);
  std::unique_ptr<MUZ::DAL::Image> image;
  if (m_xobject)
    image.reset(new MUZ::DAL::Image(core, m_xobject));
  else if (m_colorSpace && m_data && !m_mask)
    image.reset(new MUZ::DAL::Image(core, m_width, m_height, static_cast<uint8_t>(m_bpc), m_colorSpace, m_decode,
                                    *m_data));
  else
    WRT_THROW(operationNotAvailable);
  // The document model caps the pixel buffer (and reports a larger image).
  std::string pixels;
  image->GetPixels(MUZ::DAL::ColorSpaceSRGB, MUZ::DAL::BPC_8, pixels);
  const uint32_t width = image->GetWidth(), height = image->GetHeight();
  const uint64_t row = MUZ::DAL::GetRowBytes(width, 3, 8);
  if (row * height != pixels.size() || row > UINT32_MAX)
    WRT_THROW(inconsistency);
  return std::make_shared<ImageConverter>(width, height, 24, static_cast<uint32_t>(row),
                                          std::vector<uint8_t>(pixels.begin(), pixels.end()));
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
