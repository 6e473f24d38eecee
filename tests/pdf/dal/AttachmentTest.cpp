// Attachments (the EmbeddedFiles name tree) and embedded files through
// DAL::Document and DAL::Attachment: adding from bytes and from files,
// listing, reading, exporting, removing, undo, and what the saved files
// show to qpdf and pdfdetach.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/dal/EmbeddedFilesTree.h"
#include "pdf/dal/FileNames.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;

// Each test builds a small PDF in memory, opens it as a DAL::Document, changes its attachments or
// embedded files, and compares the result with what the handles report. Many tests then save,
// release the document and check the file with pdfdetach or by reopening it, so the last checks
// rest on stored bytes rather than objects in memory. OpenDocument fills in the path that the
// later steps read. Listings follow the order of the tree's keys, which is why fixed indexes can
// be used.
const char* const PlainInfo = "<< /Title (attachments) >>";

// catalogExtra is pasted into the catalog dictionary as it stands, so it has to be complete key
// and value pairs. The page tree, the info dictionary and the page take the numbers 1, 2, 3 and
// 10; the callers give their own objects other numbers, such as 5 to 8, 20 and 21.
std::string OnePage(const std::string& catalogExtra = std::string(),
                    const std::vector<std::pair<COS::ObjNo, std::string>>& more = {}) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(3, PlainInfo);
  // The reference has to be in the trailer text before Build, which returns the finished file.
  b.trailer += " /Info 3 0 R";
  b.Add(10, PageObject(2, 300));
  for (const auto& object : more)
    b.Add(object.first, object.second);
  return b.Build();
}

// pdfdetach's list: the names after "N: ".
std::vector<std::string> PdfdetachList(const std::string& path) {
  std::string text;
  AdpTestSupport::Run("pdfdetach -list '" + path + "'", &text);
  std::vector<std::string> names;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // For "1: empty.bin" the colon is at index 1 and the name starts two characters later, at 3.
    // The first ": " is the one taken, so a name holding another one stays whole. The line with
    // the count is left out by its words "embedded files", so a test name must not contain them.
    const size_t colon = line.find(": ");
    if (colon != std::string::npos && line.find("embedded files") == std::string::npos)
      names.push_back(line.substr(colon + 2));
  }
  return names;
}

// The number counts from 1 in the order of pdfdetach's own list, so 2 is the second name
// PdfdetachList returns. The paths stand in single quotes in the shell command and so cannot
// contain one themselves.
std::string PdfdetachSave(const std::string& path, int number) {
  const std::string target = WorkDir("detach") + "/out";
  AdpTestSupport::Run("pdfdetach -save " + std::to_string(number) + " -o '" + target + "' '" + path + "'");
  return ReadFile(target);
}

// GetName raises an error for a specification that has no name at all, so this helper suits only
// documents where every attachment is named. Tests with a nameless one compare list sizes instead.
std::vector<std::string> Names(const DAL::Document& document) {
  std::vector<DAL::Attachment::Ptr> attachments;
  document.GetAttachments(attachments);
  std::vector<std::string> names;
  for (const auto& attachment : attachments) {
    const KOB::U8String utf8 = KOB::WStrToU8(attachment->GetName());
    names.emplace_back(utf8.begin(), utf8.end());
  }
  return names;
}

TEST(DalFileName, SplitsAtColonSlashAndBackslash) {
  // The last separator of any of the three kinds decides: "C:\docs\a.txt" is cut after its second
  // backslash, "c:a.txt" after the colon. A path ending in a separator gives an empty name, not
  // the folder's.
  const std::pair<std::wstring, std::wstring> cases[] = {{L"C:\\docs\\a.txt", L"a.txt"}, {L"c:a.txt", L"a.txt"},
                                                         {L"a.txt", L"a.txt"},           {L"dir/", L""},
                                                         {L"/x/y/z.pdf", L"z.pdf"},      {L"", L""}};
  for (const auto& c : cases) {
    EXPECT_EQ(DAL::GetFileName(c.first), c.second);
  }
}

TEST(DalFileName, DocumentBytesDecodeLeniently) {
  // UTF-8 has to be tried before PDFDocEncoding, because the bytes C3 A9 would also decode there,
  // as two characters. E9 followed by "t" is not valid UTF-8, and neither is a lone 80, so those
  // two names fall through to PDFDocEncoding. The UTF-16 case gives its length of 6 because a zero
  // byte follows the byte order mark.
  const std::pair<std::string, std::wstring> cases[] = {
      {"plain.txt", L"plain.txt"},
      {"\xc3\xa9t\xc3\xa9.txt", L"\u00e9t\u00e9.txt"},          // UTF-8
      {"\xe9t\xe9.txt", L"\u00e9t\u00e9.txt"},                  // PDFDocEncoding
      {std::string("\xfe\xff\x00\x41\x4e\x2d", 6), L"A\u4e2d"}, // UTF-16BE
      {"\x80 bullet", L"\u2022 bullet"}};                       // PDFDocEncoding's bullet
  for (const auto& c : cases) {
    EXPECT_EQ(DAL::DecodeFileNameBytes(c.first), c.second);
  }
}

