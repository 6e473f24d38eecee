// Running heads and feet of a run of pages: the band of lines at the top
// (header) or bottom (footer) whose text repeats from page to page, either
// unchanged or changing only by a page number, and the join of "Page"
// labels with their numbers.
#include "engine/FullForecast.h"

#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/page/Page.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

// Internal, so that the compiler may inline them: the band analysis asks
// them for every token it passes on every page it compares.
namespace {
namespace FullForecastBandsDetail {

bool IsText(const Token* t) { return t && t->GetKind() == Token::Text; }
bool HasText(const Token* t) { return IsText(t) && !t->AsText().GetText().empty(); }
bool IsSelectedText(const Token* t) { return t && t->selected && IsText(t); }
double FontSize(const Token* t) { return IsText(t) ? t->AsText().fontSize : 0; }
// The static empty string lets callers hold a reference even for a null or non-text token.
const std::u16string& TextOf(const Token* t) {
  static const std::u16string none;
  return IsText(t) ? t->AsText().GetText() : none;
}
// Not-a-number becomes 0 and the range is cut to plus or minus 1e9, because converting an
// out-of-range double to int is undefined.
int ToInt(double v) {
  if (!(v == v))
    return 0;
  return static_cast<int>(std::max(-1.0e9, std::min(1.0e9, v)));
}
int HeightOf(const Page& page) { return ToInt(page.GetHeight()); }
// Headers are walked forward from the top of the page, footers backward from its end.
Token* Step(Token* t, bool footer) { return footer ? t->prev : t->next; }
// The next token with text in the direction.
Token* NextWithText(Token* t, bool footer) {
  for (Token* u = t ? Step(t, footer) : nullptr; u; u = Step(u, footer))
    if (HasText(u))
      return u;
  return nullptr;
}
bool StartsWithPageWord(const std::u16string& s) {
  return s.size() >= 4 && (s.compare(0, 4, u"Page") == 0 || s.compare(0, 4, u"page") == 0 ||
                           s.compare(0, 4, u"PAGE") == 0);
}
// "Page", "page" or "PAGE" followed by a blank or ":".
bool StartsWithPageLabel(const std::u16string& s) {
  return s.size() >= 5 && StartsWithPageWord(s) && (s[4] == u' ' || s[4] == u':');
}
// Label and separator must agree while the rest may differ: "Page 3" and "Page 4" are the same,
// "Page 3" and "Page:4" are not.
bool SamePageLabels(const std::u16string& a, const std::u16string& b) {
  return a.size() >= 6 && b.size() >= 6 && a.compare(0, 5, b, 0, 5) == 0 && StartsWithPageLabel(a) &&
         StartsWithPageLabel(b);
}
// Fills up to the wanted length, with one blank at least: "Page" and "12" at length 8 get two.
std::u16string Padded(const std::u16string& a, const std::u16string& b, size_t length) {
  const size_t blanks = length > a.size() + b.size() ? length - a.size() - b.size() : 1;
  return a + std::u16string(blanks, u' ') + b;
}
// The neighbour on the same line before (or after) t.
Token* LineNeighbour(Token* t, bool before) {
  Token* u = before ? t->prev : t->next;
  return IsText(u) && u->row == t->row ? u : nullptr;
}

} // namespace FullForecastBandsDetail
} // namespace

Token* FullForecast::GetEdgeTextToken(const Tokenizer& tokenizer, bool top) {
  namespace D = FullForecastBandsDetail;
  Token* found = nullptr;
  for (Token* t = tokenizer.sequentialTokens; t; t = t->next)
    if (D::HasText(t)) {
      found = t;
      if (top)
        break;
    }
  return found;
}

