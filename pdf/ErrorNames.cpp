/*
 * Turns numeric error codes into the text names that the library's errors carry. The lookup is by
 * position in one table: the typed overload converts its code to unsigned and calls the numeric
 * one, which checks the bound and returns a pointer to a string literal. Callers therefore neither
 * free the result nor need to test it for null.
 */
#include "pdf/ErrorNames.h"

namespace Brevanteclor {
namespace MUZ {

// A code is the index of its name, so the order here must match the values of ErrorCode. For
// example, 5 gives "MUZ::ERR_INCONSISTENCY" and 19 gives "MUZ::ERR_PDF_SYNTAX". Inserting a name
// in the middle would shift every later one; index 0 holds the empty name.
const char* GetErrorName(unsigned code) {
  static const char* const names[] = {"",
                                      "MUZ::ERR_UNKNOWN",
                                      "MUZ::ERR_NOT_IMPLEMENTED",
                                      "MUZ::ERR_NOT_ENOUGH_MEMORY",
                                      "MUZ::ERR_OUT_OF_RANGE",
                                      "MUZ::ERR_INCONSISTENCY",
                                      "MUZ::ERR_OBJECT_NOT_FOUND",
                                      "MUZ::ERR_OBJECT_ALREADY_EXISTS",
                                      "MUZ::ERR_WRONG_PARAM",
                                      "MUZ::ERR_SMALL_BUFFER",
                                      "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION",
                                      "MUZ::ERR_CANNOT_MAP_CHARACTER",
                                      "MUZ::ERR_NOT_INITIALIZED",
                                      "MUZ::ERR_NOT_ENOUGH_RESOURCES",
                                      "MUZ::ERR_OBJECT_BUSY",
                                      "MUZ::ERR_WRONG_FORMAT",
                                      "MUZ::ERR_MISSING_RESOURCE",
                                      "MUZ::ERR_RESOURCE_DAMAGED",
                                      "MUZ::ERR_PDF_STRUCTURE",
                                      "MUZ::ERR_PDF_SYNTAX",
                                      "MUZ::ERR_PDF_OBJECT_DAMAGED",
                                      "MUZ::ERR_PDF_RESOURCE_DAMAGED",
                                      "MUZ::ERR_PDF_STREAM_CORRUPTED",
                                      "MUZ::ERR_PDF_UNSUPPORTED_FEATURE",
                                      "MUZ::ERR_PDF_CRT_TABLE_FULL",
                                      "MUZ::ERR_PDF_INCOMPATIBLE_VERSION",
                                      "MUZ::ERR_PDF_WRONG_PASSWORD",
                                      "MUZ::ERR_PDF_NO_SEC_HANDLER",
                                      "MUZ::ERR_PDF_INCOMPATIBLE_SEC_HANDLER",
                                      "MUZ::ERR_PS_STRUCTURE",
                                      "MUZ::ERR_PS_SYNTAX",
                                      "MUZ::ERR_PS_STACK_UNDERFLOW",
                                      "MUZ::ERR_PS_STACK_OVERFLOW",
                                      "MUZ::ERR_PS_TYPE_CHECK",
                                      "MUZ::ERR_PS_RANGE_CHECK",
                                      "MUZ::ERR_PS_UNDEFINED_RESULT",
                                      "MUZ::ERR_IMG_UNRECOGNIZED_FORMAT",
                                      "MUZ::ERR_FILE_OPEN",
                                      "MUZ::ERR_FILE_SAVE",
                                      "MUZ::ERR_FILE_CREATE",
                                      "MUZ::ERR_FILE_IO",
                                      "MUZ::ERR_FILE_READ_ONLY",
                                      "MUZ::ERR_FILE_NOT_OPEN",
                                      "MUZ::ERR_MM_GENERAL_FAILURE",
                                      "MUZ::ERR_MM_INCONSISTENCY",
                                      "MUZ::ERR_FORM_NO_DATA"};
  // The bound follows the table's own length. With 46 entries the last valid code is 45,
  // "MUZ::ERR_FORM_NO_DATA"; 46 and above give the same empty name as code 0.
  if (code >= sizeof names / sizeof names[0])
    return "";
  return names[code];
}

// The cast picks the unsigned overload; a negative value would wrap to a large number and so yield
// the empty name.
const char* GetErrorName(ErrorCode code) { return GetErrorName(static_cast<unsigned>(code)); }

} // namespace MUZ
} // namespace Brevanteclor
