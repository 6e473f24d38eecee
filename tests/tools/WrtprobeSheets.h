#pragma once
// wrtprobe encode: netpbm images straight into the engine's image writers.
//
//   wrtprobe encode IN.pnm... --to png|tiff|gif OUT [--memory] [--loop] [--delay N]
//     PGM (P5), PPM (P6) and PAM (P7: GRAYSCALE, RGB, GRAYSCALE_ALPHA,
//     RGB_ALPHA), 8 bits a sample. png: one input (--memory encodes into a
//     buffer that is then written to OUT). tiff: a page per input. gif: a frame
//     per input (grey as a 256-entry grey palette, colour quantised, alpha
//     ignored); --loop makes it loop forever, --delay N sets each frame's delay.
//     Exit 0 done, 1 failed (the error code on standard error), 2 usage.
//
//   wrtprobe convert FILE --to FMT [OUT] [--out OUT] [--pages A-B] [--option K=V | --set K=V]...
//                    [--abort-after N] [--ocr-words BBOX] [--in-place] [--template[-forecast]]
//     Selects the whole pages A to B (default all) and runs the engine's
//     entry point of FMT (the table kFormats below) onto OUT. "table" is the
//     copy as table: the tab-separated text printed to standard output (or
//     written to OUT). --abort-after N: the monitor asks to stop at its Nth
//     poll. Options: DSVDelimiter (\t for a tab), TrailMinusesExcel,
//     EuropNumbers, RotTokensToExcel, KeepSeparateUSD (0/1), NumOfRowsBetweenPagesExcel.
//     --template: template mode first, consecutive pages one range with one
//     table over each page, its column lines computed from the range's first
//     page and printed to standard error as {"columns":[[x,type],...]};
//     --template-forecast: the range's tables rebuilt by the table structure
//     forecast first (the first table's lines printed).
#include "WrtprobeConvert.h"
#include "WrtprobeOCRWords.h"
#include "common/Errors.h"
#include "common/FileSystem.h"
#include "engine/options/Options.h"
#include "engine/pdf/Document.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "pdf/dal/Document.h"
#include "pdf/io/File.h"
#include "engine/writers/image/GIF.h"
#include "engine/writers/image/PNG.h"
#include "engine/writers/image/TIFF.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace WrtprobeSheets {

using namespace Brevanteclor;
using TestTools::AbortingMonitor;

struct NetpbmImage {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t channels = 0; // 1 grey, 3 RGB
  bool hasAlpha = false;
  std::vector<uint8_t> pixels; // rows packed, channels bytes a pixel
  std::vector<uint8_t> alpha;  // a byte a pixel when hasAlpha
};

// Reads one netpbm image; false with a message for anything this probe does
// not take.
inline bool ReadNetpbm(const std::string& path, NetpbmImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string magic;
  in >> magic;
  auto next = [&in]() {
    std::string token;
    while (in >> token) {
      if (token[0] == '#') {
        std::string rest;
        std::getline(in, rest);
        continue;
      }
      return token;
    }
    return std::string();
  };
  uint64_t width = 0, height = 0, maxval = 0, depth = 0;
  std::string tuple;
  if (magic == "P5" || magic == "P6") {
    width = std::stoull(next());
    height = std::stoull(next());
    maxval = std::stoull(next());
    depth = magic == "P5" ? 1 : 3;
    in.get();
  } else if (magic == "P7") {
    for (std::string key = next(); !key.empty() && key != "ENDHDR"; key = next()) {
      if (key == "WIDTH")
        width = std::stoull(next());
      else if (key == "HEIGHT")
        height = std::stoull(next());
      else if (key == "DEPTH")
        depth = std::stoull(next());
      else if (key == "MAXVAL")
        maxval = std::stoull(next());
      else if (key == "TUPLTYPE")
        tuple = next();
    }
    in.get();
  } else {
    error = "not PGM, PPM or PAM: " + path;
    return false;
  }
  if (maxval != 255 || !width || !height || width > 100000 || height > 100000 || depth < 1 || depth > 4 ||
      width * height * depth > (uint64_t(1) << 30)) {
    error = "unsupported netpbm header: " + path;
    return false;
  }
  std::vector<uint8_t> raw(static_cast<size_t>(width * height * depth));
  if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
    error = "short netpbm data: " + path;
    return false;
  }
  image.width = static_cast<uint32_t>(width);
  image.height = static_cast<uint32_t>(height);
  image.hasAlpha = depth == 2 || depth == 4;
  image.channels = depth >= 3 ? 3 : 1;
  const size_t n = static_cast<size_t>(width * height);
  image.pixels.resize(n * image.channels);
  if (image.hasAlpha)
    image.alpha.resize(n);
  for (size_t i = 0; i < n; ++i) {
    for (uint32_t c = 0; c < image.channels; ++c)
      image.pixels[i * image.channels + c] = raw[i * depth + c];
    if (image.hasAlpha)
      image.alpha[i] = raw[i * depth + depth - 1];
  }
  return true;
}