// The distance in page numbers must equal the distance in indexes: with page 7 at index 4, index 6
// must hold page 9. A missing page, another rotation or a height outside the tolerance also counts
// as out of sequence. Note that indexB comes before indexA.
bool IsPageOutOfSequence(const Tokenizer& a, const Tokenizer& b, int indexB, int indexA, int heightTolerance) {
  const std::shared_ptr<Page>& pa = a.GetPage();
  const std::shared_ptr<Page>& pb = b.GetPage();
  if (!pa || !pb)
    return true;
  if (static_cast<int64_t>(pb->GetNo()) != static_cast<int64_t>(pa->GetNo()) + (indexB - indexA))
    return true;
  if (pa->GetRotation() != pb->GetRotation())
    return true;
  return std::fabs(pa->GetHeight() - pb->GetHeight()) > heightTolerance;
}

namespace {

// One header or footer analysis: the state the steps share.
class BandAnalysis {
public:
  enum Outcome { positive, negative, endPage };

  // A footerTop above 0 selects the footer, 0 the header. left, right, end and pageNoRowY are held
  // by reference, so the caller's variables change while the analysis runs.
  BandAnalysis(FullForecast& owner, int footerTop, const FullForecast::PageList& pages,
               const FullForecast::TokenizerList& tokenizers, int& left,
               int& right, int first, int& end, int& pageNoRowY, bool mayShorten, const std::vector<int>* limits)
      : m_owner(owner), m_footer(footerTop > 0), m_footerTop(footerTop), m_pages(pages), m_tz(tokenizers), m_left(left),
        m_right(right), m_first(first), m_end(end), m_pageNoRowY(pageNoRowY), m_mayShorten(mayShorten),
        m_limits(limits) {}

  int Run();

private:
  struct Search {
    Token* found = nullptr;     // success
    Token* pending = nullptr;   // one page-number candidate
    // A value of 2 means the choice is ambiguous, and then no candidate is accepted.
    int pendingCount = 0;
    int visited = 0;
    bool haveCandidateY = false;
    int candidateY = 0;
    bool haveNoMatch = false;
    int noMatchY = 0;
    bool shorten = false;       // the run was cut back at this page
  };
  // The returned value, when the analysis ends.
  struct Return {
    // Thrown from inside the page comparison and caught in Run, which ends the whole analysis at
    // once.
    int value;
  };

  // With alternating pages the shallower of the two bands counts, and -1 if either parity has
  // none.
  int Result() const {
    return m_alternating ? std::min(m_parity[0], m_parity[1]) : m_plain;
  }
  bool HaveCommitted() const { return m_plain >= 0; }
  // Stores the band of the finished line, per page parity when alternating. The added 2 keeps the
  // slot valid for pages before m_altStart: start 5 and page 2 give -3 % 2 = -1, which becomes
  // slot 1.
  void Commit(int r) {
    if (m_alternating)
      m_parity[((r - m_altStart) % 2 + 2) % 2] = m_lineBand;
    else
      m_plain = m_lineBand;
  }
  void Widen(const Token* t) {
    const int l = ForecastStructCalc::GridX(t->left);
    const int r = ForecastStructCalc::GridX(t->right);
    m_curLeft = m_curLeft < 0 ? l : std::min(m_curLeft, l);
    m_curRight = m_curRight < 0 ? r : std::max(m_curRight, r);
  }
  // A page's first (last, for a footer) token with text: the analysis
  // marks tokens but never adds or removes one nor changes a text, so each page's
  // edge is found once instead of at every comparison (a footer's edge
  // walks the whole page).
  Token* Edge(int page) {
    if (m_edges.empty()) {
      m_edges.assign(m_tz.size(), nullptr);
      m_edgeKnown.assign(m_tz.size(), 0);
    }
    const size_t at = static_cast<size_t>(page);
    // A page without text caches nullptr, hence the separate flag for what is known.
    if (!m_edgeKnown[at]) {
      m_edges[at] = FullForecast::GetEdgeTextToken(*m_tz[at], !m_footer);
      m_edgeKnown[at] = 1;
    }
    return m_edges[at];
  }
  // Measured from the page's top for headers and from its bottom for footers, so one depth limit
  // serves both.
  int Distance(const Token* t, int page) const {
    return m_footer ? Height(page) - t->lineY : t->lineY;
  }
  void PropagateMark(const Token* t, int next);
  Outcome Pages(Token* t, int r, int next);
  Search Counterpart(Token* t, int r, int l, int matched);
  int CompareTexts(Token* ref, Token* cand, int r, int l, Token** neighbour);
  bool NumberAbove(const Token* cand) const;

