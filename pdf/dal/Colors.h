#pragma once
// The colour service of one open document: the six output colour spaces in
// which the library hands out colours and pixels, each backed by a Little CMS
// profile, three more profiles for what the document's DeviceGray, DeviceRGB
// and DeviceCMYK stand for (the library settings), and the conversions of
// colours and images from any typed colour space into an output space.
//
// The service takes no lock: callers hold the document lock. The profiles of
// the document's ICC streams are opened once and kept (a few, for the
// service's life), so that the transforms made from them are made once too.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Function.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/ImageRows.h"
#include "pdf/dal/color/ProfileHolder.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Document;
}
namespace DAL {

class Functions;

// The colour table of a small-depth image conversion: empty until the first
// call of that conversion builds it; the caller keeps one per image and
// output format and passes it on every call.
typedef std::shared_ptr<unsigned char[]> ColorTableHolder;

// One per document, owned by its core; never copied.
class Colors : private boost::noncopyable {
public:
  // "MUZ::ERR_INCONSISTENCY" (the value) when the library's device settings
  // are not gray 1 or 2, RGB 3 to 5 and CMYK 6; "MUZ::ERR_UNKNOWN" when the
  // library builds no profile; the CMYK profile's resource errors pass.
  Colors(ADP::Document& document, Functions& functions);
  virtual ~Colors();

  // 1, 3 or 4; "MUZ::ERR_INCONSISTENCY" (the value) for an invalid value.
  static uint8_t GetCompNum(ColorSpace colorSpace);
  // Components of a typed space (N of an ICC profile, the colorant count of
  // DeviceN). "MUZ::ERR_MM_GENERAL_FAILURE" for an empty pointer or an ICC
  // space without profile; "MUZ::ERR_WRONG_PARAM" for Pattern.
  static uint8_t GetCompNum(const ADP::ColorSpacePtr& colorSpace);
  // The initial colour of a typed space. "MUZ::ERR_WRONG_PARAM" when empty,
  // "MUZ::ERR_NOT_IMPLEMENTED" for Pattern.
  static void GetDefaultColor(const ADP::ColorSpacePtr& colorSpace, std::vector<double>& color);
  // A new direct typed space that stands for an output colour space: the
  // plain device family when the settings say so, else CalGray or CalRGB,
  // and for CMYK an ICCBased space whose profile stream (the shipped CMYK
  // profile) is added to the document. "MUZ::ERR_WRONG_PARAM" (the value)
  // outside 1 to 6.
  ADP::ColorSpacePtr CreateColorSpace(ColorSpace colorSpace) const;
  // Whether space is what CreateColorSpace makes for colorSpace.
  static bool IsEqualCS(ColorSpace colorSpace, const ADP::ColorSpacePtr& space);

  // One colour of cs into the output space out (result: its components, 0..1).
  // ucr and bg are handed on, never evaluated.
  bool ConvertColor(const ADP::ColorSpacePtr& cs, const std::vector<double>& in, ColorSpace out,
                    std::vector<double>& result, ADP::FunctionPtr ucr, ADP::FunctionPtr bg);
  // A run of inCount values (colour after colour) into result, which holds
  // resultCount values.
  bool ConvertColor(const ADP::ColorSpacePtr& cs, const double* in, uint32_t inCount, ColorSpace out, double* result,
                    uint32_t resultCount, ADP::FunctionPtr ucr, ADP::FunctionPtr bg);
  // One colour of an output space into a typed space (not Indexed, Pattern,
  // Separation or DeviceN: "MUZ::ERR_WRONG_PARAM" with the family number).
  bool ConvertColor(ColorSpace from, const std::vector<double>& in, const ADP::ColorSpacePtr& to,
                    std::vector<double>& result, ADP::FunctionPtr ucr, ADP::FunctionPtr bg);

  // Converts columns x..x+w-1 of rows y..y+h-1 of a packed image (srcSize
  // bytes at src; samples beyond them read as 0) into h rows of w pixels of
  // outCS at outBpc (8 or 16) bits, row r at out + r * outStride. With
  // srcAlpha/outAlpha every pixel carries one more sample, copied. decode is
  // the image's Decode array (empty or two values per source sample).
  bool ConvertImage(uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                    ADP::ColorSpacePtr srcCS, bool srcAlpha, const std::vector<double>& decode, uint8_t bpc,
                    int32_t srcStride, const uint8_t* src, size_t srcSize, ColorSpace outCS, bool outAlpha,
                    BitsPerComponent outBpc, int32_t outStride, uint8_t* out, size_t outSize, ADP::FunctionPtr ucr,
                    ADP::FunctionPtr bg, ColorTableHolder& table);
  bool ConvertWholeImage(uint32_t width, uint32_t height, ADP::ColorSpacePtr srcCS, bool srcAlpha,
                         const std::vector<double>& decode, uint8_t bpc, int32_t srcStride, const uint8_t* src,
                         size_t srcSize, ColorSpace outCS, bool outAlpha, BitsPerComponent outBpc, int32_t outStride,
                         uint8_t* out, size_t outSize, ADP::FunctionPtr ucr, ADP::FunctionPtr bg,
                         ColorTableHolder& table);
  // Whether ConvertImage gives 8-bit samples of srcCS under decode back as
  // they stand in outCS at 8 bits (a device space into itself, the plain
  // Decode): a caller may then read the samples in place of a converted copy.
  bool CopiesSamples(const ADP::ColorSpacePtr& srcCS, const std::vector<double>& decode, uint8_t bpc,
                     ColorSpace outCS, BitsPerComponent outBpc) const;
  // One packed row of w pixels (strides from GetRowBytes).
  bool ConvertImageRow(uint32_t x, uint32_t w, ADP::ColorSpacePtr srcCS, bool srcAlpha,
                       const std::vector<double>& decode, uint8_t bpc, const uint8_t* src, size_t srcSize,
                       ColorSpace outCS, bool outAlpha, BitsPerComponent outBpc, uint8_t* out, size_t outSize,
                       ADP::FunctionPtr ucr, ADP::FunctionPtr bg, ColorTableHolder& table);

