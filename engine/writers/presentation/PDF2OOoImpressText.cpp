// The presentation writer's text boxes and their text and paragraph styles.
#include "engine/writers/presentation/PDF2OOoImpress.h"

#include "common/StringConversions.h"
#include "engine/FontNameUtilities.h"
#include "engine/NumberRecognition.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"
#include "engine/tokens/TextToken.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Brevanteclor {
namespace WRT {

namespace PDF2OOoImpressTextDetail {

// Runs of one FontID: (first index, end index).
std::vector<std::pair<size_t, size_t>> Runs(const TextToken& token) {
  const FontIDs& ids = token.GetFontIDs();
  std::vector<std::pair<size_t, size_t>> runs;
  // Compares with the first FontID of the open run. The indices 3, 3, 5, 3 give (0, 2), (2, 3) and
  // (3, 4): a FontID that returns later opens a new run. No FontIDs give no runs.
  for (size_t i = 0; i < ids.size(); ++i)
    if (runs.empty() || ids[i] != ids[runs.back().first])
      runs.emplace_back(i, i + 1);
    else
      runs.back().second = i + 1;
  return runs;
}

// Like Cm but without the conversion and the unit: NaN and infinities become 0, and the clamp
// bounds the length of the text.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::isfinite(value) ? std::max(-1e9, std::min(1e9, value)) : 0);
  return text;
}

// A whole number cut from a real one, within int range.
int Cut(double value) {
  if (!std::isfinite(value))
    return 0;
  // Drops the fraction towards zero, so 83.99 gives 83 and -1.7 gives -1. The clamp comes first
  // because casting a double outside int range is undefined.
  return static_cast<int>(std::max(-1e9, std::min(1e9, value)));
}

constexpr double kCm = 0.0352777778;

// The paragraph region starting at r: r, then the tokens along the reading
// order while each is selected text of r's paragraph region.
std::vector<Token*> Region(Token* r) {
  r->AsText();
  std::vector<Token*> tokens{r};
  // The first token that fails a test ends the region, so a picture or an unselected line in the
  // middle splits a paragraph into two boxes. The result holds at least r, which callers have
  // tested already.
  for (Token* t = r->next; t && t->selected && t->GetKind() == Token::Text && t->inParagraph &&
                           t->paragraph == r->paragraph;
       t = t->next)
    tokens.push_back(t);
  return tokens;
}

} // namespace PDF2OOoImpressTextDetail

// Seven digits, so the first paragraph is P0000000 and can't clash with the fixed style P1 used by
// single lines. The name follows the counter, which the style and body writers raise once their
// paragraph is done.
std::string PDF2OOoImpress::ParagraphStyleName() const {
  char text[32];
  std::snprintf(text, sizeof text, "P%07d", paragraphCounter);
  return text;
}

// Follows the next links from first to last and takes the smallest left and top and the greatest
// right and bottom. If last does not come after first in the chain, the frame covers everything up
// to the chain's end.
void PDF2OOoImpress::DetermineFrame(const Token* first, const Token* last, float& left, float& right, float& bottom,
                                    float& top) const {
  if (!first || !last)
    WRT_THROW(wrongParam);
  left = first->left, right = first->right, bottom = first->bottom, top = first->top;
  for (const Token* t = first; t; t = t->next) {
    left = std::min(left, t->left);
    right = std::max(right, t->right);
    bottom = std::max(bottom, t->bottom.Get());
    top = std::min(top, t->top.Get());
    if (t == last)
      break;
  }
}