  FullForecast& m_owner;
  bool m_footer;
  int m_footerTop;
  const FullForecast::PageList& m_pages;
  const FullForecast::TokenizerList& m_tz;
  int Height(int page) const { return FullForecastBandsDetail::HeightOf(*m_pages[page]); }
  bool OutOfSequence(int b, int a) const {
    return !m_tz[a] || !m_tz[b] || IsPageOutOfSequence(*m_tz[a], *m_tz[b], b, a, 1);
  }
  // OutOfSequence(b, a) for the reference page a of the comparisons, asked
  // again for every token of a's lines: each answer kept until a changes.
  bool OutOfSequenceOf(int b, int a) {
    if (a != m_sequenceRef) {
      m_sequence.assign(m_tz.size(), -1);
      m_sequenceRef = a;
    }
    int8_t& known = m_sequence[static_cast<size_t>(b)];
    if (known < 0)
      known = OutOfSequence(b, a) ? 1 : 0;
    return known == 1;
  }
  int& m_left;
  int& m_right;
  int m_first;
  int& m_end;
  int& m_pageNoRowY;
  bool m_mayShorten;
  const std::vector<int>* m_limits;

  int m_curLeft = -1, m_curRight = -1;
  // Mismatches lower m_depthLimit, beyond which tokens are not taken up. m_savedLimit keeps the
  // value from before the current token, to be put back when alternating pages turn out to explain
  // the mismatch.
  int m_depthLimit = 10000, m_savedLimit = 10000;
  int m_plain = -1;
  int m_parity[2] = {-1, -1};
  bool m_alternating = false, m_pending = false;
  int m_altStart = -1;
  // Run stops once tries exceed failures. A first page that succeeds gives 1 > 0; after one
  // failure it is 1 against 1 and another reference page is tried. Alternating pages need one try
  // more, so that the other parity is measured too. More than five failures also end the work.
  int m_failures = 0, m_tries = 1;
  int m_lineBand = -1;
  // Page-number tokens tolerated on earlier pages for the current reference token.
  bool m_tolerated = false;
  std::vector<Token*> m_edges;
  std::vector<char> m_edgeKnown;
  std::vector<int8_t> m_sequence;
  int m_sequenceRef = -1;
};

// Passes the mark of a token matched from an earlier reference page on to later pages, wherever
// the same text stands on the same row.
void BandAnalysis::PropagateMark(const Token* t, int next) {
  namespace D = FullForecastBandsDetail;
  const std::u16string& text = D::TextOf(t);
  for (int l = next; l < m_end; ++l) {
    if (!m_tz[l])
      continue;
    for (Token* u = Edge(l); u; u = D::Step(u, m_footer)) {
      if (!D::IsSelectedText(u))
        continue;
      if (m_footer ? u->row < t->row : u->row > t->row)
        break;
      if (u->row == t->row && D::TextOf(u) == text)
        u->headerFooter = 1;
    }
  }
}

// Returns 0 for the same text, 1 for a page-number candidate and -1 for no match. When a text is
// one token on one page and two on the other, neighbour can receive the second piece so that the
// caller marks it as well.
int BandAnalysis::CompareTexts(Token* ref, Token* cand, int r, int l, Token** neighbour) {
  namespace D = FullForecastBandsDetail;
  *neighbour = nullptr;
  // Both hold text: the analysis passes no other tokens.
  const std::u16string& a = ref->AsText().GetText();
  const std::u16string& b = cand->AsText().GetText();
  if (b.size() >= a.size() + 2) {
    const bool label = a.size() == 5 && D::StartsWithPageLabel(a);
    // A footer is walked backward, so the token in hand is the right-hand piece and its partner
    // stands before it. A five-character label such as "Page:" is the left-hand piece in either
    // case.
    const bool before = m_footer && !label;
    if (Token* n = D::LineNeighbour(ref, before)) {
      const std::u16string& nt = D::TextOf(n);
      const size_t sum = a.size() + nt.size();
      // One to four blanks may stand between the pieces: "Page:" and "12" sum to 7, so the single
      // token "Page: 12" with 8 characters qualifies.
      if (b.size() >= sum + 1 && b.size() <= sum + 4) {
        const std::u16string joined = before ? D::Padded(nt, a, b.size()) : D::Padded(a, nt, b.size());
        if (joined == b) {
          *neighbour = n;
          return 0;
        }
        if (D::SamePageLabels(joined, b))
          return 0;
      }
    }
  } else if (a.size() >= b.size() + 2) {
    if (Token* n = D::LineNeighbour(cand, m_footer)) {
      const std::u16string& nt = D::TextOf(n);
      const std::u16string& firstText = m_footer ? nt : b;
      const std::u16string& secondText = m_footer ? b : nt;
      const size_t sum = b.size() + nt.size();
      std::u16string joined;
      bool have = false;
      if (a.size() >= sum + 1 && a.size() <= sum + 4) {
        joined = D::Padded(firstText, secondText, a.size());
        have = true;
      } else if (a.size() + 3 >= sum && a.size() <= sum && firstText.size() < a.size() &&
                 a.compare(0, firstText.size(), firstText) == 0) {
        // Covers a number that has grown wider. Against "Page 9" the pieces "Page" and "100" sum
        // to 7, which is within 6 to 9, and give "Page 100". The joined text is longer than a
        // here, so only the label comparison below can accept it.
        joined = firstText + u" " + secondText;
        have = true;
      }
      if (have && (joined == a || D::SamePageLabels(joined, a))) {
        *neighbour = n;
        return 0;
      }
    }
  }
  const int plain = CompareHeaderFooterText(a, b, r, l);
  if (plain != -1)
    return plain;
  // A "Page" label and its number as two tokens against one token.
  if (!ref->AsText().isNumber)
    return -1;
  // From here on the reference is a bare number, which counts only with a page label ending at
  // most two font sizes to its left.
  Token* label = D::LineNeighbour(ref, true);
  if (!label)
    return -1;
  const int gap = D::ToInt(ref->left) - D::ToInt(label->right);
  if (gap < 0 || gap > D::ToInt(2 * D::FontSize(ref)))
    return -1;
  std::u16string lt = D::TextOf(label);
  bool colon = false;
  if (lt.size() == 5 && lt[4] == u':') {
    lt.pop_back();
    colon = true;
  }
  if (!(lt == u"Page" || (lt.size() >= 4 && (lt.compare(0, 4, u"page") == 0 || lt.compare(0, 4, u"PAGE") == 0))))
    return -1;
  if (b.size() <= 4 || !D::StartsWithPageWord(b))
    return -1;
  // Drops the label and, if the reference had one, the colon; the cap leaves at least one
  // character. "Page: 8" becomes " 8" and then "8".
  std::u16string rest = b.substr(colon ? std::min<size_t>(5, b.size() - 1) : 4);
  while (rest.size() > 1 && rest[0] == u' ')
    rest.erase(0, 1);
  if (!IsNumber(rest))
    return -1;
  m_pageNoRowY = cand->lineY;
  return 0;
}

// Detects a candidate at the foot of a number column. The nearest text above must be closer than
// two font sizes, or the answer is false. That text is itself just passed; a number farther up,
// within 20 font sizes and in line at its left or right edge, decides.
bool BandAnalysis::NumberAbove(const Token* cand) const {
  namespace D = FullForecastBandsDetail;
  const double fs = D::FontSize(cand);
  const int reach = D::ToInt(20 * fs);
  bool passed = false;
  for (const Token* u = cand->prev; u; u = u->prev) {
    if (!D::IsSelectedText(u) || u->row == cand->row)
      continue;
    if (cand->lineY - u->lineY > reach)
      break;
    if (!passed) {
      if (cand->lineY - u->lineY >= 2 * fs)
        return false;
      passed = true;
      continue;
    }
    if (u->AsText().isNumber && (std::fabs(u->left - cand->left) < fs || std::fabs(u->right - cand->right) < fs))
      return true;
  }
  return false;
}

// Looks on page l for the partner of t. An exact one comes back in found, a changing page number
// in pending, and the heights of misses in the Y fields, from which Pages lowers the depth limit.
// It also changes shared state: it widens the extent, can clear m_pending and can cut m_end.
BandAnalysis::Search BandAnalysis::Counterpart(Token* t, int r, int l, int matched) {
  namespace D = FullForecastBandsDetail;
  Search s;
  Token* edge = Edge(l);
  if (!edge)
    return s;
  Token* refStart = Edge(r);
  // Footer rows are counted from the page's last text line, because different amounts of body text
  // give the same footer different row numbers.
  const int refLines = refStart ? std::abs(refStart->row - t->row) : 0;
  for (Token* u = edge; u; u = D::Step(u, m_footer)) {
    if (!D::HasText(u))
      continue;
    if (!m_footer) {
      if (u->row > t->row)
        break;
      if (u->row < t->row) {
        ++s.visited;
        continue;
      }
    } else {
      const int lines = std::abs(edge->row - u->row);
      if (lines > refLines)
        break;
      if (lines < refLines) {
        ++s.visited;
        continue;
      }
    }
    ++s.visited;
    const double minFs = std::min(D::FontSize(t), D::FontSize(u));
    s.haveCandidateY = true;
    s.candidateY = u->lineY;
    // Heights may differ by 0.3 of the smaller font size, 3 units at size 10. A larger shift
    // rejects the page and gives up a pending alternation.
    if (std::abs(u->lineY - t->lineY) > 0.3 * minFs) {
      m_pending = false;
      return s;
    }
    // The limit is suspended while alternation is being tested, since the first mismatch may have
    // just lowered it to before t.
    if (!m_pending && Distance(u, l) > m_depthLimit + 0.3 * minFs)
      return s;
    Token* neighbour = nullptr;
    const int cmp = CompareTexts(t, u, r, l, &neighbour);
    // A token that is already marked is passed over, so words repeated on a line pair with
    // different tokens.
    if (cmp == 0 && !u->headerFooter) {
      if (neighbour)
        neighbour->headerFooter = 1;
      s.found = u;
      return s;
    }
    if (cmp == 1) {
      // A page-number candidate; the reference line may hold its text itself.
      bool onReference = false;
      // If the reference line already carries this very text, the candidate belongs to that other
      // token and is not a changed number.
      for (Token* v = D::LineNeighbour(t, false); v && !onReference; v = D::LineNeighbour(v, false))
        onReference = D::TextOf(v) == D::TextOf(u);
      for (Token* v = D::LineNeighbour(t, true); v && !onReference; v = D::LineNeighbour(v, true))
        onReference = D::TextOf(v) == D::TextOf(u);
      Widen(u);
      if (onReference)
        continue;
      if (!s.pending) {
        s.pending = u;
        s.pendingCount = 1;
        continue;
      }
      s.pendingCount = 2;
      return s;
    }
    // A miss is declared only after the last token of the line has been compared.
    Token* after = D::NextWithText(u, m_footer);
    if (after && after->row == u->row)
      continue;
    if (s.pending)
      return s;
    // After two matching pages a miss shortens the run instead of spoiling it: page l becomes the
    // exclusive end, which the caller sees.
    if (matched >= 2 && m_mayShorten && !m_alternating) {
      m_end = l;
      s.shorten = true;
      return s;
    }
    s.haveNoMatch = true;
    // One unit nearer the page's edge than the missed line, so that the lowered limit leaves this
    // line out.
    s.noMatchY = m_footer ? u->lineY + 1 : u->lineY - 1;
    return s;
  }
  return s;
}

// Compares t with the later pages of the run. A positive outcome lets Run go on to the next token;
// endPage and negative both give up page r.
BandAnalysis::Outcome BandAnalysis::Pages(Token* t, int r, int next) {
  namespace D = FullForecastBandsDetail;
  Outcome outcome = negative;
  int matched = 0, noText = 0;
  m_tolerated = false;
  const int hr = Height(r);
  for (int l = next; l < m_end; ++l) {
    if (!m_tz[l] || OutOfSequenceOf(l, r)) {
      if (matched >= 2 && m_mayShorten && !m_alternating)
        m_end = l;
      return endPage;
    }
    // Pages of the other parity carry a different band and are skipped for this reference page.
    if (m_alternating && m_altStart >= 0 && (l - r) % 2 != 0)
      continue;
    Search s = Counterpart(t, r, l, matched);
    if (s.shorten)
      return positive;
    Token* accepted = s.found;
    // A single page-number candidate is good enough, except a lone footer token under a column of
    // numbers, which may be a table's last figure.
    if (!accepted && s.pendingCount == 1 && !(m_footer && s.visited == 1 && NumberAbove(s.pending)))
      accepted = s.pending;
    if (!accepted) {
      if (s.visited == 0 && !s.pending) {
        ++noText;
        outcome = negative;
        continue;
      }
      if (m_alternating)
        return endPage;
      // A line nearer the edge is already settled on this reference page, so its band is the
      // answer.
      if (HaveCommitted())
        throw Return{m_plain};
      // Pages compared so far that count, this one included: r = 0 and l = 3 with one page left
      // out give 2.
      const int n = (l - r) - noText;
      if (n > 2 || (n == 2 && matched >= 1)) {
        // This far into the run a miss no longer condemns page r. Either the run is cut here, or
        // the depth limit drops to before the failing line and page l is left out of later counts.
        if (matched >= 2 && m_mayShorten) {
          m_end = l;
          return positive;
        }
        if (!m_footer) {
          if (s.haveCandidateY)
            m_depthLimit = std::min(m_depthLimit, s.candidateY);
          if (s.haveNoMatch)
            m_depthLimit = std::min(m_depthLimit, s.noMatchY);
        } else {
          if (s.haveCandidateY && hr - s.candidateY - 2 < m_depthLimit)
            m_depthLimit = hr - s.candidateY - 2;
          if (s.haveNoMatch)
            m_depthLimit = std::min(m_depthLimit, hr - s.noMatchY);
        }
        if (m_lineBand >= m_depthLimit)
          throw Return{-1};
        ++noText;
        m_alternating = false;
        outcome = matched >= 1 ? positive : negative;
        continue;
      }
      const int distance = Distance(t, r);
      if (m_depthLimit < 0 || m_depthLimit > distance)
        m_depthLimit = distance - 2;
      // A possible sign of alternating pages: with r at m_first and no failures, a miss on the
      // very next page gives n = 1, and the page after it is tried before r is given up.
      if (!m_pending && n == (r - m_first) - m_failures + 1 && l + 1 < m_end) {
        m_pending = true;
        m_alternating = false;
        outcome = negative;
        continue;
      }
      ++m_failures;
      m_pending = false;
      m_alternating = false;
      return endPage;
    }
    // A counterpart: both tokens marked, the page matched, the line completed.
    accepted->headerFooter = 1;
    t->headerFooter = 1;
    ++matched;
    Widen(accepted);
    const int hl = Height(l);
    Token* edge = Edge(l);
    if (!m_footer) {
      Token* after = D::NextWithText(t, false);
      if (!(after && after->row == t->row)) {
        // Only a line whose last token has matched extends the band. If page l then has unmarked
        // text inside it, the result falls back to the lines committed before.
        m_lineBand = std::max(m_lineBand, t->lineY);
        if (edge && edge->lineY <= m_lineBand)
          for (Token* u = edge; u && u->lineY <= m_lineBand; u = u->next)
            if (D::HasText(u) && !u->headerFooter)
              throw Return{Result()};
      }
    } else {
      Token* above = nullptr;
      for (Token* u = t->prev; u; u = u->prev)
        if (D::IsSelectedText(u) && !u->headerFooter) {
          above = u;
          break;
        }
      if (!(above && above->row == t->row)) {
        if (!above) {
          m_lineBand = std::max(m_lineBand, hr - t->lineY);
        } else {
          // The band reaches up to the middle between this line and the unmarked text above, but
          // not past the top of t. With page height 1000, lines at 950 and 930, a middle of 940
          // and a top of 935, the values are 60 and 65, and 60 is kept.
          int v = std::max(hr - t->lineY, hr - ForecastStructCalc::Half(static_cast<int64_t>(t->lineY) + above->lineY));
          v = std::min(v, hr - D::ToInt(t->top));
          m_lineBand = std::max(m_lineBand, std::max(hr - t->lineY, v));
        }
        if (edge && m_lineBand >= hl - edge->lineY) {
          bool unmarked = false;
          for (Token* u = edge; u && m_lineBand >= hl - u->lineY; u = u->prev) {
            if (!D::HasText(u) || u->headerFooter)
              continue;
            // The first unmarked word of each page may be its page number.
            const bool firstUnmarked = !unmarked;
            unmarked = true;
            if (firstUnmarked && s.visited > 1 && FindPageNumberInText(D::TextOf(u)) >= 0) {
              m_tolerated = true;
              continue;
            }
            if (m_alternating)
              throw Return{Result()};
            if (matched >= 2 && m_mayShorten) {
              m_end = l;
              return positive;
            }
            throw Return{Result()};
          }
          // An earlier page had a tolerated number and this one has none, so the pages disagree
          // and the band ends as it does for an unmarked word. The last page of the run is exempt.
          if (!unmarked && m_tolerated && l != m_end - 1) {
            if (m_alternating)
              throw Return{Result()};
            if (matched >= 2 && m_mayShorten) {
              m_end = l;
              return positive;
            }
            throw Return{Result()};
          }
        }
      }
    }
    // A match after the miss confirms alternation, so the limit lowered by that miss is put back.
    // With r = 0, a miss on page 1 and a match on page 2 set m_altStart to 2, and page 3 is then
    // skipped.
    if (m_pending) {
      m_alternating = true;
      m_pending = false;
      m_depthLimit = m_savedLimit;
      if (m_altStart < 0)
        m_altStart = l;
    }
    Widen(t);
    outcome = positive;
  }
  return outcome;
}

// Takes one page after another as reference, starting at m_first, until one yields a band or the
// tries run out. Within a page it works from the edge inward, and a line counts only when its
// tokens have held on the later pages.
int BandAnalysis::Run() {
  namespace D = FullForecastBandsDetail;
  try {
    int r = m_first;
    for (;;) {
      const int next = r + 1;
      bool pageEnded = false;
      if (!m_tz[r] || !m_tz[m_first] || OutOfSequence(r, m_first))
        return Result();
      const int hr = Height(r);
      // Keeps the footer search in the lower half of the page. The raised value remains in force
      // for later reference pages.
      if (m_footer && m_footerTop < hr / 2)
        m_footerTop = hr / 2 + 1;
      Token* start = Edge(r);
      if (!start) {
        ++m_failures;
      } else {
        m_lineBand = -1;
        int lastLine = -1;
        Outcome last = negative;
        for (Token* t = start; t && !pageEnded; t = D::Step(t, m_footer)) {
          m_savedLimit = m_depthLimit;
          if (m_footer && t->lineY <= m_footerTop)
            break;
          if (!D::HasText(t))
            continue;
          // A negative entry means no limit for that page. The 0.3 font size makes a line just
          // short of the limit count as reaching it.
          if (!m_footer && m_limits && r < static_cast<int>(m_limits->size()) && (*m_limits)[r] >= 0 &&
              t->lineY + 0.3 * D::FontSize(t) >= (*m_limits)[r])
            break;
          if (t->headerFooter) {
            PropagateMark(t, next);
            continue;
          }
          if (Distance(t, r) > m_depthLimit)
            break;
          if (t->row != lastLine) {
            // A new row commits the line before it. The first one on a page commits the freshly
            // reset -1 over the value an earlier reference page left in that slot. If the current
            // line then fails, the result ends at the line before.
            Commit(r);
            m_lineBand = -1;
            m_left = m_curLeft;
            m_right = m_curRight;
            lastLine = t->row;
          }
          last = Pages(t, r, next);
          if (last == endPage || last == negative)
            pageEnded = true;
        }
        // The last line has no following row to commit it, so that happens here, and only if it
        // held.
        if (!pageEnded && last == positive) {
          Commit(r);
          if (m_alternating) {
            m_left = m_curLeft;
            m_right = m_curRight;
          }
        }
      }
      // The end of the work on page r.
      if (next + 1 >= m_end || m_tries > m_failures + (m_alternating ? 1 : 0) || m_failures > 5)
        return Result();
      ++m_tries;
      r = next;
    }
  } catch (const Return& ret) {
    return ret.value;
  }
}

} // namespace

