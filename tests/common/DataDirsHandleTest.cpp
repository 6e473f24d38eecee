/*
 * Checks how a resource name is looked up in an ordered list of folders, which names are refused
 * outright, and when a fallback handler is asked. The fixture builds a small tree for each test,
 * with two search folders and a third one outside the search. CodeOf turns a thrown error list
 * into a code that can be compared, and the recording handler counts how often the lookup turned
 * to it.
 */
#include "common/DataDirsHandle.h"
#include "common/Errors.h"
#include "common/MissingResourceHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace DataDirsHandleTestDetail {

using namespace Brevanteclor;

// Widens char by char without decoding, which suits the plain ASCII paths used here.
std::wstring W(const std::string &s) { return std::wstring(s.begin(), s.end()); }

// Answers the code of the newest record, or an empty string when f threw nothing. Other exception
// types pass through. The optional copy lets a test look at the record's data afterwards.
std::string CodeOf(const std::function<void()> &f, KOB::Errors *caught = nullptr) {
  try {
    f();
  } catch (const KOB::Errors &e) {
    if (caught)
      *caught = e;
    return e.empty() ? std::string("<empty list>") : e.back().GetCode();
  }
  return std::string();
}

// A handle is given back through Release and not through delete, so the smart pointer needs its
// own deleter.
struct HandleDeleter {
  void operator()(KOB::DataDirsHandle *h) const {
    if (h)
      h->Release();
  }
};
typedef std::unique_ptr<KOB::DataDirsHandle, HandleDeleter> HandlePtr;

// Counts the requests; optionally supplies the resource into a folder.
class RecordingHandler : public KOB::MissingResourceHandler {
public:
  // With supplyInto empty it just returns the preset answer and creates nothing. Otherwise it
  // joins folder and name directly, so supplyInto must end in a slash and the name's subfolder
  // must exist.
  bool GetMissingResource(const std::wstring &name) override {
    ++calls;
    lastName = name;
    if (supplyInto.empty())
      return answer;
    std::ofstream(supplyInto + std::string(name.begin(), name.end())) << "downloaded";
    return true;
  }
  // Counted apart, so a test can show that the lookup passes the wide name and leaves this
  // overload alone.
  bool GetMissingResource(const KOB::U8String &name) override {
    ++u8Calls;
    return false;
  }

  int calls = 0;
  int u8Calls = 0;
  bool answer = false;
  std::string supplyInto;
  std::wstring lastName;
};

class DataDirsHandleTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/kob-data-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = std::string(pattern) + "/";
    // Parents stand before their children, since mkdir creates one level at a time.
    for (const char *sub : {"a", "a/Fonts", "b", "b/Fonts", "b/CMaps", "secret"}) {
      ASSERT_EQ(::mkdir((root + sub).c_str(), 0700), 0);
    }
    // x.ttf lies in b alone, both.icc in both folders with different content, and key outside the
    // two search folders.
    std::ofstream(root + "b/Fonts/x.ttf") << "b";
    std::ofstream(root + "a/both.icc") << "a";
    std::ofstream(root + "b/both.icc") << "b";
    std::ofstream(root + "secret/key") << "k";
    std::ofstream(root + "b/CMaps/UniGB-UCS2-H") << "c";
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // One folder comes without a trailing slash and one with it, so the lookups cover both forms.
  std::vector<std::wstring> Dirs() const { return {W(root + "a"), W(root + "b/")}; }

  std::string root;
};

TEST_F(DataDirsHandleTest, CreateKeepsNonEmptyFoldersInOrder) {
  EXPECT_EQ(CodeOf([] { KOB::DataDirsHandle::Create(nullptr, {L"", L""}); }), "KOB::wrongParam");
  EXPECT_EQ(CodeOf([] { KOB::DataDirsHandle::Create(nullptr, {}); }), "KOB::wrongParam");
  HandlePtr h(KOB::DataDirsHandle::Create(nullptr, {L"/a", L"", L"/b/"}));
  // The old entry must vanish: the call replaces the list. The empty folder is dropped, and "/a"
  // gains a slash while "/b/" keeps its one.
  std::vector<std::wstring> dirs = {L"stale"};
  h->GetDataDirs(dirs);
  EXPECT_EQ(dirs, (std::vector<std::wstring>{L"/a/", L"/b/"}));
}

