// The presentation writer's conversion flow, package and slides.
#include "engine/writers/presentation/PDF2OOoImpress.h"

#include "common/SPI.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Draw.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/TokenRegions.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/OdfNamespaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brevanteclor {
namespace WRT {

namespace PDF2OOoImpressDetail {

// The same media type goes into the stored mimetype entry and into the manifest's root entry, so
// both places take it from this constant and cannot drift apart.
const char kMimeType[] = "application/vnd.oasis.opendocument.presentation";

// The namespaces of the two XML parts; the last ones in content only.
std::string Namespaces(bool content) {
  // These two prefixes are added to styles.xml and content.xml alike; the filter in the lambda
  // drops just xforms, xsd and xsi from styles.xml.
  static const char* const kPresentationOnly[][2] = {
      {"smil", "urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"},
      {"anim", "urn:oasis:names:tc:opendocument:xmlns:animation:1.0"}};
  std::string out;
  const auto add = [&](const char* const(&n)[2]) {
    const std::string prefix = n[0];
    if (!content && (prefix == "xforms" || prefix == "xsd" || prefix == "xsi"))
      return;
    out += "\n xmlns:" + prefix + "=\"" + n[1] + "\"";
  };
  for (const auto& n : kOdfNamespaces)
    add(n);
  for (const auto& n : kPresentationOnly)
    add(n);
  // The result starts with a line break and a blank, so callers append it straight to the element
  // name and follow it with the closing bracket.
  return out + "\n office:version=\"1.1\"";
}

// Pads with zeros to at least the given width: 7 with width 6 gives 000007. A longer number is
// written in full, so two ordinals can't share a name.
std::string Digits(size_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*zu", width, value);
  return text;
}

// Entry names as the package is given them; the archive stores each
// backslash as "/", the form the manifest and the links use (StoredName).
std::string BackgroundEntry(size_t ordinal) { return "Pictures\\bg" + Digits(ordinal, 6) + ".jpg"; }

// The base keeps the names at ten digits: counter 0 gives 1000000000.bmp and counter 12 gives
// 1000000012.bmp. The sum is taken in 64 bits, so no counter value can overflow it.
std::string PictureEntry(int32_t counter) { return "Pictures\\" + std::to_string(1000000000LL + counter) + ".bmp"; }

// Used wherever a name is linked or listed, while zip.OpenFile gets the backslash form; a link
// written without it would not match the stored entry.
std::string StoredName(std::string entry) {
  std::replace(entry.begin(), entry.end(), '\\', '/');
  return entry;
}

// A page side cut to whole points, as the slide size compares them.
uint32_t WholePoints(double side) {
  // Written as a negated comparison so that NaN is caught together with zero and negative sides.
  if (!(side > 0))
    return 0;
  // The limit comes before the cast, because converting a double beyond the range of uint32_t is
  // undefined. A side of 595.28 becomes 595.
  return static_cast<uint32_t>(std::min(side, 4294967295.0));
}

// Bytes of one picture's samples, as the cap counts them.
uint64_t SampleBytes(const ImageConverter& image) {
  // The first factor is widened so that the whole product is formed in 64 bits. Depths under 8
  // bits count as one byte a pixel; a 1000 by 500 picture at 24 bits counts 1,500,000 bytes.
  return static_cast<uint64_t>(image.GetWidth()) * image.GetHeight() * std::max<uint32_t>(1, image.GetBitsPerPixel() / 8);
}

} // namespace PDF2OOoImpressDetail

// One point is 2.54 / 72 cm, so 36 points with two decimals give 1.27cm. NaN and infinities become
// 0, and the clamp to a thousand million keeps the text well within the buffer with the three or
// six decimals used here.
std::string PDF2OOoImpress::Cm(double points, int decimals) {
  const double v = std::isfinite(points) ? points * 0.0352777778 : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*fcm", decimals, std::max(-1e9, std::min(1e9, v)));
  return text;
}

// Runs the whole conversion: checks the input, draws and tokenizes the pages one after the other,
// then hands over to CreateODP. Only the address of the options is kept, so they must outlive this
// object, while the page list is copied.
PDF2OOoImpress::PDF2OOoImpress(const ConversionPages& pages_, const Options& options_, const std::wstring& path,
                               ProgressMonitor* monitor)
    : pages(pages_), options(&options_), fontTrackers(std::make_shared<FontTrackers>()) {
  if (pages.empty())
    WRT_THROW(operationNotAvailable);
  // The second method is asked for when the first one says asControl, since the body writes
  // nothing but an empty forms element and has no controls to offer. Only asBitmap, from either
  // method, turns the form mode to 2.
  Options::FormConversionMethod method = options->GetFormConversionMethod1();
  if (method == Options::asControl)
    method = options->GetFormConversionMethod2();
  const int32_t formMode = method == Options::asBitmap ? 2 : 0;
  // Turned characters are drawn into the background, not into text boxes.
  Options drawing = *options;
  // Set on a copy, so the caller's options stay as they are; the copy is used for drawing alone
  // and later steps read the original through the options member.
  drawing.SetRotatedCharsToBkgrnd(true);
  const size_t n = pages.size();
  // This vector is indexed from 0, while drawers and tokenizers below are keyed by the page
  // ordinal from 1. CreateBackgroundPicture therefore subtracts one.
  backgroundParams.resize(n);
  for (Draw2ndPassParams& b : backgroundParams) {
    b.paintLargeImages = false;
    b.splitBackground = options->GetSplitBkgrImage();
    b.renderBackground = true;
  }
  {
    // With a single page this reporter gets no monitor, though DrawAndTokenize below is still
    // given it.
    ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, static_cast<int64_t>(n), ProgressMonitor::PreConversion);
    DrawParams params;
    params.text = true;
    params.images = false;
    params.vectors = false;
    params.vectorPictures = false;
    params.formFieldMode = formMode;
    params.reducedGlyphGapRows = params.plainTokens = params.forSpreadsheet = params.templateColumns = params.Flag10 =
        false;
    params.linesToRTF = options->GetLinesToRTF();
    params.shadingTiling = options->GetShadingTilingOn();
    params.glyphGeometries = true;
    for (size_t i = 1; i <= n; ++i) {
      const std::shared_ptr<Page>& page = pages[i - 1].page;
      if (!page)
        WRT_THROW(wrongParam);
      const std::shared_ptr<Draw> draw = page->CreateDraw();
      const std::shared_ptr<Tokenizer> tokenizer = Draw::DrawAndTokenize(draw, drawing, fontTrackers, params, monitor);
      // Marks what the user selected on the page. The later passes skip tokens whose selected flag
      // is off, so this has to come before any of them.
      tokenizer->MarkSelectedTokens(pages[i - 1].selections);
      // Kept until the end of the conversion: the same Draw makes the slide's background in its
      // second pass, after styles.xml and content.xml have been written.
      drawers[i] = draw;
      tokenizers[i] = tokenizer;
      progress.SetProgress(static_cast<int64_t>(i));
    }
  }
  pictureCounter = paragraphCounter = 0;
  // Sized once all pages are tokenized, when the trackers handed out so far are known. A flag is
  // indexed by FontID and shared by the whole document, so a text style is written once even if
  // many pages use it.
  textStyleWritten.assign(fontTrackers->GetMaxFontID() + 1, false);
  CreateODP(path, monitor);
}