inline std::vector<uint32_t> GreyPalette() {
  std::vector<uint32_t> palette(256);
  for (uint32_t i = 0; i < 256; ++i)
    palette[i] = (i << 16) | (i << 8) | i;
  return palette;
}

inline int Encode(const std::vector<std::string>& args) {
  std::vector<std::string> inputs;
  std::string format, out;
  bool memory = false, loop = false;
  unsigned delay = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--to" && i + 2 < args.size()) {
      format = args[++i];
      out = args[++i];
    } else if (a == "--memory") {
      memory = true;
    } else if (a == "--loop") {
      loop = true;
    } else if (a == "--delay" && i + 1 < args.size()) {
      delay = static_cast<unsigned>(std::stoul(args[++i]));
      if (delay > 65535)
        return 2;
    } else if (!a.empty() && a[0] == '-') {
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  if (inputs.empty() || out.empty() || (format != "png" && format != "tiff" && format != "gif") ||
      (format == "png" && inputs.size() != 1))
    return 2;
  std::vector<NetpbmImage> images(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    std::string error;
    if (!ReadNetpbm(inputs[i], images[i], error)) {
      std::cerr << "wrtprobe: " << error << "\n";
      return 1;
    }
  }
  const std::wstring target(out.begin(), out.end());
  const std::vector<uint32_t> grey = GreyPalette();
  if (format == "png") {
    const NetpbmImage& image = images[0];
    const uint8_t type = image.channels == 3 ? 2 : 0;
    const uint8_t* alpha = image.hasAlpha ? image.alpha.data() : nullptr;
    const uint32_t stride = image.width * image.channels;
    if (!memory) {
      WRT::ToPNGFile(type, image.pixels.data(), alpha, image.height, image.width, stride, target);
      return 0;
    }
    uint8_t* raw = nullptr;
    size_t size = 0;
    WRT::ToPNG(type, image.pixels.data(), alpha, image.height, image.width, stride, &raw, size, nullptr);
    const std::unique_ptr<uint8_t[]> buffer(raw);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(buffer.get()), static_cast<std::streamsize>(size));
    file.close();
    return file ? 0 : 1;
  }
  if (format == "tiff") {
    WRT::TIFFHandle tiff = WRT::TIFFStart(target);
    for (const NetpbmImage& image : images)
      WRT::TIFFAdd(tiff, image.pixels.data(), image.hasAlpha ? image.alpha.data() : nullptr, image.height, image.width,
                   image.channels == 3 ? 24 : 8, grey.data(), 256);
    WRT::TIFFEnd(tiff);
    return 0;
  }
  uint32_t width = 0, height = 0;
  for (const NetpbmImage& image : images) {
    width = std::max(width, image.width);
    height = std::max(height, image.height);
  }
  WRT::GIFHandle gif = WRT::GIFStart(target, height, width, loop && images.size() > 1);
  for (const NetpbmImage& image : images)
    WRT::GIFAdd(gif, image.pixels.data(), image.height, image.width, image.channels == 3 ? 24 : 8, grey.data(), 256,
                static_cast<uint16_t>(delay));
  WRT::GIFEnd(gif);
  return 0;
}

