/*
 * Turns a crop of an image into rows of 8-bit gray or colour pixels. The constructors settle where
 * the samples come from: an XObject, an inline operator's data, or a copy of rendered pixels.
 * CreateImageConverter maps the crop onto whole samples and then takes one of three paths: masks
 * are painted bit by bit, images without a core are cut out of their held pixels, and the rest go
 * through the core's colour conversion row by row. The last path and the mask path read the
 * document's samples under the core's lock.
 */
#include "engine/pdf/Image.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/ImageRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

Image::Image(MUZ::DAL::Core::Ptr documentCore, const XObjectADP& xobject)
    : core(std::move(documentCore)), xObject(xobject) {
  // The check reads the member, since the parameter has already been moved from.
  if (!core || !xObject)
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 41);
  width = xObject->Width;
  height = xObject->Height;
  imageMask = xObject->ImageMask;
  decode = xObject->Decode;
  // A mask is read as one bit a sample in gray, whatever depth or colour space the dictionary
  // gives.
  if (imageMask) {
    bitsPerComponent = 1;
    colorSpace.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  } else {
    bitsPerComponent = xObject->BitsPerComponent;
    colorSpace = xObject->ColorSpace;
  }
}

Image::Image(MUZ::DAL::Core::Ptr documentCore, MUZ::ADP::ColorSpacePtr cs,
             const MUZ::ADP::Content::Operator_BI_ID_EI& op)
    : core(std::move(documentCore)) {
  if (!core)
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 70);
  width = op.width;
  height = op.height;
  decode = op.decode;
  imageMask = op.imageMask;
  if (imageMask) {
    bitsPerComponent = 1;
    colorSpace.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  } else {
    bitsPerComponent = op.bitsPerComponent;
    // A colour space name takes precedence over the operator's own colour space object, which is
    // used only when the name is empty.
    if (!op.colorSpaceName.empty()) {
      if (!cs)
        throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 91, op.colorSpaceName);
      colorSpace = std::move(cs);
    } else {
      colorSpace = op.colorSpace;
    }
  }
  data = op.data;
}

Image::Image(const uint8_t* samples, size_t size, unsigned int width, unsigned int height,
             unsigned char bitsPerComponent)
    : WRT::Image(width, height, bitsPerComponent), m_components(3) {
  if (!samples || size == 0 || width == 0 || height == 0 || bitsPerComponent == 0)
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 112);
  // The size is not compared with the dimensions here: SetPixelComponents can still change the row
  // length, so HeldPixels checks it when pixels are asked for.
  data.assign(reinterpret_cast<const char*>(samples), size);
}

std::shared_ptr<ImageConverter> Image::HeldPixels(uint32_t components) const {
  if (m_components == 1 || m_components == 3) {
    const uint64_t row = static_cast<uint64_t>(width) * m_components;
    // Bytes past the rows are not read.
    if (data.size() < row * height)
      WRT_THROW(inconsistency);
    // The held form is already the wanted one, so the bytes are handed on without a conversion
    // buffer.
    if (m_components == components)
      return std::make_shared<ImageConverter>(reinterpret_cast<const uint8_t*>(data.data()), width, height,
                                              static_cast<uint8_t>(8 * m_components), static_cast<uint32_t>(row), false,
                                              KOB::RightAnglesDegs(), false);
    // Held pixels in the other form: gray spread over three, or RGB weighed.
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    std::vector<uint8_t> out(static_cast<size_t>(pixels * components));
    const uint8_t* in = reinterpret_cast<const uint8_t*>(data.data());
    for (uint64_t i = 0; i < pixels; ++i) {
      if (components == 3) {
        out[i * 3] = out[i * 3 + 1] = out[i * 3 + 2] = in[i];
      } else {
        // The weights add up to 100 and the 50 rounds to nearest: pure red gives (255 x 30 + 50) /
        // 100 = 77, and white stays 255.
        out[i] = static_cast<uint8_t>((in[i * 3] * 30u + in[i * 3 + 1] * 59u + in[i * 3 + 2] * 11u + 50u) / 100u);
      }
    }
    return std::make_shared<ImageConverter>(out.data(), width, height, static_cast<uint8_t>(8 * components),
                                            static_cast<uint32_t>(width * components), false, KOB::RightAnglesDegs(),
                                            false);
  }
  // Reached when the component count is neither 1 nor 3, as with the document's images, whose
  // count is 0.
  WRT_THROW(operationNotAvailable);
}

