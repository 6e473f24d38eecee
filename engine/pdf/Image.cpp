#include "engine/pdf/Image.h"

#include "pdf/adp/Stream_XObject_Image.h"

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

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
