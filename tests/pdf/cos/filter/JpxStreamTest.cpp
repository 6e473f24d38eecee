// The JPEG 2000 adapter's step-by-step operations: encoding and decoding in
// the order the filters call them, the state each step needs, the values
// each refuses (with the datum a person needs), and the names of the
// colour-space codes.
#include "pdf/cos/filter/JpxStream.h"
#include "common/Errors.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace JpxStreamTestDetail {

using COS::Filter::JpxStream;
using DocumentTestSupport::CodeOf;

typedef DocumentTestSupport::LibraryTest JpxStreamTest;

// Code and first datum of what f raises ("" and "" when nothing).
std::pair<std::string, std::wstring> JpxStreamFailure(const std::function<void()>& f) {
  // Only KOB::Errors is turned into a result; an exception of another type passes through and
  // fails the calling test.
  try {
    f();
  } catch (const KOB::Errors& errors) {
    // Takes the last entry of the error list for both values, so code and datum belong to the same
    // error.
    return {errors.back().GetCode(), errors.back().GetData1()};
  }
  return {std::string(), std::wstring()};
}

// Samples are interleaved by pixel and the same on every run. The mask keeps each value within its
// depth: at 4 bits, sample 10 is (370 + 1) & 15 = 3. At 1 bit, i * 37 alone would strictly
// alternate 0 and 1; i / 7 breaks that pattern, making sample 7 equal 0 instead of 1. The shift
// needs bits below 32.
std::vector<uint32_t> JpxStreamSamples(uint32_t width, uint32_t height, uint32_t components, uint32_t bits) {
  std::vector<uint32_t> samples(size_t(width) * height * components);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<uint32_t>((i * 37 + i / 7) & ((1u << bits) - 1));
  return samples;
}

// Declared ahead because the test that calls it stands before its definition.
void JpxStreamRoundTrip(const char* name, uint64_t components, const char* colourSpace, uint32_t bits);

