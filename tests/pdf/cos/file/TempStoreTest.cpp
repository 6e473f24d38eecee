// The temporary object store: values go out through the serialiser and come
// back through the parser, placement reuses gaps first-fit, replacement and
// transfers never lose the earlier value on failure, files stay private, and a
// store that would need a 257th file refuses instead of wrapping its one-byte
// file number.
#include "pdf/cos/TempStore.h"
#include "common/Errors.h"
#include "pdf/Base.h"
#include "pdf/ErrorNames.h"
#include "pdf/cos/Object.h"
#include "pdf/io/TempFile.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {

namespace TempStoreTestDetail {

using COS::Object;
using COS::ObjID;
using COS::TempStore;
using IoTestSupport::CodeOf;

size_t EntryCount(const TempStore& store) {
  std::vector<ObjID> ids;
  store.GetExistingIndirectObjects(ids, 0, 0);
  return ids.size();
}

// The store files this program now has in the library's temporary folder.
std::set<std::wstring> StoreFiles() {
  std::set<std::wstring> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GetTempDirPath()))) {
    const std::wstring name = entry.path().filename().wstring();
    const std::wstring ext = L".cos";
    if (name.find(L"_swp_") != std::wstring::npos && name.size() > ext.size() &&
        name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      out.insert(entry.path().wstring());
  }
  return out;
}

// The store files made since before was taken.
std::vector<std::wstring> FilesSince(const std::set<std::wstring>& before) {
  std::vector<std::wstring> out;
  for (const std::wstring& file : StoreFiles())
    if (!before.count(file))
      out.push_back(file);
  return out;
}

class TempStoreTest : public ::testing::Test {
protected:
  void SetUp() override { IoTestSupport::EnsureLibraryTempFolder(); }
};

Object Name(const std::string& name) { return Object(name, true); }
Object String(const std::string& bytes) { return Object(bytes, false); }

// A String whose serialised form is exactly length bytes: "(" bytes ") ".
Object SizedString(size_t length) { return String(std::string(length - 3, 'x')); }

Object SampleDictionary() {
  Object d;
  d.MakeDictionary();
  d.dictionary.Set("Type", std::make_shared<Object>(Name("Page")));
  d.dictionary.Set("Parent", std::make_shared<Object>(ObjID(3, 0)));
  auto box = std::make_shared<Object>();
  box->MakeArray();
  for (int v : {0, 0, 612, 792})
    box->array.PushBack(std::make_shared<Object>(v));
  d.dictionary.Set("MediaBox", box);
  d.dictionary.Set("Title", std::make_shared<Object>(String(std::string("a\0b(c)\\\r\n\xff", 10))));
  return d;
}

Object SampleStream() {
  Object s;
  s.MakeStream(std::string("binary\0\r\nendstream inside\xff", 26));
  s.dictionary.Set("Filter", std::make_shared<Object>(Name("FlateDecode")));
  return s;
}

TEST_F(TempStoreTest, ValuesComeBackAsTheyWent) {
  struct Case {
    const char* what;
    Object value;
  };
  std::vector<Case> cases;
  cases.push_back({"dictionary with nested array, reference and binary string", SampleDictionary()});
  cases.push_back({"null", Object(nullptr)});
  cases.push_back({"boolean", Object(true)});
  cases.push_back({"integer", Object(int64_t(-42))});
  cases.push_back({"real", Object(2.5)});
  cases.push_back({"name", Name("A#20B")});
  cases.push_back({"empty string", String("")});
  cases.push_back({"bare reference", Object(ObjID(12, 3))});
  TempStore store;
  for (size_t i = 0; i < cases.size(); ++i)
    store.WriteIndirectObject(ObjID(i + 1, 0), cases[i].value);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const COS::ObjectPtr back = store.ReadIndirectObject(ObjID(i + 1, 0), false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, cases[i].value.type);
    EXPECT_TRUE(back->IsEqual(cases[i].value));
  }
  const COS::ObjectPtr reference = store.ReadIndirectObject(ObjID(cases.size(), 0), false);
  EXPECT_EQ(reference->type, Object::Type::Reference);
  EXPECT_EQ(reference->id, ObjID(12, 3));
}

TEST_F(TempStoreTest, StreamDataAndLengthSurvive) {
  TempStore store;
  const Object stream = SampleStream();
  store.WriteIndirectObject(ObjID(5, 1), stream);
  const COS::ObjectPtr back = store.ReadIndirectObject(ObjID(5, 1), false);
  ASSERT_EQ(back->type, Object::Type::Stream);
  EXPECT_EQ(back->text, stream.text);
  ASSERT_TRUE(back->dictionary.Get("Length"));
  EXPECT_EQ(back->dictionary.Get("Length")->ToInt(), static_cast<int64_t>(stream.text.size()));
  EXPECT_EQ(back->dictionary.Get("Filter")->text, "FlateDecode");

  const COS::ObjectPtr skeleton = store.ReadIndirectObjectSkeleton(ObjID(5, 1));
  EXPECT_EQ(skeleton->type, Object::Type::Stream);
  EXPECT_TRUE(skeleton->text.empty());
  EXPECT_NE(store.FindEntry(ObjID(5, 1)), nullptr); // a skeleton read never removes
}

