// Saving documents: choosing stream encodings, writing objects on their own
// and in object streams, the cross-reference section, completing a save, and
// whole saves of real files (checked with qpdf and pdftotext) that must leave
// the user's file intact when they fail.
#include "common/Errors.h"
#include "pdf/ErrorNames.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/FileSave.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/File.h"
#include "pdf/io/ReplacementFile.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SaveTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace SaveTest {

using COS::Document;
using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;
using DocumentTestSupport::Code;
using DocumentTestSupport::CodeOf;
using SaveTestSupport::Format;
using SaveTestSupport::MakeStream;
using SaveTestSupport::MemoryFile;
using SaveTestSupport::NewDocument;
using SaveTestSupport::Parse;
using SaveTestSupport::Text;
using SaveTestSupport::ValueText;
namespace FF = FileFixtures;

class Save : public DocumentTestSupport::LibraryTest {};

// ---- choosing encodings ----

struct EncodeCase {
  const char* name;
  PDFVersion version;
  std::string dictionary;
  std::string data;
  std::function<void(COS::Compression&)> settings; // may be empty
  bool newImageData;
  std::string code;    // expected failure, "" for none
  bool result;         // expected result when it does not fail
  std::string filter;  // /Filter afterwards ("<absent>" for none)
  std::string parms;   // /DecodeParms afterwards
  bool colorSpaceKept; // /ColorSpace and /CS still as given
};

std::vector<EncodeCase> EncodeCases() {
  const std::string rgb8 = "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                           "/ColorSpace /DeviceRGB >>";
  const std::string pixels(12, '\x7f');
  auto noStreams = [](COS::Compression& c) { c.StreamMethod = 1; };
  auto ascii85Only = [](COS::Compression& c) {
    c.StreamMethod = 1;
    c.ASCII85Wrap = true;
  };
  auto lossless = [](COS::Compression& c) { c.ImageMethod = 0; };
  auto noImages = [](COS::Compression& c) { c.ImageMethod = 2; };
  auto noBilevel = [](COS::Compression& c) { c.MonoImageMethod = 1; };
  return {
      {"EmptyData", PDF_1_4, "<< >>", "", nullptr, false, "", false, "<absent>", "<absent>", true},
      {"ExistingFilterKept", PDF_1_4, "<< /Filter /FlateDecode >>", "xyz", nullptr, false, "", false, "/FlateDecode",
       "<absent>", true},
      {"ContentFlate", PDF_1_4, "<< >>", "BT ET", nullptr, false, "", true, "/FlateDecode", "<absent>", true},
      {"ContentLZWBefore12", PDF_1_1, "<< >>", "BT ET", nullptr, false, "", true, "/LZWDecode", "<absent>", true},
      {"ASCII85WithoutCompression", PDF_1_4, "<< >>", "BT ET", ascii85Only, false, "", false, "/ASCII85Decode",
       "<absent>", true},
      {"NoCompression", PDF_1_4, "<< >>", "BT ET", noStreams, false, "", false, "<absent>", "<absent>", true},
      // Samples decoded from the file are never encoded lossily: lossless
      // Flate where the table would pick DCT or JPX.
      {"DecodedRGBImageStaysLossless", PDF_1_5, rgb8, pixels, nullptr, false, "", true, "/FlateDecode", "<absent>",
       true},
      {"NewRGBImageLossyDCT", PDF_1_4, rgb8, pixels, nullptr, true, "", true, "/DCTDecode", "<absent>", true},
      {"NewRGBImageLossyJPX", PDF_1_5, rgb8, pixels, nullptr, true, "", true, "/JPXDecode", "<absent>", true},
      {"LosslessSetting", PDF_1_5, rgb8, pixels, lossless, true, "", true, "/FlateDecode", "<absent>", true},
      {"ImagesNotCompressed", PDF_1_5, rgb8, pixels, noImages, true, "", false, "<absent>", "<absent>", true},
      {"SixteenBitsBefore15", PDF_1_4,
       "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 16 /ColorSpace /DeviceRGB >>",
       std::string(6, '\0'), lossless, false, Code(ERR_PDF_UNSUPPORTED_FEATURE), false, "<absent>", "<absent>", true},
      {"IndexedImageFlate", PDF_1_5,
       "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
       "/ColorSpace [/Indexed /DeviceRGB 1 <000000FFFFFF>] >>",
       std::string("\x00\x01\x01\x00", 4), nullptr, true, "", true, "/FlateDecode", "<absent>", true},
      {"MaskWithoutColorSpaceFlate", PDF_1_5, "<< /Type /XObject /Subtype /Image /Width 8 /Height 1 /ImageMask true >>",
       "\xAA", nullptr, true, "", true, "/FlateDecode", "<absent>", true},
      {"GrayMaskBilevelNotCompressed", PDF_1_5,
       "<< /Type /XObject /Subtype /Image /Width 8 /Height 1 /ImageMask true /ColorSpace /DeviceGray >>", "\xAA",
       noBilevel, false, "", false, "<absent>", "<absent>", false},
      {"RGBMaskRefused", PDF_1_5,
       "<< /Type /XObject /Subtype /Image /Width 8 /Height 1 /ImageMask true /ColorSpace /DeviceRGB >>", "\xAA",
       nullptr, false, Code(ERR_PDF_OBJECT_DAMAGED), false, "<absent>", "<absent>", true},
      {"SubtypeWithoutTypeIsPlain", PDF_1_5, "<< /Subtype /Image /Width 2 >>", "abc", nullptr, false, "", true,
       "/FlateDecode", "<absent>", true},
      {"Abbreviations", PDF_1_5, "<< /Type /XObject /Subtype /Image /W 2 /H 1 /BPC 8 /CS /G >>", "ab", nullptr, false,
       "", true, "/FlateDecode", "<absent>", true},
      {"MissingWidth", PDF_1_5, "<< /Type /XObject /Subtype /Image /Height 1 /BPC 8 /CS /G >>", "ab", nullptr, false,
       Code(ERR_PDF_OBJECT_DAMAGED), false, "<absent>", "<absent>", true},
      {"NegativeHeight", PDF_1_5, "<< /Type /XObject /Subtype /Image /W 1 /Height -1 /BPC 8 /CS /G >>", "ab", nullptr,
       false, Code(ERR_PDF_OBJECT_DAMAGED), false, "<absent>", "<absent>", true},
      {"BadBitsPerComponent", PDF_1_5, "<< /Type /XObject /Subtype /Image /W 1 /H 1 /BPC 3 /CS /G >>", "ab", nullptr,
       false, Code(ERR_PDF_OBJECT_DAMAGED), false, "<absent>", "<absent>", true},
      {"PatternColorSpaceRefused", PDF_1_5, "<< /Type /XObject /Subtype /Image /W 1 /H 1 /BPC 8 /CS /Pattern >>", "ab",
       nullptr, false, Code(ERR_PDF_OBJECT_DAMAGED), false, "<absent>", "<absent>", true},
      {"EmptyColorSpaceArray", PDF_1_5, "<< /Type /XObject /Subtype /Image /W 1 /H 1 /BPC 8 /CS [] >>", "ab", nullptr,
       false, Code(ERR_PDF_OBJECT_DAMAGED), false, "<absent>", "<absent>", true},
  };
}