TEST_F(JpxStreamTest, EncodingStepsThenDecodingStepsGiveTheSamplesBack) {
  struct Case {
    const char* name;
    uint64_t components;
    const char* colourSpace; // what GetColorSpace names the code
    uint32_t bits;
  };
  // The names are deliberately mixed: Cal and short names must end up at the same Device name, and
  // depths 1, 4 and 16 run beside the usual 8.
  const Case cases[] = {{"DeviceGray", 1, "DeviceGray", 8}, {"CalRGB", 3, "DeviceRGB", 8},
                        {"CalCMYK", 4, "DeviceCMYK", 8},    {"G", 1, "DeviceGray", 16},
                        {"RGB", 3, "DeviceRGB", 4},         {"CalGray", 1, "DeviceGray", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An error raised by any step of the round trip comes back here as its code, reported under
    // the case's name.
    ASSERT_EQ(CodeOf([&] { JpxStreamRoundTrip(c.name, c.components, c.colourSpace, c.bits); }), "");
  }
}

void JpxStreamRoundTrip(const char* name, uint64_t components, const char* colourSpace, uint32_t bits) {
  struct {
    const char* name;
    uint64_t components;
    const char* colourSpace;
    uint32_t bits;
  } const c{name, components, colourSpace, bits};
  {
    // The sides differ, so exchanging width and height anywhere on the way would show.
    const uint32_t width = 19, height = 11;
    const std::vector<uint32_t> samples = JpxStreamSamples(width, height, uint32_t(c.components), c.bits);
    const std::string none;
    JpxStream encoder(none);
    // Has to precede CompressStart, which refuses to run while the samples per pixel are unknown.
    encoder.SetSamplesPerPixel(c.name);
    EXPECT_EQ(encoder.GetSamplesPerPixel(), c.components);
    encoder.CompressStart();
    encoder.SetWidth(width);
    encoder.SetHeight(height);
    encoder.SetBitsPerSample(c.bits);
    // Takes no argument: the space follows from the name given to SetSamplesPerPixel, so CalRGB
    // reads back as DeviceRGB.
    encoder.SetColorSpace();
    EXPECT_EQ(encoder.GetColorSpace(), c.colourSpace);
    // The samples are compared for exact equality at the end, so this setting must lose nothing.
    encoder.SetQuality(100);
    // Needs the size set above, and CompressImage in turn needs this step.
    encoder.SetProperties();
    encoder.CompressImage(samples);
    encoder.CompressEnd();
    const std::string file = encoder.GetOutput();
    // Fatal, because a decoder given no data already refuses at DecompressStart.
    ASSERT_FALSE(file.empty());

    JpxStream decoder(file);
    decoder.DecompressStart();
    decoder.SetDecompProperties();
    // Reads the header; the getters below rely on it, and DecompressImage refuses without it.
    decoder.GetProperties();
    EXPECT_EQ(decoder.GetWidth(), width);
    EXPECT_EQ(decoder.GetHeight(), height);
    EXPECT_EQ(decoder.GetSamplesPerPixel(), c.components);
    EXPECT_EQ(decoder.GetBitsPerSample(), c.bits);
    decoder.DecompressImage();
    // OpenJPEG writes no colour code for CMYK into a JP2 file: such a file
    // reads back without a named space (the filter then goes by the four
    // components).
    if (c.components == 4) {
      EXPECT_EQ(CodeOf([&] { decoder.GetColorSpace(); }), "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT");
    }
    else {
      EXPECT_EQ(decoder.GetColorSpace(), c.colourSpace);
    }
    decoder.DecompressEnd();
    // Fetched after DecompressEnd, so the decoded image has to outlast the closing of the decoder.
    const JpxStream::Image& image = decoder.GetImage();
    // Fatal, since the loop below indexes Components by this count.
    ASSERT_EQ(image.Components.size(), c.components);
    for (size_t k = 0; k < c.components; ++k)
      for (size_t i = 0; i < size_t(width) * height; ++i) {
        // The decoder keeps one plane per component while the input is interleaved: with three
        // components, sample 2 of plane 1 is input sample 2 * 3 + 1 = 7.
        ASSERT_EQ(image.Components[k].Samples[i], samples[i * c.components + k]) << k << " " << i;
      }
  }
}

TEST_F(JpxStreamTest, EachStepChecksTheStateFirst) {
  const std::string none;
  const std::string code = "MUZ::ERR_INCONSISTENCY";
  {
    JpxStream s(none);
    // Nothing open: every step that needs the encoder or decoder refuses.
    const std::function<void()> steps[] = {
        [&] { s.SetWidth(1); },       [&] { s.SetHeight(1); },      [&] { s.SetBitsPerSample(8); },
        [&] { s.SetColorSpace(); },   [&] { s.SetQuality(50); },    [&] { s.SetProperties(); },
        [&] { s.CompressImage({}); }, [&] { s.CompressEnd(); },     [&] { s.SetDecompProperties(); },
        [&] { s.GetProperties(); },   [&] { s.DecompressImage(); }, [&] { s.DecompressEnd(); },
        [&] { s.CompressStart(); }}; // no samples per pixel yet
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
      // The values passed are ordinary ones, so the state is what is refused. All steps share one
      // object, so a refused step must not open anything for the next; the printed index counts
      // from 0, making CompressStart step 12.
      EXPECT_EQ(CodeOf(steps[i]), code) << "step " << i;
    }
  }
  {
    JpxStream s(none);
    s.SetSamplesPerPixel("DeviceRGB");
    s.CompressStart();
    EXPECT_EQ(CodeOf([&] { s.CompressStart(); }), code);
    // The image before its settings.
    EXPECT_EQ(CodeOf([&] { s.CompressImage(std::vector<uint32_t>(3)); }), code);
    EXPECT_EQ(CodeOf([&] { s.SetProperties(); }), code); // no size yet
    // Closing is allowed though no image was compressed; afterwards the settings are refused
    // again.
    s.CompressEnd();
    EXPECT_EQ(CodeOf([&] { s.SetQuality(50); }), code);
  }
  {
    const std::string data =
        JpxStream::Encode(JpxStreamSamples(8, 8, 1, 8), 8, 8, 1, 8, JpxStream::ColorSpace::Gray, 100);
    JpxStream s(data);
    s.DecompressStart();
    EXPECT_EQ(CodeOf([&] { s.DecompressStart(); }), code);
    EXPECT_EQ(CodeOf([&] { s.DecompressImage(); }), code); // the header first
    s.SetDecompProperties();
    s.GetProperties();
    EXPECT_EQ(CodeOf([&] { s.GetProperties(); }), code); // read once
    s.DecompressImage();
    s.DecompressEnd();
    EXPECT_EQ(CodeOf([&] { s.DecompressEnd(); }), code);
  }
  // A decode needs data.
  JpxStream empty(none);
  // Here the value is at fault rather than the order of calls, hence a different code from the
  // checks above.
  EXPECT_EQ(CodeOf([&] { empty.DecompressStart(); }), "MUZ::ERR_WRONG_PARAM");
}

