// cosprobe: a command-line driver for tests and benchmarks (not a user
// feature, not installed).
//
//   cosprobe objects FILE [--list] [--password P]
//     Opens FILE, reads every indirect object and prints one JSON line
//     {"ok":..,"version":"1.x","objects":N,"streams":N,"repaired":..,
//      "encrypted":..,"error":"<code text>"}. ok means that every object
//     read; error holds the code text of the first failure. Exit status 0
//     when the file opened, 1 when it did not, 2 for usage errors. With
//     --list one line per object comes first, "N G ok" or "N G error CODE".
//   cosprobe typed FILE [--password P]
//     Opens FILE as a typed document and builds every typed object reachable
//     from the catalog and the information dictionary, each through its class.
//     Prints one JSON line per class, {"class":"Dictionary_Annotation",
//     "built":N,"failed":N}, then {"ok":true|false,"built":N,"failed":N}; each
//     failure goes to standard error with its object and error code. Exit
//     status 0 when every object built, 1 otherwise, 2 for usage.
//   cosprobe save IN OUT (--full|--incremental) [--touch-all|--touch-typed] [--password P]
//     Opens IN as a typed document and saves it to OUT: --full writes every
//     object into a new file, --incremental appends one changed object (the
//     information dictionary, with a new /Producer) to a copy of IN (to IN
//     itself when OUT is IN). With --touch-all every indirect object is first
//     loaded as a typed value (a stream as a typed stream, anything else kept
//     as read) and marked modified, so that the save writes every object from
//     its typed form. With --touch-typed the objects reachable from the
//     catalog are built through their own classes (as `typed` does) and
//     marked modified, so that each is written by its class; an object that
//     fails to build makes the save fail. OUT is replaced only by a complete file. Exit status 0
//     saved, 1 failed (the error on standard error), 2 usage.
//   cosprobe streams FILE [--password P]
//     Opens FILE and decodes every stream object through its whole filter
//     chain, printing one line per stream in object-number order:
//     "N G sha256 <hex of the decoded data>" or "N G error <code text>".
//     Exit status 0 when the file opened, 1 when it did not, 2 for usage.
//   cosprobe ops FILE [--password P]
//     Reads the content of every page (its content streams joined) into
//     typed operators, leniently as the document readers do, writes them
//     back and reads that again. Prints one JSON line per page,
//     {"page":N,"operators":N,"unrecognised":N,"roundtrip":true|false}
//     (roundtrip: the second reading has the same operators and writes the
//     same bytes), or {"page":N,"error":"<code text>"}, then {"ok":true|false}.
//     Exit status 0 when every page read and round-tripped, 1 otherwise, 2
//     for usage.
//   cosprobe doc FILE [--password P]
//     Opens FILE through the document model and prints one JSON object:
//     {"pages":N,"sizes":[[w,h,rotation],...],"info":{"Title":"..",...},
//      "outlines":[titles depth first],"dests":N,"attachments":[[name,size],..],
//      "fields":[full names],"signatures":[field names]}; sizes are the media
//     boxes in points, rotation 0, 90, 180 or 270. On failure
//     {"ok":false,"error":"<code text>"}. Exit status 0 opened, 1 failed, 2
//     usage.
//   cosprobe content [--objects | --rewrite] [--strict] [--version 0..7] FILE|-
//     Prints the operators of a decoded content stream, one per line in
//     content syntax (inline-image data summarised by its size), or the error
//     that ends the parse. With --objects it prints the objects the object
//     parser reads instead; with --rewrite it writes the stream back in our
//     own syntax. Exit status: 0 parsed whole, 1 parse error, 2 usage or I/O
//     error. Without a subcommand name the arguments are taken as this one's.
//
// Passwords are never printed, also not inside error texts.
#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/DocumentWalk.h"
#include "pdf/adp/Module.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/ContentOperators.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/File.h"
#include "pdf/io/StringBuffer.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/DocumentSummary.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/StreamProbe.h"
#include "tests/tools/CosprobeObjectList.h"
#include "tests/pdf/adp/content/PageContents.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text)
    out += (c >= 32 && c < 127) || c == '\n' ? static_cast<char>(c) : '?';
  return out;
}

