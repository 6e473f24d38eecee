// When the writers' outputs reach the disk: every file a user gets is synced
// before it takes its name, the pictures of a folder together just before the
// folder takes its name (not one by one while the pages are drawn), and a
// file of the engine's private temporary folder never.
#include "engine/Initialization.h"
#include "engine/writers/FolderBeside.h"
#include "engine/writers/OutputBeside.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string SyncProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }
std::string SyncPdf() { return std::string(TOVI_CORPUS_DIR) + "/sample-files/004-pdflatex-4-pages/pdflatex-4-pages.pdf"; }
// Pages of pictures: the web page draws no background picture of a page of
// text alone.
std::string SyncPicturesPdf() {
  return std::string(TOVI_CORPUS_DIR) + "/sample-files/007-imagemagick-images/imagemagick-images.pdf";
}

bool HaveStrace() {
  int status = -1;
  RunCommand("strace -V >/dev/null 2>&1", &status);
  return status == 0;
}

// One traced call of a run: what it was and the path it named (for a sync,
// the path its descriptor was opened with).
struct Call {
  std::string kind; // "create", "open", "sync", "rename"
  std::string path;
  std::string to;   // a rename's new name
};

// The file calls of a command, in order, from strace's log of every thread.
std::vector<Call> Trace(const std::string& command, int& status) {
  const std::string log = MakeScratchDir("output_sync_log") + "/trace";
  // LeakSanitizer cannot work under ptrace and ends a sanitized program at
  // exit when traced: the traced run leaves only the leak check out (the
  // probe's untraced runs keep it); other builds ignore the setting.
  RunCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -qq -e "
             "trace=openat,fsync,fdatasync,rename,renameat2 -o '" +
                 log + "' " + command + " >/dev/null 2>&1",
             &status);
  std::vector<Call> calls;
  std::map<std::pair<std::string, std::string>, std::string> opened; // (pid, fd) -> path
  std::istringstream lines(ReadBytes(log));
  std::string line;
  auto quoted = [](const std::string& s, size_t from, size_t* end) {
    const size_t a = s.find('"', from);
    const size_t b = a == std::string::npos ? a : s.find('"', a + 1);
    if (b == std::string::npos)
      return std::string();
    if (end)
      *end = b + 1;
    return s.substr(a + 1, b - a - 1);
  };
  while (std::getline(lines, line)) {
    const std::string pid = line.substr(0, line.find(' '));
    if (line.find("openat(") != std::string::npos) {
      const size_t eq = line.rfind("= ");
      if (eq == std::string::npos || line.compare(eq + 2, 1, "-") == 0)
        continue;
      const std::string path = quoted(line, 0, nullptr);
      opened[{pid, line.substr(eq + 2, line.find_first_not_of("0123456789", eq + 2) - eq - 2)}] = path;
      calls.push_back({line.find("O_CREAT") != std::string::npos ? "create" : "open", path, ""});
    } else if (line.find("fsync(") != std::string::npos || line.find("fdatasync(") != std::string::npos) {
      const size_t open = line.find('(');
      const std::string fd = line.substr(open + 1, line.find(')', open) - open - 1);
      calls.push_back({"sync", opened[{pid, fd}], ""});
    } else if (line.find("rename") != std::string::npos) {
      size_t end = 0;
      const std::string from = quoted(line, 0, &end);
      calls.push_back({"rename", from, quoted(line, end, nullptr)});
    }
  }
  return calls;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(OutputSync, ThePicturesOfAFolderAreSyncedTogetherBeforeTheFolderTakesItsName) {
  if (!HaveStrace())
    GTEST_SKIP() << "strace is not installed";
  const std::string dir = MakeScratchDir("output_sync_html");
  for (const char* format : {"html", "xml"}) {
    SCOPED_TRACE(format);
    const std::string out = dir + "/o." + format;
    int status = -1;
    const std::vector<Call> calls =
        Trace("'" + SyncProbe() + "' convert '" + (format == std::string("html") ? SyncPicturesPdf() : SyncPdf()) +
                  "' --to " + format + " '" + out + "' --pages 1-3",
              status);
    ASSERT_EQ(status, 0);
    // Where the pictures were made, where each was synced, and where the
    // folder and the page took their names.
    std::map<std::string, size_t> pictureMade, pictureSynced;
    size_t folderPlaced = 0, pageSynced = 0, pagePlaced = 0, lastPictureMade = 0, firstSync = calls.size();
    std::string folder;
    for (size_t i = 0; i < calls.size(); ++i) {
      const Call& c = calls[i];
      if (c.kind == "rename" && EndsWith(c.to, "/o_files")) {
        folderPlaced = i;
        folder = c.path;
      }
      if (c.kind == "rename" && c.to == out)
        pagePlaced = i;
    }
    ASSERT_FALSE(folder.empty());
    for (size_t i = 0; i < calls.size(); ++i) {
      const Call& c = calls[i];
      const bool inFolder = c.path.compare(0, folder.size() + 1, folder + "/") == 0;
      if (c.kind == "rename" && inFolder) {
        pictureMade[c.to] = i;
        lastPictureMade = i;
      }
      if (c.kind == "sync") {
        firstSync = std::min(firstSync, i);
        if (inFolder)
          pictureSynced[c.path] = i;
        else if (c.path.find("/.o." + std::string(format) + ".") != std::string::npos)
          pageSynced = i;
      }
    }
    ASSERT_EQ(pictureMade.size(), 3u);
    // No picture waits for the disk while the pages are drawn.
    EXPECT_GT(firstSync, lastPictureMade);
    // Every picture is on the disk before the folder appears.
    for (const auto& made : pictureMade) {
      SCOPED_TRACE(made.first);
      ASSERT_EQ(pictureSynced.count(made.first), 1u);
      EXPECT_LT(pictureSynced[made.first], folderPlaced);
    }
    // And the page before it takes its name.
    EXPECT_GT(pageSynced, 0u);
    EXPECT_LT(pageSynced, pagePlaced);
    EXPECT_GT(pagePlaced, folderPlaced);
    // Complete pictures at the end.
    EXPECT_EQ(RunCommand("ls '" + dir + "/o_files'"), "background-1.jpg\nbackground-2.jpg\nbackground-3.jpg\n");
    EXPECT_EQ(RunCommand("cd '" + dir + "/o_files' && file -b background-1.jpg | cut -c1-10"), "JPEG image\n");
  }
}

