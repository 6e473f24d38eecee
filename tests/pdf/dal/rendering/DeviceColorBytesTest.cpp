// Device colours a renderer converted are kept by the document's colour
// service, so the next renderer (one per annotation on a page of them) finds
// them; what they are kept under and what bypasses them.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/Colors.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/PixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

struct DeviceColorBytesFixture : testing::Test {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Colors& service = document->GetCore()->GetColors();

  std::vector<uint8_t> Drawn(DAL::Rendering::ColorConversion& colors, std::vector<double> process) {
    std::vector<uint8_t> out(static_cast<size_t>(colors.OutputColors()), 0);
    colors.ProcessToOutput(process.data(), static_cast<int>(process.size()), out.data());
    return out;
  }
};

TEST_F(DeviceColorBytesFixture, ASecondRendererFindsTheFirstOnesColours) {
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::ColorSpace output = DAL::GetDeviceRGBCS();
  const std::vector<double> orange{1, 0.5, 0.25};
  const int32_t intent = DAL::Colors::IntentScope::Current();
  std::vector<uint8_t> kept;
  EXPECT_FALSE(service.FindDeviceBytes(1, output, intent, orange.data(), 3, kept));
  DAL::Rendering::ColorConversion first(output);
  first.Attach(&service);
  const std::vector<uint8_t> converted = Drawn(first, orange);
  ASSERT_TRUE(service.FindDeviceBytes(1, output, intent, orange.data(), 3, kept));
  EXPECT_EQ(converted, kept);
  // The kept bytes are what the second renderer paints: poisoned ones show.
  service.KeepDeviceBytes(1, output, intent, orange.data(), 3, {1, 2, 3});
  DAL::Rendering::ColorConversion second(output);
  second.Attach(&service);
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), Drawn(second, orange));
  // A stand-in of another family (a page's default space) makes another
  // colour of it: the kept bytes are neither read nor replaced.
  ADP::ColorSpacePtr calibrated;
  calibrated.Reset(new ADP::ColorSpace(ADP::ColorSpace::CalRGB));
  second.SetDeviceStandIns(ADP::ColorSpacePtr(), calibrated, ADP::ColorSpacePtr());
  EXPECT_NE((std::vector<uint8_t>{1, 2, 3}), Drawn(second, orange));
  ASSERT_TRUE(service.FindDeviceBytes(1, output, intent, orange.data(), 3, kept));
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), kept);
  // A colour set in a device space (the rg operator) is the same colour.
  ADP::ColorSpacePtr rgb;
  rgb.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  DAL::Rendering::ColorConversion third(output);
  third.Attach(&service);
  uint8_t set[3] = {0, 0, 0};
  EXPECT_TRUE(third.Convert(rgb, orange, set));
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), std::vector<uint8_t>(set, set + 3));
}

TEST_F(DeviceColorBytesFixture, ColoursAreKeptApartByFamilyOutputIntentAndComponents) {
  const double gray[] = {0.5}, rgb[] = {0.5, 0.5, 0.5}, other[] = {0.5, 0.5, 0.25};
  service.KeepDeviceBytes(1, DAL::ColorSpaceSRGB, 1, rgb, 3, {9, 9, 9});
  std::vector<uint8_t> kept;
  EXPECT_TRUE(service.FindDeviceBytes(1, DAL::ColorSpaceSRGB, 1, rgb, 3, kept));
  EXPECT_FALSE(service.FindDeviceBytes(0, DAL::ColorSpaceSRGB, 1, gray, 1, kept));
  EXPECT_FALSE(service.FindDeviceBytes(1, DAL::ColorSpaceAdobeRGB, 1, rgb, 3, kept));
  EXPECT_FALSE(service.FindDeviceBytes(1, DAL::ColorSpaceSRGB, 3, rgb, 3, kept));
  EXPECT_FALSE(service.FindDeviceBytes(1, DAL::ColorSpaceSRGB, 1, other, 3, kept));
  // Components that cannot be ordered, and runs longer than a device
  // colour, are never kept.
  const double nan[] = {0.5, std::nan(""), 0.5}, six[] = {0, 0, 0, 0, 0, 0};
  service.KeepDeviceBytes(1, DAL::ColorSpaceSRGB, 1, nan, 3, {9, 9, 9});
  EXPECT_FALSE(service.FindDeviceBytes(1, DAL::ColorSpaceSRGB, 1, nan, 3, kept));
  service.KeepDeviceBytes(2, DAL::ColorSpaceSRGB, 1, six, 6, {9, 9, 9});
  EXPECT_FALSE(service.FindDeviceBytes(2, DAL::ColorSpaceSRGB, 1, six, 6, kept));
  // A colour that did not convert is kept as such.
  service.KeepDeviceBytes(2, DAL::ColorSpaceSRGB, 1, rgb, 3, {});
  EXPECT_TRUE(service.FindDeviceBytes(2, DAL::ColorSpaceSRGB, 1, rgb, 3, kept));
  EXPECT_TRUE(kept.empty());
}

