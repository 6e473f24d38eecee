#pragma once
// A pixel image made by the engine (a page's background, a widget's
// appearance, an image token's samples): rows top first, 8 bits a component.
// It keeps the flip and the right-angle turn its writer is to apply, and
// offers the edits the engine needs: cutting out a rectangle and scaling.
#include "common/RightAngles.h"
#include "engine/input/Buffer.h"
#include "engine/options/Options.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct BitmapRect;

class ImageConverter {
public:
  // Pixel bytes an image may hold at most (a crop or scale beyond it is refused).
  static constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 30;

  // Copies height rows, stride bytes apart, from pixels (only each row's
  // pixels are read) into packed rows, as the picture shows them: rows
  // bottom first when bottomUp is set, turned clockwise by rotation, and
  // with swapRedBlue the first and third byte of each 24-bit pixel
  // exchanged (blue, green, red); 32 bits are colour and an opacity byte.
  // "WRT::wrongParam" for no buffer, an empty picture, a depth other than 8,
  // 24 or 32 bits (the depth as datum), or rows too short for the width
  // (the stride as datum).
  ImageConverter(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t bitsPerPixel, uint32_t stride,
                 bool bottomUp, const KOB::RightAnglesDegs& rotation, bool swapRedBlue);
  // Copies own their pixels, opacity and header anew.
  ImageConverter(const ImageConverter& other);
  ImageConverter& operator=(const ImageConverter& other);
  ImageConverter(ImageConverter&&) = default;
  ImageConverter& operator=(ImageConverter&&) = default;
  virtual ~ImageConverter() = default;
  // Replaces the pixels (and opacity) and the header with the buffer's,
  // read as the constructor above reads it, packed.
  // "WRT::notImplemented" for another depth, "WRT::wrongParam" for no
  // buffer, an empty picture, rows too short or a picture past
  // kMaxPixelBytes; on either the image is left as it was.
  void Load(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t bitsPerPixel, uint32_t stride,
            bool bottomUp, const KOB::RightAnglesDegs& rotation, bool swapRedBlue);

  // Keeps the rectangle of pixels; the whole image changes nothing.
  // "WRT::wrongParam" for an empty image, then "WRT::notImplemented" for
  // pixels of other than 8 or 24 bits, then "WRT::wrongParam" for an empty
  // rectangle or one reaching outside the image.
  void Crop(const BitmapRect& rect);
  // Upside down, and turned clockwise ("WRT::notImplemented" for pixels of
  // other than 8 or 24 bits).
  void FlipY();
  void Rotate(const KOB::RightAnglesDegs& rotation);
  // Resamples to the width and height times factor, each rounded to the
  // nearest whole number and at least 1, by the Catmull-Rom cubic on a grid
  // whose corners meet the source's (BicubicInterpolator), both ways.
  // "WRT::wrongParam" for a factor that is no number or a result
  // past kMaxPixelBytes; "WRT::notImplemented" for pixels of other than 8 or
  // 24 bits.
  void Scale(double factor);

  // Encoders: 8-bit images are grey (a 256-entry grey ramp where a palette
  // is wanted), 24-bit ones red, green, blue. Output pointers and paths must
  // be given ("WRT::wrongParam"); other depths are "WRT::notImplemented".
  // Files are new: an existing path is "WRT::fileCreate" and stays as it was
  // (the TIFF writers replace), and a failure leaves no file.
  //
  // BMP: 8-bit with the grey palette, 24-bit as 32 bits (blue, green, red, 0),
  // rows bottom up. *out is a new array (array delete).
  void EncodeBMP(uint8_t** out, size_t& size);
  void SaveBMP(const std::wstring& path);
  void EncodePNG(uint8_t** out, size_t& size);
  void SavePNG(const std::wstring& path);
  // quality 1 to 100.
  void EncodeJPEG(uint8_t** out, size_t& size, Options::ImageJPEGQuality quality);
  // The same bytes held in a buffer that copies share.
  JPEGData EncodeJPEG(Options::ImageJPEGQuality quality);
  void SaveJPEG(const std::wstring& path, Options::ImageJPEGQuality quality);
  void SaveTIFF(const std::wstring& path) const;
  void SaveGIF(const std::wstring& path) const;
  // One file of one page (or frame) per image, in order; "WRT::wrongParam"
  // for an empty list. GIF frames loop when there are several, each shown
  // for delay hundredths of a second, on a screen of the largest sides.
  static void SaveTIFF(const std::wstring& path, const std::vector<std::shared_ptr<ImageConverter>>& images);
  static void SaveGIF(const std::wstring& path, const std::vector<std::shared_ptr<ImageConverter>>& images,
                      uint16_t delay);
  // 256 for an 8-bit image (its grey ramp), else 0 (the colours-used field
  // of the header), and the entries behind the header, each 0x00RRGGBB.
  // "WRT::notInitialized" for an image without a header (one moved from).
  uint32_t GetPaletteCount() const;
  const uint32_t* GetPaletteQuads() const;

  uint32_t GetWidth() const { return Width; }
  uint32_t GetHeight() const { return Height; }
  uint32_t GetBitsPerPixel() const { return BitsPerPixel; }
  const std::vector<uint8_t>& GetPixels() const { return Pixels; }
  // One opacity byte a pixel (rows top first, packed), empty when the image
  // was not given one (a 32-bit source is colour and opacity).
  const std::vector<uint8_t>& GetAlpha() const { return Alpha; }
  // The BMP information header (40 bytes, little-endian) of the source as
  // loaded: its width, height, depth (32 stays 32) and image size; grey
  // sources carry 256 colours and the grey ramp (blue, green, red, 0) behind
  // it, 1064 bytes. Crops, scales and turns write the new width and height.
  const uint8_t* GetHeader() const { return reinterpret_cast<const uint8_t*>(Header.get()); }
  size_t GetHeaderSize() const { return HeaderSize; }

private:
  void MakeHeader(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t rowSize);
  // The current width and height into the header.
  void PutHeaderSides();

  uint32_t Width;
  uint32_t Height;
  uint8_t BitsPerPixel;
  std::vector<uint8_t> Pixels;
  std::vector<uint8_t> Alpha;
  // Held in 32-bit words so that the palette entries can be handed out as
  // they are (the host is little-endian, as the header).
  std::unique_ptr<uint32_t[]> Header;
  size_t HeaderSize = 0;
};

} // namespace WRT
} // namespace Brevanteclor
