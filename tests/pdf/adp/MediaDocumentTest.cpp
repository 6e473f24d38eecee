// A document whose screen annotation plays renditions that use every media
// dictionary: the document walk builds each through its class, a full
// rewrite through the classes keeps every object as it was (checked with
// qpdf), and an edit deep inside a rendition changes that one object only.
#include "pdf/adp/Dictionary_Media_Criteria.h"
#include "pdf/adp/DocumentWalk.h"
#include "pdf/adp/Integer.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace MediaDocumentTestDetail {

using namespace AdpTestSupport;
using ADP::Document;

// The highest object number MediaFile() adds. Objects() and ExpectSameObjects() run from 1 to this
// number, so an object added above 17 is compared only once this is raised, and the numbers must
// stay without gaps.
const COS::ObjNo kObjects = 17;

// Builds the source file. The path to the media dictionaries runs from page 3 through annotation 4
// and action 5 to rendition 6, which lists 15 and 16. Rendition 15 reaches clip 7 through section
// 14, while 16 names it directly and also brings in 8, 9 and 10. Some objects have several
// referrers (7, 9 and 11) and some refer to each other (4 and 5), so the walk meets shared objects
// and cycles.
std::string MediaFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  b.Add(4, "<< /Type /Annot /Subtype /Screen /Rect [10 10 110 110] /P 3 0 R /A 5 0 R >>");
  b.Add(5, "<< /Type /Action /S /Rendition /OP 0 /AN 4 0 R /R 6 0 R >>");
  b.Add(6, "<< /Type /Rendition /S /SR /R [15 0 R 16 0 R] >>");
  // A media clip data dictionary with every key, and a private one.
  b.Add(7, "<< /Type /MediaClip /S /MCD /D << /Type /Filespec /F (clip.mp4) >> /CT (video/mp4) "
           "/P << /Type /MediaPermissions /TF (TEMPACCESS) >> /Alt [(en) (A clip) (x)] /PL 11 0 R "
           "/MH << /BU (file:///media/) >> /BE << /BU (http://example.org/) >> /N (clip) /Private 1 >>");
  b.Add(8, "<< /Type /MediaPlayParams /PL 11 0 R /MH << /A false >> "
           "/BE << /V 80 /C true /F 2 /D << /Type /MediaDuration /S /T /T 12 0 R >> /A true /RC 1.5 >> >>");
  b.Add(9, "<< /Type /MediaScreenParams /BE << /W 0 /B [1 1 1] /O 1.0 /M 0 /F << /Type /FWParams /D [320 240] "
           "/RT 0 /P 4 /O 1 /T true /UC true /R 0 /TT [(en) (Title)] >> >> >>");
  // The edit test relies on this number, 10, and on /R 64000 standing directly in this dictionary.
  b.Add(10, "<< /Type /MediaCriteria /A true /C false /O false /S true /R 64000 /D << /Type /MinBitDepth /V 8 >> "
            "/Z << /Type /MinScreenSize /V [640 480] /M 1 >> "
            "/V [<< /Type /SoftwareIdentifier /U (vnd.example:player) /L [5] /LI true /H [9 1] /HI false "
            "/OS [(Linux)] >>] /P [/1.5 /1.7] /L [(en-US)] >>");
  // The empty /A here and the empty /MH of object 13 must come back as empty values, not vanish,
  // or the comparison fails.
  b.Add(11, "<< /Type /MediaPlayers /MU [<< /Type /MediaPlayerInfo /PID << /U (vnd.example:player) >> >>] "
            "/A [] /NU [13 0 R] >>");
  b.Add(12, "<< /Type /Timespan /S /S /V 30 >>");
  b.Add(13, "<< /Type /MediaPlayerInfo /PID << /U (vnd.example:other) >> /MH << >> >>");
  // A clip section of the clip above, with offsets of all three kinds.
  b.Add(14, "<< /Type /MediaClip /S /MCS /D 7 0 R /Alt [(en) (Intro)] "
            "/MH << /B << /Type /MediaOffset /S /T /T << /Type /Timespan /S /S /V 5 >> >> /E << /S /F /F 100 >> >> "
            "/BE << /B << /S /M /M (intro) >> >> /N (intro) >>");
  b.Add(15, "<< /Type /Rendition /S /MR /C 14 0 R /SP 9 0 R >>");
  b.Add(16, "<< /Type /Rendition /S /MR /C 7 0 R /P 8 0 R /SP 9 0 R /BE << /C 10 0 R >> /MH << /C << /R 9600 >> >> "
            ">>");
  b.Add(17, "<< /Type /Rendition /S /MR /C << /S /MCD /D (other.mp4) >> >>");
  b.trailer = "/Root 1 0 R";
  return b.Build();
}

// The objects of a file by number. The file layer sets the catalog's
// /Version when it saves, which is left out.
std::map<COS::ObjNo, COS::ObjectPtr> Objects(const std::string& path) {
  std::unique_ptr<Document> document = OpenTypedFile(path);
  std::map<COS::ObjNo, COS::ObjectPtr> objects;
  for (COS::ObjNo number = 1; number <= kObjects; ++number) {
    COS::ObjectPtr object;
    // Read errors arrive as a list. Throwing them fails the test at the object that could not be
    // read, before anything is compared.
    const KOB::Errors errors = document->GetCOSObjectUndecoded(COS::Object(COS::ObjID(number, 0)), object);
    if (!errors.empty())
      throw errors;
    // The map gets its own object, not the pointer the document handed out, because the document
    // is destroyed when this function returns.
    objects[number] = std::make_shared<COS::Object>(*object);
  }
  // Done for source and saved file alike, so both sides of a comparison lose the key.
  objects[1]->dictionary.Erase("Version");
  return objects;
}