TEST_F(DataDirsHandleTest, FirstFolderHoldingTheNameWins) {
  HandlePtr h(KOB::DataDirsHandle::Create(nullptr, Dirs()));
  EXPECT_EQ(h->GetResourceFullPath(L"Fonts/x.ttf"), W(root + "b/Fonts/x.ttf"));
  EXPECT_EQ(h->GetResourceFullPath(L"both.icc"), W(root + "a/both.icc"));
  EXPECT_EQ(h->GetResourceFullPath(L"CMaps/UniGB-UCS2-H"), W(root + "b/CMaps/UniGB-UCS2-H"));
  KOB::Errors errors;
  EXPECT_EQ(CodeOf([&] { h->GetResourceFullPath(L"Fonts/missing.ttf"); }, &errors), "KOB::externalResourceNotFound");
  EXPECT_EQ(errors.back().GetData1(), L"Fonts/missing.ttf");
}

TEST_F(DataDirsHandleTest, NamesThatCouldLeaveTheFoldersAreRefusedBeforeAnySearch) {
  // The handler would claim success if asked, and its counter then shows whether a refused name
  // got that far. It is declared before the handle, so it outlives it.
  RecordingHandler handler;
  handler.answer = true;
  HandlePtr h(KOB::DataDirsHandle::Create(&handler, Dirs()));
  const wchar_t *refused[] = {
      L"",
      L"/x.ttf",
      L"Fonts/",
      L"../secret/key",
      L"Fonts/../../secret/key",
      L"./both.icc",
      L"Fonts//x.ttf",
      L".",
      L"..",
      L"Fonts/x.ttf/..",
      L"a b.ttf",
      L"Fonts\\x.ttf",
      L"x\u00e9.ttf",
      L"x;rm.ttf",
      L"~/x",
      L"x:y",
      L"name\nnext.ttf",
  };
  for (const wchar_t *name : refused) {
    KOB::Errors errors;
    EXPECT_EQ(CodeOf([&] { h->GetResourceFullPath(name); }, &errors), "KOB::wrongParam") << name;
    EXPECT_EQ(errors.back().GetData1(), name);
  }
  // The explicit length keeps the embedded NUL; built from the bare literal, the string would end
  // after "x".
  EXPECT_EQ(CodeOf([&] { h->GetResourceFullPath(std::wstring(L"x\0y", 3)); }), "KOB::wrongParam");
  EXPECT_EQ(handler.calls, 0); // a refused name never reaches the download handler

  // Plain names with the allowed punctuation pass the check.
  for (const wchar_t *name : {L"Fonts/x.ttf", L"a-b_c+d.1", L"..hidden", L"x..y"}) {
    // These may still be missing from the folders, so the test just rules out a refusal. Dots
    // inside a longer component, as in "..hidden" or "x..y", are allowed.
    EXPECT_NE(CodeOf([&] { h->GetResourceFullPath(name); }), "KOB::wrongParam") << name;
  }
}

TEST_F(DataDirsHandleTest, HandlerIsAskedOnceThenOneMoreSearch) {
  RecordingHandler liar;
  liar.answer = true; // claims success without supplying anything
  HandlePtr h(KOB::DataDirsHandle::Create(&liar, Dirs()));
  EXPECT_EQ(CodeOf([&] { h->GetResourceFullPath(L"Fonts/y.ttf"); }), "KOB::externalResourceNotFound");
  // A claim of success leads to one more search and not to a second request, so a handler that
  // supplies nothing cannot cause a loop.
  EXPECT_EQ(liar.calls, 1);
  EXPECT_EQ(liar.lastName, L"Fonts/y.ttf");
  EXPECT_EQ(liar.u8Calls, 0);

  RecordingHandler declining;
  HandlePtr d(KOB::DataDirsHandle::Create(&declining, Dirs()));
  EXPECT_EQ(CodeOf([&] { d->GetResourceFullPath(L"Fonts/y.ttf"); }), "KOB::externalResourceNotFound");
  EXPECT_EQ(declining.calls, 1);

  RecordingHandler supplier;
  // The handler writes b/Fonts/y.ttf during the request, and the repeated search then finds it in
  // the second folder.
  supplier.supplyInto = root + "b/";
  HandlePtr s(KOB::DataDirsHandle::Create(&supplier, Dirs()));
  EXPECT_EQ(s->GetResourceFullPath(L"Fonts/y.ttf"), W(root + "b/Fonts/y.ttf"));
  EXPECT_EQ(supplier.calls, 1);
  EXPECT_EQ(s->GetResourceFullPath(L"Fonts/x.ttf"), W(root + "b/Fonts/x.ttf"));
  EXPECT_EQ(supplier.calls, 1); // found without asking
}

} // namespace DataDirsHandleTestDetail
