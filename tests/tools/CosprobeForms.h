/*
 * Lists form fields widget by widget and changes them by operations given as arguments. Both
 * commands rest on FormsPairs, which couples each terminal field with its widgets, and on
 * FormsWidgetPages, which tells a widget's page by the object's address. FieldsMain prints the
 * pairs through FormsLine; FormMain reaches a named field through FormsFind. FormMain collects all
 * operations before it opens the input, runs them in order under one lock, and saves once at the
 * end even if some failed. AnnotsOpen and AnnotsNumbers come from CosprobeAnnots.h, which must be
 * included first.
 */
#pragma once
// cosprobe fields FILE [--password P]
//   One JSON line per widget of a terminal form field, walking /AcroForm
//   /Fields: {"object":field,"widget":widget,"full":"..","partial":"..",
//   "alternate":"..","mapping":"..","kind":"checkbox|radio|push|text|combo|
//   list|signature","FT":"/Btn","Ff":N,"Q":N,"V":..,"DV":..,"page":N|null,
//   "rect":[..],"F":N,"AS":"/Off"|"","states":[".."],"checked":bool|null},
//   then {"ok":true|false}. Values are written as qpdf writes them: a name
//   "/Name", a text "u:text", null when absent. The alternate name falls
//   back to the full name, the mapping name to the alternate name.
// cosprobe form IN OUT (--full|--incremental) [--password P] OPS...
//   OPS, applied in order, each an undo step of its own:
//     --check NAME on|off        check or uncheck the check box (or the first
//                                button of the radio group) named NAME
//     --reset NAME               a reset-form action listing NAME, executed
//     --reset-all                a reset-form action for every field, executed
//     --add-checkbox PAGE x1,y1,x2,y2 NAME
//     --join-checkbox NAME PAGE x1,y1,x2,y2   a further widget for NAME
//     --border NAME style,width  --rotate NAME degrees  (check box look)
//     --set NAME=VALUE           a text field's text, or a combo box's option (by export value) or typed text
//     --select NAME=I,J          a list box's (or combo box's) options by index; NAME= selects nothing
//     --add text|combo|list|signature PAGE x1,y1,x2,y2 NAME   a new field of that kind
//     --sign PAGE x1,y1,x2,y2 IMAGE P12 PASSFILE
//                                a new signature field signed with IMAGE (PNG,
//                                8 bits, not interlaced, or JPEG) as its look and
//                                the PKCS#12 file P12, whose password is the first
//                                line of PASSFILE (never an argument, never
//                                printed); the signature is made by the save
//     --undo                     takes the last step back
//     --redo                     does the last step taken back again
//   Prints {"op":N,"ok":true|false,"error":".."} per operation.
//   Exit status 0 when every operation and the save succeeded, 1 otherwise, 2 usage.
// Included by cosprobe.cpp after CosprobeAnnots.h.
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/String.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/Signature.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/dal/forms/Text.h"

#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FormsFieldPtr;

// Text that the first conversion refuses is converted again with question marks, so one odd string
// does not cost the whole output line.
std::string FormsUtf8(const std::u16string& text) {
  std::string out;
  try {
    KOB::U16ToU8Sys(text, out);
  } catch (const KOB::Errors&) {
    out = KOB::U16ToStr(text, '?');
  }
  return out;
}

std::string FormsText(const ADP::Memory::SwapablePtr<ADP::TextString>& text) {
  return text.IsEmpty() ? std::string() : FormsUtf8(text->text);
}

// The first dictionary up the chain (bounded, no revisit) that answers.
template <class Test> FormsFieldPtr FormsInherited(FormsFieldPtr field, Test test) {
  // Dictionaries are compared by address, which tells a parent met twice from another one with
  // equal contents.
  std::vector<const void*> seen;
  for (size_t depth = 0; !field.IsEmpty() && depth < DAL::MaxFieldDepth; ++depth) {
    if (std::find(seen.begin(), seen.end(), field.GetRef()) != seen.end())
      break;
    seen.push_back(field.GetRef());
    // The field is asked before its parents, so its own entry hides an inherited one, and the
    // dictionary that answered is returned rather than the value.
    if (test(*field))
      return field;
    field = field->Parent;
  }
  return FormsFieldPtr();
}

