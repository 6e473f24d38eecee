// Document::Sign: field names unique in the whole document, the field, its
// appearance and a signature that pdfsig and qpdf accept after saving.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/TextString.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

// A throwaway self-signed certificate in a PKCS#12 file; empty when openssl
// fails.
std::string SigningTestCertificate() {
  const std::string dir = WorkDir("signcert");
  const std::string p12 = dir + "/cert.p12";
  // The cd opens the chain, so the key, the certificate and cert.p12 land in the work folder; the
  // && links give the command a non-zero status as soon as one step fails, and the steps after it
  // do not run.
  const std::string command = "cd '" + dir +
                              "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
                              "-subj '/CN=Tovi Test Signer' >/dev/null 2>&1 && openssl pkcs12 -export -inkey key.pem "
                              "-in cert.pem -out cert.p12 -passout pass:secret >/dev/null 2>&1";
  return AdpTestSupport::Run(command) == 0 ? p12 : std::string();
}

// Two pages; page 2 already has a field named Signature0.
std::string SigningTestDocument() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [20 0 R] >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>");
  b.Add(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [20 0 R] >>");
  // One object serves as field and widget, listed both in /Fields and in the /Annots of page 2. It
  // is a text field, so a name counts as taken whatever the kind of field that holds it.
  b.Add(20, "<< /FT /Tx /T (Signature0) /Type /Annot /Subtype /Widget /Rect [0 0 10 10] /P 4 0 R >>");
  return b.Build();
}

TEST(DalSigning, FieldsAreNamedUniquelyAndTheSavedSignatureVerifies) {
  const std::string p12 = SigningTestCertificate();
  if (p12.empty())
    GTEST_SKIP() << "openssl could not make a certificate";
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(SigningTestDocument(), path);
  COS::SigCertSel selection;
  selection.ExtCert = {Wide(p12), L"secret"};
  EXPECT_TRUE(document->SigCheckCert(selection));
  // The copy keeps the good selection intact for the signing below; only the password differs
  // here.
  COS::SigCertSel wrong = selection;
  wrong.ExtCert.second = L"wrong";
  // Any error code will do: the check is that a refusal is raised, not which one.
  EXPECT_NE(CodeOf([&] { document->SigCheckCert(wrong); }), "");

  // The list starts with one entry, so that finding it empty afterwards shows that the call clears
  // it before raising the error.
  std::vector<std::tuple<std::wstring, std::wstring, std::string>> certificates(1);
  EXPECT_EQ(CodeOf([&] { document->SigListCertificates(certificates); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_TRUE(certificates.empty());

  const uint8_t red[3] = {255, 0, 0};
  const DAL::Image::Ptr image = document->AddImage(1, 3, 1, DAL::ColorSpaceSRGB, DAL::BPC_8, red, 0, 0, 0,
                                                   DAL::BPC_8, nullptr);
  // Page numbers start at 1, so 0 is a wrong parameter, while 3 lies past the end and is reported
  // with the number asked for and the page count, "3 2". DataOf yields one text per call, hence
  // the two calls. A field left behind by a refused call would also shift the name expected below.
  EXPECT_EQ(CodeOf([&] { document->Sign(image, 0, RectAltUS(10, 10, 110, 60), selection); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { document->Sign(image, 3, RectAltUS(10, 10, 110, 60), selection); }, 1) + " " +
                DataOf([&] { document->Sign(image, 3, RectAltUS(10, 10, 110, 60), selection); }, 2),
            "3 2");

  document->TakeSnapshot();
  // Page 1 has no field, but Signature0 is taken on page 2.
  const DAL::Signature::Ptr signature = document->Sign(image, 1, RectAltUS(10, 10, 110, 60), selection);
  const ADP::Dictionary_InteractiveForm_FieldPtr field = signature->GetFieldADP();
  EXPECT_TRUE(field->T->text == u"Signature1");
  EXPECT_TRUE(signature->HasValue());
  EXPECT_TRUE(field->AP->N_Form);
  // The box is measured from its own origin: the rectangle runs from x = 10 to 110, so the right
  // edge is 110 - 10 = 100, not 110.
  EXPECT_EQ(field->AP->N_Form->BBox[2], 100);
  // In PDF terms 3 is SignaturesExist (1) plus AppendOnly (2).
  EXPECT_EQ(document->GetCore()->GetCatalog()->AcroForm->SigFlags, 3u);
  // The field now has a value, and a signed field refuses to be signed again.
  EXPECT_EQ(CodeOf([&] { signature->Sign(image, selection); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");

  const std::string full = WorkDir("signfull") + "/signed.pdf";
  document->GetCore()->GetDocument().SetFullSave();
  document->SaveTo(FileStream(full, true), nullptr);
  std::string output;
  EXPECT_TRUE(QpdfCheck(full, &output)) << output;
  std::string verdict;
  // The status of pdfsig is not looked at; the report decides. The second phrase holds only if the
  // signed byte range takes in the whole file, so nothing may be written to it between saving and
  // this check.
  AdpTestSupport::Run("pdfsig '" + full + "'", &verdict, true);
  EXPECT_NE(verdict.find("Signature is Valid"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("Total document signed"), std::string::npos) << verdict;

  // The next signature on the same page takes the next free name.
  const DAL::Document::Ptr reopened = OpenDocumentFile(full);
  COS::SigCertSel again = selection;
  const DAL::Image::Ptr image2 = reopened->AddImage(1, 3, 1, DAL::ColorSpaceSRGB, DAL::BPC_8, red, 0, 0, 0,
                                                    DAL::BPC_8, nullptr);
  const DAL::Signature::Ptr second = reopened->Sign(image2, 1, RectAltUS(10, 100, 110, 150), again);
  // Signature0 and Signature1 both come from the saved file here, so the name is found from the
  // document's content and not from a count kept by the first Document object.
  EXPECT_TRUE(second->GetFieldADP()->T->text == u"Signature2");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
