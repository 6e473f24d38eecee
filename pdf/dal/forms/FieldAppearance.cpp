/*
 * Turns a widget's rectangle, rotation, colours, border and default-appearance string into the
 * content text of its appearance streams, and makes new field dictionaries. A look is built by
 * reading frame and font, writing the frame's content, whose clip stays in force for text appended
 * after it, and storing the joined text with box, matrix and resources in a form stream. The
 * rebuilding function drives this through the caller's callbacks for the normal, rollover and down
 * looks. Frame text and fonts can pass through a cache held by the core and tied to the document's
 * change count, so a changed document is read afresh.
 */
#include "pdf/dal/forms/FieldAppearance.h"

#include "common/Raise.h"
#include "common/Size.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/StandardFonts.h"
#include "pdf/dal/forms/AppearanceText.h"
#include "pdf/dal/forms/DAParser.h"
#include "pdf/dal/forms/FieldLookCache.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/helpers/TypeSetter.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace FieldAppearanceDetail {

// Sizes beyond the glyph engine's reach are drawn at its limit.
double Bounded(double v) {
  // An infinity becomes 0, not the limit, and a NaN is caught here because its comparisons below
  // would give no dependable result.
  if (!std::isfinite(v))
    return 0;
  return std::max(-Helpers::MaxDrawableCoordinate, std::min(Helpers::MaxDrawableCoordinate, v));
}

// Collects content text through chained calls. Operands end in a blank and operators in a newline,
// so calls can follow one another without separators; operands must be added before their
// operator.
struct Out {
  std::string text;
  Out& N(double v) {
    text += AppearanceNumber(v) + " ";
    return *this;
  }
  Out& Op(const char* op) {
    text += op;
    text += "\n";
    return *this;
  }
  // Gray, RGB or CMYK; a colour of two (or more than four) numbers stops the
  // build rather than drawing in a guessed colour.
  Out& Color(const std::vector<double>& c, bool stroking, double factor) {
    if (c.size() != 1 && c.size() != 3 && c.size() != 4)
      MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(c.size()));
    text += AppearanceColorOp(c, stroking, factor) + "\n";
    return *this;
  }
  // Takes two opposite corners in any order, since the operator wants a lower-left corner and a
  // positive size: corners (10, 20) and (4, 5) give "4 5 6 15 re".
  Out& Re(double x1, double y1, double x2, double y2) {
    return N(std::min(x1, x2)).N(std::min(y1, y2)).N(std::fabs(x2 - x1)).N(std::fabs(y2 - y1)).Op("re");
  }
};

} // namespace FieldAppearanceDetail

// Follows Parent links from the field up to the root. The parents come from the file and may form
// a loop: A whose parent is B whose parent is A gives A, B and stops. An empty field gives an
// empty chain.
std::vector<FormField::FieldPtrADP> FieldChain(const FormField::FieldPtrADP& field) {
  std::vector<FormField::FieldPtrADP> chain;
  std::unordered_set<const void*> seen;
  FormField::FieldPtrADP current = field;
  for (size_t depth = 0; !current.IsEmpty() && depth < MaxFieldDepth; ++depth) {
    if (!seen.insert(current.GetRef()).second)
      break;
    chain.push_back(current);
    current = current->Parent;
  }
  return chain;
}

// The arguments and the Helvetica lookup are checked while nothing is written yet; then the
// dictionary is filled, registered as a document object and listed in the form. The form is
// fetched from the catalog after that listing, because the listing makes it when it is missing.
FormField::FieldPtrADP NewFieldDictionary(const Core::Ptr& core, const FormField::PagePtrADP& target, int32_t type,
                                          uint32_t ff, uint32_t flags, const std::u16string& name,
                                          const RectAltUS& rect, bool grayLook) {
  typedef ADP::Dictionary_InteractiveForm_Field Field;
  if (!core || target.IsEmpty() || core->GetCatalog().IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // A period separates the partial names in a fully qualified field name, so a partial name must
  // not contain one.
  if (name.find(u'.') != std::u16string::npos)
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  for (double v : {rect.x1, rect.y1, rect.x2, rect.y2})
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM, v);
  const StandardFontInfo helvetica = GetStandardFontInfo(StandardFontHelvetica);
  if (helvetica.postScriptName.empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  FormField::PagePtrADP page = target;
  FormField::FieldPtrADP field;
  field.New();
  Field& f = *field;
  f.FTValue = static_cast<Field::FT>(type);
  f.T.Reset(new ADP::TextString(name));
  f.FfValue.Reset(new ADP::Integer(static_cast<int64_t>(ff)));
  f.DA.Reset(new ADP::String(DAParser::Make(helvetica.shortName, 10, {0, 0, 0})));
  f.IsWidget = 1;
  // The corners may come in any order; the stored rectangle has its lower-left corner first, so
  // later width and height differences are not negative.
  f.Rect[0] = std::min(rect.x1, rect.x2);
  f.Rect[1] = std::min(rect.y1, rect.y2);
  f.Rect[2] = std::max(rect.x1, rect.x2);
  f.Rect[3] = std::max(rect.y1, rect.y2);
  f.P = page;
  f.FValue = flags;
  f.HValue = Field::H_N;
  f.MK.New();
  // Present with no components means an entry written as an empty array, which stands for no
  // colour; the gray look fills in three components for each.
  f.MK->BC.present = true;
  f.MK->BG.present = true;
  if (grayLook) {
    f.MK->BC.components = {0.6, 0.6, 0.6};
    f.MK->BG.components = {1, 1, 1};
  }
  f.BS.New();
  f.BS->W = 1;
  f.BS->D.clear();
  f.APTemplateValue = Field::APTemplate_Gray;
  core->GetDocument().AddNewObject(field);
  core->AddFieldToInteractiveForm(field);
  ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> form = core->GetCatalog()->AcroForm;
  // An entry already listed under Helvetica's short name is kept, whatever font it holds, as other
  // fields may draw with it.
  if (form->DR.IsEmpty() || form->DR->Font.items.count(helvetica.shortName) == 0) {
    const auto font = core->AddStdFontResADP(StandardFontHelvetica);
    // The change must be marked on the object that is written out: a direct form dictionary is
    // stored inside the catalog, so the catalog is marked in its place. The same choice is made
    // for /DA below.
    if (form.IsIndirect())
      form.MarkModified();
    else
      core->GetCatalog().MarkModified();
    if (form->DR.IsEmpty())
      form->DR.New();
    else if (form->DR.IsIndirect())
      form->DR.MarkModified();
    ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = form->DR;
    resources->Font.items[helvetica.shortName] = font;
  }
  // The form-wide default is added when there is none and never replaces an existing one. Its size
  // 0 means automatic, unlike the field's own fixed 10.
  if (form->DA.IsEmpty()) {
    if (form.IsIndirect())
      form.MarkModified();
    else
      core->GetCatalog().MarkModified();
    form->DA.Reset(new ADP::String(DAParser::Make(helvetica.shortName, 0, {0})));
  }
  return field;
}

// Reads the size first, then derives the unturned content box from it, and last the border width,
// which needs that box through Width and Height.
FieldFrame ReadFieldFrame(const FormField& field, bool bounded) {
  // A size no number can hold is never written; a finite one is drawn at the
  // glyph engine's limit only where text is laid out in it.
  const auto size = [bounded](double v) {
    return bounded ? FieldAppearanceDetail::Bounded(v) : std::isfinite(v) ? v : 0.0;
  };
  FieldFrame f;
  const RectAltUS rect = field.GetRect();
  f.w = size(rect.x2 - rect.x1);
  f.h = size(rect.y2 - rect.y1);
  // Tested after the conversion above, so a NaN extent has already become 0 and passes; a finite
  // negative one is refused.
  if (f.w < 0 || f.h < 0)
    KOB_THROW(KOB::wrongParam, f.w, f.h);
  f.rotation = field.GetRotation().degrees;
  const bool quarter = f.rotation == 90 || f.rotation == 270;
  f.R = quarter ? f.h : f.w;
  f.T = quarter ? f.w : f.h;
  // Clockwise turns, the content box anchored at the widget's lower left.
  static const double turns[4][4] = {{1, 0, 0, 1}, {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0}};
  // The table gives the turn and the two shifts below bring the turned box back over the widget.
  // For 90 degrees on a widget 100 wide and 20 high, the box is 20 by 100 and the matrix 0 -1 1 0
  // 0 20: its corner (0, 0) lands on (0, 20) and (20, 100) on (100, 0).
  const double* t = turns[(f.rotation / 90) % 4];
  std::copy(t, t + 4, f.matrix);
  f.matrix[4] = f.rotation == 180 || f.rotation == 270 ? f.w : 0;
  f.matrix[5] = f.rotation == 90 || f.rotation == 180 ? f.h : 0;
  f.style = static_cast<int32_t>(field.GetBorderStyle());
  f.bc = field.GetBorderColorRaw();
  f.bg = field.GetBGColorRaw();
  f.dash = field.GetBorderDashPattern().dashes;
  // Opposite borders may meet but not overlap: a width of 15 on a 100 by 20 widget is cut to 10.
  f.bw = std::min(0.5 * std::min(f.Width(), f.Height()), field.GetBorderLineWidth());
  return f;
}

// Writes from back to front: box, background, border, clip. Without a border colour it ends after
// the background and sets no clip, so the text that follows is limited by the stream's box alone.
std::string FieldFrameContent(const FieldFrame& f) {
  FieldAppearanceDetail::Out o;
  const double b = f.bw;
  o.Re(f.L, f.B, f.R, f.T).Op("n");
  if (!f.bg.empty())
    o.Color(f.bg, false, 1).Re(f.L, f.B, f.R, f.T).Op("f");
  if (f.bc.empty())
    return o.text;
  o.N(b).Op("w");
  // A stroke is centred on its path, so the path runs half a border width inside the box. On a 100
  // by 20 box with border 2 it goes from (1, 1) to (99, 19) and the stroke just reaches the edges.
  const double ix1 = f.L + b / 2, iy1 = f.B + b / 2, ix2 = f.R - b / 2, iy2 = f.T - b / 2;
  switch (f.style) {
  case 0: o.Color(f.bc, true, 1).Re(ix1, iy1, ix2, iy2).Op("S"); break;
  case 1: {
    o.Color(f.bc, true, 1);
    // A negative length is drawn as none; a list of nothing but zeros is no
    // dash a reader may be given, so the line is then drawn unbroken.
    std::vector<double> dash;
    bool any = false;
    for (const double d : f.dash) {
      dash.push_back(std::max(0.0, FieldAppearanceDetail::Bounded(d)));
      any = any || dash.back() > 0;
    }
    // Lengths -1 and 3 give "[0 3] 0 d". An empty list gives "[] 0 d", a solid line, while a list
    // of zeros writes no dash operator.
    if (any || dash.empty()) {
      o.text += "[";
      for (size_t i = 0; i < dash.size(); ++i)
        o.text += (i ? " " : "") + AppearanceNumber(dash[i]);
      o.text += "] 0 d\n";
    }
    o.Re(ix1, iy1, ix2, iy2).Op("S");
    break;
  }
  case 2:
  case 3: {
    // The two raised or sunken styles differ in which factor goes to which edges. The whole
    // rectangle is stroked with the first factor, then its lower and right edges are stroked over
    // with the second.
    const double f1 = f.style == 2 ? 1.25 : 0.8, f2 = f.style == 2 ? 0.8 : 1.25;
    o.Color(f.bc, true, f1).Re(ix1, iy1, ix2, iy2).Op("S").Op("q").Color(f.bc, true, f2);
    // This polygon covers the lower and right border strips, cut diagonally where they meet the
    // left and upper ones. It is used as a clip, so stroking the same rectangle again recolours
    // those strips alone; the surrounding q and Q keep that clip from reaching later content.
    o.N(f.L).N(f.B).Op("m").N(f.L + b).N(f.B + b).Op("l").N(f.R - b).N(f.B + b).Op("l");
    o.N(f.R - b).N(f.T - b).Op("l").N(f.R).N(f.T).Op("l").N(f.R).N(f.B).Op("l").Op("h").Op("W").Op("n");
    o.Re(ix1, iy1, ix2, iy2).Op("S").Op("Q");
    break;
  }
  case 4:
    // The underline runs the full width of the box at half a border width above its bottom. Butt
    // caps keep the line from reaching past the sides.
    o.Color(f.bc, true, 1).N(0).Op("J").N(f.L).N(f.B + b / 2).Op("m").N(f.R).N(f.B + b / 2).Op("l").Op("S");
    break;
  default: break;
  }
  // Re would turn crossed edges back into a real rectangle: a box 10 wide with border 6 has inner
  // edges 6 and 4, which it would write as 2 wide. An empty rectangle clips everything away
  // instead.
  if (f.L + b > f.R - b || f.B + b > f.T - b)
    o.N(0).N(0).N(0).N(0).Op("re");
  else
    o.Re(f.L + b, f.B + b, f.R - b, f.T - b);
  return o.Op("W").Op("n").text;
}

namespace FieldAppearanceDetail {
// Made at first use and stored through the reference into the core, so fields of the same core
// share one cache.
FieldLookCache& LooksOf(const Core::Ptr& core) {
  std::shared_ptr<FieldLookCache>& looks = core->FieldLooks();
  if (!looks)
    looks = std::make_shared<FieldLookCache>();
  return *looks;
}

FieldFont ReadFieldFontAnew(const Core::Ptr& core, const std::string& da);
} // namespace FieldAppearanceDetail

// The string alone is the key within one document state, so fields with equal strings share the
// loaded font.
FieldFont ReadFieldFont(const FormField& field) {
  const Core::Ptr& core = field.GetCore();
  const std::string da = field.GetDA();
  FieldLookCache& looks = FieldAppearanceDetail::LooksOf(core);
  FieldFont font;
  if (looks.FindFont(core->GetDocument().GetChangeCount(), da, font))
    return font;
  font = FieldAppearanceDetail::ReadFieldFontAnew(core, da);
  // Counted after the read: a standard font it added to the document is
  // there for the next field.
  looks.KeepFont(core->GetDocument().GetChangeCount(), da, font);
  return font;
}

FieldFont ReadFieldFontAnew(const FormField& field) {
  return FieldAppearanceDetail::ReadFieldFontAnew(field.GetCore(), field.GetDA());
}

std::string FieldFrameText(const Core::Ptr& core, const FieldFrame& frame) {
  FieldLookCache& looks = FieldAppearanceDetail::LooksOf(core);
  // One count serves both lookup and storing, because building the text from the frame changes
  // nothing in the document.
  const uint64_t changeCount = core->GetDocument().GetChangeCount();
  if (const FieldLookCache::Frame* kept = looks.FindFrame(changeCount, frame))
    return kept->content;
  std::string content = FieldFrameContent(frame);
  looks.KeepFrame(changeCount, frame, content, nullptr);
  return content;
}

namespace FieldAppearanceDetail {
// Looks for the font by name in the form's resources, then among the standard fonts by short name,
// then by the other names they go by, and settles on Helvetica. It can add a standard font to the
// document, which is a change like any other.
FieldFont ReadFieldFontAnew(const Core::Ptr& core, const std::string& da) {
  FieldFont font;
  DAParser parser(core, da);
  try {
    parser.Evaluate();
    font.name = parser.GetFontName();
    font.size = parser.GetFontSize();
    font.color = parser.GetColor();
  } catch (const KOB::Errors&) {
    ADP::Warn("form field: unreadable default appearance, drawn as Helv 0 black");
    // All three are reset together, since the failure may come after some of them were taken over.
    font.name = "Helv";
    font.size = 0;
    font.color = {0};
  }
  // Sizes that cannot be drawn fall back to 0, the automatic size, so callers must work out a real
  // size before laying out text.
  if (!std::isfinite(font.size) || font.size < 0 || font.size > Helpers::MaxDrawableCoordinate)
    font.size = 0;
  if (font.name.empty())
    font.name = "Helv";
  const auto& catalog = core->GetCatalog();
  if (!catalog.IsEmpty() && !catalog->AcroForm.IsEmpty() && !catalog->AcroForm->DR.IsEmpty()) {
    const auto& fonts = catalog->AcroForm->DR->Font.items;
    const auto it = fonts.find(font.name);
    if (it != fonts.end() && !it->second.IsEmpty())
      font.dictionary = it->second;
  }
  if (font.dictionary.IsEmpty()) {
    StandardFontInfo info = GetStandardFontInfoByShortName(font.name);
    if (info.postScriptName.empty())
      info = GetStandardFontInfo(font.name);
    if (info.postScriptName.empty()) {
      ADP::Warn("form field: font " + font.name + " is not in the form's resources, drawn as Helvetica");
      // The name stays as the string gave it, so the content's font operator and the entry added
      // to the stream's resources still match.
      info = GetStandardFontInfo(StandardFontHelvetica);
    }
    font.dictionary = core->AddStdFontResADP(info.font);
  }
  try {
    font.program = core->GetFonts().CacheFont(font.dictionary);
  } catch (const KOB::Errors&) {
    ADP::Warn("form field: font " + font.name + " cannot be loaded, drawn as Helvetica");
    font.dictionary = core->AddStdFontResADP(StandardFontHelvetica);
    // A failure to load Helvetica itself is not caught and reaches the caller.
    font.program = core->GetFonts().CacheFont(font.dictionary);
  }
  return font;
}
} // namespace FieldAppearanceDetail

// Walks the encoded text code by code, as a code may take several bytes, and adds up widths given
// for size 1. Two glyphs of width 0.5 at size 12 make 12.
double FieldFont::Width(const std::u16string& text, double size) const {
  if (!program)
    return 0;
  const std::string codes = program->GetCharCodes(text);
  double width = 0;
  for (size_t i = 0; i < codes.size();) {
    // At least one byte is consumed per turn; a reported length of 0 would otherwise loop forever.
    const size_t length = std::max<size_t>(1, program->GetCharCodeSize(codes.substr(i)));
    width += program->GetWidth(codes.substr(i, length));
    i += length;
  }
  return width * size;
}

// Hexadecimal form needs no escaping of brackets or backslashes: the code bytes 41 and 0A become
// "<410A>". Without a loaded program the operand is "<>".
std::string FieldTextOperand(const FieldFont& font, const std::u16string& text) {
  static const char hex[] = "0123456789ABCDEF";
  const std::string codes = font.program ? font.program->GetCharCodes(text) : std::string();
  std::string out = "<";
  // Read as unsigned, since a negative char would index outside the digit table.
  for (unsigned char c : codes) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out + ">";
}

namespace FieldAppearanceDetail {
// The typesetter's operators for the text (an empty text gives an empty text
// object); false when the widget is too small for one glyph.
bool TypeSetOperators(const FieldFont& font, double size, const std::wstring& text, double width, double height,
                      double insetX, double insetY, int horizontal, int vertical, bool wrap,
                      ADP::Content::Operators& operators,
                      std::vector<KOB::RectAlt<UndefinedSpace>>* lines = nullptr) {
  // A widget too small for one glyph shows nothing rather than failing.
  if (!(width - 2 * insetX > 0.01) || !(height - 2 * insetY > 0.01) || !(size > 0) || !font.program ||
      !std::isfinite(insetX) || !std::isfinite(insetY))
    return false;
  Helpers::TypeSetter::Options options;
  options.left = 0;
  options.bottom = 0;
  options.right = width;
  options.top = height;
  // Offsets shift edges in the positive direction, so the right and top ones are negated to move
  // those edges inward.
  options.leftOffset = insetX;
  options.rightOffset = -insetX;
  options.bottomOffset = insetY;
  options.topOffset = -insetY;
  options.font = font.program;
  options.fontResName = font.name;
  options.fontSize = size;
  // Gray, RGB or CMYK; another length is the layout's "MUZ::ERR_WRONG_PARAM".
  options.color = font.color;
  options.text = text;
  options.SetWordWrap(wrap).SetHorizontalAlignment(horizontal).SetVerticalAlignment(vertical);
  const Helpers::TypeSetter setter(options);
  setter.GenerateOps(operators);
  if (lines)
    *lines = setter.GetLineBoxes();
  return true;
}
} // namespace FieldAppearanceDetail

std::string FieldTypeSet(const Core::Ptr& core, const FieldFont& font, double size, const std::wstring& text,
                         double width, double height, double insetX, double insetY, int horizontal, int vertical,
                         bool wrap, std::vector<KOB::RectAlt<UndefinedSpace>>* lines) {
  ADP::Content::Operators operators;
  // Cleared before the attempt, so a caller's old line boxes do not survive when nothing is laid
  // out.
  if (lines)
    lines->clear();
  if (!FieldAppearanceDetail::TypeSetOperators(font, size, text, width, height, insetX, insetY, horizontal, vertical,
                                               wrap, operators, lines))
    return std::string();
  std::string content;
  ADP::Content::WriteOperators(operators, core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(content));
  // The closing newline lets further operators be appended directly.
  return content + "\n";
}

// Updates an existing or new stream in place, so references to it elsewhere stay valid. The frame
// must be the one the content was built from, or box and matrix will not fit it.
void FillFieldStream(const Core::Ptr& core, const FormField::FormPtrADP& stream, const FieldFrame& frame,
                     const std::string& content, const FieldFont* font) {
  FormField::FormPtrADP target = stream;
  target.MarkModified();
  ADP::Stream_XObject_Form& form = *target;
  // The box is in the form's own space, where the content is drawn: h by w
  // for a quarter turn, which the matrix then lays over the widget.
  form.BBox[0] = frame.L;
  form.BBox[1] = frame.B;
  form.BBox[2] = frame.R;
  form.BBox[3] = frame.T;
  // Unturned, the stream's own scale and shift stay (fitting undoes them);
  // a turn left by an earlier look would draw the upright content turned.
  if (frame.rotation != 0 || FormField::UprightLookResetsMatrix(form.Matrix))
    std::copy(frame.matrix, frame.matrix + 6, form.Matrix);
  const auto& catalog = core->GetCatalog();
  // Works on a copy, so the font added below stays out of the resources shared by the form.
  // Without form resources the stream keeps its own.
  if (!catalog.IsEmpty() && !catalog->AcroForm.IsEmpty() && !catalog->AcroForm->DR.IsEmpty())
    form.Resources = CopyResources(catalog->AcroForm->DR);
  if (font && !font->dictionary.IsEmpty()) {
    if (form.Resources.IsEmpty())
      form.Resources.New();
    auto& fonts = form.Resources->Font.items;
    // A usable entry of that name is left alone; a missing or empty one gets the font.
    if (fonts.count(font->name) == 0 || fonts[font->name].IsEmpty())
      fonts[font->name] = font->dictionary;
  }
  form.SetData(content);
}

// For example, a font box from -0.2 to 0.9 at size 10 is 11 high; in a height of 20 with border 1
// the inset is 0.5 * (20 - 11 - 1) = 4.
double FieldLineOffset(const FieldFont& font, double size, double H, double bw) {
  RectAltTS box;
  if (font.program)
    font.program->GetBoundingBox(box);
  return 0.5 * (H - (box.y2 * size - box.y1 * size) - bw);
}

// Compares extents, not positions: moving 10 10 60 30 to 20 10 70 30 keeps 50 by 20 and gives
// false.
bool WidgetSizeChanges(const FormField& field, const RectAltUS& rect) {
  // The extent refuses a negative width or height; a NaN passes it and, as
  // it equals nothing, counts as a change for the base setter to refuse.
  const KOB::Size<UserSpace> size(rect.x2 - rect.x1, rect.y2 - rect.y1);
  const RectAltUS old = field.GetRect();
  const KOB::Size<UserSpace> current(old.x2 - old.x1, old.y2 - old.y1);
  return size != current;
}

void RebuildFieldStreams(const Core::Ptr& core, const FormField::FieldPtrADP& target,
                         const std::function<void(FormField::Appearance, const FormField::FormPtrADP&)>& fill,
                         const std::function<FormField::FormPtrADP(FormField::Appearance)>& make) {
  typedef ADP::Dictionary_Appearance AP;
  FormField::FieldPtrADP widget = target;
  const FormField::Appearance kinds[] = {FormField::Normal, FormField::Rollover, FormField::Down};
  // Gives one finished stream for the kind. With make, the caller also does the filling and
  // registering; otherwise the stream is filled before it joins the document, so a failing fill
  // registers nothing.
  auto made = [&](FormField::Appearance kind) {
    if (make)
      return make(kind);
    FormField::FormPtrADP stream;
    stream.New();
    fill(kind, stream);
    core->GetDocument().AddNewObject(stream);
    return stream;
  };
  if (widget->AP.IsEmpty()) {
    FormField::FormPtrADP streams[3];
    for (size_t i = 0; i < 3; ++i)
      streams[i] = made(kinds[i]);
    widget.MarkModified();
    widget->AP.New();
    widget->AP->N_Form = streams[0];
    widget->AP->R_Form = streams[1];
    widget->AP->D_Form = streams[2];
    return;
  }
  // Each kind is handled by what it holds: a single stream is refilled, a missing one made, and a
  // state dictionary dropped and then replaced by a made stream if no single one is there.
  for (size_t i = 0; i < 3; ++i) {
    AP& ap = *widget->AP;
    AP::StatesPtr& states = i == 0 ? ap.N_Dictionary : i == 1 ? ap.R_Dictionary : ap.D_Dictionary;
    AP::FormPtr& single = i == 0 ? ap.N_Form : i == 1 ? ap.R_Form : ap.D_Form;
    // An indirect /AP is an object of its own and is marked itself; a direct one is stored within
    // the widget.
    auto touchHolder = [&]() {
      if (widget->AP.IsIndirect())
        widget->AP.MarkModified();
      else
        widget.MarkModified();
    };
    if (!states.IsEmpty()) {
      touchHolder();
      states = AP::StatesPtr();
    }
    if (!single.IsEmpty()) {
      fill(kinds[i], single);
    } else {
      const FormField::FormPtrADP stream = made(kinds[i]);
      touchHolder();
      // Fetched again because the callbacks ran in between; the references taken at the top of the
      // loop may no longer hold.
      AP& again = *widget->AP;
      (i == 0 ? again.N_Form : i == 1 ? again.R_Form : again.D_Form) = stream;
    }
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
