/*
 * Turns a command line into a Request and carries it out on a document that the caller has already
 * opened. Parse only checks the form of the arguments. The settings it gathers are meant to go one
 * by one through Apply, which hands keys it does not know to ApplyImage, before the document is
 * opened. Run then selects the pages, looks up the format by name in the table from Formats and
 * calls that row's entry. Each entry has the same signature, so Run needs no knowledge of a format
 * beyond its name, except for RTF sent to standard output.
 */
#pragma once
// wrtprobe convert: one whole conversion through the engine's entry points.
//
//   wrtprobe convert FILE --to F (--out PATH | PATH) [--pages A-B]
//            [--set KEY=VALUE | --option KEY=VALUE]... [--abort-after N] [--password P]
//
// Selects the whole pages A to B (default all), converts them to F and prints
// the files made, one a line. "--to rtf --out -" prints the in-memory RTF of
// the copy road instead. --abort-after N cancels at the Nth progress poll.
// Formats are a table (name, entry point), so that other conversions join it
// by adding rows.
#include "common/StringConversions.h"
#include "engine/Document.h"
#include "AbortingMonitor.h"
#include "engine/ProgressMonitor.h"
#include "engine/page/Page.h"
#include "engine/pdf/Document.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace WrtprobeConvert {

using namespace Brevanteclor;
using TestTools::AbortingMonitor;

// Page numbers start at 1 and both ends are included. The default last page lies beyond any real
// document, and Run stops at the document's own count. Settings keep the order of the command
// line, repeated keys included. An abortAfter of 0 or less means no cancelling.
struct Request {
  std::string file, to, out;
  unsigned first = 1, last = UINT32_MAX;
  std::vector<std::pair<std::string, std::string>> settings;
  long abortAfter = 0;
};

inline std::wstring Wide(const std::string& utf8) { return KOB::U8ToWStr(KOB::U8String(utf8.begin(), utf8.end())); }

// Returns false on a usage error.
inline bool Parse(const std::vector<std::string>& args, Request& r) {
  // The first argument is always the input file, so the command word must be gone from args before
  // this call.
  if (args.empty())
    return false;
  r.file = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that stands last has no value, so its own branch is skipped and it ends in the
    // dash test below as a usage error.
    const bool hasValue = i + 1 < args.size();
    if (a == "--to" && hasValue) {
      r.to = args[++i];
    } else if (a == "--out" && hasValue) {
      r.out = args[++i];
    } else if (a == "--pages" && hasValue) {
      unsigned x = 0, y = 0;
      // Both numbers are required: "2-2" is one page, while "3" and "5-3" are usage errors.
      if (sscanf(args[++i].c_str(), "%u-%u", &x, &y) != 2 || x == 0 || y < x)
        return false;
      r.first = x;
      r.last = y;
    } else if ((a == "--set" || a == "--option") && hasValue) {
      const std::string kv = args[++i];
      // Splitting at the first equals sign lets the value hold more of them: "A=b=c" gives key A
      // and value "b=c". "A=" passes with an empty value, "=x" does not. Whether the key exists is
      // found out only in Apply.
      const size_t eq = kv.find('=');
      if (eq == std::string::npos || eq == 0)
        return false;
      r.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (a == "--abort-after" && hasValue) {
      // Text that does not start with a number gives 0 here, which is the same as leaving the
      // option out.
      r.abortAfter = std::atol(args[++i].c_str());
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      return false;
    } else if (r.out.empty()) {
      // Taken only while no output is set, so a second bare argument, or one after --out, is a
      // usage error. A later --out still replaces a path given this way.
      r.out = a; // the positional form of the output path
    } else {
      return false;
    }
  }
  // The format's name is not looked up here; an unknown one passes and makes Run return 2.
  return !r.to.empty() && !r.out.empty();
}

