// Sound streams: the /Type test, the sample description read and written in
// order R C B E CO, the encodings, and the actions and annotations that
// hold a sound.
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_CMap.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/adp/Stream_Font_ToUnicode.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/Stream_Sound.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/Warnings.h"
#include "tests/pdf/adp/StreamsTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace SoundStreamTestDetail {

using namespace AdpTestSupport;
using namespace StreamsTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Stream_Sound;

// Loads, edits and saves sound streams in small in-memory documents, then reaches the same sounds
// through actions and annotations. Read cases pass one stored stream through LoadCode, a
// kind-tested pointer and a plain pointer, and the saved entries are compared with the stored
// ones. WarningCounter redirects the warning sink to a lambda that holds its own address, and its
// destructor puts the previous sink back. A counter must therefore stay where it was built, and
// nested counters must end in reverse order. The last test asks new and read stream classes for
// their swapping priority.
struct WarningCounter {
  int count = 0;
  ADP::WarningSink previous;
  WarningCounter() {
    previous = ADP::SetWarningSink([this](const std::string&) { ++count; });
  }
  ~WarningCounter() { ADP::SetWarningSink(previous); }
};

TEST(SoundStreamRead, TypeEncodingsAndSampleDescription) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* entries;
    std::string code;
    // True when a pointer built with the kind test is not empty; only the /XObject case expects it
    // to be empty.
    bool creator;
    Stream_Sound::E encoding;
    int warnings; // refused values kept as read
  };
  // Encoding alone cannot show a refused value: /E /Raw, /E /ulaw and a missing /E all give Raw.
  // The warning count separates them, 0 for /E /Raw and 1 for /E /ulaw.
  const Case cases[] = {
      {"/Type /Sound /R 44100 /C 2 /B 16 /E /Signed", "", true, Stream_Sound::Signed, 0},
      {"/R 8000 /E /muLaw", "", true, Stream_Sound::MuLaw, 0},
      {"/R 8000 /E /ALaw /CO /None", "", true, Stream_Sound::ALaw, 0},
      {"/R 8000 /E /Raw", "", true, Stream_Sound::Raw, 0},
      // Values outside the four encodings (case matters) and of the wrong
      // kind are kept as read; the sound still loads.
      {"/R 8000 /E /ulaw", "", true, Stream_Sound::Raw, 1},
      {"/R 8000 /E (Signed)", "", true, Stream_Sound::Raw, 1},
      {"/R 8000 /C /Stereo", "", true, Stream_Sound::Raw, 1},
      {"/Type /XObject /R 8000", syntax, false, Stream_Sound::Raw, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    // Declared inside the loop so that the count starts at 0 for each case, and before the
    // document so that the sink outlives it.
    WarningCounter warnings;
    std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody(c.entries, "samples")}});
    EXPECT_EQ(c.code, LoadCode<Stream_Sound>(*doc, 5));
    EXPECT_EQ(c.creator, !ADP::Stream_SoundPtr(*doc, RefTo(5), true).IsEmpty());
    // A sound that fails to load would throw again at the first member access below, so the
    // refused case ends here.
    if (!c.code.empty())
      continue;
    ADP::Stream_SoundPtr sound(*doc, RefTo(5), false);
    EXPECT_EQ(c.encoding, sound->Encoding);
    // The count spans LoadCode, the kind test and the access just above. A total of 1 thus also
    // shows that the second pointer did not build the sound, and warn, again.
    EXPECT_EQ(c.warnings, warnings.count);
    EXPECT_EQ("samples", sound->GetData());
    // For /E /ulaw the member says Raw, yet the saved dictionary must still hold /ulaw. Sorting
    // removes differences of order, so only keys and values count.
    EXPECT_EQ(SortedEntriesOf(Stored(*doc, 5)), SortedEntriesOf(sound->SaveSerialize()));
  }
  std::unique_ptr<ADP::Document> doc = DocumentWith({});
  EXPECT_TRUE(ADP::Stream_SoundPtr(*doc, Parse("<< /Type /Sound /R 1 >>"), false).IsEmpty()); // not a stream
}

