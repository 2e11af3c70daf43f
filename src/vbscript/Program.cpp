#include "vbscript/Program.h"

#include "vbscript/CompiledProgram.h"
#include "vbscript/Interp.h"

namespace quorvel::vbs {

Program::Program(std::unique_ptr<CompiledProgram> compiled) : compiled_(std::move(compiled)) {}
Program::~Program() = default;

std::shared_ptr<const Program> Program::Compile(std::string_view text) {
    // Compiled in an engine of its own: its code is charged to that engine's account, which lives
    // on with the code, and none of the engines that take the code pays for it again.
    Interp compiler;
    auto compiled = std::make_unique<CompiledProgram>();
    compiled->unit = compiler.compileProgram(text);
    // Until an engine that takes the code runs it, its names point at no engine's slots.
    for (NameExpr* n : compiled->unit->globalNames) n->global.bind(&GlobalRef::noVariableSlot);
    const Globals& globals = compiler.globals();
    compiled->globals.reserve(globals.size());
    for (std::size_t i = 0; i < globals.size(); ++i) {
        const GlobalSlot& slot = globals[static_cast<int>(i)];
        compiled->globals.push_back({slot.name, slot.proc(), slot.cls(), slot.declared(), slot.isConst()});
    }
    return std::shared_ptr<const Program>(new Program(std::move(compiled)));
}

std::size_t Program::MemoryBytes() const { return compiled_->unit->bytes; }

GlobalSlot GlobalRef::noVariableSlot;

void Globals::bindSlow() const {
    for (NameExpr* n : program_->globalNames) n->global.bind(programSlots_[static_cast<std::size_t>(n->index)]);
    program_->boundTo = this;
}

}  // namespace quorvel::vbs