TEST_F(JpxStreamTest, RefusedValuesCarryTheValue) {
  const std::string none;
  JpxStream s(none);
  s.SetSamplesPerPixel("DeviceGray");
  // The encoder is opened first so that the cases get past the state check and reach the check of
  // the value.
  s.CompressStart();
  struct Case {
    const char* what;
    std::function<void()> step;
    const char* code;
    const wchar_t* datum;
  };
  // Depth has two limits with different codes: 16 works in the round trip, 17 is unsupported by
  // the codec, and 39 exceeds the 38 bits JPEG 2000 allows.
  const Case cases[] = {
      {"width 0", [&] { s.SetWidth(0); }, "MUZ::ERR_WRONG_PARAM", L"0"},
      {"height 0", [&] { s.SetHeight(0); }, "MUZ::ERR_WRONG_PARAM", L"0"},
      {"depth 0", [&] { s.SetBitsPerSample(0); }, "MUZ::ERR_WRONG_PARAM", L"0"},
      {"depth 39", [&] { s.SetBitsPerSample(39); }, "MUZ::ERR_WRONG_PARAM", L"39"},
      {"depth 17, beyond our codec", [&] { s.SetBitsPerSample(17); }, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE", L"17"},
      {"quality 0", [&] { s.SetQuality(0); }, "MUZ::ERR_WRONG_PARAM", L"0"},
      {"quality 101", [&] { s.SetQuality(101); }, "MUZ::ERR_WRONG_PARAM", L"101"},
      {"an indexed space", [&] { s.SetSamplesPerPixel("Indexed"); }, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE", L"Indexed"},
      {"a Lab space", [&] { s.SetSamplesPerPixel("Lab"); }, "MUZ::ERR_PDF_UNSUPPORTED_FEATURE", L"Lab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto failure = JpxStreamFailure(c.step);
    EXPECT_EQ(failure.first, c.code);
    EXPECT_EQ(failure.second, c.datum);
  }
  // Samples shorter than the image.
  s.SetWidth(4);
  // These steps run unguarded on the same object, so the refusals above must have left it usable.
  s.SetHeight(4);
  s.SetBitsPerSample(8);
  s.SetColorSpace();
  s.SetQuality(100);
  s.SetProperties();
  // A 4 x 4 image of one component needs 16 samples, so 15 is one short.
  EXPECT_EQ(CodeOf([&] { s.CompressImage(std::vector<uint32_t>(15)); }), "MUZ::ERR_PDF_OBJECT_DAMAGED");

  // A fresh object has no colour-space code: nothing to name.
  JpxStream fresh(none);
  const auto failure = JpxStreamFailure([&] { fresh.GetColorSpace(); });
  EXPECT_EQ(failure.first, "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT");
  EXPECT_EQ(failure.second, L"0");
}

} // namespace JpxStreamTestDetail
} // namespace MUZ
} // namespace Brevanteclor
