#pragma once
// The image behind a bitmap token: its sample size. The PDF input's images
// decode their pixels from the document on request.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

class Image {
public:
  virtual ~Image() {}
  virtual uint32_t GetWidth() const = 0;
  virtual uint32_t GetHeight() const = 0;
  virtual uint32_t GetBitsPerComponent() const = 0;
  virtual bool IsMask() const = 0;
};

} // namespace WRT
} // namespace Brevanteclor