TEST(DalAttachments, AddFromBytesListReadAndSaveBothWays) {
  // The length is given because the text holds a zero byte; without it the string would end after
  // "second", at 17 bytes. The visible text is 11 + 6 + 1 + 5 = 23 bytes, and the 24th is the
  // literal's closing zero, so the data has a zero in the middle and one at the end.
  const std::string data = std::string("first line\nsecond\0line\n", 24);
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(), path);
    document->TakeSnapshot();
    document->AddAttachment("report.txt", data);
    document->AddAttachment("empty.bin", "");
    std::vector<DAL::Attachment::Ptr> attachments;
    document->GetAttachments(attachments);
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(attachments[0]->GetName(), L"empty.bin"); // the tree keeps its keys in order
    const DAL::Attachment& report = *attachments[1];
    EXPECT_EQ(report.GetName(), L"report.txt");
    EXPECT_EQ(report.GetDescription(), L"");
    EXPECT_EQ(report.GetStreamSize(), data.size());
    // The old content shows that GetStream replaces the string and does not append to it.
    std::string bytes = "stale";
    report.GetStream(bytes);
    EXPECT_EQ(bytes, data);
    // Bytes handed over in memory come with no date, and asking for it gives an invalid date, not
    // an error. An attachment without a usable stream does raise one, as
    // NameChoiceStreamChoiceAndSetStream checks.
    EXPECT_FALSE(report.GetModDate().IsValid());
    EXPECT_EQ(attachments[0]->GetStreamSize(), 0u);
    SaveDocument(*document, way);
    // Letting the document go first means the tools and the reopened document see only what was
    // saved.
    document.reset();
    ExpectSoundFile(path);
    EXPECT_EQ(PdfdetachList(path), (std::vector<std::string>{"empty.bin", "report.txt"})) << NameOf(way);
    EXPECT_EQ(PdfdetachSave(path, 2), data);
    document = OpenDocumentFile(path);
    std::vector<std::string> keys;
    std::vector<ADP::Dictionary_FileSpecificationPtr> specs;
    // The typed view below DAL::Attachment: keys and specs run in parallel, so specs[1] belongs to
    // the second key, "report.txt".
    DAL::NameTreeGetEmbeddedFilesADP(document->GetCore(), keys, specs);
    ASSERT_EQ(specs.size(), 2u);
    const auto& streams = specs[1]->EF;
    ASSERT_FALSE(streams.IsEmpty());
    EXPECT_TRUE(streams->F == streams->UF); // one stream object, referenced twice
    EXPECT_TRUE(streams->F.IsIndirect());
    ASSERT_FALSE(streams->F->Params.IsEmpty());
    EXPECT_EQ(streams->F->Params->Size->value, static_cast<int64_t>(data.size()));
    EXPECT_EQ(specs[0]->EF->F->Params->Size->value, 0);
  }
}

TEST(DalAttachments, UndoAndRedoOfAnAddition) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(), path);
    document->TakeSnapshot();
    document->AddAttachment("first.txt", "1");
    // One snapshot stands before each addition, so each Undo takes back exactly one: the first
    // leaves "first.txt", the second leaves nothing, and a single Redo brings back only
    // "first.txt".
    document->TakeSnapshot();
    document->AddAttachment("second.txt", "22");
    document->Undo(true);
    EXPECT_EQ(Names(*document), (std::vector<std::string>{"first.txt"}));
    document->Undo(true);
    EXPECT_TRUE(Names(*document).empty());
    // The first addition had to create the catalog's /Names, so undoing it must take that
    // dictionary away as well, not just empty it.
    EXPECT_TRUE(document->GetCore()->GetCatalog()->Names.IsEmpty());
    document->Redo();
    EXPECT_EQ(Names(*document), (std::vector<std::string>{"first.txt"}));
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_EQ(PdfdetachList(path), (std::vector<std::string>{"first.txt"})) << NameOf(way);
    // A file written in full must hold no trace of the addition that was undone and not redone.
    // The incremental way is not held to this.
    if (way == SaveWay::Full) {
      EXPECT_EQ(ReadFile(path).find("second.txt"), std::string::npos);
    }
  }
}

