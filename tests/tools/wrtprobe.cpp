// wrtprobe: a command-line driver of the conversion engine for tests and
// benchmarks (not a user feature, not installed).
//
//   wrtprobe fonts [FILE]
//     Starts the engine and prints its common font table, one JSON line per
//     type: {"type":N,"name":"..","file":"..","source":"installed|liberation|
//     dejaVu|fontconfig|none"}. With FILE, one line per font of the document
//     instead: {"name":"<document font>","family":"..","file":".."}, the
//     installed font chosen by name, else by the descriptor's flags.
//   wrtprobe txt FILE [--pages A-B] [--encoding ascii|asciiExtended|utf8|utf16LE|utf16BE] [--crlf] [--set K=V]...
//     Selects the whole pages A to B (default all) and writes their text as
//     the engine's text export makes it, to standard output.
//   wrtprobe search FILE QUERY [--case] [--words]
//     One full find-next run from page 1; one JSON line per hit,
//     {"page":N,"rect":[x1,y1,x2,y2]}, in points from the crop box's top left
//     in the page's displayed rotation.
//   wrtprobe pages FILE [--password P]
//     One JSON line per page: its size in points as displayed (crop box within
//     the media box), its rotation, its box in user space, content flags
//     (0x01 valid, 0x02 text, 0x04 images, 0x08 vector graphics, 0x10 patterns, 0x20 form
//     fields), the boxes and sample sizes of its image tokens, its web and
//     mail link areas and the number of its form fields.
//   wrtprobe chars FILE [--page N] [--listed] [--password P]
//     One JSON line per drawn character (invisible text too): text, font,
//     size, rotation, baseline start x and y, advance and box, in drawing
//     order or, with --listed, in the order the glyph list hands them on.
//   wrtprobe words FILE [--page N] [--document]
//     One JSON line per word of the reading chain (split at blanks): text,
//     row, column and the box of its glyphs; --document reads runs of
//     side-by-side columns column by column.
//   Every FILE takes --password P; an encrypted file without one is tried
//   with the empty password.
//   Exit status: 0 done, 1 failed (the error code on standard error), 2 usage.
#include "WrtprobeConvert.h"
#include "WrtprobePages.h"
#include "WrtprobeForecast.h"
#include "WrtprobeTables.h"
#include "WrtprobeTemplates.h"
#include "WrtprobeSettings.h"
#include "WrtprobeWords.h"
#include "common/Errors.h"
#include "common/FileSystem.h"
#include "common/Library.h"
#include "common/StringConversions.h"
#include "engine/Document.h"
#include "engine/Initialization.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/fonts/FontChoice.h"
#include "engine/input/Font.h"
#include "engine/pdf/Document.h"
#include "WrtprobeSheets.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/io/File.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Brevanteclor;

namespace {

const char kUsage[] = "usage: wrtprobe fonts [FILE]\n"
                      "       wrtprobe txt FILE [--pages A-B] [--encoding E] [--crlf] [--set K=V]...\n"
                      "       wrtprobe search FILE QUERY [--case] [--words]\n"
                      "       wrtprobe pages FILE [--password P]\n"
                      "       wrtprobe chars FILE [--page N] [--listed] [--password P]\n"
                      "       wrtprobe words FILE [--page N] [--document] [--template TS.xml [--band T-B]] [--password P]\n"
                      "       wrtprobe tables FILE [--page N | --pages A-B] [--tokens] [--totals]"
                      " [--forecast similar|single"
                      " [--whole-range] [--raise-tops] [--search P:K]]\n"
                      "       wrtprobe template learn FILE --kind K --sample PAGE:Y1,Y2 ... [--columns X,...] --out T.xml"
                      " | apply FILE T.xml [--cells] | resave IN OUT [--finalize]\n"
                      "       wrtprobe forecast FILE [--page N | --pages A-B] [--band T-B] [--mode M] [--save TS.xml]\n"
                      "       wrtprobe props IN.xml [--out OUT.xml] | record KIND IN.xml [--save OUT.xml [--all]]\n"
                      "       wrtprobe convert FILE --to F (--out PATH | PATH) [--pages A-B] [--set K=V]... [--password P]\n"

