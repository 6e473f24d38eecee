// Reading indirect objects: the checks at a file offset, objects in object
// streams and the cache of decoded object streams, default catalog and
// information dictionary, loops through indirect lengths and containers, and
// every object of the corpus files and of their qpdf-made variants.
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include "pdf/Base.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/File.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace ReadTest {

using namespace DocumentTestSupport;
namespace FF = FileFixtures;
using COS::CRTEntry;
using COS::Object;
using COS::ObjectPtr;

class ReadTest : public LibraryTest {};

TEST_F(ReadTest, ChecksAtTheFileOffset) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(2, "<< /A 1 >>\nxyz").Add(3, "(three)");
  b.trailer = "/Root 1 0 R /Info 1 0 R";
  b.Build();
  // Object 3's entry points at object 2.
  const std::string table = "xref\n0 4\n" + ClassicBuilder::Entry(0, 65535, 'f') +
                            ClassicBuilder::Entry(b.offsets[1], 0, 'n') + ClassicBuilder::Entry(b.offsets[2], 0, 'n') +
                            ClassicBuilder::Entry(b.offsets[2] + 1, 0, 'n') + "trailer\n";
  for (bool strict : {false, true}) {
    Opened o = Open(b.Build(table), strict);
    // Lenient reading finds the object where it is (the recovery scan).
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(3, 0)); }),
              strict ? Code(ERR_PDF_STRUCTURE) : std::string())
        << strict;
    if (!strict) {
      EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(3, 0))->text, "three");
    }
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(2, 1)); }), Code(ERR_OBJECT_NOT_FOUND)) << strict;
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(9, 0)); }), Code(ERR_OBJECT_NOT_FOUND)) << strict;
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(0, 0)); }), Code(ERR_WRONG_PARAM)) << strict;
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(1, 65535)); }), Code(ERR_WRONG_PARAM)) << strict;
    // Garbage in place of "endobj": only strict mode looks.
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(2, 0)); }),
              strict ? Code(ERR_PDF_STRUCTURE) : std::string())
        << strict;
  }
}

TEST_F(ReadTest, ObjectsAreFreshCopies) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /A [1 2] >>");
  Opened o = Open(b.Build());
  ObjectPtr first = o->ReadIndirectObjectOrDefault(ObjID(1, 0));
  first->dictionary.Erase("A");
  ObjectPtr second = o->GetObject(ObjID(1, 0));
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(second->dictionary.Contains("A"));
  // The skeleton read leaves strings empty.
  ClassicBuilder s;
  s.Add(1, "<< /Type /Catalog /T (text) >>").Add(2, "<< /Length 4 >>\nstream\nabcd\nendstream");
  Opened so = Open(s.Build());
  EXPECT_EQ(so->ReadIndirectObjectSkeletonOrDefault(ObjID(1, 0))->dictionary.Get("T")->text, "");
  EXPECT_EQ(so->ReadIndirectObjectOrDefault(ObjID(2, 0))->text, "abcd");
  EXPECT_EQ(so->ReadIndirectObjectSkeletonOrDefault(ObjID(2, 0))->text, "");
}

TEST_F(ReadTest, SkeletonReadsBlankStringsAtOffsetsAndInObjectStreams) {
  for (bool packed : {false, true}) {
    const std::string catalog = "<< /Type /Catalog >>", stream = "<< /S (name) /Length 4 >>\nstream\nabcd\nendstream";
    const std::string value = "<< /Type /Annot /T (text) /H <414243> /A [(in) << /K (deep) >>] >>";
    std::string file;
    if (packed) {
      StreamBuilder b;
      b.Add(1, catalog).Add(2, stream).Pack(10, {{3, value}});
      file = b.Build();
    } else {
      ClassicBuilder b;
      b.Add(1, catalog).Add(2, stream).Add(3, value);
      file = b.Build();
    }
    Opened o = Open(file);
    const ObjectPtr full = o->ReadIndirectObjectOrDefault(ObjID(3, 0));
    EXPECT_EQ(full->dictionary.Get("T")->text, "text") << packed;
    EXPECT_EQ(full->dictionary.Get("H")->text, "ABC") << packed;
    // Every string of the skeleton is empty, nested ones too; names stay.
    const ObjectPtr skeleton = o->ReadIndirectObjectSkeletonOrDefault(ObjID(3, 0));
    EXPECT_EQ(skeleton->dictionary.Get("Type")->text, "Annot") << packed;
    EXPECT_EQ(skeleton->dictionary.Get("T")->text, "") << packed;
    EXPECT_EQ(skeleton->dictionary.Get("H")->text, "") << packed;
    EXPECT_EQ(skeleton->dictionary.Get("A")->array[0]->text, "") << packed;
    EXPECT_EQ(skeleton->dictionary.Get("A")->array[1]->dictionary.Get("K")->text, "") << packed;
    // A stream's skeleton is its dictionary without data.
    const ObjectPtr streamSkeleton = o->ReadIndirectObjectSkeletonOrDefault(ObjID(2, 0));
    EXPECT_EQ(streamSkeleton->type, Object::Type::Stream);
    EXPECT_EQ(streamSkeleton->text, "");
    EXPECT_EQ(streamSkeleton->dictionary.Get("Length")->ToInt(), 4);
    // A full read after the skeleton still has the strings.
    EXPECT_TRUE(o->ReadIndirectObjectOrDefault(ObjID(3, 0))->IsEqual(*full)) << packed;
  }
}

