// Movies (title, activation settings, the embedded movie file and its
// exclusive export), media clips, renditions, rendition actions and screens:
// made new or read from files, saved both ways, checked by qpdf and read
// back. Media is never played and scripts are never run.
#include "tests/pdf/dal/DocInfoTestSupport.h"

#include "common/StringConversions.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_MediaClip.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Dictionary_Media_Permissions.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters_MH_BE.h"
#include "pdf/adp/Dictionary_Movie.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Rendition.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/RenditionAction.h"
#include "pdf/dal/annotations/MediaClipData.h"
#include "pdf/dal/annotations/MediaClipSection.h"
#include "pdf/dal/annotations/MediaRendition.h"
#include "pdf/dal/annotations/Movie.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/SelectorRendition.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocInfoTestSupport;
using Mode = ADP::Dictionary_MovieActivation::Mode;

// The page starts without Annots, so the annotations a test adds through AddRootMovie or
// AddRootScreen take the indices 0, 1 and so on in the order they are added. The lookups after a
// reopen rely on that order.
std::string MediaBlankPage() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] >>");
  return b.Build();
}

// Copies the chars one by one with no check or conversion, so the caller must pass bytes that are
// UTF-8 already. The six bytes of the escaped "ja" text below arrive as two characters.
KOB::U8String MediaU8(const std::string& text) { return KOB::U8String(text.begin(), text.end()); }

// One key of an object as qpdf shows it after the save.
std::string MediaQpdfJson(const std::string& path, const std::string& object) {
  // In qpdf's JSON version 2 the key "qpdf" holds a pair, a header and then the object table,
  // hence the [1]. Table keys look like "obj:10 0 R", so object is passed as "10 0 R". An object
  // that is absent prints as null instead of failing, and sorted keys keep the text stable for the
  // searches made in it.
  std::string json;
  AdpTestSupport::Run("qpdf --json=2 --json-key=qpdf '" + path + "' | python3 -c \"import json,sys; d=json.load("
                      "sys.stdin)['qpdf'][1]; print(json.dumps(d.get('obj:" + object + "'), sort_keys=True))\"",
                      &json);
  return json;
}

