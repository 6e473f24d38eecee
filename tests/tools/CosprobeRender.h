// cosprobe render FILE (--page N | --pages A-B) --dpi D [--format gray|rgb|cmyk|rgba] [--password P] [--annots] --out OUT
//   (--annots: the annotations' normal appearances are drawn over the page)
//   Draws each page's content with the page renderer into a PGM (gray), PPM
//   (rgb) or PAM (cmyk, rgba) file OUT (with --pages OUT holds %d for the
//   page number) and prints one JSON line per page,
//   {"ok":true,"page":N,"width":W,"height":H,"ms":T}, or
//   {"ok":false,"page":N,"error":"<code text>"}. Exit status 0 when every
//   page rendered, 1 otherwise, 2 for usage.
// Included by cosprobe.cpp after its helpers (TypedLibrary, DocumentProbe,
// SafeErrorText).
#pragma once

#include "pdf/dal/rendering/GlyphCache.h"
#include "pdf/dal/rendering/PageImage.h"

#include <chrono>
#include <sys/stat.h>
#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

int RenderMain(int argc, char** argv) {
  std::string path, password, out, format = "rgb";
  bool havePassword = false;
  long first = 0, last = 0;
  double dpi = 0;
  bool usage = false, annots = false;
  for (int i = 0; i < argc && !usage; ++i) {
    const std::string arg = argv[i];
    const bool value = i + 1 < argc;
    if (arg == "--page" && value) {
      first = last = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--pages" && value) {
      const std::string range = argv[++i];
      const size_t dash = range.find('-');
      if (dash == std::string::npos) {
        usage = true;
      } else {
        first = std::strtol(range.substr(0, dash).c_str(), nullptr, 10);
        last = std::strtol(range.substr(dash + 1).c_str(), nullptr, 10);
      }
    } else if (arg == "--dpi" && value) {
      dpi = std::strtod(argv[++i], nullptr);
    } else if (arg == "--format" && value) {
      format = argv[++i];
    } else if (arg == "--password" && value && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--annots") {
      annots = true;
    } else if (arg == "--out" && value) {
      out = argv[++i];
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      usage = true;
    }
  }
  DAL::Rendering::PageImage::Format kind = DAL::Rendering::PageImage::RGB;
  if (format == "gray")
    kind = DAL::Rendering::PageImage::Gray;
  else if (format == "cmyk")
    kind = DAL::Rendering::PageImage::CMYK;
  else if (format == "rgba")
    kind = DAL::Rendering::PageImage::RGBA;
  else if (format != "rgb")
    usage = true;
  if (usage || path.empty() || out.empty() || first < 1 || last < first || !(dpi > 0) ||
      (last != first && out.find("%d") == std::string::npos)) {
    std::cerr << "usage: cosprobe render FILE (--page N | --pages A-B) --dpi D [--format gray|rgb|cmyk|rgba] "
                 "[--password P] --out OUT\n";
    return 2;
  }
  int status = 0;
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
    // The pages share the fonts they read.
    auto fonts = std::make_shared<DAL::Rendering::GlyphCache>();
    // One image for all pages: its memory is reused.
    DAL::Rendering::PageImage image;
    for (long n = first; n <= last; ++n) {
      const auto start = std::chrono::steady_clock::now();
      try {
        DAL::Page::Ptr page = document->GetPage(static_cast<uint32_t>(n));
        if (!page)
          MUZ_THROW(ERR_WRONG_PARAM, static_cast<long>(n));
        DAL::Core::AutoLock lock(document->GetCore());
        // Parsed contents of pages already drawn are let go as a viewer does.
        DAL::Core::AutoContentRelease release(document->GetCore());
        image.Render(*page, dpi, kind, fonts, annots);
        std::string target = out;
        const size_t at = target.find("%d");
        if (at != std::string::npos)
          target.replace(at, 2, std::to_string(n));
        const std::string header = image.NetpbmHeader();
        const std::vector<uint8_t>& pixels = image.GetPixels();
        // A picture of an earlier run is removed, not truncated: emptying a
        // file whose pages are still being written out waits for that write
        // (seconds for a hundred pages drawn again), a new file does not.
        // Only a regular file: a device or pipe named as the output (run as
        // root, /dev/null) is written to, never taken off the file system.
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
          std::remove(target.c_str());
        std::FILE* f = std::fopen(target.c_str(), "wb");
        bool written = f && std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
                       std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
        if (f && std::fclose(f) != 0)
          written = false;
        if (!written)
          throw std::runtime_error("cannot write " + target);
        const long ms = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        std::cout << "{\"ok\":true,\"page\":" << n << ",\"width\":" << image.GetWidth()
                  << ",\"height\":" << image.GetHeight() << ",\"ms\":" << ms << "}" << std::endl;
      } catch (const KOB::Errors& errors) {
        std::cerr << "cosprobe: page " << n << ": " << SafeErrorText(errors, password) << "\n";
        std::cout << "{\"ok\":false,\"page\":" << n << ",\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors))
                  << "}" << std::endl;
        status = 1;
      }
    }
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  return status;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