TEST_F(ReadTest, ReferenceArguments) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(2, "(two)");
  Opened o = Open(b.Build());
  EXPECT_EQ(o->ReadIndirectObject(Object(ObjID(2, 0)))->text, "two");
  EXPECT_EQ(o->ReadIndirectObjectSkeleton(Object(ObjID(2, 0)))->type, Object::Type::String);
  for (bool skeleton : {false, true}) {
    try {
      if (skeleton)
        o->ReadIndirectObjectSkeleton(Object(int64_t(2)));
      else
        o->ReadIndirectObject(Object(int64_t(2)));
      ADD_FAILURE() << "no error";
    } catch (const KOB::Errors& errors) {
      EXPECT_EQ(errors.back().GetCode(), Code(ERR_WRONG_PARAM));
      EXPECT_EQ(errors.back().GetData1(), L"3"); // the kind number of a Number
    }
  }
}

TEST_F(ReadTest, DamagedCatalogAndInformationDictionaryGetDefaults) {
  ClassicBuilder b;
  b.header = "%PDF-1.3\n"; // the catalog is not read while opening
  b.Add(1, "<< /Type /Catalog /Pages 3 0 R").Add(2, "<< /Producer (x)").Add(3, "<< /Type /Pages");
  b.trailer = "/Root 1 0 R /Info 2 0 R";
  Opened o = Open(b.Build());
  ObjectPtr catalog = o->ReadIndirectObjectOrDefault(ObjID(1, 0));
  EXPECT_EQ(catalog->dictionary.Get("Type")->text, "Catalog");
  EXPECT_EQ(catalog->dictionary.Get("Pages")->type, Object::Type::Null);
  EXPECT_EQ(o->ReadIndirectObjectSkeletonOrDefault(ObjID(2, 0))->dictionary.Get("Producer")->text, GetLibraryInfo());
  // Any other object gets no default: unclosed, it reads as null.
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(3, 0))->type, Object::Type::Null);
  // The internal read never substitutes.
  EXPECT_NE(CodeOf([&] { o->ReadIndirectObjectInternal(ObjID(1, 0), true, false, true); }), "");
  // From 1.4 on the catalog is read for its version, and one that cannot be
  // read fails the open.
  b.header = "%PDF-1.4\n";
  EXPECT_EQ(OpenCode(b.Build()), Code(ERR_PDF_SYNTAX));
  EXPECT_NE(OpenCode(b.Build(), true), "");
}

