// Find next: the text search of the engine document.
#include "engine/Document.h"

#include "common/StringConversions.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/Draw.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {

namespace DocumentSearchDetail {

bool IsDelimiter(wchar_t c, const std::wstring& delimiters) { return delimiters.find(c) != std::wstring::npos; }

// The caller keeps i + text.size() within t. Case folding is tried only for units that differ, and
// matchCase rules it out.
bool MatchAt(const std::u16string& t, size_t i, const std::u16string& text, bool matchCase) {
  for (size_t k = 0; k < text.size(); ++k) {
    const wchar_t a = t[i + k], b = text[k];
    if (a == b)
      continue;
    if (matchCase || FoldCase(a) != FoldCase(b))
      return false;
  }
  return true;
}

} // namespace DocumentSearchDetail

// Counts pages from the start of the run and wraps past the last page. With 5 pages and a start at
// page 4, page 4 gives 1, page 5 gives 2, page 1 gives 3 and page 3 gives 5.
unsigned Document::GetSearchProgress(PageNo page) const {
  const PagesNum n = GetPagesNum();
  if (page >= SearchStartPage)
    return page - SearchStartPage + 1;
  return page + n + 1 - SearchStartPage;
}

void Document::ResetSearch() {
  SearchStartPage = 1;
  SearchHitIndex = 0;
  // No page has the number 0, so the next Search sees a changed page and starts a new run.
  m_searchLastPage = 0;
  for (const auto& page : Pages)
    page->ResetPOIs();
}

// Returns the next hit in display space and leaves its page in the page argument; passing that
// page back with the same query continues the run. A default RectAlt means the walk ended without
// a further hit.
RectAlt Document::Search(PageNo& page, const std::wstring& text, bool matchCase, bool wholeWords,
                         bool contentOrder, const std::wstring& delimiters, ProgressMonitor* monitor) {
  const PagesNum n = GetPagesNum();
  if (page == 0 || page > n)
    WRT_THROW(wrongParam, page);
  if (text.empty())
    WRT_THROW(wrongParam);
  // A caller that passes another page than the one the last call left starts
  // a new run there: the hit index belongs to the page it was counted on.
  if (page != m_searchLastPage) {
    SearchHitIndex = 0;
    SearchStartPage = page;
  }
  ProgressReporter progress(n >= 2 ? monitor : nullptr, 0, n, ProgressMonitor::DocumentAnalysis);
  progress.SetProgress(GetSearchProgress(page));
  bool first = true;
  for (;;) {
    const std::shared_ptr<Page>& p = Pages[page - 1];
    Page& cached = *p;
    // LoadPagePOIs returns at once while poiText is set, so hits found for another query or other
    // options must be dropped first.
    if (cached.poiText != text || cached.poiMatchCase != matchCase || cached.poiWholeWords != wholeWords ||
        cached.poiDrawingOrder != contentOrder || cached.poiSeparators != delimiters)
      p->ResetPOIs();
    if (p->poiText.empty()) {
      SearchHitIndex = 0;
      // Only the page the call began on may move the start. Pages loaded later in the walk leave
      // it alone, because the walk ends on meeting the start page again.
      if (first)
        SearchStartPage = page;
      m_searchLastPage = page;
      LoadPagePOIs(page, text, matchCase, wholeWords, contentOrder, delimiters, monitor);
    }
    const Page& loaded = *p;
    // The index lives on between calls: a page with 3 hits serves three calls, and the fourth
    // moves on to the next page.
    if (SearchHitIndex < loaded.pois.size()) {
      const UnrotatedRect hit = loaded.pois[static_cast<size_t>(SearchHitIndex)];
      ++SearchHitIndex;
      m_searchLastPage = page;
      // Hits are cached in unrotated space and pass through the page's matrix only when they are
      // handed out.
      return p->GetMatrix().Transform(hit);
    }
    page = page + 1 > n ? 1 : page + 1;
    SearchHitIndex = 0;
    m_searchLastPage = page;
    progress.SetProgress(GetSearchProgress(page));
    // Back at the start, or there is no other page. The hit index is 0 by now, so another call
    // with this page begins again at its first hit.
    if (n < 2 || page == SearchStartPage)
      return RectAlt();
    first = false;
  }
}

