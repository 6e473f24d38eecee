// The image wrapper: inline and XObject images, their queries and whole-image
// pixels, and the images of real files against pdfimages and mutool.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

// Runs the image wrapper on inline bytes, on XObject streams built in memory, and on images of
// real PDF files that pdfimages or mutool has already decoded. The in-memory tests check sizes,
// reported depths and colour spaces, and the error code raised for refused input. The corpus tests
// let the tool write into a work directory, find the same image by object number, and compare its
// samples with GetPixels, allowing a difference of one per byte. They hold the core's lock while
// they read objects and pixels. GetPixels fills a string that the tests reuse between calls, so
// the size checks also show that older content is replaced.
std::shared_ptr<DAL::Core> SharedCore() { return std::shared_ptr<DAL::Core>(NewCore().release()); }

// Builds a stream that belongs to no document. Nothing here checks that the data fits the stated
// size and depth, which lets a test claim 100000 by 100000 pixels over four bytes.
ADP::Stream_XObject_ImagePtr XObject(uint32_t width, uint32_t height, uint8_t bits, ADP::ColorSpacePtr space,
                                     const std::string& data) {
  ADP::Stream_XObject_ImagePtr image;
  image.New();
  image->Width = width;
  image->Height = height;
  image->BitsPerComponent = bits;
  image->ColorSpace = space;
  image->SetData(data);
  return image;
}

// Object numbers of the images pdfimages lists, in its order.
std::vector<int> ListedObjects(const std::string& path) {
  std::string text;
  Run("pdfimages -list '" + path + "'", &text);
  std::istringstream lines(text);
  std::string line;
  std::vector<int> objects;
  int row = 0;
  while (std::getline(lines, line)) {
    // The listing opens with a row of column names and a row of dashes, so objects start at the
    // third line.
    if (++row <= 2)
      continue;
    std::istringstream fields(line);
    std::vector<std::string> f;
    std::string field;
    while (fields >> field)
      f.push_back(field);
    // Counting from 0, field 10 is the object number, after page, num, type, width, height, color,
    // comp, bpc, enc and interp. Shorter rows are skipped, and an empty listing gives an empty
    // vector, which the caller asserts against.
    if (f.size() > 10)
      objects.push_back(std::stoi(f[10]));
  }
  return objects;
}

void ExpectWithinOne(const std::string& actual, const std::vector<uint8_t>& expected, const std::string& what) {
  // A size mismatch leaves the helper here, before the loop could index past the end of the
  // shorter buffer.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  size_t off = 0;
  // The cast to uint8_t matters where char is signed: byte 0xff would otherwise read as -1 and lie
  // 256 away from 255. Differences are counted, so a bad image gives one failure instead of one
  // per byte.
  for (size_t i = 0; i < expected.size(); ++i)
    if (std::abs(int(uint8_t(actual[i])) - int(expected[i])) > 1)
      ++off;
  EXPECT_EQ(off, 0u) << what;
}

// The component count of the colour space a profile's header names, as
// Little CMS reads it; 0 when Little CMS cannot open the profile.
unsigned ProfileChannels(const std::string& bytes) {
  cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  if (profile == nullptr)
    return 0;
  // The count comes from the header's signature alone, for example 1 for gray and 3 for RGB, so it
  // can differ from the N that the PDF stream states.
  const unsigned channels = cmsChannelsOf(cmsGetColorSpace(profile));
  cmsCloseProfile(profile);
  return channels;
}

} // namespace