                      "       wrtprobe encode IN.pnm... --to png|tiff|gif OUT [--memory] [--loop] [--delay N]\n"
                      "       wrtprobe convert FILE --to FMT [OUT] [--pages A-B] [--option K=V]... [--abort-after N]\n";

// What --help adds to the usage: what each command prints.
const char kCommands[] =
    "\n"
    "Drives the conversion engine for tests and benchmarks; every FILE takes --password P.\n"
    "  fonts     the engine's font table, or with FILE the installed font chosen for each document font\n"
    "  txt       the text export of the pages, to standard output\n"
    "  search    one find-next run from page 1, one JSON line per hit\n"
    "  pages     per page: size, rotation, content flags, image tokens, links and form fields\n"
    "  chars     each drawn character with its font, size, baseline and box\n"
    "  words     the reading chain's words with their rows, columns and boxes\n"
    "  tables    a page's tables as the copy-table road finds them, or the forecast's with --forecast\n"
    "  template  spreadsheet templates learnt from marked pages, applied, saved again\n"
    "  forecast  the template-driven table forecast of a band of each page\n"
    "  props     a property-tree file node by node; record: the template records read from one\n"
    "  convert   the pages written in one of the writers' formats (--to)\n"
    "  encode    Netpbm pictures encoded as PNG, TIFF or GIF\n"
    "Exit status: 0 done, 1 failed (the error code on standard error), 2 usage.\n";

std::string Json(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Json(const std::wstring& text) { return Json(KOB::WStrToU8Sys(text)); }

std::string Number(double v) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << v;
  return s.str();
}

std::wstring Wide(const std::string& utf8) { return KOB::U8ToWStr(KOB::U8String(utf8.begin(), utf8.end())); }

class Engine {
public:
  Engine() {
    const std::wstring res = KOB::GetModuleDirPath() + L"/../res/";
    KOB::Errors errors = WRT::Initialize({res}, L"", nullptr);
    if (!errors.empty())
      throw errors;
  }
  ~Engine() { WRT::UnInitialize(); }
};

// The settings probes read property files only: the common library, whose
// number readers the texts go through, is all they start.
class CommonLibrary {
public:
  CommonLibrary() {
    KOB::Errors errors = KOB::Initialize();
    if (!errors.empty())
      throw errors;
  }
  ~CommonLibrary() { KOB::UnInitialize(); }
};

// The password of the run, taken out of the arguments by main.
std::string g_password;
bool g_havePassword = false;

std::shared_ptr<MUZ::DAL::Document> OpenPdf(const std::string& path) {
  MUZ::DAL::Core::Settings settings;
  auto file = std::make_shared<MUZ::IO::File>(Wide(path), false, true);
  auto handler = [](const std::string& password) {
    return std::make_shared<MUZ::COS::StandardSecurityHandler>(password);
  };
  try {
    return std::make_shared<MUZ::DAL::Document>(file, g_havePassword ? handler(g_password) : nullptr, settings,
                                                nullptr);
  } catch (const KOB::Errors& errors) {
    if (g_havePassword || errors.empty() || errors.back().GetCode() != "MUZ::ERR_PDF_NO_SEC_HANDLER")
      throw;
    return std::make_shared<MUZ::DAL::Document>(file, handler(""), settings, nullptr);
  }
}

int Fonts(const std::vector<std::string>& args) {
  Engine engine;
  if (args.empty()) {
    static const char* const sources[] = {"none", "installed", "liberation", "dejaVu", "fontconfig"};
    for (const WRT::CommonFontEntry& e : WRT::GetCommonFontTable())
      std::cout << "{\"type\":" << static_cast<int>(e.type) << ",\"name\":" << Json(e.record ? e.record->name : L"")
                << ",\"file\":" << Json(e.record ? e.record->filePath : L"") << ",\"source\":\""
                << sources[static_cast<int>(e.source)] << "\"}\n";
    return 0;
  }
  auto pdf = OpenPdf(args[0]);
  std::vector<MUZ::DAL::Font::Ptr> fonts;
  pdf->GetDocumentFonts(fonts);
  for (const auto& font : fonts) {
    const std::wstring name = KOB::StrToWStr(font->GetName(), L'?');
    std::wstring family, face, file;
    if (!WRT::FontEnum_GetBestMatchByName(name, false, family, face, file)) {
      WRT::Font flags;
      flags.name = name;
      WRT::FontEnum_GetBestMatch(&flags, false, family, face, file);
    }
    std::cout << "{\"name\":" << Json(name) << ",\"family\":" << Json(family) << ",\"file\":" << Json(file) << "}\n";
  }
  return 0;
}

int Text(const std::vector<std::string>& args) {
  if (args.empty())
    return 2;
  WRT::Options options;
  uint32_t first = 1, last = UINT32_MAX;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--crlf") {
      options.SetConv2TextNewLineFormat(WRT::Options::crLF);
    } else if (args[i] == "--pages" && i + 1 < args.size()) {
      unsigned a = 0, b = 0;
      if (sscanf(args[++i].c_str(), "%u-%u", &a, &b) != 2 || a == 0 || b < a)
        return 2;
      first = a;
      last = b;
    } else if (args[i] == "--encoding" && i + 1 < args.size()) {
      const std::string e = args[++i];
      static const char* const words[] = {"ascii", "asciiExtended", "utf8", "utf16LE", "utf16BE"};
      const auto at = std::find(std::begin(words), std::end(words), e);
      if (at == std::end(words))
        return 2;
      options.SetConv2TextFileEncoding(static_cast<WRT::Options::Conv2TextFileEncoding>(at - std::begin(words)));
    } else if (args[i] == "--set" && i + 1 < args.size()) {
      if (!WrtprobeSheets::SetOption(options, args[++i]))
        return 2;
    } else {
      return 2;
    }
  }
  Engine engine;
  WRT::PDF::Document doc(options, OpenPdf(args[0]), false, nullptr);
  for (uint32_t p = first; p <= doc.GetPagesNum() && p <= last; ++p)
    doc.GetPage(p)->Select();
  // Through the engine's own file road, so that the bytes are the export's.
  const std::wstring path = WRT::GetTempFilePath(L"wrtprobe", L"txt");
  doc.ConvertToTXT(path, nullptr);
  std::string bytes;
  KOB::FileReadContent(path, bytes);
  KOB::FileRemove(path);
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return 0;
}