TEST_F(TempStoreTest, PutGetDeleteAndRemovingRead) {
  TempStore store;
  store.WriteIndirectObject(ObjID(1, 0), Name("One"));
  store.WriteIndirectObject(ObjID(2, 0), Name("Two"));
  EXPECT_EQ(EntryCount(store), 2u);
  EXPECT_EQ(store.ReadIndirectObject(ObjID(1, 0), true)->text, "One");
  EXPECT_EQ(CodeOf([&] { store.ReadIndirectObject(ObjID(1, 0), false); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  store.DeleteIndirectObject(ObjID(2, 0));
  EXPECT_EQ(EntryCount(store), 0u);
  EXPECT_EQ(CodeOf([&] { store.DeleteIndirectObject(ObjID(2, 0)); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // Generations are part of the identifier.
  store.WriteIndirectObject(ObjID(7, 0), Name("Zero"));
  store.WriteIndirectObject(ObjID(7, 1), Name("One"));
  EXPECT_EQ(store.ReadIndirectObject(ObjID(7, 1), false)->text, "One");
  EXPECT_EQ(store.ReadIndirectObject(ObjID(7, 0), false)->text, "Zero");
}

TEST_F(TempStoreTest, RefusesBadArguments) {
  TempStore store;
  store.WriteIndirectObject(ObjID(1, 0), Name("Kept"));
  TempStore other;
  const std::vector<ObjID> invalid = {ObjID(0, 0), ObjID(COS::ObjID::MaxNumber + 1, 0), ObjID(4, 65535)};
  for (const ObjID& id : invalid) {
    SCOPED_TRACE(id.number);
    const std::vector<std::function<void()>> operations = {
        [&] { store.WriteIndirectObject(id, Name("X")); }, [&] { store.ReadIndirectObject(id, false); },
        [&] { store.ReadIndirectObject(id, true); },       [&] { store.ReadIndirectObjectSkeleton(id); },
        [&] { store.DeleteIndirectObject(id); },           [&] { other.TransferObject(store, id, true); },
    };
    for (const auto& operation : operations) {
      EXPECT_EQ(CodeOf(operation), "MUZ::ERR_WRONG_PARAM");
    }
  }
  EXPECT_EQ(CodeOf([&] { store.WriteIndirectObject(ObjID(2, 0), Object()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { other.TransferObject(store, ObjID(9, 0), false); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(EntryCount(store), 1u);
  EXPECT_EQ(EntryCount(other), 0u);
}

TEST_F(TempStoreTest, FailedReplacementKeepsTheEarlierValue) {
  TempStore store;
  store.WriteIndirectObject(ObjID(1, 0), Name("Earlier"));
  // Deeper than the serialiser accepts: the write fails.
  Object deep;
  deep.MakeArray();
  Object* level = &deep;
  for (unsigned i = 0; i < COS::MaxNestingDepth + 8; ++i) {
    auto inner = std::make_shared<Object>();
    inner->MakeArray();
    level->array.PushBack(inner);
    level = inner.get();
  }
  EXPECT_EQ(CodeOf([&] { store.WriteIndirectObject(ObjID(1, 0), deep); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_EQ(store.ReadIndirectObject(ObjID(1, 0), false)->text, "Earlier");
}

TEST_F(TempStoreTest, ReplacementNeverOverwritesTheValueItReplaces) {
  const std::set<std::wstring> before = StoreFiles();
  TempStore store;
  store.WriteIndirectObject(ObjID(1, 0), SizedString(100));
  store.WriteIndirectObject(ObjID(1, 0), SizedString(100));
  ASSERT_EQ(EntryCount(store), 1u);
  const TempStore::Entry* second = store.FindEntry(ObjID(1, 0));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Offset, 100); // placed beside the old value, not over it
  // The room the first value left at the front of the file is not reused
  // while the file holds an entry: the third write goes after the second.
  store.WriteIndirectObject(ObjID(1, 0), SizedString(90));
  EXPECT_EQ(store.FindEntry(ObjID(1, 0))->Offset, 200);
  EXPECT_EQ(store.ReadIndirectObject(ObjID(1, 0), false)->text.size(), 87u);
  EXPECT_EQ(FilesSince(before).size(), 1u);
}

TEST_F(TempStoreTest, GapsAreReusedFirstFit) {
  TempStore store;
  store.WriteIndirectObject(ObjID(1, 0), SizedString(100)); // A at 0
  store.WriteIndirectObject(ObjID(2, 0), SizedString(50));  // B at 100
  store.WriteIndirectObject(ObjID(3, 0), SizedString(40));  // C at 150
  store.DeleteIndirectObject(ObjID(2, 0));
  store.WriteIndirectObject(ObjID(4, 0), SizedString(50)); // D fills B's hole exactly
  EXPECT_EQ(store.FindEntry(ObjID(4, 0))->Offset, 100);
  store.DeleteIndirectObject(ObjID(1, 0));
  store.WriteIndirectObject(ObjID(5, 0), SizedString(120)); // too big for A's hole: after C
  EXPECT_EQ(store.FindEntry(ObjID(5, 0))->Offset, 190);
  // A's hole lies before the file's first entry: not reused while the file
  // holds entries, so F goes after E.
  store.WriteIndirectObject(ObjID(6, 0), SizedString(80));
  EXPECT_EQ(store.FindEntry(ObjID(6, 0))->Offset, 310);
  for (ObjID id : {ObjID(3, 0), ObjID(4, 0), ObjID(5, 0), ObjID(6, 0)}) {
    EXPECT_NO_THROW(store.ReadIndirectObject(id, false));
  }
}

TEST_F(TempStoreTest, TheFileNumberNeverWraps) {
  const std::set<std::wstring> before = StoreFiles();
  TempStore store;
  store.WriteIndirectObject(ObjID(1, 0), SizedString(150));
  // Files up to the 256th are made; a 257th is refused and none is made.
  while (FilesSince(before).size() < 256u)
    store.AddTempFile();
  EXPECT_EQ(CodeOf([&] { store.AddTempFile(); }), "MUZ::ERR_NOT_ENOUGH_RESOURCES");
  EXPECT_EQ(FilesSince(before).size(), 256u);
  // The store goes on: values are still placed, and read back.
  store.WriteIndirectObject(ObjID(2, 0), SizedString(60));
  EXPECT_EQ(store.FindEntry(ObjID(2, 0))->File, 0);
  EXPECT_EQ(store.FindEntry(ObjID(2, 0))->Offset, 150);
  EXPECT_EQ(EntryCount(store), 2u);
  EXPECT_EQ(store.ReadIndirectObject(ObjID(1, 0), false)->text.size(), 147u);
  EXPECT_EQ(store.ReadIndirectObject(ObjID(2, 0), false)->text.size(), 57u);
}

TEST_F(TempStoreTest, TransfersCopyAndMoveRawBytes) {
  TempStore source;
  TempStore target;
  const Object value = SampleDictionary();
  source.WriteIndirectObject(ObjID(8, 0), value);
  source.WriteIndirectObject(ObjID(9, 0), SampleStream());
  target.WriteIndirectObject(ObjID(8, 0), Name("Older"));

  target.TransferObject(source, ObjID(8, 0), false);
  EXPECT_TRUE(source.ReadIndirectObject(ObjID(8, 0), false)->IsEqual(value));
  EXPECT_TRUE(target.ReadIndirectObject(ObjID(8, 0), false)->IsEqual(value));
  EXPECT_EQ(EntryCount(target), 1u);

  target.TransferObject(source, ObjID(9, 0), true);
  EXPECT_EQ(source.FindEntry(ObjID(9, 0)), nullptr);
  EXPECT_EQ(target.ReadIndirectObject(ObjID(9, 0), false)->text, SampleStream().text);

  // Within one store the value is rewritten at a new place and kept once.
  target.TransferObject(target, ObjID(8, 0), true);
  EXPECT_EQ(EntryCount(target), 2u);
  EXPECT_TRUE(target.ReadIndirectObject(ObjID(8, 0), false)->IsEqual(value));
}

TEST_F(TempStoreTest, ListsEntriesInIndexOrder) {
  TempStore store;
  for (COS::ObjNo n : {50, 40, 30, 20, 10})
    store.WriteIndirectObject(ObjID(n, 0), Object(int64_t(n)));
  std::vector<ObjID> out{ObjID(99, 0)};
  store.GetExistingIndirectObjects(out, 1, 2);
  EXPECT_EQ(out, (std::vector<ObjID>{ObjID(40, 0), ObjID(30, 0)}));
  store.GetExistingIndirectObjects(out, 5, 0);
  EXPECT_TRUE(out.empty());
  store.GetExistingIndirectObjects(out, 2, 0);
  EXPECT_EQ(out, (std::vector<ObjID>{ObjID(30, 0), ObjID(20, 0), ObjID(10, 0)}));
}

TEST_F(TempStoreTest, CopiesShareFilesAndOutliveTheOriginal) {
  const std::set<std::wstring> before = StoreFiles();
  std::unique_ptr<TempStore> original(new TempStore());
  const std::vector<std::wstring> originalFiles = FilesSince(before);
  ASSERT_EQ(originalFiles.size(), 1u);
  original->WriteIndirectObject(ObjID(1, 0), SampleDictionary());
  TempStore copy(*original);
  original.reset();
  EXPECT_TRUE(copy.ReadIndirectObject(ObjID(1, 0), false)->IsEqual(SampleDictionary()));
  TempStore assigned;
  assigned = copy;
  EXPECT_NE(assigned.FindEntry(ObjID(1, 0)), nullptr);
  // The assigned store's own file went; the shared one stays.
  EXPECT_EQ(FilesSince(before), originalFiles);
}

TEST_F(TempStoreTest, FilesArePrivateAndGoWithTheStore) {
  std::string path;
  {
    const std::set<std::wstring> before = StoreFiles();
    TempStore store;
    store.WriteIndirectObject(ObjID(1, 0), String("decrypted secret text"));
    const std::vector<std::wstring> made = FilesSince(before);
    ASSERT_EQ(made.size(), 1u);
    const std::wstring wide = made[0];
    path.assign(wide.begin(), wide.end());
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, geteuid());
    const std::string folder = path.substr(0, path.rfind('/'));
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_NE(path.find("swp"), std::string::npos);
  }
  struct stat gone {};
  EXPECT_NE(lstat(path.c_str(), &gone), 0);
}

TEST_F(TempStoreTest, AWriteTheDiskRefusesFailsAtOnceAndKeepsTheStoredValues) {
  // Under a file-size limit (like a full disk) the value that does not fit is
  // refused by its own write, not by a later read of the values before it;
  // those stay readable, a deleted value's gap takes new ones, and a value
  // that fits again after the failure is stored.
  const FileFixtures::ChildOutcome outcome = FileFixtures::RunInChild(
      [] {
        TempStore store;
        std::string report;
        uint64_t stored = 0;
        for (uint64_t n = 1; n <= 200; ++n) {
          const std::string code = CodeOf([&] { store.WriteIndirectObject(ObjID(n, 0), SizedString(100)); });
          if (!code.empty()) {
            report += "write " + std::to_string(n) + ": " + code + ";";
            break;
          }
          stored = n;
        }
        for (uint64_t n = 1; n <= stored; ++n) {
          std::string text;
          const std::string code = CodeOf([&] { text = store.ReadIndirectObject(ObjID(n, 0), false)->text; });
          if (!code.empty() || text != std::string(97, 'x'))
            report += "read " + std::to_string(n) + ": " + code + ";";
        }
        store.DeleteIndirectObject(ObjID(2, 0));
        const std::string again = CodeOf([&] { store.WriteIndirectObject(ObjID(500, 0), SizedString(50)); });
        report += again.empty() ? "gap taken;" : "gap write: " + again + ";";
        if (store.ReadIndirectObject(ObjID(500, 0), false)->text != std::string(47, 'x'))
          report += "gap value wrong;";
        report += "stored " + std::to_string(stored) + ", entries " + std::to_string(EntryCount(store));
        return report;
      },
      1ull << 30, 4096);
  ASSERT_TRUE(outcome.finished) << outcome.report;
  // 40 values of 100 bytes fill the 4,096 bytes; the 41st cannot be written.
  EXPECT_EQ(outcome.report, "write 41: MUZ::ERR_FILE_IO;gap taken;stored 40, entries 40");
}

// A store has its file from its construction on; a copy shares it, and the
// first value goes to its start.
TEST_F(TempStoreTest, TheFirstFileComesWithTheStore) {
  const std::set<std::wstring> before = StoreFiles();
  TempStore store;
  ASSERT_EQ(FilesSince(before).size(), 1u);
  EXPECT_EQ(store.FindEntry(ObjID(1, 0)), nullptr);
  std::vector<ObjID> ids{ObjID(7, 0)};
  store.GetExistingIndirectObjects(ids, 0, 0);
  EXPECT_TRUE(ids.empty());
  TempStore copy(store);
  EXPECT_EQ(FilesSince(before).size(), 1u);
  store.WriteIndirectObject(ObjID(1, 0), SampleDictionary());
  EXPECT_EQ(FilesSince(before).size(), 1u);
  EXPECT_EQ(store.FindEntry(ObjID(1, 0))->File, 0);
  EXPECT_EQ(store.FindEntry(ObjID(1, 0))->Offset, 0);
  EXPECT_TRUE(store.ReadIndirectObject(ObjID(1, 0), false)->IsEqual(SampleDictionary()));
}

} // namespace TempStoreTestDetail
} // namespace MUZ
} // namespace Brevanteclor