TEST_F(ReadTest, ObjectStreamMembers) {
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(7, "(seven)");
  b.Pack(10, {{3, "<< /A 7 0 R /B 99 0 R >>"}, {4, "7 0 R"}, {5, "[99 0 R 7 0 R]"}, {6, "42"}});
  const std::string bytes = b.Build();
  Opened o = Open(bytes);
  EXPECT_EQ(o->CRTGetEntry(4).Container, 10u);
  EXPECT_EQ(o->CRTGetEntry(4).Index, 1u);
  ObjectPtr three = o->ReadIndirectObjectOrDefault(ObjID(3, 0));
  EXPECT_EQ(three->dictionary.Get("A")->type, Object::Type::Reference);
  EXPECT_FALSE(three->dictionary.Contains("B")); // dangling
  // A member written as a bare reference is read with references off at its
  // top level: the number that leads it (qpdf and mutool read it so too).
  ObjectPtr four = o->ReadIndirectObjectOrDefault(ObjID(4, 0));
  EXPECT_EQ(four->type, Object::Type::Number);
  EXPECT_EQ(four->text, "7");
  ObjectPtr five = o->ReadIndirectObjectOrDefault(ObjID(5, 0));
  EXPECT_EQ(five->array[0]->type, Object::Type::Null);
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(6, 0))->text, "42");
  // The container and the cross-reference stream are file structure.
  EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(10, 0)); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(11, 0)); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_EQ(o->ReadIndirectObjectInternal(ObjID(10, 0), true, false, false)->type, Object::Type::Stream);
}

TEST_F(ReadTest, ObjectStreamHeaderForms) {
  // /N is not consulted: the index alone picks the pair. Pairs that are not
  // plain integers ("+12", a comment) are read by the full parser and give
  // the same objects.
  struct Case {
    const char* what;
    std::string from, to; // an edit of the built file
    std::string code4;    // reading object 4
  } cases[] = {
      // The pairs as built: "3 0 4 5 5 11 6 15 \n".
      {"as built", "", "", ""},
      {"/N smaller than the index", "/N 4", "/N 2", ""},
      {"a signed number in the first pair", "stream\n3 0 4 5 5 11 6 15 \n", "stream\n3 +0 4 5 5 11 6 15\n", ""},
      {"a comment after the pairs", "stream\n3 0 4 5 5 11 6 15 \n", "stream\n3 0 4 5 5 11 6 15%\n", ""},
      {"a pair naming another object", "4 5 5 11", "8 5 5 11", Code(ERR_PDF_SYNTAX)},
      {"an offset that is a name", "4 5 5 11 6 15 ", "4 /x 5 11 6 15", Code(ERR_PDF_SYNTAX)},
      {"an offset beyond the data", "4 5 5 11", "4 9999 5", Code(ERR_PDF_STRUCTURE)},
  };
  for (const Case& c : cases) {
    StreamBuilder b;
    b.Add(1, "<< /Type /Catalog >>");
    b.Pack(10, {{3, "(aa)"}, {4, "(bbb)"}, {5, "(c)"}, {6, "(dd)"}});
    std::string bytes = b.Build();
    if (!c.from.empty()) {
      const size_t at = bytes.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.what;
      ASSERT_EQ(c.from.size(), c.to.size()) << c.what; // offsets stay
      bytes.replace(at, c.from.size(), c.to);
    }
    Opened o = Open(bytes);
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(4, 0)); }), c.code4) << c.what;
    if (c.code4.empty()) {
      EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(4, 0))->text, "bbb") << c.what;
      EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(6, 0))->text, "dd") << c.what;
      EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(3, 0))->text, "aa") << c.what;
    }
  }
}

TEST_F(ReadTest, ObjectStreamContainerChecks) {
  struct Case {
    const char* what;
    std::string extra; // replaces "/Type /ObjStm" of the container
    bool strict;
    std::string code;
  } cases[] = {
      {"no /Type, lenient", "/Foo /ObjStm ", false, ""},
      {"no /Type, strict", "/Foo /ObjStm ", true, Code(ERR_PDF_SYNTAX)},
      {"/Type /XRef, strict", "/Type /XRefs ", true, Code(ERR_PDF_SYNTAX)},
      {"/Type indirect, strict", "/Type 2 0 R  ", true, ""},
      {"no /First", "/Type /ObjStm", false, Code(ERR_PDF_STRUCTURE)},
  };
  for (const Case& c : cases) {
    StreamBuilder b;
    b.Add(1, "<< /Type /Catalog >>").Add(2, "/ObjStm");
    b.Pack(10, {{3, "(x)"}});
    std::string bytes = b.Build();
    const size_t at = bytes.find("/Type /ObjStm");
    if (std::string(c.what) == "no /First") {
      const size_t first = bytes.find("/First");
      bytes.replace(first, 6, "/Fxrst");
    } else {
      bytes.replace(at, 13, c.extra.substr(0, 13));
    }
    Opened o = Open(bytes, c.strict);
    EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(3, 0)); }), c.code) << c.what;
  }
  // A container that is not a stream.
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(10, "<< /Type /ObjStm /First 0 >>");
  b.forced[3] = {2, 10, 0};
  Opened o = Open(b.Build());
  EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(3, 0)); }), Code(ERR_PDF_STRUCTURE));
}

