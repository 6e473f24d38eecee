#pragma once
// One widget of a terminal form field: the field dictionary, the widget
// dictionary (the same one for a field merged with its widget), the page
// that shows it and the document core. The kind comes from the field's
// inherited /FT and flags; each kind is a class of its own that reads the
// value the way that kind stores it. This is the reading side that form
// submission needs; drawing and editing belong to the field kinds' owners.
#include "common/RightAngles.h"
#include "common/SimpleMatrix.h"
#include "pdf/Raise.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/LineDashPattern.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/forms/ColorRGBT.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_InteractiveForm_Field;
class Dictionary_Page;
class Stream_XObject_Form;
// As Stream_XObject_Form.h names it, without pulling that header in.
typedef Memory::SwapablePtr<Stream_XObject_Form> Stream_XObject_FormPtr;
template <class T1, class T2> class Array2;
template <class T> class Array;
class TextString;
class Dictionary_Font;
namespace Content {
class Operator;
class Operators;
} // namespace Content
} // namespace ADP
namespace COS {
struct Compression;
}

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Font;
class Page;
namespace Helpers {
class BasicFont;
}
namespace Rendering {
class Renderer;
}

// The matrix that turns a width x height widget box clockwise by rotation
// (0, 90, 180, 270) with scales sx and sy, the turned box's lower-left
// corner at the origin. Another rotation is "MUZ::ERR_INCONSISTENCY" (the
// value).
template <class FromCS_, class ToCS_, class CS_>
KOB::SimpleMatrix<FromCS_, ToCS_> CreateScaleRotateFitMtx(const KOB::RectAlt<CS_>& rect, double sx, double sy,
                                                          const KOB::RightAnglesDegs& rotation) {
  typedef KOB::SimpleMatrix<FromCS_, ToCS_> M;
  const double w = rect.x2 - rect.x1, h = rect.y2 - rect.y1;
  switch (rotation.degrees) {
  case 0: return M(sx, 0, 0, sy, 0, 0);
  case 90: return M(0, -sx, sy, 0, 0, h);
  case 180: return M(-sx, 0, 0, -sy, w, h);
  case 270: return M(0, sx, -sy, 0, w, 0);
  default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(rotation.degrees));
  }
}

class FormField : private boost::noncopyable {
public:
  typedef std::shared_ptr<FormField> Ptr;
  typedef std::vector<Ptr> Fields;
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FieldPtrADP;
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PagePtrADP;

  enum Type : int32_t {
    PushButton = 0,
    RadioButton = 1,
    CheckBox = 2,
    Text = 3,
    ComboBox = 4,
    ListBox = 5,
    Signature = 6
  };
  // One choice option: the value submitted and the text shown (the same
  // when /Opt gives a single string).
  struct Option {
    std::wstring value;
    std::wstring text;
    // False for an entry that is a single text string (its text is the
    // export value).
    bool isPair = true;
  };
  typedef std::vector<Option> Options;

