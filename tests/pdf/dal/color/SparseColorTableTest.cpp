// The CMYK table filled at the nodes its pixels read against Little CMS's
// own precalculated transform of the same profiles, flags and intent: every
// code equal, for random colours, colours on and beside the grid's nodes and
// its edges, and colours met a few at a time so that the table grows
// between calls.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/color/SparseColorTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

// Lab of a CMYK colour on a tinted paper: the inks darken and colour it.
cmsInt32Number TintedPaper(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
  const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
  cmsCIELab lab;
  lab.L = (94 - 40 * c - 45 * m - 10 * y) * (1 - 0.9 * k);
  lab.a = 3 - 30 * c + 50 * m - 5 * y;
  lab.b = -6 - 35 * c - 5 * m + 70 * y;
  cmsFloat2LabEncoded(out, &lab);
  return TRUE;
}

// An output-class CMYK profile of a paper whose white is no screen white,
// so that Little CMS corrects the white node of its table.
cmsHPROFILE TintedPaperProfile() {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
  cmsStageSampleCLut16bit(clut, TintedPaper, nullptr, 0);
  cmsPipelineInsertStage(lut, cmsAT_END, clut);
  cmsWriteTag(profile, cmsSigAToB0Tag, lut);
  cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsPipelineFree(lut);
  return profile;
}

struct Profiles {
  cmsHPROFILE cmyk = nullptr;    // the output CMYK profile
  cmsHPROFILE printer = nullptr; // another CMYK profile, or the same bytes opened again
  cmsHPROFILE tinted = nullptr;
  cmsHPROFILE srgb = nullptr;
  cmsHPROFILE gray = nullptr;
  Profiles() {
    tinted = TintedPaperProfile();
    cmyk = CMYKProfile();
    const char* path = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
    const std::string other = std::ifstream(path).good() ? ReadFile(path) : std::string();
    printer =
        other.empty() ? CMYKProfile() : cmsOpenProfileFromMem(other.data(), static_cast<cmsUInt32Number>(other.size()));
    srgb = SRGB();
    gray = Gray(2.2);
  }
  ~Profiles() {
    for (cmsHPROFILE p : {cmyk, printer, tinted, srgb, gray})
      if (p) {
        DAL::ForgetTransformsOf(p);
        cmsCloseProfile(p);
      }
  }
};

uint32_t Format16(cmsHPROFILE profile) {
  switch (cmsGetColorSpace(profile)) {
  case cmsSigGrayData: return TYPE_GRAY_16;
  case cmsSigRgbData: return TYPE_RGB_16;
  default: return TYPE_CMYK_16;
  }
}