class Encode : public DocumentTestSupport::LibraryTest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(Encode, ChoosesAndRecordsFilters) {
  const EncodeCase& c = GetParam();
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(c.version, false, false));
  if (c.settings) {
    COS::Compression settings = doc->GetCompression();
    c.settings(settings);
    doc->SetCompression(settings);
  }
  Object stream = MakeStream(c.dictionary, c.data);
  const Object before = stream;
  bool result = false;
  const std::string code = CodeOf([&] { result = doc->EncodeIndirectObject(stream, nullptr, false, c.newImageData); });
  EXPECT_EQ(code, c.code);
  if (c.code.empty()) {
    EXPECT_EQ(result, c.result);
  }
  EXPECT_EQ(ValueText(stream, "Filter"), c.filter);
  EXPECT_EQ(ValueText(stream, "DecodeParms"), c.parms);
  EXPECT_EQ(stream.dictionary.Contains("ColorSpace") || stream.dictionary.Contains("CS"),
            before.dictionary.Contains("ColorSpace") || before.dictionary.Contains("CS") ? c.colorSpaceKept : false);
  if (ValueText(stream, "Filter") == ValueText(before, "Filter")) {
    EXPECT_EQ(stream.text, before.text) << "data changed without a filter recorded";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Encode, ::testing::ValuesIn(EncodeCases()),
                         [](const ::testing::TestParamInfo<EncodeCase>& info) { return info.param.name; });

TEST_F(Save, EncodedStreamsDecodeToTheirData) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, false, false));
  COS::Compression settings = doc->GetCompression();
  settings.ASCII85Wrap = true;
  doc->SetCompression(settings);
  std::string data;
  for (int i = 0; i < 2000; ++i)
    data += "q 1 0 0 1 " + std::to_string(i) + " 0 cm (x) Tj Q\n";
  Object stream = MakeStream("<< >>", data);
  EXPECT_TRUE(doc->EncodeIndirectObject(stream, nullptr, false));
  EXPECT_EQ(ValueText(stream, "Filter"), "[ /ASCII85Decode /FlateDecode ]");
  EXPECT_EQ(ValueText(stream, "DecodeParms"), "[ null null ]");
  EXPECT_NE(stream.text, data);
  EXPECT_TRUE(doc->DecodeIndirectObject(stream));
  EXPECT_EQ(stream.text, data);

  // Every lossless filter type on its own, decoded again by the document.
  for (Document::FilterType type :
       {Document::ASCIIHex, Document::ASCII85, Document::LZW, Document::Flate, Document::RunLength}) {
    Object one = MakeStream("<< >>", data);
    EXPECT_TRUE(doc->EncodeIndirectObjectInternal(one, type, false, 0, 0, 0, std::string())) << type;
    EXPECT_TRUE(doc->DecodeIndirectObject(one)) << type;
    EXPECT_EQ(one.text, data) << type;
  }
}

TEST_F(Save, NewFilterGoesInFrontOfTheChain) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, false, false));
  struct ChainCase {
    std::string dictionary, code, filter, parms;
  };
  const std::vector<ChainCase> cases = {
      {"<< /Filter [/A /B] >>", "", "[ /FlateDecode /A /B ]", "[ null null null ]"},
      {"<< /Filter /A /DecodeParms << /K 1 >> >>", "", "[ /FlateDecode /A ]", "[ null << /K 1 >> ]"},
      {"<< /Filter /A >>", "", "[ /FlateDecode /A ]", "[ null null ]"},
      {"<< /Filter [/A] /DecodeParms [null null] >>", Code(ERR_PDF_OBJECT_DAMAGED), "[ /A ]", "[ null null ]"},
      {"<< /Filter /A /DecodeParms 5 >>", Code(ERR_PDF_OBJECT_DAMAGED), "/A", "5"},
      {"<< /Filter 7 >>", Code(ERR_PDF_OBJECT_DAMAGED), "7", "<absent>"},
  };
  for (const ChainCase& c : cases) {
    Object stream = MakeStream(c.dictionary, "data");
    EXPECT_EQ(CodeOf([&] { doc->EncodeIndirectObjectInternal(stream, Document::Flate, false, 0, 0, 0, ""); }), c.code)
        << c.dictionary;
    EXPECT_EQ(ValueText(stream, "Filter"), c.filter) << c.dictionary;
    EXPECT_EQ(ValueText(stream, "DecodeParms"), c.parms) << c.dictionary;
    if (!c.code.empty()) {
      EXPECT_EQ(stream.text, "data") << "data changed although the filter was refused";
    }
  }
}

TEST_F(Save, FilterConditionsAreCheckedBeforeAnythingChanges) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_1, false, false));
  struct ConditionCase {
    Document::FilterType type;
    bool image;
    std::string code;
  };
  const std::vector<ConditionCase> cases = {
      {Document::Flate, false, Code(ERR_INCONSISTENCY)},    // before PDF 1.2
      {Document::DCT, false, Code(ERR_INCONSISTENCY)},      // not an image
      {Document::JBIG2, true, Code(ERR_INCONSISTENCY)},     // before PDF 1.4
      {Document::JPX, true, Code(ERR_INCONSISTENCY)},       // before PDF 1.5
      {Document::Crypt, false, Code(ERR_INCONSISTENCY)},    // before 1.5, no handler
      {Document::CCITTFax, false, Code(ERR_INCONSISTENCY)}, // not an image
  };
  for (const ConditionCase& c : cases) {
    Object stream = MakeStream("<< >>", "samples");
    EXPECT_EQ(CodeOf([&] { doc->EncodeIndirectObjectInternal(stream, c.type, c.image, 1, 1, 8, "DeviceGray"); }),
              c.code)
        << c.type;
    EXPECT_EQ(stream.text, "samples");
    EXPECT_FALSE(stream.dictionary.Contains("Filter"));
  }
  Object notStream = *Parse("<< /A 1 >>");
  EXPECT_EQ(CodeOf([&] { doc->EncodeIndirectObjectInternal(notStream, Document::ASCIIHex, false, 0, 0, 0, ""); }),
            Code(ERR_OBJ_NOT_SUPPORTED_OPERATION));
}

TEST_F(Save, CryptMarkingNeedsACryptFilterDocument) {
  // A handler that encrypts only strings makes a /V 4 dictionary with crypt
  // filters; the file keeps the version it was made with.
  auto handler = std::make_shared<COS::StandardSecurityHandler>("u", "o", 0xFFFFFFFC, true, false, false,
                                                                COS::SecurityHandler::KeyLength128);
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_5, false, false), handler);
  EXPECT_EQ(doc->GetFormat().Version, PDF_1_5);
  Object stream = MakeStream("<< >>", "some content");
  EXPECT_TRUE(doc->EncodeIndirectObject(stream, nullptr, true));
  EXPECT_EQ(ValueText(stream, "Filter"), "[ /Crypt /FlateDecode ]");
  EXPECT_EQ(ValueText(stream, "DecodeParms"), "[ << /Name /Identity >> null ]");

  // RC4 documents (/V 2) have no crypt filters to mark with.
  auto rc4 = std::make_shared<COS::StandardSecurityHandler>("u", "o", 0xFFFFFFFC, true, true, true,
                                                            COS::SecurityHandler::KeyLength128);
  Document::Ptr v2 = NewDocument(std::make_shared<MemoryFile>(), Format(PDF_1_5, false, false), rc4);
  Object plain = MakeStream("<< >>", "some content");
  EXPECT_EQ(CodeOf([&] { v2->EncodeIndirectObjectInternal(plain, Document::Crypt, false, 0, 0, 0, ""); }),
            Code(ERR_INCONSISTENCY));
  EXPECT_TRUE(v2->EncodeIndirectObject(plain, nullptr, true)); // compressed, no crypt step
  EXPECT_EQ(ValueText(plain, "Filter"), "/FlateDecode");
}