TEST_F(DeviceColorBytesFixture, KeptColoursAreBounded) {
  const double first[] = {0, 0, 0};
  service.KeepDeviceBytes(1, DAL::ColorSpaceSRGB, 1, first, 3, {0, 0, 0});
  for (int i = 1; i <= 4096; ++i) {
    const double rgb[] = {i / 4096.0, 0, 0};
    service.KeepDeviceBytes(1, DAL::ColorSpaceSRGB, 1, rgb, 3, {1, 1, 1});
  }
  std::vector<uint8_t> kept;
  EXPECT_FALSE(service.FindDeviceBytes(1, DAL::ColorSpaceSRGB, 1, first, 3, kept));
}

TEST_F(DeviceColorBytesFixture, GrayBlackAndWhiteAreWhatTheTransformGives) {
  // Gray 0 and 1 are painted without a transform of their own: the bytes
  // must be those the colour service's conversion gives, in every RGB output
  // and intent; gray between them takes the service.
  DAL::Core::AutoLock lock(document->GetCore());
  ADP::ColorSpacePtr gray;
  gray.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
  for (DAL::ColorSpace output : {DAL::ColorSpaceSRGB, DAL::ColorSpaceAdobeRGB, DAL::ColorSpaceAppleRGB}) {
    for (int32_t intent = 0; intent <= 3; ++intent) {
      DAL::Colors::IntentScope scope(intent);
      for (double value : {0.0, 1.0, 0.5}) {
        std::vector<double> result;
        ASSERT_TRUE(service.ConvertColor(gray, {value}, output, result, ADP::FunctionPtr(), ADP::FunctionPtr()));
        ASSERT_EQ(result.size(), 3u);
        std::vector<uint8_t> expected;
        for (double v : result)
          expected.push_back(DAL::Rendering::ToByte(v));
        DAL::Rendering::ColorConversion colors(output);
        colors.Attach(&service);
        EXPECT_EQ(expected, Drawn(colors, {value})) << "output " << output << " intent " << intent << " gray " << value;
      }
    }
  }
}

TEST_F(DeviceColorBytesFixture, ComponentsAreTheServiceValuesTheBytesAreMadeOf) {
  // A mesh vertex keeps its colour as components 0..1 and makes bytes of
  // them per triangle: the components are what the service gives, and
  // their bytes are the colour's bytes.
  DAL::Core::AutoLock lock(document->GetCore());
  struct Case {
    ADP::ColorSpace::Type space;
    std::vector<double> colour;
  };
  const Case cases[] = {
      {ADP::ColorSpace::DeviceGray, {0.0}},        {ADP::ColorSpace::DeviceGray, {1.0}},
      {ADP::ColorSpace::DeviceGray, {0.5}},        {ADP::ColorSpace::DeviceRGB, {1, 0.5, 0.25}},
      {ADP::ColorSpace::DeviceCMYK, {0.1, 0.2, 0.3, 0.4}},
  };
  for (DAL::ColorSpace output : {DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB, DAL::ColorSpaceCMYK}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.colour) + " into " + std::to_string(output));
      ADP::ColorSpacePtr space;
      space.Reset(new ADP::ColorSpace(c.space));
      std::vector<double> expected;
      ASSERT_TRUE(service.ConvertColor(space, c.colour, output, expected, ADP::FunctionPtr(), ADP::FunctionPtr()));
      DAL::Rendering::ColorConversion colors(output);
      colors.Attach(&service);
      const size_t channels = static_cast<size_t>(colors.OutputColors());
      ASSERT_LE(channels, expected.size());
      double components[4] = {-1, -1, -1, -1};
      ASSERT_TRUE(colors.ConvertComponents(space, c.colour, components));
      uint8_t bytes[4] = {0, 0, 0, 0};
      ASSERT_TRUE(colors.Convert(space, c.colour, bytes));
      for (size_t i = 0; i < channels; ++i) {
        EXPECT_GE(components[i], 0.0) << i;
        EXPECT_LE(components[i], 1.0) << i;
        EXPECT_NEAR(expected[i], components[i], 0.5 / 255) << i;
        EXPECT_EQ(bytes[i], DAL::Rendering::ToByte(components[i])) << i;
      }
    }
  }
}