// Returns the band's depth measured from the page edge, or -1 for none, and marks matched tokens
// through headerFooter. The range excludes end, which is clamped to the page count and may come
// back smaller. pages and tokenizers must have the same nonzero length.
int FullForecast::CalcHeaderOrFooterCustE(int footerTop, const PageList& pages, const TokenizerList& tokenizers,
                                          int& left, int& right, int first, int& end, int& pageNoRowY,
                                          bool mayShortenRange, const std::vector<int>* headerLimits) {
  namespace D = FullForecastBandsDetail;
  if (pages.size() != tokenizers.size() || pages.empty())
    WRT_THROW(wrongParam, static_cast<unsigned long long>(pages.size()));
  if (footerTop < 0)
    WRT_THROW(wrongParam, std::to_wstring(footerTop));
  const int n = static_cast<int>(tokenizers.size());
  end = std::min(end, n);
  if (first < 0)
    first = 0;
  // Old marks have to go first, since the analysis skips marked tokens. They are cleared even when
  // the range is too short to compare.
  for (int i = first; i < end; ++i)
    if (tokenizers[i])
      for (Token* t = tokenizers[i]->sequentialTokens; t; t = t->next)
        if (D::IsText(t))
          t->headerFooter = 0;
  if (first + 1 >= end)
    return -1;
  // Checked up front because the analysis reads page heights without a null test of its own.
  for (int i = first; i < end; ++i)
    if (!tokenizers[i] || !pages[i])
      WRT_THROW(wrongParam, std::to_wstring(i));
  BandAnalysis analysis(*this, footerTop, pages, tokenizers, left, right, first, end, pageNoRowY, mayShortenRange,
                        headerLimits);
  return analysis.Run();
}