// Adds up the character advances of the token's fonts at their sizes, giving the width the text
// would take unscaled. The style writer compares it with the width on the page, and the paragraph
// body uses it to place line breaks.
double PDF2OOoImpress::Experimental_GetTokenLengthInWord(Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  if (token->GetKind() != Token::Text)
    return 0;
  TextToken& t = token->AsText();
  // Zero stands for not yet measured, so a token whose sum really is 0 is measured again on the
  // next call.
  if (t.measuredLength != 0)
    return t.measuredLength;
  const std::u16string& text = t.GetText();
  const FontIDs& ids = t.GetFontIDs();
  size_t counted = text.size();
  // One trailing blank is left out of the sum and of the mean advance.
  if (counted > 0 && text.back() == u' ')
    --counted;
  const double width = static_cast<double>(t.right - t.left);
  double sum = 0;
  std::shared_ptr<FontTracker> tracker, widths;
  for (size_t i = 0; i < counted; ++i) {
    // Trackers are looked up where the FontID changes and reused within a run. The token's own
    // tracker gives the size, while the one found by its name gives the widths.
    if (i == 0 || ids[i] != ids[i - 1]) {
      tracker = fontTrackers->Get(ids[i]);
      widths = tracker ? fontTrackers->GetByName(tracker->GetName()) : nullptr;
    }
    // A FontID that names no tracker adds nothing.
    if (!widths)
      continue;
    const double size = tracker->GetSize();
    // The fallback is an advance per point of size: the token's width itself
    // would count every character the face cannot measure as a whole line
    // (size times width), and the style would squeeze the text to half.
    // Such a character counts as the token's mean advance instead.
    const double fallback = size > 0 ? width / static_cast<double>(counted) / size : 0;
    // A token 60 points wide with 10 counted characters at size 12 has a fallback of 60 / 10 / 12
    // = 0.5, so a character the face can't measure adds 12 * 0.5 = 6 points.
    sum += size * widths->GetCharWidth(text[i], fallback);
  }
  t.measuredLength = sum;
  return sum;
}

// Leaves the text-properties element open, so that the caller can add attributes of its own and
// must then close it. With plain set, weight, slant and colour are left out, as for the paragraph
// styles.
void PDF2OOoImpress::WriteTextPropertiesToContentStyles(Token* token, int32_t index, bool plain) {
  if (!token)
    WRT_THROW(wrongParam);
  const TextToken& t = token->AsText();
  const FontIDs& ids = t.GetFontIDs();
  if (index < 0 || static_cast<size_t>(index) >= ids.size())
    WRT_THROW(wrongParam, index);
  const std::shared_ptr<FontTracker> tracker = fontTrackers->Get(ids[static_cast<size_t>(index)]);
  // A character whose FontID names no tracker is set in the usual font
  // (there is no tracker to read).
  const double size = tracker ? tracker->GetSize() : 12;
  const std::string name = tracker ? KOB::WStrToU8Sys(tracker->GetName()) : std::string("Times New Roman");
  // Either source is enough: the style word in the font's name or the tracker's flag.
  const bool bold = FontStylesMatch(name, "Bold") || (tracker && tracker->IsBold());
  const bool italic = FontStylesMatch(name, "Italic") || (tracker && tracker->IsItalic());
  // The style words leave the family name, since weight and slant travel in attributes of their
  // own.
  const std::string family = bold || italic ? GetFontNameWithoutStyles(name, "Bold Italic") : name;
  // Sizes are held within what a whole number carries.
  const std::string points = std::to_string(std::lround(std::max(0.0, std::min(1e6, size)))) + "pt";
  std::string out = "<style:text-properties fo:font-family=\"" + EscapeXML(family) +
                    "\" style:font-family-generic=\"roman\" style:font-pitch=\"" +
                    (family.find("Courier New") != std::string::npos ? "fixed" : "variable") +
                    "\" fo:font-size=\"" + points + "\" style:font-size-asian=\"" + points +
                    "\" style:font-size-complex=\"" + points + "\"";
  if (!plain) {
    if (bold)
      out += "\nfo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"";
    if (italic)
      out += "\nfo:font-style=\"italic\" style:font-style-asian=\"italic\" style:font-style-complex=\"italic\"";
    const uint32_t color = tracker ? static_cast<uint32_t>(tracker->GetColor()) & 0xFFFFFF : 0;
    // Black gets no attribute. Otherwise the low 24 bits are written as two hex digits each, so
    // 0xFF8000 gives #ff8000.
    if (color != 0) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
      out += std::string("\nfo:color=\"") + hex + "\"";
    }
  }
  Write(out);
}

