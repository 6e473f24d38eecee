#pragma once
// Pages made in the tests for content editing, and the operator list written
// out as text (placeholders write nothing).
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/Document.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/Content.h"
#include "pdf/io/StringBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ContentSupport {

// One page over content, with an image XObject /Im1 (2x2 gray), a stencil
// mask XObject /Mk1 (1x1) and a form XObject /Fm1 among its resources, and
// Helvetica as /F1.
struct EditPage {
  DAL::Document::Ptr document;
  std::string path;
  DAL::Content::Ptr content;

  // Undo on; text as single tokens unless textBlocks; moreFonts are /F2 on.
  explicit EditPage(const std::string& text, const std::string& moreResources = "", bool textBlocks = false,
                    const std::vector<std::string>& moreFonts = {}) {
    FontTestSupport::FontDocument spec;
    spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
    spec.fonts.insert(spec.fonts.end(), moreFonts.begin(), moreFonts.end());
    spec.content = text;
    spec.resources = "/XObject << /Im1 20 0 R /Fm1 21 0 R /Mk1 24 0 R >> " + moreResources;
    spec.extra = {
        {20, AdpTestSupport::PdfBuilder::Stream(
                 "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
                 std::string("\x10\x80\xC0\xF0", 4))},
        {21, AdpTestSupport::PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 5 5 re f")},
        {22, "<< /Type /ExtGState /LW 3 >>"},
        {23, "<< /Type /ExtGState /CA 0.5 >>"},
        {24, AdpTestSupport::PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ImageMask true",
                                                std::string("\x80", 1))}};
    spec.Open(path);
    DAL::Core::Settings settings;
    settings.maxUndoSteps = 10;
    settings.textBlocks = textBlocks;
    document = std::make_shared<DAL::Document>(DocumentTestSupport::FileStream(path), nullptr, settings, nullptr);
    content = Core()->GetContent(Core()->GetPages()[0]);
  }
  DAL::Core::Ptr Core() const { return document->GetCore(); }
  // The list as the content writer puts it, one space between operators.
  std::string Text() const {
    std::string bytes;
    auto output = std::make_shared<IO::StringBuffer>(bytes);
    ADP::Content::WriteOperators(content->GetOperators(), Core()->GetDocument().GetFormat().Version,
                                 COS::Compression(), output);
    std::string out;
    bool space = false;
    for (char c : bytes) {
      if (c == '\n' || c == '\r' || c == ' ') {
        space = !out.empty();
        continue;
      }
      if (space)
        out += ' ';
      space = false;
      out += c;
    }
    return out;
  }
  DAL::Content::iterator At(size_t index) const {
    auto it = content->GetOperators().begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return it;
  }
};

} // namespace ContentSupport
} // namespace MUZ
} // namespace Brevanteclor
