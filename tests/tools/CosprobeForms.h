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
//     --undo                     takes the last step back
//   Prints {"op":N,"ok":true|false,"error":".."} per operation.
//   Exit status 0 when every operation and the save succeeded, 1 otherwise, 2 usage.
// Included by cosprobe.cpp after CosprobeAnnots.h.
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/String.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/Signature.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/TextField.h"

#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace CosProbe {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FormsFieldPtr;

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
  std::vector<const void*> seen;
  for (size_t depth = 0; !field.IsEmpty() && depth < DAL::MaxFieldDepth; ++depth) {
    if (std::find(seen.begin(), seen.end(), field.GetRef()) != seen.end())
      break;
    seen.push_back(field.GetRef());
    if (test(*field))
      return field;
    field = field->Parent;
  }
  return FormsFieldPtr();
}

std::string FormsValue(const FormsFieldPtr& field, bool defaultValue) {
  typedef ADP::Dictionary_InteractiveForm_Field F;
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
  return "\"?\"";
}

const char* FormsKind(DAL::FormField::Type type) {
  static const char* names[] = {"push", "radio", "checkbox", "text", "combo", "list", "signature"};
  return type >= 0 && type <= 6 ? names[type] : "?";
}

std::map<const void*, size_t> FormsWidgetPages(const DAL::Document& document) {
  std::map<const void*, size_t> pages;
  const size_t count = document.GetPagesCount();
  for (size_t i = 0; i < count; ++i) {
    const DAL::Page::Ptr page = document.GetPage(static_cast<uint32_t>(i + 1));
    const auto& annots = page->GetDictionary()->Annots;
    if (annots.IsEmpty())
      continue;
    for (const auto& entry : *annots)
      if (!entry.First.IsEmpty())
        pages.emplace(entry.First.GetRef(), i + 1);
  }
  return pages;
}

