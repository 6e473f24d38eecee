// Lines printed again and again over a chunk of pages: the column headings
// of a table that runs over many pages, a report title, a rule of
// underscores. Each repetition becomes a one-line band whose ColSet is the
// number of the group all occurrences of that line share.
#include "engine/FullForecast.h"

#include "engine/NumberRecognition.h"
#include "engine/forecast/BandSpots.h"
#include "engine/forecast/BandTally.h"
#include "engine/forecast/LeadLineStarts.h"
#include "engine/forecast/LineStartIndex.h"
#include "engine/page/Page.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace Brevanteclor {
namespace WRT {

// Internal, so that the compiler may inline them: the search asks them for
// every candidate line of every later page.
namespace {
namespace RepeatedLinesDetail {

bool IsSelText(const Token* t) { return t && t->selected && t->GetKind() == Token::Text; }

// A selected text token is a text token: read without asking its kind again
// (the line comparisons ask this for every word pair).
double FontOf(const Token* t) { return IsSelText(t) ? static_cast<const TextToken*>(t)->fontSize : 0.0; }

// The next token of t's line, or null at the line's end.
Token* NextOnLine(const Token* t) { return t && t->next && t->next->row == t->row ? t->next : nullptr; }

// The first selected text token of each line, in reading order.
std::vector<Token*> LineStarts(Token* head) {
  std::vector<Token*> out;
  int row = -1;
  bool any = false;
  for (Token* t = head; t; t = t->next) {
    if (!IsSelText(t) || (any && t->row == row))
      continue;
    out.push_back(t);
    row = t->row;
    any = true;
  }
  return out;
}

int PageNoOf(const FullForecast::PageList& pages, int i) {
  return pages[static_cast<size_t>(i)] ? static_cast<int>(pages[static_cast<size_t>(i)]->GetNo()) : i + 1;
}

bool HasBlankPairFrom(const TextToken& t, double x) {
  const std::u16string& text = t.GetText();
  const auto& xs = t.GetXPoses();
  for (size_t k = 0; k < text.size() && k < xs.size(); ++k)
    if (xs[k] >= x && text[k] == u' ' && ((k > 0 && text[k - 1] == u' ') || (k + 1 < text.size() && text[k + 1] == u' ')))
      return true;
  return false;
}

// a == b, compared as bytes: the string's own comparison goes character by
// character, and the search compares every word of every repeated line.
bool SameText(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

// Whether the line comparison's first step can do other than fail for
// first words a (the line searched for) and m (the candidate's): equal, or
// one the other's start with more than two units after it (the split
// cases, which look further).
bool FirstStepMayPass(const std::u16string& a, const std::u16string& m) {
  if (SameText(a, m))
    return true;
  if (m.size() > a.size() + 2)
    return a < m && m.compare(0, a.size(), a) == 0;
  if (a.size() > m.size() + 2)
    return a > m && a.compare(0, m.size(), m) == 0;
  return false;
}

// text holds a point or a comma (find_first_of(u".,") without its call per
// character).
bool HasDecimalMark(const std::u16string& text) {
  for (const char16_t c : text)
    if (c == u'.' || c == u',')
      return true;
  return false;
}

// The words of start's line as one string (each selected text token's
// length and text, any other token a mark no text gives): two lines have
// the same key exactly when the comparison would meet equal words at every
// step, where it can end in no split.
std::u16string LineWordsKey(const Token* start) {
  std::u16string key;
  for (const Token* t = start; t; t = NextOnLine(t)) {
    if (!IsSelText(t)) {
      key.append(3, u'\xFFFF');
      continue;
    }
    const std::u16string& text = static_cast<const TextToken*>(t)->GetText();
    key.push_back(static_cast<char16_t>(text.size() & 0xFFFF));
    key.push_back(static_cast<char16_t>((text.size() >> 16) & 0x7FFF));
    key.append(text);
  }
  return key;
}

} // namespace RepeatedLinesDetail
} // namespace

bool FullForecast::RepeatsLineAbove(const Token* token, const Token* other, int lineNo, double factor) const {
  namespace D = RepeatedLinesDetail;
  if (!D::IsSelText(token) || !D::IsSelText(other) || token->row != lineNo || other->row != lineNo - 1)
    return false;
  const double fs = D::FontOf(token);
  for (const Token* a = token; a; a = D::NextOnLine(a)) {
    if (!D::IsSelText(a))
      continue;
    // a's text, read once the line above offers a word to compare it with.
    const std::u16string* text = nullptr;
    for (const Token* b = other; b; b = D::NextOnLine(b)) {
      if (!D::IsSelText(b))
        continue;
      const std::u16string& word = b->AsText().GetText();
      if (!text)
        text = &a->AsText().GetText();
      if (D::SameText(word, *text) && std::fabs(b->left - a->left) < factor * fs)
        return true;
    }
  }
  return false;
}

void FullForecast::CountAlignedLines(const Token* al, const Token* am, int& pairs, int& singles, int& blanks,
                                     int& texts, double factor, bool down) const {
  namespace D = RepeatedLinesDetail;
  const double fs = D::FontOf(al);
  const Token* amNext = D::NextOnLine(am);
  int lastCountedY = al->lineY;
  int currentRow = al->row;
  bool currentCounted = true;
  for (const Token* t = down ? al->next : al->prev; t; t = down ? t->next : t->prev) {
    if (t->row == al->row)
      continue;
    if (t->row != currentRow) {
      if (!currentCounted || std::abs(t->row - al->row) > 12 || std::abs(t->lineY - lastCountedY) > 4 * fs)
        return;
      currentRow = t->row;
      currentCounted = false;
    }
    if (!D::IsSelText(t) || std::fabs(t->left - al->left) > factor * fs)
      continue;
    bool counted = true;
    if (std::fabs(t->right - am->right) <= fs) {
      const Token* after = down ? D::NextOnLine(t) : (t->next && t->next->row == t->row ? t->next : nullptr);
      if (after && amNext && std::fabs(after->left - amNext->left) <= factor * fs)
        ++pairs;
      else
        ++singles;
    } else if (t->right > am->right) {
      if (D::HasBlankPairFrom(t->AsText(), am->right))
        ++blanks;
      else
        ++texts;
    } else {
      counted = false;
    }
    if (counted) {
      currentCounted = true;
      lastCountedY = t->lineY;
    }
  }
}

bool FullForecast::MatchSplitToken(const std::u16string& shortText, const std::u16string& longText, Token* shortTok,
                                   Token* longTok, int page, int lineNo, const TokenizerList& tokenizers, bool split,
                                   int minBlanks) {
  namespace D = RepeatedLinesDetail;
  (void)lineNo;
  if (longText.size() <= shortText.size() || longText.compare(0, shortText.size(), shortText) != 0)
    return false;
  size_t at = shortText.size();
  int blanks = 0;
  while (at < longText.size() && longText[at] == u' ') {
    ++at;
    ++blanks;
  }
  if (blanks <= minBlanks || blanks >= 5 || at >= longText.size())
    return false;
  const std::u16string rest = longText.substr(at);
  const Token* after = D::NextOnLine(shortTok);
  if (!D::IsSelText(after))
    return false;
  const std::u16string& next = after->AsText().GetText();
  if (next.size() < rest.size() ? rest.compare(0, next.size(), next) != 0 : rest != next)
    return false;
  if (!split)
    return true;
  if (page < 0 || static_cast<size_t>(page) >= tokenizers.size() || !tokenizers[static_cast<size_t>(page)])
    return false;
  const auto& xs = longTok->AsText().GetXPoses();
  if (at >= xs.size())
    return false;
  Token* right = longTok->next;
  if (!tokenizers[static_cast<size_t>(page)]->IsXInsideToken(longTok, false, xs[at]) || longTok->next == right)
    return false;
  TextToken& left = longTok->AsText();
  while (!left.GetText().empty() && left.GetText().back() == u' ')
    left.RemoveCharBack();
  return true;
}

void FullForecast::DropWeakerSecondLine(int pageNo, const Token* previous, std::vector<int>& drops,
                                        const std::vector<TableSegment>& bands, BandTally& tally) const {
  namespace D = RepeatedLinesDetail;
  if (bands.empty() || !previous)
    return;
  // The line before previous decides first: without one close above it
  // nothing is dropped, whatever the bands hold.
  const Token* before = previous->prev;
  if (!D::IsSelText(before) || previous->lineY - before->lineY >= 3 * D::FontOf(previous) ||
      before->lineY >= previous->lineY)
    return;
  const int recent = bands.back().ColSet;
  const std::vector<int>* onPrevious = tally.SetsAt(pageNo, previous->lineY);
  if (!onPrevious || std::find(onPrevious->begin(), onPrevious->end(), recent) == onPrevious->end())
    return;
  const std::vector<int>* onBefore = tally.SetsAt(pageNo, before->lineY);
  if (!onBefore)
    return;
  const int recentCount = tally.Count(recent);
  for (const int set : *onBefore) {
    if (set == recent || tally.Count(set) <= recentCount)
      continue;
    auto it = std::lower_bound(drops.begin(), drops.end(), recent);
    if (it == drops.end() || *it != recent)
      drops.insert(it, recent);
    return;
  }
}

void FullForecast::AddUnderlinedHeaderSegment(int page, const TokenizerList& tokenizers, const Token* first,
                                              int setIndex, std::vector<TableSegment>& headers,
                                              std::vector<ColumnData>& headerSets) const {
  namespace D = RepeatedLinesDetail;
  if (page < 0 || static_cast<size_t>(page) >= tokenizers.size() || !tokenizers[static_cast<size_t>(page)] ||
      !D::IsSelText(first))
    return;
  const Tokenizer& tz = *tokenizers[static_cast<size_t>(page)];
  const double fs = D::FontOf(first);
  const int y = first->lineY;
  ColumnData set;
  set.LineHeight = static_cast<int32_t>(GridFactor * fs);
  float previousRight = -1.0e9f;
  for (const Token* t = first; t; t = D::NextOnLine(t)) {
    if (!D::IsSelText(t))
      continue;
    const GraphicLine* rule = nullptr;
    for (const GraphicLine& h : tz.hLines) {
      const double lo = std::min(h.from, h.to), hi = std::max(h.from, h.to);
      if (h.pos >= y + 0.1 && h.pos <= y + fs && lo <= t->left + fs / 2 && hi >= t->right - fs / 2) {
        rule = &h;
        break;
      }
    }
    if (!rule)
      return;
    const double lo = std::min(rule->from, rule->to), hi = std::max(rule->from, rule->to);
    const Token* after = D::NextOnLine(t);
    if (lo < previousRight + 0.1 || (after && after->left < hi + 0.1))
      return;
    previousRight = t->right;
    const int32_t l = static_cast<int32_t>(lo * GridFactor), r = static_cast<int32_t>(hi * GridFactor);
    const int tol = tz.GetVLineHitTolerance(t->GetTextLength(), l, r);
    set.Lefts.push_back(l);
    set.Rights.push_back(r);
    set.Aligns.push_back(0);
    set.Flags.push_back(0);
    set.Lows.push_back(l + tol);
    set.Highs.push_back(l + tol);
  }
  if (set.Lefts.empty())
    return;
  const int pageNo = tz.Page ? static_cast<int>(tz.Page->GetNo()) : page + 1;
  size_t at = headers.size();
  for (size_t k = 0; k < headers.size(); ++k) {
    const TableSegment& h = headers[k];
    if (h.PageNo == pageNo && h.Top <= y && y <= h.Bottom)
      return;
    if (at == headers.size() && (h.PageNo > pageNo || (h.PageNo == pageNo && h.Top > y - static_cast<int>(fs))))
      at = k;
  }
  int index = setIndex;
  if (setIndex < 0) {
    headerSets.push_back(set);
    index = static_cast<int>(headerSets.size()) - 1;
  } else {
    if (static_cast<size_t>(setIndex) >= headerSets.size())
      return;
    const ColumnData& known = headerSets[static_cast<size_t>(setIndex)];
    if (known.Count() != set.Count())
      return;
    for (size_t c = 0; c < set.Count(); ++c)
      if (std::abs(known.Lefts[c] - set.Lefts[c]) > 0 || std::abs(known.Rights[c] - set.Rights[c]) > 0)
        return;
  }
  headers.insert(headers.begin() + static_cast<std::ptrdiff_t>(at),
                 TableSegment{y - static_cast<int>(fs), y, 1, y, index, pageNo});
}

void FullForecast::FindRepeatedLines(int first, int count, bool targetGiven, const PageList& pages,
                                     const TokenizerList& tokenizers, ProgressReporter* progress, int progressBase,
                                     std::vector<TableSegment>& bands, std::vector<int>& groups,
                                     std::vector<TableSegment>& bands2, std::vector<int>& groups2,
                                     std::vector<TableSegment>& headers, std::vector<ColumnData>& headerSets) {
  namespace D = RepeatedLinesDetail;
  count = std::min({count, static_cast<int>(pages.size()), static_cast<int>(tokenizers.size())});
  if (first < 0 || first >= count || !tokenizers[static_cast<size_t>(first)])
    return;
  const Tokenizer& firstTz = *tokenizers[static_cast<size_t>(first)];
  auto outOfSequence = [&](int j) {
    return j != first && (!tokenizers[static_cast<size_t>(j)] ||
                          IsPageOutOfSequence(firstTz, *tokenizers[static_cast<size_t>(j)], j, first, 1));
  };
  std::vector<int> drops;
  // The pages from first on that are in sequence with it end at the first
  // one that is not: the page loops stop there.
  int sequenceEnd = first;
  while (sequenceEnd < count && !outOfSequence(sequenceEnd))
    ++sequenceEnd;
  // Each page's line starts, read once: a split leaves the first token of
  // its line in place, but the pages it touched are read again after it.
  std::vector<std::vector<Token*>> starts(static_cast<size_t>(count));
  // Filed by lead over all pages, a line's candidates on the later pages
  // are found in one walk, near its own left edge, without comparing every
  // pair of lines; a split leaves every line start's left edge where it was.
  LeadLineStarts leadStarts;
  // A byte a page, not a bit: it is asked for every candidate page of
  // every line.
  std::vector<char> startsRead(static_cast<size_t>(count), 0);
  // Whether a page's line k repeats the line above it (RepeatsLineAbove of
  // start k and k - 1 on start k's own line; -1 not asked yet): every line
  // of every earlier page asks it of the candidates it meets. Any split on
  // the page forgets the page's answers, as it may change the words read.
  std::vector<std::vector<int8_t>> repeatsAbove(static_cast<size_t>(count));
  // Each page's lines by their words (LineWordsKey numbered in order of
  // first sight; -1 not read yet), forgotten as repeatsAbove is.
  std::vector<std::vector<int>> lineWords(static_cast<size_t>(count));
  std::unordered_map<std::u16string, int> wordsNumbers;
  const auto wordsNumberOf = [&](const Token* start) {
    // Most keys are known already: looked up before a node is made for them.
    std::u16string key = D::LineWordsKey(start);
    const auto known = wordsNumbers.find(key);
    if (known != wordsNumbers.end())
      return known->second;
    return wordsNumbers.emplace(std::move(key), static_cast<int>(wordsNumbers.size())).first->second;
  };
  // Only the line starts of a line's own lead can hold a candidate for it.
  // A page read again files the leads it may have gained and drops those it
  // lost.
  std::unordered_map<std::u16string, int> leadNumbers;
  // Each page's first words of its lines, numbered (one numbering for all
  // pages) with their length, so that the first step's test compares no
  // text where numbers or lengths already answer it. A page where a split
  // may have cut a line's first token tests the texts until it is read
  // again.
  std::unordered_map<std::u16string, int> firstTextNumbers;
  std::vector<std::vector<std::pair<int, size_t>>> firstTexts(static_cast<size_t>(count));
  std::vector<char> textsStale(static_cast<size_t>(count), 0);
  const auto firstTextNumberOf = [&](const std::u16string& text) {
    const auto known = firstTextNumbers.find(text);
    if (known != firstTextNumbers.end())
      return known->second;
    return firstTextNumbers.emplace(text, static_cast<int>(firstTextNumbers.size())).first->second;
  };
  // Until a split is tried no token changes and no page is read again, so
  // each lead's list keeps its starts and their words: a line whose
  // candidates with its own words all pass by (sameWordsFail below) jumps
  // over each run of them in the list at once, instead of visiting every
  // later page that repeats it. Built for a lead on its first such walk.
  bool listsSettled = false;
  struct WordRuns {
    std::vector<int> words;     // each entry's LineWordsKey number
    std::vector<size_t> runEnd; // the first entry after it with other words
    bool built = false;
  };
  std::vector<WordRuns> wordRuns;
  auto wordRunsOf = [&](int lead, const std::vector<LeadLineStarts::Entry>& list) -> const WordRuns& {
    if (wordRuns.size() <= static_cast<size_t>(lead))
      wordRuns.resize(static_cast<size_t>(lead) + 1);
    WordRuns& runs = wordRuns[static_cast<size_t>(lead)];
    if (!runs.built) {
      const size_t n = list.size();
      runs.words.resize(n);
      runs.runEnd.resize(n);
      for (size_t e = 0; e < n; ++e)
        runs.words[e] = wordsNumberOf(starts[static_cast<size_t>(list[e].page)][list[e].line]);
      for (size_t e = n; e-- > 0;)
        runs.runEnd[e] = e + 1 < n && runs.words[e + 1] == runs.words[e] ? runs.runEnd[e + 1] : e + 1;
      runs.built = true;
    }
    return runs;
  };
  auto lineStartsOf = [&](int j) -> const std::vector<Token*>& {
    listsSettled = false;
    if (!startsRead[static_cast<size_t>(j)]) {
      starts[static_cast<size_t>(j)] = D::LineStarts(tokenizers[static_cast<size_t>(j)]->sequentialTokens);
      leadStarts.SetPage(j, starts[static_cast<size_t>(j)], leadNumbers);
      std::vector<std::pair<int, size_t>>& texts = firstTexts[static_cast<size_t>(j)];
      texts.clear();
      for (const Token* t : starts[static_cast<size_t>(j)]) {
        const std::u16string& text = t->AsText().GetText();
        texts.emplace_back(firstTextNumberOf(text), text.size());
      }
      textsStale[static_cast<size_t>(j)] = 0;
      repeatsAbove[static_cast<size_t>(j)].assign(starts[static_cast<size_t>(j)].size(), -1);
      lineWords[static_cast<size_t>(j)].assign(starts[static_cast<size_t>(j)].size(), -1);
      startsRead[static_cast<size_t>(j)] = true;
    }
    return starts[static_cast<size_t>(j)];
  };
  for (int j = first; j < sequenceEnd; ++j)
    lineStartsOf(j);
  listsSettled = true;
  const auto repeatsAboveOf = [&](int j, size_t k) {
    int8_t& known = repeatsAbove[static_cast<size_t>(j)][k];
    if (known < 0) {
      const Token* ag = starts[static_cast<size_t>(j)][k];
      known = RepeatsLineAbove(ag, starts[static_cast<size_t>(j)][k - 1], ag->row, 1.5) ? 1 : 0;
    }
    return known == 1;
  };
  const auto lineWordsOf = [&](int j, size_t k) {
    int& known = lineWords[static_cast<size_t>(j)][k];
    if (known < 0)
      known = wordsNumberOf(starts[static_cast<size_t>(j)][k]);
    return known;
  };
  std::vector<size_t> near;
  std::vector<bool> abPointNumbers;
  // The band lists only grow until the search ends.
  BandSpots spots(bands), spots2(bands2);
  BandTally tally(bands);
  for (int i = first; i < count; ++i) {
    if (i >= sequenceEnd)
      break;
    const int pageI = D::PageNoOf(pages, i);
    const std::vector<Token*> refs = D::LineStarts(tokenizers[static_cast<size_t>(i)]->sequentialTokens);
    const Token* previousRef = nullptr;
    for (Token* ab : refs) {
      if (progress)
        progress->SetProgress(static_cast<int64_t>(progressBase / 2) +
                              static_cast<int64_t>(i - first) * progressBase / ((count - first) * 10));
      const double fsAb = D::FontOf(ab);
      const Token* previous = previousRef;
      previousRef = ab;
      // A restart after a split re-reads the line; splits are bounded by its length.
      for (int attempt = 0; attempt < 64; ++attempt) {
        bool restart = false;
        int splitPage = i;
        DropWeakerSecondLine(pageI, previous, drops, bands, tally);
        if (previous && ab->lineY - previous->lineY < 2 * fsAb && RepeatsLineAbove(ab, previous, ab->row, 1.5))
          break;
        const bool yearRule = !targetGiven && IsYearText(ab->AsText().GetText());
        const char16_t lead = ab->AsText().GetText().empty() ? u'\0' : ab->AsText().GetText()[0];
        const bool ruleLine = lead == u'_' || lead == u'-' || lead == u'=';
        // Only lines of ab's lead can match it (see LineStartIndex); a split
        // keeps the lead of the line it cuts, so the indexes stay true.
        const std::u16string abLead = LineStartIndex::Lead(ab->AsText().GetText());
        // Once ab and a candidate of another page both hold a band, a match
        // between them records nothing; with the same words the comparison
        // splits nothing either, so the pair can change nothing and is passed
        // by. Bands stay once made.
        const int abWords = ruleLine ? -1 : wordsNumberOf(ab);
        // Which words of ab's line are numbers with a decimal mark, where
        // every comparison stops: asked once, not for every candidate. When
        // ab itself is one, no candidate can match and nothing is compared.
        abPointNumbers.clear();
        for (const Token* t = ab; t; t = D::NextOnLine(t)) {
          bool pointNumber = false;
          if (D::IsSelText(t)) {
            const TextToken& tt = t->AsText();
            pointNumber = D::HasDecimalMark(tt.GetText()) && (tt.isNumber || IsNumber(tt.GetText(), false, 0, EuropNumbers));
          }
          abPointNumbers.push_back(pointNumber);
        }
        if (abPointNumbers.empty() || abPointNumbers[0])
          break;
        // A candidate with ab's words meets equal words at every step, so it
        // splits nothing: with a point number among them it fails at that
        // step at the latest, and with one word it matches fewer than two.
        // Such pairs can change nothing and are passed by.
        const bool sameWordsFail =
            abPointNumbers.size() < 2 ||
            std::find(abPointNumbers.begin(), abPointNumbers.end(), true) != abPointNumbers.end();
        const std::u16string& abText = ab->AsText().GetText();
        const int abTextNumber = firstTextNumberOf(abText);
        bool abBanded = false;
        const auto leadNumber = leadNumbers.find(abLead);
        const int abLeadNumber = leadNumber == leadNumbers.end() ? -1 : leadNumber->second;
        // The pages from i on with starts of ab's lead, each with those near
        // ab's left edge; a page without any offers no candidate.
        const std::vector<LeadLineStarts::Entry>* withLead = leadStarts.ListOf(abLeadNumber);
        const WordRuns* runs =
            withLead && listsSettled && sameWordsFail && abWords >= 0 ? &wordRunsOf(abLeadNumber, *withLead) : nullptr;
        for (size_t next = withLead ? LeadLineStarts::First(*withLead, i) : 0; withLead && !restart;) {
          if (next >= withLead->size())
            break;
          const int j = (*withLead)[next].page;
          if (j >= sequenceEnd)
            break;
          if (!startsRead[static_cast<size_t>(j)]) {
            // Read again here, its starts take new places in the list.
            lineStartsOf(j);
            withLead = leadStarts.ListOf(abLeadNumber);
            next = LeadLineStarts::First(*withLead, j);
            if (next >= withLead->size() || (*withLead)[next].page != j)
              continue;
          }
          if (runs && listsSettled && runs->words[next] == abWords) {
            while (next < withLead->size() && runs->words[next] == abWords)
              next = runs->runEnd[next];
            continue;
          }
          next = LeadLineStarts::NearOnPage(*withLead, next, ab->left, 1.5 * fsAb, near);
          if (near.empty())
            continue;
          const int pageJ = D::PageNoOf(pages, j);
          // The page's starts were read again above when they had to be.
          const std::vector<Token*>& cands = starts[static_cast<size_t>(j)];
          for (size_t k : near) {
            Token* ag = cands[k];
            // The first words decide the first step: unequal, and neither
            // the other's start with more than two units after it, they fail
            // it, whatever comes before, without a split.
            if (!textsStale[static_cast<size_t>(i)] && !textsStale[static_cast<size_t>(j)]) {
              const std::pair<int, size_t>& f = firstTexts[static_cast<size_t>(j)][k];
              if (f.first != abTextNumber &&
                  ((f.second <= abText.size() + 2 && abText.size() <= f.second + 2) ||
                   !D::FirstStepMayPass(abText, ag->AsText().GetText())))
                continue;
            } else if (!D::FirstStepMayPass(abText, ag->AsText().GetText())) {
              continue;
            }
            if (sameWordsFail && abWords >= 0 && lineWordsOf(j, k) == abWords)
              continue;
            if (j != i && abWords >= 0 && lineWordsOf(j, k) == abWords &&
                (abBanded || (abBanded = spots.First(pageI, ab->lineY) >= 0)) && spots.First(pageJ, ag->lineY) >= 0)
              continue;
            const Token* prevCand = k > 0 ? cands[k - 1] : nullptr;
            if (j == i && ag->lineY <= ab->lineY)
              continue;
            const double fsAg = D::FontOf(ag);
            // RepeatsLineAbove asks for ag on ab's line: elsewhere it says no.
            if (prevCand && ag->lineY - prevCand->lineY < 2 * fsAg && ag->row == ab->row && repeatsAboveOf(j, k))
              continue;
            if (std::fabs(fsAg - fsAb) > 1 || std::fabs(ag->left - ab->left) > 1.5 * fsAb)
              continue;
            // The two lines token by token.
            int matched = 0;
            bool failed = false;
            Token* al = ab;
            Token* am = ag;
            size_t step = 0;
            for (; al && am; ++step) {
              if (!D::IsSelText(am) || !D::IsSelText(al) || std::fabs(D::FontOf(am) - D::FontOf(al)) > 1 ||
                  std::fabs(am->left - al->left) > 1.5 * fsAb) {
                failed = true;
                break;
              }
              const std::u16string& ta = al->AsText().GetText();
              const std::u16string& tm = am->AsText().GetText();
              if (abPointNumbers[step]) {
                failed = true;
                break;
              }
              const int minBlanks = al->row != am->row ? 1 : 0;
              if (D::SameText(ta, tm)) {
                ++matched;
              } else if (tm.size() > ta.size() + 2 && ta < tm) {
                textsStale[static_cast<size_t>(j)] = 1;
                listsSettled = false;
                if (MatchSplitToken(ta, tm, al, am, j, ab->row, tokenizers, true, minBlanks)) {
                  ++matched;
                  std::fill(repeatsAbove[static_cast<size_t>(j)].begin(), repeatsAbove[static_cast<size_t>(j)].end(),
                            int8_t(-1));
                  std::fill(lineWords[static_cast<size_t>(j)].begin(), lineWords[static_cast<size_t>(j)].end(), -1);
                } else {
                  failed = true;
                  break;
                }
              } else if (ta.size() > tm.size() + 2 && ta > tm &&
                         MatchSplitToken(tm, ta, am, al, i, ab->row, tokenizers, false, minBlanks)) {
                int pairs = 0, singles = 0, blankX = 0, textX = 0;
                auto rejects = [&] { return pairs < 2 && blankX <= 3 && singles <= 4 && textX > 7; };
                CountAlignedLines(al, am, pairs, singles, blankX, textX, 1.5, true);
                if (!rejects() && textX <= 7)
                  CountAlignedLines(al, am, pairs, singles, blankX, textX, 1.5, false);
                if (!rejects()) {
                  textsStale[static_cast<size_t>(i)] = 1;
                  listsSettled = false;
                }
                if (rejects() || !MatchSplitToken(tm, ta, am, al, i, ab->row, tokenizers, true, minBlanks)) {
                  failed = true;
                  break;
                }
                restart = true;
                startsRead[static_cast<size_t>(i)] = startsRead[static_cast<size_t>(j)] = false;
                splitPage = j;
                break;
              } else {
                failed = true;
                break;
              }
              al = D::NextOnLine(al);
              am = D::NextOnLine(am);
            }
            if (restart)
              break;
            if (failed || al || am || matched < 2)
              continue;
            // A rule line must consist of its character and stand under a line of columns.
            if (ruleLine) {
              bool framed = true;
              for (const Token* t = ab; t && framed; t = D::NextOnLine(t))
                framed = !D::IsSelText(t) || Tokenizer::IsTokenFramedByChar(lead, t);
              if (!framed)
                continue;
              const Token* a1 = ab->prev;
              const Token* a2 = a1 ? a1->prev : nullptr;
              if (!D::IsSelText(a1) || !D::IsSelText(a2) || a1->row != ab->row - 1 || a2->row != a1->row ||
                  ab->lineY - a1->lineY >= 2 * fsAb)
                continue;
              const Token* ruleTok = ab;
              while (D::NextOnLine(ruleTok))
                ruleTok = D::NextOnLine(ruleTok);
              const Token* above = a1;
              int walked = 0, left = 0;
              for (const Token* t = ab; t != ruleTok; t = D::NextOnLine(t))
                ++left;
              bool recorded = false;
              while (true) {
                if (ruleTok == ab) {
                  recorded = true;
                  break;
                }
                const bool inside = above->left >= ruleTok->left - fsAb / 2 && above->right <= ruleTok->right + fsAb / 2;
                const std::u16string& at = above->AsText().GetText();
                const bool pointNumber = IsNumber(at, false, 0, EuropNumbers) &&
                                         at.find_first_of(u".,") != std::u16string::npos;
                const Token* aboveLeft = above->prev;
                if (!inside || pointNumber || !aboveLeft || aboveLeft->row != above->row || !D::IsSelText(aboveLeft) ||
                    ab->lineY - above->lineY >= 2 * fsAb)
                  break;
                ++walked;
                --left;
                ruleTok = ruleTok->prev;
                above = aboveLeft;
              }
              if (!recorded && !(walked > 5 && left <= 0.8 * walked))
                continue;
              int group2 = -1;
              const int h = static_cast<int>(fsAb);
              if (!spots2.FindOrAddBand(group2, pageI, pageJ, ab->lineY, ag->lineY, h, groups2)) {
                ++groups2[static_cast<size_t>(group2)];
                bands2.push_back(TableSegment{ag->lineY - h, ag->lineY, 1, ag->lineY, group2, pageJ});
              }
              continue;
            }
            // Record the match.
            int group = -1;
            const size_t groupsBefore = groups.size();
            if (!spots.FindOrAddBand(group, pageI, pageJ, ab->lineY, ag->lineY, 1, groups)) {
              if (yearRule && j != i) {
                groups.push_back(1);
                group = static_cast<int>(groups.size()) - 1;
              } else {
                ++groups[static_cast<size_t>(group)];
                if (groups.size() > groupsBefore)
                  AddUnderlinedHeaderSegment(i, tokenizers, ab, -1, headers, headerSets);
              }
              bands.push_back(TableSegment{ag->lineY - 1, ag->lineY, 1, ag->lineY, group, pageJ});
              if (!headerSets.empty())
                AddUnderlinedHeaderSegment(j, tokenizers, ag, static_cast<int>(headerSets.size()) - 1, headers,
                                           headerSets);
            }
            if (j == i && ag->row == ab->row + 1 && ag->lineY - ab->lineY < 3 * fsAb) {
              auto it = std::lower_bound(drops.begin(), drops.end(), group);
              if (it == drops.end() || *it != group)
                drops.insert(it, group);
            }
          }
        }
        if (!restart)
          break;
        // Read the split pages again now, as the next visit would: a lead
        // they gained must list them before the next line looks for it.
        lineStartsOf(i);
        lineStartsOf(splitPage);
      }
    }
  }
  for (auto it = drops.rbegin(); it != drops.rend(); ++it) {
    int g = *it;
    if (g >= 0 && static_cast<size_t>(g) < groups.size())
      Tokenizer::ShiftRowIndices(g, bands, groups);
  }
}

} // namespace WRT
} // namespace Brevanteclor
