#include "engine/tokens/Tokenizer.h"

#include "engine/Raise.h"
#include "engine/input/OCR.h"
#include "engine/page/Page.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/VGPictureToken.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

void DeleteTokenChain(Token* first) {
  while (first) {
    Token* next = first->next;
    delete first;
    first = next;
  }
}

Tokenizer::Tokenizer(const KOB::SimpleMatrix<UnrotatedSpace, Space>& toDisplay) : m_toDisplay(toDisplay) {}

Tokenizer::Tokenizer(bool pullBackTextEnd_, const std::shared_ptr<Page>& page_, const Options& options_,
                     std::shared_ptr<FontTrackers> fontTrackers_, const DrawParams& params)
    : page(page_), options(options_), fontTrackers(std::move(fontTrackers_)), drawParams(params),
      drawParams2(params), pullBackTextEnd(pullBackTextEnd_) {
  if (!page)
    WRT_THROW(wrongParam);
  m_toDisplay = page->GetMatrix();
}

Tokenizer::~Tokenizer() {
  DeleteTokenChain(sequentialTokens);
  if (savedTokens != tokens)
    DeleteTokenChain(savedTokens);
  DeleteTokenChain(tokens);
}

void Tokenizer::CommitTokens(bool restorePageSize) {
  if (savedTokens == tokens)
    return;
  // Clones of the working list link back into it: they go with it.
  DeleteTokenChain(sequentialTokens);
  sequentialTokens = nullptr;
  DeleteTokenChain(tokens);
  tokens = savedTokens;
  savedTokens = nullptr;
  if (restorePageSize) {
    pageSize[0] = savedPageSize[0];
    pageSize[1] = savedPageSize[1];
  }
  m_count = 0;
  currentToken = nullptr;
  drawingPredecessor = nullptr;
  for (Token* t = tokens; t; t = t->next) {
    currentToken = t;
    ++m_count;
  }
}

void Tokenizer::SaveTokensAndDoOCR() {
  if (!savedTokens) {
    savedTokens = tokens;
    savedPageSize[0] = pageSize[0];
    savedPageSize[1] = pageSize[1];
  }
  if (!OCR::IsAvailable())
    WRT_THROW(inconsistency);
}

void Tokenizer::SaveTokensAndDoR2V() {
  if (!savedTokens) {
    savedTokens = tokens;
    savedPageSize[0] = pageSize[0];
    savedPageSize[1] = pageSize[1];
  }
  if (!R2V::IsAvailable())
    WRT_THROW(inconsistency);
}

void Tokenizer::RemoveToken(Token** slot, bool doublyLinked) {
  if (!slot || !*slot)
    return;
  Token* t = *slot;
  if (t->next) {
    if (doublyLinked)
      t->next->prev = t->prev;
    else
      t->next->link = t->link;
  }
  if (doublyLinked) {
    if (t->prev)
      t->prev->next = t->next;
    else if (tokens == t)
      tokens = t->next;
  } else if (t->link) {
    t->link->next = t->next;
  } else if (tokens == t) {
    tokens = t->next;
  } else {
    for (Token* before = tokens; before; before = before->next)
      if (before->next == t) {
        before->next = t->next;
        break;
      }
  }
  if (currentToken == t) {
    currentToken = nullptr;
    for (Token* last = tokens; last; last = last->next)
      currentToken = last;
  }
  if (drawingPredecessor == t)
    drawingPredecessor = nullptr;
  // Nothing keeps pointing at the deleted token: not the clones, not the
  // tokens it was drawn under.
  for (Token* chain : {tokens, sequentialTokens})
    for (Token* other = chain; other; other = other->next) {
      if (other->link == t)
        other->link = nullptr;
      if (other->overprinted == t)
        other->overprinted = nullptr;
    }
  if (m_count)
    --m_count;
  delete t;
  *slot = nullptr;
}

void Tokenizer::LinkDrawingPredecessors() {
  Token* before = nullptr;
  for (Token* t = tokens; t; t = t->next) {
    t->link = before;
    before = t;
  }
}