bool Image::MaskSample(const std::string& bytes, uint64_t rowBytes, uint32_t x, uint32_t y, bool inverted) const {
  // Rows start on whole bytes and bits count from the top of each byte. With rowBytes 2, sample x
  // = 10, y = 2 is bit 10 + 32 = 42: byte 5, shifted right by 5.
  const uint64_t bit = static_cast<uint64_t>(x) + static_cast<uint64_t>(y) * rowBytes * 8;
  // Missing samples count as unpainted whatever the inverted flag says, so they stay white.
  if (bit / 8 >= bytes.size())
    return false;
  const bool one = (static_cast<uint8_t>(bytes[static_cast<size_t>(bit / 8)]) >> (7 - bit % 8)) & 1;
  // A sample painted is one equal to the inverted flag ([1 0] paints ones).
  return one == inverted;
}

void Image::CreateImageConverter(std::shared_ptr<ImageConverter>& result, uint32_t color,
                                 const KOB::Rect<UnknownSpaceD>& crop, bool flip,
                                 const KOB::RightAnglesDegs& orientation, double, ColorModelSpace model) const {
  // Cleared first, so that each early return below leaves the caller with an empty result.
  result.reset();
  if (width == 0 || height == 0)
    return;
  // The crop in samples, kept inside the image (a crop past the samples
  // reads none of them).
  auto clampFraction = [](double v) { return std::isfinite(v) ? std::max(0.0, std::min(1.0, v)) : 0.0; };
  const double cx = clampFraction(crop.x), cy = clampFraction(crop.y);
  const double cw = clampFraction(crop.width), ch = clampFraction(crop.height);
  // The added half sample absorbs rounding in the fractions: 0.29 x 100 can fall just under 29 in
  // doubles and truncate to 28, while 0.29 x 100.5 = 29.145 gives 29. The outer min keeps the
  // start within the image.
  const uint64_t x0 = std::min<uint64_t>(static_cast<uint64_t>((width + 0.5) * cx), width);
  const uint64_t y0 = std::min<uint64_t>(static_cast<uint64_t>((height + 0.5) * cy), height);
  // The extent is limited to what remains after the start: in 100 columns, a crop at 0.25 of width
  // 1 starts at 25 and gets 75, not 100. A start at the far edge leaves 0 and ends below.
  const uint64_t w = std::min<uint64_t>(static_cast<uint64_t>(cw * (width + 0.5)), width - x0);
  const uint64_t h = std::min<uint64_t>(static_cast<uint64_t>(ch * (height + 0.5)), height - y0);
  if (w == 0 || h == 0)
    return;
  const uint32_t m = GetNumOfColorComponents(model);
  const uint64_t rowOut = w * m;
  // Checked before an output buffer is allocated. Unlike an empty crop, an oversized one throws.
  if (rowOut * h > ImageConverter::kMaxPixelBytes)
    WRT_THROW(wrongParam, std::to_string(w), std::to_string(h));
  if (imageMask) {
    // The top byte of the colour, its alpha, is not used: painted samples are opaque.
    const uint8_t r = static_cast<uint8_t>(color >> 16), g = static_cast<uint8_t>(color >> 8),
                  b = static_cast<uint8_t>(color);
    const uint8_t gray = static_cast<uint8_t>((r * 30u + g * 59u + b * 11u + 50u) / 100u);
    const bool inverted = !decode.empty() && decode[0] == 1.0;
    // The lock is held through the loop below, because bytes may point into the XObject's own
    // data.
    std::unique_ptr<MUZ::DAL::Core::AutoLock> lock;
    if (core)
      lock.reset(new MUZ::DAL::Core::AutoLock(core));
    const std::string* bytes = &data;
    if (xObject)
      bytes = &xObject->GetData();
    // Rows are padded to whole bytes: 10 samples take (10 + 7) / 8 = 2.
    const uint64_t rowIn = (static_cast<uint64_t>(width) + 7) / 8;
    // Starts out white, so the loop writes only the painted samples.
    std::vector<uint8_t> out(static_cast<size_t>(rowOut * h), 255);
    for (uint64_t j = 0; j < h; ++j)
      for (uint64_t i = 0; i < w; ++i) {
        if (!MaskSample(*bytes, rowIn, static_cast<uint32_t>(x0 + i), static_cast<uint32_t>(y0 + j), inverted))
          continue;
        uint8_t* px = out.data() + static_cast<size_t>(j * rowOut + i * m);
        if (m == 1) {
          px[0] = gray;
        } else {
          px[0] = r;
          px[1] = g;
          px[2] = b;
        }
      }
    result = std::make_shared<ImageConverter>(out.data(), static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8 * m,
                                              static_cast<uint32_t>(rowOut), flip, orientation, false);
    return;
  }
  // The output colour spaces of the models, in the document model's terms.
  static const int32_t spaces[] = {MUZ::DAL::ColorSpaceGray18, MUZ::DAL::ColorSpaceGray22, MUZ::DAL::ColorSpaceSRGB,
                                   MUZ::DAL::ColorSpaceAdobeRGB, MUZ::DAL::ColorSpaceAppleRGB};
  // The array is indexed by the model's value, so its order must follow that of ColorModelSpace; a
  // value outside 0 to 4 falls back to sRGB.
  const int32_t space = model >= 0 && model <= 4 ? spaces[model] : MUZ::DAL::ColorSpaceSRGB;
  if (!core) {
    // Held pixels: already in a device form, taken as they are held.
    std::shared_ptr<ImageConverter> whole;
    try {
      // The whole image is converted first and the crop cut out afterwards, so a small crop costs
      // as much here as a full one.
      whole = HeldPixels(m);
    } catch (const KOB::Errors&) {
      return; // pixels that do not match their size show nothing
    }
    // Guards the copy below, which reads up to row y0 + h and column x0 + w.
    if (!whole || whole->GetWidth() < x0 + w || whole->GetHeight() < y0 + h)
      return;
    const std::vector<uint8_t>& pixels = whole->GetPixels();
    std::vector<uint8_t> out(static_cast<size_t>(rowOut * h));
    // The source rows are packed without padding. For width 100 and 3 bytes a pixel, a crop at
    // column 5, row 2 starts at byte 2 x 300 + 15 = 615.
    for (uint64_t j = 0; j < h; ++j)
      std::memcpy(out.data() + j * rowOut, pixels.data() + (y0 + j) * whole->GetWidth() * m + x0 * m,
                  static_cast<size_t>(rowOut));
    result = std::make_shared<ImageConverter>(out.data(), static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8 * m,
                                              static_cast<uint32_t>(rowOut), flip, orientation, false);
    return;
  }
  // The document's samples, converted row by row: only the crop's rows and
  // columns are read and converted.
  std::vector<uint8_t> out(static_cast<size_t>(rowOut * h), 255);
  {
    // The colour space and the samples are the document's: read under its
    // lock, which other pages' drawings take as well.
    MUZ::DAL::Core::AutoLock lock(core);
    // Declared after the lock, so it is destroyed before the lock is released.
    MUZ::ADP::Memory::AutoLockPtr pin(xObject);
    // Without a colour space the samples are taken to have three components.
    const uint8_t n = colorSpace ? MUZ::DAL::Colors::GetCompNum(colorSpace) : 3;
    const uint64_t rowIn = MUZ::DAL::GetRowBytes(width, n, bitsPerComponent);
    // The row length is passed on as a signed 32-bit number, so a longer row gives an empty
    // result.
    if (rowIn == 0 || rowIn > INT32_MAX)
      return;
    const std::string* bytes = &data;
    try {
      if (xObject)
        bytes = &xObject->GetData();
    } catch (const KOB::Errors&) {
      return; // samples that cannot be decoded show nothing
    }
    const uint8_t* src = reinterpret_cast<const uint8_t*>(bytes->data());
    const uint64_t size = bytes->size();
    // Kept outside the loop, so one table serves the conversion of all the rows.
    MUZ::DAL::ColorTableHolder table;
    MUZ::DAL::Colors& colors = core->GetColors();
    uint64_t complete = UINT64_MAX; // the last row that the data held whole
    for (uint64_t j = 0; j < h; ++j) {
      // With 250 bytes and rows of 100, rows 0 and 1 are whole; row 2 would need 300, so row 1 is
      // converted again in its place. Until a whole row has been met, the row number goes on
      // unchanged.
      uint64_t row = y0 + j;
      // Rows past the end of short data repeat the last complete one.
      if ((row + 1) * rowIn <= size)
        complete = row;
      else if (complete != UINT64_MAX)
        row = complete;
      // A false return ends the loop just as an exception does; the output rows below that point
      // keep the white they were filled with.
      try {
        if (!colors.ConvertImage(width, height, static_cast<uint32_t>(x0), static_cast<uint32_t>(w),
                                 static_cast<uint32_t>(row), 1, colorSpace, false, decode, bitsPerComponent,
                                 static_cast<int32_t>(rowIn), src, static_cast<size_t>(size),
                                 static_cast<MUZ::DAL::ColorSpace>(space), false, MUZ::DAL::BPC_8,
                                 static_cast<int32_t>(rowOut), out.data() + j * rowOut, static_cast<size_t>(rowOut),
                                 MUZ::ADP::FunctionPtr(), MUZ::ADP::FunctionPtr(), table))
          break;
      } catch (const KOB::Errors&) {
        break; // the rows converted so far are kept
      }
    }
    result = std::make_shared<ImageConverter>(out.data(), static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8 * m,
                                              static_cast<uint32_t>(rowOut), flip, orientation, false);
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
