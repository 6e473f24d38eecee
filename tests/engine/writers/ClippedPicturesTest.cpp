// Pictures that the page cuts with a clip outline other than a rectangle:
// written as objects, they must show only what the page shows.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// A page of 200 points a side with a red 16 by 16 image over 20..180 cut
// by a triangle (its corners at the box's top left, the middle of its top
// and its bottom left), as a PDF at path.
void WriteClippedImagePdf(const std::string& path) {
  const std::string content = "q 20 180 m 100 180 l 20 20 l h W n 160 0 0 160 20 20 cm /Im1 Do Q";
  std::string pixels;
  for (int i = 0; i < 256; ++i)
    pixels += std::string("\xff\x00\x00", 3);
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Im1 5 0 R >> >> "
      "/Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length " +
          std::to_string(pixels.size()) + " >>\nstream\n" + pixels + "\nendstream"};
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << pdf;
}

// Pixels (at 36 dpi) red in one of the two PDFs' first pages and not in the
// other, and the red pixels of the first; "" when a page cannot be drawn.
std::string RedPixelsApart(const std::string& a, const std::string& b, const std::string& dir) {
  return RunCommand("cd '" + dir + "' && pdftoppm -r 36 -f 1 -l 1 '" + a + "' ra && pdftoppm -r 36 -f 1 -l 1 '" + b +
                    "' rb && /usr/bin/python3 -c \"import glob\ndef load(p):\n d = open(glob.glob(p)[0], 'rb').read()"
                    ".split(b'\\n', 3)\n w, h = map(int, d[1].split())\n return w, h, d[3]\n"
                    "wa, ha, pa = load('ra*.ppm')\nwb, hb, pb = load('rb*.ppm')\n"
                    "red = lambda p, w, x, y: p[(y * w + x) * 3] > 200 and p[(y * w + x) * 3 + 1] < 80\n"
                    "print(sum(red(pa, wa, x, y) != red(pb, wb, x, y) for y in range(min(ha, hb)) "
                    "for x in range(min(wa, wb))), sum(red(pa, wa, x, y) for y in range(ha) for x in range(wa)))\"");
}

TEST(ClippedPictures, ReadersShowOnlyWhatTheClipLeaves) {
  // The image written as a picture of its own (not drawn into the page's
  // background): LibreOffice shows it cut to the triangle, where the page
  // has it.
  const std::string dir = MakeScratchDir("clipped-pictures");
  const std::string pdf = dir + "/clipped.pdf";
  WriteClippedImagePdf(pdf);
  const struct {
    const char* format;
    const char* part;
    const char* mark;
  } cases[] = {
      // One shape of the triangle's outline filled with the picture.
      {"docx", "word/document.xml", "<a:blipFill>"},
      {"odt", "content.xml", "<draw:polygon "},
      {"pptx", "ppt/slides/slide1.xml", "<a:blipFill>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string name = std::string("clipped.") + c.format;
    int status = -1;
    RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf + "' --to " + c.format + " --out '" +
                   dir + "/" + name + "' --set SmartVectGr=0 --set ImagesToBkgrnd=0 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(RunCommand("unzip -p '" + dir + "/" + name + "' " + c.part + " | grep -o '" + c.mark + "' | wc -l"),
              "1\n");
    RunCommand("cd '" + dir + "' && rm -rf lo && soffice -env:UserInstallation=file://" + dir +
               "/profile --headless --convert-to pdf --outdir lo '" + name + "' >/dev/null 2>&1");
    // 1600 red pixels in the triangle; a picture written whole shows as
    // many again beside it.
    EXPECT_EQ(RedPixelsApart(pdf, dir + "/lo/clipped.pdf", dir), "0 1600\n");
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