// Returns ready JSON from the nearest dictionary up the chain that holds /V, or /DV when
// defaultValue is set. A name "Yes" gives "/Yes", a text "Yes" gives "u:Yes", and no value at all
// gives null without quotes.
std::string FormsValue(const FormsFieldPtr& field, bool defaultValue) {
  typedef ADP::Dictionary_InteractiveForm_Field F;
  // All four forms of the value are tested, though only two are printed, so that a nearer array or
  // signature stops the search instead of letting a parent's text show through.
  const FormsFieldPtr holder = FormsInherited(field, [defaultValue](const F& f) {
    return defaultValue ? (!f.DV_Name.IsEmpty() || !f.DV_TextString.IsEmpty() || !f.DV_Array.IsEmpty() ||
                           !f.DV_Signature.IsEmpty())
                        : (!f.V_Name.IsEmpty() || !f.V_TextString.IsEmpty() || !f.V_Array.IsEmpty() ||
                           !f.V_Signature.IsEmpty());
  });
  if (holder.IsEmpty())
    return "null";
  const F& f = *holder;
  const auto& name = defaultValue ? f.DV_Name : f.V_Name;
  const auto& text = defaultValue ? f.DV_TextString : f.V_TextString;
  if (!name.IsEmpty())
    return DocJsonText("/" + name->text);
  if (!text.IsEmpty())
    return DocJsonText("u:" + FormsUtf8(text->text));
  // An array or a signature value is present but not spelled out.
  return "\"?\"";
}

// The type is the index into the table, so the order must follow DAL::FormField::Type; a value
// outside 0 to 6 gives a question mark and never reads past the table.
const char* FormsKind(DAL::FormField::Type type) {
  static const char* names[] = {"push", "radio", "checkbox", "text", "combo", "list", "signature"};
  return type >= 0 && type <= 6 ? names[type] : "?";
}

// Maps the address of each widget to its 1-based page. The keys are bare addresses, so the map is
// of use only while the document that made it is alive, and it knows nothing of widgets added
// later.
std::map<const void*, size_t> FormsWidgetPages(const DAL::Document& document) {
  std::map<const void*, size_t> pages;
  const size_t count = document.GetPagesCount();
  for (size_t i = 0; i < count; ++i) {
    const DAL::Page::Ptr page = document.GetPage(static_cast<uint32_t>(i + 1));
    const auto& annots = page->GetDictionary()->Annots;
    if (annots.IsEmpty())
      continue;
    for (const auto& entry : *annots)
      if (!entry.first.IsEmpty())
        pages.emplace(entry.first.GetRef(), i + 1);
  }
  return pages;
}

// Mixes two sources: field gives names, type, flags and values, some of them inherited, while
// widget gives rectangle, flags, state and looks. When a field is its own widget, both are the
// same dictionary.
std::string FormsLine(const DAL::Document& document, const std::map<const void*, size_t>& pages,
                      const FormsFieldPtr& field, const FormsFieldPtr& widget) {
  typedef ADP::Dictionary_InteractiveForm_Field F;
  const DAL::Core::Ptr core = document.GetCore();
  const std::string full = FormsUtf8(DAL::GetFieldFullName(field));
  const F& f = *field;
  const F& w = *widget;
  // Each name falls back on the one before it: with full name "a.b", a /TU of "Town" and no /TM,
  // both alternate and mapping are "Town".
  const std::string alternate = f.TU.IsEmpty() ? full : FormsText(f.TU);
  const std::string mapping = f.TM.IsEmpty() ? alternate : FormsText(f.TM);
  const FormsFieldPtr typeHolder = FormsInherited(field, [](const F& d) { return d.FTValue != F::FT_None; });
  // Indexed by FTValue, so the order must follow that enumeration, with the empty string for
  // FT_None.
  static const char* ftNames[] = {"", "/Btn", "/Tx", "/Ch", "/Sig"};
  const std::string ft = typeHolder.IsEmpty() ? "" : ftNames[typeHolder->FTValue];
  const FormsFieldPtr q = FormsInherited(field, [](const F& d) { return !d.Q.IsEmpty(); });
  const auto page = pages.find(widget.GetRef());
  DAL::PagePtrADP pageDict;
  // A widget found on no page leaves pageDict empty; its line then has "page":null and
  // "checked":null, as the check below needs the page.
  if (page != pages.end())
    pageDict = document.GetPage(static_cast<uint32_t>(page->second))->GetDictionary();
  // These defaults are what is printed when the try block fails. kind is set before the checked
  // state is asked for, so an error in IsChecked loses only the latter.
  std::string kind = "\"?\"", checked = "null";
  try {
    const DAL::FormField::Type type = DAL::FormField::GetType(field);
    kind = std::string("\"") + FormsKind(type) + "\"";
    if (type == DAL::FormField::CheckBox && !pageDict.IsEmpty())
      checked = DAL::CheckBox(core, pageDict, field, widget).IsChecked() ? "true" : "false";
    else if (type == DAL::FormField::RadioButton && !pageDict.IsEmpty())
      checked = DAL::RadioButton(core, pageDict, field, widget).IsChecked() ? "true" : "false";
  } catch (const KOB::Errors&) {
  }
  std::string out = "{\"object\":" + std::to_string(field.GetObjID().number) +
                    ",\"widget\":" + std::to_string(widget.GetObjID().number) + ",\"full\":" + DocJsonText(full) +
                    ",\"partial\":" + DocJsonText(FormsText(f.T)) + ",\"alternate\":" + DocJsonText(alternate) +
                    ",\"mapping\":" + DocJsonText(mapping) + ",\"kind\":" + kind + ",\"FT\":" + DocJsonText(ft) +
                    ",\"Ff\":" + std::to_string(static_cast<uint32_t>(DAL::FormField::GetInheritedFlags(field))) +
                    ",\"Q\":" + std::to_string(q.IsEmpty() ? 0 : q->Q->value) +
                    ",\"V\":" + FormsValue(field, false) + ",\"DV\":" + FormsValue(field, true) +
                    ",\"page\":" + (page == pages.end() ? std::string("null") : std::to_string(page->second)) +
                    ",\"rect\":" + AnnotsNumbers({w.Rect[0], w.Rect[1], w.Rect[2], w.Rect[3]}) +
                    ",\"F\":" + std::to_string(w.FValue) +
                    ",\"AS\":" + DocJsonText(w.AS.IsEmpty() ? std::string() : "/" + w.AS->text) + ",\"states\":[";
  if (!w.AP.IsEmpty() && !w.AP->N_Dictionary.IsEmpty()) {
    bool first = true;
    for (const auto& state : w.AP->N_Dictionary->items) {
      out += std::string(first ? "" : ",") + DocJsonText(state.first);
      first = false;
    }
  }
  return out + "],\"checked\":" + checked + "}";
}

