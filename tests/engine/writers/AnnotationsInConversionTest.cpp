// What a page's annotations leave in its conversions. A signature field is
// a form field: the formats with pictures show its look drawn into the page
// as a picture (unless the options leave form fields out), and the text and
// table formats, which have no place for pictures, leave it out. Other
// annotations (a free-text note, a stamp) are not part of the page's own
// content: no format writes their looks or their words. The page's own text
// is kept in every format.
#include "tests/engine/EngineTestSupport.h"

#include <fstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string AnnotsProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }

// Converts the fixture to the format; the output path, or "" on failure.
std::string AnnotsConvert(const std::string& dir, const std::string& pdf, const std::string& format,
                          const std::string& settings) {
  const std::string out = dir + "/out-" + format + (settings.empty() ? "" : "-set") + "." + format;
  int status = -1;
  if (format == "txt")
    RunCommand("'" + AnnotsProbe() + "' txt '" + pdf + "'" + settings + " > '" + out + "' 2>/dev/null", &status);
  else
    RunCommand("'" + AnnotsProbe() + "' convert '" + pdf + "' --to " + format + " --out '" + out + "'" + settings +
                   " >/dev/null 2>&1",
               &status);
  return status == 0 ? out : std::string();
}

// The fill colours of the fixture's looks, as the pictures of an output
// hold them: which of the signature's, the free text's and the stamp's
// boxes any picture of the output shows (a word each, "none" for none).
// Pictures are the package's media, an RTF's PNG data and the files of a
// web page's folder.
std::string AnnotsLooksShown(const std::string& dir, const std::string& out) {
  const std::string script = dir + "/looks.py";
  {
    std::ofstream file(script);
    file << "import sys, io, os, re, zipfile, binascii, glob\n"
            "from PIL import Image\n"
            "f = sys.argv[1]\n"
            "data = []\n"
            "if zipfile.is_zipfile(f):\n"
            "    z = zipfile.ZipFile(f)\n"
            "    data = [z.read(n) for n in z.namelist() if re.search(r'\\.(png|jpe?g|bmp|gif)$', n, re.I)]\n"
            "elif f.endswith('.rtf'):\n"
            "    text = open(f, encoding='latin-1').read()\n"
            "    data = [binascii.unhexlify(re.sub(r'\\s', '', h))\n"
            "            for h in re.findall(r'\\\\pngblip\\S*\\s+([0-9a-fA-F\\s]+)\\}', text)]\n"
            "elif f.endswith('.html'):\n"
            "    folder = f[:-5] + '_files'\n"
            "    data = [open(p, 'rb').read() for p in sorted(glob.glob(folder + '/*'))]\n"
            "looks = {'signature': (217, 230, 255), 'freetext': (255, 255, 204), 'stamp': (204, 255, 204)}\n"
            "shown = set()\n"
            "for d in data:\n"
            "    try:\n"
            "        im = Image.open(io.BytesIO(d)).convert('RGB')\n"
            "    except Exception:\n"
            "        continue\n"
            "    im.thumbnail((400, 400))\n"
            "    for (r, g, b) in im.getdata():\n"
            "        for name, (R, G, B) in looks.items():\n"
            "            if abs(r - R) <= 8 and abs(g - G) <= 8 and abs(b - B) <= 8:\n"
            "                shown.add(name)\n"
            "sys.stdout.write(' '.join(sorted(shown)) or 'none')\n";
  }
  return RunCommand("/usr/bin/python3 '" + script + "' '" + out + "' 2>&1");
}

std::string AnnotsTextOf(const std::string& out) {
  return RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/converted_text.py' '" + out +
                    "' 2>/dev/null");
}

TEST(AnnotationsInConversion, SignatureLookAsPictureOtherAnnotationsLeftOut) {
  const std::string dir = MakeScratchDir("annots-conversion");
  const std::string pdf = dir + "/annots.pdf";
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_annots_fixture.py' '" + pdf +
             "'");
  ASSERT_TRUE(Exists(pdf));
  // A viewer shows every look: pdftotext reads the words of all three.
  const std::string peer = RunCommand("pdftotext '" + pdf + "' - 2>/dev/null");
  for (const char* words : {"Body of the page", "Reviewer note here", "APPROVED", "Signed by Dana Levi"})
    ASSERT_NE(peer.find(words), std::string::npos) << words << " in\n" << peer;
  struct AnnotsFormat {
    const char* format;
    // Whether the format draws form fields into its pictures.
    bool pictures;
  };
  const AnnotsFormat formats[] = {{"docx", true}, {"odt", true},   {"rtf", true},  {"pptx", true},
                                  {"html", true}, {"txt", false},  {"xlsx", false}, {"ods", false},
                                  {"dsv", false}, {"table", false}};
  for (const AnnotsFormat& f : formats) {
    for (const bool fieldsLeftOut : {false, true}) {
      SCOPED_TRACE(std::string(f.format) + (fieldsLeftOut ? " with form fields ignored" : ""));
      const std::string out =
          AnnotsConvert(dir, pdf, f.format, fieldsLeftOut ? " --set FormConversionMethod1=ignore" : "");
      ASSERT_FALSE(out.empty());
      const std::string text = AnnotsTextOf(out);
      EXPECT_NE(text.find("Body of the page"), std::string::npos) << text;
      // No annotation's words become the document's text: the signature's
      // are in its picture, the others' nowhere.
      for (const char* words : {"Reviewer", "APPROVED", "Dana Levi"})
        EXPECT_EQ(text.find(words), std::string::npos) << words << " in\n" << text;
      EXPECT_EQ(AnnotsLooksShown(dir, out), f.pictures && !fieldsLeftOut ? "signature" : "none");
    }
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
