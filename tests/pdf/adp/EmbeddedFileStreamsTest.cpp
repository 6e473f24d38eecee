// Embedded files: the stream (/Type test, MIME subtype, parameters), its
// parameters and Mac OS information, the /EF dictionary of a file
// specification, and related-files arrays. Then the whole road: the corpus
// attachment read through the typed classes is the file pdfdetach extracts,
// and a file attached through them is listed and extracted by pdfdetach.
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_MacOS_FileInformation.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Dictionary_NameTreeNode.h"
#include "pdf/adp/Dictionary_RelatedFiles.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "tests/pdf/adp/StreamsTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace EmbeddedFileStreamsTestDetail {

using namespace AdpTestSupport;
using namespace StreamsTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_EmbeddedFileParameter;
using ADP::Dictionary_EmbeddedFileStreams;
using ADP::Stream_File;

struct QuietWarnings {
  ADP::WarningSink previous = ADP::SetWarningSink([](const std::string&) {});
  ~QuietWarnings() { ADP::SetWarningSink(previous); }
};

std::string Quote(const std::string& path) { return "'" + path + "'"; }

bool HaveTools() { return AdpTestSupport::Run("command -v pdfdetach && command -v qpdf") == 0; }

TEST(EmbeddedFileStream, TypeTestSubtypeAndParameters) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    std::string entries;
    std::string code;
    bool creator;         // a checked pointer binds it
    const char* subtype;  // "" when empty
    bool params;
  };
  const Case cases[] = {
      {"/Type /EmbeddedFile /Subtype /text#2Fplain /Params << /Size 5 >>", "", true, "text/plain", true},
      {"", "", true, "", false},
      {"/Subtype (text/plain) /Params 7", "", true, "", false}, // wrong kinds are kept as read
      {"/Type /XObject", syntax, false, "", false},
      {"/Type (EmbeddedFile)", syntax, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    QuietWarnings quiet;
    std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody(c.entries, "hello")}});
    EXPECT_EQ(c.code, LoadCode<Stream_File>(*doc, 5));
    EXPECT_EQ(c.creator, !ADP::Stream_FilePtr(*doc, RefTo(5), true).IsEmpty());
    if (!c.code.empty())
      continue;
    ADP::Stream_FilePtr file(*doc, RefTo(5), false);
    EXPECT_EQ("hello", file->GetData());
    EXPECT_EQ(c.subtype, file->Subtype.IsEmpty() ? std::string() : file->Subtype->text);
    EXPECT_EQ(c.params, !file->Params.IsEmpty());
    EXPECT_EQ(SortedEntriesOf(Stored(*doc, 5)), SortedEntriesOf(file->SaveSerialize()));
  }
  // A new file: empty data and /Type only.
  const COS::ObjectPtr fresh = Stream_File().SaveSerialize();
  EXPECT_EQ("stream<< /Type /EmbeddedFile >>", EntriesOf(fresh));
  EXPECT_EQ("", fresh->text);
}

