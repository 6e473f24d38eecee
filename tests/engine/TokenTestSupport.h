#pragma once
// Hand-made text tokens and tokenizers for the token editing tests.
#include "common/Errors.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/Font.h"
#include "engine/tokens/Tokenizer.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace TokenTestSupport {

// A font registry with one tracker per size asked for.
struct Fonts {
  std::shared_ptr<FontTrackers> trackers = std::make_shared<FontTrackers>();
  FontID Id(double size, int32_t color = 0) {
    auto font = std::make_shared<Font>();
    Font::Substitute substitute;
    substitute.matchText1[0] = L"Test Sans";
    font->SetSubstitute(substitute);
    return trackers->GetFontID(font, color, false, size);
  }
};

// Gives a hand-made token a new text through its own editing call: the
// other lists are cut or grown to the new length (new positions from the
// glyph boxes where kept, else from the left edge); its link area, script
// runs and addresses stay as they were.
inline void SetTokenText(TextToken& t, const std::u16string& text) {
  const size_t n = text.size();
  FontIDs fonts(t.GetFontIDs());
  fonts.resize(n, fonts.empty() ? 0 : fonts.back());
  XPoses xs(t.GetXPoses());
  const size_t known = xs.size();
  GlyphGeometries geometries;
  if (t.HasGlyphGeometries())
    geometries = t.GetGlyphGeometries();
  xs.resize(n);
  for (size_t i = known; i < n; ++i)
    xs[i] = i < geometries.size() ? static_cast<float>(geometries[i].GetBox().x1) : t.left;
  if (t.HasGlyphGeometries())
    geometries.resize(n);
  const bool inLinkArea = t.inLinkArea;
  const std::vector<ScriptRun> runs = t.scriptRuns;
  const std::vector<Hyperlink> links = t.hyperlinks;
  t.SetChars(text, fonts, xs, geometries);
  t.inLinkArea = inLinkArea;
  t.scriptRuns = runs;
  t.hyperlinks = links;
}

// A finished-looking upright token: one glyph every step from x, baseline bottom.
inline TextToken* MakeText(const std::u16string& text, float x, float step, float bottom = 100, float height = 10,
                           FontID font = 0, double fontSize = 10) {
  auto* t = new TextToken(true, x, bottom, x + step * static_cast<float>(text.size()), bottom - height);
  for (size_t i = 0; i < text.size(); ++i) {
    const float gx = x + step * static_cast<float>(i);
    t->AddCharBack(text[i], font, gx, GlyphQuad::FromBox(RectAlt(gx, bottom - height, gx + step, bottom)), false);
  }
  t->empty = false;
  t->selected = true;
  t->textEnd = t->finalTextEnd = t->right;
  t->fontSize = fontSize;
  t->avgCharWidth = step;
  t->charHeight = height;
  return t;
}

// A tokenizer without a page whose chain is the given tokens, linked both ways
// and by drawing order.
inline std::unique_ptr<Tokenizer> MakeTokenizer(const std::vector<Token*>& chain,
                                                std::shared_ptr<FontTrackers> trackers = nullptr) {
  auto tokenizer = std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
  tokenizer->FontTrackers = std::move(trackers);
  for (Token* t : chain)
    tokenizer->Add(std::unique_ptr<Token>(t));
  tokenizer->LinkDrawingPredecessors();
  return tokenizer;
}

// A tokenizer whose reading-order list is the given tokens (the passes' view).
inline std::unique_ptr<Tokenizer> SequentialOf(const std::vector<Token*>& chain) {
  auto tz = MakeTokenizer({});
  Token* last = nullptr;
  for (Token* t : chain) {
    t->prev = last;
    if (last)
      last->next = t;
    else
      tz->sequentialTokens = t;
    last = t;
  }
  return tz;
}

inline std::u16string TextOf(const Token* t) { return t->AsText().GetText(); }

// The chain's texts in order.
inline std::vector<std::u16string> Texts(const Token* first) {
  std::vector<std::u16string> result;
  for (const Token* t = first; t; t = t->next)
    result.push_back(t->kind == Token::Text ? t->AsText().GetText() : u"#");
  return result;
}

// "code|data1|data2" of the error f throws, empty when it throws none.
template <class F> std::string ErrorOf(F f) {
  try {
    f();
  } catch (const KOB::Errors& e) {
    const std::wstring d1 = e.back().GetData1(), d2 = e.back().GetData2();
    return e.back().GetCode() + "|" + std::string(d1.begin(), d1.end()) + "|" + std::string(d2.begin(), d2.end());
  }
  return std::string();
}

} // namespace TokenTestSupport
} // namespace WRT
} // namespace Brevanteclor