TEST_F(DeviceColorBytesFixture, ARendererFindsItsLastColoursAsTheServiceGivesThem) {
  // Hundreds of colours set in turn, and again in another order, each with
  // the bytes a fresh conversion gives it; the intent in force and a
  // stand-in of the family make other colours of the same components.
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::ColorSpace output = DAL::GetDeviceRGBCS();
  DAL::Rendering::ColorConversion kept(output);
  kept.Attach(&service);
  std::vector<std::vector<double>> colours;
  for (int i = 0; i < 300; ++i)
    colours.push_back({(i % 17) / 16.0, (i % 5) / 4.0, (i % 3) / 2.0 * (i < 150 ? 1 : 0.5)});
  colours.push_back({0.5});
  colours.push_back({0.1, 0.2, 0.3, 0.4});
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t k = 0; k < colours.size(); ++k) {
      const std::vector<double>& colour = colours[pass == 1 ? colours.size() - 1 - k : (k * 7) % colours.size()];
      DAL::Rendering::ColorConversion fresh(output);
      fresh.Attach(&service);
      ASSERT_EQ(Drawn(fresh, colour), Drawn(kept, colour)) << "pass " << pass << " colour " << k;
    }
  }
  const std::vector<double> orange{1, 0.5, 0.25};
  const std::vector<uint8_t> plain = Drawn(kept, orange);
  for (int32_t intent = 0; intent <= 3; ++intent) {
    DAL::Colors::IntentScope scope(intent);
    DAL::Rendering::ColorConversion fresh(output);
    fresh.Attach(&service);
    EXPECT_EQ(Drawn(fresh, orange), Drawn(kept, orange)) << "intent " << intent;
  }
  ADP::ColorSpacePtr calibrated;
  calibrated.Reset(new ADP::ColorSpace(ADP::ColorSpace::CalRGB));
  kept.SetDeviceStandIns(ADP::ColorSpacePtr(), calibrated, ADP::ColorSpacePtr());
  const std::vector<uint8_t> standIn = Drawn(kept, orange);
  EXPECT_NE(plain, standIn);
  EXPECT_EQ(standIn, Drawn(kept, orange));
  kept.SetDeviceStandIns(ADP::ColorSpacePtr(), ADP::ColorSpacePtr(), ADP::ColorSpacePtr());
  EXPECT_EQ(plain, Drawn(kept, orange));
  // Another service is another document: what the first one gave is not
  // taken for it.
  std::string otherPath;
  DAL::Document::Ptr other = OpenDocument(OnePage("", "<< >>"), otherPath, 0);
  const double components[] = {1, 0.5, 0.25};
  other->GetCore()->GetColors().KeepDeviceBytes(1, output, DAL::Colors::IntentScope::Current(), components, 3,
                                                {7, 8, 9});
  kept.Attach(&other->GetCore()->GetColors());
  EXPECT_EQ((std::vector<uint8_t>{7, 8, 9}), Drawn(kept, orange));
}

TEST_F(DeviceColorBytesFixture, RunsGiveTheBytesOfTheirColoursWhateverTheirLength) {
  // A run longer than a shading's row and the same colours in runs of a
  // few, short ones after longer ones: the same bytes.
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::ColorConversion colors(DAL::GetDeviceRGBCS());
  colors.Attach(&service);
  ADP::ColorSpacePtr lab, cmyk;
  lab.Reset(new ADP::ColorSpace(ADP::ColorSpace::Lab));
  lab->whitePoint = {{0.9505, 1, 1.089}};
  cmyk.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
  const uint32_t count = 30000;
  const struct {
    const char* name;
    ADP::ColorSpacePtr space;
    uint32_t n;
  } spaces[] = {{"Lab", lab, 3}, {"DeviceCMYK", cmyk, 4}};
  for (const auto& c : spaces) {
    SCOPED_TRACE(c.name);
    std::vector<double> in;
    for (uint32_t i = 0; i < count; ++i)
      for (uint32_t k = 0; k < c.n; ++k)
        in.push_back(c.n == 3 ? (k == 0 ? (i % 97) : double((i * (k + 3)) % 181) - 90) : ((i * (k + 1)) % 89) / 88.0);
    const size_t m = static_cast<size_t>(colors.OutputColors());
    std::vector<uint8_t> whole(count * m, 7), pieces(count * m, 7);
    ASSERT_TRUE(colors.ConvertRun(c.space, in.data(), count, whole.data()));
    const uint32_t sizes[] = {9, 4000, 1, 600, 3};
    uint32_t first = 0;
    for (size_t k = 0; first < count; ++k) {
      const uint32_t n = std::min(sizes[k % 5], count - first);
      ASSERT_TRUE(colors.ConvertRun(c.space, in.data() + size_t(first) * c.n, n, pieces.data() + first * m));
      first += n;
    }
    EXPECT_EQ(whole, pieces);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
