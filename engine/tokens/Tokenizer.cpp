#include "engine/tokens/Tokenizer.h"

#include "engine/Raise.h"
#include "engine/input/OpaqueFillIndex.h"
#include "engine/page/Page.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/LineSorter.h"
#include "engine/tokens/TokSection.h"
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

Tokenizer::Tokenizer(bool pullBackTextEnd_, const std::shared_ptr<WRT::Page>& page_, const WRT::Options& options_,
                     std::shared_ptr<WRT::FontTrackers> fontTrackers_, const WRT::DrawParams& params)
    : Page(page_), Options(options_), FontTrackers(std::move(fontTrackers_)), DrawParams(params),
      drawParams2(params), pullBackTextEnd(pullBackTextEnd_), keepLeaderText(!params.LeadersAsTabs) {
  if (!Page)
    WRT_THROW(wrongParam);
}

Tokenizer::~Tokenizer() {
  // The layout's tables go before the tokens they were made from.
  ClearRowTable();
  // A saved list that is the page list itself is deleted once, as saved.
  if (tokens != savedTokens)
    DeleteTokenChain(tokens);
  tokens = nullptr;
  DeleteTokenChain(sequentialTokens);
  sequentialTokens = nullptr;
  currentToken = nullptr;
  DeleteTokenChain(savedTokens);
  savedTokens = nullptr;
  ClearBlocks();
}

void Tokenizer::CommitTokens(bool restorePageSize) {
  if (savedTokens == tokens)
    return;
  m_occluders.clear();
  m_text = nullptr;
  m_lastClosed = m_alignCandidate = nullptr;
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

void Tokenizer::SaveTokensAndDoOCR(const Selections&, bool&, ProgressMonitor*) { WRT_THROW(inconsistency); }

void Tokenizer::SaveTokensAndDoR2V(const Selections&, ProgressMonitor*) { WRT_THROW(inconsistency); }

void Tokenizer::RemoveToken(Token** slot, bool doublyLinked) {
  if (!slot || !*slot)
    return;
  Token* t = *slot;
  if (t->next) {
    if (doublyLinked)
      t->next->prev = t->prev;
    else
      t->next->SetLink(t->link);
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
  m_occluders.erase(std::remove(m_occluders.begin(), m_occluders.end(), t), m_occluders.end());
  if (m_text == t)
    m_text = nullptr;
  if (m_lastClosed == t)
    m_lastClosed = nullptr;
  if (m_alignCandidate == t)
    m_alignCandidate = nullptr;
  if (m_glyphPartner == t)
    m_glyphPartner = nullptr;
  // Nothing keeps pointing at the deleted token: not the clones, not the
  // tokens it was drawn under.
  for (Token* chain : {tokens, sequentialTokens})
    for (Token* other = chain; other; other = other->next) {
      if (other->link == t)
        other->SetLink(nullptr);
      // Unlinked through the back links, the token list still keeps its prev
      // pointers: the follower's must not be left on the freed token.
      if (other->prev == t)
        other->prev = t->prev;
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
    t->SetLink(before);
    before = t;
  }
}

void Tokenizer::Append(Token* token) {
  token->SetLink(drawingPredecessor);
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
  Token* t = token.release();
  Append(t);
  NoteOccluder(t);
}

void Tokenizer::AddBitmapToken(BitmapToken* token) {
  if (!token)
    WRT_THROW(wrongParam);
  // The text token being built ends where a picture follows it; its glyph
  // gaps still give its spaces back.
  const bool closesText = currentToken && currentToken == m_text;
  Append(token);
  if (closesText)
    FinishCurrentToken();
  minGlyphGap = maxGlyphGap = -1;
  NoteOccluder(token);
}

void Tokenizer::AddControlToken(ControlToken* token) {
  if (!token)
    WRT_THROW(wrongParam);
  // A field or a vector picture ends the text token being built without
  // the gap repair: its gaps are forgotten first.
  const bool closesText = currentToken && currentToken == m_text;
  minGlyphGap = maxGlyphGap = -1;
  token->textEnd = token->right;
  Append(token);
  if (closesText)
    FinishCurrentToken();
  minGlyphGap = maxGlyphGap = -1;
  NoteOccluder(token);
}

void Tokenizer::AddVGPictureToken(VGPictureToken* token) {
  if (!token)
    WRT_THROW(wrongParam);
  const bool closesText = currentToken && currentToken == m_text;
  minGlyphGap = maxGlyphGap = -1;
  token->textEnd = token->right;
  Append(token);
  if (closesText)
    FinishCurrentToken();
  minGlyphGap = maxGlyphGap = -1;
}

void Tokenizer::MarkSelectedTokens(const Selections& selections) {
  // The page's transform as it is now (a tokenizer made without a page
  // keeps the one it was given); Transform refuses a matrix that is not
  // axis-aligned.
  const KOB::SimpleMatrix<UnrotatedSpace, Space> toDisplay = Page ? Page->GetMatrix() : m_toDisplay;
  std::vector<RectAlt> areas;
  areas.reserve(selections.size());
  for (const UnrotatedRect& s : selections)
    areas.push_back(toDisplay.Transform(s));
  for (Token* token = tokens; token; token = token->next) {
    token->selected = false;
    if (token->empty)
      continue;
    const double x1 = std::min(token->left, token->right), x2 = std::max(token->left, token->right);
    const double y1 = std::min(token->top, token->bottom), y2 = std::max(token->top, token->bottom);
    if (!(x2 > x1 && y2 > y1))
      continue;
    for (const RectAlt& a : areas)
      if (a.x2 > a.x1 && a.y2 > a.y1 && x1 < a.x2 && y1 < a.y2 && x2 > a.x1 && y2 > a.y1) {
        token->selected = true;
        break;
      }
  }
}

} // namespace WRT
} // namespace Brevanteclor
