/*
 * Answers whether a plain integer is one of the OperatorType codes, by naming each enumerator in a
 * switch.
 */
#include "pdf/adp/content/OperatorType.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

// A range test would not do, because the codes have gaps: 42 and 44 are accepted, while 43 falls
// to the default and gives false. The codes 0 and 1 count as known too. A new enumerator has to be
// added to this list as well, or it is reported as unknown.
bool IsKnownOperatorType(int32_t code) {
  switch (code) {
  case OP_Null:
  case OP_Undocumented:
  case OP_q:
  case OP_Q:
  case OP_cm:
  case OP_w:
  case OP_J:
  case OP_j:
  case OP_M:
  case OP_d:
  case OP_ri:
  case OP_i:
  case OP_gs:
  case OP_m:
  case OP_l:
  case OP_c:
  case OP_v:
  case OP_y:
  case OP_h:
  case OP_re:
  case OP_S:
  case OP_s:
  case OP_f:
  case OP_f_star:
  case OP_B:
  case OP_B_star:
  case OP_b:
  case OP_b_star:
  case OP_n:
  case OP_W:
  case OP_W_star:
  case OP_BT:
  case OP_ET:
  case OP_Tc:
  case OP_Tw:
  case OP_Tz:
  case OP_TL:
  case OP_Tf:
  case OP_Tr:
  case OP_Ts:
  case OP_Td:
  case OP_Tm:
  case OP_T_star:
  case OP_TJ:
  case OP_d0:
  case OP_d1:
  case OP_CS:
  case OP_cs:
  case OP_SC:
  case OP_SCN:
  case OP_sc:
  case OP_scn:
  case OP_G:
  case OP_g:
  case OP_RG:
  case OP_rg:
  case OP_K:
  case OP_k:
  case OP_sh:
  case OP_BI_ID_EI:
  case OP_Do:
  case OP_MP:
  case OP_DP:
  case OP_BMC:
  case OP_BDC:
  case OP_EMC:
  case OP_BX:
  case OP_EX: return true;
  default: return false;
  }
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