void Tokenizer::Append(Token* token) {
  token->link = drawingPredecessor;
  token->prev = currentToken;
  token->next = nullptr;
  if (currentToken)
    currentToken->next = token;
  else
    tokens = token;
  currentToken = token;
  ++m_count;
}

void Tokenizer::Add(std::unique_ptr<Token> token) {
  if (!token)
    WRT_THROW(wrongParam);
  Append(token.release());
}

void Tokenizer::AddBitmapToken(BitmapToken* token) {
  if (!token)
    WRT_THROW(wrongParam);
  Append(token);
}

void Tokenizer::AddControlToken(ControlToken* token) {
  if (!token)
    WRT_THROW(wrongParam);
  Append(token);
}

void Tokenizer::AddVGPictureToken(VGPictureToken* token) {
  if (!token)
    WRT_THROW(wrongParam);
  Append(token);
}

void Tokenizer::MarkSelectedTokens(const Selections& selections) {
  std::vector<RectAlt> areas;
  areas.reserve(selections.size());
  for (const UnrotatedRect& s : selections)
    areas.push_back(m_toDisplay.Transform(s));
  for (Token* token = tokens; token; token = token->next) {
    const RectAlt r = token->GetRect();
    const double cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
    token->selected = false;
    if (token->empty)
      continue;
    for (const RectAlt& a : areas)
      if (cx >= a.x1 && cx <= a.x2 && cy >= a.y1 && cy <= a.y2) {
        token->selected = true;
        break;
      }
  }
}

void Tokenizer::CalcLayout(bool, int, int) {}

Token* Tokenizer::SortTokensForSequentialAccess(const std::shared_ptr<Page>&, int, int) {
  DeleteTokenChain(sequentialTokens);
  sequentialTokens = nullptr;
  std::vector<Token*> order;
  order.reserve(m_count);
  for (Token* token = tokens; token; token = token->next)
    if (!token->empty)
      order.push_back(token);
  std::stable_sort(order.begin(), order.end(), [](const Token* a, const Token* b) {
    const int32_t ra = a->GetKind() == Token::text ? a->AsText().rowNo : 0;
    const int32_t rb = b->GetKind() == Token::text ? b->AsText().rowNo : 0;
    if (ra != rb)
      return ra < rb;
    return a->GetRect().x1 < b->GetRect().x1;
  });
  Token* last = nullptr;
  for (Token* source : order) {
    Token* clone = source->Clone();
    clone->next = nullptr;
    clone->prev = last;
    clone->link = source;
    clone->overprinted = nullptr;
    if (last)
      last->next = clone;
    else
      sequentialTokens = clone;
    last = clone;
  }
  return sequentialTokens;
}

void Tokenizer::AddChar(uint16_t code, const double (&box)[4], const int& rotation, const double (&outline)[6],
                        int paintOrder, int32_t color, const std::shared_ptr<Font>& font, bool, bool gapBefore, bool,
                        int, uint16_t nextCode, uint16_t afterNextCode) {
  DrawnChar c;
  c.code = code;
  std::copy(std::begin(box), std::end(box), c.box);
  c.rotation = rotation;
  std::copy(std::begin(outline), std::end(outline), c.outline);
  c.paintOrder = paintOrder;
  c.color = color;
  c.font = font;
  c.gapBefore = gapBefore;
  c.nextCode = nextCode;
  c.afterNextCode = afterNextCode;
  m_chars.push_back(c);
}

void Tokenizer::FinishTokenization() {
  if (complete)
    return;
  CharsToRuns();
  currentToken = nullptr;
  for (Token* t = tokens; t; t = t->next)
    currentToken = t;
  complete = true;
}

namespace TokenizerDetail {

// Position along the run's baseline and across it, for a run of rotation r.
void Along(const DrawnChar& c, int rotation, double& along, double& across) {
  const double pi = 3.14159265358979;
  const double a = rotation * pi / 180.0;
  const double ca = std::cos(a), sa = std::sin(a);
  along = c.box[0] * ca + c.box[1] * sa;
  across = -c.box[0] * sa + c.box[1] * ca;
}

bool IsSpace(uint16_t u) { return u == 0x20 || u == 0xA0 || u == 9 || u == 10 || u == 13 || u == 12 || u == 0; }

} // namespace TokenizerDetail

