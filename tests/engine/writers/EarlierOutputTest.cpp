// Converting onto the output of an earlier conversion, for the writers that
// put their pictures in a folder beside the page: whatever of the earlier page
// and folder is still there, a complete conversion replaces both and a failed
// one leaves them as they were.
#include "engine/writers/FolderBeside.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::string EarlierProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }
std::string EarlierPdf(const char* name) { return std::string(TOVI_CORPUS_DIR) + "/sample-files/" + name; }

// What of an earlier conversion is left at the names a new one writes.
enum class Left { nothing, pageOnly, folderOnly, both };

struct Writer {
  const char* format;
  const char* extension;
  const char* opening;  // how the page begins
  const char* pictures; // the folder's listing for two pages
  int latePoll;         // a poll of the monitor once pictures are written
  // The source, in the sample corpus: pages of pictures for the web page,
  // which draws no background picture of a page of text alone.
  const char* pdf;
};

const Writer kWriters[] = {
    {"html", "html", "<html>", "background-1.jpg\nbackground-2.jpg\n", 40,
     "007-imagemagick-images/imagemagick-images.pdf"},
    {"html-images", "html", "<html>", "background-1.jpg\nbackground-2.jpg\n", 2,
     "004-pdflatex-4-pages/pdflatex-4-pages.pdf"},
    {"xml", "xml", "<?xml", "background-1.jpg\nbackground-2.jpg\n", 100, "004-pdflatex-4-pages/pdflatex-4-pages.pdf"},
};

struct State {
  const char* what;
  Left left;
};

const State kStates[] = {
    {"no earlier output", Left::nothing},
    {"the page only", Left::pageOnly},
    {"the folder only", Left::folderOnly},
    {"page and folder", Left::both},
};

// Lays out an earlier conversion's remains: the folder holds a stray file and
// a picture at the very name the new conversion writes.
void LeaveEarlier(const std::string& dir, const Writer& w, Left left) {
  int status = -1;
  if (left == Left::pageOnly || left == Left::both) {
    RunCommand("printf 'earlier page\\n' > '" + dir + "/o." + w.extension + "'", &status);
    ASSERT_EQ(status, 0);
  }
  if (left == Left::folderOnly || left == Left::both) {
    RunCommand("mkdir '" + dir + "/o_files' && printf 'old\\n' > '" + dir + "/o_files/stray.jpg' && printf 'old\\n' > '" +
                   dir + "/o_files/background-1.jpg'",
               &status);
    ASSERT_EQ(status, 0);
  }
}

std::string Convert(const Writer& w, const std::string& out, const std::string& extra, int& status) {
  return RunCommand("'" + EarlierProbe() + "' convert '" + EarlierPdf(w.pdf) + "' --to " + w.format + " '" + out +
                        "' --pages 1-2 " + extra + " 2>&1",
                    &status);
}

// Every name in the folder, the hidden ones too, with its kind and the
// digest of every file's bytes.
std::string Snapshot(const std::string& dir) {
  return RunCommand("cd '" + dir + "' && find . -mindepth 1 -printf '%p %y %l\\n' | LC_ALL=C sort && "
                    "find . -type f -exec md5sum {} + | LC_ALL=C sort");
}

TEST(EarlierOutput, ACompleteConversionReplacesWhateverOfTheEarlierOneIsLeft) {
  const std::string root = MakeScratchDir("earlier_output_replaced");
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.format);
    std::string page, first, second;
    for (const State& s : kStates) {
      SCOPED_TRACE(s.what);
      const std::string dir = root + "/" + w.format + "-" + std::to_string(static_cast<int>(s.left));
      RunCommand("mkdir -p '" + dir + "'");
      LeaveEarlier(dir, w, s.left);
      int status = -1;
      const std::string said = Convert(w, dir + "/o." + w.extension, "", status);
      ASSERT_EQ(status, 0) << said;
      // The new page and folder and nothing else: no earlier file, no
      // folder of the conversion's own left beside them.
      EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), std::string("o.") + w.extension + "\no_files\n");
      EXPECT_EQ(RunCommand("ls -A '" + dir + "/o_files'"), w.pictures);
      const std::string text = ReadBytes(dir + "/o." + w.extension);
      EXPECT_EQ(text.compare(0, std::string(w.opening).size(), w.opening), 0) << text.substr(0, 40);
      EXPECT_NE(text.find("o_files/background-1.jpg"), std::string::npos);
      EXPECT_NE(text.find("o_files/background-2.jpg"), std::string::npos);
      const std::string one = ReadBytes(dir + "/o_files/background-1.jpg");
      const std::string two = ReadBytes(dir + "/o_files/background-2.jpg");
      ASSERT_GT(one.size(), 3u);
      EXPECT_EQ(one.substr(0, 3), "\xFF\xD8\xFF");
      EXPECT_NE(RunCommand("identify -format '%wx%h' '" + dir + "/o_files/background-1.jpg' 2>/dev/null"), "");
      // Whatever was there before, the same output as onto nothing.
      if (s.left == Left::nothing) {
        page = text;
        first = one;
        second = two;
        continue;
      }
      EXPECT_EQ(text, page);
      EXPECT_EQ(one, first);
      EXPECT_EQ(two, second);
    }
  }
}