int Search(const std::vector<std::string>& args) {
  if (args.size() < 2)
    return 2;
  bool matchCase = false, words = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--case")
      matchCase = true;
    else if (args[i] == "--words")
      words = true;
    else
      return 2;
  }
  Engine engine;
  WRT::PDF::Document doc(WRT::Options(), OpenPdf(args[0]), false, nullptr);
  if (doc.GetPagesNum() == 0)
    return 0;
  WRT::PageNo page = 1;
  const std::wstring query = Wide(args[1]);
  for (;;) {
    const WRT::RectAlt found = doc.Search(page, query, matchCase, words, true, L" ,.:;<>{}[]()-", nullptr);
    if (found == WRT::RectAlt())
      break;
    // On the page as shown: a page the engine turned to read its text (text
    // set vertically, or turned a quarter) gives its hits where the peers
    // put them.
    const auto r = doc.GetPage(page)->GetInvertedOriginalMatrix().Transform(found);
    std::cout << "{\"page\":" << page << ",\"rect\":[" << Number(std::min(r.x1, r.x2)) << ","
              << Number(std::min(r.y1, r.y2)) << "," << Number(std::max(r.x1, r.x2)) << ","
              << Number(std::max(r.y1, r.y2)) << "]}\n";
  }
  return 0;
}

int PagesCommand(const std::vector<std::string>& args) {
  if (args.size() != 1)
    return 2;
  Engine engine;
  WRT::PDF::Document doc(WRT::Options(), OpenPdf(args[0]), false, nullptr);
  return WrtprobePages::Pages(doc);
}

int CharsCommand(const std::vector<std::string>& args) {
  if (args.empty())
    return 2;
  unsigned page = 0;
  bool listed = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--listed")
      listed = true;
    else if (args[i] == "--page" && i + 1 < args.size() && sscanf(args[i + 1].c_str(), "%u", &page) == 1 && page)
      ++i;
    else
      return 2;
  }
  Engine engine;
  WRT::PDF::Document doc(WRT::Options(), OpenPdf(args[0]), false, nullptr);
  return WrtprobePages::Chars(doc, page, listed);
}