TEST_F(Save, StringsOnlyEncryptionNeverPacksObjects) {
  // Strings encrypted, streams in clear: an object stream would carry the
  // strings of its members in clear, so every object goes on its own.
  auto handler = std::make_shared<COS::StandardSecurityHandler>("u", "o", 0xFFFFFFFC, true, false, false,
                                                                COS::SecurityHandler::KeyLength128);
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, true, true), handler);
  const ObjID secret = doc->CreateIndirectObject();
  doc->WriteIndirectObject(secret, *Parse("<< /Secret (a secret text) >>"));
  EXPECT_EQ(doc->CRTGetObjEntry(secret).Container, 0u);
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog >>"));
  ASSERT_TRUE(doc->Finalize(nullptr));
  EXPECT_EQ(file->bytes.find("a secret text"), std::string::npos) << "a string in clear";
  EXPECT_EQ(file->bytes.find("/ObjStm"), std::string::npos);
}

// ---- writing objects ----

TEST_F(Save, ObjectBlocksAndTheirOffsets) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_4, false, false));
  const std::string header = file->bytes;
  ASSERT_EQ(header.size(), 17u);
  const ObjID page = doc->CreateIndirectObject();
  doc->WriteIndirectObject(page, *Parse("<< /Type /Page >>"));
  // The header ends in a line break: no separator before the first object.
  EXPECT_EQ(file->bytes.substr(17), "3 0 obj\r\n<< /Type /Page >> \r\nendobj\r\n");
  EXPECT_EQ(doc->CRTGetObjEntry(page).Pos, 17);

  // After output that does not end in white space, a line break separates.
  file->PutChars(file->GetSize(), std::string("%%EOF"));
  const int64_t end = file->GetSize();
  doc->WriteIndirectObject(page, *Parse("<< /Type /Page /Rotate 90 >>"));
  EXPECT_EQ(file->bytes.substr(end, 11), "\r\n3 0 obj\r\n");
  EXPECT_EQ(doc->CRTGetObjEntry(page).Pos, end + 2);

  // Streams, later generations and the catalog are written on their own in
  // every version.
  EXPECT_EQ(CodeOf([&] { doc->WriteIndirectObject(ObjID(0, 0), *Parse("1")); }), Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_EQ(CodeOf([&] { doc->WriteIndirectObjectInternal(ObjID(0, 0), *Parse("1")); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { doc->WriteIndirectObjectInternal(page, Object(ObjID(1, 0))); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { doc->WriteIndirectObject(ObjID(99, 0), *Parse("1")); }), Code(ERR_OBJECT_NOT_FOUND));
}

TEST_F(Save, CatalogAndInformationAreCorrectedOnACopy) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_6, false, false));
  const ObjectPtr catalog = Parse("<< /Version (1.4) /Pages 3 0 R /Extra /Kept >>");
  const std::string callerText = Text(*catalog);
  doc->WriteIndirectObject(doc->GetRootObjID(), *catalog);
  EXPECT_EQ(Text(*catalog), callerText) << "the caller's object changed";
  EXPECT_NE(file->bytes.find("<< /Version /1.6 /Pages 3 0 R /Extra /Kept /Type /Catalog >>"), std::string::npos)
      << file->bytes;
  const ObjectPtr info = Parse("<< /Title (T) /Producer (someone) >>");
  doc->WriteIndirectObject(doc->GetInfoObjID(), *info);
  EXPECT_NE(file->bytes.find("<< /Title (T) /Producer (" + GetLibraryInfo() + ") >>"), std::string::npos);
  // A catalog that already says both is written as it is.
  const size_t before = file->bytes.size();
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog /Version /1.6 >>"));
  EXPECT_NE(file->bytes.find("<< /Type /Catalog /Version /1.6 >>", before), std::string::npos);
}

TEST_F(Save, ObjectStreamsFillFlushAndReadBack) {
  auto file = std::make_shared<MemoryFile>();
  COS::Options options;
  options.MaxObjStmObjects = 2;
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, true, false), nullptr, options);
  const ObjID a = doc->CreateIndirectObject(), b = doc->CreateIndirectObject(), c = doc->CreateIndirectObject();
  const ObjID stream = doc->CreateIndirectObject();
  doc->WriteIndirectObject(a, *Parse("<< /Name (first) >>"));
  EXPECT_EQ(file->bytes.size(), 17u) << "a packed object reaches the file only with its stream";
  EXPECT_EQ(doc->CRTGetObjEntry(a).Index, 0u);
  // Readable from memory while its stream is open.
  EXPECT_EQ(Text(*doc->GetObject(a)), "<< /Name (first) >>");
  doc->WriteIndirectObject(b, *Parse("<< /Name (second) >>"));
  // The limit of 2 wrote the stream at once.
  const COS::ObjNo firstContainer = doc->CRTGetObjEntry(a).Container;
  EXPECT_NE(firstContainer, 0u);
  EXPECT_EQ(doc->CRTGetObjEntry(b).Container, firstContainer);
  EXPECT_EQ(doc->CRTGetObjEntry(b).Index, 1u);
  const std::string objStm = file->bytes.substr(17);
  const std::string firstText = "<< /Name (first) >> ";
  const std::string pairs =
      std::to_string(a.number) + " 0 " + std::to_string(b.number) + " " + std::to_string(firstText.size()) + " ";
  EXPECT_NE(objStm.find("/Type /ObjStm /N 2 /First " + std::to_string(pairs.size())), std::string::npos) << objStm;
  EXPECT_NE(objStm.find("stream\n" + pairs + firstText + "<< /Name (second) >> "), std::string::npos) << objStm;
  // Streams, the catalog and generation 1 go on their own.
  doc->WriteIndirectObject(stream, MakeStream("<< >>", "data"));
  EXPECT_EQ(doc->CRTGetObjEntry(stream).Container, 0u);
  doc->WriteIndirectObject(c, *Parse("[1 2 3]"));
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog >>"));
  EXPECT_EQ(doc->CRTGetObjEntry(doc->GetRootObjID()).Container, 0u);
  const COS::ObjNo secondContainer = doc->CRTGetObjEntry(c).Container;
  EXPECT_NE(secondContainer, firstContainer);
  // Object stream numbers are the document's own, hidden from callers.
  EXPECT_EQ(CodeOf([&] { doc->WriteIndirectObject(ObjID(firstContainer, 0), *Parse("1")); }),
            Code(ERR_OBJECT_NOT_FOUND));
  EXPECT_TRUE(doc->Finalize(nullptr));

  DocumentTestSupport::Opened back = DocumentTestSupport::Open(file->bytes);
  EXPECT_EQ(SaveTestSupport::CheckOffsets(*back.doc, file->bytes), "");
  EXPECT_EQ(Text(*back->GetObject(a)), "<< /Name (first) >>");
  EXPECT_EQ(Text(*back->GetObject(b)), "<< /Name (second) >>");
  EXPECT_EQ(Text(*back->GetObject(c)), "[ 1 2 3 ]");
  EXPECT_EQ(back->GetObject(stream)->text, "data");
}