TEST(OutputSync, AUserFileIsSyncedBeforeItTakesItsNameAPrivateTemporaryOneNever) {
  if (!HaveStrace())
    GTEST_SKIP() << "strace is not installed";
  const std::string dir = MakeScratchDir("output_sync_txt");
  const std::string out = dir + "/o.rtf";
  int status = -1;
  std::vector<Call> calls =
      Trace("'" + SyncProbe() + "' convert '" + SyncPdf() + "' --to rtf '" + out + "' --pages 1-1", status);
  ASSERT_EQ(status, 0);
  size_t synced = calls.size(), placed = calls.size();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == "sync" && calls[i].path.find("/.o.rtf.") != std::string::npos)
      synced = i;
    if (calls[i].kind == "rename" && calls[i].to == out)
      placed = i;
  }
  ASSERT_LT(placed, calls.size());
  EXPECT_LT(synced, placed);
  EXPECT_EQ(ReadBytes(out).compare(0, 5, "{\\rtf"), 0);

  // The probe's own text export goes through the engine's temporary folder
  // and is read back: the same bytes, never synced.
  calls = Trace("'" + SyncProbe() + "' txt '" + SyncPdf() + "' --pages 1-1", status);
  ASSERT_EQ(status, 0);
  bool wroteTemporary = false;
  for (const Call& c : calls) {
    EXPECT_NE(c.kind, "sync") << c.path;
    wroteTemporary = wroteTemporary || (c.kind == "create" && c.path.find("wrtprobe") != std::string::npos);
  }
  EXPECT_TRUE(wroteTemporary);
  const std::string text = RunCommand("'" + SyncProbe() + "' txt '" + SyncPdf() + "' --pages 1-1");
  EXPECT_NE(text.find("Hello, here is some text"), std::string::npos) << text.substr(0, 200);
}

TEST(OutputSync, AFileUnderAHeldFolderIsCompleteAtItsNameAndSyncedWithTheFolder) {
  const std::string dir = MakeScratchDir("output_sync_held");
  RunCommand("mkdir -p '" + dir + "/pics/inner'");
  const std::wstring folder = WidePath(dir + "/pics/");
  OutputBeside::HoldSyncsUnder(folder);
  for (const char* name : {"a.bin", "inner/b.bin"}) {
    SCOPED_TRACE(name);
    OutputBeside file(WidePath(dir + "/pics/" + name), false);
    ASSERT_GE(fputs("picture bytes\n", file.Stream()), 0);
    ASSERT_EQ(ThrownCode([&] { file.Commit(); }), "");
    EXPECT_EQ(ReadBytes(dir + "/pics/" + name), "picture bytes\n");
  }
  OutputBeside::ReleaseSyncsUnder(folder);
  EXPECT_EQ(ThrownCode([&] { OutputBeside::SyncFolderFiles(folder); }), "");
  // Nothing left beside the files.
  EXPECT_EQ(RunCommand("cd '" + dir + "/pics' && find . -mindepth 1 | LC_ALL=C sort"),
            "./a.bin\n./inner\n./inner/b.bin\n");
  // A folder that is not there is an error, not a silent success.
  EXPECT_NE(ThrownCode([&] { OutputBeside::SyncFolderFiles(WidePath(dir + "/gone/")); }), "");
  // A file committed once the hold is released is synced as any other, and
  // an existing one is still never replaced without being asked to.
  OutputBeside again(WidePath(dir + "/pics/a.bin"), true);
  fputs("second\n", again.Stream());
  EXPECT_EQ(ThrownCode([&] { again.Commit(); }), "");
  EXPECT_EQ(ReadBytes(dir + "/pics/a.bin"), "second\n");
  EXPECT_EQ(ThrownCode([&] { OutputBeside refused(WidePath(dir + "/pics/a.bin"), false); }), "WRT::fileCreate");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