TEST(SoundStreamWrite, NewAndEditedSounds) {
  Stream_Sound fresh;
  // A new sound writes /Type but no /E, because its Encoding has not been set to anything else.
  EXPECT_EQ("stream<< /Type /Sound >>", EntriesOf(fresh.SaveSerialize()));
  fresh.R = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(int32_t(44100)));
  fresh.C = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(2));
  fresh.B = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(16));
  fresh.Encoding = Stream_Sound::ALaw;
  fresh.CO = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("None"));
  fresh.SetData("pcm");
  const COS::ObjectPtr written = fresh.SaveSerialize();
  EXPECT_EQ("stream<< /Type /Sound /R 44100 /C 2 /B 16 /E /ALaw /CO /None >>", EntriesOf(written));
  EXPECT_EQ("pcm", written->text);
  // The value 9 matches none of the encodings, so there is no name to write for /E and saving must
  // raise an error.
  fresh.Encoding = static_cast<Stream_Sound::E>(9);
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { fresh.SaveSerialize(); }));

  // Read without /Type: written without one; an edit changes its key only.
  std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody("/R 8000 /E /Raw /Private 1", "x")}});
  ADP::Stream_SoundPtr sound(*doc, RefTo(5), false);
  sound->Encoding = Stream_Sound::Signed;
  EXPECT_EQ("stream<< /R 8000 /E /Signed /Private 1 >>", EntriesOf(sound->SaveSerialize()));

  // The keyless member is never read nor written.
  EXPECT_TRUE(sound->Unkeyed.IsEmpty());
  // The member is filled so that the save has something to leave out; the expected text is the
  // same as before.
  sound->Unkeyed = ADP::Memory::SwapablePtr<ADP::Stub>(new ADP::Stub());
  EXPECT_EQ("stream<< /R 8000 /E /Signed /Private 1 >>", EntriesOf(sound->SaveSerialize()));
}

TEST(SoundHolders, ActionAndAnnotation) {
  std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody("/Type /Sound /R 22050", "x")}});
  ADP::Dictionary_Action action(*doc, Parse("<< /Type /Action /S /Sound /Sound 5 0 R /Volume 0.5 >>"));
  EXPECT_EQ(22050, action.sound.Sound->R->GetDouble());
  // The sound was loaded by the line above, yet the action must still write the reference 5 0 R
  // and not the stream itself.
  EXPECT_EQ("<< /Type /Action /S /Sound /Sound 5 0 R /Volume 0.5 >>", Text(action.SaveSerialize()));
  ADP::Dictionary_Annotation annotation(*doc,
                                        Parse("<< /Type /Annot /Subtype /Sound /Rect [0 0 10 10] /Sound 5 0 R >>"));
  EXPECT_EQ(22050, annotation.sound.Sound->R->GetDouble());
}

// Every typed stream class, new or read, is a bulky object: the document
// counts its data against its memory bound and may swap it out.
TEST(TypedStreamClasses, AreBulkyNewAndRead) {
  // Object 5 has no /Type and serves as both a font file and an ICC profile; object 7 carries the
  // /Type and /Subtype of metadata.
  std::unique_ptr<ADP::Document> doc =
      DocumentWith({{5, StreamBody("/N 3", "data")}, {7, StreamBody("/Type /Metadata /Subtype /XML", "<x/>")}});
  const ADP::Memory::Swapable::SwappingPriority bulky = ADP::Memory::Swapable::Bulky;
  EXPECT_EQ(bulky, Stream_Sound().GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_File().GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_FontFile().GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_Font_ToUnicode().GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_CMap().GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_ICC_Profile().GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_Metadata().GetSwappingPriority());
  // These objects are built directly from the stored form, without a typed pointer, so the
  // priority must come from the reading constructor itself.
  EXPECT_EQ(bulky, ADP::Stream_FontFile(*doc, Stored(*doc, 5)).GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_ICC_Profile(*doc, Stored(*doc, 5)).GetSwappingPriority());
  EXPECT_EQ(bulky, ADP::Stream_Metadata(*doc, Stored(*doc, 7)).GetSwappingPriority());
}

} // namespace SoundStreamTestDetail
} // namespace MUZ
} // namespace Brevanteclor
