#pragma once
// A list of fonts (PostScript names and files) kept in a file between
// processes. Building the list of installed fonts through fontconfig parses
// every configuration file and reads the font caches (some 30 M
// instructions, the larger part of drawing a page whose fonts are not
// embedded), and naming the shipped fonts opens each with FreeType (14 M);
// the file gives the same list back when none of the files and folders it
// was made from has changed since, and the environment that chose them is
// the same.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class FontCatalogueCache {
public:
  // (PostScript name, file path in UTF-8) as fontconfig gives them.
  typedef std::vector<std::pair<std::string, std::string>> RawList;
  struct Catalogue {
    RawList fonts;
    // Files and folders whose change (or appearance) makes the list stale.
    std::vector<std::string> watched;
  };

  // file: where the list is kept (empty: nowhere); key: what else the list
  // depends on, kept with it.
  FontCatalogueCache(std::string file, std::string key);

  // The kept list when its key and the state of every watched path are as
  // they were when it was written; otherwise collect()'s list, written to
  // the file for the next process. A file that cannot be read or written
  // only costs the collection; errors of collect pass through.
  RawList Get(const std::function<Catalogue()>& collect) const;

  // This user's file of that name in the folder "tovi" under
  // $XDG_CACHE_HOME or ~/.cache; empty without either.
  static std::string DefaultFile(const char* name);
  // What fontconfig's answers depend on, once it is set up (FcInit): its
  // configuration files and their folders, the configured font folders
  // with every folder below them, and the user's configuration places.
  static std::vector<std::string> FontconfigInputs();
  // The environment variables that steer fontconfig, with their values.
  static std::string EnvironmentKey();

private:
  bool Read(RawList& fonts) const;
  void Write(const Catalogue& catalogue) const;

  std::string m_file;
  std::string m_key;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