TEST_F(Save, AFailedObjectStreamFlushTakesTheSaveBack) {
  auto file = std::make_shared<MemoryFile>();
  COS::Options options;
  options.MaxObjStmObjects = 2;
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, true, true), nullptr, options);
  const ObjID a = doc->CreateIndirectObject(), b = doc->CreateIndirectObject(), s = doc->CreateIndirectObject();
  const std::vector<COS::CRTEntry> table = doc->GetCRT();
  const std::vector<COS::ObjNo> internal = doc->GetInternalObjNos();
  doc->WriteIndirectObject(s, MakeStream("<< >>", "stream written before the failure"));
  ASSERT_TRUE(doc->IsSaveInProgress());
  doc->WriteIndirectObject(a, *Parse("<< /A 1 >>"));
  file->SetBudget(file->GetSize() + 10); // the object stream does not fit
  EXPECT_EQ(CodeOf([&] { doc->WriteIndirectObject(b, *Parse("<< /B 2 >>")); }), Code(ERR_FILE_IO));
  // Taken back whole: the stream as before the save, no entry pointing at an
  // object that was not written, no object stream open.
  EXPECT_FALSE(doc->IsSaveInProgress());
  EXPECT_EQ(file->bytes.size(), 17u);
  ASSERT_EQ(doc->GetCRT().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(doc->GetCRT()[i], table[i]) << i;
    EXPECT_EQ(doc->GetCRT()[i].Flags, table[i].Flags) << i;
  }
  EXPECT_EQ(doc->GetInternalObjNos(), internal);
  EXPECT_TRUE(doc->IsModified());

  // With room again the whole save works and gives a sound file.
  file->SetBudget(-1);
  doc->WriteIndirectObject(s, MakeStream("<< >>", "stream written after"));
  doc->WriteIndirectObject(a, *Parse("<< /A 1 >>"));
  doc->WriteIndirectObject(b, *Parse("<< /B 2 >>"));
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog >>"));
  EXPECT_TRUE(doc->Finalize(nullptr));
  DocumentTestSupport::Opened back = DocumentTestSupport::Open(file->bytes);
  EXPECT_EQ(SaveTestSupport::CheckOffsets(*back.doc, file->bytes), "");
  EXPECT_EQ(Text(*back->GetObject(b)), "<< /B 2 >>");
  EXPECT_EQ(back->GetObject(s)->text, "stream written after");
}

TEST_F(Save, AFailedFinalizeCutsTheUpdateOff) {
  // An incremental update that does not fit: every failure point of a save
  // (objects, object stream, section, tail) leaves the old bytes and table.
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr created = NewDocument(file, Format(PDF_1_7, true, true));
  SaveTestSupport::WriteOnePage(*created, "Hello");
  ASSERT_TRUE(created->Finalize(nullptr));
  const std::string saved = file->bytes;
  created.reset();

  for (int64_t room = 0; room < 700; room += 25) {
    auto again = std::make_shared<MemoryFile>();
    again->bytes = saved;
    Document::Ptr doc = std::make_shared<Document>(again, false, nullptr, 0, COS::Options(), nullptr);
    const std::vector<COS::CRTEntry> table = doc->GetCRT();
    const int64_t lastXRef = doc->GetLastXRefPos();
    again->SetBudget(static_cast<int64_t>(saved.size()) + room);
    const std::string code = CodeOf([&] {
      COS::SaveIncrementalInPlace(
          *doc,
          [](Document& d) {
            ObjectPtr info = d.GetObject(d.GetInfoObjID());
            info->dictionary.Set("Title", std::make_shared<Object>(std::string("a new title"), false));
            d.WriteIndirectObject(d.GetInfoObjID(), *info);
            const ObjID extra = d.CreateIndirectObject();
            d.WriteIndirectObject(extra, *Parse("<< /Extra true >>"));
          },
          nullptr);
    });
    if (code.empty()) {
      // Enough room: the update is complete and sound.
      EXPECT_EQ(again->bytes.compare(0, saved.size(), saved), 0);
      DocumentTestSupport::Opened back = DocumentTestSupport::Open(again->bytes);
      EXPECT_EQ(SaveTestSupport::CheckOffsets(*back.doc, again->bytes), "");
      break;
    }
    EXPECT_EQ(code, Code(ERR_FILE_IO)) << room;
    EXPECT_TRUE(again->bytes == saved) << "room " << room << ": the file kept part of a failed update";
    EXPECT_EQ(doc->GetLastXRefPos(), lastXRef);
    EXPECT_FALSE(doc->IsSaveInProgress());
    // The number allocated inside the save is given back with it.
    ASSERT_EQ(doc->GetCRT().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(doc->GetCRT()[i], table[i]) << i;
    }
  }
}

// ---- the cross-reference section ----

TEST_F(Save, ClassicSectionOfANewDocument) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_4, false, false));
  doc->CreateIndirectObject(ObjID(5, 0));             // numbers 0, 1, 2 and 5: 3 and 4 are gaps
  const ObjID reserved = doc->CreateIndirectObject(); // 3, never written
  EXPECT_EQ(reserved, ObjID(3, 0));
  doc->WriteIndirectObject(ObjID(5, 0), *Parse("(five)"));
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog >>"));
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string& bytes = file->bytes;
  const size_t xref = bytes.rfind("xref\r\n");
  ASSERT_NE(xref, std::string::npos);
  // 3 was reserved but never written: free with generation 1; 4 filled in.
  const std::string table = bytes.substr(xref, 6 + 5 + 6 * 20);
  EXPECT_EQ(table.substr(0, 11), "xref\r\n0 6\r\n");
  EXPECT_EQ(table.substr(11, 20), "0000000003 65535 f\r\n");
  EXPECT_EQ(table.substr(11 + 3 * 20, 20), "0000000004 00001 f\r\n");
  EXPECT_EQ(table.substr(11 + 4 * 20, 20), "0000000000 00000 f\r\n");
  EXPECT_EQ(table.substr(11 + 5 * 20, 8 + 12), std::string(10 - std::to_string(doc->CRTGetEntry(5).Pos).size(), '0') +
                                                   std::to_string(doc->CRTGetEntry(5).Pos) + " 00000 n\r\n");
  const size_t trailer = bytes.find("trailer\r\n<< /Size 6 /Root 1 0 R /Info 2 0 R /ID [ (", xref);
  EXPECT_NE(trailer, std::string::npos) << bytes.substr(xref);
  EXPECT_EQ(bytes.find("/Prev"), std::string::npos);
  // The tail names the section.
  const std::string tail = "\r\nstartxref " + std::to_string(xref) + "\r\n%%EOF\r\n";
  EXPECT_EQ(bytes.compare(bytes.size() - tail.size(), tail.size(), tail), 0);
  EXPECT_EQ(doc->GetLastXRefPos(), static_cast<int64_t>(xref));

  // An incremental section lists the changed entries and points back.
  const std::string first = bytes;
  doc->WriteIndirectObject(ObjID(5, 0), *Parse("(five again)"));
  ASSERT_TRUE(doc->Finalize(nullptr));
  EXPECT_EQ(file->bytes.compare(0, first.size(), first), 0);
  const size_t second = file->bytes.rfind("xref\r\n");
  // Free entries after the first are listed in every section; 5 changed.
  EXPECT_EQ(file->bytes.substr(second, 11), "xref\r\n3 3\r\n");
  EXPECT_NE(file->bytes.find("/Prev " + std::to_string(xref), second), std::string::npos);
  DocumentTestSupport::Opened back = DocumentTestSupport::Open(file->bytes);
  EXPECT_EQ(Text(*back->GetObject(ObjID(5, 0))), "(five again)");
  EXPECT_FALSE(back->CheckIfIndirectObjectExists(ObjID(3, 0)));
}

TEST_F(Save, OnlyChangedEntriesAreListedWithoutAPreviousSection) {
  // A section without /Prev lists what is marked changed, not the whole
  // table: an entry nothing marked stays out even in the first section.
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_4, false, false));
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog >>"));
  const ObjID last = doc->CreateIndirectObject();
  doc->WriteIndirectObject(last, *Parse("(last)"));
  ASSERT_EQ(doc->GetLastXRefPos(), -1);
  doc->CRTGetEntry(last.number).ClearChanged();
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string& bytes = file->bytes;
  const size_t xref = bytes.rfind("xref\r\n");
  ASSERT_NE(xref, std::string::npos);
  EXPECT_EQ(bytes.substr(xref, 6 + std::to_string(last.number).size() + 4),
            "xref\r\n0 " + std::to_string(last.number) + "\r\n");
  EXPECT_NE(bytes.find("/Size " + std::to_string(last.number + 1), xref), std::string::npos);
  EXPECT_EQ(bytes.find("/Prev"), std::string::npos);
}