// Joins a label on the line at rowY with the number after it. Unlike end in the analysis, last is
// inclusive here.
void FullForecast::MergePageNumberLabels(int first, int last, int rowY, const TokenizerList& tokenizers) {
  namespace D = FullForecastBandsDetail;
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(tokenizers.size()); ++i) {
    Tokenizer* tz = tokenizers[i].get();
    if (!tz)
      continue;
    for (Token* t = tz->sequentialTokens; t; t = t->next) {
      if (!D::IsSelectedText(t) || t->lineY != rowY)
        continue;
      const std::u16string& text = D::TextOf(t);
      Token* n = t->next;
      // A bare "Page" has four characters and is not joined, while "Page:" is. The number must
      // follow directly on the same row, less than two font sizes away.
      if (text.size() < 5 || !D::IsSelectedText(n) || !n->AsText().isNumber || n->row != t->row ||
          n->left - t->right >= 2 * D::FontSize(t))
        continue;
      if (!(text.compare(0, 4, u"Page") == 0 || text.compare(0, 4, u"page") == 0 ||
            (text.size() == 5 && text[4] == u':')))
        continue;
      TextToken& tt = t->AsText();
      const FontID font = tt.GetFontIDs().empty() ? FontID() : tt.GetFontIDs().front();
      // The blank has to be appended before the merge, so that "Page:" and "7" become "Page: 7".
      // It takes the label's first font, or a default one if the label has none.
      tt.AddCharBack(u' ', font, t->right, GlyphGeometry(), false);
      tz->MergeWithNext(t);
    }
  }
}

} // namespace WRT
} // namespace Brevanteclor
