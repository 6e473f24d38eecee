// The measurement of repeating header and footer lines: a few pages are
// drawn on their own, the text lines at the top and at the bottom that come
// back from page to page (allowing for page numbers) are found, and the
// heights of the bands that hold them are set for the conversion.
#include "engine/writers/document/PDF2Document.h"

#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace HeadersFootersDetail {

int Whole(double v) {
  if (!std::isfinite(v))
    return 0;
  return static_cast<int>(std::max(-2.0e9, std::min(2.0e9, v)));
}

// A text token; withText: one that holds text (the band's lines are matched
// by their text, the boundary is found over every text token).
bool IsText(const Token* t, bool withText) {
  return t->GetKind() == Token::Text && (!withText || !t->AsText().GetText().empty());
}

// Every measured page's token list walk is bounded: a damaged list (a cycle)
// ends after this many steps.
constexpr size_t kWalkBudget = 5000000;

// The text tokens of a page's list, in list order.
std::vector<const Token*> TextTokens(Tokenizer& tokenizer, bool withText) {
  std::vector<const Token*> out;
  size_t budget = kWalkBudget;
  for (const Token* t = tokenizer.GetFirstContentToken(); t && budget; t = t->next, --budget)
    if (IsText(t, withText))
      out.push_back(t);
  return out;
}

double FontSize(const Token* t) {
  const double s = t->AsText().fontSize;
  return std::isfinite(s) ? s : 0;
}

} // namespace HeadersFootersDetail

void PDF2Document::FindHeadFootTokMinPosY(bool header, int minPos, int& boundary, int& pad,
                                          const std::vector<std::shared_ptr<Page>>& pages,
                                          const std::vector<std::shared_ptr<Tokenizer>>& tokenizers) {
  namespace D = HeadersFootersDetail;
  if (pages.empty() || pages.size() != tokenizers.size())
    WRT_THROW(wrongParam, static_cast<long long>(pages.size()), static_cast<long long>(tokenizers.size()));
  boundary = -1;
  for (size_t i = 0; i < pages.size(); ++i) {
    const int h = D::Whole(pages[i]->GetHeight());
    for (const Token* t : D::TextTokens(*tokenizers[i], false)) {
      const double height = static_cast<double>(t->bottom) - t->top;
      if (header) {
        if (D::Whole(t->top + 0.13 * height) >= minPos && (boundary == -1 || D::Whole(t->bottom) < boundary)) {
          boundary = D::Whole(t->bottom);
          pad = D::Whole(0.3 * D::FontSize(t));
        }
      } else if (D::Whole(h - (t->bottom - 0.13 * height)) >= minPos &&
                 (boundary == -1 || D::Whole(h - static_cast<double>(t->top)) < boundary)) {
        boundary = D::Whole(h - static_cast<double>(t->top));
        pad = D::Whole(0.3 * D::FontSize(t));
      }
    }
    if (boundary < 1)
      continue;
    // Lines that the boundary cuts on any page widen it.
    for (size_t j = 0; j < pages.size(); ++j) {
      const int hj = D::Whole(pages[j]->GetHeight());
      for (const Token* t : D::TextTokens(*tokenizers[j], false)) {
        if (header) {
          if (t->bottom - pad + 1 > boundary && boundary > pad + t->top)
            boundary = D::Whole(t->bottom);
        } else if (t->bottom - pad > hj - boundary && pad + t->top - 1 < hj - boundary) {
          boundary = D::Whole(hj - static_cast<double>(t->top));
        }
      }
    }
  }
}

