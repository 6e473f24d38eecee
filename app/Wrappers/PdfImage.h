#pragma once
// A picture the application has placed in a document as an image XObject
// (for watermarks, stamps and signature appearances): a handle on the
// library image with its size and samples.
#include "pdf/dal/Image.h"

#include <QtGlobal>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace Vyk {

class PdfImage {
public:
  explicit PdfImage(MUZ::DAL::Image::Ptr image) : m_image(std::move(image)) {}

  MUZ::DAL::Image::Ptr GetImage() const { return m_image; }
  quint32 GetWidth() const;
  quint32 GetHeight() const;
  // The colour space nearest the image's own (RGB when it has none of
  // those).
  MUZ::DAL::ColorSpace GetColorSpace() const;
  MUZ::DAL::BitsPerComponent GetBitsPerComponent() const;
  // The samples in colorSpace (outside 2..6: the first gray) at bits (other
  // than 2, 4, 8 or 16: one bit).
  void GetPixels(int colorSpace, int bits, std::string& pixels) const;

private:
  MUZ::DAL::Image::Ptr m_image;
};

typedef std::shared_ptr<PdfImage> PdfImagePtr;

} // namespace Vyk
} // namespace Brevanteclor
