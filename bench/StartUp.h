#pragma once
// The start-up the benchmarks share: one scratch folder per run, the typed
// object model started once over it, the conversion engine started for a
// stretch of work, and the large text input made from the corpus.
#include "common/Errors.h"
#include "engine/Initialization.h"
#include "pdf/adp/Module.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace BenchSupport {

inline std::wstring WideAscii(const std::string& s) { return std::wstring(s.begin(), s.end()); }

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The scratch folder made for this run, removed when the run ends: peers'
// output (pages drawn at 150 dpi) there reaches gigabytes, and runs that
// left it behind filled the disk.
inline std::string*& MadeScratchDir() {
  static std::string* dir = nullptr;
  return dir;
}

inline void RemoveScratchDir() {
  if (MadeScratchDir() && MadeScratchDir()->rfind("/tmp/", 0) == 0) {
    std::error_code ignored;
    std::filesystem::remove_all(*MadeScratchDir(), ignored);
  }
}

// A folder of the run's own under /tmp, made at the first call (/tmp itself
// when that fails); every later call gives the same folder. A child process
// must leave with _exit, or it removes the folder its parent still uses.
inline const std::string& ScratchDir(const char* prefix) {
  static const std::string dir = [prefix] {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(&pattern[0]))
      return std::string("/tmp");
    MadeScratchDir() = new std::string(pattern);
    std::atexit(RemoveScratchDir);
    return pattern;
  }();
  return dir;
}

// The build's data folder, res/ beside bin/; empty when there is none.
inline std::string BuildDataDir() {
  std::error_code ignored;
  const std::filesystem::path res =
      std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "res";
  return std::filesystem::is_directory(res, ignored) ? res.string() : std::string();
}

// What the typed object model sees besides the scratch folder: nothing, the
// build's data folder, or a copy of our annotation artwork in the scratch folder.
enum class ModelData { none, buildFolder, artworkCopy };

// Starts the typed object model once for the whole run, over dir and a
// private temporary folder dir/temp.
inline void StartTypedModel(const std::string& dir, ModelData data) {
  static bool started = false;
  if (started)
    return;
  std::filesystem::create_directories(dir + "/temp");
  std::filesystem::permissions(dir + "/temp", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  std::vector<std::wstring> folders = {WideAscii(dir)};
  const std::string res = BuildDataDir();
  if (data == ModelData::buildFolder && !res.empty())
    folders.push_back(WideAscii(res));
  if (data == ModelData::artworkCopy)
    std::filesystem::copy(res + "/Annots", dir + "/Annots",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  Brevanteclor::MUZ::ADP::Initialize(folders, WideAscii(dir + "/temp"), nullptr);
  started = true;
}

// The conversion engine, started over one resource folder for the scope.
class EngineScope {
public:
  explicit EngineScope(const std::string& resources) {
    const Brevanteclor::KOB::Errors errors = Brevanteclor::WRT::Initialize({WideAscii(resources)}, L"", nullptr);
    ok = errors.empty();
    if (!ok)
      error = "start-up failed: " + errors.back().GetCode();
  }
  ~EngineScope() {
    if (ok)
      Brevanteclor::WRT::UnInitialize();
  }
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;
  bool ok = false;
  std::string error;
};

const char* const kGeoTopo = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";

// GeoTopo's 117 pages over and over, cut at 5,000, made by qpdf in folder at
// the first call; empty when qpdf fails.
inline const std::string& GeoTopo5000(const std::string& folder) {
  static const std::string path = [&folder] {
    const std::string out = folder + "/geotopo-5000.pdf";
    const std::string geoTopo = kGeoTopo;
    std::string command = "qpdf --empty --pages";
    int pages = 0;
    while (pages + 117 <= 5000) {
      command += " " + Quoted(geoTopo) + " 1-z";
      pages += 117;
    }
    command += " " + Quoted(geoTopo) + " 1-" + std::to_string(5000 - pages) + " -- " + Quoted(out) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

} // namespace BenchSupport
