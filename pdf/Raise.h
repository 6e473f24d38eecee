/*
 * Builds errors at the place of use, so they carry the raising function and line.
 */
#pragma once
// Raising an error of the PDF library: MUZ_THROW(ERR_PDF_SYNTAX, offset, objectNumber).
#include "common/Errors.h"
#include "pdf/ErrorNames.h"

// Callers write the bare code name; ## drops the comma when no details follow.
#define MUZ_ERRORS(code, ...)                                                                               \
  ::Brevanteclor::KOB::Errors(                                                                              \
      ::Brevanteclor::KOB::ErrorCode(::Brevanteclor::MUZ::GetErrorName(::Brevanteclor::MUZ::code)),        \
      __PRETTY_FUNCTION__, __LINE__, ##__VA_ARGS__)
#define MUZ_THROW(code, ...) throw MUZ_ERRORS(code, ##__VA_ARGS__)