// The tree refuses a key only after the add made its objects: the new
// stream (and, adding a file, its specification) stays in the document,
// referenced by nothing. A path the file stream cannot open adds no
// object: the stream's own error passes through.
TEST(DalAttachments, RefusedAddsLeaveTheirObjectsUnreferenced) {
  const std::string folder = WorkDir("refused");
  const std::string taken = folder + "/a.txt";
  {
    // The inner block closes the stream, so the text is on disk before the file is attached.
    std::ofstream out(taken);
    out << "from a file";
  }
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(), path);
  document->AddAttachment("a.txt", "one");
  const struct {
    const char* what;
    std::function<void()> add;
    const char* code;
    // How many objects a refused call leaves behind: 1 for bytes (the stream), 2 for a file
    // (stream and specification), 0 when the file could not be opened.
    size_t objectsMade;
  } cases[] = {
      {"taken key", [&] { document->AddAttachment("a.txt", "two"); }, "MUZ::ERR_OBJECT_ALREADY_EXISTS", 1},
      {"empty key", [&] { document->AddAttachment("", "two"); }, "MUZ::ERR_WRONG_PARAM", 1},
      {"taken file name", [&] { document->AddAttachment(Wide(taken)); }, "MUZ::ERR_OBJECT_ALREADY_EXISTS", 2},
      {"empty path", [&] { document->AddAttachment(std::wstring()); }, "KOB::wrongParam", 0},
      {"missing file", [&] { document->AddAttachment(Wide(folder + "/missing.txt")); }, "STD::2:ENOENT", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted anew for each case, because the refused adds before it have already left objects:
    // after all five the document holds 1 + 1 + 2 = 4 more than at the start.
    const size_t objects = document->GetCore()->GetDocument().GetObjectCount();
    EXPECT_EQ(CodeOf(c.add), c.code);
    EXPECT_EQ(document->GetCore()->GetDocument().GetObjectCount(), objects + c.objectsMade);
  }
  std::vector<DAL::Attachment::Ptr> attachments;
  document->GetAttachments(attachments);
  // None of the refused adds may replace the entry that held the key, so the one attachment still
  // reads "one".
  ASSERT_EQ(attachments.size(), 1u);
  std::string bytes;
  attachments[0]->GetStream(bytes);
  EXPECT_EQ(bytes, "one");
}

TEST(DalAttachments, AddFromAFileUsesItsName) {
  const std::string folder = WorkDir("attach-file");
  std::filesystem::create_directories(folder + "/sub");
  const std::string file = folder + "/sub/report.pdf";
  WriteFile(file, "%PDF-ish bytes");
  // On this platform a backslash is an ordinary character in a file name, so the file really is
  // called "a\b.txt". It separates the two names an attachment gets: the tree key keeps everything
  // after the last slash, while /F and /UF are cut at the backslash too.
  const std::string odd = folder + "/a\\b.txt";
  WriteFile(odd, "backslash");
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(), path);
  document->AddAttachment(Wide(file));
  document->AddAttachment(Wide(odd));
  std::vector<std::string> keys;
  std::vector<ADP::Dictionary_FileSpecificationPtr> specs;
  DAL::NameTreeGetEmbeddedFilesADP(document->GetCore(), keys, specs);
  ASSERT_EQ(keys, (std::vector<std::string>{"a\\b.txt", "report.pdf"}));
  EXPECT_EQ(specs[0]->F, "b.txt");
  EXPECT_EQ(specs[0]->UF.text, u"b.txt");
  EXPECT_EQ(specs[1]->F, "report.pdf");
  EXPECT_EQ(specs[1]->UF.text, u"report.pdf");
  EXPECT_TRUE(specs[1].IsIndirect());
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  // pdfdetach shows the name from the specification, not the tree key, hence "b.txt" here where
  // the key is "a\b.txt".
  EXPECT_EQ(PdfdetachList(path), (std::vector<std::string>{"b.txt", "report.pdf"}));
  EXPECT_EQ(PdfdetachSave(path, 2), "%PDF-ish bytes");
}

// The file is opened for update: one that exists but cannot be opened for
// writing fails with the file stream's error and adds nothing to the tree.
// A running program is such a file, for every user (a file without write
// permission is one only for users other than root).
TEST(DalAttachments, AddFromAFileThatCannotBeOpenedForWritingAddsNothing) {
  const std::string folder = WorkDir("attach-unwritable");
  const std::string locked = folder + "/locked.txt";
  WriteFile(locked, "locked");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  // The link leads to the test program itself. The system refuses to open a running executable for
  // writing, with ETXTBSY, whoever asks.
  const std::string running = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(), path);
  const struct {
    std::string file;
    // The permission case is skipped for root, whom the mode 0444 does not stop; for that user the
    // file would simply be attached.
    bool applies;
    const char* code;
  } cases[] = {{running, true, "STD::26:ETXTBSY"}, {locked, ::geteuid() != 0, "STD::13:EACCES"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.applies)
      continue;
    EXPECT_EQ(CodeOf([&] { document->AddAttachment(Wide(c.file)); }), c.code);
    EXPECT_EQ(Names(*document), std::vector<std::string>{});
  }
}