TEST_F(Save, TwoEntriesOfOneNumberFailTheSectionAndWriteNothing) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_4, false, false));
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog >>"));
  const ObjID third = doc->CreateIndirectObject();
  doc->WriteIndirectObject(third, *Parse("(three)"));
  doc->CRTGetEntry(third.number).ID.number = third.number - 1;
  const std::string before = file->bytes;
  try {
    const bool saved = doc->Finalize(nullptr);
    ADD_FAILURE() << "a table with two entries of one number was saved: " << saved;
  } catch (const KOB::Errors& errors) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().GetCode(), Code(ERR_INCONSISTENCY));
    EXPECT_EQ(errors.back().GetData1(), L"");
    EXPECT_EQ(errors.back().GetData2(), L"");
  }
  EXPECT_EQ(file->bytes.find("xref"), std::string::npos);
}

TEST_F(Save, RepairedDocumentGetsACompleteSection) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr created = NewDocument(file, Format(PDF_1_4, false, false));
  SaveTestSupport::WriteOnePage(*created, "repaired");
  ASSERT_TRUE(created->Finalize(nullptr));
  created.reset();
  // startxref no longer names the section: the file opens through repair,
  // with no previous section to point back to.
  std::string damaged = file->bytes;
  const size_t at = damaged.rfind("startxref ") + 10;
  damaged.replace(at, damaged.find('\r', at) - at, "99999999"); // past the end
  auto again = std::make_shared<MemoryFile>();
  again->bytes = damaged;
  Document::Ptr doc = std::make_shared<Document>(again, false, nullptr, 0, COS::Options(), nullptr);
  ASSERT_TRUE(doc->WasRepaired());
  doc->WriteIndirectObject(doc->GetInfoObjID(), *Parse("<< /Title (after repair) >>"));
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string& bytes = again->bytes;
  const size_t section = bytes.rfind("xref\r\n");
  ASSERT_NE(section, std::string::npos);
  EXPECT_EQ(bytes.substr(section, 11), "xref\r\n0 7\r\n") << "every entry, from 0";
  EXPECT_EQ(bytes.find("/Prev", section), std::string::npos);
  DocumentTestSupport::Opened back = DocumentTestSupport::Open(bytes);
  EXPECT_FALSE(back->WasRepaired());
  EXPECT_EQ(SaveTestSupport::CheckOffsets(*back.doc, bytes), "");
  EXPECT_EQ(ValueText(*back->GetObject(back->GetInfoObjID()), "Title"), "(after repair)");
}

TEST_F(Save, CrossReferenceStreamSection) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, true, false));
  SaveTestSupport::WriteOnePage(*doc, "stream section");
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string& bytes = file->bytes;
  const size_t startxref = bytes.rfind("startxref ");
  const int64_t section = std::stoll(bytes.substr(startxref + 10));
  // startxref points at the stream object's header itself.
  const std::string header = bytes.substr(static_cast<size_t>(section), 20);
  EXPECT_TRUE(header.find(" 0 obj\r\n<< /Length") != std::string::npos) << header;
  EXPECT_NE(bytes.find("/Type /XRef /Size"), std::string::npos);
  // Small file: offsets below 65,536, and entry 0 has generation 65535.
  EXPECT_NE(bytes.find("/W [ 1 2 2 ]"), std::string::npos) << bytes.substr(static_cast<size_t>(section));
  DocumentTestSupport::Opened back = DocumentTestSupport::Open(bytes);
  EXPECT_EQ(SaveTestSupport::CheckOffsets(*back.doc, bytes), "");
  // Each such save takes one more number for its own stream.
  const ObjectPtr trailerSize = Parse(bytes.substr(bytes.find("/Size ", section) + 6, 3));
  // The catalog goes on its own, so only the section's stream takes a number.
  doc->WriteIndirectObject(doc->GetRootObjID(), *doc->GetObject(doc->GetRootObjID()));
  ASSERT_TRUE(doc->Finalize(nullptr));
  const size_t last = file->bytes.rfind("/Size ");
  EXPECT_EQ(Parse(file->bytes.substr(last + 6, 3))->ToInt(), trailerSize->ToInt() + 1);
}

TEST_F(Save, CrossReferenceStreamAfterAFileWithoutAFinalLineEnd) {
  // A file whose last byte is not white space, and an update that writes no
  // object (only frees one): the section's stream is the first thing
  // appended, so a line break must go in front of it. Its own entry in the
  // section and startxref must name the object's header, not the line break.
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr created = NewDocument(file, Format(PDF_1_7, true, false));
  SaveTestSupport::WriteOnePage(*created, "no final line end");
  const ObjID spare = created->CreateIndirectObject();
  created->WriteIndirectObject(spare, MakeStream("<< >>", "spare")); // a stream: never packed
  ASSERT_TRUE(created->Finalize(nullptr));
  created.reset();
  std::string bytes = file->bytes;
  ASSERT_EQ(bytes.substr(bytes.size() - 7), "%%EOF\r\n");
  bytes.resize(bytes.size() - 2);
  auto again = std::make_shared<MemoryFile>();
  again->bytes = bytes;
  Document::Ptr doc = std::make_shared<Document>(again, false, nullptr, 0, COS::Options(), nullptr);
  ASSERT_FALSE(doc->WasRepaired());
  ASSERT_TRUE(doc->GetFormat().CRTStreams);
  doc->DeleteIndirectObject(spare);
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string& saved = again->bytes;
  ASSERT_EQ(saved.substr(bytes.size(), 2), "\r\n") << "a line break after %%EOF";
  const size_t startxref = saved.rfind("startxref ");
  const int64_t section = std::stoll(saved.substr(startxref + 10));
  EXPECT_EQ(section, static_cast<int64_t>(bytes.size()) + 2) << saved.substr(bytes.size());
  EXPECT_NE(saved.substr(static_cast<size_t>(section), 20).find(" 0 obj\r\n"), std::string::npos);
  DocumentTestSupport::Opened back = DocumentTestSupport::Open(saved);
  EXPECT_FALSE(back->WasRepaired());
  // Every entry, the section's own stream among them, names its header.
  EXPECT_EQ(SaveTestSupport::CheckOffsets(*back.doc, saved), "");
  EXPECT_FALSE(back->CheckIfIndirectObjectExists(spare));
}

// An output stream that has grown past ten digits of offset without holding
// the bytes: from `gapStart` up to `far` it reads blanks it does not store.
class FarFile : public IO::Stream {
public:
  void JumpTo(int64_t offset) {
    m_gapStart = static_cast<int64_t>(m_bytes.size());
    m_far = offset;
  }
  char GetChar(int64_t pos) const override {
    if (pos < 0 || pos >= GetSize())
      MUZ_THROW(ERR_WRONG_PARAM);
    if (pos < m_gapStart)
      return m_bytes[static_cast<size_t>(pos)];
    if (pos < m_far)
      return ' ';
    return m_bytes[static_cast<size_t>(pos - m_far + m_gapStart)];
  }
  void GetChars(int64_t pos, size_t count, std::string& out) const override {
    out.resize(count);
    GetChars(pos, count, &out[0]);
  }
  void GetChars(int64_t pos, size_t count, char* out) const override {
    for (size_t i = 0; i < count; ++i)
      out[i] = GetChar(pos + static_cast<int64_t>(i));
  }
  int64_t GetSize() const override { return static_cast<int64_t>(m_bytes.size()) + m_far - m_gapStart; }
  int64_t FindString(const std::string&, int64_t, int64_t, Direction) const override { MUZ_THROW(ERR_WRONG_PARAM); }
  void PutChar(int64_t pos, char value) override { PutChars(pos, &value, 1); }
  void PutChars(int64_t pos, const std::string& b) override { PutChars(pos, b.data(), b.size()); }
  void PutChars(int64_t pos, const char* b, size_t count) override {
    if (pos != GetSize() && (pos < 0 || pos + static_cast<int64_t>(count) > m_gapStart))
      MUZ_THROW(ERR_WRONG_PARAM); // appends, or overwrites before the gap
    const size_t at = static_cast<size_t>(pos == GetSize() ? static_cast<int64_t>(m_bytes.size()) : pos);
    if (at + count > m_bytes.size())
      m_bytes.resize(at + count);
    m_bytes.replace(at, count, b, count);
  }
  bool IsReadOnly() const override { return false; }
  bool Resize(int64_t size, char) override {
    if (size == GetSize())
      return false;
    if (size < m_far) {
      m_bytes.resize(static_cast<size_t>(std::min(size, m_gapStart)));
      m_gapStart = m_far = static_cast<int64_t>(m_bytes.size());
    } else {
      m_bytes.resize(static_cast<size_t>(size - m_far + m_gapStart));
    }
    return true;
  }
  void Flush() override {}

private:
  std::string m_bytes;
  int64_t m_gapStart = 0;
  int64_t m_far = 0;
};