// One object in PDF syntax, without the closing blank.
std::string Syntax(const COS::Object& object, PDFVersion version) {
  std::string out;
  COS::Writer writer(std::make_shared<IO::StringBuffer>(out), version);
  writer.Write(object, nullptr);
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

// Prints each operator as it arrives, so that the output up to an error shows
// where the parse stopped.
struct Printer : COS::Content::Consumer {
  explicit Printer(PDFVersion v) : version(v) {}
  bool Consume(const COS::Content::Operator& op) override {
    std::string line;
    if (op.name == "BI ID EI" && op.operands.size() == 2) {
      line = "BI " + Syntax(*op.operands[0], version) + " ID <" + std::to_string(op.operands[1]->text.size()) +
             " bytes> EI";
    } else {
      for (const COS::ObjectPtr& operand : op.operands)
        line += (operand ? Syntax(*operand, version) : std::string("<empty>")) + " ";
      line += op.name.empty() ? std::string("<no operator>") : op.name;
    }
    std::cout << line << "\n";
    ++count;
    return true;
  }
  PDFVersion version;
  size_t count = 0;
};

int ContentMain(int argc, char** argv) {
  enum { Operators, Objects, Rewrite } mode = Operators;
  bool strict = false;
  PDFVersion version = PDF_1_7;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--objects")
      mode = Objects;
    else if (arg == "--rewrite")
      mode = Rewrite;
    else if (arg == "--strict")
      strict = true;
    else if (arg == "--version" && i + 1 < argc && std::strlen(argv[i + 1]) == 1 && argv[i + 1][0] >= '0' &&
             argv[i + 1][0] <= '7')
      version = static_cast<PDFVersion>(argv[++i][0] - '0');
    else if (path.empty() && (arg == "-" || arg[0] != '-'))
      path = arg;
    else {
      std::cerr << "usage: cosprobe content [--objects | --rewrite] [--strict] [--version 0..7] FILE|-\n";
      return 2;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: cosprobe content [--objects | --rewrite] [--strict] [--version 0..7] FILE|-\n";
    return 2;
  }
  std::string data;
  if (path == "-") {
    data.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "cosprobe: cannot read " << path << "\n";
      return 2;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto stream = std::make_shared<IO::ConstStringBuffer>(data);
  Printer printer(version);
  try {
    if (mode == Objects) {
      COS::Reader reader(stream, nullptr, version, strict);
      size_t count = 0;
      while (true) {
        const int64_t at = reader.GetStreamPos();
        COS::ObjectPtr object = reader.TryRead(false, false);
        if (!object)
          break;
        std::cout << at << ": " << Syntax(*object, version) << "\n";
        ++count;
      }
      std::cerr << count << " objects\n";
    } else if (mode == Rewrite) {
      COS::Content::Reader reader(stream, version, strict);
      COS::Content::Operators list;
      reader.Enumerate(list);
      std::string out;
      COS::Content::Writer writer(std::make_shared<IO::StringBuffer>(out), version);
      list.Enumerate(writer);
      std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
      std::cerr << list.size() << " operators\n";
    } else {
      COS::Content::Reader reader(stream, version, strict);
      reader.Enumerate(printer);
      std::cerr << printer.count << " operators\n";
    }
  } catch (const KOB::Errors& errors) {
    std::cout.flush();
    std::cerr << "error after " << printer.count << " operators: " << Narrow(errors.ToString(true)) << "\n";
    return 1;
  }
  return 0;
}

// Every command with its arguments; a test holds it to the commands Main
// dispatches.
const char* const kUsage =
    "usage: cosprobe objects FILE [--list] [--password P]\n"
    "       cosprobe streams FILE [--password P]\n"
    "       cosprobe typed FILE [--password P]\n"
    "       cosprobe ops FILE [--password P]\n"
    "       cosprobe text FILE [--password P] [--page N]\n"
    "       cosprobe glyphs FILE [--page N] [--password P]\n"
    "       cosprobe doc FILE [--password P]\n"
    "       cosprobe pages FILE [--password P]\n"
    "       cosprobe annots FILE [--password P] [--page N]\n"
    "       cosprobe annotate IN OUT (--full|--incremental) [--password P] < one JSON operation a line\n"
    "       cosprobe fields FILE [--password P]\n"
    "       cosprobe form IN OUT (--full|--incremental) [--password P] OPS...\n"
    "         OPS: --check NAME on|off  --reset NAME  --reset-all  --set NAME=VALUE  --select NAME=I,J\n"
    "              --add-checkbox PAGE x1,y1,x2,y2 NAME  --join-checkbox NAME PAGE x1,y1,x2,y2\n"
    "              --border NAME style,width  --rotate NAME degrees\n"
    "              --add text|combo|list|signature PAGE x1,y1,x2,y2 NAME\n"
    "              --sign PAGE x1,y1,x2,y2 IMAGE P12 PASSFILE  --undo  --redo\n"
    "       cosprobe stamps IN OUT (--full|--incremental) [--password P] OPS...\n"
    "         OPS: --stamp PAGE x1,y1,x2,y2 ICON ANGLE OPACITY  --stamp-icon PAGE INDEX ICON\n"
    "              --attach PAGE x1,y1,x2,y2 PATH [DESCRIPTION]  --movie PAGE x1,y1,x2,y2 PATH TITLE\n"
    "              --watermark PAGE x1,y1,x2,y2 TEXT ANGLE OPACITY\n"
    "              --image-watermark PAGE x1,y1,x2,y2 ANGLE OPACITY  --undo\n"
    "       cosprobe attachments FILE [--password P] [--export DIR]\n"
    "       cosprobe save IN OUT (--full|--incremental) [--touch-all|--touch-typed] [--password P]\n"
    "       cosprobe content [--objects | --rewrite] [--strict] [--version 0..7] FILE|-\n"
    "       cosprobe render FILE (--page N | --pages A-B) --dpi D [--format gray|rgb|cmyk|rgba] [--annots] "
    "[--password P] --out OUT\n";

// What --help adds to the usage: what each command prints.
const char* const kCommands =
    "\n"
    "Drives the PDF library for tests and benchmarks; every FILE takes --password P.\n"
    "  objects      every indirect object read, one JSON summary line; --list first gives \"N G ok|error CODE\" each\n"
    "  streams      every stream decoded through its filters: \"N G sha256 HEX\" or \"N G error CODE\"\n"
    "  typed        every typed object reachable from the catalog, one JSON line per class\n"
    "  ops          each page's content as typed operators, written back and read again\n"
    "  text         the text of each text-showing operator with its font\n"
    "  glyphs       each drawn glyph of a page with its box\n"
    "  doc          pages and sizes, information, outlines, named destinations, attachments, form and\n"
    "               signature fields, as one JSON object\n"
    "  pages        boxes, rotation, user unit, annotation kinds and link targets per page\n"
    "  annots       one JSON line per annotation\n"
    "  annotate     annotation operations read as JSON lines from standard input, then saved\n"
    "  fields       one JSON line per form field\n"
    "  form         form fields checked, set, reset, added, signed, then saved\n"
    "  stamps       stamps, attachments, movies and watermarks placed, then saved\n"
    "  attachments  the embedded files, exported with --export DIR\n"
    "  save         a full or incremental save (--touch-all, --touch-typed write objects from their typed form)\n"
    "  content      the operators of a decoded content stream (--objects, --rewrite)\n"
    "  render       pages drawn by the renderer into PGM/PPM/PAM files; --annots draws the annotations'\n"
    "               appearances over them\n"
    "Exit status: 0 done, 1 failed (the error on standard error), 2 usage.\n";

// An error list as one line, with every occurrence of the password blanked
// out: a password must not reach a log, even inside an error datum.
std::string SafeErrorText(const KOB::Errors& errors, const std::string& password) {
  std::string text = Narrow(errors.ToString(true));
  if (!password.empty()) {
    for (size_t at = text.find(password); at != std::string::npos; at = text.find(password, at))
      text.replace(at, password.size(), "***");
  }
  return text;
}

// The arguments most commands take: FILE and an optional --password P.
// False for anything else (the caller prints the usage).
bool ParseFileArguments(int argc, char** argv, std::string& path, std::string& password, bool& havePassword) {
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      return false;
    }
  }
  return !path.empty();
}

int ObjectsMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  std::vector<char*> rest(argv, argv + argc);
  const auto list = std::find(rest.begin(), rest.end(), std::string("--list"));
  const bool listed = list != rest.end();
  if (listed)
    rest.erase(list);
  if (!ParseFileArguments(static_cast<int>(rest.size()), rest.data(), path, password, havePassword)) {
    std::cerr << kUsage;
    return 2;
  }
  if (listed)
    return ObjectListMain(path, password);
  DocumentProbe::Census census;
  try {
    DocumentProbe::ToolLibrary library;
    census = DocumentProbe::OpenAndRead(path, password);
  } catch (const KOB::Errors& errors) {
    census.error = DocumentProbe::CodeOf(errors);
  }
  std::cout << DocumentProbe::Json(census) << std::endl;
  return census.opened ? 0 : 1;
}

int StreamsMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  if (!ParseFileArguments(argc, argv, path, password, havePassword)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    DocumentProbe::ToolLibrary library;
    const DocumentProbe::Opened opened = DocumentProbe::Open(path, password, false);
    StreamProbe::ForEachStream(*opened.document, [](const StreamProbe::Entry& entry, const std::string&) {
      std::cout << StreamProbe::Line(entry) << "\n";
    });
  } catch (const KOB::Errors& errors) {
    std::cout.flush();
    std::cerr << "cosprobe: cannot open " << path << ": " << SafeErrorText(errors, password) << "\n";
    return 1;
  }
  std::cout.flush();
  return 0;
}

