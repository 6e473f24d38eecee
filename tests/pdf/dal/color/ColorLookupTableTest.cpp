// CMYK bytes through the sampled grid against Little CMS's own transform
// between the same profiles (black points compensated, as the service's
// transforms are): exact at the grid's points, close between them; where a
// channel's byte falls on the grid; and the pairs and intents left to Little
// CMS.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/color/ColorLookupTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

using LookupTable = DAL::ColorLookupTable;

// Profiles opened for one test and forgotten by the service before closing,
// so that no kept table or transform outlives them.
struct LookupProfiles {
  cmsHPROFILE cmyk = nullptr;
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  LookupProfiles() {
    const std::string bytes = CMYKProfileBytes();
    cmyk = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  }
  ~LookupProfiles() {
    for (cmsHPROFILE p : {cmyk, srgb})
      if (p) {
        DAL::ForgetTransformsOf(p);
        cmsCloseProfile(p);
      }
  }
};

// The plain places: byte v of every channel at v / 255 of the grid.
std::vector<LookupTable::Place> PlainLookupPlaces() {
  std::vector<LookupTable::Place> places(4 * 256);
  for (int k = 0; k < 4; ++k)
    for (int v = 0; v < 256; ++v)
      places[k * 256 + v] = LookupTable::PlaceOf(v / 255.0);
  return places;
}

TEST(DalColorLookupTable, PlacesOnTheGrid) {
  const uint32_t last = LookupTable::kGridPoints - 1;
  struct Case {
    double t;
    uint32_t cell;
    float across;
  };
  const Case cases[] = {
      {0.0, 0, 0.0f},
      {1.0, last - 1, 1.0f},
      {1.0 / last, 1, 0.0f},
      {1.5 / last, 1, 0.5f},
      {-0.25, 0, 0.0f},
      {7.0, last - 1, 1.0f},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0.0f},
  };
  for (const Case& c : cases) {
    const LookupTable::Place place = LookupTable::PlaceOf(c.t);
    EXPECT_EQ(place.cell, c.cell) << c.t;
    EXPECT_NEAR(place.across, c.across, 1e-6) << c.t;
  }
}

TEST(DalColorLookupTable, AgreesWithLittleCMSOnCMYK) {
  LookupProfiles profiles;
  ASSERT_TRUE(profiles.cmyk);
  const std::shared_ptr<const LookupTable> table = LookupTable::Between(profiles.cmyk, profiles.srgb);
  ASSERT_TRUE(table);
  cmsHTRANSFORM reference =
      cmsCreateTransform(profiles.cmyk, TYPE_CMYK_DBL, profiles.srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE);
  ASSERT_TRUE(reference);
  const std::vector<LookupTable::Place> places = PlainLookupPlaces();
  const auto expected = [&](const uint8_t* inks) {
    const double in[4] = {inks[0] / 2.55, inks[1] / 2.55, inks[2] / 2.55, inks[3] / 2.55};
    double out[3];
    cmsDoTransform(reference, in, out, 1);
    std::vector<int> bytes;
    for (double v : out)
      bytes.push_back(static_cast<int>(std::floor(std::min(1.0, std::max(0.0, v)) * 255 + 0.5)));
    return bytes;
  };
  // Bytes on the grid's points (each a multiple of 255 / 8 within a
  // rounding) and random ones between them.
  std::vector<uint8_t> onGrid, between;
  const uint32_t last = LookupTable::kGridPoints - 1;
  for (uint32_t c = 0; c <= last; c += 2)
    for (uint32_t m = 0; m <= last; m += 2)
      for (uint32_t y = 0; y <= last; y += 2)
        for (uint32_t k = 0; k <= last; k += 2)
          for (uint32_t v : {c, m, y, k})
            onGrid.push_back(static_cast<uint8_t>(v * 255 / last));
  std::mt19937 random(7);
  for (int i = 0; i < 4 * 20000; ++i)
    between.push_back(static_cast<uint8_t>(random() & 255));
  struct Case {
    const char* name;
    const std::vector<uint8_t>& inks;
    int worst;        // levels any channel may be off
    double beyondTwo; // share of channels more than two levels off
  };
  // Between the points the grid bends the profile's colours where the
  // output's gamut cuts through a cell; the black point's scaling lies on
  // the cube's diagonal and costs nothing.
  const Case cases[] = {{"on the grid", onGrid, 1, 0.0}, {"between", between, 12, 0.01}};
  for (const Case& c : cases) {
    const size_t count = c.inks.size() / 4;
    std::vector<uint8_t> out(count * 3);
    table->Convert(c.inks.data(), count, places.data(), out.data());
    int worst = 0;
    size_t beyondTwo = 0;
    for (size_t p = 0; p < count; ++p) {
      const std::vector<int> want = expected(&c.inks[4 * p]);
      for (int o = 0; o < 3; ++o) {
        const int off = std::abs(int(out[3 * p + o]) - want[o]);
        worst = std::max(worst, off);
        beyondTwo += off > 2;
      }
    }
    EXPECT_LE(worst, c.worst) << c.name;
    EXPECT_LE(double(beyondTwo) / (3.0 * count), c.beyondTwo) << c.name;
  }
  cmsDeleteTransform(reference);
}

TEST(DalColorLookupTable, KeptPerPairAndLeftToLittleCMSOtherwise) {
  LookupProfiles profiles;
  ASSERT_TRUE(profiles.cmyk);
  const auto first = LookupTable::Between(profiles.cmyk, profiles.srgb);
  ASSERT_TRUE(first);
  EXPECT_EQ(LookupTable::Between(profiles.cmyk, profiles.srgb), first);
  // Only CMYK sources into outputs of the Lab formula.
  EXPECT_FALSE(LookupTable::Between(profiles.srgb, profiles.srgb));
  EXPECT_FALSE(LookupTable::Between(profiles.srgb, profiles.cmyk));
  EXPECT_FALSE(LookupTable::Between(profiles.cmyk, profiles.cmyk));
  {
    // The absolute intent keeps the media's whites: Little CMS's road.
    DAL::Colors::IntentScope absolute(0);
    EXPECT_FALSE(LookupTable::Between(profiles.cmyk, profiles.srgb));
  }
  // A forgotten profile finds no table made before.
  LookupTable::Forget(profiles.srgb);
  const auto again = LookupTable::Between(profiles.cmyk, profiles.srgb);
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_THROW(LookupTable::Between(nullptr, profiles.srgb), KOB::Errors);
}

} // namespace
