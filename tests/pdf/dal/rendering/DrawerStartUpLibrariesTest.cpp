// The page drawer's process maps only the libraries a page needs: a plain
// page pulls in neither the XML stack nor libtiff, and a CCITT fax image
// still draws, libtiff then being opened on demand. A library creeping back
// into the start-up (an object of a unity group dragging its neighbours'
// references along, a direct call past the on-demand loader) shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string PlainPagePdf(const std::string& path) {
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
      "<< /Length 20 >>\nstream\n0 0 1 rg 10 10 50 50 re f\nendstream"};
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
Drawn Draw(const std::string& pdf, const std::string& out) {
  const std::string command = "LD_DEBUG=files '" TOVI_BIN_DIR "/cosprobe' render '" + pdf +
                              "' --page 1 --dpi 72 --out '" + out + "' 2>&1";
  Drawn drawn;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return drawn;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    const std::string line = buffer;
    if (line.find("\"ok\":true") != std::string::npos)
      drawn.ok = true;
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

TEST_F(DrawerStartUpLibrariesTest, PlainPageMapsNoXmlNorTiff) {
  const Drawn drawn = Draw(PlainPagePdf((dir / "plain.pdf").string()), (dir / "plain.ppm").string());
  ASSERT_TRUE(drawn.ok) << drawn.loaded;
  ASSERT_TRUE(drawn.Mapped("libc.so.6")) << "the loader said nothing: " << drawn.loaded;
  for (const char* library : {"libPocoXML", "libPocoFoundation", "libpcre", "libtiff", "libLerc"})
    EXPECT_FALSE(drawn.Mapped(library)) << library << " loaded for a plain page";
}

TEST_F(DrawerStartUpLibrariesTest, FaxImageOpensTiffOnDemand) {
  const std::string fax = TOVI_CORPUS_DIR "/sample-files/007-imagemagick-images/imagemagick-CCITTFaxDecode.pdf";
  if (!std::filesystem::exists(fax))
    GTEST_SKIP() << "corpus file missing";
  const std::string out = (dir / "fax.ppm").string();
  const Drawn drawn = Draw(fax, out);
  ASSERT_TRUE(drawn.ok) << drawn.loaded;
  EXPECT_TRUE(drawn.Mapped("libtiff.so")) << drawn.loaded;
  // The fax image is black and white: some pixel of the picture is dark.
  std::ifstream in(out, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  ASSERT_EQ(magic, "P6");
  std::vector<char> pixels(size_t(width) * height * 3);
  in.read(pixels.data(), std::streamsize(pixels.size()));
  ASSERT_TRUE(in.good());
  bool dark = false;
  for (char c : pixels)
    dark = dark || static_cast<unsigned char>(c) < 64;
  EXPECT_TRUE(dark);
}

} // namespace