TEST_F(ReadTest, CacheKeepsTheTenMostRecentlyUsedStreams) {
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>");
  for (ObjNo c = 0; c < 12; ++c)
    b.Pack(100 + c, {{10 + c, "(member " + std::to_string(c) + ")"}});
  const std::string bytes = b.Build();
  Opened o = Open(bytes);
  for (ObjNo c = 0; c < 10; ++c)
    o->ReadIndirectObjectOrDefault(ObjID(10 + c, 0));
  EXPECT_EQ(o->GetCachedObjectStreams().size(), 10u);
  // Container 101 is used again: 100 is now the least recently used.
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(11, 0))->text, "member 1");
  o->ReadIndirectObjectOrDefault(ObjID(20, 0)); // container 110
  std::vector<ObjNo> cached = o->GetCachedObjectStreams();
  EXPECT_EQ(cached.size(), 10u);
  EXPECT_EQ(std::count(cached.begin(), cached.end(), 100u), 0);
  EXPECT_EQ(std::count(cached.begin(), cached.end(), 101u), 1);
  o->ReadIndirectObjectOrDefault(ObjID(21, 0)); // container 111 drops 102
  cached = o->GetCachedObjectStreams();
  EXPECT_EQ(std::count(cached.begin(), cached.end(), 102u), 0);
  EXPECT_EQ(std::count(cached.begin(), cached.end(), 101u), 1);
  // Reading from a cached stream gives the same objects as a fresh decode.
  for (ObjNo c = 0; c < 12; ++c) {
    EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(10 + c, 0))->text, "member " + std::to_string(c));
  }

  COS::Options off;
  off.CacheObjStms = false;
  Opened u = Open(bytes, false, nullptr, nullptr, off);
  EXPECT_EQ(u->ReadIndirectObjectOrDefault(ObjID(10, 0))->text, "member 0");
  EXPECT_TRUE(u->GetCachedObjectStreams().empty());
}

// With the cache on, a decoded object stream goes to its temporary file
// before its objects are read: a file that cannot be written (a full disk,
// here a file-size limit) fails the read and caches nothing.
TEST_F(ReadTest, AnObjectStreamThatCannotBeCachedFailsTheRead) {
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>");
  b.Pack(10, {{3, "(" + std::string(8192, 'm') + ")"}});
  const std::string bytes = b.Build();
  const FF::ChildOutcome outcome = FF::RunInChild(
      [&bytes] {
        Opened o = Open(bytes);
        const std::string code = CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(3, 0)); });
        return (code.empty() ? std::string("read") : std::string("failed")) + " " +
               std::to_string(o->GetCachedObjectStreams().size());
      },
      1ull << 30, 1024);
  ASSERT_TRUE(outcome.finished) << outcome.signal;
  EXPECT_EQ(outcome.report, "failed 0");
}

