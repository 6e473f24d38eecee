#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFileBodies.h"
#include "fuzz/FuzzFilterBodies.h"
#include "pdf/cos/ScratchBuffer.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

struct RegressionTarget {
  const char* folder;
  void (*body)(const uint8_t*, size_t);
};

std::vector<fs::path> RegressionInputs(const char* folder) {
  std::vector<fs::path> files;
  fs::path dir = fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions" / folder;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file())
        files.push_back(entry.path());
  return files;
}

// Every fuzz target, by the folder its inputs live in (the target's name
// without "Fuzz").
const RegressionTarget kRegressionTargets[] = {
    {"ObjectParser", &Brevanteclor::FuzzBodies::ObjectParser},
    {"ContentReader", &Brevanteclor::FuzzBodies::ContentReader},
    {"Document", &Brevanteclor::FuzzBodies::Document},
    {"StandardSecurity", &Brevanteclor::FuzzBodies::StandardSecurity},
    {"Fdf", &Brevanteclor::FuzzBodies::Fdf},
    {"Flate", &Brevanteclor::FuzzBodies::FlateDecoder},
    {"LZW", &Brevanteclor::FuzzBodies::LZWDecoder},
    {"ASCII85", &Brevanteclor::FuzzBodies::ASCII85Decoder},
    {"ASCIIHex", &Brevanteclor::FuzzBodies::ASCIIHexDecoder},
    {"RunLength", &Brevanteclor::FuzzBodies::RunLengthDecoder},
    {"CCITTFax", &Brevanteclor::FuzzBodies::CCITTFaxDecoder},
    {"DCT", &Brevanteclor::FuzzBodies::DCTDecoder},
    {"JBIG2", &Brevanteclor::FuzzBodies::JBIG2Decoder},
    {"JPX", &Brevanteclor::FuzzBodies::JPXDecoder},
};

// The object layer as the fuzz targets run it: started, with their limit on
// decoded data, so that an input replays the way it failed.
class RegressionsLayer {
public:
  RegressionsLayer() : m_limit(Brevanteclor::MUZ::COS::GetBufferLimit()) {
    Brevanteclor::MUZ::COS::SetBufferLimit(Brevanteclor::FuzzBodies::kFuzzDecodeLimit);
  }
  ~RegressionsLayer() { Brevanteclor::MUZ::COS::SetBufferLimit(m_limit); }

private:
  Brevanteclor::MUZ::SuiteLibrary::Session m_session;
  size_t m_limit;
};

// Folders another test binary replays: TypedDocument needs the typed layer
// (adp_tests' TypedRegressionsTest.cpp), DocumentModel the document model
// (dal_tests' DocumentModelRegressionsTest.cpp), RenderPage the renderer
// (render_tests' RenderFuzzBodyTest.cpp); this binary links none of them.
const char* const kReplayedElsewhere[] = {"TypedDocument", "DocumentModel", "RenderPage"};

TEST(Regressions, EveryFolderBelongsToATarget) {
  fs::path root = fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions";
  for (const auto& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory())
      continue;
    bool known = false;
    for (const RegressionTarget& target : kRegressionTargets)
      known = known || entry.path().filename() == target.folder;
    for (const char* folder : kReplayedElsewhere)
      known = known || entry.path().filename() == folder;
    EXPECT_TRUE(known) << entry.path() << " is replayed by no target";
  }
}

TEST(Regressions, EveryInputThatOnceFailedNowEndsCleanly) {
  RegressionsLayer layer;
  size_t replayed = 0;
  for (const RegressionTarget& target : kRegressionTargets) {
    for (const fs::path& file : RegressionInputs(target.folder)) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      target.body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0u) << "no regression input found under " << TOVI_SOURCE_DIR;
}

std::string RegressionBytes(const char* folder, const char* name) {
  std::ifstream in(fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions" / folder / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << folder << "/" << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The newest error record in its one-line text form, or "<no error>".
std::wstring RegressionErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Brevanteclor::KOB::Errors& errors) {
    return errors.ToString(true);
  }
  return L"<no error>";
}