std::string FormsLine(const DAL::Document& document, const std::map<const void*, size_t>& pages,
                      const FormsFieldPtr& field, const FormsFieldPtr& widget) {
  typedef ADP::Dictionary_InteractiveForm_Field F;
  const DAL::Core::Ptr core = document.GetCore();
  const std::string full = FormsUtf8(DAL::GetFieldFullName(field));
  const F& f = *field;
  const F& w = *widget;
  const std::string alternate = f.TU.IsEmpty() ? full : FormsText(f.TU);
  const std::string mapping = f.TM.IsEmpty() ? alternate : FormsText(f.TM);
  const FormsFieldPtr typeHolder = FormsInherited(field, [](const F& d) { return d.FTValue != F::FT_None; });
  static const char* ftNames[] = {"", "/Btn", "/Tx", "/Ch", "/Sig"};
  const std::string ft = typeHolder.IsEmpty() ? "" : ftNames[typeHolder->FTValue];
  const FormsFieldPtr q = FormsInherited(field, [](const F& d) { return !d.Q.IsEmpty(); });
  const auto page = pages.find(widget.GetRef());
  DAL::PagePtrADP pageDict;
  if (page != pages.end())
    pageDict = document.GetPage(static_cast<uint32_t>(page->second))->GetDictionary();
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
                    ",\"Ff\":" + std::to_string(DAL::FormField::GetInheritedFlags(field)) +
                    ",\"Q\":" + std::to_string(q.IsEmpty() ? 0 : q->Q->value) +
                    ",\"V\":" + FormsValue(field, false) + ",\"DV\":" + FormsValue(field, true) +
                    ",\"page\":" + (page == pages.end() ? std::string("null") : std::to_string(page->second)) +
                    ",\"rect\":" + AnnotsNumbers({w.Rect[0], w.Rect[1], w.Rect[2], w.Rect[3]}) +
                    ",\"F\":" + std::to_string(w.FValue) +
                    ",\"AS\":" + DocJsonText(w.AS.IsEmpty() ? std::string() : "/" + w.AS->text) + ",\"states\":[";
  if (!w.AP.IsEmpty() && !w.AP->N_Dictionary.IsEmpty()) {
    bool first = true;
    for (const auto& state : w.AP->N_Dictionary->Map) {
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
  std::vector<DAL::FormField::Ptr> found;
  const std::map<const void*, size_t> pages = FormsWidgetPages(document);
  for (const auto& pair : FormsPairs(*document.GetCore())) {
    if (FormsUtf8(DAL::GetFieldFullName(pair.first)) != name)
      continue;
    const auto page = pages.find(pair.second.GetRef());
    if (page == pages.end())
      continue;
    found.push_back(DAL::FormField::Create(document.GetCore(),
                                           document.GetPage(static_cast<uint32_t>(page->second))->GetDictionary(),
                                           pair.first, pair.second));
  }
  if (found.empty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return found;
}

bool FormsRect(const std::string& text, RectAltUS& rect) {
  double v[4];
  if (std::sscanf(text.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4)
    return false;
  rect = RectAltUS(v[0], v[1], v[2], v[3]);
  return true;
}

DAL::CheckBox::Ptr FormsCheckBox(const DAL::Document& document, const std::string& name) {
  const auto box = std::dynamic_pointer_cast<DAL::CheckBox>(FormsFind(document, name).front());
  if (!box)
    MUZ_THROW(ERR_WRONG_PARAM);
  return box;
}

int FormMain(int argc, char** argv) {
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> ops;
  std::string password;
  bool havePassword = false;
  int kind = 0;
  bool usage = false;
  for (int i = 0; i < argc && !usage; ++i) {
    const std::string arg = argv[i];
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
    else if (arg == "--reset-all" || arg == "--undo")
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
  try {
    const DAL::Document::Ptr document = AnnotsOpen(paths[0], password, havePassword, 1000);
    const DAL::Core::Ptr core = document->GetCore();
    DAL::Core::AutoLock lock(core);
    for (size_t n = 0; n < ops.size(); ++n) {
      const std::vector<std::string>& op = ops[n];
      try {
        if (op[0] == "--undo") {
          core->Undo(true);
        } else {
          core->TakeSnapshot();
          if (op[0] == "--check") {
            if (op[2] != "on" && op[2] != "off")
              MUZ_THROW(ERR_WRONG_PARAM);
            const DAL::FormField::Ptr found = FormsFind(*document, op[1]).front();
            if (const auto radio = std::dynamic_pointer_cast<DAL::RadioButton>(found))
              radio->SetChecked(op[2] == "on");
            else
              FormsCheckBox(*document, op[1])->SetChecked(op[2] == "on");
          } else if (op[0] == "--reset") {
            DAL::ResetFormAction(FormsFind(*document, op[1]), true).Execute(document);
          } else if (op[0] == "--reset-all") {
            DAL::ResetFormAction(std::vector<DAL::FormField::Ptr>(), false).Execute(document);
          } else if (op[0] == "--add-checkbox") {
            RectAltUS rect;
            const long pageNo = std::strtol(op[1].c_str(), nullptr, 10);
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
            document->GetPage(static_cast<uint32_t>(pageNo))->AddCheckBox(FormsCheckBox(*document, op[1]), rect);
          } else if (op[0] == "--border") {
            int style = 0;
            double width = 1;
            if (std::sscanf(op[2].c_str(), "%d,%lf", &style, &width) != 2)
              MUZ_THROW(ERR_WRONG_PARAM);
            const DAL::CheckBox::Ptr box = FormsCheckBox(*document, op[1]);
            box->SetBorderStyle(style);
            box->SetBorderLineWidth(width);
          } else if (op[0] == "--set" || op[0] == "--select") {
            const size_t eq = op[1].find('=');
            if (eq == std::string::npos)
              MUZ_THROW(ERR_WRONG_PARAM);
            const DAL::FormField::Ptr field = FormsFind(*document, op[1].substr(0, eq)).front();
            const std::string value = op[1].substr(eq + 1);
            std::u16string text;
            KOB::U8SysToU16(value, text);
            std::vector<int32_t> indices;
            for (size_t at = 0; op[0] == "--select" && at < value.size();) {
              const size_t comma = value.find(',', at);
              indices.push_back(static_cast<int32_t>(std::strtol(value.substr(at, comma - at).c_str(), nullptr, 10)));
              at = comma == std::string::npos ? value.size() : comma + 1;
            }
            if (const auto textField = std::dynamic_pointer_cast<DAL::TextField>(field)) {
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
                if (indices.size() > 1)
                  MUZ_THROW(ERR_WRONG_PARAM);
                selection.kind = indices.empty() ? 0 : 1;
                selection.index = indices.empty() ? -1 : indices[0];
              } else {
                const DAL::FormField::Options options = combo->GetOptions();
                selection.kind = 2;
                selection.text = KOB::U16ToWStr(text);
                for (size_t i = 0; i < options.size(); ++i)
                  if (options[i].exportValue == selection.text) {
                    selection.kind = 1;
                    selection.index = static_cast<int32_t>(i);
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
            if (op[1] == "text")
              DAL::TextField(core, page, name, rect);
            else if (op[1] == "combo")
              DAL::ComboBox(core, page, name, rect);
            else if (op[1] == "list")
              DAL::ListBox(core, page, name, rect);
            else if (op[1] == "signature")
              DAL::Signature(core, page, name, rect);
            else
              MUZ_THROW(ERR_WRONG_PARAM);
          } else if (op[0] == "--rotate") {
            FormsCheckBox(*document, op[1])->SetRotation(static_cast<int32_t>(std::strtol(op[2].c_str(), nullptr, 10)));
          }
        }
        std::cout << "{\"op\":" << n + 1 << ",\"ok\":true}\n";
      } catch (const KOB::Errors& errors) {
        std::cout << "{\"op\":" << n + 1 << ",\"ok\":false,\"error\":" << DocJsonText(DocumentProbe::CodeOf(errors))
                  << "}\n";
        std::cerr << "cosprobe: operation " << n + 1 << ": " << SafeErrorText(errors, password) << "\n";
        ok = false;
      }
    }
    if (kind == 1)
      core->GetDocument().SetFullSave();
    core->GetDocument().SaveToFile(DocumentProbe::WidePath(paths[1]), nullptr);
  } catch (const KOB::Errors& errors) {
    std::cerr << "cosprobe: form failed: " << SafeErrorText(errors, password) << "\n";
    return 1;
  }
  std::cout.flush();
  return ok ? 0 : 1;
}

} // namespace CosProbe
} // namespace MUZ
} // namespace Brevanteclor
