#pragma once
// Small PDFs written by the tests, opened as engine documents, and the
// characters and tokens their pages draw into.
#include "tests/engine/EngineTestSupport.h"

#include "engine/Initialization.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Draw.h"
#include "engine/input/GlyphList.h"
#include "engine/options/Options.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Draw.h"
#include "engine/pdf/Page.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/dal/Document.h"
#include "pdf/io/StringBuffer.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace PdfInputTest {

// Objects by number; Build writes them with a cross-reference table.
struct PdfObjects {
  std::map<int, std::string> objects;
  std::string trailer = "/Root 1 0 R";

  static std::string Stream(const std::string& entries, const std::string& data) {
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  }
  std::string Build() const {
    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::map<int, size_t> at;
    int max = 0;
    for (const auto& o : objects) {
      at[o.first] = out.size();
      out += std::to_string(o.first) + " 0 obj\n" + o.second + "\nendobj\n";
      max = std::max(max, o.first);
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(max + 1) + "\n0000000000 65535 f\r\n";
    for (int n = 1; n <= max; ++n) {
      char line[32];
      auto it = at.find(n);
      snprintf(line, sizeof line, "%010zu 00000 %c\r\n", it == at.end() ? size_t(0) : it->second,
               it == at.end() ? 'f' : 'n');
      out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(max + 1) + " " + trailer + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
  }
};

// One page of content with the font /F1 (Courier: every glyph 0.6 em wide),
// extra page entries and further objects from 10 on.
inline std::string OnePage(const std::string& content, const std::string& pageEntries = "",
                           const std::string& resources = "",
                           const std::map<int, std::string>& more = std::map<int, std::string>()) {
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 "
                   "5 0 R >> " +
                   resources + " >> " + pageEntries + " >>";
  pdf.objects[4] = PdfObjects::Stream("", content);
  // Widths given: the metrics stay the same whichever substitute is installed.
  std::string widths;
  for (int c = 32; c <= 126; ++c)
    widths += " 600";
  pdf.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding /FirstChar 32 "
                   "/LastChar 126 /Widths [" +
                   widths + "] >>";
  for (const auto& m : more)
    pdf.objects[m.first] = m.second;
  return pdf.Build();
}

// One page of content with the font dictionary font as /F1, and further
// objects (a descriptor, say) from 6 on.
inline std::string OnePageOfFont(const std::string& content, const std::string& font,
                                 const std::map<int, std::string>& more = std::map<int, std::string>()) {
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 "
                   "5 0 R >> >> >>";
  pdf.objects[4] = PdfObjects::Stream("", content);
  pdf.objects[5] = font;
  for (const auto& m : more)
    pdf.objects[m.first] = m.second;
  return pdf.Build();
}

// The engine with the source tree's and the build's data folders.
class Engine {
public:
  Engine() {
    const KOB::Errors errors = Initialize(
        {std::wstring(L"" TOVI_SOURCE_DIR "/res/"), std::wstring(L"" TOVI_BIN_DIR "/../res/")}, L"", nullptr);
    ok = errors.empty();
    if (!ok)
      ADD_FAILURE() << "engine start: " << EngineTest::CodeOf(errors);
  }
  ~Engine() {
    if (ok)
      UnInitialize();
  }
  bool ok = false;
};

// The stream reads the bytes in place: they stay for the test program's run.
inline std::shared_ptr<PDF::Document> Open(const std::string& bytes, const Options& options = Options()) {
  static std::list<std::string> kept;
  kept.push_back(bytes);
  auto stream = std::make_shared<MUZ::IO::StringBuffer>(kept.back());
  auto pdf = std::make_shared<MUZ::DAL::Document>(stream, nullptr, MUZ::DAL::Core::Settings(), nullptr);
  return std::make_shared<PDF::Document>(options, pdf, false, nullptr);
}

// Search's drawing parameters: text only.
inline DrawParams TextParams() {
  DrawParams p;
  p.images = false;
  p.vectors = false;
  p.formFieldMode = 0;
  return p;
}

struct Drawn {
  std::shared_ptr<PDF::Draw> draw;
  std::shared_ptr<Tokenizer> tokenizer;
  std::vector<GlyphList::Glyph> chars;
  std::u16string Text() const {
    std::u16string t;
    for (const auto& g : chars)
      t += static_cast<char16_t>(g.code);
    return t;
  }
};

inline Drawn DrawPage(PDF::Document& doc, PageNo n, const Options& options, const DrawParams& params = TextParams()) {
  Drawn d;
  d.draw = std::static_pointer_cast<PDF::Draw>(doc.GetPDFPage(n)->CreateDraw());
  d.draw->SetKeepChars(true);
  d.tokenizer = d.draw->DrawAndTokenize(options, std::make_shared<FontTrackers>(), params, nullptr);
  d.chars = d.draw->GetDrawnChars();
  return d;
}

inline Options NoTurn() {
  Options o;
  o.SetPageAutoRotationThreshold(0);
  return o;
}

} // namespace PdfInputTest
} // namespace WRT
} // namespace Brevanteclor
