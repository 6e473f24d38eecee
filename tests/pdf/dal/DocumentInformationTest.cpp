// Document information, viewer preferences, page layout and mode, and the
// metadata stream through DAL::Document: getters on absent entries, setters
// that mark what they change, saved both ways and read back by the peers.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_ViewerPreferences.h"
#include "pdf/dal/DocumentSummary.h"

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;
// Each test assembles a small PDF from strings, opens it as a DAL::Document, and calls getters and
// setters on it. Results are judged in memory, through IsModified and the catalog, or in the saved
// file, through outside tools and a second open. After a save the document is released before the
// file is looked at. DocumentWith fixes the object numbers the tests rely on: the catalog is
// object 1 and the information dictionary object 3. Tests that loop over both save ways build a
// new file for each round.
typedef ADP::Dictionary_ViewerPreferences VP;
typedef ADP::Dictionary_Catalog Catalog;

// One page, the catalog extended by catalogExtra, an information dictionary
// (object 3) when info is not empty, and further objects.
std::string DocumentWith(const std::string& catalogExtra, const std::string& info,
                         const std::vector<std::pair<COS::ObjNo, std::string>>& more = {}) {
  PdfBuilder b;
  // The extra text goes into the dictionary unchanged, so it must consist of complete key and
  // value pairs.
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>");
  b.Add(2, "<< /Type /Pages /Kids [10 0 R] /Count 1 >>");
  if (!info.empty()) {
    b.Add(3, info);
    // The trailer entry is added together with its object, so a file without information has no
    // dangling reference.
    b.trailer += " /Info 3 0 R";
  }
  // The page is object 10, which leaves 4 to 9 free for the further objects; a caller must not
  // reuse 1, 2, 10 or, with information present, 3.
  b.Add(10, PageObject(2, 300));
  for (const auto& object : more)
    b.Add(object.first, object.second);
  return b.Build();
}

