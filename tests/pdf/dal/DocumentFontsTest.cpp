// Standard fonts, system fonts and the listing of a document's fonts,
// checked through reopening, qpdf and pdffonts.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Array_KembrSysFonts.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Dictionary_KembrStdFonts.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/dal/DocumentFontList.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/SystemFonts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

// Only the object number is taken from the pointer, so the pointer must come from a document
// opened on this same file. The exit status is dropped: if qpdf fails, the caller sees it as text
// that differs from what it expects.
std::string FontsTestShowObject(const std::string& path, const ADP::Memory::SwapablePtrBase& pointer) {
  std::string text;
  Run("qpdf --show-object=" + std::to_string(pointer.GetObjID().number) + " '" + path + "'", &text);
  return text;
}

// Saves in place (incremental) and fully into a second file; both must be
// clean for qpdf. The full file's path.
std::string FontsTestSaveBoth(DAL::Document& document, const std::string& path) {
  // The incremental save has to come first. SetFullSave is set on the document, not passed to one
  // save, so calling it earlier would make this save a full one too.
  document.Save(nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(path, &output)) << output;
  // The full copy gets its own file, so that path keeps the incremental result and callers can run
  // the same checks over both.
  const std::string full = WorkDir("fontsfull") + "/full.pdf";
  document.GetCore()->GetDocument().SetFullSave();
  document.SaveTo(FileStream(full, true), nullptr);
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
  return full;
}

// Missing and unreadable files both give false. The stream is a temporary and is closed before the
// function returns.
bool FontsTestInstalled(const std::string& path) { return std::ifstream(path).good(); }

// The three lookups, by value, by PostScript name and by short name, must all lead to the same row
// of the table.
TEST(DalStandardFonts, TableLookupsAreExact) {
  // One expected row: value is both the number of the StandardFont constant and the font field the
  // lookups return.
  struct Case {
    int value;
    const char* postScript;
    const char* shortName;
    // Empty for Symbol and ZapfDingbats, which use their built-in encoding. No /Encoding is then
    // written for such a font, as the saved Symbol dictionary shows in the next test.
    const char* encoding;
  };
  // The rows are the ends of the table and of its families: 0 and 3 for Times, 4 and 7 for
  // Helvetica, 11 for the last Courier, then 12 and 13. A row missing or doubled in between would
  // shift the later ones and show here.
  const std::vector<Case> rows = {{0, "Times-Roman", "TiRo", "WinAnsiEncoding"},
                                  {3, "Times-BoldItalic", "TiBI", "WinAnsiEncoding"},
                                  {4, "Helvetica", "Helv", "WinAnsiEncoding"},
                                  {7, "Helvetica-BoldOblique", "HeBO", "WinAnsiEncoding"},
                                  {11, "Courier-BoldOblique", "CoBO", "WinAnsiEncoding"},
                                  {12, "Symbol", "Symb", ""},
                                  {13, "ZapfDingbats", "ZaDb", ""}};
  for (const Case& c : rows) {
    SCOPED_TRACE(c.postScript);
    const DAL::StandardFontInfo byValue = DAL::GetStandardFontInfo(static_cast<DAL::StandardFont>(c.value));
    EXPECT_EQ(byValue.postScriptName, c.postScript);
    EXPECT_EQ(byValue.shortName, c.shortName);
    EXPECT_EQ(byValue.encoding, c.encoding);
    // The explicit std::string picks the overload that searches by PostScript name.
    EXPECT_EQ(DAL::GetStandardFontInfo(std::string(c.postScript)).font, c.value);
    EXPECT_EQ(DAL::GetStandardFontInfoByShortName(c.shortName).font, c.value);
  }
  // Four ways to miss: a name that is not a standard font, a short name in the wrong case ("helv"
  // for "Helv"), and the values just outside the range 0 to 13.
  for (const DAL::StandardFontInfo& failed :
       {DAL::GetStandardFontInfo(std::string("Arial")), DAL::GetStandardFontInfoByShortName("helv"),
        DAL::GetStandardFontInfo(static_cast<DAL::StandardFont>(14)),
        DAL::GetStandardFontInfo(static_cast<DAL::StandardFont>(-1))}) {
    EXPECT_TRUE(failed.postScriptName.empty());
    EXPECT_TRUE(failed.shortName.empty());
    // A failed lookup has font 0, which is also the value of Times-Roman. Callers must therefore
    // tell failure by the empty names, not by this field.
    EXPECT_EQ(failed.font, 0);
  }
}

