#pragma once
// A web page writer over given fonts whose markup goes into a file of its
// own, for the tests of its writing members.
#include "engine/fonts/FontTrackers.h"
#include "engine/options/Options.h"
#include "engine/writers/html/PDF2HTML.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

namespace Brevanteclor {
namespace WRT {

// A new empty file of a name no other probe has, removed with it.
struct WebPageMarkupFile {
  WebPageMarkupFile() : path((std::filesystem::temp_directory_path() / "tovi-web-markup-XXXXXX").string()) {
    const int fd = mkstemp(path.data());
    if (fd >= 0)
      close(fd);
  }
  ~WebPageMarkupFile() { std::remove(path.c_str()); }
  std::string path;
};

// The file comes first among the bases: it is made before the writer opens
// it and removed after the writer has closed it.
class WebPageMarkupProbe : private WebPageMarkupFile, public PDF2HTML {
public:
  WebPageMarkupProbe(std::shared_ptr<WRT::FontTrackers> trackers, const WRT::Options& options)
      : WebPageMarkupFile(), PDF2HTML(std::move(trackers), options, path) {}

  // The markup written so far.
  std::string Text() {
    Output.flush();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

} // namespace WRT
} // namespace Brevanteclor