void PDF2OOoImpress::WriteParagraphDefinitionToContentStyles(Token* token, double indent, double lineHeight) {
  namespace D = PDF2OOoImpressTextDetail;
  if (!token)
    WRT_THROW(wrongParam);
  Write("<style:style style:name=\"" + ParagraphStyleName() +
        "\" style:family=\"paragraph\">\n<style:paragraph-properties fo:margin-left=\"0cm\" fo:margin-right=\"0cm\" "
        "fo:text-align=\"start\" fo:text-indent=\"" +
        (indent == 0 ? std::string("0.00") : D::Fixed(indent, 2)) + "cm\" style:line-height-at-least=\"" +
        D::Fixed(lineHeight, 2) + "cm\"/>\n");
  // The paragraph takes its font from the token's first character. A token without FontIDs fails
  // the index check there and throws.
  WriteTextPropertiesToContentStyles(token, 0, true);
  Write("/>\n</style:style>\n");
}

// Writes the style T followed by the FontID, once for the document. The token that first uses a
// FontID thus sets the scale and spacing for all later text in it. The width on the page is
// compared with the measured one, and the difference goes into letter spacing, text scale or both.
void PDF2OOoImpress::WriteFontIDToContentStyles(Token* token, int32_t index, int32_t lineCount) {
  namespace D = PDF2OOoImpressTextDetail;
  if (!token)
    WRT_THROW(wrongParam);
  TextToken& t = token->AsText();
  const FontIDs& ids = t.GetFontIDs();
  if (index < 0 || static_cast<size_t>(index) >= ids.size())
    WRT_THROW(wrongParam, index);
  const FontID f = ids[static_cast<size_t>(index)];
  // Trackers may have been added since the flags were sized, so the vector can grow, with some
  // room to spare.
  if (f >= textStyleWritten.size()) {
    const size_t size = static_cast<size_t>(fontTrackers->GetMaxFontID()) + 10;
    // A FontID no tracker handed out would size the flags without bound.
    if (f >= size)
      WRT_THROW(inconsistency, static_cast<unsigned long long>(f));
    textStyleWritten.resize(size, false);
  }
  if (textStyleWritten[f])
    return;
  textStyleWritten[f] = true;
  Write("<style:style style:name=\"T" + std::to_string(f) + "\" style:family=\"text\">\n");
  WriteTextPropertiesToContentStyles(token, index, false);
  // The font's measure in half points.
  int b = D::Cut(2 * t.fontSize + 0.4);
  const double m = Experimental_GetTokenLengthInWord(token);
  const double width = static_cast<double>(t.right - t.left);
  double ratio = 100;
  // A text measured at 5 points or less keeps a ratio of 100, as dividing by so small a length
  // would give wild values. Otherwise 90 points on the page against 100 measured give 90 percent.
  if (m > 5) {
    ratio = width * 100 / m;
    const std::shared_ptr<FontTracker> tracker = fontTrackers->Get(f);
    if (ratio > 100 && tracker && tracker->GetName().find(L"Times New Roman") != std::wstring::npos)
      ratio -= 2;
  }
  // In a paragraph the measure is divided by the number of its tokens and rounded: 24 over 3
  // tokens gives 8. The smaller value lets larger fonts pass the limit of 28 below and weakens
  // their spacing.
  if (lineCount != kNoLineCount)
    b = D::Cut(static_cast<double>(b) / (lineCount > 0 ? lineCount : 1) + 0.5);
  const bool number = IsNumber(t.GetText(), false, 0, options->GetEuropNumbers());
  const size_t w = t.GetText().size();
  // For moderately narrow text, spacing stands for the step from 100 down to 92.5 percent and the
  // scale takes the rest. Ratio 80 with b 24 and 20 characters gives a spacing of -11 / 20 =
  // -0.55pt and E = 100 * 80 / 92.5 = 86.49, so the scale is 83.
  const bool near = ratio > 66.6 && ratio < 92.5 && b <= 28;
  const double e = near ? 92.5 : ratio;
  const double c = near ? -7.5 : ratio - 100;
  const double d = near ? -11 : c - 3.5;
  double raw = 0;
  // Spacing is used for ratios above 66.6 and below 103.5, and just for b up to 28; elsewhere it
  // stays 0. At ratio 100 with b 24 and a short text it is -3.5 / 20 = -0.175pt, a slight
  // tightening.
  if (e >= 92.5 && ratio < 103.5 && b <= 28)
    raw = (w > 70 ? c - 2.5 : d) * b / 24;
  const double spacing = raw / 20;
  int scale = 100;
  // From 92.5 up to 103.5 with b up to 28, spacing alone does the fitting and the scale stays 100.
  // Ratio 120 takes the scale alone: 120 - 2.5 cut to 117.
  if (!(ratio >= 92.5 && ratio < 103.5 && b <= 28)) {
    const double E = near ? 100 * ratio / 92.5 : ratio;
    if (w > 70)
      scale = std::max(50, D::Cut(E - 1.5));
    else if (w == 1 && !number)
      scale = std::max(80, std::min(120, D::Cut(E - 2.5)));
    else
      scale = std::max(50, D::Cut(E - 2.5));
  }
  Write("\nstyle:text-scale=\"" + std::to_string(scale) + "%\" fo:letter-spacing=\"" + D::Fixed(spacing, 2) +
        "pt\"/>\n</style:style>\n");
}