// Starts the typed object model for the driver, with a private scratch
// folder as its temporary and (empty) resource folder.
class TypedLibrary {
public:
  TypedLibrary() {
    char pattern[] = "/tmp/cosprobe-XXXXXX";
    if (!mkdtemp(pattern))
      throw std::runtime_error("cannot create a private temporary folder");
    m_folder = pattern;
    // The program's data folder (CMaps, substitute fonts) beside bin/, when built.
    std::vector<std::wstring> resources{DocumentProbe::WidePath(m_folder)};
    std::error_code ignored;
    const std::filesystem::path data =
        std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "res";
    if (!ignored && std::filesystem::is_directory(data, ignored))
      resources.push_back(DocumentProbe::WidePath(data.string()));
    const KOB::Errors errors = ADP::Initialize(resources, DocumentProbe::WidePath(m_folder), nullptr);
    if (!errors.empty()) {
      rmdir(m_folder.c_str());
      throw errors;
    }
  }
  ~TypedLibrary() {
    ADP::UnInitialize();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  TypedLibrary(const TypedLibrary&) = delete;
  TypedLibrary& operator=(const TypedLibrary&) = delete;

private:
  std::string m_folder;
};

// Opens as the application does: without a handler unless the file proves to
// be encrypted, then with one for the password (empty when none was given).
std::unique_ptr<ADP::Document> OpenTyped(const std::string& path, const std::string& password, bool writable) {
  IO::Stream::Ptr file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), false, !writable);
  if (password.empty()) {
    try {
      return std::make_unique<ADP::Document>(file, nullptr, 0, nullptr);
    } catch (const KOB::Errors& errors) {
      if (DocumentProbe::CodeOf(errors) != "MUZ::ERR_PDF_NO_SEC_HANDLER")
        throw;
    }
  }
  return std::make_unique<ADP::Document>(file, DocumentProbe::MakeHandler(password), 0, nullptr);
}