TEST(DalStandardFonts, OneDictionaryPerFontSavedAndFoundAgain) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  // This refers into the first document. The variable document is given another one near the end
  // of the test, so core is not used past that point.
  DAL::Core& core = *document->GetCore();

  // Transient dictionaries stay outside the document.
  const size_t undoBefore = core.GetUndoSteps();
  // The state is recorded rather than assumed, so the checks below show that building a transient
  // font changes nothing, whatever opening the document has set.
  const bool modifiedBefore = core.IsModified();
  const ADP::Dictionary_FontPtr transient = core.CreateStdFontADP("Helv", true);
  EXPECT_TRUE(transient.IsDirect());
  EXPECT_EQ(transient->BaseFont, "Helvetica");
  EXPECT_EQ(core.IsModified(), modifiedBefore);
  EXPECT_EQ(core.GetUndoSteps(), undoBefore);
  // Short names are compared with their case here as well. An unknown name is a structure error,
  // while a value outside the enumeration is a wrong parameter; both errors carry the rejected
  // input as text.
  EXPECT_EQ(CodeOf([&] { core.CreateStdFontADP("helv", true); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(DataOf([&] { core.CreateStdFontADP("helv", true); }, 1), "helv");
  EXPECT_EQ(CodeOf([&] { core.CreateStdFontADP(static_cast<DAL::StandardFont>(14), true); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { core.CreateStdFontADP(static_cast<DAL::StandardFont>(14), true); }, 1), "14");

  document->TakeSnapshot();
  const DAL::Font::Ptr first = document->AddStandardFont(DAL::StandardFontHelvetica);
  const DAL::Font::Ptr second = document->AddStandardFont(DAL::StandardFontHelvetica);
  // Each call makes a new DAL::Font, but both wrap the same dictionary: comparing the wrappers
  // does not tell whether two fonts are the same, comparing GetFontADP does.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->GetFontADP() == second->GetFontADP());
  // Symbol is added for the saved files below, where its dictionary must appear without an
  // /Encoding.
  const DAL::Font::Ptr symbol = document->AddStandardFont(DAL::StandardFontSymbol);
  EXPECT_TRUE(core.IsModified());
  EXPECT_EQ(CodeOf([&] { core.AddStdFontResADP(static_cast<DAL::StandardFont>(20)); }), "MUZ::ERR_WRONG_PARAM");
  // -1 means that the font is not in the registry of system fonts, which differs from a registered
  // font with a count of 0.
  EXPECT_EQ(first->GetSysFontRefCount(), -1);
  // A font given by a value outside the table would name a font past its end.
  for (const int value : {14, -1})
    EXPECT_EQ(CodeOf([&] { DAL::Font(document->GetCore(), static_cast<DAL::StandardFont>(value)); }),
              "MUZ::ERR_WRONG_PARAM")
        << value;

  const std::string full = FontsTestSaveBoth(*document, path);
  for (const std::string& file : {path, full}) {
    SCOPED_TRACE(file);
    const DAL::Document::Ptr reopened = OpenDocumentFile(file);
    const ADP::Dictionary_CatalogPtr catalog = reopened->GetCore()->GetCatalog();
    ASSERT_TRUE(catalog->KembrStdFonts);
    // Read from the catalog before AddStandardFont is called, so the comparison below is with the
    // dictionary the file brought along.
    const ADP::Dictionary_FontPtr helvetica = catalog->KembrStdFonts->Helvetica;
    ASSERT_TRUE(helvetica);
    // Found again, not built anew.
    EXPECT_TRUE(reopened->AddStandardFont(DAL::StandardFontHelvetica)->GetFontADP() == helvetica);
    // Courier was not added to this document: the private dictionary holds entries for the fonts
    // added, not for the whole table.
    EXPECT_FALSE(catalog->KembrStdFonts->Courier);
    const std::string helveticaText = FontsTestShowObject(file, helvetica);
    // qpdf prints dictionary keys in sorted order, so the whole text can be compared. It also
    // shows that no /Widths and no /FontDescriptor are written.
    EXPECT_EQ(helveticaText, "<< /BaseFont /Helvetica /Encoding /WinAnsiEncoding /Subtype /Type1 /Type /Font >>\n");
    const std::string symbolText = FontsTestShowObject(file, catalog->KembrStdFonts->Symbol);
    EXPECT_EQ(symbolText, "<< /BaseFont /Symbol /Subtype /Type1 /Type /Font >>\n");
  }

  // Undo takes the private dictionary and the fonts back.
  document = OpenDocument(FlatDocument({300}), path);
  // Undo returns to this point, so the snapshot has to be taken before the font is added.
  document->TakeSnapshot();
  document->AddStandardFont(DAL::StandardFontCourier);
  document->Undo(true);
  // The addition also created the private dictionary, so undo must remove the catalog key itself
  // and not leave an empty dictionary behind.
  EXPECT_FALSE(document->GetCore()->GetCatalog()->KembrStdFonts);
  document->Redo();
  EXPECT_TRUE(document->GetCore()->GetCatalog()->KembrStdFonts->Courier);
}

// Page 3 uses F1 (20) directly and the form 30, which uses F2 (21) and the
// form 31; 31 draws 30 back. Page 4 uses 20 again and a direct font. The
// inner node's resources name 22, which is inherited, not listed.
std::string FontsTestListingDocument() {
  // Forms 30 and 31 name each other and 31 also names itself, so a walk that does not remember the
  // forms it has visited would not end.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /Resources << /Font << /FI 22 0 R >> >> >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 20 0 R >> "
           "/XObject << /X1 30 0 R >> >> >>");
  // The font /D is written in place and has no object number. The expected list has no plain
  // "Courier", so such a font is passed over.
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /A 20 0 R "
           "/D << /Type /Font /Subtype /Type1 /BaseFont /Courier >> >> >> >>");
  b.Add(20, "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  b.Add(21, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  b.Add(22, "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>");
  // Reached only from page 3 through form 30 and then form 31, so its place in the list proves
  // that nested forms are followed.
  b.Add(23, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold >>");
  // The form data is empty on purpose: a font counts because the resources name it, whether or not
  // anything is drawn with it.
  b.Add(30, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /Font << /F2 21 0 R >> "
                               "/XObject << /Back 31 0 R >> >>",
                               ""));
  // F4 is object 21 again, already met in form 30, and must not be listed a second time.
  b.Add(31, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /Font << /F3 23 0 R "
                               "/F4 21 0 R >> /XObject << /Again 30 0 R /Self 31 0 R >> >>",
                               ""));
  return b.Build();
}

// Keeps the order and the repeats of the list, as the tests check both. No entry may be null.
std::vector<std::string> FontsTestNames(const std::vector<DAL::Font::Ptr>& fonts) {
  std::vector<std::string> names;
  for (const auto& font : fonts)
    names.push_back(font->GetName());
  return names;
}

TEST(DalDocumentFonts, ListsEachFontOnceInPageThenPrivateOrder) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FontsTestListingDocument(), path);
  // The null entry shows that GetDocumentFonts replaces the contents of the list instead of adding
  // to them; if it stayed, reading the names would fail.
  std::vector<DAL::Font::Ptr> fonts{nullptr};
  document->GetDocumentFonts(fonts);
  // Page 3 gives object 20 (Times-Roman), form 30 gives 21 (Helvetica), and form 31 gives 23
  // (Courier-Bold) and 21 once more. Page 4 adds nothing new.
  EXPECT_EQ(FontsTestNames(fonts), (std::vector<std::string>{"Times-Roman", "Helvetica", "Courier-Bold"}));

  // Standard fonts follow; one already on a page keeps its first place.
  ADP::Dictionary_FontPtr times(document->GetCore()->GetDocument(), RefTo(20), true);
  document->GetCore()->GetCatalog().MarkModified();
  ADP::Dictionary_CatalogPtr catalog = document->GetCore()->GetCatalog();
  catalog->KembrStdFonts.New();
  // The private entry points at object 20, the very font of the pages, so the listing must
  // recognise it as the same object and not add it again after the page fonts.
  catalog->KembrStdFonts->TimesRoman = times;
  document->AddStandardFont(DAL::StandardFontZapfDingbats);
  document->GetDocumentFonts(fonts);
  EXPECT_EQ(FontsTestNames(fonts),
            (std::vector<std::string>{"Times-Roman", "Helvetica", "Courier-Bold", "ZapfDingbats"}));

  // The recursive step alone: nothing for empty resources.
  std::vector<ADP::Dictionary_FontPtr> found;
  std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>> forms;
  DAL::CollectFonts({}, found, forms);
  EXPECT_TRUE(found.empty());

  std::string emptyPath;
  const DAL::Document::Ptr empty = OpenDocument(PdfBuilder::WithCatalog().Build(), emptyPath);
  // The list still holds the four fonts of the other document here, so an empty result also shows
  // that it is cleared when there is nothing to list.
  empty->GetDocumentFonts(fonts);
  EXPECT_TRUE(fonts.empty());
}

