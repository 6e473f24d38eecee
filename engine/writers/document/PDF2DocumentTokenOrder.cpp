// The page's tokens as the converter takes them before and after their
// layout: which are written, and pictures moved to the text they stand by.
#include "engine/Raise.h"
#include "engine/tokens/Token.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/PDF2Document.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace {

// A chain the tokenizer built is never this long; the bound keeps a damaged
// one (a cycle) from running forever.
constexpr size_t kMaxChain = 50000000;
// The steps all of a page's searches may take together (each picture's
// search for its text, each unknown character's for what was read there):
// a page of thousands of pictures below thousands of words would otherwise
// walk its list once a picture. Searches beyond it find nothing, and what
// they would have moved or replaced stays as it is.
constexpr size_t kMaxSearchSteps = 20000000;

bool IsPictureLike(const Token& t) {
  return t.GetKind() == Token::Bitmap || t.GetKind() == Token::Control || t.GetKind() == Token::VGPicture;
}

// A token of a column set that is not the set's first: the text beside the
// column's top is not the text a picture above it goes with.
bool InsideColumnSet(const Token& t) { return t.colParIndex > 0 && t.colParPosition != 1; }

} // namespace

int32_t PDF2Document::PrepareTokens(Token* first, ConversionType type, Tokenizer* tokenizer) {
  int32_t rotated = 0;
  const bool drawing = type == DXF || type == DWG;
  const bool docx = type == DOCX || type == DOCXExact;
  size_t budget = kMaxChain;
  for (Token* t = first; t && budget; t = t->next, --budget) {
    if (t->GetKind() == Token::Text && !t->IsUpright())
      ++rotated;
    // A drawing is the whole page: its turned words are written as turned
    // text and nothing is left out for lying outside the selections (a
    // token the tokenizer dropped stays dropped).
    if (drawing && !t->empty)
      t->selected = true;
    // Word keeps text within 22 inches of the paper's left: a word starting
    // past that leaves the flow, one running past it is cut there (its
    // piece after the cut then starts past it too, and leaves).
    if (docx && t->selected) {
      if (t->left > kDOCXFlowLeftLimit)
        t->selected = false;
      else if (t->right > kDOCXFlowRightLimit && tokenizer)
        tokenizer->IsXInsideToken(t, true, static_cast<float>(kDOCXFlowRightLimit));
    }
  }
  return rotated;
}

void PDF2Document::ReplaceInvalCharsWithOCR(Token* first, const std::function<Token*()>& recognise,
                                            bool showInvalid) {
  if (!recognise)
    WRT_THROW(inconsistency);
  constexpr char16_t kUnknown = u'\u9FFF', kUsed = u'\u00A4';
  // The recognised tokens live for this pass only.
  struct Recognised {
    Token* first = nullptr;
    bool asked = false;
    ~Recognised() { DeleteTokenChain(first); }
  } ocr;
  // A character's extent along x: from its position to the next one's, the
  // last one's to its token's right edge.
  const auto extent = [](const TextToken& t, size_t i) {
    const XPoses& xs = t.GetXPoses();
    return std::make_pair(static_cast<double>(xs[i]), i + 1 < xs.size() ? static_cast<double>(xs[i + 1]) : t.right);
  };
  size_t budget = kMaxChain, searchSteps = kMaxSearchSteps;
  for (Token* p = first; p && budget; p = p->next, --budget) {
    if (p->GetKind() != Token::Text)
      continue;
    TextToken& t = p->AsText();
    for (size_t i = 0; i < t.GetText().size(); ++i) {
      if (t.GetText()[i] != kUnknown)
        continue;
      const auto span = extent(t, i);
      const double x = (span.first + span.second) / 2, y = (static_cast<double>(t.top) + t.bottom) / 2;
      if (x < t.left || x > t.right)
        continue;
      if (!ocr.asked) {
        ocr.asked = true;
        ocr.first = recognise();
      }
      // The recognised character under the middle of this one.
      TextToken* o = nullptr;
      size_t j = 0;
      for (Token* q = ocr.first; q && searchSteps && !o; q = q->next, --searchSteps) {
        if (q->GetKind() != Token::Text || y < q->top || y > q->bottom || x < q->left || x > q->right)
          continue;
        TextToken& r = q->AsText();
        for (size_t k = 0; k < r.GetText().size(); ++k) {
          const auto at = extent(r, k);
          if (x >= at.first && x <= at.second) {
            o = &r;
            j = k;
            break;
          }
        }
      }
      if (!o)
        continue;
      // The run of unknown characters from here takes the recognised ones
      // from that place on, as many as both have.
      for (size_t k = i; k < t.GetText().size() && t.GetText()[k] == kUnknown && j < o->GetText().size(); ++k, ++j) {
        const char16_t c = o->GetText()[j];
        if (c == kUsed)
          continue;
        t.SetCharCode(k, c);
        o->SetCharCode(j, kUsed);
      }
    }
  }
  budget = kMaxChain;
  for (Token* p = first; p && budget; p = p->next, --budget) {
    if (p->GetKind() != Token::Text)
      continue;
    TextToken& t = p->AsText();
    for (size_t i = 0; i < t.GetText().size(); ++i)
      if (t.GetText()[i] == kUnknown)
        t.SetCharCode(i, showInvalid ? kUsed : u' ');
  }
}