struct ConvertRequest {
  std::wstring out;
  WRT::ProgressMonitor* monitor = nullptr;
  bool inPlace = false;
};

// One line per output format: its name and the engine entry point it runs.
struct ConvertFormat {
  const char* name;
  std::function<void(WRT::Document&, const ConvertRequest&)> run;
};

inline std::pair<std::wstring, std::wstring> SplitPath(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  if (slash == std::wstring::npos)
    return {L".", path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

inline const std::vector<ConvertFormat>& Formats() {
  using R = const ConvertRequest&;
  using D = WRT::Document&;
  static const std::vector<ConvertFormat> formats = {
      {"dsv", [](D d, R r) { d.ConvertToDSV(r.out, r.monitor); }},
      {"xls", [](D d, R r) { d.ConvertToMSExcel21(r.out, r.monitor); }},
      {"xlsx", [](D d, R r) { d.ConvertToXLSX(r.out, r.monitor); }},
      {"ods", [](D d, R r) { d.ConvertToODS(r.out, r.monitor); }},
      {"xml-spreadsheet", [](D d, R r) { d.ConvertToXMLSpreadsheet(r.out, r.monitor); }},
      {"xml",
       [](D d, R r) {
         std::vector<std::wstring> files;
         d.ConvertToXMLDocument(r.out, files, r.monitor);
       }},
      {"rtf", [](D d, R r) { d.ConvertToRTF(r.out, r.monitor, WRT::Document::rtfSimple); }},
      {"odp", [](D d, R r) { d.ConvertToODP(r.out, r.monitor); }},
      {"pdf-searchable",
       [](D d, R r) {
         if (r.inPlace)
           d.ConvertToSearchablePDF(r.monitor);
         else
           d.ConvertToSearchablePDF(r.out, r.monitor);
       }},
      {"png",
       [](D d, R r) {
         std::vector<std::wstring> files;
         const auto p = SplitPath(r.out);
         d.ConvertToPNG(p.first, p.second, files, r.monitor);
       }},
      {"tiff",
       [](D d, R r) {
         std::vector<std::wstring> files;
         const auto p = SplitPath(r.out);
         d.ConvertToTIFF(p.first, p.second, files, r.monitor);
       }},
      {"tiff-multipage",
       [](D d, R r) {
         std::vector<std::wstring> files;
         const auto p = SplitPath(r.out);
         d.ConvertToTIFFMultipage(p.first, p.second, files, r.monitor);
       }},
      {"gif",
       [](D d, R r) {
         std::vector<std::wstring> files;
         const auto p = SplitPath(r.out);
         d.ConvertToGIF(p.first, p.second, files, r.monitor);
       }},
      {"gif-animated",
       [](D d, R r) {
         std::vector<std::wstring> files;
         const auto p = SplitPath(r.out);
         d.ConvertToGIFMultiframe(p.first, p.second, files, r.monitor);
       }},
  };
  return formats;
}

inline bool SetOption(WRT::Options& options, const std::string& pair) {
  const size_t eq = pair.find('=');
  if (eq == std::string::npos)
    return false;
  const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
  const bool on = value == "1" || value == "true";
  if (key == "DSVDelimiter") {
    std::wstring d;
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 't') {
        d += L'\t';
        ++i;
      } else {
        d += static_cast<wchar_t>(static_cast<unsigned char>(value[i]));
      }
    }
    options.SetDSVDelimiter(d);
  } else if (key == "TrailMinusesExcel") {
    options.SetTrailMinusesExcel(on);
  } else if (key == "EuropNumbers") {
    options.SetEuropNumbers(on);
  } else if (key == "RotTokensToExcel") {
    options.SetRotTokensToExcel(on);
  } else if (key == "KeepSeparateUSD") {
    options.SetKeepSeparateUSD(on);
  } else if (key == "NumOfRowsBetweenPagesExcel") {
    options.SetNumOfRowsBetweenPagesExcel(std::stoi(value));
  } else if (key == "DataAsTxt") {
    options.SetDataAsTxt(on);
  } else if (key == "DateFormat" && (value == "american" || value == "british")) {
    options.SetDateFormat(value == "american" ? WRT::Options::american : WRT::Options::british);
  } else {
    return WrtprobeConvert::Apply(options, key, value);
  }
  return true;
}

