// Signature dictionaries and the dictionaries that go with them (signature
// references, field locks, seed values): strict keys, byte range pairs, the
// certificate chain in both forms, and a file signed by the COS layer whose
// signature dictionary reads back exactly as stored.
#include "pdf/adp/Dictionary_Signature.h"
#include "pdf/adp/Dictionary_SignatureFieldLock.h"
#include "pdf/adp/Dictionary_SignatureFieldSeedValue.h"
#include "pdf/adp/Dictionary_SignatureReference.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/SigStatus.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace SignatureDictionaryTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Signature;
using ADP::Dictionary_SignatureReference;

class SignatureDictionaryTest : public ::testing::Test {
protected:
  void SetUp() override { doc = DocumentWith({{5, "<< /Type /SigRef /TransformMethod /DocMDP >>"}, {6, "[5 0 R]"}}); }
  template <class T> std::unique_ptr<T> Read(const std::string& text) { return std::make_unique<T>(*doc, Parse(text)); }
  std::unique_ptr<ADP::Document> doc;
};

TEST_F(SignatureDictionaryTest, KeysAndTheirChecks) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* text;
    std::string code;
  };
  const Case cases[] = {
      {"<< >>", ""},
      {"<< /Type /Sig >>", ""},
      {"<< /Type /DocTimeStamp >>", syntax},
      {"<< /Filter (Adobe.PPKLite) >>", syntax},
      {"<< /SubFilter 3 >>", syntax},
      {"<< /Contents /Name >>", syntax},
      {"<< /Cert [(a) 5] >>", syntax},
      {"<< /Cert 5 >>", syntax},
      {"<< /ByteRange [0 10 20] >>", syntax},
      {"<< /ByteRange [] >>", syntax},
      {"<< /ByteRange [0 10 20 /x] >>", syntax},
      {"<< /ByteRange 5 >>", syntax},
      {"<< /Reference << /Type /SigRef >> >>", ""},
      {"<< /Changes [1 0] >>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.code, CodeOf([&] { Read<Dictionary_Signature>(c.text); }));
  }
  // The number of entries of a bad /ByteRange is given with the error.
  try {
    Read<Dictionary_Signature>("<< /ByteRange [0 10 20] >>");
    ADD_FAILURE();
  } catch (const KOB::Errors& errors) {
    EXPECT_NE(std::string::npos, errors.ToString(true).find(L"3"));
  }
}

TEST_F(SignatureDictionaryTest, MembersAsRead) {
  auto signature = Read<Dictionary_Signature>(
      "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 840 960 240] "
      "/Contents <00ff80> /Cert (one) /Reference 6 0 R /Changes [1 0 0] /Name (Signer) /R 65539 /AuthTime 5 "
      "/AuthType /Password /Private 1 >>");
  EXPECT_EQ("Adobe.PPKLite", signature->Filter);
  EXPECT_EQ("adbe.pkcs7.detached", signature->SubFilter);
  EXPECT_EQ(std::string("\x00\xff\x80", 3), signature->Contents);
  EXPECT_EQ(std::vector<std::string>{"one"}, signature->Cert);
  EXPECT_EQ((std::vector<std::pair<int64_t, int64_t>>{{0, 840}, {960, 240}}), signature->ByteRange);
  EXPECT_EQ((std::vector<uint32_t>{1, 0, 0}), signature->Changes);
  ASSERT_EQ(1u, signature->Reference->size());
  EXPECT_EQ("DocMDP", (*signature->Reference)[0]->TransformMethod);
  EXPECT_EQ(65539, signature->R->value);
  EXPECT_EQ("Password", signature->AuthType->text);

  // Unchanged: written exactly as read. Changed: the members, then the rest.
  const std::string asRead = Text(signature->SaveSerialize());
  EXPECT_EQ(Text(Parse("<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 840 960 "
                       "240] /Contents <00ff80> /Cert (one) /Reference 6 0 R /Changes [1 0 0] /Name (Signer) /R 65539 "
                       "/AuthTime 5 /AuthType /Password /Private 1 >>")),
            asRead);
  signature->Cert.push_back("two");
  signature->ByteRange[1].second = 100;
  const COS::ObjectPtr edited = signature->SaveSerialize();
  EXPECT_EQ("[(one) (two)]", Text(edited->dictionary.Get("Cert")));
  EXPECT_EQ("[0 840 960 100]", Text(edited->dictionary.Get("ByteRange")));
  EXPECT_EQ("1", Text(edited->dictionary.Get("Private")));

  // /Changes other than three integers: kept as read, no member.
  for (const char* changes : {"[1 0]", "[1 0 0 0]", "[1 /x 0]"}) {
    auto odd = Read<Dictionary_Signature>(std::string("<< /Changes ") + changes + " >>");
    EXPECT_TRUE(odd->Changes.empty()) << changes;
    EXPECT_EQ(std::string("<< /Changes ") + changes + " >>", Text(odd->SaveSerialize()));
  }
  Dictionary_Signature fresh;
  EXPECT_EQ("<< /Type /Sig >>", Text(fresh.SaveSerialize()));
}