  enum Flag : int32_t {
    ReadOnly = 0,
    Required = 1,
    NoExport = 2,
    NoToggleToOff = 3,
    RadiosInUnison = 4,
    Multiline = 5,
    Password = 6,
    FileSelect = 7,
    DoNotSpellCheck = 8,
    DoNotScroll = 9,
    Comb = 10,
    RichText = 11,
    Edit = 12,
    Sort = 13,
    MultiSelect = 14,
    CommitOnSelChange = 15
  };
  // A text colour: red, green, blue, each 0 to 1.
  struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
  };
  enum TextQuadding : int32_t { LeftJustified = 0, Centered = 1, RightJustified = 2 };
  // The appearance kinds of a widget: the /AP entries N, R and D.
  enum Appearance : int32_t { Normal = 0, Rollover = 1, Down = 2 };
  typedef ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> FormPtrADP;
  typedef ADP::Array2<ADP::Memory::SwapablePtr<ADP::TextString>,
                      ADP::Memory::SwapablePtr<ADP::Array<ADP::Memory::SwapablePtr<ADP::TextString>>>>
      OptArray;

  // The object of the kind the field's inherited /FT and flags select.
  // "MUZ::ERR_WRONG_PARAM" for an empty core, field or widget; GetType's
  // errors pass through, then the constructor's (an empty page is refused).
  static Ptr Create(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // The kind of a field dictionary from its inherited /FT and /Ff.
  // "MUZ::ERR_WRONG_PARAM" for an empty pointer, "MUZ::ERR_PDF_STRUCTURE"
  // without /FT up the tree.
  static Type GetType(const FieldPtrADP& field);
  // Whether an unturned widget's rebuilt look must reset the stream's Matrix
  // to the identity: it turns, mirrors, skews or is not a number.
  static bool UprightLookResetsMatrix(const double* matrix);
  // The dictionary of the field's /Parent chain (the field first) that
  // gives the type, resp. the flags. "MUZ::ERR_WRONG_PARAM" for an empty
  // pointer; a chain without /FT is "MUZ::ERR_PDF_STRUCTURE"; without /Ff the
  // flags' container is empty. Bounded and stopped at a revisit.
  static FieldPtrADP GetContainerForType(const FieldPtrADP& field);
  static FieldPtrADP GetContainerForFlags(const FieldPtrADP& field);
  // The /FT of the type's container (FT_Btn .. FT_Sig), with the same errors
  // as GetContainerForType; the whole /Ff word of the flags' container (0
  // without one).
  static ADP::Dictionary_InteractiveForm_Field::FT GetInheritedType(const FieldPtrADP& field);
  static ADP::Dictionary_InteractiveForm_Field::Ff GetInheritedFlags(const FieldPtrADP& field);

  typedef ADP::Array<ADP::Memory::SwapablePtr<ADP::TextString>> TextStringArray;
  // A new direct array of text strings, one per element in order (an empty
  // list gives an empty array), and the texts of such an array.
  static ADP::Memory::SwapablePtr<TextStringArray> CreateTextStringArray(const std::vector<std::wstring>& texts);
  static std::vector<std::wstring> ReadTextStringArray(const ADP::Memory::SwapablePtr<TextStringArray>& array);
  // An /Opt array of pairs [export display] (a pair of equal strings for an
  // option without display text); none for an empty list.
  static ADP::Memory::SwapablePtr<OptArray> CreateOptArray(const Options& options);
  // Texts as options (isPair false), pairs as options; other entries skipped.
  static Options ReadOptArray(const ADP::Memory::SwapablePtr<OptArray>& opt);

  // The operations each kind may take over, in the order of their slots.
  // Writes the widget's /Rect (the appearance box is mapped onto it).
  virtual void SetRect(const RectAltUS& rect);
  // ReadOnly, Required and NoExport for every kind; Password for text
  // fields; other values "MUZ::ERR_WRONG_PARAM" (the value).
  virtual bool GetFlag(Flag flag) const;
  // Nothing when the flag is already so; else SetFieldFlag of its bit.
  virtual void SetFlag(Flag flag, bool on);
  // The DA setters answer true when they wrote. A size not above 0 is
  // "MUZ::ERR_WRONG_PARAM"; the colour is written as rg. SetFont reuses the
  // form's /DR name of the same font (a standard font its short name, never
  // added to any resources), else takes the first free F<n> and adds the
  // font to /DR and to the resources of the widget's appearance streams.
  virtual bool SetFont(std::shared_ptr<const Font> font);
  // The size text is drawn with: the DA's, 10 for automatic; the kinds that
  // size text themselves answer what they draw with.
  virtual double GetFontSize() const;
  virtual bool SetFontSize(double size);
  virtual bool SetFontColor(const Color& color);
  // The border and background setters answer true when they wrote. A style
  // outside the five and a non-finite width are "MUZ::ERR_WRONG_PARAM"
  // (neither could be saved); colours are stored as three RGB components
  // (none: an empty array); a dash phase other than 0 is
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
  virtual bool SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style);
  virtual bool SetBorderColor(const ColorRGBT& color);
  virtual bool SetBorderLineWidth(double width);
  virtual bool SetBorderDashPattern(const LineDashPattern& pattern);
  virtual bool SetBGColor(const ColorRGBT& color);
  // Whether the field (or an ancestor) carries a value of its kind.
  virtual bool HasValue() const = 0;
  // The destructor's slot comes after HasValue, so that the slot order
  // stays the one the kinds were laid out against.
  virtual ~FormField();
  // The stream that shows the default value, as each kind tells.
  virtual FormPtrADP GetDefaultAppStm(Appearance appearance) const = 0;
  // Puts the field back to its default value. With shared false a value the
  // field inherits is first copied into the sibling fields that share it
  // (a sibling that is a bare widget: "MUZ::ERR_PDF_SYNTAX"); with true (a
  // reset-form action) it is removed for all of them. A push button has no
  // value; a signed signature (a /V with /Contents) is never removed.
  virtual void Reset(bool shared) = 0;
  // What the kind draws for its value (resp. default value) when no stored
  // stream serves; false when it draws nothing.
  virtual bool RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                           const KOB::RightAnglesDegs& rotation) const = 0;
  virtual bool RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                                  const KOB::RightAnglesDegs& rotation) const = 0;

  // Throws when the pair no longer describes a field and its widget:
  // "MUZ::ERR_OBJECT_NOT_FOUND" for an empty pointer,
  // "MUZ::ERR_INCONSISTENCY" when the widget entries are not where they
  // should be. A merged field that has got kids since is followed to its
  // first kid (the object changes, not the document).
  void Validate() const;
  // The widget's existing appearance stream of a kind in its current /AS;
  // R and D fall back to N. Empty when there is none.
  FormPtrADP GetAppStm(Appearance appearance) const;
  void Reset() { Reset(false); }
  // Moves the widget entries (Rect, Contents, P, NM, M, F, AP, AS,
  // StructParent, OC, H, MK, A, BS, the appearance template) from source to
  // destination; source keeps its field entries only.
  // "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  void MoveWidgetEntries(const FieldPtrADP& source, const FieldPtrADP& destination) const;

  Type GetType() const { return m_type; }
  // The bit in the inherited /Ff; "MUZ::ERR_WRONG_PARAM" for a value that is
  // no single field flag.
  bool GetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff bit) const;
  // Writes the inherited word with the bit changed into the field's own /Ff.
  void SetFieldFlag(ADP::Dictionary_InteractiveForm_Field::Ff bit, bool on);
  // The widget's /F bits (0x40 and unknown bits: "MUZ::ERR_WRONG_PARAM").
  bool GetWidgetFlag(ADP::Dictionary_InteractiveForm_Field::F bit) const;
  void SetWidgetFlag(ADP::Dictionary_InteractiveForm_Field::F bit, bool on);
  // Names: /T (never empty, never with "."), /TU, /TM (else the full name).
  std::wstring GetPartialName() const;
  void SetPartialName(const std::wstring& name);
  std::wstring GetAlternateName() const;
  void SetAlternateName(const std::wstring& name);
  std::wstring GetMappingName() const;
  void SetMappingName(const std::wstring& name);
  // The inherited /Q (left without one); "MUZ::ERR_PDF_SYNTAX" for another number.
  TextQuadding GetTextQuadding() const;
  void SetTextQuadding(TextQuadding quadding);
  // The partial names of the field and its ancestors joined by ".".
  std::wstring GetFullName() const;
  RectAltUS GetRect() const;

  // Same widget, page and field. "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for
  // fields of two documents; "MUZ::ERR_INCONSISTENCY" for one widget seen
  // with two pages or fields.
  bool operator==(const FormField& other) const;

  const Core::Ptr& GetCore() const { return m_core; }
  const PagePtrADP& GetPageDictionary() const { return m_page; }
  const FieldPtrADP& GetFieldDictionary() const { return m_field; }
  const FieldPtrADP& GetWidgetDictionary() const { return m_widget; }

  // The widget's rotation, clockwise (from /MK /R; 0 without /MK).
  KOB::RightAnglesDegs GetRotation() const;
  // Border as the widget's /BS holds it: style (solid without /BS), width
  // (1 without /BS), dash pattern (/D and phase 0; [3] without /BS).
  enum ADP::Dictionary_BorderStyle::S GetBorderStyle() const;
  double GetBorderLineWidth() const;
  LineDashPattern GetBorderDashPattern() const;
  // The inherited /DA (the form's /DA when no field has one), "" when none.
  std::string GetDA() const;
  // The DA's font resource name ("Helv" without Tf), its size as written
  // (0 automatic) and its fill colour components (gray 0 without one).
  std::string GetDAFontName() const;
  double GetDAFontSize() const;
  RawColor GetDAColor() const;
  // The DA colour in RGB, each component 0 to 1.
  Color GetFontColor() const;
  // The form's /DR font of that resource name (then the standard font is
  // left at 0), else an empty pointer and the standard font of that short
  // name; a name that is neither is "MUZ::ERR_OBJECT_NOT_FOUND".
  std::pair<ADP::Memory::SwapablePtr<ADP::Dictionary_Font>, StandardFont> GetFontADPStd(const std::string& name) const;
  // The loaded font program of a DA font resource name (the document's font
  // cache), for measuring and laying out text.
  std::shared_ptr<Helpers::BasicFont> GetBasicFont(const std::string& name) const;
  // The DA font as a document font: its /DR dictionary, else the standard
  // font of its short name. A /DR font written as a direct object is no
  // document font (nothing can refer to it): "MUZ::ERR_WRONG_PARAM", while
  // GetBasicFont still measures with it.
  std::shared_ptr<Font> GetFont() const;
  // Replaces the field's own /DA by "/name size Tf" and the fill colour of
  // one, three or four components.
  void SetDA(const std::string& name, const RawColor& color, double size);
  // A new colour operator (G/g, RG/rg, K/k by the component count; others
  // "MUZ::ERR_WRONG_PARAM") with factor f: 1 keeps the colour, below 1
  // darkens, above 1 lightens, 0 is black; a negative factor is
  // "MUZ::ERR_WRONG_PARAM". The caller owns it.
  static ADP::Content::Operator* CreateColorOp(bool stroke, RawColor color, double factor);

  // Border and background colours as stored ("MUZ::ERR_PDF_STRUCTURE" for
  // five or more components) and in RGB (none without one; two components
  // "MUZ::ERR_PDF_STRUCTURE").
  RawColorT GetBorderColorRaw() const;
  RawColorT GetBGColorRaw() const;
  ColorRGBT GetBorderColor() const;
  ColorRGBT GetBGColor() const;

  // Draws the widget into a pixel buffer (the renderer's arguments) showing
  // rect of user space under rotation: its stored stream of that kind (down
  // shows normal when /H is N), else what the kind draws for its value;
  // when that is nothing, the buffer is blanked (white, alpha 0).
  void Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
              const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& rect,
              const KOB::RightAnglesDegs& rotation) const;
  // The same for the default value.
  void RenderDefault(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                     const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& rect,
                     const KOB::RightAnglesDegs& rotation) const;
  // Draws an appearance stream (stored, or one built for the occasion), its
  // box turned by its Matrix stretched onto rect. An
  // empty stream is "MUZ::ERR_WRONG_PARAM"; a box of no area
  // "KOB::operationNotAvailable".
  void RenderExisting(Rendering::Renderer& renderer, const FormPtrADP& stream, const RectAltUS& rect,
                      const KOB::RightAnglesDegs& rotation) const;

  // Appends the widget dictionary to the page's /Annots.
  void AddWidgetToPage(const FieldPtrADP& widget) const;
  // Validates, then a new page object over the field's core and page.
  std::shared_ptr<Page> GetPage() const;

