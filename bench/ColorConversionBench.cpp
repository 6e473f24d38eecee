// Pixels per second of image conversion into RGB output: an RGB, a CMYK and
// an ICC-based image of 4000 x 3000 pixels, 8 bits per sample, through the
// colour service, each beside a plain Little CMS transform of the same buffer
// between the same profiles (8-bit formats, default flags).
#include "common/Errors.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/color/ColorProfiles.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Brevanteclor::MUZ;

// Times whole-image conversion on 12,000,000-pixel noise buffers, once through the colour service
// and once through a bare Little CMS transform. The shared fixture owns the core, the three source
// colour spaces and the pixels; the first benchmark to run builds it and the later ones reuse it.
// Ours and Plain hold the timed loops, and the small BM_ functions only pick the source, the
// buffer and the target profile. The library must be initialised before the fixture is built, and
// the fixture must be gone before it is shut down, an order that main keeps.
constexpr uint32_t kWidth = 4000;
constexpr uint32_t kHeight = 3000;

// Makes one wide character of each byte without decoding, which is exact for ASCII paths.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The fixed seed gives the same bytes in every run, so runs can be compared. Each call starts the
// sequence anew: the 36,000,000 RGB bytes equal the first 36,000,000 of the CMYK buffer.
std::vector<uint8_t> Noise(size_t bytes) {
  std::vector<uint8_t> data(bytes);
  std::mt19937 random(7);
  for (uint8_t& b : data)
    b = static_cast<uint8_t>(random());
  return data;
}

// An Adobe RGB (1998)-like profile as a document would embed it.
std::string EmbeddedProfile() {
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
  cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
  // One curve serves all three channels. The profile keeps its own copy, so the curve is freed
  // once, as soon as the profile exists.
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  cmsUInt32Number size = 0;
  // Called with a null buffer, this only reports the size needed; the second call then fills a
  // string of just that length.
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(profile, &bytes[0], &size);
  cmsCloseProfile(profile);
  return bytes;
}

// The core is declared first and so is destroyed last, after the colour spaces and buffers.
struct Fixture {
  std::unique_ptr<DAL::Core> core;
  ADP::ColorSpacePtr rgb, cmyk, icc;
  std::vector<uint8_t> rgbPixels, cmykPixels;
  std::string profile;

  Fixture() : core(new DAL::Core(DAL::Core::Settings())) {
    core->GetColors();
    rgb.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
    cmyk.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
    icc.Reset(new ADP::ColorSpace(ADP::ColorSpace::ICCBased));
    profile = EmbeddedProfile();
    ADP::Stream_ICC_ProfilePtr stream;
    stream.Reset(new ADP::Stream_ICC_Profile());
    stream->SetData(profile);
    // Three components, to agree with the RGB profile set above and with the three-byte pixels fed
    // to this space.
    stream->N = 3;
    icc->iccProfile = stream;
    rgbPixels = Noise(size_t(kWidth) * kHeight * 3);
    cmykPixels = Noise(size_t(kWidth) * kHeight * 4);
  }
};

// Hands out the owning pointer itself, so that main can destroy the fixture at a chosen moment
// instead of leaving it to static destruction after main returns.
std::unique_ptr<Fixture>& SharedPointer() {
  static std::unique_ptr<Fixture> fixture;
  return fixture;
}

// Callers ask for the fixture before their timed loop, so building it is not measured. A call
// after the reset in main would build a new one.
Fixture& Shared() {
  if (!SharedPointer())
    SharedPointer().reset(new Fixture());
  return *SharedPointer();
}