TEST_F(Save, ClassicTableRefusesAnOffsetOfMoreThanTenDigits) {
  // An entry line has room for ten digits: an object written beyond that
  // offset cannot be listed, and a longer line would make the whole table
  // unreadable while the save reported success.
  auto file = std::make_shared<FarFile>();
  Document::Ptr doc = std::make_shared<Document>(file, false, Format(PDF_1_4, false, false), nullptr, ObjID(),
                                                 ObjID(), std::string(), std::string(), 0, COS::Options());
  SaveTestSupport::WriteOnePage(*doc, "far");
  file->JumpTo(10000000000LL);
  doc->WriteIndirectObject(doc->GetInfoObjID(), *Parse("<< /Title (far) >>"));
  EXPECT_EQ(CodeOf([&] { doc->Finalize(nullptr); }), Code(ERR_OUT_OF_RANGE));
}

TEST_F(Save, SwitchStreamCopiesAndMoves) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_4, false, false));
  SaveTestSupport::WriteOnePage(*doc, "switched");
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string original = file->bytes;
  EXPECT_EQ(CodeOf([&] { doc->SwitchStream(file, nullptr); }), ""); // the same stream: nothing
  EXPECT_FALSE(doc->IsSaveInProgress());
  auto notEmpty = std::make_shared<MemoryFile>();
  notEmpty->bytes = "x";
  EXPECT_EQ(CodeOf([&] { doc->SwitchStream(notEmpty, nullptr); }), Code(ERR_WRONG_PARAM));
  auto readOnly = std::make_shared<MemoryFile>();
  readOnly->SetReadOnly(true);
  EXPECT_EQ(CodeOf([&] { doc->SwitchStream(readOnly, nullptr); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(CodeOf([&] { doc->SwitchStream(nullptr, nullptr); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(doc->GetStream(), file);

  auto copy = std::make_shared<MemoryFile>();
  doc->SwitchStream(copy, nullptr);
  EXPECT_EQ(copy->bytes, original);
  // Copied through a buffer of 512 bytes: a file of 1,300 bytes goes as 512,
  // 512 and 276.
  EXPECT_EQ(copy->writes, static_cast<int64_t>((original.size() + 511) / 512)) << original.size();
  EXPECT_EQ(doc->GetStream(), copy);
  doc->WriteIndirectObject(doc->GetInfoObjID(), *Parse("<< /Title (copy) >>"));
  ASSERT_TRUE(doc->Finalize(nullptr));
  EXPECT_EQ(file->bytes, original) << "the old stream was written to";
  EXPECT_EQ(copy->bytes.compare(0, original.size(), original), 0);

  // A switch whose save fails goes back to the old stream.
  auto tooSmall = std::make_shared<MemoryFile>(static_cast<int64_t>(copy->bytes.size()) + 20);
  doc->SwitchStream(tooSmall, nullptr);
  EXPECT_NE(CodeOf([&] {
              doc->WriteIndirectObject(doc->GetInfoObjID(), *Parse("<< /Title (fails) >>"));
              doc->Finalize(nullptr);
            }),
            "");
  EXPECT_EQ(doc->GetStream(), copy);
  EXPECT_FALSE(doc->IsSaveInProgress());
}

// ---- completing a save ----

TEST_F(Save, FinalizeDoesNothingForAnUnmodifiedDocument) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_7, true, true));
  SaveTestSupport::WriteOnePage(*doc, "x");
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string saved = file->bytes;
  file->SetReadOnly(true);
  EXPECT_FALSE(doc->Finalize(nullptr));
  EXPECT_EQ(file->bytes, saved);
  // Modified but on a read-only stream: refused before anything is written.
  doc->CreateIndirectObject();
  EXPECT_EQ(CodeOf([&] { doc->Finalize(nullptr); }), Code(ERR_FILE_READ_ONLY));
  EXPECT_EQ(file->bytes, saved);
}

TEST_F(Save, FinalizeNeedsTheCatalogAndWritesADefaultInfo) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_4, false, false), nullptr, COS::Options(), 5);
  EXPECT_EQ(CodeOf([&] { doc->Finalize(nullptr); }), Code(ERR_OBJ_NOT_SUPPORTED_OPERATION));
  EXPECT_EQ(file->bytes.size(), 17u);
  doc->TakeSnapshot();
  doc->CreateIndirectObject();
  EXPECT_EQ(doc->GetUndoSteps(), 1u);
  doc->WriteIndirectObject(doc->GetRootObjID(), *Parse("<< /Type /Catalog >>"));
  ASSERT_TRUE(doc->Finalize(nullptr));
  EXPECT_NE(file->bytes.find("2 0 obj\r\n<< /Producer (" + GetLibraryInfo() + ") >>"), std::string::npos);
  EXPECT_EQ(doc->GetUndoSteps(), 0u);
  EXPECT_EQ(doc->GetRedoSteps(), 0u);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(doc->Finalize(nullptr));
}

TEST_F(Save, HeaderRewriteNeverReachesTheFirstObject) {
  auto file = std::make_shared<MemoryFile>();
  Document::Ptr doc = NewDocument(file, Format(PDF_1_4, false, false));
  SaveTestSupport::WriteOnePage(*doc, "junk before the header");
  ASSERT_TRUE(doc->Finalize(nullptr));
  const std::string clean = file->bytes;
  struct HeaderCase {
    std::string junk, header;
    bool rewritten;
    bool blanked; // the left-over bytes run into the first object's line
  };
  // Junk in front shifts every offset; the file opens through repair, with
  // the header found late. With room for 17 bytes before the first object a
  // fresh header goes to offset 0; with less (here a short header line right
  // after two bytes of junk: the first object at 11) the old start stays.
  // Left-over bytes that end in a line of their own become a comment; those
  // on the first object's own line are blanked: a comment would run on over
  // its "1 0 obj", and mutool then reports the file as it does the junk.
  const std::string rest = clean.substr(17);
  for (const HeaderCase& c : {HeaderCase{std::string(40, 'J') + "\n", clean.substr(0, 17), true, false},
                              HeaderCase{"J\n", "%PDF-1.4\n", false, false},
                              HeaderCase{"JJ\n", "%PDF-1.4\n" + std::string(20, 'J'), true, true}}) {
    SCOPED_TRACE(c.junk + c.header);
    auto damaged = std::make_shared<MemoryFile>();
    damaged->bytes = c.junk + c.header + rest;
    const size_t restAt = c.junk.size() + c.header.size();
    Document::Ptr opened = std::make_shared<Document>(damaged, false, nullptr, 0, COS::Options(), nullptr);
    ASSERT_TRUE(opened->NeedsHeaderRewrite()) << c.junk;
    opened->WriteIndirectObject(opened->GetInfoObjID(), *Parse("<< /Title (t) >>"));
    ASSERT_TRUE(opened->Finalize(nullptr));
    const std::string& bytes = damaged->bytes;
    if (c.blanked) {
      EXPECT_EQ(bytes.substr(0, 17), "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n");
      EXPECT_EQ(bytes.substr(17, restAt - 17), std::string(restAt - 17, ' '));
    } else if (c.rewritten) {
      EXPECT_EQ(bytes.substr(0, 17), "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n");
      EXPECT_EQ(bytes[17], '%') << "the rest of the junk line is a comment";
      EXPECT_EQ(bytes.substr(18, restAt - 18), (c.junk + c.header).substr(18));
    } else {
      EXPECT_EQ(bytes.substr(0, restAt), c.junk + c.header);
    }
    EXPECT_EQ(bytes.compare(restAt, rest.size(), rest), 0) << "bytes of the old file were overwritten";
    DocumentTestSupport::Opened back = DocumentTestSupport::Open(bytes);
    EXPECT_EQ(SaveTestSupport::CheckOffsets(*back.doc, bytes), "");
    EXPECT_EQ(ValueText(*back->GetObject(back->GetInfoObjID()), "Title"), "(t)");
    // Left-over junk after a fresh header that is not a comment is stray
    // syntax: mutool reports "expected object number" on such a file.
    if (c.rewritten && FF::HaveTool("mutool")) {
      FF::PrivateFolder folder("tovi-header");
      const std::string path = folder.Path("rewritten.pdf");
      FF::WriteFile(path, bytes);
      int status = 0;
      const std::string complaints =
          FF::Run("{ mutool draw -q -o /dev/null -F png " + FF::Quote(path) + " 2>&1 >/dev/null; }", status);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(complaints.find("error"), std::string::npos) << complaints;
    }
  }
}