TEST(EarlierOutput, AFailedConversionLeavesTheEarlierOneAsItWas) {
  const std::string root = MakeScratchDir("earlier_output_kept");
  // Stopped at the first poll and further on, once pictures were written.
  for (bool late : {false, true}) {
    for (const Writer& w : kWriters) {
      const int poll = late ? w.latePoll : 1;
      for (const State& s : kStates) {
        SCOPED_TRACE(std::string(w.format) + ", " + s.what + ", stopped at poll " + std::to_string(poll));
        const std::string dir = root + "/" + w.format + "-" + std::to_string(static_cast<int>(s.left)) + "-" +
                                std::to_string(poll);
        RunCommand("mkdir -p '" + dir + "'");
        LeaveEarlier(dir, w, s.left);
        const std::string before = Snapshot(dir);
        int status = -1;
        const std::string said = Convert(w, dir + "/o." + w.extension, "--abort-after " + std::to_string(poll), status);
        EXPECT_NE(status, 0) << said;
        EXPECT_NE(said.find("KOB::aborted"), std::string::npos) << said;
        EXPECT_EQ(Snapshot(dir), before);
      }
    }
  }
}

TEST(EarlierOutput, WhatIsNotAnEarlierPageOrFolderIsRefusedAndUntouched) {
  const std::string root = MakeScratchDir("earlier_output_refused");
  struct Case {
    const char* what;
    const char* setUp; // run in the case's folder
    const char* code;
  };
  const Case cases[] = {
      {"a file at the folder's name", "printf 'mine\\n' > o_files", "WRT::fileCreate"},
      {"a folder at the page's name", "mkdir o.html && printf 'mine\\n' > o.html/inside", "WRT::fileSave"},
      {"a link at the folder's name",
       "mkdir elsewhere && printf 'mine\\n' > elsewhere/background-1.jpg && ln -s elsewhere o_files",
       "WRT::fileCreate"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = root + "/" + std::to_string(++number);
    int status = -1;
    RunCommand("mkdir -p '" + dir + "' && cd '" + dir + "' && " + c.setUp, &status);
    ASSERT_EQ(status, 0);
    const std::string before = Snapshot(dir);
    const std::string said = Convert(kWriters[0], dir + "/o.html", "", status);
    EXPECT_NE(status, 0) << said;
    EXPECT_NE(said.find(c.code), std::string::npos) << said;
    EXPECT_EQ(Snapshot(dir), before);
  }
}

TEST(FolderBeside, TheNewFolderTakesTheEarliersPlaceOnlyWhenKept) {
  const std::string root = MakeScratchDir("folder_beside");
  struct Case {
    const char* what;
    bool earlier; // a folder at the target before
    bool swap;
    bool keep;
    const char* after; // the target's listing afterwards ("" when absent)
  };
  const Case cases[] = {
      {"dropped before the swap, onto an earlier folder", true, false, false, "old.txt\n"},
      {"dropped after the swap, onto an earlier folder", true, true, false, "old.txt\n"},
      {"kept, onto an earlier folder", true, true, true, "new.txt\n"},
      {"dropped before the swap, onto nothing", false, false, false, ""},
      {"dropped after the swap, onto nothing", false, true, false, ""},
      {"kept, onto nothing", false, true, true, "new.txt\n"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = root + "/" + std::to_string(++number);
    RunCommand("mkdir -p '" + dir + "'");
    if (c.earlier)
      RunCommand("mkdir '" + dir + "/pics' && printf 'old\\n' > '" + dir + "/pics/old.txt'");
    {
      FolderBeside folder(WidePath(dir + "/pics"));
      EXPECT_EQ(folder.GetTarget(), WidePath(dir + "/pics/"));
      const std::wstring path = folder.GetPath();
      ASSERT_EQ(path.back(), L'/');
      const std::string made(path.begin(), path.end());
      RunCommand("printf 'new\\n' > '" + made + "new.txt'");
      // Until the swap the earlier folder is untouched.
      EXPECT_EQ(RunCommand("ls -A '" + dir + "/pics' 2>/dev/null"), c.earlier ? "old.txt\n" : "");
      if (c.swap) {
        ASSERT_EQ(ThrownCode([&] { folder.Swap(); }), "");
        EXPECT_EQ(RunCommand("ls -A '" + dir + "/pics'"), "new.txt\n");
      }
      if (c.keep) {
        ASSERT_EQ(ThrownCode([&] { folder.Keep(); }), "");
      }
    }
    EXPECT_EQ(RunCommand("ls -A '" + dir + "/pics' 2>/dev/null"), c.after);
    // Nothing of the new folder's own name is left beside the target.
    EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), std::string(c.after).empty() ? "" : "pics\n");
    if (c.earlier && !c.keep) {
      EXPECT_EQ(ReadBytes(dir + "/pics/old.txt"), "old\n");
    }
  }
  // Anything but a folder at the target is refused before a folder is made.
  const std::string dir = root + "/file";
  RunCommand("mkdir -p '" + dir + "' && printf 'mine\\n' > '" + dir + "/pics'");
  EXPECT_EQ(ThrownCode([&] { FolderBeside folder(WidePath(dir + "/pics")); }), "WRT::fileCreate");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "pics\n");
  EXPECT_EQ(ReadBytes(dir + "/pics"), "mine\n");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
