#pragma once
// One page of a document: a light handle over the page dictionary that holds
// the document core. Building it changes nothing in the document; two handles
// over the same page dictionary denote the same page. Nothing is cached:
// every query reads the page (and the page tree above it) at that moment and
// every setter writes the page's own dictionary at once.
#include "common/Point.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Date.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <initializer_list>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Annotation;
class Dictionary_InteractiveForm_Field;
} // namespace ADP


namespace DAL {

class Action;
class Annotation;
class Caret;
class Circle;
class FreeText;
class Ink;
class Line;
class Movie;
class PolyLine;
class Polygon;
class Popup;
class Screen;
class Sound;
class Square;
class CheckBox;
class ComboBox;
class ContentEditor;
class Destination;
class FileAttachment;
class Font;
class FormField;
class Highlight;
class Squiggly;
class Image;
class Link;
class ListBox;
class PrinterMark;
class PushButton;
class RadioButton;
class Signature;
class ThreeD;
class TrapNet;
class Stamp;
class Watermark;
class StickyNote;
class StrikeOut;
class Text;
class Underline;

class Page {
public:
  typedef std::shared_ptr<Page> Ptr;
  typedef std::shared_ptr<const Page> ConstPtr;
  // A terminal field and one of its widgets (the same dictionary twice for a
  // field merged with its widget).
  typedef std::pair<ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>,
                    ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>>
      FieldWidgetPair;

  // "MUZ::ERR_WRONG_PARAM" for an empty core or page.
  Page(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page);
  virtual ~Page();

  // The same page dictionary of the same document.
  bool operator==(const Page& other) const;
  bool operator!=(const Page& other) const { return !(*this == other); }

  const Core::Ptr& GetCore() const { return m_core; }
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& GetDictionary() const { return m_page; }
  // Whether the page's typed dictionary is in memory (built, or held changed).
  bool IsBuilt() const { return m_page.IsLoaded(); }
  // A handle over the page's geometry alone (boxes, rotation, user unit and
  // the parent they are inherited from) when its typed dictionary is not in
  // memory and the page is unchanged: read from the file and not kept, so
  // that listing every page's size builds no page. The page itself when it
  // is in memory, or when that read fails (the whole read then reports the
  // page's own error). Only the geometry getters may be asked of it.
  Ptr GeometryAlone() const;

  // Every operation below fails with "MUZ::ERR_OBJECT_NOT_FOUND" when the
  // handle has lost its dictionary.

  // The 1-based number of the page in the document's page list;
  // "MUZ::ERR_INCONSISTENCY" (object number, generation) when the page is no
  // longer in it (deleted).
  uint32_t GetPageNo() const;
  // The page's own /LastModified; "MUZ::ERR_OBJECT_NOT_FOUND" without one.
  Date GetLastModified() const;

  // 1.0 without /UserUnit. Any value is stored as given (no range check).
  double GetUserUnit() const;
  void SetUserUnit(double unit);

  // The boxes, normalised (smaller corner first). Media: own or inherited,
  // else 0 0 612 792; crop: own or inherited, else the media box; bleed,
  // trim and art: own only, else the crop box.
  RectAltUS GetMediaBox() const;
  RectAltUS GetCropBox() const;
  RectAltUS GetBleedBox() const;
  RectAltUS GetTrimBox() const;
  RectAltUS GetArtBox() const;
  // The setters write nothing when the getter already gives the value;
  // otherwise they store the four numbers as given into the page's own
  // dictionary. SetMediaBox first pins the visible area by writing the old
  // media box as /CropBox when there is no crop box; SetCropBox first writes
  // the old crop box as every bleed, trim and art box the page lacks.
  void SetMediaBox(const RectAltUS& box);
  void SetCropBox(const RectAltUS& box);
  void SetBleedBox(const RectAltUS& box);
  void SetTrimBox(const RectAltUS& box);
  void SetArtBox(const RectAltUS& box);

  // The effective (own or inherited) rotation brought into 0..359;
  // "KOB::wrongParam" (the value) when that is no multiple of 90.
  KOB::RightAnglesDegs GetRotation() const;
  // Writes /Rotate on the page itself unless the rotation is already that.
  void SetRotation(const KOB::RightAnglesDegs& rotation);
  // The rotation as degrees for listings: a value that is not a multiple of
  // 90 counts as 0 here instead of failing.
  int32_t GetRotate() const;

