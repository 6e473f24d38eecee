#pragma once
// Raising an error of the text library: the code's text, the raising function's
// signature, the line and up to four data.
#include "common/Errors.h"
#include "text/ErrorNames.h"

#define JYV_ERRORS(code, ...)                                                                                          \
  ::Brevanteclor::KOB::Errors(::Brevanteclor::KOB::ErrorCode(::Brevanteclor::JYV::GetErrorName(code)),                 \
                              __PRETTY_FUNCTION__, __LINE__, ##__VA_ARGS__)
#define JYV_THROW(code, ...) throw JYV_ERRORS(code, ##__VA_ARGS__)