// Same entries and values (the order of dictionary keys aside).
void ExpectSameObjects(const std::map<COS::ObjNo, COS::ObjectPtr>& before,
                       const std::map<COS::ObjNo, COS::ObjectPtr>& after) {
  // EXPECT rather than ASSERT, so one run reports each object that differs.
  for (COS::ObjNo number = 1; number <= kObjects; ++number)
    EXPECT_TRUE(before.at(number)->IsEqual(*after.at(number)))
        << "object " << number << ": " << AccessTestSupport::Text(before.at(number)) << " became "
        << AccessTestSupport::Text(after.at(number));
}

class MediaDocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = WorkDir("media");
    source = folder + "/media.pdf";
    WriteFile(source, MediaFile());
  }
  std::string folder;
  std::string source;
};

TEST_F(MediaDocumentTest, FullRewriteThroughTheMediaClassesKeepsEveryObject) {
  const std::string saved = folder + "/typed.pdf";
  {
    // The inner block destroys the document before qpdf and Objects() open the saved file.
    std::unique_ptr<Document> document = OpenTypedFile(source);
    ADP::DocumentWalk walk(*document, true);
    // Write-back has to be on before Run(), since the walk is what passes the objects through
    // their classes.
    walk.SetWriteBack(true);
    walk.Run();
    std::string failures;
    for (const ADP::DocumentWalk::Failure& failure : walk.GetFailures())
      failures += failure.className + " " + std::to_string(failure.id.number) + ": " + failure.code + "\n";
    EXPECT_TRUE(walk.GetFailures().empty()) << failures;
    // Every media class was reached through the typed pointers.
    std::string tally;
    for (const auto& entry : walk.GetTally())
      tally += entry.first + " ";
    // Names are searched with a space on both sides. Otherwise Dictionary_Media_PlayParameters
    // would be found inside Dictionary_Media_PlayParameters_MH_BE and count as reached when only
    // the longer one was.
    for (const char* name :
         {"Dictionary_MediaClip", "Dictionary_Media_Permissions", "Dictionary_Media_ClipData_MH_BE",
          "Dictionary_Media_ClipSection_MH_BE", "Dictionary_MediaOffset", "Dictionary_Timespan",
          "Dictionary_Media_PlayParameters", "Dictionary_Media_PlayParameters_MH_BE", "Dictionary_Media_Duration",
          "Dictionary_Media_ScreenParameters", "Dictionary_Media_ScreenParameters_MH_BE",
          "Dictionary_FloatingWindowParameters", "Dictionary_Media_Criteria", "Dictionary_MinimumBitDepth",
          "Dictionary_MinimumScreenSize", "Dictionary_SoftwareIdentifier", "Dictionary_Media_Players",
          "Dictionary_Media_PlayerInfo"})
      EXPECT_NE(std::string::npos, (" " + tally).find(std::string(" ") + name + " ")) << name << " not in " << tally;
    document->SetFullSave();
    document->SaveToFile(Wide(saved), nullptr);
  }
  // Requires qpdf on the machine. It exits with 3 for mere warnings, so those fail the test too.
  EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check '" + saved + "'")) << "qpdf --check fails";
  ExpectSameObjects(Objects(source), Objects(saved));
}

TEST_F(MediaDocumentTest, AnEditInsideARenditionChangesThatObjectOnly) {
  const std::string saved = folder + "/edited.pdf";
  {
    std::unique_ptr<Document> document = OpenTypedFile(source);
    ADP::Dictionary_Media_CriteriaPtr criteria(document->GetObjectPtr(COS::ObjID(10, 0)));
    // The mark goes on the criteria, not on /R: the number is a direct value inside object 10, so
    // object 10 is what has to be written again.
    criteria.MarkModified();
    // ASSERT leaves the test before the edit and the save if the starting value is not the
    // expected one.
    ASSERT_EQ(64000, criteria->R->value);
    criteria->R->value = 128000;
    // No SetFullSave() here, unlike the rewrite test.
    document->SaveToFile(Wide(saved), nullptr);
  }
  EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check '" + saved + "'")) << "qpdf --check fails";
  auto before = Objects(source);
  // The same edit is made by hand on the source's objects. One comparison then shows both that /R
  // became 128000 and that the other 16 objects, and the other keys of object 10, stayed as they
  // were.
  before[10]->dictionary.Set("R", AccessTestSupport::Parse("128000"));
  ExpectSameObjects(before, Objects(saved));
  std::string json;
  // Reads the value with qpdf's own parser, independent of the classes under test. Limiting the
  // output to object 10 keeps the /R 9600 of rendition 16 out of it.
  ASSERT_EQ(0, AdpTestSupport::Run("qpdf --json=2 --json-object=10 '" + saved + "'", &json));
  EXPECT_NE(std::string::npos, json.find("\"/R\": 128000")) << json;
}

} // namespace MediaDocumentTestDetail
} // namespace MUZ
} // namespace Brevanteclor
