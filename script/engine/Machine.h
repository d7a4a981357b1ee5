#pragma once
// The register machine: runs a compiled program (ProgramForm.h) over a file of
// variant slots, calling registered routines and host-variable providers of
// its engine by the numbers compiled into the program.
//
// Every index a program uses (slot, label, constant, routine, provider, return
// stack, program counter) is checked and raises ECompilerError; the slot file
// holds at least 1001 slots and as many as the program's instructions name.
// Slots keep their values from run to run. A run started while another is in
// progress on the same machine (an event during a routine call) keeps its own
// program counter, return depth and current object, and gives them back.
#include "script/engine/ProgramForm.h"
#include "script/engine/Registry.h"

#include <cstdint>
#include <memory>
#include <string_view>

class THalEngine;

class TBinProg {
public:
    static constexpr int32_t kMinSlots = 1001;
    static constexpr int32_t kReturnStackSize = 1001;
    // A program naming a slot at or above this is refused when it runs that
    // instruction ("Slot index out of range").
    static constexpr int32_t kMaxSlots = 1 << 20;

    // Reads the program form; raises its errors ("Unknown reader type", ...).
    // The slot file holds at least minSlots slots (the compiler's count, which
    // includes variables no instruction names).
    TBinProg(THalEngine& engine, std::string_view bytes, int32_t minSlots = kMinSlots);
    TBinProg(THalEngine& engine, THalProgram program, int32_t minSlots = kMinSlots);
    ~TBinProg();
    TBinProg(const TBinProg&) = delete;
    TBinProg& operator=(const TBinProg&) = delete;

    // Runs from instruction 0 until a halt, or a return with no call pending.
    void Run();
    // Runs from an instruction index (a routine's label position).
    void RunFrom(int32_t index);
    // Advances the program counter by 1, then executes the instruction; answers
    // false when it says stop.
    bool Step(int32_t opcode, int32_t a, int32_t b);

    void SetCurrentObject(THalObjectRef ref);
    void SetCurrentObjectFromSlot(int32_t slot);
    THalObjectRef CurrentObject() const;
    int32_t ProgramCounter() const;
    int32_t ReturnDepth() const;

    int32_t SlotCount() const;
    // Raise ECompilerError for a slot out of range.
    Variant GetSlot(int32_t slot) const;
    void SetSlot(int32_t slot, const Variant& value);
    // The argument area handed to every routine handler.
    THalArgs& Arguments();
    const THalProgram& Program() const;

    // Limits for test harnesses that run untrusted programs; a program itself
    // has none. Zero means no limit. Exceeding one raises ECompilerError
    // ("Step budget exceeded", "Memory budget exceeded"). The memory budget
    // bounds every value a run makes (each string and array) and the bytes it
    // makes in total.
    struct Budget {
        uint64_t maxSteps = 0;
        uint64_t maxBytes = 0;
    };
    void SetBudget(const Budget& budget);
    // Steps executed since the budget was set.
    uint64_t StepsTaken() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};