// The page-image keys (numbers in decimal); false for an unknown key or a
// value that is no number.
inline bool ApplyImage(WRT::Options& options, const std::string& key, const std::string& value) {
  char* end = nullptr;
  const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
  // strtoull leaves end at the first character it did not read, so "90x" is refused. Empty text
  // needs its own test, because end then points at the terminator just as after a good number. The
  // upper bound keeps the cast to 32 bits from dropping digits.
  if (value.empty() || *end || n > 4294967295ull)
    return false;
  const uint32_t v = static_cast<uint32_t>(n);
  // Setters with a narrower type get a clamped value, since a plain cast would wrap: a JPEG
  // quality of 300 becomes 255 and not 44, a frame delay of 70000 becomes 65535 and not 4464. The
  // enum keys take the number of the enumerator.
  if (key == "ImageSPI")
    options.SetImageSPI(v);
  else if (key == "ImageSizeMainParam")
    options.SetImageSizeMainParam(static_cast<WRT::Options::ImageSizeMainParam>(v));
  else if (key == "ImageWidth")
    options.SetImageWidth(v);
  else if (key == "ImageHeight")
    options.SetImageHeight(v);
  else if (key == "ImageJPEGQuality")
    options.SetImageJPEGQuality(static_cast<uint8_t>(std::min<uint32_t>(v, 255)));
  else if (key == "ImageGIFFrameDelay")
    options.SetImageGIFFrameDelay(static_cast<uint16_t>(std::min<uint32_t>(v, 65535)));
  else if (key == "OutputColorModelSpace")
    options.SetOutputColorModelSpace(static_cast<WRT::ColorModelSpace>(v));
  else
    return false;
  return true;
}

// The option keys this command can set; false for an unknown key.
inline bool Apply(WRT::Options& options, const std::string& key, const std::string& value) {
  // For the on/off keys "1" and "true" switch on and any other text, such as "yes", switches off
  // without an error. Keys with named values test the value in the condition itself, so a wrong
  // name runs down to ApplyImage, which does not know the key and returns false.
  if (key == "MultithreadedConversion")
    options.SetMultithreadedConversion(value == "1" || value == "true");
  else if (key == "MultOutputFileNameDelim")
    options.SetMultOutputFileNameDelim(Wide(value));
  else if (key == "ResDirNamePostfix")
    options.SetResDirNamePostfix(Wide(value));
  else if (key == "LinesToRTF")
    options.SetLinesToRTF(value == "1" || value == "true");
  else if (key == "AnchorVGrToPar")
    options.SetAnchorVGrToPar(value == "1" || value == "true");
  else if (key == "AnchorGraphicsToPar")
    options.SetAnchorGraphicsToPar(value == "1" || value == "true");
  else if (key == "ImagesToBkgrnd")
    options.SetImagesToBkgrnd(value == "1" || value == "true");
  else if (key == "SmartVectGr")
    options.SetSmartVectGr(value == "1" || value == "true");
  else if (key == "SplitBkgrImage")
    options.SetSplitBkgrImage(value == "1" || value == "true");
  else if (key == "AddHeader")
    options.SetAddHeader(value == "1" || value == "true");
  else if (key == "AddFooter")
    options.SetAddFooter(value == "1" || value == "true");
  else if (key == "AutoHeader")
    options.SetAutoHeader(value == "1" || value == "true");
  else if (key == "AutoFooter")
    options.SetAutoFooter(value == "1" || value == "true");
  else if (key == "AutoCADColored")
    options.SetAutoCADColored(value == "1" || value == "true");
  else if (key == "ACADUnitsMM")
    options.SetACADUnitsMM(value == "1" || value == "true");
  else if (key == "MergeConsecLinesToPolyLine")
    options.SetMergeConsecLinesToPolyLine(value == "1" || value == "true");
  else if (key == "ZeroWidthForACADLines")
    options.SetZeroWidthForACADLines(value == "1" || value == "true");
  else if (key == "DrawHeadFootOn1stPage")
    options.SetDrawHeadFootOn1stPage(value == "1" || value == "true");
  else if (key == "LFInEachParRow")
    options.SetLFInEachParRow(value == "1" || value == "true");
  else if (key == "KeepFontScaleOnPage")
    options.SetKeepFontScaleOnPage(value == "1" || value == "true");
  else if (key == "NoGraphicsInRTF")
    options.SetNoGraphicsInRTF(value == "1" || value == "true");
  else if (key == "RotatedCharsToBkgrnd")
    options.SetRotatedCharsToBkgrnd(value == "1" || value == "true");
  else if (key == "HorLinesToUnderlined")
    options.SetHorLinesToUnderlined(value == "1" || value == "true");
  else if (key == "BoldInRTF")
    options.SetBoldInRTF(value == "1" || value == "true");
  else if (key == "Landscape")
    options.SetLandscape(value == "1" || value == "true");
  else if (key == "ReverseArabicInRtfPPT")
    options.SetReverseArabicInRtfPPT(value == "1" || value == "true");
  else if (key == "ReverseArabicInExcel")
    options.SetReverseArabicInExcel(value == "1" || value == "true");
  else if (key == "TabsInParNew")
    options.SetTabsInParNew(value == "1" || value == "true");
  else if (key == "MSWordTablesExact")
    options.SetMSWordTablesExact(value == "1" || value == "true");
  else if (key == "PageMargins" && (value == "calculate" || value == "useDefault" || value == "useCustom"))
    options.SetPageMargins(value == "calculate"    ? WRT::Options::calculate
                           : value == "useDefault" ? WRT::Options::useDefault
                                                   : WRT::Options::useCustom);
  else if (key == "LeftMargin" || key == "RightMargin" || key == "TopMargin" || key == "BottomMargin" ||
           key == "MinVertShift") {
    // The whole value must be a number: "12.5" is set, "12.5mm" and empty text return false and
    // leave the option as it was.
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    if (value.empty() || *end)
      return false;
    if (key == "LeftMargin")
      options.SetLeftMargin(v);
    else if (key == "RightMargin")
      options.SetRightMargin(v);
    else if (key == "TopMargin")
      options.SetTopMargin(v);
    else if (key == "BottomMargin")
      options.SetBottomMargin(v);
    else
      options.SetMinVertShift(v);
  }
  else if (key == "TransitionX" || key == "TransitionY") {
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    if (value.empty() || *end)
      return false;
    // The last letter is enough to tell the two keys apart only because the condition above let no
    // others in.
    if (key.back() == 'X')
      options.SetTransitionX(v);
    else
      options.SetTransitionY(v);
  }
  else if ((key == "FormConversionMethod1" || key == "FormConversionMethod2") &&
           (value == "ignore" || value == "asControl" || value == "asBitmap")) {
    // The condition has already limited the value to three names, so the last arm can only mean
    // asBitmap. A further name has to be added in both places, or it would silently become a
    // bitmap.
    const WRT::Options::FormConversionMethod method = value == "ignore"      ? WRT::Options::ignore
                                                      : value == "asControl" ? WRT::Options::asControl
                                                                             : WRT::Options::asBitmap;
    if (key.back() == '1')
      options.SetFormConversionMethod1(method);
    else
      options.SetFormConversionMethod2(method);
  } else if (key == "ResImageFormat" && (value == "jpeg" || value == "gif" || value == "png"))
    options.SetResImageFormat(value == "jpeg"  ? WRT::Options::jpeg
                              : value == "gif" ? WRT::Options::gif
                                               : WRT::Options::png);
  else
    return ApplyImage(options, key, value);
  return true;
}