// Every terminal widget with its field, as the form lists them.
std::vector<std::pair<FormsFieldPtr, FormsFieldPtr>> FormsPairs(const DAL::Core& core) {
  std::vector<std::pair<FormsFieldPtr, FormsFieldPtr>> pairs;
  DAL::FormFieldList terminals;
  DAL::EnumTerminalFormFieldsSkippingDamage(core, terminals);
  for (const auto& terminal : terminals) {
    std::vector<FormsFieldPtr> widgets;
    // A field merged with its only widget forms a pair with itself; otherwise the widgets are
    // picked from /Kids. A field without widgets gives no pair, so it is neither listed nor found
    // by name.
    if (terminal.second == DAL::FormFieldAndWidget) {
      widgets.push_back(terminal.first);
    } else {
      for (const auto& kid : terminal.first->Kids)
        if (!kid.IsEmpty() && kid->IsWidget)
          widgets.push_back(kid);
    }
    for (const auto& widget : widgets)
      pairs.emplace_back(terminal.first, widget);
  }
  return pairs;
}

// An error in one widget is printed in its place and the listing goes on; an error outside
// FormsLine ends the command with status 1.
int FieldsMain(int argc, char** argv) {
  std::string path, password;
  bool havePassword = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (path.empty() && !arg.empty() && arg[0] != '-') {
      path = arg;
    } else {
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: cosprobe fields FILE [--password P]\n";
    return 2;
  }
  TypedLibrary library;
  bool ok = true;
  try {
    const DAL::Document::Ptr document = AnnotsOpen(path, password, havePassword, 0);
    // Built once for the whole listing, as nothing is changed while it runs.
    const std::map<const void*, size_t> pages = FormsWidgetPages(*document);
    for (const auto& pair : FormsPairs(*document->GetCore())) {
      try {
        std::cout << FormsLine(*document, pages, pair.first, pair.second) << "\n";
      } catch (const KOB::Errors& errors) {
        std::cout << "{\"object\":" << pair.first.GetObjID().number
                  << ",\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
        ok = false;
      }
    }
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: " << SafeErrorText(errors, password) << "\n";
    std::cout << "{\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors)) << "}\n";
    return 1;
  }
  std::cout << "{\"ok\":" << (ok ? "true" : "false") << "}" << std::endl;
  return ok ? 0 : 1;
}