// Loads every indirect object as a typed value and marks it modified.
void TouchAll(ADP::Document& document) {
  std::vector<COS::ObjID> ids;
  document.GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
  const COS::ObjID root = document.GetCOSDocument().GetRootObjID();
  const COS::ObjID info = document.GetCOSDocument().GetInfoObjID();
  for (const COS::ObjID& id : ids) {
    if (id == root && !document.GetRoot().IsEmpty()) {
      document.GetRoot().MarkModified();
      continue;
    }
    if (id == info && !document.GetInfo().IsEmpty()) {
      document.GetInfo().MarkModified();
      continue;
    }
    const COS::ConstObjectPtr reference = std::make_shared<const COS::Object>(id);
    COS::ObjectPtr form;
    const KOB::Errors errors = document.GetCOSObjectUndecoded(*reference, form);
    if (!errors.empty())
      throw errors;
    const ADP::Memory::RefPtr entry = document.GetObjectPtr(id);
    if (form->type == COS::Object::Type::Stream)
      ADP::StreamPtr(entry).MarkModified();
    else
      ADP::StubPtr(entry).MarkModified();
  }
}

std::string JsonText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

void PrintWalkFailures(const ADP::DocumentWalk& walk) {
  for (const ADP::DocumentWalk::Failure& failure : walk.GetFailures()) {
    std::cerr << "cosprobe: " << failure.className;
    if (failure.id.IsValid())
      std::cerr << " " << failure.id.number << " " << failure.id.generation;
    std::cerr << ": " << failure.code << "\n";
  }
}

int TypedMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  if (!ParseFileArguments(argc, argv, path, password, havePassword)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    TypedLibrary library;
    std::unique_ptr<ADP::Document> document = OpenTyped(path, password, false);
    ADP::DocumentWalk walk(*document);
    walk.Run();
    uint64_t failed = 0;
    for (const auto& entry : walk.GetTally()) {
      std::cout << "{\"class\":" << JsonText(entry.first) << ",\"built\":" << entry.second.built
                << ",\"failed\":" << entry.second.failed << "}\n";
      failed += entry.second.failed;
    }
    PrintWalkFailures(walk);
    std::cout << "{\"ok\":" << (failed == 0 ? "true" : "false") << ",\"built\":" << walk.GetBuilt()
              << ",\"failed\":" << failed << "}\n";
    std::cout.flush();
    return failed == 0 ? 0 : 1;
  } catch (const KOB::Errors& errors) {
    std::cout << "{\"ok\":false,\"error\":" << JsonText(SafeErrorText(errors, password)) << "}\n";
    return 1;
  }
}

// The one change of an incremental save: a new /Producer (the library's
// name) and a /TovProbe text string in the information dictionary.
void ChangeInfo(ADP::Document& document, const std::string& mark) {
  const ADP::Dictionary_DocumentInformationPtr& info = document.GetInfo();
  if (info.IsEmpty())
    throw MUZ_ERRORS(ERR_OBJECT_NOT_FOUND, L"information dictionary");
  info.MarkModified();
  ADP::Dictionary_DocumentInformation& dictionary = const_cast<ADP::Dictionary_DocumentInformation&>(*info);
  std::u16string producer;
  for (unsigned char c : GetLibraryInfo())
    producer.push_back(c);
  dictionary.Producer = ADP::TextString(producer);
  dictionary.Unmodelled.Forget("TovProbe");
  dictionary.Unmodelled.Keep("TovProbe", std::make_shared<COS::Object>(mark, false));
}

