#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace quorvel::vbs {

struct CompiledProgram;

// A script text compiled once for any number of engines (Engine::AddProgram): a host that loads
// the same file into many engines, or again at every match, parses it once. Every engine that
// holds it keeps its own variables and runs the text's top-level statements itself. The code is
// shared but not frozen: its global names point at the variables of the engine that runs it last
// and its call sites remember the class they met last, so engines that hold one program must not
// run at the same time on different threads.
class Program {
public:
    // Compiles the text as AddCode would compile it into an engine that holds nothing, and throws
    // the same compile errors.
    static std::shared_ptr<const Program> Compile(std::string_view text);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The room the compiled code takes, as an engine's memory limit counts code.
    std::size_t MemoryBytes() const;

    const CompiledProgram& compiled() const { return *compiled_; }

private:
    explicit Program(std::unique_ptr<CompiledProgram> compiled);
    std::unique_ptr<CompiledProgram> compiled_;
};

}  // namespace quorvel::vbs