// The form field objects whose full name is name, one per widget.
std::vector<DAL::FormField::Ptr> FormsFind(const DAL::Document& document, const std::string& name) {
  // Page map and pairs are made anew on each call, so fields added or removed by an earlier
  // operation are seen.
  std::vector<DAL::FormField::Ptr> found;
  const std::map<const void*, size_t> pages = FormsWidgetPages(document);
  for (const auto& pair : FormsPairs(*document.GetCore())) {
    if (FormsUtf8(DAL::GetFieldFullName(pair.first)) != name)
      continue;
    const auto page = pages.find(pair.second.GetRef());
    // A widget on no page is passed over, because FormField::Create is given the page's
    // dictionary.
    if (page == pages.end())
      continue;
    found.push_back(DAL::FormField::Create(document.GetCore(),
                                           document.GetPage(static_cast<uint32_t>(page->second))->GetDictionary(),
                                           pair.first, pair.second));
  }
  // Throwing here means that the result has at least one element, which is why callers use front()
  // without a check.
  if (found.empty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return found;
}

// All four numbers must be there, in the form 10,20,110,40. On failure rect is left untouched.
bool FormsRect(const std::string& text, RectAltUS& rect) {
  double v[4];
  if (std::sscanf(text.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4)
    return false;
  rect = RectAltUS(v[0], v[1], v[2], v[3]);
  return true;
}

// Looks only at the first widget found under the name; a field of another kind is refused with
// ERR_WRONG_PARAM.
DAL::CheckBox::Ptr FormsCheckBox(const DAL::Document& document, const std::string& name) {
  const auto box = std::dynamic_pointer_cast<DAL::CheckBox>(FormsFind(document, name).front());
  if (!box)
    MUZ_THROW(ERR_WRONG_PARAM);
  return box;
}

// Parses PDF syntax into an object, which spares the callers from building the dictionaries for
// the filters by hand.
COS::ObjectPtr FormsCosObject(const std::string& text) {
  COS::Reader reader(std::make_shared<IO::ConstStringBuffer>(text), nullptr, PDF_1_7, false);
  return reader.Read(false, true);
}

// The whole of a small file: "MUZ::ERR_FILE_OPEN" when it cannot be read,
// "MUZ::ERR_WRONG_PARAM" beyond limit bytes.
std::string FormsReadFile(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    MUZ_THROW(ERR_FILE_OPEN);
  std::string bytes;
  char buffer[65536];
  // The last read is usually short and sets the fail state, so gcount is asked too or the tail
  // would be lost. A file of 70000 bytes comes as 65536, then 4464, then nothing, which ends the
  // loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each block, so an oversized file is given up at most one buffer past the
    // limit; exactly limit bytes are accepted.
    if (bytes.size() > limit)
      MUZ_THROW(ERR_WRONG_PARAM);
  }
  return bytes;
}

// A picture file made into an image of the document: PNG (grey, RGB, with or
// without alpha, 8 bits, not interlaced) or JPEG (grey, RGB, CMYK). Anything
// else "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT"; damaged data the filters' errors.
DAL::Image::Ptr FormsImageFile(DAL::Document& document, const std::string& path) {
  const std::string bytes = FormsReadFile(path, size_t(64) << 20);
  // The limit is 67108864 pixels, so 8192 by 8192 just passes. It is checked from the header,
  // before any picture data is decoded.
  const uint64_t maxPixels = uint64_t(1) << 26;
  // Reads n bytes, highest first: 00 00 01 2C gives 300. The cast to uint8_t keeps bytes from 0x80
  // up from being sign-extended where char is signed. The caller must know that at + n lies within
  // bytes.
  auto be = [&bytes](size_t at, int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
      v = (v << 8) | static_cast<uint8_t>(bytes[at + k]);
    return v;
  };
  uint32_t width = 0, height = 0, channels = 0;
  std::string samples, alpha;
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    std::string idat;
    bool header = false;
    // Each chunk has 12 bytes around its data: length, type and checksum of four each. The loop
    // condition makes sure of these, so the subtraction in the length check below cannot wrap.
    for (size_t at = 8; at + 12 <= bytes.size();) {
      const uint32_t length = be(at, 4);
      const std::string type = bytes.substr(at + 4, 4);
      if (length > bytes.size() - at - 12)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
      if (type == "IHDR" && length >= 13) {
        width = be(at + 8, 4);
        height = be(at + 12, 4);
        const uint8_t depth = static_cast<uint8_t>(bytes[at + 16]), colour = static_cast<uint8_t>(bytes[at + 17]);
        // The header's 13 bytes start at at + 8, so depth, colour type and interlacing at 16, 17
        // and 20 lie inside it. Colour type 3, the palette, is among those refused.
        if (depth != 8 || bytes[at + 20] != 0 || (colour != 0 && colour != 2 && colour != 4 && colour != 6))
          MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT);
        // Grey has one channel and RGB three; types 4 and 6 add alpha to these, which makes two
        // and four.
        channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : 4;
        header = true;
      } else if (type == "IDAT") {
        // The picture data may be split over several chunks that form a single compressed stream,
        // so they are joined before inflating.
        idat.append(bytes, at + 8, length);
      } else if (type == "IEND") {
        break;
      }
      at += 12 + size_t(length);
    }
    // The product is taken in 64 bits: 65536 by 65536 would be 0 in 32 bits and slip under the
    // limit.
    if (!header || width == 0 || height == 0 || uint64_t(width) * height > maxPixels)
      MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT);
    COS::Filter::FlateDecode(idat);
    // Undoes the PNG row filters and drops the byte that names the filter before each row. For 100
    // by 50 pixels in RGB, 50 rows of 301 bytes become 15000 bytes. channels must still count
    // alpha here, because the rows contain it.
    COS::Filter::PredictorDecode(idat,
                                 FormsCosObject("<< /Predictor 15 /Colors " + std::to_string(channels) +
                                                " /BitsPerComponent 8 /Columns " + std::to_string(width) + " >>"),
                                 nullptr);
    // The loops below index idat without checks, so too little data has to be refused first;
    // surplus bytes are ignored.
    if (idat.size() < uint64_t(width) * height * channels)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
    // Splits off the alpha, as AddImage takes it as a plane of its own. In RGBA, pixel 2 sits at
    // bytes 8 to 11: the first three go to samples 6 to 8, the last to alpha[2].
    if (channels == 2 || channels == 4) {
      const uint32_t colours = channels - 1;
      const size_t pixels = size_t(width) * height;
      samples.resize(pixels * colours);
      alpha.resize(pixels);
      for (size_t i = 0; i < pixels; ++i) {
        for (uint32_t c = 0; c < colours; ++c)
          samples[i * colours + c] = idat[i * channels + c];
        alpha[i] = idat[i * channels + colours];
      }
      // From here on channels counts colours only, as the colour space and the row length are
      // derived from it.
      channels = colours;
    } else {
      samples = idat.substr(0, size_t(width) * height * channels);
    }
  } else if (bytes.size() > 4 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8) {
    // The frame header gives the size and the components.
    for (size_t at = 2; at + 4 <= bytes.size() && width == 0;) {
      // Bytes that start no marker are stepped over one at a time until the next 0xFF.
      if (static_cast<uint8_t>(bytes[at]) != 0xFF) {
        ++at;
        continue;
      }
      const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
      // These markers carry no length field. A second 0xFF is padding and moves the cursor by one,
      // so that it can itself begin the marker.
      if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
        at += marker == 0xFF ? 1 : 2;
        continue;
      }
      const uint32_t length = be(at + 2, 2);
      // Frame headers use C0 to CF except C4, C8 and CC, which mean other things. After marker and
      // length comes one byte of precision, then height, width and the component count, hence the
      // offsets 5, 7 and 9.
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        if (at + 10 > bytes.size())
          break;
        height = be(at + 5, 2);
        width = be(at + 7, 2);
        channels = static_cast<uint8_t>(bytes[at + 9]);
      }
      // The length counts its own two bytes but not the marker's two: a segment at 2 with length
      // 16 ends where the next begins, at 20. The step is at least 2, so the loop moves on even
      // for a length of 0.
      at += 2 + size_t(length);
    }
    if (width == 0 || height == 0 || uint64_t(width) * height > maxPixels ||
        (channels != 1 && channels != 3 && channels != 4))
      MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT);
    COS::ObjectPtr stream = FormsCosObject("<< /Width " + std::to_string(width) + " /Height " +
                                           std::to_string(height) + " /BitsPerComponent 8 >>");
    // The parsed text is a plain dictionary; it is marked as a stream because DCTDecode is given
    // it as the object that the bytes belong to.
    stream->type = COS::Object::Type::Stream;
    samples = bytes;
    COS::Filter::DCTDecode(samples, *stream, nullptr, nullptr);
  } else {
    MUZ_THROW(ERR_IMG_UNRECOGNIZED_FORMAT);
  }
  const DAL::ColorSpace space =
      channels == 1 ? DAL::ColorSpaceGray22 : channels == 3 ? DAL::ColorSpaceSRGB : DAL::ColorSpaceCMYK;
  // Rows are packed without padding, so the row length is width times channels, and width alone
  // for the alpha plane. Without alpha the plane is passed as null with a row length of 0.
  return document.AddImage(width, width * channels, height, space, DAL::BPC_8,
                           reinterpret_cast<const uint8_t*>(samples.data()), alpha.empty() ? 0 : width, width,
                           height, DAL::BPC_8,
                           alpha.empty() ? nullptr : reinterpret_cast<const uint8_t*>(alpha.data()));
}

