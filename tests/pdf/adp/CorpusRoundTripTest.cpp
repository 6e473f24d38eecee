// Every file of the corpus through the typed document, rewritten in full
// after every object was marked modified: once with every indirect object
// loaded as a plain typed value (a stream as a typed stream, anything else
// kept as read), once with every object reachable from the catalog built and
// written by its own class. The new file must pass qpdf's check, give the
// same text, and hold every object with the same content (qpdf's JSON of
// both, object by object; the typed classes write a missing /Type of the
// catalog, and the information dictionary's dates may change).
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/DocumentWalk.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/FileSave.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "tests/pdf/adp/AdpTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace CorpusRoundTripTestDetail {

using namespace AdpTestSupport;
using ADP::Document;

// Compares the objects of two files as qpdf reads them. Object and
// cross-reference streams are containers, not content, and /Length follows
// the data; the file layer sets the catalog's /Version to the file's version
// and its own name as /Producer when it saves (into the information
// dictionary of either file: an /Info shared with other structures gets a
// dictionary of its own on save); the encryption dictionary
// of an encrypted file is made anew (with a number of its own) by each save,
// and its number in the original is left out as well. Prints "same N" or the
// objects that differ.
const char* const kCompareScript = R"PY(
import json, subprocess, sys
def read(path, password):
    args = ["qpdf", "--json=2", "--json-key=qpdf", "--json-stream-data=inline", "--decode-level=generalized"]
    if password:
        args.append("--password=" + password)
    return json.loads(subprocess.run(args + [path], capture_output=True).stdout)["qpdf"][1]
def encrypt_of(j):
    e = j.get("trailer", {}).get("value", {}).get("/Encrypt")
    return {"obj:" + e} if isinstance(e, str) else set()
def info_of(j):
    i = j.get("trailer", {}).get("value", {}).get("/Info")
    return {"obj:" + i} if isinstance(i, str) else set()
def load(j, skip, infos):
    trailer = j.get("trailer", {}).get("value", {})
    root = trailer.get("/Root")
    objects = {}
    for key, value in j.items():
        if not key.startswith("obj:") or key in skip:
            continue
        if "stream" in value:
            d = dict(value["stream"]["dict"])
            if d.get("/Type") in ("/ObjStm", "/XRef"):
                continue
            d.pop("/Length", None)
            value = {"stream": {"dict": d, "data": value["stream"].get("data")}}
        elif "value" in value and isinstance(value["value"], dict):
            d = dict(value["value"])
            if key == "obj:" + str(root):
                d.pop("/Version", None)
                d.pop("/Type", None)
            if key in infos:
                d.pop("/Producer", None)
                d.pop("/ModDate", None)
            value = {"value": d}
        objects[key] = value
    return objects
password = sys.argv[3] if len(sys.argv) > 3 else ""
ja, jb = read(sys.argv[1], password), read(sys.argv[2], password)
skip = encrypt_of(ja) | encrypt_of(jb)
infos = info_of(ja) | info_of(jb)
a, b = load(ja, skip, infos), load(jb, skip, infos)
differ = sorted(k for k in a if a[k] != b.get(k))
print("same %d" % len(a) if not differ else "differ " + " ".join(differ[:10]))
)PY";

std::string Quote(const std::string& path) { return "'" + path + "'"; }

int Shell(const std::string& command, std::string* output = nullptr) { return AdpTestSupport::Run(command, output); }

std::string PasswordOf(const std::string& path) {
  return path.find("password") != std::string::npos ? "openpassword" : std::string();
}

std::unique_ptr<Document> OpenWithPassword(const std::string& path, const std::string& password) {
  COS::SecurityHandler::Ptr handler;
  if (!password.empty())
    handler = std::make_shared<COS::StandardSecurityHandler>(password);
  return OpenTypedFile(path, 10, handler, true);
}

