// The engine PDF document's constructors over files, its form-field views
// (kinds, terminal fields, a page's widgets, default resources) and its
// colour-space mapping, on small written files and on the corpus against
// qpdf's view of the same forms.
#include "tests/engine/PdfInputTestSupport.h"

#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;
using EngineTest::ThrownCode;

// Two pages; the catalog entries and further objects (from 20 on) are the
// test's. Page 1 is object 10, page 2 object 11.
std::string FormFile(const std::string& catalogEntries, const std::map<int, std::string>& more,
                     const std::string& annots1 = "", const std::string& annots2 = "") {
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R " + catalogEntries + " >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [10 0 R 11 0 R] /Count 2 >>";
  pdf.objects[10] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Annots [" + annots1 +
                    "] >>";
  pdf.objects[11] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Annots [" + annots2 +
                    "] >>";
  for (const auto& m : more)
    pdf.objects[m.first] = m.second;
  return pdf.Build();
}

std::string Widget(const std::string& entries, int page) {
  return "<< /Type /Annot /Subtype /Widget /Rect [10 10 50 30] /P " + std::to_string(page) + " 0 R " + entries +
         " >>";
}

uint64_t ObjNo(const PDF::Document::FieldPtr& p) { return p.GetObjID().number; }

TEST(PdfDocumentForms, FieldTypesFromTheFieldAndItsAncestors) {
  Engine engine;
  // 20: push-button parent without FT, its kid 21 has FT but no Ff;
  // 22: text parent, kid 23 without FT; 24 radio; 25 radio + push flags;
  // 26 check box; 27 choice; 28 signature; 29 no type at all; 30 a kid
  // whose own Ff (radio) wins over the parent's push flag.
  std::map<int, std::string> objects = {
      {20, "<< /Ff 65536 /T (p) /Kids [21 0 R] >>"},
      {21, Widget("/Parent 20 0 R /FT /Btn /T (k)", 10)},
      {22, "<< /FT /Tx /T (t) /Kids [23 0 R] >>"},
      {23, Widget("/Parent 22 0 R /T (k2)", 10)},
      {24, Widget("/FT /Btn /Ff 32768 /T (r)", 10)},
      {25, Widget("/FT /Btn /Ff 98304 /T (rp)", 10)},
      {26, Widget("/FT /Btn /T (c)", 10)},
      {27, Widget("/FT /Ch /Ff 131072 /T (ch)", 10)},
      {28, Widget("/FT /Sig /T (s)", 10)},
      {29, Widget("/T (none)", 10)},
      {30, Widget("/Parent 20 0 R /FT /Btn /Ff 32768 /T (k3)", 10)},
  };
  objects[20] = "<< /Ff 65536 /T (p) /Kids [21 0 R 30 0 R] >>";
  auto doc = Open(FormFile("/AcroForm << /Fields [20 0 R 22 0 R 24 0 R 25 0 R 26 0 R 27 0 R 28 0 R 29 0 R] >>",
                           objects, "21 0 R 23 0 R 24 0 R 25 0 R 26 0 R 27 0 R 28 0 R 29 0 R 30 0 R"));
  PDF::Document::PageFieldList pairs;
  doc->GetPageFormFields(1, pairs);
  std::map<uint64_t, PDF::Document::FieldType> byWidget;
  for (const auto& p : pairs)
    byWidget[ObjNo(p.second)] = PDF::Document::GetFieldType(p.second);
  const std::map<uint64_t, PDF::Document::FieldType> expected = {
      {21, PDF::Document::fieldPushButton},  {23, PDF::Document::fieldText},
      {24, PDF::Document::fieldRadioButton}, {25, PDF::Document::fieldPushButton},
      {26, PDF::Document::fieldCheckBox},    {27, PDF::Document::fieldChoice},
      {28, PDF::Document::fieldUnknown},     {30, PDF::Document::fieldRadioButton}};
  EXPECT_EQ(byWidget, expected);
  // 29 carries no field entry but /T, without a parent: the library reads it
  // as a bare widget, so the form lists no field for it; its type is unknown.
  std::vector<PDF::Page::FieldADP> widgets;
  doc->GetPDFPage(1)->GetWidgetFieldsADP(widgets);
  ASSERT_EQ(widgets.size(), 9u);
  EXPECT_EQ(ObjNo(widgets[7]), 29u);
  EXPECT_EQ(PDF::Document::GetFieldType(widgets[7]), PDF::Document::fieldUnknown);
  EXPECT_EQ(ThrownCode([] { PDF::Document::GetFieldType(PDF::Document::FieldPtr()); }), "WRT::wrongParam");
}

TEST(PdfDocumentForms, TerminalFieldsAndTheWidgetsOfEachPage) {
  Engine engine;
  // 20: a field with two widget kids, one on each page (terminal, kind 0);
  // 23: a field merged with its widget on page 2 (kind 1); 24: a field
  // without kids (nothing); 25: a non-terminal field whose kids are 26 (a
  // merged field on page 1) and 27 (a field with a widget 28 on page 1).
  std::map<int, std::string> objects = {
      {20, "<< /FT /Tx /T (a) /Kids [21 0 R 22 0 R] >>"},
      {21, Widget("/Parent 20 0 R", 10)},
      {22, Widget("/Parent 20 0 R", 11)},
      {23, Widget("/FT /Btn /T (b)", 11)},
      {24, "<< /FT /Tx /T (c) >>"},
      {25, "<< /T (d) /Kids [26 0 R 27 0 R] >>"},
      {26, Widget("/Parent 25 0 R /FT /Tx /T (e)", 10)},
      {27, "<< /Parent 25 0 R /FT /Ch /T (f) /Kids [28 0 R] >>"},
      {28, Widget("/Parent 27 0 R", 10)},
      {29, "<< /Type /Annot /Subtype /Link /Rect [0 0 5 5] >>"},
  };
  auto doc = Open(FormFile("/AcroForm << /Fields [20 0 R 23 0 R 24 0 R 25 0 R] >>", objects,
                           "29 0 R 28 0 R 21 0 R 26 0 R", "22 0 R 23 0 R"));
  PDF::Document::FieldList terminals;
  doc->EnumTerminalFormFields(terminals);
  std::vector<std::pair<uint64_t, int>> seen;
  for (const auto& t : terminals)
    seen.emplace_back(ObjNo(t.first), static_cast<int>(t.second));
  const std::vector<std::pair<uint64_t, int>> expected = {{20, 0}, {23, 1}, {26, 1}, {27, 0}};
  EXPECT_EQ(seen, expected);

  // Pairs come in the form's field order, not the page's /Annots order.
  PDF::Document::PageFieldList pairs;
  doc->GetPageFormFields(1, pairs);
  std::vector<std::pair<uint64_t, uint64_t>> page1;
  for (const auto& p : pairs)
    page1.emplace_back(ObjNo(p.first), ObjNo(p.second));
  EXPECT_EQ(page1, (std::vector<std::pair<uint64_t, uint64_t>>{{20, 21}, {26, 26}, {27, 28}}));
  doc->GetPageFormFields(2, pairs);
  std::vector<std::pair<uint64_t, uint64_t>> page2;
  for (const auto& p : pairs)
    page2.emplace_back(ObjNo(p.first), ObjNo(p.second));
  EXPECT_EQ(page2, (std::vector<std::pair<uint64_t, uint64_t>>{{20, 22}, {23, 23}}));
  EXPECT_EQ(ThrownCode([&] { doc->GetPageFormFields(3, pairs); }), "WRT::outOfRange");

  // The single-field walk: a bare widget and an empty pointer are refused,
  // a field without kids adds nothing.
  PDF::Document::FieldList one;
  EXPECT_EQ(ThrownCode([&] { PDF::EnumTerminalFormChildFields(PDF::Document::FieldPtr(), one); }),
            "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { PDF::EnumTerminalFormChildFields(terminals[0].first->Kids.front(), one); }),
            "WRT::wrongParam");
}

TEST(PdfDocumentForms, ADamagedFieldTreeCostsOnlyItsOwnFields) {
  Engine engine;
  // 20 and 21 are each other's kid (a cycle); 22 is sound.
  std::map<int, std::string> objects = {
      {20, "<< /T (a) /Kids [21 0 R] >>"},
      {21, "<< /T (b) /Parent 20 0 R /Kids [20 0 R] >>"},
      {22, Widget("/FT /Tx /T (c)", 10)},
  };
  auto doc = Open(FormFile("/AcroForm << /Fields [20 0 R 22 0 R] >>", objects, "22 0 R"));
  PDF::Document::FieldList terminals;
  doc->EnumTerminalFormFields(terminals);
  ASSERT_EQ(terminals.size(), 1u);
  EXPECT_EQ(ObjNo(terminals[0].first), 22u);
  PDF::Document::PageFieldList pairs;
  doc->GetPageFormFields(1, pairs);
  EXPECT_EQ(pairs.size(), 1u);
}

TEST(PdfDocumentForms, AcroFormResources) {
  Engine engine;
  const std::map<int, std::string> none;
  auto without = Open(FormFile("", none));
  EXPECT_EQ(ThrownCode([&] { without->GetAcroFormResources(); }), "WRT::inconsistency");
  PDF::Document::FieldList terminals{{PDF::Document::FieldPtr(), MUZ::DAL::FormFieldOnly}};
  without->EnumTerminalFormFields(terminals);
  EXPECT_TRUE(terminals.empty());

  auto noDR = Open(FormFile("/AcroForm << /Fields [] >>", none));
  EXPECT_FALSE(noDR->GetAcroFormResources());
  auto withDR = Open(FormFile("/AcroForm << /Fields [] /DR << /Font << /Helv 20 0 R >> >> >>",
                              {{20, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}}));
  EXPECT_TRUE(withDR->GetAcroFormResources());
}

TEST(PdfDocumentInfo, ColorSpacesOfTheOutputModels) {
  const std::vector<std::pair<int32_t, MUZ::DAL::ColorSpace>> cases = {
      {gsGamma_1_8, MUZ::DAL::ColorSpaceGray18},
      {gsGamma_2_2, MUZ::DAL::ColorSpaceGray22},
      {sRGB, MUZ::DAL::ColorSpaceSRGB},
      {adobeRGB, MUZ::DAL::ColorSpaceAdobeRGB},
      {appleRGB, MUZ::DAL::ColorSpaceAppleRGB}};
  for (const auto& c : cases)
    EXPECT_EQ(PDF::Document::GetColorSpaceMUZ(c.first), c.second) << c.first;
  for (int32_t bad : {-1, 5, 1000}) {
    try {
      PDF::Document::GetColorSpaceMUZ(bad);
      ADD_FAILURE() << bad;
    } catch (const KOB::Errors& e) {
      EXPECT_EQ(EngineTest::CodeOf(e), "WRT::inconsistency");
      EXPECT_EQ(e.back().GetData(0), std::to_wstring(bad));
    }
  }
}

class PdfDocumentFiles : public ::testing::Test {
protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string dir = EngineTest::MakeScratchDir("PdfDocumentFiles");
};

TEST_F(PdfDocumentFiles, PathConstructors) {
  Engine engine;
  const std::string path = Write("two.pdf", FormFile("", {}));
  PDF::Document plain(EngineTest::WidePath(path), nullptr);
  EXPECT_EQ(plain.GetPagesNum(), 2u);
  EXPECT_EQ(plain.GetPDFPage(2)->GetNo(), 2u);
  EXPECT_FALSE(plain.GetOpenSettingsFlag());
  EXPECT_TRUE(plain.GetDocumentMUZ());

  Options options;
  options.SetScale(2);
  EngineTest::RecordingMonitor monitor;
  PDF::Document scaled(options, EngineTest::WidePath(path), true, &monitor, "");
  EXPECT_EQ(scaled.GetPDFPage(1)->GetUnrotatedSize().width, 2 * plain.GetPDFPage(1)->GetUnrotatedSize().width);
  // The page list is reported as the opening stage up to its last page.
  ASSERT_FALSE(monitor.positions.empty());
  EXPECT_NE(std::find(monitor.messages.begin(), monitor.messages.end(), static_cast<int>(ProgressMonitor::Opening)),
            monitor.messages.end());

  EXPECT_EQ(ThrownCode([] { PDF::Document d(std::wstring(), nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([] { PDF::Document d(Options(), std::wstring(), false, nullptr, "x"); }), "WRT::wrongParam");
  EXPECT_NE(ThrownCode([&] { PDF::Document d(EngineTest::WidePath(dir + "/missing.pdf"), nullptr); }), "");
  EXPECT_EQ(ThrownCode([] { PDF::Document d(Options(), std::shared_ptr<MUZ::DAL::Document>(), true, nullptr); }),
            "WRT::wrongParam");

  // A catalog without a page tree fails every constructor.
  PdfObjects noTree;
  noTree.objects[1] = "<< /Type /Catalog >>";
  const std::string noPages = Write("nopages.pdf", noTree.Build());
  EXPECT_EQ(ThrownCode([&] { PDF::Document d(EngineTest::WidePath(noPages), nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { Open(noTree.Build()); }), "WRT::wrongParam");
}

TEST_F(PdfDocumentFiles, PagesRecoveredWithoutAPageTreeAreKept) {
  Engine engine;
  // The catalog lost its page tree; the library finds the pages by scanning.
  const std::string file = TOVI_CORPUS_DIR "/sample-files/017-unreadable-meta-data/unreadablemetadata.pdf";
  if (!EngineTest::Exists(file))
    GTEST_SKIP() << "corpus not found";
  PDF::Document doc(EngineTest::WidePath(file), nullptr);
  EXPECT_EQ(doc.GetPagesNum(), 3u);
}

// A file encrypted with an empty user password opens through the password
// constructor without a password: the standard handler is always made.
TEST_F(PdfDocumentFiles, EmptyUserPasswordOpensWithoutAPassword) {
  Engine engine;
  const std::string plain = Write("plain.pdf", OnePage("BT /F1 10 Tf 100 700 Td (Hello) Tj ET"));
  const std::string locked = dir + "/locked.pdf";
  int status = -1;
  EngineTest::RunCommand("qpdf --encrypt '' owner 128 --use-aes=y -- '" + plain + "' '" + locked + "' 2>&1", &status);
  if (status != 0 || !EngineTest::Exists(locked))
    GTEST_SKIP() << "qpdf could not encrypt";
  PDF::Document opened(Options(), EngineTest::WidePath(locked), false, nullptr, "");
  ASSERT_EQ(opened.GetPagesNum(), 1u);
  // Its content is read, decrypted.
  EXPECT_EQ(DrawPage(opened, 1, NoTurn()).Text(), u"Hello");
  // AES-256 (revision 6) is not supported: the same file at 256 bits is refused.
  const std::string aes256 = dir + "/aes256.pdf";
  EngineTest::RunCommand("qpdf --encrypt '' owner 256 -- '" + plain + "' '" + aes256 + "' 2>&1", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ThrownCode([&] { PDF::Document d(Options(), EngineTest::WidePath(aes256), false, nullptr, ""); }),
            "MUZ::ERR_PDF_SYNTAX");
}

TEST_F(PdfDocumentFiles, PasswordConstructorOnTheCorpus) {
  Engine engine;
  const std::string file =
      TOVI_CORPUS_DIR "/sample-files/005-libreoffice-writer-password/libreoffice-writer-password.pdf";
  if (!EngineTest::Exists(file))
    GTEST_SKIP() << "corpus not found";
  PDF::Document opened(Options(), EngineTest::WidePath(file), false, nullptr, "openpassword");
  EXPECT_EQ(opened.GetPagesNum(), 1u);
  EXPECT_NE(ThrownCode([&] { PDF::Document d(Options(), EngineTest::WidePath(file), false, nullptr, "wrong"); }),
            "");
}

// For each corpus file given (as path or path:password): "F index", then
// "W page widget type" for each widget qpdf lists, with type 1 push, 2
// radio, 3 check box, 4 text, 5 choice, 0 other, and "DR 0|1" for the
// interactive form's default resources. One run for all files: the
// interpreter starts slowly on a loaded machine.
const char* const kQpdfForms = R"PY(
import json, subprocess, sys
for index, arg in enumerate(sys.argv[1:]):
    print('F', index)
    path, _, password = arg.partition(':')
    args = ['qpdf', '--json', '--json-key=acroform', '--json-key=qpdf']
    if password:
        args.append('--password=' + password)
    d = json.loads(subprocess.run(args + [path], capture_output=True).stdout)
    for f in d['acroform']['fields']:
        t = f['fieldtype']
        k = 0
        if t == '/Btn':
            k = 2 if f['isradiobutton'] else (3 if f['ischeckbox'] else 1)
        elif t == '/Tx':
            k = 4
        elif t == '/Ch':
            k = 5
        print('W', f['pageposfrom1'], f['annotation']['object'].split()[0], k)
    objs = d['qpdf'][1]
    def get(v):
        return objs['obj:' + v]['value'] if isinstance(v, str) and v.endswith(' R') else v
    root = get(objs['trailer']['value']['/Root'])
    if '/AcroForm' in root:
        print('DR', 1 if '/DR' in get(root['/AcroForm']) else 0)
)PY";

TEST_F(PdfDocumentFiles, FormFieldsOfTheCorpusAgreeWithQpdf) {
  Engine engine;
  const std::string corpus = TOVI_CORPUS_DIR "/sample-files";
  if (!EngineTest::Exists(corpus))
    GTEST_SKIP() << "corpus not found";
  const std::string script = Write("forms.py", kQpdfForms);
  const std::vector<std::string> files = {
      "/001-trivial/minimal-document.pdf",
      "/004-pdflatex-4-pages/pdflatex-4-pages.pdf",
      "/005-libreoffice-writer-password/libreoffice-writer-password.pdf",
      "/010-pdflatex-forms/pdflatex-forms.pdf",
      "/012-libreoffice-form/libreoffice-form.pdf",
      "/016-libre-office-link/libre-office-link.pdf",
      "/024-annotations/annotated_pdf.pdf"};
  auto passwordOf = [](const std::string& name) {
    return name.find("password") != std::string::npos ? std::string("openpassword") : std::string();
  };
  std::string command = "python3 '" + script + "'";
  for (const std::string& name : files)
    command += " '" + corpus + name + (passwordOf(name).empty() ? "" : ":" + passwordOf(name)) + "'";
  const std::string out = EngineTest::RunCommand(command + " 2>/dev/null");
  std::vector<std::multiset<std::string>> theirs(files.size());
  std::vector<int> dr(files.size(), -1);
  std::istringstream lines(out);
  std::string tag;
  size_t at = 0;
  while (lines >> tag) {
    if (tag == "F") {
      lines >> at;
    } else if (tag == "W" && at < files.size()) {
      std::string page, object, type;
      lines >> page >> object >> type;
      theirs[at].insert(page + " " + object + " " + type);
    } else if (tag == "DR" && at < files.size()) {
      lines >> dr[at];
    }
  }
  size_t widgets = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string file = corpus + files[i];
    PDF::Document doc(Options(), EngineTest::WidePath(file), false, nullptr, passwordOf(files[i]));
    std::multiset<std::string> ours;
    for (PageNo n = 1; n <= doc.GetPagesNum(); ++n) {
      PDF::Document::PageFieldList pairs;
      doc.GetPageFormFields(n, pairs);
      for (const auto& p : pairs)
        ours.insert(std::to_string(n) + " " + std::to_string(ObjNo(p.second)) + " " +
                    std::to_string(static_cast<int>(PDF::Document::GetFieldType(p.second))));
    }
    EXPECT_EQ(ours, theirs[i]) << files[i];
    widgets += ours.size();
    if (dr[i] < 0)
      EXPECT_EQ(ThrownCode([&] { doc.GetAcroFormResources(); }), "WRT::inconsistency") << files[i];
    else
      EXPECT_EQ(static_cast<bool>(doc.GetAcroFormResources()), dr[i] == 1) << files[i];
  }
  // 010 and 012 hold 3 and 9 widgets.
  EXPECT_EQ(widgets, 12u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