  // Widget entries of /Annots; 0 when the document has no interactive form.
  uint32_t GetFormFieldsNum() const;
  // The root annotations of /Annots in order: widgets, replies and the
  // pop-ups of markup annotations are left out.
  std::vector<std::shared_ptr<Annotation>> GetRootAnnotations() const;
  // Whether every annotation entry of /Annots is of one of the given types
  // (Annotation::GetType's values), told without building the annotations
  // that are not loaded yet: their dictionaries are read for their /Subtype
  // and not kept. An entry whose kind is not plain (no /Subtype name) counts
  // as another type. A page without annotations lists only those types.
  bool ListsOnlyAnnotationsOf(std::initializer_list<int32_t> types) const;
  // The entries of /Annots whose typed object is built (read for use, not
  // only tested for its kind): what the page holds of its annotations.
  size_t GetBuiltAnnotationCount() const;
  // The page's terminal fields with their widgets, in /Annots order (the
  // widgets of every terminal field of the form that this page shows).
  void EnumTerminalFormFields(std::vector<FieldWidgetPair>& pairs) const;
  // The form fields of the page, one per widget, in /Annots order.
  std::vector<std::shared_ptr<FormField>> EnumerateFormFields() const;
  void GetFormFields(std::vector<std::shared_ptr<FormField>>& fields) const;
  // The form field of the widget at index among the page's pairs.
  // "MUZ::ERR_OBJECT_NOT_FOUND" without an interactive form;
  // "MUZ::ERR_OUT_OF_RANGE" (index) beyond the last.
  std::shared_ptr<FormField> GetFormField(uint32_t index) const;
  // Takes the field's widget off the page and out of the form: the widget,
  // then the field and every ancestor left without kids (a top-level one
  // out of the form's /Fields), each deleted from the document; the form's
  // signature flag is cleared when its last signature field goes. A widget
  // not on the page is the error of PageRemoveAnnot; a broken link of the
  // field tree is "MUZ::ERR_INCONSISTENCY".
  void RemoveFormField(const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& field,
                       const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& widget);
  // "MUZ::ERR_OUT_OF_RANGE" (index) beyond the last pair.
  void RemoveFormField(uint32_t index);
  // "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  void RemoveFormField(const std::shared_ptr<FormField>& field);