// Colours that reach every kind of cell: random ones, ones built of codes
// on, just below and just above the nodes of a grid and at the ends of the
// range, ones of equal rests along several inputs, and the paper white.
std::vector<uint16_t> Samples(uint32_t grid, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint16_t> edges = {0, 1, 0x7fff, 0x8000, 0xfffe, 0xffff};
  for (uint32_t i = 0; i < grid; ++i) {
    const int node = static_cast<int>(std::floor(i * 65535.0 / (grid - 1) + 0.5));
    for (int near = node - 1; near <= node + 1; ++near)
      if (near >= 0 && near <= 0xffff)
        edges.push_back(static_cast<uint16_t>(near));
  }
  std::vector<uint16_t> samples = {0, 0, 0, 0};
  std::uniform_int_distribution<int> code(0, 0xffff);
  std::uniform_int_distribution<size_t> edge(0, edges.size() - 1);
  for (int i = 0; i < 6000; ++i)
    for (int k = 0; k < 4; ++k)
      samples.push_back(static_cast<uint16_t>(code(random)));
  for (int i = 0; i < 6000; ++i)
    for (int k = 0; k < 4; ++k)
      samples.push_back(i % 3 == 0 ? static_cast<uint16_t>(code(random)) : edges[edge(random)]);
  // Equal rests along two or three of the inputs within a cell (the same
  // code twice or thrice, the rest random), where the tetrahedron is a tie.
  const int ties[][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  for (int i = 0; i < 4000; ++i) {
    const int* tie = ties[i % 4];
    const uint16_t shared = static_cast<uint16_t>(code(random));
    samples.push_back(static_cast<uint16_t>(code(random)));
    for (int k = 0; k < 3; ++k)
      samples.push_back(tie[k] ? static_cast<uint16_t>(code(random)) : shared);
  }
  return samples;
}

struct Case {
  const char* name;
  cmsHPROFILE Profiles::*from;
  cmsHPROFILE Profiles::*to;
  uint32_t flags;
  uint32_t grid;
  std::vector<int32_t> intents;
};

TEST(DalSparseColorTable, EveryCodeAsLittleCMSPrecalculatesIt) {
  const Profiles profiles;
  const std::vector<Case> cases = {
      {"CMYK into sRGB", &Profiles::cmyk, &Profiles::srgb, 0, 17, {0, 1, 2, 3}},
      {"printer CMYK into sRGB", &Profiles::printer, &Profiles::srgb, 0, 17, {0, 1, 2, 3}},
      {"CMYK into gray", &Profiles::cmyk, &Profiles::gray, 0, 17, {0, 1}},
      {"printer CMYK into gray", &Profiles::printer, &Profiles::gray, 0, 17, {1, 3}},
      {"printer CMYK into CMYK", &Profiles::printer, &Profiles::cmyk, 0, 17, {0, 1}},
      {"tinted paper into sRGB", &Profiles::tinted, &Profiles::srgb, 0, 17, {0, 1, 2, 3}},
      {"tinted paper into gray", &Profiles::tinted, &Profiles::gray, 0, 17, {1}},
      {"tinted paper into CMYK", &Profiles::tinted, &Profiles::cmyk, 0, 17, {1}},
      {"tinted paper into sRGB, the finer table", &Profiles::tinted, &Profiles::srgb, cmsFLAGS_HIGHRESPRECALC, 23, {1}},
      {"CMYK into sRGB, the finer table", &Profiles::cmyk, &Profiles::srgb, cmsFLAGS_HIGHRESPRECALC, 23, {0, 1}},
  };
  for (const Case& c : cases) {
    for (int32_t intent : c.intents) {
      SCOPED_TRACE(std::string(c.name) + ", intent " + std::to_string(intent));
      const DAL::Colors::IntentScope scope(intent);
      void* from = profiles.*c.from;
      void* to = profiles.*c.to;
      const std::shared_ptr<DAL::SparseColorTable> table = DAL::SparseColorTable::For(from, to, c.grid);
      ASSERT_TRUE(table);
      const uint32_t outputs = table->Outputs();
      ASSERT_EQ(outputs, DAL::GetLCMSChannels(to));
      const std::shared_ptr<void> reference = DAL::KeptTransform(from, TYPE_CMYK_16, to, Format16(to), c.flags);
      const std::vector<uint16_t> samples = Samples(c.grid, 7 + intent);
      const size_t count = samples.size() / 4;
      std::vector<uint16_t> expected(count * outputs), got(count * outputs);
      cmsDoTransform(reference.get(), samples.data(), expected.data(), static_cast<cmsUInt32Number>(count));
      // In runs of a few colours, so that later runs find part of the
      // table filled by earlier ones.
      for (size_t first = 0; first < count; first += 37) {
        const size_t n = std::min<size_t>(37, count - first);
        table->Convert(samples.data() + first * 4, n, got.data() + first * outputs);
      }
      size_t differing = 0;
      for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i] && differing++ < 5)
          ADD_FAILURE() << "colour " << i / outputs << " (" << samples[i / outputs * 4] << " "
                        << samples[i / outputs * 4 + 1] << " " << samples[i / outputs * 4 + 2] << " "
                        << samples[i / outputs * 4 + 3] << ") channel " << i % outputs << ": " << got[i]
                        << ", Little CMS " << expected[i];
      EXPECT_EQ(differing, 0u);
    }
  }
}