// The member pointer chooses the colour space, while cmykSource chooses the buffer and its
// component count; the two must agree, or the row length would not fit the space.
void Ours(benchmark::State& state, ADP::ColorSpacePtr Fixture::*space, bool cmykSource, DAL::ColorSpace out) {
  Fixture& f = Shared();
  const std::vector<uint8_t>& src = cmykSource ? f.cmykPixels : f.rgbPixels;
  const uint32_t n = cmykSource ? 4 : 3;
  // Output is always three bytes a pixel. Allocating and zeroing it here keeps that cost out of
  // the loop.
  std::vector<uint8_t> dst(size_t(kWidth) * kHeight * 3);
  for (auto _ : state) {
    // A new holder for each pass, so this object carries no table over from the pass before.
    DAL::ColorTableHolder table;
    f.core->GetColors().ConvertWholeImage(kWidth, kHeight, f.*space, false, {}, 8, kWidth * n, src.data(),
                                          src.size(), out, false, DAL::BPC_8, kWidth * 3, dst.data(), dst.size(), {},
                                          {}, table);
    benchmark::DoNotOptimize(dst.data());
  }
  // Items are pixels, 4000 x 3000 = 12,000,000 a pass, so the reported items per second are pixels
  // per second.
  state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// The transform is told a pixel count but no buffer size, so src must hold 12,000,000 pixels of
// inFormat: 36,000,000 bytes for RGB, 48,000,000 for CMYK. Both profiles stay the caller's to
// close.
void Plain(benchmark::State& state, cmsHPROFILE from, cmsUInt32Number inFormat, const std::vector<uint8_t>& src,
           cmsHPROFILE to) {
  std::vector<uint8_t> dst(size_t(kWidth) * kHeight * 3);
  for (auto _ : state) {
    // Created and deleted inside the loop, so the cost of setting up the transform is part of the
    // figure.
    cmsHTRANSFORM t = cmsCreateTransform(from, inFormat, to, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsDoTransform(t, src.data(), dst.data(), kWidth * kHeight);
    cmsDeleteTransform(t);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

void BM_Ours_RGB_to_sRGB_copy(benchmark::State& state) { Ours(state, &Fixture::rgb, false, DAL::sRGB); }
void BM_Ours_RGB_to_AdobeRGB(benchmark::State& state) { Ours(state, &Fixture::rgb, false, DAL::adobeRGB); }
void BM_Ours_CMYK_to_sRGB(benchmark::State& state) { Ours(state, &Fixture::cmyk, true, DAL::sRGB); }
void BM_Ours_ICC_to_sRGB(benchmark::State& state) { Ours(state, &Fixture::icc, false, DAL::sRGB); }

void BM_LittleCMS_RGB_to_AdobeRGB(benchmark::State& state) {
  Fixture& f = Shared();
  // The output profile for sRGB serves as the source here: the noise pixels are read as sRGB
  // values.
  Plain(state, f.core->GetColors().GetOutputProfile(DAL::sRGB), TYPE_RGB_8, f.rgbPixels,
        f.core->GetColors().GetOutputProfile(DAL::adobeRGB));
}
void BM_LittleCMS_CMYK_to_sRGB(benchmark::State& state) {
  Fixture& f = Shared();
  Plain(state, f.core->GetColors().GetOutputProfile(DAL::CMYK), TYPE_CMYK_8, f.cmykPixels,
        f.core->GetColors().GetOutputProfile(DAL::sRGB));
}
void BM_LittleCMS_ICC_to_sRGB(benchmark::State& state) {
  Fixture& f = Shared();
  cmsHPROFILE embedded = cmsOpenProfileFromMem(f.profile.data(), static_cast<cmsUInt32Number>(f.profile.size()));
  Plain(state, embedded, TYPE_RGB_8, f.rgbPixels, f.core->GetColors().GetOutputProfile(DAL::sRGB));
  // Closed only after Plain has returned, since every pass builds a transform from this profile.
  cmsCloseProfile(embedded);
}

// Fixed counts replace the library's own search for a long enough run; with one iteration the
// figure is a single conversion.
BENCHMARK(BM_Ours_RGB_to_sRGB_copy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ours_RGB_to_AdobeRGB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LittleCMS_RGB_to_AdobeRGB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ours_CMYK_to_sRGB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LittleCMS_CMYK_to_sRGB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ours_ICC_to_sRGB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LittleCMS_ICC_to_sRGB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
  // The data folder beside the binaries holds the CMYK output profile.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  // Two steps up from the executable: /x/bin/tool gives /x/res.
  const std::string resources = (exe.parent_path().parent_path() / "res").string();
  // A writable array, because mkdtemp puts the final name over the X characters in place.
  char pattern[] = "/tmp/tovi-colorbench-XXXXXX";
  if (!mkdtemp(pattern))
    return 1;
  const std::string folder = pattern;
  std::filesystem::create_directories(folder + "/temp");
  std::filesystem::permissions(folder + "/temp", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  const Brevanteclor::KOB::Errors errors =
      DAL::Initialize({Wide(resources)}, Wide(folder + "/temp"), nullptr, DAL::gsGamma_1_8, DAL::sRGB, DAL::CMYK, true);
  if (!errors.empty()) {
    std::fprintf(stderr, "DAL::Initialize failed: %s\n", errors.back().GetCode().c_str());
    return 1;
  }
  int status = 0;
  try {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
  } catch (const Brevanteclor::KOB::Errors& e) {
    std::fprintf(stderr, "failed: %s\n", e.back().GetCode().c_str());
    status = 1;
  }
  // The fixture's core and colour spaces are released while the library is still up. The catch
  // above lets a failed run reach this point too.
  SharedPointer().reset();
  DAL::UnInitialize();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