// The first line of a password file, its characters wiped from the buffer
// they were read into.
std::string FormsPasswordFile(const std::string& path) {
  std::string bytes = FormsReadFile(path, 4096);
  // Without a line end the whole file is the password, since find_first_of then returns npos. Both
  // kinds of line end are cut off.
  std::string password = bytes.substr(0, bytes.find_first_of("\r\n"));
  std::fill(bytes.begin(), bytes.end(), '\0');
  return password;
}

// Arguments are sorted into paths and operations first, so a usage error is reported before any
// file is opened. Each operation is kept as its option followed by its operands, which makes op[1]
// the first operand.
int FormMain(int argc, char** argv) {
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> ops;
  std::string password;
  bool havePassword = false;
  int kind = 0;
  bool usage = false;
  for (int i = 0; i < argc && !usage; ++i) {
    const std::string arg = argv[i];
    // Copies the next n arguments unseen, so operands may begin with a dash, and moves i past
    // them. With argc 5, a --check at index 3 lacks its second operand and is bad usage.
    auto take = [&](int n) {
      if (i + n >= argc) {
        usage = true;
        return;
      }
      std::vector<std::string> op{arg};
      for (int k = 1; k <= n; ++k)
        op.push_back(argv[i + k]);
      i += n;
      ops.push_back(op);
    };
    if (arg == "--full")
      kind = 1;
    else if (arg == "--incremental")
      kind = 2;
    else if (arg == "--password" && i + 1 < argc && !havePassword) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--check" || arg == "--border" || arg == "--rotate")
      take(2);
    else if (arg == "--reset" || arg == "--set" || arg == "--select")
      take(1);
    else if (arg == "--add")
      take(4);
    else if (arg == "--sign")
      take(5);
    else if (arg == "--reset-all" || arg == "--undo" || arg == "--redo")
      take(0);
    else if (arg == "--add-checkbox" || arg == "--join-checkbox")
      take(3);
    else if (!arg.empty() && arg[0] != '-')
      paths.push_back(arg);
    else
      usage = true;
  }
  if (usage || paths.size() != 2 || kind == 0) {
    std::cerr << "usage: cosprobe form IN OUT (--full|--incremental) [--password P] OPS...\n";
    return 2;
  }
  TypedLibrary library;
  bool ok = true;
  // The signing password, kept out of every message as the document's is.
  std::string signPassword;
  // Holds signPassword by reference, so a password read only later by --sign is still masked in
  // messages written after it.
  auto safe = [&](const KOB::Errors& errors) {
    std::string text = SafeErrorText(errors, password);
    if (!signPassword.empty())
      for (size_t at = text.find(signPassword); at != std::string::npos; at = text.find(signPassword, at))
        text.replace(at, signPassword.size(), "***");
    return text;
  };
  try {
    const DAL::Document::Ptr document = AnnotsOpen(paths[0], password, havePassword, 1000);
    const DAL::Core::Ptr core = document->GetCore();
    DAL::Core::AutoLock lock(core);
    for (size_t n = 0; n < ops.size(); ++n) {
      const std::vector<std::string>& op = ops[n];
      // Errors are caught per operation, so those that follow still run, on the document as it
      // then stands.
      try {
        if (op[0] == "--undo") {
          core->Undo(true);
        } else if (op[0] == "--redo") {
          core->Redo();
        } else {
          // Comes before any operand is checked, so an operation that is then refused has taken
          // its snapshot too.
          core->TakeSnapshot();
          if (op[0] == "--check") {
            if (op[2] != "on" && op[2] != "off")
              MUZ_THROW(ERR_WRONG_PARAM);
            const DAL::FormField::Ptr found = FormsFind(*document, op[1]).front();
            // A radio button is changed directly; anything else goes through FormsCheckBox, whose
            // type check refuses fields that are neither.
            if (const auto radio = std::dynamic_pointer_cast<DAL::RadioButton>(found))
              radio->SetChecked(op[2] == "on");
            else
              FormsCheckBox(*document, op[1])->SetChecked(op[2] == "on");
          } else if (op[0] == "--reset") {
            // The action is given every widget object found under the name, and true marks the
            // list as the fields to reset. --reset-all passes an empty list with false instead.
            DAL::ResetFormAction(FormsFind(*document, op[1]), true).Execute(document);
          } else if (op[0] == "--reset-all") {
            DAL::ResetFormAction(std::vector<DAL::FormField::Ptr>(), false).Execute(document);
          } else if (op[0] == "--add-checkbox") {
            RectAltUS rect;
            const long pageNo = std::strtol(op[1].c_str(), nullptr, 10);
            // strtol gives 0 for text that is no number, so the test against 1 refuses that as
            // well. The upper bound is checked here before GetPage is called.
            if (!FormsRect(op[2], rect) || pageNo < 1 || static_cast<size_t>(pageNo) > document->GetPagesCount())
              MUZ_THROW(ERR_WRONG_PARAM);
            std::u16string name;
            KOB::U8SysToU16(op[3], name);
            document->GetPage(static_cast<uint32_t>(pageNo))->AddCheckBox(name, rect);
          } else if (op[0] == "--join-checkbox") {
            RectAltUS rect;
            const long pageNo = std::strtol(op[2].c_str(), nullptr, 10);
            if (!FormsRect(op[3], rect) || pageNo < 1 || static_cast<size_t>(pageNo) > document->GetPagesCount())
              MUZ_THROW(ERR_WRONG_PARAM);
            // The overload that takes a check box adds a widget to that field instead of making a
            // new one.
            document->GetPage(static_cast<uint32_t>(pageNo))->AddCheckBox(FormsCheckBox(*document, op[1]), rect);
          } else if (op[0] == "--border") {
            int style = 0;
            double width = 1;
            // Both parts are required: 1,2.5 gives style 1 and width 2.5, while 1 alone is
            // refused.
            if (std::sscanf(op[2].c_str(), "%d,%lf", &style, &width) != 2)
              MUZ_THROW(ERR_WRONG_PARAM);
            const DAL::CheckBox::Ptr box = FormsCheckBox(*document, op[1]);
            box->SetBorderStyle(static_cast<enum ADP::Dictionary_BorderStyle::S>(style));
            box->SetBorderLineWidth(width);
          } else if (op[0] == "--set" || op[0] == "--select") {
            // Split at the first equals sign, so the value may hold more of them: "a=b=c" sets
            // field "a" to "b=c".
            const size_t eq = op[1].find('=');
            if (eq == std::string::npos)
              MUZ_THROW(ERR_WRONG_PARAM);
            const DAL::FormField::Ptr field = FormsFind(*document, op[1].substr(0, eq)).front();
            const std::string value = op[1].substr(eq + 1);
            std::u16string text;
            KOB::U8SysToU16(value, text);
            // A negative index becomes one no list holds, and is refused.
            std::vector<size_t> indices;
            // "0,2" gives 0 and 2, and an empty value gives no index at all, which is how a
            // selection is cleared. For --set the loop does not run, so commas in a text keep
            // their meaning.
            for (size_t at = 0; op[0] == "--select" && at < value.size();) {
              const size_t comma = value.find(',', at);
              indices.push_back(static_cast<size_t>(std::strtoll(value.substr(at, comma - at).c_str(), nullptr, 10)));
              at = comma == std::string::npos ? value.size() : comma + 1;
            }
            // The field's type decides which option is allowed: text fields take only --set, list
            // boxes only --select, combo boxes both.
            if (const auto textField = std::dynamic_pointer_cast<DAL::Text>(field)) {
              if (op[0] != "--set")
                MUZ_THROW(ERR_WRONG_PARAM);
              textField->SetText(text);
            } else if (const auto list = std::dynamic_pointer_cast<DAL::ListBox>(field)) {
              if (op[0] != "--select")
                MUZ_THROW(ERR_WRONG_PARAM);
              list->SetSelection(indices);
            } else if (const auto combo = std::dynamic_pointer_cast<DAL::ComboBox>(field)) {
              DAL::ComboBox::Selection selection;
              if (op[0] == "--select") {
                // A combo box holds one choice at most. kind is 0 for none, 1 for an option by
                // index and 2 for typed text.
                if (indices.size() > 1)
                  MUZ_THROW(ERR_WRONG_PARAM);
                selection.kind = indices.empty() ? 0 : 1;
                selection.index = indices.empty() ? static_cast<size_t>(-1) : indices[0];
              } else {
                const DAL::FormField::Options options = combo->GetOptions();
                selection.kind = 2;
                selection.text = KOB::U16ToWStr(text);
                // The first option whose export value equals the text is chosen by index, and the
                // text is cleared. With export values FR and GB, "GB" gives kind 1 and index 1,
                // while "XX" stays typed text of kind 2.
                for (size_t i = 0; i < options.size(); ++i)
                  if (options[i].value == selection.text) {
                    selection.kind = 1;
                    selection.index = i;
                    selection.text.clear();
                    break;
                  }
              }
              combo->SetSelection(selection);
            } else {
              MUZ_THROW(ERR_WRONG_PARAM);
            }
          } else if (op[0] == "--add") {
            RectAltUS rect;
            const long pageNo = std::strtol(op[2].c_str(), nullptr, 10);
            if (!FormsRect(op[3], rect) || pageNo < 1 || static_cast<size_t>(pageNo) > document->GetPagesCount())
              MUZ_THROW(ERR_WRONG_PARAM);
            std::u16string name;
            KOB::U8SysToU16(op[4], name);
            const auto page = document->GetPage(static_cast<uint32_t>(pageNo))->GetDictionary();
            // The constructors do the work: the temporary object goes away at the end of the
            // statement, the field it made stays in the document.
            if (op[1] == "text")
              DAL::Text(core, page, name, rect);
            else if (op[1] == "combo")
              DAL::ComboBox(core, page, name, rect);
            else if (op[1] == "list")
              DAL::ListBox(core, page, name, rect);
            else if (op[1] == "signature")
              DAL::Signature(core, page, name, rect);
            else
              MUZ_THROW(ERR_WRONG_PARAM);
          } else if (op[0] == "--sign") {
            RectAltUS rect;
            const long pageNo = std::strtol(op[1].c_str(), nullptr, 10);
            if (!FormsRect(op[2], rect) || pageNo < 1 || static_cast<size_t>(pageNo) > document->GetPagesCount())
              MUZ_THROW(ERR_WRONG_PARAM);
            // The picture is read before the password file, so a bad image fails before any
            // password is in memory.
            const DAL::Image::Ptr image = FormsImageFile(*document, op[3]);
            signPassword = FormsPasswordFile(op[5]);
            std::u16string text;
            KOB::U8SysToU16(signPassword, text);
            COS::SigCertSel selection;
            selection.ExtCert = {DocumentProbe::WidePath(op[4]), KOB::U16ToWStr(text)};
            std::fill(text.begin(), text.end(), u'\0');
            try {
              document->Sign(image, static_cast<uint32_t>(pageNo), rect, selection);
            } catch (...) {
              // Clear runs on both ways out of Sign; the handler takes every type of exception
              // because the selection holds the password.
              selection.Clear();
              throw;
            }
            selection.Clear();
          } else if (op[0] == "--rotate") {
            // /MK /R as a file stores it, then both looks drawn anew.
            const DAL::CheckBox::Ptr box = FormsCheckBox(*document, op[1]);
            const long degrees = std::strtol(op[2].c_str(), nullptr, 10);
            if (degrees % 90 != 0)
              MUZ_THROW(ERR_WRONG_PARAM);
            auto widget = box->GetWidgetDictionary();
            // /MK is written past the setters of the check box, so the widget is marked as
            // modified by hand.
            widget.MarkModified();
            if (widget->MK.IsEmpty())
              widget->MK.New();
            // Brings each multiple of 90 into the range 0 to 270 before the cast to an unsigned
            // type: -90 becomes 270 and 450 becomes 90.
            widget->MK->R = KOB::RightAnglesDegs(static_cast<uint16_t>(((degrees % 360) + 360) % 360), true);
            box->EnsureAppStms(true, widget, false, "Off");
            // The checked look goes under the last name that GetOnStateName returns for this
            // widget, the unchecked one under "Off" above.
            box->EnsureAppStms(true, widget, true, DAL::CheckBox::GetOnStateName(box->GetFieldDictionary(), widget).back());
          }
        }
        std::cout << "{\"op\":" << n + 1 << ",\"ok\":true}\n";
      } catch (const KOB::Errors& errors) {
        std::cout << "{\"op\":" << n + 1 << ",\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors))
                  << "}\n";
        std::cerr << "cosprobe: operation " << n + 1 << ": " << safe(errors) << "\n";
        ok = false;
      }
    }
    // Without this call the save is the incremental one. It is reached even if operations failed;
    // only the exit status tells of them.
    if (kind == 1)
      core->GetDocument().SetFullSave();
    core->GetDocument().SaveToFile(DocumentProbe::WidePath(paths[1]), nullptr);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: form failed: " << safe(errors) << "\n";
    // Overwritten here as well, since this return does not pass the fill at the end of the
    // function.
    std::fill(signPassword.begin(), signPassword.end(), '\0');
    return 1;
  }
  std::fill(signPassword.begin(), signPassword.end(), '\0');
  std::cout.flush();
  return ok ? 0 : 1;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