int WordsCommand(const std::vector<std::string>& args) {
  if (args.empty())
    return 2;
  unsigned page = 0;
  bool document = false;
  std::string templatePath;
  WrtprobeWords::TemplateBand band;
  for (size_t i = 1; i < args.size(); ++i) {
    int top = 0, bottom = 0;
    if (args[i] == "--document")
      document = true;
    else if (args[i] == "--template" && i + 1 < args.size())
      templatePath = args[++i];
    else if (args[i] == "--band" && i + 1 < args.size() && sscanf(args[i + 1].c_str(), "%d-%d", &top, &bottom) == 2 &&
             top >= 0 && bottom >= top) {
      band.top = top;
      band.bottom = bottom;
      ++i;
    }
    else if (args[i] == "--page" && i + 1 < args.size() && sscanf(args[i + 1].c_str(), "%u", &page) == 1 && page)
      ++i;
    else
      return 2;
  }
  if (band.bottom >= 0 && templatePath.empty())
    return 2;
  // The engine (and with it the common library, whose number readers the
  // template's texts go through) is started before the template is read.
  Engine engine;
  if (!templatePath.empty()) {
    std::wstring path;
    KOB::U8SysToWStr(templatePath, path);
    WRT::Property root;
    WRT::FileToPropSAX(path, root);
    WRT::TableStructure ts;
    ts.Load(root);
    for (const WRT::VertLine& line : ts.GetCols())
      band.lines.push_back(line.GetX1());
    std::sort(band.lines.begin(), band.lines.end());
  }
  WRT::PDF::Document doc(WRT::Options(), OpenPdf(args[0]), false, nullptr);
  return WrtprobeWords::Words(doc, page, document, templatePath.empty() ? nullptr : &band);
}

int ConvertCommand(const std::vector<std::string>& args) {
  WrtprobeConvert::Request request;
  if (!WrtprobeConvert::Parse(args, request))
    return 2;
  WRT::Options options;
  for (const auto& kv : request.settings)
    if (!WrtprobeConvert::Apply(options, kv.first, kv.second))
      return 2;
  Engine engine;
  WRT::PDF::Document doc(options, OpenPdf(request.file), false, nullptr);
  return WrtprobeConvert::Run(doc, request);
}

// The spreadsheet, layout-XML, presentation and searchable-PDF exports have
// their own driver; every other format is a document writer's.
bool IsSheetFormat(const std::vector<std::string>& args) {
  static const char* const kSheetFormats[] = {"table", "dsv", "xls", "xlsx", "ods", "xml-spreadsheet", "xml",
                                              "odp", "pdf-searchable", "tiff-multipage", "gif-animated"};
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--to")
      return std::find(std::begin(kSheetFormats), std::end(kSheetFormats), args[i + 1]) != std::end(kSheetFormats);
  return false;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::cout << kUsage << kCommands;
    return 0;
  }
  const std::string command = argv[1];
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--password" && i + 1 < argc && !g_havePassword) {
      g_password = argv[++i];
      g_havePassword = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  try {
    int rc = 2;
    if (command == "fonts" && args.size() <= 1)
      rc = Fonts(args);
    else if (command == "txt")
      rc = Text(args);
    else if (command == "search")
      rc = Search(args);
    else if (command == "pages")
      rc = PagesCommand(args);
    else if (command == "chars")
      rc = CharsCommand(args);
    else if (command == "words")
      rc = WordsCommand(args);
    else if (command == "tables") {
      Engine engine;
      rc = WrtprobeTables::Run(args, [](const std::string& f) {
        return std::make_unique<WRT::PDF::Document>(WRT::Options(), OpenPdf(f), false, nullptr);
      });
    }
    else if (command == "template") {
      Engine engine;
      rc = WrtprobeTemplates::Run(args, [](const std::string& f) {
        return std::make_unique<WRT::PDF::Document>(WRT::Options(), OpenPdf(f), false, nullptr);
      });
    } else if (command == "forecast") {
      Engine engine;
      rc = WrtprobeForecast::Run(args, [](const std::string& f) {
        return std::make_unique<WRT::PDF::Document>(WRT::Options(), OpenPdf(f), false, nullptr);
      });
    } else if (command == "props" || command == "record") {
      const CommonLibrary common;
      rc = command == "props" ? WrtprobeSettings::Props(args) : WrtprobeSettings::Record(args);
    } else if (command == "encode")
      rc = WrtprobeSheets::Encode(args);
    else if (command == "convert")
      rc = IsSheetFormat(args) ? WrtprobeSheets::Convert<Engine>(args, OpenPdf) : ConvertCommand(args);
    if (rc == 2)
      std::cerr << kUsage;
    return rc;
  } catch (const KOB::Errors& errors) {
    if (command == "props" || command == "record" || command == "template")
      WrtprobeSettings::PrintErrors(errors);
    else
      std::cerr << "wrtprobe: " << (errors.empty() ? std::string("?") : errors.back().GetCode()) << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "wrtprobe: " << e.what() << "\n";
    return 1;
  }
}
