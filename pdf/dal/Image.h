#pragma once
// One image of an open document: an image XObject, or the values of an
// inline image of a content stream (width, height, depth, colour space,
// Decode array and sample bytes). It never changes after it is made and
// writes nothing into the document. Callers hold the document lock.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/ImageRows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Image {
public:
  typedef std::shared_ptr<Image> Ptr;
  typedef std::shared_ptr<const Image> ConstPtr;

  // The XObject form. "MUZ::ERR_WRONG_PARAM" for an empty core or image.
  Image(Core::Ptr core, ADP::Stream_XObject_ImagePtr image);
  // The inline form. "MUZ::ERR_WRONG_PARAM" for an empty core, a zero width
  // or height, a depth other than 1, 2, 4, 8, 16 (the depth as datum), an
  // empty colour space, a direct colour space an inline image may not have
  // (only the device families, and Indexed over a direct device space with a
  // string lookup), or empty data.
  Image(Core::Ptr core, uint32_t width, uint32_t height, uint8_t bitsPerComponent, ADP::ColorSpacePtr colorSpace,
        const std::vector<double>& decode, const std::string& data);
  virtual ~Image() = default;

  const Core::Ptr& GetCore() const { return m_core; }
  // Empty for an inline image.
  const ADP::Stream_XObject_ImagePtr& GetImageADP() const { return m_image; }
  // The inline form's values (empty or 0 in the XObject form).
  const ADP::ColorSpacePtr& GetColorSpaceADP() const { return m_colorSpace; }
  const std::vector<double>& GetDecode() const { return m_decode; }
  const std::string& GetData() const { return m_data; }
  // The inline form's depth as given (also for Indexed images); 0 in the
  // XObject form.
  uint8_t GetStoredBPC() const { return m_bitsPerComponent; }

  uint32_t GetWidth() const;
  uint32_t GetHeight() const;
  // The stored depth; 8 for Indexed images (their colours are lookup
  // bytes). XObject without colour space (a mask):
  // "MUZ::ERR_PDF_RESOURCE_DAMAGED"; other depths: "MUZ::ERR_INCONSISTENCY".
  BitsPerComponent GetBPC() const;
  // The output colour space that best matches the image's colour space.
  ColorSpace GetColorSpace() const;
  // Largest pixel buffer GetPixels makes (1 GiB); a larger image fails with
  // "MUZ::ERR_NOT_ENOUGH_MEMORY" (the byte count).
  static constexpr uint64_t MaxPixelBytes = uint64_t(1) << 30;

  // The whole image as pixels of colorSpace at bitsPerComponent (8 or 16),
  // rows of GetRowBytes(width, components, depth) bytes. Samples missing
  // from short data read as 0.
  void GetPixels(ColorSpace colorSpace, BitsPerComponent bitsPerComponent, std::string& pixels) const;

private:
  Core::Ptr m_core;
  ADP::Stream_XObject_ImagePtr m_image;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  uint8_t m_bitsPerComponent = 0;
  ADP::ColorSpacePtr m_colorSpace;
  std::vector<double> m_decode;
  std::string m_data;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
