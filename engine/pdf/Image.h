#pragma once
// The image behind a bitmap token made from a PDF page: an image XObject of
// the document, or the samples of an inline image or of a rendered widget.
#include "engine/tokens/Image.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Stream_XObject_Image;
namespace Content {
class Operator_BI_ID_EI;
}
} // namespace ADP
} // namespace MUZ
namespace WRT {
class ImageConverter;
namespace PDF {

class Image : public WRT::Image {
public:
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Image> XObjectADP;

  // An image XObject of the document whose core decodes its pixels (its
  // size read under the caller's document lock); an empty core or XObject is
  // "WRT::wrongParam".
  Image(MUZ::DAL::Core::Ptr documentCore, const XObjectADP& xobject);
  // An inline image: cs is the colour space its name gives, and must be set
  // when the operator names one ("WRT::wrongParam", as for an empty core).
  Image(MUZ::DAL::Core::Ptr documentCore, MUZ::ADP::ColorSpacePtr cs, const MUZ::ADP::Content::Operator_BI_ID_EI& op);
  // Pixels the engine rendered, copied: RGB rows of width x 3 bytes at 8
  // bits unless SetPixelComponents says otherwise. A null pointer or any zero
  // argument is "WRT::wrongParam".
  Image(const uint8_t* samples, size_t size, unsigned int width, unsigned int height, unsigned char bitsPerComponent);

  bool IsMask() const { return imageMask; }
  const XObjectADP& GetXObject() const { return xObject; }
  const std::string& GetData() const { return data; }
  // Rendered pixels of one gray byte each (3 for RGB), as the page drawer
  // renders a picture in the output's colour model.
  void SetPixelComponents(uint32_t components) { m_components = components; }
  // The crop's pixels: W = crop width x (width + 0.5) samples from column
  // crop x x (width + 0.5), rows alike, kept inside the image; masks paint
  // their set samples with the colour on white; other images have the crop's
  // rows converted one by one under the document lock into the model's
  // colour space (rows past short data repeat the last complete one, and a
  // row that fails to convert ends the conversion, the rows before it kept). Empty for zero
  // sizes, a crop of no pixels, or samples that cannot be decoded.
  void CreateImageConverter(std::shared_ptr<ImageConverter>& result, uint32_t color,
                            const KOB::Rect<UnknownSpaceD>& crop, bool flip, const KOB::RightAnglesDegs& orientation,
                            double resolution, ColorModelSpace model) const override;

private:
  // The held pixels with components bytes a pixel (gray spread over three,
  // or RGB weighed to gray); "WRT::inconsistency" when they do not fill the
  // image, "WRT::operationNotAvailable" for an image without held pixels.
  std::shared_ptr<ImageConverter> HeldPixels(uint32_t components) const;
  // The mask's samples as bytes: 1 where set (after Decode), 0 elsewhere;
  // samples past the end of short data read as unset.
  bool MaskSample(const std::string& bytes, uint64_t rowBytes, uint32_t x, uint32_t y, bool inverted) const;

  MUZ::DAL::Core::Ptr core;
  XObjectADP xObject;
  std::string data;
  MUZ::ADP::ColorSpacePtr colorSpace;
  bool imageMask = false;
  std::vector<double> decode;
  // Components of rendered pixels; 0 for the document's images.
  uint32_t m_components = 0;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