// The shape every conversion is brought to: out is the full output path, the files made are added
// to files, and the monitor is null when nothing is to be cancelled.
typedef std::function<void(WRT::Document&, const std::wstring& out, std::vector<std::wstring>& files,
                           WRT::ProgressMonitor*)>
    Entry;

struct Format {
  const char* name;
  Entry entry;
};

// "out/a.dxf" gives "out", and a bare "a.dxf" gives "." for the current folder.
inline std::wstring Folder(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}
// The counterpart of Folder: "out/a.dxf" gives "a.dxf", and a path without a slash is returned
// whole.
inline std::wstring Name(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

inline const std::vector<Format>& Formats() {
  typedef WRT::Document D;
  // The member functions that take folder and file name apart. Where a method has several
  // overloads, this type picks the one that fits.
  typedef void (D::*Multi)(const std::wstring&, const std::wstring&, std::vector<std::wstring>&, WRT::ProgressMonitor*);
  // Adapts a conversion that writes just the one file at out and reports no names, so the name is
  // added here. It is added after the call: if the conversion throws, no file is listed.
  auto single = [](std::function<void(D&, const std::wstring&, WRT::ProgressMonitor*)> f) {
    return [f](D& d, const std::wstring& out, std::vector<std::wstring>& files, WRT::ProgressMonitor* m) {
      f(d, out, m);
      files.push_back(out);
    };
  };
  // Adapts a conversion that may write several files: it gets the path split in two and fills
  // files itself.
  auto multi = [](Multi f) {
    return [f](D& d, const std::wstring& out, std::vector<std::wstring>& files, WRT::ProgressMonitor* m) {
      (d.*f)(Folder(out), Name(out), files, m);
    };
  };
  // Built on the first call and kept, so the returned reference stays valid. The HTML rows use
  // neither adapter, because that method takes the whole path, fills files itself and needs a
  // mode.
  static const std::vector<Format> formats = {
      {"rtf",
       single([](D& d, const std::wstring& o, WRT::ProgressMonitor* m) { d.ConvertToRTF(o, m, D::rtfStandard); })},
      {"rtf-exact",
       single([](D& d, const std::wstring& o, WRT::ProgressMonitor* m) { d.ConvertToRTF(o, m, D::rtfExact); })},
      {"rtf-simple",
       single([](D& d, const std::wstring& o, WRT::ProgressMonitor* m) { d.ConvertToRTF(o, m, D::rtfSimple); })},
      {"docx",
       single([](D& d, const std::wstring& o, WRT::ProgressMonitor* m) { d.ConvertToDOCX(o, m, D::docxStandard); })},
      {"docx-exact",
       single([](D& d, const std::wstring& o, WRT::ProgressMonitor* m) { d.ConvertToDOCX(o, m, D::docxExact); })},
      {"odt", single([](D& d, const std::wstring& o, WRT::ProgressMonitor* m) { d.ConvertToODT(o, m); })},
      {"pptx", single([](D& d, const std::wstring& o, WRT::ProgressMonitor* m) { d.ConvertToPPTX(o, m); })},
      {"dxf", multi(&D::ConvertToDXF)},
      {"html", [](D& d, const std::wstring& o, std::vector<std::wstring>& files,
                  WRT::ProgressMonitor* m) { d.ConvertToHTML(o, files, m, D::TextAndGraphics); }},
      {"html-images", [](D& d, const std::wstring& o, std::vector<std::wstring>& files,
                         WRT::ProgressMonitor* m) { d.ConvertToHTML(o, files, m, D::PageImages); }},
      {"bmp", multi(&D::ConvertToBMP)},
      {"jpeg", multi(&D::ConvertToJPEG)},
      {"gif", multi(&D::ConvertToGIF)},
      {"gif-frames", multi(&D::ConvertToGIFMultiframe)},
      {"tiff", multi(&D::ConvertToTIFF)},
      {"tiff-pages", multi(&D::ConvertToTIFFMultipage)},
      {"png", multi(&D::ConvertToPNG)},
  };
  return formats;
}

// doc is opened with the request's options already applied.
inline int Run(WRT::PDF::Document& doc, const Request& r) {
  // The page count bounds the range as well: 3-5 in a document of four pages selects 3 and 4.
  for (WRT::PageNo p = r.first; p <= doc.GetPagesNum() && p <= r.last; ++p)
    doc.GetPage(p)->Select();
  AbortingMonitor monitor(r.abortAfter);
  // The monitor object exists in every run but is passed on only for a positive count; otherwise
  // the conversion gets a null pointer.
  WRT::ProgressMonitor* m = r.abortAfter > 0 ? &monitor : nullptr;
  // Standard output bypasses the table and uses the overload that fills a string. Only the plain
  // "rtf" name is accepted, so "rtf-exact" with "-" returns 2.
  if (r.out == "-") {
    if (r.to != "rtf")
      return 2;
    KOB::U8String rtf;
    doc.ConvertToRTF(rtf, m);
    std::cout.write(reinterpret_cast<const char*>(rtf.data()), static_cast<std::streamsize>(rtf.size()));
    return 0;
  }
  // Names are compared exactly, case included. When no row matches, the loop runs out and 2 is
  // returned with nothing converted.
  for (const Format& f : Formats()) {
    if (r.to != f.name)
      continue;
    std::vector<std::wstring> files;
    f.entry(doc, Wide(r.out), files, m);
    // Printed only once the entry has returned; an exception from it leaves Run with no name
    // written.
    for (const std::wstring& file : files)
      std::cout << KOB::WStrToU8Sys(file) << "\n";
    return 0;
  }
  return 2;
}

} // namespace WrtprobeConvert