PDF2OOoImpress::~PDF2OOoImpress() {}

// Appends to whichever entry was opened last, so every writing method relies on its caller having
// opened the right one.
void PDF2OOoImpress::Write(const std::string& text) { zip.WriteToFile(text); }

// Writes the entries in a fixed order: mimetype, styles, content, pictures, manifest. The content
// and picture passes walk the pages separately and are tied together by nothing but counters and
// names, so a token skipped or counted in one must be skipped or counted in the other.
void PDF2OOoImpress::CreateODP(const std::wstring& path, ProgressMonitor* monitor) {
  if (path.empty())
    WRT_THROW(wrongParam);
  const size_t n = pages.size();
  ProgressMonitor* reporting = n >= 2 ? monitor : nullptr;
  // Three steps a page: the automatic styles report 1 to n, the slide bodies n + 1 to 2n, and the
  // pictures 2n + 1 to 3n. For 4 pages the pictures start at 9 and end at 12.
  ProgressReporter progress(reporting, 0, static_cast<int64_t>(3 * n), ProgressMonitor::Generic);
  zip.Open(path);
  // Readers tell the package by its first entry, stored.
  zip.OpenFile("mimetype", true);
  zip.WriteToFile(std::string(PDF2OOoImpressDetail::kMimeType));
  CreateStyles();
  CreateContent(progress);
  CreatePictures(progress);
  // Last, so that it names exactly the entries written.
  CreateManifest();
  zip.CloseFile();
  zip.Close();
}