TEST_F(ReadTest, CachedStreamsArePrivateFiles) {
  const std::string secret(4096, 's');
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>");
  b.Pack(10, {{3, "(" + secret + ")"}});
  Opened o = Open(b.Build());
  const std::wstring wideFolder = GetTempDirPath();
  const std::string folder(wideFolder.begin(), wideFolder.end());
  auto osmFiles = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().find("_osm_") != std::string::npos && entry.path().extension() == ".cos")
        found.push_back(entry.path().string());
    return found;
  };
  const size_t before = osmFiles().size();
  o->ReadIndirectObjectOrDefault(ObjID(3, 0));
  std::vector<std::string> files = osmFiles();
  ASSERT_EQ(files.size(), before + 1);
  struct stat folderInfo {};
  ASSERT_EQ(stat(folder.c_str(), &folderInfo), 0);
  EXPECT_EQ(folderInfo.st_mode & 0777, 0700u);
  for (const std::string& f : files) {
    struct stat info {};
    ASSERT_EQ(stat(f.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << f;
  }
  o.doc.reset(); // the cache's files go with the document
  EXPECT_EQ(osmFiles().size(), before);
}

TEST_F(ReadTest, EachCachedStreamHasAFileOfItsOwn) {
  // Small object streams too are each kept in a file of their own, read the
  // same from it, and the files go with the document.
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>");
  for (ObjNo c = 0; c < 3; ++c)
    b.Pack(100 + c, {{10 + c, "(member " + std::to_string(c) + ")"}, {20 + c, "[" + std::to_string(c) + "]"}});
  Opened o = Open(b.Build());
  const std::wstring wideFolder = GetTempDirPath();
  const std::string folder(wideFolder.begin(), wideFolder.end());
  auto osmFiles = [&] {
    size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().find("_osm_") != std::string::npos)
        ++found;
    return found;
  };
  const size_t before = osmFiles();
  for (int pass = 0; pass < 2; ++pass) {
    for (ObjNo c = 0; c < 3; ++c) {
      EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(10 + c, 0))->text, "member " + std::to_string(c));
      ObjectPtr array = o->ReadIndirectObjectOrDefault(ObjID(20 + c, 0));
      ASSERT_EQ(array->type, Object::Type::Array);
      ASSERT_EQ(array->array.Size(), 1u);
      EXPECT_EQ(array->array[0]->ToInt(), static_cast<int64_t>(c));
    }
  }
  EXPECT_EQ(o->GetCachedObjectStreams().size(), 3u);
  EXPECT_EQ(osmFiles(), before + 3);
  o.doc.reset();
  EXPECT_EQ(osmFiles(), before);
}

TEST_F(ReadTest, LoopsThroughLengthsAndContainersEndInErrors) {
  // A stream whose /Length is itself, a chain of streams whose lengths are
  // the next stream, and two object streams that hold each other.
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>");
  b.Add(4, "<< /Length 4 0 R >>\nstream\nabc\nendstream");
  for (ObjNo n = 20; n < 120; ++n)
    b.Add(n, "<< /Length " + std::to_string(n + 1) + " 0 R >>\nstream\nxy\nendstream");
  b.forced[5] = {2, 6, 0};
  b.forced[6] = {2, 5, 0};
  Opened o = Open(b.Build());
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(4, 0))->text, "abc");
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(20, 0))->text, "xy");
  EXPECT_EQ(CodeOf([&] { o->ReadIndirectObjectOrDefault(ObjID(7, 0)); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_NE(CodeOf([&] { o->ReadIndirectObjectInternal(ObjID(5, 0), true, false, false); }), "");
}

TEST_F(ReadTest, ObjectsOfTheStreamBeingWrittenComeFromMemory) {
  // Until the writer flushes an object stream, its members exist only in
  // memory; the save's writer fills it, so this is seen through a save.
  StreamBuilder b;
  b.header = "%PDF-1.5\n";
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  Opened o = Open(b.Build());
  const ObjID id = o->CreateIndirectObject();
  Object value(std::string("in memory"), false);
  o->WriteIndirectObject(id, value);
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(id)->text, "in memory");
}

// ---- real files ----

// qpdf's in-use objects of a file: number -> generation, from --show-xref.
std::map<ObjNo, uint16_t> QpdfObjects(const std::string& path, const std::string& password) {
  int status = 0;
  const std::string text =
      FF::Run("qpdf --show-xref" + (password.empty() ? std::string() : " --password=" + FF::Quote(password)) + " " +
                  FF::Quote(path),
              status);
  std::map<ObjNo, uint16_t> objects;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    unsigned long long number = 0;
    unsigned generation = 0;
    if (sscanf(line.c_str(), "%llu/%u:", &number, &generation) == 2 && line.find("free") == std::string::npos)
      objects[number] = static_cast<uint16_t>(generation);
  }
  return objects;
}

COS::SecurityHandler::Ptr HandlerFor(const std::string& password) {
  return std::make_shared<COS::StandardSecurityHandler>(password);
}

Document::Ptr OpenFile(const std::string& path, const std::string& password) {
  IO::Stream::Ptr stream = std::make_shared<IO::File>(std::wstring(path.begin(), path.end()), false, true);
  return std::make_shared<Document>(stream, false, HandlerFor(password), 0, COS::Options(), nullptr);
}