// Inputs whose fix is a refusal: the refusal must come from the check that
// was added, not from wherever the input would fail otherwise. Each input is
// in its target's layout; the decoder is called directly here.
TEST(Regressions, RefusedInputsGiveTheirError) {
  RegressionsLayer layer;
  namespace F = Brevanteclor::MUZ::COS::Filter;
  // A generic region of 134217745 x 11 pixels on a page of 17 x 11: the
  // decoder worked through it for seconds before clipping it to the page.
  std::string jbig2 = RegressionBytes("JBIG2", "region-wider-than-page-timeout.bin").substr(2);
  const std::wstring refusal = RegressionErrorText([&] { F::JBIG2DecodeWithGlobals(jbig2, ""); });
  EXPECT_NE(std::wstring::npos, refusal.find(L"MUZ::ERR_PDF_STREAM_CORRUPTED")) << refusal;
  EXPECT_NE(std::wstring::npos, refusal.find(L"JBIG2 region larger than its page")) << refusal;
  // A text region of 285 million instances and no symbol dictionary: the
  // decoder reported each instance it could not place, for about a minute.
  jbig2 = RegressionBytes("JBIG2", "text-region-instances-timeout.bin").substr(2);
  const std::wstring instances = RegressionErrorText([&] { F::JBIG2DecodeWithGlobals(jbig2, ""); });
  EXPECT_NE(std::wstring::npos, instances.find(L"MUZ::ERR_PDF_STREAM_CORRUPTED")) << instances;
  EXPECT_NE(std::wstring::npos, instances.find(L"JBIG2 text region with more instances than it can place"))
      << instances;
}

// Positions near the largest 64-bit value behind junk before the header:
// startxref, /Prev, /XRefStm and a table entry. Adding the header's offset
// to them once overflowed; they are damage now, which the lenient open
// repairs (the one page is still found) and strict mode refuses.
TEST(Regressions, PositionsNearTheLargestValueAreDamage) {
  RegressionsLayer layer;
  namespace COS = Brevanteclor::MUZ::COS;
  const char* const files[] = {"startxref-overflow-after-junk.pdf", "prev-overflow-after-junk.pdf",
                               "xrefstm-overflow-after-junk.pdf", "table-offset-overflow-after-junk.pdf"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    const std::string bytes = RegressionBytes("Document", name);
    auto open = [&](bool strict) {
      auto stream =
          Brevanteclor::FuzzBodies::MemoryStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      return std::make_shared<COS::Document>(stream, strict, nullptr, 0, COS::Options(), nullptr);
    };
    COS::Document::Ptr document;
    const std::wstring lenient = RegressionErrorText([&] { document = open(false); });
    ASSERT_EQ(lenient, L"<no error>");
    const COS::ObjectPtr page = document->ReadIndirectObjectOrDefault(COS::ObjID(3, 0));
    ASSERT_EQ(page->type, COS::Object::Type::Dictionary);
    EXPECT_EQ(page->dictionary.Get("Type")->text, "Page");
    // The table entry alone is damage of one object, which the read finds
    // elsewhere; every other shape is damage of the chain.
    if (std::string(name) != "table-offset-overflow-after-junk.pdf") {
      EXPECT_TRUE(document->WasRepaired());
      const std::wstring strict = RegressionErrorText([&] { open(true); });
      EXPECT_NE(std::wstring::npos, strict.find(L"MUZ::ERR_PDF_STRUCTURE")) << strict;
    }
  }
}

// The same bodies on the hostile shapes the fuzzers start from, so that the
// regression harness itself is exercised even while the folders are empty.
TEST(Regressions, HostileShapesEndCleanly) {
  const std::string deep(100000, '[');
  const std::string inlineImage = "BI /W 10 /H 10 /BPC 8 /CS /G ID " + std::string(5000, 'x');
  RegressionsLayer layer;
  for (const std::string& input : {deep, inlineImage, std::string("<<") + deep, std::string("(\\")})
    for (const RegressionTarget& target : kRegressionTargets)
      target.body(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace
