#pragma once
// The stamp types: each code with the library stamp's icon name, which also
// names its artwork. The first fourteen are the rubber-stamp names of the PDF
// standard; 99 stands for any other name a document carries. Names compare
// exactly (case matters).
#include <array>
#include <cstring>

namespace Brevanteclor {
namespace Vyk {

enum STAMP_TYPE {
  STAMP_APPROVED = 0,
  STAMP_AS_IS = 1,
  STAMP_CONFIDENTIAL = 2,
  STAMP_DEPARTMENTAL = 3,
  STAMP_DRAFT = 4,
  STAMP_EXPERIMENTAL = 5,
  STAMP_EXPIRED = 6,
  STAMP_FINAL = 7,
  STAMP_FOR_COMMENT = 8,
  STAMP_FOR_PUBLIC_RELEASE = 9,
  STAMP_NOT_APPROVED = 10,
  STAMP_NOT_FOR_PUBLIC_RELEASE = 11,
  STAMP_SOLD = 12,
  STAMP_TOP_SECRET = 13,
  STAMP_SB_APPROVED = 14,
  STAMP_SB_COMPLETED = 15,
  STAMP_SB_CONFIDENTIAL = 16,
  STAMP_SB_DRAFT = 17,
  STAMP_SB_FINAL = 18,
  STAMP_SB_FOR_COMMENT = 19,
  STAMP_SB_FOR_PUBLIC_RELEASE = 20,
  STAMP_SB_INFORMATION_ONLY = 21,
  STAMP_SB_NOT_APPROVED = 22,
  STAMP_SB_NOT_FOR_PUBLIC_RELEASE = 23,
  STAMP_SB_PRELIMINARY_RESULTS = 24,
  STAMP_SB_VOID = 25,
  STAMP_SB_REJECTED = 26,
  STAMP_SH_ACCEPTED = 27,
  STAMP_SH_INITIAL_HERE = 28,
  STAMP_SH_SIGN_HERE = 29,
  STAMP_SH_WITNESS = 30,
  STAMP_OTHER = 99
};

struct StampTypeName {
  int value;
  const char* name;
};

// The table in code order (codes 0 to 30).
inline const std::array<StampTypeName, 31>& GetStampTypeNames() {
  static const std::array<StampTypeName, 31> table = {{
      {0, "Approved"},
      {1, "AsIs"},
      {2, "Confidential"},
      {3, "Departmental"},
      {4, "Draft"},
      {5, "Experimental"},
      {6, "Expired"},
      {7, "Final"},
      {8, "ForComment"},
      {9, "ForPublicRelease"},
      {10, "NotApproved"},
      {11, "NotForPublicRelease"},
      {12, "Sold"},
      {13, "TopSecret"},
      {14, "SBApproved"},
      {15, "SBCompleted"},
      {16, "SBConfidential"},
      {17, "SBDraft"},
      {18, "SBFinal"},
      {19, "SBForComment"},
      {20, "SBForPublicRelease"},
      {21, "SBInformationOnly"},
      {22, "SBNotApproved"},
      {23, "SBNotForPublicRelease"},
      {24, "SBPreliminaryResults"},
      {25, "SBVoid"},
      {26, "SBRejected"},
      {27, "SHAccepted"},
      {28, "SHInitialHere"},
      {29, "SHSignHere"},
      {30, "SHWitness"},
  }};
  return table;
}

// The code of an icon name; STAMP_OTHER for a name not in the table.
inline STAMP_TYPE StampTypeOfName(const char* name) {
  if (name)
    for (const StampTypeName& entry : GetStampTypeNames())
      if (std::strcmp(entry.name, name) == 0)
        return static_cast<STAMP_TYPE>(entry.value);
  return STAMP_OTHER;
}

// The icon name of a code; null for a code outside 0 to 30.
inline const char* StampNameOfType(int type) {
  if (type < 0 || type >= static_cast<int>(GetStampTypeNames().size()))
    return nullptr;
  return GetStampTypeNames()[static_cast<size_t>(type)].name;
}

} // namespace Vyk
} // namespace Brevanteclor