// One font file with what adding it must give: the dictionary's Subtype, the descriptor key that
// holds the program and the type pdffonts reports.
struct FontsTestSystemFontCase {
  const char* path;
  ADP::Dictionary_Font::Subtype subtype;
  int fontFile; // 1, 2 or 3
  // Compared only when fontFile is 3; the other two keys carry no such entry.
  const char* fontFile3Subtype;
  const char* pdffontsType;
};

// One page that shows text in /F1, to which a test puts a font.
std::string FontsTestTextPage() {
  // /Resources is present but empty, so a test only has to put /F1 into it. The \200 in the text
  // is octal for code 128, the euro sign in WinAnsi.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 4 0 R >>");
  b.Add(4, PdfBuilder::Stream("", "BT /F1 12 Tf 10 10 Td (Hello \\200) Tj ET"));
  return b.Build();
}

// A function of its own because ASSERT_ macros return only from the function they stand in: a
// failed case ends there and the loop goes on with the next font.
void FontsTestCheckSystemFont(const FontsTestSystemFontCase& c);

TEST(DalSystemFonts, SubtypeAndEmbeddingFollowTheRealFormat) {
  // The format of the program decides the key, not the name of the font: NimbusSans-Regular
  // appears as OpenType under FontFile3 and as Type 1 under FontFile.
  const std::vector<FontsTestSystemFontCase> cases = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ADP::Dictionary_Font::TrueType, 2, "", "TrueType"},
      {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", ADP::Dictionary_Font::Type1, 3, "OpenType",
       "Type 1C (OT)"},
      {"/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb", ADP::Dictionary_Font::Type1, 1, "", "Type 1"},
      {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", ADP::Dictionary_Font::Type1, 1, "", "Type 1"},
  };
  for (const FontsTestSystemFontCase& c : cases) {
    SCOPED_TRACE(c.path);
    if (!FontsTestInstalled(c.path))
      continue;
    // An exception is reported against the font in the trace, and the remaining fonts are still
    // tried.
    try {
      FontsTestCheckSystemFont(c);
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << errors.ToString(true);
    }
  }
}

