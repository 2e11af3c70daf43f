#include "vbscript/MemoryAccount.h"

#include "vbscript/Error.h"

namespace quorvel::vbs {

void MemoryCharge::refuse() { raise(err::OutOfMemory); }

}  // namespace quorvel::vbs