protected:
  // Every stream of a widget's N, R and D, in that order (state streams in
  // name order).
  static std::vector<FormPtrADP> WidgetAppStms(const FieldPtrADP& widget);
  // One entry of a choice's list drawn alone into a pixel buffer (the
  // renderer's arguments): the widget's background, the highlight when
  // selected is true and current(*this, index) says the option is the
  // current selection, and the option's text laid out left aligned with the
  // given vertical alignment (0 top, 1 middle) in the whole widget box,
  // without border or clip. Shared by the combo box's and the list box's
  // RenderOption.
  void RenderChoiceEntry(size_t index, bool selected, bool (*current)(const FormField&, size_t), int vertical,
                         uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                         const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                         const KOB::RightAnglesDegs& rotation) const;

  // Stores a new /DA text on the field dictionary.
  void SetDA(const std::string& text);
  // The new-field constructor: makes sure the catalog has an interactive
  // form with /DA (Helv 10, black) and /DR holding Helvetica as "Helv" and
  // ZapfDingbats as "ZaDb". Field and widget stay empty for the kind to set.
  // "MUZ::ERR_WRONG_PARAM" for an empty core or page.
  FormField(Type type, Core::Ptr core, PagePtrADP page);

  // Appearance streams brought in step with a property change without a
  // rebuild. Each reads one stream into operators, changes them and writes
  // them back; false (stream untouched) when there was nothing to change:
  // the name or size of every Tf; the fill colour governing every TJ
  // (components 1, 3 or 4, else "MUZ::ERR_WRONG_PARAM").
  bool UpdateAppStm(ADP::Stream_XObject_FormPtr stream, const std::string& fontName);
  bool UpdateAppStm(ADP::Stream_XObject_FormPtr stream, UserSpace::Unit fontSize);
  bool UpdateAppStm(ADP::Stream_XObject_FormPtr stream, const RawColor& colour);
  // The patches over the field's own widget, as the text, choice and push
  // button fields bring their streams in step: every Tf's name, the text
  // colour; the size step answers false at once, without reading a stream,
  // since a new size moves the whole layout and is always rebuilt.
  bool UpdateAppStms(const std::string& fontName);
  bool UpdateAppStms(const RawColor& colour);
  bool UpdateAppStms(UserSpace::Unit fontSize);
  // The same over every stream of a widget's N, R and D (state streams in
  // name order); true without /AP; stops at the first false.
  bool UpdateWidgetAppStms(const FieldPtrADP& widget, const std::string& fontName);
  bool UpdateWidgetAppStms(const FieldPtrADP& widget, double fontSize);
  bool UpdateWidgetAppStms(const FieldPtrADP& widget, const std::vector<double>& color);
  // Fills a widget appearance stream's frame as builders share it: BBox
  // [0 0 w h], the Matrix of the widget's rotation (for 0 the stream's own
  // Matrix stays unless it turns, mirrors or skews, which is reset), the
  // resources a copy of the form's /DR (else left as they are); answers the drawing
  // box (0, 0, w, h) turned by the rotation. The stream is marked modified
  // first; a negative size is then "KOB::wrongParam".
  RectAltUS PrepareAppStm(const FormPtrADP& stream, double w, double h, int32_t rotation) const;
  // Writes operators as a stream's content (marked first).
  void WriteAppStm(const FormPtrADP& stream, const std::string& content) const;
  // How a look's operators are written: no stream filter, text operators
  // unwrapped, so every look of a field reads alike.
  static COS::Compression LookCompression();
  // Makes sure the form's /DR fonts hold the standard font under its short name.
  static void EnsureFormFont(const Core::Ptr& core, int32_t standardFont);
  // Marks the widget and its /MK or /BS holder for undo, making them when missing.
  void TouchWidgetMK() const;
  void TouchWidgetBS() const;
  // Removes the value the field holds or inherits (see Reset); answers
  // whether one was removed.
  bool ResetValue(bool shared);

  // Wraps an existing widget of an existing field. "MUZ::ERR_WRONG_PARAM"
  // for an empty core, page, field or widget; "MUZ::ERR_PDF_STRUCTURE" when
  // field or widget is not an indirect object.
  FormField(Type type, Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);

  // The inherited /Ff (0 when no dictionary up the tree has one).
  uint32_t GetFieldFlags() const;
  // The nearest dictionary up the tree, from the field, that has a /V; empty
  // when none has.
  FieldPtrADP FindValueHolder() const;
  // The widget's first appearance state other than "Off" (normal, then down
  // appearances); "Yes" when it names none.
  std::string WidgetOnStateName() const;
  // The inherited /V as a name (a text /V is taken by its bytes); empty
  // without one.
  std::string ValueName() const;
  // The inherited /V as texts: one for a text or name, each element of an
  // array; none without /V.
  std::vector<std::u16string> ValueTexts() const;
  // The field's own /Opt entries in order (options are not inherited), in
  // order of their export values when the field has the Sort flag.
  Options ReadOptions() const;

  Type m_type;
  Core::Ptr m_core;
  PagePtrADP m_page;
  FieldPtrADP m_field;
  mutable FieldPtrADP m_widget;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