// /F is PDFDocEncoding whatever the locale: "é" is the one byte E9, "€" is
// A0, and what it cannot hold becomes "_"; /UF keeps the whole name.
TEST(DalAttachments, FileNameBytesArePDFDocEncodingNotTheLocale) {
  const std::string folder = WorkDir("attach-accents");
  const std::wstring name = L"caf\u00E9 \u20AC \u4E2D.txt";
  // The file is created through its UTF-8 bytes, while AddAttachment gets the wide path, so both
  // have to lead to the same file on disk.
  const KOB::U8String utf8 = KOB::WStrToU8(Wide(folder) + L"/" + name);
  const std::string file(utf8.begin(), utf8.end());
  WriteFile(file, "accents");
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(), path);
  document->AddAttachment(Wide(folder) + L"/" + name);
  std::vector<std::string> keys;
  std::vector<ADP::Dictionary_FileSpecificationPtr> specs;
  DAL::NameTreeGetEmbeddedFilesADP(document->GetCore(), keys, specs);
  ASSERT_EQ(specs.size(), 1u);
  EXPECT_EQ(specs[0]->F, "caf\xE9 \xA0 _.txt");
  EXPECT_EQ(specs[0]->UF.text, u"caf\u00E9 \u20AC \u4E2D.txt");
  // E9 followed by a space is not UTF-8, so /F is read back as PDFDocEncoding and the euro sign
  // returns. The Chinese character was lost when /F was written, so its "_" stays; only /UF still
  // has it.
  EXPECT_EQ(DAL::DecodeFileNameBytes(specs[0]->F), L"caf\u00E9 \u20AC _.txt");
}