int SaveMain(int argc, char** argv) {
  std::vector<std::string> paths;
  std::string password;
  bool havePassword = false;
  bool touchAll = false;
  bool touchTyped = false;
  enum { Unset, Full, Incremental } kind = Unset;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--full" && kind == Unset) {
      kind = Full;
    } else if (arg == "--incremental" && kind == Unset) {
      kind = Incremental;
    } else if (arg == "--touch-all" && !touchAll && !touchTyped) {
      touchAll = true;
    } else if (arg == "--touch-typed" && !touchAll && !touchTyped) {
      touchTyped = true;
    } else if (paths.size() < 2 && !arg.empty() && arg[0] != '-') {
      paths.push_back(arg);
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (paths.size() != 2 || kind == Unset) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    TypedLibrary library;
    const bool inPlace = DocumentProbe::SamePath(paths[0], paths[1]);
    std::unique_ptr<ADP::Document> document = OpenTyped(paths[0], password, inPlace);
    if (touchAll)
      TouchAll(*document);
    if (touchTyped) {
      ADP::DocumentWalk walk(*document, true);
      walk.Run();
      if (!walk.GetFailures().empty()) {
        PrintWalkFailures(walk);
        std::cerr << "cosprobe: save failed: " << walk.GetFailures().size() << " typed objects did not build\n";
        return 1;
      }
    }
    if (kind == Full)
      document->SetFullSave();
    else
      ChangeInfo(*document, "incremental save by cosprobe");
    if (inPlace)
      document->Save(nullptr);
    else
      document->SaveToFile(DocumentProbe::WidePath(paths[1]), nullptr);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: save failed: " << SafeErrorText(errors, password) << "\n";
    return 1;
  }
  return 0;
}

// cosprobe ops: every page's content through the typed operators and back.
int OpsMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  if (!ParseFileArguments(argc, argv, path, password, havePassword)) {
    std::cerr << kUsage;
    return 2;
  }
  std::unique_ptr<TypedLibrary> library;
  DocumentProbe::Opened opened;
  try {
    library = std::make_unique<TypedLibrary>();
    opened = DocumentProbe::Open(path, password, false);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false}\n";
    return 1;
  }
  const COS::Document& document = *opened.document;
  const PDFVersion version = static_cast<PDFVersion>(document.GetFormat().Version);
  bool ok = true;
  std::vector<PageContents::Page> pages;
  try {
    pages = PageContents::ListPages(document);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: page tree: " << SafeErrorText(errors, password) << "\n";
    ok = false;
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    try {
      const PageContents::Check check = PageContents::CheckContent(PageContents::ContentOf(document, pages[i]), version);
      std::cout << "{\"page\":" << i + 1 << ",\"operators\":" << check.operators
                << ",\"unrecognised\":" << check.unrecognised
                << ",\"roundtrip\":" << (check.roundtrip ? "true" : "false") << "}\n";
      ok = ok && check.roundtrip;
    } catch (const KOB::Errors& errors) {
      std::cout << "{\"page\":" << i + 1 << ",\"error\":\"" << JsonText(DocumentProbe::CodeOf(errors)) << "\"}\n";
      std::cerr << "cosprobe: page " << i + 1 << ": " << SafeErrorText(errors, password) << "\n";
      ok = false;
    }
  }
  std::cout << "{\"ok\":" << (ok ? "true" : "false") << "}\n";
  return ok ? 0 : 1;
}