// Called three times for a page, by the style, body and picture passes. They must see the same
// tokens in the same order, since paragraph style numbers and picture numbers are given by
// position in this chain.
Token* PDF2OOoImpress::LayOutPage(size_t ordinal) {
  // Side-by-side columns are read column by column: a paragraph region
  // would otherwise take the lines of both columns in turn into one box as
  // wide as both, and the slide would show them over each other.
  return TokenRegions::LayOut(*tokenizers.at(ordinal), static_cast<int>(options->GetOCR().GetMode()), true);
}

void PDF2OOoImpress::CreateStyles() {
  namespace D = PDF2OOoImpressDetail;
  zip.OpenFile("styles.xml");
  m_entries.push_back("styles.xml");
  Write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<office:document-styles" + D::Namespaces(false) +
        ">\n<office:styles>\n");
  uint32_t width = 0, height = 0;
  // Names a fill image bg1, bg2 and so on for each page; the drawing-page styles in content.xml
  // refer to it by that name. The link uses the padded entry name, so bg1 points to
  // Pictures/bg000001.jpg.
  for (size_t i = 1; i <= pages.size(); ++i) {
    Write("\t<draw:fill-image draw:name=\"bg" + std::to_string(i) + "\" xlink:href=\"" +
          D::StoredName(D::BackgroundEntry(i)) +
          "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>\n");
    // All slides share one page layout, so it takes the greatest width and the greatest height,
    // which may come from different pages: 600 by 800 and 900 by 500 give 900 by 800.
    width = std::max(width, D::WholePoints(pages[i - 1].page->GetWidth()));
    height = std::max(height, D::WholePoints(pages[i - 1].page->GetHeight()));
  }
  Write("</office:styles>\n<office:automatic-styles>\n<style:page-layout style:name=\"PM1\">\n"
        "<style:page-layout-properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" fo:margin-left=\"0cm\" "
        "fo:margin-right=\"0cm\"\n fo:page-width=\"" +
        Cm(width, 3) + "\" fo:page-height=\"" + Cm(height, 3) + "\" style:print-orientation=\"" +
        (height > width ? "portrait" : "landscape") +
        "\"/>\n</style:page-layout>\n</office:automatic-styles>\n<office:master-styles>\n"
        "<style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\"/>\n</office:master-styles>\n"
        "</office:document-styles>\n");
}

void PDF2OOoImpress::CreateManifest() {
  zip.OpenFile("META-INF\\manifest.xml");
  Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">\n\t\t<manifest:file-entry "
        "manifest:media-type=\"" +
        std::string(PDF2OOoImpressDetail::kMimeType) + "\" manifest:full-path=\"/\"/>\n");
  // The list holds names already in slash form. The type is taken from the extension, and whatever
  // is neither .xml nor .jpg is listed as a bitmap, so a new kind of entry needs a case here.
  for (const std::string& entry : m_entries) {
    const bool xml = entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".xml") == 0;
    const bool jpeg = entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".jpg") == 0;
    Write("\t\t<manifest:file-entry manifest:media-type=\"" +
          std::string(xml ? "text/xml" : jpeg ? "image/jpeg" : "image/bmp") + "\" manifest:full-path=\"" + entry +
          "\"/>\n");
  }
  Write("</manifest:manifest>\n");
}

void PDF2OOoImpress::CreateContent(ProgressReporter& progress) {
  zip.OpenFile("content.xml");
  m_entries.push_back("content.xml");
  WriteHeaderToContent();
  WriteAutomaticStylesToContent(progress);
  WriteBodyToContent(progress);
}

void PDF2OOoImpress::WriteHeaderToContent() {
  Write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<office:document-content" +
        PDF2OOoImpressDetail::Namespaces(true) + ">\n<office:scripts/>\n");
}

