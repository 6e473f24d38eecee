#include "engine/writers/archive/ArchiveZip.h"
#include "tests/engine/EngineTestSupport.h"

#include "common/FileSystem.h"

#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// Python's zipfile: test the archive, then print "name method size crc attrs" per entry.
std::string ZipListing(const std::string& path) {
  return RunCommand(
      "/usr/bin/python3 -c \"import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
      "for i in z.infolist(): print(i.filename, i.compress_type, i.file_size, i.internal_attr, "
      "i.external_attr)\nprint(z.read(z.infolist()[0].filename).decode() if z.infolist() else '')\" " +
      path + " 2>&1");
}

TEST(ArchiveZip, PackageEntriesAndTheirAttributes) {
  const std::string dir = MakeScratchDir("archive_zip_entries");
  const std::string path = dir + "/p.odt";
  ArchiveZip zip;
  zip.Open(WidePath(path));
  EXPECT_TRUE(zip.IsOpen());
  zip.OpenFile("mimetype", true);
  zip.WriteToFile(std::string("application/vnd.oasis.opendocument.text"));
  zip.CloseFile();
  zip.OpenFile("META-INF\\manifest.xml");
  zip.WriteToFile(std::string(""));
  zip.WriteToFile("x", 0);
  const std::string big(200000, 'q');
  std::istringstream stream("head" + big + "tail");
  zip.WriteToFile(stream, 4, static_cast<int64_t>(big.size()));
  zip.CloseFile();
  // Opening an entry finishes the one before.
  zip.OpenFile("   ");
  zip.WriteToFile(std::string("a"));
  zip.OpenFile("b");
  KOB::FileWriteContent(WidePath(dir + "/src.txt"), std::string("zz"));
  zip.WriteToFile(WidePath(dir + "/src.txt"));
  // Nothing lands at the target before Close.
  EXPECT_FALSE(Exists(path));
  zip.Close();
  EXPECT_FALSE(zip.IsOpen());
  // Both attribute fields are given 420 (0644). When it finishes a deflated
  // entry that zlib found to be text, the library puts zlib's text mark (1)
  // in place of the internal attributes.
  EXPECT_EQ(ZipListing(path), "mimetype 0 39 420 420\n"
                              "META-INF/manifest.xml 8 200000 1 420\n"
                              "    8 1 1 420\n"
                              "b 8 2 1 420\n"
                              "application/vnd.oasis.opendocument.text\n");
  // Made by version 0 (MS-DOS) 0.0; unzip tests every entry.
  const std::string modes = RunCommand("zipinfo '" + path + "' mimetype b");
  EXPECT_NE(modes.find("0.0 fat       39 b- stor"), std::string::npos) << modes;
  EXPECT_NE(modes.find("0.0 fat        2 t- defX"), std::string::npos) << modes;
  // Version needed 2.0 (local header bytes 4-5), flags 2 for level 9 on the
  // deflated entries (bytes 6-7).
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.substr(4, 2), std::string("\x14\0", 2));
  const size_t second = bytes.find("PK\x03\x04", 4);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(bytes.substr(second + 4, 4), std::string("\x14\0\x02\0", 4));
  EXPECT_NE(RunCommand("unzip -tq '" + path + "'").find("No errors detected"), std::string::npos);
  // The stored entry's bytes follow its 38-byte local header at offset 30 + 8.
  EXPECT_EQ(ReadBytes(path).substr(38, 39), "application/vnd.oasis.opendocument.text");
  // ODF requires its mimetype entry uncompressed: that is how readers tell
  // the package's type (a deflated one reads as a plain zip).
  EXPECT_EQ(RunCommand("file -b --mime-type '" + path + "'"), "application/vnd.oasis.opendocument.text\n");
}

TEST(ArchiveZip, EmptyArchiveIsValid) {
  const std::string dir = MakeScratchDir("archive_zip_empty");
  ArchiveZip zip;
  zip.Open(WidePath(dir + "/e.zip"));
  zip.Close();
  EXPECT_EQ(ReadBytes(dir + "/e.zip").size(), 22u);
  EXPECT_EQ(ZipListing(dir + "/e.zip"), "\n");
}

TEST(ArchiveZip, Refusals) {
  const std::string dir = MakeScratchDir("archive_zip_refusals");
  ArchiveZip zip;
  EXPECT_EQ(ThrownCode([&] { zip.OpenFile("a"); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { zip.Close(); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] { zip.Open(WidePath(dir + "/no/such/folder.zip")); }), "WRT::fileCreate");
  EXPECT_FALSE(zip.IsOpen());
  zip.Open(WidePath(dir + "/r.zip"));
  EXPECT_EQ(ThrownCode([&] { zip.Open(WidePath(dir + "/s.zip")); }), "WRT::operationNotAvailable");
  for (const char* name : {"", "tab\there", "del\x7f", "caf\xc3\xa9"})
    EXPECT_EQ(ThrownCode([&] { zip.OpenFile(name); }), "WRT::wrongParam") << name;
  EXPECT_EQ(ThrownCode([&] { zip.CloseFile(); }), "WRT::fileIO");
  EXPECT_EQ(ThrownCode([&] { zip.WriteToFile(nullptr, 0); }), "WRT::wrongParam");
  zip.OpenFile("x");
  std::istringstream shortStream("abc");
  EXPECT_EQ(ThrownCode([&] { zip.WriteToFile(shortStream, 1, 10); }), "WRT::unknown");
  EXPECT_TRUE(shortStream.good());
  EXPECT_EQ(ThrownCode([&] { zip.WriteToFile(shortStream, -1, 1); }), "WRT::wrongParam");
  // A source file that cannot be opened: the system's error, with the path.
  try {
    zip.WriteToFile(WidePath(dir + "/missing"));
    ADD_FAILURE() << "no error";
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(CodeOf(errors).rfind("STD::", 0), 0u) << CodeOf(errors);
    EXPECT_NE(CodeOf(errors).find("ENOENT"), std::string::npos) << CodeOf(errors);
  }
  // A source that opens but cannot be read (a folder) is an error, not an
  // empty entry.
  EXPECT_EQ(ThrownCode([&] { zip.WriteToFile(WidePath(dir)); }), "WRT::fileIO");
  zip.CloseFile();
  zip.Close();
  EXPECT_TRUE(Exists(dir + "/r.zip"));
}

TEST(ArchiveZip, AbandonedArchiveKeepsTheOldFile) {
  const std::string dir = MakeScratchDir("archive_zip_abandon");
  const std::string path = dir + "/old.docx";
  KOB::FileWriteContent(WidePath(path), std::string("old bytes"));
  {
    ArchiveZip zip;
    zip.Open(WidePath(path));
    zip.OpenFile("word/document.xml");
    zip.WriteToFile(std::string("<x/>"));
  }
  EXPECT_EQ(ReadBytes(path), "old bytes");
  // No stray replacement file stays beside it.
  EXPECT_EQ(RunCommand("ls -A " + dir), "old.docx\n");
  {
    ArchiveZip zip;
    zip.Open(WidePath(path));
    zip.OpenFile("a.xml");
    zip.WriteToFile(std::string("<a/>"));
    zip.Close();
  }
  EXPECT_EQ(ZipListing(path), "a.xml 8 4 1 420\n<a/>\n");
  EXPECT_EQ(RunCommand("ls -A " + dir), "old.docx\n");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