void PDF2OOoImpress::WriteTextTokenToContentStyles(Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  // One call a run is enough, as its characters share a FontID. A style already written returns at
  // once.
  for (const auto& run : PDF2OOoImpressTextDetail::Runs(token->AsText()))
    WriteFontIDToContentStyles(token, static_cast<int32_t>(run.first));
}

// Defines one paragraph style for the region and the text styles of its runs, then leaves current
// on the region's last token for the caller's loop.
void PDF2OOoImpress::WriteParagraphTextTokensToContentStyles(Token*& current) {
  namespace D = PDF2OOoImpressTextDetail;
  if (!current)
    WRT_THROW(wrongParam);
  Token* r = current;
  const std::vector<Token*> tokens = PDF2OOoImpressTextDetail::Region(r);
  Token* s = tokens.back();
  const size_t n = tokens.size();
  float left, right, bottom, top;
  DetermineFrame(r, s, left, right, bottom, top);
  // The first line's offset from the leftmost line of the region. It can't be negative, because r
  // itself takes part in the minimum.
  const double indent = static_cast<double>(r->left - left) * D::kCm;
  double lineHeight;
  if (n == 1) {
    const FontIDs& ids = r->AsText().GetFontIDs();
    const std::shared_ptr<FontTracker> tracker = ids.empty() ? nullptr : fontTrackers->Get(ids.front());
    // A lone line has no distance to measure, so it gets 0.08cm for each 12 points of size, or
    // 0.16cm at 24 points.
    lineHeight = 0.08 * (tracker ? tracker->GetSize() : 12) / 12;
  } else if (n == 2) {
    // The gap between the bottom of the first line and the top of the second, so 3 points give
    // 0.11cm.
    lineHeight = static_cast<double>(tokens[1]->top - r->bottom) * D::kCm;
  } else {
    // The way from the first bottom to the last is divided by the number of tokens: bottoms at 100
    // and 142 with four tokens give 10.5 points, or 0.37cm.
    lineHeight = static_cast<double>((s->bottom - r->bottom) / static_cast<float>(n)) * D::kCm;
  }
  // Overlapping lines give no negative height: readers refuse one.
  lineHeight = std::max(0.0, lineHeight);
  WriteParagraphDefinitionToContentStyles(r, indent, lineHeight);
  for (Token* t : tokens)
    for (const auto& run : D::Runs(t->AsText()))
      WriteFontIDToContentStyles(t, static_cast<int32_t>(run.first), static_cast<int32_t>(std::min<size_t>(n, INT_MAX)));
  current = s;
  ++paragraphCounter;
}

