#include "pdf/dal/rendering/SolidRenderers.h"

#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

SolidRenderers::SolidRenderers(const PixelFormat& output, uint32_t width, uint32_t height) {
  AttachTarget(output);
  alphaMaskBytes.Assign(static_cast<size_t>(width) * height, 255);
  alphaMaskRows.attach(const_cast<uint8_t*>(alphaMaskBytes.Data()), width, height, static_cast<int>(width));
  alphaMask = std::make_unique<AlphaMask>(alphaMaskRows);
  formats.Create([this](auto* p) { return std::make_unique<std::remove_pointer_t<decltype(p)>>(targetRows); });
  adaptors.Create([this](auto* p) {
    return std::make_unique<AdaptorOf<std::remove_pointer_t<decltype(p)>>>(formats.At(p), *alphaMask);
  });
  bases.Create(
      [this](auto* p) { return std::make_unique<BaseOf<std::remove_pointer_t<decltype(p)>>>(adaptors.At(p)); });
  solids.Create(
      [this](auto* p) { return std::make_unique<SolidPairOf<std::remove_pointer_t<decltype(p)>>>(bases.At(p)); });
}

SolidRenderers::~SolidRenderers() {
  ReleaseAlphaMask();
  solids.Release();
  bases.Release();
  adaptors.Release();
  formats.Release();
}

bool SolidRenderers::AttachTarget(const PixelFormat& target) {
  // AGG's renderer base addresses its window from device pixel (0, 0): the
  // rows start at device row 0, which for an off-screen window that starts
  // further in lies before its memory and is never reached (the base's clip
  // box is the window).
  if (target.OriginX() < 0 || target.OriginY() < 0)
    return false;
  const unsigned width = static_cast<unsigned>(target.OriginX()) + target.Width();
  const unsigned height = static_cast<unsigned>(target.OriginY()) + target.Height();
  const intptr_t origin = reinterpret_cast<intptr_t>(target.Row0()) -
                          static_cast<intptr_t>(target.OriginY()) * target.Stride() -
                          static_cast<intptr_t>(target.OriginX()) * target.PixelBytes();
  const intptr_t first = target.Stride() < 0 ? origin + static_cast<intptr_t>(height - 1) * target.Stride() : origin;
  targetRows.attach(reinterpret_cast<uint8_t*>(first), width, height, target.Stride());
  return true;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
