#pragma once
// The layer between typed colour spaces and Little CMS: profiles for the
// calibrated families and for the shipped CMYK output profile, the
// double-precision pixel format of a profile, and conversions of single
// colours and runs of colours that make, run and delete one transform per
// call. Profiles are handed around as void* (cmsHPROFILE); a returned profile
// belongs to the caller (put it into a ProfileHolder).
//
// Units: gray and RGB 0..1, CMYK 0..100 as the library counts ink, Lab L*
// 0..100 with a* and b* unscaled. Inputs go to the library unchanged; the
// Get*Color and GetColorArray results are brought back to 0..1 (CMYK divided
// by 100), Lab results are returned unchanged.
#include "pdf/adp/ColorSpace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// The resource file of the CMYK output profile, under the "ICCs" folder.
extern const wchar_t* const CMYKProfileFileName;

// Profiles of a CalGray, CalRGB or Lab space (the family is not checked).
// "MUZ::ERR_WRONG_PARAM" when the library builds none.
void* CreateProfile_CalGray(ADP::ColorSpacePtr colorSpace);
void* CreateProfile_CalRGB(ADP::ColorSpacePtr colorSpace);
void* CreateProfile_CalLab(ADP::ColorSpacePtr colorSpace);
// The CMYK output profile, read anew from the resource folder on every call.
// Lookup and file errors pass through ("KOB::externalResourceNotFound" with
// the relative path when no resource folder holds it); bytes that are no
// profile: "MUZ::ERR_RESOURCE_DAMAGED".
void* CreateProfile_CMYKISOcoated_v2_bas();
// The whole CMYK profile file (same errors as above, but no profile check).
std::string ReadCMYKProfileFile();

// cmsReverseToneCurve of curve (a cmsToneCurve*) as a new curve the caller
// frees; a parametric curve's reversal is made once per process and copied.
// Null for a null curve or when the library fails.
void* ReverseToneCurve(const void* curve);

// Gives an RGB matrix-shaper profile made here (XYZ connection space, no
// table of its own) the table of its output direction, built once from its
// colorants and tone curves as Little CMS builds it for every transform into
// the profile: reversing the three curves (4,096 samples each) costs more
// than the rest of a transform. Converts exactly as before; the input
// direction and the profile's other tags stay as they are. False, and the
// profile unchanged, for any other profile or when the library fails.
bool StoreOutputPipeline(void* profile);
// Transforms made (KeptTransform and the conversions above) into profile, an
// RGB matrix-shaper output profile made here, go into a copy of it that
// carries that table, made at the first of them; the profile itself is left
// as it is. Until ForgetTransformsOf(profile).
void ConvertThroughOutputTable(void* profile);

// TYPE_GRAY_DBL, TYPE_RGB_DBL, TYPE_CMYK_DBL or TYPE_Lab_DBL for the
// profile's colour space, with one extra channel when extraChannel.
// "MUZ::ERR_WRONG_PARAM" for a null profile, and with the signature as a
// signed number for any other colour space.
uint32_t GetLCMSFormat(void* profile, bool extraChannel);
// Channels of the profile's colour space: 1, 3 (RGB and Lab) or 4; 0 for any
// other colour space or a null profile.
uint32_t GetLCMSChannels(void* profile);

// pixelCount pixels from in (from's units) to out (to's units, unscaled).
void GetColors(uint32_t pixelCount, void* from, const double* in, void* to, double* out);
// valueCount / channels(from) pixels; results scaled to 0..1 (Lab as is).
void GetColorArray(uint32_t valueCount, void* from, const double* in, void* to, double* out);
// One colour each; out is resized to the output's component count.
void GetGrayColor(void* from, const double* in, void* to, std::vector<double>& out);
void GetRGBColor(void* from, const double* in, void* to, std::vector<double>& out);
void GetCMYKColor(void* from, const double* in, void* to, std::vector<double>& out);
void GetLABColor(void* from, const double* in, void* to, std::vector<double>& out);
// count must equal the channel count of to's colour space.
void GetIccColor(void* from, const double* in, void* to, std::vector<double>& out, int count);

// The Little CMS intent of the thread's current rendering intent
// (Colors::IntentScope).
uint32_t CurrentLCMSIntent();

// A transform between two profiles in the given formats and flags under the
// thread's current intent, its black points compensated between CMYK and RGB
// or gray (as for every transform of the service), made once and kept among
// the last few made (the same profiles, formats, flags and intent find it
// again). Little CMS copies its one-colour memo per call, so threads may
// share it. "MUZ::ERR_WRONG_PARAM" when the library makes none.
std::shared_ptr<void> KeptTransform(void* from, uint32_t inFormat, void* to, uint32_t outFormat, uint32_t flags);

// Drops the remembered transforms made from or to profile; called before the
// profile is closed, so that a later profile at the same address never
// finds them.
void ForgetTransformsOf(void* profile);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