// cosprobe doc: what the document model reads of a file, as one JSON object.
std::string DocJsonText(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

std::string DocJsonNumber(double value) {
  char text[32];
  snprintf(text, sizeof text, "%.6g", value);
  return text;
}

int DocMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  if (!ParseFileArguments(argc, argv, path, password, havePassword)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    TypedLibrary library;
    DAL::Core::Settings settings;
    auto file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), false, true);
    DAL::Document::Ptr document;
    // As the application opens: no handler unless the file proves encrypted.
    try {
      document = std::make_shared<DAL::Document>(
          file, havePassword ? DocumentProbe::MakeHandler(password) : nullptr, settings, nullptr);
    } catch (const KOB::Errors& errors) {
      if (havePassword || DocumentProbe::CodeOf(errors) != "MUZ::ERR_PDF_NO_SEC_HANDLER")
        throw;
      document = std::make_shared<DAL::Document>(file, DocumentProbe::MakeHandler(""), settings, nullptr);
    }
    const DAL::Core& core = *document->GetCore();
    std::string out = "{\"pages\":" + std::to_string(document->GetPagesCount()) + ",\"sizes\":[";
    const std::vector<DAL::Page::Ptr> pages = document->GetPages();
    for (size_t i = 0; i < pages.size(); ++i) {
      const RectAltUS box = pages[i]->GetMediaBox();
      out += std::string(i ? "," : "") + "[" + DocJsonNumber(box.GetWidth()) + "," + DocJsonNumber(box.GetHeight()) + "," +
             std::to_string(pages[i]->GetRotate()) + "]";
    }
    out += "],\"info\":{";
    const auto info = DAL::GetInformationEntries(core);
    for (size_t i = 0; i < info.size(); ++i)
      out += std::string(i ? "," : "") + DocJsonText(info[i].first) + ":" + DocJsonText(info[i].second);
    out += "},\"outlines\":[";
    const auto titles = DAL::GetOutlineTitles(core);
    for (size_t i = 0; i < titles.size(); ++i)
      out += std::string(i ? "," : "") + DocJsonText(titles[i]);
    out += "],\"dests\":" + std::to_string(DAL::GetNamedDestinationCount(core)) + ",\"attachments\":[";
    const auto attachments = DAL::GetAttachmentList(core);
    for (size_t i = 0; i < attachments.size(); ++i)
      out += std::string(i ? "," : "") + "[" + DocJsonText(attachments[i].first) + "," +
             std::to_string(attachments[i].second) + "]";
    out += "],\"fields\":[";
    const auto fields = DAL::GetFieldNames(core);
    for (size_t i = 0; i < fields.size(); ++i)
      out += std::string(i ? "," : "") + DocJsonText(fields[i]);
    out += "],\"signatures\":[";
    const auto signatures = DAL::GetSignatureFieldNames(core);
    for (size_t i = 0; i < signatures.size(); ++i)
      out += std::string(i ? "," : "") + DocJsonText(signatures[i]);
    std::cout << out << "]}" << std::endl;
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  return 0;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor

#include "tests/tools/CosprobeText.h"
#include "tests/tools/CosprobeGlyphs.h"
#include "tests/tools/CosprobePages.h"
#include "tests/tools/CosprobeAnnots.h"
#include "tests/tools/CosprobeForms.h"
#include "tests/tools/CosprobeStamps.h"

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

int RenderMain(int argc, char** argv);

int Main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "render")
      return RenderMain(argc - 2, argv + 2);
    if (command == "objects")
      return ObjectsMain(argc - 2, argv + 2);
    if (command == "streams")
      return StreamsMain(argc - 2, argv + 2);
    if (command == "save")
      return SaveMain(argc - 2, argv + 2);
    if (command == "typed")
      return TypedMain(argc - 2, argv + 2);
    if (command == "doc")
      return DocMain(argc - 2, argv + 2);
    if (command == "text")
      return TextProbe::TextMain(argc - 2, argv + 2);
    if (command == "glyphs")
      return GlyphsProbe::GlyphsMain(argc - 2, argv + 2);
    if (command == "pages")
      return PagesMain(argc - 2, argv + 2);
    if (command == "annots")
      return AnnotsMain(argc - 2, argv + 2);
    if (command == "annotate")
      return AnnotateMain(argc - 2, argv + 2);
    if (command == "fields")
      return FieldsMain(argc - 2, argv + 2);
    if (command == "form")
      return FormMain(argc - 2, argv + 2);
    if (command == "stamps")
      return StampsMain(argc - 2, argv + 2);
    if (command == "attachments")
      return AttachmentsMain(argc - 2, argv + 2);
    if (command == "ops")
      return OpsMain(argc - 2, argv + 2);
    if (command == "content") {
      argv[1] = argv[0];
      return ContentMain(argc - 1, argv + 1);
    }
    if (command == "--help" || command == "-h") {
      std::cout << kUsage << kCommands;
      return 0;
    }
    if (argc < 2) {
      std::cerr << kUsage;
      return 2;
    }
    return ContentMain(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "cosprobe: " << e.what() << "\n";
    return 2;
  }
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor

#include "tests/tools/CosprobeRender.h"

int main(int argc, char** argv) { return Brevanteclor::MUZ::CosProbe::Main(argc, argv); }