  // ---- new annotations ----
  // A new annotation dictionary with /P, registered as an indirect object
  // and appended to /Annots.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> AddRootAnnotDictionary();
  // New root annotations, made by the creating constructor of their kind.
  // The rectangle and the name are checked before anything changes
  // ("MUZ::ERR_WRONG_PARAM"); should the annotation still fail, its entry
  // leaves /Annots again. "MUZ::ERR_OBJECT_NOT_FOUND" without a page.
  std::shared_ptr<Line> AddRootLine(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Square> AddRootSquare(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Circle> AddRootCircle(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Polygon> AddRootPolygon(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<PolyLine> AddRootPolyLine(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Ink> AddRootInk(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Sound> AddRootSound(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<FreeText> AddRootFreeText(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Popup> AddRootPopup(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Movie> AddRootMovie(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<Screen> AddRootScreen(const RectAltUS& rect, const std::wstring& name);
  // Printer marks, trap networks and 3D annotations are made by their own classes.
  std::shared_ptr<PrinterMark> AddRootPrinterMark(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<TrapNet> AddRootTrapNet(const RectAltUS& rect, const std::wstring& name);
  std::shared_ptr<ThreeD> AddRootThreeD(const RectAltUS& rect, const std::wstring& name);
  // A link over rect that runs the action or goes to the destination
  // (exactly one of them: "MUZ::ERR_WRONG_PARAM" otherwise); /QuadPoints
  // from GetAnnotQuadPoints, /Rect their bounding box.
  std::shared_ptr<Link> AddRootLink(const RectAltUS& rect, bool fit, std::shared_ptr<Action> action,
                                    std::shared_ptr<Destination> destination, const std::wstring& name);
  // The quadrilaterals an annotation over rect covers, four points each,
  // counter-clockwise from the start of the baseline. Without fit, or with
  // nothing usable under rect, the rectangle itself; with fit, the text
  // under it (the text of the page's own content, forms it draws not looked
  // into, read through the text model:
  // whole characters in text-block mode, the tokens cut at rect's sides
  // otherwise), one quadrilateral per run of a line, and, in this form, the
  // images under it. Text and images placed by a matrix that is not a
  // right-angle turn are left out. An empty rect: "MUZ::ERR_WRONG_PARAM".
  void GetAnnotQuadPoints(const RectAltUS& rect, bool fit, std::vector<KOB::Point<UserSpace>>& points) const;
  // Text only, and for each quadrilateral the lower and upper y of its
  // font's bounding box per unit of size (none for the fallback rectangle;
  // (0, 0) for a font that gives no box).
  void GetAnnotQuadPoints(const RectAltUS& rect, bool fit, std::vector<KOB::Point<UserSpace>>& points,
                          std::vector<std::pair<double, double>>& extents) const;

  // ---- new form fields ----
  // A new field with one widget at rect, named name (a partial name).
  // "MUZ::ERR_WRONG_PARAM" when the name is used (IsFormFieldNameUsed) or
  // holds a full stop; nothing changes then.
  std::shared_ptr<PushButton> AddPushButton(const std::u16string& name, const RectAltUS& rect);
  std::shared_ptr<CheckBox> AddCheckBox(const std::u16string& name, const RectAltUS& rect);
  std::shared_ptr<RadioButton> AddRadioButton(const std::u16string& name, const RectAltUS& rect);
  std::shared_ptr<Text> AddText(const std::u16string& name, const RectAltUS& rect);
  std::shared_ptr<ComboBox> AddComboBox(const std::u16string& name, const RectAltUS& rect);
  std::shared_ptr<ListBox> AddListBox(const std::u16string& name, const RectAltUS& rect);
  std::shared_ptr<Signature> AddSignature(const std::u16string& name, const RectAltUS& rect);
  // True when a field of the document already answers to the name: a
  // top-level field of that partial name, or a terminal field of that full
  // name, on any page. A new field's name then stays unique in the form.
  bool IsFormFieldNameUsed(const std::u16string& name) const;
  // A further widget on this page for an existing check box or radio button,
  // made by the class's joining constructor.
  std::shared_ptr<CheckBox> AddCheckBox(const std::shared_ptr<CheckBox>& existing, const RectAltUS& rect);
  std::shared_ptr<RadioButton> AddRadioButton(const std::shared_ptr<RadioButton>& existing, const RectAltUS& rect);

  // ---- scaling (PageScaling.cpp) ----
  // Makes the page factor times larger: through /UserUnit, or, when
  // keepUnit is true and the unit would fall below 1, by scaling the
  // content, the boxes the page has (the inherited media and crop boxes
  // written on the page), its annotations and its widgets about the origin.
  // "MUZ::ERR_WRONG_PARAM" (factor) unless factor > 0.
  void Scale(double factor, bool keepUnit);

  // New root annotations, whole or absent: the arguments are checked first,
  // and a failure leaves nothing in /Annots (PageAnnotations.cpp).
  // A markup annotation of any markup subtype (a sticky note is 0) over rect.
  std::shared_ptr<Annotation> AddRootMarkup(int32_t subtype, const RectAltUS& rect, const std::wstring& name);
  // A highlight (8), underline (9), squiggly (10) or strike-out (11) over quadrilaterals, four points each
  // from the lower-left corner counter-clockwise, with its appearance.
  std::shared_ptr<Annotation> AddRootTextMarkup(int32_t subtype, const std::vector<KOB::Point<UserSpace>>& quadPoints,
                                                const std::wstring& name);
  // An ink annotation with its strokes and a generated appearance.
  std::shared_ptr<Annotation> AddRootInk(const std::vector<std::vector<KOB::Point<UserSpace>>>& lines,
                                         const std::wstring& name);

  // A caret over rect, with or without the paragraph symbol.
  std::shared_ptr<Caret> AddRootCaret(const RectAltUS& rect, bool paragraph, const std::wstring& name);
  // A sticky note over rect: NoZoom and NoRotate (F 24), opacity 1.
  std::shared_ptr<StickyNote> AddRootStickyNote(const RectAltUS& rect, const std::wstring& name);
  // Text markup over the text under rect (GetAnnotQuadPoints with fit), or
  // over rect itself without fit.
  std::shared_ptr<Highlight> AddRootHighlight(const RectAltUS& rect, bool fit, const std::wstring& name);
  std::shared_ptr<Underline> AddRootUnderline(const RectAltUS& rect, bool fit, const std::wstring& name);
  std::shared_ptr<Squiggly> AddRootSquiggly(const RectAltUS& rect, bool fit, const std::wstring& name);
  std::shared_ptr<StrikeOut> AddRootStrikeOut(const RectAltUS& rect, bool fit, const std::wstring& name);
  // A stamp over rect with the icon's artwork ("Draft" when we ship none).
  std::shared_ptr<Stamp> AddRootStamp(const RectAltUS& rect, const std::string& icon, const std::wstring& name);
  // A file attachment over rect embedding the file at path (read-only).
  std::shared_ptr<FileAttachment> AddRootFileAttachment(const RectAltUS& rect, const std::wstring& path,
                                                        const std::wstring& description, const std::wstring& name);
  // A text watermark over rect in a standard font, centred lines 1.2 x size
  // apart, turned clockwise by angle.
  std::shared_ptr<Watermark> AddRootTextWatermark(const RectAltUS& rect, const std::wstring& text,
                                                  int32_t standardFont, double size, uint8_t red, uint8_t green,
                                                   uint8_t blue, double angle, const std::wstring& name);
  // A text watermark over rect in a font of this document (a standard font
  // or a system font as it was added: embedded or not), its lines aligned and
  // spacing x size apart, turned clockwise by angle. "MUZ::ERR_WRONG_PARAM"
  // for no font, a font of another document, an alignment outside 0..2 and
  // the constructor's own refusals.
  std::shared_ptr<Watermark> AddRootWatermark(const RectAltUS& rect, const std::wstring& text,
                                              const std::shared_ptr<const Font>& font, double size, uint8_t red,
                                              uint8_t green, uint8_t blue, int32_t alignment, double spacing,
                                              double angle, const std::wstring& name);

  // An image watermark over rect: the image drawn at size, turned
  // clockwise by angle, at full opacity.
  std::shared_ptr<Watermark> AddRootWatermark(const RectAltUS& rect, const std::shared_ptr<Image>& image,
                                              const SizeUS& size, double angle, const std::wstring& name);

  // The page's parsed content from the core's cache; abort as the core's
  // GetContent takes it.
  std::shared_ptr<Content> GetContent(KOB::ProgressMonitor* abort = nullptr) const;
  // A content editor over the page's cached parsed content (each call a new
  // editor over the same content). "MUZ::ERR_WRONG_PARAM" when the handle
  // has no page dictionary.
  std::shared_ptr<ContentEditor> GetContentEditor() const;
  // Draws the page's content: a content editor over the cached content
  // renders with every argument as given (the buffer described by the first
  // seven, area the user-space rectangle it shows, rect the part to draw).
  // The page adds no box, rotation or colour of its own.
  // "MUZ::ERR_WRONG_PARAM" when the handle has no page dictionary.
  void Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
              const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
              RectAltUS rect, const KOB::RightAnglesDegs& rotation, Rendering::Renderer::RectAdjustment adjustment,
              const Rendering::Renderer::Options& options, Rendering::Renderer::Monitor* monitor,
              KOB::ProgressMonitor* progress);

private:
  void Check() const;
  // A new field of a kind on this page, built by the kind's creating
  // constructor once the name is free here.
  template <class Kind> std::shared_ptr<Kind> AddField(const std::u16string& name, const RectAltUS& rect);
  // A new root annotation of a kind, made by its creating constructor.
  template <class Kind>
  std::shared_ptr<Kind> AddRootOwnKind(const RectAltUS& rect, const std::wstring& name);

  Core::Ptr m_core;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> m_page;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