TEST_F(SignatureDictionaryTest, ReferenceLockAndSeedValue) {
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE), CodeOf([&] { Read<Dictionary_SignatureReference>("<< >>"); }));
  EXPECT_EQ(Code(ERR_PDF_STRUCTURE),
            CodeOf([&] { Read<Dictionary_SignatureReference>("<< /DigestLocation 5 >>"); })); // told first
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_SignatureReference>("<< /Type /Sig >>"); }));
  // The creator makes no /Type test of its own: a direct dictionary of
  // another /Type reaches the constructor, which refuses it.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] {
              ADP::Dictionary_SignatureReferencePtr(*doc, Parse("<< /Type /Sig /TransformMethod /DocMDP >>"), false);
            }));
  EXPECT_FALSE(
      ADP::Dictionary_SignatureReferencePtr(*doc, Parse("<< /TransformMethod /DocMDP >>"), false).IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Read<Dictionary_SignatureReference>("<< /TransformMethod (x) >>"); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX),
            CodeOf([&] { Read<Dictionary_SignatureReference>("<< /TransformMethod /UR /DigestLocation 5 >>"); }));
  auto reference = Read<Dictionary_SignatureReference>(
      "<< /TransformMethod /FieldMDP /TransformParams << /Action /All /Type /TransformParams >> /DigestLocation "
      "[100 20] /DigestMethod /SHA256 >>");
  EXPECT_EQ((std::vector<uint64_t>{100, 20}), reference->DigestLocation);
  EXPECT_FALSE(reference->TransformParams.IsEmpty());
  reference->TransformMethod = "DocMDP";
  EXPECT_EQ("<< /Type /SigRef /TransformMethod /DocMDP /TransformParams << /Action /All /Type /TransformParams >> "
            "/DigestMethod /SHA256 /DigestLocation [100 20] >>",
            Text(reference->SaveSerialize()));
  Dictionary_SignatureReference fresh;
  EXPECT_EQ("<< /Type /SigRef /TransformMethod / >>", Text(fresh.SaveSerialize()));

  auto lock = Read<ADP::Dictionary_SignatureFieldLock>("<< /Type /SigFieldLock /Action /Include /Fields [(a)] >>");
  EXPECT_EQ("Include", lock->Action->text);
  EXPECT_EQ("<< /Type /SigFieldLock /Action /Include /Fields [(a)] >>", Text(lock->SaveSerialize()));
  auto seed = Read<ADP::Dictionary_SignatureFieldSeedValue>(
      "<< /Ff 1 /Filter /Adobe.PPKLite /V 2 /Cert << /Subject [(x)] >> /Reasons [(r)] >>");
  EXPECT_EQ(1, seed->Ff->value);
  EXPECT_FALSE(seed->Cert.IsEmpty());
  // Modelled keys in table order, then the others.
  EXPECT_EQ("<< /Filter /Adobe.PPKLite /V 2 /Cert << /Subject [(x)] >> /Ff 1 /Reasons [(r)] >>",
            Text(seed->SaveSerialize()));
}

// A one-page file signed by the COS layer: the typed signature dictionary
// holds what the file stores, writes it back unchanged, and still validates.
TEST(SignatureDictionaryFile, SignedFileReadsBackItsSignature) {
  std::string tools;
  if (AdpTestSupport::Run("command -v openssl", &tools) != 0)
    GTEST_SKIP() << "openssl is needed to make a signing certificate";
  const std::string dir = WorkDir("signature-dictionary");
  ASSERT_EQ(0, AdpTestSupport::Run("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + dir + "/key.pem -out " + dir +
                                   "/cert.pem -days 2 -subj /CN=SignatureDictionary && openssl pkcs12 -export -inkey " +
                                   dir + "/key.pem -in " + dir + "/cert.pem -out " + dir +
                                   "/signer.p12 -passout pass:pw 2>/dev/null"));
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] /SigFlags 3 >> >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Annots [5 0 R] >>");
  b.Add(4, "<< /Producer (test) >>");
  b.Add(5, "<< /FT /Sig /T (S1) /V 6 0 R /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 132 /P 3 0 R >>");
  b.trailer = "/Root 1 0 R /Info 4 0 R";
  const std::string path = dir + "/signed.pdf";
  WriteFile(path, b.Build());
  {
    COS::Document cos(FileStream(path), false, nullptr, 0, COS::Options(), nullptr);
    cos.CreateIndirectObject(COS::ObjID(6, 0));
    COS::SigCertSel selection;
    selection.ExtCert = COS::SigExtCert(Wide(dir + "/signer.p12"), L"pw");
    cos.SetSignParams(COS::ObjID(6, 0), selection);
    COS::Object signature;
    signature.MakeDictionary();
    signature.dictionary.Set("Type", std::make_shared<COS::Object>(std::string("Sig"), true));
    signature.dictionary.Set("Reason", std::make_shared<COS::Object>());
    signature.dictionary.Get("Reason")->MakeString("Approved");
    cos.WriteIndirectObject(COS::ObjID(6, 0), signature);
    ASSERT_EQ("", CodeOf([&] { cos.Finalize(nullptr); }));
  }
  std::unique_ptr<ADP::Document> signedDoc = OpenTypedFile(path, 10, nullptr, true);
  COS::ObjectPtr stored;
  ASSERT_TRUE(signedDoc->GetCOSObject(*RefTo(6), stored).empty());
  ADP::Dictionary_SignaturePtr signature(signedDoc->GetObjectPtr(COS::ObjID(6, 0)));
  EXPECT_FALSE(signature->Filter.empty());
  EXPECT_FALSE(signature->Contents.empty());
  ASSERT_EQ(2u, signature->ByteRange.size());
  EXPECT_EQ(0, signature->ByteRange[0].first);
  // The two ranges cover the whole file but the value.
  const uint64_t fileSize = ReadFile(path).size();
  EXPECT_EQ(fileSize, static_cast<uint64_t>(signature->ByteRange[1].first + signature->ByteRange[1].second));
  EXPECT_EQ(Text(stored), Text(signature->SaveSerialize()));
  EXPECT_TRUE(signature->SaveSerialize()->IsEqual(*stored));
  EXPECT_EQ(u"Approved", signature->Reason->text);
  const COS::SigStatus status = signedDoc->SigValidate(signature, nullptr);
  EXPECT_TRUE(status.CoversDocument);
}

} // namespace SignatureDictionaryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
