// Token descriptions of a page.
#include "engine/page/Page.h"

#include "engine/Document.h"
#include "engine/Raise.h"
#include "engine/input/Draw.h"
#include "engine/input/DrawParams.h"
#include "engine/tokens/Token.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

void Page::GetTokenInfos(TokenInfos& out, ProgressMonitor* monitor) {
  out.clear();
  if (tokenInfosValid) {
    out = tokenInfos;
    return;
  }
  const Options options = document->GetOptions();
  DrawParams params;
  params.text = true;
  params.images = true;
  params.vectors = false;
  params.vectorPictures = false;
  params.formFieldMode = options.GetFormConversionMethod1();
  params.reducedGlyphGapRows = false;
  params.plainTokens = false;
  params.forSpreadsheet = false;
  params.templateColumns = false;
  params.Flag10 = false;
  params.linesToRTF = options.GetLinesToRTF();
  params.shadingTiling = options.GetShadingTilingOn();
  params.glyphGeometries = true;
  const std::shared_ptr<Tokenizer> tokenizer =
      Draw::DrawAndTokenize(CreateDraw(), options, params, monitor);
  for (const Token* token = tokenizer ? tokenizer->tokens : nullptr; token; token = token->next) {
    // Room in steps of a hundred records.
    const size_t wanted = out.size() / 100 * 100 + 100;
    if (out.capacity() < wanted)
      out.reserve(wanted);
    if (token->empty)
      continue;
    if (token->kind < Token::Text || token->kind > Token::VGPicture)
      WRT_THROW(inconsistency, static_cast<long long>(token->kind));
    TokenInfo info;
    info.kind = token->kind;
    // The token's own edges (corners in either order come out smaller
    // first) are what a selection is tested against, as the copy's marking
    // of selected tokens tests them; the glyphs' rectangle, which reaches
    // below the baseline, is only what is drawn. Tested with the glyphs'
    // rectangle, a selection that takes a line's descenders would take the
    // top of the line below into the copy as well.
    info.rect = token->GetEdgeRect();
    info.glyphRect = token->kind == Token::Text ? token->GetRect() : info.rect;
    out.push_back(info);
  }
  tokenInfos = out;
  tokenInfosValid = true;
}

void Page::GetSelectedTokenInfos(TokenInfos& out, ProgressMonitor* monitor) {
  out.clear();
  if (selections.empty())
    return;
  GetTokenInfos(out, monitor);
  std::vector<RectAlt> areas;
  const auto toDisplay = GetMatrix();
  for (const UnrotatedRect& s : selections)
    areas.push_back(toDisplay.Transform(s));
  auto proper = [](const RectAlt& r) { return r.x1 < r.x2 && r.y1 < r.y2; };
  out.erase(std::remove_if(out.begin(), out.end(),
                           [&](const TokenInfo& info) {
                             const RectAlt& r = info.rect;
                             if (!proper(r))
                               return true;
                             for (const RectAlt& s : areas)
                               if (proper(s) && s.x2 > r.x1 && s.y2 > r.y1 && r.x2 > s.x1 && r.y2 > s.y1)
                                 return false;
                             return true;
                           }),
            out.end());
}

} // namespace WRT
} // namespace Brevanteclor