// Checks the font first in memory (dictionary, descriptor, program, registry entry), then puts it
// on the page, saves both ways and checks the files with pdffonts and by reopening them.
void FontsTestCheckSystemFont(const FontsTestSystemFontCase& c) {
  {
    // The path is what identifies the file: it is compared with the installed fonts here and with
    // the registry entry after reopening.
    const std::wstring wide = Wide(c.path);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(FontsTestTextPage(), path);
    document->TakeSnapshot();
    std::vector<std::pair<std::string, std::wstring>> installed;
    document->GetSystemFonts(installed);
    ASSERT_FALSE(installed.empty());
    // The installed fonts list TrueType and OpenType files only: a Type 1
    // program is added by its file, as a resource font is.
    const bool listed = std::any_of(installed.begin(), installed.end(),
                                    [&](const std::pair<std::string, std::wstring>& font) { return font.second == wide; });
    EXPECT_EQ(listed, c.fontFile != 1);
    // AddSystemFont refuses a path that is neither installed nor registered, so an unlisted Type 1
    // file goes through the core call, which takes a name and a path as given.
    const DAL::Font::Ptr font =
        listed ? document->AddSystemFont(wide, true)
               : std::make_shared<DAL::Font>(document->GetCore(),
                                             document->GetCore()->AddSysFontResADP("NimbusSans-Regular", wide, true));
    const ADP::Dictionary_FontPtr dictionary = font->GetFontADP();
    EXPECT_EQ(dictionary->SubtypeValue, c.subtype);
    EXPECT_EQ(dictionary->Encoding_Name, "WinAnsiEncoding");
    // With 256 widths and FirstChar 0, the index into Widths is the character code itself, which
    // the checks below depend on.
    ASSERT_EQ(dictionary->Widths.size(), 256u);
    EXPECT_EQ(dictionary->FirstChar, 0u);
    EXPECT_EQ(dictionary->LastChar, 255u);
    // Unmapped codes have no width; 128 is the euro sign through WinAnsi,
    // 129 is undefined in WinAnsi.
    EXPECT_EQ(dictionary->Widths[1], 0);
    EXPECT_GT(dictionary->Widths['A'], 0);
    EXPECT_GT(dictionary->Widths[128], 0);
    EXPECT_EQ(dictionary->Widths[129], 0);
    // In Latin-1 this code is a control character, so a width here means that the codes were
    // mapped through WinAnsi.
    EXPECT_GT(dictionary->Widths[0x96], 0); // en dash
    const auto& descriptor = dictionary->FontDescriptor;
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->FontName, dictionary->BaseFont);
    // Descriptor metrics are in thousandths of an em whatever units the font file uses, so 500 is
    // half an em. Descent lies below the baseline and is therefore negative.
    EXPECT_GT(descriptor->CapHeight->GetDouble(), 500);
    EXPECT_GT(descriptor->Ascent->GetDouble(), 0);
    EXPECT_LT(descriptor->Descent->GetDouble(), 0);
    EXPECT_TRUE(descriptor->ItalicAngle);
    // 32 is the Nonsymbolic flag of the PDF standard, for fonts with the standard Latin
    // characters.
    EXPECT_EQ(descriptor->FlagsValue & 32u, 32u);
    // Ordered so that fontFile minus 1 is the index. The loop then checks that the expected key is
    // set and that the other two are not.
    const ADP::Memory::SwapablePtr<ADP::Stream_FontFile> files[] = {descriptor->FontFile, descriptor->FontFile2,
                                                                    descriptor->FontFile3};
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(static_cast<bool>(files[i - 1]), i == c.fontFile) << i;
    const auto& program = files[c.fontFile - 1];
    ASSERT_TRUE(program);
    // PDF allows streams only as indirect objects, so the descriptor must refer to the program by
    // number.
    EXPECT_TRUE(program.IsIndirect());
    if (c.fontFile == 3) {
      // FontFile3 can hold several formats, and its Subtype tells a reader which one this is.
      EXPECT_EQ(program->Subtype->text, c.fontFile3Subtype);
    } else if (c.fontFile == 1) {
      // Clear text, binary and trailer add up to the program, the clear part
      // ends with eexec.
      const int64_t total = program->Length1->value + program->Length2->value + program->Length3->value;
      EXPECT_EQ(total, static_cast<int64_t>(program->GetData().size()));
      const std::string clear = program->GetData().substr(0, static_cast<size_t>(program->Length1->value));
      EXPECT_NE(clear.find("eexec"), std::string::npos);
      // A PFB file begins with a binary segment header. Finding "%!" at the very start shows that
      // the headers were taken out before the program was stored.
      EXPECT_EQ(program->GetData().compare(0, 2, "%!"), 0);
    } else {
      // A TrueType program has no sections, so Length1 alone gives the size, counted on the
      // decoded data.
      EXPECT_EQ(program->Length1->value, static_cast<int64_t>(program->GetData().size()));
    }
    // The registered entry, once per file and flag.
    const ADP::Dictionary_CatalogPtr catalog = document->GetCore()->GetCatalog();
    ASSERT_TRUE(catalog->KembrSysFonts);
    EXPECT_EQ(catalog->KembrSysFonts->fonts.size(), 1u);
    // The registry answers this call, which is why it also works for the Type 1 files that the
    // installed fonts do not list.
    EXPECT_TRUE(document->AddSystemFont(wide, true)->GetFontADP() == dictionary);
    EXPECT_EQ(catalog->KembrSysFonts->fonts.size(), 1u);

    // Shown on the page, the font reaches pdffonts as embedded.
    ADP::Dictionary_PagePtr page = document->GetPages().front()->GetDictionary();
    page.MarkModified();
    // F1 is the name the page's content stream selects. The dictionary used is the registered one,
    // so page and registry share one font object.
    page->Resources->Font.items["F1"] = dictionary;
    const std::string full = FontsTestSaveBoth(*document, path);
    for (const std::string& file : {path, full}) {
      std::string fonts;
      EXPECT_EQ(AdpTestSupport::Run("pdffonts '" + file + "'", &fonts), 0);
      EXPECT_NE(fonts.find(dictionary->BaseFont), std::string::npos) << fonts;
      EXPECT_NE(fonts.find(c.pdffontsType), std::string::npos) << fonts;
      // Searching from the font's own name keeps the heading lines of pdffonts out of the match.
      const size_t line = fonts.find(dictionary->BaseFont);
      EXPECT_NE(fonts.find(" yes ", line), std::string::npos) << fonts;
      // The program reads back byte for byte.
      const DAL::Document::Ptr reopened = OpenDocumentFile(file);
      const auto& entries = reopened->GetCore()->GetCatalog()->KembrSysFonts->fonts;
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].fontFile, wide);
      EXPECT_TRUE(entries[0].embedded);
      const auto& readDescriptor = entries[0].font->FontDescriptor;
      const auto& readProgram = c.fontFile == 1   ? readDescriptor->FontFile
                                : c.fontFile == 2 ? readDescriptor->FontFile2
                                                  : readDescriptor->FontFile3;
      ASSERT_TRUE(readProgram);
      // Compared with the program that the first document still holds after both saves.
      EXPECT_EQ(readProgram->GetData(), program->GetData());
    }
  }
}

