#pragma once
// Shared helpers of the typed object model tests: the typed module is started
// once for the whole test binary (and stopped at its end), files go to a
// private folder of the run, and small PDF files are built from object texts
// with a classic cross-reference table, so that each test shows exactly the
// bytes it opens. Bigger fixtures come from the corpus or from qpdf.
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "pdf/Base.h"
#include "pdf/ErrorNames.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Module.h"
#include "pdf/cos/Library.h"
#include "pdf/io/File.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace AdpTestSupport {

inline std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The run's folder: "<folder>/temp" (owner only) is the library's temporary
// folder, "<folder>/work" takes the files that tests write.
class Environment : public ::testing::Environment {
public:
  void SetUp() override {
    char pattern[] = "/tmp/tovi-adp-XXXXXX";
    if (!mkdtemp(pattern))
      throw std::runtime_error("mkdtemp failed");
    Folder() = pattern;
    std::filesystem::create_directories(Folder() + "/temp");
    std::filesystem::create_directories(Folder() + "/work");
    std::filesystem::permissions(Folder() + "/temp", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // The resource folder holds the signature trust file the program ships
    // (an empty bundle when the build has none: nothing is trusted).
    std::filesystem::create_directories(Folder() + "/Certs");
    std::error_code copyError;
    std::filesystem::copy_file(std::string(TOVI_BIN_DIR) + "/../res/Certs/NN-1.crt", Folder() + "/Certs/NN-1.crt",
                               copyError);
    if (copyError)
      std::ofstream(Folder() + "/Certs/NN-1.crt").flush();
    // ... and the CMYK output profile of the colour service.
    std::filesystem::create_directories(Folder() + "/ICCs");
    std::filesystem::copy_file(std::string(TOVI_BIN_DIR) + "/../res/ICCs/ISOcoated_v2_bas.ICC",
                               Folder() + "/ICCs/ISOcoated_v2_bas.ICC", copyError);
    // ... and the annotation icon artwork.
    std::filesystem::create_directories(Folder() + "/Annots");
    for (const auto& artwork : std::filesystem::directory_iterator(std::string(TOVI_SOURCE_DIR) + "/res/Annots", copyError))
      std::filesystem::copy_file(artwork.path(), Folder() + "/Annots/" + artwork.path().filename().string(), copyError);
    // The library sets up its own temporary folder; a folder another part of
    // the program set up earlier is lent to it and given back at the end.
    if (!COS::IsInitialized()) {
      try {
        m_borrowed = GetTempDirPath();
        UnInitFileSystem();
      } catch (const KOB::Errors&) {
        m_borrowed.clear();
      }
    }
    // The build's data folder (CMaps, substitute fonts) comes second.
    std::vector<std::wstring> resources{Wide(Folder())};
    if (std::filesystem::is_directory(std::string(TOVI_BIN_DIR) + "/../res"))
      resources.push_back(Wide(std::string(TOVI_BIN_DIR) + "/../res"));
    const KOB::Errors errors = ADP::Initialize(resources, Wide(Folder() + "/temp"), nullptr);
    if (!errors.empty())
      throw std::runtime_error("ADP::Initialize failed: " + errors.back().GetCode());
  }

  void TearDown() override {
    ADP::UnInitialize();
    if (!m_borrowed.empty() && !COS::IsInitialized()) {
      try {
        UnInitFileSystem();
        InitFileSystem(m_borrowed);
      } catch (const KOB::Errors&) {
      }
    }
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }

  static std::string& Folder() {
    static std::string folder;
    return folder;
  }

private:
  std::wstring m_borrowed;
};

// Registered once, however many test files include this header.
inline ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

// A fresh, empty folder under the run's work folder for one test's files.
inline std::string WorkDir(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  const std::string path = Environment::Folder() + "/work/" + name + "-" + std::to_string(++counter);
  std::filesystem::create_directories(path);
  return path;
}

// Code text of the newest record when f raises KOB::Errors, "" when it
// returns, "<other exception>" for anything else.
inline std::string CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KOB::Errors& errors) {
    return errors.empty() ? std::string("<empty list>") : errors.back().GetCode();
  } catch (...) {
    return "<other exception>";
  }
  return std::string();
}

// The code text of the newest record when f raises, followed by "+data"
// when any of its four data strings is filled.
inline std::string CodeAndDataOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KOB::Errors& errors) {
    if (errors.empty())
      return "<empty list>";
    std::string text = errors.back().GetCode();
    for (int i = 0; i < 4; ++i)
      if (!errors.back().GetData(i).empty())
        return text + "+data";
    return text;
  } catch (...) {
    return "<other exception>";
  }
  return std::string();
}

// Code text of the newest record of a returned list ("" when empty).
inline std::string CodeOf(const KOB::Errors& errors) {
  return errors.empty() ? std::string() : errors.back().GetCode();
}