// Opens the file, compares its objects with qpdf's and reads every one.
// repairable: the file may need the repair scan (only when qpdf too has to
// reconstruct it); files that qpdf wrote never do.
void CheckFile(const std::string& path, const std::string& password, const std::string& what, bool repairable) {
  Document::Ptr doc;
  try {
    doc = OpenFile(path, password);
  } catch (const KOB::Errors& errors) {
    const std::wstring text = errors.ToString(true);
    ADD_FAILURE() << what << ": " << std::string(text.begin(), text.end());
    return;
  }
  bool damaged = false;
  if (repairable) {
    int status = 0;
    damaged = !FF::Run("qpdf --check" + (password.empty() ? std::string() : " --password=" + FF::Quote(password)) +
                           " " + FF::Quote(path) + " 2>&1 | grep reconstruct",
                       status)
                   .empty();
  }
  EXPECT_EQ(doc->WasRepaired(), damaged) << what;
  std::vector<ObjID> ids;
  doc->GetExistingIndirectObjects(ids, 0, 0);
  std::map<ObjNo, uint16_t> expected = QpdfObjects(path, password);
  for (ObjNo internal : doc->GetInternalObjNos())
    expected.erase(internal);
  std::map<ObjNo, uint16_t> ours;
  for (const ObjID& id : ids)
    ours[id.number] = id.generation;
  // A number allocated for a missing information dictionary is ours alone.
  if (!expected.count(doc->GetInfoObjID().number))
    ours.erase(doc->GetInfoObjID().number);
  EXPECT_EQ(ours, expected) << what;
  size_t failures = 0;
  for (const ObjID& id : ids) {
    try {
      ObjectPtr o = doc->ReadIndirectObjectOrDefault(id);
      if (!o || o->type == Object::Type::Unset)
        ++failures;
    } catch (const KOB::Errors& errors) {
      const std::wstring text = errors.ToString(true);
      if (++failures < 4) {
        ADD_FAILURE() << what << " object " << id.number << ": " << std::string(text.begin(), text.end());
      }
    }
  }
  EXPECT_EQ(failures, 0u) << what;
}

class RealFileTest : public LibraryTest {
protected:
  void SetUp() override {
    if (!FF::HaveTool("qpdf")) {
      GTEST_SKIP() << "qpdf is not installed";
    }
  }
};

TEST_F(RealFileTest, EveryCorpusFileOpensAndEveryObjectReads) {
  const std::vector<std::string> files = FF::ListPdfs(FF::CorpusFolder());
  ASSERT_FALSE(files.empty());
  for (const std::string& relative : files)
    CheckFile(FF::CorpusFolder() + "/" + relative, FF::PasswordFor(relative), relative, true);
}

TEST_F(RealFileTest, QpdfVariantsOpenAndEveryObjectReads) {
  // qpdf rewrites each corpus file with a classic table, with object streams
  // and cross-reference streams, and linearized (two sections chained by
  // /Prev); the encrypted source is decrypted on the way.
  FF::PrivateFolder folder("tovi-doc-read");
  const std::vector<std::string> files = FF::ListPdfs(FF::CorpusFolder());
  const char* const variants[][2] = {{"classic", "--object-streams=disable"},
                                     {"objstm", "--object-streams=generate"},
                                     {"linearized", "--linearize"},
                                     {"aes-objstm", "--object-streams=generate --encrypt u o 128 --use-aes=y --"}};
  int made = 0;
  for (const std::string& relative : files) {
    const std::string file = FF::CorpusFolder() + "/" + relative;
    for (const auto& v : variants) {
      const std::string target = folder.Path(std::to_string(made) + "-" + v[0] + ".pdf");
      std::string command;
      if (!FF::MakeWithQpdf(file, FF::PasswordFor(relative), v[1], target, command))
        continue;
      ++made;
      const bool encrypted = std::string(v[0]) == "aes-objstm";
      CheckFile(target, encrypted ? "u" : "", relative + " " + command, false);
      if (std::string(v[0]) == "objstm" || encrypted) {
        Document::Ptr doc = OpenFile(target, encrypted ? "o" : "");
        EXPECT_TRUE(doc->GetFormat().CRTStreams) << command;
        EXPECT_GE(doc->GetFormat().Version, PDF_1_5) << command;
      }
    }
  }
  EXPECT_GT(made, 50);
}

} // namespace ReadTest
} // namespace MUZ
} // namespace Brevanteclor