void PDF2Document::CalcHeaderOrFooter(bool header, int minPos, int& boundary, int pad,
                                      const std::vector<std::shared_ptr<Page>>& pages,
                                      const std::vector<std::shared_ptr<Tokenizer>>& tokenizers) {
  namespace D = HeadersFootersDetail;
  const WRT::Options& options = *Options;
  double& height = header ? HeaderHeight : FooterHeight;
  std::vector<std::u16string>& texts = header ? HeaderTexts : FooterTexts;
  if (pages.empty() || pages.size() != tokenizers.size())
    WRT_THROW(wrongParam, static_cast<long long>(pages.size()), static_cast<long long>(tokenizers.size()));
  if (boundary <= 0)
    return;
  const double limit = header ? options.GetHeaderSizeTopLimit() : options.GetFooterSizeTopLimit();
  if (boundary >= limit || pages.size() == 1) {
    boundary = -1;
    return;
  }
  // The band tokens of each page for this boundary.
  std::vector<std::vector<const Token*>> bands(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    const int h = D::Whole(pages[i]->GetHeight());
    for (const Token* t : D::TextTokens(*tokenizers[i], true)) {
      const bool in = header ? (minPos <= t->bottom - pad - 1 && t->bottom - pad - 1 < boundary)
                             : (h - boundary < t->top + pad && t->top + pad <= h - minPos);
      if (in)
        bands[i].push_back(t);
    }
  }
  bool skipEven = false;
  const size_t last = pages.size() - 1;
  for (size_t r = 0;; ++r) {
    int firstMatch = -1, emptyPages = 0;
    const Token* slot = nullptr;
    bool matched = false;
    const int pageR = static_cast<int>(pages[r]->GetNo());
    for (const Token* t : bands[r]) {
      const std::u16string& text = t->AsText().GetText();
      bool foundAnywhere = false;
      for (size_t p = r + 1; p <= last; ++p) {
        const int c = static_cast<int>(p - r - 1);
        if (firstMatch < 0 && c + 1 - emptyPages > 2)
          break;
        if (firstMatch >= 0 && skipEven && c % 2 == 0)
          continue;
        if (bands[p].empty()) {
          ++emptyPages;
          continue;
        }
        const int pageP = static_cast<int>(pages[p]->GetNo());
        bool equal = false;
        int alike = 0;
        for (const Token* o : bands[p]) {
          const int result = CompareHeaderFooterText(text, o->AsText().GetText(), pageR, pageP);
          if (result == 0) {
            equal = true;
            break;
          }
          if (result == 1)
            ++alike;
        }
        bool here = equal;
        if (!equal && alike == 1 && (slot == nullptr || slot == t)) {
          here = true;
          if (!foundAnywhere)
            slot = t;
        }
        if (!here)
          continue;
        foundAnywhere = true;
        matched = true;
        if (firstMatch < 0) {
          firstMatch = static_cast<int>(p);
          if (p == r + 2 && emptyPages == 0)
            skipEven = true;
        }
      }
      if (!foundAnywhere) {
        boundary = -1;
        return;
      }
      // Each line found again is listed at once: the tokenizer takes a
      // band's lines by these texts.
      if (std::find(texts.begin(), texts.end(), text) == texts.end())
        texts.push_back(text);
    }
    if (matched)
      break;
    if (r + 1 >= last) {
      boundary = -1;
      return;
    }
  }
  const double spacing = options.GetHeaderLineSpacing();
  const bool fits = header ? boundary > spacing - 2 && boundary < limit : boundary > spacing && boundary < limit;
  if (!fits) {
    boundary = -1;
    return;
  }
  height = boundary - spacing + pad;
}

void PDF2Document::MeasureHeadersFooters(ProgressMonitor* monitor, int formMethod, bool rotatedChars) {
  const WRT::Options& options = *Options;
  const bool header = options.GetAddHeader() && options.GetAutoHeader();
  const bool footer = options.GetAddFooter() && options.GetAutoFooter();
  if (!Flowing || (!header && !footer))
    return;
  // Drawn with fonts and options of their own: nothing reaches the
  // conversion's. The bands are marked at the heights known so far.
  WRT::Options measured(options);
  measured.SetHeaderSize(HeaderHeight);
  measured.SetFooterSize(FooterHeight);
  measured.SetRotatedCharsToBkgrnd(rotatedChars);
  // The pages are drawn as the converter draws the word processors' pages,
  // so that the lines measured are the lines written.
  DrawParams params;
  InitDrawParams(params, options);
  params.images = true;
  params.vectors = true;
  params.linesToRTF = true;
  params.formFieldMode = formMethod;
  params.FieldValuesAsText = formMethod == 2;
  params.LeadersAsTabs = true;
  // The first page of the document never takes part: it often has a title
  // instead of the header.
  ConversionPages taken;
  for (const ConversionPage& p : Pages) {
    if (taken.size() >= options.GetKPagesToCalcHeadFoot())
      break;
    if (p.page && p.page->GetNo() != 1)
      taken.push_back(p);
  }
  if (taken.size() < 2)
    return;
  std::vector<std::shared_ptr<Page>> drawn;
  std::vector<std::shared_ptr<Tokenizer>> tokenizers;
  {
    AsyncPageDrawer drawer(measured, params, std::make_shared<WRT::FontTrackers>(), taken, monitor);
    for (const ConversionPage& p : taken) {
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<Draw> draw;
      drawer.Draw(p.page, tokenizer, draw);
      drawn.push_back(p.page);
      tokenizers.push_back(tokenizer);
    }
  }
  HeaderTexts.clear();
  FooterTexts.clear();
  for (const bool isHeader : {true, false}) {
    if (isHeader ? !header : !footer)
      continue;
    double& height = isHeader ? HeaderHeight : FooterHeight;
    int pad = 1, boundary = -1;
    FindHeadFootTokMinPosY(isHeader, 0, boundary, pad, drawn, tokenizers);
    CalcHeaderOrFooter(isHeader, 0, boundary, pad, drawn, tokenizers);
    if (boundary < 0) {
      height = 0;
    } else if (boundary > 0) {
      // One more repeating line below the first joins the band.
      int second = -1;
      FindHeadFootTokMinPosY(isHeader, boundary, second, pad, drawn, tokenizers);
      CalcHeaderOrFooter(isHeader, boundary, second, pad, drawn, tokenizers);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