// One movie goes through its whole life in each round: empty, filled by setters, given a file
// after failed tries, exported, saved and read back. The steps build on each other, so an
// assertion may depend on an error provoked well above it.
TEST(DalMovie, NewMovieSettingsFileAndExclusiveExportSurviveBothSaves) {
  const std::string dir = WorkDir("movie");
  const std::string source = dir + "/intro.mov";
  std::string bytes;
  // The pattern starts 7, 38, 69. As 31 is odd, it runs through all 256 byte values before it
  // repeats, with a zero byte first at i = 231. A path that stops at a zero, or treats the bytes
  // as text, would therefore show up, and 5000 bytes make about twenty such cycles.
  for (int i = 0; i < 5000; ++i)
    bytes += static_cast<char>((i * 31 + 7) & 0xff);
  WriteFile(source, bytes);
  // Each round starts from a fresh document, while the work folder and the source file are shared.
  // Files written inside the loop carry the name of the save way, so one round does not meet what
  // the other left.
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(MediaBlankPage(), path);
    const auto movie =
        std::dynamic_pointer_cast<DAL::Movie>(document->GetPage(1)->AddRootMovie(RectAltUS(10, 10, 170, 130), L""));
    ASSERT_TRUE(movie);
    // A new movie has nothing but the common entries.
    EXPECT_EQ(CodeOf([&] { movie->GetMovieTitle(); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(CodeOf([&] { movie->GetPlayMode(); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(CodeOf([&] { movie->GetMovieStreamContent(); }), "MUZ::ERR_INCONSISTENCY");
    // Asking whether the activation dictionary is there gives a plain false, while asking for the
    // boolean form on the same movie is an error, since neither form of A exists yet.
    EXPECT_FALSE(movie->IsActivationDictionaryPresent());
    EXPECT_EQ(CodeOf([&] { movie->IsBooleanActivated(); }), "MUZ::ERR_INCONSISTENCY");
    movie->SetMovieTitle(u"Intro");
    EXPECT_EQ(movie->GetMovieTitle(), u"Intro");
    movie->SetRate(2);
    // Setting the rate has created the activation dictionary as a side effect. Volume is still
    // absent from it, and the getter reports that rather than supplying a default.
    EXPECT_TRUE(movie->IsActivationDictionaryPresent());
    EXPECT_EQ(movie->GetRate(), 2);
    EXPECT_EQ(CodeOf([&] { movie->GetVolume(); }), "MUZ::ERR_INCONSISTENCY");
    for (double refused : {double(NAN), double(INFINITY)})
      EXPECT_EQ(CodeOf([&] { movie->SetVolume(refused); }), "MUZ::ERR_WRONG_PARAM") << refused;
    // A volume outside [-1, 1] is stored as given; reading it back refuses it.
    for (double outside : {2.0, -1.5}) {
      // Setter and getter apply different rules: the setter refuses only values that are not
      // finite, the getter also applies the range. So 2.0 goes in without an error and the read
      // that follows is the one to fail.
      movie->SetVolume(outside);
      EXPECT_EQ(CodeOf([&] { movie->GetVolume(); }), "MUZ::ERR_PDF_SYNTAX") << outside;
    }
    EXPECT_EQ(CodeOf([&] { movie->SetRate(INFINITY); }), "MUZ::ERR_WRONG_PARAM");
    // This replaces the -1.5 left by the loop, so the saved file holds a volume that can be read.
    // The value -0.25 is exact in binary, which allows the plain equality check after the reopen.
    movie->SetVolume(-0.25);
    movie->SetShowControls(true);
    movie->SetSynchronous(false);
    movie->SetPlayMode(Mode::Palindrome);
    EXPECT_EQ(movie->GetPlayMode(), Mode::Palindrome);
    // The movie now holds both forms of A at once, the dictionary filled above and this boolean.
    // Only one can be written under the key A, which is settled after the reopen below.
    movie->SetBooleanActivation(true);
    // The file: opened for reading and writing, so a file without write permission fails (for
    // users other than root); F and UF the base name, EF F and UF one stream with its size. A file that cannot be opened fails with the file layer's error, and
    // what was done before stays: a Movie dictionary without F, and the catalog's embedded files.
    EXPECT_EQ(CodeOf([&] { movie->SetFile(L""); }), "KOB::wrongParam"); // the file layer refuses an empty path
    // Only the prefix is compared, which leaves the errno number and name after it open. The error
    // comes from opening the file, not from the movie's own checks.
    EXPECT_EQ(CodeOf([&] { movie->SetFile(Wide(dir + "/missing.mov")); }).substr(0, 5), "STD::");
    ASSERT_FALSE(movie->GetDictionary()->movie.Movie.IsEmpty());
    EXPECT_TRUE(movie->GetDictionary()->movie.Movie->F.IsEmpty());
    // The code differs from the one a new movie gave for the same call. ERR_INCONSISTENCY stood
    // for no Movie dictionary at all; now the dictionary exists and its F is what cannot be found.
    EXPECT_EQ(CodeOf([&] { movie->GetMovieStreamContent(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    ASSERT_FALSE(document->GetCore()->GetCatalog()->Names.IsEmpty());
    EXPECT_FALSE(document->GetCore()->GetCatalog()->Names->EmbeddedFiles.IsEmpty());
    // The name has to differ per round: once the mode is 0400, a user other than root could not
    // write the same file again in the second round.
    const std::string locked = dir + "/locked-" + NameOf(way) + ".mov";
    WriteFile(locked, "x");
    ::chmod(locked.c_str(), 0400);
    if (::geteuid() != 0) {
      EXPECT_EQ(CodeOf([&] { movie->SetFile(Wide(locked)); }).substr(0, 5), "STD::");
    }
    // The same movie takes a file after the failed tries, so SetFile must cope with the Movie
    // dictionary they left without F.
    movie->SetFile(Wide(source));
    const auto& spec = movie->GetDictionary()->movie.Movie->F;
    ASSERT_FALSE(spec.IsEmpty());
    EXPECT_TRUE(spec.IsIndirect());
    EXPECT_EQ(spec->F, "intro.mov");
    EXPECT_EQ(spec->UF.text, u"intro.mov");
    // Equal references mean that both keys name one stream object, so the movie's bytes are stored
    // once although F and UF both lead to them.
    EXPECT_EQ(spec->EF->F.GetRef(), spec->EF->UF.GetRef());
    EXPECT_EQ(spec->EF->F->Params->Size->value, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(movie->GetMovieStreamContent(), bytes);
    // A name PDFDocEncoding cannot hold: "_" in F, the name in UF.
    const auto named =
        std::dynamic_pointer_cast<DAL::Movie>(document->GetPage(1)->AddRootMovie(RectAltUS(200, 10, 300, 130), L""));
    // The escaped bytes are the UTF-8 form of U+5831. One character stands for three bytes here,
    // and the replacement goes by character: the result is "_.mov" with a single underscore.
    const std::string cjk = dir + "/\xe5\xa0\xb1.mov";
    WriteFile(cjk, "x");
    std::u16string cjkName;
    KOB::U8SysToU16(KOB::U8StringSys(cjk.begin(), cjk.end()), cjkName);
    named->SetFile(KOB::U16ToWStr(cjkName));
    EXPECT_EQ(named->GetDictionary()->movie.Movie->F->F, "_.mov");
    EXPECT_EQ(named->GetDictionary()->movie.Movie->F->UF.text, u"\u5831.mov");
    // An export over a longer file replaces it exactly; a folder is never written.
    const std::string out = dir + "/out-" + NameOf(way) + ".mov";
    movie->ExportMovie(Wide(out));
    EXPECT_EQ(ReadFile(out), bytes);
    WriteFile(out, bytes + "a longer file than the movie");
    movie->ExportMovie(Wide(out));
    EXPECT_EQ(ReadFile(out), bytes);
    // The code text joins the errno number and its name, with the numbers Linux uses. Both targets
    // fail in the file layer, although the movie itself can be read.
    EXPECT_EQ(CodeOf([&] { movie->ExportMovie(Wide(dir)); }), "STD::21:EISDIR");
    EXPECT_EQ(CodeOf([&] { movie->ExportMovie(L""); }), "STD::2:ENOENT");
    // A movie that cannot be read leaves an existing file as it was.
    const auto bare =
        std::dynamic_pointer_cast<DAL::Movie>(document->GetPage(1)->AddRootMovie(RectAltUS(0, 200, 100, 300), L""));
    WriteFile(out, "keep");
    // The content must be fetched before the target is opened for writing. In the other order the
    // failed read would leave an emptied file, and "keep" would be gone.
    EXPECT_EQ(CodeOf([&] { bare->ExportMovie(Wide(out)); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(ReadFile(out), "keep");
    SaveDocument(*document, way);
    // From here on the checks go by the saved file: it is opened anew and the movie is looked up
    // again, so values held only in memory cannot satisfy them.
    document.reset();
    ExpectSoundFile(path);
    std::string list;
    // Only the exit code counts: pdfdetach must be able to walk the embedded files. Its listing is
    // not compared with anything.
    EXPECT_EQ(AdpTestSupport::Run("pdfdetach -list '" + path + "'", &list, true), 0);
    document = OpenDocumentFile(path);
    // Index 0 is the movie added first; the ones called named and bare follow it on the page.
    const auto read = std::dynamic_pointer_cast<DAL::Movie>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetMovieTitle(), u"Intro");
    // The dictionary form of A wins when saved.
    EXPECT_TRUE(read->IsActivationDictionaryPresent());
    EXPECT_EQ(CodeOf([&] { read->IsBooleanActivated(); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(read->GetRate(), 2);
    EXPECT_EQ(read->GetVolume(), -0.25);
    EXPECT_TRUE(read->GetShowControls());
    EXPECT_FALSE(read->IsSynchronous());
    EXPECT_EQ(read->GetPlayMode(), Mode::Palindrome);
    EXPECT_EQ(read->GetMovieStreamContent(), bytes);
    const std::string again = dir + "/again-" + NameOf(way) + ".mov";
    read->ExportMovie(Wide(again));
    EXPECT_EQ(ReadFile(again), bytes);
  }
}

// These forms cannot all be made through the setters, so they are written by hand as PDF objects.
// The two movies differ on purpose: one has a boolean A and an embedded stream, the other a
// dictionary A and just a file name.
TEST(DalMovie, ActivationFormsVolumesAndStreamsAsFilesHoldThem) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [10 0 R 11 0 R 12 0 R] >>");
  // The year 2000 in M is a marker: a setter that stamps the date puts a different year there. The
  // file specification has an EF, but with a DOS entry alone.
  b.Add(10, "<< /Type /Annot /Subtype /Movie /Rect [0 0 100 100] /M (D:20000101000000Z) /A true /Movie << /F << "
            "/F (dos.mov) /EF << /DOS 13 0 R >> >> >> >>");
  b.Add(11, "<< /Type /Annot /Subtype /Movie /Rect [100 0 200 100] /A << /Volume 2 /Mode /Once >> /Movie << /F "
            "(plain.mov) >> >>");
  b.Add(12, "<< /Type /Annot /Subtype /Square /Rect [200 0 300 100] >>");
  b.Add(13, "<< /Type /EmbeddedFile /Length 3 >>stream\nDOS\nendstream");
  const std::string dir = WorkDir("movie-forms");
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const auto annotations = document->GetPage(1)->GetRootAnnotations();
    const auto first = std::dynamic_pointer_cast<DAL::Movie>(annotations.at(0));
    const auto second = std::dynamic_pointer_cast<DAL::Movie>(annotations.at(1));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsBooleanActivated());
    EXPECT_FALSE(first->IsActivationDictionaryPresent());
    // With A as a boolean there is no dictionary to take a rate from, so this fails just as it
    // does on a movie without A.
    EXPECT_EQ(CodeOf([&] { first->GetRate(); }), "MUZ::ERR_INCONSISTENCY");
    // Only DOS: no bytes, and the export makes an empty file.
    EXPECT_EQ(first->GetMovieStreamContent(), "");
    const std::string empty = dir + "/empty-" + NameOf(way);
    first->ExportMovie(Wide(empty));
    EXPECT_EQ(ReadFile(empty), "");
    // The play mode leaves M alone, the other setters stamp it.
    DAL::Date date;
    std::wstring text;
    // This creates an activation dictionary beside the boolean true that came from the file. The
    // order matters: the play mode must be set and the date read before SetRate stamps M.
    first->SetPlayMode(Mode::Repeat);
    first->GetModificationDate(date, text);
    EXPECT_EQ(date.GetYear(), 2000);
    first->SetRate(2.0);
    first->GetModificationDate(date, text);
    // The test does not fix the clock; any year other than 2000 shows that M was replaced.
    EXPECT_NE(date.GetYear(), 2000);
    EXPECT_TRUE(first->IsBooleanActivated()); // the boolean form stays in the object
    // A stored volume outside [-1, 1] is a syntax fault; Once reads as 0.
    EXPECT_EQ(CodeOf([&] { second->GetVolume(); }), "MUZ::ERR_PDF_SYNTAX");
    EXPECT_EQ(second->GetPlayMode(), Mode::Once);
    // A mode without a name is held as given and writes no Mode key.
    second->SetPlayMode(static_cast<Mode>(7));
    EXPECT_EQ(static_cast<int32_t>(second->GetPlayMode()), 7);
    // Here F has no EF, which is an error. The first movie has an EF without a usable entry and
    // yields empty content instead, so a caller has to expect both outcomes when there are no
    // bytes.
    EXPECT_EQ(CodeOf([&] { second->GetMovieStreamContent(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    // Another kind wrapped as a movie is refused.
    EXPECT_EQ(CodeOf([&] {
                // The page dictionary and the core are valid, so the Square dictionary is the one
                // argument that can cause the refusal.
                DAL::Movie(annotations.at(2)->GetDictionary(), document->GetPage(1)->GetDictionary(),
                           document->GetCore());
              }),
              "MUZ::ERR_WRONG_PARAM");
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    // The lookup depends on both save ways keeping the number of object 10. If the number changed,
    // the text would be "null" and the search for Rate would fail and print it.
    const std::string saved = MediaQpdfJson(path, "10 0 R");
    // The search is for a piece of text, so a rate written as 2 or as 2.0 passes.
    EXPECT_NE(saved.find("\"/Rate\": 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("/Repeat"), std::string::npos) << saved;
    // A saved as a dictionary shows as "/A" followed by a brace. Finding "/A" followed by true
    // would mean the boolean had been written in its place.
    EXPECT_EQ(saved.find("\"/A\": true"), std::string::npos) << saved;
    // The unnamed mode was not written: the file reads as Once again.
    document = OpenDocumentFile(path);
    const auto reread =
        std::dynamic_pointer_cast<DAL::Movie>(document->GetPage(1)->GetRootAnnotations().at(1));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->GetPlayMode(), Mode::Once);
  }
}

TEST(DalMovie, UndoTakesBackANewMovieFile) {
  const std::string dir = WorkDir("movie-undo");
  WriteFile(dir + "/a.mov", "AAAA");
  std::string path;
  DAL::Document::Ptr document = OpenDocument(MediaBlankPage(), path);
  const auto movie =
      std::dynamic_pointer_cast<DAL::Movie>(document->GetPage(1)->AddRootMovie(RectAltUS(10, 10, 170, 130), L"m"));
  // The snapshot is taken after the movie is added, so the undo takes back the file and the volume
  // but not the annotation itself.
  document->TakeSnapshot();
  movie->SetFile(Wide(dir + "/a.mov"));
  movie->SetVolume(1);
  EXPECT_EQ(movie->GetMovieStreamContent(), "AAAA");
  document->Undo(true);
  // The movie is fetched again from the page instead of using the pointer from before the undo.
  // That index 0 still gives a movie shows the annotation was kept.
  const auto read = std::dynamic_pointer_cast<DAL::Movie>(document->GetPage(1)->GetRootAnnotations().at(0));
  // ERR_INCONSISTENCY is the answer of a movie with no Movie dictionary. Had the undo removed F
  // alone, the code would be ERR_OBJECT_NOT_FOUND, so the whole dictionary has gone.
  EXPECT_EQ(CodeOf([&] { read->GetMovieStreamContent(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_FALSE(read->IsActivationDictionaryPresent());
}

// A page with screens whose rendition actions name clips in several forms.
std::string MediaScreensFile() {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [10 0 R 11 0 R 12 0 R 13 0 R] >>");
  // P given; data clip with UF and F streams, TEMPALWAYS, best-effort window 2.
  b.Add(10, "<< /Type /Annot /Subtype /Screen /Rect [0 0 100 100] /P 3 0 R /T (one) /M (D:20000101000000Z) /A << /S "
            "/Rendition /OP 4 /AN 10 0 R /JS 30 0 R /R << /S /MR /N (main) /C 20 0 R /SP << /BE << /W 2 >> /MH << "
            "/W 1 >> >> >> >> >>");
  // Two screens share this clip: the first uses it as its C, the second as the D of its section
  // clip. A change here reaches both.
  b.Add(20, "<< /Type /MediaClip /S /MCD /N (clip name) /CT (video/mp4) /P << /TF (TEMPALWAYS) >> /D << /Type "
            "/Filespec /UF (clip.mp4) /F (other.mp4) /EF << /F 21 0 R /UF 22 0 R >> >> >>");
  // The two streams differ in length and content, so a read shows at once which entry of EF was
  // chosen.
  b.Add(21, "<< /Type /EmbeddedFile /Length 5 >>stream\nFFFFF\nendstream");
  b.Add(22, "<< /Type /EmbeddedFile /Length 6 >>stream\nUFUFUF\nendstream");
  // This script is a stream while the second screen has its script as a string, so both forms of
  // JS are covered. The padding "//" brings the text to the ten bytes that Length declares.
  b.Add(30, "<< /Length 10 >>stream\nplay(1);//\nendstream");
  // No P on the screen: its page is the one whose Annots hold it. A section clip, only MH in SP.
  b.Add(11, "<< /Type /Annot /Subtype /Screen /Rect [100 0 200 100] /A << /S /Rendition /AN 11 0 R /JS (x) /R << "
            "/S /MR /C << /S /MCS /D 20 0 R /Alt [(en) (text)] >> /SP << /MH << /W 1 >> >> >> >> >>");
  // A selector rendition, no clip.
  b.Add(12, "<< /Type /Annot /Subtype /Screen /Rect [200 0 300 100] /P 3 0 R /A << /S /Rendition /OP 1 /AN 12 0 R "
            "/R << /S /SR /R [<< /S /MR >>] >> >> >>");
  // A media rendition without C.
  b.Add(13, "<< /Type /Annot /Subtype /Screen /Rect [300 0 400 100] /P 3 0 R /A << /S /Rendition /AN 13 0 R /R << "
            "/S /MR >> >> >>");
  return b.Build();
}

// The checks go down the chain from screen to action to rendition to clip, and the cast at each
// level shows which class the factory chose for the subtype in the file.
TEST(DalRendition, ActionsRenditionsAndClipsReadFromAFile) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(MediaScreensFile(), path);
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  ASSERT_EQ(annotations.size(), 4u);
  std::vector<DAL::RenditionAction::Ptr> actions;
  for (const auto& annotation : annotations) {
    const auto screen = std::dynamic_pointer_cast<DAL::Screen>(annotation);
    ASSERT_TRUE(screen);
    const auto action = std::dynamic_pointer_cast<DAL::RenditionAction>(screen->GetAction());
    ASSERT_TRUE(action);
    ASSERT_TRUE(action->GetScreen());
    // Sameness is judged by the reference to the PDF object, not by the wrapper pointer. For the
    // second screen this also shows that the search through the pages' Annots worked, as it has no
    // P.
    EXPECT_EQ(action->GetScreen()->GetDictionary().GetRef(), screen->GetDictionary().GetRef());
    EXPECT_NE(screen->GetAction(), screen->GetAction()); // a new object each time
    actions.push_back(action);
  }
  // OP 4 reads as PlayOrResume and OP 1 as Stop. The second screen has no OP and reads as Play,
  // although its action has a script.
  EXPECT_EQ(actions[0]->GetOperation(), DAL::RenditionAction::PlayOrResume);
  EXPECT_EQ(actions[0]->GetJavaScript(), L"play(1);//"); // held, never run
  EXPECT_EQ(actions[1]->GetOperation(), DAL::RenditionAction::Play);
  EXPECT_EQ(actions[1]->GetJavaScript(), L"x");
  EXPECT_EQ(actions[2]->GetOperation(), DAL::RenditionAction::Stop);
  // The media rendition and its data clip.
  const auto media = std::dynamic_pointer_cast<DAL::MediaRendition>(actions[0]->GetRendition());
  ASSERT_TRUE(media);
  EXPECT_EQ(media->GetRenditionType(), ADP::Dictionary_Rendition::Subtype::Media);
  EXPECT_EQ(media->GetName(), u"main");
  // SP holds W 2 under BE and W 1 under MH. The result comes from BE; had MH been taken, the
  // answer would be FullScreen.
  EXPECT_EQ(media->GetBestEffortWindowType(), DAL::MediaRendition::Hidden);
  const auto clip = std::dynamic_pointer_cast<DAL::MediaClipData>(media->GetMediaClip());
  ASSERT_TRUE(clip);
  EXPECT_NE(media->GetMediaClip(), media->GetMediaClip());
  EXPECT_EQ(clip->GetMediaClipType(), ADP::Dictionary_MediaClip::Subtype::Data);
  // The file does have a name for this clip, and the getter still returns an empty one without an
  // error. The rendition's name, in contrast, is read.
  EXPECT_EQ(clip->GetName(), u""); // N is not read
  EXPECT_EQ(clip->GetContentType(), "video/mp4");
  // The permission is a number from 0 to 3 in this interface and a name in the file: TEMPALWAYS
  // gives 3, and 2 is written as TempAccess further down.
  EXPECT_EQ(clip->GetMediaPermission(), 3);
  // Both the name and the bytes come from the UF side. F offers other.mp4 and the content FFFFF,
  // so a mix of the two sides would be noticed.
  EXPECT_EQ(clip->GetFileName(), u"clip.mp4");
  EXPECT_EQ(clip->GetEmbededFileStream(), "UFUFUF");
  const std::string dir = WorkDir("clip-export");
  clip->ExportEmbededFileStream(Wide(dir) + L"/" + clip->GetSuggestedFileName());
  EXPECT_EQ(ReadFile(dir + "/clip.mp4"), "UFUFUF");
  // Over an existing, longer file: exactly the stream's bytes.
  WriteFile(dir + "/clip.mp4", "a longer file than the clip");
  clip->ExportEmbededFileStream(Wide(dir + "/clip.mp4"));
  EXPECT_EQ(ReadFile(dir + "/clip.mp4"), "UFUFUF");
  EXPECT_EQ(CodeOf([&] { clip->ExportEmbededFileStream(Wide(dir)); }), "STD::21:EISDIR");
  // A section clip: its alternate texts are not read; only MH in SP gives window 0.
  const auto sectionRendition = std::dynamic_pointer_cast<DAL::MediaRendition>(actions[1]->GetRendition());
  ASSERT_TRUE(sectionRendition);
  EXPECT_EQ(sectionRendition->GetName(), u"");
  EXPECT_EQ(sectionRendition->GetBestEffortWindowType(), DAL::MediaRendition::Floating);
  const auto section = std::dynamic_pointer_cast<DAL::MediaClipSection>(sectionRendition->GetMediaClip());
  ASSERT_TRUE(section);
  EXPECT_EQ(section->GetMediaClipType(), ADP::Dictionary_MediaClip::Subtype::Section);
  EXPECT_EQ(CodeOf([&] { section->GetAlternateTextDesc(MediaU8("en")); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // A selector rendition; a media rendition without a clip.
  const auto selector = std::dynamic_pointer_cast<DAL::SelectorRendition>(actions[2]->GetRendition());
  ASSERT_TRUE(selector);
  EXPECT_EQ(selector->GetRenditionType(), ADP::Dictionary_Rendition::Subtype::Selector);
  const auto bare = std::dynamic_pointer_cast<DAL::MediaRendition>(actions[3]->GetRendition());
  ASSERT_TRUE(bare);
  EXPECT_EQ(CodeOf([&] { bare->GetMediaClip(); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  // Factories and constructors refuse what they cannot wrap.
  EXPECT_EQ(CodeOf([&] { DAL::Rendition::Create(ADP::Dictionary_RenditionPtr(), document->GetCore()); }),
            "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_EQ(CodeOf([&] { DAL::MediaClip::Create(ADP::Dictionary_MediaClipPtr(), document->GetCore()); }),
            "MUZ::ERR_MM_GENERAL_FAILURE");
  // The clip dictionary is a good one from the file; the missing core alone causes the refusal.
  EXPECT_EQ(CodeOf([&] { DAL::MediaClipData(media->GetClipDictionary(), nullptr); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalRendition, OperationsOutsideTheRangeAndBadScreensAreRefused) {
  // The values sit just above the range, just below it, and beyond what 32 bits hold. The last
  // must not be cut down to a smaller number before it is compared with the limit of 4.
  for (const std::string& action : {std::string("/OP 5"), std::string("/OP -1"), std::string("/OP 99999999999")}) {
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [10 0 R] >>");
    // AN names the screen itself and P is given, so OP is the only entry that can be at fault.
    b.Add(10, "<< /Type /Annot /Subtype /Screen /Rect [0 0 100 100] /P 3 0 R /A << /S /Rendition " + action +
                  " /AN 10 0 R >> >>");
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const auto screen = std::dynamic_pointer_cast<DAL::Screen>(document->GetPage(1)->GetRootAnnotations().at(0));
    ASSERT_TRUE(screen);
    // Opening the file and wrapping the screen succeed; the bad OP surfaces when the action is
    // asked for.
    EXPECT_EQ(CodeOf([&] { screen->GetAction(); }), "MUZ::ERR_PDF_STRUCTURE") << action;
  }
  // AN naming a square, and a screen that no page holds and that has no P.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [10 0 R 11 0 R] >>");
  // The two screens on the page are sound themselves. What is wrong lies in the objects their
  // actions name: 12 has a page but is no screen, 13 is a screen for which no page can be found.
  b.Add(10, "<< /Type /Annot /Subtype /Screen /Rect [0 0 100 100] /A << /S /Rendition /AN 12 0 R >> >>");
  b.Add(11, "<< /Type /Annot /Subtype /Screen /Rect [0 0 100 100] /A << /S /Rendition /AN 13 0 R >> >>");
  b.Add(12, "<< /Type /Annot /Subtype /Square /Rect [0 0 100 100] /P 3 0 R >>");
  b.Add(13, "<< /Type /Annot /Subtype /Screen /Rect [0 0 100 100] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  for (const auto& annotation : document->GetPage(1)->GetRootAnnotations()) {
    const auto screen = std::dynamic_pointer_cast<DAL::Screen>(annotation);
    ASSERT_TRUE(screen);
    EXPECT_EQ(CodeOf([&] { screen->GetAction(); }), "MUZ::ERR_WRONG_PARAM");
  }
}

// Objects are first built in memory and inspected as dictionaries, then attached to screens, saved
// and read back. Comparing the two halves shows which values are left out of the file and what a
// reader gets for them.
TEST(DalRendition, NewClipsRenditionsAndActionsAreWrittenAndReadBack) {
  const std::string dir = WorkDir("new-rendition");
  WriteFile(dir + "/song.mp4", "SONGDATA");
  for (SaveWay way : BothWays) {
    SCOPED_TRACE(NameOf(way));
    std::string path;
    DAL::Document::Ptr document = OpenDocument(MediaBlankPage(), path);
    const DAL::Page::Ptr page = document->GetPage(1);
    // Added first, so this screen is at index 0 after the reopen and plain is at index 1.
    const auto screen = std::dynamic_pointer_cast<DAL::Screen>(page->AddRootScreen(RectAltUS(20, 20, 220, 170), L""));
    const auto plain = std::dynamic_pointer_cast<DAL::Screen>(page->AddRootScreen(RectAltUS(20, 200, 220, 300), L""));
    ASSERT_TRUE(screen && plain);
    // Clips made new.
    EXPECT_EQ(CodeOf([&] { DAL::MediaClipData(u"c", nullptr, "video/mp4", 2); }), "MUZ::ERR_WRONG_PARAM");
    const DAL::EmbeddedFile::Ptr file = document->AddEmbeddedFile(Wide(dir + "/song.mp4"));
    // The highest permission accepted is 3, so 4 is the first value refused. The file and the
    // content type are the same as in the valid clip that follows.
    EXPECT_EQ(CodeOf([&] { DAL::MediaClipData(u"c", file, "video/mp4", 4); }), "MUZ::ERR_WRONG_PARAM");
    const auto clip = std::make_shared<DAL::MediaClipData>(u"song", file, "video/mp4", 2);
    // A clip made new keeps its name in memory, but the name is not written: N is empty in the
    // rendition's clip dictionary below. After a save it cannot be recovered.
    EXPECT_EQ(clip->GetName(), u"song");
    EXPECT_EQ(clip->GetFileName(), u"song.mp4");
    EXPECT_EQ(clip->GetEmbededFileStream(), "SONGDATA");
    const std::map<KOB::U8String, KOB::U8String> texts = {{MediaU8("en"), MediaU8("Movie")}, {MediaU8("de"), MediaU8("Film")}};
    const auto section = std::make_shared<DAL::MediaClipSection>(u"s", texts);
    EXPECT_EQ(section->GetAlternateTextDesc(MediaU8("en")), MediaU8("Movie"));
    // The language key is matched with regard to case, so "EN" does not find the text stored under
    // "en".
    EXPECT_EQ(CodeOf([&] { section->GetAlternateTextDesc(MediaU8("EN")); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    EXPECT_EQ(section->GetAlternateTextDesc(MediaU8("de")), MediaU8("Film"));
    // Texts cross in the system's 8-bit encoding, here the C locale's ASCII.
    const std::map<KOB::U8String, KOB::U8String> cjk = {{MediaU8("ja"), MediaU8("\xe6\x98\xa0\xe7\x94\xbb")}};
    EXPECT_EQ(CodeOf([&] { DAL::MediaClipSection(u"s", cjk); }), "KOB::wrongFormat");
    // Renditions made new.
    const auto rendition = std::make_shared<DAL::MediaRendition>(u"r", DAL::MediaRendition::FullScreen, clip);
    EXPECT_EQ(rendition->GetRenditionType(), ADP::Dictionary_Rendition::Subtype::Media);
    // The rendition was built without a document. Its name "r" and its clip cannot be read back
    // through the getters, so the checks that follow look at the clip dictionary directly.
    EXPECT_EQ(CodeOf([&] { rendition->GetName(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    EXPECT_EQ(CodeOf([&] { rendition->GetMediaClip(); }), "MUZ::ERR_WRONG_PARAM");
    const auto& clipDictionary = rendition->GetClipDictionary();
    EXPECT_EQ(clipDictionary->Subtype, ADP::Dictionary_MediaClip::Subtype::Data);
    EXPECT_EQ(clipDictionary->data.CT->bytes, "video/mp4");
    EXPECT_EQ(clipDictionary->data.P->TempFile, ADP::Dictionary_Media_Permissions::TF::TempAccess);
    // The clip refers to the file specification already in the document instead of making another,
    // so the embedded file is not duplicated.
    EXPECT_EQ(clipDictionary->data.D_FileSpecification.GetRef(), file->GetFileSpecification().GetRef());
    EXPECT_TRUE(clipDictionary->N.IsEmpty());
    const auto noWindow = std::make_shared<DAL::MediaRendition>(u"r", DAL::MediaRendition::NoWindow, clip);
    // NoWindow is remembered only in memory. Its action is written without SP further down, and
    // after the reopen the same rendition reads as Floating.
    EXPECT_EQ(noWindow->GetBestEffortWindowType(), DAL::MediaRendition::NoWindow);
    // A window type the file cannot hold (its W takes 0 to 3; 4 writes none)
    // is refused before a rendition exists that would write it.
    for (int bad : {-1, 5})
      EXPECT_EQ(DataOf([&] { DAL::MediaRendition(u"r", static_cast<DAL::MediaRendition::WindowType>(bad), clip); }, 1),
                std::to_string(bad));
    // Actions made new.
    EXPECT_EQ(CodeOf([&] { DAL::RenditionAction(rendition, nullptr, DAL::RenditionAction::Play, L""); }),
              "MUZ::ERR_WRONG_PARAM");
    // Together with the next check this marks the exact limit for a script: 32767 characters are
    // accepted and 32768 are refused.
    EXPECT_EQ(CodeOf([&] {
                DAL::RenditionAction(rendition, screen, DAL::RenditionAction::Play, std::wstring(32768, L'x'));
              }),
              "MUZ::ERR_NOT_IMPLEMENTED");
    // An empty code means that nothing was thrown.
    EXPECT_EQ(CodeOf([&] {
                DAL::RenditionAction(rendition, screen, DAL::RenditionAction::Play, std::wstring(32767, L'x'));
              }),
              "");
    const auto action =
        std::make_shared<DAL::RenditionAction>(rendition, screen, DAL::RenditionAction::Play, L"");
    const auto written = action->MakeADPObject();
    EXPECT_EQ(written->S, ADP::Dictionary_Action::S::Rendition);
    // Play and an empty script are written by leaving their keys out. A reader turns the missing
    // keys back into Play and an empty text, as the checks after the reopen show, while Stop is
    // written as the number 1.
    EXPECT_TRUE(written->rendition.OP.IsEmpty());
    EXPECT_TRUE(written->rendition.JS_TextString.IsEmpty());
    EXPECT_EQ(written->rendition.R->SP->BE->W->value, 1);
    EXPECT_EQ(written->rendition.AN.GetRef(), screen->GetDictionary().GetRef());
    const auto quiet = std::make_shared<DAL::RenditionAction>(noWindow, plain, DAL::RenditionAction::Stop, L"stop()");
    const auto quietWritten = quiet->MakeADPObject();
    EXPECT_TRUE(quietWritten->rendition.R->SP.IsEmpty());
    EXPECT_EQ(quietWritten->rendition.OP->value, 1);
    // A stop action may come without a rendition; R is then left out instead of being written
    // empty.
    const auto none = std::make_shared<DAL::RenditionAction>(nullptr, plain, DAL::RenditionAction::Stop, L"");
    EXPECT_TRUE(none->MakeADPObject()->rendition.R.IsEmpty());
    // Screens take the actions; a null action on a screen without one changes nothing.
    DAL::Date before;
    std::wstring text;
    plain->GetModificationDate(before, text);
    plain->SetAction(nullptr);
    EXPECT_TRUE(plain->GetDictionary()->screen.A.IsEmpty());
    screen->SetAction(action);
    plain->SetAction(quiet);
    screen->SetTitle(L"Song");
    plain->SetTitle(L"");
    EXPECT_TRUE(plain->GetDictionary()->screen.T.IsEmpty()); // an empty title on a screen without one: nothing
    SaveDocument(*document, way);
    document.reset();
    ExpectSoundFile(path);
    document = OpenDocumentFile(path);
    const auto annotations = document->GetPage(1)->GetRootAnnotations();
    ASSERT_EQ(annotations.size(), 2u);
    const auto readScreen = std::dynamic_pointer_cast<DAL::Screen>(annotations[0]);
    EXPECT_EQ(readScreen->GetTitle(), L"Song");
    const auto read = std::dynamic_pointer_cast<DAL::RenditionAction>(readScreen->GetAction());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetOperation(), DAL::RenditionAction::Play);
    EXPECT_EQ(read->GetJavaScript(), L"");
    const auto readRendition = std::dynamic_pointer_cast<DAL::MediaRendition>(read->GetRendition());
    ASSERT_TRUE(readRendition);
    EXPECT_EQ(readRendition->GetBestEffortWindowType(), DAL::MediaRendition::FullScreen);
    const auto readClip = std::dynamic_pointer_cast<DAL::MediaClipData>(readRendition->GetMediaClip());
    ASSERT_TRUE(readClip);
    EXPECT_EQ(readClip->GetContentType(), "video/mp4");
    EXPECT_EQ(readClip->GetMediaPermission(), 2);
    // The bytes come back through the whole chain of screen, action, rendition and clip, so the
    // references between them survived the save as well as the stream did.
    EXPECT_EQ(readClip->GetEmbededFileStream(), "SONGDATA");
    const auto readQuiet =
        std::dynamic_pointer_cast<DAL::RenditionAction>(std::dynamic_pointer_cast<DAL::Screen>(annotations[1])->GetAction());
    ASSERT_TRUE(readQuiet);
    EXPECT_EQ(readQuiet->GetOperation(), DAL::RenditionAction::Stop);
    EXPECT_EQ(readQuiet->GetJavaScript(), L"stop()");
    EXPECT_EQ(std::dynamic_pointer_cast<DAL::MediaRendition>(readQuiet->GetRendition())->GetBestEffortWindowType(),
              DAL::MediaRendition::Floating); // no SP reads as a floating window
  }
}

// A clip's texts cross in the process's 8-bit encoding: under a UTF-8 locale
// a text that the C locale refuses comes back whole.
TEST(DalRendition, ClipTextsCrossInTheSystemEncoding) {
  // A null locale only asks for the current one. The answer is copied into a string because a
  // later setlocale call may overwrite the buffer it points to.
  const char* current = setlocale(LC_CTYPE, nullptr);
  const std::string saved = current ? current : "C";
  if (!setlocale(LC_CTYPE, "C.UTF-8"))
    GTEST_SKIP() << "no C.UTF-8 locale";
  // The locale belongs to the whole process, and the test above needs the C locale to refuse the
  // same text. The destructor puts the old one back however this test is left. It is set up only
  // after the switch succeeded; a failed setlocale changes nothing.
  struct Restore {
    std::string locale;
    ~Restore() { setlocale(LC_CTYPE, locale.c_str()); }
  } restore{saved};
  const KOB::U8String film = MediaU8("\xe6\x98\xa0\xe7\x94\xbb");
  // These are the very bytes refused with KOB::wrongFormat in the test above; only the locale
  // differs.
  const DAL::MediaClipSection section(u"s", {{MediaU8("ja"), film}});
  EXPECT_EQ(section.GetAlternateTextDesc(MediaU8("ja")), film);
}

// The steps run on one screen in a fixed order: the call that must leave M alone comes first,
// while the year from the file is still 2000. Once a stamp is set, later calls could no longer be
// told apart by the year.
TEST(DalScreen, TitlesAndActionsStampMOnlyWhenTheyChange) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(MediaScreensFile(), path);
  const auto screen = std::dynamic_pointer_cast<DAL::Screen>(document->GetPage(1)->GetRootAnnotations().at(0));
  ASSERT_TRUE(screen);
  DAL::Date date;
  std::wstring text;
  screen->SetTitle(L"one"); // the same title
  screen->GetModificationDate(date, text);
  EXPECT_EQ(date.GetYear(), 2000);
  screen->SetTitle(L"");
  // An empty title over an existing one leaves T in place with empty text. On a screen that never
  // had a title the same call creates no T.
  EXPECT_FALSE(screen->GetDictionary()->screen.T.IsEmpty());
  EXPECT_EQ(screen->GetTitle(), L"");
  screen->GetModificationDate(date, text);
  EXPECT_NE(date.GetYear(), 2000);
  // A read action set again is written as read: R keeps its MH part and name.
  const auto action = screen->GetAction();
  screen->SetAction(action);
  EXPECT_FALSE(screen->GetDictionary()->screen.A->rendition.R->SP->MH.IsEmpty());
  screen->SetAction(nullptr);
  EXPECT_TRUE(screen->GetDictionary()->screen.A.IsEmpty());
  // A screen without an action returns null rather than raising an error, so callers have to test
  // the pointer.
  EXPECT_EQ(screen->GetAction(), nullptr);
}

// Clip and rendition cycles, a looping Next chain, OP values far out of
// range, huge declared sizes and file names that are paths: each ends in a
// sound result or a KOB::Errors (a cycle is left, not walked round); names
// offered are base names.
TEST(DalMediaHostile, CyclesHugeValuesAndPathNamesEndSoundly) {
  const DAL::Document::Ptr document = OpenDocumentFile(std::string(TOVI_SOURCE_DIR) +
                                                       "/tests/regressions/DocumentModel/"
                                                       "media-cycles-huge-values-and-path-names.pdf");
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  // Five of the seven are screens and the entries at 4 and 5 are movies. The codes collected below
  // are numbered by screen, so codes[4] belongs to the annotation at index 6 while codes[0] to
  // codes[3] match their annotations.
  ASSERT_EQ(annotations.size(), 7u);
  std::vector<std::string> codes;
  for (const auto& annotation : annotations) {
    if (const auto screen = std::dynamic_pointer_cast<DAL::Screen>(annotation)) {
      // One code is kept per screen, empty when the lambda ends without an error. An error stops
      // only the rest of that screen's walk, so the remaining ones are still tried.
      codes.push_back(CodeOf([&] {
        const auto action = std::dynamic_pointer_cast<DAL::RenditionAction>(screen->GetAction());
        if (!action)
          return;
        (void)action->MakeADPObject();
        if (const auto media = std::dynamic_pointer_cast<DAL::MediaRendition>(action->GetRendition())) {
          const auto clip = media->GetMediaClip();
          if (const auto data = std::dynamic_pointer_cast<DAL::MediaClipData>(clip)) {
            // The folder part of the stored name is dropped, so joining the suggested name to a
            // target folder stays inside that folder. The earlier clip export joins them in just
            // this way.
            EXPECT_EQ(data->GetSuggestedFileName(), L"passwd");
            (void)data->GetEmbededFileStream();
          }
        }
      }));
    }
  }
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_EQ(codes[0], "MUZ::ERR_PDF_STRUCTURE"); // the Next chain that loops
  EXPECT_EQ(codes[2], "MUZ::ERR_PDF_STRUCTURE"); // OP far beyond 4
  for (const std::string& code : codes)
    EXPECT_TRUE(code.empty() || code.compare(0, 5, "MUZ::") == 0 || code.compare(0, 5, "KOB::") == 0) << code;
  const auto movie = std::dynamic_pointer_cast<DAL::Movie>(annotations[4]);
  const auto share = std::dynamic_pointer_cast<DAL::Movie>(annotations[5]);
  ASSERT_TRUE(movie && share);
  EXPECT_TRUE(share->IsBooleanActivated());
  // Two outcomes are accepted: the code for a stored volume that breaks the range, and the code
  // for no volume to read. A value returned without an error would fail the check.
  const std::string volume = CodeOf([&] { movie->GetVolume(); });
  EXPECT_TRUE(volume == "MUZ::ERR_PDF_SYNTAX" || volume == "MUZ::ERR_INCONSISTENCY") << volume;
  const std::string dir = WorkDir("media-hostile");
  // The target name is fixed by the test and not taken from the document.
  movie->ExportMovie(Wide(dir) + L"/movie.mov");
  EXPECT_EQ(ReadFile(dir + "/movie.mov"), "movie");
}

TEST(DalScreen, LineColourComesFromTheNormalStreamElseFromC) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R] >>");
  // The first two streams set a stroking colour, red by RG and mid gray by G. The third sets only
  // the fill colour with rg and strokes nothing, so it offers no line colour.
  const char* streams[] = {"1 0 0 RG 0 0 10 10 re S", "0.5 G 0 0 10 10 re S", "0 0 1 rg 0 0 10 10 re f"};
  for (int i = 0; i < 3; ++i) {
    // These three screens also have a green C. If C were used although a normal stream exists, the
    // result would be green and not the colour of the stream.
    b.Add(10 + i, "<< /Type /Annot /Subtype /Screen /Rect [0 0 10 10] /C [0 1 0] /AP << /N " + std::to_string(20 + i) +
                      " 0 R >> >>");
    b.Add(20 + i, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", streams[i]));
  }
  // The last three have no appearance, so C decides. They carry three, one and no components.
  b.Add(13, "<< /Type /Annot /Subtype /Screen /Rect [0 0 10 10] /C [1 0 0] >>");
  b.Add(14, "<< /Type /Annot /Subtype /Screen /Rect [0 0 10 10] /C [0.5 0.5 0.5] >>");
  b.Add(15, "<< /Type /Annot /Subtype /Screen /Rect [0 0 10 10] /C [] >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const auto annotations = document->GetPage(1)->GetRootAnnotations();
  ASSERT_EQ(annotations.size(), 6u);
  // A wrong index throws from at(), while an annotation of another kind would give a null pointer
  // that the calls below do not test.
  auto screen = [&](size_t i) { return std::dynamic_pointer_cast<DAL::Screen>(annotations.at(i)); };
  const std::vector<double> red = screen(0)->GetLineColor(DAL::ColorSpaceSRGB);
  ASSERT_EQ(red.size(), 3u);
  // The stream's colour goes through a conversion to the colour space asked for, hence a tolerance
  // instead of equality.
  EXPECT_NEAR(red[0], 1, 0.02);
  EXPECT_NEAR(red[1], 0, 0.02);
  const std::vector<double> gray = screen(1)->GetLineColor(DAL::ColorSpaceSRGB);
  // The stream names its gray with one number, yet three come back, since the result is expressed
  // in sRGB. A gray taken from C keeps its single component, as the check further down shows.
  ASSERT_EQ(gray.size(), 3u);
  EXPECT_NEAR(gray[0], gray[2], 0.02);
  EXPECT_NEAR(gray[0], 0.5, 0.1);
  // A normal stream without a stroking colour is an error; the green C is not used as a way out.
  EXPECT_EQ(CodeOf([&] { screen(2)->GetLineColor(DAL::ColorSpaceSRGB); }), "MUZ::ERR_WRONG_PARAM");
  // Gray is asked for and three RGB numbers are returned: a colour taken from C is handed over as
  // stored, without conversion. The caller must go by the number of components.
  EXPECT_EQ(screen(3)->GetLineColor(DAL::ColorSpaceGray22), (std::vector<double>{1, 0, 0}));
  const std::vector<double> c = screen(4)->GetLineColor(DAL::ColorSpaceSRGB); // C held as 8-bit components
  ASSERT_EQ(c.size(), 1u);
  // Half of 255 is 127.5, so the stored step is 127 or 128, which reads as about 0.498 or 0.502.
  // Both lie within one step of 0.5.
  EXPECT_NEAR(c[0], 0.5, 1.0 / 255);
  // An empty C means no colour and gives an empty list, not an error.
  EXPECT_TRUE(screen(5)->GetLineColor(DAL::ColorSpaceSRGB).empty());
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
