/*
 * Forwards each question about a picture to the library image it holds, which must not be null,
 * and replaces colour spaces and bit depths outside the accepted sets with a default instead of
 * failing.
 */
#include "app/Wrappers/PdfImage.h"

namespace Brevanteclor {
namespace Vyk {

quint32 PdfImage::GetWidth() const { return m_image->GetWidth(); }
quint32 PdfImage::GetHeight() const { return m_image->GetHeight(); }

MUZ::DAL::ColorSpace PdfImage::GetColorSpace() const {
  const MUZ::DAL::ColorSpace own = m_image->GetColorSpace();
  // The range test relies on the order of the library's enumerators.
  return own >= MUZ::DAL::ColorSpaceGray18 && own <= MUZ::DAL::ColorSpaceCMYK ? own : MUZ::DAL::ColorSpaceSRGB;
}

MUZ::DAL::BitsPerComponent PdfImage::GetBitsPerComponent() const { return m_image->GetBPC(); }

void PdfImage::GetPixels(int colorSpace, int bits, std::string& pixels) const {
  // The first gray needs no test of its own: it comes out the same through the fallback.
  const MUZ::DAL::ColorSpace space = colorSpace >= MUZ::DAL::ColorSpaceGray22 && colorSpace <= MUZ::DAL::ColorSpaceCMYK
                                         ? static_cast<MUZ::DAL::ColorSpace>(colorSpace)
                                         : MUZ::DAL::ColorSpaceGray18;
  // One bit is also reached by falling through, so 1, 0 and 24 all give BPC_1.
  const MUZ::DAL::BitsPerComponent depth = bits == 2 || bits == 4 || bits == 8 || bits == 16
                                               ? static_cast<MUZ::DAL::BitsPerComponent>(bits)
                                               : MUZ::DAL::BPC_1;
  m_image->GetPixels(space, depth, pixels);
}

} // namespace Vyk
} // namespace Brevanteclor