TEST(DalSparseColorTable, AnImageOfOneBlackLevelFillsOneSlabOfTheTable) {
  const Profiles profiles;
  const DAL::Colors::IntentScope scope(1);
  const std::shared_ptr<DAL::SparseColorTable> table = DAL::SparseColorTable::For(profiles.cmyk, profiles.srgb, 17);
  ASSERT_TRUE(table);
  // Cyan, magenta and yellow over their whole range, black at one level
  // between two nodes: two slabs of 17^3 nodes at most, and the white node.
  std::vector<uint16_t> samples;
  for (uint32_t c = 0; c <= 0xffff; c += 4093)
    for (uint32_t m = 0; m <= 0xffff; m += 4093)
      for (uint32_t y = 0; y <= 0xffff; y += 4093)
        samples.insert(samples.end(), {uint16_t(c), uint16_t(m), uint16_t(y), 6425});
  const size_t count = samples.size() / 4;
  std::vector<uint16_t> got(count * 3), expected(count * 3);
  table->Convert(samples.data(), count, got.data());
  EXPECT_LE(table->FilledNodes(), 2u * 17 * 17 * 17 + 1);
  EXPECT_GT(table->FilledNodes(), 17u * 17 * 17);
  const std::shared_ptr<void> reference =
      DAL::KeptTransform(profiles.cmyk, TYPE_CMYK_16, profiles.srgb, TYPE_RGB_16, 0);
  cmsDoTransform(reference.get(), samples.data(), expected.data(), static_cast<cmsUInt32Number>(count));
  EXPECT_EQ(got, expected);
  // The same colours again evaluate nothing more.
  const size_t filled = table->FilledNodes();
  table->Convert(samples.data(), count, got.data());
  EXPECT_EQ(table->FilledNodes(), filled);
  EXPECT_EQ(got, expected);
}

TEST(DalSparseColorTable, ThreadsFillingOneTableGetLittleCMSsCodes) {
  const Profiles profiles;
  const DAL::Colors::IntentScope scope(1);
  const std::shared_ptr<DAL::SparseColorTable> table = DAL::SparseColorTable::For(profiles.printer, profiles.srgb, 17);
  ASSERT_TRUE(table);
  const std::shared_ptr<void> reference =
      DAL::KeptTransform(profiles.printer, TYPE_CMYK_16, profiles.srgb, TYPE_RGB_16, 0);
  constexpr int kThreads = 4;
  std::vector<std::vector<uint16_t>> samples, got(kThreads), expected(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    samples.push_back(Samples(17, 100 + t));
    const size_t count = samples[t].size() / 4;
    got[t].resize(count * 3);
    expected[t].resize(count * 3);
    cmsDoTransform(reference.get(), samples[t].data(), expected[t].data(), static_cast<cmsUInt32Number>(count));
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      const DAL::Colors::IntentScope own(1);
      for (size_t first = 0; first < samples[t].size() / 4; first += 61) {
        const size_t n = std::min<size_t>(61, samples[t].size() / 4 - first);
        table->Convert(samples[t].data() + first * 4, n, got[t].data() + first * 3);
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(got[t], expected[t]) << "thread " << t;
}

TEST(DalSparseColorTable, ClosingAProfileDropsItsTables) {
  const Profiles profiles;
  const DAL::Colors::IntentScope scope(1);
  cmsHPROFILE cmyk = CMYKProfile();
  const std::vector<uint16_t> samples = Samples(17, 3);
  std::vector<uint16_t> out(samples.size() / 4 * 3);
  const std::shared_ptr<DAL::SparseColorTable> first = DAL::SparseColorTable::For(cmyk, profiles.srgb, 17);
  ASSERT_TRUE(first);
  first->Convert(samples.data(), samples.size() / 4, out.data());
  EXPECT_EQ(DAL::SparseColorTable::For(cmyk, profiles.srgb, 17), first);
  // What the colour service does before it closes a profile.
  DAL::ForgetTransformsOf(cmyk);
  const std::shared_ptr<DAL::SparseColorTable> again = DAL::SparseColorTable::For(cmyk, profiles.srgb, 17);
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->FilledNodes(), 1u); // the white node only
  DAL::ForgetTransformsOf(cmyk);
  cmsCloseProfile(cmyk);
}

TEST(DalSparseColorTable, OnlyCMYKSourcesIntoAnotherProfile) {
  const Profiles profiles;
  EXPECT_FALSE(DAL::SparseColorTable::For(profiles.srgb, profiles.cmyk, 17));
  EXPECT_FALSE(DAL::SparseColorTable::For(profiles.gray, profiles.srgb, 17));
  EXPECT_FALSE(DAL::SparseColorTable::For(profiles.cmyk, profiles.cmyk, 17));
  EXPECT_FALSE(DAL::SparseColorTable::For(nullptr, profiles.srgb, 17));
  EXPECT_FALSE(DAL::SparseColorTable::For(profiles.cmyk, profiles.srgb, 1));
  EXPECT_TRUE(DAL::SparseColorTable::For(profiles.cmyk, profiles.srgb, 17));
}

} // namespace