// Automatic styles have to precede the body in content.xml, but they depend on the tokens the body
// will show. The pages are therefore laid out and walked here once for the styles and again in
// WriteBodyToContent for the text.
void PDF2OOoImpress::WriteAutomaticStylesToContent(ProgressReporter& progress) {
  Write("<office:automatic-styles>\n"
        "<style:style style:name=\"pr1\" style:family=\"presentation\" style:parent-style-name=\"Default-subtitle\">\n"
        "<style:graphic-properties draw:fill-color=\"#ffffff\"/>\n</style:style>\n"
        "<style:style style:name=\"gr1\" style:family=\"graphic\" style:parent-style-name=\"standard\">\n"
        "<style:graphic-properties draw:stroke=\"none\" draw:fill=\"none\" draw:color-mode=\"standard\"\n"
        " draw:luminance=\"0%\" draw:contrast=\"0%\" draw:gamma=\"100%\" draw:red=\"0%\" draw:green=\"0%\" "
        "draw:blue=\"0%\"\n fo:clip=\"rect(0cm 0cm 0cm 0cm)\" draw:image-opacity=\"100%\" style:mirror=\"none\"/>\n"
        "</style:style>\n"
        "<style:style style:name=\"P1\" style:family=\"paragraph\">\n"
        "<style:paragraph-properties fo:margin-left=\"0cm\" fo:text-align=\"start\" fo:margin-right=\"0cm\" "
        "fo:text-indent=\"0cm\"/>\n"
        "<style:text-properties fo:font-family=\"Georgia\" style:font-family-generic=\"roman\" "
        "style:font-pitch=\"variable\"\n fo:font-size=\"8pt\" style:font-size-asian=\"8pt\" "
        "style:font-size-complex=\"8pt\"/>\n</style:style>\n");
  for (size_t n = 1; n <= pages.size(); ++n) {
    Token* first = LayOutPage(n);
    const std::string name = std::to_string(n);
    Write("<style:style style:name=\"dp" + name +
          "\" style:family=\"drawing-page\">\n<style:drawing-page-properties presentation:background-visible=\"true\" "
          "presentation:background-objects-visible=\"true\"\n draw:fill=\"bitmap\" draw:fill-image-name=\"bg" +
          name +
          "\" style:repeat=\"stretch\" presentation:display-footer=\"true\"\n presentation:display-page-number=\"false\" "
          "presentation:display-date-time=\"false\"/>\n</style:style>\n");
    // The paragraph writer takes t by reference and moves it to the last token of its region, so
    // the step to the next token goes on behind the region. Passing a copy would write the region
    // again from each of its lines.
    for (Token* t = first; t; t = t ? t->next : nullptr) {
      if (!t->selected || t->GetKind() != Token::Text)
        continue;
      // A line of a column region is a box of its own.
      if (t->inParagraph && TokenRegions::KindOf(*t) == TokenRegions::paragraphRegion)
        WriteParagraphTextTokensToContentStyles(t);
      else
        WriteTextTokenToContentStyles(t);
    }
    progress.SetProgress(static_cast<int64_t>(n));
  }
  Write("</office:automatic-styles>\n");
}

void PDF2OOoImpress::WriteBodyToContent(ProgressReporter& progress) {
  const size_t count = pages.size();
  Write("<office:body>\n<office:presentation>\n");
  // Back to zero so that the body gives each paragraph the number its style got. This holds
  // because both walks use the same conditions for choosing the paragraph writer.
  paragraphCounter = 0;
  for (size_t n = 1; n <= count; ++n) {
    Token* first = LayOutPage(n);
    const std::string name = std::to_string(n);
    Write("<draw:page draw:name=\"Slide " + name + "\" draw:style-name=\"dp" + name +
          "\" draw:master-page-name=\"Default\">\n"
          "<office:forms form:automatic-focus=\"false\" form:apply-design-mode=\"false\"/>\n");
    // Pictures go first because frames later in a slide lie above earlier ones; the text boxes
    // thus stay on top of the pictures.
    for (Token* t = first; t; t = t->next)
      if (t->selected && t->GetKind() == Token::Bitmap)
        WritePictureToContentBody(t->AsBitmap());
    // The text walk starts again from the head of the same reading order
    // (sorting anew would undo the column order).
    for (Token* t = first; t; t = t ? t->next : nullptr) {
      if (!t->selected || t->GetKind() != Token::Text)
        continue;
      if (t->inParagraph && TokenRegions::KindOf(*t) == TokenRegions::paragraphRegion)
        WriteParagraphTextTokensToContentBody(t);
      else
        WriteTextTokenToContentBody(t);
    }
    Write("</draw:page>\n");
    progress.SetProgress(static_cast<int64_t>(count + n));
  }
  Write("<presentation:settings presentation:mouse-visible=\"false\"/>\n</office:presentation>\n</office:body>\n"
        "</office:document-content>\n");
}

