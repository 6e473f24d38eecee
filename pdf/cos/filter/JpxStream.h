#pragma once
// Our adapter over the JPEG 2000 library (OpenJPEG). The filter sees only
// these operations and our own numbers: colour-space codes, component
// descriptions and decoded samples as plain unsigned values. Memory stays
// capped: an image whose samples would not fit the scratch buffer's limit is
// refused after reading its header, before anything is decoded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class JpxStream {
public:
  // The colour space a file declares; the numbers are our codec's
  // colour-space codes.
  enum class ColorSpace { Unspecified = 0, Gray = 10, RGB = 20, YCC = 30, ICC = 40, CMYK = 50, Lab = 60 };

  struct Component {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Bits = 0;             // depth of the samples, 1 to 31
    bool Opacity = false;          // an alpha channel rather than a colour (marked in the file,
                                   // or unmarked after all the colours of a named space)
    std::vector<uint32_t> Samples; // row by row, already made unsigned
  };

  struct Image {
    ColorSpace Space = ColorSpace::Unspecified;
    std::vector<Component> Components;
  };

  // One coding run: input is the JPEG 2000 data a decode reads (read in
  // place, so it must outlive the object); an encode takes its samples at
  // CompressImage and may give an empty input.
  explicit JpxStream(const std::string& input);
  ~JpxStream();
  JpxStream(const JpxStream&) = delete;
  JpxStream& operator=(const JpxStream&) = delete;

  // Encoding, in this order. Each operation but SetSamplesPerPixel needs an
  // open encoder, CompressStart one that is not open yet; otherwise
  // "MUZ::ERR_INCONSISTENCY" before the codec is touched.
  //
  // 1 for DeviceGray/G, 3 for DeviceRGB/RGB, 4 for DeviceCMYK/CMYK/CalCMYK,
  // 1 for CalGray, 3 for CalRGB; any other name "MUZ::ERR_PDF_UNSUPPORTED_FEATURE".
  void SetSamplesPerPixel(const std::string& colourSpace);
  // Also "MUZ::ERR_INCONSISTENCY" before SetSamplesPerPixel.
  void CompressStart();
  // 0: "MUZ::ERR_WRONG_PARAM" with "0".
  void SetWidth(unsigned long width);
  void SetHeight(unsigned long height);
  // Outside 1 to 38: "MUZ::ERR_WRONG_PARAM" with the value; 17 to 38, which
  // our codec cannot code: "MUZ::ERR_PDF_UNSUPPORTED_FEATURE".
  void SetBitsPerSample(unsigned long bits);
  // Code 10, 20 or 50 from 1, 3 or 4 samples per pixel.
  void SetColorSpace();
  // Outside 1 to 100: "MUZ::ERR_WRONG_PARAM" with the value. 100 codes
  // losslessly (reversible wavelet), lower values trade exactness for size.
  void SetQuality(unsigned long quality);
  // Settles the coding settings from what was set so far.
  void SetProperties();
  // samples: width x height pixels of samples-per-pixel values each, row by
  // row; fewer: "MUZ::ERR_PDF_OBJECT_DAMAGED"; the codec failing:
  // "MUZ::ERR_UNKNOWN" with its message.
  void CompressImage(const std::vector<uint32_t>& samples);
  void CompressEnd();
  // The JP2 file, complete once CompressEnd returned.
  const std::string& GetOutput() const { return m_output; }

  // Decoding, in this order; each needs an open decoder, DecompressStart one
  // that is not open yet ("MUZ::ERR_INCONSISTENCY").
  //
  // No data: "MUZ::ERR_WRONG_PARAM".
  void DecompressStart();
  // rawIndices: a palette in the file is not applied (the samples are its
  // indices), for a picture the document colours through /Indexed itself.
  void SetDecompProperties(bool rawIndices = false);
  // Reads the header: samples per pixel, colour-space code, and width,
  // height and depth of component 0. Damaged data:
  // "MUZ::ERR_PDF_STREAM_CORRUPTED" with the library's message; samples
  // beyond the scratch buffer's limit: "MUZ::ERR_NOT_ENOUGH_RESOURCES".
  void GetProperties();
  // Damaged or cut data: "MUZ::ERR_PDF_STREAM_CORRUPTED". Settles the
  // colour-space code: the library knows a JP2 file's colour space for sure
  // only once decoded (a palette expanded, the colour box applied).
  void DecompressImage();
  void DecompressEnd();
  // The decoded image, once DecompressImage returned.
  Image& GetImage() { return m_image; }

  // "DeviceGray", "DeviceRGB", "ICCBased", "DeviceCMYK" or "Lab" for the
  // codes 10, 20, 40, 50 and 60; any other: "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"
  // with the code.
  std::string GetColorSpace() const;

  uint64_t GetWidth() const { return m_width; }
  uint64_t GetHeight() const { return m_height; }
  uint64_t GetSamplesPerPixel() const { return m_samplesPerPixel; }
  uint64_t GetBitsPerSample() const { return m_bitsPerSample; }
  ColorSpace GetColorSpaceCode() const { return m_colorSpace; }

  // The whole decode: a JP2/JPX file or a bare codestream through the
  // decoding operations above.
  static Image Decode(const std::string& data, bool rawIndices = false);

  // The whole encode through the encoding operations: width x height pixels
  // of components samples (one value each, row by row, pixel by pixel) of the
  // given depth (1 to 16) as a JP2 file. space must be Gray, RGB or CMYK with
  // 1, 3 or 4 components ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE" otherwise).
  static std::string Encode(const std::vector<uint32_t>& samples, uint32_t width, uint32_t height, uint32_t components,
                            uint32_t bits, ColorSpace space, uint32_t quality);

private:
  struct Encoder;
  struct Decoder;
  const std::string& m_input;
  std::unique_ptr<Encoder> m_encoder;
  std::unique_ptr<Decoder> m_decoder;
  uint64_t m_width = 0;
  uint64_t m_height = 0;
  uint64_t m_samplesPerPixel = 0;
  uint64_t m_bitsPerSample = 0;
  ColorSpace m_colorSpace = ColorSpace::Unspecified;
  uint64_t m_quality = 90;
  std::string m_output;
  Image m_image;
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