  // The rendering intent of the conversions this thread makes while a
  // scope lives: 0 AbsoluteColorimetric, 1 RelativeColorimetric (the
  // default), 2 Saturation, 3 Perceptual; other values count as 1.
  class IntentScope {
  public:
    explicit IntentScope(int32_t intent);
    ~IntentScope();
    IntentScope(const IntentScope&) = delete;
    IntentScope& operator=(const IntentScope&) = delete;
    static int32_t Current();

  private:
    int32_t m_previous;
  };

  // The output profile of an output colour space (1 to 6), borrowed.
  void* GetOutputProfile(ColorSpace colorSpace) const;

  // Output bytes of device colours (family 0 gray, 1 RGB, 2 CMYK) that a
  // renderer worked out already. Renderers start afresh, and a page of
  // annotations draws each in a renderer of its own asking for the same few
  // colours; what a device colour becomes rests only on what is fixed at
  // construction, so the bytes hold for this object's life. An empty
  // result stands for a colour that did not convert. Bounded; any thread.
  bool FindDeviceBytes(int family, ColorSpace out, int32_t intent, const double* in, int count,
                       std::vector<uint8_t>& bytes) const;
  void KeepDeviceBytes(int family, ColorSpace out, int32_t intent, const double* in, int count,
                       const std::vector<uint8_t>& bytes) const;

private:
  struct ImageRequest;
  struct DeviceBytes;
  const ProfileHolder& OutputProfile(ColorSpace colorSpace) const;
  bool ConvertColorStep(const ADP::ColorSpacePtr& cs, const std::vector<double>& in, ColorSpace out,
                        std::vector<double>& result, const ADP::FunctionPtr& ucr, const ADP::FunctionPtr& bg,
                        int depth);
  void ConvertArrayStep(const ADP::ColorSpacePtr& cs, const double* in, uint32_t inCount, ColorSpace out,
                        double* result, uint32_t resultCount, const ADP::FunctionPtr& ucr, const ADP::FunctionPtr& bg,
                        int depth);
  bool ConvertReverseStep(ColorSpace from, const std::vector<double>& in, const ADP::ColorSpacePtr& to,
                          std::vector<double>& result, int depth);
  void ConvertImageStep(ImageRequest& request, int depth);
  void ConvertProfileImage(ImageRequest& request, const ProfileHolder& source, int workerComponents,
                           const std::vector<double>& decodeV, const std::vector<double>& rangeV);
  void ConvertIndexedImage(ImageRequest& request, int depth);
  void ConvertTintImage(ImageRequest& request, int depth);

  ADP::Document& document;
  Functions& functions;
  ColorSpace deviceGray;
  ColorSpace deviceRGB;
  ColorSpace deviceCMYK;
  // Each its own profile, built with the service and closed with it (the
  // last first), also where two share a definition.
  ProfileHolder profDeviceGray;
  ProfileHolder profGray_1_8;
  ProfileHolder profGray_2_2;
  ProfileHolder profDeviceRGB;
  ProfileHolder prof_sRGB;
  ProfileHolder profAdobeRGB;
  ProfileHolder profAppleRGB;
  ProfileHolder profDeviceCMYK;
  ProfileHolder profCMYK;
  const std::unique_ptr<DeviceBytes> m_deviceBytes;
};

// The component value that paints nothing: 1.0 (white) for gray and RGB,
// 0.0 (no ink) for CMYK. "MUZ::ERR_INCONSISTENCY" for an invalid value.
double GetNone(ColorSpace colorSpace);
void GetNone(ColorSpace colorSpace, double* values, size_t count);
// True when every name is "Cyan", "Magenta", "Yellow" or "Black"; indices
// then holds 0 to 3 for each name (empty on false).
bool GetCMYKColorantIndices(const std::vector<std::string>& names, std::vector<uint32_t>& indices);
// True when every name is "None" (also for none).
bool IsAllNone(const std::vector<std::string>& names);
// The colour of a tint of the colorant "All": t for CMYK, 1 - t for gray and
// RGB components. "MUZ::ERR_INCONSISTENCY" (the value) for an invalid value.
double GetTint(ColorSpace out, double tint);
// count tints into result (count x components values).
void GetTint(ColorSpace out, const double* tints, uint32_t count, double* result);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