void Tokenizer::CharsToRuns() {
  using namespace TokenizerDetail;
  TextToken* run = nullptr;
  double runEnd = 0, runAcross = 0, runHeight = 0;
  int runRotation = 0;
  bool pendingGap = false;
  std::vector<TextToken*> made;
  auto close = [&]() {
    if (!run)
      return;
    // Trailing blanks carry no text of their own.
    std::u16string text = run->GetText();
    while (!text.empty() && IsSpace(text.back())) {
      text.pop_back();
      run->glyphs.pop_back();
    }
    run->SetText(text);
    if (text.empty()) {
      delete run;
    } else {
      const RectAlt r = CalcGlyphsRect(run->glyphs.begin(), run->glyphs.end());
      run->rect = r;
      run->left = static_cast<float>(r.x1);
      run->right = static_cast<float>(r.x2);
      run->top = static_cast<float>(r.y1);
      run->bottom = static_cast<float>(r.y2);
      run->textEnd = run->finalTextEnd = run->right;
      run->empty = false;
      Append(run);
      made.push_back(run);
    }
    run = nullptr;
  };
  for (const DrawnChar& c : m_chars) {
    const double h = std::fabs(c.box[3]) > 0 ? std::fabs(c.box[3]) : 1.0;
    double along = 0, across = 0;
    Along(c, c.rotation, along, across);
    const bool space = IsSpace(c.code);
    if (run) {
      const double tolerance = 0.5 * std::max(h, runHeight);
      const double gap = along - runEnd;
      const bool sameLine = c.rotation == runRotation && std::fabs(across - runAcross) <= tolerance;
      if (!sameLine || gap > 1.5 * std::max(h, runHeight) || gap < -0.5 * std::max(h, runHeight) ||
          run->GetText().size() + 2 >= charArraySize - 1) {
        close();
        pendingGap = false;
      } else if (!space && gap > 0.15 * std::max(h, runHeight)) {
        pendingGap = true;
      }
    }
    if (space) {
      if (run)
        pendingGap = true;
      continue;
    }
    if (!run) {
      run = new TextToken();
      run->rotation = c.rotation;
      run->order = c.paintOrder;
      runRotation = c.rotation;
      runAcross = across;
      runHeight = h;
      pendingGap = false;
    }
    GlyphQuad q;
    q.x0 = c.outline[0];
    q.y0 = c.outline[1];
    q.x1 = c.outline[2];
    q.y1 = c.outline[3];
    q.x2 = c.outline[4];
    q.y2 = c.outline[5];
    std::u16string text = run->GetText();
    if (pendingGap) {
      // A blank between words: a glyph of no extent at the gap.
      GlyphQuad gapQuad;
      gapQuad.x0 = gapQuad.x1 = gapQuad.x2 = q.x0;
      gapQuad.y0 = gapQuad.y1 = gapQuad.y2 = q.y0;
      text.push_back(u' ');
      run->glyphs.push_back(gapQuad);
      pendingGap = false;
    }
    text.push_back(static_cast<char16_t>(c.code));
    run->glyphs.push_back(q);
    run->SetText(text);
    runEnd = along + std::fabs(c.box[2]);
    runHeight = std::max(runHeight, h);
  }
  close();
  m_chars.clear();
  m_chars.shrink_to_fit();
  // Rows from top to bottom: runs whose baselines lie within half a line.
  std::vector<TextToken*> byY(made);
  std::stable_sort(byY.begin(), byY.end(), [](const TextToken* a, const TextToken* b) { return a->bottom < b->bottom; });
  int32_t rowNo = 0;
  double rowY = 0, rowH = 0;
  for (TextToken* t : byY) {
    const double h = std::max(1.0, static_cast<double>(t->bottom - t->top));
    if (rowNo == 0 || t->bottom - rowY > 0.5 * std::max(h, rowH)) {
      ++rowNo;
      rowY = t->bottom;
      rowH = h;
    }
    t->rowNo = rowNo;
    t->rowPos = static_cast<int32_t>(std::max(-2e9, std::min(2e9, rowY)));
    t->row = rowNo;
    t->columnNo = 1;
  }
}

} // namespace WRT
} // namespace Brevanteclor