void PDF2Document::AnchorGraphicsIntoFlow(Token*& first, bool& TokenOrderSaved) {
  // The leading pictures, up to the first text block.
  std::vector<Token*> leading;
  Token* r = first;
  size_t budget = kMaxChain;
  while (r && budget && r->GetKind() != Token::Text) {
    if (IsPictureLike(*r))
      leading.push_back(r);
    r = r->next;
    --budget;
  }
  // A list without text keeps its order: moving its pictures behind
  // nothing would leave them unwritten.
  if (!r || !budget)
    return;
  budget = kMaxSearchSteps;
  for (Token* q : leading) {
    Token* p2 = r;
    while (p2 && budget && !(p2->top > q->top && !InsideColumnSet(*p2))) {
      p2 = p2->next;
      --budget;
    }
    if (!budget)
      break;
    if (!p2 || q->next == p2)
      continue;
    if (!TokenOrderSaved) {
      size_t steps = kMaxChain;
      for (Token* t = first; t && steps; t = t->next, --steps)
        t->SavedNext = t->next;
      TokenOrderSaved = true;
    }
    if (q == first)
      first = q->next;
    if (q->prev)
      q->prev->next = q->next;
    if (q->next)
      q->next->prev = q->prev;
    Token* const s = p2->prev;
    q->prev = s;
    q->next = p2;
    p2->prev = q;
    if (s)
      s->next = q;
    else
      first = q;
    if (r == p2)
      r = q;
  }
}

void PDF2Document::RestoreTokenOrder(Token*& first, bool& TokenOrderSaved) {
  if (!TokenOrderSaved)
    return;
  TokenOrderSaved = false;
  std::vector<Token*> chain;
  size_t budget = kMaxChain;
  for (Token* t = first; t && budget; t = t->next, --budget)
    chain.push_back(t);
  // The old head is the one token no saved link leads to.
  std::unordered_set<const Token*> followers;
  for (Token* t : chain)
    if (t->SavedNext)
      followers.insert(t->SavedNext);
  Token* head = nullptr;
  for (Token* t : chain) {
    t->next = t->SavedNext;
    t->SavedNext = nullptr;
    if (!head && !followers.count(t))
      head = t;
  }
  if (!head)
    return;
  // The back links follow the old order too: the readers of the list walk
  // it both ways.
  head->prev = nullptr;
  budget = chain.size();
  for (Token* t = head; t->next && budget; t = t->next, --budget)
    t->next->prev = t;
  first = head;
}

Token* PDF2Document::CopyPageBlocks(const Token* first) {
  std::vector<Token*> copies;
  std::unordered_map<const Token*, Token*> cloneOf;
  try {
    size_t budget = kMaxChain;
    for (const Token* t = first; t && budget; t = t->next, --budget) {
      if (cloneOf.count(t))
        break;
      std::unique_ptr<Token> clone(t->Clone());
      copies.push_back(clone.get());
      clone.release();
      cloneOf.emplace(t, copies.back());
    }
  } catch (...) {
    for (Token* c : copies)
      delete c;
    throw;
  }
  // The copies point at one another as the originals did; a reference out of
  // the list stays with the token it names.
  auto inCopy = [&](Token* t) {
    const auto found = cloneOf.find(t);
    return found == cloneOf.end() ? t : found->second;
  };
  for (Token* c : copies) {
    c->SetLink(inCopy(c->link.Get()));
    c->overprinted = inCopy(c->overprinted);
    c->SavedNext = nullptr;
  }
  Token* head = nullptr;
  Token* last = nullptr;
  for (Token* c : copies) {
    c->prev = last;
    c->next = nullptr;
    if (last)
      last->next = c;
    else
      head = c;
    last = c;
  }
  return head;
}

} // namespace WRT
} // namespace Brevanteclor