TEST(DalImage, InlineImages) {
  const DAL::Core::Ptr core = SharedCore();
  const ADP::ColorSpacePtr rgb = Space(ADP::ColorSpace::DeviceRGB);
  // 10 x 10 pixels of three 8-bit samples need exactly these 300 bytes.
  const DAL::Image image(core, 10, 10, 8, rgb, {}, std::string(300, '\x40'));
  EXPECT_EQ(image.GetWidth(), 10u);
  EXPECT_EQ(image.GetHeight(), 10u);
  EXPECT_EQ(image.GetBPC(), DAL::BPC_8);
  EXPECT_EQ(image.GetColorSpace(), DAL::GetDeviceRGBCS());
  // The leftover text shows that GetPixels replaces the string: appending would give 303 bytes,
  // not 300.
  std::string pixels = "old";
  image.GetPixels(DAL::sRGB, DAL::BPC_8, pixels);
  EXPECT_EQ(pixels.size(), 300u);
  // One gray channel at two bytes per sample gives 10 x 10 x 2 = 200 bytes.
  image.GetPixels(DAL::gsGamma_2_2, DAL::BPC_16, pixels);
  EXPECT_EQ(pixels.size(), 200u);
  // Short inline data reads as zero samples beyond its end.
  const DAL::Image shortImage(core, 2, 2, 8, Space(ADP::ColorSpace::DeviceGray), {}, std::string("\x80", 1));
  // Gray samples read into the device gray space keep their values, so the filled-in zeros show up
  // directly in the result.
  shortImage.GetPixels(DAL::GetDeviceGrayCS(), DAL::BPC_8, pixels);
  EXPECT_EQ(pixels, std::string("\x80\x00\x00\x00", 4));

  // The accepted form of an inline Indexed space: a direct device base and a lookup string, here
  // one RGB entry of three bytes. Each of the next three spaces departs from it in one respect and
  // is refused below.
  ADP::ColorSpacePtr indexed = Space(ADP::ColorSpace::Indexed);
  indexed->indexedBase = Space(ADP::ColorSpace::DeviceRGB);
  indexed->lookupString = "abc";
  EXPECT_EQ(CodeOf([&] { DAL::Image(core, 1, 1, 8, indexed, {}, "x"); }), "");
  ADP::ColorSpacePtr overCal = Space(ADP::ColorSpace::Indexed);
  overCal->indexedBase = Space(ADP::ColorSpace::CalRGB);
  overCal->lookupString = "abc";
  ADP::ColorSpacePtr withStream = Space(ADP::ColorSpace::Indexed);
  withStream->indexedBase = Space(ADP::ColorSpace::DeviceRGB);
  withStream->lookupStream.New();
  ADP::ColorSpacePtr indirectBase = Space(ADP::ColorSpace::Indexed);
  indirectBase->indexedBase = Space(ADP::ColorSpace::DeviceRGB);
  // Adding the base to the document makes it an indirect object. That is its only difference from
  // the accepted space above.
  core->GetDocument().AddNewObject(indirectBase->indexedBase);
  indirectBase->lookupString = "abc";
  ADP::ColorSpacePtr indirect = Space(ADP::ColorSpace::CalRGB);
  core->GetDocument().AddNewObject(indirect);

  // An empty code means that construction must succeed. The data field is the entry at index 1 of
  // the error's data, such as the offending bit depth, and is empty where none is expected.
  struct Case {
    std::string name;
    std::function<void()> make;
    std::string code;
    std::string data;
  };
  // The case with width 0 also passes 3 bits. Its empty data, where the "3 bits" case has "3",
  // shows that the size is refused before the depth is looked at.
  const std::vector<Case> cases = {
      {"3 bits", [&] { DAL::Image(core, 1, 1, 3, rgb, {}, "xyz"); }, "MUZ::ERR_WRONG_PARAM", "3"},
      {"0 bits", [&] { DAL::Image(core, 1, 1, 0, rgb, {}, "xyz"); }, "MUZ::ERR_WRONG_PARAM", "0"},
      {"width 0 before the depth", [&] { DAL::Image(core, 0, 1, 3, rgb, {}, "xyz"); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"no core", [&] { DAL::Image(nullptr, 1, 1, 8, rgb, {}, "xyz"); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"Indexed over CalRGB", [&] { DAL::Image(core, 1, 1, 8, overCal, {}, "x"); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"Indexed with a stream", [&] { DAL::Image(core, 1, 1, 8, withStream, {}, "x"); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"Indexed over an indirect base", [&] { DAL::Image(core, 1, 1, 8, indirectBase, {}, "x"); },
       "MUZ::ERR_WRONG_PARAM", ""},
      {"direct ICCBased", [&] { DAL::Image(core, 1, 1, 8, ICCSpace("x", 3), {}, "xyz"); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"indirect space of any kind", [&] { DAL::Image(core, 1, 1, 8, indirect, {}, "xyz"); }, "", ""},
      {"empty data", [&] { DAL::Image(core, 1, 1, 8, rgb, {}, ""); }, "MUZ::ERR_WRONG_PARAM", ""},
  };
  // Each constructor call runs twice, once for the code and once for the data, so a case must not
  // change the spaces it captures.
  for (const Case& c : cases) {
    EXPECT_EQ(CodeOf(c.make), c.code) << c.name;
    EXPECT_EQ(DataOf(c.make, 1), c.data) << c.name;
  }
}

TEST(DalImage, XObjectImages) {
  const DAL::Core::Ptr core = SharedCore();
  // A 1-bit row of 3 pixels fills one byte, so two rows take 2 bytes. Without a colour space the
  // image can still be constructed and asked for its size; the other queries below fail, each with
  // its own code.
  const DAL::Image mask(core, XObject(3, 2, 1, ADP::ColorSpacePtr(), std::string(2, '\xff')));
  EXPECT_EQ(mask.GetWidth(), 3u);
  EXPECT_EQ(mask.GetHeight(), 2u);
  std::string pixels;
  EXPECT_EQ(CodeOf([&] { mask.GetBPC(); }), "MUZ::ERR_PDF_RESOURCE_DAMAGED");
  EXPECT_EQ(CodeOf([&] { mask.GetColorSpace(); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { mask.GetPixels(DAL::sRGB, DAL::BPC_8, pixels); }), "MUZ::ERR_MM_GENERAL_FAILURE");

  ADP::ColorSpacePtr indexed = Space(ADP::ColorSpace::Indexed);
  indexed->indexedBase = Space(ADP::ColorSpace::DeviceGray);
  indexed->hiVal = 15;
  indexed->lookupString = std::string(16, '\x20');
  // Five 4-bit indices take 20 bits, rounded up to 3 bytes. They are all index 0, so every pixel
  // becomes the first palette entry, 0x20.
  const DAL::Image palette(core, XObject(5, 1, 4, indexed, std::string(3, '\0')));
  // An Indexed image reports the depth of its palette entries, not the 4 bits of its indices. For
  // the same reason a 12-bit Indexed image is accepted below, while 12-bit DeviceGray is an
  // inconsistency.
  EXPECT_EQ(palette.GetBPC(), DAL::BPC_8);
  palette.GetPixels(DAL::GetDeviceGrayCS(), DAL::BPC_8, pixels);
  EXPECT_EQ(pixels, std::string(5, '\x20'));
  EXPECT_EQ(CodeOf([&] { DAL::Image(core, XObject(1, 1, 12, indexed, "x")).GetBPC(); }), "");
  const DAL::Image twelve(core, XObject(1, 1, 12, Space(ADP::ColorSpace::DeviceGray), "xy"));
  EXPECT_EQ(CodeOf([&] { twelve.GetBPC(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([&] { twelve.GetBPC(); }, 1), "12");
  // The bytes "x" are no ICC profile, yet the query answers, and it answers sRGB even for four
  // components.
  EXPECT_EQ(DAL::Image(core, XObject(1, 1, 8, ICCSpace("x", 4), "x")).GetColorSpace(), DAL::sRGB);
  EXPECT_EQ(DAL::Image(core, XObject(1, 1, 1, Space(ADP::ColorSpace::DeviceGray), "x")).GetBPC(), DAL::BPC_1);
  // Three pixels wide: CMYK rows of 12 bytes, 16-bit gray rows of 6.
  const DAL::Image cmyk(core, XObject(3, 2, 8, Space(ADP::ColorSpace::DeviceCMYK), std::string(24, '\x10')));
  cmyk.GetPixels(DAL::CMYK, DAL::BPC_8, pixels);
  EXPECT_EQ(pixels.size(), 24u);
  // Two rows of 6 bytes make 12. Padding the rows to a multiple of four would make 16.
  cmyk.GetPixels(DAL::gsGamma_1_8, DAL::BPC_16, pixels);
  EXPECT_EQ(pixels.size(), 12u);
  EXPECT_EQ(CodeOf([&] { DAL::Image(core, ADP::Stream_XObject_ImagePtr()); }), "MUZ::ERR_WRONG_PARAM");
  // A size the data cannot back is refused before anything is allocated.
  const DAL::Image huge(core, XObject(100000, 100000, 8, Space(ADP::ColorSpace::DeviceRGB), "tiny"));
  EXPECT_EQ(CodeOf([&] { huge.GetPixels(DAL::sRGB, DAL::BPC_8, pixels); }), "MUZ::ERR_NOT_ENOUGH_MEMORY");
  // The string still held the 12 bytes of the gray conversion above, so the failed call must have
  // emptied it.
  EXPECT_TRUE(pixels.empty());
}

TEST(DalImage, CorpusImagesMatchPdfimages) {
  const std::string corpus = std::string(TOVI_CORPUS_DIR) + "/sample-files/";
  const std::vector<std::string> files = {
      "007-imagemagick-images/imagemagick-images.pdf", "007-imagemagick-images/imagemagick-ASCII85Decode.pdf",
      "007-imagemagick-images/imagemagick-CCITTFaxDecode.pdf", "007-imagemagick-images/imagemagick-lzw.pdf",
      "019-grayscale-image/grayscale-image.pdf"};
  size_t compared = 0;
  for (const std::string& file : files) {
    const std::string path = corpus + file;
    const std::string dir = WorkDir("pdfimages");
    ASSERT_EQ(AdpTestSupport::Run("pdfimages -png '" + path + "' '" + dir + "/im'"), 0) << file;
    const std::vector<int> objects = ListedObjects(path);
    ASSERT_FALSE(objects.empty()) << file;
    const DAL::Document::Ptr document = OpenDocumentFile(path);
    const DAL::Core::Ptr core = document->GetCore();
    // Declared after the document and the core, the lock is released before either of them goes.
    DAL::Core::AutoLock lock(core);
    for (size_t i = 0; i < objects.size(); ++i) {
      char name[32];
      // pdfimages numbers its output from 000 in the order of its listing, so file i and
      // objects[i] are the same image.
      std::snprintf(name, sizeof name, "/im-%03zu.png", i);
      Png png;
      ASSERT_TRUE(ReadPng(ReadFile(dir + name), png)) << file << name;
      if (png.channels == 3) {
        // pdfimages writes some gray images as RGB with three equal samples.
        std::vector<uint8_t> gray(png.pixels.size() / 3);
        for (size_t p = 0; p < gray.size(); ++p) {
          // Only true gray may be folded to one channel. A coloured pixel stops the test here
          // instead of being reduced to its red sample.
          ASSERT_EQ(png.pixels[3 * p], png.pixels[3 * p + 1]);
          ASSERT_EQ(png.pixels[3 * p], png.pixels[3 * p + 2]);
          gray[p] = png.pixels[3 * p];
        }
        png.pixels.swap(gray);
        png.channels = 1;
      }
      const ADP::Stream_XObject_ImagePtr xobject(core->GetDocument(), RefTo(objects[i]), true);
      ASSERT_FALSE(xobject.IsEmpty());
      const DAL::Image image(core, xobject);
      const ADP::ColorSpacePtr space = xobject->ColorSpace;
      const std::string what = file + " image " + std::to_string(i);
      std::string pixels;
      // The profile is used only if it opens and its channel count equals N. With N = 1, a gray
      // profile gives 1 and passes, an RGB profile gives 3, and an unreadable one gives 0; the
      // last two take the device branch. The type test comes first because iccProfile is read only
      // for ICCBased spaces.
      const bool managed = space->type == ADP::ColorSpace::ICCBased &&
                           ProfileChannels(space->iccProfile->GetData()) == space->iccProfile->N;
      if (managed) {
        // Colour-managed: our gray pixels are Little CMS's transform of
        // pdfimages' samples through the embedded profile.
        image.GetPixels(DAL::gsGamma_2_2, DAL::BPC_8, pixels);
        const std::string& bytes = space->iccProfile->GetData();
        cmsHPROFILE embedded = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
        cmsHPROFILE gray = Gray(2.2);
        cmsHTRANSFORM t = cmsCreateTransform(embedded, TYPE_GRAY_8, gray, TYPE_GRAY_8, INTENT_RELATIVE_COLORIMETRIC, 0);
        ASSERT_NE(t, nullptr) << what;
        std::vector<uint8_t> expected(png.pixels.size());
        cmsDoTransform(t, png.pixels.data(), expected.data(), static_cast<cmsUInt32Number>(expected.size()));
        cmsDeleteTransform(t);
        cmsCloseProfile(embedded);
        cmsCloseProfile(gray);
        ExpectWithinOne(pixels, expected, what);
      } else {
        // Device spaces (DeviceGray, Indexed over DeviceGray, and the gray
        // alternate of an ICC space whose profile is no gray profile): the samples.
        image.GetPixels(DAL::GetDeviceGrayCS(), DAL::BPC_8, pixels);
        ExpectWithinOne(pixels, png.pixels, what);
      }
      ++compared;
    }
  }
  // A fixed total keeps the test from passing when the listings shrink and fewer images are
  // compared.
  EXPECT_EQ(compared, 10u);
}

TEST(DalImage, CorpusCMYKImageMatchesMutool) {
  // pdfimages writes this Indexed CMYK image as RGB without colour management;
  // mutool extract writes its CMYK samples.
  const std::string path = std::string(TOVI_CORPUS_DIR) + "/sample-files/023-cmyk-image/cmyk-image.pdf";
  const std::string dir = WorkDir("mutool");
  // mutool extract writes into the current directory, hence the change of directory first.
  ASSERT_EQ(AdpTestSupport::Run("cd '" + dir + "' && mutool extract '" + path + "' >/dev/null 2>&1"), 0);
  // The number in the name is the object number, the same 5 that RefTo receives below.
  const std::string pam = ReadFile(dir + "/image-0005.pam");
  const size_t header = pam.find("ENDHDR\n");
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(pam.find("TUPLTYPE CMYK"), std::string::npos);
  // The samples start right after the seven characters of "ENDHDR" and its newline.
  const std::vector<uint8_t> expected(pam.begin() + header + 7, pam.end());
  const DAL::Document::Ptr document = OpenDocumentFile(path);
  const DAL::Core::Ptr core = document->GetCore();
  DAL::Core::AutoLock lock(core);
  const DAL::Image image(core, ADP::Stream_XObject_ImagePtr(core->GetDocument(), RefTo(5), true));
  EXPECT_EQ(image.GetColorSpace(), DAL::CMYK);
  std::string pixels;
  image.GetPixels(DAL::CMYK, DAL::BPC_8, pixels);
  EXPECT_EQ(pixels.size(), size_t(756) * 1008 * 4);
  ExpectWithinOne(pixels, expected, "cmyk-image");
  // Its sRGB pixels are the palette through the CMYK profile: spot-check one.
  std::string rgb;
  image.GetPixels(DAL::sRGB, DAL::BPC_8, rgb);
  std::vector<double> colour;
  // The converter takes components from 0 to 1, so byte 255 becomes 1.0. The base space is passed
  // because pixels already holds CMYK samples, not palette indices.
  core->GetColors().ConvertColor(
      image.GetImageADP()->ColorSpace->indexedBase,
      {uint8_t(pixels[0]) / 255.0, uint8_t(pixels[1]) / 255.0, uint8_t(pixels[2]) / 255.0, uint8_t(pixels[3]) / 255.0},
      DAL::sRGB, colour, {}, {});
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(uint8_t(rgb[k]), colour[k] * 255, 1.0) << k;
}