// ---- whole files ----

// A corpus file or a qpdf variant of it, saved three ways.
struct FileCase {
  std::string name;
  std::string corpusFile;
  std::string qpdfArgs; // empty: the corpus file as it is
  std::string password; // of the saved file
};

std::vector<FileCase> FileCases() {
  std::vector<FileCase> cases;
  // Every corpus file as it is, except the one that needs its password.
  for (const std::string& relative : FF::ListPdfs(FF::CorpusFolder())) {
    std::string name = relative.substr(0, relative.size() - 4);
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch)))
        ch = '_';
    cases.push_back({"Corpus_" + name, relative, "", FF::PasswordFor(relative)});
  }
  const std::vector<std::string> sources = {"004-pdflatex-4-pages/pdflatex-4-pages.pdf",
                                            "011-google-doc-document/google-doc-document.pdf",
                                            "012-libreoffice-form/libreoffice-form.pdf"};
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string n = std::to_string(i);
    cases.push_back({"Classic" + n, sources[i], "--object-streams=disable", ""});
    cases.push_back({"ObjectStreams" + n, sources[i], "--object-streams=generate", ""});
  }
  cases.push_back({"RC4_128", sources[0], "--allow-weak-crypto --encrypt u o 128 --use-aes=n --", "u"});
  cases.push_back({"AES128", sources[1], "--encrypt u o 128 --use-aes=y --", "u"});
  return cases;
}

class FileSave : public DocumentTestSupport::LibraryTest, public ::testing::WithParamInterface<FileCase> {
protected:
  void SetUp() override {
    if (!FF::HaveTool("qpdf") || !FF::HaveTool("pdftotext")) {
      GTEST_SKIP() << "qpdf and pdftotext are needed";
    }
    m_folder = std::make_unique<FF::PrivateFolder>("tovi-save");
    m_source = m_folder->Path("source.pdf");
    const std::string corpus = FF::CorpusFolder() + "/" + GetParam().corpusFile;
    if (GetParam().qpdfArgs.empty()) {
      FF::WriteFile(m_source, FF::ReadFile(corpus));
    } else {
      std::string command;
      ASSERT_TRUE(
          FF::MakeWithQpdf(corpus, FF::PasswordFor(GetParam().corpusFile), GetParam().qpdfArgs, m_source, command))
          << command;
    }
    m_original = FF::ReadFile(m_source);
    m_text = FF::PdfToText(m_source, GetParam().password, m_textOk);
    m_checkBefore = FF::QpdfCheck(m_source, GetParam().password);
  }

  COS::Document::Ptr Open(const std::string& path, bool writable) {
    auto file = std::make_shared<IO::File>(DocumentProbe::WidePath(path), false, !writable);
    return std::make_shared<Document>(file, false, DocumentProbe::MakeHandler(GetParam().password), 0, COS::Options(),
                                      nullptr);
  }

  // The saved file passes qpdf's check (no worse than the original did) and
  // shows the same text.
  void ExpectSound(const std::string& path, const char* what) {
    const int check = FF::QpdfCheck(path, GetParam().password);
    EXPECT_TRUE(check == 0 || check == m_checkBefore) << what << ": qpdf --check exit " << check;
    bool ok = false;
    EXPECT_EQ(FF::PdfToText(path, GetParam().password, ok), m_text) << what;
    // Where pdftotext finds no text in a damaged original (the corpus has
    // one whose page tree only poppler's own reconstruction finds), the saved
    // file only has to show the same nothing.
    if (m_textOk && !m_text.empty()) {
      EXPECT_TRUE(ok) << what;
    }
    if (!GetParam().password.empty()) {
      EXPECT_NE(FF::QpdfEncryption(path, GetParam().password).find("R = "), std::string::npos)
          << what << ": no longer encrypted";
    }
  }

  std::unique_ptr<FF::PrivateFolder> m_folder;
  std::string m_source, m_original, m_text;
  int m_checkBefore = 0;
  bool m_textOk = false;
};

TEST_P(FileSave, IncrementalInPlaceKeepsTheOldBytes) {
  {
    Document::Ptr doc = Open(m_source, true);
    ASSERT_TRUE(COS::SaveIncrementalInPlace(
        *doc, [](Document& d) { DocumentProbe::ChangeInfo(d, "in place"); }, nullptr));
  }
  const std::string saved = FF::ReadFile(m_source);
  ASSERT_GT(saved.size(), m_original.size());
  EXPECT_EQ(saved.compare(0, m_original.size(), m_original), 0) << "the old bytes changed";
  ExpectSound(m_source, "incremental in place");
  Document::Ptr back = Open(m_source, false);
  EXPECT_EQ(ValueText(*back->GetObject(back->GetInfoObjID()), "TovProbe"), "(in place)");
}

TEST_P(FileSave, IncrementalIntoAnotherFile) {
  const std::string target = m_folder->Path("target.pdf");
  FF::WriteFile(target, "an older file");
  Document::Ptr doc = Open(m_source, false);
  ASSERT_TRUE(COS::SaveIncrementalToFile(
      *doc, DocumentProbe::WidePath(target), [](Document& d) { DocumentProbe::ChangeInfo(d, "copy"); }, nullptr));
  EXPECT_EQ(FF::ReadFile(m_source), m_original);
  const std::string saved = FF::ReadFile(target);
  EXPECT_EQ(saved.compare(0, m_original.size(), m_original), 0);
  ExpectSound(target, "incremental into another file");
  // The document now stands on the new file and can save again in place.
  ASSERT_TRUE(COS::SaveIncrementalInPlace(
      *doc, [](Document& d) { DocumentProbe::ChangeInfo(d, "again"); }, nullptr));
  EXPECT_EQ(FF::ReadFile(target).compare(0, saved.size(), saved), 0);
  ExpectSound(target, "second incremental save");
}