// Loads every indirect object as a typed value and marks it modified.
void TouchAll(Document& document) {
  std::vector<COS::ObjID> ids;
  document.GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
  const COS::ObjID root = document.GetCOSDocument().GetRootObjID();
  const COS::ObjID info = document.GetCOSDocument().GetInfoObjID();
  for (const COS::ObjID& id : ids) {
    if (id == root && !document.GetRoot().IsEmpty()) {
      document.GetRoot().MarkModified();
      continue;
    }
    if (id == info && !document.GetInfo().IsEmpty()) {
      document.GetInfo().MarkModified();
      continue;
    }
    COS::ObjectPtr form;
    const KOB::Errors errors = document.GetCOSObjectUndecoded(COS::Object(id), form);
    if (!errors.empty())
      throw errors;
    const ADP::Memory::RefPtr entry = document.GetObjectPtr(id);
    if (form->type == COS::Object::Type::Stream)
      ADP::StreamPtr(entry).MarkModified();
    else
      ADP::StubPtr(entry).MarkModified();
  }
}

// Builds and marks every object reachable from the catalog through its class.
void TouchTyped(Document& document) {
  ADP::DocumentWalk walk(document, true);
  walk.Run();
  std::string failures;
  for (const ADP::DocumentWalk::Failure& failure : walk.GetFailures())
    failures += failure.className + " " + std::to_string(failure.id.number) + ": " + failure.code + "\n";
  EXPECT_TRUE(walk.GetFailures().empty()) << failures;
  EXPECT_GT(walk.GetBuilt(), 0u);
}

class CorpusRoundTrip : public ::testing::TestWithParam<std::string> {
protected:
  void RewriteAndCompare(void (*touch)(Document&)) {
    static const bool tools = Shell("command -v qpdf && command -v pdftotext && command -v python3") == 0;
    if (!tools) {
      GTEST_SKIP() << "qpdf, pdftotext or python3 not installed";
    }
    const std::string source = GetParam();
    const std::string password = PasswordOf(source);
    const std::string folder = WorkDir("corpus");
    const std::string script = folder + "/compare.py";
    WriteFile(script, kCompareScript);
    const std::string saved = folder + "/typed.pdf";
    std::string reference = source;
    size_t objects = 0;
    {
      std::unique_ptr<Document> document = OpenWithPassword(source, password);
      objects = document->GetObjectCount();
      if (document->GetCOSDocument().WasRepaired()) {
        // The objects of a damaged file are what its repair found: the file
        // layer's own full copy shows them.
        reference = folder + "/reference.pdf";
        COS::SaveFullToFile(document->GetCOSDocument(), Wide(reference), nullptr);
      }
      touch(*document);
      document->SetFullSave();
      document->SaveToFile(Wide(saved), nullptr);
      EXPECT_EQ(document->GetUndoSteps(), 0u);
    }
    EXPECT_GT(objects, 0u);
    const std::string pw = password.empty() ? std::string() : " --password=" + password;
    const int originalCheck = Shell("qpdf --check" + pw + " " + Quote(source));
    const int savedCheck = Shell("qpdf --check" + pw + " " + Quote(saved));
    if (originalCheck == 0) {
      EXPECT_EQ(savedCheck, 0);
    }
    else {
      EXPECT_NE(savedCheck, 2) << "qpdf finds errors the original did not have";
    }

    const std::string upw = password.empty() ? std::string() : " -upw " + password;
    std::string before, after;
    Shell("pdftotext" + upw + " " + Quote(source) + " -", &before);
    Shell("pdftotext" + upw + " " + Quote(saved) + " -", &after);
    EXPECT_EQ(before, after);

    std::string verdict;
    Shell("python3 " + Quote(script) + " " + Quote(reference) + " " + Quote(saved) +
              (password.empty() ? "" : " " + password),
          &verdict);
    EXPECT_EQ(verdict.rfind("same ", 0), 0u) << verdict;
  }
};

TEST_P(CorpusRoundTrip, FullRewriteOfEveryObjectChangesNoContent) { RewriteAndCompare(&TouchAll); }

TEST_P(CorpusRoundTrip, FullRewriteThroughEveryTypedClassChangesNoContent) { RewriteAndCompare(&TouchTyped); }

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRoundTrip, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

} // namespace CorpusRoundTripTestDetail
} // namespace MUZ
} // namespace Brevanteclor