TEST(EmbeddedFileParameters, DatesSizesChecksumAndMacInformation) {
  std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody("", "fork")}});
  struct Case {
    const char* text;
    int64_t size;   // -1: empty
    bool creation, modification, mac, checksum;
    const char* kept; // the entry refused and kept as read, "" for none
  };
  const Case cases[] = {
      {"<< /Size 6669 /CreationDate (D:20230101120000Z) /ModDate (d:2023) /CheckSum <00112233445566778899AABBCCDDEEFF> "
       ">>",
       6669, true, true, false, true, ""},
      {"<< /ModDate (2023-01-01) >>", -1, false, false, false, false, "ModDate"},
      {"<< /Size /Big >>", -1, false, false, false, false, "Size"},
      {"<< /Mac << /Subtype 1413830740 /Creator 1414678528 /ResFork 5 0 R >> >>", -1, false, false, true, false, ""},
      {"<< >>", -1, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QuietWarnings quiet;
    Dictionary_EmbeddedFileParameter params(*doc, Parse(c.text));
    EXPECT_EQ(c.size, params.Size.IsEmpty() ? -1 : params.Size->value);
    EXPECT_EQ(c.creation, !params.CreationDate.IsEmpty());
    EXPECT_EQ(c.modification, !params.ModDate.IsEmpty());
    EXPECT_EQ(c.mac, !params.Mac.IsEmpty());
    EXPECT_EQ(c.checksum, !params.CheckSum.IsEmpty());
    if (*c.kept) {
      EXPECT_TRUE(params.Unmodelled.GetEntries().Contains(c.kept));
    }
    EXPECT_EQ(Text(Parse(c.text)), Text(params.SaveSerialize()));
  }
  Dictionary_EmbeddedFileParameter mac(*doc, Parse(cases[3].text));
  EXPECT_EQ(1413830740, mac.Mac->Subtype->value);
  EXPECT_EQ("fork", mac.Mac->ResFork->GetData());
  QuietWarnings quiet;
  ADP::Dictionary_MacOS_FileInformation named(*doc, Parse("<< /Subtype /TEXT >>"));
  EXPECT_TRUE(named.Subtype.IsEmpty()); // an integer code, not a name
  EXPECT_EQ("<< /Subtype /TEXT >>", Text(named.SaveSerialize()));

  Dictionary_EmbeddedFileParameter fresh;
  fresh.Size = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(12));
  EXPECT_EQ("<< /Size 12 >>", Text(fresh.SaveSerialize()));
}

TEST(EmbeddedFileStreamsDictionary, FlavoursInOrder) {
  std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody("/Type /EmbeddedFile", "a")},
                                                     {6, StreamBody("", "b")},
                                                     {7, StreamBody("/Type /XObject", "c")}});
  Dictionary_EmbeddedFileStreams onlyUnicode(*doc, Parse("<< /UF 5 0 R >>"));
  EXPECT_TRUE(onlyUnicode.F.IsEmpty() && onlyUnicode.DOS.IsEmpty() && onlyUnicode.Mac.IsEmpty() &&
              onlyUnicode.Unix.IsEmpty());
  EXPECT_EQ("a", onlyUnicode.GetFile()->GetData());
  EXPECT_EQ("<< /UF 5 0 R >>", Text(onlyUnicode.SaveSerialize()));

  Dictionary_EmbeddedFileStreams all(*doc, Parse("<< /Unix 6 0 R /Mac 5 0 R /DOS 6 0 R /UF 5 0 R /F 6 0 R >>"));
  EXPECT_EQ("a", all.GetFile()->GetData()); // the Unicode name's stream first
  all.Mac = all.F;                          // an edit writes every flavour, in order
  EXPECT_EQ("<< /F 6 0 R /UF 5 0 R /DOS 6 0 R /Mac 6 0 R /Unix 6 0 R >>", Text(all.SaveSerialize()));
  // Lazy members: a reference to a stream of another /Type shows on use.
  Dictionary_EmbeddedFileStreams wrong(*doc, Parse("<< /F 7 0 R >>"));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)wrong.F->GetData(); }));
  EXPECT_EQ("<< >>", Text(Dictionary_EmbeddedFileStreams().SaveSerialize()));
}

TEST(RelatedFiles, NamesAndEmbeddedStreams) {
  std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody("/Type /EmbeddedFile", "part 1")},
                                                     {6, StreamBody("/Type /XObject", "image")}});
  ADP::Dictionary_RelatedFiles related(*doc, Parse("<< /F [(a.001) 5 0 R (a.002) 6 0 R] >>"));
  ASSERT_EQ(4u, related.F->size());
  EXPECT_EQ("a.001", (*related.F)[0].first->bytes);
  EXPECT_EQ("part 1", (*related.F)[1].second->GetData());
  // A stream that is no embedded file is neither a name nor a file.
  EXPECT_TRUE((*related.F)[3].first.IsEmpty() && (*related.F)[3].second.IsEmpty());
}