void Document::LoadPagePOIs(PageNo page, const std::wstring& text, bool matchCase, bool wholeWords,
                            bool contentOrder, const std::wstring& delimiters, ProgressMonitor* monitor) {
  namespace D = DocumentSearchDetail;
  if (page == 0 || page > GetPagesNum())
    WRT_THROW(wrongParam, page);
  if (text.empty())
    WRT_THROW(wrongParam);
  const std::shared_ptr<Page>& p = Pages[page - 1];
  // poiText doubles as the mark of a loaded page. A page without hits has it set too and is not
  // drawn again.
  if (!p->poiText.empty())
    return;
  try {
    // Private options: the search finds invisible text too and never depends
    // on the document's own settings.
    WRT::Options options;
    options.SetConvertInvisibleText(true);
    ProgressReporter progress(monitor, 0, 3, ProgressMonitor::Generic);
    auto fontTrackers = std::make_shared<FontTrackers>();
    DrawParams params;
    InitDrawParams(params, options);
    // Hits come from text tokens alone, so images and vectors are left out of the drawing.
    params.images = false;
    params.vectors = false;
    params.formFieldMode = 0;
    std::shared_ptr<Tokenizer> tokenizer =
        Draw::DrawAndTokenize(p->CreateDraw(), options, fontTrackers, params, monitor);
    progress.SetProgress(1);
    tokenizer->MarkSelectedTokens(Selections(1, p->GetUnrotatedRect()));
    tokenizer->CalcLayout(false, WRT::Options::_OCR::automatic, 0);
    Token* token = contentOrder ? tokenizer->GetFirstContentToken() : tokenizer->SortTokensForSequentialAccess(p, false, 0);
    progress.SetProgress(2);
    const KOB::SimpleMatrix<Space, UnrotatedSpace> inverse = p->GetInvertedMatrix();
    std::vector<UnrotatedRect> hits;
    // Unit by unit on UTF-16, as the glyphs are counted: a surrogate pair is
    // two units and never combined, and an unpaired one cannot fail the walk.
    const std::u16string query = KOB::WStrToU16(text);
    const size_t l = query.size();
    for (; token; token = token->next) {
      if (token->GetKind() != Token::Text)
        continue;
      const TextToken& t = token->AsText();
      const std::u16string& w = t.GetText();
      // Written as a sum because w.size() - l would wrap for a token shorter than the query. The
      // start moves by one unit even after a hit, so "aa" is found twice in "aaa". A match never
      // spans two tokens.
      for (size_t i = 0; i + l <= w.size(); ++i) {
        if (!D::MatchAt(w, i, query, matchCase))
          continue;
        // The ends of the token count as word ends. With a comma as delimiter, "dog" matches in
        // "cat,dog": the comma stands before it and the token ends after it.
        if (wholeWords && !((i == 0 || D::IsDelimiter(w[i - 1], delimiters)) &&
                            (i + l == w.size() || D::IsDelimiter(w[i + l], delimiters))))
          continue;
        // A token with fewer glyphs than units gives what its glyphs cover.
        const size_t from = std::min(i, t.glyphGeometries.size()), to = std::min(i + l, t.glyphGeometries.size());
        const RectAlt box = UniteGlyphBoxes(t.glyphGeometries.begin() + static_cast<std::ptrdiff_t>(from),
                                           t.glyphGeometries.begin() + static_cast<std::ptrdiff_t>(to));
        hits.push_back(inverse.Transform(box));
      }
    }
    progress.SetProgress(3);
    Page& cached = *p;
    cached.pois = std::move(hits);
    cached.poiText = text;
    cached.poiMatchCase = matchCase;
    cached.poiWholeWords = wholeWords;
    cached.poiDrawingOrder = contentOrder;
    cached.poiSeparators = delimiters;
  } catch (...) {
    // The assignments above may have stopped halfway. After the reset the page counts as not
    // loaded, and the next search tries it again.
    p->ResetPOIs();
    throw;
  }
}

} // namespace WRT
} // namespace Brevanteclor
