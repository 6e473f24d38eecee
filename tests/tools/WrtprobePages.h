#pragma once
// wrtprobe pages and chars: a document's pages as the engine's PDF input
// reads them, and the characters its drawer collects.
#include "common/StringConversions.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/InitDrawParams.h"
#include "engine/input/GlyphList.h"
#include "engine/options/Options.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Draw.h"
#include "engine/pdf/Font.h"
#include "engine/pdf/Page.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/dal/Document.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace WrtprobePages {

using namespace Brevanteclor;

inline std::string Num(double v) {
  // Whole numbers (most of what the probes print: grid units, page
  // coordinates) read the same without the fixed-point formatting, which
  // costs some two thousand instructions a number.
  if (std::fabs(v) < 1.0e15 && v == std::trunc(v)) {
    const long long whole = static_cast<long long>(v);
    return std::to_string(whole);
  }
  char buffer[32];
  snprintf(buffer, sizeof buffer, "%.3f", v);
  std::string s = buffer;
  // Trailing zeros carry nothing.
  while (s.size() > 1 && s.back() == '0')
    s.pop_back();
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  return s == "-0" ? "0" : s;
}

inline std::string JsonText(const std::u16string& text) {
  std::string out = "\"";
  for (char16_t u : text) {
    if (u == '"' || u == '\\') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
    } else {
      char buffer[8];
      snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(u));
      out += buffer;
    }
  }
  return out + "\"";
}

inline std::string JsonWide(const std::wstring& text) {
  std::u16string u;
  for (wchar_t c : text) {
    if (c > 0xFFFF) {
      const uint32_t v = static_cast<uint32_t>(c) - 0x10000;
      u += static_cast<char16_t>(0xD800 + (v >> 10));
      u += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      u += static_cast<char16_t>(c);
    }
  }
  return JsonText(u);
}

// The drawing parameters of a full conversion (every kind of content).
inline WRT::DrawParams FullParams(const WRT::Options& options) {
  WRT::DrawParams params;
  WRT::InitDrawParams(params, options);
  return params;
}

// One line per page: size, rotation, box, content flags (0x01 valid, 0x02
// text, 0x04 bitmaps, 0x08 vector graphics, 0x20 form fields), image
// boxes, links, the number of form fields and their control tokens.
inline int Pages(WRT::PDF::Document& doc) {
  WRT::Options options = doc.GetOptions();
  WRT::DrawParams params = FullParams(options);
  // Fields as control tokens: their pictures are no images of the page.
  params.formFieldMode = 1;
  auto trackers = std::make_shared<WRT::FontTrackers>();
  for (WRT::PageNo n = 1; n <= doc.GetPagesNum(); ++n) {
    auto page = doc.GetPDFPage(n);
    std::ostringstream line;
    const WRT::RectAlt rect = page->GetRect();
    const double* box = page->GetBox();
    line << "{\"page\":" << n << ",\"width\":" << Num(rect.GetWidth()) << ",\"height\":" << Num(rect.GetHeight())
         << ",\"rotation\":" << page->GetBaseRotation().degrees << ",\"box\":[" << Num(box[0]) << "," << Num(box[1])
         << "," << Num(box[2]) << "," << Num(box[3]) << "]";
    int flags = 0;
    std::string images = "[", links = "[", controls = "[";
    size_t fields = 0;
    try {
      auto draw = std::static_pointer_cast<WRT::PDF::Draw>(page->CreateDraw());
      // The page as the PDF turns it: no automatic turn for the listing.
      WRT::Options fixed = options;
      fixed.SetPageAutoRotationThreshold(0);
      auto tokenizer = draw->DrawAndTokenize(fixed, trackers, params, nullptr);
      // The content analysis, without drawing.
      flags = page->GetContentInfo(nullptr).flags;
      for (WRT::Token* t = tokenizer->GetFirstContentToken(); t; t = t->next) {
        if (t->empty)
          continue;
        if (t->GetKind() == WRT::Token::Control) {
          const WRT::ControlToken& c = t->AsControl();
          std::string texts;
          for (const std::wstring& text : c.texts)
            texts += std::string(texts.empty() ? "" : ",") + JsonWide(text);
          controls += std::string(controls.size() > 1 ? "," : "") + "{\"kind\":" + std::to_string(c.controlKind) +
                      ",\"flags\":" + std::to_string(c.flags) + ",\"group\":" + std::to_string(c.group) +
                      ",\"rect\":[" + Num(c.rect.x1) + "," + Num(c.rect.y1) + "," + Num(c.rect.x2) + "," +
                      Num(c.rect.y2) + "],\"texts\":[" + texts + "]}";
        }
        if (t->GetKind() == WRT::Token::Bitmap) {
          const WRT::BitmapToken& b = t->AsBitmap();
          images += std::string(images.size() > 1 ? "," : "") + "{\"rect\":[" + Num(b.rect.x1) + "," +
                    Num(b.rect.y1) + "," + Num(b.rect.x2) + "," + Num(b.rect.y2) + "],\"size\":[" +
                    std::to_string(b.image ? b.image->GetWidth() : 0) + "," +
                    std::to_string(b.image ? b.image->GetHeight() : 0) + "]}";
        }
      }
      for (const WRT::HyperlinkArea& l : tokenizer->links)
        links += std::string(links.size() > 1 ? "," : "") + "{\"rect\":[" + Num(l.x0) + "," + Num(l.y0) + "," +
                 Num(l.x1) + "," + Num(l.y1) + "],\"url\":" + JsonWide(l.url) + "}";
      MUZ::DAL::Core::AutoLock lock(doc.GetDocumentMUZ()->GetCore());
      const auto& dict = page->GetPageADP();
      if (dict->Annots)
        for (const auto& item : *dict->Annots)
          if (item.first)
            ++fields;
    } catch (const KOB::Errors& errors) {
      line << ",\"error\":\"" << (errors.empty() ? std::string("?") : errors.back().GetCode()) << "\"";
    }
    line << ",\"content\":" << flags << ",\"images\":" << images << "],\"links\":" << links
         << "],\"fields\":" << fields << ",\"controls\":" << controls << "]}\n";
    std::cout << line.str();
  }
  return 0;
}

