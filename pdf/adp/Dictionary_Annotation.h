#pragma once
// An annotation dictionary (/Type /Annot) of any subtype except widgets,
// which the form field class models. Besides the entries every annotation
// has, the object carries the entries of markup annotations and one record
// per subtype; only the record its Subtype selects (and the markup record,
// for markup subtypes) is read and written, so the key table of an object
// follows its Subtype.
//
// An annotation read with a /Subtype this class does not know keeps the
// name as read (Subtype is Unknown) and writes it back with the other
// entries, which are all kept as read. It stays an annotation of its page,
// so that it is drawn by its appearance as readers show kinds they do not
// know, and is not dropped from the page's annotations.
//
// A key whose value may be of several kinds is read into one member per
// kind (M_Date and M_TextString for /M). Saving writes the member the
// program changed. The two /M members remember when they were set: when the
// program set one after reading, or both, the one set last is written (an
// object changed in place counts as changed, not as set). For the other
// keys the later one in table order is; the SetRC helpers set one member
// and empty the others of the key.
#include "pdf/adp/LastSetPtr.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class ByteString;
class Date;
class Destination;
class Dictionary_3D_Activation;
class Dictionary_3D_AnnotationsMarkupExternalData;
class Dictionary_3D_Reference;
class Dictionary_3D_View;
class Dictionary_Action;
class Dictionary_AdditionalActions;
class Dictionary_Appearance;
class Dictionary_AppearanceCharacteristics;
class Dictionary_BorderEffect;
class Dictionary_BorderStyle;
class Dictionary_FileSpecification;
class Dictionary_FixedPrint;
class Dictionary_Font;
class Dictionary_Measure;
class Dictionary_Movie;
class Dictionary_MovieActivation;
class Dictionary_OC_Group;
class Dictionary_OC_Membership;
class Dictionary_Page;
class Integer;
class Name;
class Number;
class Rectangle;
class RectangleDiff;
class Stream;
class Stream_Sound;
class String;
class Stub;
class TextStream;
class TextString;
template <class T> class Array;

class Dictionary_Annotation : public TypedDictionary {
public:
  // The annotation subtypes; each enumerator is the PDF name ("3D" is ThreeD).
  enum class Subtype : int32_t {
    Text = 0,
    Link = 1,
    FreeText = 2,
    Line = 3,
    Square = 4,
    Circle = 5,
    Polygon = 6,
    PolyLine = 7,
    Highlight = 8,
    Underline = 9,
    Squiggly = 10,
    StrikeOut = 11,
    Stamp = 12,
    Caret = 13,
    Ink = 14,
    Popup = 15,
    FileAttachment = 16,
    Sound = 17,
    Movie = 18,
    Screen = 19,
    PrinterMark = 20,
    TrapNet = 21,
    Watermark = 22,
    ThreeD = 23,
    // A /Subtype read from a file that is none of the above (/Redact, a
    // private one): written back as read. A new object cannot be saved with it.
    Unknown = 24
  };

  // The annotation flags (bit values of the PDF annotation flags).
  enum F : uint32_t {
    Invisible = 1,
    Hidden = 2,
    Print = 4,
    NoZoom = 8,
    NoRotate = 16,
    NoView = 32,
    ReadOnly = 64,
    Locked = 128,
    ToggleNoView = 256,
    LockedContents = 512
  };

  // Line endings of FreeText, Line, Polygon and PolyLine annotations.
  enum class LineEndingStyle : int32_t {
    Square = 0,
    Circle = 1,
    Diamond = 2,
    OpenArrow = 3,
    ClosedArrow = 4,
    None = 5,
    Butt = 6,
    ROpenArrow = 7,
    RClosedArrow = 8,
    Slash = 9
  };

  // The /Border array.
  struct BorderArray {
    double HorizontalCornerRadius = 0;
    double VerticalCornerRadius = 0;
    double LineWidth = 1;
    std::vector<double> DashPattern; // empty: no dash pattern
  };

  // Entries of markup annotations.
  struct Markup {
    enum class RT : int32_t { R = 0, Group = 1 }; // reply type

    Memory::SwapablePtr<TextString> T;
    Memory::SwapablePtr<Dictionary_Annotation> Popup;
    double CA = 1.0; // constant opacity, not clamped
    Memory::SwapablePtr<TextString> RC_TextString;
    Memory::SwapablePtr<TextStream> RC_TextStream;
    Memory::SwapablePtr<Date> CreationDate;
    Memory::SwapablePtr<Dictionary_Annotation> IRT;
    Memory::SwapablePtr<TextString> Subj;
    enum RT RT = RT::R;
    // The intent, a name without the slash; empty when absent or when it was
    // the name of the annotation's own subtype (no particular intent).
    std::string IT;
    Memory::SwapablePtr<Dictionary_3D_AnnotationsMarkupExternalData> ExData; // 3D external data
  };

  struct Text {
    bool Open = false;
    std::string Name = "Note"; // icon name
    Memory::SwapablePtr<TextString> State;
    Memory::SwapablePtr<TextString> StateModel;
  };

  struct Link {
    enum class H : int32_t { N = 0, I = 1, O = 2, P = 3 }; // highlighting mode

    Memory::SwapablePtr<Dictionary_Action> A;
    Memory::SwapablePtr<Destination> Dest_Destination;
    Memory::SwapablePtr<Name> Dest_Name;
    Memory::SwapablePtr<ByteString> Dest_ByteString;
    enum H H = H::I;
    Memory::SwapablePtr<Dictionary_Action> PA;
    std::vector<double> QuadPoints;
  };

  struct FreeText {
    enum class Q : int32_t { LeftJustified = 0, Centered = 1, RightJustified = 2 }; // written as the number

    Memory::SwapablePtr<String> DA;
    enum Q Q = Q::LeftJustified;
    Memory::SwapablePtr<TextString> RC_TextString;
    Memory::SwapablePtr<TextStream> RC_TextStream;
    Memory::SwapablePtr<TextString> DS;
    std::vector<double> CL; // callout line
    Memory::SwapablePtr<Dictionary_BorderEffect> BE;
    Memory::SwapablePtr<RectangleDiff> RD;
    LineEndingStyle LE = LineEndingStyle::None;
  };

  struct Line {
    enum class CP : int32_t { Inline = 0, Top = 1 }; // caption position

    double L[4] = {0, 0, 0, 0};                                             // x1 y1 x2 y2
    LineEndingStyle LE[2] = {LineEndingStyle::None, LineEndingStyle::None}; // start, end
    std::vector<double> IC;                                                 // interior colour
    Memory::SwapablePtr<Number> LL;
    Memory::SwapablePtr<Number> LLE;
    Memory::SwapablePtr<Boolean> Cap;
    Memory::SwapablePtr<Number> LLO;
    enum CP CP = CP::Inline;
    Memory::SwapablePtr<Dictionary_Measure> Measure;
    std::vector<double> CO; // caption offset
  };

  struct SquareCircle {
    std::vector<double> IC;
    Memory::SwapablePtr<Dictionary_BorderEffect> BE;
    Memory::SwapablePtr<RectangleDiff> RD;
  };

  struct PolygonPolyLine {
    std::vector<double> Vertices;
    LineEndingStyle LE[2] = {LineEndingStyle::None, LineEndingStyle::None};
    std::vector<double> IC;
    Memory::SwapablePtr<Dictionary_BorderEffect> BE;
    Memory::SwapablePtr<Dictionary_Measure> Measure;
  };

  // Highlight, Underline, Squiggly and StrikeOut.
  struct TextMarkup {
    std::vector<double> QuadPoints;
  };

  struct Stamp {
    std::string Name = "Draft";
    double Rotate = 0;
  };

  struct Caret {
    Memory::SwapablePtr<RectangleDiff> RD;
    std::string Sy = "None"; // symbol name
  };

  struct Ink {
    std::vector<std::vector<double>> InkList; // paths; an empty path is written as []
  };

  struct Popup {
    Memory::SwapablePtr<Dictionary_Annotation> Parent;
    bool Open = false;
  };

  struct FileAttachment {
    Memory::SwapablePtr<Dictionary_FileSpecification> FS;
    std::string Name = "PushPin";
  };

  struct Sound {
    Memory::SwapablePtr<Stream_Sound> Sound; // the sound stream
    std::string Name = "Speaker";
  };

  struct Movie {
    Memory::SwapablePtr<TextString> T;
    Memory::SwapablePtr<Dictionary_Movie> Movie;
    Memory::SwapablePtr<Boolean> A_Boolean;
    Memory::SwapablePtr<Dictionary_MovieActivation> A_MovieActivation;
  };

  struct Screen {
    Memory::SwapablePtr<TextString> T;
    Memory::SwapablePtr<Dictionary_AppearanceCharacteristics> MK;
    Memory::SwapablePtr<Dictionary_Action> A;
    Memory::SwapablePtr<Dictionary_AdditionalActions> AA; // additional actions
  };

  struct PrinterMark {
    Memory::SwapablePtr<Name> MN;
  };

  struct TrapNet {
    Memory::SwapablePtr<Date> LastModified;
    Memory::SwapablePtr<Stub> Version;
    Memory::SwapablePtr<Array<Memory::SwapablePtr<Name>>> AnnotStates;
    Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_Font>>> FontFauxing;
  };