// EngineT starts and stops the engine; open reads a PDF file.
template <class EngineT, class Open> int Convert(const std::vector<std::string>& args, Open open) {
  if (args.empty())
    return 2;
  WRT::Options options;
  std::string format, out;
  uint32_t first = 1, last = UINT32_MAX;
  int64_t abortAfter = 0;
  bool inPlace = false, templateMode = false, templateForecast = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--template" || a == "--template-forecast") {
      templateMode = true;
      templateForecast = a == "--template-forecast";
    } else if (a == "--to" && i + 1 < args.size()) {
      format = args[++i];
      if (i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0)
        out = args[++i];
    } else if (a == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (a == "--pages" && i + 1 < args.size()) {
      unsigned x = 0, y = 0;
      if (sscanf(args[++i].c_str(), "%u-%u", &x, &y) != 2 || x == 0 || y < x)
        return 2;
      first = x;
      last = y;
    } else if ((a == "--option" || a == "--set") && i + 1 < args.size()) {
      if (!SetOption(options, args[++i]))
        return 2;
    } else if (a == "--abort-after" && i + 1 < args.size()) {
      abortAfter = std::stoll(args[++i]);
    } else if (a == "--ocr-words" && i + 1 < args.size()) {
      // The words stand in for a recognition engine, through the seam.
      if (!WrtprobeOCRWords::Install(args[++i]))
        return 2;
    } else if (a == "--in-place") {
      inPlace = true;
    } else {
      return 2;
    }
  }
  AbortingMonitor monitor(abortAfter);
  ConvertRequest request;
  request.out = std::wstring(out.begin(), out.end());
  request.monitor = abortAfter > 0 ? &monitor : nullptr;
  request.inPlace = inPlace;
  EngineT engine;
  WRT::PDF::Document doc(options, open(args[0]), false, nullptr);
  for (uint32_t p = first; p <= doc.GetPagesNum() && p <= last; ++p)
    doc.GetPage(p)->Select();
  if (templateMode) {
    doc.CreateCSStructs(WRT::Document::forecastConsecutivePages, true);
    doc.CalcVLs(WRT::DocSelections(), first, std::numeric_limits<size_t>::max(), true, templateForecast, nullptr);
    const auto page = doc.GetPage(first);
    if (page->GetCSData() && !page->GetCSData()->GetTables().empty()) {
      std::string json = "{\"columns\":[";
      const auto& lines = page->GetCSData()->GetTables()[0]->GetTS()->GetCols();
      for (size_t i = 0; i < lines.size(); ++i)
        json += std::string(i ? "," : "") + "[" + std::to_string(lines[i].GetX1()) + "," +
                std::to_string(static_cast<int>(lines[i].GetType())) + "]";
      std::cerr << json << "]}\n";
    }
  }
  if (format == "table") {
    options.SetDSVDelimiter(L"\t");
    doc.SetOptions(options);
    KOB::U8String text;
    doc.ConvertToDSV(text, request.monitor);
    if (out.empty()) {
      std::cout.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
      return 0;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
    file.close();
    if (file)
      return 0;
    // A text cut short is not the table: no part of it stays.
    std::remove(out.c_str());
    std::cerr << "wrtprobe: cannot write " << out << "\n";
    return 1;
  }
  for (const ConvertFormat& f : Formats()) {
    if (format == f.name) {
      if (out.empty() && !(format == "pdf-searchable" && inPlace))
        return 2;
      f.run(doc, request);
      // In place changes the open document: its saved form is the result.
      if (format == "pdf-searchable" && inPlace && !out.empty()) {
        const auto pdf = doc.GetDocumentMUZ();
        MUZ::DAL::Core::AutoLock lock(pdf->GetCore());
        pdf->SaveTo(std::make_shared<MUZ::IO::File>(request.out, true, false), nullptr);
      }
      return 0;
    }
  }
  return 2;
}

} // namespace WrtprobeSheets