// One line per character: in drawing order, or as the glyph list orders them.
inline int Chars(WRT::PDF::Document& doc, WRT::PageNo only, bool listed) {
  // Drawn as search draws: invisible text too, no images or vectors.
  WRT::Options options = doc.GetOptions();
  options.SetConvertInvisibleText(true);
  options.SetPageAutoRotationThreshold(0);
  WRT::DrawParams params = FullParams(options);
  params.images = false;
  params.vectors = false;
  params.formFieldMode = 0;
  auto trackers = std::make_shared<WRT::FontTrackers>();
  for (WRT::PageNo n = 1; n <= doc.GetPagesNum(); ++n) {
    if (only && n != only)
      continue;
    auto page = doc.GetPDFPage(n);
    auto draw = std::static_pointer_cast<WRT::PDF::Draw>(page->CreateDraw());
    draw->SetKeepChars(true);
    try {
      draw->DrawAndTokenize(options, trackers, params, nullptr);
    } catch (const KOB::Errors& errors) {
      std::cout << "{\"page\":" << n << ",\"error\":\"" << (errors.empty() ? std::string("?") : errors.back().GetCode())
                << "\"}\n";
      continue;
    }
    const auto& glyphs = listed ? draw->GetListedChars() : draw->GetDrawnChars();
    std::string out;
    for (const WRT::GlyphList::Glyph& g : glyphs) {
      double x1 = g.outline[0], y1 = g.outline[1], x2 = x1, y2 = y1;
      const double xs[4] = {g.outline[0], g.outline[2], g.outline[4], g.outline[2] + g.outline[4] - g.outline[0]};
      const double ys[4] = {g.outline[1], g.outline[3], g.outline[5], g.outline[3] + g.outline[5] - g.outline[1]};
      for (int i = 0; i < 4; ++i) {
        x1 = std::min(x1, xs[i]);
        x2 = std::max(x2, xs[i]);
        y1 = std::min(y1, ys[i]);
        y2 = std::max(y2, ys[i]);
      }
      out += "{\"page\":" + std::to_string(n) + ",\"text\":" + JsonText(std::u16string(1, g.code)) +
             ",\"font\":" + JsonWide(g.font ? g.font->name : std::wstring()) +
             ",\"size\":" + Num(std::fabs(g.height())) + ",\"rotation\":" + std::to_string(g.rotation) +
             ",\"x\":" + Num(g.x()) + ",\"y\":" + Num(g.y()) + ",\"advance\":" + Num(g.width()) + ",\"box\":[" +
             Num(x1) + "," + Num(y1) + "," + Num(x2) + "," + Num(y2) + "]}\n";
    }
    std::cout << out;
  }
  return 0;
}

} // namespace WrtprobePages
