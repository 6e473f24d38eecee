#include "pdf/dal/helpers/FontCatalogueCache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace FontCatalogueCacheDetail {

const char kHeader[] = "tovi installed fonts 1";
// A machine with tens of thousands of fonts stays far below this; a larger
// file is no list of ours.
const off_t kMaxFileSize = off_t(32) << 20;

// The state of a path: device, inode, size and the times of its last
// change, "-" when nothing is there. A folder's times move when an entry is
// added, removed or renamed in it.
std::string Stamp(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0)
    return "-";
  char text[160];
  std::snprintf(text, sizeof text, "%llu.%llu.%lld.%lld.%ld.%lld.%ld", static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec),
                static_cast<long long>(st.st_ctim.tv_sec), static_cast<long>(st.st_ctim.tv_nsec));
  return text;
}

// A field the line format can hold: no tab, line end or NUL.
bool Plain(const std::string& text) { return text.find_first_of(std::string("\t\n\r\0", 4)) == std::string::npos; }

bool ReadWhole(const std::string& file, std::string& bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kMaxFileSize;
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, &bytes[done], bytes.size() - done);
      if (n < 0 && errno == EINTR)
        continue;
      ok = n > 0;
      if (ok)
        done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder of path and the folders above it up to the first that exists,
// made private to the user (a cache of what is installed is nobody else's).
bool MakeFolders(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0)
    return true;
  const std::string folder = path.substr(0, slash);
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0)
    return S_ISDIR(st.st_mode);
  if (!MakeFolders(folder))
    return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

struct StrListDeleter {
  void operator()(FcStrList* list) const { FcStrListDone(list); }
};

// Adds the paths of a fontconfig string list to paths.
void AddPaths(FcStrList* list, std::vector<std::string>& paths) {
  std::unique_ptr<FcStrList, StrListDeleter> owned(list);
  if (!owned)
    return;
  while (FcChar8* path = FcStrListNext(owned.get()))
    paths.emplace_back(reinterpret_cast<const char*>(path));
}

// The user's configuration places, read when they appear.
void AddUserConfigPaths(std::vector<std::string>& paths) {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string configHome = config && config[0] == '/' ? config : (home ? std::string(home) + "/.config" : "");
  if (!configHome.empty())
    for (const char* part : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
      paths.push_back(configHome + part);
  if (home)
    for (const char* part : {"/.fonts.conf", "/.fonts.conf.d", "/.fonts", "/.local/share/fonts"})
      paths.push_back(std::string(home) + part);
}

} // namespace FontCatalogueCacheDetail

using namespace FontCatalogueCacheDetail;

FontCatalogueCache::FontCatalogueCache(std::string file, std::string key)
    : m_file(std::move(file)), m_key(std::move(key)) {}

FontCatalogueCache::RawList FontCatalogueCache::Get(const std::function<Catalogue()>& collect) const {
  RawList fonts;
  if (Read(fonts))
    return fonts;
  Catalogue catalogue = collect();
  Write(catalogue);
  return std::move(catalogue.fonts);
}

bool FontCatalogueCache::Read(RawList& fonts) const {
  fonts.clear();
  std::string bytes;
  if (m_file.empty() || !ReadWhole(m_file, bytes))
    return false;
  bool header = false, key = false, end = false;
  size_t start = 0;
  while (start < bytes.size() && !end) {
    size_t stop = bytes.find('\n', start);
    if (stop == std::string::npos)
      return false; // cut short
    const std::string line = bytes.substr(start, stop - start);
    start = stop + 1;
    if (!header) {
      if (line != kHeader)
        return false;
      header = true;
    } else if (!key) {
      if (line.compare(0, 4, "key ") != 0 || line.substr(4) != m_key)
        return false;
      key = true;
    } else if (line == "end") {
      end = true;
    } else {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos)
        return false;
      if (line.compare(0, 6, "watch ") == 0) {
        if (Stamp(line.substr(tab + 1)) != line.substr(6, tab - 6))
          return false; // changed since
      } else if (line.compare(0, 5, "font ") == 0) {
        fonts.emplace_back(line.substr(5, tab - 5), line.substr(tab + 1));
      } else {
        return false;
      }
    }
  }
  if (!end || start != bytes.size())
    fonts.clear();
  return end && start == bytes.size();
}

void FontCatalogueCache::Write(const Catalogue& catalogue) const {
  if (m_file.empty() || !Plain(m_key))
    return;
  std::string bytes = std::string(kHeader) + "\nkey " + m_key + "\n";
  // The states before the list is read back by anyone: a change between
  // fontconfig's reading and these stamps only makes a later process
  // collect again.
  for (const std::string& path : catalogue.watched) {
    if (!Plain(path))
      return;
    bytes += "watch " + Stamp(path) + "\t" + path + "\n";
  }
  for (const auto& font : catalogue.fonts) {
    if (!Plain(font.first) || !Plain(font.second))
      return;
    bytes += "font " + font.first + "\t" + font.second + "\n";
  }
  bytes += "end\n";
  if (!MakeFolders(m_file))
    return;
  // Beside the target, then renamed over it: a reader sees the old file or
  // the whole new one, never a part.
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".%ld.tmp", static_cast<long>(::getpid()));
  const std::string temp = m_file + suffix;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  bool ok = WriteAll(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), m_file.c_str()) != 0)
    ::unlink(temp.c_str());
}

std::string FontCatalogueCache::DefaultFile(const char* name) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/')
    return std::string(cache) + "/tovi/" + name;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::string(home) + "/.cache/tovi/" + name;
  return std::string();
}

std::vector<std::string> FontCatalogueCache::FontconfigInputs() {
  // The configuration files (and so their folders: a file added beside
  // them), the configured font folders with every folder below them.
  std::vector<std::string> watched;
  AddPaths(FcConfigGetConfigFiles(nullptr), watched);
  const size_t configFiles = watched.size();
  for (size_t i = 0; i < configFiles; ++i) {
    const size_t slash = watched[i].rfind('/');
    if (slash != std::string::npos && slash > 0)
      watched.push_back(watched[i].substr(0, slash));
  }
  AddPaths(FcConfigGetConfigDirs(nullptr), watched);
  AddPaths(FcConfigGetFontDirs(nullptr), watched);
  AddUserConfigPaths(watched);
  std::sort(watched.begin(), watched.end());
  watched.erase(std::unique(watched.begin(), watched.end()), watched.end());
  return watched;
}

std::string FontCatalogueCache::EnvironmentKey() {
  std::string key;
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                           "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CACHE_HOME"}) {
    const char* value = std::getenv(name);
    key += std::string(name) + "=" + (value ? value : "") + ";";
  }
  return key;
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
