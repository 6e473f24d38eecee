#pragma once
// Raising an error of the common library: the code's text, the raising function's
// signature, the line and up to four data.
#include "common/ErrorNames.h"
#include "common/Errors.h"

#define KOB_ERRORS(code, ...)                                                                               \
  ::Brevanteclor::KOB::Errors(::Brevanteclor::KOB::ErrorCode(::Brevanteclor::KOB::GetErrorName(code)),   \
                              __PRETTY_FUNCTION__, __LINE__, ##__VA_ARGS__)
#define KOB_THROW(code, ...) throw KOB_ERRORS(code, ##__VA_ARGS__)

// A failed system call: call right after it, with the errno it left behind.
#define KOB_THROW_ERRNO(errorNumber, ...)                                                                   \
  throw ::Brevanteclor::KOB::Errors(::Brevanteclor::KOB::ErrorCode::FromSystemError(errorNumber),         \
                                    __PRETTY_FUNCTION__, __LINE__, ##__VA_ARGS__)