TEST(DalAttachments, ExportWritesANewPrivateFileOnly) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(), path);
  document->AddAttachment("data.bin", "payload");
  std::vector<DAL::Attachment::Ptr> attachments;
  document->GetAttachments(attachments);
  const DAL::Attachment& attachment = *attachments.at(0);
  const std::string folder = WorkDir("export");
  const std::string target = folder + "/data.bin";
  attachment.Export(Wide(target));
  EXPECT_EQ(ReadFile(target), "payload");
  struct stat info = {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  WriteFile(folder + "/existing", "keep me");
  EXPECT_EQ(CodeOf([&] { attachment.Export(Wide(folder + "/existing")); }), "MUZ::ERR_WRONG_PARAM");
  // The error carries the refused path as its data item 1, so a caller can tell the user which
  // file was in the way.
  EXPECT_EQ(DataOf([&] { attachment.Export(Wide(folder + "/existing")); }, 1), folder + "/existing");
  EXPECT_EQ(ReadFile(folder + "/existing"), "keep me");
  EXPECT_EQ(CodeOf([&] { attachment.Export(Wide(folder)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { attachment.Export(L""); }), "MUZ::ERR_WRONG_PARAM");
  // A link planted at the chosen place is never followed.
  const std::string link = folder + "/link";
  // The link's target does not exist, so a test for an existing file that follows links would find
  // nothing, and a plain create would then write to "elsewhere". The export has to fail on the
  // link itself; any error code will do, as long as the target is not created.
  ASSERT_EQ(symlink((folder + "/elsewhere").c_str(), link.c_str()), 0);
  EXPECT_NE(CodeOf([&] { attachment.Export(Wide(link)); }), "");
  EXPECT_FALSE(std::filesystem::exists(folder + "/elsewhere"));
}

// A write that fails part way leaves on disk what it wrote, and says so.
TEST(DalAttachments, AFailedExportLeavesWhatItWroteAndRaises) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(), path);
  const std::string payload(8192, 'x');
  document->AddAttachment("big.bin", payload);
  std::vector<DAL::Attachment::Ptr> attachments;
  document->GetAttachments(attachments);
  const DAL::Attachment& attachment = *attachments.at(0);
  const std::string target = WorkDir("export-fails") + "/big.bin";
  // Files of this process may grow to 100 bytes only; the write past them
  // fails with EFBIG instead of a signal.
  const auto exportUnderALimit = [&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Both the soft and the hard limit are set, and a process cannot easily raise its hard limit
    // again. This is therefore done only inside the child process of the exit check.
    const struct rlimit limit = {100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string code = CodeOf([&] { attachment.Export(Wide(target)); });
    std::_Exit(code == "STD::27:EFBIG" ? 0 : 1);
  };
  // EXPECT_EXIT runs the statement in a process of its own, so the size limit and the ignored
  // signal do not reach the other tests. The child reports through its exit code, 0 when the error
  // was the expected one, and the file it wrote remains for the parent to read.
  EXPECT_EXIT(exportUnderALimit(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(target), payload.substr(0, 100));
}

// Removal takes the entry out of the tree only: the specification and its
// stream stay in the document, unreferenced.
TEST(DalAttachments, RemoveTakesOnlyTheEntryOutAndUndoes) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(), path);
    document->AddAttachment("keep.txt", "kept bytes");
    document->AddAttachment("drop.txt", "DROPPED-PAYLOAD");
    // Saving and reopening first makes both attachments objects read from a file, so the removal
    // is tried on stored data and not on objects just created.
    SaveDocument(*document, SaveWay::Full);
    document.reset();
    document = OpenDocumentFile(path);
    std::vector<std::string> keys;
    std::vector<ADP::Dictionary_FileSpecificationPtr> specs;
    DAL::NameTreeGetEmbeddedFilesADP(document->GetCore(), keys, specs);
    ASSERT_EQ(keys.at(0), "drop.txt");
    // Taken before the removal, as the entry that leads to this stream is about to go; it is used
    // afterwards to show that the stream's data is still there.
    const auto droppedStream = specs[0]->EF->F;
    ASSERT_TRUE(droppedStream.IsIndirect());
    std::vector<DAL::Attachment::Ptr> attachments;
    document->GetAttachments(attachments);
    // "drop.txt" sorts before "keep.txt", so index 0 is the one to be removed.
    const DAL::Attachment::Ptr handle = attachments.at(0);
    document->TakeSnapshot();
    const size_t objects = document->GetCore()->GetDocument().GetObjectCount();
    document->RemoveAttachment(L"drop.txt");
    EXPECT_EQ(Names(*document), (std::vector<std::string>{"keep.txt"}));
    EXPECT_EQ(document->GetCore()->GetDocument().GetObjectCount(), objects);
    EXPECT_EQ(droppedStream->GetData(), "DROPPED-PAYLOAD");
    // A handle does not hold on to the specification it was listed with: it looks its entry up on
    // each call. It therefore fails while the entry is gone and works again, unchanged, once Undo
    // has put the entry back.
    EXPECT_EQ(CodeOf([&] { handle->GetName(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    EXPECT_EQ(CodeOf([&] { handle->GetStreamSize(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    std::string bytes = "stale";
    EXPECT_EQ(CodeOf([&] { handle->GetStream(bytes); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    // The string is emptied although the call failed, so a caller that catches the error does not
    // mistake old bytes for the attachment.
    EXPECT_EQ(bytes, "");
    document->Undo(true);
    EXPECT_EQ(Names(*document), (std::vector<std::string>{"drop.txt", "keep.txt"}));
    handle->GetStream(bytes);
    EXPECT_EQ(bytes, "DROPPED-PAYLOAD");
    document->Redo();
    EXPECT_EQ(Names(*document), (std::vector<std::string>{"keep.txt"}));
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_EQ(PdfdetachList(path), (std::vector<std::string>{"keep.txt"})) << NameOf(way);
  }
}

TEST(DalAttachments, RemoveMatchesEveryNameFormAndKeepsTheSpecifications) {
  // 5: matched by /UF; 6: matched by /F; 7: other; 8: also named by an
  // annotation's /FS. The removed specifications stay in the document.
  const std::string ef = " /EF << /F 20 0 R >> ";
  // The keys k1 to k4 differ from all the file names, so a match can only come from the
  // specifications.
  const std::string catalog = "/Names << /EmbeddedFiles << /Names [(k1) 5 0 R (k2) 6 0 R (k3) 7 0 R (k4) 8 0 R] >> >>";
  const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Annots [9 0 R] >>";
  // Built by hand because the page needs an /Annots entry, which OnePage has no way to add.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + catalog + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  b.Add(3, PlainInfo);
  b.trailer += " /Info 3 0 R";
  b.Add(5, "<< /Type /Filespec /F (zzz) /UF (same.txt)" + ef + ">>");
  b.Add(6, "<< /Type /Filespec /F (same.txt)" + ef + ">>");
  b.Add(7, "<< /Type /Filespec /F (other.txt)" + ef + ">>");
  b.Add(8, "<< /Type /Filespec /F (shared.txt) /EF << /F 21 0 R >> >>");
  b.Add(9, "<< /Type /Annot /Subtype /FileAttachment /Rect [0 0 10 10] /FS 8 0 R >>");
  b.Add(10, page);
  b.Add(20, PdfBuilder::Stream("/Type /EmbeddedFile", "shared stream"));
  b.Add(21, PdfBuilder::Stream("/Type /EmbeddedFile", "annotation file"));
  std::string path;
  DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  // Two attachments may show the same name. For object 5 that name comes from /UF, which goes
  // before its /F (zzz).
  EXPECT_EQ(Names(*document), (std::vector<std::string>{"same.txt", "same.txt", "other.txt", "shared.txt"}));
  EXPECT_EQ(CodeOf([&] { document->RemoveAttachment(L""); }), "MUZ::ERR_WRONG_PARAM");
  // A single call removes every attachment that shows the name, here both object 5 and object 6.
  document->RemoveAttachment(L"same.txt");
  document->RemoveAttachment(L"shared.txt");
  EXPECT_EQ(Names(*document), (std::vector<std::string>{"other.txt"}));
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  ExpectSoundFile(path);
  // The attachment is gone from the tree, but annotation 9 still refers to object 8 through /FS,
  // so deleting the object would break the annotation.
  EXPECT_NE(ShowObject(path, "8").find("/F (shared.txt)"), std::string::npos);
  EXPECT_NE(ShowObject(path, "20").find("/Type /EmbeddedFile"), std::string::npos); // still used by 7
  EXPECT_NE(ShowObject(path, "5").find("/Filespec"), std::string::npos);            // left, unreferenced
}

// Removal goes by the name GetName shows. A /F or /Unix in PDFDocEncoding
// is not the locale's form of that name, so a byte comparison alone would
// leave the attachment in place while the call returns as if it had removed
// it. A specification without any name is never matched, also not by its key.
TEST(DalAttachments, RemoveByTheShownNameOfDocumentEncodedNames) {
  const std::string ef = " /EF << /F 20 0 R >> ";
  const std::string catalog =
      "/Names << /EmbeddedFiles << /Names [(caf\xe9.txt) 5 0 R (k2) 6 0 R (nameless.txt) 7 0 R] >> >>";
  const std::vector<std::pair<COS::ObjNo, std::string>> objects = {
      {5, "<< /Type /Filespec /F (caf\xe9.txt)" + ef + ">>"},
      {6, "<< /Type /Filespec /Unix (\x80 list.txt)" + ef + ">>"},
      {7, "<< /Type /Filespec" + ef + ">>"},
      {20, PdfBuilder::Stream("/Type /EmbeddedFile", "bytes")}};
  const struct {
    const char* bytes;
    std::wstring shown;
  } cases[] = {{"caf\xe9.txt", L"caf\u00e9.txt"}, {"\x80 list.txt", L"\u2022 list.txt"}};
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(catalog, objects), path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Confirms that the case is a real one: the shown name put through the narrow conversion
    // differs from the stored bytes. If they were equal, a plain byte comparison would pass the
    // test as well.
    EXPECT_NE(KOB::WStrToStr(c.shown, '_'), c.bytes); // what a byte comparison would look for
    std::vector<DAL::Attachment::Ptr> before;
    document->GetAttachments(before);
    document->RemoveAttachment(c.shown);
    std::vector<DAL::Attachment::Ptr> after;
    document->GetAttachments(after);
    // Sizes are compared, not names, because the nameless third attachment would make GetName
    // raise an error.
    EXPECT_EQ(after.size() + 1, before.size());
  }
  // This is the tree key of object 7. The call finds no match and returns without an error, and
  // the attachment stays.
  document->RemoveAttachment(L"nameless.txt");
  std::vector<DAL::Attachment::Ptr> left;
  document->GetAttachments(left);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(CodeOf([&] { left[0]->GetName(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

TEST(DalAttachments, NameChoiceStreamChoiceAndSetStream) {
  const std::string catalog = "/Names << /EmbeddedFiles << /Names [(a) 5 0 R (b) 6 0 R (c) 7 0 R (d) 8 0 R] >> >>";
  // Object 5 has two different names and two different streams, so the results show which key
  // wins. Object 6 has only /Unix, 7 has a name but only /DOS and /Mac streams, and 8 has a stream
  // but no name. Stream 21 states a /Size of 99 that does not fit its data.
  const std::vector<std::pair<COS::ObjNo, std::string>> objects = {
      {5, "<< /Type /Filespec /F (f-name) /UF (uf-name) /Desc (About a) /EF << /F 20 0 R /UF 21 0 R >> >>"},
      {6, "<< /Type /Filespec /Unix (unix-name) /EF << /Unix 20 0 R >> >>"},
      {7, "<< /Type /Filespec /F (\xe9t\xe9) /EF << /DOS 20 0 R /Mac 21 0 R >> >>"},
      {8, "<< /Type /Filespec /EF << /F 21 0 R >> >>"},
      {20, PdfBuilder::Stream("/Type /EmbeddedFile", "from F")},
      {21, PdfBuilder::Stream("/Type /EmbeddedFile /Params << /ModDate (D:20200102030405Z) /Size 99 >>", "from UF")}};
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(catalog, objects), path);
  std::vector<DAL::Attachment::Ptr> list;
  document->GetAttachments(list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->GetName(), L"uf-name");
  EXPECT_EQ(list[0]->GetDescription(), L"About a");
  std::string bytes;
  list[0]->GetStream(bytes);
  EXPECT_EQ(bytes, "from UF");
  // "from UF" is 7 bytes long; the 99 in /Params is ignored.
  EXPECT_EQ(list[0]->GetStreamSize(), 7u); // the data, not /Size
  EXPECT_EQ(list[0]->GetModDate().ToString(), "2020-01-02T03:04:05Z");
  EXPECT_EQ(list[1]->GetName(), L"unix-name");
  list[1]->GetStream(bytes);
  EXPECT_EQ(bytes, "from F");
  EXPECT_EQ(list[2]->GetName(), L"\u00e9t\u00e9");
  EXPECT_EQ(CodeOf([&] { list[2]->GetStreamSize(); }), "MUZ::ERR_OBJECT_NOT_FOUND"); // only DOS and Mac
  EXPECT_EQ(CodeOf([&] { list[2]->GetModDate(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { list[3]->GetName(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { list[0]->SetStream("new"); }), "MUZ::ERR_NOT_IMPLEMENTED");
  list[0]->GetStream(bytes);
  EXPECT_EQ(bytes, "from UF");
  // The constructor accepts a key that is not in the tree, and the lookup happens on use.
  // SetStream does that lookup first, so an unknown key gives "not found" and only a known one
  // "not implemented". An empty key or a null core is refused at construction.
  EXPECT_EQ(CodeOf([&] { DAL::Attachment("zz", document->GetCore()).SetStream("x"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { DAL::Attachment("", document->GetCore()); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::Attachment("a", nullptr); }), "MUZ::ERR_WRONG_PARAM");
  // Starts with one entry to show that GetAttachments clears the list even for a document without
  // any attachments.
  std::vector<DAL::Attachment::Ptr> none{list[0]};
  OpenDocument(OnePage(), path)->GetAttachments(none);
  EXPECT_TRUE(none.empty());
}

TEST(DalAttachments, CorpusAttachmentReadsAsPdfdetachExtractsIt) {
  const std::string source = std::string(TOVI_CORPUS_DIR) + "/sample-files/025-attachment/with-attachment.pdf";
  const std::string folder = WorkDir("corpus-attachment");
  // pdfdetach saves under the attachments' own names into the current folder, so the command
  // changes into the work folder first.
  AdpTestSupport::Run("cd '" + folder + "' && pdfdetach -saveall '" + source + "'");
  const DAL::Document::Ptr document = OpenDocumentFile(source);
  std::vector<DAL::Attachment::Ptr> list;
  document->GetAttachments(list);
  // Without this check an empty list would skip the loop and the test would pass without comparing
  // anything.
  ASSERT_FALSE(list.empty());
  for (const auto& attachment : list) {
    const KOB::U8String name = KOB::WStrToU8(attachment->GetName());
    std::string bytes;
    attachment->GetStream(bytes);
    EXPECT_EQ(bytes, ReadFile(folder + "/" + std::string(name.begin(), name.end())));
  }
}

TEST(DalEmbeddedFiles, AddSetMediaTypeAndRemove) {
  const std::string folder = WorkDir("embed");
  const std::string file = folder + "/notes.txt";
  WriteFile(file, "twelve bytes");
  WriteFile(folder + "/empty.bin", "");
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(), path);
  const DAL::EmbeddedFile::Ptr embedded = document->AddEmbeddedFile(Wide(file));
  const auto spec = embedded->GetFileSpecification();
  ASSERT_TRUE(spec.IsIndirect());
  EXPECT_EQ(spec->F, "notes.txt");
  EXPECT_EQ(spec->UF.text, u"notes.txt");
  const auto stream = spec->EF->F;
  EXPECT_TRUE(stream.IsIndirect());
  EXPECT_EQ(stream.GetRef(), spec->EF->UF.GetRef()); // one stream under both keys
  EXPECT_EQ(stream->GetData(), "twelve bytes");
  EXPECT_EQ(stream->Params->Size->value, 12);
  EXPECT_TRUE(document->GetCore()->GetCatalog()->Names.IsEmpty()); // not an attachment
  const auto empty = document->AddEmbeddedFile(Wide(folder + "/empty.bin"))->GetFileSpecification()->EF->F;
  EXPECT_EQ(empty->GetData(), "");
  EXPECT_EQ(empty->Params->Size->value, 0);
  // The file is opened for update: one that cannot be opened so is refused
  // with the file's own error.
  EXPECT_EQ(CodeOf([&] { document->AddEmbeddedFile(Wide(folder + "/missing.txt")); }), "STD::2:ENOENT");
  EXPECT_EQ(CodeOf([&] { document->AddEmbeddedFile(Wide(folder)); }), "STD::21:EISDIR");
  // Root can write to a file of mode 0444, so the refusal can be seen only by other users.
  if (::geteuid() != 0) {
    const std::string locked = folder + "/locked.txt";
    WriteFile(locked, "read only");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    EXPECT_EQ(CodeOf([&] { document->AddEmbeddedFile(Wide(locked)); }), "STD::13:EACCES");
  }
  // The second call replaces the type set by the first. The third, with a zero byte in the middle,
  // is refused and leaves "text/plain" in place.
  embedded->SetMIMEMediaType("text/csv");
  embedded->SetMIMEMediaType("text/plain");
  EXPECT_EQ(CodeOf([&] { embedded->SetMIMEMediaType(std::string("a\0b", 3)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(stream->Subtype->text, "text/plain");
  // Object numbers outlast the document object: they are how the same specification and stream are
  // found again after each save and reopening. This relies on the save keeping the numbers, with
  // generation 0.
  const COS::ObjNo specNumber = spec.GetObjID().number;
  const COS::ObjNo streamNumber = stream.GetObjID().number;
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  ExpectSoundFile(path);
  // A slash would start a new name in PDF syntax, so inside a name it is written as #2f.
  EXPECT_NE(ShowObject(path, std::to_string(streamNumber)).find("/Subtype /text#2fplain"), std::string::npos)
      << ShowObject(path, std::to_string(streamNumber));
  // A handle over a specification read from the file: its new type is saved.
  document = OpenDocumentFile(path);
  DAL::EmbeddedFile::Ptr again = std::make_shared<DAL::EmbeddedFile>(
      ADP::Dictionary_FileSpecificationPtr(document->GetCore()->GetDocument().GetObjectPtr(COS::ObjID(specNumber, 0))),
      document->GetCore());
  EXPECT_EQ(again->GetFileSpecification()->F, "notes.txt");
  again->SetMIMEMediaType("text/markdown");
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  EXPECT_NE(ShowObject(path, std::to_string(streamNumber)).find("/Subtype /text#2fmarkdown"), std::string::npos)
      << ShowObject(path, std::to_string(streamNumber));
  // Removing deletes the specification only: the stream stays, the handle
  // keeps its pointer, and a second removal finds nothing.
  document = OpenDocumentFile(path);
  again = std::make_shared<DAL::EmbeddedFile>(
      ADP::Dictionary_FileSpecificationPtr(document->GetCore()->GetDocument().GetObjectPtr(COS::ObjID(specNumber, 0))),
      document->GetCore());
  // The removal is made on a freshly opened document and through a handle built from the object
  // number, so it does not depend on the handle that AddEmbeddedFile returned.
  document->TakeSnapshot();
  document->RemoveEmbeddedFile(again);
  EXPECT_FALSE(again->GetFileSpecification().IsEmpty());
  EXPECT_EQ(CodeOf([&] { document->RemoveEmbeddedFile(again); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { again->SetMIMEMediaType("x/y"); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { document->RemoveEmbeddedFile(nullptr); }), "MUZ::ERR_WRONG_PARAM");
  // A handle without a specification counts as "not found", whereas a null handle is a wrong
  // parameter.
  EXPECT_EQ(CodeOf([&] { document->RemoveEmbeddedFile(std::make_shared<DAL::EmbeddedFile>(
                             ADP::Dictionary_FileSpecificationPtr(), document->GetCore())); }),
            "MUZ::ERR_OBJECT_NOT_FOUND");
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  ExpectSoundFile(path);
  EXPECT_EQ(ShowObject(path, std::to_string(specNumber)).find("notes.txt"), std::string::npos);
  // Even a full save keeps the stream under its old number, although the specification that
  // referred to it is gone.
  EXPECT_NE(ShowObject(path, std::to_string(streamNumber)).find("EmbeddedFile"), std::string::npos)
      << ShowObject(path, std::to_string(streamNumber));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