TEST_P(FileSave, FullRewrite) {
  const std::string target = m_folder->Path("full.pdf");
  Document::Ptr doc = Open(m_source, false);
  Document::Ptr saved = COS::SaveFullToFile(*doc, DocumentProbe::WidePath(target), nullptr);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->IsModified());
  ExpectSound(target, "full rewrite");
  // The rewrite has one section without /Prev and every offset is right.
  Document::Ptr back = Open(target, false);
  EXPECT_FALSE(back->WasRepaired());
  EXPECT_EQ(SaveTestSupport::CheckOffsets(*back, FF::ReadFile(target)), "");
  // A full rewrite over the document's own file.
  Document::Ptr own = Open(m_source, false);
  COS::SaveFullToFile(*own, DocumentProbe::WidePath(m_source), nullptr);
  ExpectSound(m_source, "full rewrite over the original");
}

INSTANTIATE_TEST_SUITE_P(Files, FileSave, ::testing::ValuesIn(FileCases()),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST(ReplacementFile, ReplacesWholeKeepingLinkAndMode) {
  FF::PrivateFolder folder("tovi-replace");
  const std::string target = folder.Path("target.pdf"), link = folder.Path("link.pdf");
  FF::WriteFile(target, "old content");
  chmod(target.c_str(), 0640);
  ASSERT_EQ(symlink("target.pdf", link.c_str()), 0);
  {
    // Not committed: the target stays, nothing is left beside it.
    IO::ReplacementFile file(DocumentProbe::WidePath(link));
    file.PutChars(0, std::string("abandoned"));
    file.Flush();
  }
  EXPECT_EQ(FF::ReadFile(target), "old content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
  {
    IO::ReplacementFile file(DocumentProbe::WidePath(link));
    file.PutChars(0, std::string("new content"));
    EXPECT_EQ(FF::ReadFile(target), "old content") << "the target changed before the commit";
    file.Commit();
    EXPECT_TRUE(file.IsCommitted());
    // Still usable afterwards, now under the target's name.
    file.PutChars(11, std::string("!"));
    file.Flush();
    EXPECT_EQ(CodeOf([&] { file.Commit(); }), Code(ERR_INCONSISTENCY));
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link was replaced instead of its file";
  EXPECT_EQ(FF::ReadFile(target), "new content!");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
  // A folder is not a file to replace.
  EXPECT_EQ(CodeOf([&] { IO::ReplacementFile bad(DocumentProbe::WidePath(folder.Path())); }),
            KOB::ErrorCode::FromSystemError(EISDIR).GetCode());
}

// ---- failed saves leave the file intact ----

class FailedSave : public DocumentTestSupport::LibraryTest {
protected:
  void SetUp() override {
    if (!FF::HaveTool("qpdf")) {
      GTEST_SKIP() << "qpdf is needed";
    }
    m_folder = std::make_unique<FF::PrivateFolder>("tovi-failed-save");
    m_work = m_folder->Path("work");
    std::filesystem::create_directory(m_work);
    m_source = m_work + "/document.pdf";
    std::string command;
    ASSERT_TRUE(FF::MakeWithQpdf(FF::CorpusFolder() + "/004-pdflatex-4-pages/pdflatex-4-pages.pdf", "",
                                 "--object-streams=generate", m_source, command))
        << command;
    m_original = FF::ReadFile(m_source);
  }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_work))
      names.insert(entry.path().filename().string());
    return names;
  }

  // Runs the save in a child process whose files may not grow beyond limit
  // bytes (SIGXFSZ ignored: writes fail as on a full disk); answers the code
  // of the failure or "saved".
  std::string InChild(const std::function<void()>& save, long long limit, bool asNobody = false) {
    const FF::ChildOutcome outcome = FF::RunInChild(
        [&] {
          if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0))
            return std::string("cannot leave root");
          try {
            save();
          } catch (const KOB::Errors& errors) {
            return errors.empty() ? std::string("?") : errors.back().GetCode();
          }
          return std::string("saved");
        },
        0, limit);
    EXPECT_TRUE(outcome.finished) << outcome.report << " signal " << outcome.signal;
    return outcome.report;
  }

  void ExpectIntact(const std::set<std::string>& listing) {
    EXPECT_TRUE(FF::ReadFile(m_source) == m_original) << "the original file changed";
    EXPECT_EQ(Listing(), listing) << "a file was left behind or removed";
  }

  std::unique_ptr<FF::PrivateFolder> m_folder;
  std::string m_work, m_source, m_original;
};

TEST_F(FailedSave, FullDiskDuringEverySave) {
  const std::wstring path = DocumentProbe::WidePath(m_source);
  const std::set<std::string> listing = Listing();
  auto open = [&](bool writable) {
    auto file = std::make_shared<IO::File>(path, false, !writable);
    return std::make_shared<Document>(file, false, nullptr, 0, COS::Options(), nullptr);
  };
  auto change = [](Document& d) { DocumentProbe::ChangeInfo(d, "must not stay"); };
  struct Way {
    const char* name;
    std::function<void()> save;
    long long limit;
  };
  const long long size = static_cast<long long>(m_original.size());
  const std::vector<Way> ways = {
      {"incremental in place", [&] { COS::SaveIncrementalInPlace(*open(true), change, nullptr); }, size + 64},
      {"incremental over the file", [&] { COS::SaveIncrementalToFile(*open(false), path, change, nullptr); },
       size + 64},
      {"full over the file", [&] { COS::SaveFullToFile(*open(false), path, nullptr); }, size / 2},
  };
  for (const Way& way : ways) {
    const std::string result = InChild(way.save, way.limit);
    EXPECT_NE(result, "saved") << way.name << ": success reported on a full disk";
    // The system's own error (EFBIG) or one of the library's.
    EXPECT_TRUE(result == KOB::ErrorCode::FromSystemError(EFBIG).GetCode() || result.compare(0, 5, "MUZ::") == 0)
        << way.name << ": " << result;
    ExpectIntact(listing);
    // Without the limit the same save succeeds: the failure was the disk.
    EXPECT_EQ(InChild(way.save, -1), "saved") << way.name;
    EXPECT_EQ(FF::QpdfCheck(m_source, ""), 0) << way.name;
    FF::WriteFile(m_source, m_original);
  }
}

TEST_F(FailedSave, ReadOnlyFolder) {
  const std::wstring path = DocumentProbe::WidePath(m_source);
  auto open = [&]() {
    auto file = std::make_shared<IO::File>(path, false, true);
    return std::make_shared<Document>(file, false, nullptr, 0, COS::Options(), nullptr);
  };
  const std::set<std::string> listing = Listing();
  chmod(m_work.c_str(), 0555);
  std::string full, incremental;
  if (geteuid() != 0) {
    full = CodeOf([&] { COS::SaveFullToFile(*open(), path, nullptr); });
    incremental = CodeOf([&] {
      COS::SaveIncrementalToFile(
          *open(), path, [](Document& d) { DocumentProbe::ChangeInfo(d, "x"); }, nullptr);
    });
  } else {
    // Root writes anywhere: the saves run as nobody, with the document opened
    // before the switch and the folder tree open to reading.
    chmod(m_folder->Path().c_str(), 0755);
    chmod(m_source.c_str(), 0644);
    Document::Ptr first = open(), second = open();
    full = InChild([&] { COS::SaveFullToFile(*first, path, nullptr); }, -1, true);
    incremental = InChild(
        [&] {
          COS::SaveIncrementalToFile(
              *second, path, [](Document& d) { DocumentProbe::ChangeInfo(d, "x"); }, nullptr);
        },
        -1, true);
  }
  chmod(m_work.c_str(), 0700);
  EXPECT_EQ(full, KOB::ErrorCode::FromSystemError(EACCES).GetCode()) << full;
  EXPECT_EQ(incremental, KOB::ErrorCode::FromSystemError(EACCES).GetCode()) << incremental;
  ExpectIntact(listing);
}

} // namespace SaveTest
} // namespace MUZ
} // namespace Brevanteclor
