#include "vbscript/MemoryAccount.h"

#include "vbscript/Error.h"
#include "vbscript/MemoryBudget.h"

namespace quorvel::vbs {

void MemoryCharge::refuse() { raise(err::OutOfMemory); }

MemoryBudget::MemoryBudget(std::size_t limit) : account_(new MemoryAccount{0, limit, 1, nullptr}) {}
MemoryBudget::~MemoryBudget() { account_->drop(); }
std::size_t MemoryBudget::used() const { return account_->used; }
std::size_t MemoryBudget::limit() const { return account_->limit; }

}  // namespace quorvel::vbs
