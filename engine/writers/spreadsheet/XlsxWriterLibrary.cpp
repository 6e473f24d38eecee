// libxlsxwriter (and the zip and crypto libraries it needs) is opened when
// the first workbook is written: no other conversion pays for mapping it at
// start. The writer's calls bind to the entry points below, each resolved on
// its first call and checked by the compiler against the library's own
// declaration.
#include "engine/Raise.h"
#include "pdf/cos/filter/OnDemandLibrary.h"

#include <xlsxwriter.h>

#include <dlfcn.h>

namespace Brevanteclor {
namespace WRT {
namespace XlsxWriterLibraryDetail {

// Kept for the process once opened.
void* Handle() {
  static void* const handle = MUZ::COS::Filter::OnDemandLibrary::Open(
      {"libxlsxwriter.so.4"}, [](void* h) { return dlsym(h, "workbook_new_opt") != nullptr; });
  return handle;
}

template <typename F> F Entry(const char* name) {
  return MUZ::COS::Filter::OnDemandLibrary::EntryOf<F>(Handle(), name,
                                                       [] { WRT_THROW(operationNotAvailable, L"libxlsxwriter"); });
}

} // namespace XlsxWriterLibraryDetail
} // namespace WRT
} // namespace Brevanteclor

// Each entry point resolved once (a failed resolution is tried again on the next call). Hidden:
// only the program's own calls bind to them, never another library's (a process that holds the
// library already keeps its calls inside it).
#define TOVI_XLSX_ENTRY(ret, name, params, args)                                                  \
  extern "C" __attribute__((visibility("hidden"))) ret name params {                              \
    static const auto entry = ::Brevanteclor::WRT::XlsxWriterLibraryDetail::Entry<decltype(&::name)>(#name); \
    return entry args;                                                                            \
  }

TOVI_XLSX_ENTRY(void, format_set_bold, (lxw_format * format), (format))
TOVI_XLSX_ENTRY(void, format_set_font_color, (lxw_format * format, lxw_color_t color), (format, color))
TOVI_XLSX_ENTRY(void, format_set_font_name, (lxw_format * format, const char* font_name), (format, font_name))
TOVI_XLSX_ENTRY(void, format_set_font_script, (lxw_format * format, uint8_t style), (format, style))
TOVI_XLSX_ENTRY(void, format_set_font_size, (lxw_format * format, double size), (format, size))
TOVI_XLSX_ENTRY(void, format_set_italic, (lxw_format * format), (format))
TOVI_XLSX_ENTRY(void, format_set_num_format, (lxw_format * format, const char* num_format), (format, num_format))
TOVI_XLSX_ENTRY(void, format_set_rotation, (lxw_format * format, int16_t angle), (format, angle))
TOVI_XLSX_ENTRY(void, format_set_text_wrap, (lxw_format * format), (format))
TOVI_XLSX_ENTRY(char*, lxw_strerror, (lxw_error error_num), (error_num))
TOVI_XLSX_ENTRY(lxw_format*, workbook_add_format, (lxw_workbook * workbook), (workbook))
TOVI_XLSX_ENTRY(lxw_worksheet*, workbook_add_worksheet, (lxw_workbook * workbook, const char* sheetname),
                (workbook, sheetname))
TOVI_XLSX_ENTRY(lxw_error, workbook_close, (lxw_workbook * workbook), (workbook))
TOVI_XLSX_ENTRY(lxw_workbook*, workbook_new_opt, (const char* filename, lxw_workbook_options* options),
                (filename, options))
TOVI_XLSX_ENTRY(lxw_error, workbook_set_properties, (lxw_workbook * workbook, lxw_doc_properties* properties),
                (workbook, properties))
TOVI_XLSX_ENTRY(lxw_error, worksheet_set_column,
                (lxw_worksheet * worksheet, lxw_col_t first_col, lxw_col_t last_col, double width, lxw_format* format),
                (worksheet, first_col, last_col, width, format))
TOVI_XLSX_ENTRY(lxw_error, worksheet_write_number,
                (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number, lxw_format* format),
                (worksheet, row, col, number, format))
TOVI_XLSX_ENTRY(lxw_error, worksheet_write_rich_string,
                (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, lxw_rich_string_tuple* rich_string[],
                 lxw_format* format),
                (worksheet, row, col, rich_string, format))
TOVI_XLSX_ENTRY(lxw_error, worksheet_write_string,
                (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char* string, lxw_format* format),
                (worksheet, row, col, string, format))
TOVI_XLSX_ENTRY(lxw_error, worksheet_write_url_opt,
                (lxw_worksheet * worksheet, lxw_row_t row_num, lxw_col_t col_num, const char* url, lxw_format* format,
                 const char* string, const char* tooltip),
                (worksheet, row_num, col_num, url, format, string, tooltip))

#undef TOVI_XLSX_ENTRY