// Runs twice for a picture, in the body and in CreatePictures, so converted images are not held in
// memory between the passes. Both callers skip a null result without counting it, which keeps the
// numbering equal.
std::shared_ptr<ImageConverter> PDF2OOoImpress::MakePicture(const BitmapToken& token) {
  if (!token.image)
    WRT_THROW(inconsistency);
  const KOB::SPI spi(options->GetImageSPI());
  return BitmapToken::CreateImage(token, options->GetDownsampleImages(), KOB::SPP(KOB::SPIToPerPoint(spi)),
                                  static_cast<int>(options->GetOutputColorModelSpace()), spi.GetValue());
}

void PDF2OOoImpress::WritePictureToContentBody(const BitmapToken& token) {
  const std::shared_ptr<ImageConverter> image = MakePicture(token);
  if (!image)
    return;
  // Bounded before the pictures are stored: each is kept uncompressed.
  m_pictureBytes += PDF2OOoImpressDetail::SampleBytes(*image);
  if (pictureCounter >= kMaxPictures || m_pictureBytes > kMaxPictureBytes)
    WRT_THROW(notEnoughResources, static_cast<long long>(pictureCounter) + 1,
              static_cast<unsigned long long>(m_pictureBytes));
  // Vertical positions grow downwards, so the height is bottom minus top.
  const float w = token.right - token.left, h = token.bottom - token.top;
  Write("<draw:frame draw:style-name=\"gr1\" draw:layer=\"layout\" svg:width=\"" + Cm(w, 6) + "\" svg:height=\"" +
        Cm(h, 6) + "\" svg:x=\"" + Cm(token.left, 6) + "\" svg:y=\"" + Cm(token.top, 6) +
        "\" presentation:class=\"graphic\">\n<draw:image xlink:href=\"" +
        PDF2OOoImpressDetail::StoredName(PDF2OOoImpressDetail::PictureEntry(pictureCounter)) +
        "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>\n</draw:frame>\n");
  // Raised after the link is written, since the link uses the current number; the first picture is
  // number 0.
  ++pictureCounter;
}

void PDF2OOoImpress::CreatePictures(ProgressReporter& progress) {
  // Starts over so that the entries get the numbers already linked from the slides.
  pictureCounter = 0;
  const size_t count = pages.size();
  for (size_t n = 1; n <= count; ++n) {
    Token* first = LayOutPage(n);
    CreateBackgroundPicture(*drawers.at(n), n, progress.GetMonitor());
    for (Token* t = first; t; t = t->next)
      if (t->selected && t->GetKind() == Token::Bitmap)
        CreatePicture(t->AsBitmap());
    progress.SetProgress(static_cast<int64_t>(2 * count + n));
  }
}

void PDF2OOoImpress::CreateBackgroundPicture(Draw& draw, size_t ordinal, ProgressMonitor* monitor) {
  const Draw2ndPassParams& params = backgroundParams.at(ordinal - 1);
  const std::shared_ptr<ImageConverter> image = draw.Draw2ndPass(!params.paintLargeImages, params, 0, 0, 0, 0, monitor);
  if (!image)
    return;
  uint8_t* bytes = nullptr;
  size_t size = 0;
  image->EncodeJPEG(&bytes, size, options->GetImageJPEGQuality());
  // Takes over the encoder's buffer at once, so it is released even when opening or writing the
  // entry throws.
  const std::unique_ptr<uint8_t[]> owned(bytes);
  const std::string entry = PDF2OOoImpressDetail::BackgroundEntry(ordinal);
  zip.OpenFile(entry);
  m_entries.push_back(PDF2OOoImpressDetail::StoredName(entry));
  zip.WriteToFile(bytes, static_cast<uint32_t>(size));
  zip.CloseFile();
}

void PDF2OOoImpress::CreatePicture(const BitmapToken& token) {
  const std::shared_ptr<ImageConverter> image = MakePicture(token);
  if (!image)
    return;
  uint8_t* bytes = nullptr;
  size_t size = 0;
  image->EncodeBMP(&bytes, size);
  const std::unique_ptr<uint8_t[]> owned(bytes);
  // The write below takes its length as a uint32_t; a larger bitmap would otherwise be cut
  // silently by the cast.
  if (size > UINT32_MAX)
    WRT_THROW(notEnoughResources, static_cast<unsigned long long>(size));
  const std::string entry = PDF2OOoImpressDetail::PictureEntry(pictureCounter);
  zip.OpenFile(entry);
  m_entries.push_back(PDF2OOoImpressDetail::StoredName(entry));
  zip.WriteToFile(bytes, static_cast<uint32_t>(size));
  zip.CloseFile();
  ++pictureCounter;
}

} // namespace WRT
} // namespace Brevanteclor