TEST(DalSystemFonts, RegistryCountsDeletionAndUndo) {
  const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  if (!FontsTestInstalled(sans) || !FontsTestInstalled(mono))
    GTEST_SKIP() << "DejaVu fonts are not installed";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  DAL::Core& core = *document->GetCore();
  document->TakeSnapshot();
  // The same file with another embedding flag is another entry. The registry order used below is
  // plain at 0, embedded at 1 and byName at 2.
  const DAL::Font::Ptr plain = document->AddSystemFont(Wide(sans), false);
  const DAL::Font::Ptr embedded = document->AddSystemFont(Wide(sans), true);
  // By the collector's name of the font: its PostScript name's words.
  const DAL::Font::Ptr byName = document->AddSystemFont(std::string("Deja Vu Sans Mono"), false);
  EXPECT_FALSE(plain->GetFontADP() == embedded->GetFontADP());
  // Name and path lead to the same file, and with the same flag to the same entry, so the registry
  // still counts three fonts and not four.
  EXPECT_TRUE(document->AddSystemFont(std::string("Deja Vu Sans"), false)->GetFontADP() == plain->GetFontADP());
  // A font that is not embedded still has a descriptor with its metrics, but no program in it.
  EXPECT_FALSE(plain->GetFontADP()->FontDescriptor->FontFile2);
  EXPECT_EQ(byName->GetName(), "DejaVuSansMono");
  EXPECT_EQ(byName->GetFontADP()->FontDescriptor->FlagsValue & 1u, 1u); // fixed pitch

  ADP::Array_KembrSysFontsPtr list = core.GetCatalog()->KembrSysFonts;
  ASSERT_EQ(list->fonts.size(), 3u);
  // Counts: -5 stored reads as 0 and goes up to 1; 0 stays 0 going down.
  list->fonts[0].refCount = -5;
  EXPECT_EQ(DAL::GetSysFontRefCount(core, plain->GetFontADP()), 0);
  EXPECT_EQ(DAL::IncSysFontRefCount(core, plain->GetFontADP()), 1);
  EXPECT_EQ(DAL::IncSysFontRefCount(core, plain->GetFontADP()), 2);
  EXPECT_EQ(plain->GetSysFontRefCount(), 2);
  EXPECT_EQ(DAL::DecSysFontRefCount(core, embedded->GetFontADP()), 0);
  const DAL::Font::Ptr helvetica = document->AddStandardFont(DAL::StandardFontHelvetica);
  // A font outside the registry keeps answering -1, and counting up neither registers it nor
  // changes that. Only a null dictionary is an error.
  EXPECT_EQ(DAL::GetSysFontRefCount(core, helvetica->GetFontADP()), -1);
  EXPECT_EQ(DAL::IncSysFontRefCount(core, helvetica->GetFontADP()), -1);
  EXPECT_EQ(DAL::GetSysFontRefCount(core, core.CreateStdFontADP(DAL::StandardFontCourier, true)), -1);
  EXPECT_EQ(CodeOf([&] { DAL::GetSysFontRefCount(core, {}); }), "MUZ::ERR_WRONG_PARAM");

  // Errors: nothing found, not registered, empty.
  EXPECT_EQ(CodeOf([&] { document->AddSystemFont(std::string("NoSuchFont-Regular"), false); }),
            "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(DataOf([&] { document->AddSystemFont(std::wstring(L"/tmp/none.ttf"), false); }, 1), "/tmp/none.ttf");
  // Helvetica is an object of the document but is not registered, so it is not found. A direct
  // dictionary is already refused as a parameter.
  EXPECT_EQ(CodeOf([&] { core.DelSysFontRes(helvetica->GetFontADP()); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { core.DelSysFontRes(core.CreateStdFontADP(DAL::StandardFontCourier, true)); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { document->DeleteSystemFont(nullptr); }), "MUZ::ERR_WRONG_PARAM");

  // Listing: standard fonts, then system fonts in registry order.
  std::vector<DAL::Font::Ptr> fonts;
  document->GetDocumentFonts(fonts);
  // DejaVuSans appears twice because the plain and the embedded font are separate dictionaries:
  // repeats are recognised by object, not by name.
  EXPECT_EQ(FontsTestNames(fonts),
            (std::vector<std::string>{"Helvetica", "DejaVuSans", "DejaVuSans", "DejaVuSansMono"}));

  document->TakeSnapshot();
  document->DeleteSystemFont(embedded);
  // Removing entry 1 closes the gap, so byName moves from 2 to 1 and plain stays at 0.
  ASSERT_EQ(list->fonts.size(), 2u);
  EXPECT_TRUE(list->fonts[0].font == plain->GetFontADP());
  EXPECT_TRUE(list->fonts[1].font == byName->GetFontADP());
  const std::string full = FontsTestSaveBoth(*document, path);
  for (const std::string& file : {path, full}) {
    const DAL::Document::Ptr reopened = OpenDocumentFile(file);
    const auto& entries = reopened->GetCore()->GetCatalog()->KembrSysFonts->fonts;
    ASSERT_EQ(entries.size(), 2u);
    // Entry 0 is the plain font that was counted up to 2 before saving, so the count is stored in
    // the file by both ways of saving.
    EXPECT_EQ(entries[0].refCount, 2);
    EXPECT_EQ(entries[1].fontName, "Deja Vu Sans Mono"); // the collector's name of the font
    EXPECT_FALSE(entries[1].embedded);
  }

  // Undo of an addition leaves no entry and no catalog key.
  const DAL::Document::Ptr fresh = OpenDocument(FlatDocument({300}), path);
  fresh->TakeSnapshot();
  fresh->AddSystemFont(Wide(sans), true);
  // Without this check the one after Undo would also pass if the addition had done nothing.
  EXPECT_TRUE(fresh->GetCore()->GetCatalog()->KembrSysFonts);
  fresh->Undo(true);
  EXPECT_FALSE(fresh->GetCore()->GetCatalog()->KembrSysFonts);
  fresh->Redo();
  ASSERT_TRUE(fresh->GetCore()->GetCatalog()->KembrSysFonts);
  EXPECT_EQ(fresh->GetCore()->GetCatalog()->KembrSysFonts->fonts.size(), 1u);
}

// A classic PFA (hex after eexec) embeds the same program as the file with
// the binary section; a file FreeType cannot open leaves the document alone.
TEST(DalSystemFonts, HexType1AndFacesWithoutLatinGlyphs) {
  const std::string binary = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
  const std::string dingbats = "/usr/share/fonts/opentype/urw-base35/D050000L.otf";
  if (!FontsTestInstalled(binary) || !FontsTestInstalled(dingbats))
    GTEST_SKIP() << "URW fonts are not installed";
  const std::string file = ReadFile(binary);
  // Five letters and one line end byte: eexec becomes the offset of the first encrypted byte.
  const size_t eexec = file.find("eexec") + 6; // "eexec\r"
  // The encrypted section is followed by lines of zeros, and their start marks where the hex form
  // has to stop.
  const size_t trailer = file.find("0000000000", eexec);
  std::string hex = file.substr(0, eexec);
  const char* digits = "0123456789abcdef";
  for (size_t i = eexec; i < trailer; ++i) {
    // The unsigned type matters: a byte of 128 or more in a signed char would shift to a negative
    // index into digits. For example, 0xA7 gives "a7".
    const unsigned char c = static_cast<unsigned char>(file[i]);
    hex += digits[c >> 4];
    hex += digits[c & 15];
    // Breaks the line after every 32 bytes, that is 64 digits: at offsets 31, 63, 95 and so on
    // from the start of the section.
    if ((i - eexec) % 32 == 31)
      hex += "\r";
  }
  hex += "\r" + file.substr(trailer);
  const std::string pfa = WorkDir("pfa") + "/NimbusSans-Hex.pfa";
  WriteFile(pfa, hex);

  std::string path;
  const DAL::Document::Ptr document = OpenDocument(FlatDocument({300}), path);
  DAL::Core& core = *document->GetCore();
  const ADP::Dictionary_FontPtr fromHex = core.AddSysFontResADP("NimbusSans-Regular", Wide(pfa), true);
  const DAL::Font::Ptr fromBinary =
      std::make_shared<DAL::Font>(document->GetCore(), core.AddSysFontResADP("NimbusSans-Binary", Wide(binary), true));
  const auto& hexProgram = fromHex->FontDescriptor->FontFile;
  const auto& binaryProgram = fromBinary->GetFontADP()->FontDescriptor->FontFile;
  ASSERT_TRUE(hexProgram && binaryProgram);
  // Equal data and an equal Length2 show that the hex digits are turned back into bytes before
  // storing; kept as hex, the section would be about twice as long.
  EXPECT_EQ(hexProgram->GetData(), binaryProgram->GetData());
  EXPECT_EQ(hexProgram->Length2->value, binaryProgram->Length2->value);
  EXPECT_EQ(fromHex->Widths, fromBinary->GetFontADP()->Widths);

  std::string otherPath;
  const DAL::Document::Ptr other = OpenDocument(FlatDocument({300}), otherPath);
  // Recorded before the snapshot and both additions, so the last check can compare the state after
  // Undo with it.
  const bool modifiedBefore = other->GetCore()->IsModified();
  other->TakeSnapshot();
  const std::string junk = WorkDir("junkfont") + "/junk.ttf";
  WriteFile(junk, std::string(2048, 'x'));
  EXPECT_EQ(CodeOf([&] { other->GetCore()->AddSysFontResADP("Junk", Wide(junk), true); }), "MUZ::ERR_UNKNOWN");
  // A symbol face answers code 88 through its own map, so it can be added.
  EXPECT_EQ(CodeOf([&] { other->AddSystemFont(Wide(dingbats), false); }), "");
  // This single step takes back the dingbats font. That no registry remains also shows that the
  // refused junk file left no entry behind.
  other->Undo(true);
  EXPECT_FALSE(other->GetCore()->GetCatalog()->KembrSysFonts);
  EXPECT_EQ(other->GetCore()->IsModified(), modifiedBefore);
}

TEST(DalSystemFonts, PathsFromDocumentsAreNeverOpened) {
  // A registry entry naming a file that no collector listed: reading keeps
  // it, adding by that path finds the entry, and adding it otherwise (here
  // embedded) is refused, as the installed fonts do not list it: the file is
  // never opened.
  const std::string secret = WorkDir("sysfonts") + "/secret.ttf";
  // The text is not a font, and opening such a file gives ERR_UNKNOWN, as the junk file in the
  // previous test does. The ERR_OBJECT_NOT_FOUND below therefore shows that the refusal came
  // earlier.
  WriteFile(secret, "not a font");
  PdfBuilder b;
  // An entry is name, path, embedded flag, font and count. The second entry here has no count and
  // the third has an empty name.
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /KembrSysFonts [[(Evil) (" + secret +
               ") false 5 0 R 0] "
               "[(Short) (x) false 5 0 R] [() (y) false 5 0 R 0]] >>");
  b.Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  b.Add(5, "<< /Type /Font /Subtype /TrueType /BaseFont /Evil >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto& entries = document->GetCore()->GetCatalog()->KembrSysFonts->fonts;
  ASSERT_EQ(entries.size(), 1u); // the short and the nameless entries are dropped
  // The stored flag is false, so asking with false matches the entry and returns its font.
  EXPECT_EQ(document->AddSystemFont(Wide(secret), false)->GetName(), "Evil");
  // No entry has this path with the flag true, so the installed fonts are asked next and do not
  // know the path. Asking by name ends the same way.
  EXPECT_EQ(CodeOf([&] { document->AddSystemFont(Wide(secret), true); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { document->AddSystemFont(std::string("Evil"), true); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&] { document->GetCore()->AddSysFontResADP("Evil", L"", true); }), "MUZ::ERR_WRONG_PARAM");
}

// A font program stored under another key of the descriptor than its
// dictionary's Subtype names (a TrueType program under FontFile2 of a Type1
// font, as some producers write it) is still the font's: read only by the
// key the Subtype names, the document's own glyphs would give way to a
// substitute.
TEST(DalDocumentFonts, AProgramUnderAnotherKeyIsStillEmbedded) {
  const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::ifstream in(sans, std::ios::binary);
  if (!in)
    GTEST_SKIP() << "DejaVu fonts are not installed";
  // The extra parentheses around the first argument are needed: without them the line would
  // declare a function instead of a string.
  const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* subtype;
    const char* key;
  };
  // The first two pairs have a key that does not fit the Subtype; the TrueType pair fits and shows
  // that the usual case still works.
  for (const Case& c : {Case{"Type1", "FontFile2"}, Case{"MMType1", "FontFile2"}, Case{"TrueType", "FontFile2"}}) {
    SCOPED_TRACE(std::string(c.subtype) + " " + c.key);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
    // FirstChar and LastChar are both 32, so Widths must have exactly one entry.
    b.Add(5, std::string("<< /Type /Font /Subtype /") + c.subtype +
                 " /BaseFont /DejaVuSans /FirstChar 32 /LastChar 32 /Widths [318] /FontDescriptor 6 0 R >>");
    b.Add(6, std::string("<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [0 0 1000 1000] "
                         "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 /") +
                 c.key + " 7 0 R >>");
    b.Add(7, PdfBuilder::Stream("", program));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const DAL::Core::Ptr core = document->GetCore();
    // The document has no pages, so the font is fetched by its object number instead of through
    // page resources.
    const ADP::Dictionary_FontPtr font(core->GetDocument().GetObjectPtr(COS::ObjID(5, 0)));
    const DAL::Font wrapped(core, font);
    EXPECT_TRUE(wrapped.IsEmbedded());
    EXPECT_EQ(wrapped.GetName(), "DejaVuSans");
  }
  // A composite font with its TrueType program under FontFile: pdftoppm and
  // mutool both draw its glyphs from that program.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  // The composite font has no descriptor of its own. IsEmbedded must follow DescendantFonts to
  // object 8 and its descriptor 6 to reach the program.
  b.Add(5, "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H /DescendantFonts [8 0 R] >>");
  b.Add(8, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) "
           "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 6 0 R /DW 600 >>");
  // The program is TrueType, whose usual key is FontFile2, but it is stored here under FontFile,
  // the key for Type 1 programs.
  b.Add(6, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 "
           "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 /FontFile 7 0 R >>");
  b.Add(7, PdfBuilder::Stream("", program));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  const ADP::Dictionary_FontPtr font(core->GetDocument().GetObjectPtr(COS::ObjID(5, 0)));
  const DAL::Font wrapped(core, font);
  EXPECT_TRUE(wrapped.IsEmbedded()) << "Type0 with FontFile";
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