TEST(DalDocumentInformation, AbsentDictionaryGivesEmptyValuesAndASetTitleMakesOne) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(DocumentWith("", ""), path);
    EXPECT_EQ(document->GetTitle(), u"");
    EXPECT_EQ(document->GetAuthor(), u"");
    EXPECT_EQ(document->GetSubject(), u"");
    EXPECT_EQ(document->GetKeywords(), u"");
    EXPECT_EQ(document->GetCreator(), u"");
    // An absent entry gives the same value, 2, as /Trapped /Unknown does in a later test; /True
    // gives 0.
    EXPECT_EQ(static_cast<int>(document->GetTrapped()), 2);
    // Text getters answer an absent entry with an empty string, but the date getters report it as
    // an error.
    EXPECT_EQ(CodeOf([&] { document->GetCreationDate(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    EXPECT_EQ(CodeOf([&] { document->GetModDate(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    document->TakeSnapshot();
    document->SetTitle(u"Quarterly report");
    EXPECT_TRUE(document->IsModified());
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_EQ(PdfinfoField(path, "Title"), "Quarterly report") << NameOf(way);
    EXPECT_EQ(OpenDocumentFile(path)->GetTitle(), u"Quarterly report");
  }
}

TEST(DalDocumentInformation, TextSettersEncodeAndEverySetterMarks) {
  // /Private has no setter here. It stands for entries the document does not interpret, which must
  // survive when the dictionary is rewritten.
  const std::string info = "<< /Title (Old) /Author (Ann) /Keywords (k1 k2) /Trapped /True "
                           "/CreationDate (D:20100304120000+01'00') /Private (kept) >>";
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(DocumentWith("", info), path);
    EXPECT_EQ(static_cast<int>(document->GetTrapped()), 0);
    EXPECT_EQ(document->GetCreationDate().ToString(), "2010-03-04T12:00:00+01:00");
    // Checked before the first setter, to show that reading alone changes nothing.
    EXPECT_FALSE(document->IsModified());
    document->SetAuthor(u"Ann"); // the same text still counts as a change
    EXPECT_TRUE(document->IsModified());
    // An empty text removes the entry instead of writing an empty string, as the search for
    // /Keywords below confirms.
    document->SetKeywords(u"");
    document->SetSubject(u"Plain subject");
    document->SetCreator(u"\u65e5\u672c Writer");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    const std::string shown = ShowObject(path, "3");
    EXPECT_EQ(shown.find("/Keywords"), std::string::npos) << shown;
    EXPECT_NE(shown.find("/Subject (Plain subject)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("/Private (kept)"), std::string::npos) << shown;
    // The Japanese characters have no place in PDFDocEncoding, so the string is written as UTF-16
    // with the byte order mark FE FF and shown in hexadecimal. The plain subject stays a readable
    // literal.
    EXPECT_NE(shown.find("/Creator <feff"), std::string::npos) << shown;
    EXPECT_EQ(PdfinfoField(path, "Creator"), "\u65e5\u672c Writer");
    DAL::Document::Ptr again = OpenDocumentFile(path);
    EXPECT_EQ(again->GetCreator(), u"\u65e5\u672c Writer") << NameOf(way);
    EXPECT_EQ(again->GetSubject(), u"Plain subject");
    EXPECT_EQ(again->GetTitle(), u"Old");
  }
}

TEST(DalDocumentInformation, SummaryListsTheFilesEntriesOnly) {
  typedef std::vector<std::pair<std::string, std::string>> Entries;
  std::string path;
  DAL::Document::Ptr bare = OpenDocument(DocumentWith("", ""), path);
  EXPECT_EQ(DAL::GetInformationEntries(*bare->GetCore()), Entries());
  bare->SetTitle(u"Set \u00e9");
  // Values come out as UTF-8: U+00E9 becomes the bytes C3 A9. Title is the only entry, so making
  // the dictionary adds nothing else to the list.
  EXPECT_EQ(DAL::GetInformationEntries(*bare->GetCore()), (Entries{{"Title", "Set \xc3\xa9"}}));
  DAL::Document::Ptr full = OpenDocument(
      DocumentWith("", "<< /Producer (P) /Title (T) /ModDate (D:2001) /Trapped /False /Author () >>"), path);
  // The order is the function's own and not the file's: Producer is written first but listed after
  // Title. The empty Author is left out, and the date is passed on as its raw text, not parsed.
  EXPECT_EQ(DAL::GetInformationEntries(*full->GetCore()),
            (Entries{{"Title", "T"}, {"Producer", "P"}, {"ModDate", "D:2001"}, {"Trapped", "False"}}));
}

TEST(DalDocumentInformation, TrappedUnknownIsWrittenBackAsRead) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(DocumentWith("", "<< /Trapped /Unknown /Title (T) >>"), path);
  EXPECT_EQ(static_cast<int>(document->GetTrapped()), 2);
  // Changing the title forces object 3 to be written again. The getter gives 2 for both an absent
  // and an unknown entry, so only the saved text can show that /Unknown was not dropped.
  document->SetTitle(u"New");
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  EXPECT_NE(ShowObject(path, "3").find("/Trapped /Unknown"), std::string::npos) << ShowObject(path, "3");
}

TEST(DalDocumentInformation, UndoAndRedoOfATextSetter) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(DocumentWith("", "<< /Title (T) >>"), path);
  // The snapshots mark the states before each setter. The first Undo therefore returns to "First",
  // the second to no subject, and one Redo brings "First" back.
  document->TakeSnapshot();
  document->SetSubject(u"First");
  document->TakeSnapshot();
  document->SetSubject(u"Second");
  document->Undo(true);
  EXPECT_EQ(document->GetSubject(), u"First");
  document->Undo(true);
  EXPECT_EQ(document->GetSubject(), u"");
  document->Redo();
  EXPECT_EQ(document->GetSubject(), u"First");
  // Saving after the Redo shows that the restored value also reaches the file, not just the
  // getter.
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  EXPECT_EQ(PdfinfoField(path, "Subject"), "First");
}

// The documents below carry an information dictionary: a file without one
// gets a new one when opened, which alone counts as a change.
const char* const MinimalInfo = "<< /Title (t) >>";

TEST(DalViewerPreferences, AbsentDictionaryGivesDefaultsAndNoOpSettersCreateNothing) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(DocumentWith("", MinimalInfo), path);
  EXPECT_FALSE(document->GetHideToolbar());
  EXPECT_FALSE(document->GetFitWindow());
  EXPECT_EQ(document->GetViewArea(), VP::Boundary::CropBox);
  EXPECT_EQ(document->GetPrintScaling(), VP::PrintScaling::AppDefault);
  EXPECT_EQ(document->GetNumCopies(), 1u);
  // The vector starts with a value so that the getter has to clear it and not merely leave it
  // alone or append.
  std::vector<uint32_t> range{9};
  document->GetPrintPageRange(range);
  EXPECT_TRUE(range.empty());
  // Each of these values equals what the getter reports for an absent entry, so the setters have
  // nothing to store and must not create the dictionary.
  document->SetFitWindow(false);
  document->SetViewArea(VP::Boundary::CropBox);
  document->SetNumCopies(1);
  document->SetPageLayout(Catalog::PageLayout::SinglePage);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(document->GetCore()->GetCatalog()->ViewerPreferences.IsEmpty());
  document->SetFitWindow(true);
  EXPECT_TRUE(document->IsModified());
  // The new dictionary is direct, held inside the catalog, which is why the check below finds it
  // inline in object 1. That check includes both brackets, so a default written beside /FitWindow
  // would make it fail.
  EXPECT_TRUE(document->GetCore()->GetCatalog()->ViewerPreferences.IsDirect());
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  const std::string catalog = ShowObject(path, "1");
  EXPECT_NE(catalog.find("/ViewerPreferences << /FitWindow true >>"), std::string::npos) << catalog;
}

TEST(DalViewerPreferences, SettersWriteOnlyWhatDiffersFromTheDefault) {
  const std::string prefs = "/ViewerPreferences << /ViewArea /MediaBox /NumCopies 3 /PrintPageRange [1 3 5] "
                            "/NonFullScreenPageMode /UseThumbs /Direction /R2L >> /PageLayout /TwoColumnLeft "
                            "/PageMode /UseOutlines";
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(DocumentWith(prefs, ""), path);
    EXPECT_EQ(document->GetViewArea(), VP::Boundary::MediaBox);
    EXPECT_EQ(document->GetNumCopies(), 3u);
    EXPECT_EQ(document->GetDirection(), VP::Direction::R2L);
    std::vector<uint32_t> range;
    document->GetPrintPageRange(range);
    // The range is read in pairs: of 1, 3 and 5 the last has no partner and is dropped.
    EXPECT_EQ(range, (std::vector<uint32_t>{1, 3}));
    // The entry only counts while the page mode is full screen. Under /UseOutlines the getter
    // gives the default although the file says /UseThumbs, and the setter is refused.
    EXPECT_EQ(document->GetNonFullScreenPageMode(), VP::NonFullScreenPageMode::UseNone);
    EXPECT_EQ(CodeOf([&] { document->SetNonFullScreenPageMode(VP::NonFullScreenPageMode::UseThumbs); }),
              "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
    // Switching to full screen makes the stored /UseThumbs visible, so the refused setter and the
    // getter before it have neither removed nor replaced it.
    document->SetPageMode(Catalog::PageMode::FullScreen);
    EXPECT_EQ(document->GetNonFullScreenPageMode(), VP::NonFullScreenPageMode::UseThumbs);
    // Setting an existing entry to its default removes it, so ViewArea, NumCopies and PageLayout
    // must all be missing from the saved catalog.
    document->SetViewArea(VP::Boundary::CropBox);
    document->SetNumCopies(1);
    // A descending pair is accepted and written in the given order, without sorting.
    document->SetPrintPageRange({5, 2});
    document->SetPageLayout(Catalog::PageLayout::SinglePage);
    document->SetDuplex(VP::Duplex::DuplexFlipLongEdge);
    // False is a choice of its own here, distinct from an absent entry, so it is written out,
    // unlike a plain flag set to its default.
    document->SetPickTrayByPDFSize(VP::PickTrayByPDFSize::False);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    const std::string catalog = ShowObject(path, "1");
    EXPECT_EQ(catalog.find("/ViewArea"), std::string::npos) << catalog;
    EXPECT_EQ(catalog.find("/NumCopies"), std::string::npos) << catalog;
    EXPECT_EQ(catalog.find("/PageLayout"), std::string::npos) << catalog;
    EXPECT_NE(catalog.find("/PrintPageRange [ 5 2 ]"), std::string::npos) << catalog;
    EXPECT_NE(catalog.find("/PageMode /FullScreen"), std::string::npos) << catalog;
    EXPECT_NE(catalog.find("/Duplex /DuplexFlipLongEdge"), std::string::npos) << catalog;
    EXPECT_NE(catalog.find("/PickTrayByPDFSize false"), std::string::npos) << catalog;
    DAL::Document::Ptr again = OpenDocumentFile(path);
    EXPECT_EQ(again->GetDuplex(), VP::Duplex::DuplexFlipLongEdge) << NameOf(way);
    EXPECT_EQ(again->GetNonFullScreenPageMode(), VP::NonFullScreenPageMode::UseThumbs);
  }
}

TEST(DalViewerPreferences, ArgumentChecksComeFirstAndChangeNothing) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(DocumentWith("", MinimalInfo), path);
  // One to five copies are accepted, so 0 and 6 are the nearest values outside the range. The
  // refused number is reported as the first data field.
  for (uint32_t copies : {0u, 6u, 255u}) {
    EXPECT_EQ(CodeOf([&] { document->SetNumCopies(copies); }), "MUZ::ERR_OUT_OF_RANGE");
    EXPECT_EQ(DataOf([&] { document->SetNumCopies(copies); }, 1), std::to_string(copies));
  }
  // A page range must have an even number of entries; the odd list is refused whole and not
  // shortened as when reading.
  EXPECT_EQ(CodeOf([&] { document->SetPrintPageRange({1, 2, 3}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_FALSE(document->IsModified());
  // A refused call must not leave an empty dictionary behind either.
  EXPECT_TRUE(document->GetCore()->GetCatalog()->ViewerPreferences.IsEmpty());
}

TEST(DalViewerPreferences, OddValuesReadAsDefaultsAndSurviveASaveAsRead) {
  // A NumCopies outside 2..5 reads as 1 but is written back as read, with
  // the rest of the dictionary, when another entry changes.
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(DocumentWith("/ViewerPreferences << /NumCopies 7 /PrintPageRange [2 -3] >>", ""), path);
  EXPECT_EQ(document->GetNumCopies(), 1u);
  std::vector<uint32_t> range;
  document->GetPrintPageRange(range);
  // One negative number makes the whole range unusable: the getter gives nothing at all, not the
  // part that would be valid.
  EXPECT_TRUE(range.empty());
  // This unrelated setter changes the dictionary that holds the odd value, so the save shows
  // whether /NumCopies 7 is kept or replaced by the 1 the getter gave.
  document->SetHideMenubar(true);
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  const std::string catalog = ShowObject(path, "1");
  EXPECT_NE(catalog.find("/NumCopies 7"), std::string::npos) << catalog;
  EXPECT_NE(catalog.find("/HideMenubar true"), std::string::npos) << catalog;
}

TEST(DalViewerPreferences, IndirectDictionaryIsMarkedInsteadOfTheCatalog) {
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(DocumentWith("/ViewerPreferences 4 0 R", MinimalInfo, {{4, "<< /HideToolbar true >>"}}), path);
  // An incremental save leaves the old bytes in place and appends to them, so everything past this
  // length is the update alone.
  const std::string before = ReadFile(path);
  // The toolbar flag is true in the file, so setting the default is a real change here and not a
  // call without effect.
  document->SetHideToolbar(false);
  document->SetCenterWindow(true);
  SaveDocument(*document, SaveWay::Incremental);
  document.reset();
  ExpectSoundFile(path);
  const std::string appended = ReadFile(path).substr(before.size());
  EXPECT_NE(appended.find("4 0 obj"), std::string::npos) << appended;
  // The catalog only refers to object 4 and the reference stays the same, so writing the catalog
  // again would mean that the wrong object was marked.
  EXPECT_EQ(appended.find("1 0 obj"), std::string::npos) << appended;
  EXPECT_NE(ShowObject(path, "4").find("/CenterWindow true"), std::string::npos);
}

TEST(DalViewerPreferences, UndoRestoresTheAbsentDictionary) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(DocumentWith("", ""), path);
  // One snapshot covers both setters, so a single Undo takes back the viewer preference and the
  // page mode together, and a single Redo restores both.
  document->TakeSnapshot();
  document->SetDisplayDocTitle(true);
  document->SetPageMode(Catalog::PageMode::UseAttachments);
  EXPECT_TRUE(document->GetDisplayDocTitle());
  document->Undo(true);
  EXPECT_FALSE(document->GetDisplayDocTitle());
  EXPECT_EQ(document->GetPageMode(), Catalog::PageMode::UseNone);
  EXPECT_TRUE(document->GetCore()->GetCatalog()->ViewerPreferences.IsEmpty());
  document->Redo();
  EXPECT_TRUE(document->GetDisplayDocTitle());
  EXPECT_EQ(document->GetPageMode(), Catalog::PageMode::UseAttachments);
}

TEST(DalMetadata, SetReadReplaceAndRemove) {
  for (SaveWay way : BothWays) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(DocumentWith("", MinimalInfo), path);
    // The text starts out filled so that the getter has to overwrite it when there is no metadata.
    std::string xml = "stale";
    document->GetMetadata(xml);
    EXPECT_EQ(xml, "");
    // Removing metadata that is not there is no change.
    document->SetMetadata("");
    EXPECT_FALSE(document->IsModified());
    // The length is given because of the zero byte, which would otherwise end the string. The
    // content is deliberately no XML: the bytes are stored and returned without being parsed.
    const std::string bytes = std::string("<x:xmpmeta>\xff\x00 not xml", 20);
    document->SetMetadata(bytes);
    document->GetMetadata(xml);
    EXPECT_EQ(xml, bytes);
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    document = OpenDocumentFile(path);
    document->GetMetadata(xml);
    EXPECT_EQ(xml, bytes) << NameOf(way);
    const auto stream = document->GetCore()->GetCatalog()->Metadata;
    // The object number is needed for the next check, so the test stops here if the stream is not
    // indirect.
    ASSERT_TRUE(stream.IsIndirect());
    const std::string shown = ShowObject(path, std::to_string(stream.GetObjID().number));
    EXPECT_NE(shown.find("/Type /Metadata"), std::string::npos) << shown;
    EXPECT_NE(shown.find("/Subtype /XML"), std::string::npos) << shown;
    // Setting the same bytes again is not a change, in contrast to the information setters, where
    // the same text marks the document.
    document->SetMetadata(bytes);
    EXPECT_FALSE(document->IsModified());
    // An empty text removes the stream's entry from the catalog, which the second save must carry
    // into the file.
    document->SetMetadata("");
    document->GetMetadata(xml);
    EXPECT_EQ(xml, "");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    EXPECT_EQ(ShowObject(path, "1").find("/Metadata"), std::string::npos);
  }
}

// A stream without /Subtype is no metadata stream: the catalog keeps the
// entry as read (lenient reading), the getter finds no metadata, and a new
// text replaces the entry with a proper stream.
TEST(DalMetadata, DamagedStreamIsKeptUntilReplaced) {
  std::string path;
  const std::string stream = PdfBuilder::Stream("/Type /Metadata", "<x/>");
  DAL::Document::Ptr document = OpenDocument(DocumentWith("/Metadata 5 0 R", MinimalInfo, {{5, stream}}), path);
  std::string xml = "stale";
  document->GetMetadata(xml);
  EXPECT_EQ(xml, "");
  EXPECT_FALSE(document->IsModified());
  // A change elsewhere gives the document something to save while the damaged entry itself stays
  // untouched; the catalog must still refer to object 5 afterwards.
  document->SetTitle(u"other change");
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  EXPECT_NE(ShowObject(path, "1").find("/Metadata 5 0 R"), std::string::npos) << ShowObject(path, "1");
  document = OpenDocumentFile(path);
  document->SetMetadata("<y/>");
  SaveDocument(*document, SaveWay::Full);
  document.reset();
  ExpectSoundFile(path);
  const std::string catalog = ShowObject(path, "1");
  const size_t first = catalog.find("/Metadata");
  // If nothing were found, first + 1 would wrap to 0 and the next search would start from the
  // beginning, so the test has to stop here.
  ASSERT_NE(first, std::string::npos) << catalog;
  // The entry kept as read and the new stream must not both be written: a second /Metadata key in
  // the catalog would mean that the old one was not replaced.
  EXPECT_EQ(catalog.find("/Metadata", first + 1), std::string::npos) << catalog;
  document = OpenDocumentFile(path);
  document->GetMetadata(xml);
  EXPECT_EQ(xml, "<y/>");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
