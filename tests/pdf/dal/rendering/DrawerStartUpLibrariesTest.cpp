// The page drawer's process maps only the libraries a page needs: a plain
// page pulls in neither the XML stack nor OpenJPEG, jbig2dec or libcrypto,
// and a JPEG 2000 or JBIG2 image or an encrypted document still draws, its
// library then being opened on demand. libtiff is the exception: the object
// layer's start silences its messages, so it is there from the start. A
// library creeping back into the start-up (an object of a unity group
// dragging its neighbours' references along, a direct call past the
// on-demand loader) shows here.
#include "pdf/cos/filter/JBIG2.h"
#include "pdf/cos/filter/JpxStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace Filter = Brevanteclor::MUZ::COS::Filter;

// A one-page document: a blue square, and over it the image (a stream
// dictionary's entries and its coded bytes) when there is one.
std::string PagePdf(const std::string& path, const std::string& imageEntries = "", const std::string& imageBytes = "") {
  const bool image = !imageEntries.empty();
  const std::string content =
      std::string("0 0 1 rg 10 10 50 50 re f") + (image ? " q 100 0 0 80 90 10 cm /Im1 Do Q" : "");
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R") +
          (image ? " /Resources << /XObject << /Im1 5 0 R >> >>" : "") + " >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  if (image)
    objects.push_back("<< /Type /XObject /Subtype /Image " + imageEntries + " /Length " +
                      std::to_string(imageBytes.size()) + " >>\nstream\n" + imageBytes + "\nendstream");
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << pdf;
  return path;
}

struct Drawn {
  bool ok = false;    // the drawer said so on its standard output
  std::string said;   // the drawer's own lines
  std::string loaded; // the loader's lines on the files it looked up and mapped

  // Whether the loader mapped a library whose file name holds name (a look-up
  // that found nothing, as a check for an already loaded library, does not count).
  bool Mapped(const std::string& name) const {
    size_t start = 0;
    while (start < loaded.size()) {
      size_t end = loaded.find('\n', start);
      if (end == std::string::npos)
        end = loaded.size();
      const std::string line = loaded.substr(start, end - start);
      if (line.find(name) != std::string::npos &&
          (line.find("generating link map") != std::string::npos || line.find("calling init") != std::string::npos))
        return true;
      start = end + 1;
    }
    return false;
  }
};

// cosprobe render of page 1, the loader telling which files it opened.
Drawn Draw(const std::string& pdf, const std::string& out, const std::string& password = "") {
  const std::string command = "LD_DEBUG=files '" TOVI_BIN_DIR "/cosprobe' render '" + pdf +
                              "' --page 1 --dpi 72 --out '" + out + "'" +
                              (password.empty() ? "" : " --password '" + password + "'") + " 2>&1";
  Drawn drawn;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return drawn;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    const std::string line = buffer;
    if (line.find("\"ok\":true") != std::string::npos)
      drawn.ok = true;
    if (line.compare(0, 2, "{\"") == 0)
      drawn.said += line;
    if (line.find("file=") != std::string::npos || line.find("calling init") != std::string::npos)
      drawn.loaded += line;
  }
  drawn.ok = pclose(pipe) == 0 && drawn.ok;
  return drawn;
}

class DrawerStartUpLibrariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(TOVI_BIN_DIR "/cosprobe"))
      GTEST_SKIP() << "cosprobe is not built";
    dir = std::filesystem::temp_directory_path() / ("tovi-startup-libs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code error;
    if (!dir.empty())
      std::filesystem::remove_all(dir, error);
  }
  std::filesystem::path dir;
};

// The picture of a P6 file, empty when it cannot be read.
std::vector<unsigned char> Pixels(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  width = height = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  if (magic != "P6" || width <= 0 || height <= 0)
    return {};
  std::vector<unsigned char> pixels(size_t(width) * height * 3);
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
  return in.good() ? pixels : std::vector<unsigned char>();
}

TEST_F(DrawerStartUpLibrariesTest, PlainPageMapsNoXmlJpxJbig2NorCrypto) {
  const Drawn drawn = Draw(PagePdf((dir / "plain.pdf").string()), (dir / "plain.ppm").string());
  ASSERT_TRUE(drawn.ok) << drawn.loaded;
  ASSERT_TRUE(drawn.Mapped("libc.so.6")) << "the loader said nothing: " << drawn.loaded;
  EXPECT_TRUE(drawn.Mapped("libtiff.so")) << "the start silences libtiff: " << drawn.loaded;
  for (const char* library : {"libPocoXML", "libPocoFoundation", "libpcre", "libopenjp2", "libjbig2dec", "libcrypto"})
    EXPECT_FALSE(drawn.Mapped(library)) << library << " loaded for a plain page";
}