  struct Watermark {
    Memory::SwapablePtr<Dictionary_FixedPrint> FixedPrint;
  };

  struct ThreeD {
    Memory::SwapablePtr<Stream> _3DD_Stream;
    Memory::SwapablePtr<Dictionary_3D_Reference> _3DD_Reference;
    Memory::SwapablePtr<Integer> _3DV_Integer;
    Memory::SwapablePtr<Stream> _3DV_Stream;
    Memory::SwapablePtr<Name> _3DV_Name;
    Memory::SwapablePtr<Dictionary_3D_View> _3DV_View;
    Memory::SwapablePtr<Dictionary_3D_Activation> _3DA;
    Memory::SwapablePtr<Boolean> _3DI;
    Memory::SwapablePtr<Rectangle> _3DB;
  };

  // A Text annotation with every member at its default.
  Dictionary_Annotation();
  // Errors: "MUZ::ERR_PDF_SYNTAX" for a dictionary that is no annotation (no
  // /Subtype, /Subtype /Widget, /Subtype not a name, /Type not /Annot), a
  // /L, /Vertices or /InkList of the wrong kind; "MUZ::ERR_PDF_OBJECT_DAMAGED"
  // without /Rect; "MUZ::ERR_PDF_STRUCTURE" for an Ink annotation without
  // /InkList. Other entries are read leniently.
  Dictionary_Annotation(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Annotation() override;

  // A dictionary that its /Subtype makes an annotation (not a widget).
  static bool Accepts(Document& document, const COS::Object& object);
  // The rows of the subtype's keys: the common keys, the markup keys for
  // markup subtypes, then the subtype's record.
  static const KeyTable& Table(enum Subtype subtype);
  const KeyTable& GetKeyTable() const override;

  // Raises "MUZ::ERR_INCONSISTENCY" for a Subtype that has no PDF name and
  // was not read from the file.
  COS::ObjectPtr SaveSerialize() const override;

  // Markup subtypes carry the markup record.
  static bool IsMarkup(enum Subtype subtype);
  // The PDF name of a subtype, null for Unknown and values outside the list.
  static const char* GetSubtypeName(enum Subtype subtype);

  // Set /M (or /RC of markup annotations) to one kind and empty the members
  // of the other kinds of that key.
  void SetM(const Memory::SwapablePtr<Date>& date);
  void SetM(const Memory::SwapablePtr<TextString>& text);
  void SetRC(const Memory::SwapablePtr<TextString>& text);
  void SetRC(const Memory::SwapablePtr<TextStream>& stream);

  enum Subtype Subtype = Subtype::Text;
  double Rect[4] = {0, 0, 0, 0}; // lower-left x, y, upper-right x, y
  Memory::SwapablePtr<TextString> Contents;
  Memory::SwapablePtr<Dictionary_Page> P;
  Memory::SwapablePtr<TextString> NM;
  LastSetPtr<Date> M_Date; // a date string fills both; the one set last is written
  LastSetPtr<TextString> M_TextString;
  enum F F = static_cast<enum F>(0); // any 32-bit value read is kept
  Memory::SwapablePtr<Dictionary_Appearance> AP;
  Memory::SwapablePtr<Name> AS;
  BorderArray Border;
  Memory::SwapablePtr<Dictionary_BorderStyle> BS;
  std::vector<double> C;
  Memory::SwapablePtr<Integer> StructParent;
  Memory::SwapablePtr<Dictionary_OC_Group> OC_Group;
  Memory::SwapablePtr<Dictionary_OC_Membership> OC_Membership;
  Markup markup;
  Text text;
  Link link;
  FreeText freeText;
  Line line;
  SquareCircle square;
  SquareCircle circle;
  PolygonPolyLine polygon;
  PolygonPolyLine polyLine;
  TextMarkup textMarkup;
  Stamp stamp;
  Caret caret;
  Ink ink;
  Popup popup;
  FileAttachment fileAttachment;
  Sound sound;
  Movie movie;
  Screen screen;
  PrinterMark printerMark;
  TrapNet trapNet;
  Watermark watermark;
  ThreeD threeD;

private:
  friend class Dictionary_AnnotationWriting;

  // The subtype whose table the object was read with; Subtype changed since
  // then makes saving write every member afresh.
  enum Subtype m_readSubtype = Subtype::Text;
  bool m_read = false;
  // The stamps of the /M members right after reading: a member whose stamp
  // differs was set by the program.
  uint64_t m_readDateStamp = 0;
  uint64_t m_readTextStamp = 0;
};

typedef Memory::SwapablePtr<Dictionary_Annotation> Dictionary_AnnotationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