void PDF2OOoImpress::WriteSpans(const Token& token, bool lineBreak) {
  const TextToken& t = token.AsText();
  const std::u16string& text = t.GetText();
  const auto runs = PDF2OOoImpressTextDetail::Runs(t);
  // A reader folds a line feed between elements of a paragraph into a
  // blank: runs of one token follow each other without one (a formula's
  // index stays joined to its letter), and only the token's last span ends
  // in the line feed that stands for the blank between two lines.
  for (size_t k = 0; k < runs.size(); ++k) {
    const auto& run = runs[k];
    const bool last = k + 1 == runs.size();
    // Refers to the style by the run's FontID, so WriteFontIDToContentStyles must have handled the
    // run in the style pass. The text is escaped here, as Write puts out its argument unchanged.
    Write("<text:span text:style-name=\"T" + std::to_string(t.GetFontIDs()[run.first]) + "\">" +
          MarkupText::XML(text.substr(run.first, run.second - run.first)) +
          (lineBreak && last ? "<text:line-break />" : "") + (last ? "</text:span>\n" : "</text:span>"));
  }
}

void PDF2OOoImpress::WriteTextTokenToContentBody(Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  token->AsText();
  const float w = token->right - token->left, h = token->bottom - token->top;
  // The box is a tenth wider than the line, which leaves room against wrapping when the reader's
  // font runs wider. Its top is lowered by a quarter of the height: top 200 and height 12 give
  // 203. The fixed style P1 is used, so paragraphCounter stays untouched.
  Write("<draw:frame presentation:style-name=\"pr1\" draw:text-style-name=\"P1\" draw:layer=\"layout\"\n svg:width=\"" +
        Cm(static_cast<double>(w) * 1.1, 6) + "\" svg:height=\"" + Cm(h, 6) + "\" svg:x=\"" + Cm(token->left, 6) +
        "\" svg:y=\"" + Cm(static_cast<double>(token->top) + static_cast<double>(h) / 4, 6) +
        "\"\n presentation:class=\"subtitle\" presentation:user-transformed=\"true\">\n<draw:text-box>\n"
        "<text:p text:style-name=\"P1\">");
  WriteSpans(*token, false);
  Write("</text:p>\n</draw:text-box>\n</draw:frame>\n");
}

// Writes the region as one box with one paragraph. It must take the same region as the style pass
// did, as the style is found by the counter alone; like that pass, it moves current to the last
// token.
void PDF2OOoImpress::WriteParagraphTextTokensToContentBody(Token*& current) {
  if (!current)
    WRT_THROW(wrongParam);
  Token* r = current;
  const std::vector<Token*> tokens = PDF2OOoImpressTextDetail::Region(r);
  Token* s = tokens.back();
  float left, right, bottom, top;
  DetermineFrame(r, s, left, right, bottom, top);
  const double W = static_cast<double>(right - left);
  const std::string style = ParagraphStyleName();
  Write("<draw:frame presentation:style-name=\"pr1\" draw:text-style-name=\"" + style +
        "\" draw:layer=\"layout\"\n svg:width=\"" + PDF2OOoImpressTextDetail::Fixed(static_cast<float>(W * PDF2OOoImpressTextDetail::kCm), 6) + "cm" +
        "\" svg:height=\"" + Cm(bottom - top, 6) + "\" svg:x=\"" + Cm(left, 6) + "\" svg:y=\"" + Cm(top, 6) +
        "\"\n presentation:class=\"subtitle\" presentation:user-transformed=\"true\">\n<draw:text-box>\n"
        "<text:p text:style-name=\"" +
        style + "\">");
  for (Token* t : tokens) {
    const double estimate = Experimental_GetTokenLengthInWord(t);
    // A line that clearly ends short gets a hard break, while a nearly full one flows on so the
    // reader can wrap it. With a box 400 points wide, a line measured at 300 is broken and one at
    // 380 is not. The last token gets a break just when it measures under 40.
    const bool lineBreak = t != s ? estimate < 0.9 * W : estimate < 0.1 * W;
    WriteSpans(*t, lineBreak);
  }
  Write("</text:p>\n</draw:text-box>\n</draw:frame>\n");
  // The caller goes on from here, behind the region; the counter moves on once a region, as in the
  // style pass.
  current = s;
  ++paragraphCounter;
}

} // namespace WRT
} // namespace Brevanteclor