// A black and white picture, a 16 x 16 checker of 8-pixel squares, coded
// JPEG 2000 or JBIG2: the page draws, the library that decodes it is opened
// then (and the other one still not), and the picture shows both colours.
TEST_F(DrawerStartUpLibrariesTest, JpxAndJbig2ImagesOpenTheirLibraryOnDemand) {
  const uint32_t size = 16;
  std::vector<uint32_t> grey(size * size);
  std::string bits(size / 8 * size, '\0'); // one bit a pixel, 1 white
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x)
      if ((x / 8 + y / 8) % 2 == 0) {
        grey[y * size + x] = 255;
        bits[y * (size / 8) + x / 8] |= static_cast<char>(0x80 >> (x % 8));
      }
  const std::string jpx = Filter::JpxStream::Encode(grey, size, size, 1, 8, Filter::JpxStream::ColorSpace::Gray, 100);
  std::string jbig2 = bits;
  Brevanteclor::MUZ::COS::ObjectPtr jbig2Parms;
  Filter::JBIG2Encode(jbig2, jbig2Parms, size, size, 1);
  const std::string dimensions = "/Width " + std::to_string(size) + " /Height " + std::to_string(size);
  const struct {
    const char* name;
    std::string entries;
    std::string bytes;
    const char* opened;
    const char* notOpened;
  } cases[] = {
      {"jpx", dimensions + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /JPXDecode", jpx, "libopenjp2",
       "libjbig2dec"},
      {"jbig2", dimensions + " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /JBIG2Decode", jbig2, "libjbig2dec",
       "libopenjp2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    const std::string out = (dir / (std::string(c.name) + ".ppm")).string();
    const Drawn drawn = Draw(PagePdf((dir / (std::string(c.name) + ".pdf")).string(), c.entries, c.bytes), out);
    ASSERT_TRUE(drawn.ok) << drawn.loaded;
    EXPECT_TRUE(drawn.Mapped(c.opened)) << drawn.loaded;
    EXPECT_FALSE(drawn.Mapped(c.notOpened)) << drawn.loaded;
    // The picture covers x 90..190, y 10..90 of the 200 x 100 page (72 dpi:
    // one pixel a point): the left half of its upper half is white, the
    // right half black.
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = Pixels(out, width, height);
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 100);
    auto level = [&](int x, int y) { return pixels[(size_t(y) * width + x) * 3 + 1]; };
    EXPECT_GT(level(110, 25), 200) << "white square";
    EXPECT_LT(level(170, 25), 60) << "black square";
  }
}

TEST_F(DrawerStartUpLibrariesTest, FaxImageDrawsThroughTiff) {
  const std::string fax = TOVI_CORPUS_DIR "/sample-files/007-imagemagick-images/imagemagick-CCITTFaxDecode.pdf";
  if (!std::filesystem::exists(fax))
    GTEST_SKIP() << "corpus file missing";
  const std::string out = (dir / "fax.ppm").string();
  const Drawn drawn = Draw(fax, out);
  ASSERT_TRUE(drawn.ok) << drawn.loaded;
  EXPECT_TRUE(drawn.Mapped("libtiff.so")) << drawn.loaded;
  // The fax image is black and white: some pixel of the picture is dark.
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = Pixels(out, width, height);
  ASSERT_FALSE(pixels.empty());
  bool dark = false;
  for (unsigned char c : pixels)
    dark = dark || c < 64;
  EXPECT_TRUE(dark);
}

// The user password of an encrypted file is checked and its streams
// decrypted through libcrypto, opened for it; the page shows its text (some
// dark pixels on the white page), which it cannot without decryption.
TEST_F(DrawerStartUpLibrariesTest, EncryptedDocumentOpensLibcryptoOnDemand) {
  const std::string file =
      TOVI_CORPUS_DIR "/sample-files/005-libreoffice-writer-password/libreoffice-writer-password.pdf";
  if (!std::filesystem::exists(file))
    GTEST_SKIP() << "corpus file missing";
  const std::string out = (dir / "password.ppm").string();
  const Drawn drawn = Draw(file, out, "openpassword");
  ASSERT_TRUE(drawn.ok) << drawn.loaded;
  EXPECT_TRUE(drawn.Mapped("libcrypto.so")) << drawn.loaded;
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = Pixels(out, width, height);
  ASSERT_FALSE(pixels.empty());
  size_t dark = 0;
  for (unsigned char c : pixels)
    dark += c < 128 ? 1 : 0;
  EXPECT_GT(dark, 100u);
  // A wrong password is refused, through the same library.
  const Drawn refused = Draw(file, (dir / "refused.ppm").string(), "not-the-password");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.said.find("MUZ::ERR_PDF_WRONG_PASSWORD"), std::string::npos) << refused.said;
}

} // namespace