// The attachment of the corpus, read through the catalog's name tree, the
// file specification, /EF and the embedded file stream, is byte for byte
// the file pdfdetach saves.
TEST(EmbeddedFileCorpus, AttachmentReadsAsPdfdetachSavesIt) {
  if (!HaveTools()) {
    GTEST_SKIP() << "pdfdetach or qpdf not installed";
  }
  const std::string source = std::string(TOVI_CORPUS_DIR) + "/sample-files/025-attachment/with-attachment.pdf";
  const std::string folder = WorkDir("attachment");
  ASSERT_EQ(0, AdpTestSupport::Run("cd " + Quote(folder) + " && pdfdetach -saveall " + Quote(source)));
  const std::string expected = ReadFile(folder + "/image.png");
  ASSERT_FALSE(expected.empty());

  std::unique_ptr<ADP::Document> doc = OpenTypedFile(source, 10, nullptr, true);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> root = doc->GetRoot();
  ASSERT_FALSE(root->Names.IsEmpty());
  const auto& tree = root->Names->EmbeddedFiles;
  ASSERT_FALSE(tree.IsEmpty());
  ASSERT_EQ(1u, tree->Names.size());
  EXPECT_EQ("image.png", tree->Names[0].Key);
  const ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>& spec = tree->Names[0].Value;
  ASSERT_FALSE(spec->EF.IsEmpty());
  ADP::Stream_FilePtr file = spec->EF->GetFile();
  ASSERT_FALSE(file.IsEmpty());
  EXPECT_EQ(expected, file->GetData());
  if (!file->Params.IsEmpty() && !file->Params->Size.IsEmpty()) {
    EXPECT_EQ(static_cast<int64_t>(expected.size()), file->Params->Size->value);
  }
}

// A file attached through the typed classes (a new embedded file stream
// with its parameters, /EF, a file specification in a new name tree) is
// listed by pdfdetach, which extracts the same bytes, after an incremental
// and after a full save.
TEST(EmbeddedFileCorpus, NewAttachmentIsListedByPdfdetach) {
  if (!HaveTools()) {
    GTEST_SKIP() << "pdfdetach or qpdf not installed";
  }
  const std::string folder = WorkDir("new-attachment");
  const std::string path = folder + "/doc.pdf";
  WriteFile(path, ReadFile(std::string(TOVI_CORPUS_DIR) + "/sample-files/001-trivial/minimal-document.pdf"));
  std::string bytes = "report line 1\nreport line 2\n";
  bytes += std::string("\0\x01\xff binary tail", 15);

  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full save" : "incremental save");
    const std::string target = folder + (full ? "/full.pdf" : "/incremental.pdf");
    {
      std::unique_ptr<ADP::Document> doc = OpenTypedFile(path, 10, nullptr, true);
      ADP::Stream_FilePtr file(new Stream_File());
      file->SetData(bytes);
      file->Subtype = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("text/plain"));
      file->Params.New();
      file->Params->Size = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(int64_t(bytes.size())));
      doc->AddNewObject(file);

      ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> spec(new ADP::Dictionary_FileSpecification());
      spec->F = "report.txt";
      spec->UF = ADP::TextString(u"report.txt");
      spec->EF.New();
      spec->EF->F = file;
      spec->EF->UF = file;
      doc->AddNewObject(spec);

      ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> root = doc->GetRoot();
      root.MarkModified();
      ASSERT_TRUE(root->Names.IsEmpty());
      root->Names.New();
      root->Names->EmbeddedFiles.New();
      root->Names->EmbeddedFiles->Names.push_back({"report.txt", spec});
      if (full)
        doc->SetFullSave();
      doc->SaveToFile(Wide(target), nullptr);
    }
    std::string list;
    EXPECT_EQ(0, AdpTestSupport::Run("pdfdetach -list " + Quote(target), &list));
    EXPECT_EQ("1 embedded files\n1: report.txt\n", list);
    const std::string extracted = folder + "/extracted.txt";
    ASSERT_EQ(0, AdpTestSupport::Run("pdfdetach -save 1 -o " + Quote(extracted) + " " + Quote(target)));
    EXPECT_EQ(bytes, ReadFile(extracted));
    std::string check;
    EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check " + Quote(target), &check)) << check;

    // Read back through the typed classes: the stream is stored compressed
    // (the writer chose its filter) and its parameters say its size.
    std::unique_ptr<ADP::Document> reread = OpenTypedFile(target, 10, nullptr, true);
    ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> root = reread->GetRoot();
    ADP::Stream_FilePtr file = root->Names->EmbeddedFiles->Names.at(0).Value->EF->GetFile();
    EXPECT_EQ(bytes, file->GetData());
    EXPECT_EQ("text/plain", file->Subtype->text);
    EXPECT_EQ(static_cast<int64_t>(bytes.size()), file->Params->Size->value);
  }
}

