// Document::AddImage: a caller's pixel buffer as a new image XObject.
#include "pdf/dal/Document.h"

#include "pdf/Raise.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/dal/Colors.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentImagesDetail {

// Largest sample data made for one image; more is refused rather than
// allocated on the caller's word.
const uint64_t MaxImageBytes = uint64_t(1) << 31;

struct Plane {
  uint32_t width, stride, height, components, bits;
  const uint8_t* data;
  uint64_t rowBytes = 0;
};

// All checks in 64-bit arithmetic, before anything is made.
void CheckPlane(Plane& plane) {
  if (plane.width == 0 || plane.stride == 0 || plane.height == 0 || !plane.data)
    MUZ_THROW(ERR_WRONG_PARAM, plane.width, plane.stride, plane.height);
  if (!IsBitsPerComponent(plane.bits))
    MUZ_THROW(ERR_WRONG_PARAM, plane.bits);
  plane.rowBytes = GetRowBytes(plane.width, plane.components, plane.bits);
  // A stride below the packed row makes the rows overlap and the last one
  // run past the buffer the caller described.
  if (plane.stride < plane.rowBytes)
    MUZ_THROW(ERR_WRONG_PARAM, plane.width, plane.stride, plane.height);
  const unsigned __int128 total = static_cast<unsigned __int128>(plane.rowBytes) * plane.height;
  if (total > MaxImageBytes)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<uint64_t>(plane.rowBytes), plane.height);
}

std::string Pack(const Plane& plane) {
  const size_t row = static_cast<size_t>(plane.rowBytes);
  if (plane.rowBytes == plane.stride)
    return std::string(reinterpret_cast<const char*>(plane.data), row * plane.height);
  std::string data;
  data.reserve(row * plane.height);
  for (uint32_t y = 0; y < plane.height; ++y)
    data.append(reinterpret_cast<const char*>(plane.data) + static_cast<size_t>(y) * plane.stride, row);
  return data;
}

} // namespace DocumentImagesDetail

Image::Ptr Document::AddImage(uint32_t width, uint32_t stride, uint32_t height, ColorSpace colorSpace,
                              BitsPerComponent bitsPerComponent, const uint8_t* samples, uint32_t alphaWidth,
                              uint32_t alphaStride, uint32_t alphaHeight, BitsPerComponent alphaBits,
                              const uint8_t* alpha) {
  if (width == 0 || stride == 0 || height == 0 || !samples)
    MUZ_THROW(ERR_WRONG_PARAM, width, stride, height);
  if (alpha && (alphaWidth == 0 || alphaStride == 0 || alphaHeight == 0))
    MUZ_THROW(ERR_WRONG_PARAM, alphaWidth, alphaStride, alphaHeight);
  DocumentImagesDetail::Plane main{
      width, stride, height, Colors::GetCompNum(colorSpace), static_cast<uint32_t>(bitsPerComponent), samples};
  DocumentImagesDetail::CheckPlane(main);

  ADP::Stream_XObject_ImagePtr image;
  image.New();
  image->Width = width;
  image->Height = height;
  image->BitsPerComponent = static_cast<uint8_t>(main.bits);
  image->ColorSpace = m_core->GetColors().CreateColorSpace(colorSpace);
  image->SetData(DocumentImagesDetail::Pack(main));
  // The image is the document's from here: a mask refused below leaves it
  // there, for the caller's undo step to take back.
  m_core->GetDocument().AddNewObject(image);
  ADP::Stream_XObject_ImagePtr softMask;
  if (alpha) {
    DocumentImagesDetail::Plane mask{alphaWidth, alphaStride, alphaHeight, 1, static_cast<uint32_t>(alphaBits), alpha};
    DocumentImagesDetail::CheckPlane(mask);
    softMask.New();
    softMask->Width = alphaWidth;
    softMask->Height = alphaHeight;
    softMask->BitsPerComponent = static_cast<uint8_t>(mask.bits);
    softMask->ColorSpace.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
    softMask->SetData(DocumentImagesDetail::Pack(mask));
    m_core->GetDocument().AddNewObject(softMask);
    image->SMask = softMask;
  }
  return std::make_shared<Image>(m_core, image);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
