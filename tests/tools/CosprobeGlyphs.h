#pragma once
// cosprobe glyphs FILE [--page N] [--password P]
//   Opens FILE through the document model, renders each page (or page N)
//   and prints one JSON line per glyph shown, in the order it is shown:
//   {"page":N,"text":"..","font":"..","size":S,"mode":M,"box":[x0,y0,x1,y1]}
//   with the box in points from the top left corner of the page as
//   displayed. A page that fails prints {"page":N,"error":"<code text>"}.
//   Ends with {"ok":true|false,"pages":N,"glyphs":N}. Exit status 0 when the
//   file opened, 1 when it did not, 2 for usage.
// Included by cosprobe.cpp after CosprobeText.h. Passwords are never printed.
#include "pdf/dal/rendering/GlyphCache.h"
#include "pdf/dal/rendering/PageGlyphs.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {
namespace GlyphsProbe {

inline std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

inline int GlyphsMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  long onlyPage = 0;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--page" && i + 1 < argc)
      onlyPage = std::strtol(argv[++i], nullptr, 10);
    else
      rest.push_back(argv[i]);
  }
  if (!ParseFileArguments(static_cast<int>(rest.size()), rest.data(), path, password, havePassword) || onlyPage < 0) {
    std::cerr << "usage: cosprobe glyphs FILE [--page N] [--password P]\n";
    return 2;
  }
  try {
    TypedLibrary library;
    DAL::Core::Settings settings;
    auto file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), false, true);
    DAL::Document::Ptr document;
    try {
      document = std::make_shared<DAL::Document>(file, havePassword ? DocumentProbe::MakeHandler(password) : nullptr,
                                                 settings, nullptr);
    } catch (const KOB::Errors& errors) {
      if (havePassword || DocumentProbe::CodeOf(errors) != "MUZ::ERR_PDF_NO_SEC_HANDLER")
        throw;
      document = std::make_shared<DAL::Document>(file, DocumentProbe::MakeHandler(""), settings, nullptr);
    }
    auto fonts = std::make_shared<DAL::Rendering::GlyphCache>();
    const std::vector<DAL::Page::Ptr> pages = document->GetPages();
    if (onlyPage && static_cast<size_t>(onlyPage) > pages.size()) {
      std::cerr << "cosprobe: no page " << onlyPage << "\n";
      std::cout << "{\"ok\":false,\"error\":\"MUZ::ERR_WRONG_PARAM\"}\n";
      return 1;
    }
    size_t count = 0;
    bool ok = true;
    for (size_t i = 0; i < pages.size(); ++i) {
      if (onlyPage && static_cast<size_t>(onlyPage) != i + 1)
        continue;
      try {
        DAL::Core::AutoLock lock(document->GetCore());
        DAL::Core::AutoContentRelease release(document->GetCore());
        const std::vector<DAL::Rendering::PageGlyph> glyphs = DAL::Rendering::PageGlyphs::Collect(*pages[i], fonts);
        std::string out;
        for (const DAL::Rendering::PageGlyph& g : glyphs) {
          out += "{\"page\":" + std::to_string(i + 1) + ",\"text\":" + TextProbe::Json(TextProbe::Utf8(g.text)) +
                 ",\"font\":" + TextProbe::Json(g.font) + ",\"size\":" + Number(g.size) +
                 ",\"mode\":" + std::to_string(g.mode) + ",\"box\":[" + Number(g.x0) + "," + Number(g.y0) + "," +
                 Number(g.x1) + "," + Number(g.y1) + "]}\n";
        }
        std::cout << out;
        count += glyphs.size();
      } catch (const KOB::Errors& errors) {
        ok = false;
        std::cout << "{\"page\":" << i + 1 << ",\"error\":" << TextProbe::Json(DocumentProbe::CodeOf(errors)) << "}\n";
      }
    }
    std::cout << "{\"ok\":" << (ok ? "true" : "false") << ",\"pages\":" << pages.size() << ",\"glyphs\":" << count
              << "}" << std::endl;
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << TextProbe::Json(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  return 0;
}

} // namespace GlyphsProbe
} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