// Attachments under a crypt filter of their own (/EFF, opened on /AuthEvent
// /EFOpen or with the document), the rest under /StrF and /StmF: each file is
// encrypted by a script with its own ciphers. A file whose /EFF differs from
// /StmF is refused when opened; under one filter for all streams the
// attachment read through the typed classes is the script's bytes, and qpdf
// and pdfdetach extract the same bytes as well.
TEST(EmbeddedFileCorpus, AttachmentUnderItsOwnCryptFilterIsRefused) {
  const std::string script = std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_eff_fixture.py";
  if (AdpTestSupport::Run("/usr/bin/python3 -c 'import cryptography'") != 0) {
    GTEST_SKIP() << "python3-cryptography not installed";
  }
  const std::string folder = WorkDir("eff");
  ASSERT_EQ(0, AdpTestSupport::Run("/usr/bin/python3 " + Quote(script) + " --attachment > " +
                                   Quote(folder + "/expected.bin")));
  const std::string expected = ReadFile(folder + "/expected.bin");
  ASSERT_GT(expected.size(), 40u);
  struct Case {
    const char* stmF;
    const char* strF;
    const char* eff;
  };
  const Case cases[] = {
      {"AESV2", "AESV2", "Identity"}, // the attachment alone in clear
      {"Identity", "Identity", "AESV2"}, // the attachment alone encrypted
      {"Identity", "Identity", "V2"},
      {"V2", "V2", "AESV2"},
      {"AESV2", "Identity", "V2"},
      {"AESV2", "AESV2", "AESV2"}, // controls: one filter for all streams
      {"V2", "V2", "V2"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.stmF) + "-" + c.strF + "-" + c.eff;
    SCOPED_TRACE(what);
    const std::string path = folder + "/" + what + ".pdf";
    ASSERT_EQ(0, AdpTestSupport::Run("/usr/bin/python3 " + Quote(script) + " " + Quote(path) + " " + c.stmF + " " +
                                     c.strF + " " + c.eff));
    std::string key, name, data;
    const std::string code = CodeOf([&] {
      std::unique_ptr<ADP::Document> doc =
          OpenTypedFile(path, 10, std::make_shared<COS::StandardSecurityHandler>(""), true);
      ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> root = doc->GetRoot();
      if (root->Names.IsEmpty() || root->Names->EmbeddedFiles.IsEmpty())
        return;
      const auto& tree = root->Names->EmbeddedFiles;
      if (tree->Names.size() != 1)
        return;
      key = tree->Names[0].Key;
      const ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>& spec = tree->Names[0].Value;
      name = spec->F;
      if (spec->EF.IsEmpty() || spec->EF->GetFile().IsEmpty())
        return;
      data = spec->EF->GetFile()->GetData();
    });
    // The script names the attachments' filter apart unless it is the
    // streams' own cipher.
    if (std::string(c.eff) != c.stmF) {
      EXPECT_EQ("MUZ::ERR_NOT_IMPLEMENTED", code);
      EXPECT_EQ("", data);
      continue;
    }
    ASSERT_EQ("", code);
    // The name-tree key and the file name are strings (/StrF), the data the attachment's own.
    EXPECT_EQ("note.txt", key);
    EXPECT_EQ("note.txt", name);
    EXPECT_EQ(expected, data);
    if (!HaveTools())
      continue;
    std::string shown;
    EXPECT_EQ(0, AdpTestSupport::Run("qpdf --show-attachment=note.txt " + Quote(path), &shown));
    EXPECT_EQ(expected, shown);
    const std::string saved = folder + "/" + what + ".bin";
    ASSERT_EQ(0, AdpTestSupport::Run("pdfdetach -save 1 -o " + Quote(saved) + " " + Quote(path)));
    EXPECT_EQ(expected, ReadFile(saved));
  }
}

} // namespace EmbeddedFileStreamsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