inline std::string Code(ErrorCode code) { return GetErrorName(code); }

// ---- bytes and files ----

// A stream over bytes that owns them.
inline IO::Stream::Ptr StreamOver(const std::string& bytes) {
  struct Holder {
    explicit Holder(const std::string& b) : text(b), stream(text) {}
    std::string text;
    IO::StringBuffer stream;
  };
  auto holder = std::make_shared<Holder>(bytes);
  return IO::Stream::Ptr(holder, &holder->stream);
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A read-write file stream (created when asked).
inline IO::Stream::Ptr FileStream(const std::string& path, bool create = false, bool readOnly = false) {
  return std::make_shared<IO::File>(Wide(path), create, readOnly);
}

// Runs a shell command; its standard output (and error, when asked) goes to
// output. Returns the exit status.
inline int Run(const std::string& command, std::string* output = nullptr, bool withErrors = false) {
  FILE* pipe = popen(("(" + command + ")" + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!pipe)
    return -1;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    text.append(buffer, n);
  const int status = pclose(pipe);
  if (output)
    *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// zlib (Flate) compression of data, for /FlateDecode stream fixtures.
inline std::string Deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), 6) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

// Peak resident memory of this process so far, in bytes.
inline uint64_t PeakRSS() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

// Current resident memory, in bytes (0 when /proc is not readable).
inline uint64_t CurrentRSS() {
  std::ifstream in("/proc/self/statm");
  uint64_t pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// ---- PDF builder ----

// Lays out objects given as texts and writes a classic cross-reference table
// with the right offsets. Objects are numbered as given, generation 0 unless
// said; the body is what stands between "obj" and "endobj". A stream body is
// made by Stream(dictionary entries, data), which sets /Length.
struct PdfBuilder {
  struct Item {
    COS::ObjNo number;
    uint16_t generation;
    std::string body;
  };
  std::string header = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<Item> objects;
  std::string trailer = "/Root 1 0 R";

  // A builder with a catalog (1) and an empty page tree (2) already in place.
  static PdfBuilder WithCatalog() {
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
    return b;
  }

  PdfBuilder& Add(COS::ObjNo number, const std::string& body, uint16_t generation = 0) {
    objects.push_back({number, generation, body});
    return *this;
  }

  static std::string Stream(const std::string& entries, const std::string& data) {
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
  }

  std::string Build() const {
    std::string out = header;
    std::map<COS::ObjNo, std::pair<int64_t, uint16_t>> placed;
    COS::ObjNo max = 0;
    for (const Item& item : objects) {
      placed[item.number] = {static_cast<int64_t>(out.size()), item.generation};
      out += std::to_string(item.number) + " " + std::to_string(item.generation) + " obj\n" + item.body + "\nendobj\n";
      if (item.number > max)
        max = item.number;
    }
    const int64_t xref = static_cast<int64_t>(out.size());
    out += "xref\n0 " + std::to_string(max + 1) + "\n";
    out += Entry(0, 65535, 'f');
    for (COS::ObjNo n = 1; n <= max; ++n) {
      auto it = placed.find(n);
      out += it == placed.end() ? Entry(0, 0, 'f') : Entry(it->second.first, it->second.second, 'n');
    }
    out += "trailer\n<< /Size " + std::to_string(max + 1) + " " + trailer + " >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    return out;
  }

  static std::string Entry(int64_t offset, int generation, char kind) {
    char line[32];
    snprintf(line, sizeof line, "%010lld %05d %c\r\n", static_cast<long long>(offset), generation, kind);
    return line;
  }
};

// ---- typed documents ----

// Opens bytes as a typed document (the bytes live as long as the document).
inline std::unique_ptr<ADP::Document> OpenTyped(const std::string& bytes, size_t maxUndoSteps = 10,
                                                COS::SecurityHandler::Ptr handler = nullptr) {
  return std::make_unique<ADP::Document>(StreamOver(bytes), handler, maxUndoSteps, nullptr);
}

// Opens a file (read-write unless said) as a typed document.
inline std::unique_ptr<ADP::Document> OpenTypedFile(const std::string& path, size_t maxUndoSteps = 10,
                                                    COS::SecurityHandler::Ptr handler = nullptr,
                                                    bool readOnly = false) {
  return std::make_unique<ADP::Document>(FileStream(path, false, readOnly), handler, maxUndoSteps, nullptr);
}

// A Reference object naming id (no validity test), as a dictionary would hold it.
inline COS::ConstObjectPtr RefTo(COS::ObjNo number, uint16_t generation = 0) {
  return std::make_shared<const COS::Object>(COS::ObjID(number, generation));
}

// Every PDF of the corpus, sorted by path.
inline std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(TOVI_CORPUS_DIR, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".pdf")
      files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

} // namespace AdpTestSupport
} // namespace MUZ
} // namespace Brevanteclor
